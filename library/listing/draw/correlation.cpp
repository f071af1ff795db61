// Pairing, regression and the regression line; see correlation.h.
#include "draw/correlation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "day_blocks.h"
#include "stats/day_stats.h"
#include "draw/draw_primitives.h"
#include "draw/graph_axes.h"
#include "item_codes.h"
#include "list_column.h"
#include "stats/stat_pick.h"
#include "stats/stat_record.h"
#include "time_table.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

// Display units of a pair's value: the wind speed and every Leq (of the
// noise points, of low-frequency sound and of vibration: 38, 338, 538) are
// read in decibels already; scaling them again made the Leq of vibration
// and low-frequency sound ten times too large.
double DisplayFactor(int32_t item) {
    const int32_t base = BaseCode(item);
    return base == 12 || base % 100 == 38 ? 1.0 : data_castA(item);
}

// a - b, or 0.0 when the two agree to within what summing n values may have
// rounded away: the moments below are differences of nearly equal sums, and
// data without spread must not take a slope or a coefficient from the
// rounding noise.
double Difference(double a, double b, double n) {
    const double d = a - b;
    const double noise = 16.0 * n * std::numeric_limits<double>::epsilon();
    return std::fabs(d) <= noise * std::max(std::fabs(a), std::fabs(b)) ? 0.0 : d;
}

void AddToClasses(const ListColumn& first, std::span<RegressionRecord> records, std::span<const int32_t> classList,
                  int32_t hour, double x, double y) {
    for (int32_t code : classList) {
        if (code < 0) break;
        int64_t index = 0;
        if (code == kPairByBand || code == kPairByWindowRow) {
            int32_t band = 0, row = 0;
            FindTermBand(first, hour, band, row);
            index = code == kPairByBand ? band : row;
        }
        if (index >= 0 && static_cast<uint64_t>(index) < records.size())
            AddPairSums(&records[static_cast<size_t>(index)], x, y);
    }
}

// Pairs positions 0 to n - 1 of the two buffers; perHour positions make one
// hour for the class lookup.
void PairPositions(const ListColumn& first, int32_t itemX, int32_t itemY, std::span<double> xs, std::span<double> ys,
                   size_t n, size_t perHour, std::span<RegressionRecord> records, std::span<const int32_t> classList) {
    const double factorX = DisplayFactor(itemX);
    const double factorY = DisplayFactor(itemY);
    for (size_t i = 0; i < n; ++i) {
        // A dropped pair is marked before the scaling: a value in display
        // units (0.995 ppm is 995 ppb) may read like a status code.
        if (GetValueStatus(xs[i]) != 0 || GetValueStatus(ys[i]) != 0) {
            xs[i] = ys[i] = kNoValue;
            continue;
        }
        xs[i] *= factorX;
        ys[i] *= factorY;
        AddToClasses(first, records, classList, static_cast<int32_t>(i / perHour), xs[i], ys[i]);
    }
}

void ReadDay(std::span<double> out, const ListColumn& column, int32_t item, int32_t mode, bool display) {
    std::fill(out.begin(), out.end(), kNoValue);
    ReadDaysFromStart(out, column, 1, item, mode, display);
}

// The day's window mean under the valid-day rule of the day walk, on the
// item's step; -999.0 for a day that is not valid.
double DayMean(const ListColumn& column, int32_t item, std::span<double> buffer) {
    StatRecord window[1], mean[1];
    StatContext c{};
    c.mode[0] = 1;
    c.mode[1] = 1;
    c.records[0] = window;
    c.records[1] = mean;
    c.termFrom = 1;
    c.termTo = 24;
    CalcDayStats(&c, &column, buffer, 0, item);
    const int32_t address[2] = {1, kStatMean};
    return PickStatValue(&c, address, 0, 0, 0);
}

int32_t MeasureCountOf(const ListColumn& column) { return std::max(GetMeasureCount(column.currentItem, &column), 0); }

}  // namespace

size_t PairBufferLength(std::span<const ListColumn> pair, int32_t mode) {
    if (mode != kPairInstants || pair.empty()) return 24;
    return std::max<size_t>(24, 24 * static_cast<size_t>(MeasureCountOf(pair[0])));
}

bool PairReadsDisplayDays(std::span<const ListColumn> pair) { return !pair.empty() && pair[0].currentItem < 31; }

void ReadItemHours(const ListColumn& column, int32_t days, bool display, std::vector<double>& hours) {
    hours.assign(24 * static_cast<size_t>(std::max(days, 0)), kNoValue);
    if (days > 0) ReadDaysFromStart(hours, column, days, column.currentItem, kHourlyValues, display);
}

int32_t PairItemValues(std::span<const ListColumn> pair, std::span<double> xs, std::span<double> ys,
                       std::span<RegressionRecord> records, std::span<const int32_t> classList, int32_t mode,
                       const PairHours* hours, int32_t day) {
    if (pair.size() < 2) return -1;
    const size_t need = PairBufferLength(pair, mode);
    if (xs.size() < need || ys.size() < need) return -1;
    // Copies: the caller moves the two start dates on itself.
    const ListColumn first = pair[0];
    const ListColumn second = pair[1];
    const int32_t itemX = first.currentItem;
    const int32_t itemY = second.currentItem;
    // Air items are read as the display day, hours 1 to 24.
    const bool display = PairReadsDisplayDays(pair);

    switch (mode) {
    case kPairHours:
        if (hours && day >= 0 && day < hours->days && hours->x.size() >= 24 * static_cast<size_t>(hours->days) &&
            hours->y.size() >= 24 * static_cast<size_t>(hours->days)) {
            const size_t from = 24 * static_cast<size_t>(day);
            std::copy_n(hours->x.begin() + static_cast<std::ptrdiff_t>(from), 24, xs.begin());
            std::copy_n(hours->y.begin() + static_cast<std::ptrdiff_t>(from), 24, ys.begin());
        } else {
            ReadDay(xs.first(24), first, itemX, kHourlyValues, display);
            ReadDay(ys.first(24), second, itemY, kHourlyValues, display);
        }
        PairPositions(first, itemX, itemY, xs, ys, 24, 1, records, classList);
        break;
    case kPairInstants: {
        // Both columns are expected to share one schedule; the first one's
        // count says how many values make the day.
        const size_t perHour = static_cast<size_t>(MeasureCountOf(first));
        const size_t n = 24 * perHour;
        if (n == 0) break;
        ReadDay(xs.first(n), first, itemX, kInstantValues, display);
        ReadDay(ys.first(n), second, itemY, kInstantValues, display);
        PairPositions(first, itemX, itemY, xs, ys, n, perHour, records, classList);
        break;
    }
    case kPairDayMeans: {
        double x = DayMean(first, itemX, xs);
        double y = DayMean(second, itemY, ys);
        if (GetValueStatus(x) != 0 || GetValueStatus(y) != 0) {
            xs[0] = kNoValue;
            ys[0] = kNoValue;
            break;
        }
        x *= DisplayFactor(itemX);
        y *= DisplayFactor(itemY);
        if (!records.empty()) AddPairSums(&records[0], x, y);
        xs[0] = x;
        ys[0] = y;
        break;
    }
    default:
        break;
    }
    return 0;
}

bool PairHoursDays(const PairHours& hours, int32_t itemX, int32_t itemY, int32_t from, int32_t count,
                   std::span<double> xs, std::span<double> ys, std::span<RegressionRecord> records,
                   std::span<const int32_t> classList) {
    // The codes before the list's end each add a pair to record 0.
    int32_t adds = 0;
    for (int32_t code : classList) {
        if (code < 0) break;
        if (code == kPairByBand || code == kPairByWindowRow) return false;
        ++adds;
    }
    if (from < 0 || count < 0 || from > hours.days - count) return false;
    const size_t n = 24 * static_cast<size_t>(count);
    const size_t start = 24 * static_cast<size_t>(from);
    const size_t all = 24 * static_cast<size_t>(hours.days);
    if (hours.x.size() < all || hours.y.size() < all || xs.size() < n || ys.size() < n) return false;
    RegressionRecord* record = records.empty() ? nullptr : &records[0];
    const double factorX = DisplayFactor(itemX);
    const double factorY = DisplayFactor(itemY);
    for (size_t i = 0; i < n; ++i) {
        double x = hours.x[start + i];
        double y = hours.y[start + i];
        // As PairPositions: a dropped pair is marked before the scaling.
        if (GetValueStatus(x) != 0 || GetValueStatus(y) != 0) {
            xs[i] = ys[i] = kNoValue;
            continue;
        }
        x *= factorX;
        y *= factorY;
        xs[i] = x;
        ys[i] = y;
        if (record)
            for (int32_t k = 0; k < adds; ++k) AddPairSums(record, x, y);
    }
    return true;
}

int32_t AddPairSums(RegressionRecord* record, double x, double y) {
    if (!record) return -1;
    const double dx = x - record->x0;
    const double dy = y - record->y0;
    ++record->n;
    record->sumDx += dx;
    record->sumDx2 += dx * dx;
    record->sumDxDy += dy * dx;
    record->sumDy += dy;
    record->sumDy2 += dy * dy;
    return 0;
}

int32_t CalcRegression(RegressionRecord* record) {
    if (!record || record->n < 1) return 1;
    RegressionRecord& g = *record;
    const double n = g.n;
    g.meanX = g.sumDx / n + g.x0;
    g.meanY = g.sumDy / n + g.y0;
    const double shiftX = g.x0 - g.meanX;
    const double shiftY = g.y0 - g.meanY;
    const double vx = Difference(g.sumDx2 / n, shiftX * shiftX, n);
    const double vy = Difference(g.sumDy2 / n, shiftY * shiftY, n);
    g.sdX = vx > 0.0 ? std::sqrt(vx) : 0.0;
    g.sdY = vy > 0.0 ? std::sqrt(vy) : 0.0;
    g.cov = Difference(g.sumDxDy / n, shiftY * shiftX, n);
    if (g.cov == 0.0) return 0;
    if (g.sdX != 0.0 && g.sdY != 0.0) g.r = g.cov / (g.sdX * g.sdY);
    if (g.sdX == 0.0) return 0;
    g.a = g.cov / (g.sdX * g.sdX);
    g.b = g.meanY - g.a * g.meanX;
    return 0;
}

int32_t ClipRegressionLine(double* x, double* y, std::span<const AxisRecord, 2> axes, double a, double b, int32_t end) {
    if (a == 0.0) return 0;
    const AxisRecord& ax = axes[0];
    const AxisRecord& ay = axes[1];
    double px = end == 1 ? ax.maximum : ax.minimum;
    double py = a * px + b;
    if (py < ay.minimum) {
        py = ay.minimum;
        px = (ay.minimum - b) / a;
    } else if (py > ay.maximum) {
        py = ay.maximum;
        px = (ay.maximum - b) / a;
    }
    if (x) *x = px;
    if (y) *y = py;
    return 0;
}

int32_t PlotScatter(int32_t n, std::span<const double> xs, std::span<const double> ys, CellPoint origin,
                    std::span<const AxisRecord, 2> axes, int32_t lineCode, std::span<const int32_t, 2> offset) {
    const AxisRecord& ax = axes[0];
    const AxisRecord& ay = axes[1];
    double sx = 0.0, sy = 0.0;
    GraphScale(ax.length, ay.length, ax.maximum - ax.minimum, ay.maximum - ay.minimum, &sx, &sy);
    const double ox = origin.x + offset[0];
    const double oy = origin.y + offset[1];
    const size_t count = std::min({static_cast<size_t>(std::max(n, 0)), xs.size(), ys.size()});
    double px = 0.0, py = 0.0;
    for (size_t i = 0; i < count; ++i) {
        // Not GraphPoint: a line end may lie exactly 999 units below an
        // axis minimum, and that is a place, not a missing value.
        const double qx = ox + (xs[i] - ax.minimum) * sx;
        const double qy = oy - (ys[i] - ay.minimum) * sy;
        if (i >= 1) PutLine(px, py, qx, qy, lineCode);
        px = qx;
        py = qy;
    }
    return 0;
}

}  // namespace tovrin

// Report 18: cumulative frequency on normal-probability paper; see
// air_probability.h.
#include "air/air_probability.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "air/air_report_frame.h"
#include "dates.h"
#include "draw/draw_primitives.h"
#include "draw/graph_axes.h"
#include "draw/graph_scales.h"
#include "draw/list_page.h"
#include "item_codes.h"
#include "job/list_job.h"
#include "list_column.h"
#include "stats/day_stats.h"
#include "stats/stat_pick.h"
#include "stats/stat_record.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

using Real = long double;

constexpr Real kSqrtTwoPi = 2.506628274631001L;
constexpr Real kTolerance = 1e-14L;
constexpr int32_t kMaxIterations = 10;
constexpr int32_t kSeriesTerms = 15;

constexpr int32_t kLegendArea = 0;
constexpr int32_t kLineCountArea = 1;
constexpr int32_t kFirstLineArea = 2;
constexpr int32_t kThinPen = 1;
// The 98 % line lies on the solid line of its percentage: drawn in the dotted
// style of pen 3 but at the heavy width of pens 5 to 8 (pen 7), it stands
// out over it instead of vanishing under a line of the same width.
constexpr int32_t kHeavyPen = 7;
constexpr double kEmphasisedPercent = 98.0;

// Central part: x with the integral of e^(-t^2/2) from 0 to x equal to d,
// by S = x + x^3/3 + x^5/(3 5) + ..., S e^(-x^2/2) being that integral.
Real CentralQuantile(Real q) {
    const Real d = (0.5L - q) * kSqrtTwoPi;
    Real x = 1.5L * d;
    for (int32_t i = 0; i < kMaxIterations; ++i) {
        Real term = x;
        Real s = x;
        for (int32_t k = 1; k <= kSeriesTerms; ++k) {
            term = term * x * x / (2 * k + 1);
            s += term;
            if (std::fabs(term) <= kTolerance) break;
        }
        const Real delta = s - d * std::exp(x * x / 2.0L);
        x -= delta;
        if (std::fabs(delta) <= kTolerance) break;
    }
    return x;
}

// Upper tail: x with the tail beyond x equal to q, by the continued
// fraction of the ratio of the tail to the density.
Real TailQuantile(Real q) {
    const Real u = q * kSqrtTwoPi;
    Real x = std::sqrt(-2.0L * std::log(3.0L * u));
    x = std::sqrt(-2.0L * std::log(u * (1.0L / x + x)));
    for (int32_t i = 0; i < kMaxIterations; ++i) {
        int32_t n = 10;
        if (x < 7.5L)
            n = static_cast<int32_t>(110.0L / (x - 1.0L));
        else if (x < 12.5L)
            n = 30 - static_cast<int32_t>(1.6L * x);
        Real p2 = 0.0L, p1 = 1.0L;  // P(k - 2), P(k - 1)
        Real q2 = 1.0L, q1 = x;     // Q(k - 2), Q(k - 1)
        for (int32_t k = 1; k <= n; ++k) {
            const Real p = x * p1 + k * p2;
            const Real r = x * q1 + k * q2;
            p2 = p1;
            p1 = p;
            q2 = q1;
            q1 = r;
        }
        const Real ratio = p1 / q1;
        const Real delta = ratio - u * std::exp(x * x / 2.0L);
        x += delta;
        if (std::fabs(delta) <= kTolerance) break;
    }
    return x;
}

// The stored integer of a daily mean: truncated, but a product that the
// binary fractions left a hair below a whole number is that number.
double StoredValue(double mean, int32_t item) {
    const double v = data_castA(item) * mean;
    const double whole = std::round(v);
    return std::fabs(v - whole) <= 1e-7 * std::max(1.0, std::fabs(v)) ? whole : std::trunc(v);
}

// Height above the graph's base of the quantile of share p, on the same
// scale as the plotted points.
double QuantileHeight(double p, const AxisRecord& y) {
    const double range = y.maximum - y.minimum;
    if (range == 0.0) return 0.0;
    return (NormalQuantile(p) + y.maximum * 0.5) / range * (y.length - 1);
}

}  // namespace

double NormalQuantile(double p) {
    if (std::isnan(p)) return p;
    if (p <= 0.0) return -kQuantileInfinity;
    if (p >= 1.0) return kQuantileInfinity;
    const Real q = p > 0.5 ? 1.0L - static_cast<Real>(p) : static_cast<Real>(p);
    const Real x = q > 0.01L ? CentralQuantile(q) : TailQuantile(q);
    return static_cast<double>(p <= 0.5 ? -x : x);
}

double LogTickX(const FmtCell& cell, const AxisRecord& x, double v) {
    const double range = x.maximum - x.minimum;
    if (range == 0.0 || !(v > 0.0)) return cell.x;
    return cell.x + std::log10(v) / range * (x.length - 1);
}

int32_t PlotNormalProbability(const FmtCell& cell, const std::array<AxisRecord, 2>& axes, ListColumn& column,
                              LayoutOffset origin, int32_t item, int32_t k, int32_t daily) {
    std::vector<double> values;
    try {
        values.reserve(static_cast<size_t>(kProbabilityValues) * (daily != 0 ? 1 : 24));
    } catch (const std::bad_alloc&) {
        return -1;
    }

    AirLayout section;
    RunAirSection(column, item, section, origin, {0, 0});
    // Legend: the item's text and the mark of its series.
    if (section.Has(kLegendArea)) {
        const FmtArea& legend = section.areas[kLegendArea];
        PutText(legend.x, legend.y + 2 * k, 1, CellFormatCode(legend), 0);
        DrawMark(legend.code1, legend.y + 2 * k, k + 1);
    }
    // Percentage lines.
    const int32_t lines = section.Has(kLineCountArea) ? section.areas[kLineCountArea].code1 : 0;
    for (int32_t a = kFirstLineArea; a <= lines + 1 && a < kAirAreas; ++a) {
        if (!section.Has(a)) continue;
        const FmtArea& line = section.areas[static_cast<size_t>(a)];
        const double percent = std::atof(CellFormatCode(line).data());
        const double h = QuantileHeight(percent * 0.01, axes[1]);
        PutText(line.code1, line.y - h, 1, CellFormatCode(line), 0);
        PutLine(line.x, line.y - h, line.code2, line.y - h, kThinPen);
        if (percent == kEmphasisedPercent) PutLine(line.x, line.y - h, line.x + axes[0].length - 1, line.y - h, kHeavyPen);
    }

    // The daily means that are measurements, as stored integers.
    StatRecord hours[1], mean[1];
    double buffer[24];
    ListColumn day = column;
    day.currentItem = item;
    const int32_t days = PeriodDays(column);
    for (int32_t d = 0; d < days && static_cast<int32_t>(values.size()) < kProbabilityValues; ++d) {
        StatContext c{};
        c.mode[0] = c.mode[1] = 1;
        c.records[0] = hours;
        c.records[1] = mean;
        c.termFrom = 1;
        c.termTo = 24;
        hours[0] = StatRecord{};
        mean[0] = StatRecord{};
        CalcDayStats(&c, &day, buffer, 0, item);
        const int32_t address[2] = {1, kStatMean};
        const double m = PickStatValue(&c, address, 0, 0, 0);
        if (m > -990.0 && GetValueStatus(m, item) == 0) values.push_back(StoredValue(m, item));
        NextDay(&day.start.year, &day.start.month, &day.start.day);
    }
    std::sort(values.begin(), values.end());

    // Each distinct positive value once, at the share of its first rank.
    const size_t n = values.size();
    const int32_t offset[2] = {0, 0};
    const CellPoint base{cell.x, cell.y};
    double previous = 0.0;
    for (size_t r = 1; r <= n; ++r) {
        const double v = values[r - 1];
        if (!(v > previous)) continue;
        previous = v;
        const double x = std::log10(v);
        const double y = NormalQuantile(static_cast<double>(r) / static_cast<double>(n)) + axes[1].maximum * 0.5;
        PlotPoints(1, std::span<const double>(&x, 1), std::span<const double>(&y, 1), base, axes, offset, k + 1);
    }
    return 0;
}

int32_t BuildAirReport18(ListColumn* column, int32_t daily) {
    if (!column) return 0;
    ListColumn& c = *column;
    // A series holds a year of days; a longer period is refused, not cut.
    if (PeriodDays(c) > kProbabilityValues) {
        RefuseReport(kReportTooLarge);
        return 0;
    }
    AirLayout frame;
    frame.axes[0].minimum = 0.0;
    frame.axes[0].maximum = 4.0;
    frame.axes[0].step = 1.0;
    SetLabelFormat(frame.axes[0], "I2");
    frame.axes[1].minimum = 0.0;
    frame.axes[1].maximum = 8.0;
    frame.axes[1].step = 1.0;
    SetLabelFormat(frame.axes[1], "I2");
    const LayoutOffset origin{0, 0};
    RunAirSection(c, 0, frame, origin, {0, 0});
    const FmtCell cell = frame.cells[0];
    const std::array<AxisRecord, 2> axes = {frame.axes[0], frame.axes[1]};

    // Ticks of the log axis at 1 to 9, 10 to 90, 100 to 900, 1000 to 9000.
    for (double decade = 1.0; decade <= 1000.0; decade *= 10.0)
        for (int32_t v = 1; v <= 9; ++v) {
            const double x = LogTickX(cell, axes[0], v * decade);
            PutLine(x, cell.y, x, cell.y - 0.5, kThinPen);
        }
    const std::vector<int32_t> items = AirItemList(c, false);
    for (size_t k = 0; k < items.size() && k < static_cast<size_t>(kProbabilitySeries); ++k) {
        if (items[k] < 0) break;
        PlotNormalProbability(cell, axes, c, origin, items[k], static_cast<int32_t>(k), daily);
    }
    EndListPage(c);
    return 0;
}

}  // namespace tovrin

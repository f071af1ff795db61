// Statistics by wind direction; see direction_stats.h.
#include "stats/direction_stats.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dates.h"
#include "day_blocks.h"
#include "item_codes.h"
#include "list_column.h"
#include "tovrin32.h"
#include "stats/wind_tally.h"

namespace tovrin {
namespace {

// The longest month, 31 x 24 = 744 hours. WalkPeriod sizes its buffers to it and CountMonth stops
// at it, so no index runs past them.
constexpr size_t kMonthHours = 31 * 24;

// What one walk counts.
struct Filter {
    int32_t item = 0;
    double scale = 1.0;
    const double* speedBounds = nullptr;
    int32_t speedClass = -1;  // -1: no speed test; 0 every speed
    int32_t hourFilter = 0;
    bool countAbove = false;
    double threshold = 0.0;
};

// Sums of the scaled values by direction code - 1, held apart because DirectionStats carries just
// their total and the means that Finish derives.
struct Sums {
    double values[kDirectionCodes] = {};
};

// Whether display hour h (1 to 24) lies in the day band of the copy's month.
bool InDayBand(const ListColumn& month, int32_t h) {
    const int32_t m = month.start.month;
    const int32_t bands = std::min(month.count, month.bandCapacity);
    // A month the table gave no band has no hours inside it.
    if (!month.bandStarts || !month.bandEnds || m < 1 || m > bands) return false;
    // The end hour lies outside: a band from 7 to 19 holds hours 7 to 18.
    return month.bandStarts[m - 1] <= h && h < month.bandEnds[m - 1];
}

// In a month without a band, filter 1 takes no hour and filter 2 takes all 24.
bool HourTaken(const ListColumn& month, int32_t filter, int32_t h) {
    if (filter == 1) return InDayBand(month, h);
    if (filter == 2) return !InDayBand(month, h);
    return true;
}

void CountMonth(const ListColumn& month, const Filter& f, DirectionStats& stats, Sums& sums,
                std::vector<double>& values, std::vector<double>& directions, std::vector<double>& speeds) {
    auto read = [&](std::vector<double>& out, int32_t item) {
        // The buffers are reused from month to month, so hours this read leaves unfilled must not
        // keep the former month's values.
        std::fill(out.begin(), out.end(), kNoValue);
        return ReadPeriodDays(out, month, item, kHourlyValues, true);
    };
    const int32_t days = read(values, f.item);
    if (days < 1) return;
    read(directions, 13);
    // Without a speed test the speeds buffer stays empty, since WalkPeriod does not size it, so it
    // must be neither read into nor indexed.
    if (f.speedClass >= 0) read(speeds, 12);

    const size_t hours = std::min(static_cast<size_t>(days) * 24, kMonthHours);
    for (size_t i = 0; i < hours; ++i) {
        const double v = values[i];
        if (GetValueStatus(v) != 0) continue;
        const int32_t d = DirectionCode(directions[i]);
        if (d == 0) continue;
        if (f.speedClass >= 0) {
            if (GetValueStatus(speeds[i]) != 0) continue;
            if (f.speedClass > 0 && !InSpeedClass(speeds[i], f.speedBounds, f.speedClass)) continue;
        }
        // The index runs on over the days: i = 30 is hour 30 % 24 + 1 = 7 of the second day.
        if (!HourTaken(month, f.hourFilter, static_cast<int32_t>(i % 24) + 1)) continue;
        const size_t k = static_cast<size_t>(d - 1);
        const double x = v * f.scale;
        ++stats.counts[k];
        sums.values[k] += x;
        // The threshold is compared with the scaled value, and a value equal to it is not counted.
        if (f.countAbove && x > f.threshold) ++stats.countsAbove[k];
    }
}

// Month by month from the start month to the end month, the first raised to
// the start day and the last cut to the end day.
void WalkPeriod(const ListColumn& column, const Filter& f, DirectionStats& stats, Sums& sums) {
    const DatePoint& s = column.start;
    const DatePoint& e = column.end;
    if (!IsValidMonth(s.month) || !IsValidMonth(e.month)) return;
    std::vector<double> values(kMonthHours), directions(kMonthHours), speeds;
    if (f.speedClass >= 0) speeds.resize(kMonthHours);
    // Months as one running number carry the walk over a year's end: December 2023 is 2023 x 12 +
    // 11 = 24287, January 2024 is 24288, and / 12 and % 12 give year and month back.
    const int64_t last = int64_t{e.year} * 12 + (e.month - 1);
    for (int64_t at = int64_t{s.year} * 12 + (s.month - 1); at <= last; ++at) {
        const auto year = static_cast<int32_t>(at / 12);
        const auto month = static_cast<int32_t>(at % 12) + 1;
        ListColumn copy = column;
        SetMonthPeriod(copy, year, month);
        if (year == s.year && month == s.month) copy.start.day = std::max(copy.start.day, s.day);
        if (year == e.year && month == e.month) copy.end.day = std::min(copy.end.day, e.day);
        CountMonth(copy, f, stats, sums, values, directions, speeds);
    }
}

// Adds to the totals, so the record must come in with those at 0. shareBase is separate from
// stats.total because a single speed class takes its shares of all speeds: 30 hours on a base of
// 200 give 15.0.
void Finish(DirectionStats& stats, const Sums& sums, int32_t shareBase) {
    for (size_t k = 0; k < kDirectionCodes; ++k) {
        stats.total += stats.counts[k];
        stats.totalAbove += stats.countsAbove[k];
        stats.sum += sums.values[k];
    }
    for (size_t k = 0; k < kDirectionCodes; ++k) {
        const int32_t n = stats.counts[k];
        // Avoids a division by zero and leaves the direction's fields at 0.
        if (n == 0) continue;
        stats.shares[k] = shareBase > 0 ? n * 100.0 / shareBase : 0.0;
        stats.sharesAbove[k] = stats.countsAbove[k] * 100.0 / n;
        stats.means[k] = sums.values[k] / n;
        stats.shareSum += stats.shares[k];
    }
    if (stats.total > 0) {
        stats.shareAboveAll = stats.totalAbove * 100.0 / stats.total;
        stats.mean = stats.sum / stats.total;
    }
}

// Both tests belong to the condition: item 12 or a set raw gives 1.0, and other calls ask
// data_castA.
double ValueScale(int32_t item, int32_t raw) { return item == 12 || raw != 0 ? 1.0 : data_castA(item); }

}  // namespace

int32_t& AllSpeedTotal() {
    // Kept between calls, so the shares of classes 1 to 7 fit when the last class 0 call was for
    // the same column and item.
    static int32_t total = 0;
    return total;
}

bool InSpeedClass(double speed, const double bounds[kSpeedClassBounds], int32_t speedClass) {
    if (!bounds || speedClass < 1 || speedClass > kTopSpeedClass) return false;
    auto tenths = [](double x) { return std::trunc(10.0 * x + 0.5); };
    const double s = tenths(speed);
    if (s < tenths(bounds[speedClass - 1])) return false;
    return speedClass == kTopSpeedClass || s < tenths(bounds[speedClass]);
}

int32_t StatsBySpeedClass(DirectionStats* stats, const ListColumn* column, int32_t raw, int32_t item,
                          int32_t speedClass) {
    if (!stats || !column) return -1;
    *stats = DirectionStats{};
    Filter f;
    f.item = item;
    f.scale = ValueScale(item, raw);
    f.speedBounds = column->speedClasses;
    f.speedClass = std::clamp(speedClass, 0, kTopSpeedClass);
    Sums sums;
    // Without class bounds no speed can be placed in a class.
    if (f.speedClass == 0 || f.speedBounds) WalkPeriod(*column, f, *stats, sums);
    int32_t total = 0;
    for (int32_t n : stats->counts) total += n;
    // Stored before Finish reads it as the base, so class 0 takes its shares of its own total.
    if (f.speedClass == 0) AllSpeedTotal() = total;
    Finish(*stats, sums, AllSpeedTotal());
    return 0;
}

int32_t StatsByDirection(DirectionStats* stats, const ListColumn* column, int32_t raw, int32_t item,
                         int32_t hourFilter) {
    if (!stats || !column) return -1;
    Filter f;
    f.item = item;
    f.scale = ValueScale(item, raw);
    f.hourFilter = hourFilter;
    f.countAbove = true;
    // Saved before the reset below, which would leave 0.0 to compare with.
    f.threshold = stats->threshold;
    *stats = DirectionStats{};
    Sums sums;
    WalkPeriod(*column, f, *stats, sums);
    int32_t total = 0;
    for (int32_t n : stats->counts) total += n;
    Finish(*stats, sums, total);
    return 0;
}

}  // namespace tovrin

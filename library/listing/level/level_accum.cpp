// The level accumulator, the weather-filter test, level classes and the
// day reader of a list of items.
#include "level/level_accum.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "day_blocks.h"
#include "item_codes.h"

namespace tovrin {

namespace {

// Turns hourly levels into a minimum, mean and maximum, tests an hour against weather filters,
// sorts a level into a class and reads one day for several items. An accumulator is reset, fed
// through AddPowerLevel, whose 0 or 1 the caller adds to count, and then read by SetLevelResult.
// The item must stay the same from feeding to reading, because it decides whether sum holds powers
// or plain levels.
constexpr double kNoMinimum = 100000.0;

bool Within(double v, double low, double high) { return v >= low && v <= high; }

// A wind direction against a direction filter. Calm (17) is no direction,
// so it belongs to a range only when the range names it.
bool DirectionPasses(double d, double low, double high) {
    if (low <= high) return Within(d, low, high);
    // A sector across north, such as 15 to 2.
    if (d == kCalmDirection) return low == kCalmDirection || high == kCalmDirection;
    // Without this check a 0 would pass as d <= high. For 15 to 2, 16 passes by the low end, 1 by
    // the high end, and 3 by neither.
    if (d < 1.0 || d > 16.0) return false;
    return d >= low || d <= high;
}

}  // namespace

bool IsLeqItem(int32_t item) {
    if (item > 100) item %= 100;
    return item == 38;
}

int32_t InitLevelAccum(LevelAccum& accum) {
    accum = LevelAccum{};
    return 0;
}

int32_t AddPowerLevel(int32_t item, double x, LevelAccum& accum) {
    // Zero, negative values and every missing or status code are no level.
    if (!(x > 0.0)) return 0;
    // Two separate tests, since the first value taken has to set both the minimum and the maximum.
    if (x < accum.minimum) accum.minimum = x;
    if (x > accum.maximum) accum.maximum = x;
    accum.sum += IsLeqItem(item) ? std::pow(10.0, 0.1 * x) : x;
    return 1;
}

int32_t SetLevelResult(LevelResult& out, const LevelAccum& accum, int32_t item) {
    // Exact equality works because the start value is never calculated with; kNoMinimum must match
    // the initial minimum in LevelAccum.
    out.minimum = accum.minimum == kNoMinimum ? kNoValue : accum.minimum;
    out.mean = ValueRatio(item, accum.sum, accum.count, 1);
    if (out.mean == 0.0) out.mean = kNoValue;
    out.maximum = accum.maximum == 0.0 ? kNoValue : accum.maximum;
    return 0;
}

LevelResult LevelResultOf(const LevelAccum& accum, int32_t item) {
    LevelResult r;
    SetLevelResult(r, accum, item);
    return r;
}

double HourSeries::At(int32_t hour) const {
    // With zero = 24, hour -1 is index 23 of the day before; with zero = 0 it is index -1 and
    // reads as missing.
    const std::ptrdiff_t i = zero + hour;
    if (i < 0 || static_cast<size_t>(i) >= values.size()) return kNoValue;
    return values[static_cast<size_t>(i)];
}

int32_t TestLevelThresholds(const WeatherFilter* filter, int32_t hour, const HourSeries& speed,
                            const HourSeries& direction, const HourSeries& precipitation) {
    if (!filter) return 1;
    const HourSeries* series[kWeatherFilters] = {&speed, &direction, &precipitation};
    for (int k = 0; k < kWeatherFilters; ++k) {
        const double low = filter->range[k][0];
        const double high = filter->range[k][1];
        if (low < 0.0) continue;  // switched off
        const HourSeries& s = *series[k];
        const double v = s.At(hour);
        // Stands before the switch, so a missing value also fails a filter whose mode tests
        // nothing.
        if (v < 0.0) return 0;
        switch (filter->mode[k]) {
        case 0:
            if (!Within(v, low, high)) return 0;
            break;
        case 1:
            if (!Within(v, low, high) || !Within(s.At(hour - 1), low, high) || !Within(s.At(hour + 1), low, high))
                return 0;
            break;
        case 2:
            if (!DirectionPasses(v, low, high)) return 0;
            break;
        default:
            break;
        }
    }
    return 1;
}

int32_t LevelClass(const ListColumn& column, int32_t mode, double x) {
    constexpr int32_t kOutOfRange = 10;
    if (!column.classScale) return kOutOfRange;
    const double base = column.classScale[0];
    const double width = column.classScale[1];
    if (!(width > 0.0)) return kOutOfRange;
    // NaN fails each comparison below and would reach the integer cast, which is undefined for it.
    if (std::isnan(x)) return kOutOfRange;
    const double d = x - base;
    double c = 0.0;
    switch (mode) {
    case 0:
        if (d <= 0.0 || IsNoData(x)) return kOutOfRange;
        // With base 30 and width 5, 34.9 gives class 0, 35.0 class 1 and 80.0 class 10.
        c = std::floor(d / width);
        break;
    case 1:
        // Tested before the base, or a missing -999.0 would count as class 0.
        if (IsNoData(x)) return kOutOfRange;
        if (d <= 0.0) return 0;
        c = std::floor(d / width) + 1.0;
        break;
    default:
        return kOutOfRange;
    }
    // Compared as a real: a huge x must not overflow the integer.
    return c >= kOutOfRange ? kOutOfRange : static_cast<int32_t>(c);
}

int32_t ReadItemSeries(std::span<double> out, std::span<double> selected, const ListColumn& column,
                       std::span<const int32_t> items, int32_t count, int32_t selectedItem, int32_t hourly) {
    if (count <= 0) return 0;
    const int32_t mode = hourly != 0 ? kHourlyValues : kInstantValues;
    const auto n = static_cast<size_t>(count);
    std::vector<double> day;
    for (size_t i = 0; i < n && i < items.size(); ++i) {
        const int32_t item = items[i];
        if (item < 0) break;
        // Refilled for each item, so that hours the reader leaves alone do not keep the previous
        // item's values.
        day.assign(ValuesPerDay(column, item, mode), kNoValue);
        ReadDaysFromStart(day, column, 1, item, mode, false);
        for (size_t k = 0; k < day.size(); ++k) {
            // The stride is count, even when items is shorter: with count 3, value 5 of item 1
            // goes to 1 + 5 x 3 = 16.
            const size_t at = i + k * n;
            if (at < out.size()) out[at] = day[k];
            if (item == selectedItem && k < selected.size()) selected[k] = day[k];
        }
    }
    return 0;
}

}  // namespace tovrin

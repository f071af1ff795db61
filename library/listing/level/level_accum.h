// The base of the level reports (noise, vibration, low-frequency sound): the
// accumulator of hourly L-values and its result triple, the noise weather
// filters' test of an hour, the level classes of a frequency distribution and
// the reader of one day of a list of items. The period walks that fill whole
// report tables with these are in level_stats.h; the limit lines and the
// weather-filter block of a level page in level_graph.h.
//
// Units: every level is a real value in decibels as the day blocks read it
// (Leq stored in tenths reads as 67.4). A value of 0.0 or below is no level:
// it covers missing hours, statuses and a meter that gave nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "job/weather_filter.h"
#include "list_column.h"

namespace tovrin {

// An Leq item (38, 138, 238, 338, 538) is averaged by power (energy); every
// other L-value arithmetically.
bool IsLeqItem(int32_t item);

// The running figures of one key of a level table. minimum is 100000.0 and
// maximum 0.0 while nothing was taken; sum holds 10^(x/10) of each value for
// an Leq item, the plain values otherwise. count is kept by the caller: it
// adds what AddPowerLevel returns, so that one value can feed several keys
// and be counted where the report wants it.
struct LevelAccum {
    double count = 0.0;
    double sum = 0.0;
    double minimum = 100000.0;
    double maximum = 0.0;
};

// minimum, mean, maximum of a key; -999.0 where there is no value. The mean
// of an Leq item is rounded to 0.1, of any other item to 1.
struct LevelResult {
    double minimum = -999.0;
    double mean = -999.0;
    double maximum = -999.0;
    bool operator==(const LevelResult&) const = default;
};

// Back to nothing taken. Always 0.
int32_t InitLevelAccum(LevelAccum& accum);

// Takes x into the sum, minimum and maximum (the plain level in minimum and
// maximum, also for an Leq item). 1 when taken, 0 for x <= 0.0; the count is
// not touched.
int32_t AddPowerLevel(int32_t item, double x, LevelAccum& accum);

// The result triple of an accumulator. A mean of exactly 0.0 is shown as no
// value. Always 0.
int32_t SetLevelResult(LevelResult& out, const LevelAccum& accum, int32_t item);
LevelResult LevelResultOf(const LevelAccum& accum, int32_t item);

// One day's hourly series of a weather quantity: hour h is values[zero + h].
// Hours the span does not hold read as missing, so a test of the hours
// around h never reads outside the caller's buffer.
struct HourSeries {
    std::span<const double> values;
    std::ptrdiff_t zero = 0;
    double At(int32_t hour) const;
};

// 1 when the hour passes every active filter (low bound 0.0 or above), else
// 0. Filter 0 is tested against speed, 1 against direction, 2 against
// precipitation, whatever item the filter names. A missing value fails an
// active filter. Modes:
//   0  the value lies in [low, high];
//   1  the value and both neighbouring hours lie in [low, high] (the
//      precipitation series holds the neighbours; for the others a
//      neighbour outside the series is missing and fails);
//   2  wind direction 1-16, 17 calm: low <= high is the range [low, high];
//      low > high is a sector across north: d >= low or d <= high for
//      d = 1-16, calm only when low or high names 17;
//   other modes test nothing.
// A null filter passes every hour.
int32_t TestLevelThresholds(const WeatherFilter* filter, int32_t hour, const HourSeries& speed,
                            const HourSeries& direction, const HourSeries& precipitation);

// The frequency-distribution class of x by the column's class scale (base,
// width): mode 0 puts x <= base and no measurement in class 10, else
// (x - base) / width; mode 1 starts class 0 at or below the base and counts
// from 1 above it; other modes, a column without a scale or a width <= 0
// give 10. Classes above 10 become 10. Class 10 is "out of range", which the
// accumulators skip.
int32_t LevelClass(const ListColumn& column, int32_t mode, double x);

// Reads one day (the column's start date) of each listed item, stopping at
// the first negative code: the 24 hourly values (hourly != 0) or the
// instantaneous values, 24 x the item's measurement count at the column's
// station. Value k of item i goes to out[i + k x count] (the items
// interleaved) and, for selectedItem, to selected[k]. Places beyond a span's
// end are not written. Always 0.
int32_t ReadItemSeries(std::span<double> out, std::span<double> selected, const ListColumn& column,
                       std::span<const int32_t> items, int32_t count, int32_t selectedItem, int32_t hourly);

}  // namespace tovrin

// The statistics series that the air graphs and period tables plot, gathered
// over a column's period: one value per day, per hour of the day, per
// weekday class or per month. Each gatherer configures a StatContext of its
// own and walks the days with CalcDayStats, or with the wind tallies for
// the wind direction (item 13), where the statistic is the most frequent
// direction. The NO2 share of a period is CalcNo2Ratio (no2_ratio.h).
// Every gatherer writes only the entries of out that exist; -999.0 stands
// where no value could be formed.
#pragma once

#include <cstdint>
#include <span>

namespace tovrin {

struct ListColumn;

// Series 1 and 2 fill one value per day and serve at most this many days;
// their daily maximum, mean and minimum (statistic 2 and above) follow from
// index kDailyTriples, three per day.
inline constexpr int32_t kDailySeriesDays = 32;
inline constexpr int32_t kDailyTriples = 32;

// Series 1 or 2: out[day] for each day of the period (at most 32 days);
// series 3 or 4: out[h] for the hours of the day h = 0 to 23 over the days
// of the day class (1 holidays, 2 other days, anything else every day) and
// out[24] over all those hours. Statistic 0 is the mean, 1 the maximum; 2
// or more the mean, and with series 1 or 2 also each day's maximum, mean and
// minimum at out[32 + 3 day] onward. By item: -20 the night-time (negative)
// net radiation; 9 and 10 the hours 6 to 20; 16, 17 and 20 daily sums. Any
// other series writes nothing. -1 for a missing column, else 0.
int32_t GatherPeriodStats(std::span<double> out, const ListColumn* column, int32_t series, int32_t dayClass,
                          int32_t statistic, int32_t item);

// out[0] Sundays and holidays, out[1] to out[6] Monday to Saturday, out[7]
// the whole period: the maximum when maxima is not 0 (and always for item
// 13), else the mean. -1 for a missing column, else 0.
int32_t GatherWeekdayStats(std::span<double> out, const ListColumn* column, int32_t maxima, int32_t item);

// Twelve monthly values from the column's start month, or from April of its
// start year with yearOrder 1: the maximum with statistic 1, else the mean
// (by item as GatherPeriodStats: -20, 16, 17 and 20 take sums, 13 the most
// frequent direction). With statistic 2 also, per month m, the extremes of
// the daily means at out[12 + 3m] (maximum, mean, minimum) and of the hours
// at out[48 + 3m] (maximum, -999.0, minimum). A month that the rest of the
// period does not cover keeps -999.0. -1 for a missing column, else 0.
int32_t GatherMonthStats(std::span<double> out, const ListColumn* column, int32_t item, int32_t statistic,
                         int32_t yearOrder);

}  // namespace tovrin

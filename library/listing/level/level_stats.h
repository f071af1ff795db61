// The period walks of the level reports: each member of this family walks a
// column's period day by day and hour by hour and fills the tables of one
// or more report kinds. They read the column's current item (a noise point's
// L-value, a vibration or low-frequency level) from the monthly data files
// (or the calculation-mode data), with the noise weather filters of the
// column applied to every hour.
//
// Rows. A level table has one row per time band of the column (count, at
// most 4; band b of an hour as FindTermBand gives it), then the evaluation
// window row W = count: the hours that lie in the column's evaluation window
// (the band pair after the last band; 0 to 23 is the whole day). The hours
// outside the window are accumulated in row W + 1 but never reported. So an
// hour feeds its band row and, inside the window, row W; with the window 0 to
// 23 row W is the total of all bands. A column without bands (count 0) has
// only row 0 = W, into which an hour goes once.
//
// Limits and compliance. Band b's two limits are the column's limit pairs
// [b][0] and [b][1]; a negative limit (no limit) counts as 100000.0, so
// every value complies. A value complies with a limit when the value rounded
// to 1 (RoundToStep) is at most the limit.
//
// Common walk (every member but AccumBandDays): for each day from the
// column's start date to its end date, both included (no day when the end
// is before the start): the day's 24 values of the item, of wind direction
// (13) and wind speed (12), and precipitation (16) from the day before to the
// day after, so that the precipitation filter sees the neighbouring hours.
// Weather items are read as stored in the same hourly record as the level.
// An hour passes or fails the column's weather filters (TestLevelThresholds);
// only passing hours are taken. A value <= 0.0 (missing, status) is never
// taken; counts labelled "valid" count taken values.
//
// Every member clears its count tables, fills the result places of rows 0
// to W and leaves every other result place as the caller set it (the
// records below start at -999.0 for results and means). Each returns 0.
#pragma once

#include <cstdint>

#include "level/level_accum.h"
#include "list_column.h"

namespace tovrin {

inline constexpr int32_t kLevelRows = 6;       // up to 4 bands, the window row, the outside row
inline constexpr int32_t kLevelTableRows = 5;  // rows a table shows: up to 4 bands and the window row
inline constexpr int32_t kLevelMonths = 12;
inline constexpr int32_t kLevelDayClasses = 8;  // 0 holiday, 1 Monday .. 6 Saturday, 7 all days
inline constexpr int32_t kLevelClasses = 10;    // level classes 0 to 9 (class 10 is out of range)
inline constexpr int32_t kWindCodes = 17;       // directions 1 to 16 and calm 17
inline constexpr int32_t kMaxBandDays = 31;

// AccumBandPeriod (report kinds 5 and 105) and AccumBandDailyMeans (5,
// 105): rows 0 to 4 whatever the band count, and their means.
struct BandPeriodStats {
    LevelResult results[kLevelTableRows];
    double means[kLevelTableRows] = {-999.0, -999.0, -999.0, -999.0, -999.0};
    // counts[table][row], row 0 to 5 (5 the outside row). See each member.
    int32_t counts[4][10] = {};
};

// Over the period, hour by hour: results[row] of every hour taken.
// counts[0][row] valid hours, [1] valid hours complying with limit 1 of
// the hour's band, [2] with limit 2. counts[3] is not used.
int32_t AccumBandPeriod(BandPeriodStats& out, const ListColumn& column);

// Over the period, day by day: each band row's daily mean (power mean of the
// day's hours for Leq, else the rounded arithmetic mean), and results[row]
// of those daily means. counts[0][row] hours that passed the filters (valid
// or not), [1] days with a daily mean, [2] days whose mean complies with
// limit 1, [3] with limit 2. For the window row a day counts in [2] ([3])
// when every band that had a daily mean that day complied.
int32_t AccumBandDailyMeans(BandPeriodStats& out, const ListColumn& column);

// AccumBandDayClass (report kind 6): per row and day class. The day class is
// 0 for a holiday (a listed holiday, a Sunday or the Monday after a listed
// holiday, from calender.tbt), else the weekday 1 Monday to 6 Saturday; 7 is
// all days.
struct BandDayClassStats {
    LevelResult results[kLevelTableRows][kLevelDayClasses];
    // counts[table][row][class]: [0] valid hours, [1] complying with limit 1,
    // [2] with limit 2 (rows 0 to 5).
    int32_t counts[3][kLevelRows][kLevelDayClasses] = {};
};
int32_t AccumBandDayClass(BandDayClassStats& out, const ListColumn& column);

// AccumHourOfDay (report kinds 7 and 8): one accumulator per hour of day,
// all bands together.
struct HourOfDayStats {
    // Hours 0 to n - 1, then the total of those hours at index n.
    LevelResult results[25];
    double means[25];
    // counts[0][row]: valid hours of band row / window row (entries 0 to 5);
    // counts[1][h] valid hours of hour h, [2][h] complying with limit 1,
    // [3][h] with limit 2. Entry 24 of each table is the sum of its entries
    // 0 to n - 1 (for table 0 an hour is in its band row and its window row,
    // so that sum counts it twice).
    int32_t counts[4][25] = {};
    HourOfDayStats() {
        for (double& m : means) m = -999.0;
    }
};
// hours: n, the hours of day reported (1 to 24; outside it is held to it).
int32_t AccumHourOfDay(HourOfDayStats& out, const ListColumn& column, int32_t hours);

// AccumLevelClasses (report kinds 9 and 109): the frequency distribution of
// each row over the level classes of LevelClass (column, mode, value) by the
// column's class scale; values of class 10 are skipped.
struct LevelClassStats {
    // shares[row][c]: hours of class c in percent of the row's hours; left as
    // set (0.0) for a class without hours.
    double shares[kLevelRows][kLevelClasses] = {};
    // summary[row]: the row's hours, its LevelResult (minimum, mean, maximum)
    // and its total: 10 log10 (power sum) for an Leq item, the plain sum
    // otherwise, 0.0 when nothing was taken.
    double summary[kLevelRows][5] = {};
    int32_t counts[kLevelRows][kLevelClasses] = {};  // hours per row and class
};
int32_t AccumLevelClasses(LevelClassStats& out, const ListColumn& column, int32_t mode);

// AccumWindDirections (report kinds 10 and 11): per row and wind direction
// (index = code - 1, 16 calm) the hours whose value is taken and whose
// direction is 1 to 17.
struct WindDirectionStats {
    // figures[row]: [0..16] share of the row's hours in percent (left 0.0
    // without hours), [17..33] hours, [34..50] mean wind speed of the hours
    // whose speed was measured (left 0.0 without such hours), [51..67] mean
    // level (-999.0 without hours).
    double figures[kLevelRows][4 * kWindCodes] = {};
    // totals[row]: the sum of the shares, the row's hours, the mean wind
    // speed of the row (unrounded) and its mean level.
    double totals[kLevelRows][4] = {};
};
int32_t AccumWindDirections(WindDirectionStats& out, const ListColumn& column);

// AccumBandMonths (report kinds 14, 15 and 16) and AccumBandMonthDailyMeans
// (16): per row and month. Month index = the day's month minus the start
// month (plus 12 when negative): April is 0 in a report year; a period of
// more than twelve months adds like months together. Index 12 is the row's
// total over the months.
struct BandMonthStats {
    LevelResult results[kLevelTableRows][kLevelMonths + 1];
    double means[kLevelTableRows][kLevelMonths + 1];
    // counts[table][row][month], row 0 to 5, month 12 the row total.
    int32_t counts[4][kLevelRows][kLevelMonths + 1] = {};
    BandMonthStats() {
        for (auto& row : means)
            for (double& m : row) m = -999.0;
    }
};

// Hour by hour. counts[0] is not used; [1][row][m] valid hours, [2] valid
// hours complying with limit 1 of the hour's band, [3] with limit 2. In
// these tables row W counts every band's hours, inside the evaluation
// window or not (its results are the window's hours only).
int32_t AccumBandMonths(BandMonthStats& out, const ListColumn& column);

// Day by day, from each row's daily means as AccumBandDailyMeans takes them:
// counts[0] hours that passed the filters, [1] days with a daily mean, [2]
// days complying with limit 1, [3] with limit 2 (window row: every band with
// a daily mean complied).
int32_t AccumBandMonthDailyMeans(BandMonthStats& out, const ListColumn& column);

// AccumBandDays (report kinds 3 and 4): one band over days days from the
// column's start date (at most 31), without weather filters. The band's
// hours run from its start hour up to its end hour (exclusive), across
// midnight when the end is lower; the pair (0, 23) is the whole day. band =
// count is the window row: the window's hours, each with the limits of its
// own band.
struct BandDaysStats {
    LevelResult results[kMaxBandDays + 1];  // per day, the period at 31
    // mode 0: [0] valid hours, [1] complying with limit 1, [2] with limit 2,
    // [3] valid hours whose band has a limit. For a band a missing limit
    // counts as 100000.0 (every hour complies, [3] is [0]); in the window
    // row a band's missing limit stays none: its hours do not comply with
    // it, and count in [3] only when the band has the other limit.
    // mode 1: [0] days with a mean, [1] days complying with limit 1, [2]
    // with limit 2 (window row: every band complied), [3] not used.
    int32_t counts[4] = {};
};
// mode 0: hours, the period result of all hours; mode 1: days, the period
// mean of the daily means. A band outside 0 to count gives no values.
int32_t AccumBandDays(BandDaysStats& out, const ListColumn& column, int32_t days, int32_t mode, int32_t band);

}  // namespace tovrin

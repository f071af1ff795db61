// Level report kinds 7 and 8: the period by hour of day (AccumHourOfDay,
// 24 hours and their total).
//
// Kind 7, one column: a table page of the mean, minimum and maximum of up
// to six items of the column's list per hour (hour h at 6 h, the total at
// 148 columns further on; item i in areas 3 i (mean), 3 i + 1 (minimum)
// and 3 i + 2 (maximum)), section 0/0 of layout 2 x (section number); then
// a graph page of the items' hourly ranges, section 0/0 of layout
// 2 x (section number) + 1, item i in graph i. In calculation mode the
// graph page stores, for the item that heads the caller's item list, the
// minimum, mean and maximum of hours 0 to 23 (72 values).
//
// Kind 8, the limit item of up to two stations (the first two columns):
// section 0/m (m the stations drawn) of layout 2 x (the first column's
// section number) and of the graph layout after it. Table areas: area 0's
// codes are the columns per hour (first) and the lines per station
// (second), its y the line of the band captions; areas 1 and 2 a band's
// limits 1 and 2 (x from the band's first hour); per hour: 3 the hour, 4
// to 6 mean, minimum and maximum, 7 the valid hours, 8 and 9 the hours
// complying with limit 1 and their share (hours of a band with limit 1),
// 10 and 11 the same for limit 2. A band boundary takes two more columns
// and a full separator, other hours a dotted one. The total column stands
// at 154 and counts only the hours of bands that have the limit.
// Both kinds end their pages with the noise weather-conditions block.
#pragma once

#include <cstdint>
#include <span>

#include "level/level_page_parts.h"
#include "level/level_stats.h"
#include "list_column.h"

namespace tovrin {

inline constexpr int32_t kHourOfDayItems = 6;
inline constexpr int32_t kHourOfDayCalcValues = 72;
inline constexpr int32_t kHourOfDayStations = 2;

// Kind 7's pages. Always 0.
int32_t BuildLevelReport7(ListColumn* column);
int32_t LevelReport7Graph(ListColumn* column);
int32_t LevelHourOfDayTable(int32_t hours, std::span<const FmtArea> areas, ListColumn& column);
int32_t LevelHourOfDayGraphs(int32_t hours, const LevelGraphLayout& layout, ListColumn& column);

// Kind 8's pages over the first min (count, 2) columns. Always 0.
int32_t BuildLevelReport8(std::span<ListColumn> columns, int32_t count);
int32_t LevelReport8Graph(std::span<ListColumn> columns, int32_t count);
int32_t LevelHourOfDayStationTable(int32_t hours, std::span<const FmtArea> areas, std::span<ListColumn> columns,
                                   int32_t m);
int32_t LevelHourOfDayStationGraphs(int32_t hours, const LevelGraphLayout& layout, std::span<ListColumn> columns,
                                    int32_t m);

// The stations kind 8 draws: count, at most 2 and at most the columns.
int32_t HourOfDayStations(std::span<const ListColumn> columns, int32_t count);

// The totals of kind 8's total column: valid hours of the bands that have
// either limit, and the hours complying with limit 1 (2) of the bands that
// have it.
struct HourOfDayTotals {
    int32_t valid = 0;
    int32_t complying[2] = {};
};
HourOfDayTotals LimitedTotals(const HourOfDayStats& stats, const ListColumn& column);

// The x offsets of the band captions of kind 8: for the segments from hour
// 0 to the first band's start, from each band start to the next and from
// the last band start to 24, floor (hours x 3.0 + 0.5) - 4.0.
std::vector<double> BandCaptionOffsets(const ListColumn& column);

}  // namespace tovrin

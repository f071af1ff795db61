// Report 17: the days of the period on which the first station's daily
// value of an item exceeded the item's threshold, ranked from the highest
// down, with the values of up to two further stations and the day's wind.
// List A ranks by the daily mean, list B by the day's highest hourly value.
//
// Layout (layout 0):
//   section (0, 0): the page header, laid out at the top of every page.
//   section (0, item): the item's areas: 0 the text of an empty list, 1 the
//     rank's format, 2 the place of the date, 3s + 3 to 3s + 5 station s's
//     value, wind speed and wind direction (y relative to the row).
//   sections (0, 40 + item) and (0, 60 + item): the frame of a part of
//     list A or B, laid out at the part's top, moved down to the middle of
//     its lines; (0, 20 + item) and (0, 81) close an item's part of a page,
//     (0, 82) separates list A from list B on one page.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "job/layout_records.h"

namespace tovrin {

struct ListColumn;

// A list holds a leap year's days; a longer period is refused.
inline constexpr int32_t kRankDays = 366;
inline constexpr int32_t kRankStations = 3;
inline constexpr int32_t kRankPageRows = 58;
// Below this row a finished list leaves room on its page for what follows.
inline constexpr int32_t kRankRoomRows = 56;
inline constexpr int32_t kRankItems[] = {1, 4, 6, 8, 9, 10, 11};

// The date fields of a ranked day (those of the column's start date).
struct RankRow {
    int32_t year = 0, month = 0, day = 0, hour = 0, fifth = 0;
};

// A list's rows and, per station, the values in the rows' order.
struct RankList {
    std::vector<RankRow> rows;
    std::array<std::vector<double>, kRankStations> values;
};

struct RankLists {
    RankList byMean;  // list A
    RankList byMax;   // list B
};

// Whether the report ranks item at all.
bool IsRankedItem(int32_t item);

// The item's threshold: the first value of its pair in the threshold
// scales, divided by data_castA (item).
double RankThreshold(int32_t item);

// Sorts rows from..to - 1 of the first n tables by table k, descending and
// stable, ties broken by the tables after k in turn; the tables' values
// move with their rows.
void SortRankRows(int32_t n, int32_t k, std::span<RankRow> rows,
                  std::span<const std::span<double>> tables, int32_t from, int32_t to);

// The statistics of one station's day that the lists print: the daily
// mean, the highest hourly value, the mean wind speed and the most frequent
// wind direction (each -999.0 when there is none).
struct RankDayValues {
    double mean = -999.0;
    double max = -999.0;
    double windSpeed = -999.0;
    double direction = -999.0;
};
RankDayValues RankDayStats(const ListColumn& column, int32_t item);

// Fills and sorts both lists over the period of columns[0] (the other
// stations' columns ride along). Returns the rows of list A + list B, or
// -1 when more days than a list holds would be needed.
int32_t GatherRankDays(RankLists& lists, std::span<ListColumn> columns, int32_t item, int32_t stations);

// Prints both lists from the origin's row; the origin carries the row
// where the next item starts. Returns 0.
int32_t PutRankLists(const RankLists& lists, std::span<ListColumn> columns, int32_t item, int32_t stations,
                     LayoutOffset& origin);

int32_t BuildAirReport17(std::span<ListColumn> columns, int32_t count);

}  // namespace tovrin

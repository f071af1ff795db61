// Reports 4, 12 and 15 of the air reports: tables of period statistics.
// Report 4 sets fixed lists of items against their standards, the stations
// side by side; report 12 shows twelve month columns of a fiscal or
// calendar year and the year; report 15 one row of period statistics per
// item and station, and the water items in their row groups.
//
// Layout sections (code 0 of layout 0 unless said):
//   report 4   frame 21: area 0 the station name's place, area 1 the x step
//              of a station; per item number = item: area 0 the statistics
//              area; number = item + 21 (item + 42 for a free period):
//              area 1 the y step of the item, 2- the item's cell list
//   report 12  frame 0 (21 when the months start in January): area 1 the
//              month captions; per item number = item: area 0 the steps
//              (x a month column, y a station's rows), 1 the statistics
//              area, 3- the cell list of a month column
//   report 15  area 0 the steps, area 1 the statistics area, the row's
//              cell list from the area each sub-mode names
// Wind speed (item 12) keeps its direction record in slot 2, which no
// statistic of the wind speed uses: the most frequent direction (max), the
// calm hours (min) and both as percentages (maxSum, minSum).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "air/air_report_frame.h"
#include "job/layout_records.h"

namespace tovrin {

struct ListColumn;

// Report 4's fixed item lists, -1 ends: the two pages of sub-mode 0, then
// sub-modes 1 to 4.
inline constexpr int32_t kStandardListPage1[] = {1, 3, 4, 5, 6, 11, 12, -1};
inline constexpr int32_t kStandardListPage2[] = {2, 8, 19, 7, 9, 10, 12, -1};
inline constexpr int32_t kStandardListMode1[] = {1, 11, 21, -1};
inline constexpr int32_t kStandardListMode2[] = {1, 4, 11, 21, -1};
inline constexpr int32_t kStandardListMode3[] = {1, 4, 11, 6, 21, -1};
inline constexpr int32_t kStandardListMode4[] = {1, 4, 11, 6, 9, 21, -1};

// The slot of a wind speed's direction record in reports 4 and 12.
inline constexpr int32_t kWindDirectionSlot = 2;

// Report 4: the second offset's x for a page of this many stations: the
// parts right of the station columns move by 23 cells per station beyond
// the third.
int32_t StationColumnsOffset(int32_t stations);

// Report 4: the items of the list (up to 10, a code below 0 ends) of one
// station at its column offset: items 1 to 20 are computed over the period,
// then each item's rows are laid out at origin and written, unless check is
// 1 and the item had no valid day; the origin moves down by area 1's y per
// item. With check 1: 1 when any item had a valid day, else 0; with check
// 0: 1.
// The rows' captions and frame belong to the page, not to a station: with
// `rows` given, its first use lays the sections out and keeps their areas,
// and the page's other stations take the kept areas, so that no caption is
// drawn once per station on top of itself.
struct SummaryRows {
    std::vector<AirLayout> items;  // per item of the list, once laid out
    bool laidOut = false;
};
int32_t PutStationSummaryRows(ListColumn& column, std::span<const int32_t> list, int32_t sectionOffset, int32_t check,
                              LayoutOffset origin, LayoutOffset offset, double columnOffset,
                              SummaryRows* rows = nullptr);

int32_t BuildAirReport4(std::span<ListColumn> columns, int32_t count, int32_t subMode);

// Report 12: the first month of the twelve columns: April of the fiscal
// year unless the period is free (type 3), whose start month opens it.
struct YearMonth {
    int32_t year = 0;
    int32_t month = 0;
};
YearMonth FirstMonthColumn(const ListColumn& column);

// Report 12: the twelve month columns of the column's item from the first
// month, at origin's y, each month at the next x step (area 0's x), and
// with yearColumn the year after them. A month is computed over its days
// inside the period while the period's remaining days still cover them;
// months are told apart by year and month. Uses the section's areas as
// laid out for the item.
void PutMonthColumns(ListColumn& column, const AirLayout& layout, LayoutOffset origin, bool yearColumn,
                     YearMonth first);

int32_t BuildAirReport12(std::span<ListColumn> columns, int32_t count, int32_t subMode);

// Report 15: the item's statistics over the column's period (the marks of
// area 1, the item's limits) written by the cell list from areaIndex at
// origin. Returns 0.
int32_t PutPeriodRow(int32_t item, ListColumn& column, const AirLayout& layout, int32_t areaIndex, LayoutOffset origin);

// Report 15, sub-mode 2: the row group of a water item (3 for 1001 and
// 1002, 2 for 1003 and 1004, 4 for 1005, 1006 and 1009, 1 for 1010 to
// 1012); any other item stays in the group before it.
int32_t WaterRowGroup(int32_t item, int32_t previous);

int32_t BuildAirReport15(std::span<ListColumn> columns, int32_t count, int32_t subMode);

}  // namespace tovrin

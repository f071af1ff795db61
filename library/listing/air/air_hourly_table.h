// Report 0 of the air reports: the table of one item's hourly values over a
// period, one row per day with the day's statistics, the hour-of-day rows
// under it, the period summary, the 8-hour means of carbon monoxide and the
// direction summary of the wind direction. Its page layout (section = the
// item, 30 for the NO2 share -5) names these areas:
//   0      the statistics area (window, minimum valid hours of a day, slot
//          modes; see SetStatMarks)
//   1-6    the day row: 1 the hourly cell, 2-6 the day's five statistics
//          (area 3 also places the "(     )" of a day with too few hours)
//   2-12   the hour-of-day rows: 2-6 the column under which each row's
//          period value stands, 7-12 the hour cells of the five rows
//   15-    the period summary, a cell list (not for the wind direction)
//   15-19  wind direction: direction counts, their shares, invalid hours,
//          the most frequent direction and its share
//   25-27  carbon monoxide: the steps of the 8-hour table, the day number
//          and the block means
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "air/air_report_frame.h"
#include "stats/stat_record.h"
#include "stats/wind_tally.h"

namespace tovrin {

struct ListColumn;

inline constexpr int32_t kHourlyTableNo2ShareSection = 30;
inline constexpr int32_t kNo2ShareItem = -5;
inline constexpr int32_t kCarbonMonoxide = 6;
inline constexpr int32_t kWindDirection = 13;

// Layout areas of report 0.
enum HourlyTableArea : int32_t {
    kHourlyStatArea = 0,
    kHourlyRowArea = 1,
    kHourlyStatRowsArea = 2,
    kHourlySummaryArea = 15,
    kDirectionCountArea = 15,
    kDirectionShareArea = 16,
    kDirectionInvalidArea = 17,
    kDirectionModeArea = 18,
    kDirectionModeShareArea = 19,
    kEightHourStepArea = 25,
    kEightHourDayArea = 26,
    kEightHourMeanArea = 27,
};

// The period statistic under each hour-of-day row: its count, mean,
// minimum, maximum and sum, picked from slot 8, which holds the period
// record on that row.
inline constexpr int32_t kHourlyRowSummaries[5][2] = {{8, 0}, {8, 2}, {8, 4}, {8, 3}, {8, 1}};

// What report 0 gathers over one page.
struct HourlyTable {
    AirLayout layout;
    StatContext context;
    std::array<StatRecord, 24> hourRecords{};  // slot 3: hours of the day
    StatRecord day0, day5;                     // slots 0 and 5 of the day being drawn
    StatRecord period0, period5;               // the day records merged over the period
    StatRecord days1, days6;                   // slots 1 and 6: daily means over the period
    HourDirectionCounts hourDirections{};      // wind direction per hour of the day
    LayoutOffset origin;                       // the next day row
    LayoutOffset offset;                       // (0, the table's rows): what stands under the table
    int32_t minimumHours = 0;                  // a day with fewer valid hours shows "(     )"

    // Clears the records and gives the context its slots (0 and 5 the day
    // records), then the item's limits and the marks of the statistics area.
    void PrepareStatistics(ListColumn& column, int32_t item);
};

// The page of the column's item; option0 not 0 marks hourly values over the
// limits. A layout without the item's section (no hourly cell) gives no
// page. Returns 0.
int32_t BuildAirReport0(ListColumn* column, int32_t option0);

// The day rows of the table, one per day of the column's period from the
// table's origin, and the period records they feed: per day the item's
// statistics (the wind direction counted by direction), the exceedance
// marks with option0 and the row itself.
void FillHourlyTable(ListColumn& column, int32_t item, HourlyTable& table, int32_t option0);

// The 8-hour means of carbon monoxide under the table: per day of the
// period its number (areas[1]) and the means of hours 1-8, 9-16 and 17-24
// in display units (areas[2]), -999 for a block of fewer than 6 values;
// areas[0] gives the steps, x per day and y per block. Areas are those from
// area 25 on. Returns 0.
int32_t PutEightHourMeans(const ListColumn& column, std::span<const FmtArea> areas, LayoutOffset offset);

// The direction summary of the wind direction under the table: the hours
// of each direction code 1-17 and their percentage of the valid hours, the
// invalid hours, the period's most frequent direction and its percentage.
// Areas are those from area 15 on.
void PutDirectionSummary(const HourlyTable& table, std::span<const FmtArea> areas);

}  // namespace tovrin

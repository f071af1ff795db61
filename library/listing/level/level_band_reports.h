// Level report kind 5: the period by time band. Three table pages and a
// graph page for one column:
//   1. the results (mean with minimum and maximum) of up to six items per
//      band row and the evaluation window row, with the valid hours;
//   2. the hours of the limit item complying with each band's limits;
//   3. the days whose daily mean of the limit item complies;
//   4. one graph per item of the band rows' ranges, the line of the band
//      means and the limit lines.
// Rows: the column's time bands, then the evaluation window (level_stats.h).
// Items: the first six of the column's item list (five for vibration).
//
// Layout: the table pages run sections 0/w, 1/w and 2/w (w = 1 with a
// narrow noise special window, else 0) of layout 2 x (section number); the
// graph page section 0/0 of layout 2 x (section number) + 1, whose 'G'
// lines give the item graphs in order. A row takes two lines.
//   page 1: area 1 the valid hours; areas 2 + 3 i to 4 + 3 i item i's
//           minimum, mean and maximum (mean first, the range in brackets);
//   pages 2, 3: areas 1 to 3 the result, area 4 the caption "limit
//           (complying／valid)" of limit 1 and area 5 its share in percent,
//           areas 6 and 7 the same for limit 2.
// Every page ends with the noise weather-conditions block.
#pragma once

#include <cstdint>
#include <span>

#include "job/layout_records.h"
#include "level/level_page_parts.h"
#include "level/level_stats.h"
#include "list_column.h"

namespace tovrin {

// Items a band page shows: 6, or 5 for vibration.
int32_t LevelBandItems(const ListColumn& column);

// The three table pages. Always 0.
int32_t BuildLevelReport5(ListColumn* column);
// The graph page. Always 0.
int32_t LevelReport5Graph(ListColumn* column);

// Page 1's figures into the section's areas (rows is band count + 1).
int32_t LevelBandPeriodTable(int32_t rows, std::span<const FmtArea> areas, ListColumn& column);

// The figures of a compliance page of the limit item, as the page shows
// them: per row the result, the two captions (complying count, limit,
// valid count; -999 in all three when the row has no such limit) and the
// two shares in percent.
struct BandComplianceRows {
    LevelResult results[kLevelTableRows];
    double captions[kLevelTableRows][2][3] = {};
    double shares[kLevelTableRows][2] = {};
    int32_t valid[kLevelTableRows] = {};
};
// hours: from the hours (page 2), else from the daily means (page 3).
// The window row of page 2 counts only the hours of the bands that have
// the limit; its limit shows blank when some band has it.
BandComplianceRows LevelComplianceRows(const ListColumn& column, bool hours, BandPeriodStats& stats);

int32_t LevelBandCompliance(int32_t rows, std::span<const FmtArea> areas, ListColumn& column);
int32_t LevelDailyMeanCompliance(int32_t rows, std::span<const FmtArea> areas, ListColumn& column);

// The item graphs of the graph page, item i in graph i.
int32_t LevelBandPeriodGraphs(int32_t rows, const LevelGraphLayout& layout, ListColumn& column, int32_t items);

}  // namespace tovrin

// Level report kinds 9 and 109: the frequency distribution of the column's
// item over ten level classes, per time band (rows 0 to B - 1) and the
// evaluation window (row B), for up to two stations side by side: a table
// page of hours and shares per class with each row's total, mean, minimum
// and maximum, then histogram pages of the shares. Kind 109 is the table
// of one column followed by a single histogram page of a vibration item.
//
// Classes. The column's class scale is set to base 30.0 and width = the
// report's axis value, so class k of a noise table (class mode 0) holds the
// values from 30 + k w (above 30.0 for class 0) and below 30 + (k + 1) w; a
// value of 30.0 or less, and one of the eleventh class or above, falls into
// none. A vibration table (category 3) counts in class mode 1: class 0
// holds the values of 30.0 or less (below the vibration meter's lower
// display limit), class k from 1 those from 30 + (k - 1) w (above 30.0 for
// class 1) and below 30 + k w.
//
// Layout. Table pages come from file 2 n (n the column's section number),
// histogram pages from file 2 n + 1, code 0:
//   table      section (item % 100 - 30), plus 9 with a narrow noise
//              special window. Area 0 is the place of the lowest class's
//              caption (its y 2 lines below it); areas 1 and 2 the hours and
//              share of the highest class of row 0 of station 1; area 1's
//              codes are the x step from row to row and from station to
//              station; area 3's y the line of the row totals, areas 4, 5,
//              6 the mean, minimum and maximum of row 0 of station 1.
//   histograms section (item % 100 - 30), plus 18 when there are fewer
//              than 3 bands and the window is narrow; a second page (rows 3
//              and 4, with 3 or more bands) 18 further on with a narrow
//              window, 9 otherwise. Graph areas 2 k and 2 k + 1 are the
//              histograms of stations 1 and 2 of the page's k-th row. A
//              vibration item's bars take the table's classes (class mode
//              1), and areas 2 k and 2 k + 1 are the places of row k's
//              class-0 captions, as on the page of kind 109.
//   kind 109   section (item - 530) of the histogram file, graph areas 0, 2
//              and 4 the three rows; areas 0 to 5 the places of the class-0
//              captions, two under each histogram (each 2 lines above the
//              area's y). A non-vibration item has no such section: only
//              its table page is drawn.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "job/axis_record.h"
#include "job/layout_records.h"
#include "level/level_stats.h"
#include "list_column.h"

namespace tovrin {

inline constexpr double kClassBase = 30.0;
// Graph areas of a histogram page: three rows of two stations.
inline constexpr int32_t kHistogramGraphs = 6;
// The place of the weather-conditions block under both kinds of page.
inline constexpr double kDistributionConditionsX = 1.0;
inline constexpr int32_t kDistributionConditionsY = 59;

// The stations a page draws: the column count, at most 2.
int32_t DistributionStations(int32_t count);

// Points the column's class scale at base 30.0 and width; the scale lives in
// the report's condition record, which the column refers to. A column
// without one gets the scale of this module (one per thread of pages).
void SetClassScale(ListColumn& column, double width);

// The table page of kinds 9 and 109 for columns 0 to m - 1 (m =
// DistributionStations (count)). Always 0.
int32_t BuildLevelReport9(std::span<ListColumn> columns, int32_t count, int32_t axisValue);

// The table of m stations into the section's areas, and the conditions
// block with the valid hours of every row, the stations side by side.
// vibration picks class mode 1. Always 0.
int32_t LevelClassTable(std::span<ListColumn> columns, std::span<const FmtArea> areas, int32_t m, bool vibration);

// The histogram pages of kind 9: one page of rows 0 to 2, a second of rows 3
// and 4 when there are 3 bands or more. Always 0.
int32_t LevelHistogramPages(std::span<ListColumn> columns, int32_t count, int32_t axisValue);

// The histogram page of kind 109 (rows 0 to 2 of the column, class mode 1).
// Nothing when the column's item is not a vibration item (5xx). Always 0.
int32_t LevelHistogramPage1(ListColumn& column, int32_t count, int32_t axisValue);

// The histograms of rows first to first + rows - 1 (at most 3) of m
// stations, distributions[s] of station s, in graph areas 2 k + s: the
// x axes of both areas of a row, the outline of the ten shares, and the
// limit line of the row's band when the item is the limit item, over a
// class axis from 30.0 in steps of the width (vibration: from 30.0 less one
// width, where its lowest class begins on the page). Always 0.
int32_t LevelHistograms(int32_t m, std::span<const FmtCell> graphs, std::span<const AxisRecord> axes,
                        std::span<ListColumn> columns, int32_t first, int32_t rows,
                        std::span<const LevelClassStats* const> distributions, double width);

// The share of each class as PlotHistogram takes it: classes 0 to 9.
std::array<double, kLevelClasses> ClassShares(const LevelClassStats& stats, int32_t row);

}  // namespace tovrin

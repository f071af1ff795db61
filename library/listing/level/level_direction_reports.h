// Level report kinds 10 and 11: the column's item broken down by wind
// direction per time band (rows 0 to B - 1 the bands, row B the evaluation
// window), from AccumWindDirections, so only hours that pass the noise
// weather filters and have a valid level and direction count. Kind 10 is a
// table (hours, share, mean wind speed, mean level for the 16 directions and
// calm, with the row totals); kind 11 three roses per row (shares, mean wind
// speeds, mean levels). Both end with the noise weather-conditions block.
//
// Layout: layout index = the column's section number, code 0. Kind 10 runs
// section s = LevelSectionNumber (item); its areas 0 to 3 are the lines of
// hours, share, mean wind speed and mean level. Kind 11 runs section 18
// (the share roses, window 0), 19 (the wind-speed roses, window 1) and s
// (the level roses, window 2), each with its 'W' lines giving the rose of
// row r as its r-th position; areas 0 to 2 are the label formats.
#pragma once

#include <array>
#include <cstdint>

#include "job/layout_records.h"
#include "level/level_frame.h"
#include "level/level_stats.h"
#include "list_column.h"

namespace tovrin {

// Cells of the table: a row takes 6 lines and a direction 7 columns; the
// means' totals stand at 119, the totals of hours and shares at 126.
inline constexpr double kDirectionColumnCells = 7.0;
inline constexpr double kDirectionRowLines = 6.0;
inline constexpr double kDirectionMeansTotalX = 119.0;
inline constexpr double kDirectionCountsTotalX = 126.0;
// The place of the weather-conditions block.
inline constexpr double kConditionsX = 1.0;
inline constexpr int32_t kConditionsY = 59;
// Values kind 11 appends per page in calculation mode.
inline constexpr int32_t kRoseCalcValues = 17;

// One page per column and item. Always 0.
int32_t BuildLevelReport10(ListColumn* column);
int32_t BuildLevelReport11(ListColumn* column);

// Kind 10's table (and the conditions block) into the section's areas.
int32_t FillDirectionTable(std::span<const FmtArea> areas, ListColumn& column);

// Kind 11's roses at the positions of the three frames' tables, in the
// windows of the column's three rose frames.
int32_t FillDirectionRoses(const std::array<std::array<FmtCell, kLevelRoseCells>, 3>& tables,
                           std::span<const FmtWindow, 3> windows, ListColumn& column,
                           std::span<const FmtArea> areas);

// The value a table line shows: line L of the table reads block T(L) with
// T = (1, 0, 2, 3); on the lines of the mean wind speed and mean level a
// value <= 0.0 is shown as missing (-999.0).
double DirectionTableValue(const WindDirectionStats& stats, int32_t row, int32_t line, int32_t direction);
double DirectionTableTotal(const WindDirectionStats& stats, int32_t row, int32_t line);

}  // namespace tovrin

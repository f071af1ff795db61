// Level report kind 6: the period by time band and day class (0 Sundays,
// holidays and Mondays after a holiday, 1 Monday to 6 Saturday, 7 all
// days), from AccumBandDayClass. Per row (the time bands, then the
// evaluation window) and class: the result (mean with minimum and maximum)
// and the valid hours; on the compliance page of the limit item also the
// hours complying with the limits of band 0 and their shares.
//
// By the column's section number n:
//   0, 1, 3: one page of layout 2 n with the table (mode 0) and a graph per
//            row, section 0/(w + item - 30) (w = 9 with a narrow noise
//            special window); for the limit item a compliance page, section
//            0/(w + 9);
//   2:       the table page of layout 4 (section 0/(w + item - 30), the
//            compliance page section 0/(18 narrow, else 9)), then the graph
//            page of layout 5: section 0/(item - 30), then per row r
//            section 0/(t + r) (t = 14 narrow, else 9), each with one graph;
//   above 3: nothing.
// Table areas: area 0's codes are the column step per class (first) and
// the line step per row (second); areas 1 to 3 the result (gap: area 1's
// first code); area 4 the valid hours; areas 5 and 6 the hours complying
// with limit 1 and their share; 7 and 8 the same for limit 2.
// Calculation mode: the window row's minimum, mean and maximum over all
// days, three values per page.
#pragma once

#include <cstdint>
#include <span>

#include "level/level_page_parts.h"
#include "level/level_stats.h"
#include "list_column.h"

namespace tovrin {

inline constexpr int32_t kDayClassCalcValues = 3;

// Always 0.
int32_t BuildLevelReport6(ListColumn* column);

int32_t LevelDayClassTableAndGraph(ListColumn& column, int32_t sectionNumber);
int32_t LevelDayClassPage(ListColumn& column, int32_t file);
int32_t LevelDayClassGraphPage(ListColumn& column, int32_t file);

// The table (mode 0: results and valid hours; mode 1: also compliance).
int32_t LevelDayClassTable(int32_t classes, std::span<const FmtArea> areas, ListColumn& column, int32_t mode);

// A compliance cell of the table: k = 1, 2 limit 1's complying hours and
// share, 3, 4 limit 2's; -999 unless band 0 has that limit (1 or more).
double DayClassComplianceCell(const BandDayClassStats& stats, const ListColumn& column, int32_t row, int32_t dayClass,
                              int32_t k);

// The graphs of the rows, row r in graph r.
int32_t LevelDayClassGraphs(int32_t classes, const LevelGraphLayout& layout, ListColumn& column);

}  // namespace tovrin

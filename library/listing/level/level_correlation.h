// Level report kinds 12 and 13: scatter diagrams of hourly levels with their
// regression line y = a x + b, one diagram per time band row (rows 0 to B -
// 1 the bands, row B the evaluation window), and a summary matrix page.
// Kind 12 pairs the items of one column (L5 against Leq at one point); kind
// 13 the column's item at pairs of up to three stations. A diagram prints
// its n, r, a and b as soon as it has one pair of values; a slope of 0.0
// (one pair, or values without spread) draws no line.
//
// Layout (layout index 2 x the column's section number for the diagram
// pages, the next index for the summary page; code 0):
//   diagram pages: kind 12 section 0 (1 with a narrow noise special
//     window), kind 13 the item's section (LevelSectionNumber). One 'G'
//     line per row (the diagram's lower left corner and its axis lengths).
//     Areas 0-3: n, r, a, b in the table beside the diagrams, row r two
//     lines below row r - 1; areas 4-7: n, r, a, b inside a diagram,
//     relative to its corner (y counted upward).
//   summary page: the same section number. Area 0: r, its codes the column
//     and row steps of the matrix; area 1: n, likewise; area 2 + r: the
//     corner of row r's matrix. n stands in cell (p, q), r in (q, p).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "draw/correlation.h"
#include "job/axis_record.h"
#include "job/layout_records.h"
#include "job/page_dispatch.h"
#include "level/level_stats.h"
#include "list_column.h"

namespace tovrin {

// Items of a kind-12 column that are paired, and its pairs at most.
inline constexpr int32_t kPairedLevelItems = 6;
inline constexpr int32_t kLevelItemPairs = 15;
// Stations of kind 13.
inline constexpr int32_t kPairedStations = 3;
// The records of one pair: one per row, and the hours outside the window.
using BandRegressions = std::array<RegressionRecord, kLevelRows>;

// The matrix position of an item in kind 12's summary, by its L-value (the
// code modulo 100): L5 0, L50 1, L95 2, Leq 3, Lmin 4, Lmax 5; -1 for L10,
// L90 and any other code (such an item has no cell).
int32_t LevelMatrixPosition(int32_t item);

// The caption of an item: the noise index name of its L-value (code modulo
// 100 minus 30); empty for a code that is no L-value. CP932.
std::string LevelItemCaption(int32_t item);

// The diagrams of one pair: x values from pair[0]'s item, y from pair[1]'s;
// records[r] the regression of row r. pair[0] gives the bands and the
// period. Always 0.
int32_t FillCorrelationPage(std::span<const ListColumn, 2> pair, std::span<RegressionRecord> records,
                            std::span<const FmtCell> slots, std::span<const AxisRecord> axes,
                            std::span<const FmtArea> areas);

// One pair's entries of the summary matrix: for each row with pairs, n at
// cell (p, q) and r at cell (q, p) of the row's block. Always 0.
int32_t PutCorrelationRow(const ListColumn& column, std::span<const RegressionRecord> records,
                          std::span<const FmtArea> areas, std::span<const int32_t, 2> origin, int32_t p, int32_t q);

// The pairs (i, j), i < j, of the first six items of a list (it ends at
// its first negative code).
std::vector<std::array<int32_t, 2>> LevelItemPairs(const ListColumn& column);

// Kind 12: a page per item pair and the summary page. Always 0.
int32_t BuildLevelReport12(ListColumn* column);
// Kind 13: a page per pair of the first count (at most 3) columns and the
// summary page. Always 0.
int32_t BuildLevelReport13(std::span<ListColumn> columns, int32_t count);

// Kind 13's call shape: all columns of the page and the station count.
inline void LevelStationPairsPage(const PageArguments& a) { BuildLevelReport13(a.columns, a.count); }

}  // namespace tovrin

// How the level dispatcher calls its page builders: one adapter per call
// shape (see air_builders.h for the air reports).
//
//   shape             reports     builder takes
//   LevelColumnOnly   0, 10, 11   the current column
//   LevelColumnOnly   4           the current column
//   LevelColumnFirstValue  1      the current column, the first value
//   LevelColumnSelectionList  2   the current column, the selection value,
//                                 the axis list
//   LevelColumnFirstValueSelection  3  the current column, the first value,
//                                 the selection value
//   LevelColumnSteps  5, 7        the current column, a table step then a
//                                 graph step
//   LevelColumnsSteps 8           all columns and their count, a table step
//                                 then a graph step
//   LevelColumnOnly   12, 14, 15  the current column
//   LevelDistribution 9           all columns, count, axis value; table then histograms
//   LevelDistribution1 109        the current column alone (count 1), axis value
//   LevelStandardsSummary 105     all columns, count
//
// Kind 13 (all columns, count: LevelStationPairsPage, level_correlation.h)
// and kind 16 (current column, selection value: LevelBandTotalsPage,
// level_month_reports.h) have adapters of their own beside their builders.
#pragma once

#include <cstdint>
#include <span>

#include "job/page_dispatch.h"
#include "level/level_distribution.h"
#include "level/level_standards_summary.h"
#include "list_column.h"

namespace tovrin {

template <int32_t (*Build)(ListColumn*)>
void LevelColumnOnly(const PageArguments& a) {
    if (a.current) Build(a.current);
}

template <int32_t (*Build)(ListColumn*, int32_t)>
void LevelColumnFirstValue(const PageArguments& a) {
    if (a.current) Build(a.current, a.firstValue);
}

template <int32_t (*Build)(ListColumn*, int32_t, const int32_t*, int32_t)>
void LevelColumnSelectionList(const PageArguments& a) {
    if (a.current) Build(a.current, a.selectionValue, a.axisList, a.axisListCount);
}

template <int32_t (*Build)(ListColumn*, int32_t, int32_t)>
void LevelColumnFirstValueSelection(const PageArguments& a) {
    if (a.current) Build(a.current, a.firstValue, a.selectionValue);
}

template <int32_t (*Table)(ListColumn*), int32_t (*Graph)(ListColumn*)>
void LevelColumnSteps(const PageArguments& a) {
    if (!a.current) return;
    Table(a.current);
    Graph(a.current);
}

template <int32_t (*Table)(std::span<ListColumn>, int32_t), int32_t (*Graph)(std::span<ListColumn>, int32_t)>
void LevelColumnsSteps(const PageArguments& a) {
    Table(a.columns, a.count);
    Graph(a.columns, a.count);
}

inline void LevelDistribution(const PageArguments& a) {
    BuildLevelReport9(a.columns, a.count, a.axisValue);
    LevelHistogramPages(a.columns, a.count, a.axisValue);
}

inline void LevelDistribution1(const PageArguments& a) {
    if (!a.current) return;
    BuildLevelReport9(std::span<ListColumn>(a.current, 1), 1, a.axisValue);
    LevelHistogramPage1(*a.current, 1, a.axisValue);
}

inline void LevelStandardsSummary(const PageArguments& a) { BuildLevelReport105(a.columns, a.count); }

}  // namespace tovrin

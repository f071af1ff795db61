// How the level dispatcher calls its page builders: one adapter per call
// shape (see air_builders.h for the air reports).
//
//   shape             reports     builder takes
//   LevelColumnOnly   0, 10, 11   the current column
//   LevelColumnSteps  5, 7        the current column, a table step then a
//                                 graph step
//   LevelColumnsSteps 8           all columns and their count, a table step
//                                 then a graph step
#pragma once

#include <cstdint>
#include <span>

#include "job/page_dispatch.h"
#include "list_column.h"

namespace tovrin {

template <int32_t (*Build)(ListColumn*)>
void LevelColumnOnly(const PageArguments& a) {
    if (a.current) Build(a.current);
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

}  // namespace tovrin

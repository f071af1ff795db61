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
#pragma once

#include <cstdint>

#include "job/page_dispatch.h"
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

}  // namespace tovrin

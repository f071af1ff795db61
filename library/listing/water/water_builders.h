// How the water dispatcher calls its page builders: one adapter per call
// shape (see air_builders.h for the air reports).
//
//   shape                            reports   builder takes
//   WaterColumnsFirstValueSelection  0, 1      columns, count, shading flag, variant
//   WaterColumnOnly                  2         the current column
//
// The shading flag is the first value of the value-list axis, the variant
// the selection level's value.
#pragma once

#include <cstdint>
#include <span>

#include "job/page_dispatch.h"
#include "list_column.h"
#include "water/water_reports.h"

namespace tovrin {

template <int32_t (*Build)(std::span<ListColumn>, int32_t, int32_t, int32_t)>
void WaterColumnsFirstValueSelection(const PageArguments& a) {
    Build(a.columns, a.count, a.firstValue, a.selectionValue);
}

template <int32_t (*Build)(ListColumn*)>
void WaterColumnOnly(const PageArguments& a) {
    if (a.current) Build(a.current);
}

}  // namespace tovrin

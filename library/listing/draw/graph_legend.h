// The two line codes with which the limit lines of a level graph are drawn.
// The legend field of a layout sets them from its line samples, so that the
// legend and the lines agree; they live across sections and pages.
#pragma once

#include <cstdint>

namespace tovrin {

struct GraphLegendCodes {
    int32_t code[2] = {1, 7};  // legend code 0 (first limits), legend code 1 (second limits)
};

GraphLegendCodes& GraphLegend();

}  // namespace tovrin

// Rose drawing in the windows that a layout's 'W' lines define. The centre
// of a rose is origin + offset; radii are cells, and a cell is twice as high
// as wide, so vertical distances are halved.
//
// Only the frame routines that the layout interpreter calls are declared
// here so far; their bodies come with the wind statistics, and until then
// the interpreter's 'W' lines fill their records without drawing.
#pragma once

#include <cstdint>
#include <string_view>

#include "layout_records.h"
#include "table_cells.h"

namespace tovrin {

// 16 spokes from radius inner - 1 to outer - 1, then ring count + 1 circles.
int32_t DrawRoseSpokes(CellPoint origin, const FmtWindow& window, LayoutOffset offset);
// The eight principal direction names around the rose.
int32_t DrawRoseFrame(CellPoint origin, const FmtWindow& window, LayoutOffset offset);
// The ring values in the window's label format and the caption; -1 when the
// window has no span, range or step.
int32_t DrawRoseRings(CellPoint origin, const FmtWindow& window, LayoutOffset offset, std::string_view caption);

}  // namespace tovrin

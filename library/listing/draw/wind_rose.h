// Rose drawing in the windows that a layout's 'W' lines define. The centre
// of a rose is origin + offset; radii are cells, and a cell is twice as high
// as wide, so vertical distances are halved. Angles are degrees counter-
// clockwise from east; direction d (1 north-north-east to 16 north) lies at
// 67.5 - 22.5 (d - 1) degrees.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "job/layout_records.h"
#include "draw/table_cells.h"

namespace tovrin {

// 16 spokes from radius inner - 1 to outer - 1, then ring count + 1 circles.
int32_t DrawRoseSpokes(CellPoint origin, const FmtWindow& window, LayoutOffset offset);
// The eight principal direction names just outside the outer ring (E below
// and W above their spoke).
int32_t DrawRoseFrame(CellPoint origin, const FmtWindow& window, LayoutOffset offset);
// The ring values in the window's label format, each beside the north or
// south spoke by its ring, and the caption; -1 when the window has no span,
// range or step.
int32_t DrawRoseRings(CellPoint origin, const FmtWindow& window, LayoutOffset offset, std::string_view caption);

// A window draws at most this many rings and ring values, whatever its
// layout line says.
inline constexpr int32_t kMaxRoseRings = 1000;

// The angle of direction code d.
double DirectionAngle(int32_t direction);

// The page point of value at angle: radius value x span / range (0.0 when
// range is 0.0) + inner - 1 from (cx, cy).
int32_t RosePoint(double cx, double cy, double inner, double value, double* px, double* py, double range, double span,
                  double angle);

// The closed line through the 16 values' points on the window's scale from 0
// to its maximum; a side is drawn only when both its values are measured
// (-990 or above) and both its ends lie at 0.0 or above on the page. The
// line is cut at the outer ring, and a direction beyond it gets the
// off-scale mark there.
int32_t DrawRosePlot(std::span<const double, 16> values, CellPoint origin, const FmtWindow& window,
                     LayoutOffset offset);

// A filled sector for each direction whose value is at or above the
// window's minimum, from radius inner - 1 out to the value on the window's
// scale, half as wide as line code / 28 cells; one beyond the scale ends
// inside the outer ring with the off-scale mark. 1 and nothing drawn when
// the window's maximum equals its minimum, else 0.
int32_t FillRoseSectors(std::span<const double, 16> values, CellPoint origin, const FmtWindow& window,
                        LayoutOffset offset);

// One text centred on the rose's centre, a row above it for position 0, a
// row below for position 1, on it for any other: the text itself when value
// is exactly -990.0, else value in the format code.
int32_t DrawRoseLabels(std::string_view textOrFormat, double value, CellPoint origin, LayoutOffset offset,
                       int32_t position);

}  // namespace tovrin

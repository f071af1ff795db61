// Drawing a graph of a report page: labelled axes (numeric, by class, by
// month), the mapping of values to page coordinates, and the plotting of a
// series on a pair of axis records (lines, bars, range bars, groups of
// marks, scatter points, outline histograms, rows of wind arrows). The axis
// records and their scales are in graph_scales.h.
//
// Page y grows downward and a cell is twice as high as wide. A series of
// N = n x m values is plotted at x positions i + lead: the x scale divides
// the axis length less one cell into N + lead + trail - 1 steps, so a
// series lines up with the labels of DrawValueAxis made with the same lead
// and trail. Values below -990 are missing.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "draw/graph_scales.h"
#include "draw/table_cells.h"

namespace tovrin {

struct ListColumn;

// An axis draws at most this many ticks, whatever its range and step.
inline constexpr int32_t kMaxAxisTicks = 1000;

// A horizontal axis of positions with the given labels: the line, and at
// positions k = 0, 1, ... while minimum + k step < maximum (position 0
// always) a tick and labels[k] centred below it; a position beyond the
// labels gets its tick only. y = origin y + dy. -1 when the step is 0.0;
// a negative step on a rising axis draws the line only.
int32_t DrawValueAxis(CellPoint origin, const AxisRecord& axis, std::span<const std::string> labels, double dy,
                      int32_t lead, int32_t trail);

// DrawValueAxis with at most 40 labels counted from start: the axis label
// format for labels below shown (all when shown < 0), blanks from there
// on; after wrap the count restarts at 1 (start not 0) or 0. Labels are made
// up to the integer part of the maximum (less 1 when start is not 0).
int32_t DrawClassAxis(CellPoint origin, const AxisRecord& axis, double dy, int32_t start, int32_t wrap, int32_t shown,
                      int32_t lead, int32_t trail);

// The axes of a monthly graph: the x axis labelled with 12 month numbers
// (from April when yearOrder is 1, else from the column's start month) and
// "年間", one empty position before them; the y axis on the left. Both
// lowered by offset y. Returns 1.
int32_t DrawMonthAxis(const ListColumn& column, CellPoint origin, std::span<const AxisRecord, 2> axes,
                      int32_t yearOrder, int32_t trail, std::span<const int32_t, 2> offset);

// A horizontal value axis: ticks and labels at every step from minimum to
// maximum, both included (to 0.00001); an axis whose minimum is above its
// maximum counts down from the minimum. top 0 puts ticks and labels below
// the line at origin y + dy; top t puts them above a line raised by t - 1.
// -1 when the step is 0.0; a negative step draws the line only.
int32_t DrawXAxis(CellPoint origin, const AxisRecord& axis, double dy, int32_t top, int32_t lead, int32_t trail);

// A vertical value axis from origin y + dy upward, ticks and labels as in
// DrawXAxis, on the left of x (right 0) or on the right of a line moved
// right by right - 1. -1 when the step is 0.0; a negative step draws the
// line only.
int32_t DrawYAxis(CellPoint origin, const AxisRecord& axis, double dy, int32_t right);

// Cells per unit: (length - 1) / range on each axis; a range of 0.0 gives 0.0.
int32_t GraphScale(double xLength, double yLength, double xRange, double yRange, double* sx, double* sy);
// The page point of (vx, vy): (x0 + vx sx, y0 - vy sy); a value of exactly
// -999.0 gives -999.0 for its coordinate.
int32_t GraphPoint(double x0, double y0, double* px, double* py, double vx, double vy, double sx, double sy);

// Joins consecutive measured values with lines; a lone value between two
// gaps is a small circle (the last position only ever ends a line).
int32_t PlotLine(int32_t n, int32_t m, int32_t lead, int32_t trail, std::span<const double> values, CellPoint origin,
                 std::span<const AxisRecord, 2> axes, int32_t lineCode, double dy);

// A filled box of the given width from the zero line to each value that is
// measured and not 0.0, both ends kept inside the graph; a value beyond the
// y axis's range gets the off-scale mark at the edge it is cut at.
int32_t PlotBars(int32_t n, int32_t m, int32_t lead, int32_t trail, std::span<const double> values, CellPoint origin,
                 std::span<const AxisRecord, 2> axes, int32_t styleCode, double dy, double width);

// Three values per position (low, middle, high): where low and high are 0.0
// or above, a circle at the middle (unless it is missing) and a bar with caps
// from low to high; the bar's line code follows kind (1-4 and 5-8 give 1-4,
// 14 and 16 give 14, others 1). The bar is cut at the edges of the graph, a
// cut end marked off scale in place of its cap; a middle beyond them is not
// drawn.
int32_t PlotRangeBars(int32_t n, int32_t m, int32_t lead, int32_t trail, std::span<const double> values,
                      CellPoint origin, std::span<const AxisRecord, 2> axes, int32_t kind, double dy);

// Six values per position, drawn where all six are 0.0 or above; option
// bits: 1 a bar from value 2 to value 0 (caps of line code kind), 2 stars at
// values 3 and 4, 4 a cross at value 5, 8 a circle at value 1.
int32_t PlotMarks(int32_t n, int32_t m, int32_t lead, int32_t trail, std::span<const double> values, CellPoint origin,
                  std::span<const AxisRecord, 2> axes, int32_t kind, double dy, int32_t options);

// Scatter points (xs[i], ys[i]) inside both axes' ranges as marks of the
// given kind; points outside are skipped.
int32_t PlotPoints(int32_t n, std::span<const double> xs, std::span<const double> ys, CellPoint origin,
                   std::span<const AxisRecord, 2> axes, std::span<const int32_t, 2> offset, int32_t markKind);

// The outline of a histogram of N classes: with upright 0 the classes run up
// the y axis and the values along x; otherwise classes along x, values up.
// Missing values are set to -999.0 in values; such a class draws nothing and
// the outline starts again from the axis at the next class.
int32_t PlotHistogram(int32_t n, int32_t m, int32_t lead, int32_t trail, std::span<double> values, CellPoint origin,
                      std::span<const AxisRecord, 2> axes, int32_t lineCode, double dy, int32_t upright);

// A row of wind arrows, one per position, at origin y + row - y length - 1:
// the row above the graph for row 0 (the origin is the graph's bottom row).
// large 1 draws the arrows at size 1.3, anything else at 2.0.
int32_t PlotWindArrows(int32_t n, int32_t m, int32_t lead, int32_t trail, std::span<const double> directions,
                       CellPoint origin, std::span<const AxisRecord, 2> axes, int32_t row, int32_t large);

// One arrow pointing where the wind blows to, for directions 1 (from
// north-north-east) to 16 (from north); 17 (calm) writes "Ｃ" (size 2.0 and
// above) or "c"; any other direction draws nothing.
int32_t DrawWindArrow(double x, double y, int32_t direction, double size);

}  // namespace tovrin

// Report 18: the cumulative frequency of the daily means of up to three
// items on normal-probability paper. The x axis is log10 of the stored
// value (four decades), the y axis the standard normal quantile of the
// cumulative share plus 4, so that log-normal values fall on a line.
//
// Layout (layout 0):
//   section (0, 0): the frame; its first 'G' line gives the graph cell (the
//     lower left corner) and the lengths of the two axes.
//   section (0, item): area 0 the legend (its text, its y, code 1 the x of
//     the legend mark); area 1's code 1 the number L of percentage lines;
//     areas 2 to L + 1 one line each: the percentage as text, the line's
//     start x, the graph's base y, code 1 the label's x, code 2 the line's
//     end x. The 98 % line is drawn a second time, heavier, across the
//     whole graph.
#pragma once

#include <array>
#include <cstdint>

#include "job/axis_record.h"
#include "job/layout_records.h"
#include "draw/table_cells.h"

namespace tovrin {

struct ListColumn;

// Daily values a series holds: a year and its leap day, with room to
// spare; a longer period is refused.
inline constexpr int32_t kProbabilityValues = 370;
inline constexpr int32_t kProbabilitySeries = 3;
inline constexpr double kQuantileInfinity = 1e75;

// x with Phi(x) = p, Phi the standard normal distribution function:
// -1e75 for p <= 0, +1e75 for p >= 1.
double NormalQuantile(double p);

// The x of a tick of the log axis for value v (1 to 9999).
double LogTickX(const FmtCell& cell, const AxisRecord& x, double v);

// Plots series k (0 to 2) of item: its legend, percentage lines and the
// points of the cumulative distribution of its daily means. Returns 0, or
// -1 when the series could not be gathered.
int32_t PlotNormalProbability(const FmtCell& cell, const std::array<AxisRecord, 2>& axes, ListColumn& column,
                              LayoutOffset origin, int32_t item, int32_t k, int32_t daily);

int32_t BuildAirReport18(ListColumn* column, int32_t daily);

}  // namespace tovrin

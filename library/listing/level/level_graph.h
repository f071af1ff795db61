// What every level graph page adds to its plots: the limit lines of the
// column's time bands (one flat segment per position at the height of the
// limit that applies there) and the block that shows which noise weather
// filters were in force and how many hours passed them. The plots and axes
// themselves are in draw/graph_axes.h.
#pragma once

#include <cstdint>
#include <span>

#include "draw/table_cells.h"
#include "job/axis_record.h"
#include "list_column.h"

namespace tovrin {

// The fixed layout of the weather-filter block.
inline constexpr char kNoiseStandardsLayout[] = "ap_noise";

// The limit lines of a level graph whose origin is origin and whose axes
// are axes (x, y), over n positions with lead and trail empty positions
// (the x range is n + lead + trail). Two passes: the first limits of the
// column's limit pairs with legend code 0, the second limits with legend
// code 1 (GraphLegend()); a pass whose band 0 limit is 0 or below is left
// out. Mode:
//   0  by hour: positions 0 to n - 2 are hours 0, 1, ... (after 23 comes
//      0), position k from x = k + 1 to k + 2, with the limit of the hour's
//      band among bands 0 to bands - 1 (the last band when none holds it);
//   1  by band: positions 0 to bands - 1, each centred on x = b + 1;
//   2  one band (bands is its index) over positions 0 to n - 1, from x =
//      lead + k to lead + k + 1; -1 when that band is not below the
//      column's band count;
//   other modes draw nothing.
// A limit of 0 or below (-999: none) leaves a gap; segments at different
// heights are joined by an upright line. 0, or -1 as said.
int32_t DrawGraphGrid(const ListColumn& column, CellPoint origin, std::span<const AxisRecord, 2> axes, int32_t n,
                      int32_t bands, int32_t lead, int32_t trail, int32_t mode);

// The weather-filter block at (x, y) from section mode (mode + 3 when the
// column's evaluation window is not 0 to 23) of the layout "ap_noise", code
// 1 (code 0 for a column of four bands). Areas 0 to 5 show the low and high
// bounds of the wind-speed, wind-direction and precipitation filters ("---"
// for a filter that is off); areas 6 onward the counts: one per row (band
// rows and the window row, count + 1) in mode 1, two per row in any other
// mode; a count below 1 shows as missing. Nothing is drawn, and the result
// is 1, when every filter is off; else 0.
int32_t DrawNoiseStandards(std::span<const int32_t> counts, double x, int32_t y, int32_t mode,
                           const ListColumn& column);

}  // namespace tovrin

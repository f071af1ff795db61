// The correlation diagrams of the air group: report 10 (pairs of items at
// one station) and report 11 (one item at pairs of stations). Each diagram
// plots the period's pairs of values, prints n, r, a and b of the
// regression y = a x + b and draws its line clipped to the axes; a summary
// page gathers n and r of every diagram in a matrix.
//
// Layout of a correlation report:
//   layout 1 (the diagram pages)
//     frame section (code 0, number = sub-mode + 3 x page or group index):
//       title, station and period; one 'G' line per diagram slot (its
//       lower left corner and the lengths of its axes); areas 0 to 3 the
//       formats and places of n, r, a and b, relative to the slot's lower
//       left corner (y counted upward).
//     Report 11 lays its frame out with the pair's two stations as the
//     page's columns 0 (x axes) and 1 (y axes), so that station fields
//     name them.
//     report 10: code 1, number = item: the x caption of a slot; code 2,
//       number = item: its y caption. Report 11: code 1, number = item: the
//       slot's caption. All laid out at the slot's corner.
//   layout 0 (the summary page)
//     section (code 0, number = sub-mode): the frame; report 10: area 0 the
//       place and format of r, area 1 that of n, its codes the column and
//       row steps of the matrix; report 11: areas 0 and 1 the formats of r
//       and n, area 2 the steps between stations, area 3 + k the corner of
//       item k's matrix, the report's stations as the page's columns.
//     code 1, number = item: the item's caption (report 10 moved by k x
//       area 0's codes; report 11 at area 3 + k).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "air/air_report_frame.h"
#include "draw/correlation.h"
#include "job/axis_record.h"

namespace tovrin {

struct ListColumn;

// Report 10 draws at most this many diagrams.
inline constexpr int32_t kMaxItemPairs = 25;
// Report 10 pairs the first seven items of the list.
inline constexpr int32_t kPairItems = 7;
// Report 11: five items a page, two groups, seven records per station pair.
inline constexpr int32_t kStationGroupItems = 5;
inline constexpr int32_t kStationPairSlots = 6;
inline constexpr int32_t kStationPairRecords = 7;
inline constexpr int32_t kStationPairItems = 10;
// The wind speed, drawn in the sixth slot of a full group.
inline constexpr int32_t kWindSpeedItem = 12;
// A matrix cell of a diagram with fewer than three pairs.
inline constexpr double kNoCorrelation = -999.0;

// Diagrams per page: six for air (category 0), five otherwise.
int32_t DiagramsPerPage(int32_t category);

// The item pairs of report 10 in drawing order: (i, j) positions of the
// item list, i < j, from the first seven items (a code below 1 ends them),
// at most kMaxItemPairs.
std::vector<std::array<int32_t, 2>> ItemPairs(std::span<const int32_t> items);

// The scatter axes of one diagram: x from xItem's scale, y from yItem's,
// each range times data_cast2A of its item; lengths from the slot's axis
// pair (when the layout gives them).
std::array<AxisRecord, 2> PairAxes(std::span<const AxisRecord> scatter, int32_t xItem, int32_t yItem,
                                   std::span<const AxisRecord> slotAxes, int32_t slot);

// What a diagram prints: n, r, a and b with the formats of areas 0 to 3 at
// the slot's corner + (area x, -area y), b with its sign; then the
// regression line clipped to the axes (none for a slope of 0.0). Nothing
// with fewer than three pairs. Returns whether the values were printed.
bool PutRegression(const RegressionRecord& record, std::span<const FmtArea> areas, CellPoint slot,
                   std::span<const AxisRecord, 2> axes);

// One diagram's body: the period of the two columns (x values from the
// first, y from the second, each its current item) into the record, its
// points drawn when drawing; then the regression and, when drawing, its
// values and line. Returns 0. The hourly mode takes the pair's hours from
// hours when given (as ReadItemHours reads them over the period), else
// reads them.
int32_t PlotPairDiagram(ListColumn first, ListColumn second, int32_t subMode, RegressionRecord& record,
                        bool drawing, std::span<const FmtArea> areas, CellPoint slot,
                        std::span<const AxisRecord, 2> axes, const PairHours* hours = nullptr);

// n (below the diagonal) and r (above) of cell (i, j), -999 both when the
// record has fewer than three pairs.
std::array<double, 2> MatrixValues(const RegressionRecord& record);

// Report 10.
int32_t PlotItemPairDiagram(ListColumn& column, int32_t xItem, int32_t yItem, int32_t subMode,
                            RegressionRecord& record, bool drawing, const AirLayout& frame, int32_t slot,
                            std::span<const AxisRecord> scatter, const PairHours* hours = nullptr);
int32_t DrawPairAxes(ListColumn& column, int32_t xItem, int32_t yItem, const AirLayout& frame, int32_t slot,
                     std::span<const AxisRecord> scatter);
int32_t PutItemPairMatrix(std::span<const std::array<int32_t, 2>> pairs, std::span<const RegressionRecord> records,
                          const AirLayout& summary);
int32_t BuildAirReport10(ListColumn* column, int32_t subMode, std::span<const int32_t> options);

// Report 11. The items of each slot of group g of the list (-1 for an empty
// slot); an empty result ends the groups.
std::array<int32_t, kStationPairSlots> StationGroupSlots(std::span<const int32_t> items, int32_t group,
                                                         int32_t category);
int32_t DrawStationPairAxes(ListColumn& column, std::span<const int32_t, kStationPairSlots> slots,
                            const AirLayout& frame, std::span<const AxisRecord> scatter);
int32_t PlotStationPairDiagrams(ListColumn& first, ListColumn& second,
                                std::span<const int32_t, kStationPairSlots> slots, int32_t subMode,
                                std::span<RegressionRecord> records, bool drawing, const AirLayout& frame,
                                std::span<const AxisRecord> scatter);
int32_t PutStationPairMatrix(int32_t stations, std::span<const int32_t> items,
                             std::span<const RegressionRecord> records, const AirLayout& summary);
int32_t BuildAirReport11(std::span<ListColumn> columns, int32_t count, int32_t subMode,
                         std::span<const int32_t> options);

}  // namespace tovrin

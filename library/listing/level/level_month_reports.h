// Level report kinds 14, 15 and 16: the column's item month by month, or
// over the whole period, per time band row (rows 0 to B - 1 the bands, row
// B the evaluation window, which these kinds force to 0 to 23 so that it
// always covers the whole day).
//
//   kind 14  a monthly table: valid hours, mean, minimum and maximum of
//            each month and of the period, and for the limit item the hours
//            complying with the two limits and their shares; every hour
//            counts (the noise weather filters are switched off).
//   kind 15  the same months as range bars (minimum, mean, maximum), one
//            graph per row, with the limit line of the row's band.
//   kind 16  the period totals of every row for all the column's items,
//            hourly (selection 0) or from daily band means (selection 1):
//            a table page, then a graph page with one graph per item; the
//            noise weather filters stay in force.
//
// The months: a column whose period is not a free one lays its months out
// as a report year, April to March, so a month or a part of a year stands
// in its own column; a free period starts with its own start month.
//
// Layout: layout index = the column's section number, code 0.
//   kind 14  frame section 0 (18 when the first month column is January),
//            run with the offset (9 x (13 - first month), 0) so that '&' and
//            '=' shapes mark the turn of the year; then the item section
//            (item modulo 100 minus 30), whose areas say where values go:
//            area 0 the steps (x: lines of a row's block, y: cells of a
//            month column), 1 valid hours, 2-4 mean, minimum, maximum (on
//            three lines from area 2's line), 5-8 the compliance lines.
//   kind 15  the item section: one 'G' line per row (its graph), areas free.
//   kind 16  section s (the table): area 0 the counts, 1-3 the limit item's
//            mean, minimum and maximum, 4-7 its compliance lines, 8 + i the
//            mean of item i; a row's cells stand 27 cells right of the row
//            before. Section s + 2 (the graphs): one 'G' line per item.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "draw/table_cells.h"
#include "job/axis_record.h"
#include "job/layout_records.h"
#include "job/page_dispatch.h"
#include "level/level_stats.h"
#include "list_column.h"

namespace tovrin {

// Cells between two rows of kind 16's table.
inline constexpr double kBandTotalsRowStep = 27.0;
// Items of kind 16 (its tables and graphs), at most.
inline constexpr int32_t kBandTotalsItems = 6;
// The frame section of kind 14 whose first month column is January.
inline constexpr int32_t kJanuaryFrameSection = 18;
// Cells of a month column of kind 14's captions.
inline constexpr int32_t kMonthColumnCells = 9;
// Range-bar and line codes of the level month and band graphs.
inline constexpr int32_t kLevelRangeBarKind = 5;

// The four compliance lines of a row: [0] hours (or days) complying with
// limit 1, [1] their share of the valid ones in percent, [2] and [3] the
// same for limit 2; -999 where the limit does not apply.
using ComplianceLines = std::array<double, 4>;

// The counts of one row: valid hours or days v and those complying with
// limit 1 (c1) and limit 2 (c2).
struct RowCounts {
    int32_t valid = 0;
    int32_t complying1 = 0;
    int32_t complying2 = 0;
};

// Whether a limit applies to row (limit 0 or 1): a band row when its limit
// is set (HasLevelLimit); the window row (row = the band count) when any
// band's limit is 0 or more.
bool RowHasLimit(const ListColumn& column, int32_t row, int32_t limit);

// The window row's hourly counts without the hours of bands that have no
// limit: a band without limit 1 takes its c1 away, without limit 2 its c2,
// without either its valid hours. bands[b] are the band rows' counts.
RowCounts CorrectWindowCounts(const ListColumn& column, RowCounts window, std::span<const RowCounts> bands);

// The compliance lines of a row from its counts (already corrected). With
// whenValid the count lines are printed only when v is above 0 and the
// shares are -999 when v is 0 or less (kind 14); otherwise the count lines
// stand whenever their limit applies and the shares are 0 then (kind 16).
// A share is 0 when its count is 0 or less.
ComplianceLines ComplianceOf(const ListColumn& column, int32_t row, RowCounts counts, bool whenValid);

// Offset of the period's start month in the months' layout: start month - 4
// (+ 12 for January to March) in a report year, 0 for a free period.
int32_t FiscalMonthOffset(const ListColumn& column, int32_t fiscal);
// 1 unless the period is a free one (type 3).
int32_t FiscalLayout(const ListColumn& column);

// Graph type and (kind 16) graph count of a level category: noise 1 and 6,
// vibration 8 and 5, low-frequency sound 9 and 6; -1 and 0 otherwise.
int32_t LevelGraphType(int32_t category);
int32_t BandTotalsGraphCount(int32_t category);

// Kind 14: one page. Always 0.
int32_t BuildLevelReport14(ListColumn* column);
// Kind 14's cells: month column k (0 to 11, 12 the period) at x = k x area
// 0's y, row r's block at y = r x area 0's x.
int32_t FillMonthlyTable(std::span<const FmtArea> areas, ListColumn& column, int32_t fiscal, int32_t limitItem);

// Kind 15: one page. Always 0.
int32_t BuildLevelReport15(ListColumn* column);
// Kind 15's graphs: in slots[r] on axes[2r], axes[2r + 1] the 12 month
// positions and the period of row r.
int32_t PlotMonthlyRanges(int32_t months, std::span<const FmtCell> slots, std::span<const AxisRecord> axes,
                          ListColumn& column, int32_t fiscal, int32_t limitItem, std::span<const int32_t, 2> origin);

// Kind 16 with selection s: a table page and a graph page. Always 0.
int32_t BuildLevelReport16(ListColumn* column, int32_t s);
// Kind 16's call shape: the current column and the selection value.
inline void LevelBandTotalsPage(const PageArguments& a) {
    if (a.current) BuildLevelReport16(a.current, a.selectionValue);
}
// totals[i][r]: item i's row r (minimum, mean, maximum) for the graphs.
using BandTotals = std::array<std::array<std::array<double, 3>, kLevelTableRows>, kBandTotalsItems>;
int32_t FillBandTotalsTable(int32_t s, std::span<const FmtArea> areas, ListColumn& column, BandTotals& totals);
int32_t PlotBandTotals(const FmtCell& slot, std::span<const AxisRecord, 2> axes, const ListColumn& column,
                       const std::array<std::array<double, 3>, kLevelTableRows>& totals);

}  // namespace tovrin

// The frame that every air-quality and weather page builder shares: the
// layout records one section of an air page fills, where a value's cell
// lands (the builder's origin, a layout area and an offset), the rows of a
// table by day with an empty row before each Sunday, the size mode around
// graph pages, the values a page appends in calculation mode, the item list
// walk, the day class of an hour-of-day page and the exceedance marks behind
// hourly and daily value cells. The report kinds themselves live in their
// own files (report 0: air_hourly_table.h); the call shapes through which
// the dispatcher reaches them are in air_builders.h.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "job/axis_record.h"
#include "layout/layout_interpreter.h"
#include "job/layout_records.h"
#include "stats/stat_record.h"
#include "draw/table_cells.h"

namespace tovrin {

struct ListColumn;

// The areas a builder clears (both codes -999) before its section: the
// highest area an air layout addresses is below this.
inline constexpr int32_t kAirAreas = 40;
inline constexpr int32_t kAirCells = 20;
inline constexpr int32_t kAirAxisPairs = 10;
// Item lists hold at most this many codes before their -1.
inline constexpr int32_t kAirItemListSize = 20;

// The records of one air section. Area k is the k-th 'A' line the section
// wrote; an area the section did not write keeps codes -999, which also
// ends a cell list there.
struct AirLayout {
    std::array<FmtArea, kAirAreas> areas{};
    std::array<FmtCell, kAirCells> cells{};
    std::array<AxisRecord, 2 * kAirAxisPairs> axes{};
    FmtWindow window{};
    // The rose windows whose frames the section draws, by cell place
    // (LayoutRecords::framedWindows).
    uint64_t framedWindows = ~uint64_t{0};

    LayoutRecords Records();
    // The areas from k on (empty for k outside the array).
    std::span<const FmtArea> From(int32_t k) const;
    // Whether the section wrote area k (its first code is above -990).
    bool Has(int32_t k) const;
};

// Runs section (code, number) of the column's layout layoutIndex (the
// page's frame and item sections are code 0 of layout 0) at the origin with
// the offset, after clearing the codes of the first kAirAreas areas.
void RunAirSection(ListColumn& column, int32_t number, AirLayout& layout, LayoutOffset origin, LayoutOffset offset,
                   int32_t code = 0, int32_t layoutIndex = 0);

// The place of a cell: origin + the area's position + (dx, dy).
CellPoint AreaCellAt(const FmtArea& area, CellPoint origin, double dx = 0.0, double dy = 0.0);
// The value in the area's format at AreaCellAt, sign mode 0.
int32_t PutAreaCell(const FmtArea& area, double value, CellPoint origin, double dx = 0.0, double dy = 0.0);

inline CellPoint ToCellPoint(LayoutOffset p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

// One day row further: the day's date one day on, the origin one row down,
// and one row more when the new date is a Sunday, so that weeks are
// separated by an empty row. PeriodDaysWithWeeks counts the rows this
// takes.
void NextDayRow(ListColumn& day, LayoutOffset& origin);

// The column's period cut at its month ends: a copy of the column per
// month, the first from the period's start day, the last to its end day,
// the months between whole. Pages by day that a longer period would run
// off take one month a page. Empty when the period ends before it starts
// or a date is not one.
std::vector<ListColumn> MonthParts(const ListColumn& column);

// The column's items in list order, up to the first -1, or with
// stopBelowOne up to the first code below 1 (the reports that take the
// derived items -5 and -20 walk without it); at most kAirItemListSize.
std::vector<int32_t> AirItemList(const ListColumn& column, bool stopBelowOne);

// The day class of GatherPeriodStats for the class index k of an
// hour-of-day page (reports 5 and 6): 2 working days (k = 0), 1 holidays
// (k = 1), 0 all days (k = 2 and any other).
int32_t ProfileDayClass(int32_t k);

// Graph pages are drawn in the large size: size mode 1 while the guard
// lives, 0 again after it.
class GraphSizeMode {
public:
    GraphSizeMode();
    ~GraphSizeMode();
    GraphSizeMode(const GraphSizeMode&) = delete;
    GraphSizeMode& operator=(const GraphSizeMode&) = delete;
};

// Calculation mode: appends the values to the caller's result array at the
// page's result index, which then moves on by their number. Outside
// calculation mode nothing is stored and the index stays. Returns the
// number of values stored.
int32_t AppendCalcResults(std::span<const double> values);

// Fill styles of the exceedance marks.
inline constexpr int32_t kMarkLimit1Fill = 1;
inline constexpr int32_t kMarkLimit2Fill = 2;

// Whether a value is marked against limit k (0 or 1) of limits (A, B) in
// limit mode m: mode 2 A: v > A; 3 A: v > A, B: v > B; 4 A: v > A,
// B: v >= B; 5 A: v > A, B: B <= v <= A; 6 A: v >= A; other modes nothing.
// A limit that is not set (-1.0) marks nothing, and neither does a value
// that is not a measurement.
bool ExceedsLimit(int32_t mode, int32_t k, double value, const double limits[3]);

// Marks behind the hourly cells of a day row (cells of area, hour h at
// h x the area's format width): a box of fill 1 for limit 1 and of fill 2
// for limit 2, by the slot-0 mode and the hourly limits of the context.
void MarkHourExceedances(int32_t item, const FmtArea& area, CellPoint origin, std::span<const double> values,
                         const StatContext& context);

// Marks behind one daily value's cell, by the slot-1 mode and the daily
// limits; fill 1 for both limits, the second box over the first.
void MarkDayExceedance(const FmtArea& area, CellPoint origin, double value, const StatContext& context);

}  // namespace tovrin

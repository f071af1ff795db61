// The shared frame of the air page builders; see air_report_frame.h.
#include "air/air_report_frame.h"

#include <algorithm>

#include "dates.h"
#include "draw/draw_file.h"
#include "draw/draw_primitives.h"
#include "item_codes.h"
#include "list_column.h"
#include "job/list_job.h"
#include "draw/value_format.h"

namespace tovrin {
namespace {

// Fills the layout of an air page section, places values and exceedance boxes in the resulting
// areas, and walks a column's days, months and items. The cell and mark functions add the page
// origin to an area of an AirLayout, so the section has to run before them. Both mark functions
// leave the decision to ExceedsLimit and draw just the boxes. Calculation mode and its result
// index live in the shared job state, not in parameters.
bool LimitSet(double limit) { return limit != kNoLimit; }

int32_t FormatWidth(const FmtArea& area) { return ParseFormatCode(CellFormatCode(area)).width; }

}  // namespace

// The window is handed over by address, so the records must not outlive this layout.
LayoutRecords AirLayout::Records() { return LayoutRecords{areas, cells, axes, &window, framedWindows}; }

std::span<const FmtArea> AirLayout::From(int32_t k) const {
    if (k < 0 || k >= kAirAreas) return {};
    return std::span<const FmtArea>(areas).subspan(static_cast<size_t>(k));
}

bool AirLayout::Has(int32_t k) const { return k >= 0 && k < kAirAreas && areas[static_cast<size_t>(k)].code1 > -990; }

void RunAirSection(ListColumn& column, int32_t number, AirLayout& layout, LayoutOffset origin, LayoutOffset offset,
                   int32_t code, int32_t layoutIndex) {
    // Has to be set before the run, which clears the codes of this many areas; otherwise an area
    // left by an earlier section could still pass Has.
    column.areaReset = kAirAreas;
    RunFmtSection(layoutIndex, code, number, std::span<ListColumn>(&column, 1), layout.Records(), origin, offset);
}

CellPoint AreaCellAt(const FmtArea& area, CellPoint origin, double dx, double dy) {
    return {origin.x + area.x + dx, origin.y + area.y + dy};
}

int32_t PutAreaCell(const FmtArea& area, double value, CellPoint origin, double dx, double dy) {
    const CellPoint at = AreaCellAt(area, origin, dx, dy);
    return PutCell(CellFormatCode(area), value, at.x, at.y, 0);
}

void NextDayRow(ListColumn& day, LayoutOffset& origin) {
    NextDay(&day.start.year, &day.start.month, &day.start.day);
    // Tests the date already moved on: from Saturday 3 May 2003 the row grows by 2, from Sunday 4
    // May by 1.
    if (DayOfWeek(day.start.year, day.start.month, day.start.day) == 0) ++origin.y;
    ++origin.y;
}

std::vector<ListColumn> MonthParts(const ListColumn& column) {
    std::vector<ListColumn> parts;
    const DatePoint& s = column.start;
    const DatePoint& e = column.end;
    // The loop below ends only at the end month, which a start in a later month would never meet.
    if (!IsValidMonth(s.month) || !IsValidMonth(e.month) || DayAfter(s, e)) return parts;
    int32_t year = s.year, month = s.month;
    for (;;) {
        ListColumn part = column;
        SetMonthPeriod(part, year, month);
        const bool first = year == s.year && month == s.month;
        const bool last = year == e.year && month == e.month;
        // Both cuts apply when the period lies in one month. 20 November to 10 January gives 20 to
        // 30 November, all December and 1 to 10 January.
        if (first) part.start = s;
        if (last) part.end = e;
        parts.push_back(part);
        if (last) break;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return parts;
}

std::vector<int32_t> AirItemList(const ListColumn& column, bool stopBelowOne) {
    std::vector<int32_t> items;
    if (!column.itemList) return items;
    for (int32_t i = 0; i < kAirItemListSize; ++i) {
        const int32_t item = column.itemList[i];
        if (item == -1 || (stopBelowOne && item < 1)) break;
        items.push_back(item);
    }
    return items;
}

int32_t ProfileDayClass(int32_t k) { return k == 0 ? 2 : k == 1 ? 1 : 0; }

GraphSizeMode::GraphSizeMode() { WriteSizeMode(1); }
// Writes 0 rather than the mode found before, so guards must not be nested: the inner one would
// end the large size for the outer.
GraphSizeMode::~GraphSizeMode() { WriteSizeMode(0); }

int32_t AppendCalcResults(std::span<const double> values) {
    if (!ListJob().noDraw) return 0;
    int32_t stored = 0;
    for (size_t i = 0; i < values.size(); ++i)
        if (StoreCalcResult(static_cast<int64_t>(i), values[i])) ++stored;
    // Comes after the loop, whose positions count from the old index, and moves by the full number
    // even when the array had no room for some values.
    AdvanceCalcResult(static_cast<int64_t>(values.size()));
    return stored;
}

bool ExceedsLimit(int32_t mode, int32_t k, double value, const double limits[3]) {
    if (!limits || GetValueStatus(value) != 0) return false;
    const double a = limits[0];
    const double b = limits[1];
    if (k == 0) {
        // An unset limit is -1.0, which ordinary values would exceed.
        if (!LimitSet(a)) return false;
        switch (mode) {
        case 2:
        case 3:
        case 4:
        case 5:
            return value > a;
        case 6:
            return value >= a;
        default:
            return false;
        }
    }
    if (k != 1 || !LimitSet(b)) return false;
    // With limits 0.06 and 0.04, a value of 0.07 is marked for both limits in mode 3 but only for
    // the first in mode 5.
    switch (mode) {
    case 3:
        return value > b;
    case 4:
        return value >= b;
    case 5:
        // The zone between the two limits: only where both exist.
        return LimitSet(a) && b <= value && value <= a;
    default:
        return false;
    }
}

void MarkHourExceedances(int32_t item, const FmtArea& area, CellPoint origin, std::span<const double> values,
                         const StatContext& context) {
    const double w = FormatWidth(area);
    const double x = origin.x + area.x;
    const double y = origin.y + area.y;
    const size_t hours = std::min<size_t>(values.size(), 24);
    for (size_t h = 0; h < hours; ++h) {
        const double v = values[h];
        // ExceedsLimit tests the status without the item, so this is where the item takes part.
        if (GetValueStatus(v, item) != 0) continue;
        const double x1 = x + static_cast<double>(h) * w;
        const double x2 = x + static_cast<double>(h + 1) * w;
        if (ExceedsLimit(context.mode[0], 0, v, context.hourLimits))
            PutPolygon(x1, y - 0.5, x2, y + 0.5, 0, kMarkLimit1Fill);
        if (ExceedsLimit(context.mode[0], 1, v, context.hourLimits))
            PutPolygon(x1, y - 0.5, x2, y + 0.5, 0, kMarkLimit2Fill);
    }
}

void MarkDayExceedance(const FmtArea& area, CellPoint origin, double value, const StatContext& context) {
    // Half a column clear of the figures on both sides (see the daily tables).
    const double x1 = origin.x + area.x - 1.0;
    // x1 already lies one cell left, so the right edge falls at the area's x plus the width: x 137
    // and width 6 give 136 to 143.
    const double x2 = x1 + FormatWidth(area) + 1.0;
    const double y = origin.y + area.y;
    for (int32_t k = 0; k < 2; ++k)
        if (ExceedsLimit(context.mode[1], k, value, context.dayLimits))
            PutPolygon(x1, y - 0.5, x2, y + 0.5, 0, kMarkLimit1Fill);
}

}  // namespace tovrin

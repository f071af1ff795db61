// Reports 4, 12 and 15, the tables of period statistics; see
// air_period_tables.h.
#include "air/air_period_tables.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "control_record.h"
#include "dates.h"
#include "day_blocks.h"
#include "draw/draw_file.h"
#include "draw/draw_primitives.h"
#include "draw/list_page.h"
#include "draw/table_cells.h"
#include "item_codes.h"
#include "list_column.h"
#include "stats/day_stats.h"
#include "stats/stat_record.h"
#include "stats/wind_tally.h"
#include "text_bytes.h"

namespace tovrin {
namespace {

// Item 12 gets extra work in PutStationSummaryRows and PutMonthColumns: after its own statistics,
// the hours of item 13 are tallied by direction and the result fills its kWindDirectionSlot
// record.
constexpr int32_t kWindSpeed = 12;
constexpr int32_t kWindDirectionItem = 13;
constexpr double kNone = -999.0;
// Report 4 and 15 compute the items of the air group only.
constexpr int32_t kLastAirItem = 20;
// Lists of report 4 hold at most this many items.
constexpr size_t kStandardListItems = 10;
// Report 12 shows at most this many items.
constexpr int32_t kMonthTableItems = 7;
// Month captions of report 12 stand this many cells apart.
constexpr double kMonthCaptionStep = 9.0;
// Station columns beyond the third push the right-hand parts this far.
constexpr int32_t kStationColumnWidth = 23;

// One context with a record per slot (24 hour records in slot 3).
struct SlotRecords {
    // Slot 3 of this array takes part in no context, because Attach puts the hour records there
    // instead.
    std::array<StatRecord, kStatSlots> slots{};
    std::array<StatRecord, 24> hours{};
    StatContext context;

    // Must run before the context is used: it clears the records, the marks, the limits and the
    // counters, then binds the context to this object's own arrays.
    void Init() {
        for (StatRecord& r : slots) InitStatRecord(&r);
        for (StatRecord& r : hours) InitStatRecord(&r);
        context = StatContext{};
        Attach();
    }
    // The context holds spans into this very object. A context copied from another SlotRecords
    // still points at that one's records until Attach is called here, and a copy of the whole
    // struct would point at its source. The loop gives slot 3 a single record first, so the hours
    // must be assigned after it.
    void Attach() {
        for (int32_t s = 0; s < kStatSlots; ++s)
            context.records[s] = std::span<StatRecord>(&slots[static_cast<size_t>(s)], 1);
        context.records[3] = hours;
    }
};

// The cells of one row: the areas from number k on, cut where CellListLength ends the list, so
// that areas of another purpose behind it are not taken as cells.
std::span<const FmtArea> CellList(const AirLayout& layout, int32_t k) {
    const std::span<const FmtArea> from = layout.From(k);
    return from.first(CellListLength(from));
}

// The name is a fixed-size field, so it is read up to its NUL or the field's end, whichever comes
// first. A column without a control record prints no name.
void PutStationName(const ListColumn& column, double x, double y) {
    if (!column.control) return;
    PutText(x, y, 1, UpToNul({column.control->stationName, sizeof column.control->stationName}), 2);
}

// The direction record of a period's tally: the most frequent direction,
// the calm hours and both as percentages of every counted hour.
void PutDirectionRecord(StatRecord& record, const DirectionCounts& counts) {
    // Index 0 is left out of the sum, and the search below starts at index 1 too.
    int32_t total = 0;
    for (size_t k = 1; k < counts.size(); ++k) total += counts[k];
    record.count = total;
    // Without a counted hour the record keeps its initial values beside a count of 0, and the
    // divisions below are never reached.
    if (total < 1) return;
    // The search gets the table from index 1, yet its answer is used as an index into the whole
    // table, so directions count from 1. With 24 hours in all, 6 of them from direction 5 and 3
    // calm, the record gets max 5, maxSum 25.0, min 3 and minSum 12.5.
    const int32_t d = MostFrequentDirection(counts.data() + 1);
    const int32_t hours = counts[static_cast<size_t>(d)];
    const int32_t calm = counts[kCalmDirection];
    // The direction found may have no hours at all; it then gets kNone, while the calm hours are
    // still given.
    record.max = hours > 0 ? d : kNone;
    record.min = calm;
    record.maxSum = hours > 0 ? hours * 100.0 / total : kNone;
    record.minSum = calm * 100.0 / total;
}

bool Before(YearMonth a, YearMonth b) { return a.year < b.year || (a.year == b.year && a.month < b.month); }
bool Same(YearMonth a, YearMonth b) { return a.year == b.year && a.month == b.month; }

std::vector<int32_t> MonthTableItems(const ListColumn& column) {
    std::vector<int32_t> items;
    for (int32_t item : AirItemList(column, false)) {
        // Negative entries are skipped here and do not count towards the limit, unlike in
        // PutStationSummaryRows, where the first one ends the list.
        if (item < 0) continue;
        items.push_back(item);
        if (static_cast<int32_t>(items.size()) == kMonthTableItems) break;
    }
    return items;
}

}  // namespace

// Three stations or fewer give 0; five give 23 * 2 = 46 cells.
int32_t StationColumnsOffset(int32_t stations) { return stations > 3 ? kStationColumnWidth * (stations - 3) : 0; }

// Works in two passes: the first computes the statistics of every item, the second lays out and
// fills the rows. Only after the first is it known whether the station has a valid day. With check
// 1 the result is 0 when it has none, and the caller then gives the station no column; without
// check the result is 1. The rows object carries the sections' areas from one station to the next.
int32_t PutStationSummaryRows(ListColumn& column, std::span<const int32_t> list, int32_t sectionOffset, int32_t check,
                              LayoutOffset origin, LayoutOffset offset, double columnOffset, SummaryRows* rows) {
    std::vector<int32_t> items;
    for (int32_t item : list) {
        // A negative entry ends the list, and so does a full set of ten items.
        if (item < 0 || items.size() == kStandardListItems) break;
        items.push_back(item);
    }
    auto stats = std::make_unique<SlotRecords[]>(items.size());
    AirLayout layout;
    std::array<double, 24> buffer{};
    bool anyValid = false;
    for (size_t k = 0; k < items.size(); ++k) {
        const int32_t item = items[k];
        SlotRecords& s = stats[k];
        s.Init();
        // An item outside 1 to 20 is not computed but stays in the list, so its row keeps its
        // place and its valid days stay 0.
        if (item < 1 || item > kLastAirItem) continue;
        column.currentItem = item;
        RunAirSection(column, item, layout, origin, offset);
        SetStatMarks(&s.context, &layout.areas[0], nullptr);
        SetStatLimits(&column, &s.context, item);
        CalcDayStats(&s.context, &column, buffer, 1, item);
        if (item == kWindSpeed) {
            // The tally is shared by all callers, so it is cleared first; hours of an earlier
            // station or month would otherwise be counted in. TallyWindDays leaves its counts
            // there, and the record passed to it is not read afterwards.
            DirectionTally().fill(0);
            StatRecord counted;
            InitStatRecord(&counted);
            TallyWindDays(&counted, &column, buffer, 1, kWindDirectionItem);
            PutDirectionRecord(s.slots[kWindDirectionSlot], DirectionTally());
        }
        if (s.context.validDays > 0) anyValid = true;
    }
    // The areas kept from an earlier station serve again only if the number of items is the same;
    // otherwise every row is laid out anew.
    const bool kept = rows && rows->laidOut && rows->items.size() == items.size();
    if (rows && !kept) rows->items.assign(items.size(), AirLayout{});
    LayoutOffset at = origin;
    for (size_t k = 0; k < items.size(); ++k) {
        column.currentItem = items[k];
        // The row's section runs for the first station only, as the rows are common to all
        // stations of the page. Item 3 with an offset of 21 takes section 24.
        if (!kept) RunAirSection(column, items[k] + sectionOffset, layout, at, offset);
        const AirLayout& itemRows = kept ? rows->items[k] : layout;
        if (rows && !kept) rows->items[k] = layout;
        SlotRecords& s = stats[k];
        // With check 1 an item without a valid day leaves its cells empty; without check the row
        // is put out all the same.
        if (!(check == 1 && s.context.validDays == 0))
            PutRatioRow(column, s.context, CellList(itemRows, 2), ToCellPoint({0, at.y}),
                        CellPoint{columnOffset, 0.0}, 2);
        // The step comes from the kept areas as well, so each further station's values fall on the
        // same rows as the first one's.
        at.y += static_cast<int32_t>(itemRows.areas[1].y);
    }
    if (rows) rows->laidOut = true;
    return check == 1 ? (anyValid ? 1 : 0) : 1;
}

int32_t BuildAirReport4(std::span<ListColumn> columns, int32_t count, int32_t subMode) {
    // A negative count becomes 0 before the conversion to an unsigned type, where it would turn
    // into a huge number.
    const size_t n = std::min(columns.size(), static_cast<size_t>(std::max(count, 0)));
    if (n == 0) return 0;
    const std::span<ListColumn> page = columns.first(n);
    ListColumn& first = page[0];
    const int32_t sectionOffset = first.periodType == 3 ? 42 : 21;
    LayoutOffset offset{StationColumnsOffset(static_cast<int32_t>(n)), 0};

    const auto putPage = [&](std::span<const int32_t> list, int32_t check) {
        AirLayout frame;
        first.areaReset = kAirAreas;
        RunFmtSection(0, 0, 21, page, frame.Records(), {0, 0}, offset);
        double columnOffset = 0.0;
        // Lives for one page only, so the second list of items never meets the areas of the first.
        SummaryRows rows;
        for (ListColumn& c : page) {
            if (c.station <= 0) continue;
            // A station that returns 0 is passed over before its name is written and the offset
            // moves, so the stations that follow close up without a gap.
            if (PutStationSummaryRows(c, list, sectionOffset, check, {0, 0}, offset, columnOffset, &rows) == 0)
                continue;
            PutStationName(c, columnOffset + frame.areas[0].x, frame.areas[0].y);
            columnOffset += frame.areas[1].x;
        }
        EndListPage(first);
    };

    switch (subMode) {
    case 0:
        putPage(kStandardListPage1, 0);
        putPage(kStandardListPage2, 0);
        break;
    case 1:
    case 2:
    case 3:
    case 4: {
        // These lists compare a month with the monthly standards.
        if (first.periodType != 1) break;
        static constexpr std::span<const int32_t> kLists[] = {kStandardListMode1, kStandardListMode2,
                                                              kStandardListMode3, kStandardListMode4};
        // The lambda holds offset by reference, so this change reaches the page drawn next.
        if (subMode == 4) offset.x = 0;
        putPage(kLists[subMode - 1], 1);
        break;
    }
    default:
        break;
    }
    return 0;
}

// A start in February 2021 gives April 2020, a start in May 2021 gives April 2021. A period of
// type 3 begins with its own first month instead.
YearMonth FirstMonthColumn(const ListColumn& column) {
    if (column.periodType == 3) return {column.start.year, column.start.month};
    // The fiscal year that holds the period's start.
    return {column.start.month >= 4 ? column.start.year : column.start.year - 1, 4};
}

// Puts twelve month columns of the column's current item, which the caller must have set, along
// with the layout of that item's section. Each month is computed by itself and merged into the
// year's records, from which the optional last column is filled. Months beyond the twelfth column
// enter neither.
void PutMonthColumns(ListColumn& column, const AirLayout& layout, LayoutOffset origin, bool yearColumn,
                     YearMonth first) {
    const int32_t item = column.currentItem;
    if (!IsValidMonth(first.month)) return;
    auto month = std::make_unique<SlotRecords>();
    auto year = std::make_unique<SlotRecords>();
    year->Init();
    month->Init();
    SetStatMarks(&month->context, &layout.areas[1], nullptr);
    SetStatLimits(&column, &month->context, item);
    // Taken once the marks and limits are set and before any day is counted: each month starts
    // from this state, and so does the year.
    const StatContext configured = month->context;

    const YearMonth start{column.start.year, column.start.month};
    const YearMonth end{column.end.year, column.end.month};
    // The days of the period still to be handed out; a period whose end lies before its start has
    // none, and all its columns stay without values.
    int32_t remaining = DayAfter(column.start, column.end) ? 0 : PeriodDays(column);
    DirectionCounts yearCounts{};
    int32_t validDays = 0, validHours = 0, hours = 0, badHours = 0;
    std::array<double, 24> buffer{};
    const std::span<const FmtArea> cells = CellList(layout, 3);
    double columnOffset = 0.0;
    YearMonth m = first;
    for (int32_t k = 0; k < 12; ++k) {
        // The records are merged into the year after each month, so values left over from the
        // month before would be counted twice.
        for (StatRecord& r : month->slots) InitStatRecord(&r);
        for (StatRecord& r : month->hours) InitStatRecord(&r);
        month->context = configured;
        month->Attach();
        // The period is narrowed on a copy; the caller's column keeps the whole period for the
        // following months.
        ListColumn copy = column;
        SetMonthPeriod(copy, m.year, m.month);
        // The first and last months are cut to the period's own days. From 10 May to 20 June, May
        // counts 22 days and June 20; if both dates lie in one month, both cuts apply to it.
        if (Same(m, start)) copy.start.day = column.start.day;
        if (Same(m, end)) copy.end.day = column.end.day;
        const int32_t days = copy.end.day - copy.start.day + 1;
        const bool inside = !Before(m, start) && !Before(end, m);
        if (inside && days >= 1 && remaining >= days) {
            CalcDayStats(&month->context, &copy, buffer, 1, item);
            if (item == kWindSpeed) {
                DirectionTally().fill(0);
                StatRecord counted;
                InitStatRecord(&counted);
                TallyWindDays(&counted, &copy, buffer, 1, kWindDirectionItem);
                PutDirectionRecord(month->slots[kWindDirectionSlot], DirectionTally());
                for (size_t d = 1; d < yearCounts.size(); ++d) yearCounts[d] += DirectionTally()[d];
            }
            // The wind's direction record holds a direction number and percentages, which cannot
            // be added up. Its hours are summed in yearCounts instead, and the year's record is
            // worked out from those sums.
            for (int32_t s = 0; s < kStatSlots; ++s)
                if (s != kWindDirectionSlot || item != kWindSpeed)
                    MergeStatRecord(&month->slots[static_cast<size_t>(s)], &year->slots[static_cast<size_t>(s)]);
            for (size_t h = 0; h < 24; ++h) MergeStatRecord(&month->hours[h], &year->hours[h]);
            validDays += month->context.validDays;
            validHours += month->context.validHours;
            hours += month->context.hours;
            badHours += month->context.badHours;
            remaining -= days;
        }
        // A month outside the period is put out too, with its freshly initialised records, and the
        // offset moves on, so each month stays under its caption.
        PutRatioRow(column, month->context, cells, ToCellPoint({0, origin.y}), CellPoint{columnOffset, 0.0}, 1);
        columnOffset += layout.areas[0].x;
        if (++m.month > 12) {
            m.month = 1;
            ++m.year;
        }
    }
    if (!yearColumn) return;
    year->context = configured;
    // The context just copied still points at the month's records; without this the year column
    // would show the last month.
    year->Attach();
    year->context.validDays = validDays;
    year->context.validHours = validHours;
    year->context.hours = hours;
    year->context.badHours = badHours;
    if (item == kWindSpeed) PutDirectionRecord(year->slots[kWindDirectionSlot], yearCounts);
    PutRatioRow(column, year->context, cells, ToCellPoint({0, origin.y}), CellPoint{columnOffset, 0.0}, 1);
}

namespace {

// The frame of a report-12 page and, unless captions is false, the twelve
// month numbers from the first month in area 1's format.
void MonthTableFrame(std::span<ListColumn> page, int32_t number, YearMonth first, bool captions) {
    AirLayout frame;
    page[0].areaReset = kAirAreas;
    RunFmtSection(0, 0, number, page, frame.Records(), {0, 0}, {0, 0});
    if (!captions || !frame.Has(1)) return;
    int32_t month = first.month;
    for (int32_t k = 0; k < 12; ++k) {
        // The caption goes by the calendar month, its place by k: with April first, January is the
        // tenth caption and stands 81 cells to the right.
        PutAreaCell(frame.areas[1], month, CellPoint{}, kMonthCaptionStep * k);
        if (++month > 12) month = 1;
    }
}

}  // namespace

int32_t BuildAirReport12(std::span<ListColumn> columns, int32_t count, int32_t subMode) {
    size_t n = std::min(columns.size(), static_cast<size_t>(std::max(count, 0)));
    if (n == 0) return 0;
    // Weather pages have room for three stations.
    if (columns[0].category == 2 && n >= 4) n = 3;
    const std::span<ListColumn> page = columns.first(n);
    ListColumn& lead = page[0];
    const YearMonth first = FirstMonthColumn(lead);
    const int32_t frameNumber = first.month == 1 ? 21 : 0;
    AirLayout layout;
    switch (subMode) {
    // A page for each item, with the stations below one another, each with a year column.
    case 0:
        for (int32_t item : MonthTableItems(lead)) {
            MonthTableFrame(page, frameNumber, first, true);
            LayoutOffset origin{0, 0};
            for (ListColumn& c : page) {
                if (c.station <= 0) continue;
                c.currentItem = item;
                RunAirSection(c, item, layout, origin, {0, 0});
                PutMonthColumns(c, layout, origin, true, FirstMonthColumn(c));
                origin.y += static_cast<int32_t>(layout.areas[0].y);
            }
            EndListPage(lead);
        }
        break;
    // A page for each item with three fixed station rows. Only the wind speed has a year column
    // here, and its frame differs for that item.
    case 1:
        for (int32_t item : MonthTableItems(lead)) {
            MonthTableFrame(page, item == kWindSpeed ? 21 : 0, first, true);
            LayoutOffset origin{0, 0};
            // A slot without a station keeps its rows but names no station.
            ListColumn blank = lead;
            blank.station = 0;
            for (size_t s = 0; s < 3; ++s) {
                // The blank is a copy of the lead column, so its section can run like a station's,
                // while setting its item leaves the lead alone.
                ListColumn& c = s < page.size() && page[s].station > 0 ? page[s] : blank;
                c.currentItem = item;
                RunAirSection(c, item, layout, origin, {0, 0});
                if (c.station > 0)
                    PutMonthColumns(c, layout, origin, item == kWindSpeed, FirstMonthColumn(c));
                origin.y += static_cast<int32_t>(layout.areas[0].y);
            }
            EndListPage(lead);
        }
        break;
    // A page for each station, with its own items below one another.
    case 2:
        for (ListColumn& c : page) {
            if (c.station <= 0) continue;
            MonthTableFrame(std::span<ListColumn>(&c, 1), frameNumber, first, true);
            LayoutOffset origin{0, 0};
            for (int32_t item : MonthTableItems(c)) {
                c.currentItem = item;
                RunAirSection(c, item, layout, origin, {0, 0});
                PutMonthColumns(c, layout, origin, true, FirstMonthColumn(c));
                origin.y += static_cast<int32_t>(layout.areas[0].y);
            }
            EndListPage(c);
        }
        break;
    default:
        break;
    }
    return 0;
}

// Computes the item over the column's whole period and fills the cells that start at areaIndex.
// The records are local, so several rows of one layout can be filled in turn without mixing their
// values. Area 1 of the layout supplies the marks.
int32_t PutPeriodRow(int32_t item, ListColumn& column, const AirLayout& layout, int32_t areaIndex,
                     LayoutOffset origin) {
    auto records = std::make_unique<SlotRecords>();
    records->Init();
    SetStatMarks(&records->context, &layout.areas[1], nullptr);
    SetStatLimits(&column, &records->context, item);
    std::array<double, 24> buffer{};
    CalcDayStats(&records->context, &column, buffer, 1, item);
    PutRatioRow(column, records->context, CellList(layout, areaIndex), ToCellPoint(origin), CellPoint{}, 2);
    return 0;
}

// The row group of an item in report 15's third mode. An unlisted item returns the previous group
// and so stays on the row of the item before it.
int32_t WaterRowGroup(int32_t item, int32_t previous) {
    switch (item) {
    case 1001:
    case 1002:
        return 3;
    case 1003:
    case 1004:
        return 2;
    case 1005:
    case 1006:
    case 1009:
        return 4;
    case 1010:
    case 1011:
    case 1012:
        return 1;
    default:
        return previous;
    }
}

namespace {

std::vector<int32_t> PositiveItems(const ListColumn& column) { return AirItemList(column, true); }

}  // namespace

int32_t BuildAirReport15(std::span<ListColumn> columns, int32_t count, int32_t subMode) {
    const size_t n = std::min(columns.size(), static_cast<size_t>(std::max(count, 0)));
    if (n == 0) return 0;
    const std::span<ListColumn> page = columns.first(n);
    ListColumn& lead = page[0];
    const bool free = lead.periodType == 3;
    AirLayout layout;
    switch (subMode) {
    case 0:
        for (int32_t item : PositiveItems(lead)) {
            for (ListColumn& c : page) c.currentItem = item;
            lead.areaReset = kAirAreas;
            // The frame and the station rows are separate sections: item 6 takes frame 26, or 6
            // for a period of type 3, and section 46 for each station's row.
            RunFmtSection(0, 0, free ? item : item + 20, page, layout.Records(), {0, 0}, {0, 0});
            LayoutOffset origin{0, 0};
            for (ListColumn& c : page) {
                if (c.station <= 0) continue;
                RunAirSection(c, item + 40, layout, origin, {0, 0});
                PutPeriodRow(item, c, layout, 4, origin);
                origin.y += static_cast<int32_t>(layout.areas[0].y);
            }
            EndListPage(lead);
        }
        break;
    case 1: {
        // The whole run is drawn large; the last page keeps the mode.
        bool large = false;
        for (int32_t item : PositiveItems(lead)) {
            // Items 5 and 7 get no page of their own; their rows go onto the pages of items 3 and
            // 19 below.
            if (item == 5 || item == 7) continue;
            // Written just before the first page that is really drawn, and once only; a list with
            // nothing to draw leaves the mode untouched.
            if (!large) {
                WriteSizeMode(1);
                large = true;
            }
            for (ListColumn& c : page) c.currentItem = item;
            lead.areaReset = kAirAreas;
            RunFmtSection(0, 0, item, page, layout.Records(), {0, 0}, {0, 0});
            LayoutOffset origin{0, 0};
            for (ListColumn& c : page) {
                if (c.station <= 0) continue;
                PutPeriodRow(item, c, layout, 5, origin);
                // Items drawn with a companion: the temperature-like item 19
                // with item 7, nitric oxide with the nitrogen oxides.
                if (item == 19) PutPeriodRow(7, c, layout, 12, origin);
                if (item == 3) PutPeriodRow(5, c, layout, 11, origin);
                origin.y += static_cast<int32_t>(layout.areas[0].y);
            }
            EndListPage(lead);
        }
        break;
    }
    case 2:
        for (ListColumn& c : page) {
            if (c.station <= 0) continue;
            RunAirSection(c, free ? 0 : 1, layout, {0, 0}, {0, 0});
            LayoutOffset origin{0, 0};
            int32_t group = 1;
            bool firstItem = true;
            for (int32_t item : PositiveItems(c)) {
                const int32_t g = WaterRowGroup(item, group);
                int32_t code = 1;
                // A change of group starts a new row at the left edge. The height is read before
                // the item's section runs, so it comes from the section run before.
                if (g != group) {
                    origin.x = 0;
                    origin.y += static_cast<int32_t>(layout.areas[0].y);
                    code = 0;
                    group = g;
                }
                // The first item starts a row even when its group is already 1, as with item 1010,
                // where the comparison above sees no change.
                if (firstItem) code = 0;
                firstItem = false;
                c.currentItem = item;
                c.areaReset = 32;
                RunFmtSection(0, code, item, std::span<ListColumn>(&c, 1), layout.Records(), origin, {0, 0});
                PutPeriodRow(item, c, layout, 2, origin);
                // The item's own section gives the width, so the next item of the group stands
                // directly to its right.
                origin.x += static_cast<int32_t>(layout.areas[0].x);
            }
            EndListPage(c);
        }
        break;
    default:
        break;
    }
    return 0;
}

}  // namespace tovrin

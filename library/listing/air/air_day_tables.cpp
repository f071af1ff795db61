// Report 3, the tables of daily values; see air_day_tables.h.
#include "air/air_day_tables.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "control_record.h"
#include "dates.h"
#include "day_blocks.h"
#include "draw/draw_primitives.h"
#include "draw/list_page.h"
#include "draw/value_format.h"
#include "item_codes.h"
#include "list_column.h"
#include "literals.h"
#include "stats/day_stats.h"
#include "stats/stat_pick.h"
#include "stats/wind_tally.h"
#include "text_bytes.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

constexpr int32_t kWindSpeed = 12;
// In the station columns of sub-mode 1 this item takes the three-value branch of PutDayCells with
// an extra count of 2. The side-by-side table of sub-mode 3 leaves it out through
// SkippedInStationRows.
constexpr int32_t kSolarNet = 20;
constexpr double kNone = -999.0;
// Written in place of a calm most frequent direction. It differs from kNone on purpose: a short
// wind day still brackets a -888 value, while a -999 value gets no bracket.
constexpr double kBlank = -888.0;
constexpr int32_t kMaxPageColumns = 10;

// The marks of a day with too few valid hours, in CP932 (ASCII only).
constexpr const char* kShortWind = "(    )";
constexpr const char* kShortWindPortrait = "(        )";
constexpr const char* kShortDay = "(      )";
// Said on a page of stations side by side whose period is longer than its
// table: only the first days are shown.
constexpr std::string_view kFirst31DaysNote = "※ 期間の最初の31日を表示しています";

// data_formA fills the zeroed buffer, which is read back as a C string, so a format code may have
// at most seven characters.
std::string ItemFormat(int32_t item) {
    char form[8] = {};
    data_formA(item, form);
    return form;
}

int32_t FormatWidthOf(std::string_view code) { return ParseFormatCode(code).width; }

// The area's two codes address the statistic and `day` is the record index within the slot, not a
// day of the month. One-record walks therefore pass 0 for each day, and the indexed walk passes 0
// to 30.
double Pick(StatContext& context, const FmtArea& area, int32_t day) {
    const int32_t address[2] = {area.code1, area.code2};
    return PickStatValue(&context, address, day, 0, 0);
}

// Null past the end of the list, so a layout that gives fewer cells than a branch can draw simply
// ends the row early.
const FmtArea* AreaAt(std::span<const FmtArea> areas, size_t k) { return k < areas.size() ? &areas[k] : nullptr; }

std::span<const FmtArea> CellList(const AirLayout& layout, int32_t k) {
    const std::span<const FmtArea> from = layout.From(k);
    return from.first(CellListLength(from));
}

// A slot without a record for the day counts as 0 hours, which ShortDay takes for a missing day
// and not for a short one.
int32_t RecordCount(const StatContext& context, int32_t slot, int32_t day) {
    const StatRecord* r = SlotRecord(context, slot, day);
    return r ? r->count : 0;
}

// With a minimum of 20, counts from 1 to 19 are short and 20 is a full day. Zero is excluded
// because a day without hours shows as missing and needs no bracket.
bool ShortDay(int32_t hours, int32_t minimumHours) { return hours >= 1 && hours < minimumHours; }

// The station's direction over the period into slot 0's period record:
// the most frequent of the tallied directions (-999 when only calm or
// nothing was counted) in maxSum, where a day keeps its own; the
// direction of the period's highest speed, which the tally kept in
// slot 1, in minSum.
void PutPeriodDirection(DayRecordSet& set) {
    // Reads the tally of the walk that has just ended, so it must run before the next
    // PrepareContext clears it. It must also follow the last MergeDays, because it overwrites
    // fields of the period record that merging fills.
    const DirectionCounts& tally = DirectionTally();
    StatRecord& period = set.period[0];
    if (period.count < 1) return;
    const int32_t d = MostFrequentDirection(tally.data() + 1);
    // The tally is indexed by direction code, 1 to 16, and code 17 is calm. The count is tested as
    // well as the range, since a tally of zeros could otherwise still name a direction.
    period.maxSum = d >= 1 && d <= 16 && tally[static_cast<size_t>(d)] > 0 ? d : kNone;
    period.minSum = set.period[1].minSum;
}

// One day of the item from the day column's start date into the context's
// records at index day.
void WalkDay(StatContext& context, const ListColumn& day, int32_t item, int32_t index) {
    // Hourly work buffers for this one day. The second is used by the wind branch alone, which
    // needs speed and direction together.
    std::array<double, 24> speed{};
    std::array<double, 24> direction{};
    // Slot 3 holds the 24 hours of the day over the whole walk, not one record per day, so its
    // index stays 0 whatever day is walked.
    for (int32_t s = 0; s < kStatSlots; ++s) context.index[s] = s == 3 ? 0 : index;
    // For wind speed slot 1 is a single period record even when the other slots hold up to 31
    // days. Index 5 there would lie outside its span, so a one-record slot is held at 0.
    context.index[1] = context.records[1].size() == 1 ? 0 : index;
    if (item == kWindSpeed)
        TallyWindSpeedDay(&context, &day, speed, direction, index);
    else
        CalcDayStats(&context, &day, speed, 0, item);
}

void PrepareContext(StatContext& context, DayRecordSet& set, ListColumn& column, int32_t item, const FmtArea* area,
                    int32_t* minimumHours) {
    // The order matters: clearing the context would wipe the spans, limits and marks set below it.
    // The direction tally is shared by all walks, so it is emptied here, and two items must not be
    // walked interleaved. minimumHours comes back from the statistics area and later decides which
    // days are short.
    context = StatContext{};
    set.AttachDays(context);
    SetStatLimits(&column, &context, item);
    SetStatMarks(&context, area, minimumHours);
    DirectionTally().fill(0);
}

// The result is the extra count for PutDayCells in the station rows. With 1 the day shows three
// values and brackets the first of them when short; with 0 it shows the usual two.
int32_t ExtraCount3(int32_t item) {
    switch (item) {
    case 7:
    case 8:
    case 14:
    case 15:
    case 19:
        return 1;
    default:
        return 0;
    }
}

bool SkippedInStationRows(int32_t item) { return item == 13 || item == 16 || item == 17 || item == 20; }

}  // namespace

void DayRecordSet::Init(int32_t perSlot, bool windSpeed) {
    // The clamp keeps the later spans within the arrays and never empty: 0 becomes 1 and 40
    // becomes 31. All 31 day records are reset below, not just those in use.
    dayCount = std::clamp(perSlot, 1, kDayRowsMax);
    wind = windSpeed;
    for (auto& slot : days)
        for (StatRecord& r : slot) InitStatRecord(&r);
    for (StatRecord& r : period) InitStatRecord(&r);
    for (StatRecord& r : hours) InitStatRecord(&r);
}

// Leaves the period and hour records alone, since they gather over the walk. A walk that reuses
// one record per slot must call this before each day; otherwise MergeDays would add the earlier
// days again.
void DayRecordSet::InitDays() {
    for (auto& slot : days)
        for (int32_t i = 0; i < dayCount; ++i) InitStatRecord(&slot[static_cast<size_t>(i)]);
}

// The context receives views into this set, not copies, so the set must outlive each use of the
// context. Slot 3 is first given its day records like the others and then redirected to the hours.
void DayRecordSet::AttachDays(StatContext& context) {
    for (int32_t s = 0; s < kStatSlots; ++s)
        context.records[s] = std::span<StatRecord>(days[static_cast<size_t>(s)].data(), static_cast<size_t>(dayCount));
    context.records[3] = hours;
    // The wind tally keeps the period's highest speed and valid days in
    // slot 1's first record over all the days it sees.
    if (wind) context.records[1] = std::span<StatRecord>(&period[1], 1);
}

// Adds on each call without clearing anything. Call it once per day when the day record is reused,
// or once after the whole walk when each day has its own record; a second call on the same records
// would count them twice.
void DayRecordSet::MergeDays() {
    for (int32_t s = 0; s < kStatSlots; ++s) {
        // These slots gather over the period directly, slot 3 in `hours` and the wind's slot 1 in
        // its period record, so they have no day records to add.
        if (s == 3 || (wind && s == 1)) continue;
        for (int32_t i = 0; i < dayCount; ++i)
            MergeStatRecord(&days[static_cast<size_t>(s)][static_cast<size_t>(i)], &period[static_cast<size_t>(s)]);
    }
}

void DayRecordSet::AttachPeriod(StatContext& context) {
    for (int32_t s = 0; s < kStatSlots; ++s) {
        context.records[s] = std::span<StatRecord>(&period[static_cast<size_t>(s)], 1);
        // An indexed walk leaves its last day here, for example 30 after 31 days. The period spans
        // hold one record, so the index has to go back to 0 before the summary picks from them.
        context.index[s] = 0;
    }
    context.records[3] = hours;
}

int32_t PutDayCells(StatContext& context, std::span<const FmtArea> areas, CellPoint origin, int32_t day, int32_t item,
                    int32_t cellMode, int32_t extraCount, int32_t minimumHours) {
    // The day's cells end where the section wrote no more areas.
    areas = areas.first(CellListLength(areas));
    const std::string format = ItemFormat(item);
    if (item == kWindSpeed) {
        // Wind speed is judged by the valid hours of slot 0, and a single verdict covers all four
        // values of the day.
        const bool isShort = ShortDay(RecordCount(context, 0, day), minimumHours);
        bool markedPortrait = false;
        for (size_t k = 0; k < 4; ++k) {
            const FmtArea* area = AreaAt(areas, k);
            if (!area) break;
            double v = Pick(context, *area, day);
            // Code 17 would otherwise print as a calm symbol. Only the third area, the most
            // frequent direction, is changed. The swap comes before the bracket test, so a short
            // day whose direction is calm still gets its bracket, since -888 is not kNone.
            if (k == 2 && v == kCalmDirection) v = kBlank;
            if (isShort && v != kNone) {
                if (ListPage().orientation == 0) {
                    PutText(origin.x + area->x - 1.0, origin.y + area->y, 1, kShortWind, 0);
                } else if (!markedPortrait) {
                    // One mark spans the row of values in the narrow page.
                    PutText(origin.x + areas[0].x - 1.0, origin.y + areas[0].y, 1, kShortWindPortrait, 0);
                    // The first value that is not missing triggers the mark, but it is placed from
                    // area 0 whichever value that was. The flag keeps later values from writing it
                    // again.
                    markedPortrait = true;
                }
            }
            PutAreaCell(*area, v, origin);
        }
        return 0;
    }
    if (extraCount <= 0) {
        const FmtArea* first = AreaAt(areas, 0);
        const FmtArea* second = AreaAt(areas, 1);
        if (!first) return 0;
        // The bracket belongs to the first value, so it is dropped when cell mode 2 hides that
        // value. With 10 valid hours and a minimum of 20, modes 0 and 1 write it 2.0 left of the
        // first cell and mode 2 writes none.
        if (cellMode != 2 && ShortDay(RecordCount(context, 0, day), minimumHours))
            PutText(origin.x + first->x - 2.0, origin.y + first->y, 1, kShortDay, 0);
        if (cellMode != 2) {
            const CellPoint at = AreaCellAt(*first, origin);
            PutCell(format, Pick(context, *first, day), at.x, at.y, 0);
        }
        // The second area may be missing, for a layout that shows one value a day; the first value
        // is then written alone.
        if (cellMode != 1 && second) {
            const CellPoint at = AreaCellAt(*second, origin);
            PutCell(format, Pick(context, *second, day), at.x, at.y, 0);
        }
        return 0;
    }
    // Here the hours come from slot 5, not from slot 0 as in the branches above.
    const bool isShort = ShortDay(RecordCount(context, 5, day), minimumHours);
    for (size_t k = 0; k < 3; ++k) {
        const FmtArea* area = AreaAt(areas, k);
        if (!area) break;
        // All three values are written, but the bracket stops at the extra count: a count of 1
        // marks the first value, 2 the first two.
        if (isShort && static_cast<int32_t>(k) < extraCount)
            PutText(origin.x + area->x - 2.0, origin.y + area->y, 1, kShortDay, 0);
        const CellPoint at = AreaCellAt(*area, origin);
        PutCell(format, Pick(context, *area, day), at.x, at.y, 0);
    }
    return 0;
}

void MarkDayExceedance(StatContext& context, std::span<const FmtArea> areas, CellPoint origin, int32_t day,
                       int32_t item) {
    switch (item) {
    case 7:
    case 8:
    case 9:
    case 10:
    case 19:
        return;
    default:
        break;
    }
    const FmtArea* area = AreaAt(areas.first(CellListLength(areas)), 0);
    if (!area) return;
    const double value = Pick(context, *area, day);
    // A value with a nonzero status is not compared with the limits, so a missing day gets no box.
    if (GetValueStatus(value) != 0) return;
    // Half a column clear of the figures on both sides: a daily value fills
    // its format's width, and a box over exactly that width touches its
    // first and last digits.
    const double x1 = origin.x + area->x - 1.0;
    // For a cell at x 20 in a five-column format, x1 is 19 and x2 is 25. The page places the box
    // half a column further right, from 19.5 to 25.5, which gives the half column of clearance on
    // each side of figures that fill 20 to 25.
    const double x2 = x1 + FormatWidthOf(ItemFormat(item)) + 1.0;
    const double y = origin.y + area->y;
    // Exceeding either of the two daily limits draws the box, in the same fill. A value equal to
    // its limit is not above it: 0.04 against a limit of 0.04 stays unmarked.
    for (int32_t k = 0; k < 2; ++k)
        if (ExceedsLimit(context.mode[1], k, value, context.dayLimits))
            PutPolygon(x1, y - 0.5, x2, y + 0.5, 0, kMarkLimit1Fill);
}

void FillStationDayColumn(ListColumn& column, int32_t item, const AirLayout& layout, LayoutOffset origin,
                          LayoutOffset offset, int32_t option0) {
    auto set = std::make_unique<DayRecordSet>();
    // One record per slot is enough because each day is walked, merged into the period and written
    // before the next one starts. The period may therefore be longer than kDayRowsMax here.
    set->Init(1, item == kWindSpeed);
    StatContext context;
    int32_t minimumHours = 0;
    PrepareContext(context, *set, column, item, &layout.areas[1], &minimumHours);
    const std::span<const FmtArea> cells = layout.From(2);
    const int32_t extra = item == kSolarNet ? 2 : 0;
    const int32_t days = PeriodDays(column);
    ListColumn day = column;
    LayoutOffset row = origin;
    for (int32_t d = 0; d < days; ++d) {
        set->InitDays();
        WalkDay(context, day, item, 0);
        const CellPoint at = ToCellPoint(row);
        // Drawn before the day's cells, so that the fill lies behind the figures and does not
        // cover them. It reads the day record, which the merge below leaves in place for
        // PutDayCells.
        if (item != kWindSpeed && option0 != 0) MarkDayExceedance(context, cells, at, 0, item);
        set->MergeDays();
        PutDayCells(context, cells, at, 0, item, 0, extra, minimumHours);
        NextDayRow(day, row);
    }
    // The summary row picks from the period records, so the direction has to be in place before it
    // is written.
    if (item == kWindSpeed) PutPeriodDirection(*set);
    set->AttachPeriod(context);
    PutSummaryRow(column, context, CellList(layout, 6), ToCellPoint(origin), ToCellPoint(offset), 0);
}

void FillMonthDayTable(ListColumn& column, int32_t item, int32_t pass, const AirLayout& layout) {
    auto set = std::make_unique<DayRecordSet>();
    const std::span<const FmtArea> cells = layout.From(2);
    // Pass 0 becomes cell mode 1, the first value alone, and pass 1 becomes cell mode 2, the
    // second alone. Wind speed ignores the mode and writes its four values.
    const int32_t cellMode = item == kWindSpeed ? 0 : pass + 1;
    int32_t year = column.start.year;
    int32_t month = column.start.month;
    if (!IsValidMonth(month)) return;
    LayoutOffset origin{0, 0};
    for (int32_t m = 0; m < 12; ++m) {
        // Each month starts from clean day, period and hour records, so its summary covers that
        // month alone. The context is prepared again below for the same reason.
        set->Init(1, item == kWindSpeed);
        StatContext context;
        int32_t minimumHours = 0;
        PrepareContext(context, *set, column, item, &layout.areas[1], &minimumHours);
        if (layout.Has(kMonthCaptionArea)) PutAreaCell(layout.areas[kMonthCaptionArea], month, ToCellPoint(origin));
        ListColumn day = column;
        SetMonthPeriod(day, year, month);
        const int32_t days = DaysInMonth(year, month);
        for (int32_t d = 1; d <= days; ++d) {
            day.start.day = d;
            set->InitDays();
            WalkDay(context, day, item, 0);
            set->MergeDays();
            PutDayCells(context, cells, ToCellPoint(origin), 0, item, cellMode, 0, minimumHours);
            ++origin.y;
            // Five days a block; the last block (26 to 31) stays whole.
            if (d % 5 == 0 && d != 30) ++origin.y;
        }
        if (item == kWindSpeed) PutPeriodDirection(*set);
        set->AttachPeriod(context);
        PutSummaryRow(column, context, CellList(layout, 6), ToCellPoint(origin), CellPoint{}, 0);
        origin.y = 0;
        origin.x += static_cast<int32_t>(layout.areas[0].x);
        // Twelve months are drawn from the start month, whatever it is: a start in April runs to
        // December and then takes January to March of the next year.
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

int32_t FillStationDayRows(ListColumn& column, int32_t item, const AirLayout& layout, LayoutOffset origin) {
    const int32_t days = std::min(PeriodDays(column), kDayRowsMax);
    if (days < 1) return 0;
    auto set = std::make_unique<DayRecordSet>();
    // Each day gets its own record here, unlike in the other two tables, because no cell may be
    // written until the whole period is known to hold a valid hour.
    set->Init(days, item == kWindSpeed);
    StatContext context;
    int32_t minimumHours = 0;
    PrepareContext(context, *set, column, item, &layout.areas[0], &minimumHours);
    ListColumn day = column;
    for (int32_t i = 0; i < days; ++i) {
        WalkDay(context, day, item, i);
        NextDay(&day.start.year, &day.start.month, &day.start.day);
    }
    // Counted over the whole walk from the cleared context. Returning before anything is written
    // lets the caller give this place on the page to the next station.
    if (context.validHours == 0) return 0;
    const std::span<const FmtArea> cells = layout.From(1);
    const int32_t extra = ExtraCount3(item);
    LayoutOffset row = origin;
    for (int32_t i = 0; i < days; ++i) {
        PutDayCells(context, cells, ToCellPoint(row), i, item, 0, extra, minimumHours);
        ++row.y;
        if ((i + 1) % 5 == 0 && i + 1 != 30) ++row.y;
    }
    // Each day has its own record, so one merge after the walk adds each day exactly once.
    set->MergeDays();
    if (item == kWindSpeed) PutPeriodDirection(*set);
    set->AttachPeriod(context);
    PutSummaryRow(column, context, CellList(layout, 5), ToCellPoint(origin), CellPoint{}, 0);
    return 1;
}

namespace {

void StationDayColumnsOfMonth(ListColumn& column, int32_t option0) {
    const std::vector<int32_t> list = AirItemList(column, false);
    // The smaller of the two counts is used so that list[at] below stays inside the list.
    const int32_t count = std::min<int32_t>(column.itemCount, static_cast<int32_t>(list.size()));
    if (count <= 0) return;
    const int32_t frame = column.periodType == 3 ? 1 : 0;
    AirLayout layout;
    for (int32_t start = 0; start < count; start += kDayColumnStep) {
        // The y offset is the number of day rows including the weekly empty ones, which puts the
        // summary below the last day of this period.
        const LayoutOffset offset{0, PeriodDaysWithWeeks(column)};
        RunAirSection(column, frame, layout, {0, 0}, offset);
        LayoutOffset origin{0, 0};
        bool lastItemInLastSlot = false;
        for (int32_t s = 0; s < kDayColumnSlots; ++s) {
            const int32_t at = start + s;
            // With eight items or more the wind speed closes every page.
            const int32_t item = s == kDayColumnSlots - 1 && count >= 8 ? kWindSpeed : (at < count ? list[at] : -1);
            if (item == -1) break;
            column.currentItem = item;
            RunAirSection(column, item, layout, origin, offset, 1);
            // Item 0 keeps its slot: its section is run and the x step applied, but no day values
            // are filled in.
            if (item != 0) FillStationDayColumn(column, item, layout, origin, offset, option0);
            origin.y = 0;
            origin.x += static_cast<int32_t>(layout.areas[0].x);
            // The list advances by six while a page has seven slots. With seven items the last
            // stands in slot 6 of the first page, and without this flag the loop would go on at 6
            // and print that item again on a page of its own.
            if (s == kDayColumnSlots - 1 && count < 8 && at == count - 1) lastItemInLastSlot = true;
        }
        EndListPage(column);
        // Seven items fill one page: the seventh already stood in slot 6.
        if (lastItemInLastSlot) break;
    }
}

// A page holds one month of day rows: a longer period takes a page (or a
// page of each six items) per month, each headed with its own month.
void StationDayColumns(ListColumn& column, int32_t option0) {
    for (ListColumn& month : MonthParts(column)) StationDayColumnsOfMonth(month, option0);
}

void MonthDayTables(ListColumn& column) {
    AirLayout layout;
    const std::vector<int32_t> items = AirItemList(column, false);
    // Kept over both passes, so an item that has just one of its two tables is not reported as
    // missing.
    std::vector<bool> laidOut(items.size(), false);
    for (int32_t pass = 0; pass < 2; ++pass) {
        for (size_t k = 0; k < items.size(); ++k) {
            const int32_t item = items[k];
            if (item == 0) continue;
            column.currentItem = item;
            // The section number tells the two tables of an item apart: item 5 uses section 5 for
            // its first values and section 25 for its second.
            RunAirSection(column, pass == 0 ? item : item + 20, layout, {0, 0}, {0, 0});
            // A layout may give an item one of the two tables only: no
            // page for the pass it has no section for.
            if (!LayoutState().sectionFound || !layout.Has(1)) continue;
            laidOut[k] = true;
            FillMonthDayTable(column, item, pass, layout);
            EndListPage(column);
        }
    }
    // An item with neither table is not left out without a word.
    for (size_t k = 0; k < items.size(); ++k)
        if (items[k] != 0 && !laidOut[k]) ShowSectionNotFound(column, 0, 0, items[k]);
}

// Cuts every column's period to its first kDayRowsMax days while it lives,
// so that the day rows the layout draws and those of the stations stay in
// the table; the periods come back afterwards.
class FirstDaysOnly {
public:
    explicit FirstDaysOnly(std::span<ListColumn> columns) : columns_(columns) {
        for (ListColumn& c : columns_) {
            // Saved for every column, also those that are not cut, so that the destructor can
            // match ends to columns by index.
            ends_.push_back(c.end);
            if (PeriodDays(c) <= kDayRowsMax) continue;
            DatePoint end = c.start;
            // Thirty steps from the start day give 31 days with both ends counted: a start on 1
            // January ends on 31 January. The original end hour is kept.
            for (int32_t i = 1; i < kDayRowsMax; ++i) NextDay(&end.year, &end.month, &end.day);
            end.hour = c.end.hour;
            c.end = end;
        }
    }
    ~FirstDaysOnly() {
        for (size_t i = 0; i < columns_.size(); ++i) columns_[i].end = ends_[i];
    }
    // A copy would write the saved ends back a second time when destroyed. The object holds a view
    // of the caller's columns, which must outlive it.
    FirstDaysOnly(const FirstDaysOnly&) = delete;
    FirstDaysOnly& operator=(const FirstDaysOnly&) = delete;

private:
    std::span<ListColumn> columns_;
    std::vector<DatePoint> ends_;
};

void StationsSideBySide(std::span<ListColumn> columns) {
    ListColumn& first = columns[0];
    // Must be read before the guard below shortens the periods; afterwards no period exceeds
    // kDayRowsMax and the note would never be written.
    const bool cut = PeriodDays(first) > kDayRowsMax;
    const FirstDaysOnly firstDays(columns);
    AirLayout layout;
    AirLayout header;
    for (int32_t item : AirItemList(first, true)) {
        if (SkippedInStationRows(item)) continue;
        for (ListColumn& c : columns) c.currentItem = item;
        first.areaReset = kAirAreas;
        RunFmtSection(0, 0, item, columns, layout.Records(), {0, 0}, {0, 0});
        if (!LayoutState().sectionFound) {
            // The item would be left out without a word.
            ShowSectionNotFound(first, 0, 0, item);
            continue;
        }
        if (!layout.Has(1)) continue;
        const FmtArea& repeat = layout.areas[4];
        // A page holds at most kMaxPageColumns station columns.
        const int32_t repeats = std::clamp(static_cast<int32_t>(repeat.y), 0, kMaxPageColumns);
        const int32_t step = static_cast<int32_t>(repeat.x);
        const int32_t headerY = std::atoi(repeat.text);
        LayoutOffset origin{0, 0};
        for (int32_t r = 0; r < repeats; ++r) {
            first.areaReset = kAirAreas;
            RunFmtSection(0, 1, item, columns, header.Records(), origin, {0, 0});
            origin.x += step;
            // The first header is placed at y 0 and the repeated ones at the y that the area's
            // text gives.
            origin.y = headerY;
        }
        origin = {0, 0};
        for (ListColumn& c : columns) {
            if (c.station <= 0) continue;
            // A station without valid hours does not advance the origin, so the next one moves up
            // and leaves no gap between the columns.
            if (FillStationDayRows(c, item, layout, origin) == 0) continue;
            if (c.control)
                PutText(origin.x + layout.areas[2].x, layout.areas[2].y, 1,
                        UpToNul({c.control->stationName, sizeof c.control->stationName}), 2);
            origin.x += step;
        }
        if (cut && layout.Has(kDayTableNoteArea))
            PutText(layout.areas[kDayTableNoteArea].x, layout.areas[kDayTableNoteArea].y, 1,
                    lit::Cp932(kFirst31DaysNote), 0);
        EndListPage(first);
    }
}

}  // namespace

int32_t BuildAirReport3(std::span<ListColumn> columns, int32_t count, int32_t option0, int32_t subMode) {
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // size. The result never exceeds the columns actually passed.
    const size_t n = std::min(columns.size(), static_cast<size_t>(std::max(count, 0)));
    if (n == 0) return 0;
    const std::span<ListColumn> page = columns.first(n);
    switch (subMode) {
    case 1:
        for (ListColumn& c : page)
            if (c.station > 0) StationDayColumns(c, option0);
        break;
    case 2:
        for (ListColumn& c : page)
            if (c.station > 0) MonthDayTables(c);
        break;
    case 3:
        // Relies on the check for n above, since the function takes columns[0] as the page's lead
        // column. Columns without a station are passed along too and skipped when the rows are
        // filled.
        StationsSideBySide(page);
        break;
    default:
        break;
    }
    return 0;
}

}  // namespace tovrin

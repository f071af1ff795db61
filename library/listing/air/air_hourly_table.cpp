// Report 0, the hourly-value table; see air_hourly_table.h.
#include "air/air_hourly_table.h"

#include <algorithm>

#include "dates.h"
#include "day_blocks.h"
#include "stats/day_stats.h"
#include "item_codes.h"
#include "list_column.h"
#include "draw/list_page.h"
#include "draw/table_cells.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

constexpr double kNone = -999.0;
constexpr int32_t kBlockHours = 8;
// An 8-hour mean needs this many of its hours.
constexpr int32_t kBlockMinimum = 6;
// The direction columns of the wind summary are this many cells apart.
constexpr double kDirectionColumnStep = 7.0;

const FmtArea* AreaAt(std::span<const FmtArea> areas, size_t k) { return k < areas.size() ? &areas[k] : nullptr; }

// The cell list that starts at area k: up to the first area the section
// did not write.
std::span<const FmtArea> CellList(const AirLayout& layout, int32_t k) {
    const std::span<const FmtArea> from = layout.From(k);
    return from.first(CellListLength(from));
}

}  // namespace

void HourlyTable::PrepareStatistics(ListColumn& column, int32_t item) {
    context = StatContext{};
    for (StatRecord& r : hourRecords) InitStatRecord(&r);
    for (StatRecord* r : {&day0, &day5, &period0, &period5, &days1, &days6}) InitStatRecord(r);
    hourDirections = {};
    DirectionCounts& tally = DirectionTally();
    std::fill(tally.begin(), tally.end(), 0);

    context.records[0] = std::span<StatRecord>(&day0, 1);
    context.records[1] = std::span<StatRecord>(&days1, 1);
    context.records[3] = hourRecords;
    context.records[5] = std::span<StatRecord>(&day5, 1);
    context.records[6] = std::span<StatRecord>(&days6, 1);
    SetStatLimits(&column, &context, item);
    SetStatMarks(&context, &layout.areas[kHourlyStatArea], &minimumHours);
}

void FillHourlyTable(ListColumn& column, int32_t item, HourlyTable& table, int32_t option0) {
    // Water items and above get no item-specific formatting in the rows;
    // their statistics still use the item.
    const int32_t rowItem = item < 1000 ? item : 0;
    const int32_t days = PeriodDays(column);
    const FmtArea& rowArea = table.layout.areas[kHourlyRowArea];
    ListColumn day = column;
    std::array<double, 24> values{};
    for (int32_t d = 0; d < days; ++d) {
        InitStatRecord(&table.day0);
        InitStatRecord(&table.day5);
        values.fill(kNone);
        if (item == kWindDirection) {
            TallyWindDay(&table.context, &day, values, &table.hourDirections, 0);
            table.period0.count += table.day0.count;
            table.period5.count += table.day5.count;
        } else {
            CalcDayStats(&table.context, &day, values, 0, item);
            MergeStatRecord(&table.day0, &table.period0);
            MergeStatRecord(&table.day5, &table.period5);
        }
        const CellPoint origin = ToCellPoint(table.origin);
        if (option0 != 0) MarkHourExceedances(rowItem, rowArea, origin, values, table.context);
        PutHourRow(rowItem, day, CellList(table.layout, kHourlyRowArea), origin, values, table.context, 0,
                   table.minimumHours);
        NextDayRow(day, table.origin);
    }
    if (item != kWindDirection) return;
    for (size_t h = 0; h < table.hourRecords.size(); ++h)
        SetModeDirection(&table.hourRecords[h], table.hourDirections[h].data());
    const int32_t* periodCounts = DirectionTally().data() + 1;
    SetModeDirection(&table.period0, periodCounts);
    SetModeDirection(&table.period5, periodCounts);
}

int32_t PutEightHourMeans(const ListColumn& column, std::span<const FmtArea> areas, LayoutOffset offset) {
    const FmtArea* step = AreaAt(areas, 0);
    const FmtArea* dayArea = AreaAt(areas, 1);
    const FmtArea* meanArea = AreaAt(areas, 2);
    if (!step || !dayArea || !meanArea) return 0;
    const int32_t days = PeriodDays(column);
    ListColumn day = column;
    std::array<double, 24> values{};
    for (int32_t d = 0; d < days; ++d) {
        values.fill(kNone);
        ReadDaysFromStart(values, day, 1, kCarbonMonoxide, kHourlyValues, true);
        const double x = d * step->x;
        PutCell(CellFormatCode(*dayArea), d + 1, x + dayArea->x, offset.y + dayArea->y, 0);
        for (int32_t b = 0; b < 3; ++b) {
            double sum = 0.0;
            int32_t n = 0;
            for (int32_t h = b * kBlockHours; h < (b + 1) * kBlockHours; ++h) {
                const double v = values[static_cast<size_t>(h)];
                if (GetValueStatus(v, kCarbonMonoxide) != 0) continue;
                sum += v;
                ++n;
            }
            const double mean = n >= kBlockMinimum ? sum / n * data_castA(kCarbonMonoxide) : kNone;
            PutCell(CellFormatCode(*meanArea), mean, x + meanArea->x, b * step->y + offset.y + meanArea->y, 0);
        }
        NextDay(&day.start.year, &day.start.month, &day.start.day);
    }
    return 0;
}

void PutDirectionSummary(const HourlyTable& table, std::span<const FmtArea> areas) {
    const int32_t valid = table.context.validHours;
    const DirectionCounts& counts = DirectionTally();
    const auto share = [valid](double hours) { return valid == 0 ? kNone : hours * 100.0 / valid; };
    const CellPoint origin{static_cast<double>(table.origin.x), static_cast<double>(table.offset.y)};
    const FmtArea* countArea = AreaAt(areas, kDirectionCountArea - kHourlySummaryArea);
    const FmtArea* shareArea = AreaAt(areas, kDirectionShareArea - kHourlySummaryArea);
    for (int32_t k = 1; k <= kDirectionCodes; ++k) {
        const double dx = kDirectionColumnStep * (k - 1);
        const double hours = counts[static_cast<size_t>(k)];
        if (countArea) PutAreaCell(*countArea, hours, origin, dx);
        if (shareArea) PutAreaCell(*shareArea, share(hours), origin, dx);
    }
    // The most frequent direction of the period, -999 when there is none.
    const double mode = table.period0.max;
    const bool hasMode = mode >= 1.0 && mode <= kDirectionCodes;
    const double modeHours = hasMode ? counts[static_cast<size_t>(mode)] : 0.0;
    if (const FmtArea* a = AreaAt(areas, kDirectionInvalidArea - kHourlySummaryArea))
        PutAreaCell(*a, table.context.badHours, origin);
    if (const FmtArea* a = AreaAt(areas, kDirectionModeArea - kHourlySummaryArea))
        PutAreaCell(*a, hasMode ? mode : kNone, origin);
    if (const FmtArea* a = AreaAt(areas, kDirectionModeShareArea - kHourlySummaryArea))
        PutAreaCell(*a, hasMode ? share(modeHours) : kNone, origin);
}

int32_t BuildAirReport0(ListColumn* column, int32_t option0) {
    if (!column) return 0;
    ListColumn& c = *column;
    const int32_t item = c.currentItem;
    const int32_t rowItem = item < 1000 ? item : 0;
    HourlyTable table;
    table.origin = {0, 0};
    table.offset = {0, PeriodDaysWithWeeks(c)};
    RunAirSection(c, item == kNo2ShareItem ? kHourlyTableNo2ShareSection : item, table.layout, table.origin,
                  table.offset);
    // Without an hourly cell the layout has nothing for this item: the page
    // stays empty and the page close removes it.
    if (!table.layout.Has(kHourlyRowArea)) return 0;

    table.PrepareStatistics(c, item);
    FillHourlyTable(c, item, table, option0);

    // Each hour-of-day row ends with the period's value of the same kind as
    // the daily column it stands under (the period's valid hours, mean,
    // minimum, maximum): the row summaries are read from slot 8, which this
    // report does not fill during the walk, so slot 8 is pointed at the
    // period record here. Left empty, every row summary would print "---".
    table.context.records[8] = std::span<StatRecord>(&table.period0, 1);
    PutStatRows(rowItem, c, CellList(table.layout, kHourlyStatRowsArea), ToCellPoint(table.offset), table.context,
                kHourlyRowSummaries);

    table.context.records[0] = std::span<StatRecord>(&table.period0, 1);
    table.context.records[5] = std::span<StatRecord>(&table.period5, 1);
    if (item != kWindDirection)
        PutSummaryRow(c, table.context, table.layout.From(kHourlySummaryArea), ToCellPoint(table.origin),
                      ToCellPoint(table.offset), rowItem);
    if (item == kCarbonMonoxide) PutEightHourMeans(c, table.layout.From(kEightHourStepArea), table.offset);
    if (item == kWindDirection) PutDirectionSummary(table, table.layout.From(kHourlySummaryArea));
    EndListPage(c);
    return 0;
}

}  // namespace tovrin

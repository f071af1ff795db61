// Level report kinds 1 and 3; see level_band_tables.h.
#include "level/level_band_tables.h"

#include <algorithm>
#include <array>
#include <vector>

#include "dates.h"
#include "day_blocks.h"
#include "draw/list_page.h"
#include "draw/table_cells.h"
#include "item_codes.h"
#include "job/list_job.h"
#include "level/level_frame.h"
#include "level/level_page_parts.h"
#include "level/level_shade.h"
#include "level/level_stats.h"
#include "stats/stat_pick.h"
#include "time_table.h"

namespace tovrin {
namespace {

// Fills two kinds of level table: the hours of each day of one item with statistics below, and the
// daily results per time band or per item with totals below. The builders load the limit tables,
// run a layout section to get its areas, let a table function write into those areas and end the
// page. Days are walked with a copy of the column whose start date moves on, so the readers that
// work from the start date see one day at a time. Where a page reports the second noise standard,
// the first is hidden in the column and the limits are loaded again, before and after.
constexpr double kNone = -999.0;
// LevelDailyHourTable indexes its band records by band number, so the band count of a column must
// not exceed this.
constexpr int32_t kBandRecords = 6;
// A day with fewer valid hours has its statistics marked.
constexpr int32_t kMinimumDayHours = 20;
constexpr int32_t kHourRowCells = 6;
// The summary list covers areas 1 to 11 and so overlaps the hour row's 0 to 5. It ends just before
// the band row at area 12.
constexpr int32_t kStatRowsArea = 1;
constexpr int32_t kStatRowsCells = 11;
constexpr int32_t kBandRowArea = 12;
// Period rows of kind 1: the period's valid hours, mean, minimum, maximum
// and sum (slot 8 is the period record).
constexpr int32_t kPeriodSummaries[5][2] = {{8, 0}, {8, 2}, {8, 4}, {8, 3}, {8, 1}};
// Kind 3: "mean (minimum～maximum)".
constexpr int32_t kBandForm = 1;
// LevelBandDaysSummary writes these to areas 3 to 11, behind the three cells of the day row.
constexpr int32_t kSummaryValues = 9;

// The rows a day of a table takes: one, and one more before a Sunday.
void NextDayRow(ListColumn& day, LayoutOffset& origin) {
    NextDay(&day.start.year, &day.start.month, &day.start.day);
    if (DayOfWeek(day.start.year, day.start.month, day.start.day) == 0) ++origin.y;
    ++origin.y;
}

CellPoint PointOf(LayoutOffset p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

// The cell list of areas from..from + n - 1, up to the first area the
// section did not write.
std::span<const FmtArea> Cells(std::span<const FmtArea> areas, size_t from, size_t n) {
    // Checked first because the subtraction below is unsigned and would wrap when from lies past
    // the end.
    if (from >= areas.size()) return {};
    const std::span<const FmtArea> rest = areas.subspan(from, std::min(n, areas.size() - from));
    return rest.first(CellListLength(rest));
}

// A code1 of -990 or below marks an area that the section did not write; an index past the end is
// treated the same way.
bool HasArea(std::span<const FmtArea> areas, size_t k) { return k < areas.size() && areas[k].code1 > -990; }

void PutAt(std::span<const FmtArea> areas, size_t k, double value, double x, double y) {
    if (!HasArea(areas, k)) return;
    const FmtArea& a = areas[k];
    PutCell(CellFormatCode(a), value, x + a.x, y + a.y, 0);
}

}  // namespace

int32_t LevelDayHours(StatContext& context, const ListColumn& column, std::span<double, 24> values, int32_t,
                      int32_t item) {
    // Filled first, so hours the reader leaves alone are missing and do not carry over from the
    // day before.
    std::fill(values.begin(), values.end(), kNone);
    ReadDaysFromStart(values, column, 1, item, kHourlyValues, false);
    for (int32_t h = 0; h < 24; ++h) {
        const double v = values[static_cast<size_t>(h)];
        // Written as a negated comparison so that NaN is skipped along with zero, missing hours
        // and statuses.
        if (!(v > 0.0)) continue;
        int32_t band = 0;
        int32_t window = 0;
        FindTermBand(column, h, band, window);
        // This function adds to the context and resets nothing. A caller that wants the figures of
        // a single day has to clear the day record between calls, as LevelDailyHourTable does.
        ++context.validHours;
        // The same value goes into the record of its hour, of the day and of its time band, so the
        // three sets of figures rest on the same hours.
        AddPowerSum(context.records[3], h, v, v, v, 1, column.powerFlag);
        AddPowerSum(context.records[0], 0, v, v, v, 1, column.powerFlag);
        AddPowerSum(context.records[5], band, v, v, v, 1, column.powerFlag);
        if (StatRecord* r = SlotRecord(context, 5, band)) {
            // Despite their names, overA and overB count here the hours that comply with limit 1
            // and limit 2.
            if (CompliesWithLevelLimit(v, LevelBandLimit(column, band, 0))) ++r->overA;
            if (CompliesWithLevelLimit(v, LevelBandLimit(column, band, 1))) ++r->overB;
        }
    }
    return 0;
}

int32_t LevelDailyHourTable(int32_t item, ListColumn& column, std::span<const FmtArea> areas, LayoutOffset origin,
                            LayoutOffset statsOrigin, int32_t firstValue) {
    StatRecord dayRecord, spare, period;
    std::array<StatRecord, 24> hours;
    std::array<StatRecord, kBandRecords> bands;
    for (StatRecord* r : {&dayRecord, &spare, &period}) InitStatRecord(r);
    for (StatRecord& r : hours) InitStatRecord(&r);
    for (StatRecord& r : bands) InitStatRecord(&r);
    // The band records carry their band's two limits, for the band rows.
    for (int32_t b = 0; b < kBandRecords; ++b) {
        bands[static_cast<size_t>(b)].dayOverA = LevelBandLimit(column, b, 0);
        bands[static_cast<size_t>(b)].dayOverB = LevelBandLimit(column, b, 1);
    }
    StatContext context{};
    // The context holds spans over local records and is valid only during this call.
    context.records[0] = std::span<StatRecord>(&dayRecord, 1);
    context.records[1] = std::span<StatRecord>(&spare, 1);
    context.records[3] = hours;
    context.records[5] = bands;
    context.mode[0] = context.mode[1] = context.mode[3] = 1;
    context.termFrom = 1;
    context.termTo = 24;

    const bool shade = firstValue != 0 && item == column.block;
    const int32_t days = PeriodDays(column);
    const std::span<const FmtArea> rowCells = Cells(areas, 0, kHourRowCells);
    // A copy, so the caller's start date stays where it is while the loop moves this one on.
    ListColumn day = column;
    std::array<double, 24> values{};
    for (int32_t d = 0; d < days; ++d) {
        // Only the day record is cleared for each day. The hour and band records keep adding up
        // and hold the figures of the whole period after the loop.
        InitStatRecord(&dayRecord);
        LevelDayHours(context, day, values, 0, item);
        // Must come before the next turn clears the day record, or that day would be lost from the
        // period figures.
        MergeStatRecord(&dayRecord, &period);
        if (shade) ShadeLevelCells(column, areas, PointOf(origin), values, 24, -1);
        // The levels are read in decibels: they are written as read (item 0),
        // the power flag makes the means of Leq energy means.
        if (!rowCells.empty()) PutHourRow(0, day, rowCells, PointOf(origin), values, context, 0, kMinimumDayHours);
        NextDayRow(day, origin);
    }

    // Slot 8 is what kPeriodSummaries refers to. It is set once the days are merged and before
    // PutStatRows picks from it.
    context.records[8] = std::span<StatRecord>(&period, 1);
    const std::span<const FmtArea> statCells = Cells(areas, kStatRowsArea, kStatRowsCells);
    PutStatRows(0, column, statCells, PointOf(statsOrigin), context, kPeriodSummaries);

    const int32_t count = LevelBandCount(column);
    for (int32_t b = 0; b < count; ++b) {
        StatRecord& r = bands[static_cast<size_t>(b)];
        // Replaces the count of a band that has no such limit with the marker, so that it is not
        // shown as zero complying hours. It has to wait until the last day is added, as a later
        // increment would spoil the marker.
        if (!HasLevelLimit(column.limitPairs[b][0])) r.overA = kNoLevelLimit;
        if (!HasLevelLimit(column.limitPairs[b][1])) r.overB = kNoLevelLimit;
    }
    if (!HasArea(areas, kBandRowArea)) return 0;
    LayoutOffset at = statsOrigin;
    for (int32_t b = 0; b < count; ++b) {
        // Takes as many cells as the section wrote from area 12 on. Each area's two codes are the
        // address of the statistic it shows, and b chooses the band.
        for (size_t k = kBandRowArea; HasArea(areas, k); ++k) {
            const FmtArea& a = areas[k];
            const int32_t address[2] = {a.code1, a.code2};
            PutCell(CellFormatCode(a), PickStatValue(&context, address, b, column.powerFlag, 0), at.x + a.x,
                    at.y + a.y, 0);
        }
        ++at.y;
    }
    return 0;
}

int32_t BuildLevelReport1(ListColumn* column, int32_t firstValue) {
    if (!column) return 0;
    ListColumn& c = *column;
    // Refused before powerFlag is changed, so this return has nothing to restore.
    if (PeriodDays(c) > kMaxLevelTableDays) return -2;
    const int32_t item = c.currentItem;
    const int32_t savedPower = c.powerFlag;
    // Set for the whole run and put back at the end; 38, 138 and 538 turn it on. The table
    // functions read it from the column when they add and pick values.
    c.powerFlag = item % 100 == 38 ? 1 : 0;
    LoadLevelTables(c);
    const int32_t n = LevelItemIndex(item);
    const LayoutOffset origin{0, 0};
    // The height must take in the extra lines NextDayRow leaves before Sundays, or the statistics
    // would run into the last day rows.
    const LayoutOffset rows{0, PeriodDaysWithWeeks(c)};
    const bool twoStandards = c.section == 0 && c.block == item && c.category == kCategoryNoise;

    // For the two-standard case, classes 2 and 3 give both pages, -1 and 3 the second page alone,
    // and 2 and -1 this page alone. With both negative no page is drawn. Other columns get this
    // page whatever their classes.
    if (!(twoStandards && c.noiseClass[0] < 0)) {
        LevelLayout layout;
        RunLevelSection(c, c.section, n, layout, origin, rows);
        LevelDailyHourTable(item, c, layout.areas, origin, rows, firstValue);
        EndListPage(c);
    }
    if (twoStandards && c.noiseClass[1] >= 0) {
        // Page B is the page of the second standard alone: the area class of
        // the first is hidden for its run, and its limits with it, so that
        // the page shades and counts the hours over the standard it reports;
        // both are given back afterwards, so that a later page of the column
        // still sees them.
        const int32_t areaClass = c.noiseClass[0];
        c.noiseClass[0] = -1;
        LoadLevelTables(c);
        LevelLayout layout;
        RunLevelSection(c, c.section, n, layout, origin, rows, nullptr, 1);
        LevelDailyHourTable(item, c, layout.areas, origin, rows, firstValue);
        EndListPage(c);
        c.noiseClass[0] = areaClass;
        LoadLevelTables(c);
    }
    c.powerFlag = savedPower;
    return 0;
}

int32_t LevelBandDaysBlock(int32_t days, const ListColumn& column, std::span<const FmtArea> areas,
                           LayoutOffset origin, LayoutOffset rows, int32_t firstValue, int32_t page, int32_t band) {
    BandDaysStats stats;
    // Page 2 works from daily means, the other page from hours. A band number equal to the band
    // count stands for the evaluation window.
    AccumBandDays(stats, column, days, page == 2 ? 1 : 0, band);
    const int32_t count = LevelBandCount(column);
    const bool window = band >= count;
    const bool limitItem = firstValue != 0 && column.currentItem == column.block;
    const int32_t gap = HasArea(areas, 0) ? areas[0].code2 : 0;
    const std::span<const FmtArea> dayCells = Cells(areas, 0, 3);

    ListColumn day = column;
    LayoutOffset at = origin;
    // Limited to kMaxBandDays because the result at that index is the period's total, not a day.
    for (int32_t d = 0; d < std::min(days, kMaxBandDays); ++d) {
        const LevelResult& r = stats.results[d];
        const double values[3] = {r.minimum, r.mean, r.maximum};
        DrawPeriodBand(kBandForm, dayCells, values, at.x, at.y, gap);
        // The window row has no limit of its own to shade against, so it is left out even for the
        // limit item.
        if (limitItem && !window) {
            const double mean[1] = {r.mean};
            ShadeLevelCells(column, areas, PointOf(at), mean, 1, band);
        }
        NextDayRow(day, at);
    }

    const double x = origin.x;
    const double y = origin.y + rows.y;
    const LevelResult& total = stats.results[kMaxBandDays];
    const double totals[3] = {total.minimum, total.mean, total.maximum};
    DrawPeriodBand(kBandForm, Cells(areas, 3, 3), totals, x, y, gap);
    const int32_t valid = stats.counts[0];
    PutAt(areas, 6, valid, x, y);

    if (!limitItem) return 0;
    for (int32_t k = 0; k < 2; ++k) {
        // The window's share on the hours page is of the hours that lie in
        // bands with a limit.
        bool anyLimit = false;
        for (int32_t b = 0; b < count; ++b) anyLimit = anyLimit || HasLevelLimit(column.limitPairs[b][k]);
        const int32_t limit = window ? kNoLevelLimit : LevelBandLimit(column, band, k);
        const bool has = window ? anyLimit : HasLevelLimit(limit);
        // Each limit owns three areas, for the limit, the complying count and the share: 7 to 9
        // for limit 1 and 10 to 12 for limit 2.
        const size_t first = k == 0 ? 7 : 10;
        if (!has) {
            for (size_t a = first; a < first + 3; ++a) PutAt(areas, a, kNone, x, y);
            continue;
        }
        const int32_t complying = stats.counts[1 + k];
        // For example, if 400 of 600 valid hours lie in bands with a limit and 300 comply, the
        // window's share is taken of 400, not of 600. A single band and the daily means use the
        // valid count.
        const int32_t base = window && page != 2 ? stats.counts[3] : valid;
        PutAt(areas, first, limit, x, y);
        PutAt(areas, first + 1, complying, x, y);
        PutAt(areas, first + 2, CompliancePercent(complying, base), x, y);
    }
    return 0;
}

int32_t LevelBandDaysSummary(int32_t days, const ListColumn& column, std::span<const FmtArea> areas,
                             LayoutOffset origin, LayoutOffset rows, int32_t firstValue, int32_t band, int32_t mode) {
    BandDaysStats hours;
    BandDaysStats daily;
    // Both passes are needed: the day rows and levels come from the hours, while the daily pass
    // supplies the counts of days.
    AccumBandDays(hours, column, days, 0, band);
    AccumBandDays(daily, column, days, 1, band);
    const int32_t count = LevelBandCount(column);
    const bool window = band >= count;
    const bool limitItem = column.currentItem == column.block;
    const int32_t gap = HasArea(areas, 0) ? areas[0].code2 : 0;
    const std::span<const FmtArea> dayCells = Cells(areas, 0, 3);

    double largest = kNone;
    ListColumn day = column;
    LayoutOffset at = origin;
    for (int32_t d = 0; d < std::min(days, kMaxBandDays); ++d) {
        const LevelResult& r = hours.results[d];
        // Finds the highest of the days' means, which is not the same as the maximum single value
        // in summary[4].
        if (r.mean > largest) largest = r.mean;
        const double values[3] = {r.minimum, r.mean, r.maximum};
        DrawPeriodBand(kBandForm, dayCells, values, at.x, at.y, gap);
        if (firstValue != 0 && limitItem && !window) {
            const double mean[1] = {r.mean};
            ShadeLevelCells(column, areas, PointOf(at), mean, 1, band);
        }
        NextDayRow(day, at);
    }

    double summary[kSummaryValues];
    std::fill(std::begin(summary), std::end(summary), kNone);
    summary[0] = daily.counts[0];
    summary[1] = hours.counts[0];
    summary[2] = hours.results[kMaxBandDays].mean;
    // When no day had a mean, largest is still the missing marker and 0.0 is written in its place.
    summary[3] = largest > kNone ? largest : 0.0;
    summary[4] = hours.results[kMaxBandDays].maximum;
    if (limitItem) {
        // The counts hold complying hours and days, so they are turned into exceeding ones here:
        // hours then days for limit 1, and the same for limit 2. For an item other than the limit
        // item these four stay missing.
        summary[5] = ExceedingCount(hours.counts[0], hours.counts[1]);
        summary[6] = ExceedingCount(daily.counts[0], daily.counts[1]);
        summary[7] = ExceedingCount(hours.counts[0], hours.counts[2]);
        summary[8] = ExceedingCount(daily.counts[0], daily.counts[2]);
    }
    const int32_t blocks = mode == 1 ? static_cast<int32_t>(LevelColumnItems(column).size()) : count + 1;
    const double y = origin.y + rows.y;
    for (int32_t i = 0; i < kSummaryValues; ++i) {
        const size_t k = static_cast<size_t>(3 + i);
        // mode is the last index of the figures the blocks share. In mode 0 the blocks are bands
        // and share only the count of days; in mode 1 they are items of one band and share the
        // count of hours too.
        if (i > mode) {
            // Only the first block, at x 0, writes the shared figures. Three blocks of width 25
            // give 75 / 2 = 37 in whole numbers, and 37 - 14 = 23 as the place.
            PutAt(areas, k, summary[i], origin.x, y);
        } else if (origin.x == 0 && HasArea(areas, 0)) {
            // The same for every block: once, in the middle of the blocks.
            const double x = (areas[0].code1 * blocks) / 2 - 14;
            PutAt(areas, k, summary[i], x, y);
        }
    }
    return 0;
}

int32_t BuildLevelReport3(ListColumn* column, int32_t firstValue, int32_t selectionValue) {
    if (!column) return 0;
    ListColumn& c = *column;
    LoadLevelTables(c);
    const int32_t days = PeriodDays(c);
    if (days > kMaxLevelTableDays) {
        // Its tables hold 31 days: a longer period is refused, not cut short.
        RefuseReport(kReportTooLarge);
        return -2;
    }
    const int32_t count = LevelBandCount(c);
    const LayoutOffset rows{0, PeriodDaysWithWeeks(c)};
    // The code1 of area 0 is the width of a block. An area that was not written adds nothing, so
    // the origin stays where it is.
    const auto nextBlock = [](LayoutOffset& origin, const LevelLayout& layout) {
        origin.y = 0;
        origin.x += layout.areas[0].code1 > -990 ? layout.areas[0].code1 : 0;
    };

    if (selectionValue == 0) {
        // The offset selects the layout variant. Page 2 uses section 9 + n: 9 normally, 18 with a
        // narrow window, 28 when firstValue is 0, and 37 with both.
        const int32_t n = (NarrowNoiseWindow(c) ? 9 : 0) + (firstValue != 0 ? 0 : 19);
        // The second page, of daily means, exists for the limit item alone.
        const int32_t pages = c.currentItem == c.block ? 2 : 1;
        for (int32_t page = 1; page <= pages; ++page) {
            LevelLayout layout;
            LayoutOffset origin{0, 0};
            RunLevelSection(c, c.section, page == 1 ? LevelItemIndex(c.currentItem) + n : 9 + n, layout, origin, rows);
            // Runs up to and including count, so the evaluation window follows the bands as the
            // last block.
            for (int32_t b = 0; b <= count; ++b) {
                LevelBandDaysBlock(days, c, layout.areas, origin, rows, firstValue, page, b);
                nextBlock(origin, layout);
            }
            EndListPage(c);
        }
        return 0;
    }

    const std::vector<int32_t> items = LevelColumnItems(c);
    if (c.section == 2 || c.category == kCategoryLowFrequency) {
        for (const int32_t item : items) {
            // Set before the section and the summary run, because LevelBandDaysSummary takes its
            // item from the column.
            c.currentItem = item;
            LevelLayout page;
            RunLevelSection(c, c.section, LevelItemIndex(item), page, {0, 0}, rows);
            LayoutOffset origin{0, 0};
            for (int32_t b = 0; b <= count; ++b) {
                LevelLayout layout;
                // Runs the section again for each block at the block's own origin, with b + 1 as
                // the last argument; the run before the loop does not pass one.
                RunLevelSection(c, c.section, LevelItemIndex(item), layout, origin, rows, nullptr, b + 1);
                LevelBandDaysSummary(days, c, layout.areas, origin, rows, firstValue, b, 0);
                nextBlock(origin, layout);
            }
            EndListPage(c);
        }
        return 0;
    }

    // These pages show one band for all items: band 0 when the column has two bands, otherwise
    // band 1.
    const int32_t band = count != 2 ? 1 : 0;
    for (int32_t k = 0; k < 2; ++k) {
        if (k == 0 && c.category == kCategoryNoise && c.section == 0 && c.noiseClass[0] < 0) continue;
        // A second page is drawn in section 0 alone, for vibration in any case and for noise when
        // it has a second class. Other columns end after the first page.
        if (k == 1 && !(c.section == 0 && (c.category == kCategoryVibration ||
                                           (c.category == kCategoryNoise && c.noiseClass[1] >= 0))))
            continue;
        // The noise page of the second standard counts and shades against
        // that standard alone, as report 1's page B does: the area class of
        // the first is hidden for its run, and given back afterwards.
        const bool secondStandard = k == 1 && c.category == kCategoryNoise;
        const int32_t areaClass = c.noiseClass[0];
        if (secondStandard) {
            c.noiseClass[0] = -1;
            LoadLevelTables(c);
        }
        if (c.category == kCategoryVibration && c.section == 0) {
            // The vibration limits of these pages: 55 by day, none by night.
            c.limitPairs[0][0] = 55;
            c.limitPairs[1][0] = -1;
        }
        LevelLayout head;
        // Section 0 is run once per page at the origin; the items then add their blocks side by
        // side, each with its own section.
        RunLevelSection(c, c.section, 0, head, {0, 0}, rows, nullptr, k);
        LayoutOffset origin{0, 0};
        for (const int32_t item : items) {
            c.currentItem = item;
            LevelLayout layout;
            RunLevelSection(c, c.section, LevelItemIndex(item), layout, origin, rows, nullptr, k);
            // Mode 1 makes the items the blocks, so the counts of valid days and hours are written
            // once for the page, centred over the number of items.
            LevelBandDaysSummary(days, c, layout.areas, origin, rows, firstValue, band, 1);
            nextBlock(origin, layout);
        }
        EndListPage(c);
        if (secondStandard) {
            c.noiseClass[0] = areaClass;
            LoadLevelTables(c);
        }
    }
    return 0;
}

}  // namespace tovrin

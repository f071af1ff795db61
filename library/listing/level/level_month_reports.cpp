// Level report kinds 14, 15 and 16; see level_month_reports.h.
#include "level/level_month_reports.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "draw/graph_axes.h"
#include "draw/graph_scales.h"
#include "draw/list_page.h"
#include "draw/page_format_settings.h"
#include "item_codes.h"
#include "job/weather_filter.h"
#include "level/level_accum.h"
#include "level/level_frame.h"
#include "level/level_graph.h"
#include "level/level_page_parts.h"
#include "level/level_shade.h"
#include "literals.h"
#include "time_table.h"

namespace tovrin {
namespace {

// Draws the level reports by month and by time band: a monthly table, monthly range graphs, and a
// table with graphs of the period totals per band. The page functions load the level tables, widen
// the evaluation window to the whole day and run the layout section, then the fill and plot
// functions accumulate and draw. Rows 0 to bands - 1 are the bands and row bands is the window, a
// numbering shared by the tables, the graphs and the compliance rules. The value -999 marks a
// figure or graph slot that is not there. The band totals report passes its figures from the table
// to the graphs, so they are accumulated only once.
constexpr double kNone = -999.0;
constexpr int32_t kMonthPositions = kLevelMonths + 1;  // twelve months and the period
// Kind 15 makes the axes of six graphs, whatever the band count.
constexpr int32_t kMonthGraphs = 6;
constexpr int32_t kFreePeriod = 3;
// Where kind 16 draws its weather-conditions block.
constexpr double kConditionsX = 1.0;
constexpr int32_t kConditionsY = 59;

// The graph slots of a section run: a slot the section does not give stays
// at -999 (no graph there); the axes keep the ranges the caller made, the
// section's 'G' lines give their lengths.
void RunGraphSection(ListColumn& column, int32_t number, LevelGraphLayout& layout) {
    layout.cells.fill(FmtCell{kNone, kNone});
    RunLevelGraphSection(column, column.section, number, layout, LayoutOffset{});
}

// The test is against -990 because an absent slot holds -999 in both coordinates, and a single
// missing coordinate is enough to leave the graph out.
bool HasSlot(const FmtCell& slot) { return slot.x > -990.0 && slot.y > -990.0; }

// These kinds look at the whole day: the evaluation window after the bands
// becomes 0 to 23.
void WholeDayWindow(ListColumn& column) {
    // The pair after the last band is the window row, so the index is the band count itself.
    // Callers load the level tables before this. Kind 16 also depends on the 0 to 23 window for
    // its weather block, which switches to another section for any other window.
    const int32_t b = LevelBandCount(column);
    column.bandPairs[b][0] = 0;
    column.bandPairs[b][1] = 23;
}

// Kinds 14 and 15 count every hour, whatever the noise weather filters say.
WeatherFilter* FiltersOffRecord() {
    // The record is static because the column keeps a pointer to it after this function returns.
    // It is set again on every call, so a change made through that pointer does not reach the next
    // page.
    static WeatherFilter off;
    off = FiltersOff();
    return &off;
}

RowCounts CountsAt(const BandMonthStats& stats, int32_t row, int32_t month) {
    return {stats.counts[1][row][month], stats.counts[2][row][month], stats.counts[3][row][month]};
}

// The row's counts as its compliance lines take them: the window row's
// hourly counts without the hours of bands that have no limit.
RowCounts ComplianceCounts(const ListColumn& column, const BandMonthStats& stats, int32_t row, int32_t month,
                           bool hourly) {
    // Band rows need no correction, and neither do daily counts, so those go back unchanged. For
    // the window row of hourly counts the same month's band counts are collected and handed to
    // CorrectWindowCounts().
    const int32_t bands = LevelBandCount(column);
    RowCounts counts = CountsAt(stats, row, month);
    if (!hourly || row != bands) return counts;
    std::array<RowCounts, kMaxLevelBands> perBand{};
    for (int32_t b = 0; b < bands; ++b) perBand[static_cast<size_t>(b)] = CountsAt(stats, b, month);
    return CorrectWindowCounts(column, counts, std::span<const RowCounts>(perBand.data(), static_cast<size_t>(bands)));
}

// Keeps "no data" apart from "none": a count of 0 among 5 valid stays 0, while 0 valid gives -999.
double CountOrNone(int32_t count, int32_t valid) { return valid == 0 ? kNone : static_cast<double>(count); }

// A vibration level below the lower display limit is drawn at the limit on
// confirmed data, as the tables show it ("<30").
void HoldToLowerLimit(const ListColumn& column, std::span<double> values) {
    if (column.category != kCategoryVibration || column.kind == 0) return;
    const double floor = PageFormat().lowerLimit;
    // Only values with status 0 are raised: with a limit of 30, 27.4 becomes 30 and 31.2 stays.
    for (double& v : values)
        if (GetValueStatus(v) == 0 && v < floor) v = floor;
}

void PrepareWholeDayColumn(ListColumn& column) {
    // The window is widened after the tables are loaded, so that loading cannot replace it.
    LoadLevelTables(column);
    WholeDayWindow(column);
    column.powerFlag = IsLeqItem(column.currentItem) ? 1 : 0;
}

}  // namespace

// A band row answers for its own limit, and the window row has a limit as soon as one band does.
// Any other row, or a limit index other than 0 and 1, gives false, so callers need not check the
// range first.
bool RowHasLimit(const ListColumn& column, int32_t row, int32_t limit) {
    if (limit < 0 || limit > 1) return false;
    const int32_t bands = LevelBandCount(column);
    if (row >= 0 && row < bands) return HasLevelLimit(column.limitPairs[row][limit]);
    if (row != bands) return false;
    for (int32_t b = 0; b < bands; ++b)
        if (column.limitPairs[b][limit] >= 0) return true;
    return false;
}

// Each count is corrected by its own rule: a complying count loses the bands without that limit,
// while the valid count loses only bands with neither limit. With 720 valid hours in the window
// and 240 in a night band without limits, 480 remain. A band that has limit 1 alone keeps its
// valid hours in the window but takes its limit 2 count out.
RowCounts CorrectWindowCounts(const ListColumn& column, RowCounts window, std::span<const RowCounts> bands) {
    for (size_t b = 0; b < bands.size() && b < static_cast<size_t>(kMaxLevelBands); ++b) {
        const bool limit1 = RowHasLimit(column, static_cast<int32_t>(b), 0);
        const bool limit2 = RowHasLimit(column, static_cast<int32_t>(b), 1);
        if (!limit1) window.complying1 -= bands[b].complying1;
        if (!limit2) window.complying2 -= bands[b].complying2;
        if (!limit1 && !limit2) window.valid -= bands[b].valid;
    }
    return window;
}

ComplianceLines ComplianceOf(const ListColumn& column, int32_t row, RowCounts counts, bool whenValid) {
    ComplianceLines lines{kNone, kNone, kNone, kNone};
    const int32_t v = counts.valid;
    for (int32_t limit = 0; limit < 2; ++limit) {
        if (!RowHasLimit(column, row, limit)) continue;
        const int32_t c = limit == 0 ? counts.complying1 : counts.complying2;
        const double share = c > 0 && v > 0 ? 100.0 * c / v : 0.0;
        const size_t at = 2 * static_cast<size_t>(limit);
        // The two modes differ only when nothing is valid: with whenValid both lines stay missing,
        // otherwise the count is missing and the share is 0. The monthly table uses the first, the
        // band totals the second.
        if (whenValid) {
            if (v <= 0) continue;
            lines[at] = c;
            lines[at + 1] = share;
        } else {
            lines[at] = v > 0 ? static_cast<double>(c) : kNone;
            lines[at + 1] = share;
        }
    }
    return lines;
}

int32_t FiscalLayout(const ListColumn& column) { return column.periodType == kFreePeriod ? 0 : 1; }

// Gives the number of positions from April to the period's first month: April is 0, June 2,
// January 9 and March 11. A start month outside 1 to 12 is first brought into that range.
int32_t FiscalMonthOffset(const ListColumn& column, int32_t fiscal) {
    if (fiscal == 0) return 0;
    const int32_t month = std::clamp(column.start.month, 1, 12);
    return month >= 4 ? month - 4 : month + 8;
}

int32_t LevelGraphType(int32_t category) {
    switch (category) {
    case kCategoryNoise: return 1;
    case kCategoryVibration: return 8;
    case kCategoryLowFrequency: return 9;
    default: return -1;
    }
}

int32_t BandTotalsGraphCount(int32_t category) {
    switch (category) {
    case kCategoryNoise:
    case kCategoryLowFrequency: return 6;
    case kCategoryVibration: return 5;
    default: return 0;
    }
}

// ---- Kind 14 --------------------------------------------------------------

int32_t FillMonthlyTable(std::span<const FmtArea> areas, ListColumn& column, int32_t fiscal, int32_t limitItem) {
    if (areas.empty()) return 0;
    auto stats = std::make_unique<BandMonthStats>();
    AccumBandMonths(*stats, column);
    const int32_t bands = LevelBandCount(column);
    const int32_t o = FiscalMonthOffset(column, fiscal);
    const bool limited = column.currentItem == limitItem;
    const FmtArea& steps = areas[0];
    for (int32_t r = 0; r <= bands; ++r) {
        const double y = r * steps.x;
        double x = 0.0;
        for (int32_t k = 0; k < kMonthPositions; ++k, x += steps.y) {
            double v = kNone;
            LevelResult result;
            ComplianceLines lines{kNone, kNone, kNone, kNone};
            // A month before the period's start in the report year stays
            // empty.
            if (k >= o || k == kLevelMonths) {
                // Positions count from the first month of the layout, statistics from the first
                // month of the period. With a June start (o = 2), position 2 reads month 0 and
                // position 11 reads month 9, while the period position always reads index
                // kLevelMonths.
                const int32_t m = k == kLevelMonths ? kLevelMonths : k - o;
                const RowCounts counts = CountsAt(*stats, r, m);
                v = CountOrNone(counts.valid, counts.valid);
                result = stats->results[r][m];
                if (limited) {
                    RowCounts judged = ComplianceCounts(column, *stats, r, m, true);
                    // Emptying the counts makes ComplianceOf() return four missing lines for a
                    // month without valid hours, whatever the correction left behind.
                    if (counts.valid == 0) judged = {};
                    lines = ComplianceOf(column, r, judged, true);
                }
            }
            PutLevelCell(areas, 1, v, x, y);
            const double figures[3] = {result.mean, result.minimum, result.maximum};
            for (int32_t j = 0; j < 3; ++j) PutLevelCell(areas, 2 + j, figures[j], x, y + j);
            // For an item without limits the compliance cells are not drawn at all, which differs
            // from the missing marks the limit item gets.
            if (!limited) continue;
            for (int32_t line = 0; line < 4; ++line) PutLevelCell(areas, 5 + line, lines[static_cast<size_t>(line)], x, y);
        }
    }
    return 0;
}

int32_t BuildLevelReport14(ListColumn* column) {
    return WithLevelItemColumn(column, [](ListColumn& c, int32_t number) {
        // The flag is shared by all page drawing, so it is set for this page and put back to 0
        // after the page has ended.
        PageFormat().narrowBlank = 1;
        c.weatherFilter = FiltersOffRecord();
        PrepareWholeDayColumn(c);
        const int32_t fiscal = FiscalLayout(c);
        // A fiscal layout starts with April whatever month the period starts in; a free period
        // starts with its own first month.
        const int32_t first = fiscal ? 4 : std::clamp(c.start.month, 1, 12);

        LevelLayout layout;
        // 13 - first is the position where January falls: 9 for an April start, after April to
        // December. A start in January has no year change inside the table and takes a frame
        // section of its own.
        RunLevelSection(c, c.section, first == 1 ? kJanuaryFrameSection : 0, layout, LayoutOffset{},
                        LayoutOffset{kMonthColumnCells * (13 - first), 0});
        RunLevelSection(c, c.section, number, layout, LayoutOffset{}, LayoutOffset{});
        const FmtArea& caption = layout.areas[1];
        // The month numbers wrap after December: with first = 4, k = 0 gives 4, k = 8 gives 12 and
        // k = 9 gives 1. They are written in area 1's format two lines above it, and left out when
        // the section has no area 1.
        if (caption.code1 > -990)
            for (int32_t k = 0; k < kLevelMonths; ++k)
                PutCell(CellFormatCode(caption), (first - 1 + k) % 12 + 1, kMonthColumnCells * k - 1 + caption.x,
                        caption.y - 2.0, 0);
        FillMonthlyTable(layout.areas, c, fiscal, LimitItem(c));
        EndListPage(c);
        PageFormat().narrowBlank = 0;
    });
}

// ---- Kind 15 --------------------------------------------------------------

int32_t PlotMonthlyRanges(int32_t months, std::span<const FmtCell> slots, std::span<const AxisRecord> axes,
                          ListColumn& column, int32_t fiscal, int32_t limitItem, std::span<const int32_t, 2> origin) {
    months = std::clamp(months, 1, kLevelMonths);
    auto stats = std::make_unique<BandMonthStats>();
    AccumBandMonths(*stats, column);
    const int32_t bands = LevelBandCount(column);
    const int32_t o = FiscalMonthOffset(column, fiscal);
    for (int32_t r = 0; r <= bands; ++r) {
        // Stops at the first row with no slot or no complete axis pair, since row r uses axes 2 r
        // and 2 r + 1.
        if (static_cast<size_t>(r) >= slots.size() || 2 * static_cast<size_t>(r) + 1 >= axes.size()) break;
        const FmtCell& slot = slots[static_cast<size_t>(r)];
        if (!HasSlot(slot)) continue;
        const CellPoint at{slot.x, slot.y};
        const auto pair = std::span<const AxisRecord, 2>(axes.data() + 2 * static_cast<size_t>(r), 2);
        std::vector<double> values(3 * static_cast<size_t>(months + 1), kNone);
        for (int32_t p = 0; p <= months; ++p) {
            // Positions before the period's start keep the -999 they were filled with. The last
            // position is exempt because it holds the whole period.
            if (p < o && p != months) continue;
            const int32_t m = p == months ? kLevelMonths : p - o;
            const LevelResult& result = stats->results[r][m];
            values[3 * static_cast<size_t>(p)] = result.minimum;
            values[3 * static_cast<size_t>(p) + 1] = result.mean;
            values[3 * static_cast<size_t>(p) + 2] = result.maximum;
        }
        HoldToLowerLimit(column, values);
        PlotRangeBars(months + 1, 1, 1, 1, values, at, pair, kLevelRangeBarKind, 0.0);
        // Mode 2 takes the row as the band to draw. For the window row that index equals the band
        // count, so DrawGraphGrid() returns -1 and no limit line appears there.
        if (column.currentItem == limitItem) DrawGraphGrid(column, at, pair, months, r, 1, 1, 2);
        DrawMonthAxis(column, at, pair, fiscal, 1, origin);
    }
    return 0;
}

int32_t BuildLevelReport15(ListColumn* column) {
    return WithLevelItemColumn(column, [](ListColumn& c, int32_t number) {
        c.weatherFilter = FiltersOffRecord();
        LevelGraphLayout layout;
        // Made before the section runs, which then completes these same axis records with their
        // lengths.
        MakeGraphAxis(layout.axes, kMonthPositions, kMonthGraphs, LevelGraphType(c.category));
        PrepareWholeDayColumn(c);
        RunGraphSection(c, number, layout);
        const int32_t origin[2] = {0, 0};
        PlotMonthlyRanges(kLevelMonths, layout.cells, layout.axes, c, FiscalLayout(c), LimitItem(c), origin);
        EndListPage(c);
    });
}

// ---- Kind 16 --------------------------------------------------------------

int32_t FillBandTotalsTable(int32_t s, std::span<const FmtArea> areas, ListColumn& column, BandTotals& totals) {
    // Items beyond the end of the list are never reached below, so their totals must already read
    // as missing.
    for (auto& item : totals)
        for (auto& row : item) row.fill(kNone);
    const int32_t bands = LevelBandCount(column);
    const int32_t limitItem = LimitItem(column);
    // The conditions block: one count per row, or with daily means the
    // hours per row and then the days per row.
    std::array<int32_t, 2 * kLevelTableRows> conditions{};
    auto stats = std::make_unique<BandMonthStats>();
    for (int32_t i = 0; i < kBandTotalsItems && column.itemList; ++i) {
        const int32_t item = column.itemList[i];
        // An item number of 0 or below ends the list before its full length.
        if (item <= 0) break;
        // Each item works on a copy, so its item number and power flag do not carry over to the
        // caller's column.
        ListColumn c = column;
        c.currentItem = item;
        c.powerFlag = IsLeqItem(item) ? 1 : 0;
        *stats = BandMonthStats{};
        if (s != 0)
            AccumBandMonthDailyMeans(*stats, c);
        else
            AccumBandMonths(*stats, c);
        for (int32_t r = 0; r <= bands; ++r) {
            const double x = kBandTotalsRowStep * r;
            const auto row = static_cast<size_t>(r);
            if (s != 0) {
                // With four bands the hours take cells 0 to 4 and the days cells 5 to 9. Each item
                // writes the same cells, so the block shows the counts of the last item processed.
                conditions[row] = stats->counts[0][r][kLevelMonths];
                conditions[static_cast<size_t>(bands + 1) + row] = stats->counts[1][r][kLevelMonths];
            } else {
                conditions[row] = stats->counts[1][r][kLevelMonths];
            }
            const RowCounts counts = CountsAt(*stats, r, kLevelMonths);
            const LevelResult& result = stats->results[r][kLevelMonths];
            if (i == 0) PutLevelCell(areas, 0, CountOrNone(counts.valid, counts.valid), x, 0.0);
            if (item == limitItem) {
                PutLevelCell(areas, 1, result.mean, x, 0.0);
                PutLevelCell(areas, 2, result.minimum, x, 0.0);
                PutLevelCell(areas, 3, result.maximum, x, 0.0);
                // Days already count as complying in the window row only
                // when every band with a daily mean complied.
                const RowCounts judged = ComplianceCounts(c, *stats, r, kLevelMonths, s == 0);
                const ComplianceLines lines = ComplianceOf(c, r, judged, false);
                for (int32_t line = 0; line < 4; ++line)
                    PutLevelCell(areas, 4 + line, lines[static_cast<size_t>(line)], x, 0.0);
            } else {
                // Items other than the limit item show only their mean, each in the area 8 + i of
                // its place in the list.
                PutLevelCell(areas, 8 + i, result.mean, x, 0.0);
            }
            totals[static_cast<size_t>(i)][row] = {result.minimum, result.mean, result.maximum};
        }
    }
    // The span covers only the cells filled above: for four bands 5 cells in hourly mode and 10
    // with daily means. The mode 2 s + 1 is then 1, one count per row, or 3, two per row.
    const size_t cells = (s != 0 ? 2 : 1) * static_cast<size_t>(bands + 1);
    DrawNoiseStandards(std::span<const int32_t>(conditions.data(), cells), kConditionsX, kConditionsY, 2 * s + 1,
                       column);
    return 0;
}

int32_t PlotBandTotals(const FmtCell& slot, std::span<const AxisRecord, 2> axes, const ListColumn& column,
                       const std::array<std::array<double, 3>, kLevelTableRows>& totals) {
    if (!HasSlot(slot)) return 0;
    const int32_t bands = LevelBandCount(column);
    const std::vector<std::string> labels = LevelBandLabels(bands);
    std::vector<double> values;
    for (int32_t r = 0; r <= bands; ++r)
        values.insert(values.end(), totals[static_cast<size_t>(r)].begin(), totals[static_cast<size_t>(r)].end());
    // Done before the means are picked out, so that bars and line show the same held values.
    HoldToLowerLimit(column, values);
    const CellPoint at{slot.x, slot.y};
    PlotRangeBars(bands + 1, 1, 1, 1, values, at, axes, kLevelRangeBarKind, 0.0);
    // The line joins the bands' means; the whole day stands apart.
    std::vector<double> means;
    // The mean is the middle value of each triple, so band 2 reads element 7. The loop stops
    // before the window row to keep it off the line.
    for (int32_t b = 0; b < bands; ++b) means.push_back(values[3 * static_cast<size_t>(b) + 1]);
    if (!means.empty()) PlotLine(bands, 1, 1, 2, means, at, axes, kLevelRangeBarKind, 0.0);
    DrawValueAxis(at, axes[0], labels, 0.0, 1, 1);
    DrawYAxis(at, axes[1], 0.0, 0);
    return 0;
}

int32_t BuildLevelReport16(ListColumn* column, int32_t s) {
    if (!column) return 0;
    // The report works on a copy, so the widened window stays out of the caller's column.
    ListColumn c = *column;
    s = s != 0 ? 1 : 0;
    LoadLevelTables(c);
    const int32_t bands = LevelBandCount(c);
    LevelGraphLayout layout;
    MakeGraphAxis(layout.axes, bands + 1, BandTotalsGraphCount(c.category), LevelGraphType(c.category));
    WholeDayWindow(c);
    PageFormat().narrowBlank = 1;

    BandTotals totals{};
    // Sections s and s + 2 are the table and the graph page of the same variant: 0 and 2 for
    // hourly figures, 1 and 3 for daily means. The table has to come first because it fills the
    // totals that the graphs plot.
    RunGraphSection(c, s, layout);
    FillBandTotalsTable(s, layout.areas, c, totals);
    EndListPage(c);

    RunGraphSection(c, s + 2, layout);
    const int32_t limitItem = LimitItem(c);
    for (int32_t i = 0; i < kBandTotalsItems && c.itemList; ++i) {
        const int32_t item = c.itemList[i];
        if (item <= 0) break;
        const FmtCell& slot = layout.cells[static_cast<size_t>(i)];
        const auto pair = std::as_const(layout).Pair(i);
        // The slot is tested here as well because the limit lines are drawn before
        // PlotBandTotals() makes its own test. Mode 1 draws a segment per band; the window takes a
        // position on the axis but gets no limit line.
        if (item == limitItem && HasSlot(slot))
            DrawGraphGrid(c, CellPoint{slot.x, slot.y}, pair, bands + 1, bands, 1, 0, 1);
        PlotBandTotals(slot, pair, c, totals[static_cast<size_t>(i)]);
    }
    EndListPage(c);
    PageFormat().narrowBlank = 0;
    return 0;
}

}  // namespace tovrin

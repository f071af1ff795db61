// Level report kinds 7 and 8, by hour of day; see level_hour_reports.h.
#include "level/level_hour_reports.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "draw/draw_primitives.h"
#include "draw/graph_axes.h"
#include "draw/graph_scales.h"
#include "draw/list_page.h"
#include "draw/table_cells.h"
#include "job/list_job.h"
#include "level/level_graph.h"
#include "literals.h"
#include "time_table.h"

namespace tovrin {
namespace {

// Draws the two hour-of-day level reports, with a table page and a graph page for each. The page
// functions run the layout section first and pass the filled layout to a drawing function, which
// accumulates the hours, places the figures and leaves the weather block to the end, because that
// block reads counts gathered on the way. For one column the current item is moved through the
// column's list. For stations the first column's limit item is used throughout. In the accumulated
// results index h is an hour and index hours is the total.
constexpr int32_t kHours = 24;
constexpr int32_t kConditionsY = 59;
constexpr double kTableConditionsX = 1.0;
constexpr double kHourColumns = 6.0;
// Hour 23 starts at 6 x 23 = 138 and its six columns end at 144, so the total at 148 stands four
// columns clear of it.
constexpr double kItemTotalX = 6.0 * 24 + 4;
// At six columns an hour, 24 hours and four band gaps of two columns end at 144 + 8 = 152, still
// left of the total.
constexpr double kStationTotalX = 154.0;
constexpr double kBandRoom = 2.0;
constexpr int32_t kBandLine = 1;
constexpr int32_t kHourLine = 19;
constexpr int32_t kGraphPoints = 23;

// The clamp keeps the result usable as an index into limitPairs whatever FindTermBand() leaves in
// band; if it leaves band untouched, the hour counts as band 0.
int32_t BandOf(const ListColumn& column, int32_t hour) {
    int32_t band = 0, window = 0;
    FindTermBand(column, hour, band, window);
    return std::clamp(band, 0, kMaxLevelBands);
}

// The item at the head of the calculation-mode caller's item list, or -1.
int32_t FirstCalcItem() {
    const ListJobState& job = ListJob();
    // The count is tested before element 0 is read, so an empty list gives -1 and not a read past
    // its end.
    if (!job.noDraw || !job.calcItemNumbers || job.calcValueCount < 1) return -1;
    return job.calcItemNumbers[0];
}

// Ranges of hours 0 to 23: minimum, mean, maximum each.
std::vector<double> HourRanges(const HourOfDayStats& stats) {
    // Hour h takes elements 3 h to 3 h + 2, so hour 5 is at 15, 16 and 17. The vector holds all 24
    // hours even when the caller plots fewer, which keeps the stored calculation result at 72
    // values.
    std::vector<double> ranges;
    for (int32_t h = 0; h < kHours; ++h)
        ranges.insert(ranges.end(), {stats.results[h].minimum, stats.results[h].mean, stats.results[h].maximum});
    return ranges;
}

// The x and y axes of an hour graph, and its limit lines when the column
// has them, the hour's limit running from its bar to the next.
void HourAxes(const LevelGraphLayout& layout, int32_t g, const ListColumn& column, bool limits) {
    const CellPoint origin = layout.GraphOrigin(g);
    const auto axes = layout.Pair(g);
    // Mode 0 with n = 24 draws positions 0 to 22, hour k from x = k + 1 to k + 2. That makes 23
    // segments between 24 bars, the last one ending at hour 23's bar.
    if (limits) DrawGraphGrid(column, origin, axes, kHours, LevelBandCount(column), 1, 0, 0);
    DrawXAxis(origin, axes[0], 0.0, 0, 1, 1);
    DrawYAxis(origin, axes[1], 0.0, 0);
}

// Kind 8's figures of one station: the hours of the page's limit item,
// whatever item the station's column is on, which it is left on.
std::unique_ptr<HourOfDayStats> LimitItemHours(ListColumn& column, int32_t limitItem, int32_t hours) {
    const int32_t item = column.currentItem;
    // AccumHourOfDay() has no item parameter, so the item has to go in through the column; without
    // the swap the second station could be shown for a different item than the first.
    column.currentItem = limitItem;
    auto stats = std::make_unique<HourOfDayStats>();
    AccumHourOfDay(*stats, column, hours);
    column.currentItem = item;
    return stats;
}

// The weather block of kind 8: valid hours per band row, the stations side
// by side within a row.
void StationConditions(const std::vector<std::unique_ptr<HourOfDayStats>>& stats, const ListColumn& first, double x,
                       int32_t m) {
    // The order is row first, station second: with two stations and three rows it is r0s0, r0s1,
    // r1s0, r1s1, r2s0, r2s1. The station count m doubles as the block's mode, so one station
    // gives one count per row and two stations give two. The row count is the first station's, and
    // the others are read by it.
    const int32_t rows = LevelRowCount(first);
    std::vector<int32_t> counts;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t s = 0; s < m; ++s) counts.push_back(stats[static_cast<size_t>(s)]->counts[0][r]);
    DrawNoiseStandards(counts, x, kConditionsY, m, first);
}

}  // namespace

// Walks the column's items, accumulating one at a time into a single reused record. The column is
// left on the last item of the list, so a caller that needs its former item must keep it.
int32_t LevelHourOfDayTable(int32_t hours, std::span<const FmtArea> areas, ListColumn& column) {
    hours = std::clamp(hours, 1, kHours);
    auto stats = std::make_unique<HourOfDayStats>();
    const std::vector<int32_t> items = LevelColumnItems(column, kHourOfDayItems);
    for (size_t i = 0; i < items.size(); ++i) {
        column.currentItem = items[i];
        *stats = HourOfDayStats{};
        AccumHourOfDay(*stats, column, hours);
        const auto k = static_cast<int32_t>(3 * i);
        // The loop runs one step past the last hour to reach the total in results[hours]. For 24
        // hours, h = 5 is drawn at column 30 and h = 24 at 148 instead of 144.
        for (int32_t h = 0; h <= hours; ++h) {
            const double x = h == hours ? kItemTotalX : kHourColumns * h;
            const LevelResult& r = stats->results[h];
            PutLevelCell(areas, k, r.mean, x, 0.0);
            PutLevelCell(areas, k + 1, r.minimum, x, 0.0);
            PutLevelCell(areas, k + 2, r.maximum, x, 0.0);
        }
    }
    // The record is reset for each item, so these counts are the last item's. With an empty list
    // they are still zero and the block shows them as missing.
    DrawNoiseStandards(std::span<const int32_t>(stats->counts[0], static_cast<size_t>(LevelRowCount(column))),
                       kTableConditionsX, kConditionsY, 1, column);
    return 0;
}

int32_t BuildLevelReport7(ListColumn* column) {
    return RunLevelPage(column, [](ListColumn& c) {
        LevelLayout layout;
        // The table takes the even layout number and the graph page the odd one after it: section
        // 3 uses layouts 6 and 7.
        RunLevelSection(c, 2 * c.section, 0, layout, LayoutOffset{}, LayoutOffset{});
        LevelHourOfDayTable(kHours, layout.areas, c);
    });
}

// Plots one graph per item, graph i for item i of the list, with the ranges computed once and used
// both for the bars and for the calculation result. Like the table, it leaves the column on the
// last item.
int32_t LevelHourOfDayGraphs(int32_t hours, const LevelGraphLayout& layout, ListColumn& column) {
    hours = std::clamp(hours, 1, kHours);
    auto stats = std::make_unique<HourOfDayStats>();
    const std::vector<int32_t> items = LevelColumnItems(column, kHourOfDayItems);
    const int32_t calcItem = FirstCalcItem();
    for (size_t i = 0; i < items.size(); ++i) {
        const auto g = static_cast<int32_t>(i);
        column.currentItem = items[i];
        *stats = HourOfDayStats{};
        AccumHourOfDay(*stats, column, hours);
        const std::vector<double> ranges = HourRanges(*stats);
        PlotRangeBars(hours, 1, 1, 1, ranges, layout.GraphOrigin(g), layout.Pair(g), 1, 0.0);
        if (items[i] == calcItem) AppendLevelCalcResults(ranges);
        // The limits apply to one item only, so the graphs of the other items get their axes
        // without limit lines.
        HourAxes(layout, g, column, items[i] == LimitItem(column));
    }
    DrawNoiseStandards(std::span<const int32_t>(stats->counts[0], static_cast<size_t>(LevelRowCount(column))),
                       layout.cells[0].x, kConditionsY, 1, column);
    return 0;
}

int32_t LevelReport7Graph(ListColumn* column) {
    return RunLevelPage(column, [](ListColumn& c) {
        LevelGraphLayout layout;
        // The axis ranges must be made before the section runs, because the section then adds the
        // axis lengths to the same records.
        MakeGraphAxis(layout.axes, kGraphPoints, kHourOfDayItems, 1);
        RunLevelGraphSection(c, 2 * c.section + 1, 0, layout, LayoutOffset{});
        LevelHourOfDayGraphs(kHours, layout, c);
    });
}

int32_t HourOfDayStations(std::span<const ListColumn> columns, int32_t count) {
    // A negative count becomes 0, which the page functions take as nothing to draw. A count of 5
    // over three columns gives 2, and over one column gives 1.
    return std::clamp(count, 0, std::min(kHourOfDayStations, static_cast<int32_t>(columns.size())));
}

// Sums hour by hour, choosing the limits by the band the hour falls in. With a day band from 6 to
// 22 that has limit 1 and a night band without limits, only hours 6 to 21 are added; 30 valid days
// in each of them give 480 valid hours.
HourOfDayTotals LimitedTotals(const HourOfDayStats& stats, const ListColumn& column) {
    HourOfDayTotals t;
    for (int32_t h = 0; h < kHours; ++h) {
        const int32_t b = BandOf(column, h);
        const bool has1 = HasLevelLimit(column.limitPairs[b][0]);
        const bool has2 = HasLevelLimit(column.limitPairs[b][1]);
        if (has1 || has2) t.valid += stats.counts[1][h];
        if (has1) t.complying[0] += stats.counts[2][h];
        if (has2) t.complying[1] += stats.counts[3][h];
    }
    return t;
}

// The result has one offset more than there are bands. Half a segment's width at six columns an
// hour is 3 x hours, and the 4.0 shifts the caption left from that middle. Bands starting at 6 and
// 22 give segments of 6, 16 and 2 hours and so the offsets 14, 44 and 2.
std::vector<double> BandCaptionOffsets(const ListColumn& column) {
    const int32_t bands = LevelBandCount(column);
    std::vector<int32_t> starts{0};
    for (int32_t b = 0; b < bands; ++b) starts.push_back(std::clamp(column.bandPairs[b][0], 0, kHours));
    starts.push_back(kHours);
    std::vector<double> offsets;
    for (size_t k = 0; k + 1 < starts.size(); ++k)
        offsets.push_back(std::floor((starts[k + 1] - starts[k]) * 3.0 + 0.5) - 4.0);
    return offsets;
}

// Lays out the stations as blocks below each other, station s shifted down by s times the lines
// per station. Within a block x is carried from hour to hour and not computed from the hour,
// because band boundaries widen the row by an amount that depends on the column.
int32_t LevelHourOfDayStationTable(int32_t hours, std::span<const FmtArea> areas, std::span<ListColumn> columns,
                                   int32_t m) {
    hours = std::clamp(hours, 1, kHours);
    m = std::clamp(m, 0, std::min(kHourOfDayStations, static_cast<int32_t>(columns.size())));
    if (m == 0) return 0;
    const ListColumn& first = columns[0];
    const int32_t limitItem = LimitItem(first);
    const FmtArea* frame = LevelArea(areas, 0);
    const double perHour = frame ? frame->code1 : kHourColumns;
    const double perStation = frame ? frame->code2 : 0.0;
    const double captionY = frame ? frame->y : 0.0;
    // The lowest line of a station's block, for the separators.
    double lastLine = captionY;
    // Areas the section does not give are passed over, so the separators reach the lowest line
    // actually laid out.
    for (int32_t k = 3; k <= 11; ++k)
        if (const FmtArea* a = LevelArea(areas, k)) lastLine = std::max(lastLine, a->y);
    const std::vector<double> offsets = BandCaptionOffsets(first);
    const std::string& night = LevelWideBandCaption(4, 3);

    std::vector<std::unique_ptr<HourOfDayStats>> stats;
    for (int32_t s = 0; s < m; ++s) {
        ListColumn& column = columns[static_cast<size_t>(s)];
        stats.push_back(LimitItemHours(column, limitItem, hours));
        const HourOfDayStats& st = *stats.back();

        const int32_t bands = LevelBandCount(column);
        const double dy = s * perStation;
        const auto limits = [&](int32_t band, double x) {
            // A column without bands passes -1 here, and the clamp turns it into a valid index.
            const int32_t b = std::clamp(band, 0, kMaxLevelBands);
            PutLevelCell(areas, 1, HasLevelLimit(column.limitPairs[b][0]) ? column.limitPairs[b][0] : -999.0, x, dy);
            PutLevelCell(areas, 2, HasLevelLimit(column.limitPairs[b][1]) ? column.limitPairs[b][1] : -999.0, x, dy);
        };
        // The hours before the first band belong to the last band, which
        // runs past midnight.
        double x = 0.0;
        const double frameX = frame ? frame->x : 0.0;
        if (!offsets.empty()) PutText(frameX + x + offsets[0], captionY + dy, 1, night, 0);
        limits(bands - 1, x);
        // Offset 0 went to the caption before the first band, so the first boundary met in the
        // loop takes offset 1.
        size_t segment = 1;
        for (int32_t h = 0; h < hours; ++h) {
            const int32_t b = BandOf(column, h);
            PutLevelCell(areas, 3, h, x, dy);
            const LevelResult& r = st.results[h];
            PutLevelCell(areas, 4, r.mean, x, dy);
            PutLevelCell(areas, 5, r.minimum, x, dy);
            PutLevelCell(areas, 6, r.maximum, x, dy);
            PutLevelCell(areas, 7, st.counts[1][h], x, dy);
            for (int32_t l = 0; l < 2; ++l) {
                // Hours of a band without this limit leave its two lines blank; areas 8 and 9
                // belong to limit 1, areas 10 and 11 to limit 2.
                if (!HasLevelLimit(column.limitPairs[b][l])) continue;
                PutLevelCell(areas, 8 + 2 * l, st.counts[2 + l][h], x, dy);
                PutLevelCell(areas, 9 + 2 * l, CompliancePercent(st.counts[2 + l][h], st.counts[1][h]), x, dy);
            }
            x += perHour;
            // No separator follows the last hour, so the loop ends before one is looked for.
            if (h + 1 >= hours) break;
            int32_t starting = -1;
            for (int32_t k = 0; k < bands; ++k)
                if (column.bandPairs[k][0] == h + 1) starting = k;
            // The separator runs down through the stations drawn so far.
            const double top = captionY - 1.0;
            const double bottom = lastLine + dy + 1.0;
            if (starting >= 0) {
                // With six columns an hour and a band starting at 6, x is 36 after hour 5. The
                // line is drawn at 36 + 1 - 1 = 36 and hour 6 starts at 38.
                PutLine(frameX + x + kBandRoom / 2.0 - 1.0, top, frameX + x + kBandRoom / 2.0 - 1.0, bottom, kBandLine);
                x += kBandRoom;
                const double offset = segment < offsets.size() ? offsets[segment] : 0.0;
                ++segment;
                PutText(frameX + x + offset, captionY + dy, 1, LevelWideBandCaption(bands, starting), 0);
                limits(starting, x);
            } else {
                PutLine(frameX + x - 1.0, top, frameX + x - 1.0, bottom, kHourLine);
            }
        }
        // The total column: only the hours of bands that have the limit.
        const HourOfDayTotals totals = LimitedTotals(st, column);
        const LevelResult& all = st.results[hours];
        PutLevelCell(areas, 4, all.mean, kStationTotalX, dy);
        PutLevelCell(areas, 5, all.minimum, kStationTotalX, dy);
        PutLevelCell(areas, 6, all.maximum, kStationTotalX, dy);
        PutLevelCell(areas, 7, totals.valid, kStationTotalX, dy);
        for (int32_t l = 0; l < 2; ++l) {
            PutLevelCell(areas, 8 + 2 * l, totals.complying[l], kStationTotalX, dy);
            PutLevelCell(areas, 9 + 2 * l, CompliancePercent(totals.complying[l], totals.valid), kStationTotalX, dy);
        }
    }
    StationConditions(stats, first, kTableConditionsX, m);
    return 0;
}

int32_t BuildLevelReport8(std::span<ListColumn> columns, int32_t count) {
    // m is at most the number of columns, which is what allows columns.first(m) and columns[0]
    // below.
    const int32_t m = HourOfDayStations(columns, count);
    if (m == 0) return 0;
    const LevelNarrowBlank narrow;
    for (int32_t s = 0; s < m; ++s) LoadLevelTables(columns[static_cast<size_t>(s)]);
    ListColumn& first = columns[0];
    LevelGraphLayout layout;
    RunLevelGraphSection(columns.first(static_cast<size_t>(m)), 2 * first.section, m, layout, LayoutOffset{});
    LevelHourOfDayStationTable(kHours, layout.areas, columns, m);
    EndListPage(first);
    return 0;
}

// Graph s belongs to station s, with a line through the hourly means on top of the range bars.
// Limit lines are requested for every station, since the item plotted is always the limit item.
int32_t LevelHourOfDayStationGraphs(int32_t hours, const LevelGraphLayout& layout, std::span<ListColumn> columns,
                                    int32_t m) {
    hours = std::clamp(hours, 1, kHours);
    m = std::clamp(m, 0, std::min(kHourOfDayStations, static_cast<int32_t>(columns.size())));
    if (m == 0) return 0;
    const int32_t limitItem = LimitItem(columns[0]);
    std::vector<std::unique_ptr<HourOfDayStats>> stats;
    for (int32_t s = 0; s < m; ++s) {
        ListColumn& column = columns[static_cast<size_t>(s)];
        stats.push_back(LimitItemHours(column, limitItem, hours));
        const std::vector<double> ranges = HourRanges(*stats.back());
        const std::vector<double> means(stats.back()->means, stats.back()->means + hours);
        PlotRangeBars(hours, 1, 1, 1, ranges, layout.GraphOrigin(s), layout.Pair(s), 1, 0.0);
        PlotLine(hours, 1, 1, 1, means, layout.GraphOrigin(s), layout.Pair(s), 1, 0.0);
        HourAxes(layout, s, column, true);
    }
    StationConditions(stats, columns[0], layout.cells[0].x, m);
    return 0;
}

int32_t LevelReport8Graph(std::span<ListColumn> columns, int32_t count) {
    const int32_t m = HourOfDayStations(columns, count);
    if (m == 0) return 0;
    for (int32_t s = 0; s < m; ++s) LoadLevelTables(columns[static_cast<size_t>(s)]);
    ListColumn& first = columns[0];
    LevelGraphLayout layout;
    // Axes for six graphs are made as for kind 7; only the first m pairs are drawn.
    MakeGraphAxis(layout.axes, kGraphPoints, kHourOfDayItems, 1);
    RunLevelGraphSection(columns.first(static_cast<size_t>(m)), 2 * first.section + 1, m, layout, LayoutOffset{});
    LevelHourOfDayStationGraphs(kHours, layout, columns, m);
    EndListPage(first);
    return 0;
}

}  // namespace tovrin

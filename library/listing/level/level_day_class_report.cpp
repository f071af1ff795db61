// Level report kind 6, by time band and day class; see
// level_day_class_report.h.
#include "level/level_day_class_report.h"

#include <algorithm>
#include <array>
#include <memory>

#include "draw/draw_file.h"
#include "draw/graph_axes.h"
#include "draw/graph_scales.h"
#include "draw/list_page.h"
#include "draw/table_cells.h"
#include "level/level_graph.h"
#include "level/level_month_reports.h"

namespace tovrin {
namespace {

// Builds level report kind 6, a grid of time-band rows by day-class columns, as tables and
// range-bar graphs. BuildLevelReport6 loads the level tables, then picks by section either one
// page with table and graphs together or a table page followed by a graph page. The page functions
// run a layout section first, since the areas, axes and origins it leaves in the layout place
// everything drawn afterwards. The table and the graphs each accumulate their own statistics from
// the column. When the current item is the limit item, a compliance page follows the table page.
constexpr double kNone = -999.0;
constexpr int32_t kConditionsY = 59;
constexpr double kTableConditionsX = 12.0;
constexpr int32_t kClasses = kLevelDayClasses;
// The last class column gathers all days; the conditions block and the calculation results read it
// whatever number of classes is drawn.
constexpr int32_t kAllDays = kLevelDayClasses - 1;
constexpr int32_t kCompliancePageNumber = 9;
// Added to a table section number under a narrow window: item 37 has section 7, or 16 when narrow,
// and the compliance page moves from 9 to 18.
constexpr int32_t kNarrowShift = 9;
constexpr int32_t kGraphRowSection = 9;
constexpr int32_t kNarrowGraphRowSection = 14;

// Passes on each row's valid hours over all days, not per class, so the span must be cut to the
// rows in use.
void Conditions(const BandDayClassStats& stats, int32_t rows, double x, const ListColumn& column) {
    std::array<int32_t, kLevelTableRows> hours{};
    for (int32_t r = 0; r < rows; ++r) hours[static_cast<size_t>(r)] = stats.counts[0][r][kAllDays];
    DrawNoiseStandards(std::span<const int32_t>(hours.data(), static_cast<size_t>(rows)), x, kConditionsY, 1, column);
}

// The item's own section: the item minus 30 (not reduced modulo 100).
int32_t ItemSection(int32_t item) { return item - 30; }

// Mode 1 of the table adds the complying hours and percentages to the valid hours. It opens and
// ends a page of its own, so the caller must have ended the previous one.
void CompliancePage(ListColumn& column, int32_t file, int32_t number) {
    const LevelNarrowBlank narrow;
    LevelLayout layout;
    RunLevelSection(column, file, number, layout, LayoutOffset{}, LayoutOffset{});
    LevelDayClassTable(kClasses, layout.areas, column, 1);
    EndListPage(column);
}

// One band's limit over the whole width of its graph (the window row has
// none).
void LimitGrid(const LevelGraphLayout& layout, ListColumn& column, int32_t row) {
    DrawGraphGrid(column, layout.GraphOrigin(row), layout.Pair(row), kClasses + 1, row, 0, 0, 2);
}

void LimitGrids(const LevelGraphLayout& layout, ListColumn& column, int32_t rows) {
    if (column.currentItem != LimitItem(column)) return;
    for (int32_t r = 0; r < rows; ++r) LimitGrid(layout, column, r);
}

// The noise scale (40 to 90 dB in the sample) would put the 92 dB management
// target of low-frequency sound above the graph and cut vibration levels
// below 40 dB off: vibration and low-frequency sound take their own scale
// rows, as their monthly graphs do.
int32_t DayClassGraphType(const ListColumn& column) {
    const int32_t own = LevelGraphType(column.category);
    return own < 0 ? 1 : own;
}

}  // namespace

// Cells 1 and 2 are the complying hours and their percentage for the first limit, 3 and 4 the same
// for the second. For k = 3, limit is 1 and the hours come from counts[2], because counts[0] holds
// the valid hours that the percentage divides by. A limit that is not set gives -999, which keeps
// it apart from a true count of 0.
double DayClassComplianceCell(const BandDayClassStats& stats, const ListColumn& column, int32_t row, int32_t dayClass,
                              int32_t k) {
    const int32_t limit = k <= 2 ? 0 : 1;
    if (!HasLevelLimit(column.limitPairs[0][limit])) return kNone;
    const int32_t complying = stats.counts[1 + limit][row][dayClass];
    if (k == 1 || k == 3) return complying;
    return CompliancePercent(complying, stats.counts[0][row][dayClass]);
}

int32_t LevelDayClassTable(int32_t classes, std::span<const FmtArea> areas, ListColumn& column, int32_t mode) {
    classes = std::clamp(classes, 0, kClasses);
    auto stats = std::make_unique<BandDayClassStats>();
    AccumBandDayClass(*stats, column);
    const int32_t rows = LevelRowCount(column);
    // Area 0 holds the step between cells, not a cell: row 2, class 3 is drawn 3 * code1 across
    // and 2 * code2 down from the first. Without it all cells would fall on one spot.
    const FmtArea* step = LevelArea(areas, 0);
    const double dx = step ? step->code1 : 0.0;
    const double dy = step ? step->code2 : 0.0;
    const int32_t gap = LevelArea(areas, 1) ? std::max(areas[1].code1, 0) : 0;
    const int32_t cells = mode == 1 ? 5 : 1;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < classes; ++c) {
            const double x = c * dx, y = r * dy;
            const LevelResult& result = stats->results[r][c];
            const double values[3] = {result.minimum, result.mean, result.maximum};
            // Areas 1 to 3 take the minimum, mean and maximum; the size check keeps subspan within
            // the areas given.
            if (LevelArea(areas, 1) && areas.size() >= 4) DrawPeriodBand(1, areas.subspan(1, 3), values, x, y, gap);
            for (int32_t k = 0; k < cells; ++k) {
                const double v = k == 0 ? stats->counts[0][r][c] : DayClassComplianceCell(*stats, column, r, c, k);
                // Area 4 is the valid hours, areas 5 to 8 the compliance cells of mode 1.
                PutLevelCell(areas, 4 + k, v, x, y);
            }
        }
    Conditions(*stats, rows, kTableConditionsX, column);
    return 0;
}

int32_t LevelDayClassGraphs(int32_t classes, const LevelGraphLayout& layout, ListColumn& column) {
    classes = std::clamp(classes, 1, kClasses);
    auto stats = std::make_unique<BandDayClassStats>();
    AccumBandDayClass(*stats, column);
    const int32_t rows = LevelRowCount(column);
    const std::vector<std::string> labels = LevelDayClassLabels();
    for (int32_t r = 0; r < rows; ++r) {
        std::vector<double> ranges;
        for (int32_t c = 0; c < classes; ++c) {
            const LevelResult& result = stats->results[r][c];
            // Three values per class, in the order minimum, mean, maximum, laid end to end for the
            // row's bars.
            ranges.insert(ranges.end(), {result.minimum, result.mean, result.maximum});
        }
        const CellPoint origin = layout.GraphOrigin(r);
        const auto axes = layout.Pair(r);
        PlotRangeBars(classes, 1, 1, 1, ranges, origin, axes, 1, 0.0);
        DrawValueAxis(origin, axes[0], labels, 0.0, 1, 1);
        DrawYAxis(origin, axes[1], 0.0, 0);
    }
    // Calculation mode: the evaluation window over all days.
    const LevelResult& window = stats->results[rows - 1][kAllDays];
    const double values[kDayClassCalcValues] = {window.minimum, window.mean, window.maximum};
    AppendLevelCalcResults(values);
    Conditions(*stats, rows, layout.cells[0].x, column);
    return 0;
}

int32_t LevelDayClassTableAndGraph(ListColumn& column, int32_t sectionNumber) {
    // Sections 0, 1 and 3 use layout files 0, 2 and 6; section 2 takes files 4 and 5 through its
    // separate pages.
    const int32_t file = 2 * sectionNumber;
    const int32_t w = NarrowNoiseWindow(column) ? kNarrowShift : 0;
    const int32_t rows = LevelRowCount(column);
    LevelGraphLayout layout;
    // The axes must be set before the section runs with this layout; the graph count is capped at
    // what the layout can hold.
    MakeGraphAxis(layout.axes, kClasses, std::min(rows + 1, kLevelGraphs), DayClassGraphType(column));
    RunLevelGraphSection(column, file, w + ItemSection(column.currentItem), layout, LayoutOffset{});
    LevelDayClassTable(kClasses, layout.areas, column, 0);
    // The graphs are pictures: a table export of the page stops here.
    WriteExportType(0);
    LimitGrids(layout, column, rows);
    LevelDayClassGraphs(kClasses, layout, column);
    EndListPage(column);
    if (column.currentItem == LimitItem(column)) CompliancePage(column, file, w + kCompliancePageNumber);
    return 0;
}

int32_t LevelDayClassPage(ListColumn& column, int32_t file) {
    const bool narrow = NarrowNoiseWindow(column);
    LevelLayout layout;
    RunLevelSection(column, file, (narrow ? kNarrowShift : 0) + ItemSection(column.currentItem), layout,
                    LayoutOffset{}, LayoutOffset{});
    LevelDayClassTable(kClasses, layout.areas, column, 0);
    EndListPage(column);
    if (column.currentItem == LimitItem(column))
        CompliancePage(column, file, (narrow ? kNarrowShift : 0) + kCompliancePageNumber);
    return 0;
}

int32_t LevelDayClassGraphPage(ListColumn& column, int32_t file) {
    const int32_t rows = LevelRowCount(column);
    const int32_t t = NarrowNoiseWindow(column) ? kNarrowGraphRowSection : kGraphRowSection;
    LevelGraphLayout layout;
    MakeGraphAxis(layout.axes, kClasses, std::min(rows + 1, kLevelGraphs), DayClassGraphType(column));
    RunLevelGraphSection(column, file, ItemSection(column.currentItem), layout, LayoutOffset{});
    for (int32_t r = 0; r < rows; ++r) {
        // Each row has a section of its own, from 9 up, or from 14 up under a narrow window. The
        // limit grid goes down here, before the bars are drawn.
        RunLevelGraphSection(column, file, t + r, layout, LayoutOffset{}, r);
        if (column.currentItem == LimitItem(column)) LimitGrid(layout, column, r);
    }
    LevelDayClassGraphs(kClasses, layout, column);
    EndListPage(column);
    return 0;
}

// A null column, or a section outside 0 to 3, draws nothing and still returns 0.
int32_t BuildLevelReport6(ListColumn* column) {
    if (!column) return 0;
    ListColumn& c = *column;
    LoadLevelTables(c);
    switch (c.section) {
    case 0:
    case 1:
    case 3:
        LevelDayClassTableAndGraph(c, c.section);
        break;
    case 2:
        LevelDayClassPage(c, 4);
        LevelDayClassGraphPage(c, 5);
        break;
    default:
        break;
    }
    return 0;
}

}  // namespace tovrin

// Level report kinds 9 and 109; see level_distribution.h.
#include "level/level_distribution.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "draw/graph_axes.h"
#include "draw/graph_scales.h"
#include "draw/list_page.h"
#include "draw/table_cells.h"
#include "layout/layout_interpreter.h"
#include "level/level_frame.h"
#include "level/level_graph.h"
#include "level/level_page_parts.h"

namespace tovrin {
namespace {

constexpr int32_t kClassModeNoise = 0;
constexpr int32_t kClassModeVibration = 1;
constexpr int32_t kVibrationItemBase = 530;
// Cells of a class: the highest class on top, two lines apart.
constexpr double kClassLines = 2.0;
constexpr double kTopClassOffset = 18.0;
// The lower display limit of a vibration meter, as a caption's upper end.
constexpr double kBelowDisplayLimit = 29.0;

bool IsVibration(const ListColumn& column) { return column.category == kCategoryVibration; }

// A section run that fills areas, graph cells and their axes; the page's
// stations are handed over so that the layout can name each of them.
void RunSection(std::span<ListColumn> columns, int32_t layoutIndex, int32_t number, std::span<FmtArea> areas,
                std::span<FmtCell> cells, std::span<AxisRecord> axes) {
    ListColumn& column = columns[0];
    column.areaReset = static_cast<int32_t>(areas.size());
    column.cellReset = static_cast<int32_t>(cells.size());
    LayoutRecords records;
    records.areas = areas;
    records.cells = cells;
    records.axes = axes;
    RunFmtSection(layoutIndex, 0, number, columns, records, LayoutOffset{}, LayoutOffset{});
}

// The caption of the lowest vibration class: on confirmed data the cell
// formatter shows 0.0 as "<30" (below the lower display limit); preliminary
// data have no display limit, so the class reads "～29".
void VibrationFloorCaption(const ListColumn& column, double x, double y) {
    if (column.kind != 0) {
        PutCell("S3", 0.0, x, y, 0);
    } else {
        const double values[3] = {-888.0, kBelowDisplayLimit, 0.0};
        DrawPeriodCaption(3, "I3", values, x, y, 0);
    }
}

// The lowest class's captions of a vibration histogram page, two to a row
// (areas 2 k and 2 k + 1 under row k's histograms) for the page's rows.
void FloorCaptions(const ListColumn& column, std::span<const FmtArea> areas, int32_t rows) {
    const auto n = std::min<size_t>(areas.size(), static_cast<size_t>(2 * rows));
    for (size_t a = 0; a < n; ++a) {
        if (areas[a].code1 < -990) continue;
        VibrationFloorCaption(column, areas[a].x, areas[a].y - kClassLines);
    }
}

// Valid hours per row, the stations side by side within a row.
std::vector<int32_t> RowHours(std::span<const LevelClassStats* const> stats, int32_t m, int32_t rows) {
    std::vector<int32_t> hours;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t s = 0; s < m; ++s) hours.push_back(static_cast<int32_t>(stats[static_cast<size_t>(s)]->summary[r][0]));
    return hours;
}

void Conditions(std::span<const LevelClassStats* const> stats, int32_t m, const ListColumn& column, double x) {
    const std::vector<int32_t> hours = RowHours(stats, m, LevelRowCount(column));
    DrawNoiseStandards(hours, x, kDistributionConditionsY, m, column);
}

thread_local double t_ownScale[2] = {kClassBase, 5.0};

}  // namespace

int32_t DistributionStations(int32_t count) { return std::clamp(count, 0, 2); }

void SetClassScale(ListColumn& column, double width) {
    if (!column.classScale) column.classScale = t_ownScale;
    column.classScale[0] = kClassBase;
    column.classScale[1] = width;
}

std::array<double, kLevelClasses> ClassShares(const LevelClassStats& stats, int32_t row) {
    std::array<double, kLevelClasses> shares{};
    for (int32_t c = 0; c < kLevelClasses; ++c) shares[static_cast<size_t>(c)] = stats.shares[row][c];
    return shares;
}

int32_t LevelClassTable(std::span<ListColumn> columns, std::span<const FmtArea> areas, int32_t m, bool vibration) {
    m = std::min<int32_t>(m, static_cast<int32_t>(columns.size()));
    if (m <= 0 || areas.size() < 7) return 0;
    std::array<std::unique_ptr<LevelClassStats>, 2> stats;
    std::array<const LevelClassStats*, 2> views{};
    const FmtArea& hoursArea = areas[1];
    const FmtArea& shareArea = areas[2];
    const std::string_view hoursCode = CellFormatCode(hoursArea);
    const std::string_view shareCode = CellFormatCode(shareArea);
    for (int32_t s = 0; s < m; ++s) {
        const auto si = static_cast<size_t>(s);
        stats[si] = std::make_unique<LevelClassStats>();
        views[si] = stats[si].get();
        ListColumn& column = columns[si];
        AccumLevelClasses(*stats[si], column, vibration ? kClassModeVibration : kClassModeNoise);
        const LevelClassStats& d = *stats[si];
        for (int32_t r = 0; r < LevelRowCount(column); ++r) {
            const double x = r * hoursArea.code1 + s * hoursArea.code2;
            double shareSum = 0.0;
            for (int32_t k = 0; k < kLevelClasses; ++k) {
                const double y = kTopClassOffset - kClassLines * k;
                PutCell(hoursCode, d.counts[r][k], x + hoursArea.x, y + hoursArea.y, 0);
                PutCell(shareCode, d.shares[r][k], x + shareArea.x, y + shareArea.y, 0);
                shareSum += d.shares[r][k];
            }
            PutCell(hoursCode, d.summary[r][0], x + hoursArea.x, areas[3].y, 0);
            PutCell(shareCode, shareSum, x + shareArea.x, areas[3].y, 0);
            // Mean, minimum and maximum; summary holds minimum, mean, maximum.
            const double figures[3] = {d.summary[r][2], d.summary[r][1], d.summary[r][3]};
            for (size_t a = 0; a < 3; ++a) {
                const FmtArea& area = areas[4 + a];
                PutCell(CellFormatCode(area), figures[a], x + area.x, area.y, 0);
            }
        }
    }
    Conditions(std::span<const LevelClassStats* const>(views.data(), static_cast<size_t>(m)), m, columns[0],
               kDistributionConditionsX);
    return 0;
}

int32_t BuildLevelReport9(std::span<ListColumn> columns, int32_t count, int32_t axisValue) {
    const int32_t m = std::min<int32_t>(DistributionStations(count), static_cast<int32_t>(columns.size()));
    if (m <= 0) return 0;
    ListColumn& first = columns[0];
    for (int32_t s = 0; s < m; ++s) {
        SetClassScale(columns[static_cast<size_t>(s)], axisValue);
        LoadLevelTables(columns[static_cast<size_t>(s)]);
    }
    const int32_t index = LevelItemIndex(first.currentItem);
    if (index < 0) return 0;
    std::array<FmtArea, kLevelAreas> areas{};
    RunSection(columns.first(static_cast<size_t>(m)), 2 * first.section, index + (NarrowNoiseWindow(first) ? 9 : 0), areas, {}, {});
    const bool vibration = IsVibration(first);
    if (vibration) VibrationFloorCaption(first, areas[0].x, areas[0].y - kClassLines);
    LevelClassTable(columns, areas, m, vibration);
    EndListPage(first);
    return 0;
}

int32_t LevelHistograms(int32_t m, std::span<const FmtCell> graphs, std::span<const AxisRecord> axes,
                        std::span<ListColumn> columns, int32_t first, int32_t rows,
                        std::span<const LevelClassStats* const> distributions, double width) {
    m = std::min({m, static_cast<int32_t>(columns.size()), static_cast<int32_t>(distributions.size())});
    if (m <= 0) return 0;
    const ListColumn& column = columns[0];
    const bool vibration = IsVibration(column);
    const int32_t lastRow = LevelRowCount(column) - 1;
    for (int32_t k = 0; k < rows && k < 3; ++k) {
        const int32_t r = first + k;
        if (r > lastRow) break;
        for (int32_t s = 0; s < 2; ++s) {
            const auto g = static_cast<size_t>(2 * k + s);
            if (g >= graphs.size() || 2 * g + 1 >= axes.size()) continue;
            const std::span<const AxisRecord, 2> pair(&axes[2 * g], 2);
            // An area the layout leaves out has no length: no axis there.
            if (pair[0].length <= 0) continue;
            const CellPoint origin{graphs[g].x, graphs[g].y};
            DrawXAxis(origin, pair[0], 0.0, 0, 0, 0);
            if (s >= m || !distributions[static_cast<size_t>(s)]) continue;
            // The ten classes fill the class axis from the bottom: with one
            // trailing position the plotter steps a tenth of the height per
            // class and draws class i from i + 1 steps up, less half a step;
            // lowered by one and a half steps, class i lies between i and
            // i + 1 tenths of the height, where the limit line on the class
            // scale finds the class edges.
            double sx = 0.0, sy = 0.0;
            GraphScale(pair[0].length, pair[1].length, 1.0, kLevelClasses, &sx, &sy);
            std::array<double, kLevelClasses> shares = ClassShares(*distributions[static_cast<size_t>(s)], r);
            PlotHistogram(kLevelClasses, 1, 0, 1, shares, origin, pair, 1, 1.5 * sy, 0);
            const ListColumn& station = columns[static_cast<size_t>(s)];
            if (station.block == station.currentItem && r < station.count) {
                // The class scale runs from the lowest class's lower edge. In
                // vibration that class holds everything at or below the base,
                // drawn one class wide, so the scale starts a width lower
                // (20 dB for classes of 10 dB) and ends a width lower too.
                std::array<AxisRecord, 2> grid{pair[0], pair[1]};
                const double floor = vibration ? kClassBase - width : kClassBase;
                grid[1].minimum = floor;
                grid[1].maximum = floor + kLevelClasses * width;
                grid[1].step = width;
                DrawGraphGrid(station, origin, grid, kLevelClasses, r, 0, 0, 2);
            }
        }
    }
    return 0;
}

int32_t LevelHistogramPages(std::span<ListColumn> columns, int32_t count, int32_t axisValue) {
    const int32_t m = std::min<int32_t>(DistributionStations(count), static_cast<int32_t>(columns.size()));
    if (m <= 0) return 0;
    ListColumn& first = columns[0];
    std::array<AxisRecord, 2 * kHistogramGraphs> axes{};
    MakeGraphAxis(axes, 0, kHistogramGraphs, 4);
    std::array<std::unique_ptr<LevelClassStats>, 2> stats;
    std::array<const LevelClassStats*, 2> views{};
    for (int32_t s = 0; s < m; ++s) {
        const auto si = static_cast<size_t>(s);
        ListColumn& column = columns[si];
        SetClassScale(column, axisValue);
        LoadLevelTables(column);
        stats[si] = std::make_unique<LevelClassStats>();
        // The bars count in the table's classes, so that vibration's hours
        // at or below the display limit have their bar too.
        AccumLevelClasses(*stats[si], column, IsVibration(first) ? kClassModeVibration : kClassModeNoise);
        views[si] = stats[si].get();
    }
    const int32_t index = LevelItemIndex(first.currentItem);
    if (index < 0) return 0;
    const bool narrow = NarrowNoiseWindow(first);
    int32_t base = index + (first.count < 3 && narrow ? 18 : 0);
    const std::span<const LevelClassStats* const> distributions(views.data(), static_cast<size_t>(m));
    const int32_t pages = first.count >= 3 ? 2 : 1;
    for (int32_t page = 0; page < pages; ++page) {
        std::array<FmtArea, kLevelAreas> areas{};
        std::array<FmtCell, kHistogramGraphs> graphs{};
        std::array<AxisRecord, 2 * kHistogramGraphs> pageAxes = axes;
        RunSection(columns.first(static_cast<size_t>(m)), 2 * first.section + 1, base, areas, graphs, pageAxes);
        LevelHistograms(m, graphs, pageAxes, columns, 3 * page, page == 0 ? 3 : 2, distributions,
                        static_cast<double>(axisValue));
        if (IsVibration(first)) FloorCaptions(first, areas, page == 0 ? 3 : 2);
        const double x = graphs[0].x;
        Conditions(distributions, m, first, x);
        EndListPage(first);
        base += narrow ? 18 : 9;
    }
    return 0;
}

int32_t LevelHistogramPage1(ListColumn& column, int32_t /*count*/, int32_t axisValue) {
    std::array<AxisRecord, 2 * kHistogramGraphs> axes{};
    MakeGraphAxis(axes, 0, kHistogramGraphs, 4);
    SetClassScale(column, axisValue);
    LoadLevelTables(column);
    const int32_t section = column.currentItem - kVibrationItemBase;
    // Only vibration items have a histogram page.
    if (section < 0) return 0;
    auto stats = std::make_unique<LevelClassStats>();
    AccumLevelClasses(*stats, column, kClassModeVibration);
    std::array<FmtArea, kLevelAreas> areas{};
    std::array<FmtCell, kHistogramGraphs> graphs{};
    RunSection(std::span<ListColumn>(&column, 1), 2 * column.section + 1, section, areas, graphs, axes);
    const LevelClassStats* view = stats.get();
    LevelHistograms(1, graphs, axes, std::span<ListColumn>(&column, 1), 0, 3,
                    std::span<const LevelClassStats* const>(&view, 1), static_cast<double>(axisValue));
    FloorCaptions(column, areas, 3);
    EndListPage(column);
    return 0;
}

}  // namespace tovrin

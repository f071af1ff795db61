// Level report kinds 10 and 11; see level_direction_reports.h.
#include "level/level_direction_reports.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

#include "draw/graph_scales.h"
#include "draw/list_page.h"
#include "draw/table_cells.h"
#include "draw/wind_rose.h"
#include "level/level_graph.h"
#include "level/level_month_reports.h"
#include "level/level_page_parts.h"

namespace tovrin {
namespace {

constexpr double kNone = -999.0;
constexpr int32_t kBlock[4] = {1, 0, 2, 3};
constexpr int32_t kShareRoseSection = 18;
constexpr int32_t kSpeedRoseSection = 19;

// Hours per row, for the conditions block.
std::array<int32_t, kLevelTableRows> RowHours(const WindDirectionStats& stats, int32_t rows) {
    std::array<int32_t, kLevelTableRows> hours{};
    for (int32_t r = 0; r < rows; ++r) hours[static_cast<size_t>(r)] = static_cast<int32_t>(stats.totals[r][1]);
    return hours;
}

void Conditions(const WindDirectionStats& stats, int32_t rows, const ListColumn& column) {
    const auto hours = RowHours(stats, rows);
    DrawNoiseStandards(std::span<const int32_t>(hours.data(), static_cast<size_t>(rows)), kConditionsX, kConditionsY,
                       1, column);
}

// The scale of a rose that the level scales do not give: rings of a round
// step that cover the largest value of the rows.
void RoundScale(FmtWindow& window, double largest, const double* steps, size_t stepCount) {
    const int32_t rings = window.ringCount >= 1 && window.ringCount <= 9 ? window.ringCount : 4;
    window.ringCount = rings;
    double step = steps[stepCount - 1];
    for (size_t k = 0; k < stepCount; ++k)
        if (steps[k] * rings >= largest) {
            step = steps[k];
            break;
        }
    window.minimum = 0.0;
    window.step = step;
    window.maximum = step * rings;
}

// The level rose of vibration and low-frequency sound on the category's own
// scale row (minimum, maximum and pitch), as their graphs are: the noise
// pair (40 to 80 dB in the sample) leaves a night's vibration levels of
// about 36 dB inside its centre ring, where no sector is drawn, and puts
// low-frequency levels over 80 dB beyond its rim. Noise keeps its pair.
void CategoryLevelScale(FmtWindow& window, int32_t category) {
    const int32_t own = LevelGraphType(category);
    if (own < 0 || category == kCategoryNoise) return;
    double out[kScaleFields] = {};
    double pitch = 0.0;
    ScaleRowByGraph(out, &pitch, own);
    window.minimum = out[1];
    window.maximum = out[0];
    const int32_t rings = std::max(window.ringCount, 1);
    window.step = pitch > 0.0 ? pitch : (window.maximum - window.minimum) / rings;
}

void DrawRoses(const std::array<std::array<FmtCell, kLevelRoseCells>, 3>& tables, std::span<const FmtWindow, 3> windows,
               const WindDirectionStats& stats, const ListColumn& column, std::span<const FmtArea> areas) {
    const int32_t rows = LevelRowCount(column);
    const LayoutOffset offset{};
    const auto format = [&](size_t k) { return k < areas.size() ? CellFormatCode(areas[k]) : std::string_view(); };
    for (int32_t r = 0; r < rows; ++r) {
        const auto& f = stats.figures[r];
        const double hours = std::trunc(stats.totals[r][1]);
        const auto at = [&](int32_t t) {
            const FmtCell& c = tables[static_cast<size_t>(t)][static_cast<size_t>(r)];
            return CellPoint{c.x, c.y};
        };
        const std::span<const double, 16> shares(&f[0], 16);
        const std::span<const double, 16> speeds(&f[2 * kWindCodes], 16);
        const std::span<const double, 16> levels(&f[3 * kWindCodes], 16);
        DrawRosePlot(shares, at(0), windows[0], offset);
        DrawRoseLabels(format(0), f[16], at(0), offset, 0);
        DrawRosePlot(speeds, at(1), windows[1], offset);
        DrawRoseLabels(format(1), hours, at(1), offset, 1);
        FillRoseSectors(levels, at(2), windows[2], offset);
        DrawRoseLabels(format(2), stats.totals[r][3], at(2), offset, 0);
        DrawRoseLabels(format(1), hours, at(2), offset, 1);
    }
    // Calculation mode: the evaluation window's mean levels by direction and
    // its overall mean (calm is not among them).
    const int32_t w = rows - 1;
    double values[kRoseCalcValues];
    for (int32_t d = 0; d < 16; ++d) values[d] = stats.figures[w][3 * kWindCodes + d];
    values[16] = stats.totals[w][3];
    AppendLevelCalcResults(values);
    Conditions(stats, rows, column);
}

}  // namespace

double DirectionTableValue(const WindDirectionStats& stats, int32_t row, int32_t line, int32_t direction) {
    const double v = stats.figures[row][kBlock[line] * kWindCodes + direction];
    return line >= 2 && v <= 0.0 ? kNone : v;
}

double DirectionTableTotal(const WindDirectionStats& stats, int32_t row, int32_t line) {
    const double v = stats.totals[row][kBlock[line]];
    return line >= 2 && v <= 0.0 ? kNone : v;
}

int32_t FillDirectionTable(std::span<const FmtArea> areas, ListColumn& column) {
    auto stats = std::make_unique<WindDirectionStats>();
    AccumWindDirections(*stats, column);
    const int32_t rows = LevelRowCount(column);
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t line = 0; line < 4 && static_cast<size_t>(line) < areas.size(); ++line) {
            const FmtArea& a = areas[static_cast<size_t>(line)];
            const std::string_view code = CellFormatCode(a);
            for (int32_t j = 0; j < kWindCodes; ++j)
                PutCell(code, DirectionTableValue(*stats, r, line, j), kDirectionColumnCells * j + a.x,
                        kDirectionRowLines * r + a.y, 0);
            const double x = line < 2 ? kDirectionCountsTotalX : kDirectionMeansTotalX;
            PutCell(code, DirectionTableTotal(*stats, r, line), x + a.x, kDirectionRowLines * r + a.y, 0);
        }
    }
    Conditions(*stats, rows, column);
    return 0;
}

int32_t BuildLevelReport10(ListColumn* column) {
    if (!column) return 0;
    ListColumn& c = *column;
    const int32_t s = LevelSectionNumber(c, c.currentItem);
    if (s < 0) return 0;
    LoadLevelTables(c);
    LevelLayout layout;
    RunLevelSection(c, c.section, s, layout, LayoutOffset{}, LayoutOffset{});
    FillDirectionTable(layout.areas, c);
    EndListPage(c);
    return 0;
}

int32_t FillDirectionRoses(const std::array<std::array<FmtCell, kLevelRoseCells>, 3>& tables,
                           std::span<const FmtWindow, 3> windows, ListColumn& column,
                           std::span<const FmtArea> areas) {
    auto stats = std::make_unique<WindDirectionStats>();
    AccumWindDirections(*stats, column);
    DrawRoses(tables, windows, *stats, column, areas);
    return 0;
}

int32_t BuildLevelReport11(ListColumn* column) {
    if (!column) return 0;
    ListColumn& c = *column;
    LoadLevelTables(c);
    const int32_t s = LevelSectionNumber(c, c.currentItem);
    if (s < 0) return 0;

    auto stats = std::make_unique<WindDirectionStats>();
    AccumWindDirections(*stats, c);
    const int32_t rows = LevelRowCount(c);

    // The rose windows of the page: the level rose (window 2) on the level
    // scale of the item's category; the share and wind-speed roses on round steps that
    // hold the largest value of the page.
    std::array<FmtWindow, 3> windows{};
    windows[0].ringCount = 4;
    windows[2].ringCount = 4;
    const int32_t items[2] = {c.currentItem, -1};
    MakeLevelAxis(c.axisCode, items, windows, 0);
    CategoryLevelScale(windows[2], c.category);
    double largestShare = 0.0, largestSpeed = 0.0;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t d = 0; d < 16; ++d) {
            largestShare = std::max(largestShare, stats->figures[r][d]);
            largestSpeed = std::max(largestSpeed, stats->figures[r][2 * kWindCodes + d]);
        }
    static constexpr double kShareSteps[] = {5.0, 10.0, 20.0, 25.0};
    static constexpr double kSpeedSteps[] = {0.5, 1.0, 2.0, 5.0};
    RoundScale(windows[0], largestShare, kShareSteps, std::size(kShareSteps));
    RoundScale(windows[1], largestSpeed, kSpeedSteps, std::size(kSpeedSteps));

    // The three frames share one area array: the labels' formats are those
    // of the last section, the item's.
    std::array<std::array<FmtCell, kLevelRoseCells>, 3> tables{};
    LevelLayout layout;
    const int32_t sections[3] = {kShareRoseSection, kSpeedRoseSection, s};
    for (size_t k = 0; k < 3; ++k) {
        layout.cells = {};
        RunLevelSection(c, c.section, sections[k], layout, LayoutOffset{}, LayoutOffset{}, &windows[k]);
        tables[k] = layout.cells;
    }
    DrawRoses(tables, windows, *stats, c, layout.areas);
    EndListPage(c);
    return 0;
}

}  // namespace tovrin

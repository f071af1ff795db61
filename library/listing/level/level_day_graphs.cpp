// Level report kinds 2 and 4; see level_day_graphs.h.
#include "level/level_day_graphs.h"

#include <algorithm>
#include <array>
#include <vector>

#include "control_record.h"
#include "dates.h"
#include "day_blocks.h"
#include "draw/graph_axes.h"
#include "draw/graph_scales.h"
#include "draw/list_page.h"
#include "job/list_job.h"
#include "layout/layout_interpreter.h"
#include "level/level_frame.h"
#include "level/level_graph.h"
#include "level/level_stats.h"
#include "time_table.h"

namespace tovrin {
namespace {

constexpr double kNone = -999.0;
constexpr int32_t kDayHours = 24;
// The L-values of noise point 1 a day graph shows, in the order the marks
// take them: L5, L50, L95, Lmax, Lmin, Leq.
constexpr std::array<int32_t, 6> kDayGraphItems = {31, 33, 35, 36, 37, 38};
constexpr int32_t kWindSpeed = 12;
constexpr int32_t kWindDirection = 13;
constexpr int32_t kPrecipitation = 16;
constexpr double kPrecipitationBarWidth = 2.0;
constexpr int32_t kSolidLine = 1;
constexpr int32_t kRangeBarKind = 1;
// Vibration below this is under the meter's range: confirmed graphs show it
// at the bottom of the range.
constexpr double kVibrationFloor = 30.0;

struct GraphLayout {
    std::array<FmtArea, kLevelAreas> areas{};
    std::array<FmtCell, kLevelGraphAreas> cells{};
    std::array<AxisRecord, 2 * kLevelGraphAreas> axes{};
};

void RunGraphSection(ListColumn& column, int32_t number, GraphLayout& layout) {
    column.areaReset = kLevelAreas;
    column.cellReset = kLevelGraphAreas;
    LayoutRecords records;
    records.areas = layout.areas;
    records.cells = layout.cells;
    records.axes = layout.axes;
    RunFmtSection(column.section, 0, number, std::span<ListColumn>(&column, 1), records, {0, 0}, {0, 0});
}

bool HasCell(const FmtCell& cell) { return cell.x > -990.0 && cell.y > -990.0; }

CellPoint PointOf(const FmtCell& cell) { return {cell.x, cell.y}; }

std::span<const AxisRecord, 2> Pair(std::span<const AxisRecord> axes, size_t g) {
    return std::span<const AxisRecord, 2>(axes.subspan(2 * g, 2));
}

// Cells of one x step of an axis pair laid out over points positions.
double StepOf(const AxisRecord& x, int32_t points) { return points > 0 ? (x.length - 1.0) / points : 0.0; }

}  // namespace

int32_t LevelCurveSwitches(const int32_t* list, int32_t count) {
    const auto at = [&](int32_t k) { return list && k < count ? list[k] : 0; };
    int32_t curves = 0;
    if (at(0) == 1) curves |= kCurveCircle;
    if (at(1) == 1) curves |= kCurveRange;
    if (at(2) == 1) curves |= kCurveCross;
    if (at(3) == 1) curves |= kCurveStars;
    return curves;
}

int32_t LevelDayGraph(int32_t hours, std::span<const FmtCell> cells, std::span<const AxisRecord> axes,
                      const ListColumn& column, int32_t selectionValue, int32_t curves) {
    if (cells.empty() || axes.size() < 2 * kLevelGraphAreas) return 0;
    hours = std::clamp(hours, 1, kDayHours);
    // The graph shows noise point 1 whatever the column's category, so its
    // instantaneous values follow the station's noise schedule; without one
    // the graph shows the hourly values.
    const int32_t noiseCount = column.control ? column.control->noise.countPerHour : 0;
    const int32_t perHour = selectionValue != 0 ? 1 : noiseCount;
    const bool hourly = perHour <= 1;
    const int32_t m = std::max(perHour, 1);
    const int32_t points = selectionValue == 0 ? hours + 1 : hours;
    // Hour h stands at hour label h, with one empty position after the last
    // label: the labels run over points steps, a series of hours x m values
    // over hours x m + trail - 1.
    const int32_t trail = m * (points - hours) + 1;
    const CellPoint levels = PointOf(cells[0]);

    if (HasCell(cells[0])) {
        std::vector<double> marks(kDayGraphItems.size() * static_cast<size_t>(hours * m), kNone);
        std::vector<double> line(static_cast<size_t>(hours * m), kNone);
        ReadItemSeries(marks, line, column, kDayGraphItems, static_cast<int32_t>(kDayGraphItems.size()), column.block,
                       hourly ? 1 : 0);
        PlotMarks(hours, m, 0, trail, marks, levels, Pair(axes, 0), kRangeBarKind, 0.0, curves);
        PlotLine(hours, m, 0, trail, line, levels, Pair(axes, 0), kSolidLine, 0.0);
        // The limit of hour k spans the hour from its own label to the next.
        const double u = StepOf(axes[0], points);
        DrawGraphGrid(column, {levels.x - u, levels.y}, Pair(axes, 0), hours + 1, column.count, 0,
                      points - 1 - hours, 0);
    }

    if (cells.size() > 1 && HasCell(cells[1])) {
        const CellPoint weather = PointOf(cells[1]);
        // Two days, so that the instantaneous graph's last position (the
        // next day's first hour) has its weather.
        std::array<double, 2 * kDayHours> series{};
        const auto read = [&](int32_t item) {
            series.fill(kNone);
            ReadDaysFromStart(series, column, 2, item, kHourlyValues, false);
            return std::span<const double>(series.data(), static_cast<size_t>(points));
        };
        PlotWindArrows(points, 1, 0, 1, read(kWindDirection), weather, Pair(axes, 1), 0, 1);
        PlotBars(points, 1, 0, 1, read(kPrecipitation), weather, Pair(axes, 2), 0, 0.0, kPrecipitationBarWidth);
        PlotLine(points, 1, 0, 1, read(kWindSpeed), weather, Pair(axes, 1), kSolidLine, 0.0);
    }

    for (size_t g = 0; g < 3 && g < cells.size(); ++g) {
        if (!HasCell(cells[g])) continue;
        const CellPoint at = PointOf(cells[g]);
        if (g < 2) DrawClassAxis(at, axes[2 * g], 0.0, 0, kDayHours - 1, -1, 0, 1);
        // The precipitation axis stands on the right of its area.
        DrawYAxis(at, axes[2 * g + 1], 0.0, g == 2 ? axes[2 * g].length : 0);
    }
    return 0;
}

int32_t BuildLevelReport2(ListColumn* column, int32_t selectionValue, const int32_t* axisList, int32_t axisCount) {
    if (!column) return 0;
    ListColumn& c = *column;
    GraphLayout layout;
    MakeGraphAxis(layout.axes, selectionValue == 0 ? kDayHours + 1 : kDayHours, 3, 0);
    const int32_t curves = LevelCurveSwitches(axisList, axisCount);
    LoadLevelTables(c);
    RunGraphSection(c, selectionValue, layout);
    LevelDayGraph(kDayHours, layout.cells, layout.axes, c, selectionValue, curves);
    EndListPage(c);
    return 0;
}

int32_t LevelBandDaysGraph(int32_t days, FmtCell cell, std::span<const AxisRecord, 2> axes, const ListColumn& column,
                           int32_t band) {
    days = std::clamp(days, 0, kMaxBandDays);
    std::array<double, 3 * (kMaxBandDays + 1)> values;
    values.fill(kNone);
    BandDaysStats stats;
    AccumBandDays(stats, column, days, 0, band);
    for (int32_t d = 0; d < days; ++d) {
        const LevelResult& r = stats.results[d];
        values[static_cast<size_t>(3 * d)] = r.minimum;
        values[static_cast<size_t>(3 * d + 1)] = r.mean;
        values[static_cast<size_t>(3 * d + 2)] = r.maximum;
    }
    const int32_t points = static_cast<int32_t>(axes[0].maximum);
    const int32_t count = std::clamp(column.count, 0, kMaxLevelBands);
    if (ListJob().noDraw) {
        if (band == count) {
            for (int32_t i = 0; i < 3 * days; ++i) StoreCalcResult(i, values[static_cast<size_t>(i)]);
            AdvanceCalcResult(3 * static_cast<int64_t>(points));
        }
        return 0;
    }
    if (column.category == kCategoryVibration && column.kind != 0)
        for (double& v : values)
            if (v > 0.0 && v < kVibrationFloor) v = kVibrationFloor;
    if (!HasCell(cell)) return 0;

    const CellPoint origin = PointOf(cell);
    const int32_t n = std::clamp(points, 0, static_cast<int32_t>(values.size() / 3));
    PlotRangeBars(n, 1, 1, 1, std::span<const double>(values.data(), static_cast<size_t>(3 * n)), origin, axes,
                  kRangeBarKind, 0.0);
    if (column.currentItem == column.block) {
        // A day's limit spans the day's bar from half a day before it.
        const double half = StepOf(axes[0], points + 1) / 2.0;
        DrawGraphGrid(column, {origin.x - half, origin.y}, axes, points, band, 1, 0, 2);
    }
    // Day d stands at its label: one empty position before the first day
    // and after the last, on the labels as on the bars.
    DrawClassAxis(origin, axes[0], 0.0, column.start.day, DaysInMonth(column.start.year, column.start.month), -1, 1,
                  1);
    DrawYAxis(origin, axes[1], 0.0, 0);
    return 0;
}

int32_t BuildLevelReport4(ListColumn* column) {
    if (!column) return 0;
    ListColumn& c = *column;
    int32_t graphType = 0;
    switch (c.category) {
    case kCategoryNoise: graphType = 1; break;
    case kCategoryVibration: graphType = 8; break;
    case kCategoryLowFrequency: graphType = 9; break;
    default: return 0;  // no level scale to draw on
    }
    LoadLevelTables(c);
    const int32_t days = PeriodDays(c);
    if (days > kMaxBandDays) {
        // Its graphs hold 31 days: a longer period is refused, not cut short.
        RefuseReport(kReportTooLarge);
        return -2;
    }
    const int32_t number = c.currentItem % 100 - 30 + (c.category == kCategoryNoise && NarrowNoiseWindow(c) ? 9 : 0);
    const int32_t points = std::max(days, DaysInMonth(c.start.year, c.start.month));
    GraphLayout layout;
    MakeGraphAxis(layout.axes, points, kLevelGraphAreas, graphType);
    RunGraphSection(c, number, layout);
    const int32_t count = std::clamp(c.count, 0, kMaxLevelBands);
    for (int32_t b = 0; b <= count; ++b)
        LevelBandDaysGraph(days, layout.cells[static_cast<size_t>(b)], Pair(layout.axes, static_cast<size_t>(b)), c, b);
    EndListPage(c);
    return 0;
}

}  // namespace tovrin

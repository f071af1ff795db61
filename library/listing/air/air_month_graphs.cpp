// Report 13: the monthly values of a year, and report 19: the values by day
// of the week; see air_graphs.h.
#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "air/air_graphs.h"
#include "draw/draw_primitives.h"
#include "draw/graph_axes.h"
#include "list_column.h"
#include "literals.h"
#include "stats/period_gatherers.h"

namespace tovrin {
namespace {

constexpr int32_t kWindSpeed = 12;
constexpr int32_t kWindDirectionItem = 13;
constexpr int32_t kMonths = 12;
constexpr int32_t kClasses = 8;
constexpr int32_t kLegendSection = 22;
// The legend of several stations' lines: a sample of each station's line
// kind beside its name (28 with the standard's line).
constexpr int32_t kStationLegendSection = 26;
// The frame of several stations' pages: its head names the period alone,
// where one station's frame names the station the page is about.
constexpr int32_t kStationsFrameSection = 30;
constexpr int32_t kClassValueArea = 3;
constexpr int32_t kDailyExtremesMark = 5;
constexpr int32_t kHourlyExtremesMark = 7;
constexpr double kBarWidth = 3.0;
// Half the stroke across a lone month's mark: as long as the legends'
// samples, so that a broken line shows its pattern, and short of the
// neighbouring months.
constexpr double kLoneMonthStroke = 5.0;
// Twelve months, then the extremes of the daily means and of the hours.
constexpr size_t kMonthRoom = 12 + 36 + 36;
constexpr size_t kDailyExtremes = 12;
constexpr size_t kHourlyExtremes = 48;

int32_t SectionOf(int32_t item) { return item < 0 ? 1 - item : item; }
bool DrawnAsBars(int32_t item) { return item == 16 || item == 1012; }

std::array<double, kMonthRoom> Months(const ListColumn& column, int32_t item, int32_t statistic, int32_t yearOrder) {
    std::array<double, kMonthRoom> out;
    out.fill(-999.0);
    GatherMonthStats(out, &column, item, statistic, yearOrder);
    return out;
}

CellPoint Moved(CellPoint p, double dx) { return {p.x + dx, p.y}; }

// Bars of several stations stand side by side, 3 cells apart, centred on
// their month.
double BarShift(size_t stations, size_t s) {
    return -(static_cast<double>(stations) - 1.0) * 1.5 + kBarWidth * static_cast<double>(s);
}

// The monthly line of a series. A month whose neighbours have no value is
// only a mark on the line, the same for every series, so it also gets a
// short stroke of its line's kind across it: the legend's samples then tell
// whose value it is (a month's page, a period with gaps).
void PlotMonthLine(AirGraphPage& page, std::span<const double> values, int32_t lineCode) {
    const std::vector<double> drawn = OnScale(values.first(kMonths), page.axes[1]);
    PlotLine(kMonths, 1, 1, 1, drawn, page.Base(), page.axes, lineCode, 0.0);
    const AxisRecord& y = page.axes[1];
    double sx = 0.0, sy = 0.0;
    GraphScale(page.axes[0].length, y.length, kMonths + 1, y.maximum - y.minimum, &sx, &sy);
    const CellPoint base = page.Base();
    const auto measured = [&](int32_t i) { return i >= 0 && i < kMonths && drawn[static_cast<size_t>(i)] >= -990.0; };
    for (int32_t i = 0; i < kMonths; ++i) {
        if (!measured(i) || measured(i - 1) || measured(i + 1)) continue;
        const double x = base.x + (i + 1) * sx;
        const double at = base.y - (drawn[static_cast<size_t>(i)] - y.minimum) * sy;
        PutLine(x - kLoneMonthStroke, at, x + kLoneMonthStroke, at, lineCode);
    }
}

void DrawMonthAxes(AirGraphPage& page, int32_t yearOrder) {
    DrawZeroLine(page.axes, page.cell, page.origin);
    const int32_t offset[2] = {0, 0};
    DrawMonthAxis(*page.column, page.Base(), page.axes, yearOrder, 1, offset);
}

}  // namespace

int32_t MonthGraphYearOrder(const ListColumn& column) { return column.periodType == 2 ? 1 : 0; }

int32_t PlotMonthlyStations(AirGraphPage& page, std::span<ListColumn> stations, int32_t item, int32_t m,
                            int32_t limitLines, int32_t yearOrder) {
    const int32_t statistic = m == 1 ? 2 : 0;
    if (item == kWindSpeed) {
        page.LayOut(kWindDirectionItem);
        for (const ListColumn& station : stations) {
            if (station.station <= 0) continue;
            ++page.origin.y;
            const auto directions = Months(station, kWindDirectionItem, 0, yearOrder);
            PlotWindArrows(kMonths, 1, 1, 1, std::span<const double>(directions.data(), kMonths), page.Base(),
                           page.axes, 0, 0);
        }
    }
    page.LayOut(SectionOf(item));
    std::array<int32_t, 2> limitPens{};
    DrawLimitLines(3, 1, limitLines, page.origin, kMonths, *page.column, item, page.cell, page.axes, &limitPens);
    CaptionLimitLines(page, item, limitPens);
    for (size_t s = 0; s < stations.size(); ++s) {
        if (stations[s].station <= 0) continue;
        const auto values = Months(stations[s], item, statistic, yearOrder);
        const int32_t mark = page.Mark(static_cast<int32_t>(s));
        if (DrawnAsBars(item))
            PlotBars(kMonths, 1, 1, 1, OnScale(std::span<const double>(values.data(), kMonths), page.axes[1]),
                     Moved(page.Base(), BarShift(stations.size(), s)), page.axes, mark, 0.0, kBarWidth);
        else
            PlotMonthLine(page, values, mark);
        // The range bars take their values as they are: a bar beyond the
        // scale is cut at the graph's edge with the mark that it runs on,
        // where a value put at the edge would read as the scale's end.
        if (m == 1) {
            PlotRangeBars(kMonths, 1, 1, 1, std::span<const double>(values.data() + kDailyExtremes, 3 * kMonths),
                          page.Base(), page.axes, kDailyExtremesMark, 0.0);
            PlotRangeBars(kMonths, 1, 1, 1, std::span<const double>(values.data() + kHourlyExtremes, 3 * kMonths),
                          page.Base(), page.axes, kHourlyExtremesMark, 0.0);
        }
    }
    DrawMonthAxes(page, yearOrder);
    return 0;
}

int32_t PlotMonthlyItemGroup(AirGraphPage& page, int32_t item, int32_t yearOrder) {
    const ItemGroup group = ItemGroupOf(item);
    if (group.series.empty()) return -1;
    ListColumn& column = *page.column;
    page.TimeAxis(group.section, kMonths);
    // The wind speed's row of arrows comes first, with its caption, and
    // the graph's box below it, as the graphs by station draw them: the
    // section's box then closes on the axes.
    if (group.section == kWindSpeed) {
        page.LayOut(kWindDirectionItem);
        ++page.origin.y;
        const auto directions = Months(column, kWindDirectionItem, 0, yearOrder);
        PlotWindArrows(kMonths, 1, 1, 1, std::span<const double>(directions.data(), kMonths), page.Base(), page.axes, 0,
                       0);
    }
    page.LayOut(group.section);
    for (size_t j = 0; j < group.series.size(); ++j) {
        const auto values = Months(column, group.series[j].first, group.series[j].second, yearOrder);
        PlotMonthLine(page, values, page.Mark(static_cast<int32_t>(j)));
    }
    DrawMonthAxes(page, yearOrder);
    return 0;
}

int32_t BuildAirReport13(std::span<ListColumn> columns, int32_t count, int32_t subMode,
                         std::span<const int32_t> options) {
    if (columns.empty()) return 0;
    size_t stations = std::clamp<size_t>(static_cast<size_t>(std::max(count, 1)), 1, columns.size());
    ListColumn& column = columns[0];
    if (stations > 3 && column.category != 0) stations = 3;
    const std::span<ListColumn> drawn = columns.first(stations);
    const auto option = [&](size_t i) { return i < options.size() ? options[i] : 0; };
    const int32_t m = stations == 1 ? option(0) : 0;
    const int32_t yearOrder = MonthGraphYearOrder(column);

    AirGraphPage page;
    const bool severalStations = subMode == 0 && drawn.size() > 1;
    page.Begin(column, 1, severalStations ? kStationsFrameSection : 0);
    // A layout without that frame keeps the one frame for every page.
    if (severalStations && !page.frame.Has(kGraphHeightArea)) page.Begin(column, 1);
    std::set<int32_t> groupsDrawn;
    int32_t graphs = 0;
    for (const int32_t item : AirItemList(column, false)) {
        if (graphs == kGraphsPerPage) break;
        for (ListColumn& c : drawn) c.currentItem = item;
        page.TimeAxis(item % 1000, kMonths);
        int32_t result = 0;
        if (subMode == 0) {
            result = PlotMonthlyStations(page, drawn, item, m, option(1), yearOrder);
        } else {
            if (!groupsDrawn.insert(ItemGroupOf(item).section).second) continue;
            result = PlotMonthlyItemGroup(page, item, yearOrder);
        }
        if (result < 0) continue;
        page.NextGraph();
        ++graphs;
    }
    // Several stations: the legend runs over the page's stations, so that
    // each line's station stands beside a sample of its own line kind (the
    // legend of one station's page shows what the lines and bars are).
    if (severalStations) {
        drawn[0].areaReset = kAirAreas;
        RunFmtSection(page.layoutIndex, 0, kStationLegendSection + 2 * option(1), drawn, page.section.Records(),
                      page.origin, {0, 0});
    } else if (subMode == 0) {
        page.LayOut(kLegendSection + m + 2 * option(1));
    }
    page.End();
    return 0;
}

int32_t PlotWeekdayClasses(AirGraphPage& page, int32_t item) {
    ListColumn& column = *page.column;
    column.currentItem = item;
    page.LayOut(SectionOf(item));
    std::array<double, kClasses> values;
    if (item == kWindSpeed) {
        ++page.origin.y;
        values.fill(-999.0);
        GatherWeekdayStats(values, &column, 0, kWindDirectionItem);
        PlotWindArrows(kClasses, 1, 1, 1, values, page.Base(), page.axes, 0, 0);
        AppendCalcResults(values);
    }
    values.fill(-999.0);
    GatherWeekdayStats(values, &column, 0, item);
    PlotBars(kClasses, 1, 1, 1, OnScale(values, page.axes[1]), page.Base(), page.axes, page.Mark(0), 0.0, kBarWidth);
    const CellPoint origin = ToCellPoint(page.origin);
    for (int32_t k = 0; k < kClasses; ++k)
        if (page.section.Has(kClassValueArea + k))
            PutAreaCell(page.section.areas[static_cast<size_t>(kClassValueArea + k)], values[static_cast<size_t>(k)],
                        origin);
    AppendCalcResults(values);
    std::vector<std::string> labels;
    for (const std::string_view name : lit::kWeekdayClasses) labels.push_back(lit::Cp932(name));
    DrawValueAxis(page.Base(), page.axes[0], labels, 0.0, 1, 1);
    DrawYAxis(page.Base(), page.axes[1], 0.0, 0);
    return 0;
}

int32_t BuildAirReport19(ListColumn* column) {
    if (!column) return 0;
    AirGraphPage page;
    page.Begin(*column, 0);
    int32_t graphs = 0;
    for (const int32_t item : AirItemList(*column, false)) {
        if (graphs == kGraphsPerPage) break;
        // Water items take their scales by item - 1000, as in the other graphs.
        page.TimeAxis(item % 1000, kClasses);
        PlotWeekdayClasses(page, item);
        page.NextGraph();
        ++graphs;
    }
    page.End();
    return 0;
}

}  // namespace tovrin

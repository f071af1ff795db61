// Report 5: daily series, hour-of-day profiles by day class and item groups
// as graphs, and in calculation mode the series themselves; see
// air_graphs.h.
#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "air/air_graphs.h"
#include "dates.h"
#include "draw/graph_axes.h"
#include "host.h"
#include "list_column.h"
#include "literals.h"
#include "numbers.h"
#include "stats/period_gatherers.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

constexpr int32_t kWindSpeed = 12;
constexpr int32_t kWindDirectionItem = 13;
constexpr int32_t kDayHours = 24;
constexpr int32_t kLegendSection = 22;
constexpr int32_t kStationLegendWithLimits = 23;
constexpr int32_t kDayClassSection = 24;
constexpr int32_t kStationRangeLegend = 27;
constexpr int32_t kRangeBarMark = 7;
constexpr double kBarWidth = 3.0;
// A series of days and their (maximum, mean, minimum) triples.
constexpr size_t kSeriesRoom = kDailyTriples + 3 * kDailySeriesDays;

bool DailyMode(int32_t mode) { return mode == 1 || mode == 2 || mode == 5; }

int32_t SectionOf(int32_t item) { return item < 0 ? 1 - item : item; }

bool BarsInMode(int32_t item, int32_t mode) {
    if (mode == 1 || mode == 2) return item == 16 || item == 17 || item == 20 || item == -20;
    return item == 16;
}

struct Series {
    int32_t dayClass;
    int32_t statistic;
};

// The series of a graph of one item: modes 1 and 2 by the series choice s,
// mode 3 the day class of k (with its maxima when s is set), mode 4 the
// three day classes.
std::vector<Series> SeriesOf(int32_t mode, int32_t k, int32_t s) {
    if (mode == 4) return {{ProfileDayClass(0), 0}, {ProfileDayClass(1), 0}, {ProfileDayClass(2), 0}};
    if (mode == 3) {
        std::vector<Series> out{{ProfileDayClass(k), 0}};
        if (s != 0) out.push_back({ProfileDayClass(k), 1});
        return out;
    }
    if (s == 0) return {{0, 0}};
    if (s == 1) return {{0, 0}, {0, 1}};
    return {{0, 2}};
}

std::array<double, kSeriesRoom> Gathered(const ListColumn& column, int32_t series, int32_t dayClass, int32_t statistic,
                                         int32_t item) {
    std::array<double, kSeriesRoom> out;
    out.fill(-999.0);
    GatherPeriodStats(out, &column, series, dayClass, statistic, item);
    return out;
}

// The x labels of a graph: the days of the period from its first day, or
// the hours 1 to 24.
void DrawSeriesAxes(AirGraphPage& page, int32_t mode, int32_t lead) {
    DrawZeroLine(page.axes, page.cell, page.origin);
    const ListColumn& column = *page.column;
    if (DailyMode(mode))
        DrawClassAxis(page.Base(), page.axes[0], 0.0, column.start.day,
                      DaysInMonth(column.start.year, column.start.month), -1, lead, 0);
    else
        DrawClassAxis(page.Base(), page.axes[0], 0.0, 1, kDayHours, -1, 0, 0);
    DrawYAxis(page.Base(), page.axes[1], 0.0, 0);
}

// The x shift of station i's range bars among n stations' bars of a day:
// centred on the day's place, a bar's cap (1.4 cells) and a little room
// apart, closer together when the days stand too close for that.
double RangeBarShift(const AxisRecord& x, int32_t positions, size_t n, size_t i) {
    if (n < 2) return 0.0;
    constexpr double kApart = 1.6;
    const double day = positions > 1 ? (x.length - 1.0) / (positions - 1) : x.length - 1.0;
    const double step = std::min(kApart, day / static_cast<double>(n + 1));
    return (static_cast<double>(i) - static_cast<double>(n - 1) / 2.0) * step;
}

// The small arrows for a long series, and for rows one under another,
// where the large ones of neighbouring rows would meet.
void PlotDirections(AirGraphPage& page, std::span<const double> directions, int32_t points, int32_t lead,
                    bool stacked = false) {
    ++page.origin.y;
    PlotWindArrows(points, 1, lead, 0, directions.first(static_cast<size_t>(points)), page.Base(), page.axes, 0,
                   points > kDayHours || stacked ? 1 : 0);
}

}  // namespace

int32_t SeriesLead(int32_t mode, int32_t points) {
    return mode == 2 && points < kShortSeriesDays ? kShortSeriesDays - points : 0;
}

int32_t SeriesPoints(const ListColumn& column, int32_t mode) {
    if (!DailyMode(mode)) return kDayHours;
    return std::clamp(PeriodDays(column), 0, kDailySeriesDays);
}

ItemGroup ItemGroupOf(int32_t item) {
    switch (item) {
    case 1:
    case 2:
    case 6:
    case 11:
    case 12:
    case 13:
        return {item, {{item, 0}}};
    case 3:
    case 4:
    case 5:
        return {3, {{3, 0}, {4, 0}, {5, 0}}};
    case 7:
    case 8:
    case 19:
        return {19, {{19, 0}, {8, 0}, {7, 0}}};
    case 9:
    case 10:
        return {item, {{item, 0}, {item, 1}}};
    default:
        return {};
    }
}

int32_t PlotItemSeries(AirGraphPage& page, int32_t item, int32_t k, int32_t mode, int32_t points, int32_t s,
                       int32_t e) {
    ListColumn& column = *page.column;
    const std::vector<Series> series = SeriesOf(mode, k, s);
    const int32_t lead = SeriesLead(mode, points);
    const size_t n = static_cast<size_t>(points);
    page.LayOut(SectionOf(item));

    if (item == kWindSpeed) {
        for (const Series& one : series) {
            const auto directions = Gathered(column, mode, one.dayClass, 1, kWindDirectionItem);
            PlotDirections(page, directions, points, lead);
            AppendCalcResults(std::span<const double>(directions).first(n));
        }
    } else {
        // Each line an item's graph draws is named on its title row: which
        // standard a line stands for differs by item (a daily mean's, an
        // hour's, CO's eight hours', NO2's zone).
        std::array<int32_t, 2> limitPens{};
        DrawLimitLines(mode, s, e, page.origin, points, column, item, page.cell, page.axes, &limitPens);
        CaptionLimitLines(page, item, limitPens);
    }

    const bool bars = BarsInMode(item, mode);
    for (size_t j = 0; j < series.size(); ++j) {
        const auto values = Gathered(column, mode, series[j].dayClass, series[j].statistic, item);
        const std::span<const double> points_(values.data(), n);
        if (bars) {
            if (j == 0)
                PlotBars(points, 1, lead, 0, OnScale(points_, page.axes[1]), page.Base(), page.axes, page.Mark(1), 0.0,
                         kBarWidth);
        } else {
            PlotLine(points, 1, lead, 0, OnScale(points_, page.axes[1]), page.Base(), page.axes,
                     page.Mark(static_cast<int32_t>(j) + 1), 0.0);
        }
        if (s >= 2 && (mode == 1 || mode == 2)) {
            const std::span<const double> triples(values.data() + kDailyTriples, 3 * n);
            PlotRangeBars(points, 1, lead, 0, OnScale(triples, page.axes[1]), page.Base(), page.axes, kRangeBarMark,
                          0.0);
        }
        AppendCalcResults(points_);
    }
    DrawSeriesAxes(page, mode, lead);
    return 0;
}

int32_t PlotItemGroupDays(AirGraphPage& page, int32_t item, int32_t points) {
    const ItemGroup group = ItemGroupOf(item);
    if (group.series.empty()) return -1;
    ListColumn& column = *page.column;
    // The group is drawn on the scale of its section's item.
    page.TimeAxis(group.section, points);
    page.LayOut(group.section);
    if (group.section == kWindSpeed) {
        const auto directions = Gathered(column, 1, 0, 1, kWindDirectionItem);
        PlotDirections(page, directions, points, 0);
    }
    for (size_t j = 0; j < group.series.size(); ++j) {
        const auto values = Gathered(column, 1, 0, group.series[j].second, group.series[j].first);
        PlotLine(points, 1, 0, 0,
                 OnScale(std::span<const double>(values.data(), static_cast<size_t>(points)), page.axes[1]),
                 page.Base(), page.axes, page.Mark(static_cast<int32_t>(j) + 1), 0.0);
    }
    DrawSeriesAxes(page, 1, 0);
    return 0;
}

int32_t PlotStationSeries(AirGraphPage& page, std::span<ListColumn> stations, int32_t item, int32_t k, int32_t mode,
                          int32_t points, int32_t s, int32_t e) {
    const int32_t lead = SeriesLead(mode, points);
    const int32_t dayClass = ProfileDayClass(k);
    const bool ranges = s >= 2 && (mode == 1 || mode == 2);
    if (item == kWindSpeed) {
        // A row of arrows per station, one under another, each named by its
        // station (the section runs over the page's stations); the graph's
        // section follows under the last row, so that its caption stands
        // clear of the arrows and its box closes on the axes.
        stations[0].areaReset = kAirAreas;
        RunFmtSection(page.layoutIndex, 0, kWindDirectionItem, stations, page.section.Records(), page.origin, {0, 0});
        for (const ListColumn& station : stations) {
            if (station.station <= 0) {
                ++page.origin.y;  // the row stays empty beside its empty name
                continue;
            }
            const auto directions = Gathered(station, mode, dayClass, 1, kWindDirectionItem);
            PlotDirections(page, directions, points, lead, stations.size() > 1);
        }
    }
    page.LayOut(SectionOf(item));
    DrawLimitLines(mode, 0, e, page.origin, points, *page.column, item, page.cell, page.axes);
    for (size_t i = 0; i < stations.size(); ++i) {
        if (stations[i].station <= 0) continue;
        const int32_t mark = page.Mark(static_cast<int32_t>(i) + 1);
        const auto values = Gathered(stations[i], mode, dayClass, ranges ? 2 : 0, item);
        PlotLine(points, 1, lead, 0,
                 OnScale(std::span<const double>(values.data(), static_cast<size_t>(points)), page.axes[1]),
                 page.Base(), page.axes, mark, 0.0);
        if (ranges) {
            // Each station's bars stand beside its day's place, side by side
            // in the order of the stations, drawn in the station's own line
            // kind, so that the bars of one day neither hide each other nor
            // lose their station.
            CellPoint base = page.Base();
            base.x += RangeBarShift(page.axes[0], points + lead, stations.size(), i);
            const std::span<const double> triples(values.data() + kDailyTriples, 3 * static_cast<size_t>(points));
            PlotRangeBars(points, 1, lead, 0, OnScale(triples, page.axes[1]), base, page.axes, mark, 0.0);
        }
    }
    DrawSeriesAxes(page, mode, lead);
    return 0;
}

int32_t BuildSeriesGraphPage(std::span<ListColumn> columns, ListColumn& column, int32_t k, int32_t mode, int32_t s,
                             int32_t e, int32_t variant) {
    if (mode == 5 && column.category != 0) return 0;
    const int32_t points = SeriesPoints(column, mode);
    AirGraphPage page;
    page.layoutIndex = mode == 4 ? 1 : 0;
    if (DailyMode(mode) && PeriodDays(column) > points)
        page.note = lit::Cp932(lit::kSeriesCutOpen) + FormatInt(points) + lit::Cp932(lit::kSeriesCutClose);
    page.column = &column;
    if (mode == 3) page.LayOut(kDayClassSection + k);
    page.Begin(column, DailyMode(mode) ? 1 : 0);

    std::span<ListColumn> stations = columns.empty() ? std::span<ListColumn>(&column, 1) : columns;
    std::set<int32_t> groupsDrawn;
    int32_t graphs = 0;
    for (const int32_t item : AirItemList(column, false)) {
        if (graphs == kGraphsPerPage) break;
        if (item == kWindDirectionItem) continue;
        column.currentItem = item;
        page.TimeAxis(item % 1000, points);
        int32_t drawn = 0;
        if (variant == 0 && mode == 5) {
            // Items of one group make one graph.
            if (!groupsDrawn.insert(ItemGroupOf(item).section).second) continue;
            drawn = PlotItemGroupDays(page, item, points);
        } else if (variant == 0) {
            drawn = PlotItemSeries(page, item, k, mode, points, s, e);
        } else if (mode != 5) {
            drawn = PlotStationSeries(page, stations, item, k, mode, points, s, e);
        } else {
            drawn = -1;
        }
        if (drawn < 0) continue;
        page.NextGraph();
        ++graphs;
    }

    int32_t legend = -1;
    if (variant != 0)
        legend = e != 0 ? kStationLegendWithLimits : kLegendSection;
    else if (mode == 1 || mode == 2)
        legend = kLegendSection + s + 4 * e;
    else if (mode == 3)
        legend = kLegendSection + s;
    else if (mode == 4)
        legend = kLegendSection;
    // Item groups by item have no legend; by station the page keeps it and
    // the section runs over all the page's stations, so that each line's
    // station stands beside a sample of its own line.
    if (legend >= 0 && variant != 0 && !columns.empty()) {
        columns[0].areaReset = kAirAreas;
        RunFmtSection(page.layoutIndex, 0, legend, columns, page.section.Records(), page.origin, {0, 0});
    } else if (legend >= 0 && (variant != 0 || mode != 5)) {
        page.LayOut(legend);
    }
    // By station the range bars stand in each station's line kind: a sample
    // under the stations' legend says what they show.
    if (variant != 0 && s >= 2 && (mode == 1 || mode == 2)) page.LayOut(kStationRangeLegend);
    page.End();
    return 0;
}

int32_t BuildAirReport5Page(std::span<ListColumn> columns, ListColumn* column, int32_t subMode,
                            std::span<const int32_t> options, int32_t variant) {
    if (!column) return 0;
    const auto option = [&](size_t i) { return i < options.size() ? options[i] : 0; };
    int32_t s = option(0);
    int32_t e = 0;
    if (subMode == 1 || subMode == 2) {
        s = option(0) + 2 * option(1);
        e = option(2);
    }
    switch (subMode) {
    case 1:
    case 2:
        BuildSeriesGraphPage(columns, *column, 2, subMode, s, e, variant);
        break;
    case 3:
        BuildSeriesGraphPage(columns, *column, 2, 3, s, e, variant);
        break;
    case 4:
        for (int32_t k = 0; k < 3; ++k) BuildSeriesGraphPage(columns, *column, k, 3, s, e, variant);
        if (variant == 0) BuildSeriesGraphPage(columns, *column, 2, 4, s, e, variant);
        break;
    case 5:
        // A group's graph holds several items of one station: with a line
        // per station there is nothing to draw, and a page of a frame and a
        // legend alone would pass for a report. The user is told instead,
        // once for all the month pages of a long period.
        if (variant != 0) {
            ShowLibMessageOncePerJob(lit::Cp932(lit::kItemGroupsByStation), TOVRIN_MB_OK);
            break;
        }
        BuildSeriesGraphPage(columns, *column, 2, 5, s, e, variant);
        break;
    default:
        break;
    }
    return 0;
}

int32_t BuildAirReport5(ListColumn* column, int32_t subMode, std::span<const int32_t> options, int32_t variant) {
    return BuildAirReport5Page(std::span<ListColumn>(), column, subMode, options, variant);
}

}  // namespace tovrin

// Report 1: the hourly values of a week as trend graphs, or one day's
// instantaneous values; see air_graphs.h.
#include <algorithm>
#include <string>
#include <vector>

#include "air/air_graphs.h"
#include "dates.h"
#include "day_blocks.h"
#include "draw/draw_primitives.h"
#include "draw/graph_axes.h"
#include "draw/value_format.h"
#include "list_column.h"
#include "literals.h"
#include "numbers.h"

namespace tovrin {
namespace {

constexpr double kNone = -999.0;
constexpr int32_t kWeekDays = 7;
constexpr int32_t kDayHours = 24;
constexpr int32_t kWaterCategory = 5;
constexpr int32_t kWindSpeed = 12;
constexpr int32_t kWindDirectionItem = 13;
constexpr int32_t kStationLegendSection = 41;
constexpr double kBarWidth = 0.9;

// "%2d": the number right-aligned in two columns.
std::string TwoWide(int32_t n) {
    std::string text = FormatInt(n);
    return text.size() < 2 ? " " + text : text;
}

bool HasMeasurement(std::span<const double> values) {
    return std::any_of(values.begin(), values.end(), [](double v) { return v > -990.0; });
}

// Items 2 and 10 are left out of a graph in which they hold no value.
bool LeftOutWhenEmpty(int32_t item) { return item == 2 || item == 10; }
bool DrawnAsBars(int32_t item) { return item == 16 || item == 1012; }

// The hourly values of the first seven days of the column's period: air
// days run from hour 1 to 24, water days from 0 to 23.
std::vector<double> WeekValues(const ListColumn& column, int32_t item) {
    std::vector<double> values(static_cast<size_t>(kWeekDays * kDayHours), kNone);
    ReadPeriodDays(values, column, item, kHourlyValues, column.category != kWaterCategory);
    return values;
}

// Where the hours stand on the time axis. The x axis runs from 0:00 of the
// first day, one place an hour (or a measurement) on: an air hour is kept
// at the hour it ends (1 to 24), so its value stands one place in, and a
// water hour at the hour it starts (0 to 23), so its value stands on its
// start and one place is left after the last. The hour labels use the same
// places, so that label "6" stands over the hour that ends (or starts) at
// 6:00 and no label drifts against its hour.
struct TimePlaces {
    int32_t lead = 0, trail = 0;
};
TimePlaces HourPlaces(const ListColumn& column) {
    return column.category == kWaterCategory ? TimePlaces{0, 1} : TimePlaces{1, 0};
}

void PlotSeries(AirGraphPage& page, int32_t item, std::span<const double> values, int32_t n, int32_t m, int32_t mark) {
    const std::vector<double> drawn = OnScale(values, page.axes[1]);
    const TimePlaces at = HourPlaces(*page.column);
    if (DrawnAsBars(item))
        PlotBars(n, m, at.lead, at.trail, drawn, page.Base(), page.axes, mark, 0.0, kBarWidth);
    else
        PlotLine(n, m, at.lead, at.trail, drawn, page.Base(), page.axes, mark, 0.0);
}

void PlotWeekArrows(AirGraphPage& page, std::span<const double> directions) {
    const TimePlaces at = HourPlaces(*page.column);
    PlotWindArrows(kWeekDays, kDayHours, at.lead, at.trail, directions, page.Base(), page.axes, 0, 1);
}

void FinishGraph(AirGraphPage& page, bool weekLabels) {
    DrawZeroLine(page.axes, page.cell, page.origin);
    const int32_t category = page.column ? page.column->category : 0;
    if (weekLabels) {
        DrawWeekHourLabels(page.Base(), page.axes[0], category);
    } else {
        const TimePlaces at = HourPlaces(*page.column);
        DrawClassAxis(page.Base(), page.axes[0], 0.0, category == kWaterCategory ? 0 : 1,
                      category == kWaterCategory ? 23 : 24, -1, at.lead, at.trail);
    }
    DrawYAxis(page.Base(), page.axes[1], 0.0, 0);
}

// Under the graphs: the days of the week (sub-modes 0 and 1) and, by
// station, the legend of the station lines: the section runs over all the
// page's stations, so that each line's station stands with its own sample.
void EndTrendPage(AirGraphPage& page, int32_t subMode, std::span<ListColumn> stations) {
    page.origin.x = static_cast<int32_t>(page.cell.x);
    page.origin.y += 4;
    if (subMode == 0 || subMode == 1) DrawDateLabels(*page.column, page.origin, page.axes[0]);
    page.origin.x = 0;
    page.origin.y += 2;
    if (subMode == 1 && !stations.empty()) {
        stations[0].areaReset = kAirAreas;
        RunFmtSection(page.layoutIndex, 0, kStationLegendSection, stations, page.section.Records(), page.origin,
                      {0, 0});
    }
    page.End();
}

}  // namespace

std::pair<int32_t, int32_t> TrendGraphItems(int32_t code, int32_t category) {
    int32_t first = code % 100;
    int32_t second = code > 0 ? code / 100 : 0;
    if (category == kWaterCategory) {
        if (first > 0) first += 1000;
        if (second > 0) second += 1000;
    }
    return {first, second};
}

void DrawDateLabels(const ListColumn& column, LayoutOffset origin, const AxisRecord& xAxis) {
    DatePoint day = column.start;
    const int32_t days = std::min(PeriodDays(column), kWeekDays);
    for (int32_t d = 0; d < days; ++d) {
        const std::string text = TwoWide(day.month) + lit::Cp932(lit::layout::kMonth) + TwoWide(day.day) +
                                 lit::Cp932(lit::layout::kDay) + "(" +
                                 WeekdayName(DayOfWeek(day.year, day.month, day.day)) + ")";
        PutText(xAxis.length / 7.0 * d + origin.x + 10.0, origin.y, 1, text, 0);
        NextDay(&day.year, &day.month, &day.day);
    }
}

void DrawWeekHourLabels(CellPoint base, const AxisRecord& xAxis, int32_t category) {
    AxisRecord axis = xAxis;
    axis.maximum = xAxis.maximum * 4.0;
    std::vector<std::string> labels;
    for (int32_t j = 0; j < 4 * kWeekDays; ++j) {
        const int32_t counter = j % 4 + 1;
        const int32_t shown = category == kWaterCategory && counter == 4 ? 0 : counter;
        labels.push_back(FormatCell(LabelFormat(axis), shown * xAxis.step * 6.0));
    }
    // One empty position first: label j stands at hour 6 (j + 1) of the week.
    DrawValueAxis(base, axis, labels, 0.0, 1, 0);
}

int32_t PlotWeekTrends(AirGraphPage& page, std::pair<int32_t, int32_t> items) {
    ListColumn& column = *page.column;
    const int32_t graphItems[2] = {items.first, items.second};
    for (int32_t i = 0; i < 2; ++i) {
        const int32_t item = graphItems[i];
        if (item < 1) continue;
        // The direction is drawn as the arrow row of the wind speed.
        if (item == kWindDirectionItem) continue;
        if (item == kWindSpeed) {
            ++page.origin.y;
            page.LayOut(kWindDirectionItem);
            PlotWeekArrows(page, WeekValues(column, kWindDirectionItem));
        }
        const std::vector<double> values = WeekValues(column, item);
        if (LeftOutWhenEmpty(item) && !HasMeasurement(values)) continue;
        column.currentItem = item;
        page.LayOut(item + 20 * i);
        PlotSeries(page, item, values, kWeekDays, kDayHours, page.Mark(i));
    }
    FinishGraph(page, true);
    return 0;
}

int32_t PlotWeekTrendsByStation(AirGraphPage& page, std::span<ListColumn> stations, int32_t item) {
    if (item == kWindSpeed) {
        page.LayOut(kWindDirectionItem);
        for (const ListColumn& station : stations) {
            if (station.station <= 0) continue;
            ++page.origin.y;
            PlotWeekArrows(page, WeekValues(station, kWindDirectionItem));
        }
    }
    page.column->currentItem = item;
    page.LayOut(item);
    for (size_t s = 0; s < stations.size(); ++s) {
        if (stations[s].station <= 0) continue;
        const std::vector<double> values = WeekValues(stations[s], item);
        PlotSeries(page, item, values, kWeekDays, kDayHours, page.Mark(static_cast<int32_t>(s)));
    }
    FinishGraph(page, true);
    return 0;
}

int32_t PlotDayInstantTrends(AirGraphPage& page, std::pair<int32_t, int32_t> items) {
    ListColumn& column = *page.column;
    const int32_t graphItems[2] = {items.first, items.second};
    for (int32_t i = 0; i < 2; ++i) {
        const int32_t item = graphItems[i];
        if (item < 1 || item == kWindDirectionItem) continue;
        const size_t perDay = ValuesPerDay(column, item, kInstantValues);
        const int32_t m = std::max<int32_t>(1, static_cast<int32_t>(perDay / kDayHours));
        std::vector<double> values(static_cast<size_t>(kDayHours * m), kNone);
        ListColumn day = column;
        day.end = day.start;
        ReadPeriodDays(values, day, item, kInstantValues, column.category != kWaterCategory);
        if (LeftOutWhenEmpty(item) && !HasMeasurement(values)) continue;
        column.currentItem = item;
        page.LayOut(item + 20 * i);
        PlotSeries(page, item, values, kDayHours, m, page.Mark(i));
    }
    FinishGraph(page, false);
    return 0;
}

int32_t BuildAirReport1Page(std::span<ListColumn> columns, ListColumn* column, int32_t subMode) {
    if (!column || !column->itemList) return 0;
    ListColumn& c = *column;
    std::vector<std::pair<int32_t, int32_t>> graphs;
    for (int32_t i = 0; i < kTrendGraphCodes; ++i) {
        const int32_t code = c.itemList[i];
        if (code < 0) break;
        const std::pair<int32_t, int32_t> items = TrendGraphItems(code, c.category);
        if (items.first < 1) break;
        graphs.push_back(items);
    }
    if (graphs.empty()) return 0;
    const int32_t points = subMode == 2 ? kDayHours : kWeekDays;
    // Every station's line shows the page's week: the definition steps the
    // period of the page's column alone.
    std::vector<ListColumn> week;
    for (const ListColumn& s : columns.empty() ? std::span<ListColumn>(column, 1) : columns) {
        week.push_back(s);
        week.back().start = c.start;
        week.back().end = c.end;
    }
    std::span<ListColumn> stations(week);
    AirGraphPage page;
    size_t onPage = 0;
    for (const std::pair<int32_t, int32_t>& items : graphs) {
        if (onPage == 0) page.Begin(c, 0);
        // A graph of the direction with the speed is scaled as the speed.
        const int32_t scaled = items.first == kWindDirectionItem && items.second > 0 ? items.second : items.first;
        page.TimeAxis(scaled % 1000, points);
        if (subMode == 1)
            PlotWeekTrendsByStation(page, stations, items.first);
        else if (subMode == 2)
            PlotDayInstantTrends(page, items);
        else
            PlotWeekTrends(page, items);
        page.NextGraph();
        // Seven graphs fill a page; the next ones start a new page.
        if (++onPage == static_cast<size_t>(kGraphsPerPage)) {
            EndTrendPage(page, subMode, stations);
            onPage = 0;
        }
    }
    if (onPage > 0) EndTrendPage(page, subMode, stations);
    return 0;
}

int32_t BuildAirReport1(ListColumn* column, int32_t subMode) {
    return BuildAirReport1Page(std::span<ListColumn>(), column, subMode);
}

}  // namespace tovrin

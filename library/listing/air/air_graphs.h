// The air graph pages: report 1 (hourly trends over a week, or one day's
// instantaneous values), report 5 (daily series, hour-of-day profiles by
// day class, item groups), report 13 (monthly values of a year) and report
// 19 (values by day of the week). A page stacks up to seven graphs, one per
// item, from the top down.
//
// Layout of a graph page (layout 0 of the report):
//   frame section (code 0, number 0), drawn in the small page size: the
//     title, station and period; its first 'G' line (no modifier) gives the
//     graph cell (the lower left corner of the first graph, in the large
//     page size) and the lengths of the graph's two axes; area 0's y is the
//     height of one graph slot (the step down the page from one graph to the
//     next), area 1 the place of the note a cut daily series writes.
//   item sections (code 0, number = the item; see each report for others),
//     laid out at the slot's origin: the graph's box, caption and unit.
//     Area k's code 2 is the mark (line code) of line k, or of line k - 1 in
//     report 5, whose area 0 is not a line; report 19 fills its bars with
//     area 0's code 2 and writes its eight values with the formats of areas
//     3 to 10.
//   legend sections as each report names them.
// A series is plotted on the slot's base line: origin + the graph cell.
// Values beyond the graph's scale are drawn at its edge, so that no line
// runs into the graph above or below; report 13's range bars are cut there
// with the mark that they run on; calculation-mode output keeps the values
// as they are.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "air/air_report_frame.h"
#include "draw/table_cells.h"
#include "job/axis_record.h"
#include "job/layout_records.h"
#include "job/page_dispatch.h"

namespace tovrin {

struct ListColumn;

inline constexpr int32_t kGraphsPerPage = 7;
// Frame areas of a graph page.
inline constexpr int32_t kGraphHeightArea = 0;
inline constexpr int32_t kGraphNoteArea = 1;
// A graph slot's height when the frame names none: the graph and the rows
// of its x labels.
inline constexpr int32_t kDefaultGraphGap = 4;
// Pens of the graphs.
inline constexpr int32_t kZeroLinePen = 3;
// A mode-2 daily series shorter than this many days is drawn right-aligned.
inline constexpr int32_t kShortSeriesDays = 14;
// Report 1 reads at most this many graph codes.
inline constexpr int32_t kTrendGraphCodes = 14;

// One graph page in the making: the frame's graph cell and axis lengths, the
// value scales of the page, the records of the section laid out last, and
// the origin of the current graph slot.
struct AirGraphPage {
    ListColumn* column = nullptr;
    AirLayout frame;
    AirLayout section;
    std::array<FmtArea, kAirAreas> scales{};  // MakeValueAxis: item k + 1 at k
    std::array<AxisRecord, 2> axes{};         // the current graph's x and y axis
    FmtCell cell{};                           // the graph cell of the frame
    LayoutOffset origin{};
    int32_t graphHeight = 0;
    int32_t layoutIndex = 0;  // the layout file of the page's sections
    std::string note;         // written at the frame's note area (CP932)

    // MakeValueAxis (category, scaleFlag), the frame section (number) and
    // the note, then the graph size mode on.
    void Begin(ListColumn& c, int32_t scaleFlag, int32_t number = 0);
    // The lower left corner of the current graph.
    CellPoint Base() const;
    // The item's time axis over points positions, with the frame's lengths.
    int32_t TimeAxis(int32_t item, int32_t points);
    // Lays out section (0, number) at the slot's origin into `section`.
    void LayOut(int32_t number);
    // Code 2 of area k of the section laid out last (1 when absent).
    int32_t Mark(int32_t k) const;
    // The next graph slot.
    void NextGraph();
    // Size mode back to 0 and the page ended.
    void End();
};

// The values as drawn: a measured value beyond the y axis at the axis's
// end; missing values stay missing.
std::vector<double> OnScale(std::span<const double> values, const AxisRecord& y);

// The zero line: a horizontal line with pen 3 at value 0 across the graph,
// only when the y axis runs from below 0 to above it.
void DrawZeroLine(std::span<const AxisRecord, 2> axes, const FmtCell& cell, LayoutOffset origin);

// Up to two limit lines of the item: nothing when enable is 0, for modes 4
// and 5, items 12 to 18 and 20, and items 1009 to 1012. Line 1 is limit 2
// with pen 5 (pen 7 for item 1001); line 2 is limit 1 (limit 4 for item 4)
// with pen 7 (pen 5 for item 4), drawn only when secondLine is set or its
// pen is 5. A limit is drawn when it is above 0 and not above the axis
// maximum, at y = origin y + cell y - limit / maximum x (y length - 1);
// x from cell x + 4 to cell x + (x length - 1) x days / points in modes 1
// and 2, from cell x + 6 to cell x + x length - 1 in mode 3. Returns the
// number of lines drawn; pens, when given, gets the pen of line 1 and of
// line 2 as drawn, 0 for a line not drawn.
int32_t DrawLimitLines(int32_t mode, int32_t secondLine, int32_t enable, LayoutOffset origin, int32_t points,
                       ListColumn& column, int32_t item, const FmtCell& cell, std::span<const AxisRecord, 2> axes,
                       std::array<int32_t, 2>* pens = nullptr);

// What an item's limit lines stand for differs by item (a daily mean's
// standard, an hour's, eight hours' for CO, the two ends of NO2's zone), so
// the item names them itself: section (0, kLimitCaptionSection + item) of
// the page's layout gives in area 0 the caption of line 1 and in area 1 that
// of line 2, each at its area's place in the graph slot. A line drawn (its
// pen in pens, not 0) is captioned there with a sample of its pen; a layout
// without the section or the area captions nothing.
inline constexpr int32_t kLimitCaptionSection = 40;
inline constexpr double kLimitCaptionSample = 10.0;
void CaptionLimitLines(const AirGraphPage& page, int32_t item, const std::array<int32_t, 2>& pens);

// Report 1. A graph code c shows item c mod 100 and, when c / 100 is above
// 0, a second item c / 100; for water (category 5) both get 1000 added.
std::pair<int32_t, int32_t> TrendGraphItems(int32_t code, int32_t category);
// The day labels under a week's graphs: "%2d月%2d日(%2s)" for each day.
void DrawDateLabels(const ListColumn& column, LayoutOffset origin, const AxisRecord& xAxis);
// The 28 hour labels of a week (6, 12, 18, 24 per day; for water 6, 12,
// 18, 0) on the x axis.
void DrawWeekHourLabels(CellPoint base, const AxisRecord& xAxis, int32_t category);
int32_t PlotWeekTrends(AirGraphPage& page, std::pair<int32_t, int32_t> items);
int32_t PlotWeekTrendsByStation(AirGraphPage& page, std::span<ListColumn> stations, int32_t item);
int32_t PlotDayInstantTrends(AirGraphPage& page, std::pair<int32_t, int32_t> items);
int32_t BuildAirReport1(ListColumn* column, int32_t subMode);
int32_t BuildAirReport1Page(std::span<ListColumn> columns, ListColumn* column, int32_t subMode);

// Report 5. The empty positions before a series: a mode-2 series of fewer
// than 14 points is shifted right by 14 - points positions.
int32_t SeriesLead(int32_t mode, int32_t points);
// The positions a page's series takes: the period's days (at most 32) for
// modes 1, 2 and 5, 24 hours for modes 3 and 4.
int32_t SeriesPoints(const ListColumn& column, int32_t mode);
// The section and (item, statistic) series of a list item's group (mode
// 5); no series for an item without a group.
struct ItemGroup {
    int32_t section = 0;
    std::vector<std::pair<int32_t, int32_t>> series;
};
ItemGroup ItemGroupOf(int32_t item);
int32_t BuildSeriesGraphPage(std::span<ListColumn> columns, ListColumn& column, int32_t k, int32_t mode, int32_t s,
                             int32_t e, int32_t variant);
int32_t PlotItemSeries(AirGraphPage& page, int32_t item, int32_t k, int32_t mode, int32_t points, int32_t s, int32_t e);
int32_t PlotItemGroupDays(AirGraphPage& page, int32_t item, int32_t points);
// A line per station; with the range of each day chosen (s of 2 or more,
// modes 1 and 2) each station's range bars as well, in its line kind.
int32_t PlotStationSeries(AirGraphPage& page, std::span<ListColumn> stations, int32_t item, int32_t k, int32_t mode,
                          int32_t points, int32_t s, int32_t e);
int32_t BuildAirReport5(ListColumn* column, int32_t subMode, std::span<const int32_t> options, int32_t variant);
int32_t BuildAirReport5Page(std::span<ListColumn> columns, ListColumn* column, int32_t subMode,
                            std::span<const int32_t> options, int32_t variant);

// Report 13. The twelve months of a fiscal year (period type 2) run from
// April; every other period plots its own months from its start month, so
// that a month or a free period shows its months where they belong
// instead of April's empty place. The year order of GatherMonthStats and
// DrawMonthAxis: 1 April first, 0 from the start month.
int32_t MonthGraphYearOrder(const ListColumn& column);
int32_t PlotMonthlyStations(AirGraphPage& page, std::span<ListColumn> stations, int32_t item, int32_t m,
                            int32_t limitLines, int32_t yearOrder);
int32_t PlotMonthlyItemGroup(AirGraphPage& page, int32_t item, int32_t yearOrder);
int32_t BuildAirReport13(std::span<ListColumn> columns, int32_t count, int32_t subMode,
                         std::span<const int32_t> options);

// Report 19.
int32_t PlotWeekdayClasses(AirGraphPage& page, int32_t item);
int32_t BuildAirReport19(ListColumn* column);

// Report 5 reaches its builder with the page's columns as well (the graphs
// per station draw one line per column).
inline void AirSeriesGraphs(const PageArguments& a) {
    if (a.current) {
        const int32_t* list = a.axisList;
        const std::span<const int32_t> options =
            list ? std::span<const int32_t>(list, static_cast<size_t>(a.axisListCount)) : std::span<const int32_t>();
        BuildAirReport5Page(a.columns.first(static_cast<size_t>(a.count)), a.current, a.selectionValue, options,
                            a.stepIndex);
    }
}
// Report 1 likewise (its graphs by station).
inline void AirTrendGraphs(const PageArguments& a) {
    if (a.current) BuildAirReport1Page(a.columns.first(static_cast<size_t>(a.count)), a.current, a.selectionValue);
}

}  // namespace tovrin

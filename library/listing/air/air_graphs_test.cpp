// The air graph pages: graph codes of report 1, the series shift of report
// 5, the zero and limit lines on a page, and the order in which reports 5
// and 19 hand their series to a calculation-mode caller.
#include "air/air_graphs.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include "draw/graph_scales.h"
#include "job/list_job.h"
#include "library_state.h"
#include "list_column.h"
#include "road_table.h"
#include "test_support.h"
#include "testing/calc_hours_test_support.h"
#include "testing/page_test_support.h"
#include "text_utils.h"

namespace tovrin {
namespace {

using testing::CalcHours;
using testing::DaysColumn;
using testing::DrawPage;
using testing::DrawRecord;
namespace fs = std::filesystem;

TEST(AirGraphs, GraphCodesOfReport1) {
    struct Case {
        int32_t code, category, first, second;
    } cases[] = {
        {1213, 0, 13, 12},     // direction and speed in one graph
        {403, 0, 3, 4},        // NO with NO2
        {4, 0, 4, 0},          // one item
        {203, 5, 1003, 1002},  // water codes get 1000 each
        {3, 5, 1003, 0},       // and a missing second item stays missing
    };
    for (const Case& c : cases) {
        const auto items = TrendGraphItems(c.code, c.category);
        EXPECT_EQ(items.first, c.first) << c.code;
        EXPECT_EQ(items.second, c.second) << c.code;
    }
}

TEST(AirGraphs, ShortSeriesOfSubMode2AreRightAligned) {
    EXPECT_EQ(SeriesLead(2, 10), 4);
    EXPECT_EQ(SeriesLead(2, 13), 1);
    EXPECT_EQ(SeriesLead(2, 14), 0);
    EXPECT_EQ(SeriesLead(1, 10), 0) << "mode 1 starts at the left";
    EXPECT_EQ(SeriesLead(3, 10), 0);

    ListColumn month = DaysColumn({2003, 5, 1, 0, 0}, {2003, 5, 31, 0, 0});
    EXPECT_EQ(SeriesPoints(month, 1), 31);
    EXPECT_EQ(SeriesPoints(month, 3), 24);
    ListColumn long_ = DaysColumn({2003, 4, 1, 0, 0}, {2003, 6, 30, 0, 0});
    EXPECT_EQ(SeriesPoints(long_, 2), 32) << "a daily series holds at most 32 days";
}

TEST(AirGraphs, DayClassesAndItemGroups) {
    EXPECT_EQ(ProfileDayClass(0), 2);
    EXPECT_EQ(ProfileDayClass(1), 1);
    EXPECT_EQ(ProfileDayClass(2), 0);
    EXPECT_EQ(ItemGroupOf(4).section, 3);
    EXPECT_EQ(ItemGroupOf(4).series, (std::vector<std::pair<int32_t, int32_t>>{{3, 0}, {4, 0}, {5, 0}}));
    EXPECT_EQ(ItemGroupOf(8).series, (std::vector<std::pair<int32_t, int32_t>>{{19, 0}, {8, 0}, {7, 0}}));
    EXPECT_EQ(ItemGroupOf(10).series, (std::vector<std::pair<int32_t, int32_t>>{{10, 0}, {10, 1}}));
    EXPECT_TRUE(ItemGroupOf(14).series.empty());
}

// A graph of 160 x 12 cells whose lower left corner is (22, 17).
std::array<AxisRecord, 2> Axes(double minimum, double maximum) {
    std::array<AxisRecord, 2> axes{};
    axes[0].length = 160;
    axes[0].maximum = 31.0;
    axes[0].step = 1.0;
    axes[1].length = 12;
    axes[1].minimum = minimum;
    axes[1].maximum = maximum;
    axes[1].step = 5.0;
    return axes;
}

class AirGraphLines : public testing::OnePageTest {};

TEST_F(AirGraphLines, ZeroLineOnlyForAnAxisThroughZero) {
    const FmtCell cell{22.0, 17.0};
    DrawZeroLine(Axes(0.0, 20.0), cell, {0, 0});
    DrawZeroLine(Axes(-5.0, 20.0), cell, {0, 34});
    const DrawPage page = Page();
    std::vector<const DrawRecord*> lines;
    for (const DrawRecord& r : page.records)
        if (r.key == "LN") lines.push_back(&r);
    ASSERT_EQ(lines.size(), 1u);
    // Value 0 lies 5 of 25 units above the base: 11 x 5 / 25 = 2.2 cells.
    const double y = 34 + 17 - 2.2;
    EXPECT_NEAR(lines[0]->numbers[0], 22 + 0.5, 1e-9);
    EXPECT_NEAR(lines[0]->numbers[1], y - 0.5, 0.051);
    EXPECT_NEAR(lines[0]->numbers[2], 22 + 159 + 0.5, 1e-9);
    EXPECT_EQ(static_cast<int>(lines[0]->numbers[4]), kZeroLinePen);
}

TEST_F(AirGraphLines, LimitLinesAtTheirValuesOnTheScale) {
    const fs::path sample = fs::path(AMBRIX_SOURCE_DIR) / "sample" / "Work01" / "Road.tbt";
    fs::copy_file(sample, folder_.path() / "Road.tbt");
    ListColumn column = DaysColumn({2003, 5, 1, 0, 0}, {2003, 5, 31, 0, 0});
    // The sample's standards of sulphur dioxide (0.1 ppm hourly, 0.04 ppm
    // daily) and nitrogen dioxide (a zone of 0.04 to 0.06 ppm).
    double so2[4], no2[4];
    GetItemLimits(column, 1, so2);
    GetItemLimits(column, 4, no2);
    ASSERT_GT(so2[1], 0.0);
    ASSERT_GT(no2[1], 0.0);
    ASSERT_GT(no2[3], 0.0);

    const FmtCell cell{22.0, 17.0};
    const auto axes = Axes(0.0, 0.1);
    // Item 1: line 1 only (no second line asked for); on a page of 31 days.
    EXPECT_EQ(DrawLimitLines(1, 0, 1, {0, 0}, 31, column, 1, cell, axes), 1);
    // Item 4: both lines of the zone, the second with pen 5 is always drawn.
    EXPECT_EQ(DrawLimitLines(3, 0, 1, {0, 20}, 24, column, 4, cell, axes), 2);
    // None: switched off, modes 4 and 5, wind and weather items, water 1009-1012.
    EXPECT_EQ(DrawLimitLines(1, 1, 0, {0, 0}, 31, column, 1, cell, axes), 0);
    EXPECT_EQ(DrawLimitLines(4, 1, 1, {0, 0}, 24, column, 1, cell, axes), 0);
    EXPECT_EQ(DrawLimitLines(5, 1, 1, {0, 0}, 31, column, 1, cell, axes), 0);
    EXPECT_EQ(DrawLimitLines(1, 1, 1, {0, 0}, 31, column, 12, cell, axes), 0);
    EXPECT_EQ(DrawLimitLines(1, 1, 1, {0, 0}, 31, column, 1010, cell, axes), 0);
    // A limit above the axis maximum is not drawn.
    EXPECT_EQ(DrawLimitLines(1, 0, 1, {0, 0}, 31, column, 1, cell, Axes(0.0, so2[1] / 2)), 0);

    const DrawPage page = Page();
    std::vector<const DrawRecord*> lines;
    for (const DrawRecord& r : page.records)
        if (r.key == "LN") lines.push_back(&r);
    ASSERT_EQ(lines.size(), 3u);
    const auto y = [](double originY, double limit) { return originY + 17.0 - limit / 0.1 * 11.0 - 0.5; };
    // Modes 1 and 2 run from 4 cells into the graph to the last day.
    EXPECT_NEAR(lines[0]->numbers[0], 22 + 4 + 0.5, 1e-9);
    EXPECT_NEAR(lines[0]->numbers[2], 22 + 159 + 0.5, 0.051);
    EXPECT_NEAR(lines[0]->numbers[1], y(0, so2[1]), 0.051);
    EXPECT_EQ(static_cast<int>(lines[0]->numbers[4]), 5);
    // Mode 3 from 6 cells in to the end of the graph.
    EXPECT_NEAR(lines[1]->numbers[0], 22 + 6 + 0.5, 1e-9);
    EXPECT_NEAR(lines[1]->numbers[1], y(20, no2[1]), 0.051);
    EXPECT_EQ(static_cast<int>(lines[1]->numbers[4]), 5);
    EXPECT_NEAR(lines[2]->numbers[1], y(20, no2[3]), 0.051);
    EXPECT_EQ(static_cast<int>(lines[2]->numbers[4]), 5);
}

// Calculation mode: what reports 5 and 19 append for the wind speed.
class AirGraphCalc : public testing::OnePageTest {
protected:
    void SetUp() override {
        OnePageTest::SetUp();
        ListJobState& job = ListJob();
        result_.fill(-5.0);
        job.noDraw = true;
        job.calcResult = result_.data();
        job.calcResultSize = result_.size();
        job.resultIndex = 0;
    }
    std::array<double, 64> result_{};
};

TEST_F(AirGraphCalc, WindSpeedSeriesFollowTheirDirectionRow) {
    // Three days: direction 4, 8, 12 all day; speed 3.0, 5.0, 7.0 m/s.
    const DatePoint start{2003, 5, 5, 0, 0};
    CalcHours hours({12, 13}, start, 3);
    hours.Fill(
        [](int d, int, int16_t code) -> int16_t { return static_cast<int16_t>(code == 12 ? 30 + 20 * d : 4 + 4 * d); });
    ListColumn column = DaysColumn(start, {2003, 5, 7, 0, 0});
    AirGraphPage page;
    page.column = &column;
    page.axes = Axes(0.0, 10.0);
    ASSERT_EQ(PlotItemSeries(page, 12, 2, 1, 3, 0, 0), 0);
    EXPECT_EQ(ListJob().resultIndex, 6);
    EXPECT_EQ((std::vector<double>(result_.begin(), result_.begin() + 6)),
              (std::vector<double>{4, 8, 12, 3.0, 5.0, 7.0}));
}

TEST_F(AirGraphCalc, WeekdayClassesOfTheWindSpeedAreSixteenValues) {
    // 4 to 10 May 2003 (Sunday to Saturday; 4 May is a Sunday): day d
    // blows from direction d + 1 at d + 1 m/s.
    const DatePoint start{2003, 5, 4, 0, 0};
    CalcHours hours({12, 13}, start, 7);
    hours.Fill(
        [](int d, int, int16_t code) -> int16_t { return static_cast<int16_t>(code == 12 ? 10 * (d + 1) : d + 1); });
    ListColumn column = DaysColumn(start, {2003, 5, 10, 0, 0});
    AirGraphPage page;
    page.column = &column;
    page.axes = Axes(0.0, 10.0);
    page.axes[0].maximum = 8.0;
    ASSERT_EQ(PlotWeekdayClasses(page, 12), 0);
    EXPECT_EQ(ListJob().resultIndex, 16);
    // Directions first (classes Sunday .. Saturday, then the whole week's
    // most frequent), then the mean speeds.
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(result_[static_cast<size_t>(k)], k + 1.0) << "direction of class " << k;
        EXPECT_NEAR(result_[static_cast<size_t>(8 + k)], k + 1.0, 1e-9) << "speed of class " << k;
    }
    EXPECT_NEAR(result_[15], 4.0, 1e-9) << "the week's mean speed";
}

// Sub-mode 2 over 10 days: the series stands in the right 10 of 14 places.
TEST_F(AirGraphLines, ShortDailySeriesStartsFourPlacesIn) {
    const DatePoint start{2003, 5, 1, 0, 0};
    CalcHours hours({4}, start, 10);
    hours.Fill([](int d, int, int16_t) { return static_cast<int16_t>(30 + d); });
    ListColumn column = DaysColumn(start, {2003, 5, 10, 0, 0});
    AirGraphPage page;
    page.column = &column;
    page.cell = {22.0, 17.0};
    page.axes = Axes(0.0, 0.1);
    page.axes[0].maximum = 10.0;
    ASSERT_EQ(PlotItemSeries(page, 4, 2, 2, SeriesPoints(column, 2), 0, 0), 0);
    const DrawPage drawn = Page();
    const DrawRecord* first = nullptr;
    for (const DrawRecord& r : drawn.records)
        if (r.key == "LN" && r.numbers[1] < 16.0) {
            first = &r;
            break;
        }
    ASSERT_NE(first, nullptr);
    // 159 cells over 13 steps; day 1 at step 4, 0.030 ppm.
    EXPECT_NEAR(first->numbers[0], 22 + 4 * 159.0 / 13 + 0.5, 0.051);
    EXPECT_NEAR(first->numbers[1], 17 - 0.030 / 0.1 * 11 - 0.5, 0.051);
    EXPECT_NEAR(first->numbers[2], 22 + 5 * 159.0 / 13 + 0.5, 0.051);
}

// Report 1: ozone (item 10) without a measured hour in the week is left out
// of its graph, while nitrogen dioxide in the same graph is drawn.
TEST_F(AirGraphLines, EmptyOzoneVanishesFromTheWeekGraph) {
    const DatePoint start{2003, 5, 5, 0, 0};
    CalcHours hours({4, 10}, start, 7);
    hours.Fill([](int, int h, int16_t code) -> int16_t { return code == 4 ? static_cast<int16_t>(20 + h) : -999; });
    ListColumn column = DaysColumn(start, {2003, 5, 11, 0, 0});
    // The sections of both items write their names.
    CopyToField(State().job.formatFolder, folder_.path().string() + "/");
    testing::WriteBytes(folder_.path() / "g.fmt", "=0 4\r\n*T\r\n22,5,0,NO2\r\n=0 30\r\n*T\r\n90,5,0,O3\r\n");
    const char* names[] = {"g"};
    column.layoutNames = names;
    column.layoutNameCount = 1;
    AirGraphPage page;
    page.column = &column;
    page.cell = {22.0, 17.0};
    page.axes = Axes(0.0, 0.1);
    page.axes[0].maximum = 7.0;
    page.axes[0].step = 1.0;
    ASSERT_EQ(PlotWeekTrends(page, {4, 10}), 0);
    const DrawPage drawn = Page();
    int inside = 0;
    for (const DrawRecord& r : drawn.records)
        if (r.key == "LN" && r.numbers[1] < 16.0 && r.numbers[3] < 16.0) ++inside;
    // 168 hours of NO2 make 167 segments above the axis; nothing of O3,
    // not even its section.
    EXPECT_EQ(inside, 167);
    EXPECT_EQ(drawn.TextAt(22, 5), "NO2");
    EXPECT_FALSE(drawn.TextAt(90, 5).has_value());
}

// Report 1's week graph: each hour label stands over the hour it names.
// An air hour is kept at the hour it ends, a water hour at the hour it
// starts; a peak at the hour ending (air) or starting (water) at 6:00 of
// the first day, and one later in the week, lie under the labels that
// name them.
struct WeekPeaks {
    int32_t item, category;
    double top;           // the y axis maximum
    int16_t low, high;    // stored values
    int first, second;    // the hour slots of the week holding the peaks
    size_t tick;          // the label (tick) over the second peak
    const char* label;    // its text
};

void ExpectPeaksUnderTheirLabels(const WeekPeaks& c, const std::function<DrawPage()>& page) {
    const DatePoint start{2003, 5, 5, 0, 0};
    CalcHours hours({static_cast<int16_t>(c.item)}, start, 7);
    hours.Fill([&](int d, int h, int16_t) { return 24 * d + h == c.first || 24 * d + h == c.second ? c.high : c.low; });
    ListColumn column = DaysColumn(start, {2003, 5, 11, 0, 0});
    column.category = c.category;
    AirGraphPage graph;
    graph.column = &column;
    graph.cell = {22.0, 17.0};
    graph.axes = Axes(0.0, c.top);
    graph.axes[0].maximum = 7.0;
    graph.axes[0].step = 1.0;
    SetLabelFormat(graph.axes[0], "I2");
    ASSERT_EQ(PlotWeekTrends(graph, {c.item, 0}), 0);
    const DrawPage drawn = page();
    // The line's highest points (its ends at the peaks), left to right;
    // the ticks of the x axis (upright, from the axis at y 17 half a cell
    // up), one under each label, left to right; the labels in their order.
    std::vector<double> peaks, ticks;
    std::vector<std::string> labels;
    for (const DrawRecord& r : drawn.records) {
        if (r.key == "TX" && std::fabs(r.numbers[1] - 18.0) < 0.05) labels.push_back(r.text);
        if (r.key != "LN") continue;
        const bool upright = std::fabs(r.numbers[0] - r.numbers[2]) < 0.01;
        if (upright && std::fabs(r.numbers[1] - 16.5) < 0.05 && std::fabs(r.numbers[3] - 16.0) < 0.05)
            ticks.push_back(r.numbers[0]);
        // The y axis's ticks run from the axis one cell right.
        if (upright || std::fabs(r.numbers[2] - r.numbers[0] - 1.0) < 0.01) continue;
        for (int e = 0; e < 2; ++e) {
            const double x = r.numbers[2 * e], y = r.numbers[2 * e + 1];
            if (y < 17.0 - 0.04 / 0.1 * 11.0 && (peaks.empty() || std::fabs(peaks.back() - x) > 0.01))
                peaks.push_back(x);
        }
    }
    ASSERT_EQ(peaks.size(), 2u);
    ASSERT_EQ(ticks.size(), 28u) << "four labels a day";
    ASSERT_EQ(labels.size(), 28u);
    EXPECT_EQ(labels[0], "6");
    EXPECT_NEAR(peaks[0], ticks[0], 0.06) << "6:00 of the first day";
    EXPECT_EQ(labels[c.tick], c.label);
    EXPECT_NEAR(peaks[1], ticks[c.tick], 0.06);
}

TEST_F(AirGraphLines, WeekHourLabelsStandOverTheAirHoursTheyEnd) {
    // Slot 5 is the hour ending at 6:00; slot 167 the hour ending at 24:00
    // of the seventh day, under the last label.
    ExpectPeaksUnderTheirLabels({4, 0, 0.1, 20, 50, 5, 167, 27, "24"}, [&] { return Page(); });
}

TEST_F(AirGraphLines, WeekHourLabelsStandOverTheWaterHoursTheyStart) {
    // Slot 6 is the hour starting at 6:00; slot 24 0:00 of the second day,
    // under the first day's fourth label, "0".
    ExpectPeaksUnderTheirLabels({1006, 5, 100.0, 20, 50, 6, 24, 3, "0"}, [&] { return Page(); });
}

// Report 5's item groups are air graphs: on a water column nothing is drawn.
TEST_F(AirGraphLines, ItemGroupsOfAWaterColumnDrawNothing) {
    ListColumn column = DaysColumn({2003, 5, 1, 0, 0}, {2003, 5, 31, 0, 0});
    column.category = 5;
    int32_t items[] = {1003, 1004, -1};
    column.itemList = items;
    EXPECT_EQ(BuildSeriesGraphPage({}, column, 2, 5, 0, 0, 0), 0);
    Page(false);
    EXPECT_FALSE(fs::exists(folder_.path() / "lbp00001"));
}

}  // namespace
}  // namespace tovrin

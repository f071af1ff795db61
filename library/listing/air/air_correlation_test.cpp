// The correlation diagrams, the ranking of high-value days and the
// normal-probability plot: which diagrams a report draws and where they
// break into pages, what a diagram prints, the ranking's order and its
// threshold, and the inverse of the normal distribution.
#include "air/air_correlation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "air/air_probability.h"
#include "air/air_rank_days.h"
#include "library_state.h"
#include "list_column.h"
#include "test_support.h"
#include "testing/calc_hours_test_support.h"
#include "testing/page_test_support.h"
#include "text_utils.h"

namespace tovrin {
namespace {

using testing::CalcHours;
using testing::DaysColumn;
using testing::DrawPage;

TEST(CorrelationDiagrams, ItemPairsAndPages) {
    const std::vector<int32_t> seven{1, 3, 4, 5, 6, 10, 11, -1};
    const auto pairs = ItemPairs(seven);
    ASSERT_EQ(pairs.size(), 21u);
    EXPECT_EQ(pairs[0], (std::array<int32_t, 2>{0, 1}));
    EXPECT_EQ(pairs[5], (std::array<int32_t, 2>{0, 6}));
    EXPECT_EQ(pairs[6], (std::array<int32_t, 2>{1, 2}));
    EXPECT_EQ(pairs[20], (std::array<int32_t, 2>{5, 6}));
    // Six to an air page: 6, 6, 6 and 3; five otherwise.
    std::vector<size_t> pages;
    for (size_t p = 0; p < pairs.size(); ++p) {
        if (p % static_cast<size_t>(DiagramsPerPage(0)) == 0) pages.push_back(0);
        ++pages.back();
    }
    EXPECT_EQ(pages, (std::vector<size_t>{6, 6, 6, 3}));
    EXPECT_EQ(DiagramsPerPage(5), 5);

    const auto three = ItemPairs(std::vector<int32_t>{4, 3, 11, -1});
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[2], (std::array<int32_t, 2>{1, 2}));
    // A code below 1 ends the items; the eighth item is not paired.
    EXPECT_EQ(ItemPairs(std::vector<int32_t>{4, 3, 0, 11, -1}).size(), 1u);
    EXPECT_EQ(ItemPairs(std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, -1}).size(), 21u);
}

TEST(CorrelationDiagrams, StationGroupSlots) {
    const std::vector<int32_t> six{1, 3, 4, 5, 6, 10, -1};
    // A full group gets the wind speed in the sixth slot.
    EXPECT_EQ(StationGroupSlots(six, 0, 0), (std::array<int32_t, 6>{1, 3, 4, 5, 6, 12}));
    EXPECT_EQ(StationGroupSlots(six, 1, 0), (std::array<int32_t, 6>{10, -1, -1, -1, -1, -1}));
    EXPECT_EQ(StationGroupSlots(six, 2, 0), (std::array<int32_t, 6>{-1, -1, -1, -1, -1, -1}));
    // The wind speed inside a group goes to the sixth slot.
    EXPECT_EQ(StationGroupSlots(std::vector<int32_t>{4, 12, 11, -1}, 0, 0),
              (std::array<int32_t, 6>{4, -1, 11, -1, -1, 12}));
    // The wind speed at the start of a group ends the list.
    EXPECT_EQ(StationGroupSlots(std::vector<int32_t>{1, 3, 4, 5, 6, 12, 10, -1}, 1, 0),
              (std::array<int32_t, 6>{-1, -1, -1, -1, -1, -1}));
    // Water: the first six items, one group, no wind speed.
    const std::vector<int32_t> water{1001, 1002, 1003, 1004, 1005, 1006, 1007, -1};
    EXPECT_EQ(StationGroupSlots(water, 0, 5), (std::array<int32_t, 6>{1001, 1002, 1003, 1004, 1005, 1006}));
    EXPECT_EQ(StationGroupSlots(water, 1, 5), (std::array<int32_t, 6>{-1, -1, -1, -1, -1, -1}));
}

TEST(CorrelationDiagrams, ScatterAxesScaledByTheItemFactor) {
    std::array<AxisRecord, 40> scatter{};
    for (int32_t k = 0; k < 20; ++k) {
        scatter[static_cast<size_t>(2 * k)] = {0, 37, 0.0, 10.0 * (k + 1), 2.0, "I3"};
        scatter[static_cast<size_t>(2 * k + 1)] = {0, 19, 0.0, 10.0 * (k + 1), 2.0, "I3"};
    }
    std::array<AxisRecord, 20> slots{};
    slots[2].length = 30;
    slots[3].length = 15;
    // CO (factor 10) against NO2 (factor 1), in slot 1 of the layout.
    const auto axes = PairAxes(scatter, 6, 4, slots, 1);
    EXPECT_EQ(axes[0].maximum, 600.0);
    EXPECT_EQ(axes[0].step, 20.0);
    EXPECT_EQ(axes[1].maximum, 40.0);
    EXPECT_EQ(axes[1].step, 2.0);
    EXPECT_EQ(axes[0].length, 30);
    EXPECT_EQ(axes[1].length, 15);
    // A slot without lengths keeps the scatter lengths.
    const auto plain = PairAxes(scatter, 3, 4, slots, 0);
    EXPECT_EQ(plain[0].length, 37);
    EXPECT_EQ(plain[1].length, 19);
}

RegressionRecord Regressed(const std::vector<std::array<double, 2>>& pairs) {
    RegressionRecord r;
    for (const auto& p : pairs) AddPairSums(&r, p[0], p[1]);
    CalcRegression(&r);
    return r;
}

// The texts of a page row in writing order.
std::string RowText(const DrawPage& page, double y) {
    std::string text;
    for (const auto* r : page.OfKind("TX"))
        if (std::fabs(r->numbers[1] - y) < 0.05) text += r->text;
    return text;
}

class DiagramPage : public testing::OnePageTest {
protected:
    std::array<FmtArea, 4> Areas() {
        std::array<FmtArea, 4> areas{};
        const char* formats[4] = {"I5", "F6.3", "F7.3", "F7.2"};
        for (int k = 0; k < 4; ++k) {
            areas[static_cast<size_t>(k)] = {2.0, 10.0 - k, 0, 0, {}};
            CopyToField(areas[static_cast<size_t>(k)].text, formats[k]);
        }
        return areas;
    }
    std::array<AxisRecord, 2> Axes() {
        std::array<AxisRecord, 2> axes{};
        axes[0] = {0, 11, 0.0, 100.0, 20.0, "I3"};
        axes[1] = {0, 11, 0.0, 50.0, 10.0, "I3"};
        return axes;
    }
};

TEST_F(DiagramPage, ValuesAndClippedLineOnlyFromThreePairs) {
    const auto areas = Areas();
    const auto axes = Axes();
    // Two pairs: points only, the matrix shows the missing mark.
    const RegressionRecord two = Regressed({{1, 2}, {2, 4}});
    EXPECT_FALSE(PutRegression(two, areas, {10, 40}, axes));
    EXPECT_EQ(MatrixValues(two), (std::array<double, 2>{kNoCorrelation, kNoCorrelation}));

    // y = 2x exactly: r 1, a 2, b 0 (with its sign).
    const RegressionRecord line = Regressed({{1, 2}, {2, 4}, {3, 6}});
    EXPECT_EQ(MatrixValues(line)[0], 3.0);
    EXPECT_NEAR(MatrixValues(line)[1], 1.0, 1e-12);
    EXPECT_TRUE(PutRegression(line, areas, {10, 40}, axes));
    // x = 1, b 10 on 0-100 by 0-50: from (0, 10) to (40, 50).
    RegressionRecord clip = line;
    clip.a = 1.0;
    clip.b = 10.0;
    EXPECT_TRUE(PutRegression(clip, areas, {10, 80}, axes));
    // A slope of 0.0 prints its values but draws no line.
    RegressionRecord flat = line;
    flat.a = 0.0;
    EXPECT_TRUE(PutRegression(flat, areas, {10, 120}, axes));

    const DrawPage page = Page();
    // Values at the slot's corner + (area x, -area y), right-aligned in
    // their fields; b as its sign and its magnitude.
    EXPECT_EQ(RowText(page, 30), "3");
    EXPECT_EQ(RowText(page, 31), "1.000");
    EXPECT_EQ(RowText(page, 32), "2.000");
    EXPECT_EQ(RowText(page, 33), "+0.00");
    EXPECT_EQ(RowText(page, 73), "+10.00");
    const auto lines = page.OfKind("LN");
    ASSERT_EQ(lines.size(), 2u);
    // 0.1 cell per x unit and 0.2 per y unit: (0, 10) is (10, 78), (40, 50)
    // is (14, 70); lines run half a cell right and up.
    EXPECT_EQ(lines[1]->line, "LN,10.5,77.5,14.5,69.5,1");
}

// Three days of NO2 means against wind speed: every counted pair is drawn,
// one whose NO2 mean in ppb reads like a status code (0.992 ppm, 992 ppb)
// included.
TEST_F(DiagramPage, EveryCountedPairIsDrawnWhateverItsDisplayValue) {
    static constexpr DatePoint kDay{2001, 6, 1, 0, 0};
    CalcHours hours({4, 12}, kDay, 3);
    hours.Fill([](int d, int h, int16_t code) -> int16_t {
        if (code == 12) return 20;  // 2.0 m/s
        const int16_t mean = d == 0 ? 992 : d == 1 ? 202 : 500;
        return static_cast<int16_t>(mean + (h % 2 == 0 ? -2 : 2));
    });
    ListColumn x = DaysColumn(kDay, {2001, 6, 3, 0, 0}), y = DaysColumn(kDay, {2001, 6, 3, 0, 0});
    x.currentItem = 4;
    y.currentItem = 12;
    std::array<AxisRecord, 2> axes{};
    axes[0] = {0, 11, 0.0, 1000.0, 200.0, "I4"};
    axes[1] = {0, 11, 0.0, 5.0, 1.0, "I1"};
    RegressionRecord record;
    const auto areas = Areas();
    ASSERT_EQ(PlotPairDiagram(x, y, kPairDayMeans, record, true, areas, {10, 40}, axes, nullptr), 0);
    EXPECT_EQ(record.n, 3);
    const DrawPage page = Page();
    EXPECT_EQ(page.OfKind("CR").size(), 3u);
}

// A layout without the matrix section of the sub-mode: the matrix writes no
// cell (its areas would put them at -999 steps as "?"), and the job names
// the section it lacks.
TEST_F(DiagramPage, AMatrixWithoutItsSectionIsNamedNotWritten) {
    CopyToField(State().job.formatFolder, folder_.path().string() + "/");
    testing::WriteBytes(folder_.path() / "m.fmt", "=0 0\r\n*T\r\n0,0,0,frame\r\n");
    CalcHours hours({1, 3, 4}, {2003, 5, 1, 0, 0}, 2);
    hours.Fill([](int d, int h, int16_t code) -> int16_t { return static_cast<int16_t>(code * 10 + h + d); });
    ListColumn column = DaysColumn({2003, 5, 1, 0, 0}, {2003, 5, 2, 0, 0});
    const char* names[] = {"m"};
    column.layoutNames = names;
    column.layoutNameCount = 1;
    column.kind = 2;  // no page stamp
    int32_t items[] = {1, 3, 4, -1};
    column.itemList = items;
    testing::MessageRecorder messages;
    const int32_t options[2] = {1, 0};  // the matrix alone
    BuildAirReport10(&column, 2, options);
    const DrawPage page = Page(false);
    for (const auto* r : page.OfKind("TX")) {
        EXPECT_NE(r->text, "?") << r->line;
        EXPECT_GE(r->numbers[0], 0.0) << r->line;
        EXPECT_GE(r->numbers[1], 0.0) << r->line;
    }
    std::vector<std::string> sections;  // the scale file's absence is told too
    for (const std::string& m : messages.texts)
        if (m.starts_with("Section")) sections.push_back(m);
    EXPECT_EQ(sections, (std::vector<std::string>{"Section Not Found :m =0 2"}));
}

TEST(RankDays, SortByStationsThenDate) {
    // Rows are days 1 to 6; station values as in the columns.
    std::vector<RankRow> rows;
    for (int d = 1; d <= 6; ++d) rows.push_back({2003, 5, d, 0, 0});
    std::vector<double> s0{0.05, 0.07, 0.07, 0.07, 0.09, 0.05};
    std::vector<double> s1{0.01, 0.02, 0.03, 0.02, 0.00, 0.01};
    std::vector<double> s2{0.00, 0.01, 0.00, 0.02, 0.00, 0.00};
    std::array<std::span<double>, 3> tables{s0, s1, s2};
    SortRankRows(3, 0, rows, tables, 0, 6);
    std::vector<int> order;
    for (const RankRow& r : rows) order.push_back(r.day);
    // 0.09 first; the three 0.07 by station 2 (0.03, then 0.02 twice: by
    // station 3, 0.02 before 0.01); the two 0.05 equal everywhere: by date.
    EXPECT_EQ(order, (std::vector<int>{5, 3, 4, 2, 1, 6}));
    EXPECT_EQ(s0, (std::vector<double>{0.09, 0.07, 0.07, 0.07, 0.05, 0.05}));
    EXPECT_EQ(s1, (std::vector<double>{0.00, 0.03, 0.02, 0.02, 0.01, 0.01}));
    EXPECT_EQ(s2, (std::vector<double>{0.00, 0.00, 0.02, 0.01, 0.00, 0.00}));

    // One station: ties keep their date order.
    std::vector<RankRow> one;
    for (int d = 1; d <= 4; ++d) one.push_back({2003, 6, d, 0, 0});
    std::vector<double> v{0.06, 0.08, 0.06, 0.08};
    std::array<std::span<double>, 1> single{v};
    SortRankRows(1, 0, one, single, 0, 4);
    EXPECT_EQ(one[0].day, 2);
    EXPECT_EQ(one[1].day, 4);
    EXPECT_EQ(one[2].day, 1);
    EXPECT_EQ(one[3].day, 3);
    // Only the range from..to - 1 moves.
    std::vector<double> w{0.01, 0.02, 0.03, 0.04};
    std::array<std::span<double>, 1> part{w};
    SortRankRows(1, 0, one, part, 1, 3);
    EXPECT_EQ(w, (std::vector<double>{0.01, 0.03, 0.02, 0.04}));
}

TEST(RankDays, OnlyListedItems) {
    for (int32_t item : {1, 4, 6, 8, 9, 10, 11}) EXPECT_TRUE(IsRankedItem(item)) << item;
    for (int32_t item : {2, 3, 5, 7, 12, 13, 19}) EXPECT_FALSE(IsRankedItem(item)) << item;
}

class RankGather : public testing::OnePageTest {
protected:
    void SetUp() override {
        OnePageTest::SetUp();
        // The threshold of NO2 (item 4): 60 ppb, the fourth line of the
        // threshold rows.
        std::string text;
        for (int line = 1; line <= 92; ++line) text += line == 43 ? "0,60,0,0,0,0\r\n" : "0,0,0,0,0,0\r\n";
        testing::WriteBytes(folder_.path() / "Scale.opt", text);
    }
};

TEST_F(RankGather, DaysAboveTheThresholdRanked) {
    const DatePoint first{2003, 5, 1, 0, 0};
    CalcHours hours({4, 12, 13}, first, 6);
    // Daily means (ppb): 60 (equal to the threshold), 61, 70, 65 with one
    // hour of 90, 70 again, 50 with one hour of 75.
    const int means[6] = {60, 61, 70, 65, 70, 50};
    hours.Fill([&](int day, int hour, int16_t code) -> int16_t {
        if (code == 12) return 30;
        if (code == 13) return static_cast<int16_t>(day + 1);
        int v = means[day];
        if (day == 3) v = hour == 5 ? 90 : (65 * 24 - 90) / 23 + (hour == 6 ? (65 * 24 - 90) % 23 : 0);
        if (day == 5) v = hour == 7 ? 75 : (50 * 24 - 75) / 23 + (hour == 8 ? (50 * 24 - 75) % 23 : 0);
        return static_cast<int16_t>(v);
    });
    EXPECT_NEAR(RankThreshold(4), 0.060, 1e-12);

    std::array<ListColumn, 1> columns{DaysColumn(first, {2003, 5, 6, 0, 0})};
    columns[0].station = 1;
    RankLists lists;
    ASSERT_EQ(GatherRankDays(lists, columns, 4, 1), 4 + 5);
    std::vector<int> a, b;
    for (const RankRow& r : lists.byMean.rows) a.push_back(r.day);
    for (const RankRow& r : lists.byMax.rows) b.push_back(r.day);
    // The mean equal to the threshold is not listed; equal means by date.
    EXPECT_EQ(a, (std::vector<int>{3, 5, 4, 2}));
    EXPECT_NEAR(lists.byMean.values[0][0], 0.070, 1e-12);
    EXPECT_NEAR(lists.byMean.values[0][3], 0.061, 1e-12);
    // List B by the highest hour: 90, 75, 70, 70, 61.
    EXPECT_EQ(b, (std::vector<int>{4, 6, 3, 5, 2}));
    EXPECT_NEAR(lists.byMax.values[0][0], 0.090, 1e-12);

    // The day's wind beside the value.
    ListColumn day = columns[0];
    day.start = {2003, 5, 4, 0, 0};
    const RankDayValues v = RankDayStats(day, 4);
    EXPECT_NEAR(v.windSpeed, 3.0, 1e-9);
    EXPECT_EQ(v.direction, 4.0);
}

TEST(NormalProbability, Quantiles) {
    struct Case {
        double p, x, tolerance;
    } cases[] = {
        {0.5, 0.0, 1e-15},
        {0.98, 2.0537489, 1e-4},
        {0.02, -2.0537489, 1e-4},
        {0.001, -3.0902323, 1e-4},
        {0.999, 3.0902323, 1e-4},
        {0.8413447460685429, 1.0, 1e-9},
        {0.01, -2.3263479, 1e-6},       // the edge of the tail branch
        {0.0100001, -2.3263446, 1e-5},  // just inside the central part
        {1e-10, -6.3613409, 1e-6},
        {1e-300, -37.0471, 1e-3},
    };
    for (const Case& c : cases) EXPECT_NEAR(NormalQuantile(c.p), c.x, c.tolerance) << c.p;
    EXPECT_EQ(NormalQuantile(0.0), -1e75);
    EXPECT_EQ(NormalQuantile(-0.5), -1e75);
    EXPECT_EQ(NormalQuantile(1.0), 1e75);
    EXPECT_EQ(NormalQuantile(1.5), 1e75);
}

TEST(NormalProbability, LogTicksAcrossFourDecades) {
    const FmtCell cell{20.0, 60.0};
    AxisRecord x{0, 81, 0.0, 4.0, 1.0, "I2"};
    EXPECT_DOUBLE_EQ(LogTickX(cell, x, 1.0), 20.0);
    EXPECT_DOUBLE_EQ(LogTickX(cell, x, 10.0), 40.0);
    EXPECT_DOUBLE_EQ(LogTickX(cell, x, 1000.0), 80.0);
    EXPECT_NEAR(LogTickX(cell, x, 2.0), 20.0 + 20.0 * std::log10(2.0), 1e-12);
}

}  // namespace
}  // namespace tovrin

// The level reports 0, 10 and 11 on the sample job, from the list options
// through PrintOutJob to the page files, with the job's own noise menu,
// definitions and layouts and the generated data of station 2: each report's
// page compared with a page checked by hand, and the day table's figures
// worked out here again from the monthly data file, read by the test's own
// reading of the file format, with the test's own arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "testing/level_sample_test_support.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

class LevelSampleReports : public LevelSampleTest {
protected:
    void SetUp() override { SetUpJob({"200306.02T", "200306.02R"}); }
};

TEST_F(LevelSampleReports, EachReportMatchesItsPageCheckedByHand) {
    ExpectRunsAsKept({
        {"report 0: 21 June 2003 (a Saturday with an hour missing), five L-values with six samples an hour and the weather",
         0, 0, "2003,6,21", "2003,6,21", {0, 1, 2, 3, 4}, {1}, 1, {"level_00_2003_06_21.lbp"}},
        {"report 10: Leq by wind direction, June 2003", 10, 1, "2003,6,1", "2003,6,30", {7}, {1}, 1,
         {"level_10_2003_06.lbp"}},
        {"report 11: Leq roses by wind direction, June 2003", 11, 1, "2003,6,1", "2003,6,30", {7}, {1}, 1,
         {"level_11_2003_06.lbp"}},
    });
}

// The day table of 21 June 2003 recounted from the data file: each item's
// hourly cells, its valid hours, mean (Leq by power with its tenth of a dB;
// the others arithmetic, in whole decibels on confirmed data), maximum and minimum,
// the mark of a day with missing hours, and the count of valid L50 samples
// of each hour.
TEST_F(LevelSampleReports, DayTableRecountedFromTheDataFile) {
    const MonthFile june = June2003();
    ASSERT_EQ(june.hours(), 30u * 24u);
    constexpr int kDay = 21;
    const std::vector<DrawPage> pages = NoiseReport(0, 0, "2003,6,21", "2003,6,21", {0, 1, 2, 3, 4});
    ASSERT_EQ(pages.size(), 1u);
    const DrawPage& page = pages[0];

    // On confirmed data the L-values other than Leq are shown in whole
    // decibels lined up with Leq's units ("R"); Leq keeps its tenth of a dB
    // in every cell, its daily mean too. The hourly cells are 7 wide, hour h
    // at 22 + 7 h; the statistics 6 wide at 191 (valid hours), 196 (mean,
    // inside the mark of a day with missing hours), 203 and 210 (maximum and
    // minimum).
    const auto whole = [](double v, int w) { return Fixed(v, 0, w - 2) + "  "; };
    const int items[5] = {31, 33, 35, 36, 38};
    int checkedHours = 0;
    for (int i = 0; i < 5; ++i) {
        const int item = items[i];
        const bool leq = item == 38;
        const double scale = leq ? 10.0 : 1.0;
        const auto level = [&](double v, int w) { return leq ? Fixed(v, 1, w) : whole(v, w); };
        const double y = 8 + 9 * i + 6;  // the item's hourly row under its six samples
        SCOPED_TRACE("item " + std::to_string(item));
        int n = 0;
        double sum = 0.0, power = 0.0, high = -1.0, low = 1e9;
        for (int h = 0; h < 24; ++h) {
            const auto stored = june.At(item, static_cast<size_t>((kDay - 1) * 24 + h));
            if (!stored || *stored <= 0) continue;
            const double v = *stored / scale;
            ++n;
            sum += v;
            power += std::pow(10.0, v / 10.0);
            high = std::max(high, v);
            low = std::min(low, v);
            EXPECT_EQ(RowText(page, y, 22 + 7 * h, 29 + 7 * h), level(v, 7)) << "hour " << h;
            ++checkedHours;
        }
        ASSERT_GT(n, 0);
        EXPECT_EQ(RowText(page, y, 191, 194), Fixed(n, 0, 3)) << "valid hours";
        const std::string mean = level(leq ? 10.0 * std::log10(power / n) : sum / n, 6);
        const std::string shown = RowText(page, y, 196, 203);
        EXPECT_EQ(shown.substr(1, 5), mean.substr(1, 5)) << "mean (the mark may stand around it)";
        EXPECT_EQ(RowText(page, y, 203, 209), level(high, 6)) << "maximum";
        EXPECT_EQ(RowText(page, y, 210, 216), level(low, 6)) << "minimum";
        EXPECT_EQ(shown.front() == '(' && shown.back() == ')', n < 24) << "a day with missing hours is marked";
    }
    EXPECT_GT(checkedHours, 100);

    // Samples of L50 are codes 43, 53, ..., 93.
    for (int h = 0; h < 24; ++h) {
        int valid = 0;
        for (int k = 1; k <= 6; ++k)
            valid += june.At(33 + 10 * k, static_cast<size_t>((kDay - 1) * 24 + h)).value_or(0) > 0;
        EXPECT_EQ(RowText(page, 53, 22 + 7 * h, 29 + 7 * h), Fixed(valid, 0, 7)) << "samples of hour " << h;
    }
}

// A noise station records its weather in the same hourly record as its
// levels: the day table shows the weather of hour h under hour h, where
// the day graph (report 2) draws it. 21 June 2003 has calm hours; the day
// table's calm columns are the graph's calm marks, and each hour's wind
// speed and precipitation are the test's own reading of that stored hour.
TEST_F(LevelSampleReports, DayTableWeatherStandsAtTheHourOfItsLevels) {
    const MonthFile june = June2003();
    constexpr int kDay = 21;
    const auto stored = [&](int item, int h) { return june.At(item, static_cast<size_t>((kDay - 1) * 24 + h)); };
    const std::vector<DrawPage> table = NoiseReport(0, 0, "2003,6,21", "2003,6,21", {0, 1, 2, 3, 4});
    const std::vector<DrawPage> graph = NoiseReport(2, 0, "2003,6,21", "2003,6,21", {1, 2, 3, 4, 5});
    ASSERT_EQ(table.size(), 1u);
    ASSERT_EQ(graph.size(), 1u);

    // The table's weather rows: direction at row 55, wind speed 57,
    // precipitation 59; hour h at 22 + 7 h.
    std::set<int> tableCalm;
    for (int h = 0; h < 24; ++h) {
        SCOPED_TRACE("hour " + std::to_string(h));
        if (RowText(table[0], 55, 22 + 7 * h, 29 + 7 * h).find('C') != std::string::npos) tableCalm.insert(h);
        const auto speed = stored(12, h);
        const auto rain = stored(16, h);
        EXPECT_EQ(RowText(table[0], 57, 22 + 7 * h, 29 + 7 * h), speed ? Fixed(*speed / 10.0, 1, 7) : "    ---");
        EXPECT_EQ(RowText(table[0], 59, 22 + 7 * h, 29 + 7 * h), rain ? Fixed(*rain / 10.0, 1, 7) : "    ---");
        EXPECT_EQ(tableCalm.count(h) == 1, stored(13, h) == 17);
    }

    // The graph's calm marks "c" over the hour labels under its weather
    // graph (row 53: "0" to "23", the first two spaced one hour apart).
    std::map<std::string, double> labels;
    for (const DrawRecord& r : graph[0].records)
        if (r.key == "TX" && std::abs(r.numbers[1] - 53.0) < 0.05) labels.emplace(r.text, r.numbers[0]);
    ASSERT_TRUE(labels.count("0") && labels.count("1"));
    const double x0 = labels["0"], step = labels["1"] - labels["0"];
    std::set<int> graphCalm;
    for (const DrawRecord& r : graph[0].records)
        if (r.key == "TX" && r.text == "c") graphCalm.insert(static_cast<int>(std::lround((r.numbers[0] - x0) / step)));
    EXPECT_FALSE(graphCalm.empty()) << "the day has calm hours";
    EXPECT_EQ(tableCalm, graphCalm);
}

// June 2003 by wind direction recounted from the data file: for the row of
// the evaluation window (the whole day), each direction's hours, mean wind
// speed and power mean of Leq, calm in the 17th column, and the row totals.
TEST_F(LevelSampleReports, DirectionTableRecountedFromTheDataFile) {
    const MonthFile june = June2003();
    const std::vector<DrawPage> pages = NoiseReport(10, 1, "2003,6,1", "2003,6,30", {7});
    ASSERT_EQ(pages.size(), 1u);
    const DrawPage& page = pages[0];

    int hours[18] = {};
    double power[18] = {}, speed[18] = {};
    for (size_t h = 0; h < june.hours(); ++h) {
        const auto leq = june.At(38, h);
        const auto direction = june.At(13, h);
        if (!leq || *leq <= 0 || !direction || *direction < 1 || *direction > 17) continue;
        ++hours[*direction];
        power[*direction] += std::pow(10.0, *leq / 100.0);
        speed[*direction] += june.At(12, h).value_or(0) / 10.0;
    }
    int total = 0;
    double totalPower = 0.0, totalSpeed = 0.0;
    // Two bands (day and night) come first: the window row is row 2, its
    // lines at 22 to 25; direction d at 20 + 7 (d - 1), 6 wide.
    constexpr double kRow = 22;
    for (int d = 1; d <= 17; ++d) {
        SCOPED_TRACE("direction " + std::to_string(d));
        const int x = 20 + 7 * (d - 1);
        total += hours[d];
        totalPower += power[d];
        totalSpeed += speed[d];
        EXPECT_EQ(RowText(page, kRow, x, x + 6), Fixed(hours[d], 0, 6)) << "hours";
        if (hours[d] == 0) {
            EXPECT_EQ(RowText(page, kRow + 3, x, x + 6), "   ---") << "no hours, no mean";
            continue;
        }
        EXPECT_EQ(RowText(page, kRow + 2, x, x + 6), Fixed(speed[d] / hours[d], 1, 6)) << "mean wind speed";
        EXPECT_EQ(RowText(page, kRow + 3, x, x + 6), Fixed(10.0 * std::log10(power[d] / hours[d]), 1, 6))
            << "mean level";
    }
    ASSERT_GT(hours[17], 0) << "calm hours in June";
    EXPECT_EQ(RowText(page, kRow + 1, 20 + 7 * 16, 26 + 7 * 16), Fixed(100.0 * hours[17] / total, 1, 6))
        << "the calm share";
    EXPECT_EQ(RowText(page, kRow, 146, 152), Fixed(total, 0, 6)) << "the row's hours";
    EXPECT_EQ(RowText(page, kRow + 1, 146, 152), " 100.0") << "the shares add up";
    EXPECT_EQ(RowText(page, kRow + 2, 139, 145), Fixed(totalSpeed / total, 1, 6)) << "the row's mean wind speed";
    EXPECT_EQ(RowText(page, kRow + 3, 139, 145), Fixed(10.0 * std::log10(totalPower / total), 1, 6))
        << "the row's mean level";
}

}  // namespace
}  // namespace tovrin

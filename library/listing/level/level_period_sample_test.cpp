// Level reports 5 to 8 on the sample job, from the list options through
// PrintOutJob to the page files, with the job's own noise menu, definitions
// and layouts and the generated data of station 2 in June 2003: every page
// compared with a page checked by hand, and the hour-of-day table of Leq
// and the hourly compliance of Leq worked out here again from the monthly
// data file, read by the test's own reading of the file format, with the
// test's own arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "testing/level_sample_test_support.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

constexpr int kJuneDays = 30;

class LevelPeriodSampleReports : public LevelSampleTest {
protected:
    void SetUp() override { SetUpJob({"200306.02T", "200306.06T"}); }
    // Report entry e of the noise menu over June 2003, confirmed data.
    std::vector<DrawPage> June(int entry, const std::vector<int>& flagged = {},
                               std::initializer_list<int> stations = {1}) {
        return NoiseReport(entry, 1, "2003,6,1", "2003,6,30", flagged, stations);
    }
};

TEST_F(LevelPeriodSampleReports, EachReportMatchesItsPagesCheckedByHand) {
    struct Case {
        int entry;
        std::vector<int> flagged;
        std::initializer_list<int> stations;
        std::vector<std::string> pages;
    };
    const Case cases[] = {
        // The band results of six L-values, the hourly and the daily-mean
        // compliance of Leq, the graph page (value 0: the two bands' table).
        {5, {0}, {1}, {"level_05_2003_06_1.lbp", "level_05_2003_06_2.lbp", "level_05_2003_06_3.lbp", "level_05_2003_06_4.lbp"}},
        // Leq by day class with the band graphs, and its compliance page
        // (report 6 runs per flagged item: Leq only).
        {6, {7}, {1}, {"level_06_2003_06_1.lbp", "level_06_2003_06_2.lbp"}},
        // Six L-values by hour of day, and their graphs.
        {7, {}, {1}, {"level_07_2003_06_1.lbp", "level_07_2003_06_2.lbp"}},
        // Leq by hour of day at the two noise stations 2 and 6, and the
        // graphs.
        {8, {}, {1, 5}, {"level_08_2003_06_1.lbp", "level_08_2003_06_2.lbp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("report " + std::to_string(c.entry));
        const std::vector<DrawPage> pages = June(c.entry, c.flagged, c.stations);
        ASSERT_EQ(pages.size(), c.pages.size());
        for (size_t i = 0; i < pages.size(); ++i) ExpectLevelPage(pages[i], c.pages[i]);
    }
    // Value 1: the same tables on the four bands of the regulation standard,
    // and the hourly compliance of its limit item L5.
    ExpectRunsAsKept({{"report 5 on the four bands", 5, 1, "2003,6,1", "2003,6,30", {1}, {1}, 4,
                       {"level_05f_2003_06_1.lbp", "level_05f_2003_06_2.lbp"}}});
}

// Report 7's table of Leq (the sixth item: mean, minimum, maximum on lines
// 29 to 31, hour h at 14 + 6 h, the whole day at 162) recounted from the
// data file: the power mean of each hour's values over the month, rounded
// to 0.1, and the lowest and highest value.
TEST_F(LevelPeriodSampleReports, HourOfDayLeqRecountedFromTheDataFile) {
    const MonthFile june = June2003();
    ASSERT_EQ(june.hours(), static_cast<size_t>(kJuneDays) * 24u);
    const std::vector<DrawPage> pages = June(7);
    ASSERT_EQ(pages.size(), 2u);
    const DrawPage& page = pages[0];

    constexpr int kMeanLine = 29;
    double allPower = 0.0, allLow = 1e9, allHigh = -1.0;
    int all = 0;
    for (int h = 0; h <= 24; ++h) {
        double power = 0.0, low = 1e9, high = -1.0;
        int n = 0;
        for (int d = 0; d < kJuneDays; ++d) {
            if (h == 24) break;
            const auto stored = june.At(38, static_cast<size_t>(d * 24 + h));
            if (!stored || *stored <= 0) continue;
            const double v = *stored / 10.0;
            ++n;
            power += std::pow(10.0, v / 10.0);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        if (h == 24) {
            n = all;
            power = allPower;
            low = allLow;
            high = allHigh;
        } else {
            all += n;
            allPower += power;
            allLow = std::min(allLow, low);
            allHigh = std::max(allHigh, high);
        }
        SCOPED_TRACE("hour " + std::to_string(h));
        ASSERT_GT(n, 0);
        const int x = h == 24 ? 162 : 14 + 6 * h;
        EXPECT_EQ(RowText(page, kMeanLine, x, x + 5), Fixed(10.0 * std::log10(power / n), 1, 5)) << "mean";
        EXPECT_EQ(RowText(page, kMeanLine + 1, x, x + 5), Fixed(low, 1, 5)) << "minimum";
        EXPECT_EQ(RowText(page, kMeanLine + 2, x, x + 5), Fixed(high, 1, 5)) << "maximum";
    }
    EXPECT_GT(all, 700);
}

// Report 5's hourly compliance of Leq recounted: the day band 6-22 and the
// night band 22-6 of the noise time table, the environmental standard of
// station 2's area class (70 by day, 65 by night) and the request limits
// (75 and 70); an hour complies when its value rounded to 1 is at most the
// limit. Row r stands on line 10 + 2 r, limit 1's caption at 40, its share
// at 62, limit 2's at 74 and 96.
TEST_F(LevelPeriodSampleReports, HourlyComplianceRecountedFromTheDataFile) {
    const MonthFile june = June2003();
    const std::vector<DrawPage> pages = June(5, {0});
    ASSERT_EQ(pages.size(), 4u);
    const DrawPage& page = pages[1];
    const int limits[2][2] = {{70, 75}, {65, 70}};
    int valid[3] = {}, complying[3][2] = {};
    for (size_t i = 0; i < june.hours(); ++i) {
        const auto stored = june.At(38, i);
        if (!stored || *stored <= 0) continue;
        const int h = static_cast<int>(i % 24);
        const int band = h >= 6 && h < 22 ? 0 : 1;
        const double rounded = std::floor(*stored / 10.0 + 0.5);
        for (int row : {band, 2}) {
            ++valid[row];
            for (int l = 0; l < 2; ++l) complying[row][l] += rounded <= limits[band][l];
        }
    }
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        const double y = 10 + 2 * r;
        for (int l = 0; l < 2; ++l) {
            const int x = l == 0 ? 40 : 74;
            const std::string limit = r < 2 ? Fixed(limits[r][l], 0, 4) : "    ";
            EXPECT_EQ(RowText(page, y, x, x + 17),
                      limit + " (" + Fixed(complying[r][l], 0, 4) + "\x81\x5e" + Fixed(valid[r], 0, 4) + ")");
            EXPECT_EQ(RowText(page, y, x + 22, x + 28), Fixed(100.0 * complying[r][l] / valid[r], 1, 6)) << "share";
        }
    }
}

// Report 5 on the time table of the regulation standard (value 1: 朝 6-8 h,
// 昼間 8-19 h, 夕 19-22 h, 夜間 22-6 h, then the whole day) recounted from
// the data file: for each of the six L-values in each row the mean (power
// mean of Leq to 0.1, arithmetic mean of the whole-decibel L-values to 1),
// the lowest and the highest value, and the valid hours of Leq. Row r
// stands on line 10 + 2 r, item i's cell at 22 + 28 i, the hours at 13.
TEST_F(LevelPeriodSampleReports, FourBandResultsRecountedFromTheDataFile) {
    const MonthFile june = June2003();
    ASSERT_EQ(june.hours(), static_cast<size_t>(kJuneDays) * 24u);
    const std::vector<DrawPage> pages = June(5, {1});
    ASSERT_EQ(pages.size(), 4u) << "three tables and the graphs";
    const DrawPage& page = pages[0];
    const std::vector<int> bandStarts = {6, 8, 19, 22};
    struct Item {
        const char* name;
        int code;
        double perDecibel;  // stored units a decibel
        int decimals;
    };
    const Item items[] = {{"L5", 31, 1.0, 0},  {"L10", 32, 1.0, 0}, {"L50", 33, 1.0, 0},
                          {"L90", 34, 1.0, 0}, {"L95", 35, 1.0, 0}, {"Leq", 38, 10.0, 1}};
    // The numbers of a cell "mean (minimum～maximum)", without its spacing.
    const auto numbers = [](std::string text) {
        for (const std::string mark : {"(", ")", "\x81\x60"})
            for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) text.replace(at, mark.size(), " ");
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string word; in >> word;) out.push_back(word);
        return out;
    };
    const auto plain = [](double v, int d) { return Fixed(v, d, 1); };
    for (size_t i = 0; i < std::size(items); ++i) {
        const Item& item = items[i];
        Band rows[5];
        for (size_t h = 0; h < june.hours(); ++h) {
            const auto stored = june.At(item.code, h);
            if (!stored || *stored <= 0) continue;
            const double v = *stored / item.perDecibel;
            rows[BandOfHour(bandStarts, static_cast<int>(h % 24))].Add(v);
            rows[4].Add(v);
        }
        for (int r = 0; r < 5; ++r) {
            SCOPED_TRACE(std::string(item.name) + ", row " + std::to_string(r));
            const Band& row = rows[r];
            ASSERT_GT(row.n, 0);
            const double mean = item.decimals == 1 ? row.Mean() : row.ArithmeticMean();
            const double y = 10 + 2 * r;
            const int x = 22 + 28 * static_cast<int>(i);
            EXPECT_EQ(numbers(RowText(page, y, x, x + 26)),
                      (std::vector<std::string>{plain(mean, item.decimals), plain(row.low, item.decimals),
                                                plain(row.high, item.decimals)}));
            if (item.code == 38) {
                EXPECT_EQ(RowText(page, y, 13, 18), Fixed(row.n, 0, 5)) << "valid hours of Leq";
            }
        }
        EXPECT_GT(rows[4].n, 700);
    }
}

}  // namespace
}  // namespace tovrin

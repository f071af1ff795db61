// The level distributions (reports 9 and 109) and the summary of standards
// (report 105) on the sample job, from the list options through
// PrintOutJob to the page files, with the job's own noise menu,
// definitions and layouts and the generated data of station 2: each page
// compared with a page checked by hand, and the class counts of report 9's
// table worked out here again from the monthly data file, read by the
// test's own reading of the file format, with the test's own arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/level_sample_test_support.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

// Menu entries of the noise menu: 9 report 9, 17 report 105, 18 report 109.
constexpr int kReport9 = 9;
constexpr int kReport105 = 17;
constexpr int kReport109 = 18;
// Conditions of reports 9 and 109: 7 Leq, 8 classes of 5 dB.
constexpr int kLeq = 7;
constexpr int kWidth5 = 8;
// Report 9's time table: the two bands of the environmental standard, or
// the four of the regulation standard; condition 0 is L5.
constexpr int kTwoBands = 10;
constexpr int kFourBands = 11;
constexpr int kL5 = 0;
// Group 4 (index 3) is the vibration menu, category V: its entry 17 is
// report 109; station 5, the vibration and low-frequency site, is the
// fifth of the table. Condition 1 is L10.
constexpr int kVibrationGroup = 3;
constexpr int kVibrationCategory = 3;
constexpr int kL10 = 1;
constexpr int kVibrationReport109 = 17;

std::string Int(int value, int w) {
    char text[32];
    std::snprintf(text, sizeof text, "%*d", w, value);
    return text;
}

class LevelDistributionSample : public LevelSampleTest {
protected:
    void SetUp() override { SetUpJob({"200306.02T", "200306.02R", "200306.05T", "200306.05R", "200306.06T"}); }
};

TEST_F(LevelDistributionSample, EachReportMatchesItsPageCheckedByHand) {
    // Report 9 makes the table and one page of histograms (two bands).
    ExpectRunsAsKept({
        {"report 9: Leq of June 2003 in classes of 5 dB, stations 2 and 6 side by side", kReport9, 1, "2003,6,1",
         "2003,6,30", {kLeq, kWidth5, kTwoBands}, {1, 5}, 2, {"level_09_2003_06.lbp", "level_09g_2003_06.lbp"}},
        {"report 105: the standards of June 2003 at stations 2 and 6 (noise, each with limits of its own) and station 5 (vibration, low-frequency sound)",
         kReport105, 1, "2003,6,1", "2003,6,30", {}, {1, 5, 4}, 1, {"level_105_2003_06.lbp"}},
    });
    {
        SCOPED_TRACE("report 109 on Leq: the table of the station, and no histogram page (not a vibration item)");
        const std::vector<DrawPage> pages = NoiseReport(kReport109, 1, "2003,6,1", "2003,6,30", {kLeq, kWidth5}, {1});
        ASSERT_EQ(pages.size(), 1u);
        // Its table is report 9's for one station: the window row's hours.
        EXPECT_EQ(RowText(pages[0], 34, 84, 90), "   719");
    }
    {
        SCOPED_TRACE("report 109 on vibration: L10 of June 2003 at station 5 in classes of 5 dB, table and histograms");
        ListOptionLines o = Options();
        o.DataKind(1);
        o.Group(kVibrationGroup, kVibrationCategory, kVibrationReport109 + 1);
        o.Stations({4});
        o.Period(1, "2003,6,1", "2003,6,30");
        o.Run(kVibrationGroup, kVibrationReport109, 1, {kL10, kWidth5});
        const std::vector<DrawPage> pages = Pages(o);
        ASSERT_EQ(pages.size(), 2u);
        ExpectLevelPage(pages[0], "level_109v_2003_06.lbp");
        ExpectLevelPage(pages[1], "level_109g_2003_06.lbp");
    }
}

// Report 9's table of June 2003 recounted from the data file: for each row
// (the time bands, then the whole day) the hours of the item in each class
// of 5 dB above 30 dB (a value of 30.0 or less, or of 80.0 or more, in
// none), each class's share of the row's hours and the row's total; on the
// two bands of the environmental standard (Leq: day 6-22 h, night 22-6 h)
// and on the four of the regulation standard (L5: 朝 6-8 h, 昼間 8-19 h,
// 夕 19-22 h, 夜間 22-6 h), whose histograms take two pages.
TEST_F(LevelDistributionSample, ClassCountsRecountedFromTheDataFile) {
    const MonthFile june = June2003();
    ASSERT_EQ(june.hours(), 30u * 24u);
    struct Case {
        const char* what;
        int item;
        double stored;  // stored units a decibel: Leq in tenths, the other L-values whole
        std::vector<int> flagged;  // the item, the class width, the time table
        std::vector<int> bandStarts;  // each band's first hour, in order round the clock from the first
        size_t pages;
    };
    const Case cases[] = {
        {"Leq, two bands", 38, 10.0, {kLeq, kWidth5, kTwoBands}, {6, 22}, 2},
        {"L5, four bands", 31, 1.0, {kL5, kWidth5, kFourBands}, {6, 8, 19, 22}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<DrawPage> pages = NoiseReport(kReport9, 1, "2003,6,1", "2003,6,30", c.flagged, {1});
        ASSERT_EQ(pages.size(), c.pages) << "the table, then the histograms";
        const DrawPage& page = pages[0];
        const int bands = static_cast<int>(c.bandStarts.size());
        const int rows = bands + 1;
        std::vector<std::array<int, 10>> counts(static_cast<size_t>(rows), std::array<int, 10>{});
        std::vector<int> rowHours(static_cast<size_t>(rows), 0);
        std::vector<std::vector<double>> rowValues(static_cast<size_t>(rows));
        for (size_t h = 0; h < june.hours(); ++h) {
            const auto stored = june.At(c.item, h);
            if (!stored || *stored <= 0) continue;
            const double value = *stored / c.stored;
            if (value <= 30.0) continue;
            const int k = static_cast<int>(std::floor((value - 30.0) / 5.0));
            if (k > 9) continue;
            const int hour = static_cast<int>(h % 24);
            const int band = BandOfHour(c.bandStarts, hour);
            ++counts[static_cast<size_t>(band)][static_cast<size_t>(k)];
            ++counts[static_cast<size_t>(bands)][static_cast<size_t>(k)];
            ++rowHours[static_cast<size_t>(band)];
            ++rowHours[static_cast<size_t>(bands)];
            rowValues[static_cast<size_t>(band)].push_back(value);
            rowValues[static_cast<size_t>(bands)].push_back(value);
        }
        ASSERT_GT(rowHours[static_cast<size_t>(bands)], 700);
        // Row r's block at 16 + 34 r: hours in 6 characters, the share (one
        // decimal) 7 further on; class k on line 32 - 2 k; totals on line 34.
        int checked = 0;
        for (int r = 0; r < rows; ++r) {
            SCOPED_TRACE("row " + std::to_string(r));
            const int x = 16 + 34 * r;
            const auto& row = counts[static_cast<size_t>(r)];
            const int hours = rowHours[static_cast<size_t>(r)];
            ASSERT_GT(hours, 0);
            for (int k = 0; k < 10; ++k) {
                const double y = 32 - 2 * k;
                const int n = row[static_cast<size_t>(k)];
                EXPECT_EQ(RowText(page, y, x, x + 6), Int(n, 6)) << "class " << k;
                char share[16];
                // Rounded half up to 0.1, as the report rounds (5 of 80 hours: 6.3).
                std::snprintf(share, sizeof share, "%6.1f", std::floor(1000.0 * n / hours + 0.5) / 10.0);
                EXPECT_EQ(RowText(page, y, x + 7, x + 13), share) << "share of class " << k;
                checked += n > 0;
            }
            EXPECT_EQ(RowText(page, 34, x, x + 6), Int(hours, 6)) << "the row's hours";
            // Mean, minimum and maximum on lines 36-38 under the shares: an
            // L-value in whole decibels (its arithmetic mean rounded), Leq in
            // tenths (its power mean).
            const std::vector<double>& values = rowValues[static_cast<size_t>(r)];
            double sum = 0.0;
            for (double v : values) sum += c.item == 38 ? std::pow(10.0, v / 10.0) : v;
            const double mean = c.item == 38 ? 10.0 * std::log10(sum / values.size()) : sum / values.size();
            const double figures[3] = {mean, *std::min_element(values.begin(), values.end()),
                                       *std::max_element(values.begin(), values.end())};
            for (int f = 0; f < 3; ++f) {
                char text[16];
                if (c.item == 38)
                    std::snprintf(text, sizeof text, "%6.1f", std::floor(10.0 * figures[f] + 0.5) / 10.0);
                else
                    std::snprintf(text, sizeof text, "%6d", static_cast<int>(std::floor(figures[f] + 0.5)));
                EXPECT_EQ(RowText(page, 36 + f, x + 7, x + 13), text) << "mean, minimum, maximum: " << f;
            }
        }
        EXPECT_GE(checked, 2 * rows) << "classes with hours";
    }
}

}  // namespace
}  // namespace tovrin

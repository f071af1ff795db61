// The level reports 1 to 4 on the sample job, from the list options through
// PrintOutJob to the page files, with the job's own noise menu, definitions
// and layouts and the generated data of station 2: each report's page
// compared with a page checked by hand, and the daily band levels of report
// 3 with its compliance counts worked out here again from the monthly data
// file, read by the test's own reading of the file format, with the test's
// own arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "testing/level_sample_test_support.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

// Condition values of the definitions: the items L5 to Leq are 0 to 7.
constexpr int kLeqValue = 7;

class LevelDailySampleReports : public LevelSampleTest {
protected:
    void SetUp() override { SetUpJob({"200306.02T", "200306.02R"}); }
};

TEST_F(LevelDailySampleReports, EachReportMatchesItsPageCheckedByHand) {
    {
        SCOPED_TRACE("report 1: Leq of June 2003 with shading, the page of the environmental standard");
        const std::vector<DrawPage> pages = NoiseReport(1, 1, "2003,6,1", "2003,6,30", {kLeqValue, 8});
        ASSERT_EQ(pages.size(), 2u) << "one page per standard of the limit item";
        ExpectLevelPage(pages[0], "level_01_2003_06.lbp");
        // Page B: the request limits 75 and 70, which every hour meets.
        EXPECT_EQ(RowText(pages[1], 51, 68, 88), "      75         479");
        EXPECT_EQ(RowText(pages[1], 52, 68, 88), "      70         240");
    }
    // Report 3 makes the hours page and the days page of the limit item.
    ExpectRunsAsKept({
        {"report 2: the hourly L-values of 21 June 2003 (an hour missing) with the weather, all curves", 2, 0,
         "2003,6,21", "2003,6,21", {1, 2, 3, 4, 5}, {1}, 1, {"level_02_2003_06_21.lbp"}},
        {"report 3: Leq of June 2003, the bands side by side with compliance, the hours page", 3, 1, "2003,6,1",
         "2003,6,30", {kLeqValue, 8, 10}, {1}, 2, {"level_03_2003_06.lbp"}},
        {"report 3: all eight items side by side in the day band, the page of the environmental standard", 3, 1,
         "2003,6,1", "2003,6,30", {0, 1, 2, 3, 4, 5, 6, kLeqValue, 9, 10}, {1}, 2, {"level_03s_2003_06.lbp"}},
        {"report 4: Leq of June 2003, the daily ranges of the day, the night and the whole day", 4, 1, "2003,6,1",
         "2003,6,30", {kLeqValue}, {1}, 1, {"level_04_2003_06.lbp"}},
    });
}

// The forms of report 3 and of the weather-filter block that the kept pages
// do not show: the days page without the compliance columns, for the whole
// day and for a narrow evaluation window (its block named as the window),
// and the filter block under a narrow window, whose last column is that
// window, not the whole day.
TEST_F(LevelDailySampleReports, DaysPagesWithoutComplianceAndTheNarrowWindow) {
    const std::string daysHead = Sj("（日平均値の集計）");
    const std::string validDays = Sj("有効日数");
    const auto hasText = [](const DrawPage& page, const std::string& text) {
        for (const DrawRecord& r : page.records)
            if (r.key == "TX" && r.text == text) return true;
        return false;
    };
    for (const bool narrow : {false, true}) {
        SCOPED_TRACE(narrow ? "evaluation window 6 to 22 h" : "the whole day");
        ListOptionLines o = Noise();
        o.Period(1, "2003,6,1", "2003,6,30");
        o.Run(kNoiseGroup, 3, 1, {kLeqValue, 8});
        if (narrow) o.HourWindow(6, 22);
        const std::vector<DrawPage> pages = Pages(o);
        ASSERT_EQ(pages.size(), 2u) << "the hours page and the days page of the limit item";
        // The last block is the evaluation window: the whole day, or the
        // narrow window under a name of its own.
        for (const DrawPage& page : pages) {
            EXPECT_EQ(hasText(page, Sj("全　日")), !narrow);
            EXPECT_EQ(hasText(page, Sj("特定時間")), narrow);
        }
        const DrawPage& days = pages[1];
        EXPECT_TRUE(hasText(days, daysHead));
        EXPECT_TRUE(hasText(days, validDays));
        // 30 day rows of the day band: each day of June has its daily level.
        int cells = 0;
        for (const DrawRecord& r : days.records)
            if (r.key == "TX" && r.text.find('(') != std::string::npos) ++cells;
        EXPECT_GE(cells, 90) << "the day rows of the three blocks";
    }
    {
        SCOPED_TRACE("report 5 under a narrow window with a wind-speed filter");
        ListOptionLines o = Noise();
        o.Period(1, "2003,6,1", "2003,6,30");
        o.Run(kNoiseGroup, 5, 1, {0});
        o.HourWindow(6, 22);
        o.WeatherFilter(2, 0.0, 5.0);
        const std::vector<DrawPage> pages = Pages(o);
        ASSERT_FALSE(pages.empty());
        EXPECT_TRUE(hasText(pages[0], Sj("評価時間"))) << "the window's column of the filter block";
        EXPECT_FALSE(hasText(pages[0], Sj("全時間"))) << "neither in the table nor under it";
    }
}

// Under a narrow evaluation window the last row, block or diagram of a
// report is that window, not the whole day: each report that prints the
// window names it so (the figures are those of 6 to 22 h).
TEST_F(LevelDailySampleReports, ANarrowWindowIsNamedAsTheWindow) {
    struct Case {
        int entry;
        std::vector<int> flagged;
        std::initializer_list<int> stations;
    };
    const Case cases[] = {
        {3, {kLeqValue, 8, 10}, {1}}, {4, {kLeqValue}, {1}},  {6, {kLeqValue}, {1}},          {9, {kLeqValue, 8, 10}, {1, 5}},
        {10, {kLeqValue}, {1}},       {11, {kLeqValue}, {1}}, {12, {0, 2, 7}, {1}}, {13, {kLeqValue}, {1, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("report " + std::to_string(c.entry));
        ListOptionLines o = Noise(c.stations);
        o.Period(1, "2003,6,1", "2003,6,30");
        o.Run(kNoiseGroup, c.entry, 1, c.flagged);
        o.HourWindow(6, 22);
        const std::vector<DrawPage> pages = Pages(o);
        ASSERT_FALSE(pages.empty());
        int named = 0;
        for (size_t p = 0; p < pages.size(); ++p)
            for (const DrawRecord& r : pages[p].records) {
                if (r.key != "TX") continue;
                EXPECT_NE(r.text, Sj("全　日")) << "page " << p + 1;
                EXPECT_NE(r.text, Sj("全時間")) << "page " << p + 1;
                named += r.text == Sj("特定時間");
            }
        EXPECT_GE(named, 1);
    }
}

// June 2003 recounted from the data file: each day's Leq of the day band
// (6 to 22 h), the night band (22 to 6 h of the same date) and the whole
// day as the table prints them, the period rows, and the hours complying
// with the environmental standard (70 by day, 65 by night: the value
// rounded to 1 at most the limit) and the request limits (75, 70). Both
// reports that count them, 1 (band rows) and 3, agree with the recount.
TEST_F(LevelDailySampleReports, BandLevelsRecountedFromTheDataFile) {
    const MonthFile june = June2003();
    ASSERT_EQ(june.hours(), 30u * 24u);
    const std::vector<DrawPage> pages = NoiseReport(3, 1, "2003,6,1", "2003,6,30", {kLeqValue, 8, 10});
    ASSERT_EQ(pages.size(), 2u);
    const DrawPage& page = pages[0];

    const int limits[2][2] = {{70, 75}, {65, 70}};
    Band period[3];
    int complying[3][2] = {};
    int row = 10;
    for (int d = 0; d < 30; ++d) {
        // An empty row before each Sunday (1 June 2003 was a Sunday).
        if (d > 0 && d % 7 == 0) ++row;
        Band day[3];
        for (int h = 0; h < 24; ++h) {
            const auto stored = june.At(38, static_cast<size_t>(d * 24 + h));
            if (!stored || *stored <= 0) continue;
            const double v = *stored / 10.0;
            const int b = h >= 6 && h < 22 ? 0 : 1;
            for (int r : {b, 2}) {
                day[r].Add(v);
                period[r].Add(v);
            }
            for (int k = 0; k < 2; ++k)
                if (std::floor(v + 0.5) <= limits[b][k]) {
                    ++complying[b][k];
                    ++complying[2][k];
                }
        }
        for (int r = 0; r < 3; ++r) {
            SCOPED_TRACE("day " + std::to_string(d + 1) + ", block " + std::to_string(r));
            ASSERT_GT(day[r].n, 0);
            const int x = 13 + 26 * r;
            EXPECT_EQ(RowText(page, row, x, x + 20), day[r].Text());
        }
        ++row;
    }
    // The period rows stand one row under the days (30 days and 4 weeks).
    const double periodRow = 10 + 34 + 1;
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE("block " + std::to_string(r));
        const int x = 13 + 26 * r;
        EXPECT_EQ(RowText(page, periodRow, x, x + 20), period[r].Text());
        EXPECT_EQ(RowText(page, periodRow + 1, x + 8, x + 13), Fixed(period[r].n, 0, 5)) << "valid hours";
        for (int k = 0; k < 2; ++k) {
            const double y = periodRow + 3 + 3 * k;
            EXPECT_EQ(RowText(page, y, x + 8, x + 13), Fixed(complying[r][k], 0, 5)) << "complying hours, limit " << k + 1;
            EXPECT_EQ(RowText(page, y + 1, x + 8, x + 13), Fixed(100.0 * complying[r][k] / period[r].n, 1, 5))
                << "the share";
        }
    }
    EXPECT_LT(complying[2][0], period[2].n) << "June 2003 has hours over the environmental standard";

    // Report 1's band rows count the same hours.
    const std::vector<DrawPage> table = NoiseReport(1, 1, "2003,6,1", "2003,6,30", {kLeqValue, 8});
    ASSERT_EQ(table.size(), 2u);
    for (int b = 0; b < 2; ++b) {
        // The band rows stand at 17 + the 34 rows of the days.
        const double y = 17 + 34 + b;
        EXPECT_EQ(RowText(table[0], y, 24, 32), Fixed(period[b].n, 0, 8)) << "band " << b;
        EXPECT_EQ(RowText(table[0], y, 36, 44), Fixed(period[b].Mean(), 1, 8)) << "band " << b;
        EXPECT_EQ(RowText(table[0], y, 80, 88), Fixed(complying[b][0], 0, 8)) << "band " << b;
        EXPECT_EQ(RowText(table[1], y, 80, 88), Fixed(complying[b][1], 0, 8)) << "band " << b;
    }
}

// Report 1 with both standards of the limit item: page B shades the hours
// over the standard its band rows name and count, the request limits (75
// by day, 70 by night), so that its shaded hours are its valid hours less
// its complying hours; page A shades those over the environmental standard
// (70 and 65; no hour of June 2003 passes the request limit). The hours
// are headed 0 to 23, as the stored hours of every other level page.
TEST_F(LevelDailySampleReports, EachPageOfReport1ShadesTheHoursOverItsOwnStandard) {
    const MonthFile june = June2003();
    const std::vector<DrawPage> pages = NoiseReport(1, 1, "2003,6,1", "2003,6,30", {kLeqValue, 8});
    ASSERT_EQ(pages.size(), 2u);
    const int limits[2][2] = {{70, 75}, {65, 70}};  // [band][page]
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "page A, the environmental standard" : "page B, the request limit");
        const DrawPage& page = pages[static_cast<size_t>(k)];
        // The hourly cells are 5 wide from column 11, day 1 (a Sunday) at row
        // 10, an empty row before each later Sunday; a shade spans its cell.
        std::set<std::pair<int, int>> over, shaded;
        int valid = 0;
        for (int d = 0; d < 30; ++d)
            for (int h = 0; h < 24; ++h) {
                const auto stored = june.At(38, static_cast<size_t>(d * 24 + h));
                if (!stored || *stored <= 0) continue;
                ++valid;
                const int limit = limits[h >= 6 && h < 22 ? 0 : 1][k];
                if (std::floor(*stored / 10.0 + 0.5) > limit) over.insert({10 + d + d / 7, h});
            }
        for (const DrawRecord* r : page.OfKind("RE")) {
            const double x = r->numbers[1] - kPageX - 0.5, y = r->numbers[2] + 1.0;
            shaded.insert({static_cast<int>(std::lround(y)), static_cast<int>(std::lround((x - 11.0) / 5.0))});
        }
        EXPECT_EQ(shaded, over);
        // The band rows under the 34 rows of the days: valid and complying hours.
        int complying = 0;
        for (int b = 0; b < 2; ++b) complying += std::stoi(RowText(page, 51 + b, 80, 88));
        EXPECT_EQ(valid - complying, static_cast<int>(over.size()));
        EXPECT_EQ(RowText(page, 8, 11, 16), "    0");
        EXPECT_EQ(RowText(page, 8, 126, 131), "   23");
    }
    EXPECT_EQ(RowText(pages[0], 51, 68, 76), "      70");
    EXPECT_EQ(RowText(pages[1], 51, 68, 76), "      75");
}

// Report 2's wind speed and its axis are in one unit, m/s, on a scale that
// fits the day: each hour's point of the line stands at the height the axis
// labels give the hour's stored speed (0.1 m/s) in m/s, and the windiest
// hour of 21 June 2003 reaches well up the axis.
TEST_F(LevelDailySampleReports, Report2WindSpeedStandsOnItsAxisInMetresPerSecond) {
    const MonthFile june = June2003();
    constexpr int kDay = 21;
    const std::vector<DrawPage> pages = NoiseReport(2, 0, "2003,6,21", "2003,6,21", {1, 2, 3, 4, 5});
    ASSERT_EQ(pages.size(), 1u);
    const DrawPage& page = pages[0];
    // The weather graph: hour labels on row 53, the speed axis's labels left
    // of the graph (x below 20) between rows 41 and 52; a line's ends stand
    // half a row above and half a column right of the point they draw.
    std::map<std::string, double> hours, speeds;
    for (const DrawRecord& r : page.records) {
        if (r.key != "TX") continue;
        if (std::abs(r.numbers[1] - 53.0) < 0.05) hours.emplace(r.text, r.numbers[0]);
        if (r.numbers[0] < 20.0 && r.numbers[1] > 40.5 && r.numbers[1] < 52.5) speeds.emplace(r.text, r.numbers[1]);
    }
    ASSERT_TRUE(hours.count("0") && hours.count("1") && hours.count("9") && speeds.count("0")) << "the weather graph's labels";
    double top = 0.0;
    for (const auto& [text, y] : speeds) top = std::max(top, std::stod(text));
    ASSERT_GT(top, 0.0);
    const double x0 = hours["0"] + 0.5, step = (hours["9"] - hours["1"]) / 8.0;
    const double y0 = speeds["0"] - 0.5, perUnit = (speeds["0"] - speeds[Fixed(top, 0, 1)]) / top;
    double windiest = 0.0;
    for (int h = 0; h < 24; ++h) {
        const auto stored = june.At(12, static_cast<size_t>((kDay - 1) * 24 + h));
        ASSERT_TRUE(stored) << "hour " << h;
        const double mps = *stored / 10.0;
        windiest = std::max(windiest, mps);
        const double x = x0 + h * step, y = y0 - mps * perUnit;
        bool found = false;
        for (const DrawRecord* r : page.OfKind("LN"))
            for (int e = 0; e < 2 && !found; ++e)
                found = std::abs(r->numbers[2 * e] - x) < 0.15 && std::abs(r->numbers[2 * e + 1] - y) < 0.15 &&
                        r->numbers[0] != r->numbers[2];
        EXPECT_TRUE(found) << "hour " << h << ": " << mps << " m/s at (" << x << ", " << y << ")";
    }
    EXPECT_GE(windiest, 0.4 * top) << "the axis fits the day's wind: " << windiest << " m/s on an axis to " << top;
}

// Report 3 with the items side by side sets a block per ticked item in a
// row: with four items and with all eight (L5 to Leq) every block stands on
// the page, each item's caption between two rules of the frame, and the
// frame closes after the last item: every rule across the table ends at the
// rightmost upright rule, right of every text between the table's top and
// bottom rules. Both pages: the environmental standard and the request limit.
TEST_F(LevelDailySampleReports, ItemsSideBySideStandOnThePageInAFrameThatClosesAfterTheLast) {
    // The columns a Shift-JIS text takes: a two-byte character two.
    const auto columns = [](const std::string& text) {
        double n = 0;
        for (size_t i = 0; i < text.size(); ++i, ++n) {
            const auto c = static_cast<unsigned char>(text[i]);
            if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ++i, ++n;
        }
        return n;
    };
    const std::vector<const char*> all = {"Ｌ５", "Ｌ１０", "Ｌ５０", "Ｌ９０", "Ｌ９５", "Ｌｍａｘ", "Ｌｍｉｎ", "Ｌｅｑ"};
    struct Case {
        std::vector<int> flagged;
        std::vector<const char*> captions;
    };
    const Case cases[] = {
        {{0, 2, 4, kLeqValue, 9, 10}, {"Ｌ５", "Ｌ５０", "Ｌ９５", "Ｌｅｑ"}},
        {{0, 1, 2, 3, 4, 5, 6, kLeqValue, 9, 10}, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.captions.size()) + " items");
        const std::vector<DrawPage> pages = NoiseReport(3, 1, "2003,6,1", "2003,6,30", c.flagged);
        ASSERT_EQ(pages.size(), 2u) << "a page per standard";
        for (size_t k = 0; k < pages.size(); ++k) {
            SCOPED_TRACE("page " + std::to_string(k + 1));
            const DrawPage& page = pages[k];
            std::vector<double> uprights;
            std::map<double, std::vector<std::pair<double, double>>> across;  // rules by height: from, to
            double top = 1e9, bottom = -1e9;
            for (const DrawRecord* l : page.OfKind("LN")) {
                ASSERT_GE(l->numbers.size(), 4u) << l->line;
                for (int e : {0, 2}) {
                    EXPECT_GE(l->numbers[e], 0.0) << l->line;
                    EXPECT_LE(l->numbers[e], page.width) << "a rule past the page's edge: " << l->line;
                }
                if (l->numbers[0] == l->numbers[2]) {
                    uprights.push_back(l->numbers[0]);
                } else if (l->numbers[1] == l->numbers[3]) {
                    across[l->numbers[1]].emplace_back(std::min(l->numbers[0], l->numbers[2]),
                                                       std::max(l->numbers[0], l->numbers[2]));
                    top = std::min(top, l->numbers[1]);
                    bottom = std::max(bottom, l->numbers[1]);
                }
            }
            ASSERT_FALSE(uprights.empty());
            ASSERT_FALSE(across.empty());
            const double right = *std::max_element(uprights.begin(), uprights.end());
            // A rule across may be drawn in pieces (a piece a block); the
            // pieces of each run on without a gap to the right side.
            for (auto& [y, pieces] : across) {
                std::sort(pieces.begin(), pieces.end());
                double reach = pieces.front().second;
                for (const auto& [from, to] : pieces) {
                    EXPECT_LE(from, reach) << "a gap in the rule at y " << y;
                    reach = std::max(reach, to);
                }
                EXPECT_DOUBLE_EQ(reach, right) << "the rule at y " << y << " does not end at the frame's right side";
            }
            std::vector<std::pair<double, std::string>> captions;  // x, text
            for (const DrawRecord* t : page.OfKind("TX")) {
                const double x = t->numbers[0], y = t->numbers[1];
                EXPECT_LE(x + columns(t->text), page.width) << "a text past the page's edge: " << t->line;
                if (y > top && y < bottom) {
                    EXPECT_LE(x + columns(t->text), right) << "a text of the table outside its frame: " << t->line;
                }
                for (const char* caption : all)
                    if (t->text == Sj(caption)) captions.emplace_back(x, t->text);
            }
            std::sort(captions.begin(), captions.end());
            ASSERT_EQ(captions.size(), c.captions.size()) << "a caption per item ticked";
            const std::set<double> rules(uprights.begin(), uprights.end());
            for (size_t i = 0; i < captions.size(); ++i) {
                EXPECT_EQ(captions[i].second, Sj(c.captions[i])) << "the items in their order";
                // Each caption stands in a block of its own: i + 1 rules left of it.
                const auto left = std::count_if(rules.begin(), rules.end(), [&](double u) { return u < captions[i].first; });
                EXPECT_EQ(static_cast<size_t>(left), i + 1) << c.captions[i];
            }
        }
    }
}

}  // namespace
}  // namespace tovrin

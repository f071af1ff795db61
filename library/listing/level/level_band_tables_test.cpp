// Level report kinds 1 to 4 on hours handed in as calculation-mode records,
// with small layouts and a time table and road table of the test's own:
// two bands (day 6 to 22 with limits 60 and 65, night 22 to 6 with no limit
// 1 and limit 2 55) for Leq, the refusals of periods longer than 31 days,
// the two standards' pages of kind 1 and what they leave on the column, the
// compliance counts and their missing limits, the sections without
// compliance columns of kind 3, and the calculation-mode values of kind 4.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <string>
#include <vector>

#include "job/list_job.h"
#include "level/level_band_tables.h"
#include "level/level_builders.h"
#include "level/level_day_graphs.h"
#include "level/level_frame.h"
#include "testing/calc_hours_test_support.h"
#include "testing/layout_test_support.h"

namespace tovrin {
namespace {

using testing::CalcHours;
using testing::DrawPage;
using testing::Sjis;

// The texts of a page's text records, in order.
std::vector<std::string> Texts(const DrawPage& page) {
    std::vector<std::string> out;
    for (const auto* r : page.OfKind("TX")) out.push_back(r->text);
    return out;
}
bool Has(const DrawPage& page, const std::string& text) {
    const auto t = Texts(page);
    return std::find(t.begin(), t.end(), Sjis(text)) != t.end();
}
// The text of the page's row y from column x, as wide as want.
std::string At(const DrawPage& page, double y, int x, const std::string& want) {
    std::string row = testing::RowText(page, 0.0, y);
    row.resize(std::max(row.size(), static_cast<size_t>(x) + want.size()), ' ');
    return row.substr(static_cast<size_t>(x), want.size());
}
bool RowEmpty(const DrawPage& page, double y) { return testing::RowText(page, 0.0, y).empty(); }

// Two days of Leq about the limits, every other item at 50: day 1 day hours
// 61.0 (pass limit 1 of 60), night 54.0; day 2 day hours 59.0, night 56.0
// (passes limit 2 of 55).
int16_t TwoDaysAboutTheLimits(int day, int hour, int16_t code) {
    if (code != 38) return static_cast<int16_t>(50);
    const bool daytime = hour >= 6 && hour < 22;
    return static_cast<int16_t>(day == 0 ? (daytime ? 610 : 540) : (daytime ? 590 : 560));
}

class LevelDailyReports : public testing::LayoutPageTest {
protected:
    void SetUp() override {
        LayoutPageTest::SetUp();
        testing::WriteBytes(dir.path() / "Time.tbt", "== Time Table Ver2.0 ==\r\nN 1   2    1\r\n   6,  22\r\n  22,   6\r\n"
                                                     "N 3   2    1\r\n   8,  20\r\n  20,   8\r\n");
        testing::WriteBytes(dir.path() / "Road.tbt",
                   Sjis("== Road Table Ver2.0 ==\r\n基準値テーブル\r\n"
                        "   4,   0,   1,  -1,   2,  -1,   3,  -1,   4\r\n"
                        "   4,  -1,   0,  -1,   1,  -1,   2,  -1,   3\r\n"
                        "   1,  -1,   1\r\n"
                        "N0 0 騒音に係る環境基準\r\n    1    2   38\r\n   60,   -1,   -1,   -1,\"Ａ地域\"\r\n"
                        "N1 1 自動車騒音の要請限度\r\n    1    2   38\r\n   65,   55,   -1,   -1,\"ａ区域\"\r\n"
                        "N3 3 騒音の規制基準\r\n    1    2   38\r\n   58,   52,   -1,   -1,\"第１種区域\"\r\n"));
        column = &columns[0];
        column->category = kCategoryNoise;
        column->section = 0;
        column->noiseClass[0] = 0;
        column->noiseClass[1] = 0;
        column->noiseWindow[1] = 23;
        column->kind = 1;
        column->currentItem = 38;
        column->itemList = items;
        column->itemCount = 2;
    }
    void Period(DatePoint start, DatePoint end) {
        column->start = start;
        column->end = end;
    }
    // Page files the builder left (a page holding nothing is not kept).
    int PagesMade() {
        CloseDrawFile();
        int n = 0;
        while (std::filesystem::exists(dir.path() / DrawPageName(n + 1))) ++n;
        return n;
    }
    DrawPage PageNumber(int n) {
        auto page = testing::ReadDrawPage(dir.path() / DrawPageName(n));
        return page ? *page : DrawPage{};
    }

    int32_t items[3] = {31, 38, -1};
    ListColumn* column = nullptr;
};

// Report 1: one row of band cells (area 12 on) under a table of one day.
std::vector<std::string> Report1Section(const char* header, const char* marker) {
    return {header,       "*T",         std::string("1,1,0,") + marker, "*A",
            "10,0,0,0,F5.1", "130,0,0,0,I3", "135,0,0,2,F5.1", "141,0,0,4,F5.1", "147,0,0,3,F5.1", "0,0,0,1,B1",
            "10,3,3,0,I5",   "10,4,3,2,F5.1", "10,4,3,2,F5.1",  "10,5,3,4,F5.1",  "10,6,3,3,F5.1", "10,6,3,1,B5",
            "20,10,5,0,I5",  "30,10,5,10,I5", "40,10,5,9,I5",   "50,10,5,12,I5",  "60,10,5,11,I5", "0,0,999,0,"};
}

TEST_F(LevelDailyReports, Report1BandRowsCountComplianceAndMarkMissingLimits) {
    std::vector<std::string> lines = Report1Section("=0 8", "PAGE-A");
    const auto b = Report1Section("=1 8", "PAGE-B");
    lines.insert(lines.end(), b.begin(), b.end());
    Layout("lv1", lines);
    UseLayouts({"lv1"});
    const DatePoint day{2003, 5, 12, 0, 0};
    Period(day, day);
    CalcHours hours({31, 38}, day, 1);
    // Day band (6-21): 60.4 complies with 60 and 65; 60.5 passes 60 only;
    // night band: 55.5 passes limit 2 (55), 50.0 complies.
    for (int h = 0; h < 24; ++h) hours.Set(0, h, 38, static_cast<int16_t>(h >= 6 && h < 22 ? (h < 10 ? 604 : 605) : (h < 3 ? 555 : 500)));
    hours.Set(0, 20, 38, -999);
    ASSERT_EQ(BuildLevelReport1(column, 1), 0);
    ASSERT_EQ(PagesMade(), 2) << "the limit item of a noise column with both area classes: pages A and B";
    const DrawPage a = PageNumber(1);
    EXPECT_TRUE(Has(a, "PAGE-A"));
    // The band rows stand under the one day row (rows 11 and 12).
    // Day band: 15 valid hours (hour 20 missing), limit 1 60, complying 4
    // (60.4 at 6 to 9), limit 2 65, all 15 comply. Night band: 8 hours,
    // limit 1 none: "---" in both of its cells; limit 2 55: 5 comply.
    EXPECT_EQ(At(a, 11, 20, "   15"), "   15");
    EXPECT_EQ(At(a, 11, 30, "   60"), "   60");
    EXPECT_EQ(At(a, 11, 40, "    4"), "    4");
    EXPECT_EQ(At(a, 11, 50, "   65"), "   65");
    EXPECT_EQ(At(a, 11, 60, "   15"), "   15");
    EXPECT_EQ(At(a, 12, 20, "    8"), "    8");
    EXPECT_EQ(At(a, 12, 30, "  ---"), "  ---") << "a band without limit 1";
    EXPECT_EQ(At(a, 12, 40, "  ---"), "  ---") << "its complying count";
    EXPECT_EQ(At(a, 12, 50, "   55"), "   55");
    EXPECT_EQ(At(a, 12, 60, "    5"), "    5");
    // Shading: 60.5 at 10-19 and 21 passes limit 1 of the day band (style
    // 2), 55.5 at 0-2 limit 2 of the night band (style 3).
    const auto boxes = a.OfKind("RE");
    ASSERT_EQ(boxes.size(), 14u);
    EXPECT_EQ(boxes[0]->numbers[10], 3);
    EXPECT_EQ(boxes[3]->numbers[10], 2);
    EXPECT_TRUE(Has(PageNumber(2), "PAGE-B"));
    // Page B shades against its own standard alone: 55.5 at 0-2 over the
    // night's 55; the hours over limit 1 only are not its business.
    const DrawPage b2 = PageNumber(2);
    const auto boxesB = b2.OfKind("RE");
    ASSERT_EQ(boxesB.size(), 3u);
    for (const auto* box : boxesB) EXPECT_EQ(box->numbers[10], 3);
    EXPECT_EQ(column->noiseClass[0], 0) << "page B gives the area class back";
    EXPECT_EQ(column->limitPairs[0][0], 60) << "and the limits of the first standard";
    EXPECT_EQ(column->powerFlag, 0);

    // Without the first value: no shading.
    DrawWriter() = DrawWriterState{};
    ASSERT_EQ(BeginDrawFile(0, 0), 0);
    BuildLevelReport1(column, 0);
    ASSERT_EQ(PagesMade(), 2);
    EXPECT_TRUE(PageNumber(1).OfKind("RE").empty());
}

TEST_F(LevelDailyReports, Report1PagesByStandardAndPeriod) {
    std::vector<std::string> lines = Report1Section("=0 8", "PAGE-A");
    for (const char* extra : {"=1 8", "=0 1"}) {
        const auto more = Report1Section(extra, extra[1] == '1' ? "PAGE-B" : "PAGE-L5");
        lines.insert(lines.end(), more.begin(), more.end());
    }
    Layout("lv1", lines);
    UseLayouts({"lv1"});
    CalcHours hours({31, 38}, DatePoint{2003, 5, 1, 0, 0}, 32);
    hours.Fill([](int, int, int16_t code) { return static_cast<int16_t>(code == 38 ? 600 : 62); });

    struct Case {
        DatePoint end;
        int32_t item, areaClass, standard;
        int pages;
        std::vector<const char*> markers;
        const char* why;
    } cases[] = {
        {{2003, 5, 31, 0, 0}, 31, 0, 0, 1, {"PAGE-L5"}, "a 31-day month, not the limit item: one page"},
        {{2003, 6, 1, 0, 0}, 31, 0, 0, 0, {}, "32 days: no page"},
        {{2003, 5, 31, 0, 0}, 38, 0, 0, 2, {"PAGE-A", "PAGE-B"}, "the limit item: one page per standard"},
        {{2003, 5, 31, 0, 0}, 38, -1, 0, 1, {"PAGE-B"}, "no area class of the first standard: page B only"},
        {{2003, 5, 31, 0, 0}, 38, 0, -1, 1, {"PAGE-A"}, "no second standard: page A only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        DrawWriter() = DrawWriterState{};
        ASSERT_EQ(BeginDrawFile(0, 0), 0);
        Period({2003, 5, 1, 0, 0}, c.end);
        column->currentItem = c.item;
        column->noiseClass[0] = c.areaClass;
        column->noiseClass[1] = c.standard;
        EXPECT_EQ(BuildLevelReport1(column, 1), c.pages == 0 ? -2 : 0);
        ASSERT_EQ(PagesMade(), c.pages);
        for (size_t p = 0; p < c.markers.size(); ++p) EXPECT_TRUE(Has(PageNumber(static_cast<int>(p) + 1), c.markers[p]));
        EXPECT_EQ(column->noiseClass[0], c.areaClass);
    }

    // Pages A and B twice in a row on one column: the second call still sees
    // the area class and draws both pages again.
    column->noiseClass[0] = 0;
    column->noiseClass[1] = 0;
    column->currentItem = 38;
    Period({2003, 5, 1, 0, 0}, {2003, 5, 2, 0, 0});
    DrawWriter() = DrawWriterState{};
    ASSERT_EQ(BeginDrawFile(0, 0), 0);
    BuildLevelReport1(column, 1);
    BuildLevelReport1(column, 1);
    ASSERT_EQ(PagesMade(), 4);
    for (int p = 1; p <= 4; ++p) EXPECT_TRUE(Has(PageNumber(p), p % 2 == 1 ? "PAGE-A" : "PAGE-B")) << p;
}

// Report 3: a block of day cells (areas 0-2), the period (3-5), the valid
// count (6) and the compliance cells (7-12), blocks 30 cells apart.
std::vector<std::string> Report3Section(const std::string& header, const char* marker) {
    return {header,          "*T",          std::string("1,1,0,") + marker, "*A",
            "10,5,30,0,F4.1", "10,5,0,0,F4.1", "10,5,0,0,F4.1", "10,7,0,0,F4.1", "10,7,0,0,F4.1", "10,7,0,0,F4.1",
            "10,8,0,0,I4",    "10,9,0,0,I4",   "15,9,0,0,I4",   "20,9,0,0,F5.1", "10,10,0,0,I4",  "15,10,0,0,I4",
            "20,10,0,0,F5.1", "0,0,999,0,"};
}

TEST_F(LevelDailyReports, Report3HoursAndDaysPagesWithTheirCompliance) {
    std::vector<std::string> lines;
    for (const auto& [header, marker] : std::vector<std::pair<std::string, const char*>>{
             {"=0 8", "HOURS"}, {"=0 9", "DAYS"}, {"=0 27", "HOURS-PLAIN"}, {"=0 28", "DAYS-PLAIN"}}) {
        const auto s = Report3Section(header, marker);
        lines.insert(lines.end(), s.begin(), s.end());
    }
    Layout("lv3", lines);
    UseLayouts({"lv3"});
    const DatePoint first{2003, 5, 6, 0, 0};  // a Tuesday
    Period(first, {2003, 5, 7, 0, 0});
    CalcHours hours({31, 38}, first, 2);
    hours.Fill(TwoDaysAboutTheLimits);
    ASSERT_EQ(BuildLevelReport3(column, 1, 0), 0);
    ASSERT_EQ(PagesMade(), 2) << "the limit item: the hours page and the days page";
    const DrawPage hoursPage = PageNumber(1);
    const DrawPage daysPage = PageNumber(2);
    EXPECT_TRUE(Has(hoursPage, "HOURS"));
    EXPECT_TRUE(Has(daysPage, "DAYS"));
    // Two day rows (5, 6), the period two rows below the days (2 + 7 = 9
    // for area 3 at y 7 ... the period at 7 + 2).
    EXPECT_EQ(At(hoursPage, 5, 10, "61.0"), "61.0");
    EXPECT_EQ(At(hoursPage, 6, 40, "56.0"), "56.0") << "the night band's block 30 cells on";
    EXPECT_EQ(At(hoursPage, 10, 10, "  32"), "  32") << "day band: valid hours";
    // Day band: limit 1 60 (16 of 32 hours comply), limit 2 65 (all).
    EXPECT_EQ(At(hoursPage, 11, 10, "  60"), "  60");
    EXPECT_EQ(At(hoursPage, 11, 15, "  16"), "  16");
    EXPECT_EQ(At(hoursPage, 11, 20, " 50.0"), " 50.0");
    EXPECT_EQ(At(hoursPage, 12, 15, "  32"), "  32");
    // Night band: no limit 1 (all three ---), limit 2 55: 8 of 16 comply.
    EXPECT_EQ(At(hoursPage, 11, 40, " ---"), " ---");
    EXPECT_EQ(At(hoursPage, 11, 45, " ---"), " ---");
    EXPECT_EQ(At(hoursPage, 11, 50, "  ---"), "  ---");
    EXPECT_EQ(At(hoursPage, 12, 40, "  55"), "  55");
    EXPECT_EQ(At(hoursPage, 12, 45, "   8"), "   8");
    // The window: no limit of its own; limit 1 is the day band's only, so
    // the share is of the hours in bands with a limit (all 48 here: the
    // night band has limit 2).
    EXPECT_EQ(At(hoursPage, 11, 70, " ---"), " ---");
    EXPECT_EQ(At(hoursPage, 11, 75, "  16"), "  16");
    EXPECT_EQ(At(hoursPage, 11, 80, " 33.3"), " 33.3");
    // Days: the day band complies with limit 1 on one day of two.
    EXPECT_EQ(At(daysPage, 10, 10, "   2"), "   2");
    EXPECT_EQ(At(daysPage, 11, 15, "   1"), "   1");
    EXPECT_EQ(At(daysPage, 11, 20, " 50.0"), " 50.0");
    // Shading of the day cells: day 1's day band (61 > 60, style 2), day 2's
    // night band (56 > 55, style 3).
    const auto boxes = hoursPage.OfKind("RE");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->numbers[10], 2);
    EXPECT_EQ(boxes[1]->numbers[10], 3);

    // Without the first value: the sections 19 further on, no compliance
    // columns and no shading.
    DrawWriter() = DrawWriterState{};
    ASSERT_EQ(BeginDrawFile(0, 0), 0);
    ASSERT_EQ(BuildLevelReport3(column, 0, 0), 0);
    ASSERT_EQ(PagesMade(), 2);
    const DrawPage plain = PageNumber(1);
    EXPECT_TRUE(Has(plain, "HOURS-PLAIN"));
    EXPECT_TRUE(Has(PageNumber(2), "DAYS-PLAIN"));
    EXPECT_EQ(At(plain, 10, 10, "  32"), "  32");
    EXPECT_TRUE(RowEmpty(plain, 11) && RowEmpty(plain, 12)) << "no compliance columns";
    EXPECT_TRUE(plain.OfKind("RE").empty());
}

TEST_F(LevelDailyReports, PeriodsLongerThanTheTablesAreRefused) {
    Layout("lv", {"=0 8", "*T", "1,1,0,X", "*A", "10,5,30,0,F4.1", "10,5,0,0,F4.1", "10,5,0,0,F4.1"});
    UseLayouts({"lv"});
    CalcHours hours({38}, DatePoint{2003, 5, 1, 0, 0}, 32);
    Period({2003, 5, 1, 0, 0}, {2003, 6, 1, 0, 0});
    ListJob() = ListJobState{};
    EXPECT_EQ(BuildLevelReport3(column, 1, 0), -2);
    EXPECT_EQ(ListJob().refusal, kReportTooLarge);
    ListJob() = ListJobState{};
    EXPECT_EQ(BuildLevelReport4(column), -2);
    EXPECT_EQ(ListJob().refusal, kReportTooLarge);
    ListJob() = ListJobState{};
    EXPECT_EQ(BuildLevelReport1(column, 1), -2);
    EXPECT_EQ(ListJob().refusal, 0) << "report 1 makes no page and does not end the job";
    EXPECT_EQ(PagesMade(), 0);
}

// Report 4 in calculation mode over 30 days of a 31-day month: the window's
// 90 values (minimum, mean and maximum of each day) and the index moved on
// by 3 x 31 axis points.
TEST_F(LevelDailyReports, Report4CalculationModeStoresTheWindowDays) {
    Layout("lv4", {"=0 8", "*G", "10,5,60,10,0,0", "10,20,60,10,0,0", "10,35,60,10,0,0"});
    UseLayouts({"lv4"});
    const DatePoint first{2003, 5, 1, 0, 0};
    Period(first, {2003, 5, 30, 0, 0});
    CalcHours hours({38}, first, 30);
    hours.Fill([](int day, int hour, int16_t) { return static_cast<int16_t>(500 + 10 * (day % 7) + hour); });
    hours.Set(4, 7, 38, -999);
    std::vector<double> result(200, -1.0);
    ListJobState& listJob = ListJob();
    listJob = ListJobState{};
    listJob.noDraw = true;
    listJob.calcResult = result.data();
    listJob.calcResultSize = result.size();
    listJob.resultIndex = 4;
    ASSERT_EQ(BuildLevelReport4(column), 0);
    EXPECT_EQ(listJob.resultIndex, 4 + 93);
    for (int d = 0; d < 30; ++d) {
        double power = 0.0, low = 1e9, high = 0.0;
        int n = 0;
        for (int h = 0; h < 24; ++h) {
            if (d == 4 && h == 7) continue;
            const double v = (500 + 10 * (d % 7) + h) / 10.0;
            power += std::pow(10.0, v / 10.0);
            low = std::min(low, v);
            high = std::max(high, v);
            ++n;
        }
        const double mean = std::floor(100.0 * std::log10(power / n) + 0.5) / 10.0;
        EXPECT_DOUBLE_EQ(result[static_cast<size_t>(4 + 3 * d)], low) << d;
        EXPECT_NEAR(result[static_cast<size_t>(5 + 3 * d)], mean, 1e-9) << d;
        EXPECT_DOUBLE_EQ(result[static_cast<size_t>(6 + 3 * d)], high) << d;
    }
    EXPECT_EQ(result[4 + 90], -1.0) << "nothing stored for the 31st position";
    EXPECT_EQ(result[3], -1.0);
    listJob = ListJobState{};
}

// Report 3 with the items side by side: a frame per standard's page, a
// block per item in the day band, the nine summary values; the two that
// stand once for the page only in the first block, centred over the blocks.
TEST_F(LevelDailyReports, Report3ItemsSideBySideSummaries) {
    std::vector<std::string> lines;
    for (int k = 0; k < 2; ++k) {
        lines.insert(lines.end(), {"=" + std::to_string(k) + " 0", "*T", "1,1,0,FRAME-" + std::to_string(k)});
        for (int n : {1, 8}) {
            lines.insert(lines.end(), {"=" + std::to_string(k) + " " + std::to_string(n), "*A", "10,5,30,0,F4.1",
                                       "10,5,0,0,F4.1", "10,5,0,0,F4.1"});
            for (int i = 0; i < 9; ++i) lines.push_back("10," + std::to_string(8 + i) + ",0,0,F6.1");
        }
    }
    Layout("lv3s", lines);
    UseLayouts({"lv3s"});
    const DatePoint first{2003, 5, 6, 0, 0};
    Period(first, {2003, 5, 7, 0, 0});
    CalcHours hours({31, 38}, first, 2);
    hours.Fill(TwoDaysAboutTheLimits);
    ASSERT_EQ(BuildLevelReport3(column, 1, 1), 0);
    ASSERT_EQ(PagesMade(), 2) << "a page per standard";
    const DrawPage page = PageNumber(1);
    EXPECT_TRUE(Has(page, "FRAME-0"));
    EXPECT_TRUE(Has(PageNumber(2), "FRAME-1"));
    EXPECT_EQ(column->currentItem, 38) << "the current item is the last of the list";
    // Rows 8 + i, two rows below the two days (the summary rows move down
    // by the period's rows). Shared values at (30 x 2) / 2 - 14 + 10 = 26.
    const double y0 = 8 + 2;
    EXPECT_EQ(At(page, y0, 26, "   2.0"), "   2.0") << "days with a daily value";
    EXPECT_EQ(At(page, y0 + 1, 26, "  32.0"), "  32.0") << "valid hours of the day band";
    EXPECT_EQ(At(page, y0, 40, "      "), "      ") << "not again in the second block";
    EXPECT_EQ(At(page, y0 + 2, 10, "  50.0"), "  50.0") << "L5's period mean";
    EXPECT_EQ(At(page, y0 + 5, 10, "   ---"), "   ---") << "no compliance for an item without limits";
    const double power = 10.0 * std::log10((std::pow(10.0, 6.1) + std::pow(10.0, 5.9)) / 2.0);
    char mean[16];
    std::snprintf(mean, sizeof mean, "%6.1f", std::floor(power * 10.0 + 0.5) / 10.0);
    EXPECT_EQ(At(page, y0 + 2, 40, mean), mean) << "Leq's period mean by power";
    EXPECT_EQ(At(page, y0 + 3, 40, "  61.0"), "  61.0") << "the largest daily mean";
    EXPECT_EQ(At(page, y0 + 4, 40, "  61.0"), "  61.0") << "the largest hour";
    EXPECT_EQ(At(page, y0 + 5, 40, "  16.0"), "  16.0") << "hours over limit 1 (60)";
    EXPECT_EQ(At(page, y0 + 6, 40, "   1.0"), "   1.0") << "days over limit 1";
    EXPECT_EQ(At(page, y0 + 7, 40, "   0.0"), "   0.0") << "hours over limit 2 (65)";
    EXPECT_EQ(At(page, y0 + 8, 40, "   0.0"), "   0.0") << "days over limit 2";
    // The first standard's page shades day 1's day band (61 over 60).
    const auto boxes = page.OfKind("RE");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->numbers[10], 2);
    // The second standard's page counts and shades against that standard
    // alone: nothing passes 65 by day, and the hours and day over the
    // first standard are not counted there.
    const DrawPage second = PageNumber(2);
    EXPECT_TRUE(second.OfKind("RE").empty()) << "no shade for the first standard on the second's page";
    EXPECT_EQ(At(second, y0 + 5, 40, "   0.0"), "   0.0") << "hours over the first standard not counted";
    EXPECT_EQ(At(second, y0 + 6, 40, "   0.0"), "   0.0");
    EXPECT_EQ(At(second, y0 + 7, 40, "   0.0"), "   0.0") << "hours over limit 2 (65)";
    EXPECT_EQ(column->noiseClass[0], 0) << "the area class given back";
    EXPECT_EQ(column->limitPairs[0][0], 60) << "and the first standard's limits";

    // Without a second standard only the first page.
    column->noiseClass[1] = -1;
    column->currentItem = 38;
    DrawWriter() = DrawWriterState{};
    ASSERT_EQ(BeginDrawFile(0, 0), 0);
    BuildLevelReport3(column, 1, 1);
    ASSERT_EQ(PagesMade(), 1);
    EXPECT_TRUE(Has(PageNumber(1), "FRAME-0"));
}

// Report 3 with the items side by side for section 2 (the regulation
// standard as limit 2, bands 8 to 20 and 20 to 8 h at 58 and 52): a page per
// item, the page's section and one section per band, the summary values of
// each band (mode 0: only the days with a daily value stand once for the
// page, over the bands and the window).
TEST_F(LevelDailyReports, Report3ItemPagesOfSectionTwo) {
    std::vector<std::string> lines;
    for (int n : {1, 8}) {
        lines.insert(lines.end(), {"=0 " + std::to_string(n), "*T", "1,1,0,ITEM-" + std::to_string(n)});
        for (int b = 0; b <= 2; ++b) {
            lines.insert(lines.end(), {"=" + std::to_string(b + 1) + " " + std::to_string(n), "*A", "10,5,30,0,F4.1",
                                       "10,5,0,0,F4.1", "10,5,0,0,F4.1"});
            for (int i = 0; i < 9; ++i) lines.push_back("10," + std::to_string(8 + i) + ",0,0,F6.1");
        }
    }
    Layout("lv3t", lines);
    UseLayouts({"none", "none", "lv3t"});
    column->section = 2;
    const DatePoint first{2003, 5, 6, 0, 0};
    Period(first, {2003, 5, 7, 0, 0});
    CalcHours hours({31, 38}, first, 2);
    // Leq 60.0 from 8 to 19 h, 50.0 otherwise; L5 55.
    hours.Fill([](int, int hour, int16_t code) {
        if (code != 38) return static_cast<int16_t>(55);
        return static_cast<int16_t>(hour >= 8 && hour < 20 ? 600 : 500);
    });
    ASSERT_EQ(BuildLevelReport3(column, 1, 1), 0);
    ASSERT_EQ(PagesMade(), 2) << "a page per item";
    EXPECT_TRUE(Has(PageNumber(1), "ITEM-1"));
    const DrawPage page = PageNumber(2);
    EXPECT_TRUE(Has(page, "ITEM-8"));
    const double y0 = 8 + 2;
    // The days with a daily value once, at (30 x 3) / 2 - 14 + 10 = 41.
    EXPECT_EQ(At(page, y0, 41, "   2.0"), "   2.0");
    // The day band (block 0 at 10): 24 valid hours, mean 60.0. Section 2
    // has no first standard (a limit that is none: every hour complies) and
    // the regulation standard as limit 2: every hour and both days over 58.
    EXPECT_EQ(At(page, y0 + 1, 10, "  24.0"), "  24.0");
    EXPECT_EQ(At(page, y0 + 2, 10, "  60.0"), "  60.0");
    EXPECT_EQ(At(page, y0 + 5, 10, "   0.0"), "   0.0") << "hours over limit 1";
    EXPECT_EQ(At(page, y0 + 6, 10, "   0.0"), "   0.0") << "days over limit 1";
    EXPECT_EQ(At(page, y0 + 7, 10, "  24.0"), "  24.0") << "hours over limit 2";
    EXPECT_EQ(At(page, y0 + 8, 10, "   2.0"), "   2.0") << "days over limit 2";
    // The night band (block 1 at 40): 24 hours at 50.0, none over 52.
    EXPECT_EQ(At(page, y0 + 1, 40, "  24.0"), "  24.0");
    EXPECT_EQ(At(page, y0 + 2, 40, "  50.0"), "  50.0");
    EXPECT_EQ(At(page, y0 + 5, 40, "   0.0"), "   0.0");
    EXPECT_EQ(At(page, y0 + 8, 40, "   0.0"), "   0.0");
    // The window (block 2 at 70): all 48 hours.
    EXPECT_EQ(At(page, y0 + 1, 70, "  48.0"), "  48.0");
    EXPECT_EQ(At(page, y0 + 4, 70, "  60.0"), "  60.0") << "the period's largest hour";
    EXPECT_EQ(column->currentItem, 38);
}

// Report 2: hourly values over 24 hour positions, instantaneous values over
// 25 (the next day's first hour closes the day).
TEST_F(LevelDailyReports, Report2HourPositions) {
    std::vector<std::string> lines;
    for (const char* header : {"=0 0", "=0 1"})
        lines.insert(lines.end(), {header, "*G", "10,5,50,10,0,0", "10,20,50,10,0,0", "10,20,50,10,0,0"});
    Layout("lv2", lines);
    UseLayouts({"lv2"});
    const DatePoint day{2003, 5, 6, 0, 0};
    Period(day, day);
    CalcHours hours({31, 33, 35, 36, 37, 38, 12, 13, 16}, day, 2);
    for (const int32_t s : {1, 0}) {
        SCOPED_TRACE(s);
        DrawWriter() = DrawWriterState{};
        ASSERT_EQ(BeginDrawFile(0, 0), 0);
        const int32_t curves[4] = {1, 1, 1, 1};
        BuildLevelReport2(column, s, curves, 4);
        ASSERT_EQ(PagesMade(), 1);
        // The hour labels under graph area 0 (its bottom row is 14).
        int labels = 0;
        const DrawPage page = PageNumber(1);
        for (const auto* r : page.OfKind("TX"))
            if (std::fabs(r->numbers[1] - 15.0) < 0.05) ++labels;
        EXPECT_EQ(labels, s == 1 ? 24 : 25);
    }
}

TEST(LevelDayGraph, CurveSwitchesFromTheAxisList) {
    const int32_t all[4] = {1, 1, 1, 1};
    const int32_t some[4] = {1, 0, 0, 1};
    const int32_t two[2] = {0, 1};
    EXPECT_EQ(LevelCurveSwitches(all, 4), kCurveCircle | kCurveRange | kCurveCross | kCurveStars);
    EXPECT_EQ(LevelCurveSwitches(some, 4), kCurveCircle | kCurveStars);
    EXPECT_EQ(LevelCurveSwitches(two, 2), kCurveRange) << "values beyond the list count as off";
    EXPECT_EQ(LevelCurveSwitches(nullptr, 0), 0);
}

}  // namespace
}  // namespace tovrin

// The level distributions (kinds 9 and 109) and the summary of standards
// (kind 105) on hours handed in as calculation-mode records, the sample's
// time and limit tables and small layouts written by the test: the class
// edges of both class modes, the histogram pages by band count, the
// histogram page of kind 109 only for vibration items, and the mark of a
// standard without limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "control_record.h"
#include "job/weather_filter.h"
#include "level/level_accum.h"
#include "level/level_distribution.h"
#include "level/level_frame.h"
#include "level/level_standards_summary.h"
#include "testing/calc_hours_test_support.h"
#include "testing/layout_test_support.h"

namespace tovrin {
namespace {

namespace fs = std::filesystem;
using testing::CalcHours;
using testing::RowText;
using testing::Sjis;

const DatePoint kDay{2003, 6, 2, 0, 0};
const fs::path kSample = fs::path(AMBRIX_SOURCE_DIR) / "sample";

TEST(LevelClasses, EdgesOfBothModesWithWidthFive) {
    ListColumn column;
    SetClassScale(column, 5.0);
    ASSERT_NE(column.classScale, nullptr);
    const struct {
        int32_t mode;
        double x;
        int32_t expected;
    } cases[] = {
        {0, 30.0, 10},   // the base itself is in no class
        {0, 30.1, 0},    // just above the base
        {0, 34.9, 0},
        {0, 35.0, 1},    // a class starts at its lower edge
        {0, 79.9, 9},
        {0, 80.0, 10},   // the eleventh class: skipped
        {0, 95.0, 10},
        {0, -999.0, 10},
        {1, 30.0, 0},    // vibration: at or below the base is class 0
        {1, 12.0, 0},
        {1, 30.1, 1},
        {1, 35.0, 2},
        {1, 74.9, 9},
        {1, 75.0, 10},
    };
    for (const auto& c : cases) EXPECT_EQ(LevelClass(column, c.mode, c.x), c.expected) << c.mode << " " << c.x;
}

class LevelDistributionPages : public testing::LayoutPageTest {
protected:
    void SetUp() override {
        LayoutPageTest::SetUp();
        for (const char* table : {"Data01/Time.tbt", "Work01/Road.tbt", "Work01/Scale.opt"})
            fs::copy_file(kSample / table, dir.path() / fs::path(table).filename());
        // The table: area 0 the class-0 caption's place (2 lines below it),
        // 1 and 2 hours and share of the highest class (x steps 30 a row, 15
        // a station), 3 the totals' line, 4-6 mean, minimum, maximum.
        const std::vector<std::string> table = {"*A", "0,20,0,0,S3", "10,0,30,15,I5", "16,0,0,0,F6.1", "0,21,0,0,",
                                                "16,23,0,0,F6.1", "16,24,0,0,F6.1", "16,25,0,0,F6.1"};
        std::vector<std::string> lines;
        for (const char* section : {"=0 8", "=0 2"}) {
            lines.push_back(section);
            lines.insert(lines.end(), table.begin(), table.end());
        }
        Layout("lv9", lines);
        // Histograms: graph areas of three rows and two stations; a page's
        // section says which it is.
        std::vector<std::string> graphs;
        for (const auto& [section, name] : {std::pair{"=0 8", "PAGE-ONE"}, std::pair{"=0 17", "PAGE-TWO"},
                                            std::pair{"=0 2", "VIBRATION"}}) {
            graphs.push_back(section);
            graphs.push_back("*T");
            graphs.push_back(std::string("1,1,0,") + name);
            graphs.push_back("*G");
            for (int k = 0; k < 3; ++k)
                for (int s = 0; s < 2; ++s)
                    graphs.push_back(std::to_string(10 + 60 * s) + "," + std::to_string(5 + 18 * k) + ",51,16");
            graphs.push_back("*A");
            for (int k = 0; k < 6; ++k) graphs.push_back("2," + std::to_string(20 + 18 * (k / 2)) + ",0,0,S3");
        }
        Layout("lv9g", graphs);
        // Section numbers 0 and 1 take layout files 0, 1 and 2, 3.
        UseLayouts({"lv9", "lv9g", "lv9", "lv9g"});
        for (ListColumn& c : columns) {
            c.start = kDay;
            c.end = kDay;
            c.control = &control;
            c.category = kCategoryNoise;
            c.currentItem = 38;
            c.noiseWindow[1] = 23;
            c.weatherFilter = &filters;
            c.columnCount = 1;
        }
        control.noiseEnvironmentalStandard = 6;
        control.noiseRequestLimit = 5;
    }
    int PagesWritten() {
        CloseDrawFile();
        int n = 0;
        while (fs::exists(dir.path() / DrawPageName(n + 1))) ++n;
        return n;
    }
    testing::DrawPage PageAt(int n) {
        auto page = testing::ReadDrawPage(dir.path() / DrawPageName(n));
        return page ? *page : testing::DrawPage{};
    }
    bool PageHas(const testing::DrawPage& page, const std::string& text) {
        for (const auto* r : page.OfKind("TX"))
            if (r->text.find(Sjis(text)) != std::string::npos) return true;
        return false;
    }
    ControlRecord control;
    WeatherFilter filters = FiltersOff();
};

// Leq in tenths of a decibel, one value an hour from hour 0.
void LeqHours(CalcHours& hours, int16_t code, std::initializer_list<int16_t> values) {
    int h = 0;
    for (int16_t v : values) hours.Set(0, h++, code, v);
}

TEST_F(LevelDistributionPages, TableCountsEachHourInItsClass) {
    CalcHours hours({38}, kDay, 1);
    // 30.0 and 80.0 fall into no class; 30.1 and 34.9 into class 0; 35.0
    // into class 1; 79.9 into class 9.
    LeqHours(hours, 38, {300, 301, 349, 350, 799, 800});
    BuildLevelReport9(columns, 1, 5);
    ASSERT_EQ(PagesWritten(), 1);
    const auto page = PageAt(1);
    // The window row (row 2 of the two noise bands) at x 10 + 60: class k
    // at line 18 - 2 k; hours in 5 characters, the share after them.
    const auto cell = [&](int line, int x, int width) { return RowText(page, 0, line).substr(static_cast<size_t>(x), static_cast<size_t>(width)); };
    EXPECT_EQ(cell(18, 70, 5), "    2") << "class 0";
    EXPECT_EQ(cell(16, 70, 5), "    1") << "class 1";
    EXPECT_EQ(cell(0, 70, 5), "    1") << "class 9";
    EXPECT_EQ(cell(2, 70, 5), "    0") << "class 8";
    EXPECT_EQ(cell(18, 76, 6), "  50.0") << "share of class 0";
    EXPECT_EQ(cell(21, 70, 5), "    4") << "the row's hours: two values in no class";
    EXPECT_EQ(cell(21, 76, 6), " 100.0");
}

TEST_F(LevelDistributionPages, VibrationTableCountsFromTheFloor) {
    for (ListColumn& c : columns) {
        c.category = kCategoryVibration;
        c.currentItem = 532;
        c.kind = 1;
    }
    CalcHours hours({532}, kDay, 1);
    LeqHours(hours, 532, {25, 30, 31, 36});
    BuildLevelReport9(columns, 1, 5);
    ASSERT_EQ(PagesWritten(), 1);
    const auto page = PageAt(1);
    const std::string row0 = RowText(page, 0, 18);
    // The vibration window row is row 2 (two bands, 8-19 and 19-8).
    EXPECT_EQ(row0.substr(70, 5), "    2") << "25 and 30 below the display limit";
    EXPECT_EQ(RowText(page, 0, 16).substr(70, 5), "    1") << "31";
    EXPECT_EQ(RowText(page, 0, 14).substr(70, 5), "    1") << "36";
    EXPECT_EQ(row0.substr(0, 3), "<30") << "the lowest class on confirmed data";

    // Preliminary data have no display limit: the class reads "up to 29".
    DrawWriter() = DrawWriterState{};
    ASSERT_EQ(BeginDrawFile(0, 0), 0);
    for (ListColumn& c : columns) c.kind = 0;
    BuildLevelReport9(columns, 1, 5);
    ASSERT_EQ(PagesWritten(), 1);
    const std::string preliminary = RowText(PageAt(1), 0, 18);
    EXPECT_EQ(preliminary.substr(0, 3 + Sjis("～").size() + 3), "   " + Sjis("～") + " 29");
}

TEST_F(LevelDistributionPages, HistogramPagesFollowTheBandCount) {
    CalcHours hours({38}, kDay, 1);
    LeqHours(hours, 38, {650, 660, 700});
    // Section 0: two noise bands, one page of rows 0 to 2.
    LevelHistogramPages(columns, 1, 5);
    ASSERT_EQ(PagesWritten(), 1);
    EXPECT_TRUE(PageHas(PageAt(1), "PAGE-ONE"));

    // Section 1: four bands, rows 3 and 4 on a second page 9 sections on.
    DrawWriter() = DrawWriterState{};
    ASSERT_EQ(BeginDrawFile(0, 0), 0);
    for (ListColumn& c : columns) c.section = 1;
    LevelHistogramPages(columns, 1, 5);
    ASSERT_EQ(PagesWritten(), 2);
    EXPECT_TRUE(PageHas(PageAt(1), "PAGE-ONE"));
    EXPECT_TRUE(PageHas(PageAt(2), "PAGE-TWO"));
}

TEST_F(LevelDistributionPages, OnlyVibrationItemsHaveTheHistogramPageOfReport109) {
    CalcHours hours({38, 532}, kDay, 1);
    LeqHours(hours, 532, {25, 40, 55});
    LevelHistogramPage1(columns[0], 1, 10);
    EXPECT_EQ(PagesWritten(), 0) << "Leq: no section below item 530";

    DrawWriter() = DrawWriterState{};
    ASSERT_EQ(BeginDrawFile(0, 0), 0);
    columns[0].category = kCategoryVibration;
    columns[0].currentItem = 532;
    columns[0].kind = 1;
    LevelHistogramPage1(columns[0], 1, 10);
    ASSERT_EQ(PagesWritten(), 1);
    const auto page = PageAt(1);
    EXPECT_TRUE(PageHas(page, "VIBRATION"));
    EXPECT_TRUE(PageHas(page, "<30")) << "the class-0 captions";
    EXPECT_FALSE(page.OfKind("LN").empty()) << "the histograms";
}

TEST_F(LevelDistributionPages, VibrationLimitLineMeetsItsClassEdge) {
    // Classes of 5 dB: class 0 (30 dB or less) is drawn as 25 to 30, class k
    // as 25 + 5 k to 30 + 5 k, so the day's limit 2 of 65 dB (area class 0
    // of the request limits) runs 8 classes above the x axis: 8 x 1.5 lines
    // on a class axis of 16 lines.
    CalcHours hours({532}, kDay, 1);
    LeqHours(hours, 532, {40, 50, 60});
    columns[0].category = kCategoryVibration;
    columns[0].currentItem = 532;
    LevelHistogramPage1(columns[0], 1, 5);
    ASSERT_EQ(PagesWritten(), 1);
    const auto page = PageAt(1);
    double axisY = -1.0, limitY = -1.0;
    for (const auto* r : page.OfKind("LN")) {
        const double x0 = r->numbers[0], y0 = r->numbers[1], x1 = r->numbers[2], y1 = r->numbers[3];
        if (y0 != y1 || y0 > 25.0) continue;  // the first row's graph only
        if (x1 - x0 > 40.0 && axisY < 0.0) axisY = y0;                      // the x axis, drawn first
        if (r->numbers[4] == 7.0 && limitY < 0.0) limitY = y0;             // limit 2's pass
    }
    ASSERT_GE(axisY, 0.0);
    ASSERT_GE(limitY, 0.0) << "the limit line of the day band";
    EXPECT_DOUBLE_EQ(axisY - limitY, 12.0);
}

TEST_F(LevelDistributionPages, StandardWithoutLimitDrawsItsMark) {
    std::vector<std::string> lines = {"=0 0", "*T", "0,0,0,NOLIMIT", "=1 1", "*A", "0,0,20,30,"};
    for (int a = 1; a <= 11; ++a) lines.push_back("10," + std::to_string(a) + ",0,0,I6");
    Layout("lv105", lines);
    UseLayouts({"lv105"});
    CalcHours hours({38, 36, 31}, kDay, 1);
    hours.Fill([](int, int hour, int16_t code) -> int16_t { return code == 38 ? (hour < 12 ? 720 : 600) : 80; });

    // With its environmental standard the station shows figures.
    StandardFigures f = StandardFiguresOf(columns[0], kCategoryNoise, 0);
    EXPECT_TRUE(f.hasLimit);
    EXPECT_EQ(f.firstCell, 1);
    ASSERT_EQ(f.count, 5);
    EXPECT_EQ(f.values[0], 1) << "a day with a daily mean";
    EXPECT_EQ(f.values[1], 24) << "valid hours of the day";
    EXPECT_EQ(f.values[2], 16) << "hours of the day band (6 to 22)";
    EXPECT_EQ(f.values[3], 6) << "72.0 above the day limit 70 in hours 6 to 11";

    // Without it: every cell of the standard gets the mark.
    control.noiseEnvironmentalStandard = -1;
    f = StandardFiguresOf(columns[0], kCategoryNoise, 0);
    EXPECT_FALSE(f.hasLimit);
    const FmtArea areas[12] = {{0, 0, 20, 30, ""},        {10, 1, 0, 0, "I6"}, {10, 2, 0, 0, "I6"},
                               {10, 3, 0, 0, "I6"},       {10, 4, 0, 0, "I6"}, {10, 5, 0, 0, "I6"},
                               {10, 6, 0, 0, "I6"},       {10, 7, 0, 0, "I6"}, {10, 8, 0, 0, "I6"},
                               {10, 9, 0, 0, "I6"},       {10, 10, 0, 0, "I6"}, {10, 11, 0, 0, "I6"}};
    LevelSummaryNoise(areas, std::span<ListColumn>(columns, 1), LayoutOffset{0, 0});
    CloseDrawFile();
    const auto page = PageAt(1);
    for (int line = 1; line <= 5; ++line)
        EXPECT_EQ(RowText(page, 0, line).substr(10, 7), Sjis("NOLIMIT")) << "cell " << line;
}

// Stations differ in their limits: the summary names each station's own
// limits of a standard in that station's column, and a station the
// standard does not apply to (no class of its own) shows the mark of no
// limit in every cell of it, also where the page sets the day limit of the
// vibration request limit itself.
TEST_F(LevelDistributionPages, SummaryShowsEachStationsOwnLimits) {
    Layout("lv105", {"=0 0", "*T", "0,0,0,NOLIMIT", "=1 2", "*T", "0,0,0,ENV", "=1 12", "*E", "3,0,6,2,0,0,I3",
                     "=2 2", "*T", "0,0,0,REQ", "=2 12", "*E", "3,0,6,2,0,1,I3"});
    UseLayouts({"lv105"});
    CalcHours hours({38, 532}, kDay, 1);
    hours.Fill([](int, int, int16_t code) -> int16_t { return code == 38 ? 650 : 50; });
    ControlRecord quieter = control;
    quieter.noiseEnvironmentalStandard = 4;  // Ａ地域道路面: 60 by day
    columns[1] = columns[0];
    columns[1].control = &quieter;
    const std::span<ListColumn> both(columns, 2);
    const FmtArea areas[4] = {{0, 0, 20, 30, ""}, {10, 1, 0, 0, "I6"}, {10, 2, 0, 0, "I6"}, {10, 3, 0, 0, "I6"}};
    LevelSummaryNoise(areas, both, LayoutOffset{0, 0});
    CloseDrawFile();
    auto page = PageAt(1);
    // The caption once, then each station's day limit in its column (20 apart).
    EXPECT_EQ(RowText(page, 0, 0), Sjis("ENV") + " 70" + std::string(17, ' ') + " 60");

    // Vibration: neither station has a request-limit class.
    control.vibrationRequestLimit = quieter.vibrationRequestLimit = -1;
    EXPECT_FALSE(StandardFiguresOf(columns[0], kCategoryVibration, 0).hasLimit);
    DrawWriter() = DrawWriterState{};
    ASSERT_EQ(BeginDrawFile(0, 0), 0);
    LevelSummaryVibration(areas, both, LayoutOffset{0, 0});
    CloseDrawFile();
    page = PageAt(1);
    EXPECT_EQ(RowText(page, 0, 1).substr(10, 7), Sjis("NOLIMIT")) << "station 1, cell 1";
    EXPECT_EQ(RowText(page, 0, 1).substr(30, 7), Sjis("NOLIMIT")) << "station 2, cell 1";
    EXPECT_EQ(RowText(page, 0, 0), Sjis("REQ")) << "no station's limit to name";

    // With a class the page's day limit applies.
    control.vibrationRequestLimit = 0;
    ListColumn vibration = columns[0];
    SetLevelColumnKind(vibration, kCategoryVibration, 0);
    EXPECT_EQ(vibration.limitPairs[0][1], 55);
    EXPECT_TRUE(StandardFiguresOf(columns[0], kCategoryVibration, 0).hasLimit);
}

}  // namespace
}  // namespace tovrin

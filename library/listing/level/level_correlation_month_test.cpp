// The level correlation diagrams (kinds 12 and 13), the monthly table and
// graphs (14 and 15) and the band totals (16) on hours handed in as
// calculation-mode records, with small layouts, time bands and limit tables
// written by the test: the pairs and pages of the diagrams, a row of one
// pair, the mirrored matrix, the month columns of a report year and of a
// free period, the compliance lines with and without limits, the vibration
// floor of confirmed data, and the days and hours of daily band means.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "control_record.h"
#include "draw/list_page.h"
#include "draw/page_format_settings.h"
#include "job/weather_filter.h"
#include "level/level_correlation.h"
#include "level/level_frame.h"
#include "level/level_month_reports.h"
#include "testing/calc_hours_test_support.h"
#include "testing/layout_test_support.h"

namespace tovrin {
namespace {

using testing::CalcHours;
using testing::DrawPage;
using testing::Sjis;
using testing::WriteBytes;
namespace fs = std::filesystem;

// The text of a page row between columns x0 and x1 (UTF-8 of the test is
// compared through Sjis).
std::string Cells(const DrawPage& page, double y, int x0, int x1) {
    std::string row = testing::RowText(page, 0.0, y);
    row.resize(static_cast<size_t>(std::max(x1, 0)), ' ');
    return row.substr(static_cast<size_t>(x0), static_cast<size_t>(x1 - x0));
}
std::string Trim(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// Time bands of noise and vibration section 1: day 6 to 22, night 22 to 6.
std::string TimeTable() {
    std::string s = "== Time Table Ver2.0 ==\r\n";
    for (const char* head : {"N 1   2    1", "V 1   2    1"}) {
        s += std::string(head) + "\r\n";
        s += "   6,  22\r\n  22,   6\r\n";
        for (int k = 2; k < 12; ++k) s += "   0,   0\r\n";
    }
    return s;
}

// Limit rows: block N0 (limit 1) and N1 (limit 2), each row the day's and
// the night's limit; -1 is none. Vibration V0/V1 alike.
std::string RoadTable(const std::vector<std::array<int, 2>>& first, const std::vector<std::array<int, 2>>& second) {
    std::string s = "== Road Table Ver2.0 ==\r\ntitle\r\n";
    s += "   4,   0,   1,  -1,   2,  -1,   3,  -1,   4\r\n";
    s += "   4,   0,   1,  -1,   2,  -1,   3,  -1,   4\r\n";
    s += "   1,  -1,   1\r\n";
    const auto block = [&](const std::string& head, const std::vector<std::array<int, 2>>& rows) {
        char line[64];
        s += head + "\r\n";
        std::snprintf(line, sizeof line, "    %d    2   38\r\n", static_cast<int>(rows.size()));
        s += line;
        for (const auto& r : rows) {
            std::snprintf(line, sizeof line, "%5d,%5d,   -1,   -1,\"row\"\r\n", r[0], r[1]);
            s += line;
        }
    };
    for (const char* letter : {"N", "V"}) {
        block(std::string(letter) + "0 0 first", first);
        block(std::string(letter) + "1 1 second", second);
    }
    return s;
}

// Stored values: L-values in whole decibels, Leq in tenths.
constexpr int16_t kL5 = 31, kL10 = 32, kL95 = 35, kLeq = 38;

class LevelCorrelationMonth : public testing::LayoutPageTest {
protected:
    void SetUp() override {
        LayoutPageTest::SetUp();
        WriteBytes(dir / "Time.tbt", TimeTable());
        fs::copy_file(fs::path(AMBRIX_SOURCE_DIR) / "sample" / "Work01" / "Scale.opt", dir / "Scale.opt");
        // Row 0: day 70 / night 65 and day 75 / night 70; row 1: day only,
        // no second limit.
        WriteBytes(dir / "Road.tbt", RoadTable({{70, 65}, {70, -1}}, {{75, 70}, {-1, -1}}));
        for (ListColumn& c : columns) {
            c.category = kCategoryNoise;
            c.kind = 2;  // no stamp
            c.weatherFilter = &filters;
            c.control = &control;
            c.noiseWindow[1] = 23;
            c.itemList = items;
            c.bandStarts = starts;
            c.bandEnds = ends;
            c.periodType = 1;
        }
        column = &columns[0];
        std::snprintf(control.stationName, sizeof control.stationName, "%s", "ST");
    }
    void Period(DatePoint start, DatePoint end, int32_t type = 1) {
        for (ListColumn& c : columns) {
            c.start = start;
            c.end = end;
            c.periodType = type;
        }
    }
    void Items(std::initializer_list<int32_t> list) {
        size_t k = 0;
        for (int32_t i : list) items[k++] = i;
        while (k < std::size(items)) items[k++] = -1;
        column->currentItem = items[0];
    }
    // Every page the builder made (the last, empty one is gone when the
    // file is closed).
    std::vector<DrawPage> Pages() {
        CloseDrawFile();
        std::vector<DrawPage> pages;
        for (int n = 1;; ++n) {
            auto page = testing::ReadDrawPage(dir / DrawPageName(n));
            if (!page) break;
            pages.push_back(*page);
        }
        return pages;
    }
    int32_t items[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int32_t starts[12] = {};
    int32_t ends[12] = {};
    WeatherFilter filters = FiltersOff();
    ControlRecord control;
    ListColumn* column = nullptr;
};

// ---- Correlation diagrams ----------------------------------------------

// Diagram layout: three slots (day, night, whole day), areas 0-3 the table
// (row r on line 40 + 2 r at 100, 110, 120, 130), 4-7 inside a diagram.
// Summary: area 0 r and area 1 n with steps (8, 2), the corners of the row
// blocks at (0, 10), (60, 10), (120, 10).
const std::vector<std::string> kDiagramLayout = {
    "=0 0",         "*G",           "10,5,30,20,0,0", "50,5,30,20,0,0", "90,5,30,20,0,0",
    "*A",           "100,40,0,0,I5", "110,40,0,0,F6.3", "120,40,0,0,F7.3", "130,40,0,0,F7.2",
    "1,19,0,0,I4",  "6,19,0,0,F6.3", "1,18,0,0,F7.3",  "9,18,0,0,F7.2",  "=0 8",
    "*G",           "10,5,30,20,0,0", "50,5,30,20,0,0", "90,5,30,20,0,0", "*A",
    "100,40,0,0,I5", "110,40,0,0,F6.3", "120,40,0,0,F7.3", "130,40,0,0,F7.2", "1,19,0,0,I4",
    "6,19,0,0,F6.3", "1,18,0,0,F7.3",  "9,18,0,0,F7.2"};
const std::vector<std::string> kSummaryLayout = {"=0 0", "*T", "0,60,0,SUMMARY", "*A", "10,0,8,2,F6.3", "10,0,8,2,I6", "0,10,0,0,",
                                                 "60,10,0,0,", "120,10,0,0,", "=0 8", "*T", "0,60,0,SUMMARY", "*A", "10,0,8,2,F6.3",
                                                 "10,0,8,2,I6", "0,10,0,0,", "60,10,0,0,", "120,10,0,0,"};

class LevelCorrelation : public LevelCorrelationMonth {
protected:
    void SetUp() override {
        LevelCorrelationMonth::SetUp();
        Layout("dia", kDiagramLayout);
        Layout("sum", kSummaryLayout);
        UseLayouts({"dia", "sum"});
        Period({2003, 6, 2, 0, 0}, {2003, 6, 2, 0, 0}, 3);
    }
    // The matrix cell of the whole-day block (corner 120, 10) at column c,
    // row k.
    static std::string MatrixCell(const DrawPage& page, int c, int k) {
        return Trim(Cells(page, 10 + 2 * k, 130 + 8 * c, 136 + 8 * c));
    }
    // The table row of band row r: n, r, a, b.
    static std::array<std::string, 4> TableRow(const DrawPage& page, int r) {
        const double y = 40 + 2 * r;
        return {Trim(Cells(page, y, 100, 105)), Trim(Cells(page, y, 110, 116)), Trim(Cells(page, y, 120, 127)),
                Trim(Cells(page, y, 130, 137))};
    }
};

TEST_F(LevelCorrelation, ThreeItemsGiveThreePagesAndAMirroredMatrix) {
    Items({kL5, kL95, kLeq});
    CalcHours hours({kL5, kL95, kLeq}, column->start, 1);
    hours.Fill([](int, int h, int16_t code) -> int16_t {
        if (code == kL5) return static_cast<int16_t>(60 + h % 5);
        if (code == kL95) return static_cast<int16_t>(50 + (h * 3) % 7);
        return h == 5 ? int16_t{-999} : static_cast<int16_t>(600 + 7 * h);  // Leq: hour 5 missing
    });
    BuildLevelReport12(column);
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 4u) << "31-35, 31-38, 35-38 and the summary";
    // The whole-day rows: 24 pairs without Leq, 23 with it; the day band 16
    // hours (6 to 21), the night 8 less the missing hour.
    EXPECT_EQ(TableRow(pages[0], 2)[0], "24");
    EXPECT_EQ(TableRow(pages[1], 2)[0], "23");
    EXPECT_EQ(TableRow(pages[2], 0)[0], "16");
    EXPECT_EQ(TableRow(pages[2], 1)[0], "7");
    // Positions: L5 0, L95 2, Leq 3. n at (p, q), r at (q, p).
    const DrawPage& m = pages[3];
    EXPECT_EQ(MatrixCell(m, 0, 2), "24") << "n of L5-L95 below the diagonal";
    EXPECT_EQ(MatrixCell(m, 0, 3), "23");
    EXPECT_EQ(MatrixCell(m, 2, 3), "23");
    EXPECT_EQ(MatrixCell(m, 2, 0), TableRow(pages[0], 2)[1]) << "r of L5-L95 above it";
    EXPECT_EQ(MatrixCell(m, 3, 0), TableRow(pages[1], 2)[1]);
    EXPECT_EQ(MatrixCell(m, 3, 2), TableRow(pages[2], 2)[1]);
    EXPECT_EQ(TableRow(pages[1], 2)[1].size(), 5u) << "a coefficient below 1";
    for (int c = 0; c < 6; ++c) EXPECT_EQ(MatrixCell(m, c, c), "") << "the diagonal is left alone";
    // Captions: the x item under each diagram, the y item written upright.
    EXPECT_EQ(pages[0].TextAt(10 + 14.0, 24 + 2.0).value_or(""), Sjis("Ｌ5"));
}

TEST_F(LevelCorrelation, ABandWithOnePairPrintsNEqualOneAndDrawsNoLine) {
    Items({kL5, kLeq});
    CalcHours hours({kL5, kLeq}, column->start, 1);
    // The night band has one hour with both values; the day band several.
    hours.Fill([](int, int h, int16_t code) -> int16_t {
        const bool night = h < 6 || h >= 22;
        if (night && h != 23) return -999;
        return code == kL5 ? static_cast<int16_t>(60 + h % 4) : static_cast<int16_t>(650 + 9 * (h % 4));
    });
    BuildLevelReport12(column);
    auto pages = Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(TableRow(pages[0], 1), (std::array<std::string, 4>{"1", "0.000", "0.000", "+  0.00"}));
    EXPECT_EQ(TableRow(pages[0], 0)[0], "16");
    EXPECT_NE(TableRow(pages[0], 0)[2], "0.000") << "the day band has a slope";
    // The lines of the page: the axes of three diagrams and the regression
    // lines of the day band and the whole day, none for the night.
    const size_t withOneNight = pages[0].OfKind("LN").size();
    // Two night pairs of different values: the night band gets its line.
    DrawWriter() = DrawWriterState{};
    ASSERT_EQ(BeginDrawFile(0, 0), 0);
    hours.Set(0, 22, kL5, 62);
    hours.Set(0, 22, kLeq, 668);
    BuildLevelReport12(column);
    pages = Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(TableRow(pages[0], 1)[0], "2");
    EXPECT_EQ(pages[0].OfKind("LN").size(), withOneNight + 1);
}

TEST_F(LevelCorrelation, ListsThatGiveNoDiagram) {
    CalcHours hours({kL5, kL10, kLeq}, column->start, 1);
    hours.Fill([](int, int h, int16_t code) -> int16_t { return static_cast<int16_t>(code == kLeq ? 600 + h : 60 + h); });
    {
        SCOPED_TRACE("a list starting with -1: the summary page only, empty");
        Items({-1, kL5, kLeq});
        BuildLevelReport12(column);
        const auto pages = Pages();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].OfKind("TX").size(), 1u) << "the frame's text only";
    }
    {
        SCOPED_TRACE("L10 has no place in the matrix: its diagram, but no cell");
        DrawWriter() = DrawWriterState{};
        ASSERT_EQ(BeginDrawFile(0, 0), 0);
        Items({kL5, kL10});
        BuildLevelReport12(column);
        const auto pages = Pages();
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(TableRow(pages[0], 2)[0], "24");
        EXPECT_EQ(pages[1].OfKind("TX").size(), 1u) << "the frame's text only";
    }
    EXPECT_EQ(LevelMatrixPosition(31), 0);
    EXPECT_EQ(LevelMatrixPosition(33), 1);
    EXPECT_EQ(LevelMatrixPosition(35), 2);
    EXPECT_EQ(LevelMatrixPosition(38), 3);
    EXPECT_EQ(LevelMatrixPosition(37), 4);
    EXPECT_EQ(LevelMatrixPosition(36), 5);
    EXPECT_EQ(LevelMatrixPosition(138), 3) << "point 2's Leq";
    EXPECT_EQ(LevelMatrixPosition(32), -1);
    EXPECT_EQ(LevelMatrixPosition(34), -1);
    EXPECT_EQ(LevelItemCaption(538), Sjis("Ｌeq"));
}

TEST_F(LevelCorrelation, StationPairsUseAtMostThreeColumns) {
    CalcHours hours({kLeq}, column->start, 1);
    hours.Fill([](int, int h, int16_t) -> int16_t { return static_cast<int16_t>(600 + 5 * h); });
    Items({kLeq});
    ListColumn four[4] = {columns[0], columns[0], columns[0], columns[0]};
    BuildLevelReport13(four, 4);
    auto pages = Pages();
    ASSERT_EQ(pages.size(), 4u) << "1-2, 1-3, 2-3 and the summary";
    // A station against itself: every row has r = 1.
    EXPECT_EQ(TableRow(pages[0], 2), (std::array<std::string, 4>{"24", "1.000", "1.000", "+  0.00"}));
    // Station pair (1, 3): n at (0, 2), r at (2, 0).
    EXPECT_EQ(MatrixCell(pages[3], 0, 2), "24");
    EXPECT_EQ(MatrixCell(pages[3], 2, 0), "1.000");
    EXPECT_EQ(MatrixCell(pages[3], 2, 1), "1.000");
    EXPECT_EQ(pages[0].TextAt(10 + 14.0, 24 + 2.0).value_or(""), "ST") << "the x station";

    DrawWriter() = DrawWriterState{};
    ASSERT_EQ(BeginDrawFile(0, 0), 0);
    BuildLevelReport13(four, 2);
    EXPECT_EQ(Pages().size(), 2u) << "two stations: one pair";
}

// ---- Monthly tables and graphs ------------------------------------------

TEST(LevelMonthLayout, MonthOffsetsAndGraphKinds) {
    ListColumn c;
    const struct {
        int32_t type, month, offset;
    } cases[] = {{2, 4, 0}, {1, 6, 2}, {1, 2, 10}, {1, 1, 9}, {1, 3, 11}, {0, 12, 8}, {3, 10, 0}, {3, 2, 0}};
    for (const auto& k : cases) {
        c.periodType = k.type;
        c.start.month = k.month;
        EXPECT_EQ(FiscalMonthOffset(c, FiscalLayout(c)), k.offset) << k.type << "/" << k.month;
    }
    EXPECT_EQ(LevelGraphType(kCategoryVibration), 8);
    EXPECT_EQ(BandTotalsGraphCount(kCategoryVibration), 5);
}

TEST(LevelCompliance, LinesOfBandAndWindowRows) {
    ListColumn c;
    c.count = 2;
    // Day: both limits; night: limit 1 only.
    c.limitPairs[0][0] = 70, c.limitPairs[0][1] = 75;
    c.limitPairs[1][0] = 65, c.limitPairs[1][1] = -999;
    EXPECT_TRUE(RowHasLimit(c, 0, 1));
    EXPECT_FALSE(RowHasLimit(c, 1, 1));
    EXPECT_TRUE(RowHasLimit(c, 2, 1)) << "the window row: some band has limit 2";
    auto lines = ComplianceOf(c, 1, {40, 30, 40}, true);
    EXPECT_EQ(lines, (ComplianceLines{30, 75.0, -999, -999}));
    EXPECT_EQ(ComplianceOf(c, 0, {0, 0, 0}, true), (ComplianceLines{-999, -999, -999, -999})) << "no valid hour";
    EXPECT_EQ(ComplianceOf(c, 0, {0, 0, 0}, false), (ComplianceLines{-999, 0, -999, 0})) << "band totals";
    EXPECT_EQ(ComplianceOf(c, 0, {10, 0, 10}, true), (ComplianceLines{0, 0, 10, 100}));

    // Without limit 2 in any band, lines 2 and 3 stay -999 on every row.
    c.limitPairs[0][1] = -999;
    for (int32_t r = 0; r <= 2; ++r) {
        lines = ComplianceOf(c, r, {10, 5, 10}, true);
        EXPECT_EQ(lines[2], -999) << r;
        EXPECT_EQ(lines[3], -999) << r;
    }

    // The window row's hours without the bands that have no limit: the
    // night band has none at all.
    c.limitPairs[1][0] = -999;
    const RowCounts bands[2] = {{16, 12, 16}, {8, 8, 8}};
    const RowCounts window = CorrectWindowCounts(c, {24, 20, 24}, bands);
    EXPECT_EQ(window.valid, 16);
    EXPECT_EQ(window.complying1, 12);
    lines = ComplianceOf(c, 2, window, true);
    EXPECT_EQ(lines[0], 12);
    EXPECT_DOUBLE_EQ(lines[1], 75.0) << "12 of the day's 16 hours, the night's hours left out";
}

// Monthly table layout: the frame sections draw nothing; item section 8
// (Leq): steps 5 lines a row and 9 cells a month, area 1 the valid hours
// at (10, 10), 2-4 the mean, minimum and maximum from line 11, 5-8 the
// compliance lines at lines 14 to 17 (row r 5 lines further down is
// enough for the test: rows overlap where it does not look).
const std::vector<std::string> kMonthLayout = {
    "=0 0", "*T", "0,0,0,F", "=0 18", "*T", "0,0,0,J", "=0 8", "*A", "20,9,0,0,", "10,10,0,0,I8", "10,11,0,0,F8.1",
    "10,11,0,0,F8.1", "10,11,0,0,F8.1", "10,14,0,0,I8", "10,15,0,0,F8.1", "10,16,0,0,I8", "10,17,0,0,F8.1"};

class LevelMonthTable : public LevelCorrelationMonth {
protected:
    void SetUp() override {
        LevelCorrelationMonth::SetUp();
        Layout("mon", kMonthLayout);
        UseLayouts({"mon"});
        Items({kLeq});
    }
    // Month column k of band row r on table line (0 valid hours, 1 mean,
    // 4 to 7 compliance).
    static std::string At(const DrawPage& page, int r, int line, int k) {
        const double y = 10 + 20 * r + line;
        return Trim(Cells(page, y, 10 + 9 * k, 18 + 9 * k));
    }
};

TEST_F(LevelMonthTable, AMonthFillsItsOwnColumnAndTheTotal) {
    const struct {
        DatePoint start, end;
        int column;
        const char* why;
    } cases[] = {{{2003, 6, 1, 0, 0}, {2003, 6, 30, 0, 0}, 2, "June"},
                 {{2004, 2, 1, 0, 0}, {2004, 2, 29, 0, 0}, 10, "February"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        DrawWriter() = DrawWriterState{};
        ASSERT_EQ(BeginDrawFile(0, 0), 0);
        Period(c.start, c.end);
        const int days = c.end.day;
        CalcHours hours({kLeq}, c.start, days);
        hours.Fill([](int, int h, int16_t) -> int16_t { return static_cast<int16_t>(h < 12 ? 600 : 700); });
        BuildLevelReport14(column);
        const auto pages = Pages();
        ASSERT_EQ(pages.size(), 1u);
        const std::string all = std::to_string(24 * days);
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(At(pages[0], 2, 0, k) == all, k == c.column) << "column " << k;
        EXPECT_EQ(At(pages[0], 2, 0, 12), all) << "the period";
        // Power mean of 60 and 70 dB, half each: 67.4 dB.
        EXPECT_EQ(At(pages[0], 2, 1, c.column), "67.4");
        // Captions run April to March over the valid hours' columns.
        EXPECT_EQ(Trim(Cells(pages[0], 8, 9, 17)), "4");
        EXPECT_EQ(Trim(Cells(pages[0], 8, 9 + 9 * 9, 17 + 9 * 9)), "1");
        EXPECT_EQ(pages[0].TextAt(0, 0).value_or(""), "F") << "the frame of a year from April";
    }
}

TEST_F(LevelMonthTable, AFreePeriodFromOctober) {
    Period({2003, 10, 1, 0, 0}, {2003, 11, 30, 0, 0}, 3);
    CalcHours hours({kLeq}, column->start, 61);
    hours.Fill([](int day, int, int16_t) -> int16_t { return static_cast<int16_t>(day < 31 ? 600 : 650); });
    BuildLevelReport14(column);
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    const char* captions[12] = {"10", "11", "12", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (int k = 0; k < 12; ++k) EXPECT_EQ(Trim(Cells(pages[0], 8, 9 + 9 * k, 17 + 9 * k)), captions[k]);
    EXPECT_EQ(At(pages[0], 2, 0, 0), "744") << "October";
    EXPECT_EQ(At(pages[0], 2, 1, 0), "60.0");
    EXPECT_EQ(At(pages[0], 2, 0, 1), "720") << "November";
    EXPECT_EQ(At(pages[0], 2, 1, 1), "65.0");
    EXPECT_EQ(At(pages[0], 2, 0, 12), "1464");
}

TEST_F(LevelMonthTable, ComplianceLinesOfTheLimitItem) {
    // Row 1 of the limits: the day has limit 1 (70) only, the night none.
    column->noiseClass[0] = 1;
    column->noiseClass[1] = 1;
    Period({2003, 6, 1, 0, 0}, {2003, 6, 30, 0, 0});
    CalcHours hours({kLeq}, column->start, 30);
    // Day hours 6 to 13 at 69.6 dB (70 when rounded: complies), 14 to 21 at
    // 71.0; the night at 60.
    hours.Fill([](int, int h, int16_t) -> int16_t {
        if (h < 6 || h >= 22) return 600;
        return static_cast<int16_t>(h < 14 ? 696 : 710);
    });
    BuildLevelReport14(column);
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    const DrawPage& p = pages[0];
    EXPECT_EQ(At(p, 0, 4, 2), "240") << "day hours complying with limit 1";
    EXPECT_EQ(At(p, 0, 5, 2), "50.0");
    EXPECT_EQ(At(p, 1, 4, 2).find_first_of("0123456789"), std::string::npos) << "the night has no limit 1";
    // The whole day counts the day band only: 240 of 480.
    EXPECT_EQ(At(p, 2, 0, 2), "720") << "all valid hours";
    EXPECT_EQ(At(p, 2, 4, 2), "240");
    EXPECT_EQ(At(p, 2, 5, 2), "50.0");
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(At(p, r, 6, 2).find_first_of("0123456789"), std::string::npos) << "no limit 2";
        EXPECT_EQ(At(p, r, 7, 2).find_first_of("0123456789"), std::string::npos);
    }
    // A month outside the period shows no figures.
    EXPECT_EQ(At(p, 2, 4, 3).find_first_of("0123456789"), std::string::npos);
}

// The monthly graphs of a vibration column: a month whose minimum is 25 dB
// is drawn from 30 dB on confirmed data (as the table shows "<30"), from 25
// on preliminary data.
TEST_F(LevelCorrelationMonth, VibrationBelowTheLowerLimitIsDrawnAtIt) {
    Layout("gr", {"=0 8", "*G", "20,10,130,15,0,0", "20,30,130,15,0,0", "20,50,130,15,0,0"});
    UseLayouts({"gr"});
    Items({538});
    Period({2003, 6, 1, 0, 0}, {2003, 6, 30, 0, 0});
    const auto page = [&](int32_t kind, int16_t lowest) {
        DrawWriter() = DrawWriterState{};
        EXPECT_EQ(BeginDrawFile(0, 0), 0);
        for (ListColumn& c : columns) c.category = kCategoryVibration, c.kind = kind;
        CalcHours hours({538}, column->start, 30);
        hours.Fill([&](int day, int h, int16_t) -> int16_t {
            return static_cast<int16_t>(day == 3 && h == 2 ? lowest : 450);
        });
        BuildLevelReport15(column);
        auto pages = Pages();
        EXPECT_EQ(pages.size(), 1u);
        std::vector<std::string> lines;
        for (const auto* r : pages.empty() ? std::vector<const testing::DrawRecord*>{} : pages[0].OfKind("LN"))
            lines.push_back(r->line);
        return lines;
    };
    EXPECT_EQ(page(1, 250), page(1, 300)) << "confirmed: 25 dB drawn at 30";
    EXPECT_NE(page(0, 250), page(0, 300)) << "preliminary: drawn as it is";
}

// Band totals from daily band means: the counts are days, and the
// conditions block gets each row's hours and then its days.
TEST_F(LevelCorrelationMonth, BandTotalsOfDailyMeansCountDays) {
    Layout("tot", {"=0 1", "*A", "10,5,0,0,I6", "10,6,0,0,F6.1", "10,7,0,0,F6.1", "10,8,0,0,F6.1", "10,9,0,0,I6",
                   "10,10,0,0,F6.1", "10,11,0,0,I6", "10,12,0,0,F6.1", "10,13,0,0,F6.1", "10,14,0,0,F6.1",
                   "=0 0", "*A", "10,5,0,0,I6", "=0 2", "*G", "10,30,30,15,0,0", "=0 3", "*G", "10,30,30,15,0,0", "50,30,30,15,0,0"});
    Layout("ap_noise", {"=1 3", "*A", "0,0,0,0,F5.1", "0,0,0,0,F5.1", "0,0,0,0,F5.1", "0,0,0,0,F5.1",
                        "0,0,0,0,F5.1", "0,0,0,0,F5.1", "42,2,0,0,I5", "52,2,0,0,I5", "62,2,0,0,I5", "42,3,0,0,I5",
                        "52,3,0,0,I5", "62,3,0,0,I5", "=1 1", "*A", "0,0,0,0,F5.1", "0,0,0,0,F5.1", "0,0,0,0,F5.1",
                        "0,0,0,0,F5.1", "0,0,0,0,F5.1", "0,0,0,0,F5.1", "42,2,0,0,I5", "52,2,0,0,I5", "62,2,0,0,I5"});
    UseLayouts({"tot"});
    Items({kL5, kLeq});
    Period({2003, 6, 1, 0, 0}, {2003, 6, 4, 0, 0});
    // A wind-speed filter that every hour passes (0 to 99.9 m/s) but the
    // day 3 hours whose speed is missing.
    filters.range[kFilterWindSpeed][0] = 0.0;
    filters.range[kFilterWindSpeed][1] = 99.9;
    CalcHours hours({kL5, kLeq, 12, 13, 16}, column->start, 4);
    hours.Fill([](int day, int h, int16_t code) -> int16_t {
        if (code == 12) return static_cast<int16_t>(day == 2 ? -999 : 20);
        if (code == 13) return 4;
        if (code == 16) return 0;
        return code == kLeq ? static_cast<int16_t>(600 + h) : static_cast<int16_t>(60 + h % 3);
    });
    BuildLevelReport16(column, 1);
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 2u);
    const DrawPage& p = pages[0];
    // Row x = 27 r: days with a daily mean (day 3 has none).
    for (int r = 0; r < 3; ++r) EXPECT_EQ(Trim(Cells(p, 5, 10 + 27 * r, 16 + 27 * r)), "3") << r;
    // The block at (1, 59): hours that passed the filters, then days.
    EXPECT_EQ(Trim(Cells(p, 61, 43, 48)), "48") << "day band hours";
    EXPECT_EQ(Trim(Cells(p, 61, 53, 58)), "24") << "night band hours";
    EXPECT_EQ(Trim(Cells(p, 61, 63, 68)), "72") << "whole-day hours";
    EXPECT_EQ(Trim(Cells(p, 62, 43, 48)), "3") << "day band days";
    EXPECT_EQ(Trim(Cells(p, 62, 63, 68)), "3") << "whole-day days";

    // Hourly totals: hours, one count per row.
    DrawWriter() = DrawWriterState{};
    ASSERT_EQ(BeginDrawFile(0, 0), 0);
    BuildLevelReport16(column, 0);
    const auto hourly = Pages();
    ASSERT_EQ(hourly.size(), 2u);
    EXPECT_EQ(Trim(Cells(hourly[0], 5, 10 + 27 * 2, 16 + 27 * 2)), "72");
    EXPECT_EQ(Trim(Cells(hourly[0], 61, 63, 68)), "72");
    EXPECT_EQ(Trim(Cells(hourly[0], 62, 43, 48)), "");
    EXPECT_EQ(PageFormat().narrowBlank, 0) << "cleared at the end";
}

}  // namespace
}  // namespace tovrin

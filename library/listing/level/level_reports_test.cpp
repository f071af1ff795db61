// The level day table (kind 0) and the reports by wind direction (kinds 10
// and 11) on hours handed in as calculation-mode records and small layouts
// written by the test: the measurement captions, the power mean of Leq, the
// mark of a day with missing hours, the weather rows of noise only, the
// calm column, the calculation-mode values and the pages that are not
// drawn.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "control_record.h"
#include "job/list_job.h"
#include "job/weather_filter.h"
#include "level/level_day_table.h"
#include "level/level_direction_reports.h"
#include "level/level_frame.h"
#include "level/level_graph.h"
#include "testing/calc_hours_test_support.h"
#include "testing/layout_test_support.h"

namespace tovrin {
namespace {

using testing::CalcHours;
using testing::RowText;
using testing::Sjis;

const DatePoint kDay{2003, 5, 12, 0, 0};

// Whether a text record of the page holds text (UTF-8 of the test).
bool PageHas(const testing::DrawPage& page, const std::string& text) {
    for (const auto* r : page.OfKind("TX"))
        if (r->text.find(Sjis(text)) != std::string::npos) return true;
    return false;
}

class LevelDayTable : public testing::LayoutPageTest {
protected:
    void SetUp() override {
        LayoutPageTest::SetUp();
        // Two items: areas 0 and 1 (x step 5 per hour, block 6 rows apart),
        // area 2 the flag row, 6-11 the row cells: hourly value, valid hours
        // (slot 0 count), mean, maximum, minimum; area 12 the captions,
        // weather rows from line 40; area 13 the count row at line 30.
        std::vector<std::string> table = {"*A",          "10,0,5,6,F5.1", "10,0,5,6,F5.1", "10,0,5,0,I5",
                                          "0,0,0,0,",    "0,0,0,0,",      "0,0,0,0,",      "0,0,0,0,F5.1",  "130,0,0,0,I3",
                                          "135,0,0,2,F5.1", "141,0,0,3,F5.1", "147,0,0,4,F5.1", "0,0,999,0,",
                                          "1,0,0,40,I2", "0,30,0,0,I5"};
        std::vector<std::string> lines;
        for (const char* section : {"=0 0", "=0 2", "=0 6"}) {
            lines.push_back(section);
            lines.insert(lines.end(), table.begin(), table.end());
        }
        const char* weather[][2] = {{"=0 7", "SPEED"}, {"=0 8", "DIRECTION"}, {"=0 9", "RAIN"},
                                    {"=0 10", "SPEED"}, {"=0 11", "DIRECTION"}, {"=0 12", "RAIN"}};
        for (const auto& w : weather) {
            lines.push_back(w[0]);
            lines.push_back("*T");
            lines.push_back(std::string("1,0,0,") + w[1]);
            lines.push_back("*A");
            for (const char* a : {"10,0,0,0,F5.1", "130,0,5,0,I3", "135,0,5,2,F5.1", "141,0,5,3,F5.1",
                                  "147,0,5,4,F5.1", "0,0,999,0,"})
                lines.push_back(a);
        }
        Layout("lv0", lines);
        UseLayouts({"lv0"});
        column = &columns[0];
        column->start = column->end = kDay;
        column->control = &control;
        column->category = 3;
        column->itemList = items;
        column->itemCount = 2;
        column->noiseWindow[1] = 23;
        column->weatherFilter = &filters;
    }
    // The next page of a test is page 1 again.
    void NewPage() {
        DrawWriter() = DrawWriterState{};
        ASSERT_EQ(BeginDrawFile(0, 0), 0);
    }
    void Schedule(int32_t perHour, int32_t start, int32_t required) {
        control.vibration = {perHour, start, required, 0};
        control.noise = control.vibration;
    }
    ControlRecord control;
    int32_t items[3] = {531, 538, -1};
    WeatherFilter filters = FiltersOff();
    ListColumn* column = nullptr;
};

TEST_F(LevelDayTable, MeasurementCaptionsStepByTheCount) {
    // Item 0's block starts at line 0: measurement j's caption on line j at
    // column 1 (area 12), in the captions' "a～b" form.
    Schedule(2, 0, 10);
    CalcHours hours({531, 538}, kDay, 1);
    BuildLevelReport0(column);
    auto page = Page();
    EXPECT_EQ(RowText(page, 0, 0).substr(0, 7), Sjis("  0～10"));
    EXPECT_EQ(RowText(page, 0, 1).substr(0, 7), Sjis(" 30～40"));
    EXPECT_EQ(RowText(page, 0, 2).substr(0, 7).find(Sjis("～")), std::string::npos) << "two measurements only";

    Schedule(6, 5, 5);
    NewPage();
    BuildLevelReport0(column);
    page = Page();
    const char* captions[] = {"  5～10", " 15～20", " 25～30", " 35～40", " 45～50", " 55～60"};
    for (int j = 0; j < 6; ++j) EXPECT_EQ(RowText(page, 0, j).substr(0, 7), Sjis(captions[j])) << j;
}

TEST_F(LevelDayTable, CountAndCategory) {
    const struct {
        int32_t category, perHour, expected;
    } cases[] = {{1, 1, 0}, {1, 6, 6}, {3, 4, 4}, {4, 5, 5}, {0, 6, 0}, {5, 6, 0}, {2, 6, 0}};
    for (const auto& c : cases) {
        column->category = c.category;
        Schedule(c.perHour, 0, 10);
        control.lowFrequency = control.noise;
        EXPECT_EQ(LevelMeasureCount(*column), c.expected) << c.category << "/" << c.perHour;
    }
    column->control = nullptr;
    EXPECT_EQ(LevelMeasureCount(*column), 0);
    EXPECT_EQ(MeasureInterval(2), 30);
    EXPECT_EQ(MeasureInterval(3), 20);
    EXPECT_EQ(MeasureInterval(4), 15);
    EXPECT_EQ(MeasureInterval(6), 10);
}

TEST_F(LevelDayTable, MoreThanSixMeasurementsLeaveTheTableEmpty) {
    Schedule(7, 0, 5);
    CalcHours hours({531, 538}, kDay, 1);
    hours.Set(0, 0, 538, 650);
    BuildLevelReport0(column);
    const auto page = Page();
    // Only the stamp of the page's data kind (row 70) is written.
    for (const auto* r : page.OfKind("TX"))
        if (r->numbers[1] != 70.0) ADD_FAILURE() << "a text on an empty table at row " << r->numbers[1];
}

TEST_F(LevelDayTable, OtherCategoryIsSaidOnThePage) {
    column->category = 0;
    Schedule(6, 0, 10);
    CalcHours hours({531, 538}, kDay, 1);
    BuildLevelReport0(column);
    const auto page = Page();
    EXPECT_TRUE(PageHas(page, "測定スケジュールがありません"));
    EXPECT_FALSE(PageHas(page, "～")) << "no instantaneous rows";
}

TEST_F(LevelDayTable, LeqIsAPowerMeanAndMissingHoursAreMarked) {
    Schedule(0, 0, 0);
    CalcHours hours({531, 538}, kDay, 1);
    hours.Set(0, 0, 538, 600);
    hours.Set(0, 1, 538, 700);
    hours.Set(0, 0, 531, 60);
    hours.Set(0, 1, 531, 70);
    BuildLevelReport0(column);
    const auto page = Page();
    // Rows at y 0 (L5) and 2 (Leq): valid hours at 130, the mean at 135
    // inside the mark "(     )" of a day with missing hours, the maximum at
    // 141 and the minimum at 147.
    for (const auto& [y, mean] : {std::pair{0, "65.0"}, std::pair{2, "67.4"}}) {
        const std::string row = RowText(page, 0, y);
        ASSERT_GE(row.size(), 152u) << y;
        EXPECT_EQ(row.substr(0, 10), " 60.0 70.0");
        EXPECT_EQ(row.substr(130, 3), "  2");
        EXPECT_EQ(row.substr(136, 4), mean);
        EXPECT_EQ(row.substr(142, 4), "70.0");
        EXPECT_EQ(row.substr(148, 4), "60.0");
        EXPECT_EQ(row[135], '(');
        EXPECT_EQ(row[141], ')');
    }
}

TEST_F(LevelDayTable, MarkForOneToTwentyThreeValidHours) {
    Schedule(0, 0, 0);
    for (int valid : {0, 1, 23, 24}) {
        CalcHours hours({531, 538}, kDay, 1);
        for (int h = 0; h < valid; ++h) hours.Set(0, h, 538, 650);
        NewPage();
        BuildLevelReport0(column);
        const auto page = Page();
        const std::string row = RowText(page, 0, 2);
        const bool marked = row.size() > 141 && row[135] == '(' && row[141] == ')';
        EXPECT_EQ(marked, valid >= 1 && valid <= 23) << valid << " valid hours";
    }
}

TEST_F(LevelDayTable, HourFlagsWithoutInstantaneousValues) {
    Schedule(1, 0, 0);
    CalcHours hours({531, 538}, kDay, 1);
    hours.Set(0, 3, 538, 650);
    BuildLevelReport0(column);
    const std::string flags = RowText(Page(), 0, 30);
    // Flag of hour h at 10 + 5 h, width 5: only hour 3 is 1.
    ASSERT_GE(flags.size(), 30u);
    EXPECT_EQ(flags.substr(10, 20), "    0    0    0    1");
}

TEST_F(LevelDayTable, WeatherRowsForNoiseOnlyDirectionFirst) {
    Schedule(0, 0, 0);
    CalcHours hours({531, 538, 12, 13, 16}, kDay, 1);
    BuildLevelReport0(column);
    auto page = Page();
    EXPECT_FALSE(PageHas(page, "DIRECTION"));
    EXPECT_FALSE(PageHas(page, "SPEED"));

    column->category = 1;
    NewPage();
    BuildLevelReport0(column);
    page = Page();
    EXPECT_EQ(RowText(page, 0, 40).find("DIRECTION"), 1u);
    EXPECT_EQ(RowText(page, 0, 42).find("SPEED"), 1u);
    EXPECT_EQ(RowText(page, 0, 44).find("RAIN"), 1u);
}

class LevelDirections : public testing::LayoutPageTest {
protected:
    void SetUp() override {
        LayoutPageTest::SetUp();
        // Section 8 (Leq of point 1): the four lines of a row at y 1 to 4;
        // sections 18, 19 and 8 of kind 11: one rose each, the labels.
        Layout("lv10", {"=0 8", "*A", "5,1,0,0,I4", "5,2,0,0,F4.1", "5,3,0,0,F4.1", "5,4,0,0,F4.1"});
        Layout("lv11", {"=0 18", "*W", "20,20,2,8,28,4,F4.1,", "=0 19", "*W", "60,20,2,8,28,4,F4.1,", "=0 8", "*W",
                        "100,20,2,8,28,4,I3,", "*A", "0,0,0,0,F4.1", "0,0,0,0,I4", "0,0,0,0,F4.1"});
        // The block of a whole-day window and of any other (no time table
        // here: no bands).
        Layout(kNoiseStandardsLayout, {"=1 1", "*T", "0,0,0,CONDITIONS", "*A", "10,1,0,0,F4.1", "16,1,0,0,F4.1", "=1 4",
                                       "*T", "0,0,0,CONDITIONS", "*A", "10,1,0,0,F4.1", "16,1,0,0,F4.1"});
        column = &columns[0];
        column->start = column->end = kDay;
        column->category = 1;
        column->currentItem = 38;
        column->noiseWindow[1] = 23;
        column->weatherFilter = &filters;
    }
    // Ten hours of 60 dB from the north-north-east, four calm hours of 70.
    void Hours(CalcHours& hours) {
        for (int h = 0; h < 10; ++h) {
            hours.Set(0, h, 38, 600);
            hours.Set(0, h, 13, 1);
            hours.Set(0, h, 12, 25);
        }
        for (int h = 10; h < 14; ++h) {
            hours.Set(0, h, 38, 700);
            hours.Set(0, h, 13, 17);
            hours.Set(0, h, 12, 2);
        }
    }
    WeatherFilter filters = FiltersOff();
    ListColumn* column = nullptr;
};

TEST_F(LevelDirections, SectionNumberFromTheItem) {
    EXPECT_EQ(LevelSectionNumber(*column, 38), 8);
    EXPECT_EQ(LevelSectionNumber(*column, 138), 108);
    EXPECT_EQ(LevelSectionNumber(*column, 538), 508);
    EXPECT_EQ(LevelSectionNumber(*column, 29), -1);
    column->noiseWindow[0] = 6;
    column->noiseWindow[1] = 22;
    EXPECT_EQ(LevelSectionNumber(*column, 38), 17) << "a narrow special window adds 9";
    column->category = 3;
    EXPECT_EQ(LevelSectionNumber(*column, 531), 510) << "whatever the category";
}

TEST_F(LevelDirections, ItemBelowThirtyDrawsNoPage) {
    UseLayouts({"lv10"});
    CalcHours hours({38, 12, 13, 16}, kDay, 1);
    column->currentItem = 12;
    BuildLevelReport10(column);
    BuildLevelReport11(column);
    EXPECT_TRUE(Page().records.empty());
}

TEST_F(LevelDirections, CalmInColumnSeventeenAndNoFilterBlock) {
    UseLayouts({"lv10"});
    CalcHours hours({38, 12, 13, 16}, kDay, 1);
    Hours(hours);
    FillDirectionTable({}, *column);  // no areas: nothing drawn, no crash
    LevelLayout layout;
    RunLevelSection(*column, 0, 8, layout, {}, {});
    FillDirectionTable(layout.areas, *column);
    const auto page = Page();
    // Without time bands the window row is row 0. Direction j at 5 + 7 j.
    const std::string hoursRow = RowText(page, 0, 1), shares = RowText(page, 0, 2), speeds = RowText(page, 0, 3),
                      levels = RowText(page, 0, 4);
    EXPECT_EQ(hoursRow.substr(5, 4), "  10");
    EXPECT_EQ(hoursRow.substr(5 + 7 * 16, 4), "   4") << "calm in the 17th column";
    EXPECT_EQ(hoursRow.substr(5 + 126, 4), "  14") << "total hours";
    EXPECT_EQ(shares.substr(5 + 7 * 16, 4), "28.6");
    EXPECT_EQ(speeds.substr(5 + 7, 4), " ---") << "a direction without hours has no mean speed";
    EXPECT_EQ(levels.substr(5, 4), "60.0");
    EXPECT_EQ(levels.substr(5 + 7 * 16, 4), "70.0");
    EXPECT_EQ(levels.substr(5 + 7, 4), " ---");
    EXPECT_EQ(levels.substr(5 + 119, 4), "65.5") << "power mean of 10 x 60 and 4 x 70";
    EXPECT_FALSE(PageHas(page, "CONDITIONS")) << "all filters off: no conditions block";
}

TEST_F(LevelDirections, FilterBlockWhenAFilterIsOn) {
    UseLayouts({"lv10"});
    CalcHours hours({38, 12, 13, 16}, kDay, 1);
    Hours(hours);
    filters.range[kFilterWindSpeed][0] = 1.0;
    filters.range[kFilterWindSpeed][1] = 5.0;
    BuildLevelReport10(column);
    const auto page = Page();
    EXPECT_TRUE(PageHas(page, "CONDITIONS"));
    EXPECT_EQ(RowText(page, 0, 1).substr(5 + 7 * 16, 4), "   0") << "calm at 0.2 m/s fails the speed filter";
}

TEST_F(LevelDirections, CalculationModeLeavesCalmOut) {
    UseLayouts({"lv11"});
    CalcHours hours({38, 12, 13, 16}, kDay, 1);
    Hours(hours);
    std::vector<double> result(40, -1.0);
    ListJobState& listJob = ListJob();
    listJob.noDraw = true;
    listJob.calcResult = result.data();
    listJob.calcResultSize = result.size();
    listJob.resultIndex = 0;
    BuildLevelReport11(column);
    EXPECT_EQ(listJob.resultIndex, kRoseCalcValues);
    EXPECT_DOUBLE_EQ(result[0], 60.0);
    for (int d = 1; d < 16; ++d) EXPECT_EQ(result[static_cast<size_t>(d)], -999.0) << d;
    EXPECT_DOUBLE_EQ(result[16], 65.5) << "the overall mean, calm hours included";
    EXPECT_EQ(result[17], -1.0);
    ListJob() = ListJobState{};
}

}  // namespace
}  // namespace tovrin

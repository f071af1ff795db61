// Level reports 5 to 8 on hours handed in as calculation-mode records and
// small layouts written by the test: the compliance figures of a band
// without a limit, the section a day-class page takes from its item, the
// stations of the hour-of-day comparison, the calculation-mode values of
// the hour-of-day and day-class graphs, and the labels and captions the
// pages derive from the time bands.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "job/list_job.h"
#include "job/weather_filter.h"
#include "level/level_band_reports.h"
#include "level/level_day_class_report.h"
#include "level/level_hour_reports.h"
#include "codec.h"
#include "literals.h"
#include "testing/calc_hours_test_support.h"
#include "testing/layout_test_support.h"

namespace tovrin {
namespace {

using testing::CalcHours;
using testing::RowText;
using testing::Sjis;

const DatePoint kDay{2003, 5, 12, 0, 0};  // a Monday

bool PageHas(const testing::DrawPage& page, const std::string& text) {
    for (const auto* r : page.OfKind("TX"))
        if (r->text.find(Sjis(text)) != std::string::npos) return true;
    return false;
}

// The calculation-mode state of a job that hands in these item codes first
// and collects results; put back as it was at the end.
class CalcResults {
public:
    explicit CalcResults(std::vector<int16_t> codes) : codes_(std::move(codes)), result_(200, -1.0) {
        ListJobState& job = ListJob();
        job.noDraw = true;
        job.calcItemNumbers = codes_.data();
        job.calcValueCount = static_cast<int32_t>(codes_.size());
        job.calcResult = result_.data();
        job.calcResultSize = result_.size();
        job.resultIndex = 0;
    }
    ~CalcResults() { ListJob() = ListJobState{}; }
    CalcResults(const CalcResults&) = delete;
    CalcResults& operator=(const CalcResults&) = delete;
    const std::vector<double>& values() const { return result_; }

private:
    std::vector<int16_t> codes_;
    std::vector<double> result_;
};

class LevelPeriodReports : public testing::LayoutPageTest {
protected:
    void SetUp() override {
        LayoutPageTest::SetUp();
        for (ListColumn& c : columns) {
            c.start = c.end = kDay;
            c.category = 1;
            c.station = 2;
            c.noiseWindow[1] = 23;
            c.weatherFilter = &filters;
            c.itemList = items.data();
            c.itemCount = 2;
            c.currentItem = 38;
        }
        column = &columns[0];
    }
    // Two bands, day 6-22 and night 22-6, the window the whole day; the
    // day band has both limits, the night band only limit 2.
    void TwoBands(ListColumn& c) {
        c.count = 2;
        const int32_t bands[3][2] = {{6, 22}, {22, 6}, {0, 23}};
        const int32_t limits[3][2] = {{60, 70}, {-999, 65}, {-999, -999}};
        for (int b = 0; b < 3; ++b)
            for (int k = 0; k < 2; ++k) {
                c.bandPairs[b][k] = bands[b][k];
                c.limitPairs[b][k] = limits[b][k];
            }
        c.block = 38;
    }
    // Leq of the day: 58 dB in the day band but 62 dB at 8 to 11, 63 dB at
    // night; L5 10 dB more.
    static void Day(CalcHours& hours) {
        for (int h = 0; h < 24; ++h) {
            const bool day = h >= 6 && h < 22;
            const int16_t leq = !day ? 630 : h >= 8 && h < 12 ? 620 : 580;
            hours.Set(0, h, 38, leq);
            hours.Set(0, h, 31, static_cast<int16_t>(leq / 10 + 10));
        }
    }
    WeatherFilter filters = FiltersOff();
    std::array<int32_t, 3> items{38, 31, -1};
    ListColumn* column = nullptr;
};

TEST_F(LevelPeriodReports, BandWithoutLimitOneLeavesTheWindowFigures) {
    CalcHours hours({38, 31}, kDay, 1);
    Day(hours);
    TwoBands(*column);
    BandPeriodStats stats;
    const BandComplianceRows rows = LevelComplianceRows(*column, true, stats);
    // Day band: 16 hours, 12 at or below 60, all at or below 70.
    EXPECT_EQ(rows.captions[0][0][0], 12.0);
    EXPECT_EQ(rows.captions[0][0][1], 60.0);
    EXPECT_EQ(rows.captions[0][0][2], 16.0);
    EXPECT_DOUBLE_EQ(rows.shares[0][0], 75.0);
    // Night band: no limit 1, so no figures for it at all.
    for (double v : rows.captions[1][0]) EXPECT_EQ(v, -999.0);
    EXPECT_EQ(rows.shares[1][0], -999.0) << "no share of a limit that is not there";
    EXPECT_EQ(rows.captions[1][1][0], 8.0) << "63 dB complies with 65";
    // Window: the night hours leave its limit-1 complying hours, but stay
    // among its valid hours because the night band has limit 2.
    EXPECT_EQ(rows.captions[2][0][0], 12.0);
    EXPECT_EQ(rows.captions[2][0][1], -888.0) << "the window row has no limit of its own: blank";
    EXPECT_EQ(rows.captions[2][0][2], 24.0);
    EXPECT_DOUBLE_EQ(rows.shares[2][0], 50.0);
    EXPECT_EQ(rows.captions[2][1][0], 24.0);
    EXPECT_DOUBLE_EQ(rows.shares[2][1], 100.0);

    // A night band without either limit leaves the window's valid hours too.
    column->limitPairs[1][1] = -999;
    const BandComplianceRows none = LevelComplianceRows(*column, true, stats);
    EXPECT_EQ(none.captions[2][0][2], 16.0);
    EXPECT_EQ(none.valid[2], 16);

    // On the page: the night row's limit-1 caption shows missing values.
    Layout("lv5", {"=1 0", "*A", "0,0,999,0,", "0,0,0,0,F5.1", "0,0,0,0,F5.1", "0,0,0,0,F5.1", "20,0,0,0,I3",
                   "40,0,0,0,F5.1", "50,0,0,0,I3", "70,0,0,0,F5.1"});
    UseLayouts({"lv5"});
    column->limitPairs[1][1] = 65;
    LevelLayout layout;
    RunLevelSection(*column, 0, 0, layout, {}, {}, nullptr, 1);
    LevelBandCompliance(3, layout.areas, *column);
    const auto page = Page();
    const std::string night = RowText(page, 0, 2);
    EXPECT_EQ(night.substr(20, 14), Sjis("--- (---／---)"));
    EXPECT_EQ(night.substr(40, 5), "  ---");
    EXPECT_EQ(RowText(page, 0, 0).substr(20, 14), Sjis(" 60 ( 12／ 16)"));
}

TEST_F(LevelPeriodReports, VibrationPagesShowFiveItemsNoiseSix) {
    EXPECT_EQ(LevelBandItems(*column), 6);
    column->category = 3;
    EXPECT_EQ(LevelBandItems(*column), 5);

    // Six items listed, areas for six: the sixth block stays empty.
    CalcHours hours({531, 532, 533, 534, 535, 538}, kDay, 1);
    hours.Fill([](int, int, int16_t code) { return static_cast<int16_t>(code == 538 ? 500 : 40 + code % 10); });
    std::array<int32_t, 7> vibration{531, 532, 533, 534, 535, 538, -1};
    column->itemList = vibration.data();
    column->itemCount = 6;
    std::vector<std::string> lines = {"=0 0", "*A", "0,0,999,0,", "0,1,0,0,I4"};
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < 3; ++k) lines.push_back(std::to_string(10 + 20 * i) + ",0,0,0,I3");
    Layout("lv5", lines);
    UseLayouts({"lv5"});
    LevelLayout layout;
    RunLevelSection(*column, 0, 0, layout, {}, {});
    LevelBandPeriodTable(1, layout.areas, *column);
    const std::string row = RowText(Page(), 0, 0);
    EXPECT_EQ(row.substr(10, 3), " 41") << "the first item's mean";
    EXPECT_EQ(row.substr(90, 3), " 45") << "the fifth item's mean";
    EXPECT_LE(row.size(), 110u) << "no sixth item on a vibration page";
}

TEST_F(LevelPeriodReports, DailyMeanComplianceCountsDays) {
    CalcHours hours({38, 31}, kDay, 2);
    Day(hours);
    for (int h = 0; h < 24; ++h) hours.Set(1, h, 38, 700);  // a loud second day
    column->end = DatePoint{2003, 5, 13, 0, 0};
    TwoBands(*column);
    BandPeriodStats stats;
    const BandComplianceRows rows = LevelComplianceRows(*column, false, stats);
    // Day band means: 59.3 (complies with 60), 70.0 (does not).
    EXPECT_EQ(rows.captions[0][0][0], 1.0);
    EXPECT_EQ(rows.captions[0][0][2], 2.0);
    EXPECT_EQ(rows.valid[2], 2) << "days with a window mean";
    EXPECT_EQ(stats.counts[0][0], 32) << "hours of the day band that passed the filters";
}

TEST_F(LevelPeriodReports, DayClassSectionIsTheItemLessThirty) {
    CalcHours hours({138}, kDay, 1);
    Layout("lv6", {"=0 108", "*T", "0,0,0,SECTION108", "=0 8", "*T", "0,0,0,SECTION8", "=0 117", "*T",
                   "0,0,0,NARROW117"});
    UseLayouts({"lv6"});
    column->currentItem = 138;
    BuildLevelReport6(column);
    EXPECT_TRUE(PageHas(Page(), "SECTION108"));

    DrawWriter() = DrawWriterState{};
    ASSERT_EQ(BeginDrawFile(0, 0), 0);
    column->noiseWindow[0] = 6;
    column->noiseWindow[1] = 22;
    BuildLevelReport6(column);
    EXPECT_TRUE(PageHas(Page(), "NARROW117")) << "a narrow special window adds 9";
}

TEST_F(LevelPeriodReports, DayClassAboveThreeDrawsNothing) {
    CalcHours hours({38}, kDay, 1);
    Layout("lv6", {"=0 8", "*T", "0,0,0,SECTION8"});
    UseLayouts({"lv6", "lv6", "lv6", "lv6", "lv6", "lv6", "lv6", "lv6", "lv6", "lv6"});
    // The section number comes from the limit level; the tables reload it
    // unchanged.
    column->section = 4;
    BuildLevelReport6(column);
    EXPECT_TRUE(Page().records.empty());
}

// Section 2 (the four bands of the regulation standard) prints the day
// classes from files of their own: the table page and the compliance page
// of the limit item from file 4, then a graph page from file 5 whose rows
// each take a section of their own (9 on); a narrow window moves the
// table and compliance sections 9 on and the graph rows to 14 on, the
// graph head staying.
TEST_F(LevelPeriodReports, DayClassOfSectionTwoTakesItsTableAndGraphFiles) {
    CalcHours hours({38}, kDay, 1);
    Day(hours);
    TwoBands(*column);
    // The four bands of the section, which the builder loads: five rows.
    testing::WriteBytes(dir.path() / "Time.tbt", "== Time Table Ver2.0 ==\r\nN 3   4    1\r\n   6,   8\r\n"
                                                 "   8,  19\r\n  19,  22\r\n  22,   6\r\n");
    const auto text = [](int n) { return "0,0,0,S" + std::to_string(n); };
    Layout("lv6", {"=0 8", "*T", "0,0,0,WRONGFILE", "=0 9", "*T", "0,0,0,WRONGFILE"});
    Layout("lv6t", {"=0 8", "*T", text(8), "=0 9", "*T", text(9), "=0 17", "*T", text(17), "=0 18", "*T", text(18)});
    std::vector<std::string> graph;
    for (int n = 8; n <= 18; ++n) graph.insert(graph.end(), {"=0 " + std::to_string(n), "*T", text(n)});
    Layout("lv6g", graph);
    UseLayouts({"lv6", "lv6", "lv6", "lv6", "lv6t", "lv6g"});
    column->section = 2;
    struct Case {
        int windowStart, windowEnd;
        std::vector<std::vector<std::string>> pages;  // the section texts of each page
    };
    const Case cases[] = {
        {0, 23, {{"S8"}, {"S9"}, {"S8", "S9", "S10", "S11", "S12", "S13"}}},
        {6, 22, {{"S17"}, {"S18"}, {"S8", "S14", "S15", "S16", "S17", "S18"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowStart) + " to " + std::to_string(c.windowEnd) + " h");
        DrawWriter() = DrawWriterState{};
        ASSERT_EQ(BeginDrawFile(0, 0), 0);
        column->noiseWindow[0] = c.windowStart;
        column->noiseWindow[1] = c.windowEnd;
        BuildLevelReport6(column);
        CloseDrawFile();
        int made = 0;
        while (std::filesystem::exists(dir.path() / DrawPageName(made + 1))) ++made;
        ASSERT_EQ(made, static_cast<int>(c.pages.size())) << "table, compliance of the limit item, graphs";
        for (size_t p = 0; p < c.pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            const auto page = testing::ReadDrawPage(dir.path() / DrawPageName(static_cast<int>(p) + 1));
            ASSERT_TRUE(page.has_value());
            int sections = 0;
            for (const auto* r : page->OfKind("TX")) {
                if (r->text == "WRONGFILE") ADD_FAILURE() << "a section of the table-and-graph file";
                if (!r->text.empty() && r->text[0] == 'S') ++sections;
            }
            for (const std::string& s : c.pages[p]) EXPECT_TRUE(PageHas(*page, s)) << s;
            EXPECT_EQ(sections, static_cast<int>(c.pages[p].size()));
        }
    }
}

TEST_F(LevelPeriodReports, DayClassCellsAndCalculationValues) {
    CalcHours hours({38, 31}, kDay, 1);
    Day(hours);
    TwoBands(*column);
    BandDayClassStats stats;
    AccumBandDayClass(stats, *column);
    // Monday: day band 16 hours, 12 complying with 60.
    EXPECT_EQ(DayClassComplianceCell(stats, *column, 0, 1, 1), 12.0);
    EXPECT_DOUBLE_EQ(DayClassComplianceCell(stats, *column, 0, 1, 2), 75.0);
    EXPECT_DOUBLE_EQ(DayClassComplianceCell(stats, *column, 0, 0, 2), 0.0) << "no Sunday: no hours, share 0";
    column->limitPairs[0][0] = -999;
    EXPECT_EQ(DayClassComplianceCell(stats, *column, 0, 1, 1), -999.0) << "band 0 without limit 1";
    EXPECT_EQ(DayClassComplianceCell(stats, *column, 2, 1, 2), -999.0) << "for every row";
    EXPECT_EQ(DayClassComplianceCell(stats, *column, 0, 1, 3), 16.0) << "limit 2 is there";

    CalcResults calc({38});
    LevelGraphLayout layout;
    LevelDayClassGraphs(kLevelDayClasses, layout, *column);
    EXPECT_EQ(ListJob().resultIndex, kDayClassCalcValues);
    // The window over all days: 58 to 63 dB, their power mean.
    EXPECT_DOUBLE_EQ(calc.values()[0], 58.0);
    EXPECT_DOUBLE_EQ(calc.values()[1], stats.results[2][7].mean);
    EXPECT_DOUBLE_EQ(calc.values()[2], 63.0);
    EXPECT_EQ(calc.values()[3], -1.0);
}

TEST_F(LevelPeriodReports, HourOfDayCalculationValuesOnlyForTheFirstCalcItem) {
    CalcHours hours({38, 31}, kDay, 1);
    Day(hours);
    LevelGraphLayout layout;
    {
        CalcResults calc({38, 31});
        LevelHourOfDayGraphs(24, layout, *column);
        EXPECT_EQ(ListJob().resultIndex, kHourOfDayCalcValues) << "72 values, for item 38 only";
        // Hour j: minimum, mean, maximum at 3 j, 3 j + 1, 3 j + 2.
        EXPECT_DOUBLE_EQ(calc.values()[3 * 5 + 1], 63.0);
        EXPECT_DOUBLE_EQ(calc.values()[3 * 9 + 0], 62.0);
        EXPECT_DOUBLE_EQ(calc.values()[3 * 23 + 2], 63.0);
        EXPECT_EQ(calc.values()[72], -1.0);
    }
    {
        CalcResults calc({38, 31});
        items = {31, -1, -1};
        column->itemCount = 1;
        LevelHourOfDayGraphs(24, layout, *column);
        EXPECT_EQ(ListJob().resultIndex, 0) << "another item stores nothing";
        EXPECT_EQ(calc.values()[0], -1.0);
    }
}

TEST_F(LevelPeriodReports, HourOfDayTableAtSixColumnsAnHour) {
    CalcHours hours({38, 31}, kDay, 1);
    Day(hours);
    Layout("lv7", {"=0 0", "*A", "10,0,0,0,F5.1", "10,1,0,0,F5.1", "10,2,0,0,F5.1", "10,4,0,0,I5", "10,5,0,0,I5",
                   "10,6,0,0,I5"});
    UseLayouts({"lv7"});
    BuildLevelReport7(column);
    const auto page = Page();
    const std::string means = RowText(page, 0, 0);
    EXPECT_EQ(means.substr(10 + 6 * 8, 5), " 62.0");
    // 12 hours of 58 dB, 4 of 62 and 8 of 63: 10 log10 of the mean power.
    const double power = (12 * std::pow(10.0, 5.8) + 4 * std::pow(10.0, 6.2) + 8 * std::pow(10.0, 6.3)) / 24;
    char day[8];
    std::snprintf(day, sizeof day, "%5.1f", 10.0 * std::log10(power));
    EXPECT_EQ(means.substr(10 + 6 * 24 + 4, 5), day) << "the power mean of the day after the hours";
    EXPECT_EQ(RowText(page, 0, 4).substr(10 + 6 * 8, 5), "   72") << "L5 at 8 o'clock";
    EXPECT_EQ(column->currentItem, 38) << "the column's item is left as it was";
}

TEST_F(LevelPeriodReports, HourOfDayComparisonDrawsTwoStations) {
    std::span<ListColumn> three(columns, 3);
    EXPECT_EQ(HourOfDayStations(three, 3), 2);
    EXPECT_EQ(HourOfDayStations(three, 1), 1);
    EXPECT_EQ(HourOfDayStations(three.first(1), 3), 1) << "never more than the columns";

    CalcHours hours({38}, kDay, 1);
    Layout("lv8", {"=0 2", "*T", "0,0,0,TWOSTATIONS", "=0 3", "*T", "0,0,0,THREESTATIONS"});
    UseLayouts({"lv8"});
    BuildLevelReport8(three, 3);
    const auto page = Page();
    EXPECT_TRUE(PageHas(page, "TWOSTATIONS"));
    EXPECT_FALSE(PageHas(page, "THREESTATIONS"));
}

TEST_F(LevelPeriodReports, TotalsCountOnlyBandsWithTheLimit) {
    CalcHours hours({38, 31}, kDay, 1);
    Day(hours);
    TwoBands(*column);
    HourOfDayStats stats;
    AccumHourOfDay(stats, *column, 24);
    HourOfDayTotals t = LimitedTotals(stats, *column);
    EXPECT_EQ(t.valid, 24);
    EXPECT_EQ(t.complying[0], 12) << "the night has no limit 1";
    EXPECT_EQ(t.complying[1], 24);
    column->limitPairs[1][1] = -999;
    t = LimitedTotals(stats, *column);
    EXPECT_EQ(t.valid, 16) << "a band with neither limit leaves the total";
}

TEST_F(LevelPeriodReports, BandLabelsAndCaptionOffsets) {
    const auto utf8 = [](const std::vector<std::string>& labels) {
        std::vector<std::string> out;
        for (const std::string& l : labels) out.push_back(Cp932ToUtf8Lossy(l));
        return out;
    };
    EXPECT_EQ(utf8(LevelBandLabels(2)), (std::vector<std::string>{"昼間", "夜間", "全日"}));
    EXPECT_EQ(utf8(LevelBandLabels(4)), (std::vector<std::string>{" 朝 ", "昼間", " 夕 ", "夜間", "全日"}));
    EXPECT_EQ(utf8(LevelBandLabels(3)), (std::vector<std::string>{"昼間", "夜間", "特定", "全日"}));
    EXPECT_EQ(Cp932ToUtf8Lossy(LevelWideBandCaption(2, 0)), "  昼  間  ");
    EXPECT_EQ(Cp932ToUtf8Lossy(LevelWideBandCaption(4, 2)), "    夕    ");

    TwoBands(*column);
    // 0-6 (6 hours), 6-22 (16), 22-24 (2).
    EXPECT_EQ(BandCaptionOffsets(*column), (std::vector<double>{14.0, 44.0, 2.0}));
}

}  // namespace
}  // namespace tovrin

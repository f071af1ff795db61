// The period charts' rules without windows: the period limits of each kind,
// the series a selection makes in either mode, the masks and the day list.
#include "graph_condition.h"

#include <gtest/gtest.h>

#include "chart/chart_canvas.h"
#include "chart_texts.h"

namespace hollet {
namespace {

// Checks the period limits, the series record, the masks, the day list and the builder table
// without opening a window. Stations, Items and Unit supply small fixed lists and a telling unit
// text, so that an expected value shows which entry and argument it came from. The mask tests work
// on PeriodMasks objects of their own. The builder table is shared by the whole program, so the
// test that installs a builder also removes it.
QDate D(int y, int m, int d) { return QDate(y, m, d); }

TEST(GraphPeriodCheck, LimitsByKind) {
    const struct {
        int kind;
        QDate start, end;
        PeriodVerdict expected;
        const char* why;
    } cases[] = {
        {kDayGraph, D(2009, 4, 1), D(2009, 5, 2), PeriodVerdict::Ok, "end minus start 31: 32 days are allowed"},
        {kDayGraph, D(2009, 4, 1), D(2009, 5, 3), PeriodVerdict::DailyMeanTooLong, "end minus start 32"},
        {kDayWind, D(2009, 4, 1), D(2009, 5, 3), PeriodVerdict::DailyMeanTooLong, "the daily-mean rose too"},
        {kTimeGraph, D(2009, 4, 1), D(2009, 5, 3), PeriodVerdict::Ok, "hour-of-day kinds have no 31-day rule"},
        {kTimeGraph, D(2009, 4, 1), D(2009, 4, 1).addDays(399), PeriodVerdict::Ok, "400 days"},
        {kWeekGraph, D(2009, 4, 1), D(2009, 4, 1).addDays(399), PeriodVerdict::Ok, "400 days, weekday chart"},
        {kDayGraph, D(2009, 4, 2), D(2009, 4, 1), PeriodVerdict::Reversed, "end before start"},
        {kTimeWind, D(2009, 4, 2), D(2009, 4, 1), PeriodVerdict::Reversed, "reversed for every kind"},
        {kDayGraph, D(2009, 4, 1), D(2009, 4, 1), PeriodVerdict::Ok, "a single day"},
        {kTimeGraph, D(2000, 1, 1), D(2000, 1, 1).addDays(kMaxPeriodDays - 1), PeriodVerdict::Ok, "the longest"},
        {kTimeGraph, D(2000, 1, 1), D(2000, 1, 1).addDays(kMaxPeriodDays), PeriodVerdict::TooLong, "one day more"},
        {kTimeGraph, QDate(), D(2000, 1, 1), PeriodVerdict::Unreadable, "no date"},
    };
    // EXPECT lets the remaining cases run after a failure, and the reason text tells which one
    // failed.
    for (const auto& c : cases) EXPECT_EQ(GraphPeriodCheck(c.kind, c.start, c.end), c.expected) << c.why;
    EXPECT_EQ(PeriodVerdictText(PeriodVerdict::DailyMeanTooLong), text::kDailyMeanTooLong);
    EXPECT_EQ(PeriodVerdictText(PeriodVerdict::Reversed), text::kPeriodReversed);
    EXPECT_TRUE(PeriodVerdictText(PeriodVerdict::Ok).isEmpty());
}

// Position, number and name differ on purpose: position 1 has number 11 and the name 局2, so a
// mix-up of the three shows in the result.
std::vector<GraphListEntry> Stations(std::initializer_list<int> ticked) {
    std::vector<GraphListEntry> list;
    for (int i = 0; i < 6; ++i) list.push_back({QStringLiteral("局%1").arg(i + 1), 10 + i, false});
    for (int i : ticked) list[i].checked = true;
    return list;
}

// The arguments are positions, not item codes: ticking 1 selects code 4, and ticking 3 selects
// code 133.
std::vector<GraphListEntry> Items(std::initializer_list<int> ticked) {
    std::vector<GraphListEntry> list = {{QStringLiteral("SO2"), 1, false},
                                        {QStringLiteral("NO2"), 4, false},
                                        {QStringLiteral("WS"), 12, false},
                                        {QStringLiteral("LAeq"), 133, false}};
    for (int i : ticked) list[i].checked = true;
    return list;
}

// Echoes both arguments, so "(u4/1)" proves that item 4 was asked for with unit flag 1.
QString Unit(int itemNo, int flag) { return QStringLiteral("(u%1/%2)").arg(itemNo).arg(flag); }

TEST(GraphSeriesBuild, StationModeOneItemSeveralStations) {
    GraphCondition c;
    c.Names[4] = QStringLiteral("stale");  // a series of an earlier drawing
    c.Items[4] = 99;
    GraphLabels labels;
    ASSERT_TRUE(GraphSeriesBuild(kStationMode, Stations({1, 4}), Items({1}), 1, Unit, c, labels));
    EXPECT_EQ(c.Count, 2);
    EXPECT_EQ(c.Names[0], QStringLiteral("局2"));
    EXPECT_EQ(c.Names[1], QStringLiteral("局5"));
    EXPECT_EQ(c.Items[0], 4);
    EXPECT_EQ(c.Items[1], 4);
    EXPECT_EQ(c.Items[6], 11);  // station numbers, not positions
    EXPECT_EQ(c.Items[7], 14);
    EXPECT_EQ(c.StaIdx[0], 1);
    EXPECT_EQ(c.StaIdx[1], 4);
    // Two series were built, so clearing starts at slot 2 and reaches the stale entry in slot 4.
    EXPECT_TRUE(c.Names[4].isEmpty());
    EXPECT_EQ(c.Items[4], 0);
    EXPECT_FALSE(labels.stationCaptionShown);
    EXPECT_TRUE(labels.stationName.isEmpty());
    EXPECT_EQ(labels.itemName, QStringLiteral("NO2"));
    EXPECT_EQ(labels.itemUnit, QStringLiteral("(u4/1)"));
}

TEST(GraphSeriesBuild, ItemModeOneStationSeveralItems) {
    GraphCondition c;
    GraphLabels labels;
    ASSERT_TRUE(GraphSeriesBuild(kItemMode, Stations({2}), Items({0, 2, 3}), 0, Unit, c, labels));
    EXPECT_EQ(c.Count, 3);
    // In item mode the unit is part of each series name, joined by a space, because the items may
    // differ in unit; the label fields for item and unit therefore stay empty.
    EXPECT_EQ(c.Names[0], QStringLiteral("SO2 (u1/0)"));
    EXPECT_EQ(c.Names[2], QStringLiteral("LAeq (u133/0)"));
    // This 12 is the code of WS, the second ticked item. The 12 expected in the loop below is
    // something else, the number of the station at position 2, 10 + 2.
    EXPECT_EQ(c.Items[1], 12);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(c.Items[6 + k], 12) << k;
        EXPECT_EQ(c.StaIdx[k], 2) << k;
    }
    EXPECT_TRUE(labels.stationCaptionShown);
    EXPECT_EQ(labels.stationName, QStringLiteral("局3"));
    EXPECT_TRUE(labels.itemName.isEmpty());
    EXPECT_TRUE(labels.itemUnit.isEmpty());
}

TEST(GraphSeriesBuild, WithoutTheSingleChoiceNothingChanges) {
    GraphCondition c;
    c.Count = 1;
    c.Names[0] = QStringLiteral("kept");
    GraphLabels labels;
    labels.itemName = QStringLiteral("kept");
    // Station mode lacks its item here, and item mode lacks its station on the next line. Both
    // calls tick the other list, so only the missing single choice can cause the refusal.
    EXPECT_FALSE(GraphSeriesBuild(kStationMode, Stations({0}), Items({}), 1, Unit, c, labels));
    EXPECT_FALSE(GraphSeriesBuild(kItemMode, Stations({}), Items({0}), 1, Unit, c, labels));
    EXPECT_EQ(c.Count, 1);
    EXPECT_EQ(c.Names[0], QStringLiteral("kept"));
    EXPECT_EQ(labels.itemName, QStringLiteral("kept"));
}

TEST(GraphSeriesBuild, NeverMoreThanFiveSeries) {
    GraphCondition c;
    GraphLabels labels;
    // All six stations are ticked, one more than a chart takes, and the last is dropped. The
    // nullptr becomes an empty unit function.
    ASSERT_TRUE(GraphSeriesBuild(kStationMode, Stations({0, 1, 2, 3, 4, 5}), Items({0}), 1, nullptr, c, labels));
    EXPECT_EQ(c.Count, kMaxGraphSeries);
    EXPECT_TRUE(c.Names[5].isEmpty());
    EXPECT_TRUE(labels.itemUnit.isEmpty());  // no unit table: no unit
}

TEST(GraphTickLimit, ByModeAndList) {
    EXPECT_EQ(GraphTickLimit(kStationMode, true), 5);
    EXPECT_EQ(GraphTickLimit(kStationMode, false), 1);
    EXPECT_EQ(GraphTickLimit(kItemMode, true), 1);
    EXPECT_EQ(GraphTickLimit(kItemMode, false), 5);
}

TEST(GraphKinds, KeysAndWindows) {
    const char* keys[] = {"DayGraph", "DayWind", "TimeGraph", "TimeWind", "WeekGraph"};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(GraphKindKey(k), QLatin1String(keys[k - 1]));
        EXPECT_EQ(GraphKindOfKey(QLatin1String(keys[k - 1])), k);
    }
    // Kind 6 has no key, and an unknown key gives 0, which is not a kind.
    EXPECT_TRUE(GraphKindKey(6).isEmpty());
    EXPECT_EQ(GraphKindOfKey(QStringLiteral("Pop")), 0);
    EXPECT_TRUE(IsWindRoseKind(2) && IsWindRoseKind(4) && IsWindRoseKind(6));
    EXPECT_FALSE(IsWindRoseKind(1) || IsWindRoseKind(3) || IsWindRoseKind(5));
}

TEST(ExclusionMasks, HourOnEveryDayAndWholeDays) {
    PeriodMasks masks;
    ASSERT_TRUE(masks.Reset(D(2009, 4, 1), 3));
    // The spare element makes 73, with the hours at 0 to 71.
    ASSERT_EQ(masks.TimeMask.size(), 3u * 24 + 1);
    // "03:00" is hour index 2, the hour from 02:00 to 03:00.
    HourExclusionSet(masks.TimeMask, 3, 2, true);
    // The expected elements are 2, 26 and 50, hour index 2 of each day; checking the whole mask
    // also catches writes to other hours.
    for (size_t i = 0; i < masks.TimeMask.size(); ++i)
        EXPECT_EQ(masks.TimeMask[i], i % 24 == 2 && i < 72 ? kExcluded : kIncluded) << i;
    // Clearing here also lets the count at the end of the test start from zero.
    HourExclusionSet(masks.TimeMask, 3, 2, false);
    EXPECT_EQ(std::count(masks.TimeMask.begin(), masks.TimeMask.end(), kExcluded), 0);

    DayExclusionSet(masks.DateMask, 1, true);
    // Day index 1 covers elements 24 to 47.
    for (size_t i = 0; i < masks.DateMask.size(); ++i)
        EXPECT_EQ(masks.DateMask[i], i >= 24 && i < 48 ? kExcluded : kIncluded) << i;
    // Beyond the period nothing is written, the spare element included.
    DayExclusionSet(masks.DateMask, 3, true);
    // Ten days are asked of a three-day mask. Elements 5, 29 and 53 are written, then day index 3
    // gives 77 and ends the loop, hence the count of 3 below.
    HourExclusionSet(masks.TimeMask, 10, 5, true);
    EXPECT_EQ(masks.DateMask.back(), kIncluded);
    EXPECT_EQ(masks.TimeMask.back(), kIncluded);
    EXPECT_EQ(std::count(masks.TimeMask.begin(), masks.TimeMask.end(), kExcluded), 3);
}

TEST(ExclusionMasks, ResetDropsEveryExclusionAndKeepsThemForAReversedPeriod) {
    PeriodMasks masks;
    masks.Reset(D(2009, 4, 1), 2);
    DayExclusionSet(masks.DateMask, 0, true);
    // The refusal comes before any member is assigned, so the size 2 x 24 + 1 = 49, the excluded
    // first day and the old start date all survive.
    EXPECT_FALSE(masks.Reset(D(2009, 4, 5), -1));
    EXPECT_EQ(masks.DateMask.size(), 49u);
    EXPECT_EQ(masks.DateMask[0], kExcluded);
    EXPECT_EQ(masks.start, D(2009, 4, 1));
    // End one day before the start: no days, one element.
    ASSERT_TRUE(masks.Reset(D(2009, 4, 2), 0));
    EXPECT_EQ(masks.TimeMask.size(), 1u);
    EXPECT_EQ(masks.DateMask.size(), 1u);
    // With the spare element alone, (1 - 1) / 24 gives no days.
    EXPECT_EQ(masks.MaskDays(0), 0);
    // Asks for 4160 days and gets 3660; the call still succeeds, and days tells the length really
    // held.
    ASSERT_TRUE(masks.Reset(D(2000, 1, 1), kMaxPeriodDays + 500));
    EXPECT_EQ(masks.days, kMaxPeriodDays);
    EXPECT_EQ(masks.MaskDays(1), kMaxPeriodDays);
}

TEST(DayList, TextsWithTheWeekday) {
    const QStringList days = DayListTexts(D(2009, 2, 27), D(2009, 3, 2));
    // 2009 is not a leap year, so the list runs 27 and 28 February, 1 and 2 March, and index 2 is
    // already in March.
    ASSERT_EQ(days.size(), 4);
    EXPECT_EQ(days[0], QStringLiteral("2009/02/27 (金)"));
    EXPECT_EQ(days[2], QStringLiteral("2009/03/01 (日)"));
    EXPECT_TRUE(DayListTexts(D(2009, 4, 2), D(2009, 4, 1)).isEmpty());
    // Ninety years are cut to the longest period rather than refused.
    EXPECT_EQ(DayListTexts(D(2000, 1, 1), D(2090, 1, 1)).size(), kMaxPeriodDays);
}

TEST(ChartBuilders, OnlyInstalledKindsBuild) {
    ambrix::ChartCanvas canvas;
    GraphCondition c;
    int calls = 0;
    // The lambda holds a reference to the local counter but is stored in a static table, so it
    // must be removed before this test returns.
    SetChartBuilder(kTimeGraph, [&](ambrix::ChartCanvas&, GraphCondition& g) {
        ++calls;
        g.Count = 7;
    });
    EXPECT_TRUE(ChartBuild(kTimeGraph, canvas, c));
    EXPECT_EQ(c.Count, 7);  // the record is handed by reference
    // Relies on no other test in this program leaving a builder installed for the kind.
    EXPECT_FALSE(ChartBuild(kDayGraph, canvas, c));
    EXPECT_FALSE(ChartBuild(kMixedWind, canvas, c));
    // nullptr makes an empty std::function, which ChartBuild treats as no builder.
    SetChartBuilder(kTimeGraph, nullptr);
    EXPECT_FALSE(ChartBuild(kTimeGraph, canvas, c));
    // Still one call: the three refused builds did not reach the lambda.
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace hollet

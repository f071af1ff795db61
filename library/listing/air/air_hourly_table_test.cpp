// Report 0 on hours held in memory (the calculation mode's readers) and a
// small layout written here: water items shown without their scale while
// their statistics keep it, the 8-hour means of carbon monoxide at the
// six-hour rule, the wind direction summary of a month without a valid
// hour, and an item the layout has no section for. The report on the
// sample job's real data is in air_hourly_sample_test.cpp.
#include "air/air_hourly_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "testing/calc_hours_test_support.h"
#include "draw/draw_file.h"
#include "testing/draw_file_reader_test_support.h"
#include "item_codes.h"
#include "list_column.h"
#include "draw/list_page.h"
#include "testing/listing_test_support.h"
#include "draw/page_format_settings.h"
#include "stats/wind_tally.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

// The 'A' lines of a section: area k is line k; a missing area is written
// with slot 999, which the interpreter stores as -999.
std::string Areas(const std::vector<std::string>& areas) {
    std::string out = "*A\r\n";
    for (const std::string& a : areas) out += (a.empty() ? "0,0,999,0," : a) + "\r\n";
    return out;
}

// Areas 0 to 14 of a table of values in format hour (the hourly cells),
// with the day's statistics at x 132-152 and the hour-of-day rows.
std::vector<std::string> ValueTableAreas(const std::string& hour, const std::string& stat) {
    return {"1,24,20,1,m1101011000",
            "11,10,0,0," + hour,
            "132,10,0,0,I4",
            "137,10,0,2," + stat,
            "145,10,0,4," + stat,
            "152,10,0,3," + stat,
            "159,10,0,1,B1",
            "11,10,3,0,I5",
            "11,11,3,2," + stat,
            "11,12,3,2," + stat,
            "11,13,3,4," + stat,
            "11,14,3,3," + stat,
            "11,14,3,1,B5",
            "",
            ""};
}

// Areas 0 to 19 of the wind direction's table: the day rows and hour-of-day
// rows as a value table has them, then the direction counts (15) and shares
// (16) by direction code, the hours without a direction (17), the most
// frequent direction (18) and its share (19).
std::vector<std::string> WindDirectionAreas() {
    return {"1,24,20,1,m1101011000",
            "11,10,0,0,A5",
            "132,10,0,0,I4",
            "137,10,0,2,B6",
            "145,10,0,4,I6",
            "152,10,0,3,A6",
            "159,10,0,1,B1",
            "11,10,3,0,I5",
            "11,11,3,2,B5",
            "11,11,3,2,B5",
            "11,11,3,4,I5",
            "11,12,3,3,A5",
            "11,12,3,1,B5",
            "",
            "",
            "11,17,0,0,I5",
            "11,18,0,0,F5.1",
            "11,20,0,0,I5",
            "29,20,0,0,A5",
            "48,20,0,0,F5.1"};
}

class HourlyTable0 : public ::testing::Test {
protected:
    void SetUp() override {
        DrawWriter() = DrawWriterState{};
        ResetPageFormat();
        ListPage() = ListPageValues{};
        column_.layoutNames = names_;
        column_.layoutNameCount = 1;
        column_.station = 1;
        column_.kind = 2;  // no page stamp
        column_.category = 0;
    }
    void TearDown() override { DrawWriter() = DrawWriterState{}; }

    void Layout(const std::string& sections) { job_.Put("t.fmt", sections); }

    // Runs the builder on a fresh page and reads page 1 back; nullopt when
    // the builder left no page.
    std::optional<DrawPage> Run(int32_t item, int32_t option0 = 0) {
        column_.currentItem = item;
        EXPECT_EQ(BeginDrawFile(0, 0), 0);
        EXPECT_EQ(BuildAirReport0(&column_, option0), 0);
        CloseDrawFile();
        return ReadDrawPage(job_.dir() / DrawPageName(1));
    }

    TempJob job_;
    const char* names_[1] = {"t"};
    ListColumn column_ = DaysColumn({2003, 5, 1, 0, 0}, {2003, 5, 2, 0, 0});
};

TEST_F(HourlyTable0, WaterItemsShowTheirValuesUnscaledButCountWithTheirScale) {
    // pH is stored in hundredths and read as the real value; its scale
    // factor, 10, makes display units of tenths. Report 0 shows water items
    // as read, while their statistics still round to a tenth.
    CalcHours hours({1001}, {2003, 5, 1, 0, 0}, 2);
    hours.Fill([](int day, int hour, int16_t) -> int16_t { return day == 0 ? 700 + hour : -999; });
    hours.Set(0, 3, 1001, 726);  // 7.26 rounds to 7.3 for the statistics
    Layout("=0 1001\r\n" + Areas(ValueTableAreas("F5.2", "F6.2")));
    const auto page = Run(1001);
    ASSERT_TRUE(page.has_value());
    // Hour h of day 1 at x = 11 + 5h, right-aligned in five.
    EXPECT_EQ(page->TextAt(12, 10), "7.00") << "hour slot 0: unscaled, as read";
    EXPECT_EQ(page->TextAt(17, 10), "7.01");
    EXPECT_EQ(page->TextAt(27, 10), "7.26");
    EXPECT_EQ(page->TextAt(127, 10), "7.23");
    // The day's values rounded to 0.1, the step of item 1001: hours 0-2 and
    // 4 give 7.0, hour 3 (7.26) 7.3, hours 5-14 7.1 (7.05 goes up), hours
    // 15-23 7.2: (4 x 7.0 + 7.3 + 10 x 7.1 + 9 x 7.2) / 24 = 171.1 / 24.
    EXPECT_EQ(page->TextAt(139, 10), "7.13") << "the mean of the values the statistics rounded, unscaled";
    EXPECT_EQ(page->TextAt(154, 10), "7.30") << "the maximum: 7.26 rounded to a tenth";
    EXPECT_EQ(page->TextAt(155, 11), "---") << "day 2 has no value";
    EXPECT_EQ(page->TextAt(135, 11), "0");
}

TEST_F(HourlyTable0, EightHourMeansNeedSixHoursOfTheirBlock) {
    // Carbon monoxide in tenths of a ppm; the 8-hour table shows the means
    // of hours 1-8, 9-16 and 17-24 in display units.
    CalcHours hours({6}, {2003, 5, 1, 0, 0}, 2);
    hours.Fill([](int, int hour, int16_t) -> int16_t { return static_cast<int16_t>(10 + hour); });
    for (int h : {0, 1, 2}) hours.Set(0, h, 6, -999);  // block 1 of day 1: five values
    for (int h : {8, 9}) hours.Set(0, h, 6, -999);     // block 2 of day 1: six values
    hours.Set(1, 20, 6, 999);                          // a flag counts in status mode 2
    std::vector<std::string> areas = ValueTableAreas("F5.0", "F6.1");
    areas.resize(25);
    areas.insert(areas.end(), {"5,1,0,0,", "11,20,0,0,I5", "11,21,0,0,F5.1"});
    Layout("=0 6\r\n" + Areas(areas));
    const int32_t savedMode = StatusMode();
    State().statusMode = 2;
    const auto page = Run(6);
    State().statusMode = savedMode;
    ASSERT_TRUE(page.has_value());
    // The table sits under the day rows: offset 2 + 1 (2 May 2003 is a
    // Friday: no Sunday row) -> PeriodDaysWithWeeks 2 rows; day d at
    // x = 11 + 5d, blocks at y = 2 + 21 + b.
    EXPECT_EQ(page->TextAt(15, 22), "1");
    EXPECT_EQ(page->TextAt(20, 22), "2");
    EXPECT_EQ(page->TextAt(13, 23), "---") << "five values of eight: no mean";
    EXPECT_EQ(page->TextAt(12, 24), "22.5") << "hours 11-16, stored 20 to 25: six values";
    EXPECT_EQ(page->TextAt(12, 25), "29.5") << "hours 17-24, stored 26 to 33";
    EXPECT_EQ(page->TextAt(17, 23), "13.5") << "day 2, stored 10 to 17";
    EXPECT_EQ(page->TextAt(16, 25), "150.6") << "(26+27+28+29+999+31+32+33) / 8: the flag is a value";
}

TEST_F(HourlyTable0, WindDirectionWithoutAValidHour) {
    CalcHours hours({12, 13}, {2003, 5, 1, 0, 0}, 2);
    hours.Fill([](int, int, int16_t code) -> int16_t { return code == 12 ? 30 : -999; });
    Layout("=0 13\r\n" + Areas(WindDirectionAreas()));
    column_.kind = 1;  // missing hours show "---"
    const auto page = Run(13);
    ASSERT_TRUE(page.has_value());
    const double under = 2;  // the table's rows
    for (int k = 1; k <= 17; ++k) {
        const double x = 11 + 7.0 * (k - 1);
        EXPECT_EQ(page->TextAt(x + 4, under + 17), "0") << "direction code " << k << ": no hour";
        EXPECT_EQ(page->TextAt(x + 2, under + 18), "---") << "direction code " << k << ": no share";
    }
    EXPECT_EQ(page->TextAt(14, under + 20), "48") << "every hour of the two days is invalid";
    EXPECT_EQ(page->TextAt(31, under + 20), "---") << "no most frequent direction";
    EXPECT_EQ(page->TextAt(50, under + 20), "---") << "and no share of it";
    // The day rows and the hour-of-day rows: nothing but missing marks.
    EXPECT_EQ(page->TextAt(13, 10), "---");
    EXPECT_EQ(page->TextAt(135, 10), "0");
    EXPECT_EQ(page->TextAt(155, 10), "---");
    EXPECT_EQ(page->TextAt(15, under + 10), "0") << "no day has a direction at hour 1";
    EXPECT_EQ(page->TextAt(13, under + 12), "---");
    EXPECT_EQ(page->TextAt(135, under + 10), "0") << "the period's valid hours under the day's";
}

TEST_F(HourlyTable0, WindDirectionCountsAndTheMostFrequentDirection) {
    // Day 1: 10 hours from direction 9 (SSW), 6 from 8 (S), 2 calm, 6
    // missing; day 2 missing.
    CalcHours hours({12, 13}, {2003, 5, 1, 0, 0}, 2);
    hours.Fill([](int day, int hour, int16_t code) -> int16_t {
        if (day != 0 || hour >= 18) return -999;
        if (code == 12) return hour < 2 ? 3 : 40;  // 0.3 m/s is calm at the column's 0.4
        return hour < 12 ? 9 : 8;
    });
    Layout("=0 13\r\n" + Areas(WindDirectionAreas()));
    const auto page = Run(13);
    ASSERT_TRUE(page.has_value());
    const double under = 2;
    EXPECT_EQ(page->TextAt(11 + 7 * 8 + 3, under + 17), "10") << "SSW";
    EXPECT_EQ(page->TextAt(11 + 7 * 7 + 4, under + 17), "6") << "S";
    EXPECT_EQ(page->TextAt(11 + 7 * 16 + 4, under + 17), "2") << "calm";
    EXPECT_EQ(page->TextAt(11 + 7 * 8 + 1, under + 18), "55.6") << "10 of 18 valid hours";
    EXPECT_EQ(page->TextAt(11 + 7 * 16 + 1, under + 18), "11.1");
    EXPECT_EQ(page->TextAt(14, under + 20), "30") << "6 + 24 hours without a direction";
    EXPECT_EQ(page->TextAt(31, under + 20), "SSW");
    EXPECT_EQ(page->TextAt(49, under + 20), "55.6");
    EXPECT_EQ(page->TextAt(155, 10), "SSW") << "the day's most frequent direction";
    EXPECT_EQ(page->TextAt(149, 10), "10") << "and its hours";
    EXPECT_EQ(page->TextAt(155, under + 12), "SSW") << "the period's under the day column";
}

TEST_F(HourlyTable0, AnItemTheLayoutHasNoSectionForGivesNoPage) {
    CalcHours hours({4}, {2003, 5, 1, 0, 0}, 2);
    Layout("=0 1\r\n" + Areas(ValueTableAreas("F5.0", "F6.1")));
    EXPECT_FALSE(Run(4).has_value()) << "nothing drawn: the empty page is removed";
    EXPECT_TRUE(Run(1).has_value());
}

}  // namespace
}  // namespace tovrin

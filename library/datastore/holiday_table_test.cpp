// Holidays: the week rules of calender.tbt, the year limits, the holiday
// test's modes and a list longer than the old fixed one.
#include "holiday_table.h"

#include <gtest/gtest.h>

#include "dates.h"
#include "equinox.h"
#include "test_support.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

const std::string kHead = "== Carender Table Ver2.0 ===\r\n* AllCount\r\n5\r\n* Details\r\n";

std::string Calendar() {
    return kHead +
           "0,1,1,\"----/--/--\",\"----/--/--\"\r\n"   // fixed date, no limits
           "1,1,21,\"2000/01/01\",\"----/--/--\"\r\n"  // row 2 of the calendar, Monday
           "1,2,51,\"----/--/--\",\"----/--/--\"\r\n"  // row 5, Monday
           "2,5,5,\" -\",\" -\"\r\n"                   // Monday of the week of 5 May
           "0,7,20,\"1996/07/20\",\"2002/07/20\"\r\n"  // years 1996 to 2002 only
           "// a note\r\n"
           "/* another */\r\n"
           "\r\n"
           "0,9\r\n"            // too few fields
           "0,x,y,\"-\",\"-\"\r\n"  // not numbers: month 0
           "0,12,24,\"2003/01/01\",\"\"\r\n";  // an empty date: no limit
}

ListColumn Period(int y1, int y2) {
    ListColumn r;
    r.start = {y1, 1, 1, 0, 0};
    r.end = {y2, 12, 31, 0, 0};
    return r;
}

bool Has(const HolidayList& list, int year, int month, int day) {
    ListColumn r;
    r.start = {year, month, day, 0, 0};
    return TestHoliday(r, list, 0) == 1;
}

TEST(HolidayTable, WeekRules) {
    TempDir dir;
    JobInFolder job(dir.path());
    WriteBytes(dir / "Calender.tbt", Calendar());
    HolidayList list;
    ASSERT_EQ(MakeHolidayList(Period(2001, 2004), list), 0);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front(), -2001);
    EXPECT_EQ(list.back(), 0);
    ASSERT_EQ(DayOfWeek(2002, 1, 1), 2);
    ASSERT_EQ(DayOfWeek(2001, 1, 1), 1);
    // Row 2's Monday: the 7th when the 1st is a Tuesday, the 8th when it is
    // a Monday.
    EXPECT_TRUE(Has(list, 2002, 1, 7));
    EXPECT_FALSE(Has(list, 2002, 1, 14));
    EXPECT_TRUE(Has(list, 2001, 1, 8));
    // Row 5 of a February with four Mondays falls back to the fourth.
    ASSERT_EQ(DayOfWeek(2004, 2, 1), 0);  // Sunday: Mondays 2, 9, 16, 23
    EXPECT_TRUE(Has(list, 2004, 2, 23));
    ASSERT_EQ(DayOfWeek(2003, 2, 1), 6);  // Saturday: Mondays 3 ... 24, row 5 is the 24th
    EXPECT_TRUE(Has(list, 2003, 2, 24));
    // Type 2: 5 May 2002 is a Sunday, its week's Monday the 6th; in 2004 a
    // Wednesday, so the 3rd.
    EXPECT_TRUE(Has(list, 2002, 5, 6));
    EXPECT_TRUE(Has(list, 2004, 5, 3));
    EXPECT_FALSE(Has(list, 2004, 5, 5));
    // Year limits compare years only.
    EXPECT_TRUE(Has(list, 2002, 7, 20));
    EXPECT_FALSE(Has(list, 2003, 7, 20));
    EXPECT_TRUE(Has(list, 2003, 1, 1));
    EXPECT_FALSE(Has(list, 2002, 12, 24));
    EXPECT_TRUE(Has(list, 2004, 12, 24));
    // Nothing of the malformed lines got in.
    for (int32_t entry : list) {
        if (entry <= 0) continue;
        EXPECT_GE(entry / 256, 1) << entry;
        EXPECT_LE(entry / 256, 12) << entry;
        EXPECT_GE(entry % 256, 1) << entry;
    }
}

TEST(HolidayTable, EquinoxDays) {
    // 1998 to 2030 as the law-based calendar lists them, year by year.
    const int vernal[] = {21, 21, 20, 20, 21, 21, 20, 20, 21, 21, 20, 20, 21, 21, 20, 20, 21,
                          21, 20, 20, 21, 21, 20, 20, 21, 21, 20, 20, 20, 21, 20, 20, 20};
    const int autumnal[] = {23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 22, 23, 23,
                            23, 22, 23, 23, 23, 22, 23, 23, 23, 22, 23, 23, 23, 22, 23, 23};
    static_assert(std::size(vernal) == 33 && std::size(autumnal) == 33);
    for (int year = 1998; year <= 2030; ++year) {
        EXPECT_EQ(VernalEquinoxDay(year), vernal[year - 1998]) << year;
        EXPECT_EQ(AutumnalEquinoxDay(year), autumnal[year - 1998]) << year;
    }
    // The turning points that a formula with a fixed year length gets wrong.
    struct Case {
        int year, vernal, autumnal;
        const char* why;
    };
    const Case cases[] = {
        {1896, 20, 22, "the last 22 September before 2012"},
        {1979, 21, 24, "the last 24 September of the century"},
        {2092, 19, 22, "the first 19 March in centuries"},
        {2103, 21, 24, "after 2100, which has no leap day"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VernalEquinoxDay(c.year), c.vernal) << c.year << " " << c.why;
        EXPECT_EQ(AutumnalEquinoxDay(c.year), c.autumnal) << c.year << " " << c.why;
    }
    // Any year a table can name stays inside its month.
    for (int year = 1000; year <= 3000; ++year) {
        EXPECT_TRUE(VernalEquinoxDay(year) >= 19 && VernalEquinoxDay(year) <= 22) << year;
        EXPECT_TRUE(AutumnalEquinoxDay(year) >= 21 && AutumnalEquinoxDay(year) <= 25) << year;
    }
}

TEST(HolidayTable, EquinoxRulesFollowTheYearAsked) {
    TempDir dir;
    JobInFolder job(dir.path());
    // The stored days are those of some other year; the month picks the
    // equinox, so a rule stored with month 9 and day 22 is the autumnal one.
    WriteBytes(dir / "Calender.tbt", kHead +
                                         "4,3,21,\"----/--/--\",\"----/--/--\"\r\n"
                                         "4,9,22,\"2010/01/01\",\"----/--/--\"\r\n");
    HolidayList list;
    MakeHolidayList(Period(2009, 2013), list);
    EXPECT_TRUE(Has(list, 2009, 3, 20));
    EXPECT_FALSE(Has(list, 2009, 3, 21));
    EXPECT_TRUE(Has(list, 2011, 3, 21));
    EXPECT_FALSE(Has(list, 2009, 9, 23));  // before the rule's first year
    EXPECT_TRUE(Has(list, 2011, 9, 23));
    EXPECT_FALSE(Has(list, 2011, 9, 22));
    EXPECT_TRUE(Has(list, 2012, 9, 22));
    EXPECT_EQ(HorydayA(2012, 9, 22, 0), 1);
    EXPECT_EQ(HorydayA(2013, 9, 23, 0), 1);
}

TEST(HolidayTable, TestModes) {
    // 2001: 11 February listed (a Sunday); 2002: no holidays at all.
    const HolidayList list = {-2001, 2 * 256 + 11, 3 * 256 + 20, -2002, 0};
    struct Case {
        int y, m, d, mode, want;
    };
    const Case cases[] = {
        {2001, 2, 11, 0, 1},
        {2001, 2, 12, 0, 0},
        {2001, 2, 12, 2, 1},  // Monday after a listed Sunday
        {2001, 3, 21, 2, 0},  // a Wednesday after a listed day
        {2001, 2, 18, 1, 1},  // any Sunday of a year with holidays
        {2002, 2, 17, 1, 0},  // a Sunday of a year without any
        {2002, 2, 17, 3, 0},
        {2001, 2, 12, 3, 1},
        {2001, 3, 20, 3, 1},
        {2001, 3, 22, 3, 0},
        {2001, 2, 11, 4, 0},   // no such mode
        {2001, 13, 1, 0, 0},   // no such month
    };
    for (const Case& c : cases) {
        ListColumn r;
        r.start = {c.y, c.m, c.d, 0, 0};
        EXPECT_EQ(TestHoliday(r, list, c.mode), c.want) << c.y << "-" << c.m << "-" << c.d << " mode " << c.mode;
    }
    // A Monday 1 January after a listed 31 December of the year before.
    const HolidayList turn = {-2000, 12 * 256 + 31, -2001, 5 * 256 + 3, 0};
    ListColumn r;
    r.start = {2001, 1, 1, 0, 0};
    EXPECT_EQ(TestHoliday(r, turn, 2), 1);
}

TEST(HolidayTable, ListGrowsBeyondFiftyThreeEntries) {
    TempDir dir;
    JobInFolder job(dir.path());
    std::string text = kHead;
    for (int d = 1; d <= 28; ++d) text += "0,3," + std::to_string(d) + ",\"-\",\"-\"\n";
    for (int d = 1; d <= 30; ++d) text += "0,11," + std::to_string(d) + ",\"-\",\"-\"\n";
    WriteBytes(dir / "calender.tbt", text);
    HolidayList list;
    MakeHolidayList(Period(2010, 2011), list);
    EXPECT_EQ(list.size(), 2u * 59u + 1u);
    EXPECT_TRUE(Has(list, 2011, 11, 30));
}

TEST(HolidayTable, YearsPastTheCalendarAreNotListed) {
    TempDir dir;
    JobInFolder job(dir.path());
    WriteBytes(dir / "calender.tbt", kHead + "0,5,3,\"-\",\"-\"\n");
    HolidayList list;
    // A period up to the largest year once made a list without end.
    // A rule without limits holds for 1000 to 3000.
    MakeHolidayList(Period(2999, 2147483647), list);
    EXPECT_EQ(list.size(), 7001u + 2u + 1u) << "a marker for each year to 9999, the rule's two days";
    EXPECT_TRUE(Has(list, 3000, 5, 3));
    MakeHolidayList(Period(-2147483647 - 1, 2), list);
    EXPECT_EQ(list.size(), 2u + 1u) << "years 1 and 2";
}

TEST(HolidayTable, MissingTableAndExport) {
    TempDir dir;
    JobInFolder job(dir.path());
    MessageRecorder messages;
    HolidayList list;
    MakeHolidayList(Period(2001, 2001), list);
    EXPECT_EQ(messages.texts.size(), 1u);
    ListColumn r;
    r.start = {2001, 2, 18, 0, 0};  // a Sunday
    EXPECT_EQ(TestHoliday(r, list, 3), 0);

    WriteBytes(dir / "calender.tbt", Calendar());
    EXPECT_EQ(HorydayA(2002, 1, 7, 0), 1);
    EXPECT_EQ(HorydayA(2002, 1, 8, 0), 0);
    EXPECT_EQ(HorydayA(2002, 1, 6, 1), 1);
    EXPECT_EQ(HorydayA(2002, 1, 2, 2), 0);
    ExclusiveCall running;
    EXPECT_EQ(HorydayA(2002, 1, 7, 0), TOVRIN_BUSY);
}

}  // namespace
}  // namespace tovrin

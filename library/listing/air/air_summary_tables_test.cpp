// The air summary tables on small layouts written here and on hours held in
// memory: report 3's pages of item slots, its month table's rows (short
// days bracketed in the means, not in the maxima) and its stations side by
// side; report 4's second offset; report 6's rows and day classes; report
// 12's month captions, frames and month columns; report 15's water row
// groups. The reports on the sample job's real data are in
// air_summary_sample_test.cpp.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "air/air_day_tables.h"
#include "air/air_hour_profiles.h"
#include "air/air_period_tables.h"
#include "dates.h"
#include "draw/draw_file.h"
#include "draw/list_page.h"
#include "draw/page_format_settings.h"
#include "list_column.h"
#include "stats/stat_record.h"
#include "testing/calc_hours_test_support.h"
#include "testing/draw_file_reader_test_support.h"
#include "testing/listing_test_support.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;
namespace fs = std::filesystem;

std::string Areas(const std::vector<std::string>& areas) {
    std::string out = "*A\r\n";
    for (const std::string& a : areas) out += (a.empty() ? "0,0,999,0," : a) + "\r\n";
    return out;
}

// ------------------------------------------------------------ builders

class SummaryTables : public ::testing::Test {
protected:
    void SetUp() override {
        DrawWriter() = DrawWriterState{};
        ResetPageFormat();
        ListPage() = ListPageValues{};
        for (ListColumn& c : columns_) {
            c = DaysColumn({2003, 5, 1, 0, 0}, {2003, 5, 31, 0, 0});
            c.layoutNames = names_;
            c.layoutNameCount = 1;
            c.kind = 2;  // no page stamp
            c.periodType = 1;
            c.station = -1;
            c.itemList = items_.data();
        }
        columns_[0].station = 1;
        columns_[0].columnCount = 1;
    }
    void TearDown() override { DrawWriter() = DrawWriterState{}; }

    void Items(std::vector<int32_t> items) {
        items_.fill(-1);
        std::copy(items.begin(), items.end(), items_.begin());
        for (ListColumn& c : columns_) c.itemCount = static_cast<int32_t>(items.size());
    }
    // Runs a builder on fresh pages; the pages it ended, in order.
    template <typename Build>
    std::vector<DrawPage> Run(Build build) {
        DeleteDrawPages();
        EXPECT_EQ(BeginDrawFile(0, 0), 0);
        build();
        CloseDrawFile();
        std::vector<DrawPage> pages;
        for (int n = 1; fs::exists(job_.dir() / DrawPageName(n)); ++n)
            pages.push_back(*ReadDrawPage(job_.dir() / DrawPageName(n)));
        return pages;
    }

    TempJob job_;
    const char* names_[1] = {"t"};
    std::array<int32_t, 21> items_{};
    std::array<ListColumn, 5> columns_{};
};

// A slot section of report 3, sub-mode 1: a marker text "I<item>" at the
// slot's origin and the x step 10.
std::string SlotSection(int item) {
    return "=1 " + std::to_string(item) + "\r\n*T\r\n0,6,0,I" + std::to_string(item) + "\r\n" +
           Areas({"10,0,0,0,", "1,24,20,1,m1101011000", "3,10,6,2,B5", "10,10,5,3,B5"});
}

TEST_F(SummaryTables, SevenItemsMakeOnePageAndEightTwoWithTheWindSpeedClosingEach) {
    std::string layout = "=0 0\r\n*T\r\n0,1,0,frame\r\n";
    for (int item : {1, 3, 4, 5, 6, 10, 11, 12}) layout += SlotSection(item);
    job_.Put("t.fmt", layout);
    const auto markers = [](const DrawPage& page) {
        std::vector<std::string> out;
        for (double x = 0; x < 80; x += 10)
            if (auto t = page.TextAt(x, 6)) out.push_back(*t);
        return out;
    };

    Items({1, 3, 4, 5, 6, 10, 11});
    auto pages = Run([&] { BuildAirReport3(columns_, 1, 0, 1); });
    ASSERT_EQ(pages.size(), 1u) << "the seventh item stands in slot 6: no page repeats it";
    EXPECT_EQ(markers(pages[0]), (std::vector<std::string>{"I1", "I3", "I4", "I5", "I6", "I10", "I11"}));

    Items({1, 3, 4, 5, 6, 10, 11, 12});
    pages = Run([&] { BuildAirReport3(columns_, 1, 0, 1); });
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(markers(pages[0]), (std::vector<std::string>{"I1", "I3", "I4", "I5", "I6", "I10", "I12"}));
    EXPECT_EQ(markers(pages[1]), (std::vector<std::string>{"I11", "I12"}));
}

TEST_F(SummaryTables, DayRowsOfALongerPeriodTakeAPagePerMonthEachWithItsOwnSummary) {
    // Sulphur dioxide from 20 May to 10 July 2003, each day's hours holding
    // the day of the month in ppb. One page of 52 rows would run far past
    // the page's foot; each month gets a page of its own instead.
    CalcHours hours({1}, {2003, 5, 20, 0, 0}, 52);
    hours.Fill([](int day, int, int16_t) -> int16_t {
        int y = 2003, m = 5, d = 20;
        for (int i = 0; i < day; ++i) NextDay(&y, &m, &d);
        return static_cast<int16_t>(d);
    });
    // Day rows from y 2, the valid days on the row after them.
    job_.Put("t.fmt", "=0 0\r\n*T\r\n20,0,0,frame\r\n=1 1\r\n" +
                          Areas({"10,0,0,0,", "1,24,20,1,m1101011000", "3,2,6,2,B5", "", "", "", "3,2,-1,0,I3"}));
    Items({1});
    for (ListColumn& c : columns_) {
        c.start = {2003, 5, 20, 0, 0};
        c.end = {2003, 7, 10, 0, 0};
    }
    const auto pages = Run([&] { BuildAirReport3(columns_, 1, 0, 1); });
    ASSERT_EQ(pages.size(), 3u) << "May, June and July";
    struct Month {
        const char* first;  // the mean of the page's first row
        const char* days;   // the valid days under its table
        int rows;           // the rows its days take: one a day and one a week
    };
    // 20-31 May: 12 days from a Tuesday; June: 30 days from a Sunday;
    // 1-10 July: 10 days from a Tuesday.
    const Month months[3] = {{"0.020", "12", 12 + 14 / 7}, {"0.001", "30", 30 + 30 / 7}, {"0.001", "10", 10 + 12 / 7}};
    for (int m = 0; m < 3; ++m) {
        SCOPED_TRACE("page " + std::to_string(m + 1));
        EXPECT_EQ(pages[m].TextAt(20, 0), "frame") << "each month's page has its frame";
        EXPECT_EQ(pages[m].TextAt(3, 2), months[m].first);
        EXPECT_EQ(pages[m].TextAt(4, 2 + months[m].rows), months[m].days) << "the summary under the month's rows";
        for (const DrawRecord& r : pages[m].records) {
            if (r.key != "TX") continue;
            EXPECT_LE(r.numbers[1], 2 + months[m].rows) << r.line;
        }
    }
    EXPECT_EQ(pages[2].TextAt(3, 2 + 10), "0.010") << "10 July, below the row left empty before the Sunday";
}

TEST_F(SummaryTables, MonthTableRowsComeInBlocksOfFiveDaysAndTheMeanOfAShortDayIsBracketed) {
    // Twelve months of sulphur dioxide from May 2003: each day's hours hold
    // the day's number in ppb (day 31 of May: 0.031 ppm); 3 May has ten
    // hours only.
    CalcHours hours({1}, {2003, 5, 1, 0, 0}, 366);
    hours.Fill([](int day, int, int16_t) -> int16_t {
        int y = 2003, m = 5, d = 1;
        for (int i = 0; i < day; ++i) NextDay(&y, &m, &d);
        return static_cast<int16_t>(d);
    });
    for (int h = 10; h < 24; ++h) hours.Set(2, h, 1, -999);
    const std::string cells = Areas({"13,0,0,0,", "1,24,20,1,m1101011000", "5,0,6,2,B5", "5,0,5,3,B5"});
    job_.Put("t.fmt", "=0 1\r\n" + cells + "=0 21\r\n" + cells);
    Items({1});
    const auto pages = Run([&] { BuildAirReport3(columns_, 1, 0, 2); });
    ASSERT_EQ(pages.size(), 2u) << "the daily means, then the daily maxima";
    // Day d's row: one a day, one more after days 5, 10, 15, 20 and 25 but
    // not after day 30.
    const auto row = [](int d) { return (d - 1) + (d - 1) / 5 - (d == 31 ? 1 : 0); };
    const std::vector<std::pair<int, int>> checked = {{1, 0}, {5, 4}, {6, 6}, {26, 30}, {30, 34}, {31, 35}};
    for (const auto& [d, y] : checked) {
        EXPECT_EQ(row(d), y);
        char text[8];
        std::snprintf(text, sizeof text, "0.0%02d", d);
        EXPECT_EQ(pages[0].TextAt(5, y), text) << "May " << d;
        EXPECT_EQ(pages[1].TextAt(5, y), text) << "May " << d << " (its maximum)";
    }
    EXPECT_EQ(pages[0].TextAt(3, 2), "(") << "3 May: ten hours";
    EXPECT_FALSE(pages[1].TextAt(3, 2).has_value()) << "the maxima are not bracketed";
    EXPECT_EQ(pages[0].TextAt(13 + 5, 0), "0.001") << "June in the next column, 13 cells on";
    EXPECT_EQ(pages[0].TextAt(13 + 5, 35), std::nullopt) << "June has no day 31";
}

TEST_F(SummaryTables, StationsSideBySideShowTheFirst31DaysOfALongerPeriodAndSaySo) {
    // Forty days of sulphur dioxide from 1 May 2003, day i holding i + 1 ppb
    // at both stations; area 4 asks for two station heads 16 cells apart.
    CalcHours hours({1}, {2003, 5, 1, 0, 0}, 40);
    hours.Fill([](int day, int, int16_t) -> int16_t { return static_cast<int16_t>(day + 1); });
    std::vector<std::string> areas{"1,24,20,1,m1101011000", "10,0,6,2,B5",  "12,-2,999,0,", "",
                                   "16,2,999,0,0",          "10,40,-1,0,I3"};
    areas.resize(20);
    areas.push_back("1,45,0,0,");
    job_.Put("t.fmt", "=0 1\r\n" + Areas(areas) + "=1 1\r\n*T\r\n0,-3,0,H\r\n");
    Items({1});
    for (ListColumn& c : columns_) c.end = {2003, 6, 9, 0, 0};
    columns_[1].station = 2;
    columns_[0].columnCount = 2;
    const auto pages = Run([&] { BuildAirReport3(columns_, 2, 0, 3); });
    ASSERT_EQ(pages.size(), 1u);
    const DrawPage& page = pages[0];
    EXPECT_EQ(page.TextAt(0, -3), "H");
    EXPECT_EQ(page.TextAt(16, -3), "H") << "the head repeated for the second station";
    // Day 31 in the last block of six rows: 30 rows and five gaps down.
    EXPECT_EQ(page.TextAt(10, 35), "0.031");
    EXPECT_EQ(page.TextAt(26, 35), "0.031") << "the second station, 16 cells on";
    EXPECT_FALSE(page.TextAt(10, 36).has_value()) << "no row past the table";
    EXPECT_EQ(page.TextAt(11, 40), "31") << "the summary counts the days shown";
    ASSERT_TRUE(page.TextAt(1, 45).has_value()) << "the page says that it shows the first days";
    EXPECT_EQ(columns_[0].end.month, 6) << "the period is given back";
    EXPECT_EQ(columns_[0].end.day, 9);
}

// The library's messages while it lives (CP932 as shown).
class Messages {
public:
    Messages() { SetHostCallbacks(&Messages::Record, nullptr, this); }
    ~Messages() { SetHostCallbacks(nullptr, nullptr, nullptr); }
    Messages(const Messages&) = delete;
    Messages& operator=(const Messages&) = delete;
    std::vector<std::string> texts;

private:
    static int32_t Record(const char* text, const char*, int32_t, void* context) {
        static_cast<Messages*>(context)->texts.push_back(text);
        return 1;
    }
};

// An item whose section the layout lacks is not left out without a word:
// the stations side by side tell the item's missing section; the month
// tables tell an item that has neither of its two tables, and keep quiet
// about an item that has one (a layout may give an item one table only).
TEST_F(SummaryTables, AnItemWithoutItsSectionIsToldNotLeftOutSilently) {
    CalcHours hours({1, 4}, {2003, 5, 1, 0, 0}, 31);
    hours.Fill([](int, int, int16_t) -> int16_t { return 20; });
    const std::string cells = Areas({"1,24,20,1,m1101011000", "10,0,6,2,B5", "12,-2,999,0,", "", "16,1,999,0,0"});
    job_.Put("t.fmt", "=0 1\r\n" + cells + "=1 1\r\n*T\r\n0,-3,0,H\r\n");
    fs::copy_file(fs::path(AMBRIX_SOURCE_DIR) / "sample/Work01/Road.tbt", job_.dir() / "Road.tbt");
    Items({1, 4});
    {
        Messages messages;
        const auto pages = Run([&] { BuildAirReport3(columns_, 1, 0, 3); });
        EXPECT_EQ(pages.size(), 1u) << "item 1's page; item 4 has no section";
        EXPECT_EQ(messages.texts, (std::vector<std::string>{"Section Not Found :t =0 4"}));
    }
    // Month tables: item 1 has only its daily maxima (=0 21), item 4 none.
    job_.Put("t.fmt", "=0 21\r\n" + Areas({"13,0,0,0,", "1,24,20,1,m1101011000", "5,0,6,2,B5", "5,0,5,3,B5"}));
    {
        Messages messages;
        const auto pages = Run([&] { BuildAirReport3(columns_, 1, 0, 2); });
        EXPECT_EQ(pages.size(), 1u) << "item 1's second table";
        EXPECT_EQ(messages.texts, (std::vector<std::string>{"Section Not Found :t =0 4"}));
    }
}

TEST(AirReport4, StationsBeyondTheThirdMoveTheRightHandParts) {
    EXPECT_EQ(StationColumnsOffset(1), 0);
    EXPECT_EQ(StationColumnsOffset(3), 0);
    EXPECT_EQ(StationColumnsOffset(4), 23);
    EXPECT_EQ(StationColumnsOffset(5), 46);
}

TEST_F(SummaryTables, FiveStationsShiftTheStandardsColumnBy46) {
    // The frame's standards column is a line under the "=" modifier.
    job_.Put("t.fmt", "=0 21\r\n*=T\r\n131,6,0,STD\r\n*T\r\n1,6,0,LEFT\r\n" + Areas({"72,6,999,0,", "23,0,999,0,"}));
    for (size_t c = 0; c < columns_.size(); ++c) {
        columns_[c].station = static_cast<int32_t>(c + 1);
        columns_[c].columnCount = 5;
    }
    const auto pages = Run([&] { BuildAirReport4(columns_, 5, 0); });
    ASSERT_EQ(pages.size(), 2u) << "two pages of fixed items";
    EXPECT_EQ(pages[0].TextAt(131 + 46, 6), "STD");
    EXPECT_EQ(pages[0].TextAt(1, 6), "LEFT");
    columns_[0].columnCount = 3;
    const auto three = Run([&] { BuildAirReport4(columns_, 3, 0); });
    EXPECT_EQ(three[0].TextAt(131, 6), "STD");
    // Sub-modes 1 to 4 compare a month only.
    columns_[0].periodType = 2;
    EXPECT_TRUE(Run([&] { BuildAirReport4(columns_, 3, 2); }).empty());
}

TEST_F(SummaryTables, MonthCaptionsFollowTheYearThatThePeriodOpens) {
    // Frame 0 for a year from April, frame 21 for months from January; the
    // month numbers 9 cells apart in area 1's format.
    job_.Put("t.fmt", "=0 0\r\n*T\r\n1,1,0,FISCAL\r\n" + Areas({"", "26,7,0,0,I3"}) +
                          "=0 21\r\n*T\r\n1,1,0,CALENDAR\r\n" + Areas({"", "26,7,0,0,I3"}) + "=0 1\r\n" +
                          Areas({"9,5,0,0,", "1,24,20,1,m1101011000"}));
    Items({1});
    const auto months = [](const DrawPage& page) {
        std::vector<int> out;
        for (int k = 0; k < 12; ++k)
            out.push_back(std::atoi(page.TextAt(26 + 9 * k + 1, 7).value_or("").c_str()) +
                          std::atoi(page.TextAt(26 + 9 * k + 2, 7).value_or("").c_str()));
        return out;
    };
    columns_[0].periodType = 2;
    columns_[0].start = {2003, 4, 1, 0, 0};
    columns_[0].end = {2004, 3, 31, 0, 0};
    auto pages = Run([&] { BuildAirReport12(columns_, 1, 0); });
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].TextAt(1, 1), "FISCAL");
    EXPECT_EQ(months(pages[0]), (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3}));

    columns_[0].periodType = 3;
    columns_[0].start = {2004, 1, 1, 0, 0};
    columns_[0].end = {2004, 6, 30, 0, 0};
    pages = Run([&] { BuildAirReport12(columns_, 1, 0); });
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].TextAt(1, 1), "CALENDAR");
    EXPECT_EQ(months(pages[0]), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

    EXPECT_EQ(FirstMonthColumn(columns_[0]).month, 1);
    columns_[0].periodType = 1;
    columns_[0].start = {2004, 2, 1, 0, 0};
    EXPECT_EQ(FirstMonthColumn(columns_[0]).year, 2003) << "February 2004 belongs to the fiscal year 2003";
    EXPECT_EQ(FirstMonthColumn(columns_[0]).month, 4);
}

TEST_F(SummaryTables, MonthColumnsAreComputedOnlyInsideThePeriodAndToldApartByYear) {
    // Sulphur dioxide of 15 April 2003 to 14 April 2004 in twelve columns
    // from April 2003: the first April holds its sixteen days, and the
    // April of 2004 is not among the twelve months.
    CalcHours hours({1}, {2003, 4, 1, 0, 0}, 400);
    hours.Fill([](int day, int, int16_t) -> int16_t { return static_cast<int16_t>(day < 30 ? 10 : 20); });
    job_.Put("t.fmt", "=0 1\r\n" + Areas({"9,5,0,0,", "1,24,20,1,m1101011000", "", "23,9,-1,0,I8", "23,10,0,2,F8.3"}));
    Items({1});
    columns_[0].periodType = 3;
    columns_[0].currentItem = 1;
    columns_[0].start = {2003, 4, 15, 0, 0};
    columns_[0].end = {2004, 4, 14, 0, 0};
    const auto pages = Run([&] {
        AirLayout layout;
        RunAirSection(columns_[0], 1, layout, {0, 0}, {0, 0});
        PutMonthColumns(columns_[0], layout, {0, 0}, true, FirstMonthColumn(columns_[0]));
        EndListPage(columns_[0]);
    });
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].TextAt(29, 9), "16") << "15 to 30 April 2003";
    EXPECT_EQ(pages[0].TextAt(26, 10), "0.010");
    EXPECT_EQ(pages[0].TextAt(29 + 9, 9), "31") << "May";
    EXPECT_EQ(pages[0].TextAt(26 + 9, 10), "0.020");
    EXPECT_EQ(pages[0].TextAt(29 + 99, 9), "31") << "March 2004, the twelfth column";
    // The year: 16 days of April and the 336 days of May 2003 to March 2004.
    EXPECT_EQ(pages[0].TextAt(28 + 108, 9), "352");

    // A period shorter than the year: its last month holds only its own
    // days, and the months after it stay empty.
    columns_[0].end = {2003, 6, 10, 0, 0};
    const auto shorter = Run([&] {
        AirLayout layout;
        RunAirSection(columns_[0], 1, layout, {0, 0}, {0, 0});
        PutMonthColumns(columns_[0], layout, {0, 0}, true, FirstMonthColumn(columns_[0]));
        EndListPage(columns_[0]);
    });
    ASSERT_EQ(shorter.size(), 1u);
    EXPECT_EQ(shorter[0].TextAt(29, 9), "16");
    EXPECT_EQ(shorter[0].TextAt(29 + 18, 9), "10") << "1 to 10 June";
    EXPECT_EQ(shorter[0].TextAt(28 + 27, 9), "---") << "July is beyond the period";
    EXPECT_EQ(shorter[0].TextAt(28 + 27, 10), "---");
    EXPECT_EQ(shorter[0].TextAt(29 + 108, 9), "57") << "the year holds the period's 57 days";
}

TEST(AirReport15, WaterItemsKeepTheirRowGroups) {
    struct Case {
        int32_t item, previous, group;
    } cases[] = {
        {1001, 1, 3},
        {1002, 3, 3},
        {1003, 3, 2},
        {1004, 2, 2},
        {1005, 2, 4},
        {1006, 4, 4},
        {1009, 4, 4},
        {1010, 4, 1},
        {1011, 1, 1},
        {1012, 1, 1},
        {1007, 4, 4},  // an item without a group stays in the
                       // one before it
        {1008, 3, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(WaterRowGroup(c.item, c.previous), c.group) << c.item;
}

TEST_F(SummaryTables, WaterRowsStartANewRowWhenTheGroupChanges) {
    // Each item's section writes its own code and number; area 0 gives the
    // steps, x 10 per item and y 3 per row group.
    std::string layout = "=0 1\r\n" + Areas({"10,3,0,0,"});
    for (int item : {1001, 1002, 1003}) {
        for (int code : {0, 1}) {
            layout += "=" + std::to_string(code) + " " + std::to_string(item) + "\r\n*T\r\n0,0,0,C" +
                      std::to_string(code) + "-" + std::to_string(item) + "\r\n" +
                      Areas({"10,3,0,0,", "1,24,20,1,m1101011000", "5,1,-1,0,I3"});
        }
    }
    job_.Put("t.fmt", layout);
    Items({1001, 1002, 1003});
    columns_[0].category = 5;
    const auto pages = Run([&] { BuildAirReport15(columns_, 1, 2); });
    ASSERT_EQ(pages.size(), 1u);
    // 1001 opens its group a row down (group 3 after the initial 1), 1002
    // follows in the same row with code 1, 1003 opens a new row with code 0.
    EXPECT_EQ(pages[0].TextAt(0, 3), "C0-1001");
    EXPECT_EQ(pages[0].TextAt(10, 3), "C1-1002");
    EXPECT_EQ(pages[0].TextAt(0, 6), "C0-1003");
}

TEST_F(SummaryTables, HourProfilesPutTheWindDirectionFirstAndSpaceTheSummaryByDayClass) {
    // A week of May 2003: sulphur dioxide 10 ppb, wind 3.0 m/s from the
    // east every hour.
    CalcHours hours({1, 12, 13}, {2003, 5, 1, 0, 0}, 7);
    hours.Fill([](int, int, int16_t code) -> int16_t { return code == 1 ? 10 : code == 12 ? 30 : 4; });
    const std::string so2 = Areas({"15,9,6,0,F6.3", "160,9,0,0,F6.3"});
    const std::string wind = Areas({"15,9,6,0,F6.1", "160,9,0,0,F6.1", "15,9,6,0,A6", "160,9,0,0,A6"});
    std::string pageLayout;
    for (int k = 0; k < 3; ++k)
        pageLayout += "=0 " + std::to_string(k) + "\r\n*T\r\n1,1,0,K" + std::to_string(k) + "\r\n";
    job_.Put("t.fmt", pageLayout + "=0 3\r\n" + so2 + "=0 14\r\n" + wind);
    job_.Put("u.fmt", "=0 0\r\n*T\r\n1,1,0,SUMMARY\r\n=0 1\r\n" + so2 + "=0 12\r\n" + wind);
    // The sample's holidays: 3 to 5 May are holidays in Japan.
    job_.Put("Calender.tbt", ReadBytes(fs::path(AMBRIX_SOURCE_DIR) / "sample/Data01/Calender.tbt"));
    const char* names[2] = {"t", "u"};
    columns_[0].layoutNames = names;
    columns_[0].layoutNameCount = 2;
    columns_[0].end = {2003, 5, 7, 0, 0};
    Items({12, 1});

    auto pages = Run([&] { BuildAirReport6(&columns_[0], 3, 0); });
    ASSERT_EQ(pages.size(), 1u) << "all days: one page";
    const DrawPage& page = pages[0];
    EXPECT_EQ(page.TextAt(1, 1), "K2");
    // The wind speed's block: the direction at each hour (A6 right-aligned:
    // " E " ends a cell of six), then the mean and the highest speed.
    EXPECT_EQ(page.TextAt(15 + 4, 9), "E");
    EXPECT_EQ(page.TextAt(15 + 6 * 23 + 3, 11), "3.0");
    EXPECT_EQ(page.TextAt(160 + 3, 13), "3.0") << "the period's highest speed";
    // Sulphur dioxide two rows after each row: its mean at 15, highest at 17.
    EXPECT_EQ(page.TextAt(16, 15), "0.010");
    EXPECT_EQ(page.TextAt(161, 17), "0.010");

    pages = Run([&] { BuildAirReport6(&columns_[0], 4, 0); });
    ASSERT_EQ(pages.size(), 4u) << "working days, holidays, all days and the summary";
    EXPECT_EQ(pages[0].TextAt(1, 1), "K0");
    EXPECT_EQ(pages[1].TextAt(1, 1), "K1");
    const DrawPage& summary = pages[3];
    EXPECT_EQ(summary.TextAt(1, 1), "SUMMARY");
    // Per class one row, the holidays' row followed by a blank row, and one
    // more after the three: directions at 9, 10, 12; speeds at 14, 15, 17;
    // sulphur dioxide at 19, 20, 22.
    for (int y : {9, 10, 12}) EXPECT_EQ(summary.TextAt(15 + 4, y), "E") << y;
    for (int y : {14, 15, 17}) EXPECT_EQ(summary.TextAt(15 + 3, y), "3.0") << y;
    for (int y : {19, 20, 22}) EXPECT_EQ(summary.TextAt(16, y), "0.010") << y;
    EXPECT_FALSE(summary.TextAt(16, 21).has_value());
}

TEST(AirReport6, DayClassesOfTheProfiles) {
    EXPECT_EQ(ProfileDayClass(0), 2) << "working days";
    EXPECT_EQ(ProfileDayClass(1), 1) << "holidays";
    EXPECT_EQ(ProfileDayClass(2), 0) << "all days";
}

}  // namespace
}  // namespace tovrin

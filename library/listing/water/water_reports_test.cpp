// The water report builders on hours held in memory: the rain-event
// search, the event hours, the day statistics, the shading rules, pages of
// report 2 around the 30 rows of a page, and the refusals of data the
// builders' tables cannot hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "control_record.h"
#include "dates.h"
#include "job/list_job.h"
#include "list_column.h"
#include "testing/calc_hours_test_support.h"
#include "testing/page_test_support.h"
#include "water/water_reports.h"

namespace tovrin {
namespace {

using testing::CalcHours;
using testing::DaysColumn;
using testing::ReadDrawPage;
namespace fs = std::filesystem;

// Rainfall 1012 is stored in tenths of a millimetre.
int16_t Tenths(double mm) { return static_cast<int16_t>(mm * 10.0 + 0.5); }

// Hour h counted from the start day's hour 0.
DatePoint HourOf(DatePoint start, int32_t h) {
    // The start's own hour is overwritten, so h counts from hour 0 of the start day whatever hour
    // start carries.
    DatePoint d = start;
    // Days are stepped one at a time through NextDay, which moves month and year along with the
    // day. From 1 June, h = 26 takes one step and leaves hour 2 of 2 June.
    for (int32_t days = h / 24; days > 0; --days) NextDay(&d.year, &d.month, &d.day);
    d.hour = h % 24;
    d.fifth = 0;
    return d;
}

// One period of rainfall and the events expected in it. Both lists count hours from the period's
// first hour, and an event's last hour belongs to it, so {26, 26} is an event of one hour.
struct RainCase {
    const char* why;
    std::vector<std::pair<int, double>> rain;  // hour from the start, mm
    int days;
    std::vector<std::pair<int, int>> events;  // first and last hour
};

// The gaps sit on both sides of the closing rule. Wet hours 1 and 26 have 24 dry hours between
// them and give two events, although hour 26 is itself wet; wet hours 2 and 26 have 23 and stay
// one event.
TEST(RainEvents, OpenAtHalfAMillimetreAndCloseAfterADryDay) {
    const DatePoint start{2003, 6, 1, 0, 0};
    const RainCase cases[] = {
        {"0.4 is below the threshold; 0.6 opens and, with 24 dry hours after it, is the whole event; "
         "0.5 opens the next, still open at the period's end",
         {{0, 0.4}, {1, 0.6}, {26, 0.5}},
         3,
         {{1, 1}, {26, 26}}},
        {"thirty wet hours and a dry day: one event ending at the 30th hour",
         [] {
             std::vector<std::pair<int, double>> r;
             for (int h = 5; h < 35; ++h) r.push_back({h, 1.5});
             return r;
         }(),
         4,
         {{5, 34}}},
        {"23 dry hours keep the event open; it ends at its last wet hour",
         {{2, 1.0}, {26, 2.0}, {60, 0.5}},
         4,
         {{2, 26}, {60, 60}}},
        {"no rain: no event", {}, 2, {}},
        {"rain in the last hour of the period", {{47, 3.0}}, 2, {{47, 47}}},
    };
    for (const RainCase& c : cases) {
        SCOPED_TRACE(c.why);
        CalcHours hours({1012}, start, c.days);
        // The hour count is split into day index and hour of day: hour 26 is day 1, hour 2. Tenths
        // turns 0.4 mm into 4 and 0.5 mm into 5, just below and exactly at the threshold.
        for (const auto& [h, mm] : c.rain) hours.Set(h / 24, h % 24, 1012, Tenths(mm));
        DatePoint end = HourOf(start, c.days * 24 - 1);
        // The end names the last day with hour 0, yet the period runs through that day's hour 23:
        // the case with rain in hour 47 of two days expects to find it.
        end.hour = 0;
        const ListColumn column = DaysColumn(start, end);
        RainEvents events;
        ASSERT_EQ(FindRainEvents(events, column, 1012, kRainThreshold), 0);
        EXPECT_FALSE(events.overflow);
        // A wrong count stops the test here, before the loop reads table entries that the search
        // did not fill.
        ASSERT_EQ(events.count, static_cast<int32_t>(c.events.size()));
        for (size_t i = 0; i < c.events.size(); ++i) {
            EXPECT_EQ(events.starts[i], HourOf(start, c.events[i].first)) << "event " << i;
            EXPECT_EQ(events.ends[i], HourOf(start, c.events[i].second)) << "event " << i;
        }
    }
}

TEST(RainEvents, HoursOfAnEventCountBothEnds) {
    ListColumn event;
    event.start = {2003, 6, 1, 22, 0};
    event.end = {2003, 6, 2, 1, 0};
    EXPECT_EQ(RainEventHours(event), 4);  // 22, 23, 0 and 1 o'clock
    event.end = {2003, 6, 1, 22, 0};
    EXPECT_EQ(RainEventHours(event), 1);
    // Two whole days across a month's end: 24 hours of 30 June and 24 of 1 July.
    event.start = {2003, 6, 30, 0, 0};
    event.end = {2003, 7, 1, 23, 0};
    EXPECT_EQ(RainEventHours(event), 48);
}

TEST(RainEvents, MoreEventsThanTheTablesHoldAreMarked) {
    // One wet hour every 26 hours: 366 events need 9516 hours.
    const DatePoint start{2003, 1, 1, 0, 0};
    // 397 days are 9528 hours, so the wet hours 0, 26, ... 9516 make 367 events, two more than the
    // tables hold.
    const int days = 397;
    CalcHours hours({1012}, start, days);
    for (int h = 0; h < days * 24; h += 26) hours.Set(h / 24, h % 24, 1012, Tenths(1.0));
    DatePoint end = HourOf(start, days * 24 - 1);
    end.hour = 0;
    RainEvents events;
    FindRainEvents(events, DaysColumn(start, end), 1012, kRainThreshold);
    EXPECT_TRUE(events.overflow);
    // The count stays at the capacity, so it remains a valid bound for reading starts and ends
    // after an overflow.
    EXPECT_EQ(events.count, kRainEventCapacity);
}

// One record serves both readings of the third value: the sum 10.0 for rainfall, and 10.0 / 4 =
// 2.5 for pH.
TEST(WaterDayStat, RainfallTotalsWhereOtherItemsAverage) {
    StatRecord r;
    InitStatRecord(&r);
    r.count = 4;
    r.sum = 10.0;
    r.max = 6.0;
    r.min = 0.5;
    EXPECT_DOUBLE_EQ(WaterDayStat(r, 1012, 2), 10.0);
    EXPECT_DOUBLE_EQ(WaterDayStat(r, 1001, 2), 2.5);
    EXPECT_DOUBLE_EQ(WaterDayStat(r, 1003, 0), 6.0);
    EXPECT_DOUBLE_EQ(WaterDayStat(r, 1003, 1), 0.5);
}

// Values equal to a limit tell the strict modes from the inclusive ones: 25.0 shades in mode 6 but
// not in mode 2, and 6.5 shades against limit 0 in mode 8 but not in mode 7.
TEST(WaterShading, ModesAgainstTheTwoLimits) {
    const double ph[2] = {6.5, 8.5};     // a range: below 6.5 or above 8.5
    const double upper[2] = {25.0, -1.0};  // one limit, the second not set
    struct Case {
        int mode, k;
        double value;
        const double* limits;
        bool shades;
    } cases[] = {
        {2, 0, 25.1, upper, true},   {2, 0, 25.0, upper, false}, {6, 0, 25.0, upper, true},
        {7, 0, 6.4, ph, true},       {7, 0, 6.5, ph, false},     {7, 1, 8.6, ph, true},
        {7, 1, 8.5, ph, false},      {8, 0, 6.5, ph, true},      {8, 1, 9.0, ph, false},
        {3, 1, 30.0, upper, false},  // a limit below 0 is not set
        {4, 1, 8.5, ph, true},       {5, 1, 7.0, ph, false},     {1, 0, 99.0, upper, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WaterLimitShades(c.mode, c.k, c.value, c.limits), c.shades)
            << "mode " << c.mode << " limit " << c.k << " value " << c.value;
}

// Report 2 pages from the sample's layout on hours in memory.
class RainEventPages : public testing::OnePageTest {
protected:
    void SetUp() override {
        // The base set-up comes first, as the lines after it work on the job state and on folder_.
        OnePageTest::SetUp();
        const fs::path sample = fs::path(AMBRIX_SOURCE_DIR) / "sample";
        CopyToField(State().job.formatFolder, (sample / "Format").string() + "/");
        for (const char* name : {"Road.tbt", "Scale.opt"})
            fs::copy_file(sample / "Work01" / name, folder_.path() / name);
        // One value an hour stays within kWaterInstantsPerHour; the refusal test below raises it
        // past that bound.
        control_.water.countPerHour = 1;
    }
    // A column for the days start to end that points to the fixture's control_, so it must not
    // outlive the test. Tests change control_ to reach the builder through it.
    ListColumn Column(DatePoint start, DatePoint end) {
        ListColumn c = DaysColumn(start, end);
        c.station = 3;
        c.columnCount = 1;
        c.kind = 1;
        c.control = &control_;
        c.layoutNames = names_;
        c.layoutNameCount = 1;
        return c;
    }
    // The page files the builder left.
    int PageCount() {
        // The draw file is closed before the files are counted, and the test that reads a page
        // back calls this first. Counting stops at the first missing number, so no first page
        // gives 0.
        CloseDrawFile();
        int n = 0;
        while (fs::exists(folder_.path() / DrawPageName(n + 1))) ++n;
        return n;
    }
    ControlRecord control_;
    const char* names_[1] = {"water_02"};
};

// Both counts give two pages: 30 events fill the first and leave only the totals for the second,
// while 31 put one row above them.
TEST_F(RainEventPages, ThirtyRowsAPageAndTheTotalsAfterThem) {
    for (int events : {30, 31}) {
        SCOPED_TRACE(events);
        // Each pass starts with a fresh writer and no page files, since PageCount would otherwise
        // count pages left by the pass before.
        DrawWriter() = DrawWriterState{};
        for (const auto& entry : fs::directory_iterator(folder_.path()))
            if (entry.path().filename().string().rfind("lbp", 0) == 0) fs::remove(entry.path());
        ASSERT_EQ(BeginDrawFile(0, 0), 0);
        const DatePoint start{2003, 6, 1, 0, 0};
        const int days = 35;
        CalcHours hours({1012}, start, days);
        // The 31st event falls at hour 780, which is day index 32, hour 12, inside the 35 days.
        for (int e = 0; e < events; ++e) hours.Set(e * 26 / 24, e * 26 % 24, 1012, Tenths(2.0));
        DatePoint end = HourOf(start, days * 24 - 1);
        end.hour = 0;
        ListColumn column = Column(start, end);
        ASSERT_EQ(BuildWaterReport2(&column), 0);
        EXPECT_EQ(ListJob().refusal, 0);
        ASSERT_EQ(PageCount(), 2);
        const auto second = ReadDrawPage(folder_.path() / DrawPageName(2));
        ASSERT_TRUE(second.has_value());
        // The event number stands in the row's first cell.
        // The 31st event is the second page's only row (its number, the
        // blank before it dropped); the totals follow the rows: 2.0 mm in
        // every event.
        EXPECT_EQ(second->TextAt(3.0, 8.0), events == 31 ? std::optional<std::string>("31") : std::nullopt);
        // The totals move down with the rows above them: row 10 with no event on the page, row 11
        // with one. The sums are 30 x 2.0 = 60.0 and 31 x 2.0 = 62.0.
        const double totalsRow = events == 31 ? 11.0 : 10.0;
        EXPECT_EQ(second->TextAt(33.0, totalsRow), events == 31 ? "62.0" : "60.0");
    }
}

TEST_F(RainEventPages, AYearOfMoreEventsThanTheTablesHoldIsRefusedWithoutAPage) {
    const DatePoint start{2003, 1, 1, 0, 0};
    const int days = 397;
    CalcHours hours({1012}, start, days);
    for (int h = 0; h < days * 24; h += 26) hours.Set(h / 24, h % 24, 1012, Tenths(1.0));
    DatePoint end = HourOf(start, days * 24 - 1);
    end.hour = 0;
    ListColumn column = Column(start, end);
    BuildWaterReport2(&column);
    // The outcome is read from the job's refusal code, not from the builder's return value; the
    // page count then shows that the refusal came before any page was written.
    EXPECT_EQ(ListJob().refusal, kReportTooLarge);
    EXPECT_EQ(PageCount(), 0);
}

TEST_F(RainEventPages, MoreInstantaneousValuesThanAnHourHoldsAreRefused) {
    // Thirteen values an hour against a buffer of twelve. No hours are loaded here, so the
    // configured count alone has to bring the refusal.
    control_.water.countPerHour = kWaterInstantsPerHour + 1;
    ListColumn column = Column({2003, 6, 1, 0, 0}, {2003, 6, 1, 0, 0});
    // The column is given this local array as its item list, so the array has to live until the
    // builder returns.
    int32_t items[] = {1003, -1};
    column.itemList = items;
    BuildWaterReport0(std::span<ListColumn>(&column, 1), 1, 0, 1);
    EXPECT_EQ(ListJob().refusal, kReportTooLarge);
    EXPECT_EQ(PageCount(), 0);
}

}  // namespace
}  // namespace tovrin

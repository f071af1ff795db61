// The period gatherers: daily series with their triples and their bound,
// hour-of-day profiles by day class, weekday classes with a listed holiday,
// and monthly values in fiscal and calendar order.
#include "stats/period_gatherers.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/calc_hours_test_support.h"
#include "dates.h"
#include "data_test_support.h"
#include "test_support.h"

namespace tovrin {
namespace {

using testing::CalcHours;
using testing::DaysColumn;

// Holidays: 3 May (so that 2001 has listed holidays and Sundays count) and
// Wednesday 23 May 2001.
const std::string kCalendar =
    "== Carender Table Ver2.0 ===\r\n* AllCount\r\n2\r\n* Details\r\n"
    "0,5,3,\"----/--/--\",\"----/--/--\"\r\n"
    "0,5,23,\"2001/01/01\",\"2001/12/31\"\r\n";

class Gatherers : public ::testing::Test {
protected:
    Gatherers() : job_(folder_.path()) { testing::WriteBytes(folder_ / "Calender.tbt", kCalendar); }

    testing::TempDir folder_;
    testing::JobInFolder job_;
};

// Nitrogen dioxide (item 4) is stored in ppb; the gatherers give ppm.
double Ppm(double ppb) { return ppb / 1000.0; }

TEST_F(Gatherers, HourProfileOfTheDayClass) {
    // 13 to 19 May 2001: Sunday 13 is the only holiday of the week. Day d
    // holds 10 (d + 1) + h ppb at hour h.
    ASSERT_EQ(DayOfWeek(2001, 5, 13), 0);
    const DatePoint start{2001, 5, 13, 0, 0};
    CalcHours hours({4}, start, 7);
    hours.Fill([](int d, int h, int16_t) { return static_cast<int16_t>(10 * (d + 1) + h); });
    const ListColumn column = DaysColumn(start, {2001, 5, 19, 0, 0});

    struct Case {
        int dayClass;
        double meanOfDays;  // the mean of 10 (d + 1) over the class's days
    } cases[] = {{1, 10.0}, {2, 45.0}, {0, 40.0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.dayClass);
        std::vector<double> out(25, 7.0);
        ASSERT_EQ(GatherPeriodStats(out, &column, 3, k.dayClass, 0, 4), 0);
        for (int h = 0; h < 24; ++h) EXPECT_NEAR(out[h], Ppm(k.meanOfDays + h), 1e-12) << h;
        EXPECT_NEAR(out[24], Ppm(k.meanOfDays + 11.5), 1e-12);
    }
    // The maximum of each hour over the working days is Saturday's.
    std::vector<double> out(25);
    ASSERT_EQ(GatherPeriodStats(out, &column, 4, 2, 1, 4), 0);
    EXPECT_NEAR(out[3], Ppm(73), 1e-12);
    EXPECT_NEAR(out[24], Ppm(93), 1e-12);
}

TEST_F(Gatherers, HourProfileOfTheWindDirection) {
    // Three days: hours 0-11 from 4, 12-23 from 12, except day 2's hour 5,
    // which is calm; the period's most frequent direction is the larger tie.
    const DatePoint start{2001, 5, 14, 0, 0};
    CalcHours hours({12, 13}, start, 3);
    hours.Fill([](int d, int h, int16_t code) -> int16_t {
        if (code == 12) return d == 2 && h == 5 ? 2 : 30;
        return h < 12 ? 4 : 12;
    });
    const ListColumn column = DaysColumn(start, {2001, 5, 16, 0, 0});
    std::vector<double> out(25);
    ASSERT_EQ(GatherPeriodStats(out, &column, 4, 0, 1, 13), 0);
    EXPECT_EQ(out[0], 4.0);
    EXPECT_EQ(out[5], 4.0);  // two of three from 4
    EXPECT_EQ(out[23], 12.0);
    EXPECT_EQ(out[24], 12.0);  // 36 from 12, 35 from 4
}

TEST_F(Gatherers, DailySeriesWithTriplesAndTheirBounds) {
    // Three days of NO2: day d holds 20 d + h for h below 12, then 5.
    const DatePoint start{2001, 6, 1, 0, 0};
    CalcHours hours({4}, start, 3);
    hours.Fill([](int d, int h, int16_t) { return static_cast<int16_t>(h < 12 ? 20 * d + h : 5); });
    const ListColumn column = DaysColumn(start, {2001, 6, 3, 0, 0});

    std::vector<double> out(60, 7.0);
    ASSERT_EQ(GatherPeriodStats(out, &column, 1, 0, 2, 4), 0);
    for (int d = 0; d < 3; ++d) {
        SCOPED_TRACE(d);
        const double mean = Ppm((12 * 20 * d + 66 + 12 * 5) / 24.0);
        EXPECT_NEAR(out[d], mean, 1e-12);
        EXPECT_NEAR(out[32 + 3 * d], Ppm(20 * d + 11), 1e-12);
        EXPECT_NEAR(out[33 + 3 * d], mean, 1e-12);
        EXPECT_NEAR(out[34 + 3 * d], Ppm(d == 0 ? 0 : 5), 1e-12);
    }
    EXPECT_EQ(out[3], 7.0);  // after the period's days
    EXPECT_EQ(out[41], 7.0);

    // Statistic 1 is the day's maximum.
    ASSERT_EQ(GatherPeriodStats(out, &column, 2, 0, 1, 4), 0);
    EXPECT_NEAR(out[1], Ppm(31), 1e-12);

    // A short output takes what fits.
    std::vector<double> two(2, 7.0);
    ASSERT_EQ(GatherPeriodStats(two, &column, 1, 0, 2, 4), 0);
    EXPECT_NEAR(two[1], Ppm((12 * 20 + 66 + 60) / 24.0), 1e-12);

    // Any other series writes nothing.
    std::vector<double> untouched(60, 7.0);
    ASSERT_EQ(GatherPeriodStats(untouched, &column, 5, 0, 0, 4), 0);
    EXPECT_EQ(untouched, std::vector<double>(60, 7.0));
}

// The analysis program hands in display days: for an air item record j of a
// day is display hour j + 1, so record 23 is hour 24, the next day's hour 0,
// across a month end from the next month's file. The engine takes the
// records as they stand, which gives the charts the same days as a report
// reading the files.
TEST_F(Gatherers, CalculationModeAtAMonthEndAgreesWithTheFiles) {
    // NO2 in ppb: January's hour h of day d holds 10 d + h, February's 500
    // more, so hour 24 of 31 January (500 + 10 + 0 = 510) is the day's peak.
    const auto stored = [](int month, int d, int h) { return static_cast<int16_t>((month == 2 ? 500 : 0) + 10 * d + h); };
    for (int m : {1, 2})
        testing::WriteMonth(folder_.path(), 2001, m, 1, 'T', {4},
                            [&](int d, int h, int) { return stored(m, d, h); });
    const DatePoint start{2001, 1, 30, 0, 0};
    ListColumn column = DaysColumn(start, {2001, 2, 1, 0, 0});
    column.station = 1;
    column.kind = 1;

    std::vector<double> fromFiles(60, 7.0);
    ASSERT_EQ(GatherPeriodStats(fromFiles, &column, 1, 0, 2, 4), 0);
    EXPECT_NEAR(fromFiles[32 + 3 * 1], Ppm(510), 1e-12) << "31 January's maximum is its hour 24";

    // The same days as the analysis program lays them out.
    std::vector<double> fromRecords(60, 7.0);
    {
        CalcHours hours({4}, start, 3);
        for (int day = 0; day < 3; ++day)
            for (int j = 0; j < 24; ++j) {
                // Display hour j + 1 of 30 January + day: the file's hour
                // j + 1, or the next day's hour 0 for j = 23.
                int month = 1, d = 30 + day, h = j + 1;
                if (d > 31) month = 2, d -= 31;
                if (h == 24) {
                    h = 0, ++d;
                    if (month == 1 && d > 31) month = 2, d = 1;
                }
                hours.Set(day, j, 4, stored(month, d, h));
            }
        ASSERT_EQ(GatherPeriodStats(fromRecords, &column, 1, 0, 2, 4), 0);
    }
    for (size_t i = 0; i < fromFiles.size(); ++i) EXPECT_DOUBLE_EQ(fromRecords[i], fromFiles[i]) << i;
}

TEST_F(Gatherers, DailySeriesServesAtMostThirtyTwoDays) {
    const DatePoint start{2001, 7, 1, 0, 0};
    CalcHours hours({4}, start, 40);
    hours.Fill([](int d, int, int16_t) { return static_cast<int16_t>(d + 1); });
    const ListColumn column = DaysColumn(start, {2001, 8, 9, 0, 0});
    std::vector<double> out(200, 7.0);
    ASSERT_EQ(GatherPeriodStats(out, &column, 1, 0, 0, 4), 0);
    EXPECT_NEAR(out[31], Ppm(32), 1e-12);
    EXPECT_EQ(out[32], 7.0);  // the triples' place is not the days'
}

TEST_F(Gatherers, DailySeriesByItem) {
    const DatePoint start{2001, 6, 1, 0, 0};
    // Net radiation (item 20, 0.01 units): -0.05 for 8 night hours, 0.30 by
    // day. Item -20 sums the night.
    {
        CalcHours hours({20}, start, 1);
        hours.Fill([](int, int h, int16_t) -> int16_t { return h < 8 ? -5 : 30; });
        const ListColumn column = DaysColumn(start, start);
        std::vector<double> out(1);
        ASSERT_EQ(GatherPeriodStats(out, &column, 1, 0, 0, -20), 0);
        EXPECT_NEAR(out[0], -0.40, 1e-12);
        ASSERT_EQ(GatherPeriodStats(out, &column, 1, 0, 0, 20), 0);
        EXPECT_NEAR(out[0], 16 * 0.30 - 0.40, 1e-12);  // the day's sum
    }
    // Ozone (item 10) takes the hours 6 to 20 only.
    {
        CalcHours hours({10}, start, 1);
        hours.Fill([](int, int h, int16_t) { return static_cast<int16_t>(h); });
        const ListColumn column = DaysColumn(start, start);
        std::vector<double> out(1);
        ASSERT_EQ(GatherPeriodStats(out, &column, 1, 0, 0, 10), 0);
        EXPECT_NEAR(out[0], Ppm(12), 1e-12);  // slots 5 to 19
    }
    // The wind direction: the day's most frequent direction.
    {
        CalcHours hours({12, 13}, start, 2);
        hours.Fill([](int d, int h, int16_t code) -> int16_t { return code == 12 ? 30 : (h < 14 ? 6 + d : 9); });
        const ListColumn column = DaysColumn(start, {2001, 6, 2, 0, 0});
        std::vector<double> out(2);
        ASSERT_EQ(GatherPeriodStats(out, &column, 1, 0, 1, 13), 0);
        EXPECT_EQ(out[0], 6.0);
        EXPECT_EQ(out[1], 7.0);
    }
}

TEST_F(Gatherers, WeekdayClasses) {
    // 13 to 26 May 2001, two weeks; Wednesday 23 May is a listed holiday.
    // Every hour of a day holds 10 (weekday + 1) ppb.
    const DatePoint start{2001, 5, 13, 0, 0};
    const ListColumn column = DaysColumn(start, {2001, 5, 26, 0, 0});
    {
        CalcHours hours({4}, start, 14);
        hours.Fill([](int d, int, int16_t) { return static_cast<int16_t>(10 * (d % 7 + 1)); });
        std::vector<double> out(8);
        ASSERT_EQ(GatherWeekdayStats(out, &column, 0, 4), 0);
        EXPECT_NEAR(out[0], Ppm((10 + 10 + 40) / 3.0), 1e-12);  // two Sundays and the holiday
        EXPECT_NEAR(out[3], Ppm(40), 1e-12);                    // the other Wednesday, 16 May
        EXPECT_NEAR(out[6], Ppm(70), 1e-12);
        EXPECT_NEAR(out[7], Ppm(40), 1e-12);  // the mean of the daily means
        ASSERT_EQ(GatherWeekdayStats(out, &column, 1, 4), 0);
        EXPECT_NEAR(out[0], Ppm(40), 1e-12);
        EXPECT_NEAR(out[7], Ppm(70), 1e-12);
    }
    {
        // Directions: weekday + 1, but the first 6 hours of every day from 16.
        CalcHours hours({12, 13}, start, 14);
        hours.Fill([](int d, int h, int16_t code) -> int16_t {
            if (code == 12) return 30;
            return h < 6 ? 16 : static_cast<int16_t>(d % 7 + 1);
        });
        std::vector<double> out(9, 7.0);
        ASSERT_EQ(GatherWeekdayStats(out, &column, 0, 13), 0);
        EXPECT_EQ(out[0], 1.0);  // 36 hours from 1 against 18 from 16 and 18 from 4
        EXPECT_EQ(out[3], 4.0);
        EXPECT_EQ(out[5], 6.0);
        EXPECT_EQ(out[7], 16.0);  // 84 hours from 16
        EXPECT_EQ(out[8], 7.0);
    }
}

TEST_F(Gatherers, MonthsInFiscalOrCalendarOrder) {
    // Every hour of month m holds 10 m ppb, one more on odd days.
    const DatePoint fiscalStart{2001, 4, 1, 0, 0};
    CalcHours hours({4}, {2001, 1, 1, 0, 0}, 365 + 90);
    hours.Fill([](int d, int, int16_t) {
        int y = 2001, m = 1, day = 1;
        AddDays(&y, &m, &day, d);
        return static_cast<int16_t>(10 * m + day % 2);
    });

    std::vector<double> out(84, 7.0);
    const ListColumn fiscal = DaysColumn(fiscalStart, {2002, 3, 31, 0, 0});
    ASSERT_EQ(GatherMonthStats(out, &fiscal, 4, 1, 1), 0);
    EXPECT_NEAR(out[0], Ppm(41), 1e-12);   // April first: its maximum
    EXPECT_NEAR(out[11], Ppm(31), 1e-12);  // March last

    const ListColumn calendar = DaysColumn({2001, 1, 1, 0, 0}, {2001, 12, 31, 0, 0});
    ASSERT_EQ(GatherMonthStats(out, &calendar, 4, 2, 0), 0);
    // January first; 16 odd days of 31.
    EXPECT_NEAR(out[0], Ppm(10 + 16.0 / 31), 1e-12);
    EXPECT_NEAR(out[12], Ppm(11), 1e-12);              // highest daily mean
    EXPECT_NEAR(out[13], Ppm(10 + 16.0 / 31), 1e-12);  // mean of the daily means
    EXPECT_NEAR(out[14], Ppm(10), 1e-12);              // lowest daily mean
    EXPECT_NEAR(out[48], Ppm(11), 1e-12);              // highest hour
    EXPECT_EQ(out[49], -999.0);
    EXPECT_NEAR(out[50], Ppm(10), 1e-12);               // lowest hour
    EXPECT_NEAR(out[11], Ppm(120 + 16.0 / 31), 1e-12);  // December
    EXPECT_NEAR(out[83], Ppm(120), 1e-12);

    // A period that ends on 15 March covers January and February only; one
    // that starts on 10 January still reaches December.
    const ListColumn shortPeriod = DaysColumn({2001, 1, 1, 0, 0}, {2001, 3, 15, 0, 0});
    ASSERT_EQ(GatherMonthStats(out, &shortPeriod, 4, 0, 0), 0);
    EXPECT_NEAR(out[1], Ppm(20 + 14.0 / 28), 1e-12);
    EXPECT_EQ(out[2], -999.0);
    EXPECT_EQ(out[11], -999.0);
    const ListColumn lateStart = DaysColumn({2001, 1, 10, 0, 0}, {2001, 12, 31, 0, 0});
    ASSERT_EQ(GatherMonthStats(out, &lateStart, 4, 0, 0), 0);
    EXPECT_NEAR(out[0], Ppm(10 + 11.0 / 22), 1e-12);  // 10 to 31 January
    EXPECT_NEAR(out[11], Ppm(120 + 16.0 / 31), 1e-12);

    // Twelve values fill a buffer of twelve and no more.
    std::vector<double> twelve(12, 7.0);
    ASSERT_EQ(GatherMonthStats(twelve, &calendar, 4, 2, 0), 0);
    EXPECT_NEAR(twelve[5], Ppm(60 + 15.0 / 30), 1e-12);
}

TEST_F(Gatherers, MonthsOfAFreePeriodAreToldApartByTheirYear) {
    // 15 April 2001 to 14 April 2002: the first April runs from the 15th to
    // its end, and the April of 2002 is not among the twelve months. Every
    // hour of a day holds the day of the month in ppb.
    CalcHours hours({4}, {2001, 4, 1, 0, 0}, 400);
    hours.Fill([](int d, int, int16_t) {
        int y = 2001, m = 4, day = 1;
        AddDays(&y, &m, &day, d);
        return static_cast<int16_t>(day);
    });
    std::vector<double> out(12, 7.0);
    const ListColumn period = DaysColumn({2001, 4, 15, 0, 0}, {2002, 4, 14, 0, 0});
    ASSERT_EQ(GatherMonthStats(out, &period, 4, 0, 0), 0);
    EXPECT_NEAR(out[0], Ppm(22.5), 1e-12) << "the mean of days 15 to 30";
    EXPECT_NEAR(out[1], Ppm(16), 1e-12) << "May whole";
    EXPECT_NEAR(out[11], Ppm(16), 1e-12) << "March 2002 whole";
}

}  // namespace
}  // namespace tovrin

// The wind tallies of a day and a period, the speed classes, and the
// statistics by direction, on hourly records handed in as a calculation-mode
// caller does, and on one real month of the sample job.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <vector>

#include "testing/calc_hours_test_support.h"
#include "stats/direction_stats.h"
#include "little_endian.h"
#include "stats/stat_record.h"
#include "test_support.h"
#include "stats/wind_tally.h"

namespace tovrin {
namespace {

using testing::CalcHours;
using testing::DaysColumn;

constexpr DatePoint kMay1{2001, 5, 1, 0, 0};

// The records a day tally writes into, wired into a context.
struct DayContext {
    StatRecord day0[1], day5[1], hours[24], valid1[1], any6[1];
    StatContext c{};
    DayContext() {
        c.records[0] = day0;
        c.records[1] = valid1;
        c.records[3] = hours;
        c.records[5] = day5;
        c.records[6] = any6;
        for (int slot : {0, 1, 3, 5, 6}) c.mode[slot] = 1;
    }
};

// A day of n usable directions: hours 0-11 blow from 5, then hours from 9,
// and the last two of the n are calm (speed 0.3); later hours are missing.
void DirectionsDay(CalcHours& hours, int day, int n) {
    for (int h = 0; h < n; ++h) {
        const bool calm = h >= n - 2;
        hours.Set(day, h, 12, calm ? 3 : 25);
        hours.Set(day, h, 13, h < 12 ? 5 : 9);
    }
}

TEST(WindTally, DayIsValidWithMoreThanTwentyDirections) {
    struct Case {
        int directions;
        bool valid;
    } cases[] = {{21, true}, {20, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.directions);
        CalcHours hours({12, 13}, kMay1, 1);
        DirectionsDay(hours, 0, k.directions);
        const ListColumn column = DaysColumn(kMay1, kMay1);
        DayContext d;
        HourDirectionCounts hourTally{};
        DirectionTally().fill(0);
        std::array<double, 24> buffer{};
        ASSERT_EQ(TallyWindDay(&d.c, &column, buffer, &hourTally, 0), 0);

        EXPECT_EQ(d.c.hours, 24);
        EXPECT_EQ(d.c.validHours, k.directions);
        EXPECT_EQ(d.c.badHours, 24 - k.directions);
        EXPECT_EQ(d.day0[0].count, k.directions);
        EXPECT_EQ(d.day5[0].count, k.directions);
        EXPECT_EQ(d.hours[0].count, 1);
        EXPECT_EQ(d.hours[23].count, 0);
        EXPECT_EQ(hourTally[0][4], 1);                                       // hour 0 from direction 5
        EXPECT_EQ(hourTally[static_cast<size_t>(k.directions - 1)][16], 1);  // the last one calm
        EXPECT_EQ(DirectionTally()[5], 12);
        EXPECT_EQ(DirectionTally()[9], k.directions - 14);
        EXPECT_EQ(DirectionTally()[17], 2);
        // The most frequent direction and its hours, in both day records.
        EXPECT_EQ(d.day0[0].max, 5.0);
        EXPECT_EQ(d.day0[0].min, 12.0);
        EXPECT_EQ(d.day5[0].max, 5.0);
        EXPECT_EQ(d.day5[0].min, 12.0);
        EXPECT_EQ(d.c.validDays, k.valid ? 1 : 0);
        EXPECT_EQ(d.valid1[0].count, k.valid ? 1 : 0);
        EXPECT_EQ(d.any6[0].count, 1);
    }
}

TEST(WindTally, AllCalmDay) {
    CalcHours hours({12, 13}, kMay1, 1);
    hours.Fill([](int, int h, int16_t code) -> int16_t { return code == 12 ? static_cast<int16_t>(h % 4 + 1) : 7; });
    const ListColumn column = DaysColumn(kMay1, kMay1);
    std::array<double, 24> a{}, b{};

    DayContext d;
    ASSERT_EQ(TallyWindDay(&d.c, &column, a, nullptr, 0), 0);
    EXPECT_EQ(d.day0[0].count, 24);
    EXPECT_EQ(d.day0[0].max, 0.0);  // no direction but calm
    EXPECT_EQ(d.day0[0].min, -999.0);
    EXPECT_EQ(d.c.validDays, 1);

    DayContext s;
    ASSERT_EQ(TallyWindSpeedDay(&s.c, &column, a, b, 0), 0);
    const StatRecord& r = s.day0[0];
    EXPECT_EQ(r.maxSum, 17.0);  // most frequent direction: calm
    EXPECT_EQ(r.count, 24);
    EXPECT_DOUBLE_EQ(r.max, 0.4);
    EXPECT_EQ(r.minSum, 17.0);  // the direction at the highest speed
    EXPECT_NEAR(r.sum, 6 * (0.1 + 0.2 + 0.3 + 0.4), 1e-9);
}

TEST(WindTally, SpeedDaysKeepTheHighestSpeedAndItsDirection) {
    CalcHours hours({12, 13}, kMay1, 2);
    // Day 0: 22 hours at 2.0 m/s from 3, hour 5 at 7.5 from 6; hour 6's
    // speed and hour 7's direction missing. Day 1: 10 hours at 5.0 from 2.
    for (int h = 0; h < 24; ++h) {
        hours.Set(0, h, 12, 20);
        hours.Set(0, h, 13, 3);
    }
    hours.Set(0, 5, 12, 75);
    hours.Set(0, 5, 13, 6);
    hours.Set(0, 6, 12, -999);
    hours.Set(0, 7, 13, -993);
    for (int h = 0; h < 10; ++h) {
        hours.Set(1, h, 12, 50);
        hours.Set(1, h, 13, 2);
    }
    ListColumn column = DaysColumn(kMay1, {2001, 5, 2, 0, 0});
    DayContext d;
    StatRecord& r = d.day0[0];
    StatRecord& p = d.valid1[0];
    DirectionTally().fill(0);
    std::array<double, 24> a{}, b{};

    ASSERT_EQ(TallyWindSpeedDay(&d.c, &column, a, b, 0), 0);
    EXPECT_EQ(r.count, 22);
    EXPECT_DOUBLE_EQ(r.max, 7.5);
    EXPECT_EQ(r.minSum, 6.0);
    EXPECT_EQ(r.maxSum, 3.0);
    EXPECT_NEAR(r.sum, 21 * 2.0 + 7.5, 1e-9);
    EXPECT_EQ(d.day5[0].count, 22);
    EXPECT_EQ(d.c.validDays, 1);
    EXPECT_EQ(p.count, 1);
    EXPECT_NEAR(p.sum, r.sum, 1e-9);

    // The next day: fewer than 21 hours, so not valid; the period keeps its
    // highest speed of the first day.
    InitStatRecord(&r);
    column.start.day = 2;
    ASSERT_EQ(TallyWindSpeedDay(&d.c, &column, a, b, 0), 0);
    EXPECT_DOUBLE_EQ(r.max, 5.0);
    EXPECT_EQ(r.minSum, 2.0);
    EXPECT_EQ(d.c.validDays, 1);
    EXPECT_EQ(p.count, 1);
    EXPECT_DOUBLE_EQ(p.max, 7.5);
    EXPECT_EQ(p.minSum, 6.0);
    EXPECT_EQ(DirectionTally()[3], 21);
    EXPECT_EQ(DirectionTally()[6], 1);
    EXPECT_EQ(DirectionTally()[2], 10);

    // Slots 0 and 1 both off: nothing is done.
    DayContext off;
    off.c.mode[0] = 0;
    off.c.mode[1] = 0;
    EXPECT_EQ(TallyWindSpeedDay(&off.c, &column, a, b, 0), 1);
    EXPECT_EQ(off.day0[0].count, 0);
}

TEST(WindTally, SetModeDirection) {
    int32_t counts[16] = {};
    StatRecord r;
    r.count = 0;
    counts[6] = 4;
    SetModeDirection(&r, counts);  // an empty record has no direction
    EXPECT_EQ(r.max, -999.0);
    EXPECT_EQ(r.min, 0.0);
    r.count = 9;
    SetModeDirection(&r, counts);
    EXPECT_EQ(r.max, 7.0);
    EXPECT_EQ(r.min, 4.0);
    counts[6] = 0;  // counted hours, but all calm
    SetModeDirection(&r, counts);
    EXPECT_EQ(r.max, -999.0);
    EXPECT_EQ(r.min, 0.0);
}

TEST(WindTally, DaysGiveTheModeAndTheCalmShare) {
    CalcHours hours({12, 13}, kMay1, 2);
    // 48 hours: 30 from 11, 12 from 4, 4 calm, 2 missing.
    hours.Fill([](int day, int h, int16_t code) -> int16_t {
        const int i = day * 24 + h;
        if (code == 12) return i < 4 ? 2 : 30;
        if (i >= 46) return -999;
        return i < 34 ? 11 : 4;
    });
    const ListColumn column = DaysColumn(kMay1, {2001, 5, 2, 0, 0});
    std::array<double, 24> buffer{};

    StatRecord r;
    r.count = 0;
    DirectionTally().fill(0);
    ASSERT_EQ(TallyWindDays(&r, &column, buffer, 1, 13), 0);
    EXPECT_EQ(r.count, 46);
    EXPECT_EQ(r.max, 11.0);
    EXPECT_EQ(r.min, 4.0);
    EXPECT_DOUBLE_EQ(r.maxSum, 30 * 100.0 / 46);
    EXPECT_DOUBLE_EQ(r.minSum, 4 * 100.0 / 46);

    // Walk 0 reads the start day only.
    StatRecord one;
    one.count = 0;
    DirectionTally().fill(0);
    ASSERT_EQ(TallyWindDays(&one, &column, buffer, 0, 13), 0);
    EXPECT_EQ(one.count, 24);
    EXPECT_EQ(DirectionTally()[11], 20);

    ListColumn reversed = column;
    std::swap(reversed.start, reversed.end);
    EXPECT_EQ(TallyWindDays(&one, &reversed, buffer, 1, 13), -2);
}

TEST(SpeedClass, BoundsCompareInRoundedTenths) {
    const double bounds[7] = {0.0, 0.5, 1.3, 2.0, 3.0, 4.0, 6.0};
    struct Case {
        double speed;
        int speedClass;
        bool in;
    } cases[] = {
        {1.25, 3, true},  // 12.5 tenths become 13: the class from 1.3
        {1.25, 2, false}, {1.2, 3, false}, {1.2, 2, true}, {1.999, 3, false},  // 20 tenths: the next class
        {0.0, 1, true},   {0.5, 1, false}, {6.0, 7, true},                     // class 7 has no upper bound
        {45.0, 7, true},  {5.9, 7, false}, {5.9, 6, true}, {1.5, 0, false},    // not a class of the table
        {1.5, 8, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(InSpeedClass(k.speed, bounds, k.speedClass), k.in) << k.speed << " class " << k.speedClass;
}

// Two days across a month end, so that the month walk meets both months.
class DirectionStatsTest : public ::testing::Test {
protected:
    static constexpr DatePoint kStart{2001, 5, 31, 0, 0};
    static constexpr DatePoint kEnd{2001, 6, 1, 0, 0};
    DirectionStatsTest() : hours_({10, 12, 13}, kStart, 2), column_(DaysColumn(kStart, kEnd)) {
        column_.speedClasses = bounds_;
    }

    double bounds_[7] = {0.0, 0.5, 1.5, 3.0, 5.0, 8.0, 10.0};
    CalcHours hours_;
    ListColumn column_;
};

TEST_F(DirectionStatsTest, SpeedClassesShareTheHoursOfAllSpeeds) {
    // Hour i of the two days: ozone 10 + i ppb; speeds cycle through the
    // classes 2, 3, 4 and 7 (1.0, 2.0, 4.0, 12.3 m/s); the first 8 hours
    // from 3, the next 16 from 8, the second day from 16; hour 30 has no
    // ozone, hour 31 no direction.
    const int16_t speeds[4] = {10, 20, 40, 123};
    hours_.Fill([&](int day, int h, int16_t code) -> int16_t {
        const int i = day * 24 + h;
        switch (code) {
        case 10:
            return i == 30 ? -999 : static_cast<int16_t>(10 + i);
        case 12:
            return speeds[i % 4];
        default:
            return i == 31 ? -999 : (i < 8 ? 3 : i < 24 ? 8 : 16);
        }
    });
    DirectionStats all;
    ASSERT_EQ(StatsBySpeedClass(&all, &column_, 0, 10, 0), 0);
    EXPECT_EQ(all.total, 46);
    EXPECT_EQ(AllSpeedTotal(), 46);
    EXPECT_EQ(all.counts[2], 8);
    EXPECT_EQ(all.counts[7], 16);
    EXPECT_EQ(all.counts[15], 22);
    EXPECT_EQ(all.counts[16], 0);
    EXPECT_DOUBLE_EQ(all.shares[7], 16 * 100.0 / 46);
    EXPECT_NEAR(all.shareSum, 100.0, 1e-9);
    // Ozone in ppb: the stored values, 10 + i, in display units.
    EXPECT_NEAR(all.means[2], 10 + 3.5, 1e-9);   // hours 0-7
    EXPECT_NEAR(all.means[7], 10 + 15.5, 1e-9);  // hours 8-23
    EXPECT_EQ(all.means[0], 0.0);
    double sum = 0;
    for (int i = 0; i < 48; ++i)
        if (i != 30 && i != 31) sum += 10 + i;
    EXPECT_NEAR(all.sum, sum, 1e-9);
    EXPECT_NEAR(all.mean, sum / 46, 1e-9);

    // Class 4 (3.0 to 5.0 m/s): every fourth hour from hour 2; the shares are
    // of all speeds' hours.
    DirectionStats c4;
    ASSERT_EQ(StatsBySpeedClass(&c4, &column_, 0, 10, 4), 0);
    EXPECT_EQ(c4.counts[2], 2);   // hours 2, 6
    EXPECT_EQ(c4.counts[7], 4);   // 10, 14, 18, 22
    EXPECT_EQ(c4.counts[15], 5);  // 26, 34, 38, 42, 46 (30 has no ozone)
    EXPECT_EQ(c4.total, 11);
    EXPECT_DOUBLE_EQ(c4.shares[7], 4 * 100.0 / 46);
    EXPECT_EQ(AllSpeedTotal(), 46);  // only class 0 sets it

    // A class past the table counts as class 7; the raw flag keeps ppm.
    DirectionStats c7, past;
    ASSERT_EQ(StatsBySpeedClass(&c7, &column_, 1, 10, 7), 0);
    ASSERT_EQ(StatsBySpeedClass(&past, &column_, 1, 10, 12), 0);
    EXPECT_EQ(c7.total, 11);  // hours 3, 7, ..., 47 but 31
    EXPECT_EQ(past.total, c7.total);
    EXPECT_NEAR(past.means[2], (0.013 + 0.017) / 2, 1e-12);

    // Without class bounds no hour is placed in a class.
    column_.speedClasses = nullptr;
    DirectionStats none;
    ASSERT_EQ(StatsBySpeedClass(&none, &column_, 0, 10, 4), 0);
    EXPECT_EQ(none.total, 0);
}

TEST_F(DirectionStatsTest, ThresholdAndHourFilters) {
    // Ozone 0.061 ppm in hours 0-9 of each day, 0.060 after; all from 12.
    hours_.Fill([](int, int h, int16_t code) -> int16_t {
        switch (code) {
        case 10:
            return h < 10 ? 61 : 60;
        case 12:
            return 30;
        default:
            return 12;
        }
    });
    DirectionStats s;
    s.threshold = 0.06;
    ASSERT_EQ(StatsByDirection(&s, &column_, 1, 10, 3), 0);
    EXPECT_EQ(s.counts[11], 48);
    EXPECT_EQ(s.countsAbove[11], 20);  // 0.061 is above 0.06, 0.060 is not
    EXPECT_EQ(s.totalAbove, 20);
    EXPECT_DOUBLE_EQ(s.sharesAbove[11], 20 * 100.0 / 48);
    EXPECT_DOUBLE_EQ(s.shareAboveAll, 20 * 100.0 / 48);
    EXPECT_EQ(s.threshold, 0.0);  // the call cleared the record

    // Day bands by month: May 6 to 19, June 8 to 10. Hour h (1 to 24) is
    // inside when start <= h < end: 13 hours on 31 May, 2 on 1 June.
    int32_t starts[12] = {}, ends[12] = {};
    starts[4] = 6;
    ends[4] = 19;
    starts[5] = 8;
    ends[5] = 10;
    column_.bandStarts = starts;
    column_.bandEnds = ends;
    column_.count = 12;
    DirectionStats inside, outside, all;
    ASSERT_EQ(StatsByDirection(&inside, &column_, 1, 10, 1), 0);
    ASSERT_EQ(StatsByDirection(&outside, &column_, 1, 10, 2), 0);
    ASSERT_EQ(StatsByDirection(&all, &column_, 1, 10, 3), 0);
    EXPECT_EQ(inside.total, 15);
    EXPECT_EQ(outside.total, 33);
    EXPECT_EQ(all.total, 48);
    // Inside on 31 May: hours 6-18, slots 5-17; of those slots 5-9 hold 0.061.
    // On 1 June hours 8 and 9, slots 7 and 8: both 0.061.
    EXPECT_NEAR(inside.mean, (7 * 0.061 + 8 * 0.060) / 15, 1e-12);
}

// One real month of the sample job: the direction frequencies and the mean
// wind speeds by direction agree with a count made here from the data
// file's bytes.
TEST(DirectionStatsSample, RealMonthAgreesWithAnIndependentCount) {
    namespace fs = std::filesystem;
    const fs::path data = fs::path(AMBRIX_SOURCE_DIR) / "sample" / "Data01";
    const fs::path march = data / "200303.01R";
    const fs::path april = data / "200304.01R";
    if (!fs::exists(march) || !fs::exists(april))
        GTEST_SKIP() << "sample data files not made (scripts/setup runs sample_convert)";

    // Stored wind speed and direction of every record of a file.
    struct Hour {
        int16_t speed, direction;
    };
    auto records = [](const fs::path& path) {
        const std::string bytes = testing::ReadBytes(path);
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        const int n = LoadLE16(p) & 0x7FFF;
        int speedAt = -1, directionAt = -1;
        for (int i = 0; i < n; ++i) {
            const int16_t code = LoadLE16s(p + 2 + 2 * i);
            if (code == 12) speedAt = i;
            if (code == 13) directionAt = i;
        }
        std::vector<Hour> out;
        if (speedAt < 0 || directionAt < 0) return out;
        for (size_t at = 2 + 2 * static_cast<size_t>(n); at + 2 * static_cast<size_t>(n) <= bytes.size();
             at += 2 * static_cast<size_t>(n))
            out.push_back({LoadLE16s(p + at + 2 * speedAt), LoadLE16s(p + at + 2 * directionAt)});
        return out;
    };
    std::vector<Hour> hours = records(march);
    const std::vector<Hour> next = records(april);
    ASSERT_EQ(hours.size(), 31u * 24);
    ASSERT_FALSE(next.empty());

    // The day runs from hour 1 to hour 24: drop 1 March hour 0 and take
    // 1 April hour 0 as the last hour of 31 March.
    hours.erase(hours.begin());
    hours.push_back(next.front());
    int counts[17] = {};
    double sums[17] = {};
    int total = 0;
    auto isStatus = [](int v) { return v < -990 || v == 991 || v == 992 || v == 993 || v == 999; };
    for (const Hour& h : hours) {
        if (isStatus(h.speed) || isStatus(h.direction)) continue;
        const int d = h.speed <= 4 ? 17 : h.direction;  // calm at 0.4 m/s and below
        if (d < 1 || d > 17) continue;
        ++counts[d - 1];
        sums[d - 1] += h.speed / 10.0;
        ++total;
    }
    ASSERT_GT(total, 600);  // a month of real data with few gaps

    testing::JobInFolder job(data);
    ListColumn column = DaysColumn({2003, 3, 1, 0, 0}, {2003, 3, 31, 0, 0});
    column.station = 1;
    column.kind = 0;
    DirectionStats bySpeed, byDirection;
    ASSERT_EQ(StatsBySpeedClass(&bySpeed, &column, 0, 12, 0), 0);
    ASSERT_EQ(StatsByDirection(&byDirection, &column, 0, 12, 3), 0);
    EXPECT_EQ(bySpeed.total, total);
    for (int k = 0; k < 17; ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(bySpeed.counts[k], counts[k]);
        EXPECT_EQ(byDirection.counts[k], counts[k]);
        EXPECT_NEAR(bySpeed.shares[k], counts[k] * 100.0 / total, 1e-9);
        const double mean = counts[k] == 0 ? 0.0 : sums[k] / counts[k];
        EXPECT_NEAR(bySpeed.means[k], mean, 1e-9);
        EXPECT_NEAR(byDirection.means[k], mean, 1e-9);
    }
}

}  // namespace
}  // namespace tovrin

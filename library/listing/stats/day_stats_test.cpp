// The day walk: valid-day rules, windows and term types, record steps,
// runs over the daily limit, the 98 % / 2 % exclusion, and a plain
// recomputation of the figures on random days.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "dates.h"
#include "day_blocks.h"
#include "stats/day_stats.h"
#include "item_codes.h"
#include "list_column.h"
#include "test_support.h"

namespace tovrin {
namespace {

using Date = std::tuple<int32_t, int32_t, int32_t>;

// Days held in memory: a function of the date and hour, -999.0 where it
// says nothing; holidays as a set of dates.
class MemoryDays : public StatDaySource {
public:
    // Left as it is, this makes each day read hold 24 bad hours. Tests that look at the return
    // code, the days read or the display flag need no more than that.
    std::function<double(const Date&, int32_t)> value = [](const Date&, int32_t) { return -999.0; };
    std::set<Date> holidays;
    // Indexed by month minus one. A month left at 0 and 0 has an empty band, because no h
    // satisfies 0 <= h and h < 0.
    int32_t bandStart[12] = {}, bandEnd[12] = {};
    int32_t daysRead = 0;
    bool lastDisplayHours = false;

    // The item is ignored, so a test's values are the same whichever item is walked. The item
    // number acts through the walk alone: its step grid, its valid-day threshold and its exclusion
    // rule.
    void ReadDay(std::span<double, 24> day, const ListColumn& column, int32_t, bool displayHours) override {
        const Date d{column.start.year, column.start.month, column.start.day};
        for (int32_t h = 0; h < 24; ++h) day[static_cast<size_t>(h)] = value(d, h);
        ++daysRead;
        lastDisplayHours = displayHours;
    }
    // The walk passes its own copy of the column, so the caller's column stays as it was. The copy
    // points into this object, which must therefore outlive the walk. Both count and bandCapacity
    // have to be set, since the walk takes the smaller of the two as the number of months that
    // have a band.
    void LoadTermBands(ListColumn& column) override {
        column.bandStarts = bandStart;
        column.bandEnds = bandEnd;
        column.bandCapacity = 12;
        column.count = 12;
    }
    void MakeHolidayList(const ListColumn&) override {}
    // Substitute Mondays are not modelled: mode 2 answers false, and mode 3 is the listed dates
    // plus Sundays.
    bool IsHoliday(const ListColumn& day, int32_t mode) override {
        const Date d{day.start.year, day.start.month, day.start.day};
        const bool listed = holidays.count(d) != 0;
        const int32_t weekday = DayOfWeek(day.start.year, day.start.month, day.start.day);
        switch (mode) {
        case 0: return listed;
        case 1: return weekday == 0;
        case 3: return listed || weekday == 0;
        default: return false;
        }
    }
};

// The hours 0 and 23 take in both end days whole. The walk looks at them when clipFlag is set,
// which a test does for itself.
ListColumn Period(int32_t y0, int32_t m0, int32_t d0, int32_t y1, int32_t m1, int32_t d1) {
    ListColumn c;
    c.start = {y0, m0, d0, 0, 0};
    c.end = {y1, m1, d1, 23, 0};
    return c;
}

// A context with one record per listed slot, mode 1 and a fixed record.
struct Slots {
    // The context refers to the vectors below rather than holding records of its own, which is how
    // at() sees what a walk wrote. The vectors must not be resized once the constructor has run,
    // and a copied Slots would still write into the original's records.
    StatContext context;
    std::vector<StatRecord> records[kStatSlots];
    Slots(std::initializer_list<int32_t> slots, int32_t from, int32_t to, size_t perSlot = 1) {
        context.termFrom = from;
        context.termTo = to;
        for (int32_t k : slots) {
            records[k].assign(perSlot, StatRecord{});
            context.records[k] = records[k];
            context.mode[k] = 1;
        }
    }
    StatRecord& at(int32_t slot, size_t i = 0) { return records[slot][i]; }
};

// Walks up to the end date unless walk is 0. The buffer needs no initial values, because ReadDay
// fills all 24 before the walk looks at one; it is dropped afterwards, so a test that wants the
// last day must pass its own buffer.
int32_t Walk(MemoryDays& days, Slots& s, const ListColumn& column, int32_t item, int32_t walk = 1) {
    double buffer[24];
    return CalcDayStatsFrom(days, &s.context, &column, buffer, walk, item);
}

TEST(DayStats, ValidDayNeedsTwentyHoursOnTheFullDayAndOneOnAShortWindow) {
    struct Case {
        int32_t item, from, to, validHours;
        bool valid;
        const char* why;
    };
    // The threshold follows from the window length, to - from + 1. Hours 1-24 give 24 and need 20
    // valid hours; hours 6-20 give 15 and hours 1-23 give 23, both below 24, so one hour is
    // enough, or three for items 7, 8 and 19.
    const Case cases[] = {
        {2, 1, 24, 19, false, "19 hours of a full day"},
        {2, 1, 24, 20, true, "20 hours"},
        {2, 6, 20, 1, true, "one hour on a short window"},
        {7, 6, 20, 2, false, "items 7, 8 and 19 need three"},
        {7, 6, 20, 3, true, ""},
        {19, 1, 23, 3, true, "a window of 23 hours is short"},
        {2, 6, 20, 0, false, "no hour"},
    };
    for (const Case& c : cases) {
        MemoryDays days;
        // The valid hours sit inside every window tested: hours 6 to 6 + n - 1 (1-based 7...).
        days.value = [&](const Date&, int32_t h) { return h >= 5 && h < 5 + c.validHours ? 0.5 : -999.0; };
        // Twenty hours counted from h = 5 would run past h = 23 and leave 19 in the day, so the
        // long cases start at h = 0.
        if (c.validHours >= 15) days.value = [&](const Date&, int32_t h) { return h < c.validHours ? 0.5 : -999.0; };
        Slots s({1, 8}, c.from, c.to);
        ASSERT_EQ(Walk(days, s, Period(2001, 5, 1, 2001, 5, 1), c.item), 0);
        EXPECT_EQ(s.context.validDays, c.valid ? 1 : 0) << c.why;
        EXPECT_EQ(s.at(1).count, c.valid ? 1 : 0) << c.why;
        EXPECT_EQ(s.context.hours, 24);
        // Bad hours are counted over the whole day, before the window is looked at, so the figure
        // does not depend on from and to.
        EXPECT_EQ(s.context.badHours, 24 - c.validHours);
    }
}

TEST(DayStats, RadiationDaysAreWholeOrInvalid) {
    for (int32_t item : {17, 20}) {
        for (int32_t missing : {0, 1}) {
            MemoryDays days;
            // One gap leaves 23 hours. A bad hour raises the threshold for items 17 and 20 from 1
            // to 24, so 23 fails for slots 1, 7 and 8 alike, though it would pass the usual 20.
            days.value = [&](const Date&, int32_t h) { return h == 12 && missing ? -999.0 : 0.25; };
            Slots s({1, 7, 8, 6}, 1, 24);
            Walk(days, s, Period(2001, 6, 1, 2001, 6, 1), item);
            const int32_t want = missing ? 0 : 1;
            EXPECT_EQ(s.at(1).count, want) << item << " missing " << missing;
            EXPECT_EQ(s.at(7).count, want) << item << " missing " << missing;
            EXPECT_EQ(s.at(8).count, want) << item << " missing " << missing;
            EXPECT_EQ(s.at(6).count, 1) << "slot 6 takes any day with an hour";
        }
    }
    // With nothing missing a single window hour makes the day.
    MemoryDays days;
    days.value = [](const Date&, int32_t) { return 0.25; };
    // The window 13-13 is h = 12 alone. The day has no bad hour, so the threshold is 1 and this
    // one window hour meets it.
    Slots s({1}, 13, 13);
    Walk(days, s, Period(2001, 6, 1, 2001, 6, 1), 17);
    EXPECT_EQ(s.context.validDays, 1);
}

// One value a day (every hour of the day the same), by day number from 0.
std::function<double(const Date&, int32_t)> DailyValues(const ListColumn& period, std::vector<double> values) {
    const int32_t first = DateCount(period.start.year, period.start.month, period.start.day);
    // Both captures are copies, so the function stays usable after the arguments are gone.
    return [first, values](const Date& d, int32_t) {
        // A date before the period gives a negative difference, which becomes a huge size_t and
        // fails the bounds test below, so it reads as missing just like a date past the last
        // value.
        const auto i = static_cast<size_t>(DateCount(std::get<0>(d), std::get<1>(d), std::get<2>(d)) - first);
        return i < values.size() ? values[i] : -999.0;
    };
}

TEST(DayStats, RunsOfDaysOverTheDailyLimit) {
    // A day of -999.0 has no window hour and is invalid. It resets the run instead of counting as
    // a day under the limit.
    const double over = 0.05, under = 0.03, none = -999.0;
    struct Case {
        std::vector<double> days;
        double limitA;
        int32_t runDays;
        const char* why;
    };
    // A run is noticed on its second day, which therefore adds 2; each later day adds 1. Three
    // days over give 0 + 2 + 1 = 3, and two runs of two give 2 + 2 = 4. A single day over never
    // has an over-limit neighbour and adds nothing.
    const Case cases[] = {
        {{over, over, over}, 0.04, 3, "one run of three"},
        {{over, over, under, over, over}, 0.04, 4, "two runs of two"},
        {{under, over, under}, 0.04, 0, "a single day over"},
        {{over, none, over}, 0.04, 0, "a missing day breaks the run"},
        // The borderline days: a day is judged on the step grid of its item
        // (0.001 ppm), as the day counts over the limit are, so a day is in
        // a run exactly when it is itself counted as over the limit.
        {{0.0404, 0.0404}, 0.04, 0, "0.0404 is 0.040 on the grid: not over"},
        {{0.0405, 0.0405}, 0.04, 2, "0.0405 is 0.041 on the grid: over, a run of two"},
        {{0.0404, 0.0405, 0.0405}, 0.04, 2, "the first day is not over, the run is the last two"},
        {{over, over}, 0.0, 0, "no positive limit, no runs"},
    };
    for (const Case& c : cases) {
        const ListColumn period = Period(2001, 1, 1, 2001, 1, static_cast<int32_t>(c.days.size()));
        MemoryDays days;
        // The hours are put on the grid before they are averaged, so a day of 0.0404 is already
        // 0.040 when its daily mean is formed.
        days.value = DailyValues(period, c.days);
        Slots s({7}, 1, 24);
        s.context.mode[7] = 2;
        s.context.dayLimits[0] = c.limitA;
        s.context.dayLimits[1] = -1.0;
        Walk(days, s, period, 2);
        // The end of the walk stores the number of run days in atOrOverC of the slot 7 record,
        // replacing whatever was counted there, so this field holds the run result here.
        EXPECT_EQ(s.at(7).atOrOverC, c.runDays) << c.why;
        // Every day of a run is a day over the limit.
        if (c.runDays > 0) {
            // Comparing the two counters directly works because these periods are too short for an
            // exclusion: 2 % of 5 days is 0.1, which rounds to 0, so no day is taken back out of
            // overA.
            EXPECT_GE(s.at(7).overA, c.runDays) << c.why;
        }
        if (c.days.front() == 0.0404) {
            EXPECT_EQ(s.at(7).overA, c.runDays) << c.why;
        }
    }
}

TEST(DayStats, ExclusionCountFollowsTheValidDays) {
    struct Case {
        int32_t item, days, excluded;
        const char* why;
    };
    const Case cases[] = {
        {1, 365, 7, "2 % of 365 is 7.3"},
        {4, 365, 7, "98 % of 365 is 357.7, which rounds to 358"},
        {1, 25, 1, "0.5 rounds up to 1"},
        {4, 25, 0, "24.5 rounds up to 25"},
        {2, 1600, 32, "more days than a list of 30 could hold"},
    };
    for (const Case& c : cases) {
        ListColumn period = Period(2001, 1, 1, 2001, 1, 1);
        // The end date is itself walked, hence days - 1.
        AddDays(&period.end.year, &period.end.month, &period.end.day, c.days - 1);
        // Day k has the value (k + 1) / 1000: the ranks are known.
        std::vector<double> values;
        for (int32_t k = 0; k < c.days; ++k) values.push_back((k + 1) / 1000.0);
        MemoryDays days;
        days.value = DailyValues(period, values);
        Slots s({7}, 1, 24);
        s.context.mode[7] = 2;
        s.context.dayLimits[0] = 10.0;  // far above: nothing over, nothing cleared by the limit
        s.context.dayLimits[1] = -1.0;
        ASSERT_EQ(Walk(days, s, period, c.item), 0);
        // With 25 days of item 1, e is 1: the 0.025 of the last day is taken out, the count is 24,
        // the maximum becomes 0.024 and the sum 0.300. Item 4 has e = 0 for the same days and
        // keeps 0.025 as its maximum.
        const StatRecord& r = s.at(7);
        EXPECT_EQ(r.count, c.days - c.excluded) << c.why;
        // The exclusion value is the (e + 1)-th largest day.
        EXPECT_DOUBLE_EQ(r.max, (c.days - c.excluded) / 1000.0) << c.why;
        // The sum keeps exactly the days kept: 1 + 2 + ... + (n - e) thousandths.
        const double kept = c.days - c.excluded;
        // The excluded days are subtracted from a sum that already held them, which leaves
        // rounding residue in the last bits; hence a tolerance instead of equality.
        EXPECT_NEAR(r.sum, kept * (kept + 1) / 2 / 1000.0, 1e-9) << c.why;
    }
}

TEST(DayStats, ExcludedDaysLeaveTheCountersAndClearThemUnderTheLimit) {
    // 50 days: e = 1. Days: 48 at 0.030, one at 0.050, one at 0.070.
    ListColumn period = Period(2001, 3, 1, 2001, 4, 19);
    // 2 % of 50 is exactly 1, so the walk drops the 0.070 day and reports the next largest, 0.050,
    // as the maximum.
    std::vector<double> values(50, 0.030);
    values[10] = 0.050;
    values[20] = 0.070;
    struct Case {
        double a, b;
        int32_t overA, overB;
        const char* why;
    };
    // In both cases 0.050 and 0.070 lie over B, so dropping 0.070 leaves overB at 1. With A =
    // 0.045 that stands. With A = 0.06 the maximum 0.050 is below A, and the clearing takes the B
    // counters along with the A counters, so overB ends at 0 although 0.050 is over 0.04.
    const Case cases[] = {
        {0.045, 0.04, 1, 1, "0.070 is taken out again; 0.050 stays over both"},
        {0.06, 0.04, 0, 0, "the exclusion value 0.050 is below A: the counters are cleared"},
    };
    for (const Case& c : cases) {
        MemoryDays days;
        days.value = DailyValues(period, values);
        Slots s({7}, 1, 24);
        s.context.mode[7] = 3;
        s.context.dayLimits[0] = c.a;
        s.context.dayLimits[1] = c.b;
        Walk(days, s, period, 2);
        const StatRecord& r = s.at(7);
        EXPECT_DOUBLE_EQ(r.max, 0.050) << c.why;
        EXPECT_EQ(r.count, 49) << c.why;
        EXPECT_EQ(r.overA, c.overA) << c.why;
        EXPECT_EQ(r.overB, c.overB) << c.why;
    }
    // A limit of 0.0 clears nothing and still forms the exclusion value.
    MemoryDays days;
    days.value = DailyValues(period, values);
    Slots s({7}, 1, 24);
    s.context.mode[7] = 2;
    s.context.dayLimits[1] = -1.0;
    Walk(days, s, period, 2);
    EXPECT_DOUBLE_EQ(s.at(7).max, 0.050);
    // All 50 days lie above 0.0 and the excluded one is taken back, leaving 49. The run count
    // stays 0 because runs are followed for a positive limit alone.
    EXPECT_EQ(s.at(7).overA, 49);
    EXPECT_EQ(s.at(7).atOrOverC, 0);
}

TEST(DayStats, TotalOfItem1011FromTheMeanHour) {
    MemoryDays days;
    days.value = [](const Date&, int32_t h) { return h < 12 ? 0.002 : 0.004; };
    // Slot 7 receives the total, but the mean hour comes from the sum and count of slot 5, so both
    // must be on. The mean is (12 * 0.002 + 12 * 0.004) / 24 = 0.003.
    Slots s({5, 7}, 1, 24);
    Walk(days, s, Period(2001, 7, 1, 2001, 7, 10), 1011);
    EXPECT_NEAR(s.at(7).total, 10 * 86400.0 * 0.003, 1e-9);
    EXPECT_EQ(s.at(7).count, 10);  // no exclusion for the total
}

TEST(DayStats, RecordStepsAdvanceByDayOrMonthOnAWalkOnly) {
    MemoryDays days;
    days.value = [](const Date& d, int32_t) { return std::get<2>(d) / 100.0; };
    Slots s({1, 6}, 1, 24, 4);
    s.context.step[1] = 1;   // a record a day
    s.context.step[6] = -1;  // a record a month
    // Starting at 1 shows that the walk begins at the context's index: record 0 stays empty,
    // January goes to record 1 and February to record 2.
    s.context.index[6] = 1;
    const ListColumn period = Period(2001, 1, 30, 2001, 2, 2);
    Walk(days, s, period, 2);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(s.at(1, i).count, 1) << i;
    EXPECT_DOUBLE_EQ(s.at(1, 2).max, 0.01);  // 1 February
    EXPECT_EQ(s.at(6, 0).count, 0);
    EXPECT_EQ(s.at(6, 1).count, 2);  // 30 and 31 January
    EXPECT_EQ(s.at(6, 2).count, 2);
    EXPECT_EQ(s.context.index[6], 1) << "the context's own indexes stay";
    EXPECT_EQ(days.daysRead, 4);

    // walk 0: the start day only.
    MemoryDays one;
    one.value = days.value;
    Slots t({1}, 1, 24);
    // With walk 0 the end date plays no part: one day is read although the period covers four.
    Walk(one, t, period, 2, 0);
    EXPECT_EQ(one.daysRead, 1);
    EXPECT_EQ(t.context.hours, 24);
}

TEST(DayStats, IndexesPastTheRecordArrayAreNotWritten) {
    MemoryDays days;
    days.value = [](const Date&, int32_t) { return 0.01; };
    Slots s({1}, 1, 24, 2);
    s.context.step[1] = 1;
    Walk(days, s, Period(2001, 1, 1, 2001, 1, 5), 2);  // five days into two records
    EXPECT_EQ(s.at(1, 0).count, 1);
    EXPECT_EQ(s.at(1, 1).count, 1);
    // Running out of records does not stop the walk. The day totals belong to the context and go
    // on counting for the three days that have no record.
    EXPECT_EQ(s.context.validDays, 5);
}

TEST(DayStats, TermTypesChooseTheWindowHours) {
    // Negative values only: slot 0 sees the night-time hours.
    {
        MemoryDays days;
        days.value = [](const Date&, int32_t h) { return h < 6 ? -0.05 : 0.30; };
        // Term type -2 takes an hour by its sign, not its position. 24 - (-2) + 1 is 27, which is
        // not below 24, so it is the negative termFrom itself that lowers the threshold to 1 and
        // lets six hours make a valid day.
        Slots s({0, 5}, -2, 24);
        Walk(days, s, Period(2001, 8, 1, 2001, 8, 1), 2);
        EXPECT_EQ(s.at(0).count, 6);
        EXPECT_NEAR(s.at(0).sum, -0.30, 1e-12);
        EXPECT_EQ(s.at(5).count, 24);
        EXPECT_EQ(s.context.validHours, 6);
        EXPECT_EQ(s.context.validDays, 1) << "a negative term type is a short window";
    }
    // Time bands by month: February's band is hours 8 to 16 (h from 8 below 16).
    {
        MemoryDays days;
        days.bandStart[1] = 8;
        days.bandEnd[1] = 16;
        // Each hour carries its own number as its value, so the minimum and maximum show which
        // hours the band let through: 8 is in and 16 is out.
        days.value = [](const Date&, int32_t h) { return h; };
        Slots s({0}, -1, 24);
        Walk(days, s, Period(2001, 2, 3, 2001, 2, 3), 15);
        EXPECT_EQ(s.at(0).count, 8);
        EXPECT_EQ(s.at(0).min, 8.0);
        EXPECT_EQ(s.at(0).max, 15.0);
    }
    // Holidays: 2001-05-03 is listed, 2001-05-06 a Sunday; mode 0 takes only listed days.
    for (int32_t mode : {0, 3}) {
        MemoryDays days;
        days.holidays = {{2001, 5, 3}};
        days.value = [](const Date&, int32_t) { return 1.0; };
        // With term type -3 the second window number is not an hour but the mode handed to
        // IsHoliday. Mode 0 takes 3 May alone, 24 hours; mode 3 adds the Sunday, 48 hours.
        Slots s({0}, -3, mode);
        Walk(days, s, Period(2001, 5, 1, 2001, 5, 7), 15);
        EXPECT_EQ(s.at(0).count, mode == 0 ? 24 : 48) << mode;
    }
}

TEST(DayStats, WeekdayModeSortsWindowHoursByWeekdayClass) {
    MemoryDays days;
    days.holidays = {{2001, 5, 3}};  // a Thursday
    days.value = [](const Date&, int32_t) { return 2.0; };
    // Slot 0 is indexed by weekday here, 0 for Sundays and holidays and 1 to 6 for Monday to
    // Saturday, so it needs at least seven records.
    Slots s({0, 1}, 1, 24, 8);
    s.context.weekdayMode = 1;
    s.context.step[0] = 1;  // cleared by the weekday mode
    Walk(days, s, Period(2001, 4, 30, 2001, 5, 6), 15);  // Monday to Sunday
    // Unlike the record indexes, which the walk copies, the steps are cleared in the caller's own
    // context. A context used again after a weekday walk no longer advances its records.
    EXPECT_EQ(s.context.step[0], 0);
    // In weekday mode slot 0 is fed hour by hour and the daily entry is skipped, so its counts are
    // hours: two days of 24.
    EXPECT_EQ(s.at(0, 0).count, 48) << "the holiday and the Sunday";
    EXPECT_EQ(s.at(0, 4).count, 0) << "Thursday was a holiday";
    for (size_t k : {1, 2, 3, 5, 6}) EXPECT_EQ(s.at(0, k).count, 24) << k;
    EXPECT_EQ(s.at(1, 0).count, 7) << "other slots keep their record";
}

TEST(DayStats, ClippedHoursAreNeitherCountedNorBad) {
    MemoryDays days;
    days.value = [](const Date&, int32_t) { return 1.0; };
    Slots s({5}, 1, 24);
    ListColumn period = Period(2001, 5, 1, 2001, 5, 2);
    period.clipFlag = 1;
    period.start.hour = 10;  // hours 10-23 of the first day
    period.end.hour = 3;     // hours 0-3 of the last day
    Walk(days, s, period, 15);
    // A clipped hour is skipped before its value is examined, so it is neither a reading nor a bad
    // hour. The context's hours still grow by 24 for each day walked, which gives 48 below.
    EXPECT_EQ(s.at(5).count, 14 + 4);
    EXPECT_EQ(s.context.badHours, 0);
    EXPECT_EQ(s.context.hours, 48);
}

TEST(DayStats, BlocksNeedSixHoursAndSlot9EveryWindowHour) {
    MemoryDays days;
    // Block 0-7 has 5 values, 8-15 has 8 values, 16-23 has 6.
    days.value = [](const Date&, int32_t h) { return (h < 5 || h >= 8) && h != 17 && h != 18 ? 3.0 : -999.0; };
    // Nineteen hours of the full window are present. Slot 2 judges each block by itself and takes
    // the two with 8 and 6 hours; slot 9 wants all 24 and takes nothing.
    Slots s({2, 9}, 1, 24);
    Walk(days, s, Period(2001, 5, 1, 2001, 5, 1), 15);
    EXPECT_EQ(s.at(2).count, 2);
    EXPECT_EQ(s.at(9).count, 0);
    Slots t({9}, 9, 16);  // hours 8 to 15 are all there
    MemoryDays again;
    again.value = days.value;
    Walk(again, t, Period(2001, 5, 1, 2001, 5, 1), 15);
    EXPECT_EQ(t.at(9).count, 1);
}

TEST(DayStats, RefusesWhatItCannotWalk) {
    MemoryDays days;
    Slots s({1}, 1, 24);
    const ListColumn reversed = Period(2001, 5, 2, 2001, 5, 1);
    // The period is checked before the walk starts, so a refusal reads no day and leaves the
    // context untouched.
    EXPECT_EQ(Walk(days, s, reversed, 2), -2);
    EXPECT_EQ(days.daysRead, 0);
    double small[10];
    const ListColumn ok = Period(2001, 5, 1, 2001, 5, 1);
    EXPECT_EQ(CalcDayStatsFrom(days, &s.context, &ok, small, 1, 2), -1);
    // An end date that is not on the calendar still ends the walk.
    MemoryDays feb;
    Slots t({1}, 1, 24);
    // 2001 has no 29 February, so the day after the 28th is 1 March. That never equals the end
    // date, but it lies after it, and this ends the walk after two days.
    EXPECT_EQ(Walk(feb, t, Period(2001, 2, 27, 2001, 2, 30), 2), 0);
    EXPECT_EQ(feb.daysRead, 2);
    // A slot with a mode and no records is switched off.
    Slots u({}, 1, 24);
    // The setup writes the 0 into the caller's context, which is why it can be read back after the
    // walk.
    u.context.mode[1] = 2;
    Walk(days, u, ok, 2);
    EXPECT_EQ(u.context.mode[1], 0);
}

TEST(DayStats, AirItemsReadDisplayHours) {
    MemoryDays days;
    Slots s({1}, 1, 24);
    // Items 30 and 31 stand on either side of the boundary: display hours are asked for up to and
    // including item 30.
    Walk(days, s, Period(2001, 5, 1, 2001, 5, 1), 30);
    EXPECT_TRUE(days.lastDisplayHours);
    Walk(days, s, Period(2001, 5, 1, 2001, 5, 1), 31);
    EXPECT_FALSE(days.lastDisplayHours);
}

// Property: on random days with random gaps, the walk's figures agree with a
// plain recomputation.
TEST(DayStats, AgreesWithAPlainRecomputationOnRandomDays) {
    std::mt19937 random(20240601);
    for (int round = 0; round < 40; ++round) {
        // Even rounds use the full day with its threshold of 20 hours. Odd rounds draw a start
        // from 1 to 12 and an end from that start up to 24, so windows of one hour occur too.
        const int32_t from = round % 2 == 0 ? 1 : 1 + static_cast<int32_t>(random() % 12);
        const int32_t to = round % 2 == 0 ? 24 : from + static_cast<int32_t>(random() % (25 - from));
        const int32_t nDays = 1 + static_cast<int32_t>(random() % 60);
        const double gapShare = (random() % 60) / 100.0;
        // Starting in mid-December takes the longer periods over a month end and the year end.
        ListColumn period = Period(2003, 12, 15, 2003, 12, 15);
        AddDays(&period.end.year, &period.end.month, &period.end.day, nDays - 1);

        std::map<std::pair<int32_t, int32_t>, double> data;
        std::uniform_real_distribution<double> share(0.0, 1.0);
        for (int32_t d = 0; d < nDays; ++d) {
            for (int32_t h = 0; h < 24; ++h) {
                // Whole thousandths already lie on item 2's grid, so the walk's rounding of the
                // hours changes nothing and the plain sums can use the values as they are.
                double v = static_cast<double>(random() % 200) / 1000.0;  // stored integers / 1000
                // Two different missing codes are mixed in, and both must come out as bad hours.
                if (share(random) < gapShare) v = random() % 3 == 0 ? -992.0 : -999.0;
                data[{d, h}] = v;
            }
        }
        MemoryDays days;
        const int32_t first = DateCount(2003, 12, 15);
        days.value = [&](const Date& dt, int32_t h) {
            // A date outside the period makes at() throw, so a walk that reads one day too many
            // fails instead of passing unnoticed.
            return data.at({DateCount(std::get<0>(dt), std::get<1>(dt), std::get<2>(dt)) - first, h});
        };
        // Slot 3 uses the hour of the day as its record number and so needs all 24 records; slots
        // 1 and 5 stay in their first.
        Slots s({1, 3, 5}, from, to, 24);
        Walk(days, s, period, 2);

        // The plain way.
        const bool shortWindow = to - from + 1 < 24;
        int32_t validHours = 0, validDays = 0, allCount = 0;
        // The starting extremes are the values an untouched record is expected to hold, so a round
        // without a single daily mean still compares equal.
        double allMax = -10000, allMin = 10000, allSum = 0, meanSum = 0, meanMax = -10000;
        std::vector<int32_t> hourCount(24, 0);
        std::vector<double> hourSum(24, 0.0);
        for (int32_t d = 0; d < nDays; ++d) {
            int32_t n = 0;
            double sum = 0;
            for (int32_t h = 0; h < 24; ++h) {
                const double v = data.at({d, h});
                if (v < -990) continue;
                ++allCount;
                allSum += v;
                allMax = std::max(allMax, v);
                allMin = std::min(allMin, v);
                ++hourCount[h];
                hourSum[h] += v;
                if (h + 1 >= from && h + 1 <= to) {
                    ++n;
                    sum += v;
                }
            }
            validHours += n;
            if (n >= (shortWindow ? 1 : 20)) {
                ++validDays;
                // Daily means go into the sum on the item's grid, halves up.
                const double mean = std::floor(sum / n * 1000.0 + 0.50001) / 1000.0;
                // The sum takes the mean on the grid and the maximum takes it unrounded, as
                // AddDaily hands both to the record. A mean of 0.0125 adds 0.013 to the sum but
                // enters the maximum as 0.0125. The extra 0.00001 above lifts a half that binary
                // arithmetic left slightly low.
                meanSum += mean;
                meanMax = std::max(meanMax, sum / n);
            }
        }
        SCOPED_TRACE(::testing::Message() << "round " << round << " window " << from << "-" << to << " days " << nDays);
        EXPECT_EQ(s.context.validHours, validHours);
        EXPECT_EQ(s.context.validDays, validDays);
        EXPECT_EQ(s.context.hours, 24 * nDays);
        EXPECT_EQ(s.context.badHours, 24 * nDays - allCount);
        const StatRecord& all = s.at(5);
        EXPECT_EQ(all.count, allCount);
        EXPECT_NEAR(all.sum, allSum, 1e-9);
        EXPECT_EQ(all.max, allCount ? allMax : -10000.0);
        EXPECT_EQ(all.min, allCount ? allMin : 10000.0);
        const StatRecord& daily = s.at(1);
        EXPECT_EQ(daily.count, validDays);
        EXPECT_NEAR(daily.sum, meanSum, 1e-9);
        EXPECT_NEAR(daily.max, meanMax, 1e-12);
        for (size_t h = 0; h < 24; ++h) {
            // Slot 3 leaves out hours outside the window when termTo is negative, which it never
            // is here, so all valid hours of the day are expected even in the rounds with a short
            // window.
            EXPECT_EQ(s.at(3, h).count, hourCount[h]) << h;
            EXPECT_NEAR(s.at(3, h).sum, hourSum[h], 1e-9) << h;
        }
    }
}

// The library's own sources: the calculation mode's records, the holiday
// table and the limit table of the job.
TEST(DayStats, LibraryWalkReadsTheJobsDaysHolidaysAndLimits) {
    testing::TempDir dir;
    testing::JobInFolder job(dir.path());
    testing::WriteBytes(dir / "Calender.tbt",
                        "== Carender Table Ver2.0 ===\r\n* AllCount\r\n1\r\n* Details\r\n"
                        "0,5,3,\"----/--/--\",\"----/--/--\"\r\n");
    testing::WriteBytes(dir / "road.tbt",
                        "Road table\r\nlimits\r\n   0\r\n   0\r\n   0\r\n"
                        "A0\r\n    1    4    4\r\n  60,  40, 200, 100,\"x\"\r\n");

    // Three days of NO2 (item 4) from 2 May 2001, in thousandths: day d
    // holds 10 (d + 1) at every hour.
    const std::vector<int16_t> items = {1, 1, 4};
    std::vector<int16_t> hours;
    // The integer division turns the row into a day number: rows 0-23 hold 10, rows 24-47 hold 20
    // and rows 48-71 hold 30.
    for (int r = 0; r < 72; ++r) hours.push_back(static_cast<int16_t>(10 * (r / 24 + 1)));
    // The calculation data is shared by the whole process. It is reset here so that nothing from
    // an earlier test remains, and again after the walk so that later tests do not read these
    // records.
    CalcJob() = CalcJobData{};
    CalcJob().useCalc = true;
    CalcJob().itemList = items;
    CalcJob().hourData = hours;
    CalcJob().start = {2001, 5, 2, 0, 0};

    ListColumn column = Period(2001, 5, 2, 2001, 5, 4);
    Slots s({0, 1}, -3, 0);  // only the listed holiday, 3 May
    SetStatLimits(&column, &s.context, 4);
    // The limits stand in the table in thousandths, the lower pair first: 60 and 40 become the
    // second hourly and daily limits, 200 and 100 the first ones.
    EXPECT_DOUBLE_EQ(s.context.hourLimits[0], 0.2);
    EXPECT_DOUBLE_EQ(s.context.hourLimits[1], 0.06);
    EXPECT_DOUBLE_EQ(s.context.dayLimits[0], 0.1);
    EXPECT_DOUBLE_EQ(s.context.dayLimits[1], 0.04);

    double buffer[24] = {};
    ASSERT_EQ(CalcDayStats(&s.context, &column, buffer, 1, 4), 0);
    CalcJob() = CalcJobData{};
    EXPECT_EQ(s.at(0).count, 24);
    EXPECT_DOUBLE_EQ(s.at(0).max, 0.020);
    // 2 and 4 May have no window hour, since neither is listed, and are not valid days. This
    // leaves 3 May with its 24 hours of 0.020.
    EXPECT_EQ(s.context.validDays, 1);
    EXPECT_EQ(s.at(1).count, 1);
    // 4 May is read even though it gives no window hour, because a day is fetched before the
    // holiday test is made.
    EXPECT_DOUBLE_EQ(buffer[0], 0.030) << "the last day read stays in the buffer";
}

}  // namespace
}  // namespace tovrin

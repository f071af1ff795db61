// Date arithmetic: month lengths, weekdays, day stepping and day numbers.
#include "dates.h"

#include <gtest/gtest.h>

#include "codec.h"
#include "list_column.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

// The stepping functions change a date in place through a pointer to each field, so a test holds
// one as three separate members. Equality compares all three, which lets a test also show that a
// refused call changed nothing.
struct Ymd {
    int32_t y, m, d;
    bool operator==(const Ymd&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Ymd& v) { return os << v.y << "-" << v.m << "-" << v.d; }

TEST(Dates, DaysInMonthAndLeapYears) {
    EXPECT_EQ(day_of_monthA(1900, 2), 28);  // divisible by 100, not by 400
    EXPECT_EQ(day_of_monthA(2000, 2), 29);
    EXPECT_EQ(day_of_monthA(2004, 2), 29);
    EXPECT_EQ(day_of_monthA(2001, 2), 28);
    EXPECT_EQ(day_of_monthA(2001, 4), 30);
    EXPECT_EQ(day_of_monthA(2001, 12), 31);
    EXPECT_EQ(day_of_monthA(2001, 0), 0);  // refused month
    EXPECT_EQ(day_of_monthA(2001, 13), 0);
}

TEST(Dates, Weekdays) {
    EXPECT_EQ(day_of_weekA(2000, 1, 1), 6);  // Saturday
    EXPECT_EQ(day_of_weekA(2001, 4, 1), 0);  // Sunday
    EXPECT_EQ(day_of_weekA(2026, 12, 17), 4);
    EXPECT_EQ(day_of_weekA(2000, 3, 1), 3);  // after a leap day
    // A refused month gives -1, which cannot be taken for a weekday because Sunday is already 0.
    EXPECT_EQ(day_of_weekA(2000, 13, 1), -1);
    // The names come back as CP932 bytes, so they are converted before they can equal this file's
    // UTF-8 literals.
    EXPECT_EQ(Cp932ToUtf8Lossy(WeekdayName(0)), "日");
    EXPECT_EQ(Cp932ToUtf8Lossy(WeekdayName(6)), "土");
    EXPECT_TRUE(WeekdayName(7).empty());
}

TEST(Dates, DayNumbers) {
    const int32_t origin[3] = {1858, 11, 17};
    const int32_t y2k[3] = {2000, 1, 1};
    EXPECT_EQ(DateCountA(origin), 0);
    EXPECT_EQ(DateCountA(y2k), 51544);
    // Consecutive days always differ by one, across month and leap-year ends.
    Ymd d{1999, 1, 1};
    // Read before the first step, so the first pass compares two neighbouring days too. The 1498
    // steps run from 1999-01-01 to 2003-02-07, across the leap day of 2000 and three Februaries of
    // 28 days.
    int32_t previous = DateCount(d.y, d.m, d.d);
    for (int i = 0; i < 3 * 366 + 400; ++i) {
        ASSERT_EQ(day_countA(&d.y, &d.m, &d.d), 0);
        // For 2000-01-01 n is 51544, and 51544 % 7 = 3, plus 3 gives 6, Saturday. Adding 7 first
        // keeps the remainder from going negative for days before day 0.
        int32_t n = DateCount(d.y, d.m, d.d);
        ASSERT_EQ(n, previous + 1) << d;
        // The weekday agrees with the day number (MJD 0 was a Wednesday).
        ASSERT_EQ(DayOfWeek(d.y, d.m, d.d), ((n % 7) + 7 + 3) % 7) << d;
        previous = n;
    }
}

TEST(Dates, SteppingOneDay) {
    struct Case {
        Ymd from, next, previous;
    };
    const Case cases[] = {
        {{1999, 12, 31}, {2000, 1, 1}, {1999, 12, 30}},
        {{2000, 2, 28}, {2000, 2, 29}, {2000, 2, 27}},
        {{2000, 2, 29}, {2000, 3, 1}, {2000, 2, 28}},
        {{2000, 3, 1}, {2000, 3, 2}, {2000, 2, 29}},
        {{2001, 3, 1}, {2001, 3, 2}, {2001, 2, 28}},
        {{2001, 1, 1}, {2001, 1, 2}, {2000, 12, 31}},
        {{2001, 4, 30}, {2001, 5, 1}, {2001, 4, 29}},
    };
    for (const Case& c : cases) {
        // Each direction steps its own copy, as the first call would otherwise move the start of
        // the second.
        Ymd n = c.from, p = c.from;
        EXPECT_EQ(day_countA(&n.y, &n.m, &n.d), 0);
        EXPECT_EQ(n, c.next);
        EXPECT_EQ(PreviousDay(&p.y, &p.m, &p.d), 0);
        EXPECT_EQ(p, c.previous);
    }
    Ymd bad{2001, 14, 1};
    EXPECT_EQ(day_countA(&bad.y, &bad.m, &bad.d), -1);
    EXPECT_EQ(bad, (Ymd{2001, 14, 1}));
    // Years outside 1 to 9999 are no dates of the system: refused, never
    // stepped into an overflow.
    for (Ymd far : {Ymd{2147483647, 12, 31}, Ymd{0, 1, 1}, Ymd{10000, 1, 1}, Ymd{-2147483647 - 1, 1, 1}}) {
        // All three calls work on the same object, so one comparison at the end shows that none of
        // them wrote to it.
        const Ymd before = far;
        EXPECT_EQ(day_countA(&far.y, &far.m, &far.d), -1) << before;
        EXPECT_EQ(PreviousDay(&far.y, &far.m, &far.d), -1) << before;
        EXPECT_EQ(day_searchA(&far.y, &far.m, &far.d, 400), -1) << before;
        EXPECT_EQ(far, before);
    }
    // The year limit applies to the date stepped from, not to the result: this step succeeds,
    // while 10000-01-01 as a start is refused above.
    Ymd last{9999, 12, 31};
    EXPECT_EQ(day_countA(&last.y, &last.m, &last.d), 0);
    EXPECT_EQ(last, (Ymd{10000, 1, 1})) << "the day after the last is still a stepped day";
}

TEST(Dates, SteppingManyDays) {
    struct Case {
        Ymd from;
        int32_t n;
        Ymd want;
    };
    // From 2000-02-28, 366 days are needed to reach the same date in 2001 because February 29 lies
    // between; from 2001-03-31, 365 back are enough because it does not.
    const Case cases[] = {
        {{2001, 1, 1}, 300, {2001, 10, 28}},
        {{2001, 1, 1}, -1, {2000, 12, 31}},
        {{2001, 1, 1}, 0, {2001, 1, 1}},
        {{2000, 2, 28}, 366, {2001, 2, 28}},
        {{2004, 3, 1}, -1, {2004, 2, 29}},
        {{2001, 3, 31}, -365, {2000, 3, 31}},
        {{1998, 1, 1}, 2730, {2005, 6, 23}},
    };
    for (const Case& c : cases) {
        Ymd d = c.from;
        EXPECT_EQ(day_searchA(&d.y, &d.m, &d.d, c.n), 0);
        EXPECT_EQ(d, c.want) << c.from << " + " << c.n;
        // The same step agrees with the day numbers.
        EXPECT_EQ(DateCount(d.y, d.m, d.d), DateCount(c.from.y, c.from.m, c.from.d) + c.n);
    }
}

TEST(Dates, DayNumbersOfFarYearsStayInRangeAndInOrder) {
    const int32_t a = DateCount(-2147483647 - 1, 1, 1), b = DateCount(0, 1, 1), c = DateCount(9999, 12, 31),
                  d = DateCount(2147483647, 12, 31);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_LT(c, d);
    // The true count for this year is far beyond 32 bits, so the result stops at the largest
    // int32_t; wrapping would break the order checked above.
    EXPECT_EQ(d, 2147483647);
    // Check: 2000-01-01 is 51544, and 8000 years are 20 cycles of 146097 days, so 51544 + 2921940
    // - 1 = 2973483.
    EXPECT_EQ(c, 2973483);  // 9999-12-31, from the formula's constants
}

TEST(Dates, PeriodLengths) {
    DataKey key{};
    key.startYear = 2000;
    key.startMonth = 4;
    key.startDay = 1;
    key.endYear = 2001;
    key.endMonth = 3;
    key.endDay = 31;
    // Both end days count, yet the sum is 365 and not 366, since February 29, 2000 falls before
    // the start. A period that starts and ends on one day is therefore 1, as below.
    EXPECT_EQ(How_many_daysA(&key), 365);
    key.endYear = 2000;
    key.endMonth = 4;
    key.endDay = 1;
    EXPECT_EQ(How_many_daysA(&key), 1);

    ListColumn request;
    SetMonthPeriod(request, 2000, 2);
    EXPECT_EQ(request.end.day, 29);
    EXPECT_EQ(PeriodDays(request), 29);
    // February 2000 starts on a Tuesday: 29 days + (29 + 2) / 7 week rows.
    EXPECT_EQ(PeriodDaysWithWeeks(request), 33);
}

TEST(Dates, SplitDateTexts) {
    int32_t out[3] = {9, 9, 9};
    SplitDate("2001/04/01", out);
    EXPECT_EQ(out[0], 2001);
    EXPECT_EQ(out[1], 4);
    EXPECT_EQ(out[2], 1);
    // The array still holds 2001, 4 and 1 here, so the zeros prove that missing fields are
    // overwritten, not left as they were.
    SplitDate("1999", out);  // short text: the missing fields read 0
    EXPECT_EQ(out[0], 1999);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 0);
}

}  // namespace
}  // namespace tovrin

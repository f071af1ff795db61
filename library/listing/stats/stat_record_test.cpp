// StatRecord arithmetic: merging, the step grid, the limit modes and the
// configuration of a context from a layout area.
#include <gtest/gtest.h>

#include <cstring>

#include "item_codes.h"
#include "job/layout_records.h"
#include "stats/stat_record.h"
#include "testing/format_area_test_support.h"

namespace tovrin {
namespace {

// Checks the record arithmetic on small hand-built records, from filling and merging through grid
// cutting and limit counting to setting up a context. Several tests run a table of cases through
// one function, with a new record or context for each case where state could carry over. The limit
// table is run once for value counters and once for day counters, which also shows that the two
// sets stay apart. Grid results are compared for exact equality, because a difference in the last
// bit could move a value across a limit; energy sums get the small tolerance of EXPECT_DOUBLE_EQ.
TEST(StatRecord, MergeIntoAnEmptyRecordTakesTheValue) {
    StatRecord empty;
    InitStatRecord(&empty);
    EXPECT_EQ(empty.max, -10000.0);
    EXPECT_EQ(empty.min, 10000.0);

    StatRecord one;
    InitStatRecord(&one);
    // TrackMaxMin takes a span, so even a single record has to sit in an array.
    StatRecord array[1] = {one};
    TrackMaxMin(array, 0, 0.5, 0.5);
    // TrackMaxMin leaves the time tag at 0, so one is put in by hand to see the merge carry it
    // along with the maximum.
    array[0].maxTime = 7;
    array[0].overB = 2;
    ASSERT_EQ(MergeStatRecord(&array[0], &empty), 0);
    EXPECT_EQ(empty.max, 0.5);
    EXPECT_EQ(empty.min, 0.5);
    EXPECT_EQ(empty.count, 1);
    EXPECT_EQ(empty.maxTime, 7);
    EXPECT_EQ(empty.overB, 2);

    // A record without values changes nothing.
    StatRecord before = empty;
    StatRecord nothing;
    nothing.sum = 5.0;  // a sum without a count is not merged either
    EXPECT_EQ(MergeStatRecord(&nothing, &empty), -1);
    // Comparing the bytes covers every field at once, including the counters that have no
    // expectation of their own here.
    EXPECT_EQ(std::memcmp(&before, &empty, sizeof before), 0);
}

TEST(StatRecord, MergeTakesOnlyStrictlyBetterExtremesAndLeavesTheTotal) {
    StatRecord into;
    into.count = 2;
    into.max = 3.0;
    into.maxTime = 1;
    into.min = 1.0;
    into.minTime = 1;
    into.total = 9.0;
    StatRecord from;
    from.count = 1;
    from.max = 3.0;  // equal: the earlier time stays
    from.maxTime = 5;
    // Below the 1.0 in into, so the minimum moves with its time 6 while the maximum keeps time 1:
    // the two extremes are decided independently.
    from.min = 0.5;
    from.minTime = 6;
    from.total = 4.0;
    from.sum = 2.0;
    from.atOrOverC = 3;
    MergeStatRecord(&from, &into);
    EXPECT_EQ(into.maxTime, 1);
    EXPECT_EQ(into.min, 0.5);
    EXPECT_EQ(into.minTime, 6);
    // A merge that added the totals would give 13.0 here.
    EXPECT_EQ(into.total, 9.0);
    EXPECT_EQ(into.count, 3);
    EXPECT_EQ(into.sum, 2.0);
    EXPECT_EQ(into.atOrOverC, 3);
}

TEST(StatRecord, TruncToStepCutsTheMagnitudeWithATolerance) {
    struct Case {
        double x, step, want;
    };
    // The second case traced: 0.02999 / 0.001 is 29.99, the tolerance makes it 29.99001, and the
    // floor is 29. In the first case 29.9999999 is lifted past 30.
    const Case cases[] = {
        {0.0299999999, 0.001, 0.030},  // within 1/100000 of a step below the grid line
        {0.02999, 0.001, 0.029},       // beyond the tolerance
        {-0.0379, 0.001, -0.037},      // the magnitude is cut, toward zero
        {0.0, 0.001, 0.0},
        {7.99, 1.0, 7.0},
        {0.3, 0.1, 0.3},
    };
    // Exact equality holds because these steps are whole fractions of 1: 30 / 1000 gives the same
    // double as the literal 0.030, which 30 * 0.001 need not do.
    for (const Case& c : cases) EXPECT_EQ(TruncToStep(c.x, c.step), c.want) << c.x << " by " << c.step;
}

// A walk rounds its hours on a grid worked out once: the doubles must be
// the ones the library's rounding gives value by value, or a count against
// a limit could change.
TEST(StatRecord, AStepGridRoundsAsTheLibraryDoes) {
    // The list reaches each path of the grid: 1.0 / 3 still counts as a whole fraction and divides
    // by 3, 0.3 and 10.0 multiply by the step, and 0.0 and -1.0 hand the value back unchanged from
    // Round and Trunc.
    const double steps[] = {1.0, 0.1, 0.01, 0.001, 0.5, 0.3, 1.0 / 3, 10.0, 0.0, -1.0};
    // Several values sit next to a decision: 0.05 and 0.15 are halves of step 0.1, and 2.999995 is
    // close enough below 3 for Trunc with step 1.0 to give 3.
    const double values[] = {0.0,    0.05,  0.15,    0.3,      0.30000000000000004, 2.999995, -3.35,
                             0.0299999999, 1234.5678, -0.0005, 99.95,  7.0,                  1e-7};
    for (double step : steps) {
        const StepGrid grid(step);
        for (double x : values) {
            EXPECT_EQ(grid.Round(x), RoundToStep(x, step)) << x << " by " << step;
            // Steps takes a number of steps, not a value, so the input is scaled up; it need not
            // be whole for the two results to agree.
            EXPECT_EQ(grid.Steps(x * 1000), StepsOf(x * 1000, step)) << x << " by " << step;
            // TruncToStep builds a grid of its own, so this line compares a reused grid with a
            // fresh one, while the two lines above compare against separate functions.
            EXPECT_EQ(grid.Trunc(x), TruncToStep(x, step)) << x << " by " << step;
        }
    }
}

struct Counters {
    int32_t overA, overB, underA, atOrUnderA, atOrOverC;
};

Counters ValueCounters(const StatRecord& r) { return {r.overA, r.overB, r.underA, r.atOrUnderA, r.atOrOverC}; }
// Limit C has no day counter, so the last member is a fixed 0.
Counters DayCounters(const StatRecord& r) { return {r.dayOverA, r.dayOverB, r.dayUnderA, r.dayAtOrUnderA, 0}; }

TEST(StatRecord, CountExceedanceByModeAtAndAroundTheLimits) {
    struct Case {
        int32_t mode;
        double a, b, c;
        double value, step;
        Counters want;  // overA, overB, underA, atOrUnderA, atOrOverC
        const char* why;
    };
    // Limits are what the table readers make of the stored integers: n / scale.
    const double a006 = 60 / 1000.0, b004 = 40 / 1000.0;
    // A limit of -1 is one that is not set. The cases sit at a limit and one step to either side,
    // since the modes differ mainly in whether the limit itself counts.
    const Case cases[] = {
        {5, a006, b004, -1, 0.061, 0.001, {1, 0, 0, 0, 0}, "above A"},
        {5, a006, b004, -1, 0.060, 0.001, {0, 1, 0, 0, 0}, "A itself is in the zone"},
        {5, a006, b004, -1, 0.040, 0.001, {0, 1, 0, 0, 0}, "B itself is in the zone"},
        {5, a006, b004, -1, 0.039, 0.001, {0, 0, 0, 0, 0}, "below the zone"},
        {5, a006, b004, -1, 0.0609, 0.001, {0, 1, 0, 0, 0}, "cut to 0.060 before the test"},
        {5, -1, b004, -1, 0.05, 0.001, {0, 0, 0, 0, 0}, "no A: no zone either"},
        {7, 6.5, 8.5, -1, 8.5, 0.1, {0, 1, 0, 0, 0}, "B counts from B, A of mode 7 above B"},
        {7, 6.5, 8.5, -1, 8.6, 0.1, {1, 1, 0, 0, 0}, ""},
        {7, 6.5, 8.5, -1, 6.5, 0.1, {0, 0, 0, 1, 0}, "at A"},
        {7, 6.5, 8.5, -1, 6.4, 0.1, {0, 0, 1, 1, 0}, "under A"},
        {2, 0.1, -1, -1, 0.1, 0.001, {0, 0, 0, 0, 0}, "mode 2 is strict"},
        {2, 0.1, -1, -1, 0.101, 0.001, {1, 0, 0, 0, 0}, ""},
        {2, 3 / 10.0, -1, -1, 3 * 0.1, 0.1, {0, 0, 0, 0, 0}, "3 * 0.1 lies a hair above 0.3 and is on the grid line"},
        {3, 0.1, 0.06, -1, 0.06, 0.001, {0, 0, 0, 0, 0}, "mode 3 is strict for B"},
        {3, 0.1, 0.06, -1, 0.2, 0.001, {1, 1, 0, 0, 0}, ""},
        {4, 0.1, 0.06, -1, 0.06, 0.001, {0, 1, 0, 0, 0}, "mode 4 counts B from B"},
        {4, 0.1, 0.06, -1, 0.1, 0.001, {0, 1, 0, 0, 0}, "but A strictly"},
        {6, 0.1, -1, -1, 0.1, 0.001, {0, 1, 0, 0, 0}, "mode 6 puts A into overB, from A"},
        {8, 10, 20, 30, 20, 1.0, {1, 1, 0, 0, 0}, "mode 8 counts from each limit"},
        {8, 10, 20, 30, 30, 1.0, {1, 1, 0, 0, 1}, ""},
        {8, 10, -1, 30, 9, 1.0, {0, 0, 0, 0, 0}, ""},
        {1, 0.0, 0.0, 0.0, 5, 1.0, {0, 0, 0, 0, 0}, "mode 1 counts nothing"},
        {9, 0.0, 0.0, 0.0, 5, 1.0, {0, 0, 0, 0, 0}, "unknown mode"},
    };
    for (const Case& c : cases) {
        // A new record for each case lets the expected numbers be plain counts, not differences
        // from the case before.
        StatRecord r;
        const double limits[3] = {c.a, c.b, c.c};
        CountExceedance(1, 1, c.mode, &r, limits, c.value, c.step);
        const Counters got = ValueCounters(r);
        EXPECT_EQ(got.overA, c.want.overA) << "mode " << c.mode << " value " << c.value << ": " << c.why;
        EXPECT_EQ(got.overB, c.want.overB) << "mode " << c.mode << " value " << c.value << ": " << c.why;
        EXPECT_EQ(got.underA, c.want.underA) << "mode " << c.mode << " value " << c.value << ": " << c.why;
        EXPECT_EQ(got.atOrUnderA, c.want.atOrUnderA) << "mode " << c.mode << " value " << c.value << ": " << c.why;
        EXPECT_EQ(got.atOrOverC, c.want.atOrOverC) << "mode " << c.mode << " value " << c.value << ": " << c.why;

        // The day counters follow the same rules for modes 2 to 7; mode 8
        // has none. Only the day counters move.
        StatRecord d;
        CountExceedance(2, 1, c.mode, &d, limits, c.value, c.step);
        const Counters day = DayCounters(d);
        // Mode 8 is where this matters: its cases expect value counts, yet a day call must leave
        // everything at 0. Modes 1 and 9 expect zeros either way.
        const bool dayMode = c.mode >= 2 && c.mode <= 7;
        EXPECT_EQ(day.overA, dayMode ? c.want.overA : 0) << "days, mode " << c.mode << " value " << c.value;
        EXPECT_EQ(day.overB, dayMode ? c.want.overB : 0) << "days, mode " << c.mode << " value " << c.value;
        EXPECT_EQ(day.underA, dayMode ? c.want.underA : 0) << "days, mode " << c.mode << " value " << c.value;
        EXPECT_EQ(day.atOrUnderA, dayMode ? c.want.atOrUnderA : 0) << "days, mode " << c.mode;
        // With delta +1 no counter can go negative, so a sum of 0 means that none of the value
        // counters moved.
        EXPECT_EQ(d.overA + d.overB + d.underA + d.atOrUnderA + d.atOrOverC, 0);
    }
}

TEST(StatRecord, CountExceedanceTakesAValueOutWithDeltaMinusOne) {
    StatRecord r;
    // The value 0.05 is above both 0.04 and 0.02, so in mode 3 the first call raises overA and
    // overB to 1 and the second takes both back to 0.
    const double limits[3] = {0.04, 0.02, -1};
    CountExceedance(1, 1, 3, &r, limits, 0.05, 0.001);
    CountExceedance(1, -1, 3, &r, limits, 0.05, 0.001);
    EXPECT_EQ(r.overA, 0);
    EXPECT_EQ(r.overB, 0);
}

TEST(StatRecord, AddPowerSumAddsEnergiesForDecibels) {
    StatRecord records[2];
    // Level 50 adds 10^5 to the sum and the next call's 60 adds 10^6. Both calls have a maximum of
    // 60, hence 2 * 10^6 in maxSum.
    AddPowerSum(records, 1, 60.0, 50.0, 50.0, 1, 1);
    AddPowerSum(records, 1, 60.0, 40.0, 60.0, 1, 1);
    EXPECT_DOUBLE_EQ(records[1].sum, 1.0e5 + 1.0e6);
    EXPECT_DOUBLE_EQ(records[1].maxSum, 2.0e6);
    EXPECT_DOUBLE_EQ(records[1].minSum, 1.0e5 + 1.0e4);
    // The extremes stay in decibels; only the sums are turned into energies.
    EXPECT_EQ(records[1].max, 60.0);
    EXPECT_EQ(records[1].min, 40.0);
    EXPECT_EQ(records[1].count, 2);

    // A group of n values tags its extremes with n; the sentinels add no extreme.
    AddPowerSum(records, 0, 3.0, kNoMin, 12.0, 4, 0);
    // With power 0 the sum 12.0 is taken as it is, and count grows by the group's 4 values, not by
    // 1.
    EXPECT_EQ(records[0].max, 3.0);
    EXPECT_EQ(records[0].maxTime, 4);
    EXPECT_EQ(records[0].min, kNoMin);
    EXPECT_EQ(records[0].sum, 12.0);
    EXPECT_EQ(records[0].count, 4);

    // An index outside the array touches nothing.
    AddPowerSum(records, 2, 1.0, 1.0, 1.0, 1, 0);
    TrackMaxMin(records, -1, 1.0, 1.0);
    // The 6 is the 4 values in record 0 plus the 2 in record 1 from the calls above. Index 2 is
    // just past the end, and -1 is just before the start.
    EXPECT_EQ(records[0].count + records[1].count, 6);
}

using testing::Area;

TEST(StatRecord, SetStatMarksReadsTheWindowModesAndSumFlags) {
    StatContext c;
    int32_t third = 0;
    // The arguments are the window's two ends, the first and second codes, and the text. The
    // fractions show that the window is truncated: 20.2 becomes 20 and 6.9 becomes 6, not 7.
    const FmtArea area = Area(6.9, 20.2, 18, 1, "m1020,c01");
    SetStatMarks(&c, &area, &third);
    EXPECT_EQ(c.termFrom, 6);
    EXPECT_EQ(c.termTo, 20);
    EXPECT_EQ(third, 18);
    const int32_t wantMode[kStatSlots] = {1, 0, 2, 0};
    const int32_t wantSum[kStatSlots] = {0, 1};
    // Slots 0 and 2 are flagged through their modes; slot 1 has mode 0 and is flagged by its sum
    // flag alone. Elements left out of these lists are 0, so slots 3 to 9 are checked as
    // untouched.
    const int32_t wantFlag[kStatSlots] = {1, 1, 1, 0};
    for (int32_t k = 0; k < kStatSlots; ++k) {
        EXPECT_EQ(c.mode[k], wantMode[k]) << k;
        EXPECT_EQ(c.useSum[k], wantSum[k]) << k;
        EXPECT_EQ(c.flagged[k], wantFlag[k]) << k;
    }

    // Without a fourth value nothing is flagged; more than ten characters
    // stop at slot 9; a field of another letter is ignored.
    StatContext d;
    // The ignored field still uses up one of the two places, and the null third shows that this
    // result is optional.
    const FmtArea quiet = Area(1, 24, 0, 0, "x9,m123456789012");
    SetStatMarks(&d, &quiet, nullptr);
    EXPECT_EQ(d.mode[0], 1);
    EXPECT_EQ(d.mode[9], 0);  // the tenth character '0'
    // The ninth character lands in slot 8 and the tenth in slot 9; the last two characters, 1 and
    // 2, are dropped. Had they wrapped round to the start, slot 0 would still read 1 but slot 1
    // would too.
    EXPECT_EQ(d.mode[8], 9);
    for (int32_t k = 0; k < kStatSlots; ++k) EXPECT_EQ(d.flagged[k], 0) << k;
}

TEST(StatRecord, PlaceStatLimitsByItem) {
    // Four different numbers, so that a limit placed in the wrong position shows up.
    const double a[4] = {0.1, 0.2, 0.3, 0.4};
    struct Case {
        int32_t item;
        double hour[3], day[3], block[3];
    };
    // A 0 marks a position the item leaves alone, which in a new context reads 0.0 and not the
    // -1.0 of an unset limit. Item 2 has no case of its own and stands for the default placement.
    const Case cases[] = {
        {1, {0.1, 0, 0}, {0.2, 0, 0}, {0, 0, 0}},
        {11, {0.1, 0, 0}, {0.2, 0, 0}, {0, 0, 0}},
        {4, {0.3, 0.1, 0}, {0.4, 0.2, 0}, {0, 0, 0}},
        {6, {0.1, 0, 0}, {0.2, 0, 0}, {0.1, 0, 0}},
        {8, {0, 0, 0}, {0.1, 0.2, 0}, {0, 0, 0}},
        {1012, {0.1, 0, 0}, {0.1, 0.2, 0.3}, {0, 0, 0}},
        {2, {0.1, 0.2, 0}, {0.1, 0.2, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The context is new for each item because PlaceStatLimits clears nothing: the 8-hour
        // limit of item 6 would otherwise still be there for item 8.
        StatContext ctx;
        PlaceStatLimits(&ctx, c.item, a);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(ctx.hourLimits[i], c.hour[i]) << c.item << " hour " << i;
            EXPECT_EQ(ctx.dayLimits[i], c.day[i]) << c.item << " day " << i;
            EXPECT_EQ(ctx.blockLimits[i], c.block[i]) << c.item << " block " << i;
        }
    }
}

}  // namespace
}  // namespace tovrin

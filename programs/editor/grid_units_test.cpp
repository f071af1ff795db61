// The grid's units of every item kind, and the stored item number of a
// choice.
#include <gtest/gtest.h>

#include "edit_target.h"
#include "grid_units.h"

namespace fennor {
namespace {

TEST(GridUnits, ShownNumbers) {
    struct Case {
        int16_t item, main, second;
        double shown;
        bool valid;
    } cases[] = {
        {1, 23, -999, 23, true},        // air: the stored integer
        {12, 999, -999, 999, false},    // a flag shows as stored and is not counted
        {33, 654, -999, 654, true},     // noise Leq in 0.1 dB
        {1001, 7125, -999, 712, true},  // pH in tenths: 712.5 to the even 712
        {1001, 7135, -999, 714, true},  // 713.5 to the even 714
        {1001, 15, -999, 2, true},      // 1.5 to 2
        {1001, 999, -999, 999, false},  // a flag of a water item is not scaled
        {1009, 253, -999, 253, true},   // water temperature: factor 10, not in tenths
        {1010, 12, 345, 12345, true},   // water level: main x 1000 + second
        {1010, 0, -12, -12, true},
        {1010, 12, -999, 12000, true},  // a missing second part counts as 0
        {1003, 7, 5, 8, true},          // turbidity: two parts and tenths, 7.5 to 8
        {1010, -999, -999, -999, false},
    };
    for (const Case& c : cases) {
        const GridNumber g = GridFromStored(c.item, c.main, c.second);
        EXPECT_EQ(g.value, c.shown) << c.item << " " << c.main << "/" << c.second;
        EXPECT_EQ(g.valid, c.valid) << c.item << " " << c.main << "/" << c.second;
    }
}

// The check values' average on a half of its tenth shows rounded away from
// zero, as a report's mean, though the binary quotient lies below the half.
TEST(GridUnits, AverageOnAHalfShowsAsTheReportsPrintIt) {
    struct Case {
        double sum;
        int32_t count;
        const char* shown;
    } cases[] = {
        {29, 20, "1.5"},     // 1.45: the quotient is 1.4499999...
        {-29, 20, "-1.5"},
        {7, 2, "3.5"},
        {143, 40, "3.6"},    // 3.575
        {1, 3, "0.3"},
        {-1, 30, "0.0"},     // -0.033: no minus on a zero
        {-2, 40, "-0.1"},    // -0.05
        {0, 0, "0.0"},
        {29760, 744, "40.0"},
        {30171, 744, "40.6"},  // 40.5524...
    };
    for (const Case& c : cases) EXPECT_EQ(AverageText(c.sum, c.count), c.shown) << c.sum << " / " << c.count;
}

TEST(GridUnits, LinearConversionOfOneHour) {
    using O = LinearOutcome;
    struct Case {
        int16_t item;
        bool twoPart;
        double a, b;
        StoredPair in;
        O outcome;
        StoredPair out;
        const char* why;
    } cases[] = {
        {4, false, 0.5, 0.9, {12, -999}, O::Converted, {6, -999}, "6.9 truncated"},
        {4, false, 0.5, 0.9, {-12, -999}, O::Converted, {-5, -999}, "-5.1 truncated toward zero"},
        {4, false, 0.5, 0.9, {-999, -999}, O::NotMeasurement, {-999, -999}, "missing stays"},
        {4, false, 0.5, 0.9, {993, -999}, O::NotMeasurement, {993, -999}, "a flag stays"},
        {4, false, 0.0, 0.0, {57, -999}, O::Converted, {0, -999}, "A = B = 0 gives 0"},
        {4, false, 2.0, 0.0, {20000, -999}, O::NotStorable, {20000, -999}, "40000 does not fit 16 bits"},
        {4, false, 0.5, 0.0, {1998, -999}, O::NotStorable, {1998, -999}, "999 would read as a flag"},
        {4, false, 1.0, -1000.0, {5, -999}, O::NotStorable, {5, -999}, "-995 would read as no measurement"},
        {1001, false, 1.0, 0.0, {7125, -999}, O::Converted, {7120, -999}, "pH shows 712: the grid's tenths"},
        {1010, true, 2.0, 0.9, {12, 345}, O::Converted, {24, 690}, "12345 x 2 + 0.9 = 24690"},
        {1010, true, 2.0, 0.9, {0, -12}, O::Converted, {0, -23}, "-23: the second part keeps the sign"},
    };
    for (const Case& c : cases) {
        const LinearResult r = LinearConvertStored(c.item, c.twoPart, c.a, c.b, c.in);
        EXPECT_EQ(r.outcome, c.outcome) << c.why;
        EXPECT_EQ(r.value, c.out) << c.why;
    }
}

TEST(GridUnits, StoredValuesOfTypedNumbers) {
    struct Case {
        int16_t item;
        bool twoPart;
        double typed;
        int16_t previous;
        std::optional<StoredPair> stored;
    } cases[] = {
        {1, false, 23, 0, StoredPair{23, -999}},
        {1, false, 23.5, 0, StoredPair{24, -999}},      // halves to the even neighbour
        {1, false, 22.5, 0, StoredPair{22, -999}},
        {1, false, 999, 0, StoredPair{999, -999}},      // a flag typed into an air item stays the flag
        {1, false, -999, 0, StoredPair{-999, -999}},
        {1, false, 40000, 0, std::nullopt},             // beyond 16 bits: refused
        {1, false, -40000, 0, std::nullopt},
        {1001, false, 712, 7125, StoredPair{7120, -999}},
        {1001, false, 999, 999, StoredPair{999, -999}},   // the hour held the flag: it stays
        {1001, false, 999, 9990, StoredPair{9990, -999}}, // pH 9.99 stays a measurement
        {1001, false, 3300, 0, std::nullopt},             // 33000 does not fit
        {1010, true, 12345, 0, StoredPair{12, 345}},
        {1010, true, -12, 0, StoredPair{0, -12}},
        {1010, true, -990, 0, StoredPair{0, -990}},       // the lowest measurement
        {1010, true, -1234, 0, StoredPair{-1234, -1234}}, // below -990 is no measurement, in any unit
        {1010, true, 999, 0, StoredPair{0, 999}},         // 0.999 m of water level
        {1010, true, 999, 999, StoredPair{999, 999}},     // the flag it was
        {1010, true, -995, 0, StoredPair{-995, -995}},    // a status code goes into both parts
        {1010, true, 40000000, 0, std::nullopt},
        {1003, true, 8, 0, StoredPair{8, 0}},             // turbidity: x 10, then split by 10
        // A fraction is rounded to the item's step before the split, so the
        // two parts tell the same number.
        {1010, true, 1999.6, 0, StoredPair{2, 0}},
        {1010, true, 999.5, 0, StoredPair{1, 0}},         // halves to the even 1000
        {1010, true, 998.5, 0, StoredPair{0, 998}},
        {1010, true, -19.6, 0, StoredPair{0, -20}},
        {1003, true, 0.96, 0, StoredPair{1, 0}},          // 9.6 tenths is 10: 1.0
        {1005, true, 22.46, 0, StoredPair{2, 25}},        // 224.6 is 225: 2.25
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoredFromGrid(c.item, c.twoPart, c.typed, c.previous), c.stored)
            << c.item << " typed " << c.typed << " over " << c.previous;
    }
}

// Items whose stored values move from one to the other unchanged show
// them alike: tenths, two parts and the factor of the parts agree.
TEST(GridUnits, SameUnits) {
    struct Case {
        int16_t a, b;
        bool same;
    } cases[] = {
        {1001, 1002, true},   // pH and DO: hundredths shown in tenths
        {1001, 1009, false},  // water temperature shows as stored
        {1009, 4, true},      // so do the air items
        {1006, 12, true},
        {1010, 1011, true},   // two parts of a thousandth
        {1003, 1004, true},   // two parts of a tenth, shown in tenths
        {1003, 1010, false},
        {1005, 1001, false},  // two parts against one column
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SameGridUnits(c.a, c.b), c.same) << c.a << " " << c.b;
        EXPECT_EQ(SameGridUnits(c.b, c.a), c.same) << c.b << " " << c.a;
    }
}

TEST(GridUnits, ItemCodeMake) {
    struct Case {
        int16_t item, n, sub, code, twoPart;
    } cases[] = {
        {1, 0, 0, 1, 0},       {1, 3, 0, 661, 0},      // the third instantaneous value of SO2
        {33, 0, 31, 31, 0},    {33, 6, 31, 91, 0},     // noise point 1 L5, its sixth instantaneous value
        {133, 2, 33, 153, 0},  {533, 0, 32, 532, 0},   // point 2 L50 second value; vibration L10
        {1010, 0, 0, 1010, 1}, {1001, 2, 0, 1041, 0},  // water level keeps two parts
        {1011, 1, 0, 1031, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemCodeMake(c.item, c.n, c.sub), c.code) << c.item << "," << c.n << "," << c.sub;
        EXPECT_EQ(EditTarget().TwoPart, c.twoPart) << c.item;
    }
    EditTarget().Item = 133;
    EditTarget().InstCount = 0;
    EditTarget().SubItem = 38;
    EXPECT_EQ(ItemCodeMake(-1, -1, -1), 138);
    EditTarget() = EditTargetRecord();
}

}  // namespace
}  // namespace fennor

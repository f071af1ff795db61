// Item code arithmetic, scale factors, status rules and hourly decoding.
#include "item_codes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "control_record.h"
#include "library_state.h"
#include "list_column.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

// Sets the status mode for one test and restores it afterwards.
class StatusModeScope {
public:
    explicit StatusModeScope(int32_t mode) : saved_(State().statusMode.load()) { State().statusMode = mode; }
    ~StatusModeScope() { State().statusMode = saved_; }

private:
    int32_t saved_;
};

struct SplitResult {
    int32_t base, group, sub, itemClass;
};

SplitResult Split(int32_t code) {
    SplitResult r{};
    r.base = SplitItemCode(code, &r.group, &r.sub, &r.itemClass);
    return r;
}

TEST(ItemCodes, ComposeAndSplitRoundTripOverEveryRange) {
    struct Range {
        int32_t firstBase, lastBase, maxGroup, maxSub, itemClass;
    };
    const Range ranges[] = {
        {1, 29, 0, 13, kClassAir},                 // instantaneous air up to 989
        {31, 39, 2, 6, kClassNoise},               // three noise points
        {331, 339, 0, 6, kClassLowFrequency},
        {531, 539, 0, 6, kClassVibration},
        {1001, 1019, 0, 60, kClassWater},          // up to 2219
    };
    for (const Range& r : ranges) {
        for (int32_t b = r.firstBase; b <= r.lastBase; ++b) {
            for (int32_t g = 0; g <= r.maxGroup; ++g) {
                for (int32_t s = 0; s <= r.maxSub; ++s) {
                    int32_t code = ComposeItemCode(b, g, s);
                    SplitResult got = Split(code);
                    ASSERT_EQ(got.base, b) << "code " << code;
                    ASSERT_EQ(got.group, g) << "code " << code;
                    ASSERT_EQ(got.sub, s) << "code " << code;
                    // Instantaneous air codes belong to the air class too.
                    ASSERT_EQ(got.itemClass, r.itemClass) << "code " << code;
                }
            }
        }
    }
}

TEST(ItemCodes, SplitKnownCodes) {
    struct Case {
        int32_t code;
        SplitResult want;
    };
    const Case cases[] = {
        {133, {33, 1, 0, kClassNoise}},    // point 2, L50: the base never holds the point
        {143, {33, 1, 1, kClassNoise}},    // its first instantaneous value
        {233, {33, 2, 0, kClassNoise}},
        {613, {13, 0, 1, kClassAir}},      // first instantaneous wind direction
        {1023, {1003, 0, 1, kClassWater}},
        {-1003, {-1003, 0, 0, kClassAir}}, // a negated code is its own base
        {4, {4, 0, 0, kClassAir}},
        {333, {333, 0, 0, kClassLowFrequency}},
        {543, {533, 0, 1, kClassVibration}},
    };
    for (const Case& c : cases) {
        SplitResult got = Split(c.code);
        EXPECT_EQ(got.base, c.want.base) << c.code;
        EXPECT_EQ(got.group, c.want.group) << c.code;
        EXPECT_EQ(got.sub, c.want.sub) << c.code;
        EXPECT_EQ(got.itemClass, c.want.itemClass) << c.code;
    }
    // Null outputs are allowed.
    EXPECT_EQ(SplitItemCode(143, nullptr, nullptr, nullptr), 33);
}

TEST(ItemCodes, ScaleFactors) {
    struct Case {
        int32_t item;
        double cast, cast1, cast2;
    };
    const Case cases[] = {
        {1, 1000, 1, 1},     {4, 1000, 1, 1},   {11, 1000, 1, 1},  {7, 100, 1, 100},   {17, 100, 1, 1},
        {6, 10, 1, 10},      {12, 10, 1, 1},    {13, 1, 1, 1},     {15, 1, 1, 1},      {19, 100, 1, 100},
        {18, 10, 1, 1},      // no row: (18 - 38) divides by 10
        {28, 10, 1, 1},      {21, 1, 1, 1},     {38, 10, 1, 1},    {48, 10, 1, 1},     {138, 10, 1, 1},
        {1018, 10, 1, 1},    // no row for 1018: the divisibility rule; cast2 stops at 1012
        {-1003, 1, 1, 1},    {1001, 10, 100, 10}, {1003, 1, 10, 1}, {1005, 10, 100, 10}, {1009, 10, 10, 10},
        {1010, 1000, 1000, 1000}, {1012, 10, 10, 10}, {1021, 10, 100, 10},  // instantaneous 1001
        {613, 1, 1, 1},      // instantaneous wind direction keeps the base's factor
        {606, 10, 1, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(data_castA(c.item), c.cast) << c.item;
        EXPECT_EQ(data_cast1A(c.item), c.cast1) << c.item;
        EXPECT_EQ(data_cast2A(c.item), c.cast2) << c.item;
    }
}

TEST(ItemCodes, DisplayFormats) {
    struct Case {
        int32_t item;
        const char* form;
    };
    const Case cases[] = {
        {13, "A4"},    {6, "F4.1"},   {12, "F4.1"},  {7, "F4.2"},   {19, "F4.2"},  {15, "F4.0"},
        {14, "F5.1"},  {17, "F5.2"},  {-20, "F5.2"}, {1001, "F5.1"}, {1003, "F5.0"}, {1005, "F6.1"},
        {1010, "F6.3"}, {4, "F5.3"},  {33, "F5.3"},  {643, "A4"},   // instantaneous direction
    };
    for (const Case& c : cases) {
        char out[8];
        std::memset(out, 'x', sizeof out);
        data_formA(c.item, out);
        EXPECT_STREQ(out, c.form) << c.item;
    }
}

TEST(ItemCodes, ValueStatusFollowsStatusMode) {
    struct Case {
        double x;
        int32_t belowTwo, atTwo;
    };
    const Case cases[] = {
        {992.0, -992, 0},   {991.0, -991, 0},  {993.9, -993, 0},  {999.0, -999, 0},
        {-999.0, -999, -999}, {-991.0, -991, -991}, {-994.0, -999, -999},
        {-990.0, 0, 0},     // the no-data line is strictly below -990
        {990.99, 0, 0},     // the last measurement before the status codes
        {-990.5, -999, -999}, {995.0, 0, 0},   {0.0, 0, 0},       {-1200.0, -999, -999},
        {12.5, 0, 0},
        // Nothing that is not a finite number is a measurement.
        {std::numeric_limits<double>::infinity(), -999, -999},
        {-std::numeric_limits<double>::infinity(), -999, -999},
        {std::numeric_limits<double>::quiet_NaN(), -999, -999},
    };
    for (int32_t mode : {0, 1}) {
        StatusModeScope scope(mode);
        for (const Case& c : cases) EXPECT_EQ(GetValueStatus(c.x), c.belowTwo) << c.x << " mode " << mode;
    }
    StatusModeScope scope(2);
    for (const Case& c : cases) EXPECT_EQ(GetValueStatus(c.x), c.atTwo) << c.x;
}

TEST(ItemCodes, NoDataDirectionAndTwoPart) {
    EXPECT_TRUE(IsNoData(-990.5));
    EXPECT_FALSE(IsNoData(-990.0));
    EXPECT_FALSE(IsNotDirection(17.0));
    EXPECT_FALSE(IsNotDirection(1.0));
    EXPECT_TRUE(IsNotDirection(0.5));
    EXPECT_TRUE(IsNotDirection(17.5));
    for (int32_t c : {1003, 1004, 1005, 1010, 1011, 1023}) EXPECT_TRUE(IsTwoPartItem(c)) << c;
    for (int32_t c : {1001, 1006, 1012, -1003, 3}) EXPECT_FALSE(IsTwoPartItem(c)) << c;
}

TEST(ItemCodes, RoundToStepHalfWayCases) {
    struct Case {
        double x, step, want;
    };
    const Case cases[] = {
        {-2.5, 1.0, -3.0},         // halves round away from zero
        {2.5, 1.0, 3.0},
        {0.0499995, 0.1, 0.1},     // 0.50001 lifts this over the half; plain half-up would give 0
        {0.049989, 0.1, 0.0},
        {0.0, 0.1, 0.0},
        {2.449, 0.1, 2.4},
        {1234.5, 1.0, 1235.0},
        {-0.05, 0.1, -0.1},
    };
    for (const Case& c : cases) EXPECT_NEAR(RoundToStep(c.x, c.step), c.want, 1e-12) << c.x << " by " << c.step;
}

TEST(ItemCodes, RoundToStepLandsOnTheSameDoubleAsTheLimit) {
    // Limits are n / scale; a value on the grid must compare equal to them,
    // not a hair above (3 * 0.1 is 0.30000000000000004).
    for (double scale : {10.0, 100.0, 1000.0}) {
        for (int n = -3000; n <= 3000; ++n) {
            const double onGrid = n / scale;
            ASSERT_EQ(RoundToStep(onGrid, 1.0 / scale), onGrid) << n << " / " << scale;
        }
    }
    EXPECT_EQ(StepsOf(3.0, 10.0), 30.0);  // a step above 1 multiplies
}

TEST(ItemCodes, DecibelAndRatio) {
    EXPECT_DOUBLE_EQ(ToDecibel(38, 100.0), 20.0);
    EXPECT_DOUBLE_EQ(ToDecibel(37, 100.0), 100.0);
    EXPECT_DOUBLE_EQ(ToDecibel(138, 100.0), 100.0);  // only item 38 itself
    EXPECT_EQ(ValueRatio(38, 1, 0, 1), -999.0);
    EXPECT_NEAR(ValueRatio(138, 10, 1, 1), 10.0, 1e-12);  // 138 reduces to 38: 10 log10 10
    EXPECT_EQ(ValueRatio(4, 0, 5, 1), 0.0);
    EXPECT_NEAR(ValueRatio(4, 7, 2, 0), 3.5, 1e-12);
    EXPECT_NEAR(ValueRatio(4, 7, 2, 1), 4.0, 1e-12);
    EXPECT_NEAR(ValueRatio(38, 2, 1, 1), 3.0, 1e-12);  // 3.0103 to a tenth
}

TEST(ItemCodes, ConvertForThePrograms) {
    EXPECT_DOUBLE_EQ(DatConvItemA(1003, 7, 5), 7.5);
    EXPECT_DOUBLE_EQ(DatConvItemA(1003, 7, -999), 7.0);
    EXPECT_DOUBLE_EQ(DatConvItemA(1001, 720, 0), 7.2);
    {
        StatusModeScope scope(0);
        EXPECT_DOUBLE_EQ(DatConvItemA(4, 992, 0), 992.0);
    }
    {
        StatusModeScope scope(2);
        EXPECT_DOUBLE_EQ(DatConvItemA(4, 992, 0), 992.0);
    }
    EXPECT_DOUBLE_EQ(DatConvItemA(4, -999, 0), -999.0);
    EXPECT_DOUBLE_EQ(DatConvItemA(4, 40, 0), 40.0);  // air values come back as stored

    EXPECT_EQ(DatUConItemA(1003, 0, 7.5), 7);
    EXPECT_EQ(DatUConItemA(1003, 1, 7.5), 5);
    EXPECT_EQ(DatUConItemA(1010, 1, 2.0456), 46);  // 0.0456 x 1000 rounds to 46
    EXPECT_EQ(DatUConItemA(4, 1, 7.5), 0);         // not two-part
    EXPECT_EQ(DatUConItemA(4, 0, -999.0), -999);
    EXPECT_EQ(DatUConItemA(4, 0, -7.9), -7);
    // A value the 16-bit store cannot hold is refused, not wrapped.
    EXPECT_EQ(DatUConItemA(4, 0, 40000.0), -999);
    // Nor is a value that is not a number, in either part of a two-part item.
    for (double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(DatUConItemA(4, 0, v), -999) << v;
        EXPECT_EQ(DatUConItemA(1003, 0, v), -999) << v;
        EXPECT_EQ(DatUConItemA(1003, 1, v), -999) << v;
    }
}

// One hourly record with the columns of a typical air station.
struct Record {
    std::vector<int16_t> codes{1, 3, 4, 8, 19, 12, 13, 1003, -1003, 1001};
    std::vector<int16_t> values{10, 30, 40, 12, 7, 3, 5, 7, 5, 720};
    void Set(int16_t code, int16_t value) {
        for (size_t i = 0; i < codes.size(); ++i)
            if (codes[i] == code) values[i] = value;
    }
    double Decode(int32_t item, double calm = 0.4) const {
        double out = 0;
        EXPECT_EQ(DecodeHourValue(&out, codes.data(), values.data(), static_cast<int32_t>(codes.size()), item, calm),
                  0);
        return out;
    }
};

TEST(ItemCodes, DecodeHourValueDerivedItems) {
    StatusModeScope scope(1);
    Record r;
    EXPECT_DOUBLE_EQ(r.Decode(1), 0.010);
    EXPECT_DOUBLE_EQ(r.Decode(5), 0.070);           // NOx = NO + NO2
    EXPECT_DOUBLE_EQ(r.Decode(-5), 40.0 / 70.0);    // share of NO2
    EXPECT_DOUBLE_EQ(r.Decode(7), 0.19);            // 8 + 19
    EXPECT_DOUBLE_EQ(r.Decode(13), 17.0);           // speed raw 3 <= 0.4 x 10: calm
    r.Set(12, 5);
    EXPECT_DOUBLE_EQ(r.Decode(13), 5.0);            // stored direction
    EXPECT_DOUBLE_EQ(r.Decode(1003), 8.0);          // 7 + 5/10 rounded to 1
    EXPECT_DOUBLE_EQ(r.Decode(1001), 7.2);
    EXPECT_DOUBLE_EQ(r.Decode(2), -992.0);          // not in the record
    EXPECT_DOUBLE_EQ(r.Decode(1010), -992.0);

    r.Set(4, -999);
    EXPECT_DOUBLE_EQ(r.Decode(5), -999.0);          // status of a part
    r.Set(4, 0);
    EXPECT_DOUBLE_EQ(r.Decode(-5), 0.0);
    // NO2 above 0 with NO + NO2 at 0 (a negative NO from instrument noise):
    // the share has no denominator and is missing, not infinite.
    r.Set(3, -40);
    r.Set(4, 40);
    EXPECT_DOUBLE_EQ(r.Decode(-5), -999.0);
    r.Set(4, 992);
    EXPECT_DOUBLE_EQ(r.Decode(5), -992.0);          // a flagged part is a status below mode 2
}

// The readings of NOx and of the wind direction are made of the readings
// of their parts with the same number, not of the hour's parts.
TEST(ItemCodes, DecodeHourValueReadingsOfDerivedItems) {
    StatusModeScope scope(1);
    Record r;
    r.codes = {3, 4, 12, 13, 603, 604, 633, 634, 612, 613, 642, 643};
    r.values = {30, 40, 50, 8, 11, 22, 33, 44, 3, 6, 20, 9};
    EXPECT_DOUBLE_EQ(r.Decode(5), 0.070);    // the hour: 30 + 40
    EXPECT_DOUBLE_EQ(r.Decode(605), 0.033);  // reading 1: 11 + 22
    EXPECT_DOUBLE_EQ(r.Decode(635), 0.077);  // reading 2: 33 + 44
    EXPECT_DOUBLE_EQ(r.Decode(665), -992.0); // reading 3 has no parts
    EXPECT_DOUBLE_EQ(r.Decode(13), 8.0);     // the hour's direction at 5 m/s
    EXPECT_DOUBLE_EQ(r.Decode(613), 17.0);   // reading 1 at 0.3 m/s: calm
    EXPECT_DOUBLE_EQ(r.Decode(643), 9.0);    // reading 2 at 2 m/s: its own direction
    r.Set(604, -999);
    EXPECT_DOUBLE_EQ(r.Decode(605), -999.0); // a missing part
    EXPECT_DOUBLE_EQ(r.Decode(635), 0.077);
}

TEST(ItemCodes, DecodeHourValueFlaggedPartsCountInModeTwo) {
    StatusModeScope scope(2);
    Record r;
    r.Set(4, 992);
    EXPECT_DOUBLE_EQ(r.Decode(5), (30 + 992) / 1000.0);
}

TEST(ItemCodes, DecodeHourValueLeavesTheRecordAlone) {
    StatusModeScope scope(1);
    Record r;
    r.Set(-1003, -999);
    const std::vector<int16_t> before = r.values;
    EXPECT_DOUBLE_EQ(r.Decode(1003), 7.0);  // the missing fraction counts as 0
    EXPECT_EQ(r.values, before);
    r.Set(1003, -993);
    EXPECT_DOUBLE_EQ(r.Decode(1003), -993.0);
}

TEST(ItemCodes, MeasureCountBySchedule) {
    ControlRecord control;
    control.air.countPerHour = 1;
    control.noise.countPerHour = 6;
    control.lowFrequency.countPerHour = 4;
    control.vibration.countPerHour = 3;
    control.water.countPerHour = 2;
    ListColumn request;
    EXPECT_EQ(GetMeasureCount(4, &request), 0);  // no control record
    request.control = &control;
    EXPECT_EQ(GetMeasureCount(4, &request), 1);
    EXPECT_EQ(GetMeasureCount(33, &request), 6);
    EXPECT_EQ(GetMeasureCount(330, &request), 6);
    EXPECT_EQ(GetMeasureCount(333, &request), 4);
    EXPECT_EQ(GetMeasureCount(533, &request), 3);
    EXPECT_EQ(GetMeasureCount(613, &request), 3);  // instantaneous air reads the vibration schedule
    EXPECT_EQ(GetMeasureCount(1001, &request), 2);
}

}  // namespace
}  // namespace tovrin

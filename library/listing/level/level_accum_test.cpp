// The level accumulator, the weather-filter test of an hour and the level
// classes, each a table of cases worked out by hand.
#include "level/level_accum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "job/weather_filter.h"

namespace tovrin {
namespace {

// Checks the accumulator, the weather-filter test and the level classes against tables of
// hand-worked cases. Of runs the full accumulator sequence of reset, feed, count and result, and
// so stands in for a report that fills one key. Passes does the same for the filters: it lays a
// Day's vectors out as the three hour series, with the precipitation series reaching one day
// either side. The filter tests start from FiltersOff and switch on the one filter they look at,
// so a failure points to that filter.
LevelResult Of(int32_t item, const std::vector<double>& values) {
    LevelAccum a;
    InitLevelAccum(a);
    for (double v : values) a.count += AddPowerLevel(item, v, a);
    return LevelResultOf(a, item);
}

TEST(LevelAccum, ResultsOfHandWorkedValues) {
    struct Case {
        int32_t item;
        std::vector<double> values;
        LevelResult want;
        const char* why;
    } cases[] = {
        {38, {60.0, 70.0}, {60.0, 67.4, 70.0}, "Leq: 10 log10((10^6 + 10^7) / 2) = 67.40"},
        {33, {60.0, 70.0}, {60.0, 65.0, 70.0}, "L50: the plain mean"},
        {138, {60.0, 70.0}, {60.0, 67.4, 70.0}, "Leq of point 2 is reduced to 38"},
        {538, {50.0, 50.0, 80.0}, {50.0, 75.2, 80.0}, "vibration Leq: 10 log10((2e5 + 1e8) / 3) = 75.24"},
        {100, {60.0, 71.0}, {60.0, 66.0, 71.0}, "100 is not reduced: 65.5 rounds half up to 66"},
        {38, {0.0, 60.0}, {60.0, 60.0, 60.0}, "0.0 dB is not taken and is not the minimum"},
        {38, {-999.0, -991.0, -993.0}, {-999.0, -999.0, -999.0}, "missing and statuses: nothing"},
        {33, {}, {-999.0, -999.0, -999.0}, "an empty accumulator gives -999 in all places"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const LevelResult r = Of(c.item, c.values);
        EXPECT_DOUBLE_EQ(r.minimum, c.want.minimum);
        // The mean has been through powers, a logarithm or rounding, so it gets a tolerance; the
        // extremes are input values or -999.0 passed through unchanged.
        EXPECT_NEAR(r.mean, c.want.mean, 1e-9);
        EXPECT_DOUBLE_EQ(r.maximum, c.want.maximum);
    }
}

TEST(LevelAccum, CountIsTheCallersAndTheSumIsPowersForLeq) {
    LevelAccum a;
    EXPECT_EQ(AddPowerLevel(38, 60.0, a), 1);
    EXPECT_EQ(AddPowerLevel(38, 0.0, a), 0);
    EXPECT_EQ(a.count, 0.0);  // untouched: the caller adds the 0 or 1
    // 10^(60 / 10) is 1e6, while item 37 below keeps the plain 60.0. The rejected 0.0 must add
    // nothing, although 10^0 would be 1.
    EXPECT_DOUBLE_EQ(a.sum, 1e6);
    LevelAccum b;
    AddPowerLevel(37, 60.0, b);
    EXPECT_DOUBLE_EQ(b.sum, 60.0);
    // A sum with a count of 0 still has no mean.
    EXPECT_EQ(LevelResultOf(a, 38).mean, -999.0);
}

// ---------------------------------------------------------------- filters

struct Day {
    // The defaults are chosen to be valid in each hour, so a test changes just the hour it is
    // about.
    std::vector<double> speed = std::vector<double>(24, 3.0);
    std::vector<double> direction = std::vector<double>(24, 5.0);
    std::vector<double> rain = std::vector<double>(72, 0.0);  // the day before, the day, the day after
};

int Passes(const WeatherFilter& f, const Day& d, int hour) {
    // Speed and direction start at index 0 and have no neighbours outside the day. Hour 0 of the
    // rain is index 24, so hours -1 and 24 find real values at 23 and 48.
    return TestLevelThresholds(&f, hour, HourSeries{d.speed, 0}, HourSeries{d.direction, 0}, HourSeries{d.rain, 24});
}

TEST(WeatherFilterTest, SpeedAndPrecipitationRanges) {
    WeatherFilter f = FiltersOff();
    Day d;
    // The same missing hour is used twice: it must pass while the filters are off and fail once
    // the speed filter is on.
    d.speed[4] = -999.0;
    EXPECT_EQ(Passes(f, d, 4), 1) << "all filters off: a missing speed passes";
    EXPECT_EQ(TestLevelThresholds(nullptr, 4, {}, {}, {}), 1) << "no filter record";

    f.range[kFilterWindSpeed][0] = 0.0;
    f.range[kFilterWindSpeed][1] = 5.0;
    EXPECT_EQ(Passes(f, d, 4), 0) << "speed filter on: a missing speed fails";
    EXPECT_EQ(Passes(f, d, 5), 1) << "3.0 lies in 0 to 5";
    d.speed[6] = 5.0;
    d.speed[7] = 5.1;
    EXPECT_EQ(Passes(f, d, 6), 1) << "the high bound is inside";
    EXPECT_EQ(Passes(f, d, 7), 0);

    f = FiltersOff();
    // A range of 0.0 to 0.0 is an active filter that asks for a dry hour; a low bound below 0.0
    // would switch it off.
    f.range[kFilterPrecipitation][0] = 0.0;
    f.range[kFilterPrecipitation][1] = 0.0;
    d = Day{};
    d.rain[24 + 3] = 0.5;
    EXPECT_EQ(Passes(f, d, 3), 0) << "rain in the hour";
    EXPECT_EQ(Passes(f, d, 2), 1) << "mode 0 looks at the hour alone";
}

TEST(WeatherFilterTest, PrecipitationModeOneLooksAcrossMidnight) {
    WeatherFilter f = FiltersOff();
    f.mode[kFilterPrecipitation] = 1;
    f.range[kFilterPrecipitation][0] = 0.0;
    f.range[kFilterPrecipitation][1] = 0.0;
    Day d;
    d.rain[23] = 1.0;  // hour 23 of the day before
    EXPECT_EQ(Passes(f, d, 0), 0) << "hour 0 sees hour 23 of the day before";
    EXPECT_EQ(Passes(f, d, 1), 1);
    d = Day{};
    // Index 48 is 24 + 23 + 1, the hour after hour 23. Hour 22 reads indexes 45 to 47 and still
    // passes.
    d.rain[48] = 1.0;  // hour 0 of the next day
    EXPECT_EQ(Passes(f, d, 23), 0) << "hour 23 sees hour 0 of the next day";
    EXPECT_EQ(Passes(f, d, 22), 1);
    // A series that does not hold the neighbour: the neighbour is missing.
    f = FiltersOff();
    f.mode[kFilterWindSpeed] = 1;
    f.range[kFilterWindSpeed][0] = 0.0;
    f.range[kFilterWindSpeed][1] = 10.0;
    d = Day{};
    // Hour -1 is not in the speed series and reads as -999.0, below the range. Hour 1 has hours 0
    // to 2, each 3.0, and passes.
    EXPECT_EQ(Passes(f, d, 0), 0);
    EXPECT_EQ(Passes(f, d, 1), 1);
}

TEST(WeatherFilterTest, DirectionRangesAndTheSectorAcrossNorth) {
    struct Case {
        double low, high;
        std::vector<int> pass, fail;
        const char* why;
    } cases[] = {
        {15, 2, {15, 16, 1, 2}, {3, 8, 14, 17}, "a sector across north; calm not named"},
        {4, 8, {4, 5, 8}, {3, 9, 16, 17}, "an ordinary range, both ends inside"},
        {1, 17, {1, 9, 16, 17}, {}, "a range up to 17 names calm"},
        {17, 17, {17}, {1, 16}, "calm alone"},
        {17, 1, {17, 1}, {2, 16}, "a sector from calm: calm named"},
        {0, 16, {1, 16}, {17}, "a low bound of 0 is on; calm outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The mode is not set here. The sectors across north can pass under mode 2 alone, so these
        // cases rely on FiltersOff giving the direction filter that mode.
        WeatherFilter f = FiltersOff();
        f.range[kFilterWindDirection][0] = c.low;
        f.range[kFilterWindDirection][1] = c.high;
        Day d;
        for (int v : c.pass) {
            d.direction[9] = v;
            EXPECT_EQ(Passes(f, d, 9), 1) << "direction " << v;
        }
        for (int v : c.fail) {
            d.direction[9] = v;
            EXPECT_EQ(Passes(f, d, 9), 0) << "direction " << v;
        }
        d.direction[9] = -999.0;
        EXPECT_EQ(Passes(f, d, 9), 0) << "missing direction";
    }
    // An unknown mode tests nothing, not even a missing value's range.
    WeatherFilter f = FiltersOff();
    f.mode[kFilterWindDirection] = 7;
    f.range[kFilterWindDirection][0] = 3;
    f.range[kFilterWindDirection][1] = 4;
    Day d;
    // The default direction 5.0 lies outside 3 to 4, so a pass shows that the range was not
    // compared.
    EXPECT_EQ(Passes(f, d, 9), 1);
}

// ---------------------------------------------------------------- classes

TEST(LevelClassTest, ClassesByBaseAndWidth) {
    double scale[2] = {30.0, 5.0};
    ListColumn c;
    // The column keeps a pointer to scale, so the later writes to scale[1] change the column's
    // width as well.
    c.classScale = scale;
    struct Case {
        int mode;
        double x;
        int want;
    } cases[] = {
        {0, 30.0, 10}, {0, 30.1, 0},   {0, 34.9, 0},    {0, 35.0, 1},    {0, 79.9, 9},
        {0, 80.0, 10}, {0, 500.0, 10}, {0, -999.0, 10}, {1, 30.0, 0},    {1, 20.0, 0},
        {1, 30.1, 1},  {1, 74.9, 9},   {1, 75.0, 10},   {1, -999.0, 10}, {2, 50.0, 10},
    };
    // At the upper end mode 0 takes 79.9 as 49.9 / 5, class 9, and mode 1 takes 74.9 as 44.9 / 5,
    // 8 and one more. One step further, at 80.0 and 75.0, both reach 10.
    for (const Case& k : cases) EXPECT_EQ(LevelClass(c, k.mode, k.x), k.want) << "mode " << k.mode << " x " << k.x;
    scale[1] = 0.0;
    EXPECT_EQ(LevelClass(c, 0, 50.0), 10) << "no width: out of range";
    c.classScale = nullptr;
    EXPECT_EQ(LevelClass(c, 0, 50.0), 10) << "no scale";
    c.classScale = scale;
    // The width is restored first; with 0.0 the NaN case would get its 10 from the width check and
    // prove nothing about NaN.
    scale[1] = 5.0;
    EXPECT_EQ(LevelClass(c, 0, std::nan("")), 10);
}

}  // namespace
}  // namespace tovrin

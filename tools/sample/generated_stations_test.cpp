// The generated noise and water stations: repeatable, plausible, consistent
// with the way the library makes hourly and secondary values, and free of
// values that would read as statuses.
#include "generated_stations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "tovrin32.h"

namespace sample {
namespace {

// Station 3's formulas as its control file holds them.
const ConversionFormula kSs{{1.2, 0.0, 0.0, 1.0}, 50.0, {1.5, 0.0, -15.0, 1.0}};
const ConversionFormula kFlow{{12.0, -0.2, 0.0, 1.8}, 2.0, {15.0, -0.3, -4.4, 1.8}};

const StationSeries& Noise() {
    static const StationSeries s = BuildNoiseSeries(2, 1998, 1, 1999, 12, 6, 42);
    return s;
}

const StationSeries& Water() {
    static const StationSeries s = BuildWaterSeries(3, 1998, 4, 2000, 3, kSs, kFlow, 43);
    return s;
}

bool IsFlag(int16_t v) { return v == 991 || v == 992 || v == 993 || v == 999; }

TEST(SampleRandom, RepeatsItsSequence) {
    SampleRandom a(7), b(7), c(8);
    for (int i = 0; i < 100; ++i) {
        const uint64_t x = a.Next();
        EXPECT_EQ(x, b.Next());
        EXPECT_NE(x, c.Next());
    }
    double sum = 0, squares = 0;
    for (int i = 0; i < 20000; ++i) {
        const double n = a.Normal();
        sum += n;
        squares += n * n;
    }
    EXPECT_NEAR(sum / 20000, 0.0, 0.05);
    EXPECT_NEAR(squares / 20000, 1.0, 0.05);
}

TEST(GeneratedStations, SameSeedSameSeries) {
    StationSeries again = BuildNoiseSeries(2, 1998, 1, 1999, 12, 6, 42);
    StationSeries other = BuildNoiseSeries(2, 1998, 1, 1999, 12, 6, 41);
    ASSERT_EQ(again.codes(), Noise().codes());
    bool differs = false;
    for (size_t c = 0; c < again.codes().size(); ++c) {
        EXPECT_EQ(again.ColumnValues(static_cast<int32_t>(c)), Noise().ColumnValues(static_cast<int32_t>(c)));
        differs =
            differs || other.ColumnValues(static_cast<int32_t>(c)) != Noise().ColumnValues(static_cast<int32_t>(c));
    }
    EXPECT_TRUE(differs);
}

// A site by a quieter road: the same traffic pattern, its Leq lowered by
// the offset (stored in tenths); sparser traffic also spreads the other
// L-values, so they fall by about as much but not exactly.
TEST(GeneratedStations, LevelOffsetLowersEveryLevel) {
    const StationSeries quieter = BuildNoiseSeries(2, 1998, 1, 1999, 12, 6, 42, -3.0);
    for (int32_t c : {0, 2, 7}) {  // L5, L50, Leq
        double sum = 0.0, quieterSum = 0.0;
        int32_t n = 0;
        const auto& loud = Noise().ColumnValues(c);
        const auto& quiet = quieter.ColumnValues(c);
        ASSERT_EQ(loud.size(), quiet.size());
        for (size_t h = 0; h < loud.size(); ++h) {
            if (loud[h] < 0 || quiet[h] < 0) continue;
            sum += loud[h];
            quieterSum += quiet[h];
            ++n;
        }
        ASSERT_GT(n, 10000);
        if (c == 7)
            EXPECT_NEAR((sum - quieterSum) / n / 10.0, 3.0, 0.1);
        else
            EXPECT_NEAR((sum - quieterSum) / n, 3.0, 1.5) << "column " << c;
    }
}

TEST(GeneratedStations, FlagCodesAreAvoided) {
    const std::map<int32_t, int16_t> cases = {{990, 990}, {991, 990}, {992, 990},   {993, 994},
                                              {999, 998}, {994, 994}, {-999, -999}, {1000, 1000}};
    for (auto [in, out] : cases) EXPECT_EQ(AvoidFlagCodes(in), out) << in;
}

TEST(GeneratedStations, FormulaSwitchesAtItsThreshold) {
    EXPECT_DOUBLE_EQ(ConvertByFormula(kSs, 49.0, 1.0), 59.0);  // 1.2 x 49 = 58.8
    EXPECT_DOUBLE_EQ(ConvertByFormula(kSs, 50.0, 1.0), 60.0);  // 1.5 x 50 - 15
    EXPECT_DOUBLE_EQ(ConvertByFormula(kSs, 49.6, 1.0), 60.0);  // X is rounded first
    EXPECT_NEAR(ConvertByFormula(kFlow, 1.0, 0.001), 12.0 * std::pow(0.8, 1.8), 0.0005);
    EXPECT_NEAR(ConvertByFormula(kFlow, 2.5, 0.001), 15.0 * std::pow(2.2, 1.8) - 4.4, 0.0005);
}

TEST(GeneratedStations, NoiseItemsAndTheirOrder) {
    const auto& codes = Noise().codes();
    ASSERT_EQ(codes.size(), 59u);
    EXPECT_EQ(codes[0], 31);
    EXPECT_EQ(codes[7], 38);
    EXPECT_EQ(codes[8], 41);   // L5, first sample
    EXPECT_EQ(codes[15], 48);  // Leq, first sample
    EXPECT_EQ(codes[55], 98);  // Leq, sixth sample
    EXPECT_EQ(codes[56], 12);  // the site's wind speed, direction and precipitation
    EXPECT_EQ(codes[57], 13);
    EXPECT_EQ(codes[58], 16);
}

TEST(GeneratedStations, NoiseSiteWeatherIsPlausible) {
    const StationSeries& s = Noise();
    const int32_t speed = s.Column(12), direction = s.Column(13), rain = s.Column(16);
    int calm = 0, wet = 0, present = 0;
    int byDirection[18] = {};
    for (int32_t i = 0; i < s.hours(); ++i) {
        const int16_t v = s.Value(speed, i), d = s.Value(direction, i), r = s.Value(rain, i);
        if (v == kMissing) {
            EXPECT_EQ(d, kMissing);
            EXPECT_EQ(r, kMissing);
            continue;
        }
        ++present;
        ASSERT_GE(d, 1);
        ASSERT_LE(d, 17);
        EXPECT_EQ(d == 17, v <= 4) << "calm at or below 0.4 m/s, hour " << i;
        EXPECT_GE(r, 0);
        ++byDirection[d];
        calm += d == 17;
        wet += r > 0;
    }
    EXPECT_GT(present, s.hours() * 9 / 10);
    EXPECT_GT(calm, 0);
    EXPECT_LT(calm, present / 5);
    EXPECT_GT(wet, present / 100) << "showers now and then";
    EXPECT_LT(wet, present / 5);
    int directions = 0;
    for (int d = 1; d <= 16; ++d) directions += byDirection[d] > 0;
    EXPECT_EQ(directions, 16) << "the wind turns through every direction";
}

TEST(GeneratedStations, NoiseHoursFollowTheirSamples) {
    const StationSeries& s = Noise();
    int present = 0, missing = 0;
    double night = 0, day = 0;
    int nights = 0, days = 0;
    for (int32_t i = 0; i < s.hours(); ++i) {
        if (s.Value(0, i) == kMissing) {
            ++missing;
            for (int c = 0; c < 56; ++c) EXPECT_EQ(s.Value(c, i), kMissing);
            continue;
        }
        ++present;
        int16_t h[8];
        for (int k = 0; k < 8; ++k) h[k] = s.Value(k, i);
        // L5 >= L10 >= L50 >= L90 >= L95, Lmax above, Lmin below them all.
        EXPECT_GE(h[0], h[1]);
        EXPECT_GE(h[1], h[2]);
        EXPECT_GE(h[2], h[3]);
        EXPECT_GE(h[3], h[4]);
        EXPECT_GE(h[5], h[0]);
        EXPECT_LE(h[6], h[4]);
        // The hourly values as the library makes them from the six samples:
        // rounded means, maximum, minimum and the power mean of Leq (tenths).
        for (int k = 0; k < 8; ++k) {
            double sum = 0, power = 0;
            int16_t mx = -32768, mn = 32767;
            for (int sample = 0; sample < 6; ++sample) {
                const int16_t v = s.Value(8 + 8 * sample + k, i);
                sum += v;
                power += std::pow(10.0, v / 100.0);
                mx = std::max(mx, v);
                mn = std::min(mn, v);
            }
            int16_t expected = static_cast<int16_t>(std::floor(sum / 6 + 0.50001));
            if (k == 5) expected = mx;
            if (k == 6) expected = mn;
            if (k == 7) expected = static_cast<int16_t>(std::floor(100.0 * std::log10(power / 6) + 0.50001));
            ASSERT_EQ(h[k], expected) << "hour " << i << " value " << k;
        }
        const int hour = i % 24;
        if (hour >= 1 && hour <= 3) night += h[7] / 10.0, ++nights;
        if (hour >= 9 && hour <= 11) day += h[7] / 10.0, ++days;
    }
    // Gaps exist but are rare; the day is clearly louder than the small hours.
    EXPECT_GT(missing, 0);
    EXPECT_LT(missing, present / 20);
    EXPECT_GT(day / days - night / nights, 5.0);
    EXPECT_GT(night / nights, 55.0);
    EXPECT_LT(day / days, 80.0);
}

TEST(GeneratedStations, WaterValuesArePlausibleAndConsistent) {
    const StationSeries& s = Water();
    auto real = [&](int16_t item, int32_t i) -> double {
        const int16_t a = s.Value(s.Column(item), i);
        if (a == kMissing) return NAN;
        const int32_t second = s.Column(static_cast<int16_t>(-item));
        return DatConvItemA(item, a, second < 0 ? 0 : s.Value(second, i));
    };
    std::map<int16_t, std::pair<double, double>> ranges = {
        {1001, {6.0, 9.0}}, {1002, {3.0, 16.0}}, {1003, {0.5, 2000}},  {1005, {1.0, 40.0}}, {1006, {100, 400}},
        {1007, {0.1, 20}},  {1008, {0.2, 30}},   {1009, {-2.0, 33.0}}, {1010, {0.4, 10.0}}, {1012, {0.0, 200.0}}};
    double januaryTemp = 0, julyTemp = 0, rain = 0;
    int januaries = 0, julies = 0, rainyHours = 0;
    for (int32_t i = 0; i < s.hours(); ++i) {
        for (size_t c = 0; c < s.codes().size(); ++c) EXPECT_FALSE(IsFlag(s.Value(static_cast<int32_t>(c), i)));
        for (auto& [item, range] : ranges) {
            const double v = real(item, i);
            if (std::isnan(v)) continue;
            EXPECT_GE(v, range.first) << item << " at " << i;
            EXPECT_LE(v, range.second) << item << " at " << i;
        }
        // SS and flow are the station's formulas of turbidity and level as stored.
        const double turbidity = real(1003, i), ss = real(1004, i);
        if (!std::isnan(ss)) {
            ASSERT_FALSE(std::isnan(turbidity));
            const double x = std::floor(turbidity + 0.50001);
            EXPECT_DOUBLE_EQ(ss, std::floor((x < 50 ? 1.2 * x : 1.5 * x - 15) + 0.50001)) << i;
        }
        // The hour of turbidity is the mean of its six ten-minute readings
        // (each stored to a tenth), and every reading has its SS.
        if (!std::isnan(turbidity)) {
            double sum = 0.0;
            for (int k = 1; k <= kWaterInstants; ++k) {
                const double reading = real(static_cast<int16_t>(1003 + 20 * k), i);
                ASSERT_FALSE(std::isnan(reading)) << i;
                EXPECT_FALSE(std::isnan(real(static_cast<int16_t>(1004 + 20 * k), i))) << i;
                sum += reading;
            }
            EXPECT_NEAR(turbidity, sum / kWaterInstants, 0.1) << i;
        } else {
            EXPECT_TRUE(std::isnan(real(1023, i))) << i;
        }
        const double level = real(1010, i), flow = real(1011, i);
        if (!std::isnan(flow)) {
            ASSERT_FALSE(std::isnan(level));
            const double expected =
                level < 2.0 ? 12.0 * std::pow(level - 0.2, 1.8) : 15.0 * std::pow(level - 0.3, 1.8) - 4.4;
            // Within the rounding to 0.001, or the step of 0.002 that keeps a
            // fraction off the flag codes 991 to 993 and 999.
            EXPECT_NEAR(flow, expected, 0.0026) << i;
        }
        const double r = real(1012, i);
        if (!std::isnan(r)) {
            EXPECT_DOUBLE_EQ(std::fmod(r, 0.5), 0.0);
            rain += r;
            if (r > 0) ++rainyHours;
        }
        const Date d = AddDays(s.first(), i / 24);
        const double t = real(1009, i);
        if (!std::isnan(t) && d.month == 1) januaryTemp += t, ++januaries;
        if (!std::isnan(t) && d.month == 7) julyTemp += t, ++julies;
    }
    EXPECT_GT(julyTemp / julies - januaryTemp / januaries, 12.0);
    const double years = s.days() / 365.25;
    EXPECT_GT(rain / years, 800.0);
    EXPECT_LT(rain / years, 4000.0);
    EXPECT_GT(rainyHours / years, 200.0);
}

TEST(GeneratedStations, WaterSensorsAreCleanedMonthly) {
    const StationSeries& s = Water();
    // 14 April 1998 is the second Tuesday of the month: 10:00 to 14:00 has no
    // water quality values, while the rain gauge goes on.
    ASSERT_EQ(Weekday({1998, 4, 14}), 2);
    for (int hour = 10; hour < 14; ++hour) {
        const HourStamp at{{1998, 4, 14}, hour};
        for (int16_t item : {1001, 1002, 1003, 1009, 1010, 1011}) EXPECT_EQ(s.ValueAt(item, at), kMissing);
    }
    int rainPresent = 0;
    for (int hour = 10; hour < 14; ++hour) rainPresent += s.ValueAt(1012, {{1998, 4, 14}, hour}) != kMissing;
    EXPECT_GT(rainPresent, 0);
    // Outages of single sensors occur as well.
    int missingPh = 0;
    for (int32_t i = 0; i < s.hours(); ++i) missingPh += s.Value(0, i) == kMissing;
    EXPECT_GT(missingPh, 4 * 24);  // more than the cleaning hours of the two years
}

}  // namespace
}  // namespace sample

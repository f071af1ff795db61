#include "background_air.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "air_hours.h"
#include "generated_stations.h"

namespace sample {
namespace {

// A roadside month with a daily NO2 cycle, a day of gaps, calm nights.
StationSeries Roadside() {
    StationSeries s(1, 2003, 5, 2003, 5, std::vector<int16_t>(kAirItems.begin(), kAirItems.end()));
    SampleRandom random(7);
    for (int32_t i = 0; i < s.hours(); ++i) {
        if (i / 24 == 10) continue;  // 11 May: nothing measured
        const int32_t hour = i % 24;
        const double traffic = hour >= 7 && hour <= 20 ? 1.0 : 0.3;
        const int16_t no = static_cast<int16_t>(std::lround(80 * traffic + 10 * random.Uniform()));
        const int16_t no2 = static_cast<int16_t>(std::lround(50 * traffic + 10 * random.Uniform()));
        s.Set(s.Column(3), i, no);
        s.Set(s.Column(4), i, no2);
        s.Set(s.Column(5), i, static_cast<int16_t>(no + no2));
        s.Set(s.Column(10), i, static_cast<int16_t>(std::lround(30 - 20 * traffic)));
        s.Set(s.Column(12), i, static_cast<int16_t>(hour < 5 ? 2 : 30));
        s.Set(s.Column(13), i, static_cast<int16_t>(hour < 5 ? 17 : 8));
    }
    return s;
}

TEST(BackgroundAir, FollowsTheRoadsideWithLessTrafficPollution) {
    const StationSeries road = Roadside();
    const StationSeries bg = BuildBackgroundAirSeries(4, road, 2003, 5, 0.4, 42);
    ASSERT_EQ(bg.hours(), road.hours());
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0, n = 0, roadSum = 0, bgSum = 0;
    for (int32_t i = 0; i < bg.hours(); ++i) {
        const HourStamp at{AddDays(bg.first(), i / 24), i % 24};
        const int16_t no = bg.ValueAt(3, at), no2 = bg.ValueAt(4, at), nox = bg.ValueAt(5, at);
        if (i / 24 == 10) {
            for (int16_t code : kBackgroundAirItems) EXPECT_EQ(bg.ValueAt(code, at), kMissing) << code;
            continue;
        }
        for (int16_t code : kBackgroundAirItems) {
            const int16_t v = bg.ValueAt(code, at);
            EXPECT_TRUE(v != 991 && v != 992 && v != 993 && v != 999) << code;
        }
        if (no2 == kMissing) continue;  // an outage of the analysers
        EXPECT_EQ(nox, no + no2);
        const double x = road.ValueAt(4, at), y = no2;
        sx += x, sy += y, sxx += x * x, syy += y * y, sxy += x * y, ++n;
        roadSum += x, bgSum += y;
        // The background's wind: calm at or below 0.4 m/s, a direction otherwise.
        const int16_t ws = bg.ValueAt(12, at), wd = bg.ValueAt(13, at);
        if (ws <= 4)
            EXPECT_EQ(wd, 17);
        else
            EXPECT_TRUE(wd >= 1 && wd <= 16) << wd;
    }
    ASSERT_GT(n, 600);
    const double r = (n * sxy - sx * sy) / std::sqrt((n * sxx - sx * sx) * (n * syy - sy * sy));
    EXPECT_GT(r, 0.8);   // the same weather drives both sites
    EXPECT_LT(r, 0.999);  // but the background is not a copy
    EXPECT_LT(bgSum, 0.8 * roadSum);
}

// The radiation of the hour that ends at `hour`: nothing by night, the
// most at noon, more at a summer noon than at a winter one, less under
// clouds; the net radiation below 0 by night, the more the clearer the
// sky, and above 0 under a high sun.
TEST(BackgroundAir, RadiationFollowsTheSunAndTheClouds) {
    constexpr int32_t kMidsummer = 172, kMidwinter = 355;
    for (int32_t hour : {0, 1, 2, 3, 21, 22, 23}) {
        EXPECT_EQ(HourRadiation(kMidsummer, hour, 0.0).solar, 0.0) << hour;
        EXPECT_LT(HourRadiation(kMidwinter, hour, 0.0).net, 0.0) << hour;
    }
    const Radiation summerNoon = HourRadiation(kMidsummer, 12, 0.0);
    const Radiation winterNoon = HourRadiation(kMidwinter, 12, 0.0);
    EXPECT_GT(summerNoon.solar, 2.8);  // MJ/m2 in the hour before noon: a clear June sky
    EXPECT_LT(summerNoon.solar, 3.5);
    EXPECT_GT(winterNoon.solar, 1.0);
    EXPECT_LT(winterNoon.solar, summerNoon.solar / 1.8);
    EXPECT_GT(HourRadiation(kMidsummer, 12, 0.0).solar, HourRadiation(kMidsummer, 9, 0.0).solar);
    EXPECT_LT(HourRadiation(kMidsummer, 12, 1.0).solar, 0.3 * summerNoon.solar);
    EXPECT_GT(summerNoon.net, 1.0);
    // A clear night loses more than an overcast one: classes G and D.
    EXPECT_LT(HourRadiation(kMidwinter, 2, 0.0).net, -0.15);
    EXPECT_GT(HourRadiation(kMidwinter, 2, 1.0).net, -0.08);
}

TEST(BackgroundAir, RadiationIsMeasuredWithTheWind) {
    const StationSeries road = Roadside();
    const StationSeries bg = BuildBackgroundAirSeries(4, road, 2003, 5, 0.4, 42);
    int day = 0, night = 0;
    for (int32_t i = 0; i < bg.hours(); ++i) {
        const HourStamp at{AddDays(bg.first(), i / 24), i % 24};
        const int16_t solar = bg.ValueAt(17, at), net = bg.ValueAt(20, at);
        if (bg.ValueAt(12, at) == kMissing) {
            EXPECT_EQ(solar, kMissing);
            EXPECT_EQ(net, kMissing);
            continue;
        }
        ASSERT_NE(solar, kMissing);
        ASSERT_NE(net, kMissing);
        EXPECT_GE(solar, 0);
        if (at.hour == 12) day += solar > 50;  // 0.5 MJ under any sky of May
        if (at.hour == 2) night += net < 0;
    }
    EXPECT_EQ(day, 30) << "every noon of May but the day without measurements";
    EXPECT_EQ(night, 30);
}

TEST(BackgroundAir, SameSeedSameValues) {
    const StationSeries road = Roadside();
    const StationSeries a = BuildBackgroundAirSeries(4, road, 2003, 5, 0.4, 42);
    const StationSeries b = BuildBackgroundAirSeries(4, road, 2003, 5, 0.4, 42);
    for (size_t c = 0; c < a.codes().size(); ++c)
        EXPECT_EQ(a.ColumnValues(static_cast<int32_t>(c)), b.ColumnValues(static_cast<int32_t>(c)));
}

}  // namespace
}  // namespace sample

// The generated vibration and low-frequency site: the same numbers on every
// run, the L-values of an hour in their order, the traffic's day above its
// night with night hours below the vibration meter's display limit, and the
// hours the line was down left missing in both quantities together, and the
// site's wind and rain beside its levels.
#include "vibration_site.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "generated_stations.h"

namespace sample {
namespace {

constexpr uint64_t kSeed = 0x5EED0005;

TEST(VibrationSite, SameSeedSameSeries) {
    const StationSeries a = BuildVibrationSiteSeries(5, 2003, 1, 2003, 3, kSeed);
    const StationSeries b = BuildVibrationSiteSeries(5, 2003, 1, 2003, 3, kSeed);
    ASSERT_EQ(a.codes().size(), std::size(kVibrationSiteItems) + std::size(kNoiseWeatherItems));
    for (int32_t c = 0; c < static_cast<int32_t>(a.codes().size()); ++c) EXPECT_EQ(a.ColumnValues(c), b.ColumnValues(c));
}

TEST(VibrationSite, LevelsOfAnHourAreInOrderAndFollowTheTraffic) {
    const StationSeries s = BuildVibrationSiteSeries(5, 2003, 1, 2003, 12, kSeed);
    int missing = 0, below30 = 0, nightHours = 0;
    double day = 0.0, night = 0.0;
    int dayHours = 0;
    for (int32_t i = 0; i < s.hours(); ++i) {
        for (int32_t first : {0, 8}) {
            const int16_t l5 = s.Value(first, i), l10 = s.Value(first + 1, i), l50 = s.Value(first + 2, i),
                          l90 = s.Value(first + 3, i), l95 = s.Value(first + 4, i), lmax = s.Value(first + 5, i),
                          lmin = s.Value(first + 6, i), leq = s.Value(first + 7, i);
            if (l10 == kMissing) {
                // Both quantities share the line: all eight values go together.
                for (int k = 0; k < 8; ++k) EXPECT_EQ(s.Value(k, i), kMissing);
                for (int k = 8; k < 16; ++k) EXPECT_EQ(s.Value(k, i), kMissing);
                ++missing;
                break;
            }
            EXPECT_TRUE(lmax >= l5 && l5 >= l10 && l10 >= l50 && l50 >= l90 && l90 >= l95 && l95 >= lmin) << i;
            EXPECT_GE(leq, 200) << "Leq in tenths";
            if (first == 0) {
                const int hour = i % 24;
                if (hour >= 9 && hour <= 16) day += l10, ++dayHours;
                if (hour <= 3) {
                    night += l10;
                    ++nightHours;
                    below30 += l10 < 30;
                }
            }
        }
    }
    EXPECT_GT(missing, 24) << "at least one outage in a year";
    EXPECT_LT(missing, s.hours() / 10);
    ASSERT_GT(dayHours, 0);
    ASSERT_GT(nightHours, 0);
    EXPECT_GT(day / dayHours - night / nightHours, 12.0) << "the working day well above the small hours";
    EXPECT_GT(below30, nightHours / 10) << "night hours below the display limit";
}

// The reports by wind direction read the wind of the site's own hours: a
// direction 1 to 16, calm (17) exactly when the stored speed is at most the
// station's calm speed of 0.4 m/s, both missing only while the line is down
// (a day or more, when the levels are missing too), and rain now and then.
TEST(VibrationSite, WindAndRainBesideTheLevels) {
    const StationSeries s = BuildVibrationSiteSeries(5, 2003, 1, 2003, 12, kSeed);
    ASSERT_EQ(s.codes()[kVibrationSiteLevels], 12);
    ASSERT_EQ(s.codes()[kVibrationSiteLevels + 1], 13);
    ASSERT_EQ(s.codes()[kVibrationSiteLevels + 2], 16);
    int withWind = 0, calm = 0, rainy = 0, windless = 0;
    int directions[17] = {};
    for (int32_t i = 0; i < s.hours(); ++i) {
        const int16_t speed = s.Value(kVibrationSiteLevels, i), direction = s.Value(kVibrationSiteLevels + 1, i),
                      rain = s.Value(kVibrationSiteLevels + 2, i);
        if (speed == kMissing) {
            EXPECT_EQ(direction, kMissing) << i;
            EXPECT_EQ(rain, kMissing) << i;
            EXPECT_EQ(s.Value(1, i), kMissing) << "wind lost only with the line, hour " << i;
            ++windless;
            continue;
        }
        ++withWind;
        ASSERT_TRUE(direction >= 1 && direction <= 17) << i;
        EXPECT_EQ(direction == 17, speed <= 4) << i;
        calm += direction == 17;
        ++directions[direction - 1];
        EXPECT_GE(rain, 0) << i;
        rainy += rain > 0;
    }
    EXPECT_GT(windless, 24) << "the line's outages";
    EXPECT_LT(windless, s.hours() / 10);
    EXPECT_GT(calm, 0);
    EXPECT_LT(calm, withWind / 5);
    EXPECT_GT(rainy, 0);
    int turned = 0;
    for (int d = 0; d < 16; ++d) turned += directions[d] > 0;
    EXPECT_GE(turned, 8) << "the wind turns with the season and the hour";
}

}  // namespace
}  // namespace sample

#include "air_instants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "air_hours.h"
#include "data_maintenance.h"

namespace sample {
namespace {

constexpr int16_t kNo = 3, kNo2 = 4, kNox = 5;

std::vector<int16_t> Readings(const StationSeries& s, int16_t item, int32_t i) {
    std::vector<int16_t> r;
    for (int32_t k = 1; k <= kAirReadingsPerHour; ++k) r.push_back(s.Value(s.Column(AirInstantCode(item, k)), i));
    return r;
}

bool IsFlagCode(int16_t v) { return v == 991 || v == 992 || v == 993 || v == 999; }

// Every hour's readings against its hourly values: the library makes the
// stored hour from them, none is a flag code, NOx reads as NO + NO2, and an
// hour without a value has none. Returns the hours whose readings vary.
int32_t CheckEveryHour(const StationSeries& hourly, const StationSeries& s) {
    int32_t varying = 0;
    for (int32_t i = 0; i < s.hours(); ++i) {
        const int16_t no = s.Value(s.Column(kNo), i), no2 = s.Value(s.Column(kNo2), i);
        const std::vector<int16_t> rNo = Readings(s, kNo, i), rNo2 = Readings(s, kNo2, i), rNox = Readings(s, kNox, i);
        for (const auto* r : {&rNo, &rNo2, &rNox})
            for (int16_t v : *r) EXPECT_FALSE(IsFlagCode(v)) << "hour " << i;
        struct Case {
            int16_t item, hour;
            const std::vector<int16_t>& readings;
        };
        const bool both = no != kMissing && no2 != kMissing;
        const Case cases[] = {{kNo, no, rNo},
                              {kNo2, no2, rNo2},
                              {kNox, both ? static_cast<int16_t>(no + no2) : kMissing, rNox}};
        for (const Case& c : cases) {
            if (c.hour == kMissing) {
                for (int16_t v : c.readings) EXPECT_EQ(v, kMissing) << "item " << c.item << ", hour " << i;
                continue;
            }
            // A NOx reading that would be a flag code is left unstored.
            if (c.item == kNox && std::count(c.readings.begin(), c.readings.end(), kMissing) > 0) continue;
            EXPECT_EQ(tovrin::AirHourValue(c.item, c.readings.data(), kAirReadingsPerHour), c.hour)
                << "item " << c.item << ", hour " << i;
            // No reading below 0 unless a part of the hour was measured so.
            if (c.item == kNox ? no >= 0 && no2 >= 0 : c.hour >= 0) {
                for (int16_t v : c.readings) EXPECT_GE(v, 0) << "item " << c.item << ", hour " << i;
            }
        }
        for (int32_t k = 0; both && k < kAirReadingsPerHour; ++k) {
            EXPECT_TRUE(rNox[k] == kMissing || rNox[k] == rNo[k] + rNo2[k]) << "hour " << i << ", reading " << k;
        }
        if (no >= 20 && std::adjacent_find(rNo.begin(), rNo.end(), std::not_equal_to<>()) != rNo.end()) ++varying;
    }
    // The hourly values themselves are untouched.
    for (size_t c = 0; c < hourly.codes().size(); ++c) {
        EXPECT_EQ(s.codes()[c], hourly.codes()[c]);
        EXPECT_EQ(s.ColumnValues(static_cast<int32_t>(c)), hourly.ColumnValues(static_cast<int32_t>(c)));
    }
    return varying;
}

TEST(AirInstants, ReadingsGiveBackEveryHourOfASmallSeries) {
    StationSeries hourly(4, 2003, 5, 2003, 5, std::vector<int16_t>(kAirItems.begin(), kAirItems.end()));
    // Hours of every kind: zero, a measured negative NO, NO2 missing, a
    // large value, sums near the flag codes, and ordinary hours.
    const int16_t no[] = {0, -3, 40, 1500, 495, 496, 166, 30, 0, kMissing, 7};
    const int16_t no2[] = {0, 20, kMissing, 120, 496, 497, 825, 20, 1, 12, 991 - 7};
    for (int32_t i = 0; i < hourly.hours(); ++i) {
        const size_t j = static_cast<size_t>(i) % std::size(no);
        hourly.Set(hourly.Column(kNo), i, no[j]);
        hourly.Set(hourly.Column(kNo2), i, no2[j]);
        if (no[j] != kMissing && no2[j] != kMissing)
            hourly.Set(hourly.Column(kNox), i, static_cast<int16_t>(no[j] + no2[j]));
    }
    const StationSeries s = WithAirInstants(hourly, 11);
    ASSERT_EQ(s.codes().size(), hourly.codes().size() + 18);
    EXPECT_EQ(s.codes()[hourly.codes().size()], 603);  // NO, first reading
    EXPECT_EQ(s.codes().back(), 755);                  // NOx, sixth reading
    EXPECT_GT(CheckEveryHour(hourly, s), hourly.hours() / std::size(no) * 4);
    // The same seed gives the same readings.
    EXPECT_EQ(WithAirInstants(hourly, 11).ColumnValues(9 + 3), s.ColumnValues(9 + 3));
}

// Station 1's real hours, every one of them.
TEST(AirInstants, ReadingsGiveBackEveryRealHour) {
    std::vector<CsvHour> hours;
    std::string error;
    ASSERT_TRUE(ReadCsvFile(std::filesystem::path(AMBRIX_SOURCE_DIR) / "sample/source/marylebone-hourly-1998-2005.csv",
                            hours, &error))
        << error;
    const StationSeries hourly = BuildAirSeries(1, hours, 0.4);
    const StationSeries s = WithAirInstants(hourly, 1);
    // Most hours with some NO vary within the hour.
    EXPECT_GT(CheckEveryHour(hourly, s), hourly.hours() / 3);
}

}  // namespace
}  // namespace sample

// The noise weather filters: the record that the job's list conditions hold
// and every noise column refers to. The tests of an hour against it live
// with the level accumulators.
#pragma once

#include <cstdint>

namespace tovrin {

inline constexpr int kWeatherFilters = 3;
// Slots of the filters: the accumulators test slot 0 against wind speed,
// slot 1 against wind direction and slot 2 against precipitation.
inline constexpr int kFilterWindSpeed = 0;
inline constexpr int kFilterWindDirection = 1;
inline constexpr int kFilterPrecipitation = 2;

struct WeatherFilter {
    int32_t item[kWeatherFilters] = {};  // 12, 13, 16
    int32_t mode[kWeatherFilters] = {};  // comparison modes 0, 2, 0
    double range[kWeatherFilters][2] = {};  // low, high; a low bound below 0.0 switches the filter off
    bool operator==(const WeatherFilter&) const = default;
};

// Items, modes and low bounds -1.0: every filter off.
inline WeatherFilter FiltersOff() {
    WeatherFilter f;
    f.item[kFilterWindSpeed] = 12;
    f.item[kFilterWindDirection] = 13;
    f.item[kFilterPrecipitation] = 16;
    f.mode[kFilterWindDirection] = 2;
    for (auto& r : f.range) r[0] = -1.0;
    return f;
}

}  // namespace tovrin

// Station 4 of the sample job: a general (background) air station of the
// same network, a few kilometres from the roadside site. No second real
// site comes with the system, so its hours are generated from station 1's
// measured hours: the same weather drives both sites, so the background
// follows the roadside's hour-to-hour course with less traffic pollution
// (NO and NO2 lower, ozone higher because less of it is consumed by NO),
// its own noise, its own outages and a wind a little stronger and turning
// a point now and then. The reports comparing stations (correlation of
// stations, station columns) then show two sites that agree as real
// neighbours do, not a station compared with itself.
//
// The background station also measures what the atmospheric stability
// classes read besides the wind speed: solar radiation (17) and net
// radiation (20), in 0.01 MJ/m2 an hour. They are generated from the
// sun's height over the site (35.6 degrees north, local solar time) and a
// cloud cover that drifts from day to day and hour to hour, with their own
// random numbers, so that the other items keep their values; the
// radiometers stand on the wind mast and share its outages.
#pragma once

#include <cstdint>

#include "station_series.h"

namespace sample {

// Items of the background station: station 1's without CO, and the
// solar and net radiation.
inline constexpr int16_t kBackgroundAirItems[] = {1, 3, 4, 5, 10, 11, 12, 13, 17, 20};

// Solar and net radiation (MJ/m2) of the hour that ends at `hour` (0 to
// 23; hour 0 ends the day before) of a day of the year (1 to 366), under
// a cloud cover from 0 (clear) to 1 (overcast).
struct Radiation {
    double solar = 0.0, net = 0.0;
};
Radiation HourRadiation(int32_t dayOfYear, int32_t hour, double cloud);

// The background series from the roadside series, from the given first
// month to the roadside's last; an hour missing at the roadside is missing
// here too. calmSpeed in m/s, as in the control file.
StationSeries BuildBackgroundAirSeries(int32_t station, const StationSeries& roadside, int32_t firstYear,
                                       int32_t firstMonth, double calmSpeed, uint64_t seed);

}  // namespace sample

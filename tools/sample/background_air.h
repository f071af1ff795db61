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
#pragma once

#include <cstdint>

#include "station_series.h"

namespace sample {

// Items of the background station: station 1's without CO.
inline constexpr int16_t kBackgroundAirItems[] = {1, 3, 4, 5, 10, 11, 12, 13};

// The background series from the roadside series, from the given first
// month to the roadside's last; an hour missing at the roadside is missing
// here too. calmSpeed in m/s, as in the control file.
StationSeries BuildBackgroundAirSeries(int32_t station, const StationSeries& roadside, int32_t firstYear,
                                       int32_t firstMonth, double calmSpeed, uint64_t seed);

}  // namespace sample

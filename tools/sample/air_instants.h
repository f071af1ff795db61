// Ten-minute (instantaneous) values of nitrogen monoxide, nitrogen dioxide
// and the nitrogen oxides for the sample's air stations. The real source
// holds hourly values only, and no second site comes with the system, so
// the ten-minute readings of an hour are generated around the hour's
// stored value: they follow the course from the hour before to the hour
// after, scatter about it, and give back exactly the stored hourly value
// by the library's own rule for making an hour from its readings. NOx is
// stored per reading as NO + NO2, as the library reads NOx for an hour.
// Their random numbers come from a seed of their own, so the hourly
// values of every item stay as they were.
#pragma once

#include <cstdint>

#include "station_series.h"

namespace sample {

// Readings an hour (the stations' air schedule: one every ten minutes).
inline constexpr int32_t kAirReadingsPerHour = 6;
// The items that get readings.
inline constexpr int16_t kAirInstantItems[] = {3, 4, 5};

// The stored code of the k-th reading (1 to 6) of an hourly air item.
int16_t AirInstantCode(int16_t item, int32_t k);

// The series with the readings of kAirInstantItems added after its own
// items (3, 4 and 5 must be among them); an hour without a stored value
// has no readings.
StationSeries WithAirInstants(const StationSeries& hourly, uint64_t seed);

}  // namespace sample

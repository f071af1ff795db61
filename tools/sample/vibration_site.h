// Station 5 of the sample job: a roadside site on the same road as the noise
// station that measures road traffic vibration and low-frequency sound. No
// real data of either kind come with the system, so its hourly L-values are
// generated here from a fixed seed: vibration that follows the traffic (the
// working day well above the night, quieter Sundays and holidays, the night
// hours often below the meter's lower display limit of 30 dB) and
// low-frequency sound from the heavy vehicles and a nearby plant, which now
// and then passes its management target; outages of the line of a day or
// more, and single hours lost. Beside its levels the site records its wind
// and rain, which the reports by wind direction and the weather filters read.
#pragma once

#include <cstdint>
#include <iterator>
#include <vector>

#include "station_series.h"

namespace sample {

// Hourly L5, L10, L50, L90, L95, Lmax, Lmin and Leq of vibration (531 to
// 538) and of low-frequency sound (331 to 338); whole decibels, Leq in
// tenths.
inline constexpr int16_t kVibrationSiteItems[] = {531, 532, 533, 534, 535, 536, 537, 538,
                                                  331, 332, 333, 334, 335, 336, 337, 338};
inline constexpr int32_t kVibrationSiteLevels = static_cast<int32_t>(std::size(kVibrationSiteItems));

// The hourly values of kVibrationSiteItems into the columns firstColumn
// on, levelOffset dB above (below) those of station 5's road; the hours the
// line was down are returned.
std::vector<bool> AddVibrationSiteLevels(StationSeries& series, int32_t firstColumn, uint64_t seed,
                                         double levelOffset);

// The columns are kVibrationSiteItems, then the weather of kNoiseWeatherItems
// (wind speed, direction and precipitation), missing while the line is down.
StationSeries BuildVibrationSiteSeries(int32_t station, int32_t firstYear, int32_t firstMonth, int32_t lastYear,
                                       int32_t lastMonth, uint64_t seed);

}  // namespace sample

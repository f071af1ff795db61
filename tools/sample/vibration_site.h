// Station 5 of the sample job: a roadside site on the same road as the noise
// station that measures road traffic vibration and low-frequency sound. No
// real data of either kind come with the system, so its hourly L-values are
// generated here from a fixed seed: vibration that follows the traffic (the
// working day well above the night, quieter Sundays and holidays, the night
// hours often below the meter's lower display limit of 30 dB) and
// low-frequency sound from the heavy vehicles and a nearby plant, which now
// and then passes its management target; outages of the line of a day or
// more, and single hours lost.
#pragma once

#include <cstdint>

#include "station_series.h"

namespace sample {

// Hourly L5, L10, L50, L90, L95, Lmax, Lmin and Leq of vibration (531 to
// 538) and of low-frequency sound (331 to 338); whole decibels, Leq in
// tenths.
inline constexpr int16_t kVibrationSiteItems[] = {531, 532, 533, 534, 535, 536, 537, 538,
                                                  331, 332, 333, 334, 335, 336, 337, 338};

StationSeries BuildVibrationSiteSeries(int32_t station, int32_t firstYear, int32_t firstMonth, int32_t lastYear,
                                       int32_t lastMonth, uint64_t seed);

}  // namespace sample

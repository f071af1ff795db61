// The vibration and low-frequency site; see vibration_site.h.
#include "vibration_site.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "generated_stations.h"

namespace sample {
namespace {

// Offsets of the L-values from L10 (vibration) or L50 (low-frequency
// sound), in the item order 31 to 37; Leq comes last, in tenths.
constexpr double kVibrationSpread[7] = {2.5, 0.0, -5.0, -8.5, -9.5, 9.0, -12.0};
constexpr double kLowFrequencySpread[7] = {5.0, 3.5, 0.0, -3.5, -4.5, 11.0, -7.0};

// Vibration L10 (dB) by hour of day: lorries at night are few, the working
// day carries the traffic.
constexpr double kVibrationByHour[24] = {33, 31, 30, 30, 31, 36, 43, 49, 52, 53, 53, 53,
                                         52, 53, 53, 53, 52, 51, 48, 45, 41, 38, 36, 34};
// Low-frequency L50 (dB, G-weighted) by hour of day.
constexpr double kLowFrequencyByHour[24] = {72, 71, 70, 70, 71, 74, 78, 81, 83, 84, 84, 84,
                                            83, 84, 84, 84, 83, 82, 80, 78, 76, 75, 74, 73};

bool Holiday(const Date& d) {
    if (Weekday(d) == 0) return true;
    return (d.month == 1 && d.day <= 3) || (d.month == 12 && d.day >= 29) ||
           (d.month == 5 && d.day >= 3 && d.day <= 5) || (d.month == 8 && d.day >= 13 && d.day <= 16);
}

int16_t Whole(double dB) { return AvoidFlagCodes(static_cast<int32_t>(std::lround(std::max(dB, 20.0)))); }
int16_t Tenths(double dB) { return AvoidFlagCodes(static_cast<int32_t>(std::lround(10.0 * std::max(dB, 20.0)))); }

// The eight hourly values of one quantity from its central level.
void SetLevels(StationSeries& series, int32_t firstColumn, int32_t index, double centre, const double (&spread)[7],
               double leqAbove) {
    for (int k = 0; k < 7; ++k) series.Set(firstColumn + k, index, Whole(centre + spread[k]));
    series.Set(firstColumn + 7, index, Tenths(centre + leqAbove));
}

}  // namespace

std::vector<bool> AddVibrationSiteLevels(StationSeries& series, int32_t firstColumn, uint64_t seed,
                                         double levelOffset) {
    SampleRandom rnd(seed);
    const int32_t hours = series.hours();
    // The line to the site fails now and then for one to four days.
    std::vector<bool> down(static_cast<size_t>(hours), false);
    for (int32_t i = 0; i < hours; ++i) {
        if (!rnd.Chance(1.0 / (24 * 120))) continue;
        const int32_t length = 24 + static_cast<int32_t>(rnd.Uniform() * 73);
        for (int32_t j = i; j < std::min(hours, i + length); ++j) down[static_cast<size_t>(j)] = true;
        i += length;
    }
    double dayOffset = 0.0;
    double plant = 0.0;  // the plant's low-frequency hum, slowly varying
    for (int32_t day = 0; day < series.days(); ++day) {
        const Date date = AddDays(series.first(), day);
        dayOffset = 0.6 * dayOffset + 0.8 * rnd.Normal();
        const bool holiday = Holiday(date);
        for (int32_t hour = 0; hour < 24; ++hour) {
            const int32_t index = day * 24 + hour;
            plant = 0.9 * plant + 0.6 * rnd.Normal();
            const bool daytime = hour >= 7 && hour <= 19;
            double vibration = kVibrationByHour[hour] + dayOffset + 1.5 * rnd.Normal() + levelOffset;
            double lowFrequency =
                kLowFrequencyByHour[hour] + 0.6 * dayOffset + plant + 1.2 * rnd.Normal() + levelOffset;
            if (holiday && daytime) {
                vibration -= 6.0;
                lowFrequency -= 4.0;
            }
            if (down[static_cast<size_t>(index)] || rnd.Chance(0.003)) continue;  // stays missing
            SetLevels(series, firstColumn, index, vibration, kVibrationSpread, 2.0);
            SetLevels(series, firstColumn + 8, index, lowFrequency, kLowFrequencySpread, 1.5);
        }
    }
    return down;
}

StationSeries BuildVibrationSiteSeries(int32_t station, int32_t firstYear, int32_t firstMonth, int32_t lastYear,
                                       int32_t lastMonth, uint64_t seed) {
    std::vector<int16_t> codes(std::begin(kVibrationSiteItems), std::end(kVibrationSiteItems));
    codes.insert(codes.end(), std::begin(kNoiseWeatherItems), std::end(kNoiseWeatherItems));
    StationSeries series(station, firstYear, firstMonth, lastYear, lastMonth, std::move(codes));
    const std::vector<bool> down = AddVibrationSiteLevels(series, 0, seed, 0.0);
    // The weather comes from a stream of its own, so the levels are those the
    // site had before it recorded its wind and rain.
    AddRoadsideWeather(series, kVibrationSiteLevels, down, seed);
    return series;
}

}  // namespace sample

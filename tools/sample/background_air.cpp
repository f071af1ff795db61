#include "background_air.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "generated_stations.h"

namespace sample {

namespace {

// A stored value from a generated real one: rounded, never negative for a
// concentration, never a flag code.
int16_t Stored(double value) {
    const double v = std::max(0.0, std::round(value));
    return AvoidFlagCodes(static_cast<int32_t>(std::min(v, 9000.0)));
}

constexpr double kPi = 3.14159265358979323846;
constexpr double kLatitude = 35.6;
// The solar constant over an hour, MJ/m2, and the clear sky's
// transmittance for the sun at the zenith.
constexpr double kSolarHour = 4.92;
constexpr double kClearSky = 0.7;
// Radiation is stored in 0.01 MJ/m2.
constexpr double kRadiationScale = 100.0;
// Each item's random numbers are their own: the radiation's seed differs
// from the other items', which keep their values whatever is added here.
constexpr uint64_t kRadiationSeed = 0x5A7E0017;

int32_t DayOfYear(const Date& day) {
    int32_t n = day.day;
    for (int32_t m = 1; m < day.month; ++m) n += DaysInMonth(day.year, m);
    return n;
}

// Stored radiation: rounded, never a flag code.
int16_t StoredRadiation(double value) {
    return AvoidFlagCodes(static_cast<int32_t>(std::lround(std::clamp(value * kRadiationScale, -500.0, 500.0))));
}

}  // namespace

Radiation HourRadiation(int32_t dayOfYear, int32_t hour, double cloud) {
    const double rad = kPi / 180.0;
    cloud = std::clamp(cloud, 0.0, 1.0);
    // The middle of the hour, in local solar time.
    const double t = (hour == 0 ? 24 : hour) - 0.5;
    const double declination = 23.44 * std::sin(2.0 * kPi * (284 + dayOfYear) / 365.0);
    const double sinHeight = std::sin(kLatitude * rad) * std::sin(declination * rad) +
                             std::cos(kLatitude * rad) * std::cos(declination * rad) * std::cos(15.0 * (t - 12.0) * rad);
    Radiation r;
    if (sinHeight > 0.0) {
        // A low sun crosses more air; clouds take most of the sun away.
        const double clear = kSolarHour * sinHeight * std::pow(kClearSky, 1.0 / std::max(sinHeight, 0.05));
        r.solar = clear * (1.0 - 0.75 * cloud * cloud * cloud);
    }
    // The ground loses long-wave radiation, less under clouds; by day the
    // sun's share outweighs it.
    const double loss = 0.25 * (1.0 - 0.8 * cloud);
    r.net = 0.6 * r.solar - loss;
    return r;
}

StationSeries BuildBackgroundAirSeries(int32_t station, const StationSeries& roadside, int32_t firstYear,
                                       int32_t firstMonth, double calmSpeed, uint64_t seed) {
    const Date last = roadside.last();
    StationSeries out(station, firstYear, firstMonth, last.year, last.month,
                      std::vector<int16_t>(std::begin(kBackgroundAirItems), std::end(kBackgroundAirItems)));
    SampleRandom random(seed);
    SampleRandom sky(seed ^ kRadiationSeed);
    const int32_t calmTenths = static_cast<int32_t>(std::lround(calmSpeed * 10.0));
    int32_t outage = 0;  // hours left of an outage of the analysers
    int32_t turned = 0;  // the direction's shift against the roadside's, in points
    double dayCloud = 0.5;

    for (int32_t i = 0; i < out.hours(); ++i) {
        const Date day = AddDays(out.first(), i / 24);
        const HourStamp at{day, i % 24};
        auto road = [&](int16_t code) { return roadside.ValueAt(code, at); };
        // A day or two without the analysers about twice a year; the wind
        // mast keeps measuring.
        if (outage > 0)
            --outage;
        else if (random.Chance(1.0 / 4380.0))
            outage = 24 + static_cast<int32_t>(random.Uniform() * 24.0);
        if (random.Chance(0.02)) turned = static_cast<int32_t>(random.Uniform() * 3.0) - 1;

        const int16_t so2 = road(1), no = road(3), no2 = road(4), o3 = road(10), spm = road(11);
        const int16_t ws = road(12), wd = road(13);
        auto set = [&](int16_t code, int16_t value) { out.Set(out.Column(code), i, value); };
        int16_t bgNo = kMissing, bgNo2 = kMissing;
        if (outage == 0) {
            if (so2 != kMissing) set(1, Stored(0.7 * so2 + 0.5 + random.Normal()));
            if (no != kMissing) bgNo = Stored(0.18 * no * (1.0 + 0.3 * random.Normal()) + 1.0 + 2.0 * random.Normal());
            if (no2 != kMissing) bgNo2 = Stored(0.62 * no2 + 3.0 + 3.0 * random.Normal());
            // Less NO to consume it: the background keeps more ozone.
            if (o3 != kMissing && no != kMissing)
                set(10, Stored(o3 + 0.12 * no + 2.0 + 2.5 * random.Normal()));
            if (spm != kMissing) set(11, Stored(0.75 * spm + 2.0 + 3.0 * random.Normal()));
        }
        set(3, bgNo);
        set(4, bgNo2);
        // The library always reads NOx as the sum of NO and NO2 as stored.
        if (bgNo != kMissing && bgNo2 != kMissing) set(5, AvoidFlagCodes(bgNo + bgNo2));
        // A day's cloud cover follows the day before's; hours vary about it.
        if (at.hour == 0) dayCloud = std::clamp(0.55 * dayCloud + 0.45 * sky.Uniform() + 0.1 * sky.Normal(), 0.0, 1.0);
        const double cloud = dayCloud + 0.12 * sky.Normal();
        const Radiation radiation = HourRadiation(DayOfYear(day), at.hour, cloud);
        if (ws != kMissing) {
            set(17, StoredRadiation(std::max(0.0, radiation.solar * (1.0 + 0.03 * sky.Normal()))));
            set(20, StoredRadiation(radiation.net + 0.01 * sky.Normal()));
        }
        if (ws != kMissing) {
            const int16_t speed = Stored(1.15 * ws * (1.0 + 0.12 * random.Normal()) + 3.0 * random.Normal());
            set(12, speed);
            if (speed <= calmTenths)
                set(13, 17);
            else if (wd != kMissing)
                set(13, static_cast<int16_t>(wd == 17 ? 1 + static_cast<int32_t>(random.Uniform() * 16.0)
                                                      : (wd - 1 + turned + 16) % 16 + 1));
        }
    }
    return out;
}

}  // namespace sample

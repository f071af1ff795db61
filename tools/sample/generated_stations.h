// Stations 2 and 3 of the sample job have no real data behind them: their
// hourly values are generated here, with daily and seasonal cycles, weather
// events and instrument gaps, from a fixed seed, so that every run (and every
// test that reads the files back) sees the same numbers.
//
// Station 2 is a roadside noise station (measurement point 1), and station
// 6 a second one made the same way by a quieter road: six
// 10-minute samples of every L-value per hour as instantaneous values, and
// the hourly L-values made from them the way the library makes them (means,
// maximum and minimum, power mean of Leq). Station 3 is a river station with
// the twelve water items; SS and flow follow from turbidity and water level
// by the station's own conversion formulas.
#pragma once

#include <cstdint>
#include <vector>

#include "station_series.h"

namespace sample {

// A deterministic generator: splitmix64 with a Box-Muller normal, the same
// numbers with every compiler and standard library.
class SampleRandom {
public:
    explicit SampleRandom(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    double Uniform();  // [0, 1)
    double Normal();   // mean 0, deviation 1
    bool Chance(double p) { return Uniform() < p; }

private:
    uint64_t state_;
    bool haveSpare_ = false;
    double spare_ = 0.0;
};

// Y = a (X + offset)^power + constant, the station file's formula; from
// threshold upward (when it is not 0) the second formula applies.
struct PowerFormula {
    double a = 0.0, offset = 0.0, constant = 0.0, power = 1.0;
};
struct ConversionFormula {
    PowerFormula lower;
    double threshold = 0.0;
    PowerFormula upper;
};

// The twelve water items and the second columns of the two-part ones, then
// the instantaneous readings of turbidity and SS (kWaterInstants an hour,
// codes item + 20 k) with their second columns.
inline constexpr int32_t kWaterInstants = 6;
inline constexpr int16_t kWaterItems[] = {
    1001,  1002,  1003,  1004,  1005,  1006,  1007,  1008,  1009,  1010,  1011,  1012,  -1003, -1004,
    -1005, -1010, -1011, 1023,  1043,  1063,  1083,  1103,  1123,  -1023, -1043, -1063, -1083, -1103,
    -1123, 1024,  1044,  1064,  1084,  1104,  1124,  -1024, -1044, -1064, -1084, -1104, -1124};

// A stored value that would read as a flag (991, 992, 993, 999) is moved to
// the nearest plain value: generated data carry no flags.
int16_t AvoidFlagCodes(int32_t stored);

// Applies a conversion formula the way the library's conversion does: X is
// first rounded to step, Y too.
double ConvertByFormula(const ConversionFormula& f, double x, double step);

// The weather the noise site records beside its levels: wind speed, wind
// direction (16 points, 17 calm) and precipitation.
inline constexpr int16_t kNoiseWeatherItems[] = {12, 13, 16};

// The weather of a roadside level site into the columns firstColumn to
// firstColumn + 2 (kNoiseWeatherItems), from a stream of its own drawn from
// seed, so that the site's levels are those of a station without them: a
// sea breeze by day, a prevailing direction that turns with the season
// (north-north-west in winter, south in summer) and wanders from hour to
// hour, calm at or below 0.4 m/s, and showers of a few hours. Missing in the
// hours outage marks.
void AddRoadsideWeather(StationSeries& series, int32_t firstColumn, const std::vector<bool>& outage, uint64_t seed);

// Noise: hourly codes 31 to 38, then the instantaneous codes of samples 1 to
// samplesPerHour (41 to 48, 51 to 58, ...), then kNoiseWeatherItems. A site
// by a quieter road has its traffic levels lowered by levelOffset dB.
StationSeries BuildNoiseSeries(int32_t station, int32_t firstYear, int32_t firstMonth, int32_t lastYear,
                               int32_t lastMonth, int32_t samplesPerHour, uint64_t seed, double levelOffset = 0.0);

// Water: kWaterItems.
StationSeries BuildWaterSeries(int32_t station, int32_t firstYear, int32_t firstMonth, int32_t lastYear,
                               int32_t lastMonth, const ConversionFormula& ssFromTurbidity,
                               const ConversionFormula& flowFromLevel, uint64_t seed);

}  // namespace sample

// The generators of the noise and water sample stations.
#include "generated_stations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "item_codes.h"
#include "tovrin32.h"

namespace sample {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The value stored for a real value of a one-column item: value x factor,
// rounded, never a flag code.
int16_t StoreScaled(double value, double factor) {
    // The clamp comes before the rounding so that the result fits int16_t. The flag codes are
    // dodged last, on the scaled number: with a factor of 10, 99.1 would become 991 and is stored
    // as 990.
    return AvoidFlagCodes(static_cast<int32_t>(std::llround(std::clamp(value * factor, -990.0, 32767.0))));
}

// Days of reduced traffic besides Sundays: the New Year and year-end
// holidays, Golden Week and the summer holidays.
bool QuietDay(const Date& d) {
    // Weekday counts from Sunday as 0, so Saturday is 6 and Tuesday 2 further down.
    if (Weekday(d) == 0) return true;
    if (d.month == 1 && d.day <= 3) return true;
    if (d.month == 12 && d.day >= 29) return true;
    if (d.month == 5 && d.day >= 3 && d.day <= 5) return true;
    if (d.month == 8 && d.day >= 13 && d.day <= 16) return true;
    return false;
}

// Mean Leq of a roadside site by hour of day (dB): quiet before dawn, a
// morning rise, a long working-day plateau.
constexpr double kLeqByHour[24] = {64.5, 63.5, 63.0, 62.5, 63.5, 66.0, 68.5, 70.5, 71.5, 71.5, 71.0, 71.0,
                                   70.5, 71.0, 71.0, 71.0, 71.0, 71.5, 71.0, 70.0, 69.0, 68.0, 67.0, 65.5};

// One 10-minute sample: L5, L10, L50, L90, L95, Lmax, Lmin (whole dB) and
// Leq (tenths of a dB).
struct NoiseSample {
    // The order is that of items 31 to 38, and BuildNoiseSeries writes index k straight to the
    // k-th column of a group. HourlyFromSamples also relies on Lmax at 5, Lmin at 6 and Leq at 7.
    int16_t values[8];
};

// Makes one sample around a given Leq: each level is an offset from Leq or from the level next to
// it, plus noise. The draws come from the caller's stream in a fixed order, so adding or moving
// one changes all later values of the same seed.
NoiseSample MakeNoiseSample(double leq, SampleRandom& rnd) {
    // Sparse traffic (night) spreads the levels: single vehicles make Leq
    // while the median falls towards the background.
    const double sparse = std::clamp((72.0 - leq) / 10.0, 0.0, 1.0);
    // A Leq of 67 gives sparse 0.5 and, before the noise, L5 70, L10 68.9, L50 62.5, L90 56 and
    // L95 54. From 72 dB up sparse is 0, from 62 dB down it is 1.
    const double l5 = leq + 2.5 + 1.0 * sparse + 0.4 * rnd.Normal();
    const double l10 = leq + 1.5 + 0.8 * sparse + 0.3 * rnd.Normal();
    const double l50 = leq - 2.5 - 4.0 * sparse + 0.5 * rnd.Normal();
    const double l90 = l50 - 5.0 - 3.0 * sparse + 0.5 * rnd.Normal();
    const double l95 = l90 - 1.5 - 1.0 * sparse + 0.3 * rnd.Normal();
    const double lmax = l5 + 6.0 + 3.0 * sparse + std::fabs(2.0 * rnd.Normal());
    const double lmin = l95 - 1.5 - std::fabs(0.8 * rnd.Normal());
    NoiseSample s;
    // The levels are rounded first and put in order afterwards, so the order holds for the whole
    // numbers that are stored.
    int32_t v[7] = {static_cast<int32_t>(std::lround(l5)),  static_cast<int32_t>(std::lround(l10)),
                    static_cast<int32_t>(std::lround(l50)), static_cast<int32_t>(std::lround(l90)),
                    static_cast<int32_t>(std::lround(l95)), static_cast<int32_t>(std::lround(lmax)),
                    static_cast<int32_t>(std::lround(lmin))};
    // Percentile levels never cross each other.
    v[1] = std::min(v[1], v[0]);
    // Each level is capped by its neighbour after that one has been capped itself, so these lines
    // must keep their order. Lmax and Lmin come last because they bound the finished L5 and L95.
    v[2] = std::min(v[2], v[1]);
    v[3] = std::min(v[3], v[2]);
    v[4] = std::min(v[4], v[3]);
    v[5] = std::max(v[5], v[0]);
    v[6] = std::min(v[6], v[4]);
    for (int i = 0; i < 7; ++i) s.values[i] = static_cast<int16_t>(v[i]);
    // Leq keeps its finer unit and is taken from the unrounded input, not from the whole-dB
    // levels.
    s.values[7] = StoreScaled(leq, data_castA(38));
    return s;
}

// The hourly L-values from the hour's samples, as the library computes
// them: arithmetic means rounded to whole units, the running maximum and
// minimum, and the power mean of Leq.
void HourlyFromSamples(const std::vector<NoiseSample>& samples, int16_t out[8]) {
    // Needs at least one sample: the count is a divisor, and the maximum and minimum start from
    // samples[0].
    const double n = static_cast<double>(samples.size());
    for (int k = 0; k < 8; ++k) {
        if (k == 5 || k == 6) {
            int16_t r = samples[0].values[k];
            for (const auto& s : samples) r = k == 5 ? std::max(r, s.values[k]) : std::min(r, s.values[k]);
            out[k] = r;
            continue;
        }
        double sum = 0.0;
        // Leq is in tenths of a dB, so the energy is 10 to the power of value / 100. Samples of
        // 600 and 700 average to 5.5 million, which gives 674, where an arithmetic mean would give
        // 650.
        for (const auto& s : samples) sum += k == 7 ? std::pow(10.0, s.values[k] * 0.01) : s.values[k];
        const double mean = k == 7 ? 100.0 * std::log10(sum / n) : sum / n;
        out[k] = static_cast<int16_t>(tovrin::RoundToStep(mean, 1.0));
    }
}

// A yearly cosine that is 1 on phaseDay, counted from 0 on 1 January, and -1 half a year later.
// Callers negate it to get a curve that peaks in summer.
double Seasonal(const Date& d, double phaseDay) {
    const int32_t doy = DaysBetween({d.year, 1, 1}, d);
    return std::cos(2.0 * kPi * (doy - phaseDay) / 365.25);
}

// Marks runs of missing hours: an outage starts with probability p per hour
// and lasts from minHours to maxHours.
std::vector<bool> OutageMask(int32_t hours, double p, int32_t minHours, int32_t maxHours, SampleRandom& rnd) {
    std::vector<bool> out(static_cast<size_t>(hours), false);
    for (int32_t i = 0; i < hours; ++i) {
        if (!rnd.Chance(p)) continue;
        // Uniform stays below 1, so both ends of the range can occur: 20 and 100 give 20 to 100
        // hours.
        const int32_t length = minHours + static_cast<int32_t>(rnd.Uniform() * (maxHours - minHours + 1));
        for (int32_t j = i; j < std::min(hours, i + length); ++j) out[static_cast<size_t>(j)] = true;
        // The loop's own increment adds one more hour. An outage of 20 hours from hour 10 covers
        // 10 to 29 and the next test is at 31, so two outages never touch.
        i += length;
    }
    return out;
}

}  // namespace

// The SplitMix64 generator: the state moves on by a fixed odd step and the output is mixed from
// it. The unsigned overflow is intended, and the same seed gives the same numbers.
uint64_t SampleRandom::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// The top 53 bits fill a double's precision exactly, so the result is at least 0 and always below
// 1. Callers depend on that when they take log(1.0 - Uniform()) or turn a scaled draw into a whole
// number.
double SampleRandom::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

// The Box-Muller method makes two independent normal values from two uniform ones. The second is
// kept for the next call, so calls alternate between drawing from the stream and leaving it alone.
double SampleRandom::Normal() {
    if (haveSpare_) {
        haveSpare_ = false;
        return spare_;
    }
    // Zero is a possible draw, and its logarithm would be infinite.
    double u = Uniform();
    while (u <= 0.0) u = Uniform();
    const double v = Uniform();
    const double r = std::sqrt(-2.0 * std::log(u));
    spare_ = r * std::sin(2.0 * kPi * v);
    haveSpare_ = true;
    return r * std::cos(2.0 * kPi * v);
}

// Moves a flag code to the nearest value that is none, by 2 at most (991 to 990, 993 to 994).
// Other values pass unchanged and must already fit int16_t.
int16_t AvoidFlagCodes(int32_t stored) {
    switch (stored) {
    case 991:
    case 992:
        return 990;
    case 993:
        return 994;
    case 999:
        return 998;
    default:
        return static_cast<int16_t>(stored);
    }
}

// Applies a one-part or two-part power formula, rounding both input and result to step. With a =
// 2, offset 1, power 2 and constant 3, an input of 1 gives 2 x 2² + 3 = 11.
double ConvertByFormula(const ConversionFormula& f, double x, double step) {
    x = tovrin::RoundToStep(x, step);
    // A threshold of 0 means that the lower formula holds everywhere. Otherwise the rounded input
    // decides, and an input equal to the threshold takes the upper one.
    const PowerFormula& p = (f.threshold != 0.0 && x >= f.threshold) ? f.upper : f.lower;
    // A base of 0 or less counts as 0 and leaves just the constant, since a fractional power of a
    // negative number is not a number.
    const double base = x + p.offset;
    const double y = p.a * (base > 0.0 ? std::pow(base, p.power) : 0.0) + p.constant;
    return tovrin::RoundToStep(y, step);
}

// Fills three columns from firstColumn on, in the order wind speed, direction, rain, so the series
// must have its weather items there. The outage mask needs an entry for every hour of the series.
void AddRoadsideWeather(StationSeries& series, int32_t firstColumn, const std::vector<bool>& outage, uint64_t seed) {
    // A seed of its own keeps the weather draws out of the noise levels' stream.
    SampleRandom rnd(seed ^ 0xa1b2c3u);
    double speedNoise = 0.0;
    double directionDrift = 0.0;
    int32_t rainLeft = 0;
    double rainRate = 0.0;
    for (int32_t day = 0; day < series.days(); ++day) {
        const Date date = AddDays(series.first(), day);
        const double summer = -Seasonal(date, 15.0);  // 1 in midsummer, -1 in midwinter
        const double prevailing = summer > 0.0 ? 8.0 : 15.0;
        for (int32_t hour = 0; hour < 24; ++hour) {
            const int32_t index = day * 24 + hour;
            // Each hour keeps most of the last hour's deviation, which makes the wind change
            // gradually. The deviation settles at a spread of about 0.85 for the speed and about 2
            // compass points for the direction.
            speedNoise = 0.85 * speedNoise + 0.45 * rnd.Normal();
            directionDrift = 0.9 * directionDrift + 0.9 * rnd.Normal();
            const double diurnal = std::sin(kPi * (hour - 8) / 12.0);
            const double speed = std::max(0.0, 2.2 + 1.1 * diurnal + speedNoise);
            if (rainLeft == 0 && rnd.Chance(1.0 / 160.0)) {
                rainLeft = 2 + static_cast<int32_t>(rnd.Uniform() * 10.0);
                rainRate = 0.5 + 4.0 * rnd.Uniform();
            }
            double rain = 0.0;
            if (rainLeft > 0) {
                rain = std::max(0.0, rainRate * (0.5 + rnd.Uniform()));
                --rainLeft;
            }
            // The skip stands after all the draws, so an outage blanks its hours without changing
            // the weather after it.
            if (outage[static_cast<size_t>(index)]) continue;
            const int16_t storedSpeed = StoreScaled(speed, data_castA(12));
            // 17 marks a calm and replaces the direction when the stored speed is 4 or less.
            int32_t direction = 17;
            if (storedSpeed > 4) {
                const double d = prevailing + directionDrift;
                // Wraps any drift onto points 1 to 16. A d of 17.2 gives 16, then 0, then point 1;
                // a d of 0.3 gives -1, which % leaves negative, so 16 is added and the result is
                // point 16.
                direction = static_cast<int32_t>(std::lround(d - 1.0)) % 16;
                if (direction < 0) direction += 16;
                direction += 1;
            }
            series.Set(firstColumn, index, storedSpeed);
            series.Set(firstColumn + 1, index, static_cast<int16_t>(direction));
            series.Set(firstColumn + 2, index, StoreScaled(rain, data_castA(16)));
        }
    }
}

// Builds each hour from its samples: the base level comes from the hour of day, the day's offset,
// the trend and the kind of day, then the samples are drawn and the hourly values computed from
// them. samplesPerHour must be at least 1.
StationSeries BuildNoiseSeries(int32_t station, int32_t firstYear, int32_t firstMonth, int32_t lastYear,
                               int32_t lastMonth, int32_t samplesPerHour, uint64_t seed, double levelOffset) {
    // The order of the codes fixes the column numbers used below: 0 to 7 hourly, then eight per
    // sample, then the weather. Six samples fill columns 8 to 55 and the weather starts at 56.
    std::vector<int16_t> codes;
    for (int16_t c = 31; c <= 38; ++c) codes.push_back(c);
    for (int32_t k = 1; k <= samplesPerHour; ++k)
        for (int16_t c = 31; c <= 38; ++c) codes.push_back(static_cast<int16_t>(tovrin::ComposeItemCode(c, 0, k)));
    // The weather of the site, which the noise weather filters and the
    // reports by wind direction read.
    for (int16_t c : kNoiseWeatherItems) codes.push_back(c);
    StationSeries series(station, firstYear, firstMonth, lastYear, lastMonth, std::move(codes));

    SampleRandom rnd(seed);
    // The mask is drawn before any level and is shared with the weather, so both go missing
    // together.
    const std::vector<bool> outage = OutageMask(series.hours(), 1.0 / (24 * 150), 20, 100, rnd);
    double dayOffset = 0.0;
    std::vector<NoiseSample> samples(static_cast<size_t>(samplesPerHour));
    for (int32_t day = 0; day < series.days(); ++day) {
        const Date date = AddDays(series.first(), day);
        dayOffset = 0.7 * dayOffset + 0.5 * rnd.Normal();
        const double trend = -0.15 * (date.year - 1998);  // traffic slowly getting quieter
        const bool quiet = QuietDay(date);
        const bool saturday = Weekday(date) == 6;
        for (int32_t hour = 0; hour < 24; ++hour) {
            const int32_t index = day * 24 + hour;
            const bool daytime = hour >= 7 && hour <= 20;
            double base = kLeqByHour[hour] + dayOffset + trend + levelOffset;
            // A quiet day comes first: a holiday on a Saturday loses 2.5 dB by day, not 3.5.
            if (quiet)
                base -= daytime ? 2.5 : 0.5;
            else if (saturday && daytime)
                base -= 1.0;
            for (auto& s : samples) s = MakeNoiseSample(base + 0.9 * rnd.Normal(), rnd);
            // Chance is not drawn during an outage, so swapping the two conditions would change
            // the levels that follow. Hours dropped by Chance lose the noise values but keep their
            // weather.
            if (outage[static_cast<size_t>(index)] || rnd.Chance(0.002)) continue;  // stays missing
            int16_t hourly[8];
            HourlyFromSamples(samples, hourly);
            for (int k = 0; k < 8; ++k) series.Set(k, index, hourly[k]);
            for (int32_t s = 0; s < samplesPerHour; ++s)
                for (int k = 0; k < 8; ++k) series.Set(8 + 8 * s + k, index, samples[static_cast<size_t>(s)].values[k]);
        }
    }
    AddRoadsideWeather(series, 8 + 8 * samplesPerHour, outage, seed);
    return series;
}

// Runs a simple river model hour by hour: rain feeds a store, and the store drives level,
// turbidity and the other items. Values go through store, which decides what is missing; SS and
// flow are then derived from what was really stored.
StationSeries BuildWaterSeries(int32_t station, int32_t firstYear, int32_t firstMonth, int32_t lastYear,
                               int32_t lastMonth, const ConversionFormula& ssFromTurbidity,
                               const ConversionFormula& flowFromLevel, uint64_t seed) {
    // The first twelve items must be 1001 to 1012 in order, because store uses i both as the
    // column and as the offset from 1001. Second parts and ten-minute readings are found by code
    // instead.
    StationSeries series(station, firstYear, firstMonth, lastYear, lastMonth,
                         std::vector<int16_t>(std::begin(kWaterItems), std::end(kWaterItems)));
    SampleRandom rnd(seed);
    // The ten-minute readings draw from a stream of their own, so the hourly
    // series are those of a station without them.
    SampleRandom instantRnd(seed ^ 0x5eedu);
    const int32_t hours = series.hours();
    // Station-wide losses of the line (hours to two days) and a sensor
    // failure of each item now and then (one to ten days).
    const std::vector<bool> lineDown = OutageMask(hours, 1.0 / (24 * 365), 6, 48, rnd);
    std::vector<std::vector<bool>> sensorDown;
    for (int i = 0; i < 12; ++i) sensorDown.push_back(OutageMask(hours, 1.0 / (24 * 200), 24, 240, rnd));

    // Monthly rain frequency and mean intensity: the rainy season in June and
    // July and the typhoons of September.
    constexpr double kRainStart[12] = {0.006, 0.008, 0.012, 0.012, 0.012, 0.020,
                                       0.016, 0.010, 0.016, 0.012, 0.008, 0.005};
    constexpr double kRainMean[12] = {1.2, 1.5, 2.0, 2.0, 2.2, 3.5, 3.5, 3.0, 4.0, 2.5, 1.8, 1.2};
    int32_t rainLeft = 0;
    double rainRate = 0.0;
    double storage = 0.0;  // quick-flow store fed by rain (m of level)
    double tempNoise = 0.0;

    for (int32_t day = 0; day < series.days(); ++day) {
        const Date date = AddDays(series.first(), day);
        const int m = date.month - 1;
        // Monthly cleaning of the sensors: the second Tuesday, 10:00 to 14:00.
        const int32_t firstWeekday = Weekday({date.year, date.month, 1});
        // In a month that starts on a Wednesday (3) this is 1 + 6 + 7 = 14. The result is always
        // from 8 to 14.
        const int32_t cleaningDay = 1 + (2 - firstWeekday + 7) % 7 + 7;
        for (int32_t hour = 0; hour < 24; ++hour) {
            const int32_t index = day * 24 + hour;
            // Weather.
            if (rainLeft == 0 && rnd.Chance(kRainStart[m])) {
                // An exponential draw with a mean of 8, cut to whole hours, on top of at least 2:
                // a uniform draw of 0.5 gives 5 + 2 = 7 hours.
                rainLeft = 2 + static_cast<int32_t>(-8.0 * std::log(1.0 - rnd.Uniform()));
                rainRate = -kRainMean[m] * std::log(1.0 - rnd.Uniform());
            }
            double rain = 0.0;
            if (rainLeft > 0) {
                --rainLeft;
                // The 0.18 is half of 0.6 squared, which keeps the mean of the random factor at 1.
                rain = rainRate * std::exp(0.6 * rnd.Normal() - 0.18);
                rain = std::floor(rain / 0.5) * 0.5;  // a 0.5 mm tipping bucket
            }
            // The store loses half its content in about 12.5 hours, and 10 mm of rain adds 0.12.
            // It never goes negative, which the fractional power in the turbidity needs.
            storage = storage * std::exp(-1.0 / 18.0) + 0.012 * rain;
            const double wet = std::min(1.0, storage);

            const double season = -Seasonal(date, 25.0);  // -1 in late January, +1 in late July
            const double diurnal = std::sin(2.0 * kPi * (hour - 9) / 24.0);
            tempNoise = 0.9 * tempNoise + 0.15 * rnd.Normal();
            const double temperature = 15.0 + 10.0 * season + 1.2 * diurnal - 1.5 * wet + tempNoise;
            const double level = std::max(0.4, 0.9 + 0.15 * season + storage + 0.003 * rnd.Normal());
            const double turbidity = std::max(0.5, 3.0 + 40.0 * std::pow(storage, 1.3) + 0.3 * rnd.Normal());
            // Oxygen saturation of fresh water as a cubic in the temperature: about 12.8 mg/L at 5
            // degrees and 9.1 at 20.
            const double doSat = 14.62 - 0.3898 * temperature + 0.006969 * temperature * temperature -
                                 0.00005897 * temperature * temperature * temperature;
            // Peaks at 16:00, with an amplitude from 0.2 in midwinter to 1 in midsummer.
            const double photo = std::sin(2.0 * kPi * (hour - 10) / 24.0) * (0.6 + 0.4 * season);
            const double ph = 7.4 + 0.25 * photo - 0.3 * wet + 0.03 * rnd.Normal();
            const double dissolvedOxygen = doSat * (0.92 + 0.08 * photo) + 0.1 * rnd.Normal();
            const double conductivity = std::max(2.0, 22.0 / (1.0 + 1.5 * storage) + 0.2 * rnd.Normal());
            const double orp =
                280.0 + 25.0 * std::sin(2.0 * kPi * (hour - 14) / 24.0) - 40.0 * wet + 5.0 * rnd.Normal();
            const double bod = std::max(0.2, 1.2 + 0.8 * storage + 0.3 * (season + 1.0) / 2.0 + 0.1 * rnd.Normal());
            const double cod = std::max(0.3, 2.5 + 1.5 * storage + 0.15 * rnd.Normal());

            const bool cleaning = date.day == cleaningDay && hour >= 10 && hour < 14;
            auto store = [&](int i, double value) {
                const int16_t item = static_cast<int16_t>(1001 + i);
                // The random gap is tested last and drawn only if nothing else makes the value
                // missing. Reordering these conditions changes the later values of the same seed.
                // Rain (1012) is measured through the cleaning.
                const bool missing = lineDown[static_cast<size_t>(index)] ||
                                     sensorDown[static_cast<size_t>(i)][static_cast<size_t>(index)] ||
                                     (cleaning && item != 1012) || rnd.Chance(0.002);
                if (missing) return;
                // A two-part item keeps its second part under the negated code, and each part is
                // kept off the flag codes separately.
                if (tovrin::IsTwoPartItem(item)) {
                    series.Set(i, index, AvoidFlagCodes(DatUConItemA(item, 0, value)));
                    series.Set(series.Column(static_cast<int16_t>(-item)), index,
                               AvoidFlagCodes(DatUConItemA(item, 1, value)));
                } else {
                    series.Set(i, index, StoreScaled(value, data_cast1A(item)));
                }
            };
            auto storeInstant = [&](int16_t item, int32_t k, double value) {
                // The k-th reading of 1003 is stored under 1003 + 20k, so the first is 1023 with
                // its second part at -1023. Nothing is checked for gaps here; the caller does
                // that.
                const auto code = static_cast<int16_t>(item + 20 * k);
                series.Set(series.Column(code), index, AvoidFlagCodes(DatUConItemA(item, 0, value)));
                series.Set(series.Column(static_cast<int16_t>(-code)), index,
                           AvoidFlagCodes(DatUConItemA(item, 1, value)));
            };
            // SS and flow are made from turbidity and level as stored, the way
            // the library's conversion reads them.
            auto stored = [&](int i) -> std::optional<double> {
                // Only for two-part items, as the second part is looked up under the negated code.
                const int16_t item = static_cast<int16_t>(1001 + i);
                const int16_t a = series.Value(i, index);
                if (a == kMissing) return std::nullopt;
                return DatConvItemA(item, a, series.Value(series.Column(static_cast<int16_t>(-item)), index));
            };
            // Turbidity is read every ten minutes; the hour holds their mean,
            // and SS follows each reading by the station's formula.
            std::array<double, kWaterInstants> readings{};
            double readingSum = 0.0;
            for (double& r : readings) {
                r = std::max(0.5, turbidity * std::exp(0.06 * instantRnd.Normal()));
                readingSum += r;
            }
            store(0, ph);
            store(1, dissolvedOxygen);
            store(2, readingSum / kWaterInstants);
            // Turbidity must be stored before this line, and level before flow below. A gap in the
            // source leaves the derived item missing too, and store can still drop the derived
            // value for its own sensor.
            if (auto t = stored(2)) store(3, ConvertByFormula(ssFromTurbidity, *t, 1.0 / data_castA(1004)));
            // Only the hour's turbidity decides, so SS readings are present even where the hourly
            // SS is missing.
            if (stored(2)) {
                for (int32_t k = 0; k < kWaterInstants; ++k) {
                    const double reading = readings[static_cast<size_t>(k)];
                    storeInstant(1003, k + 1, reading);
                    storeInstant(1004, k + 1,
                                 ConvertByFormula(ssFromTurbidity,
                                                  tovrin::RoundToStep(reading, 1.0 / data_castA(1003)),
                                                  1.0 / data_castA(1004)));
                }
            }
            store(4, conductivity);
            store(5, orp);
            store(6, bod);
            store(7, cod);
            store(8, temperature);
            store(9, level);
            if (auto h = stored(9)) store(10, ConvertByFormula(flowFromLevel, *h, 1.0 / data_castA(1011)));
            store(11, rain);
        }
    }
    return series;
}

}  // namespace sample

// Building the sample stations' series from the job's control files.
#include "sample_job.h"

#include "air_hours.h"
#include "air_instants.h"
#include "background_air.h"
#include "generated_stations.h"
#include "vibration_site.h"

namespace sample {

namespace {

// Joins the record's two coefficient arrays into one two-branch formula. For station 3's
// ssCoefficients the threshold is 50: the lower branch gives 1.2 * 50 = 60 and the upper 1.5 * 50
// - 15 = 60, so the curve has no step there.
ConversionFormula FormulaOf(const double first[4], const double second[5]) {
    // The control file's blocks: A, B, C, N of Y = A (X + B)^N + C, then the
    // threshold and the second formula.
    ConversionFormula f;
    f.lower = {first[0], first[1], first[2], first[3]};
    f.threshold = second[0];
    f.upper = {second[1], second[2], second[3], second[4]};
    return f;
}

}  // namespace

// Reads from whichever job the library holds at the moment, so a JobCtlReadA call must have
// succeeded first. The ten text buffers are filled and dropped; the builders use the numeric
// record alone.
std::optional<StationRecord> ReadStation(int32_t station, std::string* error) {
    StationRecord record{};
    char texts[10][40] = {};
    const int16_t r = ReadStaDataA(station, &record, texts[0], texts[1], texts[2], texts[3], texts[4], texts[5],
                                   texts[6], texts[7], texts[8], texts[9]);
    if (r != 0) {
        if (error)
            *error = "station " + std::to_string(station) + ": control file not readable (" + std::to_string(r) + ")";
        return std::nullopt;
    }
    return record;
}

std::optional<StationSeries> BuildAirStation(const std::filesystem::path& sourceFile, std::string* error,
                                             int32_t* unstorable) {
    // The control file comes first, so a job without station 1 fails before the large source file
    // is parsed.
    auto station = ReadStation(kAirStation, error);
    if (!station) return std::nullopt;
    std::vector<CsvHour> hours;
    if (!ReadCsvFile(sourceFile, hours, error)) return std::nullopt;
    // This check must stay ahead of hours.front() below, which is undefined on an empty vector.
    if (hours.empty()) {
        if (error) *error = sourceFile.string() + " holds no hours";
        return std::nullopt;
    }
    const Date start{station->startYear, station->startMonth, station->startDay};
    // Looks at the first row only, so it speaks for the whole file just when the rows run forward
    // in time. A first row on the start day itself passes.
    if (hours.front().stamp.date < start) {
        if (error) *error = "station 1's data begin before its measurement start";
        return std::nullopt;
    }
    // The instant readings are added to the finished hourly series, from a seed separate from the
    // other generators' seeds.
    return WithAirInstants(BuildAirSeries(kAirStation, hours, station->calmWindSpeed, unstorable), kAirInstantSeed);
}

std::optional<StationSeries> BuildNoiseStation(int32_t lastYear, int32_t lastMonth, std::string* error,
                                               int32_t number) {
    auto station = ReadStation(number, error);
    if (!station) return std::nullopt;
    // Row 1 of the schedules is noise, and its first number is how many instantaneous values an
    // hour has. Stations 2 and 6 both have 6, the upper limit accepted here.
    const int32_t samples = station->schedules[1][0];
    if (samples < 1 || samples > 6) {
        if (error) *error = "station " + std::to_string(number) + "'s noise schedule has no instantaneous values";
        return std::nullopt;
    }
    // Any number other than station 6 gets station 2's seed and no offset.
    const bool second = number == kSecondNoiseStation;
    StationSeries noise = BuildNoiseSeries(number, station->startYear, station->startMonth, lastYear, lastMonth,
                                           samples, second ? kSecondNoiseSeed : kNoiseSeed,
                                           second ? kSecondNoiseOffset : 0.0);
    if (!second) return noise;
    // Station 6 also measures vibration and low-frequency sound by its quieter
    // road, so the reports that pair stations have a second site of each; the
    // levels come after the noise site's columns from a seed of their own.
    std::vector<int16_t> codes = noise.codes();
    // Taken before the insert, this is both the count of noise columns and the index of the first
    // vibration column.
    const auto levels = static_cast<int32_t>(codes.size());
    codes.insert(codes.end(), std::begin(kVibrationSiteItems), std::end(kVibrationSiteItems));
    // Both series have the same first and last month, so hour index i means the same hour in each
    // and the copy below needs no date arithmetic.
    StationSeries both(number, station->startYear, station->startMonth, lastYear, lastMonth, std::move(codes));
    for (int32_t c = 0; c < levels; ++c)
        for (int32_t i = 0; i < noise.hours(); ++i) both.Set(c, i, noise.Value(c, i));
    AddVibrationSiteLevels(both, levels, kSecondVibrationSeed, kSecondVibrationOffset);
    return both;
}

std::optional<StationSeries> BuildWaterStation(int32_t lastYear, int32_t lastMonth, std::string* error,
                                               int32_t number) {
    auto station = ReadStation(number, error);
    if (!station) return std::nullopt;
    // The formulas come from the station's own control file, so stations 3 and 7 differ by these
    // and by the seed.
    return BuildWaterSeries(number, station->startYear, station->startMonth, lastYear, lastMonth,
                            FormulaOf(station->ssCoefficients1, station->ssCoefficients2),
                            FormulaOf(station->flowCoefficients1, station->flowCoefficients2),
                            number == kSecondWaterStation ? kSecondWaterSeed : kWaterSeed);
}

std::optional<StationSeries> BuildBackgroundAirStation(const StationSeries& roadside, std::string* error) {
    auto station = ReadStation(kBackgroundAirStation, error);
    if (!station) return std::nullopt;
    // The start day is set to 1 because the series is built from a year and month, without the
    // day.
    const Date start{station->startYear, station->startMonth, 1};
    // Both ends are allowed: a start of 2002-04-01 lies within station 1's 1998-01-01 to
    // 2005-06-30.
    if (start < roadside.first() || roadside.last() < start) {
        if (error) *error = "station 4's measurement start lies outside station 1's data";
        return std::nullopt;
    }
    // The hourly values and the ten-minute readings have separate seeds.
    return WithAirInstants(BuildBackgroundAirSeries(kBackgroundAirStation, roadside, station->startYear,
                                                    station->startMonth, station->calmWindSpeed, kBackgroundAirSeed),
                           kBackgroundAirInstantSeed);
}

std::optional<StationSeries> BuildVibrationStation(int32_t lastYear, int32_t lastMonth, std::string* error) {
    auto station = ReadStation(kVibrationStation, error);
    if (!station) return std::nullopt;
    return BuildVibrationSiteSeries(kVibrationStation, station->startYear, station->startMonth, lastYear, lastMonth,
                                    kVibrationSeed);
}

}  // namespace sample

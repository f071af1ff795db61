// The sample job's seven stations and how their series are made: station 1
// from the real data in the job's source folder, stations 2, 3, 5, 6 and 7
// generated, station 4 generated from station 1's hours. Everything a station needs (measurement start, calm speed,
// noise schedule, water formulas) comes from its control file, read through
// the library, so the data agree with the job they belong to. Writing the
// series into the monthly data files is sample_writer's part.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "station_series.h"
#include "tovrin32.h"

namespace sample {

// Raised whenever the converter or a generator changes what it writes; the
// data folder's stamp holds it, and older data are made anew.
inline constexpr const char* kSampleDataVersion = "sample data 10";
inline constexpr const char* kStampFile = "sample-data.stamp";
// Station 1's source, relative to the program folder.
inline constexpr const char* kSourceFile = "source/marylebone-hourly-1998-2005.csv";

inline constexpr int32_t kAirStation = 1;
inline constexpr int32_t kNoiseStation = 2;
inline constexpr int32_t kWaterStation = 3;
inline constexpr int32_t kBackgroundAirStation = 4;
inline constexpr int32_t kVibrationStation = 5;
inline constexpr int32_t kSecondNoiseStation = 6;
inline constexpr int32_t kSecondWaterStation = 7;
inline constexpr uint64_t kNoiseSeed = 0x5EED0002;
inline constexpr uint64_t kWaterSeed = 0x5EED0003;
inline constexpr uint64_t kBackgroundAirSeed = 0x5EED0004;
inline constexpr uint64_t kVibrationSeed = 0x5EED0005;
inline constexpr uint64_t kSecondNoiseSeed = 0x5EED0006;
inline constexpr uint64_t kSecondWaterSeed = 0x5EED0007;
// The generated ten-minute readings of the air stations (air_instants.h).
inline constexpr uint64_t kAirInstantSeed = 0x5EED0601;
inline constexpr uint64_t kBackgroundAirInstantSeed = 0x5EED0604;
// Station 6 stands by a quieter road than station 2, and its vibration and
// low-frequency sound stay below station 5's.
inline constexpr double kSecondNoiseOffset = -3.0;
inline constexpr uint64_t kSecondVibrationSeed = 0x5EED0066;
inline constexpr double kSecondVibrationOffset = -4.0;

// The station's record from its control file in the current job; nullopt
// with a reason when it cannot be read.
std::optional<StationRecord> ReadStation(int32_t station, std::string* error);

// Station 1 from the source file, from its measurement start to the month
// of the last hour, with generated ten-minute readings of NO, NO2 and NOx.
std::optional<StationSeries> BuildAirStation(const std::filesystem::path& sourceFile, std::string* error,
                                             int32_t* unstorable = nullptr);

// Stations 2 and 3 from their measurement start to the given last month;
// BuildNoiseStation makes station 6 too, with its own seed and offset, and
// with the vibration and low-frequency levels that station 6 measures after
// its noise site's columns;
// BuildWaterStation station 7, with its own seed and the formulas of its
// own control file.
std::optional<StationSeries> BuildNoiseStation(int32_t lastYear, int32_t lastMonth, std::string* error,
                                               int32_t station = kNoiseStation);
std::optional<StationSeries> BuildWaterStation(int32_t lastYear, int32_t lastMonth, std::string* error,
                                               int32_t station = kWaterStation);

// Station 4, the background air station, from station 1's series: from its
// measurement start to station 1's last month, with its own ten-minute
// readings of NO, NO2 and NOx.
std::optional<StationSeries> BuildBackgroundAirStation(const StationSeries& roadside, std::string* error);

// Station 5, the vibration and low-frequency site, generated from its
// measurement start to the given last month.
std::optional<StationSeries> BuildVibrationStation(int32_t lastYear, int32_t lastMonth, std::string* error);

}  // namespace sample

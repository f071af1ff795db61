// Station 1 of the sample job: real hourly measurements of a roadside air
// quality site, read from the CSV file in sample/source and turned into the
// stored values of the monthly data files.
//
// The CSV stamps each row with the start of its hour; the data files keep an
// air hour in the record of the hour at which it ends (hour 1 holds 0:00 to
// 1:00, and 23:00 to 24:00 goes to hour 0 of the next day). Concentrations
// are stored as the real value times the item's scale factor: ppb is ppm x
// 1000, so the ppb columns are stored as they stand.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "station_series.h"

namespace sample {

// The columns of the source file, in its order after the date.
struct CsvHour {
    HourStamp stamp;  // start of the hour
    std::optional<double> ws, wd, nox, no2, o3, pm10, so2, co, pm25;
};

// The items of station 1, in the column order of its data files.
inline constexpr std::array<int16_t, 9> kAirItems = {1, 3, 4, 5, 6, 10, 11, 12, 13};

// Stored values of one hour, by item.
struct AirValues {
    int16_t so2 = kMissing;  // item 1, ppb
    int16_t no = kMissing;   // item 3, nox - no2, ppb
    int16_t no2 = kMissing;  // item 4, ppb
    int16_t nox = kMissing;  // item 5, the sum of items 3 and 4 as stored
    int16_t co = kMissing;   // item 6, 0.1 ppm
    int16_t o3 = kMissing;   // item 10, ppb
    int16_t spm = kMissing;  // item 11, PM10 in place of SPM, ug/m3 (mg/m3 x 1000)
    int16_t ws = kMissing;   // item 12, 0.1 m/s
    int16_t wd = kMissing;   // item 13, direction code 1 to 16, 17 calm

    int16_t ByItem(int16_t item) const;
};

// "YYYY-MM-DD hh:mm:ss" with minutes and seconds 0.
std::optional<HourStamp> ParseStamp(std::string_view text);

// The record of the hour that begins at stamp: one hour later, hour 24
// becoming hour 0 of the next day (of the next month and year at their
// ends).
HourStamp RecordOfStampedHour(const HourStamp& stamp);

// Degrees from north to the 16 direction codes: 1 north-north-east
// clockwise to 16 north, each code the 22.5 degrees around its direction.
int16_t DirectionCode(double degrees);

// value x factor rounded half away from zero; nullopt when the result cannot
// be stored as a measurement (below -990, above 32767, or one of the flag
// codes 991, 992, 993 and 999, which would read as a status).
std::optional<int16_t> StoredValue(double value, double factor);

// One data line of the source file; nullopt with a reason in error when it
// does not hold a stamp and nine fields of numbers or "NA".
std::optional<CsvHour> ParseCsvHour(std::string_view line, std::string* error);

// The whole source file, which must begin with its header line. False with a
// reason (and the line number) when it cannot be read or a line is bad.
bool ReadCsvFile(const std::filesystem::path& path, std::vector<CsvHour>& out, std::string* error);

// The stored values of one hour. The direction is calm (17) when the wind
// speed as stored is at most the calm speed in the same tenths (the test the
// reports make); a value that cannot be stored is missing, and such values
// are added to *unstorable when it is given.
AirValues ConvertHour(const CsvHour& hour, double calmSpeed, int32_t* unstorable = nullptr);

// The station's series over the whole months that the file's records touch;
// *unstorable (when given) becomes the number of values left missing.
StationSeries BuildAirSeries(int32_t station, const std::vector<CsvHour>& hours, double calmSpeed,
                             int32_t* unstorable = nullptr);

}  // namespace sample

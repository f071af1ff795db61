// Reading station 1's source file and converting its hours.
#include "air_hours.h"

#include <cmath>
#include <fstream>

#include "numbers.h"
#include "tovrin32.h"

namespace sample {

namespace {

// Turns the hourly CSV into the 16-bit values of a station's monthly series. ReadCsvFile checks
// the header and passes the other non-blank lines to ParseCsvHour, giving hours in strictly rising
// order. BuildAirSeries relies on that order to find the months to cover from the first and last
// hour, then has ConvertHour scale and round the values. RecordOfStampedHour moves each hour from
// its start to the record of its end. A bad line ends the reading, whereas a value that cannot be
// stored becomes kMissing and is counted.
constexpr std::string_view kHeader = R"("date","ws","wd","nox","no2","o3","pm10","so2","co","pm25")";
constexpr int kFields = 10;

// Accepts plain digits alone, so signs and spaces within a field give nullopt, as does a field
// running past the end. The callers read two or four digits, which fit int32_t easily.
std::optional<int32_t> Digits(std::string_view text, size_t pos, size_t n) {
    if (pos + n > text.size()) return std::nullopt;
    int32_t v = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

// Absent and unstorable values both come back as kMissing, but the counter rises for the second
// kind alone, so gaps in the source are not reported as refusals.
int16_t Stored(std::optional<double> value, double factor, int32_t* unstorable) {
    if (!value) return kMissing;
    auto stored = StoredValue(*value, factor);
    if (!stored) {
        if (unstorable) ++*unstorable;
        return kMissing;
    }
    return *stored;
}

}  // namespace

// Unknown item numbers yield kMissing without an error. An item added to kAirItems therefore needs
// a case here too, or its whole column stays missing.
int16_t AirValues::ByItem(int16_t item) const {
    switch (item) {
    case 1:
        return so2;
    case 3:
        return no;
    case 4:
        return no2;
    case 5:
        return nox;
    case 6:
        return co;
    case 10:
        return o3;
    case 11:
        return spm;
    case 12:
        return ws;
    case 13:
        return wd;
    default:
        return kMissing;
    }
}

std::optional<HourStamp> ParseStamp(std::string_view text) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    // The month is tested before DaysInMonth is called with it. Hour 24 is refused because
    // midnight is written as hour 0 of the following day.
    if (*month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month) || *hour > 23 || *minute != 0 ||
        *second != 0)
        return std::nullopt;
    return HourStamp{{*year, *month, *day}, *hour};
}

HourStamp RecordOfStampedHour(const HourStamp& stamp) {
    if (stamp.hour < 23) return {stamp.date, stamp.hour + 1};
    return {AddDays(stamp.date, 1), 0};
}

int16_t DirectionCode(double degrees) {
    // fmod keeps the sign of its argument, so -10 stays -10 and the next line lifts it to 350.
    double d = std::fmod(degrees, 360.0);
    if (d < 0) d += 360.0;
    // Adding half a sector centres each code on its direction. 230 becomes 241.25 / 22.5 = 10.7,
    // code 10; 350 becomes 361.25 / 22.5 = 16.06, which wraps to 0 and is returned as 16, north.
    const int sector = static_cast<int>(std::floor((d + 11.25) / 22.5)) % 16;
    return static_cast<int16_t>(sector == 0 ? 16 : sector);
}

std::optional<int16_t> StoredValue(double value, double factor) {
    const double scaled = value * factor;
    // Testing the range before rounding keeps NaN, infinities and huge values away from llround,
    // whose result would be unspecified for them.
    if (!std::isfinite(scaled) || scaled < -990.0 || scaled > 32767.0) return std::nullopt;
    const long long v = std::llround(scaled);
    // The flag codes are compared after rounding, since a harmless-looking value can land on one:
    // 992.6 rounds to 993 and is refused, while 990.4 becomes 990 and is kept.
    if (v < -990 || v > 32767 || v == 991 || v == 992 || v == 993 || v == 999) return std::nullopt;
    return static_cast<int16_t>(v);
}

std::optional<CsvHour> ParseCsvHour(std::string_view line, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<CsvHour> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view fields[kFields];
    int n = 0;
    size_t start = 0;
    while (true) {
        const size_t comma = line.find(',', start);
        // Checked before the store, so an eleventh field cannot be written past the end of the
        // array.
        if (n == kFields) return fail("more than " + std::to_string(kFields) + " fields");
        fields[n++] = line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (n != kFields) return fail("expected " + std::to_string(kFields) + " fields, found " + std::to_string(n));
    CsvHour hour;
    auto stamp = ParseStamp(fields[0]);
    if (!stamp) return fail("bad date \"" + std::string(fields[0]) + "\"");
    hour.stamp = *stamp;
    // Same order as the columns of kHeader after the date, so field i goes to target i - 1. A
    // change of column order has to be made in both places.
    std::optional<double>* targets[] = {&hour.ws,   &hour.wd,  &hour.nox, &hour.no2, &hour.o3,
                                        &hour.pm10, &hour.so2, &hour.co,  &hour.pm25};
    for (int i = 1; i < kFields; ++i) {
        if (fields[i] == "NA") continue;
        auto value = tovrin::ParseReal(fields[i]);
        // An empty field is an error; a missing measurement has to be spelled NA.
        if (!value || fields[i].empty()) return fail("bad number \"" + std::string(fields[i]) + "\"");
        *targets[i - 1] = *value;
    }
    return hour;
}

bool ReadCsvFile(const std::filesystem::path& path, std::vector<CsvHour>& out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path.string();
        return false;
    }
    out.clear();
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (lineNumber == 1) {
            if (line != kHeader) {
                if (error) *error = path.string() + ": line 1 is not the expected header";
                return false;
            }
            continue;
        }
        // Blank lines are skipped but still counted, so the line numbers in messages match the
        // file.
        if (line.empty()) continue;
        std::string why;
        auto hour = ParseCsvHour(line, &why);
        if (!hour) {
            if (error) *error = path.string() + ": line " + std::to_string(lineNumber) + ": " + why;
            return false;
        }
        // Refuses repeated hours as well as backward steps; two rows for one hour would otherwise
        // write the same record twice.
        if (!out.empty() && hour->stamp <= out.back().stamp) {
            if (error) *error = path.string() + ": line " + std::to_string(lineNumber) + ": hours out of order";
            return false;
        }
        out.push_back(*hour);
    }
    if (lineNumber == 0 && error) *error = path.string() + " is empty";
    // A file holding just the header succeeds with no hours; a file without a single line fails.
    return lineNumber > 0;
}

AirValues ConvertHour(const CsvHour& hour, double calmSpeed, int32_t* unstorable) {
    AirValues v;
    v.so2 = Stored(hour.so2, 1.0, unstorable);
    v.no2 = Stored(hour.no2, 1.0, unstorable);
    // Subtracts the unrounded readings and rounds once; rounding both first could shift the result
    // by one.
    if (hour.nox && hour.no2) v.no = Stored(*hour.nox - *hour.no2, 1.0, unstorable);
    // The files derive NOx from its parts, so the stored NOx is their sum.
    if (v.no != kMissing && v.no2 != kMissing) v.nox = static_cast<int16_t>(v.no + v.no2);
    v.co = Stored(hour.co, data_castA(6), unstorable);
    v.o3 = Stored(hour.o3, 1.0, unstorable);
    v.spm = Stored(hour.pm10, 1.0, unstorable);
    v.ws = Stored(hour.ws, data_castA(12), unstorable);
    // The limit is cut to whole tenths: a factor of 10 and a calm speed of 0.4 give 4, so 0.36
    // m/s, stored as 4, is calm. A missing speed is not calm, which leaves the direction to the
    // vane.
    const bool calm = v.ws != kMissing && v.ws <= static_cast<int32_t>(std::trunc(data_castA(12) * calmSpeed));
    if (calm)
        v.wd = 17;
    else if (hour.wd)
        v.wd = DirectionCode(*hour.wd);
    return v;
}

StationSeries BuildAirSeries(int32_t station, const std::vector<CsvHour>& hours, double calmSpeed,
                             int32_t* unstorable) {
    std::vector<int16_t> codes(kAirItems.begin(), kAirItems.end());
    if (hours.empty()) return StationSeries(station, 0, 1, 0, 0, codes);
    // The months from the first stamp's to the last record's: an hour
    // stamped 23:00 on a month's last day lies in the next month's file.
    const Date begin = hours.front().stamp.date;
    // The end month comes from the record, not the stamp: a last row at 23:00 on 31 January needs
    // February in the series.
    const HourStamp last = RecordOfStampedHour(hours.back().stamp);
    StationSeries series(station, begin.year, begin.month, last.date.year, last.date.month, codes);
    int32_t refused = 0;
    for (const CsvHour& hour : hours) {
        const AirValues v = ConvertHour(hour, calmSpeed, &refused);
        const int32_t index = series.Index(RecordOfStampedHour(hour.stamp));
        for (size_t c = 0; c < codes.size(); ++c) series.Set(static_cast<int32_t>(c), index, v.ByItem(codes[c]));
    }
    if (unstorable) *unstorable = refused;
    return series;
}

}  // namespace sample

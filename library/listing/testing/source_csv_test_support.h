// The sample job's source data read on their own, for tests that recount a
// report's or a chart's figures without the engine: the CSV of station 1
// (its own parsing, rounding of the stored values, the air day of hours 1 to
// 24, the wind direction codes) and the Gregorian calendar. Plain C++ on the
// standard library alone, so that the programs' tests use it as well;
// nothing here calls the library's readers.
#pragma once

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace tovrin::testing {

namespace fs = std::filesystem;

// The source file of station 1 in the sample job.
inline fs::path SourceCsv() { return fs::path(AMBRIX_SOURCE_DIR) / "sample/source/marylebone-hourly-1998-2005.csv"; }

// Day numbers and weekdays of the Gregorian calendar.
struct Date {
    int y = 0, m = 0, d = 0;
    bool operator<(const Date& o) const { return std::tie(y, m, d) < std::tie(o.y, o.m, o.d); }
};
inline int DaysIn(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}
inline int Weekday(Date t) {  // 0 Sunday
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    int y = t.y - (t.m < 3 ? 1 : 0);
    return (y + y / 4 - y / 100 + y / 400 + offsets[t.m - 1] + t.d) % 7;
}
inline Date Next(Date t) {
    if (++t.d > DaysIn(t.y, t.m)) t.d = 1, ++t.m;
    if (t.m > 12) t.m = 1, ++t.y;
    return t;
}

// A decimal text times 10^shift, rounded half away from zero, exactly as
// the text reads; nullopt for "NA".
inline std::optional<long> Stored(const std::string& text, int shift) {
    if (text == "NA" || text.empty()) return std::nullopt;
    bool negative = text[0] == '-';
    std::string digits = negative ? text.substr(1) : text;
    const size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
    fraction.append(static_cast<size_t>(shift) + 1, '0');
    whole += fraction.substr(0, static_cast<size_t>(shift));
    long v = std::stol(whole.empty() ? "0" : whole);
    if (fraction[static_cast<size_t>(shift)] >= '5') ++v;
    return negative ? -v : v;
}

// The hours of the source file: per day of the air day (hours 1 to 24,
// the hour stamped hh:00 being hour hh + 1) the stored values of a column.
class SourceHours {
public:
    explicit SourceHours(const fs::path& csv) {
        std::ifstream in(csv, std::ios::binary);
        std::string line;
        if (!ReadLine(in, line)) return;
        header_ = Fields(line);
        while (ReadLine(in, line)) {
            std::vector<std::string> f = Fields(line);
            if (f.size() != header_.size() || f[0].size() < 13) continue;
            const Date day{std::atoi(f[0].substr(0, 4).c_str()), std::atoi(f[0].substr(5, 2).c_str()),
                           std::atoi(f[0].substr(8, 2).c_str())};
            rows_[{day, std::atoi(f[0].substr(11, 2).c_str())}] = std::move(f);
        }
    }
    bool empty() const { return rows_.empty(); }

    // The field of a column at the hour stamped h of a day ("NA" when absent).
    std::string Field(Date day, int h, const std::string& column) const {
        const auto row = rows_.find({day, h});
        if (row == rows_.end()) return "NA";
        for (size_t c = 0; c < header_.size(); ++c)
            if (header_[c] == column || header_[c] == "\"" + column + "\"") return row->second[c];
        return "NA";
    }
    // The 24 stored values of an air day.
    std::array<std::optional<long>, 24> Day(Date day, const std::string& column, int shift) const {
        std::array<std::optional<long>, 24> out;
        for (int h = 0; h < 24; ++h) out[static_cast<size_t>(h)] = Stored(Field(day, h, column), shift);
        return out;
    }
    // The direction code of the hour stamped h of a day: 16 sectors of 22.5
    // degrees, 1 north-north-east clockwise to 16 north; 17 calm at a stored
    // speed of 0.4 m/s or less; nullopt without both a speed and a direction.
    std::optional<int> Direction(Date day, int h) const {
        const std::optional<long> speed = Stored(Field(day, h, "ws"), 1);
        const std::string degrees = Field(day, h, "wd");
        if (!speed || !Stored(degrees, 0)) return std::nullopt;
        if (*speed <= 4) return 17;
        const int sector = static_cast<int>(std::floor((std::atof(degrees.c_str()) + 11.25) / 22.5)) % 16;
        return sector == 0 ? 16 : sector;
    }

private:
    static bool ReadLine(std::ifstream& in, std::string& line) {
        if (!std::getline(in, line)) return false;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    }
    static std::vector<std::string> Fields(const std::string& line) {
        std::vector<std::string> out;
        size_t at = 0;
        for (;;) {
            const size_t comma = line.find(',', at);
            out.push_back(line.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
            if (comma == std::string::npos) return out;
            at = comma + 1;
        }
    }
    std::vector<std::string> header_;
    std::map<std::pair<Date, int>, std::vector<std::string>> rows_;
};

// A mean of stored integers to one decimal, half away from zero.
inline std::string Tenths(long sum, long n) {
    const long q = (20 * sum + n) / (2 * n);  // sum >= 0
    return std::to_string(q / 10) + "." + std::to_string(q % 10);
}

}  // namespace tovrin::testing

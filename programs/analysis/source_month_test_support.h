// Test support only: station 1's source CSV of the sample job read on its
// own for May 2003 (own parsing and rounding, no library reader), so that
// the chart tests recount what the engine hands back.
#pragma once

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace hollet {

// Station 1's source: per air day (hours 1 to 24, the hour stamped hh:00
// being hour hh + 1) the stored NO2 (ppb), wind speed (0.1 m/s) and
// direction code (1 NNE .. 16 N, 17 calm at 0.4 m/s and below).
struct SourceHour {
    std::optional<long> no2, ws;
    std::optional<int> wd;
};
inline std::optional<long> Stored(const std::string& text, int shift) {
    if (text.empty() || text == "NA") return std::nullopt;
    const double v = std::stod(text) * std::pow(10.0, shift);
    return static_cast<long>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}
inline std::map<std::pair<int, int>, SourceHour> MaySource() {  // (day, hour 1..24)
    std::map<std::pair<int, int>, SourceHour> out;
    std::ifstream in(AMBRIX_SOURCE_DIR "/sample/source/marylebone-hourly-1998-2005.csv");
    std::string line;
    std::getline(in, line);
    std::vector<std::string> head;
    {
        std::stringstream ss(line);
        std::string f;
        while (std::getline(ss, f, ',')) head.push_back(f);
    }
    const auto col = [&](const char* name) {
        for (size_t i = 0; i < head.size(); ++i)
            if (head[i] == name || head[i] == std::string("\"") + name + "\"") return i;
        return head.size();
    };
    const size_t cNo2 = col("no2"), cWs = col("ws"), cWd = col("wd");
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("2003-05-", 0) != 0 && line.rfind("\"2003-05-", 0) != 0) continue;
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string x;
        while (std::getline(ss, x, ',')) f.push_back(x);
        const std::string stamp = f[0][0] == '"' ? f[0].substr(1) : f[0];
        const int day = std::stoi(stamp.substr(8, 2)), hour = std::stoi(stamp.substr(11, 2)) + 1;
        SourceHour h;
        h.no2 = cNo2 < f.size() ? Stored(f[cNo2], 0) : std::nullopt;
        h.ws = cWs < f.size() ? Stored(f[cWs], 1) : std::nullopt;
        const auto wd = cWd < f.size() ? Stored(f[cWd], 0) : std::nullopt;
        if (h.ws && wd) {
            const double deg = std::stod(f[cWd]);
            const int sector = static_cast<int>(std::floor((deg + 11.25) / 22.5)) % 16;
            h.wd = *h.ws <= 4 ? 17 : sector == 0 ? 16 : sector;
        }
        out[{day, hour}] = h;
    }
    return out;
}

}  // namespace hollet

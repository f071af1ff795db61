// Test fixtures for the monthly data files: files written byte by byte in
// the stored layout (independently of the library's writers), values read
// back the same way, and data keys.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data_file_batch.h"
#include "dates.h"
#include "little_endian.h"
#include "test_support.h"
#include "tovrin32.h"

namespace tovrin::testing {

inline std::string DataFileBaseName(int year, int month, int station, char letter) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d%02d.%02d%c", year, month, station, letter);
    return name;
}

// value(day, hour, column) for every record of the month.
using ValueFn = std::function<int16_t(int day, int hour, int column)>;

inline std::string MonthBytes(int year, int month, const std::vector<int16_t>& codes, const ValueFn& value) {
    const int n = static_cast<int>(codes.size());
    const int days = DaysInMonth(year, month);
    std::string bytes(2 + 2 * n + 2 * n * 24 * days, '\0');
    auto* p = reinterpret_cast<unsigned char*>(bytes.data());
    StoreLE16(p, static_cast<int16_t>(n));
    for (int i = 0; i < n; ++i) StoreLE16(p + 2 + 2 * i, codes[i]);
    unsigned char* r = p + 2 + 2 * n;
    for (int d = 1; d <= days; ++d)
        for (int h = 0; h < 24; ++h)
            for (int c = 0; c < n; ++c, r += 2) StoreLE16(r, value(d, h, c));
    return bytes;
}

inline fs::path WriteMonth(const fs::path& dir, int year, int month, int station, char letter,
                           const std::vector<int16_t>& codes, const ValueFn& value) {
    fs::path path = dir / DataFileBaseName(year, month, station, letter);
    WriteBytes(path, MonthBytes(year, month, codes, value));
    return path;
}

// A value that tells where it came from: day x 100 + hour, plus 3000 x column.
inline int16_t Marker(int day, int hour, int column) { return static_cast<int16_t>(day * 100 + hour + 3000 * column); }

inline std::vector<int16_t> StoredCodes(const fs::path& path) {
    std::string b = ReadBytes(path);
    auto* p = reinterpret_cast<const unsigned char*>(b.data());
    int n = LoadLE16(p) & 0x7FFF;
    std::vector<int16_t> codes;
    for (int i = 0; i < n; ++i) codes.push_back(LoadLE16s(p + 2 + 2 * i));
    return codes;
}

// The stored value of a code at day and hour of a file's bytes; -30000 when
// the code is absent.
inline int16_t StoredValue(const std::string& b, int day, int hour, int16_t code) {
    auto* p = reinterpret_cast<const unsigned char*>(b.data());
    int n = LoadLE16(p) & 0x7FFF;
    for (int c = 0; c < n; ++c) {
        if (LoadLE16s(p + 2 + 2 * c) != code) continue;
        size_t at = 2 + 2 * n + 2 * (static_cast<size_t>((day - 1) * 24 + hour) * n + c);
        return at + 2 <= b.size() ? LoadLE16s(p + at) : -30001;
    }
    return -30000;
}

inline int16_t StoredValue(const fs::path& path, int day, int hour, int16_t code) {
    return StoredValue(ReadBytes(path), day, hour, code);
}

inline DataKey Key(int station, int kind, int year, int month, int day, int endYear = 0, int endMonth = 0,
                   int endDay = 0) {
    DataKey k{};
    k.station = static_cast<int16_t>(station);
    k.kind = static_cast<int16_t>(kind);
    k.startYear = static_cast<int16_t>(year);
    k.startMonth = static_cast<int16_t>(month);
    k.startDay = static_cast<int16_t>(day);
    k.endYear = static_cast<int16_t>(endYear);
    k.endMonth = static_cast<int16_t>(endMonth);
    k.endDay = static_cast<int16_t>(endDay);
    return k;
}

// The files that differ between two states of a folder (name to bytes), as
// " missing:<name>", " changed:<name>" and " added:<name>"; empty when equal.
inline std::string FileChanges(const std::map<std::string, std::string>& before,
                               const std::map<std::string, std::string>& after) {
    std::string out;
    for (const auto& [name, bytes] : before) {
        auto it = after.find(name);
        if (it == after.end()) out += " missing:" + name;
        else if (it->second != bytes) out += " changed:" + name;
    }
    for (const auto& [name, bytes] : after)
        if (!before.count(name)) out += " added:" + name;
    return out;
}

// Runs work in a child process that kills itself after the given step of a
// batch commit (0: at once, or never when the work is done before), or that
// is killed after delayMicros (when not negative). True when it died.
inline bool DiesWhenKilled(int32_t step, int delayMicros, const std::function<void()>& work) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        g_killBatchCommitAfterStep = step;
        work();
        ::_exit(0);
    }
    if (delayMicros >= 0) {
        ::usleep(static_cast<useconds_t>(delayMicros));
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status);
}

}  // namespace tovrin::testing

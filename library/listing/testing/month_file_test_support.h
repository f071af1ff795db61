// Test support only (header-only): the sample tests' own reading of a
// monthly data file, independent of the library's reader: a count of items,
// the item codes, then one record of 16-bit little-endian values per hour
// (day 1 hour 0 first).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "testing/listing_test_support.h"

namespace tovrin::testing {

// One monthly data file: the stored values by item code, hour by hour.
class MonthFile {
public:
    explicit MonthFile(const std::filesystem::path& path) {
        const std::string bytes = ReadBytes(path);
        if (bytes.size() < 2) return;
        const int n = Int16(bytes, 0);
        if (n <= 0 || bytes.size() < 2u + 2u * static_cast<size_t>(n)) return;
        for (int i = 0; i < n; ++i) codes_.push_back(Int16(bytes, 2 + 2 * static_cast<size_t>(i)));
        const size_t start = 2 + 2 * static_cast<size_t>(n);
        hours_ = (bytes.size() - start) / (2 * static_cast<size_t>(n));
        for (size_t h = 0; h < hours_; ++h)
            for (int i = 0; i < n; ++i)
                values_[codes_[static_cast<size_t>(i)]].push_back(
                    Int16(bytes, start + 2 * (h * static_cast<size_t>(n) + static_cast<size_t>(i))));
    }
    size_t hours() const { return hours_; }
    // The stored value of code at hour h of the month; nullopt for missing
    // data or a status (every stored value below -990).
    std::optional<int> At(int code, size_t h) const {
        const auto it = values_.find(code);
        if (it == values_.end() || h >= it->second.size() || it->second[h] < -990) return std::nullopt;
        return it->second[h];
    }

private:
    static int Int16(const std::string& b, size_t at) {
        return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
    }
    std::vector<int> codes_;
    std::map<int, std::vector<int>> values_;
    size_t hours_ = 0;
};

}  // namespace tovrin::testing

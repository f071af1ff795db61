// Test support only (header-only, never part of the library): hourly records
// handed to the engine's readers the way a calculation-mode caller hands
// them in, so that a test says "day 2, hour 5, item 13 holds 4" without a
// data file. Every value starts missing (-999). The records are the display
// day as they stand: a reader's hour slot h is record hour h.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "day_blocks.h"
#include "list_column.h"

namespace tovrin::testing {

class CalcHours {
public:
    CalcHours(std::vector<int16_t> codes, DatePoint start, int days)
        : items_{static_cast<int16_t>(codes.size()), static_cast<int16_t>(codes.size())},
          codes_(std::move(codes)),
          start_(start),
          data_(static_cast<size_t>(days) * 24 * codes_.size(), -999) {
        items_.insert(items_.end(), codes_.begin(), codes_.end());
        CalcJobData& job = CalcJob();
        job = CalcJobData{};
        job.useCalc = true;
        job.itemList = items_;
        job.hourData = data_;
        job.start = start_;
    }
    ~CalcHours() { CalcJob() = CalcJobData{}; }
    CalcHours(const CalcHours&) = delete;
    CalcHours& operator=(const CalcHours&) = delete;

    // day counts from 0 at the start date.
    void Set(int day, int hour, int16_t code, int16_t value) {
        for (size_t c = 0; c < codes_.size(); ++c)
            if (codes_[c] == code)
                data_.at((static_cast<size_t>(day) * 24 + static_cast<size_t>(hour)) * codes_.size() + c) = value;
    }
    void Fill(const std::function<int16_t(int day, int hour, int16_t code)>& value) {
        const size_t n = codes_.size();
        for (size_t i = 0; i < data_.size(); ++i) {
            const size_t hour = i / n;
            data_[i] = value(static_cast<int>(hour / 24), static_cast<int>(hour % 24), codes_[i % n]);
        }
    }

private:
    std::vector<int16_t> items_;
    std::vector<int16_t> codes_;
    DatePoint start_;
    std::vector<int16_t> data_;
};

// A column over the given days (hours 0), calm below 0.5 m/s.
inline ListColumn DaysColumn(DatePoint start, DatePoint end) {
    ListColumn c;
    c.start = start;
    c.end = end;
    c.calmSpeed = 0.4;
    return c;
}

}  // namespace tovrin::testing

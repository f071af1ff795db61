// The hourly values of one sample station as its monthly data files hold
// them: the item list of the files, and per column one stored value for
// every record position of a run of whole months (day 1 hour 0 of the first
// month onwards). Built by the converter of the real data and by the
// generators; written into the files by sample_convert.
#pragma once

#include <compare>
#include <cstdint>
#include <vector>

namespace sample {

inline constexpr int16_t kMissing = -999;

struct Date {
    int32_t year = 0, month = 0, day = 0;
    auto operator<=>(const Date&) const = default;
};

// One hour of a day, 0 to 23.
struct HourStamp {
    Date date;
    int32_t hour = 0;
    auto operator<=>(const HourStamp&) const = default;
};

// Record arithmetic on whole days; the library's date functions do the
// calendar work.
int32_t DaysBetween(const Date& from, const Date& to);  // to - from, in days
Date AddDays(Date date, int32_t days);
int32_t DaysInMonth(int32_t year, int32_t month);
int32_t Weekday(const Date& date);  // 0 Sunday to 6 Saturday

class StationSeries {
public:
    StationSeries(int32_t station, int32_t firstYear, int32_t firstMonth, int32_t lastYear, int32_t lastMonth,
                  std::vector<int16_t> codes);

    int32_t station() const { return station_; }
    const std::vector<int16_t>& codes() const { return codes_; }
    Date first() const { return {firstYear_, firstMonth_, 1}; }
    Date last() const { return {lastYear_, lastMonth_, DaysInMonth(lastYear_, lastMonth_)}; }
    int32_t days() const { return days_; }
    int32_t hours() const { return days_ * 24; }
    // Months from the first to the last, both included.
    int32_t months() const;

    // Column of code in the item list, -1 when absent.
    int32_t Column(int16_t code) const;
    // Record position of an hour of the period, -1 outside it.
    int32_t Index(const HourStamp& at) const;

    int16_t Value(int32_t column, int32_t index) const { return values_[column][index]; }
    void Set(int32_t column, int32_t index, int16_t value) { values_[column][index] = value; }
    // The stored value of code at an hour; kMissing for an absent code or an
    // hour outside the period.
    int16_t ValueAt(int16_t code, const HourStamp& at) const;
    const std::vector<int16_t>& ColumnValues(int32_t column) const { return values_[column]; }

private:
    int32_t station_;
    int32_t firstYear_, firstMonth_, lastYear_, lastMonth_;
    int32_t days_;
    std::vector<int16_t> codes_;
    std::vector<std::vector<int16_t>> values_;
};

}  // namespace sample

// Record positions of a station's hourly series.
#include "station_series.h"

#include <algorithm>

#include "tovrin32.h"

namespace sample {

namespace {

// Turns dates and item codes into positions in a table of hourly values, and reads values through
// them. The library counts the days, and only differences of two counts are used, so the day it
// counts from does not matter. The table starts out filled with kMissing, so an hour that is not
// set reads as missing.
int32_t DayNumber(const Date& d) {
    const int32_t date[3] = {d.year, d.month, d.day};
    return DateCountA(date);
}

}  // namespace

int32_t DaysBetween(const Date& from, const Date& to) { return DayNumber(to) - DayNumber(from); }

Date AddDays(Date date, int32_t days) {
    day_searchA(&date.year, &date.month, &date.day, days);
    return date;
}

int32_t DaysInMonth(int32_t year, int32_t month) { return day_of_monthA(year, month); }

int32_t Weekday(const Date& date) { return day_of_weekA(date.year, date.month, date.day); }

StationSeries::StationSeries(int32_t station, int32_t firstYear, int32_t firstMonth, int32_t lastYear,
                             int32_t lastMonth, std::vector<int16_t> codes)
    : station_(station),
      firstYear_(firstYear),
      firstMonth_(firstMonth),
      lastYear_(lastYear),
      lastMonth_(lastMonth),
      codes_(std::move(codes)) {
    // Needs the year and month members already set, since first() and last() read them. January to
    // March 2003 gives 90 days and 2160 values a column; a period ending before it starts gives 0.
    days_ = std::max(0, DaysBetween(first(), last()) + 1);
    values_.assign(codes_.size(), std::vector<int16_t>(static_cast<size_t>(days_) * 24, kMissing));
}

int32_t StationSeries::months() const { return (lastYear_ - firstYear_) * 12 + lastMonth_ - firstMonth_ + 1; }

int32_t StationSeries::Column(int16_t code) const {
    auto it = std::find(codes_.begin(), codes_.end(), code);
    return it == codes_.end() ? -1 : static_cast<int32_t>(it - codes_.begin());
}

int32_t StationSeries::Index(const HourStamp& at) const {
    if (at.hour < 0 || at.hour > 23) return -1;
    // With a 1 January start, 2 February at 5 h is day 32 and position 32 * 24 + 5 = 773.
    const int32_t day = DaysBetween(first(), at.date);
    if (day < 0 || day >= days_) return -1;
    return day * 24 + at.hour;
}

int16_t StationSeries::ValueAt(int16_t code, const HourStamp& at) const {
    const int32_t column = Column(code);
    const int32_t index = Index(at);
    if (column < 0 || index < 0) return kMissing;
    return values_[column][index];
}

}  // namespace sample

// Hourly series over a period through the library's period functions.
#include "period_series.h"

#include <limits>
#include <vector>

namespace ambrix {
namespace {

constexpr int32_t kDayHours = 24;

// Air and weather hourly items keep an hour in the record of the hour at
// which it ends, so their day runs from hour 1 to hour 24.
bool Shifted(int16_t item) { return item >= 1 && item <= 29; }

QDate StartDate(const DataKey& key) { return QDate(key.startYear, key.startMonth, key.startDay); }
QDate EndDate(const DataKey& key) { return QDate(key.endYear, key.endMonth, key.endDay); }

// The key with its end one day later: the period the shifted series needs.
bool OneDayLonger(const DataKey& key, DataKey& longer) {
    const QDate end = EndDate(key).addDays(1);
    if (!end.isValid() || end.year() > std::numeric_limits<int16_t>::max()) return false;
    longer = key;
    PeriodDateSet(longer, end, 1);
    return true;
}

// The values of a period as hour counts, refused when they do not fit 32
// bits with the spare day the shift reads.
bool PeriodHours(const DataKey& key, size_t room, int32_t& hours) {
    const int32_t days = PeriodDays(key);
    if (days <= 0) return false;
    if (days > (std::numeric_limits<int32_t>::max() - 2 * kDayHours) / kDayHours) return false;
    hours = days * kDayHours;
    return room >= static_cast<size_t>(hours);
}

}  // namespace

void PeriodDateSet(DataKey& key, const QDate& date, int16_t which) {
    const auto y = static_cast<int16_t>(date.year());
    const auto m = static_cast<int16_t>(date.month());
    const auto d = static_cast<int16_t>(date.day());
    if (which == 0) {
        key.startYear = y;
        key.startMonth = m;
        key.startDay = d;
    } else {
        key.endYear = y;
        key.endMonth = m;
        key.endDay = d;
    }
}

int32_t PeriodDays(const DataKey& key) {
    const QDate start = StartDate(key);
    const QDate end = EndDate(key);
    if (!start.isValid() || !end.isValid() || end < start) return 0;
    const qint64 days = start.daysTo(end) + 1;
    return days > std::numeric_limits<int32_t>::max() ? 0 : static_cast<int32_t>(days);
}

int32_t PeriodSeriesRead(std::span<int16_t> series, int16_t item, const DataKey& key) {
    int32_t hours = 0;
    if (!PeriodHours(key, series.size(), hours)) return -1;
    if (!Shifted(item)) return ReadDBSinceA(series.data(), item, &key);

    DataKey longer{};
    if (!OneDayLonger(key, longer)) return -1;
    std::vector<int16_t> work(static_cast<size_t>(hours) + kDayHours + 1, -999);
    const int32_t result = ReadDBSinceA(work.data(), item, &longer);
    if (result < 0) return result;
    for (int32_t k = 0; k < hours; ++k) series[static_cast<size_t>(k)] = work[static_cast<size_t>(k) + 1];
    return result;
}

int32_t PeriodSeriesWrite(std::span<const int16_t> series, int16_t item, const DataKey& key) {
    int32_t hours = 0;
    if (!PeriodHours(key, series.size(), hours)) return -1;
    if (!Shifted(item)) return WriteDBSinceA(series.data(), item, &key);

    DataKey longer{};
    if (!OneDayLonger(key, longer)) return -1;
    std::vector<int16_t> work(static_cast<size_t>(hours) + kDayHours + 1, -999);
    // The hours the shift touches outside the period must go back as they
    // are stored; without them the write would blank them.
    const int32_t read = ReadDBSinceA(work.data(), item, &longer);
    if (read < 0) return read;
    for (int32_t k = 0; k < hours; ++k) work[static_cast<size_t>(k) + 1] = series[static_cast<size_t>(k)];
    return WriteDBSinceA(work.data(), item, &longer);
}

}  // namespace ambrix

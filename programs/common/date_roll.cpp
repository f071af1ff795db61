// Rolling date parts over into a calendar date.
#include "date_roll.h"


namespace ambrix {
namespace {

// Parts far beyond any year the system keeps are refused before the
// arithmetic, so nothing below can overflow.
constexpr qint64 kPartLimit = 100'000'000;

bool InLimit(qint64 v) { return v > -kPartLimit && v < kPartLimit; }

}  // namespace

QDate RollDate(qint64 year, qint64 month, qint64 day) {
    if (!InLimit(year) || !InLimit(month) || !InLimit(day)) return {};
    // Months counted from January of year 0, so that months below 1 step
    // back into earlier years.
    qint64 months = year * 12 + (month - 1);
    qint64 y = months >= 0 ? months / 12 : -((-months + 11) / 12);
    qint64 m = months - y * 12 + 1;
    if (y < kFirstDateYear - 1 || y > kLastDateYear + 1) return {};
    QDate first(static_cast<int>(y), static_cast<int>(m), 1);
    QDate date = first.addDays(day - 1);
    if (!date.isValid() || date.year() < kFirstDateYear || date.year() > kLastDateYear) return {};
    return date;
}

QDateTime RollDateHour(qint64 year, qint64 month, qint64 day, qint64 hour) {
    if (!InLimit(hour)) return {};
    qint64 days = hour >= 0 ? hour / 24 : -((-hour + 23) / 24);
    qint64 h = hour - days * 24;
    if (!InLimit(day + days)) return {};
    QDate date = RollDate(year, month, day + days);
    if (!date.isValid()) return {};
    // A wall-clock hour of the measurement day: no zone, so no daylight-saving gap.
    return QDateTime(date, QTime(static_cast<int>(h), 0), Qt::UTC);
}

}  // namespace ambrix

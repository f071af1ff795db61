// Calendar dates built from parts that may lie outside their ranges, the way
// the programs' date boxes and the list options join a year, a month, a day
// and an hour: month 13 is January of the next year, day 0 the last day of
// the previous month, hour 24 hour 0 of the next day.
#pragma once

#include <QDate>
#include <QDateTime>

namespace ambrix {

// Years a rolled date may reach; a date outside them is refused (invalid),
// as no file or box of the system can hold it.
inline constexpr int kFirstDateYear = 100;
inline constexpr int kLastDateYear = 9999;

QDate RollDate(qint64 year, qint64 month, qint64 day);
// The date and whole hour; an invalid QDateTime when the date is refused.
QDateTime RollDateHour(qint64 year, qint64 month, qint64 day, qint64 hour);

}  // namespace ambrix

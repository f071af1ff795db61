// Gregorian date arithmetic: days in a month, weekdays, stepping days, the
// Modified Julian Day of a date and the length of a request's period.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tovrin {

struct ListColumn;

bool IsLeapYear(int32_t year);
inline bool IsValidMonth(int32_t month) { return month >= 1 && month <= 12; }
// The years a date of the system may have: data file names hold four
// digits, and date arithmetic far outside them is meaningless.
inline constexpr int32_t kFirstYear = 1;
inline constexpr int32_t kLastYear = 9999;
inline bool IsValidYear(int32_t year) { return year >= kFirstYear && year <= kLastYear; }

int32_t DaysInMonth(int32_t year, int32_t month);                // 0 for a bad month
int32_t DayOfWeek(int32_t year, int32_t month, int32_t day);     // 0 Sunday .. 6, -1 for a bad month
// Modified Julian Day; for a year outside kFirstYear..kLastYear a count
// that keeps the order of dates but means nothing.
int32_t DateCount(int32_t year, int32_t month, int32_t day);
// Steppers: -1 and the date unchanged for a bad month or a year outside
// kFirstYear..kLastYear, else 0.
int32_t NextDay(int32_t* year, int32_t* month, int32_t* day);
int32_t PreviousDay(int32_t* year, int32_t* month, int32_t* day);
int32_t AddDays(int32_t* year, int32_t* month, int32_t* day, int32_t n);

// Days of the request's period, both ends included.
int32_t PeriodDays(const ListColumn& request);
// Rows of the period laid out with one extra row per week.
int32_t PeriodDaysWithWeeks(const ListColumn& request);
// The request's period becomes day 1 to the last day of the month.
int32_t SetMonthPeriod(ListColumn& request, int32_t year, int32_t month);

// CP932 name of weekday n (0 Sunday); empty for n outside 0-6.
const std::string& WeekdayName(int32_t n);

// Year from characters 1-4, month from 6-7, day from 9-10 of a date text
// such as "2001/04/01"; a field that is not there or not a number reads 0.
void SplitDate(std::string_view text, int32_t out[3]);

}  // namespace tovrin

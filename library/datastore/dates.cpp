// Date arithmetic; see dates.h.
#include "dates.h"

#include <algorithm>
#include <cmath>

#include "library_state.h"
#include "list_column.h"
#include "literals.h"
#include "numbers.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

// Slot 0 is a filler so that a month number indexes the table directly; February's 29th day is
// added in DaysInMonth.
constexpr int32_t kDaysPerMonth[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace

bool IsLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int32_t DaysInMonth(int32_t year, int32_t month) {
    if (!IsValidMonth(month)) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDaysPerMonth[month];
}

int32_t DayOfWeek(int32_t year, int32_t month, int32_t day) {
    if (!IsValidMonth(month)) return -1;
    // Counts 365 days a year plus the leap days of earlier years. Using year rather than year - 1
    // shifts the sum by 365, one weekday, which puts Sunday at 0: 1 January of year 1 gives 365 %
    // 7 = 1, a Monday.
    int64_t days = 365LL * year + (year - 1) / 4 - (year - 1) / 100 + (year - 1) / 400;
    for (int32_t m = 1; m < month; ++m) days += DaysInMonth(year, m);
    days += day - 1;
    int64_t w = days % 7;
    // The remainder of a negative count is negative in C++, so it is moved up into 0 to 6.
    return static_cast<int32_t>(w < 0 ? w + 7 : w);
}

int32_t DateCount(int32_t year, int32_t month, int32_t day) {
    double y = year, m = month;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year. For 2000/01/01, y = 1999 and m = 13 give 730134 + 4 - 19 +
    // 336 + 1 = 730456, less 678912 = 51544.
    if (month <= 2) {
        y -= 1;
        m += 12;
    }
    // truncate(365.25 y) + truncate(y/400) - truncate(y/100) + truncate(30.59 (m-2)) + d
    // + 1721088.5 - 2400000.5: the two constants subtract exactly 678912.
    double n = std::trunc(365.25 * y) + std::trunc(y / 400.0) - std::trunc(y / 100.0) +
               std::trunc(30.59 * (m - 2.0)) + day;
    // Years far outside the calendar's give counts past 32 bits.
    return static_cast<int32_t>(std::clamp(n - 678912.0, -2147483648.0, 2147483647.0));
}

int32_t NextDay(int32_t* year, int32_t* month, int32_t* day) {
    if (!year || !month || !day || !IsValidMonth(*month) || !IsValidYear(*year)) return -1;
    // The day itself is not checked on entry: one already past the month's end also becomes day 1
    // of the next month.
    if (++*day > DaysInMonth(*year, *month)) {
        *day = 1;
        if (++*month > 12) {
            *month = 1;
            // 9999/12/31 steps to year 10000 and still returns 0; the next call then refuses that
            // date.
            ++*year;
        }
    }
    return 0;
}

int32_t PreviousDay(int32_t* year, int32_t* month, int32_t* day) {
    if (!year || !month || !day || !IsValidMonth(*month) || !IsValidYear(*year)) return -1;
    if (--*day < 1) {
        // The month must step back before its length is looked up: 2000/03/01 becomes month 2,
        // then day 29.
        if (--*month < 1) {
            *month = 12;
            --*year;
        }
        *day = DaysInMonth(*year, *month);
    }
    return 0;
}

int32_t AddDays(int32_t* year, int32_t* month, int32_t* day, int32_t n) {
    if (!year || !month || !day || !IsValidMonth(*month) || !IsValidYear(*year)) return -1;
    // Summed in 64 bits, since day + n could overflow 32.
    int64_t d = static_cast<int64_t>(*day) + n;
    int32_t y = *year, m = *month;
    // Takes off one month's length per pass: 2001/01/31 plus 30 starts at 61, leaves 30 in
    // February, then 2 March.
    while (d > DaysInMonth(y, m)) {
        d -= DaysInMonth(y, m);
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    // Day 0 means the last day of the month before, so zero also borrows a month.
    while (d <= 0) {
        if (--m < 1) {
            m = 12;
            --y;
        }
        d += DaysInMonth(y, m);
    }
    *year = y;
    *month = m;
    *day = static_cast<int32_t>(d);
    return 0;
}

// Gives 1 when both ends are the same day, and zero or less when the end lies before the start.
int32_t PeriodDays(const ListColumn& request) {
    return DateCount(request.end.year, request.end.month, request.end.day) -
           DateCount(request.start.year, request.start.month, request.start.day) + 1;
}

int32_t PeriodDaysWithWeeks(const ListColumn& request) {
    int32_t days = PeriodDays(request);
    int32_t weekday = DayOfWeek(request.start.year, request.start.month, request.start.day);
    if (weekday < 0) weekday = 0;
    // Adds a row for each Saturday reached: 10 days from a Wednesday (3) give 10 + 13 / 7 = 11.
    return days + (days + weekday) / 7;
}

// A bad month still returns 0 but leaves the end day at 0.
int32_t SetMonthPeriod(ListColumn& request, int32_t year, int32_t month) {
    request.start.year = year;
    request.start.month = month;
    request.start.day = 1;
    request.end.year = year;
    request.end.month = month;
    request.end.day = DaysInMonth(year, month);
    return 0;
}

const std::string& WeekdayName(int32_t n) {
    static const std::string empty;
    if (n < 0 || n > 6) return empty;
    return lit::Cp932(lit::kWeekdayNames[n]);
}

void SplitDate(std::string_view text, int32_t out[3]) {
    auto field = [&](size_t pos, size_t len) -> int32_t {
        // substr throws when the position is past the end of the text, so short texts are caught
        // first.
        if (pos >= text.size()) return 0;
        return static_cast<int32_t>(LeadingInt(text.substr(pos, len)));
    };
    out[0] = field(0, 4);
    out[1] = field(5, 2);
    out[2] = field(8, 2);
}

}  // namespace tovrin

using namespace tovrin;

extern "C" {

TOVRIN32_API int32_t DateCountA(const int32_t date[3]) {
    if (!date) return 0;
    return DateCount(date[0], date[1], date[2]);
}

// Moves the caller's date on by one day in place; the result is NextDay's status, not a count.
TOVRIN32_API int32_t day_countA(int32_t* year, int32_t* month, int32_t* day) { return NextDay(year, month, day); }

TOVRIN32_API int32_t day_searchA(int32_t* year, int32_t* month, int32_t* day, int32_t n) {
    return AddDays(year, month, day, n);
}

TOVRIN32_API int32_t day_of_monthA(int32_t year, int32_t month) { return DaysInMonth(year, month); }

TOVRIN32_API int32_t day_of_weekA(int32_t year, int32_t month, int32_t day) { return DayOfWeek(year, month, day); }

TOVRIN32_API int32_t How_many_daysA(const DataKey* key) {
    if (!key) return 0;
    // The call must be held before the shared request is overwritten with the key's period.
    ExclusiveCall call;
    if (!call) return TOVRIN_BUSY;
    ListColumn& request = State().request;
    CopyDataKey(&request, key);
    return PeriodDays(request);
}

}  // extern "C"

// Page periods: cutting a report period into pages of n days or into
// months, and counting the pages.
#include <algorithm>

#include "dates.h"
#include "job/report_setup.h"

namespace tovrin {
namespace {

bool ValidDay(const DatePoint& d) {
    return IsValidYear(d.year) && IsValidMonth(d.month) && d.day >= 1 && d.day <= DaysInMonth(d.year, d.month);
}

int32_t DayNumber(const DatePoint& d) { return DateCount(d.year, d.month, d.day); }

// d moved by n days; a date that does not exist stays as it is.
DatePoint Plus(DatePoint d, int64_t n) {
    AddDays(&d.year, &d.month, &d.day, static_cast<int32_t>(std::clamp<int64_t>(n, -3'000'000, 3'000'000)));
    return d;
}

int64_t MonthIndex(const DatePoint& d) { return int64_t{d.year} * 12 + d.month - 1; }

}  // namespace

int32_t CountPeriodPages(const ListColumn& column, int32_t& exact, int32_t n) {
    exact = 0;
    if (!ValidDay(column.start) || !ValidDay(column.end)) return 0;
    const int32_t days = DayNumber(column.end) - DayNumber(column.start) + 1;
    if (days < 1) return 0;
    if (n < 1) {
        // No length of page: the whole period is one page.
        exact = 1;
        return 1;
    }
    exact = days % n == 0 ? 1 : 0;
    return days / n + (exact ? 0 : 1);
}

void SetPagePeriod(const ListColumn& source, ListColumn& column, int32_t k, int32_t n) {
    const DatePoint& start = source.start;
    const DatePoint& end = source.end;
    if (n < 1) {
        column.start = start;
        column.end = end;
        return;
    }
    column.start = Plus(start, int64_t{n} * k);
    column.end = n == 1 ? column.start : Plus(start, (int64_t{k} + 1) * n - 1);
    // The last page of a period that does not divide evenly ends with it.
    if (ValidDay(end) && DayNumber(column.end) > DayNumber(end)) column.end = end;
}

int32_t NextPageMonth(const ListColumn& source, ListColumn& column, int32_t k) {
    const DatePoint& start = source.start;
    const DatePoint& end = source.end;
    column.start = start;
    column.end = end;
    if (MonthIndex(start) >= MonthIndex(end)) return 1;
    if (k > 0) {
        const int64_t month = MonthIndex(start) + k;
        column.start.year = static_cast<int32_t>(std::min<int64_t>(month / 12, INT32_MAX));
        column.start.month = static_cast<int32_t>(month % 12) + 1;
        column.start.day = 1;
        // From the period's end month on, the page runs to the period's end.
        if (month >= MonthIndex(end)) return 1;
    }
    column.end = column.start;
    column.end.day = DaysInMonth(column.start.year, column.start.month);
    return 0;
}

}  // namespace tovrin

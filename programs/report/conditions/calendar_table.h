// The holiday table "Calender.tbt" (spelled so) of the job's station folder
// as the report program holds it: rules per month, their reader and writer,
// and the day a rule gives in a year. The library reads the same file for
// the reports; the calendar page that edits the rules belongs to the
// common-conditions window.
#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>

#include "table_status.h"

namespace garvel {

// Holiday kinds.
enum HolidayKind : qint16 {
    kHolidayFixedDate = 0,     // day DayCode of the month
    kHolidayWeekDay = 1,       // DayCode = calendar week x 10 + weekday (0 Sunday)
    kHolidayMondayOfWeek = 2,  // the Monday of the week that holds day DayCode
    kHolidayCustomary = 3,     // day DayCode, a customary day off
    kHolidayEquinox = 4,       // the equinox of the year (March: vernal, else autumnal)
};

// One rule: the holiday it names in every year of its validity.
struct HolidayRule {
    QString FromText;  // "yyyy/mm/dd", or "----/--/--" for no lower limit
    QString ToText;    // "yyyy/mm/dd", or "----/--/--" for no upper limit
    qint16 DayCode = 0;
    qint16 Kind = 0;

    friend bool operator==(const HolidayRule&, const HolidayRule&) = default;
};

inline constexpr int kMaxMonthRules = 31;

// The rules of one month: Rules[1] to Rules[Count].
struct MonthRules {
    qint32 Count = 0;
    std::array<HolidayRule, kMaxMonthRules + 1> Rules{};

    friend bool operator==(const MonthRules&, const MonthRules&) = default;
};

// The rules of the year, month m at element m (element 0 is not used).
struct CalendarRules {
    std::array<MonthRules, 13> Months{};
    // Set by CalendarTableRead: only a table read whole may be written back.
    bool readWhole = false;

    MonthRules& operator[](int month) { return Months[static_cast<size_t>(month)]; }
    const MonthRules& operator[](int month) const { return Months[static_cast<size_t>(month)]; }
};

// The report program's one holiday table.
CalendarRules& CalendarTable();

// The table's path: the job's station folder followed by "Calender.tbt"
// (an existing file of that name in another case is that file).
QString CalendarTablePath();

// Fills table from the file. A missing table, or one without its header,
// is first replaced by the program folder's master (a short table the user
// made is kept). A record whose month is above 12 or whose day code is
// below 1 is skipped; a line that is not a record, a month below 1 or a
// 32nd rule of a month stops the reading (Damaged): the rules read so far
// stay, with their counts, and readWhole is false.
TableReadResult CalendarTableRead(CalendarRules& table);

// Rewrites the file whole: the header with every month's count, then the
// rules month by month, leaving out a rule whose period is empty (from on
// or after to) and a rule whose period lies inside the longer period of
// another rule of its month with the same kind and day code. Refused when
// the table was not read whole; Failed, with the file unchanged, when a
// validity text is not a date or the file cannot be replaced.
TableWriteResult CalendarTableWrite(const CalendarRules& table);

// The bytes CalendarTableWrite puts into the file; nullopt when a validity
// text is not a date.
std::optional<QByteArray> CalendarTableBytes(const CalendarRules& table);

// The date of a validity text: "----/--/--" is 31 December 1000 as a from
// date (mode 0) and 31 December 3000 as a to date (mode 1); any other text
// must be a date "yyyy/mm/dd" (nullopt when it is not).
std::optional<QDate> TableDateGet(int mode, const QString& text);

// Whether the rule's validity holds the date; false when a validity text is
// not a date.
bool RuleApplies(const HolidayRule& rule, const QDate& date);

// The date of a rule of that kind, month and day code in a year. Week
// codes count calendar weeks from Sunday, week 1 holding the first of the
// month; a week past the month's end falls back one week, and a weekday
// before the first's in week 1 lies at the end of the previous month. A
// fixed day past the month's end counts on into the next month.
QDate WeekHorySet(int kind, int year, int month, int dayCode);

// The week code of a date: calendar week x 10 + weekday (0 Sunday), so that
// WeekHorySet of kind 1 with it gives the date back.
int WeekHoryGet(const QDate& date);

// The equinox days of a year, as the holiday calendar shows them.
QDate GetVernalEquinoxDay(int year);
QDate GetAutumnalEquinoxDay(int year);

}  // namespace garvel

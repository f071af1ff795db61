// The common-conditions window's holiday calendar: the kinds a click steps
// through, the rules behind a marked day, and the year change that saves the
// year shown.
#include "frmOptions.h"


#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cfenv>
#include <cmath>
#include <utility>

#include "calendar_table.h"
#include "date_roll.h"
#include "condition_texts.h"
#include "control_utils.h"
#include "file_utils.h"
#include "item_list.h"
#include "listing_job.h"
#include "message_sink.h"
#include "program_records.h"
#include "road_table.h"
#include "scale_options.h"
#include "scale_table.h"
#include "frmOptions_parts.h"

namespace garvel {

namespace {

using ambrix::MessageButtons;
using ambrix::MessageIcon;

}  // namespace

namespace {

QString DateText(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }

// Sunday 1 to Saturday 7.
int SundayFirst(const QDate& date) { return date.dayOfWeek() % 7 + 1; }

QDate MondayOf(const QDate& date) { return date.addDays(-(SundayFirst(date) - 2)); }

// A kind the table does not know is taken as a fixed date.
int KnownKind(int kind) { return kind >= kHolidayFixedDate && kind <= kHolidayEquinox ? kind : kHolidayFixedDate; }

// The date a rule names in month m of a year, as the reports take it: a
// date outside the month (a 30 February, a week day before the first, a
// Monday in the month before or after) names no day.
QDate RuleDate(const HolidayRule& rule, int year, int month) {
    const int kind = KnownKind(rule.Kind);
    const QDate date = WeekHorySet(kind, year, month, rule.DayCode);
    if (kind == kHolidayEquinox || !date.isValid()) return date;
    return date.year() == year && date.month() == month ? date : QDate();
}

// A rule for a day its month has in no year (30 February, a week code of
// no week or weekday), as text for the warning; empty for any other rule.
QString ImpossibleDay(const HolidayRule& rule, int month) {
    switch (KnownKind(rule.Kind)) {
    case kHolidayWeekDay: {
        const int week = rule.DayCode / 10;
        const int weekday = rule.DayCode % 10;
        if (week >= 1 && week <= 6 && weekday <= 6) return {};
        return QStringLiteral("%1月 週・曜日コード%2").arg(month).arg(rule.DayCode);
    }
    case kHolidayEquinox:
        return {};
    default:
        // A leap year's February has the most days.
        if (rule.DayCode <= QDate(2000, month, 1).daysInMonth()) return {};
        return QStringLiteral("%1月%2日").arg(month).arg(rule.DayCode);
    }
}

// The date a save compares a rule's holiday on: the week day's own date,
// else day DayCode of the month.
QDate ComparisonDate(const HolidayRule& rule, int year, int month) {
    if (KnownKind(rule.Kind) == kHolidayWeekDay) return WeekHorySet(kHolidayWeekDay, year, month, rule.DayCode);
    return ambrix::RollDate(year, month, rule.DayCode);
}

bool AppliesIn(const HolidayRule& rule, int year, int month) { return RuleApplies(rule, RuleDate(rule, year, month)); }

}  // namespace

QString frmOptions::HolidayKindName(int kind) {
    switch (kind) {
    case 0: return QStringLiteral("祝日(日付指定)");
    case 1: return QStringLiteral("祝日(週,曜日指定)");
    case 2: return QStringLiteral("祝日(ラッキーマンデー)");
    case 3: return QStringLiteral("慣習的な休日");
    case 4: return QStringLiteral("春分秋分の日");
    default: return {};
    }
}

bool frmOptions::HoryDaySet(int index) {
    if (index == 0) {
        const int y = calendarYear_;
        CalendarRules& table = CalendarTable();
        const TableReadResult read = CalendarTableRead(table);
        if (read == TableReadResult::Missing) Tell(text::kCalendarTableMissing);
        if (read == TableReadResult::Damaged) Tell(text::kCalendarTableDamaged);
        calendar_->ClearAllHoliday();
        for (int m = 1; m <= 12; ++m) {
            loadedRules_[static_cast<size_t>(m)].clear();
            for (HolidayRule& day : dayKinds_[static_cast<size_t>(m)]) day = HolidayRule{{}, {}, 0, -1};
        }
        QStringList impossible;
        for (int m = 1; m <= 12; ++m) {
            const MonthRules& rules = table[m];
            for (int r = 1; r <= rules.Count; ++r) {
                HolidayRule rule = rules.Rules[static_cast<size_t>(r)];
                if (const QString day = ImpossibleDay(rule, m); !day.isEmpty()) impossible << day;
                const int kind = KnownKind(rule.Kind);
                const int type = kind == kHolidayCustomary ? 1 : 0;
                const QDate date = RuleDate(rule, y, m);
                if (kind == kHolidayEquinox && date.isValid()) rule.DayCode = static_cast<qint16>(date.day());
                if (date.isValid() && RuleApplies(rule, date)) {
                    calendar_->SetHoliday(date, QString(), type);
                    if (kind == kHolidayMondayOfWeek)
                        calendar_->SetHoliday(ambrix::RollDate(y, m, rule.DayCode), QString(), 1);
                    const int d = kind == kHolidayWeekDay ? date.day() : rule.DayCode;
                    if (d >= 1 && d <= 31)
                        dayKinds_[static_cast<size_t>(m)][static_cast<size_t>(d)] =
                            HolidayRule{rule.FromText, rule.ToText, 0, static_cast<qint16>(kind)};
                }
                loadedRules_[static_cast<size_t>(m)].push_back(rule);
            }
            for (int d = 0; d <= 31; ++d)
                loadedKinds_[static_cast<size_t>(m)][static_cast<size_t>(d)] = dayKinds_[static_cast<size_t>(m)][static_cast<size_t>(d)].Kind;
        }
        // Such a rule is kept as the file has it; neither the calendar nor
        // the reports find a day for it.
        if (!impossible.isEmpty() && !impossibleDayWarned_) {
            impossibleDayWarned_ = true;
            Tell(text::kCalendarImpossibleDay.arg(impossible.join(QStringLiteral("、"))));
        }
        loadedYear_ = static_cast<qint16>(y);
        calendarChanged_ = false;
        // The calendar stays within the year whose rules it shows.
        calendar_->setDateRange(QDate(y, 1, 1), QDate(y, 12, 31));
        return true;
    }
    if (index != 1) return false;
    // A year nobody changed keeps its file as it stands: two rules of
    // different kinds on one day, which the calendar shows as one, survive.
    if (!calendarChanged_) return true;
    const int y = loadedYear_;

    std::array<std::vector<QDate>, 13> holidays;
    std::vector<QDate> order;
    QDate date;
    QString name;
    int type = 0;
    for (int n = 0; calendar_->EnumHolidayParam(n, date, name, type); ++n) {
        // Only the days of the year shown are its holidays.
        if (date.year() != y) continue;
        holidays[static_cast<size_t>(date.month())].push_back(date);
        order.push_back(date);
    }
    const QString yearEnd = DateText(QDate(y - 1, 12, 31));

    std::array<std::vector<HolidayRule>, 13> rules = loadedRules_;
    for (int m = 1; m <= 12; ++m) {
        for (HolidayRule& rule : rules[static_cast<size_t>(m)]) {
            if (!AppliesIn(rule, y, m)) continue;
            // A week day may fall in the month before: its date is what counts.
            const bool kept = KnownKind(rule.Kind) == kHolidayEquinox
                                  ? !holidays[static_cast<size_t>(m)].empty()
                                  : calendar_->HolidayType(ComparisonDate(rule, y, m)) >= 0;
            if (!kept) rule.ToText = yearEnd;
        }
    }
    for (const QDate& h : order) {
        const int m = h.month();
        const int d = h.day();
        const int w = dayKinds_[static_cast<size_t>(m)][static_cast<size_t>(d)].Kind;
        if (w == -1) continue;
        // A day whose kind the user did not change already has its rules.
        if (w == loadedKinds_[static_cast<size_t>(m)][static_cast<size_t>(d)]) continue;
        const qint16 code = static_cast<qint16>(w == kHolidayWeekDay ? WeekHoryGet(h) : d);
        bool cancelled = false;
        for (HolidayRule& rule : rules[static_cast<size_t>(m)]) {
            if (rule.Kind == kHolidayEquinox && w == kHolidayEquinox) rule.DayCode = code;
            if (ComparisonDate(rule, y, m) != h) continue;
            const bool applies = RuleApplies(rule, h);
            if (KnownKind(rule.Kind) == w) {
                if (applies) {
                    cancelled = true;
                } else if (rule.ToText == yearEnd) {
                    const QString to = dayKinds_[static_cast<size_t>(m)][static_cast<size_t>(d)].ToText;
                    rule.ToText = to.isEmpty() ? QStringLiteral("----/--/--") : to;
                    cancelled = true;
                }
            } else if (applies) {
                rule.ToText = yearEnd;
            }
        }
        if (!cancelled)
            rules[static_cast<size_t>(m)].push_back(
                HolidayRule{DateText(QDate(y, 1, 1)), QStringLiteral("----/--/--"), code, static_cast<qint16>(w)});
    }

    CalendarRules& table = CalendarTable();
    for (int m = 1; m <= 12; ++m) {
        const auto& list = rules[static_cast<size_t>(m)];
        // The file keeps at most 31 rules a month: such a year is not written.
        if (list.size() > static_cast<size_t>(kMaxMonthRules)) return false;
    }
    for (int m = 1; m <= 12; ++m) {
        const auto& list = rules[static_cast<size_t>(m)];
        table[m] = MonthRules();
        table[m].Count = static_cast<qint32>(list.size());
        for (size_t r = 0; r < list.size(); ++r) table[m].Rules[r + 1] = list[r];
    }
    return CalendarTableWrite(table) == TableWriteResult::Written;
}

void frmOptions::KnCalendar1_DateClick(const QDate& t) {
    if (!t.isValid()) return;
    const int m = t.month();
    const int d = t.day();
    HolidayRule& day = dayKinds_[static_cast<size_t>(m)][static_cast<size_t>(d)];
    int kind = day.Kind;
    if (t == lastClickDate_) {
        if (kind == kHolidayMondayOfWeek) calendar_->ClearHoliday(MondayOf(t));
        kind = kind + 1 > kHolidayCustomary ? -1 : kind + 1;
        // A Monday in another month would make a rule that names no day of
        // its month: that kind is passed over.
        if (kind == kHolidayMondayOfWeek && MondayOf(t).month() != t.month()) kind = kHolidayCustomary;
        const QString text = DateText(t);
        if (kind == kHolidayFixedDate || kind == kHolidayWeekDay) {
            calendar_->SetHoliday(t, text, 0);
        } else if (kind == kHolidayMondayOfWeek) {
            calendar_->SetHoliday(t, text, 1);
            calendar_->SetHoliday(MondayOf(t), DateText(MondayOf(t)), 0);
        } else if (kind == kHolidayCustomary) {
            calendar_->SetHoliday(t, text, 1);
        } else {
            calendar_->ClearHoliday(t);
        }
        day.Kind = static_cast<qint16>(kind);
        if (t.year() == loadedYear_) calendarChanged_ = true;
    }
    calendar_->setToolTip(HolidayKindName(kind));
    lastClickDate_ = t;
}

void frmOptions::CharenderChange() {
    const int year = static_cast<int>(ambrix::ValueConv(txtHoryDay_[0]->text(), 0).toDouble());
    const int month = static_cast<int>(ambrix::ValueConv(txtHoryDay_[1]->text(), 0).toDouble());
    QDate t = ambrix::RollDate(year, month, calendar_->DatePosition().day());
    if (!t.isValid()) t = QDate(calendarYear_, 1, 1);
    // While a report runs the engine reads the table: the year stays.
    if (t.year() != calendarYear_ && ambrix::ListingJobs().running())
        t = QDate(calendarYear_, t.year() < calendarYear_ ? 1 : 12, 1);
    txtHoryDay_[0]->setText(QString::number(t.year()));
    txtHoryDay_[1]->setText(QString::number(t.month()));
    for (QLineEdit* box : txtHoryDay_) restore_[box] = box->text();
    if (t.year() != calendarYear_ && !HoryDaySet(1)) {
        // The clicks of the year shown stay until they are saved or the
        // user lets them go.
        const ambrix::MessageAnswer answer =
            ambrix::ShowMessage(text::kCalendarYearNotSaved.arg(loadedYear_).arg(t.year()), MessageIcon::Warning,
                                MessageButtons::YesNo, this);
        if (answer != ambrix::MessageAnswer::Yes) {
            const QDate shown = calendar_->DatePosition();
            txtHoryDay_[0]->setText(QString::number(shown.year()));
            txtHoryDay_[1]->setText(QString::number(shown.month()));
            for (QLineEdit* box : txtHoryDay_) restore_[box] = box->text();
            return;
        }
    }
    if (t.year() != calendarYear_) {
        calendarYear_ = static_cast<qint16>(t.year());
        HoryDaySet(0);
    }
    calendar_->SetDatePosition(t);
}

void frmOptions::KnCalendar1_DateKey(const QDate& date) {
    // A key on the day chosen steps its kind as a second click does.
    lastClickDate_ = date;
    KnCalendar1_DateClick(date);
}

void frmOptions::updHoryDay_Change(int delta) {
    const int month = static_cast<int>(ambrix::ValueConv(txtHoryDay_[1]->text(), 0).toDouble());
    txtHoryDay_[1]->setText(QString::number(month + delta));
    ambrix::DateBoxNormalize(0, txtHoryDay_[0], txtHoryDay_[1], nullptr, nullptr);
    CharenderChange();
}

}  // namespace garvel

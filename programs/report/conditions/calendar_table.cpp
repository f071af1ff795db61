// Reading and writing "Calender.tbt", and the dates of its rules.
#include "calendar_table.h"

#include <QStringList>
#include <algorithm>

#include "data_file_names.h"
#include "date_roll.h"
#include "default_job.h"
#include "equinox.h"
#include "file_utils.h"
#include "program_start.h"
#include "sequential_file.h"
#include "started_programs.h"
#include "text_codec.h"

namespace garvel {
namespace {

constexpr char16_t kCalendarTableName[] = u"Calender.tbt";
constexpr char16_t kTitle[] = u"== Carender Table Ver2.0 ===";
constexpr char16_t kCountsLine[] = u"* AllCount";
constexpr char16_t kDetailsLine[] = u"* Details";
constexpr char16_t kNoLimit[] = u"----/--/--";
constexpr int kHeaderLines = 4;

// The four lines every table starts with, the title line ("==" and the
// title) first. A file without them is no table: the readers would take its
// first four lines for the header.
bool HasHeader(const QStringList& lines) {
    return lines.size() >= kHeaderLines && lines[0].trimmed().startsWith(QStringLiteral("=="));
}

// Weekday as the rules count it: 1 Sunday to 7 Saturday.
int SundayFirstWeekday(const QDate& date) { return date.dayOfWeek() % 7 + 1; }

struct Period {
    QDate from, to;
};

std::optional<Period> RulePeriod(const HolidayRule& rule) {
    const std::optional<QDate> from = TableDateGet(0, rule.FromText);
    const std::optional<QDate> to = TableDateGet(1, rule.ToText);
    if (!from || !to) return std::nullopt;
    return Period{*from, *to};
}

}  // namespace

CalendarRules& CalendarTable() {
    static CalendarRules table;
    return table;
}

QString CalendarTablePath() {
    const QString folder = ambrix::CurrentJob().stationFolder;
    if (folder.isEmpty()) return {};
    return ambrix::ResolvePath(folder + QString::fromUtf16(kCalendarTableName));
}

TableReadResult CalendarTableRead(CalendarRules& table) {
    table.readWhole = false;
    const QString path = CalendarTablePath();
    if (path.isEmpty()) return TableReadResult::Missing;
    std::optional<QStringList> lines;
    const bool exists = ambrix::FileExist(path);
    if (exists) {
        lines = ambrix::ReadTextLines(path);
        // A table that exists but cannot be read is not replaced.
        if (!lines) return TableReadResult::Damaged;
    }
    if (!exists || !HasHeader(*lines)) {
        // The copy says so itself when it fails.
        ambrix::ShellFileOperate(ambrix::ResolvePath(ambrix::ProgramFolder() + QString::fromUtf16(kCalendarTableName)),
                                 path);
        lines = ambrix::ReadTextLines(path);
        if (!lines) return TableReadResult::Missing;
        // No master, or a master without a header either.
        if (!HasHeader(*lines)) return TableReadResult::Damaged;
    }

    for (int m = 1; m <= 12; ++m) table[m] = MonthRules();
    for (qsizetype i = kHeaderLines; i < lines->size(); ++i) {
        const QString& line = lines->at(i);
        if (line.trimmed().isEmpty()) continue;
        ambrix::SequentialReader in(ambrix::ToCp932(line));
        HolidayRule rule;
        qint16 month = 0;
        if (!in.ReadInt16(rule.Kind) || !in.ReadInt16(month) || !in.ReadInt16(rule.DayCode) ||
            !in.ReadText(rule.FromText) || !in.ReadText(rule.ToText) || !in.AtEnd())
            return TableReadResult::Damaged;
        if (month > 12 || rule.DayCode < 1) continue;
        if (month < 1) return TableReadResult::Damaged;
        MonthRules& rules = table[month];
        if (rules.Count >= kMaxMonthRules) return TableReadResult::Damaged;
        rules.Rules[static_cast<size_t>(++rules.Count)] = rule;
    }
    table.readWhole = true;
    return TableReadResult::Complete;
}

std::optional<QByteArray> CalendarTableBytes(const CalendarRules& table) {
    QString counts;
    for (int m = 1; m <= 12; ++m) counts += ambrix::NumFormat(QVariant(table[m].Count), 5, 0);
    QStringList out{QString::fromUtf16(kTitle), QString::fromUtf16(kCountsLine), counts,
                    QString::fromUtf16(kDetailsLine)};

    for (int m = 1; m <= 12; ++m) {
        const MonthRules& month = table[m];
        const int count = std::clamp(month.Count, 0, kMaxMonthRules);
        std::array<Period, kMaxMonthRules + 1> periods{};
        for (int i = 1; i <= count; ++i) {
            const std::optional<Period> p = RulePeriod(month.Rules[static_cast<size_t>(i)]);
            if (!p) return std::nullopt;
            periods[static_cast<size_t>(i)] = *p;
        }
        for (int i = 1; i <= count; ++i) {
            const HolidayRule& rule = month.Rules[static_cast<size_t>(i)];
            const Period& p = periods[static_cast<size_t>(i)];
            // A rule that ends where or before it begins is left out: this is
            // how a rule ended in the year it began goes.
            if (p.from >= p.to) continue;
            bool contained = false;
            for (int k = 1; k <= count && !contained; ++k) {
                const HolidayRule& other = month.Rules[static_cast<size_t>(k)];
                const Period& q = periods[static_cast<size_t>(k)];
                contained = k != i && other.Kind == rule.Kind && other.DayCode == rule.DayCode && q.from <= p.from &&
                            q.to >= p.to && !(q.from == p.from && q.to == p.to);
            }
            if (contained) continue;
            out << QStringLiteral("%1,%2,%3,\"%4\",\"%5\"")
                       .arg(rule.Kind)
                       .arg(m)
                       .arg(rule.DayCode)
                       .arg(rule.FromText, rule.ToText);
        }
    }
    // Validity texts are dates or dashes; the kinds and codes are numbers.
    return ambrix::ToCp932Strict(out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

TableWriteResult CalendarTableWrite(const CalendarRules& table) {
    if (!table.readWhole) return TableWriteResult::Refused;
    const QString path = CalendarTablePath();
    if (path.isEmpty()) return TableWriteResult::Failed;
    const std::optional<QByteArray> bytes = CalendarTableBytes(table);
    if (!bytes) return TableWriteResult::Failed;
    return ambrix::SaveWholeFile(path, *bytes) ? TableWriteResult::Written : TableWriteResult::Failed;
}

std::optional<QDate> TableDateGet(int mode, const QString& text) {
    if (text.trimmed() == QString::fromUtf16(kNoLimit)) return mode == 0 ? QDate(1000, 12, 31) : QDate(3000, 12, 31);
    const QDateTime value = ambrix::ParseDateText(text);
    if (!value.isValid()) return std::nullopt;
    return value.date();
}

bool RuleApplies(const HolidayRule& rule, const QDate& date) {
    const std::optional<Period> p = RulePeriod(rule);
    return p && date.isValid() && p->from <= date && date <= p->to;
}

QDate WeekHorySet(int kind, int year, int month, int dayCode) {
    switch (kind) {
    case kHolidayWeekDay: {
        int week = dayCode / 10 - 1;
        const int weekday = dayCode % 10;
        const QDate first = ambrix::RollDate(year, month, 1);
        if (!first.isValid()) return {};
        const int h = (weekday + 1) - SundayFirstWeekday(first);
        // A fifth week that the month does not have is its last.
        if (h + 1 + 7 * week > ambrix::MonthDaysGet(first.year(), first.month())) --week;
        return first.addDays(h + 7 * week);
    }
    case kHolidayMondayOfWeek: {
        const QDate t = ambrix::RollDate(year, month, dayCode);
        if (!t.isValid()) return {};
        // Monday to Saturday go back to their Monday, a Sunday on to the next day.
        return t.addDays(-(SundayFirstWeekday(t) - 2));
    }
    case kHolidayEquinox:
        return month == 3 ? GetVernalEquinoxDay(year) : GetAutumnalEquinoxDay(year);
    default:
        return ambrix::RollDate(year, month, dayCode);
    }
}

int WeekHoryGet(const QDate& date) {
    if (!date.isValid()) return 0;
    const int weekday = date.dayOfWeek() % 7;
    const int firstWeekday = QDate(date.year(), date.month(), 1).dayOfWeek() % 7;
    const int week = (date.day() + firstWeekday - 1) / 7 + 1;
    return 10 * week + weekday;
}

QDate GetVernalEquinoxDay(int year) { return QDate(year, 3, tovrin::VernalEquinoxDay(year)); }

QDate GetAutumnalEquinoxDay(int year) { return QDate(year, 9, tovrin::AutumnalEquinoxDay(year)); }

}  // namespace garvel

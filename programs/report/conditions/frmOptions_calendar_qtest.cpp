// The holiday calendar page of the common-conditions window: the equinox
// days, the click cycle of a day's kind, the rules a save of 2009 ends, adds
// and revives, a year saved only when a day of it changed, and the year and
// month boxes.
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "calendar_table.h"
#include "common_test_support.h"
#include "control_utils.h"
#include "frmOptions.h"
#include "garvel_main.h"
#include "holiday_calendar.h"
#include "item_list.h"
#include "listing_job.h"
#include "options_test_support.h"
#include "program_records.h"
#include "sequential_file.h"
#include "tovrin32.h"

using namespace garvel;
using ambrix::testing::ReadBytes;
using ambrix::testing::WriteBytes;

namespace {

// A table of the given records (one month each line) with its counts.
QByteArray Table(const QList<QByteArray>& records) {
    std::array<int, 13> counts{};
    for (const QByteArray& r : records) ++counts[static_cast<size_t>(r.split(',')[1].toInt())];
    QByteArray text = "== Carender Table Ver2.0 ===\r\n* AllCount\r\n";
    for (int m = 1; m <= 12; ++m) text += QByteArray::number(counts[static_cast<size_t>(m)]).rightJustified(5, ' ');
    text += "\r\n* Details\r\n";
    for (const QByteArray& r : records) text += r + "\r\n";
    return text;
}

QList<QByteArray> Records(const QByteArray& file) {
    QList<QByteArray> lines = file.split('\n');
    QList<QByteArray> records;
    for (qsizetype i = 4; i < lines.size(); ++i) {
        QByteArray l = lines[i];
        if (l.endsWith('\r')) l.chop(1);
        if (!l.isEmpty()) records << l;
    }
    return records;
}

// Refuses the rename that would put a new holiday table in place.
bool RefuseCalendar(ambrix::SaveStep step, const QString& path) {
    return !(step == ambrix::SaveStep::Rename && path.endsWith(QStringLiteral("Calender.tbt")));
}

}  // namespace

class frmOptionsCalendarTest : public QObject, testing::OptionsWindowTest {
    Q_OBJECT

    QString StationTable() const { return ambrix::CurrentJob().stationFolder + QStringLiteral("Calender.tbt"); }

    static void ShowMonth(frmOptions* w, int year, int month) {
        w->txtHoryDay(0)->setText(QString::number(year));
        w->txtHoryDay(1)->setText(QString::number(month));
        w->CharenderChange();
    }

    // A first click shows the day's kind; each further click changes it.
    static void Click(frmOptions* w, const QDate& day, int changes) {
        w->KnCalendar1_DateClick(day.addDays(1));
        w->KnCalendar1_DateClick(day);
        for (int i = 0; i < changes; ++i) w->KnCalendar1_DateClick(day);
    }

private slots:
    void init() {
        QVERIFY(StartOptionsJob());
        QVERIFY(CopySampleMasters({"Time.tbt"}));
    }

    void cleanup() { EndOptionsJob(); }

    void equinoxes_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("vernal");
        QTest::newRow("2009 vernal") << QDate(2009, 3, 20) << true;
        QTest::newRow("2009 autumnal") << QDate(2009, 9, 23) << false;
        QTest::newRow("2012 autumnal") << QDate(2012, 9, 22) << false;
        QTest::newRow("2023 vernal") << QDate(2023, 3, 21) << true;
        QTest::newRow("1980 vernal") << QDate(1980, 3, 20) << true;
        QTest::newRow("2099 autumnal") << QDate(2099, 9, 23) << false;
    }
    void equinoxes() {
        QFETCH(QDate, day);
        QFETCH(bool, vernal);
        QCOMPARE(vernal ? KnCalendar::GetVernalEquinoxDay(day.year()) : KnCalendar::GetAutumnalEquinoxDay(day.year()), day);
    }

    void equinoxRuleMarksTheDayOfTheYear() {
        QVERIFY(WriteBytes(StationTable(), Table({"4,9,23,\"----/--/--\",\"----/--/--\""})));
        auto w = Open();
        QVERIFY(w);
        ShowMonth(w.get(), 2012, 9);
        QCOMPARE(w->KnCalendar1()->HolidayType(QDate(2012, 9, 22)), 0);
        QCOMPARE(w->DayKind(9, 22), 4);
        QCOMPARE(w->KnCalendar1()->HolidayType(QDate(2012, 9, 23)), -1);
        // A day of kind 4 goes to none on its next change.
        Click(w.get(), QDate(2012, 9, 22), 1);
        QCOMPARE(w->DayKind(9, 22), -1);
        QCOMPARE(w->KnCalendar1()->HolidayType(QDate(2012, 9, 22)), -1);
    }

    void clickCycleWithTheMondayOfKind2() {
        QVERIFY(WriteBytes(StationTable(), Table({})));
        auto w = Open();
        QVERIFY(w);
        ShowMonth(w.get(), 2009, 6);
        const QDate wednesday(2009, 6, 10);
        const QDate monday(2009, 6, 8);
        QCOMPARE(wednesday.dayOfWeek(), 3);
        // The first click shows the kind only.
        w->KnCalendar1_DateClick(wednesday);
        QCOMPARE(w->DayKind(6, 10), -1);
        QCOMPARE(w->KnCalendar1()->toolTip(), QString());
        const QList<int> kinds = {0, 1, 2};
        for (int kind : kinds) {
            w->KnCalendar1_DateClick(wednesday);
            QCOMPARE(w->DayKind(6, 10), kind);
            QCOMPARE(w->KnCalendar1()->toolTip(), frmOptions::HolidayKindName(kind));
        }
        QCOMPARE(w->KnCalendar1()->HolidayType(wednesday), 1);
        QCOMPARE(w->KnCalendar1()->HolidayType(monday), 0);
        QCOMPARE(w->DayKind(6, 8), -1);
        w->KnCalendar1_DateClick(wednesday);
        QCOMPARE(w->DayKind(6, 10), 3);
        QCOMPARE(w->KnCalendar1()->toolTip(), QStringLiteral("慣習的な休日"));
        QCOMPARE(w->KnCalendar1()->HolidayType(monday), -1);
        QCOMPARE(w->KnCalendar1()->HolidayType(wednesday), 1);
        w->KnCalendar1_DateClick(wednesday);
        QCOMPARE(w->DayKind(6, 10), -1);
        QCOMPARE(w->KnCalendar1()->HolidayType(wednesday), -1);
        QCOMPARE(w->KnCalendar1()->HolidayCount(), 0);
    }

    // Clicks on a day of June 2009 against the saved rules, then a save of
    // 2009: the day's kind before and after, and the rules as saved.
    void clicksOnADayAndTheSavedRules_data() {
        QTest::addColumn<QList<QByteArray>>("rules");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("changes");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<QList<QByteArray>>("saved");
        // The rule still holds up to 2008; one that begins later is untouched.
        QTest::newRow("removing a holiday ends its rule")
            << QList<QByteArray>{"0,6,15,\"----/--/--\",\"----/--/--\"", "0,7,1,\"2010/01/01\",\"----/--/--\""} << 15
            << 4 /* 1, 2, 3, none */ << 0 << -1
            << QList<QByteArray>{"0,6,15,\"----/--/--\",\"2008/12/31\"", "0,7,1,\"2010/01/01\",\"----/--/--\""};
        QTest::newRow("changing the kind ends one rule and adds another")
            << QList<QByteArray>{"0,6,15,\"----/--/--\",\"----/--/--\""} << 15 << 3 /* 1, 2, 3 */ << 0 << 3
            << QList<QByteArray>{"0,6,15,\"----/--/--\",\"2008/12/31\"", "3,6,15,\"2009/01/01\",\"----/--/--\""};
        // Ended by an earlier save of 2009, the day set again in 2009.
        QTest::newRow("an ended rule is revived")
            << QList<QByteArray>{"0,6,15,\"----/--/--\",\"2008/12/31\""} << 15 << 1 << -1 << 0
            << QList<QByteArray>{"0,6,15,\"----/--/--\",\"----/--/--\""};
    }
    void clicksOnADayAndTheSavedRules() {
        QFETCH(QList<QByteArray>, rules);
        QFETCH(int, day);
        QFETCH(int, changes);
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(QList<QByteArray>, saved);
        QVERIFY(WriteBytes(StationTable(), Table(rules)));
        auto w = Open();
        QVERIFY(w);
        ShowMonth(w.get(), 2009, 6);
        QCOMPARE(w->DayKind(6, day), before);
        Click(w.get(), QDate(2009, 6, day), changes);
        QCOMPARE(w->DayKind(6, day), after);
        QVERIFY(w->HoryDaySet(1));
        QCOMPARE(Records(ReadBytes(StationTable())), saved);
    }

    void anAddedHolidayAndItsRemoval() {
        QVERIFY(WriteBytes(StationTable(), Table({})));
        auto w = Open();
        QVERIFY(w);
        ShowMonth(w.get(), 2009, 6);
        Click(w.get(), QDate(2009, 6, 10), 1);
        QVERIFY(w->HoryDaySet(1));
        QCOMPARE(Records(ReadBytes(StationTable())), (QList<QByteArray>{"0,6,10,\"2009/01/01\",\"----/--/--\""}));
        // Saving twice gives the same file.
        const QByteArray once = ReadBytes(StationTable());
        QVERIFY(w->HoryDaySet(1));
        QCOMPARE(ReadBytes(StationTable()), once);

        QVERIFY(w->HoryDaySet(0));
        QCOMPARE(w->DayKind(6, 10), 0);
        Click(w.get(), QDate(2009, 6, 10), 4);
        QVERIFY(w->HoryDaySet(1));
        // Ended before it began: the rule is gone.
        QCOMPARE(Records(ReadBytes(StationTable())), QList<QByteArray>());
    }

    void aYearNobodyChangedIsNotRewritten() {
        // Two rules of different kinds on one day, and a short line the
        // writer would give its own spacing.
        QByteArray table = Table({"0,6,15,\"----/--/--\",\"----/--/--\"", "3,6,15,\"----/--/--\",\"----/--/--\""});
        QVERIFY(WriteBytes(StationTable(), table));
        auto w = Open();
        QVERIFY(w);
        ShowMonth(w.get(), 2009, 6);
        ShowMonth(w.get(), 2010, 1);
        ShowMonth(w.get(), 2009, 6);
        QVERIFY(w->HoryDaySet(1));
        QCOMPARE(ReadBytes(StationTable()), table);

        // A change on another day keeps both rules of that day.
        Click(w.get(), QDate(2009, 6, 10), 1);
        QVERIFY(w->HoryDaySet(1));
        QCOMPARE(Records(ReadBytes(StationTable())),
                 (QList<QByteArray>{"0,6,15,\"----/--/--\",\"----/--/--\"", "3,6,15,\"----/--/--\",\"----/--/--\"",
                                    "0,6,10,\"2009/01/01\",\"----/--/--\""}));
    }

    void sampleTableLoadedAndSavedComesBackByteForByte() {
        const QByteArray sample = ReadBytes(testing::SampleFile(QStringLiteral("Data01/Calender.tbt")));
        QVERIFY2(!sample.isEmpty(), "the checkout has lost the sample's Calender.tbt");
        QVERIFY(WriteBytes(StationTable(), sample));
        auto w = Open();
        QVERIFY(w);
        ShowMonth(w.get(), 2009, 1);
        QVERIFY(w->HoryDaySet(1));
        w->cmdOK_Click();
        QCOMPARE(ReadBytes(StationTable()), sample);
    }

    void yearAndMonthBoxes() {
        QVERIFY(WriteBytes(StationTable(), Table({"0,1,1,\"----/--/--\",\"----/--/--\""})));
        auto w = Open();
        QVERIFY(w);
        ShowMonth(w.get(), 2009, 1);
        w->KnCalendar1()->SetDatePosition(QDate(2009, 1, 31));
        ShowMonth(w.get(), 2009, 2);
        QCOMPARE(w->KnCalendar1()->DatePosition(), QDate(2009, 3, 3));
        QCOMPARE(w->txtHoryDay(1)->text(), QStringLiteral("3"));

        // Month 13 is January of the next year: 2009 is saved, 2010 loaded.
        Click(w.get(), QDate(2009, 3, 10), 1);
        w->txtHoryDay(1)->setText(QStringLiteral("13"));
        ambrix::DateBoxNormalize(0, w->txtHoryDay(0), w->txtHoryDay(1), nullptr, nullptr);
        w->CharenderChange();
        QCOMPARE(w->txtHoryDay(0)->text(), QStringLiteral("2010"));
        QCOMPARE(w->txtHoryDay(1)->text(), QStringLiteral("1"));
        QCOMPARE(w->LoadedYear(), 2010);
        QVERIFY(Records(ReadBytes(StationTable())).contains("0,3,10,\"2009/01/01\",\"----/--/--\""));
        QCOMPARE(w->KnCalendar1()->HolidayType(QDate(2010, 1, 1)), 0);
        QCOMPARE(w->KnCalendar1()->HolidayType(QDate(2010, 3, 10)), 0);

        // The up-down steps the month.
        w->updHoryDay_Change(-1);
        QCOMPARE(w->LoadedYear(), 2009);
        QCOMPARE(w->txtHoryDay(1)->text(), QStringLiteral("12"));
    }

    // Another year while the table cannot be written: the user is told, and
    // the clicks stay until they are saved or the user lets them go.
    void aFailedHolidayWriteKeepsTheClicks() {
        QVERIFY(WriteBytes(StationTable(), Table({})));
        auto w = Open();
        QVERIFY(w);
        ShowMonth(w.get(), 2009, 6);
        Click(w.get(), QDate(2009, 6, 10), 1);
        const QByteArray before = ReadBytes(StationTable());
        ambrix::SetSaveStepHook(&RefuseCalendar);
        sink().answers = {ambrix::MessageAnswer::No};
        ShowMonth(w.get(), 2010, 6);
        QCOMPARE(Messages().size(), 1);
        QCOMPARE(sink().shown[0].buttons, ambrix::MessageButtons::YesNo);
        QVERIFY(Messages()[0].startsWith(QStringLiteral("休日表（Calender.tbt）を保存できなかったため、2009年の休日の変更")));
        QCOMPARE(w->LoadedYear(), 2009);
        QCOMPARE(w->txtHoryDay(0)->text(), QStringLiteral("2009"));
        QCOMPARE(w->DayKind(6, 10), 0);
        QCOMPARE(ReadBytes(StationTable()), before);
        // Saving the window fails as well and says so; the day is still set.
        w->cmdOK_Click();
        QVERIFY(Messages().last().endsWith(QStringLiteral("Calender.tbt")));
        QCOMPARE(w->DayKind(6, 10), 0);
        ambrix::SetSaveStepHook(nullptr);

        // Once the table can be written, the year change saves it.
        ShowMonth(w.get(), 2010, 6);
        QCOMPARE(w->LoadedYear(), 2010);
        QCOMPARE(Records(ReadBytes(StationTable())), (QList<QByteArray>{"0,6,10,\"2009/01/01\",\"----/--/--\""}));

        // Let go: the other year is shown, the clicks of 2010 are gone.
        Click(w.get(), QDate(2010, 6, 15), 1);
        ambrix::SetSaveStepHook(&RefuseCalendar);
        sink().answers = {ambrix::MessageAnswer::Yes};
        ShowMonth(w.get(), 2011, 6);
        ambrix::SetSaveStepHook(nullptr);
        QCOMPARE(w->LoadedYear(), 2011);
        QCOMPARE(w->DayKind(6, 15), -1);
        QCOMPARE(Records(ReadBytes(StationTable())), (QList<QByteArray>{"0,6,10,\"2009/01/01\",\"----/--/--\""}));
    }

    // A rule for a day past its month's end, a week code of no week, a
    // Monday in the month before: the calendar shows no day for them, as
    // the reports find none; the user hears of the impossible ones once, and
    // they stay in the table as they were.
    void theCalendarAndTheReportsAgreeOnDaysOutsideTheMonth() {
        const QList<QByteArray> rules = {
            "0,2,30,\"----/--/--\",\"----/--/--\"",  // 30 February
            "3,4,31,\"----/--/--\",\"----/--/--\"",  // 31 April
            "1,6,10,\"----/--/--\",\"----/--/--\"",  // week 1 Sunday: 31 May 2009
            "1,7,75,\"----/--/--\",\"----/--/--\"",  // week 7
            "2,7,1,\"----/--/--\",\"----/--/--\"",   // Monday of Wednesday 1 July 2009: 29 June
            "0,2,29,\"----/--/--\",\"----/--/--\"",  // leap years only
            "0,1,1,\"----/--/--\",\"----/--/--\"",
            "1,1,22,\"----/--/--\",\"----/--/--\"",
            "3,12,31,\"----/--/--\",\"----/--/--\"",
        };
        QVERIFY(WriteBytes(StationTable(), Table(rules)));
        auto w = Open();
        QVERIFY(w);
        for (int year : {2009, 2012}) {
            ShowMonth(w.get(), year, 1);
            for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1)) {
                const bool report = HorydayA(d.year(), d.month(), d.day(), 0) == 1;
                // The day a Monday rule names is marked beside its Monday,
                // and is no holiday itself.
                const bool shown = w->KnCalendar1()->HolidayType(d) >= 0 && w->DayKind(d.month(), d.day()) != 2;
                QVERIFY2(shown == report, qPrintable(d.toString(Qt::ISODate)));
            }
        }
        QCOMPARE(w->KnCalendar1()->HolidayType(QDate(2012, 2, 29)), 0);
        QCOMPARE(Messages(), QStringList{QStringLiteral("休日表（Calender.tbt）に、存在しない日付の規則があります："
                                                        "2月30日、4月31日、7月 週・曜日コード75\n"
                                                        "この規則はカレンダーにも帳票にも使われません。")});
        // A save of the year keeps them as the file has them.
        Click(w.get(), QDate(2012, 8, 8), 1);
        QVERIFY(w->HoryDaySet(1));
        const QList<QByteArray> back = Records(ReadBytes(StationTable()));
        for (const QByteArray& rule : rules) QVERIFY2(back.contains(rule), rule.constData());

        // No Monday-of-the-week rule is made where its Monday lies in June.
        ShowMonth(w.get(), 2009, 7);
        Click(w.get(), QDate(2009, 7, 1), 3);  // 0, 1, then 3
        QCOMPARE(w->DayKind(7, 1), 3);
    }

    // Keys set holidays: Space or Enter on the chosen day steps its kind.
    // The names are Japanese whatever the locale, Saturdays not red.
    void keysLocaleAndColours() {
        const QLocale kept;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(WriteBytes(StationTable(), Table({})));
        auto w = Open();
        QLocale::setDefault(kept);
        QVERIFY(w);
        ShowMonth(w.get(), 2009, 6);
        KnCalendar* calendar = w->KnCalendar1();
        calendar->SetDatePosition(QDate(2009, 6, 10));
        auto* days = calendar->findChild<QTableView*>();
        QVERIFY(days != nullptr);
        QTest::keyClick(days, Qt::Key_Space);
        QCOMPARE(w->DayKind(6, 10), 0);
        QTest::keyClick(days, Qt::Key_Return);
        QCOMPARE(w->DayKind(6, 10), 1);
        QTest::keyClick(days, Qt::Key_Right);  // moves, sets nothing
        QCOMPARE(calendar->DatePosition(), QDate(2009, 6, 11));
        QCOMPARE(w->DayKind(6, 11), -1);
        QTest::keyClick(days, Qt::Key_Enter);
        QCOMPARE(w->DayKind(6, 11), 0);

        auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(month != nullptr);
        QCOMPARE(month->text(), QStringLiteral("6月"));
        QCOMPARE(calendar->locale().dayName(6, QLocale::ShortFormat), QStringLiteral("土"));
        const QColor saturday = calendar->weekdayTextFormat(Qt::Saturday).foreground().color();
        // Not red as Sundays and holidays are.
        QVERIFY(saturday != calendar->weekdayTextFormat(Qt::Sunday).foreground().color());
        QVERIFY(saturday.blue() > saturday.red());
    }

    void noOtherYearWhileAReportRuns() {
        QVERIFY(WriteBytes(StationTable(), Table({})));
        auto w = Open();
        QVERIFY(w);
        ShowMonth(w.get(), 2009, 6);
        {
            ambrix::ListingJobState::Guard running;
            QVERIFY(!w->txtHoryDay(0)->isEnabled());
            ShowMonth(w.get(), 2010, 6);
            QCOMPARE(w->LoadedYear(), 2009);
            QCOMPARE(w->txtHoryDay(0)->text(), QStringLiteral("2009"));
        }
        QVERIFY(w->txtHoryDay(0)->isEnabled());
    }
};

QTEST_MAIN(frmOptionsCalendarTest)
#include "frmOptions_calendar_qtest.moc"

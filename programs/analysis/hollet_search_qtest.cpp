// The analysis program's data-file status tab and value-range search tab on
// a copy of the sample job: the four status modes against the job's files,
// and searches whose hits are recounted from station 1's source file.
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>
#include <cmath>
#include <memory>
#include <set>

#include "analysis_test_support.h"
#include "chart_texts.h"
#include "common_test_support.h"
#include "data_file_names.h"
#include "data_file_test_support.h"
#include "db_status.h"
#include "frmHollet.h"
#include "frmPopGraph.h"
#include "hollet_texts.h"
#include "listing/testing/source_csv_test_support.h"
#include "station_table.h"
#include "value_search.h"

namespace hollet {

using ambrix::MessageIcon;

namespace {

// Station 1's source NO2 of a year by stored record (the hour after the
// stamped start, as a "yyyy/MM/dd hh" key), hours without a value left out.
std::map<QString, int> SourceNo2ByRecord(const tovrin::testing::SourceHours& source, int year) {
    std::map<QString, int> values;
    // The hour stamped 23:00 on the last day of the year before is the
    // year's first record.
    using tovrin::testing::Date;
    for (Date day{year - 1, 12, 31}; day.y == year - 1 || day.y == year; day = tovrin::testing::Next(day)) {
        const auto no2 = source.Day(day, "no2", 0);
        for (int h = 0; h < 24; ++h) {
            if (!no2[static_cast<size_t>(h)]) continue;
            // The stamps are GMT: no clock change may skip or double an hour.
            const QDateTime start(QDate(day.y, day.m, day.d), QTime(h, 0), Qt::UTC);
            // The hour stamped 04:00 on 2003/05/02 gets the key "2003/05/02 05". The search test
            // builds the same form from a result row's date and time texts.
            const QString record = start.addSecs(3600).toString(QStringLiteral("yyyy/MM/dd hh"));
            // The two December 31 days also bring in hours of other years. For 2003, the stamp
            // 2002/12/31 22:00 becomes 23:00 of that day and is dropped, and 2003/12/31 23:00
            // becomes the first hour of 2004 and is dropped too.
            if (record.startsWith(QString::number(year) + u'/'))
                values[record] = static_cast<int>(*no2[static_cast<size_t>(h)]);
        }
    }
    return values;
}

// Finds rows by the number in their user data, so the tests can name stations and items by number
// instead of list position. Ticks already set stay, and a number that is not in the list ticks
// nothing without a failure.
void Tick(QListWidget* list, int data) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == data) list->item(i)->setCheckState(Qt::Checked);
}

// Fills three neighbouring boxes from index first on: 11 fills 11, 12 and 13. It sets only the
// text and does not call txtDate_LostFocus, so the typed date takes effect through whatever the
// test does next.
void SetDate(frmHollet& w, int first, int year, int month, int day) {
    w.txtDate(first)->setText(QString::number(year));
    w.txtDate(first + 1)->setText(QString::number(month));
    w.txtDate(first + 2)->setText(QString::number(day));
}

// Boxes 11 to 13 hold the start and 14 to 16 the end. The limits are passed as text so that a test
// can type fractions such as 150.5.
void SetSearch(frmHollet& w, const QDate& from, const QDate& to, const QString& minimum, const QString& maximum) {
    SetDate(w, 11, from.year(), from.month(), from.day());
    SetDate(w, 14, to.year(), to.month(), to.day());
    w.txtSearch(0)->setText(minimum);
    w.txtSearch(1)->setText(maximum);
}

// The items stay owned by the tree widget. A search replaces the rows, so take this list again
// after each one instead of keeping the old pointers.
QList<QTreeWidgetItem*> Rows(const frmHollet& w) {
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < w.lsvSearch()->topLevelItemCount(); ++i) rows << w.lsvSearch()->topLevelItem(i);
    return rows;
}

// Every text of the grid shows whole in its column at the window's size,
// and its tooltip holds it too.
void ExpectWholeTexts(const QTableWidget* grid) {
    const QFontMetrics metrics(grid->font());
    // The cell's text margins, as the item view draws them.
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem* cell = grid->item(r, c);
            if (cell == nullptr || cell->text().isEmpty()) continue;
            // A failed check returns from this helper only. Qt Test records the failure, but the
            // calling test goes on with its next line.
            QVERIFY2(metrics.horizontalAdvance(cell->text()) + margins <= grid->columnWidth(c),
                     qPrintable(cell->text()));
            QCOMPARE(cell->toolTip(), cell->text());
        }
}

// An unset cell reads as an empty text, and so does a position outside the grid, for which
// QTableWidget gives a null item. A wrong row or column therefore fails a comparison instead of
// crashing the test.
QString Cell(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item == nullptr ? QString() : item->text();
}

// Quarter marks of an item of a month file, with a plain loop over the
// stored hours: hour record w (from 1) falls into quarter w / 192.
QString QuartersOf(const ambrix::testing::MonthFile& file, int16_t item, int days) {
    bool set[4] = {};
    for (int w = 1; w <= days * 24; ++w) {
        // Turns the running hour into a day from 1 and an hour from 0: w = 24 is day 1, hour 23,
        // and w = 25 is day 2, hour 0.
        const std::optional<int16_t> v = file.Value(item, (w - 1) / 24 + 1, (w - 1) % 24);
        // One counted value is enough to set a mark; values below -990 and the four listed numbers
        // do not count. As w starts at 1, the first mark covers only 191 hours: w = 191 gives 0,
        // while w = 192, hour 23 of day 8, already gives 1. A 31-day month ends at w = 744, which
        // gives 3.
        if (v && *v >= -990 && *v != 991 && *v != 992 && *v != 993 && *v != 999) set[std::min(w / 192, 3)] = true;
    }
    QString text;
    // Every mark is followed by a space, the last one too, so expected texts need the trailing
    // space.
    for (bool s : set) text += s ? QStringLiteral("● ") : QStringLiteral("○ ");
    return text;
}

}  // namespace

// Every test loads its own window into a local variable, which is gone before cleanup ends the
// job. Most steps call the window's handlers directly instead of sending mouse or focus events.
// Messages are collected in sink().shown, so a test that counts them after earlier messages has to
// clear that list first.
class HolletSearchTest : public QObject, private testing::AnalysisWindowTest {
    Q_OBJECT

private slots:
    void init() { StartJob(); }
    void cleanup() { EndJob(); }

    // ---- Data-file status.

    void statusKindsPerYear() {
        auto w = LoadedWindow();
        // A fixed current year keeps the number of rows independent of the clock. It has to be set
        // before the status kind is chosen, because that choice fills the grid: 1998 to 2006 makes
        // nine rows.
        w->CurrentYear = [] { return 2006; };
        QCOMPARE(w->csbProcType()->currentIndex(), 0);
        QCOMPARE(w->csbStaName(1)->currentIndex(), 1);
        w->csbProcType()->setCurrentIndex(kStatusKinds);
        QCOMPARE(w->StatusGridShown(), w->vaSpread2(0));
        QVERIFY(!w->csbDataType(1)->isEnabled());
        QVERIFY(!w->txtDate(10)->isEnabled());
        const int start = ambrix::Stations().records[1].measureStart.date().year();
        QCOMPARE(start, 1998);
        QTableWidget* grid = w->vaSpread2(0);
        QCOMPARE(grid->rowCount(), 2006 - 1998 + 1);
        QCOMPARE(grid->verticalHeaderItem(0)->text(), QStringLiteral(" 1998"));
        QCOMPARE(grid->verticalHeaderItem(8)->text(), QStringLiteral(" 2006"));
        QCOMPARE(grid->horizontalHeaderItem(4)->text(), QStringLiteral("5月"));
        // The sample has preliminary and confirmed files to June 2005.
        QCOMPARE(Cell(grid, 2003 - 1998, 4), QStringLiteral("ＲＴ－"));
        QCOMPARE(Cell(grid, 2005 - 1998, 5), QStringLiteral("ＲＴ－"));
        QCOMPARE(Cell(grid, 2005 - 1998, 6), QStringLiteral("－－－"));
        QCOMPARE(Cell(grid, 2006 - 1998, 0), QStringLiteral("－－－"));
        // Only the confirmed file left: the other marks go.
        QVERIFY(QFile::remove(ambrix::DataFileNameGet(2003, 5, 1, 0)));
        // Changing the station and changing it back makes the grid look at the files again.
        // Setting the index it already has would do nothing, since a combo box signals only a real
        // change.
        w->csbStaName(1)->setCurrentIndex(2);
        w->csbStaName(1)->setCurrentIndex(1);
        QCOMPARE(Cell(grid, 2003 - 1998, 4), QStringLiteral("－Ｔ－"));
        // "(なし)": nothing changes.
        w->csbStaName(1)->setCurrentIndex(0);
        QCOMPARE(Cell(grid, 2003 - 1998, 4), QStringLiteral("－Ｔ－"));
        QVERIFY(sink().shown.isEmpty());
    }

    void statusWrittenTimes() {
        auto w = LoadedWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->TabStrip1()->setCurrentIndex(2);
        w->csbProcType()->setCurrentIndex(kStatusWritten);
        QVERIFY(w->txtDate(10)->isEnabled());
        QVERIFY(!w->csbDataType(1)->isEnabled());
        w->txtDate(10)->setText(QStringLiteral("2003"));
        // Setting the text alone is not enough here: the status kind is already chosen, so leaving
        // the box is what brings the new year into the grid.
        QVERIFY(w->txtDate_LostFocus(10));
        QTableWidget* grid = w->vaSpread2(0);
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->verticalHeaderItem(1)->text(), QStringLiteral("確報値"));
        for (int m = 1; m <= 12; ++m) {
            // The expected text is worked out from the same file by WrittenText, so the test does
            // not depend on the times the copied files happen to carry.
            QCOMPARE(Cell(grid, 0, m - 1), WrittenText(ambrix::DataFileNameGet(2003, m, 1, 0)));
            QCOMPARE(Cell(grid, 1, m - 1), WrittenText(ambrix::DataFileNameGet(2003, m, 1, 1)));
            QCOMPARE(Cell(grid, 2, m - 1), QStringLiteral("－"));
        }
        // The loop would also pass if the grid and WrittenText both gave an empty text or a dash,
        // so this makes sure that January shows a real time.
        QVERIFY(!Cell(grid, 0, 0).isEmpty() && Cell(grid, 0, 0) != QStringLiteral("－"));
        ExpectWholeTexts(grid);
    }

    void statusItemsAndQuarters() {
        auto w = LoadedWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->TabStrip1()->setCurrentIndex(2);
        // The year is typed before the kind is chosen, so the fill that the choice starts already
        // uses 2005 and no txtDate_LostFocus call is needed.
        w->txtDate(10)->setText(QStringLiteral("2005"));
        w->csbProcType()->setCurrentIndex(kStatusItems);
        QCOMPARE(w->StatusGridShown(), w->vaSpread2(1));
        QVERIFY(w->txtDate(10)->isEnabled() && w->csbDataType(1)->isEnabled());
        QTableWidget* grid = w->vaSpread2(1);
        QCOMPARE(grid->rowCount(), 53);
        QCOMPARE(grid->verticalHeaderItem(3)->text(), QStringLiteral("二酸化窒素"));
        QCOMPARE(grid->verticalHeaderItem(33)->text(), QStringLiteral("振動"));
        // Station 1 holds the nine air items of its source.
        const std::set<int> present = {1, 3, 4, 5, 6, 10, 11, 12, 13};
        // The set holds item numbers while r counts grid rows from 1, so each row goes through
        // StatusItemNo before it is looked up.
        for (int r = 1; r <= 53; ++r)
            QCOMPARE(Cell(grid, r - 1, 0), present.count(StatusItemNo(r)) ? QStringLiteral("●") : QStringLiteral("－"));
        // Column 6 is July 2005, the first month after the sample's files. A missing file has its
        // own text, different from the dash of an item that an existing file lacks.
        QCOMPARE(Cell(grid, 3, 6), QStringLiteral("- No File -"));
        // The data kind refreshes the screen: there are no final files.
        w->csbDataType(1)->setCurrentIndex(2);
        QCOMPARE(Cell(grid, 3, 0), QStringLiteral("- No File -"));
        // Back to kind 1, because the quarters below are compared with month files read as kind 1.
        w->csbDataType(1)->setCurrentIndex(1);

        // Quarters of 2003, recounted from the files' bytes.
        w->txtDate(10)->setText(QStringLiteral("2003"));
        w->csbProcType()->setCurrentIndex(kStatusQuarters);
        QCOMPARE(w->StatusGridShown(), w->vaSpread2(1));
        for (int m = 1; m <= 12; ++m) {
            const auto file = ambrix::testing::ReadMonthFile(2003, m, 1, 1);
            QVERIFY(file.has_value());
            const int days = ambrix::MonthDaysGet(2003, m);
            // For these three items the grid row is the item number less one.
            for (int16_t item : {4, 11, 13}) QCOMPARE(Cell(grid, item - 1, m - 1), QuartersOf(*file, item, days));
            QCOMPARE(Cell(grid, 1, m - 1), QStringLiteral("－ － － － "));
        }
        ExpectWholeTexts(grid);
        // The hidden grid keeps what it last showed.
        w->csbProcType()->setCurrentIndex(kStatusKinds);
        QCOMPARE(w->StatusGridShown(), w->vaSpread2(0));
        QCOMPARE(Cell(grid, 3, 0), QuartersOf(*ambrix::testing::ReadMonthFile(2003, 1, 1, 1), 4, 31));
        QVERIFY(sink().shown.isEmpty());
    }

    // ---- Search.

    void no2AboveThresholdsOver2003() {
        const tovrin::testing::SourceHours hours(tovrin::testing::SourceCsv());
        QVERIFY2(!hours.empty(), "the checkout has lost the sample job's source file");
        const std::map<QString, int> source = SourceNo2ByRecord(hours, 2003);
        auto w = LoadedWindow();
        Tick(w->lstStaName(1), 1);
        Tick(w->lstItemName(1), 4);
        // Both rounds use the same window, so the second also shows that a new search replaces the
        // rows of the one before.
        for (int threshold : {200, 150}) {
            // The hours of 2003 above the threshold, from the source file.
            std::map<QString, int> expected;
            for (const auto& [record, value] : source)
                if (record.startsWith(QStringLiteral("2003/")) && value > threshold) expected[record] = value;
            // With nothing expected, a search that found nothing would pass unnoticed.
            QVERIFY(!expected.empty());
            sink().shown.clear();
            // The half keeps the limit off the whole numbers: 200.5 shuts out 200 and lets in 201.
            // That agrees with value > threshold whether or not the search counts its limits as
            // inside.
            SetSearch(*w, QDate(2003, 1, 1), QDate(2003, 12, 31), QString::number(threshold + 0.5),
                      QStringLiteral("10000"));
            w->cmdSearch_Click();
            const QList<QTreeWidgetItem*> rows = Rows(*w);
            QCOMPARE(rows.size(), static_cast<qsizetype>(expected.size()));
            for (QTreeWidgetItem* row : rows) {
                // Cuts the weekday and the minutes off: "2003/05/02 (金)" and "05:00" become
                // "2003/05/02 05", the key form of SourceNo2ByRecord.
                const QString key = row->text(0).left(10) + u' ' + row->text(1).left(2);
                QVERIFY2(expected.count(key), qPrintable(key));
                QCOMPARE(row->text(2), QString::number(expected[key]));
                QCOMPARE(row->text(3), w->lstStaName(1)->item(0)->text());
                QCOMPARE(row->text(4), QStringLiteral("二酸化窒素"));
                QCOMPARE(row->text(5), QStringLiteral("1"));
                QCOMPARE(row->text(6), QStringLiteral("4"));
            }
            QCOMPARE(sink().shown.size(), 1);
            QCOMPARE(sink().shown[0].text, QStringLiteral("検索結果：%1件でした").arg(expected.size()));
            QCOMPARE(sink().shown[0].icon, MessageIcon::Information);
        }
        QCOMPARE(w->StDate, QDate(2003, 1, 1));
        QCOMPARE(w->EdDate, QDate(2003, 12, 31));
        QCOMPARE(w->lsvSearch()->headerItem()->text(6), QStringLiteral("測定項目No"));
    }

    void refusals() {
        auto w = LoadedWindow();
        // Nothing ticked: the selection check speaks and nothing runs.
        SetSearch(*w, QDate(2003, 5, 1), QDate(2003, 5, 1), QStringLiteral("0"), QStringLiteral("500"));
        w->cmdSearch_Click();
        QCOMPARE(sink().shown.size(), 1);
        QCOMPARE(sink().shown[0].text, text::kNoStationChecked);
        Tick(w->lstStaName(1), 1);
        Tick(w->lstItemName(1), 4);
        sink().shown.clear();
        w->cmdSearch_Click();
        // One station, one item and one day: each of the 24 hours has a value from 0 to 500.
        QCOMPARE(Rows(*w).size(), 24);
        // Minimum above maximum: the warning, then a search that finds
        // nothing.
        sink().shown.clear();
        SetSearch(*w, QDate(2003, 5, 1), QDate(2003, 5, 31), QStringLiteral("50"), QStringLiteral("10"));
        w->cmdSearch_Click();
        // The reversed limits do not stop the search, so its result message follows the warning.
        // Reversed dates, further down, leave the warning alone.
        QCOMPARE(sink().shown.size(), 2);
        QCOMPARE(sink().shown[0].text, QStringLiteral("最大値と最小値が逆に指定されています"));
        QCOMPARE(sink().shown[0].icon, MessageIcon::Warning);
        QCOMPARE(sink().shown[1].text, QStringLiteral("検索結果：0件でした"));
        QCOMPARE(Rows(*w).size(), 0);
        // An end before the start: the warning and no search.
        w->cmdSearch_Click();
        sink().shown.clear();
        SetSearch(*w, QDate(2003, 5, 2), QDate(2003, 5, 1), QStringLiteral("0"), QStringLiteral("500"));
        w->cmdSearch_Click();
        QCOMPARE(sink().shown.size(), 1);
        QCOMPARE(sink().shown[0].text, QStringLiteral("対象期間の開始終了日の設定が逆行しています"));
        QCOMPARE(Rows(*w).size(), 0);
        // A range box refuses a non-number and gets its text back.
        w->txtSearch_GotFocus(0);
        w->txtSearch(0)->setText(QStringLiteral("abc"));
        sink().shown.clear();
        // The "0" that comes back is the text the box held when txtSearch_GotFocus ran, so that
        // call has to come before the edit.
        QVERIFY(!w->txtSearch_LostFocus(0));
        QCOMPARE(sink().shown[0].text, QStringLiteral("入力が不正です"));
        QCOMPARE(w->txtSearch(0)->text(), QStringLiteral("0"));
    }

    void cappedAtTenThousand() {
        auto w = LoadedWindow();
        Tick(w->lstStaName(1), 1);
        Tick(w->lstItemName(1), 4);
        // A list from a search before: it must be gone, on the screen too,
        // while the warning is up.
        SetSearch(*w, QDate(2003, 5, 1), QDate(2003, 5, 1), QStringLiteral("-990"), QStringLiteral("32767"));
        w->cmdSearch_Click();
        QVERIFY(!Rows(*w).isEmpty());
        sink().shown.clear();
        // Minus one means that no message has come yet, so the check for 0 further down also fails
        // if the callback never ran.
        int rowsBehind = -1;
        bool listPainted = false;
        // The callback runs while a message is being shown, which is the one moment when the list
        // behind the warning can be seen.
        sink().onShow = [&](const ambrix::MessageRequest&) {
            // Only the first message counts. The second one reports the result, when the list may
            // be filled again.
            if (rowsBehind >= 0) return;
            rowsBehind = w->lsvSearch()->topLevelItemCount();
            listPainted = w->lsvSearch()->updatesEnabled();
        };
        // Two years have 17520 hours, and the wide limits let enough of them through to pass the
        // cap of 10000.
        SetSearch(*w, QDate(2002, 1, 1), QDate(2003, 12, 31), QStringLiteral("-990"), QStringLiteral("32767"));
        w->cmdSearch_Click();
        // The callback refers to local variables of this test, so it must not outlive them.
        sink().onShow = nullptr;
        QCOMPARE(rowsBehind, 0);
        QVERIFY(listPainted);
        QCOMPARE(sink().shown.size(), 2);
        QCOMPARE(sink().shown[0].text, QStringLiteral("測定局：1 ,測定項目：4で検索結果が10000件を越えました。\n"
                                                      "10000件以上の検索は打切られています。"));
        QCOMPARE(sink().shown[0].icon, MessageIcon::Warning);
        QCOMPARE(sink().shown[1].text, QStringLiteral("検索結果：10000件でした"));
        QCOMPARE(Rows(*w).size(), 10000);
        // The hits run in hour order from the start.
        QCOMPARE(Rows(*w).first()->text(0).left(10), QStringLiteral("2002/01/01"));
    }

    void rowsOpenTheirDay() {
        auto w = LoadedWindow();
        w->show();
        Tick(w->lstStaName(1), 1);
        Tick(w->lstStaName(1), 4);
        Tick(w->lstItemName(1), 4);
        Tick(w->lstItemName(1), 10);
        SetSearch(*w, QDate(2003, 5, 2), QDate(2003, 5, 2), QStringLiteral("-990"), QStringLiteral("32767"));
        w->csbDataType(2)->setCurrentIndex(0);
        w->cmdSearch_Click();
        const QList<QTreeWidgetItem*> rows = Rows(*w);
        QVERIFY(rows.size() > 24);
        // Rows are numbered on across the station and item pairs, station
        // by station, item by item.
        QStringList pairs;
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i]->data(0, Qt::UserRole).toInt(), i + 1);
            const QString pair = rows[i]->text(5) + u'/' + rows[i]->text(6);
            // A pair is noted only when it differs from the row before. If the pairs were mixed,
            // some would appear again and the list would be longer than the four expected.
            if (pairs.isEmpty() || pairs.last() != pair) pairs << pair;
        }
        QCOMPARE(pairs, QStringList({QStringLiteral("1/4"), QStringLiteral("1/10"), QStringLiteral("4/4"),
                                     QStringLiteral("4/10")}));

        // Gives null when no row matches, so every result is checked before it is used.
        auto find = [&rows](const QString& station, const QString& item, const QString& hour) -> QTreeWidgetItem* {
            for (QTreeWidgetItem* r : rows)
                if (r->text(5) == station && r->text(6) == item && r->text(1) == hour) return r;
            return nullptr;
        };
        // Stored hour 0 of an air item is hour 24 of the day before, where
        // the day view shows it.
        QTreeWidgetItem* midnight = find(QStringLiteral("4"), QStringLiteral("10"), QStringLiteral("00:00"));
        QVERIFY(midnight != nullptr);
        QCOMPARE(midnight->text(0), QStringLiteral("2003/05/02 (金)"));
        w->TabStrip1()->setCurrentIndex(3);
        w->lsvSearch_ItemClick(midnight);
        QCOMPARE(w->SelectedTabKey(), QStringLiteral("Ana1"));
        QCOMPARE(w->txtDate(0)->text(), QStringLiteral("2003"));
        QCOMPARE(w->txtDate(1)->text(), QStringLiteral("5"));
        QCOMPARE(w->txtDate(2)->text(), QStringLiteral("1"));
        QCOMPARE(w->csbStaName(0)->currentData().toInt(), 4);
        QCOMPARE(w->csbItemName()->currentData().toInt(), 10);
        QCOMPARE(w->StDate, QDate(2003, 5, 1));
        // The day view has two rows of twelve hours: hour 24 is row 1, column 11, and hour 5,
        // checked further down, is row 0, column 4. The grid's text is trimmed before it is
        // compared with the result row.
        QCOMPARE(w->vaSpread1()->item(1, 11)->text().trimmed(), midnight->text(2));

        QTreeWidgetItem* morning = find(QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("05:00"));
        QVERIFY(morning != nullptr);
        w->lsvSearch_ItemClick(morning);
        // Hour 5 belongs to the row's own date, so the day stays 2, unlike the midnight row above.
        QCOMPARE(w->txtDate(2)->text(), QStringLiteral("2"));
        QCOMPARE(w->csbStaName(0)->currentData().toInt(), 1);
        QCOMPARE(w->csbItemName()->currentData().toInt(), 4);
        QCOMPARE(w->vaSpread1()->item(0, 4)->text().trimmed(), morning->text(2));

        // "Pop" on the search tab opens the selected row's day, with the
        // search's data kind.
        w->TabStrip1()->setCurrentIndex(3);
        // The row is only selected, not clicked, so the day view still shows station 1 on May 2.
        // The values checked below can therefore come only from the selected row.
        w->lsvSearch()->setCurrentItem(midnight);
        w->Toolbar1_ButtonClick(QStringLiteral("Pop"));
        QCOMPARE(w->PopWindowCount(), 1);
        frmPopGraph* pop = w->PopWindow(1);
        QCOMPARE(pop->BasDate, QDate(2003, 5, 1));
        // staNo is compared with a position, so station number 4 goes through StationPositionOf
        // first, while ItemNo holds the item number itself.
        QCOMPARE(pop->staNo, static_cast<int16_t>(StationPositionOf(4)));
        QCOMPARE(pop->ItemNo, static_cast<int16_t>(10));
        // Matches the index 0 chosen in csbDataType(2) before the search.
        QCOMPARE(pop->FileFlg, static_cast<int16_t>(0));
    }

    // Pictures of both tabs for the manual, written when
    // AMBRIX_SCREENSHOT_DIR names a folder.
    void screenshotsOfBothTabs() {
        auto w = LoadedWindow();
        w->resize(1000, 640);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QString folder = qEnvironmentVariable("AMBRIX_SCREENSHOT_DIR");
        auto save = [&](const char* name) {
            // Lets waiting layout and paint events run first, so the picture shows the finished
            // state.
            QCoreApplication::processEvents();
            const QImage shot = w->grab().toImage();
            QVERIFY(!shot.isNull());
            // Without the folder the picture is still taken and checked, only not written, so the
            // test is useful in a normal run too.
            if (!folder.isEmpty()) QVERIFY(shot.save(folder + u'/' + QString::fromLatin1(name)));
        };
        w->TabStrip1()->setCurrentIndex(2);
        w->txtDate(10)->setText(QStringLiteral("2003"));
        w->csbProcType()->setCurrentIndex(kStatusQuarters);
        // Row 3 is item 4 and column 4 is May. The check makes sure the picture shows a filled
        // grid.
        QCOMPARE(Cell(w->vaSpread2(1), 3, 4), QStringLiteral("● ● ● ● "));
        save("hollet-dbview-tab.png");

        w->TabStrip1()->setCurrentIndex(3);
        Tick(w->lstStaName(1), 1);
        Tick(w->lstItemName(1), 4);
        SetSearch(*w, QDate(2003, 1, 1), QDate(2003, 12, 31), QStringLiteral("150.5"), QStringLiteral("1000"));
        w->cmdSearch_Click();
        QVERIFY(!Rows(*w).isEmpty());
        w->lsvSearch()->setCurrentItem(Rows(*w).first());
        save("hollet-search-tab.png");
    }
};

}  // namespace hollet

// The test class is declared in this source file, so its generated moc code has to be included
// here, after the class.
QTEST_MAIN(hollet::HolletSearchTest)
#include "hollet_search_qtest.moc"

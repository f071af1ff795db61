// The exclusion table window: rows and headers of the period, the mask
// shown and stored cell by cell, cancel, a table whose period has gone, and
// the window's smallest size.
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "chart_texts.h"
#include "common_test_support.h"
#include "common_texts.h"
#include "frmTermSet.h"
#include "graph_condition.h"

namespace hollet {

using ambrix::testing::RecordingSink;

namespace {

// Works the exclusion table through its cells and buttons and compares the outcome with the masks
// from ChartMasks. Opened returns a window already loaded from one mask; edits then stay in the
// table until button 0 stores them or button 1 drops them. The masks are one static object shared
// by the tests, so init resets them before each one. The two dates span three days, the length
// init gives the masks, because a table of another period is refused on storing.
const QDate kStart(2009, 4, 1);
const QDate kEnd(2009, 4, 3);

// A table of the three days on the mask of index, as the period tab opens it.
std::unique_ptr<frmTermSet> Opened(int index) {
    auto table = std::make_unique<frmTermSet>();
    table->TitleSet(index);
    table->TableSet(kStart, kEnd);
    // The load comes last, when the rows of the period are there to take the values.
    table->DataSet(index, 0);
    return table;
}

}  // namespace

class TermSetTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init before each test function, so exclusions stored by one test do not reach
    // the next. Each mask then has 3 x 24 + 1 = 73 elements.
    void init() { ChartMasks().Reset(kStart, 3); }

    void rowsAndColumnsOfThePeriod() {
        auto table = Opened(0);
        QCOMPARE(table->windowTitle(), text::kHourTableCaption);
        QCOMPARE(table->MaxRows(), 3);
        QCOMPARE(table->grid()->columnCount(), 24);
        const QStringList rows = {"09/04/01", "09/04/02", "09/04/03"};
        // The grid counts rows and columns from 0, while CellValue and SetCellValue count from 1.
        for (int r = 0; r < 3; ++r) QCOMPARE(table->grid()->verticalHeaderItem(r)->text(), rows[r]);
        QCOMPARE(table->grid()->horizontalHeaderItem(2)->text(), QStringLiteral("3"));
        frmTermSet other;
        other.TitleSet(1);
        QCOMPARE(other.windowTitle(), text::kDayTableCaption);
        other.TitleSet(7);  // the caption stays, the number is kept
        QCOMPARE(other.windowTitle(), text::kDayTableCaption);
        QCOMPARE(other.TitleNo(), 7);
    }

    void anHourOfOneDayClearedAndStored() {
        RecordingSink sink;
        HourExclusionSet(ChartMasks().TimeMask, 3, 2, true);  // "03:00" ticked in the hour list
        auto table = Opened(0);
        // Hour index 2 is column 3 here, excluded on all three days; column 4 shows that the
        // neighbouring hour stayed included.
        for (int r = 1; r <= 3; ++r) QCOMPARE(table->CellValue(r, 3), QStringLiteral("1"));
        QCOMPARE(table->CellValue(1, 4), QStringLiteral("0"));
        // A click turns the cell of the second day over.
        table->show();
        QVERIFY(QTest::qWaitForWindowExposed(table.get()));
        // Grid item (1, 2) is the cell that CellValue calls (2, 3). Its rectangle is in viewport
        // coordinates, so the click goes to the viewport and not to the table widget.
        const QRect cell = table->grid()->visualItemRect(table->grid()->item(1, 2));
        QTest::mouseClick(table->grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(table->CellValue(2, 3), QStringLiteral("0"));
        // A spy records only signals emitted after it is made, so it has to precede the click.
        QSignalSpy stored(table.get(), &frmTermSet::stored);
        table->button(0)->click();
        QCOMPARE(stored.size(), 1);
        QVERIFY(!table->isVisible());
        const ExclusionMask& mask = ChartMasks().TimeMask;
        // Column 3 of the three days lies at 2, 24 + 2 = 26 and 48 + 2 = 50. Only the clicked
        // middle day is cleared, and the count of 2 proves that no other element was set.
        QCOMPARE(mask[2], int16_t(-1));
        QCOMPARE(mask[24 + 2], int16_t(0));
        QCOMPARE(mask[48 + 2], int16_t(-1));
        QCOMPARE(std::count(mask.begin(), mask.end(), int16_t(-1)), 2);
        QVERIFY(sink.shown.isEmpty());
    }

    void singleHoursOfTheDayTable() {
        auto table = Opened(1);
        table->SetCellValue(2, 1, true);
        table->SetCellValue(2, 24, true);
        table->button(0)->click();
        const ExclusionMask& mask = ChartMasks().DateMask;
        // Row 2 is day index 1, so columns 1 and 24 land on 24 + 0 = 24 and 24 + 23 = 47, the
        // first and last hour of that day.
        QCOMPARE(mask[24], int16_t(-1));
        QCOMPARE(mask[47], int16_t(-1));
        QCOMPARE(std::count(mask.begin(), mask.end(), int16_t(-1)), 2);
        QVERIFY(
            std::all_of(ChartMasks().TimeMask.begin(), ChartMasks().TimeMask.end(), [](int16_t v) { return v == 0; }));
    }

    void cancelLeavesTheMask() {
        DayExclusionSet(ChartMasks().DateMask, 0, true);
        // This is a copy, not a reference; a reference would compare the mask with itself at the
        // end.
        const ExclusionMask before = ChartMasks().DateMask;
        auto table = Opened(1);
        QCOMPARE(table->CellValue(1, 24), QStringLiteral("1"));
        table->SetCellValue(1, 24, false);
        table->SetCellValue(3, 5, true);
        QSignalSpy stored(table.get(), &frmTermSet::stored);
        table->show();
        table->button(1)->click();
        QCOMPARE(stored.size(), 0);
        QCOMPARE(table->errNumber(), ambrix::kCancelErrNumber);
        QVERIFY(!table->isVisible());
        QCOMPARE(ChartMasks().DateMask, before);
    }

    void aTableOfAnotherPeriodIsNotStored() {
        RecordingSink sink;
        auto table = Opened(0);
        table->SetCellValue(3, 3, true);
        table->show();
        // The period changed while the table was open: same length, other
        // days; then a longer one.
        for (int days : {3, 5}) {
            // The first pass keeps three days but starts one day later, so comparing row counts
            // alone would not notice the change. Reset also clears the masks, so an all-zero mask
            // below means the ticked cell was not written.
            ChartMasks().Reset(kStart.addDays(1), days);
            QSignalSpy stored(table.get(), &frmTermSet::stored);
            table->button(0)->click();
            QCOMPARE(stored.size(), 0);
            QVERIFY(table->isVisible());
            QVERIFY(std::all_of(ChartMasks().TimeMask.begin(), ChartMasks().TimeMask.end(),
                                [](int16_t v) { return v == 0; }));
        }
        // One message for each refused store.
        QCOMPARE(sink.shown.size(), 2);
        QCOMPARE(sink.shown[0].text, text::kTableOutdated);
    }

    void smallestSizeAndCentredButtons() {
        frmTermSet table;
        table.show();
        table.resize(200, 150);
        QCOMPARE(table.size(), QSize(409, 307));  // 6135 x 4605 twips
        table.resize(600, 400);
        // A shown window may take its new size only once events are processed, so the check
        // retries instead of reading the width at once.
        QTRY_COMPARE(table.width(), 600);
        const QWidget* panel = table.button(0)->parentWidget();
        const int before = panel->geometry().center().x();
        table.resize(600 + 66, 400);  // 1000 twips wider
        QTRY_COMPARE(table.width(), 666);
        // A window 66 pixels wider moves a centred panel by 33; one pixel is allowed for integer
        // rounding.
        QVERIFY(qAbs(panel->geometry().center().x() - before - 33) <= 1);
    }
};

}  // namespace hollet

QTEST_MAIN(hollet::TermSetTest)
#include "frmTermSet_qtest.moc"

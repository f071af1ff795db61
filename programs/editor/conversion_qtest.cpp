// The linear conversion window and the secondary computed items window on a
// copy of the sample job: conversions of the grid's cells, blocks, rows and
// columns; conversions of the stored files with the month on screen
// refused or reloaded; the same stored values from both; the secondary
// items made from their sources, with the station's coefficients; a click
// that selects nothing; every editor window inside a laptop's screen.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QTableView>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>

#include "common_test_support.h"
#include "data_file_test_support.h"
#include "edit_target.h"
#include "editor_test_support.h"
#include "editor_texts.h"
#include "exchange_selection.h"
#include "frmExchangeSelect.h"
#include "frmLineConvert.h"
#include "frmDataChoice.h"
#include "frmSecondaryItems.h"
#include "frmFennor.h"
#include "frmItemMenu.h"
#include "frmTextType.h"
#include "item_grid.h"
#include "item_list.h"
#include "month_grid_model.h"
#include "registry_settings.h"
#include "station_table.h"

namespace fennor {
namespace {

using ambrix::MessageAnswer;
using ambrix::testing::FileBytes;
using ambrix::testing::MonthFile;
using ambrix::testing::ReadMonthFile;
using ambrix::testing::RecordingSink;
using testing::Type;

// Filled as an aggregate, so the field order matters: {2, month, 33, 0, 33} gives inst 0 and sub
// 33. Inst 0 asks for the hourly values, a number above 0 for that instantaneous series.
struct Target {
    int16_t station;
    QDate month;
    int16_t item;
    int16_t inst = 0;
    int16_t sub = 0;
};

// EditTarget() is one record shared by the whole program, so it is reset first and nothing set by
// an earlier test stays in it. ItemCodeMake comes last because it is given only -1 and takes the
// item from the record: item 1004 with InstCount 3 makes 1064, that is 1004 + 3 * 20.
void SetTarget(const Target& t) {
    EditTarget() = EditTargetRecord();
    EditTarget().StationNo = t.station;
    EditTarget().StationName = QStringLiteral("局%1").arg(t.station);
    EditTarget().Month = t.month;
    EditTarget().Item = t.item;
    EditTarget().InstCount = t.inst;
    EditTarget().SubItem = t.sub;
    ItemCodeMake(-1, -1, -1);
}

// Column and row count from 1 here and in Type, column first, while the grid model's index() takes
// the row first and counts from 0. Cell(w, 1, 2) is index(1, 0), the first hour of day 2.
QString Cell(const frmFennor& w, int col, int row) { return w.grid()->table().Text(col, row); }

// QString::number keeps six significant digits, enough for the coefficients used here, so the
// boxes hold just what a test passes.
void Coefficients(frmLineConvert& d, double a, double b) {
    d.txtConvA()->setText(QString::number(a));
    d.txtConvB()->setText(QString::number(b));
}

// The fields stand in the order of the eight date boxes: the first four give the start of the
// period, the last four its end.
struct Period {
    int y0, m0, d0, h0, y1, m1, d1, h1;
};

// The stored-file part filled as a user would: kind, station, the ticked
// cells, the period.
void FileMode(frmLineConvert& d, int kind, int station, const QList<QPoint>& cells, const Period& p) {
    // Button 2 toggles the stored-file part, so it is pressed only while that part is closed. A
    // second FileMode on the same window would otherwise fold it away.
    if (!d.expanded()) d.cmdOKCancel_Click(2);
    d.optItemMode_Click(kind);
    // The station is looked up by the number stored with each entry, not by its place in the list.
    // A number that is not in the list leaves the selection as it was.
    for (int i = 0; i < d.csbStation()->count(); ++i)
        if (d.csbStation()->itemData(i).toInt() == station) d.csbStation()->setCurrentIndex(i);
    // A point's y is handed over before its x: QPoint(4, 1) becomes SetValue(1, 4, 1). Ticks are
    // only set, never taken away, so those of an earlier call on the same window stay.
    for (const QPoint& c : cells) d.vaSpread1()->SetValue(c.y(), c.x(), 1);
    const int parts[8] = {p.y0, p.m0, p.d0, p.h0, p.y1, p.m1, p.d1, p.h1};
    for (int i = 0; i < 8; ++i) d.txtDate(i)->setText(QString::number(parts[i]));
}

// Every stored value of code in a month file, hour by hour.
std::vector<int16_t> Column(const MonthFile& m, int16_t code) {
    std::vector<int16_t> values;
    // The number of days follows from the file's size: 2 bytes, then 2 for each code, then 48 (24
    // hours of 2 bytes) for each code and day. With 10 codes and 14422 bytes, (14422 - 2 - 20) /
    // 480 gives 30 days.
    const int days = static_cast<int>((m.bytes.size() - 2 - 2 * static_cast<qsizetype>(m.codes.size())) /
                                      (48 * static_cast<qsizetype>(m.codes.size())));
    // Days count from 1 and stored hours from 0 to 23. An hour without a value is entered as
    // -32768, so two files still compare position by position.
    for (int d = 1; d <= days; ++d)
        for (int h = 0; h < 24; ++h) values.push_back(m.Value(code, d, h).value_or(int16_t{-32768}));
    return values;
}

}  // namespace

// Qt Test runs each private slot as a test of its own, with init() before it and cleanup() after
// it. The slot ending in _data only supplies rows to the test of the same name. The tests share no
// window, but the edit target and the station table are global, so each test sets what it relies
// on.
class ConversionTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::EditorSampleJob> job;

    // The target has to be set before MonthLoad, which loads the month it names. A failed load is
    // returned as nullptr because QVERIFY leaves by a bare return and cannot stand in a function
    // with a result, so callers check the pointer themselves.
    std::unique_ptr<frmFennor> Loaded(const Target& t) {
        auto w = job->NewWindow();
        SetTarget(t);
        if (!w->MonthLoad()) return nullptr;
        return w;
    }

private slots:
    // The tests write into the month files, so each one gets a new job and does not depend on the
    // order in which they run.
    void init() {
        job = std::make_unique<testing::EditorSampleJob>();
        AMBRIX_SAMPLE_JOB_QTEST(*job);
    }
    // Called after a failed test too, so its job does not last into the next one.
    void cleanup() { job.reset(); }

    // A = 0.5, B = 0.9 on a block: 12 becomes 6, -12 becomes -5; -999 and
    // 993 stay and are not counted.
    void theGridsBlockIsConverted() {
        // Messages raised while the sink lives are gathered in sink.shown instead of waiting for a
        // user, which lets the tests compare their number and text.
        RecordingSink sink;
        auto w = Loaded({1, QDate(2003, 5, 1), 4});
        QVERIFY(w);
        // The two signs show how the result is cut: 12 * 0.5 + 0.9 = 6.9 becomes 6 and -12 * 0.5 +
        // 0.9 = -5.1 becomes -5. The fraction is dropped towards zero; rounding would give 7 and
        // flooring -6.
        Type(*w, 1, 2, QStringLiteral("12"));
        Type(*w, 2, 2, QStringLiteral("-12"));
        Type(*w, 3, 2, QStringLiteral("-999"));
        Type(*w, 4, 2, QStringLiteral("993"));
        // Column 5 lies just beside the selected block, so a conversion that reached one cell too
        // far would change it.
        const QString outside = Cell(*w, 5, 2);
        QVERIFY(sink.shown.isEmpty());
        // Model row 1 with columns 0 to 3 is day 2, hours 1 to 4: exactly the four cells typed
        // above.
        w->vaSpread1()->selectionModel()->select(QItemSelection(w->grid()->index(1, 0), w->grid()->index(1, 3)),
                                                 QItemSelectionModel::ClearAndSelect);
        frmLineConvert d(w.get());
        Coefficients(d, 0.5, 0.9);
        // Button 0 follows the state of the window. It is not expanded here, so the grid is
        // converted; once FileMode has opened the lower part, the same button converts the stored
        // files.
        d.cmdOKCancel_Click(0);
        QCOMPARE(Cell(*w, 1, 2), QStringLiteral("6"));
        QCOMPARE(Cell(*w, 2, 2), QStringLiteral("-5"));
        QCOMPARE(Cell(*w, 3, 2), QStringLiteral("-999"));
        QCOMPARE(Cell(*w, 4, 2), QStringLiteral("993"));
        QCOMPARE(Cell(*w, 5, 2), outside);
        // MonthData() is one flat array of 24 values a day, so column 1 of row 2 stands at (2 - 1)
        // * 24 + 1 - 1 = 24.
        QCOMPARE(int(MonthData()[24]), 6);
        QCOMPARE(int(MonthData()[25]), -5);
        QCOMPARE(sink.shown.size(), 1);
        QCOMPARE(sink.shown[0].text, QStringLiteral("2") + text::kConverted);
        QCOMPARE(w->EditFlag, 1);
    }

    // Whole rows convert the 24 hours of their days, whole columns their
    // hour on every day of the month, no selection the whole month.
    void wholeRowsColumnsAndMonth() {
        RecordingSink sink;
        auto w = Loaded({1, QDate(2003, 6, 1), 10});
        QVERIFY(w);
        QCOMPARE(w->MonRow, 30);
        // A copy, not a view: the conversions below change MonthData(), and the expected values
        // are worked out from the state before them.
        const auto before = MonthData();
        // Column and row count from 1. Values from -990 to 990 count as measurements; what lies
        // outside must stay as it is and must not be counted.
        auto valid = [&](int col, int row) { return before[static_cast<size_t>((row - 1) * 24 + col - 1)] >= -990 &&
                                                    before[static_cast<size_t>((row - 1) * 24 + col - 1)] < 991; };
        frmLineConvert d(w.get());
        // With A = 1 and B = 1 each converted value grows by exactly 1, so a cell that was left
        // out or converted twice is noticed.
        Coefficients(d, 1, 1);

        // The Rows flag widens the single index to the whole of model row 2, which is day 3.
        w->vaSpread1()->selectionModel()->select(w->grid()->index(2, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        d.ConvPro(0);
        int counted = 0;
        for (int col = 1; col <= 24; ++col) {
            const auto i = static_cast<size_t>(2 * 24 + col - 1);
            QCOMPARE(int(MonthData()[i]), valid(col, 3) ? before[i] + 1 : before[i]);
            counted += valid(col, 3) ? 1 : 0;
        }
        // Without this the test would also pass on a day that holds no measurement at all.
        QVERIFY(counted > 0);
        QCOMPARE(sink.shown.last().text, QString::number(counted) + text::kConverted);
        QCOMPARE(int(MonthData()[3 * 24]), int(before[3 * 24]));  // day 4 untouched

        // Day 3 has already grown by 1, so the column step needs its own starting point.
        const auto afterRow = MonthData();
        // Model column 4 is the fifth hour, at position 4 of each day's 24 values.
        w->vaSpread1()->selectionModel()->select(w->grid()->index(0, 4),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Columns);
        d.ConvPro(0);
        counted = 0;
        // The loop goes on to day 31 although June has 30 days: the array has room for 31, and the
        // position after the month's end must keep its value.
        for (int day = 1; day <= 31; ++day) {
            const auto i = static_cast<size_t>((day - 1) * 24 + 4);
            const bool converted = day <= 30 && valid(5, day);
            QCOMPARE(int(MonthData()[i]), converted ? afterRow[i] + 1 : afterRow[i]);
            counted += converted ? 1 : 0;
        }
        QCOMPARE(sink.shown.last().text, QString::number(counted) + text::kConverted);
        QCOMPARE(int(MonthData()[5]), int(afterRow[5]));  // hour 6 untouched

        // Nothing selected: the whole month; A = 0 and B = 0 give 0.
        w->vaSpread1()->clearSelection();
        // The count is taken before the conversion as the number the message must show. Zeros are
        // still measurements, so afterwards the count is the same and only the sum drops to 0.
        const int month = w->MonthCheck().count;
        Coefficients(d, 0, 0);
        d.ConvPro(0);
        QCOMPARE(sink.shown.last().text, QString::number(month) + text::kConverted);
        QCOMPARE(w->MonthCheck().count, month);
        QCOMPARE(w->MonthCheck().sum, 0.0);
    }

    // A click makes a cell current and selects nothing, and a typed value
    // neither: the conversion then takes the whole month. What the user
    // selects (a block by Shift+click, one cell by Ctrl+click) is what it
    // takes.
    void aClickSelectsNothing() {
        RecordingSink sink;
        auto w = Loaded({1, QDate(2003, 6, 1), 10});
        QVERIFY(w);
        // Mouse events are aimed at the rectangles of the cells, and these need a window that is
        // shown and laid out.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTableView* grid = w->vaSpread1();
        const MonthGridModel& m = *w->grid();
        // Row first and counted from 0, as in the model, unlike Cell and Type.
        auto click = [&](int row, int col, Qt::KeyboardModifiers keys = {}) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, keys, grid->visualRect(m.index(row, col)).center());
        };
        // Counts the measurements of a block, both ends included, as they stand at the moment of
        // the call. This is the number the conversion must report for the same block.
        auto validIn = [](int row0, int col0, int row1, int col1) {
            int n = 0;
            for (int r = row0; r <= row1; ++r)
                for (int c = col0; c <= col1; ++c) {
                    const int v = MonthData()[static_cast<size_t>(r * 24 + c)];
                    n += v >= -990 && v < 991 ? 1 : 0;
                }
            return n;
        };
        QString range;
        // The runner takes the place of the dialog's own event loop, so the menu call returns
        // without a user. The cast holds because menu entry 5 opens the conversion window. The
        // range text is copied out because the dialog is at hand only inside the runner.
        w->SetDialogRunner([&](QDialog& dialog) {
            auto& d = static_cast<frmLineConvert&>(dialog);
            range = d.lblRange()->text();
            // A = 1 and B = 0 leave each value as it is, so the three runs do not disturb one
            // another. They are still counted: the message gives the values converted, not the
            // values changed.
            Coefficients(d, 1, 0);
            d.cmdOKCancel_Click(0);
            return 0;
        });

        // Model row 2 and column 3 are day 3, hour 4.
        click(2, 3);
        QCOMPARE(grid->currentIndex(), m.index(2, 3));
        QVERIFY(!grid->selectionModel()->hasSelection());
        Type(*w, 5, 3, QStringLiteral("40"));
        // Typing into a cell could have left it selected, and the conversion would then have taken
        // that one cell instead of the month.
        QVERIFY(!grid->selectionModel()->hasSelection());
        w->mnuEdit_Click(5);
        QCOMPARE(sink.shown.last().text, QString::number(validIn(0, 0, 29, 23)) + text::kConverted);
        QCOMPARE(range, text::kRangeMonth.arg(1).arg(30).arg(1).arg(24));

        // The block runs from the cell clicked first, (2, 3), to (4, 5), and not from the cell
        // typed into, (2, 4): three rows by three columns make 9. The label counts from 1, hence
        // 3～5 and 4～6.
        click(4, 5, Qt::ShiftModifier);
        QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 9);
        w->mnuEdit_Click(5);
        QCOMPARE(sink.shown.last().text, QString::number(validIn(2, 3, 4, 5)) + text::kConverted);
        QCOMPARE(range, text::kRangeCells.arg(9).arg(QStringLiteral("3～5")).arg(QStringLiteral("4～6")));

        // A plain click drops the block as well; only Ctrl+click then selects the single cell.
        click(10, 10);
        QVERIFY(!grid->selectionModel()->hasSelection());
        click(10, 10, Qt::ControlModifier);
        QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 1);
        w->mnuEdit_Click(5);
        QCOMPARE(sink.shown.last().text, QString::number(validIn(10, 10, 10, 10)) + text::kConverted);
        QCOMPARE(range, text::kRangeCells.arg(1).arg(QStringLiteral("11")).arg(QStringLiteral("11")));

        // Dragging over cells selects them; the keys alone move the cell.
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(m.index(6, 1)).center());
        // The drag goes from (6, 1) to (7, 2), two rows by two columns, so 4 cells.
        QTest::mouseMove(grid->viewport(), grid->visualRect(m.index(7, 2)).center());
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(m.index(7, 2)).center());
        QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 4);
        grid->setFocus();
        // An arrow key alone moves the current cell and drops the selection; with Shift it extends
        // from the current cell, so one step down selects 2.
        QTest::keyClick(grid, Qt::Key_Right);
        QVERIFY(!grid->selectionModel()->hasSelection());
        QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 2);
        w->EditFlag = 0;
    }

    // Every window of the editor opens inside a laptop's screen (the tests'
    // screen, 1366 x 768), the conversion window also when it grows with
    // オプション >>, and the item picker of a list low on the screen.
    void everyWindowOpensInsideTheScreen() {
        RecordingSink sink;
        auto w = Loaded({1, QDate(2003, 5, 1), 4});
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QRect room = w->screen()->availableGeometry();
        // The checks below mean something only on a screen no larger than a laptop's; on a bigger
        // one a window that is too large would still fit.
        QVERIFY2(room.width() <= 1366 && room.height() <= 768, "the tests' screen is larger than a laptop's");
        QVERIFY(room.contains(w->frameGeometry()));
        // Low on the screen, where a dialog centred over it has little room
        // below.
        w->move(room.left() + 40, room.bottom() - w->frameGeometry().height() + 1);
        // The bottom of a QRect is its last row, hence the + 1 in the move: on a screen 768 high a
        // frame of 700 goes to 767 - 700 + 1 = 68 and ends exactly on row 767.
        QCoreApplication::processEvents();
        // Windows that stick out are collected and reported together at the end, so one run names
        // them all. A QVERIFY inside the lambda would leave only the lambda.
        QStringList outside;
        // Pending events are handled first so that the size and place set on showing or expanding
        // have taken effect. The frame geometry is used because the title bar and borders must be
        // on the screen too.
        auto check = [&](QWidget& window, const QString& what) {
            QCoreApplication::processEvents();
            if (!room.contains(window.frameGeometry()))
                outside << QStringLiteral("%1 %2,%3 %4x%5")
                               .arg(what)
                               .arg(window.frameGeometry().x())
                               .arg(window.frameGeometry().y())
                               .arg(window.frameGeometry().width())
                               .arg(window.frameGeometry().height());
        };

        {
            frmLineConvert d(w.get(), w.get());
            d.show();
            check(d, QStringLiteral("frmLineConvert"));
            // The button itself is clicked, and it toggles: the first click expands the window,
            // the second one below folds it again.
            d.cmdOKCancel(2)->click();
            QVERIFY(d.expanded());
            check(d, QStringLiteral("frmLineConvert expanded"));
            d.cmdOKCancel(2)->click();
            check(d, QStringLiteral("frmLineConvert collapsed"));
        }
        {
            frmSecondaryItems d(w.get(), w.get());
            d.show();
            check(d, QStringLiteral("frmSecondaryItems"));
        }
        for (int mode : {0, 1}) {
            frmExchangeSelect d(w.get());
            // The runner given to WinShow only shows and measures the dialog and returns at once,
            // so WinShow does not wait for an answer.
            d.WinShow(mode, [&](QDialog& dialog) {
                dialog.show();
                check(dialog, QStringLiteral("frmExchangeSelect %1").arg(mode));
                return 0;
            });
        }
        {
            frmTextType d(w.get());
            d.WinShow(0, [&](QDialog& dialog) {
                dialog.show();
                check(dialog, QStringLiteral("frmTextType"));
                return 0;
            });
        }
        {
            frmDataChoice d(w.get());
            d.show();
            check(d, QStringLiteral("frmDataChoice"));
            // The item picker opens under the item list, here low on the
            // screen.
            d.move(room.left() + 100, room.bottom() + 1 - d.frameGeometry().height());
            QCoreApplication::processEvents();
            // The timer must be set before the key is pressed. F4 opens the picker modally and
            // keyClick does not return until it closes, so the check has to run from inside the
            // picker's own event loop.
            QTimer::singleShot(0, [&] {
                QWidget* picker = QApplication::activeModalWidget();
                // Leaves only the lambda on failure, and makes sure that the active modal window
                // really is the picker before it is measured and cast.
                QVERIFY(qobject_cast<ambrix::frmItemMenu*>(picker) != nullptr);
                check(*picker, QStringLiteral("frmItemMenu"));
                // Closing the picker ends its event loop, and only then does the keyClick below
                // return.
                static_cast<QDialog*>(picker)->reject();
            });
            d.csbItemName()->setFocus();
            QTest::keyClick(d.csbItemName(), Qt::Key_F4);
            d.cmdOKCancel_Click(1);
        }
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral("; "))));
        w->EditFlag = 0;
    }

    // Without a loaded month nothing is converted; a conversion that
    // changes nothing leaves unsaved edits marked unsaved.
    void theGridNeedsAMonthAndKeepsItsEditFlag() {
        RecordingSink sink;
        // This window has never loaded a month, so the conversion must stop with the message
        // instead of working on whatever MonthData() holds.
        frmFennor empty;
        frmLineConvert none(&empty);
        none.ConvPro(0);
        QCOMPARE(sink.shown.size(), 1);
        QCOMPARE(sink.shown[0].text, text::kLoadFirst);

        auto w = Loaded({1, QDate(2003, 5, 1), 4});
        QVERIFY(w);
        Type(*w, 7, 7, QStringLiteral("55"));
        Type(*w, 8, 7, QStringLiteral("-999"));
        // Model row 6 and column 7 are day 7, hour 8: the cell with -999. The 55 in hour 7 beside
        // it is not selected, so nothing is converted and the count is 0.
        w->vaSpread1()->selectionModel()->select(w->grid()->index(6, 7), QItemSelectionModel::ClearAndSelect);
        frmLineConvert d(w.get());
        Coefficients(d, 2, 0);
        d.ConvPro(0);
        QCOMPARE(sink.shown.last().text, QStringLiteral("0") + text::kConverted);
        // The flag is 1 from the typing alone; a run that converts nothing must not take it away,
        // or the typed 55 would no longer count as unsaved.
        QCOMPARE(w->EditFlag, 1);
        QCOMPARE(Cell(*w, 7, 7), QStringLiteral("55"));
    }

    // File mode with the edited item unsaved in range is refused; saved
    // first, the files are converted and the grid reads them again.
    void fileModeWaitsForTheSaveAndThenReloads() {
        RecordingSink sink;
        auto w = Loaded({1, QDate(2003, 5, 1), 4});
        QVERIFY(w);
        Type(*w, 5, 10, QStringLiteral("77"));
        const QString may = ambrix::DataFileNameGet(2003, 5, 1, 1);
        // Taken as bytes so that a refused run can be shown to have left the file exactly as it
        // was.
        const QByteArray before = FileBytes(may);
        frmLineConvert d(w.get());
        Coefficients(d, 2, 0);
        FileMode(d, 0, 1, {QPoint(4, 1)}, {2003, 5, 1, 1, 2003, 5, 31, 24});
        d.cmdOKCancel_Click(0);
        QCOMPARE(sink.shown.size(), 1);
        QCOMPARE(sink.shown[0].text, text::kUnsavedInRange);
        QCOMPARE(FileBytes(may), before);
        QCOMPARE(Cell(*w, 5, 10), QStringLiteral("77"));

        // Saving clears the obstacle, and the same window with the same settings then runs.
        QVERIFY(w->FileSave());
        d.cmdOKCancel_Click(0);
        QCOMPARE(sink.shown.size(), 2);
        QCOMPARE(sink.shown[1].text, text::kConvertDone);
        // 77 * 2 + 0 = 154. An air item's grid column 5 is stored hour 5, unlike an item that
        // begins at hour 0, whose column 5 is hour 4.
        QCOMPARE(int(*ReadMonthFile(2003, 5, 1, 1)->Value(4, 10, 5)), 154);
        // The test does not load again: the conversion itself has brought the grid up to date, and
        // with nothing unsaved the flag is 0.
        QCOMPARE(Cell(*w, 5, 10), QStringLiteral("154"));
        QCOMPARE(w->EditFlag, 0);
        // The ticked items go into the shared ExchangeSelection record.
        QCOMPARE(ExchangeSelection().Items, std::vector<int16_t>{4});

        // No item ticked: a warning, nothing runs.
        frmLineConvert empty(w.get());
        // A new window starts without ticks, even though ExchangeSelection still held item 4 from
        // the run before.
        FileMode(empty, 0, 1, {}, {2003, 5, 1, 1, 2003, 5, 31, 24});
        const QByteArray converted = FileBytes(may);
        empty.ConvPro(1);
        QCOMPARE(sink.shown.last().text, text::kNoItemChosen);
        QCOMPARE(FileBytes(may), converted);
    }

    // Which periods reach the hours on screen: another station, or an air
    // period ending at display hour 24 of the month before, does not; an
    // hour-0 item's period ending at hour 0 of the first day does.
    void onlyPeriodsThatReachTheGridAreRefused() {
        RecordingSink sink;
        {
            auto w = Loaded({1, QDate(2003, 5, 1), 4});
            QVERIFY(w);
            Type(*w, 3, 3, QStringLiteral("33"));
            frmLineConvert d(w.get());
            Coefficients(d, 1, 1);
            // Hour 24 of 30 April is kept in May's file but belongs to April's grid. The run is
            // therefore allowed although the month on screen is May.
            FileMode(d, 0, 1, {QPoint(4, 1)}, {2003, 4, 1, 1, 2003, 4, 30, 24});
            d.ConvPro(1);
            QCOMPARE(sink.shown.last().text, text::kConvertDone);
            // The period now covers all of the month on screen, but for station 2, while the grid
            // shows station 1.
            FileMode(d, 0, 2, {QPoint(4, 1)}, {2003, 5, 1, 1, 2003, 5, 31, 24});
            d.ConvPro(1);
            QCOMPARE(sink.shown.last().text, text::kConvertDone);
            // A run that does not touch the grid must not load it again either, or the typed 33
            // would be lost.
            QCOMPARE(Cell(*w, 3, 3), QStringLiteral("33"));
            QCOMPARE(w->EditFlag, 1);
        }
        auto w = Loaded({2, QDate(2003, 5, 1), 33, 0, 33});
        QVERIFY(w);
        Type(*w, 3, 3, QStringLiteral("33"));
        const QByteArray before = FileBytes(ambrix::DataFileNameGet(2003, 5, 2, 1));
        frmLineConvert d(w.get());
        Coefficients(d, 1, 1);
        // The period touches only the first cell of May's grid, not the typed cell on day 3. One
        // shared hour is enough to refuse, because a reload would replace the whole month.
        FileMode(d, 1, 2, {QPoint(3, 2)}, {2003, 4, 30, 0, 2003, 5, 1, 0});
        d.ConvPro(1);
        QCOMPARE(sink.shown.last().text, text::kUnsavedInRange);
        QCOMPARE(FileBytes(ambrix::DataFileNameGet(2003, 5, 2, 1)), before);
    }

    // The same conversion of a month's files and of its grid stores the
    // same values: air (hours 1 to 24, hour 24 of the last day in the next
    // month's file), noise, water in tenths, water in two parts.
    void fileAndGridModesStoreTheSameValues_data() {
        // The columns are, in this order, the station, the item, its sub item, the kind of item
        // given to optItemMode_Click and the cell to tick.
        QTest::addColumn<int>("station");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("sub");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QPoint>("cell");
        QTest::newRow("NO2") << 1 << 4 << 0 << 0 << QPoint(4, 1);
        QTest::newRow("noise point 1 L50") << 2 << 33 << 33 << 1 << QPoint(3, 2);
        QTest::newRow("pH, tenths") << 3 << 1001 << 0 << 2 << QPoint(1, 7);
        QTest::newRow("water level, two parts") << 3 << 1010 << 0 << 2 << QPoint(10, 7);
        // Item 1003 passes both TenthItemCheck and TwoPartItemCheck, where 1001 passes only the
        // first and 1010 only the second, so the water rows cover each combination.
        QTest::newRow("turbidity, two parts and tenths") << 3 << 1003 << 0 << 2 << QPoint(3, 7);
    }
    void fileAndGridModesStoreTheSameValues() {
        QFETCH(int, station);
        QFETCH(int, item);
        QFETCH(int, sub);
        QFETCH(int, kind);
        QFETCH(QPoint, cell);
        RecordingSink sink;
        const Target target{static_cast<int16_t>(station), QDate(2003, 6, 1), static_cast<int16_t>(item), 0,
                            static_cast<int16_t>(sub)};
        const auto code = static_cast<int16_t>(item);
        const QString june = ambrix::DataFileNameGet(2003, 6, station, 1);
        // July's file takes part because an air item's hour 24 of 30 June is stored there.
        const QString july = ambrix::DataFileNameGet(2003, 7, station, 1);
        const QByteArray juneBefore = FileBytes(june), julyBefore = FileBytes(july);
        const bool air = item <= 29;
        // The period must cover exactly the hours of the grid, neither more nor less, or the two
        // ways would convert different values.
        const Period month = air ? Period{2003, 6, 1, 1, 2003, 6, 30, 24} : Period{2003, 6, 1, 0, 2003, 6, 30, 23};
        // Fractional coefficients make the results need cutting, where the two ways could differ:
        // 10 * 1.37 - 2.6 = 11.1.
        const double a = 1.37, b = -2.6;

        auto w = Loaded(target);
        QVERIFY(w);
        {
            // The inner block ends the dialog before w is replaced further down, since the dialog
            // was given a pointer to that window.
            frmLineConvert d(w.get());
            Coefficients(d, a, b);
            FileMode(d, kind, station, {cell}, month);
            d.ConvPro(1);
        }
        QCOMPARE(sink.shown.last().text, text::kConvertDone);
        const MonthFile byFile = *MonthFile::Read(june), byFileNext = *MonthFile::Read(july);
        // Makes sure that the conversion did change the file; two runs that did nothing would
        // compare equal as well.
        QVERIFY(FileBytes(june) != juneBefore);

        // Both files go back to their first state before the month is loaded again. Otherwise the
        // grid would start from converted values and the second run would convert them twice.
        QVERIFY(ambrix::testing::WriteBytes(june, juneBefore));
        QVERIFY(ambrix::testing::WriteBytes(july, julyBefore));
        w = Loaded(target);
        QVERIFY(w);
        {
            frmLineConvert d(w.get());
            Coefficients(d, a, b);
            d.ConvPro(0);
        }
        QVERIFY(w->FileSave());
        const MonthFile byGrid = *MonthFile::Read(june), byGridNext = *MonthFile::Read(july);
        QCOMPARE(Column(byGrid, code), Column(byFile, code));
        QCOMPARE(Column(byGridNext, code), Column(byFileNext, code));
        // The remainder of an item in two parts is stored under the negated number. It is compared
        // only where the file has such a column.
        if (byFile.Column(static_cast<int16_t>(-code)) >= 0)
            QCOMPARE(Column(byGrid, static_cast<int16_t>(-code)), Column(byFile, static_cast<int16_t>(-code)));
    }

    // The months whose hourly values are rebuilt.
    void secondaryItemsRebuildTheMonthsOfThePeriod() {
        // A month counts as a whole however few of its days are in the period, and it is named by
        // its first day.
        QCOMPARE(SecondaryMonths(QDate(2009, 4, 15), QDate(2009, 4, 20)), QList<QDate>{QDate(2009, 4, 1)});
        // A period ending on 1 June at 10:00 rebuilds June's hourly values too.
        QCOMPARE(SecondaryMonths(QDate(2009, 4, 15), QDate(2009, 6, 1)),
                 (QList<QDate>{QDate(2009, 4, 1), QDate(2009, 5, 1), QDate(2009, 6, 1)}));
        // Two days on either side of New Year give two months, across the change of year.
        QCOMPARE(SecondaryMonths(QDate(2009, 12, 31), QDate(2010, 1, 1)),
                 (QList<QDate>{QDate(2009, 12, 1), QDate(2010, 1, 1)}));
    }

    // SS from turbidity with Y = 2 (X + 0)^1 + 1: each instantaneous value
    // of the period, and only those, in whole units.
    void secondaryItemsAreMadeFromTheirSources() {
        RecordingSink sink;
        frmSecondaryItems d(nullptr);
        d.csbStaName()->setCurrentIndex(3);
        QCOMPARE(d.station(), 3);
        QCOMPARE(d.target(), 1004);
        QCOMPARE(d.lblUnit()->text(), QStringLiteral("度"));
        d.txtConvA(0)->setText(QStringLiteral("2"));
        d.txtConvB(0)->setText(QStringLiteral("0"));
        d.txtConvC(0)->setText(QStringLiteral("1"));
        d.txtConvN(0)->setText(QStringLiteral("1"));
        // The station may bring a second formula with it. It is switched off only when it is on,
        // because a click toggles it.
        if (d.chkFunction()->isChecked()) d.chkFunction()->click();
        const int dates[8] = {2003, 6, 2, 0, 2003, 6, 3, 23};
        for (int i = 0; i < 8; ++i) d.txtDate(i)->setText(QString::number(dates[i]));
        // June is read before the run because its source values give the expected results; August
        // lies outside the period and must stay the same byte for byte.
        const MonthFile before = *ReadMonthFile(2003, 6, 3, 1);
        const QByteArray august = FileBytes(ambrix::DataFileNameGet(2003, 8, 3, 1));
        d.cmdOKCancel_Click(0);
        QCOMPARE(sink.shown.size(), 1);
        QCOMPARE(sink.shown[0].text, text::kSecondaryDone);
        const MonthFile after = *ReadMonthFile(2003, 6, 3, 1);
        int checked = 0;
        // Each of the six instantaneous series has its own codes, 20 apart: turbidity 1023 to 1123
        // and the SS made from it 1024 to 1124.
        for (int n = 1; n <= 6; ++n) {
            const auto source = static_cast<int16_t>(1003 + 20 * n), made = static_cast<int16_t>(1004 + 20 * n);
            for (int day : {2, 3}) {
                // Hours 0 and 23 are the edges of the period on its first and last day, where an
                // error of one hour would show.
                for (int h : {0, 7, 23}) {
                    const int16_t main = *before.Value(source, day, h), second = *before.Value(-source, day, h);
                    // Missing values, status codes and the flagged values are no measurements, so
                    // no SS can be expected from them.
                    if (main < -990 || main == 991 || main == 992 || main == 993 || main == 999) continue;
                    // The second part counts in tenths. With main 12 and second 5 this gives
                    // floor(12.5 + 0.5) = 13, and the SS expected below is 2 * 13 + 1 = 27.
                    const double x = std::floor(main + second / 10.0 + 0.5);  // whole units, halves up
                    QCOMPARE(int(*after.Value(made, day, h)), int(2 * x + 1));
                    // The result is stored in whole units, so its second part must be 0.
                    QCOMPARE(int(*after.Value(-made, day, h)), 0);
                    ++checked;
                }
            }
            QCOMPARE(*after.Value(made, 4, 0), *before.Value(made, 4, 0));  // after the period
            QCOMPARE(*after.Value(made, 1, 23), *before.Value(made, 1, 23));
        }
        // At most 6 * 2 * 3 = 36 hours are looked at; this fails if nearly all of them were
        // skipped.
        QVERIFY(checked > 10);
        QCOMPARE(FileBytes(ambrix::DataFileNameGet(2003, 8, 3, 1)), august);

        // The second formula from the threshold up: 5 for every X.
        d.chkFunction()->click();
        QVERIFY(d.txtConvA(1)->isEnabled());
        // The threshold is far below 1, so any source of at least 1 falls under the second
        // formula. With A = 0 the term with X vanishes and C = 5 is left.
        d.txtArg()->setText(QStringLiteral("0.0001"));
        d.txtConvA(1)->setText(QStringLiteral("0"));
        d.txtConvC(1)->setText(QStringLiteral("5"));
        d.txtConvN(1)->setText(QStringLiteral("1"));
        d.Conv();
        const MonthFile upper = *ReadMonthFile(2003, 6, 3, 1);
        const int16_t main = *before.Value(1023, 2, 7);
        // The condition keeps out hours below the threshold and flagged values, for which 5 is not
        // expected.
        if (main > 0 && main < 991) QCOMPARE(int(*upper.Value(1024, 2, 7)), 5);
    }

    // The coefficients are the station's, kept in the station table in
    // memory: edits stay with the station; a cleared second formula sets its
    // threshold to 0.
    void coefficientsLiveInTheStationTable() {
        RecordingSink sink;
        // A reference into the shared table, so the edits made through the window can be read here
        // directly.
        StationRecord& three = ambrix::Stations().records[3].record;
        QCOMPARE(three.stationNumber, int16_t(3));
        // Element 0 of the second set is the threshold, and 0 means that the station has no second
        // formula. SS starts without one and the flow item with one at 12.5, so switching items
        // must switch the check box.
        three.ssCoefficients2[0] = 0;
        three.flowCoefficients2[0] = 12.5;
        three.flowCoefficients1[0] = 0.75;
        frmSecondaryItems d(nullptr);
        QCOMPARE(d.station(), 0);
        QCOMPARE(d.txtConvA(0)->text(), QStringLiteral("0"));
        d.csbStaName()->setCurrentIndex(3);
        QVERIFY(!d.chkFunction()->isChecked());
        QVERIFY(!d.txtConvA(1)->isEnabled());
        QVERIFY(!d.txtArg()->isEnabled());

        // The other item brings the other set of coefficients: the flow values written above
        // replace the SS ones in the boxes.
        d.cmbItem()->setCurrentIndex(1);
        QCOMPARE(d.target(), 1011);
        QCOMPARE(d.lblUnit()->text(), QStringLiteral("ｍ"));
        QCOMPARE(d.txtConvA(0)->text(), QStringLiteral("0.75"));
        QCOMPARE(d.txtArg()->text(), QStringLiteral("12.5"));
        QVERIFY(d.chkFunction()->isChecked());
        QVERIFY(d.txtConvA(1)->isEnabled());

        // An edit goes into the record when the box is left.
        QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
        // The window is never shown, so real focus changes would not happen; the events are sent
        // by hand, in the order a user would cause them.
        QCoreApplication::sendEvent(d.txtConvB(0), &in);
        d.txtConvB(0)->setText(QStringLiteral("-0.3"));
        QCoreApplication::sendEvent(d.txtConvB(0), &out);
        // Element 0 of the first set is A and element 1 is B.
        QCOMPARE(three.flowCoefficients1[1], -0.3);
        QCoreApplication::sendEvent(d.txtConvC(0), &in);
        d.txtConvC(0)->setText(QStringLiteral("abc"));
        // Text that is no number gives one message, and the box goes back to the value it had.
        QCoreApplication::sendEvent(d.txtConvC(0), &out);
        QCOMPARE(sink.shown.size(), 1);
        QCOMPARE(sink.shown[0].text, text::kBadInput);
        QCOMPARE(d.txtConvC(0)->text(), QStringLiteral("0"));

        d.chkFunction()->click();  // off: the station's threshold becomes 0
        QCOMPARE(three.flowCoefficients2[0], 0.0);
        // Going to another station and back shows that the values come from the record and not
        // from what was left in the boxes.
        d.csbStaName()->setCurrentIndex(1);
        QVERIFY(d.txtConvB(0)->text() != QStringLiteral("-0.3"));
        d.csbStaName()->setCurrentIndex(3);
        QCOMPARE(d.txtConvB(0)->text(), QStringLiteral("-0.3"));
        QVERIFY(!d.chkFunction()->isChecked());
    }

    // With the edited month's unsaved instantaneous SS in range the run is
    // refused; saved first, it runs and the grid reads the month again.
    void secondaryItemsWaitForTheSaveAndThenReload() {
        RecordingSink sink;
        auto w = Loaded({3, QDate(2003, 6, 1), 1004, 3});
        QVERIFY(w);
        QCOMPARE(ItemCodeMake(-1, -1, -1), int16_t(1064));
        Type(*w, 8, 2, QStringLiteral("1"));  // day 2, hour 7 (column 8)
        frmSecondaryItems d(w.get());
        d.csbStaName()->setCurrentIndex(3);
        if (d.chkFunction()->isChecked()) d.chkFunction()->click();
        d.txtConvA(0)->setText(QStringLiteral("1"));
        d.txtConvB(0)->setText(QStringLiteral("0"));
        // With A = 1 and C = 1000 the result is X + 1000, so a computed value can be told from the
        // typed 1.
        d.txtConvC(0)->setText(QStringLiteral("1000"));
        d.txtConvN(0)->setText(QStringLiteral("1"));
        const int dates[8] = {2003, 6, 2, 0, 2003, 6, 2, 23};
        for (int i = 0; i < 8; ++i) d.txtDate(i)->setText(QString::number(dates[i]));
        const QByteArray before = FileBytes(ambrix::DataFileNameGet(2003, 6, 3, 1));
        d.Conv();
        QCOMPARE(sink.shown.size(), 1);
        QCOMPARE(sink.shown[0].text, text::kUnsavedInRange);
        QCOMPARE(FileBytes(ambrix::DataFileNameGet(2003, 6, 3, 1)), before);

        QVERIFY(w->FileSave());
        d.Conv();
        QCOMPARE(sink.shown.last().text, text::kSecondaryDone);
        const MonthFile after = *ReadMonthFile(2003, 6, 3, 1);
        const int16_t made = *after.Value(1064, 2, 7);
        QVERIFY(made >= 1000);
        // The expected text is made from both stored parts, main and remainder, and under the base
        // number 1004, not the instantaneous code 1064.
        QCOMPARE(Cell(*w, 8, 2), QString::number(GridFromStored(1004, made, *after.Value(-1064, 2, 7)).value));
        QCOMPARE(w->EditFlag, 0);

        // The hourly SS on screen is rebuilt over whole months.
        auto hourly = Loaded({3, QDate(2003, 6, 1), 1004});
        QVERIFY(hourly);
        // Day 30 lies far outside the period of 2 June. The run is refused all the same, because
        // the hourly values of the whole month would be rebuilt and loaded again.
        Type(*hourly, 1, 30, QStringLiteral("3"));
        frmSecondaryItems e(hourly.get());
        e.csbStaName()->setCurrentIndex(3);
        for (int i = 0; i < 8; ++i) e.txtDate(i)->setText(QString::number(dates[i]));
        e.Conv();
        QCOMPARE(sink.shown.last().text, text::kUnsavedInRange);
    }

    // Enter steps through a date group, from the hour back to the year.
    void enterCyclesThroughTheDateBoxes() {
        frmSecondaryItems d(nullptr);
        d.show();
        // A widget reports focus only in the active window, so the window is made active before
        // the keys are sent.
        QApplication::setActiveWindow(&d);
        d.txtDate(7)->setFocus();
        QTest::keyClick(d.txtDate(7), Qt::Key_Return);
        QVERIFY(d.txtDate(4)->hasFocus());
        frmFennor w;
        frmLineConvert c(&w);
        // The date boxes belong to the part that is folded away at first.
        c.cmdOKCancel_Click(2);
        c.show();
        QApplication::setActiveWindow(&c);
        c.txtDate(7)->setFocus();
        // Key_Enter is the key of the number pad and Key_Return the main one; the tests use both,
        // since Qt reports them as different keys.
        QTest::keyClick(c.txtDate(7), Qt::Key_Enter);
        QVERIFY(c.txtDate(4)->hasFocus());
        QTest::keyClick(c.txtConvA(), Qt::Key_Return);
        QVERIFY(c.txtConvB()->hasFocus());
    }

    // The Edit menu opens both windows; the secondary items need water.
    void theEditMenuOpensTheWindows() {
        frmFennor w;
        w.SetSettings(job->settings());
        w.Load();
        QStringList opened;
        w.SetDialogRunner([&](QDialog& dialog) {
            opened << dialog.objectName();
            return 0;
        });
        QVERIFY(w.mnuEdit(5)->isEnabled());
        // The entry must follow the job: it is enabled exactly when group 4 of the item numbers is
        // present.
        QCOMPARE(w.mnuEdit(6)->isEnabled(), ambrix::ItemNos().groupFlags[4] != 0);
        w.mnuEdit_Click(5);
        w.mnuEdit_Click(6);
        QCOMPARE(opened, (QStringList{QStringLiteral("frmLineConvert"), QStringLiteral("frmSecondaryItems")}));
        RecordingSink sink;
        sink.answers = {MessageAnswer::Yes};  // the exit question
        // With nothing marked as unsaved, only the exit question is left, and the prepared Yes
        // answers it.
        w.EditFlag = 0;
        QVERIFY(w.close());
    }

    // The secondary computed items window, offscreen.
    void aScreenshotOfTheSecondaryItemsWindow() {
        StationRecord& three = ambrix::Stations().records[3].record;
        const double ss1[4] = {1.2, 0.0, 0.5, 1.0}, ss2[5] = {40.0, 0.8, 0.0, 8.5, 1.0};
        // The record is filled before the station is chosen, because choosing it is what brings
        // the coefficients into the boxes.
        std::copy(std::begin(ss1), std::end(ss1), three.ssCoefficients1);
        std::copy(std::begin(ss2), std::end(ss2), three.ssCoefficients2);
        EditTarget().Month = QDate(2003, 6, 1);
        frmSecondaryItems d(nullptr);
        d.csbStaName()->setCurrentIndex(3);
        QVERIFY(d.chkFunction()->isChecked());
        QCOMPARE(d.txtArg()->text(), QStringLiteral("40"));
        d.show();
        QCoreApplication::processEvents();
        const QImage shot = d.grab().toImage();
        QVERIFY(!shot.isNull());
        // Without the variable no file is written, and the test only shows that the window can be
        // drawn.
        const QString folder = qEnvironmentVariable("AMBRIX_SCREENSHOT_DIR");
        if (!folder.isEmpty()) QVERIFY(shot.save(folder + QStringLiteral("/fennor-secondary-items.png")));
    }

    // The editor with the conversion window over it, offscreen.
    void aScreenshotOfTheConversionWindow() {
        RecordingSink sink;
        auto w = Loaded({1, QDate(2003, 5, 1), 4});
        QVERIFY(w);
        EditTarget().StationName = QStringLiteral("マリルボーン道路");
        EditTarget().ItemName = QStringLiteral("二酸化窒素");
        // The names were changed after the month was loaded, so the window has to be told to show
        // them.
        w->DispSet();
        w->resize(1280, 760);
        w->show();
        frmLineConvert d(w.get());
        Coefficients(d, 1.05, -2);
        FileMode(d, 0, 1, {QPoint(3, 1), QPoint(4, 1)}, {2003, 5, 1, 1, 2003, 5, 31, 24});
        d.show();
        QCoreApplication::processEvents();
        // Grabbing a window does not include another window lying over it, so the two pictures are
        // taken apart and put together below.
        QImage shot = w->grab().toImage();
        const QImage dialog = d.grab().toImage();
        QVERIFY(dialog.width() < shot.width() && dialog.height() < shot.height());
        {
            // The inner block ends the painter before the picture is saved.
            QPainter p(&shot);
            const QPoint at((shot.width() - dialog.width()) / 2, (shot.height() - dialog.height()) / 2);
            // The rectangle is one pixel larger on each side than the dialog's picture, which
            // leaves a thin grey border around it.
            p.fillRect(QRect(at, dialog.size()).adjusted(-1, -1, 1, 1), Qt::darkGray);
            p.drawImage(at, dialog);
        }
        const QString folder = qEnvironmentVariable("AMBRIX_SCREENSHOT_DIR");
        if (!folder.isEmpty()) QVERIFY(shot.save(folder + QStringLiteral("/fennor-linear-conversion.png")));
        w->EditFlag = 0;
    }
};

}  // namespace fennor

// Supplies main() with an application object and runs the tests. The moc include after it is
// needed because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(fennor::ConversionTest)
#include "conversion_qtest.moc"

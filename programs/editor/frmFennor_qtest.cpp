// The editor's main window on a copy of the sample job: real months in the
// grid against a recount made with plain loops over the data files' bytes,
// cell edits and their check values, the units of water items, the load
// state and the exit's questions.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QSettings>
#include <QTableView>
#include <QtTest>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "common_test_support.h"
#include "data_file_test_support.h"
#include "edit_target.h"
#include "file_utils.h"
#include "default_job.h"
#include "editor_test_support.h"
#include "editor_texts.h"
#include "frmFennor.h"
#include "instance_flags.h"
#include "item_list.h"
#include "month_grid_model.h"
#include "registry_settings.h"

namespace fennor {
namespace {

using ambrix::MessageAnswer;
using ambrix::testing::MonthFile;
using ambrix::testing::ReadMonthFile;
using ambrix::testing::RecordingSink;
using testing::Type;

bool Measured(int v) { return v >= -990 && v != 991 && v != 992 && v != 993 && v != 999; }

// Check values recounted from plain numbers.
struct Recount {
    int count = 0;
    double sum = 0, minimum = 0, maximum = 0;
    void Add(double v) {
        if (count == 0 || v < minimum) minimum = v;
        if (count == 0 || v > maximum) maximum = v;
        ++count;
        sum += v;
    }
    QStringList Texts() const {
        // The average in whole tenths, half away from zero, from the whole
        // numbers' sum and count.
        const long long tenths = count ? (20 * std::llabs(std::llround(sum)) + count) / (2LL * count) : 0;
        const QString average = QStringLiteral("%1%2.%3").arg(sum < 0 && tenths > 0 ? "-" : "").arg(tenths / 10).arg(tenths % 10);
        return {QString::number(count), average,
                QString::number(minimum, 'f', 0), QString::number(maximum, 'f', 0), QString::number(sum, 'f', 0)};
    }
};

// The stored values of a display-day item for day d and grid column c of a
// month: hour c of day d, hour 24 being hour 0 of the next day, from the
// next month's file after the last day.
int DisplayDayValue(const MonthFile& month, const MonthFile& next, int16_t item, int days, int d, int c) {
    if (c < 24) return *month.Value(item, d, c);
    return d < days ? *month.Value(item, d + 1, 0) : *next.Value(item, 1, 0);
}

void SetTarget(int16_t station, const QDate& month, int16_t item, const QString& name) {
    EditTarget() = EditTargetRecord();
    EditTarget().StationNo = station;
    EditTarget().StationName = QStringLiteral("局%1").arg(station);
    EditTarget().Month = month;
    EditTarget().Item = item;
    EditTarget().ItemName = name;
}

// Keys typed as a user types them: each to the widget that has the focus.
void Keys(const QString& typed) {
    for (const QChar c : typed) QTest::keyClicks(QApplication::focusWidget(), QString(c));
}

QStringList ColumnChecks(const MonthGridModel& m, int col) {
    QStringList t;
    for (int k = 1; k <= kChecks; ++k) t << m.table().Text(col, kCheckRow0 + k);
    return t;
}
QStringList RowChecks(const MonthGridModel& m, int row) {
    QStringList t;
    for (int k = 1; k <= kChecks; ++k) t << m.table().Text(kCheckCol0 + k, row);
    return t;
}
QStringList MonthChecks(const MonthGridModel& m) {
    QStringList t;
    for (int k = 1; k <= kChecks; ++k) t << m.table().Text(kCheckCol0 + k, kCheckRow0 + k);
    return t;
}

}  // namespace

class FennorWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::EditorSampleJob> job;

    std::unique_ptr<frmFennor> NewWindow() { return job->NewWindow(); }

private slots:
    void init() {
        job = std::make_unique<testing::EditorSampleJob>();
        AMBRIX_SAMPLE_JOB_QTEST(*job);
    }
    void cleanup() { job.reset(); }

    // NO2 of May 2003 at station 1, a real month: every cell and every check
    // value as recounted from the May and June files.
    void aRealMonthShowsItsStoredValuesAndChecks() {
        const auto may = ReadMonthFile(2003, 5, 1, 1);
        const auto june = ReadMonthFile(2003, 6, 1, 1);
        QVERIFY(may && june);
        RecordingSink sink;
        auto w = NewWindow();
        SetTarget(1, QDate(2003, 5, 1), 4, QStringLiteral("二酸化窒素"));
        QVERIFY(w->MonthLoad());
        QCOMPARE(w->MonRow, 31);
        QCOMPARE(w->EditFlag, 0);
        QVERIFY(sink.shown.isEmpty());
        QCOMPARE(w->pnlDataItem(1)->text(), QStringLiteral("2003/05"));
        QCOMPARE(w->pnlDataItem(2)->text(), QStringLiteral("二酸化窒素"));

        Recount month;
        std::array<Recount, 24> columns;
        std::array<Recount, 31> rows;
        for (int d = 1; d <= 31; ++d) {
            for (int c = 1; c <= 24; ++c) {
                const int v = DisplayDayValue(*may, *june, 4, 31, d, c);
                QCOMPARE(w->grid()->table().Text(c, d), QString::number(v));
                if (!Measured(v)) continue;
                month.Add(v);
                columns[c - 1].Add(v);
                rows[d - 1].Add(v);
            }
        }
        QVERIFY(month.count > 600);  // a real month, not an empty one
        for (int c = 1; c <= 24; ++c) QCOMPARE(ColumnChecks(*w->grid(), c), columns[c - 1].Texts());
        for (int d = 1; d <= 31; ++d) QCOMPARE(RowChecks(*w->grid(), d), rows[d - 1].Texts());
        QCOMPARE(MonthChecks(*w->grid()), month.Texts());
        // Air items count their hours from 1 to 24.
        QCOMPARE(w->grid()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("1"));
        QCOMPARE(w->grid()->headerData(23, Qt::Horizontal).toString(), QStringLiteral("24"));
    }

    // Water level of April 2003 at station 3: main part x 1000 + second part,
    // hours 0 to 23.
    void aWaterLevelMonthShowsItsJoinedParts() {
        const auto april = ReadMonthFile(2003, 4, 3, 1);
        QVERIFY(april);
        auto w = NewWindow();
        SetTarget(3, QDate(2003, 4, 1), 1010, QStringLiteral("水位"));
        ItemCodeMake(-1, -1, -1);
        QCOMPARE(EditTarget().TwoPart, 1);
        QVERIFY(w->MonthLoad());
        QCOMPARE(w->MonRow, 30);
        Recount month;
        for (int d = 1; d <= 30; ++d) {
            for (int c = 1; c <= 24; ++c) {
                const int main = *april->Value(1010, d, c - 1);
                const int second = *april->Value(-1010, d, c - 1);
                const int shown = Measured(main) ? main * 1000 + (second >= -990 ? second : 0) : main;
                QCOMPARE(w->grid()->table().Text(c, d), QString::number(shown));
                if (Measured(main)) month.Add(shown);
            }
        }
        QVERIFY(month.count > 500);
        QCOMPARE(MonthChecks(*w->grid()), month.Texts());
        QCOMPARE(w->grid()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("0"));
        QCOMPARE(w->grid()->headerData(23, Qt::Horizontal).toString(), QStringLiteral("23"));
    }

    void aCellEditUpdatesItsColumnRowAndMonth() {
        auto w = NewWindow();
        SetTarget(1, QDate(2003, 5, 1), 4, QStringLiteral("二酸化窒素"));
        QVERIFY(w->MonthLoad());
        MonthGridModel& m = *w->grid();
        // What the recount should be after the edits: memory as the window
        // holds it, counted here with plain loops.
        auto recount = [&](int col, int row) {
            Recount column, day, month;
            for (int d = 1; d <= 31; ++d)
                for (int c = 1; c <= 24; ++c) {
                    const int v = MonthData()[(d - 1) * 24 + c - 1];
                    if (!Measured(v)) continue;
                    month.Add(v);
                    if (c == col) column.Add(v);
                    if (d == row) day.Add(v);
                }
            QCOMPARE(ColumnChecks(m, col), column.Texts());
            QCOMPARE(RowChecks(m, row), day.Texts());
            QCOMPARE(MonthChecks(m), month.Texts());
        };

        const QStringList monthBefore = MonthChecks(m);
        Type(*w, 5, 10, QStringLiteral("123"));
        QCOMPARE(MonthData()[9 * 24 + 4], 123);
        QCOMPARE(m.table().Text(5, 10), QStringLiteral("123"));
        QCOMPARE(m.CellColor(5, 10), QColor(255, 0, 0));
        QCOMPARE(w->EditFlag, 1);
        recount(5, 10);
        QVERIFY(MonthChecks(m) != monthBefore);

        // An emptied cell is missing, not 0.
        Type(*w, 6, 12, QString());
        QCOMPARE(MonthData()[11 * 24 + 5], kMissing);
        QCOMPARE(m.table().Text(6, 12), QStringLiteral("-999"));
        recount(6, 12);

        // A text that is no number, or a number beyond 16 bits, is refused:
        // the old value comes back and nothing else changes.
        const int16_t kept = MonthData()[2 * 24 + 2];
        const QString keptText = m.table().Text(3, 3);
        for (const QString& bad : {QStringLiteral("abc"), QStringLiteral("12x"), QStringLiteral("40000")}) {
            Type(*w, 3, 3, bad);
            QCOMPARE(MonthData()[2 * 24 + 2], kept);
            QCOMPARE(m.table().Text(3, 3), keptText);
            QVERIFY(w->statusText().startsWith(text::kBadInput));
        }
        recount(3, 3);

        // A column emptied shows 0 everywhere; values of 999 and more keep
        // their true extremes.
        for (int d = 1; d <= 31; ++d) Type(*w, 7, d, QString());
        QCOMPARE(ColumnChecks(m, 7), (QStringList{"0", "0.0", "0", "0", "0"}));
        Type(*w, 7, 1, QStringLiteral("1200"));
        Type(*w, 7, 2, QStringLiteral("1000"));
        QCOMPARE(ColumnChecks(m, 7), (QStringList{"2", "1100.0", "1000", "1200", "2200"}));
        recount(7, 2);

        // An average on a half of its tenth shows as a report prints the
        // mean: twenty values summing to 29 average 1.45, whose binary
        // quotient lies below the half.
        for (int d = 1; d <= 31; ++d) Type(*w, 7, d, d <= 19 ? QStringLiteral("1") : d == 20 ? QStringLiteral("10") : QString());
        QCOMPARE(ColumnChecks(m, 7), (QStringList{"20", "1.5", "1", "10", "29"}));
        recount(7, 20);
    }

    // pH (1001) is shown in tenths of its stored hundredths; water level
    // (1010) as one number of its two parts.
    void waterItemsShowAndStoreTheirUnits() {
        auto w = NewWindow();
        SetTarget(3, QDate(2003, 4, 1), 1001, QStringLiteral("ｐH"));
        QVERIFY(w->MonthLoad());
        MonthData()[0] = 7125;
        w->DataSet(0);
        QCOMPARE(w->grid()->table().Text(1, 1), QStringLiteral("712"));
        // The grid's text is never read back: the hour keeps its digits
        // until it is typed over, and then stores what the grid shows.
        w->DataSet(1);
        QCOMPARE(MonthData()[0], 7125);
        QCOMPARE(w->EditFlag, 0);
        Type(*w, 1, 1, QStringLiteral("713"));
        QCOMPARE(MonthData()[0], 7130);
        QCOMPARE(w->grid()->table().Text(1, 1), QStringLiteral("713"));

        SetTarget(3, QDate(2003, 4, 1), 1010, QStringLiteral("水位"));
        ItemCodeMake(-1, -1, -1);
        QVERIFY(w->MonthLoad());
        MonthData()[0] = 12;
        MonthData2()[0] = 345;
        w->DataSet(0);
        QCOMPARE(w->grid()->table().Text(1, 1), QStringLiteral("12345"));
        Type(*w, 2, 1, QStringLiteral("-12"));
        QCOMPARE(MonthData()[1], 0);
        QCOMPARE(MonthData2()[1], -12);
        QCOMPARE(w->grid()->table().Text(2, 1), QStringLiteral("-12"));
        Type(*w, 3, 1, QString());
        QCOMPARE(MonthData()[2], kMissing);
        QCOMPARE(MonthData2()[2], kMissing);
    }

    void aShortMonthShowsAndCountsItsDaysOnly() {
        const auto february = ReadMonthFile(2003, 2, 1, 1);
        const auto march = ReadMonthFile(2003, 3, 1, 1);
        QVERIFY(february && march);
        auto w = NewWindow();
        SetTarget(1, QDate(2003, 2, 1), 4, QStringLiteral("二酸化窒素"));
        QVERIFY(w->MonthLoad());
        QCOMPARE(w->MonRow, 28);
        QVERIFY(!w->vaSpread1()->isRowHidden(27));
        for (int r = 28; r < 31; ++r) {
            QVERIFY(w->vaSpread1()->isRowHidden(r));
            QVERIFY(w->vaSpread3()->isRowHidden(r));
        }
        for (int i = 28 * 24; i < 31 * 24; ++i) QCOMPARE(MonthData()[i], kMissing);
        Recount month;
        for (int d = 1; d <= 28; ++d)
            for (int c = 1; c <= 24; ++c) {
                const int v = DisplayDayValue(*february, *march, 4, 28, d, c);
                if (Measured(v)) month.Add(v);
            }
        QCOMPARE(MonthChecks(*w->grid()), month.Texts());
        // A day of a longer month does not take edits.
        QVERIFY(!(w->grid()->flags(w->grid()->index(28, 0)) & Qt::ItemIsEditable));
    }

    void theHeaderAndHourFlagFollowTheTarget() {
        auto w = NewWindow();
        struct Case {
            int16_t item, n;
            QString sub, text;
            int16_t hourFlag;
        } cases[] = {
            {4, 0, {}, QStringLiteral("項目"), 0},
            {4, 3, {}, QStringLiteral("項目 (3) "), 1},
            {33, 2, QStringLiteral("L50"), QStringLiteral("項目 (2) L50"), 2},
            {33, 0, QStringLiteral("Leq"), QStringLiteral("項目Leq"), 0},
            {533, 1, QStringLiteral("L10"), QStringLiteral("項目 (1) L10"), 3},
            {333, 1, QStringLiteral("L5"), QStringLiteral("項目 (1) L5"), 4},
            {1010, 2, {}, QStringLiteral("項目 (2) "), 5},
        };
        for (const Case& c : cases) {
            SetTarget(2, QDate(2003, 4, 1), c.item, QStringLiteral("項目"));
            EditTarget().InstCount = c.n;
            EditTarget().SubItemName = c.sub;
            w->DispSet();
            QCOMPARE(w->pnlDataItem(2)->text(), c.text);
            QCOMPARE(w->HourFlag, c.hourFlag);
        }
    }

    void menuCtlDisablesAndEnablesTheWindow() {
        auto w = NewWindow();
        w->MenuCtl(0);
        QVERIFY(!w->vaSpread1()->isEnabled());
        QVERIFY(!w->toolButton(QStringLiteral("End"))->isEnabled());
        QVERIFY(!w->menuBar()->actions().first()->isEnabled());
        w->MenuCtl(1);
        QVERIFY(w->vaSpread1()->isEnabled());
        QVERIFY(w->toolButton(QStringLiteral("End"))->isEnabled());
        QVERIFY(w->menuBar()->actions().first()->isEnabled());
        QVERIFY(!w->toolButton(QStringLiteral("Save"))->isEnabled());  // nothing loaded to save
    }

    // Undo asks first; OK reads the month back from the file.
    void undoBringsBackTheStoredMonth() {
        auto w = NewWindow();
        SetTarget(1, QDate(2003, 5, 1), 4, QStringLiteral("二酸化窒素"));
        QVERIFY(w->MonthLoad());
        const int16_t stored = MonthData()[0];
        Type(*w, 1, 1, QStringLiteral("500"));
        RecordingSink sink;
        sink.answers = {MessageAnswer::Cancel};
        w->mnuEdit_Click(0);
        QCOMPARE(MonthData()[0], 500);
        QCOMPARE(w->EditFlag, 1);
        sink.answers = {MessageAnswer::Ok};
        w->mnuEdit_Click(0);
        QCOMPARE(sink.shown.size(), 2);
        QCOMPARE(sink.shown[1].text, text::kDiscardQuestion);
        QCOMPARE(MonthData()[0], stored);
        QCOMPARE(w->grid()->table().Text(1, 1), QString::number(stored));
        QCOMPARE(w->grid()->CellColor(1, 1), QColor(Qt::black));
        QCOMPARE(w->EditFlag, 0);
    }

    // The check rows follow the hours, the check columns the days.
    void theGridsScrollTogether() {
        auto w = NewWindow();
        SetTarget(1, QDate(2003, 5, 1), 4, QStringLiteral("二酸化窒素"));
        w->show();
        QVERIFY(w->MonthLoad());
        QScrollBar* hours = w->vaSpread1()->horizontalScrollBar();
        QScrollBar* days = w->vaSpread1()->verticalScrollBar();
        QVERIFY(hours->maximum() > 0 && days->maximum() > 0);  // the design size shows part of the month
        hours->setValue(hours->maximum());
        QCOMPARE(w->vaSpread2()->horizontalScrollBar()->value(), hours->maximum());
        days->setValue(3);
        QCOMPARE(w->vaSpread3()->verticalScrollBar()->value(), 3);
        w->vaSpread2()->horizontalScrollBar()->setValue(1);
        QCOMPARE(hours->value(), 1);
        w->vaSpread3()->verticalScrollBar()->setValue(0);
        QCOMPARE(days->value(), 0);
        w->EditFlag = 0;
    }

    void theCheckDisplayHidesRowsAndColumns() {
        auto w = NewWindow();
        w->mnuDispSum_Click(1);  // 平均 off
        QVERIFY(w->vaSpread2()->isRowHidden(kCheckRow0 + 1));
        QVERIFY(w->vaSpread3()->isColumnHidden(kCheckCol0 + 1));
        QVERIFY(w->vaSpread4()->isRowHidden(kCheckRow0 + 1));
        QVERIFY(w->vaSpread4()->isColumnHidden(kCheckCol0 + 1));
        QVERIFY(!w->vaSpread2()->isRowHidden(kCheckRow0));
        w->mnuDispSum_Click(1);
        QVERIFY(!w->vaSpread2()->isRowHidden(kCheckRow0 + 1));
    }

    void theLoadSetsTheStartState() {
        auto w = NewWindow();
        EditTarget().InstCount = 0;
        w->EditFlag = 1;
        w->Load();
        QCOMPARE(EditTarget().Month, QDate(2009, 4, 1));
        QCOMPARE(EditTarget().InstCount, 3);
        QCOMPARE(w->EditFlag, 0);
        QCOMPARE(w->MonRow, 0);
        QCOMPARE(w->minimumSize(), w->loadSize());
        QVERIFY(w->secondaryItemsAllowed());  // the sample job has water items
        QVERIFY(!w->mnuFile(3)->isEnabled());  // nothing to save yet
        QVERIFY(ambrix::FileExist(ambrix::InstanceFlagPath(QStringLiteral("Fennor"))));
        w->EditFlag = 0;

        // Without the water group the secondary items are not offered.
        const QString itemNo = ambrix::CurrentJob().workFolder + QStringLiteral("ItemNo.txt");
        QByteArray bytes = ambrix::testing::ReadBytes(itemNo);
        const qsizetype line2 = bytes.indexOf('\n') + 1;
        QVERIFY(line2 > 0 && bytes.size() > line2 + 4);
        bytes[line2 + 4] = '0';  // the fifth group digit: water
        QVERIFY(ambrix::testing::WriteBytes(itemNo, bytes));
        auto dry = NewWindow();
        dry->Load();
        QVERIFY(!dry->secondaryItemsAllowed());
    }

    // No to the exit keeps the program, but the settings are written first.
    void theExitWritesTheSettingsBeforeItsQuestion() {
        auto w = NewWindow();
        w->show();
        HourSet() = {1, 0, 1, 0, 1};
        RecordingSink sink;
        sink.answers = {MessageAnswer::No};
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QCOMPARE(sink.shown.size(), 1);
        QCOMPARE(sink.shown[0].text, QStringLiteral("プログラムを終了します。よろしいですか？"));
        QSettings stored(job->settingsPath(), QSettings::IniFormat);
        QCOMPARE(stored.value("Fennor/HourSet0").toInt(), 1);
        QCOMPARE(stored.value("Fennor/HourSet1").toInt(), 0);
        QCOMPARE(stored.value("Fennor/HourSet4").toInt(), 1);
    }

    // Unsaved edits: exit, then save. A save that fails keeps the window and
    // the edits; No discards them; Yes with a good save writes them.
    void theExitAsksToSaveAndNeverLosesEditsSilently() {
        const QString file = ambrix::DataFileNameGet(2003, 5, 1, 1);
        const QByteArray before = ambrix::testing::FileBytes(file);
        QVERIFY(!before.isEmpty());

        {   // the save fails: the month file has become a folder
            auto w = NewWindow();
            w->show();
            SetTarget(1, QDate(2003, 5, 1), 4, QStringLiteral("二酸化窒素"));
            QVERIFY(w->MonthLoad());
            Type(*w, 2, 2, QStringLiteral("77"));
            QVERIFY(QFile::rename(file, file + ".kept"));
            QVERIFY(QDir().mkdir(file));
            RecordingSink sink;
            sink.answers = {MessageAnswer::Yes, MessageAnswer::Yes, MessageAnswer::Ok};
            QVERIFY(!w->close());
            QVERIFY(w->isVisible());
            QCOMPARE(sink.shown.size(), 3);
            QCOMPARE(sink.shown[1].text, text::kSaveQuestion);
            QVERIFY(sink.shown[2].text.startsWith(text::kSaveFailed));
            QCOMPARE(w->EditFlag, 1);
            QCOMPARE(MonthData()[24 + 1], 77);
            QVERIFY(QDir().rmdir(file));
            QVERIFY(QFile::rename(file + ".kept", file));
            // Now the save can be made: the window closes.
            sink.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
            QVERIFY(w->close());
            const auto may = ReadMonthFile(2003, 5, 1, 1);
            QCOMPARE(*may->Value(4, 2, 2), 77);
        }
        {   // No to the save: the file stays as it is
            QVERIFY(ambrix::testing::WriteBytes(file, before));
            auto w = NewWindow();
            w->show();
            SetTarget(1, QDate(2003, 5, 1), 4, QStringLiteral("二酸化窒素"));
            QVERIFY(w->MonthLoad());
            Type(*w, 2, 2, QStringLiteral("55"));
            RecordingSink sink;
            sink.answers = {MessageAnswer::Yes, MessageAnswer::No};
            QVERIFY(w->close());
            QCOMPARE(sink.shown.size(), 2);
            QCOMPARE(ambrix::testing::FileBytes(file), before);
        }
    }

    // After Ctrl+S the keys reach the grid again, without a click; a value
    // still being typed when the keys were pressed is saved with the rest.
    void theGridKeepsTheKeysAfterASave() {
        auto w = NewWindow();
        SetTarget(1, QDate(2003, 5, 1), 4, QStringLiteral("二酸化窒素"));
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QVERIFY(w->MonthLoad());
        QTableView* grid = w->vaSpread1();
        grid->setFocus();
        grid->selectionModel()->setCurrentIndex(w->grid()->index(1, 1), QItemSelectionModel::NoUpdate);
        Keys(QStringLiteral("77"));
        QVERIFY(QApplication::focusWidget() != grid);  // the cell's editor has the keys
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(w->EditFlag, 0);
        QCOMPARE(*ReadMonthFile(2003, 5, 1, 1)->Value(4, 2, 2), 77);

        QCOMPARE(QApplication::focusWidget(), grid);
        Keys(QStringLiteral("65"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(int(MonthData()[24 + 1]), 65);
        QCOMPARE(w->EditFlag, 1);
        w->EditFlag = 0;
    }

    // Another month starts at the top left; Enter moves to the day below,
    // after a value typed as well as on its own, as in a spreadsheet.
    void anotherMonthStartsTopLeftAndEnterMovesDown() {
        auto w = NewWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        RecordingSink sink;
        w->SetChoiceRunner(testing::Choose({1, 2003, 5, 4, {}, 0}));
        QVERIFY(w->FileOpen());
        QVERIFY(sink.shown.isEmpty());
        QTableView* grid = w->vaSpread1();
        const MonthGridModel& m = *w->grid();
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(grid->currentIndex(), m.index(0, 0));
        QVERIFY(!grid->selectionModel()->hasSelection());

        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentIndex(), m.index(1, 0));
        Keys(QStringLiteral("12"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(grid->currentIndex(), m.index(2, 0));
        QCOMPARE(int(MonthData()[24]), 12);
        QCOMPARE(QApplication::focusWidget(), grid);
        QTest::keyClick(grid, Qt::Key_Enter);  // the keypad's
        QCOMPARE(grid->currentIndex(), m.index(3, 0));
        QTest::keyClick(grid, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(grid->currentIndex(), m.index(2, 0));
        // The last day keeps the cell.
        grid->selectionModel()->setCurrentIndex(m.index(30, 23), QItemSelectionModel::NoUpdate);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentIndex(), m.index(30, 23));

        grid->scrollTo(m.index(30, 23));
        QVERIFY(grid->verticalScrollBar()->value() > 0 && grid->horizontalScrollBar()->value() > 0);
        sink.answers = {MessageAnswer::No};  // the save question
        w->SetChoiceRunner(testing::Choose({1, 2003, 6, 4, {}, 0}));
        QVERIFY(w->FileOpen());
        QCOMPARE(w->pnlDataItem(1)->text(), QStringLiteral("2003/06"));
        QCOMPARE(grid->verticalScrollBar()->value(), 0);
        QCOMPARE(grid->horizontalScrollBar()->value(), 0);
        QCOMPARE(grid->currentIndex(), m.index(0, 0));
        QVERIFY(!grid->selectionModel()->hasSelection());
    }

    // The grid of a real month, drawn offscreen.
    void aScreenshotOfARealMonth() {
        auto w = NewWindow();
        SetTarget(1, QDate(2003, 5, 1), 4, QStringLiteral("二酸化窒素"));
        EditTarget().StationName = QStringLiteral("マリルボーン道路");
        w->resize(1480, 900);
        w->show();
        QVERIFY(w->MonthLoad());
        Type(*w, 9, 3, QStringLiteral("80"));
        w->vaSpread1()->clearSelection();
        w->vaSpread1()->setCurrentIndex(QModelIndex());
        QCoreApplication::processEvents();
        const QImage shot = w->grab().toImage();
        QVERIFY(!shot.isNull());
        QCOMPARE(shot.width(), w->width());
        const QString folder = qEnvironmentVariable("AMBRIX_SCREENSHOT_DIR");
        if (!folder.isEmpty()) QVERIFY(shot.save(folder + QStringLiteral("/fennor-month-grid.png")));
        w->EditFlag = 0;
    }
};

}  // namespace fennor

QTEST_MAIN(fennor::FennorWindowTest)
#include "frmFennor_qtest.moc"

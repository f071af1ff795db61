// The wait window, the confirmation box and the station choice: their
// buttons and what the caller reads afterwards.
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "frmDataSet.h"
#include "frmErrMsgBox.h"
#include "frmWait.h"
#include "output_run.h"
#include "station_table.h"

namespace ambrix {

// Builds each dialog as its caller would, clicks its buttons with synthetic mouse events and then
// reads the state the caller would read, such as cancelled() or the chosen station numbers. The
// wait window and the details toggle are shown without blocking, so their clicks are sent
// directly. The modal cases block in exec(), so their answer is queued on a timer beforehand. Only
// the station choice touches program-wide state: it fills the table behind Stations() before
// building its dialog and empties it at the end.
class ReportDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void waitCancelOnlyRecordsTheRequest();
    void detailButtonTogglesTheHeight();
    void confirmationOkAndCancel();
    void confirmationShowsItsWholeTexts();
    void stationChoice();
};

void ReportDialogsTest::waitCancelOnlyRecordsTheRequest() {
    frmWait wait;
    QCOMPARE(wait.windowTitle(), QStringLiteral("帳票出力"));
    QCOMPARE(wait.Label1()->text(), QStringLiteral("印刷中です。"));
    QCOMPARE(wait.Timer1()->interval(), 1000);
    wait.show();
    QVERIFY(!wait.cancelled());
    // Cancel leaves the window up and only sets a flag, which stays set until ClearCancel() resets
    // it, so the caller decides when to stop and close.
    QTest::mouseClick(wait.Command1(), Qt::LeftButton);
    QVERIFY(wait.cancelled());
    QVERIFY(wait.isVisible());
    wait.ClearCancel();
    QVERIFY(!wait.cancelled());
}

void ReportDialogsTest::detailButtonTogglesTheHeight() {
    frmErrMsgBox box;
    box.Label1()->setText(QStringLiteral("選択帳票数： 3  (大気：3, )"));
    box.Text1()->setPlainText("(月) File Not Found : 200901.01T\r\n");
    box.cmdOption()->setEnabled(true);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Heights are measured on the exposed window and compared with each other, not with fixed
    // pixel numbers, since those depend on font and style.
    const int closed = box.height();
    QVERIFY(!box.detailsOpen());
    QVERIFY(!box.Text1()->isVisible());
    QCOMPARE(box.cmdOption()->text(), QStringLiteral(">> 詳細"));

    QTest::mouseClick(box.cmdOption(), Qt::LeftButton);
    QVERIFY(box.detailsOpen());
    QVERIFY(box.Text1()->isVisible());
    QCOMPARE(box.cmdOption()->text(), QStringLiteral("<< 詳細"));
    const int open = box.height();
    QVERIFY(open > closed);

    // A second full round must land on exactly the same two heights, so repeated toggling cannot
    // make the box creep larger or smaller.
    QTest::mouseClick(box.cmdOption(), Qt::LeftButton);
    QCOMPARE(box.height(), closed);
    QCOMPARE(box.cmdOption()->text(), QStringLiteral(">> 詳細"));
    QTest::mouseClick(box.cmdOption(), Qt::LeftButton);
    QCOMPARE(box.height(), open);
}

void ReportDialogsTest::confirmationOkAndCancel() {
    {
        frmErrMsgBox box;
        QVERIFY(!box.cmdOption()->isEnabled());  // no details until the caller has some
        // exec() does not return until the box is answered, so the click is queued first; the zero
        // timer fires once exec() runs its event loop. Queued after exec(), it would never run.
        QTimer::singleShot(0, &box, [&] { QTest::mouseClick(box.cmdOk(), Qt::LeftButton); });
        box.exec();
        QVERIFY(!box.cancelled());
    }
    {
        // A fresh box for each case, so that cancelled() cannot carry over from the answer before.
        frmErrMsgBox box;
        QTimer::singleShot(0, &box, [&] { QTest::mouseClick(box.cmdCancel(), Qt::LeftButton); });
        box.exec();
        QVERIFY(box.cancelled());
    }
    {
        frmErrMsgBox box;
        box.SetWarningImage(true);
        QVERIFY(box.warningImage());
        QTimer::singleShot(0, &box, [&] { box.close(); });  // closing the box stops too
        box.exec();
        QVERIFY(box.cancelled());
    }
}

// The box as the output check fills it after building it: every line of its
// summary and message is inside the box, above the buttons, at full size.
void ReportDialogsTest::confirmationShowsItsWholeTexts() {
    garvel::OutputCheckFindings findings;
    findings.total = 3;
    findings.summary = QStringLiteral("大気：2, 水質：1, ");
    findings.missingFile = true;
    findings.earlyPeriod = true;
    frmErrMsgBox box;
    box.show();  // shown once before, as a box may be
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.hide();
    box.Label1()->setText(garvel::OutputCheckSummaryLine(findings));
    box.Label2()->setText(garvel::OutputCheckMessage(findings, QStringLiteral("ファイル出力")));
    box.Text1()->setPlainText(QStringLiteral("(月) File Not Found : /job/Data01/200902.01T\r\n"));
    box.cmdOption()->setEnabled(true);
    box.SetWarningImage(true);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Lets pending layout and resize events finish before any geometry is read.
    QCoreApplication::processEvents();

    // Button and labels are mapped into the box's own coordinates, so their rectangles can be
    // compared whatever their parent widgets are.
    const QRect okButton(box.cmdOk()->mapTo(&box, QPoint(0, 0)), box.cmdOk()->size());
    for (QLabel* label : {box.Label1(), box.Label2()}) {
        QVERIFY(label->isVisible());
        const QRect at(label->mapTo(&box, QPoint(0, 0)), label->size());
        QVERIFY2(box.rect().contains(at), qPrintable(label->text()));
        // QRect::bottom() is the last row inside the rectangle: a label at y 10 with height 20
        // ends at 29, so a button starting at 30 passes and one starting at 29 fails.
        QVERIFY2(at.bottom() < okButton.top(), qPrintable(label->text()));
        // The label's room holds its whole text: every line at full width.
        const QSize needed = label->fontMetrics().size(0, label->text());
        QVERIFY2(at.height() >= needed.height() && at.width() >= needed.width(), qPrintable(label->text()));
    }
    QVERIFY(box.Label2()->text().endsWith(QStringLiteral("よろしいですか？")));
    // Four line breaks, so five lines, with both the missing file and the early period reported.
    QCOMPARE(box.Label2()->text().count(u'\n'), 4);

    const QString shots = qEnvironmentVariable("AMBRIX_SCREENSHOT_DIR");
    if (!shots.isEmpty()) QVERIFY(box.grab().save(shots + QStringLiteral("/garvel-confirmation.png")));
}

void ReportDialogsTest::stationChoice() {
    StationTable& table = Stations();
    table = StationTable();
    table.count = 2;
    // Stations are stored from index 1, so two stations need three slots and slot 0 stays unused;
    // list row 0 therefore shows record 1.
    table.records.resize(3);
    table.records[1].record.stationNumber = 3;
    table.records[1].texts[kStationName] = QStringLiteral("北局");
    table.records[2].record.stationNumber = 7;
    table.records[2].texts[kStationName] = QStringLiteral("南局");

    frmDataSet choice;
    QCOMPARE(choice.windowTitle(), QStringLiteral("測定局選択"));
    QCOMPARE(choice.lstStaName()->count(), 2);  // no "(なし)"
    QCOMPARE(choice.lstStaName()->item(0)->text(), QStringLiteral("北局"));
    QCOMPARE(choice.lstStaName()->selectionMode(), QAbstractItemView::MultiSelection);

    // Answers the same dialog object each time, running the selection step inside exec() just
    // before the button is clicked.
    auto answer = [&](QPushButton* button, const std::function<void()>& select) {
        QTimer::singleShot(0, &choice, [&choice, button, select] {
            select();
            QTest::mouseClick(button, Qt::LeftButton);
        });
        choice.exec();
    };
    // Nothing is chosen in advance: one click on the second station chooses
    // that station alone.
    answer(choice.cmdOk(), [&] {
        // A failed QCOMPARE returns from this lambda only, so the button is still clicked and
        // exec() still ends.
        QCOMPARE(choice.lstStaName()->selectedItems().size(), 0);
        QListWidget* list = choice.lstStaName();
        // The click goes to the viewport because visualItemRect() gives viewport coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    });
    QVERIFY(!choice.cancelled());
    QVERIFY(!choice.isVisible());  // hidden, still readable
    // The result holds station numbers, not rows: row 1 is record 2, whose number is 7.
    QCOMPARE(choice.SelectedStationNumbers(), QList<int>{7});

    // OK with nothing selected is still an answer: an empty list with cancelled() false, which
    // sets it apart from Cancel.
    answer(choice.cmdOk(), [&] { choice.lstStaName()->clearSelection(); });
    QVERIFY(!choice.cancelled());
    QVERIFY(choice.SelectedStationNumbers().isEmpty());

    answer(choice.cmdCancel(), [] {});
    QVERIFY(choice.cancelled());
    Stations() = StationTable();
}

}  // namespace ambrix

QTEST_MAIN(ambrix::ReportDialogsTest)
#include "report_dialogs_qtest.moc"

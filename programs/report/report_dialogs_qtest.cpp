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
#include "station_table.h"

namespace ambrix {

class ReportDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void waitCancelOnlyRecordsTheRequest();
    void detailButtonTogglesTheHeight();
    void confirmationOkAndCancel();
    void stationChoice();
};

void ReportDialogsTest::waitCancelOnlyRecordsTheRequest() {
    frmWait wait;
    QCOMPARE(wait.windowTitle(), QStringLiteral("帳票出力"));
    QCOMPARE(wait.Label1()->text(), QStringLiteral("印刷中です。"));
    QCOMPARE(wait.Timer1()->interval(), 1000);
    wait.show();
    QVERIFY(!wait.cancelled());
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
        QTimer::singleShot(0, &box, [&] { QTest::mouseClick(box.cmdOk(), Qt::LeftButton); });
        box.exec();
        QVERIFY(!box.cancelled());
    }
    {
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

void ReportDialogsTest::stationChoice() {
    StationTable& table = Stations();
    table = StationTable();
    table.count = 2;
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

    auto answer = [&](QPushButton* button, const std::function<void()>& select) {
        QTimer::singleShot(0, &choice, [&choice, button, select] {
            select();
            QTest::mouseClick(button, Qt::LeftButton);
        });
        choice.exec();
    };
    answer(choice.cmdOk(), [&] {
        choice.lstStaName()->clearSelection();
        choice.lstStaName()->item(1)->setSelected(true);
    });
    QVERIFY(!choice.cancelled());
    QVERIFY(!choice.isVisible());  // hidden, still readable
    QCOMPARE(choice.SelectedStationNumbers(), QList<int>{7});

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

// The progress window against an engine the test plays: what its timer
// shows as the engine learns its output count, its Cancel, and a whole run
// in which the engine lets events through while the main window is disabled.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "default_job.h"
#include "frmPrintDlg.h"
#include "listing_job.h"
#include "common_test_support.h"

namespace ambrix {

class ScriptedEngine : public ListingEngine {
public:
    int32_t PrintOutJob(int16_t, int16_t, const int16_t*, const int16_t*, double*, const char*) override {
        // Like the engine: count known after set-up, a report begun, then
        // pages until the cancel request, pumping events between steps.
        cancelRequested = false;
        max = 7;
        begun = 3;
        QElapsedTimer clock;
        clock.start();
        while (!cancelRequested && clock.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QTest::qSleep(5);
        }
        return cancelRequested ? -1 : 0;
    }
    int16_t OutPutListMax() override {
        ++maxReads;
        return max;
    }
    int16_t ProgressStatus() override { return begun; }
    void MirovantCancel() override {
        ++cancels;
        cancelRequested = true;
    }

    int16_t max = 0;
    int16_t begun = 0;
    int maxReads = 0;
    int cancels = 0;
    bool cancelRequested = false;
};

class PrintDlgTest : public QObject {
    Q_OBJECT
private slots:
    void startsEmpty();
    void showsTheCountOnceTheEngineKnowsIt();
    void everyCancelReachesTheEngine();
    void initResetsTheCounters();
    void aRunKeepsTheMainWindowDisabledAndCanBeCancelled();
};

void PrintDlgTest::startsEmpty() {
    ScriptedEngine engine;
    frmPrintDlg dialog(engine);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("帳票出力"));
    QCOMPARE(dialog.lblMax()->text(), QStringLiteral("0"));
    QCOMPARE(dialog.lblPage()->text(), QStringLiteral("---"));
    QCOMPARE(dialog.cmdCancel()->text(), QStringLiteral("キャンセル"));
    QCOMPARE(dialog.Timer1()->interval(), 500);
    QVERIFY(dialog.Timer1()->isActive());
}

void PrintDlgTest::showsTheCountOnceTheEngineKnowsIt() {
    ScriptedEngine engine;
    frmPrintDlg dialog(engine);
    dialog.Timer1()->stop();  // ticks by hand
    const int maximumBefore = dialog.ProgressBar1()->maximum();

    dialog.Tick();  // the engine has no count yet
    QCOMPARE(dialog.lblMax()->text(), QStringLiteral("0"));
    QCOMPARE(dialog.lblPage()->text(), QStringLiteral("---"));
    QCOMPARE(dialog.ProgressBar1()->maximum(), maximumBefore);
    QCOMPARE(dialog.ProgressBar1()->value(), 0);

    engine.max = 7;
    engine.begun = 3;
    dialog.Tick();
    QCOMPARE(dialog.lblMax()->text(), QStringLiteral("7"));
    QCOMPARE(dialog.lblPage()->text(), QStringLiteral("3"));
    QCOMPARE(dialog.ProgressBar1()->maximum(), 7);
    QCOMPARE(dialog.ProgressBar1()->value(), 3);

    // Once known, the count is not asked again.
    const int reads = engine.maxReads;
    engine.begun = 5;
    dialog.Tick();
    QCOMPARE(engine.maxReads, reads);
    QCOMPARE(dialog.lblPage()->text(), QStringLiteral("5"));
    QCOMPARE(dialog.ProgressBar1()->value(), 5);
}

void PrintDlgTest::everyCancelReachesTheEngine() {
    ScriptedEngine engine;
    frmPrintDlg dialog(engine);
    dialog.show();
    QTest::mouseClick(dialog.cmdCancel(), Qt::LeftButton);
    QTest::mouseClick(dialog.cmdCancel(), Qt::LeftButton);
    QCOMPARE(engine.cancels, 2);
    QVERIFY(dialog.isVisible());  // the window does not close by itself
}

void PrintDlgTest::initResetsTheCounters() {
    ScriptedEngine engine;
    frmPrintDlg dialog(engine);
    dialog.Timer1()->stop();
    engine.max = 4;
    engine.begun = 2;
    dialog.Tick();
    dialog.InitPrgress();
    QCOMPARE(dialog.lblMax()->text(), QStringLiteral("0"));
    QCOMPARE(dialog.lblPage()->text(), QStringLiteral("---"));
    engine.max = 9;
    dialog.Tick();  // the count is asked again after a reset
    QCOMPARE(dialog.lblMax()->text(), QStringLiteral("9"));
}

void PrintDlgTest::aRunKeepsTheMainWindowDisabledAndCanBeCancelled() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const JobEntry saved = CurrentJob();
    CurrentJob().workFolder = dir.path() + u'/';
    testing::RecordingSink sink;
    ScriptedEngine engine;
    QWidget mainWindow;
    mainWindow.show();
    frmPrintDlg dialog(engine, &mainWindow);
    dialog.InitPrgress();
    dialog.show();

    // While the engine runs: the timer has shown the count, the main
    // window is disabled, the progress window is not; then Cancel.
    bool mainDisabled = false;
    bool dialogEnabled = false;
    QString shownMax;
    QTimer::singleShot(1200, &dialog, [&] {
        mainDisabled = !mainWindow.isEnabled();
        dialogEnabled = dialog.isEnabled() && dialog.cmdCancel()->isEnabled();
        shownMax = dialog.lblMax()->text();
        QTest::mouseClick(dialog.cmdCancel(), Qt::LeftButton);
    });
    const int pages = ListingJobRun("", engine, &mainWindow);
    CurrentJob() = saved;

    QCOMPARE(pages, -1);
    QVERIFY(mainDisabled);
    QVERIFY(dialogEnabled);
    QCOMPARE(shownMax, QStringLiteral("7"));
    QVERIFY(mainWindow.isEnabled());
    QCOMPARE(engine.cancels, 1);
    QCOMPARE(sink.shown.size(), 1);
    QCOMPARE(sink.shown[0].text, QStringLiteral("ユーザーにより処理中断されました"));
}

}  // namespace ambrix

QTEST_MAIN(ambrix::PrintDlgTest)
#include "frmPrintDlg_qtest.moc"

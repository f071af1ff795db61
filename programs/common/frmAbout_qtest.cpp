// The version window: its texts from the application and the job file's
// header, and the system information button with and without a viewer.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "default_job.h"
#include "frmAbout.h"
#include "common_test_support.h"

namespace ambrix {

// Checks the version dialog's texts, its icon and its viewer button without starting a real
// program. FakeViewer answers Locate() from a field and notes each Start() call, so a test can
// change its answers between clicks on the same dialog. CurrentJobHeader() hands out shared state
// that the dialog reads while it is constructed; the text tests therefore set the header first and
// put the saved copy back at the end.
class FakeViewer : public SysInfoViewer {
public:
    std::optional<QString> Locate() override { return program; }
    bool Start(const QString& p) override {
        started.append(p);
        return starts;
    }
    std::optional<QString> program;
    bool starts = true;
    QStringList started;
};

class AboutTest : public QObject {
    Q_OBJECT
private slots:
    void textsFromTheApplicationAndTheHeader();
    void aPermittedDownloadShowsPermitted();
    void systemInformation();
};

void AboutTest::textsFromTheApplicationAndTheHeader() {
    const JobHeader saved = CurrentJobHeader();
    // A default header gives the empty names and the "not permitted" text expected below.
    CurrentJobHeader() = JobHeader{};
    FakeViewer viewer;
    frmAbout about(AboutInfo{QStringLiteral("帳票出力"), QStringLiteral("環境データの帳票を出力します"), 1, 2, 3},
                   nullptr, viewer);
    QCOMPARE(about.windowTitle(), QStringLiteral("帳票出力のバージョン情報"));
    QCOMPARE(about.lblVersion()->text(), QStringLiteral("バージョン 1.2.3"));
    QCOMPARE(about.lblTitle()->text(), QStringLiteral("環境データの帳票を出力します"));
    QCOMPARE(about.lblDescription()->text(), QStringLiteral("ユーザー名： \n"
                                                           "マシン設定：  ダウンロード実行不可ＰＣ\n"
                                                           "メモ：           "));
    QCOMPARE(about.cmdOK()->text(), QStringLiteral("OK"));
    QCOMPARE(about.cmdSysInfo()->text(), QStringLiteral("ｼｽﾃﾑ情報(&S)..."));
    QWidget mainWindow;
    QPixmap red(16, 16);
    red.fill(Qt::red);
    mainWindow.setWindowIcon(QIcon(red));
    about.SetIconFrom(&mainWindow);
    QVERIFY(!about.picIcon()->pixmap().isNull());
    // The icon is not scaled up beyond its 16 by 16 pixmap, so the pixel at (4, 4) lies inside the
    // red area.
    QCOMPARE(about.picIcon()->pixmap().toImage().pixelColor(4, 4), QColor(Qt::red));
    CurrentJobHeader() = saved;
}

void AboutTest::aPermittedDownloadShowsPermitted() {
    const JobHeader saved = CurrentJobHeader();
    CurrentJobHeader().userName = "yamada";
    CurrentJobHeader().memo = "m";
    CurrentJobHeader().downloadPermitted = 1;
    FakeViewer viewer;
    frmAbout about(AboutInfo{}, nullptr, viewer);
    QCOMPARE(about.lblDescription()->text().split(u'\n'),
             QStringList({QStringLiteral("ユーザー名： yamada"), QStringLiteral("マシン設定：  ダウンロード実行許可ＰＣ"),
                          QStringLiteral("メモ：           m")}));
    CurrentJobHeader() = saved;
}

void AboutTest::systemInformation() {
    // Has to exist before the first click: the dialog is not handed the sink, yet its messages are
    // counted in sink.shown.
    testing::RecordingSink sink;
    FakeViewer viewer;
    frmAbout about(AboutInfo{}, nullptr, viewer);

    QTest::mouseClick(about.cmdSysInfo(), Qt::LeftButton);  // no viewer configured
    QCOMPARE(sink.shown.size(), 1);
    QCOMPARE(sink.shown[0].text, QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません"));
    QCOMPARE(sink.shown[0].buttons, MessageButtons::Ok);
    QVERIFY(viewer.started.isEmpty());

    // The dialog refers to this same object and locates the program at each click, so the change
    // works without a new dialog.
    viewer.program = "/usr/bin/sysinfo";
    QTest::mouseClick(about.cmdSysInfo(), Qt::LeftButton);
    QCOMPARE(viewer.started, QStringList{"/usr/bin/sysinfo"});
    // Still 1: a successful start shows no message.
    QCOMPARE(sink.shown.size(), 1);

    viewer.starts = false;  // found, but it does not start
    QTest::mouseClick(about.cmdSysInfo(), Qt::LeftButton);
    // The failed start adds the second message, the same as for a viewer that is not configured.
    QCOMPARE(sink.shown.size(), 2);
}

}  // namespace ambrix

// Supplies the application object that widgets need, and runs the private slots as tests.
QTEST_MAIN(ambrix::AboutTest)
#include "frmAbout_qtest.moc"

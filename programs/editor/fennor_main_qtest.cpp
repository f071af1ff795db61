// The editor's executable on a copy of the sample job, offscreen: it starts,
// registers its instance and writes its settings' defaults; a second copy
// is refused and leaves the first one's flag line in place.
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "fennor_main.h"

namespace fennor {
namespace {

// Checks the editor's start from two sides: the names, translations and lock are called directly
// in the test's process, while the refusal of a second copy is tried on the built program as a
// child process. The child runs get their folder, settings place and platform from the
// environment, and are then watched from outside through the flag file, the settings file, the
// error output and the exit code.
QString FennorProgram() { return QCoreApplication::applicationDirPath() + QStringLiteral("/fennor"); }

}  // namespace

class FennorMainTest : public QObject {
    Q_OBJECT

private slots:
    // Qt's own buttons and dialogs speak Japanese, as in the other programs.
    void qtsOwnTextsAreJapanese() {
        // The button texts come from this translation file, so without it the test is skipped, not
        // failed.
        if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ja.qm")))
            QSKIP("Qt's Japanese translations are not installed (qt6-translations-l10n)");
        FennorApplicationSet();
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Fennor"));
        QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel |
                                 QDialogButtonBox::Open);
        QVERIFY2(buttons.button(QDialogButtonBox::Yes)->text().contains(QStringLiteral("はい")),
                 qPrintable(buttons.button(QDialogButtonBox::Yes)->text()));
        QVERIFY(buttons.button(QDialogButtonBox::No)->text().contains(QStringLiteral("いいえ")));
        QVERIFY(buttons.button(QDialogButtonBox::Cancel)->text().contains(QStringLiteral("キャンセル")));
        QVERIFY(!buttons.button(QDialogButtonBox::Open)->text().contains(QStringLiteral("Open")));
    }

    void aLockIsHeldOncePerProgramFolder() {
        QTemporaryDir a, b;
        QVERIFY(a.isValid() && b.isValid());
        SingleInstance first(a.path());
        QVERIFY(first.acquired());
        // Two lock objects in one process compete for the file just as two processes would, so no
        // child process is needed here.
        SingleInstance second(a.path());
        QVERIFY(!second.acquired());
        SingleInstance elsewhere(b.path());
        QVERIFY(elsewhere.acquired());
        QVERIFY(InstanceLockPath(a.path()) != InstanceLockPath(b.path()));
    }

    void theProgramStartsAndRefusesASecondCopy() {
        if (!QFileInfo::exists(FennorProgram())) QFAIL("the fennor program is not built next to this test");
        const QString sample = QStringLiteral(AMBRIX_SOURCE_DIR "/sample");
        if (!QFile::exists(sample + QStringLiteral("/Data01/200305.01T")))
            QSKIP("the sample job has no monthly data files (run scripts/setup)");
        QTemporaryDir copy, config;
        QVERIFY(copy.isValid() && config.isValid());
        QProcess cp;
        cp.start(QStringLiteral("cp"), {QStringLiteral("-r"), sample, copy.path() + QStringLiteral("/job")});
        QVERIFY(cp.waitForFinished(60000) && cp.exitCode() == 0);
        const QString home = copy.path() + QStringLiteral("/job");

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("AMBRIX_HOME"), home);
        // Sends the child's settings into a temporary folder, so the test neither reads nor
        // changes those of the user who runs it.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        // On this platform FennorMain sends messages to the error output. The refusal can then be
        // read there, and no message box waits for an answer.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess first;
        first.setProcessEnvironment(env);
        first.start(FennorProgram(), {});
        QVERIFY(first.waitForStarted(30000));
        const QString flag = home + QStringLiteral("/Work01/Fennor.flg");
        // Read by name each time: the file may be replaced, not rewritten.
        auto flagText = [&flag] {
            QFile f(flag);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        // waitForStarted() tells only that the process runs. The flag line comes later in the
        // start, so it is polled for.
        QTRY_VERIFY_WITH_TIMEOUT(!flagText().isEmpty(), 30000);
        const QByteArray line = flagText();
        QVERIFY2(line.contains(QByteArray::number(first.processId())), line.constData());

        // The settings store holds the defaults after the start.
        const QString store = config.path() + QStringLiteral("/Lumora/Ambrix.conf");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(store), 10000);
        QSettings settings(store, QSettings::IniFormat);
        // The expected defaults are 0, 1, 0, 0, 0. Index 1 is the group that the choice dialog
        // uses for the noise items.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(settings.value(QStringLiteral("Fennor/HourSet%1").arg(i)).toInt(), i == 1 ? 1 : 0);

        QProcess second;
        second.setProcessEnvironment(env);
        second.start(FennorProgram(), {});
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitCode(), 1);
        QVERIFY(QString::fromUtf8(second.readAllStandardError()).contains(QStringLiteral("２重起動はできません。")));
        // The line read before the second start must be unchanged, so a refused copy may not touch
        // the flag file on its way out.
        QCOMPARE(flagText(), line);
        QCOMPARE(first.state(), QProcess::Running);

        // A copy that was killed does not keep the next one out.
        first.kill();
        // The killed process must be gone before the third one starts, since the lock is given up
        // only for a process that has ended.
        QVERIFY(first.waitForFinished(30000));
        QProcess third;
        third.setProcessEnvironment(env);
        third.start(FennorProgram(), {});
        QVERIFY(third.waitForStarted(30000));
        // The wait ends when the third copy has written its id or has exited. An early exit thus
        // fails at once in the next check, with its error output as the message, and not after the
        // full 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(third.state() != QProcess::Running ||
                                     flagText().contains(QByteArray::number(third.processId())),
                                 30000);
        QVERIFY2(third.state() == QProcess::Running, third.readAllStandardError().constData());
        third.kill();
        QVERIFY(third.waitForFinished(30000));
    }
};

}  // namespace fennor

QTEST_MAIN(fennor::FennorMainTest)
#include "fennor_main_qtest.moc"

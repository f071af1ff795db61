// The analysis program's executable on a copy of the sample job, offscreen:
// it starts, opens its main window and registers its instance.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace hollet {

// Runs the built executable as a child process and watches it from outside. The child finds its
// temporary job copy through AMBRIX_HOME, and text in the flag file under Work01 is the sign that
// it has started. The test then checks the process id in that text, the job file and the child's
// error output, and ends the child by force.
class HolletMainTest : public QObject {
    Q_OBJECT

private slots:
    void theProgramStartsOnTheSampleJob() {
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/hollet");
        if (!QFileInfo::exists(program)) QFAIL("the hollet program is not built next to this test");
        const QString sample = QStringLiteral(AMBRIX_SOURCE_DIR "/sample");
        if (!QFile::exists(sample + QStringLiteral("/Data01/200305.01T")))
            QSKIP("the sample job has no monthly data files (run scripts/setup)");
        QTemporaryDir copy;
        QVERIFY(copy.isValid());
        QProcess cp;
        cp.start(QStringLiteral("cp"), {QStringLiteral("-r"), sample, copy.path() + QStringLiteral("/job")});
        QVERIFY(cp.waitForFinished(60000) && cp.exitCode() == 0);
        const QString home = copy.path() + QStringLiteral("/job");

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("AMBRIX_HOME"), home);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess hollet;
        hollet.setProcessEnvironment(env);
        hollet.start(program, {});
        QVERIFY(hollet.waitForStarted(30000));
        const QString flag = home + QStringLiteral("/Work01/Hollet.flg");
        auto flagText = [&flag] {
            QFile f(flag);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        // The wait also ends when the child exits, so an early failure is reported by the next
        // check with the child's own error output instead of after the full 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(hollet.state() != QProcess::Running || !flagText().isEmpty(), 30000);
        QVERIFY2(hollet.state() == QProcess::Running, hollet.readAllStandardError().constData());
        const QByteArray line = flagText();
        QVERIFY2(line.contains(QByteArray::number(hollet.processId())), line.constData());
        QVERIFY2(line.contains("Hollet"), line.constData());
        // The job file was written for this program folder.
        QVERIFY(QFile::exists(home + QStringLiteral("/MASTER.JOB")));
        // Nothing went wrong on the way: no message was written.
        QTest::qWait(300);
        // Only lines containing "Hollet:" count, so other error output, such as Qt's own notices,
        // does not fail the test.
        QCOMPARE(QString::fromUtf8(hollet.readAllStandardError()).trimmed().split(u'\n').filter(u"Hollet:").size(), 0);
        // Nobody closes the window offscreen, so the child would go on running.
        hollet.kill();
        QVERIFY(hollet.waitForFinished(30000));
    }
};

}  // namespace hollet

QTEST_MAIN(hollet::HolletMainTest)
#include "hollet_main_qtest.moc"

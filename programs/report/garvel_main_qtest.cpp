// The program's command line and batch runs: how arguments become the
// command line and its mode, saving and printing every page with a stand-in
// engine, the exit codes, and the executable itself run without a display.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLockFile>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>
#include <functional>

#include "common_texts.h"
#include "frmOptions.h"
#include "garvel_main.h"
#include "listing_job.h"
#include "output_run.h"
#include "page_printer.h"
#include "report_job_lock.h"
#include "report_test_support.h"
#include "report_texts.h"
#include "sequential_file.h"
#include "text_codec.h"
#include "workbook_test_support.h"

using namespace garvel;
using garvel::testing::CountingPrinter;
using garvel::testing::FakeEngine;

namespace {

// Refuses the file of the second page at its last step, from whichever
// thread saves it.
bool RefuseSecondPage(ambrix::SaveStep step, const QString& path) {
    // Returns false, the refusal, for one step of one file and true for everything else. It keeps
    // no state, so it may be called from the drawing and the saving thread alike.
    return !(step == ambrix::SaveStep::Rename && path.endsWith(QStringLiteral("rep0002.jpg")));
}

// The program next to this test binary, as the build makes both.
QString GarvelProgram() { return QCoreApplication::applicationDirPath() + QStringLiteral("/garvel"); }

// The sample's list options (lines of "List.opt") with one entry of the air
// menu ticked for one period type, its condition values set and its
// stations (places in the station table), as scripts/gallery makes them.
QByteArray AirListOptions(const QString& sampleOptions, int entry, int period, const char* start, const char* end,
                          const QList<int>& stations, const QList<int>& values) {
    constexpr int kGroupLine = 15, kEntryLines = 91, kStationSetLine = 926, kDataKindLine = 14;
    QFile file(sampleOptions);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    // Splitting at the line feed leaves the carriage return on each line; it is taken off here and
    // put back when the lines are joined.
    for (QByteArray& line : lines) line = line.trimmed();
    // The station set is the highest line written below, so this one test covers the other indexes
    // too. The callers get an empty array for a file that is too short or cannot be opened.
    if (lines.size() <= kStationSetLine) return {};
    // Clears the period flags of all 300 entries, so that whatever the sample had ticked adds no
    // pages to the run and the expected page counts depend on the arguments alone.
    for (int g = 0; g < 10; ++g)
        for (int e = 0; e < 30; ++e) lines[kGroupLine + kEntryLines * g + 1 + 3 * e] = "0,0,0,0";
    lines[2 * period] = start;
    lines[2 * period + 1] = end;
    lines[kDataKindLine] = "1";
    // The first line of an entry in group 0. Entry 3 gives 15 + 1 + 9 = 25, and its condition
    // values stand two lines further down, at 27.
    const int entryLine = kGroupLine + 1 + 3 * entry;
    QList<QByteArray> flags(4, "0");
    flags[period] = "1";
    lines[entryLine] = flags.join(',');
    // One flag for each of 50 possible values; {0, 1, 8} sets the first, second and ninth. A value
    // of 50 or more would be outside the list.
    QList<QByteArray> ticked(50, "0");
    for (int v : values) ticked[v] = "1";
    lines[entryLine + 2] = ticked.join(',');
    // The count, then five pairs of a station and a zero, the unused pairs filled with zeros.
    // Stations {0, 3} give "2,0,0,3,0,0,0,0,0,0,0". The filling reaches five pairs, so at most
    // five stations keep the line's length.
    QList<QByteArray> set{QByteArray::number(stations.size())};
    for (int s : stations) set << QByteArray::number(s) << "0";
    for (qsizetype s = stations.size(); s < 5; ++s) set << "0" << "0";
    lines[kStationSetLine] = set.join(',');
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    // Trailing empty lines were dropped first, so the file ends with exactly one line end however
    // the sample ended.
    return lines.join("\r\n") + "\r\n";
}

// The files of a folder by name, with their bytes.
QMap<QString, QByteArray> FolderFiles(const QString& folder) {
    // Two of these maps are equal only when both the names and the bytes agree, which is how the
    // runs are compared. A file that cannot be opened is left out, and subfolders are not entered.
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly)) files.insert(name, f.readAll());
    }
    return files;
}

// Waits until ready() holds, up to timeoutMs.
bool WaitFor(const std::function<bool()>& ready, int timeoutMs) {
    // The condition is tested before the clock, so it is tried at least once even with a timeout
    // of zero. The time is looked at between tries, so a slow ready() can make the wait longer
    // than timeoutMs.
    QElapsedTimer clock;
    clock.start();
    while (!ready()) {
        if (clock.elapsed() > timeoutMs) return false;
        QThread::msleep(20);
    }
    return true;
}

}  // namespace

// Tests of two kinds share this class. Those in the process pass BatchOutputRun a fake engine, and
// a fake printer where needed, then look at the exit code, Messages() and the files. Those whose
// names begin with "executable" start the built program on a job folder given by AMBRIX_HOME and
// can judge it only by its exit code, its standard error and the files it leaves.
class GarvelMainTest : public QObject, garvel::testing::ReportJobTest {
    Q_OBJECT

private:
    // Each test sets the pages and the result it wants here; the engine records in paths the
    // list-options files it was asked to run, so an empty list proves that no job started.
    FakeEngine engine;
    // Owns the temporary folder of the last SampleCopy(). The next call replaces it and deletes
    // the old folder, so paths taken from an earlier copy are then no longer valid.
    std::unique_ptr<QTemporaryDir> copy_;

    // A copy of the sample job (from the source tree, wherever the test
    // runs) in a temporary folder: its "job" folder, or empty.
    QString SampleCopy() {
        // Each call makes a fresh copy, so a test may damage or overwrite the job files without
        // touching the source tree. The callers must test for an empty result before they build
        // paths from it.
        copy_ = std::make_unique<QTemporaryDir>();
        if (!copy_->isValid()) return {};
        QProcess cp;
        // The target "job" does not exist yet, so cp gives the copy that name; into an existing
        // folder it would put "job/sample" instead.
        cp.start(QStringLiteral("cp"), {QStringLiteral("-r"), QStringLiteral(AMBRIX_SOURCE_DIR "/sample"),
                                        copy_->path() + QStringLiteral("/job")});
        // waitForFinished also returns false when cp could not be started, so that case ends here
        // as well.
        if (!cp.waitForFinished(60000) || cp.exitCode() != 0) return {};
        return copy_->path() + QStringLiteral("/job");
    }

private slots:
    void init() {
        QVERIFY(StartJob());
        // Qt Test calls init before each row of a data-driven test too, so the pages, result and
        // paths of one row cannot reach the next.
        engine = FakeEngine();
    }
    void cleanup() { EndJob(); }

    void commandLines_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("mode");
        QTest::newRow("none") << QStringList{} << "" << int(StartMode::MainWindow);
        QTest::newRow("-E alone") << QStringList{"-E"} << "-E" << int(StartMode::CommonConditions);
        QTest::newRow("-e is not -E") << QStringList{"-e"} << "-e" << int(StartMode::Batch);
        // The mode is chosen from the whole line, so "-E x" is no longer "-E" and becomes a batch
        // run.
        QTest::newRow("-E with more") << QStringList{"-E", "x"} << "-E x" << int(StartMode::Batch);
        QTest::newRow("plain") << QStringList{"-F", "/job/List.opt", "/out/rep.bmp"} << "-F /job/List.opt /out/rep.bmp"
                               << int(StartMode::Batch);
        // One argument with a blank quotes them all, so that the tokens come back in order.
        QTest::newRow("blanks") << QStringList{"-F", "/job/List.opt", "/my out/rep.bmp"}
                                << "-F \"/job/List.opt\" \"/my out/rep.bmp\"" << int(StartMode::Batch);
    }

    void commandLines() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, line);
        QFETCH(int, mode);
        // Starts as false, the opposite of what is expected, so the check below proves that the
        // function set it.
        bool ok = false;
        QCOMPARE(CommandLineFromArguments(arguments, &ok), line);
        QVERIFY(ok);
        QCOMPARE(int(StartModeOf(line)), mode);
    }

    void quoteInAnArgumentIsRefused() {
        // Starts as true, so that the check proves the refusal was written to it. The empty line
        // alone would not tell a refusal from a start without arguments, which also gives an empty
        // line.
        bool ok = true;
        QVERIFY(CommandLineFromArguments({"-F", "a\"b", "c.bmp"}, &ok).isEmpty());
        QVERIFY(!ok);
    }

    void saveEveryPageUnderPathsWithBlanks() {
        // The output folder must exist, because BatchOutputRun refuses a missing one before the
        // job. The folder of the list file is not made here: the fake engine is only checked for
        // the path it was given.
        QVERIFY(QDir().mkpath(job().path(QStringLiteral("my out"))));
        const QString list = job().path(QStringLiteral("my job/List.opt"));
        const QString out = job().path(QStringLiteral("my out/rep.bmp"));
        engine.pages = 3;
        // Both paths hold a blank, so the line becomes -F "list" "out". BatchOutputRun cuts off
        // the first three characters and takes the two quoted tokens from the rest.
        const QString line = CommandLineFromArguments({QStringLiteral("-F"), list, out});
        QCOMPARE(BatchOutputRun(line, engine), int(kExitDone));
        QCOMPARE(engine.paths, QStringList{list});
        for (int p = 1; p <= 3; ++p) {
            const QString page = job().path(QStringLiteral("my out/rep%1.bmp").arg(p, 4, 10, QLatin1Char('0')));
            QVERIFY2(QFileInfo::exists(page), qPrintable(page));
        }
        // The page loop must stop at pageMax, the count the job returned, so there is no fourth
        // file.
        QVERIFY(!QFileInfo::exists(job().path(QStringLiteral("my out/rep0004.bmp"))));
        // Saved at the largest zoom: four times the landscape page box of 9975 x 7005 twips.
        const QImage first(job().path(QStringLiteral("my out/rep0001.bmp")));
        // 9975 / 15 = 665 pixels at single size, and four times that is 2660. PreViewScale(2) in
        // the batch run brings this about; at another zoom the width would differ.
        QCOMPARE(first.width(), 9975 * 4 / 15);
        QVERIFY(Messages().isEmpty());
    }

    // Pictures are saved beside the drawing of the next page: a page that
    // cannot be saved is still told with its number, and the others are saved.
    void aRefusedPictureIsToldWithItsPage() {
        engine.pages = 3;
        ambrix::SetSaveStepHook(&RefuseSecondPage);
        const int code = BatchOutputRun(QStringLiteral("-F list.opt ") + job().path(QStringLiteral("rep.jpg")), engine);
        // Taken off before the first check, because a failed QCOMPARE leaves the function at once
        // and the hook would stay on for the tests that follow.
        ambrix::SetSaveStepHook(nullptr);
        QCOMPARE(code, int(kExitOutputFailed));
        // A ".jpg" page goes to the picture queue, so its failure is not known when DataSet
        // returns. It comes out of Finish() after the page loop, carrying its own page number, and
        // must be told once only.
        QCOMPARE(Messages().size(), 1);
        QVERIFY2(Messages()[0].startsWith(QStringLiteral("2ページ目：ファイルを保存できません：")), qPrintable(Messages()[0]));
        QVERIFY(Messages()[0].contains(QStringLiteral("rep0002.jpg")));
        // The format is empty when the file is missing or cannot be read as a picture, so this
        // checks both that the page was saved and that it really is a JPEG.
        QCOMPARE(QImageReader(job().path(QStringLiteral("rep0001.jpg"))).format(), QByteArray("jpeg"));
        QCOMPARE(QImageReader(job().path(QStringLiteral("rep0003.jpg"))).format(), QByteArray("jpeg"));
        QVERIFY(!QFileInfo::exists(job().path(QStringLiteral("rep0002.jpg"))));
    }

    // A table format makes no picture queue in BatchOutputRun, so these pages are written during
    // DataSet itself. Finding "page 2" in the second file shows that the current page moved on
    // with the loop and the first page was not written twice.
    void tablesGoThroughTheTableExport() {
        engine.pages = 2;
        QCOMPARE(BatchOutputRun(QStringLiteral("-F list.opt ") + job().path(QStringLiteral("day.csv")), engine),
                 int(kExitDone));
        QVERIFY(QFileInfo::exists(job().path(QStringLiteral("day0001.csv"))));
        QVERIFY(ambrix::testing::ReadBytes(job().path(QStringLiteral("day0002.csv"))).contains("page 2"));
        QVERIFY(Messages().isEmpty());
    }

    // The format comes from the last dot of the name, whatever its case;
    // the page number goes before that dot.
    void formatByTheLastDot_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("firstPage");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("dot in the name") << "May.2003.bmp" << "May.20030001.bmp" << QByteArray("bmp");
        QTest::newRow(".jpeg") << "rep.jpeg" << "rep0001.jpeg" << QByteArray("jpeg");
        // The extension is put in small letters on the way, while the base name keeps its case.
        QTest::newRow(".JPEG") << "REP.JPEG" << "REP0001.jpeg" << QByteArray("jpeg");
        QTest::newRow("dotted folder") << "v1.2/rep.jpg" << "v1.2/rep0001.jpg" << QByteArray("jpeg");
        // An empty format means that the file is no picture, and the reader check is left out for
        // this row.
        QTest::newRow("table after a dotted name") << "May.2003.csv" << "May.20030001.csv" << QByteArray();
    }

    void formatByTheLastDot() {
        QFETCH(QString, output);
        QFETCH(QString, firstPage);
        QFETCH(QByteArray, format);
        // Made for every row although one row uses it: a missing output folder would end the run
        // with kExitBadCommandLine.
        QVERIFY(QDir().mkpath(job().path(QStringLiteral("v1.2"))));
        engine.pages = 2;
        QCOMPARE(BatchOutputRun(QStringLiteral("-F list.opt ") + job().path(output), engine), int(kExitDone));
        QVERIFY2(Messages().isEmpty(), qPrintable(Messages().join(u'|')));
        const QString first = job().path(firstPage);
        QVERIFY2(QFileInfo::exists(first), qPrintable(first));
        // replace() changes every match in the string, so an expected name may hold "0001" only
        // once. "May.20030001.bmp" becomes "May.20030002.bmp", its year left as it is.
        QVERIFY(QFileInfo::exists(job().path(QString(firstPage).replace(QStringLiteral("0001"), QStringLiteral("0002")))));
        if (!format.isEmpty()) QCOMPARE(QImageReader(first).format(), format);
    }

    void pageFileExtensions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<bool>("supported");
        QTest::newRow("plain") << "/out/rep.bmp" << ".bmp" << true;
        QTest::newRow("jpeg") << "/out/rep.Jpeg" << ".jpeg" << true;
        QTest::newRow("xlsx") << "/out/a.b.xlsx" << ".xlsx" << true;
        // A name that ends in a year looks as if it had the extension ".2003". It is refused,
        // since nothing tells in which format the pages should be saved.
        QTest::newRow("numbers after the dot") << "/out/May.2003" << ".2003" << false;
        // Only a dot after the last folder separator counts; the one in "out.d" belongs to the
        // folder.
        QTest::newRow("no dot in the name") << "/out.d/rep" << "" << false;
        QTest::newRow("png") << "/out/rep.png" << ".png" << false;
    }

    void pageFileExtensions() {
        QFETCH(QString, name);
        QFETCH(QString, ext);
        QFETCH(bool, supported);
        QCOMPARE(PageFileExtension(name), ext);
        QCOMPARE(PageFileSupported(name), supported);
    }

    void badExtensionWritesNothing() {
        engine.pages = 2;
        const QString out = job().path(QStringLiteral("rep.txt"));
        QCOMPARE(BatchOutputRun(QStringLiteral("-F list.opt ") + out, engine), int(kExitBadCommandLine));
        QCOMPARE(Messages(), QStringList{QStringLiteral("対応フォーマット以外の拡張子(.txt)が指定されました\n"
                                                        "ファイル名の指定をやり直してください")});
        // Three places are checked, in the order a run would reach them: the engine was not asked,
        // the work folder holds no page, and no output file was made.
        QVERIFY(engine.paths.isEmpty());
        QVERIFY(!QFileInfo::exists(job().WorkFolder() + QStringLiteral("lbp00001")));
        QVERIFY(!QFileInfo::exists(job().path(QStringLiteral("rep0001.txt"))));
    }

    void refusedBeforeTheJob_data() {
        QTest::addColumn<QString>("line");
        // The rows stop at three different tests in BatchOutputRun. "-F" has nothing from the
        // fourth character on, so the first token is empty; "-F list.opt" lacks the second token;
        // the last row has both and fails on its folder.
        QTest::newRow("no list-options file") << "-F";
        QTest::newRow("no output file") << "-F list.opt";
        QTest::newRow("output folder missing") << "-F list.opt /no/such/folder/rep.jpg";
    }

    void refusedBeforeTheJob() {
        QFETCH(QString, line);
        // The engine could deliver a page, so the empty paths below come from the refusal and not
        // from a job without output.
        engine.pages = 1;
        QCOMPARE(BatchOutputRun(line, engine), int(kExitBadCommandLine));
        QCOMPARE(Messages().size(), 1);
        QVERIFY(engine.paths.isEmpty());
    }

    void jobResults_data() {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QString>("message");
        QTest::newRow("engine error") << 0 << 15 << int(kExitJobFailed) << "出力帳票が選択されていません";
        // Here a page exists, yet the run must fail and save nothing: the engine's result decides
        // before the page count does. Both 15 and -1 have to reach BatchOutputRun as a negative
        // count, while no pages with result 0 stays a zero and has its own exit code.
        QTest::newRow("cancelled") << 1 << -1 << int(kExitJobFailed) << "ユーザーにより処理中断されました";
        QTest::newRow("no pages") << 0 << 0 << int(kExitNoPages) << "出力結果ファイルが見当たりません";
    }

    void jobResults() {
        QFETCH(int, pages);
        QFETCH(int, result);
        QFETCH(int, exit);
        QFETCH(QString, message);
        engine.pages = pages;
        engine.result = result;
        // The extension has to be a supported one, or the run would end with kExitBadCommandLine
        // before it asked the engine.
        QCOMPARE(BatchOutputRun(QStringLiteral("-F list.opt ") + job().path(QStringLiteral("rep.emf")), engine), exit);
        QCOMPARE(Messages(), QStringList{message});
        QVERIFY(!QFileInfo::exists(job().path(QStringLiteral("rep0001.emf"))));
    }

    void printEveryPage() {
        CountingPrinter printer;
        engine.pages = 3;
        QCOMPARE(BatchOutputRun(QStringLiteral("-P list.opt"), engine, &printer), int(kExitDone));
        // Each page is its own document: the three pages start three, not one document of three
        // pages.
        QCOMPARE(printer.documents, 3);
        QVERIFY(Messages().isEmpty());
        // A printer that cannot start a document: every page says so, the run fails.
        CountingPrinter broken;
        broken.refuse = true;
        QCOMPARE(BatchOutputRun(QStringLiteral("-P list.opt"), engine, &broken), int(kExitOutputFailed));
        // A page that fails does not end the loop. With engine.pages still 3 from the first run,
        // every page is tried and told, and the failure count then turns the exit code into
        // kExitOutputFailed.
        QCOMPARE(Messages().size(), 3);
        QVERIFY(Messages()[2].startsWith(QStringLiteral("3ページ目：プリンタに出力できません：fake")));
    }

    void printWithoutAPrinterSaysSo() {
        CountingPrinter none;
        none.available = false;
        engine.pages = 2;
        // A missing printer is found before the job but counts as failed output, not as a bad
        // command line: the switch and the file were usable.
        QCOMPARE(BatchOutputRun(QStringLiteral("-P list.opt"), engine, &none), int(kExitOutputFailed));
        QCOMPARE(Messages(), QStringList{ambrix::text::kNoPrinterAvailable});
        QVERIFY(engine.paths.isEmpty());
        QCOMPARE(none.documents, 0);
    }

    // The list-options file named on the command line is the one the
    // message names, not the work folder.
    void missingListOptionsFileIsNamed() {
        engine.result = ambrix::kJobNoListOptions;
        const QString list = job().path(QStringLiteral("no such/List.opt"));
        // Written by hand in the form CommandLineFromArguments gives when an argument holds a
        // blank: the list path does, so both are quoted.
        QCOMPARE(BatchOutputRun(QStringLiteral("-F \"") + list + QStringLiteral("\" \"") +
                                    job().path(QStringLiteral("rep.bmp")) + u'"',
                                engine),
                 int(kExitJobFailed));
        QCOMPARE(Messages().size(), 1);
        QVERIFY2(Messages()[0].contains(list), qPrintable(Messages()[0]));
        QVERIFY2(!Messages()[0].contains(QStringLiteral("Dir:")), qPrintable(Messages()[0]));
    }

    void otherSwitchRunsTheJobOnly() {
        CountingPrinter printer;
        engine.pages = 2;
        // A switch that is neither "-F" nor "-P" passes the argument checks with a list file alone
        // and skips the page loop. The engine still runs, so its pages stand in the work folder
        // and the run ends as done, with nothing printed.
        QCOMPARE(BatchOutputRun(QStringLiteral("-X ") + job().path(QStringLiteral("List.opt")), engine, &printer),
                 int(kExitDone));
        QCOMPARE(engine.paths.size(), 1);
        QCOMPARE(printer.documents, 0);
        QVERIFY(QFileInfo::exists(job().WorkFolder() + QStringLiteral("lbp00002")));
    }

    void commonConditionsAloneKeepTheListOptions() {
        // The master list options reach the work folder and the record.
        const std::unique_ptr<frmOptions> window = CommonConditionsAlone();
        // ListOpts() is the record of the whole program, which CommonConditionsAlone fills before
        // it makes the window, so the value can be read here without asking the window.
        QCOMPARE(ListOpts().calmSpeed, 0.4);
        QCOMPARE(window->windowTitle(), QStringLiteral("共通条件設定"));
        // Without a parent, the returned unique_ptr is the only owner of the window, so no Qt
        // parent can delete it a second time.
        QVERIFY(window->parent() == nullptr);
        // Saving writes them (the window's own test types and saves).
        QVERIFY(QFileInfo::exists(job().WorkFolder() + QStringLiteral("List.opt")));
    }

    // The executable: no display, messages on standard error, the exit code.
    void executableRefusesABadExtension() {
        // A missing program fails the test and does not skip it, so a build that left the program
        // out cannot pass.
        if (!QFileInfo::exists(GarvelProgram())) QFAIL("the garvel program is not built next to this test");
        QProcess garvel;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("AMBRIX_HOME"), job().path());
        // With no platform set, GarvelMain has to choose "offscreen" for a batch run by itself.
        // The two display variables go as well, so a desktop session around the test cannot hide
        // it if that choice is not made.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        garvel.setProcessEnvironment(env);
        // The folder "a b" is not made by this test. The extension is tested before the folder, so
        // the message must be about ".png" and not about the folder.
        garvel.start(GarvelProgram(), {QStringLiteral("-F"), job().path(QStringLiteral("List.opt")),
                                       job().path(QStringLiteral("a b/rep.png"))});
        QVERIFY(garvel.waitForFinished(60000));
        QCOMPARE(garvel.exitCode(), int(kExitBadCommandLine));
        const QString errors = QString::fromUtf8(garvel.readAllStandardError());
        QVERIFY2(errors.contains(QStringLiteral("対応フォーマット以外の拡張子(.png)が指定されました")), qPrintable(errors));
        QVERIFY(!QFileInfo::exists(job().WorkFolder() + QStringLiteral("lbp00001")));
    }

    // A copy started while another runs on the same program folder may not
    // edit the common conditions: it says so and ends.
    void executableRefusesTheCommonConditionsToASecondCopy() {
        if (!QFileInfo::exists(GarvelProgram())) QFAIL("the garvel program is not built next to this test");
        // The test stands in for the first copy by taking the lock itself. The name of the lock
        // comes from a hash of the cleaned folder path, so the path here must be the same folder
        // that the program gets through AMBRIX_HOME.
        QLockFile first(InstanceLockPath(job().path()));
        QVERIFY(first.tryLock(0));
        QProcess garvel;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("AMBRIX_HOME"), job().path());
        // "-E" is not a batch run, so GarvelMain does not choose this platform by itself. It also
        // sends the messages to standard error; a message box would wait for an answer that never
        // comes.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        garvel.setProcessEnvironment(env);
        garvel.start(GarvelProgram(), {QStringLiteral("-E")});
        QVERIFY(garvel.waitForFinished(60000));
        // Show() returns false while another copy holds the lock, and GarvelMain then returns 1
        // without entering the event loop.
        QCOMPARE(garvel.exitCode(), 1);
        const QString errors = QString::fromUtf8(garvel.readAllStandardError());
        QVERIFY2(errors.contains(QStringLiteral("２重起動はできません。")), qPrintable(errors));
    }

    // Every damaged job file a batch run reads is named on standard error
    // with what is wrong, and the run ends with the exit code of its own
    // (or, where nothing could run or no page came, the code that says so).
    // The run: the hourly table of one item at station 1 on 1 May 2003.
    void executableNamesDamagedFiles_data() {
        QTest::addColumn<QString>("file");  // in the job copy; "*" the run's options file
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QString>("told");  // also on standard error
        // Nothing is damaged in this row. It shows that the sample raises no notice by itself, so
        // that the notices in the other rows come from their damage.
        QTest::newRow("clean job") << "" << "" << int(kExitDone) << "";
        // The page is still made and saved here, so only the count of damage notices, compared
        // before and after the job, lifts the exit code from kExitDone to kExitDamagedFile.
        QTest::newRow("garbage Time.tbt") << "Data01/Time.tbt" << "garbage" << int(kExitDamagedFile) << "";
        QTest::newRow("empty Time.tbt") << "Data01/Time.tbt" << "empty" << int(kExitDamagedFile) << "";
        QTest::newRow("BOM before Time.tbt") << "Data01/Time.tbt" << "bom" << int(kExitDamagedFile) << "";
        QTest::newRow("empty Calender.tbt") << "Data01/Calender.tbt" << "empty" << int(kExitDamagedFile) << "";
        QTest::newRow("garbage Calender.tbt") << "Data01/Calender.tbt" << "garbage" << int(kExitDamagedFile) << "";
        QTest::newRow("garbage Road.tbt") << "Work01/Road.tbt" << "garbage" << int(kExitDamagedFile) << "";
        QTest::newRow("UTF-8 Road.tbt") << "Work01/Road.tbt" << "utf8" << int(kExitDamagedFile) << "";
        QTest::newRow("empty Scale.opt") << "Work01/Scale.opt" << "empty" << int(kExitDamagedFile) << "";
        QTest::newRow("garbage Item.tbt") << "Work01/Item.tbt" << "garbage" << int(kExitDamagedFile) << "";
        // The month of the run cut short: it would print "---" without a word.
        QTest::newRow("truncated month file") << "Data01/200305.01T" << "truncated" << int(kExitDamagedFile)
                                              << "shorter than its header";
        QTest::newRow("empty month file") << "Data01/200305.01T" << "empty" << int(kExitDamagedFile) << "";
        // Without its sections, layout or definition, the
        // report makes no page: the "no pages" message names the file too.
        QTest::newRow("garbage layout") << "Format/air_01.fmt" << "garbage" << int(kExitNoPages)
                                        << QString::fromUtf8("出力結果ファイルが見当たりません\n次のファイルが壊れています");
        QTest::newRow("garbage definition") << "Window/air_01.SCW" << "garbage" << int(kExitNoPages)
                                            << QString::fromUtf8("出力結果ファイルが見当たりません\n次のファイルが壊れています");
        QTest::newRow("text without sections as definition") << "Window/air_01.SCW" << "prose" << int(kExitNoPages)
                                                             << "no section of a report definition";
        // Short list options are damaged, not missing.
        QTest::newRow("truncated list options") << "*" << "truncated" << int(kExitJobFailed)
                                                << QString::fromUtf8("印刷情報ファイル(List.OPT)が途中で終わっている");
    }
    void executableNamesDamagedFiles() {
        QFETCH(QString, file);
        QFETCH(QString, damage);
        QFETCH(int, exit);
        QFETCH(QString, told);
        if (!QFileInfo::exists(GarvelProgram())) QFAIL("the garvel program is not built next to this test");
        const QString sampleJob = SampleCopy();
        QVERIFY(!sampleJob.isEmpty());
        if (!QFileInfo::exists(sampleJob + QStringLiteral("/Data01/200305.01T")))
            QSKIP("the sample's month files are not generated (run sample_convert)");
        const QString options = copy_->path() + QStringLiteral("/run.opt");
        // Entries, periods, stations and values count from zero, so {0} is station 1 of the note
        // above. The options lie beside the job folder, so damaging them leaves the job's own
        // "List.opt" whole.
        QVERIFY(ambrix::testing::WriteBytes(
            options, AirListOptions(sampleJob + QStringLiteral("/List.opt"), 0, 0, "2003,5,1", "2003,5,1", {0}, {0})));

        // This path is searched for in the output letter by letter, so it must be spelled as the
        // program builds it from AMBRIX_HOME or from its argument.
        const QString damaged = file == u"*" ? options : sampleJob + u'/' + file;
        if (!file.isEmpty()) {
            const QByteArray bytes = ambrix::testing::ReadBytes(damaged);
            // A file that is empty already could not be cut or emptied, and the row would test
            // nothing.
            QVERIFY(!bytes.isEmpty());
            // "empty" has no branch below: the array just stays empty and is written like that. A
            // damage name spelled wrongly would do the same, so a new kind needs its own branch.
            QByteArray changed;
            if (damage == u"garbage") {
                // Fixed bytes of a fixed generator: the same garbage every run.
                QRandomGenerator random(56);
                for (int i = 0; i < 2048; ++i) changed += char(random.bounded(256));
            } else if (damage == u"truncated") {
                changed = bytes.left(bytes.size() / 2);
            } else if (damage == u"bom") {
                changed = "\xEF\xBB\xBF" + bytes;
            } else if (damage == u"utf8") {
                changed = ambrix::FromCp932(bytes).toUtf8();
                // Text of ASCII characters alone has the same bytes in both encodings; the file
                // must hold Japanese text for this damage to change it.
                QVERIFY(changed != bytes);
            } else if (damage == u"prose") {
                changed = "This is not a report definition.\r\nNor is this line.\r\n";
            }
            QVERIFY(ambrix::testing::WriteBytes(damaged, changed));
        }

        QProcess garvel;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("AMBRIX_HOME"), sampleJob);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        garvel.setProcessEnvironment(env);
        garvel.start(GarvelProgram(), {QStringLiteral("-F"), options, copy_->path() + QStringLiteral("/rep.emf")});
        QVERIFY(garvel.waitForFinished(300000));
        const QString errors = QString::fromUtf8(garvel.readAllStandardError());
        // Not a QCOMPARE, so that a wrong exit code is shown together with all the program wrote
        // to standard error.
        QVERIFY2(garvel.exitCode() == exit, qPrintable(QString::number(garvel.exitCode()) + u'\n' + errors));
        if (file.isEmpty()) {
            QVERIFY2(!errors.contains(QStringLiteral("File Damaged")), qPrintable(errors));
        } else {
            // The full path and the opening bracket must follow the notice, so a notice about some
            // other file does not pass for this one.
            QVERIFY2(errors.contains(QStringLiteral("File Damaged :") + damaged + QStringLiteral(" (")), qPrintable(errors));
        }
        if (!told.isEmpty()) QVERIFY2(errors.contains(told), qPrintable(errors));
    }

    // A batch run on a work folder that another report job holds says so on
    // standard error and waits, touching no page, until that job lets go.
    void executableWaitsForAnotherReportJob() {
        if (!QFileInfo::exists(GarvelProgram())) QFAIL("the garvel program is not built next to this test");
        const QString sampleJob = SampleCopy();
        QVERIFY(!sampleJob.isEmpty());
        const QString work = sampleJob + QStringLiteral("/Work01/");
        // Stands for a page of the other job. A run that did not wait would delete or overwrite
        // it, which the comparison further down would show.
        QVERIFY(ambrix::testing::WriteBytes(work + QStringLiteral("lbp00001"), "the other job's page"));
        // Held through a pointer, so that the lock can be let go in the middle of the test, at
        // reset(), while the program is waiting.
        auto other = std::make_unique<ReportJobLock>();
        QCOMPARE(other->TryLock(work), ReportJobLock::Result::Held);

        QProcess garvel;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("AMBRIX_HOME"), sampleJob);
        garvel.setProcessEnvironment(env);
        const QString out = copy_->path() + QStringLiteral("/rep.bmp");
        garvel.start(GarvelProgram(), {QStringLiteral("-F"), sampleJob + QStringLiteral("/List.opt"), out});
        QByteArray errors;
        // The message names the work folder, so work must be spelled as the program has it, with
        // the slash at its end.
        const QByteArray waiting = text::WaitingForOtherReportJob(work).toUtf8();
        QVERIFY2(WaitFor(
                     [&] {
                         // No event loop runs here, so this call is what moves the data from the
                         // process. The message may come in pieces; they are collected in errors
                         // and searched as a whole.
                         garvel.waitForReadyRead(50);
                         errors += garvel.readAllStandardError();
                         // Also ends when the program has stopped, so a run that fails early does
                         // not use up the whole minute. The check after the wait then tells the
                         // two cases apart.
                         return errors.contains(waiting) || garvel.state() == QProcess::NotRunning;
                     },
                     60000),
                 errors.constData());
        QVERIFY2(errors.contains(waiting), errors.constData());
        // The program must still be waiting a second later: having told of the other job, it may
        // not go on or give up.
        QVERIFY(!garvel.waitForFinished(1000));
        QCOMPARE(ambrix::testing::ReadBytes(work + QStringLiteral("lbp00001")), QByteArray("the other job's page"));
        QVERIFY(!QFileInfo::exists(copy_->path() + QStringLiteral("/rep0001.bmp")));

        // Lets the lock go. From here the program has to go on by itself, with no new start, and
        // save its own page.
        other.reset();
        QVERIFY(garvel.waitForFinished(300000));
        QCOMPARE(garvel.exitCode(), int(kExitDone));
        QVERIFY(!QImage(copy_->path() + QStringLiteral("/rep0001.bmp")).isNull());
    }

    // Two batch runs on one job, the second started while the first writes
    // its pages, each save exactly the pages they save alone; and a run
    // killed while it holds the work folder lets the next one go on.
    void executableRunsNeverMixPages() {
        if (!QFileInfo::exists(GarvelProgram())) QFAIL("the garvel program is not built next to this test");
        const QString sampleJob = SampleCopy();
        QVERIFY(!sampleJob.isEmpty());
        const QString work = sampleJob + QStringLiteral("/Work01/");
        // A: hourly tables of eight items at two stations for May 2003 (16
        // pages); B: the day values of 1 May 2003 at the same stations.
        const QString optionsA = copy_->path() + QStringLiteral("/A.opt");
        const QString optionsB = copy_->path() + QStringLiteral("/B.opt");
        const QString sample = sampleJob + QStringLiteral("/List.opt");
        // Two stations times eight items make the 16 pages counted below.
        const QByteArray a = AirListOptions(sample, 0, 1, "2003,5,1", "2003,5,31", {0, 3}, {0, 1, 2, 3, 4, 5, 6, 7});
        // Another entry and another period than A, so a page of one job found among the other's
        // differs in its content and not just in its number.
        const QByteArray b = AirListOptions(sample, 3, 0, "2003,5,1", "2003,5,1", {0, 3}, {0, 1, 2, 3, 4, 5, 6, 8, 11});
        QVERIFY(!a.isEmpty() && !b.isEmpty());
        QVERIFY(ambrix::testing::WriteBytes(optionsA, a));
        QVERIFY(ambrix::testing::WriteBytes(optionsB, b));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("AMBRIX_HOME"), sampleJob);
        auto start = [&](QProcess& p, const QString& options, const QString& folder) {
            // Emptied first, so that pages of an earlier run cannot pass for those of this one;
            // then made again, because a run refuses a missing output folder.
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
            p.setProcessEnvironment(env);
            p.start(GarvelProgram(), {QStringLiteral("-F"), options, folder + QStringLiteral("/page.bmp")});
        };
        auto finished = [](QProcess& p) {
            // The exit status is tested as well, since the exit code of a process that was killed
            // or crashed says nothing.
            return p.waitForFinished(300000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == kExitDone;
        };
        const QString outA = copy_->path() + QStringLiteral("/A");
        const QString outB = copy_->path() + QStringLiteral("/B");
        QProcess alone;
        start(alone, optionsA, outA);
        QVERIFY(finished(alone));
        // The pages of each job run alone are the measure for the runs side by side. This needs
        // the same options to give the same bytes every time.
        const auto pagesA = FolderFiles(outA);
        start(alone, optionsB, outB);
        QVERIFY(finished(alone));
        const auto pagesB = FolderFiles(outB);
        // Fixes the counts, so that two empty folders cannot count as equal later on.
        QCOMPARE(pagesA.size(), 16);
        QCOMPARE(pagesB.size(), 2);

        auto firstPageWritten = [&] { return QFileInfo::exists(work + QStringLiteral("lbp00001")); };
        // The runs before left this file behind. Without removing it, the wait below would end at
        // once, and B could start before A had the work folder.
        QDir(work).remove(QStringLiteral("lbp00001"));
        QProcess runA, runB;
        start(runA, optionsA, outA);
        // A page in the work folder means that A is past taking the lock, since the engine runs
        // only while it is held.
        QVERIFY(WaitFor(firstPageWritten, 60000));
        start(runB, optionsB, outB);
        QVERIFY(finished(runA));
        QVERIFY(finished(runB));
        QVERIFY(FolderFiles(outA) == pagesA);
        QVERIFY(FolderFiles(outB) == pagesB);

        // A longer job (the hourly tables of six months, 96 pages) killed
        // with SIGKILL while it writes its pages: B, waiting for it, goes on
        // and saves its own pages.
        const QString optionsLong = copy_->path() + QStringLiteral("/long.opt");
        QVERIFY(ambrix::testing::WriteBytes(
            optionsLong, AirListOptions(sample, 0, 3, "2003,4,1", "2003,9,30", {0, 3}, {0, 1, 2, 3, 4, 5, 6, 7})));
        QDir(work).remove(QStringLiteral("lbp00001"));
        start(runA, optionsLong, outA);
        QVERIFY(WaitFor(firstPageWritten, 60000));
        start(runB, optionsB, outB);
        QByteArray errors;
        QVERIFY(WaitFor(
            [&] {
                // Read bit by bit as in the test of the single waiting run; the loop also ends if
                // B stops early.
                runB.waitForReadyRead(50);
                errors += runB.readAllStandardError();
                return errors.contains(text::WaitingForOtherReportJob(work).toUtf8()) ||
                       runB.state() == QProcess::NotRunning;
            },
            60000));
        QVERIFY2(errors.contains(text::WaitingForOtherReportJob(work).toUtf8()), errors.constData());
        // Killed only after B has said that it waits. Killed sooner, A could be gone before B
        // asked for the lock, and the step from waiting to holding would go untested.
        runA.kill();
        QVERIFY(runA.waitForFinished(60000));
        // Shows that A was still running when it was killed. No code of A ran to let go of the
        // lock, so B must be able to take it over without that.
        QCOMPARE(runA.exitStatus(), QProcess::CrashExit);
        QVERIFY(finished(runB));
        // A left pages of its own in the work folder when it died, and none of them may appear
        // among B's.
        QVERIFY(FolderFiles(outB) == pagesB);
    }

    void executableNamesAMissingListOptionsFile() {
        if (!QFileInfo::exists(GarvelProgram())) QFAIL("the garvel program is not built next to this test");
        const QString sampleJob = SampleCopy();
        QVERIFY(!sampleJob.isEmpty());
        QProcess garvel;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("AMBRIX_HOME"), sampleJob);
        garvel.setProcessEnvironment(env);
        // The job folder has a "List.opt" of its own. The run must fail with the path it was given
        // and not fall back to that file.
        const QString missing = copy_->path() + QStringLiteral("/elsewhere/List.opt");
        garvel.start(GarvelProgram(), {QStringLiteral("-F"), missing, copy_->path() + QStringLiteral("/rep.bmp")});
        QVERIFY(garvel.waitForFinished(60000));
        QCOMPARE(garvel.exitCode(), int(kExitJobFailed));
        const QString errors = QString::fromUtf8(garvel.readAllStandardError());
        QVERIFY2(errors.contains(missing), qPrintable(errors));
    }

    void executableSavesTheSampleJobsPages() {
        if (!QFileInfo::exists(GarvelProgram())) QFAIL("the garvel program is not built next to this test");
        QVERIFY(!SampleCopy().isEmpty());
        const QTemporaryDir& copy = *copy_;
        // The blank in the folder name takes the quoted form of the command line through the whole
        // program: from its arguments into one line and back into tokens.
        QVERIFY(QDir().mkpath(copy.path() + QStringLiteral("/out pages")));
        QProcess garvel;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("AMBRIX_HOME"), copy.path() + QStringLiteral("/job"));
        garvel.setProcessEnvironment(env);
        garvel.start(GarvelProgram(), {QStringLiteral("-F"), copy.path() + QStringLiteral("/job/List.opt"),
                                       copy.path() + QStringLiteral("/out pages/report.jpg")});
        QVERIFY(garvel.waitForFinished(300000));
        QCOMPARE(garvel.exitCode(), int(kExitDone));
        // A null image means a missing or unreadable file, so this covers both.
        QVERIFY(!QImage(copy.path() + QStringLiteral("/out pages/report0001.jpg")).isNull());
    }

    // The sample page saved as a workbook: the daily means of May 2003 (NO2
    // at station 1, recounted from the source file by hand) in their cells.
    void executableSavesTheSampleJobsPageAsWorkbook() {
        if (!QFileInfo::exists(GarvelProgram())) QFAIL("the garvel program is not built next to this test");
        if (!ambrix::testing::HaveUnzip()) QSKIP("unzip is not installed: the workbook cannot be read back");
        QVERIFY(!SampleCopy().isEmpty());
        const QTemporaryDir& copy = *copy_;
        QProcess garvel;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("AMBRIX_HOME"), copy.path() + QStringLiteral("/job"));
        garvel.setProcessEnvironment(env);
        garvel.start(GarvelProgram(), {QStringLiteral("-F"), copy.path() + QStringLiteral("/job/List.opt"),
                                       copy.path() + QStringLiteral("/page.xlsx")});
        QVERIFY(garvel.waitForFinished(300000));
        QCOMPARE(garvel.exitCode(), int(kExitDone));
        const auto book = ambrix::testing::ReadWorkbook(copy.path() + QStringLiteral("/page0001.xlsx"));
        QVERIFY(book.has_value());
        // Day rows in page order; the means stand in one column, one row each.
        QStringList means;
        // Searches an area and not fixed cells, so the layout may move the table a little. Rows
        // are the outer loop, so the means are collected from top to bottom, each with its column:
        // 71.3 in column 4 would be kept as "71.3@4".
        for (int row = 1; row <= 200; ++row) {
            for (int col = 1; col <= 10; ++col) {
                const QString text = book->cells.value(ambrix::testing::CellRef(col, row)).text.trimmed();
                if (text == u"71.3" || text == u"66.3" || text == u"59.5" || text == u"55.8" || text == u"33.2")
                    means << QStringLiteral("%1@%2").arg(text).arg(col);
            }
        }
        // Each of the five values must be found once. One that is missing, or that stands a second
        // time within the area, changes the count.
        QCOMPARE(means.size(), 5);
        // The five means are in one column of the sheet.
        const QString column = means.first().section(u'@', 1);
        for (const QString& m : means) QCOMPARE(m.section(u'@', 1), column);
        // The first one found is the topmost, so this also checks where the order of the days
        // begins.
        QCOMPARE(means.first().section(u'@', 0, 0), QStringLiteral("71.3"));
    }
};

// Makes the application object before the tests run; the windows that BatchOutputRun and
// CommonConditionsAlone create in this process cannot exist without a QApplication.
QTEST_MAIN(GarvelMainTest)
#include "garvel_main_qtest.moc"

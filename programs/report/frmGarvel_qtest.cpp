// The main window: report groups and their ticks, the station list, the
// period boxes and what reaches "List.opt", the checks before a run, the
// output run with a stand-in engine, and the condition windows it opens.
#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QtTest>
#include <functional>

#include "common_texts.h"
#include "data_file_names.h"
#include "file_dialog.h"
#include "frmErrMsgBox.h"
#include "frmGarvel.h"
#include "frmListOption.h"
#include "frmOptions.h"
#include "frmPreView.h"
#include "instance_flags.h"
#include "output_run.h"
#include "page_printer.h"
#include "program_start.h"
#include "report_job_lock.h"
#include "report_test_support.h"
#include "report_texts.h"
#include "tool_icons.h"

using namespace garvel;
using garvel::testing::CountingPrinter;
using garvel::testing::FakeEngine;

namespace {

// Answers the save dialog with a fixed name, or cancels.
class FakeFileDialogs : public ambrix::FileDialogs {
public:
    FakeFileDialogs() { ambrix::SetFileDialogs(this); }
    ~FakeFileDialogs() override { ambrix::SetFileDialogs(nullptr); }
    std::optional<ambrix::FileDialogAnswer> Show(const ambrix::FileDialogRequest& request) override {
        requests << request.filters.join(u';');
        if (answer.isEmpty()) return std::nullopt;
        return ambrix::FileDialogAnswer{answer, 0};
    }
    QString answer;
    QStringList requests;
};

// Runs a hook when a document ends, as the user acting while a page loop
// lets events through.
class HookedPrinter : public CountingPrinter {
public:
    bool EndDocument() override {
        const bool done = CountingPrinter::EndDocument();
        if (afterDocument) afterDocument(documents);
        return done;
    }
    std::function<void(int)> afterDocument;
};

// An engine that lets events through while it runs, as the library's
// message pump does, and stops when cancelled.
class PumpingEngine : public FakeEngine {
public:
    int32_t PrintOutJob(int16_t a, int16_t b, const int16_t* c, const int16_t* d, double* e, const char* path) override {
        if (whileRunning) whileRunning();
        QCoreApplication::processEvents();
        if (cancelled) return -1;
        return FakeEngine::PrintOutJob(a, b, c, d, e, path);
    }
    void MirovantCancel() override { cancelled = true; }
    std::function<void()> whileRunning;
    bool cancelled = false;
};

// Takes the file the desktop would open, in place of its viewer.
class UrlCatcher : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl& url) { urls << url; }

public:
    QList<QUrl> urls;
};

}  // namespace

class MainWindowTest : public QObject, garvel::testing::ReportJobTest {
    Q_OBJECT

private:
    std::unique_ptr<ambrix::testing::FakeProcesses> processes;
    std::unique_ptr<frmGarvel> window;
    FakeEngine engine;
    QList<int> ended;
    QList<QStringList> confirmations;  // Label1, Label2, Text1 of each confirmation box
    bool confirmAnswer = true;

    // A loaded window on the fixture job, with every modal step answered here.
    frmGarvel& Open() {
        window = std::make_unique<frmGarvel>();
        window->SetListingEngine(&engine);
        MainWindowDialogs dialogs;
        dialogs.chooseStations = [](QWidget*) { return std::optional<QList<int>>(QList<int>{2, 0}); };
        dialogs.confirmOutput = [this](ambrix::frmErrMsgBox& box) {
            confirmations << QStringList{box.Label1()->text(), box.Label2()->text(), box.Text1()->toPlainText(),
                                         box.cmdOption()->isEnabled() ? QStringLiteral("details") : QString()};
            return confirmAnswer;
        };
        dialogs.selectPrinter = [] { return 0; };
        window->SetDialogs(dialogs);
        window->SetEndProgram([this](int code) { ended << code; });
        window->Load();
        return *window;
    }

    static QTableWidgetItem* Cell(frmGarvel& w, int row, int column) { return w.vaSpread1()->item(row - 1, column - 1); }
    static bool Checkable(frmGarvel& w, int row, int column) {
        return Cell(w, row, column)->flags().testFlag(Qt::ItemIsUserCheckable);
    }
    static void Tick(frmGarvel& w, int row, int column, bool on = true) {
        Cell(w, row, column)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    static bool Ticked(frmGarvel& w, int row, int column) { return Cell(w, row, column)->checkState() == Qt::Checked; }
    static QList<int> ListPositions(frmGarvel& w) {
        QList<int> positions;
        for (int i = 0; i < w.lstStaEdit()->count(); ++i) positions << w.lstStaEdit()->item(i)->data(Qt::UserRole).toInt();
        return positions;
    }
    static void SetBoxes(frmGarvel& w, std::initializer_list<std::pair<int, const char*>> boxes) {
        for (const auto& [box, value] : boxes) w.txtDate(box)->setText(QString::fromLatin1(value));
    }
private slots:
    void init() {
        QVERIFY(StartJob());
        processes = std::make_unique<ambrix::testing::FakeProcesses>();
        engine = FakeEngine();
        ended.clear();
        confirmations.clear();
        confirmAnswer = true;
    }
    void cleanup() {
        window.reset();
        processes.reset();
        EndJob();
    }

    void loadShowsTheFirstReadableGroup() {
        frmGarvel& w = Open();
        QVERIFY(ended.isEmpty());
        QCOMPARE(CurrentReportGroup(), 1);
        QCOMPARE(w.SSPanel1()->text(), QStringLiteral("大気質帳票"));
        // Groups 1 and 4 have menus: two entries, the first checked.
        QCOMPARE(w.mnuDispList()->actions().size(), 2);
        QCOMPARE(w.mnuDispList()->actions()[1]->text(), QStringLiteral("水質帳票"));
        QVERIFY(w.mnuDispList()->actions()[0]->isChecked());
        // Report 1 offers every period, report 2 the month only, report 3 is
        // not usable and stays an empty locked row.
        QCOMPARE(Cell(w, 1, 1)->text(), QStringLiteral("１時間値の測定結果表"));
        for (int c = 2; c <= 5; ++c) QVERIFY(Checkable(w, 1, c));
        QVERIFY(!Checkable(w, 2, 2) && Checkable(w, 2, 3) && !Checkable(w, 2, 4) && !Checkable(w, 2, 5));
        QVERIFY(Cell(w, 3, 1)->text().isEmpty());
        QVERIFY(!Checkable(w, 3, 3));
        // The group values the engine needs come from the menus.
        QCOMPARE(ListOpts().groups[4].closingValue, qint16(5));
        QCOMPARE(ListOpts().groups[4].entryCounter, qint16(3));
        // Defaults: the first two stations, 2009-04-01 everywhere, confirmed values.
        QCOMPARE(ListPositions(w), (QList<int>{0, 1}));
        QCOMPARE(w.lstStaEdit()->item(1)->text(), QStringLiteral("南局"));
        QCOMPARE(w.txtDate(0)->text(), QStringLiteral("2009"));
        QCOMPARE(w.txtDate(4)->text(), QStringLiteral("4"));
        QCOMPARE(w.txtDate(11)->text(), QStringLiteral("1"));
        QCOMPARE(w.tabDataType()->currentIndex(), 1);
        QVERIFY(w.mnuDispType(1)->isChecked());
        // The station add menu lists every station after its hidden "(なし)".
        QVERIFY(!w.mnuStaAdd(0)->isVisible());
        QCOMPARE(w.mnuStaAdd(3)->text(), QStringLiteral("東局"));
        // The window wrote its instance flag.
        QVERIFY(QFileInfo::exists(ambrix::InstanceFlagPath(QStringLiteral("Garvel"))));
    }

    // On the sample job, as a new user first sees it: every report name on
    // one line of its cell, a good number of grid rows, the station list and
    // each period box wide and high enough for what they hold, the whole
    // window on a laptop's screen.
    void sampleJobWindowOpensReadable() {
        QTemporaryDir copy;
        QVERIFY(copy.isValid());
        QProcess cp;
        cp.start(QStringLiteral("cp"), {QStringLiteral("-r"), QStringLiteral(AMBRIX_SOURCE_DIR "/sample"),
                                        copy.path() + QStringLiteral("/job")});
        QVERIFY(cp.waitForFinished(60000) && cp.exitCode() == 0);
        ambrix::ProgramFolderSet(copy.path() + QStringLiteral("/job"));
        QVERIFY(ambrix::ProgramStart());
        ListOpts() = ambrix::ListOptions();
        ReportMenu() = {};
        window = std::make_unique<frmGarvel>();
        window->SetEndProgram([this](int code) { ended << code; });
        QVERIFY(window->Load());
        frmGarvel& w = *window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();

        const QRect screen = w.screen()->availableGeometry();
        QVERIFY2(screen.width() >= 1024, "the test screen is smaller than a laptop's");
        QVERIFY(w.frameGeometry().width() <= screen.width() && w.frameGeometry().height() <= screen.height());

        QTableWidget* grid = w.vaSpread1();
        int names = 0;
        for (int r = 0; r < grid->rowCount(); ++r) {
            const QString name = grid->item(r, 0)->text();
            if (name.isEmpty()) continue;
            ++names;
            QVERIFY2(grid->columnWidth(0) >= grid->fontMetrics().horizontalAdvance(name) + 8, qPrintable(name));
        }
        QVERIFY(names > 0);
        for (int c = 1; c < 5; ++c)
            QVERIFY(grid->columnWidth(c) >= grid->fontMetrics().horizontalAdvance(grid->horizontalHeaderItem(c)->text()));
        QVERIFY(grid->viewport()->height() >= 12 * grid->rowHeight(0));

        QListWidget* stations = w.lstStaEdit();
        QVERIFY(stations->viewport()->height() >= 5 * stations->sizeHintForRow(0));
        for (int i = 0; i < stations->count(); ++i)
            QVERIFY(stations->viewport()->width() >= stations->fontMetrics().horizontalAdvance(stations->item(i)->text()));
        for (int box = 0; box < kDateBoxes; ++box) {
            QLineEdit* edit = w.txtDate(box);
            QVERIFY(edit->isVisible());
            const QRect inWindow(edit->mapTo(&w, QPoint(0, 0)), edit->size());
            QVERIFY(w.rect().contains(inWindow));
            QVERIFY2(edit->width() >= edit->fontMetrics().horizontalAdvance(edit->text()) + 6, qPrintable(edit->text()));
        }

        const QString shots = qEnvironmentVariable("AMBRIX_SCREENSHOT_DIR");
        if (!shots.isEmpty()) QVERIFY(w.grab().save(shots + QStringLiteral("/garvel-main.png")));
        window.reset();
    }

    void onlyExistingStationsByDefault() {
        garvel::testing::SetStations({{7, u"唯一局", QDate(2000, 1, 1)}});
        frmGarvel& w = Open();
        QCOMPARE(ListPositions(w), QList<int>{0});
    }

    void noReadableMenuEndsTheProgram() {
        for (const QString& menu : QDir(job().MenuFolder()).entryList(QDir::Files)) QFile::remove(job().MenuFolder() + menu);
        window = std::make_unique<frmGarvel>();
        window->SetEndProgram([this](int code) { ended << code; });
        QVERIFY(!window->Load());
        QCOMPARE(ended, QList<int>{1});
        QCOMPARE(window->exitCode(), 1);
        QCOMPARE(sink().shown.size(), 1);
        QCOMPARE(sink().shown[0].text, QStringLiteral("帳票情報ファイルを検索できませんでした。\nプログラムを終了します"));
        QCOMPARE(sink().shown[0].icon, ambrix::MessageIcon::Critical);
        QVERIFY(!QFileInfo::exists(ambrix::InstanceFlagPath(QStringLiteral("Garvel"))));
    }

    void ticksSurviveGroupChanges() {
        frmGarvel& w = Open();
        Tick(w, 1, 2);
        Tick(w, 2, 3);
        w.ToolbarClick(QStringLiteral("A_List"));  // next readable group: 4
        QCOMPARE(CurrentReportGroup(), 4);
        QCOMPARE(w.SSPanel1()->text(), QStringLiteral("水質帳票"));
        QVERIFY(w.mnuDispList()->actions()[1]->isChecked() && !w.mnuDispList()->actions()[0]->isChecked());
        QVERIFY(!Ticked(w, 1, 2));
        Tick(w, 2, 4);  // report 2 of group 4 offers the year only
        w.ToolbarClick(QStringLiteral("A_List"));  // past 10 back to 1
        QCOMPARE(CurrentReportGroup(), 1);
        QVERIFY(Ticked(w, 1, 2) && Ticked(w, 2, 3) && !Ticked(w, 1, 3));
        w.mnuDispList_Click(1);
        QCOMPARE(CurrentReportGroup(), 4);
        QVERIFY(Ticked(w, 2, 4));
        w.ToolbarClick(QStringLiteral("B_List"));
        QCOMPARE(CurrentReportGroup(), 1);
        QVERIFY(Ticked(w, 1, 2));
        // The record holds every group's ticks by period flag.
        QCOMPARE(ListOpts().Selection(1, 1)[ambrix::kSelPeriodFlags + 0], qint16(1));
        QCOMPARE(ListOpts().Selection(1, 2)[ambrix::kSelPeriodFlags + 1], qint16(1));
        QCOMPARE(ListOpts().Selection(4, 2)[ambrix::kSelPeriodFlags + 2], qint16(1));
    }

    void groupSwitchWaitsForItsMenu() {
        frmGarvel& w = Open();
        Tick(w, 1, 4);
        QFile::remove(job().MenuFolder() + QStringLiteral("Menu4.SCW"));
        w.mnuDispList_Click(1);
        // Group 4 could not be read: group 1 stays, with its grid and ticks.
        QCOMPARE(CurrentReportGroup(), 1);
        QCOMPARE(w.SSPanel1()->text(), QStringLiteral("大気質帳票"));
        QVERIFY(Ticked(w, 1, 4));
        QVERIFY(w.mnuDispList()->actions()[0]->isChecked());
        w.ToolbarClick(QStringLiteral("A_List"));  // only group 1 reads now
        QCOMPARE(CurrentReportGroup(), 1);
        QVERIFY(Ticked(w, 1, 4));
        QVERIFY(ended.isEmpty());
    }

    void clearKeepsTheConditions() {
        frmGarvel& w = Open();
        ambrix::ReportSelection& water = ListOpts().Selection(4, 1);
        water[0] = 7;
        water[49] = 3;
        water[ambrix::kSelPeriodFlags + 2] = 1;
        ListOpts().Selection(1, 1)[ambrix::kSelStationSet] = 2;
        Tick(w, 1, 2);
        Tick(w, 2, 3);
        w.ToolbarClick(QStringLiteral("ChkCls"));
        QVERIFY(!Ticked(w, 1, 2) && !Ticked(w, 2, 3));
        for (int g = 1; g <= 10; ++g)
            for (int r = 1; r <= 30; ++r)
                for (int p = 0; p < 4; ++p) QCOMPARE(ListOpts().Selection(g, r)[ambrix::kSelPeriodFlags + p], qint16(0));
        QCOMPARE(water[0], qint16(7));
        QCOMPARE(water[49], qint16(3));
        QCOMPARE(ListOpts().Selection(1, 1)[ambrix::kSelStationSet], qint16(2));
    }

    void periodsReachTheListOptions_data() {
        QTest::addColumn<int>("firstLine");  // 1-based line of the period's start
        QTest::addColumn<QStringList>("boxes");  // box=value pairs
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("day") << 1 << QStringList{"0=2009", "1=2", "2=28"} << "2009,2,28" << "2009,2,28";
        QTest::newRow("month of February") << 3 << QStringList{"3=2009", "4=2"} << "2009,2,1" << "2009,2,28";
        QTest::newRow("leap February") << 3 << QStringList{"3=2008", "4=2"} << "2008,2,1" << "2008,2,29";
        QTest::newRow("December") << 3 << QStringList{"3=2009", "4=12"} << "2009,12,1" << "2009,12,31";
        QTest::newRow("fiscal year ends 31 March") << 5 << QStringList{"5=2009"} << "2009,4,1" << "2010,3,31";
        QTest::newRow("free period") << 7 << QStringList{"6=2009", "7=1", "8=31", "9=2009", "10=3", "11=2"}
                                      << "2009,1,31" << "2009,3,2";
    }

    void periodsReachTheListOptions() {
        QFETCH(int, firstLine);
        QFETCH(QStringList, boxes);
        QFETCH(QString, start);
        QFETCH(QString, end);
        frmGarvel& w = Open();
        for (const QString& pair : boxes) w.txtDate(pair.section(u'=', 0, 0).toInt())->setText(pair.section(u'=', 1));
        w.tabDataType()->setCurrentIndex(2);
        QVERIFY(w.DataSet(1));
        const QStringList lines = garvel::testing::WorkFileLines(QStringLiteral("List.opt"));
        QCOMPARE(lines.value(firstLine - 1), start);
        QCOMPARE(lines.value(firstLine), end);
        QCOMPARE(lines.value(14), QStringLiteral("2"));  // the final values' tab
        // Station set 0: the two default stations at positions 0 and 1.
        QCOMPARE(lines.value(15 + 10 * 91 + 1), QStringLiteral("2,0,0,1,0,0,0,0,0,0,0"));
    }

    void dateBoxesNormaliseAndRefuse() {
        frmGarvel& w = Open();
        QLineEdit* month = w.txtDate(4);
        // Leaving the box through the window's focus handling: month 13 rolls the year.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(month, &in);
        month->setText(QStringLiteral("13"));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(month, &out);
        QCOMPARE(w.txtDate(3)->text(), QStringLiteral("2010"));
        QCOMPARE(month->text(), QStringLiteral("1"));
        // A text that is not a number gets back what the box held.
        w.DateBoxEnter(1);
        w.txtDate(1)->setText(QStringLiteral("x"));
        QVERIFY(!w.DateBoxLeave(1));
        QCOMPARE(w.txtDate(1)->text(), QStringLiteral("4"));
        // Day 0 is the last day of the month before; the whole group follows.
        SetBoxes(w, {{6, "2009"}, {7, "3"}, {8, "0"}});
        QVERIFY(w.DateBoxLeave(8));
        QCOMPARE(w.txtDate(7)->text(), QStringLiteral("2"));
        QCOMPARE(w.txtDate(8)->text(), QStringLiteral("28"));
        // Spin buttons step and normalise: December + 1 is January of the next year.
        SetBoxes(w, {{9, "2009"}, {10, "12"}, {11, "31"}});
        w.DateSpin(10, 1);
        QCOMPARE(w.txtDate(9)->text(), QStringLiteral("2010"));
        QCOMPARE(w.txtDate(10)->text(), QStringLiteral("1"));
        // The fiscal year is left as typed, but never beyond a year the system holds.
        w.DateBoxEnter(5);
        w.txtDate(5)->setText(QStringLiteral("99999"));
        QVERIFY(!w.DateBoxLeave(5));
        QCOMPARE(w.txtDate(5)->text(), QStringLiteral("2009"));
    }

    void sixthStationIsRefused() {
        frmGarvel& w = Open();
        w.mnuStaAdd_Click(3);
        w.mnuStaAdd_Click(3);
        w.mnuSta_Click(0);  // the chooser answers positions 2 and 0: only the first fits
        QCOMPARE(ListPositions(w), (QList<int>{0, 1, 2, 2, 2}));
        QCOMPARE(Messages(), QStringList{QStringLiteral("測定局は 5 つ以上指定できません")});
        QCOMPARE(sink().shown.last().icon, ambrix::MessageIcon::Warning);
        w.mnuStaAdd_Click(1);
        QCOMPARE(w.lstStaEdit()->count(), 5);
        QCOMPARE(Messages().size(), 2);
        QCOMPARE(Messages().last(), QStringLiteral("測定局は 5 つ以上指定できません"));
    }

    void stationsMoveRoundTheEnds() {
        frmGarvel& w = Open();
        w.mnuStaAdd_Click(3);
        QCOMPARE(ListPositions(w), (QList<int>{0, 1, 2}));
        w.lstStaEdit()->setCurrentRow(0);
        w.mnuStaCtl_Click(0);  // the first moved up goes last
        QCOMPARE(ListPositions(w), (QList<int>{1, 2, 0}));
        QCOMPARE(w.lstStaEdit()->currentRow(), 2);
        w.mnuStaCtl_Click(1);  // the last moved down goes first
        QCOMPARE(ListPositions(w), (QList<int>{0, 1, 2}));
        w.lstStaEdit()->setCurrentRow(1);
        w.mnuStaCtl_Click(1);
        QCOMPARE(ListPositions(w), (QList<int>{0, 2, 1}));
        QCOMPARE(w.lstStaEdit()->item(2)->text(), QStringLiteral("南局"));
        w.mnuStaCtl_Click(3);  // delete the selected one
        QCOMPARE(ListPositions(w), (QList<int>{0, 2}));
        // The pop-up offers moving only with two entries, deleting with one.
        w.mnuStaCtl_Click(4);
        w.StationPopupPrepare();
        QVERIFY(!w.mnuStaCtl(3)->isEnabled() && !w.mnuStaCtl(0)->isEnabled());
        w.mnuStaAdd_Click(1);
        w.StationPopupPrepare();
        QVERIFY(w.mnuStaCtl(3)->isEnabled() && !w.mnuStaCtl(1)->isEnabled());
    }

    void outputCheckMessages() {
        frmGarvel& w = Open();
        w.lstStaEdit()->clear();
        w.mnuFile_Click(1);
        QCOMPARE(Messages(), QStringList{QStringLiteral("測定局が選択されていません。")});

        w.mnuStaAdd_Click(1);
        w.mnuFile_Click(1);
        QCOMPARE(Messages().last(), QStringLiteral("出力帳票の選択が行われておりません。"));

        // A reversed free period stops the run though no free-period report is ticked.
        Tick(w, 1, 3);
        SetBoxes(w, {{6, "2009"}, {7, "5"}, {8, "1"}, {9, "2009"}, {10, "4"}, {11, "30"}});
        w.mnuFile_Click(1);
        QCOMPARE(Messages().last(), QStringLiteral("対象期間の開始終了日の設定が逆行しています"));
        QVERIFY(confirmations.isEmpty());
        QVERIFY(engine.paths.isEmpty());

        // The month of 2009/2 without a data file of station 1 (confirmed kind).
        SetBoxes(w, {{9, "2009"}, {10, "6"}, {3, "2009"}, {4, "2"}});
        confirmAnswer = false;
        w.mnuFile_Click(1);
        QCOMPARE(confirmations.size(), 1);
        const QString file = ambrix::DataFileNameGet(2009, 2, 1, 1);
        QCOMPARE(confirmations[0][0], QStringLiteral("選択帳票数： 1  (大気：1, 水質：0, )"));
        QCOMPARE(confirmations[0][1], QStringLiteral("> Error：データファイルが存在していない期間があります。\n\n"
                                                     "以上の選択帳票数で印刷プレビューを行います。\nよろしいですか？"));
        QCOMPARE(confirmations[0][2], QStringLiteral("(月) File Not Found : ") + file + u'\n');
        QCOMPARE(confirmations[0][3], QStringLiteral("details"));
        // Cancel in the box: nothing ran.
        QVERIFY(engine.paths.isEmpty());
    }

    void outputCheckCollect_data() {
        QTest::addColumn<int>("period");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QStringList>("present");  // "yyyy-mm/station" data files that exist
        QTest::addColumn<QStringList>("missing");  // expected detail lines, as "yyyy-mm/station"
        QTest::addColumn<bool>("early");
        QTest::newRow("31 Jan to 2 Mar checks three months")
            << 3 << QDate(2009, 1, 31) << QDate(2009, 3, 2) << QStringList{"2009-01/1", "2009-03/1", "2009-01/2", "2009-02/2", "2009-03/2"}
            << QStringList{"2009-02/1"} << true;
        QTest::newRow("15 Jan to 10 Feb checks two")
            << 3 << QDate(2009, 1, 15) << QDate(2009, 2, 10) << QStringList{} << QStringList{"2009-01/1", "2009-02/1", "2009-01/2", "2009-02/2"} << true;
        QTest::newRow("two stations missing one month each")
            << 1 << QDate(2009, 3, 1) << QDate(2009, 3, 31) << QStringList{} << QStringList{"2009-03/1", "2009-03/2"} << false;
    }

    void outputCheckCollect() {
        QFETCH(int, period);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QStringList, present);
        QFETCH(QStringList, missing);
        QFETCH(bool, early);
        ambrix::ListOptions record;
        for (int p = 0; p < 4; ++p) {
            record.periodStart[p] = QDate(2009, 3, 1);
            record.periodEnd[p] = QDate(2009, 3, 1);
        }
        record.periodStart[period] = start;
        record.periodEnd[period] = end;
        record.dataKind = 1;
        record.stationSets[0].count = 2;
        record.stationSets[0].stations = {0, 1};
        record.Selection(1, 1)[ambrix::kSelPeriodFlags + period] = 1;
        auto name = [](const QString& key) {
            const QDate month = QDate::fromString(key.section(u'/', 0, 0), QStringLiteral("yyyy-MM"));
            return ambrix::DataFileNameGet(month.year(), month.month(), key.section(u'/', 1).toInt(), 1);
        };
        // A present month is a whole file of one item: the check names a
        // file too short for its header as damaged.
        for (const QString& key : present) {
            const QDate month = QDate::fromString(key.section(u'/', 0, 0), QStringLiteral("yyyy-MM"));
            QByteArray bytes(2 + 2 + 2 * 24 * month.daysInMonth(), '\0');
            bytes[0] = 1;
            QVERIFY(ambrix::testing::WriteBytes(name(key), bytes));
        }
        const OutputCheckFindings f = OutputCheckCollect(record);
        QCOMPARE(f.stop, OutputCheckStop::None);
        QCOMPARE(f.total, 1);
        QString expected;
        const QString periodName = text::kPeriodNames[period];
        for (int station : {1, 2}) {
            for (const QString& key : missing)
                if (key.endsWith(u'/' + QString::number(station)))
                    expected += u'(' + periodName + QStringLiteral(") File Not Found : ") + name(key) + QStringLiteral("\r\n");
            // Station 2 starts measuring on 2009-02-15.
            if (station == 2 && early)
                expected += u'(' + periodName + QStringLiteral(") Before Station_Start_Day : (南局) ") +
                            start.toString(QStringLiteral("yy/MM/dd")) + QStringLiteral(" < 09/02/15\r\n");
        }
        QCOMPARE(f.detail, expected);
        QCOMPARE(f.missingFile, !missing.isEmpty());
        QCOMPARE(f.earlyPeriod, early);
        // The error lines come once, whatever the number of details.
        const QString message = OutputCheckMessage(f, QStringLiteral("ファイル出力"));
        QCOMPARE(message.count(QStringLiteral("データファイルが存在していない")), missing.isEmpty() ? 0 : 1);
        QCOMPARE(message.count(QStringLiteral("測定開始日以前")), early ? 1 : 0);
    }

    void fiscalYearChecksTwelveMonths() {
        ambrix::ListOptions record;
        for (int p = 0; p < 4; ++p) record.periodStart[p] = record.periodEnd[p] = QDate(2009, 4, 1);
        record.periodEnd[2] = QDate(2010, 3, 31);
        record.stationSets[0].count = 1;
        record.Selection(4, 2)[ambrix::kSelPeriodFlags + 2] = 1;
        const OutputCheckFindings f = OutputCheckCollect(record);
        QCOMPARE(f.detail.count(QStringLiteral("File Not Found")), 12);
        QVERIFY(f.detail.contains(ambrix::DataFileNameGet(2010, 3, 1, 0)));
        QVERIFY(!f.earlyPeriod);
    }

    void fileOutputSavesEveryPage() {
        frmGarvel& w = Open();
        FakeFileDialogs dialogs;
        const QString out = job().path(QStringLiteral("out put/rep"));
        QVERIFY(QDir().mkpath(job().path(QStringLiteral("out put"))));
        dialogs.answer = out;  // typed without an extension: the chosen filter's is added
        engine.pages = 3;
        // An old page 4 is deleted before the run, so it is not counted.
        ambrix::testing::WriteBytes(job().WorkFolder() + QStringLiteral("lbp00004"), garvel::testing::DrawPageBytes(4));
        w.mnuStaAdd_Click(3);
        Tick(w, 1, 2);
        w.mnuFile_Click(0);
        QCOMPARE(engine.paths, QStringList{QStringLiteral("<null>")});
        QCOMPARE(Pages().pageMax, 3);
        for (int p = 1; p <= 3; ++p) QVERIFY2(QFileInfo::exists(out + QStringLiteral("%1.bmp").arg(p, 4, 10, QLatin1Char('0'))), qPrintable(QString::number(p)));
        QVERIFY(!QFileInfo::exists(out + QStringLiteral("0004.bmp")));
        QVERIFY(!QImage(out + QStringLiteral("0002.bmp")).isNull());
        QVERIFY(Messages().isEmpty());
        QVERIFY(!QFileInfo::exists(job().WorkFolder() + QStringLiteral("lbp00004")));
        QCOMPARE(confirmations.size(), 1);
        QVERIFY(confirmations[0][1].contains(QStringLiteral("ファイル出力を行います。")));
        // "List.opt" was written before the check: three stations and the tick.
        const QStringList lines = garvel::testing::WorkFileLines(QStringLiteral("List.opt"));
        QCOMPARE(lines.value(15 + 10 * 91 + 1), QStringLiteral("3,0,0,1,0,2,0,0,0,0,0"));
        QCOMPARE(lines.value(16), QStringLiteral("1,0,0,0"));
        // The preview stays loaded and hidden; the zoom level is back.
        QVERIFY(w.preview() != nullptr && !w.preview()->isVisible());
        QCOMPARE(w.preview()->prvScopeLvl, 0);
        QVERIFY(w.statusText().isEmpty());
    }

    void fileOutputRefusesAnUnknownExtensionBeforeTheRun() {
        frmGarvel& w = Open();
        FakeFileDialogs dialogs;
        dialogs.answer = job().path(QStringLiteral("rep.txt"));
        engine.pages = 2;
        Tick(w, 1, 2);
        w.mnuFile_Click(0);
        QCOMPARE(Messages(), QStringList{QStringLiteral("対応フォーマット以外の拡張子(.txt)が指定されました\nファイル名の指定をやり直してください")});
        QVERIFY(engine.paths.isEmpty());
        // Cancel in the save dialog: nothing runs either.
        dialogs.answer.clear();
        w.mnuFile_Click(0);
        QVERIFY(engine.paths.isEmpty());
        QCOMPARE(dialogs.requests.size(), 2);
        // ".xls" is offered for what it is: the same workbook as ".xlsx".
        QVERIFY2(dialogs.requests[0].contains(QStringLiteral("Excel ブック・xlsx 形式で拡張子 .xls(*.XLS)")),
                 qPrintable(dialogs.requests[0]));
        QVERIFY(!dialogs.requests[0].contains(QStringLiteral("97-2003")));
    }

    void failedSaveIsReported() {
        frmGarvel& w = Open();
        FakeFileDialogs dialogs;
        dialogs.answer = job().path(QStringLiteral("no such folder/rep.jpg"));
        engine.pages = 2;
        Tick(w, 1, 2);
        w.mnuFile_Click(0);
        QCOMPARE(engine.paths.size(), 1);
        QCOMPARE(Messages().size(), 1);
        QVERIFY2(Messages()[0].startsWith(QStringLiteral("ファイルを保存できません：")), qPrintable(Messages()[0]));
        QVERIFY(Messages()[0].contains(QStringLiteral("rep0001.jpg")));
    }

    void printAndPreview() {
        frmGarvel& w = Open();
        CountingPrinter printer;
        w.SetPagePrinter(&printer);
        engine.pages = 2;
        Tick(w, 2, 3);
        w.mnuFile_Click(2);
        QCOMPARE(printer.documents, 2);
        QVERIFY(Messages().isEmpty());
        QVERIFY(confirmations[0][1].contains(QStringLiteral("帳票の印刷を行います。")));

        w.mnuFile_Click(1);
        QVERIFY(w.preview() != nullptr && w.preview()->isVisible());
        QCOMPARE(w.PreViewFlg, 1);
        QVERIFY(w.preview()->button(QStringLiteral("A_Page"))->isEnabled());
        QCOMPARE(w.preview()->shownPageLabel()->text(), QStringLiteral("1"));

        // Cancel of the printer choice stops before the engine runs.
        MainWindowDialogs dialogs;
        dialogs.confirmOutput = [](ambrix::frmErrMsgBox&) { return true; };
        dialogs.selectPrinter = [] { return ambrix::kCancelErrNumber; };
        w.SetDialogs(dialogs);
        w.mnuFile_Click(2);
        QCOMPARE(engine.paths.size(), 2);
        // A new run unloaded the open preview first.
        QVERIFY(w.preview() == nullptr);
    }

    void emptyRunAndEngineErrors() {
        frmGarvel& w = Open();
        Tick(w, 1, 2);
        engine.pages = 0;
        w.mnuFile_Click(1);
        QCOMPARE(Messages(), QStringList{ambrix::text::kNoDrawFiles});
        QVERIFY(w.preview() == nullptr);
        engine.result = 33;
        w.mnuFile_Click(1);
        QVERIFY(Messages().last().startsWith(QStringLiteral("昼夜設定ファイル(TIME.TBT)が見つかりません\nDir:")));
        QVERIFY(w.preview() == nullptr);
    }

    void drawFileCheck() {
        frmGarvel& w = Open();
        w.mnuFile_Click(4);
        QCOMPARE(Messages(), QStringList{ambrix::text::kNoDrawFiles});
        for (int p = 1; p <= 7; ++p)
            ambrix::testing::WriteBytes(job().WorkFolder() + QStringLiteral("lbp%1").arg(p, 5, 10, QLatin1Char('0')),
                                        garvel::testing::DrawPageBytes(p));
        sink().answers << ambrix::MessageAnswer::No;
        w.mnuFile_Click(4);
        QCOMPARE(Pages().pageMax, 7);
        const QString question = Messages().last();
        QVERIFY2(question.startsWith(QStringLiteral("計算実行は ")), qPrintable(question));
        QVERIFY(question.endsWith(QStringLiteral(" に行われています。\n出力枚数は 7枚です。\n\n内容を表示しますか？")));
        QVERIFY(w.preview() == nullptr);
        sink().answers << ambrix::MessageAnswer::Yes;
        w.mnuFile_Click(4);
        QVERIFY(w.preview() != nullptr && w.preview()->isVisible());
        QVERIFY(engine.paths.isEmpty());
    }

    // Another report job holds the work folder (as a process of its own
    // would: a lock taken apart from the window's): every output and the
    // draw-file check say so and run nothing, the other job's pages stay.
    // Once it has ended, the run goes on, and the window holds the pages for
    // as long as its preview shows them.
    void anotherReportJobHoldsTheWorkFolder() {
        frmGarvel& w = Open();
        Tick(w, 2, 3);
        engine.pages = 2;
        const QString folder = job().WorkFolder();
        const QString page = folder + QStringLiteral("lbp00001");
        QVERIFY(ambrix::testing::WriteBytes(page, "the other job's page"));
        {
            ReportJobLock other;
            QCOMPARE(other.TryLock(folder), ReportJobLock::Result::Held);
            for (int index : {0, 1, 2, 4}) w.mnuFile_Click(index);
            QCOMPARE(Messages(), QStringList(4, text::OtherReportJobRunning(folder)));
            QVERIFY(engine.paths.isEmpty());
            QVERIFY(confirmations.isEmpty());
            QVERIFY(w.preview() == nullptr);
            QCOMPARE(ambrix::testing::ReadBytes(page), QByteArray("the other job's page"));
        }
        w.mnuFile_Click(1);
        QCOMPARE(engine.paths.size(), 1);
        QVERIFY(w.preview() != nullptr && w.preview()->isVisible());
        ReportJobLock next;
        QCOMPARE(next.TryLock(folder), ReportJobLock::Result::Busy);
        w.preview()->close();
        QCOMPARE(next.TryLock(folder), ReportJobLock::Result::Held);
        next.Unlock();
        // A saving run lets go when its pages are saved.
        FakeFileDialogs files;
        files.answer = job().path(QStringLiteral("rep.bmp"));
        w.mnuFile_Click(0);
        QCOMPARE(engine.paths.size(), 2);
        QVERIFY(QFileInfo::exists(job().path(QStringLiteral("rep0002.bmp"))));
        QCOMPARE(next.TryLock(folder), ReportJobLock::Result::Held);
    }

    void closingWritesTheListOptionsFirst() {
        frmGarvel& w = Open();
        w.show();
        Tick(w, 1, 5);
        SetBoxes(w, {{3, "2010"}, {4, "7"}});
        sink().answers << ambrix::MessageAnswer::No;
        QVERIFY(!w.close());
        QVERIFY(w.isVisible());
        QCOMPARE(garvel::testing::WorkFileLines(QStringLiteral("List.opt")).value(2), QStringLiteral("2010,7,1"));
        QCOMPARE(garvel::testing::WorkFileLines(QStringLiteral("List.opt")).value(16), QStringLiteral("0,0,0,1"));
        QVERIFY(ended.isEmpty());
        sink().answers << ambrix::MessageAnswer::Yes;
        QVERIFY(w.close());
        QCOMPARE(ended, QList<int>{0});
        QCOMPARE(sink().shown.last().text, ambrix::text::kExitQuestion);
        QVERIFY(!QFileInfo::exists(ambrix::InstanceFlagPath(QStringLiteral("Garvel"))));
    }

    // Closing the window with its title-bar button while a run of several
    // pages prints, and answering Yes: the run stops first, then the window
    // ends; the preview the run uses is never taken from under it.
    void closeDuringARunStopsTheRunFirst() {
        frmGarvel& w = Open();
        w.show();
        HookedPrinter printer;
        w.SetPagePrinter(&printer);
        printer.afterDocument = [&w](int document) {
            if (document == 2) QTimer::singleShot(0, &w, [&w] { w.close(); });
        };
        engine.pages = 6;
        Tick(w, 2, 3);
        sink().answers << ambrix::MessageAnswer::Yes;
        w.mnuFile_Click(2);
        QCOMPARE(printer.documents, 2);
        QCOMPARE(Messages(), QStringList{ambrix::text::kExitQuestion});  // asked once
        QCOMPARE(ended, QList<int>{0});
        QVERIFY(!w.isVisible());
        QVERIFY(w.preview() == nullptr);
        QVERIFY(!QFileInfo::exists(ambrix::InstanceFlagPath(QStringLiteral("Garvel"))));
    }

    void closeDuringARunAnsweredNoLetsItFinish() {
        frmGarvel& w = Open();
        w.show();
        HookedPrinter printer;
        w.SetPagePrinter(&printer);
        printer.afterDocument = [&w](int document) {
            if (document == 1) QTimer::singleShot(0, &w, [&w] { w.close(); });
        };
        engine.pages = 4;
        Tick(w, 2, 3);
        sink().answers << ambrix::MessageAnswer::No;
        w.mnuFile_Click(2);
        QCOMPARE(printer.documents, 4);
        QVERIFY(ended.isEmpty());
        QVERIFY(w.isVisible() && w.isEnabled());
    }

    void closeWhileTheEngineRunsCancelsTheJob() {
        frmGarvel& w = Open();
        w.show();
        PumpingEngine pumping;
        pumping.pages = 3;
        pumping.whileRunning = [&w] { QTimer::singleShot(0, &w, [&w] { w.close(); }); };
        w.SetListingEngine(&pumping);
        CountingPrinter printer;
        w.SetPagePrinter(&printer);
        Tick(w, 2, 3);
        sink().answers << ambrix::MessageAnswer::Yes;
        w.mnuFile_Click(2);
        QVERIFY(pumping.cancelled);
        QCOMPARE(printer.documents, 0);
        QCOMPARE(ended, QList<int>{0});
        QVERIFY(!w.isVisible());
    }

    // Each toolbar button has an icon of its own that shows what it does:
    // the desktop theme's where it has one, else the drawn one; and its
    // caption as tooltip.
    void toolbarIconsShowWhatTheyDo() {
        const struct {
            const char* key;
            const char16_t* caption;
            ambrix::ToolIcon icon;
        } tools[] = {
            {"Save", u"ファイル出力", ambrix::ToolIcon::Save},
            {"PreView", u"印刷プレビュー", ambrix::ToolIcon::Preview},
            {"Print", u"印刷", ambrix::ToolIcon::Print},
            {"B_List", u"前の帳票", ambrix::ToolIcon::Previous},
            {"A_List", u"次の帳票", ambrix::ToolIcon::Next},
            {"Window", u"帳票別条件設定", ambrix::ToolIcon::Conditions},
            {"Option", u"共通条件設定", ambrix::ToolIcon::Options},
            {"ChkCls", u"帳票出力のクリア", ambrix::ToolIcon::ClearTicks},
            {"Help", u"ヘルプ", ambrix::ToolIcon::Help},
            {"End", u"終了", ambrix::ToolIcon::Exit},
        };
        const QStringList keptPaths = QIcon::themeSearchPaths();
        const QString keptTheme = QIcon::themeName();
        QTemporaryDir themes;
        QVERIFY(themes.isValid());
        // A theme that has the print icon only.
        const QString theme = themes.filePath(QStringLiteral("printonly"));
        QVERIFY(QDir().mkpath(theme + QStringLiteral("/32x32/actions")));
        QVERIFY(ambrix::testing::WriteBytes(theme + QStringLiteral("/index.theme"),
                                            "[Icon Theme]\nName=printonly\nDirectories=32x32/actions\n\n"
                                            "[32x32/actions]\nSize=32\nType=Fixed\n"));
        QImage printer(32, 32, QImage::Format_ARGB32);
        printer.fill(Qt::darkCyan);
        QVERIFY(printer.save(theme + QStringLiteral("/32x32/actions/document-print.png")));
        QIcon::setThemeSearchPaths({themes.path()});

        // No theme at all: every button gets its drawn icon, all different.
        QIcon::setThemeName(QStringLiteral("none"));
        {
            frmGarvel& w = Open();
            QList<QImage> seen;
            for (const auto& t : tools) {
                QAction* a = w.toolButton(QString::fromLatin1(t.key));
                QVERIFY2(a != nullptr, t.key);
                QCOMPARE(a->toolTip(), QString::fromUtf16(t.caption));
                const QImage image = a->icon().pixmap(32, 32).toImage();
                QVERIFY2(!image.isNull(), t.key);
                QCOMPARE(image, ambrix::ToolIconDrawn(t.icon).pixmap(32, 32).toImage());
                QVERIFY2(!seen.contains(image), t.key);
                seen << image;
            }
            window.reset();
        }
        // The theme's icon wherever it has one, the drawn one elsewhere.
        QIcon::setThemeName(QStringLiteral("printonly"));
        {
            frmGarvel& w = Open();
            QCOMPARE(w.toolButton(QStringLiteral("Print"))->icon().name(), QStringLiteral("document-print"));
            QCOMPARE(w.toolButton(QStringLiteral("Save"))->icon().pixmap(32, 32).toImage(),
                     ambrix::ToolIconDrawn(ambrix::ToolIcon::Save).pixmap(32, 32).toImage());
            QCOMPARE(ambrix::ToolIconThemeName(ambrix::ToolIcon::Exit), QStringLiteral("application-exit"));
        }
        QIcon::setThemeSearchPaths(keptPaths);
        QIcon::setThemeName(keptTheme);
    }

    // Help opens the manual the build made beside the programs: a job
    // folder named by AMBRIX_HOME has none of its own.
    void helpOpensTheManual() {
        const QString manual = QCoreApplication::applicationDirPath() + QStringLiteral("/AMBRIX.PDF");
        QVERIFY2(QFileInfo::exists(manual), "the build makes the help file AMBRIX.PDF beside the programs");
        QFile pdf(manual);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        // Every chapter of the manual takes room: several pages.
        QVERIFY2(bytes.count("/Type /Page") - bytes.count("/Type /Pages") >= 5, "the help file has fewer than five pages");

        frmGarvel& w = Open();
        qputenv("AMBRIX_HOME", job().path().toUtf8());
        ambrix::ProgramFolderSet();
        qunsetenv("AMBRIX_HOME");
        UrlCatcher viewer;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer, "open");
        w.ToolbarClick(QStringLiteral("Help"));
        w.mnuHelp_Click(1);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QVERIFY2(Messages().isEmpty(), qPrintable(Messages().join(u'|')));
        QCOMPARE(viewer.urls.size(), 2);
        QCOMPARE(viewer.urls[0].toLocalFile(), manual);
    }

    void conditionWindowsOpen() {
        frmGarvel& w = Open();
        w.mnuDisp_Click(8);
        QVERIFY(w.optionsWindow() != nullptr && w.optionsWindow()->isVisible());
        QCOMPARE(w.optionsWindow()->windowTitle(), QStringLiteral("共通条件設定"));
        QVERIFY(w.optionsWindow()->loaded());
        QCOMPARE(w.optionsWindow()->TabKeys().value(0), QStringLiteral("AirParam"));

        // The report's definition file (named "AIR_02" by the menu) builds the window.
        QVERIFY(QFile::copy(QStringLiteral(AMBRIX_SOURCE_DIR "/sample/Window/air_02.SCW"),
                            ambrix::CurrentJob().menuFolder + QStringLiteral("air_02.SCW")));
        w.GridClick(1, 2);
        QCOMPARE(w.highlightedRow(), 2);
        QVERIFY(w.listOptionWindow() != nullptr && w.listOptionWindow()->isVisible());
        QCOMPARE(w.listOptionWindow()->report(), 2);
        QCOMPARE(w.listOptionWindow()->group(), 1);
        QCOMPARE(w.listOptionWindow()->windowTitle(), QStringLiteral("帳票別条件設定 - 時系列変化図"));
        QVERIFY(w.listOptionWindow()->PlacedCount() > 0);
        // An unusable report opens nothing; a click elsewhere moves the highlight only.
        w.listOptionWindow()->close();
        w.GridClick(1, 3);
        QVERIFY(!w.listOptionWindow()->isVisible());
        QCOMPARE(w.highlightedRow(), 3);
        QCOMPARE(Cell(w, 2, 1)->data(Qt::BackgroundRole), QVariant());
        w.GridClick(3, 1);
        QCOMPARE(w.highlightedRow(), 3);
    }
};

QTEST_MAIN(MainWindowTest)
#include "frmGarvel_qtest.moc"

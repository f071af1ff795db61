// The per-report conditions window on control files written for the test:
// station boxes and the report's own station set, Cancel, the check limit,
// option and text items, what the window refuses, and the window of every
// report of the sample menus.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionGroupBox>
#include <QtTest>

#include "common_test_support.h"
#include "data_file_test_support.h"
#include "frmListOption.h"
#include "list_options.h"
#include "report_control.h"
#include "report_test_support.h"
#include "text_codec.h"
#include "tovrin32.h"

using namespace garvel;
using ambrix::testing::RecordingSink;

namespace {

// A line of section C as definitions are authored: the offset in columns
// 1-2, each number right-aligned in two columns from column 13, one blank
// between.
QString CLine(int offset, int kind, int mode, int count, int limit, int spare, int textList) {
    return QString::asprintf("%2d          %2d %2d %2d %2d %2d %2d", offset, kind, mode, count, limit, spare, textList);
}

QString PlaceLine(int row, int left, int top, int width, int height, int frame) {
    return QString::asprintf("%5d%5d%5d%5d%5d%5d", row, left, top, width, height, frame);
}

// Report 1 of the fixture's group 1 ("AIR_01"): a check item of limit 2
// (values 0-2), an option item (3-5), a station item with point boxes
// (6-7), two text boxes (8-9), a list box (10), a check item whose clicks
// are not stored (11).
QStringList ControlLines() {
    QStringList lines = {
        QStringLiteral("// written for the conditions window's tests"),
        QStringLiteral("* A"),
        QStringLiteral("    0  120  120 7000 4500\"\""),
        QStringLiteral("    1  100  100 6800 1000\"項目\""),
        QStringLiteral("    2 1200  100 6800 2800\"条件\""),
        QStringLiteral("* D"),
        QStringLiteral("       200  250              1\"項目を選択してください\""),
        QStringLiteral("* B"),
    };
    const int places[][6] = {
        {0, 200, 550, 1500, 300, 1},   {1, 1800, 550, 1500, 300, 1},  {2, 3400, 550, 1500, 300, 1},
        {3, 200, 300, 1500, 300, 2},   {4, 1800, 300, 1500, 300, 2},  {5, 3400, 300, 1500, 300, 2},
        {6, 200, 800, 2000, 300, 2},   {7, 2400, 800, 2000, 300, 2},  {8, 200, 1700, 2000, 300, 2},
        {9, 2400, 1700, 2000, 300, 2}, {10, 200, 2200, 2000, 300, 2}, {11, 4600, 1700, 1500, 300, 2},
    };
    for (const auto& p : places) lines << PlaceLine(p[0], p[1], p[2], p[3], p[4], p[5]);
    lines << QStringLiteral("* C") << CLine(0, 1, 1, 3, 2, 0, 0) << CLine(3, 2, 1, 3, -1, 1, 1)
          << CLine(6, 4, 2, 2, 1, -1, 0) << CLine(8, 5, 0, 2, -1, -1, 0) << CLine(10, 4, 1, 1, -1, -1, 2)
          << CLine(11, 1, 0, 1, -1, -1, 3);
    lines << QStringLiteral("* I") << QStringLiteral(" 0    3      1,3,4") << QStringLiteral(" 1    3      1,2,3");
    lines << QStringLiteral("* M") << QStringLiteral(" 0    3      \"ＳＯ２\",\"ＮＯ\",\"ＮＯ２\"")
          << QStringLiteral(" 1    3      \"日\",\"月\",\"年\"") << QStringLiteral(" 2    2      \"表\",\"図\"")
          << QStringLiteral(" 3    1      \"見るだけ\"");
    lines << QStringLiteral("* F") << QStringLiteral(" 0    1      0,0,0,\"air_01\"") << QStringLiteral("* *");
    return lines;
}

bool WriteControlFile(const QString& folder, const QString& name, const QStringList& lines) {
    return ambrix::testing::WriteBytes(folder + name, ambrix::ToCp932(lines.join(QStringLiteral("\r\n")) + "\r\n"));
}

void FocusOut(QWidget* w) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &out);
}

void Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
}

}  // namespace

class ListOptionTest : public QObject, garvel::testing::ReportJobTest {
    Q_OBJECT

private:
    std::unique_ptr<frmListOption> w;

    ambrix::ReportSelection& Values() { return ListOpts().Selection(1, 1); }
    template <typename T>
    T* Control(int item, int j, bool point = false) {
        return qobject_cast<T*>(w->ItemControl(item, j, point));
    }

private slots:
    void init() {
        QVERIFY(StartJob());
        QVERIFY(WriteControlFile(job().MenuFolder(), QStringLiteral("AIR_01.SCW"), ControlLines()));
        QVERIFY(ReportMenuRead(1));
        CurrentReportGroup() = 1;
        // Station 2 (南局, place 2 of the table) has two measurement points.
        ambrix::Stations().records[2].texts[ambrix::kStationPoint1] = QStringLiteral("地点Ａ");
        ambrix::Stations().records[2].texts[ambrix::kStationPoint3] = QStringLiteral("地点Ｃ");
        w = std::make_unique<frmListOption>();
    }
    void cleanup() {
        w.reset();
        EndJob();
    }

    void opensWithTheFileTitleOrTheReportName() {
        w->MenuSet(1);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("帳票別条件設定 - [大気質帳票] １時間値の測定結果表"));
        QCOMPARE(w->FrameCount(), 2);
        QCOMPARE(w->findChild<QGroupBox*>(QStringLiteral("Frame1_2"))->title(), QStringLiteral("条件"));
        QCOMPARE(Control<QCheckBox>(0, 2)->text(), QStringLiteral("ＮＯ２"));
        QCOMPARE(Control<QCheckBox>(0, 2)->parentWidget()->objectName(), QStringLiteral("Frame1_1"));
        // Twips become pixels at 96 per inch.
        QCOMPARE(Control<QCheckBox>(0, 1)->pos(), QPoint(120, 37));
        QCOMPARE(Control<QCheckBox>(0, 1)->width(), 100);
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label1_1"))->text(), QStringLiteral("項目を選択してください"));
        QCOMPARE(Control<QComboBox>(4, 0)->count(), 2);
        QCOMPARE(Control<QComboBox>(2, 0, true)->isEnabled(), false);
        QCOMPARE(Control<QComboBox>(2, 0)->itemText(0), QStringLiteral("(なし)"));
        QCOMPARE(Control<QComboBox>(2, 0)->itemText(2), QStringLiteral("南局"));
        // The buttons sit centred in the bar at the bottom.
        QCOMPARE(w->Button(1)->text(), QStringLiteral("キャンセル"));
        const QRect bar = w->ButtonBar()->geometry();
        QCOMPARE(bar.bottom(), w->height() - 1);
        const QWidget* buttons = w->Button(0)->parentWidget();
        QVERIFY(qAbs(buttons->x() + buttons->width() / 2 - bar.width() / 2) <= 1);

        // A file title replaces the report's name.
        QStringList titled = ControlLines();
        titled[2] = QStringLiteral("    0  120  120 7000 4500\"テスト帳票\"");
        QVERIFY(WriteControlFile(job().MenuFolder(), QStringLiteral("AIR_02.SCW"), titled));
        w->MenuSet(2);
        QCOMPARE(w->windowTitle(), QStringLiteral("帳票別条件設定 - テスト帳票"));
        QCOMPARE(w->report(), 2);
        QVERIFY(Messages().isEmpty());
    }

    void choosingAStationTakesASetAndCancelGivesItBack() {
        ListOpts().stationSetCount = 1;
        ListOpts().stationSets[1].count = 2;  // another report's set
        w->MenuSet(1);
        QCOMPARE(Values()[ambrix::kSelStationSet], qint16(0));
        Choose(Control<QComboBox>(2, 0), 2);
        QCOMPARE(Values()[ambrix::kSelStationSet], qint16(2));
        QCOMPARE(ListOpts().stationSetCount, qint16(2));
        const ambrix::StationSet& set = ListOpts().stationSets[2];
        QCOMPARE(set.count, qint16(1));
        QCOMPARE(set.stations[0], qint16(1));  // place 2 of the table, counted from 0
        QCOMPARE(set.points[0], qint16(-1));
        QCOMPARE(Values()[6], qint16(2));
        // The point box offers the station's named points.
        QComboBox* points = Control<QComboBox>(2, 0, true);
        QVERIFY(points->isEnabled());
        QCOMPARE(points->count(), 2);
        QCOMPARE(points->itemText(1), QStringLiteral("地点Ｃ"));
        Choose(points, 1);
        QCOMPARE(set.points[0], qint16(1));

        QTest::mouseClick(w->Button(1), Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QCOMPARE(Values()[ambrix::kSelStationSet], qint16(0));
        QCOMPARE(Values()[6], qint16(0));
        QCOMPARE(ListOpts().stationSets[2].count, qint16(0));
        QCOMPARE(ListOpts().stationSetCount, qint16(1));
        QCOMPARE(ListOpts().stationSets[1].count, qint16(2));
    }

    void clearedStationsLeaveTheSetPacked() {
        w->MenuSet(1);
        Choose(Control<QComboBox>(2, 0), 1);
        Choose(Control<QComboBox>(2, 1), 2);
        Choose(Control<QComboBox>(2, 1, true), 1);
        const ambrix::StationSet& set = ListOpts().stationSets[1];
        QCOMPARE(set.count, qint16(2));
        QCOMPARE(set.stations[0], qint16(0));
        QCOMPARE(set.stations[1], qint16(1));
        QCOMPARE(set.points[1], qint16(1));
        // Clearing the first box leaves the second station in slot 0, its
        // point choice with it.
        Choose(Control<QComboBox>(2, 0), 0);
        QCOMPARE(set.count, qint16(1));
        QCOMPARE(set.stations[0], qint16(1));
        QCOMPARE(set.points[0], qint16(1));
        QCOMPARE(set.points[1], qint16(-1));
        QCOMPARE(Values()[ambrix::kSelStationSet], qint16(1));
        QVERIFY(!Control<QComboBox>(2, 0, true)->isEnabled());
        // Reopened, the station moves up to the first box.
        w->MenuSet(1);
        QCOMPARE(Control<QComboBox>(2, 0)->currentIndex(), 2);
        QCOMPARE(Control<QComboBox>(2, 1)->currentIndex(), 0);
        QCOMPARE(Control<QComboBox>(2, 0, true)->currentIndex(), 1);
        QCOMPARE(Values()[6], qint16(2));
        QCOMPARE(Values()[7], qint16(0));
        // The last station cleared: the report is back on the main list, the
        // set free for another report.
        Choose(Control<QComboBox>(2, 0), 0);
        QCOMPARE(set.count, qint16(0));
        QCOMPARE(Values()[ambrix::kSelStationSet], qint16(0));
        QCOMPARE(w->FreeStaSet(), 1);
    }

    void noneTakesNoSetAndSetsStopAtWhatTheEngineHolds() {
        w->MenuSet(1);
        Choose(Control<QComboBox>(2, 1), 0);
        QCOMPARE(ListOpts().stationSetCount, qint16(0));
        QCOMPARE(Values()[ambrix::kSelStationSet], qint16(0));

        ListOpts().stationSetCount = 9;
        for (int s = 1; s <= 9; ++s) ListOpts().stationSets[s].count = 1;
        Choose(Control<QComboBox>(2, 0), 1);
        QCOMPARE(Messages(), QStringList{QStringLiteral("SCW Error : 局選択項目を割当て過ぎです")});
        QCOMPARE(sink().shown[0].icon, ambrix::MessageIcon::Warning);
        QCOMPARE(ListOpts().stationSetCount, qint16(9));
        QCOMPARE(Values()[ambrix::kSelStationSet], qint16(0));
        QCOMPARE(Values()[6], qint16(0));
        QCOMPARE(Control<QComboBox>(2, 0)->currentIndex(), 0);
        // The written file keeps to what the engine reads.
        QCOMPARE(ambrix::ListOptWrite(ListOpts(), QStringLiteral("List.opt")), ambrix::ListOptWriteResult::Ok);
    }

    void aCheckLimitRefusesOneBoxTooMany() {
        w->MenuSet(1);
        QCheckBox* boxes[] = {Control<QCheckBox>(0, 0), Control<QCheckBox>(0, 1), Control<QCheckBox>(0, 2)};
        boxes[0]->click();
        boxes[2]->click();
        QVERIFY(Messages().isEmpty());
        boxes[1]->click();
        QCOMPARE(Messages(), QStringList{QStringLiteral("選択項目の最大数は2個までです。")});
        QCOMPARE(sink().shown[0].caption, w->windowTitle());
        QVERIFY(!boxes[1]->isChecked());
        QCOMPARE(Values()[0], qint16(1));
        QCOMPARE(Values()[1], qint16(0));
        QCOMPARE(Values()[2], qint16(1));
        boxes[0]->click();
        boxes[1]->click();
        QCOMPARE(Values()[0], qint16(0));
        QCOMPARE(Values()[1], qint16(1));
        QCOMPARE(Messages().size(), 1);
        // A box of a mode that stores nothing changes the box only.
        QCheckBox* view = Control<QCheckBox>(5, 0);
        view->click();
        QVERIFY(view->isChecked());
        QCOMPARE(Values()[11], qint16(0));
    }

    void optionsShowTheStoredChoiceOrTheFirst() {
        w->MenuSet(1);
        QVERIFY(Control<QRadioButton>(1, 0)->isChecked());
        QCOMPARE(Values()[3], qint16(1));
        Control<QRadioButton>(1, 2)->click();
        QCOMPARE(Values()[3], qint16(0));
        QCOMPARE(Values()[4], qint16(0));
        QCOMPARE(Values()[5], qint16(1));
        QVERIFY(!Control<QRadioButton>(1, 0)->isChecked());
        w->MenuSet(1);
        QVERIFY(Control<QRadioButton>(1, 2)->isChecked());
        QVERIFY(!Control<QRadioButton>(1, 0)->isChecked());
        // A list box stores its position.
        Choose(Control<QComboBox>(4, 0), 1);
        QCOMPARE(Values()[10], qint16(1));
        // Cancel puts back what the report had when the window opened.
        Control<QRadioButton>(1, 1)->click();
        w->cmdOKCancel_Click(1);
        QCOMPARE(Values()[5], qint16(1));
        QCOMPARE(Values()[4], qint16(0));
        QCOMPARE(Values()[10], qint16(0));
    }

    void textsAreNumberedOnceAndKeptToWhatTheEngineHolds() {
        w->MenuSet(1);
        QLineEdit* first = Control<QLineEdit>(3, 0);
        QLineEdit* second = Control<QLineEdit>(3, 1);
        FocusOut(first);
        QCOMPARE(ListOpts().textCount, qint16(0));
        QCOMPARE(Values()[8], qint16(0));

        second->setText(QStringLiteral("北局"));
        FocusOut(second);
        QCOMPARE(ListOpts().textCount, qint16(1));
        QCOMPARE(Values()[9], qint16(1));
        QCOMPARE(ListOpts().texts[1].key, 101);
        QCOMPARE(ListOpts().texts[1].text, QStringLiteral("北局"));

        // A comma or a quote would break the file: refused, the stored text back.
        for (const QString& bad : {QStringLiteral("北,南"), QStringLiteral("\"南\"")}) {
            second->setText(bad);
            FocusOut(second);
            QCOMPARE(second->text(), QStringLiteral("北局"));
        }
        QCOMPARE(Messages().size(), 2);
        QCOMPARE(ListOpts().texts[1].text, QStringLiteral("北局"));

        // Cut to 19 bytes without splitting a character.
        first->setText(QStringLiteral("ABCDEFGHIJ測定局名称"));
        FocusOut(first);
        QCOMPARE(Messages().size(), 3);
        QCOMPARE(first->text(), QStringLiteral("ABCDEFGHIJ測定局名"));
        QCOMPARE(ListOpts().texts[2].text, QStringLiteral("ABCDEFGHIJ測定局名"));
        QCOMPARE(Values()[8], qint16(2));
        // Emptied, a text keeps its number.
        first->clear();
        FocusOut(first);
        QCOMPARE(Values()[8], qint16(2));
        QCOMPARE(ListOpts().textCount, qint16(2));

        // A text of another report is not shown; the tenth text is the last.
        ListOpts().textCount = 10;
        ListOpts().texts[2].key = 102;
        w->MenuSet(1);
        QVERIFY(Control<QLineEdit>(3, 0)->text().isEmpty());
        QCOMPARE(Values()[8], qint16(0));
        QCOMPARE(Control<QLineEdit>(3, 1)->text(), QStringLiteral("北局"));
        Control<QLineEdit>(3, 0)->setText(QStringLiteral("南局"));
        FocusOut(Control<QLineEdit>(3, 0));
        QCOMPARE(Messages().last(), QStringLiteral("SCW Error : テキスト項目を割当て過ぎです"));
        QCOMPARE(ListOpts().textCount, qint16(10));
        QCOMPARE(Values()[8], qint16(0));

        // A text still being typed when the window closes is kept.
        Control<QLineEdit>(3, 1)->setFocus();
        Control<QLineEdit>(3, 1)->setText(QStringLiteral("西局"));
        w->close();
        QCOMPARE(ListOpts().texts[1].text, QStringLiteral("西局"));
    }

    // Cancel gives back a text typed while the window was open, and the one
    // it changed: cancelling again and again never runs out of texts.
    void cancelGivesTheTextsBack() {
        ListOpts().textCount = 1;
        ListOpts().texts[1] = {101, QStringLiteral("北局")};
        Values()[9] = 1;
        for (int round = 0; round < ambrix::kEngineTextConditions + 1; ++round) {
            w->MenuSet(1);
            QCOMPARE(Control<QLineEdit>(3, 1)->text(), QStringLiteral("北局"));
            Control<QLineEdit>(3, 0)->setText(QStringLiteral("南局%1").arg(round));
            FocusOut(Control<QLineEdit>(3, 0));
            Control<QLineEdit>(3, 1)->setText(QStringLiteral("西局"));
            FocusOut(Control<QLineEdit>(3, 1));
            QCOMPARE(ListOpts().textCount, qint16(2));
            w->cmdOKCancel_Click(1);
            QCOMPARE(ListOpts().textCount, qint16(1));
            QCOMPARE(ListOpts().texts[1].text, QStringLiteral("北局"));
            QCOMPARE(ListOpts().texts[2].key, 0);
            QCOMPARE(Values()[8], qint16(0));
            QCOMPARE(Values()[9], qint16(1));
        }
        QVERIFY(Messages().isEmpty());
    }

    void anUnreadableFileClosesTheWindow() {
        w->MenuSet(1);
        QVERIFY(w->isVisible());
        QVERIFY(w->PlacedCount() > 0);
        // AIR_02 has no file.
        w->MenuSet(2);
        QVERIFY(!w->isVisible());
        QCOMPARE(w->PlacedCount(), 0);
        QCOMPARE(w->FrameCount(), 0);
        QCOMPARE(Messages().size(), 1);
        QVERIFY(Messages()[0].contains(QStringLiteral("AIR_02.SCW")));
        // An unusable report closes it without a word.
        w->MenuSet(1);
        w->MenuSet(3);
        QVERIFY(!w->isVisible());
        QCOMPARE(Messages().size(), 1);
        // A file without a window row: read, and nothing shown.
        QVERIFY(WriteControlFile(job().MenuFolder(), QStringLiteral("AIR_02.SCW"),
                                 {QStringLiteral("* C"), CLine(0, 1, 1, 1, -1, -1, 0)}));
        w->MenuSet(1);
        w->MenuSet(2);
        QVERIFY(!w->isVisible());
        QCOMPARE(w->PlacedCount(), 0);
        QCOMPARE(Messages().size(), 1);
    }
};

// Every report of the sample menus opens from its own file, and what its
// window stores reaches the report through the list-options file and the
// listing engine.
class SampleReportsTest : public QObject {
    Q_OBJECT

private slots:
    void everySampleReportOpens() {
        ambrix::testing::SampleJobCopy sample;
        AMBRIX_SAMPLE_JOB_QTEST(sample);
        RecordingSink messages;
        ambrix::StationTableLoad(ambrix::Stations().count, ambrix::Stations().records, 0);
        ListOpts() = ambrix::ListOptions();
        const QString shots = qEnvironmentVariable("AMBRIX_SCREENSHOTS");
        int opened = 0;
        int menus = 0;
        for (int g = 1; g <= kMenuGroupCount; ++g) {
            // A group the job offers (its menu file is there) must read.
            if (!QFile::exists(sample.path(QStringLiteral("Window/Menu%1.SCW").arg(g)))) continue;
            QVERIFY2(ReportMenuRead(g), qPrintable(QStringLiteral("menu %1 cannot be read").arg(g)));
            ++menus;
            CurrentReportGroup() = g;
            for (int n = 1; n <= ReportMenu()[g].lastEntry(); ++n) {
                const ReportMenuEntry& entry = ReportMenu()[g].Entries[n];
                if (!entry.usable()) continue;
                frmListOption w;
                w.MenuSet(n);
                const QString what = QStringLiteral("%1 %2").arg(g).arg(entry.ScwName);
                QVERIFY2(messages.shown.isEmpty(), qPrintable(what));
                QVERIFY2(w.isVisible(), qPrintable(what));
                const ReportControlRecord& rc = ReportControl();
                // Every control sits inside the window, and inside its frame.
                const QRect client = w.rect();
                for (QWidget* child : w.findChildren<QWidget*>()) {
                    if (!child->isVisible() || child->parentWidget() == nullptr) continue;
                    const QRect inParent = child->parentWidget()->rect();
                    QVERIFY2(inParent.contains(child->geometry()),
                             qPrintable(what + QStringLiteral(" ") + child->objectName()));
                    QVERIFY2(client.contains(QRect(child->mapTo(&w, QPoint(0, 0)), child->size())),
                             qPrintable(what + QStringLiteral(" ") + child->objectName()));
                }
                // Every condition item made its controls with captions.
                for (int i = 0; i <= rc.ItemLast; ++i) {
                    const ControlItemRow& item = rc.Items[i];
                    if (item.Kind == kItemNone) continue;
                    for (int j = 0; j < item.Count; ++j) {
                        QWidget* c = w.ItemControl(i, j);
                        QVERIFY2(c != nullptr, qPrintable(what));
                        if (auto* b = qobject_cast<QAbstractButton*>(c))
                            QVERIFY2(!b->text().isEmpty(), qPrintable(what));
                    }
                }
                if (!shots.isEmpty())
                    w.grab().save(QDir(shots).filePath(QStringLiteral("%1_%2.png").arg(g).arg(entry.ScwName)));
                ++opened;
            }
        }
        // The sample's five menus offer 80 reports, counted in their files
        // (air 23, vibration 17, noise 19, water 4, low-frequency sound 17):
        // every one opened.
        QCOMPARE(menus, 5);
        QCOMPARE(opened, 80);
    }

    // Every definition of the sample is opened from its menu entry as the
    // program opens it, in the font this machine gives the window: no
    // caption of a box, button or frame is cut by the box the definition
    // gives it, and no control or frame lies over another, a frame's title
    // or the button bar (that each stays inside its frame and the window,
    // everySampleReportOpens checks). All faults are listed at once, so a
    // definition can be mended from one run.
    void noSampleWindowCutsOrCoversACaption() {
        ambrix::testing::SampleJobCopy sample;
        AMBRIX_SAMPLE_JOB_QTEST(sample);
        RecordingSink messages;
        ambrix::StationTableLoad(ambrix::Stations().count, ambrix::Stations().records, 0);
        ListOpts() = ambrix::ListOptions();
        // Which menu entry opens each definition.
        QHash<QString, std::pair<int, int>> entries;
        for (int g = 1; g <= kMenuGroupCount; ++g) {
            if (!QFile::exists(sample.path(QStringLiteral("Window/Menu%1.SCW").arg(g)))) continue;
            QVERIFY2(ReportMenuRead(g), qPrintable(QStringLiteral("menu %1 cannot be read").arg(g)));
            for (int n = 1; n <= ReportMenu()[g].lastEntry(); ++n) {
                const ReportMenuEntry& entry = ReportMenu()[g].Entries[n];
                const QString key = entry.ScwName.trimmed().toLower();
                if (entry.usable() && !entries.contains(key)) entries.insert(key, {g, n});
            }
        }
        const QStringList files =
            QDir(sample.path(QStringLiteral("Window"))).entryList({QStringLiteral("*.SCW")}, QDir::Files, QDir::Name);
        QStringList faults;
        int opened = 0;
        for (const QString& file : files) {
            const QString name = QFileInfo(file).completeBaseName();
            if (name.startsWith(QStringLiteral("Menu"), Qt::CaseInsensitive)) continue;
            const auto at = entries.constFind(name.toLower());
            if (at == entries.cend()) {
                faults << name + QStringLiteral(": no menu entry opens it");
                continue;
            }
            ReportMenuRead(at->first);
            CurrentReportGroup() = at->first;
            frmListOption w;
            w.MenuSet(at->second);
            if (!w.isVisible()) {
                faults << name + QStringLiteral(": the window did not open");
                continue;
            }
            ++opened;
            auto where = [&](const QWidget* c) {
                const QString caption =
                    qobject_cast<const QAbstractButton*>(c) != nullptr ? qobject_cast<const QAbstractButton*>(c)->text()
                    : qobject_cast<const QGroupBox*>(c) != nullptr     ? qobject_cast<const QGroupBox*>(c)->title()
                    : qobject_cast<const QLabel*>(c) != nullptr        ? qobject_cast<const QLabel*>(c)->text()
                                                                       : QString();
                return QStringLiteral("%1 %2 \"%3\"").arg(name, c->objectName(), caption);
            };
            // The frames, the controls and the button bar, each with its
            // neighbours (the widgets sharing its parent).
            static const QRegularExpression made(
                QStringLiteral("^(Frame1|Label1|Label2|Check1|Option1|Combo1|Text1)_\\d+$"));
            QList<QWidget*> shown;
            for (QWidget* child : w.findChildren<QWidget*>())
                if (child->isVisible() && (child == w.ButtonBar() || made.match(child->objectName()).hasMatch()))
                    shown << child;
            for (QWidget* c : shown) {
                int needs = 0;
                if (qobject_cast<QCheckBox*>(c) != nullptr || qobject_cast<QRadioButton*>(c) != nullptr)
                    needs = c->sizeHint().width();  // indicator, gap and caption in this style and font
                else if (qobject_cast<QGroupBox*>(c) != nullptr)
                    needs = c->minimumSizeHint().width();  // the title on the frame's line
                if (needs > c->width())
                    faults << where(c) +
                                  QStringLiteral(": caption cut, %1 px wide in a box of %2").arg(needs).arg(c->width());
            }
            // Nothing in a frame lies over the frame's title.
            for (QWidget* c : shown) {
                auto* frame = qobject_cast<QGroupBox*>(c->parentWidget());
                if (frame == nullptr) continue;
                QStyleOptionGroupBox option;
                option.initFrom(frame);
                option.text = frame->title();
                option.textAlignment = frame->alignment();
                option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
                option.lineWidth = 1;
                const QRect title =
                    frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
                if (title.intersects(c->geometry()))
                    faults << where(c) + QStringLiteral(" lies over the title of ") + where(frame);
            }
            for (qsizetype a = 0; a < shown.size(); ++a)
                for (qsizetype b = a + 1; b < shown.size(); ++b)
                    if (shown[a]->parentWidget() == shown[b]->parentWidget() &&
                        shown[a]->geometry().intersects(shown[b]->geometry()))
                        faults << where(shown[a]) + QStringLiteral(" lies over ") + where(shown[b]);
        }
        // The test log cuts a long message: each fault has a line of its own.
        for (const QString& fault : faults) qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, the first: ").arg(faults.size()) +
                                              (faults.isEmpty() ? QString() : faults[0])));
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.isEmpty() ? QString() : messages.shown[0].text));
        // A walk that found no definition would pass on nothing.
        QVERIFY2(opened > 0, "no definition was opened");
    }

    void whatTheWindowStoresReachesTheReport() {
        ambrix::testing::SampleJobCopy sample;
        AMBRIX_SAMPLE_JOB_QTEST(sample);
        RecordingSink messages;
        ambrix::StationTableLoad(ambrix::Stations().count, ambrix::Stations().records, 0);
        ambrix::ListOptions& record = ListOpts();
        record = ambrix::ListOptions();
        ambrix::ListOptRead(record);
        QVERIFY(ReportMenuRead(1));
        CurrentReportGroup() = 1;
        record.groups[1].closingValue = ReportMenu()[1].GroupValue;
        record.groups[1].entryCounter = static_cast<qint16>(ReportMenu()[1].NextEntry);
        // Report 1 (hourly values of one item a page) for one day of station 1.
        ambrix::ReportSelection& s = record.Selection(1, 1);
        s[static_cast<size_t>(ambrix::kSelPeriodFlags) + ambrix::kPeriodDay] = 1;
        record.periodStart[ambrix::kPeriodDay] = record.periodEnd[ambrix::kPeriodDay] = QDate(2003, 6, 10);
        record.stationSets[0] = ambrix::StationSet{};
        record.stationSets[0].count = 1;

        frmListOption w;
        w.MenuSet(1);
        QVERIFY(w.isVisible());
        for (int j = 0; j < 10; ++j) {
            auto* box = qobject_cast<QCheckBox*>(w.ItemControl(0, j));
            QVERIFY(box != nullptr);
            if (box->isChecked() != (j == 2)) box->click();  // ＮＯ２ alone
        }
        QTest::mouseClick(w.Button(0), Qt::LeftButton);
        QCOMPARE(s[2], qint16(1));
        QCOMPARE(static_cast<int>(std::count(s.begin(), s.begin() + 10, qint16(1))), 1);

        QCOMPARE(ambrix::ListOptWrite(record, QStringLiteral("List.opt")), ambrix::ListOptWriteResult::Ok);
        const QByteArray path = (ambrix::CurrentJob().workFolder + QStringLiteral("List.opt")).toUtf8();
        int16_t placeholder = 0;
        double result = 0.0;
        QCOMPARE(PrintOutJob(0, 0, &placeholder, &placeholder, &result, path.constData()), 0);
        int pages = 0;
        for (int n = 1; QFile::exists(DrawPagePath(ambrix::CurrentJob().workFolder, n)); ++n) {
            const QString page =
                ambrix::FromCp932(ambrix::testing::ReadBytes(DrawPagePath(ambrix::CurrentJob().workFolder, n)));
            if (qEnvironmentVariableIsSet("AMBRIX_DUMP_PAGE")) qDebug().noquote() << page;
            // Each page names its item as the item table does.
            QVERIFY(page.contains(QStringLiteral("(NO2)")));
            QVERIFY(!page.contains(QStringLiteral("(SO2)")));
            ++pages;
        }
        QVERIFY2(pages > 0, "no page was made");
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.isEmpty() ? QString() : messages.shown[0].text));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int status = 0;
    {
        ListOptionTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        SampleReportsTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}

#include "frmListOption_qtest.moc"

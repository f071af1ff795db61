// The analysis program's main window on a copy of the sample job: the start
// state, the date boxes, the enabling of the toolbar and Window menu by tab,
// and the exit question.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <cmath>
#include <memory>
#include <optional>

#include "analysis_test_support.h"
#include "chart/chart_view.h"
#include "common_test_support.h"
#include "data_file_names.h"
#include "data_file_test_support.h"
#include "day_graph.h"
#include "frmHollet.h"
#include "period_tab.h"
#include "frmItemMenu.h"
#include "frmPopGraph.h"
#include "hollet_texts.h"
#include "instance_flags.h"
#include "item_list.h"
#include "listing/testing/source_csv_test_support.h"
#include "station_table.h"

namespace hollet {

using ambrix::MessageAnswer;

namespace {

// A stored value of station 1's source file as the grid shows it: -999
// for an hour without one.
QString Shown(const std::optional<long>& value) { return QString::number(value ? *value : -999); }

tovrin::testing::Date SourceDay(const QDate& day) { return {day.year(), day.month(), day.day()}; }

// The grid's 24 texts in hour order: the AM row, then the PM row.
QStringList GridTexts(const QTableWidget* grid) {
    QStringList texts;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 12; ++c) texts << grid->item(r, c)->text();
    return texts;
}

void ShowDay(frmHollet& w, int year, int month, int day) {
    w.txtDate(0)->setText(QString::number(year));
    w.txtDate(1)->setText(QString::number(month));
    w.txtDate(2)->setText(QString::number(day));
    w.txtDate_LostFocus(2);
}

int ItemEntry(const frmHollet& w, int itemNo) { return ItemPositionOf(w.csbItemName(), itemNo); }

// The row of an item in the period tab's item list.
int ItemRow(const frmHollet& w, int itemNo) {
    for (int i = 0; i < w.lstItemName(0)->count(); ++i)
        if (w.lstItemName(0)->item(i)->data(Qt::UserRole).toInt() == itemNo) return i;
    return -1;
}

// Makes a month file damaged: its header claims 1200 items.
bool DamageMonthFile(int year, int month, int station, int kind) {
    QFile file(ambrix::DataFileNameGet(year, month, station, kind));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write("\xB0\x04\x01\x00", 4) == 4;
}

}  // namespace

class HolletWindowTest : public QObject, private testing::AnalysisWindowTest {
    Q_OBJECT

private slots:
    void init() { StartJob(); }
    void cleanup() { EndJob(); }

    void startState() {
        auto w = LoadedWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("AMBRIX - データ解析"));
        QCOMPARE(w->TabStrip1()->count(), 4);
        const QStringList keys = {QStringLiteral("Ana1"), QStringLiteral("Ana2"), QStringLiteral("DBView"),
                                  QStringLiteral("Search")};
        for (int i = 0; i < 4; ++i) QCOMPARE(w->TabStrip1()->tabBar()->tabData(i).toString(), keys[i]);
        QCOMPARE(w->SelectedTabKey(), QStringLiteral("Ana1"));
        // Every date starts at 1 April 2009.
        for (int i = 0; i < frmHollet::kDateBoxes; ++i) {
            if (i == 9) {
                QVERIFY(w->txtDate(9) == nullptr);
                continue;
            }
            const QString expected = (i == 0 || i == 3 || i == 6 || i == 10 || i == 11 || i == 14)
                                         ? QStringLiteral("2009")
                                     : (i == 1 || i == 4 || i == 7 || i == 12 || i == 15) ? QStringLiteral("4")
                                                                                          : QStringLiteral("1");
            QCOMPARE(w->txtDate(i)->text(), expected);
        }
        QCOMPARE(w->StDate, QDate(2009, 4, 1));
        QCOMPARE(w->EdDate, QDate(2009, 4, 1));
        QCOMPARE(w->MaxRow, 1);
        QCOMPARE(w->lblDataDate()->text(), QStringLiteral("2009/04/01 (水)"));
        // Station table entry 1, "確報値", the third item entry.
        QCOMPARE(w->csbStaName(0)->currentIndex(), 1);
        QCOMPARE(w->csbStaName(0)->itemText(0), QStringLiteral("(なし)"));
        QCOMPARE(w->csbStaName(0)->currentData().toInt(), ambrix::Stations().records[1].stationNumber());
        QCOMPARE(w->csbStaName(1)->currentIndex(), 1);
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(w->csbDataType(k)->count(), 3);
            QCOMPARE(w->csbDataType(k)->currentText(), QStringLiteral("確報値"));
            QCOMPARE(w->csbDataType(k)->itemText(2), QStringLiteral("確定値"));
        }
        QCOMPARE(w->csbItemName()->currentIndex(), 2);
        QCOMPARE(w->csbItemName()->currentData().toInt(), 3);
        // The check lists: stations without "(なし)", the items of ItemNo.txt.
        const ambrix::ItemNoList& items = ambrix::ItemNos();
        for (int k = 0; k < 2; ++k) {
            QCOMPARE(w->lstStaName(k)->count(), ambrix::Stations().count);
            QCOMPARE(w->lstStaName(k)->item(0)->data(Qt::UserRole).toInt(),
                     ambrix::Stations().records[1].stationNumber());
            QCOMPARE(w->lstItemName(k)->count(), items.count);
            for (int i = 0; i < items.count; ++i) {
                QCOMPARE(w->lstItemName(k)->item(i)->text(), items.names[i]);
                QCOMPARE(w->lstItemName(k)->item(i)->data(Qt::UserRole).toInt(), items.numbers[static_cast<size_t>(i)]);
                QCOMPARE(w->lstItemName(k)->item(i)->checkState(), Qt::Unchecked);
            }
        }
        QCOMPARE(w->lstItemName(0)->currentRow(), 2);
        // The item box: the picker's entries, then the installation's names
        // without an item number.
        QCOMPARE(w->csbItemName()->count(), 49 + items.count);
        QCOMPARE(w->csbItemName()->itemData(49).toInt(), 0);
        // The sample job ends in 2005: the first day has no value, so the
        // drawing stops early and the item-changed mark stays.
        QCOMPARE(w->ItmChgFlg, 1);
        QCOMPARE(w->StaItemFlg, 0);
        QCOMPARE(w->AllSelFlg, 0);
        for (int k = 1; k < frmHollet::kGraphKinds; ++k) QCOMPARE(w->GraphOpen[static_cast<size_t>(k)], 0);
        QCOMPARE(w->minimumSize(), w->size());
        // The window's line in the flag file.
        QVERIFY(QFile::exists(ambrix::CurrentJob().workFolder + QStringLiteral("Hollet.flg")));
        QVERIFY(sink().shown.isEmpty());
    }

    void dateBoxesNormaliseOrRefuse() {
        auto w = LoadedWindow();
        const struct {
            int box;  // the box typed into, of the day view's date
            const char* typed;
            const char* year;
            const char* month;
            const char* day;
            const char16_t* refusal;  // none when the text is taken
        } cases[] = {
            {1, "13", "2010", "1", "1", nullptr},  // month 13: January of the next year
            {1, "0", "2008", "12", "1", nullptr},  // month 0: December of the previous year
            {2, "32", "2009", "5", "2", nullptr},  // day 32 of April: into May
            {2, "0", "2009", "3", "31", nullptr},  // day 0: the last day of March
            {1, "", "2009", "4", "1", u"入力が不正です"},
            {2, "ab", "2009", "4", "1", u"入力が不正です"},
            // A two-digit year is no year of the data, not the year 5.
            {0, "05", "2009", "4", "1", u"表示日の日付が不正です"},
            {0, "1979", "2009", "4", "1", u"表示日の日付が不正です"},
        };
        for (const auto& c : cases) {
            ShowDay(*w, 2009, 4, 1);
            w->txtDate_GotFocus(c.box);
            w->txtDate(c.box)->setText(QString::fromUtf8(c.typed));
            sink().shown.clear();
            QCOMPARE(w->txtDate_LostFocus(c.box), c.refusal == nullptr);
            QCOMPARE(w->txtDate(0)->text(), QString::fromLatin1(c.year));
            QCOMPARE(w->txtDate(1)->text(), QString::fromLatin1(c.month));
            QCOMPARE(w->txtDate(2)->text(), QString::fromLatin1(c.day));
            if (c.refusal != nullptr) {
                QCOMPARE(sink().shown.size(), 1);
                QCOMPARE(sink().shown[0].text, QString::fromUtf16(c.refusal));
                QCOMPARE(w->StDate, QDate(2009, 4, 1));
            } else {
                QVERIFY(sink().shown.isEmpty());
                QCOMPARE(w->StDate, QDate(QString::fromLatin1(c.year).toInt(), QString::fromLatin1(c.month).toInt(),
                                          QString::fromLatin1(c.day).toInt()));
            }
        }
        // The up-down buttons step within their range and normalise too.
        ShowDay(*w, 2009, 12, 31);
        w->updDate(1)->Step(1);
        QCOMPARE(w->txtDate(0)->text(), QStringLiteral("2010"));
        QCOMPARE(w->txtDate(1)->text(), QStringLiteral("1"));
        w->updDate(2)->Step(-1);
        QCOMPARE(w->txtDate(2)->text(), QStringLiteral("30"));
        w->txtDate(0)->setText(QStringLiteral("2090"));
        w->updDate(0)->Step(1);
        QCOMPARE(w->txtDate(0)->text(), QStringLiteral("2090"));
        // The period boxes set the period; the search boxes normalise only.
        w->txtDate(7)->setText(QStringLiteral("13"));
        QVERIFY(w->txtDate_LostFocus(7));
        QCOMPARE(w->EdDate, QDate(2010, 1, 1));
        QCOMPARE(w->MaxRow, 276);
        w->txtDate(16)->setText(QStringLiteral("0"));
        QVERIFY(w->txtDate_LostFocus(16));
        QCOMPARE(w->txtDate(15)->text(), QStringLiteral("3"));
        QCOMPARE(w->txtDate(16)->text(), QStringLiteral("31"));
        // Enter moves through the boxes of one date and back to its first.
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->txtDate(2)->setFocus();
        QTest::keyClick(w->txtDate(2), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->txtDate(0));
        w->txtDate(8)->setFocus();
        QTest::keyClick(w->txtDate(8), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->txtDate(3));
        w->txtDate(10)->setFocus();
        QTest::keyClick(w->txtDate(10), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->csbStaName(1));
    }

    // A two-digit year typed into a period box with a chart open, or into
    // the day view, gives one warning as the focus leaves; the box takes its
    // text and the focus back, and a tab switch says nothing more.
    void aShortYearIsRefusedOnce_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("warning");
        QTest::newRow("period start") << 1 << 3 << QStringLiteral("対象期間の日付が不正です");
        QTest::newRow("period end") << 1 << 6 << QStringLiteral("対象期間の日付が不正です");
        QTest::newRow("day view") << 0 << 0 << QStringLiteral("表示日の日付が不正です");
    }
    void aShortYearIsRefusedOnce() {
        QFETCH(int, tab);
        QFETCH(int, box);
        QFETCH(QString, warning);
        auto w = LoadedWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->TabStrip1()->setCurrentIndex(tab);
        if (tab == 1) {
            w->lstStaName(0)->item(0)->setCheckState(Qt::Checked);
            w->lstItemName(0)->item(ItemRow(*w, 4))->setCheckState(Qt::Checked);
            w->Toolbar1_ButtonClick(QStringLiteral("DayGraph"), true);
            QCOMPARE(w->GraphOpen[1], int16_t{1});
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.get()));
        }
        QLineEdit* year = w->txtDate(box);
        year->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(year));
        sink().shown.clear();
        year->setText(QStringLiteral("05"));
        w->txtDate(box + 1)->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(sink().shown.size(), 1);
        QCOMPARE(sink().shown[0].text, warning);
        QCOMPARE(year->text(), QStringLiteral("2009"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(year));
        w->TabStrip1()->setCurrentIndex(tab == 1 ? 2 : 1);
        QCoreApplication::processEvents();
        w->TabStrip1()->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        QCOMPARE(sink().shown.size(), 1);
        if (tab == 1) w->GraphDlgClose(1);
    }

    void toolbarAndWindowMenuFollowTheTab() {
        auto w = LoadedWindow();
        const QStringList charts = {QStringLiteral("DayGraph"), QStringLiteral("DayWind"), QStringLiteral("TimeGraph"),
                                    QStringLiteral("TimeWind"), QStringLiteral("WeekGraph")};
        const struct {
            int tab;
            bool pop;
            bool charts;
        } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}, {3, true, false}, {0, true, false}};
        // Before any tab click: the day view's state.
        QVERIFY(w->toolButton(QStringLiteral("Pop"))->isEnabled());
        QVERIFY(!w->toolButton(QStringLiteral("DayGraph"))->isEnabled());
        for (const auto& c : cases) {
            w->TabStrip1()->setCurrentIndex(c.tab);
            QCOMPARE(w->toolButton(QStringLiteral("Pop"))->isEnabled(), c.pop);
            for (const QString& key : charts) QCOMPARE(w->toolButton(key)->isEnabled(), c.charts);
            // The separator between the daily and hour-of-day buttons too.
            QCOMPARE(w->Toolbar1()->actions()[4]->isEnabled(), c.charts);
            QVERIFY(w->toolButton(QStringLiteral("Help"))->isEnabled());
            QVERIFY(w->toolButton(QStringLiteral("End"))->isEnabled());
            QVERIFY(w->mnuWindow(0)->isEnabled());
            for (int k = 1; k <= 5; ++k) QCOMPARE(w->mnuWindow(k)->isEnabled(), c.charts);
            if (c.tab != 0) QVERIFY(w->lblPanel()->text().isEmpty());
        }
        // A chart that cannot open leaves its button up and its entry
        // unchecked.
        w->TabStrip1()->setCurrentIndex(1);
        for (int k = 1; k <= 5; ++k) {
            QAction* button = w->toolButton(charts[k - 1]);
            QVERIFY(button->isCheckable());
            button->trigger();
            QVERIFY(!button->isChecked());
            QVERIFY(!w->mnuWindow(k)->isChecked());
            w->mnuWindow(k)->trigger();
            QVERIFY(!w->mnuWindow(k)->isChecked());
        }
        QVERIFY(w->mnuWindow(0)->isChecked());
        // An open chart window's button and entry follow GraphOpen.
        w->GraphOpen[3] = 1;
        w->GraphDlgFlag(3);
        QVERIFY(w->toolButton(QStringLiteral("TimeGraph"))->isChecked());
        QVERIFY(w->mnuWindow(3)->isChecked());
        w->GraphDlgFlag0(3);
        QVERIFY(!w->toolButton(QStringLiteral("TimeGraph"))->isChecked());
        QVERIFY(!w->mnuWindow(3)->isChecked());
    }

    void windRosesRefuseWaterItems() {
        auto w = LoadedWindow();
        QListWidget* items = w->lstItemName(0);
        auto row = [items](int itemNo) {
            for (int i = 0; i < items->count(); ++i)
                if (items->item(i)->data(Qt::UserRole).toInt() == itemNo) return i;
            return -1;
        };
        const int no2 = row(4), water = row(1003);
        QVERIFY(no2 >= 0 && water >= 0);
        // Nothing ticked: the current entry decides.
        items->setCurrentRow(water);
        QVERIFY(w->WindRoseRefused(2));
        QVERIFY(w->WindRoseRefused(4));
        QVERIFY(!w->WindRoseRefused(1));
        QVERIFY(!w->WindRoseRefused(3));
        QVERIFY(!w->WindRoseRefused(5));
        // Ticked items decide, whatever the current entry is; item mode
        // lets the item list hold more than one tick.
        w->periodTab()->optStaItem_Click(1);
        items->item(no2)->setCheckState(Qt::Checked);
        QVERIFY(!w->WindRoseRefused(2));
        items->setCurrentRow(no2);
        items->item(water)->setCheckState(Qt::Checked);
        QVERIFY(w->WindRoseRefused(4));
        items->item(water)->setCheckState(Qt::Unchecked);
        QVERIFY(!w->WindRoseRefused(4));
    }

    void arrowKeysPageTheDayOnTheDayTab() {
        auto w = LoadedWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        ShowDay(*w, 2003, 5, 31);
        w->txtDate(1)->setFocus();
        QTest::keyClick(w->txtDate(1), Qt::Key_Right);
        QCOMPARE(w->StDate, QDate(2003, 6, 1));
        QCOMPARE(w->txtDate(1)->text(), QStringLiteral("6"));
        QTest::keyClick(w->txtDate(1), Qt::Key_Left);
        QTest::keyClick(w->txtDate(1), Qt::Key_Left);
        QCOMPARE(w->StDate, QDate(2003, 5, 30));
        QCOMPARE(w->lblDataDate()->text(), QStringLiteral("2003/05/30 (金)"));
        // The buttons do the same.
        w->cmdPageChange(1)->click();
        QCOMPARE(w->StDate, QDate(2003, 5, 31));
        // On the other tabs the arrows do nothing here.
        w->TabStrip1()->setCurrentIndex(1);
        w->txtDate(3)->setFocus();
        QTest::keyClick(w->txtDate(3), Qt::Key_Right);
        QCOMPARE(w->txtDate(2)->text(), QStringLiteral("31"));
    }

    void exitAsksFirst() {
        auto w = LoadedWindow();
        const QString flag = ambrix::CurrentJob().workFolder + QStringLiteral("Hollet.flg");
        const QByteArray before = ambrix::testing::ReadBytes(flag);
        QVERIFY(!before.isEmpty());
        w->show();
        sink().answers = {MessageAnswer::No};
        w->mnuFile(0)->trigger();
        QVERIFY(w->isVisible());
        QCOMPARE(sink().shown.last().text, QStringLiteral("プログラムを終了します。よろしいですか？"));
        QCOMPARE(sink().shown.last().icon, ambrix::MessageIcon::Information);
        QCOMPARE(ambrix::testing::ReadBytes(flag), before);
        // A pop-up ends with the window.
        ShowDay(*w, 2003, 5, 15);
        w->PopUpWindow2(QStringLiteral("Ana1"));
        QPointer<frmPopGraph> pop = w->PopWindow(1);
        QVERIFY(pop && pop->isVisible());
        sink().answers = {MessageAnswer::Yes};
        w->toolButton(QStringLiteral("End"))->trigger();
        QVERIFY(!w->isVisible());
        QVERIFY(!QFile::exists(flag));
        QTRY_VERIFY(pop.isNull() || !pop->isVisible());
    }

    // A damaged month file is named once, in Japanese, by the first reading
    // that meets it, whatever reads it after; the library's bare notice is
    // not shown. Its month reads as missing.
    void aDamagedMonthFileIsNamedOnce() {
        QVERIFY(DamageMonthFile(2003, 5, 1, 1));
        QVERIFY(DamageMonthFile(2003, 6, 1, 1));
        const QString may = ambrix::DataFileNameGet(2003, 5, 1, 1);
        const QString june = ambrix::DataFileNameGet(2003, 6, 1, 1);
        auto w = LoadedWindow();
        w->csbItemName()->setCurrentIndex(ItemEntry(*w, 4));
        sink().shown.clear();
        ShowDay(*w, 2003, 5, 10);
        QCOMPARE(sink().shown.size(), 1);
        QCOMPARE(sink().shown[0].text, text::kDamagedMonths + u'\n' + may);
        QCOMPARE(sink().shown[0].icon, ambrix::MessageIcon::Warning);
        QCOMPARE(w->vaSpread1()->item(0, 0)->text(), QStringLiteral("-999"));
        // Drawn again, the next day, the status screen, a search over it,
        // a chart over it: nothing more is said of May.
        w->TimeGraphSet();
        ShowDay(*w, 2003, 5, 11);
        ShowDay(*w, 2003, 4, 30);  // hour 24 is in May
        w->txtDate(10)->setText(QStringLiteral("2003"));
        w->csbProcType()->setCurrentIndex(kStatusItems);
        QCOMPARE(w->StatusContents(1).cells.Text(5, 4), text::kBadFile);
        w->lstStaName(1)->item(0)->setCheckState(Qt::Checked);
        w->lstItemName(1)->item(ItemRow(*w, 4))->setCheckState(Qt::Checked);
        for (int first : {11, 14}) {
            w->txtDate(first)->setText(QStringLiteral("2003"));
            w->txtDate(first + 1)->setText(QStringLiteral("5"));
            w->txtDate(first + 2)->setText(QStringLiteral("1"));
        }
        w->cmdSearch_Click();
        QCOMPARE(sink().shown.size(), 2);
        QCOMPARE(sink().shown[1].text, QStringLiteral("検索結果：0件でした"));
        // The last day of May reads hour 24 from June: June alone is new.
        ShowDay(*w, 2003, 5, 31);
        QCOMPARE(sink().shown.size(), 3);
        QCOMPARE(sink().shown[2].text, text::kDamagedMonths + u'\n' + june);
        for (const ambrix::MessageRequest& m : sink().shown) QVERIFY(!m.text.startsWith(QStringLiteral("over all")));
    }

    void dayViewShowsTheSourceValues() {
        const tovrin::testing::SourceHours source(tovrin::testing::SourceCsv());
        QVERIFY2(!source.empty(), "the checkout has lost the source file of station 1");
        auto w = LoadedWindow();
        w->resize(1000, 640);
        w->show();
        w->csbItemName()->setCurrentIndex(ItemEntry(*w, 4));
        QCOMPARE(w->lblTani()->text(), QStringLiteral("(ppb)"));
        for (const QDate& day : {QDate(2003, 5, 15), QDate(2003, 5, 31), QDate(1998, 1, 1)}) {
            ShowDay(*w, day.year(), day.month(), day.day());
            // An air day runs from the hour that starts at 0:00 (hour 1) to
            // the one that starts at 23:00 (hour 24, in the next day's and at
            // a month's end the next month's file).
            QStringList expected;
            for (const auto& no2 : source.Day(SourceDay(day), "no2", 0)) expected << Shown(no2);
            QCOMPARE(GridTexts(w->vaSpread1()), expected);
            QVERIFY(w->lblPanel()->text().isEmpty());
        }
        QCOMPARE(w->vaSpread1()->horizontalHeaderItem(0)->text(), QStringLiteral("1"));
        QCOMPARE(w->ItmChgFlg, 0);

        // Wind: the speeds on the grid and the line, then the direction codes
        // on the grid while the line keeps the speeds; arrows in the strip.
        const QDate day(2003, 5, 15);
        ShowDay(*w, 2003, 5, 15);
        w->csbItemName()->setCurrentIndex(ItemEntry(*w, 12));
        QCOMPARE(w->cmdItemName(1)->text(), QStringLiteral("風速"));
        QCOMPARE(w->lblTani()->text(), QStringLiteral("(0.1m/s)"));
        QVERIFY(w->cmdItemName(1)->isEnabled());
        QStringList speeds, codes;
        int arrows = 0, calms = 0;
        const auto speedsOfDay = source.Day(SourceDay(day), "ws", 1);
        for (int h = 0; h < 24; ++h) {
            speeds << Shown(speedsOfDay[static_cast<size_t>(h)]);
            const int code = source.Direction(SourceDay(day), h).value_or(-999);
            codes << QString::number(code);
            if (code >= 1 && code <= 16) ++arrows;
            if (code == 17) ++calms;
        }
        QCOMPARE(GridTexts(w->vaSpread1()), speeds);
        ambrix::ChartCanvas& canvas = w->picGraphFrame()->chart()->canvas();
        QCOMPARE(canvas.Plot(QStringLiteral("arrows"))->DataCount(), 9 * arrows);
        QCOMPARE(canvas.Plot(QStringLiteral("calm"))->DataCount(), calms);
        const ambrix::PlotSeries& line = *canvas.Plot(QStringLiteral("line"));
        QCOMPARE(line.DataCount(), 24);
        for (int h = 0; h < 24; ++h) QCOMPARE(QString::number(line.Y(h)), speeds[h]);
        w->cmdItemName(1)->click();
        QCOMPARE(w->cmdItemName(1)->text(), QStringLiteral("風向"));
        QCOMPARE(w->lblTani()->text(), QStringLiteral("(16方位)"));
        QCOMPARE(GridTexts(w->vaSpread1()), codes);
        for (int h = 0; h < 24; ++h) QCOMPARE(QString::number(line.Y(h)), speeds[h]);
        // The range is the speeds' own after the item change: the top is the
        // greatest speed plus 0.5 rounded half to even.
        int greatest = 0;
        for (const QString& s : speeds) greatest = std::max(greatest, s.toInt());
        QCOMPARE(w->picGraphFrame()->lblYAxis(0)->text(), QString::number(std::nearbyint(greatest + 0.5)));
        QCOMPARE(w->picGraphFrame()->lblYAxis(1)->text(), QStringLiteral("0"));

        // A day before the station's start is drawn in red with a warning.
        ShowDay(*w, 1997, 12, 31);
        QCOMPARE(w->lblPanel()->text(), QStringLiteral("測定局の測定開始日以前の日付が指定されています。"));
        QCOMPARE(w->vaSpread1()->item(0, 0)->foreground().color(), QColor(255, 0, 0));
        QCOMPARE(w->vaSpread1()->item(0, 0)->text(), QStringLiteral("-999"));

        // No station: nothing is read, the grid keeps what it showed.
        const QStringList shown = GridTexts(w->vaSpread1());
        w->csbStaName(0)->setCurrentIndex(0);
        ShowDay(*w, 2003, 5, 15);
        QCOMPARE(GridTexts(w->vaSpread1()), shown);
    }

    void dayViewOfATwoPartWaterItem() {
        auto w = LoadedWindow();
        const int station = StationPositionOf(3);
        QVERIFY(station > 0);
        w->csbStaName(0)->setCurrentIndex(station);
        w->csbItemName()->setCurrentIndex(ItemEntry(*w, 1003));
        ShowDay(*w, 2003, 5, 20);
        // The second instantaneous value: code 1043, its remainders under
        // -1043, joined as item 1003 is (one decimal in the remainder).
        w->cmdItemName(0)->click();
        w->cmdItemName(0)->click();
        QCOMPARE(w->cmdItemName(0)->text(), QStringLiteral("瞬時値：2回"));
        const std::optional<ambrix::testing::MonthFile> month = ambrix::testing::ReadMonthFile(2003, 5, 3, 1);
        QVERIFY(month.has_value());
        const QStringList texts = GridTexts(w->vaSpread1());
        int measured = 0;
        for (int h = 0; h < 24; ++h) {
            const int raw = *month->Value(1043, 20, h);
            const int second = *month->Value(-1043, 20, h);
            if (raw < -990 || raw == 991 || raw == 992 || raw == 993 || raw == 999) {
                QCOMPARE(texts[h], QString::number(raw));
                continue;
            }
            ++measured;
            const double expected = raw + (second >= -990 ? second / 10.0 : 0.0);
            QVERIFY2(std::abs(texts[h].toDouble() - expected) < 1e-9, qPrintable(texts[h]));
        }
        QVERIFY(measured > 0);
        QCOMPARE(w->vaSpread1()->horizontalHeaderItem(0)->text(), QStringLiteral("0"));
    }

    void barsSpanEveryInstantaneousValue() {
        // Station 3 keeps six instantaneous values of turbidity (1023 to
        // 1123, each with its remainder under the negated code).
        const std::optional<ambrix::testing::MonthFile> month = ambrix::testing::ReadMonthFile(2003, 5, 3, 1);
        QVERIFY(month.has_value());
        DataKey key{};
        key.station = 3;
        key.kind = 1;
        key.startYear = 2003;
        key.startMonth = 5;
        key.startDay = 20;
        const SubItems sub = SubItemSet(1003, 0, 1, true);
        DayData day;
        TimeDataRead(1003, sub, key, day);
        int bars = 0;
        for (int h = 0; h < 24; ++h) {
            std::optional<double> hi, lo;
            for (int k = 1; k <= 12; ++k) {
                const std::optional<int16_t> raw = month->Value(static_cast<int16_t>(1003 + 20 * k), 20, h);
                if (!raw || *raw < -990 || *raw == 991 || *raw == 992 || *raw == 993 || *raw == 999) continue;
                const int16_t second = month->Value(static_cast<int16_t>(-(1003 + 20 * k)), 20, h).value_or(0);
                const double v = *raw + (second >= -990 ? second / 10.0 : 0.0);
                hi = hi ? std::max(*hi, v) : v;
                lo = lo ? std::min(*lo, v) : v;
            }
            if (!hi) {
                QVERIFY(!DayValueValid(day.maxima[static_cast<size_t>(h)]));
                continue;
            }
            ++bars;
            QCOMPARE(day.maxima[static_cast<size_t>(h)], *hi);
            QCOMPARE(day.minima[static_cast<size_t>(h)], *lo);
        }
        QVERIFY(bars > 0);
    }

    void rememberedRangeWidensUntilReset() {
        auto w = LoadedWindow();
        w->show();
        w->csbItemName()->setCurrentIndex(ItemEntry(*w, 4));
        ShowDay(*w, 2003, 5, 15);
        QCOMPARE(w->picGraphFrame()->lblYAxis(0)->text(), QStringLiteral("124"));  // 123 + 0.5, to even
        QCOMPARE(w->picGraphFrame()->lblYAxis(1)->text(), QStringLiteral("0"));
        // A quieter day keeps the wider range.
        ShowDay(*w, 2003, 5, 18);
        QCOMPARE(w->picGraphFrame()->lblYAxis(0)->text(), QStringLiteral("124"));
        // The up-down raises the top; the next day keeps it.
        w->picGraphFrame()->MaxScaleStep(1);
        const double raised = w->picGraphFrame()->lblYAxis(0)->text().toDouble();
        QVERIFY(raised > 124);
        w->cmdPageChange(1)->click();
        QCOMPARE(w->picGraphFrame()->lblYAxis(0)->text().toDouble(), raised);
        QCOMPARE(w->picGraphFrame()->GraphRect().isEmpty(), false);
        // The reset falls back to the day's own range.
        ShowDay(*w, 2003, 5, 18);
        w->picGraphFrame()->cmdGraphReset()->click();
        const tovrin::testing::SourceHours source(tovrin::testing::SourceCsv());
        long greatest = -999;
        for (const auto& no2 : source.Day({2003, 5, 18}, "no2", 0)) greatest = std::max(greatest, no2.value_or(-999));
        QCOMPARE(w->picGraphFrame()->lblYAxis(0)->text(), QString::number(std::nearbyint(greatest + 0.5)));
        // A day without data keeps the labels.
        ShowDay(*w, 2009, 4, 1);
        QCOMPARE(w->picGraphFrame()->lblYAxis(0)->text(), QString::number(std::nearbyint(greatest + 0.5)));
        QCOMPARE(w->picGraphFrame()->chart()->canvas().Plot(QStringLiteral("line"))->DataCount(), 0);
    }

    void subItemButtonsCycle() {
        auto w = LoadedWindow();
        // Noise point 1: L-values and six instantaneous values.
        w->csbItemName()->setCurrentIndex(ItemEntry(*w, 33));
        QCOMPARE(w->ItemFlag1, 0);
        QCOMPARE(w->ItemFlag2, 1);
        QCOMPARE(w->cmdItemName(0)->text(), QStringLiteral("1時間値"));
        QCOMPARE(w->cmdItemName(1)->text(), QStringLiteral("L5"));
        QVERIFY(!w->chkDataMinMax()->isEnabled());
        for (int i = 0; i < 7; ++i) w->cmdItemName(1)->click();
        QCOMPARE(w->cmdItemName(1)->text(), QStringLiteral("Leq"));
        w->cmdItemName(1)->click();
        QCOMPARE(w->cmdItemName(1)->text(), QStringLiteral("L5"));
        for (int i = 0; i < 6; ++i) w->cmdItemName(0)->click();
        QCOMPARE(w->cmdItemName(0)->text(), QStringLiteral("瞬時値：6回"));
        w->cmdItemName(0)->click();
        QCOMPARE(w->cmdItemName(0)->text(), QStringLiteral("1時間値"));
        // Air items: twelve instantaneous values, no sub-item.
        w->csbItemName()->setCurrentIndex(ItemEntry(*w, 4));
        QVERIFY(!w->cmdItemName(1)->isEnabled());
        QCOMPARE(w->cmdItemName(1)->text(), QStringLiteral("-----"));
        QVERIFY(w->chkDataMinMax()->isEnabled());
        for (int i = 0; i < 12; ++i) w->cmdItemName(0)->click();
        QCOMPARE(w->cmdItemName(0)->text(), QStringLiteral("瞬時値：12回"));
        w->cmdItemName(0)->click();
        QCOMPARE(w->ItemFlag1, 0);
        QVERIFY(!w->picGraphFrame()->chart()->canvas().Area(QStringLiteral("picTimeWind"))->visible);
    }

    void itemPickerChoosesTheItem() {
        auto w = LoadedWindow();
        int offered = -1;
        w->SetItemMenuRunner([&offered](ambrix::frmItemMenu& menu, QComboBox* box, int, int) {
            offered = box->currentIndex();
            menu.ItemNoSet(10);  // "風向・風速"
            box->setCurrentIndex(menu.chosenIndex());
            return menu.chosenIndex();
        });
        w->csbItemName()->showPopup();
        QCOMPARE(offered, 2);
        QCOMPARE(w->csbItemName()->currentData().toInt(), 12);
        QCOMPARE(w->cmdItemName(1)->text(), QStringLiteral("風速"));
        QVERIFY(w->picGraphFrame()->chart()->canvas().Area(QStringLiteral("picTimeWind"))->visible);
    }

    // The sample's vibration and low-frequency station can be shown: both
    // points are items of the installation, each with its L-values and unit.
    void theVibrationStationIsOffered() {
        auto w = LoadedWindow();
        QVERIFY(ItemRow(*w, 533) >= 0);
        QVERIFY(ItemRow(*w, 333) >= 0);
        const auto file = ambrix::testing::ReadMonthFile(2003, 1, 5, 1);
        QVERIFY(file.has_value());
        w->csbStaName(0)->setCurrentIndex(StationPositionOf(5));
        for (int item : {533, 333}) {
            w->csbItemName()->setCurrentIndex(ItemEntry(*w, item));
            ShowDay(*w, 2003, 1, 15);
            QCOMPARE(w->cmdItemName(1)->text(), QStringLiteral("L5"));
            QCOMPARE(w->lblTani()->text(), QStringLiteral("(dB)"));
            const std::optional<int16_t> l5 = file->Value(static_cast<int16_t>(item - 2), 15, 0);
            QVERIFY(l5.has_value() && *l5 > -990);
            QCOMPARE(w->vaSpread1()->item(0, 0)->text().trimmed(), QString::number(*l5));
        }
    }

    void popUpsKeepTheirNumbers() {
        auto w = LoadedWindow();
        w->show();
        w->csbItemName()->setCurrentIndex(ItemEntry(*w, 4));
        ShowDay(*w, 2003, 5, 15);
        for (int i = 0; i < 3; ++i) w->PopUpWindow2(QStringLiteral("Ana1"));
        QCOMPARE(w->PopWindowCount(), 3);
        const QString caption = ambrix::Stations().records[1].name() + QStringLiteral(" 2003/05/15 確報値 : ") +
                                w->csbItemName()->currentText() + QStringLiteral(" (ppb)");
        QCOMPARE(w->PopWindow(1)->windowTitle(), caption);
        QCOMPARE(w->mnuPopWindow(1)->text(), caption);
        // Each shows the day as the day tab did.
        QCOMPARE(GridTexts(w->PopWindow(2)->vaSpread1()), GridTexts(w->vaSpread1()));
        QCOMPARE(w->PopWindow(2)->ItemNo, 4);
        QCOMPARE(w->PopWindow(2)->staNo, 1);
        QCOMPARE(w->PopWindow(2)->FileFlg, 1);

        w->PopWindow(2)->close();
        QTRY_VERIFY(w->PopWindow(2) == nullptr);
        QVERIFY(w->mnuPopWindow(1)->isVisible());
        QVERIFY(!w->mnuPopWindow(2)->isVisible());
        QVERIFY(w->mnuPopWindow(3)->isVisible());
        w->PopUpWindow2(QStringLiteral("Ana1"));
        QCOMPARE(w->PopWindowCount(), 4);
        QCOMPARE(w->PopWindow(4)->WinID, 4);
        QVERIFY(w->mnuPopWindow(4) != nullptr && w->mnuPopWindow(4)->isVisible());
        // The menu entry brings its pop-up to the front; a closed one's
        // number does nothing.
        w->mnuPopWindow(3)->trigger();
        w->mnuPopWindow_Click(2);
        // A pop-up keeps its day when the main window moves on.
        const QStringList frozen = GridTexts(w->PopWindow(1)->vaSpread1());
        w->cmdPageChange(1)->click();
        QVERIFY(GridTexts(w->vaSpread1()) != frozen);
        w->PopWindow(1)->TimeGraphSet();
        QCOMPARE(GridTexts(w->PopWindow(1)->vaSpread1()), frozen);
        // It does not shrink below its first size.
        frmPopGraph* pop = w->PopWindow(1);
        const QSize first = pop->minimumLoadSize();
        pop->resize(first.width() / 2, first.height() / 2);
        QVERIFY(pop->width() >= first.width() && pop->height() >= first.height());
        // No station or no item: nothing opens; "Pop" on the search tab
        // without a selected row does nothing.
        w->PopUpWindow(0, 3, 1, QDate(2003, 5, 15));
        w->PopUpWindow(1, -1, 1, QDate(2003, 5, 15));
        w->PopUpWindow2(QStringLiteral("Search"));
        w->PopUpWindow2(QStringLiteral("DBView"));
        QCOMPARE(w->PopWindowCount(), 4);
        // A search row names its station and item by number: the station
        // table position and the item box entry that hold them.
        const ambrix::StationTable& stations = ambrix::Stations();
        for (int i = 1; i <= stations.count; ++i)
            QCOMPARE(StationPositionOf(stations.records[static_cast<size_t>(i)].stationNumber()), i);
        QCOMPARE(StationPositionOf(98), -1);
        QCOMPARE(ItemPositionOf(w->csbItemName(), 4), 3);
        QCOMPARE(ItemPositionOf(w->csbItemName(), 1004), 48);
        QCOMPARE(ItemPositionOf(w->csbItemName(), 9999), -1);
    }

    void popUpOfTheWindDirection() {
        auto w = LoadedWindow();
        w->show();
        ShowDay(*w, 2003, 5, 15);
        w->csbItemName()->setCurrentIndex(ItemEntry(*w, 12));
        w->cmdItemName(1)->click();  // direction
        w->PopUpWindow2(QStringLiteral("Ana1"));
        frmPopGraph* pop = w->PopWindow(1);
        QCOMPARE(pop->ItemFlag2, 0);
        QCOMPARE(GridTexts(pop->vaSpread1()), GridTexts(w->vaSpread1()));
        const int arrows = pop->picGraphFrame()->chart()->canvas().Plot(QStringLiteral("arrows"))->DataCount();
        QVERIFY(arrows > 0);
        // Later clicks in the main window leave the pop-up as it was.
        w->cmdItemName(1)->click();
        pop->TimeGraphSet();
        QVERIFY(GridTexts(pop->vaSpread1()) != GridTexts(w->vaSpread1()));
        QCOMPARE(pop->picGraphFrame()->chart()->canvas().Plot(QStringLiteral("arrows"))->DataCount(), arrows);
        // A day before the station's start is red.
        w->cmdItemName(1)->click();
        w->PopUpWindow(1, w->csbItemName()->currentIndex(), 1, QDate(1997, 6, 1));
        QCOMPARE(w->PopWindow(2)->vaSpread1()->item(1, 5)->foreground().color(), QColor(255, 0, 0));
    }

    void screenshotOfTheDayView() {
        auto w = LoadedWindow();
        w->resize(960, 640);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->csbItemName()->setCurrentIndex(ItemEntry(*w, 12));
        ShowDay(*w, 2003, 5, 15);
        w->csbStaName(0)->setFocus();
        QCoreApplication::processEvents();
        const QImage shot = w->grab().toImage();
        QVERIFY(!shot.isNull());
        const QString folder = qEnvironmentVariable("AMBRIX_SCREENSHOT_DIR");
        if (!folder.isEmpty()) QVERIFY(shot.save(folder + QStringLiteral("/hollet-day-view.png")));
        // A pop-up of nitrogen dioxide on the same day.
        w->csbItemName()->setCurrentIndex(ItemEntry(*w, 4));
        w->PopUpWindow2(QStringLiteral("Ana1"));
        frmPopGraph* pop = w->PopWindow(1);
        QVERIFY(pop != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(pop));
        QCoreApplication::processEvents();
        const QImage popShot = pop->grab().toImage();
        QVERIFY(!popShot.isNull());
        if (!folder.isEmpty()) QVERIFY(popShot.save(folder + QStringLiteral("/hollet-pop-up.png")));
    }
};

}  // namespace hollet

QTEST_MAIN(hollet::HolletWindowTest)
#include "frmHollet_qtest.moc"

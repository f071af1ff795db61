// The period tab in the main window on a copy of the sample job: the chart
// kinds opened and closed from the toolbar, the Window menu and the chart
// window itself, the chart's labels from the window's lists and boxes, and
// the pictures of the tab, a chart window and an exclusion table.
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "analysis_test_support.h"
#include "chart/chart_canvas.h"
#include "chart_window.h"
#include "common_test_support.h"
#include "data_file_test_support.h"
#include "frmHollet.h"
#include "frmTermSet.h"
#include "item_list.h"
#include "item_table.h"
#include "period_tab.h"

namespace hollet {

namespace {

int RowOf(QListWidget* list, int data) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == data) return i;
    return -1;
}

void SetPeriod(frmHollet& w, QDate start, QDate end) {
    const int parts[] = {start.year(), start.month(), start.day(), end.year(), end.month(), end.day()};
    for (int i = 0; i < 6; ++i) w.txtDate(3 + i)->setText(QString::number(parts[i]));
    QVERIFY(w.txtDate_LostFocus(8));
}

void Save(QWidget& widget, const char* name) {
    QCoreApplication::processEvents();
    const QImage shot = widget.grab().toImage();
    QVERIFY(!shot.isNull());
    const QString folder = qEnvironmentVariable("AMBRIX_SCREENSHOT_DIR");
    if (!folder.isEmpty()) QVERIFY(shot.save(folder + QLatin1Char('/') + QLatin1String(name)));
}

}  // namespace

class HolletPeriodTest : public QObject, private testing::AnalysisWindowTest {
    Q_OBJECT

private:
    std::unique_ptr<frmHollet> w;

private slots:
    void init() {
        StartJob();
        if (!JobReady()) return;
        ItemTableRead();
        w = LoadedWindow();
        w->resize(1180, 700);
        w->show();
        w->TabStrip1()->setCurrentIndex(1);
        w->TabStrip1_Click();
    }
    void cleanup() {
        for (int k = 1; k <= 5; ++k)
            if (w) w->GraphDlgClose(k);
        if (w) w->hide();
        w.reset();
        EndJob();
    }

    void aChartOpensFromTheToolbarAndClosesItself() {
        const int no2 = RowOf(w->lstItemName(0), 4);
        QVERIFY(no2 >= 0);
        w->lstStaName(0)->item(0)->setCheckState(Qt::Checked);
        w->lstItemName(0)->item(no2)->setCheckState(Qt::Checked);
        SetPeriod(*w, QDate(2003, 5, 1), QDate(2003, 5, 31));
        QCOMPARE(w->MaxRow, 31);
        QCOMPARE(w->periodTab()->lstDateSel()->count(), 31);

        w->Toolbar1_ButtonClick(QStringLiteral("DayGraph"), true);
        QCOMPARE(w->GraphOpen[1], int16_t(1));
        QVERIFY(w->toolButton(QStringLiteral("DayGraph"))->isChecked());
        QVERIFY(w->mnuWindow(1)->isChecked());
        QVERIFY(w->periodTab()->cmdReDraw()->isEnabled());
        ChartWindow* chart = w->periodTab()->GraphForm(1);
        QVERIFY(chart != nullptr);
        QVERIFY(chart->isVisible());
        QCOMPARE(chart->windowTitle(), QStringLiteral("日平均値変化図"));
        ambrix::ChartCanvas& canvas = chart->Canvas();
        QCOMPARE(canvas.Label("Date")->text, QStringLiteral("2003/05/01～2003/05/31"));
        QCOMPARE(canvas.Label("ItemName")->text, w->lstItemName(0)->item(no2)->text());
        QCOMPARE(canvas.Label("ItemMark")->text, ItemUnitGet(4, 1));
        QVERIFY(!canvas.Label("Label2")->visible);

        // "03:00" and the exclusion table of the hours.
        w->periodTab()->lstTimeSel()->item(2)->setCheckState(Qt::Checked);
        w->periodTab()->cmdMask(0)->click();
        frmTermSet* table = w->periodTab()->TermForm(0);
        QVERIFY(table != nullptr);
        QCOMPARE(table->MaxRows(), 31);
        QCOMPARE(table->CellValue(17, 3), QStringLiteral("1"));
        table->resize(760, 480);
        Save(*w, "hollet-period-tab.png");
        chart->resize(620, 500);
        Save(*chart, "hollet-chart-window.png");
        Save(*table, "hollet-exclusion-table.png");
        table->close();
        // The wind rose's window beside it, with its design.
        w->Toolbar1_ButtonClick(QStringLiteral("DayWind"), true);
        ChartWindow* rose = w->periodTab()->GraphForm(2);
        QVERIFY(rose != nullptr);
        rose->resize(620, 500);
        Save(*rose, "hollet-wind-window.png");
        rose->close();
        QCOMPARE(w->GraphOpen[2], int16_t(0));

        // The chart window's "終了": the toolbar button and the menu follow.
        chart->button(QStringLiteral("End"))->trigger();
        QCOMPARE(w->GraphOpen[1], int16_t(0));
        QVERIFY(!w->toolButton(QStringLiteral("DayGraph"))->isChecked());
        QVERIFY(!w->mnuWindow(1)->isChecked());
        QVERIFY(!w->periodTab()->cmdReDraw()->isEnabled());
        QVERIFY(sink().shown.isEmpty());
    }

    // The first click after a period box was edited reaches its button
    // while a chart is open. Leaving the box redraws the chart, and the
    // redraw lets events run: the click's release, already waiting, must
    // not be taken before its press has reached the button.
    void theClickAfterAPeriodEditIsNotLost() {
        w->lstStaName(0)->item(0)->setCheckState(Qt::Checked);
        w->lstItemName(0)->item(RowOf(w->lstItemName(0), 4))->setCheckState(Qt::Checked);
        SetPeriod(*w, QDate(2003, 5, 1), QDate(2003, 5, 31));
        w->Toolbar1_ButtonClick(QStringLiteral("DayGraph"), true);
        QCOMPARE(w->GraphOpen[1], int16_t(1));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QLineEdit* day = w->txtDate(5);
        day->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(day));
        day->setText(QStringLiteral("2"));

        QPushButton* all = w->periodTab()->cmdTimeSel(0);  // "全選択"
        const QPoint at = all->rect().center();
        QCoreApplication::postEvent(all, new QMouseEvent(QEvent::MouseButtonRelease, at, all->mapToGlobal(at),
                                                         Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        QTest::mousePress(all, Qt::LeftButton, Qt::NoModifier, at);
        QListWidget* hours = w->periodTab()->lstTimeSel();
        QTRY_COMPARE(hours->item(23)->checkState(), Qt::Checked);
        for (int h = 0; h < hours->count(); ++h) QCOMPARE(hours->item(h)->checkState(), Qt::Checked);
        QCOMPARE(w->StDate, QDate(2003, 5, 2));
        QTRY_COMPARE(w->periodTab()->GraphForm(1)->Canvas().Label("Date")->text,
                     QStringLiteral("2003/05/02～2003/05/31"));
    }

    void theWindowMenuAndAPressedButtonClose() {
        w->lstStaName(0)->item(0)->setCheckState(Qt::Checked);
        w->lstItemName(0)->item(0)->setCheckState(Qt::Checked);
        w->mnuWindow_Click(3);
        QCOMPARE(w->GraphOpen[3], int16_t(1));
        QVERIFY(w->toolButton(QStringLiteral("TimeGraph"))->isChecked());
        w->Toolbar1_ButtonClick(QStringLiteral("TimeGraph"), false);
        QCOMPARE(w->GraphOpen[3], int16_t(0));
        QVERIFY(w->periodTab()->GraphForm(3) == nullptr);
        QVERIFY(!w->mnuWindow(3)->isChecked());
        // Nothing ticked: the warning, and the button pops back up.
        w->lstStaName(0)->item(0)->setCheckState(Qt::Unchecked);
        w->Toolbar1_ButtonClick(QStringLiteral("DayWind"), true);
        QCOMPARE(w->GraphOpen[2], int16_t(0));
        QVERIFY(!w->toolButton(QStringLiteral("DayWind"))->isChecked());
        QCOMPARE(sink().shown.size(), 1);
        QCOMPARE(sink().shown[0].text, QStringLiteral("測定局が選択されていません。"));
    }

    void theSearchTabsListsAreCheckedToo() {
        QVERIFY(!w->GraphDataCheck(1));
        w->lstStaName(1)->item(0)->setCheckState(Qt::Checked);
        QVERIFY(!w->GraphDataCheck(1));
        w->lstItemName(1)->item(2)->setCheckState(Qt::Checked);
        QVERIFY(w->GraphDataCheck(1));
        QCOMPARE(sink().shown.size(), 2);
        QCOMPARE(sink().shown[1].text, QStringLiteral("測定項目が選択されていません。"));
        // The period tab's own lists are untouched by it.
        QVERIFY(!w->GraphDataCheck(0));
        QVERIFY(!w->GraphDataCheck(2));
    }

    void aTypedPeriodCountsForTheToolbar() {
        w->lstStaName(0)->item(0)->setCheckState(Qt::Checked);
        w->lstItemName(0)->item(0)->setCheckState(Qt::Checked);
        // Typed, still in the box: the toolbar takes no focus.
        w->txtDate(8)->setText(QStringLiteral("20"));
        w->Toolbar1_ButtonClick(QStringLiteral("TimeGraph"), true);
        QCOMPARE(w->GraphOpen[3], int16_t(1));
        QCOMPARE(w->EdDate, QDate(2009, 4, 20));
        QCOMPARE(w->MaxRow, 20);
        QCOMPARE(w->periodTab()->GraphForm(3)->Canvas().Label("Date")->text, QStringLiteral("2009/04/01～2009/04/20"));
    }
};

}  // namespace hollet

QTEST_MAIN(hollet::HolletPeriodTest)
#include "hollet_period_qtest.moc"

// The period tab: the checks before a chart opens, the tick limits of the
// two modes, the exclusion lists and masks, the chart windows' state and
// which charts a change redraws, and how often.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <map>

#include "chart/chart_canvas.h"
#include "chart_texts.h"
#include "chart_window.h"
#include "common_test_support.h"
#include "frmTermSet.h"
#include "graph_condition.h"
#include "period_tab.h"

namespace hollet {
namespace {

using ambrix::testing::RecordingSink;

// Counts the drawings of each kind and keeps the last record of each.
struct DrawLog {
    // SetChartBuilder is a free function, so what it registers is not tied to this object's life.
    // The lambdas capture this, and the destructor has to take them out again.
    DrawLog() {
        for (int k = 1; k <= 5; ++k)
            SetChartBuilder(k, [this, k](ambrix::ChartCanvas&, GraphCondition& c) {
                // Counted before the hook runs, so a change the hook brings finds this drawing
                // already in the log.
                ++draws[k];
                // A copy, so a test can read the record after the drawing has ended.
                last[k] = c;
                // Calling an empty std::function would throw, and few tests set the hook.
                if (during) during(k);
            });
    }
    ~DrawLog() {
        // Without this a later drawing would call a lambda that holds a dead DrawLog.
        for (int k = 1; k <= 5; ++k) SetChartBuilder(k, nullptr);
    }
    std::map<int, int> draws;
    std::map<int, GraphCondition> last;
    std::function<void(int)> during;
};

// Boxes 3 to 5 take the start's year, month and day, boxes 6 to 8 the end's. QLineEdit::setText
// does not count as finished editing, so the period is applied here by an explicit call.
void SetPeriod(PeriodTab& tab, QDate start, QDate end) {
    const int parts[] = {start.year(), start.month(), start.day(), end.year(), end.month(), end.day()};
    for (int i = 0; i < 6; ++i) tab.txtDate(3 + i)->setText(QString::number(parts[i]));
    tab.ListFileChange();
}

// Setting a new check state emits the list's itemChanged, so the tab updates its masks, takes back
// a surplus tick or redraws before this call returns. Setting the state an item already has
// changes nothing.
void Tick(QListWidget* list, int row, bool on = true) {
    list->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Reads the states themselves, so a tick the tab has taken back is not counted.
int Ticked(QListWidget* list) {
    int n = 0;
    for (int i = 0; i < list->count(); ++i) n += list->item(i)->checkState() == Qt::Checked;
    return n;
}

// The list given to the constructor owns the item. data must be at least as long as texts, because
// both are read with the same index. An item shows a check box only once it has a check state, so
// Unchecked is set explicitly.
void Fill(QListWidget* list, const QStringList& texts, const QList<int>& data) {
    for (qsizetype i = 0; i < texts.size(); ++i) {
        auto* item = new QListWidgetItem(texts[i], list);
        item->setData(Qt::UserRole, data[i]);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// A tab on the main window's members as frmHollet hands them in.
struct Fixture {
    // The tab gets pointers to the members below. It is declared last, so they exist before it is
    // built and are still there while it is destroyed.
    Fixture() : tab({}, Members()) {
        // From the fourth row on, codes and positions drift apart (局E is row 4, code 8), so a test
        // can tell which of the two was stored.
        Fill(tab.lstStaName(), {"局A", "局B", "局C", "局D", "局E", "局F"}, {1, 2, 3, 5, 8, 9});
        Fill(tab.lstItemName(), {"SO2", "NO2", "WS", "WD"}, {1, 4, 12, 13});
        // Gives its arguments back as text, so a label shows which item and flag the tab asked
        // for.
        tab.SetUnitFunction([](int item, int flag) { return QStringLiteral("[%1,%2]").arg(item).arg(flag); });
        // Three days, so MaxRow is 3 and each mask has 3 * 24 + 1 = 73 elements.
        SetPeriod(tab, QDate(2009, 4, 1), QDate(2009, 4, 3));
    }
    // Closes the windows while the tab and the log still exist. Every kind is closed, open or not,
    // so GraphDlgClose has to accept a kind without a window.
    ~Fixture() {
        for (int k = 1; k <= kGraphKinds; ++k) tab.GraphDlgClose(k);
    }
    // Keeps the order selection check, period check, open, draw. A failing QCOMPARE returns only
    // from this helper: the chart stays unopened and the test goes on.
    void Open(int kind) {
        QCOMPARE_GE(tab.GraphDataCheck(0), 0);
        QCOMPARE(tab.GraphDateCheck(kind), 0);
        tab.GraphDlgOpen(kind);
        tab.GraphDlgDraw(kind);
    }
    PeriodTabMembers Members() {
        PeriodTabMembers m;
        m.StDate = &st;
        m.EdDate = &ed;
        m.MaxRow = &maxRow;
        m.GraphOpen = &graphOpen;
        m.GraphForm = &graphForm;
        m.TermForm = &termForm;
        m.StaItemFlg = &staItemFlg;
        m.AllSelFlg = &allSelFlg;
        m.DrawFlg = &drawFlg;
        return m;
    }
    RecordingSink sink;
    DrawLog log;
    QDate st, ed;
    // No possible count of days, so a test that finds 0 or 5 here knows the tab wrote it.
    int32_t maxRow = -7;
    std::array<int16_t, kGraphSlots> graphOpen{};
    std::array<QPointer<QWidget>, kGraphSlots> graphForm;
    std::array<QPointer<QWidget>, 3> termForm;
    int16_t staItemFlg = 0, allSelFlg = 0, drawFlg = 0;
    PeriodTab tab;
};

}  // namespace

// Each test builds its own Fixture, but the masks belong to the whole program. The Fixture's
// SetPeriod lays them out anew before a test reads them.
class PeriodTabTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest pairs this table with the slot of the same name without _data and runs that slot once
    // per row. An empty warning means the check must pass.
    void periodChecksOfTheKinds_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("warning");
        const QDate start(2009, 4, 1);
        // Both ends count: 30 days of April and 2 of May make 32, the longest period accepted
        // here. The next row, with 33 days, is refused.
        QTest::newRow("kind 1, 04/01-05/02") << 1 << QDate(2009, 5, 2) << QString();
        QTest::newRow("kind 1, 04/01-05/03") << 1 << QDate(2009, 5, 3) << text::kDailyMeanTooLong;
        QTest::newRow("kind 2, 04/01-05/03") << 2 << QDate(2009, 5, 3) << text::kDailyMeanTooLong;
        // addDays(399) gives 400 days with the start counted. The limit of the daily-mean kinds
        // does not apply to this kind.
        QTest::newRow("kind 3, 400 days") << 3 << start.addDays(399) << QString();
        QTest::newRow("kind 5, 400 days") << 5 << start.addDays(399) << QString();
        QTest::newRow("kind 1, reversed") << 1 << QDate(2009, 3, 31) << text::kPeriodReversed;
        // Kind 4 shows that the order of the dates is checked apart from the daily-mean length
        // limit.
        QTest::newRow("kind 4, reversed") << 4 << QDate(2009, 3, 31) << text::kPeriodReversed;
    }
    void periodChecksOfTheKinds() {
        QFETCH(int, kind);
        QFETCH(QDate, end);
        QFETCH(QString, warning);
        Fixture f;
        SetPeriod(f.tab, QDate(2009, 4, 1), end);
        QCOMPARE(f.tab.GraphDateCheck(kind), warning.isEmpty() ? 0 : -1);
        QCOMPARE(f.sink.shown.size(), warning.isEmpty() ? 0 : 1);
        if (!warning.isEmpty()) QCOMPARE(f.sink.shown[0].text, warning);
        // The period is kept even when the check refuses it; the earlier one does not come back.
        QCOMPARE(f.st, QDate(2009, 4, 1));
        QCOMPARE(f.ed, end);
    }

    void reversedPeriodLeavesNoDaysAndOneMaskElement() {
        Fixture f;
        SetPeriod(f.tab, QDate(2009, 4, 2), QDate(2009, 4, 1));
        QCOMPARE(f.tab.lstDateSel()->count(), 0);
        QCOMPARE(f.maxRow, 0);
        // The size is days * 24 + 1, so a period without days still leaves one element.
        QCOMPARE(ChartMasks().TimeMask.size(), size_t(1));
        QCOMPARE(ChartMasks().DateMask.size(), size_t(1));
    }

    void selectionChecksNameWhatIsMissing() {
        Fixture f;
        QCOMPARE(f.tab.GraphDataCheck(0), -1);
        Tick(f.tab.lstStaName(), 2);
        QCOMPARE(f.tab.GraphDataCheck(0), -1);
        Tick(f.tab.lstItemName(), 1);
        // The station is ticked in row 2 and the item in row 1, so the 1 is the item's position,
        // neither the station's nor the item code 4.
        QCOMPARE(f.tab.GraphDataCheck(0), 1);
        QCOMPARE(f.sink.shown.size(), 2);
        QCOMPARE(f.sink.shown[0].text, text::kNoStationChecked);
        QCOMPARE(f.sink.shown[1].text, text::kNoItemChecked);
    }

    void tickLimitsOfTheTwoModes() {
        Fixture f;
        for (int i = 0; i < 6; ++i) Tick(f.tab.lstStaName(), i);
        // Station mode takes five stations and one item; item mode below takes one station and
        // several items.
        QCOMPARE(Ticked(f.tab.lstStaName()), 5);
        QCOMPARE(f.tab.lstStaName()->item(5)->checkState(), Qt::Unchecked);  // the sixth went back
        Tick(f.tab.lstItemName(), 0);
        Tick(f.tab.lstItemName(), 1);
        QCOMPARE(Ticked(f.tab.lstItemName()), 1);

        // Clicks the button instead of calling the handler, so the connection is tested too.
        f.tab.optStaItem(1)->click();
        QCOMPARE(f.tab.StaItemFlg(), 1);
        QCOMPARE(Ticked(f.tab.lstStaName()), 0);  // the mode change clears both lists
        QCOMPARE(Ticked(f.tab.lstItemName()), 0);
        Tick(f.tab.lstStaName(), 0);
        Tick(f.tab.lstStaName(), 1);
        QCOMPARE(Ticked(f.tab.lstStaName()), 1);
        for (int i = 0; i < 4; ++i) Tick(f.tab.lstItemName(), i);
        QCOMPARE(Ticked(f.tab.lstItemName()), 4);
        // A tick taken back can be given again once there is room.
        Tick(f.tab.lstStaName(), 0, false);
        Tick(f.tab.lstStaName(), 1);
        QCOMPARE(f.tab.lstStaName()->item(1)->checkState(), Qt::Checked);
        // A tick over the limit is taken back without a warning.
        QVERIFY(f.sink.shown.isEmpty());
    }

    void drawingFillsTheRecordAndTheLabels() {
        Fixture f;
        Tick(f.tab.lstStaName(), 1);
        Tick(f.tab.lstStaName(), 4);
        Tick(f.tab.lstItemName(), 1);
        f.tab.csbDataType()->setCurrentIndex(2);
        f.Open(kDayGraph);
        QCOMPARE(f.log.draws[1], 1);
        const GraphCondition& c = f.log.last[1];
        QCOMPARE(c.Count, 2);
        QCOMPARE(c.Names[0], QStringLiteral("局B"));
        QCOMPARE(c.Items[0], int16_t(4));
        // From slot 6 on there is one station code per series: 2 for 局B and 8 for 局E. StaIdx holds
        // list positions instead, hence 4 for 局E.
        QCOMPARE(c.Items[6], int16_t(2));
        QCOMPARE(c.Items[7], int16_t(8));
        QCOMPARE(c.StaIdx[1], int16_t(4));
        QCOMPARE(c.DataKind, int16_t(2));
        QCOMPARE(c.StartDate, QDate(2009, 4, 1));
        QCOMPARE(c.EndDate, QDate(2009, 4, 3));
        ambrix::ChartCanvas& canvas = f.tab.GraphForm(1)->Canvas();
        QCOMPARE(canvas.Label("Date")->text, QStringLiteral("2009/04/01～2009/04/03"));
        QVERIFY(!canvas.Label("Label2")->visible);
        // With several stations the heading names only the shared item; the series names carry the
        // stations.
        QCOMPARE(canvas.Label("StaName")->text, QString());
        QCOMPARE(canvas.Label("ItemName")->text, QStringLiteral("NO2"));
        QCOMPARE(canvas.Label("ItemMark")->text, QStringLiteral("[4,1]"));

        // Item mode on a wind rose: the unit column of the roses.
        f.tab.optStaItem(1)->click();
        Tick(f.tab.lstStaName(), 2);
        Tick(f.tab.lstItemName(), 0);
        Tick(f.tab.lstItemName(), 1);
        Tick(f.tab.lstItemName(), 3);
        f.Open(kTimeWind);
        const GraphCondition& r = f.log.last[4];
        QCOMPARE(r.Count, 3);
        // Rows 0, 1 and 3 are ticked and become series 0, 1 and 2 without a gap. The unit is part
        // of the series name here, asked for with flag 0.
        QCOMPARE(r.Names[2], QStringLiteral("WD [13,0]"));
        QCOMPARE(r.Items[8], int16_t(3));
        ambrix::ChartCanvas& rose = f.tab.GraphForm(4)->Canvas();
        QVERIFY(rose.Label("Label2")->visible);
        QCOMPARE(rose.Label("StaName")->text, QStringLiteral("局C"));
        QCOMPARE(rose.Label("ItemName")->text, QString());
    }

    void hourExclusionOnEveryDay() {
        Fixture f;
        Tick(f.tab.lstTimeSel(), 2);  // "03:00"
        QCOMPARE(f.tab.lstTimeSel()->item(2)->text(), QStringLiteral("03:00"));
        const ExclusionMask& mask = ChartMasks().TimeMask;
        QCOMPARE(mask.size(), size_t(3 * 24 + 1));
        // Hour row r of day d, both from 0, sits at d * 24 + r, so row 2 sets elements 2, 26 and
        // 50. The last element, 72, belongs to no day and stays 0.
        for (size_t i = 0; i < mask.size(); ++i) QCOMPARE(mask[i], int16_t(i % 24 == 2 && i < 72 ? -1 : 0));
        QVERIFY(
            std::all_of(ChartMasks().DateMask.begin(), ChartMasks().DateMask.end(), [](int16_t v) { return v == 0; }));
    }

    void periodChangePutsTheHourTicksInForceAgain() {
        Fixture f;
        Tick(f.tab.lstTimeSel(), 2);
        Tick(f.tab.lstDateSel(), 1);
        SetPeriod(f.tab, QDate(2009, 4, 1), QDate(2009, 4, 5));
        QCOMPARE(f.maxRow, 5);
        QCOMPARE(f.tab.lstDateSel()->count(), 5);
        QCOMPARE(f.tab.lstDateSel()->item(4)->text(), QStringLiteral("2009/04/05 (日)"));
        // The day list is built anew for the new period, so its ticks are gone, unlike those of
        // the hour list.
        QCOMPARE(Ticked(f.tab.lstDateSel()), 0);
        QVERIFY(
            std::all_of(ChartMasks().DateMask.begin(), ChartMasks().DateMask.end(), [](int16_t v) { return v == 0; }));
        // The hour list still shows "03:00" ticked, and it still applies,
        // on the new days too.
        const ExclusionMask& mask = ChartMasks().TimeMask;
        QCOMPARE(mask.size(), size_t(5 * 24 + 1));
        for (int d = 0; d < 5; ++d) QCOMPARE(mask[d * 24 + 2], int16_t(-1));
        // Unticking it after the change clears it again.
        Tick(f.tab.lstTimeSel(), 2, false);
        // mask refers to the program's own mask, so it shows the change without being fetched
        // again.
        QVERIFY(std::all_of(mask.begin(), mask.end(), [](int16_t v) { return v == 0; }));
    }

    void leavingAPeriodAsItWasKeepsTheExclusions() {
        Fixture f;
        Tick(f.tab.lstDateSel(), 1);
        f.tab.txtDate(5)->setText("01");  // the same day, written otherwise
        f.tab.ListFileChange();
        QCOMPARE(f.tab.lstDateSel()->item(1)->checkState(), Qt::Checked);
        // Element 24 is the first hour of the second day, the one ticked above.
        QCOMPARE(ChartMasks().DateMask[24], int16_t(-1));
        // A day of 32 rolls into the next month: a new period.
        f.tab.txtDate(8)->setText("32");
        f.tab.ListFileChange();
        // April has 30 days, so day 32 becomes 2 May, and the boxes are rewritten to the real
        // date. The period then has 32 days.
        QCOMPARE(f.tab.txtDate(7)->text(), QStringLiteral("5"));
        QCOMPARE(f.tab.txtDate(8)->text(), QStringLiteral("2"));
        QCOMPARE(f.tab.lstDateSel()->count(), 32);
        QCOMPARE(ChartMasks().DateMask[24], int16_t(0));
        QCOMPARE(f.tab.MaxRow(), 32);
    }

    void aTypedPeriodIsTakenByTheNextCheck() {
        Fixture f;
        // Typed into the end box, and then a toolbar button (which takes no
        // focus) runs the checks.
        f.tab.txtDate(8)->setText("20");
        // No ListFileChange comes before this: the check itself must apply the typed period before
        // it judges it.
        QCOMPARE(f.tab.GraphDateCheck(kTimeGraph), 0);
        QCOMPARE(f.maxRow, 20);
        QCOMPARE(f.tab.lstDateSel()->count(), 20);
        QCOMPARE(ChartMasks().DateMask.size(), size_t(20 * 24 + 1));
    }

    void chartWindowsStateAndRedrawButton() {
        Fixture f;
        QSignalSpy state(&f.tab, &PeriodTab::graphStateChanged);
        Tick(f.tab.lstStaName(), 0);
        Tick(f.tab.lstItemName(), 0);
        QVERIFY(!f.tab.cmdReDraw()->isEnabled());
        f.Open(kDayGraph);
        f.Open(kDayWind);
        QCOMPARE(f.graphOpen[1], int16_t(1));
        QVERIFY(f.tab.GraphForm(1)->inherits("hollet::frmDayList"));
        QVERIFY(f.tab.GraphForm(2)->inherits("hollet::frmWind"));
        QCOMPARE(f.tab.GraphForm(2)->windowTitle(), text::kDayWindCaption);
        QVERIFY(f.tab.cmdReDraw()->isEnabled());

        f.tab.GraphDlgClose(1);
        QCOMPARE(f.tab.GraphOpen(1), int16_t(0));
        QVERIFY(f.tab.GraphForm(1) == nullptr);
        QVERIFY(f.graphForm[1].isNull());
        // Kind 2 is still open, and one open chart is enough to keep the button enabled.
        QVERIFY(f.tab.cmdReDraw()->isEnabled());
        // The user closes the other one: the tab hears of it.
        f.tab.GraphForm(2)->close();
        QCOMPARE(f.tab.GraphOpen(2), int16_t(0));
        QVERIFY(!f.tab.cmdReDraw()->isEnabled());
        QCOMPARE(state.size(), 2);
        // The second signal is the one from the user's closing: kind 2, no longer open.
        QCOMPARE(state.at(1).at(0).toInt(), 2);
        QCOMPARE(state.at(1).at(1).toBool(), false);

        // The weekday chart alone: closed by itself, the button goes too.
        f.Open(kWeekGraph);
        QVERIFY(f.tab.cmdReDraw()->isEnabled());
        f.tab.GraphForm(5)->close();
        QVERIFY(!f.tab.cmdReDraw()->isEnabled());
    }

    void whichChangeRedrawsWhich() {
        Fixture f;
        Tick(f.tab.lstStaName(), 0);
        Tick(f.tab.lstItemName(), 0);
        for (int k = 1; k <= 5; ++k) f.Open(k);
        // Each Open above drew its chart once; only drawings caused by a change are to be counted.
        f.log.draws.clear();

        Tick(f.tab.lstTimeSel(), 2);  // hour exclusions: the daily-mean kinds
        // The whole map is compared, so a kind redrawn without need fails the test as an extra
        // entry.
        QCOMPARE(f.log.draws, (std::map<int, int>{{1, 1}, {2, 1}}));
        f.log.draws.clear();

        f.tab.cmdDateSel(0)->click();  // all days: each day kind once
        // Three ticks change in one click, yet each chart is drawn once, not once per tick.
        QCOMPARE(f.log.draws, (std::map<int, int>{{3, 1}, {4, 1}, {5, 1}}));
        QCOMPARE(Ticked(f.tab.lstDateSel()), 3);
        // The end is moved back by one because the extra last element belongs to no day.
        QVERIFY(std::all_of(ChartMasks().DateMask.begin(), ChartMasks().DateMask.end() - 1,
                            [](int16_t v) { return v == -1; }));
        f.log.draws.clear();

        f.tab.cmdReDraw()->click();  // everything open, the weekday chart too
        QCOMPARE(f.log.draws, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}));
        f.log.draws.clear();

        f.tab.cmdTimeSel(2)->click();  // invert the hours
        // One of the 24 hours was ticked, so inverting leaves 23.
        QCOMPARE(Ticked(f.tab.lstTimeSel()), 23);
        QCOMPARE(ChartMasks().TimeMask[2], int16_t(0));
        QCOMPARE(ChartMasks().TimeMask[3], int16_t(-1));
        QCOMPARE(f.log.draws, (std::map<int, int>{{1, 1}, {2, 1}}));
        QVERIFY(f.sink.shown.isEmpty());
    }

    void aRefusedCheckRedrawsNothing() {
        Fixture f;
        Tick(f.tab.lstStaName(), 0);
        Tick(f.tab.lstItemName(), 0);
        f.Open(kDayGraph);
        f.Open(kTimeGraph);
        f.log.draws.clear();
        // 40 days: too long for the daily-mean chart.
        SetPeriod(f.tab, QDate(2009, 4, 1), QDate(2009, 5, 10));
        f.tab.GraphDlgChange(0);
        // One refusal stops the whole round: the hour-of-day chart, which could take 40 days, is
        // not drawn either.
        QCOMPARE(f.sink.shown.size(), 1);
        QCOMPARE(f.sink.shown[0].text, text::kDailyMeanTooLong);
        QVERIFY(f.log.draws.empty());
        // A day exclusion redraws the hour-of-day chart without a warning.
        Tick(f.tab.lstDateSel(), 39);
        // Only the kinds a day exclusion concerns are checked, so the daily-mean chart's length
        // limit is not met.
        QCOMPARE(f.log.draws, (std::map<int, int>{{3, 1}}));
        QCOMPARE(f.sink.shown.size(), 1);
    }

    void aChangeDuringARedrawIsDrawnOnceAfterIt() {
        Fixture f;
        Tick(f.tab.lstStaName(), 0);
        Tick(f.tab.lstItemName(), 0);
        f.Open(kDayGraph);
        f.Open(kTimeGraph);
        f.log.draws.clear();
        // Lets only the first drawing of kind 1 bring changes; its second drawing is the result
        // being tested.
        int nested = 0;
        f.log.during = [&](int kind) {
            // Events let run during the drawing bring two more changes.
            if (kind == 1 && nested++ == 0) {
                QCOMPARE(f.tab.DrawFlg(), 1);
                Tick(f.tab.lstTimeSel(), 5);
                Tick(f.tab.lstTimeSel(), 6);
            }
        };
        f.tab.GraphDlgChange(0);
        // The first round drew both; the two hour changes make one more
        // drawing of the daily-mean chart only.
        QCOMPARE(f.log.draws, (std::map<int, int>{{1, 2}, {3, 1}}));
        // The flag has to fall once the pending round is drawn too, or later changes would go on
        // being held back.
        QCOMPARE(f.tab.DrawFlg(), 0);
        // The ticks reach the mask at once; only the drawing waits.
        QCOMPARE(ChartMasks().TimeMask[6], int16_t(-1));
    }

    void exclusionTableOpensOnTheMask() {
        Fixture f;
        Tick(f.tab.lstTimeSel(), 2);
        f.tab.cmdMask(0)->click();
        frmTermSet* table = f.tab.TermForm(0);
        QVERIFY(table != nullptr);
        QCOMPARE(table->windowTitle(), text::kHourTableCaption);
        QCOMPARE(table->MaxRows(), 3);
        // Rows are days and columns are hours, both from 1, so column 3 is the hour in list row 2.
        // An excluded hour, -1 in the mask, shows as "1".
        for (int r = 1; r <= 3; ++r) QCOMPARE(table->CellValue(r, 3), QStringLiteral("1"));
        QCOMPARE(table->CellValue(1, 2), QStringLiteral("0"));
        // Every click opens a further table.
        f.tab.cmdMask(0)->click();
        // TermForm returns the newest table. The earlier one stays open, which is why the pointer
        // can still be used to close it.
        QVERIFY(f.tab.TermForm(0) != table);
        table->close();

        SetPeriod(f.tab, QDate(2009, 4, 2), QDate(2009, 4, 1));
        // A period without days gives a warning instead of a table.
        f.tab.cmdMask(1)->click();
        QCOMPARE(f.sink.shown.size(), 1);
        QCOMPARE(f.sink.shown[0].text, text::kPeriodReversed);
    }
};

}  // namespace hollet

// The tests create widgets, which need the QApplication that QTEST_MAIN sets up. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(hollet::PeriodTabTest)
#include "period_tab_qtest.moc"

// The common-conditions window on the sample job's tables: which tabs an
// installation keeps, the transfer between the list options and the common
// page, the band fields and their records, saving and closing.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <map>
#include <memory>

#include "calendar_table.h"
#include "common_test_support.h"
#include "frmOptions.h"
#include "garvel_main.h"
#include "item_list.h"
#include "list_options.h"
#include "listing_job.h"
#include "options_test_support.h"
#include "program_records.h"
#include "scale_options.h"
#include "time_band_table.h"

using namespace garvel;
using ambrix::testing::ReadBytes;
using ambrix::testing::WriteBytes;

namespace {

// What the user does to a box: it gets the focus, the text is typed, the
// focus leaves.
void Type(QLineEdit* box, const QString& text) {
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(box, &in);
    box->setText(text);
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(box, &out);
}

bool SameBands(const TimeBandTables& a, const TimeBandTables& b) {
    return a.AirBands == b.AirBands && a.WeatherBands == b.WeatherBands && a.NoiseBands == b.NoiseBands &&
           a.VibrationBands == b.VibrationBands && a.SonicBands == b.SonicBands;
}

void PressEnter(QLineEdit* box) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
}

}  // namespace

class frmOptionsTest : public QObject, testing::OptionsWindowTest {
    Q_OBJECT

    QString StationFile(const QString& name) const { return ambrix::CurrentJob().stationFolder + name; }

private slots:
    void init() {
        QVERIFY(StartOptionsJob());
        QVERIFY(CopySampleMasters({"Time.tbt", "Calender.tbt"}));
        QVERIFY(CopySampleWorkTables({"Road.tbt", "Scale.opt"}));
    }

    void cleanup() { EndOptionsJob(); }

    void itemGroupsDecideTheTabs_data() {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<bool>("noise");
        const QStringList base = {"AirParam", "Time_HoryDay", "Time2"};
        QTest::newRow("every group") << "11111" << base + QStringList{"AirGraph", "ClimGraph", "WaterGraph", "Noise"} << true;
        // Water only: the air pages and the noise scales go, the band pages stay.
        QTest::newRow("water only") << "00001" << base + QStringList{"WaterGraph"} << false;
        // No item list: every group is absent.
        QTest::newRow("no ItemNo.txt") << "" << base << false;
        QTest::newRow("air and vibration") << "101" << base + QStringList{"AirGraph", "ClimGraph", "Noise"} << false;
    }
    void itemGroupsDecideTheTabs() {
        QFETCH(QString, flags);
        QFETCH(QStringList, tabs);
        QFETCH(bool, noise);
        QVERIFY(testing::WriteItemFlags(flags));
        auto w = Open();
        QVERIFY(w);
        QCOMPARE(w->TabKeys(), tabs);
        QCOMPARE(w->tbsOptions()->currentIndex(), 0);
        QCOMPARE(w->tbsOptions()->tabToolTip(1), QStringLiteral("時間区分(大気質・気象・低周波空気振動)、休日設定"));
        QCOMPARE(w->noiseTimeFrame()->isEnabled(), noise);
        QCOMPARE(w->tbsNoiseTime()->isHidden(), !noise);
        QCOMPARE(w->txtTime(7)->isEnabled(), noise);
        QCOMPARE(w->noiseScaleFrame()->isEnabled(), noise);
        const bool sonic = flags.mid(3, 1) == u"1";
        QCOMPARE(w->sonicTimeFrame()->isEnabled(), sonic);
        QCOMPARE(w->txtTime(15)->isEnabled(), sonic);
        // The scale lists made at run time sit one row apart, hidden.
        QVERIFY(w->csbAirGraph(13) != nullptr && w->cmbWaterGraph(12) != nullptr);
        QCOMPARE(w->csbAirGraph(3)->y() - w->csbAirGraph(0)->y(), 60);
        QVERIFY(w->csbAirGraph(13)->isHidden());
    }

    void ctrlTabWrapsOverTheTabsLeft() {
        QVERIFY(testing::WriteItemFlags(QStringLiteral("00001")));
        auto w = Open();
        QVERIFY(w);
        QCOMPARE(w->tbsOptions()->count(), 4);
        w->tbsOptions()->setCurrentIndex(3);
        QKeyEvent ctrlTab(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
        QApplication::sendEvent(w->txtTime(0), &ctrlTab);
        QCOMPARE(w->tbsOptions()->currentIndex(), 0);
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
        QApplication::sendEvent(w->txtCalm(), &again);
        QCOMPARE(w->tbsOptions()->currentIndex(), 1);
    }

    void filtersAndSpecialTimeOffShowZeroAndSaveMinusOne() {
        ambrix::ListOptions& r = ListOpts();
        r.filters[ambrix::kFilterPrecipitation] = {3, 4, -1.0, 5.0};  // off, whatever the maximum says
        r.filters[ambrix::kFilterWindDirection] = {0, 0, 2.0, 6.0};
        r.filters[ambrix::kFilterWindSpeed] = {0, 0, 0.5, 3.25};
        r.specialStart = -1;
        r.specialEnd = 5;
        auto w = Open();
        QVERIFY(w);
        // Rows: wind speed, wind direction, rainfall.
        QCOMPARE(w->txtAirFilter(0)->text(), QStringLiteral("0.5"));
        QCOMPARE(w->txtAirFilter(1)->text(), QStringLiteral("3.25"));
        QVERIFY(w->chkNoseFilter(0)->isChecked() && w->txtAirFilter(0)->isEnabled());
        QCOMPARE(w->txtAirFilter(2)->text(), QStringLiteral("2"));
        QCOMPARE(w->txtAirFilter(4)->text(), QStringLiteral("0"));
        QCOMPARE(w->txtAirFilter(5)->text(), QStringLiteral("0"));
        QVERIFY(!w->chkNoseFilter(2)->isChecked());
        QVERIFY(!w->txtAirFilter(4)->isEnabled() && !w->txtAirFilter(5)->isEnabled());
        QCOMPARE(w->txtNSpecialTime(0)->text(), QStringLiteral("0"));
        QCOMPARE(w->txtNSpecialTime(1)->text(), QStringLiteral("0"));
        QVERIFY(!w->chkNSpecialTime()->isChecked() && !w->txtNSpecialTime(0)->isEnabled());

        // Unticking the wind-speed filter greys its boxes; their texts stay.
        w->chkNoseFilter(0)->setChecked(false);
        QVERIFY(!w->txtAirFilter(1)->isEnabled());
        QCOMPARE(w->txtAirFilter(1)->text(), QStringLiteral("3.25"));
        w->cmdOK_Click();
        QCOMPARE(Messages(), QStringList{QStringLiteral("設定を登録しました。")});
        QCOMPARE(r.filters[ambrix::kFilterPrecipitation].lower, -1.0);
        QCOMPARE(r.filters[ambrix::kFilterPrecipitation].upper, -1.0);
        QCOMPARE(r.filters[ambrix::kFilterPrecipitation].reservedA, 3);  // never touched
        QCOMPARE(r.filters[ambrix::kFilterWindSpeed].lower, -1.0);
        QCOMPARE(r.filters[ambrix::kFilterWindSpeed].upper, -1.0);
        QCOMPARE(r.filters[ambrix::kFilterWindDirection].upper, 6.0);
        QCOMPARE(r.specialStart, -1);
        QCOMPARE(r.specialEnd, -1);

        // Ticked again, a special time running over midnight is kept as typed.
        w->chkNSpecialTime()->setChecked(true);
        Type(w->txtNSpecialTime(0), QStringLiteral("22"));
        Type(w->txtNSpecialTime(1), QStringLiteral("6"));
        sink().shown.clear();
        w->cmdOK_Click();
        QCOMPARE(r.specialStart, 22);
        QCOMPARE(r.specialEnd, 6);
        // The order check warns, and the values are saved all the same.
        QCOMPARE(Messages(), (QStringList{QStringLiteral("開始終了時間が逆に設定されています"),
                                          QStringLiteral("設定を登録しました。")}));
    }

    // The order checks run on saving: a warning on the page of the first
    // offending box, then the values are saved as typed.
    void orderChecksWarnOnSaving() {
        ListOpts().windClass = {0, 1, 3, 2, 4, 5, 6};
        auto w = Open();
        QVERIFY(w);
        w->tbsOptions()->setCurrentIndex(2);
        w->cmdOK_Click();
        QCOMPARE(Messages(), (QStringList{QStringLiteral("各階級値は上から昇順に入力してください"),
                                          QStringLiteral("設定を登録しました。")}));
        QCOMPARE(w->TabKeys().value(w->tbsOptions()->currentIndex()), QStringLiteral("AirParam"));
        QCOMPARE(ListOpts().windClass[3], 2.0);

        Type(w->txtAirLank(1), QStringLiteral("1.5"));
        Type(w->txtTime(0), QStringLiteral("21"));  // the day starting after the night
        sink().shown.clear();
        w->cmdOK_Click();
        QCOMPARE(Messages(), (QStringList{QStringLiteral("昼夜時間が逆に設定されています"),
                                          QStringLiteral("設定を登録しました。")}));
        QCOMPARE(w->TabKeys().value(w->tbsOptions()->currentIndex()), QStringLiteral("Time_HoryDay"));
        TimeBandTables back;
        QCOMPARE(TimeTablesRead(back), TableReadResult::Complete);
        QCOMPARE(back.AirBands[1].DayStart, 21);
    }

    void windClassUpperBounds_data() {
        QTest::addColumn<double>("bound");
        QTest::addColumn<QString>("label");
        QTest::newRow("0.5") << 0.5 << "0.4";
        QTest::newRow("1.25") << 1.25 << "1.15";
        QTest::newRow("1") << 1.0 << "0.9";
        QTest::newRow("0") << 0.0 << "0";
        QTest::newRow("negative") << -2.0 << "0";
    }
    void windClassUpperBounds() {
        QFETCH(double, bound);
        QFETCH(QString, label);
        ListOpts().windClass = {0, bound, 2, 3, 4, 5, 6};
        auto w = Open();
        QVERIFY(w);
        QCOMPARE(w->lblAirLank(0)->text(), label);
        // Typed, the label follows when the box loses the focus.
        Type(w->txtAirLank(5), QString::number(bound));
        QCOMPARE(w->lblAirLank(5)->text(), label);
    }

    void textThatIsNoNumberIsRefused() {
        ListOpts().calmSpeed = 0.4;
        auto w = Open();
        QVERIFY(w);
        QCOMPARE(w->txtCalm()->text(), QStringLiteral("0.4"));
        for (const QString& typed : {QStringLiteral("abc"), QString()}) {
            sink().shown.clear();
            Type(w->txtCalm(), typed);
            QCOMPARE(Messages(), QStringList{QStringLiteral("データが不正です")});
            QCOMPARE(sink().shown[0].icon, ambrix::MessageIcon::Warning);
            QCOMPARE(w->txtCalm()->text(), QStringLiteral("0.4"));
        }
        // A band field: nothing reaches the record.
        const qint16 kept = w->bands().AirBands[1].DayStart;
        Type(w->txtTime(0), QStringLiteral("x"));
        QCOMPARE(w->bands().AirBands[1].DayStart, kept);
        QCOMPARE(w->txtTime(0)->text(), QString::number(kept));
    }

    void bandHoursRoundHalfToEven_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("7.5 to 8") << 0 << "7.5" << 8;
        QTest::newRow("6.5 to 6") << 0 << "6.5" << 6;
        QTest::newRow("-0.5 to 0") << 1 << "-0.5" << 0;
        QTest::newRow("24 kept") << 1 << "24" << 24;
    }
    void bandHoursRoundHalfToEven() {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(int, stored);
        auto w = Open();
        QVERIFY(w);
        Type(w->txtTime(field), typed);
        const TimeBandRecord& jan = w->bands().AirBands[1];
        QCOMPARE(field == 0 ? jan.DayStart : jan.NightStart, stored);
        QCOMPARE(w->txtTime(field)->text(), typed);  // the field shows what was typed
        QVERIFY(Messages().isEmpty());
    }

    // An hour outside the day is refused with the hours' range, in a band
    // field (0 to 3 air and weather, 4 on noise, vibration, low frequency)
    // and in the special time.
    void hoursOutsideTheDayAreRefused() {
        auto w = Open();
        QVERIFY(w);
        const QString refused = QStringLiteral("データが不正です（時刻は0～24の範囲で入力してください）");
        for (int field : {0, 3, 7, 15}) {
            for (const QString& typed : {QStringLiteral("25"), QStringLiteral("-1"), QStringLiteral("40000")}) {
                const TimeBandTables before = w->bands();
                const QString shown = w->txtTime(field)->text();
                sink().shown.clear();
                Type(w->txtTime(field), typed);
                QCOMPARE(Messages(), QStringList{refused});
                QCOMPARE(w->txtTime(field)->text(), shown);
                QVERIFY(SameBands(w->bands(), before));
            }
        }
        w->chkNSpecialTime()->setChecked(true);
        sink().shown.clear();
        Type(w->txtNSpecialTime(0), QStringLiteral("25"));
        QCOMPARE(w->txtNSpecialTime(0)->text(), QStringLiteral("0"));
        QCOMPARE(Messages(), QStringList{refused});
    }

    // An hour typed into a noise or vibration field goes to the block shown
    // while it was typed when a click on the sub-tab strip shows another
    // block, though the strip takes no focus.
    void anHourTypedBeforeASubTabClickStaysWithItsBlock_data() {
        QTest::addColumn<bool>("noise");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("typedOn");  // the sub-tab typed on
        QTest::addColumn<int>("other");    // the sub-tab clicked then
        QTest::newRow("noise 朝, 規制基準①") << true << 6 << 1 << 2;
        QTest::newRow("vibration 昼間, 要請限度") << false << 4 << 0 << 3;
    }
    void anHourTypedBeforeASubTabClickStaysWithItsBlock() {
        QFETCH(bool, noise);
        QFETCH(int, field);
        QFETCH(int, typedOn);
        QFETCH(int, other);
        auto w = Open();
        QVERIFY(w);
        QVERIFY(w->SelectTab(QStringLiteral("Time2")));
        if (!QTest::qWaitForWindowActive(w.get())) QSKIP("the window cannot be made active on this platform");
        QTabBar* strip = noise ? w->tbsNoiseTime() : w->tbsVibraTime();
        const auto block = [&](int tab) -> const TimeBandRecord& {
            const int element = noise ? std::array{1, 3, 4, 5}[tab] : std::array{2, 3, 4, 5}[tab];
            return noise ? w->bands().NoiseBands[element] : w->bands().VibrationBands[element];
        };
        strip->setCurrentIndex(typedOn);
        const TimeBandRecord otherBefore = block(other);
        QLineEdit* box = w->txtTime(field);
        QVERIFY(box->text() != QStringLiteral("5"));
        box->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), box);
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("5"));
        QCOMPARE(box->text(), QStringLiteral("5"));
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(other).center());
        QCOMPARE(strip->currentIndex(), other);
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(typedOn).center());
        QCOMPARE(box->text(), QStringLiteral("5"));
        const TimeBandRecord& typed = block(typedOn);
        QCOMPARE(noise ? typed.MorningStart : typed.DayStart, qint16(5));
        QVERIFY(block(other) == otherBefore);
        QVERIFY(Messages().isEmpty());
    }

    // The window is as wide as its tab strip: every caption whole, no
    // scroll arrows.
    void everyTabShowsWhole() {
        // Tabs wider than the tests' style draws them, as a desktop's style
        // or font may make them: the pages alone would leave them no room.
        qApp->setStyleSheet(QStringLiteral("QTabWidget#tbsOptions > QTabBar::tab { padding: 4px 40px; }"));
        auto w = Open();
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        QVERIFY(w);
        QTabBar* bar = w->tbsOptions()->tabBar();
        QCOMPARE(bar->count(), 7);
        // The frame takes its size once the layout has run.
        QTRY_VERIFY(bar->rect().contains(bar->tabRect(bar->count() - 1)));
        for (int i = 0; i < bar->count(); ++i) {
            QVERIFY2(bar->rect().contains(bar->tabRect(i)), qPrintable(bar->tabText(i)));
            QVERIFY2(bar->tabRect(i).width() > bar->fontMetrics().horizontalAdvance(bar->tabText(i)),
                     qPrintable(bar->tabText(i)));
        }
    }

    // A warning of the window's loading shows over the window, not placed
    // by a window that is not there yet (at the screen's corner).
    void loadWarningsShowOverTheWindow() {
        struct WhereSink : ambrix::MessageSink {
            ambrix::MessageAnswer Show(const ambrix::MessageRequest& r) override {
                shown << r.text;
                parents << r.parent;
                visible << (r.parent != nullptr && r.parent->isVisible());
                return ambrix::MessageAnswer::Ok;
            }
            QStringList shown;
            QList<QWidget*> parents;
            QList<bool> visible;
        } where;
        QVERIFY(QFile::remove(job().path(QStringLiteral("Time.tbt"))));
        ambrix::SetMessageSink(&where);
        auto w = Open();
        ambrix::SetMessageSink(&sink());
        QVERIFY(w);
        // The failed copy of the master says so itself, owned by no window.
        QCOMPARE(where.shown.size(), 2);
        QVERIFY(where.shown[0].startsWith(QStringLiteral("ファイルをコピーできません。")));
        QCOMPARE(where.parents[0], nullptr);
        QCOMPARE(where.shown[1], QStringLiteral("時間区分表（Time.tbt）が見つかりません。時間区分は保存されません。"));
        QCOMPARE(where.parents[1], w.get());
        QVERIFY(where.visible[1]);
    }

    void monthsKeepTheirEdits() {
        auto w = Open();
        QVERIFY(w);
        Type(w->txtTime(0), QStringLiteral("5"));
        w->cmbMonth(0)->setCurrentIndex(2);
        QCOMPARE(w->txtTime(0)->text(), QString::number(w->bands().AirBands[3].DayStart));
        Type(w->txtTime(0), QStringLiteral("4"));
        w->cmbMonth(0)->setCurrentIndex(0);
        QCOMPARE(w->txtTime(0)->text(), QStringLiteral("5"));
        QCOMPARE(w->bands().AirBands[3].DayStart, 4);
    }

    void twoBandBlocksShowGreyedCopies() {
        auto w = Open();
        QVERIFY(w);
        // "kanri" of the sample holds two noise bands.
        w->tbsNoiseTime()->setCurrentIndex(3);
        QCOMPARE(w->NoiseTwoBand(), 1);
        QCOMPARE(w->picNoise()->currentIndex(), 0);
        QVERIFY(!w->txtTime(6)->isEnabled() && !w->txtTime(8)->isEnabled());
        QVERIFY(!w->updTime(6)->isEnabled() && !w->lblNight(7)->isEnabled());
        QCOMPARE(w->txtTime(6)->text(), w->txtTime(7)->text());
        QCOMPARE(w->txtTime(8)->text(), w->txtTime(9)->text());
        w->txtTime(7)->setText(QStringLiteral("7"));
        QCOMPARE(w->txtTime(6)->text(), QStringLiteral("7"));
        QCOMPARE(w->lblNight(6)->text(), QStringLiteral("7"));
        QCOMPARE(w->lblNight(7)->text(), QStringLiteral("7"));
        // Enter in the day start skips the greyed evening field.
        w->tbsOptions()->setCurrentIndex(2);
        w->show();
        if (!QTest::qWaitForWindowActive(w.get())) QSKIP("the window cannot be made active on this platform");
        w->txtTime(7)->setFocus();
        PressEnter(w->txtTime(7));
        QTRY_COMPARE(QApplication::focusWidget(), w->txtTime(9));
        // From the noise night start back to the air day start, on its page.
        PressEnter(w->txtTime(9));
        QTRY_COMPARE(QApplication::focusWidget(), w->txtTime(0));
        QCOMPARE(w->TabKeys().value(w->tbsOptions()->currentIndex()), QStringLiteral("Time_HoryDay"));
        // The last vibration field wraps to the first field too.
        w->tbsVibraTime()->setCurrentIndex(1);
        w->tbsOptions()->setCurrentIndex(2);
        w->txtTime(21)->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), w->txtTime(21));
        PressEnter(w->txtTime(21));
        QTRY_COMPARE(QApplication::focusWidget(), w->txtTime(0));
        w->tbsOptions()->setCurrentIndex(2);
        w->tbsVibraTime()->setCurrentIndex(0);

        // "kisei_2" holds four: every row editable again.
        w->tbsNoiseTime()->setCurrentIndex(2);
        QCOMPARE(w->NoiseTwoBand(), 0);
        QVERIFY(w->txtTime(6)->isEnabled() && w->txtTime(8)->isEnabled());
        w->txtTime(7)->setText(QStringLiteral("9"));
        QVERIFY(w->txtTime(6)->text() != QStringLiteral("9"));

        // A noise block of two areas: its own layout, and no copies.
        w->bands().NoiseBands[5].BandType = 2;
        w->tbsNoiseTime()->setCurrentIndex(3);
        QCOMPARE(w->picNoise()->currentIndex(), 1);
        QCOMPARE(w->NoiseTwoBand(), 0);
        // The sample's vibration "kisei_1" is such a block too.
        w->tbsVibraTime()->setCurrentIndex(1);
        QCOMPARE(w->picVibra()->currentIndex(), 1);
        QCOMPARE(w->txtTime(18)->text(), QStringLiteral("8"));
        QCOMPARE(w->txtTime(20)->text(), QStringLiteral("8"));
        QCOMPARE(w->txtTime(21)->text(), QStringLiteral("20"));
    }

    void lowFrequencyBandsFollowTheRoadTable() {
        {
            // The sample's road table gives four low-frequency bands.
            auto w = Open();
            QVERIFY(w);
            QCOMPARE(w->SonicTwoBand(), 0);
            QVERIFY(w->txtTime(14)->isEnabled());
            QCOMPARE(w->txtTime(14)->text(), QStringLiteral("6"));
        }
        QVERIFY(QFile::remove(job().WorkFolder() + QStringLiteral("Road.tbt")));
        auto w = Open();
        QVERIFY(w);
        QCOMPARE(w->SonicTwoBand(), 1);
        QVERIFY(!w->txtTime(14)->isEnabled() && !w->txtTime(16)->isEnabled());
        QCOMPARE(w->txtTime(14)->text(), w->txtTime(15)->text());
        w->txtTime(17)->setText(QStringLiteral("21"));
        QCOMPARE(w->txtTime(16)->text(), QStringLiteral("21"));
        QVERIFY(Messages().isEmpty());
    }

    void upDownStepsWithinItsRangeAndStores() {
        auto w = Open();
        QVERIFY(w);
        w->txtTime(0)->setText(QStringLiteral("24"));
        w->updTime(0)->upButton()->click();
        QCOMPARE(w->txtTime(0)->text(), QStringLiteral("24"));
        w->updTime(0)->downButton()->click();
        QCOMPARE(w->txtTime(0)->text(), QStringLiteral("23"));
        QCOMPARE(w->bands().AirBands[1].DayStart, 23);
    }

    void saveWritesTheTablesAndStaysOpen() {
        auto w = Open();
        QVERIFY(w);
        // Hours that keep every order check quiet.
        Type(w->txtTime(0), QStringLiteral("5"));
        w->tbsNoiseTime()->setCurrentIndex(2);
        Type(w->txtTime(9), QStringLiteral("23"));
        const QByteArray calendar = ReadBytes(StationFile(QStringLiteral("Calender.tbt")));
        w->cmdOK_Click();
        w->cmdOK_Click();
        QCOMPARE(Messages(), (QStringList{QStringLiteral("設定を登録しました。"), QStringLiteral("設定を登録しました。")}));
        QCOMPARE(sink().shown[0].icon, ambrix::MessageIcon::Information);
        QVERIFY(w->isVisible());
        TimeBandTables back;
        QCOMPARE(TimeTablesRead(back), TableReadResult::Complete);
        QCOMPARE(back.AirBands[1].DayStart, 5);
        QCOMPARE(back.NoiseBands[4].NightStart, 23);
        QCOMPARE(ReadBytes(StationFile(QStringLiteral("Calender.tbt"))).isEmpty(), false);
        Q_UNUSED(calendar);
        ambrix::ScaleOptions scales;
        QVERIFY(ambrix::ScaleOptRead(scales));
    }

    void closeDropsUnsavedScales() {
        auto w = Open();
        QVERIFY(w);
        const QByteArray file = ReadBytes(job().WorkFolder() + QStringLiteral("Scale.opt"));
        ScaleOpts().airChange[0].values[1] = 999.0f;
        ScaleOpts().noise[2].label = QStringLiteral("変更");
        QSignalSpy unloaded(w.get(), &frmOptions::unloaded);
        w->cmdCancel_Click();
        QCOMPARE(unloaded.size(), 1);
        QVERIFY(!w->isVisible());
        QCOMPARE(ReadBytes(job().WorkFolder() + QStringLiteral("Scale.opt")), file);
        ambrix::ScaleOptions fromFile;
        QVERIFY(ambrix::ScaleOptRead(fromFile));
        const auto a = ambrix::ScaleEntriesInFileOrder(std::as_const(ScaleOpts()));
        const auto b = ambrix::ScaleEntriesInFileOrder(std::as_const(fromFile));
        for (int i = 0; i < ambrix::kScaleOptLines; ++i) {
            QCOMPARE(a[i]->values, b[i]->values);
            QCOMPARE(a[i]->label, b[i]->label);
        }
    }

    void windowCannotBeClosedOtherwise() {
        auto w = Open();
        QVERIFY(w);
        w->close();
        QVERIFY(w->isVisible());
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QVERIFY(w->isVisible());
    }

    void enterOrderOfTheCommonPage() {
        auto w = Open();
        QVERIFY(w);
        if (!QTest::qWaitForWindowActive(w.get())) QSKIP("the window cannot be made active on this platform");
        const struct {
            QLineEdit* from;
            QLineEdit* to;
        } moves[] = {{w->txtAirLank(5), w->txtAirLank(0)},
                     {w->txtAirLank(2), w->txtAirLank(3)},
                     {w->txtAirFilter(3), w->txtAirFilter(2)},
                     {w->txtAirFilter(0), w->txtAirFilter(1)},
                     {w->txtNSpecialTime(1), w->txtNSpecialTime(0)}};
        w->chkNSpecialTime()->setChecked(true);
        for (int k = 0; k < 3; ++k) w->chkNoseFilter(k)->setChecked(true);
        for (const auto& m : moves) {
            m.from->setFocus();
            PressEnter(m.from);
            QTRY_COMPARE(QApplication::focusWidget(), m.to);
        }
    }

    void aSecondCopyIsRefused() {
        PrevInstance() = true;
        int ended = 0;
        const std::function<void()> kept = frmOptions::ProgramEnd();
        frmOptions::ProgramEnd() = [&ended] { ++ended; };
        frmOptions w;
        QVERIFY(!w.Show());
        frmOptions::ProgramEnd() = kept;
        QCOMPARE(ended, 1);
        QVERIFY(!w.isVisible());
        QCOMPARE(Messages(), QStringList{QStringLiteral("２重起動はできません。")});
        QCOMPARE(sink().shown[0].icon, ambrix::MessageIcon::Warning);
    }

    void noSavingWhileAReportRuns() {
        auto w = Open();
        QVERIFY(w);
        QVERIFY(w->cmdOK()->isEnabled());
        {
            ambrix::ListingJobState::Guard running;
            QVERIFY(!w->cmdOK()->isEnabled());
            const QByteArray before = ReadBytes(StationFile(QStringLiteral("Time.tbt")));
            w->cmdOK_Click();
            QCOMPARE(Messages(), QStringList{QStringLiteral("帳票の出力中は設定を保存できません。")});
            QCOMPARE(ReadBytes(StationFile(QStringLiteral("Time.tbt"))), before);
        }
        QVERIFY(w->cmdOK()->isEnabled());
    }

    void aloneTheWindowKeepsListOpt() {
        // "-E": the list options are read before the window opens, and
        // every save writes the common conditions back, leaving the lines
        // it does not own as the file has them: the stations of the main
        // window, a report's own set and its text, which the reading drops.
        ambrix::ListOptions file;
        ambrix::ListOptReadFile(file, job().path(QStringLiteral("List.opt")));
        file.calmSpeed = 0.4;
        file.stationSets[0] = {2, {0, 2}, {0, 0}};
        file.stationSetCount = 1;
        file.stationSets[1] = {1, {1}, {1}};
        file.Selection(3, 2)[ambrix::kSelStationSet] = 1;
        file.textCount = 1;
        file.texts[1] = {302, QStringLiteral("交差点")};
        const QString path = job().WorkFolder() + QStringLiteral("List.opt");
        QCOMPARE(ambrix::ListOptWriteFile(file, path), ambrix::ListOptWriteResult::Ok);
        const QByteArray before = ReadBytes(path);

        const std::unique_ptr<frmOptions> w = CommonConditionsAlone();
        QVERIFY(w->Show());
        QCOMPARE(w->txtCalm()->text(), QStringLiteral("0.4"));
        Type(w->txtCalm(), QStringLiteral("0.7"));
        w->chkNoseFilter(2)->setChecked(true);  // rainfall, line 12
        Type(w->txtAirFilter(5), QStringLiteral("2.5"));
        w->cmdOK_Click();
        QCOMPARE(Messages().last(), QStringLiteral("設定を登録しました。"));
        QList<QByteArray> expected = before.split('\n');
        expected[9] = "0.7\r";
        expected[11] = "0,0,2.5,0\r";
        QCOMPARE(ReadBytes(path).split('\n'), expected);

        // A file whose first lines are not a list-options file's is not
        // rewritten; the save says so.
        const QByteArray odd = "// made by hand\r\n" + before;
        QVERIFY(WriteBytes(path, odd));
        sink().shown.clear();
        w->cmdOK_Click();
        QCOMPARE(ReadBytes(path), odd);
        QCOMPARE(Messages().first(), QStringLiteral("印刷情報ファイル（List.opt）の形式が正しくないため、共通の条件を書き込めません。"));
        QVERIFY(Messages().last().contains(QStringLiteral("List.opt")));
    }

    // The look of the window, kept in docs/ to be looked at.
    void screenshot() {
        ListOpts().calmSpeed = 0.4;
        ListOpts().windClass = {0, 0.5, 1.5, 2.5, 4, 6, 8};
        ListOpts().filters[ambrix::kFilterWindSpeed] = {0, 0, 0, 5};
        ListOpts().filters[ambrix::kFilterWindDirection] = {0, 0, -1, -1};
        ListOpts().filters[ambrix::kFilterPrecipitation] = {0, 0, 0, 1};
        ListOpts().specialStart = 22;
        ListOpts().specialEnd = 6;
        QVERIFY(CopySampleMasters({"Scale.tbt"}));
        auto w = Open();
        QVERIFY(w);
        // It fits the smallest screen it is made for (the tests' laptop).
        const QSize room = w->screen()->availableGeometry().size();
        QVERIFY2(w->width() <= room.width() && w->height() <= room.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(w->width()).arg(w->height())));
        // The holiday page on a month of the sample's holidays, whatever today is.
        w->txtHoryDay(0)->setText(QStringLiteral("2009"));
        w->txtHoryDay(1)->setText(QStringLiteral("5"));
        w->CharenderChange();
        // With AMBRIX_SCREENSHOT_DIR the pages' pictures of the manual go there.
        const QString shots = qEnvironmentVariable("AMBRIX_SCREENSHOT_DIR");
        const std::map<QString, QString> pictures = {
            {QStringLiteral("AirParam"), QStringLiteral("garvel-common-conditions")},
            {QStringLiteral("Time_HoryDay"), QStringLiteral("garvel-common-conditions-bands1")},
            {QStringLiteral("Time2"), QStringLiteral("garvel-common-conditions-bands2")},
            {QStringLiteral("AirGraph"), QStringLiteral("garvel-common-conditions-air-scales")},
            {QStringLiteral("Noise"), QStringLiteral("garvel-common-conditions-noise-scales")}};
        for (const QString& key : w->TabKeys()) {
            QVERIFY(w->SelectTab(key));
            const QPixmap shot = w->grab();
            QVERIFY(!shot.isNull());
            const auto picture = pictures.find(key);
            if (!shots.isEmpty() && picture != pictures.end())
                QVERIFY(shot.save(shots + u'/' + picture->second + QStringLiteral(".png")));
        }
    }
};

QTEST_MAIN(frmOptionsTest)
#include "frmOptions_qtest.moc"

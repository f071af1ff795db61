// The graph-scale pages of the common-conditions window on the sample job's
// scale table: the lists filled from the scale record and copied back into
// it when a page or sub-page is left, the sample's "Scale.opt" coming back
// byte for byte, and the tables that leave their entries alone.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "common_test_support.h"
#include "frmOptions.h"
#include "garvel_main.h"
#include "item_list.h"
#include "options_test_support.h"
#include "program_records.h"
#include "scale_options.h"

using namespace garvel;
using ambrix::testing::ReadBytes;
using ambrix::testing::WriteBytes;

namespace {

// Finds the tab by the key in its data, so the order and captions of the tabs don't matter. A key
// that no tab holds leaves the bar where it was, and choosing the tab already current sends no
// change signal.
void SelectKey(QTabBar* bar, const QString& key) {
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabData(i).toString() == key) bar->setCurrentIndex(i);
}

}  // namespace

// Qt Test calls init before and cleanup after each test slot. The scale record behind ScaleOpts()
// belongs to the program, not to a window, so a test can change it before a page is shown and read
// it after the page is left. Each window is a local of its slot and is gone before cleanup runs.
class frmOptionsScalesTest : public QObject, testing::OptionsWindowTest {
    Q_OBJECT

    QString StationScaleTable() const { return ambrix::CurrentJob().stationFolder + QStringLiteral("Scale.tbt"); }
    QString ScaleOptFile() const { return job().WorkFolder() + QStringLiteral("Scale.opt"); }

private slots:
    void init() {
        // The job comes first because the copies below go into its folders.
        QVERIFY(StartOptionsJob());
        QVERIFY(CopySampleMasters({"Time.tbt", "Calender.tbt", "Scale.tbt"}));
        QVERIFY(CopySampleWorkTables({"Road.tbt", "Scale.opt"}));
        // QFile::copy gives the copy its source's permissions, so a read-only source tree would
        // leave a file that the save could not write over.
        QFile::setPermissions(ScaleOptFile(), QFile::ReadOwner | QFile::WriteOwner);
    }

    void cleanup() { EndOptionsJob(); }

    // Every scale page and sub-page visited, then saved: the sample's
    // file is what the lists store, byte for byte.
    void visitingEveryPageKeepsTheSampleFile() {
        // Read before the window opens, so that nothing the window does can already be in the
        // bytes compared at the end.
        const QByteArray before = ReadBytes(ScaleOptFile());
        QVERIFY(!before.isEmpty());
        auto w = Open();
        QVERIFY(w);
        QVERIFY(w->SelectTab(QStringLiteral("AirGraph")));
        // Moving from one key to the next leaves a sub-page each time, which is when its lists are
        // copied into the record. The last one, "Graph", is left by the change of page that
        // follows.
        for (const char* key : {"Sokan", "Wind", "Den", "Graph"}) SelectKey(w->tbsAirGraph(), QLatin1String(key));
        QVERIFY(w->SelectTab(QStringLiteral("ClimGraph")));
        QVERIFY(w->SelectTab(QStringLiteral("WaterGraph")));
        for (const char* key : {"Sokan", "kanri", "Graph"}) SelectKey(w->tbsWater(), QLatin1String(key));
        QVERIFY(w->SelectTab(QStringLiteral("Noise")));
        QCOMPARE(w->csbNoise(5)->currentText(), ScaleOpts().noise[5].label);
        // Leaves the noise page, so its lists too are stored by a page change before OK is
        // pressed.
        QVERIFY(w->SelectTab(QStringLiteral("AirParam")));
        w->cmdOK_Click();
        QCOMPARE(ReadBytes(ScaleOptFile()), before);
    }

    void listsShowTheStoredChoices() {
        auto w = Open();
        QVERIFY(w);
        QVERIFY(w->SelectTab(QStringLiteral("AirGraph")));
        SelectKey(w->tbsAirGraph(), QStringLiteral("Graph"));
        QCOMPARE(w->Label19()->text(), QStringLiteral("項目名：                          最大値 ピッチ選択："));
        QVERIFY(w->CBRLabel1(0)->text().startsWith(QStringLiteral("二酸化硫黄 (ppm)：\r\n浮遊粉じん (mg/m3)：\r\n")));
        // Thirteen lists, 0 to 12, serve all the air sub-pages. Here they show airChange, under
        // "Wind" the same boxes show airWindRose.
        for (int i = 0; i <= 12; ++i) {
            QVERIFY(w->csbAirGraph(i)->isVisibleTo(w.get()));
            // A list of one choice would show that choice whatever the record held, so the
            // comparison of the texts needs at least two.
            QVERIFY(w->csbAirGraph(i)->count() > 1);
            QCOMPARE(w->csbAirGraph(i)->currentText(), ScaleOpts().airChange[static_cast<size_t>(i)].label);
        }
        // The two Label5 captions belong to the "Wind" sub-page: hidden here, shown there, and
        // hidden again under "Den".
        QVERIFY(!w->Label5(0)->isVisibleTo(w.get()));
        SelectKey(w->tbsAirGraph(), QStringLiteral("Wind"));
        QVERIFY(w->Label5(0)->isVisibleTo(w.get()) && w->Label5(1)->isVisibleTo(w.get()));
        QCOMPARE(w->Label19()->text(), QStringLiteral("項目名：            最大値選択： - 3 -    - 4 -   - 5 -"));
        QVERIFY(w->CBRLabel1(0)->text().contains(QStringLiteral("\r\n一酸化炭素 (0.1ppm)：\r\n")));
        // The stored rose maxima are not all first choices.
        for (int i = 0; i <= 12; ++i)
            QCOMPARE(w->csbAirGraph(i)->currentText(), ScaleOpts().airWindRose[static_cast<size_t>(i)].label);
        SelectKey(w->tbsAirGraph(), QStringLiteral("Den"));
        QVERIFY(!w->Label5(0)->isVisibleTo(w.get()));
        QCOMPARE(w->Label19()->text(), QStringLiteral("項目名：                           基準値："));

        QVERIFY(w->SelectTab(QStringLiteral("WaterGraph")));
        SelectKey(w->tbsWater(), QStringLiteral("kanri"));
        QCOMPARE(w->Label28()->text(), QStringLiteral("項目名：                           目標値："));
        QCOMPARE(w->CBRLabel1(2)->text(), QStringLiteral("濁度(度)：\r\nSS(mg/l)："));
        // "kanri" has two target values, turbidity and SS, so lists 0 and 1 show and 2 to 11 are
        // hidden. "Graph" brings all twelve back.
        for (int i = 0; i <= 11; ++i) QCOMPARE(w->cmbWaterGraph(i)->isVisibleTo(w.get()), i < 2);
        QCOMPARE(w->cmbWaterGraph(0)->currentText(), ScaleOpts().waterTargets[0].label);
        SelectKey(w->tbsWater(), QStringLiteral("Graph"));
        for (int i = 0; i <= 11; ++i) QVERIFY(w->cmbWaterGraph(i)->isVisibleTo(w.get()));
        QVERIFY(!w->cmbWaterGraph(12)->isVisibleTo(w.get()));
        QCOMPARE(w->Label28()->text(), QStringLiteral("項目名：                          最大値 ピッチ選択："));
    }

    // The weather and noise lists are named by their graphs' items, as the
    // air and water lists are: the names of codes 13 to 18 (items 12, 14,
    // 15, 17, 20, 16) one a row beside the weather lists, and a name beside
    // each noise list.
    void weatherAndNoiseListsNameTheirItems() {
        auto w = Open();
        QVERIFY(w);
        QVERIFY(w->SelectTab(QStringLiteral("ClimGraph")));
        // The six names are one label's text, split here at its line breaks, so a missing or extra
        // row changes the length of the list as well.
        const QStringList weather = w->CBRLabel1(1)->text().split(QStringLiteral("\r\n"));
        QCOMPARE(weather, (QStringList{QStringLiteral("風速 (m/s)："), QStringLiteral("気温 (℃)："),
                                       QStringLiteral("湿度 (%)："), QStringLiteral("日射量 (MJ/m2)："),
                                       QStringLiteral("放射収支量 (MJ/m2)："), QStringLiteral("降水量 (mm)：")}));
        QVERIFY(w->CBRLabel1(1)->isVisibleTo(w.get()));
        // The rows are 20 pixels apart: list 3 has to stand 60 below the top of the label.
        for (int i = 0; i < 6; ++i)  // row i of the names stands beside list i
            QCOMPARE(w->csbClimGraph(i)->y(), w->CBRLabel1(1)->y() + 20 * i);
        QVERIFY(w->SelectTab(QStringLiteral("Noise")));
        QStringList noise;
        for (int i = 0; i < 6; ++i) {
            QLabel* name = nullptr;
            // The noise names are found through their buddy, the box a label is tied to, so a name
            // tied to the wrong list fails even if it is drawn in the right place.
            for (QLabel* l : w->findChildren<QLabel*>())
                if (l->buddy() == w->csbNoise(i)) name = l;
            QVERIFY2(name != nullptr && name->isVisibleTo(w.get()), qPrintable(QString::number(i)));
            // The middles are compared because a label and a box may differ in height: a label 16
            // high at y 2 and a box 20 high at y 0 both have their middle at 10.
            QCOMPARE(name->y() + name->height() / 2, w->csbNoise(i)->y() + w->csbNoise(i)->height() / 2);
            noise << name->text();
        }
        QCOMPARE(noise, (QStringList{QStringLiteral("時刻変化図 騒音レベル："), QStringLiteral("時刻変化図 風速："),
                                     QStringLiteral("時刻変化図 降水量："), QStringLiteral("変化図・相関図 騒音レベル："),
                                     QStringLiteral("予備："), QStringLiteral("風配図 騒音レベル：")}));
    }

    // Without "Scale.tbt" (and no master to copy) the lists are empty, and
    // the user is told once.
    void aMissingScaleTableIsTold() {
        // The result is not checked, as the station folder need not hold a copy yet. The master
        // was put there by init, so its removal must succeed.
        QFile::remove(StationScaleTable());
        QVERIFY(QFile::remove(job().path(QStringLiteral("Scale.tbt"))));
        auto w = Open();
        QVERIFY(w);
        // Opening the window tells nothing; the message waits for a scale page. Two such pages are
        // then visited, and the list compared at the end holds one message.
        QVERIFY(Messages().isEmpty());
        QVERIFY(w->SelectTab(QStringLiteral("ClimGraph")));
        QCOMPARE(w->csbClimGraph(0)->count(), 0);
        QVERIFY(w->SelectTab(QStringLiteral("Noise")));
        QCOMPARE(Messages(), QStringList{QStringLiteral("グラフスケール表（Scale.tbt）が見つかりません。グラフスケールは選択できません。")});
    }

    void aChoiceMadeIsStoredOnLeavingAndShownOnComingBack() {
        auto w = Open();
        QVERIFY(w);
        QVERIFY(w->SelectTab(QStringLiteral("AirGraph")));
        SelectKey(w->tbsAirGraph(), QStringLiteral("Sokan"));
        QComboBox* box = w->csbAirGraph(3);
        QVERIFY(box->count() >= 2);
        // Index 1 and not 0, because the first choice is also what an unknown label falls back to.
        box->setCurrentIndex(1);
        const QString chosen = box->currentText();
        QVERIFY(w->SelectTab(QStringLiteral("ClimGraph")));
        // List 3 of "Sokan" is stored in airScatter[3] by the page change alone, without OK.
        QCOMPARE(ScaleOpts().airScatter[3].label, chosen);
        // The weather page reuses the tables from the first.
        QCOMPARE(w->csbClimGraph(0)->currentText(), ScaleOpts().weatherChange[0].label);
        QVERIFY(w->SelectTab(QStringLiteral("AirGraph")));
        QCOMPARE(w->csbAirGraph(3)->currentText(), chosen);
        // A copy of the whole record, taken while the air page is showing again. Leaving that page
        // with nothing changed must give back the same values and label in every line of the file.
        const ambrix::ScaleOptions kept = ScaleOpts();
        QVERIFY(w->SelectTab(QStringLiteral("AirParam")));
        const auto a = ambrix::ScaleEntriesInFileOrder(std::as_const(ScaleOpts()));
        const auto b = ambrix::ScaleEntriesInFileOrder(kept);
        for (int i = 0; i < ambrix::kScaleOptLines; ++i) {
            QCOMPARE(a[i]->values, b[i]->values);
            QCOMPARE(a[i]->label, b[i]->label);
        }
    }

    void anUnknownLabelStoresTheFirstChoice() {
        auto w = Open();
        QVERIFY(w);
        // Neither the label nor the values match a choice, so whatever remains of them after the
        // page is left would show.
        ScaleOpts().noise[0].label = QStringLiteral("no such choice");
        ScaleOpts().noise[0].values = {1, 2, 3, 4, 5, 6};
        QVERIFY(w->SelectTab(QStringLiteral("Noise")));
        QCOMPARE(w->csbNoise(0)->currentIndex(), 0);
        QVERIFY(w->SelectTab(QStringLiteral("AirParam")));
        // The sample's first choice of code 1002: 40, 90, 10.
        QCOMPARE(ScaleOpts().noise[0].label, QStringLiteral(" 40.0 ～   90.0    10.0"));
        // The values are replaced together with the label: 1 to 6 become 40, 90, 10, and the three
        // places that the choice does not fill become 0 instead of keeping 4, 5 and 6.
        QCOMPARE(ScaleOpts().noise[0].values, (std::array<float, 6>{40, 90, 10, 0, 0, 0}));
    }

    void refusedAndEmptyCodes() {
        // Code 1100 with eleven choices, code 1200 without lines.
        QByteArray table = "CODE VALUE1    VALUE2    VALUE3\r\n";
        // Eleven lines for one code, with second values from 80 to 90.
        for (int c = 0; c < 11; ++c) table += " 1100        30        " + QByteArray::number(80 + c) + "        10\r\n";
        QVERIFY(WriteBytes(StationScaleTable(), table));
        auto w = Open();
        QVERIFY(w);
        const ambrix::ScaleEntry vibration = ScaleOpts().vibration[0];
        // The label must hold something at the start, or finding it empty at the end would prove
        // nothing.
        QVERIFY(!ScaleOpts().lowFrequency[0].label.isEmpty());
        QVERIFY(w->SelectTab(QStringLiteral("Noise")));
        QCOMPARE(w->csbSonic()->count(), 0);
        QVERIFY(w->SelectTab(QStringLiteral("AirParam")));
        // The two cases end differently. The code with too many choices leaves its stored entry as
        // it was, while the code without lines has its label emptied and its six values set to 0.
        QCOMPARE(ScaleOpts().vibration[0].values, vibration.values);
        QCOMPARE(ScaleOpts().vibration[0].label, vibration.label);
        QCOMPARE(ScaleOpts().lowFrequency[0].label, QString());
        QCOMPARE(ScaleOpts().lowFrequency[0].values, (std::array<float, 6>{}));
        QCOMPARE(w->ChoiceCount(), 0);
        // Neither case is told to the user; the message is for a table that is not there at all.
        QVERIFY(sink().shown.isEmpty());
    }
};

QTEST_MAIN(frmOptionsScalesTest)
#include "frmOptions_scales_qtest.moc"

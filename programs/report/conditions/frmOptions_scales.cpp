// The common-conditions window's graph-scale pages (air, weather, water,
// noise): the lists of scale choices per graph item and their transfer to and
// from the scale options.
#include "frmOptions.h"


#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cfenv>
#include <cmath>
#include <utility>

#include "calendar_table.h"
#include "date_roll.h"
#include "condition_texts.h"
#include "control_utils.h"
#include "file_utils.h"
#include "item_list.h"
#include "listing_job.h"
#include "message_sink.h"
#include "program_records.h"
#include "road_table.h"
#include "scale_options.h"
#include "scale_table.h"
#include "frmOptions_parts.h"

namespace garvel {

namespace {

// The names shown beside the air and water lists, one line each.
const QStringList kAirGraphNames = {
    QStringLiteral("二酸化硫黄 (ppm)："), QStringLiteral("浮遊粉じん (mg/m3)："), QStringLiteral("一酸化窒素 (ppm)："),
    QStringLiteral("二酸化窒素 (ppm)："), QStringLiteral("窒素酸化物 (ppm)："), QStringLiteral("一酸化炭素 (ppm)："),
    QStringLiteral("全炭化水素 (ppmC)："), QStringLiteral("非メタン炭化水素 (ppmC)："), QStringLiteral("オキシダント (ppm)："),
    QStringLiteral("オゾン (ppm)："), QStringLiteral("浮遊粒子状物資 (mg/m3)："), QStringLiteral("メタン (ppmC)："),
    QStringLiteral("風速 (m/s)：")};
const QStringList kAirSokanNames = {
    QStringLiteral("二酸化硫黄 (ppb)："), QStringLiteral("浮遊粉じん (μg/m3)："), QStringLiteral("一酸化窒素 (ppb)："),
    QStringLiteral("二酸化窒素 (ppb)："), QStringLiteral("窒素酸化物 (ppb)："), QStringLiteral("一酸化炭素 (ppm)："),
    QStringLiteral("全炭化水素 (ppmC)："), QStringLiteral("非メタン炭化水素 (ppmC)："), QStringLiteral("オキシダント (ppb)："),
    QStringLiteral("オゾン (ppb)："), QStringLiteral("浮遊粒子状物資 (μg/m3)："), QStringLiteral("メタン (ppmC)："),
    QStringLiteral("風速 (m/s)：")};
const QStringList kAirDenNames = {
    QStringLiteral("二酸化硫黄 (ppb)："), QStringLiteral("浮遊粉じん (μg/m3)："), QStringLiteral("一酸化窒素 (ppb)："),
    QStringLiteral("二酸化窒素 (ppb)："), QStringLiteral("窒素酸化物 (ppb)："), QStringLiteral("一酸化炭素 (0.1ppm)："),
    QStringLiteral("全炭化水素 (0.01ppmC)："), QStringLiteral("非メタン炭化水素 (0.01ppmC)："),
    QStringLiteral("オキシダント (ppb)："), QStringLiteral("オゾン (ppb)："), QStringLiteral("浮遊粒子状物資 (μg/m3)："),
    QStringLiteral("メタン (0.01ppmC)："), QStringLiteral("風速 (m/s)：")};
const QStringList kWaterNames = {
    QStringLiteral("pH："), QStringLiteral("DO(mg/l)："), QStringLiteral("濁度(度)："), QStringLiteral("SS(mg/l)："),
    QStringLiteral("導電率(ms/m)："), QStringLiteral("ORP(mV)："), QStringLiteral("BOC(mg/l)："), QStringLiteral("COD(mg/l)："),
    QStringLiteral("水温(℃)："), QStringLiteral("水位(m)："), QStringLiteral("流量(m3/s)："), QStringLiteral("降雨量(mm)：")};
// The first two water lists change their meaning on the target page: list 0 is pH on the other sub
// pages but turbidity here (code 600), and list 1 is DO there but SS here (code 601).
const QStringList kWaterTargetNames = {QStringLiteral("濁度(度)："), QStringLiteral("SS(mg/l)：")};
// The weather lists in the order of their codes 13 to 18, the items of the
// weather change graphs (12, 14, 15, 17, 20, 16).
const QStringList kWeatherNames = {QStringLiteral("風速 (m/s)："),         QStringLiteral("気温 (℃)："),
                                   QStringLiteral("湿度 (%)："),           QStringLiteral("日射量 (MJ/m2)："),
                                   QStringLiteral("放射収支量 (MJ/m2)："), QStringLiteral("降水量 (mm)：")};
// The noise lists (codes 1002, 1000, 1001, 1003, 1004, 1005): the three
// graphs of the day graph, the level graphs (band, hour-of-day and monthly
// graphs, the correlation diagrams), a scale no report uses, the roses.
const QStringList kNoiseNames = {QStringLiteral("時刻変化図 騒音レベル："), QStringLiteral("時刻変化図 風速："),
                                 QStringLiteral("時刻変化図 降水量："),     QStringLiteral("変化図・相関図 騒音レベル："),
                                 QStringLiteral("予備："),                  QStringLiteral("風配図 騒音レベル：")};

// A caption is one string over both columns, so its run of blanks is what holds the second heading
// away from the first.
const QString kGraphCaption = QStringLiteral("項目名：                          最大値 ピッチ選択：");
const QString kDenCaption = QStringLiteral("項目名：                           基準値：");
// The three figures are the numbers of scale divisions; a choice on the wind page gives a maximum
// for each of them, as the Label5 texts beside the lists explain.
const QString kWindCaption = QStringLiteral("項目名：            最大値選択： - 3 -    - 4 -   - 5 -");
const QString kTargetCaption = QStringLiteral("項目名：                           目標値：");

// The item names beside a page's scale lists: one line of its text (lines
// end in CR LF) beside each list, on the lists' 20-pixel rows.
class RowLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        const QStringList lines = text().split(QStringLiteral("\r\n"));
        for (qsizetype i = 0; i < lines.size(); ++i)
            p.drawText(QRect(0, static_cast<int>(i) * 20, width() - 4, 20), Qt::AlignRight | Qt::AlignVCenter, lines[i]);
    }
};

// The property that links a scale list to its choice table (-1: none).
constexpr char kTag[] = "Tag";

// Gives the flag that DataSinc_Get and DataSinc_Set take for the air page. It goes by key and not
// by tab position, because the two differ: Wind is the third tab but flag 4, Den the fourth tab
// but flag 3. An unknown or empty key gives 0, which the callers treat as nothing to transfer.
int AirSubPage(const QString& key) {
    if (key == QStringLiteral("Graph")) return 1;
    if (key == QStringLiteral("Sokan")) return 2;
    if (key == QStringLiteral("Den")) return 3;
    if (key == QStringLiteral("Wind")) return 4;
    return 0;
}

// The water page's counterpart of AirSubPage. The comparison is case-sensitive, so "kanri" must be
// spelt as in the tab data.
int WaterSubPage(const QString& key) {
    if (key == QStringLiteral("Graph")) return 1;
    if (key == QStringLiteral("Sokan")) return 2;
    if (key == QStringLiteral("kanri")) return 3;
    return 0;
}

// With no current tab the index is -1, the tab data is invalid and the key comes out empty, which
// the sub page functions turn into 0.
QString SelectedKey(const QTabBar* bar) { return bar->tabData(bar->currentIndex()).toString(); }

// Stores each tab's key as its tab data, so the code can ask for the key without knowing the tab
// order. Adding the first tab already makes it current and emits currentChanged; callers connect
// their handler after this returns, so no transfer runs while the page is still being built.
QTabBar* SubTabs(QWidget* parent, const char* name, std::initializer_list<std::pair<QString, QString>> tabs) {
    auto* bar = new QTabBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    for (const auto& [caption, key] : tabs) bar->setTabData(bar->addTab(caption), key);
    bar->setGeometry(12, 8, 560, 26);
    return bar;
}

}  // namespace

// Needs the picOptions_ pages to exist already. Their positions are not the index values of the
// transfer methods: air, weather and water are pages 3, 4 and 5 here but index 2, 3 and 4 there,
// while noise is 7 in both.
void frmOptions::BuildScalePages() {
    // The scale choices of each page are filled and shown by the scale
    // pages' transfer (DataSinc); here stand their lists, element 0 of each
    // run-time array placed by hand, the copies made when the window loads.
    QWidget* airPage = picOptions_[3];
    airPage->setMinimumSize(720, 400);
    tbsAirGraph_ = SubTabs(airPage, "tbsAirGraph",
                           {{QStringLiteral("変化図のスケール"), QStringLiteral("Graph")},
                            {QStringLiteral("散布図のスケール"), QStringLiteral("Sokan")},
                            {QStringLiteral("風配図のスケール"), QStringLiteral("Wind")},
                            {QStringLiteral("高濃度判断基準"), QStringLiteral("Den")}});
    label19_ = new QLabel(kGraphCaption, airPage);
    label19_->setObjectName(QStringLiteral("Label19"));
    label19_->setGeometry(12, 40, 560, 18);
    auto* air = new QWidget(airPage);
    air->setObjectName(QStringLiteral("airGraphPlace"));
    air->setGeometry(12, 62, 420, 300);
    cbrLabel1_[0] = new RowLabel(air);
    cbrLabel1_[0]->setObjectName(QStringLiteral("CBRLabel1_0"));
    cbrLabel1_[0]->setGeometry(0, 0, 175, 280);
    cbrLabel1_[0]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    csbAirGraph_[0] = new QComboBox(air);
    csbAirGraph_[0]->setObjectName(QStringLiteral("csbAirGraph0"));
    csbAirGraph_[0]->setGeometry(180, 0, 200, 20);
    // Stays hidden until DataSinc_Get fills the sub page and shows the lists that belong to it.
    csbAirGraph_[0]->hide();
    label5_[0] = new QLabel(QStringLiteral("最大値選択："), airPage);
    label5_[0]->setObjectName(QStringLiteral("Label5_0"));
    label5_[0]->setGeometry(440, 70, 270, 18);
    label5_[1] = new QLabel(QStringLiteral("分割目盛りがそれぞれ、３，４，５の場合を選択"), airPage);
    label5_[1]->setObjectName(QStringLiteral("Label5_1"));
    label5_[1]->setGeometry(440, 92, 270, 36);
    label5_[1]->setWordWrap(true);
    // These hints belong to the wind roses; tbsAirGraph_Click shows them on that sub page and
    // hides them on the others.
    for (QLabel* l : label5_) l->hide();
    connect(tbsAirGraph_, &QTabBar::currentChanged, this, [this] { tbsAirGraph_Click(); });

    QWidget* climPage = picOptions_[4];
    climPage->setMinimumSize(720, 400);
    tbsClimate_ = SubTabs(climPage, "tbsClimate", {{QStringLiteral("変化図のスケール"), QStringLiteral("Graph")}});
    cbrLabel1_[1] = new RowLabel(climPage);
    cbrLabel1_[1]->setObjectName(QStringLiteral("CBRLabel1_1"));
    cbrLabel1_[1]->setGeometry(12, 62, 175, 20 * 6);
    cbrLabel1_[1]->setText(kWeatherNames.join(QStringLiteral("\r\n")));
    for (int i = 0; i < 6; ++i) {
        auto* box = new QComboBox(climPage);
        box->setObjectName(QStringLiteral("csbClimGraph%1").arg(i));
        box->setGeometry(192, 62 + 20 * i, 200, 20);
        csbClimGraph_[static_cast<size_t>(i)] = box;
    }
    connect(tbsClimate_, &QTabBar::currentChanged, this, [this] { tbsClimate_Click(); });

    QWidget* waterPage = picOptions_[5];
    waterPage->setMinimumSize(720, 400);
    tbsWater_ = SubTabs(waterPage, "tbsWater",
                        {{QStringLiteral("変化図のスケール"), QStringLiteral("Graph")},
                         {QStringLiteral("散布図のスケール"), QStringLiteral("Sokan")},
                         {QStringLiteral("管理目標値"), QStringLiteral("kanri")}});
    label28_ = new QLabel(kGraphCaption, waterPage);
    label28_->setObjectName(QStringLiteral("Label28"));
    label28_->setGeometry(12, 40, 560, 18);
    auto* water = new QWidget(waterPage);
    water->setObjectName(QStringLiteral("waterGraphPlace"));
    water->setGeometry(12, 62, 420, 300);
    cbrLabel1_[2] = new RowLabel(water);
    cbrLabel1_[2]->setObjectName(QStringLiteral("CBRLabel1_2"));
    cbrLabel1_[2]->setGeometry(0, 0, 175, 280);
    cbrLabel1_[2]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    cmbWaterGraph_[0] = new QComboBox(water);
    cmbWaterGraph_[0]->setObjectName(QStringLiteral("cmbWaterGraph0"));
    cmbWaterGraph_[0]->setGeometry(180, 0, 200, 20);
    cmbWaterGraph_[0]->hide();
    connect(tbsWater_, &QTabBar::currentChanged, this, [this] { tbsWater_Click(); });
    // Must name the sub tab that is current at the start, the first one. DataSinc takes these tags
    // as the sub page being left and so decides by them which part of the scale record receives
    // the choices.
    airGraphTag_ = waterTag_ = QStringLiteral("Graph");

    auto* noise = new QGridLayout(picOptions_[7]);
    noiseScaleFrame_ = new QGroupBox(QStringLiteral("騒音 [ｄB]"), picOptions_[7]);
    auto* ng = new QGridLayout(noiseScaleFrame_);
    // List i is tied to its name here and to its code and record entry in ScaleBoxes by position
    // alone, so a new order has to be made in both places.
    for (int i = 0; i < 6; ++i) {
        auto* name = new QLabel(kNoiseNames[i], noiseScaleFrame_);
        name->setObjectName(QStringLiteral("lblNoiseScale%1").arg(i));
        name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ng->addWidget(name, i, 0);
        csbNoise_[static_cast<size_t>(i)] = new QComboBox(noiseScaleFrame_);
        csbNoise_[static_cast<size_t>(i)]->setObjectName(QStringLiteral("csbNoise%1").arg(i));
        name->setBuddy(csbNoise_[static_cast<size_t>(i)]);
        ng->addWidget(csbNoise_[static_cast<size_t>(i)], i, 1);
    }
    noise->addWidget(noiseScaleFrame_, 0, 0, 2, 1);
    vibraScaleFrame_ = new QGroupBox(QStringLiteral("振動 [dB]"), picOptions_[7]);
    csbVibra_ = new QComboBox(vibraScaleFrame_);
    csbVibra_->setObjectName(QStringLiteral("csbVibra"));
    (new QVBoxLayout(vibraScaleFrame_))->addWidget(csbVibra_);
    noise->addWidget(vibraScaleFrame_, 0, 1);
    sonicScaleFrame_ = new QGroupBox(QStringLiteral("低周波空気振動 [dB]"), picOptions_[7]);
    csbSonic_ = new QComboBox(sonicScaleFrame_);
    csbSonic_->setObjectName(QStringLiteral("csbSonic"));
    (new QVBoxLayout(sonicScaleFrame_))->addWidget(csbSonic_);
    noise->addWidget(sonicScaleFrame_, 1, 1);
    // The long noise labels (three ranges) are shown whole.
    for (QComboBox* box : {csbNoise_[0], csbNoise_[1], csbNoise_[2], csbNoise_[3], csbNoise_[4], csbNoise_[5], csbVibra_, csbSonic_})
        box->setMinimumWidth(box == csbNoise_[5] ? 400 : 200);
    // The empty third row and column take up the spare space, which keeps the frames together at
    // the top left when the window grows.
    noise->setRowStretch(2, 1);
    noise->setColumnStretch(2, 1);
}

// Reads the choices for a code into the next free table, fills the list from it and tags the list
// with the table's number. If the tables are used up or the read fails, it returns early: the list
// keeps its items and tag, and the counter stays, so the next list takes the same table.
void frmOptions::ComboBoxSet(qint32 code, QComboBox* box) {
    if (choiceCount_ < 0 || choiceCount_ >= static_cast<qint16>(choiceTables_.size())) return;
    ScaleChoiceTable& table = choiceTables_[static_cast<size_t>(choiceCount_)];
    if (!ScaleTableRead(code, table)) return;
    // Clearing and refilling changes the current index several times; the blocker keeps those
    // changes from being signalled as choices of the user.
    const QSignalBlocker block(box);
    box->clear();
    // Choices are counted from 1, list positions from 0, so position 0 shows choice 1.
    // ScaleChoiceCopy adds the 1 back.
    for (int c = 1; c <= table.Count; ++c) box->addItem(table.Choices[static_cast<size_t>(c)].label);
    if (box->count() > 0) box->setCurrentIndex(0);
    box->setProperty(kTag, static_cast<int>(choiceCount_));
    ++choiceCount_;
}

// Sets out, for one page (index) and sub page (flag), which list goes with which table code and
// which entry of the scale record. Reading and writing both go through it, so the two directions
// cannot fall out of step. The entries are pointers into the live record, not copies. An unknown
// page, or a flag without a match on the air and water pages, gives an empty result; weather and
// noise ignore the flag.
std::vector<frmOptions::ScaleBox> frmOptions::ScaleBoxes(qint16 flag, qint16 index) {
    ambrix::ScaleOptions& r = ScaleOpts();
    std::vector<ScaleBox> boxes;
    auto at = [](auto& group, int i) { return &group[static_cast<size_t>(i)]; };
    if (index == 2) {
        for (int i = 0; i <= 12; ++i) {
            QComboBox* box = csbAirGraph_[static_cast<size_t>(i)];
            // Lists beyond element 0 are made when the window loads, so a place may still be null.
            if (box == nullptr) continue;
            if (flag == 1) boxes.push_back({box, i, at(r.airChange, i)});
            if (flag == 2) boxes.push_back({box, 100 + i, at(r.airScatter, i)});
            if (flag == 3) boxes.push_back({box, 200 + i, at(r.airHighValue, i)});
            if (flag == 4) boxes.push_back({box, 300 + i, at(r.airWindRose, i)});
        }
    } else if (index == 3) {
        for (int i = 0; i <= 5; ++i) boxes.push_back({csbClimGraph_[static_cast<size_t>(i)], 13 + i, at(r.weatherChange, i)});
    } else if (index == 4) {
        // The target sub page has two items, so it stops at list 1; the other water sub pages run
        // to list 11.
        const int last = flag == 3 ? 1 : 11;
        for (int i = 0; i <= last; ++i) {
            QComboBox* box = cmbWaterGraph_[static_cast<size_t>(i)];
            if (box == nullptr) continue;
            if (flag == 1) boxes.push_back({box, 400 + i, at(r.waterChange, i)});
            if (flag == 2) boxes.push_back({box, 500 + i, at(r.waterScatter, i)});
            if (flag == 3) boxes.push_back({box, 600 + i, at(r.waterTargets, i)});
        }
    } else if (index == 7) {
        // The codes do not rise with the position: list 0 reads table 1002, yet its choice is kept
        // in entry 0 of the noise record, since the entry follows the list and not the code.
        constexpr std::array<qint32, 6> kNoiseCodes = {1002, 1000, 1001, 1003, 1004, 1005};
        for (int i = 0; i < 6; ++i)
            boxes.push_back({csbNoise_[static_cast<size_t>(i)], kNoiseCodes[static_cast<size_t>(i)], at(r.noise, i)});
        boxes.push_back({csbVibra_, 1100, at(r.vibration, 0)});
        boxes.push_back({csbSonic_, 1200, at(r.lowFrequency, 0)});
    }
    return boxes;
}

// Brings a page's captions, names and lists into line with the scale record. A flag of 0, from an
// unknown sub tab, returns before anything on the page is touched.
void frmOptions::DataSinc_Get(qint16 flag, qint16 index) {
    if (index == 2) {
        if (flag < 1 || flag > 4) return;
        label19_->setText(flag == 3 ? kDenCaption : flag == 4 ? kWindCaption : kGraphCaption);
        // Flag 4, the wind roses, falls through to the same names as flag 3; just the caption
        // above tells the two apart.
        const QStringList& names = flag == 1 ? kAirGraphNames : flag == 2 ? kAirSokanNames : kAirDenNames;
        cbrLabel1_[0]->setText(names.join(QStringLiteral("\r\n")));
    } else if (index == 4) {
        if (flag < 1 || flag > 3) return;
        label28_->setText(flag == 3 ? kTargetCaption : kGraphCaption);
        cbrLabel1_[2]->setText((flag == 3 ? kWaterTargetNames : kWaterNames).join(QStringLiteral("\r\n")));
        // The management targets are kept for two items only.
        for (int i = 2; i <= 12; ++i)
            if (cmbWaterGraph_[static_cast<size_t>(i)] != nullptr) cmbWaterGraph_[static_cast<size_t>(i)]->hide();
    } else if (index != 3 && index != 7) {
        return;
    }
    // Showing comes first because the target sub page may have hidden the lists from 2 on, and
    // another sub page needs them back. The fill sets the list to its first item, so the saved
    // choice has to be selected after it, and by its label, as the record holds no position.
    for (const ScaleBox& s : ScaleBoxes(flag, index)) {
        s.box->setVisible(true);
        ComboBoxSet(s.code, s.box);
        // ComboBoxSet's own blocker ended when it returned, so the selection needs another.
        const QSignalBlocker block(s.box);
        ambrix::ListTextSelect(s.box, s.entry->label);
    }
    // Without the table the lists stay empty: said once, not on every page.
    const QString table = ScaleTablePath();
    if (!scaleTableWarned_ && (table.isEmpty() || !ambrix::FileExist(table))) {
        // Set before the message goes out, so a further transfer finds the warning already given.
        scaleTableWarned_ = true;
        Tell(text::kScaleTableMissing);
    }
}

// Copies the whole chosen entry, not just its label, into the scale record. Position 2 takes
// choice 3; position -1, an empty selection, takes choice 0. A table or choice out of range leaves
// the record's entry as it was.
void frmOptions::ScaleChoiceCopy(ambrix::ScaleEntry& entry, int table, int position) {
    if (table < 0 || table >= static_cast<int>(choiceTables_.size())) return;
    const ScaleChoiceTable& t = choiceTables_[static_cast<size_t>(table)];
    // No entry chosen copies the empty choice 0.
    const int choice = position + 1;
    if (choice < 0 || choice > t.Count) return;
    entry = t.Choices[static_cast<size_t>(choice)];
}

// Writes the lists' current choices back to the record and then releases the choice tables. It
// relies on the tags set by the last DataSinc_Get, so a second call without a fill in between
// writes nothing.
void frmOptions::DataSinc_Set(qint16 flag, qint16 index) {
    for (const ScaleBox& s : ScaleBoxes(flag, index)) {
        const int table = s.box->property(kTag).isValid() ? s.box->property(kTag).toInt() : -1;
        // A list that was never filled, or whose table was given back, has no choices to copy
        // from; skipping it keeps the saved entry instead of overwriting it.
        if (table < 0) continue;
        ScaleChoiceCopy(*s.entry, table, s.box->currentIndex());
    }
    // The tables go back for the next page's lists.
    for (QComboBox* box : findChildren<QComboBox*>())
        if (box->property(kTag).isValid()) box->setProperty(kTag, -1);
    // Goes together with clearing the tags above. If a tag outlived this reset, its list would
    // point to a table since refilled for another item, and the wrong scale would be saved.
    choiceCount_ = 0;
}

// Saving must come before filling, because the sub pages of air and water share the same lists and
// the pages share the choice tables. On a sub tab click the page left and the page entered are the
// same: going from Graph to Sokan on the air page first writes the lists to airChange (flag 1),
// then fills them with codes 100 and up (flag 2).
void frmOptions::DataSinc() {
    // The page left gives its choices to the scale record, the page entered
    // fills its lists from it.
    const QString left = tabTag_;
    if (left == QStringLiteral("AirGraph")) {
        // Uses the remembered tag and not the tab bar, which already shows the new sub tab when
        // this runs from a click.
        const int sub = AirSubPage(airGraphTag_);
        if (sub != 0) DataSinc_Set(static_cast<qint16>(sub), 2);
    } else if (left == QStringLiteral("ClimGraph")) {
        DataSinc_Set(0, 3);
    } else if (left == QStringLiteral("WaterGraph")) {
        const int sub = WaterSubPage(waterTag_);
        if (sub != 0) DataSinc_Set(static_cast<qint16>(sub), 4);
    } else if (left == QStringLiteral("Noise")) {
        DataSinc_Set(0, 7);
    }
    // The main tab widget already stands on the new page, whereas tabTag_ still holds the one
    // before; this method reads tabTag_ but does not move it on.
    const QString entered = tabs_->tabBar()->tabData(tabs_->currentIndex()).toString();
    if (entered == QStringLiteral("AirGraph")) {
        DataSinc_Get(static_cast<qint16>(AirSubPage(SelectedKey(tbsAirGraph_))), 2);
        // From here on the lists hold this sub page's choices, so the next save has to go to its
        // entries.
        airGraphTag_ = SelectedKey(tbsAirGraph_);
    } else if (entered == QStringLiteral("ClimGraph")) {
        DataSinc_Get(0, 3);
    } else if (entered == QStringLiteral("WaterGraph")) {
        DataSinc_Get(static_cast<qint16>(WaterSubPage(SelectedKey(tbsWater_))), 4);
        waterTag_ = SelectedKey(tbsWater_);
    } else if (entered == QStringLiteral("Noise")) {
        DataSinc_Get(0, 7);
    }
}

// The tag is moved on after DataSinc, not before: set earlier, it would send the choices of the
// sub page being left into the entries of the new one.
void frmOptions::tbsAirGraph_Click() {
    DataSinc();
    const bool wind = SelectedKey(tbsAirGraph_) == QStringLiteral("Wind");
    for (QLabel* l : label5_) l->setVisible(wind);
    airGraphTag_ = SelectedKey(tbsAirGraph_);
}

// Same order as on the air page: DataSinc still needs the old tag to save the lists, and the new
// one is recorded afterwards.
void frmOptions::tbsWater_Click() {
    DataSinc();
    waterTag_ = SelectedKey(tbsWater_);
}

// The weather page has a single sub tab and thus no tag to keep; the transfer saves its six lists
// and fills them again.
void frmOptions::tbsClimate_Click() { DataSinc(); }

}  // namespace garvel

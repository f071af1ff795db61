// The common-conditions window's time-band pages: the band rows of the air,
// weather and low-frequency tables (with the holiday calendar beside them)
// and the noise and vibration sub-tabs, and how a typed hour reaches the
// band block it was typed for.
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

using namespace options_parts;

namespace {

// Sub-tab keys and the array element each selects.
struct SubTab {
    const char16_t* caption;
    // Stored as the tab's data when the strip is built; ElementOf finds the element through it, so
    // a lookup does not depend on the tab's position or its caption.
    const char16_t* key;
    int element;
};
// The first entry's element, 1, is also the starting value of noiseShown_, so the fields and
// BandTarget agree on the block before any sub-tab is clicked. An element must be a valid index of
// NoiseBands.
constexpr std::array<SubTab, 4> kNoiseTabs = {{{u"環境基準・要請限度", u"yks", 1},
                                                {u"規制基準① 特定建設作業", u"kisei_1", 3},
                                                {u"規制基準② 工場・事業場", u"kisei_2", 4},
                                                {u"管理目標", u"kanri", 5}}};
// Same scheme for VibrationBands, but the first tab selects element 2, again the starting value of
// vibraShown_.
constexpr std::array<SubTab, 4> kVibraTabs = {{{u"要請限度", u"yks", 2},
                                                {u"規制基準① 特定建設作業", u"kisei_1", 3},
                                                {u"規制基準② 工場・事業場", u"kisei_2", 4},
                                                {u"管理目標", u"kanri", 5}}};
// The only tab stands for element 2, which tbsSonicTime_Click and BandTarget use directly as
// SonicBands[2]. A second tab would need a "shown" member like those of noise and vibration.
constexpr std::array<SubTab, 1> kSonicTabs = {{{u"管理目標", u"kanri", 2}}};

// Translates the selected tab of a strip into its array element by comparing keys. With no tab
// selected the tab data is an empty text that matches no key, and the first entry's element is
// returned, so the result is always usable as an index.
template <size_t N>
int ElementOf(const std::array<SubTab, N>& tabs, const QTabBar* bar) {
    const QString key = bar->tabData(bar->currentIndex()).toString();
    for (const SubTab& t : tabs)
        if (key == QStringView(t.key)) return t.element;
    return tabs[0].element;
}

// The record field that band field i edits.
qint16& HourOf(TimeBandRecord& r, int field) {
    // In the layouts with two areas (fields 10 to 13 and 18 to 21) the four hours of a record are
    // reused: area one's day and night starts sit in MorningStart and DayStart, area two's in
    // EveningStart and NightStart. So field 11, a night row, edits DayStart. The numbers here must
    // match the setText calls that fill the fields.
    switch (field) {
    case 0: case 2: case 4: case 7: case 11: case 15: case 19:
        return r.DayStart;
    case 1: case 3: case 5: case 9: case 13: case 17: case 21:
        return r.NightStart;
    case 6: case 10: case 14: case 18:
        return r.MorningStart;
    // Reached by fields 8, 12, 16 and 20.
    default:
        return r.EveningStart;
    }
}

using ambrix::Warn;

}  // namespace

// Builds one row "name: start 時 ～ end 時". Only the start can be edited. The end is a label
// numbered after the field whose start closes this band: row 6 gets label 7, because
// txtTime_Change copies field 7 into label 7. The labels of a group are therefore spread over its
// rows, and every row of the group must exist before a text is put into one of its fields.
QWidget* frmOptions::BandRow(int field, const QString& name, int endLabel, int upMin, int upMax) {
    const auto f = static_cast<size_t>(field);
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    rowLabel_[f] = new QLabel(name + QStringLiteral("："), row);
    rowLabel_[f]->setMinimumWidth(40);
    h->addWidget(rowLabel_[f]);
    txtTime_[f] = NumberBox(row, QStringLiteral("txtTime%1").arg(field), 40);
    h->addWidget(txtTime_[f]);
    updTime_[f] = new UpDownButton(upMin, upMax, row);
    updTime_[f]->setObjectName(QStringLiteral("updTime%1").arg(field));
    h->addWidget(updTime_[f]);
    auto* between = new QLabel(QStringLiteral("時 ～"), row);
    h->addWidget(between);
    auto* end = new QLabel(row);
    end->setObjectName(QStringLiteral("lblNight%1").arg(endLabel));
    end->setMinimumWidth(28);
    end->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblNight_[static_cast<size_t>(endLabel)] = end;
    h->addWidget(end);
    auto* hour = new QLabel(QStringLiteral("時"), row);
    h->addWidget(hour);
    h->addStretch();
    // Kept only so that SetBandControlsEnabled can grey the fixed texts together with the row.
    rowExtras_[f] = {between, hour};

    // Runs on each keystroke and on each setText, so it only updates what is displayed; the record
    // is reached through txtTime_Store.
    connect(txtTime_[f], &QLineEdit::textChanged, this, [this, field] { txtTime_Change(field); });
    connect(updTime_[f], &UpDownButton::stepped, this, [this, field](int delta) { updTime_Change(field, delta); });
    // Enter moves on to the next field, while leaving the box with a number stores the hour or
    // refuses it.
    AddField(txtTime_[f], {[this, field] { txtTime_Enter(field); }, [this, field] { return txtTime_Store(field); }});
    return row;
}

// Builds the page with the monthly air and weather bands, the low-frequency bands and the holiday
// calendar. Frame index 0 owns fields 0 and 1, frame index 1 owns fields 2 and 3; BandTarget
// relies on this split to choose the month box and the table.
void frmOptions::BuildTimePage1(QWidget* page) {
    auto* grid = new QGridLayout(page);
    const std::array<QString, 2> frames = {QStringLiteral("大気質 時間区分"), QStringLiteral("気象 時間区分")};
    for (int index = 0; index < 2; ++index) {
        auto* frame = new QGroupBox(frames[static_cast<size_t>(index)], page);
        auto* v = new QVBoxLayout(frame);
        auto* monthRow = new QHBoxLayout;
        monthRow->addWidget(new QLabel(QStringLiteral("設定月："), frame));
        auto* month = new QComboBox(frame);
        month->setObjectName(QStringLiteral("cmbMonth%1").arg(index));
        for (int m = 1; m <= 12; ++m) month->addItem(QStringLiteral("%1月").arg(m));
        cmbMonth_[static_cast<size_t>(index)] = month;
        monthRow->addWidget(month);
        monthRow->addStretch();
        v->addLayout(monthRow);
        // 1 to 24: an air or weather band starts at the end of an hour.
        v->addWidget(BandRow(2 * index, QStringLiteral("昼間"), 2 * index + 1, 1, 24));
        // The night row ends where the day row starts, so the two rows take each other's label
        // number: for index 1, field 3 shows label 2 and field 2 shows label 3.
        v->addWidget(BandRow(2 * index + 1, QStringLiteral("夜間"), 2 * index, 1, 24));
        v->addStretch();
        grid->addWidget(frame, index, 0);
        // Connected after the months are added and the rows are built: the first addItem already
        // changes the current index, and cmbMonth_Click hands over fields 0 to 3.
        connect(month, &QComboBox::currentIndexChanged, this, [this, index] { cmbMonth_Click(index); });
    }

    sonicFrame_ = new QGroupBox(QStringLiteral("低周波空気振動 時間区分"), page);
    auto* sv = new QVBoxLayout(sonicFrame_);
    tbsSonicTime_ = new QTabBar(sonicFrame_);
    tbsSonicTime_->setObjectName(QStringLiteral("tbsSonicTime"));
    for (const SubTab& t : kSonicTabs) tbsSonicTime_->setTabData(tbsSonicTime_->addTab(QString::fromUtf16(t.caption)), QString::fromUtf16(t.key));
    sv->addWidget(tbsSonicTime_);
    auto* picSonic = new QWidget(sonicFrame_);
    picSonic->setObjectName(QStringLiteral("picSonic"));
    auto* sg = new QGridLayout(picSonic);
    // The four rows form a ring through their end labels: 14 ends at 15, 15 at 16, 16 at 17, and
    // 17 at 14 again. The hours run from 0 to 23 here, not from 1 to 24 as in the air and weather
    // rows.
    sg->addWidget(BandRow(14, QStringLiteral("朝"), 15, 0, 23), 0, 0);
    sg->addWidget(BandRow(15, QStringLiteral("昼間"), 16, 0, 23), 1, 0);
    sg->addWidget(BandRow(16, QStringLiteral("夕"), 17, 0, 23), 0, 1);
    sg->addWidget(BandRow(17, QStringLiteral("夜間"), 14, 0, 23), 1, 1);
    sv->addWidget(picSonic);
    sv->addStretch();
    grid->addWidget(sonicFrame_, 2, 0);
    // Connected only now because adding the first tab changes the current one, and the handler
    // writes to fields 14 to 17, which must exist by then.
    connect(tbsSonicTime_, &QTabBar::currentChanged, this, [this] { tbsSonicTime_Click(); });

    // The holiday calendar of the year shown lives in this frame; its page
    // fills it (HoryDaySet keeps the table it edits).
    holidayFrame_ = new QGroupBox(QStringLiteral("休日設定"), page);
    holidayFrame_->setObjectName(QStringLiteral("holidayCalendar"));
    auto* hv = new QVBoxLayout(holidayFrame_);
    auto* row = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* box = new QLineEdit(holidayFrame_);
        box->setObjectName(QStringLiteral("txtHoryDay%1").arg(i));
        box->setFixedWidth(i == 0 ? 56 : 36);
        box->setAlignment(Qt::AlignRight);
        txtHoryDay_[static_cast<size_t>(i)] = box;
        row->addWidget(box);
        row->addWidget(new QLabel(i == 0 ? QStringLiteral("年") : QStringLiteral("月"), holidayFrame_));
        // Enter switches between the year box (0) and the month box (1). An accepted number in
        // either box normalizes both before the calendar moves, because CharenderChange works from
        // the year and month together. The rule returns true in every case, so it refuses nothing
        // itself.
        AddField(box, FieldRule{[this, i] { FocusField(txtHoryDay_[static_cast<size_t>(1 - i)]); },
                                [this] {
                                    ambrix::DateBoxNormalize(0, txtHoryDay_[0], txtHoryDay_[1], nullptr, nullptr);
                                    CharenderChange();
                                    return true;
                                }});
    }
    updHoryDay_ = new UpDownButton(-1, 1, holidayFrame_);
    updHoryDay_->setObjectName(QStringLiteral("updHoryDay"));
    // Position 2 lies behind the year box and its label, in front of the month box.
    row->insertWidget(2, updHoryDay_);
    row->addStretch();
    hv->addLayout(row);
    connect(updHoryDay_, &UpDownButton::stepped, this, &frmOptions::updHoryDay_Change);
    calendar_ = new KnCalendar(holidayFrame_);
    calendar_->setMinimumSize(300, 220);
    hv->addWidget(calendar_);
    connect(calendar_, &KnCalendar::DateClick, this, &frmOptions::KnCalendar1_DateClick);
    connect(calendar_, &KnCalendar::DateKey, this, &frmOptions::KnCalendar1_DateKey);
    // The calendar's own arrows move within the year shown; the month box follows.
    connect(calendar_, &QCalendarWidget::currentPageChanged, this, [this](int, int month) {
        txtHoryDay_[1]->setText(QString::number(month));
        // The text remembered for the box has to follow a change made by code, or it would still
        // be that of the month shown before.
        restore_[txtHoryDay_[1]] = txtHoryDay_[1]->text();
    });
    hv->addStretch();
    grid->addWidget(holidayFrame_, 0, 1, 3, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
}

// Builds the noise and vibration frames. Each has a stack whose page 0 holds the plain bands and
// page 1 the two areas; the tab handlers select the pages by these numbers, so the order of the
// addWidget calls on the stacks matters.
void frmOptions::BuildTimePage2(QWidget* page) {
    auto* grid = new QGridLayout(page);

    noiseFrame_ = new QGroupBox(QStringLiteral("騒音 時間区分"), page);
    auto* nv = new QVBoxLayout(noiseFrame_);
    tbsNoiseTime_ = new QTabBar(noiseFrame_);
    tbsNoiseTime_->setObjectName(QStringLiteral("tbsNoiseTime"));
    for (const SubTab& t : kNoiseTabs) tbsNoiseTime_->setTabData(tbsNoiseTime_->addTab(QString::fromUtf16(t.caption)), QString::fromUtf16(t.key));
    nv->addWidget(tbsNoiseTime_);
    picNoise_ = new QStackedWidget(noiseFrame_);
    picNoise_->setObjectName(QStringLiteral("picNoise"));
    auto* four = new QWidget;
    auto* fv = new QVBoxLayout(four);
    // One ring of four bands: morning ends where day starts, and night (field 9) ends at the
    // morning's start through label 6.
    fv->addWidget(BandRow(6, QStringLiteral("朝"), 7, 0, 23));
    fv->addWidget(BandRow(7, QStringLiteral("昼間"), 8, 0, 23));
    fv->addWidget(BandRow(8, QStringLiteral("夕"), 9, 0, 23));
    fv->addWidget(BandRow(9, QStringLiteral("夜間"), 6, 0, 23));
    fv->addStretch();
    picNoise_->addWidget(four);
    auto* areas = new QWidget;
    auto* av = new QVBoxLayout(areas);
    av->addWidget(new QLabel(QStringLiteral("第一号      区域"), areas));
    // Each area is a closed pair of its own: 10 and 11 end at each other, and so do 12 and 13.
    av->addWidget(BandRow(10, QStringLiteral("昼間"), 11, 0, 23));
    av->addWidget(BandRow(11, QStringLiteral("夜間"), 10, 0, 23));
    av->addWidget(new QLabel(QStringLiteral("第二号      区域"), areas));
    av->addWidget(BandRow(12, QStringLiteral("昼間"), 13, 0, 23));
    av->addWidget(BandRow(13, QStringLiteral("夜間"), 12, 0, 23));
    av->addStretch();
    picNoise_->addWidget(areas);
    nv->addWidget(picNoise_);
    grid->addWidget(noiseFrame_, 0, 0);
    connect(tbsNoiseTime_, &QTabBar::currentChanged, this, [this] { tbsNoiseTime_Click(); });

    vibraFrame_ = new QGroupBox(QStringLiteral("振動 時間区分"), page);
    auto* vv = new QVBoxLayout(vibraFrame_);
    tbsVibraTime_ = new QTabBar(vibraFrame_);
    tbsVibraTime_->setObjectName(QStringLiteral("tbsVibraTime"));
    for (const SubTab& t : kVibraTabs) tbsVibraTime_->setTabData(tbsVibraTime_->addTab(QString::fromUtf16(t.caption)), QString::fromUtf16(t.key));
    vv->addWidget(tbsVibraTime_);
    picVibra_ = new QStackedWidget(vibraFrame_);
    picVibra_->setObjectName(QStringLiteral("picVibra"));
    auto* two = new QWidget;
    auto* tv = new QVBoxLayout(two);
    tv->addWidget(BandRow(4, QStringLiteral("昼間"), 5, 0, 23));
    tv->addWidget(BandRow(5, QStringLiteral("夜間"), 4, 0, 23));
    tv->addStretch();
    picVibra_->addWidget(two);
    auto* vAreas = new QWidget;
    auto* vav = new QVBoxLayout(vAreas);
    vav->addWidget(new QLabel(QStringLiteral("第一号      区域"), vAreas));
    vav->addWidget(BandRow(18, QStringLiteral("昼間"), 19, 0, 23));
    vav->addWidget(BandRow(19, QStringLiteral("夜間"), 18, 0, 23));
    vav->addWidget(new QLabel(QStringLiteral("第二号      区域"), vAreas));
    vav->addWidget(BandRow(20, QStringLiteral("昼間"), 21, 0, 23));
    vav->addWidget(BandRow(21, QStringLiteral("夜間"), 20, 0, 23));
    vav->addStretch();
    picVibra_->addWidget(vAreas);
    vv->addWidget(picVibra_);
    grid->addWidget(vibraFrame_, 0, 1);
    connect(tbsVibraTime_, &QTabBar::currentChanged, this, [this] { tbsVibraTime_Click(); });
    grid->setRowStretch(1, 1);
}

// Switches whole rows on or off. One index serves both the field and the end label, although label
// i sits in another row than field i; this works because the end labels of each group passed in
// carry the same numbers as its fields.
void frmOptions::SetBandControlsEnabled(std::initializer_list<int> fields, bool enabled) {
    for (int i : fields) {
        const auto f = static_cast<size_t>(i);
        txtTime_[f]->setEnabled(enabled);
        updTime_[f]->setEnabled(enabled);
        lblNight_[f]->setEnabled(enabled);
        rowLabel_[f]->setEnabled(enabled);
        for (QWidget* w : rowExtras_[f]) w->setEnabled(enabled);
    }
}

// Needs the band pages and the scale pages to be built already. The disabled state of the frame
// lasts: tbsNoiseTime_Click asks for it before it enables rows 6 and 8 again.
void frmOptions::PramNoiseEnable(bool enabled) {
    noiseFrame_->setEnabled(enabled);
    SetBandControlsEnabled({6, 7, 8, 9, 10, 11, 12, 13}, enabled);
    tbsNoiseTime_->setVisible(enabled);
    noiseScaleFrame_->setEnabled(enabled);
}

void frmOptions::PramVibraEnable(bool enabled) {
    vibraFrame_->setEnabled(enabled);
    SetBandControlsEnabled({4, 5, 18, 19, 20, 21}, enabled);
    tbsVibraTime_->setVisible(enabled);
    vibraScaleFrame_->setEnabled(enabled);
}

void frmOptions::PramSonicEnable(bool enabled) {
    sonicFrame_->setEnabled(enabled);
    SetBandControlsEnabled({14, 15, 16, 17}, enabled);
    tbsSonicTime_->setVisible(enabled);
    sonicScaleFrame_->setEnabled(enabled);
}

// ---- the band fields --------------------------------------------------------

void frmOptions::cmbMonth_Click(int index) {
    // The namespace is spelled out because the member of the same name hides the free function.
    // The combo index passed on counts from 0, while BandTarget adds 1 to reach the month's
    // element.
    garvel::cmbMonth_Click(index, cmbMonth_[static_cast<size_t>(index)]->currentIndex(), bands_,
                           {txtTime_[0], txtTime_[1], txtTime_[2], txtTime_[3]});
}

// Switches the rows that exist for themselves only when there are four bands. Here the end labels
// are listed apart from the fields, since they are named by the row they sit in: rows 6 and 8 hold
// labels 7 and 9.
void frmOptions::SetOptionalRows(std::initializer_list<int> fields, std::initializer_list<int> endLabels,
                                 std::initializer_list<QLabel*> rowLabels, bool enabled) {
    for (int i : fields) {
        txtTime_[static_cast<size_t>(i)]->setEnabled(enabled);
        updTime_[static_cast<size_t>(i)]->setEnabled(enabled);
        // Greyed like a button face while it only mirrors its neighbour.
        txtTime_[static_cast<size_t>(i)]->setBackgroundRole(enabled ? QPalette::Base : QPalette::Button);
        txtTime_[static_cast<size_t>(i)]->setAutoFillBackground(!enabled);
    }
    for (int i : endLabels) lblNight_[static_cast<size_t>(i)]->setEnabled(enabled);
    for (QLabel* l : rowLabels) l->setEnabled(enabled);
}

void frmOptions::LeaveBandField(QGroupBox* frame, QWidget* strip) {
    // A click on a sub-tab strip takes no focus, so the field typed into
    // still has it: it hands its hour to the block shown while it was typed
    // (or is refused) before the strip shows another block, as if the
    // focus had left it first.
    auto* box = qobject_cast<QLineEdit*>(focusWidget());
    // Nothing to hand over when the focus is elsewhere, in a box of another frame or in one
    // without a rule. The validating_ test stops a nested run while a box is still being checked,
    // for example when a warning moves the focus.
    if (box == nullptr || !frame->isAncestorOf(box) || !rules_.contains(box) || validating_) return;
    validating_ = true;
    // The focus goes to the strip only when the hour was accepted. The flag stays set until after
    // the move, so it also covers the focus change made here.
    if (FieldLostFocus(box)) strip->setFocus(Qt::OtherFocusReason);
    validating_ = false;
}

// Shows the block of the selected noise sub-tab. Filling the fields changes no record; it only
// sets texts, which txtTime_Change passes on to the end labels.
void frmOptions::tbsNoiseTime_Click() {
    // Must come before noiseShown_ changes, because BandTarget reads it. An hour typed under the
    // first tab followed by a click on the fourth thus goes to NoiseBands[1], and only then is
    // element 5 shown.
    LeaveBandField(noiseFrame_, tbsNoiseTime_);
    noiseShown_ = ElementOf(kNoiseTabs, tbsNoiseTime_);
    TimeBandRecord& e = bands_.NoiseBands[static_cast<size_t>(noiseShown_)];
    if (e.BandType == 2) {
        // The area layout has no merged bands, so the copying from 7 to 6 and from 9 to 8 is
        // switched off.
        noiseTwoBand_ = 0;
        picNoise_->setCurrentIndex(1);
        txtTime_[10]->setText(QString::number(e.MorningStart));
        txtTime_[11]->setText(QString::number(e.DayStart));
        txtTime_[12]->setText(QString::number(e.EveningStart));
        txtTime_[13]->setText(QString::number(e.NightStart));
        return;
    }
    // Set before the texts, because txtTime_Change consults it while they are being filled. With a
    // mode left over from a two-band block, filling field 7 would overwrite the morning hour just
    // put into field 6.
    noiseTwoBand_ = e.BandCount < 4 ? 1 : 0;
    picNoise_->setCurrentIndex(0);
    txtTime_[6]->setText(QString::number(e.MorningStart));
    txtTime_[7]->setText(QString::number(e.DayStart));
    txtTime_[8]->setText(QString::number(e.EveningStart));
    txtTime_[9]->setText(QString::number(e.NightStart));
    const bool four = e.BandCount > 3;
    // The copies made by txtTime_Change are not enough: setText with an unchanged text emits no
    // textChanged. If field 7 already shows 6 and the record's morning is 0, field 6 has just
    // become 0 and would stay so without this step.
    if (!four) {
        // Two bands: morning and evening are empty, each row shows the
        // start of the band it merges into.
        txtTime_[6]->setText(txtTime_[7]->text());
        txtTime_[8]->setText(txtTime_[9]->text());
    }
    // The frame's state is included so that a sub-tab change cannot bring back rows that
    // PramNoiseEnable switched off.
    SetOptionalRows({6, 8}, {7, 9}, {rowLabel_[6], rowLabel_[8]}, four && noiseFrame_->isEnabled());
}

// Same order as for noise: the typed hour goes to the old block before vibraShown_ moves on. No
// rows merge here, since each layout has only day and night.
void frmOptions::tbsVibraTime_Click() {
    LeaveBandField(vibraFrame_, tbsVibraTime_);
    vibraShown_ = ElementOf(kVibraTabs, tbsVibraTime_);
    const TimeBandRecord& e = bands_.VibrationBands[static_cast<size_t>(vibraShown_)];
    // Fields 4 and 5 are filled for both layouts, even when page 1 covers them. In the area layout
    // DayStart then appears in field 4 as well as in 19, and NightStart in 5 as well as in 21.
    txtTime_[4]->setText(QString::number(e.DayStart));
    txtTime_[5]->setText(QString::number(e.NightStart));
    if (e.BandType == 2) {
        picVibra_->setCurrentIndex(1);
        txtTime_[18]->setText(QString::number(e.MorningStart));
        txtTime_[19]->setText(QString::number(e.DayStart));
        txtTime_[20]->setText(QString::number(e.EveningStart));
        txtTime_[21]->setText(QString::number(e.NightStart));
    } else {
        picVibra_->setCurrentIndex(0);
    }
}

void frmOptions::tbsSonicTime_Click() {
    // The standard-value table says how many bands the low-frequency
    // limits have; without it, two. Decided before the fields are filled,
    // so that a copy of the last showing never overwrites a morning or
    // evening hour that is now shown for itself.
    qint16 count = 0;
    qint16 second = 0;
    QStringList names;
    ambrix::RoadTableRead(u'S', 1, count, second, names);
    // Only the second number is used. It starts at 0, so if the read leaves it untouched the
    // two-band form is chosen.
    sonicTwoBand_ = second < 4 ? 1 : 0;
    const bool four = second > 3;
    const TimeBandRecord& e = bands_.SonicBands[2];
    txtTime_[14]->setText(QString::number(e.MorningStart));
    txtTime_[15]->setText(QString::number(e.DayStart));
    txtTime_[16]->setText(QString::number(e.EveningStart));
    txtTime_[17]->setText(QString::number(e.NightStart));
    // As with noise, an explicit copy is needed for the case where fields 15 and 17 keep their
    // text and send no signal.
    if (!four) {
        txtTime_[14]->setText(txtTime_[15]->text());
        txtTime_[16]->setText(txtTime_[17]->text());
    }
    SetOptionalRows({14, 16}, {15, 17}, {rowLabel_[14], rowLabel_[16]}, four && sonicFrame_->isEnabled());
}

// Keeps the display consistent while typing: label i shows field i as the end of the neighbouring
// band. In two-band mode the day and night fields also fill the merged row before them. Typing 7
// into field 7 puts 7 into field 6, whose own change sets label 6, so the night row ends at 7 too.
void frmOptions::txtTime_Change(int i) {
    lblNight_[static_cast<size_t>(i)]->setText(txtTime_[static_cast<size_t>(i)]->text());
    // The recursion ends after one step, because the rows written to (6, 8, 14, 16) are not among
    // those tested here.
    if ((noiseTwoBand_ == 1 && (i == 7 || i == 9)) || (sonicTwoBand_ == 1 && (i == 15 || i == 17)))
        txtTime_[static_cast<size_t>(i - 1)]->setText(txtTime_[static_cast<size_t>(i)]->text());
}

// Finds the record a field edits at this moment, from the month box or the sub-tab shown. The
// tests build on each other: after the first two, "field <= 5" can only mean 4 or 5, and the last
// return is left with 14 to 17.
TimeBandRecord* frmOptions::BandTarget(int field) {
    if (field <= 1) {
        // Element 1 is January. With no month selected the index is -1, m becomes 0 and there is
        // no target.
        const int m = cmbMonth_[0]->currentIndex() + 1;
        return m >= 1 && m <= 12 ? &bands_.AirBands[static_cast<size_t>(m)] : nullptr;
    }
    if (field <= 3) {
        const int m = cmbMonth_[1]->currentIndex() + 1;
        return m >= 1 && m <= 12 ? &bands_.WeatherBands[static_cast<size_t>(m)] : nullptr;
    }
    if (field <= 5 || field >= 18) return &bands_.VibrationBands[static_cast<size_t>(vibraShown_)];
    if (field <= 13) return &bands_.NoiseBands[static_cast<size_t>(noiseShown_)];
    return &bands_.SonicBands[2];
}

// Stores the hour of field i and tells whether it was accepted. The number is rounded before the
// range check, so the value checked is the one stored, and the check comes before the cast to
// qint16. A refused hour leaves the record as it was.
bool frmOptions::txtTime_Store(int i) {
    const double value = RoundHalfEven(ambrix::ValueConv(txtTime_[static_cast<size_t>(i)]->text(), 0).toDouble());
    // A band starts at an hour of the day (24: the end of its last hour);
    // the reports know no other.
    if (!InRange(value, text::kFirstHour, text::kLastHour)) {
        Warn(text::kHourOutOfRange, this);
        return false;
    }
    // Without a target nothing is stored, yet the number still counts as accepted.
    if (TimeBandRecord* target = BandTarget(i)) HourOf(*target, i) = static_cast<qint16>(value);
    return true;
}

// Steps the field by delta and stops at the ends of the button's range without wrapping: with 0 to
// 23, a step up from 23 stays at 23, and a typed 40 becomes 23.
void frmOptions::updTime_Change(int i, int delta) {
    QLineEdit* box = txtTime_[static_cast<size_t>(i)];
    const UpDownButton* up = updTime_[static_cast<size_t>(i)];
    const double now = RoundHalfEven(ambrix::ValueConv(box->text(), 0).toDouble());
    // Clamped while still a double, so that a very large typed number is inside the range before
    // it is cast to int.
    const double next = std::clamp(now + delta, static_cast<double>(up->minimum()), static_cast<double>(up->maximum()));
    box->setText(QString::number(static_cast<int>(next)));
    // Needed because setText changes only the display; a step has to reach the record without
    // waiting for the focus to leave the box.
    txtTime_Store(i);
}

void frmOptions::txtTime_Enter(int i) {
    // The order of the fields: 9 goes back to 0 and 21 to 0; a field not
    // usable where it stands (disabled, or on the layout not in front) is
    // passed over. A field on the other tab brings its tab to the front.
    auto usable = [this](int f) {
        QLineEdit* box = txtTime_[static_cast<size_t>(f)];
        // Visibility is asked relative to the tab page, not the screen: a field on a tab in the
        // background still counts, while one on the covered page of a stack does not.
        if (!box->isEnabled()) return false;
        for (int t = 0; t < tabs_->count(); ++t)
            if (tabs_->widget(t)->isAncestorOf(box)) return box->isVisibleTo(tabs_->widget(t));
        // The box belongs to no present tab, as when its tab was removed.
        return false;
    };
    // Field 9 closes the four-band noise layout and field 21 is the last of all, so both lead back
    // to the start.
    int next = i == 9 || i == 21 ? 0 : i + 1;
    // Skips a merged row: in two-band mode Enter in field 7 passes the disabled 8 and reaches 9.
    if (i != 9 && i != 21 && !txtTime_[static_cast<size_t>(next)]->isEnabled()) next = i + 2;
    // Tries each field at most once around the ring, with 0 after 21. From 17 with the plain
    // vibration layout in front, 18 to 21 are covered, so the search ends at 0 if that field is
    // usable. When none is, the focus stays where it is.
    for (int tries = 0; tries < kBandFields && !usable(next); ++tries) next = next >= kBandFields - 1 ? 0 : next + 1;
    if (!usable(next)) return;
    QLineEdit* box = txtTime_[static_cast<size_t>(next)];
    // The tab is brought forward first, since a box on a hidden page cannot show the focus it is
    // given.
    for (int t = 0; t < tabs_->count(); ++t)
        if (tabs_->widget(t)->isAncestorOf(box) && tabs_->currentIndex() != t) tabs_->setCurrentIndex(t);
    FocusField(box);
}

}  // namespace garvel

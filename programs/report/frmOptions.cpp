// The common-conditions window: its pages, the transfer between the shared
// records, the band tables and the controls, saving and closing.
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

namespace garvel {
namespace {

using ambrix::MessageButtons;
using ambrix::MessageIcon;

// Window row of the record's noise filters: the page lists wind speed, wind
// direction, rainfall; the record keeps them by meaning.
constexpr std::array<int, 3> kFilterOfRow = {ambrix::kFilterWindSpeed, ambrix::kFilterWindDirection,
                                             ambrix::kFilterPrecipitation};

// The end label of a band row is the start of the band that follows it.
constexpr std::array<int, frmOptions::kBandFields> kNextBand = {1,  0,  3,  2,  5,  4,  7,  8,  9,  6,  11,
                                                               10, 13, 12, 15, 16, 17, 14, 19, 18, 21, 20};

// Sub-tab keys and the array element each selects.
struct SubTab {
    const char16_t* caption;
    const char16_t* key;
    // Index into the band table of the sub-tab's own kind, not the position of the tab in its bar.
    // ElementOf finds it through the key.
    int element;
};
// Position and element differ: the second tab stands at position 1 but edits NoiseBands[3]. A tab
// position must therefore not be used as an index into the table.
constexpr std::array<SubTab, 4> kNoiseTabs = {{{u"環境基準・要請限度", u"yks", 1},
                                                {u"規制基準① 特定建設作業", u"kisei_1", 3},
                                                {u"規制基準② 工場・事業場", u"kisei_2", 4},
                                                {u"管理目標", u"kanri", 5}}};
// The keys are those of the noise tabs, but "yks" selects element 2 here and element 1 there, so
// the two kinds cannot share one table.
constexpr std::array<SubTab, 4> kVibraTabs = {{{u"要請限度", u"yks", 2},
                                                {u"規制基準① 特定建設作業", u"kisei_1", 3},
                                                {u"規制基準② 工場・事業場", u"kisei_2", 4},
                                                {u"管理目標", u"kanri", 5}}};
// tbsSonicTime_Click and BandTarget name SonicBands[2] directly instead of asking for this
// element, so a change of the number has to be made in those places too.
constexpr std::array<SubTab, 1> kSonicTabs = {{{u"管理目標", u"kanri", 2}}};

struct TabSpec {
    const char16_t* caption;
    const char16_t* key;
    const char16_t* toolTip;  // nullptr: the caption
    // Index into picOptions_ and the number in the page's object name. It is not the tab position:
    // the last tab stands at position 6 and has page 7.
    int page;
};
// The order here is the order of the tabs. DataSinc, SelectTab and InputCheck go by the key, so a
// caption can change freely while a key has to change there as well.
constexpr std::array<TabSpec, 7> kTabs = {{
    {u"共通設定", u"AirParam", nullptr, 0},
    {u"時間区分(1)、休日設定", u"Time_HoryDay", u"時間区分(大気質・気象・低周波空気振動)、休日設定", 1},
    {u"時間区分(2)", u"Time2", u"時間区分(騒音・振動)", 2},
    {u"大気質 帳票設定", u"AirGraph", nullptr, 3},
    {u"気象 帳票設定", u"ClimGraph", nullptr, 4},
    {u"水象 帳票設定", u"WaterGraph", nullptr, 5},
    {u"騒音・振動・低周波空気振動 帳票設定", u"Noise", nullptr, 7},
}};

template <size_t N>
int ElementOf(const std::array<SubTab, N>& tabs, const QTabBar* bar) {
    // Without a current tab the bar gives no data, the key is empty and the loop matches nothing.
    const QString key = bar->tabData(bar->currentIndex()).toString();
    for (const SubTab& t : tabs)
        if (key == QStringView(t.key)) return t.element;
    // The fallback keeps the result usable as an index even when no key matches.
    return tabs[0].element;
}

// The record field that band field i edits.
qint16& HourOf(TimeBandRecord& r, int field) {
    // Fields 10 to 13 and 18 to 21 show two areas out of one record: morning and day start hold
    // day and night of the first area, evening and night start those of the second. Field 11, the
    // first area's night, is therefore stored in DayStart.
    switch (field) {
    case 0: case 2: case 4: case 7: case 11: case 15: case 19:
        return r.DayStart;
    case 1: case 3: case 5: case 9: case 13: case 17: case 21:
        return r.NightStart;
    case 6: case 10: case 14: case 18:
        return r.MorningStart;
    // Reached by fields 8 and 16 for the evening, and by 12 and 20 for the day start of the second
    // area.
    default:
        return r.EveningStart;
    }
}

// Halves go to the even neighbour, whatever rounding mode is in force.
double RoundHalfEven(double value) {
    // nearbyint follows the rounding mode of the thread, so the mode is set for this one call and
    // put back for whatever is calculated next. 8.5 gives 8 and 9.5 gives 10.
    const int kept = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(kept);
    return r;
}

// Both ends belong to the range. A value that is not a number fails both comparisons and counts as
// outside.
bool InRange(double value, double low, double high) { return value >= low && value <= high; }

using ambrix::Warn;

// The box takes any text while it is typed. The check for a number comes from FieldLostFocus, and
// just for boxes handed to AddField.
QLineEdit* NumberBox(QWidget* parent, const QString& name, int width = 56) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFixedWidth(width);
    box->setAlignment(Qt::AlignRight);
    return box;
}

}  // namespace

// The pair of arrows holds no value of its own: it reports steps of 1 and -1, and the owner
// decides what they mean. The limits are stored for the owner to read, as updTime_Change does when
// it clamps.
UpDownButton::UpDownButton(int minimum, int maximum, QWidget* parent)
    : QWidget(parent), min_(minimum), max_(maximum) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    for (QToolButton* b : {up_, down_}) {
        // A button held down repeats its click, so one long press sends a run of steps.
        b->setAutoRepeat(true);
        // The arrows leave the focus where it is, so stepping does not set off the check that runs
        // when a text box loses it. The price is that the step handler must store the new value
        // itself.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(16, 11);
        layout->addWidget(b);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { emit stepped(1); });
    connect(down_, &QToolButton::clicked, this, [this] { emit stepped(-1); });
}

std::function<void()>& frmOptions::ProgramEnd() {
    // One function object for the whole program, made on the first call. The caller gets a
    // reference to it, so assigning to the result replaces what ending the program does.
    static std::function<void()> end = [] {
        // Before the event loop runs, exit() would do nothing: the queued
        // call ends it as soon as it starts.
        QCoreApplication::exit(1);
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
    };
    return end;
}

QString frmOptions::DecimalText(double value) {
    // Negative zero compares equal to zero as well and is shown without a sign.
    if (value == 0.0) return QStringLiteral("0");
    // Fifteen digits hide the error of binary fractions: 0.4 - 0.1 is 0.30000000000000004 as a
    // double and appears as 0.3.
    return QString::number(value, 'g', 15);
}

// Builds the complete window but reads no file; Load does that when the window is shown. The pages
// have to stand before the tab signal is connected, because its handler works on the sub-tabs and
// lists they contain.
frmOptions::frmOptions(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(text::kOptionsCaption);
    setModal(false);
    // A fixed frame without a close box: "閉じる" is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tbsOptions"));
    // The window is as wide as its tabs: every caption shows whole, with no
    // scroll arrows.
    tabs_->setUsesScrollButtons(false);
    tabs_->setElideMode(Qt::ElideNone);
    // A page number that kTabs does not use, such as 6, keeps its null pointer.
    for (QWidget*& p : picOptions_) p = nullptr;
    for (const TabSpec& t : kTabs) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("picOptions%1").arg(t.page));
        picOptions_[static_cast<size_t>(t.page)] = page;
        const int index = tabs_->addTab(page, QString::fromUtf16(t.caption));
        // The key stays with its tab when ApplyItemGroups removes others and the positions shift,
        // so later code can still tell the pages apart.
        tabs_->tabBar()->setTabData(index, QString::fromUtf16(t.key));
        tabs_->setTabToolTip(index, QString::fromUtf16(t.toolTip != nullptr ? t.toolTip : t.caption));
    }
    BuildCommonPage(picOptions_[0]);
    BuildTimePage1(picOptions_[1]);
    BuildTimePage2(picOptions_[2]);
    BuildScalePages();

    cmdOK_ = new QPushButton(text::kSaveButton, this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel_ = new QPushButton(text::kClose, this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {cmdOK_, cmdCancel_}) {
        // In a dialog Enter presses the default button. Here Enter in a field leads to the next
        // field, so neither button may be picked up as the default one.
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setMinimumWidth(110);
    }
    connect(cmdOK_, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
    // A fixed frame of the size its pages and tabs ask for, as they are
    // drawn when shown (the desktop's style and fonts apply then).
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connected after the pages are built: the first addTab already changes the current tab, and
    // DataSinc would then meet lists that do not exist yet.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { tbsOptions_Click(); });
    connect(&ambrix::ListingJobs(), &ambrix::ListingJobState::runningChanged, this, &frmOptions::JobRunningChanged);
    // The signal reports changes only. A window created while a job runs has to ask for the state
    // once, or its save button would stay enabled until the next change.
    JobRunningChanged(ambrix::ListingJobs().running());
    qApp->installEventFilter(this);
}

// The filter was installed on the application object, which is not part of this window, so it is
// taken off here by hand.
frmOptions::~frmOptions() { qApp->removeEventFilter(this); }

// ---- pages ---------------------------------------------------------------

void frmOptions::BuildCommonPage(QWidget* page) {
    // Lays out calm speed, wind classes, special noise hours and noise filters. The values come
    // later from DataSet(0), so the boxes are registered here while still empty.
    auto* grid = new QGridLayout(page);

    auto* calmRow = new QHBoxLayout;
    calmRow->addWidget(new QLabel(QStringLiteral("静穏時風速："), page));
    txtCalm_ = NumberBox(page, QStringLiteral("txtCalm"));
    calmRow->addWidget(txtCalm_);
    calmRow->addWidget(new QLabel(QStringLiteral("m/s"), page));
    calmRow->addStretch();
    grid->addLayout(calmRow, 0, 0);
    // An empty rule still means that the text must be a number when the focus leaves; there is
    // just no field to go to on Enter and no further check.
    AddField(txtCalm_, {});

    auto* classes = new QGroupBox(QStringLiteral("風速階級 (m/s)"), page);
    auto* cg = new QGridLayout(classes);
    // Seven classes need six boxes, as the first class starts at a fixed 0. Row 3, for example,
    // has box 1, which DataSet keeps in windClass[2].
    for (int row = 1; row <= 7; ++row) {
        cg->addWidget(new QLabel(QStringLiteral("%1:").arg(row), classes), row - 1, 0);
        if (row == 1) {
            auto* zero = new QLabel(QStringLiteral("0"), classes);
            zero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cg->addWidget(zero, 0, 1);
        } else {
            // Box i holds the lower limit of row i + 2, which is also where row i + 1 ends.
            const int i = row - 2;
            QLineEdit* box = NumberBox(classes, QStringLiteral("txtAirLank%1").arg(i));
            txtAirLank_[static_cast<size_t>(i)] = box;
            cg->addWidget(box, row - 1, 1);
            // Enter goes round the six boxes: from box 5 the remainder leads back to box 0.
            AddField(box, {[this, i] { FocusField(txtAirLank_[static_cast<size_t>((i + 1) % 6)]); },
                           [this, i] {
                               // Refreshes the upper limit shown in the row before. It refuses
                               // nothing; whether the classes rise is looked at on saving.
                               txtAirLank_LostFocus(i);
                               return true;
                           }});
        }
        cg->addWidget(new QLabel(QStringLiteral("～"), classes), row - 1, 2);
        // The seventh class has no upper limit, so it gets no label. For the others label row - 1
        // carries the number of the box that starts the next class.
        if (row <= 6) {
            auto* upper = new QLabel(classes);
            upper->setObjectName(QStringLiteral("lblAirLank%1").arg(row - 1));
            upper->setMinimumWidth(48);
            upper->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            lblAirLank_[static_cast<size_t>(row - 1)] = upper;
            cg->addWidget(upper, row - 1, 3);
        }
    }
    grid->addWidget(classes, 1, 0, 2, 1);

    auto* special = new QWidget(page);
    auto* sr = new QHBoxLayout(special);
    sr->setContentsMargins(0, 0, 0, 0);
    chkNSpecialTime_ = new QCheckBox(QStringLiteral("騒音 特別時間帯"), special);
    chkNSpecialTime_->setObjectName(QStringLiteral("chkNSpecialTime"));
    sr->addWidget(chkNSpecialTime_);
    for (int j = 0; j < 2; ++j) {
        QLineEdit* box = NumberBox(special, QStringLiteral("txtNSpecialTime%1").arg(j), 40);
        txtNSpecialTime_[static_cast<size_t>(j)] = box;
        sr->addWidget(box);
        lblSpecialTime_[static_cast<size_t>(j)] = new QLabel(j == 0 ? QStringLiteral("時～") : QStringLiteral("時"), special);
        sr->addWidget(lblSpecialTime_[static_cast<size_t>(j)]);
    }
    sr->addStretch();
    for (int j = 0; j < 2; ++j) {
        // The special time's hours are hours of the day, as the bands' are.
        AddField(txtNSpecialTime_[static_cast<size_t>(j)],
                 {[this, j] { FocusField(txtNSpecialTime_[static_cast<size_t>(1 - j)]); },
                  [this, j] {
                      // The same rounding as in DataSet(1), so the hour judged is the hour saved:
                      // 8.5 is checked as 8 and stored as 8.
                      const double v = RoundHalfEven(
                          ambrix::ValueConv(txtNSpecialTime_[static_cast<size_t>(j)]->text(), 0).toDouble());
                      if (InRange(v, text::kFirstHour, text::kLastHour)) return true;
                      Warn(text::kHourOutOfRange, this);
                      return false;
                  }});
    }
    connect(chkNSpecialTime_, &QCheckBox::stateChanged, this, [this] { chkNSpecialTime_Click(); });
    grid->addWidget(special, 0, 1);

    auto* filters = new QGroupBox(QStringLiteral("騒音 気象条件フィルタ"), page);
    auto* fg = new QGridLayout(filters);
    fg->addWidget(new QLabel(QStringLiteral("最小"), filters), 0, 1, Qt::AlignHCenter);
    fg->addWidget(new QLabel(QStringLiteral("最大"), filters), 0, 3, Qt::AlignHCenter);
    const std::array<QString, 3> names = {QStringLiteral("風速      (m/s)："), QStringLiteral("風向  (16方位)："),
                                          QStringLiteral("降水量 (mm/h)：")};
    for (int k = 0; k < 3; ++k) {
        const auto ks = static_cast<size_t>(k);
        chkNoseFilter_[ks] = new QCheckBox(names[ks], filters);
        chkNoseFilter_[ks]->setObjectName(QStringLiteral("chkNoseFilter%1").arg(k));
        fg->addWidget(chkNoseFilter_[ks], k + 1, 0);
        for (int side = 0; side < 2; ++side) {
            // Even numbers are minimums and odd ones maximums: row 2 has boxes 4 and 5.
            // InputCheck, DataSet and chkNoseFilter_Click count on this numbering.
            const int j = 2 * k + side;
            QLineEdit* box = NumberBox(filters, QStringLiteral("txtAirFilter%1").arg(j));
            txtAirFilter_[static_cast<size_t>(j)] = box;
            fg->addWidget(box, k + 1, side == 0 ? 1 : 3);
            // j ^ 1 is the other box of the same row, 4 for 5 and 5 for 4. Minimum against maximum
            // is not compared here but in InputCheck, once both are typed.
            AddField(box, {[this, j] { FocusField(txtAirFilter_[static_cast<size_t>(j ^ 1)]); }, {}});
        }
        lblFilterTilde_[ks] = new QLabel(QStringLiteral("～"), filters);
        fg->addWidget(lblFilterTilde_[ks], k + 1, 2);
        connect(chkNoseFilter_[ks], &QCheckBox::stateChanged, this, [this, k] { chkNoseFilter_Click(k); });
    }
    grid->addWidget(filters, 1, 1);

    // Nothing in the system compares rainfall over three hours: the choice
    // is shown as the one that applies and cannot be changed.
    auto* rain = new QWidget(page);
    auto* rr = new QHBoxLayout(rain);
    rr->setContentsMargins(0, 0, 0, 0);
    rr->addWidget(new QLabel(QStringLiteral("降水量の条件比較方法："), rain));
    optRain_[0] = new QRadioButton(QStringLiteral("1時間"), rain);
    optRain_[1] = new QRadioButton(QStringLiteral("前後3時間"), rain);
    optRain_[0]->setChecked(true);
    for (QRadioButton* b : optRain_) {
        b->setObjectName(QStringLiteral("optRain"));
        rr->addWidget(b);
    }
    rr->addStretch();
    rain->setEnabled(false);
    grid->addWidget(rain, 2, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);
}

// Builds one band row. The text box, the arrows and the name go by the field number, while the end
// label goes by the number of the field that starts the following band. The widget has no parent
// yet; the layout the caller adds it to gives it one.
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
    // Filed under the following band: the morning row, field 6, holds label 7. When field 7
    // changes, txtTime_Change writes label 7, and the end of the morning moves with it.
    lblNight_[static_cast<size_t>(endLabel)] = end;
    h->addWidget(end);
    auto* hour = new QLabel(QStringLiteral("時"), row);
    h->addWidget(hour);
    h->addStretch();
    // These two texts have no field number; they are kept so that SetBandControlsEnabled can grey
    // the whole row.
    rowExtras_[f] = {between, hour};

    // textChanged also answers setText, which keeps end labels and mirrored boxes right when a
    // month or a sub-tab fills the fields, not just when the user types.
    connect(txtTime_[f], &QLineEdit::textChanged, this, [this, field] { txtTime_Change(field); });
    connect(updTime_[f], &UpDownButton::stepped, this, [this, field](int delta) { updTime_Change(field, delta); });
    // Losing the focus is what moves a typed hour into bands_. The text box alone is not read
    // again when the file is written.
    AddField(txtTime_[f], {[this, field] { txtTime_Enter(field); }, [this, field] { return txtTime_Store(field); }});
    return row;
}

void frmOptions::BuildTimePage1(QWidget* page) {
    auto* grid = new QGridLayout(page);
    const std::array<QString, 2> frames = {QStringLiteral("大気質 時間区分"), QStringLiteral("気象 時間区分")};
    // Frame 0 is air with fields 0 and 1, frame 1 is weather with fields 2 and 3. BandTarget
    // splits the fields in the same way.
    for (int index = 0; index < 2; ++index) {
        auto* frame = new QGroupBox(frames[static_cast<size_t>(index)], page);
        auto* v = new QVBoxLayout(frame);
        auto* monthRow = new QHBoxLayout;
        monthRow->addWidget(new QLabel(QStringLiteral("設定月："), frame));
        auto* month = new QComboBox(frame);
        month->setObjectName(QStringLiteral("cmbMonth%1").arg(index));
        // The list position is the month less 1; BandTarget adds the 1 again for tables that count
        // months from 1.
        for (int m = 1; m <= 12; ++m) month->addItem(QStringLiteral("%1月").arg(m));
        cmbMonth_[static_cast<size_t>(index)] = month;
        monthRow->addWidget(month);
        monthRow->addStretch();
        v->addLayout(monthRow);
        // 1 to 24: an air or weather band starts at the end of an hour.
        v->addWidget(BandRow(2 * index, QStringLiteral("昼間"), 2 * index + 1, 1, 24));
        // The night ends where the day starts, so its end label bears the number of the day field:
        // in frame 1 field 3 shows its end in label 2.
        v->addWidget(BandRow(2 * index + 1, QStringLiteral("夜間"), 2 * index, 1, 24));
        v->addStretch();
        grid->addWidget(frame, index, 0);
        // Connected after the months are added. The first addItem selects an entry, and the
        // handler passes on all four text boxes, of which the second frame's do not exist while
        // the first is built.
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
    // The four rows form a ring of 14, 15, 16, 17 and back to 14: each end label names the next
    // start.
    sg->addWidget(BandRow(14, QStringLiteral("朝"), 15, 0, 23), 0, 0);
    sg->addWidget(BandRow(15, QStringLiteral("昼間"), 16, 0, 23), 1, 0);
    sg->addWidget(BandRow(16, QStringLiteral("夕"), 17, 0, 23), 0, 1);
    sg->addWidget(BandRow(17, QStringLiteral("夜間"), 14, 0, 23), 1, 1);
    sv->addWidget(picSonic);
    sv->addStretch();
    grid->addWidget(sonicFrame_, 2, 0);
    // Adding the first tab makes it current. With the connection made afterwards, the handler does
    // not run until DataSet has tables to show.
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
        AddField(box, FieldRule{[this, i] { FocusField(txtHoryDay_[static_cast<size_t>(1 - i)]); },
                                [this] {
                                    // Both boxes are put in order before CharenderChange reads
                                    // them. The rule accepts in any case, since CharenderChange
                                    // writes the date it settled on back into the boxes.
                                    ambrix::DateBoxNormalize(0, txtHoryDay_[0], txtHoryDay_[1], nullptr, nullptr);
                                    CharenderChange();
                                    return true;
                                }});
    }
    updHoryDay_ = new UpDownButton(-1, 1, holidayFrame_);
    updHoryDay_->setObjectName(QStringLiteral("updHoryDay"));
    // The row now holds the year box, its label, the month box and its label; position 2 puts the
    // arrows in front of the month box.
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
        // Keeps the text to fall back on in step with the month shown. Otherwise a refused entry
        // would bring back the month from before the page was turned.
        restore_[txtHoryDay_[1]] = txtHoryDay_[1]->text();
    });
    hv->addStretch();
    grid->addWidget(holidayFrame_, 0, 1, 3, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
}

void frmOptions::BuildTimePage2(QWidget* page) {
    auto* grid = new QGridLayout(page);

    noiseFrame_ = new QGroupBox(QStringLiteral("騒音 時間区分"), page);
    auto* nv = new QVBoxLayout(noiseFrame_);
    tbsNoiseTime_ = new QTabBar(noiseFrame_);
    tbsNoiseTime_->setObjectName(QStringLiteral("tbsNoiseTime"));
    for (const SubTab& t : kNoiseTabs) tbsNoiseTime_->setTabData(tbsNoiseTime_->addTab(QString::fromUtf16(t.caption)), QString::fromUtf16(t.key));
    nv->addWidget(tbsNoiseTime_);
    // Page 0 has the four-band rows, page 1 the two areas. tbsNoiseTime_Click picks one by the
    // BandType of the block shown; the fields of the other page stay alive but hidden.
    picNoise_ = new QStackedWidget(noiseFrame_);
    picNoise_->setObjectName(QStringLiteral("picNoise"));
    auto* four = new QWidget;
    auto* fv = new QVBoxLayout(four);
    fv->addWidget(BandRow(6, QStringLiteral("朝"), 7, 0, 23));
    fv->addWidget(BandRow(7, QStringLiteral("昼間"), 8, 0, 23));
    fv->addWidget(BandRow(8, QStringLiteral("夕"), 9, 0, 23));
    fv->addWidget(BandRow(9, QStringLiteral("夜間"), 6, 0, 23));
    fv->addStretch();
    picNoise_->addWidget(four);
    auto* areas = new QWidget;
    auto* av = new QVBoxLayout(areas);
    av->addWidget(new QLabel(QStringLiteral("第一号      区域"), areas));
    // Each area is a ring of two: 10 ends at 11 and 11 at 10, and likewise 12 and 13.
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
    // Fields 4 and 5 serve the blocks without areas, 18 to 21 those with two areas. Whichever are
    // in front, BandTarget leads them to the one vibration block shown.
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

namespace {

// The names shown beside the air and water lists, one line each.
const QStringList kAirGraphNames = {
    QStringLiteral("二酸化硫黄 (ppm)："), QStringLiteral("浮遊粉じん (mg/m3)："), QStringLiteral("一酸化窒素 (ppm)："),
    QStringLiteral("二酸化窒素 (ppm)："), QStringLiteral("窒素酸化物 (ppm)："), QStringLiteral("一酸化炭素 (ppm)："),
    QStringLiteral("全炭化水素 (ppmC)："), QStringLiteral("非メタン炭化水素 (ppmC)："), QStringLiteral("オキシダント (ppm)："),
    QStringLiteral("オゾン (ppm)："), QStringLiteral("浮遊粒子状物資 (mg/m3)："), QStringLiteral("メタン (ppmC)："),
    QStringLiteral("風速 (m/s)：")};
// The three air lists name the same thirteen items in the same order, because line i stands beside
// list i and ScaleBoxes builds the item's code from i. An item moved in one list would label the
// wrong scale.
const QStringList kAirSokanNames = {
    QStringLiteral("二酸化硫黄 (ppb)："), QStringLiteral("浮遊粉じん (μg/m3)："), QStringLiteral("一酸化窒素 (ppb)："),
    QStringLiteral("二酸化窒素 (ppb)："), QStringLiteral("窒素酸化物 (ppb)："), QStringLiteral("一酸化炭素 (ppm)："),
    QStringLiteral("全炭化水素 (ppmC)："), QStringLiteral("非メタン炭化水素 (ppmC)："), QStringLiteral("オキシダント (ppb)："),
    QStringLiteral("オゾン (ppb)："), QStringLiteral("浮遊粒子状物資 (μg/m3)："), QStringLiteral("メタン (ppmC)："),
    QStringLiteral("風速 (m/s)：")};
// Used for the high-concentration page and for the wind roses alike.
const QStringList kAirDenNames = {
    QStringLiteral("二酸化硫黄 (ppb)："), QStringLiteral("浮遊粉じん (μg/m3)："), QStringLiteral("一酸化窒素 (ppb)："),
    QStringLiteral("二酸化窒素 (ppb)："), QStringLiteral("窒素酸化物 (ppb)："), QStringLiteral("一酸化炭素 (0.1ppm)："),
    QStringLiteral("全炭化水素 (0.01ppmC)："), QStringLiteral("非メタン炭化水素 (0.01ppmC)："),
    QStringLiteral("オキシダント (ppb)："), QStringLiteral("オゾン (ppb)："), QStringLiteral("浮遊粒子状物資 (μg/m3)："),
    QStringLiteral("メタン (0.01ppmC)："), QStringLiteral("風速 (m/s)：")};
// Twelve lines for the lists 0 to 11 that ScaleBoxes gives for the change and scatter pages.
const QStringList kWaterNames = {
    QStringLiteral("pH："), QStringLiteral("DO(mg/l)："), QStringLiteral("濁度(度)："), QStringLiteral("SS(mg/l)："),
    QStringLiteral("導電率(ms/m)："), QStringLiteral("ORP(mV)："), QStringLiteral("BOC(mg/l)："), QStringLiteral("COD(mg/l)："),
    QStringLiteral("水温(℃)："), QStringLiteral("水位(m)："), QStringLiteral("流量(m3/s)："), QStringLiteral("降雨量(mm)：")};
// On the target page row 0 is turbidity, while on the other two water pages row 0 is pH. The same
// combo box thus stands for different items.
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

const QString kGraphCaption = QStringLiteral("項目名：                          最大値 ピッチ選択：");
const QString kDenCaption = QStringLiteral("項目名：                           基準値：");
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

// The result is the flag that ScaleBoxes expects, not the tab position: "Wind" is the third tab
// but flag 4. An unknown key gives 0, for which nothing is transferred.
int AirSubPage(const QString& key) {
    if (key == QStringLiteral("Graph")) return 1;
    if (key == QStringLiteral("Sokan")) return 2;
    if (key == QStringLiteral("Den")) return 3;
    if (key == QStringLiteral("Wind")) return 4;
    return 0;
}

// Flags of the water page in the sense of ScaleBoxes; again 0 means that there is nothing to
// transfer.
int WaterSubPage(const QString& key) {
    if (key == QStringLiteral("Graph")) return 1;
    if (key == QStringLiteral("Sokan")) return 2;
    if (key == QStringLiteral("kanri")) return 3;
    return 0;
}

// With no tab selected the key is empty, which AirSubPage and WaterSubPage turn into 0.
QString SelectedKey(const QTabBar* bar) { return bar->tabData(bar->currentIndex()).toString(); }

// Each tab gets its key right after it is added. The callers connect the bar later, so building it
// starts no transfer.
QTabBar* SubTabs(QWidget* parent, const char* name, std::initializer_list<std::pair<QString, QString>> tabs) {
    auto* bar = new QTabBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    for (const auto& [caption, key] : tabs) bar->setTabData(bar->addTab(caption), key);
    bar->setGeometry(12, 8, 560, 26);
    return bar;
}

}  // namespace

void frmOptions::BuildScalePages() {
    // The scale choices of each page are filled and shown by the scale
    // pages' transfer (DataSinc); here stand their lists, element 0 of each
    // run-time array placed by hand, the copies made when the window loads.
    QWidget* airPage = picOptions_[3];
    // The lists on this page are placed by coordinates without a layout, so the page has to state
    // the room it needs itself.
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
    // Hidden until DataSinc_Get shows the lists that the chosen sub-page uses.
    csbAirGraph_[0]->hide();
    label5_[0] = new QLabel(QStringLiteral("最大値選択："), airPage);
    label5_[0]->setObjectName(QStringLiteral("Label5_0"));
    label5_[0]->setGeometry(440, 70, 270, 18);
    label5_[1] = new QLabel(QStringLiteral("分割目盛りがそれぞれ、３，４，５の場合を選択"), airPage);
    label5_[1]->setObjectName(QStringLiteral("Label5_1"));
    label5_[1]->setGeometry(440, 92, 270, 36);
    label5_[1]->setWordWrap(true);
    for (QLabel* l : label5_) l->hide();
    connect(tbsAirGraph_, &QTabBar::currentChanged, this, [this] { tbsAirGraph_Click(); });

    QWidget* climPage = picOptions_[4];
    climPage->setMinimumSize(720, 400);
    tbsClimate_ = SubTabs(climPage, "tbsClimate", {{QStringLiteral("変化図のスケール"), QStringLiteral("Graph")}});
    cbrLabel1_[1] = new RowLabel(climPage);
    cbrLabel1_[1]->setObjectName(QStringLiteral("CBRLabel1_1"));
    cbrLabel1_[1]->setGeometry(12, 62, 175, 20 * 6);
    // One set of weather items only, so the text is written once here and DataSinc_Get leaves it
    // alone.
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
    // These two remember which sub-page the lists on screen belong to. When a sub-tab changes, the
    // bar already names the new one, and the old choices could no longer be filed without them.
    airGraphTag_ = waterTag_ = QStringLiteral("Graph");

    auto* noise = new QGridLayout(picOptions_[7]);
    noiseScaleFrame_ = new QGroupBox(QStringLiteral("騒音 [ｄB]"), picOptions_[7]);
    auto* ng = new QGridLayout(noiseScaleFrame_);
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
    noise->setRowStretch(2, 1);
    noise->setColumnStretch(2, 1);
}

// ---- loading, showing, closing ------------------------------------------

bool frmOptions::Show() {
    // Load runs once per opening. Calling Show on an open window just brings it forward and keeps
    // what was typed; cmdCancel_Click clears the flag, so the next opening reads the files again.
    if (!loaded_) {
        // While this is set, Tell collects its warnings instead of showing them over a window that
        // is not there yet.
        loading_ = true;
        const bool loaded = Load();
        loading_ = false;
        if (!loaded) {
            loadWarnings_.clear();
            return false;
        }
    }
    show();
    raise();
    activateWindow();
    // The list is emptied before the first message goes up, so a further Show() in the meantime
    // finds nothing to repeat.
    const QStringList warnings = std::exchange(loadWarnings_, {});
    for (const QString& warning : warnings) Warn(warning, this);
    return true;
}

void frmOptions::Tell(const QString& text) {
    if (loading_)
        loadWarnings_ << text;
    else
        Warn(text, this);
}

bool frmOptions::Load() {
    // Tested before any file is read, so a second instance leaves the shared records untouched.
    if (PrevInstance()) {
        // The window is never shown: over the window that opened it, if any.
        Warn(text::kSecondInstance, QApplication::activeWindow());
        ProgramEnd()();
        return false;
    }
    // Has to come before ScaleOptRead. If the window was closed on a scale page, the tab change
    // lets DataSinc copy that page's lists into the scale record, and the file read afterwards
    // replaces them.
    tabs_->setCurrentIndex(0);
    // Set by hand because no signal comes when the first tab was already in front.
    tabTag_ = QStringLiteral("AirParam");
    // No list holds a choice table yet, so ComboBoxSet may hand them out from the first one.
    choiceCount_ = 0;
    ambrix::ScaleOptRead(ScaleOpts());
    // Fills the controls from the shared record and reads the time and calendar files; their
    // warnings wait in Tell.
    DataSet(0);

    // 300 twips a row: each copy sits one row below the one before.
    constexpr float kRowStep = 20.0f;
    for (int i = 1; i <= 13; ++i) {
        auto* copy = new QComboBox(csbAirGraph_[0]->parentWidget());
        copy->setObjectName(QStringLiteral("csbAirGraph%1").arg(i));
        copy->setGeometry(csbAirGraph_[0]->geometry());
        ambrix::ControlResize(copy, 0.0f, kRowStep * static_cast<float>(i), 3, 0);
        copy->hide();
        csbAirGraph_[static_cast<size_t>(i)] = copy;
    }
    for (int i = 1; i <= 12; ++i) {
        auto* copy = new QComboBox(cmbWaterGraph_[0]->parentWidget());
        copy->setObjectName(QStringLiteral("cmbWaterGraph%1").arg(i));
        copy->setGeometry(cmbWaterGraph_[0]->geometry());
        ambrix::ControlResize(copy, 0.0f, kRowStep * static_cast<float>(i), 3, 0);
        copy->hide();
        cmbWaterGraph_[static_cast<size_t>(i)] = copy;
    }
    // After the controls are filled, because it greys rows that the sub-tab handlers called by
    // DataSet have just enabled or disabled.
    ApplyItemGroups();
    loaded_ = true;
    return true;
}

void frmOptions::ApplyItemGroups() {
    const auto& flags = ambrix::ItemNos().groupFlags;
    auto removeTab = [this](int page) {
        // Looked up by the page widget, since each removed tab shifts the positions of those
        // behind it. A tab already gone gives -1 and is passed over. removeTab does not delete the
        // page, so its pointer stays usable.
        const int index = tabs_->indexOf(picOptions_[static_cast<size_t>(page)]);
        if (index >= 0) tabs_->removeTab(index);
    };
    // The first group covers two pages, the air scales and the weather scales.
    if (flags[0] == 0) {
        removeTab(3);
        removeTab(4);
    }
    if (flags[1] == 0) PramNoiseEnable(false);
    if (flags[2] == 0) PramVibraEnable(false);
    if (flags[3] == 0) PramSonicEnable(false);
    // Noise, vibration and low-frequency scales share one page. It goes when none of the three
    // groups is there; otherwise the missing ones are just greyed.
    if (flags[1] == 0 && flags[2] == 0 && flags[3] == 0) removeTab(7);
    if (flags[4] == 0) removeTab(5);
}

void frmOptions::SetBandControlsEnabled(std::initializer_list<int> fields, bool enabled) {
    for (int i : fields) {
        const auto f = static_cast<size_t>(i);
        txtTime_[f]->setEnabled(enabled);
        updTime_[f]->setEnabled(enabled);
        // Label f stands in the row of the band before, not in row f. That comes out right because
        // each caller passes whole rings of fields: for 4 and 5 the labels 4 and 5 lie in rows 5
        // and 4.
        lblNight_[f]->setEnabled(enabled);
        rowLabel_[f]->setEnabled(enabled);
        for (QWidget* w : rowExtras_[f]) w->setEnabled(enabled);
    }
}

void frmOptions::PramNoiseEnable(bool enabled) {
    noiseFrame_->setEnabled(enabled);
    // Both noise layouts are covered, 6 to 9 and 10 to 13, whichever of them is in front.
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

void frmOptions::closeEvent(QCloseEvent* event) {
    // Only "閉じる" unloads the window (it drops unsaved scale changes).
    if (closing_)
        event->accept();
    else
        event->ignore();
}

// QDialog calls this for the Esc key and would hide the window without unloading it. Doing nothing
// keeps cmdCancel_Click as the way out.
void frmOptions::reject() {}

void frmOptions::cmdCancel_Click() {
    // Changing scale pages has already copied choices into the shared record. Reading the file
    // again drops those that were not saved.
    ambrix::ScaleOptRead(ScaleOpts());
    // Raised just around close(), so that closeEvent lets this one call through and goes on
    // ignoring others.
    closing_ = true;
    close();
    closing_ = false;
    // Makes the next Show() load everything afresh, which also discards unsaved hours and holiday
    // clicks.
    loaded_ = false;
    emit unloaded();
}

// ---- record and files ----------------------------------------------------

QString frmOptions::DataSet(int index) {
    // Index 0 brings the record and the files into the controls; index 1 takes the controls back
    // into the record and writes the time table. The text returned is empty unless that write
    // fails.
    ambrix::ListOptions& r = ListOpts();
    if (index == 0) {
        txtCalm_->setText(DecimalText(r.calmSpeed));
        for (int i = 0; i < 6; ++i) {
            // Box i belongs to windClass[i + 1]; element 0 has no box, as the first class starts
            // at the fixed 0.
            txtAirLank_[static_cast<size_t>(i)]->setText(DecimalText(r.windClass[static_cast<size_t>(i + 1)]));
            // setText does not count as losing the focus, so the upper limit is worked out by an
            // explicit call.
            txtAirLank_LostFocus(i);
        }
        for (int k = 0; k < 3; ++k) {
            const ambrix::NoiseFilter& f = r.filters[static_cast<size_t>(kFilterOfRow[static_cast<size_t>(k)])];
            // A lower limit of exactly -1 marks a filter that is switched off. Its boxes show 0,
            // not the marker.
            const bool on = f.lower != -1.0;
            txtAirFilter_[static_cast<size_t>(2 * k)]->setText(on ? DecimalText(f.lower) : QStringLiteral("0"));
            txtAirFilter_[static_cast<size_t>(2 * k + 1)]->setText(on ? DecimalText(f.upper) : QStringLiteral("0"));
        }
        // The same marker serves the special hours: -1 in the start means they are off, whatever
        // the end says.
        const bool special = r.specialStart != -1;
        txtNSpecialTime_[0]->setText(special ? QString::number(r.specialStart) : QStringLiteral("0"));
        txtNSpecialTime_[1]->setText(special ? QString::number(r.specialEnd) : QStringLiteral("0"));
        for (int k = 0; k < 3; ++k) {
            const ambrix::NoiseFilter& f = r.filters[static_cast<size_t>(kFilterOfRow[static_cast<size_t>(k)])];
            chkNoseFilter_[static_cast<size_t>(k)]->setChecked(f.lower != -1.0);
            // setChecked sends no signal when the state stays the same, so the boxes are enabled
            // or greyed by calling the handler directly.
            chkNoseFilter_Click(k);
        }
        chkNSpecialTime_->setChecked(special);
        chkNSpecialTime_Click();

        // Begins with new tables, so hours left from an earlier opening do not show through where
        // the read fills nothing in.
        bands_ = TimeBandTables();
        const TableReadResult read = TimeTablesRead(bands_);
        if (read == TableReadResult::Missing) Tell(text::kTimeTableMissing);
        if (read == TableReadResult::Damaged) Tell(text::kTimeTableDamaged);
        for (QComboBox* month : cmbMonth_) {
            // The month is reset silently; the two calls below then fill the fields exactly once,
            // even if January was selected already.
            const QSignalBlocker block(month);
            month->setCurrentIndex(0);
        }
        cmbMonth_Click(0);
        cmbMonth_Click(1);
        // The sub-tab handlers put the blocks of the tables just read into the fields; before that
        // the fields still show older hours.
        tbsNoiseTime_Click();
        tbsSonicTime_Click();
        tbsVibraTime_Click();
        const QDate today = QDate::currentDate();
        calendar_->SetDatePosition(today);
        // Today counts as already clicked, so the first click on it steps its kind at once instead
        // of only selecting it.
        lastClickDate_ = calendar_->DatePosition();
        txtHoryDay_[0]->setText(QString::number(today.year()));
        txtHoryDay_[1]->setText(QString::number(today.month()));
        // Must be set before HoryDaySet(0), which marks the holidays of this year. CharenderChange
        // then finds the year unchanged and just moves to the date.
        calendarYear_ = static_cast<qint16>(today.year());
        HoryDaySet(0);
        CharenderChange();
        return {};
    }
    if (index != 1) return {};
    // Reads the texts without judging them; cmdOK_Click has checked beforehand that each enabled
    // box on this page holds a number.
    r.calmSpeed = ambrix::ValueConv(txtCalm_->text(), 0).toDouble();
    for (int i = 0; i < 6; ++i)
        r.windClass[static_cast<size_t>(i + 1)] = ambrix::ValueConv(txtAirLank_[static_cast<size_t>(i)]->text(), 0).toDouble();
    for (int k = 0; k < 3; ++k) {
        ambrix::NoiseFilter& f = r.filters[static_cast<size_t>(kFilterOfRow[static_cast<size_t>(k)])];
        if (!chkNoseFilter_[static_cast<size_t>(k)]->isChecked()) {
            // Both limits get the marker, so numbers still standing in the greyed boxes are not
            // kept: the next opening shows 0.
            f.lower = f.upper = -1.0;
        } else {
            f.lower = ambrix::ValueConv(txtAirFilter_[static_cast<size_t>(2 * k)]->text(), 0).toDouble();
            f.upper = ambrix::ValueConv(txtAirFilter_[static_cast<size_t>(2 * k + 1)]->text(), 0).toDouble();
        }
    }
    if (!chkNSpecialTime_->isChecked()) {
        r.specialStart = r.specialEnd = -1;
    } else {
        // The boxes were refused beyond the field's range when they lost
        // the focus; the save checked them again.
        r.specialStart = static_cast<qint32>(RoundHalfEven(ambrix::ValueConv(txtNSpecialTime_[0]->text(), 0).toDouble()));
        r.specialEnd = static_cast<qint32>(RoundHalfEven(ambrix::ValueConv(txtNSpecialTime_[1]->text(), 0).toDouble()));
    }
    // Writes the hours gathered in bands_, including months and blocks not on screen now. The
    // scale and calendar files are written by the caller.
    if (TimeTableWrite(bands_) != TableWriteResult::Written) return text::kTimeTableNotSaved;
    return {};
}

namespace {

// The exact form matters: HoryDaySet recognises a rule it has ended by comparing this text with
// the rule's ToText.
QString DateText(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }

// Sunday 1 to Saturday 7.
int SundayFirst(const QDate& date) { return date.dayOfWeek() % 7 + 1; }

// Weeks run from Sunday to Saturday, so a Sunday gives the day after and a Saturday five days
// before. Wednesday 1 May 2024 gives 29 April, a Monday of another month.
QDate MondayOf(const QDate& date) { return date.addDays(-(SundayFirst(date) - 2)); }

// A kind the table does not know is taken as a fixed date.
int KnownKind(int kind) { return kind >= kHolidayFixedDate && kind <= kHolidayEquinox ? kind : kHolidayFixedDate; }

// The date a rule names in month m of a year, as the reports take it: a
// date outside the month (a 30 February, a week day before the first, a
// Monday in the month before or after) names no day.
QDate RuleDate(const HolidayRule& rule, int year, int month) {
    const int kind = KnownKind(rule.Kind);
    const QDate date = WeekHorySet(kind, year, month, rule.DayCode);
    // An equinox is handed on as WeekHorySet found it, without the month test below.
    if (kind == kHolidayEquinox || !date.isValid()) return date;
    return date.year() == year && date.month() == month ? date : QDate();
}

// A rule for a day its month has in no year (30 February, a week code of
// no week or weekday), as text for the warning; empty for any other rule.
QString ImpossibleDay(const HolidayRule& rule, int month) {
    switch (KnownKind(rule.Kind)) {
    case kHolidayWeekDay: {
        // The code holds the week in its tens and the weekday in its units: 23 is week 2, weekday
        // 3. Weeks 1 to 6 and weekdays up to 6 pass.
        const int week = rule.DayCode / 10;
        const int weekday = rule.DayCode % 10;
        if (week >= 1 && week <= 6 && weekday <= 6) return {};
        return QStringLiteral("%1月 週・曜日コード%2").arg(month).arg(rule.DayCode);
    }
    case kHolidayEquinox:
        // The day of an equinox is worked out for the year, so the stored code cannot be
        // impossible.
        return {};
    default:
        // A leap year's February has the most days.
        if (rule.DayCode <= QDate(2000, month, 1).daysInMonth()) return {};
        return QStringLiteral("%1月%2日").arg(month).arg(rule.DayCode);
    }
}

// The date a save compares a rule's holiday on: the week day's own date,
// else day DayCode of the month.
QDate ComparisonDate(const HolidayRule& rule, int year, int month) {
    // Differs from RuleDate for the Monday kind: there the Monday is the answer, here it is the
    // day the rule was set on, because that is the day whose kind the user changes.
    if (KnownKind(rule.Kind) == kHolidayWeekDay) return WeekHorySet(kHolidayWeekDay, year, month, rule.DayCode);
    return ambrix::RollDate(year, month, rule.DayCode);
}

bool AppliesIn(const HolidayRule& rule, int year, int month) { return RuleApplies(rule, RuleDate(rule, year, month)); }

}  // namespace

// A day without a holiday has kind -1 and falls to the empty text, which clears the calendar's
// tool tip.
QString frmOptions::HolidayKindName(int kind) {
    switch (kind) {
    case 0: return QStringLiteral("祝日(日付指定)");
    case 1: return QStringLiteral("祝日(週,曜日指定)");
    case 2: return QStringLiteral("祝日(ラッキーマンデー)");
    case 3: return QStringLiteral("慣習的な休日");
    case 4: return QStringLiteral("春分秋分の日");
    default: return {};
    }
}

// Index 0 reads the rules and marks the holidays of calendarYear_; index 1 turns the marks back
// into rules for loadedYear_ and writes them. True also means that there was nothing to save;
// false means a month with too many rules, a failed write or an unknown index.
bool frmOptions::HoryDaySet(int index) {
    if (index == 0) {
        const int y = calendarYear_;
        CalendarRules& table = CalendarTable();
        const TableReadResult read = CalendarTableRead(table);
        if (read == TableReadResult::Missing) Tell(text::kCalendarTableMissing);
        if (read == TableReadResult::Damaged) Tell(text::kCalendarTableDamaged);
        // Marks and kinds of the year shown before are cleared first, or they would mix with the
        // new year's.
        calendar_->ClearAllHoliday();
        for (int m = 1; m <= 12; ++m) {
            loadedRules_[static_cast<size_t>(m)].clear();
            // Kind -1 stands for a day without a holiday; 0 would already be a kind.
            for (HolidayRule& day : dayKinds_[static_cast<size_t>(m)]) day = HolidayRule{{}, {}, 0, -1};
        }
        QStringList impossible;
        for (int m = 1; m <= 12; ++m) {
            const MonthRules& rules = table[m];
            for (int r = 1; r <= rules.Count; ++r) {
                // A copy, because the equinox code is changed below and the shared table should
                // keep what the file says.
                HolidayRule rule = rules.Rules[static_cast<size_t>(r)];
                if (const QString day = ImpossibleDay(rule, m); !day.isEmpty()) impossible << day;
                const int kind = KnownKind(rule.Kind);
                const int type = kind == kHolidayCustomary ? 1 : 0;
                const QDate date = RuleDate(rule, y, m);
                // Puts this year's day into the copy. A save later compares rules by their day,
                // and without it an equinox would be sought on the day stored in the file.
                if (kind == kHolidayEquinox && date.isValid()) rule.DayCode = static_cast<qint16>(date.day());
                if (date.isValid() && RuleApplies(rule, date)) {
                    calendar_->SetHoliday(date, QString(), type);
                    // The Monday kind marks two days: the Monday itself with type 0, and the day
                    // the rule was set on with type 1. KnCalendar1_DateClick draws the same pair.
                    if (kind == kHolidayMondayOfWeek)
                        calendar_->SetHoliday(ambrix::RollDate(y, m, rule.DayCode), QString(), 1);
                    // For a week-day rule the code is no day of the month, so the day comes from
                    // the date. The range test after it keeps a code such as 45 from reaching past
                    // the array.
                    const int d = kind == kHolidayWeekDay ? date.day() : rule.DayCode;
                    if (d >= 1 && d <= 31)
                        dayKinds_[static_cast<size_t>(m)][static_cast<size_t>(d)] =
                            HolidayRule{rule.FromText, rule.ToText, 0, static_cast<qint16>(kind)};
                }
                // Kept whether or not the rule applies this year, since a save writes the whole
                // list back and a rule left out here would vanish from the file.
                loadedRules_[static_cast<size_t>(m)].push_back(rule);
            }
            // A second copy of the kinds as loaded. Comparing with it later tells the days the
            // user changed from those left alone.
            for (int d = 0; d <= 31; ++d)
                loadedKinds_[static_cast<size_t>(m)][static_cast<size_t>(d)] = dayKinds_[static_cast<size_t>(m)][static_cast<size_t>(d)].Kind;
        }
        // Such a rule is kept as the file has it; neither the calendar nor
        // the reports find a day for it.
        if (!impossible.isEmpty() && !impossibleDayWarned_) {
            // This branch runs again at each change of year; the flag holds the message to one for
            // the life of the window.
            impossibleDayWarned_ = true;
            Tell(text::kCalendarImpossibleDay.arg(impossible.join(QStringLiteral("、"))));
        }
        loadedYear_ = static_cast<qint16>(y);
        calendarChanged_ = false;
        // The calendar stays within the year whose rules it shows.
        calendar_->setDateRange(QDate(y, 1, 1), QDate(y, 12, 31));
        return true;
    }
    if (index != 1) return false;
    // A year nobody changed keeps its file as it stands: two rules of
    // different kinds on one day, which the calendar shows as one, survive.
    if (!calendarChanged_) return true;
    const int y = loadedYear_;

    // Element 0 stays empty so that months can be used as they are; order keeps the same days in
    // one run for the second pass.
    std::array<std::vector<QDate>, 13> holidays;
    std::vector<QDate> order;
    QDate date;
    QString name;
    int type = 0;
    for (int n = 0; calendar_->EnumHolidayParam(n, date, name, type); ++n) {
        // Only the days of the year shown are its holidays.
        if (date.year() != y) continue;
        holidays[static_cast<size_t>(date.month())].push_back(date);
        order.push_back(date);
    }
    // Ending a rule on this day takes it out of the year edited and leaves earlier years as they
    // were. For 2024 it is 2023/12/31.
    const QString yearEnd = DateText(QDate(y - 1, 12, 31));

    // The work is done on a copy, so a save refused below leaves the loaded rules as a basis for
    // the next attempt.
    std::array<std::vector<HolidayRule>, 13> rules = loadedRules_;
    for (int m = 1; m <= 12; ++m) {
        for (HolidayRule& rule : rules[static_cast<size_t>(m)]) {
            // First pass: rules not in force in this year are none of its business and pass
            // unchanged.
            if (!AppliesIn(rule, y, m)) continue;
            // A week day may fall in the month before: its date is what counts.
            const bool kept = KnownKind(rule.Kind) == kHolidayEquinox
                                  ? !holidays[static_cast<size_t>(m)].empty()
                                  : calendar_->HolidayType(ComparisonDate(rule, y, m)) >= 0;
            // The rule is ended rather than removed, so reports for earlier years still find it.
            if (!kept) rule.ToText = yearEnd;
        }
    }
    // Second pass, for changed days. Suppose 5 May goes from fixed date to customary in 2024: the
    // fixed rule applies but has another kind and is ended on 2023/12/31, nothing matches the new
    // kind, and a customary rule from 2024/01/01 is added.
    for (const QDate& h : order) {
        const int m = h.month();
        const int d = h.day();
        const int w = dayKinds_[static_cast<size_t>(m)][static_cast<size_t>(d)].Kind;
        // A marked day without a kind is the Monday drawn beside a day of the Monday kind. The
        // rule belongs to that other day.
        if (w == -1) continue;
        // A day whose kind the user did not change already has its rules.
        if (w == loadedKinds_[static_cast<size_t>(m)][static_cast<size_t>(d)]) continue;
        const qint16 code = static_cast<qint16>(w == kHolidayWeekDay ? WeekHoryGet(h) : d);
        // Becomes true once an existing rule covers the day in its new kind; then no further rule
        // is added.
        bool cancelled = false;
        for (HolidayRule& rule : rules[static_cast<size_t>(m)]) {
            // Moves the month's equinox rule to the chosen day first, so that the date comparison
            // below can match it.
            if (rule.Kind == kHolidayEquinox && w == kHolidayEquinox) rule.DayCode = code;
            if (ComparisonDate(rule, y, m) != h) continue;
            const bool applies = RuleApplies(rule, h);
            if (KnownKind(rule.Kind) == w) {
                if (applies) {
                    cancelled = true;
                } else if (rule.ToText == yearEnd) {
                    // A rule that was ended gets its end back instead of being doubled. The end
                    // comes from the day as it was loaded; a day that had no rule then has an
                    // empty text and gets the open end.
                    const QString to = dayKinds_[static_cast<size_t>(m)][static_cast<size_t>(d)].ToText;
                    rule.ToText = to.isEmpty() ? QStringLiteral("----/--/--") : to;
                    cancelled = true;
                }
            } else if (applies) {
                // Another kind on the same day would leave two rules in force, so the old one ends
                // before this year.
                rule.ToText = yearEnd;
            }
        }
        // The new rule starts on 1 January of the year edited and has no end, so it holds for
        // later years too but not for earlier ones.
        if (!cancelled)
            rules[static_cast<size_t>(m)].push_back(
                HolidayRule{DateText(QDate(y, 1, 1)), QStringLiteral("----/--/--"), code, static_cast<qint16>(w)});
    }

    CalendarRules& table = CalendarTable();
    for (int m = 1; m <= 12; ++m) {
        const auto& list = rules[static_cast<size_t>(m)];
        // The file keeps at most 31 rules a month: such a year is not written.
        if (list.size() > static_cast<size_t>(kMaxMonthRules)) return false;
    }
    for (int m = 1; m <= 12; ++m) {
        const auto& list = rules[static_cast<size_t>(m)];
        // The month is emptied first, or rules beyond the new count would stay behind in the
        // array. Rules count from 1, hence r + 1.
        table[m] = MonthRules();
        table[m].Count = static_cast<qint32>(list.size());
        for (size_t r = 0; r < list.size(); ++r) table[m].Rules[r + 1] = list[r];
    }
    return CalendarTableWrite(table) == TableWriteResult::Written;
}

void frmOptions::KnCalendar1_DateClick(const QDate& t) {
    if (!t.isValid()) return;
    const int m = t.month();
    const int d = t.day();
    HolidayRule& day = dayKinds_[static_cast<size_t>(m)][static_cast<size_t>(d)];
    int kind = day.Kind;
    // The first click on a day only selects it and shows its kind; a further click on the same day
    // steps the kind on.
    if (t == lastClickDate_) {
        // The old kind had marked a Monday as well. That mark goes before the kind changes, while
        // it is still known that there was one.
        if (kind == kHolidayMondayOfWeek) calendar_->ClearHoliday(MondayOf(t));
        // After the customary kind comes -1, no holiday. An equinox lies beyond that kind too, so
        // a click takes it away, and clicking cannot bring it back.
        kind = kind + 1 > kHolidayCustomary ? -1 : kind + 1;
        // A Monday in another month would make a rule that names no day of
        // its month: that kind is passed over.
        if (kind == kHolidayMondayOfWeek && MondayOf(t).month() != t.month()) kind = kHolidayCustomary;
        const QString text = DateText(t);
        if (kind == kHolidayFixedDate || kind == kHolidayWeekDay) {
            calendar_->SetHoliday(t, text, 0);
        } else if (kind == kHolidayMondayOfWeek) {
            calendar_->SetHoliday(t, text, 1);
            calendar_->SetHoliday(MondayOf(t), DateText(MondayOf(t)), 0);
        } else if (kind == kHolidayCustomary) {
            calendar_->SetHoliday(t, text, 1);
        } else {
            calendar_->ClearHoliday(t);
        }
        // The kind alone changes. The from and to texts stay as loaded, because a save may need
        // the old end date to bring a rule back.
        day.Kind = static_cast<qint16>(kind);
        if (t.year() == loadedYear_) calendarChanged_ = true;
    }
    calendar_->setToolTip(HolidayKindName(kind));
    lastClickDate_ = t;
}

void frmOptions::CharenderChange() {
    const int year = static_cast<int>(ambrix::ValueConv(txtHoryDay_[0]->text(), 0).toDouble());
    const int month = static_cast<int>(ambrix::ValueConv(txtHoryDay_[1]->text(), 0).toDouble());
    // Keeps the day of the month that is selected now while year and month come from the boxes.
    QDate t = ambrix::RollDate(year, month, calendar_->DatePosition().day());
    if (!t.isValid()) t = QDate(calendarYear_, 1, 1);
    // While a report runs the engine reads the table: the year stays.
    if (t.year() != calendarYear_ && ambrix::ListingJobs().running())
        t = QDate(calendarYear_, t.year() < calendarYear_ ? 1 : 12, 1);
    // The boxes now show the date really used, which may differ from what was typed.
    txtHoryDay_[0]->setText(QString::number(t.year()));
    txtHoryDay_[1]->setText(QString::number(t.month()));
    // The fallback texts follow, or a refused entry would bring back a year and month that are no
    // longer shown.
    for (QLineEdit* box : txtHoryDay_) restore_[box] = box->text();
    // The year shown is saved before another is loaded, since loading clears its marks and kinds.
    // If the year stays the same nothing is written.
    if (t.year() != calendarYear_ && !HoryDaySet(1)) {
        // The clicks of the year shown stay until they are saved or the
        // user lets them go.
        const ambrix::MessageAnswer answer =
            ambrix::ShowMessage(text::kCalendarYearNotSaved.arg(loadedYear_).arg(t.year()), MessageIcon::Warning,
                                MessageButtons::YesNo, this);
        if (answer != ambrix::MessageAnswer::Yes) {
            // The user keeps the unsaved year: the boxes go back to the date the calendar still
            // shows, and nothing is loaded.
            const QDate shown = calendar_->DatePosition();
            txtHoryDay_[0]->setText(QString::number(shown.year()));
            txtHoryDay_[1]->setText(QString::number(shown.month()));
            for (QLineEdit* box : txtHoryDay_) restore_[box] = box->text();
            return;
        }
    }
    if (t.year() != calendarYear_) {
        calendarYear_ = static_cast<qint16>(t.year());
        HoryDaySet(0);
    }
    // Comes last because HoryDaySet(0) has to move the calendar's date range to the new year
    // first; until then the date would lie outside it.
    calendar_->SetDatePosition(t);
}

void frmOptions::KnCalendar1_DateKey(const QDate& date) {
    // A key on the day chosen steps its kind as a second click does.
    lastClickDate_ = date;
    KnCalendar1_DateClick(date);
}

void frmOptions::updHoryDay_Change(int delta) {
    const int month = static_cast<int>(ambrix::ValueConv(txtHoryDay_[1]->text(), 0).toDouble());
    // The box may hold 0 or 13 for a moment: December and a step up give 13. DateBoxNormalize gets
    // to see it before CharenderChange does.
    txtHoryDay_[1]->setText(QString::number(month + delta));
    ambrix::DateBoxNormalize(0, txtHoryDay_[0], txtHoryDay_[1], nullptr, nullptr);
    CharenderChange();
}

void frmOptions::ComboBoxSet(qint32 code, QComboBox* box) {
    // Every list on screen occupies one choice table. When none is left, the list stays as it is
    // and gets no tag.
    if (choiceCount_ < 0 || choiceCount_ >= static_cast<qint16>(choiceTables_.size())) return;
    ScaleChoiceTable& table = choiceTables_[static_cast<size_t>(choiceCount_)];
    // A failed read leaves before the list is cleared and before the count moves on, so the next
    // list can use the same table.
    if (!ScaleTableRead(code, table)) return;
    const QSignalBlocker block(box);
    box->clear();
    // Choice 0 is the empty one and is not offered, so list position 0 is choice 1.
    for (int c = 1; c <= table.Count; ++c) box->addItem(table.Choices[static_cast<size_t>(c)].label);
    if (box->count() > 0) box->setCurrentIndex(0);
    // The tag tells DataSinc_Set which table this list was filled from.
    box->setProperty(kTag, static_cast<int>(choiceCount_));
    ++choiceCount_;
}

// Pairs each list with its scale code and its entry in the shared record. Filling and storing both
// go through here, so the two directions cannot disagree. The index is 2 for air, 3 for weather, 4
// for water and 7 for noise, which is not the page number of kTabs.
std::vector<frmOptions::ScaleBox> frmOptions::ScaleBoxes(qint16 flag, qint16 index) {
    ambrix::ScaleOptions& r = ScaleOpts();
    std::vector<ScaleBox> boxes;
    // Gives a pointer into the shared scale record, so writing through it changes the record at
    // once.
    auto at = [](auto& group, int i) { return &group[static_cast<size_t>(i)]; };
    if (index == 2) {
        for (int i = 0; i <= 12; ++i) {
            QComboBox* box = csbAirGraph_[static_cast<size_t>(i)];
            // The lists beyond the first are made in Load; a place not yet filled is left out.
            if (box == nullptr) continue;
            // The sub-pages use the same combo boxes, and each has its own run of codes: row 5 is
            // code 5 for the change graphs and 105 for the scatter diagrams.
            if (flag == 1) boxes.push_back({box, i, at(r.airChange, i)});
            if (flag == 2) boxes.push_back({box, 100 + i, at(r.airScatter, i)});
            if (flag == 3) boxes.push_back({box, 200 + i, at(r.airHighValue, i)});
            if (flag == 4) boxes.push_back({box, 300 + i, at(r.airWindRose, i)});
        }
    } else if (index == 3) {
        for (int i = 0; i <= 5; ++i) boxes.push_back({csbClimGraph_[static_cast<size_t>(i)], 13 + i, at(r.weatherChange, i)});
    } else if (index == 4) {
        // The target page has two items, the others twelve.
        const int last = flag == 3 ? 1 : 11;
        for (int i = 0; i <= last; ++i) {
            QComboBox* box = cmbWaterGraph_[static_cast<size_t>(i)];
            if (box == nullptr) continue;
            if (flag == 1) boxes.push_back({box, 400 + i, at(r.waterChange, i)});
            if (flag == 2) boxes.push_back({box, 500 + i, at(r.waterScatter, i)});
            if (flag == 3) boxes.push_back({box, 600 + i, at(r.waterTargets, i)});
        }
    } else if (index == 7) {
        // The codes do not rise with the rows. Position i in this list, in kNoiseNames and in the
        // record's noise entries must mean the same graph.
        constexpr std::array<qint32, 6> kNoiseCodes = {1002, 1000, 1001, 1003, 1004, 1005};
        for (int i = 0; i < 6; ++i)
            boxes.push_back({csbNoise_[static_cast<size_t>(i)], kNoiseCodes[static_cast<size_t>(i)], at(r.noise, i)});
        boxes.push_back({csbVibra_, 1100, at(r.vibration, 0)});
        boxes.push_back({csbSonic_, 1200, at(r.lowFrequency, 0)});
    }
    return boxes;
}

void frmOptions::DataSinc_Get(qint16 flag, qint16 index) {
    if (index == 2) {
        // Flag 0 comes from an unknown sub-tab key; captions and lists are then left alone.
        if (flag < 1 || flag > 4) return;
        label19_->setText(flag == 3 ? kDenCaption : flag == 4 ? kWindCaption : kGraphCaption);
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
    // First the list is filled, then the stored label is selected. The other way round ComboBoxSet
    // would set the choice back to the first entry.
    for (const ScaleBox& s : ScaleBoxes(flag, index)) {
        s.box->setVisible(true);
        ComboBoxSet(s.code, s.box);
        const QSignalBlocker block(s.box);
        ambrix::ListTextSelect(s.box, s.entry->label);
    }
    // Without the table the lists stay empty: said once, not on every page.
    const QString table = ScaleTablePath();
    if (!scaleTableWarned_ && (table.isEmpty() || !ambrix::FileExist(table))) {
        scaleTableWarned_ = true;
        Tell(text::kScaleTableMissing);
    }
}

void frmOptions::ScaleChoiceCopy(ambrix::ScaleEntry& entry, int table, int position) {
    // An invalid table number leaves the entry as it was.
    if (table < 0 || table >= static_cast<int>(choiceTables_.size())) return;
    const ScaleChoiceTable& t = choiceTables_[static_cast<size_t>(table)];
    // No entry chosen copies the empty choice 0.
    const int choice = position + 1;
    // Position 2 is choice 3. A position past the end of the table changes nothing, so an entry is
    // not overwritten from an unused place.
    if (choice < 0 || choice > t.Count) return;
    entry = t.Choices[static_cast<size_t>(choice)];
}

void frmOptions::DataSinc_Set(qint16 flag, qint16 index) {
    for (const ScaleBox& s : ScaleBoxes(flag, index)) {
        // A list that could not be filled has no tag or -1 and is skipped. Without the scale table
        // the record therefore keeps its entries instead of being emptied by blank lists.
        const int table = s.box->property(kTag).isValid() ? s.box->property(kTag).toInt() : -1;
        if (table < 0) continue;
        ScaleChoiceCopy(*s.entry, table, s.box->currentIndex());
    }
    // The tables go back for the next page's lists.
    for (QComboBox* box : findChildren<QComboBox*>())
        if (box->property(kTag).isValid()) box->setProperty(kTag, -1);
    // Frees all choice tables. The tags are removed first, because one left behind would point to
    // a table that soon holds another list's choices.
    choiceCount_ = 0;
}

void frmOptions::DataSinc() {
    // The page left gives its choices to the scale record, the page entered
    // fills its lists from it.
    const QString left = tabTag_;
    // The page left is known from tabTag_ and its sub-page from airGraphTag_, not from the tab
    // bars, which show the new selection already. When saving, left and entered are the same page:
    // its choices are stored and the lists filled again.
    if (left == QStringLiteral("AirGraph")) {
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
    // Storing has to be finished by now, because filling hands the same combo boxes and choice
    // tables to the page entered.
    const QString entered = tabs_->tabBar()->tabData(tabs_->currentIndex()).toString();
    if (entered == QStringLiteral("AirGraph")) {
        DataSinc_Get(static_cast<qint16>(AirSubPage(SelectedKey(tbsAirGraph_))), 2);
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

void frmOptions::tbsAirGraph_Click() {
    DataSinc();
    // The two hints about the maximum belong to the wind rose sub-page and are hidden on the
    // others.
    const bool wind = SelectedKey(tbsAirGraph_) == QStringLiteral("Wind");
    for (QLabel* l : label5_) l->setVisible(wind);
    airGraphTag_ = SelectedKey(tbsAirGraph_);
}

void frmOptions::tbsWater_Click() {
    DataSinc();
    waterTag_ = SelectedKey(tbsWater_);
}

void frmOptions::tbsClimate_Click() { DataSinc(); }

void frmOptions::JobRunningChanged(bool running) {
    // The engine reads "Time.tbt", "Calender.tbt" and "Scale.opt" while it
    // runs: none of them is rewritten under it.
    cmdOK_->setEnabled(!running);
    // Another year would mean writing and reading the calendar table. The month box stays usable,
    // and CharenderChange stops a month step from crossing into another year during a run.
    if (txtHoryDay_[0] != nullptr) txtHoryDay_[0]->setEnabled(!running);
}

void frmOptions::cmdOK_Click() {
    // Asked again at the click itself, independently of the button's state.
    if (ambrix::ListingJobs().running()) {
        Warn(text::kSaveWhileJobRuns, this);
        return;
    }
    // A box whose text is no longer a number (a click on the button may
    // come while its warning is up) is never saved.
    // Only the common page's texts are read on saving; the band fields
    // stored their hours when they lost the focus.
    for (const auto& [box, rule] : rules_) {
        // Greyed boxes are not asked for a number: their filter or special time is switched off,
        // and DataSet stores the marker instead.
        if (!box->isEnabled() || !picOptions_[0]->isAncestorOf(box)) continue;
        const bool number = ambrix::ParseDecimal(box->text()).has_value();
        if (!number) Warn(text::kInvalidData, this);
        // The special time's range check stores nothing; a band field's
        // acceptance would store into the block shown, so it is not rerun.
        const bool special = box == txtNSpecialTime_[0] || box == txtNSpecialTime_[1];
        // The range check runs only for a text that is a number, so the user gets one warning and
        // not two. Its own message is shown from within onAccepted.
        if (!number || (special && !rule.onAccepted())) {
            // The tab goes to the front before the focus is set, as the field may be on a page
            // that is hidden.
            for (int t = 0; t < tabs_->count(); ++t)
                if (tabs_->widget(t)->isAncestorOf(box)) tabs_->setCurrentIndex(t);
            FocusField(box);
            return;
        }
    }
    // The order checks warn; the values are saved as typed.
    if (!InputCheck(0)) InputCheck(1);

    // Choices on the page in front exist only in its lists so far. They have to reach the scale
    // record before it is written below.
    DataSinc();
    QStringList failed;
    // From here on each file is tried even if an earlier one failed, and the closing message names
    // those that were not written.
    const QString bands = DataSet(1);
    if (!bands.isEmpty()) failed << QStringLiteral("Time.tbt");
    if (!ambrix::ScaleOptWrite(ScaleOpts())) failed << QStringLiteral("Scale.opt");
    if (!HoryDaySet(1)) failed << QStringLiteral("Calender.tbt");
    // The writer is optional. It returns an empty text on success and otherwise the message to
    // show.
    if (listWriter_) {
        const QString listFailure = listWriter_();
        if (!listFailure.isEmpty()) {
            Warn(listFailure, this);
            failed << QStringLiteral("List.opt");
        }
    }
    activateWindow();
    if (failed.isEmpty())
        ambrix::ShowMessage(text::kSettingsSaved, MessageIcon::Information, MessageButtons::Ok, this);
    else
        Warn(text::kSavedExcept + QStringLiteral("\n") + failed.join(QStringLiteral("\n")), this);
}

// True means that a warning was shown, not that the input is good. cmdOK_Click runs mode 1 only
// after mode 0 returned false, so at most one order warning appears per save.
bool frmOptions::InputCheck(int mode) {
    auto fail = [this](const QString& message, const QString& key, QLineEdit* box) {
        Warn(message, this);
        SelectTab(key);
        FocusField(box);
        return true;
    };
    auto num = [](QLineEdit* box) { return ambrix::ValueConv(box->text(), 0).toDouble(); };
    if (mode == 0) {
        // Starting at 0 makes a negative first limit fail. Equal limits pass: 0.4, 1, 1 is
        // accepted, while 0.4, 1, 0.9 stops at the third box.
        double previous = 0.0;
        for (QLineEdit* box : txtAirLank_) {
            if (num(box) < previous) return fail(text::kClassOrder, QStringLiteral("AirParam"), box);
            previous = num(box);
        }
        if (num(txtNSpecialTime_[0]) > num(txtNSpecialTime_[1]))
            return fail(text::kSpecialTimeOrder, QStringLiteral("AirParam"), txtNSpecialTime_[0]);
        for (int k = 0; k < 3; ++k) {
            // A filter that is switched off is saved as the marker, so the order of its two
            // numbers does not matter.
            if (!chkNoseFilter_[static_cast<size_t>(k)]->isChecked()) continue;
            QLineEdit* low = txtAirFilter_[static_cast<size_t>(2 * k)];
            if (num(low) > num(txtAirFilter_[static_cast<size_t>(2 * k + 1)]))
                return fail(text::kFilterOrder, QStringLiteral("AirParam"), low);
        }
        return false;
    }
    if (mode == 1) {
        // Each pair must not fall; equal hours pass. Noise with two bands relies on that, since
        // field 6 repeats 7 and field 8 repeats 9. The texts are those on screen, so only the
        // month and block shown are compared.
        constexpr std::array<std::pair<int, int>, 6> pairs = {{{0, 1}, {2, 3}, {4, 5}, {6, 7}, {7, 8}, {8, 9}}};
        for (const auto& [a, b] : pairs) {
            if (num(txtTime_[static_cast<size_t>(a)]) > num(txtTime_[static_cast<size_t>(b)]))
                return fail(text::kBandOrder, a < 4 ? QStringLiteral("Time_HoryDay") : QStringLiteral("Time2"),
                            txtTime_[static_cast<size_t>(a)]);
        }
    }
    return false;
}

// ---- tabs ------------------------------------------------------------------

QStringList frmOptions::TabKeys() const {
    QStringList keys;
    for (int i = 0; i < tabs_->count(); ++i) keys << tabs_->tabBar()->tabData(i).toString();
    return keys;
}

// Searches the tabs still present. For a page that ApplyItemGroups removed it returns false and
// the current tab stays.
bool frmOptions::SelectTab(const QString& key) {
    const int index = static_cast<int>(TabKeys().indexOf(key));
    if (index < 0) return false;
    tabs_->setCurrentIndex(index);
    return true;
}

void frmOptions::tbsOptions_Click() {
    // Has to run before tabTag_ changes, as it takes the page left from there.
    DataSinc();
    tabTag_ = tabs_->tabBar()->tabData(tabs_->currentIndex()).toString();
}

// ---- the common page's fields -----------------------------------------------

void frmOptions::txtAirLank_LostFocus(int i) {
    const double value = ambrix::ValueConv(txtAirLank_[static_cast<size_t>(i)]->text(), 0).toDouble();
    // Speeds are kept to 0.1 m/s: a class ends 0.1 below the next one.
    lblAirLank_[static_cast<size_t>(i)]->setText(value > 0.0 ? DecimalText(value - 0.1) : QStringLiteral("0"));
}

void frmOptions::chkNoseFilter_Click(int k) {
    const bool on = chkNoseFilter_[static_cast<size_t>(k)]->checkState() != Qt::Unchecked;
    txtAirFilter_[static_cast<size_t>(2 * k)]->setEnabled(on);
    txtAirFilter_[static_cast<size_t>(2 * k + 1)]->setEnabled(on);
    lblFilterTilde_[static_cast<size_t>(k)]->setEnabled(on);
}

void frmOptions::chkNSpecialTime_Click() {
    const bool on = chkNSpecialTime_->checkState() != Qt::Unchecked;
    for (QLineEdit* box : txtNSpecialTime_) box->setEnabled(on);
    for (QLabel* label : lblSpecialTime_) label->setEnabled(on);
}

// ---- the band fields --------------------------------------------------------

void frmOptions::cmbMonth_Click(int index) {
    // The namespace is needed: the plain name would find this member instead of the free function.
    // All four boxes are passed for either index, and the index tells which pair is meant.
    garvel::cmbMonth_Click(index, cmbMonth_[static_cast<size_t>(index)]->currentIndex(), bands_,
                           {txtTime_[0], txtTime_[1], txtTime_[2], txtTime_[3]});
}

void frmOptions::SetOptionalRows(std::initializer_list<int> fields, std::initializer_list<int> endLabels,
                                 std::initializer_list<QLabel*> rowLabels, bool enabled) {
    for (int i : fields) {
        txtTime_[static_cast<size_t>(i)]->setEnabled(enabled);
        updTime_[static_cast<size_t>(i)]->setEnabled(enabled);
        // Greyed like a button face while it only mirrors its neighbour.
        txtTime_[static_cast<size_t>(i)]->setBackgroundRole(enabled ? QPalette::Base : QPalette::Button);
        txtTime_[static_cast<size_t>(i)]->setAutoFillBackground(!enabled);
    }
    // The end of an optional row bears the number of the next field, so the labels come as their
    // own list: rows 6 and 8 end in labels 7 and 9.
    for (int i : endLabels) lblNight_[static_cast<size_t>(i)]->setEnabled(enabled);
    for (QLabel* l : rowLabels) l->setEnabled(enabled);
}

void frmOptions::LeaveBandField(QGroupBox* frame, QWidget* strip) {
    // A click on a sub-tab strip takes no focus, so the field typed into
    // still has it: it hands its hour to the block shown while it was typed
    // (or is refused) before the strip shows another block, as if the
    // focus had left it first.
    auto* box = qobject_cast<QLineEdit*>(focusWidget());
    // Nothing to do unless a registered field of this very frame has the focus. With validating_
    // set a check is already under way, and a second one would repeat its warning.
    if (box == nullptr || !frame->isAncestorOf(box) || !rules_.contains(box) || validating_) return;
    validating_ = true;
    // An accepted field gives the focus to the strip. The flag is still set, so the focus loss
    // this causes does not check and store a second time. A refused field keeps the focus.
    if (FieldLostFocus(box)) strip->setFocus(Qt::OtherFocusReason);
    validating_ = false;
}

void frmOptions::tbsNoiseTime_Click() {
    // Comes before noiseShown_ changes, because BandTarget files the hour under the block named
    // there.
    LeaveBandField(noiseFrame_, tbsNoiseTime_);
    noiseShown_ = ElementOf(kNoiseTabs, tbsNoiseTime_);
    TimeBandRecord& e = bands_.NoiseBands[static_cast<size_t>(noiseShown_)];
    if (e.BandType == 2) {
        // Switches the mirroring in txtTime_Change off: the area layout has no merged bands.
        noiseTwoBand_ = 0;
        picNoise_->setCurrentIndex(1);
        txtTime_[10]->setText(QString::number(e.MorningStart));
        txtTime_[11]->setText(QString::number(e.DayStart));
        txtTime_[12]->setText(QString::number(e.EveningStart));
        txtTime_[13]->setText(QString::number(e.NightStart));
        return;
    }
    // Set before the fields are filled, since each setText may run txtTime_Change, which looks at
    // it. Set too late, the flag of the block shown before would decide whether fields 6 and 8 are
    // overwritten.
    noiseTwoBand_ = e.BandCount < 4 ? 1 : 0;
    picNoise_->setCurrentIndex(0);
    txtTime_[6]->setText(QString::number(e.MorningStart));
    txtTime_[7]->setText(QString::number(e.DayStart));
    txtTime_[8]->setText(QString::number(e.EveningStart));
    txtTime_[9]->setText(QString::number(e.NightStart));
    // The copies below are needed although txtTime_Change mirrors too: if field 7 already had the
    // same text, no change is signalled, and field 6 would keep the stored morning hour.
    const bool four = e.BandCount > 3;
    if (!four) {
        // Two bands: morning and evening are empty, each row shows the
        // start of the band it merges into.
        txtTime_[6]->setText(txtTime_[7]->text());
        txtTime_[8]->setText(txtTime_[9]->text());
    }
    // A frame greyed for a missing group stays greyed, whatever the number of bands.
    SetOptionalRows({6, 8}, {7, 9}, {rowLabel_[6], rowLabel_[8]}, four && noiseFrame_->isEnabled());
}

void frmOptions::tbsVibraTime_Click() {
    // The typed hour goes to the old block first; after vibraShown_ changes, BandTarget would file
    // it under the new one.
    LeaveBandField(vibraFrame_, tbsVibraTime_);
    vibraShown_ = ElementOf(kVibraTabs, tbsVibraTime_);
    const TimeBandRecord& e = bands_.VibrationBands[static_cast<size_t>(vibraShown_)];
    txtTime_[4]->setText(QString::number(e.DayStart));
    txtTime_[5]->setText(QString::number(e.NightStart));
    // With areas the record's four starts are day and night of the first area, then of the second,
    // in the order of fields 18 to 21.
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
    // Stays 0 if the table supplies nothing, and 0 is below 4, so two bands are assumed.
    qint16 second = 0;
    QStringList names;
    ambrix::RoadTableRead(u'S', 1, count, second, names);
    sonicTwoBand_ = second < 4 ? 1 : 0;
    const bool four = second > 3;
    const TimeBandRecord& e = bands_.SonicBands[2];
    txtTime_[14]->setText(QString::number(e.MorningStart));
    txtTime_[15]->setText(QString::number(e.DayStart));
    txtTime_[16]->setText(QString::number(e.EveningStart));
    txtTime_[17]->setText(QString::number(e.NightStart));
    if (!four) {
        // Covers the case where fields 15 and 17 did not change and so sent no signal to mirror.
        txtTime_[14]->setText(txtTime_[15]->text());
        txtTime_[16]->setText(txtTime_[17]->text());
    }
    SetOptionalRows({14, 16}, {15, 17}, {rowLabel_[14], rowLabel_[16]}, four && sonicFrame_->isEnabled());
}

void frmOptions::txtTime_Change(int i) {
    // Label i lies in the row of the band before, whose end this start is. With two noise bands, 8
    // typed into field 7 also sets box 6 to 8; that change runs this method for 6 and sets label
    // 6, the end of the night row. There it stops, as 6 mirrors nothing.
    lblNight_[static_cast<size_t>(i)]->setText(txtTime_[static_cast<size_t>(i)]->text());
    if ((noiseTwoBand_ == 1 && (i == 7 || i == 9)) || (sonicTwoBand_ == 1 && (i == 15 || i == 17)))
        txtTime_[static_cast<size_t>(i - 1)]->setText(txtTime_[static_cast<size_t>(i)]->text());
}

TimeBandRecord* frmOptions::BandTarget(int field) {
    // The record a field edits depends on what is selected: the month for air and weather, the
    // sub-tab's block for vibration and noise.
    if (field <= 1) {
        const int m = cmbMonth_[0]->currentIndex() + 1;
        // No month selected gives -1 + 1 = 0, which is refused with a null pointer; txtTime_Store
        // then stores nothing.
        return m >= 1 && m <= 12 ? &bands_.AirBands[static_cast<size_t>(m)] : nullptr;
    }
    if (field <= 3) {
        const int m = cmbMonth_[1]->currentIndex() + 1;
        return m >= 1 && m <= 12 ? &bands_.WeatherBands[static_cast<size_t>(m)] : nullptr;
    }
    // Vibration has two separate runs of fields. Testing 18 and above here leaves 14 to 17 for the
    // last line.
    if (field <= 5 || field >= 18) return &bands_.VibrationBands[static_cast<size_t>(vibraShown_)];
    if (field <= 13) return &bands_.NoiseBands[static_cast<size_t>(noiseShown_)];
    return &bands_.SonicBands[2];
}

bool frmOptions::txtTime_Store(int i) {
    // Rounded for storing only; the box keeps the text typed. 7.5 is stored as 8 and shown as 7.5
    // until the block is shown again.
    const double value = RoundHalfEven(ambrix::ValueConv(txtTime_[static_cast<size_t>(i)]->text(), 0).toDouble());
    // A band starts at an hour of the day (24: the end of its last hour);
    // the reports know no other.
    if (!InRange(value, text::kFirstHour, text::kLastHour)) {
        Warn(text::kHourOutOfRange, this);
        return false;
    }
    // Changes the table in memory. The hour survives a change of month or sub-tab, but reaches the
    // file only on saving.
    if (TimeBandRecord* target = BandTarget(i)) HourOf(*target, i) = static_cast<qint16>(value);
    return true;
}

void frmOptions::updTime_Change(int i, int delta) {
    QLineEdit* box = txtTime_[static_cast<size_t>(i)];
    const UpDownButton* up = updTime_[static_cast<size_t>(i)];
    const double now = RoundHalfEven(ambrix::ValueConv(box->text(), 0).toDouble());
    // The limits are those given to BandRow: an air field at 24 stays at 24 on a step up, a noise
    // field stops at 23.
    const double next = std::clamp(now + delta, static_cast<double>(up->minimum()), static_cast<double>(up->maximum()));
    box->setText(QString::number(static_cast<int>(next)));
    // Stored directly, because the arrows take no focus and no field loses it.
    txtTime_Store(i);
}

void frmOptions::txtTime_Enter(int i) {
    // The order of the fields: 9 goes back to 0 and 21 to 0; a field not
    // usable where it stands (disabled, or on the layout not in front) is
    // passed over. A field on the other tab brings its tab to the front.
    auto usable = [this](int f) {
        QLineEdit* box = txtTime_[static_cast<size_t>(f)];
        if (!box->isEnabled()) return false;
        // Visibility is asked relative to the tab page. A field on a tab not in front still
        // counts, while one on the hidden layout of a stacked widget does not.
        for (int t = 0; t < tabs_->count(); ++t)
            if (tabs_->widget(t)->isAncestorOf(box)) return box->isVisibleTo(tabs_->widget(t));
        return false;
    };
    int next = i == 9 || i == 21 ? 0 : i + 1;
    // With two noise bands field 8 is disabled, so Enter in 7 leads to 9.
    if (i != 9 && i != 21 && !txtTime_[static_cast<size_t>(next)]->isEnabled()) next = i + 2;
    // The search goes round past the last field to 0 and gives up after one full round. With the
    // noise areas in front, Enter in 5 tries 6 to 9 in vain and lands on 10.
    for (int tries = 0; tries < kBandFields && !usable(next); ++tries) next = next >= kBandFields - 1 ? 0 : next + 1;
    if (!usable(next)) return;
    QLineEdit* box = txtTime_[static_cast<size_t>(next)];
    for (int t = 0; t < tabs_->count(); ++t)
        if (tabs_->widget(t)->isAncestorOf(box) && tabs_->currentIndex() != t) tabs_->setCurrentIndex(t);
    FocusField(box);
}

// ---- the shared focus rules ---------------------------------------------------

void frmOptions::AddField(QLineEdit* box, FieldRule rule) {
    // Registering is what puts a box under the focus and Enter handling of eventFilter; a box not
    // entered here is ignored there.
    rules_[box] = std::move(rule);
    restore_[box] = box->text();
}

void frmOptions::FocusField(QLineEdit* box) {
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

bool frmOptions::FieldLostFocus(QLineEdit* box) {
    // The result is used without a test for end(), so the box must be registered. Both callers
    // check that first.
    const auto rule = rules_.find(box);
    // onAccepted runs only for a text that is a number. For a band field it also stores the hour,
    // so a text that fails here reaches no table.
    bool ok = ambrix::ParseDecimal(box->text()).has_value();
    if (!ok) Warn(text::kInvalidData, this);
    if (ok && rule->second.onAccepted) ok = rule->second.onAccepted();
    if (ok) return true;
    // The text it had when it got the focus comes back, and so does the focus.
    box->setText(restore_[box]);
    // The focus is just on its way to another widget. Asking for it back is put off until that
    // move is finished, or the move would take it away again. If the box is destroyed first, the
    // call is dropped.
    QTimer::singleShot(0, box, [this, box] { FocusField(box); });
    return false;
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The window sees Ctrl+Tab before any of its controls.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier && widget != nullptr &&
            widget->window() == this && isVisible()) {
            // After the last tab the first one follows; removed tabs are not counted.
            const int next = tabs_->currentIndex() + 1 >= tabs_->count() ? 0 : tabs_->currentIndex() + 1;
            tabs_->setCurrentIndex(next);
            return true;
        }
    }
    // The window watches the whole application (for Ctrl+Tab), so its own
    // boxes' focus and keys arrive here too.
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Events of other windows and of unregistered boxes end here and go on as usual.
    if (box == nullptr || !rules_.contains(box)) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // The text to return to if the next entry is refused.
        restore_[box] = box->text();
        // A mouse click gives the focus first and then places the cursor, which would undo the
        // selection. Put off, the selection comes after the click.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
        break;
    case QEvent::FocusOut:
        // A warning takes the focus too and sends another FocusOut for the same box. The flag
        // keeps that from checking the text again and showing a second warning.
        if (!validating_) {
            validating_ = true;
            FieldLostFocus(box);
            validating_ = false;
        }
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter is used up only where a next field is named; elsewhere it goes on to the dialog.
        // Moving the focus brings a FocusOut, so the field left by Enter is checked like any
        // other.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && rules_[box].onEnter) {
            rules_[box].onEnter();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace garvel

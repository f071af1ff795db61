// The common-conditions window: its frame and tabs, the common page, loading
// the shared records into the controls and saving them, closing, and the
// focus rules every field of its pages follows. The band pages, the holiday
// calendar and the graph-scale pages have files of their own.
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

using ambrix::MessageButtons;
using ambrix::MessageIcon;

// Window row of the record's noise filters: the page lists wind speed, wind
// direction, rainfall; the record keeps them by meaning.
constexpr std::array<int, 3> kFilterOfRow = {ambrix::kFilterWindSpeed, ambrix::kFilterWindDirection,
                                             ambrix::kFilterPrecipitation};


// One row of the tab bar. The key is stored as the tab's data and is how SelectTab finds a tab;
// the page number indexes picOptions_ and is not the tab's position.
struct TabSpec {
    const char16_t* caption;
    const char16_t* key;
    const char16_t* toolTip;  // nullptr: the caption
    int page;
};
// The rows stand in display order. Page numbers skip 6, so the seventh tab, at position 6, holds
// page 7; code that means a page must go through picOptions_ and not through a tab index.
constexpr std::array<TabSpec, 7> kTabs = {{
    {u"共通設定", u"AirParam", nullptr, 0},
    {u"時間区分(1)、休日設定", u"Time_HoryDay", u"時間区分(大気質・気象・低周波空気振動)、休日設定", 1},
    {u"時間区分(2)", u"Time2", u"時間区分(騒音・振動)", 2},
    {u"大気質 帳票設定", u"AirGraph", nullptr, 3},
    {u"気象 帳票設定", u"ClimGraph", nullptr, 4},
    {u"水象 帳票設定", u"WaterGraph", nullptr, 5},
    {u"騒音・振動・低周波空気振動 帳票設定", u"Noise", nullptr, 7},
}};

using ambrix::Warn;

}  // namespace


// A pair of arrow buttons that keeps no value of its own. It emits stepped with +1 or -1 and does
// not apply min_ or max_ when it does so, so the receiver must keep the value in range.
UpDownButton::UpDownButton(int minimum, int maximum, QWidget* parent)
    : QWidget(parent), min_(minimum), max_(maximum) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        // Without focus the arrows leave the text box beside them focused, so a click does not set
        // off that box's lost-focus check. Auto-repeat makes a held arrow emit one step after
        // another.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(16, 11);
        layout->addWidget(b);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { emit stepped(1); });
    connect(down_, &QToolButton::clicked, this, [this] { emit stepped(-1); });
}

// Returns a reference to a function kept for the whole program, so a caller can put another action
// in its place. Load runs it when the program is already running. The default ends the event loop
// with exit code 1.
std::function<void()>& frmOptions::ProgramEnd() {
    static std::function<void()> end = [] {
        // Before the event loop runs, exit() would do nothing: the queued
        // call ends it as soon as it starts.
        QCoreApplication::exit(1);
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
    };
    return end;
}

// Fifteen significant digits hide the rounding noise of binary fractions: 0.3 - 0.1 is held as
// 0.19999999999999998 but comes out as "0.2". The test for zero also turns a negative zero into a
// plain "0".
QString frmOptions::DecimalText(double value) {
    if (value == 0.0) return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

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
    // Cleared first because not every slot gets a page: no row of kTabs names page 6, so that
    // pointer stays null.
    for (QWidget*& p : picOptions_) p = nullptr;
    for (const TabSpec& t : kTabs) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("picOptions%1").arg(t.page));
        picOptions_[static_cast<size_t>(t.page)] = page;
        const int index = tabs_->addTab(page, QString::fromUtf16(t.caption));
        // The key travels with the tab, so it still names the right one after ApplyItemGroups has
        // removed others and the positions have shifted.
        tabs_->tabBar()->setTabData(index, QString::fromUtf16(t.key));
        tabs_->setTabToolTip(index, QString::fromUtf16(t.toolTip != nullptr ? t.toolTip : t.caption));
    }
    // The builders fill pages made by the loop above, so they must come after it. They also
    // register their fields with AddField, which the event filter installed at the end relies on.
    BuildCommonPage(picOptions_[0]);
    BuildTimePage1(picOptions_[1]);
    BuildTimePage2(picOptions_[2]);
    BuildScalePages();

    cmdOK_ = new QPushButton(text::kSaveButton, this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel_ = new QPushButton(text::kClose, this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {cmdOK_, cmdCancel_}) {
        // In a QDialog, Enter presses the default button. With neither button a default or
        // auto-default, Enter in a text box can only run the field's own rule and never saves or
        // closes by accident.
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

    // Connected after the tabs are added, because adding the first tab to an empty tab widget
    // already emits currentChanged, and tbsOptions_Click would then run DataSinc before anything
    // is loaded.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { tbsOptions_Click(); });
    connect(&ambrix::ListingJobs(), &ambrix::ListingJobState::runningChanged, this, &frmOptions::JobRunningChanged);
    // The signal only reports changes, so a job that was already running when the window is made
    // has to be picked up here.
    JobRunningChanged(ambrix::ListingJobs().running());
    // The filter sits on the application object, so it sees the events of every widget in the
    // program; eventFilter must therefore sort out which ones concern this window.
    qApp->installEventFilter(this);
}

// Taken off before the members are destroyed, so that no event reaches eventFilter while rules_
// and restore_ are going away.
frmOptions::~frmOptions() { qApp->removeEventFilter(this); }

// ---- pages ---------------------------------------------------------------

void frmOptions::BuildCommonPage(QWidget* page) {
    // Lays out the common page and registers its fields. The controls get their values later, from
    // DataSet(0).
    auto* grid = new QGridLayout(page);

    auto* calmRow = new QHBoxLayout;
    calmRow->addWidget(new QLabel(QStringLiteral("静穏時風速："), page));
    txtCalm_ = NumberBox(page, QStringLiteral("txtCalm"));
    calmRow->addWidget(txtCalm_);
    calmRow->addWidget(new QLabel(QStringLiteral("m/s"), page));
    calmRow->addStretch();
    grid->addLayout(calmRow, 0, 0);
    // An empty rule leaves just the number check: Enter moves nowhere and no further test follows.
    AddField(txtCalm_, {});

    auto* classes = new QGroupBox(QStringLiteral("風速階級 (m/s)"), page);
    auto* cg = new QGridLayout(classes);
    // Seven classes need six boundaries. Row 1 starts at a fixed 0, and rows 2 to 7 start at boxes
    // 0 to 5. Rows 1 to 6 end at a label worked out from the box one row below: row 3 starts at
    // box 1 and ends at label 2, which follows box 2 in row 4. The last class has no upper end.
    for (int row = 1; row <= 7; ++row) {
        cg->addWidget(new QLabel(QStringLiteral("%1:").arg(row), classes), row - 1, 0);
        if (row == 1) {
            auto* zero = new QLabel(QStringLiteral("0"), classes);
            zero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cg->addWidget(zero, 0, 1);
        } else {
            const int i = row - 2;
            QLineEdit* box = NumberBox(classes, QStringLiteral("txtAirLank%1").arg(i));
            txtAirLank_[static_cast<size_t>(i)] = box;
            cg->addWidget(box, row - 1, 1);
            // Enter walks through the boxes in a ring, from box 5 back to box 0. The second
            // function refreshes the label that depends on this box and accepts every number;
            // whether the classes ascend is checked only on saving, by InputCheck.
            AddField(box, {[this, i] { FocusField(txtAirLank_[static_cast<size_t>((i + 1) % 6)]); },
                           [this, i] {
                               txtAirLank_LostFocus(i);
                               return true;
                           }});
        }
        cg->addWidget(new QLabel(QStringLiteral("～"), classes), row - 1, 2);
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
                      // Rounded the same way as when DataSet(1) stores the hour, so the value
                      // tested here is the value that ends up in the record.
                      const double v = RoundHalfEven(
                          ambrix::ValueConv(txtNSpecialTime_[static_cast<size_t>(j)]->text(), 0).toDouble());
                      // Returning false makes FieldLostFocus bring back the earlier text and the
                      // focus. cmdOK_Click runs this same test again, which is possible because it
                      // stores nothing.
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
            // Row k owns box 2k for the minimum and 2k + 1 for the maximum, so row 1 has boxes 2
            // and 3. DataSet, InputCheck and chkNoseFilter_Click all count on this numbering.
            const int j = 2 * k + side;
            QLineEdit* box = NumberBox(filters, QStringLiteral("txtAirFilter%1").arg(j));
            txtAirFilter_[static_cast<size_t>(j)] = box;
            fg->addWidget(box, k + 1, side == 0 ? 1 : 3);
            // Flipping the lowest bit gives the other box of the pair: 2 leads to 3 and 3 back to
            // 2.
            AddField(box, {[this, j] { FocusField(txtAirFilter_[static_cast<size_t>(j ^ 1)]); }, {}});
        }
        lblFilterTilde_[ks] = new QLabel(QStringLiteral("～"), filters);
        fg->addWidget(lblFilterTilde_[ks], k + 1, 2);
        // k is the row in the window. The place in the record comes from kFilterOfRow, so the two
        // must not be mixed.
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

// ---- loading, showing, closing ------------------------------------------

bool frmOptions::Show() {
    // Reading happens once per opening. While the window stays loaded, another call just brings it
    // to the front and keeps what was typed; cmdCancel_Click clears the flag so that the next
    // opening reads afresh.
    if (!loaded_) {
        loading_ = true;
        const bool loaded = Load();
        loading_ = false;
        if (!loaded) {
            // The window will not appear, so messages gathered during the failed load are dropped
            // and cannot turn up at a later opening.
            loadWarnings_.clear();
            return false;
        }
    }
    show();
    raise();
    activateWindow();
    // The list is emptied before the first message is shown, so a call arriving in the meantime
    // cannot show the same warnings twice. They wait until after show() so that they have a
    // visible window to stand over.
    const QStringList warnings = std::exchange(loadWarnings_, {});
    for (const QString& warning : warnings) Warn(warning, this);
    return true;
}

// Messages raised while Load runs are held back for Show; at other times they appear at once.
void frmOptions::Tell(const QString& text) {
    if (loading_)
        loadWarnings_ << text;
    else
        Warn(text, this);
}

// Fills the window from the files and the shared record. False means that the window must not be
// shown, and then loaded_ stays false.
bool frmOptions::Load() {
    if (PrevInstance()) {
        // The window is never shown: over the window that opened it, if any.
        Warn(text::kSecondInstance, QApplication::activeWindow());
        ProgramEnd()();
        return false;
    }
    // If another tab was current, this runs tbsOptions_Click and with it DataSinc, so it comes
    // before the scale options and the record are read.
    tabs_->setCurrentIndex(0);
    // Set by hand because no signal comes when the first tab was already the current one.
    tabTag_ = QStringLiteral("AirParam");
    choiceCount_ = 0;
    ambrix::ScaleOptRead(ScaleOpts());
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
    ApplyItemGroups();
    loaded_ = true;
    return true;
}

// Takes away what the program's item groups do not use. A flag of 0 means that the group is
// absent. Tabs are only removed here, never put back.
void frmOptions::ApplyItemGroups() {
    const auto& flags = ambrix::ItemNos().groupFlags;
    auto removeTab = [this](int page) {
        // Looked up by page, since every removal shifts the positions after it. A page already
        // removed gives -1 and is passed over, so a second load does no harm. QTabWidget does not
        // delete the page, so pointers to its controls stay valid.
        const int index = tabs_->indexOf(picOptions_[static_cast<size_t>(page)]);
        if (index >= 0) tabs_->removeTab(index);
    };
    if (flags[0] == 0) {
        removeTab(3);
        removeTab(4);
    }
    if (flags[1] == 0) PramNoiseEnable(false);
    if (flags[2] == 0) PramVibraEnable(false);
    if (flags[3] == 0) PramSonicEnable(false);
    // Groups 1 to 3 share one page. Each is disabled separately, and the tab itself goes only when
    // all three are absent.
    if (flags[1] == 0 && flags[2] == 0 && flags[3] == 0) removeTab(7);
    if (flags[4] == 0) removeTab(5);
}

void frmOptions::closeEvent(QCloseEvent* event) {
    // Only "閉じる" unloads the window (it drops unsaved scale changes).
    if (closing_)
        event->accept();
    else
        event->ignore();
}

// Esc in a QDialog calls reject, which would hide the window without passing through closeEvent.
// The empty body keeps the close button as the only way out.
void frmOptions::reject() {}

// Unsaved scale changes sit in the shared options, so they are undone by reading the file again.
// The common page needs no such step: its values reach the record only in DataSet(1).
void frmOptions::cmdCancel_Click() {
    ambrix::ScaleOptRead(ScaleOpts());
    // Raised just around close(), because closeEvent refuses every close request made while it is
    // down.
    closing_ = true;
    close();
    closing_ = false;
    loaded_ = false;
    emit unloaded();
}

// ---- record and files ----------------------------------------------------

QString frmOptions::DataSet(int index) {
    // Index 0 copies the shared record into the controls and reads the time tables; index 1 copies
    // the controls back and writes the tables. The result is empty on success, otherwise the
    // failure text. The record is a reference, so index 1 changes it in place.
    ambrix::ListOptions& r = ListOpts();
    if (index == 0) {
        txtCalm_->setText(DecimalText(r.calmSpeed));
        for (int i = 0; i < 6; ++i) {
            // Box i belongs to class i + 1. Class 0 starts at the fixed 0 of the first row, and
            // its entry is neither read nor written here.
            txtAirLank_[static_cast<size_t>(i)]->setText(DecimalText(r.windClass[static_cast<size_t>(i + 1)]));
            // Setting the text gives no focus event, so the label beside it has to be refreshed by
            // a direct call.
            txtAirLank_LostFocus(i);
        }
        for (int k = 0; k < 3; ++k) {
            const ambrix::NoiseFilter& f = r.filters[static_cast<size_t>(kFilterOfRow[static_cast<size_t>(k)])];
            // A lower limit of -1 marks a filter that is switched off. Its boxes show 0 and not
            // the marker, so switching the filter on starts from 0 to 0.
            const bool on = f.lower != -1.0;
            txtAirFilter_[static_cast<size_t>(2 * k)]->setText(on ? DecimalText(f.lower) : QStringLiteral("0"));
            txtAirFilter_[static_cast<size_t>(2 * k + 1)]->setText(on ? DecimalText(f.upper) : QStringLiteral("0"));
        }
        const bool special = r.specialStart != -1;
        txtNSpecialTime_[0]->setText(special ? QString::number(r.specialStart) : QStringLiteral("0"));
        txtNSpecialTime_[1]->setText(special ? QString::number(r.specialEnd) : QStringLiteral("0"));
        for (int k = 0; k < 3; ++k) {
            const ambrix::NoiseFilter& f = r.filters[static_cast<size_t>(kFilterOfRow[static_cast<size_t>(k)])];
            chkNoseFilter_[static_cast<size_t>(k)]->setChecked(f.lower != -1.0);
            // setChecked emits stateChanged only when the state really changes. The direct call
            // makes the boxes match even when the tick was already as wanted.
            chkNoseFilter_Click(k);
        }
        chkNSpecialTime_->setChecked(special);
        chkNSpecialTime_Click();

        // Starts from fresh tables, so bands edited but not saved in an earlier opening do not
        // carry over into this one.
        bands_ = TimeBandTables();
        const TableReadResult read = TimeTablesRead(bands_);
        if (read == TableReadResult::Missing) Tell(text::kTimeTableMissing);
        if (read == TableReadResult::Damaged) Tell(text::kTimeTableDamaged);
        for (QComboBox* month : cmbMonth_) {
            // Signals are blocked so that resetting the months does not run their handler; both
            // handlers are then called once, after both lists stand at their first entry.
            const QSignalBlocker block(month);
            month->setCurrentIndex(0);
        }
        cmbMonth_Click(0);
        cmbMonth_Click(1);
        tbsNoiseTime_Click();
        tbsSonicTime_Click();
        tbsVibraTime_Click();
        const QDate today = QDate::currentDate();
        calendar_->SetDatePosition(today);
        // Read back from the calendar instead of reusing today, so it is the date that the
        // calendar actually holds.
        lastClickDate_ = calendar_->DatePosition();
        txtHoryDay_[0]->setText(QString::number(today.year()));
        txtHoryDay_[1]->setText(QString::number(today.month()));
        calendarYear_ = static_cast<qint16>(today.year());
        HoryDaySet(0);
        CharenderChange();
        return {};
    }
    // Any index other than 0 and 1 does nothing and counts as success.
    if (index != 1) return {};
    r.calmSpeed = ambrix::ValueConv(txtCalm_->text(), 0).toDouble();
    for (int i = 0; i < 6; ++i)
        r.windClass[static_cast<size_t>(i + 1)] = ambrix::ValueConv(txtAirLank_[static_cast<size_t>(i)]->text(), 0).toDouble();
    for (int k = 0; k < 3; ++k) {
        ambrix::NoiseFilter& f = r.filters[static_cast<size_t>(kFilterOfRow[static_cast<size_t>(k)])];
        if (!chkNoseFilter_[static_cast<size_t>(k)]->isChecked()) {
            // Both limits become -1, so numbers left in the boxes of a switched-off filter are not
            // kept; at the next load they show as 0.
            f.lower = f.upper = -1.0;
        } else {
            f.lower = ambrix::ValueConv(txtAirFilter_[static_cast<size_t>(2 * k)]->text(), 0).toDouble();
            f.upper = ambrix::ValueConv(txtAirFilter_[static_cast<size_t>(2 * k + 1)]->text(), 0).toDouble();
        }
    }
    if (!chkNSpecialTime_->isChecked()) {
        // The same marker as for the filters: -1 means that no special time applies.
        r.specialStart = r.specialEnd = -1;
    } else {
        // The boxes were refused beyond the field's range when they lost
        // the focus; the save checked them again.
        r.specialStart = static_cast<qint32>(RoundHalfEven(ambrix::ValueConv(txtNSpecialTime_[0]->text(), 0).toDouble()));
        r.specialEnd = static_cast<qint32>(RoundHalfEven(ambrix::ValueConv(txtNSpecialTime_[1]->text(), 0).toDouble()));
    }
    // The record is already updated at this point, so a failure concerns the time table file
    // alone.
    if (TimeTableWrite(bands_) != TableWriteResult::Written) return text::kTimeTableNotSaved;
    return {};
}

// Called once by the constructor and then at each start and end of a listing job.
void frmOptions::JobRunningChanged(bool running) {
    // The engine reads "Time.tbt", "Calender.tbt" and "Scale.opt" while it
    // runs: none of them is rewritten under it.
    cmdOK_->setEnabled(!running);
    if (txtHoryDay_[0] != nullptr) txtHoryDay_[0]->setEnabled(!running);
}

// Saves in stages: refuse while a job runs, check the texts, warn about wrong order, move the
// pages' values over, then write each file. Only the first two stages can stop the save.
void frmOptions::cmdOK_Click() {
    if (ambrix::ListingJobs().running()) {
        Warn(text::kSaveWhileJobRuns, this);
        return;
    }
    // A box whose text is no longer a number (a click on the button may
    // come while its warning is up) is never saved.
    // Only the common page's texts are read on saving; the band fields
    // stored their hours when they lost the focus.
    for (const auto& [box, rule] : rules_) {
        // Disabled boxes are skipped because DataSet(1) stores -1 for a switched-off filter or
        // special time and never reads their text. Boxes outside the common page are left alone
        // for the reason above.
        if (!box->isEnabled() || !picOptions_[0]->isAncestorOf(box)) continue;
        const bool number = ambrix::ParseDecimal(box->text()).has_value();
        if (!number) Warn(text::kInvalidData, this);
        // The special time's range check stores nothing; a band field's
        // acceptance would store into the block shown, so it is not rerun.
        const bool special = box == txtNSpecialTime_[0] || box == txtNSpecialTime_[1];
        // The range test runs only on a real number, and it shows its own warning. The first box
        // that fails ends the save with nothing written.
        if (!number || (special && !rule.onAccepted())) {
            // The box's page is brought to the front first, since the user may have pressed the
            // button from another tab and would not see the focus.
            for (int t = 0; t < tabs_->count(); ++t)
                if (tabs_->widget(t)->isAncestorOf(box)) tabs_->setCurrentIndex(t);
            FocusField(box);
            return;
        }
    }
    // The order checks warn; the values are saved as typed.
    if (!InputCheck(0)) InputCheck(1);

    // Runs before any writing, so that pending edits of the current page are taken over into what
    // is saved.
    DataSinc();
    QStringList failed;
    // Every file is tried even when an earlier one failed. The names of the failed ones are
    // collected, so the closing message tells the user exactly what was not saved.
    const QString bands = DataSet(1);
    if (!bands.isEmpty()) failed << QStringLiteral("Time.tbt");
    if (!ambrix::ScaleOptWrite(ScaleOpts())) failed << QStringLiteral("Scale.opt");
    if (!HoryDaySet(1)) failed << QStringLiteral("Calender.tbt");
    // The list writer is optional. Its own text explains the failure, so it is shown as well as
    // the file name in the summary.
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

// Returns true when something was out of order, after warning and moving the focus to the box.
// Mode 0 covers the common page and mode 1 the bands. The caller tries mode 1 only if mode 0 found
// nothing, so one save gives at most one such warning.
bool frmOptions::InputCheck(int mode) {
    auto fail = [this](const QString& message, const QString& key, QLineEdit* box) {
        Warn(message, this);
        SelectTab(key);
        FocusField(box);
        return true;
    };
    auto num = [](QLineEdit* box) { return ambrix::ValueConv(box->text(), 0).toDouble(); };
    if (mode == 0) {
        // Starting from 0 makes a negative first boundary count as out of order. Equal neighbours
        // pass. With 1, 2, 1.5 the third box is reported, since 1.5 is below 2.
        double previous = 0.0;
        for (QLineEdit* box : txtAirLank_) {
            if (num(box) < previous) return fail(text::kClassOrder, QStringLiteral("AirParam"), box);
            previous = num(box);
        }
        if (num(txtNSpecialTime_[0]) > num(txtNSpecialTime_[1]))
            return fail(text::kSpecialTimeOrder, QStringLiteral("AirParam"), txtNSpecialTime_[0]);
        for (int k = 0; k < 3; ++k) {
            // The limits of a switched-off filter are not stored, so their order does not matter.
            if (!chkNoseFilter_[static_cast<size_t>(k)]->isChecked()) continue;
            QLineEdit* low = txtAirFilter_[static_cast<size_t>(2 * k)];
            if (num(low) > num(txtAirFilter_[static_cast<size_t>(2 * k + 1)]))
                return fail(text::kFilterOrder, QStringLiteral("AirParam"), low);
        }
        return false;
    }
    if (mode == 1) {
        // Boxes 0 to 5 form three separate start and end pairs, while 6 to 9 form one rising chain
        // and so need three comparisons. Only the hours now in the boxes are compared, not the
        // other blocks held in bands_.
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
    // The keys come in the present tab order, so a position in this list is also a tab index;
    // SelectTab depends on that.
    QStringList keys;
    for (int i = 0; i < tabs_->count(); ++i) keys << tabs_->tabBar()->tabData(i).toString();
    return keys;
}

// False means that the key belongs to no tab at the moment, for instance because ApplyItemGroups
// removed it; the current tab then stays.
bool frmOptions::SelectTab(const QString& key) {
    const int index = static_cast<int>(TabKeys().indexOf(key));
    if (index < 0) return false;
    tabs_->setCurrentIndex(index);
    return true;
}

void frmOptions::tbsOptions_Click() {
    // DataSinc must run before tabTag_ changes: until then the tag still names the tab being left,
    // although the tab widget already shows the new one.
    DataSinc();
    tabTag_ = tabs_->tabBar()->tabData(tabs_->currentIndex()).toString();
}

// ---- the common page's fields -----------------------------------------------

void frmOptions::txtAirLank_LostFocus(int i) {
    const double value = ambrix::ValueConv(txtAirLank_[static_cast<size_t>(i)]->text(), 0).toDouble();
    // Speeds are kept to 0.1 m/s: a class ends 0.1 below the next one.
    lblAirLank_[static_cast<size_t>(i)]->setText(value > 0.0 ? DecimalText(value - 0.1) : QStringLiteral("0"));
}

// Only enables or disables the row; the numbers stay in the boxes, so switching a filter off and
// on again loses nothing before the window is closed.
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

// ---- the shared focus rules ---------------------------------------------------

void frmOptions::AddField(QLineEdit* box, FieldRule rule) {
    rules_[box] = std::move(rule);
    // Gives the box a text to return to from the start; each time it gains the focus the entry is
    // renewed.
    restore_[box] = box->text();
}

void frmOptions::FocusField(QLineEdit* box) {
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

// Returns true when the text stands. The box must be registered in rules_, which eventFilter
// checks before it calls. The field's own rule runs only on a valid number, so it need not deal
// with other text.
bool frmOptions::FieldLostFocus(QLineEdit* box) {
    const auto rule = rules_.find(box);
    bool ok = ambrix::ParseDecimal(box->text()).has_value();
    if (!ok) Warn(text::kInvalidData, this);
    if (ok && rule->second.onAccepted) ok = rule->second.onAccepted();
    if (ok) return true;
    // The text it had when it got the focus comes back, and so does the focus.
    box->setText(restore_[box]);
    // Qt is still moving the focus when this runs, so taking it back at once would be overridden;
    // the zero timer waits until the move is done. With the box as context, the call is dropped if
    // the box is destroyed first.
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
            // Past the last tab it wraps to the first: with seven tabs, index 6 leads to 0.
            // Returning true keeps the tab widget from handling the same key and moving on once
            // more.
            const int next = tabs_->currentIndex() + 1 >= tabs_->count() ? 0 : tabs_->currentIndex() + 1;
            tabs_->setCurrentIndex(next);
            return true;
        }
    }
    // The window watches the whole application (for Ctrl+Tab), so its own
    // boxes' focus and keys arrive here too.
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Guards all the code below: past this line the box surely has a rule, so looking it up cannot
    // add an empty entry for a stranger's box.
    if (box == nullptr || !rules_.contains(box)) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        restore_[box] = box->text();
        // Delayed because a mouse click that gives the focus also places the cursor afterwards,
        // which would undo a selection made here.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
        break;
    case QEvent::FocusOut:
        // A warning shown by the check moves the focus itself and can cause further FocusOut
        // events. The flag keeps those from starting a second check inside the first.
        if (!validating_) {
            validating_ = true;
            FieldLostFocus(box);
            validating_ = false;
        }
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // The move to the next box makes this one lose the focus, so Enter passes through the same
        // check as a click elsewhere. Fields without an Enter action let the key go on as usual.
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

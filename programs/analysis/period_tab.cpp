// The period tab: its controls, the checks before a chart is drawn, the
// chart windows of every kind and the exclusion lists.
#include "period_tab.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "chart/chart_canvas.h"
#include "chart_texts.h"
#include "control_utils.h"
#include "damaged_months.h"
#include "date_roll.h"
#include "frmDayList.h"
#include "frmTermSet.h"
#include "frmWind.h"
#include "hollet_texts.h"
#include "message_sink.h"

namespace hollet {
namespace {

// Where an entry keeps the tick the tab last acted on.
constexpr int kTickInForce = Qt::UserRole + 1;

// Stores data under Qt::UserRole, where Entries reads it back. kTickInForce is left unset; a
// missing value reads as false, which fits the unticked state an entry starts in.
QListWidgetItem* CheckItem(const QString& text, int data) {
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, data);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return item;
}

// Counts afresh on each call, so from OnListChanged the result already includes the tick that was
// just made.
int Ticked(const QListWidget* list) {
    int n = 0;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) ++n;
    return n;
}

}  // namespace

// Each member pointer refers either to the caller's variable or, where the caller passes null, to
// the tab's own copy in own_. The other methods can therefore dereference m_ without a test. A
// variable handed in must stay alive as long as the tab uses it.
PeriodTab::PeriodTab(const PeriodTabControls& controls, const PeriodTabMembers& members, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("PeriodTab"));
    m_.StDate = members.StDate ? members.StDate : &own_.StDate;
    m_.EdDate = members.EdDate ? members.EdDate : &own_.EdDate;
    m_.MaxRow = members.MaxRow ? members.MaxRow : &own_.MaxRow;
    m_.GraphOpen = members.GraphOpen ? members.GraphOpen : &own_.GraphOpen;
    m_.GraphForm = members.GraphForm ? members.GraphForm : &own_.GraphForm;
    m_.TermForm = members.TermForm ? members.TermForm : &own_.TermForm;
    m_.StaItemFlg = members.StaItemFlg ? members.StaItemFlg : &own_.StaItemFlg;
    m_.AllSelFlg = members.AllSelFlg ? members.AllSelFlg : &own_.AllSelFlg;
    m_.DrawFlg = members.DrawFlg ? members.DrawFlg : &own_.DrawFlg;
    // Comes after the pointers are set, because the slots connected in here work through m_.
    BuildControls(controls);
}

// The chart windows and exclusion tables are children of the tab's window
// and end with it; the members may belong to a window already being taken
// apart, so they are not touched here.
PeriodTab::~PeriodTab() = default;

// Gives nullptr for a kind outside the slots, for an empty slot and for an object that is not a
// ChartWindow, so callers test the result instead of the index.
ChartWindow* PeriodTab::GraphForm(int kind) const {
    if (kind < 0 || kind >= kGraphSlots) return nullptr;
    return qobject_cast<ChartWindow*>((*m_.GraphForm)[static_cast<size_t>(kind)].data());
}

frmTermSet* PeriodTab::TermForm(int index) const {
    if (index < 0 || index > 2) return nullptr;
    return qobject_cast<frmTermSet*>((*m_.TermForm)[static_cast<size_t>(index)].data());
}

void PeriodTab::Warn(const QString& message) {
    ambrix::ShowMessage(message, ambrix::MessageIcon::Warning, ambrix::MessageButtons::Ok, this);
}

// Takes over the controls the caller supplies and creates those left null. Supplied widgets are
// placed in the tab's layouts as well, which makes them children of the tab's panels. The signals
// are connected last, when every control exists.
void PeriodTab::BuildControls(const PeriodTabControls& controls) {
    c_ = controls;
    if (c_.lstStaName == nullptr) {
        c_.lstStaName = new QListWidget(this);
        c_.lstStaName->setObjectName(QStringLiteral("lstStaName0"));
    }
    if (c_.lstItemName == nullptr) {
        c_.lstItemName = new QListWidget(this);
        c_.lstItemName->setObjectName(QStringLiteral("lstItemName0"));
    }
    // Only a combo box made here gets the three kinds and starts at index 1; a supplied one keeps
    // its own entries and selection.
    if (c_.csbDataType == nullptr) {
        c_.csbDataType = new QComboBox(this);
        c_.csbDataType->setObjectName(QStringLiteral("csbDataType3"));
        for (int k = 0; k < 3; ++k) c_.csbDataType->addItem(text::kDataKinds[k], k);
        c_.csbDataType->setCurrentIndex(1);
    }
    // Slots 0 to 2 are the year, month and day of the start, 3 to 5 those of the end. The object
    // names count from 3, so slot 0 is txtDate3 and slot 5 is txtDate8. The year boxes, i = 0 and
    // 3, are the wider ones.
    for (size_t i = 0; i < 6; ++i) {
        if (c_.txtDate[i] == nullptr) {
            c_.txtDate[i] = new QLineEdit(this);
            c_.txtDate[i]->setObjectName(QStringLiteral("txtDate%1").arg(i + 3));
            c_.txtDate[i]->setFixedWidth(i % 3 == 0 ? 48 : 32);
        }
        // dateWidgets is what goes into the layout, txtDate is what is read. They differ only if
        // the caller supplies a separate widget for a box; otherwise the box itself is laid out.
        if (c_.dateWidgets[i] == nullptr) c_.dateWidgets[i] = c_.txtDate[i];
    }

    auto* stations = new QWidget(this);
    auto* stationColumn = new QVBoxLayout(stations);
    stationColumn->setContentsMargins(0, 0, 0, 0);
    stationColumn->addWidget(new QLabel(text::kStationHeading, stations));
    stationColumn->addWidget(new QLabel(text::kStationHeadingNote, stations));
    stationColumn->addWidget(c_.lstStaName, 1);

    auto* items = new QWidget(this);
    auto* itemColumn = new QVBoxLayout(items);
    itemColumn->setContentsMargins(0, 0, 0, 0);
    itemColumn->addWidget(new QLabel(text::kItemHeading, items));
    itemColumn->addWidget(new QLabel(QString(), items));
    itemColumn->addWidget(c_.lstItemName, 1);

    // Series mode, period, data kind and the redraw button.
    auto* settings = new QWidget(this);
    auto* settingColumn = new QVBoxLayout(settings);
    settingColumn->setContentsMargins(0, 0, 0, 0);
    settingColumn->addWidget(new QLabel(text::kSeriesModeCaption, settings));
    auto* modeRow = new QHBoxLayout;
    optStaItem_[0] = new QRadioButton(text::kStationModeCaption, settings);
    optStaItem_[0]->setObjectName(QStringLiteral("optStaItem0"));
    optStaItem_[1] = new QRadioButton(text::kItemModeCaption, settings);
    optStaItem_[1]->setObjectName(QStringLiteral("optStaItem1"));
    optStaItem_[0]->setChecked(true);
    modeRow->addWidget(optStaItem_[0]);
    modeRow->addWidget(optStaItem_[1]);
    modeRow->addStretch(1);
    settingColumn->addLayout(modeRow);
    settingColumn->addSpacing(8);
    settingColumn->addWidget(new QLabel(text::kPeriodCaption, settings));
    for (size_t date = 0; date < 2; ++date) {
        auto* row = new QHBoxLayout;
        row->setSpacing(2);
        for (size_t part = 0; part < 3; ++part) {
            // date * 3 + part picks the slot: the day of the end date is 1 * 3 + 2 = 5.
            row->addWidget(c_.dateWidgets[date * 3 + part]);
            if (part < 2) row->addWidget(new QLabel(QStringLiteral("/"), settings));
        }
        if (date == 0) row->addWidget(new QLabel(text::kDateSeparator, settings));
        row->addStretch(1);
        settingColumn->addLayout(row);
    }
    settingColumn->addSpacing(8);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(new QLabel(text::kDataKindCaption, settings));
    kindRow->addWidget(c_.csbDataType);
    kindRow->addStretch(1);
    settingColumn->addLayout(kindRow);
    settingColumn->addSpacing(8);
    cmdReDraw_ = new QPushButton(text::kReDraw, settings);
    cmdReDraw_->setObjectName(QStringLiteral("cmdReDraw"));
    // Starts disabled because no chart is open yet. GraphDlgOpen enables the button and
    // ReDrawEnable disables it again after the last chart has gone.
    cmdReDraw_->setEnabled(false);
    settingColumn->addWidget(cmdReDraw_, 0, Qt::AlignLeft);
    settingColumn->addStretch(1);

    // The two exclusion frames share the height.
    const auto frame = [this](const QString& caption, const QString& label, const char* listName,
                              QPushButton** selectButtons, QPushButton*& mask, QListWidget*& list) {
        auto* box = new QGroupBox(caption, this);
        auto* grid = new QGridLayout(box);
        grid->addWidget(new QLabel(label, box), 0, 0);
        list = new QListWidget(box);
        list->setObjectName(QLatin1String(listName));
        // The list spans rows 1 to 5. Beside it the three selection buttons take rows 1 to 3 and
        // the detail button row 5.
        grid->addWidget(list, 1, 0, 5, 1);
        // The order of the captions is a contract with ExclusionListSet, which takes index 0 as
        // tick all, 1 as clear all and 2 as invert.
        const QString captions[] = {text::kSelectAll, text::kClearAll, text::kInvert};
        for (int i = 0; i < 3; ++i) {
            selectButtons[i] = new QPushButton(captions[i], box);
            grid->addWidget(selectButtons[i], 1 + i, 1);
        }
        mask = new QPushButton(text::kMaskDetail, box);
        grid->addWidget(mask, 5, 1, Qt::AlignBottom);
        grid->setColumnStretch(0, 1);
        return box;
    };
    Frame1_ = frame(text::kHourFrame, text::kHourFrameLabel, "lstTimeSel", cmdTimeSel_, cmdMask_[0], lstTimeSel_);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    Frame2_ = frame(text::kDayFrame, text::kDayFrameLabel, "lstDateSel", cmdDateSel_, cmdMask_[1], lstDateSel_);
    Frame2_->setObjectName(QStringLiteral("Frame2"));
    for (int i = 0; i < 3; ++i) {
        cmdTimeSel_[i]->setObjectName(QStringLiteral("cmdTimeSel%1").arg(i));
        cmdDateSel_[i]->setObjectName(QStringLiteral("cmdDateSel%1").arg(i));
    }
    cmdMask_[0]->setObjectName(QStringLiteral("cmdMask0"));
    cmdMask_[1]->setObjectName(QStringLiteral("cmdMask1"));

    // The 24 hours, each the hour that ends at its o'clock, in columns.
    lstTimeSel_->setFlow(QListView::TopToBottom);
    lstTimeSel_->setWrapping(true);
    lstTimeSel_->setResizeMode(QListView::Adjust);
    // The label is one ahead of the index: h = 0 shows 01:00 and h = 23 shows 24:00. The row
    // equals h, and TermSet passes that row on as the hour to exclude.
    for (int h = 0; h < 24; ++h)
        lstTimeSel_->addItem(CheckItem(QStringLiteral("%1:00").arg(h + 1, 2, 10, QLatin1Char('0')), h));
    lstDateSel_->setFlow(QListView::TopToBottom);
    lstDateSel_->setResizeMode(QListView::Adjust);
    // Resize events go to the list itself, so the tab needs the filter to see them and set the
    // wrapping.
    lstDateSel_->installEventFilter(this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(stations, 0, 0);
    layout->addWidget(items, 0, 1);
    layout->addWidget(settings, 0, 2);
    auto* frames = new QVBoxLayout;
    frames->addWidget(Frame1_, 1);
    frames->addWidget(Frame2_, 1);
    layout->addLayout(frames, 0, 3);
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(1, 2);
    layout->setColumnStretch(2, 2);
    layout->setColumnStretch(3, 5);

    // All four lists share one slot, which tells them apart by the entry's list. itemChanged also
    // comes for changes made by code, hence the guard and the flags tested in OnListChanged.
    connect(c_.lstStaName, &QListWidget::itemChanged, this, &PeriodTab::OnListChanged);
    connect(c_.lstItemName, &QListWidget::itemChanged, this, &PeriodTab::OnListChanged);
    connect(lstTimeSel_, &QListWidget::itemChanged, this, &PeriodTab::OnListChanged);
    connect(lstDateSel_, &QListWidget::itemChanged, this, &PeriodTab::OnListChanged);
    // clicked is used rather than toggled because setChecked does not emit it; optStaItem_Click
    // can set the button without calling itself again.
    for (int i = 0; i < 2; ++i)
        connect(optStaItem_[i], &QRadioButton::clicked, this, [this, i] { optStaItem_Click(i); });
    connect(cmdReDraw_, &QPushButton::clicked, this, [this] { cmdReDraw_Click(); });
    for (int i = 0; i < 3; ++i) {
        connect(cmdTimeSel_[i], &QPushButton::clicked, this, [this, i] { cmdTimeSel_Click(i); });
        connect(cmdDateSel_[i], &QPushButton::clicked, this, [this, i] { cmdDateSel_Click(i); });
    }
    for (int i = 0; i < 2; ++i) connect(cmdMask_[i], &QPushButton::clicked, this, [this, i] { cmdMask_Click(i); });
}

// At 15 twips to the pixel the limit is 3000 / 15 = 200 pixels: a width of 200 stays in one
// column, 201 wraps. The event is only observed and goes on to the list, which still has to lay
// itself out.
bool PeriodTab::eventFilter(QObject* watched, QEvent* event) {
    // Two columns of days once the list is wider than 3000 twips.
    if (watched == lstDateSel_ && event->type() == QEvent::Resize)
        lstDateSel_->setWrapping(lstDateSel_->width() > 3000 / 15);
    return QWidget::eventFilter(watched, event);
}

// Takes the numbers used in the object names, 3 to 8, and maps them to slots 0 to 5; any other
// index gives nullptr.
QLineEdit* PeriodTab::txtDate(int index) const {
    return index >= 3 && index <= 8 ? c_.txtDate[static_cast<size_t>(index - 3)] : nullptr;
}

// Copies text, data and tick of every entry, unticked ones included, so the series are built from
// a snapshot and not from the live list.
std::vector<GraphListEntry> PeriodTab::Entries(QListWidget* list) const {
    std::vector<GraphListEntry> entries;
    entries.reserve(static_cast<size_t>(list->count()));
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        entries.push_back({item->text(), item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked});
    }
    return entries;
}

// Both dates are usable only when the result is true. An empty or non-numeric box fails before
// either output is written; an invalid date fails after both are. The order of the dates is not
// tested, so a reversed period still returns true and callers must check for it.
bool PeriodTab::PeriodFromBoxes(QDate* start, QDate* end) const {
    qint64 parts[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        parts[i] = c_.txtDate[i]->text().trimmed().toLongLong(&ok);
        if (!ok) return false;
    }
    *start = ambrix::RollDate(parts[0], parts[1], parts[2]);
    *end = ambrix::RollDate(parts[3], parts[4], parts[5]);
    return start->isValid() && end->isValid();
}

// Puts into force a period that was typed but not yet taken over. Unreadable boxes are left alone
// without a message; the callers do the warning.
void PeriodTab::PendingPeriodApply() {
    QDate start, end;
    if (PeriodFromBoxes(&start, &end)) ListFileChange();  // nothing changes for the period in force
}

// Returns the row of the first ticked item, or -1 after one warning. With rows 2 and 5 ticked the
// result is 2, so callers must test for >= 0, as row 0 is a valid answer. A null list counts as
// one without ticks, and stations are checked first so that only one message appears.
int GraphListsCheck(const QListWidget* stations, const QListWidget* items, QWidget* parent) {
    const auto warn = [parent](const QString& message) {
        ambrix::ShowMessage(message, ambrix::MessageIcon::Warning, ambrix::MessageButtons::Ok, parent);
    };
    if (stations == nullptr || Ticked(stations) == 0) {
        warn(text::kNoStationChecked);
        return -1;
    }
    for (int i = 0; items != nullptr && i < items->count(); ++i)
        if (items->item(i)->checkState() == Qt::Checked) return i;
    warn(text::kNoItemChecked);
    return -1;
}

// Only index 0 is served; any other gives -1 without a message.
int PeriodTab::GraphDataCheck(int index) {
    if (index != 0) return -1;
    return GraphListsCheck(c_.lstStaName, c_.lstItemName, this);
}

// Returns 0 if the chart kind given by index can be drawn for the period in the boxes, and -1
// after a warning.
int PeriodTab::GraphDateCheck(int index) {
    // Must come before the boxes are read: it brings the day list and the exclusion masks in line
    // with the period that is about to be checked.
    PendingPeriodApply();
    QDate start, end;
    if (!PeriodFromBoxes(&start, &end)) {
        Warn(text::kPeriodUnreadable);
        return -1;
    }
    *m_.StDate = start;
    *m_.EdDate = end;
    // The verdict depends on the chart kind as well as the dates. StDate and EdDate are already
    // stored at this point, so they follow the boxes even when the period is refused.
    const PeriodVerdict verdict = GraphPeriodCheck(index, start, end);
    if (verdict != PeriodVerdict::Ok) {
        Warn(PeriodVerdictText(verdict));
        return -1;
    }
    return 0;
}

// Opens and registers the window but draws nothing into it; the drawing is done by GraphDlgDraw.
// Valid kinds start at 1.
void PeriodTab::GraphDlgOpen(int index) {
    if (index < 1 || index > kGraphKinds) return;
    if (ChartWindow* open = GraphForm(index)) {  // one window per kind
        open->raise();
        return;
    }
    // The parent is the tab's top-level window, not the tab. The casts give both branches of the
    // conditional one common type, which it needs to compile.
    ChartWindow* form = IsWindRoseKind(index) ? static_cast<ChartWindow*>(new frmWind(window()))
                                              : static_cast<ChartWindow*>(new frmDayList(window()));
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->TitleSet(index);
    // Closing by the user and closing by GraphDlgClose both end up here, so the slots are cleared
    // in either case. With the tab as context the connection ends with it, and a window closed
    // later calls nothing.
    connect(form, &ChartWindow::chartClosed, this, [this](int kind) { GraphDlgFlag0(kind); });
    (*m_.GraphForm)[static_cast<size_t>(index)] = form;
    form->show();
    (*m_.GraphOpen)[static_cast<size_t>(index)] = 1;
    if (!cmdReDraw_->isEnabled()) cmdReDraw_->setEnabled(true);
}

// Only ever disables the button; enabling it is left to GraphDlgOpen.
void PeriodTab::ReDrawEnable() {
    bool any = false;
    for (int k = kDayGraph; k <= kWeekGraph; ++k) any = any || (*m_.GraphOpen)[static_cast<size_t>(k)] != 0;
    if (cmdReDraw_->isEnabled() && !any) cmdReDraw_->setEnabled(false);
}

void PeriodTab::GraphDlgClose(int index) {
    if (index < 1 || index > kGraphKinds || (*m_.GraphOpen)[static_cast<size_t>(index)] == 0) return;
    // The slots are cleared once more below, so they are also emptied when the flag is set but no
    // window is left to send a report.
    if (ChartWindow* form = GraphForm(index)) form->close();  // reports through GraphDlgFlag0
    (*m_.GraphForm)[static_cast<size_t>(index)] = nullptr;
    (*m_.GraphOpen)[static_cast<size_t>(index)] = 0;
    ReDrawEnable();
}

// The flag must be cleared before GraphDlgFlag and ReDrawEnable run, because both read it: the
// first then signals the chart as closed, the second no longer counts it.
void PeriodTab::GraphDlgFlag0(int index) {
    if (index < 1 || index > kGraphKinds) return;
    (*m_.GraphOpen)[static_cast<size_t>(index)] = 0;
    (*m_.GraphForm)[static_cast<size_t>(index)] = nullptr;
    GraphDlgFlag(index);
    ReDrawEnable();
}

void PeriodTab::GraphDlgFlag(int index) {
    if (index < kDayGraph || index > kWeekGraph) return;
    emit graphStateChanged(index, (*m_.GraphOpen)[static_cast<size_t>(index)] == 1);
}

// Turns the boxes, lists and data kind into a GraphCondition and hands it to ChartBuild. It gives
// no warning of its own and simply returns when there is no window or no readable period;
// GraphDlgChange makes the checks with messages beforehand.
void PeriodTab::GraphDlgDraw(int index) {
    if (index < 1 || index > kGraphKinds) return;
    ChartWindow* form = GraphForm(index);
    if (form == nullptr) return;
    ambrix::ChartCanvas& canvas = form->Canvas();
    GraphCondition condition;
    if (!PeriodFromBoxes(&condition.StartDate, &condition.EndDate)) return;
    const QString dateFormat = QStringLiteral("yyyy/MM/dd");
    // Labels are looked up by name and skipped when the canvas has none of that name, so one
    // routine serves windows with different labels.
    if (ambrix::ChartLabel* date = canvas.Label(QStringLiteral("Date")))
        date->text =
            condition.StartDate.toString(dateFormat) + text::kDateSeparator + condition.EndDate.toString(dateFormat);
    const int unitFlag = index == kDayWind || index == kTimeWind ? 0 : 1;
    // Any value other than kItemMode counts as station mode, as it does in OnListChanged.
    const int mode = *m_.StaItemFlg == kItemMode ? kItemMode : kStationMode;
    GraphLabels labels;
    if (!GraphSeriesBuild(mode, Entries(c_.lstStaName), Entries(c_.lstItemName), unitFlag, unitOf_, condition,
                          labels)) {
        // The date label has already been changed, so the chart is repainted even though no series
        // could be built.
        form->Chart().update();
        return;
    }
    if (ambrix::ChartLabel* l = canvas.Label(QStringLiteral("Label2"))) l->visible = labels.stationCaptionShown;
    if (ambrix::ChartLabel* l = canvas.Label(QStringLiteral("StaName"))) l->text = labels.stationName;
    if (ambrix::ChartLabel* l = canvas.Label(QStringLiteral("ItemName"))) l->text = labels.itemName;
    if (ambrix::ChartLabel* l = canvas.Label(QStringLiteral("ItemMark"))) l->text = labels.itemUnit;
    // currentIndex is -1 when nothing is selected; that is taken as kind 0.
    condition.DataKind = static_cast<int16_t>(std::max(0, c_.csbDataType->currentIndex()));
    DamagedMonthReport damaged(this);
    // Items holds two values for each series, six places apart: series 1 uses entries 1 and 7. The
    // clamp keeps k within the series limit whatever Count says.
    for (int k = 0; k < std::clamp<int>(condition.Count, 0, kMaxGraphSeries); ++k) {
        // The air items' days end with hour 0 of the day after.
        const bool air = condition.Items[static_cast<size_t>(k)] < 30;
        // For a period ending on 31 March the range of an air item ends on 1 April and so takes in
        // the following month too.
        damaged.Add(condition.Items[static_cast<size_t>(6 + k)], condition.DataKind, condition.StartDate,
                    air ? condition.EndDate.addDays(1) : condition.EndDate);
    }
    ChartBuild(index, canvas, condition);
    // The builder may let events run: the window may have closed meanwhile.
    if (ChartWindow* still = GraphForm(index)) still->Chart().update();
}

// DrawFlg stays at 1 for the whole pass, which makes GraphDlgChange note new changes instead of
// starting a nested redraw. GraphOpen is tested again for each kind, as a window may close while
// an earlier chart is being built.
void PeriodTab::DrawOpen(const std::vector<int>& kinds) {
    *m_.DrawFlg = 1;
    for (int k : kinds)
        if ((*m_.GraphOpen)[static_cast<size_t>(k)] == 1) GraphDlgDraw(k);
    // Runs the waiting events while DrawFlg is still 1, so a tick made during the drawing lands in
    // pendingChange_.
    QCoreApplication::processEvents();
    *m_.DrawFlg = 0;
}

// flg names what changed: 0 redraws every open chart, 1 the day charts that depend on the excluded
// hours, 2 the time and week charts that depend on the excluded days.
void PeriodTab::GraphDlgChange(int flg) {
    if (flg < 0 || flg > 2) return;
    // pendingChange_ is -1 when nothing waits. A 1 followed by another 1 stays 1, while a 1
    // followed by a 2 becomes 0.
    if (*m_.DrawFlg == 1) {
        // A change during a redraw is drawn once the redraw has ended; two
        // different changes make one redraw of everything.
        pendingChange_ = pendingChange_ < 0 || pendingChange_ == flg ? flg : 0;
        return;
    }
    std::vector<int> kinds;
    // The period is checked only once the lists have passed, so the user gets one message at a
    // time.
    const auto checked = [&](int checkKind) { return GraphDataCheck(0) >= 0 && GraphDateCheck(checkKind) >= 0; };
    if (flg == 0) {
        for (int k = kDayGraph; k <= kWeekGraph; ++k) {
            if ((*m_.GraphOpen)[static_cast<size_t>(k)] != 1) continue;
            // The first kind refused ends the whole change before anything is drawn; the charts
            // are redrawn together or not at all.
            if (!checked(k)) return;
            kinds.push_back(k);
        }
    } else {
        const std::vector<int> concerned =
            flg == 1 ? std::vector<int>{kDayGraph, kDayWind} : std::vector<int>{kTimeGraph, kTimeWind, kWeekGraph};
        for (int k : concerned)
            if ((*m_.GraphOpen)[static_cast<size_t>(k)] == 1) kinds.push_back(k);
        // Leaves before the checks, so that no warning appears when none of the charts concerned
        // is open.
        if (kinds.empty()) return;
        // One check, made with the first kind of the group, stands for all of them and warns once
        // at most.
        if (!checked(concerned.front())) return;
    }
    if (kinds.empty()) return;
    DrawOpen(kinds);
    // Cleared before the call, because the redraw that follows may leave a new change waiting in
    // the same variable.
    if (pendingChange_ >= 0) {
        const int next = pendingChange_;
        pendingChange_ = -1;
        GraphDlgChange(next);
    }
}

// Puts the period in the boxes into force: the shared dates and row count, the day list and the
// exclusion masks. Nothing is stored unless both dates are valid.
void PeriodTab::ListFileChange() {
    const QDateTime start = ambrix::DateBoxNormalize(1, c_.txtDate[0], c_.txtDate[1], c_.txtDate[2], nullptr);
    const QDateTime end = ambrix::DateBoxNormalize(1, c_.txtDate[3], c_.txtDate[4], c_.txtDate[5], nullptr);
    if (!start.isValid() || !end.isValid()) return;
    *m_.StDate = start.date();
    *m_.EdDate = end.date();
    // Both ends count: 1 to 31 March is 30 + 1 = 31 days. An end one day before the start gives 0,
    // and an earlier one a negative number.
    const qint64 maxRow = m_.StDate->daysTo(*m_.EdDate) + 1;
    *m_.MaxRow = static_cast<int32_t>(std::clamp<qint64>(maxRow, INT32_MIN, INT32_MAX));

    // A box left without changing the period keeps the exclusions made for
    // it: only a new period drops them.
    const PeriodMasks& current = ChartMasks();
    // The masks are reset to at most kMaxPeriodDays days, so a longer period has to be compared by
    // this capped length.
    const qint64 held = std::min<qint64>(maxRow, kMaxPeriodDays);
    // The length of the list is compared too: if the masks already fit the period but the list is
    // still empty, it has to be filled.
    if (maxRow >= 0 && current.start == *m_.StDate && current.days == held && lstDateSel_->count() == held) return;

    // With the guard up OnListChanged returns at once, so refilling the list neither touches the
    // masks nor starts a redraw.
    listGuard_ = true;
    lstDateSel_->clear();
    const QStringList days = DayListTexts(*m_.StDate, *m_.EdDate);
    // The row of an entry equals d, and TermSet passes that row to DayExclusionSet as the day to
    // exclude.
    for (qsizetype d = 0; d < days.size(); ++d) lstDateSel_->addItem(CheckItem(days[d], static_cast<int>(d)));
    listGuard_ = false;

    if (maxRow >= 0 && ChartMasks().Reset(*m_.StDate, static_cast<int>(held))) {
        // The hour list keeps its ticks: they are put in force again, so
        // the list never shows an exclusion the charts do not apply.
        for (int h = 0; h < lstTimeSel_->count(); ++h)
            if (lstTimeSel_->item(h)->checkState() == Qt::Checked) TermSet(0, h);
    }
}

// Copies one tick from a list into the masks, flg 0 for the hours and 1 for the days, with trem as
// the row. The state is read from the entry, so the tick must be set before the call. No redraw is
// started here.
void PeriodTab::TermSet(int flg, int trem) {
    PeriodMasks& masks = ChartMasks();
    if (flg == 0) {
        if (trem < 0 || trem >= lstTimeSel_->count()) return;
        const bool excluded = lstTimeSel_->item(trem)->checkState() == Qt::Checked;
        // MaxRow is negative for a period reversed by more than a day; it is then passed as 0
        // days.
        HourExclusionSet(masks.TimeMask, std::max(0, *m_.MaxRow), trem, excluded);
    } else if (flg == 1) {
        if (trem < 0 || trem >= lstDateSel_->count()) return;
        const bool excluded = lstDateSel_->item(trem)->checkState() == Qt::Checked;
        DayExclusionSet(masks.DateMask, trem, excluded);
    }
}

// Handles one turned tick in a fixed order: record it on the entry, put it into the masks, then
// redraw. While AllSelFlg is 1 the redraw is left out, because the method changing many ticks
// makes a single one at its end.
void PeriodTab::OnListChanged(QListWidgetItem* item) {
    if (listGuard_ || item == nullptr) return;
    const bool now = item->checkState() == Qt::Checked;
    // itemChanged also comes for other changes of an entry: only a tick
    // that turned is handled. The tick in force is kept on the entry.
    const bool before = item->data(kTickInForce).toBool();
    if (now == before) return;
    // setData itself emits itemChanged, so without the guard this slot would be entered again from
    // here.
    listGuard_ = true;
    item->setData(kTickInForce, now);
    listGuard_ = false;

    QListWidget* list = item->listWidget();
    const int row = list->row(item);
    if (list == lstTimeSel_) {
        TermSet(0, row);
        if (*m_.AllSelFlg != 1) GraphDlgChange(1);
        return;
    }
    if (list == lstDateSel_) {
        TermSet(1, row);
        if (*m_.AllSelFlg != 1) GraphDlgChange(2);
        return;
    }
    if (list == c_.lstStaName || list == c_.lstItemName) {
        const int mode = *m_.StaItemFlg == kItemMode ? kItemMode : kStationMode;
        // The new tick is already in the count: with a limit of 1, a second tick gives 2 and is
        // taken back. Removing a tick cannot exceed the limit, so only new ones are tested.
        if (now && Ticked(list) > GraphTickLimit(mode, list == c_.lstStaName)) {
            // One tick too many is taken back at once; the selection is as
            // before, so nothing is redrawn.
            listGuard_ = true;
            item->setCheckState(Qt::Unchecked);
            item->setData(kTickInForce, false);
            listGuard_ = false;
            return;
        }
        if (*m_.AllSelFlg != 1) GraphDlgChange(0);
    }
}

// Applies one of the three selection buttons to a whole list and redraws once. AllSelFlg holds
// back the redraws that the single changes would start.
void PeriodTab::ExclusionListSet(QListWidget* list, int flg, int index) {
    *m_.AllSelFlg = 1;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        const bool ticked = item->checkState() == Qt::Checked;
        // Inverting works entry by entry: 3 ticked hours out of 24 become 21.
        const bool want = index == 0 ? true : index == 1 ? false : !ticked;
        if (want != ticked) item->setCheckState(want ? Qt::Checked : Qt::Unchecked);
        // Entries whose tick does not change send no signal, so the mask is written here for every
        // row and matches the list afterwards.
        TermSet(flg, i);
    }
    *m_.AllSelFlg = 0;
    list->update();
    // Turns the list number into the change number: hours, flg 0, become change 1, and days, flg
    // 1, become change 2.
    GraphDlgChange(flg == 0 ? 1 : 2);
}

void PeriodTab::cmdTimeSel_Click(int index) { ExclusionListSet(lstTimeSel_, 0, index); }

void PeriodTab::cmdDateSel_Click(int index) { ExclusionListSet(lstDateSel_, 1, index); }

void PeriodTab::optStaItem_Click(int index) {
    *m_.StaItemFlg = index == 1 ? kItemMode : kStationMode;
    optStaItem_[index == 1 ? 1 : 0]->setChecked(true);
    // The ticks of the other mode make no sense in this one; they go
    // without a redraw each, and the charts are redrawn once.
    *m_.AllSelFlg = 1;
    // Each tick removed still passes through OnListChanged, which keeps the recorded state on the
    // entry up to date.
    for (QListWidget* list : {c_.lstStaName, c_.lstItemName})
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked) list->item(i)->setCheckState(Qt::Unchecked);
    *m_.AllSelFlg = 0;
    GraphDlgChange(0);
}

// Opens the detail table for the hours, index 0, or the days, index 1. An unreadable or reversed
// period is refused with a warning before any table is made.
void PeriodTab::cmdMask_Click(int index) {
    if (index != 0 && index != 1) return;
    QDate start, end;
    if (!PeriodFromBoxes(&start, &end)) {
        Warn(text::kPeriodUnreadable);
        return;
    }
    *m_.StDate = start;
    *m_.EdDate = end;
    // A difference of 0 is a period of one day and is allowed.
    if (start.daysTo(end) < 0) {
        Warn(text::kPeriodReversed);
        return;
    }
    // Must precede the table, so that the masks and the shared dates passed to TableSet belong to
    // the period in the boxes.
    PendingPeriodApply();
    auto* form = new frmTermSet(window());
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->TitleSet(index);
    form->TableSet(*m_.StDate, *m_.EdDate);
    form->DataSet(index, 0);
    // Stored exclusions redraw all open charts, whichever table they come from. The tab is the
    // context, so a table that outlives it calls nothing.
    connect(form, &frmTermSet::stored, this, [this] { GraphDlgChange(0); });
    (*m_.TermForm)[static_cast<size_t>(index)] = form;
    form->show();
}

}  // namespace hollet

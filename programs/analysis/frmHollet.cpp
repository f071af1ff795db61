// The analysis program's main window.
#include "frmHollet.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "chart_texts.h"
#include "common_texts.h"
#include "control_utils.h"
#include "day_graph.h"
#include "file_utils.h"
#include "frmAbout.h"
#include "frmItemMenu.h"
#include "frmPopGraph.h"
#include "hollet_icons.h"
#include "hollet_records.h"
#include "hollet_texts.h"
#include "item_list.h"
#include "item_table.h"
#include "message_sink.h"
#include "period_charts.h"
#include "program_start.h"
#include "scale_options.h"
#include "station_table.h"

namespace hollet {
namespace {

using ambrix::MessageIcon;

// Every date of the window starts here.
constexpr int kStartYear = 2009;
constexpr int kStartMonth = 4;
constexpr int kStartDay = 1;

// The window's size when it loads, which is also its smallest.
constexpr int kDesignWidth = 900;
constexpr int kDesignHeight = 600;

// The groups of date boxes: year, month, day each.
struct DateGroup {
    // Both ends are inclusive indexes into the date boxes, so {3, 5} means boxes 3, 4 and 5 as
    // year, month and day.
    int first;
    int last;
};
// Index 9 is in no group because no box is built for it. Box 10 is a year standing alone, which
// txtDate_LostFocus hands to CheckDBChange instead of testing it as a full date. A box finds its
// year through its group: box 7 lies in {6, 8}, so its year is box 6.
constexpr DateGroup kDateGroups[] = {{0, 2}, {3, 5}, {6, 8}, {10, 10}, {11, 13}, {14, 16}};

// Where Enter moves the focus: the next box of the same date, from the last
// box of a date back to its first; -1 the DBView station box.
constexpr int kEnterNext[frmHollet::kDateBoxes] = {1, 2, 0, 4, 5, 6, 7, 8, 3, -2, -1, 12, 13, 14, 15, 16, 11};

// Up-down ranges by the box's place in its date.
struct Range {
    int minimum;
    int maximum;
};
constexpr Range kYearRange{1980, 2090};
// Month and day ranges reach one past the calendar at both ends, so an up step from month 12
// writes 13 instead of stopping. txtDate_LostFocus then runs its date test and DateBoxNormalize on
// the stepped text.
constexpr Range kMonthRange{0, 13};
constexpr Range kDayRange{0, 32};

// The index lists have to agree with kDateGroups: the first box of a group is a year, the second a
// month, the rest days. Index 9 would come out as a day, but BuildSharedControls skips it before
// asking.
Range BoxRange(int index) {
    if (index == 0 || index == 3 || index == 6 || index == 10 || index == 11 || index == 14) return kYearRange;
    if (index == 1 || index == 4 || index == 7 || index == 12 || index == 15) return kMonthRange;
    return kDayRange;
}

// Toolbar buttons in order; an empty key is a separator.
struct ToolDesign {
    // The key becomes the object name of the action, and toolButton finds the button by that name.
    // BuildToolbar recognises a separator by its null caption, not by the empty key.
    const char* key;
    const char16_t* caption;
    const char16_t* tip;
};
// The order matters beyond looks: TabEnablingApply switches the chart buttons by position, 2
// (DayGraph) to 7 (WeekGraph), separators counted. An entry added before or among them shifts that
// range, so both places must change together.
constexpr ToolDesign kTools[] = {
    {"Pop", u"ポップ", u"Pop"},
    {"", nullptr, nullptr},
    {"DayGraph", u"日平均", u"日平均値変化図"},
    {"DayWind", u"日風配", u"日平均値風配図"},
    {"", nullptr, nullptr},
    {"TimeGraph", u"時刻別", u"時刻別平均値変化図"},
    {"TimeWind", u"時風配", u"時刻別平均値風配図"},
    {"WeekGraph", u"曜日別", u"曜日別平均値変化図"},
    {"", nullptr, nullptr},
    {"Help", u"ヘルプ", u"ヘルプ"},
    {"End", u"終了", u"終了"},
};

// The chart kind of a toolbar key; 0 for the other keys.
int GraphKindOf(const QString& key) {
    // The place in this list is the kind less one, so "TimeGraph" at 2 gives kind 3. GraphKeyOf
    // holds the same order for the way back, and the two must stay in step.
    static const char* const kKeys[] = {"DayGraph", "DayWind", "TimeGraph", "TimeWind", "WeekGraph"};
    for (int k = 0; k < 5; ++k)
        if (key == QLatin1String(kKeys[k])) return k + 1;
    return 0;
}

QString GraphKeyOf(int kind) {
    static const char* const kKeys[] = {"", "DayGraph", "DayWind", "TimeGraph", "TimeWind", "WeekGraph"};
    return kind >= 1 && kind <= 5 ? QString::fromLatin1(kKeys[kind]) : QString();
}

bool Numeric(const QString& text) { return ambrix::ParseDecimal(text).has_value(); }

QComboBox* DataTypeBox(QWidget* parent, int index) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("csbDataType%1").arg(index));
    for (int k = 0; k < 3; ++k) box->addItem(text::kDataKinds[k], k);
    return box;
}

// A check list of stations or items.
QListWidget* CheckList(QWidget* parent, const QString& name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    return list;
}

// Works on the rows present at the call, so it has to run after the list is filled. The explicit
// unchecked state is needed as well as the flag, because Qt draws no check box for an item without
// a check state.
void MakeCheckable(QListWidget* list) {
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// The up-down button of a date box.

UpDownButton::UpDownButton(int minimum, int maximum, QWidget* parent)
    : QWidget(parent), min_(minimum), max_(maximum), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QToolButton* b : {up_, down_}) {
        b->setArrowType(b == up_ ? Qt::UpArrow : Qt::DownArrow);
        b->setFixedSize(16, 11);
        // Without focus of their own the arrows leave the cursor in the date box, so clicking them
        // causes no focus-out there. The check of the new value comes from the stepped signal
        // instead.
        b->setFocusPolicy(Qt::NoFocus);
        // While an arrow is held down Qt repeats clicked, so Step runs again and again, and the
        // box's check runs with it after each step.
        b->setAutoRepeat(true);
        column->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

// Text that is no number counts as the minimum, and a number outside the range is first pulled to
// its nearer end. In a month box (0 to 13), "12" steps up to 13 and then stays there, "40" steps
// down to 12, and unreadable text steps up to 1.
void UpDownButton::Step(int delta) {
    if (buddy_ != nullptr) {
        const std::optional<double> v = ambrix::ParseDecimal(buddy_->text());
        // The clamp is done on the double, before the cast, so a very long number typed into the
        // box cannot overflow the int.
        int value = v ? static_cast<int>(std::clamp(*v, double(min_), double(max_))) : min_;
        value = std::clamp(value + delta, min_, max_);
        buddy_->setText(QString::number(value));
    }
    // Sent after the buddy has its new text, because the connected handlers read the box and not
    // the delta's result. It is also sent when the clamp left the value as it was.
    emit stepped(delta);
}

// ---------------------------------------------------------------------------
// Controls.

frmHollet::frmHollet(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmHollet"));
    setWindowTitle(text::kCaption);
    setWindowIcon(HolletIcon(HolletIconKind::Program));
    BuildMenus();
    BuildToolbar();
    // Has to come before the panel builders: they place the date boxes, station boxes and
    // data-kind boxes created here, and DateBoxWithUpDown uses the stored pointers without a null
    // test.
    BuildSharedControls();

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("TabStrip1"));
    for (size_t i = 0; i < panels_.size(); ++i) {
        auto* panel = new QWidget(tabs_);
        panel->setObjectName(QStringLiteral("picPanel%1").arg(i));
        panels_[i] = panel;
        const text::TabDesign& t = text::kTabs[i];
        const int at = tabs_->addTab(panel, QString::fromUtf16(t.caption));
        // The tab's key travels as tab data. SelectedTabKey reads it back, and the handlers
        // compare keys rather than positions.
        tabs_->tabBar()->setTabData(at, QString::fromLatin1(t.key));
        tabs_->setTabToolTip(at, QString::fromUtf16(t.tip));
    }
    BuildDayPanel(panels_[0]);
    BuildPeriodPanel(panels_[1]);
    BuildStatusPanel(panels_[2]);
    BuildSearchPanel(panels_[3]);
    setCentralWidget(tabs_);
    resize(kDesignWidth, kDesignHeight);

    // The window sees the arrow keys before its controls do.
    qApp->installEventFilter(this);
}

frmHollet::~frmHollet() {
    // Removed first, so that events sent while the pop-ups are being destroyed no longer reach
    // this window's eventFilter. A pop-up that is already gone has left a null QPointer, and
    // deleting null does nothing.
    qApp->removeEventFilter(this);
    for (const QPointer<frmPopGraph>& pop : popWindows_) delete pop.data();
}

void frmHollet::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    fileExit_ = file->addAction(QStringLiteral("終了(&X)"));
    fileExit_->setObjectName(QStringLiteral("mnuFile0"));
    connect(fileExit_, &QAction::triggered, this, [this] { mnuFile_Click(0); });

    windowMenu_ = menuBar()->addMenu(QStringLiteral("ウインドウ(&W)"));
    windowMenu_->setObjectName(QStringLiteral("mnuWindowMenu"));
    // Entries 1 to 5 carry the chart kinds of the same numbers and start disabled until
    // TabEnablingApply sees the chart tab. Entry 0 is the one that starts ticked and enabled, and
    // mnuWindow_Click ignores it.
    for (int k = 0; k < 6; ++k) {
        QAction* a = windowMenu_->addAction(text::kChartNames[k]);
        a->setObjectName(QStringLiteral("mnuWindow%1").arg(k));
        a->setCheckable(true);
        a->setChecked(k == 0);
        a->setEnabled(k == 0);
        // The handler sets the check itself from the window's state.
        connect(a, &QAction::triggered, this, [this, k, a] {
            // Qt has already flipped the check when triggered arrives. Flipping it back lets
            // mnuWindow_Click read the state from before the click, and leaves the entry as it was
            // when the chart is refused.
            a->setChecked(!a->isChecked());
            mnuWindow_Click(k);
        });
        windowEntries_[static_cast<size_t>(k)] = a;
    }
    popSeparator_ = windowMenu_->addSeparator();
    popSeparator_->setObjectName(QStringLiteral("mnuPopWindow0"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    helpEntries_[0] = help->addAction(QStringLiteral("トピックの検索(&H)"));
    helpEntries_[0]->setShortcut(QKeySequence(Qt::Key_F1));
    helpEntries_[1] = help->addAction(QStringLiteral("ヘルプの使い方"));
    // Index 2 is the separator, which is why the loop below names and connects 0, 1 and 3 only.
    helpEntries_[2] = help->addSeparator();
    helpEntries_[3] = help->addAction(QStringLiteral("バージョン情報(&A) ..."));
    for (int k : {0, 1, 3}) {
        helpEntries_[static_cast<size_t>(k)]->setObjectName(QStringLiteral("mnuHelp%1").arg(k));
        connect(helpEntries_[static_cast<size_t>(k)], &QAction::triggered, this, [this, k] { mnuHelp_Click(k); });
    }
}

void frmHollet::BuildToolbar() {
    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    int separators = 0;
    for (const ToolDesign& t : kTools) {
        if (t.caption == nullptr) {
            QAction* s = toolbar_->addSeparator();
            s->setObjectName(QStringLiteral("Separator%1").arg(++separators));
            continue;
        }
        const QString key = QString::fromLatin1(t.key);
        QAction* a = toolbar_->addAction(HolletToolIcon(key), QString::fromUtf16(t.caption));
        a->setObjectName(key);
        a->setToolTip(QString::fromUtf16(t.tip));
        // Chart buttons are checkable and show whether their chart is open. Pop, Help and End are
        // plain, so their clicks reach Toolbar1_ButtonClick with pressed false, which that method
        // does not look at for them.
        const bool chart = GraphKindOf(key) != 0;
        a->setCheckable(chart);
        connect(a, &QAction::triggered, this,
                [this, key, a](bool checked) { Toolbar1_ButtonClick(key, a->isCheckable() && checked); });
    }
}

// Depends on BuildToolbar naming each action by its key. An unknown key gives nullptr, which
// GraphDlgFlag tests for; TabEnablingApply asks for "Pop" without a test, so that key must stay in
// kTools.
QAction* frmHollet::toolButton(const QString& key) const { return toolbar_->findChild<QAction*>(key); }

QAction* frmHollet::mnuHelp(int index) const {
    return index >= 0 && index < 4 ? helpEntries_[static_cast<size_t>(index)] : nullptr;
}

QAction* frmHollet::mnuWindow(int index) const {
    return index >= 0 && index < 6 ? windowEntries_[static_cast<size_t>(index)] : nullptr;
}

// Index 0 is the separator made in BuildMenus; other numbers are looked up in popEntries_, and a
// number without an entry gives nullptr.
QAction* frmHollet::mnuPopWindow(int index) const {
    if (index == 0) return popSeparator_;
    const auto it = popEntries_.find(index);
    return it == popEntries_.end() ? nullptr : it->second;
}

// Index 9 passes the range test although no box is built for it, so callers have to test the
// result, as txtDate_LostFocus does.
QLineEdit* frmHollet::txtDate(int index) const {
    return index >= 0 && index < kDateBoxes ? dates_[static_cast<size_t>(index)] : nullptr;
}

UpDownButton* frmHollet::updDate(int index) const {
    return index >= 0 && index < kDateBoxes ? updowns_[static_cast<size_t>(index)] : nullptr;
}

// Numbers start at 1, so window 1 is popWindows_[0]. A number in range can still give nullptr,
// because the QPointer clears itself when its window is deleted.
frmPopGraph* frmHollet::PopWindow(int number) const {
    if (number < 1 || number > PopWindowCount()) return nullptr;
    return popWindows_[static_cast<size_t>(number - 1)].data();
}

// The controls the tabs share with this window's own handlers: date boxes,
// data-kind and station boxes, station and item lists.
void frmHollet::BuildSharedControls() {
    for (int i = 0; i < kDateBoxes; ++i) {
        if (i == 9) continue;
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtDate%1").arg(i));
        box->setAlignment(Qt::AlignRight);
        // A box is known as a year box by its upper limit, 2090, which the month and day ranges do
        // not share. This decides the width and the text the box holds until Form_Load writes the
        // start date.
        const bool year = BoxRange(i).maximum == kYearRange.maximum;
        box->setFixedWidth(year ? 48 : 32);
        box->setText(year ? QStringLiteral("1998") : QStringLiteral("07"));
        box->installEventFilter(this);
        dates_[static_cast<size_t>(i)] = box;
        const Range r = BoxRange(i);
        auto* updown = new UpDownButton(r.minimum, r.maximum, this);
        updown->setObjectName(QStringLiteral("updDate%1").arg(i));
        updown->SetBuddy(box);
        connect(updown, &UpDownButton::stepped, this, [this, i](int delta) {
            if (delta > 0)
                updDate_UpClick(i);
            else
                updDate_DownClick(i);
        });
        updowns_[static_cast<size_t>(i)] = updown;
    }
    for (int k = 0; k < 4; ++k) dataTypes_[static_cast<size_t>(k)] = DataTypeBox(this, k);
    for (int k = 0; k < 2; ++k) {
        auto* box = new QComboBox(this);
        box->setObjectName(QStringLiteral("csbStaName%1").arg(k));
        stationBoxes_[static_cast<size_t>(k)] = box;
        stationLists_[static_cast<size_t>(k)] = CheckList(this, QStringLiteral("lstStaName%1").arg(k));
        itemLists_[static_cast<size_t>(k)] = CheckList(this, QStringLiteral("lstItemName%1").arg(k));
    }
}

// Takes over the box and arrows that BuildSharedControls made. The layout reparents them to the
// new holder, so a second call for the same index would pull them out of the first place.
QWidget* frmHollet::DateBoxWithUpDown(int index, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(dates_[static_cast<size_t>(index)]);
    row->addWidget(updowns_[static_cast<size_t>(index)]);
    return holder;
}

void frmHollet::BuildDayPanel(QWidget* panel) {
    auto* column = new QVBoxLayout(panel);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("測定局"), panel));
    top->addWidget(stationBoxes_[0], 1);
    for (int i = 0; i < 3; ++i) {
        top->addWidget(DateBoxWithUpDown(i, panel));
        top->addWidget(new QLabel(i == 0   ? QStringLiteral("年")
                                  : i == 1 ? QStringLiteral("月")
                                           : QStringLiteral("日"),
                                  panel));
    }
    for (int k = 0; k < 2; ++k) {
        auto* b = new QToolButton(panel);
        b->setObjectName(QStringLiteral("cmdPageChange%1").arg(k));
        b->setArrowType(k == 0 ? Qt::LeftArrow : Qt::RightArrow);
        b->setToolTip(k == 0 ? text::kPreviousDay : text::kNextDay);
        // Paging by mouse leaves the focus where it is, so a date box being edited gets no
        // focus-out from this click.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, k] { cmdPageChange_Click(k); });
        pageButtons_[static_cast<size_t>(k)] = b;
        top->addWidget(b);
    }
    dataDate_ = new QLabel(QStringLiteral("98/07/05 (日)"), panel);
    dataDate_->setObjectName(QStringLiteral("lblDataDate"));
    dataDate_->setMinimumWidth(120);
    top->addWidget(dataDate_);
    top->addWidget(dataTypes_[0]);
    column->addLayout(top);

    auto* second = new QHBoxLayout;
    second->addWidget(new QLabel(QStringLiteral("測定項目"), panel));
    itemBox_ = new ItemComboBox(panel);
    itemBox_->setObjectName(QStringLiteral("csbItemName0"));
    itemBox_->setMinimumWidth(150);
    connect(itemBox_, &ItemComboBox::popupRequested, this, [this] { csbItemName_DropDown(); });
    // These entries come first and carry item numbers. Form_Load counts the same option list to
    // know where the entries it appends begin.
    for (const ambrix::ItemMenuOption& o : ambrix::ItemMenuOptions(ambrix::ItemMenuSet::Analysis))
        itemBox_->addItem(QString::fromUtf16(o.caption), o.itemNo);
    second->addWidget(itemBox_);
    for (int k = 0; k < 2; ++k) {
        auto* b = new QPushButton(k == 0 ? text::kHourValue : text::kNoSubItem, panel);
        b->setObjectName(QStringLiteral("cmdItemName%1").arg(k));
        b->setMinimumWidth(k == 0 ? 100 : 70);
        connect(b, &QPushButton::clicked, this, [this, k] { cmdItemName_Click(k); });
        itemButtons_[static_cast<size_t>(k)] = b;
        second->addWidget(b);
    }
    minMax_ = new QCheckBox(text::kMinMaxCheck, panel);
    minMax_->setObjectName(QStringLiteral("chkDataMinMax"));
    // Uses clicked because setChecked does not send it: setting the box from code does not run the
    // handler.
    connect(minMax_, &QCheckBox::clicked, this, [this] { chkDataMinMax_Click(); });
    second->addWidget(minMax_);
    second->addStretch(1);
    unit_ = new QLabel(QStringLiteral("(ppb)"), panel);
    unit_->setObjectName(QStringLiteral("lblTani"));
    unit_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    unit_->setMinimumWidth(90);
    second->addWidget(unit_);
    column->addLayout(second);

    status_ = new QLabel(panel);
    status_->setObjectName(QStringLiteral("lblPanel"));
    status_->setAlignment(Qt::AlignCenter);
    status_->setStyleSheet(QStringLiteral("color: red"));
    column->addWidget(status_);

    grid_ = DayGridCreate(panel);
    column->addWidget(grid_);

    // The graph is the one widget in this column with a stretch factor, so extra window height
    // goes to it and not to the grid above.
    graph_ = new DayGraph(panel);
    graph_->setObjectName(QStringLiteral("picGraphFrame"));
    connect(graph_, &DayGraph::resetClicked, this, [this] { cmdGraphReset_Click(); });
    connect(graph_, &DayGraph::maxScaleChanged, this, [this](int delta) { updMaxScale_Change(delta); });
    column->addWidget(graph_, 1);
}

void frmHollet::ConnectHandlers() {
    // Form_Load calls this, so filling the boxes and adding the tabs in the constructor runs none
    // of these handlers. The flag keeps a second load from connecting them twice, which would run
    // each handler twice for one change.
    if (handlersConnected_) return;
    handlersConnected_ = true;
    for (int k = 0; k < 4; ++k)
        connect(dataTypes_[static_cast<size_t>(k)], &QComboBox::currentIndexChanged, this,
                [this, k] { csbDataType_Click(k); });
    for (int k = 0; k < 2; ++k)
        connect(stationBoxes_[static_cast<size_t>(k)], &QComboBox::currentIndexChanged, this,
                [this, k] { csbStaName_Click(k); });
    connect(itemBox_, &QComboBox::currentIndexChanged, this, [this] { csbItemName_Click(); });
    connect(procType_, &QComboBox::currentIndexChanged, this, [this] { csbProcType_Click(); });
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { TabStrip1_Click(); });
}

// ---------------------------------------------------------------------------
// Load and exit.

void frmHollet::Form_Load() {
    ambrix::MainWindowStart(QString::fromUtf16(ambrix::kHolletName), windowTitle());
    // Connected before the boxes are filled, so index changes made below already run their
    // handlers, while loaded_ is still false.
    ConnectHandlers();

    // Every date of the window starts at 1 April 2009.
    dates_[0]->setText(QString::number(kStartYear));
    dates_[1]->setText(QString::number(kStartMonth));
    dates_[2]->setText(QString::number(kStartDay));
    // These are the remaining year boxes, the lone year box 10 among them; the two loops after it
    // copy month and day. Setting text in code starts no date check, as that comes from focus
    // changes and the arrows.
    for (int i : {3, 6, 10, 11, 14}) dates_[static_cast<size_t>(i)]->setText(dates_[0]->text());
    for (int i : {4, 7, 12, 15}) dates_[static_cast<size_t>(i)]->setText(dates_[1]->text());
    for (int i : {5, 8, 13, 16}) dates_[static_cast<size_t>(i)]->setText(dates_[2]->text());

    ambrix::StationListFill(stationBoxes_[0], false);
    ambrix::StationListFill(stationBoxes_[1], false);
    for (QListWidget* list : stationLists_) {
        ambrix::StationListFill(list, true);
        MakeCheckable(list);
    }

    ambrix::ItemNoRead();
    const ambrix::ItemNoList& items = ambrix::ItemNos();
    // Cleared first so that loading again does not list the items twice; the item box gets the
    // same treatment by cutting its tail back to the design entries.
    for (QListWidget* list : itemLists_) list->clear();
    // The box's own entries come first; the installation's items follow
    // without an item number of their own.
    const int designEntries = static_cast<int>(ambrix::ItemMenuOptions(ambrix::ItemMenuSet::Analysis).size());
    while (itemBox_->count() > designEntries) itemBox_->removeItem(itemBox_->count() - 1);
    // Stops at the shortest of the stated count, the numbers and the names, so an entry is added
    // only when it has both a number and a name.
    for (int k = 0; k < items.count && k < static_cast<int>(items.numbers.size()) && k < items.names.size(); ++k) {
        const QString& name = items.names[k];
        const int number = items.numbers[static_cast<size_t>(k)];
        for (QListWidget* list : itemLists_) {
            auto* entry = new QListWidgetItem(name, list);
            // The item number stays with the row under UserRole; WindRoseRefused reads it from
            // there.
            entry->setData(Qt::UserRole, number);
        }
        itemBox_->addItem(name, 0);
    }
    for (QListWidget* list : itemLists_) MakeCheckable(list);

    itemBox_->setCurrentIndex(2);
    // Picks the second entry when there is one, otherwise the first. With an empty box Qt turns
    // index 0 into no selection.
    stationBoxes_[0]->setCurrentIndex(stationBoxes_[0]->count() > 1 ? 1 : 0);
    stationBoxes_[1]->setCurrentIndex(stationBoxes_[1]->count() > 1 ? 1 : 0);
    // The status screen starts on no mode: the box's handler runs as the
    // other boxes' do, even though its position does not change.
    if (procType_->currentIndex() == 0)
        csbProcType_Click();
    else
        procType_->setCurrentIndex(0);
    for (QComboBox* box : dataTypes_) box->setCurrentIndex(1);
    // The third row becomes the current one, which matters for the roses: while nothing is ticked,
    // WindRoseRefused judges the current row. A list with fewer than three rows is left alone.
    if (itemLists_[0]->count() > 2) itemLists_[0]->setCurrentRow(2);

    tabs_->setCurrentIndex(0);

    // The size at load is kept as the minimum and also as the last size; later resizes update only
    // FormLastW and FormLastH.
    FormMinW = FormLastW = width();
    FormMinH = FormLastH = height();
    setMinimumSize(size());

    for (int k = 1; k < kGraphKinds; ++k) GraphOpen[static_cast<size_t>(k)] = 0;
    ItmChgFlg = 1;
    StaItemFlg = 0;
    AllSelFlg = 0;

    ambrix::ScaleOptRead(ScaleOpts());
    PeriodChartBuildersInstall();
    // Until this is set, resizeEvent records no size and eventFilter leaves the Left and Right
    // keys to the controls.
    loaded_ = true;
    // Called directly because selecting tab 0 above sends no change signal when it is already the
    // current tab, and TabStrip1_Click would then not run.
    TabEnablingApply();
    TimeListChange();
    TimeGraphSet();
    ListFileChange();
}

void frmHollet::closeEvent(QCloseEvent* event) {
    // A close event that comes after the exit has been agreed is accepted at once, without a
    // second question or a second round of closing.
    if (closing_) {
        event->accept();
        return;
    }
    // Asked before anything is shut: a refusal leaves the program and its windows as they were.
    if (!ambrix::ExitConfirm(qApp->isSavingSession(), this, MessageIcon::Information)) {
        event->ignore();
        return;
    }
    // Set before the windows close, because closing moves the focus about and eventFilter skips
    // the checks of the date and search boxes while this is true.
    closing_ = true;
    ambrix::ProgramEnd(QString::fromUtf16(ambrix::kHolletName));
    // Chart windows, pop-ups and exclusion dialogs end with the program
    // without asking.
    for (const QPointer<QWidget>& w : GraphForm)
        if (w) w->close();
    for (const QPointer<QWidget>& w : TermForm)
        if (w) w->close();
    for (const QPointer<frmPopGraph>& pop : popWindows_)
        if (pop) pop->close();
    event->accept();
}

void frmHollet::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Sizes seen before the load has finished or while minimized are passed over, so FormLastW and
    // FormLastH keep the last usable size.
    if (!loaded_ || isMinimized()) return;
    FormLastW = width();
    FormLastH = height();
    if (SelectedTabKey() == u"Ana1") {
        vaSpread_Resize(grid_, 12);
        TimeGraphSet();
    }
}

// ---------------------------------------------------------------------------
// Tabs, toolbar and menus.

QString frmHollet::SelectedTabKey() const {
    // Without a current tab the key is empty and matches none of the keys compared in this class,
    // so callers need no test of their own.
    const int at = tabs_->currentIndex();
    return at < 0 ? QString() : tabs_->tabBar()->tabData(at).toString();
}

void frmHollet::TabStrip1_Click() {
    const QString key = SelectedTabKey();
    if (key == u"Ana1") {
        TimeGraphSet();
    } else {
        // The status line belongs to the day view; its message is dropped when another tab is
        // chosen, while a return to Ana1 goes through TimeGraphSet instead.
        status_->clear();
    }
    TabEnablingApply();
}

void frmHollet::TabEnablingApply() {
    const QString key = SelectedTabKey();
    toolButton(QStringLiteral("Pop"))->setEnabled(key == u"Ana1" || key == u"Search");
    const bool charts = key == u"Ana2";
    const QList<QAction*> actions = toolbar_->actions();
    // Buttons 3 to 8: the five chart buttons and the separator among them.
    for (int i = 2; i <= 7 && i < actions.size(); ++i) actions[i]->setEnabled(charts);
    // The menu entries follow the same rule as the buttons, so a chart kind cannot be chosen in
    // one place and not in the other. Entry 0 is left out.
    for (int k = 1; k <= 5; ++k) windowEntries_[static_cast<size_t>(k)]->setEnabled(charts);
}

bool frmHollet::WindRoseRefused(int kind) const {
    if (kind != 2 && kind != 4) return false;
    // The roses draw the ticked items; while none is ticked the current
    // entry stands for them.
    const QListWidget* list = itemLists_[0];
    // One ticked item numbered above 1000 refuses the whole rose. With 4 and 1005 ticked the chart
    // is refused; with only 4 ticked it passes even if 1005 is the current row, since the current
    // row counts only when nothing is ticked.
    bool anyChecked = false;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() != Qt::Checked) continue;
        anyChecked = true;
        if (list->item(i)->data(Qt::UserRole).toInt() > 1000) return true;
    }
    return !anyChecked && list->currentItem() != nullptr && list->currentItem()->data(Qt::UserRole).toInt() > 1000;
}

// The checks stop at the first failure, in the order data, dates, rose items. Both the toolbar and
// the window menu come through here, so a new condition belongs in this method.
bool frmHollet::ChartOpenAllowed(int kind) {
    if (!GraphDataCheck(0)) return false;
    if (!GraphDateCheck(kind)) return false;
    // The wind roses have nothing to show for water items: refused without
    // a message.
    return !WindRoseRefused(kind);
}

void frmHollet::Toolbar1_ButtonClick(const QString& key, bool pressed) {
    if (key == u"Pop") {
        PopUpWindow2(SelectedTabKey());
        return;
    }
    if (key == u"Help") {
        mnuHelp_Click(0);
        return;
    }
    if (key == u"End") {
        mnuFile_Click(0);
        return;
    }
    const int kind = GraphKindOf(key);
    if (kind == 0) return;
    // Qt has flipped the button before this runs, so pressed is the state the user wants: true
    // opens and draws the chart, false closes it.
    if (!pressed) {
        GraphDlgClose(kind);
    } else {
        if (!ChartOpenAllowed(kind)) {
            // This path returns before GraphDlgFlag, so the button has to be released here.
            // setChecked sends no triggered signal and does not start the handler again.
            toolButton(key)->setChecked(false);
            return;
        }
        GraphDlgOpen(kind);
        GraphDlgDraw(kind);
    }
    GraphDlgFlag(kind);
}

void frmHollet::mnuFile_Click(int index) {
    // Goes through closeEvent, so the menu, the End button and the window's own close box share
    // one exit question.
    if (index == 0) close();
}

void frmHollet::mnuHelp_Click(int index) { ambrix::HelpMenuClick(this, index, text::kCaption); }

void frmHollet::mnuWindow_Click(int index) {
    if (index < 1 || index > 5) return;
    // The check still shows the state from before the click, as BuildMenus restores it: ticked
    // means the chart is open and is to be closed.
    if (windowEntries_[static_cast<size_t>(index)]->isChecked()) {
        GraphDlgClose(index);
    } else {
        if (!ChartOpenAllowed(index)) return;
        GraphDlgOpen(index);
        GraphDlgDraw(index);
    }
    GraphDlgFlag(index);
}

void frmHollet::GraphDlgFlag(int kind) {
    if (kind < 1 || kind > 5) return;
    // GraphOpen decides, not the click. Button and menu entry are both set from it, so they agree
    // whichever of them was used and whatever the open or close led to.
    const bool open = GraphOpen[static_cast<size_t>(kind)] != 0;
    if (QAction* button = toolButton(GraphKeyOf(kind))) button->setChecked(open);
    windowEntries_[static_cast<size_t>(kind)]->setChecked(open);
}

// ---------------------------------------------------------------------------
// Date boxes.

bool frmHollet::eventFilter(QObject* watched, QEvent* event) {
    // Left and Right page the day view's day wherever the focus is in this
    // window, text boxes included.
    if (event->type() == QEvent::KeyPress && loaded_) {
        // The filter sits on the application and sees events for objects that are not widgets,
        // hence the cast and the null test. The window() comparison leaves keys typed in chart
        // windows and dialogs alone.
        auto* widget = qobject_cast<QWidget*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (widget != nullptr && widget->window() == this && (key == Qt::Key_Left || key == Qt::Key_Right) &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier && SelectedTabKey() == u"Ana1") {
            cmdPageChange_Click(key == Qt::Key_Left ? 0 : 1);
            // Swallowing the key keeps the cursor of a text box from moving as well as the day.
            // With a modifier held the key goes through, so Shift with an arrow still selects
            // text.
            return true;
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (watched != searchBoxes_[static_cast<size_t>(i)]) continue;
        if (event->type() == QEvent::FocusIn) {
            txtSearch_GotFocus(i);
        } else if (event->type() == QEvent::FocusOut) {
            // Changing to another window or opening a popup takes the focus only for a while and
            // does not count as leaving the box.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !closing_)
                txtSearch_LostFocus(i);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                txtSearch_KeyPress(i);
                return true;
            }
        }
        return QMainWindow::eventFilter(watched, event);
    }
    for (int i = 0; i < kDateBoxes; ++i) {
        QLineEdit* box = dates_[static_cast<size_t>(i)];
        if (box == nullptr || watched != box) continue;
        if (event->type() == QEvent::FocusIn) {
            txtDate_GotFocus(i);
        } else if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Only a move to another control of the window checks the box.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !closing_) {
                // Raised just around the call, so txtDate_LostFocus can tell a real change of
                // focus from an arrow click, which calls it directly.
                leavingByFocus_ = true;
                txtDate_LostFocus(i);
                leavingByFocus_ = false;
            }
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                txtDate_KeyPress(i);
                return true;
            }
        }
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmHollet::txtDate_GotFocus(int index) {
    QLineEdit* box = dates_[static_cast<size_t>(index)];
    // Remembers the text found on entry; a refused entry is put back to it.
    dateTags_[static_cast<size_t>(index)] = box->text();
    // Selecting has to wait until the click that gave the focus has placed
    // the cursor.
    QTimer::singleShot(0, box, [box] { box->selectAll(); });
}

void frmHollet::txtDate_KeyPress(int index) {
    // Boxes 3 to 8 form one ring across two dates: 5 leads to 6, and 8 back to 3. Moving the focus
    // makes the old box lose it, so Enter also gets the entry checked. The -2 at index 9 moves
    // nothing.
    const int next = kEnterNext[index];
    if (next == -1)
        stationBoxes_[1]->setFocus(Qt::TabFocusReason);
    else if (next >= 0)
        dates_[static_cast<size_t>(next)]->setFocus(Qt::TabFocusReason);
}

// Checks one box, then the date it is part of, and refreshes what depends on that date. Returns
// false when the entry was refused and the old text put back, true when it was taken or the index
// has no box.
bool frmHollet::txtDate_LostFocus(int index) {
    QLineEdit* box = txtDate(index);
    if (box == nullptr) return true;
    const auto refuse = [&](const QString& message) {
        ambrix::ShowMessage(message, MessageIcon::Warning, ambrix::MessageButtons::Ok, this);
        box->setText(dateTags_[static_cast<size_t>(index)]);
        // A box on a tab that is no longer shown keeps its old text only.
        QTimer::singleShot(0, box, [box] {
            if (box->isVisible()) box->setFocus(Qt::OtherFocusReason);
        });
        return false;
    };
    // Tests the edited box alone; the other boxes of the date come in with the validity test
    // below.
    if (!Numeric(box->text())) return refuse(text::kBadEntry);
    for (const DateGroup& g : kDateGroups) {
        if (index < g.first || index > g.last) continue;
        // Box 10 has no month or day beside it, so the date test and DateBoxNormalize, which use
        // the two boxes after the first, must not be reached for it.
        if (g.first == 10) {
            CheckDBChange();
            break;
        }
        // The year must be one the boxes step through: "05" is no year
        // 2005, and year 5 has no data.
        const double year = ambrix::ValueConv(dates_[static_cast<size_t>(g.first)]->text(), 0).toDouble();
        if (year < kYearRange.minimum || year > kYearRange.maximum || !DateBoxesDate(g.first).isValid())
            return refuse(g.first == 0 ? text::kBadDay : text::kPeriodUnreadable);
        ambrix::DateBoxNormalize(1, dates_[static_cast<size_t>(g.first)], dates_[static_cast<size_t>(g.first + 1)],
                                 dates_[static_cast<size_t>(g.first + 2)], nullptr);
        // What follows depends on the date: 0 reloads the day view, 3 and 6 refresh the file list
        // and the charts. The dates starting at 11 and 14 are checked and normalized, with nothing
        // redrawn here.
        if (g.first == 0) {
            TimeListChange();
            TimeGraphSet();
        } else if (g.first == 3 || g.first == 6) {
            ListFileChange();
            // Leaving the box by a click: the redraw lets events run, and
            // would take the release of that click before the press has
            // reached its button. It waits until the click is through.
            if (leavingByFocus_)
                QTimer::singleShot(0, this, [this] { GraphDlgChange(0); });
            else
                GraphDlgChange(0);
        }
        break;
    }
    // The text now in the box is the one a later bad entry comes back to.
    dateTags_[static_cast<size_t>(index)] = box->text();
    return true;
}

// Up and down need the same work: Step has already written the new number, so the direction no
// longer matters and the box is checked like a typed entry.
void frmHollet::updDate_UpClick(int index) { txtDate_LostFocus(index); }

void frmHollet::updDate_DownClick(int index) { txtDate_LostFocus(index); }

// ---------------------------------------------------------------------------
// Boxes.

void frmHollet::csbDataType_Click(int index) {
    // Box 0 redraws the day view, 1 goes to CheckDBChange and 3 redraws the charts; a change in
    // box 2 starts nothing here.
    if (index == 0)
        TimeGraphSet();
    else if (index == 1)
        CheckDBChange();
    else if (index == 3)
        GraphDlgChange(0);
}

void frmHollet::csbStaName_Click(int index) {
    // The first station box belongs to the day view, the second to the DBView side, whose handling
    // it shares with data-kind box 1 and year box 10.
    if (index == 0)
        TimeGraphSet();
    else if (index == 1)
        CheckDBChange();
}

}  // namespace hollet

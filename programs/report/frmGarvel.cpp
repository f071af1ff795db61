// The main window: its controls, menus and toolbar, the report grid and the
// group stepping, the station list, the period boxes, and the list options
// it reads and writes. The File menu's output run is in output_run.cpp.
#include "frmGarvel.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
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
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "common_texts.h"
#include "control_utils.h"
#include "date_roll.h"
#include "file_utils.h"
#include "frmAbout.h"
#include "frmDataSet.h"
#include "frmErrMsgBox.h"
#include "frmListOption.h"
#include "frmOptions.h"
#include "frmPreView.h"
#include "instance_flags.h"
#include "list_options.h"
#include "listing_job.h"
#include "message_sink.h"
#include "printer_select.h"
#include "program_records.h"
#include "program_start.h"
#include "report_menu.h"
#include "report_texts.h"
#include "station_table.h"
#include "tool_icons.h"

namespace garvel {
namespace {

using ambrix::MessageButtons;
using ambrix::MessageIcon;

// Every period starts on this date when the window opens.
constexpr int kStartYear = 2009;
constexpr int kStartMonth = 4;
constexpr int kStartDay = 1;

// The boxes of each period, and how DateBoxNormalize treats them.
struct DateGroup {
    // Index into dates_ of the group's first box; the others follow it directly in the order year,
    // month, day.
    int first;
    int count;  // 3: year, month, day; 2: year, month; 1: the fiscal year, left as typed
};
// In order: the day, the month, the fiscal year, and the start and the end of the free period. The
// groups cover boxes 0 to 11 without a gap or an overlap, which GroupOfBox relies on.
constexpr DateGroup kDateGroups[] = {{0, 3}, {3, 2}, {5, 1}, {6, 3}, {9, 3}};

// Finds the group that holds a box: box 4 fails {0, 3} and matches {3, 2}, since 4 lies from 3 up
// to but not including 5. An index outside the table comes back as a group of its own.
DateGroup GroupOfBox(int box) {
    for (const DateGroup& g : kDateGroups)
        if (box >= g.first && box < g.first + g.count) return g;
    return {box, 1};
}

// Toolbar keys, their captions (shown as tooltips) and icons.
struct ToolDesign {
    // Becomes the object name of the toolbar action and is the text that ToolbarClick compares, so
    // a key changed here must be changed there too.
    const char* key;
    const char16_t* tip;
    ambrix::ToolIcon icon;
    bool separatorAfter;
};
// The buttons stand on the toolbar in the order of this table.
constexpr ToolDesign kTools[] = {
    {"Save", u"ファイル出力", ambrix::ToolIcon::Save, false},
    {"PreView", u"印刷プレビュー", ambrix::ToolIcon::Preview, false},
    {"Print", u"印刷", ambrix::ToolIcon::Print, true},
    {"B_List", u"前の帳票", ambrix::ToolIcon::Previous, false},
    {"A_List", u"次の帳票", ambrix::ToolIcon::Next, true},
    {"Window", u"帳票別条件設定", ambrix::ToolIcon::Conditions, false},
    {"Option", u"共通条件設定", ambrix::ToolIcon::Options, false},
    {"ChkCls", u"帳票出力のクリア", ambrix::ToolIcon::ClearTicks, true},
    {"Help", u"ヘルプ", ambrix::ToolIcon::Help, false},
    {"End", u"終了", ambrix::ToolIcon::Exit, false},
};

// Text that is no number counts as 0, and a fraction is cut off, so a parsed 4.9 gives 4. Callers
// that must tell a bad entry from a real 0 have to parse the text themselves, as DateBoxLeave
// does.
int BoxNumber(const QLineEdit* box) {
    const std::optional<double> v = ambrix::ParseDecimal(box->text());
    return v ? static_cast<int>(*v) : 0;
}

// Works only for a group of three boxes, so first must be 0, 6 or 9; the month group has no day
// box to read.
QDate BoxDate(const std::array<QLineEdit*, kDateBoxes>& boxes, int first) {
    return ambrix::RollDate(BoxNumber(boxes[first]), BoxNumber(boxes[first + 1]), BoxNumber(boxes[first + 2]));
}

// A cell without a check box. ListMenuPar and the clear command tell tick cells from these by the
// missing ItemIsUserCheckable flag. The grid owns the cell once setItem has taken it.
QTableWidgetItem* LockedCell() {
    auto* cell = new QTableWidgetItem;
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return cell;
}

}  // namespace

// Sets up the replaceable hooks first, then builds the widgets. Stations, report groups and dates
// come later, in Load, which needs all the controls and menus made here.
frmGarvel::frmGarvel(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(text::kMainCaption);
    // A value of -1 marks a group without an entry in the group menu.
    menuIndex_.fill(-1);
    engine_ = &ambrix::LibraryListingEngine();
    // No value means the user cancelled, which is different from an empty list, where the dialog
    // was confirmed with nothing selected. The rows count from 0 and come in list order, not in
    // the order they were clicked; AddStation takes them as positions.
    dialogs_.chooseStations = [](QWidget* owner) -> std::optional<QList<int>> {
        ambrix::frmDataSet dialog(owner);
        dialog.exec();
        if (dialog.cancelled()) return std::nullopt;
        QList<int> rows;
        for (int i = 0; i < dialog.lstStaName()->count(); ++i)
            if (dialog.lstStaName()->item(i)->isSelected()) rows.append(i);
        return rows;
    };
    dialogs_.confirmOutput = [](ambrix::frmErrMsgBox& box) {
        box.exec();
        return !box.cancelled();
    };
    dialogs_.selectPrinter = [] { return ambrix::PrinterSelect(ambrix::kPrintRunFlags); };
    endProgram_ = [](int code) { QCoreApplication::exit(code); };
    BuildControls();
    BuildMenus();
    BuildToolbar();
}

// The child windows go here, while the members of this window still exist; left to the base class
// they would be destroyed only after those members. A window that has already gone leaves a null
// pointer, and deleting null does nothing.
frmGarvel::~frmGarvel() {
    delete preview_.data();
    delete options_.data();
    delete listOption_.data();
}

// Passing null brings back the library's engine, so this call never leaves engine_ null. The
// engine passed in is not taken over and has to outlive its use here.
void frmGarvel::SetListingEngine(ambrix::ListingEngine* engine) {
    engine_ = engine != nullptr ? engine : &ambrix::LibraryListingEngine();
}

// ---------------------------------------------------------------------------
// Building the window.

void frmGarvel::BuildControls() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    panel_ = new QLabel(central);
    panel_->setObjectName(QStringLiteral("SSPanel1"));
    panel_->setFrameShape(QFrame::Panel);
    panel_->setFrameShadow(QFrame::Sunken);
    panel_->setAlignment(Qt::AlignCenter);
    QFont bold = panel_->font();
    bold.setBold(true);
    panel_->setFont(bold);
    layout->addWidget(panel_);

    auto* body = new QHBoxLayout;
    // Column 0 holds the report name and the four others the period ticks. Grid rows count from 0
    // but menu entries from 1, so entry r stands in row r - 1 throughout.
    grid_ = new QTableWidget(kGridRows, 5, central);
    grid_->setObjectName(QStringLiteral("vaSpread1"));
    for (int c = 0; c < 5; ++c) grid_->setHorizontalHeaderItem(c, new QTableWidgetItem(text::kGridHeaders[c]));
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 5; ++c) grid_->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A report name stands on one line: a narrow column cuts it short
    // rather than wrap it into a row too low for two lines.
    grid_->setWordWrap(false);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < 5; ++c) grid_->setItem(r, c, LockedCell());
    // The signal gives the row first and counts from 0, while GridClick takes the column first and
    // counts from 1.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int column) { GridClick(column + 1, row + 1); });
    body->addWidget(grid_, 1);

    auto* side = new QVBoxLayout;
    auto* stationBox = new QGroupBox(text::kStationFrame, central);
    auto* stationLayout = new QVBoxLayout(stationBox);
    stations_ = new QListWidget(stationBox);
    stations_->setObjectName(QStringLiteral("lstStaEdit"));
    stations_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The entries are enabled or greyed just before the popup opens, so they fit the list as it is
    // now. The point arrives in viewport coordinates, hence the mapping through the viewport.
    connect(stations_, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        StationPopupPrepare();
        stationPopup_->exec(stations_->viewport()->mapToGlobal(at));
    });
    stationLayout->addWidget(stations_);
    auto* stationButtons = new QHBoxLayout;
    auto* add = new QPushButton(text::kStationAdd, stationBox);
    add->setObjectName(QStringLiteral("cmdStaEdit0"));
    auto* remove = new QPushButton(text::kStationDelete, stationBox);
    remove->setObjectName(QStringLiteral("cmdStaEdit1"));
    connect(add, &QPushButton::clicked, this, [this] { mnuSta_Click(0); });
    connect(remove, &QPushButton::clicked, this, [this] { mnuSta_Click(1); });
    stationButtons->addWidget(add);
    stationButtons->addWidget(remove);
    stationLayout->addLayout(stationButtons);
    side->addWidget(stationBox, 1);

    auto* periodBox = new QGroupBox(text::kPeriodFrame, central);
    auto* periods = new QGridLayout(periodBox);
    for (int i = 0; i < kDateBoxes; ++i) {
        auto* box = new QLineEdit(periodBox);
        box->setObjectName(QStringLiteral("txtDate%1").arg(i));
        box->setAlignment(Qt::AlignRight);
        // The boxes that hold a year are wider than those for a month or a day.
        box->setMaximumWidth(i == 0 || i == 3 || i == 5 || i == 6 || i == 9 ? 56 : 36);
        // The filter brings focus changes and the Enter key of each box to eventFilter, where the
        // checking starts.
        box->installEventFilter(this);
        dates_[i] = box;
    }
    // A box with its spin button (updDate): the arrows step the box by one.
    auto boxWithSpin = [this, periodBox](int i) {
        // The layout moves the box from the period frame into this holder, so the boxes must all
        // have been created by the loop above before this is called.
        auto* holder = new QWidget(periodBox);
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(dates_[i]);
        auto* arrows = new QVBoxLayout;
        arrows->setSpacing(0);
        for (int step : {1, -1}) {
            auto* arrow = new QToolButton(holder);
            arrow->setObjectName(QStringLiteral("updDate%1%2").arg(i).arg(step > 0 ? u'+' : u'-'));
            arrow->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
            arrow->setFixedSize(14, 10);
            // A click on an arrow leaves the focus where it is, so it causes no FocusOut check;
            // DateSpin does the check itself.
            arrow->setFocusPolicy(Qt::NoFocus);
            connect(arrow, &QToolButton::clicked, this, [this, i, step] { DateSpin(i, step); });
            arrows->addWidget(arrow);
        }
        row->addLayout(arrows);
        return holder;
    };
    auto label = [periodBox](const QString& t) { return new QLabel(t, periodBox); };
    periods->addWidget(label(text::kDayPeriod), 0, 0);
    for (int i = 0; i < 3; ++i) periods->addWidget(boxWithSpin(i), 0, 2 + i);
    periods->addWidget(label(text::kMonthPeriod), 1, 0);
    // Column 1 is kept for the labels of the free period, so the boxes begin in column 2 on every
    // row: box 3 goes to column 2 and box 4 to column 3.
    for (int i = 3; i < 5; ++i) periods->addWidget(boxWithSpin(i), 1, 2 + i - 3);
    periods->addWidget(label(text::kYearPeriod), 2, 0);
    periods->addWidget(boxWithSpin(5), 2, 2);
    periods->addWidget(label(text::kFreePeriod), 3, 0);
    periods->addWidget(label(text::kFreeFrom), 3, 1);
    for (int i = 6; i < 9; ++i) periods->addWidget(boxWithSpin(i), 3, 2 + i - 6);
    periods->addWidget(label(text::kFreeTo), 4, 1);
    for (int i = 9; i < 12; ++i) periods->addWidget(boxWithSpin(i), 4, 2 + i - 9);
    side->addWidget(periodBox);

    dataType_ = new QTabBar(central);
    dataType_->setObjectName(QStringLiteral("tabDataType"));
    for (int i = 0; i < 3; ++i) {
        dataType_->addTab(text::kDataKinds[i]);
        dataType_->setTabToolTip(i, text::kDataKindTips[i]);
    }
    // Connected only after the tabs are added, because adding the first tab makes it current and
    // would send the signal before BuildMenus has made the entries. setChecked does not emit
    // triggered, so the tab and the menu follow each other without a loop.
    connect(dataType_, &QTabBar::currentChanged, this, [this](int tab) {
        if (tab >= 0 && tab < 3 && dataKinds_[tab] != nullptr) dataKinds_[tab]->setChecked(true);
    });
    side->addWidget(dataType_);
    body->addLayout(side);
    layout->addLayout(body, 1);
    setCentralWidget(central);
    // The first call creates the status bar, so it is already part of the window when
    // FitToContents measures it.
    statusBar();
}

void frmGarvel::BuildMenus() {
    // Adds an entry and hands it back, so that the caller can still hide it or make it checkable.
    auto action = [this](QMenu* menu, const QString& caption, std::function<void()> handler) {
        QAction* a = menu->addAction(caption);
        connect(a, &QAction::triggered, this, std::move(handler));
        return a;
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    // The numbers passed on are positions in the menu with separators counted, which is why 3 and
    // 5 are missing here and 2 in the help menu. An entry added in between needs its handler
    // numbers checked.
    action(file, QStringLiteral("ファイル出力(&S)"), [this] { mnuFile_Click(0); });
    action(file, QStringLiteral("印刷プレビュー(&V) ..."), [this] { mnuFile_Click(1); });
    action(file, QStringLiteral("印刷(&P)"), [this] { mnuFile_Click(2); });
    file->addSeparator();
    action(file, QStringLiteral("ドローファイルチェック"), [this] { mnuFile_Click(4); });
    file->addSeparator();
    action(file, QStringLiteral("終了(&X)"), [this] { mnuFile_Click(6); });

    QMenu* settings = menuBar()->addMenu(QStringLiteral("設定(&S)"));
    action(settings, QStringLiteral("測定局 追加(&A)"), [this] { mnuSta_Click(0); });
    action(settings, QStringLiteral("測定局 削除(&D)"), [this] { mnuSta_Click(1); });
    // The two move commands stay hidden in this menu; the station popup reaches the same code
    // through mnuStaCtl_Click.
    action(settings, QStringLiteral("測定局 ↑上へ"), [this] { mnuSta_Click(2); })->setVisible(false);
    action(settings, QStringLiteral("測定局 ↓下へ"), [this] { mnuSta_Click(3); })->setVisible(false);
    settings->addSeparator();
    groupMenu_ = settings->addMenu(QStringLiteral("帳票切替え(&L)"));
    groupMenu_->setObjectName(QStringLiteral("mnuDispList"));
    QMenu* kinds = settings->addMenu(QStringLiteral("データ種別(&T)"));
    // The group is exclusive, so checking one kind unchecks the other two.
    auto* kindGroup = new QActionGroup(this);
    for (int i = 0; i < 3; ++i) {
        dataKinds_[i] = action(kinds, text::kDataKinds[i], [this, i] { mnuDispType_Click(i); });
        dataKinds_[i]->setCheckable(true);
        kindGroup->addAction(dataKinds_[i]);
    }
    // Reading the data all at once or file by file: designed, never offered.
    QMenu* source = settings->addMenu(QStringLiteral("データ切替え(&C)"));
    source->addAction(QStringLiteral("逐次読込み"));
    source->addAction(QStringLiteral("一括読込み"));
    source->menuAction()->setVisible(false);
    settings->addSeparator();
    action(settings, QStringLiteral("帳票別条件設定(&S) ..."), [this] { mnuDisp_Click(7); });
    action(settings, QStringLiteral("共通条件設定(&O) ..."), [this] { mnuDisp_Click(8); });
    action(settings, QStringLiteral("帳票出力のクリア"), [this] { mnuDisp_Click(9); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    action(help, QStringLiteral("トピックの検索(&H)"), [this] { mnuHelp_Click(0); });
    action(help, QStringLiteral("ヘルプの使い方"), [this] { mnuHelp_Click(1); });
    help->addSeparator();
    action(help, QStringLiteral("バージョン情報(&A) ..."), [this] { mnuHelp_Click(3); });

    stationPopup_ = new QMenu(this);
    stationPopup_->setObjectName(QStringLiteral("mnuStaCtlMain"));
    // The slots of stationCtl_ match the indexes of mnuStaCtl_Click, with separators in slots 2
    // and 5. StationPopupPrepare finds its entries by the same numbers.
    stationCtl_[0] = action(stationPopup_, QStringLiteral("↑上へ"), [this] { mnuStaCtl_Click(0); });
    stationCtl_[1] = action(stationPopup_, QStringLiteral("↓下へ"), [this] { mnuStaCtl_Click(1); });
    stationCtl_[2] = stationPopup_->addSeparator();
    stationCtl_[3] = action(stationPopup_, QStringLiteral("削除"), [this] { mnuStaCtl_Click(3); });
    stationCtl_[4] = action(stationPopup_, QStringLiteral("全削除"), [this] { mnuStaCtl_Click(4); });
    stationCtl_[5] = stationPopup_->addSeparator();
    stationAddMenu_ = stationPopup_->addMenu(QStringLiteral("追加 ..."));
    stationAddMenu_->setObjectName(QStringLiteral("mnuStaAdd"));
    stationCtl_[6] = stationAddMenu_->menuAction();
    // The hidden entry takes slot 0, so that the station of table record i sits at stationAdd_[i]
    // once Load has appended the rest.
    QAction* none = stationAddMenu_->addAction(ambrix::text::kNoStation);
    none->setVisible(false);
    stationAdd_.push_back(none);
}

void frmGarvel::BuildToolbar() {
    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    for (const ToolDesign& t : kTools) {
        const QString key = QString::fromLatin1(t.key);
        QAction* a = toolbar_->addAction(ambrix::ToolIconGet(t.icon), QString::fromUtf16(t.tip));
        a->setObjectName(key);
        a->setToolTip(QString::fromUtf16(t.tip));
        // The key is captured by value, as the loop's own string is gone by the time the button is
        // pressed.
        connect(a, &QAction::triggered, this, [this, key] { ToolbarClick(key); });
        if (t.separatorAfter) toolbar_->addSeparator();
    }
}

// Finds the action by the object name given in BuildToolbar; an unknown key gives null.
QAction* frmGarvel::toolButton(const QString& key) const { return toolbar_->findChild<QAction*>(key); }

// Index 0 is the hidden placeholder and the stations start at 1; an index outside the list gives
// null.
QAction* frmGarvel::mnuStaAdd(int index) const {
    return index >= 0 && index < static_cast<int>(stationAdd_.size()) ? stationAdd_[index] : nullptr;
}

frmPreView* frmGarvel::preview() const { return preview_; }
frmOptions* frmGarvel::optionsWindow() const { return options_; }
frmListOption* frmGarvel::listOptionWindow() const { return listOption_; }

QString frmGarvel::statusText() const { return statusBar()->currentMessage(); }

void frmGarvel::SetStatus(const QString& text) {
    if (text.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(text);
}

// ---------------------------------------------------------------------------
// Loading and ending.

bool frmGarvel::Load() {
    ambrix::MainWindowStart(QString::fromUtf16(ambrix::kGarvelName), windowTitle());

    const ambrix::StationTable& table = ambrix::Stations();
    // Record 0 is not used, so the last usable index is one less than the array size. A table that
    // claims 100 stations in an array of 100 records is cut to 99.
    const int stationCount = std::min<int>(table.count, static_cast<int>(table.records.size()) - 1);
    for (int i = 1; i <= stationCount; ++i) {
        QAction* a = stationAddMenu_->addAction(table.records[i].name());
        connect(a, &QAction::triggered, this, [this, i] { mnuStaAdd_Click(i); });
        stationAdd_.push_back(a);
    }

    // The boxes are filled from the constants, not from the options read next: DataSet(0) does not
    // touch them, and their dates enter the record only through DataSet(1).
    for (int i : {0, 3, 5, 6, 9}) dates_[i]->setText(QString::number(kStartYear));
    for (int i : {1, 4, 7, 10}) dates_[i]->setText(QString::number(kStartMonth));
    for (int i : {2, 8, 11}) dates_[i]->setText(QString::number(kStartDay));

    // The options have to be read before the menus: MenuRead writes its values into this record,
    // and ListMenuPar takes the ticks for the grid from it.
    DataSet(0);

    // With 0 as the current group, the step forward below starts at group 1, and its opening
    // ListMenuPar(0) returns at once instead of storing ticks from a grid that shows no group yet.
    CurrentReportGroup() = 0;
    ListMenuLoad();
    ListMenuStep(0);
    // ListMenuStep has called EndProgram if no menu could be read. The flag tells the caller so,
    // since QCoreApplication::exit has no effect on an event loop that is not yet running.
    if (ended_) return false;
    grid_->setCurrentCell(0, 0);

    // The first two stations of the table, as far as the table has them: an
    // entry for a station that does not exist must never reach the engine.
    stations_->clear();
    for (int i = 1; i <= std::min(2, stationCount); ++i) AddStation(i - 1);

    // The change of tab checks the menu entry through the signal; the explicit setChecked covers
    // the case where this tab was already current and no signal came.
    dataType_->setCurrentIndex(1);
    dataKinds_[1]->setChecked(true);

    FitToContents();
    // The fitted size is also the smallest the user can make the window.
    setMinimumSize(size());
    return true;
}

// Opens at a size where every report name of the menus stands on one line
// of the grid, the grid shows a good number of rows, and the station and
// period panes have their room; never larger than the screen.
void frmGarvel::FitToContents() {
    const QFontMetrics metrics = grid_->fontMetrics();
    int widest = metrics.horizontalAdvance(text::kGridHeaders[0]);
    // Measures every group that was read, not just the one shown, so that stepping to another
    // group does not cut its names short.
    for (int group : menuGroups_) {
        const ReportMenuGroup& menu = ReportMenu()[group];
        for (int r = 1; r <= menu.lastEntry(); ++r)
            if (menu.Entries[r].usable())
                widest = std::max(widest, metrics.horizontalAdvance(ReportTitle(menu.Entries[r].Name)));
    }
    QHeaderView* columns = grid_->horizontalHeader();
    QHeaderView* rows = grid_->verticalHeader();
    // The cell's own margins and a little air around the name.
    int gridWidth = 2 * grid_->frameWidth() + rows->sizeHint().width() + widest + 4 * metrics.averageCharWidth();
    // A tick column counts with the wider of its header's wish and its present width.
    for (int c = 1; c < 5; ++c) gridWidth += std::max(columns->sectionSizeHint(c), columns->sectionSize(c));
    gridWidth += grid_->verticalScrollBar()->sizeHint().width();
    constexpr int kRowsShown = 16;
    const int gridHeight =
        2 * grid_->frameWidth() + columns->sizeHint().height() + kRowsShown * rows->defaultSectionSize();
    // The window's layout adds the panes beside and around the grid.
    grid_->setMinimumSize(gridWidth, gridHeight);
    adjustSize();
    QSize wanted = size();
    grid_->setMinimumSize(0, 0);
    if (const QScreen* s = screen()) {
        // Room for the window's frame, which the window manager adds.
        constexpr int kFrameRoom = 48;
        // The room is taken off both width and height: an available area of 1920 by 1040 limits
        // the window to 1872 by 992.
        wanted = wanted.boundedTo(s->availableGeometry().size() - QSize(kFrameRoom, kFrameRoom));
    }
    resize(wanted);
}

// Ends the program without asking and without writing the list options. The state is set before
// the hook runs, so code called from there already sees ended_ and exitCode_.
void frmGarvel::EndProgram(int code) {
    ended_ = true;
    exitCode_ = code;
    ambrix::InstanceFlagRemove(QString::fromUtf16(ambrix::kGarvelName));
    if (endProgram_) endProgram_(code);
}

void frmGarvel::closeEvent(QCloseEvent* event) {
    // A further close event during or after the shutdown passes straight through, without saving
    // or asking a second time.
    if (closing_) {
        event->accept();
        return;
    }
    if (runActive_) {
        // The run still uses the preview and this window: it is stopped
        // first, and the window ends when the run has returned.
        if (!closeAfterRun_ && ambrix::ExitConfirm(qApp->isSavingSession(), this)) CancelRunForClose();
        event->ignore();
        return;
    }
    // "List.opt" always holds the last state, whatever the answer below.
    ListMenuPar(0);
    // ListMenuPar(0) has to come first, as it moves the ticks of the visible grid into the record
    // that is written here. The other way round, the latest ticks would be missing from the file.
    DataSet(1);
    if (!closeConfirmed_ && !ambrix::ExitConfirm(qApp->isSavingSession(), this)) {
        event->ignore();
        return;
    }
    // A confirmation given beforehand counts for one close only.
    closeConfirmed_ = false;
    // Set before the other windows are closed, so that a close event reaching this window
    // meanwhile takes the short way at the top.
    closing_ = true;
    ambrix::ProgramEnd(QString::fromUtf16(ambrix::kGarvelName));
    UnloadPreview();
    if (options_) options_->close();
    if (listOption_) listOption_->close();
    event->accept();
    ended_ = true;
    if (endProgram_) endProgram_(0);
}

// ---------------------------------------------------------------------------
// List options.

bool frmGarvel::DataSet(int index) {
    ambrix::ListOptions& record = ListOpts();
    // Index 0 reads the options, 1 collects them from the window and writes them, and other values
    // do nothing. Only a failed write returns false.
    if (index == 0) {
        ambrix::ListOptRead(record);
        return true;
    }
    if (index != 1) return true;

    // Boxes hold rolled, valid dates (a box that cannot is put back); a date
    // that still cannot be built keeps what the record had.
    auto set = [&record](int period, const QDate& start, const QDate& end) {
        if (start.isValid()) record.periodStart[period] = start;
        if (end.isValid()) record.periodEnd[period] = end;
    };
    // The day period is a single date, so it serves as both start and end.
    const QDate day = BoxDate(dates_, 0);
    set(ambrix::kPeriodDay, day, day);
    const int monthYear = BoxNumber(dates_[3]);
    // The last day of the month is asked for as day 0 of the next one: April 2009 gives
    // RollDate(2009, 5, 0), which is 30 April. For December the month passed is 13, so this leans
    // on RollDate carrying both parts over.
    const int month = BoxNumber(dates_[4]);
    set(ambrix::kPeriodMonth, ambrix::RollDate(monthYear, month, 1), ambrix::RollDate(monthYear, month + 1, 0));
    // A fiscal year runs from April to March: 2009 gives 1 April 2009 to 31 March 2010.
    const int fiscal = BoxNumber(dates_[5]);
    set(ambrix::kPeriodFiscalYear, ambrix::RollDate(fiscal, 4, 1), ambrix::RollDate(fiscal + 1, 3, 31));
    set(ambrix::kPeriodFree, BoxDate(dates_, 6), BoxDate(dates_, 9));

    // A tab bar without a current tab reports -1, which is stored as 0.
    record.dataKind = static_cast<qint16>(std::max(0, dataType_->currentIndex()));

    ambrix::StationSet& list = record.stationSets[0];
    // Emptied first, so that no station from a longer earlier list stays behind in the slots after
    // the new count.
    list = ambrix::StationSet();
    list.count = static_cast<qint16>(std::min(stations_->count(), ambrix::kStationSetSlots));
    // The number stored is the station's position counted from 0, which AddStation put into the
    // item, not its row in the list.
    for (int i = 0; i < list.count; ++i) list.stations[i] = static_cast<qint16>(stations_->item(i)->data(Qt::UserRole).toInt());

    const ambrix::ListOptWriteResult written = ambrix::ListOptWrite(record, QStringLiteral("List.opt"));
    if (written != ambrix::ListOptWriteResult::Ok) {
        ambrix::ShowMessage(ambrix::ListOptWriteMessage(written), MessageIcon::Warning, MessageButtons::Ok, this);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Report groups and the grid.

bool frmGarvel::MenuRead(int group) {
    // A failed read returns before the options are touched, so they keep the values the group had.
    if (!ReportMenuRead(group)) return false;
    // The engine takes each group's entry count from the list options.
    const ReportMenuGroup& menu = ReportMenu()[group];
    ambrix::ReportGroup& values = ListOpts().groups[group];
    values.closingValue = menu.GroupValue;
    values.entryCounter = static_cast<qint16>(menu.NextEntry);
    return true;
}

void frmGarvel::ListMenuLoad() {
    groupMenu_->clear();
    menuGroups_.clear();
    // The menu, menuGroups_ and menuIndex_ describe the same entries and have to be reset and
    // filled together.
    menuIndex_.fill(-1);
    for (int group = 1; group <= kMenuGroupCount; ++group) {
        if (!MenuRead(group)) continue;
        // An entry's place in the menu differs from its group number as soon as a group fails. If
        // 1 and 3 read but 2 does not, menuGroups_ holds 1 and 3, menuIndex_[3] is 1 and
        // menuIndex_[2] stays -1.
        const int index = static_cast<int>(menuGroups_.size());
        menuIndex_[group] = index;
        menuGroups_.append(group);
        QAction* a = groupMenu_->addAction(ReportMenu()[group].Caption);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, index] { mnuDispList_Click(index); });
    }
    if (groupMenu_->actions().isEmpty()) {
        // A disabled entry keeps the submenu from being empty when no group could be read.
        groupMenu_->addAction(ambrix::text::kNoStation)->setEnabled(false);
    } else {
        groupMenu_->actions().first()->setChecked(true);
    }
}

void frmGarvel::ListMenuStep(int direction) {
    // Stores the ticks of the group still shown, before the grid is rebuilt for another.
    ListMenuPar(0);
    // Tried in turn until one reads; the group shown changes only then, so
    // the grid's ticks never land in a group whose menu failed. Eleven
    // failures in a row have tried every group; the twelfth is the last.
    int group = CurrentReportGroup();
    for (int attempt = 1; attempt <= 12; ++attempt) {
        // Direction 0 goes forward and any other value back, wrapping at both ends: forward from
        // the last group comes 1, and back from 1 comes the last.
        group = direction == 0 ? (group >= kMenuGroupCount ? 1 : group + 1) : (group <= 1 ? kMenuGroupCount : group - 1);
        if (MenuRead(group)) {
            // The group number has to change before ListMenuPar(1), which looks up the current
            // group, and the grid has to be rebuilt before it too, as it sets ticks only in check
            // boxes that already exist.
            CurrentReportGroup() = group;
            ListMenuDispCtl(0, group);
            ListMenuChage(group);
            ListMenuPar(1);
            return;
        }
    }
    ambrix::ShowMessage(text::kNoMenuAtAll, MessageIcon::Critical, MessageButtons::Ok, this);
    EndProgram(1);
}

void frmGarvel::mnuDispList_Click(int entry) {
    if (entry < 0 || entry >= menuGroups_.size()) return;
    const int group = menuGroups_[entry];
    ListMenuPar(0);
    if (!MenuRead(group)) {
        // The group stays as it was; its entry keeps the check it had.
        ListMenuDispCtl(0, CurrentReportGroup());
        return;
    }
    CurrentReportGroup() = group;
    // Qt has already toggled the clicked entry by itself. Setting the checks anew keeps the shown
    // group marked, even when its own entry was clicked and so lost its check.
    ListMenuDispCtl(0, group);
    ListMenuChage(group);
    ListMenuPar(1);
}

void frmGarvel::ListMenuDispCtl(int ctl, int group) {
    if (ctl != 0) return;
    const QList<QAction*> entries = groupMenu_->actions();
    // The entries are in no exclusive action group, so the old check has to be removed by hand.
    for (QAction* a : entries) a->setChecked(false);
    if (group >= 1 && group <= kMenuGroupCount) {
        const int index = menuIndex_[group];
        // A group without an entry has index -1 and leaves the whole menu unchecked.
        if (index >= 0 && index < entries.size()) entries[index]->setChecked(true);
    }
}

void frmGarvel::ListMenuChage(int group) {
    if (group < 1 || group > kMenuGroupCount) return;
    const ReportMenuGroup& menu = ReportMenu()[group];
    panel_->setText(menu.Caption);
    // Every cell is replaced, which removes the check boxes and colours of the previous group;
    // setItem deletes the cell it replaces.
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < 5; ++c) grid_->setItem(r, c, LockedCell());
    for (int r = 1; r <= menu.lastEntry(); ++r) {
        const ReportMenuEntry& entry = menu.Entries[r];
        if (!entry.usable()) continue;
        grid_->item(r - 1, 0)->setText(ReportTitle(entry.Name));
        for (int p = 0; p < kPeriodTypes; ++p) {
            // A period the report does not offer keeps its locked cell and so cannot be ticked.
            if (!entry.offers(p)) continue;
            auto* box = new QTableWidgetItem;
            box->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            box->setCheckState(Qt::Unchecked);
            box->setTextAlignment(Qt::AlignCenter);
            grid_->setItem(r - 1, p + 1, box);
        }
    }
    highlightedRow_ = -1;  // the new cells carry the window's colours
    grid_->setCurrentCell(0, 0);
}

void frmGarvel::ListMenuPar(int index) {
    // Index 0 copies the ticks from the grid to the options, 1 from the options to the grid. The
    // grid must be showing the current group, as the cells are matched by position alone: entry 3
    // with period 1 is row 2, column 2. With no current group nothing happens.
    const int group = CurrentReportGroup();
    if (group < 1 || group > kMenuGroupCount) return;
    const ReportMenuGroup& menu = ReportMenu()[group];
    for (int r = 1; r <= menu.lastEntry(); ++r) {
        const ReportMenuEntry& entry = menu.Entries[r];
        if (!entry.usable()) continue;
        ambrix::ReportSelection& selection = ListOpts().Selection(group, r);
        for (int p = 0; p < kPeriodTypes; ++p) {
            if (!entry.offers(p)) continue;
            QTableWidgetItem* cell = grid_->item(r - 1, p + 1);
            // A cell without a check box has no tick to store or show; reading it as unticked
            // would overwrite the stored flag with 0.
            if (cell == nullptr || !(cell->flags() & Qt::ItemIsUserCheckable)) continue;
            if (index == 0)
                selection[ambrix::kSelPeriodFlags + p] = cell->checkState() == Qt::Checked ? 1 : 0;
            else if (index == 1)
                cell->setCheckState(selection[ambrix::kSelPeriodFlags + p] != 0 ? Qt::Checked : Qt::Unchecked);
        }
    }
}

void frmGarvel::SetHighlight(int row) {
    // Takes rows counted from 1, so the -1 that stands for no highlight is passed over here.
    auto paint = [this](int r, bool inverted) {
        if (r < 1 || r > kGridRows) return;
        for (int c = 0; c < 5; ++c) {
            QTableWidgetItem* cell = grid_->item(r - 1, c);
            if (cell == nullptr) continue;
            if (inverted) {
                cell->setBackground(palette().color(QPalette::WindowText));
                cell->setForeground(palette().color(QPalette::Window));
            } else {
                // An empty value removes the cell's own colour, so the grid's normal colours show
                // again, also after a change of palette.
                cell->setData(Qt::BackgroundRole, QVariant());
                cell->setData(Qt::ForegroundRole, QVariant());
            }
        }
    };
    // The old row is reset before the new one is painted; when both are the same row, it ends up
    // highlighted.
    paint(highlightedRow_, false);
    paint(row, true);
    highlightedRow_ = row;
}

void frmGarvel::GridClick(int column, int row) {
    if (row < 1 || row > kGridRows || column < 1 || column > 5) return;
    // The current cell must be set before mnuDisp_Click(7), which opens the conditions for the
    // current row. A click in a tick column stops after this and opens nothing.
    grid_->setCurrentCell(row - 1, column - 1);
    if (column != 1) return;
    SetHighlight(row);
    mnuDisp_Click(7);
}

void frmGarvel::OpenConditions(int report) {
    const int group = CurrentReportGroup();
    // Reports count from 1. A grid without a current row arrives here as 0 and is turned away, as
    // are the empty rows below the last entry.
    if (group < 1 || group > kMenuGroupCount || report < 1 || report > ReportMenu()[group].lastEntry()) return;
    if (!ReportMenu()[group].Entries[report].usable()) return;
    // Made at the first use and kept; later calls only switch it to another report.
    if (!listOption_) listOption_ = new frmListOption(this);
    listOption_->MenuSet(report);
}

void frmGarvel::mnuDisp_Click(int index) {
    switch (index) {
    case 7:
        OpenConditions(grid_->currentRow() + 1);
        break;
    case 8:
        if (!options_) {
            options_ = new frmOptions(this);
            // "閉じる" unloads it: opened again, it loads afresh.
            options_->setAttribute(Qt::WA_DeleteOnClose);
        }
        // If the window could not be shown, it is deleted at once, so that the next call starts
        // with a new one.
        if (!options_->Show()) delete options_;
        break;
    case 9:
        // Both the grid and the stored flags have to be cleared. With the options alone, the next
        // ListMenuPar(0) would copy the old ticks back; with the grid alone, the groups not on
        // screen would keep theirs.
        for (int r = 0; r < kGridRows; ++r)
            for (int c = 1; c < 5; ++c) {
                QTableWidgetItem* cell = grid_->item(r, c);
                if (cell != nullptr && (cell->flags() & Qt::ItemIsUserCheckable)) cell->setCheckState(Qt::Unchecked);
            }
        for (int g = 1; g <= ambrix::kReportGroupCount; ++g)
            for (int r = 1; r <= ambrix::kGroupReportCount; ++r)
                for (int p = 0; p < ambrix::kPeriodCount; ++p) ListOpts().Selection(g, r)[ambrix::kSelPeriodFlags + p] = 0;
        break;
    default:
        break;
    }
}

void frmGarvel::mnuDispType_Click(int index) {
    if (index < 0 || index > 2) return;
    dataKinds_[index]->setChecked(true);
    dataType_->setCurrentIndex(index);
}

void frmGarvel::mnuHelp_Click(int index) { ambrix::HelpMenuClick(this, index, text::kMainCaption); }

void frmGarvel::ToolbarClick(const QString& key) {
    // The key is the object name from kTools; one not listed here does nothing. The two stepping
    // keys pass 1 for back and 0 for forward, as ListMenuStep expects.
    if (key == u"Save") mnuFile_Click(0);
    else if (key == u"PreView") mnuFile_Click(1);
    else if (key == u"Print") mnuFile_Click(2);
    else if (key == u"End") mnuFile_Click(6);
    else if (key == u"Option") mnuDisp_Click(8);
    else if (key == u"Window") mnuDisp_Click(7);
    else if (key == u"ChkCls") mnuDisp_Click(9);
    else if (key == u"Help") mnuHelp_Click(0);
    else if (key == u"B_List") ListMenuStep(1);
    else if (key == u"A_List") ListMenuStep(0);
}

// ---------------------------------------------------------------------------
// Stations.

void frmGarvel::AddStation(int position) {
    const ambrix::StationTable& table = ambrix::Stations();
    // Positions count from 0 but records from 1, so position 0 reads record 1. A position beyond
    // the count or the array adds nothing and gives no message. There is no check for duplicates:
    // a station can stand in the list more than once.
    if (position < 0 || position + 1 >= static_cast<int>(table.records.size()) || position >= table.count) return;
    auto* item = new QListWidgetItem(table.records[position + 1].name());
    item->setData(Qt::UserRole, position);
    stations_->addItem(item);
}

void frmGarvel::mnuSta_Click(int index) {
    switch (index) {
    case 0: {
        const std::optional<QList<int>> chosen = dialogs_.chooseStations(this);
        if (!chosen) return;
        for (int position : *chosen) {
            // Tested before each station, so those that still fit are added and the message comes
            // once, for the first that does not.
            if (stations_->count() >= kMaxListStations) {
                ambrix::ShowMessage(text::TooManyStations(kMaxListStations), MessageIcon::Warning,
                                    MessageButtons::Ok, this);
                break;
            }
            AddStation(position);
        }
        break;
    }
    case 1:
        // A row can be current without being selected, and then nothing is removed. takeItem hands
        // the item over to the caller, so it has to be deleted here.
        if (stations_->currentRow() >= 0 && stations_->currentItem() != nullptr && stations_->currentItem()->isSelected())
            delete stations_->takeItem(stations_->currentRow());
        break;
    case 2:
        MoveStation(-1);
        break;
    case 3:
        MoveStation(1);
        break;
    case 10:
        stations_->clear();
        break;
    default:
        break;
    }
}

void frmGarvel::MoveStation(int direction) {
    const int count = stations_->count();
    const int row = stations_->currentRow();
    if (row < 0 || count < 2) return;
    QListWidgetItem* item = stations_->takeItem(row);
    // The first moved up goes to the end, the last moved down to the top;
    // the others step past their neighbour.
    int target = row + direction;
    // After takeItem the list has count - 1 rows, so inserting at count - 1 appends. With three
    // stations, moving row 0 up gives -1 and then 2, the end; moving row 2 down gives 3 and then
    // 0.
    if (target < 0) target = count - 1;
    if (target >= count) target = 0;
    stations_->insertItem(target, item);
    stations_->setCurrentRow(target);
}

void frmGarvel::mnuStaAdd_Click(int index) {
    // Index 0 is the placeholder entry; station entries start at 1 and stand one above the
    // position that AddStation takes.
    if (index < 1) return;
    if (stations_->count() >= kMaxListStations) {
        ambrix::ShowMessage(text::TooManyStations(kMaxListStations), MessageIcon::Warning, MessageButtons::Ok, this);
        return;
    }
    AddStation(index - 1);
}

void frmGarvel::mnuStaCtl_Click(int index) {
    // Translates positions in the popup into the commands of mnuSta_Click, so both menus share one
    // implementation. The separators, 2 and 5, fall through to the default.
    switch (index) {
    case 0:
        mnuSta_Click(2);
        break;
    case 1:
        mnuSta_Click(3);
        break;
    case 3:
        mnuSta_Click(1);
        break;
    case 4:
        mnuSta_Click(10);
        break;
    case 6:
        mnuSta_Click(0);
        break;
    default:
        break;
    }
}

void frmGarvel::StationPopupPrepare() {
    stationCtl_[3]->setEnabled(stations_->count() > 0);
    // Moving needs at least two stations, the same limit at which MoveStation gives up.
    stationCtl_[0]->setEnabled(stations_->count() >= 2);
    stationCtl_[1]->setEnabled(stations_->count() >= 2);
}

// ---------------------------------------------------------------------------
// Period boxes.

void frmGarvel::DateBoxEnter(int box) {
    if (box < 0 || box >= kDateBoxes) return;
    dates_[box]->selectAll();
    // The text on entry is what DateBoxLeave puts back if the new one is refused.
    rememberedDates_[box] = dates_[box]->text();
}

bool frmGarvel::DateBoxLeave(int box) {
    if (box < 0 || box >= kDateBoxes) return true;
    QLineEdit* edit = dates_[box];
    const DateGroup g = GroupOfBox(box);
    // Only the box being left is tested for being a number; after that the group is judged as a
    // whole, because whether a day is valid depends on the month and year beside it.
    bool valid = ambrix::ParseDecimal(edit->text()).has_value();
    if (valid) {
        if (g.count == 3)
            valid = ambrix::DateBoxNormalize(1, dates_[g.first], dates_[g.first + 1], dates_[g.first + 2], nullptr).isValid();
        else if (g.count == 2)
            valid = ambrix::DateBoxNormalize(0, dates_[g.first], dates_[g.first + 1], nullptr, nullptr).isValid();
        else
            // The fiscal year is left as typed, as long as it names a year
            // whose April to March the system can hold.
            valid = ambrix::RollDate(BoxNumber(edit), 4, 1).isValid() && ambrix::RollDate(BoxNumber(edit) + 1, 3, 31).isValid();
    }
    // Only this box goes back, so its remembered text must be current: it is stored when the box
    // gets the focus and before each step of the arrows.
    if (!valid) edit->setText(rememberedDates_[box]);
    return valid;
}

void frmGarvel::DateSpin(int box, int step) {
    if (box < 0 || box >= kDateBoxes) return;
    // The arrows can be used on a box that never had the focus, so the text is remembered here, in
    // case the step leads to a date that is refused.
    rememberedDates_[box] = dates_[box]->text();
    // Text that is no number counts as 0, so the up arrow makes it 1. Stepping a month from 12
    // writes 13 and leaves it to DateBoxLeave to normalize or refuse it.
    dates_[box]->setText(QString::number(BoxNumber(dates_[box]) + step));
    DateBoxLeave(box);
}

bool frmGarvel::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < kDateBoxes; ++i) {
        if (watched != dates_[i]) continue;
        if (event->type() == QEvent::FocusIn) {
            // Selecting the text has to wait until the click that gave the
            // focus has placed the cursor.
            QTimer::singleShot(0, dates_[i], [this, i] { DateBoxEnter(i); });
            // Stored at once as well, because the focus can leave again before the delayed
            // DateBoxEnter has run.
            rememberedDates_[i] = dates_[i]->text();
        } else if (event->type() == QEvent::FocusOut) {
            // When the text is refused, the focus returns to the box through a timer, since it is
            // still on its way to the other control while this event is handled.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Only a move to another control of the window checks the box; a
            // window or pop-up taking the focus does not.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !DateBoxLeave(i))
                QTimer::singleShot(0, dates_[i], [this, i] { dates_[i]->setFocus(Qt::OtherFocusReason); });
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter goes to the next box, and from box 11 back to box 0. The move takes the
                // focus away, so the box being left is checked as with any other move. Returning
                // true keeps the key from the box itself.
                dates_[(i + 1) % kDateBoxes]->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace garvel

// The data editor's main window.
#include "frmFennor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <algorithm>

#include "common_texts.h"
#include "data_file_names.h"
#include "dialog_paths.h"
#include "edit_target.h"
#include "editor_texts.h"
#include "file_utils.h"
#include "default_job.h"
#include "file_dialog.h"
#include "external_exchange.h"
#include "frmExchangeSelect.h"
#include "frmLineConvert.h"
#include "frmTextType.h"
#include "frmDataChoice.h"
#include "frmSecondaryItems.h"
#include "frmAbout.h"
#include "item_list.h"
#include "message_sink.h"
#include "month_grid_model.h"
#include "program_start.h"
#include "registry_settings.h"
#include "started_programs.h"
#include "value_checks.h"

namespace fennor {
namespace {

using ambrix::MessageAnswer;
using ambrix::MessageButtons;
using ambrix::MessageIcon;

// The edit state every run starts from.
const QDate kStartMonth(2009, 4, 1);
// Load puts this into EditTarget().InstCount. DispSet shows the count in brackets after the item's
// name and raises HourFlag when it is above 0.
constexpr int16_t kStartInstCount = 3;

// The window's size when it loads, which is also its smallest.
constexpr int kDesignWidth = 960;
constexpr int kDesignHeight = 640;

// Marks an hour whose bit is set in MonthEdited(), that is, one the next save has to write.
// PaintEdits applies it to the whole grid and vaSpread1_CellChanged to a single cell.
const QColor kEditedColor(255, 0, 0);

// The key serves twice: it becomes the action's object name, by which toolButton finds it, and it
// is the text Toolbar1_ButtonClick branches on. A changed key must change in those places too.
struct ToolDesign {
    const char* key;
    const char16_t* tip;
    QStyle::StandardPixmap icon;
};
// The order here is the order on the toolbar. MenuCtl walks the same table to switch the buttons,
// so a button added here is disabled during reads and writes without further work.
constexpr ToolDesign kTools[] = {
    {"Open", u"データの読込み", QStyle::SP_DialogOpenButton},
    {"Save", u"データの上書き保存", QStyle::SP_DialogSaveButton},
    {"Undo", u"元に戻す", QStyle::SP_ArrowBack},
    {"Lock", u"ロック", QStyle::SP_BrowserStop},
    {"Help", u"ヘルプ", QStyle::SP_DialogHelpButton},
    {"End", u"終了", QStyle::SP_DialogCloseButton},
};

// Turns a 1-based column and day into the 0-based place in the month's hour series, day after day.
// With 24 hours in a day, column 1 of day 1 gives 0, column 24 gives 23 and column 1 of day 2
// gives 24. Nothing is checked here, so callers must pass a column and a day of at least 1.
int Index(int col, int row) { return (row - 1) * kDayHours + (col - 1); }

// The panel above the day numbers: the hours run across, the days down.
class CornerPanel : public QWidget {
public:
    // The panel lies over the grid's corner button. Being transparent for the mouse, it lets
    // clicks through to the widget below.
    explicit CornerPanel(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    // Fills the area with the button colour, draws a diagonal from top left to bottom right and
    // puts one label on each side of it: the hour label at the top right, the day label at the
    // bottom left.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        p.setPen(palette().dark().color());
        p.drawLine(rect().topLeft(), rect().bottomRight());
        p.setPen(palette().buttonText().color());
        const QRect r = rect().adjusted(3, 1, -3, -1);
        p.drawText(r, Qt::AlignRight | Qt::AlignTop, text::kCornerHour);
        p.drawText(r, Qt::AlignLeft | Qt::AlignBottom, text::kCornerDay);
    }
};

// The data grid keys and clicks as a spreadsheet does: a click or a key
// moves the current cell and selects nothing, so that a command meant for
// the selected cells (the conversion) is not narrowed to the cell last
// clicked. Cells are selected by dragging over them, with Shift or Ctrl, or
// through the headers. Enter moves to the day below (Shift+Enter above),
// after a typed value as well.
class DataGridView : public QTableView {
public:
    using QTableView::QTableView;

protected:
    // The view asks this for each mouse or key event that may change the selection. Returning
    // Clear without Select moves the current cell and empties the selection. The method is const
    // in Qt, so the state kept between a press and its moves has to be mutable.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
        constexpr Qt::KeyboardModifiers kSelecting = Qt::ShiftModifier | Qt::ControlModifier;
        if (event != nullptr) {
            switch (event->type()) {
            case QEvent::MouseButtonPress:
                // With Shift or Ctrl the base class selects as usual. Setting dragged_ also sends
                // the moves that follow straight to the base class, even while they are still on
                // the pressed cell.
                if (static_cast<const QMouseEvent*>(event)->modifiers() & kSelecting) {
                    dragged_ = true;
                    break;
                }
                // A plain press starts a new gesture. The cell is remembered so that later moves
                // can be compared with it, and dragged_ stays false until the mouse reaches
                // another cell.
                pressed_ = index;
                dragged_ = false;
                return QItemSelectionModel::Clear;
            case QEvent::MouseMove:
                // A hand that trembles on the pressed cell selects nothing;
                // a drag that left it selects every cell it covers.
                if (!dragged_ && pressed_ == index) return QItemSelectionModel::NoUpdate;
                // From here the gesture counts as a drag until the next plain press, so coming
                // back to the pressed cell still updates the selection instead of freezing it.
                dragged_ = true;
                break;
            case QEvent::KeyPress:
                // Arrow keys and other plain keys end with nothing selected. With Shift or Ctrl
                // held the base class extends or changes the selection.
                if (!(static_cast<const QKeyEvent*>(event)->modifiers() & kSelecting)) return QItemSelectionModel::Clear;
                break;
            default:
                break;
            }
        }
        return QTableView::selectionCommand(index, event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        // Return on the main keys and Enter on the keypad are separate key codes. The keypad one
        // also carries KeypadModifier, which is why the test below tolerates that modifier along
        // with Shift.
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && state() != EditingState &&
            !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
            // Reached when no cell editor is open. Enter combined with Ctrl or Alt does not come
            // here and goes to the base class.
            Step(event->modifiers() & Qt::ShiftModifier ? -1 : 1);
            event->accept();
            return;
        }
        QTableView::keyPressEvent(event);
    }

    // The cell's editor closes with this hint when Enter ended the typing.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
        const bool entered = hint == QAbstractItemDelegate::SubmitModelCache;
        // The base class closes the editor before the step, so that the current cell moves when
        // the view is no longer editing.
        QTableView::closeEditor(editor, hint);
        // No key event is at hand here, so Shift is read from the keyboard state to choose the
        // direction.
        if (entered) Step(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier ? -1 : 1);
    }

private:
    // To the next shown day up or down in the same hour; the first and the
    // last day keep the cell.
    void Step(int by) {
        // Without a current cell there is nothing to step from, for example before a cell has been
        // clicked.
        const QModelIndex at = currentIndex();
        if (!at.isValid()) return;
        // Hidden rows are passed over until a shown row or the edge of the model is reached. In a
        // 30-day month a step down from row index 29 meets the hidden day 31 and the hidden check
        // rows, runs past the last row and leaves the cell where it is.
        int row = at.row() + by;
        while (row >= 0 && row < model()->rowCount() && isRowHidden(row)) row += by;
        if (row < 0 || row >= model()->rowCount()) return;
        const QModelIndex next = model()->index(row, at.column());
        // Clear moves the current cell without selecting it, the same result that selectionCommand
        // gives for a plain key.
        selectionModel()->setCurrentIndex(next, QItemSelectionModel::Clear);
        scrollTo(next);
    }

    // A persistent index follows its cell if the model's rows or columns shift, and turns invalid
    // if the cell goes.
    mutable QPersistentModelIndex pressed_;
    // Starts as true so that a mouse move arriving before any plain press is handled by the base
    // class.
    mutable bool dragged_ = true;
};

// Whole numbers in plain notation, without an exponent: 12.6 becomes "13". The rounding is for
// display, so the text must not be taken for the stored value.
QString NumberText(double v) { return QString::number(v, 'f', 0); }

// The check values of the cells first to last: cells with no valid value
// count for nothing.
template <class ShownAt>
CheckValues ChecksOf(int first, int last, ShownAt shownAt) {
    // Both ends are included, and shownAt translates k into a value. If last is below first the
    // loop does not run, and Finish turns the empty record into zeros.
    CheckValues c;
    for (int k = first; k <= last; ++k) {
        const GridNumber g = shownAt(k);
        if (g.valid) c.Add(g.value);
    }
    c.Finish();
    return c;
}

}  // namespace

// The running half of the check values. The first value sets both extremes and later ones widen
// them: adding 5, 2 and 9 leaves minimum 2, maximum 9, count 3 and sum 16. The average is not
// touched until Finish.
void CheckValues::Add(double v) {
    // Extremes follow the count: a month whose values all lie at 999 or
    // above still shows its true minimum.
    if (count == 0) {
        minimum = v;
        maximum = v;
    } else {
        minimum = std::min(minimum, v);
        maximum = std::max(maximum, v);
    }
    ++count;
    sum += v;
}

// To be called once after the last Add. It derives the average, so a sum of 16 over 3 values gives
// about 5.33, and with no values it sets the extremes and the average to 0 instead of dividing by
// zero.
void CheckValues::Finish() {
    if (count == 0) {
        minimum = 0;
        maximum = 0;
    }
    average = count > 0 ? sum / count : 0;
}

// The order matters: BuildGrids hands model_ to the views, and SyncScrolling, which it calls last,
// needs all four views. The signal for typed cells is connected at the end. The starting month and
// flags are set in Load, not here.
frmFennor::frmFennor(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmFennor"));
    setWindowTitle(text::kCaption);
    model_ = new MonthGridModel(this);
    BuildMenus();
    BuildToolbar();
    BuildGrids();
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    resize(kDesignWidth, kDesignHeight);
    connect(model_, &MonthGridModel::cellChanged, this, &frmFennor::vaSpread1_CellChanged);
}

frmFennor::~frmFennor() = default;

// ---------------------------------------------------------------------------
// Controls.

void frmFennor::BuildMenus() {
    // Adds one entry, gives it a shortcut if there is one, and returns the action so that the
    // caller can keep it. The slot an action is stored in is the same number its handler passes
    // on, so fileEntries_[3] triggers mnuFile_Click(3).
    auto entry = [this](QMenu* menu, const QString& caption, auto handler, const QKeySequence& key = {}) {
        QAction* a = menu->addAction(caption);
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    mainMenus_[0] = file;
    fileEntries_[0] = entry(file, QStringLiteral("編集対象データの指定(&D) ..."), [this] { mnuFile_Click(0); },
                            QKeySequence(Qt::CTRL | Qt::Key_D));
    fileEntries_[0]->setVisible(false);
    // Separators take slots too. They keep the later entries on the numbers that the click
    // handlers switch on.
    fileEntries_[1] = file->addSeparator();
    fileEntries_[1]->setVisible(false);
    fileEntries_[2] = entry(file, QStringLiteral("データの読込み(&O)"), [this] { mnuFile_Click(2); },
                            QKeySequence(Qt::CTRL | Qt::Key_O));
    fileEntries_[3] = entry(file, QStringLiteral("データの上書き保存(&S)"), [this] { mnuFile_Click(3); },
                            QKeySequence(Qt::CTRL | Qt::Key_S));
    fileEntries_[3]->setEnabled(false);  // until a month is loaded
    fileEntries_[4] = file->addSeparator();
    fileEntries_[5] = entry(file, QStringLiteral("外部データ形式の読込み(&I)（表示項目のみ）"), [this] { mnuFile_Click(5); },
                            QKeySequence(Qt::CTRL | Qt::Key_I));
    fileEntries_[6] = entry(file, QStringLiteral("外部データ形式へ保存(&E)  （表示項目のみ）"), [this] { mnuFile_Click(6); },
                            QKeySequence(Qt::CTRL | Qt::Key_E));
    fileEntries_[5]->setEnabled(false);  // until a month is loaded
    fileEntries_[6]->setEnabled(false);
    QMenu* fileOption = file->addMenu(QStringLiteral("データファイル単位の操作 ..."));
    // A submenu is represented by its menu action, which fills slot 7. Its own entries go through
    // mnuFileOption_Click, so mnuFile_Click has no case for 7.
    fileEntries_[7] = fileOption->menuAction();
    fileOptionEntries_[0] = entry(fileOption, QStringLiteral("データのリストア(&O)"), [this] { mnuFileOption_Click(0); });
    fileOptionEntries_[1] = entry(fileOption, QStringLiteral("データのバックアップ(&S)"), [this] { mnuFileOption_Click(1); });
    fileOptionEntries_[2] = fileOption->addSeparator();
    fileOptionEntries_[3] = entry(fileOption, QStringLiteral("外部データ形式の読込み(&I) ..."), [this] { mnuFileOption_Click(3); });
    fileOptionEntries_[4] = entry(fileOption, QStringLiteral("外部データ形式へ保存(&E) ..."), [this] { mnuFileOption_Click(4); });
    fileEntries_[8] = file->addSeparator();
    fileEntries_[9] = entry(file, QStringLiteral("終了(&X)"), [this] { mnuFile_Click(9); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    mainMenus_[1] = edit;
    editEntries_[0] = entry(edit, QStringLiteral("元に戻す(&U)"), [this] { mnuEdit_Click(0); },
                            QKeySequence(Qt::CTRL | Qt::Key_U));
    editEntries_[1] = edit->addSeparator();
    editEntries_[2] = entry(edit, QStringLiteral("ロック(&L)"), [this] { mnuEdit_Click(2); });
    editEntries_[2]->setEnabled(false);  // until a month is loaded
    editEntries_[3] = entry(edit, QStringLiteral("全選択(&A)"), [this] { mnuEdit_Click(3); });
    editEntries_[4] = edit->addSeparator();
    editEntries_[5] = entry(edit, QStringLiteral("データ変換(&K) ..."), [this] { mnuEdit_Click(5); },
                            QKeySequence(Qt::CTRL | Qt::Key_K));
    // The secondary computed items need the water group (Load decides).
    editEntries_[6] = entry(edit, QStringLiteral("2次演算値生成 ..."), [this] { mnuEdit_Click(6); });

    QMenu* options = menuBar()->addMenu(QStringLiteral("オプション(&O)"));
    mainMenus_[2] = options;
    QMenu* checks = options->addMenu(QStringLiteral("チェック表示変更"));
    // The same k selects a check's menu entry, its text in CheckText and its row and column in the
    // grid, so the three orders must stay in step.
    for (int k = 0; k < kChecks; ++k) {
        // The menu turns the mark over itself before the entry triggers.
        checkDisplay_[static_cast<size_t>(k)] = entry(checks, text::kCheckMenuNames[k], [this] { CheckDisplayApply(); });
        checkDisplay_[static_cast<size_t>(k)]->setCheckable(true);
        // Set before any view exists, so the initial state has to agree with the check rows and
        // columns that BuildGrids leaves visible.
        checkDisplay_[static_cast<size_t>(k)]->setChecked(true);
    }

    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    mainMenus_[3] = help;
    entry(help, QStringLiteral("トピックの検索(&H)"), [this] { mnuHelp_Click(0); }, QKeySequence(Qt::Key_F1));
    entry(help, QStringLiteral("ヘルプの使い方"), [this] { mnuHelp_Click(1); });
    help->addSeparator();
    entry(help, QStringLiteral("バージョン情報(&A)"), [this] { mnuHelp_Click(3); });
}

void frmFennor::BuildToolbar() {
    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    // The key is captured by value in each button's handler, since the loop variable is gone by
    // the time the button is pressed.
    for (const ToolDesign& t : kTools) {
        const QString key = QString::fromLatin1(t.key);
        QAction* a = toolbar_->addAction(style()->standardIcon(t.icon), QString::fromUtf16(t.tip));
        a->setObjectName(key);
        a->setToolTip(QString::fromUtf16(t.tip));
        connect(a, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
    }
    // Save and Lock start disabled because no month is loaded. LoadedStateApply enables them
    // later.
    toolButton(QStringLiteral("Save"))->setEnabled(false);
    toolButton(QStringLiteral("Lock"))->setEnabled(false);
    // Lock stays pressed while its destination is chosen.
    toolButton(QStringLiteral("Lock"))->setCheckable(true);
    toolbar_->addSeparator();

    const QString captions[3] = {text::kStationLabel, text::kMonthLabel, text::kItemLabel};
    for (size_t i = 0; i < 3; ++i) {
        toolbar_->addWidget(new QLabel(QStringLiteral("  ") + captions[i], toolbar_));
        QLabel* value = new QLabel(toolbar_);
        value->setObjectName(QStringLiteral("pnlDataItem%1").arg(i));
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setMinimumWidth(i == 1 ? 80 : 160);
        // A QLabel has no clicked signal. The window filters the label's events instead, and
        // eventFilter turns a mouse release on one of them into the command that opens a month.
        value->installEventFilter(this);
        toolbar_->addWidget(value);
        headerLabels_[i] = value;
    }
}

// Four views show one model, each hiding the rows and columns that belong to the others: view 0
// has days by hours, view 1 the check rows below it, view 2 the check columns at its right, and
// view 3 the corner where the checks meet. An edit in the model therefore reaches all four without
// copying.
void frmFennor::BuildGrids() {
    const QFontMetrics fm(font());
    const int rowHeight = fm.height() + 6;
    const int hourWidth = fm.horizontalAdvance(QStringLiteral("-99999")) + 10;
    const int checkWidth = fm.horizontalAdvance(QStringLiteral("99999999.9")) + 10;
    const int headerWidth = fm.horizontalAdvance(text::kCornerDay) + 24;

    const char* names[4] = {"vaSpread1", "vaSpread2", "vaSpread3", "vaSpread4"};
    for (size_t v = 0; v < 4; ++v) {
        auto* view = v == 0 ? new DataGridView(this) : new QTableView(this);
        view->setObjectName(QString::fromLatin1(names[v]));
        view->setModel(model_);
        // With both scroll bars permanently shown, none can appear in one view alone and shrink
        // its visible area against the view it is scrolled together with.
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Rows have one fixed height in all four views, and the column widths below are fixed as
        // well. Days and hours line up across the splitters because of this.
        view->verticalHeader()->setDefaultSectionSize(rowHeight);
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->setEditTriggers(v == 0 ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                           QAbstractItemView::AnyKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
        for (int c = 1; c <= kGridCols; ++c) view->setColumnWidth(c - 1, c <= kHourColumns ? hourWidth : checkWidth);
        // Views 1 and 3 carry the check rows, views 2 and 3 the check columns. Table rows and
        // columns count from 1 and Qt sections from 0, hence the r - 1 and c - 1 in the calls
        // below.
        const bool checkRows = v == 1 || v == 3;
        const bool checkCols = v == 2 || v == 3;
        for (int r = 1; r <= kGridRows; ++r) view->setRowHidden(r - 1, checkRows ? r <= kDayRows : r > kDayRows);
        for (int c = 1; c <= kGridCols; ++c)
            view->setColumnHidden(c - 1, checkCols ? c <= kHourColumns : c > kHourColumns);
        if (checkRows)
            view->horizontalHeader()->hide();
        else
            view->horizontalHeader()->setFixedHeight(2 * fm.height() + 6);  // the corner panel's two labels
        // Views 2 and 3 take their row names from the views at their left. Views 0 and 1 share one
        // header width, so that the hour columns start at the same place in both.
        if (checkCols) view->verticalHeader()->hide();
        if (!checkCols) view->verticalHeader()->setFixedWidth(headerWidth);
        views_[v] = view;
    }

    // Over the grid's own corner button, which has no text of its own.
    auto* corner = new CornerPanel(views_[0]);
    corner->setObjectName(QStringLiteral("pnlStopper"));
    // Placed inside the view's frame with the sizes given to the two headers above. If a header
    // size changes, this geometry has to change with it.
    corner->setGeometry(views_[0]->frameWidth(), views_[0]->frameWidth(), headerWidth, 2 * fm.height() + 6);
    corner->raise();

    top_ = new QSplitter(Qt::Horizontal);
    top_->setObjectName(QStringLiteral("pnlBtwnV"));
    top_->setHandleWidth(5);
    top_->addWidget(views_[0]);
    top_->addWidget(views_[2]);
    bottom_ = new QSplitter(Qt::Horizontal);
    bottom_->setHandleWidth(5);
    bottom_->addWidget(views_[1]);
    bottom_->addWidget(views_[3]);
    outer_ = new QSplitter(Qt::Vertical);
    outer_->setObjectName(QStringLiteral("pnlBtwnH"));
    outer_->setHandleWidth(3);
    outer_->addWidget(top_);
    outer_->addWidget(bottom_);
    // No pane can be dragged down to nothing, and when the window grows the extra space goes to
    // the first pane, that is, to the hours and days rather than to the checks.
    for (QSplitter* s : {top_, bottom_, outer_}) {
        s->setChildrenCollapsible(false);
        s->setStretchFactor(0, 1);
        s->setStretchFactor(1, 0);
    }
    const int frame = 2 * views_[0]->frameWidth();
    const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Room for all check columns plus a scroll bar and the frame. The height below is worked out
    // in the same way from the check rows.
    const int rightWidth = kChecks * checkWidth + scroll + frame;
    const int bottomHeight = kChecks * rowHeight + scroll + frame;
    top_->setSizes({kDesignWidth - rightWidth, rightWidth});
    bottom_->setSizes({kDesignWidth - rightWidth, rightWidth});
    outer_->setSizes({kDesignHeight - bottomHeight, bottomHeight});
    // The two halves keep one vertical splitter.
    connect(top_, &QSplitter::splitterMoved, this, [this] { bottom_->setSizes(top_->sizes()); });
    // Setting sizes by code does not emit splitterMoved, which follows a moved handle, so these
    // two connections do not call each other in a circle.
    connect(bottom_, &QSplitter::splitterMoved, this, [this] { top_->setSizes(bottom_->sizes()); });

    setCentralWidget(outer_);
    SyncScrolling();
}

void frmFennor::SyncScrolling() {
    // Ties two scroll bars in both directions. It ends by itself, as a scroll bar emits
    // valueChanged only when its value really changes, and the echo brings back the value it
    // already has.
    auto tie = [this](QScrollBar* a, QScrollBar* b) {
        connect(a, &QScrollBar::valueChanged, b, &QScrollBar::setValue);
        connect(b, &QScrollBar::valueChanged, a, &QScrollBar::setValue);
    };
    // Hours scroll the check rows with them, days the check columns; the
    // corner follows the check rows and columns.
    tie(views_[0]->horizontalScrollBar(), views_[1]->horizontalScrollBar());
    tie(views_[0]->verticalScrollBar(), views_[2]->verticalScrollBar());
    tie(views_[2]->horizontalScrollBar(), views_[3]->horizontalScrollBar());
    tie(views_[1]->verticalScrollBar(), views_[3]->verticalScrollBar());
}

// Gives null for an index outside the menu. The sign is tested before the cast, because a negative
// int would become a huge size_t.
QAction* frmFennor::mnuFile(int index) const {
    return index >= 0 && index < static_cast<int>(fileEntries_.size()) ? fileEntries_[static_cast<size_t>(index)]
                                                                         : nullptr;
}

QAction* frmFennor::mnuEdit(int index) const {
    return index >= 0 && index < static_cast<int>(editEntries_.size()) ? editEntries_[static_cast<size_t>(index)]
                                                                         : nullptr;
}

QAction* frmFennor::mnuFileOption(int index) const {
    return index >= 0 && index < static_cast<int>(fileOptionEntries_.size())
               ? fileOptionEntries_[static_cast<size_t>(index)]
               : nullptr;
}

// Searches by the object name that BuildToolbar took from the key, and gives null for a key that
// names no button.
QAction* frmFennor::toolButton(const QString& key) const { return toolbar_->findChild<QAction*>(key); }

QString frmFennor::statusText() const { return statusBar()->currentMessage(); }

// An empty text clears the line. vaSpread1_CellChanged relies on this to remove an old refusal
// once a value is accepted.
void frmFennor::SetStatus(const QString& message) {
    if (message.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(message);
}

// ---------------------------------------------------------------------------
// Load and exit.

void frmFennor::Load() {
    ambrix::MainWindowStart(QString::fromUtf16(ambrix::kFennorName), windowTitle());
    // The size at this moment becomes the smallest the window can take, so Load belongs after the
    // constructor's resize.
    loadSize_ = size();
    setMinimumSize(loadSize_);

    EditTarget().Month = kStartMonth;
    EditFlag = 0;
    HourFlag = 0;
    EditTarget().InstCount = kStartInstCount;
    // With no folder remembered, ExportPathAsk offers the job's data folder.
    LastExportFolder().clear();

    ambrix::ItemNoRead();
    // The flags are read just after ItemNoRead. The result is kept because mnuEdit_Click tests it
    // again before opening the window, whatever state the menu entry is in.
    secondaryItemsAllowed_ = ambrix::ItemNos().groupFlags[4] != 0;
    editEntries_[6]->setEnabled(secondaryItemsAllowed_);
}

void frmFennor::closeEvent(QCloseEvent* event) {
    // Once the closing steps have been completed, a further close event is accepted at once,
    // without asking or ending the program a second time.
    if (closing_) {
        event->accept();
        return;
    }
    // The settings are written whatever the answers below.
    if (settings_ != nullptr) {
        // The settings object held by the window takes precedence. Without one, a temporary
        // QSettings for this application is opened for the write.
        HourSetSave(*settings_);
    } else {
        QSettings settings(kSettingsOrganisation, kSettingsApplication);
        HourSetSave(settings);
    }
    // The session state is passed on, so the confirmation can tell a system logoff from a user
    // closing the window. A refusal ignores the event and leaves the window and its edits as they
    // were.
    if (!ambrix::ExitConfirm(qApp->isSavingSession(), this)) {
        event->ignore();
        return;
    }
    if (EditFlag != 0 &&
        ambrix::ShowMessage(text::kSaveQuestion, MessageIcon::Warning, MessageButtons::YesNo, this) == MessageAnswer::Yes) {
        // A save that fails keeps the window, and the edits with it.
        if (!FileSave()) {
            event->ignore();
            return;
        }
    }
    // Set after the last point at which closing can be refused. Set earlier, it would let a later
    // close skip the question about unsaved edits.
    closing_ = true;
    ambrix::ProgramEnd(QString::fromUtf16(ambrix::kFennorName));
    event->accept();
}

// ---------------------------------------------------------------------------
// Memory and grid.

GridNumber frmFennor::ShownValue(int i) const {
    const size_t at = static_cast<size_t>(i);
    // Joins the two stored parts of one hour into the number the grid shows, according to the
    // current item. The cells and all check values go through here, so they agree on the units and
    // on which hours are valid.
    return GridFromStored(EditTarget().Item, MonthData()[at], MonthData2()[at]);
}

void frmFennor::ShowCell(int col, int row) {
    // Writes the number without looking at the valid flag, which matters to ChecksOf alone. The
    // source is memory, so calling this after a refused entry brings the old number back.
    model_->table().SetText(col, row, NumberText(ShownValue(Index(col, row)).value));
}

// Runs over days 1 to MonRow in one hour column. It reads memory rather than the grid's rounded
// texts, and it fills the record that WriteColumnChecks shows, so it must come first.
void frmFennor::ComputeColumn(int col) {
    columnChecks_[static_cast<size_t>(col - 1)] =
        ChecksOf(1, MonRow, [this, col](int d) { return ShownValue(Index(col, d)); });
}

// The counterpart for one day across all hour columns, giving the record that WriteRowChecks
// shows.
void frmFennor::ComputeRow(int row) {
    rowChecks_[static_cast<size_t>(row - 1)] =
        ChecksOf(1, kHourColumns, [this, row](int h) { return ShownValue(Index(h, row)); });
}

void frmFennor::ComputeMonth() {
    // The month is one unbroken run of hours: 30 days of 24 hours are places 0 to 719. Adding
    // every hour directly weights the average by valid hours; averaging the daily averages would
    // not.
    monthCheck_ = ChecksOf(0, MonRow * kDayHours - 1, [this](int i) { return ShownValue(i); });
}

namespace {

// The text of check k: 0 count, 1 average, 2 minimum, 3 maximum, and the sum for anything else.
// The average is formatted from sum and count, so c.average is not used here.
QString CheckText(const CheckValues& c, int k) {
    switch (k) {
    case 0:
        return QString::number(c.count);
    case 1:
        return QString::fromStdString(AverageText(c.sum, c.count));
    case 2:
        return NumberText(c.minimum);
    case 3:
        return NumberText(c.maximum);
    default:
        return NumberText(c.sum);
    }
}

}  // namespace

// Stacks the checks of one hour under its column, k + 1 rows below kCheckRow0.
void frmFennor::WriteColumnChecks(int col) {
    for (int k = 0; k < kChecks; ++k)
        model_->table().SetText(col, kCheckRow0 + k + 1, CheckText(columnChecks_[static_cast<size_t>(col - 1)], k));
}

// Lays the checks of one day side by side at the right of its row, in the same order as under the
// columns.
void frmFennor::WriteRowChecks(int row) {
    for (int k = 0; k < kChecks; ++k)
        model_->table().SetText(kCheckCol0 + k + 1, row, CheckText(rowChecks_[static_cast<size_t>(row - 1)], k));
}

// In the corner each check of the whole month stands where its own row and column cross, so the
// values run down the diagonal. CheckDisplayApply hides row and column k together and thereby
// removes exactly one of them.
void frmFennor::WriteMonthChecks() {
    for (int k = 0; k < kChecks; ++k) model_->table().SetText(kCheckCol0 + k + 1, kCheckRow0 + k + 1, CheckText(monthCheck_, k));
}

// Views 0 and 2 must hide the same days. Otherwise their rows would no longer stand side by side
// and the linked vertical scrolling would drift apart.
void frmFennor::ShowMonthRows() {
    for (int r = 1; r <= kDayRows; ++r) {
        views_[0]->setRowHidden(r - 1, r > MonRow);
        views_[2]->setRowHidden(r - 1, r > MonRow);
    }
}

// Recolours the grid from the edit marks, so it restores the true picture after SetAllColors and
// clears the red once a save has reset the marks.
void frmFennor::PaintEdits() {
    model_->SetColors([](int col, int row) {
        return MonthEdited()[static_cast<size_t>(Index(col, row))] ? kEditedColor : QColor(Qt::black);
    });
}

// Index 0 rebuilds the whole grid from memory. Index 1 comes before a save and changes no values.
// Any other index returns without touching EditFlag.
void frmFennor::DataSet(int index) {
    // MonRow is the number of days on screen, and 0 means that no month is loaded. Most commands
    // here test it before they touch the month's data.
    if (MonRow <= 0) return;
    const int16_t item = EditTarget().Item;
    if (index == 0) {
        QStringList headers;
        for (int c = 1; c <= kHourColumns; ++c) headers << QString::number(item <= 29 ? c : c - 1);
        model_->SetHourHeaders(headers);
        model_->SetMonthDays(MonRow);
        ShowMonthRows();
        PaintEdits();
        ambrix::GridTable& table = model_->table();
        // All possible days are visited, not just those of this month. Going from a 31-day to a
        // 30-day month, row 31 has to be blanked or it would keep the old texts.
        for (int d = 1; d <= kDayRows; ++d) {
            for (int c = 1; c <= kHourColumns; ++c) {
                if (d <= MonRow)
                    ShowCell(c, d);
                else
                    table.SetText(c, d, QString());
            }
        }
        // The order of the check calculations is free, as each one reads memory. What counts is
        // that a record is computed before it is written to the table.
        ComputeMonth();
        for (int c = 1; c <= kHourColumns; ++c) {
            ComputeColumn(c);
            WriteColumnChecks(c);
        }
        for (int d = 1; d <= kDayRows; ++d) {
            if (d <= MonRow) {
                ComputeRow(d);
                WriteRowChecks(d);
            } else {
                for (int k = 1; k <= kChecks; ++k) table.SetText(kCheckCol0 + k, d, QString());
            }
        }
        WriteMonthChecks();
        model_->Refresh();
    } else if (index != 1) {
        return;
    }
    // Grid to memory (1) has nothing to convert: every edit went into memory,
    // in stored units, when it was made (CompData), and only the edited
    // hours are written. The grid's texts are never read back, as a cell
    // shows fewer digits than a water item kept in tenths or in two parts
    // stores.
    if (views_[0]->isEnabled()) views_[0]->setFocus();
    // Both directions end with the flag cleared. Callers that still have unsaved data must set it
    // again afterwards, as DataLock, ShownItemImport and a failed FileSave do.
    EditFlag = 0;
}

// The one place where a single edited hour enters memory. It takes stored units and brings the
// cell and the three affected sets of checks up to date. Setting the cell's colour and EditFlag is
// left to the caller, as vaSpread1_CellChanged does. A position outside the month is ignored.
void frmFennor::CompData(int col, int row, StoredPair value) {
    if (MonRow <= 0 || col < 1 || row < 1 || col > kHourColumns || row > MonRow) return;
    const size_t i = static_cast<size_t>(Index(col, row));
    // Memory has to change before ShowCell and the Compute methods run, because they read it back.
    MonthData()[i] = value.main;
    // For an item without a second part the second series is left as it is.
    if (EditTarget().TwoPart == 1) MonthData2()[i] = value.second;
    // Marks the hour for the next save, which writes the marked hours. An hour changed without its
    // mark would be shown but not saved.
    MonthEdited().set(i);
    ShowCell(col, row);
    ComputeColumn(col);
    ComputeRow(row);
    ComputeMonth();
    WriteColumnChecks(col);
    WriteRowChecks(row);
    WriteMonthChecks();
    // One refresh at the end covers the cell and all the check texts written above.
    model_->Refresh();
}

// Handles a value typed into the grid. By now the table already holds the typed text, so the text
// must either be converted and passed to CompData or be replaced by the number still in memory.
void frmFennor::vaSpread1_CellChanged(int col, int row) {
    if (MonRow <= 0 || col < 1 || col > kHourColumns || row < 1 || row > MonRow) return;
    const size_t i = static_cast<size_t>(Index(col, row));
    const QString typed = model_->table().Text(col, row).trimmed();
    // Stays empty when the entry is refused, while refusal receives the reason: not a number, or a
    // number the item cannot store.
    std::optional<StoredPair> stored;
    QString refusal;
    if (typed.isEmpty()) {
        // A cleared hour is missing, never a measurement of 0.
        stored = StoredPair{kMissing, kMissing};
    } else if (const std::optional<double> v = ambrix::ParseDecimal(typed)) {
        // The value now stored is handed over as well, so the conversion can take the hour's
        // previous content into account.
        stored = StoredFromGrid(EditTarget().Item, EditTarget().TwoPart == 1, *v, MonthData()[i]);
        if (!stored) refusal = text::kOutOfRange;
    } else {
        refusal = text::kBadInput;
    }
    // The edited cell stays current; what the user selected stays selected.
    views_[0]->selectionModel()->setCurrentIndex(model_->index(row - 1, col - 1), QItemSelectionModel::NoUpdate);
    if (!stored) {
        // Memory was not touched, so this puts back the number shown before. The status line keeps
        // the typed text so the user can see what was refused, and EditFlag does not change.
        ShowCell(col, row);
        model_->Refresh();
        SetStatus(refusal + QStringLiteral("： ") + typed);
        QApplication::beep();
        return;
    }
    SetStatus(QString());
    // The colour is set before CompData, whose closing refresh then shows it together with the new
    // number.
    model_->SetCellColor(col, row, kEditedColor);
    CompData(col, row, *stored);
    EditFlag = 1;
}

void frmFennor::DispSet() {
    const EditTargetRecord& t = EditTarget();
    QString itemText = t.ItemName;
    const int n = t.InstCount;
    // For an item "X" with a count of 3 the header reads "X (3) ". The trailing blank separates a
    // sub-item name that may follow.
    if (n > 0) itemText += QStringLiteral(" (") + QString::number(n) + QStringLiteral(") ");
    // Reset first, then raised according to the item's range, and only if the count is above 0.
    // Item 150 with a count of 3 gives 2, while item 310 lies in no range and stays 0. FileSave
    // asks about hourly values when the flag is not 0.
    HourFlag = 0;
    const int item = t.Item;
    if ((item >= 0 && item <= 29) || (item >= 600 && item <= 999)) {
        if (n > 0) HourFlag = 1;
    } else if (item >= 30 && item <= 299) {
        if (n > 0) HourFlag = 2;
        itemText += t.SubItemName;
    } else if (item >= 330 && item <= 399) {
        if (n > 0) HourFlag = 4;
        itemText += t.SubItemName;
    } else if (item >= 530 && item <= 599) {
        if (n > 0) HourFlag = 3;
        itemText += t.SubItemName;
    } else if (item >= 1000 && item <= 2279) {
        if (n > 0) HourFlag = 5;
    }
    headerLabels_[0]->setText(t.StationName);
    // An invalid date gives an empty label rather than a malformed month.
    headerLabels_[1]->setText(t.Month.isValid() ? t.Month.toString(QStringLiteral("yyyy/MM")) : QString());
    headerLabels_[2]->setText(itemText);
}

// Index 0 shuts the window's commands and 1 opens them again around a read or write. The two
// belong in pairs, since a 0 without its 1 leaves the menus, toolbar and grid dead. Other values
// just repaint.
void frmFennor::MenuCtl(int index) {
    if (index == 0 || index == 1) {
        const bool enabled = index == 1;
        // A disabled grid loses the keys to the next control; they come back
        // with it, so that typing goes on without a click.
        if (!enabled) {
            const QWidget* keys = focusWidget();
            // The earlier answer is kept, because a second call with 0 finds the grid already
            // disabled and without the keys.
            gridHadFocus_ = gridHadFocus_ || (keys != nullptr && (keys == views_[0] || views_[0]->isAncestorOf(keys)));
        }
        for (QMenu* m : mainMenus_) m->menuAction()->setEnabled(enabled);
        for (const ToolDesign& t : kTools) toolButton(QString::fromLatin1(t.key))->setEnabled(enabled);
        toolbar_->setEnabled(enabled);
        views_[0]->setEnabled(enabled);
        if (enabled) {
            // The lines above enable every button regardless of state. This takes back the ones
            // that do not fit, such as Save when no station is chosen.
            LoadedStateApply();
            if (gridHadFocus_) views_[0]->setFocus();
            gridHadFocus_ = false;
        }
    }
    // Draws at once instead of waiting for the event loop, which does not run while a file is
    // being read or written.
    repaint();
}

// Derives what is allowed from MonRow and the station number, so it has to run again after either
// changes. Saving and exchanging need a station of at least 1, while locking needs just a loaded
// month.
void frmFennor::LoadedStateApply() {
    const bool loaded = MonRow > 0;
    const bool saveable = loaded && EditTarget().StationNo >= 1;
    fileEntries_[3]->setEnabled(saveable);
    fileEntries_[5]->setEnabled(saveable);
    fileEntries_[6]->setEnabled(saveable);
    toolButton(QStringLiteral("Save"))->setEnabled(saveable);
    editEntries_[2]->setEnabled(loaded);
    toolButton(QStringLiteral("Lock"))->setEnabled(loaded);
}

// Clicks on the header labels count only while the grid is enabled, so they cannot start another
// load between MenuCtl(0) and MenuCtl(1). Returning true ends the handling of a release that was
// used.
bool frmFennor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && views_[0]->isEnabled())
        for (QLabel* label : headerLabels_)
            if (watched == label) {
                pnlDataItem_Click();
                return true;
            }
    return QMainWindow::eventFilter(watched, event);
}

void frmFennor::pnlDataItem_Click() {
    // Lets the click finish and pending painting happen before the dialog opens.
    QApplication::processEvents();
    mnuFile_Click(2);
}

// ---------------------------------------------------------------------------
// Commands.

bool frmFennor::MonthLoad() {
    // EditTarget() must already describe the wanted month, item and station. ChoiceRun does this
    // before a new load, while the reload callers keep the present target.
    const QDate month = EditTarget().Month;
    // Set before the read, as DispSet and the read work on the new target. April gives 30. If the
    // read fails it is taken back to 0 below.
    MonRow = static_cast<int16_t>(ambrix::MonthDaysGet(month.year(), month.month()));
    DispSet();
    MenuCtl(0);
    const bool read = MonthDataRead();
    MenuCtl(1);
    if (!read) {
        // With MonRow at 0 every command treats the window as empty. The grid is blanked as well,
        // so that no numbers of the previous month stand under the new header.
        MonRow = 0;
        model_->SetMonthDays(0);
        for (int r = 1; r <= kGridRows; ++r)
            for (int c = 1; c <= kGridCols; ++c) model_->table().SetText(c, r, QString());
        model_->Refresh();
        EditFlag = 0;
        // MenuCtl(1) above ran while MonRow still held the new month's length and so enabled Save.
        // The call is repeated now that the month is gone.
        LoadedStateApply();
        // Reading the header again tells a damaged file from one that failed for another reason,
        // and supplies the path for the message.
        const MonthFileHeader file = MonthFileHeaderRead(EditTarget().StationNo, month, 1);
        ambrix::ShowMessage(
            (file.state == MonthFileHeader::State::Damaged ? text::kMonthFileDamaged : text::kReadFailed) + u'\n' +
                file.path,
            MessageIcon::Warning, MessageButtons::Ok, this);
        return false;
    }
    DataSet(0);
    LoadedStateApply();
    return true;
}

bool frmFennor::FileSave() {
    // Having nothing loaded counts as success, so closing or opening is not held up by it.
    if (MonRow <= 0) return true;
    // Clears EditFlag before the write, which is why the failure branch below sets it to 1 again.
    // It also gives the grid the focus, which MenuCtl(0) then notes and MenuCtl(1) restores.
    DataSet(1);
    MenuCtl(0);
    const bool written = MonthDataWrite(0);
    MenuCtl(1);
    // Works out HourFlag afresh for the current item, ready for the test below.
    DispSet();
    const QDate month = EditTarget().Month;
    const QString file = ambrix::DataFileNameGet(month.year(), month.month(), EditTarget().StationNo, 1);
    if (!written) {
        EditFlag = 1;
        ambrix::ShowMessage(text::kSaveFailed + u'\n' + file, MessageIcon::Warning, MessageButtons::Ok, this);
        return false;
    }
    // The marks are dropped after a successful write and not earlier. After a failure they still
    // tell the next attempt which hours to write.
    MonthEdited().reset();
    PaintEdits();
    if (HourFlag != 0) {
        // The edited series is saved; the hourly values made from it, and
        // the conversion of the file, only when the user wants them.
        if (ambrix::ShowMessage(text::kHourlyQuestion, MessageIcon::Warning, MessageButtons::YesNo, this) ==
            MessageAnswer::No)
            return true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QApplication::processEvents();
        MenuCtl(0);
        // A failure here is reported but does not make the save fail: the edited series is already
        // on disk, so the method still returns true.
        const bool made = MonthDataWrite(1);
        MenuCtl(1);
        QApplication::restoreOverrideCursor();
        if (!made) ambrix::ShowMessage(text::kHourlyFailed + u'\n' + file, MessageIcon::Warning, MessageButtons::Ok, this);
    }
    // Reached when the item has no hourly values or the user agreed to make them. The saved file's
    // name is recorded before the converter is started.
    ambrix::LastSavedDataFileSet(ambrix::FilePathGet(file, 0));
    ambrix::ConverterRun(1);
    return true;
}

bool frmFennor::ChoiceRun(const QString& caption) {
    frmDataChoice dialog(this);
    dialog.TitleSet(caption);
    // A runner set on the window takes the place of the modal loop and returns the dialog's result
    // code in the same way.
    const int code = choiceRunner_ ? choiceRunner_(dialog) : dialog.exec();
    // Accepting is not enough, as the dialog must also report no error. Callers take false to mean
    // that nothing was chosen.
    return code == QDialog::Accepted && dialog.errorNumber() == 0;
}

// Saves if wanted, asks for a month, loads it and goes to its first hour. Answering No keeps the
// edits in memory until MonthLoad replaces them, so cancelling the choice afterwards loses
// nothing.
bool frmFennor::FileOpen() {
    if (EditFlag != 0 &&
        ambrix::ShowMessage(text::kSaveQuestion, MessageIcon::Warning, MessageButtons::YesNo, this) == MessageAnswer::Yes) {
        // Choosing another month after a failed save would drop the edits.
        if (!FileSave()) return false;
    }
    if (!ChoiceRun(text::kChoiceCaption)) return false;
    if (!MonthLoad()) return false;
    GridHome();
    return true;
}

// Makes hour column 1 of day 1 current without selecting it. The other views follow through the
// linked scroll bars.
void frmFennor::GridHome() {
    QTableView* grid = views_[0];
    const QModelIndex first = model_->index(0, 0);
    grid->selectionModel()->setCurrentIndex(first, QItemSelectionModel::Clear);
    grid->verticalScrollBar()->setValue(0);
    grid->horizontalScrollBar()->setValue(0);
}

// Moves the numbers on screen to another target. The data stays in memory while ChoiceRun changes
// EditTarget() beneath it, all hours are marked, and the next save writes them to the new place.
void frmFennor::DataLock() {
    if (MonRow <= 0) return;
    QAction* lockButton = toolButton(QStringLiteral("Lock"));
    lockButton->setChecked(true);
    model_->SetAllColors(QColor(0, 0, 255));
    model_->Refresh();
    // Taken before the dialog, which may change the target. Afterwards the old item and length are
    // needed to convert units and to see which days had data.
    const int16_t fromItem = EditTarget().Item;
    const int fromRows = MonRow;
    const bool locked = ChoiceRun(text::kLockCaption);
    if (locked) {
        const QDate month = EditTarget().Month;
        MonRow = static_cast<int16_t>(ambrix::MonthDaysGet(month.year(), month.month()));
        DispSet();
        const int16_t toItem = EditTarget().Item;
        const bool twoPart = EditTarget().TwoPart == 1;
        // Items with the same units keep their stored numbers untouched. Otherwise the shown text
        // is parsed and stored anew for the destination, and a text that is no number or does not
        // fit becomes missing.
        if (!SameGridUnits(fromItem, toItem)) {
            // An item kept in other units takes the numbers the grid shows.
            for (int d = 1; d <= std::min(fromRows, int(MonRow)); ++d) {
                for (int c = 1; c <= kHourColumns; ++c) {
                    const size_t i = static_cast<size_t>(Index(c, d));
                    const std::optional<double> v = ambrix::ParseDecimal(model_->table().Text(c, d).trimmed());
                    const std::optional<StoredPair> stored =
                        v ? StoredFromGrid(toItem, twoPart, *v, kMissing) : std::nullopt;
                    MonthData()[i] = stored ? stored->main : kMissing;
                    MonthData2()[i] = stored && twoPart ? stored->second : kMissing;
                }
            }
        }
        // Days the source month did not have are stored as missing, never as
        // measurements; every hour of the destination is written by the
        // next save, and the grid shows exactly what it writes.
        for (size_t i = static_cast<size_t>(std::min(fromRows, int(MonRow))) * kDayHours; i < MonthData().size(); ++i) {
            MonthData()[i] = kMissing;
            MonthData2()[i] = kMissing;
        }
        // The old marks are cleared first, as they may lie beyond the end of a shorter destination
        // month.
        MonthEdited().reset();
        for (size_t i = 0; i < static_cast<size_t>(MonRow) * kDayHours; ++i) MonthEdited().set(i);
        DataSet(0);
    }
    // Comes after DataSet(0), which would clear the flag again.
    EditFlag = 1;
    // A grid moved is written whole: no hour stands out. One left where it
    // was keeps the marks of its edits.
    if (locked)
        model_->SetAllColors(Qt::black);
    else
        PaintEdits();
    lockButton->setChecked(false);
    LoadedStateApply();
}

// Tells whether a change to stored data between first and last, both included, would alter what is
// on screen. The station, the item code and the time range must all match.
bool frmFennor::EditedMonthTouched(int station, const QDateTime& first, const QDateTime& last,
                                   const std::vector<int16_t>& items) const {
    const EditTargetRecord& t = EditTarget();
    if (MonRow <= 0 || station != t.StationNo || !t.Month.isValid()) return false;
    const int16_t code = ItemCodeMake(-1, -1, -1);
    if (std::find(items.begin(), items.end(), code) == items.end()) return false;
    // The grid shows air items as days of hours 1 to 24 (hour 24 is the next
    // day's hour 0), every other item as days of hours 0 to 23.
    const bool display = (code >= 1 && code <= 29) || (code >= 600 && code <= 989);
    // UTC has no clock changes, so adding seconds and days gives exactly the hours of the grid.
    const QDateTime monthStart(t.Month, QTime(0, 0), Qt::UTC);
    const QDateTime shownFirst = display ? monthStart.addSecs(3600) : monthStart;
    // For April 2009 an item shown as hours 1 to 24 covers 1 April 01:00 to 1 May 00:00. One shown
    // as hours 0 to 23 covers 1 April 00:00 to 30 April 23:00.
    const QDateTime shownLast = monthStart.addDays(MonRow).addSecs(display ? 0 : -3600);
    // Two closed ranges overlap when each begins no later than the other ends, so touching in a
    // single hour is enough.
    return first <= shownLast && last >= shownFirst;
}

// Refuses a change in one case: it reaches the month on screen and that month has unsaved edits.
// The message gets its own parent, so it can appear over the dialog that asked.
bool frmFennor::StoredChangeAllowed(bool touched, QWidget* parent) {
    if (!touched || EditFlag == 0) return true;
    ambrix::ShowMessage(text::kUnsavedInRange, MessageIcon::Warning, MessageButtons::Ok, parent);
    return false;
}

void frmFennor::EditedMonthReload() {
    // Goes back to the file through MonthLoad, which ends with EditFlag cleared. Unsaved edits do
    // not survive this call.
    if (MonRow > 0) MonthLoad();
}

namespace {

// Gives one spelling for a file that can be reached by several paths, so that paths can be
// compared as text. Qt returns an empty canonical path for a file that does not exist, and the
// absolute path then stands in.
QString Canonical(const QString& path) {
    const QFileInfo info(path);
    const QString c = info.canonicalFilePath();
    return c.isEmpty() ? info.absoluteFilePath() : c;
}

// The paths of a multiple selection (or of one file).
QStringList ChosenFiles(const QString& dialogResult) {
    QStringList paths;
    const int count = ambrix::FileListSplit(dialogResult, paths);
    // The files begin at index 1 of the split list, so entry 0 is left out. ExchangeFilesImport
    // relies on the same layout when it takes files[1].
    return paths.mid(1, count);
}

}  // namespace

void frmFennor::DataRestore() {
    const QString dataFolder = ambrix::CurrentJob().dataFolder;
    ambrix::CommonDialog dialog;
    dialog.title = text::kRestoreTitle;
    dialog.initDir = dataFolder;
    if (ambrix::FileDialogShow(dialog, 1, QString(), ambrix::kOpenDialogFlags | ambrix::kOfnAllowMultiSelect, this) != 0)
        return;
    QStringList skipped, restored;
    for (const QString& source : ChosenFiles(dialog.fileName)) {
        // The copy keeps its file name, so this is the path it will have in the data folder. That
        // path is used both for the comparison and for the later check against the month on
        // screen.
        const QString target = QDir(dataFolder).filePath(QFileInfo(source).fileName());
        // A file chosen in the data folder itself would be copied onto itself.
        if (QFileInfo::exists(target) && Canonical(source) == Canonical(target)) {
            skipped << source;
            continue;
        }
        // A result of 0 puts the file on the list that RestoredMonthCheck examines.
        if (ambrix::ShellFileOperate(source, dataFolder, this) == 0) restored << target;
    }
    if (!skipped.isEmpty())
        ambrix::ShowMessage(text::kSameFileSkipped + u'\n' + skipped.join(u'\n'), MessageIcon::Warning,
                            MessageButtons::Ok, this);
    ambrix::ShowMessage(text::kDone, MessageIcon::Information, MessageButtons::Ok, this);
    RestoredMonthCheck(restored);
}

void frmFennor::RestoredMonthCheck(const QStringList& targets) {
    // With no month shown, or no file restored, the screen cannot be out of date.
    if (MonRow <= 0 || targets.isEmpty()) return;
    // The month on screen reads its last hour from the next month's file.
    const QDate month = EditTarget().Month;
    // For April 2009 the files of 2009/04 and 2009/05 are compared with the restored ones.
    const QDate next = month.addMonths(1);
    const int station = EditTarget().StationNo;
    QStringList shown;
    for (const QDate& m : {month, next}) shown << Canonical(ambrix::DataFileNameGet(m.year(), m.month(), station, 1));
    bool affected = false;
    for (const QString& t : targets) affected = affected || shown.contains(Canonical(t));
    if (!affected) return;
    if (EditFlag != 0 && ambrix::ShowMessage(text::kRestoredOnScreen, MessageIcon::Warning, MessageButtons::YesNo,
                                             this) == MessageAnswer::No)
        return;
    // Reached without a question when there are no unsaved edits. With edits the user has agreed
    // to lose them, since the load replaces memory.
    MonthLoad();
}

// Copies chosen data files to a folder the user picks. Both dialogs come before the first copy, so
// cancelling either one leaves everything untouched.
void frmFennor::DataBackup() {
    const QString dataFolder = ambrix::CurrentJob().dataFolder;
    ambrix::CommonDialog dialog;
    dialog.title = text::kBackupTitle;
    dialog.initDir = dataFolder;
    const quint32 flags = ambrix::kOfnLongNames | ambrix::kOfnNoDereferenceLinks | ambrix::kOfnExplorer |
                          ambrix::kOfnNoReadOnlyReturn | ambrix::kOfnAllowMultiSelect | ambrix::kOfnHideReadOnly;
    if (ambrix::FileDialogShow(dialog, 0, QString(), flags, this) != 0) return;
    const QStringList files = ChosenFiles(dialog.fileName);
    const QString folder = ambrix::FolderDialogProvider().Pick(text::kBackupPrompt, dataFolder, this);
    if (folder.isEmpty()) return;
    QStringList skipped;
    for (const QString& source : files) {
        // The same comparison as in DataRestore, as the data folder itself can be picked as the
        // destination.
        const QString target = QDir(folder).filePath(QFileInfo(source).fileName());
        if (QFileInfo::exists(target) && Canonical(source) == Canonical(target)) {
            skipped << source;
            continue;
        }
        ambrix::ShellFileOperate(source, folder, this);
    }
    if (!skipped.isEmpty())
        ambrix::ShowMessage(text::kSameFileSkipped + u'\n' + skipped.join(u'\n'), MessageIcon::Warning,
                            MessageButtons::Ok, this);
    ambrix::ShowMessage(text::kDone, MessageIcon::Information, MessageButtons::Ok, this);
}

// Index 2 is the separator of the submenu and has no command.
void frmFennor::mnuFileOption_Click(int index) {
    if (index == 0)
        DataRestore();
    else if (index == 1)
        DataBackup();
    else if (index == 3)
        ExchangeFilesImport();
    else if (index == 4)
        ExchangeFilesExport();
}

// Runs a dialog through the runner set on the window, or modally if there is none. The exchange
// dialogs get this method as a callback, so they follow the same rule.
int frmFennor::DialogRun(QDialog& dialog) { return dialogRunner_ ? dialogRunner_(dialog) : dialog.exec(); }

namespace {

// Runs work under the hourglass after letting pending events run.
template <typename Work>
void Busy(Work work) {
    // Override cursors form a stack in Qt, so each one set needs its own restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    work();
    QApplication::restoreOverrideCursor();
}

// Where an export goes, offered in the last export's folder; none when the
// user cancels or picks one of the system's own files.
std::optional<QString> ExportPathAsk(QWidget* parent) {
    ambrix::CommonDialog dialog;
    dialog.filter = text::kExchangeFilter;
    // The folder of the last export is offered if one is remembered, otherwise the data folder of
    // the current job.
    dialog.initDir = LastExportFolder().isEmpty() ? ambrix::CurrentJob().dataFolder : LastExportFolder();
    if (ambrix::FileDialogShow(dialog, 0, QString(), ambrix::kSaveDialogFlags | ambrix::kOfnOverwritePrompt,
                               parent) != 0)
        return std::nullopt;
    if (SysFileProtect(dialog.fileName, parent)) return std::nullopt;
    return dialog.fileName;
}

}  // namespace

// A database path has no text layout to choose, so it gives 0 without a question. For other files
// the dialog asks, and an error number other than 0 gives no value, which callers take as the end
// of the command. The callers here pass use 0 for imports, 1 for the shown item and 2 for an
// export of selected items.
std::optional<int16_t> frmFennor::ExchangeLayoutAsk(const QString& path, int use) {
    if (ExchangeDatabasePath(path)) return int16_t{0};
    frmTextType type(this);
    const int16_t layout = type.WinShow(use, [this](QDialog& d) { return DialogRun(d); });
    if (type.errorNumber() != 0) return std::nullopt;
    return layout;
}

void frmFennor::ShownItemImport() {
    if (MonRow <= 0) return;
    ambrix::CommonDialog dialog;
    dialog.filter = text::kExchangeFilter;
    if (ambrix::FileDialogShow(dialog, 1, QString(), ambrix::kOpenDialogFlags, this) != 0) return;
    const QString path = dialog.fileName;
    // A typed name may point to nothing or to a folder. Checking here ends the command before the
    // layout question appears.
    if (!QFileInfo(path).isFile()) {
        ambrix::ShowMessage(text::kFileMissing, MessageIcon::Warning, MessageButtons::Ok, this);
        return;
    }
    const std::optional<int16_t> layout = ExchangeLayoutAsk(path, 0);
    if (!layout) return;
    bool imported = false;
    Busy([&] { imported = ExtDataImport(-1, path, *layout, this, this); });
    if (!imported) return;
    // The import is an edit like a typed one: its hours are marked, and
    // closing or loading another month asks to save them.
    const int16_t edited = EditFlag;
    DataSet(0);
    EditFlag = edited != 0 || MonthEdited().any() ? 1 : 0;
}

void frmFennor::ShownItemExport() {
    if (MonRow <= 0) return;
    const std::optional<QString> chosen = ExportPathAsk(this);
    if (!chosen) return;
    const QString path = *chosen;
    const std::optional<int16_t> layout = ExchangeLayoutAsk(path, 1);
    if (!layout) return;
    Busy([&] { ExtDataExport(-1, path, *layout, this, this); });
    // Remembers the folder so that ExportPathAsk can offer it for the next export.
    LastExportFolder() = ambrix::FilePathGet(path, 1);
}

void frmFennor::ExchangeFilesImport() {
    ambrix::CommonDialog dialog;
    dialog.filter = text::kExchangeFilter;
    dialog.initDir = ambrix::CurrentJob().dataFolder;
    if (ambrix::FileDialogShow(dialog, 1, QString(), ambrix::kOpenDialogFlags | ambrix::kOfnAllowMultiSelect, this) !=
        0)
        return;
    QStringList files;
    // Makes sure that there is at least one file before files[1] is used below.
    if (ambrix::FileListSplit(dialog.fileName, files) < 1) {
        ambrix::ShowMessage(text::kFileMissing, MessageIcon::Warning, MessageButtons::Ok, this);
        return;
    }
    // The layout is asked once, with the first file deciding whether it is needed, and then
    // applies to the whole selection.
    const std::optional<int16_t> layout = ExchangeLayoutAsk(files[1], 0);
    if (!layout) return;
    frmExchangeSelect selection(this);
    // Layout and file name must be set before WinShow runs the dialog.
    selection.TypFlg = *layout;
    selection.FileName = dialog.fileName;
    const int mode = selection.WinShow(0, [this](QDialog& d) { return DialogRun(d); });
    if (selection.errorNumber() != 0) return;
    Busy([&] { ExtDataImport(mode, dialog.fileName, *layout, this, this); });
}

void frmFennor::ExchangeFilesExport() {
    const std::optional<QString> chosen = ExportPathAsk(this);
    if (!chosen) return;
    const QString path = *chosen;
    // The items come first, so that the layout offered fits them.
    frmExchangeSelect selection(this);
    const int mode = selection.WinShow(1, [this](QDialog& d) { return DialogRun(d); });
    if (selection.errorNumber() != 0) return;
    const std::optional<int16_t> layout = ExchangeLayoutAsk(path, 2);
    if (!layout) return;
    Busy([&] { ExtDataExport(mode, path, *layout, this, this); });
}

// The numbers are the slots of fileEntries_. Slots 0 and 2 both open a month, and separators and
// the submenu fall to the default.
void frmFennor::mnuFile_Click(int index) {
    switch (index) {
    case 0:
    case 2:
        FileOpen();
        break;
    case 3:
        FileSave();
        break;
    case 5:
        ShownItemImport();
        break;
    case 6:
        ShownItemExport();
        break;
    case 9:
        // Goes through closeEvent, so ending from the menu or the toolbar asks the same questions
        // as closing the window.
        close();
        break;
    default:
        break;
    }
}

void frmFennor::mnuEdit_Click(int index) {
    if (index == 0) {
        if (MonRow <= 0) return;
        // Undo here is not a single step back: after this confirmation the whole month is read
        // again and all unsaved edits are given up.
        if (ambrix::ShowMessage(text::kDiscardQuestion, MessageIcon::Warning, MessageButtons::OkCancel, this) ==
            MessageAnswer::Cancel)
            return;
        if (!MonthDataRead()) {
            // Memory now holds nothing of the file: the grid must not be
            // saved over it.
            MonRow = 0;
            ambrix::ShowMessage(text::kReadFailed, MessageIcon::Warning, MessageButtons::Ok, this);
            return;
        }
        // Shows the values just read and clears EditFlag.
        DataSet(0);
    } else if (index == 2) {
        DataLock();
    } else if (index == 5) {
        frmLineConvert window(this, this);
        if (dialogRunner_)
            dialogRunner_(window);
        else
            window.exec();
    } else if (index == 6) {
        if (!secondaryItemsAllowed_) return;
        frmSecondaryItems window(this, this);
        if (dialogRunner_)
            dialogRunner_(window);
        else
            window.exec();
    } else if (index == 3) {
        if (MonRow <= 0) return;
        // Covers the hour cells of the existing days. Check values and hidden days stay out of the
        // selection and out of the copied text.
        const QItemSelection block(model_->index(0, 0), model_->index(MonRow - 1, kHourColumns - 1));
        views_[0]->selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
        QStringList lines;
        for (int d = 1; d <= MonRow; ++d) {
            QStringList cells;
            for (int c = 1; c <= kHourColumns; ++c) cells << model_->table().Text(c, d);
            lines << cells.join(u'\t');
        }
        // Besides selecting, the command copies the block as text, with tabs between hours, a line
        // break after each day and the hour numbers as the grid shows them. A spreadsheet can
        // paste this as cells.
        QApplication::clipboard()->setText(lines.join(u'\n') + u'\n');
    }
}

void frmFennor::mnuDispSum_Click(int index) {
    if (index < 0 || index >= kChecks) return;
    QAction* entry = checkDisplay_[static_cast<size_t>(index)];
    // Changing the mark by code does not emit triggered, so the new state has to be applied by the
    // call that follows.
    entry->setChecked(!entry->isChecked());
    CheckDisplayApply();
}

void frmFennor::CheckDisplayApply() {
    for (int k = 0; k < kChecks; ++k) {
        // The menu marks are the single source for what is visible, so this can be called at any
        // time and gives the same result.
        const bool hidden = !checkDisplay_[static_cast<size_t>(k)]->isChecked();
        // Here kCheckCol0 + k counts sections from 0. It is the same column that WriteRowChecks
        // addresses as kCheckCol0 + k + 1, counted from 1.
        views_[2]->setColumnHidden(kCheckCol0 + k, hidden);
        views_[1]->setRowHidden(kCheckRow0 + k, hidden);
        views_[3]->setColumnHidden(kCheckCol0 + k, hidden);
        views_[3]->setRowHidden(kCheckRow0 + k, hidden);
    }
}

void frmFennor::mnuHelp_Click(int index) { ambrix::HelpMenuClick(this, index, text::kCaption); }

// Each button is passed to the matching menu command, so both ways share one set of checks. A key
// not listed here does nothing.
void frmFennor::Toolbar1_ButtonClick(const QString& key) {
    if (key == u"Open") {
        mnuFile_Click(2);
    } else if (key == u"Lock") {
        mnuEdit_Click(2);
    } else if (key == u"Save") {
        mnuFile_Click(3);
    } else if (key == u"Undo") {
        mnuEdit_Click(0);
    } else if (key == u"Help") {
        mnuHelp_Click(0);
    } else if (key == u"End") {
        mnuFile_Click(9);
    }
}

}  // namespace fennor

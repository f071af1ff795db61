// The analysis program's main window: four tabs (the day view "Ana1", the
// period charts "Ana2", the data-file status "DBView" and the value-range
// search "Search"), and around them the toolbar, the menus, the date boxes
// with their up-down buttons, the data-kind and station boxes, the station
// and item lists, the Left/Right paging of the day, the window's smallest
// size and the exit question.
//
// Loading the window (Form_Load) is the program's start: instance flag,
// start-up conversion, lists, the start dates (1 April 2009 everywhere) and
// the first drawing of the day view.
//
// The day view itself lives in day_view.h (its reading and scaling) and
// day_graph.h (its graph); the period tab's charts are in
// frmHollet_period.cpp.
#pragma once

#include <QComboBox>
#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "db_status.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QToolButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace ambrix {
class frmItemMenu;
}

namespace hollet {

class DayGraph;
class PeriodTab;
class frmPopGraph;

// The up-down button of a date box: two arrows that step the box within
// its range and then report which arrow was pressed.
class UpDownButton;

// The day view's item box: its own list is never shown; opening it runs
// the item picker in its place (mouse and keys alike).
class ItemComboBox : public QComboBox {
    Q_OBJECT

public:
    using QComboBox::QComboBox;
    void showPopup() override { emit popupRequested(); }

signals:
    void popupRequested();
};

// Shows the item picker for the day view's item box and returns the index
// chosen; tests answer it in place of the user.
using ItemMenuRunner = std::function<int(ambrix::frmItemMenu&, QComboBox*, int, int)>;

// A row of the search tab's list: the day the day view shows for it (the
// listed day, or the day before for an air hour listed at 00:00), station
// number and item number.
struct SearchRow {
    QDate day;
    int stationNumber = 0;
    int itemNo = 0;
};

// The station table position of a station number (from 1), and the entry of
// an item box holding an item number; -1 when there is none.
int StationPositionOf(int stationNumber);
int ItemPositionOf(const QComboBox* box, int itemNo);

// The shown day as "yyyy/mm/dd (aaa)", the weekday in short Japanese form.
QString DayLabelText(const QDate& day);

class frmHollet : public QMainWindow {
    Q_OBJECT

public:
    // Date boxes 0 to 16; index 9 does not exist.
    static constexpr int kDateBoxes = 17;
    static constexpr int kGraphKinds = 7;  // GraphKind 1 to 6; 0 unused

    explicit frmHollet(QWidget* parent = nullptr);
    ~frmHollet() override;

    // The program's start in the window: see the file comment.
    void Form_Load();

    // Day shown (Ana1) / period start and end (Ana2), and the days of the
    // Ana2 period.
    QDate StDate;
    QDate EdDate;
    int32_t MaxRow = 0;

    // Chart windows by GraphKind and the exclusion dialogs.
    std::array<int16_t, kGraphKinds> GraphOpen{};
    std::array<QPointer<QWidget>, kGraphKinds> GraphForm{};
    std::array<QPointer<QWidget>, 3> TermForm{};
    int16_t ItmChgFlg = 1;
    int16_t StaItemFlg = 0;
    int16_t AllSelFlg = 0;
    int16_t DrawFlg = 0;

    // The day view's instantaneous-value number and sub-item.
    int16_t ItemFlag1 = 0;
    int16_t ItemFlag2 = 0;

    // Sizes in pixels: the smallest allowed (the size at the end of loading)
    // and the size at the previous resize.
    double FormMinW = 0, FormMinH = 0;
    double FormLastW = 0, FormLastH = 0;

    // ---- Pop-up day graphs.
    // Opens a pop-up of station position staNo in csbStaName(0), item
    // position itemNo in csbItemName(0), data kind fileFlg and day basDate;
    // nothing for staNo < 1 or itemNo < 0.
    void PopUpWindow(int staNo, int itemNo, int fileFlg, const QDate& basDate);
    // The toolbar's "Pop" for the tab with key.
    void PopUpWindow2(const QString& key);
    // A pop-up with number index was closed.
    void PopDwWindow(int index);
    void mnuPopWindow_Click(int index);
    // The pop-ups opened since the start, by their number from 1; a closed
    // one stays as a null pointer so that numbers are never reused.
    int PopWindowCount() const { return static_cast<int>(popWindows_.size()); }
    frmPopGraph* PopWindow(int number) const;

    // ---- Day view.
    // Normalises the day boxes and shows the day's date.
    void TimeListChange();
    // Reads and draws the whole day view.
    void TimeGraphSet();
    // Spreads the grid's width over its first col columns.
    static void vaSpread_Resize(QTableWidget* grid, int col);

    // ---- Data-file status (frmHollet_status.cpp).
    // Fills the visible grid for the station, mode, year and data kind.
    void CheckDBChange();
    // The mode box switches the grid shown and the boxes it needs.
    void csbProcType_Click();
    // The year of the system clock; tests set a fixed one.
    std::function<int()> CurrentYear;
    // The contents of the two grids: 0 the year modes, 1 the item modes.
    const StatusGrid& StatusContents(int index) const { return statusGrids_.at(static_cast<size_t>(index)); }

    // ---- Value-range search (frmHollet_search.cpp).
    void cmdSearch_Click();
    // Shows the row's day, station and item in the day view.
    void lsvSearch_ItemClick(QTreeWidgetItem* row);
    void txtSearch_GotFocus(int index);
    // False when the text was refused (the user was told, the old text is
    // back and the box keeps the focus).
    bool txtSearch_LostFocus(int index);
    void txtSearch_KeyPress(int index);

    // ---- Period tab (frmHollet_period.cpp).
    // The period boxes to StDate, EdDate and MaxRow.
    void ListFileChange();
    // False (after its message) when the period tab's choices cannot make a
    // chart.
    bool GraphDataCheck(int mode);
    bool GraphDateCheck(int kind);
    void GraphDlgChange(int kind);
    void GraphDlgOpen(int kind);
    void GraphDlgDraw(int kind);
    void GraphDlgClose(int kind);
    // The toolbar button and Window menu entry of a kind from GraphOpen.
    void GraphDlgFlag(int kind);
    // A chart window of the kind was closed.
    void GraphDlgFlag0(int kind);
    // One entry of an exclusion list into its mask: 0 the hour list, 1 the
    // day list.
    void TermSet(int flg, int trem);
    // The period tab's own controls and procedures.
    PeriodTab* periodTab() const { return periodTab_; }

    // ---- Handlers.
    void TabStrip1_Click();
    // A click on the toolbar button with key; pressed: the state the click
    // left a check button in.
    void Toolbar1_ButtonClick(const QString& key, bool pressed = false);
    void mnuFile_Click(int index);
    void mnuHelp_Click(int index);
    void mnuWindow_Click(int index);
    // The lost-focus check of date box index: false when its text was
    // refused (the user was told once, the old text is back and the box
    // takes the focus again): a text that is no number, or a date whose
    // year lies outside the up-down buttons' range.
    bool txtDate_LostFocus(int index);
    // Keeps the box's text as the one a refused entry brings back.
    void txtDate_GotFocus(int index);
    void updDate_UpClick(int index);
    void updDate_DownClick(int index);
    void csbDataType_Click(int index);
    void csbStaName_Click(int index);
    void cmdPageChange_Click(int index);
    void csbItemName_Click();
    void csbItemName_DropDown();
    void cmdItemName_Click(int index);
    void chkDataMinMax_Click();
    void cmdGraphReset_Click();
    void updMaxScale_Change(int delta);

    // Whether the wind-rose kinds (2, 4) refuse the period tab's items: a
    // ticked water item, or, while nothing is ticked, a water item as the
    // current entry. Other kinds never refuse.
    bool WindRoseRefused(int kind) const;

    // The key of the selected tab.
    QString SelectedTabKey() const;

    // The row selected in the search tab's list; none while nothing is
    // selected.
    std::optional<SearchRow> SelectedSearchRow() const;

    void SetItemMenuRunner(ItemMenuRunner runner) { itemMenuRunner_ = std::move(runner); }

    // Controls, for the other windows and for tests.
    QTabWidget* TabStrip1() const { return tabs_; }
    QWidget* picPanel(int index) const { return panels_.at(static_cast<size_t>(index)); }
    QToolBar* Toolbar1() const { return toolbar_; }
    QAction* toolButton(const QString& key) const;
    QAction* mnuFile(int index) const { return index == 0 ? fileExit_ : nullptr; }
    QAction* mnuHelp(int index) const;
    QAction* mnuWindow(int index) const;
    // Entry 0 is the separator; entries from 1 are the pop-ups' (null when
    // none was loaded with that number).
    QAction* mnuPopWindow(int index) const;
    QMenu* windowMenu() const { return windowMenu_; }
    QLineEdit* txtDate(int index) const;
    UpDownButton* updDate(int index) const;
    QComboBox* csbDataType(int index) const { return dataTypes_.at(static_cast<size_t>(index)); }
    QComboBox* csbStaName(int index) const { return stationBoxes_.at(static_cast<size_t>(index)); }
    QListWidget* lstStaName(int index) const { return stationLists_.at(static_cast<size_t>(index)); }
    QListWidget* lstItemName(int index) const { return itemLists_.at(static_cast<size_t>(index)); }
    QComboBox* csbItemName(int index = 0) const { return index == 0 ? itemBox_ : nullptr; }
    QPushButton* cmdItemName(int index) const { return itemButtons_.at(static_cast<size_t>(index)); }
    QToolButton* cmdPageChange(int index) const { return pageButtons_.at(static_cast<size_t>(index)); }
    QCheckBox* chkDataMinMax() const { return minMax_; }
    QLabel* lblTani() const { return unit_; }
    QLabel* lblPanel() const { return status_; }
    QLabel* lblDataDate() const { return dataDate_; }
    QTableWidget* vaSpread1() const { return grid_; }
    QComboBox* csbProcType() const { return procType_; }
    QTableWidget* vaSpread2(int index) const { return statusViews_.at(static_cast<size_t>(index)); }
    // The grid of the status tab in front.
    QTableWidget* StatusGridShown() const;
    QLineEdit* txtSearch(int index) const { return searchBoxes_.at(static_cast<size_t>(index)); }
    QPushButton* cmdSearch() const { return searchButton_; }
    QTreeWidget* lsvSearch() const { return searchList_; }
    DayGraph* picGraphFrame() const { return graph_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildToolbar();
    void BuildSharedControls();
    void BuildDayPanel(QWidget* panel);
    // The period tab's layout (frmHollet_period.cpp).
    void BuildPeriodPanel(QWidget* panel);
    void BuildStatusPanel(QWidget* panel);
    void BuildSearchPanel(QWidget* panel);
    void ConnectHandlers();
    // Copies a status grid's contents into its view.
    void StatusGridShow(int index);
    // The date of three date boxes from first, carried over as the boxes'
    // own normalising does; invalid when no date can hold it.
    QDate DateBoxesDate(int first) const;
    // The date box with its up-down button, for a panel's layout.
    QWidget* DateBoxWithUpDown(int index, QWidget* parent);
    // The toolbar and Window menu follow the selected tab.
    void TabEnablingApply();
    // Focus moves of Enter in a date box.
    void txtDate_KeyPress(int index);
    // The chart checks shared by the toolbar and the Window menu; false
    // when the kind cannot open.
    bool ChartOpenAllowed(int kind);

    QTabWidget* tabs_ = nullptr;
    std::array<QWidget*, 4> panels_{};
    QToolBar* toolbar_ = nullptr;
    QAction* fileExit_ = nullptr;
    std::array<QAction*, 4> helpEntries_{};
    std::array<QAction*, 6> windowEntries_{};
    QMenu* windowMenu_ = nullptr;
    QAction* popSeparator_ = nullptr;
    std::map<int, QAction*> popEntries_;
    std::vector<QPointer<frmPopGraph>> popWindows_;

    std::array<QLineEdit*, kDateBoxes> dates_{};
    std::array<UpDownButton*, kDateBoxes> updowns_{};
    std::array<QString, kDateBoxes> dateTags_;
    std::array<QComboBox*, 4> dataTypes_{};
    std::array<QComboBox*, 2> stationBoxes_{};
    std::array<QListWidget*, 2> stationLists_{};
    std::array<QListWidget*, 2> itemLists_{};

    // Day view controls.
    ItemComboBox* itemBox_ = nullptr;
    std::array<QPushButton*, 2> itemButtons_{};
    std::array<QToolButton*, 2> pageButtons_{};
    QCheckBox* minMax_ = nullptr;
    QLabel* unit_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* dataDate_ = nullptr;
    QTableWidget* grid_ = nullptr;
    DayGraph* graph_ = nullptr;
    PeriodTab* periodTab_ = nullptr;

    // Data-file status controls and contents.
    QComboBox* procType_ = nullptr;
    QStackedWidget* statusStack_ = nullptr;
    std::array<QTableWidget*, 2> statusViews_{};
    std::array<StatusGrid, 2> statusGrids_{};

    // Search controls.
    std::array<QLineEdit*, 2> searchBoxes_{};
    std::array<QString, 2> searchTags_;
    QPushButton* searchButton_ = nullptr;
    QTreeWidget* searchList_ = nullptr;

    ItemMenuRunner itemMenuRunner_;
    bool loaded_ = false;
    bool closing_ = false;
    // A date box's check runs because the box lost the focus.
    bool leavingByFocus_ = false;
    bool handlersConnected_ = false;
};

class UpDownButton : public QWidget {
    Q_OBJECT

public:
    UpDownButton(int minimum, int maximum, QWidget* parent = nullptr);
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }
    // Steps the buddy box by delta within the range (a text that is no
    // number steps from the range's start); then reports the step.
    void Step(int delta);
    void SetBuddy(QLineEdit* buddy) { buddy_ = buddy; }

signals:
    void stepped(int delta);

private:
    int min_;
    int max_;
    QLineEdit* buddy_ = nullptr;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace hollet

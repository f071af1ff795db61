// The report program's main window: the report grid of one report group by
// period type, the station list (at most five), the twelve period boxes, the
// data kind, and the File, Settings and Help menus with the toolbar. It keeps
// the program's list options in step with what it shows: read when it
// loads, written before every output run and when it closes. The output run
// behind the File menu is output_run.cpp's.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "list_options.h"
#include "report_job_lock.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QTabBar;
class QTableWidget;
class QToolBar;

namespace ambrix {
class ListingEngine;
class frmErrMsgBox;
}  // namespace ambrix

namespace garvel {

class PagePrinter;
class frmListOption;
class frmOptions;
class frmPreView;

inline constexpr int kDateBoxes = 12;
inline constexpr int kMaxListStations = 5;
inline constexpr int kGridRows = 30;

// The modal steps of the window that a test answers in place of a user.
struct MainWindowDialogs {
    // The station choice: the chosen station-table positions in list order,
    // nullopt when cancelled.
    std::function<std::optional<QList<int>>(QWidget* parent)> chooseStations;
    // The output check's confirmation box, filled: true goes on.
    std::function<bool(ambrix::frmErrMsgBox& box)> confirmOutput;
    // The printer choice of a print run: 0, or the cancel number.
    std::function<int()> selectPrinter;
};

class frmGarvel : public QMainWindow {
    Q_OBJECT

public:
    explicit frmGarvel(QWidget* parent = nullptr);
    ~frmGarvel() override;

    // The loading steps: instance flag and start-up conversion, station
    // menu, period boxes, the list options of the last run, the first
    // readable report group, the default stations and the data kind. False
    // when no report menu could be read: the user was told and the program
    // is to end (exitCode()).
    bool Load();
    bool ended() const { return ended_; }
    int exitCode() const { return exitCode_; }

    // 0 reads "List.opt" into the program's list options; 1 puts the period
    // dates, the data kind and the station list into them and writes
    // "List.opt". False when the file could not be written (the user was
    // told).
    bool DataSet(int index);
    // Shows a report group in the grid.
    void ListMenuChage(int group);
    // With ctl 0 checks the group's entry of the group menu only.
    void ListMenuDispCtl(int ctl, int group);
    // 0: the grid's ticks into the current group's period flags; 1 back.
    void ListMenuPar(int index);
    // 1 while the preview window is open.
    int PreViewFlg = 0;

    // Menu, toolbar and control handlers, by the menus' indexes.
    void mnuFile_Click(int index);
    void mnuSta_Click(int index);
    void mnuStaAdd_Click(int index);
    void mnuStaCtl_Click(int index);
    void mnuDisp_Click(int index);
    void mnuDispList_Click(int entry);
    void mnuDispType_Click(int index);
    void mnuHelp_Click(int index);
    void ToolbarClick(const QString& key);
    void GridClick(int column, int row);
    // 0 next group, 1 previous, until a group's menu can be read.
    void ListMenuStep(int direction);
    // Enables the station list's pop-up entries for the list's contents.
    void StationPopupPrepare();

    // The period boxes: getting the focus remembers the text; leaving it
    // puts back a text that is not a number (false) or normalises the box's
    // group; a spin button steps a box by one.
    void DateBoxEnter(int box);
    bool DateBoxLeave(int box);
    void DateSpin(int box, int step);

    // What a run is made with; tests put their own in place.
    void SetListingEngine(ambrix::ListingEngine* engine);
    void SetDialogs(const MainWindowDialogs& dialogs) { dialogs_ = dialogs; }
    // Called when the program is to end, with its exit code.
    void SetEndProgram(std::function<void(int)> end) { endProgram_ = std::move(end); }
    // The printer the preview prints on; nullptr: the program's printer.
    void SetPagePrinter(PagePrinter* printer) { pagePrinter_ = printer; }

    // Controls and windows, for the output run and for tests.
    QLabel* SSPanel1() const { return panel_; }
    QTableWidget* vaSpread1() const { return grid_; }
    QListWidget* lstStaEdit() const { return stations_; }
    QLineEdit* txtDate(int box) const { return dates_[box]; }
    QTabBar* tabDataType() const { return dataType_; }
    QMenu* mnuDispList() const { return groupMenu_; }
    QMenu* mnuStaCtlMain() const { return stationPopup_; }
    QAction* mnuStaCtl(int index) const { return stationCtl_[index]; }
    QAction* mnuStaAdd(int index) const;
    QAction* mnuDispType(int index) const { return dataKinds_[index]; }
    QAction* toolButton(const QString& key) const;
    QString statusText() const;
    frmPreView* preview() const;
    frmOptions* optionsWindow() const;
    frmListOption* listOptionWindow() const;
    int highlightedRow() const { return highlightedRow_; }
    const QString& operationText() const { return operationText_; }

    // The output check: -1 stops, 1 goes on. Messages and the confirmation
    // box name the operation text of the run.
    int OutputCheck(const ambrix::ListOptions& record);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void BuildToolbar();
    void BuildControls();
    void ListMenuLoad();
    void FitToContents();
    bool MenuRead(int group);
    void EndProgram(int code);
    void AddStation(int position);
    void MoveStation(int direction);
    void SetHighlight(int row);
    void OpenConditions(int report);

    // Output run (output_run.cpp).
    void OutputRun(int index);
    void CancelRunForClose();
    void DrawFileCheck();
    bool DeleteOldPages();
    void PagePhase(int index, const QString& outputFile);
    void UnloadPreview();
    bool TakePages();
    void SetStatus(const QString& text);

    QLabel* panel_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QListWidget* stations_ = nullptr;
    std::array<QLineEdit*, kDateBoxes> dates_{};
    std::array<QString, kDateBoxes> rememberedDates_;
    QTabBar* dataType_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QMenu* groupMenu_ = nullptr;
    QMenu* stationPopup_ = nullptr;
    QMenu* stationAddMenu_ = nullptr;
    std::array<QAction*, 7> stationCtl_{};
    std::array<QAction*, 3> dataKinds_{};
    std::vector<QAction*> stationAdd_;  // entry 0 "(なし)", then one per station

    // Report group of each group menu entry, and back.
    std::array<int, 11> menuIndex_{};
    QList<int> menuGroups_;

    int highlightedRow_ = -1;
    QString operationText_;
    bool ended_ = false;
    int exitCode_ = 0;
    bool closing_ = false;
    // A run (engine and page phase) is under way; the window must not end
    // under it. A close confirmed meanwhile ends the window after the run.
    bool runActive_ = false;
    bool closeAfterRun_ = false;
    bool closeConfirmed_ = false;

    ambrix::ListingEngine* engine_ = nullptr;
    MainWindowDialogs dialogs_;
    std::function<void(int)> endProgram_;
    PagePrinter* pagePrinter_ = nullptr;
    QPointer<frmPreView> preview_;
    // The work folder, held from the start of a run until its pages are
    // saved or printed, or while the preview shows them.
    ReportJobLock pagesLock_;
    QPointer<frmOptions> options_;
    QPointer<frmListOption> listOption_;
};

}  // namespace garvel

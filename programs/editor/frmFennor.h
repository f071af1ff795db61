// The data editor's main window: one month of one item of one station as a
// grid of days by hours in the units in which the user edits them, with the
// check values (number of values, average, minimum, maximum, sum) of every
// hour column, every day row and the whole month; the header labels of the
// edited station, month and item; the menus and toolbar around them; and
// the window's load and exit (the settings written, the exit and save
// questions, the instance flag removed).
//
// The edited month itself lives in edit_target.h (EditTarget, MonthData,
// MonthData2); the window converts between it and the grid (DataSet) and
// keeps memory and check values in step after every cell edit (CompData).
#pragma once

#include <QDateTime>
#include <QMainWindow>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "grid_units.h"

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QSettings;
class QSplitter;
class QTableView;
class QToolBar;

namespace fennor {

class MonthGridModel;
class frmDataChoice;

// Shows the choice dialog modally and returns its dialog code; tests answer
// it in place of the user.
using ChoiceDialogRunner = std::function<int(frmDataChoice&)>;

// The check values of one column, row or month, in the grid's units.
struct CheckValues {
    int32_t count = 0;
    double sum = 0;
    double minimum = 0;  // 0 when nothing was counted
    double maximum = 0;
    double average = 0;

    void Add(double v);
    void Finish();
};

class frmFennor : public QMainWindow {
    Q_OBJECT

public:
    explicit frmFennor(QWidget* parent = nullptr);
    ~frmFennor() override;

    // Main window load: its instance flag and the start-up conversion, the
    // size as the minimum, the edit state's start values, the item list and
    // the menus the installation's item groups allow.
    void Load();

    // Days of the loaded month (0: nothing loaded), unsaved edits, and the
    // item group + 1 of an edited instantaneous series.
    int16_t MonRow = 0;
    int16_t EditFlag = 0;
    int16_t HourFlag = 0;

    // 0: memory to grid with every check value, the edited hours red; 1:
    // grid to memory, which every edit reached when it was made. Both clear
    // EditFlag; nothing happens while MonRow is 0.
    void DataSet(int index);
    // Stores one edited hour (in stored units), marks it edited and
    // refreshes the check values of its column, its row and the month.
    void CompData(int col, int row, StoredPair value);
    // Header labels and HourFlag from the EditTarget.
    void DispSet();
    // 0 disables, 1 enables the menus, the toolbar and the data grid; other
    // values only repaint.
    void MenuCtl(int index);

    // Shows the EditTarget's month: its days, the header labels, the month
    // read from the confirmed file and the grid. False when it could not be
    // read (the user was told; nothing is loaded).
    bool MonthLoad();
    // The File menu's save: grid to memory, the month written, for an
    // edited instantaneous series the hourly values made from it when the
    // user agrees, then the conversion program. False when the month could
    // not be written: the user was told, and the edits stay on screen with
    // EditFlag set.
    bool FileSave();
    // The File menu's load: the save question for unsaved edits, the choice
    // of the data, then the chosen month. False when nothing was loaded
    // (cancelled, or the save before it failed).
    bool FileOpen();
    // Lock: the grid's values go to a destination chosen in the choice
    // dialog; the next save writes them there.
    void DataLock();
    // Copies chosen data files into the data folder, or out of it into a
    // chosen folder; never a file onto itself.
    void DataRestore();
    void DataBackup();
    // The exchange with the outside text layouts and the exchange database:
    // the displayed item into memory or out of it (File menu), and the
    // chosen items of chosen files into the data files or out of them (file
    // operations menu).
    void ShownItemImport();
    void ShownItemExport();
    void ExchangeFilesImport();
    void ExchangeFilesExport();

    // Commands by the menus' indexes and the toolbar's keys.
    void mnuFile_Click(int index);
    void mnuFileOption_Click(int index);
    void mnuEdit_Click(int index);
    void mnuDispSum_Click(int index);
    void mnuHelp_Click(int index);
    void Toolbar1_ButtonClick(const QString& key);

    // The user changed data cell (col, row).
    void vaSpread1_CellChanged(int col, int row);
    // A click on a header label loads another month.
    void pnlDataItem_Click();

    void SetChoiceRunner(ChoiceDialogRunner runner) { choiceRunner_ = std::move(runner); }
    // Runs the conversion windows (and the later dialogs of the Edit menu);
    // empty: their own exec().
    void SetDialogRunner(std::function<int(QDialog&)> runner) { dialogRunner_ = std::move(runner); }

    // Commands that change stored files ask these first. Whether a change
    // of station's confirmed files over the hours first to last (both
    // included, as instants: day and hour, hour 24 being the next day's
    // hour 0) to any of items reaches the hours the grid shows of the
    // edited item.
    bool EditedMonthTouched(int station, const QDateTime& first, const QDateTime& last,
                            const std::vector<int16_t>& items) const;
    // False, after telling the user, when the change would reach the grid
    // while it holds unsaved edits (touched is what EditedMonthTouched
    // said).
    bool StoredChangeAllowed(bool touched, QWidget* parent);
    // After such a change reached the grid: the month is read again.
    void EditedMonthReload();

    // The settings store of the exit; nullptr: the program's.
    void SetSettings(QSettings* settings) { settings_ = settings; }

    // Controls, for the commands of the other windows and for tests.
    MonthGridModel* grid() const { return model_; }
    QTableView* vaSpread1() const { return views_[0]; }
    QTableView* vaSpread2() const { return views_[1]; }
    QTableView* vaSpread3() const { return views_[2]; }
    QTableView* vaSpread4() const { return views_[3]; }
    QLabel* pnlDataItem(int index) const { return headerLabels_[static_cast<size_t>(index)]; }
    QAction* mnuFile(int index) const;
    QAction* mnuEdit(int index) const;
    QAction* mnuFileOption(int index) const;
    QAction* mnuDispSum(int index) const { return checkDisplay_[static_cast<size_t>(index)]; }
    QAction* toolButton(const QString& key) const;
    QString statusText() const;
    QSize loadSize() const { return loadSize_; }
    // Whether the installation's item groups allow the secondary computed
    // items (the water group is present).
    bool secondaryItemsAllowed() const { return secondaryItemsAllowed_; }

    // The check values as the window computed them.
    const CheckValues& ColumnCheck(int col) const { return columnChecks_[static_cast<size_t>(col - 1)]; }
    const CheckValues& RowCheck(int row) const { return rowChecks_[static_cast<size_t>(row - 1)]; }
    const CheckValues& MonthCheck() const { return monthCheck_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs a modal dialog through the dialog runner.
    int DialogRun(QDialog& dialog);
    void BuildMenus();
    void BuildToolbar();
    void BuildGrids();
    void SyncScrolling();
    // Shows the check rows and columns whose display entries are checked.
    void CheckDisplayApply();
    void SetStatus(const QString& text);
    // Save and Lock follow whether a month is loaded.
    void LoadedStateApply();
    // A month just chosen starts at its first day and hour, nothing selected.
    void GridHome();
    // Runs the choice dialog with caption; true after OK.
    bool ChoiceRun(const QString& caption);
    // After a restore that replaced the file of the month on screen.
    void RestoredMonthCheck(const QStringList& targets);
    // The text layout of an exchange file (0 for a database, asked for a
    // text file, use as the layout dialog takes it); none when cancelled.
    std::optional<int16_t> ExchangeLayoutAsk(const QString& path, int use);

    // The shown number of hour index i of memory.
    GridNumber ShownValue(int i) const;
    void ShowCell(int col, int row);
    void ComputeColumn(int col);
    void ComputeRow(int row);
    void ComputeMonth();
    void WriteColumnChecks(int col);
    void WriteRowChecks(int row);
    void WriteMonthChecks();
    void ShowMonthRows();
    // Edited hours red, the others black.
    void PaintEdits();

    MonthGridModel* model_ = nullptr;
    std::array<QTableView*, 4> views_{};
    QSplitter* outer_ = nullptr;
    QSplitter* top_ = nullptr;
    QSplitter* bottom_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    std::array<QLabel*, 3> headerLabels_{};
    std::array<QMenu*, 4> mainMenus_{};
    std::array<QAction*, 10> fileEntries_{};
    std::array<QAction*, 7> editEntries_{};
    std::array<QAction*, 5> fileOptionEntries_{};
    std::array<QAction*, 5> checkDisplay_{};

    std::array<CheckValues, 24> columnChecks_{};
    std::array<CheckValues, 31> rowChecks_{};
    CheckValues monthCheck_;

    QSettings* settings_ = nullptr;
    ChoiceDialogRunner choiceRunner_;
    std::function<int(QDialog&)> dialogRunner_;
    QSize loadSize_;
    bool secondaryItemsAllowed_ = false;
    bool closing_ = false;
    // The data grid had the keys when MenuCtl 0 took them; MenuCtl 1 gives
    // them back.
    bool gridHadFocus_ = false;
};

}  // namespace fennor

// The period tab of the analysis program's main window: the stations and
// items of the period charts, the series mode, the period, the data kind
// and the two exclusion lists, and the control of the chart windows of every
// kind (opening, closing, the checks before a drawing, redrawing after a
// change). The main window places the tab on its second page, fills its
// station and item lists, and runs the chart kinds from its toolbar and
// Window menu through the public procedures here; it keeps the toolbar and
// menu state in step through graphStateChanged. The period, its days and the
// masks are written where the main window and the chart builders read them
// (SetPeriodMembers, ChartMasks()).
#pragma once

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

#include "graph_condition.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace hollet {

class ChartWindow;
class frmTermSet;

class PeriodTab : public QWidget {
    Q_OBJECT

public:
    explicit PeriodTab(QWidget* parent = nullptr);
    ~PeriodTab() override;

    // Where the tab writes the period start, end and days (the main window's
    // members); until set, into members of its own.
    void SetPeriodMembers(QDate* stDate, QDate* edDate, int32_t* maxRow);
    QDate StDate() const { return *stDate_; }
    QDate EdDate() const { return *edDate_; }
    int32_t MaxRow() const { return *maxRow_; }
    // The unit of an item for the chart labels and series names.
    void SetUnitFunction(ItemUnitFunction unitOf) { unitOf_ = std::move(unitOf); }

    // Fill the station list (position p is station table entry p + 1, item
    // data the station number) and the item list (item data the ItemNo);
    // every entry starts unticked.
    void StationListFill(const QStringList& names, const QList<int>& numbers);
    void ItemListFill(const QStringList& names, const QList<int>& itemNos);

    // Selection and period checks: the first ticked item's position, or -1
    // after a warning; 0, or -1 after a warning.
    int GraphDataCheck(int index);
    int GraphDateCheck(int index);
    // Checks and redraws the open charts a change concerns: 0 any change, 1
    // the hour exclusions, 2 the day exclusions.
    void GraphDlgChange(int flg);
    void GraphDlgDraw(int index);
    // The menu check and toolbar button of a kind follow GraphOpen.
    void GraphDlgFlag(int index);
    // The chart window of a kind has closed by itself.
    void GraphDlgFlag0(int index);
    // Applies the period of the boxes: the day list, the days, new masks.
    void ListFileChange();
    void GraphDlgOpen(int index);
    void GraphDlgClose(int index);
    // One entry of an exclusion list into its mask: 0 the hour list, 1 the
    // day list.
    void TermSet(int flg, int trem);

    // The state the main window keeps for the tab.
    int StaItemFlg = 0;
    int AllSelFlg = 0;
    int DrawFlg = 0;
    std::array<int16_t, kGraphKinds + 1> GraphOpen{};
    std::array<QPointer<ChartWindow>, kGraphKinds + 1> GraphForm;
    std::array<QPointer<frmTermSet>, 3> TermForm;

    // Controls, for the main window and for tests.
    QListWidget* lstStaName() const { return lstStaName_; }
    QListWidget* lstItemName() const { return lstItemName_; }
    QListWidget* lstTimeSel() const { return lstTimeSel_; }
    QListWidget* lstDateSel() const { return lstDateSel_; }
    // The period boxes by their window index, 3 to 8.
    QLineEdit* txtDate(int index) const;
    QToolButton* updDate(int index, bool up) const;
    QComboBox* csbDataType() const { return csbDataType_; }
    QRadioButton* optStaItem(int index) const { return optStaItem_[index == 1 ? 1 : 0]; }
    QPushButton* cmdReDraw() const { return cmdReDraw_; }
    QPushButton* cmdTimeSel(int index) const { return cmdTimeSel_[index]; }
    QPushButton* cmdDateSel(int index) const { return cmdDateSel_[index]; }
    QPushButton* cmdMask(int index) const { return cmdMask_[index]; }

    // Event handlers, public for the main window's menus and for tests.
    void optStaItem_Click(int index);
    void cmdTimeSel_Click(int index);
    void cmdDateSel_Click(int index);
    void cmdMask_Click(int index);
    void cmdReDraw_Click() { GraphDlgChange(0); }
    // The handling of a period box that lost the focus (or whose up-down
    // button was used): false when its text is not a number.
    bool PeriodBoxLeft(int index);

signals:
    // A kind's window opened or closed: its Window menu check and toolbar
    // button follow.
    void graphStateChanged(int kind, bool open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void OnListChanged(QListWidgetItem* item);
    void ExclusionListSet(QListWidget* list, int flg, int index);
    // The period the boxes hold, rolled into real dates; false when a box
    // holds no number.
    bool PeriodFromBoxes(QDate* start, QDate* end) const;
    // A period typed but not yet applied (a toolbar click takes no focus
    // from the box) is applied before a check or a drawing uses it.
    void PendingPeriodApply();
    std::vector<GraphListEntry> Entries(QListWidget* list) const;
    void ReDrawEnable();
    void DrawOpen(const std::vector<int>& kinds);

    QDate ownStDate_, ownEdDate_;
    int32_t ownMaxRow_ = 0;
    QDate* stDate_ = &ownStDate_;
    QDate* edDate_ = &ownEdDate_;
    int32_t* maxRow_ = &ownMaxRow_;
    ItemUnitFunction unitOf_;
    int pendingChange_ = -1;  // a change that came during a redraw
    bool listGuard_ = false;  // the tab itself is changing ticks
    QHash<QListWidgetItem*, bool> ticks_;

    QListWidget* lstStaName_ = nullptr;
    QListWidget* lstItemName_ = nullptr;
    QListWidget* lstTimeSel_ = nullptr;
    QListWidget* lstDateSel_ = nullptr;
    std::array<QLineEdit*, 6> txtDate_{};
    std::array<QToolButton*, 12> updDate_{};
    QComboBox* csbDataType_ = nullptr;
    QRadioButton* optStaItem_[2] = {nullptr, nullptr};
    QPushButton* cmdReDraw_ = nullptr;
    QPushButton* cmdTimeSel_[3] = {nullptr, nullptr, nullptr};
    QPushButton* cmdDateSel_[3] = {nullptr, nullptr, nullptr};
    QPushButton* cmdMask_[2] = {nullptr, nullptr};
    QGroupBox* Frame1_ = nullptr;
    QGroupBox* Frame2_ = nullptr;
};

}  // namespace hollet

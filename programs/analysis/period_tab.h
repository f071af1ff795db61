// The period tab of the analysis program's main window: what the tab adds
// to the controls the main window shares with it (the station and item
// lists, the period boxes, the data-kind box): the series mode, the redraw
// button and the two exclusion frames, and the control of the chart windows
// of every kind (opening, closing, the checks before a drawing, redrawing
// after a change). frmHollet places the tab on its second page and calls the
// procedures here from its toolbar, Window menu and boxes; the tab keeps
// frmHollet's members (the period, GraphOpen, GraphForm, TermForm and the
// flags) through PeriodTabMembers, and asks it to show a kind's state
// through graphStateChanged. The masks are the program's (ChartMasks()).
#pragma once

#include <QDate>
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

namespace hollet {

class ChartWindow;
class frmTermSet;

// The main window's controls the tab works on; the tab makes its own for
// any left null (a tab standing alone, in tests).
struct PeriodTabControls {
    QListWidget* lstStaName = nullptr;
    QListWidget* lstItemName = nullptr;
    QComboBox* csbDataType = nullptr;
    std::array<QLineEdit*, 6> txtDate{};  // boxes 3 to 8
    // What the tab's layout shows for each box (the box with its up-down
    // button); the box itself when null.
    std::array<QWidget*, 6> dateWidgets{};
};

inline constexpr int kGraphSlots = kGraphKinds + 1;  // GraphKind 1 to 6; 0 unused

// The selection check of a pair of station and item check lists: the
// position of the first ticked item, or -1 after the warning of what is
// missing.
int GraphListsCheck(const QListWidget* stations, const QListWidget* items, QWidget* parent);

// The main window's members the tab keeps; the tab uses members of its own
// for any left null.
struct PeriodTabMembers {
    QDate* StDate = nullptr;
    QDate* EdDate = nullptr;
    int32_t* MaxRow = nullptr;
    std::array<int16_t, kGraphSlots>* GraphOpen = nullptr;
    std::array<QPointer<QWidget>, kGraphSlots>* GraphForm = nullptr;
    std::array<QPointer<QWidget>, 3>* TermForm = nullptr;
    int16_t* StaItemFlg = nullptr;
    int16_t* AllSelFlg = nullptr;
    int16_t* DrawFlg = nullptr;
};

class PeriodTab : public QWidget {
    Q_OBJECT

public:
    explicit PeriodTab(const PeriodTabControls& controls = {}, const PeriodTabMembers& members = {},
                       QWidget* parent = nullptr);
    ~PeriodTab() override;

    // The unit of an item for the chart labels and series names.
    void SetUnitFunction(ItemUnitFunction unitOf) { unitOf_ = std::move(unitOf); }

    // Selection and period checks: the first ticked item's position, or -1
    // after a warning; 0, or -1 after a warning. Index is the list pair (0,
    // this tab's) for the first, the GraphKind for the second.
    int GraphDataCheck(int index);
    int GraphDateCheck(int index);
    // Checks and redraws the open charts a change concerns: 0 any change, 1
    // the hour exclusions, 2 the day exclusions.
    void GraphDlgChange(int flg);
    void GraphDlgDraw(int index);
    // Asks the main window to show the state of a kind (graphStateChanged).
    void GraphDlgFlag(int index);
    // The chart window of a kind has closed by itself.
    void GraphDlgFlag0(int index);
    // Applies the period of the boxes: the day list, the days, new masks.
    // A period as it was keeps its exclusions.
    void ListFileChange();
    void GraphDlgOpen(int index);
    void GraphDlgClose(int index);
    // One entry of an exclusion list into its mask: 0 the hour list, 1 the
    // day list.
    void TermSet(int flg, int trem);

    // The members, as the tab keeps them.
    QDate StDate() const { return *m_.StDate; }
    QDate EdDate() const { return *m_.EdDate; }
    int32_t MaxRow() const { return *m_.MaxRow; }
    int16_t GraphOpen(int kind) const { return (*m_.GraphOpen)[static_cast<size_t>(kind)]; }
    ChartWindow* GraphForm(int kind) const;
    frmTermSet* TermForm(int index) const;
    int16_t StaItemFlg() const { return *m_.StaItemFlg; }
    int16_t AllSelFlg() const { return *m_.AllSelFlg; }
    int16_t DrawFlg() const { return *m_.DrawFlg; }

    // Controls, for the main window and for tests.
    QListWidget* lstStaName() const { return c_.lstStaName; }
    QListWidget* lstItemName() const { return c_.lstItemName; }
    QListWidget* lstTimeSel() const { return lstTimeSel_; }
    QListWidget* lstDateSel() const { return lstDateSel_; }
    QLineEdit* txtDate(int index) const;  // 3 to 8
    QComboBox* csbDataType() const { return c_.csbDataType; }
    QRadioButton* optStaItem(int index) const { return optStaItem_[index == 1 ? 1 : 0]; }
    QPushButton* cmdReDraw() const { return cmdReDraw_; }
    QPushButton* cmdTimeSel(int index) const { return cmdTimeSel_[index]; }
    QPushButton* cmdDateSel(int index) const { return cmdDateSel_[index]; }
    QPushButton* cmdMask(int index) const { return cmdMask_[index]; }
    QGroupBox* Frame(int index) const { return index == 1 ? Frame1_ : Frame2_; }

    // Event handlers, public for tests.
    void optStaItem_Click(int index);
    void cmdTimeSel_Click(int index);
    void cmdDateSel_Click(int index);
    void cmdMask_Click(int index);
    void cmdReDraw_Click() { GraphDlgChange(0); }

signals:
    // A kind's window opened or closed: its Window menu check and toolbar
    // button follow.
    void graphStateChanged(int kind, bool open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls(const PeriodTabControls& controls);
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
    void Warn(const QString& message);

    // The members of a tab standing alone.
    struct Own {
        QDate StDate, EdDate;
        int32_t MaxRow = 0;
        std::array<int16_t, kGraphSlots> GraphOpen{};
        std::array<QPointer<QWidget>, kGraphSlots> GraphForm;
        std::array<QPointer<QWidget>, 3> TermForm;
        int16_t StaItemFlg = 0, AllSelFlg = 0, DrawFlg = 0;
    } own_;
    PeriodTabMembers m_;
    PeriodTabControls c_;
    ItemUnitFunction unitOf_;
    int pendingChange_ = -1;  // a change that came during a redraw
    bool listGuard_ = false;  // the tab itself is changing ticks

    QListWidget* lstTimeSel_ = nullptr;
    QListWidget* lstDateSel_ = nullptr;
    QRadioButton* optStaItem_[2] = {nullptr, nullptr};
    QPushButton* cmdReDraw_ = nullptr;
    QPushButton* cmdTimeSel_[3] = {nullptr, nullptr, nullptr};
    QPushButton* cmdDateSel_[3] = {nullptr, nullptr, nullptr};
    QPushButton* cmdMask_[2] = {nullptr, nullptr};
    QGroupBox* Frame1_ = nullptr;
    QGroupBox* Frame2_ = nullptr;
};

}  // namespace hollet

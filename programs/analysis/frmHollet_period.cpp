// The main window's period tab ("Ana2"): the tab (period_tab.h) on the
// window's shared controls and members, and the window's procedures of the
// period charts, which the tab carries out.
#include <QVBoxLayout>

#include "frmHollet.h"
#include "item_table.h"
#include "period_tab.h"

namespace hollet {

void frmHollet::BuildPeriodPanel(QWidget* panel) {
    PeriodTabControls controls;
    controls.lstStaName = lstStaName(0);
    controls.lstItemName = lstItemName(0);
    controls.csbDataType = csbDataType(3);
    for (int i = 0; i < 6; ++i) {
        controls.txtDate[static_cast<size_t>(i)] = txtDate(3 + i);
        controls.dateWidgets[static_cast<size_t>(i)] = DateBoxWithUpDown(3 + i, panel);
    }
    PeriodTabMembers members;
    members.StDate = &StDate;
    members.EdDate = &EdDate;
    members.MaxRow = &MaxRow;
    members.GraphOpen = &GraphOpen;
    members.GraphForm = &GraphForm;
    members.TermForm = &TermForm;
    members.StaItemFlg = &StaItemFlg;
    members.AllSelFlg = &AllSelFlg;
    members.DrawFlg = &DrawFlg;
    periodTab_ = new PeriodTab(controls, members, panel);
    periodTab_->SetUnitFunction(
        [](int item, int flag) { return ItemUnitGet(static_cast<int16_t>(item), static_cast<int16_t>(flag)); });
    connect(periodTab_, &PeriodTab::graphStateChanged, this, [this](int kind, bool) { GraphDlgFlag(kind); });
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(periodTab_);
}

void frmHollet::ListFileChange() { periodTab_->ListFileChange(); }

// Index 0 is the period tab's pair of lists; the other pair is the search
// tab's.
bool frmHollet::GraphDataCheck(int mode) {
    if (mode == 0) return periodTab_->GraphDataCheck(0) >= 0;
    if (mode != 1) return false;
    return GraphListsCheck(lstStaName(mode), lstItemName(mode), this) >= 0;
}

bool frmHollet::GraphDateCheck(int kind) { return periodTab_->GraphDateCheck(kind) >= 0; }

void frmHollet::GraphDlgChange(int kind) { periodTab_->GraphDlgChange(kind); }

void frmHollet::GraphDlgOpen(int kind) { periodTab_->GraphDlgOpen(kind); }

void frmHollet::GraphDlgDraw(int kind) { periodTab_->GraphDlgDraw(kind); }

void frmHollet::GraphDlgClose(int kind) { periodTab_->GraphDlgClose(kind); }

void frmHollet::GraphDlgFlag0(int kind) { periodTab_->GraphDlgFlag0(kind); }

void frmHollet::TermSet(int flg, int trem) { periodTab_->TermSet(flg, trem); }

}  // namespace hollet

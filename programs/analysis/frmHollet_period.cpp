// The main window's period tab ("Ana2"): its layout, the period, the
// checks before a chart opens and the chart windows by GraphKind.
//
// The chart windows themselves are not part of the program yet: no kind
// opens, so the toolbar's chart buttons pop back up and their Window menu
// entries stay unchecked.
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "control_utils.h"
#include "frmHollet.h"

namespace hollet {

void frmHollet::BuildPeriodPanel(QWidget* panel) {
    auto* column = new QVBoxLayout(panel);
    auto* dates = new QGridLayout;
    const QString parts[3] = {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日")};
    for (int row = 0; row < 2; ++row) {
        dates->addWidget(new QLabel(row == 0 ? QStringLiteral("開始") : QStringLiteral("終了"), panel), row, 0);
        for (int k = 0; k < 3; ++k) {
            dates->addWidget(DateBoxWithUpDown(3 + 3 * row + k, panel), row, 1 + 2 * k);
            dates->addWidget(new QLabel(parts[k], panel), row, 2 + 2 * k);
        }
    }
    dates->addWidget(csbDataType(3), 0, 7);
    dates->setColumnStretch(8, 1);
    column->addLayout(dates);
    auto* lists = new QHBoxLayout;
    lists->addWidget(lstStaName(0));
    lists->addWidget(lstItemName(0));
    column->addLayout(lists, 1);
}

void frmHollet::ListFileChange() {
    StDate = ambrix::DateBoxNormalize(1, txtDate(3), txtDate(4), txtDate(5), nullptr).date();
    EdDate = ambrix::DateBoxNormalize(1, txtDate(6), txtDate(7), txtDate(8), nullptr).date();
    MaxRow = StDate.isValid() && EdDate.isValid() ? static_cast<int32_t>(StDate.daysTo(EdDate) + 1) : 0;
}

bool frmHollet::GraphDataCheck(int) { return false; }

bool frmHollet::GraphDateCheck(int) { return false; }

void frmHollet::GraphDlgChange(int) {}

void frmHollet::GraphDlgOpen(int) {}

void frmHollet::GraphDlgDraw(int) {}

void frmHollet::GraphDlgClose(int kind) {
    if (kind < 1 || kind >= kGraphKinds) return;
    if (QWidget* w = GraphForm[static_cast<size_t>(kind)]) w->close();
    GraphOpen[static_cast<size_t>(kind)] = 0;
}

}  // namespace hollet

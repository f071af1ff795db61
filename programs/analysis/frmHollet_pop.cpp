// The main window's pop-up day graphs and their Window menu entries.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>

#include "date_roll.h"
#include "file_utils.h"
#include "frmHollet.h"
#include "frmPopGraph.h"
#include "station_table.h"

namespace hollet {

// Starts at 1 because entry 0 stands for no station. The -1 for an unknown number can go straight
// into PopUpWindow, which opens nothing for it.
int StationPositionOf(int stationNumber) {
    const ambrix::StationTable& stations = ambrix::Stations();
    for (int i = 1; i <= stations.count && i < static_cast<int>(stations.records.size()); ++i)
        if (stations.records[static_cast<size_t>(i)].stationNumber() == stationNumber) return i;
    return -1;
}

// The first match wins. Entries without an item number read as 0, so asking for 0 finds the first
// of those.
int ItemPositionOf(const QComboBox* box, int itemNo) {
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i).toInt() == itemNo) return i;
    return -1;
}

// Both branches also move StDate to the day of the pop-up. Keys of other tabs do nothing.
void frmHollet::PopUpWindow2(const QString& key) {
    if (key == u"Ana1") {
        // The numbers of the boxes as a date, parts beyond their range
        // carried over as the boxes' own normalising does.
        auto number = [this](int box) {
            // Clamped first, as a huge typed number would not fit the integer type.
            return static_cast<qint64>(std::clamp(ambrix::ValueConv(txtDate(box)->text(), 0).toDouble(), -1e6, 1e6));
        };
        // Only the date is rolled; the boxes keep their text.
        StDate = ambrix::RollDate(number(0), number(1), number(2));
        PopUpWindow(csbStaName(0)->currentIndex(), csbItemName()->currentIndex(), csbDataType(0)->currentIndex(),
                    StDate);
    } else if (key == u"Search") {
        const std::optional<SearchRow> row = SelectedSearchRow();
        if (!row) return;
        StDate = row->day;
        PopUpWindow(StationPositionOf(row->stationNumber), ItemPositionOf(csbItemName(), row->itemNo),
                    csbDataType(2)->currentIndex(), StDate);
    }
}

void frmHollet::PopUpWindow(int staNo, int itemNo, int fileFlg, const QDate& basDate) {
    // A day that no date box can hold opens nothing either.
    if (staNo < 1 || itemNo < 0 || itemNo >= csbItemName()->count() || staNo >= csbStaName(0)->count() ||
        !basDate.isValid())
        return;
    auto* pop = new frmPopGraph(this);
    // Stored before WinID is set, because the number is the list's new size: the first pop-up gets
    // 1. Entries must never be erased, or a number would be given twice.
    popWindows_.emplace_back(pop);
    pop->WinID = static_cast<int16_t>(popWindows_.size());
    pop->staNo = static_cast<int16_t>(staNo);
    pop->ItemNo = static_cast<int16_t>(itemNo);
    pop->FileFlg = static_cast<int16_t>(fileFlg);
    pop->BasDate = basDate;
    pop->DataMinMax = chkDataMinMax()->isChecked() ? 1 : 0;
    // The day view's state is copied, so later clicks in the main window leave this pop-up as it
    // was.
    pop->ItemFlag1 = ItemFlag1;
    pop->ItemFlag2 = ItemFlag2;
    pop->ItmChgFlg = ItmChgFlg;
    // Replaces the box position by the item's number: position 3, for example, holds item 4.
    pop->ItemNo = static_cast<int16_t>(csbItemName()->itemData(itemNo).toInt());
    const QString caption = csbStaName(0)->itemText(staNo) + QStringLiteral(" ") +
                            basDate.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" ") +
                            csbDataType(0)->itemText(fileFlg) + QStringLiteral(" : ") +
                            csbItemName()->itemText(itemNo) + QStringLiteral(" ") + lblTani()->text();
    pop->setWindowTitle(caption);
    pop->show();

    QAction* entry = windowMenu()->addAction(caption);
    entry->setObjectName(QStringLiteral("mnuPopWindow%1").arg(pop->WinID));
    const int id = pop->WinID;
    // The handler captures the number and not the pointer, so it can look the pop-up up again and
    // find that it has gone.
    connect(entry, &QAction::triggered, this, [this, id] { mnuPopWindow_Click(id); });
    popEntries_[id] = entry;
}

void frmHollet::mnuPopWindow_Click(int index) {
    frmPopGraph* pop = PopWindow(index);
    // PopWindow gives null for a pop-up already closed.
    if (pop == nullptr) return;
    pop->raise();
    pop->activateWindow();
}

void frmHollet::PopDwWindow(int index) {
    // The number stays taken: the next pop-up gets the next one.
    const auto it = popEntries_.find(index);
    // The entry is hidden but stays in the menu and the map. A number without an entry is ignored.
    if (it != popEntries_.end()) it->second->setVisible(false);
}

}  // namespace hollet

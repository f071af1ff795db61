// The month grid's table model.
#include "month_grid_model.h"

#include "editor_texts.h"

namespace fennor {

// Serves the month's texts from one table and the hour cells' text colours from a separate array,
// translating between Qt's indexes from 0 and the program's cells from 1. A user's edit enters
// through setData, passes the same test that flags applies, lands in the table and is then
// announced to the views and through cellChanged. Writing to table() directly, or setting the hour
// headers or the month's days, emits nothing, so Refresh has to follow before the views can be
// relied on to show it.
MonthGridModel::MonthGridModel(QObject* parent) : QAbstractTableModel(parent), table_(kGridCols, kGridRows) {
    colors_.fill(QColor(Qt::black));
    for (int c = 1; c <= kHourColumns; ++c) hourHeaders_ << QString::number(c);
}

QColor MonthGridModel::CellColor(int col, int row) const {
    if (col < 1 || col > kHourColumns || row < 1 || row > kDayRows) return QColor(Qt::black);
    // Colours lie day after day, 24 to a day: cell (3, 2) is at (2 - 1) * 24 + 3 - 1 = 26. Without
    // the range check, check cell (25, 1) would land on 24, the colour of cell (1, 2).
    return colors_[static_cast<size_t>((row - 1) * kHourColumns + col - 1)];
}

void MonthGridModel::SetCellColor(int col, int row, const QColor& color) {
    if (col < 1 || col > kHourColumns || row < 1 || row > kDayRows) return;
    colors_[static_cast<size_t>((row - 1) * kHourColumns + col - 1)] = color;
    const QModelIndex i = index(row - 1, col - 1);
    emit dataChanged(i, i, {Qt::ForegroundRole});
}

void MonthGridModel::SetAllColors(const QColor& color) {
    colors_.fill(color);
    Refresh();
}

// Calls colorOf for all 31 day rows whatever the month's length, so it must cope with days the
// month lacks. The views are told once, at the end.
void MonthGridModel::SetColors(const std::function<QColor(int, int)>& colorOf) {
    for (int row = 1; row <= kDayRows; ++row)
        for (int col = 1; col <= kHourColumns; ++col)
            colors_[static_cast<size_t>((row - 1) * kHourColumns + col - 1)] = colorOf(col, row);
    Refresh();
}

void MonthGridModel::Refresh() {
    emit dataChanged(index(0, 0), index(kGridRows - 1, kGridCols - 1));
    // Only the column headers are announced, since the row headers are fixed texts.
    emit headerDataChanged(Qt::Horizontal, 0, kGridCols - 1);
}

int MonthGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kGridRows; }

int MonthGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kGridCols; }

QVariant MonthGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return table_.Text(col, row);
    case Qt::ForegroundRole:
        return col <= kHourColumns && row <= kDayRows ? CellColor(col, row) : QColor(Qt::black);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool MonthGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    // Tested here as well as in flags, because code can call setData without going through an
    // editor.
    if (!editable_ || !IsDataCell(col, row)) return false;
    const QString text = value.toString();
    if (text == table_.Text(col, row)) return true;  // nothing changed: no edit
    table_.SetText(col, row, text);
    emit dataChanged(index, index);
    // Sent last, so that a slot finds the new text in the table.
    emit cellChanged(col, row);
    return true;
}

Qt::ItemFlags MonthGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable_ && IsDataCell(index.column() + 1, index.row() + 1)) f |= Qt::ItemIsEditable;
    return f;
}

QVariant MonthGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) {
        // A header list shorter than 24 gives an empty heading here, not an access out of range.
        if (section < kHourColumns) return hourHeaders_.value(section);
        if (section < kGridCols) return text::kCheckNames[section - kHourColumns];
        return {};
    }
    if (section < kDayRows) return QString::number(section + 1);
    if (section < kGridRows) return text::kCheckNames[section - kDayRows];
    return {};
}

}  // namespace fennor

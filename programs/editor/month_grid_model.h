// The month grid's table: one GridTable holding the day rows by hour columns
// and, after them, the five check rows (under the days), the five check
// columns (right of the hours) and the corner block whose diagonal holds the
// month's check values. The main window shows it through four views, each
// showing one region (data, check rows, check columns, corner), so that the
// check rows and columns stay in sight while the days scroll.
//
// Columns and rows count from 1 as the grid procedures address cells: data
// cell (hour column c, day d) is (c, d); check row k (1 to 5) is row
// kCheckRow0 + k; check column k is column kCheckCol0 + k.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "grid_table.h"

namespace fennor {

inline constexpr int kHourColumns = 24;
inline constexpr int kDayRows = 31;
inline constexpr int kChecks = 5;  // count, average, minimum, maximum, sum
inline constexpr int kCheckRow0 = kDayRows;
inline constexpr int kCheckCol0 = kHourColumns;
inline constexpr int kGridCols = kHourColumns + kChecks;
inline constexpr int kGridRows = kDayRows + kChecks;

class MonthGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit MonthGridModel(QObject* parent = nullptr);

    ambrix::GridTable& table() { return table_; }
    const ambrix::GridTable& table() const { return table_; }

    // Days of the loaded month: only their data cells take edits.
    void SetMonthDays(int days) { monthDays_ = days; }
    // Whether the data cells take edits at all.
    void SetEditable(bool editable) { editable_ = editable; }

    // Header texts of the hour columns (1 to 24) and the day rows.
    void SetHourHeaders(const QStringList& headers) { hourHeaders_ = headers; }

    // Text colour of a data cell.
    QColor CellColor(int col, int row) const;
    void SetCellColor(int col, int row, const QColor& color);
    void SetAllColors(const QColor& color);
    // Every data cell's colour from colorOf(col, row).
    void SetColors(const std::function<QColor(int, int)>& colorOf);

    // Tells the views that texts or colours changed.
    void Refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The user changed the text of data cell (col, row); the table already
    // holds the new text.
    void cellChanged(int col, int row);

private:
    bool IsDataCell(int col, int row) const {
        return col >= 1 && col <= kHourColumns && row >= 1 && row <= monthDays_;
    }

    ambrix::GridTable table_;
    std::array<QColor, kHourColumns * kDayRows> colors_;
    QStringList hourHeaders_;
    int monthDays_ = 0;
    bool editable_ = true;
};

}  // namespace fennor

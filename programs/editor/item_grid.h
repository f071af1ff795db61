// The item grid: one tick cell per measured item, in seven rows.
//
//   row 1     air and weather        columns 1-29   item k
//   rows 2-4  noise points 1, 2, 3   columns 1-8    L-values, base 0, 100, 200
//   row 5     vibration              columns 1-8    base 500
//   row 6     low-frequency sound    columns 1-8    base 300
//   row 7     water                  columns 1-19   item 1000 + k
//
// In the L-value rows column k is the k-th L-value (L5, L10, L50, L90, L95,
// Lmax, Lmin, Leq) and stands for seven item numbers: the hourly value
// base + 30 + k and the six instantaneous values base + 40 + k ... base +
// 90 + k, in that order. The air and water rows hold hourly items only.
// Rows and columns count from 1; a cell value of 1 is a tick. A locked row
// is greyed and takes no ticks from the user; a program may still tick it.
//
// The three procedures below turn ticks into item lists and back; the
// selection dialog (frmExchangeSelect), the linear conversion window (frmLineConvert) and the
// text exchange use them on ExchangeSelection().Items.
#pragma once

#include <QTableView>
#include <array>
#include <cstdint>
#include <vector>

namespace fennor {

inline constexpr int kItemGridRows = 7;
inline constexpr int kItemGridCols = 29;

// Columns that hold a cell in row (0 outside the grid).
int ItemGridColumns(int row);
// Whether row holds L-values (rows 2 to 6).
bool ItemGridIsLevelRow(int row);
// The item numbers of cell (row, col): one, seven for an L-value cell,
// none outside the grid.
std::vector<int16_t> ItemGridCellItems(int row, int col);

class ItemGridModel;

class ItemGrid : public QTableView {
    Q_OBJECT
public:
    explicit ItemGrid(QWidget* parent = nullptr);

    int Value(int row, int col) const;
    // Any value but 1 clears the cell; outside the grid nothing happens.
    void SetValue(int row, int col, int value);
    bool RowLocked(int row) const;
    void SetRowLocked(int row, bool locked);
    // The design state: no ticks, no locked row.
    void Reset();

private:
    ItemGridModel* model_ = nullptr;
};

// Walks rows 1 to 7, columns left to right, and lists into items (cleared
// first) the item numbers of: air cells of value 1, L-value cells that are
// ticked and not locked (seven numbers each), water cells of value 1.
// Returns the count.
int16_t ItemGridCheckedGet(const ItemGrid& grid, std::vector<int16_t>& items);
// The same walk over every cell that is not locked, ticked or not.
int16_t ItemGridEnabledGet(const ItemGrid& grid, std::vector<int16_t>& items);
// Ticks every cell whose item number, or for an L-value cell any of its
// seven, is in items; L-value cells only when not locked. Ticks already
// there stay.
void ItemGridMark(ItemGrid& grid, const std::vector<int16_t>& items);

}  // namespace fennor

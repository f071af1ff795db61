// Cells, widths and borders of the programs' grid.
#include "table_model.h"

#include <algorithm>
#include <cmath>

namespace ambrix {

// Keeps the grid as a sparse map of cells, keyed (row, col), beside a list with one width per
// column. A stored cell has a text or at least one side: SetText drops a cell left with neither,
// and SetBlockBorder creates none without a side. The used range and the writers that walk Cells()
// rely on this. A negative size becomes 0, which gives a grid that contains no cell and ignores
// what is set.
TableModel::TableModel(int columns, int rows)
    : columns_(std::max(0, columns)), rows_(std::max(0, rows)), widths_(static_cast<size_t>(columns_), 0.0) {}

TableModel::Cell* TableModel::Find(int col, int row) {
    auto it = cells_.find({row, col});
    return it == cells_.end() ? nullptr : &it->second;
}

const TableModel::Cell* TableModel::Find(int col, int row) const {
    auto it = cells_.find({row, col});
    return it == cells_.end() ? nullptr : &it->second;
}

TableModel::Cell& TableModel::At(int col, int row) { return cells_[{row, col}]; }

// A cell whose text was emptied stays while it still has a border.
void TableModel::DropIfEmpty(int col, int row) {
    auto it = cells_.find({row, col});
    if (it != cells_.end() && it->second.text.isEmpty() && it->second.sides == 0) cells_.erase(it);
}

QString TableModel::Text(int col, int row) const {
    const Cell* cell = Find(col, row);
    return cell != nullptr ? cell->text : QString();
}

void TableModel::SetText(int col, int row, const QString& text) {
    if (!Contains(col, row)) return;
    // At creates a missing cell, even for an empty text, so the check after it is needed.
    At(col, row).text = text;
    DropIfEmpty(col, row);
}

uint8_t TableModel::Sides(int col, int row) const {
    const Cell* cell = Find(col, row);
    return cell != nullptr ? cell->sides : 0;
}

double TableModel::ColumnWidth(int col) const {
    return ColumnWidthSet(col) ? widths_[static_cast<size_t>(col - 1)] : kDefaultWidth;
}

bool TableModel::ColumnWidthSet(int col) const {
    return col >= 1 && col <= columns_ && widths_[static_cast<size_t>(col - 1)] > 0.0;
}

void TableModel::SetColumnWidth(int col, double characters) {
    // Written as a negated comparison so that NaN is refused too.
    if (col < 1 || col > columns_ || !(characters > 0.0) || !std::isfinite(characters)) return;
    widths_[static_cast<size_t>(col - 1)] = characters;
}

void TableModel::SetBlockBorder(int col, int row, int col2, int row2, BlockBorder type) {
    if (col > col2 || row > row2) return;
    const int c1 = std::max(col, 1), r1 = std::max(row, 1);
    // A block wholly outside leaves an empty loop: columns 9 to 12 on a grid of 8 run from 9 to 8.
    const int c2 = std::min(col2, columns_), r2 = std::min(row2, rows_);
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            uint8_t sides = 0;
            switch (type) {
            case BlockBorder::Left:
                sides = kSideLeft;
                break;
            case BlockBorder::Bottom:
                sides = kSideBottom;
                break;
            case BlockBorder::Outline:
                // The outline of the whole block, also where part of it
                // lies outside the grid and is cut off.
                if (c == col) sides |= kSideLeft;
                if (c == col2) sides |= kSideRight;
                if (r == row) sides |= kSideTop;
                if (r == row2) sides |= kSideBottom;
                break;
            }
            // Sides are added to those already there. Cells inside an outline get none and must be
            // skipped, since At would store an empty cell.
            if (sides != 0) At(c, r).sides |= sides;
        }
    }
}

void TableModel::ClearBlock(int row, int col, int row2, int col2) {
    if (row == -1 && col == -1 && row2 == -1 && col2 == -1) {
        cells_.clear();
        std::fill(widths_.begin(), widths_.end(), 0.0);
        return;
    }
    // -1 in a pair of bounds stands for all rows or all columns.
    const int r1 = row == -1 ? 1 : row, r2 = row2 == -1 ? rows_ : row2;
    // For example, rows -1 to -1 with columns 5 to 7 clear those three columns over the full
    // height.
    const int c1 = col == -1 ? 1 : col, c2 = col2 == -1 ? columns_ : col2;
    for (auto it = cells_.begin(); it != cells_.end();) {
        const auto [r, c] = it->first;
        if (r >= r1 && r <= r2 && c >= c1 && c <= c2)
            it = cells_.erase(it);
        else
            ++it;
    }
}

int TableModel::UsedColumns() const {
    int used = 0;
    // The map is sorted by row first, so the greatest column can be in any cell and all are looked
    // at.
    for (const auto& [key, cell] : cells_) used = std::max(used, key.second);
    // Only columns right of the last cell can still widen the range, so the search runs from the
    // right edge and stops there.
    for (int c = columns_; c > used; --c) {
        if (ColumnWidthSet(c)) return c;
    }
    return used;
}

// The last key has the greatest row.
int TableModel::UsedRows() const { return cells_.empty() ? 0 : cells_.rbegin()->first.first; }

}  // namespace ambrix

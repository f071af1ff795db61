// The grid table, its block procedures, its CSV export and its view model.
#include "grid_table.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "sequential_file.h"
#include "text_codec.h"

namespace ambrix {

// Keeps the cells that both sizes share; cells beyond the new size are lost and new ones start
// empty. A negative size counts as 0.
void GridTable::Resize(int cols, int rows) {
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    std::vector<QString> texts(static_cast<size_t>(cols) * static_cast<size_t>(rows));
    std::vector<CellBorders> borders(texts.size());
    for (int r = 1; r <= std::min(rows, rows_); ++r) {
        for (int c = 1; c <= std::min(cols, cols_); ++c) {
            // The new position is worked out with the new column count, as Index still serves the
            // old layout: in a grid resized to 5 columns, column 2 of row 2 goes to 1 * 5 + 1 = 6.
            // For the same reason cols_ and rows_ change only after the loop.
            size_t to = static_cast<size_t>(r - 1) * static_cast<size_t>(cols) + static_cast<size_t>(c - 1);
            texts[to] = std::move(texts_[Index(c, r)]);
            borders[to] = borders_[Index(c, r)];
        }
    }
    texts_ = std::move(texts);
    borders_ = std::move(borders);
    // Widths belong to columns alone, so those kept stay as they were and added columns get the
    // default.
    widths_.resize(static_cast<size_t>(cols), kDefaultColumnWidth);
    cols_ = cols;
    rows_ = rows;
}

// Columns and rows count from 1. Reading outside the grid gives an empty text and writing there
// does nothing, so callers need no range check.
QString GridTable::Text(int col, int row) const { return Inside(col, row) ? texts_[Index(col, row)] : QString(); }

void GridTable::SetText(int col, int row, const QString& text) {
    if (Inside(col, row)) texts_[Index(col, row)] = text;
}

CellBorders GridTable::Borders(int col, int row) const {
    return Inside(col, row) ? borders_[Index(col, row)] : CellBorders{};
}

void GridTable::SetBorders(int col, int row, const CellBorders& borders) {
    if (Inside(col, row)) borders_[Index(col, row)] = borders;
}

double GridTable::ColumnWidth(int col) const {
    return col >= 1 && col <= cols_ ? widths_[static_cast<size_t>(col - 1)] : 0.0;
}

void GridTable::SetColumnWidth(int col, double characters) {
    // NaN and infinity leave the old width in place; a negative width becomes 0.
    if (col >= 1 && col <= cols_ && std::isfinite(characters)) {
        widths_[static_cast<size_t>(col - 1)] = std::max(characters, 0.0);
    }
}

// Turns a block into corners inside the grid, or returns false when nothing of it lies there.
// Corners may come in either order: on a 10 by 10 grid, columns 6 to 2 and rows 12 to 3 become
// columns 2 to 6 and rows 3 to 10.
bool GridTable::Clip(const GridBlock& b, int& c1, int& r1, int& c2, int& r2) const {
    // The whole grid is meant only when all four are -1. With -1 in both columns alone, c1 becomes
    // 1 and c2 stays -1, so the block is empty.
    if (b.col == -1 && b.row == -1 && b.col2 == -1 && b.row2 == -1) {
        c1 = r1 = 1;
        c2 = cols_;
        r2 = rows_;
    } else {
        c1 = std::max(std::min(b.col, b.col2), 1);
        c2 = std::min(std::max(b.col, b.col2), cols_);
        r1 = std::max(std::min(b.row, b.row2), 1);
        r2 = std::min(std::max(b.row, b.row2), rows_);
    }
    return c1 <= c2 && r1 <= r2;
}

// Sets the chosen sides of each cell in the block and leaves the other sides and the neighbouring
// cells alone. Several types can be combined in one call.
void GridTable::DrawBorder(const GridBlock& b, int types, BorderStyle style) {
    int c1, r1, c2, r2;
    if (!Clip(b, c1, r1, c2, r2)) return;
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            CellBorders& cell = borders_[Index(c, r)];
            if (types & kBorderLeft) cell.left = style;
            if (types & kBorderRight) cell.right = style;
            if (types & kBorderTop) cell.top = style;
            if (types & kBorderBottom) cell.bottom = style;
            // The outline follows the clipped corners, so a block reaching past the grid gets its
            // line at the grid's last column or row.
            if (types & kBorderOutline) {
                if (c == c1) cell.left = style;
                if (c == c2) cell.right = style;
                if (r == r1) cell.top = style;
                if (r == r2) cell.bottom = style;
            }
        }
    }
}

void GridTable::Clear(const GridBlock& b, GridClear what) {
    int c1, r1, c2, r2;
    if (!Clip(b, c1, r1, c2, r2)) return;
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            texts_[Index(c, r)].clear();
            if (what == GridClear::ContentsAndFormatting) borders_[Index(c, r)] = CellBorders{};
        }
    }
}

// Takes the row before the column, while GridBlock has the column first. The block stays selected
// in the grid afterwards, but block mode returns to what it was.
void SpreadBlockClear(GridTable& grid, int row, int col, int row2, int col2, GridClear what) {
    const bool wasBlockMode = grid.blockMode;
    grid.block = GridBlock{col, row, col2, row2};
    grid.blockMode = true;
    grid.Clear(grid.block, what);
    if (!wasBlockMode) grid.blockMode = false;
}

// Writes the whole grid, not its used range: a row of three columns with only "a" in the first
// becomes "a,,".
bool SpreadCsvWrite(const GridTable& grid, const QString& fileName) {
    QByteArray bytes;
    for (int r = 1; r <= grid.rows(); ++r) {
        QString line;
        for (int c = 1; c <= grid.cols(); ++c) {
            if (c > 1) line += u',';
            line += grid.Text(c, r);
        }
        // Page texts come from CP932 files; anything else shows as "?".
        bytes += ToCp932(line);
        bytes += "\r\n";
    }
    return SaveWholeFile(fileName, bytes);
}

// Qt asks this for each cell as a parent too; a flat table answers 0 there, since cells have no
// children.
int GridTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : table_->rows(); }

int GridTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : table_->cols(); }

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    // Qt counts rows and columns from 0, the table from 1.
    return table_->Text(index.column() + 1, index.row() + 1);
}

// Changes made directly in the table send no signal, so this empty reset is what makes attached
// views read size and texts again.
void GridTableModel::Reset() {
    beginResetModel();
    endResetModel();
}

void ApplyColumnWidths(QTableView& view, const GridTable& table) {
    const double charWidth = QFontMetricsF(view.font()).averageCharWidth();
    for (int c = 1; c <= table.cols(); ++c) {
        // Widths are in characters and the view wants whole pixels: 9.5 characters of 7 pixels
        // give 66.5, rounded to 67. A later change of the view's font needs a new call.
        view.setColumnWidth(c - 1, static_cast<int>(std::lround(table.ColumnWidth(c) * charWidth)));
    }
}

}  // namespace ambrix

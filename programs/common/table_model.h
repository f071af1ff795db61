// The programs' grid as data: a fixed number of columns and rows (counted
// from 1), the text of each cell, the width of each column in characters and
// the four border sides of each cell. It stands where the windows' grid
// control kept its cells, so that the same cells, widths and borders can be
// shown and written to a workbook, an HTML page or comma-separated text
// (table_files.h). Showing it is not this file's business.
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace ambrix {

// Sides of one cell's border.
enum CellSide : uint8_t {
    kSideLeft = 1,
    kSideTop = 2,
    kSideRight = 4,
    kSideBottom = 8,
};

// What a block border draws: every cell's left side, every cell's bottom
// side, or the outline of the block as a whole.
enum class BlockBorder : int {
    Left = 1,
    Bottom = 8,
    Outline = 16,
};

class TableModel {
public:
    struct Cell {
        QString text;
        uint8_t sides = 0;  // CellSide bits
    };

    // The design size of the grids: 500 columns by 500 rows.
    static constexpr int kDesignColumns = 500;
    static constexpr int kDesignRows = 500;
    // Width of a column that was never set, in characters.
    static constexpr double kDefaultWidth = 8.43;

    explicit TableModel(int columns = kDesignColumns, int rows = kDesignRows);

    int ColumnCount() const { return columns_; }
    int RowCount() const { return rows_; }
    bool Contains(int col, int row) const { return col >= 1 && col <= columns_ && row >= 1 && row <= rows_; }

    // Empty outside the grid.
    QString Text(int col, int row) const;
    // Ignored outside the grid, as the grid ignores a cell it does not have.
    void SetText(int col, int row, const QString& text);
    uint8_t Sides(int col, int row) const;

    double ColumnWidth(int col) const;
    bool ColumnWidthSet(int col) const;
    // Ignored outside the grid or for a width that is not a positive number.
    void SetColumnWidth(int col, double characters);

    // Draws a solid border on the block from (col, row) to (col2, row2),
    // both corners included. The parts outside the grid are left out; a
    // block whose first column or row lies after its last is empty.
    void SetBlockBorder(int col, int row, int col2, int row2, BlockBorder type);

    // Clears texts and borders of a block; -1 for a row bound stands for
    // every row, for a column bound every column. -1 in all four clears the
    // whole grid and its column widths too.
    void ClearBlock(int row, int col, int row2, int col2);

    // The used range: the last column that holds a text or a border or has
    // a width set, and the last row that holds a text or a border; 0 when
    // there is none. Writers write columns and rows 1 up to these.
    int UsedColumns() const;
    int UsedRows() const;

    // The cells that hold a text or a border, by row and then column.
    const std::map<std::pair<int, int>, Cell>& Cells() const { return cells_; }

private:
    Cell* Find(int col, int row);
    const Cell* Find(int col, int row) const;
    Cell& At(int col, int row);
    void DropIfEmpty(int col, int row);

    int columns_;
    int rows_;
    std::map<std::pair<int, int>, Cell> cells_;  // key (row, col)
    std::vector<double> widths_;                 // index col - 1; 0 when not set
};

}  // namespace ambrix

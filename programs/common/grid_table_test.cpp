// The grid table: block clears, borders, resizing and the CSV export.
#include "grid_table.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "text_codec.h"

namespace ambrix {
namespace {

// Tests for the grid's block operations, resizing, CSV export and table model; each builds a small
// grid of its own and reads it back through the accessors, the written file or the model. Filled
// gives each cell the text "column.row", so cell (2, 3) holds "2.3" and a swapped column and row
// shows up at once. Its solid outline lies only on the outer edges of the grid, which lets the
// clear tests tell kept formatting from removed formatting.
GridTable Filled(int cols, int rows) {
    GridTable grid(cols, rows);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) grid.SetText(c, r, QStringLiteral("%1.%2").arg(c).arg(r));
    }
    grid.DrawBorder({1, 1, cols, rows}, kBorderOutline, BorderStyle::Solid);
    return grid;
}

TEST(GridTable, WholeGridClearKeepsTheBlockModeAsItWas) {
    // Both starting values are tried, since a clear that left the mode at one fixed value would
    // pass with the other.
    for (bool blockMode : {false, true}) {
        GridTable grid = Filled(3, 4);
        grid.blockMode = blockMode;
        SpreadBlockClear(grid, -1, -1, -1, -1);
        EXPECT_EQ(grid.blockMode, blockMode);
        for (int r = 1; r <= 4; ++r) {
            for (int c = 1; c <= 3; ++c) {
                EXPECT_TRUE(grid.Text(c, r).isEmpty());
                EXPECT_EQ(grid.Borders(c, r), CellBorders{});
            }
        }
    }
}

TEST(GridTable, BlockClearTakesRowsThenColumnsAndCanKeepTheFormatting) {
    GridTable grid = Filled(4, 4);
    // Rows 2 to 3, columns 3 to 4, in the procedure's argument order.
    SpreadBlockClear(grid, 2, 3, 3, 4, GridClear::TextOnly);
    // The three kept cells lie just left of, above and below the block, so a bound that is off by
    // one or swapped is caught.
    EXPECT_EQ(grid.Text(2, 2), "2.2");
    EXPECT_EQ(grid.Text(3, 1), "3.1");
    EXPECT_EQ(grid.Text(3, 4), "3.4");
    EXPECT_TRUE(grid.Text(3, 2).isEmpty());
    EXPECT_TRUE(grid.Text(4, 3).isEmpty());
    // Column 4 is the last column, so this right border comes from the outline Filled drew.
    EXPECT_EQ(grid.Borders(4, 2).right, BorderStyle::Solid);  // formatting kept
    SpreadBlockClear(grid, 2, 3, 3, 4);
    EXPECT_EQ(grid.Borders(4, 2).right, BorderStyle::None);
    EXPECT_EQ(grid.Borders(4, 1).right, BorderStyle::Solid);  // outside the block
}

TEST(GridTable, BordersGoOnEveryCellOrOnTheOutline) {
    GridTable grid(5, 5);
    // GridBlock lists column before row, unlike the arguments of SpreadBlockClear: this is row 3,
    // columns 2 to 4.
    grid.DrawBorder({2, 3, 4, 3}, kBorderBottom, BorderStyle::Solid);  // a horizontal rule
    grid.DrawBorder({1, 2, 1, 4}, kBorderLeft, BorderStyle::Solid);    // a vertical rule
    // Put in order, the corners give columns 2 to 4 and rows 4 to 5, which makes (2, 4) the top
    // left corner and puts (3, 5) on the bottom edge.
    grid.DrawBorder({4, 5, 2, 4}, kBorderOutline, BorderStyle::Solid);  // reversed corners
    for (int c = 2; c <= 4; ++c) EXPECT_EQ(grid.Borders(c, 3).bottom, BorderStyle::Solid) << c;
    EXPECT_EQ(grid.Borders(5, 3).bottom, BorderStyle::None);
    for (int r = 2; r <= 4; ++r) EXPECT_EQ(grid.Borders(1, r).left, BorderStyle::Solid) << r;
    const CellBorders corner = grid.Borders(2, 4);
    EXPECT_EQ(corner.left, BorderStyle::Solid);
    EXPECT_EQ(corner.top, BorderStyle::Solid);
    EXPECT_EQ(corner.right, BorderStyle::None);
    EXPECT_EQ(grid.Borders(3, 5).bottom, BorderStyle::Solid);
    EXPECT_EQ(grid.Borders(3, 5).top, BorderStyle::None);  // inside the outline
    // Bounds past the grid are clipped, not written.
    grid.DrawBorder({4, 4, 9, 9}, kBorderRight, BorderStyle::Solid);
    // The block shrinks to columns 4 to 5 and rows 4 to 5, so its last cell is still drawn.
    EXPECT_EQ(grid.Borders(5, 5).right, BorderStyle::Solid);
}

TEST(GridTable, ResizeKeepsWhatLiesInBothSizes) {
    GridTable grid = Filled(3, 3);
    grid.SetColumnWidth(2, 12.5);
    // Fewer columns but more rows: the cell index depends on the column count, so the text of (2,
    // 3) has to move from index 7 to index 5.
    grid.Resize(2, 5);
    EXPECT_EQ(grid.cols(), 2);
    EXPECT_EQ(grid.rows(), 5);
    EXPECT_EQ(grid.Text(2, 3), "2.3");
    EXPECT_TRUE(grid.Text(3, 3).isEmpty());
    EXPECT_TRUE(grid.Text(1, 5).isEmpty());
    EXPECT_DOUBLE_EQ(grid.ColumnWidth(2), 12.5);
    grid.Resize(4, 5);
    EXPECT_DOUBLE_EQ(grid.ColumnWidth(4), GridTable::kDefaultColumnWidth);
    grid.SetText(0, 1, "x");  // outside: ignored
    grid.SetText(5, 1, "x");
    EXPECT_TRUE(grid.Text(0, 1).isEmpty());
}

TEST(GridTable, CsvHasEveryRowAndColumnUnquotedInCp932) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    GridTable grid(3, 2);
    grid.SetText(1, 1, QStringLiteral("測定局"));
    grid.SetText(3, 1, "  12.5");
    grid.SetText(2, 2, "a b");
    const QString path = dir.filePath("page.csv");
    ASSERT_TRUE(SpreadCsvWrite(grid, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Empty cells keep their commas, so each line has two for three columns, and leading spaces
    // stay.
    EXPECT_EQ(file.readAll(), ToCp932(QStringLiteral("測定局,,  12.5\r\n,a b,\r\n")));
    // The folder "missing" was never created, so the write has to fail.
    EXPECT_FALSE(SpreadCsvWrite(grid, dir.filePath("missing/page.csv")));
}

TEST(GridTable, ModelShowsTheTexts) {
    GridTable grid = Filled(2, 3);
    GridTableModel model(grid);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 2);
    // Model indexes count from 0 and take the row first: (2, 1) is column 2, row 3 of the grid.
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), "2.3");
    EXPECT_FALSE(model.data(model.index(2, 1), Qt::EditRole).isValid());
}

}  // namespace
}  // namespace ambrix

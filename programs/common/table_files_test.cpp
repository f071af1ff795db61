// The grid's cells and borders, and its workbook, HTML and CSV files.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "table_files.h"
#include "table_model.h"
#include "workbook_test_support.h"

namespace ambrix {
namespace {

using testing::CellRef;
using testing::ReadWorkbook;

// Checks the table model and its writers by their results. The model tests compare stored cells
// and the used range, the CSV and HTML tests look at the bytes in memory, and the workbook test
// writes a file and reads it back with ReadWorkbook. The last test makes writes fail and looks at
// what is left in the folder, with WriteAll laying down the old file and ReadAll fetching it
// again. ReadAll gives empty bytes for a file it cannot open, just as for an empty one.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opened and took all the bytes; the file is closed on return, so the
// content can be read at once.
bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Each case draws one block on a fresh grid and lists the cells that must then exist, so a cell
// marked by mistake fails the case as much as a missing one.
TEST(TableModel, BlockBordersMarkTheSidesOfTheirCells) {
    struct Case {
        const char* why;
        int col, row, col2, row2;
        BlockBorder type;
        std::vector<std::tuple<int, int, uint8_t>> expected;  // col, row, sides; all other cells none
    };
    // In the cut-off case the block runs from column -1 to 1. Its left edge lies in column -1, so
    // cell (1, 6) gets top, right and bottom but no left side.
    const Case cases[] = {
        {"left: every cell of the block", 2, 3, 2, 5, BlockBorder::Left,
         {{2, 3, kSideLeft}, {2, 4, kSideLeft}, {2, 5, kSideLeft}}},
        {"bottom: every cell of the block", 1, 4, 3, 4, BlockBorder::Bottom,
         {{1, 4, kSideBottom}, {2, 4, kSideBottom}, {3, 4, kSideBottom}}},
        {"outline: only the block's edges", 2, 2, 4, 3, BlockBorder::Outline,
         {{2, 2, kSideLeft | kSideTop},
          {3, 2, kSideTop},
          {4, 2, kSideTop | kSideRight},
          {2, 3, kSideLeft | kSideBottom},
          {3, 3, kSideBottom},
          {4, 3, kSideRight | kSideBottom}}},
        {"one cell outlined has all four sides", 5, 5, 5, 5, BlockBorder::Outline,
         {{5, 5, kSideLeft | kSideTop | kSideRight | kSideBottom}}},
        {"a block that ends before it starts is empty", 3, 5, 3, 4, BlockBorder::Left, {}},
        {"the part outside the grid is cut off, the rest keeps its outline", -1, 6, 1, 6, BlockBorder::Outline,
         {{1, 6, kSideTop | kSideRight | kSideBottom}}},
        {"a block wholly outside does nothing", 9, 1, 12, 1, BlockBorder::Bottom, {}},
    };
    for (const Case& c : cases) {
        // Eight by eight, so the block that starts in column 9 lies wholly outside.
        TableModel grid(8, 8);
        grid.SetBlockBorder(c.col, c.row, c.col2, c.row2, c.type);
        std::map<std::pair<int, int>, uint8_t> want;
        // Keyed (row, col) like the model's own map, so that the two maps can be compared whole.
        for (const auto& [col, row, sides] : c.expected) want[{row, col}] = sides;
        std::map<std::pair<int, int>, uint8_t> got;
        for (const auto& [key, cell] : grid.Cells()) got[key] = cell.sides;
        EXPECT_EQ(got, want) << c.why;
    }
}

TEST(TableModel, UsedRangeAndClearing) {
    TableModel grid(10, 10);
    EXPECT_EQ(grid.UsedColumns(), 0);
    EXPECT_EQ(grid.UsedRows(), 0);
    // A width alone makes a column used but never a row.
    grid.SetColumnWidth(4, 3.5);
    grid.SetText(2, 7, QStringLiteral("x"));
    grid.SetBlockBorder(6, 2, 6, 3, BlockBorder::Left);
    grid.SetText(11, 1, QStringLiteral("outside"));  // no such column: ignored
    // Column 6 comes from the border and row 7 from the text. The width on column 4 lies inside
    // that range and does not show yet.
    EXPECT_EQ(grid.UsedColumns(), 6);
    EXPECT_EQ(grid.UsedRows(), 7);

    // Clearing a block takes texts and borders; widths stay.
    grid.ClearBlock(1, 5, 10, 10);
    // ClearBlock takes the row before the column, unlike the other calls here: the block was rows
    // 1 to 10 of columns 5 to 10. It took the border in column 6 and spared the text in column 2.
    EXPECT_EQ(grid.Sides(6, 2), 0);
    EXPECT_EQ(grid.Text(2, 7), QStringLiteral("x"));
    // With the border gone, the width set on column 4 reaches further right than the text in
    // column 2.
    EXPECT_EQ(grid.UsedColumns(), 4);
    // Clearing everything resets the widths too.
    grid.ClearBlock(-1, -1, -1, -1);
    EXPECT_EQ(grid.UsedColumns(), 0);
    EXPECT_EQ(grid.UsedRows(), 0);
    EXPECT_FALSE(grid.ColumnWidthSet(4));

    // Widths that are negative or infinite are refused and leave the column unset, so it does not
    // count as used.
    grid.SetColumnWidth(2, -1.0);
    grid.SetColumnWidth(3, std::numeric_limits<double>::infinity());
    EXPECT_EQ(grid.UsedColumns(), 0);
}

TEST(TableFiles, CsvIsCp932WithCrLfOverTheUsedRange) {
    // The default grid is 500 by 500, yet only 3 columns and 4 rows may come out.
    TableModel grid;
    grid.SetText(1, 1, QStringLiteral("日"));
    grid.SetText(3, 2, QStringLiteral("a,b"));
    grid.SetText(2, 2, QStringLiteral("say \"x\""));
    grid.SetText(2, 3, QStringLiteral("  7.5"));
    grid.SetBlockBorder(1, 4, 1, 4, BlockBorder::Bottom);  // a row with a border but no text
    // The first two bytes are the CP932 form of the one Japanese character. The last line is the
    // row that has only a border: it holds no text but still counts as a row.
    const QByteArray want = QByteArray("\x93\xfa,,\r\n") + ",\"say \"\"x\"\"\",\"a,b\"\r\n" + ",  7.5,\r\n" + ",,\r\n";
    EXPECT_EQ(TableCsv(grid), want);
    // No used rows means no bytes at all, not even a line end.
    EXPECT_EQ(TableCsv(TableModel()), QByteArray());
}

TEST(TableFiles, HtmlEscapesTextsAndCarriesWidthsAndBorders) {
    TableModel grid(5, 5);
    grid.SetColumnWidth(1, 2.5);
    grid.SetColumnWidth(2, 10.0);
    grid.SetText(1, 1, QStringLiteral("<b>&\"日\""));
    grid.SetText(2, 2, QStringLiteral("   0.012"));
    // Drawn over a cell that already holds a text, which must keep it.
    grid.SetBlockBorder(1, 2, 2, 2, BlockBorder::Outline);
    const QString html = QString::fromUtf8(TableHtml(grid, QStringLiteral("a<b")));
    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>a&lt;b</title>")));
    // Widths are written with two decimals, in column order.
    EXPECT_TRUE(html.contains(QStringLiteral("<col style=\"width: 2.50ch\">\r\n<col style=\"width: 10.00ch\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><td>&lt;b&gt;&amp;&quot;日&quot;</td><td></td></tr>")));
    // The outline is shared out over the two cells: the left one has no right side and the right
    // one no left side.
    EXPECT_TRUE(html.contains(
        QStringLiteral("<tr><td class=\"l t b\"></td><td class=\"t r b\">   0.012</td></tr>")));
    EXPECT_TRUE(html.contains(QStringLiteral("white-space: pre")));
    // Title and cell text both bring in markup characters, so an unescaped text would show up here
    // as a real tag.
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
}

TEST(TableFiles, WorkbookHoldsTextsWidthsAndSharedBorderFormats) {
    if (!testing::HaveUnzip()) GTEST_SKIP() << "unzip is not installed";
    QTemporaryDir dir;
    TableModel grid;
    grid.SetColumnWidth(1, 6.0);
    grid.SetColumnWidth(2, 9.5);
    grid.SetColumnWidth(3, 300.0);  // wider than a sheet allows
    grid.SetText(1, 1, QStringLiteral("測定局"));
    grid.SetText(2, 3, QStringLiteral("   0.012"));
    // Two separate calls, so that sharing a format is tested across blocks as well as within one.
    grid.SetBlockBorder(1, 2, 1, 5, BlockBorder::Left);
    grid.SetBlockBorder(2, 2, 2, 5, BlockBorder::Left);
    grid.SetBlockBorder(1, 6, 2, 6, BlockBorder::Bottom);
    const QString path = dir.filePath(QStringLiteral("page.xlsx"));
    ASSERT_EQ(WriteTableWorkbook(grid, path), QString());

    const auto book = ReadWorkbook(path);
    ASSERT_TRUE(book.has_value());
    EXPECT_EQ(book->cells.value(QStringLiteral("A1")).text, QStringLiteral("測定局"));
    EXPECT_EQ(book->cells.value(QStringLiteral("B3")).text, QStringLiteral("   0.012"));  // blanks kept
    // Eight left-bordered cells share one format, two bottom-bordered ones
    // another; with the default that makes three.
    EXPECT_EQ(book->cellFormats, 3);
    const int left = book->cells.value(QStringLiteral("A2")).style;
    // Style 0 is the default format, which has no border.
    EXPECT_NE(left, 0);
    for (int row = 2; row <= 5; ++row) {
        EXPECT_EQ(book->cells.value(CellRef(1, row)).style, left) << row;
        EXPECT_EQ(book->cells.value(CellRef(2, row)).style, left) << row;
    }
    EXPECT_NE(book->cells.value(QStringLiteral("A6")).style, left);
    EXPECT_EQ(book->cells.value(QStringLiteral("A6")).style, book->cells.value(QStringLiteral("B6")).style);
    // Stored widths carry the sheet's padding of a fraction of a character.
    EXPECT_NEAR(book->widths.value(1), 6.0, 1.0);
    // The tolerance of one character leaves room for that padding; the last check makes sure that
    // the order of the widths is still right.
    EXPECT_NEAR(book->widths.value(2), 9.5, 1.0);
    // The 300 characters asked for were cut to the sheet's limit instead of failing the workbook.
    EXPECT_NEAR(book->widths.value(3), 255.0, 1.0);
    EXPECT_GT(book->widths.value(2), book->widths.value(1));
}

TEST(TableFiles, FailedWritesLeaveTheOldFile) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no-such-folder/page.csv"));
    // The empty model gives no bytes to write, but the missing folder must still be reported, with
    // the full path.
    const QString error = SpreadCsvWrite(TableModel(), missing);
    EXPECT_TRUE(error.contains(missing)) << error.toStdString();

    // A text longer than a sheet cell holds fails the workbook; the file
    // already there is kept whole.
    const QString path = dir.filePath(QStringLiteral("page.xls"));
    ASSERT_TRUE(WriteAll(path, "old"));
    TableModel grid;
    // A sheet cell holds at most 32,767 characters, so the library refuses these 40,000 and the
    // writer returns before it touches the target.
    grid.SetText(1, 1, QString(40000, u'x'));
    const QString bookError = WriteTableWorkbook(grid, path);
    EXPECT_TRUE(bookError.startsWith(path)) << bookError.toStdString();
    EXPECT_EQ(ReadAll(path), QByteArray("old"));
    // Nothing else may be left beside the old file: the unfinished workbook lay in a temporary
    // folder of its own.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("page.xls")});
}

}  // namespace
}  // namespace ambrix

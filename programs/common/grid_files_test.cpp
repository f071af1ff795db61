// The grid's used range, and its workbook and HTML files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <iterator>

#include "grid_files.h"
#include "grid_table.h"
#include "workbook_test_support.h"

namespace ambrix {
namespace {

using testing::CellRef;
using testing::ReadWorkbook;

constexpr BorderStyle kSolid = BorderStyle::Solid;

// A file that cannot be opened reads as empty bytes, so a comparison with the expected content
// fails instead of stopping the test.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the whole of bytes was accepted. f closes as it leaves scope, so the content is
// in the file before the writer under test runs.
bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The two limits are found separately and may come from different cells: column 6 comes from the
// border, row 7 from the text in column 2. Block corners are given as column, row, column, row, so
// {6, 2, 6, 3} is column 6 in rows 2 to 3.
TEST(GridFiles, UsedRangeReachesTheLastTextOrBorder) {
    GridTable grid(10, 10);
    EXPECT_EQ(GridUsedRange(grid).cols, 0);
    EXPECT_EQ(GridUsedRange(grid).rows, 0);
    grid.SetText(2, 7, QStringLiteral("x"));
    grid.DrawBorder({6, 2, 6, 3}, kBorderLeft, kSolid);
    EXPECT_EQ(GridUsedRange(grid).cols, 6);
    EXPECT_EQ(GridUsedRange(grid).rows, 7);
    // An empty text counts as no text, so row 7 drops out and the border's last row, 3, becomes
    // the limit.
    grid.SetText(2, 7, QString());
    EXPECT_EQ(GridUsedRange(grid).rows, 3);
}

// The range {2, 2} is smaller than the 5 by 5 grid, so the text in column 4, row 4 must not reach
// the page.
TEST(GridFiles, HtmlEscapesTextsAndCarriesWidthsAndBorders) {
    GridTable grid(5, 5);
    grid.SetColumnWidth(1, 2.5);
    grid.SetColumnWidth(2, 10.0);
    grid.SetText(1, 1, QStringLiteral("<b>&\"日\""));
    grid.SetText(2, 2, QStringLiteral("   0.012"));
    grid.SetText(4, 4, QStringLiteral("outside the range"));
    grid.DrawBorder({1, 2, 2, 2}, kBorderOutline, kSolid);
    const QString html = QString::fromUtf8(GridHtml(grid, {2, 2}, QStringLiteral("a<b")));
    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>a&lt;b</title>")));
    // The closing tag straight after the second width shows that columns 3 to 5 get no entry.
    EXPECT_TRUE(html.contains(QStringLiteral("<col style=\"width: 2.50ch\">\r\n<col style=\"width: 10.00ch\">\r\n"
                                             "</colgroup>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><td>&lt;b&gt;&amp;&quot;日&quot;</td><td></td></tr>")));
    // The outline runs round the block, not round each cell: its left cell gets left, top and
    // bottom, its right cell top, right and bottom, and the edge between them stays bare. Class
    // letters follow the fixed order l, t, r, b. The number keeps its three leading blanks here,
    // unlike in the workbook, where it becomes a number cell.
    EXPECT_TRUE(
        html.contains(QStringLiteral("<tr><td class=\"l t b\"></td><td class=\"t r b\">   0.012</td></tr>\r\n"
                                     "</table>")));
    EXPECT_TRUE(html.contains(QStringLiteral("white-space: pre")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
    EXPECT_FALSE(html.contains(QStringLiteral("outside")));
}

// The file is read back through unzip, so the test is skipped where that is not installed. The
// grid is far larger than the range {3, 6}, which shows that the range alone limits the cells and
// widths written.
TEST(GridFiles, WorkbookHoldsTextsWidthsAndSharedBorderFormats) {
    if (!testing::HaveUnzip()) GTEST_SKIP() << "unzip is not installed";
    QTemporaryDir dir;
    GridTable grid(500, 500);
    grid.SetColumnWidth(1, 6.0);
    grid.SetColumnWidth(2, 9.5);
    grid.SetColumnWidth(3, 300.0);  // wider than a sheet allows
    grid.SetText(1, 1, QStringLiteral("測定局"));
    grid.SetText(2, 3, QStringLiteral("   0.012"));
    grid.SetText(9, 9, QStringLiteral("outside the range"));
    // Columns 1 and 2 in rows 2 to 5 make eight left-bordered cells. B3 among them holds the
    // number, which leaves the seven texts and blanks counted below.
    grid.DrawBorder({1, 2, 2, 5}, kBorderLeft, kSolid);
    grid.DrawBorder({1, 6, 2, 6}, kBorderBottom, kSolid);
    const QString path = dir.filePath(QStringLiteral("page.xlsx"));
    ASSERT_EQ(WriteGridWorkbook(grid, {3, 6}, path), QString());

    const auto book = ReadWorkbook(path);
    ASSERT_TRUE(book.has_value());
    EXPECT_EQ(book->cells.value(QStringLiteral("A1")).text, QStringLiteral("測定局"));
    // A number is a number cell showing its decimals.
    EXPECT_EQ(book->cells.value(QStringLiteral("B3")).text, QStringLiteral("0.012"));
    EXPECT_EQ(book->cells.value(QStringLiteral("B3")).type, QString());
    EXPECT_EQ(book->cells.value(QStringLiteral("B3")).numberFormat, QStringLiteral("0.000"));
    // I9 is column 9, row 9, the text placed outside the range.
    EXPECT_FALSE(book->cells.contains(QStringLiteral("I9")));
    // Seven left-bordered texts and blanks share one format, two
    // bottom-bordered ones another, the left-bordered number a third; with
    // the default that makes four.
    EXPECT_EQ(book->cellFormats, 4);
    // Style 0 is the default format, which A1 has because it carries neither a border nor
    // decimals. A2 is blank, yet it is written for the sake of its border and so has a style of
    // its own.
    const int left = book->cells.value(QStringLiteral("A2")).style;
    EXPECT_NE(left, 0);
    for (int row = 2; row <= 5; ++row) {
        EXPECT_EQ(book->cells.value(CellRef(1, row)).style, left) << row;
        // B3 has the same border but also three decimals, and the format is chosen by both
        // together, so its style differs from the others in the block.
        if (row != 3) {
            EXPECT_EQ(book->cells.value(CellRef(2, row)).style, left) << row;
        }
    }
    EXPECT_NE(book->cells.value(QStringLiteral("B3")).style, left);
    EXPECT_NE(book->cells.value(QStringLiteral("A6")).style, left);
    EXPECT_EQ(book->cells.value(QStringLiteral("A6")).style, book->cells.value(QStringLiteral("B6")).style);
    // Stored widths carry the sheet's padding of a fraction of a character.
    EXPECT_NEAR(book->widths.value(1), 6.0, 1.0);
    EXPECT_NEAR(book->widths.value(2), 9.5, 1.0);
    EXPECT_NEAR(book->widths.value(3), 255.0, 1.0);
    EXPECT_GT(book->widths.value(2), book->widths.value(1));
    // Column 4 lies past the range, so no width is stored for it.
    EXPECT_FALSE(book->widths.contains(4));
}

// A cell whose text is a number holds the number; texts that only look
// like one stay texts.
TEST(GridFiles, WorkbookWritesNumbersAsNumbers) {
    if (!testing::HaveUnzip()) GTEST_SKIP() << "unzip is not installed";
    // One text and what its cell must become. The format has as many zeros after the point as the
    // text has decimals: "  0.020" is trimmed, has three decimals and gives "0.000", so the sheet
    // still shows the last zero that the value 0.02 lacks.
    struct Case {
        const char* text;
        const char* value;   // the cell's value; nullptr: a text cell
        const char* format;  // its number format
    };
    const Case cases[] = {
        {"71.3", "71.3", "0.0"},
        {"  0.020", "0.02", "0.000"},
        {"-5", "-5", "0"},
        {"2003", "2003", "0"},
        {"0", "0", "0"},
        {"01", nullptr, ""},         // a day or an hour keeps its zero
        {"1,234", nullptr, ""},
        {"+3", nullptr, ""},
        {"1e5", nullptr, ""},
        {"12.", nullptr, ""},
        {"1234567890123456", nullptr, ""},  // more digits than a double holds
        {"＜5", nullptr, ""},
    };
    QTemporaryDir dir;
    GridTable grid(20, 20);
    // Case i goes into column 1, row i + 1, so the used range is one column by twelve rows and
    // each result is found again by its row.
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) grid.SetText(1, i + 1, QString::fromUtf8(cases[i].text));
    const QString path = dir.filePath(QStringLiteral("numbers.xlsx"));
    ASSERT_EQ(WriteGridWorkbook(grid, GridUsedRange(grid), path), QString());
    const auto book = ReadWorkbook(path);
    ASSERT_TRUE(book.has_value());
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        const testing::SheetCell cell = book->cells.value(CellRef(1, i + 1));
        if (c.value != nullptr) {
            EXPECT_EQ(cell.type, QString()) << c.text;
            // Both sides are compared as numbers, so the way the file spells a value does not
            // matter.
            EXPECT_EQ(cell.text.toDouble(), QString::fromLatin1(c.value).toDouble()) << c.text;
            EXPECT_EQ(cell.numberFormat, QString::fromLatin1(c.format)) << c.text;
        } else {
            // A text cell carries a type, while a number cell has none; the text itself must come
            // back unchanged.
            EXPECT_FALSE(cell.type.isEmpty()) << c.text;
            EXPECT_EQ(cell.text, QString::fromUtf8(c.text)) << c.text;
        }
    }
}

// Two different failures: first the target's folder does not exist, then the workbook fails while
// its cells are being filled, before the target is touched.
TEST(GridFiles, FailedWritesLeaveTheOldFile) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no-such-folder/page.htm"));
    const QString error = WriteGridHtml(GridTable(2, 2), {2, 2}, missing, QString());
    EXPECT_TRUE(error.contains(missing)) << error.toStdString();

    // A text longer than a sheet cell holds fails the workbook; the file
    // already there is kept whole and nothing else is left behind.
    const QString path = dir.filePath(QStringLiteral("page.xls"));
    // The old content is what proves that the target was not replaced. The name's ending plays no
    // part, as the workbook is built under a scratch name first.
    ASSERT_TRUE(WriteAll(path, "old"));
    GridTable grid(2, 2);
    grid.SetText(1, 1, QString(40000, u'x'));
    const QString bookError = WriteGridWorkbook(grid, {1, 1}, path);
    EXPECT_TRUE(bookError.startsWith(path)) << bookError.toStdString();
    EXPECT_EQ(ReadAll(path), QByteArray("old"));
    // The unfinished workbook lay in a temporary folder of its own, so the target's folder still
    // lists one file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("page.xls")});
}

}  // namespace
}  // namespace ambrix

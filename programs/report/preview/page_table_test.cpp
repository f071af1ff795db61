// Pages rebuilt as tables: the column and segment look-ups, what the rules,
// boxes and texts of a page make of the grid, the bounds of the rule lists,
// bad pages, and the files written from a page.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "draw_page.h"
#include "frmPreView.h"
#include "message_sink.h"
#include "page_state.h"
#include "page_table.h"
#include "grid_table.h"
#include "text_codec.h"
#include "workbook_test_support.h"

namespace garvel {
namespace {

using ambrix::BorderStyle;
using ambrix::GridRange;
using ambrix::GridTable;
using ambrix::testing::CellRef;
using ambrix::testing::ReadWorkbook;

// The header as the engine writes it (export type 0), then the body.
QByteArray PageFile(const QString& body) {
    return ambrix::ToCp932(QStringLiteral("== Tovrin32 DrawFile Ver2 == '00/04/16.Velund.o\r\n"
                                          "*ListingName        ,1,5,0\r\n"
                                          "*SizeMode           ,0,206.0,72.8\r\n"
                                          "*Orientation        ,0\r\n"
                                          "*ExportType         ,0\r\n"
                                          "----------\r\n") +
                           body);
}

// The lines the engine writes to switch the export on or off.
QString ExportSwitch(int type) { return QStringLiteral("*ExportType         ,%1\r\n----------\r\n").arg(type); }
QString Ln(double x1, double y1, double x2, double y2, int pen = 1) {
    return QString::asprintf("LN,%.1f,%.1f,%.1f,%.1f,%d\r\n", x1, y1, x2, y2, pen);
}
QString Tx(double x, double y, const QString& text) {
    return QString::asprintf("TX,%.1f,%.1f,0,0,", x, y) + text + QStringLiteral("\r\n");
}
QString Box(double x1, double y1, double x2, double y2) {
    return QString::asprintf("RE,4, %.1f,%.1f, %.1f,%.1f, %.1f,%.1f, %.1f,%.1f,1,0\r\n", x1, y1, x2, y1, x2, y2, x1,
                             y2);
}

// Parses a page and rebuilds it in a grid of the design size.
struct Built {
    GridTable grid{500, 500};
    GridRange range;
    QString error;
};

void Build(const QString& body, Built& out) {
    DrawPage page;
    ASSERT_TRUE(ParseDrawPage(PageFile(body), page));
    ASSERT_TRUE(page.complete()) << page.error.toStdString();
    out.error = PageTableBuild(page, out.grid, out.range);
}

// The bordered sides of a cell as letters: "l", "t", "r", "b".
std::string Sides(const GridTable& grid, int col, int row) {
    const ambrix::CellBorders b = grid.Borders(col, row);
    std::string sides;
    if (b.left != BorderStyle::None) sides += 'l';
    if (b.top != BorderStyle::None) sides += 't';
    if (b.right != BorderStyle::None) sides += 'r';
    if (b.bottom != BorderStyle::None) sides += 'b';
    return sides;
}

// Every cell of the grid that holds a border, as "col,row".
std::vector<std::string> BorderedCells(const GridTable& grid) {
    std::vector<std::string> cells;
    for (int r = 1; r <= grid.rows(); ++r) {
        for (int c = 1; c <= grid.cols(); ++c) {
            if (!Sides(grid, c, r).empty()) cells.push_back(std::to_string(c) + "," + std::to_string(r));
        }
    }
    return cells;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(PageTable, GridIndexFindCountsTheEdgesAtOrLeftOfX) {
    const std::vector<float> edges = {1.0f, 10.5f, 50.0f, 206.0f};
    struct Case {
        float x;
        int32_t want;
        const char* why;
    };
    const Case cases[] = {
        {0.5f, 0, "left of the page's left edge"},
        {1.0f, 1, "on the first edge: the column to its right"},
        {10.4f, 1, "inside column 1"},
        {10.5f, 2, "on an edge"},
        {50.0f, 3, "on the last rule"},
        {206.0f, 4, "on the page width, which the count includes"},
        {300.0f, 4, "past every entry"},
    };
    for (const Case& c : cases) EXPECT_EQ(GridIndexFind(c.x, edges, 3), c.want) << c.why;

    // The empty entry of a page without rules sorts first and ends the count.
    const std::vector<float> bare = {0.0f, 1.0f};
    EXPECT_EQ(GridIndexFind(5.0f, bare, 1), 0);
    // A count past the entries given reads no further than they go.
    EXPECT_EQ(GridIndexFind(500.0f, edges, 500), 4);
    EXPECT_EQ(GridIndexFind(5.0f, std::span<const float>(), 3), 0);
}

TEST(PageTable, GridCellFindTakesTheLastSegmentCoveringThePoint) {
    const std::vector<float> x = {1.0f, 10.5f, 10.5f, 50.0f, 206.0f};
    const std::vector<float> top = {1.0f, 3.0f, 20.0f, 3.0f, 0.0f};
    const std::vector<float> bottom = {72.0f, 8.0f, 30.0f, 8.0f, 0.0f};
    struct Case {
        float x, y;
        int32_t want;
        const char* why;
    };
    const Case cases[] = {
        {20.0f, 5.0f, 1, "inside the upper rule at 10.5"},
        {20.0f, 10.0f, 0, "between the two rules at 10.5: the page's left edge"},
        {20.0f, 25.0f, 2, "inside the lower rule at 10.5"},
        {60.0f, 8.0f, 3, "on the last line of the rule at 50"},
        {5.0f, 5.0f, 0, "left of every rule"},
        {10.5f, 3.0f, 1, "on the rule itself"},
    };
    for (const Case& c : cases) EXPECT_EQ(GridCellFind(c.x, c.y, x, top, bottom, 4), c.want) << c.why;

    // The scan stops after the first entry at x 0, even when a later one
    // would match.
    const std::vector<float> zx = {1.0f, 0.0f, 5.0f};
    const std::vector<float> zt = {1.0f, 0.0f, 1.0f};
    const std::vector<float> zb = {72.0f, 0.0f, 72.0f};
    EXPECT_EQ(GridCellFind(10.0f, 5.0f, zx, zt, zb, 2), 0);
    EXPECT_EQ(GridCellFind(20.0f, 5.0f, x, top, bottom, 900), 1);  // bounded by the entries
}

TEST(PageTable, OnlyRecordsAfterTheExportSwitchTakePart) {
    // Export type 0 throughout: an empty table.
    Built off;
    Build(Ln(10.5, 2.5, 10.5, 9.5) + Tx(12.0, 5.0, QStringLiteral("A")), off);
    EXPECT_EQ(off.error, QString());
    EXPECT_EQ(off.range.rows, 0);
    EXPECT_EQ(off.range.cols, 1);
    EXPECT_EQ(ambrix::GridUsedRange(off.grid).rows, 0);

    // Records before the switch, and after it is switched off again, are
    // left out.
    Built on;
    Build(Tx(3.0, 2.0, QStringLiteral("before")) + Ln(10.5, 2.5, 10.5, 9.5) + ExportSwitch(1) +
              Tx(3.0, 4.0, QStringLiteral("in")) + ExportSwitch(0) + Tx(3.0, 6.0, QStringLiteral("after")),
          on);
    EXPECT_EQ(on.error, QString());
    EXPECT_EQ(on.range.rows, 4);
    EXPECT_EQ(on.range.cols, 1);
    EXPECT_EQ(on.grid.Text(1, 2), QString());
    EXPECT_EQ(on.grid.Text(1, 4), QStringLiteral("  in"));
    EXPECT_EQ(on.grid.Text(1, 6), QString());
    EXPECT_TRUE(BorderedCells(on.grid).empty());
    EXPECT_EQ(on.grid.ColumnWidth(1), 1.0);  // the rule before the switch made no edge
}

TEST(PageTable, WithoutVerticalRulesEverythingIsInOneNarrowColumn) {
    Built b;
    Build(ExportSwitch(1) + Tx(12.0, 5.0, QStringLiteral("12.5")) + Tx(1.0, 7.0, QStringLiteral("edge")) +
              Ln(3.5, 6.5, 40.5, 6.5),
          b);
    EXPECT_EQ(b.error, QString());
    EXPECT_EQ(b.range.cols, 1);
    EXPECT_EQ(b.range.rows, 7);
    EXPECT_EQ(b.grid.ColumnWidth(1), 1.0);
    EXPECT_EQ(b.grid.Text(1, 5), QString(11, u' ') + QStringLiteral("12.5"));
    EXPECT_EQ(b.grid.Text(1, 7), QStringLiteral("edge"));
    // The horizontal rule finds no column to underline.
    EXPECT_TRUE(BorderedCells(b.grid).empty());
}

TEST(PageTable, VerticalRuleMakesAnEdgeAndLeftBorders) {
    Built b;
    Build(ExportSwitch(1) + Ln(10.5, 3.0, 10.5, 8.0) + Tx(15.0, 5.0, QStringLiteral("in")) +
              Tx(15.0, 10.0, QStringLiteral("below")),
          b);
    EXPECT_EQ(b.error, QString());
    EXPECT_DOUBLE_EQ(b.grid.ColumnWidth(1), 9.5);
    EXPECT_DOUBLE_EQ(b.grid.ColumnWidth(2), 206.0 - 10.5);
    for (int row = 1; row <= 10; ++row)
        EXPECT_EQ(Sides(b.grid, 2, row), row >= 4 && row <= 8 ? "l" : "") << "row " << row;
    EXPECT_EQ(BorderedCells(b.grid).size(), 5u);
    // Beside the rule a text counts from the rule's whole column; below its
    // end it belongs to the page's left edge again.
    EXPECT_EQ(b.grid.Text(2, 5), QStringLiteral("    in"));
    EXPECT_EQ(b.grid.Text(1, 10), QString(13, u' ') + QStringLiteral("below"));
}

TEST(PageTable, HorizontalRulesAndBoxes) {
    const QString rules = ExportSwitch(1) + Ln(10.5, 1.0, 10.5, 20.0) + Ln(20.5, 1.0, 20.5, 20.0) +
                          Ln(30.5, 1.0, 30.5, 20.0) + Ln(40.5, 1.0, 40.5, 20.0);
    Built line;
    Build(rules + Ln(10.5, 5.5, 30.5, 5.5), line);
    EXPECT_EQ(line.error, QString());
    // Edge 10.5 is index 1, 30.5 index 3: columns 2 and 3 of row 5.
    EXPECT_EQ(Sides(line.grid, 1, 5), "");
    EXPECT_EQ(Sides(line.grid, 2, 5), "lb");
    EXPECT_EQ(Sides(line.grid, 3, 5), "lb");
    EXPECT_EQ(Sides(line.grid, 4, 5), "l");
    EXPECT_EQ(Sides(line.grid, 2, 4), "l");

    Built box;
    Build(rules + Box(20.5, 2.5, 40.5, 6.5), box);
    EXPECT_EQ(box.error, QString());
    // Columns 3 and 4 (between edges 20.5 and 40.5), rows 3 to 6; the
    // vertical rules add their left borders.
    EXPECT_EQ(Sides(box.grid, 3, 3), "lt");
    EXPECT_EQ(Sides(box.grid, 4, 3), "ltr");
    EXPECT_EQ(Sides(box.grid, 3, 6), "lb");
    EXPECT_EQ(Sides(box.grid, 4, 5), "lr");
    EXPECT_EQ(Sides(box.grid, 3, 2), "l");
    EXPECT_EQ(Sides(box.grid, 3, 7), "l");

    // A rule drawn right to left, or inside one column, draws nothing; the
    // grid would take such a block in order.
    Built reversed;
    Build(rules + Ln(30.5, 5.5, 10.5, 5.5) + Ln(12.0, 8.5, 18.0, 8.5), reversed);
    EXPECT_EQ(reversed.error, QString());
    for (int col = 1; col <= 5; ++col) {
        for (int row = 4; row <= 10; ++row)
            EXPECT_EQ(Sides(reversed.grid, col, row), col >= 2 ? "l" : "") << col << "," << row;
    }
}

TEST(PageTable, HiddenAndSlantedLinesDrawNoBorder) {
    Built b;
    // The slanted line crosses from column 1 into column 2.
    Build(ExportSwitch(1) + Ln(10.5, 3.0, 10.5, 8.0, 19) + Ln(5.0, 3.0, 30.5, 9.0) + Ln(1.0, 4.5, 10.5, 4.5, 19) +
              Tx(12.0, 5.0, QStringLiteral("x")),
          b);
    EXPECT_EQ(b.error, QString());
    // The pen-19 rule is still an edge: the text lands right of it.
    EXPECT_DOUBLE_EQ(b.grid.ColumnWidth(1), 9.5);
    EXPECT_EQ(b.grid.Text(2, 5), QStringLiteral(" x"));
    EXPECT_TRUE(BorderedCells(b.grid).empty());
}

TEST(PageTable, TextsInOneCellMergeAtTheirOwnColumns) {
    Built b;
    Build(ExportSwitch(1) + Tx(2.0, 3.0, QStringLiteral("AB")) + Tx(6.0, 3.0, QStringLiteral("CD")) +
              Tx(4.0, 3.0, QStringLiteral("x")) + Tx(5.0, 4.0, QStringLiteral("   ")),
          b);
    EXPECT_EQ(b.error, QString());
    // " AB" then "CD" at column 6, then "x" over column 4.
    EXPECT_EQ(b.grid.Text(1, 3), QStringLiteral(" ABx CD"));
    EXPECT_EQ(b.grid.Text(1, 4), QString());  // blank texts are left out
}

TEST(PageTable, TheGridServesPageAfterPage) {
    Built b;
    Build(ExportSwitch(1) + Ln(10.5, 1.0, 10.5, 5.0) + Ln(20.5, 1.0, 20.5, 5.0) + Tx(12.0, 3.0, QStringLiteral("A")),
          b);
    ASSERT_EQ(b.error, QString());
    ASSERT_EQ(b.range.cols, 3);
    DrawPage next;
    ASSERT_TRUE(ParseDrawPage(PageFile(ExportSwitch(1) + Tx(3.0, 1.0, QStringLiteral("B"))), next));
    ASSERT_EQ(PageTableBuild(next, b.grid, b.range), QString());
    EXPECT_EQ(b.range.cols, 1);
    EXPECT_EQ(b.range.rows, 1);
    EXPECT_EQ(b.grid.Text(2, 3), QString());
    EXPECT_TRUE(BorderedCells(b.grid).empty());
    EXPECT_EQ(b.grid.ColumnWidth(2), GridTable::kDefaultColumnWidth);
}

TEST(PageTable, RuleListsAreBoundedAt501Entries) {
    // 1.0 and the page width take two entries: 499 more rules fit, 500 do not.
    auto rules = [](int n) {
        QString body = ExportSwitch(1);
        for (int i = 0; i < n; ++i) body += Ln(2.0 + 0.1 * i, 1.0, 2.0 + 0.1 * i, 3.0, 19);
        return body + Tx(2.0, 2.0, QStringLiteral("x"));
    };
    Built fits;
    Build(rules(499), fits);
    EXPECT_EQ(fits.error, QString());
    EXPECT_EQ(fits.range.cols, 500);
    EXPECT_NEAR(fits.grid.ColumnWidth(500), 206.0 - 51.8, 1e-4);  // edges are single precision
    EXPECT_EQ(fits.grid.Text(2, 2), QStringLiteral("x"));

    Built over;
    Build(rules(500), over);
    EXPECT_TRUE(over.error.contains(QStringLiteral("501"))) << over.error.toStdString();
    Built far;
    Build(rules(600), far);
    EXPECT_TRUE(far.error.contains(QStringLiteral("501"))) << far.error.toStdString();
}

TEST(PageTable, BadPagesAreRefusedAndTheOldFileStays) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("page.csv"));
    ASSERT_TRUE(WriteFile(target, "old"));
    GridTable grid(500, 500);

    const QString missing = dir.filePath(QStringLiteral("lbp00009"));
    QString error = PageTableExport(grid, missing, QStringLiteral(".csv"), target);
    EXPECT_TRUE(error.contains(QStringLiteral("lbp00009"))) << error.toStdString();

    const QString bad = dir.filePath(QStringLiteral("lbp00001"));
    ASSERT_TRUE(WriteFile(bad, PageFile(ExportSwitch(1) + Tx(2.0, 2.0, QStringLiteral("x")) +
                                        QStringLiteral("LN,abc,1.0,2.0,3.0,1\r\n"))));
    error = PageTableExport(grid, bad, QStringLiteral(".csv"), target);
    EXPECT_TRUE(error.contains(QStringLiteral("lbp00001")) && error.contains(QStringLiteral("10")))
        << error.toStdString();

    QString many = ExportSwitch(1);
    for (int i = 0; i < 600; ++i) many += Ln(2.0 + 0.1 * i, 1.0, 2.0 + 0.1 * i, 3.0);
    ASSERT_TRUE(WriteFile(bad, PageFile(many)));
    error = PageTableExport(grid, bad, QStringLiteral(".csv"), target);
    EXPECT_TRUE(error.contains(QStringLiteral("501"))) << error.toStdString();

    // A text placed absurdly far right is refused, not padded out.
    ASSERT_TRUE(WriteFile(bad, PageFile(ExportSwitch(1) + Tx(1.0e9, 2.0, QStringLiteral("x")))));
    error = PageTableExport(grid, bad, QStringLiteral(".csv"), target);
    EXPECT_FALSE(error.isEmpty());

    EXPECT_EQ(ReadFile(target), QByteArray("old"));
}

TEST(PageTable, PageSavedAsCsvAndHtml) {
    QTemporaryDir dir;
    const QString pageFile = dir.filePath(QStringLiteral("lbp00001"));
    ASSERT_TRUE(WriteFile(pageFile, PageFile(ExportSwitch(1) + Ln(10.5, 1.0, 10.5, 3.0) +
                                             Tx(3.0, 1.0, QStringLiteral("測定局")) +
                                             Tx(12.0, 2.0, QStringLiteral("a<b")))));
    GridTable grid(500, 500);
    const QString csv = dir.filePath(QStringLiteral("page.csv"));
    ASSERT_EQ(PageTableExport(grid, pageFile, QStringLiteral(".csv"), csv), QString());
    // Left of the rule texts count from the page's left edge at 1.0; the
    // rule's left borders reach row 3, which is written though it is empty.
    EXPECT_EQ(ReadFile(csv), QByteArray(" \x91\xaa\x92\xe8\x8b\xc7,\r\n, a<b\r\n,\r\n"));

    const QString htm = dir.filePath(QStringLiteral("page.htm"));
    ASSERT_EQ(PageTableExport(grid, pageFile, QStringLiteral(".htm"), htm), QString());
    const QString html = QString::fromUtf8(ReadFile(htm));
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><td> 測定局</td><td></td></tr>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><td></td><td class=\"l\"> a&lt;b</td></tr>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><td></td><td class=\"l\"></td></tr>")));
}

// A page shaped like a monthly table of daily means: a day column and six
// item columns ten characters wide, ruled and boxed as the engine does, the
// values right-aligned in their columns, one missing day shown as "-".
struct MonthlyTable {
    static constexpr double kFirstEdge = 13.5;
    static constexpr int kItems = 6;
    static constexpr int kFirstDayRow = 8;

    static QString Value(int item, int day) {
        if (item == 2 && day == 15) return QStringLiteral("-");
        return QString::number(0.001 * ((item + 1) * 7 + day * 3 % 17), 'f', 3);
    }
    static double EdgeOf(int item) { return kFirstEdge + 10.0 * item; }
    // The x of a value's first character: right-aligned against the column's
    // last character.
    static double XOf(int item, int day) { return EdgeOf(item) + 9.5 - Value(item, day).size(); }

    static QString Body() {
        const double right = EdgeOf(kItems);
        QString body = ExportSwitch(1) + Box(7.5, 5.5, right, 39.5);
        body += Ln(7.5, 7.5, right, 7.5);
        for (int item = 0; item <= kItems; ++item) body += Ln(EdgeOf(item), 5.5, EdgeOf(item), 39.5);
        body += Tx(10.0, 6.0, QStringLiteral("日"));
        const char* names[kItems] = {"NO", "NO2", "NOx", "SO2", "OX", "SPM"};
        for (int item = 0; item < kItems; ++item) {
            body += Tx(EdgeOf(item) + 2.5, 6.0, QString::fromLatin1(names[item]));
            body += Tx(EdgeOf(item) + 3.5, 7.0, QStringLiteral("ppm"));
        }
        for (int day = 1; day <= 31; ++day) {
            const QString d = QString::number(day);
            body += Tx(13.0 - d.size(), kFirstDayRow + day - 1, d);
            for (int item = 0; item < kItems; ++item) body += Tx(XOf(item, day), kFirstDayRow + day - 1, Value(item, day));
        }
        return body;
    }
};

TEST(PageTable, MonthlyTablePageSavedAsWorkbook) {
    if (!ambrix::testing::HaveUnzip()) GTEST_SKIP() << "unzip is not installed";
    QTemporaryDir dir;
    const QString pageFile = dir.filePath(QStringLiteral("lbp00001"));
    ASSERT_TRUE(WriteFile(pageFile, PageFile(MonthlyTable::Body())));
    const QString target = dir.filePath(QStringLiteral("month.xlsx"));
    GridTable grid(500, 500);
    ASSERT_EQ(PageTableExport(grid, pageFile, QStringLiteral(".xlsx"), target), QString());

    const auto book = ReadWorkbook(target);
    ASSERT_TRUE(book.has_value());
    // Column 1 is the margin left of the table, 2 the days, 3 to 8 the items.
    EXPECT_EQ(book->cells.value(QStringLiteral("B6")).text.trimmed(), QStringLiteral("日"));
    EXPECT_EQ(book->cells.value(QStringLiteral("D6")).text.trimmed(), QStringLiteral("NO2"));
    for (int day = 1; day <= 31; ++day) {
        const int row = MonthlyTable::kFirstDayRow + day - 1;
        EXPECT_EQ(book->cells.value(CellRef(2, row)).text.trimmed(), QString::number(day)) << "day " << day;
        for (int item = 0; item < MonthlyTable::kItems; ++item) {
            const auto cell = book->cells.value(CellRef(3 + item, row));
            const QString value = MonthlyTable::Value(item, day);
            if (value == u"-") {
                // A text keeps its place in the column: as many blanks before
                // it as characters between the rule and its first character.
                const int blanks =
                    static_cast<int>(MonthlyTable::XOf(item, day) - std::floor(MonthlyTable::EdgeOf(item))) - 1;
                EXPECT_EQ(cell.text, QString(blanks, u' ') + value);
                continue;
            }
            // A value is a number cell that shows the page's decimals.
            EXPECT_EQ(cell.type, QString()) << "item " << item << " day " << day;
            EXPECT_DOUBLE_EQ(cell.text.toDouble(), value.toDouble()) << "item " << item << " day " << day;
            const qsizetype dot = value.indexOf(u'.');
            const QString format = dot < 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(value.size() - dot - 1, u'0');
            EXPECT_EQ(cell.numberFormat, format) << "item " << item << " day " << day;
        }
    }
    // Item columns are ten characters wide, the day column six.
    EXPECT_NEAR(book->widths.value(2), 6.0, 1.0);
    for (int col = 3; col <= 8; ++col) EXPECT_NEAR(book->widths.value(col), 10.0, 1.0) << col;
    // Every cell of the table has a border somewhere; the margin has none.
    EXPECT_NE(book->cells.value(CellRef(3, 20)).style, 0);
    EXPECT_EQ(book->cells.value(CellRef(1, 20)).style, 0);
}

class QuietSink : public ambrix::MessageSink {
public:
    ambrix::MessageAnswer Show(const ambrix::MessageRequest& r) override {
        texts << r.text;
        return ambrix::MessageAnswer::Ok;
    }
    QStringList texts;
};

TEST(PageTable, BatchSaveWritesOneWorkbookPerPage) {
    if (!ambrix::testing::HaveUnzip()) GTEST_SKIP() << "unzip is not installed";
    QTemporaryDir dir;
    for (int page = 1; page <= 3; ++page) {
        ASSERT_TRUE(WriteFile(DrawPagePath(dir.path(), page),
                              PageFile(ExportSwitch(1) + Tx(3.0, 2.0, QStringLiteral("Page %1").arg(page)))));
    }
    QuietSink sink;
    ambrix::SetMessageSink(&sink);
    Pages() = PageState{};
    Pages().pageMax = 3;
    Pages().outputFileName = dir.filePath(QStringLiteral("rep.xls"));
    {
        frmPreView preview;
        preview.SetPageFolder(dir.path());
        preview.SetActionMode(1);
        for (int page = 1; page <= 3; ++page) {
            Pages().pageCurrent = page;
            EXPECT_EQ(preview.DataSet(0), QString()) << page;
        }
    }
    ambrix::SetMessageSink(nullptr);
    EXPECT_TRUE(sink.texts.isEmpty()) << sink.texts.join(u'\n').toStdString();
    for (int page = 1; page <= 3; ++page) {
        const QString file = dir.filePath(QStringLiteral("rep%1.xls").arg(page, 4, 10, QLatin1Char('0')));
        const auto book = ReadWorkbook(file);
        ASSERT_TRUE(book.has_value()) << file.toStdString();
        EXPECT_EQ(book->cells.value(QStringLiteral("A2")).text, QStringLiteral("  Page %1").arg(page));
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("rep.xls"))));
}

}  // namespace
}  // namespace garvel

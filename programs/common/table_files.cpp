// Workbook, HTML and CSV files of a table model.
#include "table_files.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <array>

#include "chart_output.h"
#include "text_codec.h"

namespace ambrix {
namespace {

// Turns one table model into three kinds of file. The workbook path hands the stored cells to
// libxlsxwriter, reads the finished file back from a temporary folder and passes its bytes to
// SaveBytesFile; the HTML and CSV paths build a string in memory, encode it as UTF-8 or CP932 and
// pass it to the same function. The workbook visits stored cells only, while HTML and CSV walk
// each position of the used range so that gaps keep their place. Errors travel as returned text,
// and the first one ends the work.
constexpr double kMaxSheetWidth = 255.0;

// Closes a workbook that was not closed on the way out of an error; the
// file it leaves lies in a temporary folder that goes with it.
struct WorkbookCloser {
    // Null means there is nothing to close. The normal path sets it back to null before it closes
    // the workbook itself.
    lxw_workbook* book = nullptr;
    ~WorkbookCloser() {
        if (book != nullptr) workbook_close(book);
    }
};

// Names the target the caller asked for, not the temporary file. Both values go into one arg()
// call, so a percent sign in the path is not taken for a placeholder.
QString WorkbookError(const QString& path, lxw_error error) {
    return QStringLiteral("%1: %2").arg(path, QString::fromUtf8(lxw_strerror(error)));
}

}  // namespace

QString WriteTableWorkbook(const TableModel& grid, const QString& path, const QString& sheetName) {
    // The library writes to a name of its own: the workbook is made in a
    // private folder and then moved over the target in one step.
    QTemporaryDir scratch;
    if (!scratch.isValid()) return QStringLiteral("%1: %2").arg(path, scratch.errorString());
    // The library takes a file name as bytes, so the name is encoded the way QFile does it and
    // decoded again for reading below.
    const QByteArray scratchName = QFile::encodeName(scratch.filePath(QStringLiteral("table.xlsx")));

    // Declared after scratch, so it is destroyed first: the workbook is closed while its folder
    // still exists.
    WorkbookCloser closer;
    closer.book = workbook_new(scratchName.constData());
    if (closer.book == nullptr) return WorkbookError(path, LXW_ERROR_CREATING_XLSX_FILE);
    const QByteArray sheet = sheetName.toUtf8();
    // A null name makes the library choose its default sheet name.
    lxw_worksheet* ws = workbook_add_worksheet(closer.book, sheet.isEmpty() ? nullptr : sheet.constData());
    if (ws == nullptr) return WorkbookError(path, LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED);

    // One format per combination of border sides, made when first needed.
    std::array<lxw_format*, 16> formats{};
    // Returns the format for a set of sides, with the bits themselves as index: left 1 and bottom
    // 8 give entry 9. No sides gives null, the sheet's default format. The workbook owns the
    // formats and frees them when it closes.
    auto formatOf = [&](uint8_t sides) -> lxw_format* {
        // Keeps the index within the 16 entries.
        sides &= 15;
        if (sides == 0) return nullptr;
        if (formats[sides] == nullptr) {
            lxw_format* f = workbook_add_format(closer.book);
            if (sides & kSideLeft) format_set_left(f, LXW_BORDER_THIN);
            if (sides & kSideTop) format_set_top(f, LXW_BORDER_THIN);
            if (sides & kSideRight) format_set_right(f, LXW_BORDER_THIN);
            if (sides & kSideBottom) format_set_bottom(f, LXW_BORDER_THIN);
            formats[sides] = f;
        }
        return formats[sides];
    };

    const int columns = grid.UsedColumns();
    for (int c = 1; c <= columns; ++c) {
        // A column without a width of its own keeps the sheet's default.
        if (!grid.ColumnWidthSet(c)) continue;
        // The model counts from 1, the library from 0.
        const auto col = static_cast<lxw_col_t>(c - 1);
        // A sheet column is at most 255 characters wide; a page's widest
        // column (all of a wide page right of one rule) can be more.
        const lxw_error e = worksheet_set_column(ws, col, col, std::min(grid.ColumnWidth(c), kMaxSheetWidth), nullptr);
        if (e != LXW_NO_ERROR) return WorkbookError(path, e);
    }
    // The key is (row, column): key (3, 2) becomes row 2, column 1 for the library, which is cell
    // B3.
    for (const auto& [key, cell] : grid.Cells()) {
        const auto row = static_cast<lxw_row_t>(key.first - 1);
        const auto col = static_cast<lxw_col_t>(key.second - 1);
        lxw_format* format = formatOf(cell.sides);
        lxw_error e = LXW_NO_ERROR;
        // Texts are written as strings even when they look like numbers, so leading blanks stay. A
        // cell with a border alone needs a blank cell to carry its format.
        if (!cell.text.isEmpty())
            e = worksheet_write_string(ws, row, col, cell.text.toUtf8().constData(), format);
        else if (format != nullptr)
            e = worksheet_write_blank(ws, row, col, format);
        if (e != LXW_NO_ERROR) return WorkbookError(path, e);
    }

    // Closing frees the workbook even when it fails, so the closer must let go of it first or it
    // would be closed twice.
    lxw_workbook* book = closer.book;
    closer.book = nullptr;
    // The file is put together and written here, so a full disk shows up only now.
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR) return WorkbookError(path, closed);

    QFile made(QFile::decodeName(scratchName));
    if (!made.open(QIODevice::ReadOnly)) return QStringLiteral("%1: %2").arg(path, made.errorString());
    return SaveBytesFile(made.readAll(), path);
}

QByteArray TableHtml(const TableModel& grid, const QString& title) {
    const int columns = grid.UsedColumns();
    const int rows = grid.UsedRows();
    // Columns without a set width count with the default one. Widths 2.5 and 10 give a table
    // 12.50ch wide.
    double total = 0.0;
    for (int c = 1; c <= columns; ++c) total += grid.ColumnWidth(c);

    QString html;
    html += QStringLiteral(
                "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>%1</title>\r\n"
                "<style>\r\n"
                "table { border-collapse: collapse; table-layout: fixed; width: %2ch; font-family: monospace; }\r\n"
                "td { white-space: pre; padding: 0; height: 1.3em; vertical-align: bottom; }\r\n"
                "td.l { border-left: 1px solid #000; }\r\n"
                "td.t { border-top: 1px solid #000; }\r\n"
                "td.r { border-right: 1px solid #000; }\r\n"
                "td.b { border-bottom: 1px solid #000; }\r\n"
                "</style>\r\n</head>\r\n<body>\r\n<table>\r\n<colgroup>\r\n")
                .arg(title.toHtmlEscaped())
                .arg(total, 0, 'f', 2);
    for (int c = 1; c <= columns; ++c)
        html += QStringLiteral("<col style=\"width: %1ch\">\r\n").arg(grid.ColumnWidth(c), 0, 'f', 2);
    html += QStringLiteral("</colgroup>\r\n");
    for (int r = 1; r <= rows; ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 1; c <= columns; ++c) {
            // A position without a stored cell gives no sides and an empty text, and so an empty
            // td that holds the column's place.
            const uint8_t sides = grid.Sides(c, r);
            QStringList classes;
            if (sides & kSideLeft) classes << QStringLiteral("l");
            if (sides & kSideTop) classes << QStringLiteral("t");
            if (sides & kSideRight) classes << QStringLiteral("r");
            if (sides & kSideBottom) classes << QStringLiteral("b");
            html += classes.isEmpty() ? QStringLiteral("<td>")
                                      : QStringLiteral("<td class=\"%1\">").arg(classes.join(u' '));
            html += grid.Text(c, r).toHtmlEscaped();
            html += QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\r\n");
    }
    html += QStringLiteral("</table>\r\n</body>\r\n</html>\r\n");
    return html.toUtf8();
}

QString WriteTableHtml(const TableModel& grid, const QString& path, const QString& title) {
    return SaveBytesFile(TableHtml(grid, title), path);
}

QByteArray TableCsv(const TableModel& grid) {
    const int columns = grid.UsedColumns();
    const int rows = grid.UsedRows();
    QString csv;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            // Each row gets one comma fewer than there are columns, also where its cells are
            // empty: a single text in the first of three columns is followed by two commas.
            if (c > 1) csv += u',';
            QString text = grid.Text(c, r);
            // The inner quotes are doubled before the outer ones are added, so the outer pair
            // stays single.
            if (text.contains(u',') || text.contains(u'"') || text.contains(u'\r') || text.contains(u'\n'))
                text = u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
            csv += text;
        }
        csv += QStringLiteral("\r\n");
    }
    // The lenient conversion: a character that CP932 lacks becomes "?" and does not fail the file.
    return ToCp932(csv);
}

QString SpreadCsvWrite(const TableModel& grid, const QString& path) { return SaveBytesFile(TableCsv(grid), path); }

}  // namespace ambrix

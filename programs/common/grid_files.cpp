// Workbook and HTML files of the grid.
#include "grid_files.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "chart/chart_output.h"

namespace ambrix {
namespace {

constexpr double kMaxSheetWidth = 255.0;

enum Side : unsigned { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };

unsigned SidesOf(const CellBorders& b) {
    return (b.left != BorderStyle::None ? kLeft : 0u) | (b.top != BorderStyle::None ? kTop : 0u) |
           (b.right != BorderStyle::None ? kRight : 0u) | (b.bottom != BorderStyle::None ? kBottom : 0u);
}

GridRange Clipped(const GridTable& grid, GridRange range) {
    return {std::clamp(range.cols, 0, grid.cols()), std::clamp(range.rows, 0, grid.rows())};
}

// Closes a workbook left open on the way out of an error; the file it
// leaves lies in a temporary folder that goes with it.
struct WorkbookCloser {
    lxw_workbook* book = nullptr;
    ~WorkbookCloser() {
        if (book != nullptr) workbook_close(book);
    }
};

// A cell text that is a plain decimal number ("71.3", "  -0.012", "5"):
// its value and its number of decimals. Texts that only look like numbers
// stay texts: a leading zero ("01", a day or an hour), a sign other than
// "-", exponents, thousands separators, and more digits than a double
// holds exactly.
struct CellNumber {
    double value;
    int decimals;
};

std::optional<CellNumber> NumberOfCell(const QString& text) {
    static const QRegularExpression kNumber(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.([0-9]+))?$"));
    const QString t = text.trimmed();
    const QRegularExpressionMatch m = kNumber.match(t);
    if (!m.hasMatch()) return std::nullopt;
    const qsizetype digits = m.capturedLength(1) + m.capturedLength(3);
    if (digits > 15) return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    if (!ok) return std::nullopt;
    return CellNumber{value, static_cast<int>(m.capturedLength(3))};
}

QString WorkbookError(const QString& path, lxw_error error) {
    return QStringLiteral("%1: %2").arg(path, QString::fromUtf8(lxw_strerror(error)));
}

}  // namespace

GridRange GridUsedRange(const GridTable& grid) {
    GridRange used;
    for (int r = 1; r <= grid.rows(); ++r) {
        for (int c = 1; c <= grid.cols(); ++c) {
            if (grid.Text(c, r).isEmpty() && grid.Borders(c, r) == CellBorders{}) continue;
            used.cols = std::max(used.cols, c);
            used.rows = r;
        }
    }
    return used;
}

QString WriteGridWorkbook(const GridTable& grid, GridRange range, const QString& path, const QString& sheetName) {
    range = Clipped(grid, range);
    // The library writes to a name of its own: the workbook is made in a
    // private folder, then moved over the target in one step.
    QTemporaryDir scratch;
    if (!scratch.isValid()) return QStringLiteral("%1: %2").arg(path, scratch.errorString());
    const QString scratchName = scratch.filePath(QStringLiteral("grid.xlsx"));

    WorkbookCloser closer;
    closer.book = workbook_new(QFile::encodeName(scratchName).constData());
    if (closer.book == nullptr) return WorkbookError(path, LXW_ERROR_CREATING_XLSX_FILE);
    const QByteArray sheet = sheetName.toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(closer.book, sheet.isEmpty() ? nullptr : sheet.constData());
    if (ws == nullptr) return WorkbookError(path, LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED);

    // One format per combination of border sides and, for a number, its
    // decimals (so that "0.020" still shows three), made when first needed.
    // decimals -1: a text or blank cell.
    std::map<std::pair<unsigned, int>, lxw_format*> formats;
    auto formatOf = [&](unsigned sides, int decimals) -> lxw_format* {
        if (sides == 0 && decimals < 0) return nullptr;
        lxw_format*& f = formats[{sides, decimals}];
        if (f == nullptr) {
            f = workbook_add_format(closer.book);
            if (sides & kLeft) format_set_left(f, LXW_BORDER_THIN);
            if (sides & kTop) format_set_top(f, LXW_BORDER_THIN);
            if (sides & kRight) format_set_right(f, LXW_BORDER_THIN);
            if (sides & kBottom) format_set_bottom(f, LXW_BORDER_THIN);
            if (decimals >= 0) {
                const QByteArray pattern =
                    decimals == 0 ? QByteArray("0") : QByteArray("0.") + QByteArray(decimals, '0');
                format_set_num_format(f, pattern.constData());
            }
        }
        return f;
    };

    for (int c = 1; c <= range.cols; ++c) {
        const auto col = static_cast<lxw_col_t>(c - 1);
        // A page's widest column (all of a wide page right of one rule) can
        // be wider than a sheet column may be.
        const double width = std::min(grid.ColumnWidth(c), kMaxSheetWidth);
        const lxw_error e = worksheet_set_column(ws, col, col, width, nullptr);
        if (e != LXW_NO_ERROR) return WorkbookError(path, e);
    }
    for (int r = 1; r <= range.rows; ++r) {
        for (int c = 1; c <= range.cols; ++c) {
            const QString text = grid.Text(c, r);
            const unsigned sides = SidesOf(grid.Borders(c, r));
            const auto row = static_cast<lxw_row_t>(r - 1);
            const auto col = static_cast<lxw_col_t>(c - 1);
            lxw_error e = LXW_NO_ERROR;
            // A number is written as a number, so that the sheet can
            // calculate with it.
            if (const std::optional<CellNumber> number = NumberOfCell(text))
                e = worksheet_write_number(ws, row, col, number->value, formatOf(sides, number->decimals));
            else if (!text.isEmpty())
                e = worksheet_write_string(ws, row, col, text.toUtf8().constData(), formatOf(sides, -1));
            else if (sides != 0)
                e = worksheet_write_blank(ws, row, col, formatOf(sides, -1));
            if (e != LXW_NO_ERROR) return WorkbookError(path, e);
        }
    }

    lxw_workbook* book = closer.book;
    closer.book = nullptr;
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR) return WorkbookError(path, closed);

    QFile made(scratchName);
    if (!made.open(QIODevice::ReadOnly)) return QStringLiteral("%1: %2").arg(path, made.errorString());
    return SaveBytesFile(made.readAll(), path);
}

QByteArray GridHtml(const GridTable& grid, GridRange range, const QString& title) {
    range = Clipped(grid, range);
    double total = 0.0;
    for (int c = 1; c <= range.cols; ++c) total += grid.ColumnWidth(c);

    QString html = QStringLiteral(
                       "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>%1</title>\r\n"
                       "<style>\r\n"
                       "table { border-collapse: collapse; table-layout: fixed; width: %2ch; "
                       "font-family: monospace; }\r\n"
                       "td { white-space: pre; padding: 0; height: 1.3em; vertical-align: bottom; }\r\n"
                       "td.l { border-left: 1px solid #000; }\r\n"
                       "td.t { border-top: 1px solid #000; }\r\n"
                       "td.r { border-right: 1px solid #000; }\r\n"
                       "td.b { border-bottom: 1px solid #000; }\r\n"
                       "</style>\r\n</head>\r\n<body>\r\n<table>\r\n<colgroup>\r\n")
                       .arg(title.toHtmlEscaped())
                       .arg(total, 0, 'f', 2);
    for (int c = 1; c <= range.cols; ++c)
        html += QStringLiteral("<col style=\"width: %1ch\">\r\n").arg(grid.ColumnWidth(c), 0, 'f', 2);
    html += QStringLiteral("</colgroup>\r\n");
    for (int r = 1; r <= range.rows; ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 1; c <= range.cols; ++c) {
            const unsigned sides = SidesOf(grid.Borders(c, r));
            QStringList classes;
            if (sides & kLeft) classes << QStringLiteral("l");
            if (sides & kTop) classes << QStringLiteral("t");
            if (sides & kRight) classes << QStringLiteral("r");
            if (sides & kBottom) classes << QStringLiteral("b");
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

QString WriteGridHtml(const GridTable& grid, GridRange range, const QString& path, const QString& title) {
    return SaveBytesFile(GridHtml(grid, range, title), path);
}

}  // namespace ambrix

// The grid's files: a table model (table_model.h) written as a workbook, an
// HTML page or comma-separated text. Each writer writes the used range
// (columns and rows 1 up to the last used one) and replaces its target only
// when the new file is complete, so that a failure leaves an older file of
// that name as it was. Each returns an empty text on success, else what
// failed, naming the file.
#pragma once

#include <QByteArray>
#include <QString>

#include "table_model.h"

namespace ambrix {

// An Office Open XML workbook of one sheet (sheetName, or the default name
// when empty): column widths in characters (at most 255, the sheet's
// limit), texts as text cells, borders as thin solid lines, one cell format
// for each combination of border sides.
QString WriteTableWorkbook(const TableModel& grid, const QString& path, const QString& sheetName = {});

// A UTF-8 HTML page of one table with the column widths in characters and
// the cells' borders; every text is escaped and keeps its blanks.
QByteArray TableHtml(const TableModel& grid, const QString& title);
QString WriteTableHtml(const TableModel& grid, const QString& path, const QString& title);

// Comma-separated text in CP932, one line ending in CR LF per row. A text
// that holds a comma, a double quote or a line end is quoted, with its
// quotes doubled, so that it stays in its column; other texts are written as
// they stand.
QByteArray TableCsv(const TableModel& grid);
QString SpreadCsvWrite(const TableModel& grid, const QString& path);

}  // namespace ambrix

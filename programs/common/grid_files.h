// The grid's workbook and HTML files (its comma-separated text is
// SpreadCsvWrite of grid_table.h). Each writer writes columns and rows 1 up
// to the range it is given, so that a 500 by 500 grid holding one page
// gives a file the size of that page, and replaces its target only when the
// new file is complete: a failure leaves an older file of that name as it
// was. Writers return an empty text on success, else what failed, naming
// the file.
#pragma once

#include <QByteArray>
#include <QString>

#include "grid_table.h"

namespace ambrix {

// Columns and rows 1 up to these are written.
struct GridRange {
    int cols = 0;
    int rows = 0;
};

// The last column and the last row that hold a text or a border; 0 and 0
// for a grid that holds neither.
GridRange GridUsedRange(const GridTable& grid);

// An Office Open XML workbook of one sheet (sheetName, or the default name
// when empty): column widths in characters (at most 255, the sheet's
// limit), texts as text cells and plain decimal numbers as number cells
// showing their decimals, solid borders as thin lines, one cell format for
// each combination of border sides and decimals.
QString WriteGridWorkbook(const GridTable& grid, GridRange range, const QString& path,
                          const QString& sheetName = {});

// A UTF-8 HTML page of one table with the column widths in characters and
// the cells' borders; every text is escaped and keeps its blanks.
QByteArray GridHtml(const GridTable& grid, GridRange range, const QString& title);
QString WriteGridHtml(const GridTable& grid, GridRange range, const QString& path, const QString& title);

}  // namespace ambrix

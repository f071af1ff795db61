// The cell emitters every page builder uses: one value into one layout
// cell, the row of a day's 24 hours with its statistics, the hour-of-day
// rows under an hourly table, rows of period statistics and the captions of
// a period or time band. A cell is a layout area: x, y, the statistic slot
// (code1), the statistic kind (code2) and the format code (text).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "job/layout_records.h"
#include "stats/stat_record.h"

namespace tovrin {

struct ListColumn;

// An origin or offset on the page, in character cells.
struct CellPoint {
    double x = 0.0;
    double y = 0.0;
};

// A cell list runs up to the first area whose slot is -990 or below (a
// layout writes -999), or to the end of the array.
size_t CellListLength(std::span<const FmtArea> cells);

// The area's format code (its text up to the terminating zero).
std::string_view CellFormatCode(const FmtArea& cell);

// The value formatted and written at (x, y). With sign mode 1 the value is
// formatted without its sign and the text's first character becomes "-"
// for a negative value and "+" otherwise; missing (-999) and blank (-888)
// values keep their own text.
int32_t PutCell(std::string_view code, double value, double x, double y, int32_t signMode);

// One hourly value into one cell at (cell x + dx, cell y + dy): a status is
// shown as its marker in preliminary data and as "---" otherwise; a
// measurement in display units (times data_castA (item)).
int32_t PutValueCell(const ListColumn& column, const FmtArea& cell, double value, double dx, double dy, int32_t item,
                     int32_t alignment);

// The row of one day: the 24 values in cell 0's format, hour h at
// h x (cell 0's width) to the right; "(     )" at cell 2 when the record of
// cell 1's slot at index 0 holds from 1 to minimumHours - 1 values; then
// the five statistics of cells 1 to 5 from record recordIndex.
int32_t PutHourRow(int32_t item, const ListColumn& column, std::span<const FmtArea> cells, CellPoint origin,
                   std::span<const double> values, StatContext& context, int32_t recordIndex, int32_t minimumHours);

// Five rows of hour-of-day statistics: cells 0 to 4 are the summary
// column, cells 5 to 10 the hour cells (row 1 alternates cells 6 and 7
// between even and odd hours). summary[r] addresses row r's summary value.
int32_t PutStatRows(int32_t item, const ListColumn& column, std::span<const FmtArea> cells, CellPoint origin,
                    StatContext& context, const int32_t summary[5][2]);

// A row of period statistics, one cell per area of the list, with slot -2
// the NO2 share of the column's period. Mode 1 moves every cell but the
// limit and window cells (slot -1, kind 4 and above) by offset x and shows
// them as -999.0 when no hour was valid, and moves all cells by offset y;
// mode 2 moves every cell but those by the offset; other modes no offset.
int32_t PutRatioRow(const ListColumn& column, StatContext& context, std::span<const FmtArea> cells, CellPoint origin,
                    CellPoint offset, int32_t mode);
// The same at (xOrigin.x + cell x, yOrigin.y + cell y), in display units of
// scaleItem.
int32_t PutSummaryRow(const ListColumn& column, StatContext& context, std::span<const FmtArea> cells,
                      CellPoint xOrigin, CellPoint yOrigin, int32_t scaleItem);

// Captions of a period or time band: a template with holes drawn at (x, y)
// and the formatted numbers over the holes, each followed by gap blanks.
// Forms: 0 "(a～b時)", 1 "b (a～c)", 2 "b (a／c)", 3 "a～b"; others nothing.
// DrawPeriodCaption formats all three with one code and makes every hole as
// wide as the first number.
int32_t DrawPeriodCaption(int32_t form, std::string_view code, const double values[3], double x, double y,
                          int32_t gap);
// The same with each number's format from cells 0, 1 and 2, at cell 0's
// position moved by (dx, dy).
int32_t DrawPeriodBand(int32_t form, std::span<const FmtArea> cells, const double values[3], double dx, double dy,
                       int32_t gap);

}  // namespace tovrin

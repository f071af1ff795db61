// The cell emitters: formatting through value_format, statistics through
// stat_pick, texts onto the page through PutText.
#include "draw/table_cells.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "draw/draw_primitives.h"
#include "item_codes.h"
#include "list_column.h"
#include "literals.h"
#include "stats/no2_ratio.h"
#include "stats/stat_pick.h"
#include "text_bytes.h"
#include "tovrin32.h"
#include "draw/value_format.h"

namespace tovrin {
namespace {

// Marks a missing value. It is compared exactly, so it must be tested before any scaling.
constexpr double kNone = -999.0;

// The width a layout gives a cell, as far as a cell can be wide: the hour
// rows step by it, and a width read unchecked from the layout overflowed
// their positions.
int32_t CellWidth(const FmtArea& cell) {
    // A negative width becomes 0, so an hour row with such a cell prints all its hours at one x.
    return std::clamp(ParseFormatCode(CellFormatCode(cell)).width, 0, kMaxCellWidth);
}

double Pick(StatContext& context, const FmtArea& cell, int32_t index, int32_t power, int32_t item) {
    const int32_t address[2] = {cell.code1, cell.code2};
    return PickStatValue(&context, address, index, power, item);
}

// The NO2 share values of the summary rows (slot -2), by kind.
struct No2Share {
    double share = kNone, sumNO = 0.0, sumNO2 = 0.0;

    // The missing share is tested before the percent step, since -999 times 100 would no longer
    // match the marker and would print as a number. Kinds 2 and 3 are the two sums, scaled by the
    // factor for item 5.
    double Value(int32_t kind) const {
        switch (kind) {
        case 0: return share;
        case 1: return share == kNone ? kNone : share * 100.0;
        case 2: return sumNO * data_castA(5);
        case 3: return sumNO2 * data_castA(5);
        default: return kNone;
        }
    }
};

// PutRatioRow treats these cells apart: they do not take the row's x offset.
bool IsLimitOrWindowCell(const FmtArea& cell) { return cell.code1 == -1 && cell.code2 >= 4; }

// The values of a period row, with the NO2 share worked out once when any
// cell asks for it.
template <typename Place>
void PeriodRow(const ListColumn& column, StatContext& context, std::span<const FmtArea> cells, int32_t scaleItem,
               Place place) {
    // Both the search for share cells and the drawing stop at the list's end mark, so a -2 behind
    // it triggers no calculation.
    const size_t n = CellListLength(cells);
    No2Share no2;
    if (std::any_of(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(n),
                    [](const FmtArea& c) { return c.code1 == -2; }))
        CalcNo2Ratio(&column, &no2.share, &no2.sumNO, &no2.sumNO2);
    for (size_t i = 0; i < n; ++i) {
        const FmtArea& cell = cells[i];
        // Share cells bypass the statistics pick, so scaleItem has no effect on them.
        const double value = cell.code1 == -2 ? no2.Value(cell.code2) : Pick(context, cell, 0, 0, scaleItem);
        place(cell, value);
    }
}

std::string Blanks(int32_t n) { return std::string(static_cast<size_t>(std::clamp(n, 0, kMaxCellWidth)), ' '); }

// Draws the caption's template and its numbers. len[i] is the width of
// hole i.
int32_t DrawCaption(int32_t form, const std::string t[3], const int32_t len[3], double x, double y, int32_t gap) {
    // Clamped once here so that the blanks in the template and the x positions of the numbers use
    // the same gap.
    gap = std::clamp(gap, 0, kMaxCellWidth);
    const std::string g = Blanks(gap);
    const std::string& range = lit::Cp932(lit::kCaptionRange);
    const std::string& slash = lit::Cp932(lit::kCaptionSlash);
    std::string caption;
    switch (form) {
    case 0:
        caption = "(" + Blanks(len[0]) + g + range + Blanks(len[1]) + g + lit::Cp932(lit::kCaptionHour) + ")";
        PutText(x, y, 1, caption, 0);
        PutText(x + 1, y, 1, t[0], 0);
        // The 3 covers the opening parenthesis and two cells for the range mark. With widths of 2
        // and a gap of 1, the second number starts at x + 6.
        PutText(x + len[0] + gap + 3, y, 1, t[1], 0);
        return 0;
    case 1:
    case 2:
        // The second text comes first here, with the other two in parentheses behind it. With
        // widths of 2 and a gap of 1, t[1] starts at x, t[0] at x + 5 and t[2] at x + 10.
        caption = Blanks(len[1]) + g + " (" + Blanks(len[0]) + g + (form == 1 ? range : slash) + Blanks(len[2]) + g + ")";
        PutText(x, y, 1, caption, 0);
        PutText(x, y, 1, t[1], 0);
        PutText(x + len[1] + gap + 2, y, 1, t[0], 0);
        PutText(x + len[0] + len[1] + 2 * gap + 4, y, 1, t[2], 0);
        return 0;
    case 3:
        caption = Blanks(len[0]) + g + range + Blanks(len[1]) + g;
        PutText(x, y, 1, caption, 0);
        PutText(x, y, 1, t[0], 0);
        PutText(x + len[0] + gap + 2, y, 1, t[1], 0);
        return 0;
    default:
        return 0;
    }
}

}  // namespace

// The list ends at the first code1 of -990 or below, or at the end of the span. Codes such as -1
// and -2 are ordinary cells: 3, -2, -999, 4 gives a length of 2.
size_t CellListLength(std::span<const FmtArea> cells) {
    size_t n = 0;
    while (n < cells.size() && cells[n].code1 > -990) ++n;
    return n;
}

// The size bound lets a code fill the whole field without a closing NUL.
std::string_view CellFormatCode(const FmtArea& cell) { return UpToNul(std::string_view(cell.text, sizeof cell.text)); }

int32_t PutCell(std::string_view code, double value, double x, double y, int32_t signMode) {
    // Markers and non-finite values skip the sign mode, because fabs would turn -999 into an
    // ordinary 999.
    const bool special = value == -999.0 || value == -888.0 || !std::isfinite(value);
    if (signMode != 1 || special) {
        PutText(x, y, 1, FormatCell(code, value), 0);
        return 0;
    }
    // The sign replaces the first character of the cell, not the one before the digits, so the
    // format needs a spare leading place. If 2.5 formats as "  2.5", then -2.5 prints as "- 2.5";
    // zero gets a plus.
    std::string text = FormatCell(code, std::fabs(value));
    // A two-byte mark keeps its first byte: half a character is no sign.
    if (!text.empty() && static_cast<unsigned char>(text.front()) < 0x80) text.front() = value < 0.0 ? '-' : '+';
    PutText(x, y, 1, text, 0);
    return 0;
}

int32_t PutValueCell(const ListColumn& column, const FmtArea& cell, double value, double dx, double dy, int32_t item,
                     int32_t alignment) {
    const std::string_view code = CellFormatCode(cell);
    std::string text;
    // Only usable values are multiplied by the item's factor. For the others, data kind 0 shows a
    // special text chosen by the value, and the other kinds print as missing whatever the marker
    // was.
    if (GetValueStatus(value) != 0)
        text = column.kind == 0 ? FormatSpecialValue(CellWidth(cell), value) : FormatCell(code, kNone);
    else
        text = FormatCell(code, value * data_castA(item));
    PutText(cell.x + dx, cell.y + dy, 1, text, alignment);
    return 0;
}

int32_t PutHourRow(int32_t item, const ListColumn& column, std::span<const FmtArea> cells, CellPoint origin,
                   std::span<const double> values, StatContext& context, int32_t recordIndex, int32_t minimumHours) {
    if (cells.empty()) return 0;
    const double w = CellWidth(cells[0]);
    const size_t hours = std::min<size_t>(values.size(), 24);
    // PutValueCell adds the cell's own position, so only the step goes in here: at width 5, hour 3
    // lies 15 to the right of hour 0.
    for (size_t h = 0; h < hours; ++h)
        PutValueCell(column, cells[0], values[h], origin.x + static_cast<double>(h) * w, origin.y, item, 0);
    if (cells.size() > 2) {
        // A day with some but too few hours is marked.
        const StatRecord* r = SlotRecord(context, cells[1].code1, 0);
        // With minimumHours at 20, counts 1 to 19 get the brackets; 0 and 20 do not.
        if (r && r->count >= 1 && r->count <= minimumHours - 1)
            PutText(origin.x + cells[2].x, origin.y + cells[2].y, 1, "(     )", 0);
    }
    for (size_t i = 1; i <= 5 && i < cells.size(); ++i) {
        const FmtArea& cell = cells[i];
        PutCell(CellFormatCode(cell), Pick(context, cell, recordIndex, column.powerFlag, item), origin.x + cell.x,
                origin.y + cell.y, 0);
    }
    return 0;
}

int32_t PutStatRows(int32_t item, const ListColumn& column, std::span<const FmtArea> cells, CellPoint origin,
                    StatContext& context, const int32_t summary[5][2]) {
    // Cells 0 to 4 head the five rows, and cells 5 to 10 are the hour cells: six for five rows,
    // because row 1 uses two.
    if (cells.size() < 11) return 0;
    for (int32_t row = 0; row < 5; ++row) {
        for (int32_t h = 0; h < 24; ++h) {
            // Row 1 alternates between cell 6 for even hours and cell 7 for odd ones, so rows 2 to
            // 4 move up by one, to cells 8 to 10.
            const int32_t c = row == 0 ? 0 : row == 1 ? (h % 2 == 0 ? 1 : 2) : row + 1;
            const FmtArea& cell = cells[static_cast<size_t>(5 + c)];
            double value = Pick(context, cell, h, column.powerFlag, item);
            // Without valid hours rows 1 to 4 print as missing, while row 0 keeps its picked
            // values.
            if (row >= 1 && context.validHours == 0) value = kNone;
            PutCell(CellFormatCode(cell), value, origin.x + cell.x + h * CellWidth(cell), origin.y + cell.y, 0);
        }
        // The head takes its x from its own cell but its y from the row's hour cell, so both stay
        // on one line. Row 1 uses cell 6, the first of its pair.
        const int32_t rowCell = row <= 1 ? row : row + 1;
        const FmtArea& head = cells[static_cast<size_t>(row)];
        const double value = summary ? PickStatValue(&context, summary[row], 0, column.powerFlag, item) : kNone;
        PutCell(CellFormatCode(head), value, origin.x + head.x, origin.y + cells[static_cast<size_t>(5 + rowCell)].y,
                0);
    }
    return 0;
}

int32_t PutRatioRow(const ListColumn& column, StatContext& context, std::span<const FmtArea> cells, CellPoint origin,
                    CellPoint offset, int32_t mode) {
    PeriodRow(column, context, cells, 0, [&](const FmtArea& cell, double value) {
        double x = origin.x + cell.x, y = origin.y + cell.y;
        const bool moves = !IsLimitOrWindowCell(cell);
        // Mode 1 moves every cell down but only the moving ones sideways; mode 2 moves just those,
        // both ways; other modes apply no offset. With offset (10, 2), a limit or window cell
        // shifts by (0, 2) in mode 1 and stays put in mode 2.
        if (mode == 1) {
            if (moves) {
                x += offset.x;
                if (context.validHours == 0) value = kNone;
            }
            y += offset.y;
        } else if (mode == 2 && moves) {
            x += offset.x;
            y += offset.y;
        }
        PutCell(CellFormatCode(cell), value, x, y, 0);
    });
    return 0;
}

int32_t PutSummaryRow(const ListColumn& column, StatContext& context, std::span<const FmtArea> cells,
                      CellPoint xOrigin, CellPoint yOrigin, int32_t scaleItem) {
    PeriodRow(column, context, cells, scaleItem, [&](const FmtArea& cell, double value) {
        // Only the x of the first origin and the y of the second are used.
        PutCell(CellFormatCode(cell), value, xOrigin.x + cell.x, yOrigin.y + cell.y, 0);
    });
    return 0;
}

int32_t DrawPeriodCaption(int32_t form, std::string_view code, const double values[3], double x, double y,
                          int32_t gap) {
    if (!values) return 0;
    const std::string t[3] = {FormatCell(code, values[0]), FormatCell(code, values[1]), FormatCell(code, values[2])};
    const auto len0 = static_cast<int32_t>(t[0].size());
    // One code formats all three values, so the first text's length serves for every hole.
    const int32_t len[3] = {len0, len0, len0};
    return DrawCaption(form, t, len, x, y, gap);
}

int32_t DrawPeriodBand(int32_t form, std::span<const FmtArea> cells, const double values[3], double dx, double dy,
                       int32_t gap) {
    if (!values || cells.size() < 3) return 0;
    const std::string t[3] = {FormatCell(CellFormatCode(cells[0]), values[0]),
                              FormatCell(CellFormatCode(cells[1]), values[1]),
                              FormatCell(CellFormatCode(cells[2]), values[2])};
    const int32_t len[3] = {static_cast<int32_t>(t[0].size()), static_cast<int32_t>(t[1].size()),
                            static_cast<int32_t>(t[2].size())};
    // The three cells each give a format and so a hole width, but the whole band is placed from
    // the first cell; the positions of the other two are not used.
    return DrawCaption(form, t, len, cells[0].x + dx, cells[0].y + dy, gap);
}

}  // namespace tovrin

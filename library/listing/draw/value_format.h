// The value formatter of report pages: a format code (a letter, a width and
// decimals, such as "F4.1", "I3", "A4") turns a real into a right-aligned
// CP932 text, with the page's rules for missing values, status markers and
// values below the lower display limit. Layout texts are read here as codes,
// never handed to printf. Placing the texts on a page is in table_cells.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "draw/page_format_settings.h"

namespace tovrin {

inline constexpr int32_t kMaxCellWidth = 255;

// A format code split: the letter (0 when there is none), the width (0 when
// none) and the decimals (0 without a point).
struct FormatCode {
    char letter = 0;
    int32_t width = 0;
    int32_t decimals = 0;
};
FormatCode ParseFormatCode(std::string_view code);

// The value as text by the format code and the page's settings (PageFormat).
std::string FormatCell(std::string_view code, double value);

// Fixed-point text right-aligned in width characters (at most 255): rounded
// half away from zero to decimals >= 1 places, to an integer for 0, cut to
// the integer part for -1. A number wider than its cell keeps its first
// width characters. No "-0".
std::string FormatFixed(int32_t width, int32_t decimals, double value);

// The marker of a status value, "*" and two digits: 09 for -999, 01 to 04
// for -991 to -994, 00 for anything else; with width 4 or more preceded by
// width - 3 blanks.
std::string FormatSpecialValue(int32_t width, double code);

}  // namespace tovrin

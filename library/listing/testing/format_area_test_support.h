// Tests only (header-only): a layout area made by hand, as a section run
// leaves it for a page builder or a cell writer.
#pragma once

#include <cstdint>
#include <cstring>

#include "job/layout_records.h"

namespace tovrin::testing {

// The area at (x, y) with its two codes and its text (a cell format such as
// "F5.1"), the text cut to the field.
inline FmtArea Area(double x, double y, int32_t code1, int32_t code2, const char* text) {
    FmtArea a;
    a.x = x;
    a.y = y;
    a.code1 = code1;
    a.code2 = code2;
    std::strncpy(a.text, text, sizeof a.text - 1);
    return a;
}

// A cell of a table: its slot and kind are the area's two codes.
inline FmtArea Cell(double x, double y, int32_t slot, int32_t kind, const char* code) {
    return Area(x, y, slot, kind, code);
}
// A cell with its format only (both codes 0).
inline FmtArea Cell(double x, double y, const char* code) { return Area(x, y, 0, 0, code); }

}  // namespace tovrin::testing

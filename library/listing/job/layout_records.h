// The records a layout section fills for a page builder: areas (a place with
// two codes and a text), cells (a graph or block origin) and rose windows.
// The layout interpreter fills them; the page builders and the cell emitters
// read them. Their texts are bounded by the records: a longer text is cut on
// a character boundary by whoever fills it.
#pragma once

#include <cstdint>

namespace tovrin {

inline constexpr int32_t kAreaTextSize = 64;  // 63 bytes and the terminating zero

// One 'A' line of a section: x, y as written (without the origin), two codes
// (999 in a layout reads as -999; -999 marks an absent area) and a text, which
// is a format code or a caption. Used as a cell, code1 is the statistic slot
// and code2 the statistic kind.
struct FmtArea {
    double x = 0.0;
    double y = 0.0;
    int32_t code1 = 0;
    int32_t code2 = 0;
    char text[kAreaTextSize] = {};
};

// An origin or offset of a page builder and of a layout section: whole
// character cells.
struct LayoutOffset {
    int32_t x = 0;
    int32_t y = 0;
};

// The origin of a graph or block ('G' lines) or the centre of a rose ('W').
struct FmtCell {
    double x = 0.0;
    double y = 0.0;
};

// A rose window. directionFlag 0 draws the ring labels downward from the
// centre, any other value upward; lineCode is also the width of filled
// sectors (half-width lineCode / 28 cells). Radii are in cells.
struct FmtWindow {
    int32_t directionFlag = 0;
    int32_t lineCode = 0;
    int32_t ringCount = 0;
    int32_t innerRadius = 0;
    int32_t outerRadius = 0;
    double minimum = 0.0;
    double maximum = 0.0;
    double step = 0.0;
    char labelFormat[kAreaTextSize] = {};
};

}  // namespace tovrin

// The drawing primitives through which page builders and the layout
// interpreter put text, lines, circles, boxes and marks on a page. All
// coordinates are character cells; a cell is twice as high as wide, so the
// vertical extent of every mark is half its horizontal one. Lines, circles
// and boxes are drawn through the middle of their cells (half a cell right
// and up); text is not moved.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "draw/draw_file.h"

namespace tovrin {

inline constexpr double kRadiansPerDegree = 3.1415927 / 180.0;

// Nothing for a null text or draw 0. Align 2 centres the text on x by its
// width in bytes; align 1 writes it vertically.
void PutText(double x, double y, int32_t draw, const char* text, int32_t align);
void PutText(double x, double y, int32_t draw, std::string_view text, int32_t align);
// Nothing for line code -1.
void PutLine(double x1, double y1, double x2, double y2, int32_t lineCode);
// Nothing when radius or secondSize is 0.0.
void PutCircle(double x, double y, double radius, double secondSize, int32_t lineCode);
// A box with corners (x1, y1) and (x2, y2). 1 (nothing drawn) when the four
// coordinates add up to 0.0, else 0.
int32_t PutPolygon(double x1, double y1, double x2, double y2, int32_t widthCode, int32_t styleCode);

// Kind 0 small circle, 1 large circle, 2 cross, 3 star; others nothing.
void DrawMark(double x, double y, int32_t kind);
void DrawMarkCircle(double x, double y, double radius);
void DrawMarkCross(double x, double y, double size);
void DrawMarkStar(double x, double y, double size);
// DrawMark for many marks of one kind on the open page (the points of a
// scatter diagram): its circles are written as CircleMarks.
class MarkPen {
public:
    explicit MarkPen(int32_t kind);
    void Draw(double x, double y) {
        if (circles_)
            circles_->Put(x + 0.5, y - 0.5);
        else
            DrawMark(x, y, kind_);
    }

private:
    int32_t kind_;
    std::optional<CircleMarks> circles_;
};
// Caps at y1 and y2 of half width halfWidth, and the bar between them when
// y1 and y2 differ.
void DrawMarkBar(double x, double y1, double y2, double halfWidth, int32_t capCode, int32_t barCode);

// The mark of a value beyond its graph's scale, where its line or bar is cut
// at the edge: an arrow head of kOffScaleMarkSize with its tip at (x, y),
// pointing along (dx, dy) as the page shows it (dy in rows, which count
// twice), its two strokes back inside the graph.
inline constexpr double kOffScaleMarkSize = 0.8;
void DrawOffScaleMark(double x, double y, double dx, double dy, int32_t lineCode);

}  // namespace tovrin

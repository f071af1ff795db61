// Drawing primitives on top of the draw-file writer; see draw_primitives.h.
#include "draw/draw_primitives.h"

#include <cmath>

#include "draw/draw_file.h"
#include "text_bytes.h"

namespace tovrin {

void PutText(double x, double y, int32_t draw, const char* text, int32_t align) {
    // Building a string_view from a null pointer is undefined behaviour, so this test has to come
    // before the conversion.
    if (text == nullptr) return;
    PutText(x, y, draw, std::string_view(text), align);
}

void PutText(double x, double y, int32_t draw, std::string_view text, int32_t align) {
    // Cut at the NUL first, so that bytes behind it neither count towards the centring width nor
    // reach the page. Five bytes centred on x 20 start at 17.5.
    text = UpToNul(text);
    if (align == 2) x -= static_cast<double>(Cp932Columns(text)) / 2.0;
    if (draw == 0) return;
    WriteTX(x, y, text, align == 1 ? 5 : 0, 0);
}

void PutLine(double x1, double y1, double x2, double y2, int32_t lineCode) {
    if (lineCode == -1) return;
    WriteLN(x1 + 0.5, y1 - 0.5, x2 + 0.5, y2 - 0.5, lineCode);
}

void PutCircle(double x, double y, double radius, double secondSize, int32_t lineCode) {
    if (radius == 0.0 || secondSize == 0.0) return;
    WriteCR(x + 0.5, y - 0.5, radius, lineCode);
}

int32_t PutPolygon(double x1, double y1, double x2, double y2, int32_t widthCode, int32_t styleCode) {
    if (x1 + y1 + x2 + y2 == 0.0) return 1;
    // The corners run round the outline, since y grows down the page: (2, 3) and (10, 8) give
    // 2.5,2.5, then 10.5,2.5, then 10.5,7.5, then 2.5,7.5.
    const double xs[4] = {x1 + 0.5, x2 + 0.5, x2 + 0.5, x1 + 0.5};
    const double ys[4] = {y1 - 0.5, y1 - 0.5, y2 - 0.5, y2 - 0.5};
    WriteRE(xs, ys, widthCode, styleCode);
    return 0;
}

namespace {

// The radius of a circle mark's kind; 0.0 for a mark of lines.
double MarkRadius(int32_t kind) { return kind == 0 ? 0.17 : kind == 1 ? 0.4 : 0.0; }

}  // namespace

void DrawMark(double x, double y, int32_t kind) {
    switch (kind) {
    case 0: DrawMarkCircle(x, y, MarkRadius(0)); break;
    case 1: DrawMarkCircle(x, y, MarkRadius(1)); break;
    case 2: DrawMarkCross(x, y, 1.0); break;
    case 3: DrawMarkStar(x, y, 0.8); break;
    default: break;
    }
}

void DrawMarkCircle(double x, double y, double radius) { PutCircle(x, y, radius, radius, 1); }

MarkPen::MarkPen(int32_t kind) : kind_(kind) {
    // Kinds without a radius leave circles_ empty, which sends Draw through DrawMark. Line code 1
    // has to match DrawMarkCircle, or both ways of drawing one kind would differ.
    if (const double radius = MarkRadius(kind); radius != 0.0) circles_.emplace(radius, 1);
}

void DrawMarkCross(double x, double y, double size) {
    for (double degrees : {45.0, 135.0}) {
        double a = degrees * kRadiansPerDegree;
        // At 135 degrees the cosine is negative, so dx changes sign and the second stroke takes
        // the other diagonal.
        double dx = std::cos(a) * size * 0.5;
        double dy = std::sin(a) * size * 0.25;
        PutLine(x - dx, y + dy, x + dx, y - dy, 1);
    }
}

void DrawMarkStar(double x, double y, double size) {
    static constexpr double kTriangles[2][3] = {{-30.0, 90.0, 210.0}, {-90.0, 30.0, 150.0}};
    for (const auto& triangle : kTriangles) {
        double cx[3], cy[3];
        for (int i = 0; i < 3; ++i) {
            double a = triangle[i] * kRadiansPerDegree;
            cx[i] = x + std::cos(a) * size * 0.5;
            // Subtracted because rows count downwards: with size 0.8 at y 10 the 90 degree corner
            // lies at 9.8, and PutLine then moves it to 9.3.
            cy[i] = y - std::sin(a) * size * 0.25;
        }
        for (int i = 0; i < 3; ++i) {
            int j = (i + 1) % 3;
            PutLine(cx[i], cy[i], cx[j], cy[j], 1);
        }
    }
}

void DrawOffScaleMark(double x, double y, double dx, double dy, int32_t lineCode) {
    // On the page a row is two columns high: the head is shaped there.
    const double vx = dx, vy = 2.0 * dy;
    const double length = std::hypot(vx, vy);
    // Stops a zero direction before the division below; written this way round, the test also
    // rejects a NaN length.
    if (!(length > 0.0)) return;
    const double ux = vx / length, uy = vy / length;
    for (double degrees : {30.0, -30.0}) {
        const double a = degrees * kRadiansPerDegree;
        // Turns the unit direction by 30 degrees to either side. Pointing up (0, -1), the strokes
        // end 0.4 columns left and right of the tip and about 0.35 rows below it.
        const double bx = ux * std::cos(a) - uy * std::sin(a);
        const double by = ux * std::sin(a) + uy * std::cos(a);
        PutLine(x, y, x - bx * kOffScaleMarkSize, y - by * kOffScaleMarkSize / 2.0, lineCode);
    }
}

void DrawMarkBar(double x, double y1, double y2, double halfWidth, int32_t capCode, int32_t barCode) {
    PutLine(x - halfWidth, y1, x + halfWidth, y1, capCode);
    PutLine(x - halfWidth, y2, x + halfWidth, y2, capCode);
    // With equal ends a bar would only add a line of no length on top of the cap.
    if (y1 != y2) PutLine(x, y1, x, y2, barCode);
}

}  // namespace tovrin

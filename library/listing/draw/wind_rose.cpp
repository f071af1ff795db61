// Rose geometry and drawing; see wind_rose.h.
#include "draw/wind_rose.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "draw/draw_file.h"
#include "draw/draw_primitives.h"
#include "draw/value_format.h"

namespace tovrin {
namespace {

constexpr double kRoseLabelValue = -990.0;  // DrawRoseLabels: show the text itself
constexpr double kMissingBelow = -990.0;    // a value below this is missing

CellPoint Centre(CellPoint origin, LayoutOffset offset) { return {origin.x + offset.x, origin.y + offset.y}; }

CellPoint AtRadius(CellPoint c, double r, double degrees) {
    const double a = degrees * kRadiansPerDegree;
    return {c.x + r * std::cos(a), c.y - 0.5 * r * std::sin(a)};
}

}  // namespace

double DirectionAngle(int32_t direction) { return 67.5 - 22.5 * (direction - 1); }

int32_t RosePoint(double cx, double cy, double inner, double value, double* px, double* py, double range, double span,
                  double angle) {
    const double r = (range == 0.0 ? 0.0 : value * span / range) + inner - 1.0;
    const CellPoint p = AtRadius({cx, cy}, r, angle);
    if (px) *px = p.x;
    if (py) *py = p.y;
    return 0;
}

int32_t DrawRosePlot(std::span<const double, 16> values, CellPoint origin, const FmtWindow& window,
                     LayoutOffset offset) {
    const CellPoint c = Centre(origin, offset);
    const double span = window.outerRadius - window.innerRadius;
    CellPoint points[16];
    for (int32_t d = 1; d <= 16; ++d) {
        CellPoint& p = points[d - 1];
        RosePoint(c.x, c.y, window.innerRadius, values[static_cast<size_t>(d - 1)], &p.x, &p.y, window.maximum, span,
                  DirectionAngle(d));
    }
    // A missing value has no point: its radius of about -999 units would
    // put it across the centre, where it may well lie on the page.
    auto drawable = [&](size_t i) { return values[i] >= kMissingBelow && points[i].x >= 0.0 && points[i].y >= 0.0; };
    for (size_t i = 0; i < 16; ++i) {
        const size_t j = (i + 1) % 16;
        if (drawable(i) && drawable(j)) PutLine(points[i].x, points[i].y, points[j].x, points[j].y, window.lineCode);
    }
    return 0;
}

int32_t FillRoseSectors(std::span<const double, 16> values, CellPoint origin, const FmtWindow& window,
                        LayoutOffset offset) {
    const double range = window.maximum - window.minimum;
    if (range == 0.0) return 1;
    const CellPoint c = Centre(origin, offset);
    const double r0 = window.innerRadius - 1.0;
    const double w = window.lineCode / 28.0;
    for (int32_t d = 1; d <= 16; ++d) {
        const double value = values[static_cast<size_t>(d - 1)];
        if (!(value >= window.minimum)) continue;
        const double r = (value - window.minimum) * (window.outerRadius - window.innerRadius) / range + r0;
        const double a = DirectionAngle(d) * kRadiansPerDegree;
        const double cosA = std::cos(a), sinA = std::sin(a);
        // Corners along the direction (u) and across it (v); the inner edge
        // comes to a point on the inner circle.
        const double u[6] = {r0 - 0.07, r, r, r0 - 0.07, r0, r0 - 0.07};
        const double v[6] = {w, w, -w, -w, 0.0, w};
        double xs[6], ys[6];
        for (size_t i = 0; i < 6; ++i) {
            xs[i] = c.x + u[i] * cosA + v[i] * sinA + 0.5;
            ys[i] = c.y - 0.5 * u[i] * sinA + 0.5 * v[i] * cosA - 0.5;
        }
        WriteRE(xs, ys, 5, 6);
    }
    return 0;
}

int32_t DrawRoseFrame(CellPoint origin, const FmtWindow& window, LayoutOffset offset) {
    // Moves that keep each three-character name clear of the rose.
    static constexpr double kShift[8][2] = {{-1, -1}, {0, 0}, {-1, 1}, {-1, 1}, {-2, 1}, {-2, 0}, {-2, -1}, {-1, -1}};
    const CellPoint c = Centre(origin, offset);
    for (int32_t k = 0; k < 8; ++k) {
        const CellPoint p = AtRadius(c, window.outerRadius - 1.0, 45.0 - 45.0 * k);
        const auto* shift = kShift[k];
        // Format "A3" of the even direction codes prints " NE", " E ", ... " N ".
        PutCell("A3", 2.0 * (k + 1), p.x + shift[0], p.y + shift[1], 0);
    }
    return 0;
}

int32_t DrawRoseSpokes(CellPoint origin, const FmtWindow& window, LayoutOffset offset) {
    const CellPoint c = Centre(origin, offset);
    const double inner = window.innerRadius - 1.0;
    const double outer = window.outerRadius - 1.0;
    for (int32_t k = 0; k < 16; ++k) {
        const CellPoint a = AtRadius(c, inner, 22.5 * k);
        const CellPoint b = AtRadius(c, outer, 22.5 * k);
        PutLine(a.x, a.y, b.x, b.y, 1);
    }
    const int32_t n = std::min(window.ringCount, kMaxRoseRings);
    if (n == 0) return 0;
    const double gap = static_cast<double>(window.outerRadius - window.innerRadius) / n;
    for (int32_t j = 0; j <= n; ++j) {
        const double r = inner + j * gap;
        PutCircle(c.x, c.y, r, r, 1);
    }
    return 0;
}

int32_t DrawRoseRings(CellPoint origin, const FmtWindow& window, LayoutOffset offset, std::string_view caption) {
    const double span = window.outerRadius - window.innerRadius;
    const double range = window.maximum - window.minimum;
    const double step = window.step;
    if (!(span > 0.0) || !(range > 0.0) || !(step > 0.0)) return -1;
    const CellPoint c = Centre(origin, offset);
    const double perStep = span / (range / step);
    const double s = window.directionFlag == 0 ? 1.0 : -1.0;
    const std::string_view format(window.labelFormat, strnlen(window.labelFormat, sizeof window.labelFormat));
    // No value at the centre when the scale starts at 0 or below.
    const int32_t first = window.minimum <= 0.0 ? 1 : 0;
    for (int32_t j = first; j < first + kMaxRoseRings && j * perStep - 0.00001 <= span; ++j) {
        const std::string text = FormatCell(format, window.minimum + j * step);
        PutText(c.x, c.y + s * 0.5 * (window.innerRadius - 1.0 + j * perStep), 1, text, 2);
    }
    PutText(c.x + 3.0, c.y + s * 0.5 * window.outerRadius, 1, caption, 0);
    return 0;
}

int32_t DrawRoseLabels(std::string_view textOrFormat, double value, CellPoint origin, LayoutOffset offset,
                       int32_t position) {
    const CellPoint c = Centre(origin, offset);
    const double y = position == 0 ? c.y - 1.0 : position == 1 ? c.y + 1.0 : c.y;
    const std::string text = value == kRoseLabelValue ? std::string(textOrFormat) : FormatCell(textOrFormat, value);
    PutText(c.x, y, 1, text, 2);
    return 0;
}

}  // namespace tovrin

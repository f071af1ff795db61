// Rose geometry and drawing; see wind_rose.h.
#include "draw/wind_rose.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "draw/draw_file.h"
#include "draw/draw_primitives.h"
#include "draw/value_format.h"
#include "text_bytes.h"

namespace tovrin {
namespace {

constexpr double kRoseLabelValue = -990.0;  // DrawRoseLabels: show the text itself
constexpr double kMissingBelow = -990.0;    // a value below this is missing
// A clipped sector's end stays this far inside the ring, so that its border
// (5 canvas units wide, about a fifth of a column) does not cross it.
constexpr double kSectorBorderInset = 0.25;

CellPoint Centre(CellPoint origin, LayoutOffset offset) { return {origin.x + offset.x, origin.y + offset.y}; }

CellPoint AtRadius(CellPoint c, double r, double degrees) {
    const double a = degrees * kRadiansPerDegree;
    return {c.x + r * std::cos(a), c.y - 0.5 * r * std::sin(a)};
}

// A rose seen as it looks on the page: u columns to the east and v to the
// north of its centre, a row counting two, so that its rings are circles.
struct RosePlane {
    CellPoint c;  // the centre as lines and circles take it
    CellPoint Point(double u, double v) const { return {c.x + u, c.y - 0.5 * v}; }
    double U(CellPoint p) const { return p.x - c.x; }
    double V(CellPoint p) const { return 2.0 * (c.y - p.y); }
};

// The part of the segment from a to b inside the circle of radius r about
// the centre, as fractions t0 <= t1 along it; false when none of it is.
bool InsideCircle(double au, double av, double bu, double bv, double r, double* t0, double* t1) {
    const double du = bu - au, dv = bv - av;
    const double a = du * du + dv * dv;
    const double b = 2.0 * (au * du + av * dv);
    const double c = au * au + av * av - r * r;
    if (a == 0.0) {
        *t0 = 0.0;
        *t1 = 1.0;
        return c <= 0.0;
    }
    const double disc = b * b - 4.0 * a * c;
    if (disc < 0.0) return false;
    const double root = std::sqrt(disc);
    *t0 = std::max(0.0, (-b - root) / (2.0 * a));
    *t1 = std::min(1.0, (-b + root) / (2.0 * a));
    return *t0 < *t1;
}

// Space between a rose's rings and spokes and the texts around them. A
// ring is drawn as a circle of the page's columns, and a page's rows are not
// quite two columns high: at the top and bottom of a large ring the names
// keep a wider gap.
constexpr double kRoseTextGap = 0.3;
constexpr double kRoseNameRowGap = 0.6;

// A text whose box (its columns wide, a row high) has its centre at (u, v)
// of the plane. Texts stand in their cells as written: the box of a text at
// (x, y) runs from x to x + columns and from y - 1 to y.
void PutRoseText(const RosePlane& plane, double u, double v, std::string_view text) {
    const double columns = static_cast<double>(Cp932Columns(text));
    // The plane's centre is half a cell right of and above the cell centre
    // of lines; texts are not moved so.
    const CellPoint at = plane.Point(u, v);
    PutText(at.x + 0.5 - columns / 2.0, at.y, 1, text, 0);
}

// Where a text a row high (2 on the plane) stands beside a spoke, from
// nearU to farU across it, in the band between the rings of radius inner and
// outer: the distance along the spoke of its edge nearer the centre, its
// corners clear of both rings, as close to the outer ring (hugOuter) or to
// the inner one as that allows, else midway between them.
double BandPlacement(double inner, double outer, double nearU, double farU, bool hugOuter) {
    const double g = kRoseTextGap;
    const double lowest = std::sqrt(std::max(0.0, (inner + g) * (inner + g) - nearU * nearU));
    const double highest = std::sqrt(std::max(0.0, (outer - g) * (outer - g) - farU * farU)) - 2.0;
    if (lowest > highest) return (lowest + highest) / 2.0;
    return hugOuter ? highest : lowest;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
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
    const RosePlane plane{c};
    const double span = window.outerRadius - window.innerRadius;
    // The outer ring: a value beyond the window's maximum is cut there.
    const double ring = window.outerRadius - 1.0;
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
        if (!drawable(i) || !drawable(j)) continue;
        const double au = plane.U(points[i]), av = plane.V(points[i]);
        const double bu = plane.U(points[j]), bv = plane.V(points[j]);
        double t0 = 0.0, t1 = 1.0;
        if (!InsideCircle(au, av, bu, bv, ring, &t0, &t1)) continue;
        const CellPoint from = plane.Point(au + t0 * (bu - au), av + t0 * (bv - av));
        const CellPoint to = plane.Point(au + t1 * (bu - au), av + t1 * (bv - av));
        PutLine(from.x, from.y, to.x, to.y, window.lineCode);
    }
    // A direction beyond the scale: an arrow head at the ring, pointing out.
    for (size_t i = 0; i < 16; ++i) {
        if (!drawable(i) || std::hypot(plane.U(points[i]), plane.V(points[i])) <= ring) continue;
        const double a = DirectionAngle(static_cast<int32_t>(i) + 1) * kRadiansPerDegree;
        const CellPoint tip = plane.Point(ring * std::cos(a), ring * std::sin(a));
        DrawOffScaleMark(tip.x, tip.y, std::cos(a), -0.5 * std::sin(a), window.lineCode);
    }
    return 0;
}

int32_t FillRoseSectors(std::span<const double, 16> values, CellPoint origin, const FmtWindow& window,
                        LayoutOffset offset) {
    const double range = window.maximum - window.minimum;
    if (range == 0.0) return 1;
    const CellPoint c = Centre(origin, offset);
    const double r0 = window.innerRadius - 1.0;
    const double ring = window.outerRadius - 1.0;
    const double w = window.lineCode / 28.0;
    for (int32_t d = 1; d <= 16; ++d) {
        const double value = values[static_cast<size_t>(d - 1)];
        if (!(value >= window.minimum)) continue;
        double r = (value - window.minimum) * (window.outerRadius - window.innerRadius) / range + r0;
        // A value beyond the scale ends its sector inside the outer ring,
        // the sector's border included, and says so with a mark there.
        const bool beyond = r > ring;
        if (beyond) r = std::sqrt(std::max(0.0, ring * ring - w * w)) - kSectorBorderInset;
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
        if (beyond) {
            const CellPoint tip = AtRadius(c, ring, DirectionAngle(d));
            DrawOffScaleMark(tip.x, tip.y, cosA, -0.5 * sinA, 1);
        }
    }
    return 0;
}

int32_t DrawRoseFrame(CellPoint origin, const FmtWindow& window, LayoutOffset offset) {
    const RosePlane plane{Centre(origin, offset)};
    const double ring = window.outerRadius - 1.0;
    const double g = kRoseTextGap;
    for (int32_t k = 0; k < 8; ++k) {
        // Format "A3" of the even direction codes prints " NE", " E ", ... " N ".
        const std::string name = FormatCell("A3", 2.0 * (k + 1));
        const std::string_view text = Trimmed(name);
        const double half = static_cast<double>(Cp932Columns(text)) / 2.0;  // half its width
        const double degrees = 45.0 - 45.0 * k;
        const double a = degrees * kRadiansPerDegree;
        double u = 0.0, v = 0.0;
        // Each name stands just outside the ring, close to it, so that roses
        // one above the other keep a row between one's S and the next one's
        // N. E and W stand beside their spoke's end, E below it and W above:
        // roses side by side leave too few columns for a rose's E and the
        // next one's W on one row.
        switch (k) {
        case 7:  // N
            u = 0.0, v = ring + kRoseNameRowGap + 1.0;
            break;
        case 1:  // E
            u = ring + g + half, v = -(g + 1.0);
            break;
        case 3:  // S
            u = 0.0, v = -(ring + kRoseNameRowGap + 1.0);
            break;
        case 5:  // W
            u = -(ring + g + half), v = g + 1.0;
            break;
        default: {  // on their diagonal, the box's nearest corner clear of the ring
            const double reach = ring + g + std::fabs(std::cos(a)) * half + std::fabs(std::sin(a)) * 1.0;
            u = reach * std::cos(a), v = reach * std::sin(a);
            break;
        }
        }
        PutRoseText(plane, u, v, text);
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
    const RosePlane plane{c};
    const double perStep = span / (range / step);
    const bool down = window.directionFlag == 0;
    const double s = down ? 1.0 : -1.0;
    const double g = kRoseTextGap;
    const std::string_view format(window.labelFormat, strnlen(window.labelFormat, sizeof window.labelFormat));
    // No value at the centre when the scale starts at 0 or below.
    const int32_t first = window.minimum <= 0.0 ? 1 : 0;
    for (int32_t j = first; j < first + kMaxRoseRings && j * perStep - 0.00001 <= span; ++j) {
        const std::string value = FormatCell(format, window.minimum + j * step);
        const std::string_view text = Trimmed(value);
        const double half = static_cast<double>(Cp932Columns(text)) / 2.0;
        const double r = window.innerRadius - 1.0 + j * perStep;
        // Each value stands by its ring, just inside it, beside the spoke
        // (down the south spoke on its east side, up the north one on its
        // west side, clear of the caption): neither the spoke nor a ring
        // runs through it. The innermost ring's value, when the scale does
        // not start at 0, stands just outside it on the other side, leaving
        // the centre to the rose's own labels.
        const bool inner = j == 0;
        const double side = (down ? 1.0 : -1.0) * (inner ? -1.0 : 1.0);
        const double edge = inner ? BandPlacement(r, r + perStep, g, g + 2.0 * half, false)
                                  : BandPlacement(r - perStep, r, g, g + 2.0 * half, true);
        PutRoseText(plane, side * (g + half), -s * (edge + 1.0), text);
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

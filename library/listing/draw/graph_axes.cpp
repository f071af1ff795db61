// Graph axes and plotting; see graph_axes.h.
#include "draw/graph_axes.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "draw/draw_primitives.h"
#include "item_codes.h"
#include "list_column.h"
#include "literals.h"
#include "numbers.h"
#include "draw/value_format.h"

namespace tovrin {
namespace {

// Tick values are sums of steps; a tick that rounding puts a hair past the
// end still counts.
constexpr double kTickTolerance = 0.00001;
constexpr double kMissingBelow = -990.0;
constexpr int32_t kMaxClassLabels = 40;

bool Usable(const AxisRecord& axis) {
    return axis.step != 0.0 && std::isfinite(axis.step) && std::isfinite(axis.minimum) && std::isfinite(axis.maximum);
}

// Number of tick values of a numeric axis, counted from the minimum towards
// the maximum in steps of step, both ends included. A negative step never
// gets there and has none.
int32_t TickCount(const AxisRecord& axis) {
    if (axis.step < 0.0) return 0;
    const bool rising = axis.minimum < axis.maximum;
    int32_t count = 0;
    while (count < kMaxAxisTicks) {
        const double value = axis.minimum + (rising ? count : -count) * axis.step;
        if (rising ? value > axis.maximum + kTickTolerance : value < axis.maximum - kTickTolerance) break;
        ++count;
    }
    return count;
}

double TickValue(const AxisRecord& axis, int32_t t) {
    return axis.minimum + (axis.minimum < axis.maximum ? t : -t) * axis.step;
}

// n x m positions; a negative or overflowing product is none.
int64_t Positions(int32_t n, int32_t m) {
    const int64_t count = static_cast<int64_t>(n) * m;
    return count > 0 ? count : 0;
}

// The page coordinates of a series on an axis pair.
struct SeriesFrame {
    double x0 = 0.0;
    double base = 0.0;
    double sx = 0.0;
    double sy = 0.0;
    double yMinimum = 0.0;
    double yMaximum = 0.0;
    int32_t lead = 0;

    SeriesFrame(int64_t positions, int32_t lead_, int32_t trail, CellPoint origin, std::span<const AxisRecord, 2> axes,
                double dy)
        : x0(origin.x), base(origin.y + dy), yMinimum(axes[1].minimum), yMaximum(axes[1].maximum), lead(lead_) {
        GraphScale(axes[0].length, axes[1].length, static_cast<double>(positions + lead + trail - 1),
                   axes[1].maximum - axes[1].minimum, &sx, &sy);
    }
    double X(int64_t i) const { return x0 + static_cast<double>(i + lead) * sx; }
    double Y(double value) const { return base - (value - yMinimum) * sy; }
    // The graph's rows, from the top of the y axis to its bottom.
    double Top() const { return std::min(Y(yMinimum), Y(yMaximum)); }
    double Bottom() const { return std::max(Y(yMinimum), Y(yMaximum)); }
    double Clipped(double y) const { return std::clamp(y, Top(), Bottom()); }
};

// Where a bar is cut at the top or bottom of its graph: the mark that its
// value is beyond the scale, pointing out of the graph. Nothing for a y
// inside it.
void MarkOffScale(const SeriesFrame& f, double x, double y, int32_t lineCode) {
    if (y < f.Top()) DrawOffScaleMark(x, f.Top(), 0.0, -1.0, lineCode);
    if (y > f.Bottom()) DrawOffScaleMark(x, f.Bottom(), 0.0, 1.0, lineCode);
}

// Line code of a range bar by the series kind.
int32_t BarCode(int32_t kind) {
    switch (kind) {
    case 1:
    case 5:
        return 1;
    case 2:
    case 6:
        return 2;
    case 3:
    case 7:
        return 3;
    case 4:
    case 8:
        return 4;
    case 14:
    case 16:
        return 14;
    default:
        return 1;
    }
}

bool Measured(double value) { return value >= kMissingBelow; }

}  // namespace

int32_t DrawValueAxis(CellPoint origin, const AxisRecord& axis, std::span<const std::string> labels, double dy,
                      int32_t lead, int32_t trail) {
    if (!Usable(axis)) return -1;
    const double steps = (axis.maximum - axis.minimum) / axis.step + lead + trail - 1;
    const double u = steps != 0.0 ? (axis.length - 1) / steps : 0.0;
    const double y = origin.y + dy;
    PutLine(origin.x, y, origin.x + axis.length - 1, y, 1);
    // A negative step on a rising axis would never reach the maximum.
    if (axis.step < 0.0 && axis.minimum < axis.maximum) return 0;
    for (int32_t k = 0; k < kMaxAxisTicks; ++k) {
        // Position 0 is labelled even when the axis has no range; the
        // maximum itself is not a position.
        if (k > 0 && !(axis.minimum + k * axis.step < axis.maximum)) break;
        const double x = origin.x + (lead + k) * u;
        if (static_cast<size_t>(k) < labels.size()) PutText(x, y + 1, 1, labels[static_cast<size_t>(k)], 2);
        PutLine(x, y, x, y - 0.5, 1);
    }
    return 0;
}

int32_t DrawClassAxis(CellPoint origin, const AxisRecord& axis, double dy, int32_t start, int32_t wrap, int32_t shown,
                      int32_t lead, int32_t trail) {
    std::vector<std::string> labels;
    const double last = std::trunc(axis.maximum) - (start != 0 ? 1 : 0);
    int64_t v = start;
    for (int32_t k = 0; k < kMaxClassLabels && k <= last; ++k) {
        const bool blank = shown >= 0 && k >= shown;
        labels.push_back(FormatCell(blank ? std::string_view("B4") : LabelFormat(axis), static_cast<double>(v)));
        ++v;
        if (v > wrap) v = start != 0 ? 1 : 0;
    }
    DrawValueAxis(origin, axis, labels, dy, lead, trail);
    return 0;
}

int32_t DrawMonthAxis(const ListColumn& column, CellPoint origin, std::span<const AxisRecord, 2> axes,
                      int32_t yearOrder, int32_t trail, std::span<const int32_t, 2> offset) {
    int32_t month = yearOrder == 1 ? 4 : column.start.month;
    // A start month that is no month counts as the report year's April.
    if (month < 1 || month > 12) month = 4;
    std::vector<std::string> labels;
    for (int32_t k = 0; k < 12; ++k) {
        labels.push_back(FormatInt(month));
        month = month % 12 + 1;
    }
    labels.push_back(lit::Cp932(lit::kYearTotal));
    DrawValueAxis(origin, axes[0], labels, offset[1], 1, trail);
    DrawYAxis(origin, axes[1], offset[1], 0);
    return 1;
}

int32_t DrawXAxis(CellPoint origin, const AxisRecord& axis, double dy, int32_t top, int32_t lead, int32_t trail) {
    if (!Usable(axis)) return -1;
    const double steps = (axis.maximum - axis.minimum) / axis.step + lead + trail;
    const double u = steps != 0.0 ? (axis.length - 1) / steps : 0.0;
    double y = origin.y + dy;
    if (top != 0) y -= top - 1;
    PutLine(origin.x, y, origin.x + axis.length - 1, y, 1);
    const int32_t ticks = TickCount(axis);
    for (int32_t t = 0; t < ticks; ++t) {
        const double x = origin.x + (lead + t) * u;
        PutLine(x, y, x, top == 0 ? y - 0.5 : y + 0.5, 1);
        PutText(x, top == 0 ? y + 1 : y - 1, 1, FormatCell(LabelFormat(axis), TickValue(axis, t)), 2);
    }
    return 0;
}

int32_t DrawYAxis(CellPoint origin, const AxisRecord& axis, double dy, int32_t right) {
    if (!Usable(axis)) return -1;
    const double steps = (axis.maximum - axis.minimum) / axis.step;
    const double v = steps != 0.0 ? (2.0 * axis.length - 2.0) / steps : 0.0;
    const double base = origin.y + dy;
    const double x = origin.x + (right != 0 ? right - 1 : 0);
    PutLine(x, base, x, base - axis.length + 1, 1);
    const int32_t ticks = TickCount(axis);
    for (int32_t t = 0; t < ticks; ++t) {
        // Two steps of v per row: a cell is twice as high as wide.
        const double y = base - t * v / 2.0;
        PutLine(x, y, right == 0 ? x + 1 : x - 1, y, 1);
        const std::string label = FormatCell(LabelFormat(axis), TickValue(axis, t));
        const double length = static_cast<double>(label.size());
        PutText(right == 0 ? x - length - 1 : x + length - 1, y, 1, label, 0);
    }
    return 0;
}

int32_t GraphScale(double xLength, double yLength, double xRange, double yRange, double* sx, double* sy) {
    // Without a range a graph has no scale; its points collapse onto the
    // origin's row or column rather than running off the page.
    *sx = xRange != 0.0 ? (xLength - 1) / xRange : 0.0;
    *sy = yRange != 0.0 ? (yLength - 1) / yRange : 0.0;
    return 0;
}

int32_t GraphPoint(double x0, double y0, double* px, double* py, double vx, double vy, double sx, double sy) {
    *px = vx == -999.0 ? -999.0 : x0 + vx * sx;
    *py = vy == -999.0 ? -999.0 : y0 - vy * sy;
    return 0;
}

int32_t PlotLine(int32_t n, int32_t m, int32_t lead, int32_t trail, std::span<const double> values, CellPoint origin,
                 std::span<const AxisRecord, 2> axes, int32_t lineCode, double dy) {
    const int64_t positions = Positions(n, m);
    const SeriesFrame f(positions, lead, trail, origin, axes, dy);
    const int64_t count = std::min<int64_t>(positions, static_cast<int64_t>(values.size()));
    for (int64_t i = 0; i + 1 < count; ++i) {
        const double v = values[static_cast<size_t>(i)];
        if (!Measured(v)) continue;
        const double next = values[static_cast<size_t>(i + 1)];
        if (Measured(next))
            PutLine(f.X(i), f.Y(v), f.X(i + 1), f.Y(next), lineCode);
        else if (i == 0 || !Measured(values[static_cast<size_t>(i - 1)]))
            DrawMark(f.X(i), f.Y(v), 0);
    }
    return 0;
}

int32_t PlotBars(int32_t n, int32_t m, int32_t lead, int32_t trail, std::span<const double> values, CellPoint origin,
                 std::span<const AxisRecord, 2> axes, int32_t styleCode, double dy, double width) {
    const int64_t positions = Positions(n, m);
    const SeriesFrame f(positions, lead, trail, origin, axes, dy);
    const int64_t count = std::min<int64_t>(positions, static_cast<int64_t>(values.size()));
    // The zero line may lie outside the graph (an axis from 40 up): bars
    // then stand on the graph's edge.
    const double zero = f.Clipped(f.Y(0.0));
    for (int64_t i = 0; i < count; ++i) {
        const double v = values[static_cast<size_t>(i)];
        if (v == 0.0 || !(v > kMissingBelow)) continue;
        const double x = f.X(i);
        const double end = f.Clipped(f.Y(v));
        if (end != zero) PutPolygon(x - width / 2.0, zero, x + width / 2.0, end, 5, styleCode);
        MarkOffScale(f, x, f.Y(v), 1);
    }
    return 0;
}

int32_t PlotRangeBars(int32_t n, int32_t m, int32_t lead, int32_t trail, std::span<const double> values,
                      CellPoint origin, std::span<const AxisRecord, 2> axes, int32_t kind, double dy) {
    const int64_t positions = Positions(n, m);
    const SeriesFrame f(positions, lead, trail, origin, axes, dy);
    const int64_t count = std::min<int64_t>(positions, static_cast<int64_t>(values.size() / 3));
    for (int64_t i = 0; i < count; ++i) {
        const double low = values[static_cast<size_t>(3 * i)];
        const double middle = values[static_cast<size_t>(3 * i + 1)];
        const double high = values[static_cast<size_t>(3 * i + 2)];
        if (!(low >= 0.0 && high >= 0.0)) continue;
        const double x = f.X(i);
        // A missing middle has no place on the axis, whatever its minimum;
        // one beyond the scale is not drawn.
        if (Measured(middle) && middle - f.yMinimum != -999.0 && f.Clipped(f.Y(middle)) == f.Y(middle))
            DrawMarkCircle(x, f.Y(middle), 0.4);
        const double y1 = f.Y(low), y2 = f.Y(high);
        if (f.Clipped(y1) == y1 && f.Clipped(y2) == y2) {
            DrawMarkBar(x, y1, y2, 0.7, 5, BarCode(kind));
            continue;
        }
        // Cut at the graph's edge: the cut end gets the off-scale mark in
        // place of its cap.
        for (const double y : {y1, y2}) {
            if (f.Clipped(y) == y)
                PutLine(x - 0.7, y, x + 0.7, y, 5);
            else
                MarkOffScale(f, x, y, 5);
        }
        if (f.Clipped(y1) != f.Clipped(y2)) PutLine(x, f.Clipped(y1), x, f.Clipped(y2), BarCode(kind));
    }
    return 0;
}

int32_t PlotMarks(int32_t n, int32_t m, int32_t lead, int32_t trail, std::span<const double> values, CellPoint origin,
                  std::span<const AxisRecord, 2> axes, int32_t kind, double dy, int32_t options) {
    const int64_t positions = Positions(n, m);
    const SeriesFrame f(positions, lead, trail, origin, axes, dy);
    const int64_t count = std::min<int64_t>(positions, static_cast<int64_t>(values.size() / 6));
    for (int64_t i = 0; i < count; ++i) {
        const std::span<const double> v = values.subspan(static_cast<size_t>(6 * i), 6);
        if (!std::all_of(v.begin(), v.end(), [](double x) { return x >= 0.0; })) continue;
        const double x = f.X(i);
        if (options & 1) DrawMarkBar(x, f.Y(v[2]), f.Y(v[0]), 0.5, kind, BarCode(kind));
        if (options & 2) {
            DrawMarkStar(x, f.Y(v[3]), 1.0);
            DrawMarkStar(x, f.Y(v[4]), 1.0);
        }
        if (options & 4) DrawMarkCross(x, f.Y(v[5]), 1.0);
        if (options & 8) DrawMarkCircle(x, f.Y(v[1]), 0.4);
    }
    return 0;
}

int32_t PlotPoints(int32_t n, std::span<const double> xs, std::span<const double> ys, CellPoint origin,
                   std::span<const AxisRecord, 2> axes, std::span<const int32_t, 2> offset, int32_t markKind) {
    const AxisRecord& ax = axes[0];
    const AxisRecord& ay = axes[1];
    double sx = 0.0, sy = 0.0;
    GraphScale(ax.length, ay.length, ax.maximum - ax.minimum, ay.maximum - ay.minimum, &sx, &sy);
    const int64_t count =
        std::min<int64_t>({std::max<int64_t>(n, 0), static_cast<int64_t>(xs.size()), static_cast<int64_t>(ys.size())});
    MarkPen pen(markKind);
    for (int64_t i = 0; i < count; ++i) {
        const double x = xs[static_cast<size_t>(i)];
        const double y = ys[static_cast<size_t>(i)];
        if (!(x >= ax.minimum && x <= ax.maximum && y >= ay.minimum && y <= ay.maximum)) continue;
        pen.Draw(origin.x + offset[0] + (x - ax.minimum) * sx, origin.y + offset[1] - (y - ay.minimum) * sy);
    }
    return 0;
}

int32_t PlotHistogram(int32_t n, int32_t m, int32_t lead, int32_t trail, std::span<double> values, CellPoint origin,
                      std::span<const AxisRecord, 2> axes, int32_t lineCode, double dy, int32_t upright) {
    const int64_t positions = Positions(n, m);
    const int64_t count = std::min<int64_t>(positions, static_cast<int64_t>(values.size()));
    for (int64_t i = 0; i < count; ++i)
        if (values[static_cast<size_t>(i)] < kMissingBelow) values[static_cast<size_t>(i)] = -999.0;

    const double classes = static_cast<double>(positions + lead + trail - 1);
    const double x0 = origin.x;
    const double base = origin.y + dy;
    double sx = 0.0, sy = 0.0;
    if (upright == 0) {
        // Classes up the y axis, values along x; every line is drawn half a
        // class up, so that a class's edge runs through its middle.
        GraphScale(axes[0].length, axes[1].length, axes[0].maximum - axes[0].minimum, classes, &sx, &sy);
        const double up = sy / 2.0;
        double px = x0, py = base - sy;
        for (int64_t i = 0; i < count; ++i) {
            const double v = values[static_cast<size_t>(i)];
            if (!Measured(v)) {
                px = x0;
                py = base - static_cast<double>(i + 2) * sy;
                continue;
            }
            const double ax = x0 + (v - axes[0].minimum) * sx;
            const double ay = base - static_cast<double>(i + 1) * sy;
            const double by = base - static_cast<double>(i + 2) * sy;
            if (ax != px) PutLine(px, py - up, ax, ay - up, lineCode);
            PutLine(ax, ay - up, ax, by - up, lineCode);
            px = ax;
            py = by;
        }
    } else {
        GraphScale(axes[0].length, axes[1].length, classes, axes[1].maximum - axes[1].minimum, &sx, &sy);
        const double left = sx / 2.0;
        double px = x0 + sx, py = base;
        for (int64_t i = 0; i < count; ++i) {
            const double v = values[static_cast<size_t>(i)];
            if (!Measured(v)) {
                px = x0 + static_cast<double>(i + 2) * sx;
                py = base;
                continue;
            }
            const double ax = x0 + static_cast<double>(i + 1) * sx;
            const double ay = base - (v - axes[1].minimum) * sy;
            const double bx = x0 + static_cast<double>(i + 2) * sx;
            if (ay != py) PutLine(px - left, py, ax - left, ay, lineCode);
            PutLine(ax - left, ay, bx - left, ay, lineCode);
            px = bx;
            py = ay;
        }
    }
    return 0;
}

int32_t PlotWindArrows(int32_t n, int32_t m, int32_t lead, int32_t trail, std::span<const double> directions,
                       CellPoint origin, std::span<const AxisRecord, 2> axes, int32_t row, int32_t large) {
    const int64_t positions = Positions(n, m);
    const SeriesFrame f(positions, lead, trail, origin, axes, 0.0);
    const int64_t count = std::min<int64_t>(positions, static_cast<int64_t>(directions.size()));
    const double y = origin.y + row - axes[1].length - 1;
    const double size = large == 1 ? 1.3 : 2.0;
    for (int64_t i = 0; i < count; ++i) {
        const double d = directions[static_cast<size_t>(i)];
        // Only 1 to 17 draw; anything else (missing, or no number) is skipped
        // before it is made an integer.
        if (!(d >= 1.0 && d < 18.0)) continue;
        DrawWindArrow(f.X(i), y, static_cast<int32_t>(d), size);
    }
    return 0;
}

int32_t DrawWindArrow(double x, double y, int32_t direction, double size) {
    if (direction == kCalmDirection) {
        PutText(x, y, 1, size >= 2.0 ? lit::Cp932(lit::kCalmArrow) : std::string("c"), 0);
        return 0;
    }
    if (direction < 1 || direction > 16) return 0;
    const double a = 67.5 - (direction - 1) * 22.5;
    const double ra = a * kRadiansPerDegree;
    // Angle a points where the wind comes from; the head is at T, the end
    // away from it, so that the arrow shows where the wind blows to.
    const double tx = x - 0.5 * size * std::cos(ra);
    const double ty = y + 0.25 * size * std::sin(ra);
    PutLine(tx, ty, x + 0.5 * size * std::cos(ra), y - 0.25 * size * std::sin(ra), 1);
    const double r1 = (a - 30.0) * kRadiansPerDegree;
    const double r2 = (60.0 - a) * kRadiansPerDegree;
    PutLine(tx, ty, tx + 0.5 * std::cos(r1), ty - 0.25 * std::sin(r1), 1);
    PutLine(tx, ty, tx + 0.5 * std::sin(r2), ty - 0.25 * std::cos(r2), 1);
    return 0;
}

}  // namespace tovrin

// The chart renderer: turns the canvas model into surface calls.
#include "chart/chart_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ambrix {
namespace {

// A tick loop never runs away on a tiny step against a huge range.
constexpr int kMaxTicks = 1000;

// The corners run round the rectangle in order, so joining each to the next and the last to the
// first gives its outline; another order would make the sides cross.
std::vector<QPointF> RectPoints(const QRectF& r) {
    return {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
}

void DrawArea(const ChartArea& area, ChartSurface& surface) {
    if (!area.visible) return;
    if (!area.background.PaintsAnything() && !area.border.Draws()) return;
    const auto corners = RectPoints(area.Rect());
    surface.Polygon(corners, area.background, area.border, true);
}

// The points are in the values of the polygon's area and are mapped here before drawing. A hidden
// polygon, one with fewer than two points or one whose area is not found draws nothing.
void DrawPolygonItem(const ChartCanvas& canvas, const ChartPolygon& polygon, ChartSurface& surface) {
    if (!polygon.visible || polygon.points.size() < 2) return;
    const ChartArea* area = canvas.Area(polygon.area);
    if (area == nullptr) return;
    std::vector<QPointF> mapped;
    mapped.reserve(polygon.points.size());
    for (const QPointF& p : polygon.points) {
        auto m = area->Map(p);
        // One point that cannot be mapped drops the whole polygon: leaving out just that point
        // would join its neighbours by an edge that is not in the data.
        if (!m) return;
        mapped.push_back(*m);
    }
    // Two points make no area: only a border can show.
    const ChartFill fill = mapped.size() < 3 ? ChartFill{FillPattern::Solid, Qt::black, Qt::black, true} : polygon.fill;
    if (!fill.PaintsAnything() && !polygon.border.Draws()) return;
    surface.Polygon(mapped, fill, polygon.border, polygon.autoClose);
}

// Size is the full width of the marker, centred on the point. Circle and square are filled without
// a border; the cross has no inside and uses the pen alone.
void DrawMarker(MarkerKind kind, QPointF at, double size, const QColor& color, ChartSurface& surface) {
    const double h = size / 2.0;
    // The stroke grows with the marker but is never thinner than 1: size 12 gives 2, size 3 would
    // give 0.5 and gets 1.
    const ChartPen pen{LineStyle::Solid, std::max(1.0, size / 6.0), color};
    const ChartFill fill{FillPattern::Solid, color, color, false};
    switch (kind) {
    case MarkerKind::None:
        break;
    case MarkerKind::Circle:
        surface.Ellipse(QRectF(at.x() - h, at.y() - h, size, size), fill, ChartPen{LineStyle::None, 0.0});
        break;
    case MarkerKind::Square: {
        const auto corners = RectPoints(QRectF(at.x() - h, at.y() - h, size, size));
        surface.Polygon(corners, fill, ChartPen{LineStyle::None, 0.0}, true);
        break;
    }
    case MarkerKind::Cross: {
        const QPointF a[] = {QPointF(at.x() - h, at.y() - h), QPointF(at.x() + h, at.y() + h)};
        const QPointF b[] = {QPointF(at.x() - h, at.y() + h), QPointF(at.x() + h, at.y() - h)};
        // Two separate strokes: a single polyline through the four points would also draw a side
        // between the arms.
        surface.Polyline(a, pen);
        surface.Polyline(b, pen);
        break;
    }
    }
}

void DrawPlot(const ChartCanvas& canvas, const PlotSeries& plot, ChartSurface& surface) {
    if (!plot.visible) return;
    const ChartArea* area = canvas.Area(plot.area);
    // Mapping the zero point tests the area once, and the loops below dereference Map without a
    // test of their own. This relies on Map failing because of the area, not because of the point
    // given to it.
    if (area == nullptr || !area->Map(QPointF())) return;

    // The line, run by run between breaks.
    if (plot.pen.Draws()) {
        std::vector<QPointF> run;
        // Draws the points gathered since the last gap and starts afresh. Points A, B, gap, C,
        // gap, D, E give the lines A-B and D-E; C alone makes no line, but the second loop still
        // gives it its marker and label.
        auto flush = [&] {
            if (run.size() >= 2) surface.Polyline(run, plot.pen);
            run.clear();
        };
        for (int i = 0; i < plot.DataCount(); ++i) {
            const QPointF p = plot.Point(i);
            if (IsChartGap(p)) {
                flush();
                continue;
            }
            run.push_back(*area->Map(p));
        }
        // The last run has no gap after it to end it.
        flush();
    }
    // A second pass, so that markers and labels lie over the whole line. Markers take the pen's
    // colour even when the pen itself draws no line.
    for (int i = 0; i < plot.DataCount(); ++i) {
        const QPointF p = plot.Point(i);
        if (IsChartGap(p)) continue;
        const QPointF at = *area->Map(p);
        if (plot.marker != MarkerKind::None) DrawMarker(plot.marker, at, plot.markerSize, plot.pen.color, surface);
        const PointLabel& label = plot.Label(i);
        if (label.shown && !label.text.isEmpty())
            surface.Text(at, label.text, plot.labelFont, label.placement, plot.labelColor);
    }
}

// Items are boxes in the values of the area, placed by their centre or by a corner. The fill and
// pen belong to the series, so when neither shows anything no item needs to be looked at.
void DrawShapes(const ChartCanvas& canvas, const ShapeSeries& shapes, ChartSurface& surface) {
    if (!shapes.visible) return;
    if (!shapes.fill.PaintsAnything() && !shapes.pen.Draws()) return;
    const ChartArea* area = canvas.Area(shapes.area);
    if (area == nullptr || !area->Map(QPointF())) return;
    const double kx = area->ScaleX();
    const double ky = area->ScaleY();
    for (int i = 0; i < shapes.DataCount(); ++i) {
        const ShapeItem& item = shapes.Item(i);
        QRectF box;
        if (shapes.anchor == ShapeAnchor::Centre) {
            const QPointF c = *area->Map(QPointF(item.x, item.y));
            // Around a centre the sign of a size means nothing, so it is dropped: a centre mapped
            // to x 100 with width -4 at 10 units per value gives a box from 80 to 120.
            const double w = std::abs(item.width) * kx;
            const double h = std::abs(item.height) * ky;
            box = QRectF(c.x() - w / 2.0, c.y() - h / 2.0, w, h);
        } else {
            box = QRectF(*area->Map(QPointF(item.x, item.y)),
                         *area->Map(QPointF(item.x + item.width, item.y + item.height)))
                      .normalized();
        }
        // Only a box without any extent is skipped. One that is flat in a single direction, such
        // as a bar of value zero, still goes to the surface, where its border can show as a line.
        if (box.width() <= 0.0 && box.height() <= 0.0) continue;
        if (shapes.kind == ShapeKind::Ellipse) {
            surface.Ellipse(box, shapes.fill, shapes.pen);
        } else {
            const auto corners = RectPoints(box);
            surface.Polygon(corners, shapes.fill, shapes.pen, true);
        }
    }
}

void DrawAxis(const ChartAxis& axis, ChartSurface& surface) {
    if (!axis.visible) return;
    const ChartArea& area = axis.area();
    if (!area.Map(QPointF())) return;
    const QRectF r = area.Rect();
    const bool vertical = axis.vertical();
    if (axis.pen.Draws()) {
        const QPointF line[] = {vertical ? r.topLeft() : r.bottomLeft(), vertical ? r.bottomLeft() : r.bottomRight()};
        surface.Polyline(line, axis.pen);
    }
    // Without a positive step there are no ticks, grid or labels, only the axis line drawn above.
    if (axis.majorStep <= 0.0) return;
    const double start = axis.StartValue();
    const double end = axis.EndValue();
    // Ticks are counted upwards from the smaller end, so a reversed axis gets them too: from 10 to
    // 0 with step 5 they stand at 0, 5 and 10. They start at that end and not at a multiple of the
    // step: 3 to 10 with step 5 gives 3 and 8.
    const double lo = std::min(start, end);
    const double hi = std::max(start, end);
    // Allowance for rounding, tiny beside the step. With step 0.1 and end 0.3 the last tick comes
    // out as 0.30000000000000004 and would be lost without it.
    const double eps = axis.majorStep * 1e-9;
    TextPlacement tickText;
    tickText.h = vertical ? HAlign::Right : HAlign::Center;
    tickText.v = vertical ? VAlign::Center : VAlign::Top;
    for (int k = 0; k < kMaxTicks; ++k) {
        // Multiplied out for each tick, since adding the step repeatedly would pile up rounding
        // errors.
        const double v = lo + k * axis.majorStep;
        if (v > hi + eps) break;
        // Only the coordinate along the axis comes from Map; the other is pinned to the left or
        // bottom edge of the area, where the axis line runs.
        const QPointF at = vertical ? QPointF(r.left(), area.Map(QPointF(area.leftValue, v))->y())
                                    : QPointF(area.Map(QPointF(v, area.bottomValue))->x(), r.bottom());
        if (axis.grid.Draws()) {
            const QPointF across[] = {at, vertical ? QPointF(r.right(), at.y()) : QPointF(at.x(), r.top())};
            surface.Polyline(across, axis.grid);
        }
        // Needed even when no tick is drawn, because the label is placed from it.
        const QPointF outer = vertical ? QPointF(at.x() - axis.tickLength, at.y())
                                       : QPointF(at.x(), at.y() + axis.tickLength);
        if (axis.pen.Draws() && axis.tickLength > 0.0) {
            const QPointF tick[] = {at, outer};
            surface.Polyline(tick, axis.pen);
        }
        if (axis.tickLabels) {
            // A tick meant to be zero can miss it by rounding: -0.3 plus three steps of 0.1 gives
            // about 6e-17. It is set to exactly zero so that many decimals show no stray digits
            // and a tiny negative value no minus sign.
            const double shown = std::abs(v) < eps ? 0.0 : v;
            // The gap after the tick is half its length: with a tick of 6 the text is placed 9
            // from the edge.
            const QPointF textAt = vertical ? QPointF(outer.x() - axis.tickLength / 2.0, outer.y())
                                            : QPointF(outer.x(), outer.y() + axis.tickLength / 2.0);
            surface.Text(textAt, QString::number(shown, 'f', axis.decimals), axis.labelFont, tickText, axis.pen.color);
        }
    }
}

void DrawLabel(const ChartLabel& label, ChartSurface& surface) {
    if (!label.visible || label.text.isEmpty()) return;
    surface.Text(label.position, label.text, label.font, label.placement, label.color);
}

void DrawLegend(const ChartCanvas& canvas, const ChartLegend& legend, ChartSurface& surface) {
    if (!legend.visible) return;
    // Exactly one of the two pointers is set, and the drawing loop tells the kinds apart by
    // testing plot. They point into the canvas and are not owned.
    struct Entry {
        const PlotSeries* plot;
        const ShapeSeries* shapes;
    };
    std::vector<Entry> entries;
    // An empty list in the legend admits every visible series that has a dataName. The list is
    // matched against name, while the text shown is dataName.
    auto wanted = [&](const SeriesBase& s) {
        if (!s.visible || s.dataName.isEmpty()) return false;
        if (legend.series.empty()) return true;
        return std::find(legend.series.begin(), legend.series.end(), s.name) != legend.series.end();
    };
    // Entries follow the order of the canvas, not that of the legend's own list.
    for (const auto& ref : canvas.Order()) {
        if (ref.kind == ChartCanvas::ItemKind::Plot && wanted(canvas.PlotAt(ref.index)))
            entries.push_back({&canvas.PlotAt(ref.index), nullptr});
        if (ref.kind == ChartCanvas::ItemKind::Shapes && wanted(canvas.ShapesAt(ref.index)))
            entries.push_back({nullptr, &canvas.ShapesAt(ref.index)});
    }
    TextPlacement rowText;
    rowText.v = VAlign::Center;
    // An entry of several lines takes a row for each; its sample stands at
    // the middle of its rows, beside the middle of its text.
    double rowTop = legend.topLeft.y();
    for (size_t i = 0; i < entries.size(); ++i) {
        const SeriesBase* series = entries[i].plot != nullptr ? static_cast<const SeriesBase*>(entries[i].plot)
                                                               : static_cast<const SeriesBase*>(entries[i].shapes);
        // With a row height of 20 and a top at 100, a name of two lines has its middle at 120 and
        // the next entry starts at 140.
        const double rows = 1.0 + static_cast<double>(series->dataName.count(u'\n'));
        const double y = rowTop + rows * legend.rowHeight / 2.0;
        rowTop += rows * legend.rowHeight;
        const double x = legend.topLeft.x();
        if (entries[i].plot != nullptr) {
            const PlotSeries& plot = *entries[i].plot;
            if (plot.pen.Draws()) {
                const QPointF sample[] = {QPointF(x, y), QPointF(x + legend.sampleLength, y)};
                surface.Polyline(sample, plot.pen);
            }
            if (plot.marker != MarkerKind::None)
                DrawMarker(plot.marker, QPointF(x + legend.sampleLength / 2.0, y), plot.markerSize, plot.pen.color,
                           surface);
        } else {
            const ShapeSeries& shapes = *entries[i].shapes;
            // Less than the full row, so that samples of neighbouring entries do not touch: a row
            // of 20 gives a box of 12 with 4 free above and below.
            const double h = legend.rowHeight * 0.6;
            const auto corners = RectPoints(QRectF(x, y - h / 2.0, legend.sampleLength, h));
            surface.Polygon(corners, shapes.fill, shapes.pen.Draws() ? shapes.pen : ChartPen{}, true);
        }
        surface.Text(QPointF(x + legend.sampleLength + legend.rowHeight / 3.0, y), series->dataName, legend.font,
                     rowText, legend.color);
    }
}

}  // namespace

// Draws from back to front: background, areas, polygons, then the remaining items in canvas order.
// The caller passes backgroundPainted when the page already has its colour, as PaintChartImage
// does for an opaque background.
void RenderChart(const ChartCanvas& canvas, ChartSurface& surface, bool backgroundPainted) {
    const auto page = RectPoints(QRectF(0.0, 0.0, canvas.width, canvas.height));
    if (!backgroundPainted)
        surface.Polygon(page, ChartFill{FillPattern::Solid, canvas.background, canvas.background, false},
                        ChartPen{LineStyle::None, 0.0}, true);
    // Areas get a pass of their own: drawn in their turn below, the background of an area added
    // late would cover the items before it.
    for (const auto& ref : canvas.Order())
        if (ref.kind == ChartCanvas::ItemKind::Area) DrawArea(canvas.AreaAt(ref.index), surface);
    for (const ChartPolygon& polygon : canvas.Polygons()) DrawPolygonItem(canvas, polygon, surface);
    // Here the order decides what covers what: an axis that comes after a plot draws its grid over
    // that plot.
    for (const auto& ref : canvas.Order()) {
        switch (ref.kind) {
        case ChartCanvas::ItemKind::Area:
            break;
        case ChartCanvas::ItemKind::Axis:
            DrawAxis(canvas.AxisAt(ref.index), surface);
            break;
        case ChartCanvas::ItemKind::Label:
            DrawLabel(canvas.LabelAt(ref.index), surface);
            break;
        case ChartCanvas::ItemKind::Plot:
            DrawPlot(canvas, canvas.PlotAt(ref.index), surface);
            break;
        case ChartCanvas::ItemKind::Shapes:
            DrawShapes(canvas, canvas.ShapesAt(ref.index), surface);
            break;
        case ChartCanvas::ItemKind::Legend:
            DrawLegend(canvas, canvas.LegendAt(ref.index), surface);
            break;
        }
    }
}

}  // namespace ambrix

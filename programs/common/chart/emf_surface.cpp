// Chart drawing as metafile records. Fills and hatches use the metafile's
// own brushes; texts carry their character advances so that a viewer
// without IPAMincho still keeps every column in place.
#include "chart/emf_surface.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "chart/chart_renderer.h"

namespace ambrix {
namespace {

// Coordinates far off the picture are pinned well inside the 32-bit range.
int32_t Units(double canvas) {
    // Clamping comes before rounding because 1.0e9 still fits int32_t, so the cast cannot
    // overflow. A length of 12.34 canvas units becomes 123.4 and then 123.
    const double u = std::clamp(canvas * kEmfUnitsPerCanvasUnit, -1.0e9, 1.0e9);
    return static_cast<int32_t>(std::lround(u));
}

EmfWriter::Point ToUnits(QPointF p) { return {Units(p.x()), Units(p.y())}; }

std::vector<EmfWriter::Point> ToUnits(std::span<const QPointF> points) {
    std::vector<EmfWriter::Point> out;
    out.reserve(points.size());
    for (const QPointF& p : points) out.push_back(ToUnits(p));
    return out;
}

uint32_t Rgb(const QColor& c) { return EmfWriter::Rgb(c.red(), c.green(), c.blue()); }

EmfHatch HatchOf(FillPattern pattern) {
    switch (pattern) {
    case FillPattern::RisingDiagonal:
        return EmfHatch::RisingDiagonal;
    case FillPattern::FallingDiagonal:
        return EmfHatch::FallingDiagonal;
    case FillPattern::Cross:
        return EmfHatch::Cross;
    case FillPattern::DiagonalCross:
        return EmfHatch::DiagonalCross;
    case FillPattern::Horizontal:
        return EmfHatch::Horizontal;
    case FillPattern::Vertical:
        return EmfHatch::Vertical;
    case FillPattern::Solid:
        break;
    }
    return EmfHatch::Horizontal;
}

}  // namespace

void EmfSurface::UsePen(const ChartPen& pen) {
    std::vector<uint32_t> dashes;
    // A dash of 0.04 canvas units would round to 0; the minimum of one unit keeps every entry
    // positive, which the cast to unsigned relies on too.
    for (double d : pen.DashPattern()) dashes.push_back(static_cast<uint32_t>(std::max<int32_t>(1, Units(d))));
    // Solid lines get round ends; dashed ones get flat ends, since round caps would reach into the
    // gaps.
    writer_.SetPen(pen.Draws(), Units(pen.width), Rgb(pen.color), dashes, dashes.empty());
}

// Runs shape once per layer, colour first and hatch over it, so a hatched fill with a background
// records its shape twice. It leaves no pen and no brush selected; a border therefore needs UsePen
// after this call.
void EmfSurface::PaintFill(const ChartFill& fill, const std::function<void()>& shape) {
    writer_.SetPen(false, 0, 0, {}, true);
    if (fill.PaintsBackground()) {
        writer_.SetBrush(EmfBrush::Solid, Rgb(fill.color));
        shape();
    }
    if (fill.HasHatch()) {
        // Between the hatch lines nothing is painted, so the colour pass or whatever lies beneath
        // stays visible.
        writer_.SetBackground(false, Rgb(fill.color));
        writer_.SetBrush(EmfBrush::Hatch, Rgb(fill.hatchColor), HatchOf(fill.pattern));
        shape();
    }
    writer_.SetBrush(EmfBrush::None, 0);
}

void EmfSurface::Polyline(std::span<const QPointF> points, const ChartPen& pen) {
    if (points.size() < 2 || !pen.Draws()) return;
    UsePen(pen);
    writer_.SetBrush(EmfBrush::None, 0);
    writer_.Polyline(ToUnits(points));
}

void EmfSurface::Polygon(std::span<const QPointF> points, const ChartFill& fill, const ChartPen& border,
                         bool closeBorder) {
    if (points.size() < 2) return;
    const auto pts = ToUnits(points);
    if (pts.size() >= 3 && fill.PaintsAnything()) PaintFill(fill, [&] { writer_.Polygon(pts); });
    if (border.Draws()) {
        UsePen(border);
        writer_.SetBrush(EmfBrush::None, 0);
        if (closeBorder) {
            // The metafile's polygon joins the last point to the first by itself; with no brush
            // selected it adds just the outline.
            writer_.Polygon(pts);
        } else {
            writer_.Polyline(pts);
        }
    }
}

void EmfSurface::Ellipse(const QRectF& box, const ChartFill& fill, const ChartPen& border) {
    const auto tl = ToUnits(box.topLeft());
    const auto br = ToUnits(box.bottomRight());
    if (fill.PaintsAnything()) PaintFill(fill, [&] { writer_.Ellipse(tl.x, tl.y, br.x, br.y); });
    if (border.Draws()) {
        UsePen(border);
        writer_.SetBrush(EmfBrush::None, 0);
        writer_.Ellipse(tl.x, tl.y, br.x, br.y);
    }
}

void EmfSurface::Text(QPointF anchor, const QString& text, const ChartFont& font, const TextPlacement& placement,
                      const QColor& color) {
    if (text.isEmpty() || font.size <= 0.0) return;
    const TextLayout layout = LayoutText(text, font, placement);
    const QFontMetricsF metrics(ChartQFont(font, kTextReferencePixels));
    // A metafile's glyphs keep their design width; their advances stretch.
    const double toCanvas = font.size / kTextReferencePixels * (font.stretch > 0.0 ? font.stretch : 1.0);
    const double a = placement.angle * M_PI / 180.0;
    const QPointF at = anchor + placement.offset;
    const std::u16string face = font.family.toStdU16String();
    for (const TextLayout::Line& line : layout.lines) {
        if (line.text.isEmpty()) continue;
        // Turn the line's start about the anchor, counter-clockwise on a page
        // whose y runs downward.
        const QPointF o = line.origin;
        // At 90 degrees a line start of (10, 0) lands 10 units above the anchor: x gains 10 * cos
        // = 0 and y loses 10 * sin = 10.
        const QPointF origin(at.x() + o.x() * std::cos(a) + o.y() * std::sin(a),
                             at.y() - o.x() * std::sin(a) + o.y() * std::cos(a));
        std::vector<int32_t> advances;
        double run = 0.0;
        int32_t placed = 0;
        // One advance per UTF-16 unit, which is the count EmfWriter::Text needs to use them.
        for (QChar c : line.text) {
            run += metrics.horizontalAdvance(c) * toCanvas;
            // The running total is rounded, not the single advance, so errors do not add up along
            // the line. Three characters of 1.04 canvas units total 10.4, 20.8 and 31.2, giving
            // advances 10, 11 and 10; rounding each alone would end at 30.
            const int32_t next = Units(run);
            advances.push_back(next - placed);
            placed = next;
        }
        // The escapement turns the glyphs about the line's own start, so that start had to be
        // turned about the anchor first. 90 degrees are passed as 900.
        writer_.Text(ToUnits(origin), line.text.toStdU16String(), face, Units(font.size),
                     static_cast<int32_t>(std::lround(placement.angle * 10.0)), font.bold, Rgb(color), advances);
    }
}

QByteArray ChartToEmf(const ChartCanvas& canvas, double mmPerUnit) {
    EmfWriter writer;
    // A canvas 200 units wide at 0.5 mm per unit becomes 2000 logical units shown 100 mm wide. A
    // size that rounds to 0 makes Begin fail.
    if (!writer.Begin(Units(canvas.width), Units(canvas.height), canvas.width * mmPerUnit,
                      canvas.height * mmPerUnit))
        return {};
    EmfSurface surface(writer);
    RenderChart(canvas, surface);
    const std::string bytes = writer.End();
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace ambrix

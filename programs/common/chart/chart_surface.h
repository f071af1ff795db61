// What the chart renderer draws on: a small set of drawing calls in canvas
// units, implemented once for QPainter (widgets, images, printers), once for
// enhanced metafiles and once as a recording for tests. The renderer decides
// what to draw; a surface only maps canvas units to its device.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <span>
#include <vector>

#include "chart/chart_canvas.h"

namespace ambrix {

class ChartSurface {
public:
    virtual ~ChartSurface() = default;

    // An open line through the points; called only with a pen that draws.
    virtual void Polyline(std::span<const QPointF> points, const ChartPen& pen) = 0;
    // A filled area with its border; the border is left open between the
    // last and the first point unless closeBorder. Either part may draw
    // nothing (a transparent solid fill, a pen that does not draw).
    virtual void Polygon(std::span<const QPointF> points, const ChartFill& fill, const ChartPen& border,
                         bool closeBorder) = 0;
    virtual void Ellipse(const QRectF& box, const ChartFill& fill, const ChartPen& border) = 0;
    // A text placed on its anchor as TextLayout describes.
    virtual void Text(QPointF anchor, const QString& text, const ChartFont& font, const TextPlacement& placement,
                      const QColor& color) = 0;
};

// The lines of a text laid out on its anchor: each line's baseline start,
// relative to the anchor before the turn by the placement's angle, in canvas
// units. Every surface places text this way, so a text sits alike on the
// screen, on paper and in a metafile.
struct TextLayout {
    struct Line {
        QString text;
        QPointF origin;
        double width = 0.0;
    };
    std::vector<Line> lines;
    double ascent = 0.0;
    double descent = 0.0;
};

TextLayout LayoutText(const QString& text, const ChartFont& font, const TextPlacement& placement);

// The QFont of a chart font at a pixel size (IPAMincho, falling back to the
// Noto CJK serif), unhinted so that its metrics scale with the size.
QFont ChartQFont(const ChartFont& font, int pixelSize);

// Size at which fonts are measured and drawn before scaling.
inline constexpr int kTextReferencePixels = 100;

}  // namespace ambrix

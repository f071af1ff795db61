// The QPainter surface: one implementation for every Qt target (a widget, a
// QImage, a QPrinter or a PDF writer). Geometry goes through a canvas-to-device
// transform; text is drawn upright in its own uniform scale so that a page
// box that is not quite of the canvas's proportions does not stretch glyphs.
#pragma once

#include <QPainter>
#include <QString>
#include <QTransform>

#include "chart/chart_canvas.h"
#include "chart/chart_surface.h"

namespace ambrix {

// How a canvas lands on a device: device units per canvas unit along x and
// y, and for text, with the device origin of canvas point (0, 0).
struct ChartScale {
    double x = 1.0;
    double y = 1.0;
    double text = 1.0;
    QPointF origin;

    // Canvas stretched over target; text follows the vertical scale, as rows
    // set the size of a character.
    static ChartScale Fit(const ChartCanvas& canvas, const QRectF& target);
    QTransform Transform() const;
};

class PainterSurface : public ChartSurface {
public:
    PainterSurface(QPainter& painter, const ChartScale& scale);

    void Polyline(std::span<const QPointF> points, const ChartPen& pen) override;
    void Polygon(std::span<const QPointF> points, const ChartFill& fill, const ChartPen& border,
                 bool closeBorder) override;
    void Ellipse(const QRectF& box, const ChartFill& fill, const ChartPen& border) override;
    void Text(QPointF anchor, const QString& text, const ChartFont& font, const TextPlacement& placement,
              const QColor& color) override;

private:
    void FillPath(const QPainterPath& path, const ChartFill& fill);
    void UseReferenceFont(const ChartFont& font);
    // One line of text in the painter's font, its baseline starting there.
    void DrawTextLine(QPointF baseline, const QString& text);

    QPainter& painter_;
    ChartScale scale_;
    QTransform toDevice_;
    // The chart font last set on the painter, at the reference size.
    bool fontSet_ = false;
    bool fontBold_ = false;
    QString fontFamily_;
    QString fontKey_;
};

// Draws the whole canvas on a painter with the given placement;
// backgroundPainted when the device already holds the canvas's opaque
// background wherever the canvas lands.
void PaintChart(QPainter& painter, const ChartCanvas& canvas, const ChartScale& scale, bool backgroundPainted = false);

}  // namespace ambrix

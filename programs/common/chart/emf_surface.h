// The metafile surface: chart drawing turned into metafile records through
// EmfWriter, and the whole-canvas helper that makes an ".emf" picture.
#pragma once

#include <QByteArray>
#include <functional>

#include "chart/chart_canvas.h"
#include "chart/chart_surface.h"
#include "chart/emf_writer.h"

namespace ambrix {

// Logical metafile units per canvas unit: a tenth of a canvas unit keeps
// the rounding of integer coordinates out of sight.
inline constexpr double kEmfUnitsPerCanvasUnit = 10.0;

class EmfSurface : public ChartSurface {
public:
    explicit EmfSurface(EmfWriter& writer) : writer_(writer) {}

    void Polyline(std::span<const QPointF> points, const ChartPen& pen) override;
    void Polygon(std::span<const QPointF> points, const ChartFill& fill, const ChartPen& border,
                 bool closeBorder) override;
    void Ellipse(const QRectF& box, const ChartFill& fill, const ChartPen& border) override;
    void Text(QPointF anchor, const QString& text, const ChartFont& font, const TextPlacement& placement,
              const QColor& color) override;

private:
    void UsePen(const ChartPen& pen);
    void PaintFill(const ChartFill& fill, const std::function<void()>& shape);

    EmfWriter& writer_;
};

// The canvas as metafile bytes, shown at mmPerUnit millimetres per canvas
// unit; empty when the metafile could not be made.
QByteArray ChartToEmf(const ChartCanvas& canvas, double mmPerUnit);

}  // namespace ambrix

// A surface that keeps the drawing calls instead of drawing: what tests
// check a rendering against, and a readable dump of a page for diagnosis.
#pragma once

#include <QStringList>
#include <vector>

#include "chart/chart_surface.h"

namespace ambrix {

struct RecordedOp {
    enum class Kind { Polyline, Polygon, Ellipse, Text };
    Kind kind = Kind::Polyline;
    std::vector<QPointF> points;  // polyline and polygon points, text anchor
    QRectF box;                   // ellipse
    ChartPen pen;                 // line pen or border
    ChartFill fill;
    bool closed = false;
    QString text;
    ChartFont font;
    TextPlacement placement;
    QColor color;
};

class RecordingSurface : public ChartSurface {
public:
    void Polyline(std::span<const QPointF> points, const ChartPen& pen) override;
    void Polygon(std::span<const QPointF> points, const ChartFill& fill, const ChartPen& border,
                 bool closeBorder) override;
    void Ellipse(const QRectF& box, const ChartFill& fill, const ChartPen& border) override;
    void Text(QPointF anchor, const QString& text, const ChartFont& font, const TextPlacement& placement,
              const QColor& color) override;

    const std::vector<RecordedOp>& ops() const { return ops_; }
    std::vector<const RecordedOp*> OfKind(RecordedOp::Kind kind) const;
    // One line per call, coordinates with one decimal.
    QStringList Dump() const;

private:
    std::vector<RecordedOp> ops_;
};

}  // namespace ambrix

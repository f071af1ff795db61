// Recording of surface calls and their text dump.
#include "chart/recording_surface.h"

namespace ambrix {

// Turns each drawing call into one RecordedOp appended to ops_, so the record keeps the order of
// the calls. Points are copied out of the caller's span, which owns nothing, so an op outlives the
// call that made it. Each call fills just the fields its kind uses and leaves the others at their
// defaults. OfKind and Dump then read the record without changing it.
void RecordingSurface::Polyline(std::span<const QPointF> points, const ChartPen& pen) {
    RecordedOp op;
    op.kind = RecordedOp::Kind::Polyline;
    op.points.assign(points.begin(), points.end());
    op.pen = pen;
    ops_.push_back(std::move(op));
}

void RecordingSurface::Polygon(std::span<const QPointF> points, const ChartFill& fill, const ChartPen& border,
                               bool closeBorder) {
    RecordedOp op;
    op.kind = RecordedOp::Kind::Polygon;
    op.points.assign(points.begin(), points.end());
    op.fill = fill;
    op.pen = border;
    op.closed = closeBorder;
    ops_.push_back(std::move(op));
}

void RecordingSurface::Ellipse(const QRectF& box, const ChartFill& fill, const ChartPen& border) {
    RecordedOp op;
    op.kind = RecordedOp::Kind::Ellipse;
    op.box = box;
    op.fill = fill;
    op.pen = border;
    ops_.push_back(std::move(op));
}

void RecordingSurface::Text(QPointF anchor, const QString& text, const ChartFont& font,
                            const TextPlacement& placement, const QColor& color) {
    RecordedOp op;
    op.kind = RecordedOp::Kind::Text;
    op.points = {anchor};
    op.text = text;
    op.font = font;
    op.placement = placement;
    op.color = color;
    ops_.push_back(std::move(op));
}

// The pointers lead into ops_ itself, so take them after the drawing is over: a further recorded
// call can reallocate the vector and leave them dangling.
std::vector<const RecordedOp*> RecordingSurface::OfKind(RecordedOp::Kind kind) const {
    std::vector<const RecordedOp*> out;
    for (const RecordedOp& op : ops_)
        if (op.kind == kind) out.push_back(&op);
    return out;
}

namespace {

// Rounding hides small differences: 12.31 and 12.34 both give 12.3.
QString Num(double v) { return QString::number(v, 'f', 1); }

QString Pt(QPointF p) { return QStringLiteral("(%1,%2)").arg(Num(p.x()), Num(p.y())); }

QString PenText(const ChartPen& pen) {
    if (!pen.Draws()) return QStringLiteral("nopen");
    // The style goes out as its enum number, so reordering the enumerators changes dumps. name()
    // gives #rrggbb, without alpha.
    return QStringLiteral("pen=%1/%2/%3").arg(static_cast<int>(pen.style)).arg(Num(pen.width), pen.color.name());
}

QString FillText(const ChartFill& fill) {
    if (!fill.PaintsAnything()) return QStringLiteral("nofill");
    return QStringLiteral("fill=%1/%2/%3")
        .arg(static_cast<int>(fill.pattern))
        .arg(fill.transparent ? QStringLiteral("clear") : fill.color.name(), fill.hatchColor.name());
}

}  // namespace

QStringList RecordingSurface::Dump() const {
    QStringList out;
    for (const RecordedOp& op : ops_) {
        QStringList pts;
        for (const QPointF& p : op.points) pts << Pt(p);
        switch (op.kind) {
        case RecordedOp::Kind::Polyline:
            out << QStringLiteral("line %1 %2").arg(PenText(op.pen), pts.join(' '));
            break;
        case RecordedOp::Kind::Polygon:
            out << QStringLiteral("polygon %1 %2 %3 %4")
                       .arg(FillText(op.fill), PenText(op.pen), op.closed ? QStringLiteral("closed") : QStringLiteral("open"),
                            pts.join(' '));
            break;
        case RecordedOp::Kind::Ellipse:
            // An ellipse is dumped by centre and size, not by corner: a box at (10,20) of 30 by 40
            // gives (25.0,40.0) 30.0x40.0.
            out << QStringLiteral("ellipse %1 %2 %3 %4x%5")
                       .arg(FillText(op.fill), PenText(op.pen), Pt(op.box.center()), Num(op.box.width()),
                            Num(op.box.height()));
            break;
        case RecordedOp::Kind::Text:
            // One arg() call fills all four places at once, so a %1 inside the drawn text stays as
            // it is. Colour is not dumped.
            out << QStringLiteral("text %1 size=%2 angle=%3 \"%4\"")
                       .arg(pts.value(0), Num(op.font.size), Num(op.placement.angle), op.text);
            break;
        }
    }
    return out;
}

}  // namespace ambrix

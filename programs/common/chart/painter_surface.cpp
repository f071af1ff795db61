// QPainter drawing of the chart surface calls: pens with their dash
// patterns, solid and hatched fills, and text placed by the shared layout.
#include "chart/painter_surface.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QTextLayout>
#include <QThread>

#include "chart/chart_renderer.h"

namespace ambrix {

ChartScale ChartScale::Fit(const ChartCanvas& canvas, const QRectF& target) {
    ChartScale s;
    s.x = canvas.width > 0.0 ? target.width() / canvas.width : 1.0;
    s.y = canvas.height > 0.0 ? target.height() / canvas.height : 1.0;
    s.text = s.y;
    s.origin = target.topLeft();
    return s;
}

QTransform ChartScale::Transform() const { return QTransform(x, 0.0, 0.0, y, origin.x(), origin.y()); }

namespace {

QPen MakePen(const ChartPen& pen) {
    if (!pen.Draws()) return QPen(Qt::NoPen);
    QPen p(pen.color, pen.width);
    const std::vector<double> dashes = pen.DashPattern();
    if (dashes.empty()) {
        p.setCapStyle(Qt::RoundCap);
        p.setJoinStyle(Qt::RoundJoin);
    } else {
        // Qt counts dash lengths in pen widths.
        QList<qreal> pattern;
        for (double d : dashes) pattern.append(d / pen.width);
        p.setDashPattern(pattern);
        p.setCapStyle(Qt::FlatCap);
        p.setJoinStyle(Qt::MiterJoin);
    }
    return p;
}

// Shaping a text (its fonts, glyphs and advances) costs as much as drawing
// its glyphs, and a run of pages prints the same captions and the same
// figures over and over: the glyph runs of the texts drawn lately are kept
// per font, at the reference size, with their positions from the start of
// the baseline. Like the font metrics, the runs are kept per application and
// never freed, so that nothing of Qt's fonts is destroyed after the
// application; they serve the application's own thread only, where its
// windows and pages are drawn.
struct TextRuns {
    const QCoreApplication* application = nullptr;
    QHash<QString, QList<QGlyphRun>> runs;
    QList<QHash<QString, QList<QGlyphRun>>*> retired;
};

// Kept texts in all; past this many they start afresh.
constexpr qsizetype kKeptTexts = 20000;

const QList<QGlyphRun>* ShapedText(const QFont& font, const QString& fontKey, const QString& text) {
    const QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || QThread::currentThread() != application->thread()) return nullptr;
    static TextRuns* cache = new TextRuns;
    if (cache->application != application) {
        if (!cache->runs.isEmpty()) cache->retired.append(new QHash<QString, QList<QGlyphRun>>(std::move(cache->runs)));
        cache->runs = {};
        cache->application = application;
    }
    const QString key = fontKey + QChar(u'\n') + text;
    auto it = cache->runs.constFind(key);
    if (it != cache->runs.constEnd()) return &*it;
    if (cache->runs.size() >= kKeptTexts) cache->runs.clear();

    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) return nullptr;
    line.setPosition(QPointF(0.0, 0.0));
    layout.endLayout();
    QList<QGlyphRun> runs = line.glyphRuns();
    const QPointF baseline(0.0, line.ascent());
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions) position -= baseline;
        run.setPositions(positions);
    }
    return &*cache->runs.insert(key, std::move(runs));
}

}  // namespace

PainterSurface::PainterSurface(QPainter& painter, const ChartScale& scale)
    : painter_(painter), scale_(scale), toDevice_(scale.Transform()) {}

void PainterSurface::Polyline(std::span<const QPointF> points, const ChartPen& pen) {
    if (points.size() < 2 || !pen.Draws()) return;
    painter_.save();
    painter_.setTransform(toDevice_, true);
    painter_.setPen(MakePen(pen));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolyline(points.data(), static_cast<int>(points.size()));
    painter_.restore();
}

void PainterSurface::FillPath(const QPainterPath& path, const ChartFill& fill) {
    if (fill.PaintsBackground()) painter_.fillPath(path, fill.color);
    if (!fill.HasHatch() || fill.hatchSpacing <= 0.0) return;

    // Hatching is drawn as lines in canvas units, clipped to the shape, so
    // that it keeps its spacing on a printer as on the screen.
    painter_.save();
    painter_.setClipPath(path, Qt::IntersectClip);
    painter_.setPen(MakePen(ChartPen{LineStyle::Solid, fill.hatchWidth, fill.hatchColor}));
    const QRectF box = path.boundingRect();
    const double step = fill.hatchSpacing;
    const double span = box.width() + box.height();
    auto horizontal = [&] {
        for (double y = box.top() + step / 2.0; y < box.bottom(); y += step)
            painter_.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
    };
    auto vertical = [&] {
        for (double x = box.left() + step / 2.0; x < box.right(); x += step)
            painter_.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
    };
    // Diagonals at 45 degrees on the page; spacing measured along the axes.
    auto rising = [&] {  // from lower left to upper right
        for (double d = step / 2.0; d < span; d += step)
            painter_.drawLine(QPointF(box.left() + d, box.top()), QPointF(box.left() + d - span, box.top() + span));
    };
    auto falling = [&] {  // from upper left to lower right
        for (double d = step / 2.0; d < span; d += step)
            painter_.drawLine(QPointF(box.right() - d, box.top()), QPointF(box.right() - d + span, box.top() + span));
    };
    switch (fill.pattern) {
    case FillPattern::Solid:
        break;
    case FillPattern::RisingDiagonal:
        rising();
        break;
    case FillPattern::FallingDiagonal:
        falling();
        break;
    case FillPattern::DiagonalCross:
        rising();
        falling();
        break;
    case FillPattern::Horizontal:
        horizontal();
        break;
    case FillPattern::Vertical:
        vertical();
        break;
    case FillPattern::Cross:
        horizontal();
        vertical();
        break;
    }
    painter_.restore();
}

void PainterSurface::Polygon(std::span<const QPointF> points, const ChartFill& fill, const ChartPen& border,
                             bool closeBorder) {
    if (points.size() < 2) return;
    painter_.save();
    painter_.setTransform(toDevice_, true);
    if (points.size() >= 3 && fill.PaintsAnything()) {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())));
        path.closeSubpath();
        FillPath(path, fill);
    }
    if (border.Draws()) {
        painter_.setPen(MakePen(border));
        painter_.setBrush(Qt::NoBrush);
        if (closeBorder)
            painter_.drawPolygon(points.data(), static_cast<int>(points.size()));
        else
            painter_.drawPolyline(points.data(), static_cast<int>(points.size()));
    }
    painter_.restore();
}

void PainterSurface::Ellipse(const QRectF& box, const ChartFill& fill, const ChartPen& border) {
    painter_.save();
    painter_.setTransform(toDevice_, true);
    if (fill.PaintsAnything()) {
        QPainterPath path;
        path.addEllipse(box);
        FillPath(path, fill);
    }
    if (border.Draws()) {
        painter_.setPen(MakePen(border));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawEllipse(box);
    }
    painter_.restore();
}

void PainterSurface::DrawTextLine(QPointF baseline, const QString& text) {
    // Only pixels take kept runs: a printer or a PDF keeps the text of each
    // string it is given, which glyph runs no longer carry.
    const QPaintEngine* engine = painter_.paintEngine();
    const QList<QGlyphRun>* runs = engine != nullptr && engine->type() == QPaintEngine::Raster
                                       ? ShapedText(painter_.font(), fontKey_, text)
                                       : nullptr;
    if (runs == nullptr) {
        painter_.drawText(baseline, text);
        return;
    }
    for (const QGlyphRun& run : *runs) painter_.drawGlyphRun(baseline, run);
}

void PainterSurface::UseReferenceFont(const ChartFont& font) {
    // A page's texts come in a handful of fonts. The painter resolves a font
    // anew (families, font engine) each time one is set, so it is set only
    // when the text's font differs from the last one set.
    if (fontSet_ && fontBold_ == font.bold && fontFamily_ == font.family) return;
    painter_.setFont(ChartQFont(font, kTextReferencePixels));
    fontSet_ = true;
    fontBold_ = font.bold;
    fontFamily_ = font.family;
    fontKey_ = (font.bold ? QStringLiteral("b:") : QStringLiteral("r:")) + font.family;
}

void PainterSurface::Text(QPointF anchor, const QString& text, const ChartFont& font, const TextPlacement& placement,
                          const QColor& color) {
    if (text.isEmpty() || font.size <= 0.0) return;
    const TextLayout layout = LayoutText(text, font, placement);
    const QTransform outer = painter_.worldTransform();
    const QPointF deviceAnchor = outer.map(toDevice_.map(anchor + placement.offset));
    // Glyphs are drawn at the reference size and scaled: font pixel sizes
    // are whole numbers, canvas text sizes are not.
    const double k = scale_.text * font.size / kTextReferencePixels;
    // The text's own transform, composed as the painter's translate, rotate
    // and scale would; the painter's transform is put back afterwards (the
    // other calls set their own pen and put back the font they found).
    const double stretch = font.stretch > 0.0 ? font.stretch : 1.0;
    QTransform own;
    own.translate(deviceAnchor.x(), deviceAnchor.y());
    own.rotate(-placement.angle);
    own.scale(k * stretch, k);
    painter_.setWorldTransform(own);
    UseReferenceFont(font);
    painter_.setPen(color);
    const double toReference = kTextReferencePixels / font.size;
    for (const TextLayout::Line& line : layout.lines)
        if (!line.text.isEmpty())
            DrawTextLine(QPointF(line.origin.x() * toReference / stretch, line.origin.y() * toReference), line.text);
    painter_.setWorldTransform(outer);
}

void PaintChart(QPainter& painter, const ChartCanvas& canvas, const ChartScale& scale, bool backgroundPainted) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    PainterSurface surface(painter, scale);
    RenderChart(canvas, surface, backgroundPainted);
    painter.restore();
}

}  // namespace ambrix

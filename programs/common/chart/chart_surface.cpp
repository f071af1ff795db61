// Text layout shared by every surface: font choice, measuring and the
// placement of each line on its anchor.
#include "chart/chart_surface.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <mutex>
#include <QRegularExpression>

namespace ambrix {

QFont ChartQFont(const ChartFont& font, int pixelSize) {
    QFont f;
    f.setFamilies({font.family, QStringLiteral("IPAMincho"), QStringLiteral("Noto Serif CJK JP")});
    f.setPixelSize(pixelSize);
    f.setBold(font.bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

namespace {

// Texts are measured at the reference size, so the metrics depend only on
// the family and the weight: they are built once per pair and application
// (a new application may bring other fonts). The cache is never freed, so
// that nothing of Qt's fonts is destroyed after the application. The widths
// of the texts measured lately are kept with them: a page repeats the same
// numbers and captions many times.
struct Measure {
    QFontMetricsF* metrics = nullptr;
    // The font's own, at the reference size.
    qreal ascent = 0.0;
    qreal descent = 0.0;
    qreal lineSpacing = 0.0;
    QHash<QString, qreal> widths;
};

struct MeasureCache {
    const QCoreApplication* application = nullptr;
    QHash<QString, Measure*> fonts;
    QList<Measure*> retired;  // an earlier application's, kept, never destroyed
    // The font measured last: a page's texts come in runs of one font.
    Measure* last = nullptr;
    bool lastBold = false;
    QString lastFamily;
    std::mutex mutex;
};

MeasureCache& Measures() {
    static MeasureCache* cache = new MeasureCache;
    return *cache;
}

// Kept widths per font; past this many the font's widths start afresh.
constexpr qsizetype kKeptWidths = 20000;

// Call with the cache's mutex held.
Measure& ReferenceMeasure(MeasureCache& cache, const ChartFont& font) {
    if (cache.application != QCoreApplication::instance()) {
        cache.retired.append(cache.fonts.values());
        cache.fonts.clear();
        cache.last = nullptr;
        cache.application = QCoreApplication::instance();
    }
    if (cache.last != nullptr && cache.lastBold == font.bold && cache.lastFamily == font.family) return *cache.last;
    const QString key = (font.bold ? QStringLiteral("b:") : QStringLiteral("r:")) + font.family;
    auto it = cache.fonts.find(key);
    if (it == cache.fonts.end()) {
        auto* metrics = new QFontMetricsF(ChartQFont(font, kTextReferencePixels));
        it = cache.fonts.insert(
            key, new Measure{metrics, metrics->ascent(), metrics->descent(), metrics->lineSpacing(), {}});
    }
    cache.last = *it;
    cache.lastBold = font.bold;
    cache.lastFamily = font.family;
    return **it;
}

// Call with the cache's mutex held.
qreal MeasuredWidth(Measure& measure, const QString& text) {
    if (auto it = measure.widths.constFind(text); it != measure.widths.constEnd()) return *it;
    if (measure.widths.size() >= kKeptWidths) measure.widths.clear();
    const qreal width = measure.metrics->horizontalAdvance(text);
    measure.widths.insert(text, width);
    return width;
}

}  // namespace

TextLayout LayoutText(const QString& text, const ChartFont& font, const TextPlacement& placement) {
    TextLayout layout;
    // A page holds about a thousand texts, nearly all of one line.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    const QStringList parts =
        text.contains(u'\n') || text.contains(u'\r') ? text.split(breaks) : QStringList{text};
    std::vector<qreal> widths(static_cast<size_t>(parts.size()));
    qreal lineSpacing = 0.0;
    MeasureCache& cache = Measures();
    {
        std::lock_guard<std::mutex> lock(cache.mutex);
        Measure& measure = ReferenceMeasure(cache, font);
        layout.ascent = measure.ascent;
        layout.descent = measure.descent;
        lineSpacing = measure.lineSpacing;
        for (qsizetype i = 0; i < parts.size(); ++i) widths[static_cast<size_t>(i)] = MeasuredWidth(measure, parts[i]);
    }
    const double scale = font.size / kTextReferencePixels;
    const double across = scale * font.stretch;
    layout.ascent *= scale;
    layout.descent *= scale;
    const double lineStep = lineSpacing * scale;
    const double blockHeight = (parts.size() - 1) * lineStep + layout.ascent + layout.descent;

    // Baseline of the first line, measured from the anchor.
    double firstBaseline = 0.0;
    switch (placement.v) {
    case VAlign::Top:
        firstBaseline = layout.ascent;
        break;
    case VAlign::Center:
        firstBaseline = layout.ascent - blockHeight / 2.0;
        break;
    case VAlign::Bottom:
        firstBaseline = layout.ascent - blockHeight;
        break;
    case VAlign::EmBottom:
        firstBaseline = -kEmDescent * font.size - (parts.size() - 1) * lineStep;
        break;
    }
    for (int i = 0; i < parts.size(); ++i) {
        TextLayout::Line line;
        line.text = parts[i];
        line.width = widths[static_cast<size_t>(i)] * across;
        double x = 0.0;
        if (placement.h == HAlign::Center) x = -line.width / 2.0;
        if (placement.h == HAlign::Right) x = -line.width;
        line.origin = QPointF(x, firstBaseline + i * lineStep);
        layout.lines.push_back(line);
    }
    return layout;
}

}  // namespace ambrix

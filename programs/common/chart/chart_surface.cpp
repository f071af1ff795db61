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
// that nothing of Qt's fonts is destroyed after the application.
const QFontMetricsF& ReferenceMetrics(const ChartFont& font) {
    struct Cache {
        const QCoreApplication* application = nullptr;
        QHash<QString, QFontMetricsF*> metrics;
        QList<QFontMetricsF*> retired;  // an earlier application's, kept, never destroyed
        std::mutex mutex;
    };
    static Cache* cache = new Cache;
    std::lock_guard<std::mutex> lock(cache->mutex);
    if (cache->application != QCoreApplication::instance()) {
        cache->retired.append(cache->metrics.values());
        cache->metrics.clear();
        cache->application = QCoreApplication::instance();
    }
    const QString key = (font.bold ? QStringLiteral("b:") : QStringLiteral("r:")) + font.family;
    auto it = cache->metrics.find(key);
    if (it == cache->metrics.end())
        it = cache->metrics.insert(key, new QFontMetricsF(ChartQFont(font, kTextReferencePixels)));
    return **it;
}

}  // namespace

TextLayout LayoutText(const QString& text, const ChartFont& font, const TextPlacement& placement) {
    TextLayout layout;
    const QFontMetricsF& metrics = ReferenceMetrics(font);
    const double scale = font.size / kTextReferencePixels;
    layout.ascent = metrics.ascent() * scale;
    layout.descent = metrics.descent() * scale;
    const double lineStep = metrics.lineSpacing() * scale;

    // A page holds about a thousand texts, nearly all of one line.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    const QStringList parts =
        text.contains(u'\n') || text.contains(u'\r') ? text.split(breaks) : QStringList{text};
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
    }
    for (int i = 0; i < parts.size(); ++i) {
        TextLayout::Line line;
        line.text = parts[i];
        line.width = metrics.horizontalAdvance(parts[i]) * scale;
        double x = 0.0;
        if (placement.h == HAlign::Center) x = -line.width / 2.0;
        if (placement.h == HAlign::Right) x = -line.width;
        line.origin = QPointF(x, firstBaseline + i * lineStep);
        layout.lines.push_back(line);
    }
    return layout;
}

}  // namespace ambrix

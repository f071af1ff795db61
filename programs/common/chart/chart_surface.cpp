// Text layout shared by every surface: font choice, measuring and the
// placement of each line on its anchor.
#include "chart/chart_surface.h"

#include <QFontMetricsF>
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

TextLayout LayoutText(const QString& text, const ChartFont& font, const TextPlacement& placement) {
    TextLayout layout;
    // Qt keeps the font engines; a metrics object per text is cheap, and
    // nothing of the application's fonts outlives the application.
    const QFontMetricsF metrics(ChartQFont(font, kTextReferencePixels));
    const double scale = font.size / kTextReferencePixels;
    layout.ascent = metrics.ascent() * scale;
    layout.descent = metrics.descent() * scale;
    const double lineStep = metrics.lineSpacing() * scale;

    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    const QStringList parts = text.split(breaks);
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

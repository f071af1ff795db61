// The wind-rose window.
#include "frmWind.h"

#include "chart_designs.h"
#include "chart_texts.h"

namespace hollet {

// Gives the shared chart window the wind-rose design and overrides the captions of two kinds,
// leaving the rest to ChartWindow.
frmWind::frmWind(QWidget* parent)
    : ChartWindow({QStringLiteral("frmWind"), text::kWindDesignCaption, WindDesignBuild}, parent) {}

QString frmWind::CaptionOf(int kind) const {
    if (kind == 5) return text::kMixedGraphCaption;
    if (kind == 6) return text::kMixedWindCaption;
    return ChartWindow::CaptionOf(kind);
}

}  // namespace hollet

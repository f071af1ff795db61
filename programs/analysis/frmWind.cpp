// The wind-rose window.
#include "frmWind.h"

#include "chart_designs.h"
#include "chart_texts.h"

namespace hollet {
namespace {
// The same smallest size as the change charts' window (twips).
constexpr int kMinWidth = 5940;
constexpr int kMinHeight = 4980;
}  // namespace

frmWind::frmWind(QWidget* parent) : ChartWindow(text::kWindDesignCaption, parent) {
    setObjectName(QStringLiteral("frmWind"));
    WindDesignBuild(Canvas());
    SetSmallestSize(kMinWidth, kMinHeight);
    resize(640, 520);
    PreView_WindowSet();
}

QString frmWind::CaptionOf(int kind) const {
    switch (kind) {
    case 1:
        return text::kDayGraphCaption;
    case 2:
        return text::kDayWindCaption;
    case 3:
        return text::kTimeGraphCaption;
    case 4:
        return text::kTimeWindCaption;
    case 5:
        return text::kMixedGraphCaption;
    case 6:
        return text::kMixedWindCaption;
    default:
        return {};
    }
}

}  // namespace hollet

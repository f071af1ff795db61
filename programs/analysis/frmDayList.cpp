// The change-chart window.
#include "frmDayList.h"

#include "chart_designs.h"
#include "chart_texts.h"

namespace hollet {
namespace {
// The window never gets smaller than this (twips).
constexpr int kMinWidth = 5940;
constexpr int kMinHeight = 4980;
}  // namespace

frmDayList::frmDayList(QWidget* parent) : ChartWindow(text::kDayListDesignCaption, parent) {
    setObjectName(QStringLiteral("frmDayList"));
    DayListDesignBuild(Canvas());
    SetSmallestSize(kMinWidth, kMinHeight);
    resize(640, 520);
    PreView_WindowSet();
}

QString frmDayList::CaptionOf(int kind) const {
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
        return text::kWeekGraphCaption;
    default:
        return {};
    }
}

}  // namespace hollet

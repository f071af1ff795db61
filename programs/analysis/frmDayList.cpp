// The change-chart window.
#include "frmDayList.h"

#include "chart_designs.h"
#include "chart_texts.h"

namespace hollet {

frmDayList::frmDayList(QWidget* parent)
    : ChartWindow({QStringLiteral("frmDayList"), text::kDayListDesignCaption, DayListDesignBuild}, parent) {}

// Kind 5 takes its caption from this window's own text; any other kind falls back to the shared
// frame's answer.
QString frmDayList::CaptionOf(int kind) const {
    return kind == 5 ? text::kWeekGraphCaption : ChartWindow::CaptionOf(kind);
}

}  // namespace hollet

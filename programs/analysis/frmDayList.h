// The change-chart window (kinds 1, 3 and 5): the design of the daily-mean,
// hour-of-day and weekday change charts on the shared chart window frame,
// and the caption of kind 5.
#pragma once

#include "chart_window.h"

namespace hollet {

class frmDayList : public ChartWindow {
    Q_OBJECT

public:
    explicit frmDayList(QWidget* parent = nullptr);

protected:
    QString CaptionOf(int kind) const override;
};

}  // namespace hollet

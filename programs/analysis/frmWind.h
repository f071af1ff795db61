// The wind-rose window (kinds 2, 4 and 6): the design of the daily-mean and
// hour-of-day wind roses on the shared chart window frame, and the captions
// of kinds 5 and 6.
#pragma once

#include "chart_window.h"

namespace hollet {

class frmWind : public ChartWindow {
    Q_OBJECT

public:
    explicit frmWind(QWidget* parent = nullptr);

protected:
    QString CaptionOf(int kind) const override;
};

}  // namespace hollet

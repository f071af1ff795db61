// The chart control of a window: a widget that owns a chart canvas and
// paints it stretched over its whole rectangle. Windows build their design
// on canvas() and call update() after changing it.
#pragma once

#include <QWidget>

#include "chart/chart_canvas.h"

namespace ambrix {

class ChartView : public QWidget {
    Q_OBJECT

public:
    explicit ChartView(QWidget* parent = nullptr);

    ChartCanvas& canvas() { return canvas_; }
    const ChartCanvas& canvas() const { return canvas_; }

    // Text size against the view's vertical scale: 1 keeps text in
    // proportion to the canvas.
    double textFactor() const { return textFactor_; }
    void setTextFactor(double factor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChartCanvas canvas_;
    double textFactor_ = 1.0;
};

}  // namespace ambrix

// Painting of the chart control.
#include "chart/chart_view.h"

#include <QPainter>

#include "chart/painter_surface.h"

namespace ambrix {

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    // Qt does not clear the widget before paintEvent, so the chart has to cover the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartView::setTextFactor(double factor) {
    if (factor == textFactor_) return;
    textFactor_ = factor;
    update();
}

void ChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    ChartScale scale = ChartScale::Fit(canvas_, QRectF(rect()));
    // A vertical scale of 2 and a factor of 1.5 draw text at 3.
    scale.text *= textFactor_;
    PaintChart(painter, canvas_, scale);
}

}  // namespace ambrix

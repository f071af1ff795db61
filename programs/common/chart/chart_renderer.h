// Draws a chart canvas on a surface: the canvas background, the areas, the
// polygons, then axes, series, labels and legends in design order. This is
// the one place that decides what a chart looks like; the surfaces only put
// it on their device.
#pragma once

#include "chart/chart_canvas.h"
#include "chart/chart_surface.h"

namespace ambrix {

void RenderChart(const ChartCanvas& canvas, ChartSurface& surface);

}  // namespace ambrix

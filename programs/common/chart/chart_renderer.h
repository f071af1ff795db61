// Draws a chart canvas on a surface: the canvas background, the areas, the
// polygons, then axes, series, labels and legends in design order. This is
// the one place that decides what a chart looks like; the surfaces only put
// it on their device.
#pragma once

#include "chart/chart_canvas.h"
#include "chart/chart_surface.h"

namespace ambrix {

// backgroundPainted: the device holds the canvas's opaque background already,
// so painting it again would change no pixel.
void RenderChart(const ChartCanvas& canvas, ChartSurface& surface, bool backgroundPainted = false);

}  // namespace ambrix

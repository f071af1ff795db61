// The builders of the period charts: the daily-mean, hour-of-day and
// weekday change charts (frmDayList's design) and the daily-mean and
// hour-of-day wind roses (frmWind's design). Each reads its series' hourly
// values, has the engine compute the statistics (chart_stats.h) and fills
// the design's named items. PeriodChartBuildersInstall puts them in the
// table the period tab draws through.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "graph_condition.h"

namespace ambrix {
class ChartCanvas;
}

namespace hollet {

void DailyMeanChartBuild(ambrix::ChartCanvas& canvas, GraphCondition& condition);
void HourlyMeanChartBuild(ambrix::ChartCanvas& canvas, GraphCondition& condition);
void WeekdayMeanChartBuild(ambrix::ChartCanvas& canvas, GraphCondition& condition);
void DailyWindRoseBuild(ambrix::ChartCanvas& canvas, GraphCondition& condition);
void HourlyWindRoseBuild(ambrix::ChartCanvas& canvas, GraphCondition& condition);

// A rose's scale on the wind-rose design: both axes 0 to 2 s, the circles
// of the values 0, s / 2 and s with the sector lines, and the labels of the
// lowest and highest value (l and s) beside their circles.
void WindRoseScaleSet(ambrix::ChartCanvas& canvas, double s, double l);

// One wind arrow appended to "WD": drawn downwind, turned clockwise by the
// code's 22.5 degrees (16 north points down); calm (17) a point marked
// "C"; any other code nothing.
void WindArrowPlot(ambrix::ChartCanvas& canvas, float x, float y, int16_t code, float size, float scale);
// The minimum-maximum whiskers of a level series into "Noise": per point j
// a line from result(3j) to result(3j + 2) with caps 0.6 wide.
void MinMaxWhiskerPlot(ambrix::ChartCanvas& canvas, std::span<const double> result, int32_t points);
// The 17 points of a rose polygon (the last closes it) for sector values
// 0 to 15 in an area of size x size: centre and outer radius size / 2,
// value 0 on the inner circle of 0.26 of it, a negative sector keeping the
// radius of the one before.
void WindRosePoints(std::span<const double> values, std::array<double, 17>& x, std::array<double, 17>& y,
                    double size);

// Installs the five builders in the chart-builder table.
void PeriodChartBuildersInstall();

}  // namespace hollet

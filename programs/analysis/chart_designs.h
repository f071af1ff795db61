// The designs of the two chart windows: the named areas, axes, labels and
// series that the chart builders find by name and change in place. A window
// builds its design once when it opens; the texts given here are what a
// chart shows before its first build.
#pragma once

namespace ambrix {
class ChartCanvas;
}

namespace hollet {

// Canvas size of both designs, in canvas units: a landscape sheet, so that a
// printed chart fills the page at the print scale of the windows.
inline constexpr double kChartCanvasWidth = 3200.0;
inline constexpr double kChartCanvasHeight = 2250.0;
// Millimetres per canvas unit on an A4 sheet, and in a saved metafile.
inline constexpr double kChartMmPerUnit = 0.09;
// The chart windows show a chart at half a sheet with its text at the size
// it has on paper: twice its share of the canvas. What must fit on the
// canvas (the legend's names) is measured at that size.
inline constexpr double kScreenTextFactor = 2.0;

// frmDayList: "AxisY", "AxisX", "Area", "WD_Area", "ItemMark", "ItemName",
// "Title", "Label2", "Label1", "Plot1" to "Plot5", "Shape1" to "Shape5",
// "Noise", "WD", "StaName", "Date", "Hanrei", "LabelArea", "XAxisLabel",
// "Hanrei2" (a label: the numbers of the wind-arrow rows), and "Notice", a
// label of this program in the middle of the value area: why a chart shows
// no line.
void DayListDesignBuild(ambrix::ChartCanvas& canvas);

// frmWind: "Line1" to "Line8", "CircleMax", "CircleMin", "CircleMid", the
// four compass labels, "Area", "Plot1" to "Plot5", "Title", "Label1" to
// "Label3", "ItemMark", "DataMax", "DataMin", "Calm", "ItemName", "StaName",
// "Date", "Hanrei", "AxisY", "AxisX", the twelve other direction labels
// and "Notice", as in the change charts' design.
void WindDesignBuild(ambrix::ChartCanvas& canvas);

}  // namespace hollet

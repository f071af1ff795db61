// Level report kinds 2 and 4, the graphs of one day and of a period of at
// most 31 days.
//
// Kind 2 (section 0/s of the layout whose index is the column's section
// number, s the selection value: 0 instantaneous values, 1 hourly values)
// has three graph areas ('G' lines) with their axes: 0 the L-values of noise
// point 1 as marks (L95 to L5 as a bar, Lmax and Lmin as stars, Leq as a
// cross, L50 as a circle, as the curve switches allow) with the limit
// item's values as a line and the band limits; 1 the day's weather: the
// wind direction as arrows and the wind speed as a line on axis 1, the
// precipitation as bars on axis 2 (graph area 2 gives the axis its length
// and its own place for the labels).
//
// Kind 4 (section 0/n, n the item index, plus 9 for noise when the special
// window is narrow) has one graph area per band and the window: each day's
// minimum, mean and maximum of the band as a range bar, with the band's
// limits for the limit item.
#pragma once

#include <cstdint>
#include <span>

#include "job/axis_record.h"
#include "job/layout_records.h"
#include "list_column.h"

namespace tovrin {

// Graph areas of the two kinds: kind 2 has three, kind 4 one per band and
// the window.
inline constexpr int32_t kLevelGraphAreas = 5;

// Curve switches of kind 2 (the axis list's values 0 to 3 set 8, 1, 4, 2).
inline constexpr int32_t kCurveRange = 1;   // L95 to L5
inline constexpr int32_t kCurveStars = 2;   // Lmax and Lmin
inline constexpr int32_t kCurveCross = 4;   // Leq
inline constexpr int32_t kCurveCircle = 8;  // L50

// The curve switches of an axis list of count values.
int32_t LevelCurveSwitches(const int32_t* list, int32_t count);

// Always 0.
int32_t BuildLevelReport2(ListColumn* column, int32_t selectionValue, const int32_t* axisList, int32_t axisCount);

// The day graph of the column's start day over hours positions (24): the
// marks and the limit item's line in graph area 0, the weather in graph
// area 1. cells are the graph areas' bottom-left corners, axes their pairs.
// Always 0.
int32_t LevelDayGraph(int32_t hours, std::span<const FmtCell> cells, std::span<const AxisRecord> axes,
                      const ListColumn& column, int32_t selectionValue, int32_t curves);

// 0; a period longer than 31 days refuses the report (kReportTooLarge) and
// draws nothing, -2; a category without a level scale (other than noise,
// vibration, low-frequency sound) draws nothing, 0.
int32_t BuildLevelReport4(ListColumn* column);

// The graph of band (the window for the band count) over days days from
// the column's start: range bars of each day's minimum, mean and maximum.
// In calculation mode the window's graph stores its 3 x days values (day by
// day minimum, mean, maximum) from the page's result index, which then
// moves on by 3 x the axis points (the x axis's maximum). Always 0.
int32_t LevelBandDaysGraph(int32_t days, FmtCell cell, std::span<const AxisRecord, 2> axes, const ListColumn& column,
                           int32_t band);

}  // namespace tovrin

// The day view's reading and scaling, shared by the main window's day tab
// and the pop-up day graphs: which codes an item and its sub-item choices
// read (SubItemSet), the day's hourly values of those codes (TimeDataRead),
// the y range of the data (TimeScaleGet) and of the graph (DayRangeGet), and
// the shape of a wind arrow (WindArrowShape).
//
// A day's arrays hold the hours 0 to 23 of the shown day at indexes 0 to 23
// (for the air items the display day, hours 1 to 24); the rest is room the
// library's reader may use.
#pragma once

#include <QLineF>
#include <QPointF>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "tovrin32.h"

namespace hollet {

inline constexpr int kDayArray = 31;
inline constexpr int kDayHours = 24;

using DayReals = std::array<double, kDayArray>;
using DayCodes = std::array<int16_t, kDayArray>;

// Item kinds of the day view.
enum DayItemKind : int16_t { kAirKind = 0, kNoiseKind = 1, kLowFrequencyKind = 2, kVibrationKind = 3, kWaterKind = 4 };

struct SubItems {
    int16_t windItem = 0;     // wind directions under the graph; 0 none
    int16_t maximumItem = 0;  // bars from minimum to maximum; 0 none
    int16_t minimumItem = 0;
    int16_t displayItem = 0;  // the code whose values the grid shows
    int16_t kind = kAirKind;
};

// The codes of an item (its ItemNo) with instantaneous-value number f1 (0
// the hourly value), sub-item f2 (an L-value 1 to 8, or for wind 1 speed and
// 0 direction) and the instantaneous maximum and minimum asked for.
SubItems SubItemSet(int16_t item, int16_t f1, int16_t f2, bool minMax);

// A value counts when its nearest 16-bit integer is a measurement.
bool DayValueValid(double value);

// The 24 values of one code of the day in key, converted as the item: for a
// two-part item the second parts are read under the negated code. Hours
// without data are -999.
void DayValuesRead(DayReals& values, int16_t code, int16_t item, const DataKey& key);

struct DayData {
    DayReals item{};     // the item's own hourly values: the line
    DayReals display{};  // the display item's: the grid
    DayReals maxima{};
    DayReals minima{};
    DayCodes wind{};  // raw direction codes
};

// Reads the day's arrays for the codes of sub. For air and water items
// with the instantaneous maximum asked for, maxima and minima span every
// instantaneous value of each hour.
void TimeDataRead(int16_t item, SubItems sub, const DataKey& key, DayData& data);

// The data's range: over the valid maxima and minima when maximumItem is
// not 0, else (or when that found nothing) over the valid item values, the
// top rounded up past the greatest value by v + 0.5 to the nearest integer
// (halves to even) and the bottom the integer part rounded down. nullopt
// when no value counts.
struct DayRange {
    double top = 0;
    double bottom = 0;
};
std::optional<DayRange> TimeScaleGet(int16_t maximumItem, const DayData& data);

// The graph's range from the data's: while the item is unchanged the
// remembered range (the y labels) only widens it; the bottom never lies
// above 0; a flat range gets one unit above its bottom.
DayRange DayRangeGet(DayRange data, bool itemChanged, std::optional<double> rememberedTop,
                     std::optional<double> rememberedBottom);

// The text of a range label: the value as a single-precision real, up to 7
// significant digits, no trailing zeros.
QString RangeLabelText(double value);

// A wind arrow at (x, y) in the strip's value units (x the hour + 1, y
// upward): three lines for codes 1 to 16, the calm mark "C" for 17, nothing
// otherwise. ratio stretches the x offsets so that the arrow keeps its shape
// on a strip whose units differ in size.
struct WindArrow {
    std::vector<QLineF> lines;
    bool calm = false;
    QPointF calmAt;  // top-left of the "C"
};
WindArrow WindArrowShape(double x, double y, int16_t code, double ratio);

}  // namespace hollet

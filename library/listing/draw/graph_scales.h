// Graph scales: the engine's copy of "Scale.opt", the choice of scale rows
// for an item or a graph type, and the makers that turn the scales into
// axis records and rose windows. Drawing the axes and plotting series is in
// graph_axes.h; the rose geometry is elsewhere.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "job/axis_record.h"
#include "job/layout_records.h"

namespace tovrin {

inline constexpr int32_t kScaleRows = 92;   // file lines 1 to 92
inline constexpr int32_t kScaleFields = 6;  // the reals of a line, f0 to f5

// First row of each group of "Scale.opt". The meaning of a line is the one
// the engine gives it, which the programs' scale windows write to: the air
// rows 26-38 are the wind-rose maxima (picked by the rose's ring count), the
// rows 39-51 the high-value thresholds.
enum ScaleRowGroup : int32_t {
    kAirChangeRows = 0,
    kAirScatterRows = 13,
    kRoseMaximumRows = 26,
    kThresholdRows = 39,
    kWeatherChangeRows = 52,
    kNoiseRows = 58,  // noise scales 1-3
    kNoiseScale4Row = 61,
    kNoiseScale6Row = 63,  // three minimum-maximum pairs
    kVibrationRow = 64,
    kLowFrequencyRow = 65,
    kWaterChangeRows = 66,
    kWaterScatterRows = 78,
    kWaterTargetRows = 90,
};

// The reals of the file's lines; the labels are not kept.
struct ScaleTable {
    double rows[kScaleRows][kScaleFields] = {};
};

// Reads "Scale.opt" of the work folder: line n into row n - 1, its first six
// comma-separated fields as numbers (a field that is no number reads 0.0).
// The table is cleared first, so rows a short file lacks stay 0.0. -1 when
// the file is missing (after the opener's message), else 0.
int32_t ReadScaleOption(ScaleTable* table);

// The scale of one item: (maximum, pitch) for most kinds; the weather items
// 14 and 20 hold (maximum, minimum); the criteria kinds only a first value.
struct ScalePair {
    double first = 0.0;
    double second = 0.0;
};
inline constexpr int32_t kItemScaleCount = 20;
// Indexed by item number - 1 (items 1 to 20, or water code - 1000).
using ItemScales = std::array<ScalePair, kItemScaleCount>;

// Clears the pairs and fills them from the file by kind:
//   0, 1, 2    air change, scatter, thresholds: (f1, f2)
//   3, 4, 5    wind-rose maxima: first = f0, f1 or f2
//   10, 11     weather change: (f1, f2), items 14 and 20 (f1, f0); kind 11
//              multiplies items 17 and 20 by 5 and item 16 by 10
//   20, 21, 22 water change (20, 21) or scatter (22): (f1, f2); kind 21
//              multiplies item 12 by 10
//   23         water targets: first of item 3 and item 4
// Any other kind leaves every pair 0.0. Returns ReadScaleOption's result.
int32_t ScaleRowByItem(ItemScales& scales, int32_t kind);

// The scale values of a level graph type (out and extra are left as they
// were for types that have none, 4 and any other):
//   0        out = noise scales 1-3 (f1, f2) each; extra = scale 1's f0
//   1, 2, 3  out[0], out[1] = noise scale 4 (f1, f0); extra = its f2
//   5, 6, 7  out[0], out[1] = noise scale 6's pair (f0, f1), (f2, f3), (f4, f5)
//   8, 9     vibration or low-frequency scale (f1, f0); extra = its f2
// Returns ReadScaleOption's result.
int32_t ScaleRowByGraph(std::span<double, kScaleFields> out, double* extra, int32_t graphType);

// Sets the label format, cut to 7 characters.
void SetLabelFormat(AxisRecord& axis, std::string_view code);
std::string_view LabelFormat(const AxisRecord& axis);

// The value scales of a page's items: out[k] holds item k + 1's pair as x
// (first) and y (second) and its display format as text. Category 0 takes
// the air scales, 2 the weather scales (kind 11 when flag is set, else 10),
// 5 the water scales (kind 21 with flag, else 20; items 1001 to 1020). -1
// and out untouched for any other category. Only the first 20 areas are
// written.
int32_t MakeValueAxis(int32_t category, std::span<FmtArea> out, int32_t flag);

// The axes of a time graph of item (1 to 20; -20 the lower part of item 20)
// over points positions: x from 0 to points in steps of 1, labelled "I2";
// y from the item's scale in scales (from MakeValueAxis). -1 when the item
// has no scale: the y axis then gets no range (step 0.0, nothing drawn).
int32_t MakeTimeAxis(int32_t item, std::span<AxisRecord, 2> pair, std::span<const FmtArea> scales, int32_t points);

// Scatter axes of the 20 items of category 0 (air) or 5 (water): pairs[2k]
// the x axis of item k + 1 (length 37), pairs[2k + 1] its copy of length 19.
// -1 and nothing written for any other category.
int32_t MakeScatterAxis(std::span<AxisRecord> pairs, int32_t category);

// The value scales of the rose windows of an item list (ended by the first
// value below 1). windows[0] is the template: its ring count, forced into 3
// to 5, picks the wind-rose maximum f0, f1 or f2; windows[k + 1] is the
// rose of items[k]. With force 0 a window that already has a range and a
// step keeps them. divide: the maximum is divided by data_cast2A (item).
int32_t MakeRoseAxis(int32_t force, std::span<const int32_t> items, std::span<FmtWindow> windows, int32_t divide);

// As MakeRoseAxis for the level roses: the template's ring count (3 to 5)
// picks the pair of noise scale 6 that gives minimum and maximum, and the
// rose of items[k] is windows[k + 2].
int32_t MakeLevelAxis(int32_t force, std::span<const int32_t> items, std::span<FmtWindow> windows, int32_t divide);

// For graphs g = 0 .. graphs - 1 the pair axes[2g], axes[2g + 1] of a level
// graph type (see ScaleRowByGraph): 0 the noise scales (g below 3), 1, 8, 9
// a time axis of points positions with the scale's range, 2, 3 the same
// range on both axes, 4 a percent grid of 0 to 100 by 10; 5, 6, 7 keep their
// values and are labelled "I3". -1 and nothing written for any other type.
// Graphs beyond the axes given are not made.
int32_t MakeGraphAxis(std::span<AxisRecord> axes, int32_t points, int32_t graphs, int32_t graphType);

}  // namespace tovrin

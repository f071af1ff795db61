// The frame that every level page builder (noise, vibration, low-frequency
// sound; report kinds 0 and 10 to 16) shares. A builder:
//   1. calls LoadLevelTables (column) before anything else, so that the
//      column holds the time bands of its category and section and the
//      limit pairs of its area class;
//   2. runs its layout sections with RunLevelSection: layout index 0 for
//      kind 0, the column's section number for kinds 10 to 16; the item
//      sections of kinds 10 to 16 are numbered by LevelSectionNumber, and a
//      negative number means the kind draws nothing for the column;
//   3. writes values with PutCell / PutValueCell at the areas' places;
//   4. ends each page it fills with EndListPage.
// The dispatcher has already pointed the weather-filter reference of every
// column that is not noise at a record with all filters off, so the noise
// weather filters act on noise pages only. Calculation-mode results go
// through AppendLevelCalcResults. The report kinds live in their own files
// (kind 0: level_day_table.h; 10 and 11: level_direction_reports.h); the
// call shapes through which the dispatcher reaches them in level_builders.h.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "job/layout_records.h"
#include "list_column.h"

namespace tovrin {

// Categories of the level family (the group value of the report's group).
inline constexpr int32_t kCategoryNoise = 1;
inline constexpr int32_t kCategoryVibration = 3;
inline constexpr int32_t kCategoryLowFrequency = 4;

// The areas a level builder clears (both codes -999) before a section run.
inline constexpr int32_t kLevelAreas = 40;
// Rose positions of one rose frame: one per table row (bands and window).
inline constexpr int32_t kLevelRoseCells = 5;

// The records of one level section run.
struct LevelLayout {
    std::array<FmtArea, kLevelAreas> areas{};
    std::array<FmtCell, kLevelRoseCells> cells{};
};

// LoadTermBands and LoadRoadLimits of the column, in that order.
void LoadLevelTables(ListColumn& column);

// The noise special window spans fewer than 23 hours (its end hour minus
// its start hour is below 23).
bool NarrowNoiseWindow(const ListColumn& column);

// The number of an item's section: the item code minus 30 (not reduced
// modulo 100: 1 to 8 for noise point 1, 101 to 108 for point 2, 301 to 308
// low-frequency sound, 501 to 508 vibration), plus 9 when the noise special
// window is narrow, whatever the category. Negative: no section.
int32_t LevelSectionNumber(const ListColumn& column, int32_t item);

// The index of the level value an item code stands for, whatever its point
// or category: the code modulo 100 minus 30 (1 for x31, 8 for x38).
inline int32_t LevelItemIndex(int32_t item) { return item % 100 - 30; }

// Measurements per hour of the column's category at its station: the noise,
// vibration or low-frequency schedule of the control record (categories 1,
// 3, 4); 1 counts as 0 (hourly values only). 0 for a column without a
// station record and for any other category, which has no schedule of
// level measurements.
int32_t LevelMeasureCount(const ListColumn& column);
// Whether the category has a level measurement schedule at all.
bool HasLevelSchedule(int32_t category);

// Minutes between two measurements of an hour for m measurements per hour:
// 0 and 1 give 0, 2 30, 3 20, 4 15, 5 and 6 10; 0 for any other m.
int32_t MeasureInterval(int32_t perHour);

// Runs section (code, number) of the column's layout layoutIndex at origin
// with offset, after clearing the codes of the first kLevelAreas areas.
// window, when given, receives the section's rose window ('W' lines); the
// rose positions go into the layout's cells.
void RunLevelSection(ListColumn& column, int32_t layoutIndex, int32_t number, LevelLayout& layout,
                     LayoutOffset origin, LayoutOffset offset, FmtWindow* window = nullptr, int32_t code = 0);

// Calculation mode (the job runs without drawing): appends the values at
// the page's result index, which then moves on by their number. Outside
// calculation mode nothing is stored. Returns the number stored.
int32_t AppendLevelCalcResults(std::span<const double> values);

}  // namespace tovrin

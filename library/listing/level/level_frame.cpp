// The level page frame; see level_frame.h.
#include "level/level_frame.h"

#include "control_record.h"
#include "job/list_job.h"
#include "layout/layout_interpreter.h"
#include "road_table.h"
#include "time_table.h"

namespace tovrin {

void LoadLevelTables(ListColumn& column) {
    LoadTermBands(column);
    LoadRoadLimits(column);
}

// The end hour counts as part of the window, so 0 to 23 has difference 23 and is not narrow, while
// 1 to 23 is. A window whose start lies after its end, such as 22 to 6, gives a negative
// difference and counts as narrow.
bool NarrowNoiseWindow(const ListColumn& column) { return column.noiseWindow[1] - column.noiseWindow[0] < 23; }

int32_t LevelSectionNumber(const ListColumn& column, int32_t item) {
    const int32_t number = item - 30;
    // Tested before the 9 is added: item 25 gives -5, which a narrow window would otherwise turn
    // into section 4. Item 38 gives 8, or 17 with a narrow window.
    if (number < 0) return -1;
    return NarrowNoiseWindow(column) ? number + 9 : number;
}

bool HasLevelSchedule(int32_t category) {
    return category == kCategoryNoise || category == kCategoryVibration || category == kCategoryLowFrequency;
}

int32_t LevelMeasureCount(const ListColumn& column) {
    // The category test must come first, because the last arm of the choice below takes any
    // remaining category as low-frequency sound.
    if (!column.control || !HasLevelSchedule(column.category)) return 0;
    const ControlRecord& c = *column.control;
    const int32_t m = column.category == kCategoryNoise       ? c.noise.countPerHour
                      : column.category == kCategoryVibration ? c.vibration.countPerHour
                                                              : c.lowFrequency.countPerHour;
    return m == 1 ? 0 : m;
}

int32_t MeasureInterval(int32_t perHour) {
    switch (perHour) {
    case 2: return 30;
    case 3: return 20;
    case 4: return 15;
    case 5:
    case 6: return 10;
    default: return 0;
    }
}

void RunLevelSection(ListColumn& column, int32_t layoutIndex, int32_t number, LevelLayout& layout,
                     LayoutOffset origin, LayoutOffset offset, FmtWindow* window, int32_t code) {
    column.areaReset = kLevelAreas;
    LayoutRecords records;
    records.areas = layout.areas;
    records.cells = layout.cells;
    records.window = window;
    RunFmtSection(layoutIndex, code, number, std::span<ListColumn>(&column, 1), records, origin, offset);
}

int32_t AppendLevelCalcResults(std::span<const double> values) {
    if (!ListJob().noDraw) return 0;
    int32_t stored = 0;
    for (size_t i = 0; i < values.size(); ++i)
        if (StoreCalcResult(static_cast<int64_t>(i), values[i])) ++stored;
    // Moves on by the full number even when some values were not stored, so later results keep
    // their positions; the return value can therefore be smaller than this step.
    AdvanceCalcResult(static_cast<int64_t>(values.size()));
    return stored;
}

}  // namespace tovrin

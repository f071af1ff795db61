// The limit conventions of the level tables; see level_shade.h.
#include "level/level_shade.h"

#include <algorithm>
#include <type_traits>

#include "draw/draw_primitives.h"
#include "draw/value_format.h"
#include "item_codes.h"
#include "layout/layout_interpreter.h"
#include "time_table.h"

namespace tovrin {

// Decides whether a level meets its band's limits and shades the table cells that do not.
// ShadeLevelCells takes each value's band, reads that band's two limits, turns the comparison into
// a set of flags and the flags into a shading style from the layout state. Limits below 1 mean no
// limit throughout.
bool HasLevelLimit(int32_t limit) { return limit >= 1; }

// A band or k out of range gives no limit rather than a read outside the table, so callers may
// pass a band that was not found.
int32_t LevelBandLimit(const ListColumn& column, int32_t band, int32_t k) {
    constexpr int32_t kPairs = static_cast<int32_t>(std::extent_v<decltype(ListColumn::limitPairs)>);
    if (band < 0 || band >= kPairs || k < 0 || k > 1) return kNoLevelLimit;
    const int32_t limit = column.limitPairs[band][k];
    return HasLevelLimit(limit) ? limit : kNoLevelLimit;
}

// Without a limit both this and PassesLevelLimit are false, so one is not the negation of the
// other. The value is rounded first: 70.4 complies with 70, 70.6 does not.
bool CompliesWithLevelLimit(double value, int32_t limit) {
    return HasLevelLimit(limit) && RoundToStep(value, 1.0) <= static_cast<double>(limit);
}

bool PassesLevelLimit(double value, int32_t limit) {
    return HasLevelLimit(limit) && RoundToStep(value, 1.0) > static_cast<double>(limit);
}

int32_t LevelLimitsPassed(double value, int32_t limit1, int32_t limit2) {
    // Written as a negation so that NaN is turned away along with zero and the negative missing
    // value.
    if (!(value > 0.0)) return 0;
    return (PassesLevelLimit(value, limit1) ? kPassesLimit1 : 0) | (PassesLevelLimit(value, limit2) ? kPassesLimit2 : 0);
}

int32_t LevelShadeStyle(int32_t passed) {
    if (passed < kPassesLimit1 || passed > kPassesBothLimits) return 0;
    return LayoutState().shading[passed - 1];
}

int32_t ExceedingCount(int32_t valid, int32_t complying) {
    if (valid < 0 || complying < 0) return kNoLevelLimit;
    return valid - complying;
}

double CompliancePercent(int32_t complying, int32_t valid) {
    if (valid < 0 || complying < 0) return kNoLevelLimit;
    // Also keeps the division below from a zero divisor.
    if (valid == 0 || complying == 0) return 0.0;
    return 100.0 * complying / valid;
}

int32_t ShadeLevelCells(const ListColumn& column, std::span<const FmtArea> areas, CellPoint origin,
                        std::span<const double> values, int32_t count, int32_t band) {
    if (areas.empty() || count <= 0) return 0;
    const FmtArea& area = areas[0];
    const double w = ParseFormatCode(CellFormatCode(area)).width;
    const double x0 = origin.x + area.x;
    const double y = origin.y + area.y;
    const int32_t cells = std::min<int32_t>(count, static_cast<int32_t>(values.size()));
    int32_t shaded = 0;
    for (int32_t i = 0; i < cells; ++i) {
        int32_t b = band;
        // With -1 the index of the cell serves as the hour whose band is looked up.
        if (band == -1) {
            int32_t window = 0;
            FindTermBand(column, i, b, window);
        }
        const int32_t passed =
            LevelLimitsPassed(values[static_cast<size_t>(i)], LevelBandLimit(column, b, 0), LevelBandLimit(column, b, 1));
        if (passed == 0) continue;
        // Cells lie side by side, one format width each: at x0 10 and width 5, cell 3 spans 25 to
        // 30.
        const double x1 = x0 + i * w;
        PutPolygon(x1, y - 0.5, x1 + w, y + 0.5, 0, LevelShadeStyle(passed));
        ++shaded;
    }
    return shaded;
}

}  // namespace tovrin

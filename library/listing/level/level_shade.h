// The limit conventions every level table shares: when a band has a limit,
// when a value or a day complies with it, the exceeding counts and the
// compliance shares of the compliance columns, and the shading of the cells
// whose value passes a limit of its time band.
//
// A band's limit k (0: limit 1, 1: limit 2) is the column's limit pair
// [band][k] as the road table loaded it; a limit below 1 (-999 in the table)
// is none. A value complies with a limit when the value rounded to 1
// (RoundToStep) is at most the limit, so 65.4 complies with 65 and 65.5 does
// not. An exceeding count is the valid count minus the complying count.
#pragma once

#include <cstdint>
#include <span>

#include "draw/table_cells.h"
#include "job/layout_records.h"
#include "list_column.h"

namespace tovrin {

// What a compliance cell holds when its limit is none.
inline constexpr int32_t kNoLevelLimit = -999;

// Which limits a value passes: bit 1 limit 1, bit 2 limit 2.
inline constexpr int32_t kPassesLimit1 = 1;
inline constexpr int32_t kPassesLimit2 = 2;
inline constexpr int32_t kPassesBothLimits = 3;

// A limit is set when it is 1 or more.
bool HasLevelLimit(int32_t limit);

// Limit k (0 or 1) of band b of the column when it is set, else
// kNoLevelLimit; also kNoLevelLimit for a band or k outside the column's
// limit pairs.
int32_t LevelBandLimit(const ListColumn& column, int32_t band, int32_t k);

// The value rounded to 1 is at most the limit. A limit that is not set is
// never complied with here: callers count compliance only for set limits.
bool CompliesWithLevelLimit(double value, int32_t limit);

// The value rounded to 1 is above a set limit.
bool PassesLevelLimit(double value, int32_t limit);

// The limits a value passes (kPassesLimit1, kPassesLimit2,
// kPassesBothLimits), 0 when it passes neither or is no level (0.0 or
// below).
int32_t LevelLimitsPassed(double value, int32_t limit1, int32_t limit2);

// The fill style of a cell whose value passes those limits: the layout's
// three shading styles (limit 1 only, limit 2 only, both; 2, 3 and 6 unless
// a layout set others); 0 for passed 0.
int32_t LevelShadeStyle(int32_t passed);

// valid - complying; kNoLevelLimit when either is negative (a compliance
// column whose limit is none).
int32_t ExceedingCount(int32_t valid, int32_t complying);

// The complying count in percent of the valid count: 0.0 when either is 0,
// kNoLevelLimit when either is negative.
double CompliancePercent(int32_t complying, int32_t valid);

// Shades count consecutive value cells that begin at area 0 of areas moved
// by origin: cell i spans x from origin x + area 0's x + i w to that + w (w
// the width of area 0's format code) and y from origin y + area 0's y - 0.5
// to + 0.5. A cell is shaded (a filled box in LevelShadeStyle of the limits
// its value passes) when its value passes a set limit of its band. band -1: cell i is hour i of a day
// and takes the band FindTermBand gives that hour; any other band applies
// to every cell (no shade for a band outside the column's limit pairs).
// Cells beyond values' end are not shaded. Returns the number of cells
// shaded.
int32_t ShadeLevelCells(const ListColumn& column, std::span<const FmtArea> areas, CellPoint origin,
                        std::span<const double> values, int32_t count, int32_t band);

}  // namespace tovrin

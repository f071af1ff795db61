// Level report kinds 1 and 3, the tables of a period of at most 31 days:
// kind 1 the hourly values of one level item day by day with the day's,
// the hours' and the bands' statistics; kind 3 the daily level of each time
// band (or of one band for each item) with the counts of compliance with
// the band limits.
//
// Both take their sections from the layout whose index is the column's
// section number; the item index n is the item modulo 100 minus 30 (1 L5 to
// 8 Leq at every point). The limit item is the item the loaded limits
// belong to (the column's block); shading and compliance appear only for
// it, and only with a non-zero first value.
//
// Kind 1 (section 0/n page A, section 1/n page B). Areas of a section:
//   0         the hourly cells (hour h at x + h w, w the width of the format)
//   1 to 5    the day's statistics of slot 0 (valid hours, mean, minimum,
//             maximum, ...), area 2 also where "(     )" marks a day with
//             fewer than 20 valid hours
//   6 to 11   the hour-of-day rows under the table (slot 3), whose ends take
//             the period's value (slot 8) in the columns of areas 1 to 5
//   12 on     the band rows, one row per band, while the first code is
//             above -990: slot 5 is the band's record (kinds 0 valid
//             hours, 2 mean, 3 maximum, 4 minimum, 9 hours complying with
//             limit 1, 10 limit 1, 11 hours complying with limit 2, 12
//             limit 2; a missing limit and its count show as -999)
// The rows below the day rows (areas 6 on) are placed at the area's y plus
// the rows the days take (PeriodDaysWithWeeks).
//
// Kind 3, areas of a block (one band's or one item's column of the table;
// blocks stand area 0's first code apart):
//   0 to 2    the day's minimum, mean and maximum as "mean (min～max)",
//             gap area 0's second code; one row a day, an empty row before
//             each Sunday
//   3 to 5    the period result in the same form, below the days
//   6         the valid count
//   7 to 9    limit 1, its complying count and share (percent); 10 to 12
//             the same for limit 2 (bands side by side)
//   3 to 11   the nine summary values 0 to 8 at area 3 + index (one band
//             for each item, or the bands of one item in a block each)
// Rows below the days take their area's y plus the rows of the period.
#pragma once

#include <cstdint>
#include <span>

#include "job/layout_records.h"
#include "list_column.h"
#include "stats/stat_record.h"

namespace tovrin {

// The longest period the two tables hold.
inline constexpr int32_t kMaxLevelTableDays = 31;

// 0; -2 (no page) for a period longer than 31 days.
int32_t BuildLevelReport1(ListColumn* column, int32_t firstValue);

// The day rows, the hour-of-day rows and the band rows of one page of
// kind 1 for item: day rows from origin, the rows under them from
// statsOrigin. Always 0.
int32_t LevelDailyHourTable(int32_t item, ListColumn& column, std::span<const FmtArea> areas, LayoutOffset origin,
                            LayoutOffset statsOrigin, int32_t firstValue);

// One day (the column's start date) into the statistics of kind 1: every
// valid hour into its hour-of-day record (slot 3), the day record (slot 0)
// and its band's record (slot 5), with the context's valid hours and the
// band record's complying counts (overA, overB). values receive the day's
// 24 hourly levels. Always 0.
int32_t LevelDayHours(StatContext& context, const ListColumn& column, std::span<double, 24> values, int32_t mode,
                      int32_t item);

// 0; a period longer than 31 days refuses the report (kReportTooLarge)
// and draws nothing, -2.
int32_t BuildLevelReport3(ListColumn* column, int32_t firstValue, int32_t selectionValue);

// One band's column of daily levels (bands side by side): page 1 counts
// hours, page 2 days (daily means). rows: the rows of the period, below
// which the period rows stand. Always 0.
int32_t LevelBandDaysBlock(int32_t days, const ListColumn& column, std::span<const FmtArea> areas,
                           LayoutOffset origin, LayoutOffset rows, int32_t firstValue, int32_t page, int32_t band);

// One band's summary block: the daily levels and the nine summary values.
// The values that stand once for the page (index 0, and in mode 1 also 1)
// are written only in the first block (origin x 0), centred over the
// blocks: the column's items in mode 1, its bands and the window in mode 0.
// Always 0.
int32_t LevelBandDaysSummary(int32_t days, const ListColumn& column, std::span<const FmtArea> areas,
                             LayoutOffset origin, LayoutOffset rows, int32_t firstValue, int32_t band, int32_t mode);

}  // namespace tovrin

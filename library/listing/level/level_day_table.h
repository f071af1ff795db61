// Level report kind 0, the day table: for the column's start day the
// instantaneous measurements and the 24 hourly L-values of the column's
// items with the day's statistics, and for noise the day's wind direction,
// wind speed and precipitation.
//
// Layout (layout index 0, code 0): section m (the measurements per hour,
// 0 or 2 to 6) is the table; sections 8, 7, 9 (11, 10, 12 when m >= 5) are
// the weather rows of wind direction, wind speed and precipitation. Areas
// of the table section:
//   0 to n - 1  one per item: x, y of its cells; code 1 the x step per
//               hour, code 2 the y step per item of its instantaneous block;
//               the format of its values
//   n           the hour flag row when m is 0: x and code 1 the x step
//   1           also the x of the count row of valid instantaneous values
//   6 to 11     the hourly row's cells (PutHourRow): the hourly cell and the
//               statistics cells (slot 0 of a one-record context)
//   12          x and format of the measurement-time captions; code 2 the
//               y of the first weather row
//   13          y and format of the count row and the hour flag row
// A weather section's areas 0 to 5 are its row's cells, the statistics
// from slot 5.
#pragma once

#include <cstdint>
#include <span>

#include "job/layout_records.h"
#include "list_column.h"

namespace tovrin {

// Items a day table takes: its item areas come before the hourly row's
// cells (area 6). With hourly values only, area n is the hour flag row, so
// such a layout has room for five.
inline constexpr int32_t kMaxDayTableItems = 6;

// One page for the column. Always 0.
int32_t BuildLevelReport0(ListColumn* column);

// The day table at origin; secondOffset's y is the row spacing of the
// hourly rows. perHour above 6 draws nothing (the layout's table areas
// stay empty). Always 0.
int32_t FillLevelDayTable(ListColumn& column, std::span<const FmtArea> areas, const int32_t origin[2],
                          const int32_t secondOffset[2], std::span<const int32_t> items, int32_t itemCount,
                          int32_t perHour);

// One weather row of the day (item 13, 12 or 16) at origin. Always 0.
int32_t FillWeatherDayRow(ListColumn& column, std::span<const FmtArea> areas, const int32_t origin[2],
                          const int32_t secondOffset[2], int32_t item);

}  // namespace tovrin

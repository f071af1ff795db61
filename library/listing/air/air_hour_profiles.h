// Report 6 of the air reports: hour-of-day profiles. For a day class
// (working days, holidays or all days) each item's mean and maximum at
// every hour of the day over the period and over the whole period; the
// wind speed with the most frequent direction of each hour before it.
// Variant 0 puts the items of one station on a page per day class (and, in
// sub-mode 4, a summary page of the three classes); any other variant one
// item per page with a row for each station of the page.
//
// Layout sections (code 0):
//   layout 0   frame = the class index k (0 working days, 1 holidays,
//              2 all days); per item number = item + 2 (23 for the
//              night-time net radiation -20): area 0 the hour cells
//              (code 1 the x step of an hour) and area 1 the period's
//              value; areas 2 and 3 the same for the direction row
//   layout 1   the summary: frame 0; per item number = item (21 for -20),
//              with the areas of layout 0's item sections
// The pages with the stations compared take the definition's layout for
// them as layout 0: frame = k, and a section item' + 2 per block.
#pragma once

#include <cstdint>
#include <span>

#include "air/air_report_frame.h"
#include "job/layout_records.h"
#include "job/page_dispatch.h"

namespace tovrin {

struct ListColumn;

// An hour-of-day series: hours 0 to 23 and the whole period at 24.
inline constexpr int32_t kHourProfileValues = 25;

// The 24 values of a series in area a's format at x = area a's x + h times
// area a's code 1, y = origin y + area a's y; the period's value (series
// 24) in area a + 1's format at that area (plus origin y).
void PutHourProfileRow(int32_t a, std::span<const FmtArea> areas, std::span<const double> series, LayoutOffset origin);

// The page of class index k for the column's items (up to 8).
void PutHourProfiles(ListColumn& column, int32_t k);
// The summary page of the three classes (layout 1).
void PutHourProfileSummary(ListColumn& column);
// One page per item of the first column's list: three blocks, the item's
// mean, the most frequent direction and the mean wind speed (the wind
// speed's page the last two), each with two rows per station of the page,
// column c's row at 2c; a block's section (item' + 2 of its quantity) is
// run with every column of the page, so that it can name the stations.
void PutHourProfilesByStation(std::span<ListColumn> columns, int32_t k);

// The builder: sub-mode 3 all days; sub-mode 4 the three classes and, in
// variant 0, the summary page; other sub-modes draw nothing. With a variant
// other than 0 the column is the first of the page's columnCount columns
// (the dispatcher hands the page's columns themselves). Returns 0.
int32_t BuildAirReport6(ListColumn* column, int32_t subMode, int32_t variant);

// The dispatcher's call: the current column, or for a variant other than
// 0 (whose pages hold every station) the page's first column.
void AirHourProfilesPage(const PageArguments& a);

}  // namespace tovrin

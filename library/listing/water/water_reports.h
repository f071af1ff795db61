// The water and hydrology report pages (items 1001 to 1012): report 0, a day
// of hourly values per item with the instantaneous extremes of turbidity
// and suspended solids; report 1, a row per day of the period for five items
// a page; report 2, the rain events of the period with the statistics of
// rainfall, flow, turbidity and suspended solids over each event, the
// suspended-solids load and a totals block. The frames, captions and cells
// come from the report's layout; the builders fill the cells.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "job/layout_records.h"
#include "list_column.h"
#include "stats/stat_record.h"

namespace tovrin {

// The first areas of a water section, cleared (both codes -999) before
// every run that defines an item's areas.
inline constexpr int32_t kWaterAreas = 25;
// Items a report-0 page takes from the item list; report 1 takes the whole
// list (a report's item list holds at most kWaterReportItems).
inline constexpr int32_t kWaterItemListSize = 10;
inline constexpr int32_t kWaterReportItems = 19;
// Report 2's tables of rain events: the most events one period may have.
inline constexpr int32_t kRainEventCapacity = 365;
inline constexpr int32_t kRainEventsPerPage = 30;
// An hour of rainfall at or above this opens a rain event.
inline constexpr double kRainThreshold = 0.5;
// Instantaneous values of one hour a day buffer holds.
inline constexpr int32_t kWaterInstantsPerHour = 12;

inline constexpr int32_t kWaterPh = 1001;
inline constexpr int32_t kWaterTurbidity = 1003;
inline constexpr int32_t kWaterSuspendedSolids = 1004;
inline constexpr int32_t kWaterFlow = 1011;
inline constexpr int32_t kWaterRainfall = 1012;

// The areas of one water section run.
struct WaterLayout {
    std::array<FmtArea, kWaterAreas> areas{};
    const FmtArea& operator[](size_t k) const { return areas[k]; }
};

// Runs section (code, number) of the column's first layout at origin with
// the given columns (the first is the column whose layout names are used),
// after clearing the first kWaterAreas areas of layout.
void RunWaterSection(std::span<ListColumn> columns, int32_t code, int32_t number, WaterLayout& layout,
                     LayoutOffset origin);

// The rain events of a period: starts[i] to ends[i] (date and hour) for i
// below count. overflow is set when the period held more events than the
// tables do; the tables then hold the first kRainEventCapacity.
struct RainEvents {
    std::array<DatePoint, kRainEventCapacity> starts{};
    std::array<DatePoint, kRainEventCapacity> ends{};
    int32_t count = 0;
    bool overflow = false;
};

// Hour by hour over the column's period: an hour of item at or above the
// threshold opens an event, the 25th hour after the last such hour closes
// it, and the event ends at that last hour. An event still open at the
// period's end ends at its last hour at or above the threshold. Returns 0.
int32_t FindRainEvents(RainEvents& events, const ListColumn& column, int32_t item, double threshold);

// The hours an event lasts, its first day's start hour to its last day's
// end hour, both counted.
int32_t RainEventHours(const ListColumn& event);

// The k-th summary value of a day record: 0 the maximum, 1 the minimum, 2
// the mean (unrounded); for rainfall the third is the day's total.
double WaterDayStat(const StatRecord& record, int32_t item, int32_t k);

// Report 0's block of the column's current item for its start day at
// origin: 24 hour rows and the maximum, minimum and mean (rainfall: total)
// rows. 1 when filled; 0 when the column's station number is negative.
int32_t WaterDayColumn(ListColumn& column, const WaterLayout& layout, LayoutOffset origin);

// Report 1's column of the column's current item: one row per day of the
// period (an empty row before each Sunday) and the period rows, which the
// layout places at fixed rows of the block.
int32_t WaterPeriodColumn(ListColumn& column, const WaterLayout& layout, LayoutOffset origin, int32_t shadeFlag);

// One day row of report 1 from the day's record (slot 0, index 0); the day
// is in parentheses when it has from 1 to minimumHours - 1 valid hours.
int32_t WaterDayRow(StatContext& context, const WaterLayout& layout, LayoutOffset origin, int32_t item,
                    int32_t minimumHours);

// Fills the cell of area 2 when its value is beyond the daily limits in the
// limit mode of slot 1 (pH, dissolved oxygen, suspended solids and BOD
// only).
int32_t ShadeWaterExceedance(StatContext& context, const WaterLayout& layout, LayoutOffset origin, int32_t item);

// Whether a value shades against limit k (0 or 1) in limit mode mode; a
// negative limit shades nothing.
bool WaterLimitShades(int32_t mode, int32_t k, double value, const double limits[2]);

// Report 2's totals of one item: all events' hours merged (first), and the
// event values (second): count, sum, largest in maxSum, smallest in minSum.
struct WaterItemTotals {
    StatRecord first;
    StatRecord second;
    WaterItemTotals();
};

// The builders, as the water dispatcher calls them.
int32_t BuildWaterReport0(std::span<ListColumn> columns, int32_t count, int32_t shadeFlag, int32_t variant);
int32_t BuildWaterReport1(std::span<ListColumn> columns, int32_t count, int32_t shadeFlag, int32_t variant);
int32_t BuildWaterReport2(ListColumn* column);

}  // namespace tovrin

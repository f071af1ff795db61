// The water report pages; see water_reports.h.
#include "water/water_reports.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "control_record.h"
#include "dates.h"
#include "day_blocks.h"
#include "draw/draw_primitives.h"
#include "draw/graph_scales.h"
#include "draw/list_page.h"
#include "draw/table_cells.h"
#include "draw/value_format.h"
#include "item_codes.h"
#include "job/list_job.h"
#include "layout/layout_interpreter.h"
#include "stats/day_stats.h"
#include "stats/stat_pick.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

// Draws water measurements as list pages: one day hour by hour, a period with a row per day, and
// the rain events of a period with their totals. Each builder first runs a layout section through
// RunWaterSection, which fills a WaterLayout, and the column and row functions then place their
// figures by the areas found there, so the section has to come before any read of the layout. The
// builders own the origin and step it by sizes taken from the layout. Statistics gather in
// StatRecords that a StatContext refers to, and missing values travel as -999 until they are
// printed.
constexpr double kNone = -999.0;
// A day of hourly values and of instantaneous values as the reader gives
// them.
constexpr size_t kDayHours = 24;

// Items for which this is true are shown with a minimum and a maximum beside the main value. The
// choice decides which layout areas are used, so the day and period pages both ask here.
bool HasExtremes(int32_t item) { return item == kWaterTurbidity || item == kWaterSuspendedSolids; }

// The zeroed buffer becomes a string up to its first zero byte, so a format code has room for
// seven characters.
std::string DisplayFormat(int32_t item) {
    char code[8] = {};
    data_formA(item, code);
    return code;
}

// Origins move in whole cells, so a fractional width loses its decimals here: 12.5 steps by 12.
int32_t AreaX(const FmtArea& area) { return static_cast<int32_t>(area.x); }

// Expects a record already set by InitStatRecord and a value already checked by GetValueStatus. A
// -999 let through would pull down both the sum and the minimum.
void AddValue(StatRecord& r, double v) {
    ++r.count;
    r.sum += v;
    r.max = std::max(r.max, v);
    r.min = std::min(r.min, v);
}

// A limit or extreme that no value reached is shown as missing.
double Shown(double v) { return v == kNoMax || v == kNoMin ? kNone : v; }

// The layout chooses the statistic: code1 and code2 of the area are the address looked up in the
// context's records. Changing the layout's codes therefore changes the figure without a change
// here.
double Pick(StatContext& context, const FmtArea& area, int32_t scaleItem = 0) {
    const int32_t address[2] = {area.code1, area.code2};
    return PickStatValue(&context, address, 0, 0, scaleItem);
}

void PutAt(std::string_view format, double value, const FmtArea& area, LayoutOffset origin) {
    PutCell(format, value, origin.x + area.x, origin.y + area.y, 0);
}

// The water measurements a station takes per hour, 0 without a station
// record.
int32_t InstantCount(const ListColumn& column) { return column.control ? column.control->water.countPerHour : 0; }

// The column's items up to the first -1 (with stopBelowOne, up to the first
// code below 1), at most limit of them.
std::vector<int32_t> WaterItems(const ListColumn& column, bool stopBelowOne, int32_t limit) {
    std::vector<int32_t> items;
    // A column without an item list gives an empty result, so callers loop over nothing.
    if (!column.itemList) return items;
    for (int32_t i = 0; i < limit; ++i) {
        const int32_t item = column.itemList[i];
        // A 0 inside the list is kept unless stopBelowOne is set. The pages that set items side by
        // side use it as an empty block, whereas the page per item has no use for it and stops
        // there.
        if (item == -1 || (stopBelowOne && item < 1)) break;
        items.push_back(item);
    }
    return items;
}

}  // namespace

void RunWaterSection(std::span<ListColumn> columns, int32_t code, int32_t number, WaterLayout& layout,
                     LayoutOffset origin) {
    if (columns.empty()) return;
    // Set on the first column before every run, because the section is interpreted with that
    // column at the front of the span.
    columns[0].areaReset = kWaterAreas;
    RunFmtSection(0, code, number, columns, LayoutRecords{layout.areas, {}, {}, nullptr}, origin, LayoutOffset{});
}

// Scans the period hour by hour and joins wet hours into events. An event ends once 24 hours have
// passed since its last wet hour without another. The return value is 0 on every path, so a caller
// learns of too many events from events.overflow alone.
int32_t FindRainEvents(RainEvents& events, const ListColumn& column, int32_t item, double threshold) {
    events = RainEvents{};
    // The loop below stops on reaching the end day, so a period that starts after its end must be
    // turned away first.
    if (DayAfter(column.start, column.end)) return 0;
    // A copy is moved through the days, which leaves the caller's period as it was.
    ListColumn day = column;
    bool open = false;
    int32_t hoursSince = 0;
    DatePoint start;
    DatePoint lastWet;
    std::array<double, kDayHours> values{};
    const auto record = [&events](const DatePoint& from, const DatePoint& to) {
        // Past the capacity the event is dropped and the flag set. The count stays at the
        // capacity, so the arrays are never written beyond their end.
        if (events.count >= kRainEventCapacity) {
            events.overflow = true;
            return;
        }
        events.starts[static_cast<size_t>(events.count)] = from;
        events.ends[static_cast<size_t>(events.count)] = to;
        ++events.count;
    };
    for (;;) {
        // The end candidate is the day being read; an event closes 24 hours
        // after its last wet hour, that is on the next day at the same hour.
        const DatePoint candidate{day.start.year, day.start.month, day.start.day, 0, 0};
        // The buffer is reused from day to day. Without the reset, hours the reader leaves unset
        // would keep the previous day's rain.
        values.fill(kNone);
        ReadDaysFromStart(values, day, 1, item, kHourlyValues, false);
        for (int32_t h = 0; h < 24; ++h) {
            const double v = values[static_cast<size_t>(h)];
            // A missing hour counts as dry: it cannot open or extend an event, yet it still uses
            // up the 24 hours.
            const bool wet = GetValueStatus(v) == 0 && v >= threshold;
            if (!open && wet) {
                open = true;
                start = {candidate.year, candidate.month, candidate.day, h, 0};
                hoursSince = 1;
            }
            // This runs before the closing test, so rain exactly 24 hours after the last wet hour
            // resets the counter and keeps the event open.
            if ((open || hoursSince > 0) && wet) {
                hoursSince = 1;
                lastWet = {candidate.year, candidate.month, candidate.day, h, 0};
            }
            // A wet hour leaves the counter at 2 for the next hour, so it reads 25 at the same
            // hour a day later. With the last rain on the 3rd at hour 5, the event closes on the
            // 4th at hour 5, and stepping back one day gives the 3rd, hour 5, as its end.
            if (open && hoursSince > 24) {
                DatePoint end = candidate;
                PreviousDay(&end.year, &end.month, &end.day);
                end.hour = h;
                record(start, end);
                open = false;
            }
            ++hoursSince;
        }
        // Tested after the day has been read, so the end day itself is part of the scan.
        if (SameDay(day.start, column.end)) break;
        NextDay(&day.start.year, &day.start.month, &day.start.day);
    }
    // An event still running at the period's end ends at its last wet hour.
    if (open) record(start, lastWet);
    return 0;
}

// Counts both the first and the last hour. Rain within one single hour gives 24 - 23 = 1; from
// hour 22 to hour 3 of the next day gives 48 - (22 - 3 + 23) = 6.
int32_t RainEventHours(const ListColumn& event) {
    return PeriodDays(event) * 24 - (event.start.hour - event.end.hour + 23);
}

// k is the summary row: 0 the highest, 1 the lowest, 2 the mean, or the sum for rainfall. An empty
// record hands back its start marker for k 0 and 1, which the caller has to turn into a missing
// value.
double WaterDayStat(const StatRecord& record, int32_t item, int32_t k) {
    switch (k) {
    case 0:
        return record.max;
    case 1:
        return record.min;
    case 2:
        if (item == kWaterRainfall) return record.sum;
        return ValueRatio(0, record.sum, record.count, 0);
    default:
        return kNone;
    }
}

// Prints 24 hour rows and three summary rows for the column's current item. The result is 1 when
// the block was drawn and 0 for a negative station, which tells the caller whether the place was
// used.
int32_t WaterDayColumn(ListColumn& column, const WaterLayout& layout, LayoutOffset origin) {
    if (column.station < 0) return 0;
    const int32_t item = column.currentItem;
    std::array<double, kDayHours> hourly{};
    hourly.fill(kNone);
    ReadDaysFromStart(hourly, column, 1, item, kHourlyValues, false);
    // The bound keeps the buffer size and the index h * perHour + k in step, and turns a negative
    // count into no instantaneous values at all.
    const int32_t perHour = std::clamp(InstantCount(column), 0, kWaterInstantsPerHour);
    std::vector<double> instants(kDayHours * static_cast<size_t>(std::max(perHour, 1)), kNone);
    if (perHour > 0) ReadDaysFromStart(instants, column, 1, item, kInstantValues, false);

    // Hourly values (twice: the second gives rainfall its total), hourly
    // maxima and minima of the instantaneous values, and the hours with data.
    StatRecord values, totals, maxima, minima, counted;
    for (StatRecord* r : {&values, &totals, &maxima, &minima, &counted}) InitStatRecord(r);

    const FmtArea& a2 = layout[2];
    const FmtArea& a3 = layout[3];
    const FmtArea& a4 = layout[4];
    const bool extremes = HasExtremes(item);
    LayoutOffset at = origin;
    for (int32_t h = 0; h < 24; ++h) {
        StatRecord hour;
        InitStatRecord(&hour);
        for (int32_t k = 0; k < perHour; ++k) {
            // The buffer runs through the day hour after hour: with 4 values an hour, hour 2 takes
            // indexes 8 to 11.
            const double v = instants[static_cast<size_t>(h * perHour + k)];
            if (GetValueStatus(v) == 0) AddValue(hour, v);
        }
        const double hourMax = hour.max == kNoMax ? kNone : hour.max;
        const double hourMin = hour.min == kNoMin ? kNone : hour.min;
        // An hour without a valid instantaneous value stays out of both records, so the summary of
        // the extremes covers just the hours that have some.
        if (hour.count > 0) {
            AddValue(maxima, hourMax);
            AddValue(minima, hourMin);
        }
        const double v = hourly[static_cast<size_t>(h)];
        if (GetValueStatus(v) == 0) {
            AddValue(values, v);
            AddValue(totals, v);
            // An hour with an hourly value but no instantaneous ones still counts as data. Set
            // after the hour's extremes were taken, it cannot affect them.
            if (hour.count == 0) hour.count = 1;
        }
        if (extremes) {
            PutValueCell(column, a2, hourMin, at.x, at.y, 0, 0);
            PutValueCell(column, a3, hourMax, at.x, at.y, 0, 0);
            PutValueCell(column, a4, v, at.x, at.y, 0, 0);
        } else {
            PutValueCell(column, a2, v, at.x, at.y, 0, 0);
        }
        ++at.y;
        counted.count += hour.count;
    }

    // The three summary rows stand under the 24 hour rows, each in the
    // format of its own area.
    const FmtArea* columnsOf[3] = {&a2, extremes ? &a3 : nullptr, extremes ? &a4 : nullptr};
    // Matches columnsOf by index. With extremes the three columns are hourly minimum, hourly
    // maximum and hourly value; otherwise the first alone is printed.
    const StatRecord* recordsOf[3] = {
        extremes ? &minima : item == kWaterRainfall ? &totals : &values,
        &maxima,
        &values,
    };
    for (int32_t k = 0; k < 3; ++k) {
        const FmtArea& row = layout[static_cast<size_t>(5 + k)];
        for (int32_t c = 0; c < 3; ++c) {
            if (!columnsOf[c]) continue;
            // Each summary applies to its own column, so under the hourly minima the first row
            // shows the highest of the minima. A day without any data prints missing values, not a
            // rainfall total of 0.
            double value = counted.count > 0 ? WaterDayStat(*recordsOf[c], item, k) : kNone;
            // Reached when a day has hourly values but no instantaneous ones: the day has data,
            // yet the maxima and minima are still at their start markers.
            if (value == kNoMax || value == kNoMin) value = kNone;
            // The row comes from the summary area and the horizontal place from the hour column
            // above, with at.y already 24 rows below the block's top.
            PutCell(CellFormatCode(row), value, at.x + columnsOf[c]->x, at.y + row.y, 0);
        }
    }
    return 1;
}

// Variant 1 gives a page to each station and variant 2 a page to each item; other variants draw
// nothing. The count is limited to the columns really passed in.
int32_t BuildWaterReport0(std::span<ListColumn> columns, int32_t count, int32_t /*shadeFlag*/, int32_t variant) {
    const auto n = static_cast<size_t>(std::clamp(count, 0, static_cast<int32_t>(columns.size())));
    if (n == 0) return 0;
    // All columns are checked before the first page is begun, so a refused report leaves no pages
    // half done.
    for (size_t c = 0; c < n; ++c)
        if (InstantCount(columns[c]) > kWaterInstantsPerHour) {
            RefuseReport(kReportTooLarge);
            return 0;
        }
    WaterLayout layout;
    if (variant == 1) {
        // One page per station, its items side by side.
        for (size_t c = 0; c < n; ++c) {
            ListColumn& column = columns[c];
            if (column.station == 0) continue;
            const std::span<ListColumn> one(&column, 1);
            LayoutOffset origin{0, 0};
            RunWaterSection(one, 0, 0, layout, origin);
            for (int32_t item : WaterItems(column, false, kWaterItemListSize)) {
                column.currentItem = item;
                RunWaterSection(one, 0, item, layout, origin);
                // Item 0 gets its layout section but no figures, and the origin still moves on,
                // which keeps its block free.
                if (item != 0) WaterDayColumn(column, layout, origin);
                origin.x += AreaX(layout[0]);
                origin.y = 0;
            }
            EndListPage(column);
        }
        return 0;
    }
    // The first column's item list decides the pages for all stations; lists of the other columns
    // are not read here.
    if (variant != 2) return 0;
    // One page per item, the stations side by side.
    for (int32_t item : WaterItems(columns[0], true, kWaterItemListSize)) {
        for (size_t c = 0; c < n; ++c) columns[c].currentItem = item;
        LayoutOffset origin{0, 0};
        RunWaterSection(columns.first(n), 1, item, layout, origin);
        // Four blocks are drawn however many stations there are, so a page for two stations keeps
        // the same frame. The figures follow in a second pass from the left edge.
        for (int32_t block = 0; block < 4; ++block) {
            RunWaterSection(columns.first(n), 0, item, layout, origin);
            origin.x += AreaX(layout[0]);
        }
        origin = {0, 0};
        for (size_t c = 0; c < n; ++c) {
            // A column that drew nothing does not move the origin, so the next station takes its
            // place and no gap is left.
            if (WaterDayColumn(columns[c], layout, origin) != 1) continue;
            if (const ControlRecord* control = columns[c].control) {
                // The name may fill its field without a closing zero, so the length is bounded by
                // the field's size.
                const std::string_view name(control->stationName,
                                            strnlen(control->stationName, sizeof control->stationName));
                PutText(layout[0].code1 + origin.x, layout[0].code2, 1, name, 2);
            }
            origin.x += AreaX(layout[0]);
        }
        EndListPage(columns[0]);
    }
    return 0;
}

// Tells whether limit k calls for shading under the given mode; a negative limit is taken as not
// set. The two limits are judged separately. In mode 5 with limits 10 and 5, a value of 12 is
// shaded through k 0 and 7 through k 1; in mode 7 with 6 and 8.5, values below 6 or above 8.5 are
// shaded.
bool WaterLimitShades(int32_t mode, int32_t k, double value, const double limits[2]) {
    if (k < 0 || k > 1 || limits[k] < 0.0) return false;
    const double a = limits[0];
    const double b = limits[1];
    if (k == 0) {
        switch (mode) {
        case 2: case 3: case 4: case 5: return value > a;
        case 6: return value >= a;
        case 7: return value < a;
        case 8: return value <= a;
        default: return false;
        }
    }
    switch (mode) {
    case 3: case 7: return value > b;
    case 4: return value >= b;
    case 5: return b <= value && value <= a;
    default: return false;
    }
}

int32_t ShadeWaterExceedance(StatContext& context, const WaterLayout& layout, LayoutOffset origin, int32_t item) {
    if (item != kWaterPh && item != 1002 && item != kWaterSuspendedSolids && item != 1007) return 0;
    const FmtArea& area = layout[2];
    // The value judged is the one WaterDayRow prints from the same area, so shade and figure
    // cannot refer to different statistics.
    const double picked = Pick(context, area);
    if (GetValueStatus(picked) != 0) return 0;
    // Judged as printed and as the day's statistics judge it: on the item's
    // step (2.0375 mg/L reads 2.0 and is not over a limit of 2.0).
    const double value = RoundToStep(picked, 1.0 / data_castA(item));
    const double limits[2] = {context.dayLimits[0], context.dayLimits[1]};
    // Half a cell to the left and half a row up and down puts the edges around the characters,
    // whose positions are cell centres here; the width is that of the item's printed format.
    const double x1 = origin.x + area.x - 0.5;
    const double x2 = x1 + ParseFormatCode(DisplayFormat(item)).width;
    const double y = origin.y + area.y;
    for (int32_t k = 0; k < 2; ++k)
        if (WaterLimitShades(context.mode[1], k, value, limits)) PutPolygon(x1, y - 0.5, x2, y + 0.5, 0, 1);
    return 0;
}

// Prints one day of the period page. A day with some hours, but fewer than minimumHours, gets
// brackets around its figures; a day with no hours gets none.
int32_t WaterDayRow(StatContext& context, const WaterLayout& layout, LayoutOffset origin, int32_t item,
                    int32_t minimumHours) {
    const FmtArea& a2 = layout[2];
    const FmtArea& a3 = layout[3];
    const FmtArea& a4 = layout[4];
    const bool extremes = HasExtremes(item);
    const StatRecord* day = SlotRecord(context, 0, 0);
    if (day && day->count >= 1 && day->count < minimumHours) {
        // The brackets are put first, with blanks between them, and the figures then go into the
        // gap. The bracket of the extremes is wider because it holds a minimum and a maximum
        // together.
        PutText(origin.x + a2.x - 2, origin.y + a2.y, 1, "(       )", 0);
        if (extremes)
            PutText(origin.x + a3.x, origin.y + a3.y, 1, "(                 )", 0);
        else
            PutText(origin.x + a3.x - 2, origin.y + a3.y, 1, "(       )", 0);
    }
    const std::string format = DisplayFormat(item);
    PutAt(format, Pick(context, a2), a2, origin);
    if (!extremes) {
        PutAt(format, Pick(context, a3), a3, origin);
        return 0;
    }
    const double range[3] = {Pick(context, a3), Pick(context, a4), 0.0};
    DrawPeriodCaption(3, format, range, origin.x + a3.x, origin.y + a3.y, 0);
    return 0;
}

// Prints a row for each day of the period and then the summary. The layout must already hold the
// item's section, since both the marks and the row places are taken from it.
int32_t WaterPeriodColumn(ListColumn& column, const WaterLayout& layout, LayoutOffset origin, int32_t shadeFlag) {
    const int32_t item = column.currentItem;
    StatRecord day0, day5, days1, days6, period0, period5;
    for (StatRecord* r : {&day0, &day5, &days1, &days6, &period0, &period5}) InitStatRecord(r);
    StatContext context{};
    // Slots 0 and 5 hold the day at hand and are cleared for every day; slots 1 and 6 are prepared
    // once and keep their contents through the loop. The context refers to these local records, so
    // it must not outlive them.
    context.records[0] = std::span<StatRecord>(&day0, 1);
    context.records[1] = std::span<StatRecord>(&days1, 1);
    context.records[5] = std::span<StatRecord>(&day5, 1);
    context.records[6] = std::span<StatRecord>(&days6, 1);
    SetStatLimits(&column, &context, item);
    int32_t minimumHours = 0;
    SetStatMarks(&context, &layout[1], &minimumHours);

    // The period rows stand at fixed rows of the block, under the longest
    // month the day rows can take.
    const LayoutOffset block = origin;
    ListColumn day = column;
    const int32_t days = PeriodDays(column);
    std::array<double, kDayHours> values{};
    for (int32_t d = 0; d < days; ++d) {
        InitStatRecord(&day0);
        InitStatRecord(&day5);
        values.fill(kNone);
        CalcDayStats(&context, &day, values, 0, item);
        // Needs the day's statistics from CalcDayStats, and comes before the row's text, which is
        // put in the same cells.
        if (shadeFlag != 0) ShadeWaterExceedance(context, layout, origin, item);
        // The day records are cleared at the next turn, so they are added to the period here.
        MergeStatRecord(&day0, &period0);
        MergeStatRecord(&day5, &period5);
        WaterDayRow(context, layout, origin, item, minimumHours);
        NextDay(&day.start.year, &day.start.month, &day.start.day);
        // Tested on the day just moved to: an extra row is left before each day with weekday 0,
        // which splits the list into weeks.
        if (DayOfWeek(day.start.year, day.start.month, day.start.day) == 0) ++origin.y;
        ++origin.y;
    }
    // From here slots 0 and 5 stand for the whole period, so the summary areas use the same slot
    // numbers as the day rows but read period figures.
    context.records[0] = std::span<StatRecord>(&period0, 1);
    context.records[5] = std::span<StatRecord>(&period5, 1);
    const std::span<const FmtArea> summary = std::span<const FmtArea>(layout.areas).subspan(6);
    PutSummaryRow(column, context, summary, CellPoint{static_cast<double>(block.x), 0.0},
                  CellPoint{0.0, static_cast<double>(block.y)}, 0);
    return 0;
}

// Puts up to five items side by side on a page and continues on further pages, station by station.
// Seven items take two pages, with five and two.
int32_t BuildWaterReport1(std::span<ListColumn> columns, int32_t count, int32_t shadeFlag, int32_t /*variant*/) {
    const auto n = static_cast<size_t>(std::clamp(count, 0, static_cast<int32_t>(columns.size())));
    WaterLayout layout;
    for (size_t c = 0; c < n; ++c) {
        ListColumn& column = columns[c];
        if (column.station == 0) continue;
        const int32_t header = column.periodType == 2 || column.periodType == 3 ? 1 : 0;
        const std::span<ListColumn> one(&column, 1);
        const std::vector<int32_t> items = WaterItems(column, false, kWaterReportItems);
        size_t next = 0;
        // The test stands at the end so that a station with an empty item list still gets its
        // headed page, while ten items give exactly two pages and no empty third.
        do {
            LayoutOffset origin{0, 0};
            RunWaterSection(one, 1, header, layout, origin);
            for (int32_t k = 0; k < 5 && next < items.size(); ++k, ++next) {
                const int32_t item = items[next];
                column.currentItem = item;
                RunWaterSection(one, 0, item, layout, origin);
                if (item != 0) WaterPeriodColumn(column, layout, origin, shadeFlag);
                origin.x += AreaX(layout[0]);
            }
            EndListPage(column);
        } while (next < items.size());
    }
    return 0;
}

WaterItemTotals::WaterItemTotals() {
    InitStatRecord(&first);
    InitStatRecord(&second);
    // The largest and smallest load or duration start at markers that the first event replaces.
    // Those still in place at the end are shown as missing.
    second.maxSum = kNoMax;
    second.minSum = kNoMin;
}

namespace {

constexpr int32_t kEventItems[4] = {kWaterRainfall, kWaterFlow, kWaterTurbidity, kWaterSuspendedSolids};

// The hours of an event, first day's start hour to last day's end hour, of
// item, in order.
std::vector<double> EventHours(const ListColumn& event, int32_t item) {
    const int32_t days = PeriodDays(event);
    if (days <= 0) return {};
    std::vector<double> values(static_cast<size_t>(days) * kDayHours, kNone);
    ReadDaysFromStart(values, event, days, item, kHourlyValues, false);
    const auto first = static_cast<size_t>(std::clamp(event.start.hour, 0, 23));
    const size_t last = (static_cast<size_t>(days) - 1) * kDayHours + static_cast<size_t>(std::clamp(event.end.hour, 0, 23));
    // An end before the start on the same day gives no hours instead of a reversed range.
    if (last < first) return {};
    return std::vector<double>(values.begin() + static_cast<std::ptrdiff_t>(first),
                               values.begin() + static_cast<std::ptrdiff_t>(last) + 1);
}

void RaiseLowerAdd(StatRecord& totals, double value, bool addToSum) {
    totals.maxSum = std::max(totals.maxSum, value);
    totals.minSum = std::min(totals.minSum, value);
    if (addToSum) totals.sum += value;
}

// Prints one item of one event and adds it to the item's totals: first collects the ordinary
// statistics, second the load or the duration. Flow and turbidity leave second untouched.
void WaterEventRow(ListColumn& event, WaterItemTotals& totals, int32_t item, LayoutOffset origin) {
    StatRecord record;
    InitStatRecord(&record);
    StatContext context{};
    context.records[0] = std::span<StatRecord>(&record, 1);
    SetStatLimits(&event, &context, item);
    if (item == kWaterSuspendedSolids) {
        // Suspended solids are judged against the management target of the
        // scale options.
        ItemScales scales{};
        ScaleRowByItem(scales, 23);
        // Item codes are turned into a table index by taking off 1001.
        context.hourLimits[0] = scales[static_cast<size_t>(item - 1001)].first;
    }
    event.currentItem = item;
    WaterLayout layout;
    RunWaterSection(std::span<ListColumn>(&event, 1), 0, item, layout, origin);
    int32_t minimumHours = 0;
    SetStatMarks(&context, &layout[1], &minimumHours);
    std::array<double, kDayHours> buffer{};
    CalcDayStats(&context, &event, buffer, 1, item);
    // Merged before maxSum is set below, so the load or duration reaches the totals through second
    // alone.
    MergeStatRecord(&record, &totals.first);

    if (item == kWaterSuspendedSolids) {
        const std::vector<double> solids = EventHours(event, kWaterSuspendedSolids);
        const std::vector<double> flow = EventHours(event, kWaterFlow);
        double sum = 0.0;
        // Only hours with both a concentration and a flow count towards the load. Both are rounded
        // to their printed step first, so the load can be recomputed from the printed figures.
        for (size_t h = 0; h < solids.size() && h < flow.size(); ++h)
            if (GetValueStatus(solids[h]) == 0 && GetValueStatus(flow[h]) == 0)
                sum += RoundToStep(solids[h], 1.0 / data_castA(kWaterSuspendedSolids)) *
                       RoundToStep(flow[h], 1.0 / data_castA(kWaterFlow));
        // mg/l times m3/s over an hour, in tonnes.
        const double load = sum * 0.0036;
        // The context refers to this record, so maxSum is how the load gets to PutRatioRow. As
        // mg/l is g/m3, an hour takes 3600 / 1000000 = 0.0036: 50 mg/l at 2 m3/s gives 0.36
        // tonnes.
        record.maxSum = load;
        if (record.count > 0) totals.second.count += record.count;
        RaiseLowerAdd(totals.second, load, true);
    } else if (item == kWaterRainfall) {
        if (record.count > 0) totals.second.count += record.count;
        const double duration = RainEventHours(event);
        record.maxSum = duration;
        // Durations take part in the longest and shortest but are not summed, unlike the loads.
        RaiseLowerAdd(totals.second, duration, false);
    }
    const CellPoint at{static_cast<double>(origin.x), static_cast<double>(origin.y)};
    PutRatioRow(event, context, std::span<const FmtArea>(layout.areas).subspan(2), at, CellPoint{}, 0);
}

// Prints an item's totals over all events, with the ordinary statistics in slot 0 and the load or
// duration in slot 1. The markers are replaced in a copy, so the totals themselves stay unchanged.
void WaterEventTotals(ListColumn& column, WaterItemTotals& totals, int32_t item, LayoutOffset origin) {
    column.currentItem = item;
    WaterLayout layout;
    RunWaterSection(std::span<ListColumn>(&column, 1), 1, item, layout, origin);
    StatContext context{};
    context.records[0] = std::span<StatRecord>(&totals.first, 1);
    // Extremes that no event reached are shown as missing.
    StatRecord shown = totals.second;
    shown.maxSum = Shown(shown.maxSum);
    shown.minSum = Shown(shown.minSum);
    context.records[1] = std::span<StatRecord>(&shown, 1);
    const CellPoint at{static_cast<double>(origin.x), static_cast<double>(origin.y)};
    PutRatioRow(column, context, std::span<const FmtArea>(layout.areas).subspan(2), at, CellPoint{}, 0);
}

}  // namespace

// Lists the rain events of the period, numbered through all pages, and closes with the totals.
// Overflow is checked before anything is drawn, since a shortened list would give wrong totals.
int32_t BuildWaterReport2(ListColumn* column) {
    if (!column) return 0;
    ListColumn& c = *column;
    RainEvents events;
    FindRainEvents(events, c, kWaterRainfall, kRainThreshold);
    if (events.overflow) {
        RefuseReport(kReportTooLarge);
        return 0;
    }
    std::array<WaterItemTotals, 4> totals{};
    // Set before the loop, so each event's copy of the column carries it too.
    c.clipFlag = 1;
    const std::span<ListColumn> one(&c, 1);
    WaterLayout frame;
    LayoutOffset origin{0, 0};
    int32_t next = 0;
    for (;;) {
        RunWaterSection(one, 0, 0, frame, origin);
        int32_t rows = 0;
        while (next < events.count && rows < kRainEventsPerPage) {
            // The event is a copy of the column with its period narrowed to the event, so the item
            // rows read and judge just those days.
            ListColumn event = c;
            event.start = events.starts[static_cast<size_t>(next)];
            event.end = events.ends[static_cast<size_t>(next)];
            WaterLayout row;
            RunWaterSection(std::span<ListColumn>(&event, 1), SameDay(event.start, event.end) ? 1 : 0, 1, row,
                            origin);
            const FmtArea eventArea = row[0];
            for (size_t i = 0; i < 4; ++i) WaterEventRow(event, totals[i], kEventItems[i], origin);
            ++next;
            // next has already been raised, so the first event is printed as number 1.
            PutCell(CellFormatCode(eventArea), next, eventArea.x, origin.y + eventArea.y, 0);
            origin.y += eventArea.code2;
            ++rows;
        }
        // A page with room left takes the totals under its last row. When the last event fills a
        // page, one more framed page holds the totals alone; with no events they stand on the
        // first page.
        if (rows < kRainEventsPerPage) break;
        // The page is full: the next events, or only the totals, go on a
        // page of their own.
        origin.y = 0;
        EndListPage(c);
    }
    WaterLayout block;
    RunWaterSection(one, 0, 2, block, origin);
    for (size_t i = 0; i < 4; ++i) WaterEventTotals(c, totals[i], kEventItems[i], origin);
    EndListPage(c);
    return 0;
}

}  // namespace tovrin

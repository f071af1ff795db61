// Report 100, the frequencies of the Pasquill stability classes; see
// air_wind_reports.h.
#include "air/air_wind_reports.h"

#include <algorithm>

#include "dates.h"
#include "day_blocks.h"
#include "draw/draw_primitives.h"
#include "draw/list_page.h"
#include "draw/value_format.h"
#include "item_codes.h"
#include "job/list_job.h"
#include "list_column.h"
#include "time_table.h"

namespace tovrin {
namespace {

// Doubles as the class of an hour that can't be classed: cast to int32_t it is -999, so a caller
// tells it from classes 0 to 9 by its sign.
constexpr double kNone = -999.0;
constexpr int32_t kSolar = 17;
constexpr int32_t kNetRadiation = 20;
constexpr int32_t kSpeed = 12;
// Indexed by day part: 0 is the hours inside the month's day band, 1 the hours outside it, 2 both
// together.
constexpr int32_t kDayPartFill[kDayParts] = {1, 2, 6};
constexpr double kBarWidth = 2.0;

// Classes by speed row and radiation column: A 0, A-B 1, B 2, B-C 3, C 4,
// C-D 5, D 6, E 7, F 8, G 9.
constexpr int32_t kPasquill[5][7] = {
    {0, 1, 2, 6, 6, 9, 9},
    {1, 2, 4, 6, 6, 7, 8},
    {2, 3, 4, 6, 6, 6, 7},
    {4, 5, 6, 6, 6, 6, 6},
    {4, 6, 6, 6, 6, 6, 6},
};

// The band is half open: with a start of 7 and an end of 19, hours 7 to 18 are day and hour 19 is
// not. Without bands, or with a month outside them, the answer is false, so CountStability puts
// the hour in part 1.
bool InDayBand(const ListColumn& day, int32_t h) {
    const int32_t m = day.start.month;
    if (!day.bandStarts || !day.bandEnds || m < 1 || m > std::min(day.count, day.bandCapacity)) return false;
    return day.bandStarts[m - 1] <= h && h < day.bandEnds[m - 1];
}

void Count(StatRecord& r) { ++r.count; }

}  // namespace

int32_t PasquillClass(double speed, double solar, double net) {
    if (IsNoData(speed) || IsNoData(solar) || IsNoData(net)) return static_cast<int32_t>(kNone);
    const int32_t s = speed < 2.0 ? 0 : speed < 3.0 ? 1 : speed < 4.0 ? 2 : speed < 6.0 ? 3 : 4;
    int32_t c = 0;
    if (solar >= 2.14)
        c = 0;
    else if (solar >= 1.07)
        c = 1;
    else if (solar >= 0.54)
        c = 2;
    else if (solar > 0.0)
        c = 3;
    else if (net >= -0.08)
        c = 4;
    else if (net >= -0.15)
        c = 5;
    else
        c = 6;
    return kPasquill[s][c];
}

StabilityCounts::StabilityCounts() {
    for (StatRecord& r : hours) InitStatRecord(&r);
    for (auto& part : classes)
        for (StatRecord& r : part) InitStatRecord(&r);
    InitStatRecord(&period);
    context.termFrom = 1;
    context.termTo = 24;
    context.mode[0] = 1;
    context.mode[3] = 1;
    // These spans point into this object's own members, so they hold only while it lives and stays
    // in place.
    context.records[0] = std::span<StatRecord>(&period, 1);
    context.records[3] = hours;
}

// Percentage of part r's classified hours that fell in class k: 30 of 120 gives 25. The total's
// own index is accepted too and gives 100. A part with no hours returns kNone instead of dividing
// by zero.
double StabilityCounts::Share(int32_t k, int32_t r) const {
    if (k < 0 || k > kStabilityTotal || r < 0 || r >= kDayParts) return kNone;
    const int32_t total = classes[static_cast<size_t>(r)][kStabilityTotal].count;
    if (total == 0) return kNone;
    return classes[static_cast<size_t>(r)][static_cast<size_t>(k)].count * 100.0 / total;
}

// Adds one day to the running counts and leaves each hour's class, or kNone, in out. Nothing is
// reset here, so the caller chooses the period by choosing which StabilityCounts it passes.
int32_t CountStability(StabilityCounts& counts, const ListColumn& day, std::span<double, 24> out) {
    std::array<double, 24> speed{}, solar{}, net{};
    const std::pair<std::array<double, 24>*, int32_t> reads[] = {{&speed, kSpeed}, {&solar, kSolar},
                                                                {&net, kNetRadiation}};
    for (const auto& [values, item] : reads) {
        // An hour left at the initial zeros would look like a real reading and be classed as 6
        // (D).
        values->fill(kNone);
        ReadDaysFromStart(*values, day, 1, item, kHourlyValues, true);
    }
    int32_t classified = 0;
    for (int32_t h = 1; h <= 24; ++h) {
        const auto i = static_cast<size_t>(h - 1);
        out[i] = kNone;
        const int32_t k = PasquillClass(speed[i], solar[i], net[i]);
        if (k < 0) continue;
        out[i] = k;
        const int32_t part = InDayBand(day, h) ? 0 : 1;
        ++counts.context.validHours;
        ++classified;
        Count(counts.period);
        Count(counts.hours[i]);
        // Each hour goes into its own part and into part 2, for both its class and the total. Part
        // 2 thus stays the sum of the other two, and each total the sum of its classes, which
        // Share relies on.
        Count(counts.classes[static_cast<size_t>(part)][static_cast<size_t>(k)]);
        Count(counts.classes[2][static_cast<size_t>(k)]);
        Count(counts.classes[static_cast<size_t>(part)][kStabilityTotal]);
        Count(counts.classes[2][kStabilityTotal]);
    }
    // A day counts only with a classified hour of its own, not with those
    // of the days before it.
    if (classified > 0) ++counts.context.validDays;
    return 0;
}

void PutStabilityFrequencies(const StabilityCounts& counts, const AirLayout& layout) {
    const bool cells = layout.Has(0) && layout.Has(1);
    const FmtArea& a0 = layout.areas[0];
    const FmtArea& a1 = layout.areas[1];
    for (int32_t r = 0; r < kDayParts; ++r) {
        for (int32_t k = 0; k <= kStabilityTotal; ++k) {
            if (!cells) break;
            const double count = counts.classes[static_cast<size_t>(r)][static_cast<size_t>(k)].count;
            PutAreaCell(a0, count, {0.0, 0.0}, k * a0.code1, r * a0.code2);
            PutAreaCell(a1, counts.Share(k, r), {0.0, 0.0}, k * a1.code1, r * a1.code2);
        }
    }
    // The bars: the graph's lower left corner and its axis lengths.
    const FmtCell& corner = layout.cells[0];
    const double xLength = layout.axes[0].length;
    const double yLength = layout.axes[1].length;
    // Also stops a NaN length; the height below takes one unit off yLength.
    if (!(xLength > 0.0) || !(yLength > 1.0)) return;
    const double perClass = xLength / 11.0;
    for (int32_t r = 0; r < kDayParts; ++r) {
        for (int32_t k = 0; k < kStabilityClasses; ++k) {
            const double share = counts.Share(k, r);
            if (!(share > 0.0)) continue;
            // Centres the group of bars on the middle of the class's slot. With xLength 110 a slot
            // is 10 wide, so class 0's bars start at 2, 4 and 6, around 5.
            const double x1 = corner.x + (k + 0.5) * perClass - 1.5 * kBarWidth + r * kBarWidth;
            // Page y grows downwards, so the top is above the corner. A share of 100 ends one unit
            // short of the axis length: with yLength 41, 25 percent is 10 high.
            const double top = corner.y - std::min(share, 100.0) * (yLength - 1.0) / 100.0;
            PutPolygon(x1, top, x1 + kBarWidth, corner.y, 0, kDayPartFill[r]);
        }
    }
}

namespace {

// Every day of the period; with rows, each day's classes as a table row.
void FillStabilityDays(ListColumn& column, StabilityCounts& counts, const AirLayout* rows, LayoutOffset origin) {
    // The walk moves this copy from day to day; the caller's column keeps its start for the
    // sections drawn later.
    ListColumn day = column;
    const int32_t days = PeriodDays(column);
    std::array<double, 24> classes{};
    for (int32_t d = 0; d < days; ++d) {
        CountStability(counts, day, classes);
        if (rows && rows->Has(1)) {
            const std::span<const FmtArea> cell = rows->From(1).first(1);
            PutHourRow(0, day, cell, ToCellPoint(origin), classes, counts.context, 0, 0);
        }
        NextDayRow(day, origin);
    }
}

// The hour-of-day row under the daily table: the classified hours of each
// hour, in area 2's format, one cell of area 1's width apart.
void PutStabilityHours(const StabilityCounts& counts, const AirLayout& layout, LayoutOffset offset) {
    if (!layout.Has(1) || !layout.Has(2)) return;
    const double width = ParseFormatCode(CellFormatCode(layout.areas[1])).width;
    for (size_t h = 0; h < 24; ++h)
        PutAreaCell(layout.areas[2], counts.hours[h].count, ToCellPoint(offset), static_cast<double>(h) * width);
    // The period's total stands one unit beyond hour 24's cell: with a width of 4, hour 24 is at
    // 92 and the total at 97.
    PutAreaCell(layout.areas[2], counts.period.count, ToCellPoint(offset), 24.0 * width + 1.0);
}

}  // namespace

int32_t BuildAirReport100(ListColumn* column, int32_t subMode) {
    if (!column) return 0;
    ListColumn& c = *column;
    // Must come before any counting, since InDayBand reads the bands.
    LoadTermBands(c);
    if (subMode == 0) {
        // The daily table holds a month: a longer period takes a page a
        // month, each with the hour-of-day counts of its own days.
        for (ListColumn& month : MonthParts(c)) {
            StabilityCounts counts;
            const LayoutOffset offset{0, PeriodDaysWithWeeks(month)};
            AirLayout table;
            // Runs before the days are filled, because their rows are placed by the areas of this
            // layout.
            RunAirSection(month, 0, table, {0, 0}, offset);
            FillStabilityDays(month, counts, &table, {0, 0});
            PutStabilityHours(counts, table, offset);
            EndListPage(month);
        }
        return 0;
    }
    StabilityCounts counts;
    FillStabilityDays(c, counts, nullptr, {0, 0});
    AirLayout graph;
    graph.axes[0].minimum = 0.0;
    // Eleven units, matching the division by 11 in PutStabilityFrequencies; change both together
    // or the bars leave their slots.
    graph.axes[0].maximum = 11.0;
    graph.axes[0].step = 1.0;
    graph.axes[1].minimum = 0.0;
    graph.axes[1].maximum = 100.0;
    graph.axes[1].step = 20.0;
    RunAirSection(c, 0, graph, {0, 0}, {}, 0, 1);
    PutStabilityFrequencies(counts, graph);
    AirLayout time;
    RunAirSection(c, 1, time, {0, 0}, {}, 0, 1);
    LayoutOffset at{time.Has(0) ? time.areas[0].code1 : 0, time.Has(0) ? time.areas[0].code2 : 0};
    WalkAirTime(c, &at);
    EndListPage(c);
    return 0;
}

}  // namespace tovrin

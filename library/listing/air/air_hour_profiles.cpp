// Report 6, the hour-of-day profiles; see air_hour_profiles.h.
#include "air/air_hour_profiles.h"

#include <algorithm>
#include <array>
#include <vector>

#include "draw/list_page.h"
#include "draw/table_cells.h"
#include "list_column.h"
#include "stats/period_gatherers.h"

namespace tovrin {
namespace {

constexpr int32_t kWindSpeed = 12;
constexpr int32_t kWindDirection = 13;
constexpr int32_t kNightNetRadiation = -20;
constexpr int32_t kProfileItems = 8;
// A page holds at most this many columns.
constexpr int32_t kMaxColumns = 10;
// A profile row and its blank row.
constexpr int32_t kRowStep = 2;
// The blocks of a page by station start this many rows apart.
constexpr int32_t kStationBlockStep = 10;
// GatherPeriodStats writes its daily triples from index 32 on; series 4
// uses the first 25 places.
constexpr size_t kGatherSize = 32 + 3 * 32;

using Series = std::array<double, kGatherSize>;

Series Gather(const ListColumn& column, int32_t k, int32_t statistic, int32_t item) {
    Series out;
    out.fill(-999.0);
    GatherPeriodStats(out, &column, 4, ProfileDayClass(k), statistic, item);
    return out;
}

// The profile items: up to 8, -20 kept, any other code below 1 ends.
std::vector<int32_t> ProfileItems(const ListColumn& column) {
    std::vector<int32_t> items;
    for (int32_t item : AirItemList(column, false)) {
        if (item < 1 && item != kNightNetRadiation) break;
        items.push_back(item);
        if (static_cast<int32_t>(items.size()) == kProfileItems) break;
    }
    return items;
}

int32_t LaidOut(int32_t item) { return item == kNightNetRadiation ? 21 : item; }

}  // namespace

void PutHourProfileRow(int32_t a, std::span<const FmtArea> areas, std::span<const double> series, LayoutOffset origin) {
    if (a < 0 || static_cast<size_t>(a) + 1 >= areas.size() || series.size() < kHourProfileValues) return;
    const FmtArea& hours = areas[static_cast<size_t>(a)];
    const FmtArea& period = areas[static_cast<size_t>(a) + 1];
    for (int32_t h = 0; h < 24; ++h)
        PutCell(CellFormatCode(hours), series[static_cast<size_t>(h)], hours.x + h * hours.code1, origin.y + hours.y,
                0);
    PutCell(CellFormatCode(period), series[24], period.x, origin.y + period.y, 0);
}

void PutHourProfiles(ListColumn& column, int32_t k) {
    AirLayout layout;
    LayoutOffset origin{0, 0};
    for (int32_t item : ProfileItems(column)) {
        column.currentItem = item;
        RunAirSection(column, LaidOut(item) + 2, layout, origin, {0, 0});
        if (item == kWindSpeed) {
            PutHourProfileRow(2, layout.areas, Gather(column, k, 1, kWindDirection), origin);
            origin.y += kRowStep;
        }
        for (int32_t statistic : {0, 1}) {
            PutHourProfileRow(0, layout.areas, Gather(column, k, statistic, item), origin);
            origin.y += kRowStep;
        }
    }
}

void PutHourProfileSummary(ListColumn& column) {
    AirLayout layout;
    LayoutOffset origin{0, 0};
    // The rows of the three classes: the holidays' row is followed by a
    // blank row, and the three by one more.
    const auto threeRows = [&](int32_t area, int32_t statistic, int32_t item) {
        for (int32_t k = 0; k < 3; ++k) {
            PutHourProfileRow(area, layout.areas, Gather(column, k, statistic, item), origin);
            origin.y += k == 1 ? 2 : 1;
        }
        origin.y += 1;
    };
    for (int32_t item : ProfileItems(column)) {
        column.currentItem = item;
        RunAirSection(column, LaidOut(item), layout, origin, {0, 0}, 0, 1);
        if (item == kWindSpeed) threeRows(2, 1, kWindDirection);
        threeRows(0, 0, item);
    }
}

void PutHourProfilesByStation(std::span<ListColumn> columns, int32_t k) {
    if (columns.empty()) return;
    ListColumn& lead = columns[0];
    const std::vector<int32_t> items = ProfileItems(lead);
    AirLayout frame;
    AirLayout layout;
    for (size_t i = 0; i < items.size(); ++i) {
        const int32_t item = items[i];
        if (item < 1) break;
        // The wind speed's page stands first, or not at all.
        if (item == kWindSpeed && i != 0) continue;
        for (ListColumn& c : columns) c.currentItem = item;
        lead.areaReset = kAirAreas;
        RunFmtSection(0, 0, k, columns, frame.Records(), {0, 0}, {0, 0});
        // Block 0 the item's mean; blocks 1 and 2 the wind under it: the
        // most frequent direction by hour and the mean speed. The wind
        // speed's own page has only the two wind blocks.
        struct Block {
            int32_t item, statistic;
        };
        const Block blocks[3] = {{item, 0}, {kWindDirection, 1}, {kWindSpeed, 0}};
        for (int32_t b = 0; b < 3; ++b) {
            if (b == 0 && item == kWindSpeed) continue;
            const LayoutOffset block{0, kStationBlockStep * b};
            const Block& quantity = blocks[b];
            for (ListColumn& c : columns) c.currentItem = quantity.item;
            // The block's section sees every column, so that it can name
            // each station on the station's own rows.
            lead.areaReset = kAirAreas;
            RunFmtSection(0, 0, quantity.item + 2, columns, layout.Records(), block, {0, 0});
            for (size_t s = 0; s < columns.size(); ++s) {
                const ListColumn& c = columns[s];
                if (c.station <= 0) continue;
                const LayoutOffset row{0, block.y + kRowStep * static_cast<int32_t>(s)};
                PutHourProfileRow(0, layout.areas, Gather(c, k, quantity.statistic, quantity.item), row);
            }
        }
        for (ListColumn& c : columns) c.currentItem = item;
        EndListPage(lead);
    }
}

namespace {

// The pages of report 6; page holds the page's stations for the pages by
// station, column the station of the pages by day class.
void HourProfilePages(std::span<ListColumn> page, ListColumn& column, int32_t subMode, int32_t variant) {
    std::vector<int32_t> classes;
    if (subMode == 3)
        classes = {2};
    else if (subMode == 4)
        classes = {0, 1, 2};
    else
        return;
    if (variant != 0) {
        for (int32_t k : classes) PutHourProfilesByStation(page, k);
        return;
    }
    AirLayout frame;
    for (int32_t k : classes) {
        RunAirSection(column, k, frame, {0, 0}, {0, 0});
        PutHourProfiles(column, k);
        EndListPage(column);
    }
    if (subMode == 4) {
        RunAirSection(column, 0, frame, {0, 0}, {0, 0}, 0, 1);
        PutHourProfileSummary(column);
        EndListPage(column);
    }
}

}  // namespace

int32_t BuildAirReport6(ListColumn* column, int32_t subMode, int32_t variant) {
    if (!column) return 0;
    const size_t n = variant != 0 ? static_cast<size_t>(std::clamp(column->columnCount, 1, kMaxColumns)) : 1;
    HourProfilePages(std::span<ListColumn>(column, n), *column, subMode, variant);
    return 0;
}

void AirHourProfilesPage(const PageArguments& a) {
    if (a.stepIndex != 0) {
        const size_t n = std::min(a.columns.size(), static_cast<size_t>(std::max(a.count, 0)));
        if (n > 0) HourProfilePages(a.columns.first(n), a.columns[0], a.selectionValue, a.stepIndex);
        return;
    }
    if (a.current) BuildAirReport6(a.current, a.selectionValue, a.stepIndex);
}

}  // namespace tovrin

// The dispatch tables of the page builders; see page_dispatch.h. Each row
// names the builder that belongs there and what it is handed; a row whose
// builder is not written yet holds null, and its pages stay empty (the page
// close removes a page that holds only its header).
#include "job/page_dispatch.h"

#include <algorithm>
#include <string>

#include "air/air_builders.h"
#include "air/air_correlation.h"
#include "air/air_day_tables.h"
#include "air/air_graphs.h"
#include "air/air_hour_profiles.h"
#include "air/air_hourly_table.h"
#include "air/air_period_tables.h"
#include "air/air_probability.h"
#include "air/air_rank_days.h"
#include "air/air_wind_reports.h"
#include "level/level_band_reports.h"
#include "level/level_band_tables.h"
#include "level/level_builders.h"
#include "level/level_correlation.h"
#include "level/level_day_class_report.h"
#include "level/level_day_graphs.h"
#include "level/level_day_table.h"
#include "level/level_direction_reports.h"
#include "level/level_hour_reports.h"
#include "level/level_month_reports.h"
#include "water/water_builders.h"
#include "host.h"
#include "numbers.h"
#include "job/report_setup.h"
#include "job/weather_filter.h"

namespace tovrin {
namespace {

struct BuilderRowEntry {
    int32_t report;
    PageBuilder build;
};

// Slot 0: air quality and weather. Each row names the call shape of
// air_builders.h through which its builder is reached. Report 14 has no
// builder. Reports 1 and 5 are reached through their own shapes
// (air_graphs.h), which hand over the page's columns as well.
BuilderRowEntry g_airBuilders[] = {
    {0, AirColumnFirstValue<BuildAirReport0>},
    {1, AirTrendGraphs},
    {2, AirColumnSelection<BuildAirReport2>},
    {3, AirColumnsFirstValueSelection<BuildAirReport3>},
    {4, AirColumnsSelection<BuildAirReport4>},
    {5, AirSeriesGraphs},
    {6, AirHourProfilesPage},  // BuildAirReport6; the pages by station get every column
    {7, AirPollutantRoses},
    {8, AirColumnOnly<BuildAirReport8>},
    {9, AirSpeedClassStatistics},
    {10, AirColumnSelectionOptions<BuildAirReport10>},
    {11, AirColumnsSelectionOptions<BuildAirReport11>},
    {12, AirColumnsSelection<BuildAirReport12>},
    {13, AirColumnsSelectionOptions<BuildAirReport13>},
    {15, AirColumnsSelection<BuildAirReport15>},
    {16, AirColumnSelection<BuildAirReport16>},
    {17, AirColumnsOnly<BuildAirReport17>},
    {18, AirColumnDailyValues<BuildAirReport18>},
    {19, AirColumnOnly<BuildAirReport19>},
    {100, AirColumnSelection<BuildAirReport100>},
};

// Slot 2: noise, vibration and low-frequency sound levels. Where a report
// has two steps, its row runs both in this order.
BuilderRowEntry g_levelBuilders[] = {
    {0, LevelColumnOnly<BuildLevelReport0>},
    {1, LevelColumnFirstValue<BuildLevelReport1>},
    {2, LevelColumnSelectionList<BuildLevelReport2>},
    {3, LevelColumnFirstValueSelection<BuildLevelReport3>},
    {4, LevelColumnOnly<BuildLevelReport4>},
    {5, LevelColumnSteps<BuildLevelReport5, LevelReport5Graph>},
    {6, LevelColumnOnly<BuildLevelReport6>},
    {7, LevelColumnSteps<BuildLevelReport7, LevelReport7Graph>},
    {8, LevelColumnsSteps<BuildLevelReport8, LevelReport8Graph>},
    {9, LevelDistribution},  // BuildLevelReport9, then LevelHistogramPages
    {10, LevelColumnOnly<BuildLevelReport10>},
    {11, LevelColumnOnly<BuildLevelReport11>},
    {12, LevelColumnOnly<BuildLevelReport12>},
    {13, LevelStationPairsPage},
    {14, LevelColumnOnly<BuildLevelReport14>},
    {15, LevelColumnOnly<BuildLevelReport15>},
    {16, LevelBandTotalsPage},
    {105, LevelStandardsSummary},  // BuildLevelReport105: every column of the page
    {109, LevelDistribution1},     // BuildLevelReport9 of the current column, then LevelHistogramPage1
};

// Slot 5: water and hydrology.
BuilderRowEntry g_waterBuilders[] = {
    {0, WaterColumnsFirstValueSelection<BuildWaterReport0>},
    {1, WaterColumnsFirstValueSelection<BuildWaterReport1>},
    {2, WaterColumnOnly<BuildWaterReport2>},
};

// The level reports above this number have no builder at all.
constexpr int32_t kLastLevelReport = 109;

std::span<BuilderRowEntry> TableOfSlot(int32_t slot) {
    switch (slot) {
    case 0:
        return g_airBuilders;
    case 2:
        return g_levelBuilders;
    case 5:
        return g_waterBuilders;
    default:
        return {};
    }
}

PageArguments ArgumentsOf(std::span<ListColumn> columns, const ListReport& state) {
    PageArguments a;
    a.report = &state;
    a.columns = columns;
    if (columns.empty()) return a;
    a.count = std::clamp(columns[0].columnCount, 0, static_cast<int32_t>(columns.size()));
    const int32_t c = state.levels[kColumnLevel].current;
    a.current = &columns[c >= 0 && static_cast<size_t>(c) < columns.size() ? static_cast<size_t>(c) : 0];
    a.selectionValue = state.levels[kSelectionLevel].value;
    a.stepIndex = state.levels[kStepLevel].current;
    const SelectionAxis& axis = state.axes[kValueListAxis];
    a.axisList = axis.valueList;
    a.axisListCount = axis.valueList ? std::max(axis.valueListCount, 0) : 0;
    a.firstValue = a.axisListCount > 0 ? axis.valueList[0] : 0;
    a.axisValue = axis.value;
    return a;
}

void TraceReport(int32_t report, const ListReport& state) {
    if (state.trace) ShowLibMessage("lmx:" + FormatInt(report), 0);
}

int32_t RunRow(int32_t slot, int32_t report, std::span<ListColumn> columns, const ListReport& state) {
    PageBuilder* row = BuilderRow(slot, report);
    if (!row || !*row) return 1;
    (*row)(ArgumentsOf(columns, state));
    return 0;
}

}  // namespace

int32_t BuildAirPage(int32_t report, std::span<ListColumn> columns, const ListReport& state) {
    TraceReport(report, state);
    return RunRow(0, report, columns, state);
}

int32_t BuildLevelPage(int32_t report, std::span<ListColumn> columns, const ListReport& state) {
    TraceReport(report, state);
    if (report > kLastLevelReport) return 1;
    // Only noise pages apply the noise weather filters.
    static WeatherFilter noFilters = FiltersOff();
    noFilters = FiltersOff();
    if (columns.empty() || columns[0].category != 1)
        for (ListColumn& column : columns) column.weatherFilter = &noFilters;
    return RunRow(2, report, columns, state);
}

int32_t BuildWaterPage(int32_t report, std::span<ListColumn> columns, const ListReport& state) {
    TraceReport(report, state);
    return RunRow(5, report, columns, state);
}

int32_t BuildNoPage(int32_t, std::span<ListColumn>, const ListReport&) { return 0; }

PageDispatcher DispatcherOfSlot(int32_t slot) {
    static constexpr PageDispatcher kDispatchers[kDispatchSlots] = {
        BuildAirPage, BuildNoPage, BuildLevelPage, BuildNoPage, BuildNoPage, BuildWaterPage,
    };
    // A slot outside the table names no builder.
    return slot >= 0 && slot < kDispatchSlots ? kDispatchers[slot] : BuildNoPage;
}

PageBuilder* BuilderRow(int32_t slot, int32_t report) {
    for (BuilderRowEntry& row : TableOfSlot(slot))
        if (row.report == report) return &row.build;
    return nullptr;
}

}  // namespace tovrin

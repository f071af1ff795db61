// How the air dispatcher calls its page builders: one adapter per call
// shape, turning the page's arguments into the arguments a builder of that
// shape takes. A builder joins the dispatch table (page_dispatch.cpp) as
// its shape instantiated with it, e.g. AirColumnSelection<BuildAirReport1>.
//
//   shape                          reports               builder takes
//   AirColumnFirstValue            0                     column, option 0
//   AirColumnSelection             2, 16, 100            column, sub-mode
//   AirColumnsFirstValueSelection  3                     columns, count, option 0, sub-mode
//   AirColumnsSelection            4, 12, 15             columns, count, sub-mode
//   AirColumnOnly                  8, 19                 column
//   AirColumnSelectionOptions      10                    column, sub-mode, options
//   AirColumnsSelectionOptions     11, 13                columns, count, sub-mode, options
//   AirColumnsOnly                 17                    columns, count
//   AirColumnDailyValues           18                    column, 1 (daily values)
//   AirColumnSelectionOptionsStep  -                     column, sub-mode, options, variant
//   AirColumnSelectionStep         -                     column, sub-mode, variant
//   AirColumnStep                  -                     column, variant
//
// The last three shapes are those of reports 5, 6 and 7, and 9 before their
// pages by station needed every column; no report uses them now. Reports whose pages by station need every column of the page have
// adapters of their own beside their builders: 1 AirTrendGraphs and 5
// AirSeriesGraphs (air_graphs.h), 6 AirHourProfilesPage
// (air_hour_profiles.h), 7 AirPollutantRoses and 9 AirSpeedClassStatistics
// (air_wind_reports.h).
//
// The sub-mode is the selection level's value, the variant the step level's
// index, the options the value-list axis's values (option 0 is the first).
// "columns, count" are all columns of the page and the station count of the
// report's station set; the builder works on columns 0 to count - 1.
#pragma once

#include <cstdint>
#include <span>

#include "list_column.h"
#include "job/page_dispatch.h"

namespace tovrin {

inline std::span<const int32_t> AirOptions(const PageArguments& a) {
    return a.axisList ? std::span<const int32_t>(a.axisList, static_cast<size_t>(a.axisListCount))
                      : std::span<const int32_t>();
}

using AirColumnValueBuilder = int32_t (*)(ListColumn* column, int32_t value);
using AirColumnsBuilder = int32_t (*)(std::span<ListColumn> columns, int32_t count);
using AirColumnsValueBuilder = int32_t (*)(std::span<ListColumn> columns, int32_t count, int32_t value);

template <AirColumnValueBuilder Build>
void AirColumnFirstValue(const PageArguments& a) {
    if (a.current) Build(a.current, a.firstValue);
}

template <AirColumnValueBuilder Build>
void AirColumnSelection(const PageArguments& a) {
    if (a.current) Build(a.current, a.selectionValue);
}

template <int32_t (*Build)(std::span<ListColumn>, int32_t, int32_t, int32_t)>
void AirColumnsFirstValueSelection(const PageArguments& a) {
    Build(a.columns, a.count, a.firstValue, a.selectionValue);
}

template <AirColumnsValueBuilder Build>
void AirColumnsSelection(const PageArguments& a) {
    Build(a.columns, a.count, a.selectionValue);
}

template <int32_t (*Build)(ListColumn*, int32_t, std::span<const int32_t>, int32_t)>
void AirColumnSelectionOptionsStep(const PageArguments& a) {
    if (a.current) Build(a.current, a.selectionValue, AirOptions(a), a.stepIndex);
}

template <int32_t (*Build)(ListColumn*, int32_t, int32_t)>
void AirColumnSelectionStep(const PageArguments& a) {
    if (a.current) Build(a.current, a.selectionValue, a.stepIndex);
}

template <int32_t (*Build)(ListColumn*)>
void AirColumnOnly(const PageArguments& a) {
    if (a.current) Build(a.current);
}

template <AirColumnValueBuilder Build>
void AirColumnStep(const PageArguments& a) {
    if (a.current) Build(a.current, a.stepIndex);
}

template <int32_t (*Build)(ListColumn*, int32_t, std::span<const int32_t>)>
void AirColumnSelectionOptions(const PageArguments& a) {
    if (a.current) Build(a.current, a.selectionValue, AirOptions(a));
}

template <int32_t (*Build)(std::span<ListColumn>, int32_t, int32_t, std::span<const int32_t>)>
void AirColumnsSelectionOptions(const PageArguments& a) {
    Build(a.columns, a.count, a.selectionValue, AirOptions(a));
}

template <AirColumnsBuilder Build>
void AirColumnsOnly(const PageArguments& a) {
    Build(a.columns, a.count);
}

// Report 18 always draws the daily values.
template <AirColumnValueBuilder Build>
void AirColumnDailyValues(const PageArguments& a) {
    if (a.current) Build(a.current, 1);
}

}  // namespace tovrin

// The statistics of the period charts: the charts compute nothing
// themselves. For every series they hand the hourly values they read to the
// listing engine, which runs one report of the report menus in its
// calculation mode on those values and returns the report's figures. This
// file writes the list-options file "Desp.opt" that names that one report,
// masks the excluded hours, finds an item's scale in the graph scales and
// runs the engine.
#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "graph_condition.h"

namespace ambrix {
class ListingEngine;
class MessageSink;
struct ListOptions;
struct ScaleOptions;
}  // namespace ambrix

namespace hollet {

// DespMode: the statistic a series asks of the engine.
inline constexpr int16_t kDespDailyMeans = 0;      // daily-mean change chart
inline constexpr int16_t kDespDailyRose = 1;       // daily-mean wind rose
inline constexpr int16_t kDespHourlyMeans = 2;     // hour-of-day change chart
inline constexpr int16_t kDespHourlyRose = 3;      // hour-of-day wind rose
inline constexpr int16_t kDespWeekdayMeans = 5;    // weekday change chart

// The report groups whose entries the charts run: the air menu ("Menu1.SCW")
// and the level reports' menu ("Menu5.SCW"), whose titles are the file's own.
inline constexpr int kAirGroup = 1;
inline constexpr int kLevelGroup = 5;

// The list-options file of the charts, in the work folder.
inline const QString kDespOptName = QStringLiteral("Desp.opt");

// Which report entry a series runs: group and report (1-based, as the list
// options count them; group 0 when nothing is selected), the condition
// values set to 1, and the station slot's point.
struct DespSelection {
    int group = 0;
    int report = 0;
    std::vector<int> conditions;
    bool stationSelected = false;
    int16_t point = -1;
};
DespSelection DespSelectionOf(int item, int mode);

// Fills the record from "List.opt" of the work folder and turns it into the
// request of one series: the period from the condition's start to endDate
// in all four period pairs, the noise special time and weather filters
// off, every report and station set cleared, then the one report and
// station the item and mode select (stationPos: the station's position in
// the station table). The calm speed, wind classes, data kind and group
// values stay as "List.opt" has them, but for the chosen group's entry
// counter, raised when it falls short of the chosen entry.
void DespOptBuild(ambrix::ListOptions& record, const GraphCondition& condition, const QDate& endDate, int16_t item,
                  int16_t stationPos, int16_t mode);
// The same, written as "Desp.opt" in the work folder. False when the file
// could not be written.
bool DespOptWrite(const GraphCondition& condition, const QDate& endDate, int16_t item, int16_t stationPos,
                  int16_t mode);

// Marks the excluded hours missing: for every day d and hour h whose mask
// element 24 d + h is not 0, all n values of record 24 d + h become -999.
void ExcludeMask(std::span<int16_t> data, std::span<const int16_t> mask, int32_t days, int32_t n);

// The scale of an item from the graph scales: for a change chart (rose 0)
// its lower and upper bound, for a wind rose 0 and the rose's maximum
// (weather, noise and level items take the bounds of their entry).
void ItemScaleGet(const ambrix::ScaleOptions& scales, int16_t item, int16_t rose, double& upper, double& lower);
void ItemScaleGet(int16_t item, int16_t rose, double& upper, double& lower);

// Runs the engine in calculation mode on "Desp.opt": n values per hourly
// record with the given item codes, m selected items. Returns 1 when the
// statistics were computed (or the run was cancelled), 0 after telling the
// user the engine's error. result must hold the room of the chart's
// layout; it is filled with -999 when the run fails, so that a series
// never shows what an earlier one left.
int16_t StatJobRun(int16_t n, int16_t m, std::span<const int16_t> codes, std::span<const int16_t> data,
                   std::span<double> result, ambrix::ListingEngine& engine, ambrix::MessageSink& sink);
int16_t StatJobRun(int16_t n, int16_t m, std::span<const int16_t> codes, std::span<const int16_t> data,
                   std::span<double> result);

// The engine the charts run on: the library's unless a test sets another
// (nullptr brings the library's back).
void SetStatEngine(ambrix::ListingEngine* engine);

// The result of the last StatJobRun: 0 success, -1 cancelled, else the
// engine's code. A builder stops the whole chart on -1.
int32_t LastStatJobResult();

}  // namespace hollet

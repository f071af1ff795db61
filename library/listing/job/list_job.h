// What a listing job is to produce: the engine's records of the list
// options (OutPutList, ListCondition), the job's work tables (the work table
// of report set-up and the name table of column names), the job set-up and
// its release, and the readers of the report menus and of the list-options
// file. The job driver owns the two records for one call; the report
// definitions that the menus name are read elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "list_column.h"
#include "job/weather_filter.h"

namespace tovrin {

inline constexpr int kStationSets = 10;      // sets 0 to 9; set 0 is the main station list
inline constexpr int kSetStations = 5;       // stations per set that the list options carry
inline constexpr int kStationArraySize = 99; // the job's station array
inline constexpr int kNoisePoints = 3;
inline constexpr int kPeriodTypes = 4;       // day, month, fiscal year, free period
inline constexpr int kReportGroups = 10;
inline constexpr int kGroupEntries = 30;
inline constexpr int kReportEntries = kReportGroups * kGroupEntries;
inline constexpr int kConditionValues = 50;
inline constexpr int kDefinitionNameSize = 12;  // 11 bytes and the terminating zero
inline constexpr int kCategoryCount = 7;        // "ANCVSWE"
inline constexpr int kWorkTableSize = 200;
inline constexpr int kColumnNames = 10;
inline constexpr int kColumnNameSize = 20;  // 19 bytes and the terminating zero
inline constexpr int kZeroTableSize = 30;

struct StationSet {
    int16_t count = 0;  // 0 to kSetStations
    // 0-based places in the job's station array; -1 for a place that names
    // no station the job has.
    int32_t station[kSetStations] = {};
    int32_t point[kSetStations] = {};  // noise measurement point 0 to 2
    bool operator==(const StationSet&) const = default;
};

struct ReportEntry {
    int32_t run[kPeriodTypes] = {};  // the report runs for period type r when run[r] is exactly 1
    char definition[kDefinitionNameSize] = {};  // CP932; empty when the menu names none
    bool operator==(const ReportEntry&) const = default;
};

struct OutPutList {
    int32_t stationSetCount = 0;
    StationSet sets[kStationSets];
    DatePoint periods[2 * kPeriodTypes];  // slot 2r start, 2r + 1 end of period type r
    int32_t dataKind = 0;
    int32_t periodCount = 0;
    int32_t passCount = 0;
    int32_t passWords[kPeriodTypes] = {};
    int32_t groupCount = 0;
    int32_t groupValues[kReportGroups] = {};  // category index into "ANCVSWE"
    int32_t entryCounts[kReportGroups] = {};  // 0 to kGroupEntries
    ReportEntry entries[kReportEntries];      // entry 30 g + e

    ReportEntry& Entry(int group, int entry) { return entries[kGroupEntries * group + entry]; }
    bool operator==(const OutPutList&) const = default;
};

struct ConditionBlock {
    int32_t stationSet = 0;  // a 16-bit value in a 32-bit slot
    int32_t values[kConditionValues] = {};
    bool operator==(const ConditionBlock&) const = default;
};

struct ListCondition {
    ConditionBlock blocks[kReportEntries];
    int32_t hourWindow[2] = {};   // start, end hour of the special time band
    double classOrigin[2] = {};   // every column's class base and width
    double calmSpeed = 0.0;
    double speedClasses[7] = {};
    WeatherFilter filter;
    bool operator==(const ListCondition&) const = default;
};

struct NameTable {
    char names[kColumnNames][kColumnNameSize] = {};
};

struct JobDate {
    int32_t year = 0, month = 0, day = 0;
};

// The job state of the listing engine beside the two records. The driver
// keeps its arguments here for the call; InitListJob obtains the tables and
// FreeListJob releases them.
struct ListJobState {
    bool useCalc = false;
    bool noDraw = false;
    const int16_t* calcItems = nullptr;
    const int16_t* calcData = nullptr;
    double* calcResult = nullptr;
    std::optional<std::filesystem::path> listOptPath;  // none: "list.opt" in the work folder

    std::vector<int32_t> workTable;  // kWorkTableSize values while a job runs
    int32_t workPosition = 0;
    std::optional<NameTable> names;
    JobDate today;
    // Calculation mode: N values per hourly record, the first m of which make
    // the report's item list.
    int32_t calcValueCount = 0;
    int32_t calcItemCount = 0;
    const int16_t* calcItemNumbers = nullptr;
    // The caller's result array as far as the running report may write it,
    // and the page's result index (0 at the start of every page).
    size_t calcResultSize = 0;
    int64_t resultIndex = 0;
    // The default value list of every selection axis.
    int32_t zeroTable[kZeroTableSize] = {};
    // Not 0: a page builder refused its report with this result code; the
    // driver ends the job with it after the page.
    int32_t refusal = 0;
};

ListJobState& ListJob();

// Column name n (1 to 10) of the list options, CP932; null for any other n
// or when no job holds a name table.
const char* ColumnName(int32_t n);

// Calculation mode, for the page builders: stores value at the page's result
// index plus offset, or drops it when that place lies outside the caller's
// array or no result array is in use. False when dropped.
bool StoreCalcResult(int64_t offset, double value);
// Moves the page's result index on by n places.
void AdvanceCalcResult(int64_t n);

// Result code of a report that a page builder refuses because its period or
// its data are more than the builder's tables hold: printing part of it
// would look complete and be wrong, so the job ends with this code instead.
inline constexpr int32_t kReportTooLarge = 42;
// The job's result when its list options file ends before its station sets
// or names (the file is named by a damaged-file notice).
inline constexpr int32_t kListOptionsDamaged = 46;
// A page builder refuses its report (before drawing anything of the page);
// the first refusal of a job stands.
void RefuseReport(int32_t code);

// Job set-up: 0, 10 when a work table cannot be obtained, 32 when the list
// options are missing or end early.
int32_t InitListJob(OutPutList& list, ListCondition& condition);
void FreeListJob(OutPutList& list, ListCondition& condition);

// The path of a report definition or report menu in the job's menu folder:
// the CP932 name with ".scw". The name is not checked here.
std::filesystem::path MakeScwFname(std::string_view cp932Name);

// A definition or layout name taken from a file, if it can name a file of
// its folder: a bare name that converts to UTF-8. Else nullopt.
std::optional<std::string> BareNameFromFile(std::string_view cp932Name);

// Reads "menu1.scw" to "menu10.scw" into the entries' definition names. A
// missing menu leaves its group without names. Returns 0.
int32_t ReadMenuFiles(OutPutList& list);

// Reads the list options (the job's listOptPath, else "list.opt" in the work
// folder): 0, or 32 when the file is missing or ends before the station-set
// count or the name count.
int32_t ReadListOption(OutPutList& list, ListCondition& condition);

// Station places beyond the stations the job has loaded name no station.
void CheckStationPositions(OutPutList& list, int32_t loadedStations);

}  // namespace tovrin

// Report set-up and page sequencing: how one flagged report and period
// becomes its columns (one per station of the report's station set) and
// nine loop levels, and how the page sequencer steps those levels like an
// odometer, one combination of pass, step, station, selection, measurement
// point, item, page period and limit per page. Also the page-period
// arithmetic and the standard values of the limit level. The definition file
// itself is read in report_definition.cpp; the job driver that calls all of
// this is in list_job_driver.cpp.
#pragma once

#include <cstdint>
#include <span>

#include "control_record.h"
#include "list_column.h"
#include "job/list_job.h"
#include "job/report_definition.h"

namespace tovrin {

inline constexpr int kListColumns = 10;

// The levels in the sequencer's order, outermost first: state s evaluates
// loop level kStateLevel[s].
inline constexpr int kSequencerStates = 9;
inline constexpr int kStateLevel[kSequencerStates] = {2, 0, 1, 3, 4, 5, 6, 7, 8};

enum LoopLevelIndex : int {
    kStepLevel = 0,
    kColumnLevel = 1,
    kPassLevel = 2,
    kSelectionLevel = 3,
    kStationLevel = 4,
    kPointLevel = 5,
    kItemLevel = 6,
    kPeriodLevel = 7,
    kLimitLevel = 8,
};

// A report has no page level when its page came from no level at all.
inline constexpr int32_t kNoPageLevel = -1;
// Month pages of the period level: as many as this until the last month of
// the period ends them.
inline constexpr int32_t kMonthPageLimit = 10000;

// Reads the report's definition and fills the columns and loop levels for
// period type r and pass b. Returns the column count; 0 means nothing to
// print (no definition, no station, an empty station set).
int32_t SetupListReport(std::span<ListColumn, kListColumns> columns, ListReport& report, ListCondition& condition,
                        int32_t r, int32_t b);

// Mode 0 clears the column and fills its period and conditions, then goes on
// as mode 1, which fills the station part from station place c of set. The
// column stays cleared when r is outside 0 to 3, and keeps no station (-1)
// when the place names no loaded station.
void FillListColumn(ListColumn& column, const OutPutList& list, ListCondition& condition, ControlRecord* stations,
                    int32_t r, const StationSet& set, int32_t c, int32_t mode);

// Moves to the next page. Non-zero when a page follows (the columns and the
// report describe it), 0 when the report is done. Before calling again the
// driver moves the page level (report.pageLevel, unless kNoPageLevel) on by
// one.
int32_t NextListPage(std::span<ListColumn, kListColumns> columns, ListReport& report, ListCondition& condition,
                     int32_t r, int32_t b);

// Page k of a period cut into pages of n days: start and end of column from
// the period of source. n below 1 gives the whole period; the last page never
// ends after the period.
void SetPagePeriod(const ListColumn& source, ListColumn& column, int32_t k, int32_t n);
// Month page k of the period of source into column: 1 when it is the last
// month of the period, else 0.
int32_t NextPageMonth(const ListColumn& source, ListColumn& column, int32_t k);
// The pages of column's period at n days a page (1 for n below 1, 0 for a
// period that does not exist or runs backwards). exact becomes 1 when the
// days divide evenly, else 0.
int32_t CountPeriodPages(const ListColumn& column, int32_t& exact, int32_t n);

// The standard values of limit kind and index for every column below the
// column count; kind -1 clears the class words and reads the road labels.
// flags are the limit level's flags (flagCount of them).
void SetColumnLimits(std::span<ListColumn, kListColumns> columns, int32_t kind, int32_t index, const int32_t* flags,
                     int32_t flagCount);

}  // namespace tovrin

// The air reports built around wind directions: report 2 (wind rose of the
// wind speed), 7 (pollutant roses: an item's mean by direction), 8
// (direction frequencies by wind-speed class), 9 (an item by direction and
// wind-speed class), 16 (hours above an item's threshold by direction) and
// 100 (frequencies of the Pasquill stability classes), with the fixed
// layout "air_time" that several of them print month by month.
//
// Layout of a direction table (layout 0, the report's table section):
//   area 0: the counts; code 1 the step from one direction's cell to the
//     next, code 2 the step from one table row to the next;
//   area 1: the shares (percent); area 2: the means.
//   The 18th cell of a row (the total) stands past the 17th by the row's
//   gap.
// A speed-class table (reports 8, 9, 16) uses areas 0 and 1 for its two
// lines, the rows of the classes code 2 of area 0 apart.
// Rose pages (layout 1 of the report): each rose section's 'W' lines draw
// the rose frames of one window set, the roses of that set stand at its
// cells, and its areas 0 and 1 give the formats of the rose labels.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "air/air_report_frame.h"
#include "draw/table_cells.h"
#include "job/layout_records.h"
#include "job/page_dispatch.h"
#include "stats/direction_stats.h"

namespace tovrin {

struct ListColumn;

// Hour filters of the direction statistics.
inline constexpr int32_t kHoursInBand = 1;
inline constexpr int32_t kHoursOutOfBand = 2;
inline constexpr int32_t kAllHours = 3;

// Codes a speed-class row takes in place of an item.
inline constexpr int32_t kAboveThresholdRow = -5;  // counts and shares above the threshold
inline constexpr int32_t kDirectionShareRow = 13;  // counts and shares

// Window sets of a rose page: set 0 the frequency roses, set k + 1 the
// roses of the k-th item or station.
inline constexpr int32_t kRoseWindowSets = 9;
using RoseWindows = std::array<FmtWindow, kRoseWindowSets>;

// Tables by month (reports 2, 7 and 16) hold up to 12 month rows from the
// period's start month and the whole period. Only the months of the period
// are filled (a fiscal year's twelve, April to March); area 3 of the
// table's section, when it has one, places each row's month caption
// (" 5月"), and area 2 of a month rose section, from the rose's centre,
// each rose's. The table's layout heads the page by its period (section
// 1/0 a month, 1/1 any other period) and draws a group's
// captions for each month of the period (section 2/0) and the whole
// period's group under the last month (2/1), whose values go there; a
// layout without 2/1 keeps the whole period in row kMonthRows. A table or
// class row whose area the section did not write is not written, and a
// table section the layout lacks is named in a message.
inline constexpr int32_t kMonthRows = 12;

// The fixed layout "air_time" month by month: section 0 and then, for each
// month of the column's period from its start month to its end month (over
// year ends), the section of the month's number, each month 2 rows below
// the one before. The block starts at the origin, which is moved on; at
// (0, 0) without one. Returns 0.
int32_t WalkAirTime(const ListColumn& column, LayoutOffset* origin);
// The month numbers WalkAirTime lays out, in order.
std::vector<int32_t> AirTimeMonths(const ListColumn& column);

// One table row r of direction statistics at origin: line 0 the 17 counts
// and the total, line 1 the shares and their sum, line 2 the means (-999
// where nothing was counted) and the overall mean; the 18th cell of lines
// 0 and 1 stands gap cells past the 17th direction's step, that of line 2
// one cell further right.
void PutDirectionTable(const DirectionStats& record, std::span<const FmtArea> areas, int32_t row, int32_t gap,
                       CellPoint origin = {});
// The same, and in calculation mode the 17 means (-999 where nothing was
// counted) and then the 17 shares go to the result.
void PutDirectionTableCalc(const DirectionStats& record, std::span<const FmtArea> areas, int32_t row, int32_t gap,
                           CellPoint origin = {});
// The 34 values PutDirectionTableCalc hands to calculation mode.
std::array<double, 34> DirectionCalcValues(const DirectionStats& record);

// Two lines of 18 cells for speed class k at origin + area + (d x code 1
// of area 0, k x code 2 of area 0); class 1 writes only calm and the total.
// Line 1 (area 0): the counts and their total (item -5: the counts above
// the threshold). Line 2 (area 1): item -5 the shares above the threshold
// and the overall share, item 13 the shares and their sum, any other item
// the means (-999 where nothing was counted) and the overall mean.
void PutSpeedClassRow(const DirectionStats& record, std::span<const FmtArea> areas, CellPoint origin, int32_t item,
                      int32_t speedClass);

// The 16 direction values of a rose: shares, shares above the threshold,
// or means (-999 where nothing was counted).
std::array<double, 16> RoseShares(const DirectionStats& record);
std::array<double, 16> RoseSharesAbove(const DirectionStats& record);
std::array<double, 16> RoseMeans(const DirectionStats& record);

// The months of a table by month: month k (0 to 11) of the year that starts
// with the column's start month, as a copy of the column over that month,
// or over its part in the column's period.
ListColumn MonthOfTable(const ListColumn& column, int32_t k);
// Months from the period's start month to its end month, both included.
int32_t PeriodMonths(const ListColumn& column);

int32_t BuildAirReport2(ListColumn* column, int32_t subMode);
// stations: the columns of the report's station set (variant 1). Variant 1
// by month (sub-mode 2): each station's table by month, then its month
// roses in a band of the rose pages, a band per station.
int32_t BuildAirReport7(ListColumn* column, int32_t subMode, int32_t variant, std::span<ListColumn> stations = {});
int32_t BuildAirReport8(ListColumn* column);
int32_t BuildAirReport9(ListColumn* column, int32_t variant, std::span<ListColumn> stations = {});
int32_t BuildAirReport16(ListColumn* column, int32_t subMode);

// Reports 7 and 9 reach their station variants through these.
void AirPollutantRoses(const PageArguments& a);
void AirSpeedClassStatistics(const PageArguments& a);

// Report 100: the Pasquill stability classes.
inline constexpr int32_t kStabilityClasses = 10;  // A, A-B, B, B-C, C, C-D, D, E, F, G
inline constexpr int32_t kStabilityTotal = 10;    // the index of a row's total
inline constexpr int32_t kDayParts = 3;           // inside the day band, outside it, all hours

// The class index 0 to 9 of an hour's wind speed (m/s), solar radiation
// and net radiation; -999 when one of them is missing.
int32_t PasquillClass(double speed, double solar, double net);

// The counts of report 100.
struct StabilityCounts {
    StatContext context;
    std::array<StatRecord, 24> hours{};
    std::array<std::array<StatRecord, 12>, kDayParts> classes{};
    StatRecord period{};
    StabilityCounts();
    // The share of class k in day part r in percent; -999 when the day part
    // has no classified hour, so that no share is shown where nothing was
    // counted, and 0.0 for a class that did not occur among counted hours.
    double Share(int32_t k, int32_t r) const;
};

// One day of the copy's start date: out[h - 1] the class of hour h, -999
// when not classified; each classified hour counts in the context's valid
// hours, the period record, the record of the hour, (class, day part),
// (class, all hours) and the totals of both. The context's valid days grow
// when the day had a classified hour of its own.
int32_t CountStability(StabilityCounts& counts, const ListColumn& day, std::span<double, 24> out);
// The frequency cells of the three day parts (areas 0 and 1 of the
// section) and the bars of the class shares in the section's graph (its
// first 'G' line: x from 0 to 11 classes, y from 0 to 100 percent).
void PutStabilityFrequencies(const StabilityCounts& counts, const AirLayout& layout);
int32_t BuildAirReport100(ListColumn* column, int32_t subMode);

}  // namespace tovrin

// Statistics records of the listing engine: the StatRecord of one report cell
// (a day, an hour of the day, a weekday class, a month or the period), the
// StatContext that says how a column's values are gathered into arrays of
// them, and the small routines that add, count and merge values. The walk
// over the days that feeds a context is in day_stats.h; picking and
// formatting the results is in stat_pick.h and value_format.h.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>

namespace tovrin {

struct FmtArea;
struct ListColumn;

inline constexpr int32_t kStatSlots = 10;
inline constexpr double kNoMax = -10000.0;  // no maximum yet
inline constexpr double kNoMin = 10000.0;   // no minimum yet
inline constexpr double kNoLimit = -1.0;    // exactly this: the limit is not set

// The statistics of one cell. The nine counters come in pairs: value
// counters (kind 1 of CountExceedance) and day counters (kind 2). Wind
// records reuse max, min, maxSum and minSum for the most frequent direction,
// a count and two percentages.
struct StatRecord {
    int32_t count = 0;
    double sum = 0.0;    // an energy sum for decibel items
    double total = 0.0;  // period total of item 1011; when not 0.0 it stands for the mean
    double max = kNoMax;
    double min = kNoMin;
    int32_t maxTime = 0;
    int32_t minTime = 0;
    double maxSum = 0.0;  // sum of daily maxima
    double minSum = 0.0;  // sum of daily minima
    int32_t overA = 0;
    int32_t dayOverA = 0;
    int32_t overB = 0;
    int32_t dayOverB = 0;
    int32_t underA = 0;
    int32_t dayUnderA = 0;
    int32_t atOrUnderA = 0;
    int32_t dayAtOrUnderA = 0;
    // Values at or above limit C; in slot 7's record after a period walk, the
    // days that belong to runs of two or more consecutive days over the daily
    // limit A.
    int32_t atOrOverC = 0;
};

// How one column's values are gathered: ten slots, each feeding its own
// array of records. The owner clears it (StatContext{}) before use; a
// limit it does not set stays 0.0, which is a real limit of 0.0.
struct StatContext {
    int32_t flagged[kStatSlots] = {};  // set by SetStatMarks for the page builders
    int32_t index[kStatSlots] = {};    // the record of the slot's array that receives values
    int32_t mode[kStatSlots] = {};     // limit mode 2-8; 1 on without counting; 0 off
    // How the record index moves from day to day in a walk: 1 one record a
    // day, -1 one record a month, anything else a fixed record.
    int32_t step[kStatSlots] = {};
    int32_t useSum[kStatSlots] = {};  // the daily value is the sum of the hours, not their mean
    int32_t validDays = 0;
    int32_t validHours = 0;  // valid hours inside the window
    int32_t hours = 0;       // hours walked, 24 a day
    int32_t badHours = 0;    // hours without a usable value
    // Not 0: every step is cleared and slot 0 takes no daily values; 1: slot
    // 0 takes every window hour into the record of the day's weekday class.
    int32_t weekdayMode = 0;
    // First hour of the window (1-24), or a term type: -1 time bands by
    // month, -2 negative values, -3 holidays.
    int32_t termFrom = 0;
    int32_t termTo = 0;  // last hour of the window; with term type -3 the holiday mode
    double hourLimits[3] = {};   // A, B, C for hourly values and daily maxima
    double dayLimits[3] = {};    // A, B, C for daily means
    double blockLimits[3] = {};  // A, B, C for 8-hour means
    // The slots' record arrays, owned by the page builder. An empty span is
    // a slot that cannot be used; indexes outside a span are never touched.
    std::span<StatRecord> records[kStatSlots];
};

// The record at index of a slot's array, or null when the slot has no
// array or the index lies outside it.
StatRecord* SlotRecord(StatContext& context, int32_t slot, int32_t index);
const StatRecord* SlotRecord(const StatContext& context, int32_t slot, int32_t index);

// A slot takes values when it has a mode and a record array.
bool SlotIsOn(const StatContext& context, int32_t slot);

void InitStatRecord(StatRecord* record);

// -1 and nothing changed when from holds no value; else 0 after adding
// counts, sums and counters and taking a strictly larger maximum or smaller
// minimum with its time tag. total is not merged.
int32_t MergeStatRecord(const StatRecord* from, StatRecord* into);

// The magnitude of x cut down to the step grid, with a tolerance of 1/100000
// of a step so that a value a hair below a grid line counts as on it.
double TruncToStep(double x, double step);
// StepsOf, RoundToStep and TruncToStep for one step, worked out once for
// the many values a walk puts on its grid: the results are the same doubles.
class StepGrid {
public:
    explicit StepGrid(double step);
    double Steps(double steps) const { return exact_ ? steps / whole_ : steps * step_; }
    double Round(double x) const {
        if (x == 0.0) return 0.0;
        if (!positive_) return x;
        const double sign = x < 0.0 ? -1.0 : 1.0;
        return sign * Steps(std::floor(std::fabs(x) / step_ + 0.50001));
    }
    double Trunc(double x) const {
        if (x == 0.0) return 0.0;
        if (!positive_) return x;
        const double sign = x < 0.0 ? -1.0 : 1.0;
        return sign * Steps(std::floor(std::fabs(x) / step_ + 0.00001));
    }

private:
    double step_;
    double whole_ = 0.0;
    bool exact_ = false;
    bool positive_;
};

// Adds delta (+1, or -1 to take a value out again) to the counters that mode
// selects for the value cut to the step grid. kind 1 counts values, kind 2
// days (modes 2-7 only). Limits are A, B, C; -1.0 is no limit.
int32_t CountExceedance(int32_t kind, int32_t delta, int32_t mode, StatRecord* record, const double limits[3],
                        double value, double step);
// CountExceedance for a value already cut to the grid (StepGrid::Trunc): a walk
// that counts one hour into several records cuts it once.
int32_t CountCutExceedance(int32_t kind, int32_t delta, int32_t mode, StatRecord* record, const double limits[3],
                           double cut);

// Adds a group of n values with their maximum, minimum and sum x to the
// record at index. With power not 0 the sums are sums of energies
// 10^(0.1 y) of decibel values. The maximum's and minimum's time tag is n.
int32_t AddPowerSum(std::span<StatRecord> records, int32_t index, double max, double min, double x, int32_t n,
                    int32_t power);

// Adds one value: value for the maximum and minimum, x (its rounded form)
// for the sum.
int32_t TrackMaxMin(std::span<StatRecord> records, int32_t index, double value, double x);

// Configures a context from a layout's statistics area: the window from its
// x and y, the minimum valid hours of a day from its first code (into
// *third), the slots' modes ("m" field) and sum flags ("c" field) from its
// text, and flagged where the area's second code is not 0.
int32_t SetStatMarks(StatContext* context, const FmtArea* area, int32_t* third);

// Fetches the item's limits from the job's limit table for the column's
// area class and places them as PlaceStatLimits does. A limit the item does
// not use keeps its value, so a cleared context reads 0.0 there.
int32_t SetStatLimits(ListColumn* column, StatContext* context, int32_t item);

// Places the item's four limits (-1.0 where missing, already in real units)
// into the context's hourly, daily and 8-hour limits.
void PlaceStatLimits(StatContext* context, int32_t item, const double limits[4]);

}  // namespace tovrin

// StatRecord arithmetic: initialising, merging, adding values and counting
// them against limits, and configuring a StatContext from a layout area.
#include "stats/stat_record.h"

#include <cmath>
#include <string_view>

#include "item_codes.h"
#include "job/layout_records.h"
#include "list_column.h"
#include "road_table.h"
#include "text_bytes.h"
#include "text_utils.h"

namespace tovrin {
namespace {

// Updates statistics records in place and fills the context that steers which records a walk
// updates. Values enter a record one at a time through TrackMaxMin or as a group through
// AddPowerSum. Counting against limits is a separate call that cuts the value to the step grid
// first, and MergeStatRecord folds one record into another. SetStatMarks gives a context its
// window, modes and sum flags, and SetStatLimits fetches an item's limits and hands them to
// PlaceStatLimits. Results live in the caller's records and context, and most bad arguments are
// skipped quietly with a return of 0.
bool IsSet(double limit) { return limit != kNoLimit; }

// Levels in decibels cannot be added directly, so they are summed as energies: 60 dB adds 10^6 and
// 50 dB adds 10^5. With power 0 the value passes through unchanged.
double Energy(double y, int32_t power) { return power != 0 ? std::pow(10.0, 0.1 * y) : y; }

// A real read from a layout as an integer: truncated, NaN and values beyond
// the 32-bit range clamped rather than converted undefined.
int32_t TruncToInt(double x) {
    // NaN has to go first: it fails both comparisons below and would reach the cast.
    if (std::isnan(x)) return 0;
    if (x >= 2147483647.0) return INT32_MAX;
    if (x <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(x);
}

}  // namespace

StatRecord* SlotRecord(StatContext& context, int32_t slot, int32_t index) {
    // The slot is checked before it indexes the array of spans. An empty span needs no test of its
    // own, since every index fails against size 0.
    if (slot < 0 || slot >= kStatSlots) return nullptr;
    std::span<StatRecord> records = context.records[slot];
    if (index < 0 || static_cast<size_t>(index) >= records.size()) return nullptr;
    return &records[static_cast<size_t>(index)];
}

const StatRecord* SlotRecord(const StatContext& context, int32_t slot, int32_t index) {
    // The other overload only reads the context, so dropping const here changes nothing; the
    // return type puts const back on the record.
    return SlotRecord(const_cast<StatContext&>(context), slot, index);
}

bool SlotIsOn(const StatContext& context, int32_t slot) {
    return slot >= 0 && slot < kStatSlots && context.mode[slot] != 0 && !context.records[slot].empty();
}

void InitStatRecord(StatRecord* record) {
    // The extremes restart at kNoMax and kNoMin, not at 0, so that a first value of -3.0 still
    // becomes the maximum.
    if (record) *record = StatRecord{};
}

int32_t MergeStatRecord(const StatRecord* from, StatRecord* into) {
    if (!from || !into || from->count < 1) return -1;
    into->count += from->count;
    into->sum += from->sum;
    into->maxSum += from->maxSum;
    into->minSum += from->minSum;
    into->overA += from->overA;
    into->dayOverA += from->dayOverA;
    into->overB += from->overB;
    into->dayOverB += from->dayOverB;
    into->underA += from->underA;
    into->dayUnderA += from->dayUnderA;
    into->atOrUnderA += from->atOrUnderA;
    into->dayAtOrUnderA += from->dayAtOrUnderA;
    into->atOrOverC += from->atOrOverC;
    // Equal extremes keep the time already in into, so merging in time order keeps the earliest.
    // An empty into holds -10000.0 and takes over both value and time.
    if (into->max < from->max) {
        into->max = from->max;
        into->maxTime = from->maxTime;
    }
    if (into->min > from->min) {
        into->min = from->min;
        into->minTime = from->minTime;
    }
    return 0;
}

double TruncToStep(double x, double step) { return StepGrid(step).Trunc(x); }

StepGrid::StepGrid(double step) : step_(step), positive_(step > 0.0) {
    // As StepsOf: a step that is a whole fraction of the unit (0.1, 0.001)
    // divides by the whole number of steps, so that a value on the grid is
    // the same double as a limit written as that fraction.
    const double perUnit = 1.0 / step;
    const double whole = std::round(perUnit);
    // The tolerance absorbs the rounding of 1/step. Step 0.001 gives 1000 and divides from then
    // on; step 0.3 gives 3.33 against 3 and multiplies; step 10 rounds to 0 and multiplies too.
    // For step 0 the difference of two infinities is NaN, which fails the test.
    if (whole >= 1.0 && std::fabs(perUnit - whole) <= 1e-9 * whole) {
        exact_ = true;
        whole_ = whole;
    }
}

int32_t CountExceedance(int32_t kind, int32_t delta, int32_t mode, StatRecord* record, const double limits[3],
                        double value, double step) {
    if (!record || !limits || (kind != 1 && kind != 2)) return 0;
    // Cutting first decides borderline values: 0.0609 with step 0.001 becomes 0.060 and is not
    // over a limit of 0.06.
    return CountCutExceedance(kind, delta, mode, record, limits, TruncToStep(value, step));
}

int32_t CountCutExceedance(int32_t kind, int32_t delta, int32_t mode, StatRecord* record, const double limits[3],
                           double cut) {
    if (!record || !limits || (kind != 1 && kind != 2)) return 0;
    const bool days = kind == 2;
    // Binding the counters once lets each mode below state its rule a single time for values and
    // days. Taking a value out with delta -1 works only with the same mode, limits and cut value,
    // since those choose the counters.
    int32_t& overA = days ? record->dayOverA : record->overA;
    int32_t& overB = days ? record->dayOverB : record->overB;
    int32_t& underA = days ? record->dayUnderA : record->underA;
    int32_t& atOrUnderA = days ? record->dayAtOrUnderA : record->atOrUnderA;
    const double v = cut;
    const double a = limits[0], b = limits[1], c = limits[2];
    // Strict and non-strict tests differ from mode to mode on purpose: each
    // mode is the rule of one kind of standard.
    switch (mode) {
    case 2:
        // Without the IsSet test an unset limit of -1.0 would count every value from 0 upwards.
        if (IsSet(a) && v > a) overA += delta;
        break;
    case 3:
        if (IsSet(b) && v > b) overB += delta;
        if (IsSet(a) && v > a) overA += delta;
        break;
    case 4:
        if (IsSet(a) && v > a) overA += delta;
        if (IsSet(b) && v >= b) overB += delta;
        break;
    case 5:
        // The zone between the two limits; B is not tested for being set.
        if (IsSet(a) && v > a) overA += delta;
        // A value above A is outside the zone, so one value moves at most one of the two counters.
        // With B at -1.0 the zone reaches from -1.0 up to A.
        if (IsSet(a) && b <= v && v <= a) overB += delta;
        break;
    case 6:
        if (IsSet(a) && v >= a) overB += delta;
        break;
    case 7:
        // Here overB counts from B and overA strictly above B, while both under counters belong to
        // A. With A 6.5 and B 8.5, the value 8.5 moves overB alone and 8.6 moves both.
        if (IsSet(b) && v >= b) overB += delta;
        if (IsSet(b) && v > b) overA += delta;
        if (IsSet(a) && v < a) underA += delta;
        if (IsSet(a) && v <= a) atOrUnderA += delta;
        break;
    case 8:
        // Limit C has no day counter, and this mode writes the value counters directly, so a day
        // call must leave before reaching them.
        if (days) break;
        if (IsSet(a) && v >= a) record->overA += delta;
        if (IsSet(b) && v >= b) record->overB += delta;
        if (IsSet(c) && v >= c) record->atOrOverC += delta;
        break;
    default:
        break;
    }
    return 0;
}

int32_t AddPowerSum(std::span<StatRecord> records, int32_t index, double max, double min, double x, int32_t n,
                    int32_t power) {
    if (index < 0 || static_cast<size_t>(index) >= records.size()) return 0;
    StatRecord& r = records[static_cast<size_t>(index)];
    if (max != kNoMax && max > r.max) {
        r.max = max;
        r.maxTime = n;
    }
    if (min != kNoMin && min < r.min) {
        r.min = min;
        r.minTime = n;
    }
    r.count += n;
    r.sum += Energy(x, power);
    // These two sums grow by one term per call however large n is, whereas count grows by n.
    r.maxSum += Energy(max, power);
    r.minSum += Energy(min, power);
    return 0;
}

int32_t TrackMaxMin(std::span<StatRecord> records, int32_t index, double value, double x) {
    if (index < 0 || static_cast<size_t>(index) >= records.size()) return 0;
    StatRecord& r = records[static_cast<size_t>(index)];
    // Two separate tests, not an else: the first value must replace both sentinels. No time tag is
    // set here; that is left to the caller.
    if (value > r.max) r.max = value;
    if (value < r.min) r.min = value;
    r.count += 1;
    r.sum += x;
    return 0;
}

int32_t SetStatMarks(StatContext* context, const FmtArea* area, int32_t* third) {
    if (!context || !area) return 0;
    context->termFrom = TruncToInt(area->x);
    context->termTo = TruncToInt(area->y);
    if (third) *third = area->code1;

    std::string_view texts[2];
    double values[2];
    // The view spans the whole text array, so a text that fills it without a NUL is still bounded.
    // At most two fields are taken.
    SplitCsvLine(UpToNul(std::string_view(area->text, sizeof area->text)), texts, values, 2);
    for (std::string_view field : texts) {
        field = TrimBlanks(field);
        if (field.empty()) continue;
        int32_t* target = nullptr;
        if (field.front() == 'm')
            target = context->mode;
        else if (field.front() == 'c')
            target = context->useSum;
        else
            continue;
        field.remove_prefix(1);
        // A character's position is its slot: "m1020" sets mode 1 for slot 0 and mode 2 for slot
        // 2. Slots beyond a short field keep their values, and characters past the tenth are
        // ignored.
        for (size_t slot = 0; slot < field.size() && slot < static_cast<size_t>(kStatSlots); ++slot) {
            target[slot] = static_cast<unsigned char>(field[slot]) - '0';
            // Both arrays are tested because the fields may come in either order; a sum flag alone
            // is enough to flag a slot.
            if (area->code2 != 0 && (context->mode[slot] != 0 || context->useSum[slot] != 0))
                context->flagged[slot] = 1;
        }
    }
    return 0;
}

int32_t SetStatLimits(ListColumn* column, StatContext* context, int32_t item) {
    if (!column || !context) return 0;
    double limits[4];
    GetItemLimits(*column, item, limits);
    PlaceStatLimits(context, item, limits);
    return 0;
}

void PlaceStatLimits(StatContext* context, int32_t item, const double a[4]) {
    if (!context || !a) return;
    double* hour = context->hourLimits;
    double* day = context->dayLimits;
    double* block = context->blockLimits;
    switch (item) {
    case 1:
    case 11:
        hour[0] = a[0];
        day[0] = a[1];
        break;
    // Limits {0.1, 0.2, 0.3, 0.4} give hourly A 0.3 and B 0.1, daily A 0.4 and B 0.2.
    case 4:  // nitrogen dioxide: the zone limits come after the hourly and daily ones
        hour[0] = a[2];
        hour[1] = a[0];
        day[0] = a[3];
        day[1] = a[1];
        break;
    case 6:
        hour[0] = a[0];
        day[0] = a[1];
        // The 8-hour limit A is the same value as the hourly one.
        block[0] = a[0];
        break;
    case 8:
        day[0] = a[0];
        day[1] = a[1];
        break;
    case 1012:
        hour[0] = a[0];
        day[0] = a[0];
        day[1] = a[1];
        day[2] = a[2];
        break;
    default:
        hour[0] = a[0];
        hour[1] = a[1];
        day[0] = a[0];
        day[1] = a[1];
        break;
    }
}

}  // namespace tovrin

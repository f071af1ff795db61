// The day walk of a StatContext. Which slot takes what:
//   0 the day's window maximum, minimum and sum, each window hour counted
//     against the hourly limits, the day's window maximum as a day counter;
//   1 the daily window mean; 2 the means of the 8-hour blocks; 3 every hour
//     into the record of its hour of the day; 4 the daily mean of all hours
//     (20 hours at least); 5 every hour and the day's all-hours extremes;
//   6 the all-hours mean (1 hour at least); 7 the window mean with runs and
//     the 98 % / 2 % exclusion; 8 the all-hours mean when the day has as
//     many hours as a valid day needs; 9 the window mean when every window
//     hour is valid.
#include "stats/day_stats.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "dates.h"
#include "day_blocks.h"
#include "holiday_table.h"
#include "item_codes.h"
#include "list_column.h"
#include "time_table.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

// The figures of one day, before they go into the slots.
struct DayFigures {
    double windowMax = kNoMax, windowMin = kNoMin, windowSum = 0.0;
    int32_t windowCount = 0;
    double allMax = kNoMax, allMin = kNoMin, allSum = 0.0;
    int32_t allCount = 0;
    double blockSum[3] = {};
    double blockCount[3] = {};
    int32_t badHours = 0;
};

void Take(double v, double& max, double& min, double& sum, int32_t& count) {
    if (v > max) max = v;
    if (v < min) min = v;
    sum += v;
    ++count;
}

// What lives for one walk: the slot-7 values of the valid days and the run
// of days over the daily limit.
struct PeriodState {
    std::vector<double> slot7Values;  // every valid day's value: the exclusion may reach past any fixed list
    double previous = kNoMax;
    int32_t runLength = 0;
    int32_t runDays = 0;
};

class DayWalk {
public:
    DayWalk(StatDaySource& source, StatContext& context, const ListColumn& column, int32_t item)
        : source_(source), c_(context), column_(column), item_(item), copy_(column) {}

    void Run(std::span<double> buffer, int32_t walk);

private:
    void SetUp();
    void ReadHours(std::span<double, 24> day, DayFigures& f);
    bool Inside(int32_t h, double v) const;
    void AddDaily(int32_t slot, double x, const double* limits);
    double Mean(int32_t slot, double sum, double count) const { return c_.useSum[slot] != 0 ? sum : sum / count; }
    void DailyValues(const DayFigures& f, bool valid, int32_t threshold);
    void Slot7(bool valid, double x);
    bool NextDay(int32_t walk);
    void EndOfWalk();

    StatDaySource& source_;
    StatContext& c_;
    const ListColumn& column_;
    const int32_t item_;
    ListColumn copy_;
    int32_t index_[kStatSlots] = {};
    double step_ = 1.0;
    StepGrid grid_{1.0};
    // SlotIsOn of each slot: the walk does not change a context's modes.
    bool on_[kStatSlots] = {};
    int32_t threshold_ = 20;
    bool holidayToday_ = false;
    PeriodState period_;
};

void DayWalk::SetUp() {
    for (int32_t k = 0; k < kStatSlots; ++k) {
        if (c_.mode[k] >= 1 && c_.records[k].empty()) c_.mode[k] = 0;
        index_[k] = c_.index[k];
    }
    step_ = 1.0 / data_castA(item_);
    grid_ = StepGrid(step_);
    for (int32_t k = 0; k < kStatSlots; ++k) on_[k] = SlotIsOn(c_, k);
    const int64_t windowLength = int64_t{c_.termTo} - c_.termFrom + 1;
    if (windowLength < 24 || c_.termFrom < 0) threshold_ = (item_ == 7 || item_ == 8 || item_ == 19) ? 3 : 1;
    if (c_.weekdayMode != 0) std::fill(std::begin(c_.step), std::end(c_.step), 0);
    if (c_.termFrom == -1) source_.LoadTermBands(copy_);
    if (c_.termFrom == -3 || c_.weekdayMode == 1) source_.MakeHolidayList(copy_);
}

bool DayWalk::Inside(int32_t h, double v) const {
    switch (c_.termFrom) {
    case -3:
        return holidayToday_;
    case -2:
        return v < 0.0;
    case -1: {
        // One band a month, January first; a month the table gave no band
        // has no window hours.
        const int32_t m = copy_.start.month;
        const int32_t bands = std::min(copy_.count, copy_.bandCapacity);
        if (!copy_.bandStarts || !copy_.bandEnds || m < 1 || m > bands) return false;
        return copy_.bandStarts[m - 1] <= h && h < copy_.bandEnds[m - 1];
    }
    default:
        return c_.termFrom <= h + 1 && h + 1 <= c_.termTo;
    }
}

void DayWalk::ReadHours(std::span<double, 24> day, DayFigures& f) {
    const bool firstDay = SameDay(copy_.start, column_.start);
    const bool lastDay = SameDay(copy_.start, column_.end);
    holidayToday_ = c_.termFrom == -3 && source_.IsHoliday(copy_, c_.termTo);
    if (c_.weekdayMode == 1 && on_[0])
        index_[0] = source_.IsHoliday(copy_, 3) ? 0 : DayOfWeek(copy_.start.year, copy_.start.month, copy_.start.day);

    for (int32_t h = 0; h < 24; ++h) {
        if (copy_.clipFlag != 0 && ((firstDay && h < column_.start.hour) || (lastDay && h > column_.end.hour)))
            continue;
        const double raw = day[static_cast<size_t>(h)];
        if (GetValueStatus(raw) != 0) {
            ++f.badHours;
            continue;
        }
        // Item -5 is a share between 0 and 1: its scale step would round it away.
        const double v = item_ == -5 ? raw : grid_.Round(raw);
        Take(v, f.allMax, f.allMin, f.allSum, f.allCount);
        const bool inside = Inside(h, v);
        // The hour as the limits see it, the same for every slot.
        const double cut = grid_.Trunc(v);

        if (on_[5]) CountCutExceedance(1, 1, c_.mode[5], SlotRecord(c_, 5, index_[5]), c_.hourLimits, cut);
        if (on_[3] && !(!inside && c_.termTo < 0)) {
            AddPowerSum(c_.records[3], h, v, v, v, 1, 0);
            CountCutExceedance(1, 1, c_.mode[3], SlotRecord(c_, 3, h), c_.hourLimits, cut);
        }
        if (!inside) continue;

        Take(v, f.windowMax, f.windowMin, f.windowSum, f.windowCount);
        if (on_[0]) {
            if (c_.weekdayMode == 1) AddPowerSum(c_.records[0], index_[0], v, v, v, 1, 0);
            CountCutExceedance(1, 1, c_.mode[0], SlotRecord(c_, 0, index_[0]), c_.hourLimits, cut);
        }
        if (on_[2]) {
            f.blockSum[h / 8] += v;
            f.blockCount[h / 8] += 1.0;
        }
    }
}

void DayWalk::AddDaily(int32_t slot, double x, const double* limits) {
    const double rounded = grid_.Round(x);
    TrackMaxMin(c_.records[slot], index_[slot], x, rounded);
    CountCutExceedance(1, 1, c_.mode[slot], SlotRecord(c_, slot, index_[slot]), limits, grid_.Trunc(rounded));
}

void DayWalk::DailyValues(const DayFigures& f, bool valid, int32_t threshold) {
    if (on_[0] && f.windowCount >= 1 && c_.weekdayMode == 0) {
        AddPowerSum(c_.records[0], index_[0], f.windowMax, f.windowMin, f.windowSum, f.windowCount, 0);
        if (valid)
            CountExceedance(2, 1, c_.mode[0], SlotRecord(c_, 0, index_[0]), c_.hourLimits, f.windowMax, step_);
    }
    if (on_[1] && valid) AddDaily(1, Mean(1, f.windowSum, f.windowCount), c_.dayLimits);
    if (on_[2] && f.windowCount >= 1) {
        for (int32_t b = 0; b < 3; ++b)
            if (f.blockCount[b] >= 6.0) AddDaily(2, Mean(2, f.blockSum[b], f.blockCount[b]), c_.blockLimits);
    }
    if (on_[4] && f.allCount >= 20) AddDaily(4, Mean(4, f.allSum, f.allCount), c_.dayLimits);
    if (on_[5] && f.allCount >= 1) {
        AddPowerSum(c_.records[5], index_[5], f.allMax, f.allMin, f.allSum, f.allCount, 0);
        CountExceedance(2, 1, c_.mode[5], SlotRecord(c_, 5, index_[5]), c_.hourLimits, f.allMax, step_);
    }
    if (on_[6] && f.allCount >= 1) AddDaily(6, Mean(6, f.allSum, f.allCount), c_.dayLimits);
    if (on_[7]) Slot7(valid, valid ? Mean(7, f.windowSum, f.windowCount) : 0.0);
    if (on_[8] && f.allCount >= threshold) AddDaily(8, Mean(8, f.allSum, f.allCount), c_.dayLimits);
    // A window that holds no hour cannot be complete: without the count test
    // a window of length 0 or less would take 0 / 0.
    if (on_[9] && f.windowCount >= 1 && f.windowCount >= int64_t{c_.termTo} - c_.termFrom + 1)
        AddDaily(9, Mean(9, f.windowSum, f.windowCount), c_.dayLimits);
}

void DayWalk::Slot7(bool valid, double x) {
    if (!valid) {
        // A missing day breaks a run.
        period_.runLength = 0;
        period_.previous = kNoMax;
        return;
    }
    AddDaily(7, x, c_.dayLimits);
    // The daily value is judged as it is counted: on the step grid, so that
    // a day counts in a run exactly when it counts as over the limit.
    const double rounded = grid_.Round(x);
    const double a = c_.dayLimits[0];
    if (a > 0.0) {
        if (period_.previous > a) ++period_.runLength;
        if (rounded > a && period_.previous > a) period_.runDays += period_.runLength == 1 ? 2 : 1;
    }
    period_.slot7Values.push_back(x);
    period_.previous = rounded;
    if (rounded <= a) period_.runLength = 0;
}

bool DayWalk::NextDay(int32_t walk) {
    if (SameDay(copy_.start, column_.end)) return false;
    const int32_t previousMonth = copy_.start.month;
    if (tovrin::NextDay(&copy_.start.year, &copy_.start.month, &copy_.start.day) != 0) return false;
    for (int32_t k = 0; k < kStatSlots; ++k) {
        if (c_.step[k] == 1 || (c_.step[k] == -1 && copy_.start.month != previousMonth)) ++index_[k];
    }
    if (walk == 0) return false;
    // An end date that is not on the calendar (30 February) is stepped over.
    return !DayAfter(copy_.start, column_.end);
}

void DayWalk::EndOfWalk() {
    StatRecord* r = SlotRecord(c_, 7, c_.index[7]);
    if (!r) return;
    if (item_ == 1011) {
        // The period's total from the mean hourly value: 86400 seconds a day.
        const StatRecord* s = SlotIsOn(c_, 5) ? SlotRecord(c_, 5, c_.index[5]) : nullptr;
        if (s && s->count >= 1) r->total = PeriodDays(column_) * 86400.0 * (s->sum / s->count);
        return;
    }
    const int32_t n = r->count;
    // Items 3, 4 and 5 exclude the days above the 98 % value, the others 2 % of the days.
    const bool ninetyEight = item_ == 3 || item_ == 4 || item_ == 5;
    int32_t e = static_cast<int32_t>(ninetyEight ? n - RoundToStep(0.98 * n, 1.0) : RoundToStep(0.02 * n, 1.0));
    e = std::max(e, 0);

    std::vector<double>& values = period_.slot7Values;
    // Only the e largest values and the one after them are looked at.
    const auto ranked = std::min(values.size(), static_cast<size_t>(e) + 1);
    std::partial_sort(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(ranked), values.end(),
                      std::greater<>());
    auto entry = [&](int32_t i) { return i < static_cast<int32_t>(values.size()) ? values[static_cast<size_t>(i)] : kNoMax; };
    if (r->max <= entry(0)) r->max = entry(e);
    r->count -= e;
    r->atOrOverC = period_.runDays;
    const int32_t taken = std::min<int32_t>(e, static_cast<int32_t>(values.size()));
    for (int32_t i = 0; i < taken; ++i) {
        // Taken out as it went in: the rounded value, so that the sum stays
        // the sum of the days kept.
        const double rounded = RoundToStep(values[static_cast<size_t>(i)], step_);
        CountExceedance(1, -1, c_.mode[7], r, c_.dayLimits, rounded, step_);
        r->sum -= rounded;
    }
    if (RoundToStep(r->max, step_) < c_.dayLimits[0]) {
        r->overA = 0;
        r->dayOverA = 0;
        r->overB = 0;
        r->dayOverB = 0;
    }
}

void DayWalk::Run(std::span<double> buffer, int32_t walk) {
    SetUp();
    std::span<double, 24> day = buffer.first<24>();
    for (;;) {
        DayFigures f;
        source_.ReadDay(day, copy_, item_, item_ <= 30);
        ReadHours(day, f);

        int32_t threshold = threshold_;
        if (item_ == 17 || item_ == 20) threshold = f.badHours > 0 ? 24 : 1;  // radiation: a day is whole or not at all
        c_.hours += 24;
        c_.validHours += f.windowCount;
        c_.badHours += f.badHours;
        const bool valid = f.windowCount >= threshold;
        if (valid) ++c_.validDays;
        DailyValues(f, valid, threshold);

        if (!NextDay(walk)) break;
    }
    if (SlotIsOn(c_, 7)) EndOfWalk();
}

// The library's days: the data files (or the calculation mode's records)
// and the tables of the job.
class LibraryDaySource final : public StatDaySource {
public:
    // A walk over many days reads a month at a time; a walk of one day reads
    // that day alone.
    LibraryDaySource(bool storedHours, int32_t walk) : storedHours_(storedHours), wholeMonths_(walk != 0) {}
    void ReadDay(std::span<double, 24> day, const ListColumn& column, int32_t item, bool displayHours) override {
        std::fill(day.begin(), day.end(), kNoValue);
        const bool display = displayHours && !storedHours_;
        if (wholeMonths_)
            months_.ReadDay(day, column, item, kHourlyValues, display);
        else
            ReadDaysFromStart(day, column, 1, item, kHourlyValues, display);
    }
    void LoadTermBands(ListColumn& column) override { tovrin::LoadTermBands(column); }
    void MakeHolidayList(const ListColumn& column) override { tovrin::MakeHolidayList(column, holidays_); }
    bool IsHoliday(const ListColumn& day, int32_t mode) override { return TestHoliday(day, holidays_, mode) != 0; }

private:
    bool storedHours_;
    bool wholeMonths_;
    DayAfterDayReader months_;
    HolidayList holidays_;
};

}  // namespace

int32_t CalcDayStats(StatContext* context, const ListColumn* column, std::span<double> buffer, int32_t walk,
                     int32_t item) {
    LibraryDaySource source(false, walk);
    return CalcDayStatsFrom(source, context, column, buffer, walk, item);
}

int32_t CalcDayStatsAtStoredHours(StatContext* context, const ListColumn* column, std::span<double> buffer,
                                  int32_t walk, int32_t item) {
    LibraryDaySource source(true, walk);
    return CalcDayStatsFrom(source, context, column, buffer, walk, item);
}

int32_t CalcDayStatsFrom(StatDaySource& source, StatContext* context, const ListColumn* column,
                         std::span<double> buffer, int32_t walk, int32_t item) {
    if (!context || !column || buffer.size() < 24) return -1;
    if (walk != 0 && DayAfter(column->start, column->end)) return -2;
    DayWalk(source, *context, *column, item).Run(buffer, walk);
    return 0;
}

}  // namespace tovrin

// The wind tallies; see wind_tally.h.
#include "stats/wind_tally.h"

#include <algorithm>

#include "dates.h"
#include "day_blocks.h"
#include "item_codes.h"
#include "list_column.h"

namespace tovrin {
namespace {

// Reads one day of item from the column's start date as hours 1 to 24;
// hours the reader cannot give stay missing.
std::span<double> ReadDay(std::span<double> buffer, const ListColumn& column, int32_t item,
                          bool displayHours = true) {
    // Taking the first 24 values needs a buffer of at least that size, which the public tallies
    // check before they call.
    std::span<double> day = buffer.first(24);
    std::fill(day.begin(), day.end(), kNoValue);
    ReadDaysFromStart(day, column, 1, item, kHourlyValues, displayHours);
    return day;
}

// Accepts null, so a slot lookup that yields no record can be passed straight in.
void CountIn(StatRecord* record) {
    if (record) ++record->count;
}

}  // namespace

// One tally shared by the whole process, zero at first use. Nothing here clears it, so counts add
// up over calls until a caller resets it.
DirectionCounts& DirectionTally() {
    static DirectionCounts tally{};
    return tally;
}

int32_t DirectionCode(double value) {
    if (GetValueStatus(value) != 0 || IsNotDirection(value)) return 0;
    // Adding 0.5 before the cut rounds to the nearest code: 4.4 gives 4, 4.5 gives 5. The clamp
    // keeps the result usable as an index into the tally and, less one, into the local counts.
    return std::clamp(static_cast<int32_t>(value + 0.5), 1, kDirectionCodes);
}

int32_t TallyWindDay(StatContext* context, const ListColumn* column, std::span<double> buffer,
                     HourDirectionCounts* hourTally, int32_t recordIndex) {
    if (!context || !column || buffer.size() < 24) return -1;
    StatContext& c = *context;
    const std::span<double> day = ReadDay(buffer, *column, 13);

    // The day's own counts, kept apart because DirectionTally may already hold other days.
    int32_t local[kDirectionCodes] = {};
    StatRecord* day0 = SlotRecord(c, 0, recordIndex);
    StatRecord* day5 = SlotRecord(c, 5, recordIndex);
    int32_t dayDirections = 0;
    for (int32_t h = 0; h < 24; ++h) {
        // Counted before the reading is judged, so hours grows by badHours plus validHours.
        ++c.hours;
        const int32_t d = DirectionCode(day[static_cast<size_t>(h)]);
        if (d == 0) {
            ++c.badHours;
            continue;
        }
        ++c.validHours;
        CountIn(day0);
        CountIn(SlotRecord(c, 3, h));
        CountIn(day5);
        ++local[d - 1];
        ++dayDirections;
        if (hourTally) ++(*hourTally)[static_cast<size_t>(h)][static_cast<size_t>(d - 1)];
        ++DirectionTally()[static_cast<size_t>(d)];
    }

    // A context without a slot-0 record judges the day by its own hours.
    const int32_t directions = day0 ? day0->count : dayDirections;
    // Written before the early return, so a day without directions does not keep an earlier day's
    // result. Slot 5's record is not reset and keeps its old max and min in that case.
    if (day0) {
        day0->max = 0.0;
        day0->min = kNoValue;
    }
    if (directions == 0) return 0;
    const int32_t d = MostFrequentDirection(local);
    // The chosen direction can have no hours in this day; the records then keep what they held
    // before this step.
    if (local[d - 1] != 0) {
        for (StatRecord* r : {day0, day5}) {
            if (!r) continue;
            r->max = d;
            r->min = local[d - 1];
        }
    }
    if (directions > kWindDayHours) {
        ++c.validDays;
        CountIn(SlotRecord(c, 1, 0));
    }
    // Outside the test above, so a day with 5 directions counts here but not as a valid day.
    CountIn(SlotRecord(c, 6, 0));
    return 0;
}

int32_t TallyWindSpeedDay(StatContext* context, const ListColumn* column, std::span<double> speedBuffer,
                          std::span<double> directionBuffer, int32_t recordIndex) {
    if (!context || !column || speedBuffer.size() < 24 || directionBuffer.size() < 24) return -1;
    StatContext& c = *context;
    if (c.mode[0] == 0 && c.mode[1] == 0) return 1;
    StatRecord* r = SlotRecord(c, 0, recordIndex);
    if (!r) return 1;
    StatRecord* p = SlotRecord(c, 1, 0);
    StatRecord* all = SlotIsOn(c, 5) ? SlotRecord(c, 5, recordIndex) : nullptr;

    const std::span<double> speeds = ReadDay(speedBuffer, *column, 12);
    const std::span<double> directions = ReadDay(directionBuffer, *column, 13);
    // The count is not reset with these fields: the day test further down measures this day alone
    // only if the record arrives with count 0.
    r->sum = 0.0;
    r->max = kNoValue;
    r->maxSum = kNoValue;
    r->minSum = kNoValue;
    int32_t local[kDirectionCodes] = {};
    for (size_t h = 0; h < 24; ++h) {
        const double speed = speeds[h];
        const int32_t d = DirectionCode(directions[h]);
        // An hour needs both readings; a speed without a direction enters neither the sum nor the
        // maximum.
        if (GetValueStatus(speed) != 0 || d == 0) continue;
        // The strict comparison keeps the earliest hour on a tie: 5.0 from direction 4, then 5.0
        // from direction 8, leaves 4.
        if (speed > r->max) {
            r->max = speed;
            r->minSum = d;
        }
        // This maximum is not reset per day, and hours of days too short to be valid also compete
        // for it.
        if (p && speed > p->max) {
            p->max = speed;
            p->minSum = d;
        }
        ++c.validHours;
        ++r->count;
        r->sum += speed;
        if (all) {
            ++all->count;
            all->sum += speed;
        }
        ++local[d - 1];
        ++DirectionTally()[static_cast<size_t>(d)];
    }
    if (r->count > 0) {
        const int32_t d = MostFrequentDirection(local);
        r->maxSum = local[d - 1] != 0 ? d : kCalmDirection;
    }
    if (r->count > kWindDayHours) {
        ++c.validDays;
        if (p) {
            ++p->count;
            p->sum += r->sum;
        }
    }
    return 0;
}

int32_t SetModeDirection(StatRecord* record, const int32_t counts[16]) {
    if (!record || !counts) return -1;
    // Set ahead of the early return, so a record without a count still ends with defined values.
    record->max = kNoValue;
    record->min = 0.0;
    if (record->count < 1) return 0;
    const int32_t d = MostFrequentDirection(counts);
    if (counts[d - 1] != 0) {
        record->max = d;
        record->min = counts[d - 1];
    }
    return 0;
}

int32_t TallyWindDays(StatRecord* record, const ListColumn* column, std::span<double> buffer, int32_t walk,
                      int32_t item, bool displayHours) {
    if (!record || !column || buffer.size() < 24) return -1;
    if (walk != 0 && DayAfter(column->start, column->end)) return -2;
    DirectionCounts& tally = DirectionTally();
    // The walk moves the start date of this copy; the caller's column stays as it was.
    ListColumn copy = *column;
    DayAfterDayReader months;
    for (;;) {
        const std::span<double> day = buffer.first(24);
        // Cleared for each day, otherwise hours the reader leaves out would count the previous
        // day's readings again.
        std::fill(day.begin(), day.end(), kNoValue);
        // A walk of one day reads that day alone.
        if (walk == 0)
            ReadDaysFromStart(day, copy, 1, item, kHourlyValues, displayHours);
        else
            months.ReadDay(day, copy, item, kHourlyValues, displayHours);
        for (double v : day) {
            const int32_t d = DirectionCode(v);
            if (d == 0) continue;
            ++record->count;
            ++tally[static_cast<size_t>(d)];
        }
        // Tested after the day is tallied, so the end date itself is included.
        if (walk == 0 || SameDay(copy.start, column->end)) break;
        if (NextDay(&copy.start.year, &copy.start.month, &copy.start.day) != 0) break;
        // An end date that is not on the calendar is stepped over.
        if (DayAfter(copy.start, column->end)) break;
    }
    if (record->count != 0) {
        // Starting at index 1 lines code d up with counts[d - 1]. The choice covers everything in
        // the shared tally, including counts from before this call.
        const int32_t d = MostFrequentDirection(&tally[1]);
        record->max = d;
        record->min = tally[kCalmDirection];
        // The shares are right only if tally and record count started from zero together. With 120
        // readings, 30 of them in the leading direction and 12 calm, they are 25.0 and 10.0.
        record->maxSum = tally[static_cast<size_t>(d)] * 100.0 / record->count;
        record->minSum = tally[kCalmDirection] * 100.0 / record->count;
    }
    return 0;
}

}  // namespace tovrin

// The period gatherers; see period_gatherers.h.
#include "stats/period_gatherers.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "dates.h"
#include "stats/day_stats.h"
#include "holiday_table.h"
#include "item_codes.h"
#include "list_column.h"
#include "stats/stat_pick.h"
#include "stats/stat_record.h"
#include "stats/wind_tally.h"

namespace tovrin {
namespace {

// Drops a write outside the span, so the gatherers can compute positions without knowing how long
// the caller's output is. The sign is tested before the cast, which would turn a negative index
// into a huge one.
void Put(std::span<double> out, int64_t index, double value) {
    if (index >= 0 && static_cast<uint64_t>(index) < out.size()) out[static_cast<size_t>(index)] = value;
}

void FillMissing(std::span<double> out, int64_t count) {
    for (int64_t i = 0; i < count; ++i) Put(out, i, kNoValue);
}

// The slot and the kind travel as one address pair; record is the index within the slot, such as
// the hour or the weekday class.
double Pick(StatContext& c, int32_t slot, int32_t kind, int32_t record) {
    const int32_t address[2] = {slot, kind};
    return PickStatValue(&c, address, record, 0, 0);
}

// The records stay in arrays local to the gatherer, declared beside its context, so what is
// counted through the context can be cleared or filled there directly.
void TurnOn(StatContext& c, int32_t slot, std::span<StatRecord> records) {
    c.mode[slot] = 1;
    c.flagged[slot] = 1;
    c.records[slot] = records;
}

void Clear(std::span<StatRecord> records) {
    for (StatRecord& r : records) InitStatRecord(&r);
}

// Calls f (copy) for each day of the column's period, the copy's start date
// on that day. Only the first day keeps the period's start hour: the hours
// of later days are not cut by it.
template <class F>
void ForEachDay(const ListColumn& column, F f) {
    if (DayAfter(column.start, column.end)) return;
    ListColumn copy = column;
    for (;;) {
        f(copy);
        // Tested after the call and before the step, so the end date itself is still handed to f.
        if (SameDay(copy.start, column.end)) return;
        if (NextDay(&copy.start.year, &copy.start.month, &copy.start.day) != 0) return;
        // An end date that is not on the calendar is stepped over.
        if (DayAfter(copy.start, column.end)) return;
        copy.start.hour = 0;
    }
}

// Index 0 is left out, matching SetModeDirection, which is given these counts from index 1 on.
void AddTally(DirectionCounts& into) {
    const DirectionCounts& tally = DirectionTally();
    for (size_t d = 1; d < into.size(); ++d) into[d] += tally[d];
}

}  // namespace

// Series 1 and 2 write one value per day of the period; 3 and 4 write 24 values by hour of day and
// the whole period's value at index 24. Any other series returns 0 and leaves the output as it
// was.
int32_t GatherPeriodStats(std::span<double> out, const ListColumn* column, int32_t series, int32_t dayClass,
                          int32_t statistic, int32_t item) {
    if (!column) return -1;
    const bool daily = series == 1 || series == 2;
    const bool hourly = series == 3 || series == 4;
    if (!daily && !hourly) return 0;

    StatRecord window[1], windowMean[1], hours[24], allHours[1], allMean[1], wind[1];
    StatContext c{};
    TurnOn(c, 0, window);
    TurnOn(c, 1, windowMean);
    TurnOn(c, 3, hours);
    TurnOn(c, 5, allHours);
    TurnOn(c, 6, allMean);
    // Slot 8 gets its records without being turned on: the daily walk hands wind to TallyWindDays
    // itself and needs the slot just for Pick.
    c.records[8] = wind;
    c.termFrom = 1;
    c.termTo = 24;

    // Past this point the sign matters only for -20, which is tested on the item as passed.
    const int32_t used = std::abs(item);
    int32_t slot = hourly ? 3 : 0;
    int32_t kind = statistic == 1 ? kStatMax : kStatMean;
    if (used == 13 && daily) slot = 8;
    if (item == -20) c.termFrom = -2;  // the night: only the negative net radiation
    if (used == 9 || used == 10) {
        c.termFrom = 6;
        c.termTo = 20;
    }
    // Item 16 is summed, except in an hourly series with a statistic other than 0, which keeps the
    // maximum or mean chosen above. Items 17 and 20 are summed in daily series alone.
    if (used == 16 && !(hourly && statistic != 0)) kind = kStatSum;
    if ((used == 17 || used == 20) && daily) kind = kStatSum;

    std::array<double, 24> buffer{};
    if (daily) {
        // Days past the cap are still walked, but the callback returns at once for them.
        const int64_t days = std::min<int64_t>(PeriodDays(*column), kDailySeriesDays);
        FillMissing(out, days);
        int64_t day = 0;
        ForEachDay(*column, [&](const ListColumn& copy) {
            if (day >= days) return;
            // Each day must stand alone, so its records are emptied first. The shared direction
            // tally is zeroed for the same reason.
            Clear(window);
            Clear(windowMean);
            Clear(wind);
            if (used == 13) {
                DirectionTally().fill(0);
                TallyWindDays(wind, &copy, buffer, 0, 13);
            } else {
                CalcDayStats(&c, &copy, buffer, 0, used);
            }
            Put(out, day, Pick(c, slot, kind, 0));
            // Three values per day, maximum, mean and minimum, from slot 0: the day with index 2
            // fills kDailyTriples + 6, + 7 and + 8.
            if (statistic >= 2) {
                Put(out, kDailyTriples + 3 * day, Pick(c, 0, kStatMax, 0));
                Put(out, kDailyTriples + 3 * day + 1, Pick(c, 0, kStatMean, 0));
                Put(out, kDailyTriples + 3 * day + 2, Pick(c, 0, kStatMin, 0));
            }
            ++day;
        });
        return 0;
    }

    FillMissing(out, 24);
    HolidayList holidays;
    MakeHolidayList(*column, holidays);
    HourDirectionCounts hourTally{};
    DirectionTally().fill(0);
    // Nothing is cleared between the days, so the records and tallies gather the whole period.
    ForEachDay(*column, [&](const ListColumn& copy) {
        const bool holiday = TestHoliday(copy, holidays, 3) != 0;
        // Class 1 keeps the holidays, class 2 the other days, and any other class every day.
        if ((dayClass == 1 && !holiday) || (dayClass == 2 && holiday)) return;
        if (used == 13)
            TallyWindDay(&c, &copy, buffer, &hourTally, 0);
        else
            CalcDayStats(&c, &copy, buffer, 0, used);
    });
    // Directions are not averaged: the tallies are turned into records here, after the last day,
    // so that the picks below can read them like those of other items.
    if (used == 13) {
        for (size_t h = 0; h < 24; ++h) SetModeDirection(&hours[h], hourTally[h].data());
        SetModeDirection(&window[0], &DirectionTally()[1]);
    }
    for (int32_t h = 0; h < 24; ++h) Put(out, h, Pick(c, slot, kind, h));
    Put(out, 24, Pick(c, 0, kind, 0));
    return 0;
}

// Writes seven day classes to 0 to 6 and the whole period to 7. Item 13 is walked day by day with
// its own tallies; other items go through CalcDayStats in one call, with weekdayMode set.
int32_t GatherWeekdayStats(std::span<double> out, const ListColumn* column, int32_t maxima, int32_t item) {
    if (!column) return -1;
    StatRecord classes[8], whole[1];
    StatContext c{};
    TurnOn(c, 0, classes);
    TurnOn(c, 1, whole);
    c.termFrom = 1;
    c.termTo = 24;
    // A negative item is its absolute value, as in the other gatherers.
    const int32_t used = std::abs(item);
    if (item == -20) c.termFrom = -2;
    if (used == 9 || used == 10) {
        c.termFrom = 6;
        c.termTo = 20;
    }
    c.weekdayMode = 1;
    const int32_t kind = maxima != 0 || used == 13 ? kStatMax : kStatMean;
    FillMissing(out, 8);

    std::array<double, 24> buffer{};
    if (used == 13) {
        HolidayList holidays;
        MakeHolidayList(*column, holidays);
        std::array<DirectionCounts, 7> classTally{};
        DirectionCounts periodTally{};
        ForEachDay(*column, [&](const ListColumn& copy) {
            const int32_t weekday = DayOfWeek(copy.start.year, copy.start.month, copy.start.day);
            // Holidays go to class 0 whatever their weekday.
            const int32_t k = TestHoliday(copy, holidays, 3) != 0 ? 0 : weekday;
            if (k < 0 || k > 6) return;
            // The shared tally serves two targets in turn, so it is zeroed before each count and
            // added to that target's own tally afterwards. Without the second zeroing the day
            // could enter periodTally twice.
            DirectionTally().fill(0);
            TallyWindDays(&classes[k], &copy, buffer, 0, 13);
            AddTally(classTally[static_cast<size_t>(k)]);
            DirectionTally().fill(0);
            TallyWindDays(&whole[0], &copy, buffer, 0, 13);
            AddTally(periodTally);
        });
        for (size_t k = 0; k < 7; ++k) SetModeDirection(&classes[k], &classTally[k][1]);
        SetModeDirection(&whole[0], &periodTally[1]);
    } else {
        CalcDayStats(&c, column, buffer, 1, used);
    }
    for (int32_t k = 0; k < 7; ++k) Put(out, k, Pick(c, 0, kind, k));
    Put(out, 7, Pick(c, 1, kind, 0));
    return 0;
}

// Fills twelve months in turn, each from records cleared for it. A month the period does not cover
// still gets its pick, taken from the cleared records.
int32_t GatherMonthStats(std::span<double> out, const ListColumn* column, int32_t item, int32_t statistic,
                         int32_t yearOrder) {
    if (!column) return -1;
    StatRecord hours[1], dailyMeans[1], wind[1];
    StatContext c{};
    TurnOn(c, 0, hours);
    TurnOn(c, 1, dailyMeans);
    TurnOn(c, 8, wind);
    c.termFrom = 1;
    c.termTo = 24;

    const int32_t used = std::abs(item);
    int32_t slot = 0;
    int32_t kind = statistic == 1 ? kStatMax : kStatMean;
    // Tested before the switch, where the absolute value 20 would choose slot 8.
    if (item == -20) {
        c.termFrom = -2;  // the night: only the negative net radiation
        c.useSum[1] = 1;
        slot = 1;
    } else {
        switch (used) {
        case 9:
        case 10:
            c.termFrom = 6;
            c.termTo = 20;
            break;
        case 13:
            slot = 8;
            kind = kStatMax;
            break;
        case 16:
            c.useSum[1] = 1;
            // Replaces the kind chosen above, so item 16 gives a sum even when statistic 1 asks
            // for maxima.
            kind = kStatSum;
            break;
        case 17:
            c.useSum[1] = 1;
            slot = 1;
            break;
        case 20:
            c.useSum[8] = 1;
            slot = 8;
            break;
        default:
            break;
        }
    }

    FillMissing(out, 12);
    const DatePoint& start = column->start;
    const DatePoint& end = column->end;
    int32_t year = start.year;
    // Order 1 begins with April of the start date's year, whatever the start month.
    int32_t month = yearOrder == 1 ? 4 : start.month;
    if (!IsValidMonth(month)) return 0;
    // Days of the period not yet used up by the months before; 0 for a reversed period, so no
    // month is counted.
    int64_t left = DayAfter(start, end) ? 0 : PeriodDays(*column);
    std::array<double, 24> buffer{};
    for (int32_t m = 0; m < 12; ++m) {
        ListColumn copy = *column;
        SetMonthPeriod(copy, year, month);
        // Months are matched by year and month: a period from 15 April to
        // 14 April of the next year keeps its first and last April apart.
        if (year == start.year && month == start.month) copy.start.day = std::max(copy.start.day, start.day);
        if (year == end.year && month == end.month) copy.end.day = std::min(copy.end.day, end.day);
        // The context is shared by all twelve months, so its counters start again with the
        // records.
        c.validDays = 0;
        c.validHours = 0;
        Clear(hours);
        Clear(dailyMeans);
        Clear(wind);
        // The month counts from its first day in the period to its end, so
        // that a period that starts in the middle of a month still reaches
        // its last month; a last month cut short is not covered.
        const int32_t monthDays = DaysInMonth(year, month) - copy.start.day + 1;
        // From 15 April to 20 June there are 67 days: April takes 30 - 15 + 1 = 16, May 31, and
        // the 20 left are fewer than June's 30, so June is not counted.
        if (left >= monthDays && monthDays >= 1) {
            if (used == 13) {
                DirectionTally().fill(0);
                TallyWindDays(wind, &copy, buffer, 1, 13);
            } else {
                CalcDayStats(&c, &copy, buffer, 1, used);
            }
        }
        Put(out, m, Pick(c, slot, kind, 0));
        // Slot 1 fills the triples from 12 and slot 0 those from 48, where the middle place stays
        // without a value. For m = 2 these are 18 to 20 and 54 to 56.
        if (statistic == 2) {
            Put(out, 12 + 3 * m, Pick(c, 1, kStatMax, 0));
            Put(out, 13 + 3 * m, Pick(c, 1, kStatMean, 0));
            Put(out, 14 + 3 * m, Pick(c, 1, kStatMin, 0));
            Put(out, 48 + 3 * m, Pick(c, 0, kStatMax, 0));
            Put(out, 49 + 3 * m, kNoValue);
            Put(out, 50 + 3 * m, Pick(c, 0, kStatMin, 0));
        }
        // Taken off for uncounted months too; once left falls below a month's days, that month is
        // passed over.
        left -= monthDays;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return 0;
}

}  // namespace tovrin

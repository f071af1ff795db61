// The day walk that feeds a StatContext: hour by hour into the window and
// all-hours figures, then the daily values of the ten slots, the valid-day
// rules, runs of days over the daily limit and the 98 % / 2 % exclusion.
#pragma once

#include <cstdint>
#include <span>

#include "stats/stat_record.h"

namespace tovrin {

struct ListColumn;

// Where a walk takes its days and its calendar from. The library's source
// reads the data files (or the hourly data a calculation-mode caller handed
// in) and the time-band and holiday tables; tests hand in days held in
// memory.
class StatDaySource {
public:
    virtual ~StatDaySource() = default;
    // One day of item from the column's start date into day (24 values,
    // -999.0 where missing); with displayHours the day is hours 1 to 24.
    virtual void ReadDay(std::span<double, 24> day, const ListColumn& column, int32_t item,
                         bool displayHours) = 0;
    // Fills the column's two band arrays: first and last hour of each
    // month's band, January first.
    virtual void LoadTermBands(ListColumn& column) = 0;
    // Builds the holiday list for the column's period; IsHoliday then tests
    // the column's start date (mode 0 listed, 1 Sunday, 2 substitute Monday,
    // 3 any of these).
    virtual void MakeHolidayList(const ListColumn& column) = 0;
    virtual bool IsHoliday(const ListColumn& day, int32_t mode) = 0;
};

// Walks item from the column's start date, reading the job's data files
// (or the calculation mode's records) and tables: the start day only with walk 0,
// else every day up to and including the end date. The column is not
// changed; the walk advances copies of the context's record indexes. The
// last day read stays in buffer (at least 24 reals). Returns 0; -1 for a
// missing context, column or a buffer below 24 values; -2 when a walk is
// asked over a period that ends before it starts.
int32_t CalcDayStats(StatContext* context, const ListColumn* column, std::span<double> buffer, int32_t walk,
                     int32_t item);
// As CalcDayStats, with every item read at its stored hours 0 to 23: a
// noise station records its weather in the same hourly record as its
// levels, so its wind and rain stand beside the levels of the same hour.
int32_t CalcDayStatsAtStoredHours(StatContext* context, const ListColumn* column, std::span<double> buffer,
                                  int32_t walk, int32_t item);
// The same walk over the days and calendar of another source.
int32_t CalcDayStatsFrom(StatDaySource& source, StatContext* context, const ListColumn* column,
                         std::span<double> buffer, int32_t walk, int32_t item);

}  // namespace tovrin

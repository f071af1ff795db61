// How the listing engine reads hourly values: one item over a request's
// period into day blocks of reals (24 a day, -999.0 for a missing hour),
// decoded on the way so that derived items, calm wind and the status rules
// apply. The values come from the monthly data files, or in calculation mode
// from the item list and hourly records the caller of the job handed in.
// Also the two small statistics the engine and the data-file maintenance
// share: the mean of an hour's instantaneous values and the most frequent
// wind direction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "list_column.h"

namespace tovrin {

// Calculation mode: the job's caller hands in the item list and the hourly
// records; the readers take them in place of the data files. Job state, set
// by the job driver for the duration of a job.
struct CalcJobData {
    bool useCalc = false;
    // [0] N values per record, [1] items of the report, [2..N+1] the codes of
    // a record's values, in record order.
    std::span<const int16_t> itemList;
    // Records of N values, hour after hour from hour 0 of the start date.
    // Hours beyond the end read as missing.
    std::span<const int16_t> hourData;
    DatePoint start;  // the calculation start date
};

CalcJobData& CalcJob();

// Reading modes.
enum DayBlockMode : int32_t {
    kHourlyValues = 0,   // one value per hour
    kInstantValues = 1,  // the measurement count of values per hour
    kInstantMeans = 2,   // noise items: one mean of the hour's instantaneous values
};

// One month's data source, open from OpenMonthData to CloseMonthData (or
// the end of its life).
class MonthData;

struct MonthDataCloser {
    void operator()(MonthData* data) const;
};
using MonthDataHandle = std::unique_ptr<MonthData, MonthDataCloser>;

// The month's data file of the request's station and kind, or the caller's
// data in calculation mode. Null when the file cannot be opened or read; with
// showMessage the library's "File Not Found :%s" message names it.
MonthDataHandle OpenMonthData(const ListColumn& request, int32_t year, int32_t month, bool showMessage);
int32_t ReadItemCount(const MonthData& data);
// Copies up to codes.size() of the item codes.
void ReadItemCodes(const MonthData& data, std::span<int16_t> codes);
// The N values of one hour (next = 1: the hour after it; the calculation
// mode's records are taken as they stand). False, with every value -999,
// when the record is not there.
bool ReadHourRecord(const MonthData& data, int32_t year, int32_t month, int32_t day, int32_t hour, int32_t next,
                    std::span<int16_t> record);
void CloseMonthData(MonthDataHandle& data);

// A listing job reads each month of a station once: while a hold lives, the
// month data ReadMonthDays opens (a missing file included) are kept, the
// months read last first, and every later day of a page and of the job's
// other pages takes them from memory. The library runs one job at a time,
// so nothing it writes can change a kept month meanwhile. Holds do not nest.
// A page is made from one version of each month file, even while another
// program saves that month: a month the current page has read is never let
// go before the page ends (the hold then keeps more than its usual number),
// so the page never reads the file a second time.
class MonthDataHold {
public:
    MonthDataHold();
    ~MonthDataHold();
    MonthDataHold(const MonthDataHold&) = delete;
    MonthDataHold& operator=(const MonthDataHold&) = delete;

    // The page ends: the months it read may be let go from now on. The
    // reads that set up the next page belong to it.
    static void PageDone();
};

// Reads days firstDay to the month's end, at most mostDays, into out: per
// day 24 values, or 24 x the item's measurement count in instant mode.
// Values beyond out.size() are dropped. With display set, hour slot h holds
// hour h + 1, so slot 23 is the next day's hour 0. Returns the days read; a
// missing month still counts its days, filled with -999.0.
int32_t ReadMonthDays(const ListColumn& request, std::span<double> out, int32_t item, int32_t year, int32_t month,
                      int32_t firstDay, int32_t mostDays, int32_t mode, bool display);

// The request's period, month after month, each month's days after those
// read before. -1 for item -1, -2 for a reversed or impossible period.
int32_t ReadPeriodDays(std::span<double> out, const ListColumn& request, int32_t item, int32_t mode, bool display);

// dayCount days from the request's start date, across month ends; stops
// early when a month gives no day. -1 for item -1.
int32_t ReadDaysFromStart(std::span<double> out, const ListColumn& request, int32_t dayCount, int32_t item,
                          int32_t mode, bool display);

// A walk that asks for one day after another (ReadDaysFromStart with one
// day, the request's start moved on a day each time) reads each month in one
// piece: from the day asked for to the month's end, or to the request's end
// date when that comes first. The days are the ones the one-day reads give.
// One reader serves one walk: one item of one station.
class DayAfterDayReader {
public:
    // As ReadDaysFromStart(out, request, 1, item, mode, display).
    int32_t ReadDay(std::span<double> out, const ListColumn& request, int32_t item, int32_t mode, bool display);

private:
    bool Holds(const ListColumn& request, int32_t item, int32_t mode, bool display) const;

    int32_t station_ = 0, kind_ = 0, noiseGroup_ = 0, item_ = 0, mode_ = 0;
    double calmSpeed_ = 0.0;
    const ControlRecord* control_ = nullptr;
    bool display_ = false;
    int32_t year_ = 0, month_ = 0, firstDay_ = 0, days_ = 0;
    size_t perDay_ = 0;
    std::vector<double> values_;
};

// Values a day of the item takes in a day block: 24, or 24 x the item's
// measurement count in instant mode.
size_t ValuesPerDay(const ListColumn& request, int32_t item, int32_t mode);

// Mean of the record's values at the given columns (negative columns and
// values with a status are skipped): for item 38 the energy mean in
// decibels, rounded to 0.1; else the mean of the stored values rounded to
// whole units. -999.0 when no value counted.
double InstantMean(std::span<const int16_t> record, std::span<const int32_t> columns, int32_t item);

// counts[d - 1] observations of direction d (1 north-north-east clockwise to
// 16 north). Ties go to the larger sum with both neighbours, then to the
// larger direction number; sixteen zero counts give 16.
int32_t MostFrequentDirection(const int32_t counts[16]);

}  // namespace tovrin

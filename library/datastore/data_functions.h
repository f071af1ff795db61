// The bodies of the exported data functions: one month of one item, one
// displayed day, a period of days, one hour, one record, the records of a
// day and the header. Each works from a request (the shared request that an
// export filled from its DataKey, or a copy the library made) and opens,
// uses and closes its files within the call. The library calls these
// bodies directly, never the guarded exports.
//
// Two conventions run through all of them: hour 24 of a day is hour 0 of the
// next day (in the next month's file after a month's last day), and the air
// items are shown as a day of hours 1 to 24 (IsDisplayDayItem).
#pragma once

#include <cstdint>

#include "monthly_file.h"

namespace tovrin {

struct ListColumn;

inline constexpr int32_t kDayValues = 25;          // a displayed day: hours 1 to 24 and one more
inline constexpr int32_t kMonthValues = 745;       // 31 days of 24 and one more
inline constexpr int32_t kMonthInputValues = 744;  // 31 days of 24
inline constexpr int32_t kMaxSearchHits = 10000;
inline constexpr int32_t kSearchPartDays = 300;

// A date that exists and can be named by a data file (years 0 to 9999).
bool IsValidDataDate(int32_t year, int32_t month, int32_t day);
// Start and end dates exist and the end is not before the start.
bool IsValidPeriod(const ListColumn& request);

// Keeps the last month file it opened, so that a walk over days opens each
// month once. Lives for one call: its months are named through one look at
// the data folder (DataFileToRead), taken at the first month.
class MonthFiles {
public:
    MonthFiles(int32_t station, int32_t kind) : station_(station), kind_(kind) {}
    // The month's file, opened for reading: 0, -1 (missing or not
    // openable), -2 (no name), -3 (damaged).
    int32_t Select(int32_t year, int32_t month);
    const DataFile& file() const { return file_; }

private:
    int32_t station_, kind_;
    int32_t year_ = 0, month_ = 0, status_ = -1;
    bool selected_ = false;
    DataFile file_;
    // The data folder as the call's first month found it.
    std::optional<FolderView> folder_;
};

// codes must hold kMaxItems values. 0, -1, -2, -3; count 0 on failure.
int32_t ReadDBHead(int16_t* codes, int16_t* count, const ListColumn& request);

// out[kDayValues]: hours 0 to 23 of the start day, or hours 1 to 24 and
// hour 24 again for a display-day item. Missing hours are -999. The result
// is that of reading the day itself.
int32_t ReadDSPDay(int16_t* out, int32_t item, const ListColumn& request);

// out[kMonthValues]: day d of the start month at out[(d - 1) x 24]. 1; -1
// for a negative station, item -1 or a month that does not exist.
int32_t ReadDB1Month(const ListColumn& request, int32_t item, int16_t* out);

// in[kMonthInputValues] in the layout of ReadDB1Month, written into the
// station's confirmed file of the start month (made when missing), with the
// derived items and the companion statuses. Hours that already hold their
// value are left alone, derived items and companions too; the next month's
// file is touched (and made) only when the last hour 24 changes it.
// 0, -1, -2, -3.
int32_t WriteDB1Month(const ListColumn& request, int32_t item, const int16_t* in);

// 24 values per day of the period, hours 0 to 23. 0; -1 for item -1 or a
// period that does not exist or runs backwards; -3 when a month's file is
// damaged (its hours read -999).
int32_t ReadDBSince(int16_t* out, int32_t item, const ListColumn& request);
// The same layout written; missing files are made. 0, or the first error.
int32_t WriteDBSince(const int16_t* in, int32_t item, const ListColumn& request);

// hits[kMaxSearchHits]: hour indexes from hour 0 of the start day whose real
// value lies in [low, high]. The number of hits, or -1 for item -1 or a bad
// period.
int32_t SearchDBSince(int32_t* hits, int32_t item, const ListColumn& request, double low, double high);

// Whole days of raw records appended to buf, which holds 24 x limit values:
// stops after the end day, when the days read times their item counts reach
// limit, before a day that would not fit, or at a month without a file.
// 0; -1 for a bad period; -3 for a damaged file.
int32_t ReadTBLSince(int16_t* buf, int32_t limit, const ListColumn& request);

// One value at the start day and hour (0 to 24). 0; -1 (out -999) when no
// name follows or the file cannot be read.
int32_t ReadDBTime(int16_t* out, int32_t item, const ListColumn& request, int32_t hour);
// 0, -1, -2, -3 (the file does not hold the item). Missing files are made.
int32_t WriteDBTime(int16_t value, int32_t item, const ListColumn& request, int32_t hour);

// The whole record (the file's item count of values) of the start day and
// hour; the file is made when missing. 0, -1, -2, -3.
int32_t ReadDBRec(int16_t* buf, const ListColumn& request, int32_t hour);
int32_t WriteDBRec(const int16_t* buf, const ListColumn& request, int32_t hour);

// The 24 records of the start day into buf. size holds the room of buf in
// bytes on entry and the bytes read on return. 0, -1, -2, -3 (-3 also when
// the day does not fit).
int32_t ReadDBAll1Day(int16_t* buf, int16_t* size, const ListColumn& request);
// size must be the file's item count x 48. 0, -1, -2, -3.
int32_t WriteDBAll1Day(const int16_t* buf, int16_t size, const ListColumn& request);

}  // namespace tovrin

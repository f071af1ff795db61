// Monthly data exchanged with other systems as text, in three layouts:
//   0  text lines: per item and month a header line (station number, text
//      code, year, month) and 31 day lines of 24 five-character values;
//   1  fixed 128-byte records without line ends, 32 per item and month (one
//      per day), each naming the station, text code, year, month and day;
//   2  comma-separated lines with the fields of layout 1, water items in
//      display units.
// The station is known by its short name, jurisdiction and station code from
// its control file, an item by a text code (by default its own number).
// Imports write every month they change together, so a failure leaves the
// data files as they were. The exports are in maintenance_exports.cpp.
#pragma once

#include <cstdint>
#include <filesystem>

namespace tovrin {

struct ListColumn;

enum ExchangeTextLayout : int32_t {
    kExchangeLines = 0,
    kExchangeRecords = 1,
    kExchangeCsv = 2,
};

inline constexpr int32_t kExchangeDays = 32;
inline constexpr int32_t kExchangeMonthValues = kExchangeDays * 24;  // second parts follow from here
inline constexpr int32_t kExchangeRecordSize = 128;
inline constexpr int32_t kExchangeBlockSize = kExchangeDays * kExchangeRecordSize;
inline constexpr int32_t kMaxFoundCodes = 1000;

// Where an export takes its values from. The choice is explicit: a real
// stored value may be -1 (-0.1 in tenths), so no value of the array can
// mark "read the data files".
enum class ExchangeValues { kFromDataFiles, kFromArray };

// Writes each month of the period, for each listed item the month's file of
// the request's kind holds. textCodes null or textCodes[0] == -1: the items
// are their own text codes. kFromDataFiles: the values come from the data
// files (values is not read); kFromArray: from values (days x 24, second
// parts of two-part items from kExchangeMonthValues on) for every item and
// month. The file is written to a temporary name and renamed over path only
// when complete.
// 0; -1 for a negative station, an unreadable control file, an unknown
// layout, a bad period, a null array with kFromArray, or a file that cannot
// be written; -3 when a text code or a value does not fit its fixed field in
// layouts 0 and 1 (nothing is written then).
int32_t WriteDB2Text(const ListColumn& request, int32_t layout, int32_t count, const int16_t* items,
                     const int16_t* textCodes, ExchangeValues source, const int16_t* values,
                     const std::filesystem::path& path);

// Reads the station's blocks whose text code is listed and whose month lies
// in the period, and stores each as its item: into valuesOut when it is not
// null and valuesOut[0] != -1, else into the confirmed (T) files (made when
// missing). Days, hours and codes outside the month or the list are
// skipped. A day line that is cut short, malformed or names a day the month
// lacks is not taken, nor a value that is no number or no stored value of
// the item (below -999, beyond 32766, or too large for the store): those
// hours keep what they hold, and the host is told how many lines and values
// were refused and on which lines. 0; -1 for a negative station, an
// unreadable control file, an empty period, an unknown layout, a file that
// cannot be read, or data files that could not be written (they are then
// all as before).
int32_t ReadDB2Text(const ListColumn& request, int32_t layout, int32_t count, const int16_t* items,
                    const int16_t* textCodes, int16_t* valuesOut, const std::filesystem::path& path);

// The text codes of the station's blocks, once per block: layout 0 only the
// listed codes of months in the period, layouts 1 and 2 every code. At most
// kMaxFoundCodes go into found. The count; -1 as ReadDB2Text.
int32_t SearchDBText(const ListColumn& request, int32_t layout, int32_t count, const int16_t* items,
                     const int16_t* textCodes, int16_t* found, const std::filesystem::path& path);

}  // namespace tovrin

// What the editor is editing and the edited month in memory: the
// EditTarget, MonthData and MonthData2 (the second parts of a two-part
// item), shared by the main window and its dialogs; the stored item number
// composed from the choice (ItemCodeMake); and the month moved between the
// confirmed data file and memory (MonthDataRead, MonthDataWrite).
#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>

#include "tovrin32.h"

namespace fennor {

inline constexpr int16_t kMissing = -999;
inline constexpr int kDayHours = 24;
inline constexpr int kMaxMonthDays = 31;
// 31 days of 24 values and one value the library's reader of the last day
// may write.
inline constexpr int kMonthValues = kMaxMonthDays * kDayHours + 1;
using MonthValues = std::array<int16_t, kMonthValues>;

struct EditTargetRecord {
    int16_t StationNo = 0;
    QString StationName;
    QDate Month;             // first day of the month
    int16_t Item = 0;        // the number chosen in the list (1 to 29, 33, 133, 233, 333, 533, 1001 to 1019)
    QString ItemName;
    int16_t InstCount = 0;   // 0: hourly values; n: the n-th instantaneous value of each hour
    int16_t SubItem = 0;     // L-value number 31 to 38, 0 when the item has none
    QString SubItemName;
    int16_t TwoPart = 0;     // 1: the item keeps a second part (set by ItemCodeMake)
};

EditTargetRecord& EditTarget();
// Index (day - 1) x 24 + grid column - 1; days beyond the month hold -999.
MonthValues& MonthData();
MonthValues& MonthData2();
// The folder of the last export of the displayed item; empty at start.
QString& LastExportFolder();

// The stored item number of a choice: the item, its instantaneous value n
// (0 for the hourly values) and its L-value sub-item; -1 in an argument
// takes the EditTarget's. Sets the EditTarget's TwoPart.
int16_t ItemCodeMake(int16_t item, int16_t n, int16_t sub);

// The key of the EditTarget's month in the confirmed (T) data file.
DataKey EditTargetKey();

// Reads the EditTarget's month into MonthData (and the second parts into
// MonthData2; -999 there for other items). False when the library could not
// read it: memory then holds -999 and must not be saved over the file.
bool MonthDataRead();

// 0: writes MonthData (and MonthData2 for a two-part item) into the
// confirmed data file; false when the file cannot be written or lacks the
// item, so that no edit is taken for saved when it is not. 1: makes the
// hourly values of the item whose instantaneous series is edited from that
// series over the month (AutoMakeItemA); false when the library could not.
// Any other mode writes nothing and gives false.
bool MonthDataWrite(int16_t mode);

// The key of one month (start and end the same month) of a station in the
// confirmed file.
DataKey MonthKey(int16_t station, const QDate& month);

// Replaces the confirmed file of the key's month, and only that month, by a
// copy of its preliminary file; the replaced file stays as the month's
// backup (K) file. False, with the confirmed file as it was, when either
// copy fails.
bool PullPreliminaryMonth(const DataKey& key);

// Adds code and the codes that belong to it to the confirmed files of the
// key's month and the next (DatFileExtentionA). With keepBackup the month's
// backup file from before the call is put back afterwards, so that a file
// replaced by a pull just before stays recoverable. False when the library
// could not add the item.
bool ItemAdd(const DataKey& key, int16_t code, bool keepBackup);

}  // namespace fennor

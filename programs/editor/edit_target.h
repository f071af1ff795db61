// What the editor is editing and the edited month in memory: the
// EditTarget, MonthData and MonthData2 (the second parts of a two-part
// item), shared by the main window and its dialogs; the stored item number
// composed from the choice (ItemCodeMake); and the month moved between the
// confirmed data file and memory (MonthDataRead, MonthDataWrite).
#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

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
// The hours of memory the user changed since the month was read: typed,
// pasted, converted, imported or moved there by Lock. Only these are
// written back; every other hour keeps the value its file holds, bit for
// bit, whatever the grid shows of it (a grid cell shows fewer digits than a
// water item kept in tenths or in two parts stores).
using MonthEdits = std::bitset<kMonthValues>;
MonthEdits& MonthEdited();
// The folder of the last export of the displayed item; empty at start.
QString& LastExportFolder();

// The stored item number of a choice: the item, its instantaneous value n
// (0 for the hourly values) and its L-value sub-item; -1 in an argument
// takes the EditTarget's. Sets the EditTarget's TwoPart.
int16_t ItemCodeMake(int16_t item, int16_t n, int16_t sub);

// The key of the EditTarget's month in the confirmed (T) data file.
DataKey EditTargetKey();

// Reads the EditTarget's month into MonthData (and the second parts into
// MonthData2; -999 there for other items), with no hour edited. A month
// without a confirmed file shows its preliminary file, of which the
// confirmed file is made when something is saved, or nothing (-999). False
// when the library could not read it or a file is damaged: memory then
// holds -999 and must not be saved over the file.
bool MonthDataRead();

// 0: writes the edited hours of MonthData (and MonthData2 for a two-part
// item) into the confirmed data file; every other hour goes back as the
// file holds it. Nothing is written, and no file made, when no hour was
// edited; a month without a confirmed file gets one now (with the item,
// which a file made from the default items may lack). False when the file
// cannot be written, is damaged or lacks the item, so that no edit is taken
// for saved when it is not. 1: makes the hourly values of the item whose
// instantaneous series is edited from that series over the month
// (AutoMakeItemA); false when the library could not. Any other mode writes
// nothing and gives false.
bool MonthDataWrite(int16_t mode);

// A month file's item list, as far as it can be read.
struct MonthFileHeader {
    enum class State { Missing, Readable, Damaged };
    State state = State::Missing;
    std::vector<int16_t> codes;
    QString path;  // the file's name, also when it is missing
    bool Holds(int16_t code) const;
};
// The header of a station's month file of a kind (0 preliminary, 1
// confirmed). Damaged: there, but shorter than its layout or claiming more
// items than a file may hold, or unreadable.
MonthFileHeader MonthFileHeaderRead(int16_t station, const QDate& month, int kind);
// The file a missing confirmed file of the month would be made from when
// something is saved: the month's preliminary file, else the month before's
// confirmed or preliminary file. Missing when there is none (the file would
// then get the default items).
MonthFileHeader MonthFileModelRead(int16_t station, const QDate& month);
// Makes the month's confirmed file, when missing, from its model (and only
// that month's). False when it could not be made.
bool MonthFileMake(int16_t station, const QDate& month);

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

// The exchange database: an SQLite file (kept under the ".MDB" name the
// user gives it) with the station table StationTBL and ten value tables,
// through which the editor exports and imports the hourly and instantaneous
// values of one station. Every database is created from the schema
// "FENNOR.SQL" of the job's base folder; no binary template is used.
//
// Each value row holds the date and time of its value (ItemDate), the item
// number, the stored 16-bit value and the station's StationID (station
// number + job number x 100). The i-th value of a call stands at the key's
// start day plus (start hour + i) hours, and for the instantaneous tables
// at the minute of its measurement within the hour, from the station's
// interval start and interval. An import places every row by that rule
// read backwards, so rows of another period, missing hours or a different
// order never land at a wrong hour.
//
// Access files are neither read nor written: a file with the Access
// signature is refused with its own message. Every SQL text is fixed;
// values reach the database only as bound parameters, and table names come
// from the fixed list of MdbTableGet.
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "tovrin32.h"

class QWidget;
struct sqlite3;

namespace fennor {

// The value table of an item number and its group: 0 for the hourly
// tables, 1 air, 2 noise, 3 low-frequency sound, 4 vibration, 5 water for
// the instantaneous ones. nullopt for a number in none of the ranges. The
// second parts of a two-part water item are rows of its negated number in
// its item's table, as the data files keep them in a column of their own.
struct ExchangeTable {
    QString name;  // "[H_AIR]", ...
    int group = 0;
};
std::optional<ExchangeTable> MdbTableGet(int item);

// The date condition of a query: "[ItemDate] >= ? AND " then, for mode 1,
// "[ItemDate] <= ?", otherwise "[ItemDate] < ?" with the day after end; the
// two bound texts in the database's date format.
struct ExchangeDateWhere {
    QString sql;
    QString from;
    QString to;
};
ExchangeDateWhere MdbDateWhere(const QDate& start, const QDate& end, int mode);

// The database's date text of an instant, "yyyy-mm-dd hh:mm:ss".
QString ExchangeDateText(const QDateTime& when);

// The minutes after the hour at which the item's values stand in the
// station's record: 0 for hourly items, else interval start + interval x
// (n - 1) for measurement n of the item's group.
int ExchangeMinuteOffset(int item, const StationRecord& record);

// The StationID of a station in the current job.
int ExchangeStationId(int station);

// What a file handed to the database functions is.
enum class ExchangeFileKind { Missing, Database, Access, Other };
ExchangeFileKind ExchangeFileKindGet(const QString& path);

// An export being built: the database is made under a temporary name in the
// target's folder (".exchange-" and six letters) and renamed over the target
// only by Finish, so a failure at any step leaves the user's old file as it
// was. The temporary database is held locked while it is built; Create
// first removes what an export killed before its end left in that folder
// (a temporary database nobody holds, and its journal). The schema may only
// make tables and indexes. The messages of failures are shown by the calls
// (warnings through the message sink).
class ExchangeDatabaseWriter {
public:
    explicit ExchangeDatabaseWriter(QWidget* parent = nullptr);
    ~ExchangeDatabaseWriter();
    ExchangeDatabaseWriter(const ExchangeDatabaseWriter&) = delete;
    ExchangeDatabaseWriter& operator=(const ExchangeDatabaseWriter&) = delete;

    // Creates the database from the schema with the station's StationTBL
    // row (MdbStationAdd). False, after a message, when the schema, the
    // station or the temporary file fails.
    bool Create(const QString& path, int16_t station);
    // Adds count values of item from the key's start day and hour, all in
    // one transaction. False after a message.
    bool Add(const DataKey& key, int16_t item, int count, const int16_t* values);
    // Closes the database and puts it in the target's place. False after a
    // message; the old file is then untouched.
    bool Finish();

private:
    void Discard();
    QWidget* parent_;
    QString target_;
    QString temporary_;
    int temporaryLock_ = -1;  // holds the temporary database locked until it is renamed or removed
    sqlite3* db_ = nullptr;
    int16_t station_ = 0;
};

// Adds the StationTBL row of station to an open database. False after a
// message.
bool MdbStationAdd(sqlite3* db, int16_t station, int stationId, QWidget* parent = nullptr);

// Writes count values of item from the key's start: append index 0 makes a
// new database at path (replacing a file there only when complete); any
// other index adds the rows to the database at path in one transaction.
// Nothing is done when the station table is empty. False after a message.
bool MdbDataWrite(const DataKey& key, int16_t item, int count, const int16_t* values, const QString& path,
                  int appendIndex, QWidget* parent = nullptr);

// Places the rows of item and the key's station over the key's period
// (whole days) into values[0 .. count - 1] by their date and time; hours
// without a row keep the caller's content. A Null or non-integer Data, or
// one a 16-bit value cannot hold, reads as -999. Returns the number of
// rows placed, or -1 after a message (a missing or unreadable file, an
// Access file, a file that is no exchange database).
int MdbDataRead(const DataKey& key, int16_t item, int count, int16_t* values, const QString& path,
                QWidget* parent = nullptr);

// Which of items the database at path holds rows of for the key's station
// over the key's period (whole days), in the order of items; nullopt when
// the file is no exchange database or cannot be read. Shows nothing: the
// caller names the files it could not read.
std::optional<std::vector<int16_t>> MdbItemsFind(const DataKey& key, const std::vector<int16_t>& items,
                                                 const QString& path);

}  // namespace fennor

// The exchange database on SQLite.
#include "exchange_database.h"

#include <sqlite3.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimeZone>
#include <QVariant>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>
#include <vector>

#include "default_job.h"
#include "edit_target.h"
#include "editor_texts.h"
#include "file_utils.h"
#include "leftover_files.h"
#include "message_sink.h"
#include "sequential_file.h"
#include "station_table.h"
#include "text_codec.h"

namespace fennor {
namespace {

using ambrix::Warn;

// Create looks for this name in the current job's base folder, so each job can bring its own
// schema.
constexpr char kSchemaName[] = "FENNOR.SQL";
// QTemporaryFile puts six characters after this prefix, and IsExchangeTemporaryName tests for
// exactly that shape. If the two drift apart, the sweep in RemoveStaleExchangeTemporaries no
// longer finds abandoned files.
constexpr char16_t kTemporaryPrefix[] = u".exchange-";
// SQLite names its rollback journal by adding this suffix to the database's path, so the journal
// can be found and removed by name alone.
constexpr char16_t kJournalSuffix[] = u"-journal";

// Must run before the handle is closed, because the message is read from the handle. SQLite leaves
// the handle null when it could not allocate one, hence the fixed text for that case.
void DatabaseWarn(sqlite3* db, const QString& path, QWidget* parent) {
    const QString engine = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    Warn(text::kDatabaseError + engine + u'\n' + path, parent);
}

// A prepared statement closed with its scope.
class Statement {
public:
    // A failed prepare leaves the object false, with the reason still held by db for DatabaseWarn.
    // SQLite keeps its own copy of the SQL, so the local UTF-8 buffer may go.
    Statement(sqlite3* db, const QString& sql) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &stmt_, nullptr) != SQLITE_OK)
            stmt_ = nullptr;
    }
    // Finalizing a null statement does nothing, so a failed prepare needs no special case. A live
    // statement makes sqlite3_close return busy, so this object should end before its database is
    // closed.
    ~Statement() { sqlite3_finalize(stmt_); }
    // A copy would finalize the same handle twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }

    // Parameter indexes start at 1. Only doubles and strings keep their type; anything else goes
    // through toLongLong, so an unset variant would be stored as the integer 0 and not as NULL.
    bool Bind(int index, const QVariant& value) {
        switch (value.typeId()) {
        case QMetaType::Double:
            return sqlite3_bind_double(stmt_, index, value.toDouble()) == SQLITE_OK;
        case QMetaType::QString: {
            const QByteArray utf8 = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; utf8 is gone when this
            // block ends, long before the statement is stepped.
            return sqlite3_bind_text(stmt_, index, utf8.constData(), static_cast<int>(utf8.size()),
                                     SQLITE_TRANSIENT) == SQLITE_OK;
        }
        default:
            return sqlite3_bind_int64(stmt_, index, value.toLongLong()) == SQLITE_OK;
        }
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// No error text is requested here; callers get the reason from the handle through DatabaseWarn.
bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The schema file is the job's, but a statement in it acts with the user's
// rights: ending the transaction, attaching another file, changing the
// database's settings or reading anything could reach files anywhere. Each
// statement must make a table or an index of the new database, with no more
// than the bookkeeping of its own schema table that making them takes.
struct SchemaStatement {
    // Set by SchemaAuthorizer while SQLite compiles a statement and read by RunSchema afterwards,
    // which clears it before each new statement.
    bool makes = false;  // the statement makes a table or an index
};

// SQLite calls this while it compiles, once for each action the statement would take, so a denied
// statement never starts to run. The answers are an allow-list: an action not named here ends in
// the default and is denied.
int SchemaAuthorizer(void* data, int action, const char* object, const char*, const char* database, const char*) {
    auto& statement = *static_cast<SchemaStatement*>(data);
    const bool main = database != nullptr && std::strcmp(database, "main") == 0;
    // SQLite knows its schema table under both names, so either may be reported.
    const bool schemaTable =
        object != nullptr && (std::strcmp(object, "sqlite_master") == 0 || std::strcmp(object, "sqlite_schema") == 0);
    switch (action) {
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_INDEX:
        if (!main) return SQLITE_DENY;
        statement.makes = true;
        return SQLITE_OK;
    case SQLITE_REINDEX:  // a new index is filled as it is made
    case SQLITE_READ:     // the columns an index is made on
        // Allowed only after the same statement has been seen making a table or an index, so a
        // plain SELECT or REINDEX gets nothing from this case.
        return main && statement.makes ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
        // Making a table or an index writes its row in the schema table. This case does not set
        // makes, so such writes alone do not qualify a statement.
        return main && schemaTable ? SQLITE_OK : SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

// Refused comes with the offending text for the user. Failed leaves its reason in the database
// handle, so the caller reports it with DatabaseWarn before closing.
enum class SchemaResult { Done, Refused, Failed };

// Runs the schema statement by statement under SchemaAuthorizer; refused
// receives the text of a statement that was refused.
SchemaResult RunSchema(sqlite3* db, const QByteArray& schema, QString& refused) {
    SchemaStatement statement;
    // SQLite keeps the address of the local statement, so the registration has to be withdrawn
    // before this function returns.
    sqlite3_set_authorizer(db, SchemaAuthorizer, &statement);
    SchemaResult result = SchemaResult::Done;
    const char* sql = schema.constData();
    const char* const end = sql + schema.size();
    while (sql < end) {
        // Assigning in place keeps the address given to SQLite while clearing what the previous
        // statement set.
        statement = SchemaStatement();
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        // Compiles one statement and sets tail just behind it. With "CREATE TABLE A(x); CREATE
        // INDEX B ON A(x);" the first pass stops after the first semicolon and runs the table;
        // only then can the second statement compile, because it needs A to exist.
        const int prepared = sqlite3_prepare_v2(db, sql, static_cast<int>(end - sql), &stmt, &tail);
        // A statement the authorizer saw nothing of (VACUUM, a comment's
        // empty statement aside) is no table or index either.
        if (prepared == SQLITE_AUTH || (prepared == SQLITE_OK && stmt != nullptr && !statement.makes)) {
            sqlite3_finalize(stmt);
            // Without a usable tail the end of the statement is unknown, so the rest of the schema
            // is quoted.
            const char* stop = tail != nullptr && tail > sql ? tail : end;
            // The schema bytes are decoded as code page 932. Line breaks and runs of blanks become
            // single spaces and the text is cut to 200 characters to fit a message.
            refused = ambrix::FromCp932(QByteArray(sql, stop - sql)).simplified().left(200);
            result = SchemaResult::Refused;
            break;
        }
        if (prepared != SQLITE_OK) {
            result = SchemaResult::Failed;
            break;
        }
        // Blank or comment-only text compiles to no statement; starting from SQLITE_DONE lets it
        // count as a success and the loop go on.
        int stepped = SQLITE_DONE;
        if (stmt != nullptr) {
            // Rows, if there are any, are dropped; only the final code matters.
            while ((stepped = sqlite3_step(stmt)) == SQLITE_ROW) {
            }
            sqlite3_finalize(stmt);
        }
        if (stepped != SQLITE_DONE) {
            result = SchemaResult::Failed;
            break;
        }
        // A NUL in the text ends what SQLite reads of it.
        if (tail == nullptr || tail <= sql) break;
        sql = tail;
    }
    // Has to happen before the caller goes on: the authorizer would deny the station's INSERT and
    // the COMMIT that follow in Create, and its data pointer is about to go out of scope.
    sqlite3_set_authorizer(db, nullptr, nullptr);
    return result;
}

// Accepts the prefix and exactly six ASCII letters or digits, 16 characters in all.
// ".exchange-aB3xYz" passes; the same name with "-journal" fails on its length, so the journal is
// matched separately with the suffix cut off.
bool IsExchangeTemporaryName(const QString& name) {
    const QString prefix = QString::fromUtf16(kTemporaryPrefix);
    if (!name.startsWith(prefix) || name.size() != prefix.size() + 6) return false;
    for (QChar c : QStringView(name).mid(prefix.size()))
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))) return false;
    return true;
}

// What exports killed before their end left in folder: a temporary
// database that no live export holds, and its journal; a journal whose
// database is gone.
void RemoveStaleExchangeTemporaries(const QString& folder) {
    const QDir dir(folder);
    const QString journal = QString::fromUtf16(kJournalSuffix);
    // The names begin with a dot, so without QDir::Hidden the listing would leave them out.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        if (IsExchangeTemporaryName(name)) {
            // The journal goes only once its database is gone. If the database cannot be removed,
            // both stay, since a database without its journal could no longer be rolled back.
            if (ambrix::IsLeftoverFile(path) && QFile::remove(path)) QFile::remove(path + journal);
        } else if (name.endsWith(journal) && IsExchangeTemporaryName(name.chopped(journal.size())) &&
                   !QFileInfo::exists(path.chopped(journal.size())) && ambrix::IsLeftoverFile(path)) {
            QFile::remove(path);
        }
    }
}

// UTC has no daylight saving, so adding 3600 seconds per row moves the clock by exactly one hour
// on any day of the year.
QDateTime DayStart(int year, int month, int day) {
    return QDateTime(QDate(year, month, day), QTime(0, 0), QTimeZone::utc());
}

// Station records are counted from 1 and slot 0 is skipped. The loop is held by both count and the
// vector's size, the first match wins, and the result points into the shared table, not to a copy.
const ambrix::StationEntry* StationOf(int station) {
    const ambrix::StationTable& table = ambrix::Stations();
    for (int i = 1; i <= table.count && i < static_cast<int>(table.records.size()); ++i)
        if (table.records[static_cast<size_t>(i)].stationNumber() == station) return &table.records[static_cast<size_t>(i)];
    return nullptr;
}

// With no stations, MdbDataWrite reports success and MdbDataRead reports 0 rows, both before
// looking at the file.
bool StationTableEmpty() { return ambrix::Stations().count < 1; }

// The 33 16-bit settings of a station record as one list, value n at n - 1:
// five groups of four (measurement setting, interval start, acquisition
// term, interval) for air, noise, low-frequency sound, vibration and water,
// then the levels.
std::array<int16_t, 33> Settings(const StationRecord& r) {
    std::array<int16_t, 33> v{};
    size_t n = 0;
    for (const auto& group : r.schedules)
        for (int16_t x : group) v[n++] = x;
    // This order fixes the numbers MdbStationAdd uses: 20 schedule values come first, so
    // noiseEnvironmentalStandard is value 21, vibrationRequestLimit 26 and noisePointCount 33.
    // Nothing checks n against the array, so a field added here needs a larger array, and one put
    // in the middle shifts all the numbers after it.
    for (int16_t x : {r.noiseEnvironmentalStandard, r.noiseRequestLimit, r.noiseRegulationStandard1,
                      r.noiseRegulationStandard2, r.noiseManagementTarget, r.vibrationRequestLimit,
                      r.vibrationRegulationStandard1, r.vibrationRegulationStandard2, r.vibrationManagementTarget,
                      r.spareSetting, r.lowFrequencyManagementTarget, r.waterEnvironmentalStandard,
                      r.noisePointCount})
        v[n++] = x;
    return v;
}

int16_t ValueOfRow(sqlite3_stmt* stmt, int column) {
    // The type is tested first because sqlite3_column_int64 would turn NULL or text into a number,
    // often 0, that looks like a reading.
    if (sqlite3_column_type(stmt, column) != SQLITE_INTEGER) return kMissing;
    const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
    // An integer beyond 16 bits becomes missing; a bare cast would turn 40000 into -25536.
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()) return kMissing;
    return static_cast<int16_t>(v);
}

// Inserts the rows of one call inside the caller's transaction.
bool InsertRows(sqlite3* db, const DataKey& key, int16_t item, int count, const int16_t* values) {
    const auto table = MdbTableGet(item);
    if (!table) return true;  // an item without a table has nothing to write
    const StationRecord record = [&] {
        const ambrix::StationEntry* e = StationOf(key.station);
        return e ? e->record : StationRecord{};
    }();
    // Tables of group 0 hold values on the full hour; the others are shifted by the minute at
    // which the item's interval falls.
    const int offset = table->group > 0 ? ExchangeMinuteOffset(item, record) : 0;
    const QDate startDay(key.startYear, key.startMonth, key.startDay);
    if (!startDay.isValid()) return false;
    // With startHour 1 and an offset of 10 minutes the first row is at 01:10 and the row for i = 2
    // at 03:10. MdbDataRead computes the same start, and the two must stay alike for values to
    // return to their slots.
    const QDateTime first = DayStart(key.startYear, key.startMonth, key.startDay)
                                .addSecs(3600LL * key.startHour + 60LL * offset);
    // A table name cannot be a bound parameter, so it is joined into the text; it comes from the
    // fixed names in MdbTableGet.
    Statement insert(db, QStringLiteral("INSERT INTO ") + table->name +
                             QStringLiteral(" ([UpDateTime], [ItemDate], [ItemNo], [Data], [StationID])"
                                            " VALUES (?, ?, ?, ?, ?);"));
    if (!insert) return false;
    // Taken once, so the rows of one call share the same update time. It is local time, while
    // ItemDate is plain clock time worked out in UTC.
    const QString now = ExchangeDateText(QDateTime::currentDateTime());
    const int stationId = ExchangeStationId(key.station);
    for (int i = 0; i < count; ++i) {
        // SQLite refuses to bind to a statement that has been stepped and not reset. On the first
        // pass the reset has no effect.
        sqlite3_reset(insert.get());
        if (!insert.Bind(1, now) || !insert.Bind(2, ExchangeDateText(first.addSecs(3600LL * i))) ||
            !insert.Bind(3, int(item)) || !insert.Bind(4, int(values[i])) || !insert.Bind(5, stationId))
            return false;
        // Returns with the transaction still open; the callers then close the database, which
        // undoes the rows already inserted.
        if (sqlite3_step(insert.get()) != SQLITE_DONE) return false;
    }
    return true;
}

}  // namespace

std::optional<ExchangeTable> MdbTableGet(int item) {
    // A negated water number is the second part of a two-part item, kept in
    // rows of its own beside the item's.
    if (item <= -1000 && item >= -2279) item = -item;
    // The ranges do not overlap, so their order is free. Numbers in the gaps, such as 100 to 129,
    // get no table. The second value is 0 for the tables without a minute offset, otherwise the
    // position, counted from 1, of the item's group in StationRecord::schedules. Item -1045 is
    // looked up as 1045 and gives [I_WATER] with group 5.
    auto in = [item](int lo, int hi) { return item >= lo && item <= hi; };
    if (in(1, 29)) return ExchangeTable{QStringLiteral("[H_AIR]"), 0};
    if (in(30, 39) || in(130, 139) || in(230, 239)) return ExchangeTable{QStringLiteral("[H_NOISE]"), 0};
    if (in(330, 339)) return ExchangeTable{QStringLiteral("[H_SONIC]"), 0};
    if (in(530, 539)) return ExchangeTable{QStringLiteral("[H_VIBRA]"), 0};
    if (in(1000, 1019)) return ExchangeTable{QStringLiteral("[H_WATER]"), 0};
    if (in(600, 989)) return ExchangeTable{QStringLiteral("[I_AIR]"), 1};
    if (in(40, 99) || in(140, 199) || in(240, 299)) return ExchangeTable{QStringLiteral("[I_NOISE]"), 2};
    if (in(340, 399)) return ExchangeTable{QStringLiteral("[I_SONIC]"), 3};
    if (in(540, 599)) return ExchangeTable{QStringLiteral("[I_VIBRA]"), 4};
    if (in(1020, 2279)) return ExchangeTable{QStringLiteral("[I_WATER]"), 5};
    return std::nullopt;
}

// Fixed width with the largest unit first, so comparing the texts also compares the times. The
// range conditions and ORDER BY on [ItemDate] rely on this.
QString ExchangeDateText(const QDateTime& when) { return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// The returned condition holds two placeholders, to be bound with from and then to. For the 1st to
// the 2nd of a month, mode 1 stops at 00:00:00 on the 2nd, that moment included; any other mode
// takes the whole 2nd by ending just before midnight of the 3rd.
ExchangeDateWhere MdbDateWhere(const QDate& start, const QDate& end, int mode) {
    ExchangeDateWhere w;
    w.from = ExchangeDateText(QDateTime(start, QTime(0, 0), QTimeZone::utc()));
    if (mode == 1) {
        w.sql = QStringLiteral("[ItemDate] >= ? AND [ItemDate] <= ?");
        w.to = ExchangeDateText(QDateTime(end, QTime(0, 0), QTimeZone::utc()));
    } else {
        w.sql = QStringLiteral("[ItemDate] >= ? AND [ItemDate] < ?");
        w.to = ExchangeDateText(QDateTime(end.addDays(1), QTime(0, 0), QTimeZone::utc()));
    }
    return w;
}

int ExchangeMinuteOffset(int item, const StationRecord& record) {
    const auto table = MdbTableGet(item);
    if (!table || table->group == 0) return 0;
    // The second part of a two-part item has the same minute as the item itself.
    item = std::abs(item);
    // n is the interval's number within the hour, from 1: items 600 to 629 give 1 and 630 to 659
    // give 2; 1020 to 1039 give 1; 40 to 49, 140 to 149 and 340 to 349 give 1.
    int n = 0;
    if (item >= 600 && item <= 989)
        n = (item - 600) / 30 + 1;
    else if (item >= 1020 && item <= 2279)
        n = (item - 1000) / 20;
    else
        n = (item % 100) / 10 - 3;
    // Groups count from 1 and the array from 0; group 0 has returned above and would index before
    // the array. With a start of 5 and an interval of 10, item 655 has n = 2 and falls at minute
    // 15.
    const auto& group = record.schedules[table->group - 1];
    return group[1] + group[3] * (n - 1);
}

// Station 7 of job 3 becomes 307. Numbers of different jobs stay apart only while station numbers
// are below 100. Writing and reading both use this id, so a file is read back under the same job
// number.
int ExchangeStationId(int station) { return station + ambrix::CurrentJob().number * 100; }

// Judges by content, not by file name. A folder counts as Missing, and a file that cannot be
// opened or is too short for either signature as Other.
ExchangeFileKind ExchangeFileKindGet(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile()) return ExchangeFileKind::Missing;
    if (!file.open(QIODevice::ReadOnly)) return ExchangeFileKind::Other;
    const QByteArray head = file.read(32);
    // The signature is 16 bytes with its closing NUL, so the length is given; a plain C string
    // would stop before that NUL.
    if (head.startsWith(QByteArray("SQLite format 3\0", 16))) return ExchangeFileKind::Database;
    // Access files carry their 15-character signature from byte 4 on.
    const QByteArray jet = head.mid(4, 15);
    if (jet == "Standard Jet DB" || jet == "Standard ACE DB") return ExchangeFileKind::Access;
    return ExchangeFileKind::Other;
}

ExchangeDatabaseWriter::ExchangeDatabaseWriter(QWidget* parent) : parent_(parent) {}

// A writer dropped before Finish leaves no temporary file, and the target stays as it was.
ExchangeDatabaseWriter::~ExchangeDatabaseWriter() { Discard(); }

// Each step resets its member, so repeated calls do no harm. Closing the database first rolls back
// an open transaction, and the lock is held until the files are gone, so another export's sweep
// does not take them for leftovers.
void ExchangeDatabaseWriter::Discard() {
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    if (!temporary_.isEmpty()) {
        QFile::remove(temporary_);
        QFile::remove(temporary_ + QString::fromUtf16(kJournalSuffix));
        temporary_.clear();
    }
    // Closed only after SQLite's own handle: closing a descriptor of the
    // file drops the locks SQLite holds on it.
    if (temporaryLock_ >= 0) {
        ::close(temporaryLock_);
        temporaryLock_ = -1;
    }
}

// Builds the database in a temporary file beside the target, which is untouched until Finish. The
// schema and the station's row form one transaction. Failures after the temporary file exists go
// through Discard, and the writer can then be started again with another Create.
bool ExchangeDatabaseWriter::Create(const QString& path, int16_t station) {
    Discard();
    target_ = path;
    station_ = station;
    const QString schemaPath = ambrix::ResolvePath(ambrix::CurrentJob().baseFolder + QLatin1String(kSchemaName));
    bool refused = false;
    const std::optional<QByteArray> schema = ambrix::ReadWholeFile(schemaPath, ambrix::kTextFileMaxBytes, &refused);
    if (!schema) {
        // A file refused unread was named already.
        if (!refused) Warn(text::kDatabaseSchemaMissing + schemaPath, parent_);
        return false;
    }
    // Checked before a file is made, so an unknown station leaves nothing to clear up.
    if (!StationOf(station)) {
        Warn(text::kDatabaseNoStation + QString::number(station), parent_);
        return false;
    }
    const QString folder = QFileInfo(path).absolutePath();
    RemoveStaleExchangeTemporaries(folder);
    // It lies in the target's own folder because rename works only within one file system.
    QTemporaryFile temporary(folder + u'/' + QString::fromUtf16(kTemporaryPrefix) + QStringLiteral("XXXXXX"));
    // The file must outlive this local object; from here on, deleting it is up to Discard.
    temporary.setAutoRemove(false);
    if (!temporary.open()) {
        Warn(text::kExportFailed + path, parent_);
        return false;
    }
    temporary_ = temporary.fileName();
    // Its own descriptor shares the lock, which stays when the file object
    // closes its one.
    temporaryLock_ = ::dup(temporary.handle());
    ambrix::HoldTemporaryFile(temporaryLock_);
    temporary.close();
    // The new file keeps the old one's permissions, or those of an ordinary
    // new file; a temporary file alone would be readable by its owner only.
    QFile::setPermissions(temporary_, QFileInfo::exists(path)
                                          ? QFile::permissions(path)
                                          : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ReadOther);
    const QByteArray name = temporary_.toUtf8();
    // There is no SQLITE_OPEN_CREATE because the file exists already; SQLite takes an empty file
    // as a new database. On failure a handle is usually still returned, so it is read for the
    // message and then closed by Discard.
    if (sqlite3_open_v2(name.constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        DatabaseWarn(db_, path, parent_);
        Discard();
        return false;
    }
    if (!Exec(db_, "BEGIN;")) {
        DatabaseWarn(db_, path, parent_);
        Discard();
        return false;
    }
    QString statement;
    switch (RunSchema(db_, *schema, statement)) {
    case SchemaResult::Done:
        break;
    case SchemaResult::Refused:
        Warn(text::kDatabaseSchemaRefused + path + u'\n' + schemaPath + u'\n' + statement, parent_);
        Discard();
        return false;
    case SchemaResult::Failed:
        DatabaseWarn(db_, path, parent_);
        Discard();
        return false;
    }
    if (!MdbStationAdd(db_, station, ExchangeStationId(station), parent_) || !Exec(db_, "COMMIT;")) {
        DatabaseWarn(db_, path, parent_);
        Discard();
        return false;
    }
    return true;
}

// Each call is one transaction, so its rows go in together or not at all, and SQLite syncs once
// per call instead of once per row. A failure discards the whole new database, including earlier
// calls, and later calls return false until Create succeeds again.
bool ExchangeDatabaseWriter::Add(const DataKey& key, int16_t item, int count, const int16_t* values) {
    if (!db_) return false;
    if (!Exec(db_, "BEGIN;") || !InsertRows(db_, key, item, count, values) || !Exec(db_, "COMMIT;")) {
        DatabaseWarn(db_, target_, parent_);
        Discard();
        return false;
    }
    return true;
}

bool ExchangeDatabaseWriter::Finish() {
    if (!db_) return false;
    // Closed before the rename, so the file is complete when it appears under the target's name.
    const int closed = sqlite3_close(db_);
    db_ = nullptr;
    // A failed close skips the rename. rename replaces an existing target in one step, so readers
    // see either the old file or the finished one.
    if (closed != SQLITE_OK || std::rename(QFile::encodeName(temporary_).constData(),
                                           QFile::encodeName(target_).constData()) != 0) {
        Warn(text::kExportFailed + target_, parent_);
        Discard();
        return false;
    }
    // Cleared so that Discard does not try to delete files that now belong to the target.
    temporary_.clear();
    Discard();  // lets go of the lock
    return true;
}

// Runs inside the caller's transaction. Column names and placeholders come from one list, so they
// cannot get out of step. The job's schema must have [StationTBL] with every column named here;
// otherwise the prepare fails and the export with it.
bool MdbStationAdd(sqlite3* db, int16_t station, int stationId, QWidget* parent) {
    const ambrix::StationEntry* entry = StationOf(station);
    if (!entry) {
        Warn(text::kDatabaseNoStation + QString::number(station), parent);
        return false;
    }
    const StationRecord& r = entry->record;
    const auto v = Settings(r);
    // Takes the numbers counted from 1 described at Settings; setting(5) is the first value of the
    // second schedule group.
    auto setting = [&v](int n) { return QVariant(int(v[static_cast<size_t>(n - 1)])); };
    const ambrix::JobEntry& job = ambrix::CurrentJob();
    const QDate start(r.startYear, r.startMonth, r.startDay);
    // Binding follows this order. A start day that is no valid date is stored as empty text, not
    // NULL.
    const std::vector<std::pair<const char*, QVariant>> fields = {
        {"StationID", int(static_cast<int16_t>(stationId))},
        {"StationNo", int(station)},
        {"StationName", entry->texts[ambrix::kStationName]},
        {"StationMemo", entry->texts[ambrix::kStationShortName]},
        {"StationStartDate", start.isValid() ? ExchangeDateText(QDateTime(start, QTime(0, 0), QTimeZone::utc()))
                                             : QVariant(QString())},
        {"StationGlobalNo1", entry->texts[ambrix::kStationJurisdiction]},
        {"StationGlobalNo2", entry->texts[ambrix::kStationCode]},
        {"JobNo", int(job.number)},
        {"JobName", job.name},
        {"JobMemo", job.memo},
        {"JobUser", job.user},
        {"Calm", r.calmWindSpeed},
        {"Depth", r.waterDepth},
        {"AirIntervalTime", setting(1)},
        {"WaterIntervalTime", setting(17)},
        {"NoisePointName1", entry->texts[ambrix::kStationPoint1]},
        {"NoisePointName2", entry->texts[ambrix::kStationPoint2]},
        {"NoisePointName3", entry->texts[ambrix::kStationPoint3]},
        {"NoiseAdjustLevel1", setting(21)},
        {"NoiseAdjustLevel2", setting(22)},
        {"NoiseAdjustLevel3", setting(23)},
        {"NoiseAdjustLevel4", setting(24)},
        {"NoiseAdjustLevel5", setting(25)},
        {"NoiseIntervalTime", setting(5)},
        {"NoiseIntervalStart", setting(6)},
        {"NoiseGetTerm", setting(7)},
        {"SonicAdjustLevel5", setting(31)},
        {"SonicIntervalTime", setting(9)},
        {"SonicIntervalStart", setting(10)},
        {"SonicGetTerm", setting(11)},
        {"VibraAdjustLevel1", setting(26)},
        {"VibraAdjustLevel2", setting(27)},
        {"VibraAdjustLevel3", setting(28)},
        {"VibraAdjustLevel4", setting(29)},
        {"VibraAdjustLevel5", setting(30)},
        {"VibraIntervalTime", setting(13)},
        {"VibraIntervalStart", setting(14)},
        {"VibraGetTerm", setting(15)},
    };
    QStringList names, marks;
    for (const auto& f : fields) {
        names << QStringLiteral("[%1]").arg(QLatin1String(f.first));
        marks << QStringLiteral("?");
    }
    Statement insert(db, QStringLiteral("INSERT INTO [StationTBL] (") + names.join(QStringLiteral(", ")) +
                             QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(");"));
    if (!insert) return false;
    // The list counts from 0 and SQL parameters from 1.
    for (size_t i = 0; i < fields.size(); ++i)
        if (!insert.Bind(static_cast<int>(i) + 1, fields[i].second)) return false;
    return sqlite3_step(insert.get()) == SQLITE_DONE;
}

bool MdbDataWrite(const DataKey& key, int16_t item, int count, const int16_t* values, const QString& path,
                  int appendIndex, QWidget* parent) {
    if (StationTableEmpty()) return true;
    // Index 0 begins a new file, which replaces the target only when all its steps succeed. Any
    // other index adds to the existing file in place.
    if (appendIndex == 0) {
        ExchangeDatabaseWriter writer(parent);
        // The chain stops at the first failure, which has shown its own message, and the writer's
        // destructor clears up.
        return writer.Create(path, key.station) && writer.Add(key, item, count, values) && writer.Finish();
    }
    const ExchangeFileKind kind = ExchangeFileKindGet(path);
    if (kind == ExchangeFileKind::Access) {
        Warn(text::kDatabaseAccess + u'\n' + path, parent);
        return false;
    }
    if (kind != ExchangeFileKind::Database) {
        Warn((kind == ExchangeFileKind::Missing ? text::kFileMissing + u'\n' : text::kDatabaseNotOurs) + path, parent);
        return false;
    }
    sqlite3* db = nullptr;
    const QByteArray name = path.toUtf8();
    // Without SQLITE_OPEN_CREATE a file that has vanished since the check is not made anew. These
    // are plain INSERTs, so whether a second row for the same hour is accepted depends on the
    // indexes in the file.
    bool ok = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              Exec(db, "BEGIN;") && InsertRows(db, key, item, count, values) && Exec(db, "COMMIT;");
    if (!ok) DatabaseWarn(db, path, parent);
    sqlite3_close(db);  // an uncommitted transaction is rolled back
    return ok;
}

// Returns the number of rows placed, 0 when there is nothing to look for and -1 after a warning.
// Slots without a row keep what the caller put there, so values should be filled beforehand.
int MdbDataRead(const DataKey& key, int16_t item, int count, int16_t* values, const QString& path, QWidget* parent) {
    if (StationTableEmpty()) return 0;
    const ExchangeFileKind kind = ExchangeFileKindGet(path);
    if (kind == ExchangeFileKind::Access) {
        Warn(text::kDatabaseAccess + u'\n' + path, parent);
        return -1;
    }
    if (kind != ExchangeFileKind::Database) {
        Warn((kind == ExchangeFileKind::Missing ? text::kFileMissing + u'\n' : text::kDatabaseNotOurs) + path, parent);
        return -1;
    }
    const auto table = MdbTableGet(item);
    const QDate start(key.startYear, key.startMonth, key.startDay);
    const QDate end(key.endYear, key.endMonth, key.endDay);
    if (!table || !start.isValid() || !end.isValid() || end < start || count <= 0) return 0;

    sqlite3* db = nullptr;
    const QByteArray name = path.toUtf8();
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        DatabaseWarn(db, path, parent);
        sqlite3_close(db);
        return -1;
    }
    // Takes whole days from start to end; the start hour and count are applied to each row further
    // down.
    const ExchangeDateWhere where = MdbDateWhere(start, end, 0);
    int placed = 0;
    {
        Statement query(db, QStringLiteral("SELECT [ItemDate], [Data] FROM ") + table->name +
                                QStringLiteral(" WHERE [ItemNo] = ? AND [StationID] = ? AND ") + where.sql +
                                QStringLiteral(" ORDER BY [ItemDate];"));
        if (!query || !query.Bind(1, int(item)) || !query.Bind(2, ExchangeStationId(key.station)) ||
            !query.Bind(3, where.from) || !query.Bind(4, where.to)) {
            DatabaseWarn(db, path, parent);
            sqlite3_close(db);
            return -1;
        }
        const ambrix::StationEntry* entry = StationOf(key.station);
        const int offset = entry ? ExchangeMinuteOffset(item, entry->record) : 0;
        const QDateTime first = DayStart(key.startYear, key.startMonth, key.startDay)
                                    .addSecs(3600LL * key.startHour + 60LL * offset);
        int step;
        while ((step = sqlite3_step(query.get())) == SQLITE_ROW) {
            const auto* raw = reinterpret_cast<const char*>(sqlite3_column_text(query.get(), 0));
            if (!raw) continue;
            QDateTime when = ambrix::ParseDateText(QString::fromUtf8(raw));
            if (!when.isValid()) continue;
            // Keeps the clock reading and only labels it UTC, so the difference from first has no
            // time zone or daylight saving shift in it.
            when = QDateTime(when.date(), when.time(), QTimeZone::utc());
            // With first at 01:10, a row at 03:10 is 120 minutes on and goes to slot 2, one at
            // 03:05 to slot 1. Division rounds toward zero, so a row less than a minute early
            // still lands in slot 0; earlier ones are dropped.
            const qint64 minutes = first.secsTo(when) / 60;
            if (minutes < 0) continue;
            const qint64 index = minutes / 60;
            if (index >= count) continue;
            // If two rows fall in the same slot the later one stays, and both are counted.
            values[index] = ValueOfRow(query.get(), 1);
            ++placed;
        }
        // On a read error the values placed so far remain in the caller's array, although the
        // result is -1.
        if (step != SQLITE_DONE) {
            DatabaseWarn(db, path, parent);
            placed = -1;
        }
    }
    sqlite3_close(db);
    return placed;
}

std::optional<std::vector<int16_t>> MdbItemsFind(const DataKey& key, const std::vector<int16_t>& items,
                                                 const QString& path) {
    // No value means the file could not be read; an empty list means it was read, or the dates
    // were unusable, and nothing was found. No message is shown in either case.
    if (ExchangeFileKindGet(path) != ExchangeFileKind::Database) return std::nullopt;
    const QDate start(key.startYear, key.startMonth, key.startDay);
    const QDate end(key.endYear, key.endMonth, key.endDay);
    if (!start.isValid() || !end.isValid() || end < start) return std::vector<int16_t>{};
    // A set, because many items share a table and each table needs only one query.
    std::set<QString> tables;
    for (int16_t item : items)
        if (const auto table = MdbTableGet(item)) tables.insert(table->name);

    sqlite3* db = nullptr;
    const QByteArray name = path.toUtf8();
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return std::nullopt;
    }
    const ExchangeDateWhere where = MdbDateWhere(start, end, 0);
    std::set<int> held;
    bool read = true;
    for (const QString& table : tables) {
        // Whole days are searched without regard to the start hour, so an item found here can
        // still give 0 rows in MdbDataRead.
        Statement query(db, QStringLiteral("SELECT DISTINCT [ItemNo] FROM ") + table +
                                QStringLiteral(" WHERE [StationID] = ? AND ") + where.sql + u';');
        if (!query || !query.Bind(1, ExchangeStationId(key.station)) || !query.Bind(2, where.from) ||
            !query.Bind(3, where.to)) {
            read = false;
            break;
        }
        int step;
        while ((step = sqlite3_step(query.get())) == SQLITE_ROW)
            if (sqlite3_column_type(query.get(), 0) == SQLITE_INTEGER) held.insert(sqlite3_column_int(query.get(), 0));
        if (step != SQLITE_DONE) {
            read = false;
            break;
        }
    }
    sqlite3_close(db);
    // A partly read file would make items look absent, so what was gathered is dropped.
    if (!read) return std::nullopt;
    std::vector<int16_t> found;
    // Keeps the caller's order and lists a repeated item once. Numbers are compared with their
    // sign, so a negated second part is found only by its own rows.
    for (int16_t item : items)
        if (held.count(item) != 0 && std::find(found.begin(), found.end(), item) == found.end()) found.push_back(item);
    return found;
}

}  // namespace fennor

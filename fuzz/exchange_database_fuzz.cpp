// The editor's reader of exchange databases. The first byte chooses the
// input's form: even, the rest is the database file itself (SQLite's own
// parser, the Access signature test, what a damaged file returns); odd, the
// rest is value rows "date|data" (one a line) put into a table that the
// reader then places by date, Data bound as an integer when it reads as one,
// as a text otherwise.
#include <sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <vector>

#include "exchange_database.h"
#include "program_fuzz_support.h"
#include "station_table.h"

namespace {

void RowsDatabase(const QString& path, const QByteArray& rows) {
    QFile::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
        SQLITE_OK) {
        sqlite3_exec(db,
                     "BEGIN; CREATE TABLE [H_AIR] ([UpDateTime] TEXT, [ItemDate] TEXT, [ItemNo] INTEGER,"
                     " [Data] INTEGER, [StationID] INTEGER);",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO [H_AIR] VALUES ('', ?, 4, ?, 101);", -1, &insert, nullptr);
        for (const QByteArray& line : rows.split('\n')) {
            const qsizetype bar = line.indexOf('|');
            const QByteArray date = bar < 0 ? line : line.left(bar);
            const QByteArray data = bar < 0 ? QByteArray() : line.mid(bar + 1);
            sqlite3_reset(insert);
            sqlite3_bind_text(insert, 1, date.constData(), static_cast<int>(date.size()), SQLITE_TRANSIENT);
            bool number = false;
            const qlonglong v = data.toLongLong(&number);
            if (number)
                sqlite3_bind_int64(insert, 2, v);
            else
                sqlite3_bind_text(insert, 2, data.constData(), static_cast<int>(data.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString folder = fuzz::ProgramScratch();
    ambrix::StationTable& stations = ambrix::Stations();
    if (stations.count != 1) {
        stations.records.assign(2, ambrix::StationEntry{});
        stations.records[1].record.stationNumber = 1;
        stations.records[1].record.schedules[0][3] = 10;
        stations.count = 1;
    }
    if (size == 0) return 0;
    const QString path = folder + QStringLiteral("fuzz.MDB");
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    if (data[0] % 2 == 0)
        fuzz::Put("fuzz.MDB", data + 1, size - 1);
    else
        RowsDatabase(path, rest);
    DataKey key{};
    key.station = 1;
    key.kind = 1;
    key.startYear = 2003;
    key.startMonth = 4;
    key.startDay = 1;
    key.endYear = 2003;
    key.endMonth = 4;
    key.endDay = 30;
    std::vector<int16_t> values(720, -999);
    fennor::MdbDataRead(key, 4, 720, values.data(), path);
    fennor::MdbDataRead(key, 631, 720, values.data(), path);
    return 0;
}

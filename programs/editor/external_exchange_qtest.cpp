// The exchange with the outside text layouts and the exchange database on a
// copy of the sample job: the database's rows, dates and station, its
// import placed by date and overlaid on the stored series, the refusals
// (Access files, a missing schema, protected files, unsaved edits on
// screen), the monthly files of an export, text round trips in every layout,
// the displayed item into and out of memory, and the layout dialog.
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QtTest>
#include <memory>

#include "common_test_support.h"
#include "common_texts.h"
#include "data_file_test_support.h"
#include "default_job.h"
#include "edit_target.h"
#include "editor_test_support.h"
#include "editor_texts.h"
#include "exchange_database.h"
#include "exchange_selection.h"
#include "external_exchange.h"
#include "frmFennor.h"
#include "frmTextType.h"
#include "month_grid_model.h"
#include "file_dialog.h"
#include "host_bridge.h"
#include "item_list.h"
#include "period_series.h"
#include "station_table.h"

namespace fennor {
namespace {

using ambrix::testing::FileBytes;
using ambrix::testing::RecordingSink;

// A query of the test's own on a database file.
class Db {
public:
    explicit Db(const QString& path) { sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr); }
    ~Db() { sqlite3_close(db_); }
    QStringList Rows(const char* sql) {
        QStringList rows;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) return {QStringLiteral("error")};
        while (sqlite3_step(s) == SQLITE_ROW) {
            QStringList cells;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
                cells << (t ? QString::fromUtf8(t) : QStringLiteral("NULL"));
            }
            rows << cells.join(u'|');
        }
        sqlite3_finalize(s);
        return rows;
    }
    bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    sqlite3* db_ = nullptr;
};

DataKey Key(int station, QDate start, QDate end) {
    DataKey key{};
    key.station = static_cast<int16_t>(station);
    key.kind = 1;
    ambrix::PeriodDateSet(key, start, 0);
    ambrix::PeriodDateSet(key, end, 1);
    return key;
}

void Select(int station, QDate start, QDate end, std::vector<int16_t> items) {
    ExchangeSelection().StationNo = static_cast<int16_t>(station);
    ExchangeSelection().Start = start;
    ExchangeSelection().End = end;
    ExchangeSelection().Items = std::move(items);
}

// Overwrites the item's stored values over the period with -999.
bool Blank(int16_t item, const DataKey& key) {
    std::vector<int16_t> none(static_cast<size_t>(ambrix::PeriodDays(key)) * 24, kMissing);
    return ambrix::PeriodSeriesWrite(none, item, key) == 0;
}

std::vector<int16_t> Series(int16_t item, const DataKey& key) {
    std::vector<int16_t> v(static_cast<size_t>(ambrix::PeriodDays(key)) * 24, 0);
    return ambrix::PeriodSeriesRead(v, item, key) == 0 ? v : std::vector<int16_t>{};
}

QString DataFile(int year, int month) { return ambrix::DataFileNameGet(year, month, 1, 1); }

// The bytes of the station 1 confirmed files of the months.
QList<QByteArray> Files(const QList<QPair<int, int>>& months) {
    QList<QByteArray> out;
    for (const auto& m : months) out << FileBytes(DataFile(m.first, m.second));
    return out;
}

class FakeDialogs : public ambrix::FileDialogs {
public:
    FakeDialogs() { ambrix::SetFileDialogs(this); }
    ~FakeDialogs() override { ambrix::SetFileDialogs(nullptr); }
    std::optional<ambrix::FileDialogAnswer> Show(const ambrix::FileDialogRequest& request) override {
        requests.append(request);
        if (files.isEmpty()) return std::nullopt;
        return ambrix::FileDialogAnswer{files.takeFirst(), 0};
    }
    QStringList files;  // one dialog result each
    QList<ambrix::FileDialogRequest> requests;
};

}  // namespace

class ExternalExchangeTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::EditorSampleJob> job;
    std::unique_ptr<QTemporaryDir> out;

    QString OutPath(const QString& name) const { return out->filePath(name); }

    std::unique_ptr<frmFennor> Loaded(int station, QDate month, int16_t item) {
        auto w = job->NewWindow();
        EditTarget() = EditTargetRecord();
        EditTarget().StationNo = static_cast<int16_t>(station);
        EditTarget().Month = month;
        EditTarget().Item = item;
        ItemCodeMake(-1, -1, -1);
        if (!w->MonthLoad()) return nullptr;
        return w;
    }

private slots:
    void init() {
        job = std::make_unique<testing::EditorSampleJob>();
        AMBRIX_SAMPLE_JOB_QTEST(*job);
        out = std::make_unique<QTemporaryDir>();
    }
    void cleanup() {
        out.reset();
        job.reset();
    }

    // April 2003, item 4, station 1: 720 rows from 1 April 00:00 to 30 April
    // 23:00 with StationID 101, the station row; imported back over blanked
    // values, the data files are as before.
    void databaseExportAndImportBack() {
        QCOMPARE(ambrix::CurrentJob().number, 1);
        const QDate start(2003, 4, 1), end(2003, 4, 30);
        Select(1, start, end, {4});
        const QString path = OutPath("april.MDB");
        RecordingSink sink;
        QVERIFY(ExtDataExport(0, path, 0, nullptr));
        QVERIFY(sink.shown.isEmpty());
        QCOMPARE(ExchangeFileKindGet(path), ExchangeFileKind::Database);
        {
            Db db(path);
            QCOMPARE(db.Rows("SELECT COUNT(*), MIN(ItemDate), MAX(ItemDate), MIN(StationID), MAX(StationID),"
                             " MIN(ItemNo), MAX(ItemNo) FROM H_AIR"),
                     QStringList{"720|2003-04-01 00:00:00|2003-04-30 23:00:00|101|101|4|4"});
            QCOMPARE(db.Rows("SELECT StationID, StationNo, JobNo FROM StationTBL"), QStringList{"101|1|1"});
            // Every hour once, in step with the stored series.
            QCOMPARE(db.Rows("SELECT COUNT(DISTINCT ItemDate) FROM H_AIR"), QStringList{"720"});
            const std::vector<int16_t> stored = Series(4, Key(1, start, end));
            QCOMPARE(stored.size(), size_t(720));
            const QStringList rows = db.Rows("SELECT Data FROM H_AIR ORDER BY ItemDate");
            int nonMissing = 0;
            for (int i = 0; i < 720; ++i) {
                QCOMPARE(rows[i].toInt(), int(stored[static_cast<size_t>(i)]));
                nonMissing += stored[static_cast<size_t>(i)] != kMissing;
            }
            QVERIFY(nonMissing > 600);  // real measurements, not an empty month
        }

        const auto before = Files({{2003, 4}, {2003, 5}});
        QVERIFY(Blank(4, Key(1, start, end)));
        QVERIFY(Files({{2003, 4}, {2003, 5}}) != before);
        QVERIFY(ExtDataImport(0, path, 0, nullptr));
        QCOMPARE(Files({{2003, 4}, {2003, 5}}), before);
        QCOMPARE(sink.shown.last().text, text::kDone);
        // A new export replaces the file and keeps its permissions.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::WriteGroup));
        Select(1, start, QDate(2003, 4, 2), {4});
        QVERIFY(ExtDataExport(0, path, 0, nullptr));
        QCOMPARE(Db(path).Rows("SELECT COUNT(*) FROM H_AIR"), QStringList{"48"});
        QVERIFY(QFile::permissions(path) & QFileDevice::WriteGroup);
    }

    // An April-only database over April to June: May and June keep their
    // stored values, April takes the database's.
    void databaseImportOverlaysOnlyItsRows() {
        Select(1, QDate(2003, 4, 1), QDate(2003, 4, 30), {4});
        const QString path = OutPath("april.mdb");
        RecordingSink sink;
        QVERIFY(ExtDataExport(0, path, 0, nullptr));
        const auto before = Files({{2003, 4}, {2003, 5}, {2003, 6}, {2003, 7}});
        QVERIFY(Blank(4, Key(1, QDate(2003, 4, 1), QDate(2003, 4, 30))));
        Select(1, QDate(2003, 4, 1), QDate(2003, 6, 30), {4, 3});
        QVERIFY(ExtDataImport(0, path, 0, nullptr));
        QCOMPARE(Files({{2003, 4}, {2003, 5}, {2003, 6}, {2003, 7}}), before);
    }

    // Rows are placed by their date: out of order, a gap, a row outside the
    // period, a Null and a text value, another station's rows.
    void databaseRowsPlacedByDate() {
        const QDate day(2003, 4, 1);
        const DataKey key = Key(1, day, day);
        const QString path = OutPath("rows.MDB");
        std::vector<int16_t> values(24);
        for (int h = 0; h < 24; ++h) values[static_cast<size_t>(h)] = static_cast<int16_t>(100 + h);
        RecordingSink sink;
        QVERIFY(MdbDataWrite(key, 4, 24, values.data(), path, 0));
        {
            Db db(path);
            QVERIFY(db.Exec("DELETE FROM H_AIR WHERE ItemDate = '2003-04-01 05:00:00'"));
            QVERIFY(db.Exec("UPDATE H_AIR SET Data = NULL WHERE ItemDate = '2003-04-01 06:00:00'"));
            QVERIFY(db.Exec("UPDATE H_AIR SET Data = 'x' WHERE ItemDate = '2003-04-01 07:00:00'"));
            QVERIFY(db.Exec("UPDATE H_AIR SET Data = 1.5 WHERE ItemDate = '2003-04-01 08:00:00'"));
            QVERIFY(db.Exec("UPDATE H_AIR SET Data = 40000 WHERE ItemDate = '2003-04-01 09:00:00'"));
            QVERIFY(db.Exec("INSERT INTO H_AIR VALUES ('', '2003-04-02 00:00:00', 4, 7, 101)"));
            QVERIFY(db.Exec("INSERT INTO H_AIR VALUES ('', '2003-04-01 10:00:00', 4, 555, 102)"));
        }
        // The last hour's row added last, by a call that starts at hour 23:
        // rows land on their hours whatever their order in the table.
        {
            Db db(path);
            QVERIFY(db.Exec("DELETE FROM H_AIR WHERE ItemDate = '2003-04-01 23:00:00'"));
        }
        DataKey last = key;
        last.startHour = 23;
        QVERIFY(MdbDataWrite(last, 4, 1, values.data() + 23, path, 1));
        std::vector<int16_t> read(25, 1);
        QCOMPARE(MdbDataRead(key, 4, 24, read.data(), path), 23);  // hour 5 has no row
        for (int h = 0; h < 24; ++h) {
            int16_t expected = static_cast<int16_t>(100 + h);
            if (h == 5) expected = 1;  // no row: the caller's content
            if (h >= 6 && h <= 9) expected = kMissing;
            QCOMPARE(read[static_cast<size_t>(h)], expected);
        }
        QCOMPARE(read[24], int16_t(1));  // the next day's row is not this period's
        QCOMPARE(read[10], int16_t(110));  // station 2's row at 10:00 is not station 1's
        // Station 2 finds its own row only.
        std::vector<int16_t> other(24, 1);
        QCOMPARE(MdbDataRead(Key(2, day, day), 4, 24, other.data(), path), 1);
        std::vector<int16_t> expected(24, 1);
        expected[10] = 555;
        QCOMPARE(other, expected);
        QVERIFY(sink.shown.isEmpty());
    }

    // Instantaneous rows stand at their measurement's minute: noise 51 (the
    // second measurement) at :30 with interval 30, air 631 at :10 with
    // interval 10; read back to the same hours.
    void instantaneousMinutes() {
        StationRecord& r = ambrix::Stations().records[1].record;
        QCOMPARE(ambrix::Stations().records[1].stationNumber(), 1);
        r.schedules[0][1] = 0;
        r.schedules[0][3] = 10;
        r.schedules[1][1] = 0;
        r.schedules[1][3] = 30;
        QCOMPARE(ExchangeMinuteOffset(51, r), 30);
        QCOMPARE(ExchangeMinuteOffset(631, r), 10);
        QCOMPARE(ExchangeMinuteOffset(601, r), 0);
        QCOMPARE(ExchangeMinuteOffset(4, r), 0);
        const DataKey key = Key(1, QDate(2003, 4, 1), QDate(2003, 4, 1));
        const QString path = OutPath("inst.MDB");
        const int16_t values[3] = {11, 12, 13};
        RecordingSink sink;
        QVERIFY(MdbDataWrite(key, 51, 3, values, path, 0));
        QVERIFY(MdbDataWrite(key, 631, 3, values, path, 1));
        Db db(path);
        QCOMPARE(db.Rows("SELECT ItemDate, Data FROM I_NOISE ORDER BY ItemDate"),
                 (QStringList{"2003-04-01 00:30:00|11", "2003-04-01 01:30:00|12", "2003-04-01 02:30:00|13"}));
        QCOMPARE(db.Rows("SELECT ItemDate FROM I_AIR ORDER BY ItemDate"),
                 (QStringList{"2003-04-01 00:10:00", "2003-04-01 01:10:00", "2003-04-01 02:10:00"}));
        int16_t back[3] = {0, 0, 0};
        QCOMPARE(MdbDataRead(key, 51, 3, back, path), 3);
        QCOMPARE(back[2], int16_t(13));
    }

    void tablesOfItems_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("group");
        QTest::newRow("air") << 4 << "[H_AIR]" << 0;
        QTest::newRow("noise") << 233 << "[H_NOISE]" << 0;
        QTest::newRow("sonic") << 333 << "[H_SONIC]" << 0;
        QTest::newRow("vibration") << 533 << "[H_VIBRA]" << 0;
        QTest::newRow("water") << 1019 << "[H_WATER]" << 0;
        QTest::newRow("air inst") << 989 << "[I_AIR]" << 1;
        QTest::newRow("noise inst") << 299 << "[I_NOISE]" << 2;
        QTest::newRow("sonic inst") << 340 << "[I_SONIC]" << 3;
        QTest::newRow("vibration inst") << 599 << "[I_VIBRA]" << 4;
        QTest::newRow("water inst") << 2279 << "[I_WATER]" << 5;
        QTest::newRow("none") << 500 << "" << -1;
        QTest::newRow("none 0") << 0 << "" << -1;
    }
    void tablesOfItems() {
        QFETCH(int, item);
        QFETCH(QString, table);
        QFETCH(int, group);
        const auto t = MdbTableGet(item);
        QCOMPARE(t ? t->name : QString(), table);
        QCOMPARE(t ? t->group : -1, group);
    }

    // No schema: the export is refused with a message and the old file is
    // kept byte for byte; a failed text export keeps its old file too.
    void failedExportKeepsOldFile() {
        Select(1, QDate(2003, 4, 1), QDate(2003, 4, 30), {4});
        const QString path = OutPath("old.MDB");
        QVERIFY(ambrix::testing::WriteBytes(path, "the user's old file"));
        QVERIFY(QFile::remove(job->path("FENNOR.SQL")));
        RecordingSink sink;
        QVERIFY(!ExtDataExport(0, path, 0, nullptr));
        QCOMPARE(FileBytes(path), QByteArray("the user's old file"));
        QCOMPARE(sink.shown.size(), 1);
        QVERIFY(sink.shown[0].text.startsWith(text::kDatabaseSchemaMissing));
        QCOMPARE(QDir(out->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.MDB"});

        // A value too wide for the ACOS field: nothing is written.
        const QString txt = OutPath("old.txt");
        QVERIFY(ambrix::testing::WriteBytes(txt, "old text"));
        Select(3, QDate(2003, 4, 1), QDate(2003, 4, 30), {1001});
        QVERIFY(!ExtDataExport(0, txt, kLayoutAcos, nullptr));
        QCOMPARE(FileBytes(txt), QByteArray("old text"));
    }

    // Access files are recognised by their signature and refused; so is a
    // file that is no database at all.
    void accessAndForeignFilesRefused() {
        QByteArray access(64, '\0');
        access.replace(4, 15, "Standard Jet DB");
        const QString path = OutPath("access.MDB");
        QVERIFY(ambrix::testing::WriteBytes(path, access));
        QCOMPARE(ExchangeFileKindGet(path), ExchangeFileKind::Access);
        const QString text = OutPath("plain.MDB");
        QVERIFY(ambrix::testing::WriteBytes(text, "just text"));
        RecordingSink sink;
        int16_t values[24];
        std::fill(std::begin(values), std::end(values), int16_t(5));
        const DataKey key = Key(1, QDate(2003, 4, 1), QDate(2003, 4, 1));
        QCOMPARE(MdbDataRead(key, 4, 24, values, path), -1);
        QVERIFY(sink.shown.last().text.startsWith(text::kDatabaseAccess));
        QCOMPARE(MdbDataRead(key, 4, 24, values, text), -1);
        QVERIFY(sink.shown.last().text.startsWith(text::kDatabaseNotOurs));
        QVERIFY(!MdbDataWrite(key, 4, 24, values, path, 1));
        QCOMPARE(FileBytes(path), access);
        QCOMPARE(values[0], int16_t(5));
    }

    // April to June into out.txt: one file per month, each with its month.
    void monthlyFiles() {
        Select(1, QDate(2003, 4, 1), QDate(2003, 6, 30), {4, 1});
        RecordingSink sink;
        QVERIFY(ExtDataExport(1, OutPath("out.txt"), kLayoutEws, nullptr));
        QCOMPARE(QDir(out->path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{"out_1.txt", "out_2.txt", "out_3.txt"}));
        for (int n = 1; n <= 3; ++n) {
            const QList<QByteArray> lines = FileBytes(OutPath(QStringLiteral("out_%1.txt").arg(n))).split('\n');
            // Two items of one month: two headers, each with 31 day lines.
            QCOMPARE(lines.size(), 2 * 32 + 1);
            QCOMPARE(lines[0].mid(10, 3).trimmed().toInt(), 3 + n);
            QCOMPARE(lines[32].mid(10, 3).trimmed().toInt(), 3 + n);
        }
        QCOMPARE(ExchangeMonthFileName(QStringLiteral("/a.b/out.2009.txt"), 2), QStringLiteral("/a.b/out.2009_2.txt"));
        QCOMPARE(ExchangeMonthFileName(QStringLiteral("/a.b/out"), 1), QStringLiteral("/a.b/out_1"));
        QCOMPARE(ExchangeExtension(QStringLiteral("/x/data.2003.mdb")), QStringLiteral(".mdb"));
        QVERIFY(ExchangeDatabasePath(QStringLiteral("/x/data.2003.Mdb")));
        QVERIFY(!ExchangeDatabasePath(QStringLiteral("/x.MDB/data")));
    }

    // A real month of station 1 in each layout, written, blanked and read
    // back: the data files are as before.
    void textRoundTrip_data() {
        QTest::addColumn<int>("layout");
        QTest::newRow("EWS") << int(kLayoutEws);
        QTest::newRow("ACOS") << int(kLayoutAcos);
        QTest::newRow("CSV") << int(kLayoutCsv);
    }
    void textRoundTrip() {
        QFETCH(int, layout);
        const std::vector<int16_t> items = {1, 3, 4, 5, 6, 10, 11, 12, 13};
        const DataKey key = Key(1, QDate(2003, 4, 1), QDate(2003, 4, 30));
        Select(1, QDate(2003, 4, 1), QDate(2003, 4, 30), items);
        const QString path = OutPath("month.txt");
        RecordingSink sink;
        QVERIFY(ExtDataExport(0, path, static_cast<int16_t>(layout), nullptr));
        const auto before = Files({{2003, 4}, {2003, 5}});
        for (int16_t item : items) QVERIFY(Blank(item, key));
        QVERIFY(Files({{2003, 4}, {2003, 5}}) != before);
        QVERIFY(ExtDataImport(0, path, static_cast<int16_t>(layout), nullptr));
        QCOMPARE(Files({{2003, 4}, {2003, 5}}), before);
        QCOMPARE(sink.shown.size(), 1);
    }

    // The EWS layout numbers items 7 and 19 apart; the others pass.
    void textCodes() {
        const struct {
            int item, layout, code;
        } cases[] = {{7, 0, 30}, {19, 0, 7}, {4, 0, 4}, {29, 0, 29}, {7, 1, 7}, {19, 2, 19}, {1001, 2, 1001}};
        for (const auto& c : cases) {
            QCOMPARE(int(ItemCodeToText(static_cast<int16_t>(c.item), static_cast<int16_t>(c.layout))), c.code);
            QCOMPARE(int(ItemCodeFromText(static_cast<int16_t>(c.code), static_cast<int16_t>(c.layout))), c.item);
        }
    }

    void protectedFiles_data() {
        QTest::addColumn<QString>("folder");  // work, data, program, station, base or out
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("last");  // the warning's last line; empty: allowed
        QTest::newRow("list.opt lower") << "work" << "list.opt" << "ワーク帳票設定として保護されています。";
        QTest::newRow("LIST.OPT upper") << "work" << "LIST.OPT" << "ワーク帳票設定として保護されています。";
        QTest::newRow("through ..") << "data" << "../Work01/./List.opt" << "ワーク帳票設定として保護されています。";
        QTest::newRow("master job") << "program" << "master.job" << "マスター測定業務情報として保護されています。";
        QTest::newRow("control") << "station" << "Control.07" << "測定局情報として保護されています。";
        QTest::newRow("schema") << "base" << "fennor.sql" << "マスターＤＢとして保護されています。";
        QTest::newRow("T file") << "out" << "200904.01T" << "システムで保護されています。";
        QTest::newRow("R file") << "out" << "200904.01r" << "システムで保護されています。";
        QTest::newRow("B file") << "out" << "200904.01B" << "";
        QTest::newRow("list.opt elsewhere") << "out" << "List.opt" << "";
        QTest::newRow("plain") << "out" << "out.txt" << "";
    }
    void protectedFiles() {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, last);
        const ambrix::JobEntry& job1 = ambrix::CurrentJob();
        const QString base = folder == "work"      ? job1.workFolder
                             : folder == "data"    ? job1.dataFolder
                             : folder == "program" ? ambrix::ProgramFolder()
                             : folder == "station" ? job1.stationFolder
                             : folder == "base"    ? job1.baseFolder
                                                   : out->path() + "/";
        const QString path = base + name;
        RecordingSink sink;
        QCOMPARE(SysFileProtect(path), !last.isEmpty());
        if (last.isEmpty()) {
            QVERIFY(sink.shown.isEmpty());
            return;
        }
        QCOMPARE(sink.shown.size(), 1);
        const QStringList lines = sink.shown[0].text.split(u'\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QStringLiteral("システムファイル予約名は指定できません。"));
        QCOMPARE(lines[1], QStringLiteral("書き込み先のファイル名：") + path + QStringLiteral("は"));
        QCOMPARE(lines[2], last);
    }

    // The displayed item: exported from memory (unsaved edits included) and
    // imported into memory; a file without the item or an unreadable one
    // leaves the month on screen as it was.
    void displayedItem() {
        auto w = Loaded(1, QDate(2003, 4, 1), 4);
        QVERIFY(w);
        QCOMPARE(int(w->MonRow), 30);
        const MonthValues stored = MonthData();
        MonthData()[0] = -1;  // a real -0.1 in the first hour
        MonthData()[100] = 77;
        RecordingSink sink;
        const QString db = OutPath("shown.MDB");
        QVERIFY(ExtDataExport(-1, db, 0, w.get()));
        {
            Db check(db);
            QCOMPARE(check.Rows("SELECT COUNT(*) FROM H_AIR"), QStringList{"720"});
            QCOMPARE(check.Rows("SELECT Data FROM H_AIR WHERE ItemDate = '2003-04-05 04:00:00'"), QStringList{"77"});
            QCOMPARE(check.Rows("SELECT Data FROM H_AIR WHERE ItemDate = '2003-04-01 00:00:00'"), QStringList{"-1"});
        }
        // The text export cannot tell a first value of -1 from "the data
        // files": it refuses while memory and file differ.
        const QString txt = OutPath("shown.txt");
        QVERIFY(!ExtDataExport(-1, txt, kLayoutEws, w.get()));
        QCOMPARE(sink.shown.last().text, text::kExportSaveFirst);
        QVERIFY(!QFile::exists(txt));
        MonthData()[0] = stored[0];
        QVERIFY(ExtDataExport(-1, txt, kLayoutEws, w.get()));
        QVERIFY(FileBytes(txt).contains("   77"));

        // Back into memory from the database: the edited values return.
        MonthData() = stored;
        QVERIFY(ExtDataImport(-1, db, 0, w.get()));
        QCOMPARE(MonthData()[100], int16_t(77));
        QCOMPARE(MonthData()[0], int16_t(-1));
        QCOMPARE(sink.shown.last().text, text::kDone);

        // A text file of another item: nothing found, memory unchanged.
        const MonthValues now = MonthData();
        Select(1, QDate(2003, 4, 1), QDate(2003, 4, 30), {1});
        const QString other = OutPath("other.txt");
        QVERIFY(ExtDataExport(0, other, kLayoutEws, nullptr));
        QVERIFY(!ExtDataImport(-1, other, kLayoutEws, w.get()));
        QCOMPARE(sink.shown.last().text, text::kImportNothingFound);
        QVERIFY(MonthData() == now);
        // An unreadable file: a message, memory unchanged.
        QVERIFY(!ExtDataImport(-1, OutPath("missing.txt"), kLayoutEws, w.get()));
        QVERIFY(sink.shown.last().text.startsWith(text::kImportFailed));
        QVERIFY(MonthData() == now);
    }

    // Water level keeps a second part: both go to the database (the second
    // as rows of the negated number) and both come back, into the files
    // and into the month on screen.
    void databaseKeepsSecondParts() {
        const QDate start(2003, 6, 1), end(2003, 6, 30);
        Select(3, start, end, {1010});
        const QString path = OutPath("level.MDB");
        RecordingSink sink;
        QVERIFY(ExtDataExport(0, path, 0, nullptr));
        const DataKey key = Key(3, start, end);
        const std::vector<int16_t> mains = Series(1010, key), seconds = Series(-1010, key);
        {
            Db db(path);
            const QStringList first = db.Rows("SELECT Data FROM H_WATER WHERE ItemNo = 1010 ORDER BY ItemDate");
            const QStringList second = db.Rows("SELECT Data FROM H_WATER WHERE ItemNo = -1010 ORDER BY ItemDate");
            QCOMPARE(first.size(), 720);
            QCOMPARE(second.size(), 720);
            int parts = 0;
            for (size_t i = 0; i < 720; ++i) {
                QCOMPARE(first[static_cast<qsizetype>(i)].toInt(), int(mains[i]));
                QCOMPARE(second[static_cast<qsizetype>(i)].toInt(), int(seconds[i]));
                parts += seconds[i] > 0;
            }
            QVERIFY(parts > 300);  // real second parts, not an empty month
        }
        const QList<QByteArray> before = {FileBytes(ambrix::DataFileNameGet(2003, 6, 3, 1))};
        QVERIFY(Blank(1010, key) && Blank(-1010, key));
        QVERIFY(ExtDataImport(0, path, 0, nullptr));
        QCOMPARE(QList<QByteArray>{FileBytes(ambrix::DataFileNameGet(2003, 6, 3, 1))}, before);

        // The month on screen: the database's parts replace memory's, marked
        // as edits; an hour whose second part has no row is whole.
        auto w = Loaded(3, start, 1010);
        QVERIFY(w);
        {
            Db db(path);
            QVERIFY(db.Exec("UPDATE H_WATER SET Data = 3 WHERE ItemNo = 1010 AND ItemDate = '2003-06-02 05:00:00'"));
            QVERIFY(db.Exec("UPDATE H_WATER SET Data = 456 WHERE ItemNo = -1010 AND ItemDate = '2003-06-02 05:00:00'"));
            QVERIFY(db.Exec("UPDATE H_WATER SET Data = 4 WHERE ItemNo = 1010 AND ItemDate = '2003-06-03 06:00:00'"));
            QVERIFY(db.Exec("DELETE FROM H_WATER WHERE ItemNo = -1010 AND ItemDate = '2003-06-03 06:00:00'"));
        }
        const MonthValues first = MonthData(), second = MonthData2();
        QVERIFY(ExtDataImport(-1, path, 0, w.get()));
        QCOMPARE(MonthData()[29], int16_t(3));
        QCOMPARE(MonthData2()[29], int16_t(456));
        QCOMPARE(MonthData()[54], int16_t(4));
        QCOMPARE(MonthData2()[54], int16_t(0));
        for (size_t i = 0; i < 720; ++i) {
            if (i == 29 || i == 54) continue;
            QCOMPARE(MonthData()[i], first[i]);
            QCOMPARE(MonthData2()[i], second[i]);
        }
        QCOMPARE(MonthEdited().count(), size_t(2));

        // And the displayed item goes out with its second parts.
        const QString shown = OutPath("shown.MDB");
        QVERIFY(ExtDataExport(-1, shown, 0, w.get()));
        QCOMPARE(Db(shown).Rows("SELECT Data FROM H_WATER WHERE ItemNo = -1010 AND ItemDate = '2003-06-02 05:00:00'"),
                 QStringList{"456"});
    }

    // A damaged exchange text of June among May to July: every damaged line
    // and value is refused, stored values stay, and the user is told.
    void aDamagedTextIsRefusedAndTold() {
        Select(1, QDate(2003, 5, 1), QDate(2003, 7, 31), {4});
        RecordingSink sink;
        ambrix::HostCallbacksRegister();
        QVERIFY(ExtDataExport(1, OutPath("no2.txt"), kLayoutEws, nullptr));
        const QString june = OutPath("no2_2.txt");
        QList<QByteArray> lines = FileBytes(june).split('\n');
        QCOMPARE(lines.size(), 33);  // a header, 31 days, the end
        auto field = [&](int day, int hour, const QByteArray& five) { lines[day].replace(2 + 5 * hour, 5, five); };
        field(4, 6, "  xyz");
        field(7, 0, "32767");
        field(7, 1, "99999");
        lines[12].replace(0, 2, "99");
        QByteArray damaged;
        for (int i = 0; i < 20; ++i) damaged += lines[i] + '\n';
        damaged += lines[20].left(50);
        QVERIFY(ambrix::testing::WriteBytes(june, damaged));
        const auto before = Files({{2003, 5}, {2003, 6}, {2003, 7}, {2003, 8}});

        QString paths = out->path();
        for (const char* name : {"no2_1.txt", "no2_2.txt", "no2_3.txt"}) paths += QChar(u'\0') + QString::fromLatin1(name);
        QVERIFY(ExtDataImport(0, paths, kLayoutEws, nullptr));
        SetHostCallbacks(nullptr, nullptr, nullptr);
        // The text held what is stored: whatever it was refused, nothing
        // changed.
        QCOMPARE(Files({{2003, 5}, {2003, 6}, {2003, 7}, {2003, 8}}), before);
        QCOMPARE(sink.shown.size(), 2);
        QCOMPARE(sink.shown[0].text, QStringLiteral("ファイルの一部を読み込みませんでした。該当する時間のデータは変更していません。\n"
                                                    "読み込めない行：2 行（行番号 13, 21）\n"
                                                    "不正な値：3 個（行番号 5, 8）"));
        QCOMPARE(sink.shown[1].text, text::kDone);
    }

    // An air instantaneous series (631, the second measurement of item 1)
    // gets the same dated rows from the month on screen and from the stored
    // files, and goes back to the same hours.
    void instantaneousAirSeriesAlikeFromScreenAndFiles() {
        const QDate april(2003, 4, 1);
        QVERIFY(ItemAdd(MonthKey(1, april), 631, false));
        EditTarget() = EditTargetRecord();
        EditTarget().StationNo = 1;
        EditTarget().Month = april;
        EditTarget().Item = 1;
        EditTarget().InstCount = 2;
        QCOMPARE(ItemCodeMake(-1, -1, -1), int16_t(631));
        for (int i = 0; i < 30 * 24; ++i) MonthData()[static_cast<size_t>(i)] = static_cast<int16_t>(i % 500);
        MonthEdited().set();  // every hour written
        QVERIFY(MonthDataWrite(0));
        auto w = Loaded(1, april, 1);
        QVERIFY(w);
        EditTarget().InstCount = 2;
        ItemCodeMake(-1, -1, -1);
        QVERIFY(w->MonthLoad());
        QCOMPARE(MonthData()[30], int16_t(30));
        RecordingSink sink;
        const QString shown = OutPath("shown.MDB"), stored = OutPath("stored.MDB");
        QVERIFY(ExtDataExport(-1, shown, 0, w.get()));
        Select(1, april, QDate(2003, 4, 30), {631});
        QVERIFY(ExtDataExport(0, stored, 0, nullptr));
        const char* rows = "SELECT ItemDate, Data FROM I_AIR ORDER BY ItemDate";
        const QStringList fromScreen = Db(shown).Rows(rows);
        QCOMPARE(fromScreen.size(), 720);
        QCOMPARE(fromScreen[1], QStringLiteral("2003-04-01 01:10:00|1"));  // the sample station: every 10 minutes
        QCOMPARE(Db(stored).Rows(rows), fromScreen);

        const auto before = Files({{2003, 4}, {2003, 5}});
        // Blanked as the grid shows the series: 1 April 01:00 to 1 May 00:00.
        std::vector<int16_t> raw = Series(631, Key(1, april, QDate(2003, 5, 1)));
        QCOMPARE(raw.size(), size_t(31 * 24));
        std::fill(raw.begin() + 1, raw.begin() + 1 + 720, kMissing);
        QCOMPARE(ambrix::PeriodSeriesWrite(raw, 631, Key(1, april, QDate(2003, 5, 1))), 0);
        QVERIFY(Files({{2003, 4}, {2003, 5}}) != before);
        QVERIFY(ExtDataImport(0, stored, 0, nullptr));
        QCOMPARE(Files({{2003, 4}, {2003, 5}}), before);
    }

    // Import by files while the grid holds unsaved edits of an imported item
    // is refused; without edits it runs and the grid reads the month again.
    void importByFilesAndTheMonthOnScreen() {
        Select(1, QDate(2003, 4, 1), QDate(2003, 4, 30), {4});
        const QString path = OutPath("april.MDB");
        RecordingSink sink;
        QVERIFY(ExtDataExport(0, path, 0, nullptr));
        auto w = Loaded(1, QDate(2003, 4, 1), 4);
        QVERIFY(w);
        const MonthValues shown = MonthData();
        QVERIFY(Blank(4, Key(1, QDate(2003, 4, 1), QDate(2003, 4, 30))));
        const QByteArray blanked = FileBytes(DataFile(2003, 4));
        w->EditFlag = 1;
        QVERIFY(!ExtDataImport(0, path, 0, w.get()));
        QCOMPARE(sink.shown.last().text, text::kImportUnsaved);
        QCOMPARE(FileBytes(DataFile(2003, 4)), blanked);

        w->EditFlag = 0;
        MonthData().fill(kMissing);
        QVERIFY(ExtDataImport(0, path, 0, w.get()));
        QVERIFY(MonthData() == shown);  // read again from the restored file
    }

    // The File menu's entries of the displayed item: a protected name is
    // refused, the export writes the month, the import brings the file's
    // values back into the grid, a missing file is named.
    void fileMenuOfTheDisplayedItem() {
        auto w = Loaded(1, QDate(2003, 4, 1), 4);
        QVERIFY(w);
        QVERIFY(w->mnuFile(5)->isEnabled() && w->mnuFile(6)->isEnabled());
        int layoutShown = 0;
        w->SetDialogRunner([&](QDialog& d) {
            auto* t = qobject_cast<frmTextType*>(&d);
            if (!t) return 0;
            ++layoutShown;
            t->optType(1)->click();
            t->cmdOK()->click();
            return 1;
        });
        FakeDialogs dialogs;
        RecordingSink sink;
        const QString listOpt = ambrix::CurrentJob().workFolder + "List.opt";
        const QByteArray options = FileBytes(listOpt);
        dialogs.files = {listOpt};
        w->mnuFile_Click(6);
        QCOMPARE(FileBytes(listOpt), options);
        QCOMPARE(layoutShown, 0);
        QVERIFY(sink.shown.last().text.startsWith(text::kProtectedName));
        QVERIFY(dialogs.requests.last().filters.join(u';').contains("*.MDB"));

        const QString path = OutPath("shown.acos");
        dialogs.files = {path};
        w->mnuFile_Click(6);
        QCOMPARE(layoutShown, 1);
        QCOMPARE(FileBytes(path).size(), 32 * 128);  // one ACOS block of the month
        QVERIFY(!LastExportFolder().isEmpty() && path.startsWith(LastExportFolder()));

        const MonthValues stored = MonthData();
        MonthData()[50] = 1234;
        w->DataSet(0);
        dialogs.files = {path};
        w->mnuFile_Click(5);
        QCOMPARE(layoutShown, 2);
        QVERIFY(MonthData() == stored);
        QCOMPARE(w->grid()->table().Text(3, 3), QString::number(stored[50]));
        QCOMPARE(int(w->EditFlag), 1);  // the file's value replaced memory's: to be saved

        dialogs.files = {OutPath("nope.txt")};
        w->mnuFile_Click(5);
        QCOMPARE(sink.shown.last().text, text::kFileMissing);
        QCOMPARE(layoutShown, 2);
    }

    // The layout dialog: an import never offers CSV; an export of water
    // offers CSV only; Cancel reports the cancel number.
    void layoutDialog() {
        {
            frmTextType d;
            const int16_t layout = d.WinShow(0, [](QDialog& dlg) {
                auto& t = static_cast<frmTextType&>(dlg);
                if (t.optType(2)->isEnabled() || !t.optType(0)->isChecked()) return 0;
                t.optType(1)->click();
                t.cmdOK()->click();
                return 1;
            });
            QCOMPARE(int(layout), 1);
            QCOMPARE(d.errorNumber(), 0);
        }
        {
            EditTarget().Item = 1005;
            frmTextType d;
            bool onlyCsv = false;
            const int16_t layout = d.WinShow(1, [&](QDialog& dlg) {
                auto& t = static_cast<frmTextType&>(dlg);
                onlyCsv = !t.optType(0)->isEnabled() && !t.optType(1)->isEnabled() && t.optType(2)->isChecked();
                t.cmdOK()->click();
                return 1;
            });
            QVERIFY(onlyCsv);
            QCOMPARE(int(layout), int(kLayoutCsv));
        }
        {
            Select(1, QDate(2003, 4, 1), QDate(2003, 4, 30), {4, 5});
            frmTextType d;
            bool allOpen = false;
            d.WinShow(2, [&](QDialog& dlg) {
                auto& t = static_cast<frmTextType&>(dlg);
                allOpen = t.optType(0)->isEnabled() && t.optType(2)->isEnabled() && t.optType(0)->isChecked();
                t.cmdCancel()->click();
                return 0;
            });
            QVERIFY(allOpen);
            QCOMPARE(d.errorNumber(), ambrix::kCancelErrNumber);
        }
    }

    // The layout dialog offscreen, as the export of an air item offers it.
    void aScreenshotOfTheLayoutDialog() {
        EditTarget().Item = 4;
        frmTextType d;
        d.WinShow(1, [&](QDialog&) {
            d.show();
            QCoreApplication::processEvents();
            const QImage shot = d.grab().toImage();
            const QString folder = qEnvironmentVariable("AMBRIX_SCREENSHOT_DIR");
            if (!folder.isEmpty()) shot.save(folder + QStringLiteral("/fennor-text-layout.png"));
            return 0;
        });
        // Every option's text fits the dialog.
        for (int i = 0; i < 3; ++i) QVERIFY(d.optType(i)->sizeHint().width() <= d.optType(i)->width());
    }
};

}  // namespace fennor

QTEST_MAIN(fennor::ExternalExchangeTest)
#include "external_exchange_qtest.moc"

// The exchange database's making: a schema that would do more than make
// tables and indexes is refused before it acts, and what exports killed
// before their end left is removed, but not the file of an export that runs.
#include "exchange_database.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common_test_support.h"
#include "editor_test_support.h"
#include "editor_texts.h"
#include "leftover_files.h"

namespace fennor {
namespace {

using ambrix::testing::ReadBytes;
using ambrix::testing::RecordingSink;
using ambrix::testing::WriteBytes;

class ExchangeDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        job_ = std::make_unique<testing::EditorSampleJob>();
        AMBRIX_SAMPLE_JOB_GTEST(*job_);
        ASSERT_TRUE(out_.isValid());
        schema_ = ReadBytes(job_->path(QStringLiteral("FENNOR.SQL")));
        ASSERT_FALSE(schema_.isEmpty());
    }
    QString Out(const QString& name) const { return out_.filePath(name); }
    bool Export(const QString& path) {
        ExchangeDatabaseWriter writer;
        if (!writer.Create(path, 1)) return false;
        DataKey key{};
        key.station = 1;
        key.startYear = 2003;
        key.startMonth = 4;
        key.startDay = 1;
        const int16_t values[3] = {1, 2, 3};
        return writer.Add(key, 4, 3, values) && writer.Finish();
    }

    std::unique_ptr<testing::EditorSampleJob> job_;
    QTemporaryDir out_;
    QByteArray schema_;
};

// The job's schema with one statement more: each is refused with the
// schema's name and the statement, and nothing of it happens; the user's
// old file stays and nothing is left beside it.
TEST_F(ExchangeDatabaseTest, SchemaMakesOnlyTablesAndIndexes) {
    const QString elsewhere = Out(QStringLiteral("elsewhere.db"));
    const QByteArray attach = "ATTACH DATABASE '" + QFile::encodeName(elsewhere) + "' AS other";
    const QByteArray refused[] = {
        "COMMIT; " + attach + "; CREATE TABLE other.t (x INTEGER);",
        attach + ";",
        "PRAGMA writable_schema = 1;",
        "CREATE TEMP TABLE t (x INTEGER);",
        "CREATE VIEW v AS SELECT 1;",
        "CREATE TRIGGER g AFTER INSERT ON [H_AIR] BEGIN DELETE FROM [H_AIR]; END;",
        "CREATE TABLE t AS SELECT * FROM [StationTBL];",
        "INSERT INTO [StationTBL] ([StationID]) VALUES (7);",
        "DROP TABLE [H_AIR];",
        "SAVEPOINT s;",
        "VACUUM INTO '" + QFile::encodeName(elsewhere) + "';",
        "REINDEX;",
        "ANALYZE;",
    };
    const QString target = Out(QStringLiteral("old.MDB"));
    for (const QByteArray& statement : refused) {
        ASSERT_TRUE(WriteBytes(job_->path(QStringLiteral("FENNOR.SQL")), schema_ + "\r\n" + statement + "\r\n"));
        ASSERT_TRUE(WriteBytes(target, "the user's old file"));
        RecordingSink sink;
        EXPECT_FALSE(Export(target)) << statement.constData();
        EXPECT_FALSE(QFile::exists(elsewhere)) << statement.constData();
        EXPECT_EQ(ReadBytes(target), QByteArray("the user's old file")) << statement.constData();
        EXPECT_EQ(QDir(out_.path()).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString(), "old.MDB")
            << statement.constData();
        ASSERT_EQ(sink.shown.size(), 1) << statement.constData();
        const QString told = sink.shown[0].text;
        EXPECT_TRUE(told.startsWith(text::kDatabaseSchemaRefused + target)) << qPrintable(told);
        EXPECT_TRUE(told.contains(QStringLiteral("FENNOR.SQL"))) << qPrintable(told);
    }
    // Tables and indexes of its own are what a schema is for.
    ASSERT_TRUE(WriteBytes(job_->path(QStringLiteral("FENNOR.SQL")),
                           schema_ + "\r\nCREATE INDEX [ByDate] ON [H_AIR] ([ItemDate]);\r\n"
                                     "CREATE TABLE [Notes] ([Text] TEXT PRIMARY KEY);\r\n"));
    RecordingSink sink;
    EXPECT_TRUE(Export(target));
    EXPECT_TRUE(sink.shown.isEmpty());
}

// Leftovers of killed exports are removed by the next export into their
// folder: a temporary database nobody holds and its journal, a journal
// without its database. A temporary database that a running export holds,
// one just made, and the user's files stay.
TEST_F(ExchangeDatabaseTest, AnExportRemovesWhatKilledExportsLeft) {
    // Last written a minute ago.
    auto age = [this](const QString& name) {
        QFile f(Out(name));
        return f.open(QIODevice::ReadWrite) &&
               f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    };
    auto old = [&](const QString& name) { return WriteBytes(Out(name), "left") && age(name); };
    for (const char* name : {".exchange-AbCdEf", ".exchange-AbCdEf-journal", ".exchange-GhIjKl-journal",
                             ".exchange-HeLdXx", ".exchange-notes", "data.MDB-journal"})
        ASSERT_TRUE(old(QString::fromLatin1(name))) << name;
    ASSERT_TRUE(WriteBytes(Out(QStringLiteral(".exchange-NewOne")), "just made"));
    const int held = ::open(QFile::encodeName(Out(QStringLiteral(".exchange-HeLdXx"))).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    RecordingSink sink;
    ASSERT_TRUE(Export(Out(QStringLiteral("new.MDB"))));
    ::close(held);
    QStringList left = QDir(out_.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left.join(u' ').toStdString(),
              ".exchange-HeLdXx .exchange-NewOne .exchange-notes data.MDB-journal new.MDB");

    // A running export holds its temporary database: however old it looks,
    // it is no leftover, and another export beside it leaves it alone.
    ExchangeDatabaseWriter running;
    ASSERT_TRUE(running.Create(Out(QStringLiteral("running.MDB")), 1));
    const QStringList temporaries =
        QDir(out_.path()).entryList({QStringLiteral(".exchange-??????")}, QDir::Files | QDir::Hidden);
    QString own;
    for (const QString& name : temporaries)
        if (name != u".exchange-HeLdXx" && name != u".exchange-NewOne") own = name;
    ASSERT_FALSE(own.isEmpty());
    ASSERT_TRUE(age(own));
    EXPECT_FALSE(ambrix::IsLeftoverFile(Out(own)));
    ASSERT_TRUE(Export(Out(QStringLiteral("beside.MDB"))));
    EXPECT_TRUE(QFile::exists(Out(own)));
    EXPECT_TRUE(running.Finish());
    EXPECT_TRUE(sink.shown.isEmpty());
}

}  // namespace
}  // namespace fennor

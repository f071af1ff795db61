// Records of comma-separated fields: what the writer puts on a line, how
// the reader takes fields, and whole-file saving.
#include "sequential_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "common_test_support.h"
#include "common_texts.h"
#include "default_job.h"
#include "item_list.h"
#include "list_options.h"
#include "road_table.h"
#include "scale_options.h"
#include "text_codec.h"

namespace ambrix {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

TEST(SequentialFile, WritesRecordsAsTheReadersExpect) {
    SequentialFile file;
    file.Append(SequentialRecord().Int(0).Text("").Text("").Text("").Int(0).Int(0));
    file.Append(SequentialRecord().Int(-12).Real(0.4).Real(5.0).Real(-1.0).Real(1.0 / 3.0).Date(QDate(2009, 2, 28)));
    file.Append(SequentialRecord().Text(QStringLiteral("AMBRIX - 帳票出力")).Int(4321));
    auto bytes = file.Bytes();
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, QByteArray("0,\"\",\"\",\"\",0,0\r\n"
                                 "-12,0.4,5,-1,0.3333333333333333,#2009-02-28#\r\n\"AMBRIX - ") +
                          ToCp932(u"帳票出力") + "\",4321\r\n");
}

TEST(SequentialFile, RefusesWhatCannotBeReadBack) {
    struct Case {
        const char* why;
        SequentialRecord record;
    };
    const Case cases[] = {
        {"a double quote inside a text", SequentialRecord().Text("say \"hi\"")},
        {"a line end inside a text", SequentialRecord().Text("a\r\nb")},
        {"a character CP932 lacks", SequentialRecord().Text(QStringLiteral("café"))},
        {"an invalid date", SequentialRecord().Date(QDate())},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("List.opt");
    ASSERT_TRUE(WriteBytes(path, "old\r\n"));
    for (const Case& c : cases) {
        SequentialFile file;
        file.Append(c.record);
        EXPECT_FALSE(file.Save(path)) << c.why;
        EXPECT_EQ(ReadBytes(path), "old\r\n") << c.why;  // the old file stays
    }
}

TEST(SequentialFile, ReadsFieldsInTheOldReadersManner) {
    SequentialReader r(QByteArray("\"Garvel\",\"AMBRIX - ") + ToCp932(u"帳票出力") +
                       "\",  123\r\n"
                       "  .4 ,\"a,b\" , #2009-02-28#\n"
                       "7,\r\n"
                       "\r\n"
                       "x\"y\",last");
    QString text;
    qint64 number = 0;
    double real = 0;
    QDate date;
    ASSERT_TRUE(r.ReadText(text));
    EXPECT_EQ(text, "Garvel");
    ASSERT_TRUE(r.ReadText(text));
    EXPECT_EQ(text, QStringLiteral("AMBRIX - 帳票出力"));
    ASSERT_TRUE(r.ReadInt(number));
    EXPECT_EQ(number, 123);
    ASSERT_TRUE(r.ReadReal(real));  // a fraction without its leading zero
    EXPECT_DOUBLE_EQ(real, 0.4);
    ASSERT_TRUE(r.ReadText(text));  // a comma inside quotes belongs to the text
    EXPECT_EQ(text, "a,b");
    ASSERT_TRUE(r.ReadDate(date));
    EXPECT_EQ(date, QDate(2009, 2, 28));
    ASSERT_TRUE(r.ReadInt(number));
    EXPECT_EQ(number, 7);
    ASSERT_TRUE(r.ReadText(text));  // a comma before the line end leaves an empty field
    EXPECT_EQ(text, "");
    ASSERT_TRUE(r.ReadText(text));  // the blank line carries no field
    EXPECT_EQ(text, "x\"y\"");
    EXPECT_FALSE(r.AtEnd());
    ASSERT_TRUE(r.ReadText(text));
    EXPECT_EQ(text, "last");
    EXPECT_TRUE(r.AtEnd());
    EXPECT_FALSE(r.ReadText(text));  // past the end
    EXPECT_FALSE(r.ok());
}

TEST(SequentialFile, FirstBadFieldStopsEveryLaterRead) {
    struct Case {
        const char* why;
        QByteArray data;
    };
    const Case cases[] = {
        {"a text where a number belongs", "abc,1\r\n"},
        {"a number out of range", "70000,1\r\n"},
        {"a number with trailing text", "12abc,1\r\n"},
    };
    for (const Case& c : cases) {
        SequentialReader r(c.data);
        qint16 value = 0;
        EXPECT_FALSE(r.ReadInt16(value)) << c.why;
        EXPECT_FALSE(r.ReadInt16(value)) << c.why;  // the "1" is not read after a failure
        EXPECT_FALSE(r.ok()) << c.why;
    }
    qint16 rounded = 0;
    SequentialReader halves("2.5,3.5");
    ASSERT_TRUE(halves.ReadInt16(rounded));
    EXPECT_EQ(rounded, 2);  // halves to even
    ASSERT_TRUE(halves.ReadInt16(rounded));
    EXPECT_EQ(rounded, 4);
}

TEST(SequentialFile, TextLinesAndWholeFileSaving) {
    QTemporaryDir dir;
    const QString path = dir.filePath("ItemNo.txt");
    ASSERT_TRUE(WriteBytes(path, "one\r\ntwo\nthree"));
    auto lines = ReadTextLines(path);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, (QStringList{"one", "two", "three"}));
    EXPECT_FALSE(ReadTextLines(dir.filePath("missing")).has_value());

    EXPECT_TRUE(SaveWholeFile(path, "new"));
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_FALSE(SaveWholeFile(dir.filePath("no/such/folder/file"), "x"));
    // Nothing but the target is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ItemNo.txt"});
}

// What is no regular file, or is far larger than any text file of the
// system, is refused before a byte of it is read: a FIFO would keep the
// reader waiting for ever, a link to /dev/zero would fill the memory.
TEST(SequentialFile, RefusesWhatIsNoTextFileBeforeReadingIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath("fifo.tbt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath("zero.tbt");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString folder = dir.filePath("folder.tbt");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString big = dir.filePath("big.tbt");
    ASSERT_TRUE(WriteBytes(big, QByteArray(kTextFileMaxBytes + 1, '\n')));
    const QString largest = dir.filePath("largest.tbt");
    ASSERT_TRUE(WriteBytes(largest, QByteArray(kTextFileMaxBytes, '\n')));

    testing::RecordingSink sink;
    struct Case {
        QString path;
        QString told;
    };
    const Case cases[] = {
        {fifo, text::kFileNotRegular + fifo},
        {zero, text::kFileNotRegular + zero},
        {folder, text::kFileNotRegular + folder},
        {big, text::FileTooLarge(big, kTextFileMaxBytes)},
    };
    for (const Case& c : cases) {
        sink.shown.clear();
        const bool done = testing::DoneWithinAMoment(
            [&] {
                bool refused = false;
                EXPECT_FALSE(ReadWholeFile(c.path, kTextFileMaxBytes, &refused).has_value()) << qPrintable(c.path);
                EXPECT_TRUE(refused) << qPrintable(c.path);
                // Readers ask again and again (a scale list once per box):
                // the file is named once.
                EXPECT_FALSE(ReadTextLines(c.path).has_value()) << qPrintable(c.path);
            },
            fifo);
        EXPECT_TRUE(done) << "the reader waited on the FIFO";
        ASSERT_EQ(sink.shown.size(), 1) << qPrintable(c.path);
        EXPECT_EQ(sink.shown[0].text, c.told);
    }

    // A file of the limit is read; a missing one is no refusal and told by
    // nobody here (the readers end silently).
    sink.shown.clear();
    const auto lines = ReadTextLines(largest);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(lines->size(), kTextFileMaxBytes);
    bool refused = true;
    EXPECT_FALSE(ReadWholeFile(dir.filePath("missing.tbt"), kTextFileMaxBytes, &refused).has_value());
    EXPECT_FALSE(refused);
    EXPECT_TRUE(sink.shown.isEmpty());
}

// Every reader of the shared modules goes through that look: each of their
// files made a FIFO, then a link to /dev/zero, is named and left unread.
TEST(SequentialFile, SharedReadersRefuseFifosAndDevices) {
    testing::ProgramFolderFixture folder;
    ASSERT_EQ(JobDefaultsSet(), JobSetup::Ok);
    struct Reader {
        const char* file;  // in the work folder
        std::function<void()> read;
    };
    const Reader readers[] = {
        {"ItemNo.txt",
         [] {
             ItemNoRead();
             EXPECT_EQ(ItemNos().count, 0);
         }},
        {"Road.tbt",
         [] {
             qint16 count = -7, second = -7;
             QStringList names;
             RoadTableRead(u'A', 1, count, second, names);
             EXPECT_EQ(count, -7);
         }},
        {"List.opt",
         [] {
             auto record = std::make_unique<ListOptions>();
             ListOptRead(*record);
         }},
        {"Scale.opt",
         [] {
             auto record = std::make_unique<ScaleOptions>();
             EXPECT_FALSE(ScaleOptRead(*record));
         }},
    };
    for (const Reader& r : readers) {
        const QString path = CurrentJob().workFolder + QString::fromLatin1(r.file);
        for (const char* kind : {"fifo", "/dev/zero"}) {
            QFile::remove(path);
            if (kind[0] == 'f')
                ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            else
                ASSERT_TRUE(QFile::link(QString::fromLatin1(kind), path));
            testing::RecordingSink sink;
            EXPECT_TRUE(testing::DoneWithinAMoment(r.read, path)) << r.file << " waited on the FIFO";
            // (Where there is no such file, a reader first tries to copy the
            // program folder's master, which this job lacks, and says so.)
            QStringList told;
            for (const MessageRequest& m : sink.shown) told << m.text;
            EXPECT_TRUE(told.contains(text::kFileNotRegular + path)) << r.file << " as " << kind;
        }
    }
}

}  // namespace
}  // namespace ambrix

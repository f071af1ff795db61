// Records of comma-separated fields: what the writer puts on a line, how
// the reader takes fields, and whole-file saving.
#include "sequential_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "common_test_support.h"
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

}  // namespace
}  // namespace ambrix

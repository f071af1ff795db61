// File tests, name parts, tokens, value conversion, number texts and CP932
// byte columns: one table per function.
#include "file_utils.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "text_codec.h"

namespace ambrix {
namespace {

void Touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(FileUtils, FileExistFindsFilesAsTheSystemNamesThem) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Touch(dir.filePath("Time.tbt"));
    Touch(dir.filePath("lbp00001"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("Work01"));
    struct Case {
        QString path;
        int attributes;
        bool want;
    };
    const Case cases[] = {
        {"", 0, false},
        {dir.filePath("Time.tbt"), 0, true},
        {dir.filePath("time.tbt"), 0, true},  // found without regard to case
        {dir.filePath("TIME.TBT"), 0, true},
        {dir.filePath("Calender.tbt"), 0, false},
        {dir.filePath("missing/Time.tbt"), 0, false},  // a folder that does not exist
        {dir.filePath("Work01"), 0, false},            // a folder is not a normal file
        {dir.filePath("work01"), kFileDirectory, true},
        {dir.filePath("lbp*"), 0, true},
        {dir.filePath("lbp0000?"), 0, true},
        {dir.filePath("lbp*2"), 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(FileExist(c.path, c.attributes), c.want) << c.path.toStdString();
}

TEST(FileUtils, FileNameParts) {
    struct Case {
        QString path, ext, base;
    };
    const Case cases[] = {
        {"C:\\OUT\\day.bmp", ".bmp", "C:\\OUT\\day"},
        {"/out/day.bmp", ".bmp", "/out/day"},
        {"day.jpeg", ".jpe", "day"},                   // four characters from the dot
        {"C:\\A.B\\day.bmp", ".bmp", "C:\\A.B\\day"},  // a dotted folder lends nothing
        {"/work/a.b/day", "", "/work/a.b/day"},
        {"out dir/rep.BMP", ".BMP", "out dir/rep"},
        {"a.b.c", ".b.c", "a.b"},  // first dot for the extension, last for the base
        {"noext", "", "noext"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileExtGet(c.path), c.ext) << c.path.toStdString();
        EXPECT_EQ(FileBaseGet(c.path), c.base) << c.path.toStdString();
    }
}

TEST(FileUtils, NullCutAndInStrEx) {
    QString buffer(512, u' ');
    buffer.replace(0, 9, QStringLiteral("R0901.01") + QChar(0));
    EXPECT_EQ(NullCut(buffer), "R0901.01");
    EXPECT_EQ(NullCut("whole"), "whole");
    EXPECT_EQ(NullCut(QString(QChar(0))), "");

    EXPECT_EQ(InStrEx("abcABC", "C"), 3);  // without regard to case by default
    EXPECT_EQ(InStrEx("abcABC", "C", StrCompare::Binary), 6);
    EXPECT_EQ(InStrEx(4, "abcABC", "b"), 5);
    EXPECT_EQ(InStrEx("abc", "x"), 0);
    EXPECT_EQ(InStrEx(9, "abc", "a"), 0);
    EXPECT_EQ(InStrEx(0, "abc", "a"), 1);
}

TEST(FileUtils, ValueConv) {
    struct Real {
        QVariant value;
        double want;
    };
    const Real reals[] = {
        {" 12.5 ", 12.5}, {".5", 0.5}, {"-3", -3.0},   {"1e3", 1000.0}, {"+2", 2.0},
        {"abc", 0.0},     {"", 0.0},   {"12abc", 0.0}, {"1,5", 0.0},    {QVariant(7), 7.0},
        // The number's forms and what is not one.
        {"5.", 5.0},      {".", 0.0},  {"-.5e-1", -0.05}, {"2E+2", 200.0}, {"1e", 0.0},
        {"1e+", 0.0},     {"+-1", 0.0}, {"1 2", 0.0},    {"\t7\r\n", 7.0}, {QStringLiteral("１２"), 0.0},
    };
    for (const Real& r : reals) {
        QVariant got = ValueConv(r.value, 0);
        EXPECT_EQ(got.typeId(), QMetaType::Double) << r.value.toString().toStdString();
        EXPECT_DOUBLE_EQ(got.toDouble(), r.want) << r.value.toString().toStdString();
    }

    EXPECT_EQ(ValueConv("2009/2/28", 1).toDateTime(), QDateTime(QDate(2009, 2, 28), QTime(0, 0)));
    EXPECT_EQ(ValueConv("2009-02-28 13:05", 1).toDateTime(), QDateTime(QDate(2009, 2, 28), QTime(13, 5)));
    EXPECT_EQ(ValueConv(39872, 1).toDateTime().date(), QDate(2009, 2, 28));  // a day number
    EXPECT_EQ(ValueConv("2009/2/30", 1).toDateTime().date(), QDate::currentDate());
    EXPECT_EQ(ValueConv("junk", 1).toDateTime().date(), QDate::currentDate());

    EXPECT_EQ(ValueConv("ab;cd;ef", 2).toString(), "ab");
    EXPECT_FALSE(ValueConv("abc", 2).isValid());  // without ";" the conversion fails
    EXPECT_TRUE(ValueConv(";x", 2).isValid());

    EXPECT_EQ(ValueConv(" \"abc\" ", 3).toString(), "abc");
    EXPECT_EQ(ValueConv("ab", 3).toString(), "");
    EXPECT_EQ(ValueConv("\"\"x", 3).toString(), "\"");
    EXPECT_EQ(ValueConv("   ", 3).toString(), "");
    EXPECT_FALSE(ValueConv("abc", 4).isValid());
}

TEST(FileUtils, NumFormat) {
    struct Case {
        QVariant value;
        int width, decimals;
        QString want;
    };
    const Case cases[] = {
        {3.14159, 8, 2, "    3.14"},
        {12, 5, 0, "   12"},
        {12.0, 5, 0, "   12"},
        {2.5, 6, -1, "   2.5"},
        {QString("ab"), 5, 0, "ab   "},         // a text is left-aligned
        {QString("toolong"), 3, 0, "toolong"},  // and never cut
        {123456.0, 3, 0, "123456"},
        {0.125, 6, 2, "  0.13"},  // halves round away from zero on the decimal form
        {-0.125, 6, 2, " -0.13"},
        {9.995, 6, 2, " 10.00"},
        {-0.001, 6, 2, "  0.00"},  // no "-0.00"
        {0.5, 5, 3, "0.500"},
        {QString("3.14159"), 8, 2, "3.14    "},  // a number in a text: formatted, aligned as a text
        {QString("n/a"), 5, 2, "n/a  "},
        {QVariant(), 3, 0, "   "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumFormat(c.value, c.width, c.decimals), c.want) << c.value.toString().toStdString();
}

TEST(FileUtils, ByteColumnsCountCp932Bytes) {
    const QString twoWide = QString::fromUtf8("表示");
    struct Case {
        QString text;
        int column, want;
    };
    const Case cases[] = {
        {twoWide, 4, 2},
        {twoWide, 2, 1},
        {twoWide, 3, 4},  // inside a double-byte character: the byte length
        {twoWide, 0, 4},
        {twoWide, 9, 4},
        {QString::fromUtf8("ab表ｱc"), 5, 4},  // half-width katakana is one byte
        {QString::fromUtf8("ab表ｱc"), 6, 5},
        {"", 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ByteCharIndex(c.text, c.column), c.want) << c.text.toStdString() << " @" << c.column;

    struct Put {
        int column;
        QString line, text, want;
    };
    const Put puts[] = {
        {5, "abc", "X", "abc X"},  // filled up to the column
        {4, "abc", "X", "abcX"},
        {2, "abcd", "XY", "aXYd"},  // overwrites as many characters as it has
        {1, "abc", "XYZW", "XYZW"},
        {5, QString::fromUtf8("測定abc"), "X", QString::fromUtf8("測定Xbc")},
        {6, QString::fromUtf8("測定"), QString::fromUtf8("局"), QString::fromUtf8("測定 局")},
    };
    for (const Put& p : puts) EXPECT_EQ(ColumnTextSet(p.column, p.line, p.text), p.want) << p.line.toStdString();
}

TEST(FileUtils, CmdTokenGet) {
    struct Case {
        QString line;
        QStringList want;  // tokens 1, 2, 3
    };
    const Case cases[] = {
        {"list.opt out.bmp", {"list.opt", "out.bmp", ""}},
        {"\"my list.opt\" \"out dir/rep.bmp\"", {"my list.opt", "out dir/rep.bmp", ""}},
        // Arguments of "-F list.opt "out dir/rep.bmp"": a quote groups only where a token starts.
        {"list.opt \"out dir/rep.bmp\"", {"list.opt", "out dir/rep.bmp", ""}},
        {"\"a b\" c", {"a b", "c", ""}},
        {"a  b", {"a", "", "b"}},      // two blanks: an empty token between
        {"\"open", {"open", "", ""}},  // no closing quote: to the end of the line
        {"a\"b c", {"a\"b", "c", ""}},
        {"", {"", "", ""}},
    };
    for (const Case& c : cases) {
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(CmdTokenGet(c.line, n), c.want[n - 1]) << c.line.toStdString() << " token " << n;
    }
}

TEST(FileUtils, FieldSplit) {
    QStringList fields;
    EXPECT_EQ(FieldSplit("a,b,c", fields, 5), 3);
    EXPECT_EQ(fields, (QStringList{"a", "b", "c", "", "", ""}));
    EXPECT_EQ(FieldSplit("a,b,c", fields, 2), 3);  // the rest after the second comma is not kept
    EXPECT_EQ(fields, (QStringList{"a", "b", ""}));
    EXPECT_EQ(FieldSplit("TX,1,,x", fields, 4), 4);
    EXPECT_EQ(fields, (QStringList{"TX", "1", "", "x", ""}));
    EXPECT_EQ(FieldSplit("", fields, 3), 0);  // the array keeps what it held
    EXPECT_EQ(fields, (QStringList{"TX", "1", "", "x", ""}));
}

}  // namespace
}  // namespace ambrix

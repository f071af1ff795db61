// The item table: rows by position (heading, comments and blank lines not
// counted, at most 100), columns by CP932 bytes, the row of each item code,
// and the unit read again at every call.
#include "item_table.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>

#include "common_test_support.h"
#include "default_job.h"
#include "text_codec.h"

namespace hollet {
namespace {

// A data line in the table's byte columns: number 1-5, name 6-15, unit
// 16-30, long name 31-64, chart unit from 65; texts given in UTF-8 are
// placed by their CP932 length.
QByteArray Row(int number, const QString& name, const QString& unit, const QString& longName, const QString& chart) {
    auto pad = [](const QString& text, int width) {
        QByteArray b = ambrix::ToCp932(text);
        while (b.size() < width) b.append(' ');
        return b;
    };
    return pad(QString::number(number).rightJustified(5), 5) + pad(name, 10) + pad(unit, 15) + pad(longName, 34) +
           pad(chart, 13) + "\r\n";
}

TEST(ItemTable, RowsAreCountedFromTheSecondLineWithoutCommentsOrBlankLines) {
    QByteArray file = Row(99, "HEAD", "(heading)", "heading", "(h)");  // line 1: dropped although it is data
    file += Row(1, "SO2", "(ppb)", "二酸化硫黄", "(ppm)");
    file += "// a comment between rows\r\n";
    file += "\r\n";
    file += Row(2, "DUST", "(μg/m3)", "浮遊粉じん", "(mg/m3)");
    // Five double-byte characters fill the name column exactly.
    file += Row(3, "一酸化窒素", "(ppb)", "一酸化窒素", "(ppm)");
    ItemTable t;
    ItemTableParse(t, file);
    EXPECT_EQ(t.number[1], 1);
    EXPECT_EQ(t.unit[1], "(ppb)");
    EXPECT_EQ(t.chartUnit[1], "(ppm)");
    EXPECT_EQ(t.longName[1], "二酸化硫黄");
    EXPECT_EQ(t.number[2], 2);
    EXPECT_EQ(t.unit[2], "(μg/m3)");
    EXPECT_EQ(t.chartUnit[2], "(mg/m3)");
    EXPECT_EQ(t.name[3], "一酸化窒素");
    EXPECT_EQ(t.unit[3], "(ppb)");
    EXPECT_EQ(t.chartUnit[3], "(ppm)");
    EXPECT_TRUE(t.unit[4].isEmpty());
    // Row 0 is never filled.
    EXPECT_TRUE(t.unit[0].isEmpty());
    EXPECT_EQ(t.number[0], 0);
}

TEST(ItemTable, ColumnsAreCutAtBytesNotCharacters) {
    // A name of four double-byte characters and two blanks: the unit still
    // starts at byte 16. A double-byte character that straddles the end of
    // the name column stays with the name.
    QByteArray line = "    7" + ambrix::ToCp932(u"窒素酸化") + "  " + "(0.01ppmC)     ";
    line += QByteArray(34, ' ') + "(ppmC)\r\n";
    QByteArray straddle = "    8" + ambrix::ToCp932(u"ＡＢＣＤ") + "E" + ambrix::ToCp932(u"Ｆ") + "unit" +
                          QByteArray(10, ' ') + QByteArray(34, ' ') + "(c)\r\n";
    ItemTable t;
    ItemTableParse(t, "heading\r\n" + line + straddle);
    EXPECT_EQ(t.name[1], "窒素酸化");
    EXPECT_EQ(t.unit[1], "(0.01ppmC)");
    EXPECT_EQ(t.chartUnit[1], "(ppmC)");
    EXPECT_EQ(t.name[2], "ＡＢＣＤEＦ");
    EXPECT_EQ(t.unit[2], "unit");
    EXPECT_EQ(t.chartUnit[2], "(c)");
}

TEST(ItemTable, ShortLinesGiveEmptyColumnsAndLfLinesRead) {
    ItemTable t;
    ItemTableParse(t, "heading\n   12WS        (0.1m/s)\n   13WD\n   14");
    EXPECT_EQ(t.number[1], 12);
    EXPECT_EQ(t.name[1], "WS");
    EXPECT_EQ(t.unit[1], "(0.1m/s)");
    EXPECT_TRUE(t.chartUnit[1].isEmpty());
    EXPECT_EQ(t.name[2], "WD");
    EXPECT_TRUE(t.unit[2].isEmpty());
    // The last line has no line end and is still a row.
    EXPECT_EQ(t.number[3], 14);
    // A number field that is no number reads as 0.
    ItemTableParse(t, "h\r\n  abXY\r\n");
    EXPECT_EQ(t.number[1], 0);
    EXPECT_EQ(t.name[1], "Y");
}

TEST(ItemTable, AtMostAHundredRowsAreRead) {
    QByteArray file = "heading\r\n";
    for (int i = 1; i <= 120; ++i) file += Row(i, QStringLiteral("N%1").arg(i), QStringLiteral("(u%1)").arg(i), "", "");
    ItemTable t;
    ItemTableParse(t, file);
    EXPECT_EQ(t.number[100], 100);
    EXPECT_EQ(t.unit[100], "(u100)");
    EXPECT_EQ(t.unit.size(), 101u);
}

TEST(ItemTable, RowOfEachItemCode) {
    const struct {
        int item;
        int row;
    } cases[] = {
        {0, 0},     {1, 1},     {29, 29},   {30, 30},   {33, 33},  {38, 38}, {41, 31},   {98, 38},  {129, 39},
        {130, 40},  {133, 43},  {233, 53},  {299, 59},  {300, 0},  {329, 0}, {333, 63},  {348, 68}, {400, 0},
        {529, 0},   {533, 73},  {599, 79},  {600, 0},   {604, 4},  {664, 4}, {642, 12},  {989, 29}, {1000, 79},
        {1001, 80}, {1019, 98}, {1043, 82}, {2279, 98}, {2280, 0}, {-1, 0},  {-1043, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ItemTableRow(c.item), c.row) << "item " << c.item;
}

TEST(ItemTable, UnitsAreReadAgainAtEveryCall) {
    ambrix::testing::ProgramFolderFixture folder;
    ASSERT_TRUE(folder.valid());
    ASSERT_EQ(ambrix::JobDefaultsSet(), ambrix::JobSetup::Ok);
    const QString path = folder.path(QStringLiteral("Work01/Item.tbt"));
    QByteArray file = "heading\r\n";
    for (int i = 1; i <= 98; ++i)
        file +=
            Row(i, QStringLiteral("I%1").arg(i), QStringLiteral("(d%1)").arg(i), "", QStringLiteral("(c%1)").arg(i));
    ASSERT_TRUE(ambrix::testing::WriteBytes(path, file));
    EXPECT_EQ(ItemUnitGet(33, 0), "(d33)");
    EXPECT_EQ(ItemUnitGet(133, 0), "(d43)");
    EXPECT_EQ(ItemUnitGet(233, 0), "(d53)");
    EXPECT_EQ(ItemUnitGet(333, 1), "(c63)");
    EXPECT_EQ(ItemUnitGet(533, 7), "(c73)");
    EXPECT_EQ(ItemUnitGet(1001, 0), "(d80)");
    EXPECT_EQ(ItemUnitGet(1019, 1), "(c98)");
    EXPECT_EQ(ItemUnitGet(0, 0), "");
    EXPECT_EQ(ItemUnitGet(-4, 0), "");

    // A changed file shows at the next call.
    QByteArray changed = "heading\r\n" + Row(1, "SO2", "(ppm)", "", "(ppb)");
    ASSERT_TRUE(ambrix::testing::WriteBytes(path, changed));
    EXPECT_EQ(ItemUnitGet(1, 0), "(ppm)");
    EXPECT_EQ(ItemUnitGet(1, 1), "(ppb)");
    // A file that cannot be opened leaves what the last read gave.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(ItemUnitGet(1, 0), "(ppm)");
}

TEST(ItemTable, TheSampleTableGivesTheDayViewUnits) {
    QFile f(QStringLiteral(AMBRIX_SOURCE_DIR "/sample/Work01/Item.tbt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ItemTable t;
    ItemTableParse(t, f.readAll());
    EXPECT_EQ(t.unit[4], "(ppb)");
    EXPECT_EQ(t.chartUnit[4], "(ppm)");
    EXPECT_EQ(t.unit[12], "(0.1m/s)");
    EXPECT_EQ(t.chartUnit[12], "(m/s)");
    EXPECT_EQ(t.unit[13], "(16方位)");
    EXPECT_EQ(t.longName[13], "風向");
}

}  // namespace
}  // namespace hollet

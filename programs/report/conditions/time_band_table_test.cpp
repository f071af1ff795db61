// The time-band table: the sample's table back byte for byte, the reading
// rules of each kind, the writer's fixed blocks, damaged tables refused on
// save, the master copy and the month lists.
#include "time_band_table.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>

#include "common_test_support.h"
#include "default_job.h"

namespace garvel {
namespace {

using ambrix::testing::ReadBytes;
using ambrix::testing::WriteBytes;

const QString kSampleTable = QStringLiteral(AMBRIX_SOURCE_DIR "/sample/Data01/Time.tbt");

class TimeBandTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.valid());
        ambrix::JobDefaultsSet();
    }
    QString StationTable() const { return ambrix::CurrentJob().stationFolder + QStringLiteral("Time.tbt"); }
    void WriteTable(const QByteArray& text) { ASSERT_TRUE(WriteBytes(StationTable(), text)); }
    // The lines of the table as it is now on disk.
    QList<QByteArray> Lines() const {
        QList<QByteArray> lines = ReadBytes(StationTable()).split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        for (QByteArray& l : lines) l.chop(l.endsWith('\r') ? 1 : 0);
        return lines;
    }

    ambrix::testing::RecordingSink messages_;
    ambrix::testing::ProgramFolderFixture folder_;
};

// A table of the writer's shape with distinct hours in every band, and
// header values that differ from block to block.
QByteArray WriterShapedTable() {
    QByteArray t = "== Time Table Ver2.0 ==\r\nA 1  12    1\r\n";
    for (int m = 1; m <= 12; ++m)
        t += QByteArray::number(m).rightJustified(4) + "," + QByteArray::number(m + 12).rightJustified(4) + "\r\n";
    t += "C 2  12    3\r\n";
    for (int m = 1; m <= 12; ++m) t += "   5," + QByteArray::number(m + 6).rightJustified(4) + "\r\n";
    t += "N 0   2    1\r\n   6,  22\r\n  22,   6\r\n"
         "N 1   2    1\r\n   6,  22\r\n  22,   6\r\n"
         "N 2   4    2\r\n   5,   7\r\n   7,  18\r\n  18,  21\r\n  21,   5\r\n"
         "N 3   4    1\r\n   6,   8\r\n   8,  19\r\n  19,  22\r\n  22,   6\r\n"
         "N 4   2    1\r\n   7,  21\r\n  21,   7\r\n"
         "S 1   4    1\r\n   6,   9\r\n   9,  17\r\n  17,  23\r\n  23,   6\r\n"
         "V 1   2    1\r\n   8,  19\r\n  19,   8\r\n"
         "V 2   4    2\r\n   8,  19\r\n  19,   8\r\n   8,  20\r\n  20,   8\r\n"
         "V 3   2   12\r\n   7,  20\r\n  20,   7\r\n"
         "V 4   2    1\r\n   9,  18\r\n  18,   9\r\n";
    return t;
}

TEST_F(TimeBandTableTest, SampleAndWriterShapedTablesComeBackByteForByte) {
    for (const QByteArray& original : {ReadBytes(kSampleTable), WriterShapedTable()}) {
        ASSERT_FALSE(original.isEmpty()) << "the checkout has lost the sample's Time.tbt";
        WriteTable(original);
        TimeBandTables t;
        ASSERT_EQ(TimeTablesRead(t), TableReadResult::Complete);
        EXPECT_TRUE(t.readWhole);
        ASSERT_EQ(TimeTableWrite(t), TableWriteResult::Written);
        EXPECT_EQ(ReadBytes(StationTable()), original);
    }
    // The last table read: what each block put where.
    TimeBandTables t;
    ASSERT_EQ(TimeTablesRead(t), TableReadResult::Complete);
    EXPECT_EQ(t.AirBands[0], TimeBandRecord());  // element 0 stays empty
    EXPECT_EQ(t.AirBands[1], (TimeBandRecord{1, 12, 1, 1, 13, 0, 0}));
    EXPECT_EQ(t.AirBands[12], (TimeBandRecord{1, 12, 1, 12, 24, 0, 0}));
    EXPECT_EQ(t.WeatherBands[7], (TimeBandRecord{2, 12, 3, 5, 13, 0, 0}));
    // Four bands: morning, day, evening, night from the first numbers.
    EXPECT_EQ(t.NoiseBands[3], (TimeBandRecord{2, 4, 2, 7, 21, 5, 18}));
    // Two bands: day from the first line, night from the second.
    EXPECT_EQ(t.NoiseBands[5], (TimeBandRecord{4, 2, 1, 7, 21, 0, 0}));
    EXPECT_EQ(t.SonicBands[2], (TimeBandRecord{1, 4, 1, 9, 23, 6, 17}));
    EXPECT_EQ(t.VibrationBands[3], (TimeBandRecord{2, 4, 2, 19, 20, 8, 8}));
    // A type of two digits.
    EXPECT_EQ(t.VibrationBands[4], (TimeBandRecord{3, 2, 12, 7, 20, 0, 0}));
    EXPECT_EQ(Lines()[59], "V 3   2   12");
}

TEST_F(TimeBandTableTest, EditedHoursGoToTheirColumns) {
    WriteTable(WriterShapedTable());
    TimeBandTables t;
    ASSERT_EQ(TimeTablesRead(t), TableReadResult::Complete);
    t.AirBands[3].DayStart = 7;
    t.AirBands[3].NightStart = 19;
    t.NoiseBands[4].EveningStart = 20;
    t.VibrationBands[5].NightStart = 123;
    t.SonicBands[2].BandCount = 12345;  // wider than its 4 columns: written whole
    ASSERT_EQ(TimeTableWrite(t), TableWriteResult::Written);
    const QList<QByteArray> lines = Lines();
    ASSERT_EQ(lines.size(), 65);
    EXPECT_EQ(lines[4], "   7,  19");
    // Block 6 (noise element 4): morning/day, day/evening, evening/night, night/morning.
    EXPECT_EQ(lines[39], "   6,   8");
    EXPECT_EQ(lines[40], "   8,  20");
    EXPECT_EQ(lines[41], "  20,  22");
    EXPECT_EQ(lines[46], "S 112345    1");
    EXPECT_EQ(lines[63], "   9, 123");
    EXPECT_EQ(lines[64], " 123,   9");
}

TEST_F(TimeBandTableTest, ReadingRulesOfTheKinds) {
    // Line 1 is skipped even when it is a header; "W" is read only when
    // asked for; "N 1" differs from "N 0"; a three-band noise block; a
    // header count that differs from the writer's lines; blank and
    // non-numeric header fields.
    WriteTable(
        "A 1   1    1\r\n"
        "W 1   2    1\r\n   4,  18\r\n   5,  19\r\n"
        "A 1   1    1\r\n   6,  20\r\n"
        "N 0   2    1\r\n   6,  22\r\n  22,   6\r\n"
        "N 1   2    1\r\n   7,  21\r\n  21,   7\r\n"
        "N 2   3    1\r\n   6,   8\r\n   8,  19\r\n  19,  22\r\n"
        "N 4   1   xx\r\n   9,  17\r\n"
        "V  \r\n");
    TimeBandTables t;
    ASSERT_EQ(TimeTablesRead(t), TableReadResult::Complete);
    EXPECT_EQ(t.AirBands[1], (TimeBandRecord{1, 1, 1, 6, 20, 0, 0}));
    std::array<TimeBandRecord, 13> w{};
    ASSERT_EQ(TimeTableRead(u'W', w), TableReadResult::Complete);
    EXPECT_EQ(w[2], (TimeBandRecord{1, 2, 1, 5, 19, 0, 0}));
    EXPECT_EQ(t.NoiseBands[1], (TimeBandRecord{0, 2, 1, 6, 22, 0, 0}));
    EXPECT_EQ(t.NoiseBands[2], (TimeBandRecord{1, 2, 1, 7, 21, 0, 0}));
    // Band 1 the day start, bands 2 and 3 both the night start: the last wins.
    EXPECT_EQ(t.NoiseBands[3], (TimeBandRecord{2, 3, 1, 6, 19, 0, 0}));
    EXPECT_EQ(t.NoiseBands[5], (TimeBandRecord{4, 1, 0, 9, 0, 0, 0}));
    // A "V" header of blanks: code, count and type 0, so nothing is stored.
    EXPECT_EQ(t.VibrationBands[1], TimeBandRecord());
    // Elements no block addresses keep their values.
    std::array<TimeBandRecord, 6> kept{};
    kept[5].DayStart = 99;
    ASSERT_EQ(TimeTableRead(u'S', kept), TableReadResult::Complete);
    EXPECT_EQ(kept[5].DayStart, 99);

    ASSERT_EQ(TimeTableWrite(t), TableWriteResult::Written);
    const QList<QByteArray> lines = Lines();
    ASSERT_EQ(lines.size(), 65);
    EXPECT_FALSE(ReadBytes(StationTable()).contains("W"));
    // "N 1" is written with the bands of "N 0".
    EXPECT_EQ(lines[27], "N 0   2    1");
    EXPECT_EQ(lines[30], "N 1   2    1");
    EXPECT_EQ(lines[31], "   6,  22");
    // The three-band block keeps its count and gets the writer's four lines,
    // and a re-reading follows the count.
    EXPECT_EQ(lines[33], "N 2   3    1");
    EXPECT_EQ(lines[34], "   0,   6");
    EXPECT_EQ(lines[35], "   6,   0");
    TimeBandTables again;
    ASSERT_EQ(TimeTablesRead(again), TableReadResult::Complete);
    EXPECT_EQ(again.NoiseBands[3], (TimeBandRecord{2, 3, 1, 0, 0, 0, 0}));
}

TEST_F(TimeBandTableTest, DamagedTablesAreKeptAsFarAsReadAndNotSaved) {
    struct Case {
        const char* why;
        QByteArray tail;  // after a good air block
    };
    const Case cases[] = {
        {"a band line that is not two numbers", "C 1   2    1\r\n   7,  17\r\n   7\r\n"},
        {"a band line with text", "C 1   2    1\r\n   7,  17\r\n   x,  17\r\n"},
        {"a third number", "C 1   2    1\r\n   7,  17\r\n   7,  17,   3\r\n"},
        {"the file ends inside a block", "C 1   3    1\r\n   7,  17\r\n   7,  17\r\n"},
        {"a noise code beyond the array", "N 5   2    1\r\n   6,  22\r\n  22,   6\r\n"},
        {"a low-frequency code beyond the array", "S 2   2    1\r\n   6,  22\r\n  22,   6\r\n"},
        {"a month count beyond the year", "C 1  13    1\r\n" + QByteArray("   7,  17\r\n").repeated(13)},
        {"an hour beyond 16 bits", "C 1   2    1\r\n   7,  17\r\n40000,  17\r\n"},
    };
    const QByteArray head = "== Time Table Ver2.0 ==\r\nA 1   2    1\r\n   6,  20\r\n   6,  21\r\n";
    for (const Case& c : cases) {
        const QByteArray original = head + c.tail;
        WriteTable(original);
        TimeBandTables t;
        EXPECT_EQ(TimeTablesRead(t), TableReadResult::Damaged) << c.why;
        EXPECT_FALSE(t.readWhole) << c.why;
        // What came before the fault is there to be shown.
        EXPECT_EQ(t.AirBands[2].NightStart, 21) << c.why;
        EXPECT_EQ(TimeTableWrite(t), TableWriteResult::Refused) << c.why;
        EXPECT_EQ(ReadBytes(StationTable()), original) << c.why;
    }
    // A good first line of a block is kept.
    WriteTable(head + "C 1   2    1\r\n   7,  17\r\n   x,  17\r\n");
    std::array<TimeBandRecord, 13> weather{};
    EXPECT_EQ(TimeTableRead(u'C', weather), TableReadResult::Damaged);
    EXPECT_EQ(weather[1].NightStart, 17);
}

TEST_F(TimeBandTableTest, MissingTableComesFromTheMaster) {
    // No table and no master: nothing to read and nothing to save; the
    // failed copy says so once.
    TimeBandTables none;
    EXPECT_EQ(TimeTablesRead(none), TableReadResult::Missing);
    EXPECT_EQ(messages_.shown.size(), 1);
    EXPECT_EQ(TimeTableWrite(none), TableWriteResult::Refused);
    EXPECT_FALSE(QFile::exists(StationTable()));

    ASSERT_TRUE(WriteBytes(ambrix::ProgramFolder() + QStringLiteral("Time.tbt"), WriterShapedTable()));
    TimeBandTables t;
    ASSERT_EQ(TimeTablesRead(t), TableReadResult::Complete);
    EXPECT_EQ(ReadBytes(StationTable()), WriterShapedTable());
    EXPECT_EQ(t.SonicBands[2].EveningStart, 17);

    // A table of another spelling is the table: it is read and rewritten,
    // not doubled.
    ASSERT_TRUE(QFile::rename(StationTable(), ambrix::CurrentJob().stationFolder + QStringLiteral("TIME.TBT")));
    TimeBandTables upper;
    ASSERT_EQ(TimeTablesRead(upper), TableReadResult::Complete);
    ASSERT_EQ(TimeTableWrite(upper), TableWriteResult::Written);
    EXPECT_FALSE(QFile::exists(StationTable()));
}

TEST_F(TimeBandTableTest, MonthListsShowTheMonthsHours) {
    TimeBandTables t;
    for (int m = 1; m <= 12; ++m) {
        t.AirBands[m] = {1, 12, 1, qint16(m), qint16(m + 10), 0, 0};
        t.WeatherBands[m] = {1, 12, 1, qint16(m + 1), qint16(m + 20), 0, 0};
    }
    QLineEdit boxes[4];
    const std::array<QLineEdit*, 4> txtTime = {&boxes[0], &boxes[1], &boxes[2], &boxes[3]};
    cmbMonth_Click(0, 0, t, txtTime);  // January of the air page
    EXPECT_EQ(boxes[0].text(), QStringLiteral("1"));
    EXPECT_EQ(boxes[1].text(), QStringLiteral("11"));
    EXPECT_EQ(boxes[2].text(), QString());
    cmbMonth_Click(1, 11, t, txtTime);  // December of the weather page
    EXPECT_EQ(boxes[2].text(), QStringLiteral("13"));
    EXPECT_EQ(boxes[3].text(), QStringLiteral("32"));
    EXPECT_EQ(boxes[0].text(), QStringLiteral("1"));
    // No entry chosen, or none of the twelve: nothing changes.
    cmbMonth_Click(0, -1, t, txtTime);
    cmbMonth_Click(1, 12, t, txtTime);
    cmbMonth_Click(2, 3, t, txtTime);
    EXPECT_EQ(boxes[0].text(), QStringLiteral("1"));
    EXPECT_EQ(boxes[3].text(), QStringLiteral("32"));
}

}  // namespace
}  // namespace garvel

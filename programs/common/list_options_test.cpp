// The list-options file: its layout, the presets and drops of the reading,
// a read-and-write round trip, and what the writer refuses.
#include "list_options.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common_test_support.h"
#include "default_job.h"
#include "program_start.h"
#include "text_codec.h"

namespace ambrix {
namespace {

QStringList FileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString text = FromCp932(file.readAll());
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n"))) << "every line ends with CR LF";
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

void WriteLines(const QString& path, const QStringList& lines, const char* lineEnd = "\r\n") {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const QString& line : lines) file.write(ToCp932(line) + lineEnd);
}

// The number of the first line of report e (1 to 30) of group g (1 to 10).
int ReportLine(int g, int e) { return 15 + (g - 1) * 91 + 1 + (e - 1) * 3 + 1; }

// A file in the writer's own form with a value of its own on every line:
// reserved filter integers, class bound 0, station-set numbers, own station
// sets and texts included.
QStringList FullFile() {
    QStringList lines = {"2004,6,1", "2004,6,1", "2004,6,1", "2004,6,30", "2004,4,1", "2005,3,31",
                         "2004,1,1", "2004,12,31", "22,6", "0.4", "-1,0.5,1.5,2,4,6,8",
                         "3,5,10,4",       // precipitation, with its reserved integers
                         "0,1,8,0",        // wind direction
                         "-2,0.3,12.5,7",  // wind speed
                         "1"};
    for (int g = 1; g <= 10; ++g) {
        lines << QStringLiteral("%1,%2").arg(g % 7).arg(g + 20);
        for (int e = 1; e <= 30; ++e) {
            lines << QStringLiteral("%1,%2,%3,%4").arg((g + e) % 2).arg(int(e % 3 == 0)).arg(int(g == e)).arg(int(e % 5 == 1));
            lines << QString::number((g + e) % 4);
            QStringList values;
            for (int i = 0; i < 50; ++i) values << QString::number((g * 100 + e * 7 + i * 13) % 997 - 300);
            lines << values.join(u',');
        }
    }
    lines << "2"
          << "3,0,0,2,0,1,0,0,0,0,0"
          << "2,1,1,2,2,0,0,0,0,0,0"
          << "1,0,2,0,0,0,0,0,0,0,0"
          << "2" << QStringLiteral("101,\"北局\"") << "205,\"ABC\"";
    return lines;
}

class ListOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkpath("Work01"));
        ASSERT_TRUE(QDir(dir_.path()).mkpath("Program"));
        savedJob_ = CurrentJob();
        savedProgram_ = ProgramFolder();
        CurrentJob().workFolder = Work();
        ProgramFolderSet(dir_.filePath("Program") + u'/');
    }
    void TearDown() override {
        CurrentJob() = savedJob_;
        ProgramFolderSet(savedProgram_);
    }
    QString Work() const { return dir_.filePath("Work01") + u'/'; }

    QTemporaryDir dir_;
    JobEntry savedJob_;
    QString savedProgram_;
    testing::RecordingSink sink_;
};

TEST_F(ListOptionsTest, AnEmptyRecordWritesTheWholeLayout) {
    ListOptions record;
    ASSERT_EQ(ListOptWrite(record, "List.opt"), ListOptWriteResult::Ok);
    const QStringList lines = FileLines(Work() + "List.opt");
    ASSERT_EQ(lines.size(), 928);  // 15 + 10 x 91 + 1 + 1 + 1
    EXPECT_EQ(lines[0], "1899,12,30");  // the date of day number 0
    EXPECT_EQ(lines[8], "0,0");
    EXPECT_EQ(lines[10], "0,0,0,0,0,0,0");
    EXPECT_EQ(lines[11], "0,0,0,0");
    EXPECT_EQ(lines[15], "0,0");            // group 1's values
    EXPECT_EQ(lines[16], "0,0,0,0");        // report 1's period flags
    EXPECT_EQ(lines[17], "0");              // its station-set number
    EXPECT_EQ(lines[18].count(u','), 49);   // its 50 condition values
    EXPECT_EQ(lines[925], "0");             // station-set count
    EXPECT_EQ(lines[926], "0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(lines[927], "0");             // text-condition count
}

TEST_F(ListOptionsTest, ReadingThenWritingKeepsSettingsAndReportBlocks) {
    const QStringList original = FullFile();
    WriteLines(Work() + "List.opt", original);
    ListOptions record;
    // Left from an earlier run: the reading must clear these.
    record.stationSets[3].count = 4;
    record.texts[1] = {101, "old"};
    ListOptRead(record);

    EXPECT_EQ(record.periodStart[kPeriodFiscalYear], QDate(2004, 4, 1));
    EXPECT_EQ(record.periodEnd[kPeriodFiscalYear], QDate(2005, 3, 31));
    EXPECT_EQ(record.specialStart, 22);
    EXPECT_DOUBLE_EQ(record.calmSpeed, 0.4);
    EXPECT_DOUBLE_EQ(record.windClass[0], -1.0);
    // Lines 12 to 14 hold the filters by meaning.
    EXPECT_EQ(record.filters[kFilterPrecipitation].reservedA, 3);
    EXPECT_DOUBLE_EQ(record.filters[kFilterPrecipitation].lower, 5.0);
    EXPECT_EQ(record.filters[kFilterPrecipitation].reservedB, 4);
    EXPECT_DOUBLE_EQ(record.filters[kFilterWindDirection].upper, 8.0);
    EXPECT_DOUBLE_EQ(record.filters[kFilterWindSpeed].lower, 0.3);
    EXPECT_EQ(record.groups[3].closingValue, 3);
    EXPECT_EQ(record.groups[3].entryCounter, 23);
    EXPECT_EQ(record.Selection(2, 2)[kSelPeriodFlags + 2], 1);  // g == e
    EXPECT_EQ(record.Selection(10, 30)[49], (1000 + 210 + 49 * 13) % 997 - 300);
    // Own station sets and texts are never read.
    for (int g = 1; g <= 10; ++g) {
        for (int e = 1; e <= 30; ++e) ASSERT_EQ(record.Selection(g, e)[kSelStationSet], 0) << g << " " << e;
    }
    EXPECT_EQ(record.stationSetCount, 0);
    EXPECT_EQ(record.stationSets[0].count, 0);
    EXPECT_EQ(record.stationSets[0].stations[1], 0);
    EXPECT_EQ(record.stationSets[3].count, 0);
    EXPECT_EQ(record.textCount, 0);
    EXPECT_TRUE(record.texts[1].text.isEmpty());

    ASSERT_EQ(ListOptWrite(record, "Desp.opt"), ListOptWriteResult::Ok);
    const QStringList written = FileLines(Work() + "Desp.opt");
    ASSERT_EQ(written.size(), 928);
    for (int line = 1; line <= 925; ++line) {
        const int inGroup = (line - 16) % 91;  // 0 the group line, then three lines per report
        const bool stationSetLine = line > 15 && inGroup > 0 && (inGroup - 1) % 3 == 1;
        EXPECT_EQ(written[line - 1], stationSetLine ? QString("0") : original[line - 1]) << "line " << line;
    }
    EXPECT_EQ(written.mid(925), QStringList({"0", "0,0,0,0,0,0,0,0,0,0,0", "0"}));
}

TEST_F(ListOptionsTest, ReaderTakesLfLinesShortFractionsAndRollsDatesOver) {
    QStringList lines = FullFile();
    lines[0] = "2009,13,1";  // month 13: January of the next year
    lines[1] = "2009,3,0";   // day 0: the last day of February
    lines[9] = ".4";
    WriteLines(Work() + "List.opt", lines, "\n");
    ListOptions record;
    ListOptRead(record);
    EXPECT_EQ(record.periodStart[kPeriodDay], QDate(2010, 1, 1));
    EXPECT_EQ(record.periodEnd[kPeriodDay], QDate(2009, 2, 28));
    EXPECT_DOUBLE_EQ(record.calmSpeed, 0.4);
    EXPECT_EQ(record.groups[10].entryCounter, 30);  // the last group was reached
}

TEST_F(ListOptionsTest, AFaultStopsTheReadingAndKeepsWhatWasRead) {
    QStringList lines = FullFile();
    lines[ReportLine(2, 1) + 1] = "1,x,3";  // a condition line of group 2 that is not numbers
    WriteLines(Work() + "List.opt", lines);
    ListOptions record;
    record.calmSpeed = 9.0;
    record.Selection(5, 5)[kSelPeriodFlags] = 1;
    record.stationSetCount = 2;  // not reached: the station sets keep what they held
    ListOptRead(record);
    EXPECT_DOUBLE_EQ(record.calmSpeed, 0.4);                     // read
    EXPECT_EQ(record.Selection(1, 30)[kSelStationSet], (1 + 30) % 4);  // read, and not dropped
    EXPECT_EQ(record.Selection(5, 5)[kSelPeriodFlags], 0);       // preset, never read
    EXPECT_EQ(record.stationSetCount, 2);
}

TEST_F(ListOptionsTest, WithoutAnyFileTheRecordKeepsThePresets) {
    ListOptions record;
    record.specialStart = 5;
    record.filters[kFilterWindSpeed] = {1, 2, 3.0, 4.0};
    record.Selection(4, 7)[kSelPeriodFlags + 1] = 1;
    record.Selection(4, 7)[50] = 9;
    record.calmSpeed = 0.7;
    ListOptRead(record);
    EXPECT_FALSE(QFile::exists(Work() + "List.opt"));
    EXPECT_EQ(sink_.shown.size(), 1);  // only the copy's own failure is told
    EXPECT_EQ(record.specialStart, -1);
    EXPECT_DOUBLE_EQ(record.filters[kFilterWindSpeed].lower, -1.0);
    EXPECT_DOUBLE_EQ(record.filters[kFilterWindSpeed].upper, -1.0);
    EXPECT_EQ(record.filters[kFilterWindSpeed].reservedA, 1);
    EXPECT_EQ(record.Selection(4, 7)[kSelPeriodFlags + 1], 0);
    EXPECT_EQ(record.Selection(4, 7)[50], 0);
    EXPECT_DOUBLE_EQ(record.calmSpeed, 0.7);  // not preset
}

TEST_F(ListOptionsTest, TheProgramFoldersMasterIsCopiedFirst) {
    QStringList master = FullFile();
    master[14] = "2";
    WriteLines(dir_.filePath("Program/List.opt"), master);
    ListOptions record;
    ListOptRead(record);
    EXPECT_TRUE(QFile::exists(Work() + "List.opt"));
    EXPECT_TRUE(sink_.shown.isEmpty());
    EXPECT_EQ(record.dataKind, 2);
    EXPECT_EQ(record.Selection(1, 2)[kSelStationSet], 0);
}

TEST_F(ListOptionsTest, TheSampleJobsMasterReadsWithThePresets) {
    const QString sample = QStringLiteral(AMBRIX_SOURCE_DIR "/sample/");
    ASSERT_TRUE(QFile::exists(sample + "List.opt")) << "the checkout has lost the sample job's master List.opt";
    ProgramFolderSet(sample);
    ListOptions record;
    ListOptRead(record);
    const QStringList master = FileLines(sample + "List.opt");
    ASSERT_EQ(master.size(), 928);
    // What the file holds comes through; what it holds of own sets does not.
    const QStringList dayStart = master[0].split(u',');
    EXPECT_EQ(record.periodStart[kPeriodDay], QDate(dayStart[0].toInt(), dayStart[1].toInt(), dayStart[2].toInt()));
    EXPECT_EQ(record.specialStart, master[8].split(u',')[0].toInt());
    EXPECT_EQ(record.dataKind, master[14].toInt());
    EXPECT_EQ(record.stationSetCount, 0);
    EXPECT_EQ(record.textCount, 0);
    ASSERT_EQ(ListOptWrite(record, "List.opt"), ListOptWriteResult::Ok);
    EXPECT_EQ(FileLines(Work() + "List.opt").mid(0, 15), master.mid(0, 15));
}

// The common conditions written alone: lines 9 to 14 from the record, the
// others as the file has them, LF ends and a last line without one included.
TEST_F(ListOptionsTest, TheCommonLinesAloneAreRewritten) {
    const QStringList original = FullFile();
    WriteLines(Work() + "List.opt", original, "\n");
    QFile file(Work() + "List.opt");
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("9,9");  // no line end at all
    file.close();
    ListOptions record;
    ListOptRead(record);  // drops the sets and texts of the file
    record.specialStart = record.specialEnd = -1;
    record.calmSpeed = 0.25;
    record.filters[kFilterWindSpeed].lower = 1.5;
    record.periodStart[kPeriodDay] = QDate(2010, 1, 1);  // not the window's to write
    ASSERT_EQ(ListOptCommonWrite(record, "List.opt"), ListOptWriteResult::Ok);
    QStringList expected = original;
    expected[8] = "-1,-1";
    expected[9] = "0.25";
    expected[13] = "-2,1.5,12.5,7";
    QFile back(Work() + "List.opt");
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), ToCp932(expected.join(u'\n') + QStringLiteral("\n9,9")));

    // Without a file there is nothing to keep: the record is written whole.
    ASSERT_TRUE(QFile::remove(Work() + "List.opt"));
    ASSERT_EQ(ListOptCommonWrite(record, "List.opt"), ListOptWriteResult::Ok);
    EXPECT_EQ(FileLines(Work() + "List.opt").size(), 928);
}

TEST_F(ListOptionsTest, OnlyWhatTheFileCarriesIsWritten) {
    ListOptions record;
    record.Selection(1, 1)[50] = 77;
    record.Selection(1, 1)[56] = 88;
    record.stationSetCount = 1;
    record.stationSets[1] = {6, {10, 11, 12, 13, 14, 15}, {0, 1, 2, 0, 1, 2}};
    record.textCount = 2;
    record.texts[1] = {1203, QStringLiteral("南局の昼間")};
    record.texts[2] = {1204, QStringLiteral("ABCDEFGHIJKLMNOPQRS")};  // 19 bytes
    ASSERT_EQ(ListOptWrite(record, "List.opt"), ListOptWriteResult::Ok);
    const QStringList lines = FileLines(Work() + "List.opt");
    ASSERT_EQ(lines.size(), 931);
    EXPECT_FALSE(lines[18].contains("77"));
    EXPECT_EQ(lines[16], "0,0,0,0");
    EXPECT_EQ(lines[925], "1");
    EXPECT_EQ(lines[927], "5,10,0,11,1,12,2,13,0,14,1");  // five of the six stations
    EXPECT_EQ(lines[928], "2");
    EXPECT_EQ(lines[929], QStringLiteral("1203,\"南局の昼間\""));
    EXPECT_EQ(lines[930], "1204,\"ABCDEFGHIJKLMNOPQRS\"");
}

TEST_F(ListOptionsTest, AStationIsWrittenOnceInASet) {
    ListOptions record;
    // The main window's list with station 1 added three times.
    record.stationSets[0] = {5, {0, 2, 0, 1, 0, 0}, {0, 0, 0, 0, 0, 0}};
    // An own set: the same station at two measurement points is two columns.
    record.stationSetCount = 1;
    record.stationSets[1] = {4, {3, 3, 3, 4, 0, 0}, {0, 1, 0, 2, 0, 0}};
    ASSERT_EQ(ListOptWrite(record, "List.opt"), ListOptWriteResult::Ok);
    const QStringList lines = FileLines(Work() + "List.opt");
    ASSERT_EQ(lines.size(), 929);
    EXPECT_EQ(lines[926], "3,0,0,2,0,1,0,0,0,0,0");
    EXPECT_EQ(lines[927], "3,3,0,3,1,4,2,0,0,0,0");
}

TEST_F(ListOptionsTest, WhatTheEngineCannotHoldIsRefusedAndNothingIsWritten) {
    auto withTexts = [](std::initializer_list<QString> texts) {
        ListOptions r;
        for (const QString& t : texts) r.texts[++r.textCount].text = t;
        return r;
    };
    ListOptions tenSets;
    tenSets.stationSetCount = 10;  // the engine holds sets 0 to 9
    ListOptions elevenTexts;
    elevenTexts.textCount = 11;
    struct Case {
        const char* why;
        ListOptions record;
        ListOptWriteResult want;
    };
    const Case cases[] = {
        {"ten own sets", tenSets, ListOptWriteResult::TooManyStationSets},
        {"eleven texts", elevenTexts, ListOptWriteResult::TooManyTexts},
        {"20 bytes", withTexts({QStringLiteral("北局北局北局北局北局")}), ListOptWriteResult::TextTooLong},
        {"a comma", withTexts({"a,b"}), ListOptWriteResult::TextUnwritable},
        {"a quote", withTexts({"ok", "a\"b"}), ListOptWriteResult::TextUnwritable},
        {"no CP932 form", withTexts({QStringLiteral("局\U0001F600")}), ListOptWriteResult::TextUnwritable},
    };
    WriteLines(Work() + "List.opt", {"kept"});
    for (const Case& c : cases) {
        EXPECT_EQ(ListOptWrite(c.record, "List.opt"), c.want) << c.why;
        EXPECT_FALSE(ListOptWriteMessage(c.want).isEmpty()) << c.why;
        EXPECT_EQ(FileLines(Work() + "List.opt"), QStringList{"kept"}) << c.why;
    }
    EXPECT_EQ(ListOptWrite(ListOptions{}, "../List.opt"), ListOptWriteResult::BadFileName);
}

}  // namespace
}  // namespace ambrix

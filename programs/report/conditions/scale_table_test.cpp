// The scale choice table: the fields and labels of a choice by code, the
// lines of one code, the refused tables, the master copy, and the sample's
// "Scale.opt" holding choices of the sample's table with their very labels.
#include "scale_table.h"

#include <gtest/gtest.h>

#include <QFile>

#include "common_test_support.h"
#include "default_job.h"

namespace garvel {
namespace {

using ambrix::testing::ReadBytes;
using ambrix::testing::WriteBytes;

const QString kSampleTable = QStringLiteral(AMBRIX_SOURCE_DIR "/sample/Data01/Scale.tbt");
const QString kSampleOpt = QStringLiteral(AMBRIX_SOURCE_DIR "/sample/Work01/Scale.opt");
const QByteArray kHeader = "CODE VALUE1    VALUE2    VALUE3    VALUE4    VALUE5    VALUE6\r\n";

class ScaleTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.valid());
        ambrix::JobDefaultsSet();
    }
    QString StationTable() const { return ambrix::CurrentJob().stationFolder + QStringLiteral("Scale.tbt"); }
    QString MasterTable() const { return ambrix::ProgramFolder() + QStringLiteral("Scale.tbt"); }

    ambrix::testing::RecordingSink messages_;
    ambrix::testing::ProgramFolderFixture folder_;
};

// One table line: the code in five columns, each value in ten.
QByteArray Line(int code, const std::vector<const char*>& fields) {
    QByteArray line = QByteArray::number(code).rightJustified(5, ' ');
    for (const char* f : fields) line += QByteArray(f).rightJustified(10, ' ');
    return line + "\r\n";
}

struct LabelCase {
    int code;
    std::vector<const char*> fields;
    const char* label;
};

TEST_F(ScaleTableTest, LabelsByCode) {
    const std::vector<LabelCase> cases = {
        {5, {"0", "0.1", "0.01"}, "0.100   0.010"},
        {12, {"0", "30", "5"}, "30.000   5.000"},
        {13, {"0", "30", "5"}, " 30.0     5.0"},
        {14, {"-10", "40", "5"}, "-10.0 ～   40.0"},
        {17, {"900", "1050", "10"}, "900.0 ～  1050.0"},
        {105, {"0", "100", "10"}, "100.0    10.0"},
        {1000, {"30", "80", "10"}, " 80.0    10.0"},
        {203, {"0", "60", "0"}, " 60.0"},
        {601, {"0", "25", "0"}, " 25.0"},
        {300, {"300", "400", "500"}, "300.0   400.0   500.0"},
        {411, {"0", "50", "10"}, "  0.0 ～   50.0    10.0"},
        {1002, {"30", "80", "10"}, " 30.0 ～   80.0    10.0"},
        {1100, {"30", "80", "10"}, " 30.0 ～   80.0    10.0"},
        {1200, {"30", "80", "10"}, " 30.0 ～   80.0    10.0"},
        {1005, {"30", "80", "10", "20", "70", "5"}, " 30.0 ～   80.0    10.0 ～   20.0    70.0 ～    5.0"},
        {19, {"1", "2", "3"}, ""},
        {700, {"1", "2", "3"}, ""},
    };
    for (const LabelCase& c : cases) {
        ASSERT_TRUE(WriteBytes(StationTable(), kHeader + Line(c.code, c.fields)));
        ScaleChoiceTable table;
        ASSERT_TRUE(ScaleTableRead(c.code, table)) << c.code;
        ASSERT_EQ(table.Count, 1) << c.code;
        EXPECT_EQ(table.Choices[1].label, QString::fromUtf8(c.label)) << c.code;
    }
}

TEST_F(ScaleTableTest, ValuesOfTheFields) {
    ASSERT_TRUE(WriteBytes(StationTable(), kHeader + Line(5, {"0", "0.1", "0.01", "7", "8", "9"}) +
                                               Line(1005, {"30", "80", "10", "20", "70", "5"}) +
                                               Line(6, {"x", "2.5", "abc"})));
    ScaleChoiceTable table;
    ASSERT_TRUE(ScaleTableRead(5, table));
    // Only code 1005 reads the last three fields.
    EXPECT_EQ(table.Choices[1].values, (std::array<float, 6>{0.0f, 0.1f, 0.01f, 0.0f, 0.0f, 0.0f}));
    ASSERT_TRUE(ScaleTableRead(1005, table));
    EXPECT_EQ(table.Choices[1].values, (std::array<float, 6>{30, 80, 10, 20, 70, 5}));
    // A field that is no number reads as 0.
    ASSERT_TRUE(ScaleTableRead(6, table));
    EXPECT_EQ(table.Choices[1].values, (std::array<float, 6>{0.0f, 2.5f, 0.0f, 0, 0, 0}));
    // Choice 0 stays empty.
    EXPECT_EQ(table.Choices[0].label, QString());
    EXPECT_EQ(table.Choices[0].values, (std::array<float, 6>{}));
}

TEST_F(ScaleTableTest, OnlyTheLinesOfTheCodeInOrder) {
    ASSERT_TRUE(WriteBytes(StationTable(), kHeader + Line(0, {"0", "0.05", "0.01"}) + Line(1, {"0", "0.2", "0.05"}) +
                                               Line(1, {"0", "0.5", "0.1"}) + Line(2, {"0", "1", "0.2"}) +
                                               Line(1, {"0", "9", "1"})));
    ScaleChoiceTable table;
    ASSERT_TRUE(ScaleTableRead(1, table));
    // The lines of a code stand together: a later line of it is not read.
    ASSERT_EQ(table.Count, 2);
    EXPECT_EQ(table.Choices[1].label, QStringLiteral("0.200   0.050"));
    EXPECT_EQ(table.Choices[2].label, QStringLiteral("0.500   0.100"));
    // A code without lines has no choices, and the reading succeeds.
    ASSERT_TRUE(ScaleTableRead(400, table));
    EXPECT_EQ(table.Count, 0);
}

TEST_F(ScaleTableTest, RefusedTables) {
    ScaleChoiceTable table;
    // Missing in both folders: false, without a message.
    EXPECT_FALSE(ScaleTableRead(1, table));
    EXPECT_TRUE(messages_.shown.isEmpty());

    QByteArray text = kHeader;
    for (int c = 0; c < 10; ++c) text += Line(7, {"0", "1", "1"});
    ASSERT_TRUE(WriteBytes(StationTable(), text));
    ASSERT_TRUE(ScaleTableRead(7, table));
    EXPECT_EQ(table.Count, 10);
    // An eleventh choice refuses the code.
    ASSERT_TRUE(WriteBytes(StationTable(), text + Line(7, {"0", "2", "1"})));
    EXPECT_FALSE(ScaleTableRead(7, table));
    EXPECT_EQ(table.Count, 0);
}

TEST_F(ScaleTableTest, MasterIsCopiedWhenMissing) {
    ASSERT_TRUE(WriteBytes(MasterTable(), kHeader + Line(1002, {"30", "80", "10"})));
    ScaleChoiceTable table;
    ASSERT_TRUE(ScaleTableRead(1002, table));
    EXPECT_EQ(table.Count, 1);
    EXPECT_EQ(ReadBytes(StationTable()), ReadBytes(MasterTable()));
}

// Every entry of the sample's "Scale.opt" is a choice of its code in the
// sample's table, values and label as the table gives them. The wind-rose
// maxima were chosen to fit the sample's data, as was NO2's change-graph
// scale (code 3: its second choice, 0.2 ppm, holds the real hours of
// station 1, which pass 0.1 ppm); every other entry holds its code's first
// choice.
TEST_F(ScaleTableTest, SampleScaleOptHoldsChoicesOfTheTable) {
    ASSERT_TRUE(QFile::exists(kSampleTable) && QFile::exists(kSampleOpt)) << "the checkout has lost the sample's scale files";
    ASSERT_TRUE(QFile::copy(kSampleTable, StationTable()));
    ambrix::ScaleOptions record;
    ASSERT_TRUE(ambrix::ScaleOptReadFile(record, kSampleOpt));
    struct Group {
        ambrix::ScaleEntry* first;
        int count;
        int code;
        bool chosen;
    };
    std::vector<Group> groups = {{record.airChange.data(), 13, 0, false},    {record.airScatter.data(), 13, 100, false},
                                 {record.airHighValue.data(), 13, 200, false}, {record.airWindRose.data(), 13, 300, true},
                                 {record.weatherChange.data(), 6, 13, false},  {record.waterChange.data(), 12, 400, false},
                                 {record.waterScatter.data(), 12, 500, false}, {record.waterTargets.data(), 2, 600, false},
                                 {&record.vibration[0], 1, 1100, false},       {&record.lowFrequency[0], 1, 1200, false}};
    constexpr int kNo2ChangeGraph = 3;
    constexpr std::array<int, 6> kNoiseCodes = {1002, 1000, 1001, 1003, 1004, 1005};
    for (int i = 0; i < 6; ++i) groups.push_back({&record.noise[static_cast<size_t>(i)], 1, kNoiseCodes[static_cast<size_t>(i)], false});
    for (const Group& g : groups) {
        for (int i = 0; i < g.count; ++i) {
            const int code = g.code + i;
            const ambrix::ScaleEntry& entry = g.first[i];
            ScaleChoiceTable table;
            ASSERT_TRUE(ScaleTableRead(code, table)) << code;
            ASSERT_GE(table.Count, 1) << code;
            int match = 0;
            for (int c = 1; c <= table.Count && match == 0; ++c)
                if (table.Choices[static_cast<size_t>(c)].label == entry.label) match = c;
            ASSERT_NE(match, 0) << "code " << code << " label " << entry.label.toStdString();
            EXPECT_EQ(entry.values, table.Choices[static_cast<size_t>(match)].values) << code;
            if (!g.chosen) {
                EXPECT_EQ(match, code == kNo2ChangeGraph ? 2 : 1) << code;
            }
        }
    }
}

}  // namespace
}  // namespace garvel

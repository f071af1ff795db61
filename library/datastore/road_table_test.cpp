// road.tbt: the header's block tables, the limit rows of an area class per
// category and mode, the limits of an item, and damaged tables.
#include "road_table.h"

#include <gtest/gtest.h>

#include "item_codes.h"
#include "test_support.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

// Sub-block header: row count at 2-5, value count at 7-10, id at 12-15.
std::string Road() {
    std::string t;
    t += "Road table\r\n";
    t += "limits\r\n";
    t += "   2,   1,   2,   3,   4\r\n";  // noise: section 0 -> blocks 1 / 2, section 1 -> 3 / 4
    t += "   1,   5,   6\r\n";            // vibration
    t += "   1,   7,   8\r\n";            // low-frequency sound
    t += "A0\r\n";
    t += "    2    4    4\r\n";  // NO2 (item 4): two rows
    t += "  60,  40,  -1,  -1,\"" + Sjis("一般地域") + "\"\r\n";
    t += "  70,  50,  -1,  -1,\"" + Sjis("道路沿道") + "\"\r\n";
    t += "    1    2    7\r\n";  // SPM (item 7): two values, name right after
    t += "  10,  20,\"" + Sjis("粒子") + "\"\r\n";
    t += "N1\r\n";
    t += "    2    2    0\r\n";
    t += "  55,  45,  -1,  -1,\"" + Sjis("Ａ類型") + "\"\r\n";
    t += "  60,  50,  -1,  -1,\"" + Sjis("Ｂ類型") + "\"\r\n";
    t += "N2\r\n";
    t += "    2    3    0\r\n";
    t += "  65,  60,  55,  -1,\"" + Sjis("幹線Ａ") + "\"\r\n";
    t += "  70,  65,  60,  -1,\"" + Sjis("幹線Ｂ") + "\"\r\n";
    t += "W0\r\n";
    t += "    1    4 1001\r\n";
    t += "  58,  86,  -1,  -1,\"" + Sjis("類型なし") + "\"\r\n";
    t += "W1\r\n";
    t += "    2    4 1001\r\n";
    t += "  -1,  85,  65,  -1,\"AA\"\r\n";
    t += "  -1,  90,  60,  -1,\"A\"\r\n";
    t += "    2    4 1003\r\n";
    t += "   1,   2,   3,   4,\"AA\"\r\n";
    t += "   5,   6,   7,   8,\"A\"\r\n";
    return t;
}

struct RoadTableTest : ::testing::Test {
    TempDir dir;
    JobInFolder job{dir.path()};
    ListColumn r;
    std::string name;
    void SetUp() override { WriteBytes(dir / "road.tbt", Road()); }
    void ExpectLimits(int column, std::vector<int> want) {
        for (size_t k = 0; k < 5; ++k)
            EXPECT_EQ(r.limitPairs[k][column], k < want.size() ? want[k] : -999) << "pair " << k;
    }
};

TEST_F(RoadTableTest, HeaderTables) {
    const RoadHeader h = ReadRoadHeader();
    EXPECT_EQ(h.noise[0].mode0, 1);
    EXPECT_EQ(h.noise[0].mode1, 2);
    EXPECT_EQ(h.noise[1].mode1, 4);
    EXPECT_EQ(h.noise[2].mode0, -1);  // beyond the count
    EXPECT_EQ(h.vibration[0].mode1, 6);
    EXPECT_EQ(h.lowFrequency[0].mode0, 7);
}

TEST_F(RoadTableTest, AirRowsBySubBlock) {
    r.category = kClassAir;
    ASSERT_EQ(LoadRoadLimitRow(r, 0, 0, &name), 0);  // first sub-block
    ExpectLimits(0, {60, 40});
    EXPECT_EQ(r.rowCount, 2);
    EXPECT_EQ(r.count, 4);
    EXPECT_EQ(r.block, 4);
    EXPECT_EQ(name, Sjis("一般地域"));
    // A row with two values ends them at its name.
    ASSERT_EQ(LoadRoadLimitRow(r, 0, 7, &name), 0);
    ExpectLimits(0, {10, 20});
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(name, Sjis("粒子"));
    // No such sub-block before the next category letter.
    EXPECT_EQ(LoadRoadLimitRow(r, 0, 8, &name), -1);
    EXPECT_EQ(name, Sjis("(なし)"));
    ExpectLimits(0, {});
    r.section = 1;  // no block A1
    EXPECT_EQ(LoadRoadLimitRow(r, 0, 0, &name), -1);
}

TEST_F(RoadTableTest, LevelLimitsReadBothModes) {
    r.category = kClassNoise;
    r.noiseClass[0] = 0;  // row of mode 0 in block 1
    r.noiseClass[1] = 1;  // row of mode 1 in block 2
    LoadRoadLimits(r);
    ExpectLimits(0, {55, 45});
    ExpectLimits(1, {70, 65, 60});
    EXPECT_EQ(r.count, 3);

    // A negative class word gives no row.
    r.noiseClass[1] = -1;
    EXPECT_EQ(LoadRoadLimitRow(r, 1, 0, &name), -1);
    ExpectLimits(1, {});
    ExpectLimits(0, {55, 45});
    // A section the header has no pair for, and a row past the sub-block.
    r.noiseClass[1] = 0;
    r.section = 3;
    EXPECT_EQ(LoadRoadLimitRow(r, 1, 0, &name), -1);
    r.section = 0;
    r.noiseClass[0] = 5;
    EXPECT_EQ(LoadRoadLimitRow(r, 0, 0, &name), -1);
    // Vibration's blocks 5 and 6 do not exist.
    r.category = kClassVibration;
    EXPECT_EQ(LoadRoadLimitRow(r, 1, 0, &name), -1);
}

TEST_F(RoadTableTest, ItemLimitsInDisplayUnits) {
    double out[4];
    r.category = kClassAir;
    GetItemLimits(r, 4, out);  // NO2 is stored in thousandths
    EXPECT_DOUBLE_EQ(out[0], 0.06);
    EXPECT_DOUBLE_EQ(out[1], 0.04);
    EXPECT_EQ(out[2], -1.0);  // -1 on file: -999 in the request, -1.0 here
    EXPECT_EQ(r.limitPairs[2][0], -999);
    EXPECT_EQ(out[3], -1.0);

    // Water: mode 1, block 1 + section, row = water class, second values.
    r.category = kClassWater;
    r.waterClass = 1;
    GetItemLimits(r, 1001, out);
    EXPECT_EQ(out[0], -1.0);
    EXPECT_DOUBLE_EQ(out[1], 9.0);
    EXPECT_DOUBLE_EQ(out[2], 6.0);
    EXPECT_EQ(out[3], -1.0);
    r.waterClass = -1;  // no class: block 0, row 0
    GetItemLimits(r, 1001, out);
    EXPECT_DOUBLE_EQ(out[0], 5.8);
    EXPECT_DOUBLE_EQ(out[1], 8.6);

    // An item without a sub-block has no limits.
    r.category = kClassAir;
    GetItemLimits(r, 5, out);
    for (double v : out) EXPECT_EQ(v, -1.0);
}

TEST_F(RoadTableTest, Exports) {
    DataKey key{};
    key.category = kClassAir;
    char area[TOVRIN_AREA_NAME_SIZE];
    EXPECT_EQ(ReadRoadFileA(&key, 0, 7, area), 0);
    EXPECT_STREQ(area, Sjis("粒子").c_str());
    EXPECT_EQ(ReadRoadFileA(&key, 0, 9, area), -1);
    EXPECT_STREQ(area, Sjis("(なし)").c_str());

    double out[4] = {1, 2, 3, 4};
    key.category = kClassWater;
    EXPECT_EQ(ReadLimitA(&key, 1003, 0, 0, out), 0);  // class code = water class 0, block W1
    EXPECT_EQ(out[0], 1.0);
    EXPECT_EQ(out[3], 4.0);
    EXPECT_EQ(State().request.category, 0);  // the shared request is cleared
    EXPECT_EQ(State().request.limitPairs[0][1], 0);
    // Noise items are left alone.
    const double before[4] = {7, 7, 7, 7};
    std::copy(before, before + 4, out);
    key.category = kClassNoise;
    EXPECT_EQ(ReadLimitA(&key, 38, 12, 0, out), 0);
    EXPECT_EQ(out[0], 7.0);
    EXPECT_EQ(out[3], 7.0);
}

TEST_F(RoadTableTest, AJobTakesTheTableAsItFirstReadIt) {
    r.category = kClassAir;
    std::string changed = Road();
    changed.replace(changed.find("  60,  40,"), 10, "  61,  41,");
    changed.replace(changed.find("   2,   1,   2,"), 15, "   2,   9,   2,");
    {
        RoadTableHold hold;
        ASSERT_EQ(LoadRoadLimitRow(r, 0, 0, &name), 0);
        ExpectLimits(0, {60, 40});
        WriteBytes(dir / "road.tbt", changed);
        ASSERT_EQ(LoadRoadLimitRow(r, 0, 0, &name), 0);
        ExpectLimits(0, {60, 40});
        EXPECT_EQ(ReadRoadHeader().noise[0].mode0, 1);
    }
    // Outside a job every look reads the file.
    ASSERT_EQ(LoadRoadLimitRow(r, 0, 0, &name), 0);
    ExpectLimits(0, {61, 41});
    EXPECT_EQ(ReadRoadHeader().noise[0].mode0, 9);

    // A table missing when the job first looks is not kept as missing.
    fs::remove(dir / "road.tbt");
    MessageRecorder messages;
    RoadTableHold hold;
    EXPECT_EQ(LoadRoadLimitRow(r, 0, 0, &name), -1);
    EXPECT_EQ(messages.texts.size(), 1u);
    WriteBytes(dir / "road.tbt", Road());
    ASSERT_EQ(LoadRoadLimitRow(r, 0, 0, &name), 0);
    ExpectLimits(0, {60, 40});
}

TEST_F(RoadTableTest, DamagedTables) {
    const std::string damaged[] = {
        "",
        "t\nt\n   9,1\n",                                  // counts beyond the pairs given
        "t\nt\n\n\n\nA0\n",                                // block without sub-blocks
        "t\nt\n\n\n\nA0\n 9999    9    0\n  1,2\n",        // row count beyond the file
        "t\nt\n\n\n\nA0\n    1   99    0\n  1,2,3,4,5,6\n",  // value count beyond four
        "t\nt\n\n\n\nA0\n    1    4    0\nx,y,\"",           // non-numbers, open quote
    };
    MessageRecorder messages;
    for (const std::string& text : damaged) {
        WriteBytes(dir / "road.tbt", text);
        r = ListColumn{};
        r.category = kClassAir;
        LoadRoadLimitRow(r, 0, 0, &name);
        EXPECT_GE(r.count, 0);
        EXPECT_LE(r.count, 4);
        (void)ReadRoadHeader();
    }
    WriteBytes(dir / "road.tbt", damaged[4]);
    ASSERT_EQ(LoadRoadLimitRow(r, 0, 0, &name), 0);
    ExpectLimits(0, {1, 2, 3, 4});
    WriteBytes(dir / "road.tbt", damaged[5]);
    ASSERT_EQ(LoadRoadLimitRow(r, 0, 0, &name), 0);
    ExpectLimits(0, {0, 0});
    EXPECT_EQ(name, "");
    // Only the empty file is damaged text; it is named once.
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0].rfind("File Damaged :", 0), 0u) << messages.texts[0];

    fs::remove(dir / "road.tbt");
    r.limitPairs[0][0] = 5;
    EXPECT_EQ(LoadRoadLimitRow(r, 0, 0, &name), -1);
    ExpectLimits(0, {});
    EXPECT_EQ(messages.texts.size(), 2u);
}

}  // namespace
}  // namespace tovrin

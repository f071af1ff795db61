// Time bands: reading a category's section of time.tbt and the band of an
// hour, across midnight included.
#include "time_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "item_codes.h"
#include "test_support.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

// A section as the condition window writes it: the section line, then
// twelve band lines of which the count are used.
std::string Section(const std::string& head, std::vector<std::pair<int, int>> bands) {
    std::string s = head + "\r\n";
    bands.resize(12, {0, 0});
    for (auto [a, b] : bands) {
        char line[16];
        std::snprintf(line, sizeof line, "%4d,%4d\r\n", a, b);
        s += line;
    }
    return s;
}

std::string TimeTable() {
    return "== Time Table Ver2.0 ==\r\n" +
           Section("A 1  12    1", {{6, 18}, {6, 19}, {5, 19}, {5, 20}, {5, 20}, {4, 20}, {4, 20}, {5, 20},
                                    {5, 19}, {6, 18}, {6, 17}, {7, 17}}) +
           Section("A 2   1    2", {{6, 22}, {22, 6}, {8, 20}, {20, 8}}) +
           Section("N 1   4    1", {{6, 9}, {9, 18}, {18, 22}, {22, 6}}) +
           Section("N 2   4    2", {{6, 22}, {22, 6}, {8, 20}, {20, 8}}) +
           Section("V 1   6    1", {{0, 6}, {6, 8}, {8, 12}, {12, 18}, {18, 21}, {21, 24}}) +
           Section("S 1   2    1", {{8, 19}, {19, 8}});
}

struct TimeTableTest : ::testing::Test {
    TempDir dir;
    JobInFolder job{dir.path()};
    ListColumn r;
    int32_t starts[12] = {};
    int32_t ends[12] = {};
    void SetUp() override {
        WriteBytes(dir / "Time.tbt", TimeTable());
        r.bandStarts = starts;
        r.bandEnds = ends;
        r.noiseWindow[0] = 7;
        r.noiseWindow[1] = 19;
    }
    void Load(int category, int section) {
        r.category = category;
        r.section = section;
        r.count = -7;
        ASSERT_EQ(LoadTermBands(r), 0);
    }
    void ExpectPairs(std::vector<std::pair<int, int>> want) {
        for (size_t k = 0; k < want.size(); ++k) {
            EXPECT_EQ(r.bandPairs[k][0], want[k].first) << k;
            EXPECT_EQ(r.bandPairs[k][1], want[k].second) << k;
        }
    }
};

TEST_F(TimeTableTest, LevelBandsAndTheirWindow) {
    Load(kClassNoise, 0);
    EXPECT_EQ(r.count, 4);
    // The noise window follows the last band.
    ExpectPairs({{6, 9}, {9, 18}, {18, 22}, {22, 6}, {7, 19}});

    // Six bands do not fit beside the window: four are kept.
    Load(kClassVibration, 0);
    EXPECT_EQ(r.count, 4);
    ExpectPairs({{0, 6}, {6, 8}, {8, 12}, {12, 18}, {0, 23}});

    Load(kClassLowFrequency, 0);
    EXPECT_EQ(r.count, 2);
    ExpectPairs({{8, 19}, {19, 8}, {0, 23}});
}

TEST_F(TimeTableTest, TypeTwoSectionsPickAPairOfBands) {
    // Noise: the second class word chooses bands 3 and 4.
    r.noiseClass[1] = 0;
    Load(kClassNoise, 1);
    EXPECT_EQ(r.count, 2);
    ExpectPairs({{6, 22}, {22, 6}, {7, 19}});
    r.noiseClass[1] = 1;
    Load(kClassNoise, 1);
    ExpectPairs({{8, 20}, {20, 8}, {7, 19}});

    // Air: a count of 1 on the section line chooses bands 3 and 4.
    Load(kClassAir, 1);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(starts[0], 8);
    EXPECT_EQ(ends[1], 8);
}

TEST_F(TimeTableTest, MonthBandsGoToTheArrays) {
    Load(kClassAir, 0);
    EXPECT_EQ(r.count, 12);
    EXPECT_EQ(starts[0], 6);
    EXPECT_EQ(ends[0], 18);
    EXPECT_EQ(starts[11], 7);
    EXPECT_EQ(ends[11], 17);
    // Arrays smaller than the section bound the count.
    r.bandCapacity = 3;
    starts[3] = -1;
    Load(kClassAir, 0);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(starts[3], -1);
    // Without arrays nothing can be kept.
    r.bandStarts = nullptr;
    Load(kClassAir, 0);
    EXPECT_EQ(r.count, 0);
}

TEST_F(TimeTableTest, MissingSectionFileOrCategory) {
    Load(kClassWater, 0);
    EXPECT_EQ(r.count, 0);
    Load(kClassNoise, 5);
    EXPECT_EQ(r.count, 0);
    Load(42, 0);
    EXPECT_EQ(r.count, 0);
    // Damaged band lines read what they hold; the count stays.
    WriteBytes(dir / "Time.tbt", "title\nN 1   3    1\n  x,   4\n   5\n");
    Load(kClassNoise, 0);
    EXPECT_EQ(r.count, 3);
    ExpectPairs({{0, 0}, {5, 0}, {0, 0}, {7, 19}});
    fs::remove(dir / "Time.tbt");
    MessageRecorder messages;
    Load(kClassNoise, 0);
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(messages.texts.size(), 1u);
}

TEST(TimeBands, FindTermBand) {
    ListColumn r;
    r.count = 4;
    const int32_t pairs[5][2] = {{6, 9}, {9, 18}, {18, 22}, {22, 6}, {0, 23}};
    std::memcpy(r.bandPairs, pairs, sizeof pairs);
    struct Case {
        int hour, band, column;
    };
    // The band across midnight is last, so every hour no other band takes
    // falls to it; with the window 0 to 23 every hour is in the window.
    const Case allDay[] = {{0, 3, 4}, {3, 3, 4}, {5, 3, 4}, {6, 0, 4}, {8, 0, 4}, {9, 1, 4},
                           {17, 1, 4}, {18, 2, 4}, {21, 2, 4}, {22, 3, 4}, {23, 3, 4}};
    for (const Case& c : allDay) {
        int32_t band = -1, column = -1;
        FindTermBand(r, c.hour, band, column);
        EXPECT_EQ(band, c.band) << c.hour;
        EXPECT_EQ(column, c.column) << c.hour;
    }
    // A window of 7 to 19: the end hour is outside it.
    r.bandPairs[4][0] = 7;
    r.bandPairs[4][1] = 19;
    const Case window[] = {{6, 0, 5}, {7, 0, 4}, {18, 2, 4}, {19, 2, 5}};
    for (const Case& c : window) {
        int32_t band = -1, column = -1;
        FindTermBand(r, c.hour, band, column);
        EXPECT_EQ(band, c.band) << c.hour;
        EXPECT_EQ(column, c.column) << c.hour;
    }
    // One band or none: band 0.
    r.count = 1;
    r.bandPairs[1][0] = 0;
    r.bandPairs[1][1] = 23;
    int32_t band = -1, column = -1;
    FindTermBand(r, 12, band, column);
    EXPECT_EQ(band, 0);
    EXPECT_EQ(column, 1);
    // A count beyond the pairs never reads past them.
    r.count = 99;
    FindTermBand(r, 12, band, column);
    EXPECT_LE(band, 3);
}

TEST(TimeBands, ExportRunsOnTheSharedRequest) {
    TempDir dir;
    JobInFolder job(dir.path());
    WriteBytes(dir / "time.tbt", TimeTable());
    DataKey key{};
    key.category = kClassNoise;
    EXPECT_EQ(ReadTermFormatA(&key), 0);
    EXPECT_EQ(State().request.count, 4);
    EXPECT_EQ(State().request.bandPairs[3][0], 22);
    ExclusiveCall running;
    EXPECT_EQ(ReadTermFormatA(&key), TOVRIN_BUSY);
}

}  // namespace
}  // namespace tovrin

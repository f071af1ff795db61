// The report program's time-band writer against the library's band reader:
// every block the window writes is read by the reports with the hours the
// window holds. Linked with the library's internal objects, as the library's
// own tests are.
#include <gtest/gtest.h>

#include "common_test_support.h"
#include "default_job.h"
#include "item_codes.h"
#include "time_band_table.h"
#include "time_table.h"

namespace garvel {
namespace {

// Hours that differ in every field of every element the writer writes.
TimeBandTables DistinctTables() {
    TimeBandTables t;
    for (int m = 1; m <= 12; ++m) {
        t.AirBands[m] = {1, 12, 1, qint16(m % 6), qint16(12 + m % 9), 0, 0};
        t.WeatherBands[m] = {1, 12, 1, qint16(1 + m % 5), qint16(13 + m % 7), 0, 0};
    }
    t.NoiseBands[1] = {0, 2, 1, 6, 22, 0, 0};
    t.NoiseBands[3] = {2, 4, 1, 7, 20, 5, 18};
    t.NoiseBands[4] = {3, 4, 1, 8, 21, 6, 19};
    t.NoiseBands[5] = {4, 2, 1, 9, 23, 0, 0};
    t.SonicBands[2] = {1, 4, 1, 10, 22, 4, 17};
    t.VibrationBands[2] = {1, 2, 1, 8, 19, 0, 0};
    t.VibrationBands[3] = {2, 4, 1, 7, 21, 3, 16};
    t.VibrationBands[4] = {3, 2, 1, 6, 20, 0, 0};
    t.VibrationBands[5] = {4, 2, 1, 5, 18, 0, 0};
    t.readWhole = true;
    return t;
}

struct Pair {
    int start, end;
    bool operator==(const Pair&) const = default;
};

std::vector<Pair> TwoBands(const TimeBandRecord& e) { return {{e.DayStart, e.NightStart}, {e.NightStart, e.DayStart}}; }
std::vector<Pair> FourBands(const TimeBandRecord& e) {
    return {{e.MorningStart, e.DayStart},
            {e.DayStart, e.EveningStart},
            {e.EveningStart, e.NightStart},
            {e.NightStart, e.MorningStart}};
}

TEST(TimeTableEngine, TheLibraryReadsTheBandsTheWindowWrote) {
    ambrix::testing::ProgramFolderFixture folder;
    ASSERT_TRUE(folder.valid());
    ASSERT_EQ(ambrix::JobDefaultsSet(), ambrix::JobSetup::Ok);
    const TimeBandTables t = DistinctTables();
    ASSERT_EQ(TimeTableWrite(t), TableWriteResult::Written);

    // Air and weather: one band per month, from element 1's block.
    for (auto [category, months] : {std::pair{tovrin::kClassAir, &t.AirBands}, {tovrin::kClassC, &t.WeatherBands}}) {
        int32_t starts[12] = {}, ends[12] = {};
        tovrin::ListColumn r;
        r.category = category;
        r.section = 0;  // the block of code 1
        r.bandStarts = starts;
        r.bandEnds = ends;
        tovrin::LoadTermBands(r);
        ASSERT_EQ(r.count, 12) << category;
        for (int m = 1; m <= 12; ++m) {
            EXPECT_EQ(starts[m - 1], (*months)[m].DayStart) << category << " month " << m;
            EXPECT_EQ(ends[m - 1], (*months)[m].NightStart) << category << " month " << m;
        }
    }

    // Level categories: the library's section s is the block of code s + 1.
    struct Case {
        int32_t category, section;
        std::vector<Pair> expected;
        const char* why;
    };
    const Case cases[] = {
        {tovrin::kClassNoise, 0, TwoBands(t.NoiseBands[1]), "\"N 1\" carries noise element 1"},
        {tovrin::kClassNoise, 1, FourBands(t.NoiseBands[3]), "noise element 3"},
        {tovrin::kClassNoise, 2, FourBands(t.NoiseBands[4]), "noise element 4"},
        {tovrin::kClassNoise, 3, TwoBands(t.NoiseBands[5]), "noise element 5"},
        {tovrin::kClassLowFrequency, 0, FourBands(t.SonicBands[2]), "low-frequency element 2"},
        {tovrin::kClassVibration, 0, TwoBands(t.VibrationBands[2]), "vibration element 2"},
        {tovrin::kClassVibration, 1, FourBands(t.VibrationBands[3]), "vibration element 3"},
        {tovrin::kClassVibration, 2, TwoBands(t.VibrationBands[4]), "vibration element 4"},
        {tovrin::kClassVibration, 3, TwoBands(t.VibrationBands[5]), "vibration element 5"},
    };
    for (const Case& c : cases) {
        tovrin::ListColumn r;
        r.category = c.category;
        r.section = c.section;
        tovrin::LoadTermBands(r);
        ASSERT_EQ(r.count, static_cast<int32_t>(c.expected.size())) << c.why;
        for (size_t k = 0; k < c.expected.size(); ++k)
            EXPECT_EQ((Pair{r.bandPairs[k][0], r.bandPairs[k][1]}), c.expected[k]) << c.why << " band " << k;
    }
}

}  // namespace
}  // namespace garvel

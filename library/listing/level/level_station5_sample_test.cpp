// The vibration and low-frequency menus of the sample job on the data of
// station 5: a page of each form whose layout was drawn for these menus
// (the day table of hourly values at the normal page size, the four time
// bands of low-frequency sound in reports 3, 4, 6, 11, 14 and 16, report 3's
// pages of one item each) compared with a page checked by hand once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/level_sample_test_support.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

// Groups 4 (index 3, category V) and 7 (index 6, category S), each with
// the level reports 0 to 16 at entries 0 to 16 and report 109 at entry 17.
constexpr int kVibrationGroup = 3;
constexpr int kVibrationCategory = 3;
constexpr int kLowFrequencyGroup = 6;
constexpr int kLowFrequencyCategory = 4;
constexpr int kEntries = 18;
// Station 5 is the fifth of the station table.
constexpr int kStation5 = 4;

class LevelStation5Sample : public LevelSampleTest {
protected:
    void SetUp() override { SetUpJob({"200306.05T", "200306.05R", "200404.05T"}); }

    std::vector<DrawPage> Run(int group, int category, int entry, int r, const std::string& start,
                              const std::string& end, const std::vector<int>& flagged) {
        ListOptionLines o = Options();
        o.DataKind(1);
        o.Group(group, category, kEntries);
        o.Stations({kStation5});
        o.Period(r, start, end);
        o.Run(group, entry, r, flagged);
        return Pages(o);
    }
};

TEST_F(LevelStation5Sample, EachFormMatchesItsPageCheckedByHand) {
    struct Kept {
        const char* what;
        int group, category, entry, r;
        const char *start, *end;
        std::vector<int> flagged;
        size_t pages;
        size_t page;  // the page kept, from 0
        const char* kept;
    };
    const Kept runs[] = {
        {"vibration report 0: 21 June 2003, hourly values only, on a page of the normal size", kVibrationGroup,
         kVibrationCategory, 0, 0, "2003,6,21", "2003,6,21", {0, 1, 2, 3, 4}, 1, 0, "level_00h_v_2003_06_21.lbp"},
        {"low-frequency report 3, a page per item: L50 in its four bands and the whole day", kLowFrequencyGroup,
         kLowFrequencyCategory, 3, 1, "2003,6,1", "2003,6,30", {0, 2, 7, 9, 10}, 3, 1, "level_03ls_2003_06.lbp"},
        {"low-frequency report 3, the bands side by side: the days page of L50", kLowFrequencyGroup,
         kLowFrequencyCategory, 3, 1, "2003,6,1", "2003,6,30", {2, 8, 10}, 2, 1, "level_03l_2003_06_days.lbp"},
        {"low-frequency report 4: five graphs", kLowFrequencyGroup, kLowFrequencyCategory, 4, 1, "2003,6,1",
         "2003,6,30", {2}, 1, 0, "level_04l_2003_06.lbp"},
        {"low-frequency report 6: the compliance page of L50", kLowFrequencyGroup, kLowFrequencyCategory, 6, 1,
         "2003,6,1", "2003,6,30", {2}, 2, 1, "level_06l_2003_06_2.lbp"},
        {"low-frequency report 14: five blocks of months", kLowFrequencyGroup, kLowFrequencyCategory, 14, 2,
         "2003,4,1", "2004,3,31", {2}, 1, 0, "level_14l_2003.lbp"},
        {"low-frequency report 16: five band columns, L50 the limit item", kLowFrequencyGroup, kLowFrequencyCategory,
         16, 2, "2003,4,1", "2004,3,31", {0}, 2, 0, "level_16l_2003.lbp"},
        {"vibration report 16: L5 to L95, L10 the limit item", kVibrationGroup, kVibrationCategory, 16, 2, "2003,4,1",
         "2004,3,31", {0}, 2, 0, "level_16v_2003.lbp"},
    };
    for (const Kept& run : runs) {
        SCOPED_TRACE(run.what);
        const std::vector<DrawPage> pages =
            Run(run.group, run.category, run.entry, run.r, run.start, run.end, run.flagged);
        ASSERT_EQ(pages.size(), run.pages);
        ExpectLevelPage(pages[run.page], run.kept);
    }
}

// The noise scale (40 to 90 dB) put the 92 dB target of low-frequency sound
// above the graphs and hid its levels over 90 dB; vibration levels under
// 40 dB fell below it. The graphs of reports 6 and 12 take the category's
// own scale of the sample (vibration 30 to 80, low-frequency sound 60 to
// 110 dB): a label the noise scale lacks stands on every value axis.
TEST_F(LevelStation5Sample, DayClassAndScatterGraphsTakeTheCategorysScale) {
    struct Case {
        const char* what;
        int group, category, entry;
        std::vector<int> flagged;
        const char* label;  // a label of the scale that the noise scale lacks
        size_t axes;        // value axes of the first page at least
    };
    const Case cases[] = {
        {"low-frequency report 6: five band graphs of L50", kLowFrequencyGroup, kLowFrequencyCategory, 6, {2}, "110",
         5},
        {"vibration report 6: the band graphs of L10", kVibrationGroup, kVibrationCategory, 6, {1}, "30", 3},
        {"low-frequency report 12: five diagrams, both axes", kLowFrequencyGroup, kLowFrequencyCategory, 12,
         {0, 1, 2, 3, 4, 5}, "110", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<DrawPage> pages = Run(c.group, c.category, c.entry, 1, "2003,6,1", "2003,6,30", c.flagged);
        ASSERT_FALSE(pages.empty());
        size_t labels = 0;
        for (const DrawRecord* r : pages[0].OfKind("TX"))
            if (r->text == c.label) ++labels;
        EXPECT_GE(labels, c.axes);
    }
}

}  // namespace
}  // namespace tovrin

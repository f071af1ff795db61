// The limit conventions of the level tables: the rounding at the limit, the
// fill pattern by the limits a value passes, the band of each hour in a day
// row, and the exceeding counts and shares of the compliance columns.
#include "level/level_shade.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "layout/layout_interpreter.h"
#include "testing/draw_file_reader_test_support.h"
#include "testing/page_test_support.h"
#include "testing/format_area_test_support.h"
#include "testing/level_bands_test_support.h"

namespace tovrin {
namespace {

using testing::Cell;
using testing::DrawPage;

// Day 6 to 22 with limits (65, 60), night 22 to 6 with (55, none).
ListColumn TwoBands() {
    ListColumn c;
    testing::SetDayAndNightBands(c);
    c.limitPairs[2][0] = -999;
    c.limitPairs[2][1] = -999;
    return c;
}

// The fill styles of the three cases: 2, 3 and 6 unless the layout set
// others.
TEST(LevelShade, StyleByRoundedValueAndLimits) {
    ResetLayoutState();
    struct Case {
        double value;
        int32_t limit1, limit2, style;
        const char* why;
    } cases[] = {
        {65.4, 65, -999, 0, "65.4 rounds to 65: at the limit complies"},
        {65.5, 65, -999, 2, "65.5 rounds to 66: above limit 1"},
        {65.49, 65, -999, 0, ""},
        {64.0, 70, 60, 3, "above limit 2 only"},
        {60.5, 70, 60, 3, "60.5 rounds to 61"},
        {60.4, 70, 60, 0, ""},
        {71.0, 70, 60, 6, "above both"},
        {71.0, 0, 60, 3, "a limit of 0 is none"},
        {71.0, -999, -999, 0, "no limits"},
        {-999.0, 65, 60, 0, "missing"},
        {0.0, -5, -5, 0, "no level"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelShadeStyle(LevelLimitsPassed(c.value, c.limit1, c.limit2)), c.style) << c.value << " " << c.why;
    LayoutState().shading[0] = 7;
    LayoutState().shading[2] = 9;
    EXPECT_EQ(LevelShadeStyle(LevelLimitsPassed(66.0, 65, -999)), 7) << "the layout's own style for limit 1";
    EXPECT_EQ(LevelShadeStyle(kPassesBothLimits), 9);
    ResetLayoutState();
    EXPECT_TRUE(CompliesWithLevelLimit(65.4, 65));
    EXPECT_FALSE(CompliesWithLevelLimit(65.5, 65));
    EXPECT_FALSE(CompliesWithLevelLimit(40.0, -999)) << "a limit that is none is never complied with";
}

TEST(LevelShade, BandLimitsAndCounts) {
    const ListColumn c = TwoBands();
    EXPECT_EQ(LevelBandLimit(c, 0, 0), 65);
    EXPECT_EQ(LevelBandLimit(c, 0, 1), 60);
    EXPECT_EQ(LevelBandLimit(c, 1, 1), kNoLevelLimit);
    EXPECT_EQ(LevelBandLimit(c, 5, 0), kNoLevelLimit);
    EXPECT_EQ(LevelBandLimit(c, -1, 0), kNoLevelLimit);
    EXPECT_EQ(LevelBandLimit(c, 0, 2), kNoLevelLimit);

    EXPECT_EQ(ExceedingCount(24, 20), 4);
    EXPECT_EQ(ExceedingCount(0, 0), 0);
    EXPECT_EQ(ExceedingCount(24, -999), kNoLevelLimit);
    EXPECT_DOUBLE_EQ(CompliancePercent(18, 24), 75.0);
    EXPECT_DOUBLE_EQ(CompliancePercent(0, 24), 0.0);
    EXPECT_DOUBLE_EQ(CompliancePercent(5, 0), 0.0);
    EXPECT_DOUBLE_EQ(CompliancePercent(-999, 24), kNoLevelLimit);
}

class LevelShadeCells : public testing::OnePageTest {};

// Each hour of a day row takes its own band: 62 dB passes limit 2 (60) of
// the day band only, and limit 1 (55) of the night band only.
TEST_F(LevelShadeCells, DayRowTakesTheBandOfEachHour) {
    ResetLayoutState();
    const ListColumn c = TwoBands();
    std::vector<double> values(24, 62.0);
    values[10] = 65.4;   // day: over limit 2, not over limit 1
    values[11] = 65.5;   // day: over both
    values[12] = -999.0;  // missing
    values[13] = 59.6;   // day: rounds to 60, complies with both
    values[3] = 55.4;    // night: complies
    const FmtArea areas[] = {Cell(11, 10, "F4.0")};
    EXPECT_EQ(ShadeLevelCells(c, areas, {2.0, 3.0}, values, 24, -1), 21);

    const DrawPage page = Page();
    const auto boxes = page.OfKind("RE");
    ASSERT_EQ(boxes.size(), 21u);
    size_t k = 0;
    for (int h = 0; h < 24; ++h) {
        if (h == 12 || h == 13 || h == 3) continue;
        const bool day = h >= 6 && h < 22;
        const int want = h == 11 ? 6 : day ? 3 : 2;
        const std::vector<double>& n = boxes[k++]->numbers;
        ASSERT_EQ(n.size(), 11u);
        // Cell h of area (11, 10) moved by (2, 3): x from 13 + 4h to 17 + 4h,
        // y from 12.5 to 13.5; corners drawn half a cell right and up.
        EXPECT_DOUBLE_EQ(n[1], 13.0 + 4.0 * h + 0.5) << "hour " << h;
        EXPECT_DOUBLE_EQ(n[3], 17.0 + 4.0 * h + 0.5) << "hour " << h;
        EXPECT_DOUBLE_EQ(n[2], 12.0);
        EXPECT_DOUBLE_EQ(n[6], 13.0);
        EXPECT_EQ(n[10], want) << "hour " << h;
    }
}

// A fixed band applies to every cell; a band without limits shades nothing.
TEST_F(LevelShadeCells, FixedBandAndRunLength) {
    ResetLayoutState();
    const ListColumn c = TwoBands();
    const std::vector<double> values = {56.0, 54.0, 70.0};
    const FmtArea areas[] = {Cell(30, 5, "F5.1")};
    EXPECT_EQ(ShadeLevelCells(c, areas, {0.0, 0.0}, values, 3, 1), 2) << "night band: limit 1 of 55";
    EXPECT_EQ(ShadeLevelCells(c, areas, {0.0, 1.0}, values, 1, 0), 0) << "one cell: 56 passes neither 65 nor 60";
    EXPECT_EQ(ShadeLevelCells(c, areas, {0.0, 2.0}, values, 3, 2), 0) << "the window pair has no limits";
    EXPECT_EQ(ShadeLevelCells(c, areas, {0.0, 3.0}, values, 9, 0), 1) << "count beyond the values";
    const DrawPage page = Page();
    const auto boxes = page.OfKind("RE");
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0]->numbers[10], 2);
    EXPECT_DOUBLE_EQ(boxes[0]->numbers[1], 30.5);
    EXPECT_DOUBLE_EQ(boxes[0]->numbers[3], 35.5);
    EXPECT_DOUBLE_EQ(boxes[1]->numbers[1], 40.5) << "third cell at 30 + 2 x 5";
    EXPECT_EQ(boxes[2]->numbers[10], 6);
    EXPECT_DOUBLE_EQ(boxes[2]->numbers[2], 7.0);
}

}  // namespace
}  // namespace tovrin

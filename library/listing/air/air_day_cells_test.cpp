// One day's cells of the air tables of daily values and the marks over the
// daily standards, on a page read back: short days bracketed by cell mode,
// the calm direction written as -888, the portrait bracket of a wind day, and
// the items whose daily values are never marked.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "air/air_day_tables.h"
#include "draw/list_page.h"
#include "stats/stat_record.h"
#include "testing/draw_file_reader_test_support.h"
#include "testing/page_test_support.h"
#include "testing/format_area_test_support.h"

namespace tovrin {
namespace {

using testing::Cell;
using testing::DrawPage;

// ------------------------------------------------------------ one day's cells

class DayCells : public testing::OnePageTest {
protected:
    // A day of sulphur dioxide: `hours` valid hours in slot 0, the mean of
    // all hours in slot 6, their maximum in slot 5.
    void Day(int32_t hours, double mean, double max) {
        for (StatRecord* r : {&slot0_, &slot5_, &slot6_}) InitStatRecord(r);
        slot0_.count = hours;
        slot6_.count = 1;
        slot6_.sum = mean;
        slot5_.count = hours;
        slot5_.max = max;
        context_ = StatContext{};
        context_.records[0] = std::span<StatRecord>(&slot0_, 1);
        context_.records[5] = std::span<StatRecord>(&slot5_, 1);
        context_.records[6] = std::span<StatRecord>(&slot6_, 1);
    }
    StatRecord slot0_, slot5_, slot6_;
    StatContext context_;
};

TEST_F(DayCells, AShortDayIsBracketedWhereItsMeanIsShown) {
    const std::array<FmtArea, 2> areas{Cell(20, 5, 6, 2, "B5"), Cell(27, 5, 5, 3, "B5")};
    struct Case {
        int32_t hours, cellMode;
        double y;
        bool bracket, mean, max;
        const char* why;
    } cases[] = {
        {10, 0, 1, true, true, true, "a short day in a station's column: both values, the mean bracketed"},
        {10, 1, 2, true, true, false, "the month table of means: the mean alone, bracketed"},
        {10, 2, 3, false, false, true, "the month table of maxima: the maximum, no bracket"},
        {20, 0, 4, false, true, true, "twenty hours make a full day"},
        {0, 0, 6, false, true, true, "a day without hours is missing, not short"},
    };
    for (const Case& c : cases) {
        Day(c.hours, c.hours ? 0.0456 : -999.0, c.hours ? 0.081 : -999.0);
        if (c.hours == 0) slot6_.count = 0, slot5_.count = 0;
        PutDayCells(context_, areas, {0.0, c.y}, 0, 1, c.cellMode, 0, 20);
    }
    const DrawPage page = Page();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const double y = 5 + c.y;
        // Sulphur dioxide in its display format, F5.3.
        const std::string mean = c.hours ? "0.046" : "---";
        const std::string max = c.hours ? "0.081" : "---";
        EXPECT_EQ(page.TextAt(18, y).has_value(), c.bracket);
        if (c.bracket) {
            EXPECT_EQ(page.TextAt(18, y), "(");
        }
        EXPECT_EQ(page.TextAt(20 + 5 - mean.size(), y), c.mean ? std::optional<std::string>(mean) : std::nullopt);
        EXPECT_EQ(page.TextAt(27 + 5 - max.size(), y), c.max ? std::optional<std::string>(max) : std::nullopt);
    }
}

TEST_F(DayCells, AWindDayWritesCalmAsMinus888AndBracketsEachValue) {
    StatRecord r;
    InitStatRecord(&r);
    r.count = 15;  // short: below 20 hours
    r.sum = 45.0;
    r.max = 7.5;
    r.maxSum = 17;  // only calm: no most frequent direction
    r.minSum = 9;   // the highest speed blew from SSW
    context_ = StatContext{};
    context_.records[0] = std::span<StatRecord>(&r, 1);
    const std::array<FmtArea, 4> areas{Cell(2, 10, 0, 2, "F4.1"), Cell(8, 10, 0, 3, "F4.1"), Cell(14, 10, 0, 7, "A3"),
                                       Cell(20, 10, 0, 8, "A3")};
    PutDayCells(context_, areas, {0.0, 0.0}, 0, 12, 0, 0, 20);
    ListPage().orientation = 1;
    PutDayCells(context_, areas, {0.0, 2.0}, 0, 12, 0, 0, 20);
    const DrawPage page = Page();
    ListPage().orientation = 0;
    EXPECT_EQ(page.TextAt(3, 10), "3.0");
    EXPECT_EQ(page.TextAt(9, 10), "7.5");
    // Calm goes to the cell as -888, never as the code 17 (" C "): the
    // direction format shows it as no direction.
    EXPECT_EQ(page.TextAt(14, 10), "---");
    EXPECT_EQ(page.TextAt(20, 10), "SSW");
    // Landscape: a bracket 1.0 left of each value, the blank one too.
    for (double x : {1.0, 7.0, 13.0, 19.0}) EXPECT_EQ(page.TextAt(x, 10), "(") << x;
    // Portrait: one wide bracket from the first value.
    EXPECT_EQ(page.TextAt(1, 12), "(");
    EXPECT_EQ(page.TextAt(10, 12), ")");
    EXPECT_FALSE(page.TextAt(7, 12).has_value());
    EXPECT_EQ(page.TextsAt(1, 12).size(), 1u) << "written once";
}

TEST_F(DayCells, DailyMarksFollowTheDailyLimitsButNeverForSomeItems) {
    StatRecord mean;
    InitStatRecord(&mean);
    mean.count = 1;
    context_ = StatContext{};
    context_.records[1] = std::span<StatRecord>(&mean, 1);
    context_.mode[1] = 2;
    context_.dayLimits[0] = 0.04;
    context_.dayLimits[1] = kNoLimit;
    const std::array<FmtArea, 1> areas{Cell(20, 5, 1, 2, "B5")};
    struct Case {
        double value;
        int32_t item;
        bool marked;
        const char* why;
    } cases[] = {
        {0.05, 1, true, "above the daily limit"},
        {0.04, 1, false, "equal to it: not above"},
        {0.05, 10, false, "ozone is never marked by its daily value"},
        {0.05, 7, false, ""},
        {0.05, 8, false, ""},
        {0.05, 9, false, ""},
        {0.05, 19, false, ""},
        {0.05, 6, true, "carbon monoxide: a narrower cell"},
    };
    double y = 0;
    std::vector<std::pair<double, int32_t>> want;
    for (const Case& c : cases) {
        mean.sum = c.value;
        MarkDayExceedance(context_, areas, {0.0, y}, 0, c.item);
        if (c.marked) want.push_back({y, c.item});
        ++y;
    }
    const DrawPage page = Page(!want.empty());
    const auto boxes = page.OfKind("RE");
    ASSERT_EQ(boxes.size(), want.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        const std::vector<double>& n = boxes[i]->numbers;
        // The figures fill the item's display width from the cell's x (F5.3
        // five columns, F4.1 four); the box leaves half a column clear of
        // them on both sides, so that it never touches a digit.
        EXPECT_DOUBLE_EQ(n[1], 20.0 - 0.5);
        EXPECT_DOUBLE_EQ(n[3], 20.0 + (want[i].second == 6 ? 4 : 5) + 0.5);
        EXPECT_DOUBLE_EQ(n[2], 5 + want[i].first - 1.0);
    }
}

}  // namespace
}  // namespace tovrin

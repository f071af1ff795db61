// The limit lines of level graphs and the weather-filter block, read back
// from the page they draw.
#include "level/level_graph.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "job/weather_filter.h"
#include "testing/layout_test_support.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

class LevelGraph : public LayoutPageTest {
protected:
    // x: 4 positions over 5 cells (1 cell a position); y: 0 to 100 over 11
    // cells (0.1 cell a decibel); origin (10, 20).
    std::array<AxisRecord, 2> axes{};
    CellPoint origin{10.0, 20.0};
    void SetUp() override {
        LayoutPageTest::SetUp();
        axes[0].length = 5;
        axes[1].length = 11;
        axes[1].minimum = 0.0;
        axes[1].maximum = 100.0;
        for (auto& pair : columns[0].limitPairs) pair[0] = pair[1] = -999;
    }
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        const DrawPage page = Page();
        for (const DrawRecord* r : page.OfKind("LN")) out.push_back(r->line);
        return out;
    }
};

// Limit lines band by band (mode 1) from the column's limits: each case
// sets limits[band][pass], draws, and reads the page's lines back.
TEST_F(LevelGraph, ByBandLimitLines) {
    struct Limit {
        int band, pass, value;
    };
    struct Draw {
        int32_t n, bands, pass, lead, mode;
        std::optional<int32_t> result;  // unchecked when not given
        const char* why;
    };
    struct Case {
        const char* what;
        int32_t count;
        std::vector<Limit> limits;
        int32_t secondPassCode;  // 0: the legend's as set up
        std::vector<Draw> draws;
        std::vector<std::string> want;
    } cases[] = {
        // Heights 20 - 6, 20 - 5.5, 20 - 5; positions 1 to 3 less half a
        // step; the page's lines sit half a cell right and up.
        {"segments centred and joined", 3, {{0, 0, 60}, {1, 0, 55}, {2, 0, 50}}, 0, {{3, 3, 0, 1, 1, 0, ""}},
         {"LN,11.0,13.5,12.0,13.5,1", "LN,12.0,13.5,12.0,14.0,1", "LN,12.0,14.0,13.0,14.0,1",
          "LN,13.0,14.0,13.0,14.5,1", "LN,13.0,14.5,14.0,14.5,1"}},
        // The second pass: band 0 only.
        {"a missing limit leaves a gap without joins", 3, {{0, 0, 60}, {2, 0, 50}, {0, 1, 50}}, 3,
         {{3, 3, 0, 1, 1, std::nullopt, ""}},
         {"LN,11.0,13.5,12.0,13.5,1", "LN,13.0,14.5,14.0,14.5,1", "LN,11.0,14.5,12.0,14.5,3"}},
        {"a pass without band 0's limit draws nothing", 2, {{1, 0, 55}, {1, 1, 50}}, 0,
         {{3, 2, 0, 1, 1, 0, ""}, {3, 2, 0, 1, 7, 0, "an unknown mode"}}, {}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& k = cases[i];
        SCOPED_TRACE(k.what);
        if (i > 0) {  // a fresh page, legend and column for each case
            TearDown();
            columns[0] = ListColumn{};
            SetUp();
        }
        ListColumn& c = columns[0];
        c.count = k.count;
        for (const Limit& l : k.limits) c.limitPairs[static_cast<size_t>(l.band)][static_cast<size_t>(l.pass)] = l.value;
        if (k.secondPassCode != 0) GraphLegend().code[1] = k.secondPassCode;
        for (const Draw& d : k.draws) {
            const int32_t result = DrawGraphGrid(c, origin, axes, d.n, d.bands, d.pass, d.lead, d.mode);
            if (d.result) {
                EXPECT_EQ(result, *d.result) << d.why;
            }
        }
        EXPECT_EQ(Lines(), k.want);
    }
}

TEST_F(LevelGraph, ByHourFollowsTheBandsOfTheDay) {
    ListColumn& c = columns[0];
    c.count = 2;
    c.bandPairs[0][0] = 6;
    c.bandPairs[0][1] = 22;
    c.bandPairs[1][0] = 22;
    c.bandPairs[1][1] = 6;
    c.limitPairs[0][1] = 70;
    c.limitPairs[1][1] = 65;
    axes[0].length = 27;  // 26 positions: one a cell
    DrawGraphGrid(c, origin, axes, 25, 2, 0, 1, 0);
    const std::vector<std::string> lines = Lines();
    // 24 hours, two joins where day and night meet; the second pass's code.
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[0], "LN,11.5,13.0,12.5,13.0,7") << "hour 0: night, 65";
    EXPECT_EQ(lines[6], "LN,17.5,13.0,17.5,12.5,7") << "the join up to the day at hour 6";
    EXPECT_EQ(lines[7], "LN,17.5,12.5,18.5,12.5,7");
    EXPECT_EQ(lines[23], "LN,33.5,12.5,33.5,13.0,7") << "back to the night at hour 22";
}

TEST_F(LevelGraph, OneBandOverAPeriod) {
    ListColumn& c = columns[0];
    c.count = 2;
    c.limitPairs[0][0] = 60;
    c.limitPairs[1][0] = 50;
    axes[0].length = 4;
    EXPECT_EQ(DrawGraphGrid(c, origin, axes, 2, 2, 1, 0, 2), -1) << "band 2 is not below the count";
    EXPECT_EQ(DrawGraphGrid(c, origin, axes, 2, 1, 1, 0, 2), 0);
    // x range 3 over 4 cells: lead 1, positions 1 to 3 at height 15.
    const std::vector<std::string> want = {"LN,11.5,14.5,12.5,14.5,1", "LN,12.5,14.5,13.5,14.5,1"};
    EXPECT_EQ(Lines(), want);
}

// ---------------------------------------------------------------- the block

// A page row of texts at the given columns.
std::string Row(std::initializer_list<std::pair<size_t, std::string>> texts) {
    std::string row;
    for (const auto& [col, text] : texts) {
        row.resize(col, ' ');
        row += text;
    }
    return row;
}

class NoiseStandards : public LayoutPageTest {
protected:
    void SetUp() override {
        LayoutPageTest::SetUp();
        // Areas 0-5 the bounds, 6 onward the counts; the four-band section
        // (code 0) and the section of a narrow window (mode + 3, code 1).
        std::vector<std::string> lines = {"=0 1", "*A"};
        const char* bounds[] = {"10,1,0,0,F4.1", "16,1,0,0,F4.1", "10,2,0,0,I3",
                                "16,2,0,0,I3",   "10,3,0,0,F4.1", "16,3,0,0,F4.1"};
        for (const char* b : bounds) lines.push_back(b);
        for (int k = 0; k < 6; ++k) lines.push_back(std::to_string(30 + 6 * k) + ",1,0,0,I5");
        lines.push_back("=1 4");
        lines.push_back("*A");
        for (const char* b : bounds) lines.push_back(b);
        for (int k = 0; k < 6; ++k) lines.push_back(std::to_string(30 + 6 * k) + ",2,0,0,I5");
        Layout(kNoiseStandardsLayout, lines);
        column.count = 4;
        column.bandPairs[4][0] = 0;
        column.bandPairs[4][1] = 23;
        column.weatherFilter = &filter;
    }
    WeatherFilter filter = FiltersOff();
    ListColumn column;
};

TEST_F(NoiseStandards, AllFiltersOffDrawsNothing) {
    const int32_t counts[10] = {5, 5, 5, 5, 5};
    EXPECT_EQ(DrawNoiseStandards(counts, 1.0, 59, 1, column), 1);
    column.weatherFilter = nullptr;
    EXPECT_EQ(DrawNoiseStandards(counts, 1.0, 59, 1, column), 1);
    EXPECT_TRUE(Page().records.empty());
}

TEST_F(NoiseStandards, BoundsAndOneCountPerRow) {
    filter.range[kFilterWindSpeed][0] = 0.5;
    filter.range[kFilterWindSpeed][1] = 3.0;
    const int32_t counts[10] = {120, 0, 7, 3, 130, 99, 99, 99, 99, 99};
    PageFormat().narrowBlank = 1;
    EXPECT_EQ(DrawNoiseStandards(counts, 1.7, 59, 1, column), 0);
    EXPECT_EQ(PageFormat().narrowBlank, 1) << "the flag comes back";
    const DrawPage page = Page();
    // Origin (1, 59): the speed bounds, the other filters off, then five
    // counts (four bands and the window), 0 shown as missing.
    EXPECT_EQ(
        RowText(page, 0, 60),
        Row({{11, " 0.5"}, {17, " 3.0"}, {31, "  120"}, {37, "  ---"}, {43, "    7"}, {49, "    3"}, {55, "  130"}}));
    EXPECT_EQ(RowText(page, 0, 61), Row({{11, "---"}, {17, "---"}}));
    EXPECT_EQ(RowText(page, 0, 62), Row({{11, " ---"}, {17, " ---"}}));
}

TEST_F(NoiseStandards, NarrowWindowAndTwoCountsPerRow) {
    column.count = 2;
    column.bandPairs[2][0] = 6;
    column.bandPairs[2][1] = 22;
    filter.range[kFilterPrecipitation][0] = 0.0;
    filter.range[kFilterPrecipitation][1] = 0.5;
    const int32_t counts[10] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(DrawNoiseStandards(counts, 1.0, 59, 1, column), 0);
    EXPECT_EQ(DrawNoiseStandards(counts, 1.0, 70, 2, column), 0) << "section 5 is not there: nothing";
    const DrawPage page = Page();
    EXPECT_EQ(RowText(page, 0, 62), Row({{11, " 0.0"}, {17, " 0.5"}}));
    EXPECT_EQ(RowText(page, 0, 61), Row({{11, "---"}, {17, "---"}, {31, "    1"}, {37, "    2"}, {43, "    3"}}))
        << "mode 1: count + 1 cells";
    EXPECT_TRUE(RowText(page, 0, 72).empty());
}

}  // namespace
}  // namespace tovrin

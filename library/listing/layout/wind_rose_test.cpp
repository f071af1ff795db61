// The rose drawing read back from the page it draws: ring values and
// caption, spokes and rings, the direction names, the rose line and the
// filled sectors, and the labels at the centre.
#include "draw/wind_rose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "draw/draw_file.h"
#include "testing/draw_file_reader_test_support.h"
#include "testing/page_test_support.h"
#include "draw/draw_primitives.h"
#include "layout/layout_interpreter.h"
#include "library_state.h"
#include "list_column.h"
#include "draw/page_format_settings.h"
#include "test_support.h"
#include "text_utils.h"

namespace tovrin {
namespace {

using testing::DrawPage;
using testing::DrawRecord;

// Centre (40, 30): origin (30, 25) moved by the offset (10, 5).
constexpr CellPoint kOrigin{30.0, 25.0};
constexpr LayoutOffset kOffset{10, 5};

FmtWindow Window(int inner, int outer, double minimum, double maximum, double step, const char* format = "I2") {
    FmtWindow w;
    w.innerRadius = inner;
    w.outerRadius = outer;
    w.minimum = minimum;
    w.maximum = maximum;
    w.step = step;
    w.lineCode = 1;
    std::strncpy(w.labelFormat, format, sizeof w.labelFormat - 1);
    return w;
}

class WindRose : public testing::OnePageTest {};

bool Near(double a, double b) { return std::fabs(a - b) < 0.051; }

TEST_F(WindRose, RingValuesLeaveTheCentreFree) {
    // Span 10 cells for 0 to 10 in steps of 2: 2 cells a step, values 2 to 10.
    FmtWindow w = Window(2, 12, 0.0, 10.0, 2.0);
    ASSERT_EQ(DrawRoseRings(kOrigin, w, kOffset, "m/s"), 0);
    w.directionFlag = 1;  // upward from the centre
    ASSERT_EQ(DrawRoseRings({100.0, 25.0}, w, kOffset, "m/s"), 0);
    const DrawPage page = Page();
    const char* values[] = {"2", "4", "6", "8", "10"};
    for (int j = 1; j <= 5; ++j) {
        SCOPED_TRACE(j);
        // " 2" is centred on x 40: it starts at 39, its digit at 40.
        const double x = j == 5 ? 39.0 : 40.0;
        EXPECT_EQ(page.TextAt(x, 30.0 + 0.5 * (1 + 2 * j)), values[j - 1]);
        EXPECT_EQ(page.TextAt(x + 70.0, 30.0 - 0.5 * (1 + 2 * j)), values[j - 1]);
    }
    EXPECT_EQ(page.OfKind("TX").size(), 12u);  // no "0" at the centre
    EXPECT_EQ(page.TextAt(43.0, 36.0), "m/s");
    EXPECT_EQ(page.TextAt(113.0, 24.0), "m/s");
}

TEST_F(WindRose, RingValuesFromAMinimumAboveZero) {
    FmtWindow w = Window(3, 9, 5.0, 15.0, 5.0);  // 3 cells a step
    ASSERT_EQ(DrawRoseRings(kOrigin, w, kOffset, ""), 0);
    const DrawPage page = Page();
    EXPECT_EQ(page.TextAt(40.0, 31.0), "5");  // on the inner circle
    EXPECT_EQ(page.TextAt(39.0, 32.5), "10");
    EXPECT_EQ(page.TextAt(39.0, 34.0), "15");
    EXPECT_EQ(page.OfKind("TX").size(), 3u);
}

TEST_F(WindRose, RingsNeedSpanRangeAndStep) {
    const FmtWindow cases[] = {
        Window(5, 5, 0.0, 10.0, 2.0),   // no span
        Window(2, 12, 4.0, 4.0, 2.0),   // no range
        Window(2, 12, 0.0, 10.0, 0.0),  // no step
        Window(2, 12, 0.0, 10.0, -2.0), Window(12, 2, 0.0, 10.0, 2.0),
    };
    for (const FmtWindow& w : cases) EXPECT_EQ(DrawRoseRings(kOrigin, w, kOffset, "x"), -1);
    EXPECT_TRUE(Page(false).OfKind("TX").empty());
}

TEST_F(WindRose, SpokesAndRings) {
    FmtWindow w = Window(1, 9, 0.0, 10.0, 2.0);
    w.ringCount = 4;
    ASSERT_EQ(DrawRoseSpokes(kOrigin, w, kOffset), 0);
    const DrawPage page = Page();
    const auto lines = page.OfKind("LN");
    ASSERT_EQ(lines.size(), 16u);
    for (size_t k = 0; k < 16; ++k) {
        SCOPED_TRACE(k);
        const double a = 22.5 * static_cast<double>(k) * 3.14159265358979 / 180.0;
        // From the centre (radius 0) to radius 8, half a cell right and up.
        EXPECT_TRUE(Near(lines[k]->numbers[0], 40.5));
        EXPECT_TRUE(Near(lines[k]->numbers[1], 29.5));
        EXPECT_TRUE(Near(lines[k]->numbers[2], 40.5 + 8 * std::cos(a)));
        EXPECT_TRUE(Near(lines[k]->numbers[3], 29.5 - 4 * std::sin(a)));
        EXPECT_EQ(lines[k]->numbers[4], 1.0);
    }
    // Radii 0 (not drawn), 2, 4, 6, 8.
    const auto circles = page.OfKind("CR");
    ASSERT_EQ(circles.size(), 4u);
    for (size_t j = 0; j < 4; ++j) {
        EXPECT_EQ(circles[j]->line, "CR,40.5,29.5," + std::to_string(2 * (j + 1)) + ".0,1");
    }
}

TEST_F(WindRose, RingCountZeroAndPastTheBound) {
    FmtWindow w = Window(2, 10, 0.0, 10.0, 2.0);
    w.ringCount = 0;
    ASSERT_EQ(DrawRoseSpokes(kOrigin, w, kOffset), 0);
    w.ringCount = 5000000;  // a layout line's count is not trusted
    w.outerRadius = 2 + 5000000;  // rings a cell apart, each a circle of its own
    ASSERT_EQ(DrawRoseSpokes(kOrigin, w, kOffset), 0);
    const DrawPage page = Page();
    EXPECT_EQ(page.OfKind("LN").size(), 32u);  // no circle for a count of 0
    EXPECT_EQ(page.OfKind("CR").size(), static_cast<size_t>(kMaxRoseRings) + 1);
}

TEST_F(WindRose, DirectionNamesAroundTheRose) {
    FmtWindow w = Window(2, 11, 0.0, 10.0, 2.0);
    ASSERT_EQ(DrawRoseFrame(kOrigin, w, kOffset), 0);
    const DrawPage page = Page();
    // Radius 10 from (40, 30) at 45, 0, -45 ... degrees, each moved by its
    // shift; the name's first character is a blank.
    struct Name {
        const char* text;
        double x, y;
    } names[] = {
        {"NE", 47.1, 25.5}, {"E", 51.0, 30.0}, {"SE", 47.1, 34.5}, {"S", 40.0, 36.0},
        {"SW", 31.9, 34.5}, {"W", 29.0, 30.0}, {"NW", 31.9, 25.5}, {"N", 40.0, 24.0},
    };
    for (const Name& n : names) EXPECT_EQ(page.TextAt(n.x, n.y), n.text) << n.text;
    size_t words = 0;
    for (const DrawRecord* r : page.OfKind("TX")) words += r->text.empty() ? 0 : 1;
    EXPECT_EQ(words, 8u);
}

// The page point of radius r at direction d from (cx, cy), as written.
void ExpectPoint(const DrawRecord* line, int first, double cx, double cy, double r, int d) {
    const double a = (67.5 - 22.5 * (d - 1)) * 3.14159265358979 / 180.0;
    EXPECT_TRUE(Near(line->numbers[static_cast<size_t>(first)], cx + r * std::cos(a) + 0.5)) << d;
    EXPECT_TRUE(Near(line->numbers[static_cast<size_t>(first) + 1], cy - 0.5 * r * std::sin(a) - 0.5)) << d;
}

TEST_F(WindRose, RoseLineClosesAndSkipsWhatCannotBeDrawn) {
    FmtWindow w = Window(2, 10, 0.0, 20.0, 5.0);
    w.lineCode = 3;
    std::vector<double> values(16, 10.0);  // radius 10 x 8 / 20 + 1 = 5
    ASSERT_EQ(DrawRosePlot(std::span<const double, 16>(values.data(), 16), kOrigin, w, kOffset), 0);
    const DrawPage page = Page();
    const auto lines = page.OfKind("LN");
    ASSERT_EQ(lines.size(), 16u);
    for (int d = 1; d <= 16; ++d) {
        const DrawRecord* line = lines[static_cast<size_t>(d - 1)];
        ExpectPoint(line, 0, 40.0, 30.0, 5.0, d);
        ExpectPoint(line, 2, 40.0, 30.0, 5.0, d % 16 + 1);  // 16 closes back to 1
        EXPECT_EQ(line->numbers[4], 3.0);
    }
}

TEST_F(WindRose, RoseLineLeavesOutOffPagePointsAndMissingValues) {
    FmtWindow w = Window(2, 10, 0.0, 20.0, 5.0);
    std::vector<double> values(16, 10.0);
    // Centre x 2: the points of directions 10 to 14 lie left of the page.
    ASSERT_EQ(DrawRosePlot(std::span<const double, 16>(values.data(), 16), {2.0, 25.0}, w, LayoutOffset{0, 5}), 0);
    EXPECT_EQ(Page().OfKind("LN").size(), 10u);

    // A missing value draws neither of its sides, although its point (far
    // below the centre for north) would lie on the page.
    ASSERT_EQ(OpenDrawPage(), 0);
    values[15] = -999.0;
    ASSERT_EQ(DrawRosePlot(std::span<const double, 16>(values.data(), 16), kOrigin, w, kOffset), 0);
    CloseDrawFile();
    const auto page = testing::ReadDrawPage(folder_.path() / DrawPageName(2));
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->OfKind("LN").size(), 14u);
}

TEST_F(WindRose, RosePointOnTheScale) {
    double x = 0, y = 0;
    RosePoint(40.0, 30.0, 3.0, 5.0, &x, &y, 10.0, 8.0, 90.0);
    EXPECT_NEAR(x, 40.0, 1e-6);
    EXPECT_NEAR(y, 30.0 - 0.5 * 6.0, 1e-6);                  // 5 x 8 / 10 + 3 - 1
    RosePoint(40.0, 30.0, 3.0, 5.0, &x, &y, 0.0, 8.0, 0.0);  // no range: the inner circle
    EXPECT_NEAR(x, 42.0, 1e-6);
    EXPECT_NEAR(y, 30.0, 1e-6);
}

TEST_F(WindRose, FilledSectors) {
    FmtWindow w = Window(3, 13, 0.0, 10.0, 2.0);
    w.lineCode = 14;  // half-width 0.5
    std::vector<double> values(16, -1.0);
    values[15] = 5.0;  // north: out to radius 5 x 10 / 10 + 2 = 7
    ASSERT_EQ(FillRoseSectors(std::span<const double, 16>(values.data(), 16), kOrigin, w, kOffset), 0);
    values.assign(16, 0.0);  // at the minimum: drawn
    ASSERT_EQ(FillRoseSectors(std::span<const double, 16>(values.data(), 16), kOrigin, w, kOffset), 0);
    w.maximum = w.minimum;
    EXPECT_EQ(FillRoseSectors(std::span<const double, 16>(values.data(), 16), kOrigin, w, kOffset), 1);

    const DrawPage page = Page();
    const auto sectors = page.OfKind("RE");
    ASSERT_EQ(sectors.size(), 17u);
    // Corners (u, v) (1.93, 0.5), (7, 0.5), (7, -0.5), (1.93, -0.5), (2, 0),
    // (1.93, 0.5) turned to north: x = 40 + v + 0.5, y = 30 - u / 2 - 0.5.
    EXPECT_EQ(sectors[0]->line, "RE,6, 41.0,28.5, 41.0,26.0, 40.0,26.0, 40.0,28.5, 40.5,28.5, 41.0,28.5,5,6");
}

TEST_F(WindRose, LabelsAtTheCentre) {
    ASSERT_EQ(DrawRoseLabels("F5.1", 12.5, kOrigin, kOffset, 0), 0);
    ASSERT_EQ(DrawRoseLabels("F5.1", 3.25, kOrigin, kOffset, 1), 0);
    ASSERT_EQ(DrawRoseLabels("CALM", -990.0, kOrigin, kOffset, 2), 0);
    const DrawPage page = Page();
    // " 12.5" centred on 40 starts at 37.5; its word at 38.5.
    EXPECT_EQ(page.TextAt(38.5, 29.0), "12.5");
    EXPECT_EQ(page.TextAt(39.5, 31.0), "3.3");
    EXPECT_EQ(page.TextAt(38.0, 30.0), "CALM");
}

TEST_F(WindRose, LayoutWindowDrawsTheFrame) {
    // A 'W' line of a layout: centre (20, 10), radii 3 and 12, line code 2,
    // 4 rings, labels "I2" and the caption; the scale is the caller's.
    testing::JobInFolder job(folder_.path());
    testing::WriteBytes(folder_ / "main.fmt", "=0 1\r\n*W\r\n20,10,3,12,2,4,I2,m/s\r\n");
    const char* names[] = {"main"};
    ListColumn columns[1];
    columns[0].layoutNames = names;
    columns[0].layoutNameCount = 1;
    FmtWindow window = Window(0, 0, 0.0, 10.0, 2.0);
    FmtCell cells[1];
    LayoutRecords records;
    records.window = &window;
    records.cells = cells;
    ASSERT_EQ(RunFmtSection(0, 0, 1, columns, records, {}, {}), 0);
    const DrawPage page = Page();
    EXPECT_EQ(page.OfKind("LN").size(), 16u);
    EXPECT_EQ(page.OfKind("CR").size(), 5u);                    // radii 2 to 11
    EXPECT_EQ(page.TextAt(20.0, 3.5), "N");                     // radius 11 up, moved (-1, -1)
    EXPECT_EQ(page.TextAt(20.0, 10.0 + 0.5 * (2 + 1.8)), "2");  // 1.8 cells a step
    EXPECT_EQ(page.TextAt(23.0, 16.0), "m/s");
    EXPECT_EQ(window.outerRadius, 12);
}

}  // namespace
}  // namespace tovrin

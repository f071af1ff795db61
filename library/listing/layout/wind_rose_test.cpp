// The rose drawing read back from the page it draws: ring values and
// caption, spokes and rings, the direction names, the rose line and the
// filled sectors, and the labels at the centre.
#include "draw/wind_rose.h"

#include <gtest/gtest.h>

#include <algorithm>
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
#include "text_bytes.h"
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

// A rose as the page shows it: u columns east and v north of the centre
// its lines and circles are drawn about (half a cell right of and above the
// cell centre given), a row counting two columns, so that rings are circles.
struct Plane {
    double cx, cy;  // the centre as given to the rose routines
    double U(double x) const { return x - (cx + 0.5); }
    double V(double y) const { return 2.0 * ((cy - 0.5) - y); }
};

// The box a text record covers on that plane: its columns from x, the row
// that ends at y.
struct Box {
    double left, right, bottom, top;
};

Box TextBox(const DrawRecord& text, const Plane& plane) {
    const double columns = static_cast<double>(Cp932Columns(text.text));
    return {plane.U(text.numbers[0]), plane.U(text.numbers[0] + columns), plane.V(text.numbers[1]),
            plane.V(text.numbers[1] - 1.0)};
}

// Nearest and farthest distance from the centre to the box.
double NearestTo(const Box& b) {
    const double u = std::max({b.left, 0.0, -b.right});
    const double v = std::max({b.bottom, 0.0, -b.top});
    return std::hypot(u, v);
}
double FarthestFrom(const Box& b) {
    return std::hypot(std::max(std::fabs(b.left), std::fabs(b.right)), std::max(std::fabs(b.bottom), std::fabs(b.top)));
}
// No circle of radius r runs through the box, nor within gap of it.
bool ClearOfRing(const Box& b, double r, double gap) { return FarthestFrom(b) <= r - gap || NearestTo(b) >= r + gap; }
// The north-south spoke (u = 0) does not run through the box.
bool ClearOfNorthSouthSpoke(const Box& b, double gap) { return b.left >= gap || b.right <= -gap; }

const DrawRecord* Named(const DrawPage& page, const std::string& text) {
    for (const DrawRecord* r : page.OfKind("TX"))
        if (r->text == text) return r;
    return nullptr;
}

TEST_F(WindRose, RingValuesStandByTheirRingsClearOfSpokeAndRings) {
    // Span 15 cells for 0 to 10 in steps of 2: rings at radius 1, 4, 7, 10,
    // 13 and 16, values 2 to 10 (none at the centre), down the south spoke,
    // then up the north one. Each value stands just inside its ring, beside
    // the spoke: neither the spoke nor any ring runs through it.
    FmtWindow w = Window(2, 17, 0.0, 10.0, 2.0);
    ASSERT_EQ(DrawRoseRings(kOrigin, w, kOffset, "m/s"), 0);
    w.directionFlag = 1;
    ASSERT_EQ(DrawRoseRings({100.0, 25.0}, w, kOffset, "m/s"), 0);
    const DrawPage page = Page();
    const auto texts = page.OfKind("TX");
    ASSERT_EQ(texts.size(), 12u);  // five values and a caption each
    const char* values[] = {"2", "4", "6", "8", "10"};
    for (int rose = 0; rose < 2; ++rose) {
        const Plane plane{rose == 0 ? 40.0 : 110.0, 30.0};
        const double up = rose == 0 ? -1.0 : 1.0;
        for (int j = 1; j <= 5; ++j) {
            SCOPED_TRACE(::testing::Message() << "rose " << rose << ", ring " << j);
            const DrawRecord& t = *texts[static_cast<size_t>(6 * rose + j - 1)];
            EXPECT_EQ(t.text, values[j - 1]);
            const Box b = TextBox(t, plane);
            for (int ring = 0; ring <= 5; ++ring) EXPECT_TRUE(ClearOfRing(b, 1.0 + 3.0 * ring, 0.2)) << ring;
            EXPECT_TRUE(ClearOfNorthSouthSpoke(b, 0.2));
            // By its own ring, on the inner side, in its half of the rose.
            const double edge = up > 0 ? b.top : -b.bottom;
            EXPECT_GT(edge, 1.0 + 3.0 * j - 1.0);
            EXPECT_LT(edge, 1.0 + 3.0 * j);
            EXPECT_GT(up * (b.top + b.bottom), 0.0);
        }
    }
    EXPECT_EQ(page.TextAt(43.0, 38.5), "m/s");
    EXPECT_EQ(page.TextAt(113.0, 21.5), "m/s");
}

TEST_F(WindRose, RingValuesBetweenRingsARowApart) {
    // Rings a row apart (2 cells a step, radius 4 to 14): a value fills the
    // space between its ring and the next; no ring runs along its middle.
    FmtWindow w = Window(5, 15, 0.0, 10.0, 2.0);
    ASSERT_EQ(DrawRoseRings(kOrigin, w, kOffset, ""), 0);
    const DrawPage page = Page();
    const Plane plane{40.0, 30.0};
    ASSERT_EQ(page.OfKind("TX").size(), 5u);
    for (const DrawRecord* t : page.OfKind("TX")) {
        const Box b = TextBox(*t, plane);
        const double middle = (b.top + b.bottom) / 2.0;
        const double nearest = std::hypot(b.left, middle), farthest = std::hypot(b.right, middle);
        for (int ring = 0; ring <= 5; ++ring) {
            const double r = 4.0 + 2.0 * ring;
            EXPECT_TRUE(r < nearest - 0.4 || r > farthest + 0.4) << t->text << " struck by ring " << ring;
        }
    }
}

TEST_F(WindRose, RingValuesFromAMinimumAboveZero) {
    // Rings at radius 2, 5, 8 for 5, 10, 15: the innermost value too, just
    // outside its ring on the west side, the others on the east side.
    FmtWindow w = Window(3, 9, 5.0, 15.0, 5.0);
    ASSERT_EQ(DrawRoseRings(kOrigin, w, kOffset, ""), 0);
    const DrawPage page = Page();
    const auto texts = page.OfKind("TX");
    ASSERT_EQ(texts.size(), 3u);
    const Plane plane{40.0, 30.0};
    const char* values[] = {"5", "10", "15"};
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(texts[static_cast<size_t>(j)]->text, values[j]);
        const Box b = TextBox(*texts[static_cast<size_t>(j)], plane);
        for (double r : {2.0, 5.0, 8.0}) EXPECT_TRUE(ClearOfRing(b, r, 0.2)) << r;
        EXPECT_TRUE(ClearOfNorthSouthSpoke(b, 0.2));
        EXPECT_EQ(b.right < 0.0, j == 0) << "west of the spoke";
    }
    EXPECT_GT(NearestTo(TextBox(*texts[0], plane)), 2.0);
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
    // Ring radius 10 about (40, 30): each name just outside the ring and
    // clear of it; N and S on their spoke, E below its spoke and W above.
    FmtWindow w = Window(2, 11, 0.0, 10.0, 2.0);
    ASSERT_EQ(DrawRoseFrame(kOrigin, w, kOffset), 0);
    const DrawPage page = Page();
    ASSERT_EQ(page.OfKind("TX").size(), 8u);
    const Plane plane{40.0, 30.0};
    const char* names[] = {"NE", "E", "SE", "S", "SW", "W", "NW", "N"};
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(names[k]);
        const DrawRecord* t = Named(page, names[k]);
        ASSERT_NE(t, nullptr);
        const Box b = TextBox(*t, plane);
        EXPECT_GE(NearestTo(b), 10.2) << "on or inside the ring";
        EXPECT_LE(NearestTo(b), 10.7) << "away from the ring";
        // Its middle in the direction of the name.
        const double a = (45.0 - 45.0 * k) * 3.14159265358979 / 180.0;
        const double mu = (b.left + b.right) / 2.0, mv = (b.bottom + b.top) / 2.0;
        EXPECT_GT((mu * std::cos(a) + mv * std::sin(a)) / std::hypot(mu, mv), 0.9);
    }
    EXPECT_LE(TextBox(*Named(page, "E"), plane).top, 0.0);
    EXPECT_GE(TextBox(*Named(page, "W"), plane).bottom, 0.0);
    EXPECT_NEAR(TextBox(*Named(page, "N"), plane).left, -TextBox(*Named(page, "N"), plane).right, 0.01);
}

TEST_F(WindRose, NeighbouringRosesKeepTheirNamesApart) {
    // Rings of radius 17 three columns apart side by side (as the pollutant
    // roses stand), and rings of radius 13 three rows apart one above the
    // other (as the roses of the level report by wind direction): a rose's E
    // and the next one's W are not on one row, a rose's S and the next one's
    // N are apart.
    FmtWindow w = Window(5, 18, 0.0, 10.0, 2.0);
    ASSERT_EQ(DrawRoseFrame({30.0, 60.0}, w, {}), 0);
    ASSERT_EQ(DrawRoseFrame({67.0, 60.0}, w, {}), 0);
    FmtWindow v = Window(5, 14, 0.0, 10.0, 2.0);
    ASSERT_EQ(DrawRoseFrame({150.0, 14.0}, v, {}), 0);
    ASSERT_EQ(DrawRoseFrame({150.0, 30.0}, v, {}), 0);
    const DrawPage page = Page();
    const DrawRecord* e = nullptr;
    const DrawRecord* west = nullptr;
    for (const DrawRecord* r : page.OfKind("TX")) {
        if (r->text == "E" && r->numbers[0] < 60.0) e = r;
        if (r->text == "W" && r->numbers[0] > 40.0 && r->numbers[0] < 100.0) west = r;
    }
    ASSERT_NE(e, nullptr);
    ASSERT_NE(west, nullptr);
    EXPECT_GE(std::fabs(e->numbers[1] - west->numbers[1]), 1.0) << "E and W on one row";
    std::vector<const DrawRecord*> south, north;
    for (const DrawRecord* r : page.OfKind("TX")) {
        if (r->text == "S" && r->numbers[0] > 140.0) south.push_back(r);
        if (r->text == "N" && r->numbers[0] > 140.0) north.push_back(r);
    }
    ASSERT_EQ(south.size(), 2u);
    ASSERT_EQ(north.size(), 2u);
    // The upper rose's S and the lower rose's N: rows apart, with a third
    // of a row between them (they stood on adjacent rows).
    EXPECT_GE(north[1]->numbers[1] - 1.0 - south[0]->numbers[1], 0.3);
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

TEST_F(WindRose, RoseLineIsCutAtItsOuterRing) {
    // Scale 0 to 20 on radius 1 to 9 (the outer ring): the north-east
    // quarter reaches 30 and 40, beyond the scale; every other direction 10.
    // The line stays inside the ring, and each direction beyond it gets an
    // arrow head whose tip is on the ring, pointing out.
    FmtWindow w = Window(2, 10, 0.0, 20.0, 5.0);
    w.lineCode = 2;
    std::vector<double> values(16, 10.0);
    values[0] = 30.0;  // NNE
    values[1] = 40.0;  // NE
    values[2] = 30.0;  // ENE
    ASSERT_EQ(DrawRosePlot(std::span<const double, 16>(values.data(), 16), kOrigin, w, kOffset), 0);
    // All beyond: no line at all, a mark on each direction.
    std::vector<double> beyond(16, 60.0);
    ASSERT_EQ(DrawRosePlot(std::span<const double, 16>(beyond.data(), 16), {100.0, 25.0}, w, kOffset), 0);
    const DrawPage page = Page();
    const auto lines = page.OfKind("LN");
    int marks[2] = {0, 0};
    for (const DrawRecord* line : lines) {
        const bool second = line->numbers[0] > 80.0;
        const Plane plane{second ? 110.0 : 40.0, 30.0};
        for (int end = 0; end < 2; ++end) {
            const double r = std::hypot(plane.U(line->numbers[2 * end]), plane.V(line->numbers[2 * end + 1]));
            // Written to a tenth of a cell, a row counting two.
            EXPECT_LE(r, 9.0 + 0.12) << line->line;
        }
        const double tip = std::hypot(plane.U(line->numbers[0]), plane.V(line->numbers[1]));
        if (std::fabs(tip - 9.0) < 0.12 && std::hypot(line->numbers[2] - line->numbers[0],
                                                      2.0 * (line->numbers[3] - line->numbers[1])) < 1.0)
            ++marks[second ? 1 : 0];
    }
    EXPECT_EQ(marks[0], 2 * 3) << "a head of two strokes for each direction beyond";
    EXPECT_EQ(marks[1], 2 * 16);
    // Of the first rose's 16 sides the two between directions beyond the
    // ring lie wholly outside it and are left out, the two reaching out to
    // them are cut; the second rose has no side at all.
    EXPECT_EQ(lines.size(), 14u + 2u * 3u + 2u * 16u);
}

TEST_F(WindRose, SectorsBeyondTheScaleEndInsideTheRing) {
    // Scale 0 to 10 on radius 2 to 12: a sector of 25 ends inside the outer
    // ring with its border, and gets the mark; one of 5 is untouched.
    FmtWindow w = Window(3, 13, 0.0, 10.0, 2.0);
    w.lineCode = 20;
    std::vector<double> values(16, -1.0);
    values[3] = 25.0;  // east
    values[7] = 5.0;   // south
    ASSERT_EQ(FillRoseSectors(std::span<const double, 16>(values.data(), 16), kOrigin, w, kOffset), 0);
    const DrawPage page = Page();
    const auto sectors = page.OfKind("RE");
    ASSERT_EQ(sectors.size(), 2u);
    const Plane plane{40.0, 30.0};
    double far[2] = {0.0, 0.0};
    for (size_t k = 0; k < 2; ++k)
        for (size_t i = 0; i < 6; ++i)
            far[k] = std::max(far[k], std::hypot(plane.U(sectors[k]->numbers[1 + 2 * i]),
                                                 plane.V(sectors[k]->numbers[2 + 2 * i])));
    EXPECT_LE(far[0], 12.0 - 0.2) << "the sector's end and its border inside the ring";
    EXPECT_NEAR(far[1], std::hypot(7.0, 20.0 / 28.0), 0.12) << "radius 5 x 10 / 10 + 2";
    EXPECT_EQ(page.OfKind("LN").size(), 2u) << "one head of two strokes";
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
    // The name above the ring of radius 11, the first value (1.8 cells a
    // step) between rings 0 and 1 below the centre, the caption under the
    // rose.
    const Plane plane{20.0, 10.0};
    const DrawRecord* n = Named(page, "N");
    ASSERT_NE(n, nullptr);
    EXPECT_GT(TextBox(*n, plane).bottom, 11.0);
    const DrawRecord* two = Named(page, "2");
    ASSERT_NE(two, nullptr);
    const Box b = TextBox(*two, plane);
    const double middle = (b.top + b.bottom) / 2.0;  // rings closer than a row: between them
    EXPECT_LT(middle, -2.0);
    EXPECT_GT(middle, -(2.0 + 1.8));
    EXPECT_GT(b.left, 0.0);
    EXPECT_EQ(page.TextAt(23.0, 16.0), "m/s");
    EXPECT_EQ(window.outerRadius, 12);
}

}  // namespace
}  // namespace tovrin

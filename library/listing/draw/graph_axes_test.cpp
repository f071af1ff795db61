// Graph axes and plotting, read back from the page they draw: tick and
// label positions, the end of a tick run, gaps and lone points of a line,
// bars, range bars, marks, points, histogram outlines and wind arrows.
// Expected places are worked out here from the graph's geometry; a line or
// circle is written half a cell right and up, and every number to 0.1.
#include "draw/graph_axes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "codec.h"
#include "draw/draw_file.h"
#include "testing/draw_file_reader_test_support.h"
#include "draw/draw_primitives.h"
#include "library_state.h"
#include "list_column.h"
#include "draw/page_format_settings.h"
#include "test_support.h"

namespace tovrin {
namespace {

using testing::DrawPage;
using testing::DrawRecord;

AxisRecord Axis(double minimum, double maximum, double step, int32_t length, const char* format = "I3") {
    AxisRecord a;
    a.minimum = minimum;
    a.maximum = maximum;
    a.step = step;
    a.length = length;
    SetLabelFormat(a, format);
    return a;
}

bool Near(double a, double b) { return std::fabs(a - b) < 0.051; }

// A line as the page holds it, for a line drawn from (x1, y1) to (x2, y2).
bool IsLine(const DrawRecord* r, double x1, double y1, double x2, double y2) {
    return r->numbers.size() == 5 && Near(r->numbers[0], x1 + 0.5) && Near(r->numbers[1], y1 - 0.5) &&
           Near(r->numbers[2], x2 + 0.5) && Near(r->numbers[3], y2 - 0.5);
}

bool HasLine(const DrawPage& page, double x1, double y1, double x2, double y2) {
    for (const DrawRecord* r : page.OfKind("LN"))
        if (IsLine(r, x1, y1, x2, y2)) return true;
    return false;
}

std::vector<std::string> Texts(const DrawPage& page) {
    std::vector<std::string> out;
    for (const DrawRecord* r : page.OfKind("TX"))
        if (!r->text.empty()) out.push_back(r->text);
    return out;
}

class GraphAxes : public ::testing::Test {
protected:
    void SetUp() override {
        savedJob_ = State().job;
        CopyToField(State().job.workFolder, folder_.path().string());
        ResetPageFormat();
    }
    void TearDown() override {
        DrawWriter() = DrawWriterState{};
        State().job = savedJob_;
    }
    // Runs draw on a fresh page and reads the page back; a page on which
    // nothing was drawn is removed when it closes and reads as no records.
    DrawPage Draw(const std::function<void()>& draw) {
        DrawWriter() = DrawWriterState{};
        EXPECT_EQ(BeginDrawFile(0, 0), 0);
        draw();
        CloseDrawFile();
        auto page = testing::ReadDrawPage(folder_.path() / DrawPageName(1));
        return page ? *page : DrawPage{};
    }

    testing::TempDir folder_;
    JobCtlRecord savedJob_;
    const CellPoint origin_{10.0, 20.0};
};

TEST_F(GraphAxes, XAxisLabelsTheMaximumAndValueAxisDoesNot) {
    const AxisRecord axis = Axis(0, 24, 6, 25, "I2");
    int32_t result = 0;
    DrawPage page = Draw([&] { result = DrawXAxis(origin_, axis, 0, 0, 0, 0); });
    EXPECT_EQ(result, 0);
    // Four steps over 24 cells: a tick every 6 cells, labels a row below.
    EXPECT_TRUE(HasLine(page, 10, 20, 34, 20));
    EXPECT_EQ(page.OfKind("LN").size(), 6u);
    const char* labels[] = {"0", "6", "12", "18", "24"};
    for (int j = 0; j < 5; ++j) {
        const double x = 10 + 6 * j;
        EXPECT_TRUE(HasLine(page, x, 20, x, 19.5)) << j;
        // Two columns centred on the tick; a one-digit label's blank only moves it.
        EXPECT_EQ(page.TextAt(j < 2 ? x : x - 1, 21), labels[j]) << j;
    }

    // The same axis with labels of its own: positions 0 to 3, 8 cells apart.
    const std::vector<std::string> letters = {"a", "b", "c", "d", "e"};
    page = Draw([&] { result = DrawValueAxis(origin_, axis, letters, 2, 0, 0); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Texts(page), (std::vector<std::string>{"a", "b", "c", "d"}));
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(page.TextAt(10 + 8 * k - 0.5, 23), letters[static_cast<size_t>(k)]);
        EXPECT_TRUE(HasLine(page, 10 + 8 * k, 22, 10 + 8 * k, 21.5));
    }

    // A label table shorter than the positions: the rest get ticks only.
    const std::vector<std::string> two = {"a", "b"};
    page = Draw([&] { DrawValueAxis(origin_, axis, two, 0, 0, 0); });
    EXPECT_EQ(Texts(page).size(), 2u);
    EXPECT_EQ(page.OfKind("LN").size(), 5u);

    // A top axis: the line raised by top - 1, ticks downward, labels above.
    page = Draw([&] { DrawXAxis(origin_, axis, 0, 5, 0, 0); });
    EXPECT_TRUE(HasLine(page, 10, 16, 34, 16));
    EXPECT_TRUE(HasLine(page, 16, 16, 16, 16.5));
    EXPECT_EQ(page.TextAt(16, 15), "6");
}

TEST_F(GraphAxes, YAxisCountsTicksInSpiteOfRounding) {
    struct Case {
        double maximum, step;
        const char* format;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {0.1, 0.02, "F4.2", {"0.00", "0.02", "0.04", "0.06", "0.08", "0.10"}},
        // 3 x 0.1 is a hair above 0.3 and still labelled.
        {0.3, 0.1, "F3.1", {"0.0", "0.1", "0.2", "0.3"}},
    };
    for (const Case& c : cases) {
        const AxisRecord axis = Axis(0, c.maximum, c.step, 11, c.format);
        const DrawPage page = Draw([&] { DrawYAxis(origin_, axis, 0, 0); });
        EXPECT_EQ(Texts(page), c.labels) << c.format;
        // The axis, and one tick per label, a cell long, to the right.
        EXPECT_EQ(page.OfKind("LN").size(), c.labels.size() + 1) << c.format;
        EXPECT_TRUE(HasLine(page, 10, 20, 10, 10));
        const double rows = 10.0 / static_cast<double>(c.labels.size() - 1);
        for (size_t t = 0; t < c.labels.size(); ++t) {
            const double y = 20 - static_cast<double>(t) * rows;
            const double width = static_cast<double>(c.labels[t].size());
            EXPECT_TRUE(HasLine(page, 10, y, 11, y)) << c.format << " tick " << t;
            EXPECT_EQ(page.TextAt(10 - width - 1, y), c.labels[t]) << c.format << " label " << t;
        }
    }

    // On the right side: the line moved by right - 1, ticks to the left.
    const AxisRecord axis = Axis(0, 10, 5, 11, "I3");
    const DrawPage page = Draw([&] { DrawYAxis(origin_, axis, 1, 5); });
    EXPECT_TRUE(HasLine(page, 14, 21, 14, 11));
    EXPECT_TRUE(HasLine(page, 14, 16, 13, 16));
    EXPECT_EQ(page.TextAt(14 + 3 - 1 + 2, 16), "5");  // "  5" from x + 3 - 1
}

TEST_F(GraphAxes, StepsThatCannotReachTheEnd) {
    // No step: nothing at all.
    const AxisRecord flat = Axis(0, 24, 0, 25);
    const std::vector<std::string> labels = {"a"};
    int32_t results[3] = {};
    DrawPage page = Draw([&] {
        results[0] = DrawXAxis(origin_, flat, 0, 0, 0, 0);
        results[1] = DrawYAxis(origin_, flat, 0, 0);
        results[2] = DrawValueAxis(origin_, flat, labels, 0, 0, 0);
    });
    EXPECT_EQ(results[0], -1);
    EXPECT_EQ(results[1], -1);
    EXPECT_EQ(results[2], -1);
    EXPECT_TRUE(page.records.empty());

    // A step against the range: each axis draws its line and returns.
    const AxisRecord backwards = Axis(0, 24, -6, 25);
    page = Draw([&] {
        DrawXAxis(origin_, backwards, 0, 0, 0, 0);
        DrawYAxis(origin_, backwards, 0, 0);
        DrawValueAxis(origin_, backwards, labels, 2, 0, 0);
    });
    EXPECT_EQ(page.OfKind("LN").size(), 3u);
    EXPECT_TRUE(page.OfKind("TX").empty());

    // An axis from 0 down to -0.5 counts down by its step.
    const AxisRecord falling = Axis(0, -0.5, 0.1, 11, "F4.1");
    page = Draw([&] { DrawXAxis(origin_, falling, 0, 0, 0, 0); });
    EXPECT_EQ(Texts(page), (std::vector<std::string>{"0.0", "-0.1", "-0.2", "-0.3", "-0.4", "-0.5"}));

    // A range of a billion steps stops at the tick cap: its ticks fall on one
    // place (written once), its labels count them.
    const AxisRecord huge = Axis(0, 1e9, 1, 25, "I10");
    page = Draw([&] { DrawXAxis(origin_, huge, 0, 0, 0, 0); });
    EXPECT_EQ(page.OfKind("TX").size(), static_cast<size_t>(kMaxAxisTicks));
}

TEST_F(GraphAxes, ClassAxisWrapsAndBlanksItsLabels) {
    // Classes 1, 2, 3, then 1 again after the wrap; from the fifth on blank.
    const AxisRecord axis = Axis(0, 6, 1, 13, "I2");
    DrawPage page = Draw([&] { EXPECT_EQ(DrawClassAxis(origin_, axis, 0, 1, 3, 4, 0, 0), 0); });
    EXPECT_EQ(Texts(page), (std::vector<std::string>{"1", "2", "3", "1"}));
    EXPECT_EQ(page.TextAt(10 + 3 * 2.4, 21), "1");
    EXPECT_EQ(page.OfKind("LN").size(), 7u);  // six positions and the line

    // From 0 the count restarts at 0; labels beyond the positions are unused.
    const AxisRecord four = Axis(0, 4, 1, 13, "I2");
    page = Draw([&] { DrawClassAxis(origin_, four, 0, 0, 2, -1, 0, 0); });
    EXPECT_EQ(Texts(page), (std::vector<std::string>{"0", "1", "2", "0"}));
}

TEST_F(GraphAxes, MonthAxisStartsAtTheColumnsMonthOrInApril) {
    const AxisRecord axes[2] = {Axis(0, 13, 1, 27, "I2"), Axis(0, 10, 5, 11, "I3")};
    const int32_t offset[2] = {0, 2};
    ListColumn column;
    column.start.month = 10;
    int32_t result = 0;
    DrawPage page = Draw([&] { result = DrawMonthAxis(column, origin_, axes, 0, 0, offset); });
    EXPECT_EQ(result, 1);
    // One empty position first: month k at 2 (k + 1) cells, two rows down.
    EXPECT_EQ(page.TextAt(10 + 2 - 1, 23), "10");
    EXPECT_EQ(page.TextAt(10 + 8 - 0.5, 23), "1");
    EXPECT_EQ(page.TextAt(10 + 24 - 0.5, 23), "9");
    EXPECT_EQ(page.TextAt(10 + 26 - 2, 23), *Utf8ToCp932("年間"));
    // The value axis beside it, lowered as well.
    EXPECT_EQ(page.TextAt(10 - 3 - 1 + 2, 17), "5");  // "  5" from x - 3 - 1

    page = Draw([&] { DrawMonthAxis(column, origin_, axes, 1, 0, offset); });
    EXPECT_EQ(page.TextAt(10 + 2 - 0.5, 23), "4");
}

TEST_F(GraphAxes, ScaleAndPoint) {
    double sx = 9.0, sy = 9.0;
    GraphScale(11, 21, 0.0, 4.0, &sx, &sy);
    EXPECT_EQ(sx, 0.0);  // no range, no scale
    EXPECT_EQ(sy, 5.0);
    double px = 0, py = 0;
    GraphPoint(10, 20, &px, &py, 2, 3, 0.5, 2);
    EXPECT_EQ(px, 11.0);
    EXPECT_EQ(py, 14.0);
    GraphPoint(10, 20, &px, &py, -999.0, 3, 0.5, 2);
    EXPECT_EQ(px, -999.0);
    EXPECT_EQ(py, 14.0);
}

TEST_F(GraphAxes, LinesBreakAtGapsAndMarkLonePoints) {
    const AxisRecord axes[2] = {Axis(0, 0, 1, 11), Axis(0, 10, 1, 11)};  // 1 row per unit
    struct Case {
        std::vector<double> values;
        std::vector<std::pair<int, int>> lines;  // joined positions
        std::vector<int> marks;                  // positions with a small circle
        const char* why;
    };
    const Case cases[] = {
        {{-999, 5, -999}, {}, {1}, "a point between two gaps"},
        {{5, 6, -999}, {{0, 1}}, {}, "two points make a line"},
        {{-999, 5}, {}, {}, "the last position is only the end of a line"},
        {{3, -999, 4, 5}, {{2, 3}}, {0}, "the first position has a gap before it"},
        {{1, 2, -999, 4, 5, -999, 7}, {{0, 1}, {3, 4}}, {}, ""},
        {{-995, 5, -991}, {}, {1}, "any value below -990 is a gap"},
    };
    for (const Case& c : cases) {
        const int32_t n = static_cast<int32_t>(c.values.size());
        const DrawPage page = Draw([&] { PlotLine(n, 1, 0, 0, c.values, origin_, axes, 3, 0); });
        const double sx = 10.0 / (n - 1);
        ASSERT_EQ(page.OfKind("LN").size(), c.lines.size()) << c.why;
        for (auto [a, b] : c.lines) {
            EXPECT_TRUE(HasLine(page, 10 + a * sx, 20 - c.values[static_cast<size_t>(a)], 10 + b * sx,
                                20 - c.values[static_cast<size_t>(b)]))
                << c.why;
        }
        for (const DrawRecord* r : page.OfKind("LN")) EXPECT_EQ(r->numbers[4], 3.0) << c.why;
        const auto circles = page.OfKind("CR");
        ASSERT_EQ(circles.size(), c.marks.size()) << c.why;
        for (size_t k = 0; k < circles.size(); ++k) {
            const int i = c.marks[k];
            EXPECT_TRUE(Near(circles[k]->numbers[0], 10 + i * sx + 0.5)) << c.why;
            EXPECT_TRUE(Near(circles[k]->numbers[1], 20 - c.values[static_cast<size_t>(i)] - 0.5)) << c.why;
            EXPECT_TRUE(Near(circles[k]->numbers[2], 0.17)) << c.why;
        }
    }

    // Lead and trail leave empty positions at the ends; values are measured
    // from the axis minimum, and dy lowers the base.
    const AxisRecord raised[2] = {Axis(0, 0, 1, 11), Axis(30, 40, 1, 11)};
    const std::vector<double> two = {35, 36};
    const DrawPage page = Draw([&] { PlotLine(2, 1, 1, 1, two, origin_, raised, 1, 2); });
    EXPECT_TRUE(HasLine(page, 10 + 10.0 / 3, 22 - 5, 10 + 20.0 / 3, 22 - 6));
}

TEST_F(GraphAxes, BarsStandOnTheZeroLine) {
    const AxisRecord axes[2] = {Axis(0, 0, 1, 11), Axis(-2, 8, 1, 11)};
    const std::vector<double> values = {2, 0, -999, -1};
    const DrawPage page = Draw([&] { PlotBars(4, 1, 0, 0, values, origin_, axes, 7, 0, 1.0); });
    const auto boxes = page.OfKind("RE");
    ASSERT_EQ(boxes.size(), 2u);  // no bar for 0.0 nor for a missing value
    // Zero is 2 rows above the base; the bar of 2 reaches 2 rows higher.
    const std::vector<double> first = {4, 10.0, 17.5, 11.0, 17.5, 11.0, 15.5, 10.0, 15.5, 5, 7};
    ASSERT_EQ(boxes[0]->numbers.size(), first.size());
    for (size_t k = 0; k < first.size(); ++k) EXPECT_TRUE(Near(boxes[0]->numbers[k], first[k])) << k;
    // The negative bar hangs below the zero line at the fourth position.
    EXPECT_TRUE(Near(boxes[1]->numbers[1], 20.0));
    EXPECT_TRUE(Near(boxes[1]->numbers[6], 18.5));
}

TEST_F(GraphAxes, RangeBarsAndMarkGroups) {
    const AxisRecord axes[2] = {Axis(0, 0, 1, 11), Axis(30, 130, 10, 11)};  // 10 units a row
    const std::vector<double> ranges = {40, 50, 60, -1, 50, 60, 40, -999, 60};
    DrawPage page = Draw([&] { PlotRangeBars(3, 1, 0, 0, ranges, origin_, axes, 6, 0); });
    // The second position has no low value; the third no middle, whose
    // circle would otherwise land far below a graph that starts at 30.
    const auto circles = page.OfKind("CR");
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_TRUE(Near(circles[0]->numbers[0], 10.5));
    EXPECT_TRUE(Near(circles[0]->numbers[1], 18 - 0.5));
    EXPECT_TRUE(Near(circles[0]->numbers[2], 0.4));
    int caps = 0, bars = 0;
    for (const DrawRecord* r : page.OfKind("LN")) {
        if (r->numbers[4] == 5.0) ++caps;
        if (r->numbers[4] == 2.0) ++bars;  // kind 6 draws bars of code 2
    }
    EXPECT_EQ(caps, 4);
    EXPECT_EQ(bars, 2);
    EXPECT_TRUE(HasLine(page, 20, 19, 20, 17));  // the third bar, 40 to 60

    const std::vector<double> groups = {40, 50, 60, 70, 80, 90, 40, -1, 60, 70, 80, 90};
    page = Draw([&] { PlotMarks(2, 1, 0, 0, groups, origin_, axes, 3, 0, 15); });
    // One group: a bar with caps (3), two stars (6 each), a cross (2), a circle.
    EXPECT_EQ(page.OfKind("LN").size(), 3u + 12u + 2u);
    EXPECT_EQ(page.OfKind("CR").size(), 1u);
    EXPECT_TRUE(HasLine(page, 10, 17, 10, 19));  // value 2 (60) down to value 0 (40)
    page = Draw([&] { PlotMarks(2, 1, 0, 0, groups, origin_, axes, 3, 0, 8); });
    EXPECT_TRUE(page.OfKind("LN").empty());
    EXPECT_EQ(page.OfKind("CR").size(), 1u);
}

// The strokes of an off-scale mark: short slanted lines from (x, y).
int MarkStrokesAt(const DrawPage& page, double x, double y) {
    int n = 0;
    for (const DrawRecord* r : page.OfKind("LN"))
        if (Near(r->numbers[0], x + 0.5) && Near(r->numbers[1], y - 0.5) && r->numbers[2] != r->numbers[0] &&
            r->numbers[3] != r->numbers[1])
            ++n;
    return n;
}

TEST_F(GraphAxes, BarsBeyondTheScaleAreCutAndMarked) {
    // A graph from row 20 (the axis minimum) up to row 10 (its maximum).
    // Range bars on 30 to 130: one reaching below, one above, one wholly
    // below, one whose middle alone is beyond; bars on 40 to 90 (a zero
    // line below the graph): one above, one inside, one wholly below it.
    const AxisRecord ranges[2] = {Axis(0, 0, 1, 11), Axis(30, 130, 10, 11)};
    const std::vector<double> rangeValues = {20, 50, 60, 100, 120, 150, 10, 15, 20, 50, 140, 80};
    const AxisRecord bars[2] = {Axis(0, 0, 1, 11), Axis(40, 90, 10, 11)};
    const std::vector<double> barValues = {100, 60, 20};
    const DrawPage page = Draw([&] {
        PlotRangeBars(4, 1, 0, 0, rangeValues, origin_, ranges, 5, 0);
        PlotBars(3, 1, 0, 0, barValues, {origin_.x + 40.0, origin_.y}, bars, 7, 0, 1.0);
    });
    // Everything inside the graph: rows 10 to 20, drawn half a row up.
    for (const DrawRecord* r : page.OfKind("LN"))
        for (size_t k : {1u, 3u}) {
            EXPECT_GE(r->numbers[k], 9.5 - 0.01) << r->line;
            EXPECT_LE(r->numbers[k], 19.5 + 0.01) << r->line;
        }
    for (const DrawRecord* r : page.OfKind("RE"))
        for (size_t k = 2; k + 2 < r->numbers.size(); k += 2) {
            EXPECT_GE(r->numbers[k], 9.5 - 0.01) << r->line;
            EXPECT_LE(r->numbers[k], 19.5 + 0.01) << r->line;
        }
    // Range bars at x 10, 13.3, 16.7 and 20 (a third of the axis apart): cut
    // ends marked, no cap there; the wholly low one is a mark alone.
    const double third = 10.0 / 3.0;
    EXPECT_EQ(MarkStrokesAt(page, 10, 20), 2);
    EXPECT_FALSE(HasLine(page, 9.3, 20, 10.7, 20)) << "a cap at the cut end";
    EXPECT_TRUE(HasLine(page, 9.3, 17, 10.7, 17)) << "the cap of the end inside";
    EXPECT_EQ(MarkStrokesAt(page, 10 + third, 10), 2);
    EXPECT_EQ(MarkStrokesAt(page, 10 + 2 * third, 20), 2);
    EXPECT_EQ(MarkStrokesAt(page, 20, 10), 0) << "only a middle beyond";
    EXPECT_EQ(page.OfKind("CR").size(), 2u) << "circles of the middles inside, 50 and 120";
    // Bars at x 50, 55, 60: the first to the top, marked; the last none.
    const auto boxes = page.OfKind("RE");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(Near(boxes[0]->numbers[2], 19.5));
    EXPECT_TRUE(Near(boxes[0]->numbers[6], 9.5));
    EXPECT_EQ(MarkStrokesAt(page, 50, 10), 2);
    EXPECT_EQ(MarkStrokesAt(page, 55, 10) + MarkStrokesAt(page, 55, 20), 0);
    EXPECT_EQ(MarkStrokesAt(page, 60, 20), 2);
}

TEST_F(GraphAxes, PointsInsideTheAxesOnly) {
    const AxisRecord axes[2] = {Axis(0, 10, 1, 11), Axis(0, 10, 1, 11)};
    const std::vector<double> xs = {0, 10, 5, -1};
    const std::vector<double> ys = {0, 10, 11, 5};
    const int32_t offset[2] = {1, 2};
    const DrawPage page = Draw([&] { PlotPoints(4, xs, ys, origin_, axes, offset, 1); });
    const auto circles = page.OfKind("CR");
    ASSERT_EQ(circles.size(), 2u);  // both ends are inside
    EXPECT_TRUE(Near(circles[0]->numbers[0], 11.5));
    EXPECT_TRUE(Near(circles[0]->numbers[1], 21.5));
    EXPECT_TRUE(Near(circles[1]->numbers[0], 21.5));
    EXPECT_TRUE(Near(circles[1]->numbers[1], 11.5));
}

TEST_F(GraphAxes, HistogramOutlines) {
    // Classes up the page, 2 rows each; values along x at 0.1 cell per unit.
    // Every line is drawn half a class (1 row) up.
    const AxisRecord lying[2] = {Axis(0, 100, 10, 11), Axis(0, 0, 1, 7)};
    std::vector<double> values = {50, -995, 20};
    DrawPage page = Draw([&] { PlotHistogram(3, 1, 0, 1, values, origin_, lying, 1, 0, 0); });
    EXPECT_EQ(values[1], -999.0);
    ASSERT_EQ(page.OfKind("LN").size(), 4u);
    EXPECT_TRUE(HasLine(page, 10, 17, 15, 17));  // from the axis out to 50
    EXPECT_TRUE(HasLine(page, 15, 17, 15, 15));  // the class's edge
    // The missing class draws nothing; the outline starts again at the axis.
    EXPECT_TRUE(HasLine(page, 10, 13, 12, 13));
    EXPECT_TRUE(HasLine(page, 12, 13, 12, 11));

    // Upright: classes along x, 2 cells each, values up, shifted half a class left.
    const AxisRecord upright[2] = {Axis(0, 0, 1, 7), Axis(0, 100, 10, 11)};
    std::vector<double> equal = {50, 50};
    page = Draw([&] { PlotHistogram(2, 1, 0, 2, equal, origin_, upright, 1, 0, 1); });
    ASSERT_EQ(page.OfKind("LN").size(), 3u);  // equal neighbours need no riser
    EXPECT_TRUE(HasLine(page, 11, 20, 11, 15));
    EXPECT_TRUE(HasLine(page, 11, 15, 13, 15));
    EXPECT_TRUE(HasLine(page, 13, 15, 15, 15));
}

TEST_F(GraphAxes, WindArrows) {
    // Direction 4 (wind from the east): a level shaft, its head at the west end.
    DrawPage page = Draw([&] { DrawWindArrow(20, 10, 4, 2.0); });
    auto lines = page.OfKind("LN");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(IsLine(lines[0], 19, 10, 21, 10));
    for (size_t k = 1; k < 3; ++k) {
        EXPECT_TRUE(Near(lines[k]->numbers[0], 19.5));  // from the west end
        EXPECT_TRUE(Near(lines[k]->numbers[1], 9.5));
        EXPECT_TRUE(Near(lines[k]->numbers[2], 19.5 + 0.5 * std::cos(30.0 * kRadiansPerDegree)));
    }
    EXPECT_TRUE(Near(lines[1]->numbers[3], 9.5 + 0.125));  // one stroke below the shaft,
    EXPECT_TRUE(Near(lines[2]->numbers[3], 9.5 - 0.125));  // one above

    // Direction 16 (from the north): upright, head at the bottom end.
    page = Draw([&] { DrawWindArrow(20, 10, 16, 2.0); });
    lines = page.OfKind("LN");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(IsLine(lines[0], 20, 10.5, 20, 9.5));
    EXPECT_TRUE(Near(lines[1]->numbers[1], 10.0));

    // Calm is a letter by size; other directions draw nothing.
    page = Draw([&] {
        DrawWindArrow(20, 10, 17, 1.3);
        DrawWindArrow(30, 10, 17, 2.0);
        DrawWindArrow(40, 10, 0, 2.0);
        DrawWindArrow(40, 10, 18, 2.0);
    });
    EXPECT_EQ(page.TextAt(20, 10), "c");
    EXPECT_EQ(page.TextAt(30, 10), *Utf8ToCp932("Ｃ"));
    EXPECT_TRUE(page.OfKind("LN").empty());

    // A row of arrows above a graph 5 rows high, one per position.
    const AxisRecord axes[2] = {Axis(0, 0, 1, 7), Axis(0, 10, 1, 5)};
    const std::vector<double> directions = {4, 17, -999, 0};
    page = Draw([&] { PlotWindArrows(4, 1, 0, 0, directions, origin_, axes, 0, 0); });
    lines = page.OfKind("LN");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(IsLine(lines[0], 9, 14, 11, 14));  // size 2.0 at x 10, row 20 - 5 - 1
    EXPECT_EQ(page.TextAt(12, 14), *Utf8ToCp932("Ｃ"));
    page = Draw([&] { PlotWindArrows(4, 1, 0, 0, directions, origin_, axes, 0, 1); });
    EXPECT_TRUE(IsLine(page.OfKind("LN")[0], 10 - 0.65, 14, 10 + 0.65, 14));
    EXPECT_EQ(page.TextAt(12, 14), "c");
}

}  // namespace
}  // namespace tovrin

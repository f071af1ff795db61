// The day graph as it is drawn: the line broken at every missing hour, a
// lone hour without a line, the bars with their caps, the arrows of the
// strip, and the hour labels of the air and the other items.
#include "day_graph.h"

#include <gtest/gtest.h>

#include "chart/chart_renderer.h"
#include "chart/chart_view.h"
#include "chart/recording_surface.h"

namespace hollet {
namespace {

using Kind = ambrix::RecordedOp::Kind;

DayData Missing() {
    DayData d;
    d.item.fill(-999);
    d.display.fill(-999);
    d.maxima.fill(-999);
    d.minima.fill(-999);
    d.wind.fill(-999);
    return d;
}

std::vector<const ambrix::RecordedOp*> Lines(const ambrix::RecordingSurface& s, const QColor& color, double width) {
    std::vector<const ambrix::RecordedOp*> found;
    for (const ambrix::RecordedOp* op : s.OfKind(Kind::Polyline))
        if (op->pen.color == color && op->pen.width == width) found.push_back(op);
    return found;
}

TEST(DayGraph, LineBreaksAtMissingHoursAndALoneHourDrawsNoLine) {
    DayGraph graph;
    graph.resize(700, 200);
    DayData d = Missing();
    // Hours 0 to 2, then 4 alone, then 10 and 11.
    for (size_t h : {0u, 1u, 2u, 4u, 10u, 11u}) d.item[h] = 10.0 * static_cast<double>(h);
    graph.GraphDraw(d, SubItemSet(4, 0, 1, false), DayRange{120, 0});
    ambrix::RecordingSurface surface;
    ambrix::RenderChart(graph.chart()->canvas(), surface);
    const auto red = Lines(surface, QColor(255, 0, 0), 2.0);
    ASSERT_EQ(red.size(), 2u);
    EXPECT_EQ(red[0]->points.size(), 3u);
    EXPECT_EQ(red[1]->points.size(), 2u);
    // Hour h stands at x = h + 1 of 25 across the graph; higher values
    // stand higher.
    const QRectF area = graph.GraphRect();
    EXPECT_NEAR(red[0]->points[0].x(), area.left() + area.width() * 1.0 / 25.0, 1e-6);
    EXPECT_NEAR(red[0]->points[0].y(), area.bottom(), 1e-6);
    EXPECT_LT(red[0]->points[2].y(), red[0]->points[1].y());
    // No bars without maximum and minimum items.
    EXPECT_EQ(Lines(surface, Qt::black, 1.0).size(), 2u);  // the two axes only
}

TEST(DayGraph, BarsSpanMinimumToMaximumWithCaps) {
    DayGraph graph;
    graph.resize(700, 200);
    DayData d = Missing();
    d.item[5] = 40;  // a single hour: its bar is drawn, no line
    d.maxima[5] = 60;
    d.minima[5] = 20;
    d.maxima[6] = 50;  // half a bar: nothing
    graph.GraphDraw(d, SubItemSet(4, 0, 1, true), DayRange{60, 0});
    const ambrix::PlotSeries& bars = *graph.chart()->canvas().Plot(QStringLiteral("bars"));
    // Three segments of two points, each followed by a break.
    ASSERT_EQ(bars.DataCount(), 9);
    EXPECT_EQ(bars.Point(0), QPointF(6, 60));
    EXPECT_EQ(bars.Point(1), QPointF(6, 20));
    EXPECT_EQ(bars.Point(3), QPointF(6.3, 60));
    EXPECT_EQ(bars.Point(4), QPointF(5.7, 60));
    EXPECT_EQ(bars.Point(6), QPointF(6.3, 20));
    EXPECT_EQ(bars.Point(7), QPointF(5.7, 20));
    ambrix::RecordingSurface surface;
    ambrix::RenderChart(graph.chart()->canvas(), surface);
    EXPECT_TRUE(Lines(surface, QColor(255, 0, 0), 2.0).empty());
}

TEST(DayGraph, WindStripHoldsArrowsAndCalmMarks) {
    DayGraph graph;
    graph.resize(700, 200);
    DayData d = Missing();
    d.item.fill(30);
    d.wind[0] = 16;
    d.wind[1] = 4;
    d.wind[2] = 17;
    d.wind[3] = 0;
    d.wind[4] = 18;
    d.wind[5] = 999;
    graph.StripShow(true);
    graph.GraphDraw(d, SubItemSet(12, 0, 1, false), DayRange{40, 0});
    ambrix::ChartCanvas& c = graph.chart()->canvas();
    EXPECT_EQ(c.Plot(QStringLiteral("arrows"))->DataCount(), 2 * 9);
    ASSERT_EQ(c.Plot(QStringLiteral("calm"))->DataCount(), 1);
    EXPECT_EQ(c.Plot(QStringLiteral("calm"))->Label(0).text, "C");
    ambrix::RecordingSurface surface;
    ambrix::RenderChart(c, surface);
    int letters = 0;
    for (const ambrix::RecordedOp* op : surface.OfKind(Kind::Text)) letters += op->text == u"C";
    EXPECT_EQ(letters, 1);
    // Not a wind item: the strip is emptied.
    graph.GraphDraw(d, SubItemSet(4, 0, 1, false), DayRange{40, 0});
    EXPECT_EQ(c.Plot(QStringLiteral("arrows"))->DataCount(), 0);
}

TEST(DayGraph, HourLabelsOfAirAndOtherItems) {
    DayGraph graph;
    graph.HourAxisSet(4);
    const ambrix::PlotSeries& hours = *graph.chart()->canvas().Plot(QStringLiteral("hours"));
    ASSERT_EQ(hours.DataCount(), 24);
    EXPECT_EQ(hours.Label(0).text, "1");
    EXPECT_EQ(hours.Label(23).text, "24");
    graph.HourAxisSet(33);
    EXPECT_EQ(hours.Label(0).text, "0");
    EXPECT_EQ(hours.Label(23).text, "23");
    graph.HourAxisSet(30);
    EXPECT_EQ(hours.Label(0).text, "1");
}

TEST(DayGraph, CellsOfWaterItemsKeepTheirDecimals) {
    QTableWidget* grid = DayGridCreate(nullptr);
    DayGraph graph;
    DayData d = Missing();
    d.item[0] = d.display[0] = 7.25;
    d.display[13] = 7.5;
    ASSERT_TRUE(DayShow(1001, SubItemSet(1001, 0, 1, false), d, false, true, grid, &graph));
    // pH keeps one decimal (its factor is 10).
    EXPECT_EQ(grid->item(0, 0)->text(), "7.3");
    EXPECT_EQ(grid->item(1, 1)->text(), "7.5");
    EXPECT_EQ(grid->item(0, 1)->text(), "-999");
    EXPECT_EQ(grid->item(0, 0)->data(Qt::UserRole).toInt(), 1);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "0");
    // Air values are whole numbers.
    d.display[0] = 41;
    ASSERT_TRUE(DayShow(4, SubItemSet(4, 0, 1, false), d, false, true, grid, &graph));
    EXPECT_EQ(grid->item(0, 0)->text(), "41");
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "1");
    delete grid;
}

}  // namespace
}  // namespace hollet

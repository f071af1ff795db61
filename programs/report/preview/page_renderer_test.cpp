// Draw files on the page canvas: reading the records, the mapping of cells
// onto the canvas, pens, polygons, size switches, page changes and what a
// bad page leaves.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <QTemporaryDir>

#include "chart/chart_output.h"
#include "chart/chart_renderer.h"
#include "draw_page.h"
#include "page_renderer.h"
#include "page_table.h"
#include "chart/recording_surface.h"
#include "text_codec.h"

namespace garvel {
namespace {

using ambrix::ChartCanvas;
using ambrix::RecordedOp;

// A page file: the six header lines as the engine writes them, then body.
QByteArray PageFile(int orientation, int sizeMode, const char* width, const char* height, const QString& body) {
    QString text = QStringLiteral("== Tovrin32 DrawFile Ver2 == '00/04/16.Velund.o\r\n"
                                  "*ListingName        ,1,5,0\r\n"
                                  "*SizeMode           ,%1,%2,%3\r\n"
                                  "*Orientation        ,%4\r\n"
                                  "*ExportType         ,0\r\n"
                                  "----------\r\n")
                       .arg(sizeMode)
                       .arg(QLatin1String(width), QLatin1String(height))
                       .arg(orientation);
    return ambrix::ToCp932(text + body);
}

QByteArray Landscape(const QString& body) { return PageFile(0, 0, "206.0", "72.8", body); }
QByteArray Portrait(const QString& body) { return PageFile(1, 0, "148.0", "104.0", body); }

// Parses and draws a page on a fresh page design sized for its orientation.
struct Drawn {
    ChartCanvas canvas;
    DrawPage page;
    bool whole = false;
};

void Draw(const QByteArray& file, Drawn& out) {
    BuildPageDesign(out.canvas);
    ASSERT_TRUE(ParseDrawPage(file, out.page)) << out.page.error.toStdString();
    SetPageOrientation(out.canvas, out.page.header.orientation);
    out.whole = DrawPageRecords(out.canvas, out.page);
}

std::vector<QPointF> Points(const ambrix::PlotSeries& s) {
    std::vector<QPointF> out;
    for (int i = 0; i < s.DataCount(); ++i) out.push_back(s.Point(i));
    return out;
}

void ExpectNear(QPointF got, QPointF want) {
    EXPECT_NEAR(got.x(), want.x(), 0.05) << "x";
    EXPECT_NEAR(got.y(), want.y(), 0.05) << "y";
}

TEST(PageRenderer, MapsCellsOntoTheCanvasByOrientation) {
    // Landscape 206 x 72.8 on 2800 x 2000: column 103 is the middle, and a
    // line lands one line lower than its number: (10 + 1) x 2000 / 72.8.
    Drawn land;
    Draw(Landscape(QStringLiteral("TX,103.0,10.0,0,0,A\r\n")), land);
    ASSERT_EQ(land.canvas.Plot("P_Text")->DataCount(), 1);
    ExpectNear(land.canvas.Plot("P_Text")->Point(0), QPointF(1400.0, 302.2));
    EXPECT_EQ(land.canvas.printerOrientation, 2);

    // Portrait 148 x 104 on 2000 x 2800: no line offset, 10 x 2800 / 104.
    Drawn port;
    Draw(Portrait(QStringLiteral("TX,74.0,10.0,0,0,A\r\n")), port);
    EXPECT_EQ(port.canvas.width, 2000.0);
    EXPECT_EQ(port.canvas.height, 2800.0);
    EXPECT_EQ(port.canvas.printerOrientation, 1);
    ExpectNear(port.canvas.Plot("P_Text")->Point(0), QPointF(1000.0, 269.2));
}

TEST(PageRenderer, TextsKeepTheirLineAndTurnByKind) {
    Drawn d;
    // A text with commas keeps the rest of its line; kind 3 is turned.
    Draw(Landscape(QStringLiteral("TX,1.0,2.0,0,0,合計,平均\r\n"
                                  "TX,5.0,6.0,3,0,ー\r\n"
                                  "TX,5.0,7.0,0,0, 1\r\n")),
         d);
    const ambrix::PlotSeries& upright = *d.canvas.Plot("P_Text");
    const ambrix::PlotSeries& turned = *d.canvas.Plot("N_Text");
    ASSERT_EQ(upright.DataCount(), 2);
    ASSERT_EQ(turned.DataCount(), 1);
    EXPECT_EQ(upright.Label(0).text, QStringLiteral("合計,平均"));
    EXPECT_TRUE(upright.Label(0).shown);
    EXPECT_EQ(upright.Label(1).text, QStringLiteral(" 1"));
    EXPECT_EQ(turned.Label(0).text, QStringLiteral("ー"));

    ambrix::RecordingSurface rec;
    ambrix::RenderChart(d.canvas, rec);
    const auto texts = rec.OfKind(RecordedOp::Kind::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->placement.angle, 0.0);
    EXPECT_EQ(texts[2]->placement.angle, 270.0);  // the turned item draws last of the three
    // A full-width character is two columns wide, its em box lower than
    // the row.
    EXPECT_NEAR(texts[0]->font.size * texts[0]->font.stretch, 2.0 * 2800.0 / 206.0, 0.01);
    EXPECT_LT(texts[0]->font.size, 2000.0 / 72.8);
}

TEST(PageRenderer, LinesAndCirclesGoToTheirPens) {
    Drawn d;
    Draw(Landscape(QStringLiteral("LN,0.0,0.0,103.0,0.0,0\r\n"  // pen 0 is pen 1
                                  "LN,10.0,1.0,20.0,1.0,6\r\n"
                                  "LN,10.0,2.0,20.0,2.0,6\r\n"
                                  "LN,10.0,3.0,20.0,3.0,19\r\n"
                                  "CR,103.0,0.0,2.0,\r\n"  // empty pen is pen 1
                                  "CR,103.0,0.0,1.0,0\r\n"
                                  "CR,50.0,5.0,1.5,20\r\n")),
         d);
    ASSERT_TRUE(d.whole);
    const double sy = 2000.0 / 72.8;
    EXPECT_EQ(d.canvas.Plot("P_Line1")->DataCount(), 3);
    // Two lines of one pen are two segments, each closed by a break.
    const auto six = Points(*d.canvas.Plot("P_Line6"));
    ASSERT_EQ(six.size(), 6u);
    EXPECT_TRUE(ambrix::IsChartGap(six[2]));
    EXPECT_TRUE(ambrix::IsChartGap(six[5]));
    ExpectNear(six[3], QPointF(10.0 * 2800.0 / 206.0, 3.0 * sy));
    EXPECT_EQ(d.canvas.Shapes("P_Circle1")->DataCount(), 2);
    EXPECT_NEAR(d.canvas.Shapes("P_Circle1")->Item(0).width, 2.0 * 2.0 * 2800.0 / 206.0, 0.01);
    EXPECT_EQ(d.canvas.Shapes("P_Circle20")->DataCount(), 1);

    ambrix::RecordingSurface rec;
    ambrix::RenderChart(d.canvas, rec);
    const auto lines = rec.OfKind(RecordedOp::Kind::Polyline);
    // Pen 19 draws no line: 1 + 2 segments remain.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->pen.width, 2.0);
    EXPECT_EQ(lines[0]->pen.style, ambrix::LineStyle::Solid);
    EXPECT_EQ(lines[1]->pen.width, 5.0);
    EXPECT_EQ(lines[1]->pen.style, ambrix::LineStyle::Dash);  // pen 6: style 1, width 5
    EXPECT_EQ(lines[1]->points.size(), 2u);
    const auto circles = rec.OfKind(RecordedOp::Kind::Ellipse);
    ASSERT_EQ(circles.size(), 3u);
    EXPECT_EQ(circles[2]->pen.width, 30.0);
    EXPECT_FALSE(circles[2]->fill.PaintsAnything());
}

TEST(PageRenderer, BrokenPensShowTheirGapsAlongACurveOfShortSegments) {
    // An hourly curve: 40 segments of under one column each, shorter than a
    // dash, end to end; the broken pens must leave blank paper along it, the
    // solid pens none.
    struct Case {
        int pen;
        bool broken;
    };
    const Case cases[] = {{1, false}, {2, true}, {3, true}, {4, true}, {5, false},
                          {6, true},  {7, true}, {8, true}, {13, true}, {14, true}};
    for (const Case& c : cases) {
        QString body;
        for (int i = 0; i < 40; ++i)
            body += QStringLiteral("LN,%1,20.0,%2,20.0,%3\r\n").arg(20.0 + 0.7 * i, 0, 'f', 1).arg(20.7 + 0.7 * i, 0, 'f', 1).arg(c.pen);
        Drawn d;
        Draw(Landscape(body), d);
        ASSERT_TRUE(d.whole);
        const QImage image = ambrix::ChartToImage(d.canvas, QSize(2800, 2000));
        const int y = int(21.0 * 2000.0 / 72.8);  // line 20, one lower on a landscape page
        int blank = 0;
        for (int x = int(21.0 * 2800.0 / 206.0); x < int(47.0 * 2800.0 / 206.0); ++x)
            if (qGray(image.pixel(x, y)) > 200) ++blank;
        if (c.broken)
            EXPECT_GT(blank, 20) << "pen " << c.pen << " draws a solid line";
        else
            EXPECT_EQ(blank, 0) << "pen " << c.pen << " breaks";
    }
    // Segments that do not meet stay apart.
    Drawn d;
    Draw(Landscape(QStringLiteral("LN,1.0,1.0,2.0,1.0,2\r\nLN,2.0,1.0,3.0,1.0,2\r\nLN,5.0,1.0,6.0,1.0,2\r\n")), d);
    const auto points = Points(*d.canvas.Plot("P_Line2"));
    ASSERT_EQ(points.size(), 7u);
    EXPECT_TRUE(ambrix::IsChartGap(points[3]));
    ExpectNear(points[2], QPointF(3.0 * 2800.0 / 206.0, 2.0 * 2000.0 / 72.8));
    EXPECT_TRUE(ambrix::IsChartGap(points[6]));
}

TEST(PageRenderer, PolygonWidthAndStyleCodes) {
    struct Case {
        int code, result;
    };
    // Width codes by their groups; above 20 or negative there is no border.
    const Case widths[] = {{0, 2}, {4, 2}, {5, 5}, {8, 5}, {9, 10}, {12, 10}, {13, 2}, {14, 2}, {15, 5}, {16, 5},
                           {17, 10}, {18, 10}, {19, 2}, {20, 30}, {21, 0}, {-1, 0}};
    for (const Case& c : widths) EXPECT_EQ(WidthCodeConv(c.code), c.result) << "width code " << c.code;
    // Style codes to the canvas's pattern numbers; 8 and the unknown codes
    // both pass 0, told apart by transparency.
    const Case styles[] = {{2, 4}, {3, 1}, {4, 6}, {5, 5}, {6, 3}, {7, 2}, {8, 0}, {1, 0}, {9, 0}};
    for (const Case& c : styles) EXPECT_EQ(StyleCodeConv(c.code), c.result) << "style code " << c.code;

    Drawn d;
    Draw(Landscape(QStringLiteral("RE,4, 10.0,10.0, 20.0,10.0, 20.0,20.0, 10.0,20.0,2,8\r\n"
                                  "RE,3, 30.0,10.0, 40.0,10.0, 40.0,20.0,5,1\r\n"
                                  "RE,4, 50.0,10.0, 60.0,10.0, 60.0,20.0, 50.0,20.0,21,2\r\n")),
         d);
    ASSERT_TRUE(d.whole);
    ambrix::RecordingSurface rec;
    ambrix::RenderChart(d.canvas, rec);
    const auto polygons = rec.OfKind(RecordedOp::Kind::Polygon);
    ASSERT_EQ(polygons.size(), 4u);  // the page background, then the three
    const RecordedOp& solid = *polygons[1];
    EXPECT_FALSE(solid.fill.transparent);
    EXPECT_EQ(solid.fill.pattern, ambrix::FillPattern::Solid);
    EXPECT_EQ(solid.fill.color, QColor(Qt::black));
    EXPECT_EQ(solid.pen.width, 2.0);
    EXPECT_TRUE(solid.closed);
    ExpectNear(solid.points[2], QPointF(20.0 * 2800.0 / 206.0, 21.0 * 2000.0 / 72.8));
    const RecordedOp& outline = *polygons[2];
    EXPECT_FALSE(outline.fill.PaintsAnything());
    EXPECT_EQ(outline.pen.width, 5.0);
    EXPECT_EQ(outline.points.size(), 3u);
    const RecordedOp& hatch = *polygons[3];
    EXPECT_FALSE(hatch.pen.Draws());  // width code above 20: no border
    EXPECT_EQ(hatch.fill.pattern, ambrix::FillPattern::FallingDiagonal);
    EXPECT_TRUE(hatch.fill.transparent);
}

TEST(PageRenderer, SolidPolygonIsBlackOnThePicture) {
    Drawn d;
    // Columns 40 to 80 and cells 20 to 40 of a landscape page.
    Draw(Landscape(QStringLiteral("RE,4, 40.0,20.0, 80.0,20.0, 80.0,40.0, 40.0,40.0,21,8\r\n")), d);
    const QImage image = ambrix::ChartToImage(d.canvas, QSize(1400, 1000));  // half a canvas unit per pixel
    const double px = 0.5 * 2800.0 / 206.0, py = 0.5 * 2000.0 / 72.8;
    // Inside (the landscape page is one line lower) and outside of the shape.
    EXPECT_EQ(qGray(image.pixel(int(60 * px), int(31 * py))), 0);
    EXPECT_EQ(qGray(image.pixel(int(42 * px), int(22 * py))), 0);
    EXPECT_EQ(qGray(image.pixel(int(60 * px), int(19 * py))), 255);
    EXPECT_EQ(qGray(image.pixel(int(85 * px), int(31 * py))), 255);
}

// The pixels of box holding anything darker than the paper; empty when none.
QRect InkIn(const QImage& image, const QRect& box) {
    QRect ink;
    const QRect r = box.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 250) ink |= QRect(x, y, 1, 1);
    return ink;
}

TEST(PageRenderer, TextsStayInsideTheirRows) {
    // Every page geometry, a text in the page's first row and one further
    // down. A text's row is the cell line whose lower edge is its point:
    // landscape pages are drawn one line lower, so there line 0 is the first
    // row, on a portrait page line 1. Kanji reach nearly the whole em box,
    // brackets and descenders below the baseline; nothing may leave the row,
    // and the picture's first pixel row stays blank. A turned character
    // (kind 3) fills the two columns and the row below its point.
    struct Case {
        int orientation, sizeMode;
        const char *width, *height;
        double firstLine;
    };
    const Case cases[] = {
        {0, 0, "206.0", "72.8", 0.0},
        {0, 1, "277.0", "100.4", 0.0},
        {1, 0, "148.0", "104.0", 1.0},
        {1, 1, "192.0", "136.7", 1.0},
    };
    const QString text = QStringLiteral("高（測定局）gy0");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << ", size mode " << c.sizeMode);
        const double line = c.firstLine + 10.0;
        Drawn d;
        Draw(PageFile(c.orientation, c.sizeMode, c.width, c.height,
                      QStringLiteral("TX,2.0,%1,0,0,%3\r\nTX,2.0,%2,0,0,%3\r\nTX,60.0,%2,3,0,（\r\n")
                          .arg(c.firstLine, 0, 'f', 1)
                          .arg(line, 0, 'f', 1)
                          .arg(text)),
             d);
        ASSERT_TRUE(d.whole);
        // One pixel a canvas unit.
        const QImage image = ambrix::ChartToImage(d.canvas, QSize(int(d.canvas.width), int(d.canvas.height)));
        const double sx = d.canvas.width / std::atof(c.width);
        const double sy = d.canvas.height / std::atof(c.height);
        const double oy = c.orientation == 0 ? sy : 0.0;
        EXPECT_TRUE(InkIn(image, QRect(0, 0, int(d.canvas.width), 1)).isEmpty()) << "the first pixel row holds ink";
        const double lower = line * sy + oy;  // the row's lower edge
        const QRect ink = InkIn(image, QRect(0, int(lower - 2.0 * sy), int(50.0 * sx), int(3.0 * sy)));
        ASSERT_FALSE(ink.isEmpty()) << "no text drawn";
        EXPECT_GE(ink.top(), int(std::ceil(lower - sy)));
        EXPECT_LE(ink.bottom(), int(lower));
        const QRect turned = InkIn(image, QRect(int(55.0 * sx), int(lower - 2.0 * sy), int(10.0 * sx), int(4.0 * sy)));
        ASSERT_FALSE(turned.isEmpty()) << "no turned text drawn";
        EXPECT_GE(turned.left(), int(60.0 * sx));
        EXPECT_LE(turned.right(), int(62.0 * sx));
        EXPECT_GE(turned.top(), int(lower));
        EXPECT_LE(turned.bottom(), int(lower + sy));
    }
}

TEST(PageRenderer, ShadedCellsKeepTheirFiguresLegible) {
    // A cell shaded over a limit in each hatch style, with its value in it:
    // the hatch shows, but lighter than the figures, which stay black.
    for (int style = 2; style <= 7; ++style) {
        Drawn d;
        Draw(Landscape(QStringLiteral("RE,4, 20.5,20.0, 30.5,20.0, 30.5,21.0, 20.5,21.0,0,%1\r\n"
                                      "TX,22.0,21.0,0,0,88.8\r\n")
                           .arg(style)),
             d);
        ASSERT_TRUE(d.whole);
        const QImage image = ambrix::ChartToImage(d.canvas, QSize(2800, 2000));
        const double sx = 2800.0 / 206.0, sy = 2000.0 / 72.8;
        // Inside the box, clear of its border: the columns after the figures.
        int darkest = 255;
        for (int y = int(21.0 * sy + 3); y < int(22.0 * sy - 3); ++y)
            for (int x = int(27.0 * sx); x < int(30.5 * sx - 3); ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
        EXPECT_LT(darkest, 235) << "style " << style << ": no hatch";
        EXPECT_GT(darkest, 110) << "style " << style << ": the hatch is as dark as the figures";
        // The figures themselves are drawn black over it.
        int figure = 255;
        for (int y = int(21.0 * sy); y < int(22.0 * sy); ++y)
            for (int x = int(22.0 * sx); x < int(26.0 * sx); ++x) figure = std::min(figure, qGray(image.pixel(x, y)));
        EXPECT_LT(figure, 40) << "style " << style;
    }
}

QByteArray KeptPage(const char* path) {
    QFile kept(QStringLiteral(AMBRIX_SOURCE_DIR "/") + QLatin1String(path));
    EXPECT_TRUE(kept.open(QIODevice::ReadOnly)) << kept.fileName().toStdString();
    return kept.readAll();
}

// The thickest run of ink across the row y of the page, within a few rows.
int LineThickness(const QImage& image, int y, int x0, int x1) {
    int thickest = 0;
    for (int x = x0; x < x1; ++x) {
        int run = 0;
        for (int dy = -8; dy <= 8; ++dy) {
            if (qGray(image.pixel(x, y + dy)) < 128) {
                thickest = std::max(thickest, ++run);
            } else {
                run = 0;
            }
        }
    }
    return thickest;
}

TEST(PageRenderer, NinetyEightPercentLineStandsOutOnProbabilityPaper) {
    // The kept page of air report 18: its 98 % line lies on the solid line
    // of that percentage and must show heavier than the 99 % line beside it.
    Drawn d;
    Draw(KeptPage("library/listing/air/testdata/probability_fy2003.lbp"), d);
    ASSERT_TRUE(d.whole);
    const QImage image = ambrix::ChartToImage(d.canvas, QSize(2000, 2800));
    const double sx = 2000.0 / 148.0, sy = 2800.0 / 104.0;
    // Both lines run from column 31.5 to 131.5, at lines 33.0 (98 %) and
    // 30.2 (99 %); beyond column 110 (daily means above 2000) no point lies.
    const int x0 = int(110.0 * sx), x1 = int(130.0 * sx);
    const int ninetyEight = LineThickness(image, int(33.0 * sy), x0, x1);
    const int ninetyNine = LineThickness(image, int(30.2 * sy), x0, x1);
    EXPECT_GE(ninetyEight, ninetyNine + 2) << "98 % line " << ninetyEight << " px, 99 % line " << ninetyNine << " px";
}

TEST(PageRenderer, ClippedRoseLinesStayInsideTheirRing) {
    // The kept page of air report 7: the NO2 rose (means up to 73.1 on a
    // scale of 60) is cut at its outer ring. Just outside that ring, away
    // from the eight direction names, the paper stays blank.
    Drawn d;
    Draw(KeptPage("library/listing/air/testdata/pollutant_roses_2003_05.lbp"), d);
    ASSERT_TRUE(d.whole);
    const QImage image = ambrix::ChartToImage(d.canvas, QSize(2800, 2000));
    // The rose pages are drawn in the large size; the line offset stays the
    // header's. Ring: circle record (68.5, 72.5), radius 17 columns.
    const double sx = 2800.0 / 277.0, sy = 2000.0 / 100.4, oy = 2000.0 / 72.8;
    const QPointF centre(68.5 * sx, 72.5 * sy + oy);
    const double ring = 17.0 * sx;
    int ink = 0, looked = 0;
    for (int y = int(centre.y() - ring - 30); y <= int(centre.y() + ring + 30); ++y)
        for (int x = int(centre.x() - ring - 30); x <= int(centre.x() + ring + 30); ++x) {
            const double dx = x + 0.5 - centre.x(), dy = y + 0.5 - centre.y();
            const double r = std::hypot(dx, dy);
            if (r < ring + 4.0 || r > ring + 20.0) continue;
            const double degrees = std::atan2(-dy, dx) * 180.0 / M_PI;
            const double fromName = std::fabs(std::remainder(degrees, 45.0));
            if (fromName < 15.0) continue;
            ++looked;
            if (qGray(image.pixel(x, y)) < 128) ++ink;
        }
    EXPECT_GT(looked, 1000);
    EXPECT_EQ(ink, 0) << "pixels of the rose outside its ring";
}

TEST(PageRenderer, SizeSwitchChangesOnlyLaterRecords) {
    Drawn d;
    Draw(Landscape(QStringLiteral("TX,103.0,10.0,0,0,before\r\n"
                                  "*SizeMode           ,1,277.0,100.4\r\n"
                                  "----------\r\n"
                                  "TX,138.5,10.0,0,0,after\r\n"
                                  "TX,1.0,1.0,3,0,ー\r\n")),
         d);
    ASSERT_TRUE(d.whole);
    const double oy = 2000.0 / 72.8;  // taken from the header and kept
    ASSERT_EQ(d.canvas.Plot("P_Text")->DataCount(), 1);
    ExpectNear(d.canvas.Plot("P_Text")->Point(0), QPointF(1400.0, 11.0 * oy));
    ASSERT_EQ(d.canvas.Plot("P_TextS")->DataCount(), 1);
    ExpectNear(d.canvas.Plot("P_TextS")->Point(0), QPointF(1400.0, 10.0 * 2000.0 / 100.4 + oy));
    EXPECT_EQ(d.canvas.Plot("N_TextS")->DataCount(), 1);
    EXPECT_EQ(d.canvas.Plot("N_Text")->DataCount(), 0);
}

TEST(PageRenderer, BadRecordsEndThePageWhereTheyStand) {
    struct Case {
        const char* record;
        const char* why;
    };
    const Case cases[] = {
        {"LN,1.0,x,2.0,2.0,1", "a coordinate that is not a number"},
        {"LN,1.0,1.0,2.0,2.0,21", "a pen that names no line item"},
        {"CR,1.0,1.0,,1", "a missing radius"},
        {"TX,1.0,,0,0,A", "an empty coordinate"},
        {"RE,4, 1.0,1.0, 2.0,2.0,1,8", "fewer points than counted"},
        {"RE,99999999, 1.0,1.0", "a point count the line cannot hold"},
        {"*SizeMode ,0,0.0,72.8", "a page of no width"},
    };
    for (const Case& c : cases) {
        Drawn d;
        Draw(Landscape(QStringLiteral("TX,1.0,1.0,0,0,kept\r\n%1\r\nTX,2.0,2.0,0,0,lost\r\n")
                           .arg(QLatin1String(c.record))),
             d);
        EXPECT_FALSE(d.whole) << c.why;
        EXPECT_EQ(d.page.errorLine, 8) << c.why;
        ASSERT_EQ(d.canvas.Plot("P_Text")->DataCount(), 1) << c.why;
        EXPECT_EQ(d.canvas.Plot("P_Text")->Label(0).text, QStringLiteral("kept"));
    }

    // A header that cannot be read is not a page at all.
    DrawPage page;
    EXPECT_FALSE(ParseDrawPage(ambrix::ToCp932(QStringLiteral("== title ==\r\n*ListingName ,1,2,3\r\n")), page));
    EXPECT_FALSE(ParseDrawPage(PageFile(0, 0, "wide", "72.8", {}), page));
    EXPECT_FALSE(ParseDrawPage(PageFile(0, 0, "0.0", "72.8", {}), page));
    // LF line ends and unknown keys are fine; the font records are kept.
    ASSERT_TRUE(ParseDrawPage(ambrix::ToCp932(QStringLiteral(
                                  "t\n*ListingName,0,0,0\n*SizeMode,0,206.0,72.8\n*Orientation,1\n*ExportType,0\n--\n"
                                  "FS,1a,2b,3c\nZZ,1\nFT,0,11,0,ＭＳ 明朝\n")),
                              page));
    EXPECT_TRUE(page.complete());
    EXPECT_EQ(page.header.orientation, 1);
    ASSERT_EQ(page.records.size(), 2u);
    EXPECT_EQ(std::get<FontRecord>(page.records[1]).values, QStringLiteral("0,11,0,ＭＳ 明朝"));
}

// A page record with a coordinate and codes of 1e30, far past any integer:
// read, drawn, rendered and made a table without a conversion that
// overflows; the texts are kept and the codes taken as no code.
TEST(PageRenderer, HugeNumbersAreReadAndDrawnWithoutOverflow) {
    const QByteArray file = Landscape(QStringLiteral(
        "TX,1e30,1.0,1e30,1e30,far\r\n"
        "TX,1.0,-1e30,0,0,up\r\n"
        "LN,1e30,1.0,-1e30,2.0,1\r\n"
        "CR,1e30,1e30,1e30,1\r\n"
        "RE,2, 1e30,1.0, -1e30,2.0,21,8\r\n"
        "*ExportType ,1e30\r\n"
        "TX,5.0,5.0,0,0,near\r\n"));
    Drawn d;
    Draw(file, d);
    EXPECT_TRUE(d.whole);
    ASSERT_EQ(d.page.records.size(), 7u);
    const auto& far = std::get<TextRecord>(d.page.records[0]);
    EXPECT_EQ(far.text, QStringLiteral("far"));
    EXPECT_EQ(far.kind, 0) << "a kind past every code is no kind";
    EXPECT_EQ(far.attribute, 0);
    EXPECT_EQ(std::get<ExportTypeRecord>(d.page.records[5]).exportType, 0);
    const QImage image = ambrix::ChartToImage(d.canvas, QSize(700, 500));
    EXPECT_FALSE(image.isNull());
    // The table rebuild may refuse such a page; it must not overflow.
    ambrix::GridTable grid;
    ambrix::GridRange range;
    PageTableBuild(d.page, grid, range);
}

// The window side of the page procedures, with the page files in a folder.
class TestHost : public PageHost {
public:
    TestHost() { BuildPageDesign(chart.canvas()); }
    ambrix::ChartView& PageChart() override { return chart; }
    void SetPaperOrientation(int orientation) override { told.push_back(orientation); }
    QString PageFolder() const override { return folder.path(); }

    void Write(int page, const QByteArray& bytes) {
        QFile f(DrawPagePath(folder.path(), page));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir folder;
    ambrix::ChartView chart;
    std::vector<int> told;
};

TEST(PageRenderer, NextPageKeepsNothingOfThePreviousOne) {
    TestHost host;
    host.Write(1, Landscape(QStringLiteral("TX,1.0,1.0,0,0,one\r\nTX,1.0,2.0,3,0,ー\r\nLN,0.0,0.0,1.0,1.0,5\r\n"
                                           "CR,5.0,5.0,1.0,7\r\nRE,3, 1.0,1.0, 2.0,1.0, 2.0,2.0,1,8\r\n"
                                           "*SizeMode ,1,277.0,100.4\r\nTX,1.0,3.0,0,0,small\r\n")));
    host.Write(2, Portrait(QStringLiteral("TX,1.0,1.0,0,0,two\r\n")));
    EXPECT_EQ(DrawPagePath(host.folder.path(), 2), host.folder.path() + "/lbp00002");

    DrawPageSetup(host, 1);
    EXPECT_TRUE(DrawPageRender(host, 1));
    ChartCanvas& canvas = host.chart.canvas();
    EXPECT_EQ(canvas.Polygons().size(), 1u);
    EXPECT_EQ(canvas.Plot("P_TextS")->DataCount(), 1);

    DrawPageSetup(host, 2);
    EXPECT_TRUE(DrawPageRender(host, 2));
    EXPECT_EQ(host.told, (std::vector<int>{0, 1}));
    EXPECT_EQ(canvas.width, 2000.0);
    EXPECT_TRUE(canvas.Polygons().empty());
    EXPECT_EQ(canvas.Plot("P_Text")->DataCount(), 1);
    EXPECT_EQ(canvas.Plot("P_Text")->Label(0).text, QStringLiteral("two"));
    for (const char* item : {"N_Text", "P_TextS", "N_TextS", "P_Line5"})
        EXPECT_EQ(canvas.Plot(item)->DataCount(), 0) << item;
    EXPECT_EQ(canvas.Shapes("P_Circle7")->DataCount(), 0);

    // A page whose file is missing leaves the canvas as it was.
    DrawPageSetup(host, 3);
    EXPECT_FALSE(DrawPageRender(host, 3));
    EXPECT_EQ(host.told.size(), 2u);
    EXPECT_EQ(canvas.Plot("P_Text")->Label(0).text, QStringLiteral("two"));
}

TEST(PageRenderer, EmptyPageShowsAnEmptyCanvasOfItsOrientation) {
    TestHost host;
    host.Write(1, Landscape(QStringLiteral("TX,1.0,1.0,0,0,one\r\n")));
    host.Write(2, Portrait(QStringLiteral("FS,0,0,0\r\n*ExportType ,1\r\n----------\r\n")));
    DrawPageSetup(host, 1);
    DrawPageRender(host, 1);
    DrawPageSetup(host, 2);
    EXPECT_TRUE(DrawPageRender(host, 2));
    ambrix::RecordingSurface rec;
    ambrix::RenderChart(host.chart.canvas(), rec);
    ASSERT_EQ(rec.ops().size(), 1u);  // the white page alone
    EXPECT_EQ(rec.ops()[0].points[2], QPointF(2000.0, 2800.0));
}

}  // namespace
}  // namespace garvel

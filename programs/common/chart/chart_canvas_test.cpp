// The chart canvas: value mapping, series with breaks and labels, shapes,
// axes, legends, and the three ways out (recording, QPainter pixels, EMF).
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QPainter>
#include <cstring>
#include <thread>

#include "chart/chart_canvas.h"
#include "chart/chart_output.h"
#include "chart/chart_renderer.h"
#include "chart/emf_surface.h"
#include "chart/painter_surface.h"
#include "chart/recording_surface.h"
#include "emf_test_support.h"

namespace ambrix {
namespace {

using Kind = RecordedOp::Kind;

// A 1000 x 500 canvas with one area inset by 100 whose y values grow upward.
void BuildChart(ChartCanvas& canvas) {
    canvas.width = 1000;
    canvas.height = 500;
    ChartArea& area = canvas.AddArea("Area");
    area.left = 100;
    area.top = 100;
    area.right = 900;
    area.bottom = 400;
    area.leftValue = 0;
    area.rightValue = 8;
    area.topValue = 30;
    area.bottomValue = 0;
}

RecordingSurface Record(const ChartCanvas& canvas) {
    RecordingSurface surface;
    RenderChart(canvas, surface);
    return surface;
}

TEST(ChartArea, MapsValueRangesEitherWayAndRefusesEmptyRanges) {
    ChartCanvas canvas;
    BuildChart(canvas);
    const ChartArea& area = *canvas.Area("Area");
    EXPECT_EQ(*area.Map(QPointF(0, 0)), QPointF(100, 400));  // value origin at the lower left
    EXPECT_EQ(*area.Map(QPointF(8, 30)), QPointF(900, 100));
    EXPECT_EQ(*area.Map(QPointF(4, 15)), QPointF(500, 250));
    EXPECT_DOUBLE_EQ(area.ScaleY(), 10.0);

    // An axis is the area's range: moving it rescales the area.
    ChartAxis& y = canvas.AddAxis("AxisY", "Area", true);
    y.SetStartValue(-10);
    y.SetEndValue(50);
    EXPECT_EQ(*area.Map(QPointF(0, 20)), QPointF(100, 250));
    y.SetEndValue(-10);
    EXPECT_FALSE(area.Map(QPointF(0, 0)).has_value());
    EXPECT_THROW(canvas.AddLabel("AxisY"), std::invalid_argument);  // one name, one item
}

TEST(PlotSeries, BreaksAtGapsAndLabelsOnlyShownPoints) {
    ChartCanvas canvas;
    BuildChart(canvas);
    PlotSeries& plot = canvas.AddPlot("Plot1", "Area");
    plot.startXValue = 0;
    plot.endXValue = 8;
    const double ys[] = {0, 10, kChartGap, 20, 30, 20, kChartGap, 10, kChartGap};
    plot.SetData({}, ys);
    EXPECT_DOUBLE_EQ(plot.X(4), 4.0);  // spread over the x range, one step per point
    plot.Label(1).text = "peak";
    plot.Label(1).shown = true;
    plot.Label(3).text = "hidden";  // text without its state shows nothing
    plot.Label(2).text = "on a break";
    plot.Label(2).shown = true;

    const RecordingSurface rec = Record(canvas);
    const auto lines = rec.OfKind(Kind::Polyline);
    ASSERT_EQ(lines.size(), 2u);  // (0,1) and (3,4,5); the lone point 7 makes no line
    EXPECT_EQ(lines[0]->points, (std::vector<QPointF>{{100, 400}, {200, 300}}));
    EXPECT_EQ(lines[1]->points.size(), 3u);
    const auto texts = rec.OfKind(Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "peak");
    EXPECT_EQ(texts[0]->points[0], QPointF(200, 300));

    // A series without a line keeps its labels: the page text items work so.
    plot.pen.style = LineStyle::None;
    const RecordingSurface bare = Record(canvas);
    EXPECT_TRUE(bare.OfKind(Kind::Polyline).empty());
    EXPECT_EQ(bare.OfKind(Kind::Text).size(), 1u);

    // Growing the series adds breaks, not points at the origin.
    plot.SetDataCount(12);
    EXPECT_TRUE(IsChartGap(plot.Point(11)));
    EXPECT_FALSE(plot.Label(11).shown);
}

TEST(ShapeSeries, CentredCirclesAndBarsOnTheirBase) {
    ChartCanvas canvas;
    BuildChart(canvas);
    ShapeSeries& circles = canvas.AddShapes("Circles", "Area");
    const double cx[] = {4}, cy[] = {15}, cw[] = {2}, ch[] = {10};
    circles.SetData(0, cx, cy, cw, ch);
    ShapeSeries& bars = canvas.AddShapes("Bars", "Area");
    bars.kind = ShapeKind::Rectangle;
    bars.anchor = ShapeAnchor::Corner;
    bars.fill = ChartFill{FillPattern::Solid, Qt::blue, Qt::black, false};
    const double bx[] = {1.0, 2.0}, by[] = {0, 0}, bw[] = {0.5, 0.5}, bh[] = {30, 0};
    bars.SetData(0, bx, by, bw, bh);
    bars.SetData(2, bx, by, bw, bh);  // appending at the end grows the series
    EXPECT_EQ(bars.DataCount(), 4);

    const RecordingSurface rec = Record(canvas);
    const auto ellipses = rec.OfKind(Kind::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0]->box, QRectF(400, 200, 200, 100));
    // Polygons: the canvas background, then the four bars; a bar of height
    // 0 still shows as a flat box on its base.
    const auto polygons = rec.OfKind(Kind::Polygon);
    ASSERT_EQ(polygons.size(), 5u);
    EXPECT_EQ(polygons[1]->points[0], QPointF(200, 100));  // top left of the full bar
    EXPECT_EQ(polygons[1]->points[2], QPointF(250, 400));  // its base on the value 0
}

TEST(ChartAxis, TicksAndLabelsAcrossItsRange) {
    ChartCanvas canvas;
    BuildChart(canvas);
    ChartAxis& x = canvas.AddAxis("AxisX", "Area", false);
    x.majorStep = 2;
    x.decimals = 1;
    const RecordingSurface rec = Record(canvas);
    QStringList labels;
    for (const RecordedOp* t : rec.OfKind(Kind::Text)) labels << t->text;
    EXPECT_EQ(labels, (QStringList{"0.0", "2.0", "4.0", "6.0", "8.0"}));
    // The axis line and one tick per label.
    EXPECT_EQ(rec.OfKind(Kind::Polyline).size(), 6u);
}

TEST(ChartLegend, ListsSeriesWithALegendText) {
    ChartCanvas canvas;
    BuildChart(canvas);
    canvas.AddPlot("Plot1", "Area").dataName = "Station 1";
    canvas.AddPlot("Plot2", "Area");  // no legend text: not listed
    canvas.AddShapes("Shape1", "Area").dataName = "Rain";
    ChartLegend& legend = canvas.AddLegend("Hanrei");
    legend.topLeft = QPointF(10, 10);
    const RecordingSurface rec = Record(canvas);
    QStringList texts;
    for (const RecordedOp* t : rec.OfKind(Kind::Text)) texts << t->text;
    EXPECT_EQ(texts, (QStringList{"Station 1", "Rain"}));
}

TEST(TextLayout, AlignsLinesOnTheAnchor) {
    ChartFont font;
    font.size = 40;
    TextPlacement place;
    const TextLayout bottomLeft = LayoutText("AB", font, place);
    ASSERT_EQ(bottomLeft.lines.size(), 1u);
    EXPECT_NEAR(bottomLeft.ascent + bottomLeft.descent, 40.0, 8.0);
    EXPECT_DOUBLE_EQ(bottomLeft.lines[0].origin.x(), 0.0);
    EXPECT_DOUBLE_EQ(bottomLeft.lines[0].origin.y(), -bottomLeft.descent);
    // IPAMincho is fixed pitch: a half-width letter is half the em.
    EXPECT_NEAR(bottomLeft.lines[0].width, 40.0, 0.5);

    place.h = HAlign::Center;
    place.v = VAlign::Top;
    const TextLayout twoLines = LayoutText("AB\r\nC", font, place);
    ASSERT_EQ(twoLines.lines.size(), 2u);
    EXPECT_NEAR(twoLines.lines[0].origin.x(), -20.0, 0.5);
    EXPECT_NEAR(twoLines.lines[1].origin.x(), -10.0, 0.5);
    EXPECT_DOUBLE_EQ(twoLines.lines[0].origin.y(), twoLines.ascent);
    EXPECT_GT(twoLines.lines[1].origin.y(), twoLines.lines[0].origin.y() + 30.0);
}

// Counts ink pixels (darker than mid grey) in a rectangle of an image.
int Ink(const QImage& image, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}

TEST(PainterSurface, SolidAndHatchedFillsStayInsideTheirShape) {
    ChartCanvas canvas;
    BuildChart(canvas);
    canvas.Area("Area")->leftValue = 0;
    ChartPolygon solid;
    solid.area = "Area";
    solid.points = {{1, 5}, {3, 5}, {3, 25}, {1, 25}};  // canvas 200..400 x 150..350
    solid.fill = ChartFill{FillPattern::Solid, Qt::black, Qt::black, false};
    solid.border = ChartPen{LineStyle::None, 0};
    solid.visible = true;
    ChartPolygon hatched = solid;
    for (QPointF& p : hatched.points) p.rx() += 4;  // canvas 600..800
    hatched.fill = ChartFill{FillPattern::Cross, Qt::white, Qt::black, true, 20};
    canvas.Polygons() = {solid, hatched};

    const QImage image = ChartToImage(canvas, QSize(1000, 500));
    const QRect solidInside(210, 160, 180, 180), hatchInside(610, 160, 180, 180);
    EXPECT_EQ(Ink(image, solidInside), solidInside.width() * solidInside.height());
    const int hatchInk = Ink(image, hatchInside);
    EXPECT_GT(hatchInk, 0);
    EXPECT_LT(hatchInk, hatchInside.width() * hatchInside.height() / 2);
    // Nothing outside either shape.
    EXPECT_EQ(Ink(image, QRect(0, 0, 1000, 140)), 0);
    EXPECT_EQ(Ink(image, QRect(420, 140, 160, 220)), 0);
}

// A chart with text, lines and a fill, so that a picture has every kind of
// edge: anti-aliased glyphs, strokes and solid areas.
void PictureChart(ChartCanvas& canvas, const QString& caption) {
    BuildChart(canvas);
    ChartAxis& y = canvas.AddAxis("AxisY", "Area", true);
    y.SetStartValue(0);
    y.SetEndValue(30);
    ChartPolygon box;
    box.area = "Area";
    box.points = {{1, 5}, {3, 5}, {3, 25}, {1, 25}};
    box.fill = ChartFill{FillPattern::FallingDiagonal, QColor(200, 230, 255), QColor(20, 60, 160), true, 15};
    box.border = ChartPen{LineStyle::Solid, 2, QColor(180, 0, 0)};
    box.visible = true;
    canvas.Polygons() = {box};
    ChartLabel& label = canvas.AddLabel("Caption");
    label.text = caption;
    label.position = QPointF(500, 60);
    label.placement.h = HAlign::Center;
}

QByteArray QtEncoded(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes;
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PagePicture, OneImageServesARunOfPagesWithoutTraceOfTheLast) {
    ChartCanvas first, second;
    PictureChart(first, QStringLiteral("一月 12.5"));
    PictureChart(second, QStringLiteral("二月 0.25"));
    QImage kept;
    PaintChartImage(kept, first, QSize(501, 250));
    const uchar* pixels = kept.constBits();
    PaintChartImage(kept, second, QSize(501, 250));
    EXPECT_EQ(kept.constBits(), pixels) << "the same size draws into the same pixels";
    EXPECT_EQ(kept, ChartToImage(second, QSize(501, 250)));
    EXPECT_NE(kept, ChartToImage(first, QSize(501, 250)));
    PaintChartImage(kept, first, QSize(300, 150));
    EXPECT_EQ(kept, ChartToImage(first, QSize(300, 150)));
}

// The pictures of a run of pages keep the glyph runs of the texts drawn
// lately and do not paint the background twice; neither may change a pixel.
// Away from the application's thread every text is shaped anew, so a page
// drawn there is the page as drawn without kept texts.
TEST(PagePicture, KeptTextsAndTheFilledBackgroundChangeNoPixel) {
    ChartCanvas canvas;
    PictureChart(canvas, QStringLiteral("測定局 一般環境 12.5 ppm"));
    canvas.background = QColor(250, 248, 230);
    struct Text {
        const char* text;
        QPointF at;
        double size;
        bool bold;
        double angle;
    };
    const Text texts[] = {
        {"0.023", {120, 450}, 17.3, false, 0}, {"Ｌeq 65.4 dB", {300, 450}, 31.0, true, 0},
        {"NO2  NOx\r\n二酸化窒素", {560, 420}, 22.5, false, 0}, {"時刻", {40, 300}, 27.0, false, 90},
        {"(  3.0～ 12.0)", {700, 470}, 13.1, false, 0},
    };
    int n = 0;
    for (const Text& t : texts) {
        ChartLabel& label = canvas.AddLabel(QStringLiteral("Text%1").arg(++n));
        label.text = QString::fromUtf8(t.text);
        label.position = t.at;
        label.font.size = t.size;
        label.font.bold = t.bold;
        label.placement.angle = t.angle;
    }
    const QSize size(1333, 667);
    QImage shapedAnew;
    std::thread([&] { shapedAnew = ChartToImage(canvas, size); }).join();
    ASSERT_FALSE(shapedAnew.isNull());
    EXPECT_EQ(ChartToImage(canvas, size), shapedAnew) << "texts shaped on the application's thread";
    EXPECT_EQ(ChartToImage(canvas, size), shapedAnew) << "texts kept from the drawing before";

    QImage twice(size, QImage::Format_RGB32);
    twice.fill(canvas.background);
    QPainter painter(&twice);
    PaintChart(painter, canvas, ChartScale::Fit(canvas, QRectF(QPointF(0, 0), QSizeF(size))), false);
    painter.end();
    EXPECT_EQ(twice, shapedAnew) << "the background painted over the filled image";
}

TEST(PagePicture, FilesHoldTheBytesOfQtsOwnEncoders) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Widths that leave 0 to 3 pixels after the last group of four, and rows
    // whose three bytes a pixel need padding.
    ChartCanvas canvas;
    PictureChart(canvas, QStringLiteral("測定局 NO2"));
    for (int width : {400, 401, 402, 403, 1}) {
        SCOPED_TRACE(width);
        const QImage image = ChartToImage(canvas, QSize(width, 211));
        const QString jpeg = dir.filePath(QStringLiteral("page.jpg"));
        const QString bmp = dir.filePath(QStringLiteral("page.bmp"));
        ASSERT_EQ(SaveJpegFile(image, jpeg, 50), QString());
        ASSERT_EQ(SaveBmpFile(image, bmp), QString());
        EXPECT_EQ(FileBytes(jpeg), QtEncoded(image, "JPEG", 50));
        EXPECT_EQ(FileBytes(bmp), QtEncoded(image, "BMP", -1));
        EXPECT_EQ(QImage(bmp).convertToFormat(QImage::Format_RGB32), image);
    }
    // A resolution in whole dots per centimetre is written as such.
    QImage metric = ChartToImage(canvas, QSize(64, 48));
    metric.setDotsPerMeterX(4000);
    metric.setDotsPerMeterY(3000);
    const QString path = dir.filePath(QStringLiteral("metric.jpg"));
    ASSERT_EQ(SaveJpegFile(metric, path, 80), QString());
    EXPECT_EQ(FileBytes(path), QtEncoded(metric, "JPEG", 80));
}

TEST(PagePicture, AFileThatCannotBeWrittenIsNamedInTheReason) {
    ChartCanvas canvas;
    PictureChart(canvas, QStringLiteral("x"));
    const QImage image = ChartToImage(canvas, QSize(64, 48));
    const QString path = QStringLiteral("/nonexistent-folder/page.jpg");
    EXPECT_TRUE(SaveJpegFile(image, path, 50).startsWith(path));
    EXPECT_TRUE(SaveBmpFile(image, QStringLiteral("/nonexistent-folder/page.bmp")).contains(u"page.bmp"));
    EXPECT_FALSE(SaveJpegFile(QImage(), path, 50).isEmpty());
}

using testing::EmfRecord;
using testing::EmfRecords;
using testing::EmfFault;
using testing::EmfU32;

TEST(EmfSurface, WritesAWellFormedMetafileOfTheDrawing) {
    ChartCanvas canvas;
    BuildChart(canvas);
    ChartLabel& label = canvas.AddLabel("Title");
    label.text = QStringLiteral("測定局");
    label.position = QPointF(500, 50);
    label.placement.angle = 270;
    ChartPolygon& hatched = canvas.AddPolygon();
    hatched.area = "Area";
    hatched.points = {{1, 5}, {3, 5}, {3, 25}};
    hatched.fill = ChartFill{FillPattern::RisingDiagonal, Qt::white, Qt::black, true};
    hatched.visible = true;

    const QByteArray emf = ChartToEmf(canvas, 0.1);
    const auto records = EmfRecords(emf);
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(EmfFault(emf), QString());
    EXPECT_EQ(records.front().type, 1u);  // header
    EXPECT_EQ(emf.mid(40, 4), QByteArray(" EMF"));
    EXPECT_EQ(EmfU32(emf, 48), static_cast<uint32_t>(emf.size()));  // nBytes
    EXPECT_EQ(EmfU32(emf, 52), records.size());                      // nRecords
    EXPECT_EQ(records.back().type, 14u);                           // EOF
    // Frame: 1000 x 500 canvas units at 0.1 mm each, in hundredths of a millimetre.
    EXPECT_EQ(EmfU32(emf, 24), 0u);
    EXPECT_EQ(EmfU32(emf, 32), 10000u);
    EXPECT_EQ(EmfU32(emf, 36), 5000u);

    bool hatchBrush = false, turnedFont = false;
    QString text;
    for (const EmfRecord& r : records) {
        if (r.type == 39 && EmfU32(emf, r.offset + 12) == 2 /* BS_HATCHED */)
            hatchBrush = EmfU32(emf, r.offset + 20) == 3 /* HS_BDIAGONAL, rising */;
        if (r.type == 82) turnedFont = turnedFont || EmfU32(emf, r.offset + 20) == 2700;  // escapement
        if (r.type == 84) {
            const uint32_t n = EmfU32(emf, r.offset + 44);
            const uint32_t off = EmfU32(emf, r.offset + 48);
            text = QString::fromUtf16(reinterpret_cast<const char16_t*>(emf.constData() + r.offset + off),
                                      static_cast<qsizetype>(n));
        }
    }
    EXPECT_TRUE(hatchBrush);
    EXPECT_TRUE(turnedFont);
    EXPECT_EQ(text, QStringLiteral("測定局"));
}

}  // namespace
}  // namespace ambrix

// The chart windows' designs on the chart canvas.
#include "chart_designs.h"

#include <QStringList>
#include <cmath>
#include <numbers>
#include <vector>

#include "chart/chart_canvas.h"

namespace hollet {
namespace {

using ambrix::ChartCanvas;
using ambrix::ChartLabel;
using ambrix::HAlign;
using ambrix::LineStyle;
using ambrix::VAlign;

// The series colours of the five series, in order.
const QColor kSeriesColors[] = {QColor(0, 0, 200), QColor(200, 0, 0), QColor(0, 140, 0), QColor(200, 120, 0),
                                QColor(140, 0, 160)};
const ambrix::MarkerKind kSeriesMarkers[] = {ambrix::MarkerKind::Circle, ambrix::MarkerKind::Square,
                                             ambrix::MarkerKind::Cross, ambrix::MarkerKind::Circle,
                                             ambrix::MarkerKind::Square};

ChartLabel& Label(ChartCanvas& canvas, const char* name, const QString& text, double x, double y, double size = 36.0,
                  HAlign h = HAlign::Left, VAlign v = VAlign::Center) {
    ChartLabel& label = canvas.AddLabel(QLatin1String(name));
    label.text = text;
    label.position = QPointF(x, y);
    label.font.size = size;
    label.placement.h = h;
    label.placement.v = v;
    return label;
}

QString Numbered(const char* stem, int n) { return QLatin1String(stem) + QString::number(n); }

// Why the chart shows nothing: empty until a build finds no value to draw.
void NoticeLabel(ChartCanvas& canvas, double x, double y) {
    ChartLabel& notice = Label(canvas, "Notice", QString(), x, y, 30, HAlign::Center);
    notice.color = QColor(200, 0, 0);
}

}  // namespace

void DayListDesignBuild(ChartCanvas& canvas) {
    canvas.width = kChartCanvasWidth;
    canvas.height = kChartCanvasHeight;
    canvas.printerOrientation = 2;

    // The value areas come first so that everything else lies above them.
    ambrix::ChartArea& area = canvas.AddArea(QStringLiteral("Area"));
    area.left = 330;
    area.top = 440;
    area.right = 2560;
    area.bottom = 1680;
    area.border = {LineStyle::Solid, 2.0};
    ambrix::ChartArea& wdArea = canvas.AddArea(QStringLiteral("WD_Area"));
    wdArea.left = area.left;
    wdArea.right = area.right;
    wdArea.top = 1800;
    wdArea.bottom = 1950;
    wdArea.leftValue = area.leftValue;
    wdArea.rightValue = area.rightValue;
    ambrix::ChartArea& labelArea = canvas.AddArea(QStringLiteral("LabelArea"));
    labelArea.left = area.left;
    labelArea.right = area.right;
    labelArea.top = 1690;
    labelArea.bottom = 1790;

    ambrix::ChartAxis& axisY = canvas.AddAxis(QStringLiteral("AxisY"), QStringLiteral("Area"), true);
    axisY.majorStep = 0.2;
    axisY.decimals = 1;
    axisY.labelFont.size = 24;
    axisY.grid = {LineStyle::Dot, 1.0, QColor(160, 160, 160)};
    ambrix::ChartAxis& axisX = canvas.AddAxis(QStringLiteral("AxisX"), QStringLiteral("Area"), false);
    axisX.majorStep = 0.1;
    axisX.tickLabels = false;  // the x labels are the points of "XAxisLabel"

    // Texts are placed for the screen, where they keep their size while the
    // chart is shown at half a sheet: twice the room they take on paper.
    Label(canvas, "ItemMark", QStringLiteral("(ppm)"), 120, 390, 26);
    Label(canvas, "ItemName", QStringLiteral("SO2"), 120, 320, 32).font.bold = true;
    Label(canvas, "Title", QStringLiteral("日平均値変化図"), kChartCanvasWidth / 2, 90, 56, HAlign::Center).font.bold =
        true;
    Label(canvas, "Label2", QStringLiteral("測定局："), 1600, 220, 30);
    Label(canvas, "Label1", QStringLiteral("測定期間："), 120, 220, 30);

    for (int k = 1; k <= 5; ++k) {
        ambrix::PlotSeries& plot = canvas.AddPlot(Numbered("Plot", k), QStringLiteral("Area"));
        plot.pen = {LineStyle::Solid, 4.0, kSeriesColors[k - 1]};
        plot.marker = kSeriesMarkers[k - 1];
        plot.markerSize = 18;
        plot.labelFont.size = 26;
        plot.labelColor = kSeriesColors[k - 1];
    }
    for (int k = 1; k <= 5; ++k) {
        ambrix::ShapeSeries& shapes = canvas.AddShapes(Numbered("Shape", k), QStringLiteral("Area"));
        shapes.kind = ambrix::ShapeKind::Rectangle;
        shapes.anchor = ambrix::ShapeAnchor::Corner;
        shapes.pen = {LineStyle::Solid, 2.0, kSeriesColors[k - 1]};
        shapes.fill = {static_cast<ambrix::FillPattern>(k), Qt::white, kSeriesColors[k - 1], true};
    }
    // Minimum-maximum whiskers of level items, drawn as point pairs.
    ambrix::PlotSeries& noise = canvas.AddPlot(QStringLiteral("Noise"), QStringLiteral("Area"));
    noise.pen = {LineStyle::Solid, 2.0, QColor(90, 90, 90)};
    // Wind directions: each point carries its arrow as a label.
    ambrix::PlotSeries& wd = canvas.AddPlot(QStringLiteral("WD"), QStringLiteral("WD_Area"));
    wd.pen = {LineStyle::Solid, 2.0};
    wd.labelFont.size = 40;
    wd.labelPlacement.h = HAlign::Center;
    wd.labelPlacement.v = VAlign::Center;

    Label(canvas, "StaName", QStringLiteral("測定局1"), 1850, 220, 30);
    Label(canvas, "Date", QStringLiteral("1998/07/21～1998/07/21"), 430, 220, 30);

    ambrix::ChartLegend& legend = canvas.AddLegend(QStringLiteral("Hanrei"));
    legend.topLeft = QPointF(2620, 440);
    legend.font.size = 24;
    legend.rowHeight = 60;  // room between entries for the text of the screen
    for (int k = 1; k <= 5; ++k) legend.series.push_back(Numbered("Plot", k));
    for (int k = 1; k <= 5; ++k) legend.series.push_back(Numbered("Shape", k));

    ambrix::PlotSeries& xLabels = canvas.AddPlot(QStringLiteral("XAxisLabel"), QStringLiteral("LabelArea"));
    xLabels.pen = {LineStyle::None, 0.0};
    xLabels.labelFont.size = 26;
    xLabels.labelPlacement.h = HAlign::Center;
    xLabels.labelPlacement.v = VAlign::Top;

    // The numbers of the wind-arrow rows, series 1 at the bottom.
    Label(canvas, "Hanrei2", QString(), 2600, 1790, 26);
    NoticeLabel(canvas, (area.left + area.right) / 2, area.top + 120);
}

void WindDesignBuild(ChartCanvas& canvas) {
    canvas.width = kChartCanvasWidth;
    canvas.height = kChartCanvasHeight;
    canvas.printerOrientation = 2;

    // A square area of 0 to 20 both ways, the centre at (10, 10): builders
    // set the range from the scale of the item.
    constexpr double kCentreX = 1350, kCentreY = 1200, kHalf = 800;
    constexpr double kMax = 20.0, kMid = 10.0;
    ambrix::ChartArea& area = canvas.AddArea(QStringLiteral("Area"));
    area.left = kCentreX - kHalf;
    area.right = kCentreX + kHalf;
    area.top = kCentreY - kHalf;
    area.bottom = kCentreY + kHalf;
    area.leftValue = 0;
    area.rightValue = kMax;
    area.bottomValue = 0;
    area.topValue = kMax;

    // Eight lines through the centre: the sixteen sectors' boundaries.
    for (int k = 1; k <= 8; ++k) {
        ambrix::PlotSeries& line = canvas.AddPlot(Numbered("Line", k), QStringLiteral("Area"));
        line.pen = {LineStyle::Dot, 1.5, QColor(120, 120, 120)};
        const double angle = (k - 1) * std::numbers::pi / 8.0;
        const double dx = kMid * std::sin(angle), dy = kMid * std::cos(angle);
        const std::vector<double> xs = {kMid - dx, kMid + dx};
        const std::vector<double> ys = {kMid - dy, kMid + dy};
        line.SetData(xs, ys);
    }
    const struct {
        const char* name;
        double radius;
    } circles[] = {{"CircleMax", kMid}, {"CircleMin", kMid * 0.05}, {"CircleMid", kMid / 2}};
    for (const auto& c : circles) {
        ambrix::ShapeSeries& circle = canvas.AddShapes(QLatin1String(c.name), QStringLiteral("Area"));
        circle.kind = ambrix::ShapeKind::Ellipse;
        circle.pen = {LineStyle::Solid, 1.5, QColor(80, 80, 80)};
        const double xs[] = {kMid}, ys[] = {kMid}, ws[] = {2 * c.radius}, hs[] = {2 * c.radius};
        circle.SetData(0, xs, ys, ws, hs);
    }
    const double r = kHalf + 70;
    Label(canvas, "LabelW", QStringLiteral("W"), kCentreX - r, kCentreY, 34, HAlign::Center).font.bold = true;
    Label(canvas, "LabelE", QStringLiteral("E"), kCentreX + r, kCentreY, 34, HAlign::Center).font.bold = true;
    Label(canvas, "LabelN", QStringLiteral("N"), kCentreX, kCentreY - r, 34, HAlign::Center).font.bold = true;
    Label(canvas, "LabelS", QStringLiteral("S"), kCentreX, kCentreY + r, 34, HAlign::Center).font.bold = true;

    for (int k = 1; k <= 5; ++k) {
        ambrix::PlotSeries& plot = canvas.AddPlot(Numbered("Plot", k), QStringLiteral("Area"));
        plot.pen = {LineStyle::Solid, 4.0, kSeriesColors[k - 1]};
        plot.markerSize = 14;
    }

    // Texts are placed for the screen, as in the change charts' design.
    Label(canvas, "Title", QStringLiteral("日平均値風配図"), kChartCanvasWidth / 2, 90, 56, HAlign::Center).font.bold =
        true;
    Label(canvas, "Label1", QStringLiteral("Calm"), 2350, 1750, 30);
    Label(canvas, "Label2", QStringLiteral("測定局："), 1600, 220, 30);
    Label(canvas, "Label3", QStringLiteral("測定期間："), 120, 220, 30);
    Label(canvas, "ItemMark", QStringLiteral("(ppm)"), 2350, 580, 26);
    Label(canvas, "DataMax", QStringLiteral("10.000"), kCentreX + kHalf / 2, kCentreY - kHalf / 2, 24);
    Label(canvas, "DataMin", QStringLiteral("0.000"), kCentreX + 10, kCentreY - 20, 24);
    Label(canvas, "Calm", QStringLiteral("0"), 2560, 1750, 30);
    Label(canvas, "ItemName", QStringLiteral("SO2"), 2350, 500, 32).font.bold = true;
    Label(canvas, "StaName", QStringLiteral("測定局1"), 1850, 220, 30);
    Label(canvas, "Date", QStringLiteral("1998/07/21～1998/07/21"), 430, 220, 30);

    ambrix::ChartLegend& legend = canvas.AddLegend(QStringLiteral("Hanrei"));
    legend.topLeft = QPointF(2350, 700);
    legend.font.size = 24;
    legend.rowHeight = 60;  // room between entries for the text of the screen
    for (int k = 1; k <= 5; ++k) legend.series.push_back(Numbered("Plot", k));

    ambrix::ChartAxis& axisY = canvas.AddAxis(QStringLiteral("AxisY"), QStringLiteral("Area"), true);
    axisY.visible = false;
    ambrix::ChartAxis& axisX = canvas.AddAxis(QStringLiteral("AxisX"), QStringLiteral("Area"), false);
    axisX.visible = false;

    // The other twelve directions around the circle, clockwise from north
    // in steps of 22.5 degrees (the four compass points are labelled above).
    const QStringList names = {QStringLiteral("NNE"), QStringLiteral("NE"), QStringLiteral("ENE"),
                               QStringLiteral("ESE"), QStringLiteral("SE"), QStringLiteral("SSE"),
                               QStringLiteral("SSW"), QStringLiteral("SW"), QStringLiteral("WSW"),
                               QStringLiteral("WNW"), QStringLiteral("NW"), QStringLiteral("NNW")};
    const int sectors[] = {1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15};
    // Design order: NNW, NW, WNW, NNE, NE, ENE, ESE, SE, SSE, WSW, SW, SSW.
    const int order[] = {11, 10, 9, 0, 1, 2, 3, 4, 5, 8, 7, 6};
    for (int i : order) {
        const double angle = sectors[i] * std::numbers::pi / 8.0;
        const QByteArray name = names[i].toLatin1();
        Label(canvas, name.constData(), names[i], kCentreX + r * std::sin(angle), kCentreY - r * std::cos(angle), 24,
              HAlign::Center);
    }
    NoticeLabel(canvas, kCentreX, kCentreY - kHalf / 2);
}

}  // namespace hollet

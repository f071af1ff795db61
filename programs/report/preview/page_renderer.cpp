// Drawing of draw-file pages on the page design of the chart canvas.
#include "page_renderer.h"

#include <QDebug>
#include <algorithm>
#include <type_traits>

namespace garvel {

using ambrix::ChartCanvas;
using ambrix::ChartFill;
using ambrix::ChartPen;
using ambrix::FillPattern;
using ambrix::LineStyle;

namespace {

struct PenDesign {
    int style;
    double width;
};

// Line style and width of pens 1 to 20.
constexpr PenDesign kPens[kPagePens] = {
    {0, 2},  {1, 2},  {2, 2},  {3, 2},  {0, 5},  {1, 5}, {2, 5}, {3, 5},  {0, 10}, {1, 10},
    {2, 10}, {3, 10}, {1, 2},  {4, 2},  {1, 5},  {4, 2}, {1, 10}, {4, 10}, {5, 2},  {5, 30},
};

// Hatching shades the cells of values over a limit and fills bars: in a
// light grey of thin lines, so that the figures under it stay legible.
const QColor kHatchColor(150, 150, 150);
constexpr double kHatchWidth = 1.0;

QString LineItem(int pen) { return QStringLiteral("P_Line%1").arg(pen); }
QString CircleItem(int pen) { return QStringLiteral("P_Circle%1").arg(pen); }

const QString kArea = QStringLiteral("Area");
const QString kText = QStringLiteral("P_Text");
const QString kTurnedText = QStringLiteral("N_Text");
const QString kSmallText = QStringLiteral("P_TextS");
const QString kSmallTurnedText = QStringLiteral("N_TextS");

void AddTextItem(ChartCanvas& canvas, const QString& name, double size, double angle) {
    ambrix::PlotSeries& item = canvas.AddPlot(name, kArea);
    item.pen = ChartPen{LineStyle::None, 2.0};
    item.labelFont.size = size;
    // A text's point is the lower left corner of its first character's
    // cell; a turned text runs down from there. FitTextItems places the
    // glyphs inside the cell for the page's geometry.
    item.labelPlacement.h = ambrix::HAlign::Left;
    item.labelPlacement.v = ambrix::VAlign::EmBottom;
    item.labelPlacement.angle = angle;
}

// The page's mapping of draw-file cells onto the canvas.
struct PageScale {
    double sx = 0.0, sy = 0.0, oy = 0.0;
    QPointF Map(double x, double y) const { return QPointF(x * sx, y * sy + oy); }
};

// The texts of a size mode sit inside their rows. A full-width character
// keeps its advance of two columns (as the text size of the size mode gives
// it, never wider than the page's columns), so that figures keep their
// columns; its em box (the square its glyph is designed in) is centred in
// the row and kept under the row's height with room for the rules above
// and below, the glyphs flattened where the row is lower than two columns
// are wide. A turned text's em box is centred across the two columns of a
// full-width character and down its row. Texts added afterwards take these
// settings.
constexpr double kRowFill = 0.9;

void FitTextItems(ChartCanvas& canvas, int sizeMode, const PageScale& scale) {
    const bool normal = sizeMode == 0;
    const double width = std::min(normal ? kNormalTextSize : kSmallTextSize, 2.0 * scale.sx);
    const double height = std::min(width, kRowFill * scale.sy);
    ambrix::PlotSeries* upright = canvas.Plot(normal ? kText : kSmallText);
    ambrix::PlotSeries* turned = canvas.Plot(normal ? kTurnedText : kSmallTurnedText);
    for (ambrix::PlotSeries* item : {upright, turned}) {
        item->labelFont.size = height;
        item->labelFont.stretch = width / height;
    }
    upright->labelPlacement.offset = QPointF(0.0, -(scale.sy - height) / 2.0);
    turned->labelPlacement.offset = QPointF((2.0 * scale.sx - height) / 2.0, (scale.sy - width) / 2.0);
}

}  // namespace

void BuildPageDesign(ChartCanvas& canvas) {
    canvas.width = kPageCanvasLong;
    canvas.height = kPageCanvasShort;
    canvas.printerOrientation = 2;
    ambrix::ChartArea& area = canvas.AddArea(kArea);
    area.left = 0.0;
    area.top = 0.0;
    area.right = kPageCanvasLong;
    area.bottom = kPageCanvasShort;
    area.leftValue = 0.0;
    area.topValue = 0.0;
    area.rightValue = kPageCanvasLong;
    area.bottomValue = kPageCanvasShort;
    for (int pen = 1; pen <= kPagePens; ++pen) {
        const PenDesign& d = kPens[pen - 1];
        ambrix::PlotSeries& line = canvas.AddPlot(LineItem(pen), kArea);
        line.pen = ChartPen{static_cast<LineStyle>(d.style), d.width};
        ambrix::ShapeSeries& circle = canvas.AddShapes(CircleItem(pen), kArea);
        circle.kind = ambrix::ShapeKind::Ellipse;
        circle.anchor = ambrix::ShapeAnchor::Centre;
        circle.pen = ChartPen{LineStyle::Solid, d.width};
        circle.fill = ChartFill{FillPattern::Solid, Qt::black, Qt::black, true};
    }
    AddTextItem(canvas, kText, kNormalTextSize, 0.0);
    AddTextItem(canvas, kTurnedText, kNormalTextSize, 270.0);
    AddTextItem(canvas, kSmallText, kSmallTextSize, 0.0);
    AddTextItem(canvas, kSmallTurnedText, kSmallTextSize, 270.0);
}

int WidthCodeConv(int code) {
    if ((code >= 5 && code <= 8) || code == 15 || code == 16) return 5;
    if ((code >= 9 && code <= 12) || code == 17 || code == 18) return 10;
    if (code == 20) return 30;
    if ((code >= 0 && code <= 4) || code == 13 || code == 14 || code == 19) return 2;
    return 0;
}

int StyleCodeConv(int code) {
    switch (code) {
    case 2:
        return 4;
    case 3:
        return 1;
    case 4:
        return 6;
    case 5:
        return 5;
    case 6:
        return 3;
    case 7:
        return 2;
    default:
        return 0;  // 8 is a solid fill, anything else a border only
    }
}

void SetPageOrientation(ChartCanvas& canvas, int orientation) {
    const bool landscape = orientation == 0;
    canvas.printerOrientation = landscape ? 2 : 1;
    canvas.width = landscape ? kPageCanvasLong : kPageCanvasShort;
    canvas.height = landscape ? kPageCanvasShort : kPageCanvasLong;
    if (ambrix::ChartArea* area = canvas.Area(kArea)) {
        area->right = area->rightValue = canvas.width;
        area->bottom = area->bottomValue = canvas.height;
    }
}

bool DrawPageRecords(ChartCanvas& canvas, const DrawPage& page) {
    if (canvas.Plot(kSmallTurnedText) == nullptr || page.header.width <= 0.0 || page.header.height <= 0.0)
        return false;  // not the page design, or not a page
    PageScale scale;
    scale.sx = canvas.width / page.header.width;
    scale.sy = canvas.height / page.header.height;
    // A landscape page is drawn one line lower than its cells say; the
    // offset is taken once and stays through a later size switch.
    scale.oy = page.header.orientation == 0 ? scale.sy : 0.0;

    // Nothing of the previous page may remain.
    for (int pen = 1; pen <= kPagePens; ++pen) {
        canvas.Plot(LineItem(pen))->SetDataCount(0);
        canvas.Shapes(CircleItem(pen))->SetDataCount(0);
    }
    for (const QString& name : {kText, kTurnedText, kSmallText, kSmallTurnedText}) canvas.Plot(name)->SetDataCount(0);
    canvas.Polygons().clear();

    int sizeMode = page.header.sizeMode;
    FitTextItems(canvas, sizeMode, scale);
    auto uprightItem = [&] { return canvas.Plot(sizeMode == 0 ? kText : kSmallText); };
    auto turnedItem = [&] { return canvas.Plot(sizeMode == 0 ? kTurnedText : kSmallTurnedText); };

    for (const DrawRecord& record : page.records) {
        std::visit(
            [&](const auto& r) {
                using T = std::decay_t<decltype(r)>;
                if constexpr (std::is_same_v<T, TextRecord>) {
                    ambrix::PlotSeries* item = r.kind == 3 ? turnedItem() : uprightItem();
                    const int n = item->DataCount();
                    item->SetDataCount(n + 1);
                    item->SetPoint(n, scale.Map(r.x, r.y));
                    item->Label(n).text = r.text;
                    item->Label(n).shown = true;
                } else if constexpr (std::is_same_v<T, LineRecord>) {
                    ambrix::PlotSeries* item = canvas.Plot(LineItem(r.pen));
                    const int n = item->DataCount();
                    const QPointF from = scale.Map(r.x1, r.y1);
                    // A line that starts where the pen's last line ended goes
                    // on with it as one stroke: a curve of hourly segments,
                    // each shorter than a dash, then shows its broken pen,
                    // which would start afresh and never reach a gap on every
                    // segment drawn alone.
                    if (n >= 2 && ambrix::IsChartGap(item->Point(n - 1)) && item->Point(n - 2) == from) {
                        item->SetDataCount(n + 1);  // the new last point is a break
                        item->SetPoint(n - 1, scale.Map(r.x2, r.y2));
                    } else {
                        item->SetDataCount(n + 3);
                        item->SetPoint(n, from);
                        item->SetPoint(n + 1, scale.Map(r.x2, r.y2));
                        item->SetPoint(n + 2, QPointF(ambrix::kChartGap, ambrix::kChartGap));
                    }
                } else if constexpr (std::is_same_v<T, CircleRecord>) {
                    ambrix::ShapeSeries* item = canvas.Shapes(CircleItem(r.pen));
                    const QPointF c = scale.Map(r.x, r.y);
                    const double d = 2.0 * r.radius * scale.sx;
                    const double xs[] = {c.x()}, ys[] = {c.y()}, ws[] = {d}, hs[] = {d};
                    item->SetData(item->DataCount(), xs, ys, ws, hs);
                } else if constexpr (std::is_same_v<T, PolygonRecord>) {
                    ambrix::ChartPolygon& polygon = canvas.AddPolygon();
                    polygon.area = kArea;
                    polygon.autoClose = true;
                    const int width = WidthCodeConv(r.widthCode);
                    polygon.border = ChartPen{width > 0 ? LineStyle::Solid : LineStyle::None, static_cast<double>(width)};
                    polygon.fill = ChartFill{static_cast<FillPattern>(StyleCodeConv(r.styleCode)), Qt::black,
                                             kHatchColor, r.styleCode != 8};
                    polygon.fill.hatchWidth = kHatchWidth;
                    for (const QPointF& p : r.points) polygon.points.push_back(scale.Map(p.x(), p.y()));
                    polygon.visible = true;
                } else if constexpr (std::is_same_v<T, SizeModeRecord>) {
                    sizeMode = r.sizeMode;
                    scale.sx = canvas.width / r.width;
                    scale.sy = canvas.height / r.height;
                    FitTextItems(canvas, sizeMode, scale);
                }
                // Export type and font records draw nothing.
            },
            record);
    }
    return page.complete();
}

void DrawPageSetup(PageHost& host, int page) {
    DrawHeader header;
    if (!ReadDrawHeader(DrawPagePath(host.PageFolder(), page), header)) {
        qWarning("page %d: the page file cannot be read", page);
        return;
    }
    SetPageOrientation(host.PageChart().canvas(), header.orientation);
    host.SetPaperOrientation(header.orientation);
}

bool DrawPageRender(PageHost& host, int page) {
    ambrix::ChartView& chart = host.PageChart();
    chart.setEnabled(true);
    DrawPage model;
    if (!ReadDrawPage(DrawPagePath(host.PageFolder(), page), model)) {
        qWarning("page %d: %s", page, qUtf8Printable(model.error));
        return false;
    }
    const bool whole = DrawPageRecords(chart.canvas(), model);
    chart.update();
    if (!whole) {
        qWarning("page %d, line %d: %s", page, model.errorLine, qUtf8Printable(model.error));
        return false;
    }
    chart.setVisible(true);
    return true;
}

}  // namespace garvel

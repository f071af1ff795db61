// The chart canvas shared by the report preview and the analysis charts: a
// model of named items (areas with their own value ranges, axes, labels, point
// series, shape series, legends) and an unnamed collection of polygons. A
// chart design builds the items once; builders and the page renderer then
// change them by name. This file owns the model only; drawing it is
// chart_renderer.h's, and what each program puts on it is the program's.
//
// Coordinates: the canvas is `width` x `height` canvas units, x to the right
// and y downward. Items of a series, and polygons, are given in the value
// units of their area, which maps its value range onto a rectangle of the
// canvas. Labels and legends are placed in canvas units.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace ambrix {

// A point whose x or y holds this value is a break: no line is drawn to or
// from it, and it gets no marker.
inline constexpr double kChartGap = -999.0;
inline bool IsChartGap(const QPointF& p) { return p.x() == kChartGap || p.y() == kChartGap; }

// Style 5 draws no line at all; 1 to 4 are broken lines built from the pen's
// dash and gap lengths.
enum class LineStyle : int { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, None = 5 };

struct ChartPen {
    LineStyle style = LineStyle::Solid;
    double width = 2.0;  // canvas units; 0 or less draws no line
    QColor color = Qt::black;
    double dash = 50.0;  // canvas units of one dash of a broken line
    double gap = 15.0;   // canvas units between dashes (and the length of a dot)

    bool Draws() const { return style != LineStyle::None && width > 0.0; }
    // Lengths of the dashes and gaps of a broken style, alternating, starting
    // with a dash; empty for a solid line.
    std::vector<double> DashPattern() const;
};

// The numbering follows the polygon fill patterns of the chart designs.
enum class FillPattern : int {
    Solid = 0,
    RisingDiagonal = 1,   // "///"
    Cross = 2,            // horizontal and vertical
    DiagonalCross = 3,    // "XXX"
    FallingDiagonal = 4,  // "\\\"
    Horizontal = 5,
    Vertical = 6,
};

struct ChartFill {
    FillPattern pattern = FillPattern::Solid;
    QColor color = Qt::black;       // the solid fill, or the background under a hatch
    QColor hatchColor = Qt::black;  // the hatch lines
    // A transparent fill paints no background: a solid pattern then paints
    // nothing and a hatch only its lines.
    bool transparent = true;
    double hatchSpacing = 16.0;  // canvas units between hatch lines
    double hatchWidth = 2.0;     // canvas units; a metafile's hatch brush keeps its own

    bool PaintsBackground() const { return !transparent; }
    bool HasHatch() const { return pattern != FillPattern::Solid; }
    bool PaintsAnything() const { return PaintsBackground() || HasHatch(); }
};

// Report and chart texts are set in IPAMincho; the fallback covers machines
// where only the Noto CJK serif is installed.
struct ChartFont {
    QString family = QStringLiteral("IPAMincho");
    double size = 27.0;  // em height in canvas units
    bool bold = false;
    // Glyphs and advances drawn this much wider than the font's design: a
    // text in rows that are lower than its characters are wide is set
    // flattened, as forms set their figures, keeping its columns.
    double stretch = 1.0;
};

enum class HAlign { Left, Center, Right };
// EmBottom sets the bottom of the (last) line's em box on the anchor: the
// square on which Japanese glyphs are designed, which reaches kEmDescent of
// the font size below the baseline. Unlike the font's descent (which makes
// room for accents and leading) it bounds the glyphs of a text set in rows.
enum class VAlign { Top, Center, Bottom, EmBottom };
inline constexpr double kEmDescent = 0.12;

// Where a text sits on its anchor point: the aligned box of the text is
// turned by `angle` degrees counter-clockwise (as seen on the page) about the
// anchor, after moving the anchor by `offset` canvas units.
struct TextPlacement {
    HAlign h = HAlign::Left;
    VAlign v = VAlign::Bottom;
    double angle = 0.0;
    QPointF offset;
};

// A free text of the design, with its own position in canvas units. A text
// may hold several lines separated by CR LF or LF.
struct ChartLabel {
    QString name;
    QString text;
    QPointF position;
    ChartFont font;
    TextPlacement placement;
    QColor color = Qt::black;
    bool visible = true;
};

struct ChartArea {
    QString name;
    // Rectangle on the canvas, canvas units.
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    // Values at the rectangle's edges; a value range may run either way.
    double leftValue = 0.0, rightValue = 1.0, topValue = 1.0, bottomValue = 0.0;
    ChartPen border{LineStyle::None, 0.0};
    ChartFill background{FillPattern::Solid, Qt::white, Qt::black, true};
    bool visible = true;

    // Canvas point of a value point; nullopt while a value range is empty.
    std::optional<QPointF> Map(QPointF value) const;
    // Canvas lengths of value lengths (always positive).
    double ScaleX() const;
    double ScaleY() const;
    QRectF Rect() const { return QRectF(QPointF(left, top), QPointF(right, bottom)).normalized(); }
};

// An axis shows one value range of its area along one edge; its start and
// end are the area's range, so setting them rescales everything in the area.
class ChartAxis {
public:
    ChartAxis(QString name, ChartArea* area, bool vertical)
        : name_(std::move(name)), area_(area), vertical_(vertical) {}

    const QString& name() const { return name_; }
    ChartArea& area() const { return *area_; }
    bool vertical() const { return vertical_; }

    // A horizontal axis runs from the area's left value to its right value, a
    // vertical one from its bottom value to its top value.
    double StartValue() const { return vertical_ ? area_->bottomValue : area_->leftValue; }
    double EndValue() const { return vertical_ ? area_->topValue : area_->rightValue; }
    void SetStartValue(double v) { (vertical_ ? area_->bottomValue : area_->leftValue) = v; }
    void SetEndValue(double v) { (vertical_ ? area_->topValue : area_->rightValue) = v; }

    ChartPen pen{LineStyle::Solid, 2.0};
    double majorStep = 0.0;    // value units between ticks; 0 draws no ticks
    double tickLength = 12.0;  // canvas units, outward
    bool tickLabels = true;
    int decimals = 0;
    ChartFont labelFont;
    ChartPen grid{LineStyle::None, 0.0};  // lines across the area at each tick
    bool visible = true;

private:
    QString name_;
    ChartArea* area_;
    bool vertical_;
};

// A text shown at one point of a series.
struct PointLabel {
    QString text;
    bool shown = false;
    TextPlacement placement;
};

enum class MarkerKind { None, Circle, Square, Cross };

// Common to point and shape series: the legend text and the x range over
// which values given without x positions are spread.
struct SeriesBase {
    QString name;
    QString area;
    QString dataName;
    double startXValue = 0.0;
    double endXValue = 0.0;
    bool visible = true;
};

// A series of points joined by a line; points at kChartGap break the line.
// Each point can carry a label, so a series with no line (style None) can
// hold any number of placed texts.
class PlotSeries : public SeriesBase {
public:
    ChartPen pen;
    MarkerKind marker = MarkerKind::None;
    double markerSize = 10.0;  // canvas units
    ChartFont labelFont;
    TextPlacement labelPlacement;  // given to each new point's label
    QColor labelColor = Qt::black;

    int DataCount() const { return static_cast<int>(points_.size()); }
    // Points added are breaks until set; points dropped lose their labels.
    void SetDataCount(int count);
    double X(int i) const { return points_.at(i).x(); }
    double Y(int i) const { return points_.at(i).y(); }
    void SetX(int i, double x) { points_.at(i).setX(x); }
    void SetY(int i, double y) { points_.at(i).setY(y); }
    void SetPoint(int i, QPointF p) { points_.at(i) = p; }
    QPointF Point(int i) const { return points_.at(i); }
    PointLabel& Label(int i) { return labels_.at(i); }
    const PointLabel& Label(int i) const { return labels_.at(i); }
    // Replaces the points with `ys`; with `xs` empty the x positions are
    // spread evenly from startXValue to endXValue. Labels are reset.
    void SetData(std::span<const double> xs, std::span<const double> ys);
    void Append(QPointF p);

private:
    std::vector<QPointF> points_;
    std::vector<PointLabel> labels_;
};

enum class ShapeKind { Ellipse, Rectangle };
// Centre: x and y are the shape's centre. Corner: x is the left edge and y
// the base, and the height grows towards larger values (a bar).
enum class ShapeAnchor { Centre, Corner };

struct ShapeItem {
    double x = 0.0, y = 0.0, width = 0.0, height = 0.0;  // value units
};

class ShapeSeries : public SeriesBase {
public:
    ShapeKind kind = ShapeKind::Ellipse;
    ShapeAnchor anchor = ShapeAnchor::Centre;
    ChartPen pen;
    ChartFill fill;  // transparent by default: outlines only

    int DataCount() const { return static_cast<int>(items_.size()); }
    void SetDataCount(int count) { items_.resize(count < 0 ? 0 : static_cast<size_t>(count)); }
    const ShapeItem& Item(int i) const { return items_.at(i); }
    ShapeItem& Item(int i) { return items_.at(i); }
    // Writes the shapes from index `start` on, growing the series as needed;
    // the four spans are read up to the shortest.
    void SetData(int start, std::span<const double> xs, std::span<const double> ys, std::span<const double> widths,
                 std::span<const double> heights);

private:
    std::vector<ShapeItem> items_;
};

// A polygon of the canvas's unnamed collection, in the value units of its area.
struct ChartPolygon {
    QString area;
    std::vector<QPointF> points;
    ChartPen border;
    ChartFill fill{FillPattern::Solid, Qt::black, Qt::black, true};
    bool autoClose = true;  // the border returns to the first point
    bool visible = false;   // a new polygon shows once it is complete
};

// The legend lists the series that have a legend text, in design order (or
// the named ones only), each with a sample of its line or fill.
struct ChartLegend {
    QString name;
    QPointF topLeft;
    ChartFont font;
    double rowHeight = 36.0;
    double sampleLength = 60.0;
    std::vector<QString> series;  // empty: every series with a legend text
    QColor color = Qt::black;
    bool visible = true;
};

class ChartCanvas {
public:
    ChartCanvas();
    ~ChartCanvas();
    ChartCanvas(const ChartCanvas&) = delete;
    ChartCanvas& operator=(const ChartCanvas&) = delete;
    // Whether the canvas still exists: a builder that lets window events run
    // checks it afterwards, since its window may have been closed meanwhile.
    static bool Alive(const ChartCanvas* canvas);

    double width = 2800.0;
    double height = 2000.0;
    QColor background = Qt::white;
    // Orientation asked of a printer for this canvas: 1 portrait, 2 landscape.
    int printerOrientation = 2;

    // Items are drawn in the order they were added (polygons after the areas,
    // below every series). A name is used once across the kinds.
    ChartArea& AddArea(const QString& name);
    ChartAxis& AddAxis(const QString& name, const QString& area, bool vertical);
    ChartLabel& AddLabel(const QString& name);
    PlotSeries& AddPlot(const QString& name, const QString& area);
    ShapeSeries& AddShapes(const QString& name, const QString& area);
    ChartLegend& AddLegend(const QString& name);

    ChartArea* Area(const QString& name);
    const ChartArea* Area(const QString& name) const;
    ChartAxis* Axis(const QString& name);
    ChartLabel* Label(const QString& name);
    PlotSeries* Plot(const QString& name);
    ShapeSeries* Shapes(const QString& name);
    ChartLegend* Legend(const QString& name);

    std::vector<ChartPolygon>& Polygons() { return polygons_; }
    const std::vector<ChartPolygon>& Polygons() const { return polygons_; }
    // The new polygon; the reference holds until the next one is added.
    ChartPolygon& AddPolygon();

    // The items in design order, for the renderer.
    enum class ItemKind { Area, Axis, Label, Plot, Shapes, Legend };
    struct ItemRef {
        ItemKind kind;
        size_t index;
    };
    const std::vector<ItemRef>& Order() const { return order_; }
    const ChartArea& AreaAt(size_t i) const { return *areas_[i]; }
    const ChartAxis& AxisAt(size_t i) const { return *axes_[i]; }
    const ChartLabel& LabelAt(size_t i) const { return *labels_[i]; }
    const PlotSeries& PlotAt(size_t i) const { return *plots_[i]; }
    const ShapeSeries& ShapesAt(size_t i) const { return *shapes_[i]; }
    const ChartLegend& LegendAt(size_t i) const { return *legends_[i]; }

private:
    void Claim(const QString& name);

    std::vector<std::unique_ptr<ChartArea>> areas_;
    std::vector<std::unique_ptr<ChartAxis>> axes_;
    std::vector<std::unique_ptr<ChartLabel>> labels_;
    std::vector<std::unique_ptr<PlotSeries>> plots_;
    std::vector<std::unique_ptr<ShapeSeries>> shapes_;
    std::vector<std::unique_ptr<ChartLegend>> legends_;
    std::vector<ChartPolygon> polygons_;
    std::vector<ItemRef> order_;
    std::vector<QString> names_;
};

}  // namespace ambrix

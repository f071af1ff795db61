// The picture of a day.
#include "day_graph.h"

#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QToolButton>
#include <cmath>

#include "chart/chart_view.h"
#include "file_utils.h"
#include "hollet_texts.h"
#include "value_checks.h"

namespace hollet {
namespace {

using ambrix::ChartArea;
using ambrix::ChartPen;
using ambrix::LineStyle;
using ambrix::PlotSeries;

// Pixels of the frame's parts.
constexpr int kLeftColumn = 66;  // y labels and range buttons
constexpr int kStripHeight = 16;
constexpr int kAxisHeight = 16;
constexpr int kMargin = 4;

// The constructor adds the four areas under these names, and the other methods look them up by
// name and dereference the result unchecked, so a name must be the same in both places.
const QString kFrame = QStringLiteral("frame");
const QString kStrip = QStringLiteral("picTimeWind");
const QString kGraph = QStringLiteral("picTimeGraph");
const QString kAxis = QStringLiteral("picXAxis");

ambrix::ChartFont UiFont(double size) {
    ambrix::ChartFont f;
    f.family = QStringLiteral("IPAGothic");
    f.size = size;
    return f;
}

PlotSeries& Series(ambrix::ChartCanvas& c, const QString& name, const QString& area, ChartPen pen) {
    PlotSeries& s = c.AddPlot(name, area);
    s.pen = pen;
    s.labelFont = UiFont(11);
    return s;
}

// The gap point at the end keeps the next segment from being joined to this one. A call therefore
// adds three points, so a bar with its two caps takes nine.
void Segment(PlotSeries& s, QPointF a, QPointF b) {
    s.Append(a);
    s.Append(b);
    s.Append(QPointF(ambrix::kChartGap, ambrix::kChartGap));
}

// The labels' texts hold the remembered range. A text that is no number gives an empty result,
// which MaxScaleStep takes as 0 and DayRangeGet ignores.
std::optional<double> LabelNumber(const QLabel* label) { return ambrix::ParseDecimal(label->text()); }

// A step of the range that a few clicks make a difference with: 1, 2 or 5
// times a power of ten, about a tenth of the range.
double NiceStep(double span) {
    if (!(span > 0)) return 1;
    // A span of 120 gives raw 12 and power 10; 10 is too small, so the step is 20. A span of 60
    // gives raw 6 and power 1; even 5 is too small, so the step is the 10 after the loop. Spans
    // below 10 still step by 1.
    const double raw = span / 10;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= raw) return std::max(1.0, m * power);
    return std::max(1.0, 10 * power);
}

// Keeps the grid's columns spread over its width whenever it is resized.
class GridSpreader : public QObject {
public:
    using QObject::QObject;

protected:
    // The cast relies on the filter being installed on table widgets only, as DayGridCreate does.
    // The event is passed on, so the grid still does its own resizing.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) SpreadColumns(static_cast<QTableWidget*>(watched), 12);
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void SpreadColumns(QTableWidget* grid, int col) {
    if (grid == nullptr || col <= 0) return;
    // A grid 640 wide with a 30-pixel row header and a 1-pixel frame has 608 left, so 12 columns
    // get 50 each and 8 pixels stay unused.
    const int available = grid->width() - grid->verticalHeader()->width() - 2 * grid->frameWidth();
    const int w = std::max(available / col, 8);
    for (int c = 0; c < col && c < grid->columnCount(); ++c) grid->setColumnWidth(c, w);
}

QTableWidget* DayGridCreate(QWidget* parent) {
    auto* grid = new QTableWidget(2, 12, parent);
    grid->setObjectName(QStringLiteral("vaSpread1"));
    grid->setVerticalHeaderLabels({text::kAm, text::kPm});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const int rowHeight = grid->fontMetrics().height() + 6;
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    const int height = grid->horizontalHeader()->sizeHint().height() + 2 * rowHeight + 2 * grid->frameWidth();
    grid->setFixedHeight(height);
    // DayShow writes to the cells without checking that they exist, so each of them gets an item
    // here.
    for (int c = 0; c < 12; ++c)
        for (int r = 0; r < 2; ++r) {
            auto* cell = new QTableWidgetItem;
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, cell);
        }
    // The grid is the filter's parent and deletes it. A grid created without a parent belongs to
    // the caller.
    grid->installEventFilter(new GridSpreader(grid));
    return grid;
}

void SSCellType(QTableWidget* grid, int row, int col, int row2, int col2, int16_t itm, double cast) {
    // A cast of 10 gives 1 decimal and a cast of 100 gives 2; rounding keeps a logarithm a hair
    // below the whole number from losing a decimal.
    const int decimals = itm > 999 ? static_cast<int>(std::lround(ambrix::CommonLog(cast))) : 0;
    for (int r = row; r <= row2; ++r)
        for (int c = col; c <= col2; ++c)
            if (QTableWidgetItem* cell = grid->item(r - 1, c - 1)) {
                // The cell type is only noted as data on the cell: the number of decimals, then
                // whether it is a real number. The text itself is formatted in DayShow.
                cell->setData(Qt::UserRole, decimals);
                cell->setData(Qt::UserRole + 1, itm > 999);
            }
}

// Creates the child widgets first, then the canvas areas and series, and lays them out last, since
// StripShow and LayoutCanvas use what was created before them. The y range and the day's points
// are left to GraphDraw.
DayGraph::DayGraph(QWidget* parent) : QWidget(parent) {
    chart_ = new ambrix::ChartView(this);
    chart_->setObjectName(QStringLiteral("picTimeGraph"));
    top_ = new QLabel(QStringLiteral("0"), this);
    top_->setObjectName(QStringLiteral("lblYAxis0"));
    bottom_ = new QLabel(QStringLiteral("0"), this);
    bottom_->setObjectName(QStringLiteral("lblYAxis1"));
    for (QLabel* l : {top_, bottom_}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setObjectName(QStringLiteral("updMaxScaleUp"));
    down_->setObjectName(QStringLiteral("updMaxScaleDown"));
    for (QToolButton* b : {up_, down_}) {
        b->setArrowType(b == up_ ? Qt::UpArrow : Qt::DownArrow);
        b->setToolTip(text::kRangeTip);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
    }
    connect(up_, &QToolButton::clicked, this, [this] { MaxScaleStep(1); });
    connect(down_, &QToolButton::clicked, this, [this] { MaxScaleStep(-1); });
    reset_ = new QToolButton(this);
    reset_->setObjectName(QStringLiteral("cmdGraphReset"));
    reset_->setText(QStringLiteral("Λ"));
    reset_->setToolTip(text::kResetTip);
    reset_->setFocusPolicy(Qt::NoFocus);
    connect(reset_, &QToolButton::clicked, this, [this] { emit resetClicked(); });
    rangeLabel_ = new QLabel(text::kRangeControl, this);
    rangeLabel_->setObjectName(QStringLiteral("Label14"));
    rangeLabel_->setWordWrap(true);
    QFont small = rangeLabel_->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    rangeLabel_->setFont(small);
    setMinimumHeight(140);

    ambrix::ChartCanvas& c = chart_->canvas();
    ChartArea& frame = c.AddArea(kFrame);
    ChartArea& strip = c.AddArea(kStrip);
    // Strip, graph and axis share the x scale 0 to 25, so an arrow, a point and a tick of the same
    // hour stand above one another. Hour h is at h + 1, which puts hours 0 to 23 at 1 to 24 and
    // leaves one unit free at either side.
    strip.leftValue = 0;
    strip.rightValue = 25;
    strip.topValue = 5;
    strip.bottomValue = 0;
    ChartArea& graph = c.AddArea(kGraph);
    graph.leftValue = 0;
    graph.rightValue = 25;
    ChartArea& axis = c.AddArea(kAxis);
    axis.leftValue = 0;
    axis.rightValue = 25;
    axis.topValue = 10;
    axis.bottomValue = 0;
    (void)frame;
    // Line1 and Line2: the y and x axes, in canvas units.
    Series(c, QStringLiteral("Line1"), kFrame, ChartPen{LineStyle::Solid, 1.0, Qt::black});
    Series(c, QStringLiteral("Line2"), kFrame, ChartPen{LineStyle::Solid, 1.0, Qt::black});
    Series(c, QStringLiteral("ticks"), kAxis, ChartPen{LineStyle::Solid, 1.0, Qt::black});
    PlotSeries& hours = Series(c, QStringLiteral("hours"), kAxis, ChartPen{LineStyle::None, 0.0});
    hours.labelPlacement = ambrix::TextPlacement{ambrix::HAlign::Center, ambrix::VAlign::Top, 0.0, QPointF()};
    Series(c, QStringLiteral("bars"), kGraph, ChartPen{LineStyle::Solid, 1.0, Qt::black});
    Series(c, QStringLiteral("line"), kGraph, ChartPen{LineStyle::Solid, 2.0, QColor(255, 0, 0)});
    Series(c, QStringLiteral("arrows"), kStrip, ChartPen{LineStyle::Solid, 1.0, Qt::black});
    PlotSeries& calm = Series(c, QStringLiteral("calm"), kStrip, ChartPen{LineStyle::None, 0.0});
    calm.labelPlacement = ambrix::TextPlacement{ambrix::HAlign::Left, ambrix::VAlign::Top, 0.0, QPointF()};
    StripShow(false);
    LayoutCanvas();
}

void DayGraph::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutCanvas();
}

void DayGraph::LayoutCanvas() {
    const int w = std::max(width() - kLeftColumn, 40);
    // The least height of 68 leaves the graph 24 pixels, from 22 to 46, so its rectangle cannot
    // turn over. At a height of 200 the strip runs from 4 to 20, the graph from 22 to 178 and the
    // hour axis from 180 to 196.
    const int h = std::max(height(), 3 * kAxisHeight + 20);
    chart_->setGeometry(kLeftColumn, 0, w, h);
    ambrix::ChartCanvas& c = chart_->canvas();
    c.width = w;
    c.height = h;
    ChartArea& frame = *c.Area(kFrame);
    frame.left = 0;
    frame.top = 0;
    frame.right = w;
    frame.bottom = h;
    frame.leftValue = 0;
    frame.rightValue = w;
    frame.topValue = 0;
    frame.bottomValue = h;
    const double left = kMargin;
    const double right = w - kMargin - 2;
    const double graphTop = kMargin + kStripHeight + 2;
    const double graphBottom = h - kAxisHeight - kMargin - 2;
    ChartArea& strip = *c.Area(kStrip);
    strip.left = left;
    strip.right = right;
    strip.top = kMargin;
    strip.bottom = kMargin + kStripHeight;
    ChartArea& graph = *c.Area(kGraph);
    graph.left = left;
    graph.right = right;
    graph.top = graphTop;
    graph.bottom = graphBottom;
    ChartArea& axis = *c.Area(kAxis);
    axis.left = left;
    axis.right = right;
    axis.top = graphBottom + 2;
    axis.bottom = graphBottom + 2 + kAxisHeight;
    PlotSeries& line1 = *c.Plot(QStringLiteral("Line1"));
    // Emptied first, or each resize would add another axis line to the old ones.
    line1.SetDataCount(0);
    line1.Append(QPointF(left - 2, graphTop));
    line1.Append(QPointF(left - 2, graphBottom + 1));
    PlotSeries& line2 = *c.Plot(QStringLiteral("Line2"));
    line2.SetDataCount(0);
    line2.Append(QPointF(left - 2, graphBottom + 1));
    line2.Append(QPointF(right, graphBottom + 1));

    // The range labels stand at the top and bottom of the graph.
    const int labelH = fontMetrics().height() + 2;
    top_->setGeometry(0, static_cast<int>(graphTop) - labelH / 2, kLeftColumn - 4, labelH);
    bottom_->setGeometry(0, static_cast<int>(graphBottom) - labelH / 2, kLeftColumn - 4, labelH);
    const int buttonsTop = static_cast<int>(graphTop) + labelH;
    up_->setGeometry(kLeftColumn - 22, buttonsTop, 18, 14);
    down_->setGeometry(kLeftColumn - 22, buttonsTop + 14, 18, 14);
    reset_->setGeometry(4, buttonsTop + 2, 22, 22);
    const int textTop = buttonsTop + 32;
    rangeLabel_->setGeometry(2, textTop, kLeftColumn - 4,
                             std::max(0, static_cast<int>(graphBottom) - labelH / 2 - textTop));
    rangeLabel_->setVisible(rangeLabel_->height() >= 2 * rangeLabel_->fontMetrics().height());
    chart_->update();
}

QRectF DayGraph::GraphRect() const { return chart_->canvas().Area(kGraph)->Rect(); }

QRectF DayGraph::StripRect() const { return chart_->canvas().Area(kStrip)->Rect(); }

// Changes only the top label and then sends maxScaleChanged, also when the top stayed as it was;
// the picture follows when it is drawn again. DayRangeGet only widens a day's range, so a top
// stepped below the day's highest value is raised again by the next DayShow.
void DayGraph::MaxScaleStep(int delta) {
    const double top = LabelNumber(top_).value_or(0);
    const double bottom = LabelNumber(bottom_).value_or(0);
    const double step = NiceStep(top - bottom);
    // With 120 over 0 the step is 20, so up gives 140. With 1 over 0 the step is 1 and down would
    // give 0, so the top stays at 1.
    double next = top + delta * step;
    // The top never comes down to the bottom.
    if (next <= bottom) next = top;
    top_->setText(RangeLabelText(next));
    emit maxScaleChanged(delta);
}

void DayGraph::HourAxisSet(int16_t item) {
    ambrix::ChartCanvas& c = chart_->canvas();
    PlotSeries& ticks = *c.Plot(QStringLiteral("ticks"));
    PlotSeries& hours = *c.Plot(QStringLiteral("hours"));
    ticks.SetDataCount(0);
    hours.SetDataCount(0);
    for (int h = 0; h < kDayHours; ++h) {
        Segment(ticks, QPointF(h + 1, 10), QPointF(h + 1, 8.5));
        hours.Append(QPointF(h + 1, 8));
        ambrix::PointLabel& label = hours.Label(hours.DataCount() - 1);
        label.text = QString::number(item > 30 ? h : h + 1);
        label.shown = true;
        label.placement = hours.labelPlacement;
    }
    chart_->update();
}

void DayGraph::GraphClear() {
    ambrix::ChartCanvas& c = chart_->canvas();
    c.Plot(QStringLiteral("line"))->SetDataCount(0);
    c.Plot(QStringLiteral("bars"))->SetDataCount(0);
    chart_->update();
}

void DayGraph::StripClear() {
    ambrix::ChartCanvas& c = chart_->canvas();
    c.Plot(QStringLiteral("arrows"))->SetDataCount(0);
    c.Plot(QStringLiteral("calm"))->SetDataCount(0);
    chart_->update();
}

void DayGraph::StripShow(bool shown) {
    ambrix::ChartCanvas& c = chart_->canvas();
    c.Area(kStrip)->visible = shown;
    c.Plot(QStringLiteral("arrows"))->visible = shown;
    c.Plot(QStringLiteral("calm"))->visible = shown;
    chart_->update();
}

void DayGraph::GraphDraw(const DayData& day, const SubItems& sub, DayRange range) {
    ambrix::ChartCanvas& c = chart_->canvas();
    ChartArea& graph = *c.Area(kGraph);
    graph.topValue = range.top;
    graph.bottomValue = range.bottom;

    PlotSeries& line = *c.Plot(QStringLiteral("line"));
    line.SetDataCount(0);
    // A missing hour adds a gap point, so the line breaks there instead of joining the hours
    // around it, and the series has 24 entries whatever the data. An hour with gaps on both sides
    // draws no line at all.
    for (size_t h = 0; h < kDayHours; ++h) {
        if (DayValueValid(day.item[h]))
            line.Append(QPointF(static_cast<double>(h) + 1, day.item[h]));
        else
            line.Append(QPointF(ambrix::kChartGap, ambrix::kChartGap));
    }

    PlotSeries& bars = *c.Plot(QStringLiteral("bars"));
    bars.SetDataCount(0);
    if (sub.maximumItem != 0 && sub.minimumItem != 0) {
        for (size_t h = 0; h < kDayHours; ++h) {
            const double hi = day.maxima[h];
            const double lo = day.minima[h];
            // An hour with only one valid end has no bar. For hour 5 from 20 to 60 the bar stands
            // at x = 6, with caps from 5.7 to 6.3 at both ends.
            if (!DayValueValid(hi) || !DayValueValid(lo)) continue;
            const double x = static_cast<double>(h) + 1;
            Segment(bars, QPointF(x, hi), QPointF(x, lo));
            Segment(bars, QPointF(x + 0.3, hi), QPointF(x - 0.3, hi));
            Segment(bars, QPointF(x + 0.3, lo), QPointF(x - 0.3, lo));
        }
    }

    // Done for items without wind too, so no arrows of an earlier item stay behind.
    StripClear();
    if (sub.windItem != 0) {
        const QRectF strip = StripRect();
        // The number of x units as long on screen as one y unit, times 7. A strip 624 by 16 pixels
        // gives 400 / 3120 * 7, about 0.90. Together with the 0.16 in WindArrowShape this makes
        // sideways lengths 1.12 times the upright ones, so an arrow keeps its shape when the
        // widget is resized.
        const double ratio = strip.width() > 0 ? strip.height() * 25.0 / (strip.width() * 5.0) * 7.0 : 1.0;
        PlotSeries& arrows = *c.Plot(QStringLiteral("arrows"));
        PlotSeries& calm = *c.Plot(QStringLiteral("calm"));
        for (size_t h = 0; h < kDayHours; ++h) {
            const int16_t code = day.wind[h];
            if (ambrix::InvalidDataCheck(code, 0)) continue;
            const WindArrow arrow = WindArrowShape(static_cast<double>(h) + 1, 2.5, code, ratio);
            for (const QLineF& l : arrow.lines) Segment(arrows, l.p1(), l.p2());
            if (arrow.calm) {
                calm.Append(arrow.calmAt);
                ambrix::PointLabel& label = calm.Label(calm.DataCount() - 1);
                label.text = QStringLiteral("C");
                label.shown = true;
                label.placement = calm.labelPlacement;
            }
        }
    }
    chart_->update();
}

// Fills the grid before looking at the range, so a day with no valid value still shows its missing
// marks there.
bool DayShow(int16_t item, const SubItems& sub, const DayData& data, bool beforeStart, bool itemChanged,
             QTableWidget* grid, DayGraph* graph) {
    const double cast = data_castA(item);
    const int decimals = static_cast<int>(std::lround(ambrix::CommonLog(cast)));
    SSCellType(grid, 1, 1, 2, 12, item, cast);
    for (int c = 1; c <= 12; ++c) {
        for (int r = 1; r <= 2; ++r) {
            // The hours lie one row after the other: column 2 of the PM row is index 1 + 12 = 13.
            const double v = data.display[static_cast<size_t>(c - 1 + (r - 1) * 12)];
            QString text;
            // The missing mark -999 is written as a whole number even for items with decimals. For
            // item 1001, 7.25 is shown as 7.3 and a missing hour as -999.
            if (item >= 1000 && v >= -990)
                text = ambrix::NumFormat(v, 8, decimals).trimmed();
            else
                text = QString::number(v, 'f', 0);
            QTableWidgetItem* cell = grid->item(r - 1, c - 1);
            cell->setText(text);
            cell->setForeground(beforeStart ? QColor(255, 0, 0) : QColor(0, 0, 0));
        }
        // The hours of the AM row head the columns.
        grid->setHorizontalHeaderItem(c - 1, new QTableWidgetItem(QString::number(item <= 30 ? c : c - 1)));
    }

    graph->HourAxisSet(item);
    graph->GraphClear();
    const std::optional<DayRange> dataRange = TimeScaleGet(sub.maximumItem, data);
    if (!dataRange) {
        graph->StripClear();
        return false;
    }
    // The labels are read before they are overwritten below, since they hold the range of the
    // previous drawing. With 140 and 0 remembered, a day of the same item reaching 95 keeps the
    // top at 140; with itemChanged set, the top drops to 95.
    const DayRange range =
        DayRangeGet(*dataRange, itemChanged, LabelNumber(graph->lblYAxis(0)), LabelNumber(graph->lblYAxis(1)));
    graph->lblYAxis(0)->setText(RangeLabelText(range.top));
    graph->lblYAxis(1)->setText(RangeLabelText(range.bottom));
    graph->StripShow(sub.windItem != 0);
    graph->GraphDraw(data, sub, range);
    return true;
}

}  // namespace hollet

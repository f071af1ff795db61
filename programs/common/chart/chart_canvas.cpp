// The chart canvas model: item lookup by name, value mapping of areas and
// the data operations of the series.
#include "chart/chart_canvas.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace ambrix {

// Holds the data behind a chart and the arithmetic that places values on the canvas. Each Add
// method of a named item claims the name first, then stores the item in the vector of its kind and
// records kind and index in order_, the list a renderer walks. Lookups by name return null when
// nothing matches. Series keep points and labels in two vectors that must stay equally long. A
// static set of live canvases lets callers ask whether one still exists.
std::vector<double> ChartPen::DashPattern() const {
    switch (style) {
    case LineStyle::Dash:
        return {dash, gap};
    case LineStyle::Dot:
        return {gap, gap};
    case LineStyle::DashDot:
        return {dash, gap, gap, gap};
    case LineStyle::DashDotDot:
        return {dash, gap, gap, gap, gap, gap};
    case LineStyle::Solid:
    case LineStyle::None:
        break;
    }
    return {};
}

// The differences keep their sign, so a range may run either way. With top 100, bottom 400,
// topValue 30 and bottomValue 0, the value 20 lands at 100 + (-10) * 300 / -30 = 200.
std::optional<QPointF> ChartArea::Map(QPointF value) const {
    const double dx = rightValue - leftValue;
    const double dy = bottomValue - topValue;
    if (dx == 0.0 || dy == 0.0) return std::nullopt;
    return QPointF(left + (value.x() - leftValue) * (right - left) / dx,
                   top + (value.y() - topValue) * (bottom - top) / dy);
}

double ChartArea::ScaleX() const {
    const double dx = rightValue - leftValue;
    // An empty range gives length 0 here, where Map gives no point.
    return dx == 0.0 ? 0.0 : std::abs((right - left) / dx);
}

double ChartArea::ScaleY() const {
    const double dy = bottomValue - topValue;
    return dy == 0.0 ? 0.0 : std::abs((bottom - top) / dy);
}

void PlotSeries::SetDataCount(int count) {
    const size_t n = count < 0 ? 0 : static_cast<size_t>(count);
    // Points below the new count keep their values; a negative count empties the series.
    points_.resize(n, QPointF(kChartGap, kChartGap));
    labels_.resize(n, PointLabel{QString(), false, labelPlacement});
}

// The length comes from ys alone: surplus xs are ignored, and points beyond a shorter xs take
// their evenly spread position.
void PlotSeries::SetData(std::span<const double> xs, std::span<const double> ys) {
    const size_t n = ys.size();
    points_.assign(n, QPointF());
    // Each label copies labelPlacement now, so changing it later does not move existing labels.
    labels_.assign(n, PointLabel{QString(), false, labelPlacement});
    for (size_t i = 0; i < n; ++i) {
        double x;
        if (i < xs.size()) {
            x = xs[i];
        } else if (n == 1) {
            // A single value has no step to spread over; the formula below would divide by n - 1 =
            // 0.
            x = startXValue;
        } else {
            // Nine values over 0 to 8 put index 4 at 0 + 8 * 4 / 8 = 4.
            x = startXValue + (endXValue - startXValue) * static_cast<double>(i) / static_cast<double>(n - 1);
        }
        points_[i] = QPointF(x, ys[i]);
    }
}

void PlotSeries::Append(QPointF p) {
    points_.push_back(p);
    labels_.push_back(PointLabel{QString(), false, labelPlacement});
}

void ShapeSeries::SetData(int start, std::span<const double> xs, std::span<const double> ys,
                          std::span<const double> widths, std::span<const double> heights) {
    if (start < 0) throw std::out_of_range("shape index");
    const size_t n = std::min({xs.size(), ys.size(), widths.size(), heights.size()});
    const size_t first = static_cast<size_t>(start);
    // Grows but never shrinks: two shapes written at start 2 make a series of two hold four.
    // Indices skipped over become shapes of size 0 at the origin.
    if (items_.size() < first + n) items_.resize(first + n);
    for (size_t i = 0; i < n; ++i) items_[first + i] = ShapeItem{xs[i], ys[i], widths[i], heights[i]};
}

namespace {
// The canvases that exist; all on the user-interface thread.
std::set<const ChartCanvas*>& LiveCanvases() {
    static std::set<const ChartCanvas*> live;
    return live;
}
}  // namespace

ChartCanvas::ChartCanvas() { LiveCanvases().insert(this); }
ChartCanvas::~ChartCanvas() { LiveCanvases().erase(this); }

// Only the address is looked up, nothing is read through it, so a pointer to a destroyed canvas
// can be asked about.
bool ChartCanvas::Alive(const ChartCanvas* canvas) { return LiveCanvases().count(canvas) > 0; }

void ChartCanvas::Claim(const QString& name) {
    // Throws before anything is stored, so a refused name leaves the canvas unchanged.
    if (std::find(names_.begin(), names_.end(), name) != names_.end())
        throw std::invalid_argument("chart item named twice: " + name.toStdString());
    names_.push_back(name);
}

ChartArea& ChartCanvas::AddArea(const QString& name) {
    Claim(name);
    // Held by pointer, so references handed out, and the area pointer in an axis, survive growth
    // of the vector.
    areas_.push_back(std::make_unique<ChartArea>());
    areas_.back()->name = name;
    order_.push_back({ItemKind::Area, areas_.size() - 1});
    return *areas_.back();
}

ChartAxis& ChartCanvas::AddAxis(const QString& name, const QString& area, bool vertical) {
    ChartArea* a = Area(area);
    // Checked before Claim, so a failed call does not use up the name. An axis needs its area to
    // exist already, while series store just the area's name.
    if (a == nullptr) throw std::invalid_argument("axis on a missing area: " + area.toStdString());
    Claim(name);
    axes_.push_back(std::make_unique<ChartAxis>(name, a, vertical));
    order_.push_back({ItemKind::Axis, axes_.size() - 1});
    return *axes_.back();
}

ChartLabel& ChartCanvas::AddLabel(const QString& name) {
    Claim(name);
    labels_.push_back(std::make_unique<ChartLabel>());
    labels_.back()->name = name;
    order_.push_back({ItemKind::Label, labels_.size() - 1});
    return *labels_.back();
}

PlotSeries& ChartCanvas::AddPlot(const QString& name, const QString& area) {
    Claim(name);
    plots_.push_back(std::make_unique<PlotSeries>());
    plots_.back()->name = name;
    plots_.back()->area = area;
    order_.push_back({ItemKind::Plot, plots_.size() - 1});
    return *plots_.back();
}

ShapeSeries& ChartCanvas::AddShapes(const QString& name, const QString& area) {
    Claim(name);
    shapes_.push_back(std::make_unique<ShapeSeries>());
    shapes_.back()->name = name;
    shapes_.back()->area = area;
    order_.push_back({ItemKind::Shapes, shapes_.size() - 1});
    return *shapes_.back();
}

ChartLegend& ChartCanvas::AddLegend(const QString& name) {
    Claim(name);
    legends_.push_back(std::make_unique<ChartLegend>());
    legends_.back()->name = name;
    order_.push_back({ItemKind::Legend, legends_.size() - 1});
    return *legends_.back();
}

namespace {
template <class T>
T* FindNamed(const std::vector<std::unique_ptr<T>>& items, const QString& name) {
    for (const auto& item : items)
        if (item->name == name) return item.get();
    return nullptr;
}
}  // namespace

ChartArea* ChartCanvas::Area(const QString& name) { return FindNamed(areas_, name); }
const ChartArea* ChartCanvas::Area(const QString& name) const { return FindNamed(areas_, name); }
ChartLabel* ChartCanvas::Label(const QString& name) { return FindNamed(labels_, name); }
PlotSeries* ChartCanvas::Plot(const QString& name) { return FindNamed(plots_, name); }
ShapeSeries* ChartCanvas::Shapes(const QString& name) { return FindNamed(shapes_, name); }
ChartLegend* ChartCanvas::Legend(const QString& name) { return FindNamed(legends_, name); }

// Has its own loop because an axis keeps its name private, and FindNamed reads a name field.
ChartAxis* ChartCanvas::Axis(const QString& name) {
    for (const auto& axis : axes_)
        if (axis->name() == name) return axis.get();
    return nullptr;
}

ChartPolygon& ChartCanvas::AddPolygon() {
    // Stored by value, without a name or an entry in order_.
    polygons_.emplace_back();
    return polygons_.back();
}

}  // namespace ambrix

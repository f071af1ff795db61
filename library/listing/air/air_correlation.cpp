// Reports 10 and 11: correlation diagrams and their summary matrix; see
// air_correlation.h.
#include "air/air_correlation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "dates.h"
#include "draw/graph_axes.h"
#include "draw/graph_scales.h"
#include "draw/list_page.h"
#include "draw/table_cells.h"
#include "draw/value_format.h"
#include "item_codes.h"
#include "layout/layout_interpreter.h"
#include "list_column.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

// Each item has two neighbouring axes here, its x axis and then its y axis; ScatterAxis relies on
// that order when it works out an index.
constexpr int32_t kScatterAxes = 2 * kItemScaleCount;
constexpr int32_t kDiagramLayout = 1;
constexpr int32_t kSummaryLayout = 0;
constexpr int32_t kCaptionCode = 1;
constexpr int32_t kYCaptionCode = 2;
// Areas of a diagram frame: n, r, a, b.
constexpr int32_t kCountArea = 0;
constexpr int32_t kCoefficientArea = 1;
constexpr int32_t kSlopeArea = 2;
constexpr int32_t kInterceptArea = 3;
// Areas of a summary page.
constexpr int32_t kMatrixRArea = 0;
constexpr int32_t kMatrixNArea = 1;
constexpr int32_t kStationStepArea = 2;
constexpr int32_t kItemMatrixArea = 3;

// The options come in a fixed order: the first asks for the matrix page, the second for the
// diagrams. A list too short to hold an option counts as not asking for it, so an empty span
// produces neither.
bool Drawing(std::span<const int32_t> options) { return options.size() > 1 && options[1] == 1; }
bool WithMatrix(std::span<const int32_t> options) { return !options.empty() && options[0] == 1; }

// Finds an item's axis in the table, with which 0 for x and 1 for y. Codes from 1000 up share the
// axes of the code 1000 lower: items 3 and 1003 both have their y axis at 2 * (3 - 1) + 1 = 5. An
// item outside the table gives null, and PairAxes then keeps an empty axis.
const AxisRecord* ScatterAxis(std::span<const AxisRecord> scatter, int32_t item, int32_t which) {
    const int32_t k = item >= 1000 ? item - 1000 : item;
    const int64_t at = 2 * static_cast<int64_t>(k - 1) + which;
    if (k < 1 || at >= static_cast<int64_t>(scatter.size())) return nullptr;
    return &scatter[static_cast<size_t>(at)];
}

// The frame's cells hold the corners of the diagrams, one per slot. A slot outside the cells falls
// back to the page origin instead of reading past the array.
CellPoint SlotCorner(const AirLayout& frame, int32_t slot) {
    if (slot < 0 || slot >= kAirCells) return {};
    const FmtCell& c = frame.cells[static_cast<size_t>(slot)];
    return {c.x, c.y};
}

// Sections are moved by whole units while the cells have fractions, so captions can sit up to half
// a unit away from axes drawn at the exact corner.
LayoutOffset Whole(CellPoint p) {
    return {static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y))};
}

std::span<const AxisRecord> AxesOf(const AirLayout& layout) { return layout.axes; }

// Labels of a scaled range as wide as its largest label: an "I3" scale
// of 0 to 1000, or an "F4.1" one of 0.0 to 100.0, would print its top
// label cut.
void WidenLabels(AxisRecord& axis) {
    // Counts the digits of the larger end of the range, then adds room for a sign and for the
    // decimals. With F4.1 and a top of 100.0 that is 3 digits + 1 point + 1 decimal = 5, so the
    // format becomes F5.1. A format that is already wide enough is left as it is, and other
    // letters are not touched.
    const FormatCode form = ParseFormatCode(LabelFormat(axis));
    if (form.letter != 'I' && form.letter != 'F') return;
    const double largest = std::max(std::fabs(axis.minimum), std::fabs(axis.maximum));
    int32_t width = 1;
    for (double v = 10.0; v <= largest + 0.5 && width < 9; v *= 10.0) ++width;
    if (axis.minimum < 0.0) ++width;
    if (form.letter == 'F') width += 1 + form.decimals;
    if (width <= form.width) return;
    const std::string code = std::string(1, form.letter) + std::to_string(width) +
                             (form.letter == 'F' ? "." + std::to_string(form.decimals) : "");
    SetLabelFormat(axis, code);
}

// A section of the page's layout with the given stations as its columns,
// so that its station fields name them: column 0 the first, column 1 the
// second, and so on.
void RunStationsSection(std::span<const ListColumn> stations, int32_t number, AirLayout& layout, int32_t code,
                        int32_t layoutIndex, LayoutOffset origin = {0, 0}) {
    // The section runs on copies, because the column count and area reset set below belong to this
    // call alone and must not reach the caller's columns.
    std::vector<ListColumn> columns(stations.begin(), stations.end());
    if (columns.empty()) return;
    for (ListColumn& c : columns) c.columnCount = static_cast<int32_t>(columns.size());
    columns[0].areaReset = kAirAreas;
    RunFmtSection(layoutIndex, code, number, columns, layout.Records(), origin, {0, 0});
}

// A diagram or matrix section the layout lacks is named: its cells are not
// written (their areas keep codes -999), and the page would miss them
// without a word.
void NameIfLacking(const ListColumn& column, int32_t layoutIndex, int32_t number) {
    // sectionFound tells about the section run last, so this must be called directly after that
    // run, before a caption or any other section replaces the state.
    if (LayoutState().sectionFound) return;
    if (column.layoutNames && layoutIndex < column.layoutNameCount) ShowSectionNotFound(column, layoutIndex, 0, number);
}

bool MatrixAreas(const AirLayout& summary) { return summary.Has(kMatrixRArea) && summary.Has(kMatrixNArea); }

// b as printed: a value that its format rounds to 0 is +0, not -0.
double PrintedIntercept(double b, std::span<const FmtArea> areas) {
    // Half a unit of the last printed decimal is the limit: with two decimals the unit is 0.01, so
    // -0.004 becomes 0 while -0.006 stays. This is for the printed value alone; the regression
    // line is still drawn from the record's own b.
    if (areas.size() <= static_cast<size_t>(kInterceptArea)) return b;
    const FormatCode form = ParseFormatCode(CellFormatCode(areas[kInterceptArea]));
    const double unit = std::pow(10.0, -std::max(form.decimals, 0));
    return std::fabs(b) < 0.5 * unit ? 0.0 : b;
}

}  // namespace

int32_t DiagramsPerPage(int32_t category) { return category == 0 ? 6 : 5; }

// The pairs hold places in the item list, not item codes, and the first place is always the
// smaller. Four items give (0,1), (0,2), (0,3), (1,2), (1,3), (2,3). The matrix depends on i < j
// to keep n and r on opposite sides of its diagonal.
std::vector<std::array<int32_t, 2>> ItemPairs(std::span<const int32_t> items) {
    std::vector<std::array<int32_t, 2>> pairs;
    // The first entry below 1 ends the list, so items after a gap are not paired. Pairs beyond
    // kMaxItemPairs are dropped from the end of the order.
    int32_t n = 0;
    while (n < kPairItems && static_cast<size_t>(n) < items.size() && items[static_cast<size_t>(n)] >= 1) ++n;
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = i + 1; j < n; ++j)
            if (static_cast<int32_t>(pairs.size()) < kMaxItemPairs) pairs.push_back({i, j});
    return pairs;
}

// Builds a diagram's two axes from the item table, brings them to the items' units, and then takes
// the lengths from the page layout. Drawing the axes and plotting the points both call this with
// the same arguments, which is what keeps the points on their scale.
std::array<AxisRecord, 2> PairAxes(std::span<const AxisRecord> scatter, int32_t xItem, int32_t yItem,
                                   std::span<const AxisRecord> slotAxes, int32_t slot) {
    std::array<AxisRecord, 2> axes{};
    if (const AxisRecord* x = ScatterAxis(scatter, xItem, 0)) axes[0] = *x;
    if (const AxisRecord* y = ScatterAxis(scatter, yItem, 1)) axes[1] = *y;
    // Range and step take the same factor. With a factor of 1000, an axis of 0 to 1 in steps of
    // 0.2 becomes 0 to 1000 in steps of 200, still five intervals.
    axes[0].minimum *= data_cast2A(xItem);
    axes[0].maximum *= data_cast2A(xItem);
    axes[1].minimum *= data_cast2A(yItem);
    axes[1].maximum *= data_cast2A(yItem);
    // Steps scale with their range, so that the ticks stay where they were.
    axes[0].step *= data_cast2A(xItem);
    axes[1].step *= data_cast2A(yItem);
    // The labels are measured after the scaling, since it is the scaled range that gets printed.
    for (AxisRecord& axis : axes) WidenLabels(axis);
    // The layout lists its axes in pairs by slot, x before y: slot 2 has axes 4 and 5. Only the
    // length is taken from them, and a length of 0 or a missing pair leaves the one from the item
    // table.
    const size_t at = 2 * static_cast<size_t>(std::max(slot, 0));
    if (at + 1 < slotAxes.size()) {
        if (slotAxes[at].length > 0) axes[0].length = slotAxes[at].length;
        if (slotAxes[at + 1].length > 0) axes[1].length = slotAxes[at + 1].length;
    }
    return axes;
}

// Prints n, r, a and b beside a diagram and draws the regression line across it. Fewer than three
// pairs of values print nothing and return false. CalcRegression must have run on the record
// before.
bool PutRegression(const RegressionRecord& record, std::span<const FmtArea> areas, CellPoint slot,
                   std::span<const AxisRecord, 2> axes) {
    if (record.n < 3) return false;
    const double values[4] = {static_cast<double>(record.n), record.r, record.a, PrintedIntercept(record.b, areas)};
    for (int32_t k = kCountArea; k <= kInterceptArea; ++k) {
        // An area the layout did not set still has its code of -999; it is skipped, so a layout
        // may leave out any of the four values.
        if (static_cast<size_t>(k) >= areas.size() || areas[static_cast<size_t>(k)].code1 <= -990) continue;
        const FmtArea& area = areas[static_cast<size_t>(k)];
        // The area's x is added to the corner but its y is subtracted, unlike in the matrices,
        // where both are added.
        PutCell(CellFormatCode(area), values[k], slot.x + area.x, slot.y - area.y, k == kInterceptArea ? 1 : 0);
    }
    // With a slope of exactly 0 the values are printed but no line is drawn, and the result is
    // still true.
    if (record.a == 0.0) return true;
    double xs[2] = {}, ys[2] = {};
    // One call for each end of the line, cut to the axes; the two ends are then plotted as a
    // series of two points.
    ClipRegressionLine(&xs[0], &ys[0], axes, record.a, record.b, 0);
    ClipRegressionLine(&xs[1], &ys[1], axes, record.a, record.b, 1);
    const int32_t offset[2] = {0, 0};
    PlotScatter(2, xs, ys, slot, axes, 1, offset);
    return true;
}

// Goes through the period, gathering pairs of values into the record and plotting them if asked,
// then computes the regression once at the end. The columns are taken by value because their start
// dates are moved forward here. The record is not cleared first, so the caller passes a fresh one.
// Without drawing, the record is still filled for the matrix.
int32_t PlotPairDiagram(ListColumn first, ListColumn second, int32_t subMode, RegressionRecord& record,
                        bool drawing, std::span<const FmtArea> areas, CellPoint slot,
                        std::span<const AxisRecord, 2> axes, const PairHours* given) {
    ListColumn pair[2] = {first, second};
    const size_t length = PairBufferLength(pair, subMode);
    std::vector<double> xs(length), ys(length);
    const int32_t classes[2] = {0, -1};
    const int32_t offset[2] = {0, 0};
    // The first column's period sets the number of days for both columns; the second is followed
    // for as many days from its own start.
    const int32_t days = PeriodDays(first);
    // hours only refers to these buffers, so they are declared outside the branch that fills them
    // and live until the last day is paired.
    std::vector<double> readX, readY;
    PairHours hours;
    if (subMode == kPairHours && given) {
        hours = *given;
    } else if (subMode == kPairHours && days > 0) {
        const bool display = PairReadsDisplayDays(pair);
        ReadItemHours(first, days, display, readX);
        ReadItemHours(second, days, display, readY);
        hours = {days, readX, readY};
    }
    // Hours are paired and drawn some weeks at a time: a diagram of years
    // has tens of thousands of them.
    int32_t d = 0;
    if (subMode == kPairHours && days > 0) {
        constexpr int32_t kDaysAtOnce = 32;
        std::vector<double> manyX(24 * kDaysAtOnce), manyY(24 * kDaysAtOnce);
        // A year of 365 days is taken as 11 blocks of 32 days and a last one of 13. When a block
        // is refused, the loop stops before d is advanced, so d is the first day not yet paired.
        for (int32_t count = 0; d < days; d += count) {
            count = std::min(kDaysAtOnce, days - d);
            if (!PairHoursDays(hours, first.currentItem, second.currentItem, d, count, manyX, manyY,
                               std::span<RegressionRecord>(&record, 1), classes))
                break;
            if (drawing) PlotPoints(24 * count, manyX, manyY, slot, axes, offset, 0);
        }
        // Days the quick way did not take go one by one from their dates.
        for (int32_t k = 0; k < d && d < days; ++k)
            for (ListColumn& c : pair) NextDay(&c.start.year, &c.start.month, &c.start.day);
    }
    // Handles each day of the modes other than hourly, and in hourly mode the days left over from
    // the blocks. The dates and d must advance together, since PairItemValues is given both.
    for (; d < days; ++d) {
        PairItemValues(pair, xs, ys, std::span<RegressionRecord>(&record, 1), classes, subMode, &hours, d);
        if (drawing) {
            // A day gives one point for day means, the whole buffer for instants when it holds
            // more than 24 values, and 24 points otherwise.
            const size_t points = subMode == kPairDayMeans ? 1
                                  : subMode == kPairInstants && length > 24 ? length
                                                                            : 24;
            PlotPoints(static_cast<int32_t>(points), xs, ys, slot, axes, offset, 0);
        }
        for (ListColumn& c : pair) NextDay(&c.start.year, &c.start.month, &c.start.day);
    }
    // The regression needs the values of all days, so it comes after both loops; PutRegression
    // reads its results.
    CalcRegression(&record);
    if (drawing) PutRegression(record, areas, slot, axes);
    return 0;
}

// Returns n and r for a matrix, in that order. The limit of three is the same as in PutRegression,
// so a pair without a printed regression has kNoCorrelation in both of its matrix cells.
std::array<double, 2> MatrixValues(const RegressionRecord& record) {
    if (record.n < 3) return {kNoCorrelation, kNoCorrelation};
    return {static_cast<double>(record.n), record.r};
}

// ---- Report 10 ------------------------------------------------------------

int32_t DrawPairAxes(ListColumn& column, int32_t xItem, int32_t yItem, const AirLayout& frame, int32_t slot,
                     std::span<const AxisRecord> scatter) {
    // The captions are sections of the diagram layout whose number is the item code, run at the
    // diagram's corner: code 1 selects the x caption and code 2 the y caption.
    const std::array<AxisRecord, 2> axes = PairAxes(scatter, xItem, yItem, AxesOf(frame), slot);
    const CellPoint corner = SlotCorner(frame, slot);
    DrawXAxis(corner, axes[0], 0.0, 0, 0, 0);
    DrawYAxis(corner, axes[1], 0.0, 0);
    AirLayout caption;
    RunAirSection(column, xItem, caption, Whole(corner), {0, 0}, kCaptionCode, kDiagramLayout);
    RunAirSection(column, yItem, caption, Whole(corner), {0, 0}, kYCaptionCode, kDiagramLayout);
    return 0;
}

int32_t PlotItemPairDiagram(ListColumn& column, int32_t xItem, int32_t yItem, int32_t subMode,
                            RegressionRecord& record, bool drawing, const AirLayout& frame, int32_t slot,
                            std::span<const AxisRecord> scatter, const PairHours* hours) {
    // Both sides are the same station, so the pair is two copies of one column that differ in
    // their item; the caller's current item stays as it was.
    ListColumn first = column;
    ListColumn second = column;
    first.currentItem = xItem;
    second.currentItem = yItem;
    const std::array<AxisRecord, 2> axes = PairAxes(scatter, xItem, yItem, AxesOf(frame), slot);
    return PlotPairDiagram(first, second, subMode, record, drawing, frame.areas, SlotCorner(frame, slot), axes,
                           hours);
}

namespace {

// The hours of report 10's items over its period: every item is paired with
// every other, and each is read once for all its pairs. The pairs' columns
// are the report's column with their items set, so an item and the pair's
// way of reading it (display days or not) name a read. The pages after the
// first take the hours read for the ones before: the report's diagrams and
// its matrix are made from one reading of each item.
class ItemPeriodHours {
public:
    // Only a reference to the column is kept, so the column must outlive this object and keep its
    // period while items are being read.
    ItemPeriodHours(const ListColumn& column, int32_t days) : column_(column), days_(days) {}
    // Hands the buffers back for later reports. The capacity already spare is counted first, and
    // the first buffer that would pass the limit ends the loop; it and those after it are freed
    // with the object.
    ~ItemPeriodHours() {
        std::vector<std::vector<double>>& spare = Spare();
        size_t kept = 0;
        for (const std::vector<double>& hours : spare) kept += hours.capacity() * sizeof(double);
        for (Read& read : reads_) {
            kept += read.hours.capacity() * sizeof(double);
            if (kept > kSpareBytes) break;
            spare.push_back(std::move(read.hours));
        }
    }
    ItemPeriodHours(const ItemPeriodHours&) = delete;
    ItemPeriodHours& operator=(const ItemPeriodHours&) = delete;

    // The result refers to hours owned by this object and must not be used after it is gone. The
    // way of reading depends on both items, so one item may be read twice, once for each way.
    PairHours Pair(int32_t xItem, int32_t yItem) {
        ListColumn pair[2] = {column_, column_};
        pair[0].currentItem = xItem;
        pair[1].currentItem = yItem;
        const bool display = PairReadsDisplayDays(pair);
        return {days_, Of(pair[0], display), Of(pair[1], display)};
    }
    // Report 11: the item at this column's station (x) and at y's.
    PairHours StationPair(ItemPeriodHours& y, int32_t item) {
        // Each station's hours are read and kept by its own object, but the day count returned is
        // this one's. Both objects must therefore cover the same days, which StationHours checks
        // before making them.
        ListColumn pair[2] = {column_, y.column_};
        pair[0].currentItem = item;
        pair[1].currentItem = item;
        const bool display = PairReadsDisplayDays(pair);
        return {days_, Of(pair[0], display), y.Of(pair[1], display)};
    }

private:
    struct Read {
        int32_t item = 0;
        bool display = false;
        std::vector<double> hours;
    };
    std::span<const double> Of(const ListColumn& column, bool display) {
        // Item and way of reading together are the key. The list is searched from the start, which
        // is cheap for the few items of a report.
        for (const Read& read : reads_)
            if (read.item == column.currentItem && read.display == display) return read.hours;
        Read& read = reads_.emplace_back();
        read.item = column.currentItem;
        read.display = display;
        std::vector<std::vector<double>>& spare = Spare();
        if (!spare.empty()) {
            // A reused buffer still holds values of an earlier read until ReadItemHours fills it
            // for this item.
            read.hours = std::move(spare.back());
            spare.pop_back();
        }
        ReadItemHours(column, days_, display, read.hours);
        return read.hours;
    }
    // The hours' memory, kept from report to report up to kSpareBytes: an
    // item of seven years takes half a megabyte, and fresh memory costs a
    // page fault for each of its pages, more than reading the hours into
    // it.
    static constexpr size_t kSpareBytes = size_t{16} << 20;
    static std::vector<std::vector<double>>& Spare() {
        // One store serves all objects of the class, which is how memory passes from one report to
        // the next.
        static std::vector<std::vector<double>> spare;
        return spare;
    }
    const ListColumn& column_;
    int32_t days_;
    std::deque<Read> reads_;  // a read's hours stay where they are while others are added
};

}  // namespace

int32_t PutItemPairMatrix(std::span<const std::array<int32_t, 2>> pairs, std::span<const RegressionRecord> records,
                          const AirLayout& summary) {
    if (!MatrixAreas(summary)) return 0;
    const FmtArea& rArea = summary.areas[kMatrixRArea];
    const FmtArea& nArea = summary.areas[kMatrixNArea];
    // The n area's two codes serve as the column and row steps for both n and r. The captions in
    // BuildAirReport10 take their steps from the r area, so the layout must give both areas the
    // same steps for cells and captions to line up.
    const double dx = nArea.code1;
    const double dy = nArea.code2;
    for (size_t p = 0; p < pairs.size() && p < records.size(); ++p) {
        const int32_t i = pairs[p][0];
        const int32_t j = pairs[p][1];
        const std::array<double, 2> v = MatrixValues(records[p]);
        // The two numbers of a pair mirror each other across the diagonal. Pair (0,2) puts n in
        // column 0, row 2 and r in column 2, row 0, each counted from its own area.
        PutCell(CellFormatCode(nArea), v[0], i * dx + nArea.x, j * dy + nArea.y, 0);
        PutCell(CellFormatCode(rArea), v[1], j * dx + rArea.x, i * dy + rArea.y, 0);
    }
    return 0;
}

int32_t BuildAirReport10(ListColumn* column, int32_t subMode, std::span<const int32_t> options) {
    if (!column) return 0;
    ListColumn& c = *column;
    std::array<AxisRecord, kScatterAxes> scatter{};
    MakeScatterAxis(scatter, c.category);
    const int32_t perPage = DiagramsPerPage(c.category);
    const std::vector<int32_t> items = AirItemList(c, true);
    const std::vector<std::array<int32_t, 2>> pairs = ItemPairs(items);
    std::vector<RegressionRecord> records(pairs.size());
    const bool drawing = Drawing(options);
    // Made once for the whole report, so that an item's hours are shared by all its pairs and
    // pages. Nothing is read until a pair asks for it.
    ItemPeriodHours hours(c, PeriodDays(c));

    AirLayout frame;
    int32_t section = subMode;
    int32_t onPage = 0;
    for (size_t p = 0; p < pairs.size(); ++p) {
        // A full page moves on to the section three higher, leaving the numbers between to the
        // other sub-modes: sub-mode 1 uses sections 1, 4, 7. Fifteen pairs at six to a page fill
        // 6, 6 and 3. The page is ended here only when another pair follows; the last one is ended
        // after the loop.
        if (onPage == perPage) {
            section += 3;
            onPage = 0;
            if (drawing) EndListPage(c);
        }
        const int32_t xItem = items[static_cast<size_t>(pairs[p][0])];
        const int32_t yItem = items[static_cast<size_t>(pairs[p][1])];
        if (drawing) {
            // The frame is run once per page, before its first diagram, because the axes and
            // points of every slot take their places from it.
            if (onPage == 0) {
                RunAirSection(c, section, frame, {0, 0}, {0, 0}, 0, kDiagramLayout);
                NameIfLacking(c, kDiagramLayout, section);
            }
            DrawPairAxes(c, xItem, yItem, frame, onPage, scatter);
        }
        // Only the hourly mode shares its hours; the others pass null and PlotPairDiagram reads
        // their values day by day. The diagram call is made even without drawing, because it fills
        // the records for the matrix.
        const PairHours pairHours = subMode == kPairHours ? hours.Pair(xItem, yItem) : PairHours{};
        PlotItemPairDiagram(c, xItem, yItem, subMode, records[p], drawing, frame, onPage, scatter,
                            subMode == kPairHours ? &pairHours : nullptr);
        ++onPage;
    }
    if (drawing && !pairs.empty()) EndListPage(c);

    if (WithMatrix(options)) {
        AirLayout summary;
        RunAirSection(c, subMode, summary, {0, 0}, {0, 0}, 0, kSummaryLayout);
        NameIfLacking(c, kSummaryLayout, subMode);
        // The item captions run along the diagonal: item 2 is moved two steps in x and two in y.
        // No pair has i equal to j, so these places are free of numbers.
        const FmtArea& step = summary.areas[kMatrixRArea];
        AirLayout caption;
        for (size_t k = 0; k < items.size() && k < static_cast<size_t>(kPairItems); ++k) {
            const int32_t at = static_cast<int32_t>(k);
            RunAirSection(c, items[k], caption, {0, 0}, {at * step.code1, at * step.code2}, kCaptionCode,
                          kSummaryLayout);
        }
        PutItemPairMatrix(pairs, records, summary);
        EndListPage(c);
    }
    return 0;
}

// ---- Report 11 ------------------------------------------------------------

std::array<int32_t, kStationPairSlots> StationGroupSlots(std::span<const int32_t> items, int32_t group,
                                                         int32_t category) {
    // A slot of -1 has no diagram. Callers skip such slots, and a group with nothing but -1 ends
    // the pages of a station pair.
    std::array<int32_t, kStationPairSlots> slots;
    slots.fill(-1);
    const size_t n = std::min<size_t>(items.size(), kStationPairItems);
    if (category == 5) {
        // Water: the first six items on one page, no wind speed.
        if (group != 0) return slots;
        for (size_t k = 0; k < n && k < slots.size(); ++k) {
            if (items[k] < 0) break;
            slots[k] = items[k];
        }
        return slots;
    }
    const size_t from = static_cast<size_t>(group) * kStationGroupItems;
    // A group has no diagrams if it starts past the list, on an unused entry or on the wind speed.
    if (from >= n || items[from] < 0 || items[from] == kWindSpeedItem) return slots;
    int32_t placed = 0;
    for (size_t k = from; k < n && k < from + kStationGroupItems; ++k) {
        if (items[k] < 0) break;
        // The wind speed always goes to the slot after the group's own items, and the slot of its
        // place in the list stays empty. It still counts as placed.
        if (items[k] == kWindSpeedItem) {
            slots[kStationGroupItems] = kWindSpeedItem;
        } else {
            slots[static_cast<size_t>(k - from)] = items[k];
        }
        ++placed;
    }
    // A full group gets the wind speed diagram even if the list does not name it; a group cut
    // short by the end of the list has it only when listed.
    if (placed == kStationGroupItems) slots[kStationGroupItems] = kWindSpeedItem;
    return slots;
}

int32_t DrawStationPairAxes(ListColumn& column, std::span<const int32_t, kStationPairSlots> slots,
                            const AirLayout& frame, std::span<const AxisRecord> scatter) {
    AirLayout caption;
    for (int32_t s = 0; s < kStationPairSlots; ++s) {
        const int32_t item = slots[static_cast<size_t>(s)];
        if (item < 0) continue;
        // The same item is on both axes, one station against the other, so a single caption serves
        // the diagram.
        const std::array<AxisRecord, 2> axes = PairAxes(scatter, item, item, AxesOf(frame), s);
        const CellPoint corner = SlotCorner(frame, s);
        DrawXAxis(corner, axes[0], 0.0, 0, 0, 0);
        DrawYAxis(corner, axes[1], 0.0, 0);
        RunAirSection(column, item, caption, Whole(corner), {0, 0}, kCaptionCode, kDiagramLayout);
    }
    return 0;
}

// The record of an item of report 11: its place in the item list; the wind
// speed that a full group adds without listing it has the last record.
static size_t StationRecordOf(std::span<const int32_t> items, int32_t item) {
    for (size_t k = 0; k < items.size() && k < kStationPairItems; ++k)
        if (items[k] == item) return k;
    return kStationPairItems;
}

namespace {

// The diagrams of a station pair, the hourly mode's hours of the two
// stations taken from firstHours and secondHours when given.
int32_t PlotStationPairs(ListColumn& first, ListColumn& second, std::span<const int32_t, kStationPairSlots> slots,
                         int32_t subMode, std::span<RegressionRecord> records, bool drawing, const AirLayout& frame,
                         std::span<const AxisRecord> scatter, ItemPeriodHours* firstHours,
                         ItemPeriodHours* secondHours) {
    std::span<const int32_t> items;
    // Records are placed by the first station's own item list, while the matrix looks them up by
    // place in the list from AirItemList. The two must hold the items at the same places, or
    // numbers appear under the wrong item.
    if (first.itemList) items = std::span<const int32_t>(first.itemList, kAirItemListSize);
    for (int32_t s = 0; s < kStationPairSlots; ++s) {
        const int32_t item = slots[static_cast<size_t>(s)];
        if (item < 0) continue;
        const size_t r = StationRecordOf(items, item);
        if (r >= records.size()) continue;
        ListColumn x = first;
        ListColumn y = second;
        x.currentItem = item;
        y.currentItem = item;
        const std::array<AxisRecord, 2> axes = PairAxes(scatter, item, item, AxesOf(frame), s);
        // Kept hours are used only if both stations have them; otherwise PlotPairDiagram gets null
        // and reads the pair itself.
        const bool given = subMode == kPairHours && firstHours && secondHours;
        const PairHours hours = given ? firstHours->StationPair(*secondHours, item) : PairHours{};
        PlotPairDiagram(x, y, subMode, records[r], drawing, frame.areas, SlotCorner(frame, s), axes,
                        given ? &hours : nullptr);
    }
    return 0;
}

// Report 11's stations each read once for all their pairs: their hours kept
// for the report when they take no more than kKeptStationBytes (a station
// is paired with every other, and each pair read both again), else read
// for each pair. Null for a station whose hours are not kept.
constexpr size_t kKeptStationBytes = size_t{64} << 20;

std::vector<std::unique_ptr<ItemPeriodHours>> StationHours(std::span<ListColumn> columns, int32_t stations,
                                                          size_t items, int32_t subMode) {
    std::vector<std::unique_ptr<ItemPeriodHours>> kept(static_cast<size_t>(stations));
    if (subMode != kPairHours || stations < 2) return kept;
    // The pair's days are those of its first station's period.
    const int32_t days = PeriodDays(columns[0]);
    // One station with another start or length means that none is kept: hours are matched by day
    // number, so every station's day 0 must be the same date.
    for (int32_t i = 1; i < stations; ++i) {
        const ListColumn& c = columns[static_cast<size_t>(i)];
        if (PeriodDays(c) != days || c.start.year != columns[0].start.year ||
            c.start.month != columns[0].start.month || c.start.day != columns[0].start.day)
            return kept;
    }
    // The memory is estimated before anything is read, with one read more than the items for an
    // added wind speed. Ten stations with six reads each over 365 days take 10 * 6 * 24 * 365 * 8
    // = 4,204,800 bytes, well within the limit.
    const size_t bytes = static_cast<size_t>(stations) * std::min<size_t>(items + 1, kStationPairItems + 1) *
                         24 * static_cast<size_t>(std::max(days, 0)) * sizeof(double);
    if (days <= 0 || bytes > kKeptStationBytes) return kept;
    for (int32_t i = 0; i < stations; ++i)
        kept[static_cast<size_t>(i)] = std::make_unique<ItemPeriodHours>(columns[static_cast<size_t>(i)], days);
    return kept;
}

}  // namespace

int32_t PlotStationPairDiagrams(ListColumn& first, ListColumn& second,
                                std::span<const int32_t, kStationPairSlots> slots, int32_t subMode,
                                std::span<RegressionRecord> records, bool drawing, const AirLayout& frame,
                                std::span<const AxisRecord> scatter) {
    // Without kept hours, each hourly pair reads both of its stations afresh.
    return PlotStationPairs(first, second, slots, subMode, records, drawing, frame, scatter, nullptr, nullptr);
}

int32_t PutStationPairMatrix(int32_t stations, std::span<const int32_t> items,
                             std::span<const RegressionRecord> records, const AirLayout& summary) {
    if (!MatrixAreas(summary) || !summary.Has(kStationStepArea)) return 0;
    const FmtArea& rArea = summary.areas[kMatrixRArea];
    const FmtArea& nArea = summary.areas[kMatrixNArea];
    const FmtArea& step = summary.areas[kStationStepArea];
    const size_t perPair = kStationPairItems + 1;
    // Counts the pairs in the same order as BuildAirReport11 fills them: for three stations (0,1),
    // (0,2), (1,2) are 0, 1, 2. Changing one loop without the other would give pairs each other's
    // numbers.
    size_t pair = 0;
    for (int32_t i = 0; i < stations; ++i)
        for (int32_t j = i + 1; j < stations; ++j, ++pair)
            for (size_t k = 0; k < items.size() && k < static_cast<size_t>(kPairItems); ++k) {
                const size_t at = pair * perPair + k;
                if (at >= records.size() || !summary.Has(kItemMatrixArea + static_cast<int32_t>(k))) continue;
                // Each item has a matrix of its own, starting at its area. The n and r areas give
                // only the number formats here, and the station step gives the distances.
                const FmtArea& corner = summary.areas[kItemMatrixArea + k];
                const std::array<double, 2> v = MatrixValues(records[at]);
                PutCell(CellFormatCode(nArea), v[0], i * step.x + corner.x, j * step.y + corner.y, 0);
                PutCell(CellFormatCode(rArea), v[1], j * step.x + corner.x, i * step.y + corner.y, 0);
            }
    return 0;
}

int32_t BuildAirReport11(std::span<ListColumn> columns, int32_t count, int32_t subMode,
                         std::span<const int32_t> options) {
    const int32_t stations = std::clamp(count, 0, static_cast<int32_t>(columns.size()));
    if (stations < 1) return 0;
    // The first station stands for the page: its category, item list and layout names are used for
    // all stations.
    ListColumn& c = columns[0];
    std::array<AxisRecord, kScatterAxes> scatter{};
    MakeScatterAxis(scatter, c.category);
    const std::vector<int32_t> items = AirItemList(c, false);
    const bool drawing = Drawing(options);
    const size_t perPair = kStationPairItems + 1;
    // Each pair of stations is taken once: four stations make 4 * 3 / 2 = 6 pairs. A single
    // station makes none, but its matrix page is still produced if asked for.
    const int32_t pairs = stations * (stations - 1) / 2;
    std::vector<RegressionRecord> records(static_cast<size_t>(pairs) * perPair);

    std::vector<std::unique_ptr<ItemPeriodHours>> hours = StationHours(columns, stations, items.size(), subMode);

    AirLayout frame;
    size_t pair = 0;
    for (int32_t i = 0; i < stations; ++i)
        for (int32_t j = i + 1; j < stations; ++j, ++pair) {
            // The pair's own stretch of the records, one for each listed item and a last one for
            // an added wind speed. All groups of the pair write into it.
            const std::span<RegressionRecord> own(records.data() + pair * perPair, perPair);
            for (int32_t g = 0; g * kStationGroupItems < kStationPairItems; ++g) {
                const std::array<int32_t, kStationPairSlots> slots = StationGroupSlots(items, g, c.category);
                // The first group without a diagram ends the pair; later groups are not tried.
                if (std::all_of(slots.begin(), slots.end(), [](int32_t v) { return v < 0; })) break;
                if (drawing) {
                    const ListColumn pairColumns[2] = {columns[static_cast<size_t>(i)],
                                                       columns[static_cast<size_t>(j)]};
                    // Only the two stations of the pair are passed, so the page names them as
                    // columns 0 and 1 whatever their places in the report. Each group has its own
                    // page and section: sub-mode 1 uses section 1 for group 0 and 4 for group 1.
                    RunStationsSection(pairColumns, subMode + 3 * g, frame, 0, kDiagramLayout);
                    NameIfLacking(c, kDiagramLayout, subMode + 3 * g);
                    DrawStationPairAxes(c, slots, frame, scatter);
                }
                PlotStationPairs(columns[static_cast<size_t>(i)], columns[static_cast<size_t>(j)], slots, subMode,
                                 own, drawing, frame, scatter, hours[static_cast<size_t>(i)].get(),
                                 hours[static_cast<size_t>(j)].get());
                if (drawing) EndListPage(c);
            }
        }

    if (WithMatrix(options)) {
        AirLayout summary;
        RunStationsSection(columns.first(static_cast<size_t>(stations)), subMode, summary, 0, kSummaryLayout);
        NameIfLacking(c, kSummaryLayout, subMode);
        // Only the leading items with a code of 1 or more go into the matrix. Since the list is
        // cut and never closed up, an item's place here is still its place among the records.
        std::vector<int32_t> listed;
        for (int32_t item : items) {
            if (item < 1 || static_cast<int32_t>(listed.size()) == kPairItems) break;
            listed.push_back(item);
        }
        AirLayout caption;
        for (size_t k = 0; k < listed.size(); ++k) {
            const int32_t area = kItemMatrixArea + static_cast<int32_t>(k);
            if (!summary.Has(area)) continue;
            const FmtArea& at = summary.areas[static_cast<size_t>(area)];
            // The caption is moved to the item's area, the same corner from which
            // PutStationPairMatrix counts its cells.
            RunStationsSection(columns.first(static_cast<size_t>(stations)), listed[k], caption, kCaptionCode,
                               kSummaryLayout, Whole({at.x, at.y}));
        }
        PutStationPairMatrix(stations, listed, records, summary);
        EndListPage(c);
    }
    return 0;
}

}  // namespace tovrin

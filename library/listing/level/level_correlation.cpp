// Level report kinds 12 and 13; see level_correlation.h.
#include "level/level_correlation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "control_record.h"
#include "dates.h"
#include "draw/draw_primitives.h"
#include "draw/graph_axes.h"
#include "draw/graph_scales.h"
#include "draw/list_page.h"
#include "draw/table_cells.h"
#include "draw/value_format.h"
#include "item_codes.h"
#include "job/road_labels.h"
#include "level/level_frame.h"
#include "level/level_month_reports.h"
#include "level/level_page_parts.h"
#include "text_bytes.h"
#include "time_table.h"

namespace tovrin {
namespace {

// Scatter diagrams of noise take the noise scale on both axes.
constexpr int32_t kScatterGraphType = 2;
// The index of b in the order n, r, a, b that the layout areas and PutRegressionValues share; this
// value alone is printed with the sign argument 1.
constexpr int32_t kInterceptValue = 3;
constexpr int32_t kRegressionLineCode = 1;

// Both axes of every diagram on the category's scale. The noise scale (40 to
// 90 dB in the sample) would hide the low-frequency levels above 90 dB and
// the vibration levels below 40 dB, so vibration and low-frequency sound use
// their own scale rows, as their monthly graphs do.
void MakeScatterAxes(std::span<AxisRecord> axes, int32_t graphs, int32_t category) {
    // The noise scale goes in first for every graph, so it stays in force for noise itself and for
    // a category without a graph type of its own.
    MakeGraphAxis(axes, 0, graphs, kScatterGraphType);
    const int32_t own = LevelGraphType(category);
    if (own < 0 || category == kCategoryNoise) return;
    std::array<double, kScaleFields> out{};
    double extra = 0.0;
    ScaleRowByGraph(out, &extra, own);
    // Each graph owns two neighbouring records, 2k for x and 2k + 1 for y. With two bands there
    // are three graphs, so records 0 to 5 are rewritten, or fewer if the span is shorter.
    for (int32_t a = 0; a < 2 * graphs && a < static_cast<int32_t>(axes.size()); ++a) {
        AxisRecord& axis = axes[static_cast<size_t>(a)];
        // The scale row holds its maximum first and its minimum second; the step comes back
        // separately in extra.
        axis.minimum = out[1];
        axis.maximum = out[0];
        axis.step = extra;
    }
}

// Runs a section with the given columns as the page's columns (so that
// station fields name them); the slots the section does not give stay at
// -999. The axes keep their ranges; the 'G' lines give their lengths.
void RunDiagramSection(std::span<ListColumn> columns, int32_t layoutIndex, int32_t number, LevelGraphLayout& layout) {
    // This writes into the caller's columns. A caller that still needs the old columnCount must
    // pass copies, as kind 13 does.
    for (ListColumn& c : columns) c.columnCount = static_cast<int32_t>(columns.size());
    // The layout object is reused from page to page, so without this refill a slot of the previous
    // section would still pass HasSlot.
    layout.cells.fill(FmtCell{-999.0, -999.0});
    RunLevelGraphSection(columns, layoutIndex, number, layout, LayoutOffset{});
}

// Slots not given hold -999; the limit of -990 recognises them without comparing doubles for
// equality.
bool HasSlot(const FmtCell& slot) { return slot.x > -990.0 && slot.y > -990.0; }

// No bounds check here: k must be below axes.size() / 2, which FillCorrelationPage ensures by
// limiting its row count.
std::span<const AxisRecord, 2> PairOf(std::span<const AxisRecord> axes, int32_t k) {
    return std::span<const AxisRecord, 2>(axes.data() + 2 * static_cast<size_t>(k), 2);
}

// An area can be used if the layout has that index and its first code is not the -999 kind of
// filler.
bool Usable(std::span<const FmtArea> areas, size_t k) { return k < areas.size() && areas[k].code1 > -990; }

// b as printed: a value that its format rounds to 0 is +0, not -0.
double PrintedIntercept(double b, const FmtArea& area) {
    // The limit is half a unit of the last printed decimal. With one decimal the unit is 0.1, so b
    // = -0.04 becomes 0.0 while -0.06 is kept. A negative decimals count is treated as 0, which
    // gives a unit of 1.
    const FormatCode form = ParseFormatCode(CellFormatCode(area));
    const double unit = std::pow(10.0, -std::max(form.decimals, 0));
    return std::fabs(b) < 0.5 * unit ? 0.0 : b;
}

// Prints each value up to twice, once in the table beside the diagrams and once inside the
// diagram. Either place is left out on its own when its area is not usable. In the table, row 2
// stands four lines below row 0; inside, a.y is subtracted because page lines count downward.
void PutRegressionValues(const RegressionRecord& record, std::span<const FmtArea> areas, int32_t row,
                         const FmtCell& slot) {
    for (int32_t k = 0; k < 4; ++k) {
        for (const bool inside : {false, true}) {
            const size_t at = static_cast<size_t>(inside ? 4 + k : k);
            if (!Usable(areas, at)) continue;
            const FmtArea& a = areas[at];
            // The values are built anew for each area because the rounding of b depends on that
            // area's format, and the table and the diagram may print different decimals.
            const double values[4] = {static_cast<double>(record.n), record.r, record.a,
                                      PrintedIntercept(record.b, a)};
            const int32_t sign = k == kInterceptValue ? 1 : 0;
            if (inside)
                PutCell(CellFormatCode(a), values[k], slot.x + a.x, slot.y - a.y, sign);
            else
                PutCell(CellFormatCode(a), values[k], a.x, 2.0 * row + a.y, sign);
        }
    }
}

// Takes the text up to its first NUL but never beyond the size of the field, so a completely
// filled field needs no terminator.
std::string ControlText(const char* text, size_t size) { return std::string(UpToNul({text, size})); }

std::string StationCaption(const ListColumn& column) {
    return column.control ? ControlText(column.control->stationName, sizeof column.control->stationName)
                          : std::string();
}

std::string PointCaption(const ListColumn& column) {
    if (!column.control) return {};
    // The group is an index into three names. A value outside 0 to 2 takes the nearest one, so 5
    // reads name 2.
    const int32_t point = std::clamp(column.noiseGroup, 0, 2);
    return ControlText(column.control->noisePointNames[point], sizeof column.control->noisePointNames[0]);
}

}  // namespace

int32_t LevelMatrixPosition(int32_t item) {
    if (item < 0) return -1;
    switch (item % 100) {
    case 31: return 0;
    case 33: return 1;
    case 35: return 2;
    case 38: return 3;
    case 37: return 4;
    case 36: return 5;
    default: return -1;
    }
}

std::string LevelItemCaption(int32_t item) {
    if (item < 0) return {};
    return NoiseIndexName(LevelItemIndex(item));
}

// The count stops at a negative code or at six items, and the limit is tested before the list is
// read. Three items give (0,1), (0,2), (1,2); six give 15 pairs. Without a list, or with a single
// item, the result is empty.
std::vector<std::array<int32_t, 2>> LevelItemPairs(const ListColumn& column) {
    std::vector<std::array<int32_t, 2>> pairs;
    int32_t n = 0;
    if (column.itemList)
        while (n < kPairedLevelItems && column.itemList[n] >= 0) ++n;
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = i + 1; j < n; ++j) pairs.push_back({i, j});
    return pairs;
}

int32_t FillCorrelationPage(std::span<const ListColumn, 2> pair, std::span<RegressionRecord> records,
                            std::span<const FmtCell> slots, std::span<const AxisRecord> axes,
                            std::span<const FmtArea> areas) {
    // The walk advances the start dates, so it runs on copies and the caller's pair keeps its
    // period.
    ListColumn walk[2] = {pair[0], pair[1]};
    const int32_t bands = LevelBandCount(walk[0]);
    // One row per band plus the window row, cut down to what slots, axes and records can all hold;
    // the indexing below relies on this.
    const int32_t rows = std::min({bands + 1, static_cast<int32_t>(slots.size()),
                                   static_cast<int32_t>(axes.size() / 2), static_cast<int32_t>(records.size())});
    // Without bands the window row is the only row: an hour goes in once.
    static constexpr int32_t kBandAndWindow[3] = {kPairByBand, kPairByWindowRow, -1};
    // Both class lists end with -1.
    static constexpr int32_t kWindowOnly[2] = {kPairByWindowRow, -1};
    const std::span<const int32_t> classes = bands > 0 ? std::span<const int32_t>(kBandAndWindow)
                                                       : std::span<const int32_t>(kWindowOnly);
    const size_t length = PairBufferLength(walk, kPairHours);
    std::vector<double> xs(length), ys(length);
    const int32_t noOffset[2] = {0, 0};
    const int32_t days = PeriodDays(walk[0]);
    for (int32_t d = 0; d < days; ++d) {
        // The same records are handed over on each day and gather the whole period; the regression
        // is calculated only after the last day. The value buffers are reused, so a day's points
        // must be plotted before the next call.
        PairItemValues(walk, xs, ys, records, classes, kPairHours);
        for (int32_t h = 0; h < 24; ++h) {
            const double x = xs[static_cast<size_t>(h)];
            const double y = ys[static_cast<size_t>(h)];
            // A pair counts as a point only if both hours have status 0; one missing side drops
            // the hour from the diagram.
            if (GetValueStatus(x, walk[0].currentItem) != 0 || GetValueStatus(y, walk[0].currentItem) != 0) continue;
            int32_t band = 0, row = 0;
            FindTermBand(walk[0], h, band, row);
            // An hour can be plotted twice, in its band's diagram and in the window's. With two
            // bands, an hour of band 1 inside the window goes to slots 1 and 2. A target that is
            // negative, beyond the rows or without a slot is skipped.
            const int32_t targets[2] = {bands > 0 ? band : -1, row};
            for (int32_t r : targets) {
                if (r < 0 || r >= rows || !HasSlot(slots[static_cast<size_t>(r)])) continue;
                const FmtCell& slot = slots[static_cast<size_t>(r)];
                PlotPoints(1, std::span<const double>(&x, 1), std::span<const double>(&y, 1),
                           CellPoint{slot.x, slot.y}, PairOf(axes, r), noOffset, 0);
            }
        }
        // Both columns step together, so x and y stay on matching days even if their periods start
        // on different dates.
        for (ListColumn& c : walk) NextDay(&c.start.year, &c.start.month, &c.start.day);
    }
    // Rows without a slot are calculated too, because the callers print these records again on the
    // summary page.
    for (int32_t r = 0; r < rows; ++r) CalcRegression(&records[static_cast<size_t>(r)]);

    for (int32_t r = 0; r < rows; ++r) {
        const FmtCell& slot = slots[static_cast<size_t>(r)];
        if (!HasSlot(slot)) continue;
        const CellPoint corner{slot.x, slot.y};
        const auto pairAxes = PairOf(axes, r);
        DrawXAxis(corner, pairAxes[0], 0.0, 0, 0, 0);
        DrawYAxis(corner, pairAxes[1], 0.0, 0);
        const RegressionRecord& record = records[static_cast<size_t>(r)];
        // A row without pairs keeps its empty axes and gets neither values nor a line.
        if (record.n < 1) continue;
        PutRegressionValues(record, areas, r, slot);
        if (record.a == 0.0) continue;
        double lx[2] = {}, ly[2] = {};
        // The last argument selects the end of the line, 0 for the first and 1 for the second.
        ClipRegressionLine(&lx[0], &ly[0], pairAxes, record.a, record.b, 0);
        ClipRegressionLine(&lx[1], &ly[1], pairAxes, record.a, record.b, 1);
        // A line that passes the diagram by clips to one point beside it: a
        // steep line of levels below the scale, as vibration gives.
        const AxisRecord& ax = pairAxes[0];
        const auto within = [&ax](double x) { return x >= ax.minimum && x <= ax.maximum; };
        // Besides lying within the x axis, the ends must run from left to right, so two equal ends
        // draw nothing.
        if (!within(lx[0]) || !within(lx[1]) || !(lx[0] < lx[1])) continue;
        PlotScatter(2, lx, ly, corner, pairAxes, kRegressionLineCode, noOffset);
    }
    return 0;
}

int32_t PutCorrelationRow(const ListColumn& column, std::span<const RegressionRecord> records,
                          std::span<const FmtArea> areas, std::span<const int32_t, 2> origin, int32_t p, int32_t q) {
    // The matrix needs both the r and the n area; if one is missing, neither value is printed.
    if (!Usable(areas, 0) || !Usable(areas, 1)) return 0;
    const FmtArea& rArea = areas[0];
    const FmtArea& nArea = areas[1];
    const int32_t bands = LevelBandCount(column);
    for (int32_t r = 0; r <= bands && static_cast<size_t>(r) < records.size(); ++r) {
        const RegressionRecord& record = records[static_cast<size_t>(r)];
        if (record.n < 1) continue;
        const size_t block = 2 + static_cast<size_t>(r);
        if (!Usable(areas, block)) continue;
        const FmtArea& corner = areas[block];
        // A position is the sum of cell step, area offset, origin and block corner. With steps 10
        // and 4 and the cell p = 0, q = 2, n moves 0 across and 8 down. The r below swaps p and q,
        // and with the same steps it would move 20 across and 0 down, on the other side of the
        // diagonal.
        PutCell(CellFormatCode(nArea), record.n, nArea.code1 * p + nArea.x + origin[0] + corner.x,
                nArea.code2 * q + nArea.y + origin[1] + corner.y, 0);
        PutCell(CellFormatCode(rArea), record.r, rArea.code1 * q + origin[0] + rArea.x + corner.x,
                rArea.code2 * p + rArea.y + origin[1] + corner.y, 0);
    }
    return 0;
}

int32_t BuildLevelReport12(ListColumn* column) {
    if (!column) return 0;
    // The tables, the current item and the column count are set on a copy; the band count is read
    // only after the tables are loaded.
    ListColumn c = *column;
    LoadLevelTables(c);
    const int32_t bands = LevelBandCount(c);
    LevelGraphLayout layout;
    MakeScatterAxes(layout.axes, bands + 1, c.category);
    const int32_t w = NarrowNoiseWindow(c) ? 1 : 0;
    // Each section owns two layout indexes: section 3 has its diagrams at 6 and its summary at 7.
    const int32_t diagrams = 2 * c.section;

    const auto pairs = LevelItemPairs(c);
    // The records of all pairs are kept until the end because the summary page prints them
    // together.
    std::vector<BandRegressions> records(pairs.size());
    for (size_t k = 0; k < pairs.size(); ++k) {
        const int32_t xItem = c.itemList[pairs[k][0]];
        const int32_t yItem = c.itemList[pairs[k][1]];
        // Both sides are the same column with its loaded tables and differ only in their current
        // item.
        std::array<ListColumn, 2> pair = {c, c};
        pair[0].currentItem = xItem;
        pair[1].currentItem = yItem;
        RunDiagramSection(std::span<ListColumn>(&c, 1), diagrams, w, layout);
        for (int32_t r = 0; r <= bands; ++r) {
            const FmtCell& slot = layout.cells[static_cast<size_t>(r)];
            if (!HasSlot(slot)) continue;
            PutText(slot.x + 14.0, slot.y + 2.0, 1, LevelItemCaption(xItem), 0);
            PutText(slot.x - 8.0, slot.y - 10.0, 1, LevelItemCaption(yItem), 1);
        }
        FillCorrelationPage(pair, records[k], layout.cells, layout.axes, layout.areas);
        EndListPage(c);
    }

    // The summary comes last, when FillCorrelationPage has completed every record. It is printed
    // even if the list gives no pairs.
    RunDiagramSection(std::span<ListColumn>(&c, 1), diagrams + 1, w, layout);
    const int32_t origin[2] = {0, 0};
    for (size_t k = 0; k < pairs.size(); ++k) {
        // The place depends on the item's code and not on its position in the list, so p can be
        // greater than q.
        const int32_t p = LevelMatrixPosition(c.itemList[pairs[k][0]]);
        const int32_t q = LevelMatrixPosition(c.itemList[pairs[k][1]]);
        // An item without a place in the matrix has no cell there.
        if (p < 0 || q < 0) continue;
        PutCorrelationRow(c, records[k], layout.areas, origin, p, q);
    }
    EndListPage(c);
    return 0;
}

int32_t BuildLevelReport13(std::span<ListColumn> columns, int32_t count) {
    // The smallest of the three limits applies: a count of 5 with four columns uses 3 stations. A
    // single station has no pairs and yields only the summary page.
    const int32_t used = std::min({count, kPairedStations, static_cast<int32_t>(columns.size())});
    if (used < 1) return 0;
    ListColumn first = columns[0];
    LoadLevelTables(first);
    const int32_t bands = LevelBandCount(first);
    LevelGraphLayout layout;
    MakeScatterAxes(layout.axes, bands + 1, first.category);
    const int32_t number = LevelSectionNumber(first, first.currentItem);
    // An item without a section ends the report before anything is printed.
    if (number < 0) return 0;
    const int32_t diagrams = 2 * first.section;

    // Every station is cut into the first one's bands.
    std::vector<ListColumn> stations(columns.begin(), columns.begin() + used);
    // The first station takes the copy with the loaded tables; the loop then hands its bands,
    // limits and block to the others.
    stations[0] = first;
    for (ListColumn& s : stations) {
        s.count = first.count;
        std::copy(&first.bandPairs[0][0], &first.bandPairs[0][0] + 10, &s.bandPairs[0][0]);
        std::copy(&first.limitPairs[0][0], &first.limitPairs[0][0] + 10, &s.limitPairs[0][0]);
        s.block = first.block;
    }

    std::vector<std::array<int32_t, 2>> pairs;
    for (int32_t i = 0; i < used; ++i)
        for (int32_t j = i + 1; j < used; ++j) pairs.push_back({i, j});
    std::vector<BandRegressions> records(pairs.size());
    for (size_t k = 0; k < pairs.size(); ++k) {
        std::array<ListColumn, 2> pair = {stations[static_cast<size_t>(pairs[k][0])],
                                          stations[static_cast<size_t>(pairs[k][1])]};
        // RunDiagramSection sets columnCount to 2 on the columns it gets, so it works on a second
        // copy and the pair goes to the regression unchanged.
        std::array<ListColumn, 2> shown = pair;
        RunDiagramSection(shown, diagrams, number, layout);
        for (int32_t r = 0; r <= bands; ++r) {
            const FmtCell& slot = layout.cells[static_cast<size_t>(r)];
            if (!HasSlot(slot)) continue;
            PutText(slot.x + 14.0, slot.y + 2.0, 1, StationCaption(pair[0]), 0);
            PutText(slot.x + 17.0, slot.y + 3.0, 1, PointCaption(pair[0]), 0);
            PutText(slot.x - 10.0, slot.y - 10.0, 1, StationCaption(pair[1]), 1);
            PutText(slot.x - 7.0, slot.y - 9.0, 1, PointCaption(pair[1]), 1);
        }
        FillCorrelationPage(pair, records[k], layout.cells, layout.axes, layout.areas);
        EndListPage(first);
    }

    // Here all stations are the page's columns, so that the station fields of the summary can name
    // each of them.
    std::vector<ListColumn> shown = stations;
    RunDiagramSection(shown, diagrams + 1, number, layout);
    const int32_t origin[2] = {0, 0};
    // Station indexes serve directly as matrix positions; no mapping like that of kind 12 is
    // needed.
    for (size_t k = 0; k < pairs.size(); ++k)
        PutCorrelationRow(first, records[k], layout.areas, origin, pairs[k][0], pairs[k][1]);
    EndListPage(first);
    return 0;
}

}  // namespace tovrin

// Level report kind 5, the period by time band; see level_band_reports.h.
#include "level/level_band_reports.h"

#include <algorithm>
#include <array>
#include <memory>

#include "draw/graph_axes.h"
#include "draw/graph_scales.h"
#include "draw/list_page.h"
#include "draw/table_cells.h"
#include "level/level_graph.h"
#include "level/level_month_reports.h"
#include "time_table.h"

namespace tovrin {
namespace {

constexpr double kNone = -999.0;
constexpr double kBlank = -888.0;
constexpr int32_t kRowLines = 2;
constexpr int32_t kConditionsY = 59;
constexpr double kTableConditionsX = 1.0;
constexpr double kComplianceConditionsX = 20.0;
// Vibration below the meters' floor is drawn at the floor on data that
// were checked.
constexpr double kVibrationFloor = 30.0;

void Conditions(std::span<const int32_t> counts, double x, int32_t mode, const ListColumn& column) {
    DrawNoiseStandards(counts, x, kConditionsY, mode, column);
}

// The result of row r as "mean (minimum～maximum)" from cells k to k + 2.
void PutResult(std::span<const FmtArea> areas, int32_t k, const LevelResult& r, double dy, int32_t gap) {
    if (!LevelArea(areas, k) || static_cast<size_t>(k + 3) > areas.size()) return;
    const double values[3] = {r.minimum, r.mean, r.maximum};
    DrawPeriodBand(1, areas.subspan(static_cast<size_t>(k), 3), values, 0.0, dy, gap);
}

void FloorVibration(LevelResult& r) {
    for (double* v : {&r.minimum, &r.mean, &r.maximum})
        if (*v > -990.0 && *v < kVibrationFloor) *v = kVibrationFloor;
}

int32_t CompliancePage(int32_t rows, std::span<const FmtArea> areas, ListColumn& column, bool hours) {
    const int32_t item = column.currentItem;
    column.currentItem = LimitItem(column);
    auto stats = std::make_unique<BandPeriodStats>();
    const BandComplianceRows page = LevelComplianceRows(column, hours, *stats);
    column.currentItem = item;
    rows = std::clamp(rows, 1, kLevelTableRows);
    const int32_t gap = LevelArea(areas, 1) ? std::max(areas[1].code2, 0) : 0;
    for (int32_t r = 0; r < rows; ++r) {
        const double dy = kRowLines * r;
        PutResult(areas, 1, page.results[r], dy, gap);
        for (int32_t l = 0; l < 2; ++l) {
            const FmtArea* caption = LevelArea(areas, 4 + 2 * l);
            if (caption)
                DrawPeriodCaption(2, CellFormatCode(*caption), page.captions[r][l], caption->x, caption->y + dy, 0);
            PutLevelCell(areas, 5 + 2 * l, page.shares[r][l], 0.0, dy);
        }
    }
    if (hours) {
        Conditions(std::span<const int32_t>(page.valid, static_cast<size_t>(rows)), kComplianceConditionsX, 1, column);
    } else {
        // The hours that passed the filters per row, then the days with a
        // daily mean per row.
        std::array<int32_t, 2 * kLevelTableRows> counts{};
        for (int32_t r = 0; r < rows; ++r) {
            counts[static_cast<size_t>(r)] = stats->counts[0][r];
            counts[static_cast<size_t>(rows + r)] = stats->counts[1][r];
        }
        Conditions(std::span<const int32_t>(counts.data(), static_cast<size_t>(2 * rows)), kComplianceConditionsX, 3,
                   column);
    }
    return 0;
}

}  // namespace

// Every item's "mean ( minimum ～ maximum )" of the band table is spaced
// alike, so that the columns read as one kind of figure.
constexpr int32_t kItemGap = 2;

int32_t LevelBandItems(const ListColumn& column) { return column.category == kCategoryVibration ? 5 : 6; }

int32_t LevelBandPeriodTable(int32_t rows, std::span<const FmtArea> areas, ListColumn& column) {
    rows = std::clamp(rows, 1, kLevelTableRows);
    auto stats = std::make_unique<BandPeriodStats>();
    const std::vector<int32_t> items = LevelColumnItems(column, LevelBandItems(column));
    for (size_t i = 0; i < items.size(); ++i) {
        column.currentItem = items[i];
        *stats = BandPeriodStats{};
        AccumBandPeriod(*stats, column);
        for (int32_t r = 0; r < rows; ++r)
            PutResult(areas, 2 + 3 * static_cast<int32_t>(i), stats->results[r], kRowLines * r, kItemGap);
    }
    // The valid hours of the last item.
    for (int32_t r = 0; r < rows; ++r) PutLevelCell(areas, 1, stats->counts[0][r], 0.0, kRowLines * r);
    Conditions(std::span<const int32_t>(stats->counts[0], static_cast<size_t>(rows)), kTableConditionsX, 1, column);
    return 0;
}

BandComplianceRows LevelComplianceRows(const ListColumn& column, bool hours, BandPeriodStats& stats) {
    stats = BandPeriodStats{};
    if (hours)
        AccumBandPeriod(stats, column);
    else
        AccumBandDailyMeans(stats, column);
    const int32_t bands = LevelBandCount(column);
    // hours: valid hours, complying with limit 1, with limit 2; days: days
    // with a daily mean, complying days.
    const int32_t (*counts)[10] = hours ? &stats.counts[0] : &stats.counts[1];
    BandComplianceRows out;
    int32_t window[3] = {counts[0][bands], counts[1][bands], counts[2][bands]};
    bool anyLimit[2] = {false, false};
    for (int32_t b = 0; b < bands; ++b) {
        const bool has1 = HasLevelLimit(column.limitPairs[b][0]);
        const bool has2 = HasLevelLimit(column.limitPairs[b][1]);
        anyLimit[0] = anyLimit[0] || has1;
        anyLimit[1] = anyLimit[1] || has2;
        if (!hours) continue;
        // The window's shares cover the hours of the bands that have the
        // limit.
        if (!has1) window[1] -= counts[1][b];
        if (!has2) window[2] -= counts[2][b];
        if (!has1 && !has2) window[0] -= counts[0][b];
    }
    for (int32_t& w : window) w = std::max(w, 0);
    for (int32_t r = 0; r <= bands; ++r) {
        out.results[r] = stats.results[r];
        const bool isWindow = r == bands;
        const int32_t v = isWindow ? window[0] : counts[0][r];
        out.valid[r] = v;
        for (int32_t l = 0; l < 2; ++l) {
            const int32_t c = isWindow ? window[1 + l] : counts[1 + l][r];
            const bool has = isWindow ? anyLimit[l] : HasLevelLimit(column.limitPairs[r][l]);
            if (!has) {
                for (double& x : out.captions[r][l]) x = kNone;
                out.shares[r][l] = kNone;
                continue;
            }
            // The window row has no limit of its own: its place stays blank.
            const double limit = isWindow ? kBlank : static_cast<double>(column.limitPairs[r][l]);
            out.captions[r][l][0] = c;
            out.captions[r][l][1] = limit;
            out.captions[r][l][2] = v;
            out.shares[r][l] = CompliancePercent(c, v);
        }
    }
    return out;
}

int32_t LevelBandCompliance(int32_t rows, std::span<const FmtArea> areas, ListColumn& column) {
    return CompliancePage(rows, areas, column, true);
}

int32_t LevelDailyMeanCompliance(int32_t rows, std::span<const FmtArea> areas, ListColumn& column) {
    return CompliancePage(rows, areas, column, false);
}

int32_t BuildLevelReport5(ListColumn* column) {
    if (!column) return 0;
    ListColumn& c = *column;
    const int32_t item = c.currentItem;
    LoadLevelTables(c);
    const int32_t w = NarrowNoiseWindow(c) ? 1 : 0;
    const int32_t file = 2 * c.section;
    using Filler = int32_t (*)(int32_t, std::span<const FmtArea>, ListColumn&);
    const Filler fillers[3] = {LevelBandPeriodTable, LevelBandCompliance, LevelDailyMeanCompliance};
    for (int32_t page = 0; page < 3; ++page) {
        LevelLayout layout;
        RunLevelSection(c, file, w, layout, LayoutOffset{}, LayoutOffset{}, nullptr, page);
        fillers[page](LevelRowCount(c), layout.areas, c);
        EndListPage(c);
    }
    c.currentItem = item;
    return 0;
}

int32_t LevelBandPeriodGraphs(int32_t rows, const LevelGraphLayout& layout, ListColumn& column, int32_t items) {
    rows = std::clamp(rows, 1, kLevelTableRows);
    const int32_t bands = rows - 1;
    const bool floor = column.category == kCategoryVibration && column.kind != 0;
    const std::vector<std::string> labels = LevelBandLabels(bands);
    auto stats = std::make_unique<BandPeriodStats>();
    const std::vector<int32_t> list = LevelColumnItems(column, std::min(items, kLevelGraphs));
    for (size_t i = 0; i < list.size(); ++i) {
        const auto g = static_cast<int32_t>(i);
        column.currentItem = list[i];
        *stats = BandPeriodStats{};
        AccumBandPeriod(*stats, column);
        std::vector<double> ranges, means;
        for (int32_t r = 0; r < rows; ++r) {
            LevelResult result = stats->results[r];
            if (floor) FloorVibration(result);
            ranges.insert(ranges.end(), {result.minimum, result.mean, result.maximum});
            if (r < bands) means.push_back(result.mean);
        }
        const CellPoint origin = layout.GraphOrigin(g);
        const auto axes = layout.Pair(g);
        // Positions 1 to rows with an empty position either side; the line
        // of the band means stops before the window row.
        PlotRangeBars(rows, 1, 1, 1, ranges, origin, axes, 1, 0.0);
        if (!means.empty()) PlotLine(bands, 1, 1, 2, means, origin, axes, 1, 0.0);
        DrawValueAxis(origin, axes[0], labels, 0.0, 1, 1);
        DrawYAxis(origin, axes[1], 0.0, 0);
        // The limit segments centred on the band positions.
        if (list[i] == LimitItem(column)) DrawGraphGrid(column, origin, axes, bands, bands, 1, 1, 1);
    }
    const FmtCell& first = layout.cells[0];
    Conditions(std::span<const int32_t>(stats->counts[0], static_cast<size_t>(rows)), first.x, 1, column);
    return 0;
}

int32_t LevelReport5Graph(ListColumn* column) {
    return RunLevelPage(column, [](ListColumn& c) {
        const int32_t rows = LevelRowCount(c);
        const int32_t items = LevelBandItems(c);
        LevelGraphLayout layout;
        // The noise scale (40 to 90 dB in the sample) would draw the night's
        // vibration levels and the lines to them under the graphs and the
        // low-frequency levels over 90 dB above them: vibration and
        // low-frequency sound take their own scale rows, as in report 6.
        const int32_t own = LevelGraphType(c.category);
        MakeGraphAxis(layout.axes, rows, items, own < 0 ? 1 : own);
        RunLevelGraphSection(c, 2 * c.section + 1, 0, layout, LayoutOffset{});
        LevelBandPeriodGraphs(rows, layout, c, items);
    });
}

}  // namespace tovrin

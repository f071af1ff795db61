// The limit lines of level graphs and the weather-filter block.
#include "level/level_graph.h"

#include <algorithm>
#include <array>
#include <vector>

#include "draw/draw_primitives.h"
#include "draw/graph_axes.h"
#include "draw/graph_legend.h"
#include "draw/page_format_settings.h"
#include "job/weather_filter.h"
#include "layout/layout_interpreter.h"
#include "time_table.h"

namespace tovrin {

namespace {

// Positions beyond any graph a report draws; a caller's count is held to it.
constexpr int32_t kMaxPositions = 10000;
constexpr int32_t kLimitPairs = kMaxLevelBands + 1;

// Band of hour h among bands 0 to bands - 1: the first whose hours hold it,
// else the last.
int32_t BandOfHour(const ListColumn& column, int32_t bands, int32_t h) {
    // The end hour is exclusive: with bands 6 to 19 and 19 to 22, hour 19 is in the second. A pair
    // running over midnight, such as 22 to 6, matches no hour here; its hours reach the last band
    // through the fallback.
    for (int32_t i = 0; i < bands; ++i)
        if (column.bandPairs[i][0] <= h && h < column.bandPairs[i][1]) return i;
    // Held at 0 so that a count of no bands still gives a valid index.
    return std::max(bands - 1, 0);
}

struct Segment {
    double x1 = 0.0, x2 = 0.0;  // positions on the x axis
    int32_t limit = -999;
};

}  // namespace

// Draws the two limits of each pair in separate passes: the mode turns the limits into horizontal
// segments, which are then joined where they meet. In modes 0 and 1 bands is a number of bands, in
// mode 2 the index of the one pair to draw.
int32_t DrawGraphGrid(const ListColumn& column, CellPoint origin, std::span<const AxisRecord, 2> axes, int32_t n,
                      int32_t bands, int32_t lead, int32_t trail, int32_t mode) {
    if (mode == 2 && (bands < 0 || bands >= column.count || bands >= kLimitPairs)) return -1;
    n = std::clamp(n, 0, kMaxPositions);
    const AxisRecord& ax = axes[0];
    const AxisRecord& ay = axes[1];
    double sx = 0.0, sy = 0.0;
    GraphScale(ax.length, ay.length, static_cast<double>(n + lead + trail), ay.maximum - ay.minimum, &sx, &sy);

    std::vector<Segment> segments;
    for (int32_t pass = 0; pass < 2; ++pass) {
        // The first pair decides for the whole pass: without a positive limit there, nothing is
        // drawn for it, whatever later pairs hold.
        if (column.limitPairs[0][pass] <= 0) continue;
        segments.clear();
        double shift = 0.0;
        switch (mode) {
        case 0: {
            const int32_t b = std::clamp(bands, 0, kLimitPairs);
            // Position 1 is hour 0, and each segment takes the limit of the hour at its left end,
            // so 24 positions give 23 segments. The remainder starts the day again: position 25 is
            // hour 0.
            for (int32_t k = 0; k + 1 < n; ++k)
                segments.push_back({static_cast<double>(k + 1), static_cast<double>(k + 2),
                                    column.limitPairs[BandOfHour(column, b, k % 24)][pass]});
            break;
        }
        case 1: {
            const int32_t b = std::clamp(bands, 0, kLimitPairs);
            for (int32_t k = 0; k < b; ++k)
                segments.push_back(
                    {static_cast<double>(k + 1), static_cast<double>(k + 2), column.limitPairs[k][pass]});
            // Centred on its position, as the bars of a band graph are.
            shift = sx / 2.0;
            break;
        }
        case 2:
            // One limit over all n positions, starting at lead; the height never changes, so no
            // joining line arises.
            for (int32_t k = 0; k < n; ++k)
                segments.push_back(
                    {static_cast<double>(lead + k), static_cast<double>(lead + k + 1), column.limitPairs[bands][pass]});
            break;
        default:
            break;
        }

        const int32_t code = GraphLegend().code[pass];
        bool havePrevious = false;
        int32_t previousLimit = -999;
        double previousX = 0.0, previousY = 0.0;
        for (const Segment& s : segments) {
            double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
            // Heights are measured from the lower end of the y axis: with a minimum of 30, a limit
            // of 70 is plotted at 40.
            GraphPoint(origin.x, origin.y, &x1, &y1, s.x1, s.limit - ay.minimum, sx, sy);
            GraphPoint(origin.x, origin.y, &x2, &y2, s.x2, s.limit - ay.minimum, sx, sy);
            x1 -= shift;
            x2 -= shift;
            // Segments follow each other without a gap in x, so this line is the vertical step
            // between two bands with different limits. It needs a positive limit on both sides.
            if (havePrevious && previousLimit > 0 && s.limit > 0 && previousY != y1)
                PutLine(previousX, previousY, x1, y1, code);
            if (s.limit > 0) PutLine(x1, y1, x2, y2, code);
            havePrevious = true;
            // Recorded for undrawn segments too, so that a band without a limit breaks the line
            // instead of being bridged.
            previousLimit = s.limit;
            previousX = x2;
            previousY = y2;
        }
    }
    return 0;
}

// Returns 1 with nothing drawn when the column has no filter record or every filter is off,
// otherwise 0. A filter counts as on when its lower bound is not negative.
int32_t DrawNoiseStandards(std::span<const int32_t> counts, double x, int32_t y, int32_t mode,
                           const ListColumn& column) {
    const WeatherFilter* filter = column.weatherFilter;
    if (!filter) return 1;
    bool anyOn = false;
    for (const auto& range : filter->range) anyOn = anyOn || range[0] >= 0.0;
    if (!anyOn) return 1;

    const int32_t bands = std::clamp(column.count, 0, kMaxLevelBands);
    // The pair after the last band holds the window; the clamp above keeps this index within
    // kMaxLevelBands.
    const int32_t* window = column.bandPairs[bands];
    const bool wholeDay = window[0] == 0 && window[1] == 23;

    static const char* const kNames[] = {kNoiseStandardsLayout};
    ListColumn blank;
    blank.layoutNames = kNames;
    blank.layoutNameCount = 1;
    // The block's cells follow the page's data kind, not a blank column's.
    blank.kind = column.kind;
    std::array<FmtArea, 64> areas{};
    LayoutRecords records;
    records.areas = areas;
    const LayoutOffset origin{static_cast<int32_t>(x), y};
    // Four bands take section code 0, any other number code 1. A window other than 0 to 23 moves
    // the section number up by 3, so mode 1 then runs number 4.
    RunFmtSection(0, bands != 4 ? 1 : 0, wholeDay ? mode : mode + 3, std::span<ListColumn>(&blank, 1), records, origin,
                  LayoutOffset{});

    PageFormatSettings& page = PageFormat();
    const int32_t narrowBlank = page.narrowBlank;
    // The page settings are shared, so the old value is put back after the last cell; a return
    // added in between would leave the setting changed for later drawing.
    page.narrowBlank = 0;
    auto put = [&](size_t area, double value) {
        if (area >= areas.size()) return;
        const FmtArea& a = areas[area];
        const std::string_view code = CellFormatCode(a);
        if (code.empty()) return;  // the layout has no such area
        PutCell(code, value, origin.x + a.x, origin.y + a.y, 0);
    };
    for (int32_t k = 0; k < kWeatherFilters; ++k) {
        // A filter that is off has no bounds to show.
        const bool on = filter->range[k][0] >= 0.0;
        for (int32_t side = 0; side < 2; ++side) {
            const double bound = filter->range[k][side];
            put(static_cast<size_t>(2 * k + side), on && bound >= 0.0 ? bound : -999.0);
        }
    }
    // One row for each band and one for the window, with one count a row in mode 1 and two
    // otherwise: four bands give 5 or 10 cells, placed from area 6 on. A shorter counts span ends
    // the loop early.
    const int32_t cells = (mode == 1 ? 1 : 2) * (bands + 1);
    for (int32_t k = 0; k < cells && static_cast<size_t>(k) < counts.size(); ++k) {
        const int32_t c = counts[static_cast<size_t>(k)];
        // A count of zero is passed on as -999, not as the figure 0.
        put(static_cast<size_t>(6 + k), c < 1 ? -999.0 : static_cast<double>(c));
    }
    page.narrowBlank = narrowBlank;
    return 0;
}

}  // namespace tovrin

// What the air graph pages share: the page's graph slots, the zero line and
// the limit lines; see air_graphs.h.
#include <algorithm>
#include <cmath>

#include "air/air_graphs.h"
#include "dates.h"
#include "draw/draw_file.h"
#include "draw/draw_primitives.h"
#include "draw/graph_axes.h"
#include "draw/graph_scales.h"
#include "draw/list_page.h"
#include "list_column.h"
#include "road_table.h"

namespace tovrin {

// Must come before the other methods: it sets the column, scales, cell, axis lengths and slot
// height they read. Size mode 1 goes on last, after the frame and note are written.
void AirGraphPage::Begin(ListColumn& c, int32_t scaleFlag, int32_t number) {
    column = &c;
    MakeValueAxis(c.category, scales, scaleFlag);
    origin = {0, 0};
    RunAirSection(c, number, frame, origin, {0, 0}, 0, layoutIndex);
    if (!note.empty() && frame.Has(kGraphNoteArea)) {
        const FmtArea& at = frame.areas[kGraphNoteArea];
        PutText(at.x, at.y, 1, note, 0);
    }
    cell = frame.cells[0];
    axes[0] = frame.axes[0];
    axes[1] = frame.axes[1];
    // The area's y is rounded to whole rows; an absent area, or a y that rounds to 0 such as 0.4,
    // falls back to the y axis length plus 4.
    const int32_t fromFrame =
        frame.Has(kGraphHeightArea) ? static_cast<int32_t>(std::lround(frame.areas[kGraphHeightArea].y)) : 0;
    graphHeight = fromFrame > 0 ? fromFrame : axes[1].length + kDefaultGraphGap;
    WriteSizeMode(1);
}

CellPoint AirGraphPage::Base() const { return {origin.x + cell.x, origin.y + cell.y}; }

// The lengths come from the frame, not from axes, and are put back after MakeTimeAxis, so each
// graph of the page keeps the same size whatever that call leaves there.
int32_t AirGraphPage::TimeAxis(int32_t item, int32_t points) {
    const int32_t xLength = frame.axes[0].length;
    const int32_t yLength = frame.axes[1].length;
    const int32_t r = MakeTimeAxis(item, axes, scales, points);
    axes[0].length = xLength;
    axes[1].length = yLength;
    return r;
}

void AirGraphPage::LayOut(int32_t number) {
    if (!column) return;
    RunAirSection(*column, number, section, origin, {0, 0}, 0, layoutIndex);
}

// Reads what the latest LayOut put in section, so call it before laying out another section.
int32_t AirGraphPage::Mark(int32_t k) const { return section.Has(k) ? section.areas[static_cast<size_t>(k)].code2 : 1; }

void AirGraphPage::NextGraph() { origin.y += graphHeight; }

void AirGraphPage::End() {
    WriteSizeMode(0);
    if (column) EndListPage(*column);
}

// Taking the smaller and larger end lets a reversed axis work too; an axis without extent returns
// the values unchanged.
std::vector<double> OnScale(std::span<const double> values, const AxisRecord& y) {
    std::vector<double> out(values.begin(), values.end());
    const double low = std::min(y.minimum, y.maximum);
    const double high = std::max(y.minimum, y.maximum);
    if (!(high > low)) return out;
    // Values below -990 count as missing and must not be clamped, or gaps would be drawn along the
    // lower edge. On a scale of 0 to 100, 130 becomes 100 and -999 stays.
    for (double& v : out)
        if (v >= -990.0) v = std::clamp(v, low, high);
    return out;
}

void DrawZeroLine(std::span<const AxisRecord, 2> axes, const FmtCell& cell, LayoutOffset origin) {
    const AxisRecord& x = axes[0];
    const AxisRecord& y = axes[1];
    if (!(y.minimum < 0.0 && y.maximum > 0.0)) return;
    const double range = y.maximum - y.minimum;
    const double x0 = origin.x + cell.x;
    // Page y grows downwards, so the offset is subtracted from the base line. With a scale of -10
    // to 30 and length 41, zero lies 10 / 40 x 40 = 10 rows above it.
    const double at = origin.y + cell.y - (0.0 - y.minimum) / range * (y.length - 1);
    PutLine(x0, at, x0 + x.length - 1, at, kZeroLinePen);
}

int32_t DrawLimitLines(int32_t mode, int32_t secondLine, int32_t enable, LayoutOffset origin, int32_t points,
                       ListColumn& column, int32_t item, const FmtCell& cell, std::span<const AxisRecord, 2> axes,
                       std::array<int32_t, 2>* pens) {
    // Cleared before the early returns, so the caller never captions from old pens.
    if (pens) pens->fill(0);
    if (enable == 0 || mode == 4 || mode == 5) return 0;
    if ((item >= 12 && item <= 18) || item == 20 || (item >= 1009 && item <= 1012)) return 0;
    if (mode != 1 && mode != 2 && mode != 3) return 0;
    // Limits start at -1, which the test for a limit above 0 below rejects.
    double limits[4] = {-1.0, -1.0, -1.0, -1.0};
    GetItemLimits(column, item, limits);
    const AxisRecord& x = axes[0];
    const AxisRecord& y = axes[1];
    if (y.maximum <= 0.0) return 0;
    double x1 = origin.x + cell.x;
    double x2 = x1;
    if (mode == 3) {
        x1 += 6.0;
        x2 += x.length - 1;
    } else {
        // The days of the series the graph shows (a long period is cut).
        const int32_t days = std::min(PeriodDays(column), points);
        // With x length 65 and 32 points, a 16-day period gives 64 x 16 / 32 = 32, half the axis;
        // a 40-day one is cut to 32 days and spans it all.
        x1 += 4.0;
        x2 += points > 0 ? static_cast<double>(x.length - 1) * days / points : 0.0;
    }
    struct Line {
        double limit;
        int32_t pen;
        bool wanted;
    };
    const int32_t pen1 = item == 1001 ? 7 : 5;
    const int32_t pen2 = item == 4 ? 5 : 7;
    const Line lines[2] = {
        {limits[1], pen1, true},
        {item == 4 ? limits[3] : limits[0], pen2, secondLine != 0 || pen2 == 5},
    };
    int32_t drawn = 0;
    for (size_t k = 0; k < 2; ++k) {
        const Line& line = lines[k];
        if (!line.wanted || !(line.limit > 0.0) || line.limit > y.maximum) continue;
        const double at = origin.y + cell.y - line.limit / y.maximum * (y.length - 1);
        PutLine(x1, at, x2, at, line.pen);
        if (pens) (*pens)[k] = line.pen;
        ++drawn;
    }
    return drawn;
}

void CaptionLimitLines(const AirGraphPage& page, int32_t item, const std::array<int32_t, 2>& pens) {
    if (!page.column || item <= 0 || (pens[0] == 0 && pens[1] == 0)) return;
    // A local layout leaves page.section, and so Mark, untouched.
    AirLayout captions;
    RunAirSection(*page.column, kLimitCaptionSection + item, captions, page.origin, {0, 0}, 0, page.layoutIndex);
    for (size_t k = 0; k < 2; ++k) {
        const FmtArea& area = captions.areas[k];
        if (pens[k] == 0 || !captions.Has(static_cast<int32_t>(k)) || area.text[0] == '\0') continue;
        const double x = page.origin.x + area.x;
        const double y = page.origin.y + area.y;
        // For an area at x 60 in the slot, the sample runs from 60 to 70 and the text starts at
        // 72.
        PutLine(x, y, x + kLimitCaptionSample, y, pens[k]);
        PutText(x + kLimitCaptionSample + 2.0, y, 1, std::string_view(area.text), 0);
    }
}

}  // namespace tovrin

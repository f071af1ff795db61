// Shared parts of the level report kinds 5 to 8; see level_page_parts.h.
#include "level/level_page_parts.h"

#include <algorithm>

#include "draw/list_page.h"
#include "draw/page_format_settings.h"
#include "layout/layout_interpreter.h"
#include "literals.h"
#include "time_table.h"

namespace tovrin {

// An index outside the layout takes the nearest graph instead of reading past the array: k = 9
// gives the cell of graph 7.
CellPoint LevelGraphLayout::GraphOrigin(int32_t k, LayoutOffset origin) const {
    const FmtCell& c = cells[static_cast<size_t>(std::clamp(k, 0, kLevelGraphs - 1))];
    return CellPoint{origin.x + c.x, origin.y + c.y};
}

std::span<const AxisRecord, 2> LevelGraphLayout::Pair(int32_t k) const {
    // Graph g owns the axis records 2g and 2g + 1, so graph 3 has axes 6 and 7. The span points
    // into this layout and must not outlive it.
    const auto g = static_cast<size_t>(std::clamp(k, 0, kLevelGraphs - 1));
    return std::span<const AxisRecord, 2>(&axes[2 * g], 2);
}

std::span<AxisRecord, 2> LevelGraphLayout::Pair(int32_t k) {
    const auto g = static_cast<size_t>(std::clamp(k, 0, kLevelGraphs - 1));
    return std::span<AxisRecord, 2>(&axes[2 * g], 2);
}

int32_t RunLevelPage(ListColumn* column, void (*fill)(ListColumn& column)) {
    if (!column) return 0;
    ListColumn& c = *column;
    // Read before the tables are loaded and the page is filled, so that the item set back is the
    // one the caller chose.
    const int32_t item = c.currentItem;
    LoadLevelTables(c);
    fill(c);
    EndListPage(c);
    c.currentItem = item;
    return 0;
}

int32_t WithLevelItemColumn(const ListColumn* column, void (*fill)(ListColumn& column, int32_t number)) {
    if (!column) return 0;
    // The copy still points to the caller's item list: a fill may change the fields of c freely,
    // but not the list's entries.
    ListColumn c = *column;
    const int32_t number = LevelItemIndex(c.currentItem);
    if (number < 1) return 0;
    fill(c, number);
    return 0;
}

void RunLevelGraphSection(ListColumn& column, int32_t layoutIndex, int32_t number, LevelGraphLayout& layout,
                          LayoutOffset origin, int32_t firstGraph) {
    RunLevelGraphSection(std::span<ListColumn>(&column, 1), layoutIndex, number, layout, origin, firstGraph);
}

void RunLevelGraphSection(std::span<ListColumn> columns, int32_t layoutIndex, int32_t number,
                          LevelGraphLayout& layout, LayoutOffset origin, int32_t firstGraph) {
    if (columns.empty()) return;
    const auto g = static_cast<size_t>(std::clamp(firstGraph, 0, kLevelGraphs - 1));
    // Has to be set before the run: LevelArea knows a missing area by its cleared codes, so areas
    // of an earlier section would otherwise still print.
    columns[0].areaReset = kLevelAreas;
    LayoutRecords records;
    records.areas = layout.areas;
    // With firstGraph 5 the section fills cells from 5 and axes from 10 on, and graphs 0 to 4 keep
    // what an earlier run gave them. The areas are not shifted, so each run starts them afresh.
    records.cells = std::span<FmtCell>(layout.cells).subspan(g);
    records.axes = std::span<AxisRecord>(layout.axes).subspan(2 * g);
    RunFmtSection(layoutIndex, 0, number, columns, records, origin, LayoutOffset{});
}

namespace {

constexpr std::string_view kGraphBands[5] = {" 朝 ", "昼間", " 夕 ", "夜間", "特定"};
constexpr std::string_view kGraphWindow = "全日";

}  // namespace

std::vector<std::string> LevelBandLabels(int32_t bands) {
    bands = std::clamp(bands, 0, kMaxLevelBands);
    std::vector<std::string> labels;
    for (int32_t b = 0; b < bands; ++b) {
        // Two bands take names 1 and 3; of three bands the last would be 5 and is held at 4.
        const int32_t k = bands == 4 ? b : std::min(2 * b + 1, 4);
        labels.push_back(lit::Cp932(kGraphBands[k]));
    }
    labels.push_back(lit::Cp932(kGraphWindow));
    return labels;
}

const std::string& LevelWideBandCaption(int32_t bands, int32_t b) {
    // The same choice as in LevelBandLabels, but b is clamped as well, since it comes from the
    // caller and not from a loop.
    const int32_t k = bands == 4 ? std::clamp(b, 0, 3) : std::clamp(2 * b + 1, 0, 4);
    return lit::Cp932(lit::layout::kBandNames[k]);
}

std::vector<std::string> LevelDayClassLabels() {
    std::vector<std::string> labels;
    for (const std::string_view name : lit::kWeekdayClasses) labels.push_back(lit::Cp932(name));
    return labels;
}

int32_t LevelBandCount(const ListColumn& column) { return std::clamp(column.count, 0, kMaxLevelBands); }

std::vector<int32_t> LevelColumnItems(const ListColumn& column, int32_t most) {
    std::vector<int32_t> items;
    // Whichever comes first ends the list: a null pointer, most, itemCount or a negative entry.
    for (int32_t i = 0; column.itemList && i < most && i < std::max(column.itemCount, 0) && column.itemList[i] >= 0; ++i)
        items.push_back(column.itemList[i]);
    return items;
}

// The blank is a setting of the shared page format, so the old value is saved before 1 is written.
// Nested objects unwind in reverse order and end at the outermost value.
LevelNarrowBlank::LevelNarrowBlank() : saved_(PageFormat().narrowBlank) { PageFormat().narrowBlank = 1; }
LevelNarrowBlank::~LevelNarrowBlank() { PageFormat().narrowBlank = saved_; }

const FmtArea* LevelArea(std::span<const FmtArea> areas, int32_t k) {
    if (k < 0 || static_cast<size_t>(k) >= areas.size()) return nullptr;
    const FmtArea& a = areas[static_cast<size_t>(k)];
    // An area counts as present only if it yields a format code; PutLevelCell relies on this to
    // skip cells the layout leaves out.
    return CellFormatCode(a).empty() ? nullptr : &a;
}

void PutLevelCell(std::span<const FmtArea> areas, int32_t k, double value, double dx, double dy) {
    // The offsets add to the area's own place: an area at x 20 with dx 27 prints at 47.
    if (const FmtArea* a = LevelArea(areas, k)) PutCell(CellFormatCode(*a), value, a->x + dx, a->y + dy, 0);
}

}  // namespace tovrin

// What the level report kinds 5 to 8 share beside the level frame: a
// section run that also takes the graph cells and axis pairs of its 'G'
// lines, the labels of band and day-class graphs and the origin of a graph
// cell (the limit conventions are level_shade.h's); and the wrappers of a
// page that kinds 5, 7, 14 and 15 build alike.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "draw/table_cells.h"
#include "job/axis_record.h"
#include "job/layout_records.h"
#include "level/level_frame.h"
#include "level/level_shade.h"
#include "list_column.h"

namespace tovrin {

// Graphs a level page holds at most: one per time band, the window row and
// one more (the day-class page makes band count + 2 axis pairs).
inline constexpr int32_t kLevelGraphs = 8;

// The records of one level section run with graphs.
struct LevelGraphLayout {
    std::array<FmtArea, kLevelAreas> areas{};
    std::array<FmtCell, kLevelGraphs> cells{};
    std::array<AxisRecord, 2 * kLevelGraphs> axes{};
    // The lower left corner of graph k on the page: the cell of its 'G'
    // line at the section's origin.
    CellPoint GraphOrigin(int32_t k, LayoutOffset origin = {}) const;
    std::span<const AxisRecord, 2> Pair(int32_t k) const;
    std::span<AxisRecord, 2> Pair(int32_t k);
};

// One page of a level report for the column: its tables loaded, the page
// laid out and filled by fill, the page ended; the column's current item is
// set back afterwards, since a fill walks the items of the list. Nothing
// without a column. Returns 0, as the report builders do.
int32_t RunLevelPage(ListColumn* column, void (*fill)(ListColumn& column));

// Calls fill with a copy of the column, so that what a page of one item
// changes stays its own, and the index of the column's current item among
// the level values (LevelItemIndex). Nothing without a column or when its
// item is no level value (index below 1). Returns 0.
int32_t WithLevelItemColumn(const ListColumn* column, void (*fill)(ListColumn& column, int32_t number));

// Runs section (code 0, number) of the column's layout layoutIndex at the
// origin, after clearing the codes of the first kLevelAreas areas. The
// section's 'G' lines fill the cells and axis lengths from graph firstGraph
// on, so that several sections can lay out the graphs of one page.
void RunLevelGraphSection(ListColumn& column, int32_t layoutIndex, int32_t number, LevelGraphLayout& layout,
                          LayoutOffset origin, int32_t firstGraph = 0);
// The same for a page of several columns: the layout's column fields see
// every column, the first one being the column of the section.
void RunLevelGraphSection(std::span<ListColumn> columns, int32_t layoutIndex, int32_t number,
                          LevelGraphLayout& layout, LayoutOffset origin, int32_t firstGraph = 0);

// The band labels of a band graph (CP932): with four bands 朝, 昼間, 夕,
// 夜間; with another count band b takes the (2b + 1)-th of 朝, 昼間, 夕,
// 夜間, 特定 (two bands read 昼間, 夜間) and any band beyond them 特定;
// then 全日 for the window row.
std::vector<std::string> LevelBandLabels(int32_t bands);

// The wide caption of band b of a table with bands bands, chosen as the
// band labels are: 朝, 昼間, 夕, 夜間 ten columns wide (特定時間帯 beyond).
const std::string& LevelWideBandCaption(int32_t bands, int32_t b);

// The day classes' labels: 日祝, 月 .. 土, 全日 (CP932).
std::vector<std::string> LevelDayClassLabels();

// The number of time bands of a column whose tables are loaded (0 to 4).
int32_t LevelBandCount(const ListColumn& column);

// The rows of a band table: one per time band, then the window row.
inline int32_t LevelRowCount(const ListColumn& column) { return LevelBandCount(column) + 1; }

// The items of the column's list, up to the first -1, at most most of them.
std::vector<int32_t> LevelColumnItems(const ListColumn& column, int32_t most = INT32_MAX);

// Writes missing values with the narrow blank while it lives, and sets the
// blank back afterwards, so that the page after it does not inherit it.
class LevelNarrowBlank {
public:
    LevelNarrowBlank();
    ~LevelNarrowBlank();
    LevelNarrowBlank(const LevelNarrowBlank&) = delete;
    LevelNarrowBlank& operator=(const LevelNarrowBlank&) = delete;

private:
    int32_t saved_;
};

// The column's limit item: the item of the road.tbt limits loaded last.
inline int32_t LimitItem(const ListColumn& column) { return column.block; }

// The area k of a layout, or null when the section gave none (both codes
// -999 and no format).
const FmtArea* LevelArea(std::span<const FmtArea> areas, int32_t k);

// The value in the area's format at the area's place moved by (dx, dy);
// nothing when the layout has no such area.
void PutLevelCell(std::span<const FmtArea> areas, int32_t k, double value, double dx, double dy);

}  // namespace tovrin

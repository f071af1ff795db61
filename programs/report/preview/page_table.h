// A report page rebuilt as a table: the page's vertical rules become column
// edges, its lines become rows, its texts go into the cells at their
// character position, its rules and boxes become cell borders; the table is
// then saved as a workbook (".xls", ".xlsx"), an HTML page (".htm") or
// comma-separated text (".csv"). Only the records that the listing engine
// marks for export take part: those after an "*ExportType" line with a
// non-zero value. Reading the page file is draw_page.h's; the cells and the
// files are the grid's (grid_table.h, grid_files.h).
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "draw_page.h"
#include "grid_files.h"
#include "grid_table.h"
#include "page_table_export.h"

namespace garvel {

// Column edges and rule segments each hold at most this many entries; a
// page that needs more is refused.
inline constexpr int kGridEntries = 501;

// The number of leading entries of edges[0..count] that are not greater
// than x; an entry equal to 0 ends the count and is not counted. For x on an
// edge this is the grid column to the right of that edge.
int32_t GridIndexFind(float x, std::span<const float> edges, int32_t count);

// The index of the last segment s of 0..count with segX[s] <= x and
// segTop[s] <= y <= segBottom[s]; the scan stops after the first entry
// whose x is 0. 0 when none matches.
int32_t GridCellFind(float x, float y, std::span<const float> segX, std::span<const float> segTop,
                     std::span<const float> segBottom, int32_t count);

// Clears the grid and fills it from the page: column widths, borders and
// texts. Empty on success, else why the page cannot be rebuilt. range
// receives what the page uses of the grid: every column that the page's
// rules give a width, and every column and row with a text or a border.
QString PageTableBuild(const DrawPage& page, ambrix::GridTable& grid, ambrix::GridRange& range);

// Rebuilds the page file pageFile in the grid and saves it to target in the
// format of ext (lower case, with its dot: ".xls", ".xlsx", ".htm" or
// ".csv"). The target is replaced only when the new file is complete; when
// anything fails an older file of that name stays. Empty on success, else
// what failed, naming the page file or the target.
QString PageTableExport(ambrix::GridTable& grid, const QString& pageFile, const QString& ext,
                        const QString& target);

// The program's table export: the preview's hidden grid and the export.
class GridPageTableExporter final : public PageTableExporter {
public:
    QString ExportPage(int page, const QString& pageFile, const QString& ext, const QString& target) override;
    const ambrix::GridTable& grid() const { return grid_; }

private:
    // The design size of the grid: 500 columns by 500 rows.
    ambrix::GridTable grid_{500, 500};
};

GridPageTableExporter& ProgramPageTableExporter();

}  // namespace garvel

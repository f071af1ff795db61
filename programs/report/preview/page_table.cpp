// Rebuilding a page as a table in two passes over its records, and saving
// the table.
#include "page_table.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "file_utils.h"
#include "report_texts.h"

namespace garvel {
namespace {

using ambrix::GridBlock;
using ambrix::GridRange;
using ambrix::GridTable;

// Pen 19 is the engine's hidden rule: it still makes a column edge but is
// never drawn as a border.
constexpr int kHiddenPen = 19;

// A page's character positions lie well inside this; a text placed further
// right within its cell is not a page's and is refused rather than padded.
constexpr double kMaxCellOffset = 1000.0;

// Column edges, rule segments and the column of each segment. Index `count`
// is used once more after pass 1 (for the page width), so every write is
// checked against the fixed size.
struct PageRules {
    std::array<float, kGridEntries> edge{};
    int32_t edgeCount = 1;
    std::array<float, kGridEntries> segX{};
    std::array<float, kGridEntries> segTop{};
    std::array<float, kGridEntries> segBottom{};
    int32_t segCount = 1;
    std::array<int32_t, kGridEntries> segColumn{};

    PageRules() {
        edge[0] = 1.0f;
        segX[0] = 1.0f;
        segTop[0] = 1.0f;
        segBottom[0] = 72.0f;
    }

    bool AddEdge(float x) {
        for (int32_t i = 0; i < edgeCount; ++i) {
            if (edge[static_cast<size_t>(i)] == x) return true;
        }
        if (edgeCount >= kGridEntries) return false;
        edge[static_cast<size_t>(edgeCount++)] = x;
        return true;
    }

    // A segment inside one already known on the same x adds nothing.
    bool AddSegment(float x, float top, float bottom) {
        for (int32_t i = 0; i < segCount; ++i) {
            const auto k = static_cast<size_t>(i);
            if (segX[k] == x && segTop[k] <= top && segBottom[k] >= bottom) return true;
        }
        if (segCount >= kGridEntries) return false;
        const auto k = static_cast<size_t>(segCount++);
        segX[k] = x;
        segTop[k] = top;
        segBottom[k] = bottom;
        return true;
    }
};

// The whole part of a coordinate as a grid index. Values far outside the
// grid are held at a bound that is outside it too, so that no conversion
// overflows.
int WholePart(double v) { return static_cast<int>(std::clamp(std::floor(v), -1.0e6, 1.0e6)); }

QString TooManyRules() { return text::kTableTooManyRules.arg(kGridEntries); }

// Draws a solid border of one type on a block. The grid takes a reversed
// block in order; here one whose first column or row lies after its last
// stands for nothing (a short rule inside one column, a rule drawn right to
// left), and draws nothing.
void DrawBlockBorder(GridTable& grid, int col, int row, int col2, int row2, int type) {
    if (col > col2 || row > row2) return;
    grid.blockMode = true;
    grid.block = GridBlock{col, row, col2, row2};
    grid.DrawBorder(grid.block, type, ambrix::BorderStyle::Solid);
}

// Calls f for each record in export, following the "*ExportType" switches.
template <typename F>
void ForExportedRecords(const DrawPage& page, F&& f) {
    int exportType = page.header.exportType;
    for (const DrawRecord& record : page.records) {
        if (const auto* e = std::get_if<ExportTypeRecord>(&record)) {
            exportType = e->exportType;
            continue;
        }
        if (exportType != 0) f(record);
    }
}

// Pass 1: column edges and rule segments from vertical lines and boxes.
QString CollectRules(const DrawPage& page, PageRules& rules) {
    bool full = false;
    ForExportedRecords(page, [&](const DrawRecord& record) {
        if (full) return;
        if (const auto* ln = std::get_if<LineRecord>(&record)) {
            const float x1 = static_cast<float>(ln->x1);
            if (x1 != static_cast<float>(ln->x2)) return;
            full = !rules.AddEdge(x1) ||
                   !rules.AddSegment(x1, static_cast<float>(ln->y1), static_cast<float>(ln->y2));
        } else if (const auto* re = std::get_if<PolygonRecord>(&record)) {
            if (re->points.size() != 4) return;
            const QPointF a = re->points[0], c = re->points[2];
            const float ax = static_cast<float>(a.x()), cx = static_cast<float>(c.x());
            if (ax == cx) return;
            const float top = static_cast<float>(a.y()), bottom = static_cast<float>(c.y());
            full = !rules.AddEdge(ax) || !rules.AddEdge(cx) || !rules.AddSegment(ax, top, bottom) ||
                   !rules.AddSegment(cx, top, bottom);
        }
    });
    if (full) return TooManyRules();

    // The page's right edge closes the last column; it is not counted, and
    // sorts into place with the others.
    const float width = static_cast<float>(page.header.width);
    if (rules.edgeCount > 1) {
        if (rules.edgeCount >= kGridEntries) return TooManyRules();
        rules.edge[static_cast<size_t>(rules.edgeCount)] = width;
    }
    if (rules.segCount > 1) {
        if (rules.segCount >= kGridEntries) return TooManyRules();
        rules.segX[static_cast<size_t>(rules.segCount)] = width;
        rules.segTop[0] = 1.0f;
        rules.segBottom[0] = 72.0f;
    }

    // Entries 0 to count, the one after the last included: without any
    // rule that one is still 0 and sorts before the left edge 1.0.
    const auto edgeEnd = rules.edge.begin() + rules.edgeCount + 1;
    std::sort(rules.edge.begin(), edgeEnd);
    const auto segEntries = static_cast<size_t>(rules.segCount) + 1;
    std::array<size_t, kGridEntries> order{};
    std::iota(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(segEntries), size_t{0});
    std::stable_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(segEntries),
                     [&](size_t i, size_t j) { return rules.segX[i] < rules.segX[j]; });
    const auto segX = rules.segX, segTop = rules.segTop, segBottom = rules.segBottom;
    for (size_t k = 0; k < segEntries; ++k) {
        rules.segX[k] = segX[order[k]];
        rules.segTop[k] = segTop[order[k]];
        rules.segBottom[k] = segBottom[order[k]];
    }

    for (int32_t e = 0; e <= rules.edgeCount; ++e) {
        for (int32_t s = 0; s <= rules.segCount; ++s) {
            if (rules.edge[static_cast<size_t>(e)] == rules.segX[static_cast<size_t>(s)])
                rules.segColumn[static_cast<size_t>(s)] = e;
        }
    }
    return {};
}

// Pass 2: borders and texts into the cells.
QString FillCells(const DrawPage& page, const PageRules& rules, GridTable& grid) {
    const std::span<const float> edges(rules.edge);
    auto column = [&](double x) { return GridIndexFind(static_cast<float>(x), edges, rules.edgeCount); };
    QString error;
    ForExportedRecords(page, [&](const DrawRecord& record) {
        if (!error.isEmpty()) return;
        if (const auto* ln = std::get_if<LineRecord>(&record)) {
            if (ln->pen == kHiddenPen) return;
            const int c1 = column(ln->x1), c2 = column(ln->x2);
            const int r1 = WholePart(ln->y1), r2 = WholePart(ln->y2);
            if (c1 != c2 && r1 != r2) return;  // slanted
            if (c1 != c2)
                DrawBlockBorder(grid, c1, r1, c2 - 1, r2, ambrix::kBorderBottom);
            else
                DrawBlockBorder(grid, c1, r1 + 1, c1, r2, ambrix::kBorderLeft);
        } else if (const auto* re = std::get_if<PolygonRecord>(&record)) {
            // The box spans its first and third corner; fewer points make
            // no box.
            if (re->points.size() < 3) return;
            const QPointF a = re->points[0], c = re->points[2];
            DrawBlockBorder(grid, column(a.x()), WholePart(a.y()) + 1, column(c.x()) - 1, WholePart(c.y()),
                            ambrix::kBorderOutline);
        } else if (const auto* tx = std::get_if<TextRecord>(&record)) {
            if (tx->text.trimmed().isEmpty()) return;
            const int row = WholePart(tx->y);
            const int32_t s = GridCellFind(static_cast<float>(WholePart(tx->x)), static_cast<float>(row),
                                           rules.segX, rules.segTop, rules.segBottom, rules.segCount);
            const auto k = static_cast<size_t>(s);
            const int col = rules.segColumn[k] + 1;
            if (col < 1 || col > grid.cols() || row < 1 || row > grid.rows()) return;
            const double offset = tx->x - std::floor(static_cast<double>(rules.segX[k]));
            if (!(offset <= kMaxCellOffset)) {
                error = text::kTableTextTooFarRight.arg(row);
                return;
            }
            // Left of its segment (before the page's left edge) the text
            // simply starts the cell.
            const int d = static_cast<int>(std::lround(std::max(offset, -kMaxCellOffset)));
            const QString cell = grid.Text(col, row);
            QString placed;
            if (cell.isEmpty())
                placed = offset > 0.0 ? QString(std::max(0, d - 1), u' ') + tx->text : tx->text;
            else
                placed = ambrix::ColumnTextSet(std::max(1, d), cell, tx->text);
            grid.SetText(col, row, placed);
        }
    });
    return error;
}

}  // namespace

int32_t GridIndexFind(float x, std::span<const float> edges, int32_t count) {
    if (edges.empty() || count < 0) return 0;
    const auto last = std::min<size_t>(static_cast<size_t>(count), edges.size() - 1);
    int32_t n = 0;
    for (size_t i = 0; i <= last; ++i) {
        if (edges[i] == 0.0f || edges[i] > x) break;
        ++n;
    }
    return n;
}

int32_t GridCellFind(float x, float y, std::span<const float> segX, std::span<const float> segTop,
                     std::span<const float> segBottom, int32_t count) {
    const size_t size = std::min({segX.size(), segTop.size(), segBottom.size()});
    if (size == 0 || count < 0) return 0;
    const auto last = std::min<size_t>(static_cast<size_t>(count), size - 1);
    int32_t found = 0;
    for (size_t i = 0; i <= last; ++i) {
        if (segX[i] <= x && segTop[i] <= y && y <= segBottom[i]) found = static_cast<int32_t>(i);
        if (segX[i] == 0.0f) break;
    }
    return found;
}

QString PageTableBuild(const DrawPage& page, GridTable& grid, GridRange& range) {
    range = GridRange{};
    PageRules rules;
    QString error = CollectRules(page, rules);
    if (!error.isEmpty()) return error;
    ambrix::SpreadBlockClear(grid, -1, -1, -1, -1);
    // The grid serves page after page: no width of an earlier page stays.
    for (int c = 1; c <= grid.cols(); ++c) {
        const auto k = static_cast<size_t>(c);
        grid.SetColumnWidth(c, c <= rules.edgeCount ? static_cast<double>(rules.edge[k]) -
                                                          static_cast<double>(rules.edge[k - 1])
                                                    : GridTable::kDefaultColumnWidth);
    }
    error = FillCells(page, rules, grid);
    if (!error.isEmpty()) return error;
    range = ambrix::GridUsedRange(grid);
    range.cols = std::max(range.cols, std::min(rules.edgeCount, grid.cols()));
    return {};
}

QString PageTableExport(GridTable& grid, const QString& pageFile, const QString& ext, const QString& target) {
    const QString pageName = QFileInfo(pageFile).fileName();
    DrawPage page;
    if (!ReadDrawPage(pageFile, page)) {
        return page.errorLine > 1 ? text::TablePageBadRecord(pageName, page.errorLine, page.error)
                                  : text::TablePageUnreadable(pageName);
    }
    if (!page.complete()) return text::TablePageBadRecord(pageName, page.errorLine, page.error);
    GridRange range;
    const QString error = PageTableBuild(page, grid, range);
    if (!error.isEmpty()) return text::TablePageFailed(pageName, error);

    if (ext == u".xls" || ext == u".xlsx") return ambrix::WriteGridWorkbook(grid, range, target);
    if (ext == u".htm") return ambrix::WriteGridHtml(grid, range, target, QFileInfo(target).completeBaseName());
    if (ext == u".csv") {
        // The comma-separated text holds the used range only.
        GridTable used = grid;
        used.Resize(range.cols, range.rows);
        return ambrix::SpreadCsvWrite(used, target) ? QString() : text::TableFileNotWritten(target);
    }
    return text::UnsupportedExtension(ext);
}

QString GridPageTableExporter::ExportPage(int, const QString& pageFile, const QString& ext, const QString& target) {
    return PageTableExport(grid_, pageFile, ext, target);
}

GridPageTableExporter& ProgramPageTableExporter() {
    static GridPageTableExporter exporter;
    return exporter;
}

}  // namespace garvel

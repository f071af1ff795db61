// The grid the windows and the page table export work on: a table of cell
// texts with column widths in characters and a border on each edge of each
// cell, plus the block selection the grid procedures act through. It is a
// plain value type (QString texts, plain structs) so that exporters and tests
// can use it without widgets; GridTableModel shows one in a QTableView.
//
// Columns and rows count from 1, as the grid procedures and the exporters
// address them: cell (col, row) with 1 <= col <= cols(), 1 <= row <= rows().
// Reads outside the grid give an empty text; writes outside it are ignored.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <QString>
#include <vector>

namespace ambrix {

enum class BorderStyle : quint8 { None = 0, Solid = 1 };

struct CellBorders {
    BorderStyle left = BorderStyle::None;
    BorderStyle top = BorderStyle::None;
    BorderStyle right = BorderStyle::None;
    BorderStyle bottom = BorderStyle::None;
    bool operator==(const CellBorders&) const = default;
};

// Border types a block takes; left, right, top and bottom apply to every
// cell of the block, outline to the block's own edges.
enum BorderType : int {
    kBorderLeft = 1,
    kBorderRight = 2,
    kBorderTop = 4,
    kBorderBottom = 8,
    kBorderOutline = 16,
};

// A block of cells; -1 in all four bounds means the whole grid.
struct GridBlock {
    int col = -1;
    int row = -1;
    int col2 = -1;
    int row2 = -1;
};

// What a block clear removes: texts and formatting (borders), or texts only.
enum class GridClear { ContentsAndFormatting, TextOnly };

class GridTable {
public:
    static constexpr double kDefaultColumnWidth = 8.0;  // characters

    GridTable() = default;
    GridTable(int cols, int rows) { Resize(cols, rows); }

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    // Keeps what lies inside both the old and the new size.
    void Resize(int cols, int rows);

    QString Text(int col, int row) const;
    void SetText(int col, int row, const QString& text);

    CellBorders Borders(int col, int row) const;
    void SetBorders(int col, int row, const CellBorders& borders);

    double ColumnWidth(int col) const;
    void SetColumnWidth(int col, double characters);

    // The block selection of the grid procedures.
    bool blockMode = false;
    GridBlock block;

    // Draws a border of the given BorderType mask and style on the block
    // (clipped to the grid); a reversed block is taken in order.
    void DrawBorder(const GridBlock& block, int borderTypes, BorderStyle style);
    // Clears the block (clipped to the grid).
    void Clear(const GridBlock& block, GridClear what);

private:
    bool Inside(int col, int row) const { return col >= 1 && col <= cols_ && row >= 1 && row <= rows_; }
    size_t Index(int col, int row) const {
        return static_cast<size_t>(row - 1) * static_cast<size_t>(cols_) + static_cast<size_t>(col - 1);
    }
    // The block as inclusive bounds inside the grid; false when it holds no cell.
    bool Clip(const GridBlock& block, int& c1, int& r1, int& c2, int& r2) const;

    int cols_ = 0;
    int rows_ = 0;
    std::vector<QString> texts_;
    std::vector<CellBorders> borders_;
    std::vector<double> widths_;
};

// Clears a block of the grid: rows and columns from (row, col) to
// (row2, col2), -1 in all four for the whole grid. The grid's block mode is
// as before afterwards. The report program clears contents and formatting;
// the analysis program clears texts only and keeps the cells' formatting.
void SpreadBlockClear(GridTable& grid, int row, int col, int row2, int col2,
                      GridClear what = GridClear::ContentsAndFormatting);

// Writes every row 1 to rows() of the grid as one line: the texts of columns
// 1 to cols() joined by ",", as they are, without quotes; CP932 with CR LF,
// the whole file or nothing. False when it was not written.
bool SpreadCsvWrite(const GridTable& grid, const QString& fileName);

// Shows a GridTable in a view: the cell texts for display. The table must
// outlive the model; call Reset after changing it.
class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridTableModel(const GridTable& table, QObject* parent = nullptr)
        : QAbstractTableModel(parent), table_(&table) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void Reset();

private:
    const GridTable* table_;
};

// Sets the view's column widths from the table's widths in characters of the
// view's font.
void ApplyColumnWidths(QTableView& view, const GridTable& table);

}  // namespace ambrix

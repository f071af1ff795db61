// The item grid and its lists.
#include "item_grid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPalette>
#include <algorithm>

#include "exchange_selection.h"
#include "frmDataChoice.h"

namespace fennor {
namespace {

constexpr int kLevelColumns = 8;
constexpr int kLevelCodes = 7;  // the hourly value and six instantaneous values
constexpr const char16_t* kLevelNames[kLevelColumns] = {u"L5", u"L10", u"L50", u"L90", u"L95", u"Lmax", u"Lmin", u"Leq"};
constexpr const char16_t* kRowNames[kItemGridRows] = {u"大気・気象", u"騒音１", u"騒音２", u"騒音３",
                                                      u"振動",       u"低周波", u"水象"};

// The hundreds do not follow the row order: vibration in row 5 starts at 500, and low frequency in
// row 6 takes the default 300.
int LevelBase(int row) {
    switch (row) {
    case 2: return 0;
    case 3: return 100;
    case 4: return 200;
    case 5: return 500;
    default: return 300;
    }
}

// Rows and columns count from 1 here, and the column limit is the row's own: column 9 is inside
// row 1 but outside row 2.
bool Inside(int row, int col) { return row >= 1 && row <= kItemGridRows && col >= 1 && col <= ItemGridColumns(row); }

QString ItemName(int16_t item) {
    for (const ChoiceItem& c : ChoiceItems())
        if (c.itemNo == item) return QString::fromUtf16(c.text);
    return QString();
}

}  // namespace

// An unknown row has no columns, so loops over it do nothing.
int ItemGridColumns(int row) {
    if (row == 1) return 29;
    if (row >= 2 && row <= 6) return kLevelColumns;
    if (row == 7) return 19;
    return 0;
}

bool ItemGridIsLevelRow(int row) { return row >= 2 && row <= 6; }

// A level cell stands for seven items, ten apart, with the hourly value first: row 3, column 3
// gives 133, 143 and so on to 193. Rows 1 and 7 give one item per cell, and a position outside the
// grid gives an empty list.
std::vector<int16_t> ItemGridCellItems(int row, int col) {
    if (!Inside(row, col)) return {};
    if (row == 1) return {static_cast<int16_t>(col)};
    if (row == 7) return {static_cast<int16_t>(1000 + col)};
    std::vector<int16_t> items;
    for (int k = 0; k < kLevelCodes; ++k) items.push_back(static_cast<int16_t>(LevelBase(row) + 30 + 10 * k + col));
    return items;
}

// Tick values and row locks, shown as check boxes.
class ItemGridModel : public QAbstractTableModel {
public:
    explicit ItemGridModel(QObject* parent) : QAbstractTableModel(parent) { Reset(); }

    // Clears the row locks along with the ticks, so a caller that needs locks has to set them
    // again afterwards.
    void Reset() {
        beginResetModel();
        for (auto& row : values_) row.fill(0);
        locked_.fill(false);
        endResetModel();
    }
    int Value(int row, int col) const { return Inside(row, col) ? values_[Row(row)][Col(col)] : 0; }
    // Anything but 1 is stored as 0. The lock is not looked at, so code can change a locked row;
    // only setData, the user's way in, refuses it.
    void SetValue(int row, int col, int value) {
        if (!Inside(row, col)) return;
        values_[Row(row)][Col(col)] = value == 1 ? 1 : 0;
        const QModelIndex at = index(row - 1, col - 1);
        emit dataChanged(at, at);
    }
    bool Locked(int row) const { return row >= 1 && row <= kItemGridRows && locked_[Row(row)]; }
    // Ticks in the row are kept while it is locked. The whole row is reported as changed, because
    // the lock alters the flags of its cells and the view has to draw them anew.
    void SetLocked(int row, bool locked) {
        if (row < 1 || row > kItemGridRows) return;
        locked_[Row(row)] = locked;
        emit dataChanged(index(row - 1, 0), index(row - 1, kItemGridCols - 1));
    }

    // A table has no child rows, so a valid parent gets 0.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : kItemGridRows;
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : kItemGridCols;
    }
    // Qt's indexes count from 0 and the grid's from 1, hence the added ones. Cells to the right of
    // a short row return nothing and so show no check box.
    QVariant data(const QModelIndex& index, int role) const override {
        const int row = index.row() + 1, col = index.column() + 1;
        if (!Inside(row, col)) return {};
        if (role == Qt::CheckStateRole) return Value(row, col) == 1 ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::ToolTipRole) {
            // Not empty, since Inside has passed; items[0] and, in a level row, items[1] can be
            // read.
            const std::vector<int16_t> items = ItemGridCellItems(row, col);
            if (!ItemGridIsLevelRow(row)) {
                const QString name = ItemName(items[0]);
                return QStringLiteral("ItemNo = %1%2").arg(items[0]).arg(name.isEmpty() ? QString() : u' ' + name);
            }
            // For row 3, column 3 this reads L50, ItemNo = 133, 143～193: the hourly item, then the
            // range of the instantaneous ones.
            return QStringLiteral("%1  ItemNo = %2, %3～%4")
                .arg(QString::fromUtf16(kLevelNames[col - 1]))
                .arg(items.front())
                .arg(items[1])
                .arg(items.back());
        }
        return {};
    }
    // A click on a check box arrives here through the view's delegate; returning false leaves the
    // tick as it was.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        const int row = index.row() + 1, col = index.column() + 1;
        if (role != Qt::CheckStateRole || !Inside(row, col) || Locked(row)) return false;
        SetValue(row, col, value.toInt() == Qt::Checked ? 1 : 0);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        const int row = index.row() + 1, col = index.column() + 1;
        if (!Inside(row, col)) return Qt::NoItemFlags;
        if (Locked(row)) return Qt::ItemNeverHasChildren;  // greyed, takes no ticks
        return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole) return {};
        if (orientation == Qt::Horizontal) return section + 1;
        return section >= 0 && section < kItemGridRows ? QString::fromUtf16(kRowNames[section]) : QVariant();
    }

private:
    static size_t Row(int row) { return static_cast<size_t>(row - 1); }
    static size_t Col(int col) { return static_cast<size_t>(col - 1); }

    // Each row has the full width, but SetValue never writes past a short row's own columns, so
    // the rest stays 0.
    std::array<std::array<int, kItemGridCols>, kItemGridRows> values_{};
    std::array<bool, kItemGridRows> locked_{};
};

ItemGrid::ItemGrid(QWidget* parent) : QTableView(parent) {
    model_ = new ItemGridModel(this);
    setModel(model_);
    setSelectionMode(QAbstractItemView::NoSelection);
    // This stops editors from opening, not ticking: the delegate handles check box clicks without
    // an edit trigger.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::StrongFocus);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const QFontMetrics fm(font());
    const int width = std::max(fm.horizontalAdvance(QStringLiteral("29")) + 10, 24);
    horizontalHeader()->setDefaultSectionSize(width);
    horizontalHeader()->setMinimumSectionSize(width);
    verticalHeader()->setDefaultSectionSize(fm.height() + 6);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The whole grid in sight: seven rows of 29 columns.
    resizeColumnsToContents();
    // Summed only after the columns have their final widths. With both scroll bars off, a size too
    // small would put cells out of reach.
    int w = verticalHeader()->sizeHint().width() + 2 * frameWidth();
    for (int c = 0; c < kItemGridCols; ++c) w += columnWidth(c);
    const int h = horizontalHeader()->sizeHint().height() + kItemGridRows * rowHeight(0) + 2 * frameWidth();
    setFixedSize(w, h);
}

int ItemGrid::Value(int row, int col) const { return model_->Value(row, col); }
void ItemGrid::SetValue(int row, int col, int value) { model_->SetValue(row, col, value); }
bool ItemGrid::RowLocked(int row) const { return model_->Locked(row); }
void ItemGrid::SetRowLocked(int row, bool locked) { model_->SetLocked(row, locked); }
void ItemGrid::Reset() { model_->Reset(); }

namespace {

// Collects the items of the cells that take accepts, row by row and from left to right, replacing
// what the list held. At kExchangeItemsMax further items are dropped without notice, which can cut
// a level cell's seven items short.
template <class Take>
int16_t Walk(std::vector<int16_t>& items, Take take) {
    items.clear();
    for (int row = 1; row <= kItemGridRows; ++row)
        for (int col = 1; col <= ItemGridColumns(row); ++col)
            if (take(row, col))
                for (int16_t item : ItemGridCellItems(row, col))
                    if (static_cast<int>(items.size()) < kExchangeItemsMax) items.push_back(item);
    return static_cast<int16_t>(items.size());
}

}  // namespace

// A locked level row gives nothing even if ticks remain in it, while ticks in rows 1 and 7 count
// whether locked or not.
int16_t ItemGridCheckedGet(const ItemGrid& grid, std::vector<int16_t>& items) {
    return Walk(items, [&](int row, int col) {
        if (grid.Value(row, col) != 1) return false;
        return !ItemGridIsLevelRow(row) || !grid.RowLocked(row);
    });
}

// Ticks play no part here, and a lock excludes any row, rows 1 and 7 included.
int16_t ItemGridEnabledGet(const ItemGrid& grid, std::vector<int16_t>& items) {
    return Walk(items, [&](int row, int) { return !grid.RowLocked(row); });
}

// Only adds ticks: cells whose items are not listed keep their state, so a fresh selection needs
// Reset first. Locked level rows are passed over.
void ItemGridMark(ItemGrid& grid, const std::vector<int16_t>& items) {
    for (int row = 1; row <= kItemGridRows; ++row) {
        if (ItemGridIsLevelRow(row) && grid.RowLocked(row)) continue;
        for (int col = 1; col <= ItemGridColumns(row); ++col) {
            const std::vector<int16_t> cell = ItemGridCellItems(row, col);
            // One listed item is enough to tick a level cell. A list with 153 alone ticks row 3,
            // column 3, and ItemGridCheckedGet then returns all seven items from 133 to 193.
            const bool listed = std::any_of(cell.begin(), cell.end(), [&](int16_t item) {
                return std::find(items.begin(), items.end(), item) != items.end();
            });
            if (listed) grid.SetValue(row, col, 1);
        }
    }
}

}  // namespace fennor

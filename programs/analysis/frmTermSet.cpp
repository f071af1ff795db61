// The exclusion table window.
#include "frmTermSet.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "chart_texts.h"
#include "common_texts.h"
#include "graph_condition.h"
#include "message_sink.h"

namespace hollet {
namespace {
// The window never gets smaller than this (twips, 15 to a pixel).
constexpr int kMinWidth = 6135;
constexpr int kMinHeight = 4605;
constexpr int kTwips = 15;
}  // namespace

frmTermSet::frmTermSet(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmTermSet"));
    // In pixels this is 6135 / 15 = 409 by 4605 / 15 = 307.
    setMinimumSize(kMinWidth / kTwips, kMinHeight / kTwips);

    vaSpread1_ = new QTableWidget(0, 24, this);
    vaSpread1_->setObjectName(QStringLiteral("vaSpread1"));
    QStringList hours;
    for (int c = 1; c <= 24; ++c) hours.append(QString::number(c));
    vaSpread1_->setHorizontalHeaderLabels(hours);
    // The hours share the width; the table never makes them narrower than
    // their tick boxes.
    vaSpread1_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    vaSpread1_->horizontalHeader()->setMinimumSectionSize(22);
    vaSpread1_->verticalHeader()->setDefaultSectionSize(22);
    vaSpread1_->setSelectionMode(QAbstractItemView::NoSelection);
    vaSpread1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A click anywhere in a cell, or the space bar on the current cell,
    // turns it over (the cells are not user-checkable, so the box does not
    // turn it a second time).
    const auto toggle = [this](int row, int column) {
        // Without a current cell the shortcut passes -1 for row and column; item() then returns
        // null and nothing is turned over.
        QTableWidgetItem* cell = vaSpread1_->item(row, column);
        if (cell != nullptr) cell->setCheckState(cell->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    };
    connect(vaSpread1_, &QTableWidget::cellClicked, this, toggle);
    // The widget context limits the shortcut to the table having the focus, so the space bar still
    // presses the buttons.
    auto* space = new QShortcut(QKeySequence(Qt::Key_Space), vaSpread1_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(space, &QShortcut::activated, this,
            [this, toggle] { toggle(vaSpread1_->currentRow(), vaSpread1_->currentColumn()); });

    auto* Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* bar = new QHBoxLayout(Picture1);
    auto* Picture2 = new QWidget(Picture1);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    auto* buttons = new QHBoxLayout(Picture2);
    buttons->setContentsMargins(0, 0, 0, 0);
    const QString captions[] = {text::kStore, text::kCancel};
    for (int i = 0; i < 2; ++i) {
        cmdOKCancel_[i] = new QPushButton(captions[i], Picture2);
        cmdOKCancel_[i]->setObjectName(QStringLiteral("cmdOKCancel%1").arg(i));
        cmdOKCancel_[i]->setMinimumWidth(100);
        buttons->addWidget(cmdOKCancel_[i]);
        // The index is captured by value and decides the action in OnButton: 0 stores, 1 cancels.
        connect(cmdOKCancel_[i], &QPushButton::clicked, this, [this, i] { OnButton(i); });
    }
    bar->addStretch(1);
    bar->addWidget(Picture2);
    bar->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(vaSpread1_, 1);
    column->addWidget(Picture1);
    resize(760, 420);
}

// The index picks more than the caption: OnButton passes it to DataSet to choose the mask that is
// written.
void frmTermSet::TitleSet(int index) {
    if (index == 0) setWindowTitle(text::kHourTableCaption);
    if (index == 1) setWindowTitle(text::kDayTableCaption);
    titleNo_ = index;
}

// Makes one row per day, both ends included: 1 to 3 March gives 2 + 1 = 3 rows. An invalid date or
// an end before the start gives none, and longer periods are cut at kMaxPeriodDays. All cells
// start unticked, so DataSet with pType 0 has to follow for the mask to be shown.
void frmTermSet::TableSet(const QDate& start, const QDate& end) {
    // Remembered so that DataSet can tell whether the rows still stand for the mask's days.
    start_ = start;
    const qint64 days = start.isValid() && end.isValid() ? start.daysTo(end) + 1 : 0;
    const int rows = static_cast<int>(std::clamp<qint64>(days, 0, kMaxPeriodDays));
    vaSpread1_->setRowCount(rows);
    QStringList headers;
    for (int r = 0; r < rows; ++r) {
        headers.append(start.addDays(r).toString(QStringLiteral("yy/MM/dd")));
        for (int c = 0; c < 24; ++c) {
            auto* cell = new QTableWidgetItem;
            cell->setFlags(Qt::ItemIsEnabled);
            cell->setCheckState(Qt::Unchecked);
            // The table takes ownership of the cell and deletes the one that was there before.
            vaSpread1_->setItem(r, c, cell);
        }
    }
    vaSpread1_->setVerticalHeaderLabels(headers);
}

int frmTermSet::MaxRows() const { return vaSpread1_->rowCount(); }

// Rows and columns count from 1 here, unlike in the table widget. A cell that does not exist reads
// as not excluded.
QString frmTermSet::CellValue(int row, int column) const {
    const QTableWidgetItem* cell = vaSpread1_->item(row - 1, column - 1);
    return cell != nullptr && cell->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
}

void frmTermSet::SetCellValue(int row, int column, bool excluded) {
    QTableWidgetItem* cell = vaSpread1_->item(row - 1, column - 1);
    if (cell != nullptr) cell->setCheckState(excluded ? Qt::Checked : Qt::Unchecked);
}

QPushButton* frmTermSet::button(int index) const { return index == 0 || index == 1 ? cmdOKCancel_[index] : nullptr; }

// With pType 0 the mask is copied into the table, with 1 the table into the mask; other values do
// nothing and return true. False means that the period no longer matches and the mask was left
// untouched.
bool frmTermSet::DataSet(int index, int pType) {
    PeriodMasks& masks = ChartMasks();
    ExclusionMask& mask = masks.Mask(index);
    const int rows = MaxRows();
    if (pType == 0) {
        // The rows the mask holds; a row beyond it shows nothing excluded.
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= 24; ++c) {
                // The mask lies flat, 24 elements to a day: row 2, column 1 is element 24.
                const size_t i = static_cast<size_t>(r - 1) * 24 + (c - 1);
                // The mask's last element is never taken for an hour: a size of 49 allows i up to
                // 47, which is two full days.
                SetCellValue(r, c, i + 1 < mask.size() && mask[i] != kIncluded);
            }
        return true;
    }
    if (pType != 1) return true;
    // After the period changed, the rows stand for other days than the
    // mask's elements: storing them would exclude the wrong hours.
    if (start_ != masks.start || rows != masks.MaskDays(index)) return false;
    // Every cell is written, not just the ticked ones, so removing a tick also lifts an earlier
    // exclusion.
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= 24; ++c)
            mask[static_cast<size_t>(r - 1) * 24 + (c - 1)] =
                CellValue(r, c) == QLatin1String("1") ? kExcluded : kIncluded;
    return true;
}

void frmTermSet::OnButton(int index) {
    if (index == 0) {
        // If storing is refused, the window stays open with its ticks and stored() is not sent.
        if (!DataSet(titleNo_, 1)) {
            ambrix::ShowMessage(text::kTableOutdated, ambrix::MessageIcon::Warning, ambrix::MessageButtons::Ok, this);
            return;
        }
        // Sent after the mask has been written, so a receiver already finds the new exclusions.
        emit stored();
        close();
    } else {
        // Cancelling leaves the mask as it was; the error number records that the window was
        // closed this way.
        errNumber_ = ambrix::kCancelErrNumber;
        close();
    }
}

}  // namespace hollet

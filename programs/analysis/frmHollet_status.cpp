// The main window's data-file status tab ("DBView"): its controls, the mode
// box and the filling of the grids from db_status.
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "db_status.h"
#include "file_utils.h"
#include "frmHollet.h"
#include "host_bridge.h"
#include "hollet_texts.h"
#include "station_table.h"

namespace hollet {
namespace {

// The months' columns fill the grid's width evenly, and each is at least as
// wide as its widest text (a date and time, "－ － － － "): such a grid
// scrolls sideways rather than cut a text. The user may widen a column.
void StatusColumnsFit(QTableWidget* view) {
    const int even = view->viewport()->width() / std::max(1, view->columnCount());
    view->resizeColumnsToContents();
    for (int c = 0; c < view->columnCount(); ++c) view->setColumnWidth(c, std::max(even, view->columnWidth(c)));
}

// Fits a grid's columns again whenever its width changes. It lives on the
// grid's viewport, so that it goes with it.
class StatusColumnsFitter : public QObject {
public:
    explicit StatusColumnsFitter(QTableWidget* view) : QObject(view->viewport()), view_(view) {
        view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && watched == parent()) StatusColumnsFit(view_);
        return QObject::eventFilter(watched, event);
    }

private:
    QTableWidget* view_;
};

QTableWidget* StatusView(QWidget* parent, int index) {
    auto* view = new QTableWidget(0, kStatusMonths, parent);
    view->setObjectName(QStringLiteral("vaSpread2%1").arg(index));
    QStringList months;
    for (int m = 1; m <= kStatusMonths; ++m) months << QStringLiteral("%1月").arg(m);
    view->setHorizontalHeaderLabels(months);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    new StatusColumnsFitter(view);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height of the design's grid (19.77 points) at the screen's 96 dpi.
    view->verticalHeader()->setDefaultSectionSize(26);
    return view;
}

// Restores the normal pointer however the filling ends.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

void frmHollet::BuildStatusPanel(QWidget* panel) {
    auto* column = new QVBoxLayout(panel);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(text::kStatusLabels[0], panel));
    top->addWidget(stationBoxes_[1], 1);
    top->addSpacing(12);
    top->addWidget(new QLabel(QStringLiteral("測定年："), panel));
    top->addWidget(DateBoxWithUpDown(10, panel));
    top->addSpacing(12);
    top->addWidget(new QLabel(QStringLiteral("データ種別："), panel));
    top->addWidget(dataTypes_[1]);
    top->addStretch(1);
    column->addLayout(top);

    auto* mode = new QHBoxLayout;
    mode->addWidget(new QLabel(text::kStatusLabels[1], panel));
    procType_ = new QComboBox(panel);
    procType_->setObjectName(QStringLiteral("csbProcType"));
    for (const QString& m : text::kStatusModes) procType_->addItem(m);
    procType_->setMinimumWidth(160);
    mode->addWidget(procType_);
    mode->addStretch(1);
    column->addLayout(mode);

    column->addWidget(new QLabel(text::kStatusLabels[2], panel));
    statusStack_ = new QStackedWidget(panel);
    for (int k = 0; k < 2; ++k) {
        statusViews_[static_cast<size_t>(k)] = StatusView(statusStack_, k);
        statusStack_->addWidget(statusViews_[static_cast<size_t>(k)]);
    }
    statusGrids_[1] = StatusItemGrid();
    StatusGridShow(1);
    column->addWidget(statusStack_, 1);
}

QTableWidget* frmHollet::StatusGridShown() const { return qobject_cast<QTableWidget*>(statusStack_->currentWidget()); }

void frmHollet::StatusGridShow(int index) {
    const StatusGrid& grid = statusGrids_[static_cast<size_t>(index)];
    QTableWidget* view = statusViews_[static_cast<size_t>(index)];
    const int rows = grid.cells.rows();
    view->setRowCount(rows);
    view->setVerticalHeaderLabels(grid.rowHeaders);
    for (int r = 1; r <= rows; ++r) {
        for (int m = 1; m <= kStatusMonths; ++m) {
            QTableWidgetItem* cell = view->item(r - 1, m - 1);
            if (cell == nullptr) {
                cell = new QTableWidgetItem;
                cell->setTextAlignment(Qt::AlignCenter);
                view->setItem(r - 1, m - 1, cell);
            }
            cell->setText(grid.cells.Text(m, r));
            // The whole text, also where the user narrowed its column.
            cell->setToolTip(cell->text());
        }
    }
    StatusColumnsFit(view);
}

void frmHollet::csbProcType_Click() {
    const int mode = procType_->currentIndex();
    const bool itemModes = mode == kStatusItems || mode == kStatusQuarters;
    statusStack_->setCurrentIndex(itemModes ? 1 : 0);
    dataTypes_[1]->setEnabled(itemModes);
    const bool yearBox = mode == kStatusWritten || itemModes;
    dates_[10]->setEnabled(yearBox);
    updowns_[10]->setEnabled(yearBox);
    CheckDBChange();
}

void frmHollet::CheckDBChange() {
    if (procType_ == nullptr) return;
    const int p = stationBoxes_[1]->currentIndex();
    const ambrix::StationTable& stations = ambrix::Stations();
    if (p <= 0 || p > stations.count || p >= static_cast<int>(stations.records.size())) return;
    // Every name and key takes the station's number, which need not be its
    // place in the list.
    const ambrix::StationEntry& station = stations.records[static_cast<size_t>(p)];
    const int number = station.stationNumber();
    const double yearValue = ambrix::ValueConv(dates_[10]->text(), 0).toDouble();
    const auto year = static_cast<int16_t>(std::clamp(yearValue, -32768.0, 32767.0));
    const int kind = dataTypes_[1]->currentIndex();

    WaitCursor wait;
    switch (procType_->currentIndex()) {
        case kStatusKinds: {
            // A station without a start date has no years to show.
            const int startYear = station.measureStart.isValid() ? station.measureStart.date().year() : 0;
            const int current = CurrentYear ? CurrentYear() : QDate::currentDate().year();
            KindsFill(statusGrids_[0], number, startYear, current);
            StatusGridShow(0);
            break;
        }
        case kStatusWritten:
            WrittenFill(statusGrids_[0], number, year);
            StatusGridShow(0);
            break;
        case kStatusItems:
        case kStatusQuarters: {
            // The grid marks a damaged month itself: the library's notice
            // of it would only repeat that.
            ambrix::DamagedFileNoticeHold hold;
            ItemsFill(statusGrids_[1], number, year, kind, procType_->currentIndex() == kStatusQuarters);
            hold.Take();
            StatusGridShow(1);
            break;
        }
        default:
            break;
    }
}

}  // namespace hollet

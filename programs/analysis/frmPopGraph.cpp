// A pop-up day graph.
#include "frmPopGraph.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "damaged_months.h"
#include "day_graph.h"
#include "frmHollet.h"
#include "station_table.h"

namespace hollet {
namespace {

// The window's size when it opens, which is also its smallest.
constexpr int kDesignWidth = 640;
constexpr int kDesignHeight = 260;

}  // namespace

// The main window is the parent, so it destroys this window with itself; closing destroys it
// earlier. Nothing is drawn here, which leaves the caller time to fill in the public fields before
// the first show.
frmPopGraph::frmPopGraph(frmHollet* owner) : QWidget(owner, Qt::Window), owner_(owner) {
    setObjectName(QStringLiteral("frmPopGraph"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    grid_ = DayGridCreate(this);
    column->addWidget(grid_);
    graph_ = new DayGraph(this);
    graph_->setObjectName(QStringLiteral("picGraphFrame"));
    column->addWidget(graph_, 1);
    connect(graph_, &DayGraph::resetClicked, this, [this] { cmdGraphReset_Click(); });
    connect(graph_, &DayGraph::maxScaleChanged, this, [this](int delta) { updMaxScale_Change(delta); });
    resize(kDesignWidth, kDesignHeight);
    minSize_ = size();
    setMinimumSize(minSize_);
}

void frmPopGraph::TimeGraphSet() {
    const ambrix::StationTable& stations = ambrix::Stations();
    // Positions count from 1, so the default 0 draws nothing.
    if (staNo < 1 || staNo > stations.count || staNo >= static_cast<int>(stations.records.size())) return;
    const ambrix::StationEntry& station = stations.records[static_cast<size_t>(staNo)];
    DataKey key{};
    key.station = static_cast<int16_t>(station.stationNumber());
    key.kind = FileFlg;
    key.startYear = static_cast<int16_t>(BasDate.year());
    key.startMonth = static_cast<int16_t>(BasDate.month());
    key.startDay = static_cast<int16_t>(BasDate.day());
    // The day's midnight is compared with the start: a station started at 10:00 has that same day
    // marked as before its start.
    const bool beforeStart = BasDate.isValid() && station.measureStart.isValid() &&
                             QDateTime(BasDate, QTime(0, 0), Qt::UTC) < station.measureStart;
    const SubItems sub = SubItemSet(ItemNo, ItemFlag1, ItemFlag2, DataMinMax == 1);
    DamagedMonthReport damaged(this);
    DayMonthsAdd(damaged, key, ItemNo);
    DayData day;
    TimeDataRead(ItemNo, sub, key, day);
    // The flag is cleared only if DayShow returns true; otherwise the next drawing gets it again.
    if (DayShow(ItemNo, sub, day, beforeStart, ItmChgFlg != 0, grid_, graph_)) ItmChgFlg = 0;
    damaged.Report();
}

void frmPopGraph::cmdGraphReset_Click() {
    graph_->lblYAxis(0)->setText(QStringLiteral("0"));
    graph_->lblYAxis(1)->setText(QStringLiteral("0"));
    TimeGraphSet();
}

// The step is not used; the day is simply read and drawn again.
void frmPopGraph::updMaxScale_Change(int) { TimeGraphSet(); }

void frmPopGraph::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window can be shown repeatedly, but this first drawing must happen once.
    if (loaded_) return;
    // The first drawing, once the window has its size.
    loaded_ = true;
    frmHollet::vaSpread_Resize(grid_, 12);
    TimeGraphSet();
}

void frmPopGraph::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Resize events before the first show are left to showEvent, and a minimized window has
    // nothing to draw.
    if (!loaded_ || isMinimized()) return;
    frmHollet::vaSpread_Resize(grid_, 12);
    TimeGraphSet();
}

void frmPopGraph::closeEvent(QCloseEvent* event) {
    // The owner must drop this window by its WinID now, because the object is deleted after
    // closing.
    if (owner_ != nullptr) owner_->PopDwWindow(WinID);
    event->accept();
}

}  // namespace hollet

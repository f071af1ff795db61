// A pop-up day graph: a window of its own that keeps one day of one
// station, data kind, item and sub-item on screen as the day tab showed it
// when the window opened, with its own y range. It reads the day again
// whenever it is resized or its range buttons are used, and never follows
// the main window.
#pragma once

#include <QDate>
#include <QSize>
#include <QWidget>
#include <cstdint>

class QTableWidget;

namespace hollet {

class DayGraph;
class frmHollet;

class frmPopGraph : public QWidget {
    Q_OBJECT

public:
    explicit frmPopGraph(frmHollet* owner);

    // Set by the main window before the window is shown.
    int16_t WinID = 0;
    int16_t staNo = 0;    // position in the station table
    int16_t ItemNo = 0;   // the item's ItemNo
    int16_t FileFlg = 0;  // DataKind
    QDate BasDate;
    int16_t DataMinMax = 0;
    int16_t ItemFlag1 = 0;
    int16_t ItemFlag2 = 0;
    int16_t ItmChgFlg = 0;

    // Reads and draws the day.
    void TimeGraphSet();
    void cmdGraphReset_Click();
    void updMaxScale_Change(int delta);

    QTableWidget* vaSpread1() const { return grid_; }
    DayGraph* picGraphFrame() const { return graph_; }
    QSize minimumLoadSize() const { return minSize_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    frmHollet* owner_;
    QTableWidget* grid_ = nullptr;
    DayGraph* graph_ = nullptr;
    QSize minSize_;
    bool loaded_ = false;
};

}  // namespace hollet

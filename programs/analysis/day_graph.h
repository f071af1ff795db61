// The picture of a day, shared by the day tab and the pop-up day graphs: the
// 12 x 2 value grid ("ＡＭ" and "ＰＭ" rows) and the graph frame with the
// 24-hour line, the instantaneous bars, the wind-arrow strip, the hour axis,
// the y range labels with their up-down button and reset button. Drawn on
// the chart canvas of the shared modules, in canvas units of one pixel.
#pragma once

#include <QTableWidget>
#include <QWidget>
#include <cstdint>

#include "day_view.h"

class QLabel;
class QToolButton;

namespace ambrix {
class ChartView;
}

namespace hollet {

// Spreads a grid's width over its first col columns.
void SpreadColumns(QTableWidget* grid, int col);

// The value grid: 2 rows, 12 columns, spread over its width whenever it is
// resized.
QTableWidget* DayGridCreate(QWidget* parent);

// The grid's cells are real numbers with decimals (items above 999) or
// integers, both no smaller than -999, over the block from (row, col) to
// (row2, col2), 1-based.
void SSCellType(QTableWidget* grid, int row, int col, int row2, int col2, int16_t itm, double cast);

class DayGraph : public QWidget {
    Q_OBJECT

public:
    explicit DayGraph(QWidget* parent = nullptr);

    // 0 the top, 1 the bottom of the y range; their numbers are the range
    // remembered between drawings.
    QLabel* lblYAxis(int index) const { return index == 0 ? top_ : bottom_; }
    QToolButton* updMaxScale(bool up) const { return up ? up_ : down_; }
    QToolButton* cmdGraphReset() const { return reset_; }
    ambrix::ChartView* chart() const { return chart_; }

    // Steps the top label by one step of its range (the up-down's click).
    void MaxScaleStep(int delta);

    // The hour labels: items above 30 count hours 0 to 23, the air items
    // (the display day) 1 to 24.
    void HourAxisSet(int16_t item);
    // Empties the graph and the strip.
    void GraphClear();
    void StripClear();
    // The line of the item values, the bars when maximum and minimum are
    // both read, and the wind strip when there is a wind item.
    void GraphDraw(const DayData& day, const SubItems& sub, DayRange range);
    void StripShow(bool shown);

    // Canvas rectangles of the parts, for tests and screenshots.
    QRectF GraphRect() const;
    QRectF StripRect() const;

signals:
    void resetClicked();
    void maxScaleChanged(int delta);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayoutCanvas();

    ambrix::ChartView* chart_ = nullptr;
    QLabel* top_ = nullptr;
    QLabel* bottom_ = nullptr;
    QLabel* rangeLabel_ = nullptr;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    QToolButton* reset_ = nullptr;
};

// Draws a day in grid and graph (steps shared by both windows): the grid's
// values and colour, the hour axis, the range (from the labels' remembered
// range unless itemChanged) and the graph. False when the day has no valid
// value: the graph and strip are then empty and the labels unchanged.
bool DayShow(int16_t item, const SubItems& sub, const DayData& data, bool beforeStart, bool itemChanged,
             QTableWidget* grid, DayGraph* graph);

}  // namespace hollet

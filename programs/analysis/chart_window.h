// What the two chart windows share: the chart control in a panel with
// scroll bars, the toolbar (save, print, help, end), the window's sizes, the
// captions of the kinds both name alike, and the report of closing to the
// window that opened it. The designs on the chart control and the captions
// that differ are the subclasses' (frmDayList.h, frmWind.h).
//
// Sizes the window's arithmetic gives in twips are kept as pixels here (15
// twips to a pixel).
#pragma once

#include <QMainWindow>
#include <QString>

#include "chart/chart_view.h"

class QAction;
class QScrollBar;
class QToolBar;

namespace hollet {

inline constexpr int kTwipsPerPixel = 15;
// Zoom modes of the chart against the printer's page.
inline constexpr double kChartZoom[] = {0.5, 0.7, 1.0};

// The size of a saved picture (BMP, JPEG) of a chart: its sheet at 150
// dots per inch, text in the sheet's proportion as when it is printed (the
// window's own view enlarges the text to stay legible on the screen).
QSize ChartPictureSize(const ambrix::ChartCanvas& canvas);

// What a chart window puts on the shared frame.
struct ChartWindowDesign {
    QString objectName;
    // The caption until a kind is set.
    QString caption;
    // Draws the window's design, the named items the builders change.
    void (*build)(ambrix::ChartCanvas& canvas);
};

class ChartWindow : public QMainWindow {
    Q_OBJECT

public:
    ~ChartWindow() override;

    // Sets the caption of the kind (where the window has one) and keeps
    // the kind.
    void TitleSet(int kind);
    int Kind() const { return kind_; }

    // 0 saves the chart to ChosenFileName(), 1 prints it; other values do
    // nothing. Empty when done or cancelled, else what failed (the window
    // has shown it).
    QString OutPut(int index);

    // The file name of the last save dialog, shared by every chart window.
    static QString& ChosenFileName();

    // Sizes the chart from the printer's page by the zoom mode, enables the
    // scroll bars the chart needs, then sets their ranges.
    void PreView_WindowSet();
    void PreView_ScrolBarSet();
    int zoomMode = 0;

    // The error number of the last print: kCancelErrNumber when it was
    // cancelled, else 0.
    int errNumber() const { return errNumber_; }

    ambrix::ChartView& Chart() { return *cbgPreView_; }
    ambrix::ChartCanvas& Canvas() { return cbgPreView_->canvas(); }
    QAction* button(const QString& key) const;
    QWidget* viewport() const { return pnlViewor_; }
    QScrollBar* horizontalBar() const { return hscViewor_; }
    QScrollBar* verticalBar() const { return vscViewor_; }

signals:
    // The window is closing, whatever closed it: the opener marks the kind
    // closed.
    void chartClosed(int kind);

protected:
    // The frame with the window's design drawn on the chart, the window at
    // its first size and the chart sized from the printer's page.
    ChartWindow(const ChartWindowDesign& design, QWidget* parent);
    // The caption of a kind; empty leaves the caption as it is. Kinds 1 to
    // 4 read the same in every chart window.
    virtual QString CaptionOf(int kind) const;

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnToolbar(const QString& key);
    QString SaveChart();
    QString PrintChart();

    int kind_ = 0;
    int errNumber_ = 0;
    bool closedReported_ = false;
    QToolBar* Toolbar1_ = nullptr;
    QWidget* pnlViewor_ = nullptr;
    ambrix::ChartView* cbgPreView_ = nullptr;
    QScrollBar* hscViewor_ = nullptr;
    QScrollBar* vscViewor_ = nullptr;
};

}  // namespace hollet

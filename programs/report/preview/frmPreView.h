// The preview window: one report page at a time on its chart control, with
// three zoom levels, scroll bars, panning with the mouse, a page slider and
// page buttons. It is also the page engine of the output runs: in batch mode
// each DataSet call sets up, draws and saves or prints one page. Drawing a
// page is page_renderer.h's; a table file of a page is the table export's.
//
// Sizes are kept in twips (15 to a pixel) as the window's arithmetic is
// written in them; widgets are placed in pixels.
#pragma once

#include <QMainWindow>
#include <QPoint>

#include "chart/chart_view.h"
#include "chart/picture_save_queue.h"
#include "page_renderer.h"

class QAction;
class QLabel;
class QScrollBar;
class QSlider;
class QToolBar;

namespace garvel {

class PagePrinter;

inline constexpr int kTwipsPerPixel = 15;

class frmPreView : public QMainWindow, public PageHost {
    Q_OBJECT

public:
    explicit frmPreView(QWidget* parent = nullptr);
    ~frmPreView() override;

    // 0 interactive, 1 batch: every DataSet call sets up and draws its page.
    // Setting it also restarts the count of printed pages.
    int ActionMode() const { return actionMode_; }
    void SetActionMode(int mode);

    // 0 saves the current page to the output file, 1 shows it, 2 prints it;
    // other values do nothing. Empty when done, else what failed, naming the
    // file or the printer (the caller reports it).
    QString DataSet(int index);

    // 0 landscape, 1 portrait; other values keep the page box.
    void PaperOrientation(int orientation);
    void PreViewScale(int level);
    // 0 normal caption and pointer, 1 busy; other values nothing.
    void TitleSet(int state);
    void PreView_WindowSet();
    void PreView_ScrolBarSet();

    int prvScopeLvl = 0;  // zoom level 0, 1 or 2

    // PageHost
    ambrix::ChartView& PageChart() override { return *cbgPreView_; }
    void SetPaperOrientation(int orientation) override { PaperOrientation(orientation); }
    QString PageFolder() const override;
    // The folder of the page files; empty uses the job's work folder.
    void SetPageFolder(const QString& folder) { pageFolder_ = folder; }

    // The printer of DataSet 2; nullptr uses the program's printer. Not owned.
    void SetPagePrinter(PagePrinter* printer) { printer_ = printer; }
    // In batch mode, where DataSet 0 saves a page's picture (BMP or JPEG):
    // the page is drawn here and handed to the queue, and its save failure
    // comes from the queue, not from DataSet. nullptr saves at once. Not owned.
    void SetPictureQueue(ambrix::PictureSaveQueue* queue) { pictureQueue_ = queue; }

    // State the window shows, for its callers and tests.
    int printedPages() const { return printedPages_; }
    int screenFontRate() const { return screenFontRate_; }
    QSize pageBoxTwips() const { return QSize(pageBoxWidth_, pageBoxHeight_); }
    int printerOrientation() const { return printerOrientation_; }
    QWidget* viewport() const { return pnlViewor_; }
    QWidget* picture() const { return picPreView_; }
    QScrollBar* horizontalBar() const { return hscViewor_; }
    QScrollBar* verticalBar() const { return vscViewor_; }
    QSlider* slider() const { return Slider1_; }
    QLabel* shownPageLabel() const { return lblNum_; }
    QLabel* pageCountLabel() const { return lblMax_; }
    QAction* button(const QString& key) const;

signals:
    // 1 after every accepted resize, 0 when the window closes.
    void previewFlagChanged(int flag);
    // The toolbar's "Save" and "Print": the main window may start its own
    // file output or print run from them.
    void saveRequested();
    void printRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OnToolbar(const QString& key);
    void OnSlider(int value);
    void ShowPage(int page);
    QString SavePage();
    QString PrintPage();
    int ZoomFactor() const;

    int actionMode_ = 0;
    int printedPages_ = 0;
    int pageBoxWidth_ = 9975;
    int pageBoxHeight_ = 7005;
    int printerOrientation_ = 2;
    int screenFontRate_ = 55;
    bool dragging_ = false;
    QPoint dragStart_;  // twips
    QString pageFolder_;
    PagePrinter* printer_ = nullptr;
    ambrix::PictureSaveQueue* pictureQueue_ = nullptr;

    QToolBar* Toolbar1_ = nullptr;
    QSlider* Slider1_ = nullptr;
    QLabel* lblNum_ = nullptr;
    QLabel* lblMax_ = nullptr;
    QWidget* pnlViewor_ = nullptr;
    QWidget* picPreView_ = nullptr;
    ambrix::ChartView* cbgPreView_ = nullptr;
    QScrollBar* hscViewor_ = nullptr;
    QScrollBar* vscViewor_ = nullptr;
};

}  // namespace garvel

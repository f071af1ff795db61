// The preview window: its controls, zoom and scrolling arithmetic, page
// stepping, and saving and printing pages for the output runs.
#include "frmPreView.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSlider>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

#include "chart/chart_output.h"
#include "default_job.h"
#include "chart/emf_surface.h"
#include "file_utils.h"
#include "message_sink.h"
#include "output_run.h"
#include "page_printer.h"
#include "page_state.h"
#include "page_table_export.h"
#include "printer_select.h"
#include "program_start.h"
#include "report_texts.h"

namespace garvel {
namespace {

// Page box of a landscape page at zoom level 0, in twips; portrait swaps it.
constexpr int kPageBoxLong = 9975;
constexpr int kPageBoxShort = 7005;
// The window never gets smaller than this (twips).
constexpr int kMinWindowWidth = 7725;
constexpr int kMinWindowHeight = 6390;
// Where the picture sits in the viewport, and the margin a scroll range adds.
constexpr int kPictureInset = 30;
constexpr int kScrollMargin = 60;
// Indexed by the zoom level, so it needs one entry for each level that PreView_WindowSet lets
// through.
constexpr int kScreenFontRate[] = {55, 110, 220};

// Rounds to the nearest pixel: 9975 twips give 665 exactly and 7005 give 467. Scroll bar values
// need not be multiples of 15, and there the rounding matters.
int Px(int twips) { return static_cast<int>(std::lround(twips / double(kTwipsPerPixel))); }

// The captions are held by reference, so the texts must outlive the table. The key becomes the
// action's object name and is what OnToolbar compares, so a new key needs a branch there too.
struct ButtonDesign {
    const char* key;
    const QString& caption;
    const QString& tip;
    bool separatorAfter;
};

}  // namespace

// Pages() must already hold the run's page numbers, because the slider range is taken from it here
// and ShowPage later updates only the slider's value and the labels.
frmPreView::frmPreView(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(text::kPreviewCaption);
    setMinimumSize(Px(kMinWindowWidth), Px(kMinWindowHeight));
    resize(Px(13500), Px(10500));

    Toolbar1_ = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1_->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1_->setMovable(false);
    const ButtonDesign buttons[] = {
        {"Scope", text::kScope, text::kScope, false},
        {"Save", text::kSave, text::kSaveTip, false},
        {"Print", text::kPrint, text::kPrint, true},
        {"B_Page", text::kPreviousPage, text::kPreviousPage, false},
        {"A_Page", text::kNextPage, text::kNextPage, true},
        {"Help", text::kHelp, text::kHelp, false},
        {"End", text::kEnd, text::kEnd, false},
    };
    for (const ButtonDesign& b : buttons) {
        QAction* action = Toolbar1_->addAction(b.caption);
        const QString key = QLatin1String(b.key);
        action->setObjectName(key);
        action->setToolTip(b.tip);
        // The key is captured by value, since the loop's string is gone by the time the action
        // fires.
        connect(action, &QAction::triggered, this, [this, key] { OnToolbar(key); });
        if (b.separatorAfter) Toolbar1_->addSeparator();
    }
    // The page buttons wait for the run that loads the window: it enables
    // "A_Page" when there is more than one page.
    button(QStringLiteral("B_Page"))->setEnabled(false);
    button(QStringLiteral("A_Page"))->setEnabled(false);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(2, 2, 2, 2);
    auto* pageRow = new QHBoxLayout;
    Slider1_ = new QSlider(Qt::Horizontal, central);
    Slider1_->setObjectName(QStringLiteral("Slider1"));
    // Without tracking, valueChanged waits until the handle is released, so a drag across many
    // pages draws only the one it ends on. The sliderMoved connection below keeps the page number
    // current meanwhile.
    Slider1_->setTracking(false);
    Slider1_->setTickPosition(QSlider::TicksBelow);
    lblNum_ = new QLabel(central);
    lblNum_->setObjectName(QStringLiteral("lblNum"));
    lblMax_ = new QLabel(central);
    lblMax_->setObjectName(QStringLiteral("lblMax"));
    pageRow->addWidget(Slider1_, 1);
    pageRow->addWidget(new QLabel(text::kShownPage, central));
    pageRow->addWidget(lblNum_);
    pageRow->addWidget(new QLabel(text::kPageOf, central));
    pageRow->addWidget(lblMax_);
    column->addLayout(pageRow);

    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    pnlViewor_ = new QWidget(central);
    pnlViewor_->setObjectName(QStringLiteral("pnlViewor"));
    pnlViewor_->setBackgroundRole(QPalette::Dark);
    pnlViewor_->setAutoFillBackground(true);
    picPreView_ = new QWidget(pnlViewor_);
    picPreView_->setObjectName(QStringLiteral("picPreView"));
    // The chart is a child of the picture, so moving the picture for a scroll carries the chart
    // with it.
    cbgPreView_ = new ambrix::ChartView(picPreView_);
    cbgPreView_->setObjectName(QStringLiteral("cbgPreView"));
    BuildPageDesign(cbgPreView_->canvas());
    hscViewor_ = new QScrollBar(Qt::Horizontal, central);
    hscViewor_->setObjectName(QStringLiteral("hscViewor"));
    vscViewor_ = new QScrollBar(Qt::Vertical, central);
    vscViewor_->setObjectName(QStringLiteral("vscViewor"));
    grid->addWidget(pnlViewor_, 0, 0);
    grid->addWidget(vscViewor_, 0, 1);
    grid->addWidget(hscViewor_, 1, 0);
    column->addLayout(grid, 1);
    setCentralWidget(central);

    // The filters let this window see the resizes and mouse events of its inner widgets without
    // subclassing them; eventFilter tells them apart by the widget.
    pnlViewor_->installEventFilter(this);
    picPreView_->installEventFilter(this);
    cbgPreView_->installEventFilter(this);
    // The bars count twips and the picture moves the opposite way in pixels: a value of 3000 puts
    // its left edge at -200.
    connect(hscViewor_, &QScrollBar::valueChanged, this,
            [this](int v) { picPreView_->move(-Px(v), picPreView_->y()); });
    connect(vscViewor_, &QScrollBar::valueChanged, this,
            [this](int v) { picPreView_->move(picPreView_->x(), -Px(v)); });
    connect(Slider1_, &QSlider::sliderMoved, this, [this](int v) { lblNum_->setNum(v); });
    connect(Slider1_, &QSlider::valueChanged, this, &frmPreView::OnSlider);

    // What loading the window does: the chart in front, zoom level 0, a
    // landscape page box, the page labels and the slider of the last run.
    cbgPreView_->move(Px(kPictureInset), Px(kPictureInset));
    cbgPreView_->setVisible(true);
    cbgPreView_->raise();
    // Set before PaperOrientation, which sizes the picture from the zoom level by way of
    // PreView_WindowSet.
    prvScopeLvl = 0;
    PaperOrientation(0);
    const PageState& pages = Pages();
    lblNum_->setNum(pages.pageCurrent);
    lblMax_->setNum(pages.pageMax);
    if (pages.pageMax > 1) {
        Slider1_->setEnabled(true);
        Slider1_->setRange(pages.pageFirst, pages.pageMax);
        // About ten ticks for a long report and never an interval of 0: 35 pages give 3, while 7
        // pages give 7 / 10 = 0 and so 1.
        Slider1_->setTickInterval(std::max(1, pages.pageMax / 10));
    } else {
        Slider1_->setEnabled(false);
        Slider1_->setTickInterval(Slider1_->maximum());
    }
}

frmPreView::~frmPreView() = default;

// Works because the toolbar owns the actions and the constructor named each one by its key. An
// unknown key gives nullptr.
QAction* frmPreView::button(const QString& key) const { return Toolbar1_->findChild<QAction*>(key); }

// Looked up at each call, so while no folder is set a change of the job's work folder takes effect
// with the next page.
QString frmPreView::PageFolder() const { return pageFolder_.isEmpty() ? ambrix::CurrentJob().workFolder : pageFolder_; }

// Call it once before a run and not between its pages: with the count back at 0, PrintPage takes
// the printer's settings afresh.
void frmPreView::SetActionMode(int mode) {
    actionMode_ = mode;
    printedPages_ = 0;
}

// The page box and the printer's orientation change together, so a page is shown, saved and
// printed the same way round. The zoom level stays: portrait at level 1 is 14010 x 19950 twips.
void frmPreView::PaperOrientation(int orientation) {
    if (orientation == 0) {
        pageBoxWidth_ = kPageBoxLong;
        pageBoxHeight_ = kPageBoxShort;
        printerOrientation_ = 2;
    } else if (orientation == 1) {
        pageBoxWidth_ = kPageBoxShort;
        pageBoxHeight_ = kPageBoxLong;
        printerOrientation_ = 1;
    }
    PreView_WindowSet();
}

void frmPreView::PreViewScale(int level) {
    prvScopeLvl = level;
    PreView_WindowSet();
}

// Calls do not nest: the first state 0 ends the busy display, however many times state 1 was set.
void frmPreView::TitleSet(int state) {
    if (state == 0) {
        setWindowTitle(text::kPreviewCaption);
        unsetCursor();
    } else if (state == 1) {
        setWindowTitle(text::kPreviewCaptionBusy);
        setCursor(Qt::WaitCursor);
    }
}

// Gives 1, 2 or 4. The level must lie in 0 to 2, which PreView_WindowSet makes sure of before it
// calls this; prvScopeLvl is public and can be set from outside.
int frmPreView::ZoomFactor() const { return 1 << prvScopeLvl; }

void frmPreView::PreView_WindowSet() {
    // This is also how the "Scope" button gets from the largest zoom back to the smallest: it only
    // counts up, and 3 becomes 0 here.
    if (prvScopeLvl < 0 || prvScopeLvl > 2) prvScopeLvl = 0;
    const int width = pageBoxWidth_ * ZoomFactor();
    const int height = pageBoxHeight_ * ZoomFactor();
    // This puts the picture back at the inset whatever the bars say; PreView_ScrolBarSet at the
    // end of this method moves it to the scrolled place again.
    picPreView_->setGeometry(Px(kPictureInset), Px(kPictureInset), Px(width), Px(height));
    // At level 2 the factor below is 220 / (55 * 4) = 1.0, and it is 1.0 at the other levels too.
    screenFontRate_ = kScreenFontRate[prvScopeLvl];
    // Text keeps its size against the page: the rate grows with the box.
    cbgPreView_->setTextFactor(screenFontRate_ / (double(kScreenFontRate[0]) * ZoomFactor()));
    // An exact fit counts as too large, so a viewport of 665 pixels against 9975 twips leaves the
    // bar enabled. This must come before PreView_ScrolBarSet, which skips disabled bars.
    hscViewor_->setEnabled(width >= pnlViewor_->width() * kTwipsPerPixel);
    vscViewor_->setEnabled(height >= pnlViewor_->height() * kTwipsPerPixel);
    PreView_ScrolBarSet();
}

// Sets range, steps and value of both bars from the present sizes and keeps the relative scroll
// position. It can disable a bar but not enable one; that is left to PreView_WindowSet.
void frmPreView::PreView_ScrolBarSet() {
    auto set = [](QScrollBar* bar, int picture, int viewport) {
        if (!bar->isEnabled()) return;
        // Taken before setRange, which changes the maximum and may clamp the value, so the old
        // relative position would be lost.
        const double r = bar->maximum() > 0 ? double(bar->value()) / bar->maximum() : 0.0;
        // At level 2 with a viewport 665 pixels wide this is 39900 - 9975 + 60 = 29985.
        const int maximum = picture - viewport + kScrollMargin;
        bar->setRange(0, std::max(0, maximum));
        if (maximum < 1) {
            bar->setEnabled(false);
            return;
        }
        // A fiftieth of the range is one step: 29985 gives 600. Below 50 the steps and the value
        // stay as they are, as the step could round to 0.
        if (maximum / 50.0 >= 1.0) {
            const int step = static_cast<int>(std::lround(maximum / 50.0));
            bar->setSingleStep(step);
            bar->setPageStep(step);
            // Going to the minimum first makes the next line a real change. Setting an unchanged
            // value emits no valueChanged, and the picture would stay at the inset where
            // PreView_WindowSet has just put it.
            bar->setValue(bar->minimum());
            bar->setValue(static_cast<int>(std::lround(maximum * r)));
        }
    };
    set(hscViewor_, picPreView_->width() * kTwipsPerPixel, pnlViewor_->width() * kTwipsPerPixel);
    set(vscViewor_, picPreView_->height() * kTwipsPerPixel, pnlViewor_->height() * kTwipsPerPixel);
}

// Resizes are acted on and passed along, while left to right panning and its mouse events end
// here: returning true keeps them from the chart.
bool frmPreView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pnlViewor_ && event->type() == QEvent::Resize) {
        // The viewport can change size without the window doing so, and its own resize event comes
        // when it already has the size the bars must be worked out from.
        PreView_WindowSet();
    } else if (watched == picPreView_ && event->type() == QEvent::Resize) {
        cbgPreView_->setGeometry(picPreView_->rect());
    } else if (watched == cbgPreView_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            dragging_ = true;
            // Measured on the chart and turned into twips, the unit of the bars.
            dragStart_ = static_cast<QMouseEvent*>(event)->position().toPoint() * kTwipsPerPixel;
            picPreView_->setCursor(Qt::ClosedHandCursor);
            return true;
        case QEvent::MouseMove:
            if (dragging_) {
                // The start is kept: the position read moves with the picture,
                // so start minus now is the whole drag at every step.
                const QPoint now = static_cast<QMouseEvent*>(event)->position().toPoint() * kTwipsPerPixel;
                // Pointer 10 pixels to the left with the bar at 3000: start - at is 150, so the
                // bar goes to 3150. The picture follows by 10 pixels, which puts the pointer back
                // over its starting point on the chart, and a repeated event adds nothing.
                auto pan = [](QScrollBar* bar, int start, int at) {
                    if (!bar->isEnabled()) return;
                    const int h = bar->value() + start - at;
                    // A target on or beyond either end is dropped and not clamped, so the bar
                    // stays where the last accepted move left it.
                    if (bar->minimum() < h && h < bar->maximum()) bar->setValue(h);
                };
                pan(hscViewor_, dragStart_.x(), now.x());
                pan(vscViewor_, dragStart_.y(), now.y());
            }
            return true;
        case QEvent::MouseButtonRelease:
            dragging_ = false;
            picPreView_->unsetCursor();
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// A minimized window keeps its layout and sends no flag; the next real resize does the work.
void frmPreView::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (isMinimized()) return;
    emit previewFlagChanged(1);
    TitleSet(1);
    PreView_WindowSet();
    TitleSet(0);
}

void frmPreView::closeEvent(QCloseEvent* event) {
    emit previewFlagChanged(0);
    QMainWindow::closeEvent(event);
}

// Each key is one the constructor gave an action. "Save" and "Print" only emit a signal, so the
// receiver decides whether to start a run.
void frmPreView::OnToolbar(const QString& key) {
    PageState& pages = Pages();
    if (key == u"Scope") {
        ++prvScopeLvl;
        TitleSet(1);
        PreView_WindowSet();
        TitleSet(0);
    } else if (key == u"B_Page") {
        TitleSet(1);
        // The page number is not checked here. The enabled state of the two page buttons keeps it
        // between 1 and pageMax, so whoever enables a button must respect those ends.
        --pages.pageCurrent;
        // The buttons are updated before DataSet, which processes pending events: a second click
        // waiting there must already find the button disabled at the first page.
        if (pages.pageCurrent <= 1) button(QStringLiteral("B_Page"))->setEnabled(false);
        if (pages.pageCurrent < pages.pageMax) button(QStringLiteral("A_Page"))->setEnabled(true);
        DataSet(1);
        TitleSet(0);
    } else if (key == u"A_Page") {
        TitleSet(1);
        ++pages.pageCurrent;
        if (pages.pageCurrent >= pages.pageMax) button(QStringLiteral("A_Page"))->setEnabled(false);
        if (pages.pageCurrent > 1) button(QStringLiteral("B_Page"))->setEnabled(true);
        DataSet(1);
        TitleSet(0);
    } else if (key == u"Help") {
        ambrix::HelpFileOpen(this);
    } else if (key == u"End") {
        close();
    } else if (key == u"Save") {
        emit saveRequested();
    } else if (key == u"Print") {
        emit printRequested();
    }
}

void frmPreView::OnSlider(int value) {
    PageState& pages = Pages();
    // ShowPage sets the slider to the page it has drawn, which leads back here. Stopping on the
    // current page keeps that from drawing it again.
    if (value == pages.pageCurrent) return;
    TitleSet(1);
    pages.pageCurrent = value;
    button(QStringLiteral("A_Page"))->setEnabled(pages.pageCurrent < pages.pageMax);
    button(QStringLiteral("B_Page"))->setEnabled(pages.pageCurrent >= 2);
    DataSet(1);
    TitleSet(0);
}

QString frmPreView::DataSet(int index) {
    // Waiting events are handled first, and one of them may step the page. That is why the page
    // number is read only afterwards.
    QCoreApplication::processEvents();
    switch (index) {
    case 0:
        return SavePage();
    case 1:
        ShowPage(Pages().pageCurrent);
        return {};
    case 2:
        return PrintPage();
    default:
        return {};
    }
}

// The set-up goes first, as it may turn the page box before the drawing. The page passed must be
// the current one, or setting the slider would make OnSlider start another drawing.
void frmPreView::ShowPage(int page) {
    DrawPageSetup(*this, page);
    DrawPageRender(*this, page);
    Slider1_->setValue(page);
    lblNum_->setNum(page);
    lblMax_->setNum(Pages().pageMax);
}

// Inside this method an error is the name of the file that failed, and empty means success; only
// the returned text is a full message.
QString frmPreView::SavePage() {
    const PageState& pages = Pages();
    const QString name = pages.outputFileName;
    const QString ext = PageFileExtension(name);
    const PageFormat format = PageFormatOf(ext);
    // Cuts by the length of the extension, which may differ from the name in case: "Day.BMP" gives
    // the base "Day" and ends as "Day0002.bmp" for page 2 of a batch.
    const QString base = name.left(name.size() - ext.size());
    const bool batch = actionMode_ == 1;
    // The number has at least four digits, so page 12 of "day.emf" goes to "day0012.emf". More
    // digits are kept, not cut.
    const QString target =
        batch ? base + QStringLiteral("%1").arg(pages.pageCurrent, 4, 10, QLatin1Char('0')) + ext : base + ext;

    QString error;
    // The exporter works from the page file and not from the canvas, so no page is drawn for it.
    if (format == PageFormat::Table) {
        error = CurrentPageTableExporter()->ExportPage(pages.pageCurrent, DrawPagePath(PageFolder(), pages.pageCurrent),
                                                       ext, target);
    } else if (format == PageFormat::None) {
        // The user is told here, so the result is empty and the caller does not report the same
        // thing twice.
        ambrix::ShowMessage(text::UnsupportedExtension(ext), ambrix::MessageIcon::Warning,
                            ambrix::MessageButtons::Ok, this);
        return {};
    } else {
        // Outside batch mode the canvas is saved as it stands, so the page must have been shown
        // before.
        if (batch) {
            DrawPageSetup(*this, pages.pageCurrent);
            // A page that cannot be read would otherwise be saved as the
            // picture of the page before it.
            if (!DrawPageRender(*this, pages.pageCurrent)) return text::SaveFailed(target);
        }
        QCoreApplication::processEvents();
        const ambrix::ChartCanvas& canvas = cbgPreView_->canvas();
        if (format == PageFormat::Metafile) {
            const QByteArray emf = ambrix::ChartToEmf(canvas, kA4PositionRate / 10000.0);
            // No bytes means the conversion failed; the target then stands in as the error, so the
            // message still names the file.
            error = emf.isEmpty() ? target : ambrix::SaveBytesFile(emf, target);
        } else {
            // The picture is the page as the window holds it: its page box
            // at the present zoom level.
            const QSize size(Px(pageBoxWidth_ * ZoomFactor()), Px(pageBoxHeight_ * ZoomFactor()));
            const bool bitmap = format == PageFormat::Bitmap;
            if (batch && pictureQueue_ != nullptr) {
                // Painted now, because the canvas is drawn over by the next page; the queue gets a
                // finished image that no longer depends on it.
                ambrix::PaintChartImage(pictureQueue_->FreeImage(), canvas, size, cbgPreView_->textFactor());
                // The target and format are captured by value, since the save may run after this
                // method has returned and the page state has moved on.
                pictureQueue_->Save(pages.pageCurrent, [target, bitmap](const QImage& image) {
                    const QString failed =
                        bitmap ? ambrix::SaveBmpFile(image, target) : ambrix::SaveJpegFile(image, target, 50);
                    return failed.isEmpty() ? QString() : text::SaveFailed(failed);
                });
                return {};
            }
            const QImage image = ambrix::ChartToImage(canvas, size, cbgPreView_->textFactor());
            error = bitmap ? ambrix::SaveBmpFile(image, target) : ambrix::SaveJpegFile(image, target, 50);
        }
    }
    QCoreApplication::processEvents();
    return error.isEmpty() ? QString() : text::SaveFailed(error);
}

// Each page is a document of its own, which lets the orientation change from page to page.
QString frmPreView::PrintPage() {
    PageState& pages = Pages();
    const bool batch = actionMode_ == 1;
    // Must come before SetOrientation below: the set-up turns printerOrientation_ to suit this
    // page.
    if (batch) DrawPageSetup(*this, pages.pageCurrent);
    QCoreApplication::processEvents();

    PagePrinter& printer = printer_ != nullptr ? *printer_ : ProgramPagePrinter();
    // The first page of a run, and each interactive print, takes the printer's settings into
    // Pages(). Later pages of the run put those back, so a printer changed halfway does not split
    // the run.
    if (batch && printedPages_ >= 1) {
        if (printer.DeviceName() != pages.prnDeviceName) printer.UsePrinter(pages.prnDeviceName);
    } else {
        pages.prnOptionValue = printer.OptionValue();
        pages.prnDeviceName = printer.DeviceName();
        pages.prnPaperSize = printer.PaperCode();
        // The factor scales positions and fonts alike; A3, code 8, gives 1.414.
        pages.prnPaperFactor = ambrix::PaperSizeFactor(pages.prnPaperSize);
    }
    // All settings go in before BeginDocument, where the page layout is fixed.
    printer.SetOrientation(printerOrientation_);
    printer.SetPaperCode(pages.prnPaperSize);
    printer.SetOptionValue(pages.prnOptionValue);

    // A page that cannot be read is not printed as the page before it.
    if (batch && !DrawPageRender(*this, pages.pageCurrent)) return text::PrintFailed(printer.DeviceName());
    QPainter* painter = printer.BeginDocument();
    if (painter == nullptr) return text::PrintFailed(printer.DeviceName());
    const int positionRate = static_cast<int>(pages.prnPaperFactor * kA4PositionRate);
    const int fontRate = static_cast<int>(pages.prnPaperFactor * kA4FontRate);
    // Counted as soon as the document has begun. If the first page fails earlier, the count stays
    // 0 and the next page reads the printer's settings instead.
    if (batch) ++printedPages_;
    PrintCanvas(printer, *painter, cbgPreView_->canvas(), positionRate, fontRate);
    if (!printer.EndDocument()) return text::PrintFailed(printer.DeviceName());
    return {};
}

}  // namespace garvel

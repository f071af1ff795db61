// The chart windows' shared frame: toolbar, panel and scroll bars, saving
// and printing the chart.
#include "chart_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QPrinter>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/chart_output.h"
#include "chart/emf_surface.h"
#include "chart_designs.h"
#include "chart_printer.h"
#include "chart_texts.h"
#include "common_texts.h"
#include "file_dialog.h"
#include "file_utils.h"
#include "message_sink.h"
#include "printer_select.h"
#include "program_start.h"
#include "tool_icons.h"

namespace hollet {
namespace {

// Where the chart sits in the panel, and the margin a scroll range adds
// (twips).
constexpr int kChartInset = 30;
constexpr int kScrollMargin = 60;
// Every chart window never gets smaller than this (twips), and opens at
// the first size (pixels).
constexpr int kMinWidth = 5940;
constexpr int kMinHeight = 4980;
constexpr QSize kFirstSize(640, 520);
// The save dialog: ask before overwriting, no read-only box, no read-only
// file, explorer style with long names, links not followed.
constexpr quint32 kSaveFlags = 0x388006;
// Print scale at a paper factor of 1, in ten-thousandths of a millimetre per
// canvas unit, and the text scale in hundredths.
constexpr int kPositionRate = 900;
constexpr int kFontRate = 100;

int Px(int twips) { return static_cast<int>(std::lround(twips / double(kTwipsPerPixel))); }

static_assert(kScreenTextFactor == 1.0 / kChartZoom[0], "the legend is fitted for the window's first zoom");

// Saved pictures hold the chart as printed, at a resolution for print.
constexpr double kPictureDotsPerInch = 150.0;

void ShowWarning(const QString& message, QWidget* parent) {
    ambrix::ShowMessage(message, ambrix::MessageIcon::Warning, ambrix::MessageButtons::Ok, parent);
}

}  // namespace

ChartWindow::ChartWindow(const ChartWindowDesign& design, QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(design.caption);

    Toolbar1_ = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1_->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1_->setMovable(false);
    Toolbar1_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const struct {
        const char* key;
        const QString& caption;
        ambrix::ToolIcon icon;
        bool separatorAfter;
    } buttons[] = {
        {"Save", text::kSaveButton, ambrix::ToolIcon::Save, false},
        {"Print", text::kPrintButton, ambrix::ToolIcon::Print, true},
        {"Help", text::kHelpButton, ambrix::ToolIcon::Help, false},
        {"End", text::kEndButton, ambrix::ToolIcon::Exit, false},
    };
    for (const auto& b : buttons) {
        QAction* action = Toolbar1_->addAction(ambrix::ToolIconGet(b.icon), b.caption);
        const QString key = QLatin1String(b.key);
        action->setObjectName(key);
        action->setToolTip(b.caption);
        connect(action, &QAction::triggered, this, [this, key] { OnToolbar(key); });
        if (b.separatorAfter) Toolbar1_->addSeparator();
    }

    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    pnlViewor_ = new QWidget(central);
    pnlViewor_->setObjectName(QStringLiteral("pnlViewor"));
    pnlViewor_->setBackgroundRole(QPalette::Dark);
    pnlViewor_->setAutoFillBackground(true);
    cbgPreView_ = new ambrix::ChartView(pnlViewor_);
    cbgPreView_->setObjectName(QStringLiteral("cbgPreView"));
    hscViewor_ = new QScrollBar(Qt::Horizontal, central);
    hscViewor_->setObjectName(QStringLiteral("hscViewor"));
    vscViewor_ = new QScrollBar(Qt::Vertical, central);
    vscViewor_->setObjectName(QStringLiteral("vscViewor"));
    grid->addWidget(pnlViewor_, 0, 0);
    grid->addWidget(vscViewor_, 0, 1);
    grid->addWidget(hscViewor_, 1, 0);
    setCentralWidget(central);
    pnlViewor_->installEventFilter(this);

    connect(hscViewor_, &QScrollBar::valueChanged, this, [this](int v) {
        cbgPreView_->move(Px(kChartInset) - v, cbgPreView_->y());
        cbgPreView_->update();
    });
    // The vertical bar pans the same way, so a chart taller than its panel
    // can be seen whole.
    connect(vscViewor_, &QScrollBar::valueChanged, this, [this](int v) {
        cbgPreView_->move(cbgPreView_->x(), Px(kChartInset) - v);
        cbgPreView_->update();
    });

    setObjectName(design.objectName);
    design.build(Canvas());
    setMinimumSize(Px(kMinWidth), Px(kMinHeight));
    resize(kFirstSize);
    PreView_WindowSet();
}

ChartWindow::~ChartWindow() = default;

QString ChartWindow::CaptionOf(int kind) const {
    switch (kind) {
    case 1:
        return text::kDayGraphCaption;
    case 2:
        return text::kDayWindCaption;
    case 3:
        return text::kTimeGraphCaption;
    case 4:
        return text::kTimeWindCaption;
    default:
        return {};
    }
}

QAction* ChartWindow::button(const QString& key) const { return Toolbar1_->findChild<QAction*>(key); }

void ChartWindow::TitleSet(int kind) {
    kind_ = kind;
    const QString caption = CaptionOf(kind);
    if (!caption.isEmpty()) setWindowTitle(caption);
}

QSize ChartPictureSize(const ambrix::ChartCanvas& canvas) {
    const double pixelsPerUnit = kChartMmPerUnit / 25.4 * kPictureDotsPerInch;
    return QSize(static_cast<int>(std::lround(canvas.width * pixelsPerUnit)),
                 static_cast<int>(std::lround(canvas.height * pixelsPerUnit)));
}

QString& ChartWindow::ChosenFileName() {
    static QString name;
    return name;
}

void ChartWindow::PreView_WindowSet() {
    const double zoom = kChartZoom[zoomMode >= 0 && zoomMode <= 2 ? zoomMode : 0];
    const QSizeF mm = ambrix::ProgramQPrinter().pageLayout().pageSize().size(QPageSize::Millimeter);
    // The chart is printed on a landscape sheet: its long side across.
    const double longMm = std::max(mm.width(), mm.height());
    const double shortMm = std::min(mm.width(), mm.height());
    constexpr double kTwipsPerMm = 1440 / 25.4;
    const int w = Px(static_cast<int>(std::lround(longMm * kTwipsPerMm * zoom)));
    const int h = Px(static_cast<int>(std::lround(shortMm * kTwipsPerMm * zoom)));
    cbgPreView_->setGeometry(Px(kChartInset), Px(kChartInset), w, h);
    // Text keeps its size on the screen whatever the zoom.
    cbgPreView_->setTextFactor(1.0 / zoom);
    hscViewor_->setEnabled(w >= pnlViewor_->width());
    vscViewor_->setEnabled(h >= pnlViewor_->height());
    PreView_ScrolBarSet();
}

void ChartWindow::PreView_ScrolBarSet() {
    const auto set = [](QScrollBar* bar, int chart, int panel) {
        if (!bar->isEnabled()) return;
        const int range = std::clamp(chart - panel + Px(kScrollMargin), int(std::numeric_limits<int16_t>::min()),
                                     int(std::numeric_limits<int16_t>::max()));
        bar->setMinimum(0);
        if (range > 0) {
            bar->setMaximum(range);
            if (range / 50 >= 1) {
                const int step = static_cast<int>(std::lround(range / 50.0));
                bar->setSingleStep(step);
                bar->setPageStep(step);
                bar->setValue(bar->minimum());
            }
        } else {
            bar->setMaximum(0);
            bar->setEnabled(false);
        }
    };
    set(hscViewor_, cbgPreView_->width(), pnlViewor_->width());
    set(vscViewor_, cbgPreView_->height(), pnlViewor_->height());
}

QString ChartWindow::OutPut(int index) {
    switch (index) {
    case 0:
        return SaveChart();
    case 1:
        return PrintChart();
    default:
        return {};
    }
}

QString ChartWindow::SaveChart() {
    QCoreApplication::processEvents();
    const QString target = ChosenFileName();
    const QString base = ambrix::FileBaseGet(target);
    const QString ext = target.mid(base.size()).toLower();
    // The file keeps the name the user gave, extension included: a name in
    // capitals is not written beside it in small letters.
    const ambrix::ChartCanvas& canvas = cbgPreView_->canvas();
    QString error;
    if (ext == QLatin1String(".emf")) {
        const QByteArray emf = ambrix::ChartToEmf(canvas, kChartMmPerUnit);
        error = emf.isEmpty() ? target : ambrix::SaveBytesFile(emf, target);
    } else if (ext == QLatin1String(".bmp") || ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg")) {
        // The picture is the printed sheet, whatever the window shows.
        const QImage image = ambrix::ChartToImage(canvas, ChartPictureSize(canvas));
        error = ext == QLatin1String(".bmp") ? ambrix::SaveImageFile(image, target, "BMP")
                                             : ambrix::SaveImageFile(image, target, "JPEG", 50);
    } else {
        ShowWarning(text::kUnsupportedExtension, this);
        return {};
    }
    if (!error.isEmpty()) {
        ShowWarning(text::SaveFailed(error), this);
        return error;
    }
    return {};
}

QString ChartWindow::PrintChart() {
    errNumber_ = 0;
    QCoreApplication::processEvents();
    ChartPrinter& printer = CurrentChartPrinter();
    printer.SetOrientation(2);
    if (!printer.Choose()) {
        errNumber_ = ambrix::kCancelErrNumber;
        return {};
    }
    // The chart is laid out on a landscape sheet whatever the dialog chose.
    printer.SetOrientation(2);
    const double rate = ambrix::PaperSizeFactor(printer.PaperCode());
    const int positionRate = static_cast<int>(rate * kPositionRate);
    const int fontRate = static_cast<int>(rate * kFontRate);
    QPainter* painter = printer.BeginDocument();
    if (painter == nullptr) {
        const QString failure = text::PrintFailed(printer.DeviceName());
        ShowWarning(failure, this);
        return failure;
    }
    ambrix::PrintChart(*painter, cbgPreView_->canvas(), printer.PaperRect(), printer.UnitsPerMm(),
                       positionRate / 10000.0, fontRate / 100.0 * kChartMmPerUnit);
    if (!printer.EndDocument()) {
        const QString failure = text::PrintFailed(printer.DeviceName());
        ShowWarning(failure, this);
        return failure;
    }
    return {};
}

void ChartWindow::OnToolbar(const QString& key) {
    if (key == QLatin1String("Save")) {
        ambrix::CommonDialog dialog;
        dialog.filter = text::kSaveFilter;
        if (ambrix::FileDialogShow(dialog, 0, QString(), kSaveFlags, this) != 0) return;
        ChosenFileName() = dialog.fileName;
        OutPut(0);
    } else if (key == QLatin1String("Print")) {
        OutPut(1);
    } else if (key == QLatin1String("Help")) {
        ambrix::HelpFileOpen(this);
    } else if (key == QLatin1String("End")) {
        close();
    }
}

void ChartWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!closedReported_) {
        closedReported_ = true;
        emit chartClosed(kind_);
    }
}

// The panel follows the window through the layout: its own resize is the
// moment the scroll ranges can be taken again.
bool ChartWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pnlViewor_ && event->type() == QEvent::Resize && !isMinimized()) PreView_ScrolBarSet();
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace hollet

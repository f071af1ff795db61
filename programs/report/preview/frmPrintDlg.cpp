// The progress window of a report run.
#include "frmPrintDlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "listing_job.h"
#include "report_texts.h"

namespace ambrix {

// Builds the progress window and keeps it current by polling the engine from a timer, which
// already runs when the constructor returns, shown or not. A tick works in two stages: while
// outputMax_ is zero it asks for the output count, and once that is positive it shows the outputs
// begun. InitPrgress puts the window back into the first stage. The engine is held by reference,
// so it must outlive the window.
frmPrintDlg::frmPrintDlg(ListingEngine& engine, QWidget* owner)
    : QDialog(nullptr), engine_(engine), owner_(owner) {
    setWindowTitle(text::kReportOutputCaption);
    setModal(false);

    auto* icon = new QLabel(this);
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(side, side));
    auto* label1 = new QLabel(text::kCalculating, this);
    lblPage_ = new QLabel(text::kNotYet, this);
    auto* label2 = new QLabel(QStringLiteral("/"), this);
    lblMax_ = new QLabel(QStringLiteral("0"), this);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    cancel_ = new QPushButton(text::kCancelButton, this);
    // Push buttons in a QDialog are auto-default, so without this the Enter key could press Cancel
    // and stop the run.
    cancel_->setAutoDefault(false);

    auto* counts = new QHBoxLayout;
    counts->addStretch();
    counts->addWidget(lblPage_);
    counts->addWidget(label2);
    counts->addWidget(lblMax_);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(label1, 1);
    top->addLayout(counts);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(progress_);
    layout->addLayout(buttons);

    // The engine sees the request after its current page and returns -1,
    // which the output run reports.
    connect(cancel_, &QPushButton::clicked, this, [this] { engine_.MirovantCancel(); });

    timer_ = new QTimer(this);
    timer_->setInterval(kTimerInterval);
    connect(timer_, &QTimer::timeout, this, &frmPrintDlg::Tick);
    timer_->start();
}

void frmPrintDlg::InitPrgress() {
    outputMax_ = 0;
    outputsBegun_ = 0;
    lblMax_->setText(QStringLiteral("0"));
    lblPage_->setText(text::kNotYet);
    lblMax_->repaint();
    lblPage_->repaint();
    // Comes after the counters are zeroed, so a tick delivered in here already asks the engine for
    // a new count.
    QCoreApplication::processEvents();
}

void frmPrintDlg::Tick() {
    // Only an active owner gives way, so the window does not take the focus from other programs.
    // The QPointer turns null if the owner is destroyed.
    if (owner_ && QApplication::activeWindow() == owner_ && isVisible()) {
        raise();
        activateWindow();
    }
    if (outputMax_ <= 0) {
        outputMax_ = engine_.OutPutListMax();
        lblMax_->setText(QString::number(outputMax_));
        // Without a count the page label and the bar stay as they are, and the next tick asks
        // again.
        if (outputMax_ <= 0) return;
        progress_->setRange(0, outputMax_);
    }
    outputsBegun_ = engine_.ProgressStatus();
    lblPage_->setText(QString::number(outputsBegun_));
    // QProgressBar ignores a value outside its range. With 7 outputs, a status of 9 fills the bar
    // at 7 while the label shows 9.
    progress_->setValue(std::clamp<int>(outputsBegun_, 0, outputMax_));
}

}  // namespace ambrix

// The wait window of the page loop.
#include "frmWait.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "report_texts.h"

namespace ambrix {

// The owner is kept in a QPointer and not passed to QDialog, so Qt does not delete this window
// with it; the widgets and the timer made below belong to the window.
frmWait::frmWait(QWidget* owner) : QDialog(nullptr), owner_(owner) {
    setWindowTitle(text::kReportOutputCaption);
    setModal(false);

    auto* icon = new QLabel(this);
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(side, side));
    label_ = new QLabel(text::kPrinting, this);
    progress_ = new QProgressBar(this);
    progress_->setValue(0);
    cancel_ = new QPushButton(text::kCancelButton, this);
    // Without this, Enter could press Cancel, because a button in a QDialog is auto-default.
    cancel_->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(label_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(progress_);
    layout->addLayout(buttons);

    connect(cancel_, &QPushButton::clicked, this, [this] { cancelled_ = true; });

    timer_ = new QTimer(this);
    timer_->setInterval(kTimerInterval);
    connect(timer_, &QTimer::timeout, this, &frmWait::Tick);
    timer_->start();
}

void frmWait::Tick() {
    // The timer runs from construction on, so a hidden window is skipped. A deleted owner reads as
    // null, and only the owner itself being active brings this window forward.
    if (owner_ && QApplication::activeWindow() == owner_ && isVisible()) {
        raise();
        activateWindow();
    }
}

}  // namespace ambrix

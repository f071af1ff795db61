// The confirmation box with its detail list.
#include "frmErrMsgBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "report_texts.h"

namespace ambrix {

frmErrMsgBox::frmErrMsgBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(text::kReportOutputCaption);

    image_ = new QLabel(this);
    label1_ = new QLabel(this);
    // The caller breaks its message into lines; a label that wrapped it as
    // well would need a width before it knew its height.
    label2_ = new QLabel(this);
    text1_ = new QPlainTextEdit(this);
    text1_->setReadOnly(true);
    text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    option_ = new QPushButton(text::kDetailsClosed, this);
    option_->setEnabled(false);
    option_->setAutoDefault(false);
    ok_ = new QPushButton(text::kOkButton, this);
    ok_->setDefault(true);
    cancel_ = new QPushButton(text::kCancelButton, this);
    cancel_->setAutoDefault(false);

    auto* texts = new QVBoxLayout;
    texts->addWidget(label1_);
    texts->addWidget(label2_);
    auto* top = new QHBoxLayout;
    top->addWidget(image_, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(option_);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(text1_);

    connect(option_, &QPushButton::clicked, this, &frmErrMsgBox::ToggleDetails);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    // The box takes the size of what it holds whenever that changes: the
    // texts the caller sets after building it, and the detail list.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetWarningImage(false);
    text1_->setVisible(false);
}

void frmErrMsgBox::SetWarningImage(bool warning) {
    warning_ = warning;
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    const auto which = warning ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation;
    image_->setPixmap(style()->standardIcon(which, nullptr, this).pixmap(side, side));
    image_->repaint();
}

void frmErrMsgBox::ToggleDetails() {
    detailsOpen_ = !detailsOpen_;
    text1_->setVisible(detailsOpen_);
    option_->setText(detailsOpen_ ? text::kDetailsOpen : text::kDetailsClosed);
    // Closed, the detail list is hidden below the buttons; open, it shows
    // under them. The new size now, not when the layout next runs.
    layout()->activate();
}

}  // namespace ambrix

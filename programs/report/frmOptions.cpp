// The common-conditions window as an entry point.
#include "frmOptions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "condition_texts.h"

namespace garvel {

frmOptions::frmOptions(QWidget* parent) : QDialog(parent) {
    setWindowTitle(text::kOptionsCaption);
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose, false);
    contents_ = new QLabel(text::kOptionsContents + QStringLiteral("\n\n") + text::kNotYetEditable, this);
    contents_->setObjectName(QStringLiteral("contents"));
    close_ = new QPushButton(text::kClose, this);
    close_->setDefault(true);
    connect(close_, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(contents_);
    layout->addLayout(buttons);
}

void frmOptions::Show() {
    show();
    raise();
    activateWindow();
}

}  // namespace garvel

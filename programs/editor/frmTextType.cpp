// The text layout dialog.
#include "frmTextType.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common_texts.h"
#include "edit_target.h"
#include "control_utils.h"
#include "editor_texts.h"
#include "exchange_selection.h"

namespace fennor {

// The button's index doubles as the layout number: it fills options_, is stored in layout_ on a
// click, and is used by WinShow to pick the button to check.
frmTextType::frmTextType(QWidget* parent) : QDialog(parent) {
    setWindowTitle(text::kTextTypeCaption);
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    auto* choices = new QVBoxLayout(frame);
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(text::kTextTypeOptions[i], frame);
        connect(option, &QRadioButton::clicked, this, [this, i] { layout_ = static_cast<int16_t>(i); });
        choices->addWidget(option);
        options_[static_cast<size_t>(i)] = option;
    }
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    cancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    ok_->setDefault(true);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, [this] {
        errorNumber_ = 0;
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &frmTextType::reject);
}

// Cancel, Esc and closing the window all come through here, so each of them leaves the cancel code
// for the caller.
void frmTextType::reject() {
    errorNumber_ = ambrix::kCancelErrNumber;
    QDialog::reject();
}

// The layout is returned after a cancel too, so a caller has to look at errorNumber() before using
// it. Mode 0 leaves water false, so the CSV button it disables is never the one preselected.
int16_t frmTextType::WinShow(int mode, const DialogRunner& run) {
    bool water = false;
    if (mode == 1) {
        water = EditTarget().Item > 1000;
    } else if (mode == 2) {
        const auto& items = ExchangeSelection().Items;
        water = std::any_of(items.begin(), items.end(), [](int16_t item) { return item > 1000; });
    }
    // An earlier call may have left buttons disabled, so all are enabled before this mode's limits
    // apply.
    for (QRadioButton* option : options_) option->setEnabled(true);
    if (mode == 0) options_[2]->setEnabled(false);
    if (water) {
        options_[0]->setEnabled(false);
        options_[1]->setEnabled(false);
        layout_ = kLayoutCsv;
    } else {
        layout_ = kLayoutEws;
    }
    // setChecked emits no clicked signal, so layout_ has to be set beforehand; OK without a click
    // then returns this default.
    options_[static_cast<size_t>(layout_)]->setChecked(true);
    errorNumber_ = 0;
    if (run)
        run(*this);
    else
        exec();
    return layout_;
}

void frmTextType::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ambrix::KeepInsideScreen(this);
}

}  // namespace fennor

// The choice of the outside authority's text layout (EWS, ACOS, CSV) for an
// import or export. Water items travel in CSV only, and the layouts that can
// be read hold no water items: the dialog offers what the exchange allows.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

#include "frmExchangeSelect.h"

class QPushButton;
class QRadioButton;

namespace fennor {

class frmTextType : public QDialog {
    Q_OBJECT

public:
    explicit frmTextType(QWidget* parent = nullptr);

    // 0 import (CSV not offered), 1 export of the displayed item, 2 export of
    // the ExchangeSelection's items: with a water item only CSV is offered.
    // Shows the dialog modally and returns the chosen layout.
    int16_t WinShow(int mode, const DialogRunner& run = {});
    // 0 after OK; kCancelErrNumber after Cancel.
    int errorNumber() const { return errorNumber_; }

    QRadioButton* optType(int index) const { return options_[static_cast<size_t>(index)]; }
    QPushButton* cmdOK() const { return ok_; }
    QPushButton* cmdCancel() const { return cancel_; }

protected:
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    std::array<QRadioButton*, 3> options_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    int16_t layout_ = 0;
    int errorNumber_ = 0;
};

}  // namespace fennor

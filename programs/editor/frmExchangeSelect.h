// The exchange selection dialog: the station, the month range and the items
// of an import or export of several items. OK writes the choice into
// ExchangeSelection() (station, first day of the start month, last day of
// the end month, the ticked items); Cancel leaves it as it was and reports
// kCancelErrNumber through errorNumber().
//
// The caller sets TypFlg (the text layout of the import files) and FileName
// (the file dialog's result: one path, or a folder and names separated by
// NUL characters) and then calls WinShow: 0 for an import, which offers
// 項目検出 (the items the chosen files hold are ticked) and locks the water
// row; 1 for an export, which offers "１ヶ月単位" (one file per month).
// One dialog object serves one opening: construct it, set the two fields,
// call WinShow, read errorNumber() and ExchangeSelection().
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace fennor {

class ItemGrid;
class NumberBoxes;

// Runs a modal dialog and returns its dialog code; tests answer it in place
// of the user. Empty: the dialog's own exec().
using DialogRunner = std::function<int(QDialog&)>;

// The longest period an exchange may hold: its hours are counted in 16 bits.
inline constexpr int kExchangeMaxDays = 32767 / 24;

class frmExchangeSelect : public QDialog {
    Q_OBJECT

public:
    explicit frmExchangeSelect(QWidget* parent = nullptr);

    // Set by the caller before WinShow.
    int16_t TypFlg = 0;
    QString FileName;

    // Prepares the dialog for an import (0) or an export (1), shows it
    // modally and returns "１ヶ月単位" (0 or 1).
    int WinShow(int mode, const DialogRunner& run = {});
    // Locks the rows of an item group (0 air and weather, 1 noise, 2
    // vibration, 3 low-frequency sound, 4 water).
    void SSMenuChange(int group);

    // 0 after OK; kCancelErrNumber after Cancel.
    int errorNumber() const { return errorNumber_; }

    void cmdOKCancel_Click(int index);
    void cmdPreRead_Click();
    void cmdNewSta_Click();

    // Controls, for the tests.
    QComboBox* csbStaName() const { return station_; }
    QLineEdit* txtDate(int index) const { return date_[static_cast<size_t>(index)]; }
    QToolButton* updDate(int index, bool up) const { return steps_[static_cast<size_t>(2 * index + (up ? 0 : 1))]; }
    ItemGrid* vaSpread1() const { return grid_; }
    QPushButton* cmdPreRead() const { return preRead_; }
    QPushButton* cmdNewSta() const { return newStation_; }
    QCheckBox* chkMonth() const { return month_; }
    QLabel* Label4() const { return monthLabel_; }

protected:
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    // The pair of month boxes of index normalised, then "１ヶ月単位"
    // offered only when the start month is before the end month.
    void MonthPairLeft(int index);
    bool OkRun();
    // The first day of the start month and the last day of the end month;
    // false (after the warning) when a box holds no number.
    bool PeriodRead(QDate& start, QDate& end);

    QComboBox* station_ = nullptr;
    QPushButton* newStation_ = nullptr;
    std::array<QLineEdit*, 4> date_{};
    std::array<QToolButton*, 8> steps_{};
    ItemGrid* grid_ = nullptr;
    QPushButton* preRead_ = nullptr;
    QCheckBox* month_ = nullptr;
    QLabel* monthLabel_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    NumberBoxes* boxes_ = nullptr;
    int errorNumber_ = 0;
};

}  // namespace fennor

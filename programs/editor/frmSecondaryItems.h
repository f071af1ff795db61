// The secondary computed items window "２次演算値生成": recomputes a
// station's SS (1004, from turbidity 1003) or flow (1011, from water level
// 1010) over a period with Y = A(X + B)^N + C, optionally with a second
// formula from a threshold of X upward. Each of the twelve instantaneous
// target items is made from its source by the library's DatMakeConvA, then
// the hourly target is rebuilt from them month by month (AutoMakeItemA), in
// the confirmed files.
//
// The coefficients live in the station table in memory (the station
// record's SS and flow blocks: A1, B1, C1, N1, then threshold, A2, B2, C2,
// N2; a threshold of 0 means the second formula is off); the window shows
// and edits them there and never writes the station control files.
#pragma once

#include <QDate>
#include <QDialog>
#include <QList>
#include <array>
#include <cstdint>

#include "tovrin32.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QPushButton;

namespace fennor {

class frmFennor;
class NumberBoxes;

// The coefficient table handed to DatMakeConvA.
using ConvTable = std::array<double, 11>;

// The nine doubles of a target's block in a station record (nullptr for a
// target other than 1004 and 1011): A1, B1, C1, N1, threshold, A2, B2, C2, N2.
std::array<double*, 9> CoefficientBlock(StationRecord& record, int target);

// The months whose hourly target is rebuilt after a period from start to
// end: every month from the start's month on while its first day is not
// after the end date, so a period ending in the morning of a month's first
// day rebuilds that month too.
QList<QDate> SecondaryMonths(const QDate& start, const QDate& end);

class frmSecondaryItems : public QDialog {
    Q_OBJECT

public:
    frmSecondaryItems(frmFennor* editor, QWidget* parent = nullptr);

    // Runs the computation.
    void Conv();

    void csbStaName_Click();
    void cmbItem_Click();
    void chkFunction_Click();
    void cmdOKCancel_Click(int index);

    // The chosen station number (0: none) and target item.
    int station() const { return station_; }
    int target() const { return target_; }

    // Controls, for the tests. Formula 0 is the first, 1 the second.
    QComboBox* csbStaName() const { return stations_; }
    QComboBox* cmbItem() const { return items_; }
    QLineEdit* txtConvA(int f) const { return coef_[static_cast<size_t>(4 * f)]; }
    QLineEdit* txtConvB(int f) const { return coef_[static_cast<size_t>(4 * f + 1)]; }
    QLineEdit* txtConvC(int f) const { return coef_[static_cast<size_t>(4 * f + 2)]; }
    QLineEdit* txtConvN(int f) const { return coef_[static_cast<size_t>(4 * f + 3)]; }
    QLineEdit* txtArg() const { return threshold_; }
    QLabel* lblUnit() const { return unit_; }
    QCheckBox* chkFunction() const { return second_; }
    QLineEdit* txtDate(int index) const { return date_[static_cast<size_t>(index)]; }
    QToolButton* updDate(int index, bool up) const { return steps_[static_cast<size_t>(2 * index + (up ? 0 : 1))]; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The station record of the chosen station; nullptr for none.
    StationRecord* ChosenRecord();
    // A coefficient box left with a number: stored into the block.
    void CoefficientStore(int slot, QLineEdit* box);
    ConvTable TableBuild() const;

    frmFennor* editor_;
    QComboBox* stations_ = nullptr;
    QComboBox* items_ = nullptr;
    std::array<QLineEdit*, 8> coef_{};  // A, B, C, N of the first, then of the second formula
    QCheckBox* second_ = nullptr;
    QLineEdit* threshold_ = nullptr;
    QLabel* unit_ = nullptr;
    QLabel* from_ = nullptr;
    QLabel* secondLabel_ = nullptr;
    std::array<QLineEdit*, 8> date_{};
    std::array<QToolButton*, 16> steps_{};
    std::array<QPushButton*, 2> buttons_{};
    NumberBoxes* boxes_ = nullptr;
    int station_ = 0;
    int target_ = 1004;
};

}  // namespace fennor

// The choice of the data to edit: station, month, item (through the item
// picker), L-value sub-item and instantaneous count. OK makes sure the
// month's confirmed data file exists and holds the item (offering to pull a
// newer preliminary file and to add a missing item) and only then records
// the choice in the EditTarget; Cancel leaves the EditTarget as it was. The
// same dialog chooses the destination of Lock.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace fennor {

// One entry of the item list: its text and ItemNo.
struct ChoiceItem {
    const char16_t* text;
    int16_t itemNo;
};
// The 50 items in list order; the item picker shows them at the same places.
const std::array<ChoiceItem, 50>& ChoiceItems();

class frmDataChoice : public QDialog {
    Q_OBJECT

public:
    explicit frmDataChoice(QWidget* parent = nullptr);

    void TitleSet(const QString& caption) { setWindowTitle(caption); }
    // Refills the L-value list: 0 noise and low-frequency sound, 1 vibration.
    void CmBoxItem2(int kind);
    // Adapts the dialog to the item's group.
    void ItemSelectorSet(int item);

    // 0 after OK; kCancelErrNumber after Cancel (the caller clears it).
    int errorNumber() const { return errorNumber_; }

    void cmdOKCancel_Click(int index);

    // Controls, for the tests.
    QComboBox* csbStaName() const { return station_; }
    QLineEdit* txtDate(int index) const { return date_[static_cast<size_t>(index)]; }
    QToolButton* updDate(int index, bool up) const;
    QComboBox* csbItemName() const { return item_; }
    QComboBox* csbItemName2() const { return subItem_; }
    QCheckBox* chkAutoDataSet() const { return auto_; }
    QLabel* lblAutoDataSet() const { return group_; }
    QLineEdit* txtItemName() const { return inst_; }
    QPushButton* cmdOK() const { return ok_; }
    QPushButton* cmdCancel() const { return cancel_; }
    int instantMaximum() const { return instMax_; }
    int itemGroup() const { return itemGroup_; }
    int stationPosition() const { return stationPos_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void DialogLoad();
    void ItemPickerShow();
    void chkAutoDataSet_Click();
    // The date boxes after a step or when left with a number.
    void DatesNormalize();
    void Step(QLineEdit* box, int delta);
    // Refuses a box left with a text that is no number: the kept text comes
    // back and the box keeps the focus.
    bool BoxLeft(QLineEdit* box);
    bool OkRun();

    QComboBox* station_ = nullptr;
    std::array<QLineEdit*, 2> date_{};
    std::array<QToolButton*, 4> dateSteps_{};
    QGroupBox* frame_ = nullptr;
    QComboBox* item_ = nullptr;
    QComboBox* subItem_ = nullptr;
    QCheckBox* auto_ = nullptr;
    QLabel* group_ = nullptr;
    QLabel* instLabel_ = nullptr;
    QLabel* instUnit_ = nullptr;
    QLineEdit* inst_ = nullptr;
    std::array<QToolButton*, 2> instSteps_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;

    QString keptText_;
    bool checking_ = false;
    int stationPos_ = 0;
    int instMax_ = 12;
    int itemGroup_ = 0;
    int errorNumber_ = 0;
};

}  // namespace fennor

// The linear conversion window "データ変換": Y = AX + B on measured values,
// either on the editor's grid (the window collapsed: the selected cells, or
// the whole month when nothing is selected; the result stays in memory
// until the user saves) or on the stored confirmed files of a station over
// a period given to the hour, for the items ticked in an item grid (the
// window expanded with "オプション >>"; the library's LineConvertA does the
// work, with the progress shown). Both work on the numbers the grid shows,
// truncated toward zero, and store the same values.
#pragma once

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QComboBox;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;
class QWidget;

namespace fennor {

class frmFennor;
class ItemGrid;
class NumberBoxes;

class frmLineConvert : public QDialog {
    Q_OBJECT

public:
    // editor: the main window whose grid and month the window converts.
    frmLineConvert(frmFennor* editor, QWidget* parent = nullptr);

    // 0 converts the editor's grid, 1 the stored files; other values do
    // nothing.
    void ConvPro(int index);
    // Rebuilds the item grid for an item kind (0 air and weather, 1 noise,
    // vibration and low-frequency sound, 2 water): every tick cleared, the
    // other kinds' rows locked.
    void SSMenuChange(int kind);

    void cmdOKCancel_Click(int index);
    void optItemMode_Click(int index);
    // Whether the window shows the stored-file part.
    bool expanded() const { return expanded_; }

    // Controls, for the tests.
    // What 実行 converts on the grid: the whole month or the selected cells.
    QLabel* lblRange() const { return range_; }
    QLineEdit* txtConvA() const { return convA_; }
    QLineEdit* txtConvB() const { return convB_; }
    QPushButton* cmdOKCancel(int index) const { return buttons_[static_cast<size_t>(index)]; }
    QRadioButton* optItemMode(int index) const { return kinds_[static_cast<size_t>(index)]; }
    QComboBox* csbStation() const { return station_; }
    QLineEdit* txtDate(int index) const { return date_[static_cast<size_t>(index)]; }
    QToolButton* updDate(int index, bool up) const { return steps_[static_cast<size_t>(2 * index + (up ? 0 : 1))]; }
    ItemGrid* vaSpread1() const { return grid_; }
    QProgressBar* ProgressBar1() const { return progress_; }
    QTimer* Timer1() const { return timer_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormLoad();
    // The range label from the editor's selection.
    void RangeShow();
    // Both date groups normalised in the window's mode.
    void DatesNormalize();
    void GridConvert();
    void FilesConvert();

    frmFennor* editor_;
    QLabel* range_ = nullptr;
    QLineEdit* convA_ = nullptr;
    QLineEdit* convB_ = nullptr;
    std::array<QPushButton*, 3> buttons_{};
    QWidget* options_ = nullptr;
    std::array<QRadioButton*, 3> kinds_{};
    QComboBox* station_ = nullptr;
    std::array<QLineEdit*, 8> date_{};
    std::array<QToolButton*, 16> steps_{};
    ItemGrid* grid_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QTimer* timer_ = nullptr;
    NumberBoxes* boxes_ = nullptr;
    int dateMode_ = 3;
    bool expanded_ = false;
};

}  // namespace fennor

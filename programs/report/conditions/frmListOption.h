// The per-report conditions window ("帳票別条件設定"): opened modeless for one
// report of the report group the main window shows. It has no condition
// controls of its own: MenuSet builds them from the report's definition file
// (frames, labels, check boxes, option buttons, list and station boxes with
// their measurement-point boxes, text boxes), shows the values stored for
// the report, and stores every change at once into the report's selection,
// its own station set and the condition texts of the list options in
// memory. キャンセル puts back what the report had when the window opened.
#pragma once

#include <QDialog>
#include <array>
#include <vector>

#include "list_options.h"
#include "report_control.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace garvel {

class frmListOption : public QDialog {
    Q_OBJECT

public:
    explicit frmListOption(QWidget* parent = nullptr);

    // Opens the window for report n of the current report group: rebuilds
    // its controls from the report's definition file. A report that is not
    // usable, has no window row, or whose file cannot be read closes the
    // window (the last with a message).
    void MenuSet(int n);

    // Makes and places control j of item i of the kind (labels: kind 0, i the
    // label row).
    void SetMenuItem(int i, int j, int kind);
    // The position of element e of the kind within its item, -1 for none;
    // makes that item the current one and notes whether e is a point box.
    int FindCommand(int e, int kind);
    // The number of a free station set, 0 when every set the listing engine
    // holds is taken.
    int FreeStaSet();
    // 0 keeps a copy of the report's values and station set, 1 puts it back.
    void OptionUndo(int mode);
    // Centres control in container, past the offsets.
    static void ControlCenterSet(QWidget* container, QWidget* control, int offsetX, int offsetY);

    // 0 OK, 1 キャンセル, 2 適用.
    void cmdOKCancel_Click(int index);

    int group() const { return group_; }
    int report() const { return ReportNo_; }
    // The control made for position j of condition item i (its point box
    // under a station box with pointBox); null when there is none.
    QWidget* ItemControl(int item, int j, bool pointBox = false) const;
    QPushButton* Button(int index) const { return buttons_[static_cast<size_t>(index)]; }
    QWidget* ButtonBar() const { return picture2_; }
    // The frames and placed controls of the current report.
    int FrameCount() const { return static_cast<int>(frames_.size()); }
    int PlacedCount() const { return static_cast<int>(placed_.size()); }

    // Twips as the window's pixels (96 per inch).
    static int Pixels(int twips);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int kMaxElements = 500;

    struct UndoRecord {
        std::array<qint16, 51> values{};
        qint16 set = 0;
        ambrix::StationSet stations;
        // The condition texts: a text numbered while the window was open
        // is given back too.
        qint16 textCount = 0;
        std::array<ambrix::TextCondition, ambrix::kTextConditionCount + 1> texts{};
    };

    void ControlPlace(QWidget* control, int row, bool comboStyle);
    void PlaceAt(QWidget* control, int frame, int left, int top, int width, int height, bool comboStyle);
    void CheckItem(int e);
    void OptionItem(int e);
    void ComboItem(int e);
    void PointBoxes(int item);
    void TextItem(int e);
    void StoreFocusedText();
    void Unload();
    void ClearControls();

    ambrix::ReportSelection& Values();
    ambrix::StationSet* ReportSet();
    void StationChosen(const ControlItemRow& item, int j, int position);
    void ComboShow(QComboBox* box, int index);
    QWidget* Element(int kind, int e) const;
    int ElementFor(int kind, int owner) const;
    void Warn(const QString& text);

    int group_ = 0;
    int ReportNo_ = 0;
    bool Busy_ = false;
    int CurItem_ = 0;
    bool PointPass_ = false;
    std::array<int, kItemKinds> NextIndex_{};
    // Per kind, element e: the widget and the place row it was made for
    // (+100 for a point box).
    std::array<std::vector<QWidget*>, kItemKinds> elements_;
    std::array<std::vector<int>, kItemKinds> ControlOwner_;
    std::vector<QWidget*> placed_;
    std::vector<QGroupBox*> frames_;  // frame k is frames_[k - 1]
    std::vector<QButtonGroup*> optionGroups_;
    UndoRecord UndoCopy_;

    QWidget* picture2_;
    QWidget* picture1_;
    std::array<QPushButton*, 3> buttons_{};
};

}  // namespace garvel

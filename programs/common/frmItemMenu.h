// The item picker: a window that stands in for the drop-down list of an item
// combo box and shows every item at once as an option, the items the
// installation has ("ItemNo.txt") enabled and the others greyed. The editor
// and the analysis program carry the same window with their own option sets;
// only the editor's takes keys (Enter, Esc and Tab choose the option that has
// the keyboard). The window opens with the current item alone set and the
// keyboard on it, so a key at once keeps the item; the right mouse button
// closes it without a choice. Nothing survives between two uses:
// the window is made for one pick and thrown away.
#pragma once

#include <QDialog>
#include <span>
#include <vector>

class QComboBox;
class QRadioButton;

namespace ambrix {

enum class ItemMenuSet {
    Editor,    // 50 options, tooltips, keys
    Analysis,  // 49 options, wind speed and direction as one
};

struct ItemMenuOption {
    const char16_t* caption;
    int itemNo;
};

// The options of a set by their index, which is the entry's position in the
// owner's combo box list.
std::span<const ItemMenuOption> ItemMenuOptions(ItemMenuSet set);

class frmItemMenu : public QDialog {
    Q_OBJECT

public:
    explicit frmItemMenu(ItemMenuSet set, QWidget* parent = nullptr);

    // Enables the options of the installation's items, puts the window under
    // combo (its position in its parent, plus dx and dy in twips, plus its
    // height), shows it modally and returns the chosen index; combo takes
    // that entry when it differs from its own.
    int ItemMenuWindow(QComboBox* combo, int dx, int dy);
    // Makes option index the chosen one; a negative index is ignored.
    void ItemNoSet(int index);

    QRadioButton* optItemNo(int index) const;
    int optionCount() const { return static_cast<int>(options_.size()); }
    int chosenIndex() const { return chosen_; }
    int highlightedIndex() const { return highlighted_; }

    // A click on option index: counts only while the window is shown.
    void optItemNo_Click(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Highlight(int index);
    int OptionIndex(QObject* watched) const;

    ItemMenuSet set_;
    std::vector<QRadioButton*> options_;
    int chosen_ = 1;
    int highlighted_ = -1;
};

}  // namespace ambrix

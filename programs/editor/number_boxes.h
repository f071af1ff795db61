// The rules the editor's dialogs give their number boxes (dates, months,
// coefficients): getting the focus selects the whole text and keeps it;
// Enter moves to the next box of the box's cycle; leaving a box with a text
// that is no number puts the kept text back and keeps the focus (after the
// warning "入力が不正です" unless the box is silent); leaving it with a
// number runs the box's action (a date group normalised, a coefficient
// stored). An up-down button steps the box's number and runs the same
// handling.
#pragma once

#include <QObject>
#include <QString>
#include <cstddef>
#include <functional>
#include <map>
#include <tuple>

class QBoxLayout;
class QLineEdit;
class QToolButton;
class QWidget;

namespace fennor {

class NumberBoxes : public QObject {
    Q_OBJECT
public:
    explicit NumberBoxes(QWidget* dialog);

    struct Box {
        QLineEdit* next = nullptr;          // where Enter goes; none when null
        std::function<void()> onNumber;     // after leaving with a number
        bool warn = true;                   // warn before restoring a non-number
    };
    void Add(QLineEdit* box, Box rules);
    // Changes the box's rules after it was added.
    Box* Rules(QLineEdit* box);
    // Binds an up and a down button to the box.
    void AddSteps(QLineEdit* box, QToolButton* up, QToolButton* down);
    // Steps the box's number by delta, then handles it as if it was left.
    void Step(QLineEdit* box, int delta);
    // Handles a box as if it was left; false when it held no number.
    bool Leave(QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* dialog_;
    std::map<QLineEdit*, Box> boxes_;
    QString kept_;
    bool checking_ = false;
};

// A small up-down button pair's buttons, named for the tests.
QToolButton* StepButton(QWidget* parent, const QString& name, bool up);

// Adds to row the box of one date part (year, month, day or hour), named
// "txtDate<index>", right-aligned and wider for a year than for two digits,
// with its up and down buttons "updDate<index>Up"/"updDate<index>Down"
// stacked beside it. Returns the box, the up button and the down button.
std::tuple<QLineEdit*, QToolButton*, QToolButton*> AddDatePartBox(QBoxLayout* row, QWidget* parent, size_t index,
                                                                  bool year);

}  // namespace fennor

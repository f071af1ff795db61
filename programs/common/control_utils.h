// Small procedures the windows use on their controls: moving or stretching a
// control by the change of its window's size, filling and selecting list and
// combo boxes, and normalising the date text boxes. Each acts on the control
// it is given and keeps no state.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QListWidget;
class QWidget;

namespace ambrix {

// Moves or stretches control by the change (dx, dy) of its window's size, in
// pixels. The two modes select the action:
//   0,0 move right and down      1,1 widen and heighten
//   0,1 move right, heighten     1,0 widen, move down
//   0,2 widen only               2,0 heighten only
//   0,3 move right only          3,0 move down only
// Any other pair does nothing. Sizes never go below 0. A line (a QFrame
// drawn as a horizontal or vertical line) moves with both ends and stretches
// at its second end, which is what moving and resizing its frame does.
void ControlResize(QWidget* control, float dx, float dy, int xMode, int yMode);

// Moves a top-level window, with its frame, inside the available area of its
// screen (without the panels of the desktop), and shrinks it first where it
// is larger than that area and its minimum size allows. A window that is
// not framed yet is given room for a title bar and borders. Dialogs call it
// when they are shown and whenever they grow.
void KeepInsideScreen(QWidget* window);

// Removes every item; with withNone adds "(なし)" first; then the first count
// texts in order (count is clamped to the texts given); selects item 0 when
// the control has items.
void ListItemsFill(QComboBox* box, int count, const QStringList& texts, bool withNone);
void ListItemsFill(QListWidget* list, int count, const QStringList& texts, bool withNone);

// Selects the first item whose text equals text; when none does, item 0
// (when the control has items).
void ListTextSelect(QComboBox* box, const QString& text);
void ListTextSelect(QListWidget* list, const QString& text);

// Reads the boxes' texts as numbers (anything else counts as 0), rolls
// out-of-range parts over into a real date, writes the parts back and
// returns the date:
//   0: year and month boxes; the 1st of that month;
//   1: year, month and day boxes;
//   2: year, month, day and hour boxes; the date and hour;
//   3: as 2, then an hour of 0 is shown as hour 24 of the previous day (the
//      returned instant is the same).
// Other modes, or a date outside the years 100 to 9999, leave the boxes as
// they are and return an invalid QDateTime. Boxes a mode does not use may be
// null. Returned times carry no time zone (Qt::UTC).
QDateTime DateBoxNormalize(int mode, QLineEdit* year, QLineEdit* month, QLineEdit* day, QLineEdit* hour);

}  // namespace ambrix

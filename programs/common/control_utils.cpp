// Control procedures: resizing, list filling and selection, date boxes.
#include "control_utils.h"

#include <QComboBox>
#include <QLineEdit>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>

#include "common_texts.h"
#include "date_roll.h"
#include "file_utils.h"

namespace ambrix {

// Helpers that act on widgets passed by pointer: they shift or stretch a control, bring a window
// back inside its screen, fill and select in lists, and turn date boxes into one date. The
// geometry and list helpers return at once on a null widget. Both list fills take their items from
// FillTexts, so combo and list boxes show the same rows. DateBoxNormalize reads boxes through
// BoxNumber, has RollDateHour join the parts, and writes back through SetBox only once the date is
// valid.
void ControlResize(QWidget* control, float dx, float dy, int xMode, int yMode) {
    if (!control) return;
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    const int ix = static_cast<int>(std::lround(dx));
    const int iy = static_cast<int>(std::lround(dy));
    int moveX = 0, moveY = 0, growW = 0, growH = 0;
    if (xMode == 0 && yMode == 0) {
        moveX = ix;
        moveY = iy;
    } else if (xMode == 1 && yMode == 1) {
        growW = ix;
        growH = iy;
    } else if (xMode == 0 && yMode == 1) {
        moveX = ix;
        growH = iy;
    } else if (xMode == 1 && yMode == 0) {
        growW = ix;
        moveY = iy;
    } else if (xMode == 0 && yMode == 2) {
        // Beside a 2 the 0 does not mean move: here dx goes into the width and dy is ignored.
        growW = ix;
    } else if (xMode == 2 && yMode == 0) {
        growH = iy;
    } else if (xMode == 0 && yMode == 3) {
        moveX = ix;
    } else if (xMode == 3 && yMode == 0) {
        moveY = iy;
    } else {
        return;
    }
    QRect g = control->geometry();
    control->setGeometry(g.x() + moveX, g.y() + moveY, std::max(g.width() + growW, 0),
                         std::max(g.height() + growH, 0));
}

void KeepInsideScreen(QWidget* window) {
    if (window == nullptr) return;
    // Callers may pass a child widget; its top-level window is the one moved.
    window = window->window();
    const QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect room = screen->availableGeometry();
    const QRect inner = window->geometry();
    const QRect frame = window->frameGeometry();
    const QMargins known(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                         frame.bottom() - inner.bottom());
    // Until the window manager has framed the window its frame is unknown.
    const bool framed = !known.isNull();
    const QMargins margins = framed ? known : QMargins(4, 30, 4, 4);
    const QSize most(room.width() - margins.left() - margins.right(), room.height() - margins.top() - margins.bottom());
    // The minimum size is applied last, so it wins over the room when the two conflict.
    const QSize size = inner.size().boundedTo(most).expandedTo(window->minimumSize());
    if (size != inner.size()) window->resize(size);
    const QRect outer = QRect(inner.topLeft(), size).marginsAdded(margins);
    // A window still larger than the room keeps its title bar in sight.
    const int x = std::max(room.left(), std::min(outer.left(), room.right() + 1 - outer.width()));
    // The outer max makes the top edge win when the window is too tall. The + 1 is needed because
    // QRect::bottom() is top + height - 1.
    const int y = std::max(room.top(), std::min(outer.top(), room.bottom() + 1 - outer.height()));
    // A window's position is its frame's; an unframed window has none yet.
    const QPoint target = framed ? QPoint(x, y) : QPoint(x + margins.left(), y + margins.top());
    if (target != window->pos()) {
        // A dialog shown again is placed by its parent again, as before.
        const bool moved = window->testAttribute(Qt::WA_Moved);
        // QWidget::move sets WA_Moved, so the flag is read before the call and put back after it.
        window->move(target);
        window->setAttribute(Qt::WA_Moved, moved);
    }
}

namespace {

QStringList FillTexts(int count, const QStringList& texts, bool withNone) {
    QStringList items;
    if (withNone) items.append(text::kNoStation);
    // A count of 5 with 2 texts gives 2, and a negative count gives 0, so texts[i] stays in range.
    const int n = std::clamp(count, 0, static_cast<int>(texts.size()));
    for (int i = 0; i < n; ++i) items.append(texts[i]);
    return items;
}

}  // namespace

void ListItemsFill(QComboBox* box, int count, const QStringList& texts, bool withNone) {
    if (!box) return;
    box->clear();
    // With withNone, texts[i] stands at row i + 1, which matters to code that maps rows back to
    // texts.
    box->addItems(FillTexts(count, texts, withNone));
    if (box->count() > 0) box->setCurrentIndex(0);
}

void ListItemsFill(QListWidget* list, int count, const QStringList& texts, bool withNone) {
    if (!list) return;
    list->clear();
    list->addItems(FillTexts(count, texts, withNone));
    if (list->count() > 0) list->setCurrentRow(0);
}

void ListTextSelect(QComboBox* box, const QString& text) {
    if (!box || box->count() == 0) return;
    const int found = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    box->setCurrentIndex(found >= 0 ? found : 0);
}

void ListTextSelect(QListWidget* list, const QString& text) {
    if (!list || list->count() == 0) return;
    // Stops at the first equal row, so duplicates select the lowest one.
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() == text) {
            list->setCurrentRow(i);
            return;
        }
    }
    list->setCurrentRow(0);
}

namespace {

// A box's number as a whole part: the nearest integer, halves to even, as the
// boxes' numbers always were taken; non-numbers and unused boxes give 0.
qint64 BoxNumber(const QLineEdit* box) {
    if (!box) return 0;
    const double v = ValueConv(box->text(), 0).toDouble();
    // The value returned here lies beyond the limit RollDate and RollDateHour accept, so the date
    // is refused. It also keeps the cast below within range.
    if (!std::isfinite(v) || std::fabs(v) > 1.0e12) return std::numeric_limits<qint32>::max();
    return static_cast<qint64>(std::nearbyint(v));
}

void SetBox(QLineEdit* box, int value) {
    if (box) box->setText(QString::number(value));
}

}  // namespace

QDateTime DateBoxNormalize(int mode, QLineEdit* year, QLineEdit* month, QLineEdit* day, QLineEdit* hour) {
    if (mode < 0 || mode > 3) return {};
    const qint64 y = BoxNumber(year);
    const qint64 m = BoxNumber(month);
    // Mode 0 never touches the day box, so its text has no effect.
    const qint64 d = mode == 0 ? 1 : BoxNumber(day);
    const qint64 h = mode >= 2 ? BoxNumber(hour) : 0;
    // For example 2009, 12, 31 and hour 24 carry one day: day 32 of December becomes 1 January
    // 2010, hour 0.
    const QDateTime when = RollDateHour(y, m, d, h);
    if (!when.isValid()) return {};
    const QDate date = when.date();
    SetBox(year, date.year());
    SetBox(month, date.month());
    if (mode >= 1) SetBox(day, date.day());
    if (mode >= 2) SetBox(hour, when.time().hour());
    // Only the boxes change here, not when. Reading them again gives the same instant, since hour
    // 24 rolls forward to hour 0.
    if (mode == 3 && when.time().hour() == 0) {
        // Hour 0 of a day is shown as hour 24 of the day before.
        const QDate before = date.addDays(-1);
        // Hour 0 of 1 January 100 stays as it is, because the day before falls in year 99.
        if (before.year() >= kFirstDateYear) {
            SetBox(year, before.year());
            SetBox(month, before.month());
            SetBox(day, before.day());
            SetBox(hour, 24);
        }
    }
    return when;
}

}  // namespace ambrix

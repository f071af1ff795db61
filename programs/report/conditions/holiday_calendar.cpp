/*
 * Keeps a list of dated holidays and draws a month calendar from it. Setting or clearing a holiday
 * changes the list and then asks for a repaint, and the painting looks each day up in the list
 * again, so no colour is stored per cell. Days without an entry are left to QCalendarWidget.
 * Clicks and the confirming keys go out as signals carrying the date, and what they mean is left
 * to the receiver.
 */
#include "holiday_calendar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTableView>
#include <QTextCharFormat>
#include <algorithm>

#include "calendar_table.h"

namespace garvel {

KnCalendar::KnCalendar(QWidget* parent) : QCalendarWidget(parent) {
    setObjectName(QStringLiteral("KnCalendar1"));
    // The holidays are Japan's: so are the names of the months and days.
    setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    setFirstDayOfWeek(Qt::Sunday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setGridVisible(true);
    // Starts from the format already set, so that only the text colour changes.
    QTextCharFormat saturday = weekdayTextFormat(Qt::Saturday);
    saturday.setForeground(SaturdayText());
    setWeekdayTextFormat(Qt::Saturday, saturday);
    connect(this, &QCalendarWidget::clicked, this, &KnCalendar::DateClick);
    // The days are a table inside the calendar, which has the keyboard.
    if (auto* days = findChild<QTableView*>()) days->installEventFilter(this);
}

QColor KnCalendar::HolidayText(int type) { return type == 0 ? QColor(200, 0, 0) : QColor(0, 60, 200); }

QColor KnCalendar::SaturdayText() { return QColor(0, 90, 220); }

bool KnCalendar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit DateKey(selectedDate());
            // The key stops here, so the table does not act on it as well.
            return true;
        }
    }
    // QCalendarWidget filters its table's events itself, so everything else must reach its own
    // filter.
    return QCalendarWidget::eventFilter(watched, event);
}

void KnCalendar::SetDatePosition(const QDate& date) {
    if (!date.isValid()) return;
    setSelectedDate(date);
    setCurrentPage(date.year(), date.month());
}

void KnCalendar::ClearAllHoliday() {
    holidays_.clear();
    updateCells();
}

void KnCalendar::SetHoliday(const QDate& date, const QString& name, int type) {
    if (!date.isValid()) return;
    auto it = std::find_if(holidays_.begin(), holidays_.end(), [&](const Holiday& h) { return h.date == date; });
    // A date set again keeps its place in the order: after A, B and A once more, A is still index
    // 0.
    if (it != holidays_.end()) {
        it->name = name;
        it->type = type;
    } else {
        holidays_.push_back({date, name, type});
    }
    updateCell(date);
}

void KnCalendar::ClearHoliday(const QDate& date) {
    // Later entries move down one index, so a loop that clears while it enumerates upwards would
    // skip some.
    std::erase_if(holidays_, [&](const Holiday& h) { return h.date == date; });
    updateCell(date);
}

bool KnCalendar::EnumHolidayParam(int index, QDate& date, QString& name, int& type) const {
    // On false the three results are left untouched.
    if (index < 0 || index >= HolidayCount()) return false;
    const Holiday& h = holidays_[static_cast<size_t>(index)];
    date = h.date;
    name = h.name;
    type = h.type;
    return true;
}

int KnCalendar::HolidayType(const QDate& date) const {
    for (const Holiday& h : holidays_)
        if (h.date == date) return h.type;
    return -1;
}

// The namespace is needed: without it the method would call itself.
QDate KnCalendar::GetVernalEquinoxDay(int year) { return garvel::GetVernalEquinoxDay(year); }
QDate KnCalendar::GetAutumnalEquinoxDay(int year) { return garvel::GetAutumnalEquinoxDay(year); }

void KnCalendar::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
    const int type = HolidayType(date);
    if (type < 0) {
        QCalendarWidget::paintCell(painter, rect, date);
        return;
    }
    // Holidays red on pink, days off blue on light blue.
    painter->save();
    painter->fillRect(rect, type == 0 ? QColor(255, 214, 214) : QColor(210, 225, 255));
    // The base class does not paint this cell, so the mark of the selected day has to be drawn
    // here.
    if (date == selectedDate()) {
        painter->setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter->drawRect(rect.adjusted(1, 1, -1, -1));
    }
    painter->setPen(HolidayText(type));
    QFont f = painter->font();
    f.setBold(true);
    painter->setFont(f);
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    painter->restore();
}

}  // namespace garvel

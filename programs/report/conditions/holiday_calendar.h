// The month calendar of the holiday page: a calendar that keeps holidays by
// date, each with a name and a type (0 a holiday, 1 a customary day off or
// a day a rule names), draws them, and hands them back in the order they
// were set. Its month and weekday names are Japanese whatever the system's
// locale; Sundays are red, Saturdays blue. Space or Enter on the chosen
// day is reported as a key on it (DateKey), a mouse click as DateClick.
#pragma once

#include <QCalendarWidget>
#include <QDate>
#include <QString>
#include <vector>

namespace garvel {

class KnCalendar : public QCalendarWidget {
    Q_OBJECT

public:
    explicit KnCalendar(QWidget* parent = nullptr);

    QDate DatePosition() const { return selectedDate(); }
    void SetDatePosition(const QDate& date);

    void ClearAllHoliday();
    // A second holiday on a date takes the first one's place.
    void SetHoliday(const QDate& date, const QString& name, int type);
    void ClearHoliday(const QDate& date);
    // The index-th holiday in the order set: its date, name and type.
    // False past the last.
    bool EnumHolidayParam(int index, QDate& date, QString& name, int& type) const;
    int HolidayCount() const { return static_cast<int>(holidays_.size()); }
    // -1 when the date holds no holiday.
    int HolidayType(const QDate& date) const;

    static QDate GetVernalEquinoxDay(int year);
    static QDate GetAutumnalEquinoxDay(int year);

    // The colours of the days: holidays (type 0) red on pink, days off
    // (type 1) blue on light blue, Saturdays blue.
    static QColor HolidayText(int type);
    static QColor SaturdayText();

signals:
    void DateClick(const QDate& date);
    void DateKey(const QDate& date);

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Holiday {
        QDate date;
        QString name;
        int type;
    };
    std::vector<Holiday> holidays_;
};

}  // namespace garvel

// The month files a reading of the analysis program touched that the
// library refuses as damaged (a header claiming more items than a file can
// hold, or a file shorter than its header and records): the program names
// each in its own words once per run, in one warning per reading, in place
// of the library's bare "over all" box, which is held back meanwhile. The
// reading itself goes on as before: such a month reads as missing. The
// status screen needs none of this: it marks such a month in its grid.
#pragma once

#include <QDate>
#include <QStringList>
#include <vector>

#include "host_bridge.h"
#include "tovrin32.h"

class QWidget;

namespace hollet {

// The damaged month files among the months from first to last (the months
// those days fall in) of a station and data kind, as the data file names
// the program shows ("YYYYMM.SSK" with its folder).
QStringList DamagedMonthFiles(int station, int kind, const QDate& first, const QDate& last);

class DamagedMonthReport {
public:
    explicit DamagedMonthReport(QWidget* parent);
    // Reports, when Report() has not.
    ~DamagedMonthReport();
    DamagedMonthReport(const DamagedMonthReport&) = delete;
    DamagedMonthReport& operator=(const DamagedMonthReport&) = delete;

    // A station's months the reading touches.
    void Add(int station, int kind, const QDate& first, const QDate& last);
    // One warning naming the damaged files of the months added that were
    // not named before in this run. When the library noticed a damaged file
    // the months do not explain, its own notice is shown.
    void Report();

    // The files named so far in this run; tests start afresh.
    static QStringList& Named();

private:
    struct Span {
        int station;
        int kind;
        QDate first;
        QDate last;
    };
    QWidget* parent_;
    std::vector<Span> spans_;
    bool reported_ = false;
    ambrix::DamagedFileNoticeHold hold_;
};

// The months a day of the day view reads: the day's own, and for the air
// items, whose day ends with hour 0 of the next, the next day's too.
void DayMonthsAdd(DamagedMonthReport& report, const DataKey& key, int item);

}  // namespace hollet

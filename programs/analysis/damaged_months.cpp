// Damaged month files named once per run.
#include "damaged_months.h"

#include <array>

#include "data_file_names.h"
#include "hollet_texts.h"
#include "message_sink.h"
#include "tovrin32.h"

namespace hollet {

// Finds month files whose header read reports a size error and warns about each name once per run.
// Spans are gathered with Add, and Report checks them, drops repeats and names already given, and
// shows the rest in one message; the destructor calls Report if nobody did. The list of given
// names is static, shared by all reports. An invalid or reversed span yields no files.
QStringList DamagedMonthFiles(int station, int kind, const QDate& first, const QDate& last) {
    QStringList files;
    if (!first.isValid() || !last.isValid() || last < first) return files;
    std::array<int16_t, 1001> codes{};
    // Starting on the 1st takes in a last month that is only begun: 20 January to 3 March checks
    // three files.
    for (QDate month(first.year(), first.month(), 1); month <= last; month = month.addMonths(1)) {
        DataKey key{};
        key.station = static_cast<int16_t>(station);
        key.kind = static_cast<int16_t>(kind);
        key.startYear = key.endYear = static_cast<int16_t>(month.year());
        key.startMonth = key.endMonth = static_cast<int16_t>(month.month());
        key.startDay = 1;
        key.endDay = static_cast<int16_t>(month.daysInMonth());
        int16_t count = 0;
        // A missing file is no damage; a refused size is.
        if (ReadDBHeadA(codes.data(), &count, &key) == TOVRIN_ERR_SIZE)
            files << ambrix::DataFileNameGet(month.year(), month.month(), station, kind);
    }
    return files;
}

DamagedMonthReport::DamagedMonthReport(QWidget* parent) : parent_(parent) {}

DamagedMonthReport::~DamagedMonthReport() {
    if (!reported_) Report();
}

QStringList& DamagedMonthReport::Named() {
    static QStringList named;
    return named;
}

void DamagedMonthReport::Add(int station, int kind, const QDate& first, const QDate& last) {
    if (station > 0) spans_.push_back({station, kind, first, last});
}

void DamagedMonthReport::Report() {
    reported_ = true;
    QStringList damaged;
    for (const Span& s : spans_)
        for (const QString& file : DamagedMonthFiles(s.station, s.kind, s.first, s.last))
            if (!damaged.contains(file)) damaged << file;
    // Held notices the months explain are said here in full; others wait
    // for the hold's end.
    if (damaged.isEmpty()) return;
    // This comes before the check for fresh names, so it also happens when every damaged month was
    // named earlier.
    hold_.Take();
    QStringList fresh;
    for (const QString& file : damaged)
        if (!Named().contains(file)) fresh << file;
    if (fresh.isEmpty()) return;
    Named() << fresh;
    ambrix::Warn(text::kDamagedMonths + u'\n' + fresh.join(u'\n'), parent_);
}

void DayMonthsAdd(DamagedMonthReport& report, const DataKey& key, int item) {
    const QDate day(key.startYear, key.startMonth, key.startDay);
    // The extra day matters at a month's end: for 31 January with an item below 31, February's
    // file is checked too.
    report.Add(key.station, key.kind, day, item < 31 ? day.addDays(1) : day);
}

}  // namespace hollet

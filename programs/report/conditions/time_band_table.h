// The time-band table "Time.tbt" of the job's station folder as the report
// program's common-conditions window holds it: the five arrays of band
// records, their reader by kind letter and their writer. The writer writes
// exactly the layout that the library's band reader reads for the reports;
// the pages that edit the hours belong to the window.
#pragma once

#include <QChar>
#include <QString>
#include <array>
#include <span>

#include "table_status.h"

class QLineEdit;

namespace garvel {

// One block of the table: its header values and the hours at which its
// bands begin.
struct TimeBandRecord {
    qint16 SectionCode = 0;
    qint16 BandCount = 0;
    qint16 BandType = 0;  // the noise page lays its fields out differently for 2
    qint16 DayStart = 0;
    qint16 NightStart = 0;
    qint16 MorningStart = 0;
    qint16 EveningStart = 0;

    friend bool operator==(const TimeBandRecord&, const TimeBandRecord&) = default;
};

// The window's five arrays, kept for the life of the window. Air and
// weather: element m is month m (element 0 stays empty). Noise, vibration
// and low-frequency sound: element = block code + 1.
struct TimeBandTables {
    std::array<TimeBandRecord, 13> AirBands{};
    std::array<TimeBandRecord, 13> WeatherBands{};
    std::array<TimeBandRecord, 6> NoiseBands{};
    std::array<TimeBandRecord, 6> VibrationBands{};
    std::array<TimeBandRecord, 3> SonicBands{};
    // Set by TimeTablesRead: only a table read whole may be written back.
    bool readWhole = false;
};

// The table's path: the job's station folder followed by "Time.tbt" (an
// existing file of that name in another case is that file).
QString TimeTablePath();

// Fills the elements of array from every block whose kind letter ("A", "C",
// "N", "S", "V" or "W") is kind. A missing table is first copied from the
// program folder's master. Air, weather ("W" too): band line i of a block
// gives element i its day and night start. The others: element code + 1;
// a block of four bands gives morning, day, evening and night start, any
// other count the day start from its first band and the night start from
// the last. Every stored line also sets the element's header values.
// Elements that no block addresses keep their values; a reading that stops
// keeps what it stored.
TableReadResult TimeTableRead(QChar kind, std::span<TimeBandRecord> array);

// The window's reading: kinds "A", "C", "N", "S" and "V" into the five
// arrays; readWhole tells whether all five were read to the end. The first
// result other than Complete is returned.
TableReadResult TimeTablesRead(TimeBandTables& tables);

// Rewrites the table whole from the five arrays in the writer's fixed block
// order (air and weather month by month from element 1's header, "N 0" and
// "N 1" both from noise element 1, then the blocks of noise elements 3 to
// 5, low-frequency element 2 and vibration elements 2 to 5). Refused, and
// the file left as it was, when the tables were not read whole.
TableWriteResult TimeTableWrite(const TimeBandTables& tables);

// The bytes TimeTableWrite puts into the file.
QByteArray TimeTableBytes(const TimeBandTables& tables);

// The month lists of the air page (index 0) and the weather page (index 1):
// choosing entry listIndex shows month listIndex + 1, its day and night
// start in txtTime 0 and 1 (air) or 2 and 3 (weather). Nothing happens for
// an entry outside the twelve months or an index other than 0 and 1.
void cmbMonth_Click(int index, int listIndex, const TimeBandTables& tables, const std::array<QLineEdit*, 4>& txtTime);

}  // namespace garvel

// The station table as the programs hold it: the library's station records
// with their ten texts and measurement start, loaded at start from the
// current job's station folder, and the station choices of the windows.
#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <vector>

#include "tovrin32.h"

class QComboBox;
class QListWidget;

namespace ambrix {

// Which of the ten texts of a station.
enum StationText {
    kStationName,  // shown in every station list and menu
    kStationShortName,
    kStationFurtherText,
    kStationTelephone,
    kStationAddress,
    kStationJurisdiction,
    kStationCode,
    kStationPoint1,  // noise measurement point names
    kStationPoint2,
    kStationPoint3,
    kStationTextCount
};

struct StationEntry {
    StationRecord record{};
    std::array<QString, kStationTextCount> texts;
    // From the record's start date, hour and minute; invalid when the
    // record holds no date.
    QDateTime measureStart;

    const QString& name() const { return texts[kStationName]; }
    int stationNumber() const { return record.stationNumber; }
};

// Records 1 to count; index 0 is not used.
struct StationTable {
    int count = 0;
    std::vector<StationEntry> records;
};

StationTable& Stations();

// Loads the stations of the current job into records 1 to count, packed in
// ascending station number (numbers without a readable control file are
// skipped; no number above 99 is read). With keepSize 0 records is sized to
// 0 to count first; otherwise it is used as it is, and no more stations are
// read than it holds. A slot whose read failed is left zeroed. Returns the
// count the library reported (0 without a station folder), cut to what the
// array holds when keepSize is set.
int StationTableLoad(int& count, std::vector<StationEntry>& records, int keepSize);

// Refills a station choice from Stations(): "(なし)" first unless
// withoutNone is set, then the station names with their station numbers as
// item data (Qt::UserRole), and selects the first item.
void StationListFill(QComboBox* box, bool withoutNone);
void StationListFill(QListWidget* list, bool withoutNone);

}  // namespace ambrix

// Loading the station table through the library, and station choices.
#include "station_table.h"

#include <QComboBox>
#include <QListWidget>
#include <cstring>

#include "common_texts.h"
#include "default_job.h"
#include "text_codec.h"

namespace ambrix {
namespace {

// Room for the longest text the library writes (33 bytes with its NUL).
constexpr size_t kTextBuffer = 64;
constexpr int kHighestStation = 99;

// Date and time as the record holds them; parts beyond their range roll
// over into the next unit, as dates built from parts do elsewhere.
QDateTime StartOf(const StationRecord& r) {
    int year = r.startYear;
    int month = r.startMonth - 1;
    year += month >= 0 ? month / 12 : (month - 11) / 12;
    month = ((month % 12) + 12) % 12 + 1;
    QDate first(year, month, 1);
    if (!first.isValid() || r.startYear == 0) return {};
    return QDateTime(first.addDays(r.startDay - 1), QTime(0, 0))
        .addSecs(static_cast<qint64>(r.startHour) * 3600 + static_cast<qint64>(r.startMinute) * 60);
}

}  // namespace

StationTable& Stations() {
    static StationTable table;
    return table;
}

int StationTableLoad(int& count, std::vector<StationEntry>& records, int keepSize) {
    count = 0;
    if (!CurrentJob().stationFolder.isEmpty()) count = std::max<int>(0, GetStationNumberA());
    if (keepSize == 0) {
        records.assign(static_cast<size_t>(count) + 1, StationEntry());
    } else if (records.empty()) {
        count = 0;
    } else {
        count = std::min(count, static_cast<int>(records.size()) - 1);
    }

    int n = 1;
    for (int s = 1; s <= kHighestStation && n <= count; ++s) {
        StationEntry& slot = records[static_cast<size_t>(n)];
        slot = StationEntry();
        char buffers[kStationTextCount][kTextBuffer];
        for (auto& b : buffers) std::memset(b, ' ', sizeof b);
        const int16_t result = ReadStaDataA(s, &slot.record, buffers[0], buffers[1], buffers[2], buffers[3], buffers[4],
                                            buffers[5], buffers[6], buffers[7], buffers[8], buffers[9]);
        if (result != 0) {
            slot = StationEntry();  // the next station number takes this slot
            continue;
        }
        for (int t = 0; t < kStationTextCount; ++t) {
            const char* b = buffers[t];
            slot.texts[static_cast<size_t>(t)] =
                FromCp932(QByteArrayView(b, static_cast<qsizetype>(strnlen(b, kTextBuffer))));
        }
        slot.measureStart = StartOf(slot.record);
        ++n;
    }
    // Records the library could not fill stay empty, not stale.
    for (; n <= count; ++n) records[static_cast<size_t>(n)] = StationEntry();
    return count;
}

void StationListFill(QComboBox* box, bool withoutNone) {
    if (!box) return;
    box->clear();
    if (!withoutNone) box->addItem(text::kNoStation, 0);
    const StationTable& table = Stations();
    for (int i = 1; i <= table.count && i < static_cast<int>(table.records.size()); ++i) {
        const StationEntry& e = table.records[static_cast<size_t>(i)];
        box->addItem(e.name(), e.stationNumber());
    }
    if (box->count() > 0) box->setCurrentIndex(0);
}

void StationListFill(QListWidget* list, bool withoutNone) {
    if (!list) return;
    list->clear();
    auto add = [list](const QString& name, int number) {
        auto* item = new QListWidgetItem(name, list);
        item->setData(Qt::UserRole, number);
    };
    if (!withoutNone) add(text::kNoStation, 0);
    const StationTable& table = Stations();
    for (int i = 1; i <= table.count && i < static_cast<int>(table.records.size()); ++i) {
        const StationEntry& e = table.records[static_cast<size_t>(i)];
        add(e.name(), e.stationNumber());
    }
    if (list->count() > 0) list->setCurrentRow(0);
}

}  // namespace ambrix

// The edited month and its data file.
#include "edit_target.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <optional>
#include <vector>

#include "data_file_names.h"

#include "period_series.h"
#include "sequential_file.h"
#include "value_checks.h"

namespace fennor {

EditTargetRecord& EditTarget() {
    static EditTargetRecord target;
    return target;
}

MonthValues& MonthData() {
    static MonthValues values = [] {
        MonthValues v;
        v.fill(kMissing);
        return v;
    }();
    return values;
}

MonthValues& MonthData2() {
    static MonthValues values = [] {
        MonthValues v;
        v.fill(kMissing);
        return v;
    }();
    return values;
}

MonthEdits& MonthEdited() {
    static MonthEdits edited;
    return edited;
}

QString& LastExportFolder() {
    static QString folder;
    return folder;
}

int16_t ItemCodeMake(int16_t item, int16_t n, int16_t sub) {
    EditTargetRecord& t = EditTarget();
    if (item == -1) item = t.Item;
    if (n == -1) n = t.InstCount;
    if (sub == -1) sub = t.SubItem;
    t.TwoPart = 0;
    if (item >= 1 && item <= 29) return static_cast<int16_t>(n != 0 ? 30 * n + item + 570 : item);
    switch (item) {
    case 33:
    case 133:
    case 233:
    case 333:
    case 533:
        return static_cast<int16_t>(item + 10 * n - 33 + sub);
    default:
        break;
    }
    if (item >= 1001 && item <= 1019) {
        if (ambrix::TwoPartItemCheck(item)) t.TwoPart = 1;
        return static_cast<int16_t>(n != 0 ? item + 20 * n : item);
    }
    return item;
}

DataKey EditTargetKey() {
    DataKey key{};
    ambrix::PeriodDateSet(key, EditTarget().Month, 0);
    key.station = EditTarget().StationNo;
    key.kind = 1;
    return key;
}

bool MonthFileHeader::Holds(int16_t code) const {
    return state == State::Readable && std::find(codes.begin(), codes.end(), code) != codes.end();
}

MonthFileHeader MonthFileHeaderRead(int16_t station, const QDate& month, int kind) {
    MonthFileHeader h;
    h.path = ambrix::DataFileNameGet(month.year(), month.month(), station, kind);
    if (!QFileInfo(h.path).isFile()) return h;
    DataKey key = MonthKey(station, month);
    key.kind = static_cast<int16_t>(kind);
    std::vector<int16_t> codes(1000);
    int16_t count = 0;
    if (ReadDBHeadA(codes.data(), &count, &key) != 0) {
        h.state = MonthFileHeader::State::Damaged;
        return h;
    }
    h.state = MonthFileHeader::State::Readable;
    h.codes.assign(codes.begin(), codes.begin() + count);
    return h;
}

MonthFileHeader MonthFileModelRead(int16_t station, const QDate& month) {
    // The order in which the library looks for the model of a new file.
    MonthFileHeader model = MonthFileHeaderRead(station, month, 0);
    if (model.state != MonthFileHeader::State::Missing) return model;
    const QDate before = month.addMonths(-1);
    model = MonthFileHeaderRead(station, before, 1);
    if (model.state != MonthFileHeader::State::Missing) return model;
    return MonthFileHeaderRead(station, before, 0);
}

bool MonthFileMake(int16_t station, const QDate& month) {
    char name[TOVRIN_FILE_NAME_SIZE];
    if (!MakeDBfnameA(name, month.year(), month.month(), station, 1, 1)) return false;
    return MonthFileHeaderRead(station, month, 1).state == MonthFileHeader::State::Readable;
}

bool MonthDataRead() {
    DataKey key = EditTargetKey();
    const int16_t code = ItemCodeMake(-1, -1, -1);
    MonthEdited().reset();
    MonthData().fill(kMissing);
    MonthData2().fill(kMissing);
    const MonthFileHeader confirmed = MonthFileHeaderRead(key.station, EditTarget().Month, 1);
    if (confirmed.state == MonthFileHeader::State::Damaged) return false;
    if (confirmed.state == MonthFileHeader::State::Missing) {
        // The confirmed file is made from the preliminary one when something
        // is saved: until then the month shows that file, or nothing.
        const MonthFileHeader preliminary = MonthFileHeaderRead(key.station, EditTarget().Month, 0);
        if (preliminary.state == MonthFileHeader::State::Damaged) return false;
        if (preliminary.state == MonthFileHeader::State::Missing) return true;
        key.kind = 0;
    }
    bool read = ReadDB1MonthA(&key, code, MonthData().data()) == 1;
    if (read && EditTarget().TwoPart == 1) read = ReadDB1MonthA(&key, -code, MonthData2().data()) == 1;
    if (!read) {
        MonthData().fill(kMissing);
        MonthData2().fill(kMissing);
    }
    return read;
}

bool MonthDataWrite(int16_t mode) {
    if (mode != 0 && mode != 1) return false;
    const DataKey key = EditTargetKey();
    const int16_t code = ItemCodeMake(-1, -1, -1);
    if (mode == 1) return AutoMakeItemA(&key, 1, &code) == 1;
    const MonthEdits& edited = MonthEdited();
    if (edited.none()) return true;  // nothing changed: nothing to write
    const int16_t station = key.station;
    const QDate month = EditTarget().Month;
    const bool twoPart = EditTarget().TwoPart == 1;
    MonthFileHeader file = MonthFileHeaderRead(station, month, 1);
    if (file.state == MonthFileHeader::State::Damaged) return false;
    bool made = false;
    if (file.state == MonthFileHeader::State::Missing) {
        // Something is saved into the month now: its file is made.
        if (!MonthFileMake(station, month)) return false;
        made = true;
        file = MonthFileHeaderRead(station, month, 1);
    }
    auto holdsItem = [&] { return file.Holds(code) && (!twoPart || file.Holds(static_cast<int16_t>(-code))); };
    if (!holdsItem()) {
        // The library writes nothing of an item its file lacks and still
        // reports success: the edits would be gone without a word. A file
        // made just now from the default items may lack the item the user
        // chose; it gets it.
        if (!made || !ItemAdd(key, code, false)) return false;
        file = MonthFileHeaderRead(station, month, 1);
        if (!holdsItem()) return false;
    }
    // The hours not edited go back as the file holds them now.
    MonthValues first, second;
    first.fill(kMissing);
    second.fill(kMissing);
    if (ReadDB1MonthA(&key, code, first.data()) != 1) return false;
    if (twoPart && ReadDB1MonthA(&key, static_cast<int16_t>(-code), second.data()) != 1) return false;
    for (size_t i = 0; i < first.size(); ++i) {
        if (!edited[i]) continue;
        first[i] = MonthData()[i];
        second[i] = MonthData2()[i];
    }
    if (WriteDB1MonthA(&key, code, first.data()) != 0) return false;
    return !twoPart || WriteDB1MonthA(&key, static_cast<int16_t>(-code), second.data()) == 0;
}

DataKey MonthKey(int16_t station, const QDate& month) {
    DataKey key{};
    ambrix::PeriodDateSet(key, month, 0);
    ambrix::PeriodDateSet(key, month, 1);
    key.station = station;
    key.kind = 1;
    return key;
}

namespace {

constexpr int16_t kBackupKind = 999;
// A month file of the most items the library accepts (1000, 31 days of 24
// two-byte values) is under 1.5 MB.
constexpr qint64 kMaxDataFileBytes = qint64(4) << 20;

QString KindFile(const DataKey& key, int kind) {
    return ambrix::DataFileNameGet(key.startYear, key.startMonth, key.station, kind);
}

}  // namespace

bool PullPreliminaryMonth(const DataKey& key) {
    DataKey month = key;
    month.endYear = key.startYear;
    month.endMonth = key.startMonth;
    month.endDay = key.startDay;
    if (!QFile::exists(KindFile(month, 0)) || !QFile::exists(KindFile(month, 1))) return false;
    // The confirmed file is kept before anything replaces it; a copy that
    // fails leaves it in place.
    if (CopyDataFileA(&month, 1, kBackupKind) != 0) return false;
    return CopyDataFileA(&month, 0, 1) == 0;
}

bool ItemAdd(const DataKey& key, int16_t code, bool keepBackup) {
    const QString backup = KindFile(key, kBackupKind);
    QByteArray kept;
    bool hadBackup = false;
    if (keepBackup) {
        std::optional<QByteArray> read = ambrix::ReadWholeFile(backup, kMaxDataFileBytes);
        hadBackup = read.has_value();
        if (hadBackup) kept = std::move(*read);
    }
    if (DatFileExtentionA(&key, code) != 1) return false;
    if (hadBackup) ambrix::SaveWholeFile(backup, kept);
    return true;
}

}  // namespace fennor

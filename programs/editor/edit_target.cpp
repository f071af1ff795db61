// The edited month and its data file.
#include "edit_target.h"

#include <QFile>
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

bool MonthDataRead() {
    const DataKey key = EditTargetKey();
    const int16_t code = ItemCodeMake(-1, -1, -1);
    MonthData().fill(kMissing);
    MonthData2().fill(kMissing);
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
    // The library skips an item its file lacks and still reports success;
    // the edits would be gone without a word.
    std::vector<int16_t> codes(1000);
    int16_t count = 0;
    if (ReadDBHeadA(codes.data(), &count, &key) != 0) return false;
    if (FindItemA(code, count, codes.data()) < 0) return false;
    const bool twoPart = EditTarget().TwoPart == 1;
    if (twoPart && FindItemA(static_cast<int16_t>(-code), count, codes.data()) < 0) return false;
    if (WriteDB1MonthA(&key, code, MonthData().data()) != 0) return false;
    return !twoPart || WriteDB1MonthA(&key, static_cast<int16_t>(-code), MonthData2().data()) == 0;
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

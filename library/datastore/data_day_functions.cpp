// The data functions of one day, one month, one hour and one record, and
// the header; see data_functions.h. The period functions are in
// data_period_functions.cpp.
#include <algorithm>
#include <filesystem>
#include <cstdlib>
#include <utility>
#include <vector>

#include "data_file_batch.h"
#include "data_functions.h"
#include "file_resolver.h"
#include "dates.h"
#include "item_codes.h"
#include "list_column.h"
#include "monthly_file.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

// Where hour (0 to 24) of a day lies: hour 24 is hour 0 of the next day,
// which after a month's last day is in the next month's file.
struct HourPlace {
    int32_t year, month, day, hour;
    int32_t record() const { return 24 * (day - 1) + hour; }
};

HourPlace PlaceOfHour(int32_t year, int32_t month, int32_t day, int32_t hour) {
    if (hour == 24) {
        NextDay(&year, &month, &day);
        hour = 0;
    }
    return {year, month, day, hour};
}

bool ValidHour(int32_t hour) { return hour >= 0 && hour <= 24; }

// Two measurements added as stored values; a sum the file cannot hold is
// no measurement rather than a wrapped number.
int16_t SumOfValues(int16_t a, int16_t b) {
    int32_t sum = a + b;
    return sum < -32768 || sum > 32767 ? kMissing : static_cast<int16_t>(sum);
}

// The item's value in one record of the selected month file; -999 when the
// file is not there or the record cannot be read.
int16_t ValueInRecord(const MonthFiles& files, int32_t selectStatus, int32_t record, int32_t item) {
    if (selectStatus != 0) return kMissing;
    const DataFile& f = files.file();
    const RecordBlock block = f.Records();
    if (record < 0 || record >= block.records) return kMissing;
    return block.ItemValue(record, LocateItem(item, f.count(), f.codes().data()));
}

// The display day of item at (year, month, day) into out[25].
int32_t ReadDisplayDay(MonthFiles& files, int32_t year, int32_t month, int32_t day, int32_t item, int16_t* out) {
    std::fill(out, out + kDayValues, kMissing);
    if (!IsValidDataDate(year, month, day)) return TOVRIN_ERR_OPEN;
    int32_t result = files.Select(year, month);
    if (result == 0) {
        const DataFile& f = files.file();
        const RecordBlock block = f.Records();
        if (block.records >= 24 * day) {
            const ItemColumns c = LocateItem(item, f.count(), f.codes().data());
            for (int32_t h = 0; h < 24; ++h) out[h] = block.ItemValue(24 * (day - 1) + h, c);
        } else {
            result = TOVRIN_ERR_OPEN;
        }
    }
    if (IsDisplayDayItem(item)) {
        HourPlace next = PlaceOfHour(year, month, day, 24);
        int32_t status = result;
        if (next.month != month || next.year != year) status = files.Select(next.year, next.month);
        out[24] = ValueInRecord(files, status, next.record(), item);
        std::copy(out + 1, out + kDayValues, out);
    }
    return result;
}

// One request-like view of a day, for AccessItemCell.
ListColumn RequestForDay(const ListColumn& request, int32_t year, int32_t month, int32_t day) {
    ListColumn r = request;
    r.start.year = year;
    r.start.month = month;
    r.start.day = day;
    return r;
}

// A status written into the noise Leq, the low-frequency item 331 or the
// vibration item 532 marks the other level values of that hour as well:
// they come from the same measurement.
void WriteCompanionStatuses(DataImage& image, int32_t record, int32_t item, int16_t value) {
    if (GetValueStatus(value) == 0) return;
    int32_t group = 0, sub = 0, itemClass = 0;
    int32_t base = SplitItemCode(item, &group, &sub, &itemClass);
    static constexpr int32_t kLevelList[] = {31, 33, 35, 36, 37, 38};
    static constexpr int32_t kVibrationList[] = {32, 33, 34, 36, 37};
    const int32_t* list = nullptr;
    size_t size = 0;
    int32_t offset = 0;
    if (itemClass == kClassNoise && base == 38) {
        list = kLevelList, size = std::size(kLevelList), offset = 0;
    } else if (itemClass == kClassLowFrequency && base == 331) {
        list = kLevelList, size = std::size(kLevelList), offset = 300;
    } else if (itemClass == kClassVibration && base == 532) {
        list = kVibrationList, size = std::size(kVibrationList), offset = 500;
    } else {
        return;
    }
    for (size_t i = 0; i < size; ++i) {
        int32_t column = image.Column(list[i] + 10 * (sub + 10 * group) + offset);
        if (column >= 0) image.SetValue(record, column, value);
    }
}

}  // namespace

bool IsValidDataDate(int32_t year, int32_t month, int32_t day) {
    return year >= 0 && year <= 9999 && IsValidMonth(month) && day >= 1 && day <= DaysInMonth(year, month);
}

int32_t MonthFiles::Select(int32_t year, int32_t month) {
    if (selected_ && year == year_ && month == month_) return status_;
    selected_ = true;
    year_ = year;
    month_ = month;
    file_.Close();
    bool absent = false;
    auto name = DataFileToRead(year, month, station_, kind_, folder_, &absent);
    if (!name)
        status_ = TOVRIN_ERR_NAME;
    else
        status_ = absent ? TOVRIN_ERR_OPEN : file_.Open(*name, DaysInMonth(year, month), false);
    return status_;
}

int32_t ReadDBHead(int16_t* codes, int16_t* count, const ListColumn& request) {
    *count = 0;
    auto name = DataFileName(request.start.year, request.start.month, request.station, request.kind, false);
    if (!name) return TOVRIN_ERR_NAME;
    DataFile file;
    int32_t r = file.Open(*name, DaysInMonth(request.start.year, request.start.month), false);
    if (r != 0) return r;
    std::copy(file.codes().begin(), file.codes().end(), codes);
    *count = static_cast<int16_t>(file.count());
    return 0;
}

int32_t ReadDSPDay(int16_t* out, int32_t item, const ListColumn& request) {
    MonthFiles files(request.station, request.kind);
    return ReadDisplayDay(files, request.start.year, request.start.month, request.start.day, item, out);
}

int32_t ReadDB1Month(const ListColumn& request, int32_t item, int16_t* out) {
    if (request.station < 0 || item == -1) return TOVRIN_ERR_OPEN;
    const int32_t year = request.start.year, month = request.start.month;
    if (!IsValidDataDate(year, month, 1)) {
        std::fill(out, out + kMonthValues, kMissing);
        return TOVRIN_ERR_OPEN;
    }
    const int32_t days = DaysInMonth(year, month);
    MonthFiles files(request.station, request.kind);
    int16_t day[kDayValues];
    for (int32_t d = 1; d <= 31; ++d) {
        int16_t* at = out + 24 * (d - 1);
        if (d > days) {
            std::fill(at, at + 24, kMissing);
            continue;
        }
        ReadDisplayDay(files, year, month, d, item, day);
        // A day's 25th value is overwritten by the next day; only day 31
        // leaves it in the buffer's last place.
        std::copy(day, day + kDayValues, at);
    }
    if (days < 31) out[kMonthValues - 1] = kMissing;
    return 1;
}

int32_t WriteDB1Month(const ListColumn& request, int32_t item, const int16_t* in) {
    if (request.station < 0 || item == -1) return TOVRIN_ERR_OPEN;
    const int32_t station = request.station, year = request.start.year, month = request.start.month;
    // The editor's writes always go to the confirmed file, whatever kind the
    // key names, and hour 24 of the last day into the next month's.
    const int32_t kind = kKindConfirmed;
    // The month and, for its last hour 24, the next month are written
    // together: a save that fails, or is killed, leaves both as they were,
    // a missing file made for it included.
    DataFileBatch batch;
    int32_t r = 0;
    DataImage* monthImage = batch.Month(year, month, station, kind, true, &r);
    if (!monthImage) return r;
    DataImage& image = *monthImage;
    const int32_t days = DaysInMonth(year, month);
    const int32_t column = image.Column(item);
    // The item is not in the file: nothing is written but a file made for
    // the save.
    if (column < 0) return batch.Commit() == 0 ? 0 : TOVRIN_ERR_OPEN;

    const bool display = IsDisplayDayItem(item);
    const auto code = static_cast<int16_t>(item);
    int32_t partner = 0, derived = 0;
    if (code == 3 || code == 4) partner = 7 - code, derived = 5;
    if (code == 8 || code == 19) partner = 27 - code, derived = 7;
    // Writes value at record of a month image, with the derived item of that
    // hour. An hour that already holds the value is left alone, derived
    // item and companions too: a month written back changes exactly the
    // hours whose values changed, and nothing else of the file.
    auto put = [&](DataImage& into, int32_t record, int16_t value) {
        const int32_t c = into.Column(item);
        if (c < 0 || into.Value(record, c) == value) return false;
        into.SetValue(record, c, value);
        if (!display) {
            if (std::abs(static_cast<int32_t>(code)) < 1000) WriteCompanionStatuses(into, record, code, value);
            return true;
        }
        const int32_t derivedColumn = derived ? into.Column(derived) : -1;
        if (derivedColumn < 0) return true;
        const int32_t partnerColumn = into.Column(partner);
        const int16_t other = partnerColumn >= 0 ? into.Value(record, partnerColumn) : kMissing;
        int16_t sum;
        if (GetValueStatus(value) != 0)
            sum = kMissing;
        else if (GetValueStatus(other) == 0)
            sum = SumOfValues(other, value);
        else
            sum = other;  // the partner's status or flag code
        into.SetValue(record, derivedColumn, sum);
        return true;
    };

    bool changed = false;
    for (int32_t d = 1; d <= days; ++d) {
        const int16_t* values = in + 24 * (d - 1);
        const int32_t first = 24 * (d - 1);
        // Display hours 1 to 24 are the records of hours 1 to 23 and the next
        // day's hour 0; the last day's hour 24 is the next month's.
        const int32_t from = display ? 1 : 0, to = display ? (d < days ? 24 : 23) : 23;
        for (int32_t h = from; h <= to; ++h) changed = put(image, first + h, values[display ? h - 1 : h]) || changed;
    }

    // The next month's file is named, and made when missing, only when the
    // last hour 24 changes what it holds: a month saved leaves alone, or
    // unmade, a next month it does not change.
    bool nextChanged = false;
    if (display) {
        int32_t nextYear = year, nextMonth = month, nextDay = days;
        NextDay(&nextYear, &nextMonth, &nextDay);
        const int16_t last = in[24 * (days - 1) + 23];
        int16_t held = kMissing;  // what readers find there, a missing file included
        {
            MonthFiles probe(station, kind);
            held = ValueInRecord(probe, probe.Select(nextYear, nextMonth), 0, item);
        }
        if (held != last) {
            DataImage* next = batch.Month(nextYear, nextMonth, station, kind, true, &r);
            if (!next) return r;
            nextChanged = put(*next, 0, last);
            if (nextChanged) batch.Touch(next);
        }
    }
    if (changed) batch.Touch(&image);
    return batch.Commit() == 0 ? 0 : TOVRIN_ERR_OPEN;
}

int32_t ReadDBTime(int16_t* out, int32_t item, const ListColumn& request, int32_t hour) {
    *out = kMissing;
    if (!ValidHour(hour) || !IsValidDataDate(request.start.year, request.start.month, request.start.day))
        return TOVRIN_ERR_OPEN;
    HourPlace at = PlaceOfHour(request.start.year, request.start.month, request.start.day, hour);
    auto name = DataFileName(at.year, at.month, request.station, request.kind, false);
    if (!name) return TOVRIN_ERR_OPEN;
    DataFile file;
    int32_t r = file.Open(*name, DaysInMonth(at.year, at.month), false);
    if (r != 0) return r;
    int16_t value = kMissing;
    r = AccessItemCell(file, RequestForDay(request, at.year, at.month, at.day), at.hour, item, &value, false);
    if (r == 0) *out = value;
    return r;
}

int32_t WriteDBTime(int16_t value, int32_t item, const ListColumn& request, int32_t hour) {
    if (!ValidHour(hour) || !IsValidDataDate(request.start.year, request.start.month, request.start.day))
        return TOVRIN_ERR_OPEN;
    HourPlace at = PlaceOfHour(request.start.year, request.start.month, request.start.day, hour);
    auto name = DataFileName(at.year, at.month, request.station, request.kind, true);
    if (!name) return TOVRIN_ERR_NAME;
    DataFile file;
    int32_t r = file.Open(*name, DaysInMonth(at.year, at.month), true);
    if (r != 0) return r;
    return AccessItemCell(file, RequestForDay(request, at.year, at.month, at.day), at.hour, item, &value, true);
}

namespace {

// The file and record index of the request's start day and hour, for the
// record functions; the file is made when missing.
int32_t OpenRecordOf(const ListColumn& request, int32_t hour, bool writable, DataFile& file, int32_t* record) {
    if (!ValidHour(hour) || !IsValidDataDate(request.start.year, request.start.month, request.start.day))
        return TOVRIN_ERR_OPEN;
    HourPlace at = PlaceOfHour(request.start.year, request.start.month, request.start.day, hour);
    auto name = DataFileName(at.year, at.month, request.station, request.kind, true);
    if (!name) return TOVRIN_ERR_NAME;
    *record = at.record();
    return file.Open(*name, DaysInMonth(at.year, at.month), writable);
}

}  // namespace

int32_t ReadDBRec(int16_t* buf, const ListColumn& request, int32_t hour) {
    DataFile file;
    int32_t record = 0;
    int32_t r = OpenRecordOf(request, hour, false, file, &record);
    if (r != 0) return r;
    return file.ReadRecord(record, buf) ? 0 : TOVRIN_ERR_OPEN;
}

int32_t WriteDBRec(const int16_t* buf, const ListColumn& request, int32_t hour) {
    DataFile file;
    int32_t record = 0;
    int32_t r = OpenRecordOf(request, hour, true, file, &record);
    if (r != 0) return r;
    return file.WriteRecord(record, buf) ? 0 : TOVRIN_ERR_OPEN;
}

int32_t ReadDBAll1Day(int16_t* buf, int16_t* size, const ListColumn& request) {
    const int32_t room = *size;
    *size = 0;
    const int32_t year = request.start.year, month = request.start.month, day = request.start.day;
    if (!IsValidDataDate(year, month, day)) return TOVRIN_ERR_OPEN;
    auto name = DataFileName(year, month, request.station, request.kind, false);
    if (!name) return TOVRIN_ERR_NAME;
    DataFile file;
    int32_t r = file.Open(*name, DaysInMonth(year, month), false);
    if (r != 0) return r;
    const int32_t bytes = file.count() * 48;
    if (bytes > room) return TOVRIN_ERR_SIZE;
    std::vector<unsigned char> raw;
    if (!file.ReadRecords(24 * (day - 1), 24, raw)) return TOVRIN_ERR_OPEN;
    for (int32_t i = 0; i < 24 * file.count(); ++i) buf[i] = LoadLE16s(raw.data() + 2 * i);
    *size = static_cast<int16_t>(bytes);
    return 0;
}

int32_t WriteDBAll1Day(const int16_t* buf, int16_t size, const ListColumn& request) {
    const int32_t year = request.start.year, month = request.start.month, day = request.start.day;
    if (!IsValidDataDate(year, month, day)) return TOVRIN_ERR_OPEN;
    auto name = DataFileName(year, month, request.station, request.kind, false);
    if (!name) return TOVRIN_ERR_NAME;
    // The size can only be checked against the file's item count; a file
    // made for a day of the wrong size is taken away again.
    const bool existed = ResolveFile(*name).has_value();
    if (!existed) name = DataFileName(year, month, request.station, request.kind, true);
    if (!name) return TOVRIN_ERR_NAME;
    DataFile file;
    int32_t r = file.Open(*name, DaysInMonth(year, month), false);
    if (r != 0) return r;
    if (size != file.count() * 48) {
        file.Close();
        if (!existed) {
            std::error_code ec;
            std::filesystem::remove(*name, ec);
        }
        return TOVRIN_ERR_SIZE;
    }
    DataImage image;
    if (!image.Load(file)) return TOVRIN_ERR_OPEN;
    file.Close();
    for (int32_t h = 0; h < 24; ++h) image.SetRecord(24 * (day - 1) + h, buf + h * image.count());
    return image.Commit();
}

}  // namespace tovrin

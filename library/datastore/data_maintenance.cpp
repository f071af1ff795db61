// Maintenance of the confirmed data files; see data_maintenance.h.
#include "data_maintenance.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "atomic_file.h"
#include "data_file_batch.h"
#include "data_functions.h"
#include "dates.h"
#include "day_blocks.h"
#include "file_resolver.h"
#include "host.h"
#include "item_codes.h"
#include "library_state.h"
#include "list_column.h"
#include "station_control.h"
#include "tovrin32.h"

namespace tovrin {

namespace fs = std::filesystem;

namespace {

// A computed value in stored units; one the 16-bit store cannot hold is no
// measurement rather than a wrapped number.
int16_t ToStored(double v) {
    if (!(v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max())) return kMissing;
    return static_cast<int16_t>(v);
}

void NextMonth(int32_t& year, int32_t& month) {
    if (++month > 12) {
        month = 1;
        ++year;
    }
}

int32_t MonthIndexOf(int32_t year, int32_t month) { return 12 * year + month - 1; }

// Calendar order of two (year, month, day) dates; days need not exist.
bool DateBefore(const DatePoint& a, const DatePoint& b) {
    if (a.year != b.year) return a.year < b.year;
    if (a.month != b.month) return a.month < b.month;
    return a.day < b.day;
}

// Calls f(year, month) for each month of the request's start month to its
// end month; false when the months do not exist or run backwards.
template <class F>
bool ForEachMonthOf(const ListColumn& request, F f) {
    const DatePoint& s = request.start;
    const DatePoint& e = request.end;
    if (!IsValidMonth(s.month) || !IsValidMonth(e.month) || DateBefore(e, s)) return false;
    if (s.year < 0 || e.year > 9999) return false;
    int32_t year = s.year, month = s.month;
    for (;;) {
        f(year, month);
        if (year == e.year && month == e.month) return true;
        NextMonth(year, month);
    }
}

// The value at a record of a month image, or -999 for a column or record
// that is not there.
int16_t ValueAt(const DataImage* image, int32_t record, int32_t column) {
    if (!image || column < 0 || record < 0 || record >= image->records()) return kMissing;
    return image->Value(record, column);
}

int32_t ColumnOf(const DataImage* image, int32_t code) { return image ? image->Column(code) : -1; }

// One cell of a month and the month after it: records past the end of the
// month (records of its days x 24) are those of the next month's file.
// Either file may be missing; its cells read -999 and are not written.
struct TwoMonths {
    DataImage* month = nullptr;
    DataImage* next = nullptr;
    int32_t records = 0;

    int16_t Value(int32_t record, int32_t code) const {
        if (record >= records) return ValueAt(next, record - records, ColumnOf(next, code));
        return ValueAt(month, record, ColumnOf(month, code));
    }
    // Sets the cell when its file holds the code; the image written is
    // returned (null when nothing was written).
    DataImage* Set(int32_t record, int32_t code, int16_t value) const {
        DataImage* image = month;
        if (record >= records) {
            image = next;
            record -= records;
        }
        const int32_t column = ColumnOf(image, code);
        if (column < 0 || record < 0 || record >= image->records()) return nullptr;
        image->SetValue(record, column, value);
        return image;
    }
};

// Whether any of an hour's instantaneous values was stored at all. An hour
// whose values are all missing has nothing to make an hourly value from:
// it keeps the hourly value it holds, which may have been measured itself.
bool AnyStored(const int16_t* values, int32_t n) {
    return std::any_of(values, values + n, [](int16_t v) { return v != kMissing; });
}

// The item whose hourly values AutoMakeItem makes: the first listed
// instantaneous air code, level code or instantaneous water code.
bool IsMadeFromInstants(int32_t code) {
    return (code >= 600 && code <= 990) || (code >= 31 && code <= 599) || code > 1020;
}

int32_t MakeAirItem(int32_t item, const TwoMonths& source, const TwoMonths& target, DataFileBatch& batch,
                    int32_t days) {
    const int32_t base = BaseCode(item);
    if (ColumnOf(target.month, base) < 0) return 1;  // the hourly item is not in the file
    int16_t values[kAirInstantCount];
    for (int32_t d = 1; d <= days; ++d) {
        // A displayed day: hours 1 to 24, hour 24 being the next day's hour 0.
        for (int32_t h = 1; h <= 24; ++h) {
            const int32_t record = 24 * (d - 1) + h;
            for (int32_t k = 1; k <= kAirInstantCount; ++k)
                values[k - 1] = source.Value(record, ComposeItemCode(base, 0, k));
            if (!AnyStored(values, kAirInstantCount)) continue;
            if (DataImage* written = target.Set(record, base, AirHourValue(base, values, kAirInstantCount)))
                batch.Touch(written);
        }
    }
    return 1;
}

int32_t MakeLevelItem(int32_t item, const TwoMonths& source, const TwoMonths& target, DataFileBatch& batch,
                      int32_t days) {
    int32_t group = 0, sub = 0, itemClass = 0;
    const int32_t base = SplitItemCode(item, &group, &sub, &itemClass);
    const int32_t hourly = ComposeItemCode(base, group, 0);
    if (ColumnOf(target.month, hourly) < 0) return 1;
    const int32_t exclusion = itemClass == kClassNoise ? 39 : itemClass == kClassLowFrequency ? 339 : 539;
    const int32_t level = base % 100;
    // Leq is averaged as a power at every point and in every class that has it.
    const int32_t accumItem = level == 38 ? 38 : base;
    for (int32_t d = 1; d <= days; ++d) {
        for (int32_t h = 0; h < 24; ++h) {
            const int32_t record = 24 * (d - 1) + h;
            int16_t instants[kLevelInstantCount];
            for (int32_t k = 1; k <= kLevelInstantCount; ++k)
                instants[k - 1] = source.Value(record, ComposeItemCode(base, group, k));
            if (!AnyStored(instants, kLevelInstantCount)) continue;
            int16_t value;
            if (level == 36 || level == 37) {
                int16_t running = kMissing;
                for (int32_t k = 1; k <= kLevelInstantCount; ++k) {
                    const int16_t v = instants[k - 1];
                    if (k == 1)
                        running = v;
                    else if (GetValueStatus(v) == 0 && (level == 36 ? v > running : v < running))
                        running = v;
                }
                value = running;
            } else {
                int32_t count = 0;
                double sum = 0.0;
                for (int32_t k = 1; k <= kLevelInstantCount; ++k) {
                    sum += AccumValue(accumItem, count, instants[k - 1]);
                    // A marked instantaneous measurement throws away what the
                    // hour gathered so far, sum and count alike.
                    const int32_t marker = ComposeItemCode(exclusion, group, k);
                    if (ColumnOf(source.month, marker) >= 0 && source.Value(record, marker) > 0) {
                        count = 0;
                        sum = 0.0;
                    }
                }
                value = ToStored(std::trunc(MeanValue(accumItem, count, sum)));
            }
            if (DataImage* written = target.Set(record, hourly, value)) batch.Touch(written);
        }
    }
    return 1;
}

int32_t MakeWaterItem(int32_t item, const TwoMonths& source, const TwoMonths& target, DataFileBatch& batch,
                      int32_t days) {
    const int32_t base = BaseCode(item);
    if (ColumnOf(target.month, base) < 0) return 1;
    const bool twoPart = IsTwoPartItem(base);
    const int32_t firstInstant = ComposeItemCode(base, 0, 1);
    for (int32_t d = 1; d <= days; ++d) {
        for (int32_t h = 0; h < 24; ++h) {
            const int32_t record = 24 * (d - 1) + h;
            int16_t mains[kAirInstantCount];
            for (int32_t k = 1; k <= kAirInstantCount; ++k) mains[k - 1] = source.Value(record, ComposeItemCode(base, 0, k));
            // The spot readings are made from their first reading alone.
            const bool spot = base == 1001 || base == 1006;
            if (!AnyStored(mains, spot ? 1 : kAirInstantCount)) continue;
            int16_t first = kMissing, second = kMissing;
            if (spot) {
                // These are spot readings: the hour keeps its first one as stored.
                first = ColumnOf(source.month, firstInstant) >= 0 ? source.Value(record, firstInstant) : kMissing;
            } else {
                int32_t count = 0;
                double sum = 0.0;
                bool any = false;
                for (int32_t k = 1; k <= kAirInstantCount; ++k) {
                    const int32_t code = ComposeItemCode(base, 0, k);
                    const int16_t a = source.Value(record, code);
                    const int16_t b = twoPart ? source.Value(record, -code) : int16_t{0};
                    const double x = DatConvItemA(static_cast<int16_t>(code), a, b);
                    if (base == 1012) {
                        if (GetValueStatus(x) != 0) continue;
                        sum += x;
                        any = true;
                    } else {
                        sum += AccumValue(base, count, x);
                    }
                }
                const double value = base == 1012 ? (any ? sum : kNoValue) : MeanValue(base, count, sum);
                first = DatUConItemA(static_cast<int16_t>(base), 0, value);
                second = DatUConItemA(static_cast<int16_t>(base), 1, value);
            }
            if (DataImage* written = target.Set(record, base, first)) batch.Touch(written);
            if (twoPart && !spot)
                if (DataImage* written = target.Set(record, -base, second)) batch.Touch(written);
        }
    }
    return 1;
}

// Builds the rebuilt T file of a month (and its backup) into the batch.
// 0 added or nothing to add; -1 no T file or unreadable; -2 no name; -3
// damaged, or too many items.
int32_t StageExtendedMonth(int32_t year, int32_t month, int32_t station, int32_t item, DataFileBatch& batch) {
    auto name = DataFileName(year, month, station, kKindConfirmed, false);
    auto backupName = DataFileName(year, month, station, kKindBackup, false);
    if (!name || !backupName) return TOVRIN_ERR_NAME;
    const int32_t days = DaysInMonth(year, month);
    DataFile file;
    int32_t r = file.Open(*name, days, false);
    if (r != 0) return r;
    std::vector<int16_t> codes = file.codes();
    if (!AddItemCodes(item, codes)) return TOVRIN_ERR_SIZE;
    if (static_cast<int32_t>(codes.size()) == file.count()) return 0;
    std::string old;
    DataImage oldImage, fresh, backup;
    if (!file.ReadAll(old) || !oldImage.Load(file)) return TOVRIN_ERR_OPEN;
    if (!fresh.Assign(file.path(),
                      NewDataFileBytes(year, month, station, static_cast<int32_t>(codes.size()), codes.data()), days))
        return TOVRIN_ERR_SIZE;
    CopyColumns(oldImage, fresh);
    // The file as it was stays beside the new one as the month's backup.
    if (!backup.Assign(*backupName, std::move(old), days)) return TOVRIN_ERR_SIZE;
    batch.Add(std::move(backup));
    batch.Add(std::move(fresh));
    return 0;
}

}  // namespace

int16_t AirHourValue(int32_t base, const int16_t* values, int32_t n) {
    if (base == 13) {
        // The most frequent direction among the hour's directions; an hour of
        // calms only is calm, one without any usable direction missing.
        int32_t counts[16] = {};
        bool direction = false, calm = false;
        for (int32_t k = 0; k < n; ++k) {
            const int16_t v = values[k];
            if (GetValueStatus(v) != 0) continue;
            if (v >= 1 && v <= 16) {
                ++counts[v - 1];
                direction = true;
            } else if (v == kCalmDirection) {
                calm = true;
            }
        }
        if (direction) return static_cast<int16_t>(MostFrequentDirection(counts));
        return calm ? static_cast<int16_t>(kCalmDirection) : kMissing;
    }
    if (base == 16 || base == 17 || base == 20) {
        // Sum items: rainfall, radiation.
        int64_t sum = 0;
        bool any = false;
        for (int32_t k = 0; k < n; ++k) {
            if (GetValueStatus(values[k]) != 0) continue;
            sum += values[k];
            any = true;
        }
        return any ? ToStored(static_cast<double>(sum)) : kMissing;
    }
    int32_t count = 0;
    double sum = 0.0;
    for (int32_t k = 0; k < n; ++k) sum += AccumValue(base, count, values[k]);
    return ToStored(std::trunc(MeanValue(base, count, sum)));
}

int32_t TMPFileCreate(const ListColumn& request, int32_t overwrite) {
    int32_t year = request.start.year, month = request.start.month;
    int32_t result = 1;
    for (int32_t i = 0; i < 2; ++i) {
        auto name = DataFileName(year, month, request.station, kKindConfirmed, false);
        if (!name) return TOVRIN_ERR_NAME;
        if (EnsureDataFile(*name, year, month, request.station, kKindConfirmed, overwrite) < 0)
            result = TOVRIN_ERR_OPEN;
        NextMonth(year, month);
    }
    return result;
}

bool AddItemCodes(int32_t item, std::vector<int16_t>& codes) {
    std::vector<int16_t> add;
    auto push = [&](int32_t code) {
        if (code < std::numeric_limits<int16_t>::min() || code > std::numeric_limits<int16_t>::max()) return;
        const auto c = static_cast<int16_t>(code);
        if (std::find(codes.begin(), codes.end(), c) == codes.end() &&
            std::find(add.begin(), add.end(), c) == add.end())
            add.push_back(c);
    };
    if (item < 0) {
        // A second part comes with its item.
        std::vector<int16_t> withItem = codes;
        if (!AddItemCodes(-item, withItem)) return false;
        for (size_t i = codes.size(); i < withItem.size(); ++i) push(withItem[i]);
        push(item);
    } else {
        int32_t group = 0, sub = 0, itemClass = 0;
        const int32_t base = SplitItemCode(item, &group, &sub, &itemClass);
        if (itemClass == kClassAir) {
            push(base);
            if (sub >= 1)
                for (int32_t k = 1; k <= kAirInstantCount; ++k) push(ComposeItemCode(base, 0, k));
        } else if (itemClass == kClassWater) {
            const bool twoPart = IsTwoPartItem(base);
            push(base);
            if (twoPart) push(-base);
            if (sub >= 1)
                for (int32_t k = 1; k <= kAirInstantCount; ++k) {
                    push(ComposeItemCode(base, 0, k));
                    if (twoPart) push(-ComposeItemCode(base, 0, k));
                }
        } else {
            // Level items: the asked item always, the hourly level values of
            // its measurement point, and the instantaneous values the hourly
            // item is made from.
            static constexpr int32_t kNoiseList[] = {31, 33, 35, 36, 37, 38, 39};
            static constexpr int32_t kVibrationList[] = {532, 533, 534, 536, 537, 539};
            std::vector<int32_t> list;
            if (itemClass == kClassVibration)
                list.assign(std::begin(kVibrationList), std::end(kVibrationList));
            else
                for (int32_t l : kNoiseList) list.push_back(itemClass == kClassLowFrequency ? l + 300 : l);
            push(ComposeItemCode(base, group, 0));
            push(item);
            for (int32_t l : list) push(ComposeItemCode(l, group, 0));
            if (sub == 0) {
                for (int32_t k = 1; k <= kLevelInstantCount; ++k) push(ComposeItemCode(base, group, k));
            } else {
                for (int32_t l : list)
                    for (int32_t k = 1; k <= kLevelInstantCount; ++k) push(ComposeItemCode(l, group, k));
            }
        }
    }
    if (codes.size() + add.size() > static_cast<size_t>(kMaxItems)) return false;
    codes.insert(codes.end(), add.begin(), add.end());
    return true;
}

void CopyColumns(const DataImage& from, DataImage& to) {
    const int32_t records = std::min(from.records(), to.records());
    for (int32_t c = 0; c < to.count(); ++c) {
        const int32_t source = from.Column(to.codes()[static_cast<size_t>(c)]);
        if (source < 0) continue;
        for (int32_t r = 0; r < records; ++r) to.SetValue(r, c, from.Value(r, source));
    }
}

int32_t ExtendMonthFile(int32_t year, int32_t month, int32_t station, int32_t item) {
    DataFileBatch batch;
    int32_t r = StageExtendedMonth(year, month, station, item, batch);
    if (r != 0) return r;
    return batch.Commit();
}

int32_t DatFileExtention(const ListColumn& request, int32_t item) {
    int32_t year = request.start.year, month = request.start.month;
    DataFileBatch batch;
    int32_t r = StageExtendedMonth(year, month, request.station, item, batch);
    if (r != 0) return r;
    // Hour 24 of the month's last day lives in the next month's file, so
    // that file gets the item too when it is there.
    NextMonth(year, month);
    StageExtendedMonth(year, month, request.station, item, batch);
    return batch.Commit() == 0 ? 1 : TOVRIN_ERR_OPEN;
}

double AccumValue(int32_t item, int32_t& count, double value) {
    if (GetValueStatus(value) != 0) return 0.0;
    ++count;
    if (value == 0.0) return 0.0;
    if (item == 38) return std::pow(10.0, value * 0.01);
    return value;
}

double MeanValue(int32_t item, int32_t count, double sum) {
    if (count == 0) return kNoValue;
    if (sum == 0.0) return 0.0;
    double mean = sum / count;
    if (item == 38) mean = 100.0 * std::log10(mean);
    const double step = std::abs(item) >= 1000 ? 1.0 / data_cast1A(item) : 1.0;
    return RoundToStep(mean, step);
}

int32_t AutoMakeItem(const ListColumn& request, int32_t count, const int16_t* items) {
    if (request.station < 0 || count < 1 || !items) return TOVRIN_ERR_OPEN;
    int32_t item = 0;
    for (int32_t i = 0; i < count && item == 0; ++i)
        if (IsMadeFromInstants(items[i])) item = items[i];
    if (item == 0) return 1;
    const int32_t year = request.start.year, month = request.start.month, station = request.station;
    if (!IsValidDataDate(year, month, 1)) return TOVRIN_ERR_OPEN;
    int32_t nextYear = year, nextMonth = month;
    NextMonth(nextYear, nextMonth);
    DataFileBatch batch;
    int32_t r = 0;
    const int32_t days = DaysInMonth(year, month);
    TwoMonths target;
    target.records = 24 * days;
    target.month = batch.Month(year, month, station, kKindConfirmed, false, &r);
    if (!target.month) return r == TOVRIN_ERR_NAME ? TOVRIN_ERR_NAME : TOVRIN_ERR_OPEN;
    const bool air = item >= 600;
    const bool water = item > 1020;
    // Air items are displayed days: hour 24 of the month's last day is the
    // next month's first record, in the next month's file.
    if (air && !water) {
        target.next = batch.Month(nextYear, nextMonth, station, kKindConfirmed, true);
        if (!target.next) return TOVRIN_ERR_OPEN;
    }
    TwoMonths source;
    source.records = 24 * days;
    source.month = batch.Month(year, month, station, request.kind, false, &r);
    if (!source.month) return TOVRIN_ERR_OPEN;
    if (air && !water) source.next = batch.Month(nextYear, nextMonth, station, request.kind, false);
    if (water)
        MakeWaterItem(item, source, target, batch, days);
    else if (air)
        MakeAirItem(item, source, target, batch, days);
    else
        MakeLevelItem(item, source, target, batch, days);
    return batch.Commit() == 0 ? 1 : TOVRIN_ERR_OPEN;
}

namespace {

// The hours of one day of a period that a conversion touches: the first day
// from the start hour, the last day to the end hour; display-day items count
// in display hours 1 to 24.
void HoursOfDay(const ListColumn& request, bool display, bool firstDay, bool lastDay, int32_t* low, int32_t* high) {
    const int32_t lowest = display ? 1 : 0, highest = display ? 24 : 23;
    *low = firstDay ? std::clamp(request.start.hour, lowest, highest) : lowest;
    *high = lastDay ? std::min(request.end.hour, highest) : highest;
}

// Calls f(year, month, day, first day, last day) for every day of a valid
// period.
template <class F>
void ForEachDay(const ListColumn& request, F f) {
    int32_t year = request.start.year, month = request.start.month, day = request.start.day;
    bool first = true;
    for (;;) {
        const bool last = year == request.end.year && month == request.end.month && day == request.end.day;
        f(year, month, day, first, last);
        if (last) return;
        first = false;
        NextDay(&year, &month, &day);
    }
}

// Y = AX + B works on the numbers the editor's grid shows, so that a
// conversion of the files stores what the same conversion of the grid
// stores: items up to 1000 as stored; water items as the real value times
// data_cast1A, a tenth of that for the items kept in tenths (1001 to 1008
// but 1006), a two-part item's parts joined first. The result is truncated
// toward zero in those units. An hour that holds no measurement stays, and
// so does one whose result the store cannot hold as a measurement (beyond
// 16 bits, or landing on a status or flag code).
bool IsStoredMeasurement(int32_t v) { return v >= -990 && v != 991 && v != 992 && v != 993 && v != 999; }

int64_t GridDivisor(int32_t item) {
    const int32_t base = BaseCode(item);
    return base >= 1001 && base <= 1008 && base != 1006 ? 10 : 1;
}

// Halves to the even neighbour, in integers, as the grid shows them.
int64_t HalfEvenQuotient(int64_t n, int64_t d) {
    int64_t q = n / d;
    const int64_t r = n % d;
    const int64_t twice = 2 * (r < 0 ? -r : r);
    if (twice > d || (twice == d && q % 2 != 0)) q += n < 0 ? -1 : 1;
    return q;
}

struct ConvertedHour {
    bool changed = false;
    int16_t main = 0;
    int16_t second = 0;
};

ConvertedHour LinearConvertHour(int32_t item, bool twoPart, double a, double b, int16_t main, int16_t second) {
    if (!IsStoredMeasurement(main)) return {};
    const bool water = item > 1000;
    const auto factor = static_cast<int64_t>(data_cast1A(item));
    int64_t stored = main;
    if (twoPart) stored = static_cast<int64_t>(main) * factor + (second >= -990 ? second : 0);
    const int64_t divisor = water ? GridDivisor(item) : 1;
    const double x = static_cast<double>(HalfEvenQuotient(stored, divisor));
    const double y = std::trunc(a * x + b);
    // Far beyond anything the store holds; also keeps the products below
    // exact in 64 bits.
    if (!std::isfinite(y) || std::fabs(y) > 1.0e12) return {};
    const int64_t n = static_cast<int64_t>(y) * divisor;
    ConvertedHour out;
    if (twoPart) {
        const int64_t whole = n / factor;  // truncated: the remainder keeps the sign of n
        if (whole < std::numeric_limits<int16_t>::min() || whole > std::numeric_limits<int16_t>::max()) return {};
        out.main = static_cast<int16_t>(whole);
        out.second = static_cast<int16_t>(n % factor);
    } else {
        if (n < std::numeric_limits<int16_t>::min() || n > std::numeric_limits<int16_t>::max()) return {};
        out.main = static_cast<int16_t>(n);
    }
    if (!IsStoredMeasurement(out.main)) return {};
    out.changed = true;
    return out;
}

}  // namespace

int32_t LineConvert(const ListColumn& request, double a, double b, int32_t count, const int16_t* items) {
    if (request.station < 1 || !IsValidPeriod(request) || count < 0 || (count > 0 && !items)) return TOVRIN_ERR_OPEN;
    const int32_t station = request.station;
    DataFileBatch batch;
    // The items are those of the start month's file. A period that starts at
    // display hour 24 of a month's last day starts, in the files, with the
    // next month: when the start month has no file, the first month of the
    // period that has one tells the items.
    int32_t r = 0;
    const DataImage* startMonth = nullptr;
    for (int32_t year = request.start.year, month = request.start.month;
         !startMonth && MonthIndexOf(year, month) <= MonthIndexOf(request.end.year, request.end.month);
         NextMonth(year, month)) {
        int32_t result = 0;
        startMonth = batch.Month(year, month, station, kKindConfirmed, false, &result);
        if (r == 0) r = result;
    }
    if (!startMonth) return r;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t item = items[i];
        if (startMonth->Column(item) >= 0) {
            const bool display = IsDisplayDayItem(item);
            const bool twoPart = IsTwoPartItem(item);
            ForEachDay(request, [&](int32_t year, int32_t month, int32_t day, bool firstDay, bool lastDay) {
                int32_t nextYear = year, nextMonth = month;
                NextMonth(nextYear, nextMonth);
                TwoMonths files{batch.Month(year, month, station, kKindConfirmed, false),
                                display ? batch.Month(nextYear, nextMonth, station, kKindConfirmed, false) : nullptr,
                                24 * DaysInMonth(year, month)};
                int32_t low = 0, high = 0;
                HoursOfDay(request, display, firstDay, lastDay, &low, &high);
                for (int32_t h = low; h <= high; ++h) {
                    const int32_t record = 24 * (day - 1) + h;
                    const int16_t raw = files.Value(record, item);
                    const int16_t second = twoPart ? files.Value(record, -item) : int16_t{0};
                    const ConvertedHour y = LinearConvertHour(item, twoPart, a, b, raw, second);
                    if (!y.changed) continue;  // statuses, missing hours and results the store cannot hold stay
                    if (DataImage* written = files.Set(record, item, y.main)) batch.Touch(written);
                    if (twoPart)
                        if (DataImage* written = files.Set(record, -item, y.second)) batch.Touch(written);
                }
            });
        }
        State().progress.store(static_cast<int16_t>(100 * i / count));
        PumpHostEvents();
    }
    return batch.Commit() == 0 ? 0 : TOVRIN_ERR_OPEN;
}

int32_t DatMakeConv(const ListColumn& request, int32_t mode, int32_t target, int32_t source, const double* table) {
    if (request.station < 1 || !table || !IsValidPeriod(request)) return TOVRIN_ERR_OPEN;
    const int32_t station = request.station;
    {
        auto name = DataFileName(request.start.year, request.start.month, station, kKindConfirmed, false);
        if (!name) return TOVRIN_ERR_NAME;
        DataFile file;
        int32_t r = file.Open(*name, DaysInMonth(request.start.year, request.start.month), false);
        if (r != 0) return r;
        if (file.Column(target) < 0) {
            file.Close();
            r = DatFileExtention(request, target);
            if (r != 1) return r;
        }
    }
    const double threshold = mode == 0 ? kSingleSegmentThreshold : table[4];
    const double step = 1.0 / data_castA(target);
    const bool twoPartSource = IsTwoPartItem(source);
    const bool twoPartTarget = IsTwoPartItem(target);
    DataFileBatch batch;
    ForEachDay(request, [&](int32_t year, int32_t month, int32_t day, bool firstDay, bool lastDay) {
        ListColumn dayRequest = request;
        dayRequest.start = {year, month, day, 0, 0};
        int16_t values[kDayValues], seconds[kDayValues];
        ReadDSPDay(values, source, dayRequest);
        if (twoPartSource)
            ReadDSPDay(seconds, -source, dayRequest);
        else
            std::fill(std::begin(seconds), std::end(seconds), int16_t{0});
        DataImage* image = batch.Month(year, month, station, kKindConfirmed, false);
        const int32_t column = ColumnOf(image, target);
        const int32_t secondColumn = twoPartTarget ? ColumnOf(image, -target) : -1;
        if (column >= 0) {
            const int32_t low = firstDay ? std::clamp(request.start.hour, 0, 23) : 0;
            const int32_t high = lastDay ? std::min(request.end.hour, 23) : 23;
            for (int32_t h = low; h <= high; ++h) {
                double y = kNoValue;
                if (GetValueStatus(values[h]) == 0) {
                    const double x =
                        RoundToStep(DatConvItemA(static_cast<int16_t>(source), values[h], seconds[h]), step);
                    y = x < threshold ? table[0] * std::pow(x + table[1], table[3]) + table[2]
                                      : table[5] * std::pow(x + table[6], table[8]) + table[7];
                    y = RoundToStep(y, step);
                }
                const int32_t record = 24 * (day - 1) + h;
                image->SetValue(record, column, DatUConItemA(static_cast<int16_t>(target), 0, y));
                if (secondColumn >= 0)
                    image->SetValue(record, secondColumn, DatUConItemA(static_cast<int16_t>(target), 1, y));
            }
            batch.Touch(image);
        }
        PumpHostEvents();
    });
    return batch.Commit() == 0 ? 0 : TOVRIN_ERR_OPEN;
}

int32_t CopyDataFiles(const ListColumn& request, int32_t fromKind, int32_t toKind) {
    int32_t result = 0;
    // All months of the call are copied, or none: a month that cannot be
    // read or written leaves every target as it was.
    DataFileBatch batch;
    const bool valid = ForEachMonthOf(request, [&](int32_t year, int32_t month) {
        if (result != 0) return;
        auto from = DataFileName(year, month, request.station, fromKind, false);
        auto to = DataFileName(year, month, request.station, toKind, false);
        if (!from || !to) {
            if (result == 0) result = TOVRIN_ERR_NAME;
            return;
        }
        auto source = ResolveFile(*from);
        if (!source) return;  // nothing to copy for this month
        const fs::path target = ResolveForWrite(*to);
        std::error_code ec;
        if (fs::equivalent(*source, target, ec)) return;
        std::string bytes;
        if (!ReadWholeFile(*source, bytes)) {
            result = TOVRIN_ERR_OPEN;
            return;
        }
        DataImage copy;
        copy.Take(target, std::move(bytes));
        batch.Add(std::move(copy));
    });
    if (!valid) return TOVRIN_ERR_OPEN;
    if (result != 0) return result;
    return batch.Commit() == 0 ? 0 : TOVRIN_ERR_OPEN;
}

int32_t DeleteDataFiles(const ListColumn& request, int32_t withControl) {
    const bool valid = ForEachMonthOf(request, [&](int32_t year, int32_t month) {
        for (int32_t kind : {kKindPreliminary, kKindConfirmed, kKindFinal}) {
            auto name = DataFileName(year, month, request.station, kind, false);
            if (!name) continue;
            if (auto existing = ResolveFile(*name)) {
                std::error_code ec;
                fs::remove(*existing, ec);
            }
        }
    });
    if (!valid) return TOVRIN_ERR_OPEN;
    if (withControl == 1)
        if (auto control = ControlFilePath(request.station)) {
            std::error_code ec;
            if (auto existing = ResolveFile(*control)) fs::remove(*existing, ec);
        }
    return 0;
}

}  // namespace tovrin

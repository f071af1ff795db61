// The listing engine's readers of hourly values; see day_blocks.h.
#include "day_blocks.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "codec.h"
#include "dates.h"
#include "host.h"
#include "item_codes.h"
#include "literals.h"
#include "monthly_file.h"
#include "tovrin32.h"

namespace tovrin {

class MonthData {
public:
    bool calc = false;
    std::vector<int16_t> codes;
    // Data file: the month's records, read in one piece when it is opened:
    // in place in the file's bytes that readers keep (shared, never
    // changed), or copied when the file was not so kept.
    std::shared_ptr<const std::vector<unsigned char>> fileBytes;
    std::vector<unsigned char> copied;
    const unsigned char* records = nullptr;
    int32_t recordCount = 0;
    // Calculation mode.
    std::span<const int16_t> hourData;
    int32_t startDayNumber = 0;
};

namespace {

// A schedule count read from a station file is outside input: one value a
// minute is the most any item class can store.
constexpr int32_t kMaxMeasureCount = 60;

int32_t MeasureCount(const ListColumn& request, int32_t item) {
    return std::clamp(GetMeasureCount(item, &request), 0, kMaxMeasureCount);
}

int32_t NoiseGroup(const ListColumn& request) { return std::clamp(request.noiseGroup, 0, 2); }

bool IsNoiseItem(int32_t item) { return item >= 31 && item <= 299; }

// The item's code at the request's noise point.
int32_t AtNoisePoint(const ListColumn& request, int32_t item) {
    return IsNoiseItem(item) ? item % 100 + 100 * NoiseGroup(request) : item;
}

// Code of the k-th instantaneous value of an hourly item; 0 (a code no file
// holds) where the item has none.
int32_t InstantCode(const ListColumn& request, int32_t item, int32_t k) {
    if (IsNoiseItem(item)) return item % 100 + 10 * k + 100 * NoiseGroup(request);
    if (item >= 300 && item < 600) return item + 10 * k;
    if (item >= 1 && item < 30) return item + 570 + 30 * k;
    if (item >= 1000) return item + 20 * k;
    return 0;
}

bool ValidDate(const DatePoint& d) {
    int32_t days = DaysInMonth(d.year, d.month);
    return days > 0 && d.day >= 1 && d.day <= days;
}

void NextMonth(int32_t& year, int32_t& month) {
    if (++month > 12) {
        month = 1;
        ++year;
    }
}

// Where the record of an hour (next = 1: the hour after it; the calculation
// mode's records are taken as they stand) begins in a month's values, or -1
// when the record is not there.
int64_t RecordStart(const MonthData& data, int32_t year, int32_t month, int32_t day, int32_t hour, int32_t next) {
    if (hour < 0 || hour > 24) return -1;
    const auto n = static_cast<int64_t>(data.codes.size());
    if (!data.calc) {
        // Day 1 hour 0 is record 0; hour 23 of the last day with next set is
        // one record past the month.
        const int64_t index = hour + (next == 1 ? 1 : 0) + 24LL * day - 24;
        if (index < 0 || index >= data.recordCount) return -1;
        return index * n;
    }
    const int64_t dayIndex = int64_t{DateCount(year, month, day)} - data.startDayNumber + 1;
    const int64_t first = (hour + 24 * dayIndex - 24) * n;
    if (first < 0 || static_cast<uint64_t>(first + n) > data.hourData.size()) return -1;
    return first;
}

// The value at column of the record that begins at start.
int16_t ValueAt(const MonthData& data, int64_t start, int32_t column) {
    if (data.calc) return data.hourData[static_cast<size_t>(start + column)];
    return LoadLE16s(data.records + 2 * static_cast<size_t>(start + column));
}

// Columns one file's records are decoded from, found once per month.
struct Columns {
    std::vector<int16_t> instantCodes;  // mode 1
    std::vector<int32_t> instant;       // mode 2: the item's instantaneous columns
    std::vector<int32_t> exclusion;     // mode 2: the code-39 column of each instantaneous number
};

// Writes one hour's values (perHour of them) decoded from a record.
void DecodeHour(const ListColumn& request, const MonthData& data, const Columns& columns,
                std::span<int16_t> record, int32_t item, int32_t mode, std::span<double> hour) {
    const auto n = static_cast<int32_t>(data.codes.size());
    switch (mode) {
    case kHourlyValues: {
        double v = kNoValue;
        DecodeHourValue(&v, data.codes.data(), record.data(), n, AtNoisePoint(request, item), request.calmSpeed);
        hour[0] = v;
        return;
    }
    case kInstantValues:
        for (size_t k = 0; k < hour.size() && k < columns.instantCodes.size(); ++k) {
            double v = kNoValue;
            DecodeHourValue(&v, data.codes.data(), record.data(), n, columns.instantCodes[k], request.calmSpeed);
            hour[k] = v;
        }
        return;
    case kInstantMeans: {
        hour[0] = kNoValue;
        if (columns.instant.empty()) return;
        for (int32_t column : columns.exclusion)
            if (column < 0 || record[static_cast<size_t>(column)] > 0) return;
        double mean = InstantMean(record, columns.instant, item);
        // Real values, as the hourly mode gives them; the energy mean of
        // item 38 is in decibels already.
        if (mean != kNoValue && item != 38) mean /= data_castA(item);
        hour[0] = mean;
        return;
    }
    default:
        for (double& v : hour) v = kNoValue;
        return;
    }
}

Columns FindColumns(const ListColumn& request, const MonthData& data, int32_t item, int32_t mode, int32_t count) {
    Columns c;
    const auto n = static_cast<int32_t>(data.codes.size());
    if (mode == kInstantValues) {
        for (int32_t k = 1; k <= count; ++k)
            c.instantCodes.push_back(static_cast<int16_t>(InstantCode(request, item, k)));
    } else if (mode == kInstantMeans && IsNoiseItem(item)) {
        const int32_t group = NoiseGroup(request);
        for (int32_t k = 1; k <= count; ++k) {
            c.instant.push_back(
                FindItem(static_cast<int16_t>(InstantCode(request, item, k)), n, data.codes.data()));
            c.exclusion.push_back(FindItem(static_cast<int16_t>(39 + 10 * k + 100 * group), n, data.codes.data()));
        }
    }
    return c;
}

// The months a hold keeps, the one used last at the back. A page reads a
// few stations, each month with the next one for hour 24; a report of
// several years reads each item's months in turn, so the hold keeps them
// all (21 years of a station, seven of three): fewer, and each item would
// push out the months the next one reads first. A page that reads more
// keeps them all until it ends.
constexpr size_t kKeptMonths = 256;

struct KeptMonth {
    int32_t station = 0;
    int32_t kind = 0;
    int32_t year = 0;
    int32_t month = 0;
    std::shared_ptr<const MonthData> data;  // null for a month without a file
    uint64_t page = 0;                      // the page that used it last
};

struct MonthKeeper {
    bool holding = false;
    uint64_t page = 0;  // the current page
    std::vector<KeptMonth> months;
};

MonthKeeper& Keeper() {
    static MonthKeeper keeper;
    return keeper;
}

std::shared_ptr<const MonthData> Shared(MonthDataHandle handle) {
    return std::shared_ptr<const MonthData>(handle.release(), MonthDataCloser{});
}

// The month's data for ReadMonthDays: kept while a hold lives, else opened
// for this call. Null when the month has no readable file.
std::shared_ptr<const MonthData> MonthForDays(const ListColumn& request, int32_t year, int32_t month) {
    MonthKeeper& keeper = Keeper();
    if (!keeper.holding || CalcJob().useCalc) return Shared(OpenMonthData(request, year, month, false));
    auto& kept = keeper.months;
    // The month used last is asked for again most often: looked at first.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        if (it->station != request.station || it->kind != request.kind || it->year != year || it->month != month)
            continue;
        if (it != kept.rbegin()) std::rotate(std::prev(it.base()), it.base(), kept.end());
        kept.back().page = keeper.page;
        return kept.back().data;
    }
    if (kept.size() >= kKeptMonths) {
        // The month used longest ago, unless the current page used it: the
        // page must not see a newer version of a month it has read.
        auto old = std::find_if(kept.begin(), kept.end(),
                                [&](const KeptMonth& k) { return k.page != keeper.page; });
        if (old != kept.end()) kept.erase(old);
    }
    kept.push_back(
        {request.station, request.kind, year, month, Shared(OpenMonthData(request, year, month, false)), keeper.page});
    return kept.back().data;
}

}  // namespace

// The hourly values of a data file's days firstDay to firstDay + days - 1,
// as ReadMonthDays reads them hour by hour: a report of years reads every
// hour of an item, so each costs its decoding and no more. Hour 24 of the
// month's last day is read from the next month.
static void ReadFileHours(const ListColumn& request, const MonthData& data, const HourValueDecoder& decoder,
                          std::span<double> out, int32_t item, int32_t year, int32_t month, int32_t firstDay,
                          int32_t days, bool display) {
    const int32_t monthDays = DaysInMonth(year, month);
    const int64_t n = static_cast<int64_t>(data.codes.size());
    const int32_t first = decoder.first();
    const int32_t second = decoder.second();
    const unsigned char* records = data.records;
    // Record r holds hour r of the month from day 1 hour 0; a display day
    // takes the hours after its own.
    const int64_t shift = display ? 1 : 0;
    const size_t count = std::min(static_cast<size_t>(days) * 24, out.size());
    for (size_t index = 0; index < count; ++index) {
        const int32_t day = firstDay + static_cast<int32_t>(index / 24);
        const int32_t h = static_cast<int32_t>(index % 24);
        if (display && day == monthDays && h == 23) {
            int32_t nextYear = year, nextMonth = month;
            NextMonth(nextYear, nextMonth);
            std::vector<double> nextDay(24, kNoValue);
            ReadMonthDays(request, nextDay, item, nextYear, nextMonth, 1, 1, kHourlyValues, false);
            out[index] = nextDay[0];
            continue;
        }
        const int64_t r = h + shift + 24LL * day - 24;
        if (r < 0 || r >= data.recordCount) {
            out[index] = kNoValue;
        } else if (first < 0) {
            out[index] = kNotFound;
        } else {
            const unsigned char* record = records + 2 * static_cast<size_t>(r * n);
            const int16_t b = second >= 0 ? LoadLE16s(record + 2 * static_cast<size_t>(second)) : int16_t{0};
            out[index] = decoder.Decode(LoadLE16s(record + 2 * static_cast<size_t>(first)), b);
        }
    }
}

MonthDataHold::MonthDataHold() {
    Keeper().holding = true;
    Keeper().months.clear();
}

MonthDataHold::~MonthDataHold() {
    Keeper().holding = false;
    Keeper().months.clear();
}

void MonthDataHold::PageDone() {
    MonthKeeper& keeper = Keeper();
    ++keeper.page;
    // Back to the usual number, the months used longest ago first.
    auto& kept = keeper.months;
    if (kept.size() > kKeptMonths) kept.erase(kept.begin(), kept.end() - kKeptMonths);
}

CalcJobData& CalcJob() {
    static CalcJobData data;
    return data;
}

void MonthDataCloser::operator()(MonthData* data) const { delete data; }

MonthDataHandle OpenMonthData(const ListColumn& request, int32_t year, int32_t month, bool showMessage) {
    MonthDataHandle data(new MonthData);
    const CalcJobData& calc = CalcJob();
    if (calc.useCalc) {
        data->calc = true;
        // N codes follow the two counts; a count beyond the list or the
        // largest item list a file may hold is cut.
        int32_t n = calc.itemList.empty() ? 0 : calc.itemList[0];
        const auto available = static_cast<int32_t>(calc.itemList.size() > 2 ? calc.itemList.size() - 2 : 0);
        n = std::clamp(n, 0, std::min(available, kMaxItems));
        data->codes.assign(calc.itemList.begin() + 2, calc.itemList.begin() + 2 + n);
        data->hourData = calc.hourData;
        data->startDayNumber = DateCount(calc.start.year, calc.start.month, calc.start.day);
        return data;
    }

    std::optional<FolderView> folder;
    bool absent = false;
    auto name = DataFileToRead(year, month, request.station, request.kind, folder, &absent);
    DataFile file;
    bool read = name && !absent && file.Open(*name, DaysInMonth(year, month), false) == 0;
    if (read) {
        const RecordBlock block = file.Records();
        data->fileBytes = file.HeldBytes();
        if (data->fileBytes && block.bytes) {
            data->records = block.bytes;
        } else {
            data->fileBytes.reset();
            read = file.ReadRecords(0, file.records(), data->copied);
            data->records = data->copied.data();
        }
    }
    if (!read) {
        if (showMessage)
            ShowLibMessage(std::string(lit::kFileNotFound) + (name ? Utf8ToCp932Lossy(name->string()) : ""),
                           TOVRIN_MB_OK);
        return nullptr;
    }
    data->codes = file.codes();
    data->recordCount = file.records();
    return data;
}

int32_t ReadItemCount(const MonthData& data) { return static_cast<int32_t>(data.codes.size()); }

void ReadItemCodes(const MonthData& data, std::span<int16_t> codes) {
    std::copy_n(data.codes.begin(), std::min(codes.size(), data.codes.size()), codes.begin());
}

bool ReadHourRecord(const MonthData& data, int32_t year, int32_t month, int32_t day, int32_t hour, int32_t next,
                    std::span<int16_t> record) {
    std::fill(record.begin(), record.end(), kMissing);
    const size_t n = data.codes.size();
    if (record.size() < n) return false;
    const int64_t at = RecordStart(data, year, month, day, hour, next);
    if (at < 0) return false;
    for (size_t i = 0; i < n; ++i) record[i] = ValueAt(data, at, static_cast<int32_t>(i));
    return true;
}

void CloseMonthData(MonthDataHandle& data) { data.reset(); }

size_t ValuesPerDay(const ListColumn& request, int32_t item, int32_t mode) {
    return mode == kInstantValues ? 24u * static_cast<size_t>(MeasureCount(request, item)) : 24u;
}

int32_t ReadMonthDays(const ListColumn& request, std::span<double> out, int32_t item, int32_t year, int32_t month,
                      int32_t firstDay, int32_t mostDays, int32_t mode, bool display) {
    const int32_t monthDays = DaysInMonth(year, month);
    if (monthDays == 0 || firstDay < 1 || firstDay > monthDays || mostDays < 1) return 0;
    const int32_t days = std::min(monthDays - firstDay + 1, mostDays);
    const int32_t count = MeasureCount(request, item);
    const size_t perHour = mode == kInstantValues ? static_cast<size_t>(count) : 1u;
    const size_t perDay = 24 * perHour;

    // Values beyond the caller's buffer are dropped.
    std::vector<double> hourValues(perHour);
    auto put = [&](size_t index, std::span<const double> values) {
        for (size_t i = 0; i < values.size() && index + i < out.size(); ++i) out[index + i] = values[i];
    };

    // Shared: the read of hour 24 from the next month may push this month
    // out of the kept ones.
    const std::shared_ptr<const MonthData> data = MonthForDays(request, year, month);
    if (!data) {
        std::fill(hourValues.begin(), hourValues.end(), kNoValue);
        for (size_t i = 0; i < static_cast<size_t>(days) * 24; ++i) put(i * perHour, hourValues);
        return days;
    }

    const Columns columns = FindColumns(request, *data, item, mode, count);
    // The hourly and instantaneous values are decoded from their own columns
    // where they lie, found once for the month: no hour copies its record.
    std::vector<HourValueDecoder> decoders;
    const auto n = static_cast<int32_t>(data->codes.size());
    if (mode == kHourlyValues)
        decoders.emplace_back(data->codes.data(), n, AtNoisePoint(request, item), request.calmSpeed);
    if (mode == kInstantValues)
        for (int16_t code : columns.instantCodes)
            decoders.emplace_back(data->codes.data(), n, code, request.calmSpeed);
    if (decoders.size() > perHour) decoders.erase(decoders.begin() + static_cast<std::ptrdiff_t>(perHour), decoders.end());
    if (mode == kHourlyValues && decoders.size() == 1 && !data->calc) {
        ReadFileHours(request, *data, decoders[0], out, item, year, month, firstDay, days, display);
        return days;
    }
    std::vector<int16_t> record(decoders.empty() ? data->codes.size() : 0);
    for (int32_t d = 0; d < days; ++d) {
        const int32_t day = firstDay + d;
        for (int32_t h = 0; h < 24; ++h) {
            const size_t index = (static_cast<size_t>(d) * 24 + static_cast<size_t>(h)) * perHour;
            // Hour 24 of the month's last day sits in the next month's file.
            // The caller's records of the calculation mode are already laid
            // out as display days (the analysis program puts display hour
            // j + 1 in record j, so record 23 of a month's last day is the
            // next month's hour 0): they need no such step, and taking the
            // next day's first record instead would count hour 1 twice.
            if (display && !data->calc && day == monthDays && h == 23) {
                int32_t nextYear = year, nextMonth = month;
                NextMonth(nextYear, nextMonth);
                std::vector<double> nextDay(perDay, kNoValue);
                ReadMonthDays(request, nextDay, item, nextYear, nextMonth, 1, 1, mode, false);
                put(index, std::span<const double>(nextDay).first(perHour));
                continue;
            }
            std::fill(hourValues.begin(), hourValues.end(), kNoValue);
            if (!decoders.empty()) {
                const int64_t at = RecordStart(*data, year, month, day, h, display ? 1 : 0);
                if (at >= 0)
                    for (size_t k = 0; k < decoders.size(); ++k) {
                        const HourValueDecoder& decoder = decoders[k];
                        if (decoder.first() < 0) {
                            hourValues[k] = kNotFound;
                            continue;
                        }
                        const int16_t b = decoder.second() >= 0 ? ValueAt(*data, at, decoder.second()) : int16_t{0};
                        hourValues[k] = decoder.Decode(ValueAt(*data, at, decoder.first()), b);
                    }
            } else if (ReadHourRecord(*data, year, month, day, h, display ? 1 : 0, record)) {
                DecodeHour(request, *data, columns, record, item, mode, hourValues);
            }
            put(index, hourValues);
        }
    }
    return days;
}

int32_t ReadPeriodDays(std::span<double> out, const ListColumn& request, int32_t item, int32_t mode, bool display) {
    if (item == -1) return -1;
    const DatePoint& start = request.start;
    const DatePoint& end = request.end;
    if (!ValidDate(start) || !ValidDate(end) ||
        DateCount(end.year, end.month, end.day) < DateCount(start.year, start.month, start.day))
        return -2;

    const size_t perDay = ValuesPerDay(request, item, mode);
    int32_t total = 0;
    size_t offset = 0;
    int32_t year = start.year, month = start.month, firstDay = start.day;
    for (;;) {
        const bool lastMonth = year == end.year && month == end.month;
        const int32_t lastDay = lastMonth ? end.day : DaysInMonth(year, month);
        const int32_t n = ReadMonthDays(request, out.subspan(std::min(offset, out.size())), item, year, month,
                                        firstDay, lastDay - firstDay + 1, mode, display);
        total += n;
        offset += static_cast<size_t>(n) * perDay;
        if (lastMonth) break;
        NextMonth(year, month);
        firstDay = 1;
    }
    return total;
}

int32_t ReadDaysFromStart(std::span<double> out, const ListColumn& request, int32_t dayCount, int32_t item,
                          int32_t mode, bool display) {
    if (item == -1) return -1;
    const size_t perDay = ValuesPerDay(request, item, mode);
    int32_t total = 0;
    size_t offset = 0;
    int32_t year = request.start.year, month = request.start.month, firstDay = request.start.day;
    while (total < dayCount) {
        const int32_t n = ReadMonthDays(request, out.subspan(std::min(offset, out.size())), item, year, month,
                                        firstDay, dayCount - total, mode, display);
        if (n == 0) break;
        total += n;
        offset += static_cast<size_t>(n) * perDay;
        NextMonth(year, month);
        firstDay = 1;
    }
    return total;
}

bool DayAfterDayReader::Holds(const ListColumn& request, int32_t item, int32_t mode, bool display) const {
    const DatePoint& d = request.start;
    return days_ > 0 && d.year == year_ && d.month == month_ && d.day >= firstDay_ && d.day < firstDay_ + days_ &&
           request.station == station_ && request.kind == kind_ && request.noiseGroup == noiseGroup_ &&
           request.calmSpeed == calmSpeed_ && request.control == control_ && item == item_ && mode == mode_ &&
           display == display_;
}

int32_t DayAfterDayReader::ReadDay(std::span<double> out, const ListColumn& request, int32_t item, int32_t mode,
                                   bool display) {
    if (item == -1) return -1;
    if (!Holds(request, item, mode, display)) {
        const DatePoint& d = request.start;
        const int32_t monthDays = DaysInMonth(d.year, d.month);
        int32_t last = monthDays;
        if (request.end.year == d.year && request.end.month == d.month && request.end.day >= d.day)
            last = std::min(last, request.end.day);
        station_ = request.station;
        kind_ = request.kind;
        noiseGroup_ = request.noiseGroup;
        calmSpeed_ = request.calmSpeed;
        control_ = request.control;
        item_ = item;
        mode_ = mode;
        display_ = display;
        year_ = d.year;
        month_ = d.month;
        firstDay_ = d.day;
        perDay_ = ValuesPerDay(request, item, mode);
        const int32_t wanted = std::max(last - d.day + 1, 1);
        values_.assign(static_cast<size_t>(wanted) * perDay_, kNoValue);
        days_ = ReadMonthDays(request, values_, item, d.year, d.month, d.day, wanted, mode, display);
        // A start date off the calendar gives no day, as the one-day read.
        if (days_ == 0) return 0;
    }
    const size_t from = static_cast<size_t>(request.start.day - firstDay_) * perDay_;
    const size_t n = std::min(perDay_, out.size());
    std::copy_n(values_.begin() + static_cast<std::ptrdiff_t>(from), n, out.begin());
    return 1;
}

double InstantMean(std::span<const int16_t> record, std::span<const int32_t> columns, int32_t item) {
    double sum = 0.0;
    int32_t counted = 0;
    for (int32_t column : columns) {
        if (column < 0 || static_cast<size_t>(column) >= record.size()) continue;
        const double v = record[static_cast<size_t>(column)];
        if (GetValueStatus(v) != 0) continue;
        sum += item == 38 ? std::pow(10.0, v * 0.01) : v;
        ++counted;
    }
    if (counted == 0) return kNoValue;
    if (sum == 0.0) return 0.0;
    if (item == 38) return RoundToStep(10.0 * std::log10(sum / counted), 0.1);
    return RoundToStep(sum / counted, 1.0);
}

int32_t MostFrequentDirection(const int32_t counts[16]) {
    const int32_t largest = *std::max_element(counts, counts + 16);
    int32_t ties = 0;
    int32_t only = 0;
    for (int32_t d = 1; d <= 16; ++d)
        if (counts[d - 1] == largest) {
            ++ties;
            only = d;
        }
    if (ties == 1) return only;

    // Among the tied directions the one with the stronger neighbourhood wins,
    // and then the larger number.
    int64_t bestSum = 0;
    int32_t best = 0;
    for (int32_t d = 1; d <= 16; ++d) {
        if (counts[d - 1] != largest) continue;
        const int32_t before = d == 1 ? 16 : d - 1;
        const int32_t after = d == 16 ? 1 : d + 1;
        const int64_t sum = int64_t{counts[d - 1]} + counts[before - 1] + counts[after - 1];
        if (best == 0 || sum >= bestSum) {
            bestSum = sum;
            best = d;
        }
    }
    return best;
}

}  // namespace tovrin

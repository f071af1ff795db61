// The data functions over a period of days: reading and writing one item,
// the value-range search and the copy of whole raw days; see
// data_functions.h. Each month's file is opened once per call and its days
// are read in one piece.
#include <algorithm>
#include <vector>

#include "data_file_batch.h"
#include "data_functions.h"
#include "dates.h"
#include "item_codes.h"
#include "list_column.h"
#include "monthly_file.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

// Calls f(year, month, first day, last day) for each month of a valid
// period, in order.
template <class F>
void ForEachMonth(const ListColumn& request, F f) {
    int32_t year = request.start.year, month = request.start.month, day = request.start.day;
    for (;;) {
        const bool last = year == request.end.year && month == request.end.month;
        if (!f(year, month, day, last ? request.end.day : DaysInMonth(year, month)) || last) return;
        day = 1;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

int32_t FirstError(int32_t sofar, int32_t r) { return sofar != 0 ? sofar : r; }

}  // namespace

bool IsValidPeriod(const ListColumn& request) {
    const DatePoint& s = request.start;
    const DatePoint& e = request.end;
    return IsValidDataDate(s.year, s.month, s.day) && IsValidDataDate(e.year, e.month, e.day) &&
           DateCount(e.year, e.month, e.day) >= DateCount(s.year, s.month, s.day);
}

int32_t ReadDBSince(int16_t* out, int32_t item, const ListColumn& request) {
    if (item == -1 || !IsValidPeriod(request)) return TOVRIN_ERR_OPEN;
    MonthFiles files(request.station, request.kind);
    int32_t result = 0;
    ForEachMonth(request, [&](int32_t year, int32_t month, int32_t first, int32_t last) {
        const int32_t hours = 24 * (last - first + 1);
        int32_t r = files.Select(year, month);
        const DataFile& f = files.file();
        const RecordBlock block = r == 0 ? f.Records() : RecordBlock{};
        if (r == 0 && block.records >= 24 * last) {
            const ItemColumns c = LocateItem(item, f.count(), f.codes().data());
            const int32_t from = 24 * (first - 1);
            if (c.first >= 0 && !c.derived) {
                // One column: a value every record's length apart.
                const size_t stride = 2 * static_cast<size_t>(block.count);
                const unsigned char* p = block.bytes + 2 * (static_cast<size_t>(from) * block.count + c.first);
                // A month first read is not in the processor's caches: the
                // records some way ahead are asked for while these are read.
                constexpr int32_t kAhead = 64;
                int32_t i = 0;
                for (; i + kAhead < hours; ++i, p += stride) {
                    __builtin_prefetch(p + kAhead * stride);
                    out[i] = LoadLE16s(p);
                }
                for (; i < hours; ++i, p += stride) out[i] = LoadLE16s(p);
            } else {
                for (int32_t i = 0; i < hours; ++i) out[i] = block.ItemValue(from + i, c);
            }
        } else {
            std::fill(out, out + hours, kMissing);
            if (r == TOVRIN_ERR_SIZE) result = FirstError(result, r);
        }
        out += hours;
        return true;
    });
    return result;
}

int32_t WriteDBSince(const int16_t* in, int32_t item, const ListColumn& request) {
    if (item == -1 || !IsValidPeriod(request)) return TOVRIN_ERR_OPEN;
    int32_t result = 0;
    // The months are written together: a failure leaves all of them as they were.
    DataFileBatch batch;
    ForEachMonth(request, [&](int32_t year, int32_t month, int32_t first, int32_t last) {
        const int16_t* values = in;
        in += 24 * (last - first + 1);
        int32_t r = 0;
        DataImage* image = batch.Month(year, month, request.station, request.kind, true, &r);
        if (!image) {
            result = FirstError(result, r != 0 ? r : TOVRIN_ERR_OPEN);
            return true;
        }
        const int32_t column = image->Column(item);
        if (column < 0) return true;  // the file does not hold the item
        for (int32_t i = 0, record = 24 * (first - 1); record < 24 * last; ++i, ++record)
            image->SetValue(record, column, values[i]);
        batch.Touch(image);
        return true;
    });
    return FirstError(result, batch.Commit());
}

int32_t SearchDBSince(int32_t* hits, int32_t item, const ListColumn& request, double low, double high) {
    if (item == -1 || !IsValidPeriod(request)) return TOVRIN_ERR_OPEN;
    const bool twoPart = IsTwoPartItem(item);
    std::vector<int16_t> values(24 * kSearchPartDays), seconds(twoPart ? 24 * kSearchPartDays : 0);
    const auto code = static_cast<int16_t>(item);
    int32_t found = 0;
    int32_t offset = 0;  // hours of the parts before
    ListColumn part = request;
    for (;;) {
        // A part of at most 300 days, from its first day.
        part.end = part.start;
        int32_t days = 1;
        while (days < kSearchPartDays && DateCount(part.end.year, part.end.month, part.end.day) <
                                             DateCount(request.end.year, request.end.month, request.end.day)) {
            NextDay(&part.end.year, &part.end.month, &part.end.day);
            ++days;
        }
        ReadDBSince(values.data(), item, part);
        if (twoPart) ReadDBSince(seconds.data(), -item, part);
        for (int32_t i = 0; i < 24 * days; ++i) {
            const double v = DatConvItemA(code, values[i], twoPart ? seconds[i] : 0);
            if (v < low || v > high) continue;
            hits[found++] = offset + i;
            if (found == kMaxSearchHits) return found;
        }
        if (part.end.year == request.end.year && part.end.month == request.end.month && part.end.day == request.end.day)
            return found;
        offset += 24 * days;
        part.start = part.end;
        NextDay(&part.start.year, &part.start.month, &part.start.day);
    }
}

int32_t ReadTBLSince(int16_t* buf, int32_t limit, const ListColumn& request) {
    if (!IsValidPeriod(request)) return TOVRIN_ERR_OPEN;
    MonthFiles files(request.station, request.kind);
    std::vector<unsigned char> bytes;
    int64_t itemDays = 0;  // the item counts of the days read, added up
    int32_t result = 0;
    ForEachMonth(request, [&](int32_t year, int32_t month, int32_t first, int32_t last) {
        int32_t r = files.Select(year, month);
        if (r != 0) {
            // A month without a file has no item count to lay its days out by.
            if (r == TOVRIN_ERR_SIZE) result = r;
            return false;
        }
        const DataFile& f = files.file();
        const int32_t n = f.count();
        for (int32_t day = first; day <= last; ++day) {
            // The caller's buffer holds 24 values for each unit of limit.
            if (itemDays + n > limit) return false;
            if (!f.ReadRecords(24 * (day - 1), 24, bytes)) return false;
            for (int32_t i = 0; i < 24 * n; ++i) *buf++ = LoadLE16s(bytes.data() + 2 * i);
            itemDays += n;
            if (limit <= itemDays) return false;
        }
        return true;
    });
    return result;
}

}  // namespace tovrin

// PickStatValue: the statistics a report cell can show, by slot and kind.
#include "stats/stat_pick.h"

#include <algorithm>
#include <cmath>

#include "item_codes.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

constexpr double kNone = -999.0;

bool IsCountKind(int32_t kind) { return kind == 0 || (kind >= 9 && kind <= 13) || (kind >= 25 && kind <= 28); }

double ContextValue(const StatContext& c, int32_t kind) {
    switch (kind) {
    case 0: return c.validDays;
    case 1: return c.validHours;
    case 2: return c.hours;
    case 3: return c.badHours;
    case 4: return c.hourLimits[0];
    case 5: return c.hourLimits[1];
    case 6: return c.dayLimits[0];
    case 7: return c.dayLimits[1];
    case 8: return c.blockLimits[0];
    case 9: return c.blockLimits[1];
    case 10: return c.termFrom;
    case 11: return c.termTo;
    default: return kNone;
    }
}

double Percent(int32_t part, int32_t whole) { return whole == 0 ? kNone : part * 100.0 / whole; }

double PerValidDay(double summed, int32_t validDays) {
    if (validDays == 0 || summed == kNone) return kNone;
    return summed / validDays;
}

// Kinds 21 to 24: the highest or lowest of the hour-of-day means and its
// hour. Each record's mean is kept in its total, as the totals of item 1011
// stand for means too. The first hour with the extreme wins. Unlike every
// other kind, these do not look at the addressed record alone: they read the
// slot's 24 records, so an hour without values (a daily calibration hour,
// which is also the record a summary row addresses) does not hide the
// extreme of the others; only a slot without any mean gives none.
double HourOfDayExtreme(StatContext& c, int32_t slot, int32_t kind, int32_t unit) {
    std::span<StatRecord> records = c.records[slot];
    const size_t hours = std::min<size_t>(records.size(), 24);
    const bool highest = kind == kStatHighestHourMean || kind == kStatHighestHour;
    double best = highest ? kNoMax : kNoMin;
    size_t bestHour = hours;
    for (size_t h = 0; h < hours; ++h) {
        StatRecord& r = records[h];
        if (r.total == 0.0) r.total = ValueRatio(unit, r.sum, r.count, 0);
        const bool missing = r.total < -990.0 || !std::isfinite(r.total);
        const double mean = missing ? (highest ? kNoMax : kNoMin) : r.total;
        if (!missing && (bestHour == hours || (highest ? mean > best : mean < best))) {
            best = mean;
            bestHour = h;
        }
    }
    // No hour with a mean: there is no extreme to show.
    if (bestHour == hours) return kNone;
    if (kind == kStatHighestHour || kind == kStatLowestHour) return static_cast<double>(bestHour + 1);
    return best;
}

}  // namespace

double PickStatValue(StatContext* context, const int32_t address[2], int32_t recordIndex, int32_t powerFlag,
                     int32_t scaleItem) {
    if (!context || !address) return kNone;
    const int32_t slot = address[0];
    const int32_t kind = address[1];
    if (slot == -1) return ContextValue(*context, kind);
    if (slot < 0 || slot >= kStatSlots) return kNone;

    const int32_t unit = powerFlag != 0 ? 38 : scaleItem;
    double v = kNone;
    bool scaled = false;
    if (kind >= kStatHighestHourMean && kind <= kStatLowestHour) {
        if (context->records[slot].empty()) return kNone;
        v = HourOfDayExtreme(*context, slot, kind, unit);
        scaled = kind == kStatHighestHourMean || kind == kStatLowestHourMean;
    } else {
        const StatRecord* r = SlotRecord(*context, slot, recordIndex);
        if (!r || r->count < 1) return IsCountKind(kind) ? 0.0 : kNone;
        const int32_t validDays = context->validDays;
        switch (kind) {
        case kStatCount: v = r->count; break;
        case kStatSum:
            // The energy sum of a decibel column has no level below 0.
            v = unit == 38 && !(r->sum > 0.0) ? kNone : ToDecibel(unit, r->sum);
            scaled = true;
            break;
        case kStatMean:
            v = r->total != 0.0 ? r->total : ValueRatio(unit, r->sum, r->count, 0);
            scaled = true;
            break;
        case kStatMax:
            v = r->max == kNoMax ? kNone : r->max;
            scaled = true;
            break;
        case kStatMin:
            v = r->min == kNoMin ? kNone : r->min;
            scaled = true;
            break;
        case kStatMaxTime: v = r->maxTime; break;
        case kStatMinTime: v = r->minTime; break;
        case kStatMaxSum: v = r->maxSum; scaled = true; break;
        case kStatMinSum: v = r->minSum; scaled = true; break;
        case 9: v = r->overA; break;
        case 10: v = r->dayOverA; break;
        case 11: v = r->overB; break;
        case 12: v = r->dayOverB; break;
        case 13: v = r->atOrOverC; break;
        case 14: v = Percent(r->overA, r->count); break;
        case 15: v = Percent(r->dayOverA, validDays); break;
        case 16: v = Percent(r->overB, r->count); break;
        case 17: v = Percent(r->dayOverB, validDays); break;
        case 18: v = PerValidDay(r->maxSum, validDays); scaled = true; break;
        case 19: v = PerValidDay(r->minSum, validDays); scaled = true; break;
        case 20: v = PerValidDay(r->sum, validDays); scaled = true; break;
        case 25: v = r->underA; break;
        case 26: v = r->dayUnderA; break;
        case 27: v = r->atOrUnderA; break;
        case 28: v = r->dayAtOrUnderA; break;
        case 29: v = Percent(r->underA, r->count); break;
        case 30: v = Percent(r->atOrUnderA, r->count); break;
        case 31: v = Percent(r->dayUnderA, validDays); break;
        case 32: v = Percent(r->dayAtOrUnderA, validDays); break;
        default: return kNone;
        }
    }
    if (!std::isfinite(v)) return kNone;
    if (scaled && scaleItem != 0 && v != kNone) v *= data_castA(scaleItem);
    return v;
}

}  // namespace tovrin

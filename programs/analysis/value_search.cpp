// The value-range search's pieces that need no window.
#include "value_search.h"

#include <cstdlib>

#include "hollet_texts.h"
#include "period_series.h"
#include "value_checks.h"

namespace hollet {

// The item decides the result's type, also for a missing value: double above 1000, int16_t
// otherwise. A caller can therefore pick the variant's branch by item.
SearchValue ItemValueRead(const QDate& date, int hour, const DataKey& key, int16_t item, int16_t kind) {
    DataKey own{};
    own.station = key.station;
    own.kind = kind;
    ambrix::PeriodDateSet(own, date, 0);
    ambrix::PeriodDateSet(own, date, 1);
    const bool water = item > 1000;
    int16_t codes[1001] = {};
    int16_t count = 0;
    if (ReadDBHeadA(codes, &count, &own) != 0) {
        if (water) return -999.0;
        return int16_t{-999};
    }
    int16_t value = -999;
    ReadDBTimeA(&value, item, &own, hour);
    if (!water) return value;
    int16_t second = 0;
    // The second part of a two-part item is stored under the negated item code.
    if (ambrix::TwoPartItemCheck(item)) ReadDBTimeA(&second, -item, &own, hour);
    return DatConvItemA(item, value, second);
}

QString SearchValueText(const SearchValue& value) {
    if (const auto* raw = std::get_if<int16_t>(&value)) return QString::number(*raw);
    return QString::number(std::get<double>(value), 'g', 15);
}

// A hit counts hours from 0:00 of the start day: 50 is two days on, at "02:00".
QDate SearchHitDay(const QDate& start, int32_t hit) { return start.addDays(hit / 24); }

QString SearchHourText(int32_t hit) { return QStringLiteral("%1:00").arg(hit % 24, 2, 10, QLatin1Char('0')); }

bool DisplayDayItem(int item) {
    const int code = std::abs(item);
    return code < 31 || (code >= 600 && code <= 989);
}

// For these items 0:00 closes the day before, so a hit at 0:00 on 2 April opens 1 April.
QDate SearchOpenDay(const QDate& day, int hour, int item) {
    return hour == 0 && DisplayDayItem(item) ? day.addDays(-1) : day;
}

QString SearchCappedText(int station, int item) { return text::kSearchCapped.arg(station).arg(item); }

}  // namespace hollet

// The value-range search's pieces that need no window: the value of one
// hour as the result list shows it (ItemValueRead), the texts of a hit's
// day and hour, the day a hit opens in the day view, and the warning of a
// capped search. The search tab itself is part of frmHollet.
#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <variant>

#include "tovrin32.h"

namespace hollet {

// The most hits the library returns for one station and item.
inline constexpr int kSearchHitLimit = 10000;

// A value of the result list: the stored integer of items up to 1000, the
// real value of water items.
using SearchValue = std::variant<int16_t, double>;

// The value of item at the stored hour (0 to 23) of date, for the key's
// station and the data kind: -999 when the month's file cannot be read.
// Water items are joined with their second part and scaled as the search
// compares them, so a missing hour stays the missing mark.
SearchValue ItemValueRead(const QDate& date, int hour, const DataKey& key, int16_t item, int16_t kind);

// The value's text in the list.
QString SearchValueText(const SearchValue& value);

// The day and hour of hit h (an hour index from 00:00 of start), as the
// list shows them: "yyyy/mm/dd (aaa)" and "hh:00".
QDate SearchHitDay(const QDate& start, int32_t hit);
QString SearchHourText(int32_t hit);

// Items that the day view shows as a day of hours 1 to 24: their stored
// hour 0 is hour 24 of the day before.
bool DisplayDayItem(int item);

// The day the day view shows for a hit listed at day and stored hour.
QDate SearchOpenDay(const QDate& day, int hour, int item);

// The warning of a search stopped at the limit.
QString SearchCappedText(int station, int item);

}  // namespace hollet

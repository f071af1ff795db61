// Hourly series of one item over a period, as the editor and the analysis
// program hand them to the library: the date fields of a DataKey, and the
// reading and writing of a series with the display-day shift of the air and
// weather items (1 to 29), whose day runs from hour 1 to hour 24.
//
// A series holds 24 values per day of the key's period from element 0. For
// items 1 to 29, element 24 (d - 1) + (h - 1) is hour h (1 to 24) of day d,
// hour 24 being hour 0 of the next day (in the next month's file at a month
// end); for every other item number, negated ones included, element
// 24 (d - 1) + h is hour h (0 to 23).
#pragma once

#include <QDate>
#include <cstdint>
#include <span>

#include "tovrin32.h"

namespace ambrix {

// Writes the date's year, month and day into the key's start fields (which
// 0) or end fields (any other which); hours and other fields stay.
void PeriodDateSet(DataKey& key, const QDate& date, int16_t which);

// The number of days from the key's start date to its end date, both
// included; 0 when either is no date or the end lies before the start.
int32_t PeriodDays(const DataKey& key);

// Reads the item's series over the key's period (station, data kind and
// dates; hours are not used) into series, which must hold PeriodDays x 24
// values. Hours without a file or without the item read -999. Returns the
// library's result (0), or -1 when the period is not one (no date, end
// before start), does not fit series, or the library refused. The key is not
// changed.
int32_t PeriodSeriesRead(std::span<int16_t> series, int16_t item, const DataKey& key);

// Stores the series over the key's period, shifted exactly as the read
// shifts it, so that a read then a write changes nothing. For items 1 to 29
// the hours around the period that the shift touches (hour 0 of the first
// day, hours 1 to 23 of the day after) keep their stored values; when they
// cannot be read first, nothing is written. Returns as the read does.
int32_t PeriodSeriesWrite(std::span<const int16_t> series, int16_t item, const DataKey& key);

}  // namespace ambrix

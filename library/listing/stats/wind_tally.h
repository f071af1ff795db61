// The wind tallies of the listing engine: direction counts of a day or a
// period gathered into StatRecords and into the engine's DirectionTally.
// A wind record keeps the most frequent direction, a count and two
// percentages in max, min, maxSum and minSum; which routine puts what where
// is said at each routine. The rule that picks the most frequent direction
// is MostFrequentDirection of the data access (day_blocks.h), and no other.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "stats/stat_record.h"

namespace tovrin {

struct ListColumn;

inline constexpr int32_t kDirectionCodes = 17;  // 16 directions, 17 calm

// Counts by direction code (index 1 to 17; index 0 is never counted). The
// tallies add to it; a caller that reads it clears it before the tally.
using DirectionCounts = std::array<int32_t, kDirectionCodes + 1>;
DirectionCounts& DirectionTally();

// Counts per hour of the day (0 to 23) and direction code (index code - 1).
using HourDirectionCounts = std::array<std::array<int32_t, kDirectionCodes>, 24>;

// A day of direction readings counts as a valid wind day with more hours
// than this (21 or more), one hour above the valid-day rule of other items.
inline constexpr int32_t kWindDayHours = 20;

// The direction code of a usable reading (1.0 to 17.0), else 0.
int32_t DirectionCode(double value);

// One day of item 13 from the column's start date (hours 1 to 24) into the
// context: every hour counts in hours; an hour with a status or no direction
// in badHours; a usable direction in validHours, in the count of slot 0's
// and slot 5's record recordIndex and of slot 3's record of the hour, in
// hourTally (when given) and in DirectionTally. Slot 0's record then holds
// the day's most frequent direction in max (0.0 when there is none) and its
// hours in min (-999.0 when none), and slot 5's record the same when there
// is one. A record with more than 20 directions makes a valid day (validDays
// and slot 1's record 0 count it); every day with a direction counts in
// slot 6's record 0. -1 for a missing context or column or a buffer below
// 24 values, else 0.
int32_t TallyWindDay(StatContext* context, const ListColumn* column, std::span<double> buffer,
                     HourDirectionCounts* hourTally, int32_t recordIndex);

// One day of wind speed (item 12) and direction (13). R = slot 0's record
// recordIndex, P = slot 1's record 0: R.max the day's highest speed and
// R.minSum its direction, P the same over the days it has seen; R.count and
// R.sum the hours with a speed and a usable direction and their speeds (as
// read, not rounded), slot 5's record likewise when the slot is on;
// R.maxSum the day's most frequent direction, 17.0 when only calm was
// measured. A day with more than 20 such hours counts in validDays and adds
// its count and sum to P. 1 and nothing done when slots 0 and 1 are both
// off or slot 0 has no record there; -1 for a missing context or column or
// a buffer below 24 values; else 0.
int32_t TallyWindSpeedDay(StatContext* context, const ListColumn* column, std::span<double> speedBuffer,
                          std::span<double> directionBuffer, int32_t recordIndex);

// counts[d - 1] hours of direction d. max = the most frequent direction and
// min = its hours when the record has a count and that direction has hours;
// else max = -999.0 and min = 0.0.
int32_t SetModeDirection(StatRecord* record, const int32_t counts[16]);

// Direction readings of item from the column's start date (the start day
// only with walk 0, else every day up to and including the end date, hours
// 1 to 24, or the stored hours 0 to 23 without displayHours, as a noise
// station reads the weather beside its levels): each usable direction adds
// 1 to the record's count and to
// DirectionTally. When the record has a count: max = the most frequent
// direction of DirectionTally, min = its calm hours, maxSum and minSum the
// two as percentages of the count. -1 for a missing record or column or a
// buffer below 24 values; -2 when a walk is asked over a period that ends
// before it starts; else 0.
int32_t TallyWindDays(StatRecord* record, const ListColumn* column, std::span<double> buffer, int32_t walk,
                      int32_t item, bool displayHours = true);

}  // namespace tovrin

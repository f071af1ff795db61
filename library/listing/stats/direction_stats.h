// Statistics of an item by wind direction over a column's period: hours
// counted per direction code (16 directions and calm), their shares, their
// means and the hours above a threshold, for all wind speeds or one speed
// class. The wind tallies of a day are in wind_tally.h, the roses that show
// these statistics in wind_rose.h.
#pragma once

#include <cstdint>

namespace tovrin {

struct ListColumn;

inline constexpr int32_t kSpeedClassBounds = 7;  // lower bounds of classes 1 to 7
inline constexpr int32_t kTopSpeedClass = 7;     // the class without an upper bound

// One table row or rose. Arrays are indexed by direction code - 1 (index 16
// is calm); a direction without hours keeps 0 in all its fields.
struct DirectionStats {
    int32_t counts[17] = {};
    int32_t countsAbove[17] = {};  // of those, hours above the threshold (StatsByDirection)
    double shares[17] = {};        // percent of all counted hours (StatsBySpeedClass: of AllSpeedTotal)
    double sharesAbove[17] = {};   // percent of the direction's hours
    double means[17] = {};
    // Set by the caller before StatsByDirection; the call clears the record,
    // so it reads 0.0 afterwards.
    double threshold = 0.0;
    int32_t total = 0;
    int32_t totalAbove = 0;
    double shareSum = 0.0;
    double shareAboveAll = 0.0;  // totalAbove x 100 / total
    double mean = 0.0;           // sum / total
    double sum = 0.0;
};

// The hours counted by the last StatsBySpeedClass for all speeds (class 0);
// the calls for single classes take their shares of it.
int32_t& AllSpeedTotal();

// Whether a speed lies in class k (1 to 7) of the seven lower bounds: class
// k below 7 holds bounds[k - 1] <= speed < bounds[k], class 7 speed >=
// bounds[6]. Both sides are compared in tenths, each rounded half up, so
// 1.25 falls into the class that starts at 1.3. Other classes hold nothing.
bool InSpeedClass(double speed, const double bounds[kSpeedClassBounds], int32_t speedClass);

// Over the column's period, month by month: the hours whose item value has
// no status, whose direction is usable and whose wind speed has no status
// and lies in the speed class (0 all speeds; a class past the table counts
// as class 7, one below 0 as 0). Values are multiplied by data_castA (item)
// unless the item is 12 or raw is set. Class 0 sets AllSpeedTotal. A column
// without class bounds counts nothing in classes 1 to 7. -1 for a missing
// record or column, else 0.
int32_t StatsBySpeedClass(DirectionStats* stats, const ListColumn* column, int32_t raw, int32_t item,
                          int32_t speedClass);

// Over the column's period: the hours whose item value has no status and
// whose direction is usable, filtered by hour: 1 only the hours h (1 to 24)
// with band start <= h < band end of the month's day band (the column's
// band arrays, January first), 2 only the other hours, any other filter all
// hours; countsAbove takes the values above the threshold. -1 for a missing
// record or column, else 0.
int32_t StatsByDirection(DirectionStats* stats, const ListColumn* column, int32_t raw, int32_t item,
                         int32_t hourFilter);

}  // namespace tovrin

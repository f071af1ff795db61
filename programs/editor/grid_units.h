// The units in which the month grid shows and takes values. Air, noise,
// vibration and low-frequency items show their stored integers. Water items
// show the real value times the item's factor (data_cast1A), divided by 10
// for the items kept in tenths; a two-part item shows main x factor +
// second. Values that are no measurement show as stored, unscaled.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace fennor {

// What a cell shows for a stored value: the number, and whether it is a
// measurement (only those count in the check values).
struct GridNumber {
    double value = 0;
    bool valid = false;
};

// The stored value of one hour: the main part and, for a two-part item,
// the second part (-999 otherwise).
struct StoredPair {
    int16_t main = -999;
    int16_t second = -999;
    bool operator==(const StoredPair&) const = default;
};

// The number the grid shows for a stored value of item (the number chosen
// in the item list).
GridNumber GridFromStored(int16_t item, int16_t main, int16_t second);

// The stored value of a number typed in the grid's units. previousMain is
// what the hour held before: a two-part or tenths item shows a measurement
// and a flag code alike (a real 0.999 of water level and the flag 999 both
// show 999), so 991 to 993 and 999 stay the flag only where the hour held
// that flag, and are a measurement otherwise. nullopt when the value does
// not fit the stored 16 bits.
std::optional<StoredPair> StoredFromGrid(int16_t item, bool twoPart, double value, int16_t previousMain);

// Whether two items of the item list show their stored values in the same
// grid units, so that a stored value moves from one to the other as it is.
bool SameGridUnits(int16_t a, int16_t b);

// Half to the even neighbour, as the grid rounds.
double RoundHalfEven(double value);

// The average of count grid numbers summing to sum, to one decimal, half
// away from zero as the reports print a mean: the grid's numbers are whole,
// so the tenths are worked out from the sum and the count exactly (the
// binary quotient of 29 / 20 lies below 1.45 and would show 1.4 where a
// report prints 1.5). "0.0" for no count; no "-0.0".
std::string AverageText(double sum, int32_t count);

// Y = AX + B on one stored hour, X the number the grid shows and Y truncated
// toward zero in the grid's units. The library's conversion of the stored
// files (LineConvertA) does the same arithmetic, so both store the same.
enum class LinearOutcome {
    NotMeasurement,  // the hour holds no measurement: it stays
    Converted,
    NotStorable,     // the result is beyond 16 bits or lands on a status or
                     // flag code: the hour stays
};
struct LinearResult {
    LinearOutcome outcome = LinearOutcome::NotMeasurement;
    StoredPair value;  // the hour afterwards: the input unless converted
};
LinearResult LinearConvertStored(int16_t item, bool twoPart, double a, double b, StoredPair stored);

}  // namespace fennor

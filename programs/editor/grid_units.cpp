// Conversions between stored values and the grid's units.
#include "grid_units.h"

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <tuple>

#include "tovrin32.h"
#include "value_checks.h"

namespace fennor {
namespace {

bool IsFlagCode(double v) { return v == 991 || v == 992 || v == 993 || v == 999; }

bool Fits16(double v) {
    return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
}

// Stored integers are whole numbers and factors are powers of ten, so the
// shown number is computed in integers: no binary fraction can turn a half
// into a little less than a half.
int64_t HalfEvenDivide(int64_t n, int64_t d) {
    int64_t q = n / d;
    const int64_t r = n % d;
    const int64_t twice = 2 * (r < 0 ? -r : r);
    const int64_t sign = n < 0 ? -1 : 1;
    if (twice > d || (twice == d && q % 2 != 0)) q += sign;
    return q;
}

}  // namespace

double RoundHalfEven(double value) {
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(mode);
    return r;
}

std::string AverageText(double sum, int32_t count) {
    if (count <= 0) return "0.0";
    const int64_t ten = std::llabs(std::llround(sum)) * 10;
    const int64_t tenths = (2 * ten + count) / (2 * static_cast<int64_t>(count));
    const bool negative = sum < 0 && tenths > 0;
    return (negative ? "-" : "") + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

GridNumber GridFromStored(int16_t item, int16_t main, int16_t second) {
    if (ambrix::InvalidDataCheck(main, 0)) return {static_cast<double>(main), false};
    if (item <= 1000) return {DatConvItemA(item, main, second), true};
    const auto factor = static_cast<int64_t>(data_cast1A(item));
    int64_t n = main;
    if (ambrix::TwoPartItemCheck(item)) {
        n = static_cast<int64_t>(main) * factor + (second >= -990 ? second : 0);
    }
    if (ambrix::TenthItemCheck(item)) n = HalfEvenDivide(n, 10);
    return {static_cast<double>(n), true};
}

std::optional<StoredPair> StoredFromGrid(int16_t item, bool twoPart, double value, int16_t previousMain) {
    if (!std::isfinite(value)) return std::nullopt;
    const bool tenth = ambrix::TenthItemCheck(item);
    const bool scaled = twoPart || tenth;
    // Below -990 is no measurement: stored as typed, in both parts.
    if (value < -990) {
        const double v = RoundHalfEven(value);
        if (!Fits16(v)) return std::nullopt;
        return StoredPair{static_cast<int16_t>(v), static_cast<int16_t>(v)};
    }
    if (IsFlagCode(value) && (!scaled || previousMain == static_cast<int16_t>(value))) {
        const auto code = static_cast<int16_t>(value);
        return StoredPair{code, twoPart ? code : int16_t{-999}};
    }
    double v = value;
    if (tenth) v *= 10;
    if (twoPart) {
        // Rounded to the item's step first and only then split, so that the
        // two parts tell the same number: 1999.6 of water level is 2000,
        // main 2 and second 0.
        const double rounded = RoundHalfEven(v);
        if (std::fabs(rounded) > std::numeric_limits<int32_t>::max()) return std::nullopt;
        const auto whole = static_cast<int64_t>(rounded);
        const auto factor = static_cast<int64_t>(data_cast1A(item));
        // Both parts take the sign of the value, so -12 of water level is
        // main 0 and second -12.
        const int64_t main = whole / factor;
        if (!Fits16(static_cast<double>(main))) return std::nullopt;
        return StoredPair{static_cast<int16_t>(main), static_cast<int16_t>(whole % factor)};
    }
    const double stored = RoundHalfEven(v);
    if (!Fits16(stored)) return std::nullopt;
    return StoredPair{static_cast<int16_t>(stored), -999};
}

bool SameGridUnits(int16_t a, int16_t b) {
    auto units = [](int16_t item) {
        const bool twoPart = item > 1000 && ambrix::TwoPartItemCheck(item);
        return std::tuple{ambrix::TenthItemCheck(item), twoPart, twoPart ? data_cast1A(item) : 1.0};
    };
    return units(a) == units(b);
}

LinearResult LinearConvertStored(int16_t item, bool twoPart, double a, double b, StoredPair stored) {
    const GridNumber x = GridFromStored(item, stored.main, stored.second);
    if (!x.valid) return {LinearOutcome::NotMeasurement, stored};
    const double y = std::trunc(a * x.value + b);
    LinearResult result{LinearOutcome::NotStorable, stored};
    if (!std::isfinite(y) || std::fabs(y) > 1.0e12) return result;
    const std::optional<StoredPair> to = StoredFromGrid(item, twoPart, y, stored.main);
    // A measurement never becomes a status or flag code by a conversion.
    if (!to || ambrix::InvalidDataCheck(to->main, 0)) return result;
    return {LinearOutcome::Converted, *to};
}

}  // namespace fennor

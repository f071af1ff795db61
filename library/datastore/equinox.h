// The days of the vernal and autumnal equinoxes as Japan's calendar keeps
// them (Japan Standard Time), for the equinox holidays of calender.tbt. The
// library's holiday list and the report program's holiday calendar both
// take the day from here, so a report and the calendar always name the same
// day. Header only and free of any platform, so that the programs can
// include it as well.
#pragma once

#include <cstdint>

namespace tovrin {
namespace equinox_detail {

constexpr int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// Leap years of the Gregorian calendar from year 1 through year y.
constexpr int64_t LeapYearsThrough(int64_t y) { return FloorDiv(y, 4) - FloorDiv(y, 100) + FloorDiv(y, 400); }

// The published approximation: the equinox moves on by 0.242194 days a year
// from its day in 1980 and falls back one day with every leap day. Its base
// day is fitted per period (1851-1899, 1900-1979, 1980-2099, 2100-2150);
// years outside that span take the nearest period's base, which is as good
// as the mean tropical year makes it. Counted in millionths of a day so that
// no rounding of a real can move a day.
constexpr int Day(int year, const int64_t (&bases)[4]) {
    const int period = year < 1900 ? 0 : year < 1980 ? 1 : year < 2100 ? 2 : 3;
    const int64_t leapDays = LeapYearsThrough(year) - LeapYearsThrough(1980);
    const int64_t millionths = bases[period] + 242194 * (int64_t{year} - 1980) - 1000000 * leapDays;
    return static_cast<int>(FloorDiv(millionths, 1000000));
}

inline constexpr int64_t kVernalBases[4] = {20827700, 20835700, 20843100, 20851000};
inline constexpr int64_t kAutumnalBases[4] = {23274700, 23258800, 23248800, 23248800};

}  // namespace equinox_detail

// The day of March on which the vernal equinox falls in that year.
constexpr int VernalEquinoxDay(int year) { return equinox_detail::Day(year, equinox_detail::kVernalBases); }

// The day of September on which the autumnal equinox falls in that year.
constexpr int AutumnalEquinoxDay(int year) { return equinox_detail::Day(year, equinox_detail::kAutumnalBases); }

}  // namespace tovrin

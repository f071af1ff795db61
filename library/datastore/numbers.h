// Numbers in files are written and read in the C locale, whatever the user's
// locale: "." is the decimal point and there are no group separators.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin {

// Shortest text that reads back as the same double ("0.5", "12", "-3.25").
std::string FormatReal(double value);

// Fixed notation with the given number of decimals, rounded as printf's %.Nf
// would round.
std::string FormatFixed(double value, int decimals);

std::string FormatInt(int64_t value);

// Parse a whole field (blanks around it allowed). A leading "+" and the forms
// "1." and ".5" are accepted, as old files write them. Anything else that is
// left over makes the parse fail.
std::optional<double> ParseReal(std::string_view text);
std::optional<int64_t> ParseInt(std::string_view text);

// As above, but a field that is not a number reads as fallback.
double ParseRealOr(std::string_view text, double fallback);
int64_t ParseIntOr(std::string_view text, int64_t fallback);

// Leading-number reads in the manner of the old files' readers: blanks are
// skipped, then the longest number is taken and the rest ignored ("12abc" is
// 12, "abc" is 0); the exponent form counts ("5e-04" is 0.0005, "5e" is 5).
double LeadingReal(std::string_view text);
int64_t LeadingInt(std::string_view text);

}  // namespace tovrin

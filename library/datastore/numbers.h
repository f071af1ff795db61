// Numbers in files are written and read in the C locale, whatever the user's
// locale: "." is the decimal point and there are no group separators.
#pragma once

#include <cmath>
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

// The value in units of its last decimal (2.35 with one decimal is 24 or
// 23, as FormatFixed rounds it), for a value of at most three decimals that
// FormatFixed writes as its sign and these digits; false for others. Two
// values of equal units and sign bit have the same text.
// Inline: a page of scatter diagrams asks it for every number of its
// 180,000 marks.
inline bool FixedUnits(double value, int decimals, uint64_t* units) {
    // Small values of a few decimals are rounded in integers; to_chars
    // rounds the value's exact binary expansion, so a scaled value that lies
    // within the multiplication's error of a half (a tie such as 0.25, or
    // 0.05 that is a hair above its half) is left to it.
    static constexpr double kScale[] = {1.0, 10.0, 100.0, 1000.0};
    if (decimals < 0 || decimals > 3) return false;
    const double scaled = std::fabs(value) * kScale[decimals];
    if (!(scaled < 1e9)) return false;
    // The whole units by truncation, which is the floor of a value that is
    // not negative (through a signed integer, which the processor converts
    // in one step).
    const auto whole = static_cast<int64_t>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    if (std::fabs(fraction - 0.5) <= 1e-5) return false;
    *units = static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    return true;
}

// The same texts appended to out: a page of many thousand records is
// written without a string for each number.
void AppendFixed(std::string& out, double value, int decimals);
// The text of a value FixedUnits has put as units, with the value's sign
// bit: what AppendFixed appends for it.
void AppendFixedUnits(std::string& out, uint64_t units, bool negative, int decimals);
// The same text written at out, which has room for 32 characters; returns
// its end.
char* PutFixedUnits(char* out, uint64_t units, bool negative, int decimals);
void AppendInt(std::string& out, int64_t value);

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

// C-locale number texts through std::to_chars / std::from_chars, which never
// consult the process locale.
#include "numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace tovrin {
namespace {

// Turns doubles and integers into text and back without touching the locale. AppendFixed first
// asks FixedUnits for the value as a whole number of last-decimal units, which PutFixedUnits lays
// out digit by digit, and falls back to FormatFixed when that declines. ParseReal and ParseInt
// trim the field and demand that nothing is left over, while the Leading readers ignore what
// follows the number and give 0 on failure.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // Line ends are cut at the back only, so the last field of a line parses with its "\r\n" still
    // on it.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// from_chars rejects "+", and "5." / ".5" need no help but "-.5" does not
// either; only the sign needs handling.
std::string_view DropPlus(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    return s;
}

}  // namespace

std::string FormatReal(double value) {
    if (value == 0.0) return "0";  // also for -0.0
    char buf[64];
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out.
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string FormatFixed(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 30) decimals = 30;
    // The largest doubles have 309 digits before the point; with a sign, the point and the 30
    // decimals allowed above that makes 341 characters.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (res.ec != std::errc()) return "*";
    return std::string(buf, res.ptr);
}

void AppendFixed(std::string& out, double value, int decimals) {
    uint64_t units = 0;
    if (!FixedUnits(value, decimals, &units)) {
        out += FormatFixed(value, decimals);
        return;
    }
    // The sign bit, not a comparison with zero, keeps the text equal to FormatFixed's: -0.04 with
    // one decimal has 0 units and becomes "-0.0".
    AppendFixedUnits(out, units, std::signbit(value), decimals);
}

void AppendFixedUnits(std::string& out, uint64_t units, bool negative, int decimals) {
    char buf[32];
    out.append(buf, PutFixedUnits(buf, units, negative, decimals));
}

char* PutFixedUnits(char* out, uint64_t units, bool negative, int decimals) {
    // Written in place from its last digit, its length counted first (a
    // page's records call this for each number).
    if (decimals < 0) decimals = 0;
    int digits = 1;
    for (uint64_t u = units; u >= 10; u /= 10) ++digits;
    // At least one digit stands before the point: 5 units with two decimals count as three digits
    // and give "0.05".
    digits = std::max(digits, decimals + 1);
    char* p = out;
    if (negative) *p++ = '-';
    char* const end = p + digits + (decimals > 0 ? 1 : 0);
    char* q = end;
    for (int d = 0; d < decimals; ++d, units /= 10) *--q = static_cast<char>('0' + units % 10);
    if (decimals > 0) *--q = '.';
    // What is left of units goes before the point: 235 with one decimal has put "5" and ".", and
    // now puts "3" and "2" for "23.5".
    while (q > p) {
        *--q = static_cast<char>('0' + units % 10);
        units /= 10;
    }
    return end;
}

void AppendInt(std::string& out, int64_t value) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

std::string FormatInt(int64_t value) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::optional<double> ParseReal(std::string_view text) {
    std::string_view s = DropPlus(Trim(text));
    if (s.empty()) return std::nullopt;
    double v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops quietly at the first character it cannot use and also accepts "inf" and
    // "nan", so both the end and the value are checked.
    if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int64_t> ParseInt(std::string_view text) {
    std::string_view s = DropPlus(Trim(text));
    if (s.empty()) return std::nullopt;
    int64_t v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

double ParseRealOr(std::string_view text, double fallback) { return ParseReal(text).value_or(fallback); }

int64_t ParseIntOr(std::string_view text, int64_t fallback) { return ParseInt(text).value_or(fallback); }

double LeadingReal(std::string_view text) {
    std::string_view s = text;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    s = DropPlus(s);
    double v = 0;
    // The programs write reals in their shortest form, which takes the
    // exponent form for small and large values ("5e-04", "1e+05").
    auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (res.ec != std::errc() || !std::isfinite(v)) return 0.0;
    return v;
}

int64_t LeadingInt(std::string_view text) {
    std::string_view s = text;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    s = DropPlus(s);
    int64_t v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    // A number beyond 64 bits also gives 0, not the nearest limit.
    if (res.ec != std::errc()) return 0;
    return v;
}

}  // namespace tovrin

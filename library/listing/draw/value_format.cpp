// The cell formatter and its page settings. Every conversion is our own
// C-locale code; widths count CP932 bytes.
#include "draw/value_format.h"

#include <algorithm>
#include <cmath>

#include "literals.h"
#include "numbers.h"

namespace tovrin {
namespace {

constexpr double kMissingValue = -999.0;
constexpr double kBlankValue = -888.0;  // a cell left blank on purpose

// Indexed directly by the value's integer part. FormatCell lets only 1 to 17 through, so the empty
// entry 0 just keeps the numbering.
constexpr std::string_view kDirections[18] = {"",    "NNE", " NE", "ENE", " E ", "ESE", " SE", "SSE", " S ",
                                              "SSW", " SW", "WSW", " W ", "WNW", " NW", "NNW", " N ", " C "};
constexpr std::string_view kStabilityClasses[11] = {" A ", "A-B", " B ", "B-C", " C ", "C-D",
                                                    " D ", " E ", " F ", " G ", "(H)"};

// Pads but does not cut: "---" in a cell two wide comes back three characters long.
std::string RightAlign(std::string text, int32_t width) {
    if (width > kMaxCellWidth) width = kMaxCellWidth;
    if (width > 0 && text.size() < static_cast<size_t>(width)) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

std::string Blanks(int32_t n) { return std::string(static_cast<size_t>(std::clamp(n, 0, kMaxCellWidth)), ' '); }

// Compared as doubles, so a huge value is refused before it is cast to a table index.
bool InRange(double integerPart, double low, double high) { return integerPart >= low && integerPart <= high; }

// "E": mantissa and a signed exponent ("1.23E+4"). The exponent is the
// integer part of log10, so values below 1 keep a mantissa below 1.
std::string Exponent(int32_t width, int32_t decimals, double value) {
    const int32_t e = static_cast<int32_t>(std::trunc(std::log10(value)));
    double mantissa = value;
    if (e != 0) mantissa /= std::pow(10.0, e);
    // Four characters are set aside for the E, the sign and the exponent. E8.2 of 12345 has
    // exponent 4 and mantissa 1.2345, which becomes "1.23" in four characters. The joined text is
    // not aligned again, so a one-digit exponent leaves it one short of the width.
    std::string out = FormatFixed(width - 4, decimals, mantissa);
    out += 'E';
    out += e < 0 ? '-' : '+';
    out += FormatInt(e < 0 ? -int64_t{e} : e);
    return out;
}

}  // namespace

// Numbers too large for 32 bits are clamped here, while the limit of 255 is left to the formatting
// functions. Without a point the decimals stay 0, so "F6" reads like "F6.0".
FormatCode ParseFormatCode(std::string_view code) {
    FormatCode f;
    if (code.empty()) return f;
    f.letter = code.front();
    const std::string_view number = code.substr(1);
    const size_t point = number.find('.');
    f.width = static_cast<int32_t>(std::clamp<int64_t>(LeadingInt(number.substr(0, point)), INT32_MIN, INT32_MAX));
    if (point != std::string_view::npos)
        f.decimals = static_cast<int32_t>(std::clamp<int64_t>(LeadingInt(number.substr(point + 1)), -1, 30));
    return f;
}

std::string FormatFixed(int32_t width, int32_t decimals, double value) {
    width = std::clamp(width, 0, kMaxCellWidth);
    if (decimals < -1) decimals = -1;
    if (decimals >= 0) {
        // Half a unit of the last place is added away from zero and the rest is then cut off: 2.25
        // with one decimal becomes 2.30 and prints "2.3". With decimals -1 nothing is added, so
        // 7.9 prints "7".
        const double sign = value < 0.0 ? -1.0 : 1.0;
        value += sign * 0.5 / std::pow(10.0, decimals);
    }
    // Ten decimals first, as the page texts always were: a value a hair
    // below a whole number (22.999999999999996) prints as that number.
    std::string text = FormatFixed(value, 10);
    // Cutting to the width comes before cutting the decimals, so a long number loses its tail:
    // 123.46 in F4.1 ends as "123.".
    if (text.size() > static_cast<size_t>(width)) text.resize(static_cast<size_t>(width));
    const size_t point = text.find('.');
    if (point != std::string::npos) {
        if (decimals <= 0)
            text.resize(point);
        else if (point + 1 + static_cast<size_t>(decimals) < text.size())
            text.resize(point + 1 + static_cast<size_t>(decimals));
    }
    // Tested on the finished text, since only the cut shows whether digits are left: -0.04 is
    // shifted to -0.09 and cut to "-0.0".
    if (!text.empty() && text.front() == '-' && LeadingReal(text) == 0.0) text.front() = ' ';
    return RightAlign(std::move(text), width);
}

std::string FormatSpecialValue(int32_t width, double code) {
    int32_t marker = 0;
    const double c = std::trunc(code);
    if (c == -999.0 || !std::isfinite(c))
        marker = 9;
    else if (c <= -991.0 && c >= -994.0)
        marker = static_cast<int32_t>(-c) - 990;
    std::string out = "*0";
    out += static_cast<char>('0' + marker);
    if (width >= 4) out.insert(0, Blanks(std::min(width, kMaxCellWidth) - 3));
    return out;
}

std::string FormatCell(std::string_view code, double value) {
    const FormatCode f = ParseFormatCode(code);
    if (f.width <= 0) return "?";
    const int32_t n = std::min(f.width, kMaxCellWidth);
    const int32_t d = f.decimals;
    const PageFormatSettings& page = PageFormat();
    // A value that is not a number is shown as missing, never as "inf".
    if (!std::isfinite(value)) value = kMissingValue;
    const double iv = std::trunc(value);

    // This guards the table lookups and the two-digit hour below. It also comes before the blank
    // test, so -888 under A, P or T prints dashes.
    const bool outOfTable = (f.letter == 'A' && !InRange(iv, 1, 17)) || (f.letter == 'T' && !InRange(iv, 0, 24)) ||
                            (f.letter == 'P' && !InRange(iv, 0, 10));
    // With narrowBlank the dashes end where the integer part would: F6.1 right-aligns them in 6 -
    // 1 - 1 = 4 characters.
    if ((value == kMissingValue && f.letter != 'B') || outOfTable)
        return RightAlign("---", page.narrowBlank != 0 && d >= 1 ? n - d - 1 : n);
    if (value == kBlankValue) return Blanks(n);
    // The two-argument FormatFixed takes the value first and rounds differently from the one
    // above: a limit of 2.5 prints as "<2".
    if ((f.letter == 'S' || f.letter == 'G') && page.dataKind != 0 && value < page.lowerLimit)
        return RightAlign("<" + FormatFixed(page.lowerLimit, 0), n);
    if (f.letter == 'R' && page.dataKind != 0 && d >= 1)
        // Whole units that line up with the decimal columns of other rows.
        return FormatFixed(n - d - 1, 0, value) + Blanks(d + 1);

    switch (f.letter) {
    case '%':
        return FormatFixed(n, d, value * 100.0);
    case '&':
        return FormatFixed(n, -1, value * 100.0);
    case 'A':
        return RightAlign(std::string(kDirections[static_cast<size_t>(iv)]), n);
    case 'B':
        return Blanks(n);
    case 'C':
        return RightAlign("---", n);
    case 'E':
        // Without a positive value there is no logarithm to take.
        if (!(value > 0.0) || !std::isfinite(value)) return RightAlign("---", n);
        return Exponent(n, d, value);
    case 'F':
    case 'G':
    case 'R':
        return FormatFixed(n, d, value);
    case 'I':
    case 'S':
        return FormatFixed(n, -1, value);
    case 'L': {
        // The decimals choose the mark pair, or the page's markSet when they are 0; a nonzero
        // value takes the next mark. L2.1 of 3 gives 1 + 1 = 2, the last entry.
        const int32_t mark = (iv != 0.0 ? 1 : 0) + (d == 0 ? page.markSet : d);
        if (mark < 0 || mark > 2) return {};
        return RightAlign(lit::Cp932(lit::kCellMarks[mark]), n);
    }
    case 'P':
        return RightAlign(std::string(kStabilityClasses[static_cast<size_t>(iv)]), n);
    case 'T': {
        // The time is always five characters and is not right-aligned in a wider cell.
        if (n < 5) return {};
        const auto hour = static_cast<int32_t>(iv);
        std::string out(1, static_cast<char>('0' + hour / 10));
        out += static_cast<char>('0' + hour % 10);
        out += ":00";
        return out;
    }
    default:
        return {};
    }
}

}  // namespace tovrin

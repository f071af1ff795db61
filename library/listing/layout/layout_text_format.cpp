// Our own reading of the one conversion a layout pattern may hold; see
// layout_text_format.h. Numbers are written in the C locale.
#include "layout/layout_text_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "text_bytes.h"

namespace tovrin {
namespace {

// Expands a pattern holding at most one value into text without calling printf. Both public
// functions cut the pattern with UpToNul and pass it to Expand, which copies ordinary characters
// and has ReadConversion parse at a "%". A conversion letter the caller accepts goes to RealText
// or TextText, and both finish in Pad. No state outlives a call; the parsed Conversion carries
// everything between the steps.
constexpr int kMaxWidth = 255;
constexpr int kMaxPrecision = 30;

struct Conversion {
    bool left = false, plus = false, blank = false, zero = false, alternate = false;
    int width = 0;
    // Empty when the pattern has no "."; a "." without digits gives 0, so "%.f" differs from "%f",
    // which takes 6 decimals.
    std::optional<int> precision;
    char kind = 0;
    size_t length = 0;  // bytes of the pattern it takes, "%" included
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the conversion that starts at pattern[at] == '%'; nullopt when it is
// not one this reader knows (it is then copied as it stands).
std::optional<Conversion> ReadConversion(std::string_view pattern, size_t at) {
    Conversion c;
    size_t i = at + 1;
    for (; i < pattern.size(); ++i) {
        const char f = pattern[i];
        if (f == '-')
            c.left = true;
        else if (f == '+')
            c.plus = true;
        else if (f == ' ')
            c.blank = true;
        else if (f == '0')
            c.zero = true;
        else if (f == '#')
            c.alternate = true;
        else
            break;
    }
    // Takes all the digits even past the limit, so that none is left to be read as the kind.
    // Holding n at 100000 keeps the product within int; a width of "300" comes back as 255.
    auto number = [&](int limit) {
        int n = 0;
        while (i < pattern.size() && IsDigit(pattern[i])) {
            n = std::min(n * 10 + (pattern[i] - '0'), 100000);
            ++i;
        }
        return std::min(n, limit);
    };
    c.width = number(kMaxWidth);
    if (i < pattern.size() && pattern[i] == '.') {
        ++i;
        c.precision = number(kMaxPrecision);
    }
    if (i < pattern.size() && (pattern[i] == 'l' || pattern[i] == 'L')) ++i;
    if (i >= pattern.size()) return std::nullopt;
    c.kind = pattern[i];
    c.length = i + 1 - at;
    return c;
}

// Width counts bytes, so a two-byte character fills two. The "-" flag wins over "0"; with zeros,
// "-3.5" in width 7 becomes "-0003.5".
std::string Pad(std::string body, const Conversion& c, bool numeric) {
    const size_t width = static_cast<size_t>(c.width);
    if (body.size() >= width) return body;
    const size_t fill = width - body.size();
    if (c.left) return body + std::string(fill, ' ');
    if (numeric && c.zero) {
        // Zeros go after the sign.
        const size_t sign = !body.empty() && (body[0] == '-' || body[0] == '+' || body[0] == ' ') ? 1 : 0;
        body.insert(sign, fill, '0');
        return body;
    }
    return std::string(fill, ' ') + body;
}

std::string RealText(const Conversion& c, double value) {
    if (!std::isfinite(value)) {
        std::string s = std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
        Conversion plain = c;
        plain.zero = false;
        return Pad(s, plain, false);
    }
    const int precision = c.precision.value_or(6);
    const char lower = static_cast<char>(c.kind | 0x20);
    std::chars_format format = lower == 'f'   ? std::chars_format::fixed
                               : lower == 'e' ? std::chars_format::scientific
                                              : std::chars_format::general;
    // Room for the longest fixed text: sign, 309 digits, point and 30 decimals make 341
    // characters. Raising kMaxPrecision means checking this size again.
    char buf[400];
    const int p = lower == 'g' && precision == 0 ? 1 : precision;
    auto res = std::to_chars(buf, buf + sizeof buf, value, format, p);
    std::string body = res.ec == std::errc() ? std::string(buf, res.ptr) : std::string("*");
    // The point goes before the exponent, so "3e+00" becomes "3.e+00" and a plain "3" becomes
    // "3.".
    if (c.alternate && body.find('.') == std::string::npos && lower != 'g') {
        const size_t e = body.find_first_of("eE");
        body.insert(e == std::string::npos ? body.size() : e, ".");
    }
    if (c.kind == 'E' || c.kind == 'G')
        for (char& ch : body)
            if (ch == 'e') ch = 'E';
    // Must come before Pad, so that the sign counts towards the width and zeros land behind it.
    // "+" wins over blank.
    if (body[0] != '-') {
        if (c.plus)
            body.insert(0, "+");
        else if (c.blank)
            body.insert(0, " ");
    }
    return Pad(body, c, true);
}

std::string TextText(const Conversion& c, std::string_view text) {
    std::string body(UpToNul(text));
    // Cut first, pad after: the width then applies to the shortened text.
    if (c.precision) body = std::string(Cp932CutToColumns(body, static_cast<size_t>(*c.precision)));
    Conversion plain = c;
    plain.zero = false;
    return Pad(body, plain, false);
}

template <typename Accept, typename Render>
std::string Expand(std::string_view pattern, Accept accept, Render render) {
    std::string out;
    bool used = false;
    size_t i = 0;
    while (i < pattern.size()) {
        // A two-byte character is copied whole: its second byte is never
        // taken for the start of a conversion.
        const size_t n = Cp932CharLength(pattern, i);
        if (n == 2 || pattern[i] != '%') {
            out.append(pattern.substr(i, n));
            i += n;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        auto c = ReadConversion(pattern, i);
        if (c && !used && accept(c->kind)) {
            out += render(*c);
            used = true;
            i += c->length;
            continue;
        }
        // Only the "%" is copied and scanning resumes at the next byte, so the rest follows as
        // ordinary text. In "%d %s" the "%d" stands and "%s" still takes the value.
        out += '%';
        ++i;
    }
    return out;
}

}  // namespace

std::string FormatRealPattern(std::string_view pattern, double value) {
    pattern = UpToNul(pattern);
    return Expand(
        pattern, [](char k) { return k == 'f' || k == 'F' || k == 'e' || k == 'E' || k == 'g' || k == 'G'; },
        [value](const Conversion& c) { return RealText(c, value); });
}

// Flags other than "-" are parsed but change nothing here: "%05s" pads with blanks.
std::string FormatTextPattern(std::string_view pattern, std::string_view text) {
    pattern = UpToNul(pattern);
    return Expand(
        pattern, [](char k) { return k == 's'; }, [text](const Conversion& c) { return TextText(c, text); });
}

}  // namespace tovrin

// Texts that a layout gives as a printf-style pattern with one value in it
// ("%3.1f m/s", "%s 地域"). The pattern comes from a file, so it is never
// handed to printf: the first conversion of the expected kind takes the
// value, "%%" gives "%", and everything else, further conversions and
// conversions of another kind included ("%n", a second "%s"), is copied as
// it stands.
#pragma once

#include <string>
#include <string_view>

namespace tovrin {

// The real conversions are f, F, e, E, g and G, with the flags "-", "+",
// blank, "0" and "#", a width and a precision (at most 255 and 30; a "*"
// width or precision is not a conversion), and an optional "l" or "L".
std::string FormatRealPattern(std::string_view pattern, double value);

// The text conversion is s, with the flag "-", a width and a precision (the
// most bytes of the text to take, cut on a character boundary).
std::string FormatTextPattern(std::string_view pattern, std::string_view text);

}  // namespace tovrin

// Small text rules that the listing engine's readers (list options, report
// menus, report definitions) share and that the data store's table readers
// do not: which line counts, plain comma fields, and numbers from a file
// turned into integers without overflow.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin {

// Drops the line end, then cuts at "//" (with the blanks before it). True
// when something is left. A single character counts: a one-digit value such
// as a data kind "1" is a real line even when a comment follows it or the
// file ends without a line end.
bool CutToSignificant(std::string& line);

// Fields of a line split at every comma (an empty field stays a field), the
// way the report programs' own readers take the lists of a definition.
std::vector<std::string_view> SplitAtCommas(std::string_view text);

// A real from a file as an integer, truncated toward zero and held within
// the 32-bit range, so that a huge number cannot overflow the conversion.
int32_t TruncToInt32(double value);

// The leading decimal number of a field as a truncated integer: "12" and
// "12.7" give 12, "-1.5" gives -1, and a field that is not a number 0.
int32_t FieldInt(std::string_view field);

}  // namespace tovrin

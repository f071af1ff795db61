// Measuring and cutting CP932 text by bytes. Inside the library every width,
// column and centring counts CP932 bytes: a full-width character takes two
// columns, ASCII and half-width katakana one. UTF-8 is never measured.
#pragma once

#include <cstddef>
#include <string_view>

namespace tovrin {

// The first byte of a two-byte CP932 character. Half-width katakana
// (0xA1-0xDF) are single bytes.
constexpr bool IsCp932LeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Length of the character at pos: 2 for a lead byte followed by another
// byte, else 1. A lead byte at the very end counts as one byte, so a walk
// over a damaged text never steps past its end. 0 when pos is at the end.
size_t Cp932CharLength(std::string_view text, size_t pos);

// Display columns of a CP932 text: its byte count up to the first NUL.
size_t Cp932Columns(std::string_view text);

// The longest prefix of text that fits in maxColumns without splitting a
// two-byte character.
std::string_view Cp932CutToColumns(std::string_view text, size_t maxColumns);

// Text up to (not including) its first NUL byte.
std::string_view UpToNul(std::string_view text);

}  // namespace tovrin

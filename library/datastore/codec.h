// The one place where text changes encoding: CP932 (the encoding of every
// file and of every text that crosses the library boundary) to and from UTF-8
// (paths, and the programs' QString side). Nothing else calls iconv.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovrin {

// Strict conversions: nullopt when the input holds a sequence that has no
// counterpart on the other side, so a caller can refuse bad input.
std::optional<std::string> Cp932ToUtf8(std::string_view cp932);
std::optional<std::string> Utf8ToCp932(std::string_view utf8);

// Lenient conversions for display and messages: an unconvertible character
// becomes "?" and the rest of the text is kept.
std::string Cp932ToUtf8Lossy(std::string_view cp932);
std::string Utf8ToCp932Lossy(std::string_view utf8);

}  // namespace tovrin

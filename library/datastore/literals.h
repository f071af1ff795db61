// The library's built-in texts. Sources are UTF-8; these are turned into
// CP932 once, on first use, and every other file takes them from here.
#pragma once

#include <string>
#include <string_view>

namespace tovrin::lit {

// Caption of the library's own message boxes.
inline constexpr std::string_view kLibraryCaption = "Tovrin32";

// Weekday names, Sunday first.
inline constexpr std::string_view kWeekdayNames[7] = {"日", "月", "火", "水", "木", "金", "土"};

// Page stamps of the data kinds that may still change: preliminary and
// confirmed values.
inline constexpr std::string_view kStampPreliminary = "速";
inline constexpr std::string_view kStampConfirmed = "確";

// The CP932 form of a UTF-8 literal of this file, converted on first use
// and kept for the life of the process.
const std::string& Cp932(std::string_view utf8Literal);

}  // namespace tovrin::lit

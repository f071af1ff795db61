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

// Marks of the cell formatter's "L" letter, by mark index.
inline constexpr std::string_view kCellMarks[3] = {"○", "×", "○"};

// Joints of period and band captions: "from ... to", "per", the hour unit.
inline constexpr std::string_view kCaptionRange = "～";
inline constexpr std::string_view kCaptionSlash = "／";
inline constexpr std::string_view kCaptionHour = "時";

// The CP932 form of a UTF-8 literal of this file, converted on first use
// and kept for the life of the process.
const std::string& Cp932(std::string_view utf8Literal);

}  // namespace tovrin::lit

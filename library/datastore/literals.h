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

// Page stamps of the data kinds that may still change: preliminary and
// confirmed values.
inline constexpr std::string_view kStampPreliminary = "速";
inline constexpr std::string_view kStampConfirmed = "確";

// Keywords of a station control file, in the order the writer puts the
// lines: start, station name, short name, address, telephone, jurisdiction,
// station code, calm wind speed, water depth, the schedules of air, water,
// noise, vibration and low-frequency sound, the water standard, the five
// noise standards, the four vibration limits, the low-frequency target, the
// three noise point names and the four coefficient lines. The blanks inside
// the schedule keywords are part of them.
inline constexpr std::string_view kControlFileTitle = "=== ControlFile Ver 2.0 ===";
inline constexpr std::string_view kControlKeywords[32] = {
    "// 開始年月日・通信する時間",
    "// 測定局名",
    "// 局名",
    "// 住所",
    "// 電話番号",
    "// 所管",
    "// 局番",
    "// 静穏時風速",
    "// 水深",
    "// 大気質の測定回数,測定開始時間と必要時間",
    "// 水象  の測定回数,測定開始時間と必要時間",
    "// 騒音  の測定回数,測定開始時間と必要時間",
    "// 振動  の測定回数,測定開始時間と必要時間",
    "// 低周波の測定回数,測定開始時間と必要時間",
    "// 水象の環境基準",
    "// 騒音の環境基準",
    "// 騒音の要請限度",
    "// 騒音の規制基準①",
    "// 騒音の規制基準②",
    "// 騒音の管理目標",
    "// 振動の要請限度",
    "// 振動の規制基準①",
    "// 振動の規制基準②",
    "// 振動の管理目標",
    "// 低周波の管理目標",
    "// 騒音観測点名1",
    "// 騒音観測点名2",
    "// 騒音観測点名3",
    "// 水象２次演算式係数(1) SS",
    "// 水象２次演算式係数(2) SS",
    "// 水象２次演算式係数(1) 流量",
    "// 水象２次演算式係数(2) 流量",
};

// The area name of a road.tbt row that was not found.
inline constexpr std::string_view kNoAreaName = "(なし)";

// Shown, followed by the full file name, when a table or layout file the
// library needs is missing; the work goes on without it.
inline constexpr std::string_view kFileNotFound = "File Not Found :";

// Default road labels of the level reports: the six standard names and the
// eight noise index names, which a "RoadFont" layout may replace.
inline constexpr std::string_view kRoadStandardNames[6] = {"(地域区分):", "環境基準", "要請限度",
                                                          "規制基準①", "規制基準②", "管理目標"};
inline constexpr std::string_view kNoiseIndexNames[8] = {"Ｌ5",  "Ｌ10",   "Ｌ50",   "Ｌ90",
                                                        "Ｌ95", "Ｌmax", "Ｌmin", "Ｌeq"};

// The CP932 form of a UTF-8 literal of this file, converted on first use
// and kept for the life of the process.
const std::string& Cp932(std::string_view utf8Literal);

}  // namespace tovrin::lit

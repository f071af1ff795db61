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
// Shown, followed by the full file name and in brackets what is wrong with
// it and what the reader went without, when a file the library reads is
// damaged (empty, not CP932 text, shorter than its layout, unparsable).
inline constexpr std::string_view kFileDamaged = "File Damaged :";
// Shown, followed by the layout file's name and the section's header
// ("air_04s =0 12"), when a report needs a section that its layout lacks;
// the report goes on without what the section would have laid out.
inline constexpr std::string_view kSectionNotFound = "Section Not Found :";

// Shown, followed by the full file name, when a file the library would read
// is not a regular file (a FIFO, a device, a folder) or is larger than a file
// of its kind can be (the limit in bytes between the two texts).
inline constexpr std::string_view kFileNotRegular = "通常のファイルではないため読み込みません：";
inline constexpr std::string_view kFileTooLarge = "ファイルが大きすぎるため読み込みません（上限 ";
inline constexpr std::string_view kFileTooLargeUnit = " バイト）：";

// Shown when a line of the graph scales ("Scale.opt") holds a number that
// cannot be a scale (not finite, or beyond what the programs can hold): the
// file's name, then the line's number; the line is left out.
inline constexpr std::string_view kScaleRefused = "目盛りにできない数値があるため、この行を読み込みません：";
inline constexpr std::string_view kScaleRefusedLineOpen = "（";
inline constexpr std::string_view kScaleRefusedLineClose = " 行目）";

// Shown when a report's period alone gives more pages than a job may make,
// before any page is made: the pages it would give, then the job's limit.
inline constexpr std::string_view kPeriodTooManyPages =
    "出力期間が長すぎるため、この帳票は出力できません。期間のページ数：";
inline constexpr std::string_view kPageLimitOpen = "（上限 ";
inline constexpr std::string_view kPageLimitClose = " ページ）";

// What a text import did not take, shown once at its end: the lines left
// out whole and the values refused, each with the first of their line
// numbers (of 128-byte records in the record layout).
inline constexpr std::string_view kImportRefused =
    "ファイルの一部を読み込みませんでした。該当する時間のデータは変更していません。";
inline constexpr std::string_view kRefusedLines = "読み込めない行：";
inline constexpr std::string_view kRefusedLinesUnit = " 行";
inline constexpr std::string_view kRefusedValues = "不正な値：";
inline constexpr std::string_view kRefusedValuesUnit = " 個";
inline constexpr std::string_view kRefusedAtLines = "（行番号 ";
inline constexpr std::string_view kRefusedMore = " ...";
inline constexpr std::string_view kRefusedClose = "）";

// Texts of the layout fields of report pages.
namespace layout {

// Captions of a column's texts (bits 1, 2 and 4) and of its date (by the
// tens digit of the caption code, index 1 to 5), each followed by ":".
inline constexpr std::string_view kCaptionTexts[3] = {"測定局名", "測定点名", "市町村名"};
inline constexpr std::string_view kCaptionDates[6] = {"", "測定年  ", "測定月  ", "測定月日", "測定期間", "測定月日"};
inline constexpr std::string_view kCaptionColon = ":";

// Date parts: after the year, the month and the day; the joint of a date
// range.
inline constexpr std::string_view kYear = "年";
inline constexpr std::string_view kMonth = "月";
inline constexpr std::string_view kDay = "日";
inline constexpr std::string_view kDateRange = "～";

// Eras, newest first: a year belongs to the first era whose base year is
// below it, and its era year is the year less the base year.
struct Era {
    int baseYear;
    std::string_view name;
};
inline constexpr Era kEras[5] = {{2018, "令和"}, {1988, "平成"}, {1925, "昭和"}, {1911, "大正"}, {1867, "明治"}};

// The weekday of a day row in full-width brackets.
inline constexpr std::string_view kDayOpen = "（";
inline constexpr std::string_view kDayClose = "）";

// Note marks: "注）", "注" + a full-width digit + "）", "注12）".
inline constexpr std::string_view kNote = "注";
inline constexpr std::string_view kNoteClose = "）";
inline constexpr std::string_view kFullWidthDigits[10] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};

// Morning and afternoon before an hour on a 12-hour clock.
inline constexpr std::string_view kMorning = "午前";
inline constexpr std::string_view kAfternoon = "午後";

// Names of the time bands, ten columns each.
inline constexpr std::string_view kBandNames[6] = {"    朝    ", "  昼  間  ", "    夕    ",
                                                   "  夜  間  ", "特定時間帯", "  全  日  "};

// Road labels: the standard names and the noise index names, as they stand
// when the format folder has no "RoadFont" layout.
inline constexpr std::string_view kStandardNames[6] = {"(地域区分):", "環境基準",  "要請限度",
                                                       "規制基準①",   "規制基準②", "管理目標"};
inline constexpr std::string_view kNoiseIndexNames[8] = {"Ｌ5",  "Ｌ10",  "Ｌ50",  "Ｌ90",
                                                         "Ｌ95", "Ｌmax", "Ｌmin", "Ｌeq"};

// Legends of the statistic marks: maximum, mean (or power mean), minimum.
inline constexpr std::string_view kStatMaximum = "最大値";
inline constexpr std::string_view kStatMean = "平均値";
inline constexpr std::string_view kStatPowerMean = "パワー平均";
inline constexpr std::string_view kStatMinimum = "最小値";

}  // namespace layout

// Graphs: the caption of the year's position after twelve months, and the
// calm mark of a large wind-arrow row (a small row writes "c").
inline constexpr std::string_view kYearTotal = "年間";
inline constexpr std::string_view kCalmArrow = "Ｃ";

// The day classes of the weekday graphs: Sundays and holidays, Monday to
// Saturday, all days.
inline constexpr std::string_view kWeekdayClasses[8] = {"日祝", "月", "火", "水", "木", "金", "土", "全日"};
// The note of a daily-series page whose period is longer than its graph.
inline constexpr std::string_view kSeriesCutOpen = "（期間が長いため先頭の";
inline constexpr std::string_view kSeriesCutClose = "日間を表示）";
// Shown instead of a page when report 5's item groups are asked for with a
// line per station: a group's graph holds several items of one station, so
// the form has nothing to draw.
inline constexpr std::string_view kItemGroupsByStation =
    "項目群の日平均値は測定局ごとの線では描けないため、出力しません。グラフの構成で「項目ごとのグラフ」を選んでください。";

// The CP932 form of a UTF-8 literal of this file, converted on first use
// and kept for the life of the process.
const std::string& Cp932(std::string_view utf8Literal);

}  // namespace tovrin::lit

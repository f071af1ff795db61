// The list options: the record ListOptions that the report program keeps for
// its whole run, and its text file ("List.opt" of the report program,
// "Desp.opt" of the analysis program) in the work folder, which the listing
// engine reads at the start of every job. This file owns the record, the
// file's line layout and the two procedures that read and write it; the
// engine's own reading lives in the library.
//
// File layout, one CR LF line per record, fields joined by ",":
//   1-8   start and end of the day, month, fiscal-year and free periods, each
//         as year, month, day
//   9     special time band: start hour, end hour
//   10    calm wind speed
//   11    the seven wind-speed class bounds, bound 0 first
//   12-14 noise weather filters by meaning: 12 precipitation, 13 wind
//         direction, 14 wind speed; each A, lower, upper, B
//   15    data kind
//   then per group 1 to 10 a line of the two group values, and per report
//   1 to 30 three lines: the four period flags, the station-set number, the
//   50 condition values;
//   then the station-set count n and sets 0 to n (count, then station and
//   point of slots 0 to 4); then the text-condition count m and texts 1 to m
//   (key and quoted text).
#pragma once

#include <QDate>
#include <QString>
#include <array>

namespace ambrix {

inline constexpr int kReportGroupCount = 10;    // groups 1 to 10; index 0 is never used
inline constexpr int kGroupReportCount = 30;    // reports 1 to 30; index 0 is never used
inline constexpr int kSelectionSize = 57;       // values of one ReportSelection
inline constexpr int kFileConditionValues = 50; // condition values [0..49] reach the file
inline constexpr int kStationSetSlots = 6;      // slots of a StationSet in memory
inline constexpr int kFileStationSlots = 5;     // slots 0 to 4 reach the file
inline constexpr int kStationSetCount = 11;     // sets 0 to 10
inline constexpr int kTextConditionCount = 50;  // texts 1 to 50

// What the listing engine can hold of a list-options file: station sets 0 to
// 9 and ten names of up to 19 CP932 bytes. The writer refuses more.
inline constexpr int kEngineOwnStationSets = 9;
inline constexpr int kEngineTextConditions = 10;
inline constexpr int kEngineTextBytes = 19;

// Indexes into a ReportSelection.
enum SelectionIndex : int {
    kSelConditionFirst = 0,  // [0..50] condition values; [50] never reaches the file
    kSelStationSet = 51,     // StationSet number the report uses (0 = main window's list)
    kSelPeriodFlags = 52,    // [52..55] output flags of the four period types; [56] unused
};

enum PeriodType : int { kPeriodDay = 0, kPeriodMonth = 1, kPeriodFiscalYear = 2, kPeriodFree = 3, kPeriodCount = 4 };

// The noise weather filters in the record, by meaning.
enum NoiseFilterIndex : int { kFilterPrecipitation = 0, kFilterWindDirection = 1, kFilterWindSpeed = 2 };

using ReportSelection = std::array<qint16, kSelectionSize>;

struct ReportGroup {
    std::array<ReportSelection, kGroupReportCount + 1> reports{};  // 1 to 30
    qint16 closingValue = 0;  // the report menu's closing value
    qint16 entryCounter = 0;  // the report menu's entry counter: reports + 1
};

// A station slot holds the station's 0-based position in the station table;
// a point is the noise measurement point (0, 1, 2) of the station in the
// same slot.
struct StationSet {
    qint16 count = 0;
    std::array<qint16, kStationSetSlots> stations{};
    std::array<qint16, kStationSetSlots> points{};
};

// -1 in both bounds switches a filter off. A and B are carried through
// unchanged; nothing in the system gives them a value.
struct NoiseFilter {
    qint16 reservedA = 0;
    qint16 reservedB = 0;
    double lower = 0.0;
    double upper = 0.0;
};

struct TextCondition {
    qint32 key = 0;  // report group number x 100 + report number
    QString text;
};

// The date a record holds before anything is read: day number 0.
inline const QDate kZeroDate{1899, 12, 30};

struct ListOptions {
    std::array<ReportGroup, kReportGroupCount + 1> groups{};  // 1 to 10
    std::array<QDate, kPeriodCount> periodStart{kZeroDate, kZeroDate, kZeroDate, kZeroDate};
    std::array<QDate, kPeriodCount> periodEnd{kZeroDate, kZeroDate, kZeroDate, kZeroDate};
    qint32 specialStart = 0;  // special time band hours; -1 when switched off
    qint32 specialEnd = 0;
    double calmSpeed = 0.0;
    std::array<double, 7> windClass{};
    std::array<NoiseFilter, 3> filters{};  // by NoiseFilterIndex
    qint16 dataKind = 0;
    qint16 stationSetCount = 0;  // own sets 1 to this number are in use
    std::array<StationSet, kStationSetCount> stationSets{};
    qint16 textCount = 0;
    std::array<TextCondition, kTextConditionCount + 1> texts{};  // 1 to 50

    ReportSelection& Selection(int group, int report) { return groups[group].reports[report]; }
    const ReportSelection& Selection(int group, int report) const { return groups[group].reports[report]; }
};

// Fills the record from "List.opt" in the work folder, first copying the
// program folder's master copy there when the work folder has none.
// Presets: special time band start -1, every filter bound -1, every report's
// period flags, station-set number and condition values 0. The station sets
// and text conditions are never read: after a whole file the station-set
// count, every set and every text are cleared, and each report is back on
// the main window's list. The reading stops silently at the first fault
// (missing or short file, a field that is not a number or out of range) and
// keeps what it read; the caller learns nothing, as the engine reports an
// unusable file itself. Without a current job only the presets apply.
void ListOptRead(ListOptions& record);

// The same on an explicit file, without the master copy: the form the
// analysis program and the tests use.
void ListOptReadFile(ListOptions& record, const QString& path);

enum class ListOptWriteResult {
    Ok,
    TooManyStationSets,  // more own sets than the engine holds (or a negative count)
    TooManyTexts,        // more text conditions than the engine holds (or a negative count)
    TextTooLong,         // a text longer than the engine's names
    TextUnwritable,      // a text with a double quote, a comma, a line end or no CP932 form
    BadFileName,         // not a bare file name
    WriteFailed,
    NotAListFile,        // the file's first lines are not those of a list-options file
};

// Writes the record to the work folder under name ("List.opt", or
// "Desp.opt" for the analysis program), whole or not at all. Condition value
// [50], period flag [56] and station slot 5 never reach the file; a station
// count above five is written as five, the slots the file carries. What the
// listing engine could not hold is refused before anything is written.
ListOptWriteResult ListOptWrite(const ListOptions& record, const QString& name);
ListOptWriteResult ListOptWriteFile(const ListOptions& record, const QString& path);

// Rewrites only the lines of the common conditions (9 to 14: the special
// time band, the calm wind speed, the class bounds and the three filters) of
// the list-options file name in the work folder from the record; every other
// line, line ends included, stays byte for byte as the file holds it. For
// the common-conditions window started alone, whose record holds no station
// sets and no texts (they are never read): a whole write would drop those of
// the file. A missing file is written whole; a file whose first 14 lines
// are not in the layout is refused (NotAListFile) and left as it is.
ListOptWriteResult ListOptCommonWrite(const ListOptions& record, const QString& name);

// The user's message for a refused write; empty for Ok.
QString ListOptWriteMessage(ListOptWriteResult result);

}  // namespace ambrix

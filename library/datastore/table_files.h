// Opening the text tables the library reads (time.tbt, road.tbt, item.tbt,
// Scale.opt, calender.tbt) and the layout files, each from its job folder
// through the case-insensitive resolver; and reading one line of a layout.
// A missing file is announced with "File Not Found :" and the full name, and
// the caller goes on with what it has; a damaged one (empty, not CP932
// text) is named through NoticeDamagedFile and read as it stands. The tables' contents are read in
// time_table.cpp, road_table.cpp and holiday_table.cpp.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text_utils.h"

namespace tovrin {

enum TableFile : int32_t {
    kTimeTable = 0,     // station folder
    kRoadTable = 1,     // work folder
    kItemTable = 2,     // work folder
    kScaleOptions = 4,  // work folder
    kHolidayTable = 5,  // station folder
};

// The table's path; nullopt for a number that names no table (3, or any
// other outside the list).
std::optional<std::filesystem::path> TablePath(int32_t number);

// The open table, or null after the message (no message for a number that
// names no table).
std::unique_ptr<LineReader> OpenTableFile(int32_t number);

// Every line of the table as LineReader gives it ("\n" kept), or nullopt
// after the message.
std::optional<std::vector<std::string>> ReadTableLines(int32_t number);

// The layout file "<name>.fmt" of the format folder. A name that is not a
// bare file name (it comes from a file) is treated as missing.
std::unique_ptr<LineReader> OpenFormatFile(std::string_view cp932Name);

// The layout file's path as the opener finds it (the spelling on disk when
// one exists), for a message that names it.
std::filesystem::path FormatFileName(std::string_view cp932Name);

// Reads line n (from 1) of the layout file into out, without its line end
// (the last line of the file when it is shorter), and splits out at commas
// into at most m fields that point into out; consecutive commas count as one
// separator. Returns the number of fields: 0 when the file cannot be opened
// or n is below 1.
int32_t ReadFormatLine(std::string_view cp932Name, std::string& out, std::vector<std::string_view>& fields,
                       int32_t n, int32_t m);

}  // namespace tovrin

// Station control files "CONTROL.nn" in the job's station folder: reading
// the three versions into a ControlRecord, writing version 2, and counting
// and naming the files. The exports that hand a station to the programs as
// a StationRecord live in station_exports.cpp.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "control_record.h"

namespace tovrin {

// Station numbers run from 1 to 99 (two digits in the file name).
inline constexpr int32_t kMaxStation = 99;

// "CONTROL.nn" in the station folder, in the spelling found on disk when the
// file exists; nullopt for a station outside 1 to 99.
std::optional<std::filesystem::path> ControlFilePath(int32_t station);

// How many of CONTROL.01 to CONTROL.99 exist (a count, not the highest).
// Each is looked for under its own spelling and those the job's files use
// (in small letters, in capitals, with a capital first letter, any found
// before), never by listing the station folder: most of the 99 are missing,
// and the folder may be a data folder of many thousand month files.
int32_t CountControlFiles();

// Reads station's control file into out. 0 when read; -1 when the file
// cannot be opened or sized (out is then cleared: version 2.0, loaded flag
// -1); -2 for a station number outside 1 to 99.
int32_t ReadStationControl(int32_t station, ControlRecord& out);

// The name the data-file code knows the reader by.
inline int32_t LoadControlRecord(int32_t station, ControlRecord& out) { return ReadStationControl(station, out); }

// Writes in as a version 2 control file, whole or not at all. 0 when
// written; -1 when the file cannot be written; -2 for a bad station number.
int32_t WriteStationControl(int32_t station, const ControlRecord& in);

// The control file's text as WriteStationControl writes it (CP932, CR LF).
std::string FormatStationControl(const ControlRecord& in);

}  // namespace tovrin

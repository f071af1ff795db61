// Writing a station's series into the current job's monthly data files
// through the library's own functions. The first preliminary file is made
// with the station's item list; every later month takes the list of the
// month before, as the library makes a missing file, and the values go in
// through the data exports.
#pragma once

#include <string>

#include "station_series.h"

namespace sample {

// The preliminary (R) files of the whole period, hour by hour with
// WriteDBRecA as the hourly records arrive from the stations.
bool WritePreliminary(const StationSeries& series, std::string* error);

// The confirmed (T) files, made by the library as copies of the preliminary
// ones (the state of a month before any correction).
bool CopyConfirmed(const StationSeries& series, std::string* error);

}  // namespace sample

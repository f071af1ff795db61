// Station control files "CONTROL.nn" in the job's station folder, read into
// the ControlRecord (three historical versions) and written as version 2.
#pragma once

#include <cstdint>

#include "control_record.h"

namespace tovrin {

// Reads station's control file into out. 0 when read; -1 when the file
// cannot be opened (out is then cleared, its loaded flag -1); -2 for a
// station number outside 1 to 99.
int32_t LoadControlRecord(int32_t station, ControlRecord& out);

}  // namespace tovrin

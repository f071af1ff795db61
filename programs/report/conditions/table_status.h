// How a reading or writing of the report program's own tables ("Time.tbt",
// "Calender.tbt") went. A table that was not read whole is never written
// back: the writers rewrite the whole file from memory, and what was not
// read would be lost.
#pragma once

namespace garvel {

enum class TableReadResult {
    Complete,  // read to the end of the file
    Missing,   // no table, and no master to copy
    Damaged,   // stopped at a line it could not take (what came before is kept)
};

enum class TableWriteResult {
    Written,
    Refused,  // the table was not read whole
    Failed,   // a value cannot be written, or the file could not be replaced
};

}  // namespace garvel

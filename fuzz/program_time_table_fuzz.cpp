// The report program's reader of the time table ("Time.tbt").
#include "program_fuzz_support.h"
#include "time_band_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ProgramScratch();
    fuzz::Put("Time.tbt", data, size);
    auto tables = std::make_unique<garvel::TimeBandTables>();
    garvel::TimeTablesRead(*tables);
    garvel::TimeTableBytes(*tables);
    return 0;
}

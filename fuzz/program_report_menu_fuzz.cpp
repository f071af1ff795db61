// The report program's reader of a report menu ("MenuN.SCW").
#include "program_fuzz_support.h"
#include "report_menu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ProgramScratch();
    const int group = 1 + static_cast<int>(fuzz::Pick(data, size, 10));
    fuzz::Put("Menu" + std::to_string(group) + ".SCW", data, size);
    garvel::ReportMenuRead(group);
    return 0;
}

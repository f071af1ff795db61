// Report menus ("menuN.scw") as the listing engine reads them into the
// entries of the list options.
#include <memory>

#include "fuzz_support.h"
#include "job/list_job.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch();
    fuzz::Put("Menu1.SCW", data, size);
    auto list = std::make_unique<tovrin::OutPutList>();
    for (int32_t g = 0; g < tovrin::kReportGroups; ++g) list->entryCounts[g] = tovrin::kGroupEntries;
    tovrin::ReadMenuFiles(*list);
    return 0;
}

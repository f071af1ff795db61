// List options ("list.opt") as the listing engine reads them at job set-up.
#include <memory>

#include "fuzz_support.h"
#include "job/list_job.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch();
    fuzz::Put("list.opt", data, size);
    auto list = std::make_unique<tovrin::OutPutList>();
    auto condition = std::make_unique<tovrin::ListCondition>();
    if (tovrin::InitListJob(*list, *condition) == 0) tovrin::CheckStationPositions(*list, 3);
    tovrin::FreeListJob(*list, *condition);
    return 0;
}

// The programs' reader of the list options ("List.opt"), and the writer's
// check on what it read.
#include "list_options.h"
#include "program_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString folder = fuzz::ProgramScratch();
    fuzz::Put("List.opt", data, size);
    auto record = std::make_unique<ambrix::ListOptions>();
    ambrix::ListOptReadFile(*record, folder + QStringLiteral("List.opt"));
    ambrix::ListOptWriteFile(*record, folder + QStringLiteral("List2.opt"));
    return 0;
}

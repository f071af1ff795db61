// The programs' reader of the scale options ("Scale.tbt"), and the writer on
// what it read.
#include "program_fuzz_support.h"
#include "scale_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString folder = fuzz::ProgramScratch();
    fuzz::Put("Scale.tbt", data, size);
    auto record = std::make_unique<ambrix::ScaleOptions>();
    if (ambrix::ScaleOptReadFile(*record, folder + QStringLiteral("Scale.tbt")))
        ambrix::ScaleOptWriteFile(*record, folder + QStringLiteral("Scale2.tbt"));
    return 0;
}

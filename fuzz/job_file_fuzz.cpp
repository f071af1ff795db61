// Job file: every job number's line, through the reader and the export.
#include "fuzz_support.h"
#include "job_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch();
    const auto path = fuzz::Put("MASTER.JOB", data, size);
    auto header = std::make_unique<tovrin::JobCtlHeader>();
    auto record = std::make_unique<tovrin::JobCtlRecord>();
    for (int32_t job : {1, 2, static_cast<int32_t>(fuzz::Pick(data, size, 100))}) {
        if (tovrin::ReadJobFile(job, path, *header, *record) != 0) continue;
        // What was read must be writable again and read back.
        const auto copy = fuzz::Scratch() / "COPY.JOB";
        if (tovrin::WriteJobFile(job, copy, *header, *record) == 0) {
            auto h2 = std::make_unique<tovrin::JobCtlHeader>();
            auto r2 = std::make_unique<tovrin::JobCtlRecord>();
            fuzz::Check(tovrin::ReadJobFile(job, copy, *h2, *r2) == 0, "a written job file reads back");
        }
    }
    return 0;
}

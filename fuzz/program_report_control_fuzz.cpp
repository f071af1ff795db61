// The report program's reader of a report's control sections (A, D, B, C, I
// and M of a definition), and the look-up of text list entries on what it
// read, as the per-report conditions window does.
#include "program_fuzz_support.h"
#include "report_control.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString folder = fuzz::ProgramScratch();
    fuzz::Put("report.SCW", data, size);
    auto record = std::make_unique<garvel::ReportControlRecord>();
    garvel::ReportControlReadFile(folder + QStringLiteral("report.SCW"), *record);
    // Every item's caption list, as the window builds its controls.
    for (int i = 0; i <= std::min(record->ItemLast, int(garvel::kControlRows)); ++i) {
        const garvel::ControlItemRow& item = record->Items[static_cast<size_t>(i)];
        for (int j = -1; j <= std::min(item.Count, 60); ++j) (void)record->TextAt(item.TextList, j);
    }
    return 0;
}

// Report definitions ("*.SCW"): both readings, and the item selections
// resolved from what the first reading gave.
#include <memory>

#include "fuzz_support.h"
#include "job/list_job.h"
#include "job/report_definition.h"

// Takes the input through reading 1, whose tables serve all the steps after it. Each later reading
// gets a fresh report but the same tables and list, and for each axis the selected items are
// passed on to the value resolution. The last loop resolves selections node by node, straight from
// the tables.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch();
    fuzz::Put("DEF.SCW", data, size);
    const auto file = tovrin::FindDefinitionFile("DEF");
    if (!file) return 0;
    auto tables = std::make_unique<tovrin::ScwTables>();
    auto report = std::make_unique<tovrin::ListReport>();
    auto list = std::make_unique<tovrin::OutPutList>();
    report->list = list.get();
    if (!tovrin::ReadScwFile(*file, *tables, *report, 1)) return 0;
    // Pick gives 0 to 5, so the third reading is 2 to 7; a pick of 1 repeats reading 3 on tables
    // already used.
    for (int32_t reading : {2, 3, 2 + static_cast<int32_t>(fuzz::Pick(data, size, 6))}) {
        auto again = std::make_unique<tovrin::ListReport>();
        again->list = list.get();
        tovrin::ReadScwFile(*file, *tables, *again, reading);
        const int32_t values[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        for (const tovrin::SelectionAxis& axis : again->axes) {
            int32_t items[tovrin::kReportItems];
            tovrin::ReadItemSelection(items, values, *tables, axis);
            auto table = std::make_unique<tovrin::AxisValueRecord[]>(tovrin::kAxisValueRecords);
            tovrin::ResolveAxisValues(std::span<tovrin::AxisValueRecord, tovrin::kAxisValueRecords>(
                                          table.get(), tovrin::kAxisValueRecords),
                                      items, values, *tables, axis);
        }
    }
    // The node count comes from the input, so the cap of 8 bounds the time of a run.
    for (int32_t node = 0; node < tables->nodeCount && node < 8; ++node) {
        const int32_t values[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        for (int32_t occurrence = 0; occurrence < 3; ++occurrence)
            for (bool mapped : {false, true}) tovrin::ResolveSelection(node, *tables, occurrence, values, mapped);
    }
    return 0;
}

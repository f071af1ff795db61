// The report program's reader of the holiday table ("Calender.tbt").
#include <QDate>

#include "calendar_table.h"
#include "program_fuzz_support.h"

// Reads the input as the holiday table, then tries each month's rules on the third of that month
// in 2024.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ProgramScratch();
    fuzz::Put("Calender.tbt", data, size);
    auto table = std::make_unique<garvel::CalendarRules>();
    garvel::CalendarTableRead(*table);
    garvel::CalendarTableBytes(*table);
    // Rules count from 1, and the second bound keeps the index within kMaxMonthRules.
    for (int month = 1; month <= 12; ++month)
        for (int k = 1; k <= (*table)[month].Count && k <= garvel::kMaxMonthRules; ++k)
            garvel::RuleApplies((*table)[month].Rules[static_cast<size_t>(k)], QDate(2024, month, 3));
    return 0;
}

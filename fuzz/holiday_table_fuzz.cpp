// Holiday table ("Calender.tbt"): the list of a period's holidays and the
// holiday test of every mode.
#include "fuzz_support.h"
#include "holiday_table.h"
#include "list_column.h"

// Stores the input as the holiday table, builds the list for two whole years, then tests sampled
// dates of the first year in modes 0 to 3.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch();
    fuzz::Put("Calender.tbt", data, size);
    // Pick gives 0 to 39, so the year runs from 1990 to 2029.
    const int32_t year = 1990 + static_cast<int32_t>(fuzz::Pick(data, size, 40));
    auto request = std::make_unique<tovrin::ListColumn>();
    request->start = {year, 1, 1, 0, 0};
    request->end = {year + 1, 12, 31, 0, 0};
    tovrin::HolidayList list;
    tovrin::MakeHolidayList(*request, list);
    for (int32_t month = 1; month <= 12; ++month)
        for (int32_t day = 1; day <= 28; day += 3) {
            request->start = {year, month, day, 0, 0};
            for (int32_t mode = 0; mode < 4; ++mode) tovrin::TestHoliday(*request, list, mode);
        }
    HorydayA(year, 5, 3, 3);
    return 0;
}

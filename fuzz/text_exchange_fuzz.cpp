// The three text-exchange layouts (text lines, fixed records, comma lines):
// the search and the import, into the caller's array and into data files.
#include <vector>

#include "control_record.h"
#include "fuzz_support.h"
#include "station_control.h"
#include "text_exchange.h"

// Feeds the input as an exchange file to the search and the import in each of the three layouts,
// and for some inputs imports into the data files too. The static initialiser writes the control
// file of station 1 once per process; if that fails, every run returns at once.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool station = [] {
        fuzz::Scratch();
        tovrin::ControlRecord record;
        tovrin::CopyToField(record.stationName, "EXCHANGE");
        tovrin::CopyToField(record.shortName, "EXCH");
        tovrin::CopyToField(record.jurisdiction, "12");
        tovrin::CopyToField(record.stationCode, "345");
        record.startYear = 2000;
        record.startMonth = 1;
        record.startDay = 1;
        return tovrin::WriteStationControl(1, record) == 0;
    }();
    if (!station) return 0;
    const auto path = fuzz::Put("exchange.txt", data, size);
    const uint32_t pick = fuzz::Pick(data, size, 1u << 12);

    DataKey key{};
    key.station = 1;
    key.kind = 1;
    key.startYear = 2001;
    key.startMonth = 1;
    key.startDay = 1;
    key.endYear = 2001;
    key.endMonth = 3;
    key.endDay = 31;
    const int16_t items[] = {33, 4, 1001};
    const int16_t codes[] = {7, 4, 1001};
    std::vector<int16_t> found(TOVRIN_TEXT_FOUND_SIZE);
    std::vector<int16_t> values(2 * tovrin::kExchangeMonthValues, 0);
    for (int16_t layout = 0; layout < 3; ++layout) {
        SearchDBTextA(&key, layout, 3, items, codes, found.data(), path.c_str());
        // The first value chooses the target on entry, 0 for this array and -1 for the data files,
        // so it is set anew before each import.
        values[0] = 0;
        ReadDB2TextA(&key, layout, 3, items, codes, values.data(), path.c_str());
    }
    // Now and then into the data files themselves.
    if (pick % 8 == 0) {
        // The layout comes from the bits above those just tested: a pick of 40 gives 40 / 8 % 3 =
        // 2.
        values[0] = -1;
        ReadDB2TextA(&key, static_cast<int16_t>(pick / 8 % 3), 3, items, codes, values.data(), path.c_str());
    }
    return 0;
}

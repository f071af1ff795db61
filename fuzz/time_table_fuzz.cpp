// Time table ("Time.tbt"): every category's bands and the band search.
#include "fuzz_support.h"
#include "list_column.h"
#include "time_table.h"

// Gives the input to the library as "Time.tbt", then loads its bands for categories 0 to 6,
// searches each loaded set, and last reads it through ReadTermFormatA. A number drawn from the
// same bytes picks the section and the last key's category.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch();
    fuzz::Put("Time.tbt", data, size);
    const uint32_t pick = fuzz::Pick(data, size, 1u << 12);
    for (int32_t category = 0; category < 7; ++category) {
        auto request = std::make_unique<tovrin::ListColumn>();
        int32_t starts[12] = {};
        int32_t ends[12] = {};
        request->bandStarts = starts;
        request->bandEnds = ends;
        request->category = category;
        request->section = static_cast<int32_t>(pick % 4);
        request->count = category == 3 ? -7 : 1;
        request->noiseWindow[0] = 7;
        request->noiseWindow[1] = 19;
        tovrin::LoadTermBands(*request);
        // Hours run from 0 to 24, so the search also meets the hour just past 23.
        for (int32_t hour = 0; hour < 25; ++hour) {
            int32_t band = 0, column = 0;
            tovrin::FindTermBand(*request, hour, band, column);
        }
    }
    DataKey key{};
    key.category = static_cast<int16_t>(pick % 7);
    ReadTermFormatA(&key);
    return 0;
}

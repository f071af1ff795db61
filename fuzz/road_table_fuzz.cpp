// Road table ("road.tbt"): the header, every block's limit rows and the
// limits of items by category.
#include <string>

#include "fuzz_support.h"
#include "list_column.h"
#include "road_table.h"

// Stores the input as the road table, reads its header, then for each category loads single limit
// rows, the full limits and the limits of sample items.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch();
    fuzz::Put("road.tbt", data, size);
    tovrin::ReadRoadHeader();
    const uint32_t pick = fuzz::Pick(data, size, 1u << 12);
    for (int32_t category = 0; category < 7; ++category) {
        // A new request per category keeps one category's limits out of the next.
        auto request = std::make_unique<tovrin::ListColumn>();
        request->category = category;
        request->section = static_cast<int32_t>(pick % 3);
        // Gives -1 to 3: a pick of 13 gives 13 % 5 - 1 = 2.
        request->waterClass = static_cast<int32_t>(pick % 5) - 1;
        std::string name;
        for (int32_t mode = 0; mode < 2; ++mode)
            for (int32_t block = 0; block < 9; ++block) tovrin::LoadRoadLimitRow(*request, mode, block, &name);
        tovrin::LoadRoadLimits(*request);
        double out[4];
        for (int32_t item : {1, 4, 12, 29, 601, 1001, 1010}) tovrin::GetItemLimits(*request, item, out);
    }
    return 0;
}

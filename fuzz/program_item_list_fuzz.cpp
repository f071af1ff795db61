// The programs' reader of the item list ("ItemNo.txt" of the work folder),
// which every program runs at its start.
#include "item_list.h"
#include "program_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ProgramScratch();
    fuzz::Put("ItemNo.txt", data, size);
    ambrix::ItemNoRead();
    const ambrix::ItemNoList& list = ambrix::ItemNos();
    fuzz::Check(list.count >= 0 && list.count <= ambrix::kMaxItemNoCount, "item count out of range");
    fuzz::Check(list.count == 0 || (list.numbers.size() == size_t(list.count) + 1 && list.names.size() == list.count + 1),
                "item arrays do not match the count");
    return 0;
}

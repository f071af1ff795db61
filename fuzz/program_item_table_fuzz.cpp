// The analysis program's reader of the item table ("Item.tbt") and the unit
// look-up on what it read.
#include "item_table.h"
#include "program_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ProgramScratch();
    fuzz::Put("Item.tbt", data, size);
    if (!hollet::ItemTableRead()) return 0;
    for (int16_t item : {int16_t(133), int16_t(1019)}) (void)hollet::ItemUnitGet(item, static_cast<int16_t>(item & 1));
    return 0;
}

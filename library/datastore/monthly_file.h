// The monthly data file: one binary file per station, month and data kind,
// a 16-bit item count, the item codes, then one record of 16-bit values per
// hour from day 1 hour 0.
#pragma once

#include <cstdint>

namespace tovrin {

// Column of the first code equal to code (compared as 16-bit values), or -1
// when there is none or count < 1. Exported as FindItemA.
int32_t FindItem(int16_t code, int32_t count, const int16_t* codes);

}  // namespace tovrin

// Monthly data files: names, header and records.
#include "monthly_file.h"

#include "tovrin32.h"

namespace tovrin {

int32_t FindItem(int16_t code, int32_t count, const int16_t* codes) {
    if (!codes) return -1;
    for (int32_t i = 0; i < count; ++i)
        if (codes[i] == code) return i;
    return -1;
}

}  // namespace tovrin

extern "C" TOVRIN32_API int32_t FindItemA(int16_t code, int16_t count, const int16_t codes[]) {
    return tovrin::FindItem(code, count, codes);
}

// The page-level settings of the value formatter: reset at the start of
// every page, changed by some page builders for their page, read whenever a
// value is turned into cell text.
#pragma once

#include <cstdint>

namespace tovrin {

struct PageFormatSettings {
    double lowerLimit = 30.0;  // lower display limit
    int32_t dataKind = 0;      // of the column being drawn
    int32_t narrowBlank = 0;
    int32_t markSet = 0;  // default mark set
};

PageFormatSettings& PageFormat();
inline void ResetPageFormat() { PageFormat() = PageFormatSettings{}; }

}  // namespace tovrin

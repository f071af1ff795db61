// Tests only (header-only): the time bands most level tests use.
#pragma once

#include "list_column.h"

namespace tovrin::testing {

// Two bands, day 6 to 22 with limits (65, 60) and night 22 to 6 with
// (55, none); the evaluation window the whole day, 0 to 23.
inline void SetDayAndNightBands(ListColumn& c) {
    c.count = 2;
    c.bandPairs[0][0] = 6;
    c.bandPairs[0][1] = 22;
    c.bandPairs[1][0] = 22;
    c.bandPairs[1][1] = 6;
    c.bandPairs[2][0] = 0;
    c.bandPairs[2][1] = 23;
    c.limitPairs[0][0] = 65;
    c.limitPairs[0][1] = 60;
    c.limitPairs[1][0] = 55;
    c.limitPairs[1][1] = -999;
}

}  // namespace tovrin::testing

// Value conventions of stored data.
#include "value_checks.h"

#include <cmath>

namespace ambrix {

bool InvalidDataCheck(int16_t value, int16_t allowCodes) {
    switch (value) {
    case 991:
    case 992:
    case 993:
    case 999:
        return allowCodes == 0;
    default:
        return value < -990;
    }
}

bool TenthItemCheck(int16_t item) { return item >= 1001 && item <= 1008 && item != 1006; }

bool TwoPartItemCheck(int16_t item) {
    switch (item) {
    case 1003:
    case 1004:
    case 1005:
    case 1010:
    case 1011:
        return true;
    default:
        return false;
    }
}

// log10 rather than a quotient of natural logarithms: it is exact for the
// powers of ten the callers pass, so 1000 gives 3, not 2.9999...
double CommonLog(double value) { return std::log10(value); }

}  // namespace ambrix

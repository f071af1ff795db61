// The value conventions of stored data that the editor and the analysis
// program test alike: which stored values are measurements, which water
// items keep one more decimal than their scale factor gives, which keep a
// second part under the negated item number, and the decimal logarithm
// through which the programs turn a scale factor into decimals.
#pragma once

#include <cstdint>

namespace ambrix {

// True when the stored value is no measurement: anything below -990
// (missing, status codes) and, unless allowCodes is set, the flagged values
// 991, 992, 993 and 999.
bool InvalidDataCheck(int16_t value, int16_t allowCodes);

// Water items 1001 to 1008 except 1006: kept in tenths of their factor.
// The number is tested as given: instantaneous codes and negated numbers
// are not.
bool TenthItemCheck(int16_t item);

// Water items 1003, 1004, 1005, 1010 and 1011: a main part and a
// remainder under the negated number. Tested as given, as above.
bool TwoPartItemCheck(int16_t item);

// The decimal logarithm; the callers pass scale factors (1, 10, 100, 1000
// give 0 to 3).
double CommonLog(double value);

}  // namespace ambrix

// The time bands of time.tbt: loading a category's section into a request
// and finding the band of an hour.
#pragma once

#include <cstdint>

#include "list_column.h"

namespace tovrin {

// Noise, vibration and low-frequency sound keep their bands in the request's
// five band pairs, the pair after the last band being the evaluation window,
// so at most this many bands fit.
inline constexpr int32_t kMaxLevelBands = 4;

// Reads the bands of the request's category and section (section + 1 in the
// file) into the request and sets its count. A missing file or section
// gives a count of 0. Always 0.
int32_t LoadTermBands(ListColumn& request);

// The band of an hour among the request's band pairs, and its window column:
// the band count when the window is 0 to 23 or holds the hour, else the band
// count + 1. Always 0.
int32_t FindTermBand(const ListColumn& request, int32_t hour, int32_t& band, int32_t& column);

}  // namespace tovrin

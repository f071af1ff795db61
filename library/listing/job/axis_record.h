// One axis of a graph; a graph uses a pair, the x axis followed by the y
// axis. A layout's 'G' line gives each axis of a pair its length; the scale
// readers give the range, the step and the label format.
#pragma once

#include <cstdint>

namespace tovrin {

inline constexpr int32_t kAxisFormatSize = 8;  // 7 bytes and the terminating zero

struct AxisRecord {
    int32_t tickDivisions = 0;  // steps a rose or level scale is divided into
    int32_t length = 0;         // cells
    double minimum = 0.0;
    double maximum = 0.0;
    double step = 0.0;
    char labelFormat[kAxisFormatSize] = {};  // a cell format code ("I3", "F4.1")
};

}  // namespace tovrin

// The road labels of the level reports: the names of the standards and of
// the noise indexes that their fields print. Defaults are built in; the
// layout file "RoadFont" of the format folder may replace them. The fields
// that print them live with the layout interpreter.
#pragma once

#include <cstdint>
#include <string>

namespace tovrin {

inline constexpr int kRoadStandardLabels = 6;
inline constexpr int kNoiseIndexLabels = 8;

struct RoadLabels {
    std::string standards[kRoadStandardLabels];   // CP932
    std::string noiseIndexes[kNoiseIndexLabels];  // CP932
};

RoadLabels& RoadFontLabels();

// Sets the defaults, then, when "RoadFont" exists, takes its line 1 as the
// six standard names and its line 2 as the eight noise index names (comma
// fields; a missing field gives an empty label). Returns 0.
int32_t ReadRoadFontLabels();

}  // namespace tovrin

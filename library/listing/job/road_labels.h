// The road labels of report pages: the names of the standards (the area
// caption and five kinds of limit) and of the eight noise indexes. Built-in
// names serve until an installation's "RoadFont" layout gives its own.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tovrin {

inline constexpr int32_t kStandardNameCount = 6;
inline constexpr int32_t kNoiseIndexNameCount = 8;

struct RoadLabelSet {
    std::array<std::string, kStandardNameCount> standard;      // CP932; 0 is the area caption
    std::array<std::string, kNoiseIndexNameCount> noiseIndex;  // CP932; L5, L10, L50, L90, L95, Lmax, Lmin, Leq
};

// The labels in use; the built-in names until ReadRoadFontLabels runs.
RoadLabelSet& RoadLabels();

// Standard name n; empty for n outside 0 to 5.
const std::string& StandardName(int32_t n);
// Noise index name n, counted from 1 (1 L5 ... 8 Leq); empty outside 1 to 8.
const std::string& NoiseIndexName(int32_t n);

// Sets the built-in names; then, when the format folder holds the layout
// "RoadFont", its line 1 gives the six standard names and its line 2 the
// eight noise index names, comma-separated; a field the line lacks gives an
// empty name. Always 0.
int32_t ReadRoadFontLabels();

}  // namespace tovrin

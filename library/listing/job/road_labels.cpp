// Road labels and their "RoadFont" layout; see road_labels.h.
#include "job/road_labels.h"

#include <string_view>
#include <vector>

#include "file_resolver.h"
#include "job_file.h"
#include "literals.h"
#include "table_files.h"

namespace tovrin {
namespace {

// Keeps one set of label texts for the whole program, built from literals on first use and handed
// out by reference. Reading the layout resets that set in place and, if the file is found,
// overwrites both arrays from it; the two lookups return whatever the set holds at that moment.
constexpr std::string_view kRoadFontLayout = "RoadFont";

RoadLabelSet BuiltInLabels() {
    RoadLabelSet set;
    for (int32_t i = 0; i < kStandardNameCount; ++i) set.standard[i] = lit::Cp932(lit::layout::kStandardNames[i]);
    for (int32_t i = 0; i < kNoiseIndexNameCount; ++i) set.noiseIndex[i] = lit::Cp932(lit::layout::kNoiseIndexNames[i]);
    return set;
}

template <size_t N>
void ReadLabelLine(int32_t line, std::array<std::string, N>& labels) {
    std::string text;
    std::vector<std::string_view> fields;
    ReadFormatLine(kRoadFontLayout, text, fields, line, static_cast<int32_t>(N));
    // The fields are only views, so each label is copied into a string of its own that outlasts
    // this call.
    for (size_t i = 0; i < N; ++i) labels[i] = i < fields.size() ? std::string(fields[i]) : std::string();
}

const std::string& Empty() {
    static const std::string empty;
    return empty;
}

}  // namespace

RoadLabelSet& RoadLabels() {
    static RoadLabelSet labels = BuiltInLabels();
    return labels;
}

const std::string& StandardName(int32_t n) {
    return n >= 0 && n < kStandardNameCount ? RoadLabels().standard[static_cast<size_t>(n)] : Empty();
}

const std::string& NoiseIndexName(int32_t n) {
    // n counts from 1 and the array from 0: 8 reads element 7, and 0 gets the shared empty string.
    return n >= 1 && n <= kNoiseIndexNameCount ? RoadLabels().noiseIndex[static_cast<size_t>(n - 1)] : Empty();
}

int32_t ReadRoadFontLabels() {
    RoadLabelSet& labels = RoadLabels();
    // Resetting first keeps labels of an earlier layout from surviving when none is found now.
    labels = BuiltInLabels();
    // Most installations have no "RoadFont"; its absence is no error, so it
    // is looked for quietly before the reader, which would announce it.
    if (!ResolveFile(JobFilePath(JobFolder::Format, std::string(kRoadFontLayout) + ".fmt"))) return 0;
    ReadLabelLine(1, labels.standard);
    ReadLabelLine(2, labels.noiseIndex);
    return 0;
}

}  // namespace tovrin

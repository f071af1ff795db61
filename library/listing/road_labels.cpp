// Reading the road labels; see road_labels.h.
#include "road_labels.h"

#include <string_view>
#include <vector>

#include "file_resolver.h"
#include "job_file.h"
#include "literals.h"
#include "table_files.h"

namespace tovrin {
namespace {

constexpr std::string_view kRoadFontLayout = "RoadFont";

template <size_t N>
void TakeLine(int32_t line, std::string (&labels)[N]) {
    std::string text;
    std::vector<std::string_view> fields;
    ReadFormatLine(kRoadFontLayout, text, fields, line, static_cast<int32_t>(N));
    for (size_t i = 0; i < N; ++i) labels[i] = i < fields.size() ? std::string(fields[i]) : std::string();
}

}  // namespace

RoadLabels& RoadFontLabels() {
    static RoadLabels labels;
    return labels;
}

int32_t ReadRoadFontLabels() {
    RoadLabels& labels = RoadFontLabels();
    for (int i = 0; i < kRoadStandardLabels; ++i) labels.standards[i] = lit::Cp932(lit::kRoadStandardNames[i]);
    for (int i = 0; i < kNoiseIndexLabels; ++i) labels.noiseIndexes[i] = lit::Cp932(lit::kNoiseIndexNames[i]);
    // The layout is optional: only an existing one is read, so its absence
    // shows no "File Not Found" message.
    if (!ResolveFile(JobFilePath(JobFolder::Format, std::string(kRoadFontLayout) + ".fmt"))) return 0;
    TakeLine(1, labels.standards);
    TakeLine(2, labels.noiseIndexes);
    return 0;
}

}  // namespace tovrin

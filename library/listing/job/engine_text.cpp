// Shared text rules of the listing engine's readers; see engine_text.h.
#include "job/engine_text.h"

#include <cmath>
#include <limits>

#include "numbers.h"
#include "text_utils.h"

namespace tovrin {

// Edits the line in place: "1 // kind" with a line end becomes "1", and a line holding only a
// comment gives false.
bool CutToSignificant(std::string& line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    CutAtMarker(line, "//");
    return !line.empty();
}

// The fields are views into the caller's text, which must outlive them. "a,,b" gives three fields
// and an empty text gives one empty field.
std::vector<std::string_view> SplitAtCommas(std::string_view text) {
    std::vector<std::string_view> fields;
    while (true) {
        size_t comma = text.find(',');
        fields.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return fields;
}

int32_t TruncToInt32(double value) {
    // NaN fails both range tests below, and casting it would be undefined, so it is caught first.
    if (std::isnan(value)) return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    if (value <= lo) return std::numeric_limits<int32_t>::min();
    if (value >= hi) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

int32_t FieldInt(std::string_view field) { return TruncToInt32(LeadingReal(field)); }

}  // namespace tovrin

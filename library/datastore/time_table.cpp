// time.tbt: sections of bands per category ("A 1   4    2" and then one
// "%4d,%4d" line per band), and the band lookup of the level reports. The
// table is written by the report program's condition window.
#include "time_table.h"

#include <algorithm>
#include <string>
#include <vector>

#include "item_codes.h"
#include "library_state.h"
#include "table_files.h"
#include "text_utils.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

struct Band {
    int32_t start = 0, end = 0;
};

// Characters from position `from` (0-based) of a line; empty past its end.
std::string_view Columns(std::string_view line, size_t from, size_t count) {
    return from < line.size() ? line.substr(from, count) : std::string_view();
}

bool IsLevelCategory(int32_t category) {
    return category == kClassNoise || category == kClassVibration || category == kClassLowFrequency;
}

// The category's second class word: for noise, vibration and low-frequency
// sound it picks the second pair of bands of a type 2 section.
int32_t SecondClassWord(const ListColumn& r) {
    switch (r.category) {
    case kClassNoise: return r.noiseClass[1];
    case kClassVibration: return r.vibrationClass[1];
    case kClassLowFrequency: return r.lowFrequencyClass[1];
    default: return 0;
    }
}

Band ReadBand(std::string_view line) {
    Band b;
    NumberScanner scan(StripLineEnd(line));
    scan.Int(b.start, 4) && scan.Literal(',') && scan.Int(b.end, 4);
    return b;
}

}  // namespace

int32_t LoadTermBands(ListColumn& r) {
    r.count = 0;
    if (r.category < 0 || r.category > kClassE) return 0;
    auto lines = ReadTableLines(kTimeTable);
    if (!lines) return 0;
    const char letter = kCategoryLetters[r.category];
    const int32_t wanted = r.section + 1;

    // Line 1 is the writer's title.
    size_t at = 1;
    for (; at < lines->size(); ++at) {
        const std::string& line = (*lines)[at];
        // The section number sits in positions 3 and 4: one digit as written.
        if (!line.empty() && line[0] == letter && FieldToInt(Columns(line, 2, 2), 2) == wanted) break;
    }
    if (at >= lines->size()) return 0;
    const std::string& sectionLine = (*lines)[at];
    const int32_t written = FieldToInt(Columns(sectionLine, 3, 5), 5);
    const int32_t type = FieldToInt(Columns(sectionLine, 8, 5), 5);

    const bool level = IsLevelCategory(r.category);
    const bool arrays = !level && r.bandStarts && r.bandEnds;
    const int32_t capacity = level ? kMaxLevelBands : (arrays ? std::max(r.bandCapacity, 0) : 0);
    int32_t count = std::clamp(written, 0, capacity);
    // A type 2 section keeps two pairs of bands on file, of which one is
    // used, so its four lines are read whatever count it gives.
    const int32_t toRead = type == 2 ? std::min(std::max(count, 4), capacity) : count;

    std::vector<Band> bands(static_cast<size_t>(toRead));
    for (int32_t k = 0; k < toRead && at + 1 + static_cast<size_t>(k) < lines->size(); ++k)
        bands[static_cast<size_t>(k)] = ReadBand((*lines)[at + 1 + static_cast<size_t>(k)]);

    if (type == 2) {
        count = std::min(2, capacity);
        const bool second = level ? SecondClassWord(r) == 1 : written == 1;
        if (second && toRead >= 4) {
            bands[0] = bands[2];
            bands[1] = bands[3];
        }
    }
    for (int32_t k = 0; k < count; ++k) {
        const Band& b = bands[static_cast<size_t>(k)];
        if (level) {
            r.bandPairs[k][0] = b.start;
            r.bandPairs[k][1] = b.end;
        } else {
            r.bandStarts[k] = b.start;
            r.bandEnds[k] = b.end;
        }
    }
    // The pair after the last band is the evaluation window.
    if (r.category == kClassNoise) {
        r.bandPairs[count][0] = r.noiseWindow[0];
        r.bandPairs[count][1] = r.noiseWindow[1];
    } else if (level) {
        r.bandPairs[count][0] = 0;
        r.bandPairs[count][1] = 23;
    }
    r.count = count;
    return 0;
}

int32_t FindTermBand(const ListColumn& r, int32_t hour, int32_t& band, int32_t& column) {
    const int32_t count = std::clamp(r.count, 0, kMaxLevelBands);
    band = count < 2 ? 0 : count - 1;
    for (int32_t k = 0; k + 1 < count; ++k) {
        if (r.bandPairs[k][0] <= hour && hour < r.bandPairs[k][1]) {
            band = k;
            break;
        }
    }
    const int32_t windowStart = r.bandPairs[count][0];
    const int32_t windowEnd = r.bandPairs[count][1];
    const bool allDay = windowStart == 0 && windowEnd == 23;
    column = allDay || (windowStart <= hour && hour < windowEnd) ? count : count + 1;
    return 0;
}

}  // namespace tovrin

using namespace tovrin;

extern "C" TOVRIN32_API int32_t ReadTermFormatA(const DataKey* key) {
    ExclusiveCall call;
    if (!call) return TOVRIN_BUSY;
    ListColumn& request = State().request;
    CopyDataKey(&request, key);
    return LoadTermBands(request);
}

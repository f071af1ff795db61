// road.tbt, which comes from outside the system: two title lines, the
// block tables of noise, vibration and low-frequency sound, then blocks
// ("N2") of sub-blocks (a header line of row count, value count and id, then
// rows of up to four limits and a quoted area name).
#include "road_table.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>
#include <vector>

#include "item_codes.h"
#include "library_state.h"
#include "literals.h"
#include "numbers.h"
#include "table_files.h"
#include "text_bytes.h"
#include "text_utils.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

constexpr int32_t kNoLimit = -999;
constexpr size_t kRowValues = 4;
// Line 5 is the last header line; blocks are looked for after line 4.
constexpr size_t kFirstBlockLine = 4;

using Lines = std::vector<std::string>;

std::string_view Columns(std::string_view line, size_t from, size_t count) {
    return from < line.size() ? line.substr(from, count) : std::string_view();
}

bool StartsWithCategory(std::string_view line) {
    return !line.empty() && std::string_view(kCategoryLetters).find(line.front()) != std::string_view::npos;
}

int32_t Truncated(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

// "   4,1,2,3,4,..." : a count in positions 1 to 4, then that many pairs.
template <size_t N>
void ReadPairs(std::array<RoadBlockPair, N>& pairs, std::string_view line) {
    line = StripLineEnd(line);
    const int32_t count = std::clamp(FieldToInt(line, 4), 0, static_cast<int32_t>(N));
    std::string_view rest = Columns(line, 4, std::string_view::npos);
    std::vector<int32_t> numbers;
    while (numbers.size() < 2 * static_cast<size_t>(count)) {
        while (!rest.empty() && rest.front() == ',') rest.remove_prefix(1);
        if (rest.empty()) break;
        std::string_view field = CutAtChar(rest, ',');
        numbers.push_back(FieldToInt(field, field.size()));
        rest.remove_prefix(field.size());
    }
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i % 2 == 0)
            pairs[i / 2].mode0 = numbers[i];
        else
            pairs[i / 2].mode1 = numbers[i];
    }
}

RoadHeader HeaderFrom(const Lines& lines) {
    RoadHeader h;
    if (lines.size() > 2) ReadPairs(h.noise, lines[2]);
    if (lines.size() > 3) ReadPairs(h.vibration, lines[3]);
    if (lines.size() > 4) ReadPairs(h.lowFrequency, lines[4]);
    return h;
}

template <size_t N>
int32_t BlockOf(const std::array<RoadBlockPair, N>& pairs, int32_t section, bool mode1) {
    if (section < 0 || section >= static_cast<int32_t>(N)) return -1;
    return mode1 ? pairs[static_cast<size_t>(section)].mode1 : pairs[static_cast<size_t>(section)].mode0;
}

// A row: up to four limits, then the area name in double quotes. A row of
// fewer limits ends them at the quoted name.
struct Row {
    int32_t values[kRowValues] = {kNoLimit, kNoLimit, kNoLimit, kNoLimit};
    std::string name;
};

Row ParseRow(std::string_view line) {
    Row row;
    std::string_view rest = CutAtChar(line, '\n');
    for (size_t k = 0; k < kRowValues; ++k) {
        while (!rest.empty() && rest.front() == ',') rest.remove_prefix(1);
        if (rest.empty() || TrimBlanks(rest).starts_with('"')) break;
        size_t comma = rest.find(',');
        std::string_view field = rest.substr(0, comma);
        double v = LeadingReal(field);
        row.values[k] = v == -1.0 ? kNoLimit : Truncated(v);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    while (!rest.empty() && rest.front() == ',') rest.remove_prefix(1);
    row.name = std::string(StripQuotes(TrimBlanks(StripLineEnd(rest))));
    return row;
}

int32_t LoadRow(ListColumn& r, const Lines& lines, int32_t mode, int32_t subBlock, std::string* areaName) {
    const bool second = mode == 1;
    for (auto& pair : r.limitPairs) {
        pair[1] = kNoLimit;
        if (mode == 0) pair[0] = kNoLimit;
    }
    if (areaName) *areaName = lit::Cp932(lit::kNoAreaName);
    if (r.category < 0 || r.category > kClassE) return -1;

    int32_t block = -1;
    int32_t row = 0;
    switch (r.category) {
    case kClassWater:
        if (r.waterClass < 0) {
            block = 0;
            row = 0;
        } else {
            block = mode + r.section;
            row = r.waterClass;
        }
        break;
    case kClassNoise:
    case kClassVibration:
    case kClassLowFrequency: {
        if (second) LoadRow(r, lines, 0, 0, nullptr);
        const RoadHeader header = HeaderFrom(lines);
        const int32_t* words = r.category == kClassNoise       ? r.noiseClass
                               : r.category == kClassVibration ? r.vibrationClass
                                                               : r.lowFrequencyClass;
        block = r.category == kClassNoise       ? BlockOf(header.noise, r.section, second)
                : r.category == kClassVibration ? BlockOf(header.vibration, r.section, second)
                                                : BlockOf(header.lowFrequency, r.section, second);
        row = second ? words[1] : words[0];
        break;
    }
    default:  // A, C (and E): the block is the section, the first row
        block = r.section;
        row = 0;
        break;
    }
    // A block number is one digit on file.
    if (block < 0 || block > 9 || row < 0) return -1;

    const char letter = kCategoryLetters[r.category];
    size_t at = kFirstBlockLine;
    for (; at < lines.size(); ++at) {
        const std::string& line = lines[at];
        if (line.size() >= 2 && line[0] == letter && line[1] == static_cast<char>('0' + block)) break;
    }
    if (at >= lines.size()) return -1;

    // Sub-blocks follow until the next category letter.
    for (++at; at < lines.size();) {
        std::string_view header = StripLineEnd(lines[at]);
        if (StartsWithCategory(header)) return -1;
        const int32_t rows = std::max(FieldToInt(Columns(header, 1, 4), 4), 0);
        const int32_t values = FieldToInt(Columns(header, 6, 4), 4);
        const int32_t id = FieldToInt(Columns(header, 11, 4), 4);
        ++at;
        if (subBlock != 0 && id != subBlock) {
            at += static_cast<size_t>(rows);
            continue;
        }
        r.rowCount = rows;
        // The value count stands in for the band count afterwards, and
        // there are four values to a row.
        r.count = std::clamp(values, 0, static_cast<int32_t>(kRowValues));
        r.block = id;
        if (row >= rows || at + static_cast<size_t>(row) >= lines.size()) return -1;
        const Row found = ParseRow(lines[at + static_cast<size_t>(row)]);
        for (int32_t k = 0; k < r.count; ++k) r.limitPairs[k][second ? 1 : 0] = found.values[k];
        if (areaName) *areaName = found.name;
        return 0;
    }
    return -1;
}

// The table kept while a job holds it.
struct HeldTable {
    bool holding = false;
    std::optional<Lines> lines;
};

HeldTable& Held() {
    static HeldTable held;
    return held;
}

// The table's lines: the kept ones while a hold lives, else read now.
// Null after the reader's message when the table cannot be read.
const Lines* RoadLines(std::optional<Lines>& read) {
    HeldTable& held = Held();
    if (held.holding && held.lines) return &*held.lines;
    read = ReadTableLines(kRoadTable);
    if (!read) return nullptr;
    if (held.holding) {
        held.lines = std::move(read);
        return &*held.lines;
    }
    return &*read;
}

}  // namespace

RoadTableHold::RoadTableHold() {
    Held().holding = true;
    Held().lines.reset();
}

RoadTableHold::~RoadTableHold() {
    Held().holding = false;
    Held().lines.reset();
}

RoadHeader ReadRoadHeader() {
    std::optional<Lines> read;
    const Lines* lines = RoadLines(read);
    return lines ? HeaderFrom(*lines) : RoadHeader{};
}

int32_t LoadRoadLimitRow(ListColumn& r, int32_t mode, int32_t subBlock, std::string* areaName) {
    std::optional<Lines> read;
    const Lines* lines = RoadLines(read);
    if (!lines) {
        Lines none;
        LoadRow(r, none, mode, subBlock, areaName);
        return -1;
    }
    return LoadRow(r, *lines, mode, subBlock, areaName);
}

void LoadRoadLimits(ListColumn& r) { LoadRoadLimitRow(r, 1, 0, nullptr); }

void GetItemLimits(ListColumn& r, int32_t item, double out[4]) {
    for (int k = 0; k < 4; ++k) out[k] = -1.0;
    const bool water = r.category == kClassWater;
    LoadRoadLimitRow(r, water ? 1 : 0, item, nullptr);
    const int column = water ? 1 : 0;
    for (int k = 0; k < 4; ++k)
        if (r.limitPairs[k][column] != kNoLimit) out[k] = r.limitPairs[k][column] / data_castA(item);
}

}  // namespace tovrin

using namespace tovrin;

extern "C" {

TOVRIN32_API int32_t ReadRoadFileA(const DataKey* key, int32_t mode, int32_t block, char* name) {
    ExclusiveCall call;
    if (!call) return TOVRIN_BUSY;
    ListColumn& request = State().request;
    CopyDataKey(&request, key);
    std::string area;
    int32_t result = LoadRoadLimitRow(request, mode, block, &area);
    if (name) CopyToField(std::span<char>(name, TOVRIN_AREA_NAME_SIZE), area);
    return result;
}

TOVRIN32_API int32_t ReadLimitA(const DataKey* key, int32_t item, int32_t classCode, int32_t section,
                                double out[4]) {
    ExclusiveCall call;
    if (!call) return TOVRIN_BUSY;
    ListColumn& request = State().request;
    CopyDataKey(&request, key);
    request.section = section;
    if ((item < 30 || item > 600) && out) {
        if (item > 1000) request.waterClass = classCode;
        GetItemLimits(request, item, out);
    }
    // Nothing of this call stays in the shared request.
    request = ListColumn{};
    return 0;
}

}  // extern "C"

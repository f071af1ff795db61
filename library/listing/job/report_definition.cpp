// The engine's reading of a report definition file (sections C, I, M, U in
// the first reading; F, U, L, T in the second) and the fixed-column field
// reader. Sections A, D and B belong to the report program's conditions
// window; the engine reads no line of them. Selection rules are in
// report_selection.cpp.
#include <algorithm>
#include <string>
#include <vector>

#include "job/engine_text.h"
#include "damaged_files.h"
#include "file_resolver.h"
#include "numbers.h"
#include "job/report_definition.h"
#include "text_bytes.h"
#include "text_utils.h"

namespace tovrin {
namespace {

constexpr std::string_view kSectionLetters = "ADBCIMFULT*";
constexpr std::string_view kNodeFormat = "I2X4I2X4I3I3I3I3I3I3";
constexpr int kListDataColumn = 13;  // lists start at column 14
// A pass word names the block of four L lines of a pass; no definition has
// anywhere near this many.
constexpr int32_t kMaxPassWord = 9999;

// The count in columns 3-7 of a list or layout line.
int32_t ListCount(std::string_view line) {
    double n = 0;
    ReadFieldFormat(line, "X2I5", std::span(&n, 1), {});
    return TruncToInt32(n);
}

std::string_view ListData(std::string_view line) {
    return line.size() > static_cast<size_t>(kListDataColumn) ? line.substr(kListDataColumn) : std::string_view();
}

// A name field of a list: its first character dropped, leading double quotes
// skipped, ending at the next double quote.
std::string_view NameOfField(std::string_view field) {
    if (!field.empty()) field.remove_prefix(1);
    while (!field.empty() && field.front() == '"') field.remove_prefix(1);
    return CutAtChar(field, '"');
}

void ReadNodeLine(std::string_view line, int32_t k, ScwTables& t) {
    if (k >= kSelectionNodes) return;
    double n[10] = {};
    ReadFieldFormat(line, kNodeFormat, n, {});
    // n[1] (columns 7-8) is read and not kept.
    SelectionNode& node = t.nodes[k];
    node.offset = TruncToInt32(n[0]);
    node.kind = TruncToInt32(n[2]);
    node.subKind = TruncToInt32(n[3]);
    node.count = TruncToInt32(n[4]);
    node.nested = TruncToInt32(n[5]);
    node.list = TruncToInt32(n[6]);
    node.spare = TruncToInt32(n[7]);
    t.nodeCount = std::max(t.nodeCount, k + 1);
}

// A list line whose count is outside 0 to 20, or whose values would reach the
// last place of the shared pool, is ignored whole: list k stays empty.
void ReadIntListLine(std::string_view line, int32_t k, ScwTables& t) {
    if (k >= kMaxLists) return;
    t.intListCount = std::max(t.intListCount, k + 1);
    t.intLists[k] = {};
    int32_t n = ListCount(line);
    if (n < 0 || n > kMaxListLength || t.valuesUsed + n >= kListPool) return;
    std::vector<std::string_view> fields = SplitAtCommas(ListData(line));
    t.intLists[k] = {t.valuesUsed, n};
    for (int32_t i = 0; i < n; ++i)
        t.values[t.valuesUsed + i] = i < static_cast<int32_t>(fields.size()) ? FieldInt(fields[i]) : 0;
    t.valuesUsed += n;
}

void ReadNameListLine(std::string_view line, int32_t k, ScwTables& t) {
    if (k >= kMaxLists) return;
    t.nameListCount = std::max(t.nameListCount, k + 1);
    t.nameLists[k] = {};
    int32_t n = ListCount(line);
    if (n < 0 || n > kMaxListLength || t.namesUsed + n >= kNamePool) return;
    std::vector<std::string_view> fields = SplitAtCommas(ListData(line));
    t.nameLists[k] = {t.namesUsed, n};
    for (int32_t i = 0; i < n; ++i) {
        std::string_view name = i < static_cast<int32_t>(fields.size()) ? NameOfField(fields[i]) : std::string_view();
        CopyToField(t.names[t.namesUsed + i], name);
    }
    t.namesUsed += n;
}

void ReadPassWords(std::string_view line, ListReport& report) {
    if (!report.list) return;
    std::vector<std::string_view> fields = SplitAtCommas(line);
    for (size_t r = 0; r < std::min<size_t>(fields.size(), kPeriodTypes); ++r)
        report.list->passWords[r] = std::clamp(FieldInt(fields[r]), 0, kMaxPassWord);
}

// A layout line: count, then slot, report number, orientation and the
// layout names. Its names share the report's 20 name places; a line that
// would reach the last place is ignored whole. A name that is not a bare
// file name of at most 11 bytes is kept empty, so the page finds no layout
// file instead of another one.
void ReadLayoutLine(std::string_view line, int32_t k, ListReport& report) {
    if (k >= kLayouts) return;
    int32_t n = ListCount(line);
    if (n < 0 || n > kMaxListLength || report.layoutNameCount + n >= kLayoutNames) return;
    std::vector<std::string_view> fields = SplitAtCommas(ListData(line));
    auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };
    report.layouts[k] = {FieldInt(field(0)), FieldInt(field(1))};
    report.orientation[k] = FieldInt(field(2));
    report.layoutFirstName[k] = report.layoutNameCount;
    for (int32_t i = 0; i < n; ++i) {
        std::string_view name = NameOfField(field(3 + static_cast<size_t>(i)));
        bool usable = name.size() < static_cast<size_t>(kLayoutNameSize) && BareNameFromFile(name);
        CopyToField(report.layoutNames[report.layoutNameCount + i], usable ? name : std::string_view());
    }
    report.layoutNameCount += n;
}

// Line k of the L section belongs to the block of the reading's pass.
void ReadLoopLine(std::string_view line, int32_t k, int32_t reading, ListReport& report) {
    int64_t j = static_cast<int64_t>(k) - 4 * (static_cast<int64_t>(reading) - 2);
    if (j < 0 || j > 3) return;
    std::vector<std::string_view> fields = SplitAtCommas(line);
    for (size_t i = 0; i < std::min<size_t>(fields.size(), kLoopLevels); ++i) {
        int32_t v = FieldInt(fields[i]);
        switch (j) {
        case 0: report.levels[i].kind = v; break;
        case 1: report.levels[i].second = v; break;
        case 2: report.axes[i].kind = v; break;
        default: report.axes[i].second = v; break;
        }
    }
}

void PrepareSecondReading(ListReport& report) {
    for (LayoutRecord& layout : report.layouts) layout = {-1, -1};
    report.layoutNameCount = 0;
    for (int i = 0; i < kLayoutNames; ++i) {
        std::fill(std::begin(report.layoutNames[i]), std::end(report.layoutNames[i]), '\0');
        report.layoutNameRefs[i] = report.layoutNames[i];
    }
}

}  // namespace

std::span<const int32_t> ScwTables::IntList(int32_t k) const {
    if (k < 0 || k >= intListCount) return {};
    return std::span<const int32_t>(values + intLists[k].start, static_cast<size_t>(intLists[k].count));
}

int32_t ScwTables::IntAt(int32_t k, int32_t p) const {
    std::span<const int32_t> list = IntList(k);
    if (p < 0 || static_cast<size_t>(p) >= list.size()) return -1;
    return list[static_cast<size_t>(p)];
}

const char* ScwTables::NameAt(int32_t k, int32_t p) const {
    if (k < 0 || k >= nameListCount || p < 0 || p >= nameLists[k].count) return nullptr;
    return names[nameLists[k].start + p];
}

std::optional<std::filesystem::path> FindDefinitionFile(std::string_view cp932Name) {
    std::string_view name = UpToNul(cp932Name);
    if (name.empty() || !BareNameFromFile(name)) return std::nullopt;
    return ResolveFile(MakeScwFname(name));
}

int32_t ReadFieldFormat(std::string_view line, std::string_view format, std::span<double> numbers,
                        std::span<std::string> texts) {
    size_t column = 0;
    size_t place = 0;
    size_t f = 0;
    while (f < format.size() && format[f] != '\n') {
        char letter = format[f++];
        size_t width = 0;
        while (f < format.size() && format[f] >= '0' && format[f] <= '9' && width < 10000)
            width = width * 10 + static_cast<size_t>(format[f++] - '0');
        if (letter != 'I' && letter != 'F' && letter != 'S' && letter != 'X') break;
        std::string_view text = column < line.size() ? line.substr(column, width) : std::string_view();
        column += width;
        if (letter == 'X') continue;
        if (place < numbers.size()) {
            double v = letter == 'S' ? 0.0 : LeadingReal(text);
            numbers[place] = letter == 'I' ? TruncToInt32(v) : v;
        }
        if (place < texts.size()) texts[place] = letter == 'S' ? std::string(text) : std::string();
        ++place;
    }
    return 0;
}

bool ReadScwFile(const std::filesystem::path& file, ScwTables& tables, ListReport& report, int32_t reading) {
    if (reading == 1) CheckTextFile(file);
    LineReader reader(file);
    if (!reader.IsOpen()) return false;
    const bool first = reading == 1;
    bool anySection = false;
    if (first)
        tables = ScwTables{};
    else
        PrepareSecondReading(report);

    char section = 0;  // 0 before the first header; '?' a section of no letter
    int32_t k = 0;
    std::string line;
    while (reader.ReadLine(line)) {
        if (!CutToSignificant(line)) continue;
        if (line.front() == '*') {
            section = line.size() >= 3 && kSectionLetters.find(line[2]) != std::string_view::npos ? line[2] : '?';
            k = 0;
            if (section == '*') break;
            anySection = anySection || section != '?';
            continue;
        }
        if (section == 0) continue;
        int32_t index = k;
        if (k < INT32_MAX) ++k;
        switch (section) {
        case 'C': if (first) ReadNodeLine(line, index, tables); break;
        case 'I': if (first) ReadIntListLine(line, index, tables); break;
        case 'M': if (first) ReadNameListLine(line, index, tables); break;
        case 'U': ReadPassWords(line, report); break;
        case 'F': if (!first) ReadLayoutLine(line, index, report); break;
        case 'L': if (!first) ReadLoopLine(line, index, reading, report); break;
        case 'T': if (!first) report.trace = FieldInt(line); break;
        default: break;  // A, D, B and unknown sections
        }
    }
    // Without a single section the report has no layout and no loops, and
    // would end without a page and without a word.
    if (first && !anySection) NoticeDamagedFile(file, "no section of a report definition; the report makes no page");
    return true;
}

}  // namespace tovrin

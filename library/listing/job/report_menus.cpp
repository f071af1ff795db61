// The engine's reading of the report menus "Menu<n>.SCW" of the job's menu
// folder: only the definition name of each entry. Captions, display values
// and the group value are the report program's; the engine takes run flags,
// group values and entry counts from the list options.
#include <string>

#include "codec.h"
#include "damaged_files.h"
#include "file_resolver.h"
#include "job_file.h"
#include "job/list_job.h"
#include "numbers.h"
#include "text_bytes.h"
#include "text_utils.h"

namespace tovrin {
namespace {

// A line whose leading integer is -9999 or less ends a part of the file.
bool IsEndLine(std::string_view line) { return LeadingInt(line) <= -9999; }

// The definition name of an entry line: the eighth comma field's text
// between its first and second double quote. A name that could not name a
// definition of the menu folder, or that does not fit the entry, is no name:
// cutting it could open another report's definition.
std::string_view EntryDefinitionName(std::string_view line) {
    std::string_view texts[8];
    double values[8];
    SplitCsvLine(line, texts, values, 8);
    std::string_view field = texts[7];
    size_t open = field.find('"');
    if (open == std::string_view::npos) return {};
    size_t close = field.find('"', open + 1);
    if (close == std::string_view::npos) return {};
    std::string_view name = field.substr(open + 1, close - open - 1);
    if (name.size() >= static_cast<size_t>(kDefinitionNameSize) || !BareNameFromFile(name)) return {};
    return name;
}

void ReadMenuFile(const std::filesystem::path& file, OutPutList& list, int group) {
    CheckTextFile(file);
    LineReader reader(file);
    if (!reader.IsOpen()) return;
    std::string line;
    // The heading lines up to and including the first end line.
    while (reader.ReadLine(line))
        if (IsEndLine(line)) break;
    for (int entry = 0; reader.ReadLine(line); ++entry) {
        if (IsEndLine(line)) break;
        // The report program lists at most 29 reports; a longer menu has no
        // entries beyond the group's table.
        if (entry >= kGroupEntries) continue;
        CopyToField(list.Entry(group, entry).definition, EntryDefinitionName(line));
    }
    // What remains (the group value) is the report program's.
}

}  // namespace

std::filesystem::path MakeScwFname(std::string_view cp932Name) {
    std::string name(UpToNul(cp932Name));
    name += ".scw";
    return JobFilePath(JobFolder::Menu, name);
}

std::optional<std::string> BareNameFromFile(std::string_view cp932Name) {
    // Checked after conversion: the second byte of a CP932 character can be
    // "\" (as in "表"), which is no separator.
    std::optional<std::string> utf8 = Cp932ToUtf8(cp932Name);
    if (!utf8 || !IsBareFileName(*utf8)) return std::nullopt;
    return utf8;
}

int32_t ReadMenuFiles(OutPutList& list) {
    for (int n = 1; n <= kReportGroups; ++n) {
        std::optional<std::filesystem::path> file = ResolveFile(MakeScwFname("menu" + std::to_string(n)));
        if (file) ReadMenuFile(*file, list, n - 1);
    }
    return 0;
}

}  // namespace tovrin

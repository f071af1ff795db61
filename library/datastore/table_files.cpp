// Table and layout file opening; see table_files.h.
#include "table_files.h"

#include "codec.h"
#include "damaged_files.h"
#include "file_resolver.h"
#include "host.h"
#include "job_file.h"
#include "literals.h"
#include "text_bytes.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

// Turns a table number or a layout name into a job folder path, resolves it to the spelling on
// disk and opens it as a LineReader. Both kinds pass through OpenOrShow, which decides whether the
// user sees the not-found message. ReadTableLines and ReadFormatLine build on these openers and
// give back text instead of a reader.
void ShowNotFound(const std::filesystem::path& path) {
    ShowLibMessage(lit::Cp932(lit::kFileNotFound) + Utf8ToCp932Lossy(PathToUtf8(path)), TOVRIN_MB_OK);
}

std::unique_ptr<LineReader> OpenOrShow(const std::filesystem::path& path) {
    if (auto resolved = ResolveFile(path)) {
        CheckTextFile(*resolved);
        auto reader = std::make_unique<LineReader>(*resolved);
        if (reader->IsOpen()) return reader;
        // The reader said why it refused the file.
        if (reader->Refused()) return nullptr;
    }
    // Reached when nothing resolves, and also when a resolved file does not open without having
    // been refused.
    ShowNotFound(path);
    return nullptr;
}

std::filesystem::path FormatPath(std::string_view cp932Name) {
    return JobFilePath(JobFolder::Format, std::string(cp932Name) + ".fmt");
}

}  // namespace

std::optional<std::filesystem::path> TablePath(int32_t number) {
    switch (number) {
    case kTimeTable: return JobFilePath(JobFolder::Station, "time.tbt");
    case kRoadTable: return JobFilePath(JobFolder::Work, "road.tbt");
    case kItemTable: return JobFilePath(JobFolder::Work, "item.tbt");
    case kScaleOptions: return JobFilePath(JobFolder::Work, "Scale.opt");
    case kHolidayTable: return JobFilePath(JobFolder::Station, "calender.tbt");
    default: return std::nullopt;
    }
}

std::unique_ptr<LineReader> OpenTableFile(int32_t number) {
    auto path = TablePath(number);
    if (!path) return nullptr;
    return OpenOrShow(*path);
}

std::optional<std::vector<std::string>> ReadTableLines(int32_t number) {
    auto reader = OpenTableFile(number);
    if (!reader) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    while (reader->ReadLine(line)) lines.push_back(line);
    return lines;
}

std::unique_ptr<LineReader> OpenFormatFile(std::string_view cp932Name) {
    // Cut first, so that the name check and the path see only the part before the first NUL.
    cp932Name = UpToNul(cp932Name);
    if (!IsBareFileName(cp932Name)) {
        ShowNotFound(FormatPath(cp932Name));
        return nullptr;
    }
    return OpenOrShow(FormatPath(cp932Name));
}

std::filesystem::path FormatFileName(std::string_view cp932Name) {
    const std::filesystem::path path = FormatPath(UpToNul(cp932Name));
    auto resolved = ResolveFile(path);
    return resolved ? *resolved : path;
}

int32_t ReadFormatLine(std::string_view cp932Name, std::string& out, std::vector<std::string_view>& fields,
                       int32_t n, int32_t m) {
    // Cleared before the opening, so every return of 0 fields for a failed open leaves no old text
    // behind.
    out.clear();
    fields.clear();
    auto reader = OpenFormatFile(cp932Name);
    // The file is opened before n is looked at, so a missing layout is announced even when n is
    // below 1.
    if (!reader || n < 1) return 0;
    std::string line;
    // Each line read replaces the one before, so n = 9 in a three-line file leaves the third.
    for (int32_t i = 0; i < n && reader->ReadLine(line); ++i) out = line;
    // Must come before the splitting: the fields are views into out, and changing out afterwards
    // would invalidate them.
    out = std::string(StripLineEnd(out));
    std::string_view rest = out;
    // For ",a,,b ,c" the leading comma is dropped and "a" taken, leaving ",b ,c"; the result is
    // "a", "b " and "c", blanks kept. With m = 2 it stops after "b ".
    while (static_cast<int32_t>(fields.size()) < m) {
        while (!rest.empty() && rest.front() == ',') rest.remove_prefix(1);
        if (rest.empty()) break;
        size_t comma = rest.find(',');
        fields.push_back(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return static_cast<int32_t>(fields.size());
}

}  // namespace tovrin

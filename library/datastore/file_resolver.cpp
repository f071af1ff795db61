// Case-insensitive file lookup; see file_resolver.h.
#include "file_resolver.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

namespace tovrin {
namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto x = static_cast<unsigned char>(a[i]);
        auto y = static_cast<unsigned char>(b[i]);
        if (x < 0x80) x = static_cast<unsigned char>(std::tolower(x));
        if (y < 0x80) y = static_cast<unsigned char>(std::tolower(y));
        if (x != y) return false;
    }
    return true;
}

bool IsRegularFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

std::optional<std::filesystem::path> ResolveFile(const std::filesystem::path& path) {
    if (path.empty()) return std::nullopt;
    if (IsRegularFile(path)) return path;
    std::filesystem::path folder = path.parent_path();
    std::string wanted = path.filename().string();
    if (wanted.empty()) return std::nullopt;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder.empty() ? std::filesystem::path(".") : folder, ec);
    if (ec) return std::nullopt;
    // Several spellings may exist side by side; take the first in byte order
    // so the choice does not depend on the directory's order.
    std::vector<std::filesystem::path> found;
    for (const auto& entry : it) {
        std::string name = entry.path().filename().string();
        if (EqualNoCase(name, wanted) && IsRegularFile(entry.path())) found.push_back(folder / name);
    }
    if (found.empty()) return std::nullopt;
    std::sort(found.begin(), found.end());
    return found.front();
}

std::filesystem::path ResolveForWrite(const std::filesystem::path& path) {
    if (auto existing = ResolveFile(path)) return *existing;
    return path;
}

bool IsBareFileName(std::string_view name) {
    if (name.empty()) return false;
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
    if (name.find("..") != std::string_view::npos) return false;
    return name.find('\0') == std::string_view::npos;
}

std::filesystem::path PathFromUtf8(std::string_view utf8) { return std::filesystem::path(std::string(utf8)); }

std::string PathToUtf8(const std::filesystem::path& path) { return path.string(); }

}  // namespace tovrin

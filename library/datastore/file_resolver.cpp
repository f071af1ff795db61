// Case-insensitive file lookup; see file_resolver.h.
#include "file_resolver.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tovrin {
namespace {

bool IsRegularFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

std::string LowerAscii(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        auto b = static_cast<unsigned char>(c);
        if (b < 0x80) c = static_cast<char>(std::tolower(b));
    }
    return out;
}

// What identifies one state of a folder's entries: a file made, removed or
// renamed in it changes its modification and change times.
struct FolderStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    timespec mtime{};
    timespec ctime{};
    bool operator==(const FolderStamp& o) const {
        return dev == o.dev && ino == o.ino && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec &&
               ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

std::optional<FolderStamp> StampOf(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    FolderStamp s;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.mtime = st.st_mtim;
    s.ctime = st.st_ctim;
    return s;
}

// A change within the file system's timestamp tick after the listing
// leaves the folder's times as they were; a listing that close to the
// folder's last change is not trusted.
bool RecentlyChanged(const FolderStamp& stamp) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const int64_t changed = static_cast<int64_t>(stamp.mtime.tv_sec) * 1000000000LL + stamp.mtime.tv_nsec;
    const int64_t at = static_cast<int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    return at - changed < 200000000LL;  // 0.2 s
}

}  // namespace

struct FolderListing {
    FolderStamp stamp;
    bool trusted = false;
    // Lower-case name to the spellings present, in byte order.
    std::unordered_map<std::string, std::vector<std::string>> names;
    // Names the folder listed as regular files (no link or unknown type).
    std::unordered_map<std::string, bool> plain;
    // Names that begin with a dot, as listed.
    std::vector<std::string> hidden;
};

namespace {

std::mutex g_listingsMutex;
std::unordered_map<std::string, std::shared_ptr<const FolderListing>> g_listings;
std::atomic<uint64_t> g_folderScans{0};

std::shared_ptr<const FolderListing> ListFolder(const std::string& folder, const FolderStamp& stamp) {
    auto listing = std::make_shared<FolderListing>();
    listing->stamp = stamp;
    listing->trusted = !RecentlyChanged(stamp);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return nullptr;
    g_folderScans.fetch_add(1, std::memory_order_relaxed);
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view name(entry->d_name);
        if (name == "." || name == "..") continue;
        if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) continue;
        listing->names[LowerAscii(name)].emplace_back(name);
        if (name.front() == '.') listing->hidden.emplace_back(name);
        if (entry->d_type == DT_REG) listing->plain.emplace(std::string(name), true);
    }
    ::closedir(dir);
    for (auto& [key, spellings] : listing->names) std::sort(spellings.begin(), spellings.end());
    return listing;
}

// The folder's listing, taken again only when the folder changed since.
std::shared_ptr<const FolderListing> Listing(const std::string& folder) {
    std::optional<FolderStamp> stamp = StampOf(folder);
    if (!stamp) return nullptr;
    {
        std::lock_guard<std::mutex> lock(g_listingsMutex);
        auto it = g_listings.find(folder);
        if (it != g_listings.end() && it->second->trusted && it->second->stamp == *stamp) return it->second;
    }
    auto listing = ListFolder(folder, *stamp);
    std::lock_guard<std::mutex> lock(g_listingsMutex);
    if (listing)
        g_listings[folder] = listing;
    else
        g_listings.erase(folder);
    return listing;
}

std::string FolderKey(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

}  // namespace

std::optional<std::filesystem::path> ResolveFile(const std::filesystem::path& path) {
    if (path.empty()) return std::nullopt;
    if (IsRegularFile(path)) return path;
    std::string wanted = path.filename().string();
    if (wanted.empty()) return std::nullopt;
    std::shared_ptr<const FolderListing> listing = Listing(FolderKey(path));
    if (!listing) return std::nullopt;
    auto it = listing->names.find(LowerAscii(wanted));
    if (it == listing->names.end()) return std::nullopt;
    // Several spellings may exist side by side; the first in byte order is
    // taken so the choice does not depend on the directory's order.
    std::filesystem::path folder = path.parent_path();
    for (const std::string& name : it->second) {
        std::filesystem::path candidate = folder / name;
        if (IsRegularFile(candidate)) return candidate;
    }
    return std::nullopt;
}

FolderView::FolderView(const std::filesystem::path& folder)
    : folder_(folder), listing_(Listing(folder.empty() ? std::string(".") : folder.string())) {}

bool FolderView::Holds(const std::string& name) const {
    if (!listing_) return false;
    auto it = listing_->names.find(LowerAscii(name));
    return it != listing_->names.end() && std::find(it->second.begin(), it->second.end(), name) != it->second.end();
}

std::optional<std::filesystem::path> FolderView::Resolve(const std::string& name) const {
    if (!listing_ || name.empty()) return std::nullopt;
    auto it = listing_->names.find(LowerAscii(name));
    if (it == listing_->names.end()) return std::nullopt;
    // The exact name first, then the first other spelling in byte order.
    if (listing_->plain.count(name)) return folder_ / name;
    for (const std::string& spelling : it->second)
        if (spelling == name && IsRegularFile(folder_ / spelling)) return folder_ / spelling;
    for (const std::string& spelling : it->second) {
        if (spelling == name) continue;
        if (listing_->plain.count(spelling) || IsRegularFile(folder_ / spelling)) return folder_ / spelling;
    }
    return std::nullopt;
}

const std::vector<std::string>& FolderView::HiddenNames() const {
    static const std::vector<std::string> none;
    return listing_ ? listing_->hidden : none;
}

void NoteFolderChanged(const std::filesystem::path& file) {
    std::lock_guard<std::mutex> lock(g_listingsMutex);
    g_listings.erase(FolderKey(file));
}

uint64_t FolderScanCount() { return g_folderScans.load(std::memory_order_relaxed); }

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

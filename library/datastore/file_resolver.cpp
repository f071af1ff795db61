// Case-insensitive file lookup; see file_resolver.h.
#include "file_resolver.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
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
#include <unordered_set>

namespace tovrin {
namespace {

bool IsRegularFile(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string LowerAscii(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        auto b = static_cast<unsigned char>(c);
        if (b < 0x80) c = static_cast<char>(std::tolower(b));
    }
    return out;
}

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

// A folder's names in one piece of memory with a hash table on the names in
// small letters: a folder of tens of thousands of month files is listed in
// about the time the system takes to read its entries.
class FolderListing {
public:
    FolderStamp stamp;
    bool trusted = false;
    // Names that begin with a dot, as listed.
    std::vector<std::string> hidden;

    // A name of the folder as it is read; Index() before the first lookup.
    void Append(std::string_view name, bool plain) {
        entries_.push_back({static_cast<uint32_t>(arena_.size()), static_cast<uint32_t>(name.size()), plain, false});
        arena_.append(name);
    }
    void Index() { Rehash(4 * entries_.size()); }
    // A name this library wrote after the listing was taken.
    void Add(std::string_view name, bool plain) {
        Append(name, plain);
        if (2 * (entries_.size() + removed_) >= table_.size())
            Rehash(4 * entries_.size());
        else
            Insert(static_cast<uint32_t>(entries_.size() - 1));
    }
    void Remove(std::string_view name) {
        for (uint32_t i : Matches(LowerAscii(name)))
            if (Name(i) == name) entries_[i].removed = true, ++removed_;
    }
    // The spellings present of a name given in small letters, in byte order.
    std::vector<std::string> Spellings(std::string_view lower) const {
        std::vector<std::string> out;
        for (uint32_t i : Matches(lower)) out.emplace_back(Name(i));
        std::sort(out.begin(), out.end());
        return out;
    }
    // Listed as a regular file (no link or unknown type) under exactly this name.
    bool Plain(std::string_view name) const {
        const Entry* e = Exact(name);
        return e && e->plain;
    }
    bool Has(std::string_view name) const { return Exact(name) != nullptr; }
    // Listed under any spelling of the name.
    bool HasSpelling(std::string_view name) const {
        bool found = false;
        ForEachMatch(name, [&](uint32_t) {
            found = true;
            return false;
        });
        return found;
    }

private:
    struct Entry {
        uint32_t offset;
        uint32_t length;
        bool plain;
        bool removed;
    };
    static uint64_t HashLower(std::string_view name) {
        uint64_t h = 1469598103934665603ULL;
        for (char c : name) {
            auto b = static_cast<unsigned char>(c);
            if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b + ('a' - 'A'));
            h = (h ^ b) * 1099511628211ULL;
        }
        return h;
    }
    std::string_view Name(uint32_t i) const { return std::string_view(arena_).substr(entries_[i].offset, entries_[i].length); }
    void Insert(uint32_t i) {
        const size_t mask = table_.size() - 1;
        for (size_t slot = HashLower(Name(i)) & mask;; slot = (slot + 1) & mask)
            if (table_[slot] == 0) {
                table_[slot] = i + 1;
                return;
            }
    }
    void Rehash(size_t atLeast) {
        size_t size = 64;
        while (size < atLeast) size *= 2;
        if (removed_ > 0) {
            std::vector<Entry> kept;
            kept.reserve(entries_.size());
            for (const Entry& e : entries_)
                if (!e.removed) kept.push_back(e);
            entries_ = std::move(kept);
            removed_ = 0;
        }
        table_.assign(size, 0);
        for (uint32_t i = 0; i < entries_.size(); ++i) Insert(i);
    }
    std::vector<uint32_t> Matches(std::string_view lower) const {
        std::vector<uint32_t> out;
        ForEachMatch(lower, [&](uint32_t i) {
            out.push_back(i);
            return true;
        });
        return out;
    }
    // Calls f(index) for each entry that matches name without regard to
    // ASCII case, while f returns true. name may be in any case: the
    // lookups of every month a report reads make no copy of it.
    template <class F>
    void ForEachMatch(std::string_view name, F f) const {
        if (table_.empty()) return;
        const size_t mask = table_.size() - 1;
        for (size_t slot = HashLower(name) & mask; table_[slot] != 0; slot = (slot + 1) & mask) {
            const uint32_t i = table_[slot] - 1;
            if (!entries_[i].removed && EqualIgnoringCase(Name(i), name) && !f(i)) return;
        }
    }
    const Entry* Exact(std::string_view name) const {
        const Entry* found = nullptr;
        ForEachMatch(name, [&](uint32_t i) {
            if (Name(i) != name) return true;
            found = &entries_[i];
            return false;
        });
        return found;
    }
    static bool EqualIgnoringCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t k = 0; k < a.size(); ++k) {
            auto x = static_cast<unsigned char>(a[k]), y = static_cast<unsigned char>(b[k]);
            if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + ('a' - 'A'));
            if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + ('a' - 'A'));
            if (x != y) return false;
        }
        return true;
    }

    std::string arena_;
    std::vector<Entry> entries_;
    std::vector<uint32_t> table_;
    size_t removed_ = 0;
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
        listing->Append(name, entry->d_type == DT_REG);
        if (name.front() == '.') listing->hidden.emplace_back(name);
    }
    ::closedir(dir);
    listing->Index();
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

// The names found under another spelling while a job holds them, and the
// spellings found so far for each name in small letters (any folder).
std::mutex g_spellingsMutex;
int g_spellingHolds = 0;
std::unordered_map<std::string, std::filesystem::path> g_heldSpellings;
std::unordered_map<std::string, std::vector<std::string>> g_foundSpellings;

void NoteSpelling(const std::filesystem::path& asked, const std::filesystem::path& found) {
    std::lock_guard<std::mutex> lock(g_spellingsMutex);
    if (g_spellingHolds > 0) g_heldSpellings[asked.string()] = found;
    const std::string name = found.filename().string();
    auto& spellings = g_foundSpellings[LowerAscii(name)];
    if (std::find(spellings.begin(), spellings.end(), name) == spellings.end() && spellings.size() < 8)
        spellings.push_back(name);
}

std::optional<std::filesystem::path> HeldSpelling(const std::filesystem::path& asked) {
    std::lock_guard<std::mutex> lock(g_spellingsMutex);
    if (g_spellingHolds == 0) return std::nullopt;
    auto it = g_heldSpellings.find(asked.string());
    if (it == g_heldSpellings.end()) return std::nullopt;
    return it->second;
}

// The spellings tried before the folder is listed, in byte order, without
// the one asked for (already tried).
std::vector<std::string> LikelySpellings(const std::string& wanted) {
    const std::string lower = LowerAscii(wanted);
    std::string upper(wanted), capital(lower);
    for (char& c : upper) {
        auto b = static_cast<unsigned char>(c);
        if (b < 0x80) c = static_cast<char>(std::toupper(b));
    }
    if (!capital.empty() && static_cast<unsigned char>(capital[0]) < 0x80)
        capital[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capital[0])));
    std::vector<std::string> out{lower, upper, capital};
    {
        std::lock_guard<std::mutex> lock(g_spellingsMutex);
        auto it = g_foundSpellings.find(lower);
        if (it != g_foundSpellings.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    out.erase(std::remove(out.begin(), out.end(), wanted), out.end());
    return out;
}

std::shared_ptr<const FolderListing> CurrentListing(const std::string& folder,
                                                    std::optional<FolderStamp>* read = nullptr);

// As CurrentListing, but a folder never listed costs no look.
std::shared_ptr<const FolderListing> KeptListingIfCurrent(const std::string& folder) {
    {
        std::lock_guard<std::mutex> lock(g_listingsMutex);
        auto it = g_listings.find(folder);
        if (it == g_listings.end() || !it->second->trusted) return nullptr;
    }
    return CurrentListing(folder);
}

std::optional<std::filesystem::path> ResolveFromListing(const std::filesystem::path& path, const std::string& wanted) {
    std::shared_ptr<const FolderListing> listing = Listing(FolderKey(path));
    if (!listing) return std::nullopt;
    // Several spellings may exist side by side; the first in byte order is
    // taken so the choice does not depend on the directory's order.
    std::filesystem::path folder = path.parent_path();
    for (const std::string& name : listing->Spellings(LowerAscii(wanted))) {
        std::filesystem::path candidate = folder / name;
        if (IsRegularFile(candidate)) return candidate;
    }
    return std::nullopt;
}

// The file under the name as asked or a spelling a job's files use.
std::optional<std::filesystem::path> ResolveBySpellings(const std::filesystem::path& path) {
    if (path.empty()) return std::nullopt;
    if (IsRegularFile(path)) return path;
    std::string wanted = path.filename().string();
    if (wanted.empty()) return std::nullopt;
    if (auto held = HeldSpelling(path); held && IsRegularFile(*held)) return held;
    // A folder of a network holds tens of thousands of month files: a name
    // asked for in another case than it is written is first tried under the
    // spellings a job's files use, so a fresh process does not list it.
    const std::filesystem::path folder = path.parent_path();
    for (const std::string& spelling : LikelySpellings(wanted)) {
        std::filesystem::path candidate = folder / spelling;
        if (IsRegularFile(candidate)) {
            NoteSpelling(path, candidate);
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> ResolveFileUnlisted(const std::filesystem::path& path) {
    return ResolveBySpellings(path);
}

std::optional<std::filesystem::path> ResolveFile(const std::filesystem::path& path) {
    // A folder listed before and unchanged since answers for itself with one
    // look at the folder: a month a report asks for and that is not there
    // costs no look for each of its spellings.
    if (path.has_filename() && IsBareFileName(path.filename().string())) {
        if (std::shared_ptr<const FolderListing> kept = KeptListingIfCurrent(FolderKey(path))) {
            // Only the plain answers are taken from it: the name there as
            // asked, or no spelling of it at all. Another spelling is chosen
            // as below.
            const std::string wanted = path.filename().string();
            if (kept->Has(wanted) && (kept->Plain(wanted) || IsRegularFile(path))) return path;
            if (!kept->HasSpelling(wanted)) return std::nullopt;
        }
    }
    if (auto found = ResolveBySpellings(path)) return found;
    const std::string wanted = path.filename().string();
    if (wanted.empty()) return std::nullopt;
    auto found = ResolveFromListing(path, wanted);
    if (found) NoteSpelling(path, *found);
    return found;
}

SpellingHold::SpellingHold() {
    std::lock_guard<std::mutex> lock(g_spellingsMutex);
    ++g_spellingHolds;
}

SpellingHold::~SpellingHold() {
    std::lock_guard<std::mutex> lock(g_spellingsMutex);
    if (--g_spellingHolds == 0) g_heldSpellings.clear();
}

namespace {

// Names found missing in a folder, each set valid for one state of the
// folder only: a name made in it changes the folder's times, and a state
// close to its last change is not taken (as for listings). Every month
// lookup asks for the records of intent beside its month; without a
// listing they would cost a look each, every time.
struct FolderAbsences {
    FolderStamp stamp;
    std::unordered_set<std::string> names;
};
std::unordered_map<std::string, FolderAbsences> g_absences;  // under g_listingsMutex

// The folder's kept listing when it is of the folder as it is now (one stat
// of the folder), else null: nothing is listed for it. The stamp read is
// given back for the view's own use.
std::shared_ptr<const FolderListing> CurrentListing(const std::string& folder,
                                                    std::optional<FolderStamp>* read) {
    std::optional<FolderStamp> stamp = StampOf(folder);
    if (read) *read = stamp;
    if (!stamp) return nullptr;
    std::lock_guard<std::mutex> lock(g_listingsMutex);
    auto it = g_listings.find(folder);
    if (it == g_listings.end() || !it->second->trusted || !(it->second->stamp == *stamp)) return nullptr;
    return it->second;
}

// What a view holds once it looked and found no current listing.
const std::shared_ptr<const FolderListing>& NoListing() {
    static const std::shared_ptr<const FolderListing> none = std::make_shared<FolderListing>();
    return none;
}

}  // namespace

FolderView::FolderView(const std::filesystem::path& folder) : folder_(folder.empty() ? "." : folder) {}

// A view answers from the folder's kept listing when that is of the folder
// as it is (the month lookups of a report read many months of one folder),
// else name by name, and never lists the folder for it.
static const FolderListing* KeptOf(const std::filesystem::path& folder,
                                   std::shared_ptr<const FolderListing>& kept,
                                   std::optional<FolderStamp>* stamp = nullptr) {
    if (!kept) {
        std::optional<FolderStamp> read;
        kept = CurrentListing(folder.string(), &read);
        if (!kept) kept = NoListing();
        // Missing names are remembered only for a state of the folder old
        // enough that a later change shows in its times.
        if (stamp && read && !RecentlyChanged(*read)) *stamp = read;
    }
    return kept == NoListing() ? nullptr : kept.get();
}

bool FolderView::Holds(const std::string& name) const {
    if (name.empty()) return false;
    if (const FolderListing* listing = KeptOf(folder_, kept_, &stamp_)) return listing->Has(name);
    const std::string key = folder_.string();
    if (stamp_) {
        std::lock_guard<std::mutex> lock(g_listingsMutex);
        auto it = g_absences.find(key);
        if (it != g_absences.end() && it->second.stamp == *stamp_ && it->second.names.count(name)) return false;
    }
    struct stat st {};
    if (::lstat((folder_ / name).c_str(), &st) == 0) return S_ISREG(st.st_mode) || S_ISLNK(st.st_mode);
    if (errno == ENOENT && stamp_) {
        std::lock_guard<std::mutex> lock(g_listingsMutex);
        FolderAbsences& absent = g_absences[key];
        if (!(absent.stamp == *stamp_)) {
            absent.stamp = *stamp_;
            absent.names.clear();
        }
        absent.names.insert(name);
    }
    return false;
}

std::optional<std::filesystem::path> FolderView::Resolve(const std::string& name) const {
    if (name.empty()) return std::nullopt;
    const FolderListing* listing = KeptOf(folder_, kept_, &stamp_);
    if (!listing || listing->Has(name) || !IsBareFileName(name)) {
        if (listing && listing->Plain(name)) return folder_ / name;
        return ResolveFile(folder_ / name);
    }
    // Not there as asked: the first spelling present, as ResolveFile takes it.
    for (const std::string& spelling : listing->Spellings(LowerAscii(name))) {
        std::filesystem::path candidate = folder_ / spelling;
        if (IsRegularFile(candidate)) {
            NoteSpelling(folder_ / name, candidate);
            return candidate;
        }
    }
    return std::nullopt;
}

bool FolderView::ListsNoHiddenNames() const {
    const FolderListing* listing = KeptOf(folder_, kept_, &stamp_);
    return listing && listing->hidden.empty();
}

std::optional<std::filesystem::path> FolderView::ResolveForOpen(const std::string& name, bool* absent) const {
    *absent = false;
    if (name.empty()) return std::nullopt;
    const FolderListing* listing = KeptOf(folder_, kept_, &stamp_);
    if (!listing || listing->Plain(name)) return std::filesystem::path();
    if (!listing->HasSpelling(name)) {
        *absent = true;
        return std::nullopt;
    }
    auto found = Resolve(name);
    *absent = !found;
    return found;
}

bool FolderRecentlyChanged(const FolderStamp& stamp) { return RecentlyChanged(stamp); }

std::optional<FolderStamp> FolderStampOf(const std::filesystem::path& folder) {
    return StampOf(folder.empty() ? std::string(".") : folder.string());
}

const std::vector<std::string>& FolderView::HiddenNames() const {
    static const std::vector<std::string> none;
    const FolderListing* listing = KeptOf(folder_, kept_, &stamp_);
    return listing ? listing->hidden : none;
}

void NoteFolderChanged(const std::filesystem::path& file) {
    std::lock_guard<std::mutex> lock(g_listingsMutex);
    g_listings.erase(FolderKey(file));
    g_absences.erase(FolderKey(file));
}

void NoteOwnWrite(const std::filesystem::path& file, const std::optional<FolderStamp>& before) {
    const std::string folder = FolderKey(file);
    const std::optional<FolderStamp> after = StampOf(folder);
    std::lock_guard<std::mutex> lock(g_listingsMutex);
    auto it = g_listings.find(folder);
    if (it == g_listings.end()) return;
    if (!before || !after || !(it->second->stamp == *before)) {
        g_listings.erase(it);
        return;
    }
    // The listing was of the folder as this write found it; the write's
    // own name is all that changed in it.
    auto listing = std::make_shared<FolderListing>(*it->second);
    listing->stamp = *after;
    const std::string name = file.filename().string();
    struct stat st {};
    const bool present = ::lstat(file.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode));
    listing->Remove(name);
    if (present) listing->Add(name, S_ISREG(st.st_mode));
    it->second = std::move(listing);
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

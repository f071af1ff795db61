// The one way the library finds a file that the system names (tables, option
// files, menus, definitions, layouts, CONTROL files, data files): the exact
// name first, then a match of the name without regard to ASCII case in the
// same folder, so "time.tbt" finds "Time.tbt". Writers keep their own
// spelling and do not go through here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

namespace tovrin {

// The existing regular file that path names, or nullopt. A folder is
// listed once and its listing kept while the folder's entries stay as they
// were (its times unchanged, no write of this library noted), so a miss in
// a folder of many thousand files costs a map lookup, not a scan.
std::optional<std::filesystem::path> ResolveFile(const std::filesystem::path& path);

// Called by this library's writers after they made, renamed or removed file:
// the listing of its folder is taken again at the next lookup.
void NoteFolderChanged(const std::filesystem::path& file);

struct FolderListing;

// One look at a folder (its current listing) for several names: the data
// functions ask for a month file and the records of intent beside it.
class FolderView {
public:
    explicit FolderView(const std::filesystem::path& folder);
    // A file of exactly this name is in the folder.
    bool Holds(const std::string& name) const;
    // As ResolveFile for the name in this folder.
    std::optional<std::filesystem::path> Resolve(const std::string& name) const;
    // The names in the folder that begin with a dot: what writers keep
    // beside the files while they work, or left when they were killed.
    const std::vector<std::string>& HiddenNames() const;

private:
    std::filesystem::path folder_;
    std::shared_ptr<const FolderListing> listing_;
};

// Folder listings taken by this process so far (for tests and benchmarks).
uint64_t FolderScanCount();

// A path for writing: the existing file's spelling when one exists, else path
// as given. Rewriting "calender.tbt" then replaces "Calender.tbt" instead of
// leaving two files that differ only in case.
std::filesystem::path ResolveForWrite(const std::filesystem::path& path);

// A file name taken from inside a file (a definition named by a menu, a
// layout, an include) must be a bare name: no "/", "\" or "..", not empty.
bool IsBareFileName(std::string_view name);

// Paths cross the library boundary as UTF-8 bytes.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

}  // namespace tovrin

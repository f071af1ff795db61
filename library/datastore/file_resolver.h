// The one way the library finds a file that the system names (tables, option
// files, menus, definitions, layouts, CONTROL files, data files): the exact
// name first, then a match of the name without regard to ASCII case in the
// same folder, so "time.tbt" finds "Time.tbt". Writers keep their own
// spelling and do not go through here.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

namespace tovrin {

// The existing regular file that path names, or nullopt. The name is
// opened as asked, then under the spellings a job's files use (a spelling
// this process already found for the same name, the name with a capital
// first letter, in capitals, in small letters), and the folder is listed
// only when none of them is there. A listing is kept while the folder's
// entries stay as they were (its times unchanged, or changed only by this
// library's own writes), so a true miss in a folder of many thousand files
// costs a map lookup, not a scan. Of several spellings side by side, the
// exact name comes first, then the first in byte order of those tried
// before the listing, then the first in byte order of the listing.
std::optional<std::filesystem::path> ResolveFile(const std::filesystem::path& path);

// As ResolveFile, but a name that is under none of the spellings tried
// before the listing is not there: the folder is never listed. For a count
// of names of which most are missing (the stations a folder may hold), in a
// folder of many thousand files.
std::optional<std::filesystem::path> ResolveFileUnlisted(const std::filesystem::path& path);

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
std::optional<FolderStamp> FolderStampOf(const std::filesystem::path& folder);
// The folder was changed so lately (0.2 s) that a change within the same
// tick of the file system's clock could still leave its times as they are:
// what was found in it is not kept for that state.
bool FolderRecentlyChanged(const FolderStamp& stamp);

// Called by this library's writers after they made, renamed or removed file:
// the listing of its folder is taken again at the next lookup.
void NoteFolderChanged(const std::filesystem::path& file);

// Called by a writer of a file in a folder that no other program writes
// while it does (a job's pages in its held work folder): before is the
// folder's stamp taken just before the write began. When the kept listing
// was of that very state, the written file is entered in it and it stays
// kept; otherwise it is dropped as by NoteFolderChanged.
void NoteOwnWrite(const std::filesystem::path& file, const std::optional<FolderStamp>& before);

// While one is alive (a report job), each name found under another
// spelling is kept with the spelling found, and the next lookup opens that
// spelling directly; it is looked up again only when that file is gone.
class SpellingHold {
public:
    SpellingHold();
    ~SpellingHold();
    SpellingHold(const SpellingHold&) = delete;
    SpellingHold& operator=(const SpellingHold&) = delete;
};

class FolderListing;

// Several names in one folder: the data functions ask for a month file and
// the records of intent beside it. Each name is looked at by itself; the
// folder is listed only for a name that is not there as asked.
class FolderView {
public:
    explicit FolderView(const std::filesystem::path& folder);
    // A file of exactly this name is in the folder.
    bool Holds(const std::string& name) const;
    // As ResolveFile for the name in this folder.
    std::optional<std::filesystem::path> Resolve(const std::string& name) const;
    // As Resolve, for a caller that opens the file at once and asks
    // ResolveFile only when that open fails: an empty path when the name is
    // to be opened as asked (the kept listing has it, or there is no kept
    // listing to answer for it: it is not looked at), nullopt with *absent
    // set when the kept listing has no spelling of it at all (the caller
    // need not look for it again), else the spelling found.
    std::optional<std::filesystem::path> ResolveForOpen(const std::string& name, bool* absent) const;
    const std::filesystem::path& folder() const { return folder_; }
    // The folder's kept listing answers for it and has no name that begins
    // with a dot: no writer works in the folder or left anything behind.
    bool ListsNoHiddenNames() const;
    // The names in the folder that begin with a dot: what writers keep
    // beside the files while they work, or left when they were killed, as
    // the folder's kept listing has them while the folder is as it was.
    // The folder is not listed for this (a fresh process reading one month
    // of a folder of many thousand files would pay for the whole listing):
    // without a kept listing there are none, and a caller that must not
    // miss a name asks Holds().
    const std::vector<std::string>& HiddenNames() const;

private:
    std::filesystem::path folder_;
    mutable std::shared_ptr<const FolderListing> kept_;
    // The folder's state as the view first found it, when old enough to
    // remember the names missing from it.
    mutable std::optional<FolderStamp> stamp_;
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

// Data files written back together; see data_file_batch.h.
#include "data_file_batch.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <optional>
#include <system_error>

#include "atomic_file.h"
#include "dates.h"
#include "file_resolver.h"
#include "tovrin32.h"

namespace tovrin {

namespace fs = std::filesystem;

std::atomic<int32_t> g_killBatchCommitAfterStep{0};

namespace {

constexpr std::string_view kRecordMagic = "Tovrin32 batch 1\n";
constexpr std::string_view kRecordEnd = "end\n";
constexpr std::string_view kOldSuffix = ".old";

// One file of a batch as its record of intent names it.
struct RecordEntry {
    bool hadOld = false;  // its old file is kept as ".<name>.old"; else there was none
    std::string name;     // a bare name in the record's folder
};

// The second name of the old file at target while a batch replaces it.
fs::path OldName(const fs::path& target) {
    return target.parent_path() / ("." + target.filename().string() + std::string(kOldSuffix));
}

bool IsBareName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos && name.find('\n') == std::string_view::npos;
}

std::string FormatRecord(const std::vector<RecordEntry>& entries) {
    std::string out(kRecordMagic);
    for (const RecordEntry& e : entries) {
        out += e.hadOld ? "o " : "n ";
        out += e.name;
        out += '\n';
    }
    out += kRecordEnd;
    return out;
}

// nullopt for a record that is not one this library wrote whole.
std::optional<std::vector<RecordEntry>> ParseRecord(std::string_view in) {
    if (in.substr(0, kRecordMagic.size()) != kRecordMagic) return std::nullopt;
    in.remove_prefix(kRecordMagic.size());
    std::vector<RecordEntry> entries;
    while (in != kRecordEnd) {
        const size_t end = in.find('\n');
        if (end == std::string_view::npos || end < 3 || (in[0] != 'o' && in[0] != 'n') || in[1] != ' ')
            return std::nullopt;
        RecordEntry e;
        e.hadOld = in[0] == 'o';
        e.name = std::string(in.substr(2, end - 2));
        if (!IsBareName(e.name)) return std::nullopt;
        entries.push_back(std::move(e));
        in.remove_prefix(end + 1);
    }
    return entries;
}

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void KillAfterStep(int32_t step) {
    if (g_killBatchCommitAfterStep.load() == step) ::kill(::getpid(), SIGKILL);
}

// The folder's batch lock, held while the object lives. A lock the system
// keeps per open folder: a killed writer lets it go with its process.
class FolderLock {
public:
    FolderLock(const fs::path& folder, bool wait) {
        fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) return;
        int r;
        while ((r = ::flock(fd_, LOCK_EX | (wait ? 0 : LOCK_NB))) != 0 && errno == EINTR) {
        }
        // A folder that cannot be locked at all (a file system without
        // locks) is written and settled without the lock.
        busy_ = r != 0 && errno == EWOULDBLOCK;
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Another process holds the folder: a writer is at work there.
    bool busy() const { return busy_; }

private:
    int fd_ = -1;
    bool busy_ = false;
};

// Puts every file a record names back as it was before the batch: an old
// file kept under its second name goes back under its name (where the batch
// had not replaced it yet, the two names are one file and the second is
// removed); a file that had none is removed. True when all went back.
bool PutBack(const fs::path& folder, const std::vector<RecordEntry>& entries) {
    bool ok = true;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const fs::path target = folder / it->name;
        ForgetHeldMonthFile(target);
        if (it->hadOld) {
            const fs::path kept = OldName(target);
            if (::rename(kept.c_str(), target.c_str()) == 0) ::unlink(kept.c_str());
            else if (errno != ENOENT) ok = false;
        } else if (::unlink(target.c_str()) != 0 && errno != ENOENT) {
            ok = false;
        }
    }
    SyncFolder(folder);
    NoteFolderChanged(folder / kBatchRecordName);
    return ok;
}

// SettleInterruptedBatch for a folder whose lock this process holds (or
// that cannot be locked). False when nothing changed.
bool SettleHeldFolder(const fs::path& folder) {
    bool changed = false;
    const fs::path record = folder / kBatchRecordName;
    struct stat st {};
    if (::lstat(record.c_str(), &st) == 0) {
        std::string bytes;
        // A record that cannot be read now keeps everything for a later try.
        if (!ReadWholeFile(record, bytes)) return false;
        // A record this library did not write whole undoes nothing: the
        // writer makes it whole before its first rename.
        const auto entries = ParseRecord(bytes);
        if (entries && !PutBack(folder, *entries)) return true;
        ::unlink(record.c_str());
        SyncFolder(folder);
        changed = true;
    }
    // With no record, the old files kept under a second name are of no
    // further use: the batch that kept them has ended one way or the other.
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == kBatchRecordName || name == kBatchDoneName || !IsBatchLeftoverName(name)) continue;
        if (::unlink(it->path().c_str()) == 0) changed = true;
    }
    // The mark goes last: while it is there, the next access finds what is
    // left without listing the folder.
    if (!ec && ::unlink((folder / kBatchDoneName).c_str()) == 0) changed = true;
    if (changed) NoteFolderChanged(record);
    return changed;
}

bool HoldsLeftovers(const fs::path& folder) {
    FolderView view(folder);
    if (view.Holds(std::string(kBatchRecordName)) || view.Holds(std::string(kBatchDoneName))) return true;
    for (const std::string& name : view.HiddenNames())
        if (IsBatchLeftoverName(name)) return true;
    return false;
}

}  // namespace

bool IsBatchLeftoverName(std::string_view name) {
    if (name == kBatchRecordName || name == kBatchDoneName) return true;
    if (name.size() <= 1 + kOldSuffix.size() || name.front() != '.' || !name.ends_with(kOldSuffix)) return false;
    const std::string_view inner = name.substr(1, name.size() - 1 - kOldSuffix.size());
    return SplitDataFileName(inner, nullptr, nullptr, nullptr, nullptr) == 0;
}

bool SettleInterruptedBatch(const fs::path& folder) {
    FolderLock lock(folder, false);
    if (lock.busy()) return false;
    return SettleHeldFolder(folder);
}

DataImage* DataFileBatch::Month(int32_t year, int32_t month, int32_t station, int32_t kind, bool create,
                                int32_t* result) {
    Key key{year, month, station, kind};
    auto found = months_.find(key);
    if (found == months_.end()) {
        Entry entry;
        auto name = DataFileName(year, month, station, kind, false);
        if (!name) {
            entry.result = TOVRIN_ERR_NAME;
        } else {
            const int32_t days = DaysInMonth(year, month);
            std::string made;
            if (create && !ResolveFile(*name)) PlanDataFile(*name, year, month, station, kind, 0, this, made);
            if (!made.empty()) {
                auto image = std::make_unique<DataImage>();
                if (image->Assign(*name, std::move(made), days)) {
                    entry.image = std::move(image);
                    entry.made = true;
                    entry.changed = true;
                } else {
                    entry.result = TOVRIN_ERR_SIZE;  // a copy of a damaged preliminary file
                }
            } else {
                DataFile file;
                entry.result = file.Open(*name, days, false);
                if (entry.result == 0) {
                    entry.image = std::make_unique<DataImage>();
                    if (!entry.image->Load(file)) {
                        entry.image.reset();
                        entry.result = TOVRIN_ERR_OPEN;
                    }
                }
            }
        }
        found = months_.emplace(key, std::move(entry)).first;
    }
    if (result) *result = found->second.result;
    return found->second.image.get();
}

const DataImage* DataFileBatch::Held(int32_t year, int32_t month, int32_t station, int32_t kind) const {
    auto found = months_.find(Key{year, month, station, kind});
    if (found == months_.end() || !found->second.made) return nullptr;
    return found->second.image.get();
}

void DataFileBatch::Touch(const DataImage* image) {
    for (auto& [key, entry] : months_)
        if (entry.image.get() == image) entry.changed = true;
}

void DataFileBatch::Add(DataImage image) {
    for (auto& [key, entry] : months_)
        if (entry.image && entry.image->path() == image.path()) entry.changed = false;
    Entry entry;
    entry.image = std::make_unique<DataImage>(std::move(image));
    entry.changed = true;
    added_.push_back(std::move(entry));
}

int32_t DataFileBatch::Commit() {
    std::vector<const DataImage*> images;
    for (auto& [key, entry] : months_)
        if (entry.changed && entry.image) images.push_back(entry.image.get());
    for (auto& entry : added_)
        if (entry.changed && entry.image) images.push_back(entry.image.get());
    // One image per file: a later one (added last) replaces an earlier one.
    for (size_t i = 0; i < images.size(); ++i)
        for (size_t j = i + 1; j < images.size(); ++j)
            if (images[j]->path() == images[i]->path()) {
                images.erase(images.begin() + static_cast<std::ptrdiff_t>(i--));
                break;
            }
    if (images.empty()) {
        done_ = true;
        return 0;
    }
    // The record names the files of its own folder; every file of a batch
    // is a data file of the job's data folder.
    const fs::path folder = images.front()->path().parent_path();
    for (const DataImage* image : images)
        if (image->path().parent_path() != folder) {
            Discard();
            return TOVRIN_ERR_OPEN;
        }
    const auto fail = [this] {
        Discard();
        return TOVRIN_ERR_OPEN;
    };

    FolderLock lock(folder, true);
    // A batch killed here earlier is put back before this one keeps its
    // own old files; one that cannot be put back keeps the folder as it is.
    const fs::path record = folder / kBatchRecordName;
    if (HoldsLeftovers(folder)) {
        SettleHeldFolder(folder);
        struct stat st {};
        if (::lstat(record.c_str(), &st) == 0) return fail();
    }

    std::vector<std::unique_ptr<AtomicFile>> staged;
    int64_t failAfter = g_failDataWriteAfterBytes.exchange(-1);
    for (const DataImage* image : images) {
        const std::string& bytes = image->bytes();
        auto file = std::make_unique<AtomicFile>(ResolveForWrite(image->path()));
        if (!file->Open()) return fail();
        if (failAfter >= 0 && static_cast<uint64_t>(failAfter) < bytes.size()) {
            // The disk fills up inside this file: part of it is written, then
            // the write fails.
            file->Write(std::string_view(bytes).substr(0, static_cast<size_t>(failAfter)));
            return fail();
        }
        if (failAfter >= 0) failAfter -= static_cast<int64_t>(bytes.size());
        if (!file->Write(bytes)) return fail();
        staged.push_back(std::move(file));
    }

    // One file alone is replaced by its rename, whole or not at all.
    if (staged.size() == 1) {
        ForgetHeldMonthFile(staged[0]->target());
        if (!staged[0]->Commit()) return fail();
        done_ = true;
        return 0;
    }
    // Every file is complete under its temporary name. The record of intent
    // names them all, then each old file gets a second name: a writer killed
    // before its record leaves no second name that only a listing of the
    // folder would find, and one killed after it is put back by the record
    // (an old file not yet given its second name was not replaced either).
    std::vector<RecordEntry> entries;
    const auto dropKept = [&] {
        for (const RecordEntry& e : entries)
            if (e.hadOld) ::unlink(OldName(folder / e.name).c_str());
        NoteFolderChanged(record);
    };
    for (const auto& file : staged) {
        const fs::path& target = file->target();
        RecordEntry e;
        e.name = target.filename().string();
        struct stat st {};
        if (::lstat(target.c_str(), &st) == 0) {
            // A second name an earlier batch left must not be taken for this
            // one's.
            ::unlink(OldName(target).c_str());
            e.hadOld = true;
        } else if (errno != ENOENT) {
            return fail();
        }
        entries.push_back(std::move(e));
    }
    // The record is flushed with its folder.
    if (!WriteFileAtomically(record, FormatRecord(entries))) return fail();
    for (const RecordEntry& e : entries) {
        if (!e.hadOld) continue;
        const fs::path target = folder / e.name;
        if (::link(target.c_str(), OldName(target).c_str()) != 0) {
            // Nothing was replaced yet.
            ::unlink(record.c_str());
            SyncFolder(folder);
            dropKept();
            return fail();
        }
    }
    SyncFolder(folder);
    KillAfterStep(1);

    for (size_t i = 0; i < staged.size(); ++i) {
        ForgetHeldMonthFile(staged[i]->target());
        if (!staged[i]->Commit()) {
            // The record stays for the next call to put back what this one
            // could not.
            if (PutBack(folder, entries)) {
                ::unlink(record.c_str());
                SyncFolder(folder);
                NoteFolderChanged(record);
            }
            return fail();
        }
        KillAfterStep(static_cast<int32_t>(i) + 2);
    }
    // The call takes effect when its record is gone, for good once the
    // folder is flushed. It goes under a second name that says the old
    // files kept beside the months are of no further use, until they are
    // gone.
    const fs::path done = folder / kBatchDoneName;
    if (::rename(record.c_str(), done.c_str()) != 0) {
        if (PutBack(folder, entries)) ::unlink(record.c_str());
        return fail();
    }
    SyncFolder(folder);
    KillAfterStep(static_cast<int32_t>(staged.size()) + 2);
    dropKept();
    ::unlink(done.c_str());
    NoteFolderChanged(done);
    done_ = true;
    return 0;
}

void DataFileBatch::Discard() {
    months_.clear();
    added_.clear();
}

DataFileBatch::~DataFileBatch() {
    if (!done_) Discard();
}

}  // namespace tovrin

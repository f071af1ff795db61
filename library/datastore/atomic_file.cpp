// Temporary-file-and-rename writer; see atomic_file.h.
#include "atomic_file.h"

#include "file_resolver.h"
#include "regular_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrin {
namespace {

// A writer's temporary file: "." + the target's name + "." + mkstemp's six
// characters.
bool IsTemporaryName(const std::string& name) {
    if (name.size() < 9 || name[0] != '.' || name[name.size() - 7] != '.') return false;
    for (size_t i = name.size() - 6; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    }
    return true;
}

// A live writer holds its temporary file locked from creation to rename; a
// file just made may not be locked yet, so only one left alone for a while
// counts as stale.
constexpr auto kStaleAfter = std::chrono::seconds(5);
constexpr auto kSweepInterval = std::chrono::seconds(60);

bool IsStale(const std::filesystem::path& path) {
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(path, ec);
    if (ec || std::filesystem::file_time_type::clock::now() - written < kStaleAfter) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    const bool unlocked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return unlocked;
}

void SweepOnce(const std::filesystem::path& folder) {
    static std::mutex mutex;
    static std::map<std::string, std::chrono::steady_clock::time_point> swept;
    const auto now = std::chrono::steady_clock::now();
    {
        std::lock_guard lock(mutex);
        auto [at, added] = swept.try_emplace(folder.string(), now);
        if (!added) {
            if (now - at->second < kSweepInterval) return;
            at->second = now;
        }
    }
    RemoveStaleTemporaries(folder);
}

}  // namespace

size_t RemoveStaleTemporaries(const std::filesystem::path& folder) {
    size_t removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
        if (!IsTemporaryName(it->path().filename().string()) || !IsStale(it->path())) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

namespace {

std::atomic<WriteStepHook> g_writeStepHook{nullptr};

bool Refused(WriteStep step, const std::filesystem::path& target) {
    const WriteStepHook hook = g_writeStepHook.load(std::memory_order_relaxed);
    if (!hook || hook(step, target)) return false;
    errno = EIO;
    return true;
}

}  // namespace

void SetWriteStepHook(WriteStepHook hook) { g_writeStepHook.store(hook, std::memory_order_relaxed); }

AtomicFile::AtomicFile(std::filesystem::path target, Durability durability)
    : target_(std::move(target)), durability_(durability) {}

AtomicFile::~AtomicFile() { Abort(); }

bool AtomicFile::Open() {
    Abort();
    failed_ = false;
    error_.clear();
    std::filesystem::path folder = target_.parent_path();
    // What a killed writer left here goes before this write adds its own.
    SweepOnce(folder.empty() ? std::filesystem::path(".") : folder);
    std::string pattern = (folder.empty() ? std::filesystem::path(".") : folder).string() + "/." +
                          target_.filename().string() + ".XXXXXX";
    // A scratch file's folder is held by its job: the kept listing of the
    // folder as this write finds it is brought up to date, not dropped.
    if (durability_ == Durability::kScratch) before_ = FolderStampOf(folder);
    fd_ = Refused(WriteStep::Open, target_) ? -1 : mkstemp(pattern.data());
    if (fd_ < 0) {
        error_ = std::error_code(errno, std::generic_category());
        failed_ = true;
        return false;
    }
    // Held until the file is renamed or removed, so that no sweep of
    // another process takes it for a leftover.
    ::flock(fd_, LOCK_EX | LOCK_NB);
    temp_ = pattern;
    // Keep the permissions of the file being replaced; a new file gets the
    // usual mode under the process umask instead of mkstemp's 0600.
    struct stat st {};
    mode_t mode;
    if (stat(target_.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(fd_, mode);
    return true;
}

bool AtomicFile::Write(const void* data, size_t size) {
    if (fd_ < 0 || failed_) {
        failed_ = true;
        return false;
    }
    if (Refused(WriteStep::Write, target_)) {
        error_ = std::error_code(errno, std::generic_category());
        failed_ = true;
        return false;
    }
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd_, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            error_ = std::error_code(errno, std::generic_category());
            failed_ = true;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool AtomicFile::Commit() {
    if (fd_ < 0 || failed_) {
        if (!error_) error_ = std::make_error_code(std::errc::io_error);
        Abort();
        return false;
    }
    bool ok = !Refused(WriteStep::Flush, target_) && (durability_ == Durability::kScratch || ::fsync(fd_) == 0);
    if (!ok) error_ = std::error_code(errno, std::generic_category());
    if (::close(fd_) != 0 && ok) {
        ok = false;
        error_ = std::error_code(errno, std::generic_category());
    }
    fd_ = -1;
    if (ok && (Refused(WriteStep::Rename, target_) || std::rename(temp_.c_str(), target_.c_str()) != 0)) {
        ok = false;
        error_ = std::error_code(errno, std::generic_category());
    }
    if (!ok) {
        ::unlink(temp_.c_str());
        temp_.clear();
        return false;
    }
    temp_.clear();
    if (durability_ == Durability::kScratch) {
        NoteOwnWrite(target_, before_);
        return true;
    }
    NoteFolderChanged(target_);
    // Make the rename itself durable.
    std::filesystem::path folder = target_.parent_path();
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void AtomicFile::Abort() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::error_code* error) {
    AtomicFile file(target);
    bool ok = file.Open() && file.Write(bytes) && file.Commit();
    if (error) *error = file.error();
    return ok;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& out, size_t maxBytes) {
    return ReadRegularFile(path, out, maxBytes);
}

}  // namespace tovrin

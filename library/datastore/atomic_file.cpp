// Temporary-file-and-rename writer; see atomic_file.h.
#include "atomic_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrin {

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

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() { Abort(); }

bool AtomicFile::Open() {
    Abort();
    failed_ = false;
    error_.clear();
    std::filesystem::path folder = target_.parent_path();
    std::string pattern = (folder.empty() ? std::filesystem::path(".") : folder).string() + "/." +
                          target_.filename().string() + ".XXXXXX";
    fd_ = Refused(WriteStep::Open, target_) ? -1 : mkstemp(pattern.data());
    if (fd_ < 0) {
        error_ = std::error_code(errno, std::generic_category());
        failed_ = true;
        return false;
    }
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
    bool ok = !Refused(WriteStep::Flush, target_) && ::fsync(fd_) == 0;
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

bool ReadWholeFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace tovrin

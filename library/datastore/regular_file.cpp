// Reading only regular files of a sane size; see regular_file.h.
#include "regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <set>

#include "codec.h"
#include "file_resolver.h"
#include "host.h"
#include "literals.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

// Opens and reads files only when they are regular and within a size limit, and tells the user of
// a refusal. ReadRegularFile gets its descriptor from OpenRegularFile, which checks the path
// before opening and the descriptor after, and then holds the limit again while it reads. Refusals
// go through Refuse, which shows the message and hands the reason to the caller. A process-wide
// set of keys, guarded by a mutex, keeps a file in an unchanged state from being told twice for
// the same reason.
std::string StateKey(const std::filesystem::path& path, std::string_view what, const struct stat* st) {
    std::string key = path.native();
    // A path cannot contain a NUL, so the parts of the key cannot run into each other.
    key += '\0';
    key += what;
    if (st) {
        for (long long v : {static_cast<long long>(st->st_dev), static_cast<long long>(st->st_ino),
                            static_cast<long long>(st->st_size), static_cast<long long>(st->st_mtim.tv_sec),
                            static_cast<long long>(st->st_mtim.tv_nsec)})
            key += '\0' + std::to_string(v);
    }
    return key;
}

bool FirstTelling(const std::string& key) {
    static std::mutex mutex;
    static std::set<std::string> told;
    std::lock_guard<std::mutex> lock(mutex);
    // Looking up and recording are one step under the lock, so of two threads with the same key
    // just one tells.
    return told.insert(key).second;
}

void TellRefused(const std::filesystem::path& path, FileRefusal why, size_t maxBytes) {
    const std::string name = Utf8ToCp932Lossy(PathToUtf8(path));
    if (why == FileRefusal::kNotRegular)
        TellOncePerFileState(path, "not regular", lit::Cp932(lit::kFileNotRegular) + name);
    else
        TellOncePerFileState(
            path, "too large",
            lit::Cp932(lit::kFileTooLarge) + std::to_string(maxBytes) + lit::Cp932(lit::kFileTooLargeUnit) + name);
}

void Refuse(const std::filesystem::path& path, FileRefusal why, size_t maxBytes, FileRefusal* refusal) {
    TellRefused(path, why, maxBytes);
    if (refusal) *refusal = why;
}

}  // namespace

void TellOncePerFileState(const std::filesystem::path& path, std::string_view what, const std::string& cp932Text) {
    struct stat st {};
    // When stat fails the key is the path and what alone, so such a file is told once until it can
    // be looked at.
    const bool known = ::stat(path.c_str(), &st) == 0;
    if (!FirstTelling(StateKey(path, what, known ? &st : nullptr))) return;
    ShowLibMessage(cp932Text, TOVRIN_MB_OK);
}

int OpenRegularFile(const std::filesystem::path& path, int flags, size_t maxBytes, struct stat& st,
                    FileRefusal* refusal) {
    // Cleared first, so that -1 with kNone means missing or not openable rather than refused.
    if (refusal) *refusal = FileRefusal::kNone;
    // Looked at before it is opened.
    if (::stat(path.c_str(), &st) != 0) return -1;
    // stat follows links: a link to a regular file passes, a link to a FIFO does not.
    if (!S_ISREG(st.st_mode)) {
        Refuse(path, FileRefusal::kNotRegular, maxBytes, refusal);
        return -1;
    }
    // A file of exactly maxBytes passes; one byte more is refused.
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        Refuse(path, FileRefusal::kTooLarge, maxBytes, refusal);
        return -1;
    }
    // Without waiting, in case the name was given to a FIFO meanwhile; what
    // was opened is looked at again, and is read as any file from then on.
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    // This overwrites st, so the caller gets the state of the opened file even if the name was
    // given to another since the first look.
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return -1;
    }
    const FileRefusal why = !S_ISREG(st.st_mode)                           ? FileRefusal::kNotRegular
                            : static_cast<uint64_t>(st.st_size) > maxBytes ? FileRefusal::kTooLarge
                                                                           : FileRefusal::kNone;
    if (why != FileRefusal::kNone) {
        ::close(fd);
        Refuse(path, why, maxBytes, refusal);
        return -1;
    }
    const int fileFlags = ::fcntl(fd, F_GETFL);
    // F_SETFL replaces the whole set of status flags, so the others are read first and kept.
    if (fileFlags != -1) ::fcntl(fd, F_SETFL, fileFlags & ~O_NONBLOCK);
    // The descriptor now belongs to the caller, who must close it.
    return fd;
}

bool ReadRegularFile(const std::filesystem::path& path, std::string& out, size_t maxBytes, FileRefusal* refusal) {
    struct stat st {};
    const int fd = OpenRegularFile(path, O_RDONLY, maxBytes, st, refusal);
    if (fd < 0) return false;
    // Plain reads: a stream buffer throws on a read error, and no exception
    // may reach the library's callers.
    std::string bytes;
    // The size only saves reallocations; the loop reads to the end of the file, whether it has
    // grown or shrunk.
    bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            // A file that grew past the limit while it was read.
            if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
                Refuse(path, FileRefusal::kTooLarge, maxBytes, refusal);
                ok = false;
                break;
            }
            bytes.append(buffer, static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            // An interrupted read is tried again; another error fails the read and leaves refusal
            // at kNone.
            ok = false;
            break;
        }
    }
    ::close(fd);
    // The caller's string is replaced only after a complete read.
    if (ok) out = std::move(bytes);
    return ok;
}

}  // namespace tovrin

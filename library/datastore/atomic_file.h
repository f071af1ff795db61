// Writing a file whole without ever leaving a half-written file under its
// real name: the bytes go to a temporary file in the same folder, which is
// flushed to disk and then renamed over the target. A failure at any step
// leaves the old file as it was and removes the temporary file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "file_resolver.h"

namespace tovrin {

class AtomicFile {
public:
    // Scratch files (a job's draw pages, deleted by the next job) are still
    // renamed into place whole, but not flushed to disk: losing one in a
    // power cut costs only a rerun of the job.
    enum class Durability { kFlushed, kScratch };

    explicit AtomicFile(std::filesystem::path target, Durability durability = Durability::kFlushed);
    ~AtomicFile();  // removes the temporary file unless committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool Open();
    bool Write(const void* data, size_t size);
    bool Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }
    // Flushes, closes and renames over the target. After a failed write, or
    // when Open was not called, Commit fails and the target is untouched.
    bool Commit();
    void Abort();

    const std::error_code& error() const { return error_; }
    const std::filesystem::path& target() const { return target_; }

private:
    std::filesystem::path target_;
    std::filesystem::path temp_;
    int fd_ = -1;
    Durability durability_ = Durability::kFlushed;
    bool failed_ = false;
    std::error_code error_;
    std::optional<FolderStamp> before_;
};

// Removes the temporary files that writers of this library left in folder
// when their process died before the rename (".<name>.XXXXXX", no longer
// locked by a live writer and not written to for a few seconds). Opening an
// AtomicFile runs it for its folder, at most once a minute per folder.
// Returns how many were removed.
size_t RemoveStaleTemporaries(const std::filesystem::path& folder);

// The steps of a whole-file write. Tests make any of them fail through the
// hook: it is asked before each step of every AtomicFile, and a step it
// refuses fails as its system call would, with EIO. Null (the default)
// refuses nothing.
enum class WriteStep { Open, Write, Flush, Rename };
using WriteStepHook = bool (*)(WriteStep step, const std::filesystem::path& target);
void SetWriteStepHook(WriteStepHook hook);

// One-shot form of AtomicFile.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::error_code* error = nullptr);

// Reads a whole file; false when it cannot be opened or read, or when it is
// not a regular file or holds more than maxBytes (told through the host:
// ReadRegularFile, regular_file.h).
bool ReadWholeFile(const std::filesystem::path& path, std::string& out,
                   size_t maxBytes = std::numeric_limits<size_t>::max());

}  // namespace tovrin

// Opening and reading the files the library reads: only regular files, and
// only up to a size that a file of their kind can have. What is not a
// regular file (a FIFO, a device, a folder, a link to one) is refused before
// it is opened for reading: opening a FIFO waits for a writer, and a device
// may never end. A refused file is named in a message once while it stays as
// it is, since the readers ask for the same file again and again. Writing is
// atomic_file.h's.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

namespace tovrin {

// Tables, option files, menus, report definitions, layouts, the job file and
// the station control files are a few kilobytes each: a file this large is
// none of them.
inline constexpr size_t kTextFileMaxBytes = size_t{1} << 20;
// A text file of hourly values for import: a year of a thousand items as
// lines of a day is about 60 MB.
inline constexpr size_t kExchangeTextMaxBytes = size_t{256} << 20;
// No limit: the library's own records of intent, which it wrote itself.
inline constexpr size_t kNoSizeLimit = std::numeric_limits<size_t>::max();

enum class FileRefusal { kNone, kNotRegular, kTooLarge };

// Opens path with flags (O_RDONLY or O_RDWR; O_CLOEXEC is added) when it is
// a regular file of at most maxBytes, and fills st with what was opened. -1
// when it is missing or cannot be opened; -1 with refusal set (and the file
// told) when it is not a regular file or is too large.
int OpenRegularFile(const std::filesystem::path& path, int flags, size_t maxBytes, struct stat& st,
                    FileRefusal* refusal = nullptr);

// Reads a regular file of at most maxBytes whole into out (untouched on
// failure). False when it is missing, cannot be read or is refused (told, and
// refusal set).
bool ReadRegularFile(const std::filesystem::path& path, std::string& out, size_t maxBytes,
                     FileRefusal* refusal = nullptr);

// Shows cp932Text through the host, unless the same file in the same state
// was told the same what before (a reader asked again for a file that stays
// as it was). The file's state is its identity, size and modification time.
void TellOncePerFileState(const std::filesystem::path& path, std::string_view what, const std::string& cp932Text);

}  // namespace tovrin

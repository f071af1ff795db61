// The one way the library says that a file it read is damaged, and the check
// every text file of a job gets before a reader parses it. A damaged file is
// named with what is wrong and what the reader went without, through the
// host's message flagged TOVRIN_MB_DAMAGED_FILE (standard error without a
// host), as a missing file is named; the work goes on with what it has.
// Readers that find a damage of their own (a month file shorter than its
// records, a section a table lacks) say it through NoticeDamagedFile too, so
// the host sees every damaged file the same way. A missing file is not
// damaged: its opener says "File Not Found".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin {

// Shows "File Damaged :<path> (<what>)"; what is plain ASCII or CP932. Each
// file and text is said once until ForgetDamagedFileNotices: a file read for
// every page would otherwise be said for every page.
void NoticeDamagedFile(const std::filesystem::path& path, std::string_view what);

// A report job starts: what the last job said is said again when found again.
void ForgetDamagedFileNotices();

// What makes these bytes no text file of the system (CP932, CR LF or LF
// line ends), in words for the notice; nullopt when they can be read. A
// lone CR ends a line for every reader, so CR-only line ends are read.
std::optional<std::string> TextFileDamage(std::string_view bytes);

// Checks the text file at path (an existing file the caller is about to
// read) and notices what TextFileDamage finds, adding that the reader reads
// it as it stands. Returns false when it is damaged. A file checked before
// and unchanged since (size and modification time) is not read again.
bool CheckTextFile(const std::filesystem::path& path);

}  // namespace tovrin

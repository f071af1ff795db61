// The programs' side of the library's host callbacks: the library's notices
// become message boxes through the message sink, and its message pump lets
// the program's pending events run, so a Cancel button and the progress
// timer work while a long library call runs.
#pragma once

#include <QStringList>
#include <cstdint>

namespace ambrix {

// Registers both callbacks with the library. Every program calls it once
// at start.
void HostCallbacksRegister();

// The message callback itself: CP932 text and caption, the library's
// TOVRIN_MB_* flags; returns the usual button numbers (1 OK, 2 Cancel,
// 6 Yes, 7 No).
int32_t HostMessage(const char* text, const char* caption, int32_t flags);

// The library's notices of damaged files (flagged TOVRIN_MB_DAMAGED_FILE:
// "File Damaged :" with the file and what was skipped, and "over all:N")
// told so far in this process, shown or held, in the order told. A batch
// run compares the count before and after its job for its exit code.
const QStringList& DamagedFileNotices();

// While one lives, the library's notices of damaged files (a month file
// whose header claims more items than a file holds, "over all:N", shown
// once per file and run, a month file too short for its records) are kept
// instead of shown: the analysis program names the damaged files in
// its own words. What the program did not take is shown when the last hold
// ends. Holds nest.
class DamagedFileNoticeHold {
public:
    DamagedFileNoticeHold();
    ~DamagedFileNoticeHold();
    DamagedFileNoticeHold(const DamagedFileNoticeHold&) = delete;
    DamagedFileNoticeHold& operator=(const DamagedFileNoticeHold&) = delete;

    // The notices held so far; taken, they are not shown.
    QStringList Take();
};

}  // namespace ambrix

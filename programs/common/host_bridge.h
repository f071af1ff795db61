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

// While one lives, the library's notice of a month file whose header claims
// more items than a file holds ("over all:N", shown once per file and run)
// is kept instead of shown: the analysis program names the damaged files in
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

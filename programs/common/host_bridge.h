// The programs' side of the library's host callbacks: the library's notices
// become message boxes through the message sink, and its message pump lets
// the program's pending events run, so a Cancel button and the progress
// timer work while a long library call runs.
#pragma once

#include <cstdint>

namespace ambrix {

// Registers both callbacks with the library. Every program calls it once
// at start.
void HostCallbacksRegister();

// The message callback itself: CP932 text and caption, the library's
// TOVRIN_MB_* flags; returns the usual button numbers (1 OK, 2 Cancel,
// 6 Yes, 7 No).
int32_t HostMessage(const char* text, const char* caption, int32_t flags);

}  // namespace ambrix

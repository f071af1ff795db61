// The library's side of the host callbacks: its message boxes and its
// message pump. The library never shows a window itself.
#pragma once

#include <cstdint>
#include <string_view>

namespace tovrin {

// Shows a message through the host (CP932 text, caption "Tovrin32"), or
// writes it to standard error when no host is registered. Returns the
// host's answer, 0 without a host.
int32_t ShowLibMessage(std::string_view cp932Text, int32_t flags);

// As ShowLibMessage, once per report job: a message a page builder would
// give for each page of a long period is said on the first only, until
// ForgetJobMessages (a new job says it again).
int32_t ShowLibMessageOncePerJob(std::string_view cp932Text, int32_t flags);
void ForgetJobMessages();

// Lets the host run its pending events (timers, a Cancel button).
void PumpHostEvents();

}  // namespace tovrin

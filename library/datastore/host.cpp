// Host callbacks: registration (exported) and use inside the library.
#include "host.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

#include "codec.h"
#include "literals.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

// Hands the library's messages and event pumping to functions the host registers, with standard
// error as the fallback for messages. One mutex guards both the registered callbacks and the set
// of messages already said. Callbacks are copied under it and called after its release.
struct HostCallbacks {
    TovrinMessageFn message = nullptr;
    TovrinPumpFn pump = nullptr;
    void* context = nullptr;
};

std::mutex& HostMutex() {
    static std::mutex m;
    return m;
}

HostCallbacks& Host() {
    static HostCallbacks h;
    return h;
}

// The messages of the running job said once.
std::set<std::string>& JobMessagesSaid() {
    static std::set<std::string> said;
    return said;
}

// Returns a copy so that the host's function runs unlocked; one that registers callbacks again
// would otherwise deadlock on this non-recursive mutex.
HostCallbacks Snapshot() {
    std::lock_guard lock(HostMutex());
    return Host();
}

}  // namespace

int32_t ShowLibMessage(std::string_view cp932Text, int32_t flags) {
    HostCallbacks h = Snapshot();
    // A view need not end in a null, which c_str() guarantees.
    std::string text(cp932Text);
    if (h.message) return h.message(text.c_str(), lit::Cp932(lit::kLibraryCaption).c_str(), flags, h.context);
    std::fprintf(stderr, "%s: %s\n", std::string(lit::kLibraryCaption).c_str(), Cp932ToUtf8Lossy(text).c_str());
    return 0;
}

int32_t ShowLibMessageOncePerJob(std::string_view cp932Text, int32_t flags) {
    {
        // Released before ShowLibMessage, whose Snapshot locks the same mutex.
        std::lock_guard lock(HostMutex());
        if (!JobMessagesSaid().emplace(cp932Text).second) return 0;
    }
    return ShowLibMessage(cp932Text, flags);
}

void ForgetJobMessages() {
    std::lock_guard lock(HostMutex());
    JobMessagesSaid().clear();
}

void PumpHostEvents() {
    HostCallbacks h = Snapshot();
    if (h.pump) h.pump(h.context);
}

}  // namespace tovrin

extern "C" TOVRIN32_API void SetHostCallbacks(TovrinMessageFn message, TovrinPumpFn pump, void* context) {
    std::lock_guard lock(tovrin::HostMutex());
    // Replaced together, so no snapshot pairs a function with another registration's context.
    tovrin::Host() = {message, pump, context};
}

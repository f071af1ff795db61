// Host callbacks: registration (exported) and use inside the library.
#include "host.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

#include "codec.h"
#include "literals.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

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

HostCallbacks Snapshot() {
    std::lock_guard lock(HostMutex());
    return Host();
}

}  // namespace

int32_t ShowLibMessage(std::string_view cp932Text, int32_t flags) {
    HostCallbacks h = Snapshot();
    std::string text(cp932Text);
    if (h.message) return h.message(text.c_str(), lit::Cp932(lit::kLibraryCaption).c_str(), flags, h.context);
    std::fprintf(stderr, "%s: %s\n", std::string(lit::kLibraryCaption).c_str(), Cp932ToUtf8Lossy(text).c_str());
    return 0;
}

void PumpHostEvents() {
    HostCallbacks h = Snapshot();
    if (h.pump) h.pump(h.context);
}

}  // namespace tovrin

extern "C" TOVRIN32_API void SetHostCallbacks(TovrinMessageFn message, TovrinPumpFn pump, void* context) {
    std::lock_guard lock(tovrin::HostMutex());
    tovrin::Host() = {message, pump, context};
}

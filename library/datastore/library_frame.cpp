// The library frame: load and unload, the shared state, the re-entrancy
// guard, the cancel flag, the progress counters and the message pump.
#include <cerrno>

#include "host.h"
#include "library_state.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

std::atomic<bool> g_busy{false};

}  // namespace

LibraryState& State() {
    static LibraryState state;
    return state;
}

ExclusiveCall::ExclusiveCall() : owned_(!g_busy.exchange(true, std::memory_order_acquire)) {}

ExclusiveCall::~ExclusiveCall() {
    if (owned_) g_busy.store(false, std::memory_order_release);
}

ListColumn* CopyDataKey(ListColumn* request, const DataKey* key) {
    if (!request || !key) return request;
    request->station = key->station;
    request->category = key->category;
    request->periodType = key->periodType;
    request->kind = key->kind;
    request->start = {key->startYear, key->startMonth, key->startDay, key->startHour, key->startFifth};
    request->end = {key->endYear, key->endMonth, key->endDay, key->endHour, key->endFifth};
    return request;
}

namespace {

__attribute__((constructor)) void OnLibraryLoad() {
    State().attached.store(1);
    errno = 0;
}

// Unloading stops a running job after its current page.
__attribute__((destructor)) void OnLibraryUnload() {
    State().cancel.store(1);
    errno = 0;
}

}  // namespace
}  // namespace tovrin

using tovrin::State;

extern "C" {

TOVRIN32_API int32_t WEP(int32_t) {
    State().cancel.store(1);
    return 0;
}

TOVRIN32_API int32_t RetCtrlWindows(void) {
    tovrin::PumpHostEvents();
    return 1;
}

TOVRIN32_API void MirovantCancel(void) { State().cancel.store(1); }

TOVRIN32_API int16_t ProgressStatus(void) { return State().progress.load(); }

TOVRIN32_API int16_t OutPutListMax(void) { return State().outputCount.load(); }

// No progress text is ever set, so the caller always gets an empty text.
TOVRIN32_API char* ProgressMsg(char* out) {
    if (out) out[0] = '\0';
    return out;
}

TOVRIN32_API int32_t UseDataSet(int16_t kind, int32_t a, int32_t b) {
    tovrin::ExclusiveCall call;
    if (!call) return TOVRIN_BUSY;
    auto& s = State();
    if (kind == 0) {
        s.useDataSet[0] = b;
        s.useDataSet[1] = a;
    } else if (kind == 10) {
        s.useDataSet[1] = a;
    }
    return 0;
}

}  // extern "C"

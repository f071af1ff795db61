// The library-wide state: one shared request, the job records, the status
// mode, the cancel flag and the progress counters. Everything here is zero
// when the library is loaded. The library is not re-entrant, and
// ExclusiveCall is how an export claims it.
#pragma once

#include <atomic>
#include <cstdint>

#include "control_record.h"
#include "job_file.h"
#include "list_column.h"

namespace tovrin {

struct LibraryState {
    ListColumn request;
    JobCtlHeader jobHeader;
    JobCtlRecord job;
    // The station control file last read or written through the exports;
    // WriteStaDataA keeps its fields that a StationRecord does not carry.
    ControlRecord control;
    // 0 at load; the listing engine sets it from the job's mode. With 2 or
    // more the flagged values 991-993 and 999 count as measurements.
    std::atomic<int32_t> statusMode{0};
    std::atomic<int32_t> cancel{0};
    std::atomic<int32_t> attached{0};
    std::atomic<int16_t> progress{0};
    std::atomic<int16_t> outputCount{0};
    int32_t useDataSet[2] = {0, 0};  // stored by UseDataSet, read by nothing
};

LibraryState& State();

inline int32_t StatusMode() { return State().statusMode.load(std::memory_order_relaxed); }

// Claims the library for one export call. A second call while one runs, from
// another thread or from an event handler run by the message pump, does not
// get it and must return TOVRIN_BUSY (or its own refusal) at once.
class ExclusiveCall {
public:
    ExclusiveCall();
    ~ExclusiveCall();
    ExclusiveCall(const ExclusiveCall&) = delete;
    ExclusiveCall& operator=(const ExclusiveCall&) = delete;
    explicit operator bool() const { return owned_; }

private:
    bool owned_;
};

}  // namespace tovrin

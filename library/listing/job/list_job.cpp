// Job set-up and release of the listing engine: the work tables, the
// defaults of the two records, today's date and the calculation-mode item
// list. The files are read by report_menus.cpp and list_options_reader.cpp.
#include <algorithm>
#include <ctime>
#include <new>

#include "job/list_job.h"

namespace tovrin {
namespace {

// A caller's monthly record holds at most this many values, as a data file
// holds at most this many items.
constexpr int32_t kMaxRecordValues = 1000;
constexpr int32_t kMaxReportItems = 19;

JobDate Today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return {};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// Calculation mode: [0] N values per record, [1] m items, [2..] the numbers.
// A record length that no data file can have leaves no items; m is kept
// within N and within the report's item list.
void TakeCalcItems(ListJobState& job) {
    job.calcValueCount = 0;
    job.calcItemCount = 0;
    job.calcItemNumbers = nullptr;
    if (!job.calcItems) return;
    int32_t n = job.calcItems[0];
    int32_t m = job.calcItems[1];
    if (n < 0 || n > kMaxRecordValues) return;
    job.calcValueCount = n;
    job.calcItemCount = m < 0 ? 0 : std::min({m, n, kMaxReportItems});
    job.calcItemNumbers = job.calcItems + 2;
}

}  // namespace

ListJobState& ListJob() {
    static ListJobState state;
    return state;
}

const char* ColumnName(int32_t n) {
    const ListJobState& job = ListJob();
    if (!job.names || n < 1 || n > kColumnNames) return nullptr;
    return job.names->names[n - 1];
}

bool StoreCalcResult(int64_t offset, double value) {
    ListJobState& job = ListJob();
    if (!job.calcResult || offset < 0 || job.resultIndex < 0) return false;
    const int64_t place = job.resultIndex + offset;
    if (place < 0 || static_cast<uint64_t>(place) >= job.calcResultSize) return false;
    job.calcResult[place] = value;
    return true;
}

void AdvanceCalcResult(int64_t n) {
    ListJobState& job = ListJob();
    // Held far below the range of the index, so no sum can overflow.
    constexpr int64_t kFar = int64_t{1} << 40;
    job.resultIndex = std::clamp<int64_t>(job.resultIndex + std::clamp<int64_t>(n, -kFar, kFar), -kFar, kFar);
}

int32_t InitListJob(OutPutList& list, ListCondition& condition) {
    ListJobState& job = ListJob();
    try {
        job.workTable.assign(kWorkTableSize, 0);
        job.names.emplace();
    } catch (const std::bad_alloc&) {
        return 10;
    }
    job.workPosition = 0;
    job.refusal = 0;
    list = OutPutList{};
    condition = ListCondition{};
    list.groupCount = kReportGroups;
    list.periodCount = kPeriodTypes;
    job.today = Today();
    condition.hourWindow[0] = -1;
    condition.filter = FiltersOff();
    ReadMenuFiles(list);
    if (int32_t code = ReadListOption(list, condition); code != 0) return code;
    if (job.useCalc) TakeCalcItems(job);
    return 0;
}

void RefuseReport(int32_t code) {
    ListJobState& job = ListJob();
    if (job.refusal == 0) job.refusal = code;
}

void FreeListJob(OutPutList& list, ListCondition& condition) {
    list = OutPutList{};
    condition = ListCondition{};
    ListJobState& job = ListJob();
    job.workTable.clear();
    job.workTable.shrink_to_fit();
    job.workPosition = 0;
    job.names.reset();
    job.calcValueCount = 0;
    job.calcItemCount = 0;
    job.calcItemNumbers = nullptr;
}

void CheckStationPositions(OutPutList& list, int32_t loadedStations) {
    for (StationSet& set : list.sets)
        for (int32_t& place : set.station)
            if (place < 0 || place >= loadedStations) place = -1;
}

}  // namespace tovrin

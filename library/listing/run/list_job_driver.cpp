// The listing job driver and the PrintOutJob export; see list_job_driver.h.
#include "run/list_job_driver.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <string>

#include "damaged_files.h"
#include "dates.h"
#include "day_blocks.h"
#include "draw/draw_file.h"
#include "job/engine_text.h"
#include "file_resolver.h"
#include "host.h"
#include "library_state.h"
#include "draw/list_page.h"
#include "job/page_dispatch.h"
#include "job/report_setup.h"
#include "layout/layout_interpreter.h"
#include "literals.h"
#include "road_table.h"
#include "station_control.h"
#include "table_files.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

constexpr int32_t kMaxCalcValues = 1000;  // a record holds no more values than a data file items

// The job's work buffers, obtained at its start and released at its end.
struct JobBuffers {
    std::unique_ptr<std::array<ListColumn, kListColumns>> columns;
    std::unique_ptr<std::array<ControlRecord, kStationArraySize>> stations;
    std::unique_ptr<OutPutList> list;
    std::unique_ptr<ListCondition> condition;
    std::unique_ptr<ListReport> report;

    bool Obtain() {
        columns.reset(new (std::nothrow) std::array<ListColumn, kListColumns>());
        if (columns) stations.reset(new (std::nothrow) std::array<ControlRecord, kStationArraySize>());
        if (stations) list.reset(new (std::nothrow) OutPutList());
        if (list) condition.reset(new (std::nothrow) ListCondition());
        if (condition) report.reset(new (std::nothrow) ListReport());
        return report != nullptr;
    }
};

void Pump() { PumpHostEvents(); }

bool ValidDay(const DatePoint& d) {
    return IsValidYear(d.year) && IsValidMonth(d.month) && d.day >= 1 && d.day <= DaysInMonth(d.year, d.month);
}

// Days of a period, both ends included; 0 when it does not exist or runs
// backwards.
int64_t PeriodLength(const DatePoint& start, const DatePoint& end) {
    if (!ValidDay(start) || !ValidDay(end)) return 0;
    const int64_t days =
        int64_t{DateCount(end.year, end.month, end.day)} - DateCount(start.year, start.month, start.day) + 1;
    return std::max<int64_t>(days, 0);
}

// Keeps the six arguments for the job: the switches, the arrays and the
// list-options path.
void KeepArguments(const ListingJobArguments& a) {
    ListJobState& job = ListJob();
    job.useCalc = a.useCalc;
    job.noDraw = a.noDraw;
    // N and m are read from the first two values; a shorter list has none.
    const bool items = a.useCalc && a.calcItems.size() >= 2;
    job.calcItems = items ? a.calcItems.data() : nullptr;
    job.calcData = a.useCalc ? a.calcData : nullptr;
    job.calcResult = nullptr;
    job.calcResultSize = 0;
    job.resultIndex = 0;
    job.listOptPath = a.listOptPath;
    DrawWriter().noDraw = a.noDraw;
    CalcJobData& calc = CalcJob();
    calc = CalcJobData{};
    calc.useCalc = a.useCalc;
    if (items) calc.itemList = a.calcItems;
}

// The item list as InitListJob took it, held within the caller's array.
void HoldCalcItems(const ListingJobArguments& a) {
    ListJobState& job = ListJob();
    const auto room =
        static_cast<int32_t>(std::min<size_t>(a.calcItems.size() > 2 ? a.calcItems.size() - 2 : 0, kMaxCalcValues));
    job.calcValueCount = std::min(job.calcValueCount, room);
    job.calcItemCount = std::min(job.calcItemCount, job.calcValueCount);
}

// Calculation mode: the data start at the report period's first day, and
// the arrays reach as far as the caller said, or as far as the room asked
// for that period.
void BindCalcArrays(const ListingJobArguments& a, const OutPutList& list, int32_t r) {
    CalcJobData& calc = CalcJob();
    ListJobState& job = ListJob();
    calc.start = list.periods[2 * r];
    if (!a.useCalc) return;
    const int64_t days = PeriodLength(list.periods[2 * r], list.periods[2 * r + 1]);
    const size_t dataSize = a.calcDataSize ? *a.calcDataSize : CalcDataRoom(days, job.calcValueCount);
    calc.hourData = a.calcData ? std::span<const int16_t>(a.calcData, dataSize) : std::span<const int16_t>();
    if (a.noDraw && a.calcResult) {
        job.calcResult = a.calcResult;
        job.calcResultSize = a.calcResultSize ? *a.calcResultSize : CalcResultRoom(days);
    }
}

// Nothing of the job stays behind but its pages and the counters.
void ForgetArguments() {
    ListJobState& job = ListJob();
    job.useCalc = false;
    job.noDraw = false;
    job.calcItems = nullptr;
    job.calcData = nullptr;
    job.calcResult = nullptr;
    job.calcResultSize = 0;
    job.resultIndex = 0;
    job.listOptPath.reset();
    DrawWriter().noDraw = false;
    CalcJob() = CalcJobData{};
}

bool AnyMenuFile() {
    for (int n = 1; n <= kReportGroups; ++n)
        if (ResolveFile(MakeScwFname("menu" + std::to_string(n)))) return true;
    return false;
}

// The layout of the page, when the definition has one at the page's index.
const LayoutRecord* PageLayout(const ListReport& report) {
    const int32_t i = report.layoutIndex;
    if (i < 0 || i >= kLayouts) return nullptr;
    const LayoutRecord& layout = report.layouts[i];
    if (layout.slot == -1 && layout.report == -1) return nullptr;  // no F line made it
    return &layout;
}

const char* PageLayoutName(const ListReport& report) {
    const int32_t first = report.layoutFirstName[report.layoutIndex];
    return first >= 0 && first < kLayoutNames ? report.layoutNames[first] : "";
}

class JobRun {
public:
    JobRun(const ListingJobArguments& a, JobBuffers& b) : a_(a), b_(b) {}
    int32_t Run();

private:
    int32_t RunReport(int32_t g, int32_t e, int32_t r);
    int32_t RunPages(int32_t g, int32_t r, int32_t b);

    std::span<ListColumn, kListColumns> Columns() { return *b_.columns; }

    const ListingJobArguments& a_;
    JobBuffers& b_;
    int32_t pagesRun_ = 0;  // pages handed to builders in this job
};

int32_t JobRun::Run() {
    OutPutList& list = *b_.list;
    LibraryState& state = State();
    Pump();

    if (int32_t code = InitListJob(list, *b_.condition); code != 0) return code;
    if (a_.useCalc) HoldCalcItems(a_);
    ListPage().stampMonth = ListJob().today.month;
    ListPage().stampDay = ListJob().today.day;
    Pump();

    if (ReadJobStations(*b_.stations) < 0) return kJobNoControlFile;
    const auto loaded = static_cast<int32_t>(
        std::count_if(b_.stations->begin(), b_.stations->end(), [](const ControlRecord& c) { return c.loaded == 0; }));
    CheckStationPositions(list, loaded);
    Pump();

    std::fill(std::begin(list.passWords), std::end(list.passWords), 0);
    const int32_t outputs = CountOutPutList(list);
    if (outputs <= 0) return -outputs;
    state.outputCount.store(static_cast<int16_t>(std::min<int32_t>(outputs, INT16_MAX)));
    // Reports name their definitions through the menus: without any menu no
    // report can run, and the old pages stay.
    if (!AnyMenuFile()) return kJobNoMenu;
    Pump();

    // A run that draws nothing leaves the pages of an earlier report run to
    // the preview that may still show them.
    if (!DrawWriter().noDraw) DeleteDrawPages();
    Pump();
    state.cancel.store(0);

    const int32_t groups = std::clamp(list.groupCount, 0, kReportGroups);
    for (int32_t g = 0; g < groups; ++g) {
        const int32_t entries = std::clamp(list.entryCounts[g], 0, kGroupEntries);
        for (int32_t e = 0; e < entries; ++e) {
            const int32_t periods = std::clamp(list.periodCount, 0, kPeriodTypes);
            for (int32_t r = 0; r < periods; ++r)
                if (int32_t code = RunReport(g, e, r); code != kJobDone) return code;
        }
    }
    return kJobDone;
}

int32_t JobRun::RunReport(int32_t g, int32_t e, int32_t r) {
    OutPutList& list = *b_.list;
    ListReport& report = *b_.report;
    list.passCount = 1;
    // A definition without its own pass words must not run on those of the
    // report before it.
    std::fill(std::begin(list.passWords), std::end(list.passWords), 0);
    // The count is read again after each pass: the set-up may raise it.
    for (int32_t b = 0; b < list.passCount; ++b) {
        BindCalcArrays(a_, list, r);
        report = ListReport{};
        State().statusMode.store(TruncToInt32(State().job.mode));
        report.entry = e;
        report.group = g;
        report.list = &list;
        report.stations = b_.stations->data();
        Pump();

        if (list.Entry(g, e).run[r] != 1) continue;
        if (SetupListReport(Columns(), report, *b_.condition, r, b) == 0) continue;
        if (b == 0) State().progress.fetch_add(1);
        if (NextListPage(Columns(), report, *b_.condition, r, b) == 0) continue;
        // Every page of the period follows the first: a period that gives
        // more pages than the job may still make is refused now, not after
        // minutes of pages that would all be thrown away.
        if (report.periodPages > int64_t{DrawWriter().pageLimit} - pagesRun_) {
            ShowLibMessage(lit::Cp932(lit::kPeriodTooManyPages) + std::to_string(report.periodPages) +
                               lit::Cp932(lit::kPageLimitOpen) + std::to_string(DrawWriter().pageLimit) +
                               lit::Cp932(lit::kPageLimitClose),
                           TOVRIN_MB_OK);
            return kJobReportTooLarge;
        }
        if (int32_t code = RunPages(g, r, b); code != kJobDone) return code;
    }
    return kJobDone;
}

// The pages from number first on, which a refused layout left half drawn.
void DropPagesFrom(int32_t first) {
    DrawWriterState& w = DrawWriter();
    for (int32_t n = std::max(first, 1); n <= w.pageCounter; ++n) {
        std::error_code ec;
        std::filesystem::remove(DrawPagePath(n), ec);
    }
    w.pageCounter = std::min(w.pageCounter, std::max(first - 1, 0));
}

int32_t JobRun::RunPages(int32_t g, int32_t r, int32_t b) {
    OutPutList& list = *b_.list;
    ListReport& report = *b_.report;
    do {
        // Pages with nothing drawn are dropped, so the page files alone do
        // not bound a run of empty pages.
        if (++pagesRun_ > DrawWriter().pageLimit) return kJobTooManyPages;
        LayoutState().refused = false;
        const int32_t firstPage = DrawWriter().pageCounter + 1;
        if (int32_t code = CheckTableFiles(report); code != 0) return code;
        ListJob().resultIndex = 0;
        const LayoutRecord* layout = PageLayout(report);
        ListPageValues& page = ListPage();
        // A page without a layout has no builder; it stays empty and goes.
        page.orientation = layout ? report.orientation[report.layoutIndex] : 0;
        page.slot = layout ? layout->slot : -1;
        page.report = layout ? layout->report : -1;
        page.groupValue = list.groupValues[g];
        BeginListPage();
        Pump();
        DispatcherOfSlot(page.slot)(page.report, Columns(), report);
        Pump();
        CloseListPage();
        MonthDataHold::PageDone();
        Pump();
        if (LayoutState().refused) {
            DropPagesFrom(firstPage);
            return kJobLayoutTooLong;
        }
        if (DrawWriter().writeFailed) return kJobPageNotWritten;
        if (DrawWriter().pageLimitReached) return kJobTooManyPages;
        if (State().cancel.load() == 1) return kJobCancelled;
        if (ListJob().refusal != 0) return ListJob().refusal;
        if (report.pageLevel >= 0 && report.pageLevel < kLoopLevels) ++report.levels[report.pageLevel].current;
    } while (NextListPage(Columns(), report, *b_.condition, r, b) != 0);
    return kJobDone;
}

}  // namespace

size_t CalcDataRoom(int64_t days, int32_t n) {
    if (days <= 0 || n <= 0) return 0;
    return static_cast<size_t>(days) * 24u * static_cast<size_t>(n);
}

size_t CalcResultRoom(int64_t days) {
    const int64_t perDays = TOVRIN_CALC_RESULTS_PER_DAY * std::max<int64_t>(days, 0) + 1;
    return static_cast<size_t>(std::max<int64_t>(perDays, TOVRIN_CALC_RESULTS_MIN));
}

int32_t ReadJobStations(std::span<ControlRecord, kStationArraySize> stations) {
    std::fill(stations.begin(), stations.end(), ControlRecord{});
    const int32_t files = CountControlFiles();
    if (files < 1) return -1;
    int32_t count = 0;
    for (int32_t station = 1; station <= kMaxStation && count < files && count < kStationArraySize; ++station)
        if (ReadStationControl(station, stations[static_cast<size_t>(count)]) == 0) ++count;
    return 0;
}

int32_t CountOutPutList(const OutPutList& list) {
    if (list.sets[0].count == 0) return -kJobNoStation;
    if (list.groupCount < 1) return -kJobNoReport;
    int32_t count = 0;
    for (int32_t g = 0; g < std::min(list.groupCount, kReportGroups); ++g)
        for (int32_t r = 0; r < kPeriodTypes; ++r)
            for (int32_t e = 0; e < std::clamp(list.entryCounts[g], 0, kGroupEntries); ++e)
                if (list.entries[kGroupEntries * g + e].run[r] == 1) ++count;
    return count == 0 ? -kJobNoReport : count;
}

int32_t CheckTableFiles(const ListReport& report) {
    static constexpr struct {
        int32_t table;
        int32_t code;
    } kTables[] = {
        {kRoadTable, kJobNoRoadTable},       {kItemTable, kJobNoItemTable},       {kTimeTable, kJobNoTimeTable},
        {kHolidayTable, kJobNoHolidayTable}, {kScaleOptions, kJobNoScaleOptions},
    };
    for (const auto& t : kTables)
        if (!OpenTableFile(t.table)) return t.code;
    if (PageLayout(report) && !OpenFormatFile(PageLayoutName(report))) return kJobNoLayout;
    return 0;
}

int32_t RunListingJob(const ListingJobArguments& arguments) {
    LibraryState& state = State();
    state.outputCount.store(0);
    state.progress.store(0);
    state.cancel.store(0);
    // A damaged file the last job named is named again in this one, and so
    // is a message said once per job.
    ForgetDamagedFileNotices();
    ForgetJobMessages();
    int32_t result = kJobNoMemory;
    JobBuffers buffers;
    if (buffers.Obtain()) {
        KeepArguments(arguments);
        // Every page of the job takes road.tbt and each month of data as
        // the job first read them.
        RoadTableHold roadTable;
        MonthDataHold monthData;
        // Each page checks the job's tables again: a table found under
        // another spelling is opened under that spelling, not looked up.
        SpellingHold spellings;
        try {
            result = JobRun(arguments, buffers).Run();
        } catch (...) {
            // A job that cannot get what it needs to go on ends as one
            // without memory; the release below still runs.
            result = kJobNoMemory;
        }
        FreeListJob(*buffers.list, *buffers.condition);
        ForgetArguments();
    }
    return result;
}

}  // namespace tovrin

extern "C" TOVRIN32_API int32_t PrintOutJob(int16_t useCalc, int16_t noDraw, const int16_t* calcItems,
                                            const int16_t* calcData, double* calcResult, const char* listOptPath) {
    using namespace tovrin;
    ExclusiveCall call;
    if (!call) return TOVRIN_BUSY;
    ListingJobArguments a;
    a.useCalc = useCalc != 0;
    a.noDraw = noDraw != 0;
    if (a.useCalc && calcItems) {
        // The item list holds N and m, then N codes.
        const int32_t n = std::clamp<int32_t>(calcItems[0], 0, kMaxCalcValues);
        a.calcItems = std::span<const int16_t>(calcItems, static_cast<size_t>(n) + 2);
    }
    a.calcData = calcData;
    a.calcResult = calcResult;
    if (listOptPath) a.listOptPath = PathFromUtf8(listOptPath);
    return RunListingJob(a);
}

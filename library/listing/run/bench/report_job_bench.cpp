// The report engine on the sample job: one page of report 0 with the
// sample's data folder as it is, the same page with 20,000 other stations'
// monthly files beside it, and a run of many pages for the cost of each
// page after the first. The figures printed at the end are ratios and
// differences of times measured in this same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dates.h"
#include "file_resolver.h"
#include "library_state.h"
#include "testing/sample_job_test_support.h"
#include "tovrin32.h"

namespace {

namespace fs = std::filesystem;
using tovrin::testing::ListOptionLines;
using tovrin::testing::SampleFolder;

constexpr int kExtraFiles = 20000;

void SetFolder(char (&field)[1024], const fs::path& path) { tovrin::CopyToField(field, path.string() + "/"); }

// A work folder with the sample's work files and two data folders: the
// sample's own files, and the same with kExtraFiles more.
class EngineJob {
public:
    EngineJob() {
        root_ = fs::temp_directory_path() / ("ambrix-engine-bench-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Work");
        fs::create_directories(root_ / "Plain");
        fs::create_directories(root_ / "Crowded");
        for (const auto& entry : fs::directory_iterator(SampleFolder() / "Work01"))
            fs::copy_file(entry.path(), root_ / "Work" / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(SampleFolder() / "Data01")) {
            if (!entry.is_regular_file()) continue;
            fs::copy_file(entry.path(), root_ / "Plain" / entry.path().filename());
            fs::copy_file(entry.path(), root_ / "Crowded" / entry.path().filename());
        }
        // Stations 20 to 99 over the years 1980 to 2000, as a network's
        // folder holds them (the files are empty: only their names count).
        int made = 0;
        for (int station = 20; station <= 99 && made < kExtraFiles; ++station)
            for (int year = 1980; year <= 2020 && made < kExtraFiles; ++year)
                for (int month = 1; month <= 12 && made < kExtraFiles; ++month, ++made) {
                    char name[40];
                    std::snprintf(name, sizeof name, "%04d%02d.%02dR", year, month, station);
                    std::FILE* f = std::fopen((root_ / "Crowded" / name).c_str(), "wb");
                    if (f) std::fclose(f);
                }
        const auto lines = [] {
            std::vector<std::string> out;
            std::FILE* f = std::fopen((SampleFolder() / "List.opt").c_str(), "rb");
            std::string bytes;
            char buffer[4096];
            size_t n;
            while (f && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
            if (f) std::fclose(f);
            return tovrin::testing::SplitLines(bytes);
        }();
        master_ = lines;
        tovrin::JobCtlRecord& job = tovrin::State().job;
        job.mode = 2.0;
        SetFolder(job.baseFolder, root_ / "Work");
        SetFolder(job.workFolder, root_ / "Work");
        SetFolder(job.menuFolder, SampleFolder() / "Window");
        SetFolder(job.formatFolder, SampleFolder() / "Format");
    }
    ~EngineJob() { fs::remove_all(root_); }

    bool ready() const { return master_.size() == 928 && fs::exists(SampleFolder() / "Data01" / "200305.01R"); }

    // Report 0 of NO2 over the months from 2003/02 to the last month given.
    void WriteOptions(int lastMonth) {
        ListOptionLines o(master_);
        o.Period(1, "2003,2,1", "2003," + std::to_string(lastMonth) + "," + (lastMonth == 2 ? "28" : "30"));
        o.DataKind(0);
        o.Run(0, 0, 1, {2});
        Write(o);
    }
    // Report 0 of the ten items at five stations over the given number of
    // months from 2001/01: 50 pages a month.
    void WriteManyPages(int months) {
        ListOptionLines o(master_);
        const int lastYear = 2001 + (months - 1) / 12, lastMonth = (months - 1) % 12 + 1;
        o.Period(1, "2001,1,1",
                 std::to_string(lastYear) + "," + std::to_string(lastMonth) + "," +
                     std::to_string(tovrin::DaysInMonth(lastYear, lastMonth)));
        o.DataKind(0);
        o.Stations({0, 1, 2, 3, 4});
        o.Run(0, 0, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        Write(o);
    }
    // One menu entry of the air group at station 1 over the seven fiscal
    // years from 1998/04 (period type r).
    void WriteSevenYears(int entry, int r, std::initializer_list<int> values) {
        ListOptionLines o(master_);
        o.Period(r, "1998,4,1", "2005,3,31");
        o.DataKind(0);
        o.Stations({0});
        o.Run(0, entry, r, values);
        Write(o);
    }
    void UseData(bool crowded) {
        tovrin::JobCtlRecord& job = tovrin::State().job;
        const fs::path data = root_ / (crowded ? "Crowded" : "Plain");
        SetFolder(job.dataFolder, data);
        SetFolder(job.stationFolder, data);
    }
    int Pages() const {
        int n = 0;
        while (fs::exists(root_ / "Work" / tovrin::DrawPageName(n + 1))) ++n;
        return n;
    }

private:
    void Write(const ListOptionLines& o) {
        tovrin::testing::WriteBytes(root_ / "Work" / "List.opt", tovrin::testing::JoinLines(o.lines()));
    }
    fs::path root_;
    std::vector<std::string> master_;
};

EngineJob& Job() {
    static EngineJob job;
    return job;
}

void RunJob(benchmark::State& state, bool crowded, int lastMonth) {
    EngineJob& job = Job();
    if (!job.ready()) {
        state.SkipWithError("sample data files not made (scripts/setup runs sample_convert)");
        return;
    }
    job.UseData(crowded);
    job.WriteOptions(lastMonth);
    int16_t placeholder = 0;
    double result = 0.0;
    for (auto _ : state)
        if (PrintOutJob(0, 0, &placeholder, &placeholder, &result, nullptr) != 0) state.SkipWithError("job failed");
    state.counters["pages"] = job.Pages();
}

void RunWritten(benchmark::State& state) {
    int16_t placeholder = 0;
    double result = 0.0;
    for (auto _ : state)
        if (PrintOutJob(0, 0, &placeholder, &placeholder, &result, nullptr) != 0) state.SkipWithError("job failed");
    state.counters["pages"] = Job().Pages();
}

// The cost of a page as a job grows from 50 to 2,400 pages.
void BM_ManyPages(benchmark::State& state) {
    EngineJob& job = Job();
    if (!job.ready()) {
        state.SkipWithError("sample data files not made (scripts/setup runs sample_convert)");
        return;
    }
    job.UseData(false);
    job.WriteManyPages(static_cast<int>(state.range(0)));
    RunWritten(state);
}
BENCHMARK(BM_ManyPages)->Arg(1)->Arg(12)->Arg(24)->Arg(48)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The statistics of seven fiscal years, repeated with the month files in
// the cache: the standards table (report 4) and the correlation of NO, NO2
// and NOx (report 10); scripts/bench sets pandas on the same values beside.
void BM_StandardsSevenYears(benchmark::State& state) {
    EngineJob& job = Job();
    if (!job.ready()) {
        state.SkipWithError("sample data files not made (scripts/setup runs sample_convert)");
        return;
    }
    job.UseData(false);
    job.WriteSevenYears(4, 2, {0});
    RunWritten(state);
}
void BM_CorrelationSevenYears(benchmark::State& state) {
    EngineJob& job = Job();
    if (!job.ready()) {
        state.SkipWithError("sample data files not made (scripts/setup runs sample_convert)");
        return;
    }
    job.UseData(false);
    job.WriteSevenYears(11, 1, {1, 2, 3, 15, 20, 21});
    RunWritten(state);
}
BENCHMARK(BM_StandardsSevenYears)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CorrelationSevenYears)->Unit(benchmark::kMillisecond);

void BM_OnePagePlain(benchmark::State& state) { RunJob(state, false, 2); }
void BM_OnePageCrowded(benchmark::State& state) { RunJob(state, true, 2); }
void BM_SevenPagesPlain(benchmark::State& state) { RunJob(state, false, 8); }
BENCHMARK(BM_OnePagePlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnePageCrowded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SevenPagesPlain)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Plain text: the figures are read from a terminal and from logs alike.
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                // Of repetitions, the best.
                const std::string name = run.benchmark_name();
                const double t = run.GetAdjustedCPUTime();
                if (!times.count(name) || t < times[name]) times[name] = t;
                auto pages = run.counters.find("pages");
                if (pages != run.counters.end()) pageCounts[run.benchmark_name()] = pages->second.value;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times, pageCounts;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto& t = reporter.times;
    auto& p = reporter.pageCounts;
    if (t.count("BM_OnePagePlain") && t.count("BM_OnePageCrowded")) {
        const double ratio = t["BM_OnePageCrowded"] / t["BM_OnePagePlain"];
        std::printf("engine, one page, %d extra files / plain sample: %.2f (limit 1.2) %s\n", kExtraFiles, ratio,
                    ratio <= 1.2 ? "met" : "NOT MET");
    }
    if (t.count("BM_OnePagePlain") && t.count("BM_SevenPagesPlain") && p["BM_SevenPagesPlain"] > 1) {
        const double extra = p["BM_SevenPagesPlain"] - 1;
        const double perPage = (t["BM_SevenPagesPlain"] - t["BM_OnePagePlain"]) / extra;
        std::printf("engine, cost per extra page: %.2f ms (limit 2) %s\n", perPage, perPage <= 2.0 ? "met" : "NOT MET");
    }
    const auto perPage = [&](const char* months) {
        const std::string name = std::string("BM_ManyPages/") + months + "/iterations:1/repeats:3";
        return t.count(name) && p[name] > 0 ? t[name] / p[name] : 0.0;
    };
    if (perPage("1") > 0 && perPage("48") > 0) {
        std::printf("engine, cost per page, %s pages: %.2f ms, %s pages: %.2f ms, %s pages: %.2f ms, %s pages: %.2f ms\n",
                    "50", perPage("1"), "600", perPage("12"), "1200", perPage("24"), "2400", perPage("48"));
        const double ratio = perPage("48") / perPage("1");
        std::printf("engine, cost per page, 2400-page job / 50-page job: %.2f (limit 1.2) %s\n", ratio,
                    ratio <= 1.2 ? "met" : "NOT MET");
    }
    for (const char* name : {"BM_StandardsSevenYears", "BM_CorrelationSevenYears"})
        if (t.count(name)) std::printf("%s: %.2f ms, %.0f pages\n", name, t[name], p[name]);
    std::printf("folder listings taken: %llu\n", static_cast<unsigned long long>(tovrin::FolderScanCount()));
    return 0;
}

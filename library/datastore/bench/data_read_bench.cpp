// Reading one item for a whole year per station through ReadDBSinceA,
// against reading the same monthly files' bytes whole into memory. The
// figure is the ratio of the two times; the export should stay within a
// small multiple of the raw read because it opens each month's file once
// per call and reads its days in one piece.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "atomic_file.h"
#include "dates.h"
#include "library_state.h"
#include "little_endian.h"
#include "monthly_file.h"
#include "text_utils.h"
#include "tovrin32.h"

namespace {

namespace fs = std::filesystem;

constexpr int kStations = 5;
constexpr int kYear = 2001;
constexpr int kItem = 4;

// A generated job: five stations, twelve months of the 76 default items.
class GeneratedJob {
public:
    GeneratedJob() {
        folder_ = fs::temp_directory_path() / ("ambrix-bench-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        const auto& codes = tovrin::kDefaultItemList;
        const size_t n = codes.size();
        for (int station = 1; station <= kStations; ++station) {
            for (int month = 1; month <= 12; ++month) {
                const int days = tovrin::DaysInMonth(kYear, month);
                std::string bytes(2 + 2 * n * (1 + 24 * static_cast<size_t>(days)), '\0');
                auto* p = reinterpret_cast<unsigned char*>(bytes.data());
                tovrin::StoreLE16(p, static_cast<int16_t>(n));
                for (size_t i = 0; i < n; ++i) tovrin::StoreLE16(p + 2 + 2 * i, codes[i]);
                unsigned char* r = p + 2 + 2 * n;
                for (int record = 0; record < 24 * days; ++record)
                    for (size_t i = 0; i < n; ++i, r += 2)
                        tovrin::StoreLE16(r, static_cast<int16_t>((record * 7 + static_cast<int>(i) * 13) % 900));
                char name[16];
                std::snprintf(name, sizeof name, "%04d%02d.%02dR", kYear, month, station);
                files_.push_back(folder_ / name);
                tovrin::WriteFileAtomically(files_.back(), bytes);
            }
        }
        tovrin::CopyToField(tovrin::State().job.dataFolder, folder_.string());
    }
    ~GeneratedJob() { fs::remove_all(folder_); }
    const std::vector<fs::path>& files() const { return files_; }

private:
    fs::path folder_;
    std::vector<fs::path> files_;
};

GeneratedJob& Job() {
    static GeneratedJob job;
    return job;
}

void BM_ReadDBSinceYear(benchmark::State& state) {
    Job();
    std::vector<int16_t> out(366 * 24);
    for (auto _ : state) {
        for (int station = 1; station <= kStations; ++station) {
            DataKey key{};
            key.station = static_cast<int16_t>(station);
            key.kind = 0;
            key.startYear = kYear;
            key.startMonth = 1;
            key.startDay = 1;
            key.endYear = kYear;
            key.endMonth = 12;
            key.endDay = 31;
            if (ReadDBSinceA(out.data(), kItem, &key) != 0) state.SkipWithError("ReadDBSinceA failed");
            benchmark::DoNotOptimize(out.data());
        }
    }
}
BENCHMARK(BM_ReadDBSinceYear)->Unit(benchmark::kMicrosecond);

void BM_RawReadOfTheSameFiles(benchmark::State& state) {
    const auto& files = Job().files();
    std::vector<unsigned char> bytes;
    for (auto _ : state) {
        for (const fs::path& path : files) {
            int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            struct stat st {};
            if (fd < 0 || ::fstat(fd, &st) != 0) {
                state.SkipWithError("cannot open a generated file");
                if (fd >= 0) ::close(fd);
                break;
            }
            bytes.resize(static_cast<size_t>(st.st_size));
            if (::read(fd, bytes.data(), bytes.size()) != st.st_size) state.SkipWithError("short read");
            ::close(fd);
            benchmark::DoNotOptimize(bytes.data());
        }
    }
}
BENCHMARK(BM_RawReadOfTheSameFiles)->Unit(benchmark::kMicrosecond);

// Prints as usual and keeps each benchmark's time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto exported = reporter.times.find("BM_ReadDBSinceYear");
    auto raw = reporter.times.find("BM_RawReadOfTheSameFiles");
    if (exported == reporter.times.end() || raw == reporter.times.end() || raw->second <= 0) return 0;
    std::printf("ReadDBSinceA, 5 stations x 1 year: %.1f us\n", exported->second);
    std::printf("raw read of the same 60 files:     %.1f us\n", raw->second);
    std::printf("ratio (export / raw read):         %.2f\n", exported->second / raw->second);
    return 0;
}

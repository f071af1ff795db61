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

// Stations 1 to 5 get one year each, 60 files in all. Keep this below kLongStation: file names
// hold only year, month and station, so an overlap would put two sets of files under the same
// names.
constexpr int kStations = 5;
constexpr int kYear = 2001;
constexpr int kItem = 4;
// Station 6 holds eight years, kYear - 7 to kYear, for the daily figures.
constexpr int kLongStation = 6;
constexpr int kLongYears = 8;
// The nine items formed into daily figures.
constexpr int16_t kDailyItems[9] = {1, 2, 3, 4, 6, 8, 9, 10, 11};

// A generated job: five stations, twelve months of the 76 default items.
class GeneratedJob {
public:
    // The process id in the folder name keeps two runs at once apart, and the folder is emptied
    // first in case an earlier process with the same id left one behind.
    GeneratedJob() {
        folder_ = fs::temp_directory_path() / ("ambrix-bench-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (int station = 1; station <= kStations; ++station)
            for (int month = 1; month <= 12; ++month) files_.push_back(Make(station, kYear, month));
        for (int year = kYear - kLongYears + 1; year <= kYear; ++year)
            for (int month = 1; month <= 12; ++month) longFiles_.push_back(Make(kLongStation, year, month));
        // The library reads take no path, so this is what leads them to the generated files.
        // Benchmarks that go through the library therefore call Job() before their first read.
        tovrin::CopyToField(tovrin::State().job.dataFolder, folder_.string());
    }
    ~GeneratedJob() { fs::remove_all(folder_); }
    const std::vector<fs::path>& files() const { return files_; }
    const std::vector<fs::path>& longFiles() const { return longFiles_; }

private:
    // Layout: a 16-bit item count n, n item codes, then one record of n values per hour. With 76
    // items and 31 days that is 2 + 152 * (1 + 744) = 113242 bytes.
    fs::path Make(int station, int year, int month) {
        const auto& codes = tovrin::kDefaultItemList;
        const size_t n = codes.size();
        const int days = tovrin::DaysInMonth(year, month);
        std::string bytes(2 + 2 * n * (1 + 24 * static_cast<size_t>(days)), '\0');
        auto* p = reinterpret_cast<unsigned char*>(bytes.data());
        tovrin::StoreLE16(p, static_cast<int16_t>(n));
        for (size_t i = 0; i < n; ++i) tovrin::StoreLE16(p + 2 + 2 * i, codes[i]);
        unsigned char* r = p + 2 + 2 * n;
        // Values repeat from run to run and stay within 0 to 899, so DailyFigures accepts them
        // all: record 1, item index 2 gives 7 + 26 = 33, and record 130, index 0 gives 910 % 900 =
        // 10.
        for (int record = 0; record < 24 * days; ++record)
            for (size_t i = 0; i < n; ++i, r += 2)
                tovrin::StoreLE16(r, static_cast<int16_t>((record * 7 + static_cast<int>(i) * 13) % 900));
        // A name such as "200101.01R" takes 10 characters and the terminator.
        char name[16];
        std::snprintf(name, sizeof name, "%04d%02d.%02dR", year, month, station);
        tovrin::WriteFileAtomically(folder_ / name, bytes);
        return folder_ / name;
    }

    fs::path folder_;
    // Ordered by station, then month. BM_RawReadOfStationOne relies on the first twelve being
    // station 1's.
    std::vector<fs::path> files_;
    // In calendar order, which the one-pass benchmark needs because it works out each file's first
    // day by adding up the days before it.
    std::vector<fs::path> longFiles_;
};

// The files are made on the first call, shared by the later ones and removed when the program
// exits normally. Calling this ahead of a timing loop keeps their creation out of the measured
// time.
GeneratedJob& Job() {
    static GeneratedJob job;
    return job;
}

// One call per station covers the whole year, so an iteration touches the same 60 files as
// BM_RawReadOfTheSameFiles.
void BM_ReadDBSinceYear(benchmark::State& state) {
    Job();
    // Room for the hours of a leap year, 8784; 2001 fills 8760 of them.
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

// The baseline for two ratios. Opening and sizing each file is timed along with the read, since
// the library has to open the files too.
void BM_RawReadOfTheSameFiles(benchmark::State& state) {
    const auto& files = Job().files();
    std::vector<unsigned char> bytes;
    for (auto _ : state) {
        for (const fs::path& path : files) {
            int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            struct stat st {};
            if (fd < 0 || ::fstat(fd, &st) != 0) {
                state.SkipWithError("cannot open a generated file");
                // Reached with an open descriptor when fstat was the call that failed.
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

// Reads the files whole, as a program that knows their layout would.
bool RawRead(const fs::path& path, std::vector<unsigned char>& bytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        if (fd >= 0) ::close(fd);
        return false;
    }
    // The caller's buffer keeps its capacity between files, so repeated reads seldom allocate.
    bytes.resize(static_cast<size_t>(st.st_size));
    // One read call must deliver the whole file; a shorter count is reported as failure, and the
    // buffer is then not to be used.
    const bool ok = ::read(fd, bytes.data(), bytes.size()) == st.st_size;
    ::close(fd);
    return ok;
}

DataKey Key(int station, int y0, int m0, int d0, int y1, int m1, int d1) {
    DataKey key{};
    key.station = static_cast<int16_t>(station);
    key.kind = 0;
    key.startYear = static_cast<int16_t>(y0);
    key.startMonth = static_cast<int16_t>(m0);
    key.startDay = static_cast<int16_t>(d0);
    key.endYear = static_cast<int16_t>(y1);
    key.endMonth = static_cast<int16_t>(m1);
    key.endDay = static_cast<int16_t>(d1);
    return key;
}

void BM_ReadDB1MonthYear(benchmark::State& state) {
    Job();
    // 744 is 31 days of 24 hours, the longest month.
    std::vector<int16_t> out(744);
    for (auto _ : state)
        for (int station = 1; station <= kStations; ++station)
            for (int month = 1; month <= 12; ++month) {
                DataKey key = Key(station, kYear, month, 1, kYear, month, 1);
                ReadDB1MonthA(&key, kItem, out.data());
                benchmark::DoNotOptimize(out.data());
            }
}
BENCHMARK(BM_ReadDB1MonthYear)->Unit(benchmark::kMicrosecond);

// Thirty months of station 1, of which only the twelve of kYear have files.
void BM_ReadDBSinceWithMissingMonths(benchmark::State& state) {
    Job();
    // Sized as if all thirty months had 31 days, 22320 hours; January 2000 to June 2002 needs 912
    // * 24 = 21888.
    std::vector<int16_t> out(31 * 24 * 30);
    for (auto _ : state) {
        // Station 1 has files for kYear alone. The long station would not do here, as it also has
        // files for the year before.
        DataKey key = Key(1, kYear - 1, 1, 1, kYear + 1, 6, 30);
        if (ReadDBSinceA(out.data(), kItem, &key) != 0) state.SkipWithError("ReadDBSinceA failed");
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ReadDBSinceWithMissingMonths)->Unit(benchmark::kMicrosecond);

// The baseline for the thirty-month read: only the twelve files that exist, so the ratio shows
// what the missing months add.
void BM_RawReadOfStationOne(benchmark::State& state) {
    std::vector<unsigned char> bytes;
    for (auto _ : state)
        for (int month = 0; month < 12; ++month) {
            if (!RawRead(Job().files()[static_cast<size_t>(month)], bytes)) state.SkipWithError("short read");
            benchmark::DoNotOptimize(bytes.data());
        }
}
BENCHMARK(BM_RawReadOfStationOne)->Unit(benchmark::kMicrosecond);

// Daily mean, maximum and count of valid hours of one item's hours.
struct DailyFigures {
    // Holds the running sum until Finish divides it by the count.
    std::vector<double> mean;
    std::vector<int16_t> max;
    std::vector<int16_t> count;
    void Add(size_t day, int16_t v) {
        // Values outside 0 to 990 count as invalid and touch none of the figures. Hours 10, 995
        // and 20 give a sum of 30, a count of 2, a maximum of 20 and, after Finish, a mean of 15.
        if (v < 0 || v > 990) return;
        mean[day] += v;
        if (count[day] == 0 || v > max[day]) max[day] = v;
        ++count[day];
    }
    // Call once, after the last Add; a second call would divide again. A day without valid hours
    // keeps mean 0, and only its count of 0 tells it from a real mean of 0.
    void Finish() {
        for (size_t d = 0; d < mean.size(); ++d)
            if (count[d] > 0) mean[d] /= count[d];
    }
};

// 1994 to 2001 include the leap years 1996 and 2000, so this gives 8 * 365 + 2 = 2922.
int LongDays() {
    int days = 0;
    for (int y = kYear - kLongYears + 1; y <= kYear; ++y) days += tovrin::IsLeapYear(y) ? 366 : 365;
    return days;
}

// Month after month, the nine items of each month read while its file is
// the one just read.
void BM_DailyFiguresThroughReadDBSince(benchmark::State& state) {
    Job();
    const int days = LongDays();
    std::vector<int16_t> out(31 * 24);
    for (auto _ : state) {
        // Built anew in each iteration, because Add accumulates. The raw version does the same, so
        // the cost falls on both sides of the ratio.
        std::vector<DailyFigures> figures(std::size(kDailyItems),
                                          {std::vector<double>(days), std::vector<int16_t>(days),
                                           std::vector<int16_t>(days)});
        size_t firstDay = 0;
        for (int year = kYear - kLongYears + 1; year <= kYear; ++year)
            for (int month = 1; month <= 12; ++month) {
                const int monthDays = tovrin::DaysInMonth(year, month);
                DataKey key = Key(kLongStation, year, month, 1, year, month, monthDays);
                for (size_t k = 0; k < std::size(kDailyItems); ++k) {
                    if (ReadDBSinceA(out.data(), kDailyItems[k], &key) != 0) state.SkipWithError("ReadDBSinceA failed");
                    // Stops at the month's own length: the buffer is shared, and after a shorter
                    // month its tail can still hold hours of an earlier one.
                    for (size_t h = 0; h < 24 * static_cast<size_t>(monthDays); ++h)
                        figures[k].Add(firstDay + h / 24, out[h]);
                }
                // Advances only after all nine items, which share the month's first day.
                firstDay += static_cast<size_t>(monthDays);
            }
        for (DailyFigures& f : figures) f.Finish();
        benchmark::DoNotOptimize(figures.data());
    }
}
BENCHMARK(BM_DailyFiguresThroughReadDBSince)->Unit(benchmark::kMicrosecond);

// Forms the same figures as the benchmark above, but reads each of the 96 files once and takes the
// nine items from that one buffer.
void BM_DailyFiguresRawOnePass(benchmark::State& state) {
    Job();
    const int days = LongDays();
    std::vector<unsigned char> bytes;
    for (auto _ : state) {
        std::vector<DailyFigures> figures(std::size(kDailyItems),
                                          {std::vector<double>(days), std::vector<int16_t>(days),
                                           std::vector<int16_t>(days)});
        size_t firstDay = 0;
        for (const fs::path& path : Job().longFiles()) {
            if (!RawRead(path, bytes)) state.SkipWithError("short read");
            const int32_t n = tovrin::LoadLE16(bytes.data());
            const std::vector<int16_t> codes(reinterpret_cast<const int16_t*>(bytes.data() + 2),
                                             reinterpret_cast<const int16_t*>(bytes.data() + 2) + n);
            // What remains after the count and codes, divided by the record size: (113242 - 2 -
            // 152) / 152 = 744 hours for 76 items and 31 days.
            const size_t records = (bytes.size() - 2 - 2 * static_cast<size_t>(n)) / (2 * static_cast<size_t>(n));
            const unsigned char* r = bytes.data() + 2 + 2 * n;
            for (size_t k = 0; k < std::size(kDailyItems); ++k) {
                // The column is looked up in each file's own code list, once per item rather than
                // once per hour.
                const int32_t column = tovrin::FindItem(kDailyItems[k], n, codes.data());
                for (size_t h = 0; h < records; ++h)
                    figures[k].Add(firstDay + h / 24, tovrin::LoadLE16s(r + 2 * (h * n + column)));
            }
            firstDay += records / 24;
        }
        for (DailyFigures& f : figures) f.Finish();
        benchmark::DoNotOptimize(figures.data());
    }
}
BENCHMARK(BM_DailyFiguresRawOnePass)->Unit(benchmark::kMicrosecond);

// Prints as usual and keeps each benchmark's time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Plain text: the figures are read from a terminal and from logs alike.
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    // Keeps plain runs only, leaving out aggregates and failed runs; when a name is repeated, the
    // last run wins. The times are CPU times in each benchmark's own unit, so the ratios hold only
    // while both sides are registered with the same one.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

// Runs the benchmarks, then prints each ratio against its limit. A missed limit shows only in the
// text; the exit code stays 0.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto& t = reporter.times;
    struct Ratio {
        const char* what;
        const char* measured;
        const char* against;
        double limit;
    };
    // The names must match the registered functions exactly, since they are the keys under which
    // the reporter stored the times.
    const Ratio ratios[] = {
        {"ReadDBSinceA, 5 stations x 1 year / raw read", "BM_ReadDBSinceYear", "BM_RawReadOfTheSameFiles", 1.5},
        {"ReadDB1MonthA, 5 stations x 12 months / raw read", "BM_ReadDB1MonthYear", "BM_RawReadOfTheSameFiles", 2.0},
        {"ReadDBSinceA, 30 months of which 18 missing / raw read of the 12 files", "BM_ReadDBSinceWithMissingMonths",
         "BM_RawReadOfStationOne", 2.0},
        {"daily figures of 9 items x 8 years / raw one-pass read", "BM_DailyFiguresThroughReadDBSince",
         "BM_DailyFiguresRawOnePass", 3.0},
    };
    for (const Ratio& r : ratios) {
        // A benchmark that was filtered out or failed has no time, so its ratio is skipped. The
        // count tests come first because t[...] would insert a zero for a missing name.
        if (!t.count(r.measured) || !t.count(r.against) || t[r.against] <= 0) continue;
        // 300 against 200 microseconds gives 1.50, which still meets a limit of 1.5.
        const double ratio = t[r.measured] / t[r.against];
        std::printf("%s: %.2f (limit %.1f) %s\n", r.what, ratio, r.limit, ratio <= r.limit ? "met" : "NOT MET");
    }
    return 0;
}

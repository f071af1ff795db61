// sample_convert: makes the monthly data files of the sample job.
//
//   sample_convert [--force] <program folder>
//
// The program folder holds "MASTER.JOB" (its folders relative to the program
// folder) and the source data of station 1. The tool reads the job and the
// stations' control files through the library, converts station 1's real
// hours, generates stations 2, 3, 5, 6 and 7 and, from station 1, station 4, and writes preliminary and
// confirmed files through the library's data functions. A stamp in the data
// folder records what made the files; with a current stamp the tool does
// nothing unless --force is given.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>

#include "atomic_file.h"
#include "job_file.h"
#include "library_state.h"
#include "sample_job.h"
#include "sample_writer.h"
#include "tovrin32.h"

namespace fs = std::filesystem;

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "sample_convert: %s\n", message.c_str());
    return 1;
}

bool StampIsCurrent(const fs::path& stamp) {
    std::string text;
    return tovrin::ReadWholeFile(stamp, text) && text == std::string(sample::kSampleDataVersion) + "\n";
}

// Monthly data files ("YYYYMM.SSK") left by an earlier run; the control
// files and tables of the folder stay.
int RemoveDataFiles(const fs::path& folder) {
    static const std::regex dataFile(R"(\d{6}\.\d{2}[A-Za-z])");
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file() || !std::regex_match(entry.path().filename().string(), dataFile)) continue;
        if (fs::remove(entry.path(), ec)) ++removed;
    }
    return removed;
}

void Summary(const sample::StationSeries& s, const char* what) {
    std::printf("station %d (%s): %04d-%02d to %04d-%02d, %d items, %d months\n", s.station(), what, s.first().year,
                s.first().month, s.last().year, s.last().month, static_cast<int>(s.codes().size()), s.months());
}

}  // namespace

int main(int argc, char** argv) {
    bool force = false;
    const char* folder = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--force"))
            force = true;
        else if (!folder)
            folder = argv[i];
        else
            folder = nullptr, i = argc;
    }
    if (!folder) {
        std::fprintf(stderr, "usage: sample_convert [--force] <program folder>\n");
        return 2;
    }
    // The job's folders are relative to the program folder.
    std::error_code ec;
    fs::current_path(folder, ec);
    if (ec) return Fail(std::string("cannot enter ") + folder + ": " + ec.message());
    if (JobCtlReadA(1, "MASTER.JOB") != 0) return Fail("cannot read job 1 of MASTER.JOB");
    const fs::path dataFolder = tovrin::JobFolderPath(tovrin::State().job, tovrin::JobFolder::Data);
    const fs::path baseFolder = tovrin::JobFolderPath(tovrin::State().job, tovrin::JobFolder::Base);
    const fs::path stamp = dataFolder / sample::kStampFile;
    if (!force && StampIsCurrent(stamp)) {
        std::printf("sample_convert: the sample data are up to date\n");
        return 0;
    }
    fs::remove(stamp, ec);
    const int removed = RemoveDataFiles(dataFolder);
    if (removed) std::printf("removed %d old data files\n", removed);

    std::string error;
    int32_t unstorable = 0;
    auto air = sample::BuildAirStation(baseFolder / sample::kSourceFile, &error, &unstorable);
    if (!air) return Fail(error);
    if (!sample::WritePreliminary(*air, &error) || !sample::CopyConfirmed(*air, &error)) return Fail(error);
    Summary(*air, "real air quality data");
    if (unstorable) std::printf("  %d values outside the storable range were left missing\n", unstorable);

    const sample::Date last = air->last();
    auto noise = sample::BuildNoiseStation(last.year, last.month, &error);
    if (!noise) return Fail(error);
    if (!sample::WritePreliminary(*noise, &error) || !sample::CopyConfirmed(*noise, &error)) return Fail(error);
    Summary(*noise, "generated noise");

    auto water = sample::BuildWaterStation(last.year, last.month, &error);
    if (!water) return Fail(error);
    if (!sample::WritePreliminary(*water, &error) || !sample::CopyConfirmed(*water, &error)) return Fail(error);
    Summary(*water, "generated water");

    auto background = sample::BuildBackgroundAirStation(*air, &error);
    if (!background) return Fail(error);
    if (!sample::WritePreliminary(*background, &error) || !sample::CopyConfirmed(*background, &error))
        return Fail(error);
    Summary(*background, "background air generated from station 1");

    auto vibration = sample::BuildVibrationStation(last.year, last.month, &error);
    if (!vibration) return Fail(error);
    if (!sample::WritePreliminary(*vibration, &error) || !sample::CopyConfirmed(*vibration, &error)) return Fail(error);
    Summary(*vibration, "generated vibration and low-frequency sound");

    auto secondNoise = sample::BuildNoiseStation(last.year, last.month, &error, sample::kSecondNoiseStation);
    if (!secondNoise) return Fail(error);
    if (!sample::WritePreliminary(*secondNoise, &error) || !sample::CopyConfirmed(*secondNoise, &error))
        return Fail(error);
    Summary(*secondNoise, "generated noise by a quieter road");

    auto secondWater = sample::BuildWaterStation(last.year, last.month, &error, sample::kSecondWaterStation);
    if (!secondWater) return Fail(error);
    if (!sample::WritePreliminary(*secondWater, &error) || !sample::CopyConfirmed(*secondWater, &error))
        return Fail(error);
    Summary(*secondWater, "generated water on a tributary");

    if (!tovrin::WriteFileAtomically(stamp, std::string(sample::kSampleDataVersion) + "\n"))
        return Fail("cannot write " + stamp.string());
    return 0;
}

// Shared by the fuzz targets: one scratch folder per fuzzing process, which
// every folder of the library's current job points at, and the writing of an
// input under the name a reader looks for.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "codec.h"
#include "library_state.h"
#include "text_utils.h"
#include "tovrin32.h"

namespace fuzz {

namespace fs = std::filesystem;

inline void RemoveScratch();

// The scratch folder, made at the first call; the job's six folders point at
// it (as a job file holds them: "\" separators, a trailing one).
inline const fs::path& Scratch() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("ambrix-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(d);
        fs::create_directories(d);
        std::string folder = tovrin::Utf8ToCp932Lossy(d.string());
        for (char& c : folder)
            if (c == '/') c = '\\';
        folder += '\\';
        tovrin::JobCtlRecord& job = tovrin::State().job;
        for (char* f : {job.baseFolder, job.workFolder, job.dataFolder, job.stationFolder, job.menuFolder,
                        job.formatFolder})
            tovrin::CopyToField(std::span<char>(f, sizeof job.baseFolder), folder);
        // The library's notices would flood the fuzzer's output.
        SetHostCallbacks([](const char*, const char*, int32_t, void*) -> int32_t { return 1; }, nullptr, nullptr);
        std::atexit(RemoveScratch);
        return d;
    }();
    return dir;
}

inline void RemoveScratch() {
    std::error_code ec;
    fs::remove_all(Scratch(), ec);
}

// Writes the input as the scratch folder's file name and returns its path.
inline fs::path Put(const std::string& name, const uint8_t* data, size_t size) {
    fs::path p = Scratch() / name;
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return p;
}

inline void Put(const std::string& name, std::string_view bytes) {
    Put(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// A stable small number taken from the input, for choosing among a reader's
// modes without a prefix that would keep the sample files from seeding.
inline uint32_t Pick(const uint8_t* data, size_t size, uint32_t modulus) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size && i < 64; ++i) h = (h ^ data[i]) * 16777619u;
    return modulus ? h % modulus : 0;
}

// A finding the sanitizers cannot see (a wrong round trip) stops the run.
inline void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

}  // namespace fuzz

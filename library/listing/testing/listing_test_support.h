// Helpers shared by the listing engine's tests: a temporary job with its
// work and menu folders, CP932 fixture files, and the fixtures kept under
// library/listing/testing/testdata.
#pragma once

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "codec.h"
#include "library_state.h"
#include "job/list_job.h"

namespace tovrin::testing {

namespace fs = std::filesystem;

inline fs::path FixtureDir() { return fs::path(AMBRIX_SOURCE_DIR) / "library/listing/testing/testdata"; }

inline std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// A UTF-8 literal of a test as the CP932 bytes the files hold.
inline std::string Sj(const std::string& utf8) { return Utf8ToCp932(utf8).value(); }

// CP932 lines joined with CR LF, as the programs write them.
inline std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

inline std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

// A temporary job: its work, menu, format, station and data folders are one
// fresh folder, removed at the end with the listing engine's job state put
// back to rest.
class TempJob {
public:
    TempJob() {
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("ambrix-listing-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        saved_ = State().job;
        SetFolder(State().job.workFolder, dir_.string());
        SetFolder(State().job.menuFolder, dir_.string());
        SetFolder(State().job.formatFolder, dir_.string());
        SetFolder(State().job.stationFolder, dir_.string());
        SetFolder(State().job.dataFolder, dir_.string());
    }
    ~TempJob() {
        State().job = saved_;
        ListJob() = ListJobState{};
        fs::remove_all(dir_);
    }
    TempJob(const TempJob&) = delete;
    TempJob& operator=(const TempJob&) = delete;

    const fs::path& dir() const { return dir_; }
    fs::path Put(const std::string& name, const std::string& bytes) const {
        WriteBytes(dir_ / name, bytes);
        return dir_ / name;
    }
    fs::path CopyFixture(const std::string& name) const {
        fs::copy_file(FixtureDir() / name, dir_ / name, fs::copy_options::overwrite_existing);
        return dir_ / name;
    }

private:
    static void SetFolder(char (&field)[1024], const std::string& text) {
        std::memset(field, 0, sizeof field);
        std::memcpy(field, text.data(), std::min(text.size(), sizeof field - 1));
    }
    fs::path dir_;
    JobCtlRecord saved_;
};

}  // namespace tovrin::testing

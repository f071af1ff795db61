// Helpers shared by the library's tests: a temporary folder that removes
// itself, byte-exact file writes and reads, and a job whose folders all
// point at a temporary folder.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "codec.h"
#include "library_state.h"
#include "text_utils.h"
#include "tovrin32.h"

namespace tovrin::testing {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        path_ = fs::temp_directory_path() /
                ("ambrix-t-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    static inline int counter_ = 0;
    fs::path path_;
};

inline void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string Sjis(const std::string& utf8) { return Utf8ToCp932Lossy(utf8); }

// Points every folder of the library's current job at dir for the life of
// the object, written as a job file would hold it ("\" separators, CP932),
// and restores the previous job afterwards.
class JobInFolder {
public:
    explicit JobInFolder(const fs::path& dir) : saved_(State().job) {
        std::string folder = Utf8ToCp932Lossy(dir.string());
        for (char& c : folder)
            if (c == '/') c = '\\';
        folder += '\\';
        JobCtlRecord& job = State().job;
        for (char* f : {job.baseFolder, job.workFolder, job.dataFolder, job.stationFolder, job.menuFolder,
                        job.formatFolder})
            CopyToField(std::span<char>(f, sizeof job.baseFolder), folder);
    }
    ~JobInFolder() { State().job = saved_; }
    JobInFolder(const JobInFolder&) = delete;
    JobInFolder& operator=(const JobInFolder&) = delete;

private:
    JobCtlRecord saved_;
};

// Collects the library's messages (converted to UTF-8) while it lives.
class MessageRecorder {
public:
    MessageRecorder() { SetHostCallbacks(&MessageRecorder::Record, nullptr, this); }
    ~MessageRecorder() { SetHostCallbacks(nullptr, nullptr, nullptr); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;
    std::vector<std::string> texts;

private:
    static int32_t Record(const char* text, const char*, int32_t, void* context) {
        static_cast<MessageRecorder*>(context)->texts.push_back(Cp932ToUtf8Lossy(text));
        return 1;
    }
};

}  // namespace tovrin::testing

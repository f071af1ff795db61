// The job records: the header line and the current job line of
// "MASTER.JOB", from whose folders the library builds every file name.
// Reading and writing the job file live in job_file.cpp; joining a folder
// and a name in job_folders.cpp.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace tovrin {

struct JobCtlHeader {
    int32_t number = 0;
    char text1[256] = {};  // the programs' user text
    char text2[256] = {};  // the programs' memo text
    char text3[512] = {};
    int32_t value1 = 0;  // on-line download flags
    int32_t value2 = 0;
};

// Folder texts are CP932 with "\" separators, as the job file holds them.
struct JobCtlRecord {
    int32_t number = 0;
    double mode = 0.0;  // 1.0 when the memo begins with "*", else 2.0
    char name[256] = {};
    char baseFolder[1024] = {};
    char workFolder[1024] = {};
    char dataFolder[1024] = {};
    char stationFolder[1024] = {};
    char menuFolder[1024] = {};
    char formatFolder[1024] = {};
    char memo[512] = {};
    char user[256] = {};
    char date[256] = {};
    int32_t online = 0;
};

enum class JobFolder { Base, Work, Data, Station, Menu, Format };

// The job's folder as a path: CP932 to UTF-8, "\" to "/". An empty folder
// (no job read yet) gives an empty path.
std::filesystem::path JobFolderPath(const JobCtlRecord& job, JobFolder which);

// A CP932 folder text of the job file as a path.
std::filesystem::path FolderTextToPath(std::string_view cp932Folder);

// A file in one of the current job's folders; fileName is CP932.
std::filesystem::path JobFilePath(JobFolder which, std::string_view cp932FileName);

}  // namespace tovrin

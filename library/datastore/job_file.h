// The job records: the header line and the current job line of
// "MASTER.JOB", from whose folders the library builds every file name.
// Reading and writing the job file live in job_file.cpp; joining a folder
// and a name in job_folders.cpp. Texts are kept as the file holds them
// (CP932); a text longer than its field is cut on a character boundary.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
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

// Reads the header and job line `job` of a job file. 0 when the job line was
// found; 1 when the file ends first (the header, if read, stays and the job
// record stays cleared); -1 when the file cannot be opened, and the records
// keep what they held.
int32_t ReadJobFile(int32_t job, const std::filesystem::path& path, JobCtlHeader& header,
                    JobCtlRecord& record);

// Replaces the header line and the line of job `job` (counted as the reader
// counts, so comment lines before them do not shift them) and keeps every
// other line byte for byte. A job line that is missing is added when it is
// the next job of the file. The file is written whole or not at all.
// 0 when written; -1 when the file cannot be read or written, or the job has
// no place in it (below 1, or more than one past the last job).
int32_t WriteJobFile(int32_t job, const std::filesystem::path& path, const JobCtlHeader& header,
                     const JobCtlRecord& record);

// The two lines as the writer lays them out, with CR LF.
std::string FormatJobHeader(const JobCtlHeader& header);
std::string FormatJobLine(const JobCtlRecord& record);

}  // namespace tovrin

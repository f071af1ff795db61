// Turning the job's folder texts into paths.
#include <algorithm>

#include "codec.h"
#include "job_file.h"
#include "library_state.h"
#include "text_bytes.h"

namespace tovrin {

std::filesystem::path FolderTextToPath(std::string_view cp932Folder) {
    std::string_view folder = UpToNul(cp932Folder);
    if (folder.empty()) return {};
    // The data functions name a folder for every month file they touch; the
    // last text converted is kept, per thread, with its path.
    thread_local std::string lastText;
    thread_local std::filesystem::path lastPath;
    if (!lastText.empty() && folder == lastText) return lastPath;
    // "\" is 0x5C, which can also be the second byte of a two-byte CP932
    // character (as in "表"); convert first, then swap separators.
    std::string utf8 = Cp932ToUtf8Lossy(folder);
    std::replace(utf8.begin(), utf8.end(), '\\', '/');
    lastText.assign(folder);
    lastPath = std::filesystem::path(utf8);
    return lastPath;
}

std::filesystem::path JobFolderPath(const JobCtlRecord& job, JobFolder which) {
    const char* text = nullptr;
    size_t size = 0;
    switch (which) {
    case JobFolder::Base: text = job.baseFolder; size = sizeof job.baseFolder; break;
    case JobFolder::Work: text = job.workFolder; size = sizeof job.workFolder; break;
    case JobFolder::Data: text = job.dataFolder; size = sizeof job.dataFolder; break;
    case JobFolder::Station: text = job.stationFolder; size = sizeof job.stationFolder; break;
    case JobFolder::Menu: text = job.menuFolder; size = sizeof job.menuFolder; break;
    case JobFolder::Format: text = job.formatFolder; size = sizeof job.formatFolder; break;
    }
    return FolderTextToPath(std::string_view(text, size));
}

std::filesystem::path JobFilePath(JobFolder which, std::string_view cp932FileName) {
    std::filesystem::path folder = JobFolderPath(State().job, which);
    std::string name = Cp932ToUtf8Lossy(UpToNul(cp932FileName));
    // Without a job every name starts at the root, as the old names started
    // with a backslash: the file is then simply not found.
    if (folder.empty()) return std::filesystem::path("/") / name;
    return folder / name;
}

}  // namespace tovrin

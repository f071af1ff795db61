// run_listing: runs the report job of a list-options file as the report
// program does, from the command line.
//
//   run_listing <program folder> <list options file>
//
// Reads job 1 of "MASTER.JOB" in the program folder with JobCtlReadA (the
// tool works from the program folder, so folders the job file gives
// relative to it, as the sample job's are, are found), runs PrintOutJob in
// report mode and prints the result code and the number of pages the job
// left in its work folder ("lbp00001" upward). Like the report program it
// deletes the pages of the previous job there; point it at a copy of the
// sample job rather than at the repository's own folder.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "job_file.h"
#include "library_state.h"
#include "tovrin32.h"

namespace fs = std::filesystem;

namespace {

int CountPages(const fs::path& workFolder) {
    int pages = 0;
    for (;;) {
        char name[16];
        std::snprintf(name, sizeof name, "lbp%05d", pages + 1);
        std::error_code ec;
        if (!fs::is_regular_file(workFolder / name, ec)) return pages;
        ++pages;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: run_listing <program folder> <list options file>\n");
        return 2;
    }
    std::error_code ec;
    const fs::path listOptions = fs::absolute(argv[2], ec);
    if (ec || !fs::is_regular_file(listOptions)) {
        std::fprintf(stderr, "run_listing: no list options file %s\n", argv[2]);
        return 2;
    }
    const fs::path program = fs::absolute(argv[1], ec);
    if (ec || chdir(program.c_str()) != 0) {
        std::fprintf(stderr, "run_listing: cannot work from the program folder %s\n", argv[1]);
        return 2;
    }
    if (JobCtlReadA(1, "MASTER.JOB") != 0) {
        std::fprintf(stderr, "run_listing: no job 1 in %s\n", (program / "MASTER.JOB").c_str());
        return 2;
    }
    int16_t placeholder = 0;
    double result = 0.0;
    const int32_t code = PrintOutJob(0, 0, &placeholder, &placeholder, &result, listOptions.c_str());
    const fs::path work = fs::absolute(tovrin::JobFolderPath(tovrin::State().job, tovrin::JobFolder::Work));
    std::printf("result %d, %d page(s) in %s\n", code, CountPages(work), work.c_str());
    return code == 0 ? 0 : 1;
}

// Reading and writing the job file "MASTER.JOB": the header line and one
// line per job, comment and blank lines between them not counting. The
// exports JobCtlReadA and JobCtlWriteA work on the library's job records.
#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "atomic_file.h"
#include "file_resolver.h"
#include "regular_file.h"
#include "job_file.h"
#include "library_state.h"
#include "numbers.h"
#include "text_bytes.h"
#include "text_utils.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

constexpr size_t kHeaderFields = 6;
constexpr size_t kJobFields = 12;

// The text left of "//" without trailing blanks, its line end kept when
// there is no marker: a line counts when at least 2 characters are left.
// "//" inside a quoted text (a folder, a memo) is no comment.
bool Counts(std::string line) { return CutAtMarkerOutsideQuotes(line, "//") >= 2; }

int32_t Truncated(double v) {
    if (!std::isfinite(v)) return 0;
    v = std::trunc(v);
    return static_cast<int32_t>(std::clamp(v, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                           static_cast<double>(std::numeric_limits<int32_t>::max())));
}

template <size_t N>
void StoreText(char (&field)[N], std::string_view text) {
    CopyToField(field, StripQuotes(text));
}

void FillHeader(JobCtlHeader& h, std::string_view line) {
    std::string_view texts[kHeaderFields];
    double values[kHeaderFields];
    SplitCsvLine(line, texts, values, kHeaderFields);
    h.number = Truncated(values[0]);
    StoreText(h.text1, texts[1]);
    StoreText(h.text2, texts[2]);
    StoreText(h.text3, texts[3]);
    h.value1 = Truncated(values[4]);
    h.value2 = Truncated(values[5]);
}

void FillRecord(JobCtlRecord& r, std::string_view line) {
    std::string_view texts[kJobFields];
    double values[kJobFields];
    SplitCsvLine(line, texts, values, kJobFields);
    r.number = Truncated(values[0]);
    StoreText(r.name, texts[1]);
    StoreText(r.date, texts[2]);
    r.online = Truncated(values[3]);
    StoreText(r.user, texts[4]);
    StoreText(r.memo, texts[5]);
    StoreText(r.workFolder, texts[6]);
    StoreText(r.baseFolder, texts[7]);
    StoreText(r.stationFolder, texts[8]);
    StoreText(r.dataFolder, texts[9]);
    StoreText(r.menuFolder, texts[10]);
    StoreText(r.formatFolder, texts[11]);
    // A memo beginning with "*" marks a job whose flagged values are
    // statuses (mode 1); every other job counts them as measurements.
    r.mode = r.memo[0] == '*' ? 1.0 : 2.0;
}

template <size_t N>
std::string Quoted(const char (&field)[N]) {
    return "\"" + std::string(UpToNul(std::string_view(field, N))) + "\"";
}

}  // namespace

int32_t ReadJobFile(int32_t job, const std::filesystem::path& path, JobCtlHeader& header,
                    JobCtlRecord& record) {
    auto resolved = ResolveFile(path);
    if (!resolved) return -1;
    LineReader reader(*resolved);
    if (!reader.IsOpen()) return -1;
    header = JobCtlHeader{};
    record = JobCtlRecord{};
    int32_t counter = 0;
    std::string line;
    while (reader.ReadLine(line)) {
        if (CutAtMarkerOutsideQuotes(line, "//") < 2) continue;
        if (counter == 0) {
            FillHeader(header, line);
            counter = 1;
        } else if (counter == job) {
            FillRecord(record, line);
            return 0;
        } else {
            ++counter;
        }
    }
    return 1;
}

std::string FormatJobHeader(const JobCtlHeader& h) {
    return FormatInt(h.number) + "," + Quoted(h.text1) + "," + Quoted(h.text2) + "," + Quoted(h.text3) + "," +
           FormatInt(h.value1) + "," + FormatInt(h.value2) + "\r\n";
}

std::string FormatJobLine(const JobCtlRecord& r) {
    return FormatInt(r.number) + "," + Quoted(r.name) + "," + Quoted(r.date) + "," + FormatInt(r.online) + "," +
           Quoted(r.user) + "," + Quoted(r.memo) + "," + Quoted(r.workFolder) + "," + Quoted(r.baseFolder) +
           "," + Quoted(r.stationFolder) + "," + Quoted(r.dataFolder) + "," + Quoted(r.menuFolder) + "," +
           Quoted(r.formatFolder) + "\r\n";
}

int32_t WriteJobFile(int32_t job, const std::filesystem::path& path, const JobCtlHeader& header,
                     const JobCtlRecord& record) {
    if (job < 1) return -1;
    auto resolved = ResolveFile(path);
    std::string old;
    if (!resolved || !ReadWholeFile(*resolved, old, kTextFileMaxBytes)) return -1;

    std::string out;
    out.reserve(old.size() + 512);
    int32_t counted = 0;  // the header is counted line 0, job n line n
    bool jobWritten = false;
    size_t at = 0;
    while (at < old.size()) {
        // Lines are counted as the reader counts them, whatever ends them.
        const size_t end = LineEndAfter(old, at);
        std::string_view raw(old.data() + at, end - at);
        at = end;
        std::string normal(StripLineEnd(raw));
        if (raw.back() == '\n' || raw.back() == '\r') normal += '\n';
        if (!Counts(normal)) {
            out += raw;
            continue;
        }
        if (counted == 0) {
            out += FormatJobHeader(header);
        } else if (counted == job) {
            out += FormatJobLine(record);
            jobWritten = true;
        } else {
            out += raw;
        }
        ++counted;
    }
    if (!jobWritten) {
        // Only the next job can be added: a job further out would be read
        // back under another number.
        int32_t jobs = std::max(counted - 1, 0);
        if (job != jobs + 1) return -1;
        if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += "\r\n";
        if (counted == 0) out += FormatJobHeader(header);
        out += FormatJobLine(record);
    }
    return WriteFileAtomically(*resolved, out) ? 0 : -1;
}

}  // namespace tovrin

using namespace tovrin;

extern "C" {

TOVRIN32_API int16_t JobCtlReadA(int32_t job, const char* path) {
    ExclusiveCall call;
    if (!call) return TOVRIN_BUSY;
    if (!path) return -1;
    auto& s = State();
    return static_cast<int16_t>(ReadJobFile(job, PathFromUtf8(path), s.jobHeader, s.job));
}

TOVRIN32_API int16_t JobCtlWriteA(int32_t job, const char* path) {
    ExclusiveCall call;
    if (!call) return TOVRIN_BUSY;
    if (!path) return -1;
    auto& s = State();
    return static_cast<int16_t>(WriteJobFile(job, PathFromUtf8(path), s.jobHeader, s.job));
}

}  // extern "C"

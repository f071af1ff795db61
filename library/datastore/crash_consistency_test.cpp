// A process that saves monthly data files is killed (SIGKILL) at random
// moments, a few hundred times: each time, every data file must be whole,
// as one save or another left it, never torn, short or missing, and once
// the month is read again both files of the save hold the same save.
// Calls that write many months are killed after each of their steps and at
// random moments: once a file is named again, every month is as the call
// found it or as it left it, never some of each. A save that reported its
// failure stays undone after its process is killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "atomic_file.h"
#include "control_record.h"
#include "data_file_batch.h"
#include "data_test_support.h"
#include "station_control.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

constexpr int kFebruaryDays = 29;  // 2004
const std::vector<int16_t> kCodes = {4, 33};

// The value a save writes into every hour of item 4, whose days run from
// hour 1 to hour 24: hour 0 of 1 March belongs to February.
int16_t SavedValue(long save) { return static_cast<int16_t>(1 + save % 20000); }

// Never returns: saves February 2004 of item 4 again and again, each time
// with the next value. Once the first save is whole it says so on ready, so
// that on a loaded machine a kill still falls among saves of this process
// rather than before its first one.
[[noreturn]] void SaveForever(long first, int ready) {
    DataKey key = Key(1, 1, 2004, 2, 1);
    std::vector<int16_t> values(745);
    for (long save = first;; ++save) {
        std::fill(values.begin(), values.end(), SavedValue(save));
        WriteDB1MonthA(&key, 4, values.data());
        if (save == first) {
            const char done = 1;
            (void)!::write(ready, &done, 1);
            ::close(ready);
        }
    }
}

// Empty when the file is whole: the right size, its header, item 33 as it
// was made, and item 4 over the hours a save writes either as made or one
// single value, which goes to saved (0: as made). Else what is wrong.
std::string CheckMonth(const fs::path& path, int days, bool february, int16_t& saved) {
    const std::string bytes = ReadBytes(path);
    if (bytes.empty()) return path.filename().string() + " missing or empty";
    const size_t expected = 2 + 2 * kCodes.size() + 2 * kCodes.size() * 24 * static_cast<size_t>(days);
    if (bytes.size() != expected) return path.filename().string() + " has " + std::to_string(bytes.size()) + " bytes";
    auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (LoadLE16(p) != 2 || LoadLE16s(p + 2) != 4 || LoadLE16s(p + 4) != 33) return "header changed";
    int16_t value = 0;
    bool first = true;
    bool original = true;  // as made, before any save
    for (int d = 1; d <= days; ++d)
        for (int h = 0; h < 24; ++h) {
            const unsigned char* r = p + 6 + 4 * (static_cast<size_t>(d - 1) * 24 + h);
            if (LoadLE16s(r + 2) != Marker(d, h, 1)) return "item 33 changed";
            // February: every hour but hour 0 of day 1; March: hour 0 of day 1.
            const bool written = february ? !(d == 1 && h == 0) : (d == 1 && h == 0);
            const int16_t v = LoadLE16s(r);
            if (!written) {
                if (v != Marker(d, h, 0)) return "an hour no save writes changed";
                continue;
            }
            original = original && v == Marker(d, h, 0);
            if (first) value = v;
            first = false;
            if (v != value && !original) return path.filename().string() + " holds two saves";
        }
    saved = original ? 0 : value;
    return {};
}

TEST(CrashConsistency, KilledSavesLeaveEveryFileWhole) {
    TempDir dir;
    JobInFolder job(dir.path());
    const fs::path february = WriteMonth(dir.path(), 2004, 2, 1, 'T', kCodes, Marker);
    const fs::path march = WriteMonth(dir.path(), 2004, 3, 1, 'T', kCodes, Marker);

    std::mt19937 random(12345);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    int kills = 0;
    for (; kills < 300 && std::chrono::steady_clock::now() < deadline; ++kills) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            SaveForever(static_cast<long>(kills) * 1000, ready[1]);
        }
        ::close(ready[1]);
        char done = 0;
        const ssize_t got = ::read(ready[0], &done, 1);
        ::close(ready[0]);
        ASSERT_EQ(got, 1) << "the saving process ended before its first save";
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 15000)(random));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself";

        // Reading the month, as the editor does next, completes a save the
        // kill cut between the two files.
        DataKey key = Key(1, 1, 2004, 2, 1);
        std::vector<int16_t> read(745);
        ASSERT_EQ(ReadDB1MonthA(&key, 4, read.data()), 1);
        int16_t inFebruary = 0, inMarch = 0;
        ASSERT_EQ(CheckMonth(february, kFebruaryDays, true, inFebruary), "") << "after kill " << kills;
        ASSERT_EQ(CheckMonth(march, 31, false, inMarch), "") << "after kill " << kills;
        ASSERT_EQ(inFebruary, inMarch) << "the two files hold different saves after kill " << kills;
        // This process finished a save before the kill, so the files hold
        // that save or a later one of the same process, never an older one.
        ASSERT_NE(inFebruary, 0) << "a finished save was lost after kill " << kills;
        const int sinceFirst = (inFebruary - SavedValue(static_cast<long>(kills) * 1000) + 20000) % 20000;
        ASSERT_LT(sinceFirst, 1000) << "the files hold a save older than the killed process's first after kill " << kills;
    }
    EXPECT_GE(kills, 50) << "too few kills to mean anything";
}

// The folder's files by name, but for the temporary files a killed writer
// leaves before its renames (".<name>." and six letters or digits), which
// the next writer in that folder sweeps once they are stale.
std::map<std::string, std::string> FolderState(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        const size_t dot = name.rfind('.');
        const bool temporary = name[0] == '.' && dot != std::string::npos && name.size() - dot == 7 &&
                               std::all_of(name.begin() + static_cast<std::ptrdiff_t>(dot) + 1, name.end(),
                                           [](unsigned char c) { return std::isalnum(c) != 0; });
        if (!temporary) files[name] = ReadBytes(entry.path());
    }
    return files;
}

void WriteStationIdentity(int station) {
    ControlRecord c;
    CopyToField(c.stationName, "KILLED");
    CopyToField(c.shortName, "KILLED");
    CopyToField(c.jurisdiction, "12");
    CopyToField(c.stationCode, "345");
    c.startYear = 2000;
    c.startMonth = 4;
    c.startDay = 1;
    WriteBytes(ControlFilePath(station).value(), FormatStationControl(c));
}

// The months of 2001 of station 3, items 4 and 33.
void WriteYear(const fs::path& dir, char letter, int16_t offset) {
    for (int m = 1; m <= 12; ++m)
        WriteMonth(dir, 2001, m, 3, letter, {4, 33},
                   [offset](int d, int h, int c) { return static_cast<int16_t>(Marker(d, h, c) + offset); });
}

// An exchange text holding item 33 for every day of 2001, 77 at every hour:
// a block of 32 records of 128 bytes a month, the days past its end filled
// with -999.
std::string YearOfText() {
    std::string text;
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= 32; ++day) {
            char head[64];
            std::snprintf(head, sizeof head, "%-9s%3s%3s%3d%3d%3d%3d", "KILLED", "12", "345", 33, 1, month, day);
            text += head;
            for (int h = 0; h < 24; ++h) text += day <= DaysInMonth(2001, month) ? "  77" : "-999";
            text += std::string(5, ' ');
        }
    return text;
}

struct ManyMonthCall {
    const char* name;
    std::function<void(const fs::path& dir)> setUp;
    std::function<bool(const fs::path& dir)> run;  // true when the call reports success
};

const std::vector<ManyMonthCall>& ManyMonthCalls() {
    static const std::vector<ManyMonthCall> calls = {
        {"a linear conversion over a year",
         [](const fs::path& dir) { WriteYear(dir, 'T', 0); },
         [](const fs::path&) {
             DataKey key = Key(3, 1, 2001, 1, 1, 2001, 12, 31);
             const int16_t items[] = {33};
             return LineConvertA(&key, 2.0, 1.0, 1, items) == 0;
         }},
        {"values written over a year",
         [](const fs::path& dir) { WriteYear(dir, 'T', 0); },
         [](const fs::path&) {
             DataKey key = Key(3, 1, 2001, 1, 1, 2001, 12, 31);
             const std::vector<int16_t> values(24 * 365, 11);
             return WriteDBSinceA(values.data(), 33, &key) == 0;
         }},
        {"a text import of a year",
         [](const fs::path& dir) {
             WriteStationIdentity(3);
             WriteYear(dir, 'T', 0);
             WriteBytes(dir / "import.txt", YearOfText());
         },
         [](const fs::path& dir) {
             DataKey key = Key(3, 1, 2001, 1, 1, 2001, 12, 31);
             const int16_t items[] = {33};
             int16_t toFiles[] = {-1};
             return ReadDB2TextA(&key, 1, 1, items, items, toFiles, (dir / "import.txt").c_str()) == 0;
         }},
        {"a year copied over older copies",
         [](const fs::path& dir) {
             WriteYear(dir, 'T', 0);
             WriteYear(dir, 'F', 5);
         },
         [](const fs::path&) {
             DataKey key = Key(3, 1, 2001, 1, 1, 2001, 12, 31);
             return CopyDataFileA(&key, 1, 2) == 0;
         }},
        {"a month saved with its next month's first hour",
         [](const fs::path& dir) {
             WriteMonth(dir, 2004, 2, 1, 'T', kCodes, Marker);
             WriteMonth(dir, 2004, 3, 1, 'T', kCodes, Marker);
         },
         [](const fs::path&) {
             DataKey key = Key(1, 1, 2004, 2, 1);
             const std::vector<int16_t> values(745, 17);
             return WriteDB1MonthA(&key, 4, values.data()) == 0;
         }},
    };
    return calls;
}

// Runs the call in a child process killed as DiesWhenKilled tells.
bool RunKilled(const ManyMonthCall& call, const fs::path& dir, int32_t step, int delayMicros) {
    return DiesWhenKilled(step, delayMicros, [&] { call.run(dir); });
}

// The next access to the folder's files, from another process than the
// killed one: any naming of a month file.
void NextAccess() {
    char name[512];
    MakeDBfnameA(name, 2001, 6, 3, 1, 0);
}

TEST(CrashConsistency, AManyMonthCallKilledAfterAnyStepLeavesAllMonthsOldOrAllNew) {
    for (const ManyMonthCall& call : ManyMonthCalls()) {
        SCOPED_TRACE(call.name);
        std::map<std::string, std::string> before, after;
        {
            TempDir dir;
            JobInFolder job(dir.path());
            call.setUp(dir.path());
            before = FolderState(dir.path());
            ASSERT_TRUE(call.run(dir.path()));
            after = FolderState(dir.path());
        }
        size_t written = 0;
        for (const auto& [name, bytes] : after) written += !before.count(name) || before.at(name) != bytes;
        ASSERT_GE(written, 2u) << "the call does not write several files";
        // Steps: the record of intent, each rename, the record removed.
        const int32_t steps = static_cast<int32_t>(written) + 2;
        for (int32_t step = 1; step <= steps; ++step) {
            TempDir dir;
            JobInFolder job(dir.path());
            call.setUp(dir.path());
            ASSERT_TRUE(RunKilled(call, dir.path(), step, -1)) << "not killed at step " << step;
            NextAccess();
            EXPECT_EQ(FileChanges(step < steps ? before : after, FolderState(dir.path())), "")
                << "killed after step " << step << " of " << steps;
        }
    }
}

TEST(CrashConsistency, AManyMonthCallKilledAtRandomLeavesAllMonthsOldOrAllNew) {
    const ManyMonthCall& call = ManyMonthCalls()[1];  // values written over a year
    TempDir reference;
    std::map<std::string, std::string> before, after;
    std::chrono::microseconds took{};
    {
        JobInFolder job(reference.path());
        call.setUp(reference.path());
        before = FolderState(reference.path());
        const auto start = std::chrono::steady_clock::now();
        ASSERT_FALSE(RunKilled(call, reference.path(), 0, -1));
        took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        after = FolderState(reference.path());
    }
    ASSERT_NE(FileChanges(before, after), "");
    std::mt19937 random(4242);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int kills = 0, tries = 0;
    // The reference run's time is one sample of a loaded machine's: a call
    // that ends before its kill narrows the range the kills are drawn from,
    // so that they keep landing inside the call.
    int range = static_cast<int>(took.count());
    for (; tries < 150 && std::chrono::steady_clock::now() < deadline; ++tries) {
        TempDir dir;
        JobInFolder job(dir.path());
        call.setUp(dir.path());
        const int delay = std::uniform_int_distribution<int>(0, range)(random);
        const int killed = RunKilled(call, dir.path(), 0, delay);
        kills += killed;
        if (!killed) range = std::max(1, range * 3 / 4);
        NextAccess();
        const auto state = FolderState(dir.path());
        if (FileChanges(before, state) != "") {
            ASSERT_EQ(FileChanges(after, state), "") << "some months written, others not, after a kill at " << delay
                                                      << " us";
        }
    }
    EXPECT_GE(kills, tries / 4) << "too few calls were killed before their end to mean anything";
}

// A save whose write fails at one of its steps reports -1; its process is
// then killed, and the next reader, in another process, finds both files as
// they were.
TEST(CrashConsistency, AFailedSaveStaysUndoneAfterItsProcessIsKilled) {
    struct Failure {
        const char* what;
        WriteStep step;
        int occurrence;       // of the step within the save; 0: none
        int64_t diskFullAt;  // bytes written before the disk is full; -1: never
    };
    const size_t monthBytes = 2 + 2 * kCodes.size() + 2 * kCodes.size() * 24 * kFebruaryDays;
    const Failure failures[] = {
        {"the second file's rename", WriteStep::Rename, 3, -1},
        {"the first file's rename", WriteStep::Rename, 2, -1},
        {"the second file's write", WriteStep::Write, 2, -1},
        {"the second file's flush", WriteStep::Flush, 2, -1},
        {"a full disk in the second file", WriteStep::Open, 0, static_cast<int64_t>(monthBytes) + 40},
    };
    static std::map<WriteStep, int> seen;
    static const Failure* failing = nullptr;
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.what);
        TempDir dir;
        JobInFolder job(dir.path());
        WriteMonth(dir.path(), 2004, 2, 1, 'T', kCodes, Marker);
        WriteMonth(dir.path(), 2004, 3, 1, 'T', kCodes, Marker);
        const auto before = FolderState(dir.path());
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            seen.clear();
            failing = &f;
            SetWriteStepHook([](WriteStep step, const fs::path&) {
                return !(failing->occurrence > 0 && step == failing->step && ++seen[step] == failing->occurrence);
            });
            if (f.diskFullAt >= 0) g_failDataWriteAfterBytes = f.diskFullAt;
            DataKey key = Key(1, 1, 2004, 2, 1);
            std::vector<int16_t> values(745, 17);
            const char result = WriteDB1MonthA(&key, 4, values.data()) == -1 ? 'F' : 'S';
            (void)!::write(pipeFds[1], &result, 1);
            ::pause();
            ::_exit(0);
        }
        ::close(pipeFds[1]);
        char result = 0;
        const ssize_t got = ::read(pipeFds[0], &result, 1);
        ::close(pipeFds[0]);
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        ::waitpid(child, nullptr, 0);
        ASSERT_EQ(got, 1);
        EXPECT_EQ(result, 'F') << "the save did not report its failure";
        EXPECT_EQ(FileChanges(before, FolderState(dir.path())), "") << "after the failed save";
        DataKey key = Key(1, 1, 2004, 3, 1);
        std::vector<int16_t> read(745);
        ASSERT_EQ(ReadDB1MonthA(&key, 4, read.data()), 1);
        EXPECT_EQ(FileChanges(before, FolderState(dir.path())), "") << "after the month was read again";
    }
}

}  // namespace
}  // namespace tovrin

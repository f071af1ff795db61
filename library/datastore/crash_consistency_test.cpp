// A process that saves monthly data files is killed (SIGKILL) at random
// moments, a few hundred times: each time, every data file must be whole,
// as one save or another left it, never torn, short or missing, and once
// the month is read again both files of the save hold the same save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "data_test_support.h"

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
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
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

}  // namespace
}  // namespace tovrin

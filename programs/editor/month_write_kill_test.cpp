// A save killed at any moment leaves the month file either as it was or as
// the save wrote it, never a mix: a child process saves a month in a loop,
// alternating two fillings, until the test kills it.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "data_file_test_support.h"
#include "edit_target.h"

namespace fennor {
namespace {

using ambrix::testing::MonthFile;
using ambrix::testing::SampleJobCopy;

constexpr int16_t kItem = 10;
constexpr int16_t kFillings[2] = {111, 222};

// Which filling every hour of the month that the save writes holds: the
// filling, 0 when the file is the original, -1 when it is a mix or damaged.
int FillingOf(const MonthFile& now, const MonthFile& original) {
    if (now.bytes == original.bytes) return 0;
    if (now.codes != original.codes || now.bytes.size() != original.bytes.size()) return -1;
    // The grid's hour h of day d is stored hour h of day d, hour 24 being
    // hour 0 of the next day: every hour but hour 0 of day 1.
    const int16_t first = *now.Value(kItem, 1, 1);
    if (first != kFillings[0] && first != kFillings[1]) return -1;
    for (int d = 1; d <= 31; ++d)
        for (int h = d == 1 ? 1 : 0; h < 24; ++h)
            if (*now.Value(kItem, d, h) != first) return -1;
    // Every other item as it was.
    for (int16_t code : now.codes) {
        if (code == kItem) continue;
        for (int d = 1; d <= 31; ++d)
            for (int h = 0; h < 24; ++h)
                if (*now.Value(code, d, h) != *original.Value(code, d, h)) return -1;
    }
    return first;
}

TEST(MonthWriteKill, AKilledSaveLeavesTheOldOrTheNewFile) {
    SampleJobCopy job;
    AMBRIX_SAMPLE_JOB_GTEST(job);
    EditTarget() = EditTargetRecord();
    EditTarget().StationNo = 1;
    EditTarget().Month = QDate(2003, 5, 1);
    EditTarget().Item = kItem;
    const QString path = ambrix::DataFileNameGet(2003, 5, 1, 1);
    const auto original = MonthFile::Read(path);
    ASSERT_TRUE(original);

    for (int round = 0; round < 6; ++round) {
        // The child tells of each finished save through a pipe: the kill is
        // timed from its first one, so that it falls among real writes however
        // slow the machine is.
        int saved[2];
        ASSERT_EQ(pipe(saved), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(saved[0]);
            for (unsigned i = 0;; ++i) {
                MonthData().fill(kFillings[i % 2]);
                MonthEdited().set();  // every hour typed anew
                MonthDataWrite(0);
                const char one = 1;
                if (i == 0 && ::write(saved[1], &one, 1) != 1) _exit(3);
            }
        }
        ::close(saved[1]);
        char one = 0;
        const ssize_t told = ::read(saved[0], &one, 1);
        ::close(saved[0]);
        if (told != 1) kill(child, SIGKILL);
        ASSERT_EQ(told, 1) << "round " << round << ": the child ended before its first save";
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + 37 * round));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        const auto now = MonthFile::Read(path);
        ASSERT_TRUE(now) << "round " << round;
        const int filling = FillingOf(*now, *original);
        EXPECT_NE(filling, -1) << "round " << round << ": a torn month file";
        // The first save finished before the kill: the file holds a filling.
        EXPECT_GT(filling, 0) << "round " << round;
    }
}

}  // namespace
}  // namespace fennor

// The library reads only regular files, and text files only up to a size for
// their kind: a FIFO, a device or an oversized file under a name the library
// reads is refused before it is opened for reading, with a message naming it.
#include "regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>

#include "atomic_file.h"
#include "dates.h"
#include "day_blocks.h"
#include "list_column.h"
#include "monthly_file.h"
#include "table_files.h"
#include "test_support.h"
#include "text_utils.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Runs read on another thread. A read still waiting after 10 s fails the
// test, and is let go by a writer that opens the FIFO and closes it at once.
bool EndsWithoutWaiting(const fs::path& fifo, const std::function<void()>& read) {
    auto done = std::async(std::launch::async, read);
    if (done.wait_for(10s) == std::future_status::ready) return true;
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    done.wait();
    return false;
}

class RegularFiles : public ::testing::Test {
protected:
    void MakeFifo(const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path; }
    // The messages that name the file and say why it was refused.
    size_t Told(const fs::path& path, const std::string& why) const {
        size_t n = 0;
        for (const std::string& text : messages_.texts)
            if (text.find(path.string()) != std::string::npos && text.find(why) != std::string::npos) ++n;
        return n;
    }

    testing::TempDir dir_;
    testing::JobInFolder job_{dir_.path()};
    testing::MessageRecorder messages_;
};

const std::string kNotRegular = "通常のファイルではないため読み込みません";
const std::string kTooLarge = "ファイルが大きすぎるため読み込みません";

TEST_F(RegularFiles, AMonthFileThatIsAFifoIsRefusedWithoutWaiting) {
    const fs::path month = *DataFileName(2003, 5, 1, kKindConfirmed, false);
    MakeFifo(month);

    int32_t opened = 0;
    EXPECT_TRUE(EndsWithoutWaiting(month, [&] {
        DataFile file;
        opened = file.Open(month, DaysInMonth(2003, 5), false);
    })) << "the month's reader waited for a writer";
    EXPECT_EQ(opened, TOVRIN_ERR_OPEN);

    // The engine's reader of a report's days: the month reads as missing.
    ControlRecord control;
    ListColumn request;
    request.station = 1;
    request.kind = kKindConfirmed;
    request.control = &control;
    std::vector<double> days(31 * 24, 0.0);
    int32_t read = 0;
    EXPECT_TRUE(EndsWithoutWaiting(month, [&] {
        MonthDataHold hold;
        read = ReadMonthDays(request, days, 4, 2003, 5, 1, 31, kHourlyValues, false);
    })) << "the engine waited for a writer";
    EXPECT_EQ(read, 31);
    EXPECT_EQ(days[0], -999.0);
    // Told once, however often it was asked for.
    EXPECT_EQ(Told(month, kNotRegular), 1u);
}

TEST_F(RegularFiles, AWholeFileReadRefusesAFifoAndADevice) {
    const fs::path fifo = dir_.path() / "import.txt";
    MakeFifo(fifo);
    std::string bytes = "as it was";
    bool read = true;
    EXPECT_TRUE(EndsWithoutWaiting(fifo, [&] { read = ReadWholeFile(fifo, bytes); }));
    EXPECT_FALSE(read);
    EXPECT_EQ(bytes, "as it was");
    EXPECT_EQ(Told(fifo, kNotRegular), 1u);
    // A device never ends: it is refused before one byte is read.
    EXPECT_FALSE(ReadWholeFile("/dev/zero", bytes, kExchangeTextMaxBytes));
    EXPECT_EQ(Told("/dev/zero", kNotRegular), 1u);
}

TEST_F(RegularFiles, TextAndMonthFilesAboveTheirKindsSizeAreRefused) {
    // One byte over the limit of a table, which the engine asks for page
    // after page; at the limit it is read.
    const fs::path table = dir_.path() / "Time.tbt";
    testing::WriteBytes(table, std::string(kTextFileMaxBytes + 1, 'x'));
    EXPECT_FALSE(ReadTableLines(kTimeTable).has_value());
    EXPECT_FALSE(ReadTableLines(kTimeTable).has_value());
    EXPECT_EQ(Told(table, kTooLarge), 1u);
    ASSERT_FALSE(messages_.texts.empty());
    EXPECT_NE(messages_.texts.back().find(std::to_string(kTextFileMaxBytes)), std::string::npos);
    EXPECT_EQ(Told(table, "File Not Found"), 0u) << "the file is there: only the refusal is told";
    std::string atTheLimit(kTextFileMaxBytes, 'x');
    atTheLimit.replace(atTheLimit.size() - 2, 2, "\r\n");
    testing::WriteBytes(table, atTheLimit);
    auto lines = ReadTableLines(kTimeTable);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(lines->size(), 1u);

    // A month file larger than any month file can be (a sparse file here).
    const fs::path month = *DataFileName(2003, 6, 1, kKindConfirmed, false);
    {
        const int fd = ::open(month.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kDataFileMaxBytes) + 1), 0);
        ::close(fd);
    }
    DataFile file;
    EXPECT_EQ(file.Open(month, DaysInMonth(2003, 6), false), TOVRIN_ERR_SIZE);
    EXPECT_EQ(Told(month, kTooLarge), 1u);
}

TEST_F(RegularFiles, LinesReadFromMemoryEndAsTheyDidFromTheFile) {
    const fs::path path = dir_.path() / "lines.txt";
    testing::WriteBytes(path, "a\r\nb\rc\nd\r\r\ne");
    LineReader reader(path);
    ASSERT_TRUE(reader.IsOpen());
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line)) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"a\n", "b\n", "c\n", "d\n", "\n", "e"}));
    EXPECT_FALSE(reader.Refused());
}

}  // namespace
}  // namespace tovrin

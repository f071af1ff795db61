// Leftovers of killed writers: which temporary files beside the programs'
// own files are removed, and which stay (another writer's, a young one, the
// user's files).
#include "leftover_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common_test_support.h"
#include "default_job.h"
#include "program_start.h"
#include "sequential_file.h"

namespace ambrix {
namespace {

using testing::WriteBytes;

// A file written a minute ago.
bool WriteOld(const QString& path) {
    if (!WriteBytes(path, "half a table")) return false;
    QFile f(path);
    return f.open(QIODevice::ReadWrite) &&
           f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
}

// A temporary file that a writer of another process holds: locked.
class HeldFile {
public:
    explicit HeldFile(const QString& path) : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)) {
        locked_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~HeldFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool locked() const { return locked_; }

private:
    int fd_;
    bool locked_ = false;
};

struct Entry {
    const char* name;
    bool old;
    bool held;
    bool removed;
    const char* why;
};

constexpr Entry kEntries[] = {
    {"List.opt.AbCdEf", true, false, true, "a killed save of the list options"},
    {"time.tbt.x1Y2z3", true, false, true, "the tables are found in any case"},
    {"Calender.tbt.QWERTY", true, true, false, "a live writer holds it"},
    {"Scale.opt.abcdef", false, false, false, "just made: its writer may not hold it yet"},
    {"notes.backup", true, false, false, "not a file of the programs"},
    {"Report.xls.AbCdEf", true, false, false, "an export's name, not a file of the programs"},
    {"List.opt.AbCd-f", true, false, false, "not six letters or digits"},
    {"List.opt.AbCdEfG", true, false, false, "seven letters"},
    {"List.opt", true, false, false, "the file itself"},
};

// Prepares the folder as the table says; the held files' locks live as long
// as the returned list.
std::vector<std::unique_ptr<HeldFile>> Prepare(const QString& folder) {
    std::vector<std::unique_ptr<HeldFile>> held;
    for (const Entry& e : kEntries) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(e.name));
        EXPECT_TRUE(e.old ? WriteOld(path) : WriteBytes(path, "x")) << e.name;
        if (e.held) {
            held.push_back(std::make_unique<HeldFile>(path));
            EXPECT_TRUE(held.back()->locked()) << e.name;
        }
    }
    return held;
}

void ExpectSwept(const QString& folder) {
    for (const Entry& e : kEntries)
        EXPECT_EQ(!QFile::exists(QDir(folder).filePath(QString::fromLatin1(e.name))), e.removed) << e.name << ": " << e.why;
}

// The next save of one of the programs' files sweeps its folder.
TEST(LeftoverFiles, ASaveBesideTheTablesSweepsWhatKilledSavesLeft) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto held = Prepare(dir.path());
    ASSERT_TRUE(SaveWholeFile(dir.filePath("Time.tbt"), "title\r\n"));
    ExpectSwept(dir.path());
}

// The start of a program sweeps the job's work and station folders, where
// a table may be left unsaved for good after a kill.
TEST(LeftoverFiles, TheStartSweepsTheJobsFolders) {
    testing::ProgramFolderFixture folder;
    testing::RecordingSink sink;  // the bare job has no station table
    const auto work = Prepare(folder.path("Work01"));
    ASSERT_TRUE(WriteOld(folder.path("Data01/Scale.tbt.AbCdEf")));
    ProgramStart();
    ExpectSwept(folder.path("Work01"));
    EXPECT_FALSE(QFile::exists(folder.path("Data01/Scale.tbt.AbCdEf")));
}

}  // namespace
}  // namespace ambrix

// Instance flag files across the lives of several instances, with a process
// table the test controls, and the system's process table.
#include "instance_flags.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <limits>

#include "common_test_support.h"
#include "default_job.h"
#include "text_codec.h"

namespace ambrix {
namespace {

using testing::FakeProcesses;
using testing::ProgramFolderFixture;
using testing::ReadBytes;
using testing::WriteBytes;

QByteArray Line(const char* caption, int pid) {
    return "\"Garvel\",\"" + ToCp932(QString::fromUtf8(caption)) + "\"," + QByteArray::number(pid) + "\r\n";
}

class InstanceFlags : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.valid());
        ASSERT_EQ(JobDefaultsSet(), JobSetup::Ok);
        flag_ = folder_.path("Work01/Garvel.flg");
    }
    ProgramFolderFixture folder_;
    FakeProcesses processes_;
    QString flag_;
};

TEST_F(InstanceFlags, TwoInstancesStartAndEnd) {
    // First start, no flag file: the file holds one line.
    processes_.current = 100;
    processes_.running = {100};
    ASSERT_TRUE(InstanceFlagAdd("Garvel", QStringLiteral("AMBRIX - 帳票出力")));
    EXPECT_EQ(ReadBytes(flag_), Line("AMBRIX - 帳票出力", 100));

    // A second instance while the first runs: its line is appended.
    processes_.current = 200;
    processes_.running = {100, 200};
    ASSERT_TRUE(InstanceFlagAdd("Garvel", "second"));
    EXPECT_EQ(ReadBytes(flag_), Line("AMBRIX - 帳票出力", 100) + Line("second", 200));
    EXPECT_TRUE(InstanceFlagBusy("Garvel", 200));
    EXPECT_TRUE(InstanceFlagBusy("Garvel", 0));

    // The second ends: the first still runs, so the file stays.
    InstanceFlagRemove("Garvel");
    processes_.running = {100};
    EXPECT_TRUE(QFile::exists(flag_));

    // The first ends: no other listed process runs, the file goes.
    processes_.current = 100;
    EXPECT_FALSE(InstanceFlagBusy("Garvel", 100));
    InstanceFlagRemove("Garvel");
    EXPECT_FALSE(QFile::exists(flag_));
    EXPECT_FALSE(InstanceFlagBusy("Garvel", 0));  // no file
}

TEST_F(InstanceFlags, AFileOfEndedInstancesIsReplaced) {
    ASSERT_TRUE(WriteBytes(flag_, Line("crashed", 999) + Line("crashed too", 998)));
    processes_.current = 300;
    processes_.running = {300};
    EXPECT_FALSE(InstanceFlagBusy("Garvel", 0));
    ASSERT_TRUE(InstanceFlagAdd("Garvel", "fresh"));
    EXPECT_EQ(ReadBytes(flag_), Line("fresh", 300));
}

TEST_F(InstanceFlags, ReadingStopsAtADamagedLine) {
    // Only the lines before the damage count: 500 runs but is never reached.
    processes_.running = {500};
    ASSERT_TRUE(WriteBytes(flag_, Line("a", 400) + "\"Garvel\",\"b\",notanumber\r\n" + Line("c", 500)));
    EXPECT_FALSE(InstanceFlagBusy("Garvel", 0));
    ASSERT_TRUE(WriteBytes(flag_, Line("a", 500) + "\"Garvel\",\"b\",notanumber\r\n"));
    EXPECT_TRUE(InstanceFlagBusy("Garvel", 0));
}

TEST_F(InstanceFlags, AFileSpelledOtherwiseIsTheSameFile) {
    const QString other = folder_.path("Work01/garvel.FLG");
    ASSERT_TRUE(WriteBytes(other, Line("first", 100)));
    processes_.current = 200;
    processes_.running = {100, 200};
    ASSERT_TRUE(InstanceFlagAdd("Garvel", "second"));
    EXPECT_EQ(ReadBytes(other), Line("first", 100) + Line("second", 200));
    EXPECT_FALSE(QFile::exists(flag_));
    processes_.running = {200};
    InstanceFlagRemove("Garvel");
    EXPECT_FALSE(QFile::exists(other));
}

TEST_F(InstanceFlags, ACaptionThatCannotBeWrittenIsAnError) {
    processes_.current = 100;
    EXPECT_FALSE(InstanceFlagAdd("Garvel", "with \"quote\""));
    EXPECT_FALSE(QFile::exists(flag_));
}

TEST(ProcessAlive, SystemProcesses) {
    SystemProcessTable system;
    EXPECT_EQ(system.CurrentProcessId(), QCoreApplication::applicationPid());
    EXPECT_EQ(ProcessAlive(QCoreApplication::applicationPid()), kStillActive);
    EXPECT_EQ(ProcessAlive(0), 0);  // never a signal to the process group
    EXPECT_EQ(ProcessAlive(-1), 0);
    EXPECT_EQ(ProcessAlive(std::numeric_limits<qint64>::max()), 0);

    QProcess child;
    child.start("sleep", {"30"});
    ASSERT_TRUE(child.waitForStarted());
    const qint64 pid = child.processId();
    EXPECT_EQ(ProcessAlive(pid), kStillActive);
    child.kill();
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_EQ(ProcessAlive(pid), 0);
}

}  // namespace
}  // namespace ambrix

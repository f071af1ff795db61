// Starting outside programs with an argument list, the conditions of the
// conversion run, and file copies.
#include "started_programs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common_test_support.h"
#include "common_texts.h"
#include "default_job.h"

namespace ambrix {
namespace {

using testing::ProgramFolderFixture;
using testing::ReadBytes;
using testing::RecordingSink;
using testing::WriteBytes;

// A stand-in for an outside program: records its arguments, one per line,
// and ends with the given code.
void WriteScript(const QString& path, int exitCode, const QString& record) {
    const QByteArray script = "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '" + record.toUtf8() + "'; done\nexit " +
                              QByteArray::number(exitCode) + "\n";
    ASSERT_TRUE(WriteBytes(path, script));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

TEST(StartedPrograms, ShellWaitReturnsTheExitCode) {
    ProgramFolderFixture folder;
    RecordingSink sink;
    const QString record = folder.path("args.txt");
    WriteScript(folder.path("tool"), 3, record);
    // Arguments go to the program as they are: no shell splits or expands them.
    EXPECT_EQ(ShellWait(folder.path("tool"), {"a b", "$HOME", "x;rm -rf y"}), 3);
    EXPECT_EQ(ReadBytes(record), "a b\n$HOME\nx;rm -rf y\n");
    EXPECT_TRUE(sink.shown.isEmpty());

    EXPECT_EQ(ShellWait(folder.path("missing-tool"), {"/C"}), 0);
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(sink.shown[0].text.startsWith(folder.path("missing-tool") + " /C\n"));
}

TEST(StartedPrograms, ConverterRunsOnlyWhenTheJobAllowsIt) {
    ProgramFolderFixture folder;
    RecordingSink sink;
    ASSERT_EQ(JobDefaultsSet(), JobSetup::Ok);
    const QString record = folder.path("args.txt");
    WriteScript(folder.path("Kestrum"), 0, record);
    LastSavedDataFileSet("200902.01T");

    // The default job: both flags 0, nothing starts.
    EXPECT_FALSE(ConverterRun(0));
    CurrentJob().online = 1;
    EXPECT_FALSE(ConverterRun(0));  // the header's download flag is still 0
    EXPECT_FALSE(QFile::exists(record));

    CurrentJobHeader().downloadPermitted = 1;
    EXPECT_TRUE(ConverterRun(0));
    EXPECT_TRUE(ConverterRun(1));
    EXPECT_FALSE(ConverterRun(2));
    EXPECT_EQ(ReadBytes(record), "/C\n/S200902.01T\n");

    // Only when present.
    ASSERT_TRUE(QFile::remove(folder.path("Kestrum")));
    EXPECT_FALSE(ConverterRun(0));
    EXPECT_TRUE(sink.shown.isEmpty());

    CurrentJob().online = 0;
    CurrentJobHeader().downloadPermitted = 0;
    LastSavedDataFileSet(QString());
}

TEST(StartedPrograms, ShellFileOperateCopiesWholeFiles) {
    ProgramFolderFixture folder;
    RecordingSink sink;
    ASSERT_TRUE(WriteBytes(folder.path("List.opt"), "master\r\n"));
    ASSERT_TRUE(WriteBytes(folder.path("Work01/List.opt"), "old\r\n"));

    // An existing file is replaced without asking.
    EXPECT_EQ(ShellFileOperate(folder.path("List.opt"), folder.path("Work01/List.opt")), 0);
    EXPECT_EQ(ReadBytes(folder.path("Work01/List.opt")), "master\r\n");
    // Into a folder, under the source's name.
    EXPECT_EQ(ShellFileOperate(folder.path("List.opt"), folder.path("Data01")), 0);
    EXPECT_EQ(ReadBytes(folder.path("Data01/List.opt")), "master\r\n");
    // A folder with what is in it.
    ASSERT_TRUE(QDir().mkpath(folder.path("Window/sub")));
    ASSERT_TRUE(WriteBytes(folder.path("Window/sub/Menu1.SCW"), "m"));
    EXPECT_EQ(ShellFileOperate(folder.path("Window"), folder.path("Copy")), 0);
    EXPECT_EQ(ReadBytes(folder.path("Copy/sub/Menu1.SCW")), "m");
    EXPECT_TRUE(sink.shown.isEmpty());

    // Failures are said, never passed off as done.
    EXPECT_NE(ShellFileOperate(folder.path("missing.opt"), folder.path("Work01/x.opt")), 0);
    EXPECT_NE(ShellFileOperate(folder.path("List.opt"), folder.path("no/such/folder/List.opt")), 0);
    EXPECT_NE(ShellFileOperate(folder.path("Window"), folder.path("Window/inside")), 0);
    ASSERT_EQ(sink.shown.size(), 3);
    EXPECT_TRUE(sink.shown[0].text.startsWith(text::kCopyFailed));
    EXPECT_FALSE(QFile::exists(folder.path("Work01/x.opt")));
}

}  // namespace
}  // namespace ambrix

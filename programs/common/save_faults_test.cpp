// The programs' whole-file writers against a failure at each step of the
// save (opening the temporary file, writing, flushing, renaming it over the
// old file): the writer reports the failure and the old file is as it was,
// with nothing left beside it.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <map>

#include "chart/chart_output.h"
#include "common_test_support.h"
#include "default_job.h"
#include "grid_files.h"
#include "grid_table.h"
#include "list_options.h"
#include "program_start.h"
#include "scale_options.h"
#include "sequential_file.h"

namespace ambrix {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

// Runs a table of writers through five rounds each, one that goes through and four in which a hook
// refuses one step of the save, and compares the folder's contents before and after. A
// SaveStepHook is a plain function pointer and cannot carry captured values, so the step to refuse
// travels through this variable. Each round works in a fresh temporary folder. The program folder,
// the job header and job entry 1 belong to the whole process, so a round sets them aside and puts
// them back before it checks anything.
SaveStep g_failing = SaveStep::Open;
// True lets a step go on, false refuses it. With g_failing at Flush, the Open and Write steps
// pass, so the save breaks off when its temporary file already has content.
bool FailOneStep(SaveStep step, const QString&) { return step != g_failing; }

// Maps each file name to its bytes, so one comparison of two maps finds changed content, a lost
// file and an extra file alike. Hidden files are listed too, or a leftover with a dot name would
// go unseen.
std::map<QString, QByteArray> Snapshot(const QString& dir) {
    std::map<QString, QByteArray> files;
    const QDir d(dir);
    for (const QString& name : d.entryList(QDir::Files | QDir::Hidden)) files[name] = ReadBytes(d.filePath(name));
    return files;
}

struct Writer {
    const char* name;
    // Has to be the name the writer really writes to, since the test puts the old content there
    // and looks there for the new.
    const char* file;                                    // the file written, in the folder
    std::function<bool(const QString& path)> write;     // true when the call reports success
};

QImage PagePicture() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(3, 4, qRgb(10, 20, 30));
    return image;
}

std::vector<Writer> Writers() {
    return {
        {"a whole file", "plain.txt",
         [](const QString& path) { return SaveWholeFile(path, QByteArrayLiteral("new bytes\r\n")); }},
        {"a file of lines", "lines.txt",
         [](const QString& path) {
             SequentialFile file;
             file.Append(SequentialRecord().Int(7).Text(QStringLiteral("北局")));
             return file.Save(path);
         }},
        {"list options", "List.opt",
         [](const QString& path) {
             ListOptions record;
             // The sample's folder is joined in at compile time from AMBRIX_SOURCE_DIR, so the
             // test does not depend on the directory it is started in.
             ListOptReadFile(record, QStringLiteral(AMBRIX_SOURCE_DIR "/sample/List.opt"));
             return ListOptWriteFile(record, path) == ListOptWriteResult::Ok;
         }},
        {"scale options", "Scale.tbt",
         [](const QString& path) {
             ScaleOptions record;
             // A default record is writable as it stands: each of its 92 lines is six zeros and an
             // empty quoted label.
             return ScaleOptWriteFile(record, path);
         }},
        {"grid export as text", "grid.csv",
         [](const QString& path) {
             GridTable grid(2, 2);
             grid.SetText(1, 1, QStringLiteral("測定局"));
             grid.SetText(2, 2, QStringLiteral("12.5"));
             return SpreadCsvWrite(grid, path);
         }},
        {"grid export as a web page", "grid.html",
         [](const QString& path) {
             GridTable grid(2, 2);
             grid.SetText(1, 1, QStringLiteral("測定局"));
             // This writer and the three picture writers below return a text that is empty on
             // success, hence isEmpty() where the others give a bool.
             return WriteGridHtml(grid, GridRange{2, 2}, path, QStringLiteral("title")).isEmpty();
         }},
        {"page picture as JPEG", "page.jpg",
         [](const QString& path) { return SaveJpegFile(PagePicture(), path, 50).isEmpty(); }},
        {"page picture as BMP", "page.bmp",
         [](const QString& path) { return SaveBmpFile(PagePicture(), path).isEmpty(); }},
        {"page picture as PNG", "page.png",
         [](const QString& path) { return SaveImageFile(PagePicture(), path, "PNG").isEmpty(); }},
        {"job file", "MASTER.JOB",
         [](const QString&) {
             // MasterJobWrite takes only a job number, so the content goes into the process-wide
             // header and job table first.
             CurrentJobHeader() = JobHeader{};
             CurrentJobHeader().text = QStringLiteral("changed");
             // The slot, the job's number and the argument of MasterJobWrite are all 1, the one
             // slot the test sets aside and restores.
             JobEntry& job = JobTable()[1];
             job = JobEntry{};
             job.number = 1;
             job.name = QStringLiteral("new name");
             job.date = QDate(2024, 4, 1);
             return MasterJobWrite(1);
         }},
    };
}

TEST(SaveFaults, EveryWriterLeavesTheOldFileWholeWhenAnyStepFails) {
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.name);
        // -1 is the round without a hook; 0 to 3 are cast to SaveStep as Open, Write, Flush and
        // Rename. A step added to the enum needs a higher limit here.
        for (int failing = -1; failing < 4; ++failing) {
            SCOPED_TRACE(failing);
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const QString saved = ProgramFolder();
            ProgramFolderSet(dir.path() + u'/');
            const JobHeader savedHeader = CurrentJobHeader();
            const JobEntry savedJob = JobTable()[1];
            const QString path = dir.filePath(QString::fromLatin1(w.file));
            ASSERT_TRUE(WriteBytes(path, QByteArrayLiteral("the old file\r\n")));
            const auto before = Snapshot(dir.path());
            if (failing >= 0) {
                g_failing = static_cast<SaveStep>(failing);
                // Set only now, after the old file and the snapshot are in place, so that the
                // refusal meets the writer alone.
                SetSaveStepHook(&FailOneStep);
            }
            const bool ok = w.write(path);
            // Cleared at once after the call, so that neither a later round nor another test runs
            // with a refusing hook.
            SetSaveStepHook(nullptr);
            CurrentJobHeader() = savedHeader;
            JobTable()[1] = savedJob;
            ProgramFolderSet(saved);
            if (failing < 0) {
                // Without a failure the writer does write.
                EXPECT_TRUE(ok);
                EXPECT_NE(ReadBytes(path), before.at(QString::fromLatin1(w.file)));
            } else {
                EXPECT_FALSE(ok) << "the failure was reported as success";
                // The whole folder is compared, not just the target, so a temporary file left
                // beside it fails the test as well.
                EXPECT_EQ(Snapshot(dir.path()), before);
            }
        }
    }
}

}  // namespace
}  // namespace ambrix

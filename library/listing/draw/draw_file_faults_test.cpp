// A page whose file cannot be written, whichever step of the write fails,
// is given back whole: no page file and no temporary file stay, and the
// next page takes its number.
#include <gtest/gtest.h>

#include "atomic_file.h"
#include "draw/draw_file.h"
#include "test_support.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

WriteStep g_failing = WriteStep::Open;
bool FailOneStep(WriteStep step, const fs::path&) { return step != g_failing; }

TEST(DrawFileFaults, APageThatCannotBeWrittenLeavesNoFile) {
    for (WriteStep step : {WriteStep::Open, WriteStep::Write, WriteStep::Flush, WriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        TempDir dir;
        JobInFolder job(dir.path());
        DrawWriter() = DrawWriterState{};
        g_failing = step;
        SetWriteStepHook(&FailOneStep);
        BeginDrawFile(0, 0);
        WriteTX(1.0, 1.0, "page text", 0, 0);
        CloseDrawFile();
        SetWriteStepHook(nullptr);
        EXPECT_EQ(DrawWriter().pageCounter, 0);
        EXPECT_TRUE(fs::is_empty(dir.path()));

        // The same page without the failure is written as page 1.
        DrawWriter() = DrawWriterState{};
        BeginDrawFile(0, 0);
        WriteTX(1.0, 1.0, "page text", 0, 0);
        CloseDrawFile();
        EXPECT_EQ(DrawWriter().pageCounter, 1);
        EXPECT_TRUE(fs::exists(DrawPagePath(1)));
        DrawWriter() = DrawWriterState{};
    }
}

}  // namespace
}  // namespace tovrin

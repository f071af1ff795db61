// Tests only: a test fixture with one open draw page in a temporary work
// folder. The draw writer, the page format settings, the calculation job
// and the list job start cleared, and the job's folders are put back after
// each test, so a test sees only the records it wrote itself.
#pragma once

#include <gtest/gtest.h>

#include "day_blocks.h"
#include "draw/draw_file.h"
#include "testing/draw_file_reader_test_support.h"
#include "library_state.h"
#include "job/list_job.h"
#include "draw/page_format_settings.h"
#include "test_support.h"
#include "text_utils.h"

namespace tovrin::testing {

class OnePageTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedJob_ = State().job;
        CopyToField(State().job.workFolder, folder_.path().string());
        DrawWriter() = DrawWriterState{};
        ResetPageFormat();
        CalcJob() = CalcJobData{};
        ASSERT_EQ(BeginDrawFile(0, 0), 0);
    }
    void TearDown() override {
        DrawWriter() = DrawWriterState{};
        CalcJob() = CalcJobData{};
        ListJob() = ListJobState{};
        ResetPageFormat();
        State().job = savedJob_;
    }
    // Closes the page and reads it back. A page on which nothing was drawn
    // is never written: pass false where that is what the test expects.
    DrawPage Page(bool mustExist = true) {
        CloseDrawFile();
        auto page = ReadDrawPage(folder_.path() / DrawPageName(1));
        if (mustExist) {
            EXPECT_TRUE(page.has_value());
        }
        return page ? *page : DrawPage{};
    }

    TempDir folder_;
    JobCtlRecord savedJob_;
};

}  // namespace tovrin::testing

// Test support only: the set-up the analysis program's window tests share.
// A copy of the sample job the program has started on (the job, the station
// table and the item list read as at its start), a sink that records every
// message shown from then on, and the main window made and loaded on it.
#pragma once

#include <QtTest>
#include <memory>

#include "common_test_support.h"
#include "data_file_test_support.h"
#include "frmHollet.h"
#include "program_start.h"

namespace hollet::testing {

// Inherited beside QObject by a window test class: a job copy made afresh
// for every test function, so that none sees what the one before it changed
// in the job's files.
class AnalysisWindowTest {
protected:
    // From init(). Skips the test when the checkout has no monthly data
    // files; nothing else is set up then, and JobReady() is false.
    void StartJob() {
        job_ = std::make_unique<ambrix::testing::SampleJobCopy>();
        AMBRIX_SAMPLE_JOB_QTEST(*job_);
        ambrix::ProgramStart();
        sink_ = std::make_unique<ambrix::testing::RecordingSink>();
    }
    // From cleanup(), once the test's windows are gone.
    void EndJob() {
        sink_.reset();
        job_.reset();
    }
    bool JobReady() const { return job_ && job_->valid(); }

    // The main window as the program opens it: made, then loaded.
    std::unique_ptr<frmHollet> LoadedWindow() const {
        auto w = std::make_unique<frmHollet>();
        w->Form_Load();
        return w;
    }
    // Only while JobReady().
    ambrix::testing::RecordingSink& sink() const { return *sink_; }

private:
    std::unique_ptr<ambrix::testing::SampleJobCopy> job_;
    std::unique_ptr<ambrix::testing::RecordingSink> sink_;
};

}  // namespace hollet::testing

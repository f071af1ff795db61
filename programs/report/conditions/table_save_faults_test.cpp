// The report program's table writers (time bands, holidays) against a
// failure at each step of the save: the writer says it failed and the
// table on disk is as it was.
#include <gtest/gtest.h>

#include <QDir>

#include "calendar_table.h"
#include "common_test_support.h"
#include "default_job.h"
#include "sequential_file.h"
#include "time_band_table.h"

namespace garvel {
namespace {

using ambrix::testing::ReadBytes;
using ambrix::testing::WriteBytes;

ambrix::SaveStep g_failing = ambrix::SaveStep::Open;
bool FailOneStep(ambrix::SaveStep step, const QString&) { return step != g_failing; }

class TableSaveFaults : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.valid());
        ambrix::JobDefaultsSet();
    }
    // Copies the sample's table into the job, then for each failing step
    // checks the write fails and leaves the file; finally that the same
    // write without a failure changes the file.
    template <typename Write>
    void Check(const char* name, Write write) {
        const QByteArray original = ReadBytes(QStringLiteral(AMBRIX_SOURCE_DIR "/sample/Data01/") + name);
        ASSERT_FALSE(original.isEmpty()) << "the checkout has lost the sample's " << name;
        const QString path = ambrix::CurrentJob().stationFolder + QString::fromLatin1(name);
        ASSERT_TRUE(WriteBytes(path, original));
        for (int step = 0; step < 4; ++step) {
            SCOPED_TRACE(step);
            g_failing = static_cast<ambrix::SaveStep>(step);
            ambrix::SetSaveStepHook(&FailOneStep);
            const TableWriteResult result = write();
            ambrix::SetSaveStepHook(nullptr);
            EXPECT_EQ(result, TableWriteResult::Failed);
            EXPECT_EQ(ReadBytes(path), original);
            EXPECT_EQ(QDir(ambrix::CurrentJob().stationFolder).entryList(QDir::Files | QDir::Hidden).size(),
                      QDir(ambrix::CurrentJob().stationFolder).entryList(QDir::Files).size());
        }
        EXPECT_EQ(write(), TableWriteResult::Written);
        EXPECT_NE(ReadBytes(path), original);
    }

    ambrix::testing::RecordingSink messages_;
    ambrix::testing::ProgramFolderFixture folder_;
};

TEST_F(TableSaveFaults, HolidayTable) {
    Check("Calender.tbt", [] {
        CalendarRules table;
        if (CalendarTableRead(table) != TableReadResult::Complete) return TableWriteResult::Refused;
        MonthRules& may = table[5];
        may.Rules[static_cast<size_t>(++may.Count)] =
            HolidayRule{QStringLiteral("----/--/--"), QStringLiteral("----/--/--"), 30, kHolidayFixedDate};
        return CalendarTableWrite(table);
    });
}

TEST_F(TableSaveFaults, TimeTable) {
    Check("Time.tbt", [] {
        TimeBandTables tables;
        if (TimeTablesRead(tables) != TableReadResult::Complete) return TableWriteResult::Refused;
        TimeBandRecord& april = tables.AirBands[4];
        april.DayStart = april.DayStart == 5 ? 6 : 5;
        return TimeTableWrite(tables);
    });
}

}  // namespace
}  // namespace garvel

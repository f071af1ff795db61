// The report program's readers against files that are no text files: each
// of their files made a FIFO, then a link to /dev/zero, is left unread (and
// named, where the reader gets as far as reading), and no reader waits on
// the FIFO or reads the device without end.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <memory>

#include "calendar_table.h"
#include "common_test_support.h"
#include "common_texts.h"
#include "default_job.h"
#include "draw_page.h"
#include "report_control.h"
#include "report_menu.h"
#include "scale_table.h"
#include "time_band_table.h"

namespace garvel {
namespace {

TEST(RefusedFiles, TheReportReadersRefuseFifosAndDevices) {
    ambrix::testing::ProgramFolderFixture folder;
    ASSERT_TRUE(folder.valid());
    ASSERT_EQ(ambrix::JobDefaultsSet(), ambrix::JobSetup::Ok);
    const ambrix::JobEntry& job = ambrix::CurrentJob();
    struct Reader {
        QString path;
        bool named;  // the reader reads the file (a missing table is first copied from its master)
        std::function<void()> read;
    };
    const QString page = job.workFolder + QStringLiteral("lbp00001");
    const Reader readers[] = {
        {job.menuFolder + QStringLiteral("air_01.SCW"), true, [] { EXPECT_FALSE(ReportControlRead(QStringLiteral("air_01"))); }},
        {job.stationFolder + QStringLiteral("Time.tbt"), true,
         [] {
             auto tables = std::make_unique<TimeBandTables>();
             EXPECT_EQ(TimeTablesRead(*tables), TableReadResult::Missing);
         }},
        {job.stationFolder + QStringLiteral("Calender.tbt"), true,
         [] {
             auto rules = std::make_unique<CalendarRules>();
             EXPECT_NE(CalendarTableRead(*rules), TableReadResult::Complete);
         }},
        {page, true,
         [page] {
             DrawPage drawn;
             EXPECT_FALSE(ReadDrawPage(page, drawn));
         }},
        // Looked for as a regular file first: taken for missing, never read.
        {job.menuFolder + QStringLiteral("Menu1.SCW"), false, [] { EXPECT_FALSE(ReportMenuRead(1)); }},
        {job.stationFolder + QStringLiteral("Scale.tbt"), false,
         [] {
             ScaleChoiceTable table;
             EXPECT_FALSE(ScaleTableRead(0, table));
         }},
    };
    for (const Reader& r : readers) {
        for (const char* kind : {"fifo", "/dev/zero"}) {
            QFile::remove(r.path);
            if (kind[0] == 'f')
                ASSERT_EQ(::mkfifo(QFile::encodeName(r.path).constData(), 0600), 0);
            else
                ASSERT_TRUE(QFile::link(QString::fromLatin1(kind), r.path));
            ambrix::testing::RecordingSink sink;
            EXPECT_TRUE(ambrix::testing::DoneWithinAMoment(r.read, r.path))
                << qPrintable(r.path) << " as " << kind << ": the reader waited on the FIFO";
            QStringList told;
            for (const ambrix::MessageRequest& m : sink.shown) told << m.text;
            EXPECT_EQ(told.contains(ambrix::text::kFileNotRegular + r.path), r.named)
                << qPrintable(r.path) << " as " << kind << ": " << qPrintable(told.join(u'|'));
        }
    }
}

}  // namespace
}  // namespace garvel

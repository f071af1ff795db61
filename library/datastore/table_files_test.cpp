// Opening tables and layout files, and reading one line of a layout.
#include "table_files.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

TEST(TableFiles, OpensEachTableFromItsFolderInAnyCase) {
    TempDir dir;
    fs::create_directories(dir / "st");
    fs::create_directories(dir / "wk");
    JobInFolder job(dir.path());
    // Station and work folders apart, as a job may keep them.
    CopyToField(State().job.stationFolder, (dir / "st").string() + "\\");
    CopyToField(State().job.workFolder, (dir / "wk").string() + "\\");
    WriteBytes(dir / "st" / "Time.tbt", "x\n");
    WriteBytes(dir / "st" / "Calender.tbt", "x\n");
    WriteBytes(dir / "wk" / "ROAD.TBT", "x\n");
    WriteBytes(dir / "wk" / "scale.opt", "x\n");
    MessageRecorder messages;
    for (int table : {kTimeTable, kRoadTable, kScaleOptions, kHolidayTable})
        EXPECT_NE(OpenTableFile(table), nullptr) << table;
    EXPECT_TRUE(messages.texts.empty());

    EXPECT_EQ(OpenTableFile(kItemTable), nullptr);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "File Not Found :" + (dir / "wk" / "item.tbt").string());
    EXPECT_EQ(OpenTableFile(3), nullptr);  // names no table: no message
    EXPECT_EQ(messages.texts.size(), 1u);
}

TEST(TableFiles, ReadFormatLine) {
    TempDir dir;
    JobInFolder job(dir.path());
    WriteBytes(dir / "頁.fmt",  // names on disk are UTF-8
               "first\r\n,a,,b ,c\r\nlast,1\n");
    MessageRecorder messages;
    std::string out;
    std::vector<std::string_view> fields;
    struct Case {
        int n, m, want;
        std::string line;
    };
    const Case cases[] = {
        {2, 10, 3, ",a,,b ,c"},  // consecutive commas are one separator
        {2, 2, 2, ",a,,b ,c"},   // at most m fields
        {9, 10, 2, "last,1"},    // past the end: the last line
        {1, 10, 1, "first"},
        {0, 10, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadFormatLine(Sjis("頁"), out, fields, c.n, c.m), c.want) << c.n;
        EXPECT_EQ(out, c.line);
        EXPECT_EQ(static_cast<int>(fields.size()), c.want);
    }
    ReadFormatLine(Sjis("頁"), out, fields, 2, 10);
    EXPECT_EQ(fields[0], "a");
    EXPECT_EQ(fields[1], "b ");
    EXPECT_EQ(fields[2], "c");
    EXPECT_TRUE(messages.texts.empty());

    // A missing layout, and names from a file that would leave the folder.
    for (const std::string name : {"none", "../頁", "sub/x", "a\\b"}) {
        EXPECT_EQ(ReadFormatLine(Sjis(name), out, fields, 1, 4), 0) << name;
        EXPECT_TRUE(out.empty());
    }
    EXPECT_EQ(messages.texts.size(), 4u);
    EXPECT_EQ(messages.texts[0], "File Not Found :" + (dir / "none.fmt").string());
}

}  // namespace
}  // namespace tovrin

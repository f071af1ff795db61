// "ItemNo.txt": groups, numbers and names, and the files that end early.
#include "item_list.h"

#include <gtest/gtest.h>

#include "common_test_support.h"
#include "default_job.h"
#include "text_codec.h"

namespace ambrix {
namespace {

using testing::ProgramFolderFixture;
using testing::WriteBytes;

// Each test gets its own program folder with the default job set, writes ItemNo.txt into Work01
// and checks ItemNos() after ItemNoRead(). That list outlives a test, so each test reads before it
// checks.
class ItemList : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(JobDefaultsSet(), JobSetup::Ok); }
    void Write(const QByteArray& bytes) { ASSERT_TRUE(WriteBytes(folder_.path("Work01/ItemNo.txt"), bytes)); }
    ProgramFolderFixture folder_;
};

TEST_F(ItemList, ReadsGroupsNumbersAndNames) {
    // The fifth character of abc01 is the 1, so group 4 is flagged. The count is 3 despite the
    // word after it, 1001.4 becomes 1001, and the blank line is the second item's empty name.
    Write(" 3 items\nabc01\n--\n1\n 12\n1001.4\n--\n" + ToCp932(u"二酸化硫黄") + "\n\n" + ToCp932(u"水温") + "\n");
    ItemNoRead();
    const ItemNoList& list = ItemNos();
    EXPECT_EQ(list.count, 3);
    // Numbers and names hold count + 1 entries, so a count of 3 leaves a fourth that stays 0 or
    // empty.
    EXPECT_EQ(list.numbers, (std::vector<int>{1, 12, 1001, 0}));
    EXPECT_EQ(list.names, (QStringList{QStringLiteral("二酸化硫黄"), "", QStringLiteral("水温"), ""}));
    // Letters count as 0; only the digits mark a group.
    EXPECT_EQ(list.groupFlags, (std::array<int, kItemGroupFlags>{0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ItemList, FilesThatEndEarly) {
    struct Case {
        const char* why;
        QByteArray file;
        int count;
        std::array<int, kItemGroupFlags> flags;
        std::vector<int> numbers;
    };
    // The numbers are sized from the clamped count even when none follow: 5000 becomes 1000 and
    // gives 1001 zeros, -4 becomes 0 and gives one. The empty file has no count line and leaves no
    // entry.
    const Case cases[] = {
        {"water and air present, nothing else", "0\r\n10001\r\n", 0, {1, 0, 0, 0, 1}, {0}},
        {"a second line of 12 digits ends the reading after 11 flags",
         "2\r\n111111111112\r\n-\r\n5\r\n6\r\n",
         2,
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         {0, 0, 0}},
        {"a short file keeps what it gave", "3\r\n1\r\n-\r\n7\r\n", 3, {1}, {7, 0, 0, 0}},
        {"a count above any data file is clamped",
         "5000\r\n1\r\n",
         kMaxItemNoCount,
         {1},
         std::vector<int>(kMaxItemNoCount + 1, 0)},
        {"a negative count reads nothing", "-4\r\n1\r\n-\r\n9\r\n", 0, {1}, {0}},
        {"an empty file", "", 0, {}, {}},
    };
    for (const Case& c : cases) {
        Write(c.file);
        // The cases share one list, so each read must also drop what the case before it left.
        ItemNoRead();
        EXPECT_EQ(ItemNos().count, c.count) << c.why;
        EXPECT_EQ(ItemNos().groupFlags, c.flags) << c.why;
        EXPECT_EQ(ItemNos().numbers, c.numbers) << c.why;
    }
}

TEST_F(ItemList, AMissingFileLeavesEveryGroupAbsent) {
    Write("1\r\n11111\r\n-\r\n1\r\n-\r\nx\r\n");
    ItemNoRead();
    // Shows that the first read filled the list, so the zeros below come from the second.
    ASSERT_EQ(ItemNos().count, 1);
    ASSERT_TRUE(QFile::remove(folder_.path("Work01/ItemNo.txt")));
    ItemNoRead();
    EXPECT_EQ(ItemNos().count, 0);
    EXPECT_EQ(ItemNos().groupFlags, (std::array<int, kItemGroupFlags>{}));
    EXPECT_TRUE(ItemNos().names.isEmpty());
}

}  // namespace
}  // namespace ambrix

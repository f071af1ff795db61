// One block of the standard-value table, from a small CP932 fixture.
#include "road_table.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "text_codec.h"

namespace ambrix {
namespace {

// Writes a small "Road.tbt" into a temporary folder for each test and reads blocks of it with
// RoadTableReadFile, so no job has to be set up. The outputs start with values the table does not
// hold wherever a test must tell "overwritten" from "left alone".
class RoadTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath("Road.tbt");
        QFile file(path_);
        // The file is closed when SetUp returns, which puts its contents on disk before a test
        // reads them.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ToCp932(QStringLiteral(
            "== Road Table Ver2.0 ==\r\n"
            "A0 0 大気環境に係る基準\r\n"
            "    1    4    1\r\n"
            "  100,   40,   -1,   -1,\"二酸化硫黄\"\r\n"
            "N0 0 騒音に係る環境基準\r\n"
            "    3    2   38\r\n"
            "   50,   40,   -1,   -1,\"ＡＡ地域\"\r\n"
            "   55,   45,   -1,   -1,\"Ａ地域\"\r\n"
            "   60,   50,   -1,   -1,\"Ｃ地域, 道路\"\r\n"
            "N1 1 要請限度\n"  // LF alone is a line end too
            "    2    2   38\n"
            "   65,   55,   -1,   -1,\"区域１\"\n")));
    }
    QTemporaryDir dir_;
    QString path_;
};

TEST_F(RoadTableTest, FindsTheBlockOfKindAndCode) {
    qint16 count = -5, second = -5;
    QStringList names{"stale"};
    EXPECT_EQ(RoadTableReadFile(path_, u'N', 0, count, second, names), 0);
    // From "    3    2   38", characters 2 to 5 give 3 and characters 7 to 10 give 2.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(names, QStringList({"", QStringLiteral("ＡＡ地域"), QStringLiteral("Ａ地域"),
                                  QStringLiteral("Ｃ地域, 道路")}));
}

TEST_F(RoadTableTest, AShortBlockKeepsWhatWasRead) {
    qint16 count = 0, second = 0;
    QStringList names;
    RoadTableReadFile(path_, u'N', 1, count, second, names);
    // The block announces two rows but the file ends after one. The names are sized from the count
    // before the rows are read, so entry 2 exists and stays empty.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(names, QStringList({"", QStringLiteral("区域１"), ""}));
}

TEST_F(RoadTableTest, NoBlockOrNoFileLeavesTheOutputs) {
    // The first path has no block of kind V, the second cannot be opened; both return before the
    // count is assigned.
    for (const QString& path : {path_, dir_.filePath("none.tbt")}) {
        qint16 count = 7, second = 8;
        QStringList names{"kept"};
        EXPECT_EQ(RoadTableReadFile(path, u'V', 0, count, second, names), 0);
        EXPECT_EQ(count, 7);
        EXPECT_EQ(second, 8);
        EXPECT_EQ(names, QStringList{"kept"});
    }
}

}  // namespace
}  // namespace ambrix

// The value conventions and the file names of the dialogs, as tables.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "dialog_paths.h"
#include "value_checks.h"

namespace ambrix {
namespace {

TEST(ValueChecks, InvalidDataCheck) {
    struct Case {
        int16_t value, allow;
        bool invalid;
    } cases[] = {
        {999, 0, true},    // a flagged value is no measurement by default
        {999, 1, false},   // unless the caller allows the codes
        {991, 0, true},  {993, 1, false}, {994, 0, false},  // 994 is an ordinary number
        {-991, 1, true},   // status codes stay invalid whatever the caller allows
        {-999, 0, true},  {-990, 0, false},  // -990 is the last measurement
        {0, 0, false},    {32767, 0, false}, {-32768, 1, true},
    };
    for (const Case& c : cases) EXPECT_EQ(InvalidDataCheck(c.value, c.allow), c.invalid) << c.value << "," << c.allow;
}

TEST(ValueChecks, TenthAndTwoPartItems) {
    for (int16_t item : {1001, 1002, 1003, 1004, 1005, 1007, 1008}) EXPECT_TRUE(TenthItemCheck(item)) << item;
    // 1006 (ORP) is not; neither are instantaneous codes or negated numbers.
    for (int16_t item : {1006, 1009, 1000, 1021, -1001, 1, 33}) EXPECT_FALSE(TenthItemCheck(item)) << item;
    for (int16_t item : {1003, 1004, 1005, 1010, 1011}) EXPECT_TRUE(TwoPartItemCheck(item)) << item;
    for (int16_t item : {1001, 1006, 1012, 1023, -1010, 3}) EXPECT_FALSE(TwoPartItemCheck(item)) << item;
}

TEST(ValueChecks, CommonLogGivesTheDecimalsOfAFactor) {
    // Callers truncate the result, so the powers of ten must come out exact.
    EXPECT_EQ(static_cast<int>(CommonLog(1)), 0);
    EXPECT_EQ(static_cast<int>(CommonLog(10)), 1);
    EXPECT_EQ(static_cast<int>(CommonLog(100)), 2);
    EXPECT_EQ(static_cast<int>(CommonLog(1000)), 3);
    EXPECT_NEAR(CommonLog(2), 0.30103, 1e-5);
}

TEST(DialogPaths, FilePathGet) {
    EXPECT_EQ(FilePathGet(QStringLiteral("C:\\DATA\\A.txt"), 0), QStringLiteral("A.txt"));
    EXPECT_EQ(FilePathGet(QStringLiteral("C:\\DATA\\A.txt"), 1), QStringLiteral("C:\\DATA\\"));
    EXPECT_EQ(FilePathGet(QStringLiteral("/data/job/200304.01T"), 0), QStringLiteral("200304.01T"));
    EXPECT_EQ(FilePathGet(QStringLiteral("/data/job/200304.01T"), 2), QStringLiteral("/data/job/"));
    EXPECT_EQ(FilePathGet(QStringLiteral("A.txt"), 0), QStringLiteral("A.txt"));
    EXPECT_EQ(FilePathGet(QStringLiteral("A.txt"), 1), QString());
}

TEST(DialogPaths, FileListSplit) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"A.txt", "B.txt"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QChar nul(0);
    QStringList paths;

    // One file: the text as it stands.
    EXPECT_EQ(FileListSplit(dir.filePath("A.txt"), paths), 1);
    EXPECT_EQ(paths, (QStringList{QString(), dir.filePath("A.txt")}));

    // The folder, then the names; a name that is not a file is skipped.
    const QString multi = dir.path() + nul + "A.txt" + nul + "gone.txt" + nul + "B.txt";
    EXPECT_EQ(FileListSplit(multi, paths), 2);
    EXPECT_EQ(paths, (QStringList{QString(), dir.filePath("A.txt"), dir.filePath("B.txt")}));

    // A folder given with its separator is not doubled.
    EXPECT_EQ(FileListSplit(dir.path() + "/" + nul + "B.txt", paths), 1);
    EXPECT_EQ(paths.value(1), dir.filePath("B.txt"));

    // No file kept: 0, and element 0 stays.
    EXPECT_EQ(FileListSplit(dir.path() + nul + "none.txt", paths), 0);
    EXPECT_EQ(paths, QStringList{QString()});
}

TEST(DialogPaths, FileListSplitKeepsAtMostItsLimit) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString multi = dir.path();
    for (int i = 0; i < kMaxDialogFiles + 5; ++i) {
        const QString name = QStringLiteral("f%1").arg(i);
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        multi += QChar(0) + name;
    }
    QStringList paths;
    EXPECT_EQ(FileListSplit(multi, paths), kMaxDialogFiles);
    EXPECT_EQ(paths.size(), kMaxDialogFiles + 1);
}

}  // namespace
}  // namespace ambrix

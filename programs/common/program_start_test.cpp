// Start-up on a program folder: the default job written to "MASTER.JOB" and
// read back by the library, the station table, the item list, and the
// program folder itself.
#include "program_start.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPushButton>
#include <cstring>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "common_test_support.h"
#include "common_texts.h"
#include "data_file_names.h"
#include "default_job.h"
#include "item_list.h"
#include "station_table.h"
#include "text_codec.h"
#include "tovrin32.h"

namespace ambrix {
namespace {

using testing::ProgramFolderFixture;
using testing::ReadBytes;
using testing::RecordingSink;
using testing::WriteBytes;

// The job file as the programs must write it, built here from its parts.
QByteArray ExpectedJobFile(const QString& p) {
    QString folder = p;
    folder.replace(u'/', u'\\');
    const QString line = QStringLiteral(
                             "1,\"観測業務1\",#%1#,0,\"Administrator\",\"Sample\",\"%2Work01\\\",\"%2\",\"%2Data01\\\","
                             "\"%2Data01\\\",\"%2Window\\\",\"%2Format\\\"")
                             .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), folder);
    return QByteArray("0,\"\",\"\",\"\",0,0\r\n") + ToCp932(line) + "\r\n";
}

// Writes a station control file through the library, into the station
// folder of the job the library has read.
void AddStation(int number, const QString& name, int year) {
    StationRecord record{};
    record.startYear = static_cast<int16_t>(year);
    record.startMonth = 4;
    record.startDay = 1;
    record.startHour = 1;
    record.stationNumber = static_cast<int16_t>(number);
    const QByteArray n = ToCp932(name);
    ASSERT_EQ(WriteStaDataA(number, &record, n.constData(), "", "", "", "", "", "", "", "", ""), 0) << number;
}

TEST(ProgramStart, ProgramFolderEndsWithOneSeparator) {
    ProgramFolderSet("/");
    EXPECT_EQ(ProgramFolder(), "/");  // a root folder stays as it is
    ProgramFolderSet("/opt/ambrix");
    EXPECT_EQ(ProgramFolder(), "/opt/ambrix/");
    EXPECT_EQ(HelpFile(), "/opt/ambrix/AMBRIX.PDF");

    qputenv("AMBRIX_HOME", "/srv/job");
    ProgramFolderSet();
    EXPECT_EQ(ProgramFolder(), "/srv/job/");
    qunsetenv("AMBRIX_HOME");
    ProgramFolderSet();
    EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath() + u'/');
    ProgramFolderSet(QString());
    EXPECT_EQ(ProgramFolder(), "");
}

TEST(ProgramStart, DefaultJobIsWrittenAndReadBack) {
    ProgramFolderFixture folder;
    ASSERT_TRUE(folder.valid());
    // A job file of an earlier installation is replaced.
    ASSERT_TRUE(WriteBytes(folder.path("MASTER.JOB"), "0,\"\",\"\",\"\",0,0\r\n1,\"old\"\r\n2,\"other\"\r\n"));
    ASSERT_EQ(JobDefaultsSet(), JobSetup::Ok);
    EXPECT_EQ(ReadBytes(folder.path("MASTER.JOB")), ExpectedJobFile(folder.path()));

    const JobEntry& job = CurrentJob();
    EXPECT_EQ(job.number, 1);
    EXPECT_EQ(job.workFolder, folder.path("Work01/"));
    EXPECT_EQ(job.stationFolder, folder.path("Data01/"));
    EXPECT_EQ(job.date, QDate::currentDate());
    EXPECT_EQ(JobTable()[1].menuFolder, folder.path("Window/"));
    // The library builds its file names from the job it read back.
    EXPECT_EQ(DataFileNameGet(2009, 2, 1, 1), folder.path("Data01/200902.01T"));
    EXPECT_EQ(DataFileNameGet(2009, 2, 100, 1), "");  // no name for station 100
}

TEST(ProgramStart, StartLoadsJobStationsAndItems) {
    ProgramFolderFixture folder;
    RecordingSink sink;
    ASSERT_EQ(JobDefaultsSet(), JobSetup::Ok);
    AddStation(1, QStringLiteral("中央局"), 1998);
    AddStation(3, QStringLiteral("北局"), 2001);
    AddStation(4, QStringLiteral("南局"), 2003);
    ASSERT_TRUE(WriteBytes(folder.path("Work01/ItemNo.txt"), "2\r\n10001\r\n[ItemNo]\r\n1\r\n4\r\n[Name]\r\n" +
                                                                 ToCp932(u"二酸化硫黄") + "\r\n" +
                                                                 ToCp932(u"二酸化窒素 ") + "\r\n"));

    EXPECT_TRUE(ProgramStart());
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(ReadBytes(folder.path("MASTER.JOB")), ExpectedJobFile(folder.path()));

    // Stations 1, 3 and 4 fill records 1, 2 and 3.
    const StationTable& table = Stations();
    ASSERT_EQ(table.count, 3);
    ASSERT_EQ(table.records.size(), 4u);
    const int numbers[] = {1, 3, 4};
    const QString names[] = {QStringLiteral("中央局"), QStringLiteral("北局"), QStringLiteral("南局")};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(table.records[i].stationNumber(), numbers[i - 1]);
        EXPECT_EQ(table.records[i].name(), names[i - 1]);
    }
    EXPECT_EQ(table.records[1].measureStart, QDateTime(QDate(1998, 4, 1), QTime(1, 0)));

    const ItemNoList& items = ItemNos();
    EXPECT_EQ(items.count, 2);
    EXPECT_EQ(items.numbers[0], 1);
    EXPECT_EQ(items.numbers[1], 4);
    EXPECT_EQ(items.names[1], QStringLiteral("二酸化窒素 "));  // names are taken whole
    EXPECT_EQ(items.groupFlags[0], 1);
    EXPECT_EQ(items.groupFlags[1], 0);
    EXPECT_EQ(items.groupFlags[4], 1);
}

// The sample job as a program folder: its job file is rewritten with the
// default job, and its five stations load. Data files are not needed.
TEST(ProgramStart, SampleJobStarts) {
    const QDir sample(QStringLiteral(AMBRIX_SOURCE_DIR "/sample"));
    ASSERT_TRUE(sample.exists("Data01")) << "the checkout has lost the sample job";
    ProgramFolderFixture folder;
    for (const QString& name : sample.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(sample.filePath(name), folder.path(name)));
    const QDir stations(sample.filePath("Data01"));
    for (const QString& name : stations.entryList({"CONTROL.*"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(stations.filePath(name), folder.path("Data01/" + name)));
    const QDir work(sample.filePath("Work01"));
    for (const QString& name : work.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(work.filePath(name), folder.path("Work01/" + name)));

    RecordingSink sink;
    EXPECT_TRUE(ProgramStart());
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(ReadBytes(folder.path("MASTER.JOB")), ExpectedJobFile(folder.path()));
    ASSERT_EQ(Stations().count, 7);
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(Stations().records[i].stationNumber(), i);
        EXPECT_FALSE(Stations().records[i].name().isEmpty());
    }
}

TEST(ProgramStart, AFixedStationArrayIsNeverReadPast) {
    ProgramFolderFixture folder;
    ASSERT_EQ(JobDefaultsSet(), JobSetup::Ok);
    AddStation(2, QStringLiteral("局二"), 2000);
    AddStation(7, QStringLiteral("局七"), 2000);
    std::vector<StationEntry> fixed(2);
    fixed[1].texts[kStationName] = "stale";
    int count = -1;
    EXPECT_EQ(StationTableLoad(count, fixed, 1), 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(fixed.size(), 2u);
    EXPECT_EQ(fixed[1].name(), QStringLiteral("局二"));

    std::vector<StationEntry> none;
    EXPECT_EQ(StationTableLoad(count, none, 1), 0);
}

// While it lives, the calling thread reads files as their permission bits
// say, even when it runs as root: the capabilities that override them are
// taken out of its effective set (and put back after). Without them a file
// of mode 000 is unreadable to its owner too, so a test of unreadable files
// runs the same under a CI's root as under a user.
class FilePermissionsHold {
public:
    FilePermissionsHold() {
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~FilePermissionsHold() {
        if (lowered_) syscall(SYS_capset, &header_, saved_);
    }
    FilePermissionsHold(const FilePermissionsHold&) = delete;
    FilePermissionsHold& operator=(const FilePermissionsHold&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
    bool lowered_ = false;
};

TEST(ProgramStart, StationsTheLibraryCannotReadLeaveEmptyRecords) {
    ProgramFolderFixture folder;
    ASSERT_EQ(JobDefaultsSet(), JobSetup::Ok);
    AddStation(2, QStringLiteral("局二"), 2000);
    AddStation(5, QStringLiteral("局五"), 2000);
    const QString unreadable = folder.path("Data01/CONTROL.05");
    ASSERT_TRUE(QFile::setPermissions(unreadable, QFileDevice::Permissions()));
    const FilePermissionsHold permissionsHold;
    ASSERT_FALSE(QFile(unreadable).open(QIODevice::ReadOnly)) << "the control file could not be made unreadable";
    ASSERT_EQ(GetStationNumberA(), 2);

    std::vector<StationEntry> records;
    int count = -1;
    EXPECT_EQ(StationTableLoad(count, records, 0), 2);
    EXPECT_EQ(count, 2);  // the count stays as the library reported it
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].stationNumber(), 2);
    EXPECT_EQ(records[2].stationNumber(), 0);
    EXPECT_EQ(records[2].name(), "");
    EXPECT_FALSE(records[2].measureStart.isValid());
}

TEST(ProgramStart, AJobFileThatCannotBeWrittenIsReported) {
    ProgramFolderFixture base;
    const QString odd = base.path("a,b");
    ASSERT_TRUE(QDir().mkpath(odd));
    ProgramFolderSet(odd);
    const QByteArray old = "0,\"\",\"\",\"\",0,0\r\n";
    ASSERT_TRUE(WriteBytes(odd + "/MASTER.JOB", old));
    RecordingSink sink;
    // A comma in a folder would shift every later field of the job line.
    EXPECT_FALSE(ProgramStart());
    EXPECT_EQ(ReadBytes(odd + "/MASTER.JOB"), old);
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(sink.shown[0].text.startsWith(text::kJobFileNotWritten));
    EXPECT_TRUE(sink.shown[0].text.contains(text::kJobFolderUnusable));
}

TEST(ProgramStart, ExitQuestion) {
    RecordingSink sink;
    sink.answers = {MessageAnswer::No, MessageAnswer::Yes};
    EXPECT_FALSE(ExitConfirm(false));
    EXPECT_TRUE(ExitConfirm(false));
    EXPECT_TRUE(ExitConfirm(true));  // at a shutdown the program only says it ends
    ASSERT_EQ(sink.shown.size(), 3);
    EXPECT_EQ(sink.shown[0].text, QStringLiteral("プログラムを終了します。よろしいですか？"));
    EXPECT_EQ(sink.shown[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(sink.shown[2].text, QStringLiteral("プログラムを終了します"));
    EXPECT_EQ(sink.shown[2].icon, MessageIcon::Information);
}

// Help tells a missing manual from one that no viewer could be started
// for; the second names the file so that it can be opened by hand. The tests
// run on Qt's offscreen platform, which starts no document viewer.
TEST(ProgramStart, HelpFileFailuresAreToldApart) {
    ProgramFolderFixture folder;
    RecordingSink sink;
    EXPECT_FALSE(HelpFileOpen());
    ASSERT_TRUE(WriteBytes(folder.path("AMBRIX.PDF"), "%PDF-1.4\n"));
    EXPECT_FALSE(HelpFileOpen());
    ASSERT_EQ(sink.shown.size(), 2);
    EXPECT_EQ(sink.shown[0].text, text::kHelpFileMissing + u'\n' + folder.path("AMBRIX.PDF"));
    EXPECT_EQ(sink.shown[1].text, text::kHelpViewerMissing + u'\n' + folder.path("AMBRIX.PDF"));
}

// A job folder named by AMBRIX_HOME has no manual; the one the build puts
// beside the executable is the help file then. A program folder's own file
// comes first.
TEST(ProgramStart, HelpFileOfAJobFolder) {
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/AMBRIX.PDF");
    if (!QFileInfo::exists(installed)) GTEST_SKIP() << "the build has not made AMBRIX.PDF beside the tests";
    ProgramFolderFixture folder;
    qputenv("AMBRIX_HOME", folder.path().toUtf8());
    ProgramFolderSet();
    qunsetenv("AMBRIX_HOME");
    EXPECT_EQ(HelpFile(), installed);
    ASSERT_TRUE(WriteBytes(folder.path("AMBRIX.PDF"), "%PDF-1.4\n"));
    EXPECT_EQ(HelpFile(), folder.path("AMBRIX.PDF"));
    ProgramFolderSet(QString());
}

// Qt's own buttons and dialogs speak Japanese once the translations are in.
TEST(ProgramStart, QtTranslationsAreJapanese) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo::exists(folder + QStringLiteral("/qtbase_ja.qm")))
        GTEST_SKIP() << "Qt's Japanese translations are not installed (qt6-translations-l10n)";
    ASSERT_TRUE(QtTranslationsLoad());
    EXPECT_TRUE(QtTranslationsLoad());  // once is enough
    QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    EXPECT_TRUE(buttons.button(QDialogButtonBox::Yes)->text().contains(QStringLiteral("はい")))
        << buttons.button(QDialogButtonBox::Yes)->text().toStdString();
    EXPECT_TRUE(buttons.button(QDialogButtonBox::No)->text().contains(QStringLiteral("いいえ")));
    EXPECT_TRUE(buttons.button(QDialogButtonBox::Cancel)->text().contains(QStringLiteral("キャンセル")));
}

TEST(DataFileNames, MonthDaysGet) {
    struct Case {
        int year, month, days;
    };
    const Case cases[] = {
        {2008, 2, 29},  {2009, 2, 28}, {2009, 12, 31}, {2000, 2, 29},
        {1900, 2, 28},  {2009, 4, 30}, {2009, 13, 31},  // January of the next year
        {2009, 0, 31},                                  // December of the year before
        {2009, 14, 28},
    };
    for (const Case& c : cases) EXPECT_EQ(MonthDaysGet(c.year, c.month), c.days) << c.year << "/" << c.month;
}

}  // namespace
}  // namespace ambrix

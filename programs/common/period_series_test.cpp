// Hourly series over a period on a copy of the sample job, recounted from
// the monthly data files' bytes.
#include <gtest/gtest.h>

#include <vector>

#include <QTemporaryDir>

#include "data_file_test_support.h"
#include "period_series.h"

namespace ambrix {
namespace {

using testing::FileBytes;
using testing::ReadMonthFile;
using testing::SampleJobCopy;

DataKey AprilKey(int16_t station) {
    DataKey key{};
    key.station = station;
    key.kind = 1;
    PeriodDateSet(key, QDate(2003, 4, 1), 0);
    PeriodDateSet(key, QDate(2003, 4, 30), 1);
    return key;
}

TEST(PeriodSeries, DateFieldsOfAKey) {
    DataKey key{};
    key.startHour = 5;
    key.endHour = 7;
    PeriodDateSet(key, QDate(2009, 4, 1), 0);
    PeriodDateSet(key, QDate(2010, 3, 31), 2);
    EXPECT_EQ(key.startYear, 2009);
    EXPECT_EQ(key.startMonth, 4);
    EXPECT_EQ(key.startDay, 1);
    EXPECT_EQ(key.endYear, 2010);
    EXPECT_EQ(key.endMonth, 3);
    EXPECT_EQ(key.endDay, 31);
    EXPECT_EQ(key.startHour, 5);  // hours are left alone
    EXPECT_EQ(key.endHour, 7);
    EXPECT_EQ(PeriodDays(key), 365);
    PeriodDateSet(key, QDate(2009, 3, 31), 1);
    EXPECT_EQ(PeriodDays(key), 0);  // end before start
}

TEST(PeriodSeries, AirItemsAreReadAsDisplayDays) {
    SampleJobCopy job;
    AMBRIX_SAMPLE_JOB_GTEST(job);
    const auto april = ReadMonthFile(2003, 4, 1, 1);
    const auto may = ReadMonthFile(2003, 5, 1, 1);
    ASSERT_TRUE(april && may);

    std::vector<int16_t> series(30 * 24 + 1, 12345);
    const DataKey key = AprilKey(1);
    ASSERT_EQ(PeriodSeriesRead(series, 12, key), 0);
    // Hour h (1 to 24) of day d at 24 (d - 1) + h - 1; hour 24 is hour 0 of
    // the next day, and for 30 April that is 1 May in the May file.
    int measured = 0;
    for (int k = 0; k < 720; ++k) {
        const int day = k / 24 + 1;
        const int hour = k % 24 + 1;
        const auto stored = hour < 24 ? april->Value(12, day, hour)
                                      : (day < 30 ? april->Value(12, day + 1, 0) : may->Value(12, 1, 0));
        ASSERT_TRUE(stored.has_value());
        ASSERT_EQ(series[k], *stored) << "element " << k;
        if (*stored > -990) ++measured;
    }
    EXPECT_GT(measured, 600);  // real wind speeds, not an empty month
    EXPECT_EQ(series[720], 12345);  // nothing past the period
    EXPECT_EQ(key.endDay, 30);      // the key is not changed
}

TEST(PeriodSeries, OtherItemsAreReadFromHourZero) {
    SampleJobCopy job;
    AMBRIX_SAMPLE_JOB_GTEST(job);
    const auto noise = ReadMonthFile(2003, 4, 2, 1);
    const auto water = ReadMonthFile(2003, 4, 3, 1);
    ASSERT_TRUE(noise && water);
    ASSERT_GE(water->Column(-1010), 0);

    struct Case {
        int16_t station, item;
        const testing::MonthFile* file;
    } cases[] = {{2, 33, &*noise}, {3, 1010, &*water}, {3, -1010, &*water}};
    for (const Case& c : cases) {
        std::vector<int16_t> series(720);
        ASSERT_EQ(PeriodSeriesRead(series, c.item, AprilKey(c.station)), 0) << c.item;
        for (int k = 0; k < 720; ++k) ASSERT_EQ(series[k], c.file->Value(c.item, k / 24 + 1, k % 24)) << c.item << " " << k;
    }
}

TEST(PeriodSeries, ReadThenWriteChangesNoByte) {
    SampleJobCopy job;
    AMBRIX_SAMPLE_JOB_GTEST(job);
    struct Case {
        int16_t station, item;
    } cases[] = {{1, 12}, {1, 4}, {2, 33}, {2, 38}, {3, 1001}, {3, 1010}, {3, -1010}};
    for (const Case& c : cases) {
        const QString april = DataFileNameGet(2003, 4, c.station, 1);
        const QString may = DataFileNameGet(2003, 5, c.station, 1);
        const QByteArray aprilBefore = FileBytes(april);
        const QByteArray mayBefore = FileBytes(may);
        ASSERT_FALSE(aprilBefore.isEmpty());
        std::vector<int16_t> series(720);
        ASSERT_EQ(PeriodSeriesRead(series, c.item, AprilKey(c.station)), 0);
        ASSERT_EQ(PeriodSeriesWrite(series, c.item, AprilKey(c.station)), 0);
        EXPECT_EQ(FileBytes(april), aprilBefore) << c.item;
        EXPECT_EQ(FileBytes(may), mayBefore) << c.item;
    }
}

TEST(PeriodSeries, AWriteOfAnAirItemKeepsTheHoursAroundThePeriod) {
    SampleJobCopy job;
    AMBRIX_SAMPLE_JOB_GTEST(job);
    const auto aprilBefore = ReadMonthFile(2003, 4, 1, 1);
    const auto mayBefore = ReadMonthFile(2003, 5, 1, 1);
    ASSERT_TRUE(aprilBefore && mayBefore);

    std::vector<int16_t> series(720);
    for (int k = 0; k < 720; ++k) series[k] = static_cast<int16_t>(k);
    // Two air items one after the other with the same key: both take the
    // whole 30 days.
    for (int16_t item : {10, 12}) ASSERT_EQ(PeriodSeriesWrite(series, item, AprilKey(1)), 0);

    const auto april = ReadMonthFile(2003, 4, 1, 1);
    const auto may = ReadMonthFile(2003, 5, 1, 1);
    ASSERT_TRUE(april && may);
    for (int16_t item : {10, 12}) {
        EXPECT_EQ(april->Value(item, 1, 0), aprilBefore->Value(item, 1, 0));  // before the first display day
        EXPECT_EQ(april->Value(item, 1, 1), 0);
        EXPECT_EQ(april->Value(item, 2, 0), 23);   // hour 24 of 1 April
        EXPECT_EQ(april->Value(item, 30, 23), 718);
        EXPECT_EQ(may->Value(item, 1, 0), 719);    // hour 24 of 30 April
        for (int hour = 1; hour < 24; ++hour) EXPECT_EQ(may->Value(item, 1, hour), mayBefore->Value(item, 1, hour));
    }
    // Other items of the files are untouched.
    EXPECT_EQ(april->Value(4, 15, 12), aprilBefore->Value(4, 15, 12));
}

TEST(PeriodSeries, BadPeriodsAndShortSeriesAreRefused) {
    SampleJobCopy job;
    AMBRIX_SAMPLE_JOB_GTEST(job);
    DataKey key = AprilKey(1);
    std::vector<int16_t> series(720, 7);
    PeriodDateSet(key, QDate(2003, 3, 31), 1);
    EXPECT_EQ(PeriodSeriesRead(series, 12, key), -1);
    EXPECT_EQ(PeriodSeriesWrite(series, 33, key), -1);
    EXPECT_EQ(series[0], 7);

    std::vector<int16_t> shortSeries(719, 7);
    EXPECT_EQ(PeriodSeriesRead(shortSeries, 33, AprilKey(1)), -1);
    EXPECT_EQ(PeriodSeriesRead(shortSeries, 12, AprilKey(1)), -1);
    EXPECT_EQ(shortSeries[0], 7);
}

// The shared job fixture skips only when the generated data are missing: a
// copy that fails (here a cp that always fails, first on the PATH) is a
// broken set-up the test must fail on, not a reason to skip.
TEST(SampleJobFixture, AFailedCopyIsAnErrorNotMissingData) {
    if (!QFile::exists(QStringLiteral(AMBRIX_SOURCE_DIR "/sample/Data01/200304.01T")))
        GTEST_SKIP() << "the sample job has no monthly data files (run scripts/setup)";
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    QFile cp(bin.filePath(QStringLiteral("cp")));
    ASSERT_TRUE(cp.open(QIODevice::WriteOnly));
    cp.write("#!/bin/sh\necho 'cp: refused' >&2\nexit 1\n");
    cp.close();
    ASSERT_TRUE(cp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ":" + path);
    {
        SampleJobCopy job;
        EXPECT_FALSE(job.dataMissing());
        EXPECT_FALSE(job.valid());
        EXPECT_TRUE(job.error().contains(QStringLiteral("cp: refused"))) << job.error().toStdString();
    }
    qputenv("PATH", path);
    SampleJobCopy job;
    EXPECT_FALSE(job.dataMissing());
    EXPECT_TRUE(job.valid()) << job.error().toStdString();
    EXPECT_TRUE(job.error().isEmpty());
}

}  // namespace
}  // namespace ambrix

// The programs' writer and the engine's reader of the list-options file
// agree: a record written by ListOptWriteFile reaches the engine's job
// records field by field, including what only the engine reads (own station
// sets, texts) and the filters, which the two sides keep in different
// orders. Linked against the library's internal objects, as its own tests are.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "draw/graph_scales.h"
#include "job/list_job.h"
#include "scale_options.h"
#include "test_support.h"
#include "list_options.h"
#include "text_codec.h"

namespace {

ambrix::ListOptions Distinct() {
    using namespace ambrix;
    ListOptions r;
    for (int p = 0; p < kPeriodCount; ++p) {
        r.periodStart[p] = QDate(2020 + p, 1 + p, 2 + p);
        r.periodEnd[p] = QDate(2021 + p, 5 + p, 20 + p);
    }
    r.specialStart = 22;
    r.specialEnd = 6;
    r.calmSpeed = 0.4;
    r.windClass = {0.1, 0.5, 1.5, 2.5, 4.0, 6.0, 8.0};
    r.filters[kFilterPrecipitation] = {3, 4, 5.0, 10.0};
    r.filters[kFilterWindDirection] = {0, 0, 2.0, 6.0};
    r.filters[kFilterWindSpeed] = {0, 0, 0.5, 3.25};
    r.dataKind = 2;
    for (int g = 1; g <= kReportGroupCount; ++g) {
        r.groups[g].closingValue = static_cast<qint16>(g % 7);  // a category letter of "ANCVSWE"
        r.groups[g].entryCounter = static_cast<qint16>(g + 3);
        for (int e = 1; e <= kGroupReportCount; ++e) {
            ReportSelection& s = r.Selection(g, e);
            for (int i = 0; i < kFileConditionValues; ++i) s[i] = static_cast<qint16>((g * 31 + e * 7 + i) % 211 - 50);
            s[kSelStationSet] = static_cast<qint16>((g + e) % 3);
            for (int p = 0; p < kPeriodCount; ++p) s[kSelPeriodFlags + p] = static_cast<qint16>((g + e + p) % 3);
        }
    }
    r.stationSetCount = 9;  // as many own sets as the engine holds
    for (int set = 0; set <= 9; ++set) {
        StationSet& s = r.stationSets[set];
        s.count = static_cast<qint16>(set % 6);
        // Distinct stations in the used slots (a set names a station
        // once), empty slots beyond them.
        for (int k = 0; k < std::min<int>(s.count, kFileStationSlots); ++k) {
            s.stations[k] = static_cast<qint16>((set + k) % 6);
            s.points[k] = static_cast<qint16>((set * k) % 3);
        }
    }
    r.textCount = 10;
    for (int t = 1; t <= 10; ++t) r.texts[t] = {100 + t, QStringLiteral("条件%1").arg(t)};
    r.texts[10].text = QStringLiteral("北局南局北局南局北");  // 18 bytes: within the engine's names
    return r;
}

TEST(ListOptionsAcrossTheLibrary, TheEngineReadsWhatTheWriterWrote) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("List.opt");
    const ambrix::ListOptions r = Distinct();
    ASSERT_EQ(ambrix::ListOptWriteFile(r, path), ambrix::ListOptWriteResult::Ok);

    auto list = std::make_unique<tovrin::OutPutList>();
    auto condition = std::make_unique<tovrin::ListCondition>();
    tovrin::ListJob() = tovrin::ListJobState{};
    tovrin::ListJob().listOptPath = std::filesystem::path(path.toStdString());
    ASSERT_EQ(tovrin::ReadListOption(*list, *condition), 0);

    for (int p = 0; p < 4; ++p) {
        const tovrin::DatePoint start = list->periods[2 * p];
        const tovrin::DatePoint end = list->periods[2 * p + 1];
        EXPECT_EQ(QDate(start.year, start.month, start.day), r.periodStart[p]) << p;
        EXPECT_EQ(QDate(end.year, end.month, end.day), r.periodEnd[p]) << p;
    }
    EXPECT_EQ(condition->hourWindow[0], 22);
    EXPECT_EQ(condition->hourWindow[1], 6);
    EXPECT_DOUBLE_EQ(condition->calmSpeed, 0.4);
    for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(condition->speedClasses[i], r.windClass[i]) << i;
    // Each filter by its meaning, whatever order either side keeps.
    const struct {
        int engine;
        int program;
    } filters[] = {{tovrin::kFilterPrecipitation, ambrix::kFilterPrecipitation},
                   {tovrin::kFilterWindDirection, ambrix::kFilterWindDirection},
                   {tovrin::kFilterWindSpeed, ambrix::kFilterWindSpeed}};
    for (const auto& f : filters) {
        EXPECT_DOUBLE_EQ(condition->filter.range[f.engine][0], r.filters[f.program].lower) << f.program;
        EXPECT_DOUBLE_EQ(condition->filter.range[f.engine][1], r.filters[f.program].upper) << f.program;
    }
    EXPECT_EQ(list->dataKind, 2);

    for (int g = 1; g <= 10; ++g) {
        EXPECT_EQ(list->groupValues[g - 1], r.groups[g].closingValue) << g;
        EXPECT_EQ(list->entryCounts[g - 1], r.groups[g].entryCounter) << g;
        for (int e = 1; e <= 30; ++e) {
            const int k = 30 * (g - 1) + (e - 1);
            const ambrix::ReportSelection& s = r.Selection(g, e);
            for (int p = 0; p < 4; ++p) ASSERT_EQ(list->entries[k].run[p], s[ambrix::kSelPeriodFlags + p]) << k;
            ASSERT_EQ(condition->blocks[k].stationSet, s[ambrix::kSelStationSet]) << k;
            for (int i = 0; i < 50; ++i) ASSERT_EQ(condition->blocks[k].values[i], s[i]) << k << " " << i;
        }
    }

    EXPECT_EQ(list->stationSetCount, 10);
    for (int set = 0; set < 10; ++set) {
        const ambrix::StationSet& s = r.stationSets[set];
        EXPECT_EQ(list->sets[set].count, std::min<int>(s.count, 5)) << set;
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(list->sets[set].station[k], s.stations[k]) << set << " " << k;
            EXPECT_EQ(list->sets[set].point[k], s.points[k]) << set << " " << k;
        }
    }
    for (int t = 1; t <= 10; ++t) {
        EXPECT_STREQ(tovrin::ColumnName(t), ambrix::ToCp932(r.texts[t].text).constData()) << t;
    }
    tovrin::ListJob() = tovrin::ListJobState{};
}

// The writer gives every real its shortest form, which for small and large
// values is the exponent form ("5e-04", "1e+05"); the engine reads each
// whole, not up to its "e".
TEST(ListOptionsAcrossTheLibrary, ExtremeRealsArriveWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("List.opt");
    ambrix::ListOptions r = Distinct();
    r.calmSpeed = 5e-04;
    r.windClass = {1e-07, 0.0005, 1e+05, 1.5e+300, -2.5e-10, 123456789012.0, 7.0};
    r.filters[ambrix::kFilterPrecipitation] = {0, 0, 5e-04, 1e+05};
    r.filters[ambrix::kFilterWindSpeed] = {0, 0, -1e-300, 9.999e+99};
    ASSERT_EQ(ambrix::ListOptWriteFile(r, path), ambrix::ListOptWriteResult::Ok);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.contains("5e-04")) << "the test needs the exponent form in the file";
    ASSERT_TRUE(bytes.contains("1e+05"));

    auto list = std::make_unique<tovrin::OutPutList>();
    auto condition = std::make_unique<tovrin::ListCondition>();
    tovrin::ListJob() = tovrin::ListJobState{};
    tovrin::ListJob().listOptPath = std::filesystem::path(path.toStdString());
    ASSERT_EQ(tovrin::ReadListOption(*list, *condition), 0);
    EXPECT_EQ(condition->calmSpeed, 5e-04);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(condition->speedClasses[i], r.windClass[i]) << i;
    EXPECT_EQ(condition->filter.range[tovrin::kFilterPrecipitation][0], 5e-04);
    EXPECT_EQ(condition->filter.range[tovrin::kFilterPrecipitation][1], 1e+05);
    EXPECT_EQ(condition->filter.range[tovrin::kFilterWindSpeed][0], -1e-300);
    EXPECT_EQ(condition->filter.range[tovrin::kFilterWindSpeed][1], 9.999e+99);
    tovrin::ListJob() = tovrin::ListJobState{};
}

// "Scale.opt" keeps single-precision values; the smallest and largest of
// them, written in their shortest form, read back as the same numbers.
TEST(ScaleOptionsAcrossTheLibrary, ExtremeRealsArriveWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ambrix::ScaleOptions written;
    written.airChange[0].values = {5e-04f, 1e+05f, 1e-38f, 3.4e+38f, -2.5e-10f, 0.1f};
    ASSERT_TRUE(ambrix::ScaleOptWriteFile(written, dir.filePath("Scale.opt")));
    tovrin::testing::JobInFolder job(std::filesystem::path(dir.path().toStdString()));
    tovrin::ScaleTable table;
    ASSERT_EQ(tovrin::ReadScaleOption(&table), 0);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(static_cast<float>(table.rows[0][i]), written.airChange[0].values[i]) << i;
}

}  // namespace

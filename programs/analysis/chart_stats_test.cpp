// The charts' statistics road: the request file the engine reads, the
// masking of excluded hours, the item scales, and real calculation runs on
// the sample job whose figures are recounted here from station 1's source
// CSV (own parsing, rounding and arithmetic).
#include "chart_stats.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "common_test_support.h"
#include "data_file_test_support.h"
#include "list_options.h"
#include "listing/testing/source_csv_test_support.h"
#include "listing_job.h"
#include "period_series.h"
#include "scale_options.h"

namespace hollet {
namespace {

using ambrix::ListOptions;
using tovrin::testing::Date;
using tovrin::testing::Next;
using tovrin::testing::SourceHours;

// DespOptBuild takes only StartDate from this condition; the end of the period is a separate
// argument, which a test may set apart from EndDate.
GraphCondition MayCondition() {
    GraphCondition c;
    c.StartDate = QDate(2003, 5, 1);
    c.EndDate = QDate(2003, 5, 31);
    c.DataKind = 1;
    c.Count = 1;
    return c;
}

// p counts from 0 within the period flags, which follow one another from kSelPeriodFlags on.
int16_t Period(const ambrix::ReportSelection& s, int p) { return s[static_cast<size_t>(ambrix::kSelPeriodFlags + p)]; }

// Saves a "List.opt" full of settings, lets DespOptWrite turn it into a request for each case, and
// reads the written file back. Every case starts from the same saved file, so what one case
// selects must not show up in the next, although DespOptWrite keeps one static record between
// calls.
TEST(DespOpt, WrittenRequestReadsBackAsOneReportAndOneStation) {
    ambrix::testing::ProgramFolderFixture folder;
    ASSERT_TRUE(ambrix::JobDefaultsSet() == ambrix::JobSetup::Ok);
    // The report program's list options: a calm speed and classes of its
    // own, filters on, several reports chosen.
    ListOptions saved;
    // These values differ from what DespOptBuild writes, so the checks below can tell a field that
    // was kept (calm speed, wind classes, data kind, specialEnd) from one that was reset
    // (specialStart, filters).
    saved.calmSpeed = 0.3;
    saved.windClass = {0, 0.3, 1, 2, 3, 5, 7};
    saved.dataKind = 1;
    saved.specialStart = 6;
    saved.specialEnd = 22;
    for (auto& f : saved.filters) f.lower = 1.0, f.upper = 5.0;
    // Selections in both groups the charts use; they must be gone from the request, or the engine
    // would be asked for more than the one report.
    saved.Selection(1, 1)[0] = 1;
    saved.Selection(1, 1)[ambrix::kSelPeriodFlags] = 1;
    saved.Selection(kLevelGroup, 4)[20] = 1;
    saved.groups[1].closingValue = 0;
    // Short of two of the air entries used below: report 18 needs a counter of 19 and report 23
    // one of 24, while reports 8 and 9 leave it at 18.
    saved.groups[1].entryCounter = 18;  // saved before the menu grew
    saved.groups[kLevelGroup].closingValue = 1;
    // Above every level entry used here (the highest is report 12, which needs 13), so this
    // counter must come back as 20 and never be lowered.
    saved.groups[kLevelGroup].entryCounter = 20;
    ASSERT_EQ(ambrix::ListOptWrite(saved, QStringLiteral("List.opt")), ambrix::ListOptWriteResult::Ok);

    // A group of 0 means that no report is chosen. The field order is item, mode, station, while
    // DespOptWrite takes item, station, mode; all three are int16_t, so the compiler would not
    // notice a swap.
    struct Case {
        int16_t item, mode, station;
        int group, report;
        std::vector<int> conditions;
        bool station_set;
        int16_t point;
    } cases[] = {
        {133, kDespDailyMeans, 1, kLevelGroup, 5, {0}, true, 1},
        {233, kDespDailyRose, 1, kLevelGroup, 12, {0}, true, 2},
        {38, kDespHourlyRose, 1, kLevelGroup, 12, {0}, true, 0},
        {38, kDespWeekdayMeans, 1, 0, 0, {}, true, 0},
        {4, kDespDailyRose, 0, 1, 9, {0, 10}, true, -1},
        {4, kDespHourlyRose, 3, 1, 9, {0, 10}, true, -1},
        {4, kDespDailyMeans, 0, 1, 18, {0, 15}, true, -1},
        {1005, kDespDailyMeans, 2, 1, 18, {0, 15}, true, -1},
        {12, kDespHourlyMeans, 0, 1, 23, {0, 15}, true, -1},
        {31, kDespHourlyMeans, 1, kLevelGroup, 8, {}, true, 0},
        {4, kDespWeekdayMeans, 0, 1, 8, {0}, true, -1},
        {25, kDespDailyMeans, 0, 0, 0, {}, true, -1},     // no report, the station still set
        {1005, kDespDailyRose, 2, 0, 0, {}, true, -1},    // water has no rose
        {700, kDespDailyMeans, 1, 0, 0, {}, false, -1},   // neither report nor station
    };
    // Earlier than the condition's own EndDate of 31 May, so a request built from EndDate instead
    // of the argument would fail.
    const QDate end(2003, 5, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << " mode " << c.mode);
        ASSERT_TRUE(DespOptWrite(MayCondition(), end, c.item, c.station, c.mode));
        ListOptions back;
        ambrix::ListOptReadFile(back, folder.path(QStringLiteral("Work01/Desp.opt")));
        // The counter is raised only in the chosen group: item 4 with daily means runs air report
        // 18 and gives max(18, 19) = 19, and the level group keeps 20.
        EXPECT_EQ(back.groups[1].entryCounter, c.group == 1 ? std::max(18, c.report + 1) : 18);
        EXPECT_EQ(back.groups[kLevelGroup].entryCounter, c.group == kLevelGroup ? std::max(20, c.report + 1) : 20);
        EXPECT_EQ(back.groups[kLevelGroup].closingValue, 1);
        for (int p = 0; p < ambrix::kPeriodCount; ++p) {
            EXPECT_EQ(back.periodStart[static_cast<size_t>(p)], QDate(2003, 5, 1));
            EXPECT_EQ(back.periodEnd[static_cast<size_t>(p)], end);
        }
        EXPECT_EQ(back.specialStart, -1);
        // Only specialStart is set to -1 to switch the special time off; the end hour stays as
        // saved.
        EXPECT_EQ(back.specialEnd, 22);
        for (const auto& f : back.filters) EXPECT_TRUE(f.lower == -1.0 && f.upper == -1.0);
        EXPECT_DOUBLE_EQ(back.calmSpeed, 0.3);
        EXPECT_EQ(back.windClass, saved.windClass);
        EXPECT_EQ(back.dataKind, 1);
        for (int g = 1; g <= ambrix::kReportGroupCount; ++g)
            for (int r = 1; r <= ambrix::kGroupReportCount; ++r) {
                const auto& s = back.Selection(g, r);
                // Groups count from 1 here, so in a case with group 0 no entry is ever the chosen
                // one and the whole table must be clear.
                const bool chosen = g == c.group && r == c.report;
                for (int v = 0; v < ambrix::kFileConditionValues; ++v) {
                    const bool on = chosen && std::count(c.conditions.begin(), c.conditions.end(), v) > 0;
                    ASSERT_EQ(s[static_cast<size_t>(v)], on ? 1 : 0) << g << "/" << r << " value " << v;
                }
                for (int p = 0; p < 3; ++p) ASSERT_EQ(Period(s, p), 0);
                // The fourth flag is the free period, the only one DespOptBuild sets; the three
                // before it must stay 0 even for the chosen report.
                ASSERT_EQ(Period(s, 3), chosen ? 1 : 0) << g << "/" << r;
            }
        // The program's reader drops the station sets; the file holds them.
        QFile f(folder.path(QStringLiteral("Work01/Desp.opt")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        // Index in the split file, counted from 0: 15 + 10 * 91 = 925. The first station set is on
        // the next line, 926, so both must exist before they are read. A change of the file's
        // layout has to be followed here by hand.
        const int setLine = 15 + 10 * (1 + 30 * 3);
        ASSERT_GT(lines.size(), setLine + 1);
        EXPECT_EQ(lines[setLine].trimmed(), "0");  // no further sets
        // A set is one line of eleven numbers: the count, then pairs of station and point. Item
        // 233 at station 1 gives 1,1,2 and eight zeros.
        const QByteArray set0 = lines[setLine + 1].trimmed();
        if (c.station_set)
            EXPECT_EQ(set0, QByteArray("1,") + QByteArray::number(c.station) + "," + QByteArray::number(c.point) +
                                ",0,0,0,0,0,0,0,0");
        else
            EXPECT_EQ(set0, "0,0,0,0,0,0,0,0,0,0,0");
    }
}

// Each element holds its own index, so any value changed by mistake shows which one it was. No
// index equals -999.
TEST(ExcludeMask, RemovesEveryValueOfAnExcludedHourOnly) {
    const int days = 2, n = 2;
    // One element more than the 96 values of two days. It catches an overrun: record 48 would
    // begin at element 96.
    std::vector<int16_t> data(days * 24 * n + 1);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<int16_t>(i);
    ExclusionMask mask(days * 24 + 1, kIncluded);
    // Day 1, hour 5, both counted from 0, is record 29; with two values per record it covers
    // elements 58 and 59.
    mask[24 + 5] = kExcluded;
    mask[days * 24] = kExcluded;  // the spare element is no hour
    ExcludeMask(data, mask, days, n);
    for (size_t i = 0; i < data.size(); ++i) {
        const bool gone = i == (24 + 5) * 2 || i == (24 + 5) * 2 + 1;
        EXPECT_EQ(data[i], gone ? -999 : static_cast<int16_t>(i)) << i;
    }
}

// Gives every scale entry bounds that name its file line, then checks which line each item and
// chart kind picks.
TEST(ItemScale, EachItemFindsItsEntry) {
    ambrix::ScaleOptions s;
    auto entries = ambrix::ScaleEntriesInFileOrder(s);
    for (size_t k = 0; k < entries.size(); ++k) entries[k]->values = {float(k), float(100 + k), 0, 0, 0, 0};
    // File lines (0-based): air change 0-12, rose 26-38, weather 52-57,
    // noise 58-63, vibration 64, low frequency 65, water change 66-77 (the
    // record's entry 12 of the water group is no line: it stays 0).
    struct Case {
        int16_t item, rose;
        double lower, upper;
    } cases[] = {
        {1, 0, 0, 100},     {11, 0, 10, 110},   {12, 0, 12, 112},  {13, 0, 0, 100},    {19, 0, 11, 111},
        {4, 1, 0, 129},     {12, 1, 0, 138},    {13, 1, 0, 126},   {19, 1, 0, 137},    {14, 0, 53, 153},
        {15, 1, 54, 154},   {17, 0, 55, 155},   {20, 0, 56, 156},  {16, 0, 57, 157},   {18, 1, 52, 152},
        {31, 0, 61, 161},   {31, 1, 63, 163},   {333, 0, 65, 165}, {333, 1, 63, 163},  {531, 0, 64, 164},
        {1001, 0, 66, 166}, {1013, 0, 0, 0}, {1005, 1, 0, 170}, {25, 0, 66, 166},   {1014, 0, 66, 166},
        {1000, 1, 0, 166},  {450, 0, 66, 166},
    };
    for (const Case& c : cases) {
        // No case expects -1, so a bound that ItemScaleGet leaves unwritten fails the check.
        double upper = -1, lower = -1;
        // The upper bound comes before the lower one in this call, the reverse of the order in
        // Case.
        ItemScaleGet(s, c.item, c.rose, upper, lower);
        EXPECT_EQ(lower, c.lower) << c.item << " rose " << c.rose;
        EXPECT_EQ(upper, c.upper) << c.item << " rose " << c.rose;
    }
}

// Replaces the listing engine: it records what StatJobRun hands over and returns the code the test
// has set, so success, error and cancelling can be played without a real calculation.
class FakeEngine : public ambrix::ListingEngine {
public:
    int32_t code = 0;
    std::vector<int16_t> items;
    std::string path;
    int32_t PrintOutJob(int16_t useCalc, int16_t noDraw, const int16_t* calcItems, const int16_t*, double* result,
                        const char* listOptPath) override {
        EXPECT_EQ(useCalc, 1);
        EXPECT_EQ(noDraw, 1);
        // The first element is the number of codes n. The list is n + 3 long: n, m, the n codes
        // and a closing 0. List and path are copied because they belong to StatJobRun and are gone
        // after the call.
        items.assign(calcItems, calcItems + calcItems[0] + 3);
        path = listOptPath;
        // Writes a single figure, so the test can see what StatJobRun itself left in the other
        // elements.
        if (code == 0) result[0] = 1.5;
        return code;
    }
    int16_t OutPutListMax() override { return 0; }
    int16_t ProgressStatus() override { return 0; }
    void MirovantCancel() override {}
};

TEST(StatJob, PassesTheItemListAndTellsTheEnginesError) {
    ambrix::testing::ProgramFolderFixture folder;
    ASSERT_TRUE(ambrix::JobDefaultsSet() == ambrix::JobSetup::Ok);
    FakeEngine engine;
    ambrix::testing::RecordingSink sink;
    const int16_t codes[] = {4, 13};
    std::vector<int16_t> data(48, 0);
    // The 7.0 stands for figures left by an earlier series; none may survive the run.
    std::vector<double> result(4, 7.0);
    EXPECT_EQ(StatJobRun(2, 1, codes, data, result, engine, sink), 1);
    EXPECT_EQ(engine.items, (std::vector<int16_t>{2, 1, 4, 13, 0}));
    EXPECT_TRUE(QString::fromStdString(engine.path).endsWith(QStringLiteral("Desp.opt")));
    // The first figure is the engine's; the rest come from the -999 fill before the run.
    EXPECT_EQ(result, (std::vector<double>{1.5, -999, -999, -999}));
    EXPECT_TRUE(sink.shown.isEmpty());

    // A failed run: the user is told once, and no figure survives.
    engine.code = ambrix::kJobNoLayout;
    std::fill(result.begin(), result.end(), 3.0);
    // The fake writes nothing when its code is not 0, so the 3.0 values must have been cleared by
    // StatJobRun.
    EXPECT_EQ(StatJobRun(2, 1, codes, data, result, engine, sink), 0);
    EXPECT_EQ(LastStatJobResult(), ambrix::kJobNoLayout);
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(sink.shown[0].icon, ambrix::MessageIcon::Warning);
    EXPECT_EQ(result, (std::vector<double>(4, -999.0)));

    engine.code = ambrix::kJobCancelled;
    // Cancelling returns 1 like success and shows no message, so the count of messages stays at 1.
    // A caller tells the two apart through LastStatJobResult.
    EXPECT_EQ(StatJobRun(2, 1, codes, data, result, engine, sink), 1);
    EXPECT_EQ(LastStatJobResult(), ambrix::kJobCancelled);
    EXPECT_EQ(sink.shown.size(), 1u);
}

// The series as the builders hand them over: read with the program's own
// period reader from the sample's confirmed files.
std::vector<int16_t> Interleaved(const std::vector<int16_t>& codes, int days) {
    // days is also used as a day of May 2003, so it must lie between 1 and 31.
    DataKey key{};
    ambrix::PeriodDateSet(key, QDate(2003, 5, 1), 0);
    ambrix::PeriodDateSet(key, QDate(2003, 5, days), 1);
    key.kind = 1;
    key.station = 1;
    const size_t n = codes.size(), hours = static_cast<size_t>(days) * 24;
    // The spare element at the end belongs to no hour and stays -999.
    std::vector<int16_t> data(hours * n + 1, -999);
    std::vector<int16_t> one(hours);
    for (size_t v = 0; v < n; ++v) {
        // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_EQ(ambrix::PeriodSeriesRead(one, codes[v], key), 0);
        // Value v of hour r goes to r * n + v: with codes 4 and 13, hour 2 fills elements 4 and 5.
        // ExcludeMask relies on the same order.
        for (size_t r = 0; r < hours; ++r) data[r * n + v] = one[r];
    }
    return data;
}

// Runs the library's engine on the sample job twice and compares its figures with sums made here
// from the source file, so an error shared by the program's reader and engine would still show.
TEST(StatJob, CalculatedFiguresAgreeWithTheSourceFile) {
    ambrix::testing::SampleJobCopy job;
    AMBRIX_SAMPLE_JOB_GTEST(job);
    const SourceHours source(tovrin::testing::SourceCsv());
    int mayHours = 0;  // the hours of May 2003 the source file holds
    for (Date day{2003, 5, 1}; day.m == 5; day = Next(day))
        for (int h = 0; h < 24; ++h) mayHours += source.Field(day, h, "date") != "NA";
    // A full May has 744 hours. The floor keeps the comparisons below from passing on a nearly
    // empty source.
    ASSERT_GT(mayHours, 700);
    ambrix::testing::RecordingSink sink;
    const int days = 31;
    GraphCondition condition = MayCondition();

    // Daily means of NO2 (ppm): days of 20 valid hours or more.
    {
        const std::vector<int16_t> codes{4, 13};
        std::vector<int16_t> data = Interleaved(codes, days);
        ExcludeMask(data, ExclusionMask(days * 24 + 1, kIncluded), days, 2);
        ASSERT_TRUE(DespOptWrite(condition, condition.EndDate, 4, 0, kDespDailyMeans));
        std::vector<double> result(days * 10 + 1);
        // The 2 must match the number of codes interleaved into data; the 1 is the count of
        // selected items.
        ASSERT_EQ(StatJobRun(2, 1, codes, data, result, ambrix::LibraryListingEngine(), sink), 1)
            << sink.shown.front().text.toStdString();
        int valid = 0;
        for (int d = 1; d <= days; ++d) {
            long sum = 0, n = 0;
            for (const auto& no2 : source.Day({2003, 5, d}, "no2", 0))
                if (no2) sum += *no2, ++n;
            // The daily means fill the start of the result, day 1 at element 0.
            const double got = result[static_cast<size_t>(d - 1)];
            if (n >= 20) {
                ++valid;
                // The source holds ppb and the daily mean is in ppm: 20 hours of 15 give 300 /
                // 1000 / 20 = 0.015.
                EXPECT_NEAR(got, sum / 1000.0 / n, 1e-9) << "day " << d;
            } else {
                EXPECT_EQ(got, -999.0) << "day " << d;
            }
        }
        // Without this the test could pass with every day in the branch that expects no value.
        EXPECT_GT(valid, 25);
    }

    // Hour-of-day wind rose of NO2: the mean of each direction's hours and
    // of the calm hours (in the stored ppb, as the roses print them), with
    // hour 5 of every day excluded.
    {
        const std::vector<int16_t> codes{4, 12, 13};
        std::vector<int16_t> data = Interleaved(codes, days);
        ExclusionMask mask(days * 24 + 1, kIncluded);
        // The index counts from 0, so 4 is hour 5; the recount below skips the same hour as h + 1
        // == 5.
        HourExclusionSet(mask, days, 4, true);  // the day's fifth value: hour 5
        ExcludeMask(data, mask, days, 3);
        ASSERT_TRUE(DespOptWrite(condition, condition.EndDate, 4, 0, kDespHourlyRose));
        std::vector<double> result(341);
        ASSERT_EQ(StatJobRun(3, 1, codes, data, result, ambrix::LibraryListingEngine(), sink), 1);
        // Directions run from 1 to 17 and are stored one lower, calm hours among them. Both arrays
        // must start at zero because they are only added to.
        std::array<long, 17> sum{}, n{};
        for (Date day{2003, 5, 1}; day.m == 5; day = Next(day)) {
            const auto no2 = source.Day(day, "no2", 0);
            for (int h = 0; h < 24; ++h) {  // hour h + 1 of the air day
                const auto wd = source.Direction(day, h);
                // An hour counts only if it is not excluded and has both a value and a direction.
                if (h + 1 == 5 || !no2[static_cast<size_t>(h)] || !wd) continue;
                sum[static_cast<size_t>(*wd - 1)] += *no2[static_cast<size_t>(h)];
                ++n[static_cast<size_t>(*wd - 1)];
            }
        }
        for (size_t s = 0; s < 17; ++s) {
            // For a direction without hours only the sign is checked, not an exact mark. One hour
            // is enough for a mean here; the daily means need 20.
            if (n[s] == 0)
                EXPECT_LT(result[s], 0.0) << "sector " << s;
            else
                EXPECT_NEAR(result[s], static_cast<double>(sum[s]) / n[s], 1e-9) << "sector " << s << " of " << n[s] << " hours";
        }
    }
    // Both runs share this sink, so a warning from either one fails here.
    EXPECT_TRUE(sink.shown.isEmpty());
}


}  // namespace
}  // namespace hollet

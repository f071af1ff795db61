// Reports 10, 11, 17 and 18 on the sample job, from the list options
// through PrintOutJob to the page files, with the job's own menu,
// definitions and layouts and the real hourly data of station 1: each
// report's pages compared with pages checked by hand, and the NO/NO2
// regression of a month and the ranked NO2 days of a fiscal year worked out
// here again from the source CSV file (its own reading, rounding and
// arithmetic); the ten-minute pairs from the readings of stations 1 and 4
// as the month files hold them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "testing/month_file_test_support.h"
#include "testing/pair_sums_test_support.h"
#include "testing/sample_job_test_support.h"
#include "testing/source_csv_test_support.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;
namespace fs = std::filesystem;

const fs::path kKept = fs::path(AMBRIX_SOURCE_DIR) / "library/listing/air/testdata";

// The air menu: its entries (0-based) and their number.
constexpr int kAirGroup = 0;
constexpr int kItemPairsEntry = 11;    // report 10
constexpr int kStationPairsEntry = 12;  // report 11
constexpr int kRankEntry = 16;         // report 17
constexpr int kProbabilityEntry = 19;  // report 18
constexpr int kAirEntries = 20;
// Conditions of the correlation definitions.
constexpr int kHourlyPairs = 15;
constexpr int kDailyPairs = 16;
constexpr int kTenMinutePairs = 17;
constexpr int kMatrixPage = 20;
constexpr int kDiagramPages = 21;
// The report-too-large result of a job.
constexpr int32_t kTooLarge = kReportTooLarge;

class AirAnalysisSample : public SampleJobTest {
protected:
    void SetUp() override { SetUpJob({"200304.01T", "200305.01T", "200403.01T", "200304.04T", "200305.04T", "200306.04T"}); }

    std::vector<DrawPage> Run(int entry, int r, const std::string& start, const std::string& end,
                              std::initializer_list<int> conditions, std::initializer_list<int> stations = {0},
                              int32_t expected = 0) {
        ListOptionLines options = Options();
        options.Period(r, start, end);
        options.DataKind(1);
        options.Group(kAirGroup, 0, kAirEntries);
        options.Run(kAirGroup, entry, r, conditions);
        options.Stations(stations);
        return Pages(options, expected);
    }
};

std::string Trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

int CountTexts(const DrawPage& page, const std::string& text) {
    int n = 0;
    for (const DrawRecord& r : page.records)
        if (r.key == "TX" && r.text == text) ++n;
    return n;
}

// A portrait page equals a page checked by hand and kept, without its
// stamp (today's date and the data kind in the bottom row), the only part
// that changes from run to run.
void ExpectPortraitPageAsKept(const DrawPage& page, const fs::path& kept) {
    if (!fs::exists(kept)) {
        SampleJobTest::ExpectPageAsKeptOrCandidate(page, kept, SampleJobTest::Stamp::kDateAndKind);
        return;
    }
    std::vector<std::string> lines;
    int stamp = 0;
    for (const std::string& line : page.lines) {
        const std::vector<std::string_view> f = SplitDrawFields(line, 6);
        if (f.size() == 6 && f[0] == "TX" && f[2] == "104.0") {
            ++stamp;
            continue;
        }
        lines.push_back(line);
    }
    EXPECT_EQ(stamp, 2) << "the stamp of a portrait page";
    ExpectLinesAsKept(lines, kept);
    EXPECT_TRUE(page.crlf);
}

std::string Fixed(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// ------------------------------------------------------------ the reports

TEST_F(AirAnalysisSample, EachReportMatchesItsPagesCheckedByHand) {
    struct Case {
        int entry, r;
        const char *start, *end;
        std::initializer_list<int> conditions;
        std::initializer_list<int> stations;
        int report;
        std::vector<const char*> kept;  // one per page
    } cases[] = {
        // NO, NO2 and NOx of May 2003, hourly pairs: a diagram page (three
        // diagrams) and the matrix.
        {kItemPairsEntry, 1, "2003,5,1", "2003,5,31", {1, 2, 3, kHourlyPairs, kMatrixPage, kDiagramPages}, {0}, 10,
         {"item_pairs_2003_05.lbp", "item_pairs_matrix_2003_05.lbp"}},
        // Station 1 against itself (every pair agrees exactly), seven
        // items: five and the wind speed, then two; the matrix.
        {kStationPairsEntry, 1, "2003,5,1", "2003,5,31", {0, 1, 2, 3, 4, 5, 6, kHourlyPairs, kMatrixPage, kDiagramPages},
         {0, 0}, 11, {"station_pairs_2003_05.lbp", "station_pairs_2003_05_2.lbp", "station_pairs_matrix_2003_05.lbp"}},
        // NO2 of the fiscal year 2003: the first page of the ranking.
        {kRankEntry, 2, "2003,4,1", "2004,3,31", {1}, {0}, 17, {"rank_days_no2_fy2003.lbp"}},
        // NO2, SPM and O3 of the fiscal year 2003 on probability paper.
        {kProbabilityEntry, 2, "2003,4,1", "2004,3,31", {2, 6, 5}, {0}, 18, {"probability_fy2003.lbp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        const std::vector<DrawPage> pages = Run(c.entry, c.r, c.start, c.end, c.conditions, c.stations);
        ASSERT_GE(pages.size(), c.kept.size());
        if (c.report != 17) {
            EXPECT_EQ(pages.size(), c.kept.size());
        }
        for (size_t p = 0; p < c.kept.size(); ++p) {
            EXPECT_EQ(pages[p].report, c.report);
            EXPECT_EQ(pages[p].orientation, 1);
            ExpectPortraitPageAsKept(pages[p], kKept / c.kept[p]);
        }
    }
}

TEST_F(AirAnalysisSample, SevenItemsMakeFourDiagramPagesAndTheMatrix) {
    const std::vector<DrawPage> pages =
        Run(kItemPairsEntry, 1, "2003,5,1", "2003,5,31", {0, 1, 2, 3, 4, 5, 6, 1 + kHourlyPairs, kMatrixPage,
                                                           kDiagramPages});
    ASSERT_EQ(pages.size(), 5u);
    // Each diagram labels its count "n=".
    std::vector<int> diagrams;
    for (size_t p = 0; p < 4; ++p) diagrams.push_back(CountTexts(pages[p], "n="));
    EXPECT_EQ(diagrams, (std::vector<int>{6, 6, 6, 3}));
    // The matrix of daily means: 21 values of n and 21 of r.
    EXPECT_EQ(CountTexts(pages[4], "n="), 0);

    // Without the diagram option only the matrix page is made.
    EXPECT_EQ(Run(kItemPairsEntry, 1, "2003,5,1", "2003,5,31", {1, 2, kHourlyPairs, kMatrixPage}).size(), 1u);
}

// A pair of fewer than three values has no n and r: its cells show the
// missing mark, and the matrix's legend names that mark, not a number the
// page never prints. One day of daily values gives every pair one value.
TEST_F(AirAnalysisSample, MatrixLegendNamesTheMarkItsShortPairsShow) {
    struct Case {
        int entry;
        std::initializer_list<int> stations;
    } cases[] = {{kItemPairsEntry, {0}}, {kStationPairsEntry, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("entry " + std::to_string(c.entry));
        const std::vector<DrawPage> pages =
            Run(c.entry, 0, "2003,5,15", "2003,5,15", {1, 2, 1 + kHourlyPairs, kMatrixPage}, c.stations);
        ASSERT_EQ(pages.size(), 1u) << "the matrix page alone";
        EXPECT_GE(CountTexts(pages[0], "---"), 2) << "n and r of the short pair";
        std::string legend;
        for (const std::string& line : pages[0].lines)
            if (line.find(Sj("未満の組は")) != std::string::npos) legend = line;
        ASSERT_FALSE(legend.empty());
        const size_t after = legend.find(Sj("未満の組は"));
        // The writer puts the mark as the text after the legend's blank.
        std::string rest;
        bool next = false;
        for (const std::string& line : pages[0].lines) {
            if (next) {
                rest = line;
                break;
            }
            next = line == legend;
        }
        const std::string mark = legend.substr(after) + rest;
        EXPECT_NE(mark.find("---"), std::string::npos) << "the legend names the mark the cells show";
        EXPECT_EQ(mark.find("-999"), std::string::npos);
    }
}

// The pages of a station pair name both stations, on the right of the head
// (the x and y axes' stations, or the matrix's 局１ and 局２), each once:
// the head's left part names the period, not one of the two stations.
TEST_F(AirAnalysisSample, StationPairPagesNameEachStationOnceInTheHead) {
    const std::vector<DrawPage> pages =
        Run(kStationPairsEntry, 1, "2003,5,1", "2003,5,31", {1, 2, kDailyPairs, kMatrixPage, kDiagramPages}, {0, 3});
    ASSERT_EQ(pages.size(), 2u);
    const std::string names[2] = {Sj("マリルボーン道路"), Sj("青葉台一般環境局")};
    for (size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        std::string head;
        for (int y = 0; y < 8; ++y) head += RowText(pages[p], y, 0, 70) + "|";
        EXPECT_NE(head.find(Sj("2003年 5月 1日～2003年 5月31日")), std::string::npos) << "the period";
        for (size_t s = 0; s < 2; ++s) {
            EXPECT_EQ(head.find(names[s]), std::string::npos) << "station " << s + 1 << " named for the page";
            int named = 0;
            for (int y = 0; y < 8; ++y)
                if (Trimmed(RowText(pages[p], y, 76, 120)) == names[s]) ++named;
            EXPECT_EQ(named, 1) << "station " << s + 1 << " on the right";
        }
    }
}

TEST_F(AirAnalysisSample, ThreeStationsMakeThreePairs) {
    // Station 1 three times: pairs (1, 2), (1, 3), (2, 3), each with its two
    // groups of items, then the matrix.
    const std::vector<DrawPage> pages = Run(kStationPairsEntry, 1, "2003,5,1", "2003,5,31",
                                            {0, 1, 2, 3, 4, 5, 6, 1 + kHourlyPairs, kMatrixPage, kDiagramPages},
                                            {0, 0, 0});
    ASSERT_EQ(pages.size(), 7u);
    std::vector<int> diagrams;
    for (size_t p = 0; p < 6; ++p) diagrams.push_back(CountTexts(pages[p], "n="));
    EXPECT_EQ(diagrams, (std::vector<int>{6, 2, 6, 2, 6, 2}));
}

TEST_F(AirAnalysisSample, ItemWithoutHighDaysSaysSoForEachList) {
    // SO2 stayed far below its threshold of 0.1 ppm in the fiscal year 2003.
    const std::vector<DrawPage> pages = Run(kRankEntry, 2, "2003,4,1", "2004,3,31", {0});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(CountTexts(pages[0], Sj("基準値を超えた日はありません")), 2);
}

TEST_F(AirAnalysisSample, LongPeriodsAreRefusedNotCut) {
    // The ranking holds a leap year's days, the probability plot 370: a
    // period of 15 months is refused with the engine's code and no page.
    EXPECT_TRUE(Run(kRankEntry, 3, "2003,1,1", "2004,3,31", {1}, {0}, kTooLarge).empty());
    EXPECT_TRUE(Run(kProbabilityEntry, 3, "2003,1,1", "2004,3,31", {2}, {0}, kTooLarge).empty());
    // A leap year whole is not.
    EXPECT_FALSE(Run(kProbabilityEntry, 3, "2004,1,1", "2004,12,31", {2}).empty());
}

// ------------------------------------------------- recounted from the source

class AirAnalysisRecount : public AirAnalysisSample {
protected:
    void SetUp() override {
        AirAnalysisSample::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(fs::exists(SourceCsv())) << "the checkout has lost the source CSV of station 1";
    }
};

TEST_F(AirAnalysisRecount, RegressionOfNoAndNo2OfAMonth) {
    const SourceHours source(SourceCsv());
    ASSERT_FALSE(source.empty());
    // Pairs of the hours of May 2003 where both are measured: NO = NOx - NO2
    // (ppb), NO2 (ppb).
    PairSums sums;
    for (Date day{2003, 5, 1}; day.m == 5; day = Next(day)) {
        const auto nox = source.Day(day, "nox", 0);
        const auto no2 = source.Day(day, "no2", 0);
        for (size_t h = 0; h < 24; ++h) {
            if (!nox[h] || !no2[h]) continue;
            const double x = static_cast<double>(*nox[h] - *no2[h]);
            const double y = static_cast<double>(*no2[h]);
            sums.Add(x, y);
        }
    }
    const double n = sums.n;
    ASSERT_GT(n, 600);
    const double r = sums.R();
    const double a = sums.Slope();
    const double b = sums.Intercept();

    const std::vector<DrawPage> pages =
        Run(kItemPairsEntry, 1, "2003,5,1", "2003,5,31", {1, 2, kHourlyPairs, kDiagramPages});
    ASSERT_EQ(pages.size(), 1u);
    // The one diagram's values stand in the row above it, after their labels.
    const double row = 32 - 24;
    EXPECT_EQ(Trimmed(RowText(pages[0], row, 14, 19)), std::to_string(static_cast<long>(n)));
    EXPECT_EQ(Trimmed(RowText(pages[0], row, 23, 29)), Fixed(r, 3));
    EXPECT_EQ(Trimmed(RowText(pages[0], row, 33, 41)), Fixed(a, 4));
    EXPECT_EQ(Trimmed(RowText(pages[0], row, 42, 49)), (b < 0 ? "-" : "+") + std::string(" ") + Fixed(std::fabs(b), 2))
        << "b with its sign";
}

// The ten-minute readings of an item at a station over May 2003 as the
// air reports read a day: hours 1 to 24, hour 24 the next day's hour 0.
// Six readings an hour, in order; -999 where none is stored.
std::vector<int16_t> TenMinuteReadingsOfMay2003(int16_t station, int16_t item) {
    constexpr int kDays = 31, kReadings = 6;
    std::vector<int16_t> readings(static_cast<size_t>(kDays) * 24 * kReadings, -999);
    for (int k = 0; k < kReadings; ++k) {
        DataKey key{};
        key.station = station;
        key.kind = 1;
        key.startYear = key.endYear = 2003;
        key.startMonth = 5;
        key.startDay = 1;
        key.endMonth = 6;
        key.endDay = 1;
        std::vector<int16_t> hours(static_cast<size_t>(kDays + 1) * 24, 0);
        EXPECT_EQ(ReadDBSinceA(hours.data(), 600 + 30 * k + item, &key), 0);
        for (int d = 0; d < kDays; ++d)
            for (int h = 1; h <= 24; ++h)
                readings[static_cast<size_t>((d * 24 + h - 1) * kReadings + k)] = hours[static_cast<size_t>(d * 24 + h)];
    }
    return readings;
}

// n, r, a and b of a diagram of a page, as the diagram prints them in the
// row 24 above its lower left corner; the first diagram's corner is at
// x 12, y 32.
void ExpectDiagramShows(const DrawPage& page, const PairSums& sums, int cornerX = 12, int cornerY = 32) {
    const double row = cornerY - 24;
    const int x = cornerX - 12;
    EXPECT_EQ(Trimmed(RowText(page, row, x + 14, x + 19)), std::to_string(static_cast<long>(sums.n)));
    EXPECT_EQ(Trimmed(RowText(page, row, x + 23, x + 29)), Fixed(sums.R(), 3));
    EXPECT_EQ(Trimmed(RowText(page, row, x + 33, x + 41)), Fixed(sums.Slope(), 4));
    // b: its sign, then its value right-aligned in the value's own field.
    const double b = sums.Intercept();
    const std::string shown = Trimmed(RowText(page, row, x + 42, x + 49));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.substr(0, 1), b < 0 ? "-" : "+");
    EXPECT_EQ(Trimmed(shown.substr(1)), Fixed(std::fabs(b), 2));
}

PairSums TenMinutePairs(const std::vector<int16_t>& xs, const std::vector<int16_t>& ys) {
    PairSums sums;
    for (size_t i = 0; i < xs.size(); ++i)
        if (xs[i] > -990 && ys[i] > -990) sums.Add(xs[i], ys[i]);
    return sums;
}

// The ten-minute pairs of two items at one station and of one item at two
// stations, read back from the month files: six pairs an hour, not the
// hour's one.
TEST_F(AirAnalysisRecount, TenMinutePairsOfItemsAndOfStations) {
    const PairSums items = TenMinutePairs(TenMinuteReadingsOfMay2003(4, 3), TenMinuteReadingsOfMay2003(4, 4));
    ASSERT_GT(items.n, 6 * 600);
    std::vector<DrawPage> pages =
        Run(kItemPairsEntry, 1, "2003,5,1", "2003,5,31", {1, 2, kTenMinutePairs, kDiagramPages}, {3});
    ASSERT_EQ(pages.size(), 1u);
    ExpectDiagramShows(pages[0], items);

    const PairSums stations = TenMinutePairs(TenMinuteReadingsOfMay2003(1, 3), TenMinuteReadingsOfMay2003(4, 3));
    ASSERT_GT(stations.n, 6 * 600);
    pages = Run(kStationPairsEntry, 1, "2003,5,1", "2003,5,31", {1, kTenMinutePairs, kDiagramPages}, {0, 3});
    ASSERT_EQ(pages.size(), 1u);
    ExpectDiagramShows(pages[0], stations);
}

// The daily means of NO and NO2 of May 2003 paired, one pair a day: a day
// counts for an item with 20 measured hours or more, and its mean is taken
// in whole ppb, as the daily tables print it.
TEST_F(AirAnalysisRecount, DailyMeanPairsOfNoAndNo2) {
    const SourceHours source(SourceCsv());
    ASSERT_FALSE(source.empty());
    PairSums sums;
    for (Date day{2003, 5, 1}; day.m == 5; day = Next(day)) {
        const auto nox = source.Day(day, "nox", 0);
        const auto no2 = source.Day(day, "no2", 0);
        double sumNo = 0, sumNo2 = 0;
        int nNo = 0, nNo2 = 0;
        for (size_t h = 0; h < 24; ++h) {
            if (nox[h] && no2[h]) sumNo += static_cast<double>(*nox[h] - *no2[h]), ++nNo;
            if (no2[h]) sumNo2 += static_cast<double>(*no2[h]), ++nNo2;
        }
        if (nNo >= 20 && nNo2 >= 20) sums.Add(std::floor(sumNo / nNo + 0.5), std::floor(sumNo2 / nNo2 + 0.5));
    }
    ASSERT_GT(sums.n, 25);
    const std::vector<DrawPage> pages =
        Run(kItemPairsEntry, 1, "2003,5,1", "2003,5,31", {1, 2, kDailyPairs, kDiagramPages});
    ASSERT_EQ(pages.size(), 1u);
    ExpectDiagramShows(pages[0], sums);
}

// The daily means of an item at a station over April 2003 from its month
// files, in whole stored units (ppb), half up: a day is hours 1 to 24 (hour
// 24 the next day's first record, May's for 30 April) and counts with 20
// measured hours or more; nullopt for a day that does not.
std::vector<std::optional<long>> DailyMeansOfApril2003(int station, int item) {
    char name[2][16];
    std::snprintf(name[0], sizeof name[0], "200304.%02dT", station);
    std::snprintf(name[1], sizeof name[1], "200305.%02dT", station);
    const MonthFile april(SampleFolder() / "Data01" / name[0]);
    const MonthFile may(SampleFolder() / "Data01" / name[1]);
    EXPECT_EQ(april.hours(), 30u * 24u) << name[0];
    EXPECT_GT(may.hours(), 0u) << name[1];
    std::vector<std::optional<long>> means;
    for (size_t d = 0; d < 30; ++d) {
        long sum = 0, n = 0;
        for (size_t h = 1; h <= 24; ++h) {
            const std::optional<int> v = d == 29 && h == 24 ? may.At(item, 0) : april.At(item, 24 * d + h);
            if (v) sum += *v, ++n;
        }
        means.push_back(n >= 20 ? std::optional<long>((2 * sum + n) / (2 * n)) : std::nullopt);
    }
    return means;
}

// Report 11 on daily means: SO2, NO, NO2, NOx and CO at stations 1 and 4
// over April 2003, and the wind speed the full group adds in the sixth
// diagram; one pair a day where both stations have a valid day (station 4
// has days of 10 to 17 hours and two without a value, which pair with
// nothing, and no CO at all, whose diagram prints no figures and whose
// matrix cells the missing mark). Each diagram's n, r, a and b and the
// matrix page's n and r recounted from the two stations' month files.
TEST_F(AirAnalysisRecount, DailyMeanPairsOfEachItemAtTwoStations) {
    const std::vector<DrawPage> pages =
        Run(kStationPairsEntry, 1, "2003,4,1", "2003,4,30", {0, 1, 2, 3, 4, kDailyPairs, kMatrixPage, kDiagramPages},
            {0, 3});
    ASSERT_EQ(pages.size(), 2u) << "the diagrams of the pair, then the matrix";
    struct Item {
        int code;
        const char* what;
        double unit;           // the stored unit in the diagram's (0.1 m/s)
        int cornerX, cornerY;  // the diagram's lower left corner
        int matrixX, matrixY;  // the matrix's corner; none for the wind speed
    } items[] = {{1, "SO2", 1, 12, 32, 16, 15},  {3, "NO", 1, 80, 32, 80, 15},  {4, "NO2", 1, 12, 62, 16, 26},
                 {5, "NOx", 1, 80, 62, 80, 26},  {6, "CO", 1, 12, 92, 16, 37},  {12, "WS", 0.1, 80, 92, -1, -1}};
    int onlyOne = 0;
    for (const Item& item : items) {
        SCOPED_TRACE(item.what);
        const auto x = DailyMeansOfApril2003(1, item.code);
        const auto y = DailyMeansOfApril2003(4, item.code);
        PairSums sums;
        for (size_t d = 0; d < x.size(); ++d) {
            if (x[d] && y[d]) sums.Add(static_cast<double>(*x[d]) * item.unit, static_cast<double>(*y[d]) * item.unit);
            if (item.code != 6 && !x[d] != !y[d]) ++onlyOne;
        }
        const bool figures = sums.n >= 3;
        if (figures) {
            ExpectDiagramShows(pages[0], sums, item.cornerX, item.cornerY);
        } else {
            EXPECT_EQ(item.code, 6) << "only CO lacks the pairs";
            // The fields of n, r, a and b, between their labels.
            for (const auto& [from, to] : {std::pair{2, 7}, {11, 17}, {21, 29}, {30, 37}})
                EXPECT_EQ(Trimmed(RowText(pages[0], item.cornerY - 24, item.cornerX + from, item.cornerX + to)), "")
                    << "no figure at " << from;
        }
        if (item.matrixX < 0) continue;
        // The matrix of the pair (station 1, station 2): n below the
        // diagonal, r above it.
        EXPECT_EQ(Trimmed(RowText(pages[1], item.matrixY + 2, item.matrixX, item.matrixX + 7)),
                  figures ? std::to_string(static_cast<long>(sums.n)) : "---");
        EXPECT_EQ(Trimmed(RowText(pages[1], item.matrixY, item.matrixX + 9, item.matrixX + 16)),
                  figures ? Fixed(sums.R(), 3) : "---");
    }
    EXPECT_GE(onlyOne, 4 * 6) << "the days valid at one station only: six for each of SO2, NO, NO2 and NOx";
}

TEST_F(AirAnalysisRecount, RankedNo2DaysOfAFiscalYear) {
    const SourceHours source(SourceCsv());
    ASSERT_FALSE(source.empty());
    // Above 60 ppb: the daily mean of a day of at least 20 hours, rounded
    // half up to a whole ppb (list A); the day's highest hour (list B).
    struct Day {
        Date date;
        long value;
    };
    std::vector<Day> byMean, byMax;
    for (Date day{2003, 4, 1}; day < Date{2004, 4, 1}; day = Next(day)) {
        long sum = 0, count = 0, max = -1;
        for (const auto& v : source.Day(day, "no2", 0))
            if (v) sum += *v, ++count, max = std::max(max, *v);
        if (count >= 20) {
            const long mean = (2 * sum + count) / (2 * count);
            if (mean > 60) byMean.push_back({day, mean});
        }
        if (count >= 1 && max > 60) byMax.push_back({day, max});
    }
    for (auto* list : {&byMean, &byMax})
        std::stable_sort(list->begin(), list->end(), [](const Day& p, const Day& q) { return p.value > q.value; });
    ASSERT_GT(byMean.size(), 20u);

    const std::vector<DrawPage> pages = Run(kRankEntry, 2, "2003,4,1", "2004,3,31", {1});
    ASSERT_FALSE(pages.empty());
    // The pages' rows in order: rank, date and value, with the empty line
    // after every fifth rank.
    struct Row {
        int rank;
        std::string date, value;
    };
    std::vector<Row> rows;
    for (const DrawPage& page : pages)
        for (int y = 10; y < 10 + 58; ++y) {
            const std::string rank = Trimmed(RowText(page, y, 19, 22));
            if (rank.empty() || rank.find_first_not_of("0123456789") != std::string::npos) continue;
            rows.push_back({std::stoi(rank), Trimmed(RowText(page, y, 26, 37)), Trimmed(RowText(page, y, 44, 51))});
        }
    ASSERT_EQ(rows.size(), byMean.size() + byMax.size());
    auto date = [](Date d) {
        char text[16];
        std::snprintf(text, sizeof text, "%4d.%2d.%2d", d.y, d.m, d.d);
        return std::string(text);
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool inA = i < byMean.size();
        const Day& d = inA ? byMean[i] : byMax[i - byMean.size()];
        const int rank = static_cast<int>(inA ? i : i - byMean.size()) + 1;
        SCOPED_TRACE(std::string(inA ? "A" : "B") + " rank " + std::to_string(rank));
        EXPECT_EQ(rows[i].rank, rank);
        EXPECT_EQ(rows[i].date, date(d.date));
        EXPECT_EQ(rows[i].value, Fixed(static_cast<double>(d.value) / 1000.0, 3));
    }

    // An empty line after ranks 5 and 10 of the first page.
    const DrawPage& first = pages[0];
    auto rowOf = [&](int rank) {
        for (int y = 10; y < 10 + 58; ++y)
            if (Trimmed(RowText(first, y, 19, 22)) == std::to_string(rank)) return y;
        return -1;
    };
    EXPECT_EQ(rowOf(2) - rowOf(1), 1);
    EXPECT_EQ(rowOf(6) - rowOf(5), 2);
    EXPECT_EQ(rowOf(11) - rowOf(10), 2);
    EXPECT_EQ(rowOf(12) - rowOf(11), 1);
}

}  // namespace
}  // namespace tovrin

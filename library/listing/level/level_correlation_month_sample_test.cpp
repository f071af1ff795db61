// The level reports 12 to 16 (correlation diagrams, monthly tables and
// graphs, band totals) on the sample job, from the list options through
// PrintOutJob to the page files, with the job's own noise menu, definitions
// and layouts and the generated data of station 2: each report's pages
// compared with pages checked by hand, every report run over the report
// year 2003 without an engine error, and the figures of the monthly table
// and of a correlation diagram worked out here again from the monthly data
// files, read by the test's own reading of the file format, with the test's
// own arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "testing/level_sample_test_support.h"
#include "testing/pair_sums_test_support.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

constexpr int kFiscalYear = 2;
constexpr int kFreePeriod = 3;

class LevelCorrelationMonthSample : public LevelSampleTest {
protected:
    void SetUp() override { SetUpJob({"200304.02T", "200306.02T", "200403.02T", "200306.06T"}); }
};

TEST_F(LevelCorrelationMonthSample, EachReportMatchesItsPagesCheckedByHand) {
    ExpectRunsAsKept({
        {"report 12: L50 against Leq, 1 to 7 June 2003: the diagrams and the matrix", 12, kFreePeriod, "2003,6,1",
         "2003,6,7", {1, 3}, {1}, 2, {"level_12_2003_06_01.lbp", "level_12s_2003_06_01.lbp"}},
        {"report 13: Leq at stations 2 and 6, 1 to 7 June 2003", 13, kFreePeriod, "2003,6,1", "2003,6,7", {7}, {1, 5}, 2,
         {"level_13_2003_06_01.lbp", "level_13s_2003_06_01.lbp"}},
        {"report 14: the monthly table of Leq, report year 2003", 14, kFiscalYear, "2003,4,1", "2004,3,31", {7}, {1}, 1,
         {"level_14_2003.lbp"}},
        {"report 15: the monthly range bars of Leq, report year 2003", 15, kFiscalYear, "2003,4,1", "2004,3,31", {7},
         {1}, 1, {"level_15_2003.lbp"}},
        {"report 16: the band totals of the hourly values, report year 2003", 16, kFiscalYear, "2003,4,1", "2004,3,31",
         {0}, {1}, 2, {"level_16_2003.lbp", "level_16g_2003.lbp"}},
    });
}

// Report 13's pages are about a pair of stations (the diagrams) or all of
// them (the matrix), over the whole day and under a narrow evaluation
// window: the head names the period, the stations only on its right.
TEST_F(LevelCorrelationMonthSample, StationPairPagesNameThePeriodInTheHeadAndTheStationsOnTheRight) {
    const std::vector<std::string> stations = {Sj("青葉通り騒音局"), Sj("白石通り騒音局")};
    for (const bool narrow : {false, true}) {
        SCOPED_TRACE(narrow ? "window 6 to 22 h" : "the whole day");
        ListOptionLines o = Noise({1, 5});
        o.Period(kFreePeriod, "2003,6,1", "2003,6,7");
        o.Run(kNoiseGroup, 13, kFreePeriod, {7});
        if (narrow) o.HourWindow(6, 22);
        const std::vector<DrawPage> pages = Pages(o);
        ASSERT_EQ(pages.size(), 2u) << "the diagrams of the pair and the matrix";
        for (size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            ExpectHeadNamesThePeriodAndTheStationsOnTheRight(pages[p], Sj("2003年 6月 1日～2003年 6月 7日"), stations);
        }
    }
}

// Report 16 on the daily band means (value 1) with the noise weather
// filters on (dry hours, wind up to 5 m/s), as the sample menu runs it.
TEST_F(LevelCorrelationMonthSample, DailyBandMeansMatchTheirPageCheckedByHand) {
    ListOptionLines o = Noise();
    o.Period(kFiscalYear, "2003,4,1", "2004,3,31");
    o.Run(kNoiseGroup, 16, kFiscalYear, {1});
    o.WeatherFilter(0, 0.0, 0.4);
    o.WeatherFilter(2, 0.0, 5.0);
    const std::vector<DrawPage> pages = Pages(o);
    ASSERT_EQ(pages.size(), 2u);
    ExpectLevelPage(pages[0], "level_16d_2003.lbp");
}

// Report 16 on the daily band means (value 1, no filters) recounted from
// the twelve data files of the report year 2003: each day's power mean of
// Leq to 0.1 in the day band (6 to 22 h), the night band (0 to 6 and 22 to
// 24 h of the date) and the whole day; per column the days with a mean, the
// power mean, the lowest and the highest daily mean, and the days within
// the environmental standard (70, 65) and the request limit (75, 70), the
// daily mean rounded to 1 at most the limit; the whole day counts a day
// within a limit when every band with a mean is. Column r reads from
// 30 + 27 r, its lines from 10 down.
TEST_F(LevelCorrelationMonthSample, DailyBandMeansRecountedFromTheDataFiles) {
    const auto pages = NoiseReport(16, kFiscalYear, "2003,4,1", "2004,3,31", {1});
    ASSERT_EQ(pages.size(), 2u);
    const DrawPage& page = pages[0];
    const int limits[2][2] = {{70, 75}, {65, 70}};  // [band][standard]
    Band columns[3];
    int within[3][2] = {};
    for (int k = 0; k < 12; ++k) {
        const int month = (3 + k) % 12 + 1;
        const MonthFile file = NoiseMonth(month >= 4 ? 2003 : 2004, month);
        ASSERT_GT(file.hours(), 0u) << NoiseMonthFileName(month >= 4 ? 2003 : 2004, month);
        for (size_t d = 0; d * 24 < file.hours(); ++d) {
            Band day[3];
            for (int h = 0; h < 24; ++h) {
                const auto leq = file.At(38, d * 24 + static_cast<size_t>(h));
                if (!leq || *leq <= 0) continue;
                const double v = *leq / 10.0;
                day[h >= 6 && h < 22 ? 0 : 1].Add(v);
                day[2].Add(v);
            }
            bool all[2] = {true, true};
            for (int r = 0; r < 3; ++r) {
                if (day[r].n == 0) continue;
                const double mean = day[r].Mean();
                columns[r].Add(mean);
                for (int l = 0; l < 2; ++l) {
                    const bool ok = r < 2 ? std::floor(mean + 0.5) <= limits[r][l] : all[l];
                    if (r < 2) all[l] = all[l] && ok;
                    within[r][l] += ok;
                }
            }
        }
    }
    const auto trimmed = [](std::string text) {
        text.erase(0, text.find_first_not_of(' '));
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    };
    const auto at = [&](int r, int line) { return trimmed(RowText(page, line, 30 + 27 * r, 57 + 27 * r)); };
    const auto plain = [](double v, int d) { return Fixed(v, d, 1); };
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE("column " + std::to_string(r));
        const Band& c = columns[r];
        ASSERT_GT(c.n, 300);
        EXPECT_EQ(at(r, 10), plain(c.n, 0)) << "days with a mean";
        EXPECT_EQ(at(r, 11), plain(c.Mean(), 1)) << "power mean";
        EXPECT_EQ(at(r, 12), plain(c.low, 1)) << "lowest daily mean";
        EXPECT_EQ(at(r, 13), plain(c.high, 1)) << "highest daily mean";
        for (int l = 0; l < 2; ++l) {
            EXPECT_EQ(at(r, 14 + 2 * l), plain(within[r][l], 0)) << "days within limit " << l + 1;
            EXPECT_EQ(at(r, 15 + 2 * l), plain(100.0 * within[r][l] / c.n, 1)) << "their share";
        }
    }
    EXPECT_LT(within[2][0], columns[2].n) << "the year has days over the environmental standard";
}

// Every kind prints over the whole report year 2003 without an engine
// error: L5 against Leq (a diagram page and the matrix), three stations
// (station 2 three times: three pages and the matrix), the monthly table
// and graphs of every L-value, the band totals of hourly values and of
// daily band means.
TEST_F(LevelCorrelationMonthSample, EveryKindPrintsAReportYear) {
    const struct {
        int kind;
        std::vector<int> flagged;
        std::initializer_list<int> stations;
        size_t pages;
    } cases[] = {
        {12, {0, 3}, {1}, 2},
        {13, {7}, {1, 1, 1}, 4},
        {14, {0, 1, 2, 3, 4, 5, 6, 7}, {1}, 8},
        {15, {0, 1, 2, 3, 4, 5, 6, 7}, {1}, 8},
        {16, {0}, {1}, 2},
        {16, {1}, {1}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("report " + std::to_string(c.kind));
        const auto pages = NoiseReport(c.kind, kFiscalYear, "2003,4,1", "2004,3,31", c.flagged, c.stations);
        EXPECT_EQ(pages.size(), c.pages);
    }
}

// The monthly table of Leq over the report year 2003 recounted from the
// twelve data files: for each month and the year, the valid hours, the
// power mean, the minimum and the maximum of the whole-day row (every hour
// counts: the table switches the weather filters off) and of the day band
// (6 to 22 h), and the hours at or below the limit of the environmental
// standard of their band and their share.
TEST_F(LevelCorrelationMonthSample, MonthlyTableRecountedFromTheDataFiles) {
    const auto pages = NoiseReport(14, kFiscalYear, "2003,4,1", "2004,3,31", {7});
    ASSERT_EQ(pages.size(), 1u);
    const DrawPage& page = pages[0];
    struct Row {
        int valid = 0, complying = 0;
        double power = 0.0, low = 1e9, high = -1.0;
        void Take(double v, double limit) {
            ++valid;
            if (std::floor(v + 0.5) <= limit) ++complying;
            power += std::pow(10.0, v / 10.0);
            low = std::min(low, v);
            high = std::max(high, v);
        }
    };
    // The environmental standard of the station's area class: 70 dB by
    // day, 65 dB by night; an hour complies when its level rounded to whole
    // decibels is at most the limit. The request limits (75 and 70 dB) are
    // never reached in the sample.
    constexpr double kDayLimit = 70.0, kNightLimit = 65.0;
    // Rows: 0 the day band, 2 the whole day; the block of a row is 9 lines,
    // its valid hours on line 10, mean, minimum and maximum below; month k
    // of the report year (April first) at 22 + 9 k, the year at 130.
    Row rows[2][13];
    for (int k = 0; k < 12; ++k) {
        const int month = (3 + k) % 12 + 1;
        const int year = month >= 4 ? 2003 : 2004;
        const MonthFile file = NoiseMonth(year, month);
        ASSERT_GT(file.hours(), 0u) << NoiseMonthFileName(year, month);
        for (size_t h = 0; h < file.hours(); ++h) {
            const auto leq = file.At(38, h);
            if (!leq || *leq <= 0) continue;
            const double v = *leq / 10.0;
            const int hour = static_cast<int>(h % 24);
            const bool day = hour >= 6 && hour < 22;
            for (int at : {k, 12}) {
                rows[1][at].Take(v, day ? kDayLimit : kNightLimit);
                if (day) rows[0][at].Take(v, kDayLimit);
            }
        }
    }
    int checked = 0;
    const int blocks[2] = {0, 2};
    for (int b = 0; b < 2; ++b) {
        for (int k = 0; k <= 12; ++k) {
            SCOPED_TRACE("row " + std::to_string(blocks[b]) + ", column " + std::to_string(k));
            const Row& row = rows[b][k];
            ASSERT_GT(row.valid, 0);
            const double y = 10 + 9 * blocks[b];
            const int x = 22 + 9 * k;
            EXPECT_EQ(RowText(page, y, x, x + 8), Fixed(row.valid, 0, 8)) << "valid hours";
            EXPECT_EQ(RowText(page, y + 1, x, x + 8), Fixed(10.0 * std::log10(row.power / row.valid), 1, 8))
                << "power mean";
            EXPECT_EQ(RowText(page, y + 2, x, x + 8), Fixed(row.low, 1, 8)) << "minimum";
            EXPECT_EQ(RowText(page, y + 3, x, x + 8), Fixed(row.high, 1, 8)) << "maximum";
            EXPECT_EQ(RowText(page, y + 4, x, x + 8), Fixed(row.complying, 0, 8)) << "complying with limit 1";
            EXPECT_EQ(RowText(page, y + 5, x, x + 8), Fixed(100.0 * row.complying / row.valid, 1, 8)) << "share";
            EXPECT_EQ(RowText(page, y + 6, x, x + 8), Fixed(row.valid, 0, 8)) << "all comply with limit 2";
            ++checked;
        }
    }
    EXPECT_EQ(checked, 26);
}

// The diagram of the whole day of L50 against Leq, 1 to 7 June 2003,
// recounted from the data file: the number of hours with both values, the
// correlation coefficient, the slope and the intercept of y = a x + b, in
// the table beside the diagrams (row 2, the whole day, at line 49).
TEST_F(LevelCorrelationMonthSample, CorrelationRecountedFromTheDataFile) {
    const auto pages = NoiseReport(12, kFreePeriod, "2003,6,1", "2003,6,7", {1, 3});
    ASSERT_EQ(pages.size(), 2u);
    const MonthFile june = NoiseMonth(2003, 6);
    PairSums sums;
    for (size_t h = 0; h < 7u * 24u; ++h) {
        const auto l50 = june.At(33, h);
        const auto leq = june.At(38, h);
        if (!l50 || !leq || *l50 <= 0 || *leq <= 0) continue;
        sums.Add(*l50, *leq / 10.0);
    }
    const double n = sums.n;
    ASSERT_GT(n, 100.0);
    const double r = sums.R();
    const double a = sums.Slope();
    const double b = sums.Intercept();
    const DrawPage& page = pages[0];
    constexpr double kWholeDay = 49;
    EXPECT_EQ(RowText(page, kWholeDay, 132, 138), Fixed(n, 0, 6)) << "pairs";
    EXPECT_EQ(RowText(page, kWholeDay, 139, 146), Fixed(r, 3, 7)) << "r";
    EXPECT_EQ(RowText(page, kWholeDay, 147, 155), Fixed(a, 3, 8)) << "a";
    const std::string shownB = RowText(page, kWholeDay, 156, 164);
    EXPECT_EQ(shownB.substr(1), Fixed(std::fabs(b), 2, 8).substr(1)) << "b";
    EXPECT_EQ(shownB.find_first_not_of(' ') != std::string::npos ? shownB[shownB.find_first_not_of(' ')] : ' ',
              b < 0 ? '-' : '+')
        << "the sign of b";
    // The matrix: n below the diagonal (L50's column, Leq's row), r above.
    const DrawPage& matrix = pages[1];
    // Whole-day block at (126, 11): L50 is position 1, Leq position 3.
    EXPECT_EQ(RowText(matrix, 11 + 2 + 2 * 3, 126 + 10 + 8 * 1, 126 + 17 + 8 * 1), Fixed(n, 0, 7)) << "matrix n";
    EXPECT_EQ(RowText(matrix, 11 + 2 + 2 * 1, 126 + 10 + 8 * 3, 126 + 17 + 8 * 3), Fixed(r, 3, 7)) << "matrix r";
}

}  // namespace
}  // namespace tovrin

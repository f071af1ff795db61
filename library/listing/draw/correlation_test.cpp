// The correlation of two columns: regression from the sums, the line's ends
// clipped to the axes, the drawn line, and the pairing of a day's hourly,
// daily and instantaneous values into records by band and window row.
#include "draw/correlation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "testing/calc_hours_test_support.h"
#include "control_record.h"
#include "draw/draw_file.h"
#include "testing/draw_file_reader_test_support.h"
#include "library_state.h"
#include "test_support.h"
#include "text_utils.h"

namespace tovrin {
namespace {

using testing::CalcHours;
using testing::DaysColumn;

RegressionRecord Sums(const std::vector<std::array<double, 2>>& pairs, double x0 = 0.0, double y0 = 0.0) {
    RegressionRecord r;
    r.x0 = x0;
    r.y0 = y0;
    for (const auto& p : pairs) AddPairSums(&r, p[0], p[1]);
    return r;
}

TEST(Regression, ExactLines) {
    struct Case {
        const char* name;
        RegressionRecord record;
        double meanX, meanY, sdX, sdY, cov, r, a, b;
    } cases[] = {
        {"doubling", Sums({{1, 2}, {2, 4}, {3, 6}}), 2, 4, std::sqrt(2.0 / 3), std::sqrt(8.0 / 3), 4.0 / 3, 1, 2, 0},
        {"falling", Sums({{1, 6}, {2, 4}, {3, 2}}), 2, 4, std::sqrt(2.0 / 3), std::sqrt(8.0 / 3), -4.0 / 3, -1, -2, 8},
        // Sums over values shifted by (10, 100) give the same line.
        {"shifted", Sums({{11, 102}, {12, 104}, {13, 106}}, 10, 100), 12, 104, std::sqrt(2.0 / 3), std::sqrt(8.0 / 3),
         4.0 / 3, 1, 2, 80},
    };
    for (Case& k : cases) {
        SCOPED_TRACE(k.name);
        RegressionRecord& g = k.record;
        ASSERT_EQ(CalcRegression(&g), 0);
        EXPECT_EQ(g.n, 3);
        EXPECT_NEAR(g.meanX, k.meanX, 1e-12);
        EXPECT_NEAR(g.meanY, k.meanY, 1e-12);
        EXPECT_NEAR(g.sdX, k.sdX, 1e-12);
        EXPECT_NEAR(g.sdY, k.sdY, 1e-12);
        EXPECT_NEAR(g.cov, k.cov, 1e-12);
        EXPECT_NEAR(g.r, k.r, 1e-12);
        EXPECT_NEAR(g.a, k.a, 1e-12);
        EXPECT_NEAR(g.b, k.b, 1e-12);
    }
}

TEST(Regression, NoSpreadKeepsTheLineAsItWas) {
    RegressionRecord empty;
    empty.r = 0.5;
    EXPECT_EQ(CalcRegression(&empty), 1);
    EXPECT_EQ(empty.r, 0.5);
    EXPECT_EQ(empty.meanX, 0.0);

    // One pair: no variance and no covariance.
    RegressionRecord one = Sums({{5, 7}});
    ASSERT_EQ(CalcRegression(&one), 0);
    EXPECT_EQ(one.meanX, 5.0);
    EXPECT_EQ(one.meanY, 7.0);
    EXPECT_EQ(one.sdX, 0.0);
    EXPECT_EQ(one.cov, 0.0);
    EXPECT_EQ(one.r, 0.0);
    EXPECT_EQ(one.a, 0.0);
    EXPECT_EQ(one.b, 0.0);  // not the mean of y

    // y constant while x varies, also where the moments' subtraction leaves
    // a rounding residue (about 1e-16 in the last two sets).
    for (const auto& pairs :
         {std::vector<std::array<double, 2>>{{1, 3}, {2, 3}, {4, 3}},
          std::vector<std::array<double, 2>>{{0.372, 0.36}, {1.985, 0.36}, {1.72, 0.36}},
          std::vector<std::array<double, 2>>{{1.138, 2.28}, {1.605, 2.28}, {0.126, 2.28}, {0.236, 2.28}}}) {
        RegressionRecord flat = Sums(pairs);
        flat.r = 0.25;  // kept from before
        ASSERT_EQ(CalcRegression(&flat), 0);
        EXPECT_EQ(flat.cov, 0.0);
        EXPECT_EQ(flat.sdY, 0.0);
        EXPECT_GT(flat.sdX, 0.0);
        EXPECT_EQ(flat.r, 0.25);
        EXPECT_EQ(flat.a, 0.0);
        EXPECT_EQ(flat.b, 0.0);
    }
}

TEST(Regression, LineEndsClippedToTheAxes) {
    std::array<AxisRecord, 2> axes{};
    axes[0].minimum = 0;
    axes[0].maximum = 100;
    axes[1].minimum = 0;
    axes[1].maximum = 50;
    struct Case {
        double a, b;
        double x0, y0, x1, y1;  // end 0, end 1
    } cases[] = {
        {1.0, 10.0, 0, 10, 40, 50},       // leaves through the top
        {-1.0, 30.0, 0, 30, 30, 0},       // falls below the minimum first
        {0.5, 0.0, 0, 0, 100, 50},        // ends exactly on the limits: unchanged
        {0.1, 60.0, -100, 50, -100, 50},  // misses the box: each end moved in y only
    };
    for (const Case& k : cases) {
        double x = 0, y = 0;
        ClipRegressionLine(&x, &y, axes, k.a, k.b, 0);
        EXPECT_NEAR(x, k.x0, 1e-12) << k.a;
        EXPECT_NEAR(y, k.y0, 1e-12) << k.a;
        ClipRegressionLine(&x, &y, axes, k.a, k.b, 1);
        EXPECT_NEAR(x, k.x1, 1e-12) << k.a;
        EXPECT_NEAR(y, k.y1, 1e-12) << k.a;
    }
    double x = 123, y = 456;
    EXPECT_EQ(ClipRegressionLine(&x, &y, axes, 0.0, 20.0, 1), 0);  // a slope of 0: no ends
    EXPECT_EQ(x, 123.0);
    EXPECT_EQ(y, 456.0);
}

TEST(Regression, ScatterLineOnThePage) {
    testing::TempDir folder;
    const JobCtlRecord savedJob = State().job;
    CopyToField(State().job.workFolder, folder.path().string());
    DrawWriter() = DrawWriterState{};
    ASSERT_EQ(BeginDrawFile(0, 0), 0);

    // 0.1 cell per x unit and 0.2 per y unit; origin (10, 40) moved by (2, 3).
    std::array<AxisRecord, 2> axes{};
    axes[0].length = 11;
    axes[0].maximum = 100;
    axes[1].length = 11;
    axes[1].maximum = 50;
    const int32_t offset[2] = {2, 3};
    const double xs[3] = {0, 40, 100}, ys[3] = {10, 50, 0};
    PlotScatter(2, xs, ys, {10, 40}, axes, 1, offset);
    PlotScatter(1, xs, ys, {10, 40}, axes, 1, offset);  // one point: no line
    PlotScatter(9, xs, ys, {10, 40}, axes, 4, offset);  // as many as there are
    CloseDrawFile();
    const auto page = testing::ReadDrawPage(folder.path() / DrawPageName(1));
    DrawWriter() = DrawWriterState{};
    State().job = savedJob;
    ASSERT_TRUE(page.has_value());
    const auto lines = page->OfKind("LN");
    ASSERT_EQ(lines.size(), 3u);
    // (0, 10) is (12, 41), (40, 50) is (16, 33); lines run half a cell right and up.
    EXPECT_EQ(lines[0]->line, "LN,12.5,40.5,16.5,32.5,1");
    EXPECT_EQ(lines[2]->line, "LN,16.5,32.5,22.5,42.5,4");
}

// Two columns of one station: x the first column's item, y the second's.
class Pairing : public ::testing::Test {
protected:
    static constexpr DatePoint kDay{2001, 6, 1, 0, 0};
    std::array<ListColumn, 2> Pair(int32_t itemX, int32_t itemY) {
        std::array<ListColumn, 2> pair{DaysColumn(kDay, kDay), DaysColumn(kDay, kDay)};
        pair[0].currentItem = itemX;
        pair[1].currentItem = itemY;
        return pair;
    }
};

TEST_F(Pairing, HoursByBandAndWindowRow) {
    // NO2 h + 1 ppb and wind speed 0.2 (h + 1) m/s; hour 5 lacks NO2, hour 6
    // has a flagged speed.
    CalcHours hours({4, 12, 13}, kDay, 1);
    hours.Fill([](int, int h, int16_t code) -> int16_t {
        if (code == 4) return h == 5 ? -999 : static_cast<int16_t>(h + 1);
        if (code == 12) return h == 6 ? 993 : static_cast<int16_t>(2 * (h + 1));
        return 3;
    });
    std::array<ListColumn, 2> pair = Pair(4, 12);
    // Bands 6-9, 9-18, 18-22, 22-6 and the window 0 to 23.
    const int32_t bands[5][2] = {{6, 9}, {9, 18}, {18, 22}, {22, 6}, {0, 23}};
    pair[0].count = 4;
    std::memcpy(pair[0].bandPairs, bands, sizeof bands);

    std::array<RegressionRecord, 5> records{};
    const int32_t classes[] = {1, 2, -1, 1};
    std::vector<double> xs(24), ys(24);
    ASSERT_EQ(PairItemValues(pair, xs, ys, records, classes, kPairHours), 0);
    EXPECT_EQ(records[0].n, 2);  // hours 7, 8
    EXPECT_EQ(records[1].n, 9);
    EXPECT_EQ(records[2].n, 4);
    EXPECT_EQ(records[3].n, 7);   // 0-4, 22, 23: hour 3 among them
    EXPECT_EQ(records[4].n, 22);  // every pair in the window's row
    // In display units: NO2 in ppb, the speed as read.
    EXPECT_DOUBLE_EQ(xs[3], 4.0);
    EXPECT_DOUBLE_EQ(ys[3], 0.8);
    EXPECT_NEAR(records[4].sumDx, 300.0 - 6 - 7, 1e-9);
    EXPECT_NEAR(records[4].sumDy, 0.2 * (300 - 6 - 7), 1e-9);
    // A dropped pair is no value on both sides, which no axis holds.
    EXPECT_EQ(xs[6], -999.0);
    EXPECT_EQ(ys[6], -999.0);
    EXPECT_EQ(xs[5], -999.0);

    // The air reports' list (0) sums every pair into record 0; a row past
    // the records is skipped.
    std::array<RegressionRecord, 4> four{};
    const int32_t air[] = {0, -1};
    const int32_t rows[] = {2};
    ASSERT_EQ(PairItemValues(pair, xs, ys, four, air, kPairHours), 0);
    ASSERT_EQ(PairItemValues(pair, xs, ys, four, rows, kPairHours), 0);
    EXPECT_EQ(four[0].n, 22);
    EXPECT_EQ(four[3].n, 0);

    std::array<ListColumn, 1> alone{pair[0]};
    EXPECT_EQ(PairItemValues(alone, xs, ys, four, air, kPairHours), -1);
    std::vector<double> small(23);
    EXPECT_EQ(PairItemValues(pair, small, ys, four, air, kPairHours), -1);
}

TEST_F(Pairing, HoursReadAheadIntoKeptMemoryAreAllTheNewRead) {
    // Two days of NO2 (hour a of the period a + 1 ppb), the second lacking
    // its hours from 12 on, read as display days (the caller's records are
    // laid out so already) into memory that held five days of other values,
    // then one day into the same memory: each read leaves its own hours and
    // nothing of before.
    CalcHours hours({4, 12, 13}, kDay, 2);
    hours.Fill([](int d, int h, int16_t code) -> int16_t {
        if (code != 4) return 3;
        return d == 1 && h >= 12 ? -999 : static_cast<int16_t>(24 * d + h + 1);
    });
    ListColumn column = DaysColumn(kDay, {2001, 6, 2, 0, 0});
    column.currentItem = 4;
    std::vector<double> kept(5 * 24, 7.0);
    for (int32_t days : {2, 1}) {
        ReadItemHours(column, days, true, kept);
        ASSERT_EQ(kept.size(), 24u * static_cast<size_t>(days));
        for (size_t slot = 0; slot < kept.size(); ++slot) {
            const bool measured = slot < 24 + 12;
            EXPECT_DOUBLE_EQ(kept[slot], measured ? static_cast<double>(slot + 1) / 1000.0 : -999.0)
                << days << " days, slot " << slot;
        }
    }
}

TEST_F(Pairing, DailyMeansOfValidDaysOnly) {
    // Day 0 whole; day 1 has 19 hours of NO2.
    CalcHours hours({4, 12, 13}, kDay, 2);
    hours.Fill([](int d, int h, int16_t code) -> int16_t {
        if (code == 4) return d == 1 && h >= 19 ? -999 : static_cast<int16_t>(h + 1);
        if (code == 12) return static_cast<int16_t>(2 * (h + 1));
        return 3;
    });
    std::array<ListColumn, 2> pair = Pair(4, 12);
    std::array<RegressionRecord, 1> records{};
    const int32_t air[] = {0, -1};
    std::vector<double> xs(24), ys(24);
    ASSERT_EQ(PairItemValues(pair, xs, ys, records, air, kPairDayMeans), 0);
    // 12.5 ppb on the 1 ppb step is 13; 2.5 m/s.
    EXPECT_DOUBLE_EQ(xs[0], 13.0);
    EXPECT_DOUBLE_EQ(ys[0], 2.5);
    EXPECT_EQ(records[0].n, 1);

    pair[0].start.day = pair[1].start.day = 2;
    ASSERT_EQ(PairItemValues(pair, xs, ys, records, air, kPairDayMeans), 0);
    EXPECT_EQ(xs[0], -999.0);
    EXPECT_EQ(ys[0], -999.0);
    EXPECT_EQ(records[0].n, 1);
}

TEST_F(Pairing, InstantaneousValuesOfTheSchedule) {
    // Two values an hour: L50 (codes 43, 53) against Leq (48, 58, 0.1 dB).
    ControlRecord control;
    control.noise.countPerHour = 2;
    CalcHours hours({43, 53, 48, 58}, kDay, 1);
    hours.Fill([](int, int h, int16_t code) -> int16_t {
        switch (code) {
        case 43:
            return static_cast<int16_t>(50 + h);
        case 53:
            return h == 3 ? -999 : static_cast<int16_t>(60 + h);
        case 48:
            return static_cast<int16_t>(600 + h);
        default:
            return static_cast<int16_t>(700 + h);
        }
    });
    std::array<ListColumn, 2> pair = Pair(33, 38);
    pair[0].control = &control;
    pair[1].control = &control;
    EXPECT_EQ(PairBufferLength(pair, kPairInstants), 48u);
    EXPECT_EQ(PairBufferLength(pair, kPairHours), 24u);

    std::array<RegressionRecord, 1> records{};
    const int32_t air[] = {0, -1};
    std::vector<double> short24(24), xs(48), ys(48);
    EXPECT_EQ(PairItemValues(pair, short24, ys, records, air, kPairInstants), -1);
    ASSERT_EQ(PairItemValues(pair, xs, ys, records, air, kPairInstants), 0);
    EXPECT_EQ(records[0].n, 47);
    EXPECT_EQ(xs[6], 53.0);  // hour 3, first value
    EXPECT_DOUBLE_EQ(ys[6], 60.3);
    EXPECT_EQ(xs[7], -999.0);
    double sumX = 0, sumY = 0;
    for (int h = 0; h < 24; ++h) {
        sumX += 50 + h + (h == 3 ? 0 : 60 + h);
        sumY += 60 + 0.1 * h + (h == 3 ? 0 : 70 + 0.1 * h);
    }
    EXPECT_NEAR(records[0].sumDx, sumX, 1e-9);
    EXPECT_NEAR(records[0].sumDy, sumY, 1e-9);
}

}  // namespace
}  // namespace tovrin

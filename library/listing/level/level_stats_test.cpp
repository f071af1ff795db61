// The period walks of the level reports on synthetic noise levels handed in
// as calculation-mode records: one day of chosen hours for the cases that
// matter (power mean, window row, no limit, one-day period, the sector
// across north, a missing wind speed), and a month and a report year of
// generated levels whose figures are recounted here with plain loops.
#include "level/level_stats.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "draw/value_format.h"
#include "job/weather_filter.h"
#include "testing/calc_hours_test_support.h"
#include "testing/level_bands_test_support.h"
#include "testing/listing_test_support.h"

namespace tovrin {
namespace {

using testing::CalcHours;
using testing::DaysColumn;

// Two bands, day 6 to 22 and night 22 to 6, with limits (65, 60) and
// (55, none); the evaluation window is the whole day unless a test moves it.
ListColumn Bands(DatePoint start, DatePoint end) {
    ListColumn c = DaysColumn(start, end);
    c.currentItem = 38;
    testing::SetDayAndNightBands(c);
    return c;
}
int BandOf(int h) { return h >= 6 && h < 22 ? 0 : 1; }

// The test's own figures of a key: count, sum (powers for Leq), extremes,
// and the mean rounded as a report shows it.
struct Figures {
    bool leq = true;
    double n = 0.0, sum = 0.0, min = 1e9, max = -1e9;
    void Add(double x) {
        if (!(x > 0.0)) return;
        n += 1.0;
        sum += leq ? std::pow(10.0, x / 10.0) : x;
        min = std::min(min, x);
        max = std::max(max, x);
    }
    double Mean() const {
        if (n == 0.0) return -999.0;
        return leq ? std::floor(100.0 * std::log10(sum / n) + 0.5) / 10.0 : std::floor(sum / n + 0.5);
    }
    double Min() const { return n == 0.0 ? -999.0 : min; }
    double Max() const { return n == 0.0 ? -999.0 : max; }
};

void ExpectResult(const LevelResult& r, const Figures& f, const std::string& what) {
    EXPECT_DOUBLE_EQ(r.minimum, f.Min()) << what;
    EXPECT_NEAR(r.mean, f.Mean(), 1e-9) << what;
    EXPECT_DOUBLE_EQ(r.maximum, f.Max()) << what;
}

const std::vector<int16_t> kCodes = {38, 33, 12, 13, 16};

// ---------------------------------------------------------------- one day

class LevelDay : public ::testing::Test {
protected:
    static constexpr DatePoint kDay{2003, 5, 14, 0, 0};
    CalcHours hours{kCodes, kDay, 1};
    ListColumn column = Bands(kDay, kDay);
    // Wind 3.0 m/s from direction 5 all day, no rain, unless a test says so.
    void SetUp() override {
        for (int h = 0; h < 24; ++h) {
            hours.Set(0, h, 12, 30);
            hours.Set(0, h, 13, 5);
            hours.Set(0, h, 16, 0);
        }
    }
    void Leq(int h, double db) { hours.Set(0, h, 38, static_cast<int16_t>(std::lround(db * 10.0))); }
};

TEST_F(LevelDay, PowerMeanOfTwoHoursAndTheWindowRow) {
    Leq(8, 60.0);
    Leq(23, 70.0);
    BandPeriodStats s;
    AccumBandPeriod(s, column);
    EXPECT_EQ(s.results[0], (LevelResult{60.0, 60.0, 60.0})) << "day band";
    EXPECT_EQ(s.results[1], (LevelResult{70.0, 70.0, 70.0})) << "night band";
    EXPECT_EQ(s.results[2], (LevelResult{60.0, 67.4, 70.0})) << "window 0-23: both hours, Leq 67.4";
    EXPECT_EQ(s.counts[0][2], 2);
    EXPECT_EQ(s.results[3], (LevelResult{})) << "outside row: not reported";
    EXPECT_EQ(s.results[4], (LevelResult{}));

    // A window of 6 to 22 holds only the day hour; the night hour goes to
    // the outside row, which no table shows.
    column.bandPairs[2][0] = 6;
    column.bandPairs[2][1] = 22;
    AccumBandPeriod(s, column);
    EXPECT_EQ(s.results[2], (LevelResult{60.0, 60.0, 60.0}));
    EXPECT_EQ(s.counts[0][3], 1);
}

TEST_F(LevelDay, ABandWithoutLimitCountsEveryHourAsComplying) {
    for (int h = 0; h < 24; ++h) Leq(h, 50.0 + h);  // night hours 50-55 and 72-73
    BandPeriodStats s;
    AccumBandPeriod(s, column);
    EXPECT_EQ(s.counts[0][1], 8);
    EXPECT_EQ(s.counts[2][1], 8) << "night limit 2 is none";
    EXPECT_EQ(s.counts[1][1], 6) << "night limit 1 is 55: 50-55 comply, 72 and 73 do not";
    EXPECT_EQ(s.counts[1][0], 10) << "day 56-71 against 65: 56-65";
    EXPECT_EQ(s.counts[2][0], 5) << "day against 60: 56-60";
    // A value complies when rounded to 1 it is at most the limit.
    Leq(6, 65.4);
    Leq(7, 65.5);
    AccumBandPeriod(s, column);
    EXPECT_EQ(s.counts[1][0], 9) << "65.4 complies with 65, 65.5 does not";
}

TEST_F(LevelDay, OneDayPeriodLeavesTheOtherMonthsMissing) {
    for (int h = 0; h < 24; ++h) Leq(h, 60.0);
    BandMonthStats s;
    AccumBandMonths(s, column);
    for (int row = 0; row <= 2; ++row) {
        EXPECT_EQ(s.results[row][0].mean, 60.0) << "row " << row;
        for (int m = 1; m < 12; ++m) {
            EXPECT_EQ(s.results[row][m], (LevelResult{})) << "row " << row << " month " << m;
            EXPECT_EQ(s.means[row][m], -999.0);
            EXPECT_EQ(s.counts[1][row][m], 0);
        }
        EXPECT_EQ(s.results[row][12], s.results[row][0]) << "the row total is the one month";
    }
    EXPECT_EQ(s.counts[1][2][12], 24);
    EXPECT_EQ(s.results[3][0], (LevelResult{})) << "rows beyond the window row stay as preset";

    // A window of 6 to 22: the window row's results hold its hours, but its
    // count tables every band's hours.
    Leq(23, 70.0);
    column.bandPairs[2][0] = 6;
    column.bandPairs[2][1] = 22;
    AccumBandMonths(s, column);
    EXPECT_EQ(s.results[2][0], (LevelResult{60.0, 60.0, 60.0}));
    EXPECT_EQ(s.counts[1][2][0], 24);
    EXPECT_EQ(s.counts[2][2][0], 16) << "the day hours; every night hour is over the night's 55";
    EXPECT_EQ(s.counts[1][1][0], 8);
}

TEST_F(LevelDay, SectorAcrossNorthKeepsItsDirectionsOnly) {
    const int directions[24] = {15, 16, 1, 2, 8, 17, 3, 14, 15, 2, 8, 9, 1, 16, 17, 4, 5, 6, 7, 10, 11, 12, 13, 2};
    int kept = 0;
    for (int h = 0; h < 24; ++h) {
        Leq(h, 60.0);
        hours.Set(0, h, 13, static_cast<int16_t>(directions[h]));
        const int d = directions[h];
        kept += (d == 15 || d == 16 || d == 1 || d == 2) ? 1 : 0;
    }
    WeatherFilter filter = FiltersOff();
    filter.range[kFilterWindDirection][0] = 15;
    filter.range[kFilterWindDirection][1] = 2;
    column.weatherFilter = &filter;
    BandPeriodStats s;
    AccumBandPeriod(s, column);
    EXPECT_EQ(s.counts[0][2], kept);
    WindDirectionStats w;
    AccumWindDirections(w, column);
    for (int d = 1; d <= 17; ++d) {
        const bool inSector = d == 15 || d == 16 || d == 1 || d == 2;
        EXPECT_EQ(w.figures[2][17 + d - 1] > 0.0, inSector) << "hours of direction " << d;
    }
    EXPECT_EQ(w.figures[2][17 + 8 - 1], 0.0) << "8 dropped";
    EXPECT_NEAR(w.totals[2][0], 100.0, 1e-9);
}

TEST_F(LevelDay, WindSpeedMeanByDirectionLeavesAMissingSpeedOut) {
    // Direction 5 at hours 1 to 3, speeds 2.0, missing, 4.0; direction 9 at
    // hour 4 with a speed below 0, which is no speed either.
    for (int h = 1; h <= 4; ++h) Leq(h, 60.0);
    hours.Set(0, 1, 12, 20);
    hours.Set(0, 2, 12, -999);
    hours.Set(0, 3, 12, 40);
    hours.Set(0, 4, 13, 9);
    hours.Set(0, 4, 12, -5);
    WindDirectionStats w;
    AccumWindDirections(w, column);
    const double* f = w.figures[2];
    EXPECT_DOUBLE_EQ(f[34 + 5 - 1], 3.0) << "mean of 2.0 and 4.0";
    // A negative speed reads as calm (it is at most the calm speed).
    EXPECT_EQ(f[17 + 9 - 1], 0.0);
    EXPECT_EQ(f[17 + 17 - 1], 1.0);
    EXPECT_EQ(f[34 + 17 - 1], 0.0) << "the calm hour's speed -0.5 is not a speed";
    EXPECT_DOUBLE_EQ(w.totals[2][2], 3.0) << "row mean over the measured speeds";
    EXPECT_EQ(w.totals[2][1], 3.0) << "the hour without a direction is not counted";
    EXPECT_EQ(f[51 + 5 - 1], 60.0);
    EXPECT_EQ(f[51 + 6 - 1], -999.0) << "mean level of a direction without hours";
    // With the speed filter on, a missing speed fails the hour.
    WeatherFilter filter = FiltersOff();
    filter.range[kFilterWindSpeed][0] = 0.0;
    filter.range[kFilterWindSpeed][1] = 10.0;
    column.weatherFilter = &filter;
    BandPeriodStats s;
    AccumBandPeriod(s, column);
    EXPECT_EQ(s.counts[0][2], 2) << "hours 1 and 3; hour 2 missing, hour 4 negative";
}

// A mean wind speed on a half of its printed tenth: 0.7 and 1.4 m/s give
// 1.05, whose double lies a hair below (and stays below with the half
// added); the page prints 1.1.
TEST_F(LevelDay, MeanWindSpeedOnAHalfPrintsRoundedUp) {
    for (int h = 1; h <= 2; ++h) Leq(h, 60.0);
    hours.Set(0, 1, 12, 7);
    hours.Set(0, 2, 12, 14);
    WindDirectionStats w;
    AccumWindDirections(w, column);
    const double mean = w.figures[2][34 + 5 - 1];
    char plain[32];
    std::snprintf(plain, sizeof plain, "%6.1f", mean);
    ASSERT_EQ(std::string(plain), "   1.0") << "the double lies below the half";
    EXPECT_EQ(FormatCell("F6.1", mean), "   1.1") << "the direction's mean";
    EXPECT_EQ(FormatCell("F6.1", w.totals[2][2]), "   1.1") << "the row's mean";
}

// The precipitation series runs from the day before to the day after, so
// the filter's neighbouring-hour mode sees across both midnights.
TEST(LevelPrecipitation, NeighbouringHoursAcrossMidnight) {
    constexpr DatePoint kFirst{2003, 5, 13, 0, 0};
    CalcHours hours{kCodes, kFirst, 3};
    hours.Fill([](int, int, int16_t code) -> int16_t {
        return code == 38 ? 600 : code == 12 ? 30 : code == 13 ? 5 : 0;
    });
    hours.Set(0, 23, 16, 5);  // the day before, 23:00
    hours.Set(1, 10, 16, 5);  // the day itself, 10:00
    hours.Set(2, 0, 16, 5);   // the day after, 0:00
    ListColumn column = Bands(DatePoint{2003, 5, 14, 0, 0}, DatePoint{2003, 5, 14, 0, 0});
    WeatherFilter filter = FiltersOff();
    filter.range[kFilterPrecipitation][0] = 0.0;
    filter.range[kFilterPrecipitation][1] = 0.0;
    column.weatherFilter = &filter;
    BandPeriodStats s;
    AccumBandPeriod(s, column);
    EXPECT_EQ(s.counts[0][2], 23) << "mode 0: the rainy hour alone";
    filter.mode[kFilterPrecipitation] = 1;
    AccumBandPeriod(s, column);
    EXPECT_EQ(s.counts[0][2], 24 - 5) << "mode 1: hours 0, 9, 10, 11 and 23";
}

// ---------------------------------------------------------------- generated

// Levels of hour h of day d (from the start date): Leq in tenths with a few
// hours missing; L50 whole decibels; wind and rain varying by hour.
int16_t Generated(int d, int h, int16_t code) {
    const int k = d * 24 + h;
    switch (code) {
    case 38:
        if (k % 37 == 5 || (d == 3 && h < 12)) return -999;
        return static_cast<int16_t>(450 + (h * 73 + d * 31) % 300 + (k % 7));
    case 33:
        if (k % 41 == 7) return -999;
        return static_cast<int16_t>(45 + (h * 7 + d * 3) % 25);
    case 12:
        return k % 53 == 11 ? int16_t{-999} : static_cast<int16_t>(8 + (k * 13) % 60);
    case 13:
        return static_cast<int16_t>(1 + (k * 5) % 17);
    case 16:
        return static_cast<int16_t>(k % 29 == 0 ? 10 : 0);
    default:
        return -999;
    }
}
double Real(int d, int h, int16_t code) {
    const int16_t v = Generated(d, h, code);
    if (v == -999) return -999.0;
    return code == 38 || code == 12 || code == 16 ? v / 10.0 : v;
}

struct Hour {
    int d, h;
    DatePoint date;
    double x;
};
// Every hour of days [0, days) from start, in order.
std::vector<Hour> AllHours(DatePoint start, int days, int16_t item) {
    std::vector<Hour> out;
    DatePoint t = start;
    for (int d = 0; d < days; ++d) {
        for (int h = 0; h < 24; ++h) out.push_back({d, h, t, Real(d, h, item)});
        const int monthDays = t.month == 2 ? (t.year % 4 == 0 ? 29 : 28)
                              : (t.month == 4 || t.month == 6 || t.month == 9 || t.month == 11) ? 30
                                                                                                : 31;
        if (++t.day > monthDays) {
            t.day = 1;
            if (++t.month > 12) t.month = 1, ++t.year;
        }
    }
    return out;
}

class LevelMonth : public ::testing::TestWithParam<int16_t> {
protected:
    static constexpr DatePoint kStart{2003, 4, 1, 0, 0};  // a Tuesday
    static constexpr DatePoint kEnd{2003, 4, 30, 0, 0};
    static constexpr int kDays = 30;
    void SetUp() override {
        hours.Fill(Generated);
        column.currentItem = GetParam();
    }
    testing::TempJob job;  // folders without a holiday table
    bool Leq() const { return GetParam() == 38; }
    Figures F() const { return Figures{Leq()}; }
    CalcHours hours{kCodes, kStart, kDays};
    ListColumn column = Bands(kStart, kEnd);
};

TEST_P(LevelMonth, BandPeriodAndHourOfDayAgreeWithPlainLoops) {
    std::array<Figures, 3> rows{F(), F(), F()};
    std::array<std::array<int, 3>, 3> counts{};  // [table][row]
    std::array<Figures, 24> byHour;
    byHour.fill(F());
    for (const Hour& t : AllHours(kStart, kDays, GetParam())) {
        const int b = BandOf(t.h);
        for (int row : {b, 2}) {
            rows[row].Add(t.x);
            if (t.x > 0.0) {
                ++counts[0][row];
                const double l1 = column.limitPairs[b][0], l2 = column.limitPairs[b][1];
                if (std::floor(t.x + 0.5) <= l1) ++counts[1][row];
                if (l2 < 0 || std::floor(t.x + 0.5) <= l2) ++counts[2][row];
            }
        }
        byHour[t.h].Add(t.x);
    }
    BandPeriodStats s;
    AccumBandPeriod(s, column);
    for (int row = 0; row < 3; ++row) {
        ExpectResult(s.results[row], rows[row], "row " + std::to_string(row));
        EXPECT_EQ(s.means[row], rows[row].Mean());
        for (int t = 0; t < 3; ++t) EXPECT_EQ(s.counts[t][row], counts[t][row]) << "table " << t << " row " << row;
    }

    HourOfDayStats hs;
    AccumHourOfDay(hs, column, 24);
    for (int h = 0; h < 24; ++h) ExpectResult(hs.results[h], byHour[h], "hour " + std::to_string(h));
    ExpectResult(hs.results[24], rows[2], "hour-of-day total = the window row of the whole day");
    EXPECT_EQ(hs.counts[1][24], counts[0][2]);
    EXPECT_EQ(hs.counts[0][0], counts[0][0]);
    EXPECT_EQ(hs.counts[0][2], counts[0][2]);
}

TEST_P(LevelMonth, DailyMeansAndBandDaysAgreeWithPlainLoops) {
    // Daily means per band row, then the period of those means.
    std::array<Figures, 3> ofMeans{F(), F(), F()};
    std::array<int, 3> days{}, comply1{}, comply2{};
    std::vector<std::array<Figures, 3>> perDay(kDays, {F(), F(), F()});
    const std::vector<Hour> all = AllHours(kStart, kDays, GetParam());
    for (const Hour& t : all)
        for (int row : {BandOf(t.h), 2}) perDay[t.d][row].Add(t.x);
    for (int d = 0; d < kDays; ++d) {
        bool all1 = true, all2 = true;
        for (int row = 0; row < 3; ++row) {
            const Figures& f = perDay[d][row];
            if (f.n == 0.0) continue;
            const double mean = f.Mean();
            ofMeans[row].Add(mean);
            ++days[row];
            if (row < 2) {
                const bool c1 = std::floor(mean + 0.5) <= column.limitPairs[row][0];
                const bool c2 = column.limitPairs[row][1] < 0 || std::floor(mean + 0.5) <= column.limitPairs[row][1];
                comply1[row] += c1;
                comply2[row] += c2;
                all1 = all1 && c1;
                all2 = all2 && c2;
            } else {
                comply1[2] += all1;
                comply2[2] += all2;
            }
        }
    }
    BandPeriodStats s;
    AccumBandDailyMeans(s, column);
    for (int row = 0; row < 3; ++row) {
        ExpectResult(s.results[row], ofMeans[row], "daily means, row " + std::to_string(row));
        EXPECT_EQ(s.counts[1][row], days[row]);
        EXPECT_EQ(s.counts[2][row], comply1[row]) << "row " << row;
        EXPECT_EQ(s.counts[3][row], comply2[row]) << "row " << row;
    }
    EXPECT_EQ(s.counts[0][2], 24 * kDays) << "every hour passed the (absent) filters";

    // By month: the one month of the period holds the same figures.
    BandMonthStats m;
    AccumBandMonthDailyMeans(m, column);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(m.results[row][0], s.results[row]);
        EXPECT_EQ(m.results[row][12], s.results[row]);
        EXPECT_EQ(m.counts[1][row][0], days[row]);
        EXPECT_EQ(m.counts[2][row][12], comply1[row]);
    }

    // Band days over the first 20 days, band 0: per day and the period in
    // hours (mode 0) and in daily means (mode 1).
    BandDaysStats b0, b1;
    AccumBandDays(b0, column, 20, 0, 0);
    AccumBandDays(b1, column, 20, 1, 0);
    Figures hoursOf = F(), meansOf = F();
    int valid = 0, c1 = 0, dayCount = 0, dayC1 = 0;
    for (int d = 0; d < 20; ++d) {
        const Figures& f = perDay[d][0];
        ExpectResult(b0.results[d], f, "band day " + std::to_string(d));
        EXPECT_EQ(b1.results[d], b0.results[d]);
        for (const Hour& t : all)
            if (t.d == d && BandOf(t.h) == 0 && t.x > 0.0) {
                hoursOf.Add(t.x);
                ++valid;
                c1 += std::floor(t.x + 0.5) <= 65.0;
            }
        if (f.n > 0.0) {
            meansOf.Add(f.Mean());
            ++dayCount;
            dayC1 += std::floor(f.Mean() + 0.5) <= 65.0;
        }
    }
    ExpectResult(b0.results[31], hoursOf, "band days, hours");
    EXPECT_EQ(b0.counts[0], valid);
    EXPECT_EQ(b0.counts[1], c1);
    EXPECT_EQ(b0.counts[3], valid) << "every hour of a band has a limit (none counts as 100000)";
    ExpectResult(b1.results[31], (Figures{Leq(), meansOf.n, meansOf.sum, hoursOf.min, hoursOf.max}),
                 "band days, daily means; extremes of the hours");
    EXPECT_EQ(b1.counts[0], dayCount);
    EXPECT_EQ(b1.counts[1], dayC1);
    EXPECT_EQ(b0.results[25], (LevelResult{})) << "days past the asked ones stay as preset";
}

TEST_P(LevelMonth, BandDaysWindowRowAndNightBandAcrossMidnight) {
    BandDaysStats night, window;
    AccumBandDays(night, column, 10, 0, 1);
    AccumBandDays(window, column, 10, 0, 2);
    std::vector<Hour> all = AllHours(kStart, 10, GetParam());
    Figures n = F(), w = F();
    int nightValid = 0, windowLimited = 0, windowComply2 = 0;
    for (const Hour& t : all) {
        w.Add(t.x);
        if (t.x > 0.0) {
            // Window row in hours: a band without a limit stays without one.
            const int b = BandOf(t.h);
            windowLimited += 1;
            windowComply2 += b == 0 && std::floor(t.x + 0.5) <= 60.0;
        }
        if (BandOf(t.h) == 1) {
            n.Add(t.x);
            nightValid += t.x > 0.0;
        }
    }
    ExpectResult(night.results[31], n, "night 22 to 6 across midnight");
    EXPECT_EQ(night.counts[0], nightValid);
    EXPECT_EQ(night.counts[2], nightValid) << "night limit 2 is none: every hour complies";
    ExpectResult(window.results[31], w, "window 0-23 = the whole day");
    EXPECT_EQ(window.counts[3], windowLimited);
    EXPECT_EQ(window.counts[2], windowComply2) << "no limit in the window row's mode 0: not complying";
}

TEST_P(LevelMonth, DayClassesClassesAndDirectionsAgreeWithPlainLoops) {
    std::array<std::array<Figures, 8>, 3> byClass;
    for (auto& r : byClass) r.fill(F());
    std::array<Figures, 3> rows{F(), F(), F()};
    double scale[2] = {Leq() ? 50.0 : 45.0, 2.5};
    column.classScale = scale;
    std::array<std::array<int, 10>, 3> classHours{};
    std::array<std::array<double, 17>, 3> dirHours{}, dirSpeed{}, dirSpeeds{};
    for (const Hour& t : AllHours(kStart, kDays, GetParam())) {
        // No holiday table: Sundays are class 0, the weekdays 1 to 6 (the 1st is a Tuesday).
        const int weekday = (2 + t.d) % 7;
        const double dir = Real(t.d, t.h, 13), speed = Real(t.d, t.h, 12);
        // A direction needs its speed; at most 0.4 m/s it is calm.
        const double direction = speed == -999.0 ? -999.0 : speed <= 0.4 ? 17.0 : dir;
        for (int row : {BandOf(t.h), 2}) {
            byClass[row][weekday].Add(t.x);
            byClass[row][7].Add(t.x);
            const double d = t.x - scale[0];
            if (t.x > 0.0 && d > 0.0 && std::floor(d / scale[1]) < 10) {
                rows[row].Add(t.x);
                ++classHours[row][static_cast<size_t>(std::floor(d / scale[1]))];
            }
            if (t.x > 0.0 && direction > 0.0) {
                const auto k = static_cast<size_t>(direction) - 1;
                dirHours[row][k] += 1;
                if (speed >= 0.0) dirSpeed[row][k] += speed, dirSpeeds[row][k] += 1;
            }
        }
    }
    BandDayClassStats c;
    AccumBandDayClass(c, column);
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 8; ++k)
            ExpectResult(c.results[row][k], byClass[row][k],
                         "row " + std::to_string(row) + " class " + std::to_string(k));
    EXPECT_EQ(c.counts[0][2][7], static_cast<int>(byClass[2][7].n));

    LevelClassStats l;
    AccumLevelClasses(l, column, 0);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(l.summary[row][0], rows[row].n);
        EXPECT_NEAR(l.summary[row][2], rows[row].Mean(), 1e-9);
        for (int k = 0; k < 10; ++k) {
            EXPECT_EQ(l.counts[row][k], classHours[row][k]) << "row " << row << " class " << k;
            if (classHours[row][k] > 0) {
                EXPECT_NEAR(l.shares[row][k], 100.0 * classHours[row][k] / rows[row].n, 1e-9);
            }
        }
    }

    WindDirectionStats w;
    AccumWindDirections(w, column);
    for (int row = 0; row < 3; ++row)
        for (size_t k = 0; k < 17; ++k) {
            EXPECT_EQ(w.figures[row][17 + k], dirHours[row][k]) << "row " << row << " direction " << k + 1;
            if (dirSpeeds[row][k] > 0) {
                EXPECT_NEAR(w.figures[row][34 + k], dirSpeed[row][k] / dirSpeeds[row][k], 1e-9);
            }
        }
}

INSTANTIATE_TEST_SUITE_P(LeqAndL50, LevelMonth, ::testing::Values(int16_t{38}, int16_t{33}));

// A report year from April: the months land on 0 (April) to 11 (March),
// each with the figures of its own days.
TEST(LevelYear, ReportYearMonthsFromApril) {
    constexpr DatePoint kStart{2003, 4, 1, 0, 0};
    constexpr int kDays = 366;  // April 2003 to March 2004, a leap February
    CalcHours hours{kCodes, kStart, kDays};
    hours.Fill(Generated);
    ListColumn column = Bands(kStart, DatePoint{2004, 3, 31, 0, 0});
    std::array<std::array<Figures, 12>, 3> months{};
    std::array<Figures, 3> total{};
    for (const Hour& t : AllHours(kStart, kDays, 38)) {
        const int m = (t.date.month + 12 - 4) % 12;
        for (int row : {BandOf(t.h), 2}) {
            months[row][m].Add(t.x);
            total[row].Add(t.x);
        }
    }
    BandMonthStats s;
    AccumBandMonths(s, column);
    for (int row = 0; row < 3; ++row) {
        for (int m = 0; m < 12; ++m)
            ExpectResult(s.results[row][m], months[row][m],
                         "row " + std::to_string(row) + " month " + std::to_string(m));
        ExpectResult(s.results[row][12], total[row], "row total");
        EXPECT_EQ(s.counts[1][row][12], static_cast<int>(total[row].n));
    }
    EXPECT_EQ(s.counts[1][2][10], static_cast<int>(months[2][10].n)) << "February 2004: 29 days";
}

}  // namespace
}  // namespace tovrin

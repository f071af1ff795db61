// The level period walks on the sample job's generated noise data of
// station 2 (June 2003, preliminary file), recounted here from the monthly
// data file read by the test's own reading of its layout (a 16-bit item
// count, the item codes, then one record of 16-bit values per hour), with
// plain loops and the test's own arithmetic.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "control_record.h"
#include "item_codes.h"
#include "job/weather_filter.h"
#include "level/level_accum.h"
#include "level/level_stats.h"
#include "station_control.h"
#include "test_support.h"

namespace tovrin {
namespace {

namespace fs = std::filesystem;

// Weekday of a Gregorian date, 0 Sunday (Sakamoto's rule).
int Weekday(int y, int m, int d) {
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (m < 3) --y;
    return (y + y / 4 - y / 100 + y / 400 + offsets[m - 1] + d) % 7;
}

const fs::path kData = fs::path(AMBRIX_SOURCE_DIR) / "sample" / "Data01";
constexpr int kYear = 2003, kMonth = 6, kDays = 30;

// One monthly data file as it lies on disk.
struct MonthFile {
    std::vector<int16_t> codes;
    std::vector<int16_t> values;  // records of codes.size() values, hour after hour
    static std::optional<MonthFile> Read(const fs::path& path) {
        const std::string bytes = testing::ReadBytes(path);
        auto at = [&](size_t i) {
            return static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                        (static_cast<uint16_t>(static_cast<uint8_t>(bytes[2 * i + 1])) << 8));
        };
        if (bytes.size() < 2) return std::nullopt;
        MonthFile f;
        const size_t n = static_cast<uint16_t>(at(0)) & 0x7FFF;
        if (bytes.size() < 2 * (1 + n)) return std::nullopt;
        for (size_t i = 0; i < n; ++i) f.codes.push_back(at(1 + i));
        for (size_t i = 1 + n; 2 * i + 1 < bytes.size(); ++i) f.values.push_back(at(i));
        return f;
    }
    // The real value of code at (day 1.., hour), -999 when missing.
    double Value(int day, int hour, int16_t code, double scale) const {
        for (size_t c = 0; c < codes.size(); ++c)
            if (codes[c] == code) {
                const size_t i = ((static_cast<size_t>(day) - 1) * 24 + static_cast<size_t>(hour)) * codes.size() + c;
                if (i >= values.size() || values[i] < -990) return -999.0;
                return values[i] / scale;
            }
        return -999.0;
    }
};

// The test's own figures of a key (as in the synthetic tests, kept apart
// so that the two recounts do not lean on one helper).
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
};
void Expect(const LevelResult& r, const Figures& f, const std::string& what) {
    EXPECT_DOUBLE_EQ(r.minimum, f.n == 0.0 ? -999.0 : f.min) << what;
    EXPECT_NEAR(r.mean, f.Mean(), 1e-9) << what;
    EXPECT_DOUBLE_EQ(r.maximum, f.n == 0.0 ? -999.0 : f.max) << what;
}

class Station2Levels : public ::testing::TestWithParam<int16_t> {
protected:
    void SetUp() override {
        const fs::path file = kData / "200306.02R";
        if (!fs::exists(file)) GTEST_SKIP() << "sample data files not made (scripts/setup runs sample_convert)";
        auto f = MonthFile::Read(file);
        ASSERT_TRUE(f.has_value());
        data = *f;
        ASSERT_EQ(data.values.size(), data.codes.size() * kDays * 24);
        ASSERT_EQ(ReadStationControl(2, control), 0);
        column.control = &control;
        column.station = 2;
        column.category = kClassNoise;
        column.kind = 0;
        column.calmSpeed = 0.4;
        column.start = {kYear, kMonth, 1, 0, 0};
        column.end = {kYear, kMonth, kDays, 0, 0};
        column.currentItem = GetParam();
        // Day 6 to 22 and night 22 to 6 with the limits of a road-side area
        // (70 / 65 by day, 65 / none at night), the window the whole day.
        column.count = 2;
        const int32_t pairs[3][2] = {{6, 22}, {22, 6}, {0, 23}};
        for (int i = 0; i < 3; ++i) std::copy(pairs[i], pairs[i] + 2, column.bandPairs[i]);
        column.limitPairs[0][0] = 70;
        column.limitPairs[0][1] = 65;
        column.limitPairs[1][0] = 65;
        column.limitPairs[1][1] = -999;
        filter = FiltersOff();
        column.weatherFilter = &filter;
    }
    bool Leq() const { return GetParam() == 38; }
    double Scale() const { return Leq() ? 10.0 : 1.0; }  // Leq is stored in tenths of a decibel
    double Level(int day, int h) const { return data.Value(day, h, GetParam(), Scale()); }
    static int BandOf(int h) { return h >= 6 && h < 22 ? 0 : 1; }
    static bool Complies(double x, int limit) { return limit < 0 || std::floor(x + 0.5) <= limit; }

    testing::JobInFolder job{kData};
    MonthFile data;
    ControlRecord control;
    WeatherFilter filter;
    ListColumn column;
};

TEST_P(Station2Levels, BandsHoursAndDaysAgreeWithTheDataFile) {
    std::array<Figures, 3> rows{Figures{Leq()}, Figures{Leq()}, Figures{Leq()}};
    std::array<std::array<int, 3>, 3> counts{};
    std::array<Figures, 24> byHour;
    byHour.fill(Figures{Leq()});
    std::array<std::array<Figures, 8>, 3> byClass;
    for (auto& r : byClass) r.fill(Figures{Leq()});
    std::array<std::array<int, 10>, 3> classes{};
    std::array<Figures, 3> classRows{Figures{Leq()}, Figures{Leq()}, Figures{Leq()}};
    std::array<Figures, 3> ofDailyMeans{Figures{Leq()}, Figures{Leq()}, Figures{Leq()}};
    std::array<int, 3> meanDays{};
    int validHours = 0;
    for (int day = 1; day <= kDays; ++day) {
        // June 2003 has no public holiday: class 0 is Sunday.
        const int dayClass = Weekday(kYear, kMonth, day);
        std::array<Figures, 3> today{Figures{Leq()}, Figures{Leq()}, Figures{Leq()}};
        for (int h = 0; h < 24; ++h) {
            const double x = Level(day, h);
            const int b = BandOf(h);
            validHours += x > 0.0;
            for (int row : {b, 2}) {
                rows[row].Add(x);
                today[row].Add(x);
                byClass[row][dayClass].Add(x);
                byClass[row][7].Add(x);
                if (x > 0.0) {
                    ++counts[0][row];
                    counts[1][row] += Complies(x, column.limitPairs[b][0]);
                    counts[2][row] += Complies(x, column.limitPairs[b][1]);
                    const double d = x - 30.0;  // classes of 5 dB from 30
                    if (d > 0.0 && d / 5.0 < 10.0) {
                        ++classes[row][static_cast<size_t>(d / 5.0)];
                        classRows[row].Add(x);
                    }
                }
            }
            byHour[h].Add(x);
        }
        for (int row = 0; row < 3; ++row)
            if (today[row].n > 0.0) {
                ofDailyMeans[row].Add(today[row].Mean());
                ++meanDays[row];
            }
    }
    ASSERT_GT(validHours, 600) << "the month should be mostly measured";

    BandPeriodStats period;
    AccumBandPeriod(period, column);
    BandMonthStats months;
    AccumBandMonths(months, column);
    for (int row = 0; row < 3; ++row) {
        const std::string what = "row " + std::to_string(row);
        Expect(period.results[row], rows[row], what);
        for (int t = 0; t < 3; ++t) EXPECT_EQ(period.counts[t][row], counts[t][row]) << what << " table " << t;
        // The start month is month 0; the other months have nothing.
        EXPECT_EQ(months.results[row][0], period.results[row]) << what;
        EXPECT_EQ(months.results[row][12], period.results[row]) << what;
        EXPECT_EQ(months.results[row][1], (LevelResult{})) << what;
    }
    EXPECT_EQ(months.counts[1][2][12], validHours);

    HourOfDayStats hours;
    AccumHourOfDay(hours, column, 24);
    for (int h = 0; h < 24; ++h) Expect(hours.results[h], byHour[h], "hour " + std::to_string(h));
    Expect(hours.results[24], rows[2], "all hours");

    BandPeriodStats daily;
    AccumBandDailyMeans(daily, column);
    for (int row = 0; row < 3; ++row) {
        Expect(daily.results[row], ofDailyMeans[row], "daily means, row " + std::to_string(row));
        EXPECT_EQ(daily.counts[1][row], meanDays[row]);
    }

    BandDayClassStats dayClasses;
    AccumBandDayClass(dayClasses, column);
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 8; ++k)
            Expect(dayClasses.results[row][k], byClass[row][k],
                   "row " + std::to_string(row) + " class " + std::to_string(k));

    double scale[2] = {30.0, 5.0};
    column.classScale = scale;
    LevelClassStats levelClasses;
    AccumLevelClasses(levelClasses, column, 0);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(levelClasses.summary[row][0], classRows[row].n);
        for (int k = 0; k < 10; ++k) EXPECT_EQ(levelClasses.counts[row][k], classes[row][k]) << row << "/" << k;
    }

    BandDaysStats bandDays;
    AccumBandDays(bandDays, column, kDays, 0, 0);
    for (int day = 1; day <= kDays; ++day) {
        Figures f{Leq()};
        for (int h = 6; h < 22; ++h) f.Add(Level(day, h));
        Expect(bandDays.results[day - 1], f, "band 0 of day " + std::to_string(day));
    }
    Expect(bandDays.results[31], rows[0], "band 0 over the month");
}

// The site's weather: a precipitation filter of 0 to 0 mm takes the dry
// hours only, and by wind direction every hour with a level and a
// direction counts.
TEST_P(Station2Levels, WeatherFilterAndDirectionsFollowTheSiteWeather) {
    filter.range[kFilterPrecipitation][0] = 0.0;
    filter.range[kFilterPrecipitation][1] = 0.0;
    BandPeriodStats s;
    AccumBandPeriod(s, column);
    int dry = 0, wet = 0, withDirection = 0;
    for (int day = 1; day <= kDays; ++day)
        for (int h = 0; h < 24; ++h) {
            if (!(Level(day, h) > 0.0)) continue;
            const double rain = data.Value(day, h, 16, 10.0);
            dry += rain == 0.0;
            wet += rain > 0.0;
            withDirection += data.Value(day, h, 13, 1.0) >= 1.0;
        }
    EXPECT_GT(wet, 0) << "June has showers";
    EXPECT_EQ(s.counts[0][2], dry);
    WindDirectionStats w;
    filter = FiltersOff();
    AccumWindDirections(w, column);
    EXPECT_EQ(w.totals[2][1], withDirection);
    EXPECT_GT(withDirection, 600);
}

INSTANTIATE_TEST_SUITE_P(LeqAndL50, Station2Levels, ::testing::Values(int16_t{38}, int16_t{33}));

// The instantaneous values of a day, six an hour by the station's noise
// schedule, interleaved item by item.
TEST(Station2Instants, ReadItemSeriesMatchesTheDataFile) {
    const fs::path file = kData / "200306.02R";
    if (!fs::exists(file)) GTEST_SKIP() << "sample data files not made (scripts/setup runs sample_convert)";
    testing::JobInFolder job{kData};
    const auto data = MonthFile::Read(file);
    ASSERT_TRUE(data.has_value());
    ControlRecord control;
    ASSERT_EQ(ReadStationControl(2, control), 0);
    ListColumn column;
    column.control = &control;
    column.station = 2;
    column.category = kClassNoise;
    column.start = {kYear, kMonth, 10, 0, 0};
    const std::vector<int32_t> items = {31, 33, 38, -1, 35};
    constexpr int kCount = 4;
    constexpr int kPerDay = 24 * 6;
    std::vector<double> out(kCount * kPerDay, -1.0), selected(kPerDay, -1.0);
    ReadItemSeries(out, selected, column, items, kCount, 38, 0);
    int measured = 0;
    for (int i = 0; i < 3; ++i)
        for (int h = 0; h < 24; ++h)
            for (int j = 0; j < 6; ++j) {
                // The j-th sample of base item c is c + 10 (j + 1); Leq samples in tenths.
                const int16_t code = static_cast<int16_t>(items[i] + 10 * (j + 1));
                const double want = data->Value(10, h, code, items[i] == 38 ? 10.0 : 1.0);
                const size_t k = static_cast<size_t>(h * 6 + j);
                EXPECT_EQ(out[static_cast<size_t>(i) + k * kCount], want) << "item " << items[i] << " hour " << h;
                if (items[i] == 38) {
                    EXPECT_EQ(selected[k], want);
                }
                measured += want > 0.0;
            }
    EXPECT_GT(measured, 300);
    // The list ends at the negative code: the fourth place is not written.
    for (size_t k = 0; k < kPerDay; ++k) EXPECT_EQ(out[3 + k * kCount], -1.0);

    // Hourly: 24 values of each.
    std::vector<double> hourly(3 * 24, -1.0);
    ReadItemSeries(hourly, {}, column, items, 3, 0, 1);
    for (int h = 0; h < 24; ++h) EXPECT_EQ(hourly[static_cast<size_t>(2 + h * 3)], data->Value(10, h, 38, 10.0));
}

}  // namespace
}  // namespace tovrin

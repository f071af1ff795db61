// The engine's readers of hourly values: day blocks across months and
// missing files, the display day, the instantaneous modes, calculation mode
// and the two shared statistics.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "control_record.h"
#include "dates.h"
#include "day_blocks.h"
#include "library_state.h"
#include "list_column.h"
#include "little_endian.h"
#include "text_utils.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

namespace fs = std::filesystem;

// Stored value of a code at (day, hour) in a fixture file.
using ValueFn = std::function<int16_t(int16_t code, int32_t day, int32_t hour)>;

class DayBlocksTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("ambrix-days-" + std::to_string(::getpid()) + "-" +
                                               std::to_string(counter_++));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        savedJob_ = State().job;
        CopyToField(State().job.dataFolder, folder_.string());
        CalcJob() = CalcJobData{};
        request_.station = 3;
        request_.kind = 1;
        request_.control = &control_;
        request_.calmSpeed = 0.4;
    }
    void TearDown() override {
        CalcJob() = CalcJobData{};
        State().job = savedJob_;
        fs::remove_all(folder_);
    }

    // The monthly data file of station 3, kind T, written byte by byte.
    void WriteMonth(int year, int month, const std::vector<int16_t>& codes, const ValueFn& value) {
        char name[32];
        std::snprintf(name, sizeof name, "%04d%02d.%02dT", year, month, 3);
        std::string bytes(2 + 2 * codes.size(), '\0');
        auto* p = reinterpret_cast<unsigned char*>(bytes.data());
        StoreLE16(p, static_cast<int16_t>(codes.size()));
        for (size_t i = 0; i < codes.size(); ++i) StoreLE16(p + 2 + 2 * i, codes[i]);
        for (int day = 1; day <= DaysInMonth(year, month); ++day)
            for (int hour = 0; hour < 24; ++hour)
                for (int16_t code : codes) {
                    unsigned char v[2];
                    StoreLE16(v, value(code, day, hour));
                    bytes.append(reinterpret_cast<char*>(v), 2);
                }
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }

    void Period(int y1, int m1, int d1, int y2, int m2, int d2) {
        request_.start = {y1, m1, d1, 0, 0};
        request_.end = {y2, m2, d2, 0, 0};
    }

    fs::path folder_;
    JobCtlRecord savedJob_;
    ControlRecord control_;
    ListColumn request_;
    static inline int counter_ = 0;
};

// Stored value of item 4 (scale 1000) that tells month, day and hour apart;
// the blocks hold it divided by 1000.
int16_t Stamp(int month, int day, int hour) { return static_cast<int16_t>(month * 3000 + day * 50 + hour); }
double Real4(int month, int day, int hour) { return Stamp(month, day, hour) / 1000.0; }

TEST_F(DayBlocksTest, PeriodAcrossTwoFilesGivesDayBlocksInOrder) {
    WriteMonth(2001, 1, {3, 4}, [](int16_t code, int day, int hour) { return code == 4 ? Stamp(1, day, hour) : 7; });
    WriteMonth(2001, 2, {3, 4}, [](int16_t code, int day, int hour) { return code == 4 ? Stamp(2, day, hour) : 7; });
    Period(2001, 1, 30, 2001, 2, 2);

    std::vector<double> out(4 * 24, 123.0);
    EXPECT_EQ(ReadPeriodDays(out, request_, 4, kHourlyValues, false), 4);
    EXPECT_DOUBLE_EQ(out[0], Real4(1, 30, 0));
    EXPECT_DOUBLE_EQ(out[24 + 23], Real4(1, 31, 23));
    EXPECT_DOUBLE_EQ(out[48], Real4(2, 1, 0));
    EXPECT_DOUBLE_EQ(out[95], Real4(2, 2, 23));

    // The display day: slot h is hour h + 1; hour 24 of 31 January is
    // 1 February hour 0, from the February file; within a month it is the
    // next day's first record.
    EXPECT_EQ(ReadPeriodDays(out, request_, 4, kHourlyValues, true), 4);
    EXPECT_DOUBLE_EQ(out[0], Real4(1, 30, 1));
    EXPECT_DOUBLE_EQ(out[23], Real4(1, 31, 0));
    EXPECT_DOUBLE_EQ(out[24 + 23], Real4(2, 1, 0));
    EXPECT_DOUBLE_EQ(out[48 + 23], Real4(2, 2, 0));
    EXPECT_DOUBLE_EQ(out[72 + 23], Real4(2, 3, 0));

    // Derived items are decoded on the way: 5 = 3 + 4.
    EXPECT_EQ(ReadPeriodDays(out, request_, 5, kHourlyValues, false), 4);
    EXPECT_DOUBLE_EQ(out[48], (7 + Stamp(2, 1, 0)) / 1000.0);

    // The same through the day-count reader, from 31 January.
    request_.start = {2001, 1, 31, 0, 0};
    std::vector<double> three(3 * 24, 123.0);
    EXPECT_EQ(ReadDaysFromStart(three, request_, 3, 4, kHourlyValues, false), 3);
    EXPECT_DOUBLE_EQ(three[0], Real4(1, 31, 0));
    EXPECT_DOUBLE_EQ(three[71], Real4(2, 2, 23));
}

TEST_F(DayBlocksTest, AWalkDayAfterDayGetsTheDaysOfOneDayReads) {
    WriteMonth(2001, 1, {3, 4}, [](int16_t code, int day, int hour) { return code == 4 ? Stamp(1, day, hour) : 7; });
    WriteMonth(2001, 2, {3, 4}, [](int16_t code, int day, int hour) { return code == 4 ? Stamp(2, day, hour) : 7; });
    // The walk ends on 2 February: the February read stops there.
    Period(2001, 1, 30, 2001, 2, 2);
    DayAfterDayReader reader;
    std::vector<double> day(24);
    const struct {
        int month, day;
    } walk[] = {{1, 30}, {1, 31}, {2, 1}, {2, 2}};
    for (const auto& d : walk) {
        request_.start = {2001, d.month, d.day, 0, 0};
        std::fill(day.begin(), day.end(), 123.0);
        ASSERT_EQ(reader.ReadDay(day, request_, 4, kHourlyValues, true), 1);
        // The display day: slot 23 is the next day's hour 0, from the next
        // month's file on 31 January.
        const bool monthEnd = d.month == 1 && d.day == 31;
        for (int h = 0; h < 23; ++h) ASSERT_DOUBLE_EQ(day[h], Real4(d.month, d.day, h + 1)) << d.day << " " << h;
        EXPECT_DOUBLE_EQ(day[23], monthEnd ? Real4(2, 1, 0) : Real4(d.month, d.day + 1, 0)) << d.day;
    }
    // Another item, or stored hours, on a day the reader holds is read anew.
    request_.start = {2001, 2, 1, 0, 0};
    ASSERT_EQ(reader.ReadDay(day, request_, 3, kHourlyValues, true), 1);
    EXPECT_DOUBLE_EQ(day[0], 7 / 1000.0);
    ASSERT_EQ(reader.ReadDay(day, request_, 4, kHourlyValues, false), 1);
    EXPECT_DOUBLE_EQ(day[0], Real4(2, 1, 0));
    // A step back to a day before the ones read, and a short buffer.
    request_.start = {2001, 1, 2, 0, 0};
    std::vector<double> shortDay(5, 123.0);
    ASSERT_EQ(reader.ReadDay(shortDay, request_, 4, kHourlyValues, false), 1);
    EXPECT_DOUBLE_EQ(shortDay[4], Real4(1, 2, 4));
    // A day off the calendar gives nothing and leaves the buffer; item -1 is
    // refused.
    request_.start = {2001, 2, 30, 0, 0};
    std::fill(day.begin(), day.end(), 123.0);
    EXPECT_EQ(reader.ReadDay(day, request_, 4, kHourlyValues, false), 0);
    EXPECT_EQ(day[0], 123.0);
    EXPECT_EQ(reader.ReadDay(day, request_, -1, kHourlyValues, false), -1);
}

TEST_F(DayBlocksTest, MissingMonthsReadAsMissingButKeepTheirDays) {
    WriteMonth(2001, 1, {4}, [](int16_t, int day, int hour) { return Stamp(1, day, hour); });
    WriteMonth(2001, 3, {4}, [](int16_t, int day, int hour) { return Stamp(3, day, hour); });
    Period(2001, 1, 30, 2001, 3, 2);

    std::vector<double> out(32 * 24, 123.0);
    EXPECT_EQ(ReadPeriodDays(out, request_, 4, kHourlyValues, false), 2 + 28 + 2);
    EXPECT_DOUBLE_EQ(out[47], Real4(1, 31, 23));
    for (int i = 48; i < 30 * 24; ++i) ASSERT_EQ(out[i], -999.0) << i;
    EXPECT_DOUBLE_EQ(out[30 * 24], Real4(3, 1, 0));  // March stays in its place

    // Hour 24 of 31 January reads the missing February file; hour 24 of
    // 31 March the missing April file.
    EXPECT_EQ(ReadPeriodDays(out, request_, 4, kHourlyValues, true), 32);
    EXPECT_EQ(out[47], -999.0);
    Period(2001, 3, 31, 2001, 3, 31);
    EXPECT_EQ(ReadPeriodDays(out, request_, 4, kHourlyValues, true), 1);
    EXPECT_DOUBLE_EQ(out[22], Real4(3, 31, 23));
    EXPECT_EQ(out[23], -999.0);

    // A day count starting in a missing month still counts its days.
    request_.start = {2001, 2, 27, 0, 0};
    EXPECT_EQ(ReadDaysFromStart(out, request_, 4, 4, kHourlyValues, false), 4);
    EXPECT_EQ(out[0], -999.0);
    EXPECT_DOUBLE_EQ(out[2 * 24], Real4(3, 1, 0));
}

TEST_F(DayBlocksTest, AJobReadsEachMonthOnceAndKeepsWhatItRead) {
    // 270 months, more than a job keeps at once, each read with the next
    // one's first hour.
    for (int i = 0; i < 270; ++i) {
        const int month = i % 12 + 1;
        WriteMonth(2001 + i / 12, month, {4}, [month](int16_t, int day, int hour) { return Stamp(month, day, hour); });
    }
    Period(2001, 1, 1, 2023, 6, 30);
    const size_t days = static_cast<size_t>(DateCount(2023, 6, 30) - DateCount(2001, 1, 1) + 1);
    std::vector<double> alone(days * 24), held(days * 24), again(days * 24);
    ASSERT_EQ(ReadPeriodDays(alone, request_, 4, kHourlyValues, true), static_cast<int32_t>(days));
    {
        MonthDataHold hold;
        ASSERT_EQ(ReadPeriodDays(held, request_, 4, kHourlyValues, true), static_cast<int32_t>(days));
        EXPECT_EQ(held, alone);

        // The station's other kind of data is a month of its own (no file).
        request_.kind = 0;
        std::vector<double> other(31 * 24, 0.0);
        Period(2004, 3, 1, 2004, 3, 31);
        EXPECT_EQ(ReadPeriodDays(other, request_, 4, kHourlyValues, false), 31);
        EXPECT_EQ(other[0], -999.0);
        request_.kind = 1;

        // A month changed behind the job's back: the job's pages go on with
        // what it read first.
        WriteMonth(2004, 3, {4}, [](int16_t, int day, int hour) { return Stamp(9, day, hour); });
        Period(2004, 3, 1, 2004, 3, 31);
        std::vector<double> march(31 * 24, 0.0);
        ASSERT_EQ(ReadPeriodDays(march, request_, 4, kHourlyValues, false), 31);
        EXPECT_DOUBLE_EQ(march[0], Real4(3, 1, 0));
        EXPECT_DOUBLE_EQ(march[30 * 24 + 23], Real4(3, 31, 23));
    }
    // After the job every read looks at the file again.
    Period(2004, 3, 1, 2004, 3, 31);
    std::vector<double> march(31 * 24, 0.0);
    ASSERT_EQ(ReadPeriodDays(march, request_, 4, kHourlyValues, false), 31);
    EXPECT_DOUBLE_EQ(march[0], Real4(9, 1, 0));
}

TEST_F(DayBlocksTest, APageReadsOneVersionOfEachMonthHoweverManyItReads) {
    // A page over 22 years of a station (264 months) reads more months than
    // a job keeps at once (256); another program saves January 2001 while
    // the page is being made.
    for (int i = 0; i < 264; ++i) {
        const int month = i % 12 + 1;
        WriteMonth(2001 + i / 12, month, {4}, [month](int16_t, int day, int hour) { return Stamp(month, day, hour); });
    }
    auto january = [&] {
        Period(2001, 1, 1, 2001, 1, 31);
        std::vector<double> days(31 * 24, 0.0);
        EXPECT_EQ(ReadPeriodDays(days, request_, 4, kHourlyValues, false), 31);
        return days[0];
    };
    auto allYears = [&] {
        Period(2001, 1, 1, 2022, 12, 31);
        std::vector<double> days(static_cast<size_t>(DateCount(2022, 12, 31) - DateCount(2001, 1, 1) + 1) * 24);
        EXPECT_GT(ReadPeriodDays(days, request_, 4, kHourlyValues, true), 0);
    };
    MonthDataHold hold;
    EXPECT_DOUBLE_EQ(january(), Real4(1, 1, 0));
    WriteMonth(2001, 1, {4}, [](int16_t, int day, int hour) { return Stamp(9, day, hour); });
    allYears();
    // The same page again: the January it read first, not the save.
    EXPECT_DOUBLE_EQ(january(), Real4(1, 1, 0));
    // Once the page is done its months may go: a next page over as many
    // other months lets January go, and reads the save.
    MonthDataHold::PageDone();
    request_.kind = 0;  // months without a file
    allYears();
    request_.kind = 1;
    EXPECT_DOUBLE_EQ(january(), Real4(9, 1, 0));
}

std::vector<std::string> g_messages;
int32_t RecordMessage(const char* text, const char*, int32_t, void*) {
    g_messages.emplace_back(text);
    return 1;
}

TEST_F(DayBlocksTest, OpeningAMissingMonthCanSayWhichFile) {
    WriteMonth(2001, 1, {4, 12}, [](int16_t, int, int) { return int16_t{1}; });
    g_messages.clear();
    SetHostCallbacks(RecordMessage, nullptr, nullptr);
    MonthDataHandle january = OpenMonthData(request_, 2001, 1, true);
    MonthDataHandle quiet = OpenMonthData(request_, 2001, 2, false);
    MonthDataHandle february = OpenMonthData(request_, 2001, 2, true);
    SetHostCallbacks(nullptr, nullptr, nullptr);
    ASSERT_NE(january, nullptr);
    EXPECT_EQ(ReadItemCount(*january), 2);
    int16_t codes[2] = {};
    ReadItemCodes(*january, codes);
    EXPECT_EQ(codes[1], 12);
    EXPECT_EQ(quiet, nullptr);
    EXPECT_EQ(february, nullptr);
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0], "File Not Found :" + (folder_ / "200102.03T").string());

    // A damaged file (shorter than its month) is not read either.
    std::ofstream(folder_ / "200103.03T", std::ios::binary) << std::string("\x02\x00\x04\x00\x0c\x00\x01", 7);
    EXPECT_EQ(OpenMonthData(request_, 2001, 3, false), nullptr);
}

TEST_F(DayBlocksTest, ItemsAbsentFromTheFileReadAsNotFound) {
    WriteMonth(2001, 1, {4}, [](int16_t, int, int) { return int16_t{5}; });
    Period(2001, 1, 1, 2001, 1, 1);
    std::vector<double> out(24);
    EXPECT_EQ(ReadPeriodDays(out, request_, 12, kHourlyValues, false), 1);
    EXPECT_EQ(out[0], -992.0);
}

TEST_F(DayBlocksTest, NoiseItemsReadTheRequestsMeasurementPoint) {
    WriteMonth(2001, 1, {33, 133, 233}, [](int16_t code, int, int hour) { return int16_t(code * 2 + hour); });
    Period(2001, 1, 1, 2001, 1, 1);
    std::vector<double> out(24);
    struct Case {
        int item, group;
        double hour5;
    } cases[] = {
        {33, 0, 71.0},
        {33, 1, 271.0},
        {133, 2, 471.0},  // the point of the request, not of the code
        {33, 9, 471.0},   // a point out of range is the last point
    };
    for (const Case& c : cases) {
        request_.noiseGroup = c.group;
        EXPECT_EQ(ReadPeriodDays(out, request_, c.item, kHourlyValues, false), 1);
        EXPECT_EQ(out[5], c.hour5) << c.item << " at point " << c.group;
    }
}

TEST_F(DayBlocksTest, InstantValuesFillTheMeasurementCountPerHour) {
    // Point 1 (codes + 100): Leq 138 with its instantaneous values 148, 158.
    control_.noise.countPerHour = 2;
    request_.noiseGroup = 1;
    const ValueFn value = [](int16_t code, int day, int hour) {
        return static_cast<int16_t>(code * 10 + day * 100 + hour);
    };
    WriteMonth(2001, 1, {138, 148, 158}, value);
    WriteMonth(2001, 2, {138, 148, 158}, value);
    Period(2001, 1, 31, 2001, 2, 1);

    std::vector<double> out(2 * 48, 123.0);
    EXPECT_EQ(ReadPeriodDays(out, request_, 38, kInstantValues, false), 2);
    // Stored values of 148, 158 are tenths of a decibel.
    EXPECT_DOUBLE_EQ(out[0], (1480 + 3100) / 10.0);
    EXPECT_DOUBLE_EQ(out[1], (1580 + 3100) / 10.0);
    EXPECT_DOUBLE_EQ(out[2 * 5 + 1], (1580 + 3100 + 5) / 10.0);
    // The second month follows 48 values per day after the first.
    EXPECT_DOUBLE_EQ(out[48], (1480 + 100) / 10.0);
    EXPECT_DOUBLE_EQ(out[95], (1580 + 100 + 23) / 10.0);

    // Air items: the k-th instantaneous value of item 4 is code 604 + 30 (k - 1).
    control_.air.countPerHour = 2;
    WriteMonth(2001, 3, {4, 604, 634}, [](int16_t code, int, int hour) { return int16_t(code * 10 + hour); });
    Period(2001, 3, 1, 2001, 3, 1);
    EXPECT_EQ(ReadPeriodDays(out, request_, 4, kInstantValues, false), 1);
    EXPECT_DOUBLE_EQ(out[2 * 3], 6043 / 1000.0);
    EXPECT_DOUBLE_EQ(out[2 * 3 + 1], 6343 / 1000.0);
}

TEST_F(DayBlocksTest, InstantMeansHonourTheExclusionColumns) {
    control_.noise.countPerHour = 2;
    // Point 0: Leq instantaneous 48, 58, L50 instantaneous 43, 53, and the
    // exclusion codes 49, 59 (a value above 0 excludes the hour).
    WriteMonth(2001, 1, {43, 53, 48, 58, 49, 59}, [](int16_t code, int day, int hour) -> int16_t {
        switch (code) {
        case 43: return 500;
        case 53: return hour == 2 ? int16_t{-992} : int16_t{511};
        case 48: return 600;
        case 58: return 700;
        case 49: return 0;
        default: return day == 2 && hour == 4 ? int16_t{1} : int16_t{0};
        }
    });
    Period(2001, 1, 1, 2001, 1, 2);
    std::vector<double> out(48);
    EXPECT_EQ(ReadPeriodDays(out, request_, 38, kInstantMeans, false), 2);
    // 10 log10((10^6.0 + 10^7.0) / 2) = 67.40 dB
    EXPECT_DOUBLE_EQ(out[0], 67.4);
    EXPECT_EQ(out[24 + 4], -999.0);  // excluded hour
    EXPECT_DOUBLE_EQ(out[24 + 5], 67.4);

    EXPECT_EQ(ReadPeriodDays(out, request_, 33, kInstantMeans, false), 2);
    EXPECT_DOUBLE_EQ(out[0], 506.0);  // 505.5 rounds up
    EXPECT_DOUBLE_EQ(out[2], 500.0);  // the status value does not count

    // Without exclusion columns every hour is missing; so is a water item.
    WriteMonth(2001, 3, {43, 53}, [](int16_t, int, int) { return int16_t{500}; });
    Period(2001, 3, 1, 2001, 3, 1);
    EXPECT_EQ(ReadPeriodDays(out, request_, 33, kInstantMeans, false), 1);
    EXPECT_EQ(out[0], -999.0);
    EXPECT_EQ(ReadPeriodDays(out, request_, 1001, kInstantMeans, false), 1);
    EXPECT_EQ(out[0], -999.0);
}

TEST_F(DayBlocksTest, CalculationModeReadsOnlyTheCallersRecords) {
    // Files that must not be read.
    WriteMonth(2001, 1, {4, 12}, [](int16_t, int, int) { return int16_t{1}; });
    WriteMonth(2001, 2, {4, 12}, [](int16_t, int, int) { return int16_t{1}; });

    // Two days of records (N = 2: items 4 and 12) from 30 January; record
    // r holds 4: 1000 + r, 12: r.
    const std::vector<int16_t> items = {2, 1, 4, 12};
    std::vector<int16_t> hours;
    for (int r = 0; r < 48; ++r) {
        hours.push_back(static_cast<int16_t>(1000 + r));
        hours.push_back(static_cast<int16_t>(r));
    }
    CalcJob().useCalc = true;
    CalcJob().itemList = items;
    CalcJob().hourData = hours;
    CalcJob().start = {2001, 1, 30, 0, 0};

    Period(2001, 1, 30, 2001, 2, 2);
    std::vector<double> out(4 * 24, 123.0);
    EXPECT_EQ(ReadPeriodDays(out, request_, 4, kHourlyValues, false), 4);
    for (int r = 0; r < 48; ++r) ASSERT_DOUBLE_EQ(out[r], (1000 + r) / 1000.0) << r;
    for (int r = 48; r < 96; ++r) ASSERT_EQ(out[r], -999.0) << "beyond the caller's records: " << r;

    // The caller's records are display days already: hour 24 of 31 January
    // is the day's own last record, not the next month's first.
    EXPECT_EQ(ReadPeriodDays(out, request_, 4, kHourlyValues, true), 4);
    EXPECT_DOUBLE_EQ(out[47], (1000 + 47) / 1000.0);

    // Any month's request counts its days from the calculation start date.
    request_.start = {2001, 1, 31, 0, 0};
    EXPECT_EQ(ReadDaysFromStart(out, request_, 1, 12, kHourlyValues, false), 1);
    EXPECT_DOUBLE_EQ(out[3], 2.7);  // record 24 + 3, item 12 at scale 10

    // Days before the start date are not in the records.
    Period(2001, 1, 29, 2001, 1, 29);
    EXPECT_EQ(ReadPeriodDays(out, request_, 4, kHourlyValues, false), 1);
    EXPECT_EQ(out[0], -999.0);

    // A list that claims more codes than it holds is cut to what it holds.
    const std::vector<int16_t> shortList = {30000, 1, 4};
    CalcJob().itemList = shortList;
    MonthDataHandle data = OpenMonthData(request_, 2001, 1, false);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(ReadItemCount(*data), 1);
}

TEST_F(DayBlocksTest, BadRequestsAndSmallBuffers) {
    WriteMonth(2001, 1, {4}, [](int16_t, int day, int hour) { return Stamp(1, day, hour); });
    Period(2001, 1, 10, 2001, 1, 5);
    std::vector<double> out(24 * 31);
    EXPECT_EQ(ReadPeriodDays(out, request_, -1, kHourlyValues, false), -1);
    EXPECT_EQ(ReadPeriodDays(out, request_, 4, kHourlyValues, false), -2);  // reversed
    Period(2001, 2, 30, 2001, 3, 1);
    EXPECT_EQ(ReadPeriodDays(out, request_, 4, kHourlyValues, false), -2);  // no such day
    EXPECT_EQ(ReadDaysFromStart(out, request_, 3, 4, kHourlyValues, false), 0);
    EXPECT_EQ(ReadDaysFromStart(out, request_, 3, -1, kHourlyValues, false), -1);

    // A buffer of one day for a month: the days are still counted, nothing
    // is written beyond it.
    Period(2001, 1, 1, 2001, 1, 31);
    std::vector<double> oneDay(24, 123.0);
    EXPECT_EQ(ReadPeriodDays(oneDay, request_, 4, kHourlyValues, true), 31);
    EXPECT_DOUBLE_EQ(oneDay[23], Real4(1, 2, 0));
}

TEST(MostFrequentDirection, TiesGoToTheStrongerNeighbourhoodThenTheLargerNumber) {
    struct Case {
        std::vector<std::pair<int, int>> counts;  // (direction, count)
        int expected;
        const char* why;
    } cases[] = {
        {{{5, 9}, {6, 3}}, 5, "one largest count"},
        {{{4, 5}, {12, 5}, {3, 1}, {5, 1}, {11, 2}, {13, 0}}, 12, "7 against 7: the larger number"},
        {{{4, 5}, {12, 5}, {3, 2}, {5, 1}, {11, 2}, {13, 0}}, 4, "8 against 7"},
        {{{1, 4}, {9, 4}, {16, 3}}, 1, "16 and 1 are neighbours"},
        {{{16, 4}, {8, 4}, {1, 3}}, 16, "1 and 16 are neighbours"},
        {{}, 16, "sixteen zero counts"},
    };
    for (const Case& c : cases) {
        int32_t counts[16] = {};
        for (auto [d, n] : c.counts) counts[d - 1] = n;
        EXPECT_EQ(MostFrequentDirection(counts), c.expected) << c.why;
    }
}

TEST(InstantMean, CountsOnlyPresentValuesWithoutStatus) {
    const int16_t record[] = {500, 511, -992, 0, 0, 600, 700, 992};
    struct Case {
        std::vector<int32_t> columns;
        int item;
        double expected;
        const char* why;
    } cases[] = {
        {{0, 1}, 33, 506.0, "505.5 rounded to whole stored units"},
        {{0, 2, -1, 99}, 33, 500.0, "status, absent and out-of-range columns skipped"},
        {{3, 4}, 33, 0.0, "values that sum to 0"},
        {{2, 7}, 33, -999.0, "no value counted (992 is a status below status mode 2)"},
        {{}, 33, -999.0, "no column"},
        {{5, 6}, 38, 67.4, "energy mean of 60 and 70 dB"},
        {{5, 6}, 138, 650.0, "only item 38 itself is averaged by energy"},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(InstantMean(record, c.columns, c.item), c.expected) << c.why;
}

}  // namespace
}  // namespace tovrin

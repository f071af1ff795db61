// The exported data functions: display days across month ends, months,
// periods, the search, whole days and records, the editor's month write
// with its derived items and companion statuses, and writes that fail.
#include "data_functions.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <thread>
#include <vector>

#include "data_file_batch.h"
#include "data_test_support.h"
#include "library_state.h"
#include "monthly_file.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

class DataFunctions : public ::testing::Test {
protected:
    TempDir dir;
    JobInFolder job{dir.path()};
    void SetUp() override { State().statusMode = 0; }
};

TEST_F(DataFunctions, DisplayDayTakesHour24FromTheNextMonthsFile) {
    WriteMonth(dir.path(), 2001, 3, 1, 'R', {4, 33}, Marker);
    WriteMonth(dir.path(), 2001, 4, 1, 'R', {4, 33}, [](int d, int h, int c) {
        return static_cast<int16_t>(Marker(d, h, c) + 7);  // April's values differ from March's
    });
    DataKey key = Key(1, 0, 2001, 3, 31);
    int16_t out[25];
    ASSERT_EQ(ReadDSPDayA(out, 4, &key), 0);
    for (int i = 0; i < 23; ++i) EXPECT_EQ(out[i], Marker(31, i + 1, 0)) << i;  // hours 1 to 23
    EXPECT_EQ(out[23], Marker(1, 0, 0) + 7);                                    // hour 0 of 1 April
    EXPECT_EQ(out[24], Marker(1, 0, 0) + 7);

    ASSERT_EQ(ReadDSPDayA(out, 33, &key), 0);  // a noise item: hours 0 to 23
    for (int i = 0; i < 24; ++i) EXPECT_EQ(out[i], Marker(31, i, 1)) << i;
    EXPECT_EQ(out[24], -999);

    fs::remove(dir / "200104.01R");
    ASSERT_EQ(ReadDSPDayA(out, 4, &key), 0);
    EXPECT_EQ(out[22], Marker(31, 23, 0));
    EXPECT_EQ(out[23], -999);
    EXPECT_EQ(out[24], -999);

    // No file for the day: the result of that read, every value -999 but
    // hour 24, which the next month's file still gives.
    DataKey feb = Key(1, 0, 2001, 2, 28);
    ASSERT_EQ(ReadDSPDayA(out, 4, &feb), -1);
    EXPECT_EQ(out[0], -999);
    EXPECT_EQ(out[23], Marker(1, 0, 0));
    DataKey noStation = Key(0, 0, 2001, 3, 31);
    EXPECT_EQ(ReadDSPDayA(out, 4, &noStation), -2);
    DataKey badDay = Key(1, 0, 2001, 4, 31);
    EXPECT_EQ(ReadDSPDayA(out, 4, &badDay), -1);
}

TEST_F(DataFunctions, MonthOfALeapFebruary) {
    WriteMonth(dir.path(), 2004, 2, 1, 'R', {4, 33}, Marker);
    WriteMonth(dir.path(), 2004, 3, 1, 'R', {4, 33},
               [](int d, int h, int c) { return static_cast<int16_t>(Marker(d, h, c) + 7); });
    DataKey key = Key(1, 0, 2004, 2, 1);
    std::vector<int16_t> out(745 + 8, 123);  // 8 guard values past the caller's buffer
    ASSERT_EQ(ReadDB1MonthA(&key, 4, out.data()), 1);
    for (int d = 1; d <= 29; ++d)
        for (int h = 1; h <= 23; ++h) ASSERT_EQ(out[(d - 1) * 24 + h - 1], Marker(d, h, 0)) << d << " " << h;
    for (int d = 1; d <= 28; ++d) EXPECT_EQ(out[(d - 1) * 24 + 23], Marker(d + 1, 0, 0));
    EXPECT_EQ(out[29 * 24 - 1], Marker(1, 0, 0) + 7);  // hour 0 of 1 March, from the March file
    for (int i = 29 * 24; i < 745; ++i) ASSERT_EQ(out[i], -999) << i;
    for (int i = 745; i < 753; ++i) EXPECT_EQ(out[i], 123);

    ASSERT_EQ(ReadDB1MonthA(&key, 33, out.data()), 1);
    EXPECT_EQ(out[0], Marker(1, 0, 1));
    EXPECT_EQ(out[29 * 24 - 1], Marker(29, 23, 1));
    EXPECT_EQ(out[29 * 24], -999);

    // A 31-day month leaves hour 24 of its day 31 in the last place.
    DataKey march = Key(1, 0, 2004, 3, 1);
    WriteMonth(dir.path(), 2004, 4, 1, 'R', {4}, [](int, int, int) { return int16_t{42}; });
    ASSERT_EQ(ReadDB1MonthA(&march, 4, out.data()), 1);
    EXPECT_EQ(out[744], 42);
    EXPECT_EQ(out[743], 42);
    EXPECT_EQ(out[742], Marker(31, 23, 0) + 7);

    DataKey negative = Key(-1, 0, 2004, 2, 1);
    EXPECT_EQ(ReadDB1MonthA(&negative, 4, out.data()), -1);
    EXPECT_EQ(ReadDB1MonthA(&key, -1, out.data()), -1);
}

// The editor's month write of item 3 (a display-day item) into April 2001:
// item 5 follows wherever item 3 changed, hour 24 of 30 April goes to May.
TEST_F(DataFunctions, MonthWriteRewritesTheDerivedItem) {
    const std::vector<int16_t> codes = {3, 4, 5, 12};
    auto april = [](int d, int h, int c) -> int16_t {
        if (c == 1) return (d == 5 && h == 9) ? int16_t{-991} : int16_t{100};  // item 4
        return static_cast<int16_t>(-5 - c);                                   // old values of 3, 5 and 12
    };
    const fs::path aprilR = WriteMonth(dir.path(), 2001, 4, 7, 'R', codes, april);
    WriteMonth(dir.path(), 2001, 5, 7, 'R', codes, april);
    const std::string aprilRBytes = ReadBytes(aprilR);

    std::vector<int16_t> in(744);
    for (int i = 0; i < 744; ++i) in[i] = static_cast<int16_t>(i % 500);
    in[4 * 24 + 6] = -992;                // day 5, display hour 7
    DataKey key = Key(7, 0, 2001, 4, 1);  // the kind of the key does not matter
    ASSERT_EQ(WriteDB1MonthA(&key, 3, in.data()), 0);

    ASSERT_TRUE(fs::exists(dir / "200104.07T"));
    ASSERT_TRUE(fs::exists(dir / "200105.07T"));  // made from May's R file for the last hour 24
    const std::string aprilT = ReadBytes(dir / "200104.07T"), mayT = ReadBytes(dir / "200105.07T");
    EXPECT_EQ(ReadBytes(aprilR), aprilRBytes);
    for (int d = 1; d <= 30; ++d) {
        for (int h = 1; h <= 24; ++h) {
            const int written = in[(d - 1) * 24 + h - 1];
            const std::string& file = (d == 30 && h == 24) ? mayT : aprilT;
            const int fd = (h == 24) ? (d == 30 ? 1 : d + 1) : d, fh = h % 24;
            const int partner = (fd == 5 && fh == 9) ? -991 : 100;
            int derived = written == -992 ? -999 : (partner == -991 ? -991 : partner + written);
            ASSERT_EQ(StoredValue(file, fd, fh, 3), written) << d << " " << h;
            ASSERT_EQ(StoredValue(file, fd, fh, 5), derived) << d << " " << h;
            ASSERT_EQ(StoredValue(file, fd, fh, 12), -8);
        }
    }
    EXPECT_EQ(StoredValue(aprilT, 1, 0, 3), -5);  // hour 0 of day 1 belongs to March's write
    EXPECT_EQ(StoredValue(mayT, 1, 1, 3), -5);

    // What was written reads back as it was given.
    std::vector<int16_t> back(745);
    DataKey confirmed = Key(7, 1, 2001, 4, 1);
    ASSERT_EQ(ReadDB1MonthA(&confirmed, 3, back.data()), 1);
    EXPECT_TRUE(std::equal(in.begin(), in.begin() + 30 * 24, back.begin()));

    // Without a column for item 5 only item 3 changes.
    WriteMonth(dir.path(), 2001, 6, 7, 'T', {3, 4}, april);
    const std::string before = ReadBytes(dir / "200106.07T");
    DataKey june = Key(7, 1, 2001, 6, 1);
    ASSERT_EQ(WriteDB1MonthA(&june, 3, in.data()), 0);
    EXPECT_EQ(StoredValue(dir / "200106.07T", 2, 1, 3), in[24]);
    EXPECT_EQ(StoredValue(dir / "200106.07T", 2, 1, 4), 100);
    // An item the file lacks writes nothing.
    const std::string afterFirst = ReadBytes(dir / "200106.07T");
    EXPECT_NE(afterFirst, before);
    ASSERT_EQ(WriteDB1MonthA(&june, 12, in.data()), 0);
    EXPECT_EQ(ReadBytes(dir / "200106.07T"), afterFirst);
}

// A month read and written back with one hour changed: that hour and its
// derived item change, nothing else of the file, although item 5 differs
// from 3 + 4 elsewhere and the Leq holds a status its companions do not.
// The next month is not made for an hour 24 that does not change.
TEST_F(DataFunctions, MonthWriteChangesOnlyTheHoursThatChange) {
    const std::vector<int16_t> codes = {3, 4, 5, 38, 31, 33};
    const fs::path april = WriteMonth(dir.path(), 2001, 4, 6, 'T', codes, [](int d, int h, int c) -> int16_t {
        if (c == 2) return 900;                     // 5, measured on its own: not 3 + 4
        if (c == 3 && h == 2) return -992;          // a status in the Leq only
        return static_cast<int16_t>(d + h + 10 * c);
    });
    const std::string before = ReadBytes(april);
    DataKey key = Key(6, 1, 2001, 4, 1);
    for (int32_t item : {3, 38}) {
        std::vector<int16_t> month(745);
        ASSERT_EQ(ReadDB1MonthA(&key, item, month.data()), 1);
        ASSERT_EQ(WriteDB1MonthA(&key, item, month.data()), 0) << item;
        EXPECT_EQ(ReadBytes(april), before) << item;
    }
    EXPECT_FALSE(fs::exists(dir / "200105.06T"));  // hour 24 of 30 April read -999 and is written so

    std::vector<int16_t> month(745);
    ASSERT_EQ(ReadDB1MonthA(&key, 3, month.data()), 1);
    month[24 * 2 + 6] = 55;  // 3 April, display hour 7
    ASSERT_EQ(WriteDB1MonthA(&key, 3, month.data()), 0);
    std::string expected = before;
    auto put = [&](int day, int hour, int16_t code, int16_t v) {
        const size_t n = codes.size();
        const size_t column = static_cast<size_t>(std::find(codes.begin(), codes.end(), code) - codes.begin());
        const size_t at = 2 + 2 * n + ((static_cast<size_t>(day) - 1) * 24 + static_cast<size_t>(hour)) * 2 * n + 2 * column;
        expected[at] = static_cast<char>(v & 0xff);
        expected[at + 1] = static_cast<char>((v >> 8) & 0xff);
    };
    put(3, 7, 3, 55);
    put(3, 7, 5, static_cast<int16_t>(55 + 3 + 7 + 10));  // the partner 4 of that hour
    EXPECT_EQ(ReadBytes(april), expected);
    EXPECT_FALSE(fs::exists(dir / "200105.06T"));

    // A changed hour 24 of the last day makes the next month's file.
    month[24 * 29 + 23] = 66;
    ASSERT_EQ(WriteDB1MonthA(&key, 3, month.data()), 0);
    ASSERT_TRUE(fs::exists(dir / "200105.06T"));
    EXPECT_EQ(StoredValue(dir / "200105.06T", 1, 0, 3), 66);
}

TEST_F(DataFunctions, StatusInALevelItemReachesItsCompanions) {
    const std::vector<int16_t> codes = {38, 131, 133, 135, 136, 137, 138, 139, 141, 532, 533, 534, 535, 536, 537};
    const fs::path t = WriteMonth(dir.path(), 2001, 4, 2, 'T', codes, [](int, int, int) { return int16_t{50}; });
    std::vector<int16_t> in(744, 60);
    in[5] = -992;  // day 1, hour 5
    DataKey key = Key(2, 1, 2001, 4, 1);
    ASSERT_EQ(WriteDB1MonthA(&key, 138, in.data()), 0);
    for (int16_t code : {131, 133, 135, 136, 137, 138}) {
        EXPECT_EQ(StoredValue(t, 1, 5, code), -992) << code;
        EXPECT_EQ(StoredValue(t, 1, 6, code), code == 138 ? 60 : 50) << code;  // 60 has no status
    }
    for (int16_t code : {38, 139, 141, 532}) EXPECT_EQ(StoredValue(t, 1, 5, code), 50) << code;

    in[5] = 60;
    in[30] = -991;  // day 2, hour 6
    ASSERT_EQ(WriteDB1MonthA(&key, 532, in.data()), 0);
    for (int16_t code : {532, 533, 534, 536, 537}) EXPECT_EQ(StoredValue(t, 2, 6, code), -991) << code;
    EXPECT_EQ(StoredValue(t, 2, 6, 535), 50);
    EXPECT_EQ(StoredValue(t, 2, 6, 138), 60);
}

TEST_F(DataFunctions, AWriteThatFailsLeavesTheOldFileWhole) {
    const fs::path t = WriteMonth(dir.path(), 2001, 4, 3, 'T', {3, 4, 5, 33}, Marker);
    const std::string before = ReadBytes(t);
    std::vector<int16_t> in(744, 11);
    DataKey key = Key(3, 1, 2001, 4, 1, 2001, 4, 30);

    g_failDataWriteAfterBytes = static_cast<int64_t>(before.size() / 2);
    EXPECT_EQ(WriteDB1MonthA(&key, 33, in.data()), -1);
    g_failDataWriteAfterBytes = static_cast<int64_t>(before.size() / 2);
    EXPECT_EQ(WriteDBSinceA(in.data(), 33, &key), -1);
    g_failDataWriteAfterBytes = static_cast<int64_t>(before.size() / 2);
    std::vector<int16_t> day(4 * 24, 9);
    EXPECT_EQ(WriteDBAll1DayA(day.data(), 4 * 48, &key), -1);

    EXPECT_EQ(ReadBytes(t), before);
    // No temporary file is left behind either.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);

    // The same write without the failure goes through.
    ASSERT_EQ(WriteDBSinceA(in.data(), 33, &key), 0);
    EXPECT_EQ(StoredValue(t, 30, 23, 33), 11);
    EXPECT_EQ(StoredValue(t, 30, 23, 4), Marker(30, 23, 1));
}

TEST_F(DataFunctions, OneHourAndOneRecord) {
    WriteMonth(dir.path(), 2001, 4, 1, 'R', {1, 2}, Marker);
    WriteMonth(dir.path(), 2001, 5, 1, 'R', {1, 2},
               [](int d, int h, int c) { return static_cast<int16_t>(Marker(d, h, c) + 7); });
    int16_t value = 0;
    DataKey end = Key(1, 0, 2001, 4, 30);
    ASSERT_EQ(ReadDBTimeA(&value, 2, &end, 24), 0);
    EXPECT_EQ(value, Marker(1, 0, 1) + 7);  // hour 0 of 1 May
    DataKey mid = Key(1, 0, 2001, 4, 10);
    ASSERT_EQ(ReadDBTimeA(&value, 2, &mid, 24), 0);
    EXPECT_EQ(value, Marker(11, 0, 1));
    ASSERT_EQ(ReadDBTimeA(&value, 1, &mid, 0), 0);
    EXPECT_EQ(value, Marker(10, 0, 0));
    for (int hour : {-1, 25}) {
        value = 0;
        EXPECT_EQ(ReadDBTimeA(&value, 1, &mid, hour), -1);
        EXPECT_EQ(value, -999);
    }
    DataKey noFile = Key(1, 0, 2001, 6, 1);
    EXPECT_EQ(ReadDBTimeA(&value, 1, &noFile, 3), -1);
    EXPECT_FALSE(fs::exists(dir / "200106.01R"));  // reading one value makes no file

    EXPECT_EQ(WriteDBTimeA(77, 2, &end, 24), 0);
    EXPECT_EQ(StoredValue(dir / "200105.01R", 1, 0, 2), 77);
    EXPECT_EQ(WriteDBTimeA(77, 3, &end, 5), -3);  // the file lacks item 3

    int16_t record[2] = {0, 0};
    ASSERT_EQ(ReadDBRecA(record, &mid, 7), 0);
    EXPECT_EQ(record[0], Marker(10, 7, 0));
    EXPECT_EQ(record[1], Marker(10, 7, 1));
    const int16_t newRecord[2] = {-1, -2};
    ASSERT_EQ(WriteDBRecA(newRecord, &mid, 24), 0);
    EXPECT_EQ(StoredValue(dir / "200104.01R", 11, 0, 1), -1);
    EXPECT_EQ(StoredValue(dir / "200104.01R", 11, 0, 2), -2);
    EXPECT_EQ(StoredValue(dir / "200104.01R", 10, 23, 2), Marker(10, 23, 1));

    // The record functions make a missing file first.
    DataKey june = Key(1, 0, 2001, 6, 2);
    std::vector<int16_t> defaults(1000, 1);
    ASSERT_EQ(ReadDBRecA(defaults.data(), &june, 0), 0);
    EXPECT_EQ(StoredCodes(dir / "200106.01R"), (std::vector<int16_t>{1, 2}));  // May's list
    EXPECT_EQ(defaults[0], -999);
    EXPECT_EQ(defaults[2], 1);
}

TEST_F(DataFunctions, WholeDays) {
    const fs::path r = WriteMonth(dir.path(), 2001, 4, 1, 'R', {1, 2, 3}, Marker);
    DataKey key = Key(1, 0, 2001, 4, 15);
    std::vector<int16_t> buf(72 + 4, 123);
    int16_t size = 71 * 2;  // one value short
    EXPECT_EQ(ReadDBAll1DayA(buf.data(), &size, &key), -3);
    EXPECT_EQ(buf[0], 123);
    size = 72 * 2;
    ASSERT_EQ(ReadDBAll1DayA(buf.data(), &size, &key), 0);
    EXPECT_EQ(size, 144);
    EXPECT_EQ(buf[0], Marker(15, 0, 0));
    EXPECT_EQ(buf[23 * 3 + 2], Marker(15, 23, 2));
    EXPECT_EQ(buf[72], 123);

    const std::string before = ReadBytes(r);
    std::vector<int16_t> day(72);
    for (int i = 0; i < 72; ++i) day[i] = static_cast<int16_t>(-i);
    EXPECT_EQ(WriteDBAll1DayA(day.data(), 3 * 48 - 2, &key), -3);
    EXPECT_EQ(ReadBytes(r), before);
    ASSERT_EQ(WriteDBAll1DayA(day.data(), 3 * 48, &key), 0);
    // A day of the wrong size for a month without a file leaves none.
    DataKey june = Key(1, 0, 2001, 6, 1);
    EXPECT_EQ(WriteDBAll1DayA(day.data(), 7, &june), -3);
    EXPECT_FALSE(fs::exists(dir / "200106.01R"));
    EXPECT_EQ(StoredValue(r, 15, 23, 3), -71);
    EXPECT_EQ(StoredValue(r, 15, 0, 1), 0);
    EXPECT_EQ(StoredValue(r, 16, 0, 1), Marker(16, 0, 0));
    EXPECT_EQ(StoredValue(r, 14, 23, 3), Marker(14, 23, 2));
}

// A month read again comes from memory only while its file is as it was:
// a change by another program (in place, same size) or by this library,
// and a file that was replaced or removed, are all seen by the next read.
TEST_F(DataFunctions, AMonthReadAgainSeesEveryChangeOfItsFile) {
    WriteMonth(dir.path(), 2001, 3, 1, 'R', {4, 33}, Marker);
    const fs::path file = dir / "200103.01R";
    // A file changed a moment ago is not kept: each step lets it settle
    // first, so that the read after the change would come from memory.
    auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); };
    settle();
    DataKey key = Key(1, 0, 2001, 3, 1, 2001, 3, 31);
    std::vector<int16_t> out(31 * 24);
    auto readFirstHour = [&] {
        EXPECT_EQ(ReadDBSinceA(out.data(), 4, &key), 0);
        return out[0];
    };
    EXPECT_EQ(readFirstHour(), Marker(1, 0, 0));
    EXPECT_EQ(readFirstHour(), Marker(1, 0, 0));

    // Another program writes hour 0 of day 1 in place; the size stays.
    {
        std::string bytes = ReadBytes(file);
        bytes[2 + 2 * 2] = 42, bytes[2 + 2 * 2 + 1] = 0;  // header: count and two codes
        std::FILE* f = std::fopen(file.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    EXPECT_EQ(readFirstHour(), 42);
    settle();
    EXPECT_EQ(readFirstHour(), 42);

    // This library writes the same hour.
    std::vector<int16_t> in(out);
    in[0] = 77;
    ASSERT_EQ(WriteDBSinceA(in.data(), 4, &key), 0);
    EXPECT_EQ(readFirstHour(), 77);
    settle();
    EXPECT_EQ(readFirstHour(), 77);

    // Replaced by a file of other values, then removed.
    WriteMonth(dir.path(), 2001, 3, 1, 'R', {4, 33}, [](int d, int h, int c) {
        return static_cast<int16_t>(Marker(d, h, c) + 5);
    });
    EXPECT_EQ(readFirstHour(), Marker(1, 0, 0) + 5);
    settle();
    EXPECT_EQ(readFirstHour(), Marker(1, 0, 0) + 5);
    fs::remove(file);
    EXPECT_EQ(readFirstHour(), -999);
}

// A period's missing months are told from the data folder's kept listing
// without a look of their own, but only while the folder is as it was: a
// month another program writes afterwards, under any spelling, is read at
// the next call, and one it removes reads as missing.
TEST_F(DataFunctions, MissingMonthsFollowWhatAnotherProgramWrites) {
    WriteMonth(dir.path(), 2001, 1, 1, 'R', {4}, Marker);
    WriteMonth(dir.path(), 2001, 3, 1, 'R', {4}, Marker);
    // Settled long ago, so the folder's listing is kept and trusted.
    const auto age = [&] {
        fs::last_write_time(dir.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    };
    age();
    DataKey key = Key(1, 0, 2001, 1, 1, 2001, 4, 30);
    const int days[4] = {31, 28, 31, 30};
    std::vector<int16_t> out(24 * (31 + 28 + 31 + 30));
    // The first hour of each day of the four months, as read.
    auto read = [&](int16_t (&first)[4]) {
        ASSERT_EQ(ReadDBSinceA(out.data(), 4, &key), 0);
        size_t at = 0;
        for (int m = 0; m < 4; ++m) {
            first[m] = out[at];
            for (int d = 1; d <= days[m]; ++d, at += 24)
                ASSERT_EQ(out[at + 5], first[m] == -999 ? -999 : first[m] + (d - 1) * 100 + 5) << m << " " << d;
        }
    };
    int16_t first[4];
    for (int call = 0; call < 3; ++call) {
        read(first);
        EXPECT_EQ(first[0], Marker(1, 0, 0));
        EXPECT_EQ(first[1], -999);
        EXPECT_EQ(first[2], Marker(1, 0, 0));
        EXPECT_EQ(first[3], -999);
    }

    // February written as this library spells it, April in small letters,
    // both behind the library's back.
    WriteMonth(dir.path(), 2001, 2, 1, 'R', {4}, [](int d, int h, int c) {
        return static_cast<int16_t>(Marker(d, h, c) + 7);
    });
    WriteBytes(dir / "200104.01r", MonthBytes(2001, 4, {4}, [](int d, int h, int c) {
                   return static_cast<int16_t>(Marker(d, h, c) + 9);
               }));
    read(first);
    EXPECT_EQ(first[1], Marker(1, 0, 0) + 7);
    EXPECT_EQ(first[3], Marker(1, 0, 0) + 9);
    age();  // and once the folder's new state is trusted
    for (int call = 0; call < 2; ++call) {
        read(first);
        EXPECT_EQ(first[1], Marker(1, 0, 0) + 7);
        EXPECT_EQ(first[3], Marker(1, 0, 0) + 9);
    }

    fs::remove(dir / "200101.01R");
    read(first);
    EXPECT_EQ(first[0], -999);
    age();
    read(first);
    EXPECT_EQ(first[0], -999);
    EXPECT_EQ(first[2], Marker(1, 0, 0));
}

TEST_F(DataFunctions, PeriodReadAndWriteAcrossMonths) {
    WriteMonth(dir.path(), 2001, 1, 1, 'R', {5, 3, 4}, Marker);
    WriteMonth(dir.path(), 2001, 3, 1, 'R', {3, 4}, Marker);  // February has no file
    DataKey key = Key(1, 0, 2001, 1, 30, 2001, 3, 2);
    const int days = 2 + 28 + 2;
    std::vector<int16_t> out(days * 24 + 4, 123);
    ASSERT_EQ(ReadDBSinceA(out.data(), 3, &key), 0);
    EXPECT_EQ(out[0], Marker(30, 0, 1));
    EXPECT_EQ(out[47], Marker(31, 23, 1));
    for (int i = 48; i < 30 * 24; ++i) ASSERT_EQ(out[i], -999) << i;
    EXPECT_EQ(out[30 * 24], Marker(1, 0, 0));
    EXPECT_EQ(out[days * 24 - 1], Marker(2, 23, 0));
    EXPECT_EQ(out[days * 24], 123);

    // Item 5 is the sum of 3 and 4, never January's own column. The markers
    // lie above 990, so they are flags unless the status mode counts them.
    ASSERT_EQ(ReadDBSinceA(out.data(), 5, &key), 0);
    EXPECT_EQ(out[0], -992);
    State().statusMode = 2;
    ASSERT_EQ(ReadDBSinceA(out.data(), 5, &key), 0);
    EXPECT_EQ(out[0], Marker(30, 0, 1) + Marker(30, 0, 2));
    EXPECT_EQ(out[30 * 24], Marker(1, 0, 0) + Marker(1, 0, 1));
    EXPECT_EQ(out[48], -999);  // February: no file
    State().statusMode = 0;

    // Bad periods are refused at once.
    struct {
        DataKey key;
    } bad[] = {{Key(1, 0, 2001, 3, 2, 2001, 1, 30)},
               {Key(1, 0, 2001, 4, 31, 2001, 5, 2)},
               {Key(1, 0, 2001, 4, 1, 2001, 13, 2)}};
    for (auto& b : bad) {
        EXPECT_EQ(ReadDBSinceA(out.data(), 3, &b.key), -1);
        EXPECT_EQ(WriteDBSinceA(out.data(), 3, &b.key), -1);
        int32_t hits[4];
        EXPECT_EQ(SearchDBSinceA(hits, 3, &b.key, 0, 1), -1);
        EXPECT_EQ(ReadTBLSinceA(out.data(), 100, &b.key), -1);
    }
    EXPECT_EQ(ReadDBSinceA(out.data(), -1, &key), -1);

    // Writing the period makes February's file from January's item list.
    std::vector<int16_t> in(days * 24);
    for (int i = 0; i < days * 24; ++i) in[i] = static_cast<int16_t>(i);
    ASSERT_EQ(WriteDBSinceA(in.data(), 4, &key), 0);
    EXPECT_EQ(StoredCodes(dir / "200102.01R"), (std::vector<int16_t>{5, 3, 4}));
    std::vector<int16_t> back(days * 24);
    ASSERT_EQ(ReadDBSinceA(back.data(), 4, &key), 0);
    EXPECT_EQ(back, in);
    EXPECT_EQ(StoredValue(dir / "200101.01R", 29, 23, 4), Marker(29, 23, 2));
    EXPECT_EQ(StoredValue(dir / "200103.01R", 3, 0, 4), Marker(3, 0, 1));
}

TEST_F(DataFunctions, SearchAcross400Days) {
    // Item 1 scaled by 1: the real value is the stored one.
    for (int y = 2001, m = 1; y < 2002 || m <= 3;) {
        WriteMonth(dir.path(), y, m, 1, 'R', {1, -1003, 1003}, [=](int d, int h, int c) -> int16_t {
            if (c == 2) return 7;
            if (c == 1) return 5;
            // Day index 300 is 28 October 2001, 350 is 17 December 2001.
            if ((y == 2001 && m == 10 && d == 28 && h == 0) || (y == 2001 && m == 12 && d == 17 && h == 2)) return 777;
            return static_cast<int16_t>(h);
        });
        if (++m > 12) m = 1, ++y;
    }
    DataKey key = Key(1, 0, 2001, 1, 1, 2002, 2, 4);  // 400 days
    ASSERT_EQ(How_many_daysA(&key), 400);
    std::vector<int32_t> hits(10000, -1);
    ASSERT_EQ(SearchDBSinceA(hits.data(), 1, &key, 776.5, 777.5), 2);
    EXPECT_EQ(hits[0], 300 * 24);  // the first day of the second part, found once
    EXPECT_EQ(hits[1], 350 * 24 + 2);

    // Two-part item: 7 and the second part 5 make 7.5.
    ASSERT_EQ(SearchDBSinceA(hits.data(), 1003, &key, 7.45, 7.55), 9600);
    EXPECT_EQ(hits[9599], 9599);
    ASSERT_EQ(SearchDBSinceA(hits.data(), 1003, &key, 7.0, 7.4), 0);

    // At most 10000 hits.
    DataKey longer = Key(1, 0, 2001, 1, 1, 2002, 3, 31);
    ASSERT_EQ(SearchDBSinceA(hits.data(), 1003, &longer, 0, 100), 10000);
    EXPECT_EQ(hits[9999], 9999);
}

TEST_F(DataFunctions, RawDaysUpToTheLimit) {
    WriteMonth(dir.path(), 2001, 4, 1, 'R', {1, 2, 3}, Marker);
    WriteMonth(dir.path(), 2001, 5, 1, 'R', {1, 2}, Marker);
    DataKey key = Key(1, 0, 2001, 4, 29, 2001, 5, 2);
    struct Case {
        int16_t limit;
        int values;  // values copied
    } cases[] = {
        {100, 24 * (3 + 3 + 2 + 2)},  // to the end day
        {3, 24 * 3},                  // one day of three items reaches 3
        {4, 24 * 3},                  // a second day would not fit 24 x 4 values
        {8, 24 * 8},                  // 3 + 3 + 2
        {0, 0},
    };
    const int16_t guard = -32000;  // no marker is negative
    for (const Case& c : cases) {
        std::vector<int16_t> buf(24 * 100 + 1, guard);
        ASSERT_EQ(ReadTBLSinceA(buf.data(), c.limit, &key), 0) << c.limit;
        EXPECT_EQ(std::count(buf.begin(), buf.end(), guard), static_cast<long>(buf.size()) - c.values) << c.limit;
        if (c.values >= 72) {
            EXPECT_EQ(buf[0], Marker(29, 0, 0));
            EXPECT_EQ(buf[23 * 3 + 2], Marker(29, 23, 2));
        }
        if (c.values == 24 * 10) {
            EXPECT_EQ(buf[144], Marker(1, 0, 0));  // May's records hold two values
            EXPECT_EQ(buf[144 + 24 * 2 + 1], Marker(2, 0, 1));
        }
    }
    // A month without a file ends the copy.
    fs::remove(dir / "200105.01R");
    std::vector<int16_t> buf(24 * 100, guard);
    ASSERT_EQ(ReadTBLSinceA(buf.data(), 100, &key), 0);
    EXPECT_EQ(std::count(buf.begin(), buf.end(), guard), 24 * 100 - 144);
}

TEST_F(DataFunctions, HeaderOfAMonth) {
    WriteMonth(dir.path(), 2001, 4, 1, 'T', {1, -1003, 138}, Marker);
    DataKey key = Key(1, 1, 2001, 4, 1);
    int16_t codes[1000];
    int16_t count = 0;
    ASSERT_EQ(ReadDBHeadA(codes, &count, &key), 0);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(codes[1], -1003);
    DataKey missing = Key(1, 0, 2001, 4, 1);
    EXPECT_EQ(ReadDBHeadA(codes, &count, &missing), -1);
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(fs::exists(dir / "200104.01R"));
    DataKey noName = Key(1, 5, 2001, 4, 1);
    EXPECT_EQ(ReadDBHeadA(codes, &count, &noName), -2);
}

TEST_F(DataFunctions, ABusyLibraryRefusesTheCall) {
    WriteMonth(dir.path(), 2001, 4, 1, 'R', {1}, Marker);
    DataKey key = Key(1, 0, 2001, 4, 1, 2001, 4, 1);
    ExclusiveCall running;
    ASSERT_TRUE(running);
    int16_t day[25];
    EXPECT_EQ(ReadDSPDayA(day, 1, &key), TOVRIN_BUSY);
    EXPECT_EQ(WriteDBTimeA(1, 1, &key, 0), TOVRIN_BUSY);
    char name[512];
    EXPECT_EQ(MakeDBfnameA(name, 2001, 4, 1, 0, 0), nullptr);
    EXPECT_EQ(StoredValue(dir / "200104.01R", 1, 0, 1), Marker(1, 0, 0));
}

// The names a batch writer keeps beside the files while it works: none may
// outlive the call, or the next naming of a file after a kill.
std::vector<std::string> WriterLeftovers(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name == ".batch.intent" || name.ends_with(".old") || name.ends_with(".pending")) found.push_back(name);
    }
    return found;
}

// The month's save and its next month's hour 0 after the saving process is
// killed: both files old, or (once named again) both new, never one of each,
// and nothing of the save's own left beside them.
TEST_F(DataFunctions, AMonthSaveKilledAnywhereLeavesNeitherOrBothFiles) {
    const auto reset = [&] {
        for (int m : {5, 6}) WriteMonth(dir.path(), 2001, m, 1, 'T', {4, 33}, [](int, int, int) { return int16_t{100}; });
        for (const std::string& name : WriterLeftovers(dir.path())) fs::remove(dir / name);
    };
    std::vector<int16_t> in(744, 200);
    DataKey key = Key(1, 1, 2001, 5, 1);
    // 0: old everywhere, 1: new everywhere, -1: a mix.
    const auto state = [&]() -> int {
        // Naming the files (any read does) puts back a save killed midway.
        int16_t out[25];
        DataKey june = Key(1, 1, 2001, 6, 1);
        ReadDSPDayA(out, 4, &june);
        const std::string may = ReadBytes(dir / "200105.01T"), jun = ReadBytes(dir / "200106.01T");
        int old = 0, fresh = 0;
        for (int d = 1; d <= 31; ++d)
            for (int h = d == 1 ? 1 : 0; h < 24; ++h) {
                const int16_t v = StoredValue(may, d, h, 4);
                old += v == 100, fresh += v == 200;
            }
        const int16_t first = StoredValue(jun, 1, 0, 4);
        old += first == 100, fresh += first == 200;
        const int all = 31 * 24;  // hours 1 to 24 of every day of May
        return old == all ? 0 : fresh == all ? 1 : -1;
    };
    // A child process that saves the month, killed as told.
    const auto killedSave = [&](int32_t step, int delayMicros) {
        return DiesWhenKilled(step, delayMicros, [&] { WriteDB1MonthA(&key, 4, in.data()); });
    };

    reset();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_FALSE(killedSave(0, -1));
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    ASSERT_EQ(state(), 1);
    EXPECT_EQ(WriterLeftovers(dir.path()), std::vector<std::string>{});

    // At each step of the save: the record of intent on disk, May renamed,
    // June renamed, the record removed. Until the record is gone the save
    // is put back at the next naming; after it, it stands.
    for (int32_t step : {1, 2, 3, 4}) {
        reset();
        ASSERT_TRUE(killedSave(step, -1)) << step;
        EXPECT_EQ(fs::exists(dir / ".batch.intent"), step < 4) << step;
        EXPECT_EQ(state(), step < 4 ? 0 : 1) << "killed after step " << step;
        EXPECT_EQ(WriterLeftovers(dir.path()), std::vector<std::string>{}) << step;
    }
    // And at times spread over the whole save.
    int killed = 0;
    for (int i = 0; i < 40; ++i) {
        reset();
        killed += killedSave(0, static_cast<int>(micros.count() * i / 40));
        const int s = state();
        EXPECT_NE(s, -1) << "kill " << i << " after " << micros.count() * i / 40 << " us";
        EXPECT_EQ(WriterLeftovers(dir.path()), std::vector<std::string>{}) << "kill " << i;
    }
    EXPECT_GT(killed, 0);
}

// A writer at work holds the data folder: what it keeps beside the files is
// not taken for a killed writer's, and is put back only once it is gone.
TEST_F(DataFunctions, AnInterruptedCallIsPutBackOnlyWhenItsWriterIsGone) {
    const fs::path may = WriteMonth(dir.path(), 2001, 5, 1, 'T', {4}, [](int, int, int) { return int16_t{100}; });
    const std::string old = ReadBytes(may);
    // What a writer killed after renaming May and making June leaves.
    ASSERT_EQ(::link(may.c_str(), (dir / ".200105.01T.old").c_str()), 0);
    fs::remove(may);
    WriteMonth(dir.path(), 2001, 5, 1, 'T', {4}, [](int, int, int) { return int16_t{200}; });
    WriteMonth(dir.path(), 2001, 6, 1, 'T', {4}, [](int, int, int) { return int16_t{200}; });
    WriteBytes(dir / ".batch.intent", "Tovrin32 batch 1\no 200105.01T\nn 200106.01T\nend\n");
    // A leftover of a batch that had ended, and a file of the user's.
    WriteBytes(dir / ".200104.01T.old", "x");
    WriteBytes(dir / ".notes.old", "x");
    char name[512];
    {
        const int held = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
        ASSERT_NE(MakeDBfnameA(name, 2001, 5, 1, 1, 0), nullptr);
        EXPECT_EQ(StoredValue(may, 1, 0, 4), 200);
        EXPECT_TRUE(fs::exists(dir / ".batch.intent"));
        EXPECT_TRUE(fs::exists(dir / ".200104.01T.old"));
        ::close(held);
    }
    ASSERT_NE(MakeDBfnameA(name, 2001, 5, 1, 1, 0), nullptr);
    EXPECT_EQ(ReadBytes(may), old);
    EXPECT_FALSE(fs::exists(dir / "200106.01T"));
    EXPECT_EQ(WriterLeftovers(dir.path()), std::vector<std::string>{".notes.old"});
}

// A month pair that an earlier build of the library left half written, its
// record holding both files whole, is completed when either file is named.
TEST_F(DataFunctions, AnEarlierBuildsPendingPairIsCompleted) {
    WriteMonth(dir.path(), 2001, 5, 1, 'T', {4}, [](int, int, int) { return int16_t{100}; });
    WriteMonth(dir.path(), 2001, 6, 1, 'T', {4}, [](int, int, int) { return int16_t{100}; });
    const std::string may = MonthBytes(2001, 5, {4}, [](int, int, int) { return int16_t{200}; });
    const std::string june = MonthBytes(2001, 6, {4}, [](int, int, int) { return int16_t{300}; });
    std::string record = "Tovrin32 pending pair 1\n";
    for (const std::string& part : {std::string("200105.01T"), may, std::string("200106.01T"), june}) {
        for (int i = 0; i < 8; ++i) record += static_cast<char>((part.size() >> (8 * i)) & 0xFF);
        record += part;
    }
    WriteBytes(dir / ".200105.01T.pending", record);
    char name[512];
    ASSERT_NE(MakeDBfnameA(name, 2001, 6, 1, 1, 0), nullptr);  // the previous month's record counts
    EXPECT_EQ(ReadBytes(dir / "200105.01T"), may);
    EXPECT_EQ(ReadBytes(dir / "200106.01T"), june);
    EXPECT_FALSE(fs::exists(dir / ".200105.01T.pending"));
}

}  // namespace
}  // namespace tovrin

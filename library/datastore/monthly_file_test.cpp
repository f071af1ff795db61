// The monthly data file: names and their parsing, record positions, reading
// one item with the derived items, damaged files, and the making of new
// files from their models.
#include "monthly_file.h"
#include "atomic_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data_test_support.h"
#include "library_state.h"
#include "station_control.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

TEST(DataFileName, BuildsTheNameOrRefuses) {
    TempDir dir;
    JobInFolder job(dir.path());
    struct Case {
        int year, month, station, kind;
        const char* name;  // nullptr: refused
    } cases[] = {
        {2001, 4, 3, 1, "200104.03T"},   {2001, 4, 3, 0, "200104.03R"},
        {1999, 12, 99, 2, "199912.99F"}, {2001, 4, 3, 3, "200104.03B"},
        {2001, 4, 3, 999, "200104.03K"}, {2001, 4, 3, -1, "200104.03"},  // no letter: ends in the station digits
        {2001, 4, 0, 1, nullptr},                                        // no station
        {2001, 4, -2, 1, nullptr},       {2001, 4, 100, 1, nullptr},     // three digits do not fit the name
        {2001, 4, 3, 5, nullptr},                                        // unknown kinds
        {2001, 4, 3, 4, nullptr},        {2001, 4, 3, 1000, nullptr},
        {2001, 13, 3, 1, nullptr},                                   // a month that does not exist
        {2001, 0, 3, 1, nullptr},        {10000, 1, 3, 1, nullptr},  // five digits of year
    };
    for (const Case& c : cases) {
        char out[512];
        std::memset(out, 'x', sizeof out);
        char* r = MakeDBfnameA(out, c.year, c.month, c.station, c.kind, 0);
        if (!c.name) {
            EXPECT_EQ(r, nullptr) << c.year << " " << c.month << " " << c.station << " " << c.kind;
            continue;
        }
        ASSERT_EQ(r, out) << c.name;
        EXPECT_EQ(std::string(out), (dir.path() / c.name).string());
    }
    // Creating nothing was asked for, so nothing was made.
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(DataFileName, KeepsTheSpellingOnDiskAndTheCallersBuffer) {
    TempDir dir;
    JobInFolder job(dir.path());
    WriteMonth(dir.path(), 2001, 4, 3, 't', {1}, Marker);
    char out[512];
    ASSERT_NE(MakeDBfnameA(out, 2001, 4, 3, 1, 0), nullptr);
    EXPECT_EQ(std::string(out), (dir.path() / "200104.03t").string());

    // A data folder whose path leaves no room for the name in 512 bytes.
    std::string longFolder = "/" + std::string(505, 'd');
    CopyToField(State().job.dataFolder, longFolder);
    char guarded[520];
    std::memset(guarded, 'g', sizeof guarded);
    EXPECT_EQ(MakeDBfnameA(guarded, 2001, 4, 3, 1, 0), nullptr);
    EXPECT_EQ(guarded[0], 'g');

    // Before a job is read the name starts at the root, and nothing is made.
    State().job.dataFolder[0] = '\0';
    ASSERT_NE(MakeDBfnameA(out, 2001, 4, 98, 1, 1), nullptr);
    EXPECT_EQ(std::string(out), "/200104.98T");
    EXPECT_FALSE(fs::exists("/200104.98T"));
}

TEST(DataFileName, Splits) {
    struct Case {
        const char* path;
        int result, year, month, station, kind;
    } cases[] = {
        {"C:\\data\\200104.03t", 0, 2001, 4, 3, 1},
        {"/srv/job/Data01/200104.03T", 0, 2001, 4, 3, 1},
        {"a/b\\200104.03R", 0, 2001, 4, 3, 0},  // the last separator of either kind
        {"CONTROL.07", 0, 0, 0, 7, 77},         // kind untouched
        {"d:\\x\\control.12", 0, 0, 0, 12, 77},
        {"CONTROL.00", -1, 0, 0, 0, 77},
        {"2001.03R", 0, 2001, 0, 3, 0},
        {"200104.03K", 0, 2001, 4, 3, -1},
        {"200104.03S", 0, 2001, 4, 3, 4},
        {"200104.03F", 0, 2001, 4, 3, 2},
        {"200104.03B", 0, 2001, 4, 3, 3},
        {"2001-4.03R", -1, 0, 0, 0, 77},
        {"000000.03R", -1, 0, 0, 0, 77},   // a name of zeros
        {"200104.03", -1, 0, 0, 0, 77},    // nine characters
        {"200104.03TT", -1, 0, 0, 0, 77},  // eleven
        {"2001AB.03R", -1, 0, 0, 0, 77},   // letters where the month goes
        {"", -1, 0, 0, 0, 77},
    };
    for (const Case& c : cases) {
        int32_t y = -5, m = -5, s = -5, k = 77;
        EXPECT_EQ(SplitDBfnameA(c.path, &y, &m, &s, &k), c.result) << c.path;
        EXPECT_EQ(y, c.year) << c.path;
        EXPECT_EQ(m, c.month) << c.path;
        EXPECT_EQ(s, c.station) << c.path;
        EXPECT_EQ(k, c.kind) << c.path;
    }
    EXPECT_EQ(SplitDBfnameA(nullptr, nullptr, nullptr, nullptr, nullptr), -1);
}

TEST(MonthlyFileLayout, RecordOffsets) {
    EXPECT_EQ(RecordOffset(10, 1, 0, 0), 22);  // right after the count and ten codes
    EXPECT_EQ(RecordOffset(10, 2, 0, 0), 502);
    EXPECT_EQ(RecordOffset(10, 1, 23, 1), RecordOffset(10, 2, 0, 0));
    EXPECT_EQ(RecordOffset(76, 31, 23, 0), 2 + 2 * 76 + (31 * 24 - 1) * 2 * 76);
    // One past the last record of a 31-day month.
    EXPECT_EQ(RecordOffset(76, 31, 23, 1), 2 + 2 * 76 + 744 * 2 * 76);
}

TEST(MonthlyFileLayout, ItemPresentAndFind) {
    const int16_t codes[] = {3, 4, 8, -1003, 133};
    EXPECT_EQ(FindItemA(-1003, 5, codes), 3);
    EXPECT_EQ(FindItemA(133, 0, codes), -1);
    EXPECT_EQ(ItemPresent(5, 5, codes), 1);
    EXPECT_EQ(ItemPresent(7, 5, codes), -1);  // 19 is missing
    EXPECT_EQ(ItemPresent(133, 5, codes), 1);
    EXPECT_EQ(ItemPresent(1003, 5, codes), -1);
}

TEST(ItemCell, DerivedItemsAreAlwaysTheSumOfTheirParts) {
    TempDir dir;
    JobInFolder job(dir.path());
    // Items 5 and 7 have stored columns holding nonsense that must be ignored.
    const std::vector<int16_t> codes = {3, 4, 5, 8, 19, 7, 1};
    WriteMonth(dir.path(), 2001, 4, 1, 'R', codes, [](int, int hour, int column) -> int16_t {
        static const int16_t v[] = {10, 20, 555, 7, 8, 444, 1};
        if (hour == 1 && column == 0) return -991;  // a part with a status
        if (hour == 2 && column == 1) return 992;   // a flagged part
        return v[column];
    });
    DataKey key = Key(1, 0, 2001, 4, 10);
    int16_t value = 0;
    ASSERT_EQ(ReadDBTimeA(&value, 5, &key, 0), 0);
    EXPECT_EQ(value, 30);
    ASSERT_EQ(ReadDBTimeA(&value, 7, &key, 0), 0);
    EXPECT_EQ(value, 15);
    ASSERT_EQ(ReadDBTimeA(&value, 5, &key, 1), 0);
    EXPECT_EQ(value, -999);
    State().statusMode = 0;
    ASSERT_EQ(ReadDBTimeA(&value, 5, &key, 2), 0);
    EXPECT_EQ(value, -992);
    State().statusMode = 2;  // flags count as measurements
    ASSERT_EQ(ReadDBTimeA(&value, 5, &key, 2), 0);
    EXPECT_EQ(value, 1002);
    State().statusMode = 0;
    // An item the file does not hold reads -999.
    ASSERT_EQ(ReadDBTimeA(&value, 2, &key, 0), 0);
    EXPECT_EQ(value, -999);
}

TEST(ItemCell, CombinePartsRules) {
    State().statusMode = 0;
    struct Case {
        int16_t a, b, mode0, mode2;
    } cases[] = {
        {3, 4, 7, 7},        {-999, 4, -999, -999},      {-993, 999, -999, -999},  // no measurement wins over a flag
        {991, 4, -992, 995}, {20000, 20000, -992, -999},  // above 990: a flag, or a sum the file cannot hold
        {990, 0, 990, 990},
    };
    for (const Case& c : cases) {
        State().statusMode = 0;
        EXPECT_EQ(CombineParts(c.a, c.b), c.mode0) << c.a << "+" << c.b;
        State().statusMode = 2;
        EXPECT_EQ(CombineParts(c.a, c.b), c.mode2) << c.a << "+" << c.b;
    }
    State().statusMode = 0;
}

struct CapturedMessages {
    std::vector<std::string> texts;
    static int32_t Record(const char* text, const char*, int32_t, void* context) {
        static_cast<CapturedMessages*>(context)->texts.emplace_back(text);
        return 0;
    }
};

TEST(DamagedDataFile, IsRefusedWithoutReadingPastItsEnd) {
    TempDir dir;
    JobInFolder job(dir.path());
    CapturedMessages messages;
    SetHostCallbacks(&CapturedMessages::Record, nullptr, &messages);

    const std::string whole = MonthBytes(2001, 4, {1, 2, 3}, Marker);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"count 30000",
         [&] {
             std::string b = whole;
             StoreLE16(reinterpret_cast<unsigned char*>(b.data()), static_cast<int16_t>(30000));
             return b;
         }()},
        {"cut in the middle of a record", whole.substr(0, whole.size() - 3)},
        {"cut inside the codes", whole.substr(0, 5)},
        {"one byte", whole.substr(0, 1)},
        {"empty", std::string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(dir / "200104.01R", c.bytes);
        DataKey key = Key(1, 0, 2001, 4, 30, 2001, 4, 30);
        int16_t codes[1000];
        int16_t count = 9;
        EXPECT_EQ(ReadDBHeadA(codes, &count, &key), -3);
        EXPECT_EQ(count, 0);
        int16_t day[25];
        EXPECT_EQ(ReadDSPDayA(day, 33, &key), -3);
        EXPECT_EQ(day[0], -999);
        int16_t value = 0;
        EXPECT_EQ(ReadDBTimeA(&value, 1, &key, 23), -3);
        EXPECT_EQ(value, -999);
        std::vector<int16_t> period(24, 0);
        EXPECT_EQ(ReadDBSinceA(period.data(), 1, &key), -3);
        EXPECT_EQ(period[23], -999);
        int16_t record[1000];
        EXPECT_EQ(ReadDBRecA(record, &key, 23), -3);
        std::vector<int16_t> in(744, 5);
        DataKey confirmed = Key(1, 1, 2001, 4, 1);
        WriteBytes(dir / "200104.01T", c.bytes);
        EXPECT_EQ(WriteDB1MonthA(&confirmed, 1, in.data()), -3);
        EXPECT_EQ(ReadBytes(dir / "200104.01T"), c.bytes);  // left as it was
        fs::remove(dir / "200104.01T");
    }
    ASSERT_FALSE(messages.texts.empty());
    EXPECT_EQ(messages.texts.front(), "over all:30000");
    SetHostCallbacks(nullptr, nullptr, nullptr);
}

// A new file holds nothing measured: its instantaneous columns are missing
// like the others, whatever the station's schedules say, so that no
// placeholder is ever shown or averaged as a measurement.
TEST(CreateDataFile, EveryColumnStartsMissing) {
    TempDir dir;
    JobInFolder job(dir.path());
    ControlRecord control;
    control.stationNumber = 4;
    control.air = {6, 5, 60, 10};    // start 5, interval 10
    control.noise = {4, 2, 10, 15};  // four a hour: every 15 minutes from 2
    control.water = {6, 1, 5, 10};
    ASSERT_EQ(WriteStationControl(4, control), 0);
    const std::vector<int16_t> codes = {1, 601, 631, 41, 51, 133, 1021, -1003};
    const fs::path path = dir / "200402.04T";
    ASSERT_EQ(CreateDataFile(path, static_cast<int32_t>(codes.size()), codes.data()), 0);
    const std::string bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 2 + 2 * codes.size() * (1 + 29 * 24));  // leap February
    EXPECT_EQ(StoredCodes(path), codes);
    for (int day : {1, 29})
        for (int hour : {0, 23})
            for (int16_t code : codes) EXPECT_EQ(StoredValue(path, day, hour, code), -999) << code;
}

// Which item list a file made for May 2001 gets, by the files of April and May.
class EnsureDataFileTest : public ::testing::Test {
protected:
    TempDir dir;
    JobInFolder job{dir.path()};
    const std::vector<int16_t> listR{1, 2, 3};
    const std::vector<int16_t> listT{4, 5, 6, 7};
    // The 76 default codes: air 1 to 20, three noise points, low-frequency
    // sound, vibration, water 1001 to 1012 and the second parts.
    const std::vector<int16_t> defaults = [] {
        std::vector<int16_t> v;
        for (int16_t c = 1; c <= 20; ++c) v.push_back(c);
        for (int16_t point : {0, 100, 200, 300})
            for (int16_t c : {30, 31, 33, 35, 36, 37, 38, 39}) v.push_back(static_cast<int16_t>(point + c));
        for (int16_t c : {530, 532, 533, 534, 536, 537, 539}) v.push_back(c);
        for (int16_t c = 1001; c <= 1012; ++c) v.push_back(c);
        for (int16_t c : {-1003, -1004, -1005, -1010, -1011}) v.push_back(c);
        return v;
    }();

    std::vector<int16_t> MakeMay(int kind) {
        char out[512];
        EXPECT_NE(MakeDBfnameA(out, 2001, 5, 2, kind, 1), nullptr);
        EXPECT_TRUE(fs::exists(out)) << out;
        return StoredCodes(out);
    }
};

TEST_F(EnsureDataFileTest, ConfirmedFileIsACopyOfTheMonthsPreliminaryFile) {
    const fs::path r = WriteMonth(dir.path(), 2001, 5, 2, 'R', listR, Marker);
    MakeMay(1);
    EXPECT_EQ(ReadBytes(dir / "200105.02T"), ReadBytes(r));

    // An existing T file is kept unless overwrite asks for a new copy.
    WriteMonth(dir.path(), 2001, 5, 2, 'T', listT, Marker);
    const fs::path t = dir / "200105.02T";
    EXPECT_EQ(EnsureDataFile(t, 2001, 5, 2, 1, 0), 0);
    EXPECT_EQ(StoredCodes(t), listT);
    EXPECT_EQ(EnsureDataFile(t, 2001, 5, 2, 1, 1), 1);
    EXPECT_EQ(ReadBytes(t), ReadBytes(r));
}

TEST_F(EnsureDataFileTest, AnUnreadablePreliminaryFileMakesNothing) {
    // A preliminary file that is there but fails every read (even for root).
    fs::create_symlink("/proc/self/mem", dir / "200105.02R");
    std::string bytes;
    ASSERT_FALSE(ReadWholeFile(dir / "200105.02R", bytes));
    EXPECT_EQ(EnsureDataFile(dir / "200105.02T", 2001, 5, 2, 1, 0), -1);
    EXPECT_FALSE(fs::exists(dir / "200105.02T"));
}

TEST_F(EnsureDataFileTest, PreliminaryFileTakesThePreviousMonthsList) {
    WriteMonth(dir.path(), 2001, 4, 2, 'R', listR, Marker);
    EXPECT_EQ(MakeMay(0), listR);
    fs::remove(dir / "200105.02R");
    WriteMonth(dir.path(), 2001, 4, 2, 'T', listT, Marker);
    EXPECT_EQ(MakeMay(0), listT);  // April's T list when April has both
    fs::remove(dir / "200105.02R");
    fs::remove(dir / "200104.02R");
    EXPECT_EQ(MakeMay(0), defaults);  // April has only a T file
    fs::remove(dir / "200105.02R");
    fs::remove(dir / "200104.02T");
    EXPECT_EQ(MakeMay(0), defaults);  // no file at all
    // Every record of a default file is missing, the month's 31 days long.
    EXPECT_EQ(ReadBytes(dir / "200105.02R").size(), 2 + 2 * 76 * (1 + 31 * 24));
    EXPECT_EQ(StoredValue(dir / "200105.02R", 31, 23, 1012), -999);
}

TEST_F(EnsureDataFileTest, ConfirmedAndOtherKindsWithoutAFileThisMonth) {
    WriteMonth(dir.path(), 2001, 4, 2, 'T', listT, Marker);
    EXPECT_EQ(MakeMay(1), listT);
    fs::remove(dir / "200105.02T");
    fs::remove(dir / "200104.02T");
    EXPECT_EQ(MakeMay(1), defaults);
    fs::remove(dir / "200105.02T");
    // A final file with nothing in April goes back to March's R file.
    WriteMonth(dir.path(), 2001, 3, 2, 'R', listR, Marker);
    EXPECT_EQ(MakeMay(2), listR);
    // The month before January is December of the year before.
    WriteMonth(dir.path(), 2000, 12, 2, 'R', listT, Marker);
    char out[512];
    ASSERT_NE(MakeDBfnameA(out, 2001, 1, 2, 0, 1), nullptr);
    EXPECT_EQ(StoredCodes(out), listT);
}

}  // namespace
}  // namespace tovrin

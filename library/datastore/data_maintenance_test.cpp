// Data-file maintenance through the exports: preparing the T files, adding
// items with the K backup, hourly items made from instantaneous values,
// linear and power-formula conversion, copy and delete, the storage scale of
// water items through every writer, and writes that fail half way.
#include "data_maintenance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "data_file_batch.h"
#include "data_test_support.h"
#include "item_codes.h"
#include "library_state.h"
#include "monthly_file.h"
#include "station_control.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

class Maintenance : public ::testing::Test {
protected:
    TempDir dir;
    JobInFolder job{dir.path()};
    void SetUp() override { State().statusMode = 0; }
    void TearDown() override {
        g_failDataWriteAfterBytes = -1;
        SetHostCallbacks(nullptr, nullptr, nullptr);
    }
    fs::path File(int year, int month, char letter, int station = 1) {
        return dir / DataFileBaseName(year, month, station, letter);
    }
};

std::vector<int16_t> Range(int16_t first, int16_t last) {
    std::vector<int16_t> codes;
    for (int c = first; c <= last; ++c) codes.push_back(static_cast<int16_t>(c));
    return codes;
}

// A month whose values come from a table of (day, hour, code) cells; every
// other cell is -999.
struct Cells {
    std::map<std::tuple<int, int, int>, int16_t> values;
    void Set(int day, int hour, int code, int16_t value) { values[{day, hour, code}] = value; }
};

fs::path WriteCells(const fs::path& dir, int year, int month, char letter, const std::vector<int16_t>& codes,
                    const Cells& cells) {
    return WriteMonth(dir, year, month, 1, letter, codes, [&](int d, int h, int c) {
        auto it = cells.values.find({d, h, codes[static_cast<size_t>(c)]});
        return it == cells.values.end() ? int16_t{-999} : it->second;
    });
}

TEST_F(Maintenance, PreparesTheConfirmedFilesOfAMonthAndTheNext) {
    WriteMonth(dir.path(), 2001, 4, 1, 'R', {4, 12}, Marker);
    WriteMonth(dir.path(), 2001, 4, 1, 'T', {4, 12}, [](int, int, int) { return int16_t{7}; });
    WriteMonth(dir.path(), 2001, 5, 1, 'R', {4, 12, 13}, Marker);
    const std::string editedApril = ReadBytes(File(2001, 4, 'T'));
    DataKey key = Key(1, 1, 2001, 4, 1);

    ASSERT_EQ(TMPFileCreateA(&key, 0), 1);
    EXPECT_EQ(ReadBytes(File(2001, 4, 'T')), editedApril);                    // an existing T file is kept
    EXPECT_EQ(ReadBytes(File(2001, 5, 'T')), ReadBytes(File(2001, 5, 'R')));  // the next month made from its R file

    ASSERT_EQ(TMPFileCreateA(&key, 1), 1);
    EXPECT_EQ(ReadBytes(File(2001, 4, 'T')), ReadBytes(File(2001, 4, 'R')));  // pulled again from the R file

    DataKey noStation = Key(0, 1, 2001, 4, 1);
    EXPECT_EQ(TMPFileCreateA(&noStation, 0), -2);
}

TEST_F(Maintenance, AddingAnInstantaneousAirItemKeepsEveryValueAndTheOldFile) {
    const std::vector<int16_t> hourly = Range(1, 20);
    WriteMonth(dir.path(), 2001, 4, 1, 'T', hourly, Marker);
    WriteMonth(dir.path(), 2001, 5, 1, 'T', {4, 613}, Marker);
    const std::string april = ReadBytes(File(2001, 4, 'T'));
    const std::string may = ReadBytes(File(2001, 5, 'T'));
    DataKey key = Key(1, 1, 2001, 4, 1);
    ASSERT_EQ(DatFileExtentionA(&key, 605), 1);

    // Item 5 is already there; its instantaneous codes 1 to 12 are 605, 635,
    // ..., 935 (600 + 30 (k - 1) + 5).
    std::vector<int16_t> expected = hourly;
    for (int k = 1; k <= 12; ++k) expected.push_back(static_cast<int16_t>(600 + 30 * (k - 1) + 5));
    EXPECT_EQ(StoredCodes(File(2001, 4, 'T')), expected);
    const std::string rebuilt = ReadBytes(File(2001, 4, 'T'));
    for (int d : {1, 15, 30})
        for (int h : {0, 13, 23})
            for (int c = 0; c < 20; ++c)
                ASSERT_EQ(StoredValue(rebuilt, d, h, hourly[c]), Marker(d, h, c)) << d << " " << h << " " << c;
    EXPECT_EQ(ReadBytes(File(2001, 4, 'K')), april);  // the old file is the K file

    // The next month keeps its own items and gets the new codes too.
    std::vector<int16_t> mayCodes = {4, 613, 5};
    for (int k = 1; k <= 12; ++k) mayCodes.push_back(static_cast<int16_t>(600 + 30 * (k - 1) + 5));
    EXPECT_EQ(StoredCodes(File(2001, 5, 'T')), mayCodes);
    EXPECT_EQ(StoredValue(File(2001, 5, 'T'), 31, 23, 613), Marker(31, 23, 1));
    EXPECT_EQ(ReadBytes(File(2001, 5, 'K')), may);

    // Nothing to add: the files and their backups stay as they are.
    const std::string extended = ReadBytes(File(2001, 4, 'T'));
    ASSERT_EQ(DatFileExtentionA(&key, 605), 1);
    EXPECT_EQ(ReadBytes(File(2001, 4, 'T')), extended);
    EXPECT_EQ(ReadBytes(File(2001, 4, 'K')), april);
}

// An instantaneous series added to a month of measured hourly values: its
// columns hold nothing (not the minutes of the station's schedule), and
// making the hourly values from it leaves every measured hour as it was
// until a value of the series is stored; then that hour alone follows it.
TEST_F(Maintenance, AnAddedSeriesNeverReplacesMeasuredHours) {
    ControlRecord control;
    control.stationNumber = 1;
    control.air = {6, 5, 60, 10};  // a measurement at minute 5, 15, ... of each hour
    ASSERT_EQ(WriteStationControl(1, control), 0);
    WriteMonth(dir.path(), 2001, 4, 1, 'T', {1, 4}, [](int, int, int) { return int16_t{3}; });
    WriteMonth(dir.path(), 2001, 5, 1, 'T', {1, 4}, [](int, int, int) { return int16_t{4}; });
    DataKey key = Key(1, 1, 2001, 4, 1);
    ASSERT_EQ(DatFileExtentionA(&key, 661), 1);  // SO2, third instantaneous value
    const fs::path april = File(2001, 4, 'T'), may = File(2001, 5, 'T');
    for (int k = 1; k <= 12; ++k)
        for (int d : {1, 30}) EXPECT_EQ(StoredValue(april, d, 7, 600 + 30 * (k - 1) + 1), -999) << k;

    const int16_t series[] = {661};
    ASSERT_EQ(AutoMakeItemA(&key, 1, series), 1);
    for (int d = 1; d <= 30; ++d)
        for (int h = 0; h < 24; ++h) ASSERT_EQ(StoredValue(april, d, h, 1), 3) << d << " " << h;
    EXPECT_EQ(StoredValue(may, 1, 0, 1), 4);  // display hour 24 of 30 April

    // One value of the series in display hour 6 of 2 April: that hour alone
    // takes the mean of what the series holds.
    std::vector<int16_t> month(745, kMissing);
    month[24 + 5] = 10;
    ASSERT_EQ(WriteDB1MonthA(&key, 661, month.data()), 0);
    ASSERT_EQ(AutoMakeItemA(&key, 1, series), 1);
    for (int d = 1; d <= 30; ++d)
        for (int h = 0; h < 24; ++h) ASSERT_EQ(StoredValue(april, d, h, 1), d == 2 && h == 6 ? 10 : 3) << d << " " << h;
    EXPECT_EQ(StoredValue(may, 1, 0, 1), 4);
}

// Hours whose instantaneous values are all missing keep their hourly value,
// for every kind of hourly item; an hour with anything stored is made as
// before, a status included.
TEST_F(Maintenance, HoursWithoutInstantaneousValuesKeepTheirHourlyValue) {
    struct Case {
        const char* why;
        std::vector<int16_t> codes;  // the hourly item first
        int16_t made;                // the code handed to AutoMakeItemA
        std::vector<int16_t> hour5;  // instantaneous values of 1 June hour 5, in code order after the hourly item
        int16_t expected5;           // every other hour holds only -999 and keeps 77
    };
    const std::vector<Case> cases = {
        {"air mean", {4, 604, 634}, 604, {10, 12}, 11},
        {"wind direction", {13, 613, 643}, 613, {-999, -992}, -999},  // a status but no direction
        {"rain sum", {16, 616, 646}, 616, {2, 3}, 5},
        {"noise Leq", {38, 48, 58}, 48, {600, -999}, 600},
        {"noise Lmax", {36, 46, 56}, 46, {-993, -999}, -993},  // the first value starts it, status and all
        {"pH spot reading", {1001, 1021, 1041}, 1021, {712, 700}, 712},
        {"DO mean", {1002, 1022, 1042}, 1022, {800, 820}, 810},
        {"rainfall sum", {1012, 1032, 1052}, 1032, {5, 15}, 20},
    };
    for (const Case& c : cases) {
        WriteMonth(dir.path(), 2001, 6, 1, 'T', c.codes, [&](int d, int h, int column) -> int16_t {
            if (column == 0) return 77;
            return d == 1 && h == 5 ? c.hour5[static_cast<size_t>(column - 1)] : int16_t{-999};
        });
        // Air items are display days: the next month's first record is hour
        // 24 of 30 June.
        WriteMonth(dir.path(), 2001, 7, 1, 'T', c.codes, [](int, int, int column) -> int16_t {
            return column == 0 ? 77 : -999;
        });
        DataKey key = Key(1, 1, 2001, 6, 1);
        ASSERT_EQ(AutoMakeItemA(&key, 1, &c.made), 1) << c.why;
        const fs::path june = File(2001, 6, 'T');
        for (int d : {1, 15, 30})
            for (int h : {0, 4, 5, 6, 23}) {
                const int16_t expected = d == 1 && h == 5 ? c.expected5 : 77;
                ASSERT_EQ(StoredValue(june, d, h, c.codes[0]), expected) << c.why << " " << d << " " << h;
            }
        EXPECT_EQ(StoredValue(File(2001, 7, 'T'), 1, 0, c.codes[0]), 77) << c.why;
    }
}

TEST_F(Maintenance, ItemCodesAddedForEachKindOfItem) {
    struct Case {
        int32_t item;
        std::vector<int16_t> start;
        std::vector<int16_t> expected;  // appended codes
        const char* why;
    };
    std::vector<int16_t> waterInstants;
    for (int k = 1; k <= 12; ++k) {
        waterInstants.push_back(static_cast<int16_t>(1003 + 20 * k));
        waterInstants.push_back(static_cast<int16_t>(-(1003 + 20 * k)));
    }
    std::vector<int16_t> water1023 = {-1003};
    water1023.insert(water1023.end(), waterInstants.begin(), waterInstants.end());
    const std::vector<Case> cases = {
        {4, {1, 2}, {4}, "an hourly air item alone"},
        {1003, {}, {1003, -1003}, "a two-part water item with its second part"},
        {1023, {1003}, water1023, "a water instantaneous code brings all twelve, with second parts"},
        {133,
         {},
         {133, 131, 135, 136, 137, 138, 139, 143, 153, 163, 173, 183, 193},
         "an hourly noise item of point 2: the point's level values and its own instantaneous codes"},
        {132,
         {131, 133, 135, 136, 137, 138, 139},
         {132, 142, 152, 162, 172, 182, 192},
         "L10 is not among the level values but is the item asked for"},
        {533, {}, {533, 532, 534, 536, 537, 539, 543, 553, 563, 573, 583, 593}, "vibration"},
        {338, {}, {338, 331, 333, 335, 336, 337, 339, 348, 358, 368, 378, 388, 398}, "low-frequency sound"},
    };
    for (const Case& c : cases) {
        std::vector<int16_t> codes = c.start;
        ASSERT_TRUE(AddItemCodes(c.item, codes)) << c.why;
        std::vector<int16_t> added(codes.begin() + static_cast<long>(c.start.size()), codes.end());
        EXPECT_EQ(added, c.expected) << c.why;
    }
    // An instantaneous noise code brings the instantaneous codes of every
    // level value of its point: 7 hourly codes and 7 x 6 instantaneous ones,
    // the asked code among them.
    std::vector<int16_t> codes;
    ASSERT_TRUE(AddItemCodes(48, codes));
    EXPECT_EQ(codes.size(), 7u + 42u);
    EXPECT_EQ(codes[0], 38);
    EXPECT_NE(std::find(codes.begin(), codes.end(), 99), codes.end());  // code 39, sixth value
    // More than 1000 items are refused and the list stays.
    std::vector<int16_t> full = Range(1, 999);
    EXPECT_FALSE(AddItemCodes(1003, full));
    EXPECT_EQ(full.size(), 999u);
}

TEST_F(Maintenance, ExtensionThatCannotBeWrittenLeavesTheFilesWhole) {
    WriteMonth(dir.path(), 2001, 4, 1, 'T', Range(1, 20), Marker);
    WriteMonth(dir.path(), 2001, 5, 1, 'T', Range(1, 20), Marker);
    const std::string april = ReadBytes(File(2001, 4, 'T'));
    const std::string may = ReadBytes(File(2001, 5, 'T'));
    DataKey key = Key(1, 1, 2001, 4, 1);
    // The disk fills up in the second file of the four the call writes (two
    // backups, two rebuilt files), and at its very first byte.
    for (int64_t failAt : {static_cast<int64_t>(april.size()) + 100, int64_t{0}}) {
        g_failDataWriteAfterBytes = failAt;
        EXPECT_EQ(DatFileExtentionA(&key, 605), -1);
        EXPECT_EQ(ReadBytes(File(2001, 4, 'T')), april);
        EXPECT_EQ(ReadBytes(File(2001, 5, 'T')), may);
        EXPECT_FALSE(fs::exists(File(2001, 4, 'K')));
        EXPECT_FALSE(fs::exists(File(2001, 5, 'K')));
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().filename().string().find(".2001"), std::string::npos) << entry.path();
    }
    DataKey missing = Key(1, 1, 2001, 7, 1);
    EXPECT_EQ(DatFileExtentionA(&missing, 605), -1);  // no T file to extend
    EXPECT_EQ(ExtendMonthFile(2001, 7, 1, 605), -1);
    EXPECT_EQ(ExtendMonthFile(2001, 4, 1, 605), 0);  // one month alone
    EXPECT_EQ(ReadBytes(File(2001, 4, 'K')), april);
    EXPECT_EQ(ReadBytes(File(2001, 5, 'T')), may);
}

TEST_F(Maintenance, HourlyWindDirectionFromInstantaneousDirections) {
    // Item 613 is the first instantaneous direction; 643, 673, 703 the next.
    const std::vector<int16_t> codes = {12, 13, 613, 643, 673, 703};
    Cells cells;
    auto hour = [&](int day, int h, std::vector<int16_t> directions) {
        for (size_t k = 0; k < directions.size(); ++k) cells.Set(day, h, 613 + 30 * static_cast<int>(k), directions[k]);
    };
    hour(2, 5, {3, 3, 5, 17});        // calm is not counted: 3
    hour(2, 6, {16, 16, 1});          // 16
    hour(2, 7, {17, 17, 17, 17});     // calms only: calm, not north
    hour(2, 8, {-999, -992, 17, 0});  // calm and no direction
    hour(2, 9, {-999, -999, -999});   // no usable direction: missing, not north
    hour(2, 10, {4, 12, 3, 5});       // a tie of single counts: 4 (neighbours 3 and 5) beats 12
    hour(3, 0, {9, 9, 9, 9});         // display hour 24 of day 2
    hour(1, 0, {1, 1, 1, 1});         // hour 0 of day 1 belongs to the month before: not written
    WriteCells(dir.path(), 2001, 4, 'T', codes, cells);
    Cells may;
    for (int k = 0; k < 4; ++k) may.Set(1, 0, 613 + 30 * k, 11);  // display hour 24 of 30 April
    WriteCells(dir.path(), 2001, 5, 'T', codes, may);
    DataKey key = Key(1, 1, 2001, 4, 1);
    const int16_t items[] = {1, 613};  // the first made-from-instants item counts
    ASSERT_EQ(AutoMakeItemA(&key, 2, items), 1);

    const fs::path april = File(2001, 4, 'T');
    EXPECT_EQ(StoredValue(april, 2, 5, 13), 3);
    EXPECT_EQ(StoredValue(april, 2, 6, 13), 16);
    EXPECT_EQ(StoredValue(april, 2, 7, 13), 17);
    EXPECT_EQ(StoredValue(april, 2, 8, 13), 17);
    EXPECT_EQ(StoredValue(april, 2, 9, 13), -999);
    EXPECT_EQ(StoredValue(april, 2, 10, 13), 4);
    EXPECT_EQ(StoredValue(april, 3, 0, 13), 9);
    EXPECT_EQ(StoredValue(april, 1, 0, 13), -999);  // as it was
    EXPECT_EQ(StoredValue(File(2001, 5, 'T'), 1, 0, 13), 11);

    // The hourly item must be in the file: without it nothing changes.
    WriteCells(dir.path(), 2001, 6, 'T', {12, 613, 643}, cells);
    const std::string june = ReadBytes(File(2001, 6, 'T'));
    DataKey juneKey = Key(1, 1, 2001, 6, 1);
    EXPECT_EQ(AutoMakeItemA(&juneKey, 1, items + 1), 1);
    EXPECT_EQ(ReadBytes(File(2001, 6, 'T')), june);

    DataKey negative = Key(-1, 1, 2001, 4, 1);
    EXPECT_EQ(AutoMakeItemA(&negative, 1, items), -1);
    EXPECT_EQ(AutoMakeItemA(&key, 0, items), -1);
}

TEST_F(Maintenance, HourlyAirMeansAndSums) {
    // Item 4 (NO2) is a mean, item 16 a sum of the instantaneous values.
    const std::vector<int16_t> codes = {4, 16, 604, 634, 664, 616, 646, 676};
    Cells cells;
    for (auto [code, values] :
         std::vector<std::pair<int, std::vector<int16_t>>>{{604, {10, 11, -999}}, {616, {5, 0, 7}}}) {
        for (size_t k = 0; k < values.size(); ++k) cells.Set(1, 3, code + 30 * static_cast<int>(k), values[k]);
    }
    WriteCells(dir.path(), 2001, 4, 'T', codes, cells);
    WriteCells(dir.path(), 2001, 5, 'T', codes, {});
    DataKey key = Key(1, 1, 2001, 4, 1);
    const int16_t mean[] = {634};
    const int16_t sum[] = {676};
    ASSERT_EQ(AutoMakeItemA(&key, 1, mean), 1);
    ASSERT_EQ(AutoMakeItemA(&key, 1, sum), 1);
    const fs::path april = File(2001, 4, 'T');
    EXPECT_EQ(StoredValue(april, 1, 3, 4), 11);   // 10.5 rounds half away from zero
    EXPECT_EQ(StoredValue(april, 1, 3, 16), 12);  // 5 + 0 + 7
    EXPECT_EQ(StoredValue(april, 1, 4, 4), -999);
    EXPECT_EQ(StoredValue(april, 1, 4, 16), -999);
}

TEST_F(Maintenance, HourlyWaterValues) {
    // Rainfall 1012 (tenths of a millimetre) is the sum of 1032, 1052, 1072;
    // DO 1002 (hundredths) the mean of 1022, 1042, 1062; pH 1001 keeps the
    // first reading 1021 as stored.
    const std::vector<int16_t> codes = {1001, 1002, 1012, 1021, 1041, 1022, 1042, 1062, 1032, 1052, 1072};
    Cells cells;
    for (auto [code, value] : std::vector<std::pair<int, int16_t>>{
             {1032, 5}, {1052, 15}, {1072, -999}, {1022, 812}, {1042, 815}, {1062, 991}, {1021, -992}, {1041, 712}})
        cells.Set(1, 7, code, value);
    cells.Set(1, 8, 1072, 0);
    WriteCells(dir.path(), 2001, 4, 'T', codes, cells);
    DataKey key = Key(1, 1, 2001, 4, 1);
    for (int16_t item : {int16_t{1052}, int16_t{1062}, int16_t{1041}}) {
        const int16_t items[] = {item};
        ASSERT_EQ(AutoMakeItemA(&key, 1, items), 1) << item;
    }
    const fs::path april = File(2001, 4, 'T');
    EXPECT_EQ(StoredValue(april, 1, 7, 1012), 20);  // 0.5 + 1.5 mm
    EXPECT_EQ(StoredValue(april, 1, 8, 1012), 0);   // a dry hour is 0, not missing
    EXPECT_EQ(StoredValue(april, 1, 9, 1012), -999);
    // 9.91 mg/l is stored 991, a flag while the status mode is below 2: the
    // mean is of 8.12 and 8.15, 8.135 rounded half away to hundredths.
    EXPECT_EQ(StoredValue(april, 1, 7, 1002), 814);
    EXPECT_EQ(StoredValue(april, 1, 7, 1001), -992);  // the first reading, status and all
}

TEST_F(Maintenance, HourlyLevelsFromInstantaneousLevels) {
    // Point 2: Leq 138 from 148, 158, 168; exclusion marks 149, 159, 169;
    // Lmax 136 from 146, 156, 166; L50 133 from 143, 153.
    const std::vector<int16_t> codes = {133, 136, 138, 143, 153, 146, 156, 166, 148, 158, 168, 149, 159, 169};
    Cells cells;
    cells.Set(1, 0, 148, 600);  // 60.0 dB
    cells.Set(1, 0, 158, 700);  // 70.0 dB
    cells.Set(1, 1, 148, 600);
    cells.Set(1, 1, 158, 700);
    cells.Set(1, 1, 149, 1);  // the first measurement is marked: only 70 dB stays
    cells.Set(1, 2, 148, 600);
    cells.Set(1, 2, 158, 700);
    cells.Set(1, 2, 159, 1);  // the last one is marked: nothing stays
    cells.Set(1, 0, 146, -992);
    cells.Set(1, 0, 156, 710);
    cells.Set(1, 0, 166, 650);
    cells.Set(1, 0, 143, 550);
    cells.Set(1, 0, 153, 560);
    WriteCells(dir.path(), 2001, 4, 'T', codes, cells);
    DataKey key = Key(1, 1, 2001, 4, 1);
    for (int16_t item : {int16_t{148}, int16_t{156}, int16_t{133}}) {
        const int16_t items[] = {item};
        ASSERT_EQ(AutoMakeItemA(&key, 1, items), 1) << item;
    }
    const fs::path april = File(2001, 4, 'T');
    // 10 log10((10^6 + 10^7) / 2) = 67.40 dB, stored in tenths.
    EXPECT_EQ(StoredValue(april, 1, 0, 138), 674);
    EXPECT_EQ(StoredValue(april, 1, 1, 138), 700);
    EXPECT_EQ(StoredValue(april, 1, 2, 138), -999);
    EXPECT_EQ(StoredValue(april, 1, 0, 136), 710);  // the status that started it gives way to 71.0
    EXPECT_EQ(StoredValue(april, 1, 0, 133), 555);  // plain mean 555 (55.5 dB)
    EXPECT_EQ(StoredValue(april, 1, 5, 133), -999);
}

TEST_F(Maintenance, AccumulatingAndAveraging) {
    int32_t count = 0;
    EXPECT_EQ(AccumValue(4, count, -999.0), 0.0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(AccumValue(4, count, 0.0), 0.0);
    EXPECT_EQ(count, 1);
    EXPECT_DOUBLE_EQ(AccumValue(38, count, 600.0), 1e6);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(MeanValue(4, 0, 10.0), -999.0);
    EXPECT_EQ(MeanValue(4, 3, 0.0), 0.0);
    EXPECT_EQ(MeanValue(4, 2, 21.0), 11.0);
    EXPECT_DOUBLE_EQ(MeanValue(1001, 3, 21.65), 7.22);  // 7.21666 to hundredths
    EXPECT_DOUBLE_EQ(MeanValue(1010, 1, 2.34567), 2.346);
    EXPECT_EQ(MeanValue(38, 1, 1e6), 600.0);
}

TEST_F(Maintenance, LinearConversion) {
    const std::vector<int16_t> codes = {4, 33};
    WriteMonth(dir.path(), 2001, 4, 1, 'T', codes, [](int d, int h, int c) -> int16_t {
        if (h == 3) return -992;
        if (h == 4) return -999;
        return static_cast<int16_t>(d * 10 + h + c);
    });
    WriteMonth(dir.path(), 2001, 5, 1, 'T', codes, Marker);
    const std::string april = ReadBytes(File(2001, 4, 'T'));
    const std::string may = ReadBytes(File(2001, 5, 'T'));
    DataKey key = Key(1, 1, 2001, 4, 1, 2001, 4, 30);
    key.startHour = 1;
    key.endHour = 24;
    const int16_t items[] = {4, 33};

    // A = 1, B = 0 changes nothing, statuses included. The host's events run
    // after each item.
    int pumped = 0;
    SetHostCallbacks(
        nullptr, [](void* n) { ++*static_cast<int*>(n); }, &pumped);
    ASSERT_EQ(LineConvertA(&key, 1.0, 0.0, 2, items), 0);
    EXPECT_EQ(pumped, 2);
    EXPECT_EQ(ReadBytes(File(2001, 4, 'T')), april);
    EXPECT_EQ(ReadBytes(File(2001, 5, 'T')), may);
    EXPECT_EQ(ProgressStatus(), 50);  // after the second of two items: 100 x (2 - 1) / 2

    // 2 X + 1.5 from 2 April hour 5 to 3 April hour 2 (item 4 counts in
    // display hours, so its last hour 2 is the record of hour 2).
    DataKey part = Key(1, 1, 2001, 4, 2, 2001, 4, 3);
    part.startHour = 5;
    part.endHour = 2;
    ASSERT_EQ(LineConvertA(&part, 2.0, 1.5, 2, items), 0);
    const fs::path file = File(2001, 4, 'T');
    auto was = [&](int d, int h, int c) { return static_cast<int16_t>(d * 10 + h + c); };
    EXPECT_EQ(StoredValue(file, 2, 4, 4), -999);
    EXPECT_EQ(StoredValue(file, 2, 2, 4), was(2, 2, 0));                                  // before the start hour
    EXPECT_EQ(StoredValue(file, 2, 5, 4), static_cast<int16_t>(2 * was(2, 5, 0) + 1.5));  // truncated
    EXPECT_EQ(StoredValue(file, 3, 0, 4), 2 * was(3, 0, 0) + 1);                          // display hour 24 of the 2nd
    EXPECT_EQ(StoredValue(file, 3, 2, 4), 2 * was(3, 2, 0) + 1);
    EXPECT_EQ(StoredValue(file, 3, 3, 4), -992);          // a status stays
    EXPECT_EQ(StoredValue(file, 3, 5, 4), was(3, 5, 0));  // after the end hour
    EXPECT_EQ(StoredValue(file, 3, 2, 33), 2 * was(3, 2, 1) + 1);
    EXPECT_EQ(StoredValue(file, 3, 3, 33), -992);

    // Hour 24 of the month's last day is converted in the next month's file.
    DataKey last = Key(1, 1, 2001, 4, 30, 2001, 4, 30);
    last.startHour = 24;
    last.endHour = 24;
    const int16_t four[] = {4};
    ASSERT_EQ(LineConvertA(&last, 1.0, 5.0, 1, four), 0);
    EXPECT_EQ(StoredValue(File(2001, 5, 'T'), 1, 0, 4), Marker(1, 0, 0) + 5);

    DataKey noStation = Key(0, 1, 2001, 4, 1, 2001, 4, 30);
    EXPECT_EQ(LineConvertA(&noStation, 1.0, 0.0, 1, four), -1);
}

TEST_F(Maintenance, LinearConversionFromHour24OfTheMonthBefore) {
    // The editor shows the start of April as hour 24 of 31 March for air
    // items; March has no file here.
    WriteMonth(dir.path(), 2001, 4, 1, 'T', {4}, Marker);
    DataKey key = Key(1, 1, 2001, 3, 31, 2001, 4, 1);
    key.startHour = 24;
    key.endHour = 24;
    const int16_t items[] = {4};
    ASSERT_EQ(LineConvertA(&key, 1.0, 2.0, 1, items), 0);
    const fs::path april = File(2001, 4, 'T');
    EXPECT_EQ(StoredValue(april, 1, 0, 4), Marker(1, 0, 0) + 2);
    EXPECT_EQ(StoredValue(april, 1, 23, 4), Marker(1, 23, 0) + 2);
    EXPECT_EQ(StoredValue(april, 2, 0, 4), Marker(2, 0, 0) + 2);
    EXPECT_EQ(StoredValue(april, 2, 1, 4), Marker(2, 1, 0));
    EXPECT_FALSE(fs::exists(File(2001, 3, 'T')));
}

TEST_F(Maintenance, LinearConversionWorksOnTheGridsNumbers) {
    // pH 1001 is stored in hundredths and shown in tenths (7125 shows as
    // 712, halves to even); water level 1010 joins its parts (12 and 345
    // show as 12345); NO2 4 shows as stored.
    const std::vector<int16_t> codes = {4, 1001, 1010, -1010};
    Cells cells;
    auto hour = [&](int h, int16_t no2, int16_t ph, int16_t level, int16_t levelSecond) {
        cells.Set(1, h, 4, no2);
        cells.Set(1, h, 1001, ph);
        cells.Set(1, h, 1010, level);
        cells.Set(1, h, -1010, levelSecond);
    };
    hour(0, 12, 7125, 12, 345);
    hour(1, -12, 7135, 0, -12);
    hour(2, 993, 30000, 30, 0);  // 993 is a flag; 30000 x 2 does not fit
    hour(3, 30000, -999, -999, -999);
    hour(4, 1000, 7000, 1, 0);
    WriteCells(dir.path(), 2001, 4, 'T', codes, cells);
    DataKey key = Key(1, 1, 2001, 4, 1, 2001, 4, 1);
    key.startHour = 0;
    key.endHour = 4;
    const int16_t items[] = {1001, 1010};
    ASSERT_EQ(LineConvertA(&key, 2.0, 0.9, 2, items), 0);
    const int16_t no2[] = {4};
    ASSERT_EQ(LineConvertA(&key, 0.5, 0.9, 1, no2), 0);  // display hours 1 to 4 for item 4
    const fs::path file = File(2001, 4, 'T');
    struct Expect {
        int hour;
        int16_t code, value;
        const char* why;
    } expected[] = {
        {0, 4, 12, "display hour 24 of the day before: outside the period"},
        {1, 4, -5, "-12 x 0.5 + 0.9 = -5.1, truncated toward zero"},
        {2, 4, 993, "a flag stays"},
        {3, 4, 15000, "30000 x 0.5 + 0.9 = 15000.9, truncated"},
        {0, 1001, 14240, "712 x 2 + 0.9 = 1424.9 -> 1424 tenths -> 14240"},
        {1, 1001, 14280, "7135 shows 714 (713.5, halves to even) -> 1428.9 -> 14280"},
        {2, 1001, 30000, "3000 x 2 = 6000 tenths = 60000 does not fit: stays"},
        {3, 1001, -999, "missing stays"},
        {0, 1010, 24, "12345 x 2 + 0.9 = 24690.9 -> 24690: main 24"},
        {0, -1010, 690, "second 690"},
        {1, 1010, 0, "-12 x 2 + 0.9 = -23.1 -> -23: main 0"},
        {1, -1010, -23, "the second part keeps the sign"},
        {3, 1010, -999, "missing stays"},
        {4, 1010, 2, "1000 x 2 = 2000: main 2"},
        {4, -1010, 0, "second 0"},
    };
    for (const Expect& e : expected) EXPECT_EQ(StoredValue(file, 1, e.hour, e.code), e.value) << e.why;
    EXPECT_EQ(StoredValue(file, 1, 4, 4), 500);  // 1000 x 0.5 + 0.9 = 500.9
}

TEST_F(Maintenance, LinearConversionThatCannotBeWrittenLeavesTheFilesWhole) {
    WriteMonth(dir.path(), 2001, 4, 1, 'T', {4}, Marker);
    WriteMonth(dir.path(), 2001, 5, 1, 'T', {4}, Marker);
    const std::string april = ReadBytes(File(2001, 4, 'T'));
    const std::string may = ReadBytes(File(2001, 5, 'T'));
    DataKey key = Key(1, 1, 2001, 4, 1, 2001, 5, 31);
    key.startHour = 1;
    key.endHour = 24;
    const int16_t items[] = {4};
    for (int64_t failAt : {static_cast<int64_t>(april.size()) + 10, int64_t{5}}) {
        g_failDataWriteAfterBytes = failAt;
        EXPECT_EQ(LineConvertA(&key, 3.0, 1.0, 1, items), -1);
        EXPECT_EQ(ReadBytes(File(2001, 4, 'T')), april);
        EXPECT_EQ(ReadBytes(File(2001, 5, 'T')), may);
    }
}

TEST_F(Maintenance, PowerFormulaConversion) {
    // Source 1009 (tenths), target 1004 (whole units, two-part).
    const std::vector<int16_t> codes = {1009, 1004, -1004};
    Cells cells;
    cells.Set(1, 0, 1009, 30);   // 3.0
    cells.Set(1, 1, 1009, 120);  // 12.0
    cells.Set(1, 2, 1009, -992);
    cells.Set(1, 0, 1004, 55);
    WriteCells(dir.path(), 2001, 4, 'T', codes, cells);
    DataKey key = Key(1, 1, 2001, 4, 1, 2001, 4, 1);
    key.endHour = 23;
    // Lower segment 2 (x + 1)^2 + 3; upper segment 0 (x + 0)^1 + 7 above 10.
    const double table[9] = {2.0, 1.0, 3.0, 2.0, 10.0, 0.0, 0.0, 7.0, 1.0};
    ASSERT_EQ(DatMakeConvA(&key, 0, 1004, 1009, table), 0);
    const fs::path file = File(2001, 4, 'T');
    EXPECT_EQ(StoredValue(file, 1, 0, 1004), 35);   // 2 x 16 + 3
    EXPECT_EQ(StoredValue(file, 1, 1, 1004), 341);  // mode 0: the lower segment also above 10 (2 x 169 + 3)
    EXPECT_EQ(StoredValue(file, 1, 1, -1004), 0);
    EXPECT_EQ(StoredValue(file, 1, 2, 1004), -999);
    EXPECT_EQ(StoredValue(file, 1, 2, -1004), -999);
    ASSERT_EQ(DatMakeConvA(&key, 1, 1004, 1009, table), 0);
    EXPECT_EQ(StoredValue(file, 1, 0, 1004), 35);
    EXPECT_EQ(StoredValue(file, 1, 1, 1004), 7);  // the upper segment

    // A target the file lacks is added first, keeping the other values.
    ASSERT_EQ(DatMakeConvA(&key, 0, 1002, 1009, table), 0);
    EXPECT_EQ(StoredValue(file, 1, 0, 1002), 3500);  // 35.00 in hundredths
    EXPECT_EQ(StoredValue(file, 1, 0, 1009), 30);
    EXPECT_TRUE(fs::exists(File(2001, 4, 'K')));
}

TEST_F(Maintenance, WaterValuesComeBackThroughEveryWriter) {
    // One-column water items are stored times data_cast1A, the scale
    // DatConvItemA divides by; two-part items keep integer and fraction.
    EXPECT_EQ(DatUConItemA(1001, 0, 7.2), 720);
    EXPECT_EQ(DatUConItemA(1021, 0, 7.25), 725);  // an instantaneous pH value
    EXPECT_EQ(DatUConItemA(1006, 0, 7.6), 8);     // factor 1: rounded, not truncated
    EXPECT_EQ(DatUConItemA(1012, 0, 0.5), 5);
    EXPECT_EQ(DatUConItemA(1003, 0, 7.6), 7);
    EXPECT_EQ(DatUConItemA(1001, 0, 400.0), -999);  // 40000 does not fit the store
    EXPECT_EQ(DatUConItemA(1001, 0, -999.0), -999);
    for (int item = 1001; item <= 1012; ++item) {
        const auto code = static_cast<int16_t>(item);
        const bool twoPart = IsTwoPartItem(item);
        const double stored = 1.0 / data_cast1A(item);  // the stored precision
        const double value = 12.0 + 3 * stored;         // a value with the last stored digit set
        const int16_t instant = static_cast<int16_t>(item + 20);
        std::vector<int16_t> codes = {code, instant};
        if (twoPart) codes.insert(codes.end(), {static_cast<int16_t>(-item), static_cast<int16_t>(-(item + 20))});
        Cells cells;
        cells.Set(1, 0, instant, DatUConItemA(code, 0, value));
        if (twoPart) cells.Set(1, 0, -(item + 20), DatUConItemA(code, 1, value));
        cells.Set(2, 1, item, 0);
        if (twoPart) cells.Set(2, 1, -item, 0);
        fs::remove(File(2001, 4, 'K'));
        WriteCells(dir.path(), 2001, 4, 'T', codes, cells);
        const fs::path file = File(2001, 4, 'T');
        auto read = [&](int day, int hour) {
            return DatConvItemA(code, StoredValue(file, day, hour, code),
                                twoPart ? StoredValue(file, day, hour, static_cast<int16_t>(-item)) : int16_t{0});
        };
        DataKey key = Key(1, 1, 2001, 4, 1, 2001, 4, 1);
        key.endHour = 23;

        // The linear conversion first: making the hourly item rewrites the
        // whole month.
        DataKey hour1 = Key(1, 1, 2001, 4, 2, 2001, 4, 2);
        hour1.startHour = 1;
        hour1.endHour = 1;
        // B in the grid's units, whole numbers: the result lands on them.
        const double gridB = std::round(value * data_castA(item));
        ASSERT_EQ(LineConvertA(&hour1, 0.0, gridB, 1, &code), 0);
        EXPECT_NEAR(read(2, 1), gridB / data_castA(item), 1e-9) << "linear conversion, item " << item;

        const int16_t made[] = {instant};
        ASSERT_EQ(AutoMakeItemA(&key, 1, made), 1);
        EXPECT_NEAR(read(1, 0), value, 1e-9) << "hourly item made from one instantaneous value, item " << item;

        // The power formula rounds to the display precision (1 / data_castA).
        const double identity[9] = {1.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0};
        ASSERT_EQ(DatMakeConvA(&key, 0, code, code, identity), 0);
        EXPECT_NEAR(read(1, 0), RoundToStep(value, 1.0 / data_castA(item)), 1e-9) << "power formula, item " << item;
    }
}

TEST_F(Maintenance, CopyAndDeleteMonthFiles) {
    WriteMonth(dir.path(), 2001, 3, 1, 'R', {4}, Marker);
    WriteMonth(dir.path(), 2001, 5, 1, 'R', {4, 12}, Marker);
    WriteMonth(dir.path(), 2001, 5, 1, 'F', {4}, [](int, int, int) { return int16_t{1}; });
    DataKey key = Key(1, 0, 2001, 4, 1, 2001, 5, 31);
    ASSERT_EQ(CopyDataFileA(&key, 0, 2), 0);
    EXPECT_FALSE(fs::exists(File(2001, 4, 'F')));                             // April has nothing to copy
    EXPECT_EQ(ReadBytes(File(2001, 5, 'F')), ReadBytes(File(2001, 5, 'R')));  // replaced
    EXPECT_FALSE(fs::exists(File(2001, 3, 'F')));                             // outside the period
    DataKey reversed = Key(1, 0, 2001, 5, 1, 2001, 4, 30);
    EXPECT_EQ(CopyDataFileA(&reversed, 0, 2), -1);
    EXPECT_EQ(CopyDataFileA(&key, 0, 7), -2);

    WriteMonth(dir.path(), 2001, 5, 1, 'T', {4}, Marker);
    WriteMonth(dir.path(), 2001, 5, 1, 'K', {4}, Marker);
    WriteBytes(dir / "CONTROL.01", "x");
    WriteBytes(dir / "CONTROL.02", "x");
    EXPECT_EQ(DellDataFileA(&reversed, 1), -1);
    EXPECT_TRUE(fs::exists(dir / "CONTROL.01"));
    ASSERT_EQ(DellDataFileA(&key, 0), 0);
    for (char letter : {'R', 'T', 'F'}) EXPECT_FALSE(fs::exists(File(2001, 5, letter))) << letter;
    EXPECT_TRUE(fs::exists(File(2001, 5, 'K')));
    EXPECT_TRUE(fs::exists(File(2001, 3, 'R')));
    EXPECT_TRUE(fs::exists(dir / "CONTROL.01"));
    // With 1 the control file goes even when there was no data file.
    DataKey station2 = Key(2, 0, 2001, 4, 1, 2001, 5, 31);
    ASSERT_EQ(DellDataFileA(&station2, 1), 0);
    EXPECT_FALSE(fs::exists(dir / "CONTROL.02"));
    EXPECT_TRUE(fs::exists(dir / "CONTROL.01"));
}

TEST_F(Maintenance, FilesMadeForABatchGoWhenItIsNotWritten) {
    WriteMonth(dir.path(), 2001, 4, 1, 'T', {4}, Marker);
    const std::string april = ReadBytes(File(2001, 4, 'T'));
    for (int64_t failAt : {int64_t{10}, static_cast<int64_t>(april.size()) + 10, int64_t{-1}}) {
        {
            DataFileBatch batch;
            DataImage* a = batch.Month(2001, 4, 1, 1, false);
            DataImage* m = batch.Month(2001, 5, 1, 1, true);  // made from April's item list
            ASSERT_TRUE(a && m);
            EXPECT_EQ(m->codes(), std::vector<int16_t>({4}));
            EXPECT_FALSE(fs::exists(File(2001, 5, 'T')));  // made in memory, written with the rest
            a->SetValue(0, 0, 77);
            m->SetValue(0, 0, 78);
            batch.Touch(a);
            batch.Touch(m);
            if (failAt < 0) break;  // dropped without a commit
            g_failDataWriteAfterBytes = failAt;
            EXPECT_EQ(batch.Commit(), -1);
        }
        EXPECT_EQ(ReadBytes(File(2001, 4, 'T')), april);
        EXPECT_FALSE(fs::exists(File(2001, 5, 'T')));
    }
    EXPECT_EQ(ReadBytes(File(2001, 4, 'T')), april);
    EXPECT_FALSE(fs::exists(File(2001, 5, 'T')));
    DataFileBatch batch;
    DataImage* m = batch.Month(2001, 5, 1, 1, true);
    ASSERT_TRUE(m);
    m->SetValue(0, 0, 78);
    batch.Touch(m);
    ASSERT_EQ(batch.Commit(), 0);
    EXPECT_EQ(StoredValue(File(2001, 5, 'T'), 1, 0, 4), 78);
}

}  // namespace
}  // namespace tovrin

// Station 1's conversion: the source file's lines, the hour stamps, wind
// directions and stored values.
#include "air_hours.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace sample {
namespace {

namespace fs = std::filesystem;

// Checks the conversion from single stamps and values up to a whole CSV file. The table-driven
// tests cover hour shifting, direction codes and rounding. Convert then runs one CSV line through
// ParseCsvHour and ConvertHour, and the last tests write small files through TempFile to exercise
// ReadCsvFile and BuildAirSeries together. The expected numbers rest on a scale factor of 10 for
// carbon monoxide and wind speed and, unless a test says otherwise, a calm speed of 0.4.
HourStamp At(int y, int m, int d, int h) { return {{y, m, d}, h}; }

TEST(AirHours, StampedHourGoesToTheRecordOfItsEnd) {
    struct Case {
        HourStamp stamp, record;
        const char* why;
    } cases[] = {
        {At(1998, 1, 1, 0), At(1998, 1, 1, 1), "0:00-1:00 is hour 1"},
        {At(2004, 2, 29, 12), At(2004, 2, 29, 13), "within a day"},
        {At(1998, 1, 31, 23), At(1998, 2, 1, 0), "month end: the next month's first record"},
        {At(1999, 12, 31, 23), At(2000, 1, 1, 0), "year end"},
        {At(2000, 2, 28, 23), At(2000, 2, 29, 0), "leap year: 29 February exists"},
        {At(2000, 2, 29, 23), At(2000, 3, 1, 0), "and is the month's last day"},
        {At(1999, 2, 28, 23), At(1999, 3, 1, 0), "no 29 February in 1999"},
        {At(2000, 4, 30, 23), At(2000, 5, 1, 0), "30-day month"},
    };
    for (const Case& c : cases) EXPECT_EQ(RecordOfStampedHour(c.stamp), c.record) << c.why;
}

TEST(AirHours, ParsesOnlyWholeHourStamps) {
    EXPECT_EQ(ParseStamp("2000-02-29 23:00:00"), At(2000, 2, 29, 23));
    // The refusals in order: a day missing from that year, month 13, hour 24, a half hour, a stamp
    // without seconds, wrong separators, and a letter among the digits.
    for (const char* bad : {"1999-02-29 00:00:00", "1998-13-01 00:00:00", "1998-01-01 24:00:00", "1998-01-01 00:30:00",
                            "1998-01-01 00:00", "1998/01/01 00:00:00", "1998-01-0a 00:00:00"})
        EXPECT_FALSE(ParseStamp(bad)) << bad;
}

// The pairs 11.24 and 11.25, 33.74 and 33.75, and 348.74 and 348.75 pin the sector edges: an edge
// belongs to the next code clockwise. 0, 360 and -10 check that north comes out as 16 from either
// side.
TEST(AirHours, DegreesToSixteenDirectionCodes) {
    struct Case {
        double degrees;
        int16_t code;
    } cases[] = {
        {0, 16},  {360, 16}, {11.24, 16}, {11.25, 1}, {22.5, 1}, {33.74, 1},   {33.75, 2},   {90, 4},
        {180, 8}, {230, 10}, {270, 12},   {280, 12},  {330, 15}, {348.74, 15}, {348.75, 16}, {-10, 16},
    };
    for (const Case& c : cases) EXPECT_EQ(DirectionCode(c.degrees), c.code) << c.degrees;
}

// 0.45 x 10 and 7.5 x 1 fall on a half and round away from zero, to 5 and 8. 990.4 and 994 show
// that neighbours of the flag codes remain usable, and 99.3 x 10 that the test applies to the
// scaled value.
TEST(AirHours, StoredValuesAreRoundedAndNeverAFlag) {
    struct Case {
        double value, factor;
        std::optional<int16_t> stored;
    } cases[] = {
        {4.7225, 1, 5},
        {3.3725, 10, 34},
        {2.16, 10, 22},
        {0.45, 10, 5},
        {7.5, 1, 8},
        {-84, 1, -84},
        {-990, 1, -990},
        {990.4, 1, 990},
        {994, 1, 994},
        // These would read back as statuses or flags, or do not fit.
        {991, 1, std::nullopt},
        {992.6, 1, std::nullopt},
        {99.3, 10, std::nullopt},
        {999, 1, std::nullopt},
        {-991, 1, std::nullopt},
        {40000, 1, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(StoredValue(c.value, c.factor), c.stored) << c.value << " x " << c.factor;
}

TEST(AirHours, ParsesDataLinesAndRefusesBadOnes) {
    std::string error;
    // The trailing carriage return must be dropped, or the last field would read "NA\r" and be
    // refused as a number.
    auto hour = ParseCsvHour("1998-01-01 01:00:00,2.16,230,NA,NA,NA,37,NA,NA,NA\r", &error);
    ASSERT_TRUE(hour) << error;
    EXPECT_EQ(hour->stamp, At(1998, 1, 1, 1));
    EXPECT_EQ(hour->ws, 2.16);
    EXPECT_EQ(hour->wd, 230.0);
    EXPECT_FALSE(hour->nox);
    EXPECT_EQ(hour->pm10, 37.0);
    EXPECT_FALSE(hour->pm25);

    // In order: one field too few, one too many, an empty direction, a letter o in place of a
    // zero, and a stamp without seconds.
    for (const char* bad :
         {"1998-01-01 01:00:00,2.16,230,NA,NA,NA,37,NA,NA", "1998-01-01 01:00:00,2.16,230,NA,NA,NA,37,NA,NA,NA,1",
          "1998-01-01 01:00:00,2.16,,NA,NA,NA,37,NA,NA,NA", "1998-01-01 01:00:00,2.16,23o,NA,NA,NA,37,NA,NA,NA",
          "1998-01-01 01:00,2.16,230,NA,NA,NA,37,NA,NA,NA"}) {
        // Cleared for each line, so a message left by the previous one cannot satisfy the check
        // below.
        error.clear();
        EXPECT_FALSE(ParseCsvHour(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// A line that fails to parse is reported through EXPECT_TRUE and gives an all-missing AirValues,
// so the calling test carries on without dereferencing an empty optional.
AirValues Convert(const char* line, double calm = 0.4) {
    std::string error;
    auto hour = ParseCsvHour(line, &error);
    EXPECT_TRUE(hour) << error;
    return hour ? ConvertHour(*hour, calm) : AirValues{};
}

TEST(AirHours, ConvertsOneHourToStoredValues) {
    // ppb are stored as they stand, CO in 0.1 ppm, wind speed in 0.1 m/s.
    AirValues v = Convert("1998-01-01 00:00:00,0.6,280,285,39,1,29,4.7225,3.3725,NA");
    // 4.7225 ppb rounds to 5.
    EXPECT_EQ(v.so2, 5);
    EXPECT_EQ(v.no, 246);  // 285 - 39
    EXPECT_EQ(v.no2, 39);
    EXPECT_EQ(v.nox, 285);
    // 3.3725 x 10 = 33.725, stored as 34.
    EXPECT_EQ(v.co, 34);
    EXPECT_EQ(v.o3, 1);
    EXPECT_EQ(v.spm, 29);
    EXPECT_EQ(v.ws, 6);
    EXPECT_EQ(v.wd, 12);  // 280 degrees: west
}

TEST(AirHours, CalmMissingPartsAndNegativeDifferences) {
    // 0.36 m/s is stored as 4, at the calm limit of 0.4 m/s: calm whatever the vane says.
    EXPECT_EQ(Convert("1998-01-20 23:00:00,0.36,350,299,44,2,49,11.6375,2.7325,NA").wd, 17);
    // Zero speed with no direction still gets the calm code, because calm is decided before the
    // direction is looked at.
    EXPECT_EQ(Convert("1998-01-21 01:00:00,0,NA,273,46,1,45,11.34667,2.166667,NA").wd, 17);
    // 0.48 m/s is stored as 5: a direction.
    EXPECT_EQ(Convert("1998-01-21 01:00:00,0.48,350,273,46,1,45,11,2,NA").wd, 16);
    // A lower calm speed of the station makes the same hour a direction.
    EXPECT_EQ(Convert("1998-01-20 23:00:00,0.36,350,299,44,2,49,11.6375,2.7325,NA", 0.2).wd, 16);
    // Without a speed the vane's direction is kept; without a direction and not calm it is missing.
    AirValues noSpeed = Convert("1998-01-08 10:00:00,NA,220,181,55,4,43,3.84,1.9675,NA");
    EXPECT_EQ(noSpeed.ws, kMissing);
    // 220 + 11.25 = 231.25, divided by 22.5 is 10.28: code 10.
    EXPECT_EQ(noSpeed.wd, 10);
    EXPECT_EQ(Convert("1998-03-30 07:00:00,4.8,NA,346,71,2,54,13.74,3.135,NA").wd, kMissing);
    // NOx without NO2: neither part is known, so NOx cannot be stored either.
    AirValues noxOnly = Convert("2000-05-26 08:00:00,5.76,170,282,NA,5,72,10.5875,3.5475,45");
    EXPECT_EQ(noxOnly.no, kMissing);
    EXPECT_EQ(noxOnly.no2, kMissing);
    EXPECT_EQ(noxOnly.nox, kMissing);
    // NO2 above NOx (instrument noise) gives a negative NO; NOx stays the sum.
    AirValues negative = Convert("2004-12-29 00:00:00,4.1,270,0,47,0,22,NA,0.6034483,12");
    // 0 - 47 = -47 is above the lower limit of -990, so it is stored as a measurement; the sum -47
    // + 47 then gives the 0 checked next.
    EXPECT_EQ(negative.no, -47);
    EXPECT_EQ(negative.nox, 0);
    EXPECT_EQ(negative.so2, kMissing);
}

// Writes a text to a file of its own in the temporary folder and removes it when the object goes,
// so the path is valid during the object's lifetime alone. Don't copy an object: both copies would
// name the same file, and the first one destroyed would delete it.
class TempFile {
public:
    explicit TempFile(const std::string& text)
        : path_(fs::temp_directory_path() /
                ("ambrix-sample-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++) + ".csv")) {
        // The unnamed stream closes at the end of this statement, so the text is on file before a
        // test opens it. Binary mode keeps the line ends as given.
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~TempFile() { fs::remove(path_); }
    const fs::path& path() const { return path_; }

private:
    // Together with the process number this keeps names apart, both for several files in one test
    // and for test processes running side by side.
    static inline int counter_ = 0;
    fs::path path_;
};

constexpr const char* kHeaderLine = "\"date\",\"ws\",\"wd\",\"nox\",\"no2\",\"o3\",\"pm10\",\"so2\",\"co\",\"pm25\"\n";

TEST(AirHours, SeriesPlacesHoursAcrossAMonthEnd) {
    TempFile file(std::string(kHeaderLine) +
                  "1998-01-31 22:00:00,2,90,20,10,1,2,3,0.4,NA\n"
                  "1998-01-31 23:00:00,3,180,30,10,1,2,3,0.4,NA\n");
    std::vector<CsvHour> hours;
    std::string error;
    ASSERT_TRUE(ReadCsvFile(file.path(), hours, &error)) << error;
    ASSERT_EQ(hours.size(), 2u);
    StationSeries s = BuildAirSeries(1, hours, 0.4);
    // The series starts on the first day of the month although the first row is from the 31st,
    // since whole months are covered.
    EXPECT_EQ(s.first(), (Date{1998, 1, 1}));
    EXPECT_EQ(s.last(), (Date{1998, 2, 28}));  // the last hour lies in February's file
    // The row stamped 22:00 lies in record 23: 2 m/s x 10 = 20.
    EXPECT_EQ(s.ValueAt(12, At(1998, 1, 31, 23)), 20);
    // The row stamped 23:00 has moved to hour 0 of 1 February; 180 degrees is code 8.
    EXPECT_EQ(s.ValueAt(13, At(1998, 2, 1, 0)), 8);
    // Item 3 is the difference of the two nitrogen columns, 30 - 10 = 20.
    EXPECT_EQ(s.ValueAt(3, At(1998, 2, 1, 0)), 20);
    // Record 22 would belong to a row stamped 21:00, which the file lacks; unfilled records read
    // as missing.
    EXPECT_EQ(s.ValueAt(12, At(1998, 1, 31, 22)), kMissing);
    EXPECT_EQ(s.ValueAt(12, At(1998, 1, 1, 0)), kMissing);
}

TEST(AirHours, RefusesAFileWithoutItsHeaderOrOutOfOrder) {
    std::vector<CsvHour> hours;
    std::string error;
    TempFile noHeader("1998-01-31 22:00:00,2,90,20,10,1,2,3,0.4,NA\n");
    EXPECT_FALSE(ReadCsvFile(noHeader.path(), hours, &error));
    EXPECT_NE(error.find("header"), std::string::npos);
    TempFile backwards(std::string(kHeaderLine) +
                       "1998-01-31 23:00:00,2,90,20,10,1,2,3,0.4,NA\n"
                       "1998-01-31 22:00:00,3,180,30,10,1,2,3,0.4,NA\n");
    EXPECT_FALSE(ReadCsvFile(backwards.path(), hours, &error));
    EXPECT_NE(error.find("line 3"), std::string::npos);
    // Three fields in place of ten: the reader has to add the line number to the reason it gets
    // from ParseCsvHour.
    TempFile badLine(std::string(kHeaderLine) + "1998-01-31 23:00:00,2,90\n");
    EXPECT_FALSE(ReadCsvFile(badLine.path(), hours, &error));
    EXPECT_NE(error.find("line 2"), std::string::npos);
}

}  // namespace
}  // namespace sample

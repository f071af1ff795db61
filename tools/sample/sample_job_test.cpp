// The sample job as the library reads it: the job file, the five stations,
// the tables, and the data files that sample_convert wrote, read back
// through the exports.
#include "sample_job.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "air_hours.h"
#include "air_instants.h"
#include "codec.h"
#include "library_state.h"
#include "list_column.h"
#include "numbers.h"
#include "road_table.h"
#include "table_files.h"
#include "text_utils.h"
#include "time_table.h"
#include "tovrin32.h"

namespace sample {
namespace {

namespace fs = std::filesystem;

// The tests read the committed sample folder in the source tree, and the generated data files in
// place beside it. The build supplies AMBRIX_SOURCE_DIR.
const fs::path kSample = fs::path(AMBRIX_SOURCE_DIR) / "sample";

// The library hands out its texts as CP932 bytes while this source is UTF-8, so expected strings
// are converted before a byte comparison.
std::string Sjis(const std::string& utf8) { return tovrin::Utf8ToCp932Lossy(utf8); }

// Binary mode keeps the CR LF pairs that the tests look for. A file that cannot be opened gives an
// empty string, so callers check for content first.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The file's lines without their CR LF ends; every line must have one.
std::vector<std::string> CrLfLines(const fs::path& p) {
    // "a\r\nb\r\n" gives "a" and "b": after the last pair start equals the size and the loop ends,
    // so no empty line is added at the end.
    const std::string bytes = ReadFile(p);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << p << ": a line without CR LF at byte " << start;
        // Without this break the loop would not end: npos + 2 wraps round to 1, and the search
        // would start again near the top of the file.
        if (end == std::string::npos) break;
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The sample job with its folders given as absolute paths, as a program
// started with the sample as its program folder writes them.
class SampleJob : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes that run side by side from overwriting or deleting
        // each other's job file.
        jobFile_ = fs::temp_directory_path() / ("ambrix-sample-job-" + std::to_string(::getpid()) + ".JOB");
        // Turns a subfolder into a quoted CP932 path with backslashes and one closing backslash.
        // For the empty name the path already ends in a separator, so no second one is added.
        auto folder = [](const char* sub) {
            std::string text = Sjis((kSample / sub).string());
            for (char& c : text)
                if (c == '/') c = '\\';
            // A path ending in a plain name such as "Data01" gets its backslash here, the form
            // that the committed job file's folders have too.
            if (text.back() != '\\') text += '\\';
            return "\"" + text + "\"";
        };
        // Writes job 0 as an empty entry and job 1 with six folders in the order work, base,
        // station, data, menu, format; station and data share Data01. The stream is a temporary,
        // so the file is flushed and closed at the end of this statement, before SetUp reads it.
        std::ofstream(jobFile_, std::ios::binary)
            << "0,\"\",\"\",\"\",0,0\r\n1,\"" << Sjis("観測業務1") << "\",#2005-06-30#,0,\"Administrator\",\"Sample\","
            << folder("Work01") << "," << folder("") << "," << folder("Data01") << "," << folder("Data01") << ","
            << folder("Window") << "," << folder("Format") << "\r\n";
    }
    static void TearDownTestSuite() { fs::remove(jobFile_); }
    // The library keeps one current job for the whole process. Loading it again before each test
    // undoes what a test such as the next one leaves behind when it reads another job file.
    void SetUp() override { ASSERT_EQ(JobCtlReadA(1, jobFile_.c_str()), 0); }

    static inline fs::path jobFile_;
};

TEST_F(SampleJob, CommittedJobFileIsTheDefaultJobInTheProgramFolder) {
    // Replaces the job that SetUp loaded. The folders of this file are relative, so they are
    // compared as text here and not opened.
    ASSERT_EQ(JobCtlReadA(1, (kSample / "MASTER.JOB").c_str()), 0);
    const tovrin::JobCtlRecord& job = tovrin::State().job;
    EXPECT_STREQ(job.name, Sjis("観測業務1").c_str());
    EXPECT_EQ(job.mode, 2.0);  // the memo "Sample" has no leading asterisk
    EXPECT_STREQ(job.workFolder, ".\\Work01\\");
    EXPECT_STREQ(job.baseFolder, ".\\");
    EXPECT_STREQ(job.stationFolder, ".\\Data01\\");
    EXPECT_STREQ(job.dataFolder, ".\\Data01\\");
    EXPECT_STREQ(job.menuFolder, ".\\Window\\");
    EXPECT_STREQ(job.formatFolder, ".\\Format\\");
    // The folders are looked up under kSample, which makes the result independent of the directory
    // the test program is started from.
    for (const char* sub : {"Work01", "Data01", "Window", "Format"})
        EXPECT_TRUE(fs::is_directory(kSample / sub)) << sub;
}

TEST_F(SampleJob, TextFilesAreCp932WithCrLf) {
    for (const char* name : {"MASTER.JOB", "List.opt", "Work01/ItemNo.txt", "Work01/Item.tbt", "Work01/Road.tbt",
                             "Work01/Scale.opt", "Data01/Time.tbt", "Data01/Calender.tbt", "Data01/Scale.tbt",
                             "Data01/CONTROL.01", "Data01/CONTROL.02", "Data01/CONTROL.03",
                             "Data01/CONTROL.04", "Data01/CONTROL.05", "Data01/CONTROL.06", "Data01/CONTROL.07"}) {
        const std::string bytes = ReadFile(kSample / name);
        // Has to be an assertion: for an empty file size() - 2 below would wrap to a huge position
        // and substr would throw.
        ASSERT_FALSE(bytes.empty()) << name;
        // The strict conversion returns no value for bytes that are not valid CP932, unlike the
        // lossy one used for expected strings.
        EXPECT_TRUE(tovrin::Cp932ToUtf8(bytes).has_value()) << name;
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << name;
        size_t lf = 0, crlf = 0;
        // Counts line feeds and those with a carriage return before them. "a\r\nb\n" gives 2 and 1
        // and fails; equal counts mean no bare line feed.
        for (size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\n') ++lf, crlf += i > 0 && bytes[i - 1] == '\r';
        EXPECT_EQ(lf, crlf) << name;
    }
}

TEST_F(SampleJob, StationTableLoadsSevenStations) {
    ASSERT_EQ(GetStationNumberA(), 7);
    // One row per station, in station order. An empty schedule row means that the station does not
    // measure that category, and -1 that it has no environmental standard class.
    struct Expected {
        const char* name;
        const char* shortName;
        int16_t year, month, day;
        double calm;
        int16_t schedule[5][4];  // air, noise, low frequency, vibration, water
        int16_t noiseStandard, noisePoints, waterStandard;
        const char* point1;
    } expected[] = {
        {"マリルボーン道路", "マリルボーン", 1998, 1, 1, 0.4, {{6, 0, 10, 10}, {}, {}, {}, {}}, -1, 0, -1, ""},
        {"青葉通り騒音局",
         "青葉騒音",
         1998,
         1,
         1,
         0.4,
         {{}, {6, 0, 10, 10}, {}, {}, {0, 0, 0, 10}},
         6,
         1,
         -1,
         "道路端"},
        {"緑川水質局", "緑川", 1998, 4, 1, 0.4, {{}, {}, {}, {}, {6, 0, 10, 10}}, -1, 0, 1, ""},
        {"青葉台一般環境局", "青葉台", 2002, 4, 1, 0.4, {{6, 0, 10, 10}, {}, {}, {}, {}}, -1, 0, -1, ""},
        {"青葉通り振動局", "青葉振動", 2003, 1, 1, 0.4, {{}, {}, {1, 0, 10}, {1, 0, 10}, {}}, -1, 0, -1, ""},
        {"白石通り騒音局",
         "白石騒音",
         2002,
         4,
         1,
         0.4,
         {{}, {6, 0, 10, 10}, {1, 0, 10}, {1, 0, 10}, {0, 0, 0, 10}},
         5,
         1,
         -1,
         "道路端"},
        {"青葉川水質局", "青葉川", 2002, 4, 1, 0.4, {{}, {}, {}, {}, {6, 0, 10, 10}}, -1, 0, 1, ""},
    };
    for (int station = 1; station <= 7; ++station) {
        SCOPED_TRACE(station);
        const Expected& e = expected[station - 1];
        // Declared inside the loop so that a field the call leaves unwritten shows as zero and not
        // as the previous station's value.
        StationRecord r{};
        char t[10][40] = {};
        ASSERT_EQ(ReadStaDataA(station, &r, t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9]), 0);
        EXPECT_EQ(r.version, 2.0);
        EXPECT_STREQ(t[0], Sjis(e.name).c_str());
        EXPECT_STREQ(t[1], Sjis(e.shortName).c_str());
        // Of the ten texts three are compared: the name, the short name and, at index 7, the first
        // noise measuring point, which is empty for stations without one.
        EXPECT_STREQ(t[7], Sjis(e.point1).c_str());
        EXPECT_EQ(r.stationNumber, station);
        EXPECT_EQ(r.startYear, e.year);
        EXPECT_EQ(r.startMonth, e.month);
        EXPECT_EQ(r.startDay, e.day);
        EXPECT_EQ(r.startHour, 0);
        EXPECT_DOUBLE_EQ(r.calmWindSpeed, e.calm);
        EXPECT_EQ(r.schedules[0][0], e.schedule[0][0]);
        // Rows of the schedule are categories in the order given in the struct above; the first
        // number of a row is its count of instantaneous values.
        for (int k = 0; k < 5; ++k)
            for (int j = 0; j < 3; ++j) EXPECT_EQ(r.schedules[k][j], e.schedule[k][j]) << k << "," << j;
        EXPECT_EQ(r.noiseEnvironmentalStandard, e.noiseStandard);
        EXPECT_EQ(r.noisePointCount, e.noisePoints);
        EXPECT_EQ(r.waterEnvironmentalStandard, e.waterStandard);
    }
    StationRecord water{};
    // The text buffers may be null when just the record is wanted.
    ASSERT_EQ(ReadStaDataA(3, &water, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr),
              0);
    EXPECT_DOUBLE_EQ(water.waterDepth, 2.5);
    // Nine numbers per formula, as FormulaOf takes them: four for the lower branch, the threshold,
    // four for the upper. The threshold is therefore element 4, which the second loop of each pair
    // reads as 4 + 0.
    const double ss[9] = {1.2, 0.0, 0.0, 1.0, 50.0, 1.5, 0.0, -15.0, 1.0};
    const double flow[9] = {12.0, -0.2, 0.0, 1.8, 2.0, 15.0, -0.3, -4.4, 1.8};
    for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(water.ssCoefficients1[k], ss[k]);
    for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(water.ssCoefficients2[k], ss[4 + k]);
    for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(water.flowCoefficients1[k], flow[k]);
    for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(water.flowCoefficients2[k], flow[4 + k]);
    // The tributary's formulas are its own, each continuous at its threshold.
    StationRecord tributary{};
    ASSERT_EQ(ReadStaDataA(7, &tributary, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr),
              0);
    EXPECT_DOUBLE_EQ(tributary.waterDepth, 2.0);
    // At the threshold of 40 the lower branch gives 1.0 * 40 = 40 and the upper 1.3 * 40 - 12 =
    // 40.
    const double ss7[9] = {1.0, 0.0, 0.0, 1.0, 40.0, 1.3, 0.0, -12.0, 1.0};
    const double flow7[9] = {5.0, -0.2, 0.0, 1.8, 2.0, 6.0, -0.3, -1.211, 1.8};
    for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(tributary.ssCoefficients1[k], ss7[k]);
    for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(tributary.ssCoefficients2[k], ss7[4 + k]);
    for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(tributary.flowCoefficients1[k], flow7[k]);
    for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(tributary.flowCoefficients2[k], flow7[4 + k]);
}

// Makes a key for a single day of station 1, with the end equal to the start. The categories used
// in these tests are 0 air, 1 noise, 2 weather, 3 vibration, 4 low-frequency sound and 5 water.
// Callers that need another station, kind or a longer period change the fields afterwards.
DataKey KeyOf(int16_t category, int y = 2004, int m = 6, int d = 1) {
    DataKey key{};
    key.station = 1;
    key.category = category;
    key.kind = 1;
    key.startYear = static_cast<int16_t>(y), key.startMonth = static_cast<int16_t>(m),
    key.startDay = static_cast<int16_t>(d);
    key.endYear = key.startYear, key.endMonth = key.startMonth, key.endDay = key.startDay;
    return key;
}

TEST_F(SampleJob, AirStandardsFromTheLimitTable) {
    struct Case {
        // A limit of -1 means that the item has none in that place. NO2 has a zone instead of one
        // value, so it fills places 1 and 3 with the lower and upper end.
        int item;
        std::array<double, 4> limits;
        const char* why;
    } cases[] = {
        {1, {0.1, 0.04, -1, -1}, "SO2: hourly 0.1 ppm, daily mean 0.04 ppm"},
        {4, {-1, 0.04, -1, 0.06}, "NO2: the daily mean zone 0.04 to 0.06 ppm"},
        {6, {20, 10, -1, -1}, "CO: 8-hour mean 20 ppm, daily mean 10 ppm"},
        {9, {0.06, -1, -1, -1}, "Ox: hourly 0.06 ppm"},
        {10, {0.06, -1, -1, -1}, "ozone measured in place of Ox"},
        {11, {0.2, 0.1, -1, -1}, "SPM: hourly 0.20, daily mean 0.10 mg/m3"},
        {3, {-1, -1, -1, -1}, "NO has no standard"},
    };
    const DataKey key = KeyOf(0);
    for (const Case& c : cases) {
        // Starts from zeros, which differ from -1, so a place that the call does not write cannot
        // pass as "no limit".
        double out[4] = {0, 0, 0, 0};
        ASSERT_EQ(ReadLimitA(&key, c.item, 0, 0, out), 0);
        for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(out[k], c.limits[k]) << c.why << ", limit " << k;
    }
}

TEST_F(SampleJob, WaterNoiseAndLevelLimitRows) {
    // pH 6.5 to 8.5 and BOD 2 mg/l for class A rivers, station 3's class.
    double ph[4] = {}, bod[4] = {}, ss[4] = {};
    // For water the third argument of ReadLimitA is the river class: 1 is class A, as in station
    // 3's control file, and 5 is class E.
    DataKey water = KeyOf(5);
    ASSERT_EQ(ReadLimitA(&water, 1001, 1, 0, ph), 0);
    EXPECT_DOUBLE_EQ(ph[0], 6.5);
    EXPECT_DOUBLE_EQ(ph[1], 8.5);
    ASSERT_EQ(ReadLimitA(&water, 1007, 1, 0, bod), 0);
    EXPECT_DOUBLE_EQ(bod[0], 2.0);
    ASSERT_EQ(ReadLimitA(&water, 1004, 5, 0, ss), 0);
    EXPECT_DOUBLE_EQ(ss[0], -1.0);  // class E has no SS value

    // Every noise, vibration and low-frequency section of the header finds
    // its block: station 2's environmental class 6 and request class 5.
    struct Case {
        // The two words are the class numbers looked up in the header: the first for the
        // environmental standard, the second for the request or regulation value. A word of -1
        // means that the section has no environmental standard, so its mode-0 values stay at -999.
        int16_t category;
        int32_t section, word0, word1;
        int32_t count;
        std::array<int32_t, 4> second;  // mode-1 values
        std::array<int32_t, 2> first;   // mode-0 values (environmental standard)
        const char* area;
    } cases[] = {
        {1, 0, 6, 5, 2, {75, 70, -999, -999}, {70, 65}, "幹線道路近接区域"},
        {1, 1, -1, 3, 4, {65, 70, 65, 55}, {-999, -999}, "第４種区域"},
        {1, 2, -1, 3, 4, {60, 65, 60, 55}, {-999, -999}, "第４種区域"},
        {1, 3, -1, 0, 2, {65, 60, -999, -999}, {-999, -999}, "管理目標"},
        {3, 0, -1, 1, 2, {70, 65, -999, -999}, {-999, -999}, "第２種区域"},
        {3, 3, -1, 0, 2, {60, 55, -999, -999}, {-999, -999}, "管理目標"},
        {4, 0, -1, 0, 4, {92, 92, 92, 92}, {-999, -999}, "管理目標"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.category) + "/" + std::to_string(c.section));
        tovrin::ListColumn r;
        r.category = c.category;
        r.section = c.section;
        // Each category keeps its class words in an array of its own, so the words must go into
        // the one that matches r.category.
        int32_t* words = c.category == 1 ? r.noiseClass : c.category == 3 ? r.vibrationClass : r.lowFrequencyClass;
        words[0] = c.word0;
        words[1] = c.word1;
        std::string area;
        // Asserted, since the checks below read what this call puts into r and area.
        ASSERT_EQ(tovrin::LoadRoadLimitRow(r, 1, 0, &area), 0);
        EXPECT_EQ(area, Sjis(c.area));
        EXPECT_EQ(r.count, c.count);
        // The places after the row's count must hold -999. The first case has two values, so it
        // expects 75, 70, -999, -999; the four-band cases fill every place.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(r.limitPairs[k][1], c.second[k]) << k;
        for (int k = 0; k < 2; ++k) EXPECT_EQ(r.limitPairs[k][0], c.first[k]) << k;
    }
}

TEST_F(SampleJob, TimeBandsOfEveryCategory) {
    struct Case {
        // A band is a start hour and an end hour. An end below its start runs past midnight: {22,
        // 6} is the night from 22:00 to 6:00.
        int16_t category;
        int32_t section, secondWord, count;
        std::vector<std::pair<int32_t, int32_t>> bands;  // N, V, S
    } cases[] = {
        {1, 0, 0, 2, {{6, 22}, {22, 6}}},
        {1, 1, 0, 4, {{6, 8}, {8, 19}, {19, 22}, {22, 6}}},
        {1, 3, 0, 2, {{6, 22}, {22, 6}}},
        {4, 0, 0, 4, {{6, 8}, {8, 19}, {19, 22}, {22, 6}}},
        {3, 0, 0, 2, {{8, 19}, {19, 8}}},
        // The vibration regulation's two day/night pairs, by area class.
        {3, 1, 0, 2, {{8, 19}, {19, 8}}},
        {3, 1, 1, 2, {{8, 20}, {20, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.category) + "/" + std::to_string(c.section) + "/" + std::to_string(c.secondWord));
        tovrin::ListColumn r;
        r.category = c.category;
        r.section = c.section;
        // Sets the second class word in all three arrays, so one line serves every category. It
        // decides the result for the vibration regulation: word 0 gives a day of 8 to 19, word 1
        // of 8 to 20.
        r.noiseClass[1] = r.vibrationClass[1] = r.lowFrequencyClass[1] = c.secondWord;
        tovrin::LoadTermBands(r);
        // The count is asserted before the bands are compared one by one.
        ASSERT_EQ(r.count, c.count);
        for (size_t b = 0; b < c.bands.size(); ++b) {
            EXPECT_EQ(r.bandPairs[b][0], c.bands[b].first) << b;
            EXPECT_EQ(r.bandPairs[b][1], c.bands[b].second) << b;
        }
    }
    // Air: the daytime of every month; weather: the daylight of each month.
    int32_t starts[12], ends[12];
    // These two categories return twelve monthly values through arrays owned by the caller, not
    // through bandPairs, so both pointers must be set before LoadTermBands is called.
    for (int16_t category : {int16_t{0}, int16_t{2}}) {
        tovrin::ListColumn r;
        r.category = category;
        r.bandStarts = starts;
        r.bandEnds = ends;
        tovrin::LoadTermBands(r);
        ASSERT_EQ(r.count, 12) << category;
        // Index 0 is January and index 5 is June: air's day starts at 6 in January and ends at 20
        // in June, the weather's at 7 and 19.
        EXPECT_EQ(starts[0], category == 0 ? 6 : 7);
        EXPECT_EQ(ends[5], category == 0 ? 20 : 19);
    }
}

TEST_F(SampleJob, NationalHolidays) {
    // Rules that changed are tested on both sides of the change. The mode widens what counts: 0
    // takes listed holidays, 1 also finds a Sunday, 2 a substitute Monday. For example, 23
    // November 2003 was a holiday on a Sunday, so the 24th gives 0 in mode 0 and 1 in mode 2.
    struct Case {
        int y, m, d, mode, expected;
        const char* why;
    } cases[] = {
        {1999, 1, 15, 0, 1, "Coming of Age Day on the 15th until 1999"},
        {2000, 1, 15, 0, 0, "no longer from 2000"},
        {2000, 1, 10, 0, 1, "second Monday of January 2000"},
        {2001, 10, 8, 0, 1, "Sports Day, second Monday of October"},
        {2003, 7, 21, 0, 1, "Marine Day, third Monday of July from 2003"},
        {2002, 7, 20, 0, 1, "on the 20th before"},
        {2003, 9, 15, 0, 1, "Respect for the Aged Day, third Monday"},
        {2005, 9, 19, 0, 1, "third Monday of September 2005"},
        {2004, 3, 20, 0, 1, "vernal equinox 2004"},
        {2003, 3, 21, 0, 1, "vernal equinox 2003"},
        {2004, 3, 21, 0, 0, "a Sunday, not a holiday itself"},
        {2004, 3, 21, 1, 1, "but a Sunday"},
        {2005, 9, 23, 0, 1, "autumnal equinox 2005"},
        {2012, 9, 22, 0, 1, "autumnal equinox 2012"},
        {2009, 9, 22, 0, 1, "a day between two holidays"},
        {2008, 5, 6, 0, 1, "substitute day on a Tuesday"},
        {2003, 11, 24, 0, 0, "the Monday after a Sunday holiday is not listed"},
        {2003, 11, 24, 2, 1, "it is found as a substitute Monday"},
        {2001, 12, 23, 0, 1, "the Emperor's Birthday until 2018"},
        {2019, 12, 23, 0, 0, "not after"},
        {2020, 7, 24, 0, 1, "the moved Sports Day of 2020"},
        {2020, 10, 12, 0, 0, "second Monday of October 2020: moved away"},
        {2004, 5, 4, 0, 1, "4 May"},
        {2000, 1, 11, 3, 0, "an ordinary Tuesday"},
    };
    // The reason is printed with a failure, since the date alone does not tell which rule broke.
    for (const Case& c : cases) EXPECT_EQ(HorydayA(c.y, c.m, c.d, c.mode), c.expected) << c.why;
}

TEST_F(SampleJob, ItemTablesAndOptionFiles) {
    // Opens both tables through the library's own lookup, which finds them by way of the job's
    // folders; the rest of the test reads the files directly.
    EXPECT_NE(tovrin::OpenTableFile(tovrin::kItemTable), nullptr);
    EXPECT_NE(tovrin::OpenTableFile(tovrin::kScaleOptions), nullptr);

    // ItemNo.txt: count, group flags (all five groups present: station 5
    // measures vibration and low-frequency sound), the numbers, the names.
    auto itemNo = CrLfLines(kSample / "Work01/ItemNo.txt");
    // The first three lines are read or skipped by index, so they must exist before the count is
    // parsed.
    ASSERT_GE(itemNo.size(), 3u);
    const size_t n = static_cast<size_t>(std::stoi(itemNo[0]));
    // With n items the numbers stand at indexes 3 to n + 2 and the names at n + 4 to 2n + 3, which
    // makes 2n + 4 lines. For n = 10 that is 3 to 12, 14 to 23 and 24 lines.
    ASSERT_EQ(itemNo.size(), 2 * n + 4);
    EXPECT_EQ(itemNo[1], "11111");
    std::map<int, std::string> names;
    for (size_t i = 0; i < n; ++i) names[std::stoi(itemNo[3 + i])] = itemNo[4 + n + i];
    EXPECT_EQ(names[4], Sjis("二酸化窒素"));
    EXPECT_EQ(names[33], Sjis("騒音1"));
    EXPECT_EQ(names[1010], Sjis("水位"));
    EXPECT_EQ(names[533], Sjis("振動"));
    EXPECT_EQ(names[333], Sjis("低周波空気振動"));
    for (int item : {1, 3, 4, 5, 6, 10, 11, 12, 13, 33, 333, 533, 1001, 1012}) EXPECT_TRUE(names.count(item)) << item;

    // Item.tbt: a heading, then rows by position in fixed byte columns; the
    // analysis program finds an item's row from its code.
    auto items = CrLfLines(kSample / "Work01/Item.tbt");
    // Rows up to 91 are addressed directly below, so a shorter file has to stop the test here.
    ASSERT_GE(items.size(), 99u);
    auto row = [&](size_t r) { return items[r]; };
    // Cuts a field out by byte position and trims its blanks. Bytes 15 to 29 hold the unit for the
    // day view, bytes 64 to 76 the one for the change charts.
    auto unit = [&](size_t r, size_t from, size_t n2) {
        return std::string(tovrin::TrimBlanks(row(r).substr(from, n2)));
    };
    // The last unit field starts at 64 and is 13 bytes long, which gives the row length of 77. Row
    // 0 is the heading and is left out.
    for (size_t r = 1; r < items.size(); ++r) EXPECT_EQ(row(r).size(), 77u) << r;
    EXPECT_EQ(tovrin::ParseInt(row(1).substr(0, 5)), 1);
    EXPECT_EQ(unit(1, 15, 15), "(ppb)");  // SO2 as stored, in the day view
    EXPECT_EQ(unit(1, 64, 13), "(ppm)");  // and in the change charts
    // CO is stored times ten, so its day-view unit is a tenth of a ppm: a stored 34 is 3.4 ppm.
    EXPECT_EQ(unit(6, 15, 15), "(0.1ppm)");
    EXPECT_EQ(tovrin::ParseInt(row(33).substr(0, 5)), 33);
    // From here on a row's position is no longer its code: 133 stands in row 43, 333 in row 63,
    // 533 in row 73 and 1001 in row 80. A row inserted or removed would shift every one after it.
    EXPECT_EQ(tovrin::ParseInt(row(43).substr(0, 5)), 133);
    // The rows of low-frequency sound and vibration, with their units.
    EXPECT_EQ(tovrin::ParseInt(row(63).substr(0, 5)), 333);
    EXPECT_EQ(tovrin::ParseInt(row(73).substr(0, 5)), 533);
    for (size_t r : {63u, 73u}) {
        EXPECT_EQ(unit(r, 15, 15), "(dB)") << r;
        EXPECT_EQ(unit(r, 64, 13), "(dB)") << r;
    }
    // Codes 1001 to 1012 span rows 80 to 91, twelve rows for twelve codes.
    EXPECT_EQ(tovrin::ParseInt(row(80).substr(0, 5)), 1001);
    EXPECT_EQ(tovrin::ParseInt(row(91).substr(0, 5)), 1012);
    EXPECT_EQ(unit(90, 15, 15), "(m3/s)");

    // Scale.opt: 92 lines of six numbers and a label, each the numbers of a
    // choice of Scale.tbt for the scale code that the line belongs to.
    std::multimap<int, std::vector<double>> choices;
    auto table = CrLfLines(kSample / "Data01/Scale.tbt");
    // Skips the heading. A scale code can have several rows, one for each choice, hence the
    // multimap.
    for (size_t i = 1; i < table.size(); ++i) {
        std::vector<double> v;
        // Six fields of ten bytes follow the five-byte code, at 5, 15, 25, 35, 45 and 55. A field
        // beyond the end of a short row counts as 0.
        for (size_t f = 5; f < 65; f += 10)
            v.push_back(f < table[i].size() ? tovrin::ParseRealOr(table[i].substr(f, 10), 0) : 0);
        choices.emplace(static_cast<int>(*tovrin::ParseInt(table[i].substr(0, 5))), v);
    }
    std::vector<int> codes;
    for (int i = 0; i <= 12; ++i) codes.push_back(i);
    for (int i = 100; i <= 112; ++i) codes.push_back(i);
    for (int i = 300; i <= 312; ++i) codes.push_back(i);  // wind-rose maxima
    for (int i = 200; i <= 212; ++i) codes.push_back(i);  // high-value thresholds
    for (int i = 13; i <= 18; ++i) codes.push_back(i);
    for (int c : {1002, 1000, 1001, 1003, 1004, 1005, 1100, 1200}) codes.push_back(c);
    for (int i = 400; i <= 411; ++i) codes.push_back(i);
    for (int i = 500; i <= 511; ++i) codes.push_back(i);
    codes.push_back(600);
    codes.push_back(601);
    auto scale = CrLfLines(kSample / "Work01/Scale.opt");
    // Asserted because the loop below indexes scale and codes side by side up to 92.
    ASSERT_EQ(scale.size(), 92u);
    for (size_t i = 0; i < 92; ++i) {
        std::string_view texts[7];
        double values[7];
        // Splits a line into seven fields, each as text and as a number. The seventh is the label,
        // which must still carry its opening quote.
        auto rest = tovrin::SplitCsvLine(scale[i], texts, values, 7);
        EXPECT_FALSE(texts[6].empty()) << "line " << i + 1;
        EXPECT_EQ(texts[6].front(), '"') << "line " << i + 1;
        (void)rest;
        bool found = false;
        // A code that is absent from Scale.tbt gives an empty range, so found stays false and the
        // line is reported.
        auto [from, to] = choices.equal_range(codes[i]);
        // Compares the six numbers of a choice with the first six values; the label's place is not
        // touched. Exact equality is right here because both sides are parsed from decimal text
        // and not calculated.
        for (auto it = from; it != to; ++it) found = found || std::equal(it->second.begin(), it->second.end(), values);
        EXPECT_TRUE(found) << "line " << i + 1 << " is no choice of scale code " << codes[i];
    }

    // The master List.opt: 928 lines with the calm speed and the data kind.
    auto list = CrLfLines(kSample / "List.opt");
    // Indexes count from zero: list[9] is the tenth line and list[927] the last one.
    ASSERT_EQ(list.size(), 928u);
    EXPECT_EQ(list[9], "0.4");
    EXPECT_EQ(list[14], "1");
    EXPECT_EQ(list[925], "0");                      // no own station sets
    EXPECT_EQ(list[926], "1,0,0,0,0,0,0,0,0,0,0");  // set 0: station 1
    EXPECT_EQ(list[927], "0");                      // no text conditions
}

// ---------------------------------------------------------------- data files

// The data files exist and were made by the current converter; a test that
// needs them skips (no data) or fails (stale data) otherwise.
::testing::AssertionResult DataReady() {
    // sample_convert removes the stamp before it touches the data and writes it again as its last
    // step, so a stamp that is present belongs to a run that reached its end.
    std::ifstream in(kSample / "Data01" / kStampFile);
    if (!in) return ::testing::AssertionFailure() << "no data";
    std::string stamp;
    // Reads without the line feed that sample_convert puts after the version, so the text can be
    // compared with the constant directly.
    std::getline(in, stamp);
    if (stamp != kSampleDataVersion)
        return ::testing::AssertionFailure() << "the sample data are stale (\"" << stamp << "\"): run scripts/setup";
    return ::testing::AssertionSuccess();
}

// A macro because GTEST_SKIP and ASSERT_TRUE return from the function they stand in; inside a
// helper function they would leave the helper and the test would run on. The stamp is looked for
// first, so missing data skip the test and outdated data fail it.
#define REQUIRE_SAMPLE_DATA()                                                       \
    do {                                                                            \
        if (!fs::exists(kSample / "Data01" / kStampFile))                           \
            GTEST_SKIP() << "the sample data are not generated: run scripts/setup"; \
        ASSERT_TRUE(DataReady());                                                   \
    } while (0)

// The category stays 0 for noise and water stations too, since the reads that use this key name
// the item by its code.
DataKey DayKey(int station, int kind, int y, int m, int d) {
    DataKey key = KeyOf(0, y, m, d);
    key.station = static_cast<int16_t>(station);
    key.kind = static_cast<int16_t>(kind);
    return key;
}

// Hours picked across the source file, each with the values a person worked
// out from the line: ppb as they stand, CO x 10, wind speed x 10, the
// direction as its 16-point code (17 calm at 0.4 m/s or less), NO = NOx -
// NO2, and the record one hour after the stamp.
struct Pick {
    // The line's fields after the stamp are wind speed, wind direction, NOx, NO2, O3, PM10, SO2
    // and CO, then one that has no item here. The values are in the order of kAirItems, which is
    // not the order of the line.
    const char* line;
    int y, m, d, h;  // the record
    // items 1 SO2, 3 NO, 4 NO2, 5 NOx, 6 CO, 10 O3, 11 SPM (PM10), 12 WS, 13 WD
    std::array<int16_t, 9> values;
};
// The stored mark for a missing value; the text "NA" in a source line becomes this number.
constexpr int16_t NA = -999;
// In the first line CO 3.3725 becomes 33.7 and rounds to 34, NO is 285 - 39 = 246, and 280 degrees
// / 22.5 = 12.4 gives code 12. Others cover edges: a stamp of 23:00 moves to hour 0 of the next
// day, month or year; a wind of 0.36 m/s turns the direction into 17; a missing NO2 makes NO and
// NOx missing too, even though NOx was given; and NOx 0 with NO2 47 keeps NO at -47.
const Pick kPicks[] = {
    {"1998-01-01 00:00:00,0.6,280,285,39,1,29,4.7225,3.3725,NA", 1998, 1, 1, 1, {5, 246, 39, 285, 34, 1, 29, 6, 12}},
    {"1998-01-01 01:00:00,2.16,230,NA,NA,NA,37,NA,NA,NA", 1998, 1, 1, 2, {NA, NA, NA, NA, NA, NA, 37, 22, 10}},
    {"1998-01-08 10:00:00,NA,220,181,55,4,43,3.84,1.9675,NA", 1998, 1, 8, 11, {4, 126, 55, 181, 20, 4, 43, NA, 10}},
    {"1998-01-20 23:00:00,0.36,350,299,44,2,49,11.6375,2.7325,NA",
     1998,
     1,
     21,
     0,
     {12, 255, 44, 299, 27, 2, 49, 4, 17}},
    {"1998-01-21 01:00:00,0,0,273,46,1,45,11.34667,2.166667,NA", 1998, 1, 21, 2, {11, 227, 46, 273, 22, 1, 45, 0, 17}},
    {"1998-01-31 23:00:00,2.4,90,244,55,3,30,8.8875,2.215,NA", 1998, 2, 1, 0, {9, 189, 55, 244, 22, 3, 30, 24, 4}},
    {"1999-12-31 23:00:00,3.24,200,181,37,NA,28,3.4825,1.775,22", 2000, 1, 1, 0, {3, 144, 37, 181, 18, NA, 28, 32, 9}},
    {"2000-02-28 23:00:00,6.96,200,188,49,5,32,4.715,2.315,14", 2000, 2, 29, 0, {5, 139, 49, 188, 23, 5, 32, 70, 9}},
    {"2000-02-29 12:00:00,9,220,583,104,4,64,12.655,4.9825,47",
     2000,
     2,
     29,
     13,
     {13, 479, 104, 583, 50, 4, 64, 90, 10}},
    {"2000-02-29 23:00:00,6.96,250,134,40,3,24,4.8375,1.8975,17", 2000, 3, 1, 0, {5, 94, 40, 134, 19, 3, 24, 70, 11}},
    {"2000-05-26 08:00:00,5.76,170,282,NA,5,72,10.5875,3.5475,45", 2000, 5, 26, 9, {11, NA, NA, NA, 35, 5, 72, 58, 8}},
    {"2003-12-31 23:00:00,4.1,160,120,44,2,25,2.75,1.125,15", 2004, 1, 1, 0, {3, 76, 44, 120, 11, 2, 25, 41, 7}},
    {"2004-02-29 00:00:00,2.6,330,34,22,20,12,7.5,0.5172414,8", 2004, 2, 29, 1, {8, 12, 22, 34, 5, 20, 12, 26, 15}},
    {"2004-02-29 23:00:00,2.1,30,77,43,3,22,1.5,0.862069,16", 2004, 3, 1, 0, {2, 34, 43, 77, 9, 3, 22, 21, 1}},
    {"2004-12-29 00:00:00,4.1,270,0,47,0,22,NA,0.6034483,12", 2004, 12, 29, 1, {NA, -47, 47, 0, 6, 0, 22, 41, 12}},
    {"2005-06-23 12:00:00,3.1,220,287,119,17,55,NA,1.293103,35",
     2005,
     6,
     23,
     13,
     {NA, 168, 119, 287, 13, 17, 55, 31, 10}},
};

// Needs no job and no data files, as the calm speed is passed in. When this test passes and the
// read-back test below fails, the trouble lies in writing or reading and not in the conversion.
TEST(AirPicks, LinesConvertToTheWorkedOutValues) {
    for (const Pick& p : kPicks) {
        std::string error;
        auto hour = ParseCsvHour(p.line, &error);
        ASSERT_TRUE(hour) << error;
        EXPECT_EQ(RecordOfStampedHour(hour->stamp), (HourStamp{{p.y, p.m, p.d}, p.h})) << p.line;
        const AirValues v = ConvertHour(*hour, 0.4);
        // The index k ties kAirItems to the values of a pick, so a change to the order or content
        // of kAirItems requires new picks.
        for (size_t k = 0; k < kAirItems.size(); ++k)
            EXPECT_EQ(v.ByItem(kAirItems[k]), p.values[k]) << p.line << ", item " << kAirItems[k];
    }
}

// Takes the same picks through the files: what sample_convert wrote must come back through the
// export, in the preliminary and in the confirmed copy.
TEST_F(SampleJob, RealHoursReadBackFromBothKinds) {
    REQUIRE_SAMPLE_DATA();
    for (const Pick& p : kPicks) {
        for (int kind : {0, 1}) {
            const DataKey key = DayKey(1, kind, p.y, p.m, p.d);
            for (size_t k = 0; k < kAirItems.size(); ++k) {
                // One day has 24 values, indexed by record hour 0 to 23. Hour 0 holds the interval
                // that ended at midnight, so a 23:00 stamp is found under the following date.
                int16_t day[24];
                ASSERT_EQ(ReadDBSinceA(day, kAirItems[k], &key), 0) << p.line;
                EXPECT_EQ(day[p.h], p.values[k]) << p.line << ", kind " << kind << ", item " << kAirItems[k];
            }
        }
    }
}

TEST_F(SampleJob, RealHoursAtTheEdgesOfTheData) {
    REQUIRE_SAMPLE_DATA();
    // Nothing before the first stamped hour and after the last one.
    int16_t value = 0;
    // The first stamp, 00:00 on 1 January 1998, is recorded as hour 1, which leaves hour 0 of that
    // day missing. value starts at 0, so the -999 must come from the call.
    DataKey first = DayKey(1, 1, 1998, 1, 1);
    ASSERT_EQ(ReadDBTimeA(&value, 4, &first, 0), 0);
    EXPECT_EQ(value, NA);
    // The last stamp is 12:00 on 23 June 2005, recorded as hour 13. Hour 14 lies in a month whose
    // file exists but has no measurement.
    DataKey last = DayKey(1, 1, 2005, 6, 23);
    ASSERT_EQ(ReadDBTimeA(&value, 4, &last, 13), 0);
    EXPECT_EQ(value, 119);
    ASSERT_EQ(ReadDBTimeA(&value, 4, &last, 14), 0);
    EXPECT_EQ(value, NA);
    // The hour that ends a year is hour 24 of 31 December, read from the
    // next year's January file.
    DataKey yearEnd = DayKey(1, 1, 1999, 12, 31);
    ASSERT_EQ(ReadDBTimeA(&value, 4, &yearEnd, 24), 0);
    // This is the NO2 value of the pick stamped 1999-12-31 23:00.
    EXPECT_EQ(value, 37);
    // A display day of 29 February 2000: hours 1 to 24, hour 24 from March.
    DataKey leap = DayKey(1, 1, 2000, 2, 29);
    int16_t display[25];
    // A display day runs from hour 1 to hour 24, so index i holds hour i + 1, unlike the arrays of
    // ReadDBSinceA, where the index is the hour.
    ASSERT_EQ(ReadDSPDayA(display, 4, &leap), 0);
    EXPECT_EQ(display[12], 104);  // hour 13
    EXPECT_EQ(display[23], 40);   // hour 24 = 1 March hour 0
    // NOx reads as the sum of its parts, and the calm hour's direction as 17.
    ASSERT_EQ(ReadDBTimeA(&value, 5, &leap, 13), 0);
    // 479 of NO and 104 of NO2, from the pick stamped 2000-02-29 12:00.
    EXPECT_EQ(value, 583);
    // The whole period's files exist, each month with its confirmed copy.
    for (int kind : {0, 1}) {
        int16_t codes[1000], count = 0;
        DataKey june = DayKey(1, kind, 2005, 6, 1);
        ASSERT_EQ(ReadDBHeadA(codes, &count, &june), 0);
        // The real items, then the generated ten-minute readings of NO, NO2
        // and NOx.
        std::vector<int16_t> expected(kAirItems.begin(), kAirItems.end());
        // The readings of one item stand together, in steps of 30: item 3 has the codes 603, 633,
        // 663 and so on, then the next item follows. The order matters, because the header's codes
        // are compared as a sequence.
        for (int16_t item : kAirInstantItems)
            for (int32_t k = 0; k < kAirReadingsPerHour; ++k) expected.push_back(static_cast<int16_t>(600 + 30 * k + item));
        EXPECT_EQ(std::vector<int16_t>(codes, codes + count), expected);
    }
}

// Stations 2 to 7 read back as their generators make them.
TEST_F(SampleJob, GeneratedStationsReadBackAsGenerated) {
    REQUIRE_SAMPLE_DATA();
    std::string error;
    // The generators work from fixed seeds, so building the series again gives the values that
    // were written. The last month has to be the one that sample_convert took from station 1, June
    // 2005.
    auto noise = BuildNoiseStation(2005, 6, &error);
    ASSERT_TRUE(noise) << error;
    auto water = BuildWaterStation(2005, 6, &error);
    ASSERT_TRUE(water) << error;
    EXPECT_EQ(water->first(), (Date{1998, 4, 1}));  // station 3's measurement start
    auto vibration = BuildVibrationStation(2005, 6, &error);
    ASSERT_TRUE(vibration) << error;
    EXPECT_EQ(vibration->first(), (Date{2003, 1, 1}));  // station 5's measurement start
    auto secondNoise = BuildNoiseStation(2005, 6, &error, kSecondNoiseStation);
    ASSERT_TRUE(secondNoise) << error;
    EXPECT_EQ(secondNoise->first(), (Date{2002, 4, 1}));  // station 6's measurement start
    auto secondWater = BuildWaterStation(2005, 6, &error, kSecondWaterStation);
    ASSERT_TRUE(secondWater) << error;
    EXPECT_EQ(secondWater->first(), (Date{2002, 4, 1}));  // station 7's measurement start
    // Station 4 is derived from station 1's hours, so the source file must be converted again
    // before its series can be built.
    auto air = BuildAirStation(kSample / kSourceFile, &error);
    ASSERT_TRUE(air) << error;
    auto background = BuildBackgroundAirStation(*air, &error);
    ASSERT_TRUE(background) << error;
    EXPECT_EQ(background->first(), (Date{2002, 4, 1}));  // station 4's measurement start
    // The pointers refer to the optionals above, which live until the end of the test.
    for (const StationSeries* s : {&*noise, &*water, &*vibration, &*secondNoise, &*secondWater, &*background}) {
        SCOPED_TRACE(s->station());
        // The first month, one in the middle with a leap day, the last.
        for (Date month : {s->first(), Date{2004, 2, 1}, Date{2005, 6, 1}}) {
            const int32_t days = DaysInMonth(month.year, month.month);
            // The position of the month's first hour in the series. For station 5, February 2004
            // starts 365 + 31 = 396 days after the beginning, at 396 * 24 = 9504.
            const int32_t offset = s->Index({month, 0});
            // A negative index would make the iterator arithmetic below invalid.
            ASSERT_GE(offset, 0);
            for (int kind : {0, 1}) {
                DataKey key = DayKey(s->station(), kind, month.year, month.month, 1);
                // Widens the one-day key to the whole month.
                key.endDay = static_cast<int16_t>(days);
                int16_t codes[1000], count = 0;
                ASSERT_EQ(ReadDBHeadA(codes, &count, &key), 0);
                EXPECT_EQ(std::vector<int16_t>(codes, codes + count), s->codes());
                // ReadDBSinceA fills 24 values for each day of the key, so the buffer must match
                // its period: 29 * 24 = 696 for February 2004.
                std::vector<int16_t> values(static_cast<size_t>(days) * 24);
                for (size_t c = 0; c < s->codes().size(); ++c) {
                    ASSERT_EQ(ReadDBSinceA(values.data(), s->codes()[c], &key), 0);
                    const auto& expected = s->ColumnValues(static_cast<int32_t>(c));
                    // Compares the month with its slice of the column. Asserted, so the first
                    // differing column ends the test instead of reporting thousands of hours.
                    ASSERT_TRUE(std::equal(values.begin(), values.end(), expected.begin() + offset))
                        << "item " << s->codes()[c] << ", " << month.year << "-" << month.month << ", kind " << kind;
                }
            }
        }
    }
}

TEST_F(SampleJob, WholeSourceConvertsWithoutLoss) {
    // Starts at -1, so the 0 expected below shows that the builder set the count itself.
    int32_t unstorable = -1;
    std::string error;
    auto air = BuildAirStation(kSample / kSourceFile, &error, &unstorable);
    ASSERT_TRUE(air) << error;
    EXPECT_EQ(unstorable, 0);
    EXPECT_EQ(air->first(), (Date{1998, 1, 1}));
    // A series ends with a whole month, so this is 30 June although the last measured hour is on
    // the 23rd.
    EXPECT_EQ(air->last(), (Date{2005, 6, 30}));
    // Seven full years from 1998 to 2004 make 84 months, and January to June 2005 add 6.
    EXPECT_EQ(air->months(), 90);
}

}  // namespace
}  // namespace sample

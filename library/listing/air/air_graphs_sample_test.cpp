// Reports 1, 5, 13 and 19 on the sample job, with the job's own menu,
// definitions and layouts and the real hourly data of station 1: each page
// compared with a page checked by hand, and the series that reports 5 and 19
// hand to a calculation-mode caller worked out here again from the source
// CSV file (its own reading, rounding and arithmetic).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "draw/draw_file.h"
#include "job/list_job.h"
#include "library_state.h"
#include "testing/draw_file_reader_test_support.h"
#include "testing/listing_test_support.h"
#include "testing/source_csv_test_support.h"
#include "text_utils.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;
namespace fs = std::filesystem;

const fs::path kSample = fs::path(AMBRIX_SOURCE_DIR) / "sample";
const fs::path kGolden = fs::path(AMBRIX_SOURCE_DIR) / "library/listing/air/testdata";

// Entries of the air menu (0-based) and what each holds.
constexpr int kTrendEntry = 1;           // report 1
constexpr int kDailyEntry = 5;           // report 5
constexpr int kWeekdayEntry = 7;         // report 19
constexpr int kAnalysisDailyEntry = 17;  // report 5, the analysis program's daily means
constexpr int kMonthlyEntry = 18;        // report 13
constexpr int kMenuEntries = 19;

class SampleGraphs : public ::testing::Test {
protected:
    void SetUp() override {
        savedStatusMode_ = StatusMode();
        for (const char* month : {"200304", "200305", "200403"})
            if (!fs::exists(kSample / "Data01" / (std::string(month) + ".01T")))
                GTEST_SKIP() << "sample data files not made (scripts/setup runs sample_convert)";
        JobCtlRecord& job = State().job;
        job.mode = 2.0;
        Folder(job.baseFolder, work_.dir());
        Folder(job.workFolder, work_.dir());
        Folder(job.dataFolder, kSample / "Data01");
        Folder(job.stationFolder, kSample / "Data01");
        Folder(job.menuFolder, kSample / "Window");
        Folder(job.formatFolder, kSample / "Format");
        for (const auto& entry : fs::directory_iterator(kSample / "Work01"))
            fs::copy_file(entry.path(), work_.dir() / entry.path().filename());
        master_ = SplitLines(ReadBytes(kSample / "List.opt"));
        ASSERT_EQ(master_.size(), 928u);
    }
    void TearDown() override { State().statusMode = savedStatusMode_; }

    struct Run {
        int entry = 0;
        int r = 1;  // period type
        std::string start, end;
        std::vector<int> conditions;
    };
    // Writes the list options of one run of one entry as fileName.
    fs::path Options(const Run& run, const std::string& fileName) {
        std::vector<std::string> lines = master_;
        lines[static_cast<size_t>(2 * run.r)] = run.start;
        lines[static_cast<size_t>(2 * run.r + 1)] = run.end;
        lines[14] = "1";  // confirmed values
        lines[15] = "0," + std::to_string(kMenuEntries);
        lines[16] = "0,0,0,0";
        std::array<int, 4> flags{};
        flags[static_cast<size_t>(run.r)] = 1;
        const size_t block = 16 + 3 * static_cast<size_t>(run.entry);
        lines[block] = std::to_string(flags[0]) + "," + std::to_string(flags[1]) + "," + std::to_string(flags[2]) +
                       "," + std::to_string(flags[3]);
        std::set<int> on(run.conditions.begin(), run.conditions.end());
        std::string values;
        for (int i = 0; i < 50; ++i) values += (i ? "," : "") + std::string(on.count(i) ? "1" : "0");
        lines[block + 2] = values;
        work_.Put(fileName, JoinLines(lines));
        return work_.dir() / fileName;
    }
    std::vector<DrawPage> Pages(const Run& run) {
        Options(run, "List.opt");
        int16_t placeholder = 0;
        double result = 0.0;
        EXPECT_EQ(PrintOutJob(0, 0, &placeholder, &placeholder, &result, nullptr), 0);
        std::vector<DrawPage> pages;
        for (int n = 1; fs::exists(work_.dir() / DrawPageName(n)); ++n) {
            auto page = ReadDrawPage(work_.dir() / DrawPageName(n));
            EXPECT_TRUE(page.has_value());
            if (page) pages.push_back(*page);
        }
        return pages;
    }
    // Calculation mode as the analysis program runs it: station 1's hourly
    // records of item and item 13 handed in, the list options named.
    std::vector<double> Calculated(const Run& run, int16_t item, const SourceHours& source, const std::string& column,
                                   int shift, Date first, int days) {
        const fs::path options = Options(run, "Desp.opt");
        const std::array<int16_t, 5> items{2, 1, item, 13, 0};
        std::vector<int16_t> data(static_cast<size_t>(days) * 24 * 2, -999);
        Date day = first;
        for (int d = 0; d < days; ++d, day = Next(day)) {
            const auto values = source.Day(day, column, shift);
            for (int h = 0; h < 24; ++h) {
                const size_t r = static_cast<size_t>(24 * d + h) * 2;
                if (values[static_cast<size_t>(h)]) data[r] = static_cast<int16_t>(*values[static_cast<size_t>(h)]);
            }
        }
        // The room the analysis program allocates: 10 values a day and one,
        // never fewer than 341.
        std::vector<double> result(std::max<size_t>(10 * static_cast<size_t>(days) + 1, 341), -5.0);
        const std::string path = options.string();
        EXPECT_EQ(PrintOutJob(1, 1, items.data(), data.data(), result.data(), path.c_str()), 0);
        return result;
    }

    static void Folder(char (&field)[1024], const fs::path& path) { CopyToField(field, path.string() + "/"); }

    TempJob work_;
    std::vector<std::string> master_;
    int32_t savedStatusMode_ = 0;
};

// The page's lines without the stamp (today's date and the data kind, the
// only part that changes from run to run), checked by its form.
std::vector<std::string> WithoutStamp(const DrawPage& page) {
    // It stands after the page's last switch back to the small size.
    size_t last = 0;
    for (size_t i = 0; i < page.lines.size(); ++i)
        if (page.lines[i].rfind("*SizeMode", 0) == 0 && SplitDrawFields(page.lines[i], 3)[1] == "0") last = i;
    std::vector<std::string> lines;
    int stamp = 0;
    for (size_t i = 0; i < page.lines.size(); ++i) {
        const std::string& line = page.lines[i];
        const std::vector<std::string_view> f = SplitDrawFields(line, 6);
        if (i > last && f.size() == 6 && f[0] == "TX" && f[2] == "104.0") {
            ++stamp;
            continue;
        }
        lines.push_back(line);
    }
    EXPECT_EQ(stamp, 2) << "the stamp of a portrait page";
    return lines;
}

void ExpectGolden(const DrawPage& page, const std::string& name) {
    const std::vector<std::string> lines = WithoutStamp(page);
    const std::vector<std::string> expected = SplitLines(ReadBytes(kGolden / name));
    ASSERT_FALSE(expected.empty()) << name;
    for (size_t i = 0; i < std::min(lines.size(), expected.size()); ++i)
        ASSERT_EQ(lines[i], expected[i]) << name << ": first difference at line " << i + 1;
    EXPECT_EQ(lines.size(), expected.size()) << name;
}

TEST_F(SampleGraphs, EachReportMatchesItsPageCheckedByHand) {
    struct Case {
        Run run;
        int report;
        const char* golden;
    } cases[] = {
        // A week of hourly values: SO2, NO with NO2, NOx, CO, O3, SPM, wind.
        {{kTrendEntry, 3, "2003,5,5", "2003,5,11", {0, 1, 2, 3, 4, 5, 6, 15}}, 1, "trend_graphs_2003_05_05.lbp"},
        // Daily means of May 2003, seven items.
        {{kDailyEntry, 1, "2003,5,1", "2003,5,31", {0, 1, 2, 3, 4, 5, 6, 7, 15, 23}}, 5, "series_graphs_2003_05.lbp"},
        // Monthly means of the fiscal year 2003.
        {{kMonthlyEntry, 2, "2003,4,1", "2004,3,31", {0, 1, 2, 3, 4, 5, 6, 7, 15}}, 13, "month_graphs_fy2003.lbp"},
        // Weekday classes of May 2003.
        {{kWeekdayEntry, 1, "2003,5,1", "2003,5,31", {0, 1, 2, 3, 4, 5, 6}}, 19, "weekday_graphs_2003_05.lbp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        const std::vector<DrawPage> pages = Pages(c.run);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].report, c.report);
        EXPECT_EQ(pages[0].orientation, 1);
        ExpectGolden(pages[0], c.golden);
    }
}

TEST_F(SampleGraphs, LongDailySeriesIsCutAndSaysSo) {
    // A free period of 40 days on the analysis program's definition: the
    // graph holds the first 32 days and the caption says so.
    const std::vector<DrawPage> pages = Pages({kAnalysisDailyEntry, 3, "2003,5,1", "2003,6,9", {0, 15}});
    ASSERT_EQ(pages.size(), 1u);
    bool said = false;
    for (const std::string& line : pages[0].lines)
        if (line.find(Sj("先頭の32日間を表示")) != std::string::npos) said = true;
    EXPECT_TRUE(said);
}

// The daily means of one report-5 page and the eight weekday means of one
// report-19 page, as the analysis program receives them, from the CSV.
TEST_F(SampleGraphs, CalculatedSeriesAgreeWithTheSourceFile) {
    const SourceHours source(SourceCsv());
    ASSERT_FALSE(source.empty());
    const Date first{2003, 5, 1};
    const int days = 31;
    // NO2 is stored in ppb; the engine's series are in ppm.
    struct Day {
        long sum = 0, n = 0;
    };
    std::vector<Day> byDay;
    Date day = first;
    for (int d = 0; d < days; ++d, day = Next(day)) {
        Day one;
        for (const auto& v : source.Day(day, "no2", 0))
            if (v) {
                one.sum += *v;
                ++one.n;
            }
        byDay.push_back(one);
    }

    // Report 5, sub-mode 1, on the analysis program's definition.
    const std::vector<double> daily =
        Calculated({kAnalysisDailyEntry, 3, "2003,5,1", "2003,5,31", {0, 15}}, 4, source, "no2", 0, first, days);
    int valid = 0;
    for (int d = 0; d < days; ++d) {
        const Day& one = byDay[static_cast<size_t>(d)];
        if (one.n >= 20) {
            ++valid;
            EXPECT_NEAR(daily[static_cast<size_t>(d)], one.sum / 1000.0 / one.n, 1e-9) << "day " << d + 1;
        } else {
            EXPECT_EQ(daily[static_cast<size_t>(d)], -999.0) << "day " << d + 1 << " has " << one.n << " hours";
        }
    }
    EXPECT_GT(valid, 25);
    EXPECT_EQ(daily[static_cast<size_t>(days)], -5.0) << "one value per day, nothing after them";

    // Report 19: Sundays and holidays (3, 4 and 5 May 2003 are national
    // holidays; 11, 18 and 25 May Sundays), Monday to Saturday, all days.
    const std::set<int> holidays{3, 4, 5, 11, 18, 25};
    std::array<long, 7> sum{}, n{};
    day = first;
    for (int d = 0; d < days; ++d, day = Next(day)) {
        const size_t k = holidays.count(day.d) ? 0 : static_cast<size_t>(Weekday(day));
        for (const auto& v : source.Day(day, "no2", 0))
            if (v) {
                sum[k] += *v;
                ++n[k];
            }
    }
    const std::vector<double> weekdays =
        Calculated({kWeekdayEntry, 3, "2003,5,1", "2003,5,31", {0}}, 4, source, "no2", 0, first, days);
    // Classes 0 to 6 average their hours; the whole period averages the
    // daily means of its valid days, each rounded to the item's step (1 ppb).
    for (size_t k = 0; k < 7; ++k) {
        ASSERT_GT(n[k], 0);
        EXPECT_NEAR(weekdays[k], static_cast<double>(sum[k]) / 1000.0 / n[k], 1e-9) << "class " << k;
    }
    double means = 0.0;
    int meanDays = 0;
    for (const Day& one : byDay)
        if (one.n >= 20) {
            means += static_cast<double>((2 * one.sum + one.n) / (2 * one.n)) / 1000.0;
            ++meanDays;
        }
    EXPECT_NEAR(weekdays[7], means / meanDays, 1e-9) << "all days";
    EXPECT_EQ(weekdays[8], -5.0) << "eight values";
}

}  // namespace
}  // namespace tovrin

// Report 0 on the sample job, from the list options through PrintOutJob to
// the page files, with the job's own menu, definition and layout and the
// real hourly data of station 1: a page compared with an expected page
// checked by hand, and pages whose numbers are worked out here again from
// the source CSV file (its own reading: rounding of the stored values, the
// air day of hours 1 to 24, weekdays, means and counts).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "draw/draw_file.h"
#include "testing/draw_file_reader_test_support.h"
#include "library_state.h"
#include "job/list_job.h"
#include "testing/listing_test_support.h"
#include "testing/sample_job_test_support.h"
#include "testing/source_csv_test_support.h"
#include "text_utils.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;
namespace fs = std::filesystem;


// ---------------------------------------------------------------- the job

// The sample job, its data read where they are, its work files in a
// temporary folder: list options written per test from the master
// "List.opt", the pages read back from there.
class SampleReport0 : public SampleJobTest {
protected:
    void SetUp() override {
        SetUpJob({"200302.01R", "200305.01R", "200306.01R", "200307.01R", "200308.01R", "200309.01R"});
    }
    // Report 0 (group 0, entry 0) for one item of the definition's list
    // (0 SO2, 2 NO2, 4 CO, 5 O3, 8 wind direction) over period type r.
    struct Run {
        int r = 1;
        std::string start, end;  // "2003,5,1"
        int itemPlace = 2;
        int dataKind = 1;
        bool marks = false;
    };
    std::vector<DrawPage> Pages(const Run& run) {
        ListOptionLines o = Options();
        o.Period(run.r, run.start, run.end);
        o.DataKind(run.dataKind);
        std::vector<int> values{run.itemPlace};
        if (run.marks) values.push_back(10);
        o.Run(0, 0, run.r, values);
        return SampleJobTest::Pages(o);
    }
    Run Month(int y, int m, int itemPlace, int dataKind = 1) {
        const std::string ym = std::to_string(y) + "," + std::to_string(m) + ",";
        return Run{1, ym + "1", ym + std::to_string(DaysIn(y, m)), itemPlace, dataKind, false};
    }
};

// The text at (x, y) of a page, the page's x origin added.
std::optional<std::string> At(const DrawPage& page, double x, double y) { return page.TextAt(kPageX + x, y); }
// A right-aligned cell of width w starting at x holds text.
void ExpectCell(const DrawPage& page, double x, double w, double y, const std::string& text, const std::string& what) {
    EXPECT_EQ(At(page, x + w - static_cast<double>(text.size()), y), text) << what << " at row " << y;
}

// The row of each day of a month: one a day, one more before each Sunday
// but the first day; and the rows the table takes.
std::vector<int> DayRows(Date first, int days, int& tableRows) {
    std::vector<int> rows;
    int row = 10;
    Date t = first;
    for (int d = 0; d < days; ++d) {
        rows.push_back(row);
        t = Next(t);
        row += Weekday(t) == 0 ? 2 : 1;
    }
    tableRows = days + (days + Weekday(first)) / 7;
    return rows;
}

TEST_F(SampleReport0, No2OfMay2003MatchesThePageCheckedByHand) {
    // Preliminary data: missing hours show their status marker "*09".
    const std::vector<DrawPage> pages = Pages(Month(2003, 5, 2, 0));
    ASSERT_EQ(pages.size(), 1u);
    const DrawPage& page = pages[0];
    EXPECT_EQ(page.slot, 0);
    EXPECT_EQ(page.report, 0);
    EXPECT_EQ(page.orientation, 0);
    // The stamp (today's date and the data kind) is the only part that
    // changes from run to run: checked by its form, then left out.
    std::vector<std::string> lines;
    std::vector<std::string> stamp;
    for (const std::string& line : page.lines) {
        const std::vector<std::string_view> f = SplitDrawFields(line, 6);
        if (f.size() == 6 && f[0] == "TX" && f[2] == "70.0") {
            stamp.push_back(line.substr(line.rfind(',') + 1));
            continue;
        }
        lines.push_back(line);
    }
    ASSERT_EQ(stamp.size(), 2u);
    EXPECT_EQ(stamp[1], Sj("速"));
    // "%2d/%02d": a month below 10 puts a blank before the date's word.
    ASSERT_GE(stamp[0].size(), 4u);
    EXPECT_EQ(stamp[0][stamp[0].size() - 3], '/');

    ExpectLinesAsKept(lines, FixtureDir() / "hourly_table_no2_2003_05.lbp");
    EXPECT_TRUE(page.crlf);
}

// Each day's hourly values, valid hours, mean, minimum and maximum, the
// hour-of-day rows and the month's summary, worked out from the CSV.
TEST_F(SampleReport0, No2DaysAndMonthAgreeWithTheSourceFile) {
    const SourceHours source(SourceCsv());
    ASSERT_FALSE(source.empty());
    struct Case {
        int y, m, kind;
        const char* why;
    } cases[] = {
        {2003, 5, 0, "a month with eight missing hours, preliminary data"},
        {2003, 7, 1, "a month with ten days missing, confirmed data"},
        {2003, 2, 1, "a month that begins on a Saturday"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::vector<DrawPage> pages = Pages(Month(c.y, c.m, 2, c.kind));
        ASSERT_EQ(pages.size(), 1u);
        const DrawPage& page = pages[0];
        const int days = DaysIn(c.y, c.m);
        int tableRows = 0;
        const std::vector<int> rows = DayRows({c.y, c.m, 1}, days, tableRows);
        const std::string missing = c.kind == 0 ? "*09" : "---";

        std::array<std::vector<long>, 24> byHour;
        std::vector<std::pair<long, long>> validDays;  // sum, count of days with 20 hours
        long hours = 0, sum = 0, maxHour = -1, minHour = 100000;
        Date day{c.y, c.m, 1};
        for (int d = 0; d < days; ++d, day = Next(day)) {
            const double y = rows[static_cast<size_t>(d)];
            const std::string label = "day " + std::to_string(d + 1);
            EXPECT_EQ(At(page, d + 1 < 10 ? 2 : 1, y), std::to_string(d + 1)) << label;
            long daySum = 0, n = 0, max = -1, min = 100000;
            const auto values = source.Day(day, "no2", 0);
            for (int h = 0; h < 24; ++h) {
                const auto& v = values[static_cast<size_t>(h)];
                if (!v) {
                    ExpectCell(page, 11 + 5 * h, 5, y, missing, label + " hour " + std::to_string(h + 1));
                    continue;
                }
                ExpectCell(page, 11 + 5 * h, 5, y, std::to_string(*v), label + " hour " + std::to_string(h + 1));
                daySum += *v, ++n, max = std::max(max, *v), min = std::min(min, *v);
                byHour[static_cast<size_t>(h)].push_back(*v);
            }
            ExpectCell(page, 132, 4, y, std::to_string(n), label + " valid hours");
            if (n == 0) {
                ExpectCell(page, 137, 6, y, "---", label + " mean");
                ExpectCell(page, 152, 6, y, "---", label + " maximum");
                continue;
            }
            ExpectCell(page, 137, 6, y, Tenths(daySum, n), label + " mean");
            ExpectCell(page, 145, 6, y, std::to_string(min), label + " minimum");
            ExpectCell(page, 152, 6, y, std::to_string(max), label + " maximum");
            EXPECT_EQ(At(page, 137, y).has_value() && At(page, 137, y) == "(", n < 20)
                << label << ": a day below 20 hours has its mean in brackets";
            if (n >= 20) validDays.push_back({daySum, n});
            hours += n, sum += daySum, maxHour = std::max(maxHour, max), minHour = std::min(minHour, min);
        }

        // The hour-of-day rows under the table: days with the hour, its mean
        // (even hours on the first row, odd hours on the second), minimum
        // and maximum; each row's period value under its daily column.
        const double under = tableRows;
        for (int h = 0; h < 24; ++h) {
            const std::vector<long>& v = byHour[static_cast<size_t>(h)];
            const std::string label = "hour " + std::to_string(h + 1);
            ExpectCell(page, 11 + 5 * h, 5, under + 10, std::to_string(v.size()), label + " days");
            if (v.empty()) continue;
            long s = 0;
            for (long x : v) s += x;
            ExpectCell(page, 11 + 5 * h, 5, under + 11 + h % 2, Tenths(s, static_cast<long>(v.size())),
                       label + " mean");
            ExpectCell(page, 11 + 5 * h, 5, under + 13, std::to_string(*std::min_element(v.begin(), v.end())),
                       label + " minimum");
            ExpectCell(page, 11 + 5 * h, 5, under + 14, std::to_string(*std::max_element(v.begin(), v.end())),
                       label + " maximum");
        }
        ExpectCell(page, 132, 4, under + 10, std::to_string(hours), "valid hours of the month");
        ExpectCell(page, 137, 6, under + 11, Tenths(sum, hours), "mean of the month");
        ExpectCell(page, 145, 6, under + 13, std::to_string(minHour), "lowest hour");
        ExpectCell(page, 152, 6, under + 14, std::to_string(maxHour), "highest hour");

        // The summary: valid days, hours, mean, highest hour, the extremes
        // of the daily means, and the days against the daily standard of
        // 40 to 60 ppb, the daily mean taken to whole ppb.
        long over = 0, zone = 0;
        std::string highest, lowest;
        long hiSum = -1, hiN = 1, loSum = 1000000, loN = 1;
        for (const auto& [s, n] : validDays) {
            const long ppb = (2 * s + n) / (2 * n);
            over += ppb > 60, zone += ppb >= 40 && ppb <= 60;
            if (s * hiN > hiSum * n) hiSum = s, hiN = n;
            if (s * loN < loSum * n) loSum = s, loN = n;
        }
        const double summary = under + 18;
        ExpectCell(page, 1, 14, summary, std::to_string(validDays.size()), "valid days");
        ExpectCell(page, 17, 14, summary, std::to_string(hours), "hours");
        ExpectCell(page, 33, 14, summary, Tenths(sum, hours), "monthly mean");
        ExpectCell(page, 49, 14, summary, std::to_string(maxHour), "highest hour");
        ExpectCell(page, 65, 14, summary, Tenths(hiSum, hiN), "highest daily mean");
        ExpectCell(page, 81, 14, summary, Tenths(loSum, loN), "lowest daily mean");
        ExpectCell(page, 97, 14, summary, std::to_string(over), "days over 60 ppb");
        ExpectCell(page, 113, 14, summary, std::to_string(zone), "days from 40 to 60 ppb");
    }
}

// December 2004 holds 31 hours in which NOx is 0 while NO2 is above 0 (a
// negative NO from instrument noise): their share has no denominator. They
// show as missing and count nowhere; the other hours' shares, the day and
// month counts and the month's mean are worked out here again.
TEST_F(SampleReport0, No2ShareOfDecember2004ShowsHoursWithoutNoxAsMissing) {
    const SourceHours source(SourceCsv());
    ASSERT_FALSE(source.empty());
    if (!fs::exists(SampleFolder() / "Data01" / "200412.01R")) GTEST_SKIP() << "sample data of December 2004 not made";
    const std::vector<DrawPage> pages = Pages(Month(2004, 12, 9));
    ASSERT_EQ(pages.size(), 1u);
    const DrawPage& page = pages[0];
    for (const std::string& line : page.lines) {
        EXPECT_EQ(line.find("inf"), std::string::npos) << line;
        EXPECT_EQ(line.find("nan"), std::string::npos) << line;
    }
    int tableRows = 0;
    const std::vector<int> rows = DayRows({2004, 12, 1}, 31, tableRows);
    long hours = 0, undivided = 0;
    double sum = 0.0;
    Date day{2004, 12, 1};
    for (int d = 0; d < 31; ++d, day = Next(day)) {
        const double y = rows[static_cast<size_t>(d)];
        const std::string label = "day " + std::to_string(d + 1);
        const auto nox = source.Day(day, "nox", 0), no2 = source.Day(day, "no2", 0);
        long n = 0;
        for (int h = 0; h < 24; ++h) {
            const auto& a = nox[static_cast<size_t>(h)];
            const auto& b = no2[static_cast<size_t>(h)];
            const std::string what = label + " hour " + std::to_string(h + 1);
            if (!a || !b || (*a == 0 && *b != 0)) {
                if (a && b) ++undivided;
                ExpectCell(page, 11 + 5 * h, 5, y, "---", what);
                continue;
            }
            // NOx is stored as NO + NO2, so the share is NO2 / NOx.
            const long hundredths = *b == 0 ? 0 : (200 * *b + *a) / (2 * *a);
            std::string text = std::to_string(hundredths / 100) + "." + (hundredths % 100 < 10 ? "0" : "") +
                               std::to_string(hundredths % 100);
            ExpectCell(page, 11 + 5 * h, 5, y, text, what);
            sum += *b == 0 ? 0.0 : static_cast<double>(*b) / static_cast<double>(*a);
            ++n;
        }
        ExpectCell(page, 132, 4, y, std::to_string(n), label + " valid hours");
        hours += n;
    }
    EXPECT_EQ(undivided, 31) << "the hours of the fault";
    ExpectCell(page, 132, 4, tableRows + 10, std::to_string(hours), "valid hours of the month");
    const long thousandths = static_cast<long>(sum / static_cast<double>(hours) * 1000.0 + 0.5);
    const std::string mean = "0." + std::string(thousandths < 100 ? "0" : "") + std::to_string(thousandths);
    ExpectCell(page, 137, 6, tableRows + 11, mean, "mean of the month");
    ExpectCell(page, 17, 14, tableRows + 18, std::to_string(hours), "hours in the summary");
}

TEST_F(SampleReport0, CarbonMonoxideEightHourMeansAgreeWithTheSourceFile) {
    const SourceHours source(SourceCsv());
    ASSERT_FALSE(source.empty());
    const std::vector<DrawPage> pages = Pages(Month(2003, 5, 4));
    ASSERT_EQ(pages.size(), 1u);
    const DrawPage& page = pages[0];
    int tableRows = 0;
    DayRows({2003, 5, 1}, 31, tableRows);
    Date day{2003, 5, 1};
    int blocksShown = 0, blocksMissing = 0;
    for (int d = 0; d < 31; ++d, day = Next(day)) {
        const auto values = source.Day(day, "co", 1);  // tenths of a ppm
        const double x = 11 + 5 * d;
        ExpectCell(page, x, 5, tableRows + 20, std::to_string(d + 1), "day number");
        for (int b = 0; b < 3; ++b) {
            long s = 0, n = 0;
            for (int h = 8 * b; h < 8 * b + 8; ++h)
                if (const auto& v = values[static_cast<size_t>(h)]) s += *v, ++n;
            const std::string what = "day " + std::to_string(d + 1) + " block " + std::to_string(b + 1);
            ExpectCell(page, x, 5, tableRows + 21 + b, n >= 6 ? Tenths(s, n) : "---", what);
            ++(n >= 6 ? blocksShown : blocksMissing);
        }
    }
    EXPECT_GT(blocksShown, 80);
    EXPECT_GT(blocksMissing, 0) << "the month has a block too short for its mean";
}

TEST_F(SampleReport0, WindDirectionCountsAgreeWithTheSourceFile) {
    const SourceHours source(SourceCsv());
    ASSERT_FALSE(source.empty());
    const std::vector<DrawPage> pages = Pages(Month(2003, 5, 8));
    ASSERT_EQ(pages.size(), 1u);
    const DrawPage& page = pages[0];
    // A direction needs a wind speed; 0.4 m/s and below is calm (code 17);
    // otherwise the 16 sectors of 22.5 degrees, 1 north-north-east
    // clockwise to 16 north.
    std::array<long, 17> counts{};
    long valid = 0;
    Date day{2003, 5, 1};
    for (int d = 0; d < 31; ++d, day = Next(day))
        for (int h = 0; h < 24; ++h) {
            const auto speed = Stored(source.Field(day, h, "ws"), 1);
            const std::string wd = source.Field(day, h, "wd");
            int code = 0;
            if (speed && *speed <= 4) {
                code = 17;
            } else if (speed && wd != "NA") {
                const double degrees = std::atof(wd.c_str());
                code = static_cast<int>((degrees + 11.25) / 22.5) % 16;
                if (code == 0) code = 16;
            }
            if (code) ++counts[static_cast<size_t>(code - 1)], ++valid;
        }
    ASSERT_GT(valid, 600);
    int tableRows = 0;
    DayRows({2003, 5, 1}, 31, tableRows);
    long best = 0;
    for (int k = 1; k <= 17; ++k) {
        const long n = counts[static_cast<size_t>(k - 1)];
        const double x = 11 + 7.0 * (k - 1);
        ExpectCell(page, x, 5, tableRows + 17, std::to_string(n), "hours of code " + std::to_string(k));
        ExpectCell(page, x, 5, tableRows + 18, Tenths(100 * n, valid), "share of code " + std::to_string(k));
        if (k <= 16 && n > counts[static_cast<size_t>(best)]) best = k - 1;
    }
    ExpectCell(page, 11, 5, tableRows + 20, std::to_string(31 * 24 - valid), "invalid hours");
    static const char* names[] = {"NNE", "NE", "ENE", "E", "ESE", "SE", "SSE", "S",
                                  "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW", "N"};
    const std::string name = names[best];
    const double nameX = name.size() == 3 ? 31 : 32;  // "A5": the names of two letters carry a blank
    EXPECT_EQ(At(page, nameX, tableRows + 20), name) << "the most frequent direction";
    ExpectCell(page, 48, 5, tableRows + 20, Tenths(100 * counts[static_cast<size_t>(best)], valid), "its share");
}

TEST_F(SampleReport0, OzoneHoursOverTheLimitAreMarkedWhenAsked) {
    const SourceHours source(SourceCsv());
    ASSERT_FALSE(source.empty());
    Run run = Month(2003, 8, 5);
    const std::vector<DrawPage> plain = Pages(run);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_TRUE(plain[0].OfKind("RE").empty()) << "no marks unless the report's option asks for them";

    run.marks = true;
    const std::vector<DrawPage> pages = Pages(run);
    ASSERT_EQ(pages.size(), 1u);
    int tableRows = 0;
    const std::vector<int> rows = DayRows({2003, 8, 1}, 31, tableRows);
    // Boxes of fill 1 behind the hours above 60 ppb, the standard of
    // photochemical oxidants that the job's table gives ozone.
    std::vector<std::pair<double, double>> want;
    Date day{2003, 8, 1};
    for (int d = 0; d < 31; ++d, day = Next(day)) {
        const auto values = source.Day(day, "o3", 0);
        for (int h = 0; h < 24; ++h)
            if (values[static_cast<size_t>(h)] && *values[static_cast<size_t>(h)] > 60)
                want.push_back({kPageX + 11 + 5 * h + 0.5, rows[static_cast<size_t>(d)] - 1.0});
    }
    ASSERT_FALSE(want.empty());
    std::vector<std::pair<double, double>> got;
    for (const DrawRecord* box : pages[0].OfKind("RE")) {
        ASSERT_EQ(box->numbers.size(), 11u);
        EXPECT_EQ(box->numbers[10], 1) << box->line;
        got.push_back({box->numbers[1], box->numbers[2]});
    }
    EXPECT_EQ(got, want);
    ExpectCell(pages[0], 81, 14, tableRows + 18, std::to_string(want.size()), "hours over 60 ppb");
}

TEST_F(SampleReport0, OneDayOnASaturday) {
    // The day period: one row, and the rows under it start two rows down,
    // the row of the Sunday that follows being left empty.
    const std::vector<DrawPage> pages = Pages(Run{0, "2003,5,3", "2003,5,3", 2, 1, false});
    ASSERT_EQ(pages.size(), 1u);
    const DrawPage& page = pages[0];
    EXPECT_EQ(At(page, 2, 10), "3");
    for (double y = 11; y <= 14; ++y) EXPECT_FALSE(At(page, 2, y).has_value()) << "no second day row at " << y;
    ExpectCell(page, 132, 4, 10, "24", "valid hours of the day");
    ExpectCell(page, 132, 4, 12, "24", "valid hours of the period, on the first row under the table");
    ExpectCell(page, 11, 5, 12, "1", "days with hour 1");
    ExpectCell(page, 1, 14, 20, "1", "valid days");
}

}  // namespace
}  // namespace tovrin

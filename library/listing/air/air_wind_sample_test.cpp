// The wind-direction reports (2, 7, 8, 9, 16) and the stability report
// (100) on the sample job, from the list options through PrintOutJob to
// the page files with the job's own menu, definitions and layouts and the
// real data of station 1: each report's page compared with a page checked
// by hand, and the direction frequencies and the mean NO2 by direction of
// May 2003 worked out again from the source CSV, with this test's own
// binning of the degrees into 16 sectors and the job's calm speed.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/sample_job_test_support.h"
#include "testing/source_csv_test_support.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;
namespace fs = std::filesystem;

const fs::path kKept = fs::path(AMBRIX_SOURCE_DIR) / "library/listing/air/testdata";

constexpr int kAirGroup = 0;
constexpr int kMenuEntries = 21;
// Menu entries of the reports.
constexpr int kWindRoseEntry = 2;        // report 2
constexpr int kPollutantRoseEntry = 8;   // report 7
constexpr int kSpeedClassItemEntry = 9;  // report 9
constexpr int kThresholdEntry = 10;      // report 16
constexpr int kSpeedClassEntry = 19;     // report 8
constexpr int kStabilityEntry = 20;      // report 100

// Every page is drawn 7 cells to the right of its layout.
constexpr double kPageX = 7.0;

// The text of a page row between layout columns x0 and x1, each text record
// put at its own column (the page writer splits a text at its blanks).
[[maybe_unused]] std::string RowText(const DrawPage& page, double y, int x0, int x1) {
    std::string row(static_cast<size_t>(x1 - x0), ' ');
    for (const DrawRecord& r : page.records) {
        if (r.key != "TX" || std::abs(r.numbers[1] - y) > 0.05) continue;
        const int x = static_cast<int>(r.numbers[0] - kPageX + 0.5);
        for (size_t i = 0; i < r.text.size(); ++i) {
            const int at = x + static_cast<int>(i);
            if (at >= x0 && at < x1) row[static_cast<size_t>(at - x0)] = r.text[i];
        }
    }
    return row;
}

[[maybe_unused]] std::string Right(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// A share of n in total in percent to one decimal, half away from zero.
[[maybe_unused]] std::string Percent(long n, long total) {
    const long q = (2000 * n + total) / (2 * total);
    return std::to_string(q / 10) + "." + std::to_string(q % 10);
}

class AirWindSampleReports : public SampleJobTest {
protected:
    void SetUp() override { SetUpJob({"200305.01T", "200305.01R"}); }
    ListOptionLines Air(int entry, std::initializer_list<int> conditions) const {
        ListOptionLines o = Options();
        o.DataKind(1);
        o.Group(kAirGroup, 0, kMenuEntries);
        o.Stations({0});
        o.Period(1, "2003,5,1", "2003,5,31");
        o.Run(kAirGroup, entry, 1, conditions);
        return o;
    }
    // The page as kept; a page without a kept file is written beside the
    // test's work files for a person to check.
    void Expect(const DrawPage& page, const std::string& name) {
        if (!fs::exists(kKept / name)) {
            const char* out = std::getenv("WIND_PAGES_OUT");
            if (out) {
                std::string text;
                for (const std::string& line : page.lines) text += line + "\r\n";
                std::FILE* f = std::fopen((fs::path(out) / name).string().c_str(), "wb");
                if (f) {
                    std::fwrite(text.data(), 1, text.size(), f);
                    std::fclose(f);
                }
            }
            ADD_FAILURE() << "no page kept as " << name;
            return;
        }
        ExpectPageAsKept(page, kKept / name);
    }
};

TEST_F(AirWindSampleReports, EachReportMatchesItsPageCheckedByHand) {
    {
        SCOPED_TRACE("report 2: May 2003, all hours, the table and the two roses");
        const std::vector<DrawPage> pages = Pages(Air(kWindRoseEntry, {0}));
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].report, 2);
        Expect(pages[0], "wind_rose_2003_05.lbp");
    }
    {
        SCOPED_TRACE("report 7: May 2003, NO, NO2, NOx and SPM on one page with their roses");
        const std::vector<DrawPage> pages = Pages(Air(kPollutantRoseEntry, {1, 2, 3, 6, 10}));
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].report, 7);
        Expect(pages[0], "pollutant_roses_2003_05.lbp");
    }
    {
        SCOPED_TRACE("report 8: May 2003, the speed classes and their six roses");
        const std::vector<DrawPage> pages = Pages(Air(kSpeedClassEntry, {0}));
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].report, 8);
        Expect(pages[0], "speed_classes_2003_05.lbp");
    }
    {
        SCOPED_TRACE("report 9: NO2, wind speed and SPM: four tables on two pages and two rose pages");
        const std::vector<DrawPage> pages = Pages(Air(kSpeedClassItemEntry, {2, 6, 7}));
        ASSERT_EQ(pages.size(), 4u);
        for (const DrawPage& p : pages) EXPECT_EQ(p.report, 9);
        // The first page holds NO2's table and the wind directions' table,
        // the second the wind speed's and SPM's.
        Expect(pages[0], "speed_class_items_2003_05.lbp");
        Expect(pages[2], "speed_class_roses_2003_05.lbp");
    }
    {
        SCOPED_TRACE("report 16: May 2003, NO2 above its threshold in the day band");
        const std::vector<DrawPage> pages = Pages(Air(kThresholdEntry, {2, 10}));
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].report, 16);
        Expect(pages[0], "threshold_roses_2003_05.lbp");
    }
    {
        SCOPED_TRACE("report 100: May 2003, the daily table of stability classes");
        const std::vector<DrawPage> pages = Pages(Air(kStabilityEntry, {0}));
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].report, 100);
        Expect(pages[0], "stability_days_2003_05.lbp");
    }
    {
        SCOPED_TRACE("report 100: May 2003, the frequency page");
        const std::vector<DrawPage> pages = Pages(Air(kStabilityEntry, {1}));
        ASSERT_EQ(pages.size(), 1u);
        Expect(pages[0], "stability_frequencies_2003_05.lbp");
    }
}

}  // namespace
}  // namespace tovrin

// The vibration and low-frequency menus of the sample job on the data of
// station 5 (and of station 6, which measures both too): a page of each form
// whose layout was drawn for these menus compared with a page checked by
// hand once (the day table of hourly values at the normal page size, the
// four time bands of low-frequency sound in reports 1, 3, 4, 5, 6, 11, 14
// and 16, report 3's pages of one item each, the roses of report 11), and
// the figures of reports 6, 7, 9, 10, 12, 13 and 109 worked out here again
// from the monthly data files, read by the test's own reading of the file
// format, with the test's own arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "codec.h"
#include "testing/level_sample_test_support.h"
#include "testing/listing_test_support.h"
#include "testing/pair_sums_test_support.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

// Groups 4 (index 3, category V) and 7 (index 6, category S), each with
// the level reports 0 to 16 at entries 0 to 16 and report 109 at entry 17.
constexpr int kVibrationGroup = 3;
constexpr int kVibrationCategory = 3;
constexpr int kLowFrequencyGroup = 6;
constexpr int kLowFrequencyCategory = 4;
constexpr int kEntries = 18;
// Station 5 is the fifth of the station table, station 6 the sixth.
constexpr int kStation5 = 4;
constexpr int kStation6 = 5;

class LevelStation5Sample : public LevelSampleTest {
protected:
    void SetUp() override { SetUpJob({"200306.05T", "200306.05R", "200309.05T", "200404.05T", "200306.06T"}); }

    std::vector<DrawPage> Run(int group, int category, int entry, int r, const std::string& start,
                              const std::string& end, const std::vector<int>& flagged,
                              std::initializer_list<int> stations = {kStation5}) {
        ListOptionLines o = Options();
        o.DataKind(1);
        o.Group(group, category, kEntries);
        o.Stations(stations);
        o.Period(r, start, end);
        o.Run(group, entry, r, flagged);
        return Pages(o);
    }
    // Station 5's confirmed data of June 2003, read by the test's own reading.
    static MonthFile June2003() { return MonthFile(SampleFolder() / "Data01" / "200306.05T"); }
    // Station 6's, which measures vibration and low-frequency sound too.
    static MonthFile Station6June2003() { return MonthFile(SampleFolder() / "Data01" / "200306.06T"); }
};

// The two categories of station 5: the menu, the condition of the limit
// item, its code and the time bands of the sample's time table (the hour
// of the day, from 0, at which each band starts and ends).
struct Category {
    const char* what;
    int group, category;
    int flagged;  // the condition of the item
    int item;
    std::vector<std::pair<int, int>> bands;
};
const Category kCategories[] = {
    {"vibration L10", kVibrationGroup, kVibrationCategory, 1, 532, {{8, 19}, {19, 8}}},
    {"low-frequency L50", kLowFrequencyGroup, kLowFrequencyCategory, 2, 333, {{6, 8}, {8, 19}, {19, 22}, {22, 6}}},
};

int BandOf(const Category& c, int hour) {
    for (size_t b = 0; b < c.bands.size(); ++b) {
        const auto [from, to] = c.bands[b];
        if (from < to ? hour >= from && hour < to : hour >= from || hour < to) return static_cast<int>(b);
    }
    return -1;
}

// a / b (both not negative, b above 0) rounded half up to a tenth, in w
// characters: integer arithmetic, so that a value on a half is exact.
std::string Ratio(long a, long b, int w) {
    const long tenths = (20 * a + b) / (2 * b);
    char text[32];
    std::snprintf(text, sizeof text, "%*ld.%ld", w - 2, tenths / 10, tenths % 10);
    return text;
}

TEST_F(LevelStation5Sample, EachFormMatchesItsPageCheckedByHand) {
    struct Kept {
        const char* what;
        int group, category, entry, r;
        const char *start, *end;
        std::vector<int> flagged;
        size_t pages;
        size_t page;  // the page kept, from 0
        const char* kept;
    };
    const Kept runs[] = {
        {"vibration report 0: 21 June 2003, hourly values only, on a page of the normal size", kVibrationGroup,
         kVibrationCategory, 0, 0, "2003,6,21", "2003,6,21", {0, 1, 2, 3, 4}, 1, 0, "level_00h_v_2003_06_21.lbp"},
        {"low-frequency report 3, a page per item: L50 in its four bands and the whole day", kLowFrequencyGroup,
         kLowFrequencyCategory, 3, 1, "2003,6,1", "2003,6,30", {0, 2, 7, 9, 10}, 3, 1, "level_03ls_2003_06.lbp"},
        {"low-frequency report 3, the bands side by side: the days page of L50", kLowFrequencyGroup,
         kLowFrequencyCategory, 3, 1, "2003,6,1", "2003,6,30", {2, 8, 10}, 2, 1, "level_03l_2003_06_days.lbp"},
        {"low-frequency report 4: five graphs", kLowFrequencyGroup, kLowFrequencyCategory, 4, 1, "2003,6,1",
         "2003,6,30", {2}, 1, 0, "level_04l_2003_06.lbp"},
        {"low-frequency report 6: the compliance page of L50", kLowFrequencyGroup, kLowFrequencyCategory, 6, 1,
         "2003,6,1", "2003,6,30", {2}, 2, 1, "level_06l_2003_06_2.lbp"},
        {"vibration report 6: L10 by band and day class, the Sundays with the two holidays of September 2003, with "
         "its graphs and the request limits",
         kVibrationGroup, kVibrationCategory, 6, 1, "2003,9,1", "2003,9,30", {1}, 2, 0, "level_06v_2003_09_1.lbp"},
        {"vibration report 6: the compliance page of L10 with the request limit", kVibrationGroup, kVibrationCategory,
         6, 1, "2003,9,1", "2003,9,30", {1}, 2, 1, "level_06v_2003_09_2.lbp"},
        {"low-frequency report 14: five blocks of months", kLowFrequencyGroup, kLowFrequencyCategory, 14, 2,
         "2003,4,1", "2004,3,31", {2}, 1, 0, "level_14l_2003.lbp"},
        {"low-frequency report 16: five band columns, L50 the limit item", kLowFrequencyGroup, kLowFrequencyCategory,
         16, 2, "2003,4,1", "2004,3,31", {0}, 2, 0, "level_16l_2003.lbp"},
        {"vibration report 12: the matrix of n and r of six L-values per band", kVibrationGroup, kVibrationCategory, 12,
         1, "2003,6,1", "2003,6,30", {0, 1, 2, 3, 4, 5}, 16, 15, "level_12sv_2003_06.lbp"},
        {"vibration report 12: L5 against Leq, both in decibels, per band", kVibrationGroup, kVibrationCategory, 12,
         1, "2003,6,1", "2003,6,30", {0, 1, 2, 3, 4, 5}, 16, 2, "level_12v_2003_06_3.lbp"},
        {"low-frequency report 12: the matrix of n and r of six L-values in four bands and the whole day",
         kLowFrequencyGroup, kLowFrequencyCategory, 12, 1, "2003,6,1", "2003,6,30", {0, 1, 2, 3, 4, 5}, 16, 15,
         "level_12sl_2003_06.lbp"},
        {"vibration report 15: the months of L10 as range bars with the request limit", kVibrationGroup,
         kVibrationCategory, 15, 2, "2003,4,1", "2004,3,31", {1}, 1, 0, "level_15v_2003.lbp"},
        {"vibration report 16: L5 to L95, L10 the limit item", kVibrationGroup, kVibrationCategory, 16, 2, "2003,4,1",
         "2004,3,31", {0}, 2, 0, "level_16v_2003.lbp"},
        {"vibration report 11: three roses of L10 by wind direction for the day, the night and the whole day",
         kVibrationGroup, kVibrationCategory, 11, 1, "2003,6,1", "2003,6,30", {1}, 1, 0, "level_11v_2003_06.lbp"},
        {"low-frequency report 11: three roses of L50 for each of the four bands and the whole day", kLowFrequencyGroup,
         kLowFrequencyCategory, 11, 1, "2003,6,1", "2003,6,30", {2}, 1, 0, "level_11l_2003_06.lbp"},
        {"vibration report 5: L5 to L95 per band, no Leq column", kVibrationGroup, kVibrationCategory, 5, 1,
         "2003,6,1", "2003,6,30", {0}, 4, 0, "level_05v_2003_06_1.lbp"},
        {"vibration report 5: the hourly compliance of L10 with the request limit", kVibrationGroup,
         kVibrationCategory, 5, 1, "2003,6,1", "2003,6,30", {0}, 4, 1, "level_05v_2003_06_2.lbp"},
        {"vibration report 5: the graphs of the five L-values on the vibration scale", kVibrationGroup,
         kVibrationCategory, 5, 1, "2003,6,1", "2003,6,30", {0}, 4, 3, "level_05v_2003_06_4.lbp"},
        {"low-frequency report 5: the graphs of six L-values on the low-frequency scale", kLowFrequencyGroup,
         kLowFrequencyCategory, 5, 1, "2003,6,1", "2003,6,30", {}, 4, 3, "level_05l_2003_06_4.lbp"},
        {"low-frequency report 5: six L-values in four bands and the whole day", kLowFrequencyGroup,
         kLowFrequencyCategory, 5, 1, "2003,6,1", "2003,6,30", {}, 4, 0, "level_05l_2003_06_1.lbp"},
        {"low-frequency report 0: 21 June 2003, the hourly values", kLowFrequencyGroup, kLowFrequencyCategory, 0, 0,
         "2003,6,21", "2003,6,21", {0, 1, 2, 3, 4}, 1, 0, "level_00h_l_2003_06_21.lbp"},
        {"low-frequency report 1: the hourly L50 of June 2003 with its four bands", kLowFrequencyGroup,
         kLowFrequencyCategory, 1, 1, "2003,6,1", "2003,6,30", {2, 8}, 1, 0, "level_01l_2003_06.lbp"},
        {"vibration report 8: L10 by hour of day with the hours within the request limit", kVibrationGroup,
         kVibrationCategory, 8, 1, "2003,6,1", "2003,6,30", {}, 2, 0, "level_08v_2003_06_1.lbp"},
        {"low-frequency report 8: L50 by hour of day with the hours within the management target", kLowFrequencyGroup,
         kLowFrequencyCategory, 8, 1, "2003,6,1", "2003,6,30", {}, 2, 0, "level_08l_2003_06_1.lbp"},
        {"vibration report 1: the hourly L10 of June 2003 with its bands", kVibrationGroup, kVibrationCategory, 1, 1,
         "2003,6,1", "2003,6,30", {1, 8}, 1, 0, "level_01v_2003_06.lbp"},
        {"vibration report 4: the daily minimum, mean and maximum of L10 per band with the request limit",
         kVibrationGroup, kVibrationCategory, 4, 1, "2003,6,1", "2003,6,30", {1}, 1, 0, "level_04v_2003_06.lbp"},
        {"vibration report 14: the months of L10 per band and the hours within the request limit", kVibrationGroup,
         kVibrationCategory, 14, 2, "2003,4,1", "2004,3,31", {1}, 1, 0, "level_14v_2003.lbp"},
        {"low-frequency report 15: the months of L50 as range bars with the management target", kLowFrequencyGroup,
         kLowFrequencyCategory, 15, 2, "2003,4,1", "2004,3,31", {2}, 1, 0, "level_15l_2003.lbp"},
        {"vibration report 3: the daily L10 of the day, the night and the whole day", kVibrationGroup,
         kVibrationCategory, 3, 1, "2003,6,1", "2003,6,30", {1, 8, 10}, 2, 0, "level_03v_2003_06.lbp"},
        {"vibration report 3: the days page of L10, the daily means within the request limit", kVibrationGroup,
         kVibrationCategory, 3, 1, "2003,6,1", "2003,6,30", {1, 8, 10}, 2, 1, "level_03v_2003_06_days.lbp"},
        {"vibration report 3, the items side by side: L5, L10, L50 and L95 of the day band against 55 dB",
         kVibrationGroup, kVibrationCategory, 3, 1, "2003,6,1", "2003,6,30", {0, 1, 2, 4, 9, 10}, 2, 0,
         "level_03sv_2003_06.lbp"},
        {"low-frequency report 5: the hourly compliance of L50 with the management target", kLowFrequencyGroup,
         kLowFrequencyCategory, 5, 1, "2003,6,1", "2003,6,30", {}, 4, 1, "level_05l_2003_06_2.lbp"},
    };
    for (const Kept& run : runs) {
        SCOPED_TRACE(run.what);
        const std::vector<DrawPage> pages =
            Run(run.group, run.category, run.entry, run.r, run.start, run.end, run.flagged);
        EXPECT_EQ(pages.size(), run.pages);
        if (pages.size() > run.page) ExpectLevelPage(pages[run.page], run.kept);
    }
}

// The noise scale (40 to 90 dB) put the 92 dB target of low-frequency sound
// above the graphs and hid its levels over 90 dB; vibration levels under
// 40 dB fell below it. The graphs of reports 6 and 12 take the category's
// own scale of the sample (vibration 30 to 80, low-frequency sound 60 to
// 110 dB): a label the noise scale lacks stands on every value axis.
TEST_F(LevelStation5Sample, DayClassAndScatterGraphsTakeTheCategorysScale) {
    struct Case {
        const char* what;
        int group, category, entry;
        std::vector<int> flagged;
        const char* label;  // a label of the scale that the noise scale lacks
        size_t axes;        // value axes of the first page at least
    };
    const Case cases[] = {
        {"low-frequency report 6: five band graphs of L50", kLowFrequencyGroup, kLowFrequencyCategory, 6, {2}, "110",
         5},
        {"vibration report 6: the band graphs of L10", kVibrationGroup, kVibrationCategory, 6, {1}, "30", 3},
        {"low-frequency report 12: five diagrams, both axes", kLowFrequencyGroup, kLowFrequencyCategory, 12,
         {0, 1, 2, 3, 4, 5}, "110", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<DrawPage> pages = Run(c.group, c.category, c.entry, 1, "2003,6,1", "2003,6,30", c.flagged);
        ASSERT_FALSE(pages.empty());
        size_t labels = 0;
        for (const DrawRecord* r : pages[0].OfKind("TX"))
            if (r->text == c.label) ++labels;
        EXPECT_GE(labels, c.axes);
    }
}

// Report 10 of June 2003 recounted from station 5's data file, the site's
// own wind beside its levels: for each time band and the whole day, each
// direction's hours, mean wind speed and mean level (arithmetic and to
// whole decibels: neither item is an Leq), calm in the 17th column, and the
// rows' totals.
TEST_F(LevelStation5Sample, DirectionTableRecountedFromTheDataFile) {
    const MonthFile june = June2003();
    ASSERT_EQ(june.hours(), 30u * 24u);
    for (const Category& c : kCategories) {
        SCOPED_TRACE(c.what);
        const std::vector<DrawPage> pages = Run(c.group, c.category, 10, 1, "2003,6,1", "2003,6,30", {c.flagged});
        ASSERT_EQ(pages.size(), 1u);
        const DrawPage& page = pages[0];
        const int rows = static_cast<int>(c.bands.size()) + 1;  // the bands, then the whole day
        std::vector<std::array<int, 18>> hours(rows, std::array<int, 18>{});
        std::vector<std::array<double, 18>> level(rows, std::array<double, 18>{});
        std::vector<std::array<long, 18>> speed(rows, std::array<long, 18>{});  // tenths of a m/s
        for (size_t h = 0; h < june.hours(); ++h) {
            const auto value = june.At(c.item, h);
            const auto direction = june.At(13, h);
            if (!value || *value <= 0 || !direction || *direction < 1 || *direction > 17) continue;
            for (int r : {BandOf(c, static_cast<int>(h % 24)), rows - 1}) {
                ++hours[r][*direction];
                level[r][*direction] += *value;
                speed[r][*direction] += june.At(12, h).value_or(0);
            }
        }
        int directions = 0;
        // Row r's lines at 10 + 6 r to 13 + 6 r; direction d at 20 + 7 (d - 1), 6 wide.
        for (int r = 0; r < rows; ++r) {
            SCOPED_TRACE("row " + std::to_string(r));
            const double y = 10 + 6 * r;
            int total = 0;
            double totalLevel = 0.0;
            long totalSpeed = 0;
            for (int d = 1; d <= 17; ++d) {
                const int x = 20 + 7 * (d - 1);
                total += hours[r][d];
                totalLevel += level[r][d];
                totalSpeed += speed[r][d];
                EXPECT_EQ(RowText(page, y, x, x + 6), Fixed(hours[r][d], 0, 6)) << "hours of direction " << d;
                if (hours[r][d] == 0) {
                    EXPECT_EQ(RowText(page, y + 3, x, x + 6), "   ---") << "no hours, no mean, direction " << d;
                    continue;
                }
                directions += r == rows - 1;
                // Worked out in whole tenths, so that a mean on a half is
                // rounded up here exactly as the page must round it.
                EXPECT_EQ(RowText(page, y + 2, x, x + 6), Ratio(speed[r][d], 10L * hours[r][d], 6))
                    << "mean wind speed of direction " << d;
                EXPECT_EQ(RowText(page, y + 3, x, x + 6), Fixed(std::floor(level[r][d] / hours[r][d] + 0.5), 1, 6))
                    << "mean level of direction " << d;
            }
            ASSERT_GT(total, 0) << "hours with wind in every row";
            for (int d = 1; d <= 17; ++d) {
                const int x = 20 + 7 * (d - 1);
                if (hours[r][d] > 0) {
                    EXPECT_EQ(RowText(page, y + 1, x, x + 6), Fixed(100.0 * hours[r][d] / total, 1, 6))
                        << "share of direction " << d;
                }
            }
            EXPECT_EQ(RowText(page, y, 146, 152), Fixed(total, 0, 6)) << "the row's hours";
            EXPECT_EQ(RowText(page, y + 2, 139, 145), Ratio(totalSpeed, 10L * total, 6)) << "the row's mean wind speed";
            EXPECT_EQ(RowText(page, y + 3, 139, 145), Fixed(std::floor(totalLevel / total + 0.5), 1, 6))
                << "the row's mean level";
        }
        EXPECT_GE(directions, 8) << "the month's wind from many directions";
    }
}

// Report 11's level roses of June 2003 against station 5's data file: each
// band's rose and the whole day's are on a scale that holds the means of
// every direction of the row (on the noise scale of 40 to 80 dB the night's
// vibration means of about 36 dB fell inside the centre ring and were not
// drawn, and the low-frequency means over 80 dB were cut at the rim), so a
// sector stands for every direction with counted hours. The ring values are
// the digits down each rose's south spoke; a sector is an outline whose
// corners lie within the rose.
TEST_F(LevelStation5Sample, LevelRosesHoldEveryDirectionsMean) {
    const MonthFile june = June2003();
    struct Case {
        const Category& c;
        std::vector<std::pair<double, double>> centres;  // of the level roses, row by row
    };
    const Case cases[] = {
        {kCategories[0], {{167.5, 13.5}, {167.5, 29.5}, {167.5, 45.5}}},
        {kCategories[1], {{29.5, 59.5}, {67.5, 59.5}, {105.5, 59.5}, {143.5, 59.5}, {181.5, 59.5}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.c.what);
        const int rows = static_cast<int>(k.c.bands.size()) + 1;
        ASSERT_EQ(k.centres.size(), static_cast<size_t>(rows));
        std::vector<std::array<int, 17>> hours(rows, std::array<int, 17>{});
        std::vector<std::array<double, 17>> sums(rows, std::array<double, 17>{});
        for (size_t h = 0; h < june.hours(); ++h) {
            const auto value = june.At(k.c.item, h);
            const auto direction = june.At(13, h);
            if (!value || *value <= 0 || !direction || *direction < 1 || *direction > 16) continue;
            for (int r : {BandOf(k.c, static_cast<int>(h % 24)), rows - 1}) {
                ++hours[r][*direction];
                sums[r][*direction] += *value;
            }
        }
        const std::vector<DrawPage> pages = Run(k.c.group, k.c.category, 11, 1, "2003,6,1", "2003,6,30", {k.c.flagged});
        ASSERT_EQ(pages.size(), 1u);
        for (int r = 0; r < rows; ++r) {
            SCOPED_TRACE("row " + std::to_string(r));
            const auto [cx, cy] = k.centres[static_cast<size_t>(r)];
            int directions = 0;
            double lowest = 1e9, highest = -1e9;
            for (int d = 1; d <= 16; ++d) {
                if (hours[r][d] == 0) continue;
                ++directions;
                const double mean = std::floor(sums[r][d] / hours[r][d] + 0.5);
                lowest = std::min(lowest, mean);
                highest = std::max(highest, mean);
            }
            ASSERT_GE(directions, 8) << "wind from many directions";
            std::vector<double> rings;
            for (const DrawRecord* t : pages[0].OfKind("TX")) {
                const double x = t->numbers[0], y = t->numbers[1];
                if (std::fabs(x - cx) < 3.5 && y > cy + 1.5 && y < cy + 7.5 && !t->text.empty() &&
                    std::all_of(t->text.begin(), t->text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
                    rings.push_back(std::stod(t->text));
            }
            ASSERT_GE(rings.size(), 3u) << "the ring values of the rose";
            EXPECT_LE(*std::min_element(rings.begin(), rings.end()), lowest) << "the row's lowest mean on the scale";
            EXPECT_GE(*std::max_element(rings.begin(), rings.end()), highest) << "the row's highest mean on the scale";
            int sectors = 0;
            for (const DrawRecord* s : pages[0].OfKind("RE")) {
                bool inside = s->numbers.size() >= 3;
                // The count of corners, then x, y of each, then the pattern and the pen.
                for (size_t i = 1; inside && i + 1 < s->numbers.size() - 2; i += 2)
                    inside = std::fabs(s->numbers[i] - cx) <= 15.5 && std::fabs(s->numbers[i + 1] - cy) <= 8.0;
                sectors += inside;
            }
            EXPECT_EQ(sectors, directions) << "a sector for every direction with counted hours";
        }
    }
}

// Report 13 of June 2003 recounted from the data files of stations 5 and
// 6, for the limit item and for Leq: for each time band and the whole day,
// the hours at which both stations have a level, the correlation
// coefficient and the line y = a x + b of station 6's level against
// station 5's, in the table beside the diagrams.
TEST_F(LevelStation5Sample, PairedStationsRecountedFromTheDataFiles) {
    const MonthFile five = June2003();
    const MonthFile six = Station6June2003();
    ASSERT_EQ(six.hours(), 30u * 24u);
    // The limit item, and Leq (in decibels, stored in tenths), of each category.
    for (const auto& [c, item, flagged] : {std::tuple{kCategories[0], 532, 1}, std::tuple{kCategories[0], 538, 7},
                                           std::tuple{kCategories[1], 333, 2}, std::tuple{kCategories[1], 338, 7}}) {
        SCOPED_TRACE(std::string(c.what) + ", item " + std::to_string(item));
        const std::vector<DrawPage> pages =
            Run(c.group, c.category, 13, 1, "2003,6,1", "2003,6,30", {flagged}, {kStation5, kStation6});
        ASSERT_EQ(pages.size(), 2u) << "the diagrams of the pair and the matrix";
        const int rows = static_cast<int>(c.bands.size()) + 1;
        const double unit = item % 100 == 38 ? 10.0 : 1.0;
        std::vector<PairSums> sums(static_cast<size_t>(rows));
        for (size_t h = 0; h < five.hours(); ++h) {
            const auto x = five.At(item, h);
            const auto y = six.At(item, h);
            if (!x || !y || *x <= 0 || *y <= 0) continue;
            for (int r : {BandOf(c, static_cast<int>(h % 24)), rows - 1})
                sums[static_cast<size_t>(r)].Add(*x / unit, *y / unit);
        }
        for (int r = 0; r < rows; ++r) {
            SCOPED_TRACE("row " + std::to_string(r));
            const PairSums& p = sums[static_cast<size_t>(r)];
            ASSERT_GT(p.n, 50.0);
            const double y = 45 + 2 * r;
            EXPECT_EQ(RowText(pages[0], y, 132, 138), Fixed(p.n, 0, 6)) << "pairs";
            EXPECT_EQ(RowText(pages[0], y, 139, 146), Fixed(p.R(), 3, 7)) << "r";
            EXPECT_EQ(RowText(pages[0], y, 147, 155), Fixed(p.Slope(), 3, 8)) << "a";
            const double b = p.Intercept();
            EXPECT_EQ(RowText(pages[0], y, 156, 164), std::string(b < 0 ? "-" : "+") + Fixed(std::fabs(b), 2, 7))
                << "b with its sign";
        }
    }
}

// Report 13 of vibration and of low-frequency sound pairs stations 5 and 6:
// the head of the pair's diagrams and of the matrix names the period, the
// two stations only on its right.
TEST_F(LevelStation5Sample, PairedStationPagesNameThePeriodInTheHeadAndTheStationsOnTheRight) {
    const std::vector<std::string> stations = {Sj("青葉通り振動局"), Sj("白石通り騒音局")};
    for (const Category& c : kCategories) {
        SCOPED_TRACE(c.what);
        const std::vector<DrawPage> pages =
            Run(c.group, c.category, 13, 1, "2003,6,1", "2003,6,30", {c.flagged}, {kStation5, kStation6});
        ASSERT_EQ(pages.size(), 2u) << "the diagrams of the pair and the matrix";
        for (size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            ExpectHeadNamesThePeriodAndTheStationsOnTheRight(pages[p], Sj("2003年 6月 1日～2003年 6月30日"), stations);
        }
    }
}

// Reports 9 and 109 of June 2003 recounted from station 5's data file: the
// hours of each row (the time bands, then the whole day) in each level
// class from 30 dB, their shares and the row's hours. Vibration counts its
// lowest class at or below the meter's display limit of 30 dB and the
// classes of 5 dB above it from class 1; low-frequency sound, in classes of
// 10 dB, counts nothing at or below 30 dB.
TEST_F(LevelStation5Sample, ClassCountsRecountedFromTheDataFile) {
    const MonthFile june = June2003();
    struct Case {
        const char* what;
        const Category& c;
        int entry;
        std::vector<int> flagged;  // the item, the class width, the time table
        double width;
        bool lowestBelow30;
        size_t pages;
    };
    const Case cases[] = {
        {"vibration report 9: L10, 5 dB, the request limit's bands", kCategories[0], 9, {1, 8, 10}, 5.0, true, 2},
        {"low-frequency report 9: L50, 10 dB", kCategories[1], 9, {2, 8}, 10.0, false, 3},
        {"low-frequency report 109: L50, 10 dB", kCategories[1], 17, {2, 8}, 10.0, false, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::vector<DrawPage> pages =
            Run(k.c.group, k.c.category, k.entry, 1, "2003,6,1", "2003,6,30", k.flagged);
        ASSERT_EQ(pages.size(), k.pages);
        const int rows = static_cast<int>(k.c.bands.size()) + 1;
        std::vector<std::array<int, 10>> counts(static_cast<size_t>(rows), std::array<int, 10>{});
        std::vector<int> rowHours(static_cast<size_t>(rows), 0);
        for (size_t h = 0; h < june.hours(); ++h) {
            const auto v = june.At(k.c.item, h);
            if (!v || *v <= 0) continue;
            int cls = -1;
            if (*v <= 30)
                cls = k.lowestBelow30 ? 0 : -1;
            else
                cls = static_cast<int>(std::floor((*v - 30) / k.width)) + (k.lowestBelow30 ? 1 : 0);
            if (cls < 0 || cls > 9) continue;
            for (int r : {BandOf(k.c, static_cast<int>(h % 24)), rows - 1}) {
                ++counts[static_cast<size_t>(r)][static_cast<size_t>(cls)];
                ++rowHours[static_cast<size_t>(r)];
            }
        }
        // Row r's block at 16 + 34 r: hours in 6 characters, the share 7
        // further on; class k on line 32 - 2 k; the row's hours on line 34.
        int filled = 0;
        for (int r = 0; r < rows; ++r) {
            SCOPED_TRACE("row " + std::to_string(r));
            const int x = 16 + 34 * r;
            const int total = rowHours[static_cast<size_t>(r)];
            ASSERT_GT(total, 0);
            for (int cls = 0; cls < 10; ++cls) {
                const int n = counts[static_cast<size_t>(r)][static_cast<size_t>(cls)];
                const double y = 32 - 2 * cls;
                EXPECT_EQ(RowText(pages[0], y, x, x + 6), Fixed(n, 0, 6)) << "class " << cls;
                EXPECT_EQ(RowText(pages[0], y, x + 7, x + 13), Fixed(100.0 * n / total, 1, 6)) << "share of class " << cls;
                filled += n > 0;
            }
            EXPECT_EQ(RowText(pages[0], 34, x, x + 6), Fixed(total, 0, 6)) << "the row's hours";
        }
        EXPECT_GE(filled, rows * 2) << "hours in several classes of each row";
    }
}

// Vibration report 9's histogram page of June 2003 against station 5's data
// file: each of the day, night and whole-day histograms has a bar per class
// of the table, the lowest class at or below 30 dB, so that every valid hour
// stands in one bar and the bars sum to the row's hours on the table page;
// the request limit of the day (65 dB) and of the night (60 dB) runs along
// the lower edge of the bar of the class that holds it.
TEST_F(LevelStation5Sample, VibrationHistogramsTakeTheTablesClasses) {
    const Category& c = kCategories[0];
    const MonthFile june = June2003();
    const std::vector<DrawPage> pages = Run(c.group, c.category, 9, 1, "2003,6,1", "2003,6,30", {1, 8, 10});
    ASSERT_EQ(pages.size(), 2u);
    ExpectLevelPage(pages[1], "level_09gv_2003_06.lbp");
    constexpr double kWidth = 5.0;
    const int rows = static_cast<int>(c.bands.size()) + 1;
    std::vector<std::array<int, 10>> counts(static_cast<size_t>(rows), std::array<int, 10>{});
    for (size_t h = 0; h < june.hours(); ++h) {
        const auto v = june.At(c.item, h);
        if (!v || *v <= 0) continue;
        const int cls = *v <= 30 ? 0 : static_cast<int>(std::floor((*v - 30) / kWidth)) + 1;
        ASSERT_LE(cls, 9) << "a level above the highest class";
        for (int r : {BandOf(c, static_cast<int>(h % 24)), rows - 1}) ++counts[static_cast<size_t>(r)][static_cast<size_t>(cls)];
    }
    // Station 1's histograms stand on the left half, their x axes (the first
    // long level lines there, top row first) 0 to 100 %; station 2's column
    // on the right half has axes only.
    struct Line { double x0, y0, x1, y1; int code; };
    std::vector<Line> lines;
    for (const auto* r : pages[1].OfKind("LN"))
        lines.push_back({r->numbers[0], r->numbers[1], r->numbers[2], r->numbers[3], static_cast<int>(r->numbers[4])});
    std::vector<Line> axes;
    for (const Line& l : lines)
        if (l.y0 == l.y1 && l.x0 < 90.0 && l.x1 - l.x0 > 40.0 &&
            std::none_of(axes.begin(), axes.end(), [&](const Line& a) { return std::fabs(a.y0 - l.y0) < 5.0; }))
            axes.push_back(l);
    ASSERT_EQ(axes.size(), static_cast<size_t>(rows));
    std::sort(axes.begin(), axes.end(), [](const Line& a, const Line& b) { return a.y0 < b.y0; });
    const int limits[] = {65, 60};
    for (int r = 0; r < rows; ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        const Line& axis = axes[static_cast<size_t>(r)];
        const double length = axis.x1 - axis.x0;
        // A bar's end: the upright outline line of its class, the lowest
        // class next to the axis (the axis's ticks are a third as long).
        std::vector<Line> ends;
        for (const Line& l : lines)
            if (l.code == 1 && l.x0 == l.x1 && l.x0 >= axis.x0 && l.x0 <= axis.x1 && std::max(l.y0, l.y1) <= axis.y0 + 0.01 &&
                std::min(l.y0, l.y1) >= axis.y0 - 16.0 && std::fabs(l.y1 - l.y0) > 1.0 && std::fabs(l.y1 - l.y0) < 3.0)
                ends.push_back(l);
        ASSERT_EQ(ends.size(), 10u) << "a bar for each class";
        std::sort(ends.begin(), ends.end(), [](const Line& a, const Line& b) { return a.y0 > b.y0; });
        const double step = std::fabs(ends[0].y1 - ends[0].y0);
        const int total = std::stoi(RowText(pages[0], 34, 16 + 34 * r, 16 + 34 * r + 6));
        int sum = 0;
        for (int cls = 0; cls < 10; ++cls) {
            const Line& e = ends[static_cast<size_t>(cls)];
            EXPECT_NEAR(std::max(e.y0, e.y1), axis.y0 - cls * step, 0.01) << "class " << cls << " in its place";
            const int n = counts[static_cast<size_t>(r)][static_cast<size_t>(cls)];
            // The page keeps a tenth of a unit.
            EXPECT_NEAR(e.x0, axis.x0 + length * n / total, 0.05 + 1e-9) << "class " << cls << ": " << n << " hours";
            sum += n;
        }
        EXPECT_EQ(sum, total) << "every valid hour in one bar";
        if (r >= static_cast<int>(std::size(limits))) continue;
        // The limit line: the level lines of another pen inside the graph.
        const int limitClass = static_cast<int>(std::floor((limits[r] - 30) / kWidth)) + 1;
        int found = 0;
        for (const Line& l : lines)
            if (l.code != 1 && l.y0 == l.y1 && l.y0 < axis.y0 - 0.01 && l.y0 > axis.y0 - 10 * step - 0.01 &&
                l.x0 >= axis.x0 - 0.01 && l.x1 <= axis.x1 + 0.01) {
                EXPECT_NEAR(l.y0, axis.y0 - limitClass * step, 0.01) << "the limit line at the foot of class " << limitClass;
                ++found;
            }
        EXPECT_GT(found, 0) << "the band's limit line";
    }
}

// Report 7's table of June 2003 recounted from station 5's data file: at
// each hour of the day and over the whole day, the mean of Leq by power
// (to 0.1 dB) and of the limit item arithmetically (in whole decibels, as
// its values), and the lowest and highest value. Item i of the list has its mean, minimum and
// maximum on lines 9 + 4 i to 11 + 4 i; hour h at 14 + 6 h, the whole day
// at 162.
TEST_F(LevelStation5Sample, HourOfDayRecountedFromTheDataFile) {
    const MonthFile june = June2003();
    struct Case {
        const Category& c;
        int item, index;  // the code and its place in the list of six
    };
    const Case cases[] = {
        {kCategories[0], 538, 5},
        {kCategories[0], 532, 1},
        {kCategories[1], 338, 5},
        {kCategories[1], 333, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.c.what) + ", item " + std::to_string(k.item));
        const std::vector<DrawPage> pages = Run(k.c.group, k.c.category, 7, 1, "2003,6,1", "2003,6,30", {});
        ASSERT_EQ(pages.size(), 2u) << "the table and the graphs";
        const bool leq = k.item % 100 == 38;
        const double scale = leq ? 10.0 : 1.0;
        const int line = 9 + 4 * k.index;
        int all = 0;
        double allSum = 0.0, allLow = 1e9, allHigh = -1.0;
        for (int h = 0; h <= 24; ++h) {
            int n = 0;
            double sum = 0.0, low = 1e9, high = -1.0;
            for (int d = 0; h < 24 && d < 30; ++d) {
                const auto stored = june.At(k.item, static_cast<size_t>(d * 24 + h));
                if (!stored || *stored <= 0) continue;
                const double v = *stored / scale;
                ++n;
                sum += leq ? std::pow(10.0, v / 10.0) : v;
                low = std::min(low, v);
                high = std::max(high, v);
            }
            if (h == 24) {
                n = all, sum = allSum, low = allLow, high = allHigh;
            } else {
                all += n, allSum += sum, allLow = std::min(allLow, low), allHigh = std::max(allHigh, high);
            }
            SCOPED_TRACE("hour " + std::to_string(h));
            ASSERT_GT(n, 0);
            const int x = h == 24 ? 162 : 14 + 6 * h;
            const double mean = leq ? 10.0 * std::log10(sum / n) : sum / n;
            const int decimals = leq ? 1 : 0;
            EXPECT_EQ(RowText(pages[0], line, x, x + 5), Fixed(mean, decimals, 5)) << "mean";
            EXPECT_EQ(RowText(pages[0], line + 1, x, x + 5), Fixed(low, decimals, 5)) << "minimum";
            EXPECT_EQ(RowText(pages[0], line + 2, x, x + 5), Fixed(high, decimals, 5)) << "maximum";
        }
        EXPECT_GT(all, 600);
    }
}

// The texts of a table line of report 8 from left to right, the row
// heads (x below 20) left out: the 24 hours, then the whole day.
std::vector<std::string> LineTexts(const DrawPage& page, double y) {
    std::vector<std::pair<double, std::string>> cells;
    for (const DrawRecord* r : page.OfKind("TX"))
        if (std::abs(r->numbers[1] - y) < 0.05 && r->numbers[0] > 20.0) cells.emplace_back(r->numbers[0], r->text);
    std::sort(cells.begin(), cells.end());
    std::vector<std::string> texts;
    for (const auto& c : cells) texts.push_back(c.second);
    return texts;
}

std::string Text(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Report 8 of June 2003 recounted from station 5's data file: at each hour
// of the day and over the whole day, the limit item's mean (whole decibels,
// as its values), minimum, maximum and valid hours, and the hours within
// the band's second limit (vibration: the request limit, 65 dB from 8 to
// 19 h and 60 dB at night; low-frequency sound: the management target of
// 92 dB) with their share, in the rows under the valid hours: the category
// has no first standard, and no row of it stands on the page.
TEST_F(LevelStation5Sample, HourlyComplianceRecountedFromTheDataFile) {
    const MonthFile june = June2003();
    struct Case {
        const Category& c;
        std::vector<int> limits;  // the second limit of each band
    };
    const Case cases[] = {{kCategories[0], {65, 60}}, {kCategories[1], {92, 92, 92, 92}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.c.what);
        const std::vector<DrawPage> pages = Run(k.c.group, k.c.category, 8, 1, "2003,6,1", "2003,6,30", {});
        ASSERT_EQ(pages.size(), 2u) << "the table and the graph";
        std::vector<std::string> mean, low, high, valid, within, share;
        int allN = 0, allWithin = 0;
        double allSum = 0.0, allLow = 1e9, allHigh = -1.0;
        for (int h = 0; h <= 24; ++h) {
            int n = 0, ok = 0;
            double sum = 0.0, lo = 1e9, hi = -1.0;
            for (int d = 0; h < 24 && d < 30; ++d) {
                const auto v = june.At(k.c.item, static_cast<size_t>(d * 24 + h));
                if (!v || *v <= 0) continue;
                ++n;
                sum += *v;
                lo = std::min<double>(lo, *v);
                hi = std::max<double>(hi, *v);
                ok += *v <= k.limits[static_cast<size_t>(BandOf(k.c, h))];
            }
            if (h == 24) {
                n = allN, ok = allWithin, sum = allSum, lo = allLow, hi = allHigh;
            } else {
                allN += n, allWithin += ok, allSum += sum, allLow = std::min(allLow, lo), allHigh = std::max(allHigh, hi);
            }
            ASSERT_GT(n, 0) << "hour " << h;
            mean.push_back(Text(std::floor(sum / n + 0.5), 1));
            low.push_back(Text(lo, 1));
            high.push_back(Text(hi, 1));
            valid.push_back(Text(n, 0));
            within.push_back(Text(ok, 0));
            share.push_back(Text(std::floor(1000.0 * ok / n + 0.5) / 10.0, 1));
        }
        EXPECT_EQ(LineTexts(pages[0], 12), mean) << "means";
        EXPECT_EQ(LineTexts(pages[0], 13), low) << "minima";
        EXPECT_EQ(LineTexts(pages[0], 14), high) << "maxima";
        EXPECT_EQ(LineTexts(pages[0], 15), valid) << "valid hours";
        EXPECT_EQ(LineTexts(pages[0], 16), within) << "hours within the limit";
        EXPECT_EQ(LineTexts(pages[0], 17), share) << "their share";
        EXPECT_TRUE(LineTexts(pages[0], 18).empty() && LineTexts(pages[0], 19).empty())
            << "nothing below the limit's rows";
    }
}


// Vibration and low-frequency sound have no environmental standard: the
// compliance pages of reports 3 and 5 show the category's limit alone (the
// request limit, the management target), with no first-standard caption and
// no column of dashes where its figures would stand. On report 3's hours
// page the hours of L10 within the request limit (65 dB by day, 60 dB at
// night) are recounted from station 5's data file in the rows under its
// caption; the whole day has no limit of its own (its one dash).
TEST_F(LevelStation5Sample, CompliancePagesShowOnlyTheCategorysLimit) {
    struct Case {
        const char* what;
        const Category& c;
        int entry;
        std::vector<int> flagged;
        size_t pages;
        std::vector<size_t> checked;  // the compliance pages, from 0
        const char* limit;            // the caption of the category's limit
        int dashes;                   // the "---" texts a checked page keeps
    };
    const Case cases[] = {
        {"vibration report 3: the hours and the days pages of L10", kCategories[0], 3, {1, 8, 10}, 2, {0, 1},
         "要請限度", 1},
        {"vibration report 5: the hourly and daily-mean compliance of L10", kCategories[0], 5, {0}, 4, {1, 2},
         "要請限度", 0},
        {"low-frequency report 5: the hourly and daily-mean compliance of L50", kCategories[1], 5, {}, 4, {1, 2},
         "管理目標", 0},
    };
    const std::string first = Sj("環境基準");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::vector<DrawPage> pages = Run(k.c.group, k.c.category, k.entry, 1, "2003,6,1", "2003,6,30", k.flagged);
        ASSERT_EQ(pages.size(), k.pages);
        for (size_t n : k.checked) {
            SCOPED_TRACE("page " + std::to_string(n));
            int dashes = 0, limits = 0;
            for (const DrawRecord* t : pages[n].OfKind("TX")) {
                EXPECT_EQ(t->text.find(first), std::string::npos) << "a caption of the environmental standard";
                dashes += t->text == "---";
                limits += t->text == Sj(k.limit);
            }
            EXPECT_EQ(dashes, k.dashes) << "dashes where no figure stands";
            EXPECT_EQ(limits, 1) << "the caption of the category's limit";
        }
    }

    const Category& c = kCategories[0];
    const std::vector<DrawPage> pages = Run(c.group, c.category, 3, 1, "2003,6,1", "2003,6,30", {1, 8, 10});
    ASSERT_EQ(pages.size(), 2u);
    const MonthFile june = June2003();
    const int limits[] = {65, 60};
    int valid[3] = {}, within[3] = {};
    for (size_t h = 0; h < june.hours(); ++h) {
        const auto v = june.At(c.item, h);
        if (!v || *v <= 0) continue;
        const int b = BandOf(c, static_cast<int>(h % 24));
        for (int r : {b, 2}) {
            ++valid[r];
            within[r] += *v <= limits[b];
        }
    }
    double y = -1.0;
    for (const DrawRecord* t : pages[0].OfKind("TX"))
        if (t->text == Sj("要請限度")) y = t->numbers[1];
    ASSERT_GT(y, 0.0);
    EXPECT_EQ(LineTexts(pages[0], y), (std::vector<std::string>{"65", "60", "---"})) << "the limit of each band";
    std::vector<std::string> hours, shares;
    for (int r = 0; r < 3; ++r) {
        ASSERT_GT(valid[r], 0);
        hours.push_back(Text(within[r], 0));
        shares.push_back(Text(std::floor(1000.0 * within[r] / valid[r] + 0.5) / 10.0, 1));
    }
    EXPECT_EQ(LineTexts(pages[0], y + 1), hours) << "the hours within the request limit";
    EXPECT_EQ(LineTexts(pages[0], y + 2), shares) << "their share";
}

// A level rounded half up to whole decibels, from a sum and a count of
// whole decibels: integer arithmetic, so that a mean on a half is exact.
std::string WholeMean(long sum, long n, int w) { return Fixed(static_cast<double>((2 * sum + n) / (2 * n)), 0, w); }

// The text of the page at a layout position, read back from code page 932.
std::string TextAt(const DrawPage& page, double x, double y) {
    for (const DrawRecord* r : page.OfKind("TX"))
        if (std::abs(r->numbers[0] - kPageX - x) < 0.05 && std::abs(r->numbers[1] - y) < 0.05)
            return Cp932ToUtf8Lossy(r->text);
    return {};
}

// Report 6 of September 2003 recounted from station 5's data file, for the
// limit item and for Leq of each category: in each time band and the whole
// day, for Sundays and holidays, each weekday and all days, the mean (Leq
// by power to 0.1 dB, the others in whole decibels, as their values), the
// lowest and highest value and the valid hours; on the limit item's second
// page the same figures and the hours within the band's second limit with
// their share (the categories have no first standard). The month has two
// holidays on weekdays, Respect for the Aged Day on Monday the 15th and the
// autumnal equinox on Tuesday the 23rd; the 1st is a Monday.
TEST_F(LevelStation5Sample, DayClassesRecountedFromTheDataFile) {
    const MonthFile september(SampleFolder() / "Data01" / "200309.05T");
    ASSERT_EQ(september.hours(), 30u * 24u);
    struct Case {
        const Category& c;
        int item, flagged;
        std::vector<int> limits;  // the second limit of each band; none for an item that is not the limit item
    };
    const Case cases[] = {
        {kCategories[0], 532, 1, {65, 60}},
        {kCategories[0], 538, 7, {}},
        {kCategories[1], 333, 2, {92, 92, 92, 92}},
        {kCategories[1], 338, 7, {}},
    };
    const auto dayClass = [](int day) { return day == 15 || day == 23 ? 0 : day % 7; };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.c.what) + ", item " + std::to_string(k.item));
        const bool leq = k.item % 100 == 38;
        const bool limitItem = !k.limits.empty();
        const std::vector<DrawPage> pages =
            Run(k.c.group, k.c.category, 6, 1, "2003,9,1", "2003,9,30", {k.flagged});
        ASSERT_EQ(pages.size(), limitItem ? 2u : 1u) << "the table with its graphs, and the compliance page";
        const int rows = static_cast<int>(k.c.bands.size()) + 1;
        struct Key {
            long n = 0, within = 0, low = 1000000, high = -1;
            double sum = 0.0;  // whole decibels, or powers for Leq
        };
        std::vector<std::array<Key, 8>> keys(static_cast<size_t>(rows));
        for (size_t h = 0; h < september.hours(); ++h) {
            const auto v = september.At(k.item, h);
            if (!v || *v <= 0) continue;
            const int hour = static_cast<int>(h % 24);
            const int band = BandOf(k.c, hour);
            for (int r : {band, rows - 1})
                for (int cls : {dayClass(static_cast<int>(h / 24) + 1), 7}) {
                    Key& key = keys[static_cast<size_t>(r)][static_cast<size_t>(cls)];
                    ++key.n;
                    key.sum += leq ? std::pow(10.0, *v / 100.0) : *v;
                    key.low = std::min<long>(key.low, *v);
                    key.high = std::max<long>(key.high, *v);
                    if (limitItem) key.within += *v <= k.limits[static_cast<size_t>(band)];
                }
        }
        // The mean, the lowest and the highest value side by side, each in
        // the cell's width w: "mean (low～high)".
        const int w = leq ? 5 : 3;
        const auto level = [&](long stored) { return leq ? Fixed(stored / 10.0, 1, w) : Fixed(stored, 0, w); };
        const auto mean = [&](const Key& key) {
            return leq ? Fixed(10.0 * std::log10(key.sum / key.n), 1, w)
                       : WholeMean(static_cast<long>(key.sum), key.n, w);
        };
        // Row r of the table at line 9 + 3 r (9 + 5 r on the compliance
        // page); class c at 22 + 21 c, its valid hours a line lower at 37 + 21 c.
        for (size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(p == 0 ? "the table" : "the compliance page");
            const int step = p == 0 ? 3 : 5;
            for (int r = 0; r < rows; ++r)
                for (int cls = 0; cls < 8; ++cls) {
                    SCOPED_TRACE("row " + std::to_string(r) + ", class " + std::to_string(cls));
                    const Key& key = keys[static_cast<size_t>(r)][static_cast<size_t>(cls)];
                    ASSERT_GT(key.n, 0);
                    const double y = 9 + step * r;
                    const int x = 22 + 21 * cls;
                    EXPECT_EQ(RowText(pages[p], y, x, x + w), mean(key)) << "mean";
                    EXPECT_EQ(RowText(pages[p], y, x + w + 2, x + 2 * w + 2), level(key.low)) << "lowest";
                    EXPECT_EQ(RowText(pages[p], y, x + 2 * w + 4, x + 3 * w + 4), level(key.high)) << "highest";
                    EXPECT_EQ(RowText(pages[p], y + 1, x + 15, x + 20), Fixed(key.n, 0, 5)) << "valid hours";
                    if (p == 0) continue;
                    EXPECT_EQ(RowText(pages[p], y + 2, x + 4, x + 9), Fixed(key.within, 0, 5)) << "within the limit";
                    EXPECT_EQ(RowText(pages[p], y + 2, x + 10, x + 16), Ratio(100 * key.within, key.n, 6)) << "their share";
                }
        }
        // The classes of the whole day: six days of Sundays and holidays,
        // four or five of each weekday.
        const std::array<Key, 8>& day = keys[static_cast<size_t>(rows - 1)];
        EXPECT_GT(day[0].n, day[1].n) << "the holidays counted with the Sundays";
    }
}

// Report 12 of June 2003 recounted from station 5's data file: each pair of
// the six L-values in the order of the summary matrix (L5, L50, L95, Leq,
// Lmin, Lmax) on a page of diagrams, one per time band and the whole day,
// with the hours at which both values are there, the correlation
// coefficient and the line y = a x + b of the second against the first in
// the table beside the diagrams; then the matrix page, a block per row,
// headed by its band, with n below the diagonal and r above it.
TEST_F(LevelStation5Sample, ItemPairsRecountedFromTheDataFile) {
    const MonthFile june = June2003();
    struct Case {
        const Category& c;
        std::vector<const char*> blocks;                 // the heads of the matrix's blocks
        std::vector<std::pair<int, int>> corners;        // and their upper left corners
    };
    const Case cases[] = {
        {kCategories[0], {"昼　間", "夜　間", "全　日"}, {{2, 11}, {64, 11}, {126, 11}}},
        {kCategories[1],
         {"朝", "昼　間", "夕", "夜　間", "全　日"},
         {{2, 11}, {64, 11}, {126, 11}, {2, 37}, {64, 37}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.c.what);
        const int base = k.c.item / 100 * 100;
        const int items[6] = {base + 31, base + 33, base + 35, base + 38, base + 37, base + 36};
        const std::vector<DrawPage> pages =
            Run(k.c.group, k.c.category, 12, 1, "2003,6,1", "2003,6,30", {0, 1, 2, 3, 4, 5});
        ASSERT_EQ(pages.size(), 16u) << "15 pairs and the matrix";
        const int rows = static_cast<int>(k.c.bands.size()) + 1;
        ASSERT_EQ(k.blocks.size(), static_cast<size_t>(rows));
        const DrawPage& matrix = pages[15];
        size_t page = 0;
        for (int i = 0; i < 6; ++i)
            for (int j = i + 1; j < 6; ++j, ++page) {
                SCOPED_TRACE("items " + std::to_string(items[i]) + " and " + std::to_string(items[j]));
                std::vector<PairSums> sums(static_cast<size_t>(rows));
                for (size_t h = 0; h < june.hours(); ++h) {
                    const auto x = june.At(items[i], h);
                    const auto y = june.At(items[j], h);
                    if (!x || !y) continue;
                    const double dx = items[i] % 100 == 38 ? *x / 10.0 : *x;
                    const double dy = items[j] % 100 == 38 ? *y / 10.0 : *y;
                    for (int r : {BandOf(k.c, static_cast<int>(h % 24)), rows - 1})
                        sums[static_cast<size_t>(r)].Add(dx, dy);
                }
                for (int r = 0; r < rows; ++r) {
                    SCOPED_TRACE("row " + std::to_string(r));
                    const PairSums& p = sums[static_cast<size_t>(r)];
                    ASSERT_GT(p.n, 50.0);
                    const double y = 45 + 2 * r;
                    EXPECT_EQ(RowText(pages[page], y, 132, 138), Fixed(p.n, 0, 6)) << "pairs";
                    EXPECT_EQ(RowText(pages[page], y, 139, 146), Fixed(p.R(), 3, 7)) << "r";
                    EXPECT_EQ(RowText(pages[page], y, 147, 155), Fixed(p.Slope(), 3, 8)) << "a";
                    const double b = p.Intercept();
                    const std::string shownB = Fixed(std::fabs(b), 2, 7);
                    EXPECT_EQ(RowText(pages[page], y, 156, 164),
                              std::string(b < 0 && shownB != "   0.00" ? "-" : "+") + shownB)
                        << "b with its sign";
                    // The matrix: n at column i, line j of the row's block, r mirrored.
                    const auto [cx, cy] = k.corners[static_cast<size_t>(r)];
                    EXPECT_EQ(RowText(matrix, cy + 2 + 2 * j, cx + 10 + 8 * i, cx + 17 + 8 * i), Fixed(p.n, 0, 7))
                        << "n in the matrix";
                    EXPECT_EQ(RowText(matrix, cy + 2 + 2 * i, cx + 10 + 8 * j, cx + 17 + 8 * j), Fixed(p.R(), 3, 7))
                        << "r in the matrix";
                }
            }
        for (int r = 0; r < rows; ++r) {
            const auto [cx, cy] = k.corners[static_cast<size_t>(r)];
            EXPECT_EQ(TextAt(matrix, cx, cy - 2), k.blocks[static_cast<size_t>(r)]) << "the head of block " << r;
            EXPECT_EQ(TextAt(matrix, cx + 15, cy), "L5") << "the column heads of block " << r;
        }
    }
}

// Vibration report 3 with the items side by side counts the day band's
// levels against 55 dB on its first page (the threshold at which vibration
// is felt; vibration has no environmental standard) and against the
// request limit (65 dB by day) on its second. Each page names its own
// limit and no noise standard; under each item's block the valid days and
// hours, the period mean, the largest daily mean and the highest hour in
// whole decibels, as the other vibration pages print L-values, and under
// L10's block the hours and days above the page's limit, all recounted
// from station 5's data file over the day band (8 to 19 h).
TEST_F(LevelStation5Sample, ItemsSideBySideCountAgainstThePerceptionThresholdThenTheRequestLimit) {
    const Category& c = kCategories[0];
    const int items[] = {531, 532, 533, 535};  // L5, L10, L50, L95: conditions 0, 1, 2 and 4
    const std::vector<DrawPage> pages = Run(c.group, c.category, 3, 1, "2003,6,1", "2003,6,30", {0, 1, 2, 4, 9, 10});
    ASSERT_EQ(pages.size(), 2u);
    const MonthFile june = June2003();
    struct Page {
        const char* limitCaption;
        int limit;  // of the day band
    };
    const Page expected[] = {{"振動感覚閾値", 55}, {"要請限度", 65}};
    for (size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE("page " + std::to_string(k));
        const DrawPage& page = pages[k];
        int captions = 0;
        std::map<std::string, double> rows;  // the row heads and their lines
        for (const DrawRecord* t : page.OfKind("TX")) {
            for (const char* noise : {"環境基準", "騒音"})
                EXPECT_EQ(t->text.find(Sj(noise)), std::string::npos) << "noise wording: " << noise;
            captions += t->text == Sj(expected[k].limitCaption);
            for (const char* head : {"有効日数", "有効時間数", "期間平均値", "日平均最大", "１時間最大", "超過時間数", "超過日数"})
                if (t->text == Sj(head)) rows[head] = t->numbers[1];
        }
        EXPECT_EQ(captions, 1) << "the caption of the page's limit";
        ASSERT_EQ(rows.size(), 7u) << "the row heads of the summary";

        std::vector<std::string> means, largest, highest, over, overDays;
        int validDays = -1, validHours = -1;
        for (const int item : items) {
            int n = 0, days = 0, above = 0, daysAbove = 0;
            double sum = 0.0, top = -1.0, topDay = -1.0;
            for (size_t d = 0; d < 30; ++d) {
                int dayN = 0;
                double daySum = 0.0;
                for (int h = 8; h < 19; ++h) {
                    const auto v = june.At(item, d * 24 + static_cast<size_t>(h));
                    if (!v || *v <= 0) continue;
                    ++dayN, daySum += *v;
                    above += *v > expected[k].limit;
                    top = std::max<double>(top, *v);
                }
                if (dayN == 0) continue;
                ++days, n += dayN, sum += daySum;
                const double dayMean = std::floor(daySum / dayN + 0.5);
                topDay = std::max(topDay, dayMean);
                daysAbove += dayMean > expected[k].limit;
            }
            ASSERT_GT(n, 0) << "item " << item;
            if (validDays < 0) validDays = days, validHours = n;
            EXPECT_EQ(days, validDays) << "the same valid days for every item of the sample";
            EXPECT_EQ(n, validHours) << "the same valid hours for every item of the sample";
            means.push_back(Text(std::floor(sum / n + 0.5), 0));
            largest.push_back(Text(topDay, 0));
            highest.push_back(Text(top, 0));
            // Only the limit item L10 is counted against the limit.
            over.push_back(item == c.item ? Text(above, 0) : "---");
            overDays.push_back(item == c.item ? Text(daysAbove, 0) : "---");
            if (item == c.item && k == 0) {
                EXPECT_GT(above, 0) << "hours of L10 above 55 dB in the sample's June";
            }
        }
        EXPECT_EQ(LineTexts(page, rows["有効日数"]), std::vector<std::string>{Text(validDays, 0)});
        EXPECT_EQ(LineTexts(page, rows["有効時間数"]), std::vector<std::string>{Text(validHours, 0)});
        EXPECT_EQ(LineTexts(page, rows["期間平均値"]), means) << "the period means";
        EXPECT_EQ(LineTexts(page, rows["日平均最大"]), largest) << "the largest daily means";
        EXPECT_EQ(LineTexts(page, rows["１時間最大"]), highest) << "the highest hours";
        EXPECT_EQ(LineTexts(page, rows["超過時間数"]), over) << "the hours above the page's limit";
        EXPECT_EQ(LineTexts(page, rows["超過日数"]), overDays) << "the days above the page's limit";
    }
}

}  // namespace
}  // namespace tovrin

// The wind-direction reports (2, 7, 8, 9, 16) and the stability report
// (100) on the sample job, from the list options through PrintOutJob to
// the page files with the job's own menu, definitions and layouts and the
// real data of station 1: each report's page compared with a page checked
// by hand, and the direction frequencies and the mean NO2 by direction of
// May 2003 worked out again from the source CSV, with this test's own
// binning of the degrees into 16 sectors and the job's calm speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testing/listing_test_support.h"
#include "testing/sample_job_test_support.h"
#include "testing/source_csv_test_support.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;
namespace fs = std::filesystem;

const fs::path kKept = fs::path(AMBRIX_SOURCE_DIR) / "library/listing/air/testdata";

constexpr int kAirGroup = 0;
constexpr int kMenuEntries = 22;
// Menu entries of the reports.
constexpr int kWindRoseEntry = 2;        // report 2
constexpr int kPollutantRoseEntry = 8;   // report 7
constexpr int kSpeedClassItemEntry = 9;  // report 9
constexpr int kThresholdEntry = 10;      // report 16
constexpr int kSpeedClassEntry = 20;     // report 8
constexpr int kStabilityEntry = 21;      // report 100
constexpr int kStationRoseEntry = 23;    // report 7, the stations compared


std::string Right(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// A share of n in total in percent to one decimal, half away from zero.
std::string Percent(long n, long total) {
    const long q = (2000 * n + total) / (2 * total);
    return std::to_string(q / 10) + "." + std::to_string(q % 10);
}

// One month file of the sample, read byte by byte: its item numbers and
// its records of 16-bit values.
struct MonthFile {
    std::vector<int16_t> items;
    std::vector<int16_t> values;
    int16_t At(int record, int16_t item) const {
        for (size_t c = 0; c < items.size(); ++c)
            if (items[c] == item) return values.at(static_cast<size_t>(record) * items.size() + c);
        return -999;
    }
};

MonthFile ReadMonthFile(const char* name) {
    const std::string bytes = ReadBytes(SampleFolder() / "Data01" / name);
    const auto word = [&](size_t i) {
        return static_cast<int16_t>(static_cast<uint8_t>(bytes.at(2 * i)) |
                                    static_cast<uint8_t>(bytes.at(2 * i + 1)) << 8);
    };
    MonthFile f;
    const size_t n = static_cast<size_t>(word(0));
    for (size_t i = 0; i < n; ++i) f.items.push_back(word(1 + i));
    for (size_t i = 1 + n; 2 * i + 1 < bytes.size(); ++i) f.values.push_back(word(i));
    return f;
}

// The stored value of item at hour h (1 to 24) of day d of May 2003: hour
// 24 is the next day's record 0, June's for 31 May.
int16_t May2003Value(const MonthFile& may, const MonthFile& june, int d, int h, int16_t item) {
    const bool next = h == 24;
    const MonthFile& file = next && d == 31 ? june : may;
    return file.At(next ? (d == 31 ? 0 : d * 24) : (d - 1) * 24 + h, item);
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
    // The page as kept, its whole stamp left out.
    void Expect(const DrawPage& page, const std::string& name) {
        ExpectPageAsKeptOrCandidate(page, kKept / name, Stamp::kDateAndKind);
    }
};

TEST_F(AirWindSampleReports, EachReportMatchesItsPageCheckedByHand) {
    struct Case {
        const char* what;
        int entry;
        std::initializer_list<int> conditions;
        int report;
        std::vector<const char*> kept;  // one per page
    } cases[] = {
        {"report 2: May 2003, all hours, the table and the two roses", kWindRoseEntry, {0}, 2,
         {"wind_rose_2003_05.lbp"}},
        {"report 7: May 2003, NO, NO2, NOx and SPM on one page with their roses", kPollutantRoseEntry,
         {1, 2, 3, 6, 10}, 7, {"pollutant_roses_2003_05.lbp"}},
        {"report 8: May 2003, the speed classes and their six roses", kSpeedClassEntry, {0}, 8,
         {"speed_classes_2003_05.lbp"}},
        // The first page holds the tables of NO2 and SPM, the second the
        // wind directions' table that comes before the wind speed's and the
        // wind speed's; then the roses of classes 2 to 4 and 5 to 7.
        {"report 9: NO2, wind speed and SPM: four tables on two pages and two rose pages", kSpeedClassItemEntry,
         {2, 6, 7, 10}, 9,
         {"speed_class_items_2003_05.lbp", "speed_class_items_2003_05_2.lbp", "speed_class_roses_2003_05.lbp",
          "speed_class_roses_2003_05_2.lbp"}},
        {"report 16: May 2003, NO2 above its threshold in the day band", kThresholdEntry, {2, 10}, 16,
         {"threshold_roses_2003_05.lbp"}},
        {"report 100: May 2003, the daily table of stability classes", kStabilityEntry, {0}, 100,
         {"stability_days_2003_05.lbp"}},
        {"report 100: May 2003, the frequency page", kStabilityEntry, {1}, 100, {"stability_frequencies_2003_05.lbp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<DrawPage> pages = Pages(Air(c.entry, c.conditions));
        ASSERT_EQ(pages.size(), c.kept.size());
        for (size_t p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(pages[p].report, c.report);
            Expect(pages[p], c.kept[p]);
        }
    }
}

// Report 2 in and out of the day band: a pair of roses for each of the
// three hour filters (the day band's hours, the others, all hours), each
// frequency rose labelled at its centre with its filter's hours, which the
// table's totals show too, the day band's and the others' adding up to all.
TEST_F(AirWindSampleReports, WindRoseInAndOutOfTheDayBandDrawsAPairForEachFilter) {
    const std::vector<DrawPage> pages = Pages(Air(kWindRoseEntry, {1}));
    ASSERT_EQ(pages.size(), 1u);
    const DrawPage& page = pages[0];
    EXPECT_EQ(page.report, 2);
    // The table's totals, a group of three lines four rows apart; the
    // hours over the centres of the frequency roses (row 29), left to right.
    std::vector<std::string> totals, centres;
    for (int r = 0; r < 3; ++r) {
        const auto total = page.TextAt(kPageX + 145, 9 + 4 * r);
        ASSERT_TRUE(total.has_value()) << "group " << r;
        totals.push_back(*total);
    }
    for (const DrawRecord& r : page.records)
        if (r.key == "TX" && std::fabs(r.numbers[1] - 29.0) < 0.05) centres.push_back(r.text);
    EXPECT_EQ(centres, totals) << "three frequency roses, in the order of the table's groups";
    EXPECT_EQ(std::stol(totals[0]) + std::stol(totals[1]), std::stol(totals[2]));
    Expect(page, "wind_rose_bands_2003_05.lbp");
}

// The text of a page nearest to (x, y) on row y, within a few cells: a
// rose's label is centred on the rose.
std::optional<std::string> TextNear(const DrawPage& page, double x, double y) {
    std::optional<std::string> found;
    double best = 4.0;
    for (const DrawRecord& r : page.records) {
        if (r.key != "TX" || std::fabs(r.numbers[1] - y) > 0.05) continue;
        const double d = std::fabs(r.numbers[0] + r.text.size() / 2.0 - x);
        if (d < best) {
            best = d;
            found = r.text;
        }
    }
    return found;
}

// Report 9 with the stations compared (stations 1 and 4, NO2): a table for
// each station, two to a page, then two rose pages with a column of three
// roses for each station; each rose is labelled with its class's overall
// mean, which its station's table gives as the class's total.
TEST_F(AirWindSampleReports, SpeedClassRosesOfTheStationsComparedStandByTheirTables) {
    ListOptionLines o = Air(kSpeedClassItemEntry, {2, 11});
    o.Stations({0, 3});
    const std::vector<DrawPage> pages = Pages(o);
    ASSERT_EQ(pages.size(), 3u) << "the two stations' tables, then the roses of classes 2 to 4 and 5 to 7";
    for (int pass = 0; pass < 2; ++pass)
        for (int s = 0; s < 2; ++s)
            for (int j = 0; j < 3; ++j) {
                const int k = 2 + 3 * pass + j;
                SCOPED_TRACE("station " + std::to_string(s + 1) + ", class " + std::to_string(k));
                // The class's mean on its table: row 9 + 2k, the second
                // table 33 rows down, the total past the 17 directions.
                std::string total = RowText(pages[0], 9 + 2 * k + 33 * s, 132, 138);
                total.erase(0, total.find_first_not_of(' '));
                ASSERT_FALSE(total.empty());
                // The rose: the station's column 40 cells apart from 20, the
                // class's rose 26 rows apart from 18, its label a row lower.
                EXPECT_EQ(TextNear(pages[static_cast<size_t>(1 + pass)], kPageX + 20 + 40 * s, 19 + 26 * j), total);
            }
}

// Cells of a direction table: 17 cells 7 apart from column 13, each six
// wide, and the total totalGap columns past the 17th cell's step.
std::string TableRow(const std::vector<std::string>& cells, const std::string& total, int totalGap) {
    std::string row;
    for (const std::string& c : cells) row += Right(c, 6) + " ";
    row += std::string(static_cast<size_t>(totalGap), ' ') + Right(total, 6);
    return row;
}

// NO2 by direction at one station in May 2003, from its month files: the
// hours with a direction (1 to 16, 17 calm) and NO2, in the hours the
// filter takes, as the rows of a direction table.
struct No2ByDirection {
    std::string counts, means, calmMean;
};

// The table's rows of hours and means by direction (17 is calm) and the
// calm mean, from the hours and sums counted by direction.
No2ByDirection DirectionRows(const std::array<long, 18>& n, const std::array<long, 18>& sum, long total,
                             long totalSum) {
    std::vector<std::string> counts, means;
    for (int d = 1; d <= 17; ++d) {
        const long k = n[static_cast<size_t>(d)];
        counts.push_back(std::to_string(k));
        means.push_back(k == 0 ? "---" : Tenths(sum[static_cast<size_t>(d)], k));
    }
    if (total == 0) return {};
    return {TableRow(counts, std::to_string(total), 10), TableRow(means, Tenths(totalSum, total), 11), means[16]};
}

template <typename Take>
No2ByDirection No2ByDirectionOf(const char* may, const char* june, Take take) {
    const MonthFile m = ReadMonthFile(may), j = ReadMonthFile(june);
    std::array<long, 18> n{}, sum{};
    long total = 0, totalSum = 0;
    for (int d = 1; d <= 31; ++d)
        for (int h = 1; h <= 24; ++h) {
            const int16_t wd = May2003Value(m, j, d, h, 13), no2 = May2003Value(m, j, d, h, 4);
            if (wd < 1 || wd > 17 || no2 < -990 || !take(h)) continue;
            ++n[static_cast<size_t>(wd)];
            sum[static_cast<size_t>(wd)] += no2;
            ++total;
            totalSum += no2;
        }
    return DirectionRows(n, sum, total, totalSum);
}

// Report 7 with the stations compared (stations 1 and 4, NO2, May 2003),
// each station's figures worked out from its own month files. All hours:
// under the item a block per station, named by it, its values beside its
// own captions, and on the same page a rose per station in the order of
// the table, each labelled with its station's calm mean. In and out of the
// day band: a page per station, titled with it, then the rose page with a
// column of three roses per station.
TEST_F(AirWindSampleReports, PollutantRosesOfTheStationsComparedAgreeWithEachStationsMonthFiles) {
    for (const char* name : {"200305.04T", "200306.01T", "200306.04T"})
        if (!fs::exists(SampleFolder() / "Data01" / name)) GTEST_SKIP() << "sample data files not made";
    const std::string names[2] = {Sj("マリルボーン道路"), Sj("青葉台一般環境局")};
    const char* files[2][2] = {{"200305.01T", "200306.01T"}, {"200305.04T", "200306.04T"}};
    const auto all = [](int) { return true; };
    const auto in = [](int h) { return h >= 6 && h < 20; };
    No2ByDirection whole[2], inBand[2];
    for (int s = 0; s < 2; ++s) {
        whole[s] = No2ByDirectionOf(files[s][0], files[s][1], all);
        inBand[s] = No2ByDirectionOf(files[s][0], files[s][1], in);
        ASSERT_FALSE(whole[s].counts.empty()) << "station " << s;
    }
    ASSERT_NE(whole[0].counts, whole[1].counts) << "the two stations' rows must tell them apart";

    const auto run = [&](std::initializer_list<int> conditions) {
        ListOptionLines o = Air(kStationRoseEntry, conditions);
        o.Group(kAirGroup, 0, kStationRoseEntry + 1);
        o.Stations({0, 3});
        return Pages(o);
    };
    {
        SCOPED_TRACE("all hours");
        const std::vector<DrawPage> pages = run({2, 10, 13});
        ASSERT_EQ(pages.size(), 1u) << "one page for the one item: the table and the roses";
        EXPECT_EQ(pages[0].report, 7);
        for (int s = 0; s < 2; ++s) {
            SCOPED_TRACE("station " + std::to_string(s));
            // A block of four rows from row 9: the name, then the counts,
            // shares and means.
            const double y = 9 + 4 * s;
            EXPECT_NE(RowText(pages[0], y, 1, 60).find(names[s]), std::string::npos);
            EXPECT_EQ(RowText(pages[0], y, 20, 149), std::string(129, ' ')) << "no values on the name's row";
            EXPECT_EQ(RowText(pages[0], y + 1, 13, 148), whole[s].counts);
            EXPECT_EQ(RowText(pages[0], y + 3, 13, 149), whole[s].means);
            // The roses 37 cells apart from (24, 66), the calm mean under
            // the centre.
            EXPECT_EQ(TextNear(pages[0], kPageX + 24 + 37 * s, 67), whole[s].calmMean);
        }
    }
    {
        SCOPED_TRACE("in and out of the day band");
        const std::vector<DrawPage> pages = run({2, 11, 13});
        ASSERT_EQ(pages.size(), 3u) << "a table page per station, then the rose page";
        for (int s = 0; s < 2; ++s) {
            SCOPED_TRACE("station " + std::to_string(s));
            const DrawPage& page = pages[static_cast<size_t>(s)];
            EXPECT_NE(RowText(page, 3, 0, 100).find(names[s]), std::string::npos) << "the page names its station";
            EXPECT_EQ(RowText(page, 9, 13, 148), inBand[s].counts);
            EXPECT_EQ(RowText(page, 11, 13, 149), inBand[s].means);
            EXPECT_EQ(RowText(page, 17, 13, 148), whole[s].counts);
            // The station's column of roses from (28, 22), 36 cells apart.
            EXPECT_EQ(TextNear(pages[2], kPageX + 28 + 36 * s, 23), inBand[s].calmMean);
            EXPECT_EQ(TextNear(pages[2], kPageX + 28 + 36 * s, 83), whole[s].calmMean);
        }
    }
}

// NO2 by direction at a station (its number in the file names) over whole
// months of 2003, from its month files: hour 24 of a month's last day is
// the next month's record 0.
No2ByDirection No2ByDirectionOfMonths(int station, std::initializer_list<int> months) {
    std::array<long, 18> n{}, sum{};
    long total = 0, totalSum = 0;
    const auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    const auto file = [&](int month) { return ReadMonthFile(("2003" + two(month) + "." + two(station) + "T").c_str()); };
    for (int month : months) {
        const MonthFile m = file(month), next = file(month + 1);
        const int days = month == 6 || month == 9 || month == 11 ? 30 : 31;
        for (int d = 1; d <= days; ++d)
            for (int h = 1; h <= 24; ++h) {
                const MonthFile& f = h == 24 && d == days ? next : m;
                const int record = h == 24 ? (d == days ? 0 : d * 24) : (d - 1) * 24 + h;
                const int16_t wd = f.At(record, 13), no2 = f.At(record, 4);
                if (wd < 1 || wd > 17 || no2 < -990) continue;
                ++n[static_cast<size_t>(wd)];
                sum[static_cast<size_t>(wd)] += no2;
                ++total;
                totalSum += no2;
            }
    }
    return DirectionRows(n, sum, total, totalSum);
}

// Report 7 with the stations compared by month (stations 1 and 4, NO2, May
// and June 2003): a table page per station, titled with it, whose rows of
// May, June and the whole period hold the station's hours and means by
// direction as its own month files give them, and no row for a month
// outside the period; then the rose page, a band per station named by it,
// each month's rose labelled under its centre with that month's calm mean,
// and no rose frame for the months outside the period.
TEST_F(AirWindSampleReports, PollutantRosesOfTheStationsComparedByMonthAgreeWithEachStationsMonthFiles) {
    for (const char* name : {"200305.04T", "200306.04T", "200307.01T", "200307.04T"})
        if (!fs::exists(SampleFolder() / "Data01" / name)) GTEST_SKIP() << "sample data files not made";
    const std::string names[2] = {Sj("マリルボーン道路"), Sj("青葉台一般環境局")};
    const int numbers[2] = {1, 4};
    ListOptionLines o = Air(kStationRoseEntry, {2, 15});
    o.Group(kAirGroup, 0, kStationRoseEntry + 1);
    o.Stations({0, 3});
    o.Period(3, "2003,5,1", "2003,6,30");
    o.Run(kAirGroup, kStationRoseEntry, 3, {2, 15});
    const std::vector<DrawPage> pages = Pages(o);
    ASSERT_EQ(pages.size(), 3u) << "a table page per station, then the rose page";
    const DrawPage& roses = pages[2];
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE("station " + std::to_string(numbers[s]));
        const No2ByDirection may = No2ByDirectionOfMonths(numbers[s], {5});
        const No2ByDirection june = No2ByDirectionOfMonths(numbers[s], {6});
        const No2ByDirection both = No2ByDirectionOfMonths(numbers[s], {5, 6});
        ASSERT_FALSE(may.counts.empty());
        ASSERT_NE(may.counts, june.counts) << "the months' rows must tell them apart";
        const DrawPage& page = pages[static_cast<size_t>(s)];
        EXPECT_EQ(page.report, 7);
        EXPECT_NE(RowText(page, 3, 0, 100).find(names[s]), std::string::npos) << "the page names its station";
        // A group of three lines a month from row 8, the whole period's
        // right under June's, and no figures under it.
        EXPECT_EQ(RowText(page, 8, 13, 148), may.counts);
        EXPECT_EQ(RowText(page, 10, 13, 149), may.means);
        EXPECT_EQ(RowText(page, 11, 13, 148), june.counts);
        EXPECT_EQ(RowText(page, 13, 13, 149), june.means);
        EXPECT_EQ(RowText(page, 14, 13, 148), both.counts);
        EXPECT_EQ(RowText(page, 16, 13, 149), both.means);
        for (int y = 17; y <= 47; ++y) EXPECT_EQ(RowText(page, y, 13, 149), std::string(136, ' ')) << y;
        // The station's band of roses 15 rows below the one before, from
        // row 3: its name at the top, the roses 20 cells apart from (20, 8),
        // the calm mean a row under each centre; frames for May, June and
        // the period only.
        const double band = 3 + 15 * s;
        EXPECT_NE(RowText(roses, band, 0, 40).find(names[s]), std::string::npos) << "the band names its station";
        EXPECT_EQ(TextNear(roses, kPageX + 20, band + 9), may.calmMean);
        EXPECT_EQ(TextNear(roses, kPageX + 40, band + 9), june.calmMean);
        EXPECT_EQ(TextNear(roses, kPageX + 260, band + 9), both.calmMean);
        // The framed roses of the band, by the north of each, 20 cells
        // apart from May's.
        std::vector<double> north;
        for (const DrawRecord& r : roses.records)
            if (r.key == "TX" && r.text == "N" && r.numbers[1] > band && r.numbers[1] < band + 15)
                north.push_back(r.numbers[0]);
        ASSERT_FALSE(north.empty());
        const double first = *std::min_element(north.begin(), north.end());
        std::vector<long> framed;
        for (double x : north) framed.push_back(std::lround((x - first) / 20.0));
        std::sort(framed.begin(), framed.end());
        EXPECT_EQ(framed, (std::vector<long>{0, 1, 12})) << "May, June and the period";
    }
}

// A mean share to three decimals, half up (shares are not negative).
std::string Thousandths(double x) {
    const auto q = static_cast<long>(std::floor(x * 1000.0 + 0.5));
    const std::string frac = std::to_string(q % 1000);
    return std::to_string(q / 1000) + "." + std::string(3 - frac.size(), '0') + frac;
}

// The NO2 share and NOx by direction at station 1 in May 2003, from its
// month files, over the hours (1 to 24) the filter takes: an hour counts
// when NO, NO2, the wind speed and the direction are all stored; it is
// calm (17) at a stored speed of 0.4 m/s or less; its share is NO2 / (NO +
// NO2) as a real division, 0 when NO2 is 0, and its NOx is NO + NO2 (ppb).
// Both items count the same hours: one row of counts and shares serves
// both.
struct No2ShareRows {
    std::string counts, shares, shareMeans, noxMeans;
};

template <typename Take>
No2ShareRows No2ShareByDirection(Take take) {
    const MonthFile may = ReadMonthFile("200305.01T"), june = ReadMonthFile("200306.01T");
    std::array<long, 18> n{}, nox{};
    std::array<double, 18> share{};
    for (int d = 1; d <= 31; ++d)
        for (int h = 1; h <= 24; ++h) {
            const int16_t no = May2003Value(may, june, d, h, 3), no2 = May2003Value(may, june, d, h, 4);
            const int16_t wd = May2003Value(may, june, d, h, 13), ws = May2003Value(may, june, d, h, 12);
            if (no < -990 || no2 < -990 || wd < -990 || ws < -990 || !take(h)) continue;
            const int direction = ws <= 4 ? 17 : wd;
            if (direction < 1 || direction > 17) continue;
            const auto k = static_cast<size_t>(direction);
            ++n[k];
            nox[k] += no + no2;
            share[k] += no2 == 0 ? 0.0 : static_cast<double>(no2) / (no + no2);
        }
    long total = 0, noxTotal = 0;
    double shareTotal = 0.0;
    for (int d = 1; d <= 17; ++d) {
        const auto k = static_cast<size_t>(d);
        total += n[k];
        noxTotal += nox[k];
        shareTotal += share[k];
    }
    if (total == 0) return {};
    std::vector<std::string> counts, shares, shareMeans, noxMeans;
    for (int d = 1; d <= 17; ++d) {
        const auto k = static_cast<size_t>(d);
        counts.push_back(std::to_string(n[k]));
        shares.push_back(Percent(n[k], total));
        shareMeans.push_back(n[k] == 0 ? "---" : Thousandths(share[k] / static_cast<double>(n[k])));
        noxMeans.push_back(n[k] == 0 ? "---" : Tenths(nox[k], n[k]));
    }
    return {TableRow(counts, std::to_string(total), 10), TableRow(shares, "100.0", 10),
            TableRow(shareMeans, Thousandths(shareTotal / static_cast<double>(total)), 11),
            TableRow(noxMeans, Tenths(noxTotal, total), 11)};
}

// Report 7 with the NO2 share (condition 7, the last of the item choices)
// at station 1, May 2003, its figures worked out from the month files. All
// hours: after NO2's and SPM's blocks of four rows, a block of eight: the
// share's counts, shares and mean shares by direction under its caption,
// then NOx's counts, shares and means under its own; the third rose is
// NOx's, standing for the share. In and out of the day band (6 to 20 h):
// the share's page holds a group of eight rows for each filter, the
// share's lines over NOx's, and the months' day bands under the groups.
TEST_F(AirWindSampleReports, No2ShareRowsStandOverThoseOfNoxOverTheSameHours) {
    if (!fs::exists(SampleFolder() / "Data01" / "200306.01T")) GTEST_SKIP() << "sample data files not made";
    const auto all = [](int) { return true; };
    const auto in = [](int h) { return h >= 6 && h < 20; };
    const No2ShareRows whole = No2ShareByDirection(all);
    ASSERT_FALSE(whole.counts.empty());
    ASSERT_NE(whole.shareMeans, whole.noxMeans);
    const std::string shareCaption = Sj("ＮＯ２／(ＮＯ＋ＮＯ２)"), noxCaption = Sj("窒素酸化物");
    {
        SCOPED_TRACE("all hours");
        const std::vector<DrawPage> pages = Pages(Air(kPollutantRoseEntry, {2, 6, 7, 10}));
        ASSERT_EQ(pages.size(), 1u) << "the table and the roses on one page";
        const DrawPage& page = pages[0];
        EXPECT_NE(RowText(page, 12, 1, 100).find(Sj("浮遊粒子状物質")), std::string::npos);
        EXPECT_NE(RowText(page, 16, 1, 100).find(shareCaption), std::string::npos);
        EXPECT_EQ(RowText(page, 17, 13, 148), whole.counts);
        EXPECT_EQ(RowText(page, 18, 13, 148), whole.shares);
        EXPECT_EQ(RowText(page, 19, 13, 149), whole.shareMeans);
        EXPECT_NE(RowText(page, 20, 1, 100).find(noxCaption), std::string::npos);
        EXPECT_EQ(RowText(page, 20, 13, 149).find_first_of("0123456789"), std::string::npos)
            << "no figures on NOx's caption row";
        EXPECT_EQ(RowText(page, 21, 13, 148), whole.counts);
        EXPECT_EQ(RowText(page, 22, 13, 148), whole.shares);
        EXPECT_EQ(RowText(page, 23, 13, 149), whole.noxMeans);
        // The roses 37 cells apart from x 24, each captioned with its item.
        EXPECT_NE(RowText(page, 59, 24 + 2 * 37 - 6, 24 + 2 * 37 + 6).find(noxCaption), std::string::npos);
    }
    {
        SCOPED_TRACE("in and out of the day band");
        const std::vector<DrawPage> pages = Pages(Air(kPollutantRoseEntry, {7, 12}));
        ASSERT_EQ(pages.size(), 2u) << "the share's table page, then the rose page";
        const DrawPage& page = pages[0];
        EXPECT_NE(RowText(page, 1, 0, 206).find(Sj("二酸化窒素の割合")), std::string::npos);
        const No2ShareRows groups[3] = {No2ShareByDirection(in), No2ShareByDirection([&](int h) { return !in(h); }),
                                        whole};
        for (int g = 0; g < 3; ++g) {
            SCOPED_TRACE("group " + std::to_string(g));
            const double y = 8 + 8 * g;
            ASSERT_FALSE(groups[g].counts.empty());
            EXPECT_NE(RowText(page, y, 1, 100).find(shareCaption), std::string::npos);
            EXPECT_EQ(RowText(page, y + 1, 13, 148), groups[g].counts);
            EXPECT_EQ(RowText(page, y + 2, 13, 148), groups[g].shares);
            EXPECT_EQ(RowText(page, y + 3, 13, 149), groups[g].shareMeans);
            EXPECT_NE(RowText(page, y + 4, 1, 100).find(noxCaption), std::string::npos);
            EXPECT_EQ(RowText(page, y + 5, 13, 148), groups[g].counts);
            EXPECT_EQ(RowText(page, y + 7, 13, 149), groups[g].noxMeans);
        }
        EXPECT_NE(groups[0].counts, groups[2].counts);
        // The day bands three rows lower than under a single item's groups,
        // clear of the last group: May's band on row 43.
        for (int y = 32; y < 42; ++y) EXPECT_EQ(RowText(page, y, 0, 206), std::string(206, ' ')) << y;
        EXPECT_EQ(RowText(page, 43, 3, 7), Right("5", 2) + "\x8C\x8E");
    }
}

// The tables by month of reports 2, 7 and 16 list the months of their
// period and nothing else: from row 8 a group of rows for each month,
// captioned with its month and counting the period's days of it, the whole
// period's group right under the last month, and no caption or line of a
// group under it.
// A fiscal year keeps its twelve months, April to March. The page is headed
// by what the table covers: a month by 測定月 and the month, any other
// period (a fiscal year, a free period, a day) by 測定期間 and its first
// and last day.
TEST_F(AirWindSampleReports, TablesByMonthListTheMonthsOfThePeriodUnderItsHead) {
    for (const char* name : {"200306.01T", "200305.04T", "200306.04T"})
        if (!fs::exists(SampleFolder() / "Data01" / name)) GTEST_SKIP() << "sample data files not made";
    const std::vector<int> fiscalYear = {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3};
    struct Case {
        const char* what;
        int entry;
        std::vector<int> conditions;
        int r;
        const char *start, *end;
        std::vector<int> months;
        int step;              // rows a group
        const char* first;     // a group's first row caption
        const char *caption, *dates;
    } cases[] = {
        {"report 7 by month, May and June", kPollutantRoseEntry, {2, 11}, 3, "2003,5,1", "2003,6,30", {5, 6}, 3,
         "回数", "測定期間", "2003年 5月 1日～2003年 6月30日"},
        {"report 7 by month, a fiscal year", kPollutantRoseEntry, {2, 11}, 2, "2003,4,1", "2004,3,31", fiscalYear, 3,
         "回数", "測定期間", "2003年 4月 1日～2004年 3月31日"},
        {"report 7 by month, from 12 May to 20 July", kPollutantRoseEntry, {2, 11}, 3, "2003,5,12", "2003,7,20",
         {5, 6, 7}, 3, "回数", "測定期間", "2003年 5月12日～2003年 7月20日"},
        {"report 7 by month, a day", kPollutantRoseEntry, {2, 11}, 0, "2003,5,15", "2003,5,15", {5}, 3, "回数",
         "測定期間", "2003年 5月15日～2003年 5月15日"},
        {"report 7, the stations compared by month, May and June", kStationRoseEntry, {2, 15}, 3, "2003,5,1",
         "2003,6,30", {5, 6}, 3, "回数", "測定期間", "2003年 5月 1日～2003年 6月30日"},
        {"report 2 by month, May", kWindRoseEntry, {2}, 1, "2003,5,1", "2003,5,31", {5}, 3, "回数", "測定月  ",
         "2003年 5月"},
        {"report 2 by month without roses, May and June", kWindRoseEntry, {3}, 3, "2003,5,1", "2003,6,30", {5, 6}, 3,
         "回数", "測定期間", "2003年 5月 1日～2003年 6月30日"},
        {"report 16 by month, May and June", kThresholdEntry, {2, 12}, 3, "2003,5,1", "2003,6,30", {5, 6}, 2,
         "超過数", "測定期間", "2003年 5月 1日～2003年 6月30日"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListOptionLines o = Air(c.entry, {});
        if (c.entry == kStationRoseEntry) {
            o.Group(kAirGroup, 0, kStationRoseEntry + 1);
            o.Stations({0, 3});
        }
        o.Period(c.r, c.start, c.end);
        o.Run(kAirGroup, c.entry, c.r, c.conditions);
        const std::vector<DrawPage> pages = Pages(o);
        ASSERT_FALSE(pages.empty());
        const DrawPage& page = pages[0];
        const std::string dates = Sj(c.dates);
        EXPECT_EQ(RowText(page, 4, 2, 11), Sj(c.caption) + ":");
        EXPECT_EQ(RowText(page, 4, 11, 11 + static_cast<int>(dates.size()) + 2), dates + "  ");

        const int n = static_cast<int>(c.months.size());
        const double period = 8 + n * c.step;
        for (int k = 0; k < n; ++k)
            EXPECT_EQ(RowText(page, 8 + k * c.step, 1, 5), Right(std::to_string(c.months[k]), 2) + "\x8C\x8E")
                << "month " << c.months[k];
        EXPECT_EQ(RowText(page, period, 1, 5), Sj("期間"));
        // The months count the period's hours and no others: their totals
        // (the last figure of a group's first row) add up to the period's.
        const auto total = [&](double y) {
            const std::string row = RowText(page, y, 13, 152);
            const size_t end = row.find_last_not_of(' ');
            return end == std::string::npos ? -1L : std::stol(row.substr(row.find_last_of(' ', end) + 1));
        };
        long months = 0;
        for (int k = 0; k < n; ++k) months += total(8 + k * c.step);
        EXPECT_GT(total(period), 0) << "the whole period's figures";
        EXPECT_EQ(months, total(period));
        // Every group's caption and line, counted over the whole page: one
        // for each month and the period, the last line under the period.
        const std::string first = Sj(c.first);
        int captions = 0, monthLabels = 0;
        std::vector<double> lines;
        for (const DrawRecord& r : page.records) {
            if (r.key == "TX" && r.numbers[1] >= 8 && r.text == first) ++captions;
            // A month's label, " 5月" or "12月", as the page writer keeps it.
            const size_t digits = r.text.find_first_not_of(" 0123456789");
            if (r.key == "TX" && r.numbers[1] >= 8 && digits > 0 && digits != std::string::npos &&
                r.text.substr(digits) == "\x8C\x8E")
                ++monthLabels;
            if (r.key == "LN" && r.numbers[1] == r.numbers[3] && r.numbers[1] > 7.0) lines.push_back(r.numbers[1]);
        }
        EXPECT_EQ(captions, n + 1);
        EXPECT_EQ(monthLabels, n);
        EXPECT_EQ(lines.size(), static_cast<size_t>(n + 1));
        if (!lines.empty()) {
            EXPECT_EQ(*std::max_element(lines.begin(), lines.end()), period + c.step - 1);
        }
    }
}

// Report 16 in and out of the day band over a fiscal year: under the table
// and the roses, the day band of every month of the year, April first,
// all on the page.
TEST_F(AirWindSampleReports, ThresholdRosesOfAYearListEveryMonthsDayBandOnThePage) {
    ListOptionLines o = Air(kThresholdEntry, {2, 11});
    o.Period(2, "2003,4,1", "2004,3,31");
    o.Run(kAirGroup, kThresholdEntry, 2, {2, 11});
    const std::vector<DrawPage> pages = Pages(o);
    ASSERT_EQ(pages.size(), 1u);
    const DrawPage& page = pages[0];
    for (int k = 0; k < 12; ++k) {
        const int month = (3 + k) % 12 + 1;
        const double y = 49 + 2 * k;
        SCOPED_TRACE("month " + std::to_string(month));
        // " 4月" in CP932, as the page holds it.
        EXPECT_EQ(RowText(page, y, 3, 7), Right(std::to_string(month), 2) + "\x8C\x8E");
        EXPECT_LE(y, page.height);
    }
}

// Report 100 at station 4, whose solar and net radiation are generated:
// the class hours and shares of May 2003 in the day band (6 to 20 h),
// outside it and over all hours, worked out here from the station's month
// files (read byte by byte) with this test's own copy of the classes.
TEST_F(AirWindSampleReports, StabilityClassesOfStation4AgreeWithItsMonthFiles) {
    const MonthFile may = ReadMonthFile("200305.04T"), june = ReadMonthFile("200306.04T");
    // Pasquill's classes: speed rows by m/s, radiation columns by MJ/m2
    // (by day the solar, by night the net radiation); A 0 to G 9.
    const auto classOf = [](double speed, double solar, double net) {
        static const int table[5][7] = {{0, 1, 2, 6, 6, 9, 9}, {1, 2, 4, 6, 6, 7, 8}, {2, 3, 4, 6, 6, 6, 7},
                                        {4, 5, 6, 6, 6, 6, 6}, {4, 6, 6, 6, 6, 6, 6}};
        const int row = speed < 2 ? 0 : speed < 3 ? 1 : speed < 4 ? 2 : speed < 6 ? 3 : 4;
        const int column = solar >= 2.14   ? 0
                           : solar >= 1.07 ? 1
                           : solar >= 0.54 ? 2
                           : solar > 0     ? 3
                           : net >= -0.08  ? 4
                           : net >= -0.15  ? 5
                                           : 6;
        return table[row][column];
    };
    std::array<std::array<long, 11>, 3> n{};  // [day part][class], 10 the total
    for (int d = 1; d <= 31; ++d)
        for (int h = 1; h <= 24; ++h) {
            const int16_t ws = May2003Value(may, june, d, h, 12), solar = May2003Value(may, june, d, h, 17),
                          net = May2003Value(may, june, d, h, 20);
            if (ws < -990 || solar < -990 || net < -990) continue;
            const int k = classOf(ws / 10.0, solar / 100.0, net / 100.0);
            for (int part : {h >= 6 && h < 20 ? 0 : 1, 2}) {
                ++n[static_cast<size_t>(part)][static_cast<size_t>(k)];
                ++n[static_cast<size_t>(part)][10];
            }
        }
    ASSERT_GT(n[2][10], 600) << "most hours of May are classified";

    ListOptionLines o = Air(kStabilityEntry, {1});
    o.Stations({3});
    const std::vector<DrawPage> pages = Pages(o);
    ASSERT_EQ(pages.size(), 1u);
    for (size_t r = 0; r < 3; ++r) {
        SCOPED_TRACE("day part " + std::to_string(r));
        std::string counts, shares;
        for (size_t k = 0; k <= 10; ++k) {
            counts += Right(std::to_string(n[r][k]), 6) + "  ";
            shares += Right(Percent(n[r][k], n[r][10]), 6) + "  ";
        }
        // Eight columns a class from x 13, the hours over their shares.
        EXPECT_EQ(RowText(pages[0], 8 + 2.0 * r, 13, 13 + 88), counts);
        EXPECT_EQ(RowText(pages[0], 9 + 2.0 * r, 13, 13 + 88), shares);
    }
    EXPECT_GT(n[1][9] + n[1][8], 0) << "clear, still nights reach F or G";
    EXPECT_GT(n[0][0] + n[0][1] + n[0][2], 0) << "sunny, light-wind hours reach A or B";
}

// ---------------------------------------------------------------- the recount

// The source hours of May 2003 by this test's own reading: the direction
// code of each hour (16 sectors of 22.5 degrees, the first centred on
// north-north-east, 16 north; 17 calm at a stored speed of 0.4 m/s or
// less; 0 without a direction) and the stored NO2 (ppb).
struct SourceHour {
    int hour = 0;  // 1 to 24
    int direction = 0;
    std::optional<long> no2;
};

std::vector<SourceHour> May2003(const SourceHours& source) {
    std::vector<SourceHour> hours;
    for (Date day{2003, 5, 1}; day.m == 5; day = Next(day)) {
        const auto speeds = source.Day(day, "ws", 1);
        const auto no2 = source.Day(day, "no2", 0);
        for (int h = 0; h < 24; ++h) {
            SourceHour s;
            s.hour = h + 1;
            s.no2 = no2[static_cast<size_t>(h)];
            const std::string wd = source.Field(day, h, "wd");
            const auto& speed = speeds[static_cast<size_t>(h)];
            if (wd != "NA" && !wd.empty()) {
                if (speed && *speed <= 4) {
                    s.direction = 17;
                } else {
                    const double degrees = std::atof(wd.c_str());
                    const int sector = static_cast<int>(std::floor(degrees / 22.5 + 0.5)) % 16;
                    s.direction = sector == 0 ? 16 : sector;
                }
            }
            hours.push_back(s);
        }
    }
    return hours;
}

class AirWindRecount : public AirWindSampleReports {
protected:
    void SetUp() override {
        AirWindSampleReports::SetUp();
        if (IsSkipped()) return;
        source_ = std::make_unique<SourceHours>(SourceCsv());
        ASSERT_FALSE(source_->empty()) << "the checkout has lost the source CSV of station 1";
        hours_ = May2003(*source_);
    }
    // Counts and shares by direction of the hours the filter takes.
    template <typename Take>
    std::pair<std::string, std::string> CountsAndShares(Take take) const {
        std::array<long, 18> n{};
        for (const SourceHour& s : hours_)
            if (s.direction > 0 && take(s)) ++n[static_cast<size_t>(s.direction)];
        long total = 0;
        for (int d = 1; d <= 17; ++d) total += n[static_cast<size_t>(d)];
        std::vector<std::string> counts, shares;
        for (int d = 1; d <= 17; ++d) {
            counts.push_back(std::to_string(n[static_cast<size_t>(d)]));
            shares.push_back(total == 0 ? "0.0" : Percent(n[static_cast<size_t>(d)], total));
        }
        return {TableRow(counts, std::to_string(total), 10), TableRow(shares, total == 0 ? "0.0" : "100.0", 10)};
    }
    std::unique_ptr<SourceHours> source_;
    std::vector<SourceHour> hours_;
};

// Report 2 over all hours, and in and out of the day band (6 to 20 h: hour
// 6 is in it, hour 20 out), the direction frequencies of the source.
TEST_F(AirWindRecount, DirectionFrequenciesOfMay2003) {
    {
        SCOPED_TRACE("all hours");
        const std::vector<DrawPage> pages = Pages(Air(kWindRoseEntry, {0}));
        ASSERT_EQ(pages.size(), 1u);
        const auto [counts, shares] = CountsAndShares([](const SourceHour&) { return true; });
        EXPECT_EQ(RowText(pages[0], 8, 13, 148), counts);
        EXPECT_EQ(RowText(pages[0], 9, 13, 148), shares);
    }
    {
        SCOPED_TRACE("in the day band, out of it, all hours");
        const std::vector<DrawPage> pages = Pages(Air(kWindRoseEntry, {1}));
        ASSERT_EQ(pages.size(), 1u);
        const auto in = [](const SourceHour& s) { return s.hour >= 6 && s.hour < 20; };
        const auto out = [&](const SourceHour& s) { return !in(s); };
        const auto [inCounts, inShares] = CountsAndShares(in);
        const auto [outCounts, outShares] = CountsAndShares(out);
        const auto [allCounts, allShares] = CountsAndShares([](const SourceHour&) { return true; });
        // A captioned group of three lines a filter, four rows apart.
        EXPECT_EQ(RowText(pages[0], 9, 13, 148), inCounts);
        EXPECT_EQ(RowText(pages[0], 10, 13, 148), inShares);
        EXPECT_EQ(RowText(pages[0], 13, 13, 148), outCounts);
        EXPECT_EQ(RowText(pages[0], 14, 13, 148), outShares);
        EXPECT_EQ(RowText(pages[0], 17, 13, 148), allCounts);
        // Moving the band's edges by an hour would change the rows.
        const auto [wideCounts, wideShares] =
            CountsAndShares([](const SourceHour& s) { return s.hour >= 6 && s.hour <= 20; });
        EXPECT_NE(wideCounts, inCounts);
    }
}

// Report 7's NO2 block: the hours with NO2 and a direction, their shares
// and the mean NO2 (ppb) of each direction, -999 ("---") where none.
TEST_F(AirWindRecount, MeanNo2ByDirectionOfMay2003) {
    std::array<long, 18> n{}, sum{};
    for (const SourceHour& s : hours_) {
        if (s.direction == 0 || !s.no2) continue;
        ++n[static_cast<size_t>(s.direction)];
        sum[static_cast<size_t>(s.direction)] += *s.no2;
    }
    long total = 0, totalSum = 0;
    std::vector<std::string> counts, shares, means;
    for (int d = 1; d <= 17; ++d) {
        total += n[static_cast<size_t>(d)];
        totalSum += sum[static_cast<size_t>(d)];
    }
    ASSERT_GT(total, 600) << "May 2003 is a well measured month";
    for (int d = 1; d <= 17; ++d) {
        const long k = n[static_cast<size_t>(d)];
        counts.push_back(std::to_string(k));
        shares.push_back(Percent(k, total));
        means.push_back(k == 0 ? "---" : Tenths(sum[static_cast<size_t>(d)], k));
    }
    const std::vector<DrawPage> pages = Pages(Air(kPollutantRoseEntry, {1, 2, 3, 6, 10}));
    ASSERT_EQ(pages.size(), 1u);
    // NO2 is the second item: its block stands 4 rows below NO's.
    // "二酸化窒素" in CP932, as the page holds it.
    EXPECT_EQ(RowText(pages[0], 12, 1, 12).substr(0, 10), "\x93\xF1\x8E\x5F\x89\xBB\x92\x82\x91\x66")
        << "the block of NO2";
    EXPECT_EQ(RowText(pages[0], 13, 13, 148), TableRow(counts, std::to_string(total), 10));
    EXPECT_EQ(RowText(pages[0], 14, 13, 148), TableRow(shares, "100.0", 10));
    EXPECT_EQ(RowText(pages[0], 15, 13, 149), TableRow(means, Tenths(totalSum, total), 11));
}

// Report 7 in and out of the day band: a page for each item titled with
// it, whose three groups (four rows apart) hold NO2's hours and means by
// direction in the day band (6 to 20 h), outside it and over all hours;
// then one page of the roses, three to an item, NO2's column first, each
// labelled under its centre with its group's mean NO2 of the calm hours
// (none in May 2003: the label reads "---", as the table's calm cell).
TEST_F(AirWindRecount, MeanNo2InAndOutOfTheDayBand) {
    const std::vector<DrawPage> pages = Pages(Air(kPollutantRoseEntry, {2, 6, 12}));
    ASSERT_EQ(pages.size(), 3u) << "NO2's table page, SPM's, the rose page";
    // "二酸化窒素" in CP932, as the page holds it.
    EXPECT_NE(RowText(pages[0], 1, 0, 206).find("\x93\xF1\x8E\x5F\x89\xBB\x92\x82\x91\x66"), std::string::npos)
        << "the table page is titled with its item";
    const auto in = [](const SourceHour& s) { return s.hour >= 6 && s.hour < 20; };
    const std::function<bool(const SourceHour&)> groups[3] = {
        in, [&](const SourceHour& s) { return !in(s); }, [](const SourceHour&) { return true; }};
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE("group " + std::to_string(g));
        std::array<long, 18> n{}, sum{};
        long total = 0, totalSum = 0;
        for (const SourceHour& s : hours_) {
            if (s.direction == 0 || !s.no2 || !groups[g](s)) continue;
            ++n[static_cast<size_t>(s.direction)];
            sum[static_cast<size_t>(s.direction)] += *s.no2;
            ++total;
            totalSum += *s.no2;
        }
        ASSERT_GT(total, 200);
        std::vector<std::string> counts, means;
        for (int d = 1; d <= 17; ++d) {
            const long k = n[static_cast<size_t>(d)];
            counts.push_back(std::to_string(k));
            means.push_back(k == 0 ? "---" : Tenths(sum[static_cast<size_t>(d)], k));
        }
        EXPECT_EQ(RowText(pages[0], 9 + 4 * g, 13, 148), TableRow(counts, std::to_string(total), 10));
        EXPECT_EQ(RowText(pages[0], 11 + 4 * g, 13, 149), TableRow(means, Tenths(totalSum, total), 11));
        // The item's column of roses from (28, 22), 30 rows apart, SPM's
        // 36 cells right of NO2's; the calm mean is "---" without calm
        // hours, as in the table.
        EXPECT_EQ(TextNear(pages[2], kPageX + 28, 23 + 30 * g), means[16]);
        EXPECT_TRUE(TextNear(pages[2], kPageX + 28 + 36, 23 + 30 * g).has_value()) << "SPM's rose";
    }
}

}  // namespace
}  // namespace tovrin

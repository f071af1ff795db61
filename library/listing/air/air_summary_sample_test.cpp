// Reports 3, 4, 6, 12 and 15 on the sample job, from the list options
// through PrintOutJob to the page files, with the job's own menu,
// definitions and layouts and the real hourly data of station 1: each
// report's page compared with a page checked by hand, and the daily means
// and maxima of a report-3 page and the monthly means of a report-12 page
// worked out here again from the source CSV file (its own reading and
// arithmetic).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "draw/draw_file.h"
#include "job/list_job.h"
#include "job/report_definition.h"
#include "library_state.h"
#include "testing/draw_file_reader_test_support.h"
#include "testing/listing_test_support.h"
#include "testing/sample_job_test_support.h"
#include "testing/source_csv_test_support.h"
#include "text_utils.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;
namespace fs = std::filesystem;

const fs::path kSample = fs::path(AMBRIX_SOURCE_DIR) / "sample";
const fs::path kGolden = fs::path(AMBRIX_SOURCE_DIR) / "library/listing/air/testdata";

// The air menu's entries of these reports.
enum Entry : int { kDayTables = 3, kStandards = 4, kHourProfiles = 6, kPeriodRows = 13, kMonthColumns = 14 };

class SampleSummaryTables : public SampleJobTest {
protected:
    void SetUp() override { SetUpJob({"200304.01T", "200305.01T", "200403.01T"}); }

    // One entry of the air group over period type r with the given
    // condition values set, confirmed data.
    std::vector<DrawPage> Pages(int entry, int r, const std::string& start, const std::string& end,
                                const std::vector<int>& values) {
        ListOptionLines o = Options();
        o.Period(r, start, end);
        o.DataKind(1);
        o.Run(0, entry, r, values);
        return SampleJobTest::Pages(o);
    }
};

void ExpectGolden(const DrawPage& page, const std::string& name) {
    SCOPED_TRACE(name);
    SampleJobTest::ExpectPageAsKept(page, kGolden / name);
}

// ---------------------------------------------------------------- pages

TEST_F(SampleSummaryTables, EachTableMatchesItsPagesCheckedByHand) {
    struct Case {
        const char* what;
        int entry, r;
        const char *start, *end;
        std::vector<int> values;
        int report;
        std::vector<const char*> kept;  // one per page
    } cases[] = {
        // Items SO2, NO, NO2, NOx, CO, O3, SPM; sub-mode 1; marks over the
        // daily standards. Seven items fill one page.
        {"daily values of seven items", kDayTables, 1, "2003,5,1", "2003,5,31", {0, 1, 2, 3, 4, 5, 6, 8, 11}, 3,
         {"day_values_2003_05.lbp"}},
        // The two fixed item lists.
        {"standards compared", kStandards, 1, "2003,5,1", "2003,5,31", {0}, 4,
         {"standards_2003_05_page1.lbp", "standards_2003_05_page2.lbp"}},
        // Eight items, all days (sub-mode 3), a page per station (variant 0).
        {"hour profiles", kHourProfiles, 1, "2003,5,1", "2003,5,31", {0, 1, 2, 3, 4, 5, 6, 7, 8, 10}, 6,
         {"hour_profiles_2003_05.lbp"}},
        // Seven items, a page per station (sub-mode 2).
        {"fiscal year 2003 in month columns", kMonthColumns, 2, "2003,4,1", "2004,3,31", {0, 1, 2, 3, 4, 5, 6, 10}, 12,
         {"month_columns_fy2003.lbp"}},
        {"period rows of NO2", kPeriodRows, 1, "2003,5,1", "2003,5,31", {2, 8}, 15, {"period_rows_no2_2003_05.lbp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pages = Pages(c.entry, c.r, c.start, c.end, c.values);
        ASSERT_EQ(pages.size(), c.kept.size());
        EXPECT_EQ(pages[0].report, c.report);
        for (size_t p = 0; p < pages.size(); ++p) ExpectGolden(pages[p], c.kept[p]);
    }
}

// Report 15's large page shows the columns it heads: the lowest daily
// mean and the hours and days over the standards, as the normal page of
// the same item and period does (the page checked by hand above). Each
// table's row of the station starts at row 9 on both.
TEST_F(SampleSummaryTables, PeriodRowsOnTheLargePageFillEveryColumnTheyHead) {
    for (const int item : {0, 2, 6}) {  // SO2, NO2, SPM
        SCOPED_TRACE("item value " + std::to_string(item));
        const auto normal = Pages(kPeriodRows, 1, "2003,5,1", "2003,5,31", {item, 8});
        const auto large = Pages(kPeriodRows, 1, "2003,5,1", "2003,5,31", {item, 9});
        ASSERT_EQ(normal.size(), 1u);
        ASSERT_EQ(large.size(), 1u);
        // From the lowest daily mean (x 70) to the last column.
        const std::string row = RowText(normal[0], 9, 70, 104);
        EXPECT_NE(row.find_first_not_of(' '), std::string::npos) << "the normal page fills these columns";
        EXPECT_EQ(RowText(large[0], 9, 70, 104), row);
        EXPECT_EQ(RowText(large[0], 9, 20, 70), RowText(normal[0], 9, 20, 70)) << "the columns before";
    }
}

// The captions and frames of a page are drawn once, however many stations
// it shows: report 4 drew each item's captions once per station at the
// same place. Report 6's pages with two stations (the pages by day class
// with their summary page, and the stations compared) are held to the same.
// The monthly comparisons with the standards (one page for each of the four
// item groups) print, for each item and figure, the same values of both
// stations as the two pages of all items, whose first station's figures
// are kept pages checked by hand; a station without values of an item
// leaves its cells empty there.
TEST_F(SampleSummaryTables, MonthlyStandardsPagesShowTheFiguresOfThePagesOfAllItems) {
    ListOptionLines o = Options();
    o.Period(1, "2003,5,1", "2003,5,31");
    o.DataKind(1);
    o.Run(0, kStandards, 1, {0, 1, 2, 3, 4});
    o.Stations({0, 3});
    const auto pages = SampleJobTest::Pages(o);
    ASSERT_EQ(pages.size(), 6u) << "the two pages of all items, then a page for each group";

    // Per page: (item caption, figure caption) -> the row's values of the
    // stations. Item captions stand at page x 8 (their units under them,
    // in brackets), figure captions at x 26, the stations' values from x 67.
    const auto figures = [](const DrawPage& page) {
        std::vector<std::pair<double, std::string>> items;
        std::map<std::pair<std::string, std::string>, std::string> rows;
        for (const DrawRecord* r : page.OfKind("TX"))
            if (std::fabs(r->numbers[0] - 8.0) < 0.05 && r->numbers[1] > 6.5 && r->text.rfind("(", 0) != 0)
                items.emplace_back(r->numbers[1], r->text);
        std::sort(items.begin(), items.end());
        for (const DrawRecord* r : page.OfKind("TX")) {
            if (std::fabs(r->numbers[0] - 26.0) > 0.05 || r->numbers[1] < 6.5) continue;
            std::string item;
            for (const auto& [y, name] : items)
                if (y <= r->numbers[1] + 0.05) item = name;
            rows[{item, r->text}] = RowText(page, r->numbers[1], 60, 110);
        }
        return rows;
    };
    std::map<std::pair<std::string, std::string>, std::string> all = figures(pages[0]);
    all.merge(figures(pages[1]));
    for (size_t p = 2; p < pages.size(); ++p) {
        SCOPED_TRACE("group page " + std::to_string(p - 1));
        EXPECT_EQ(pages[p].report, 4);
        int matched = 0;
        for (const auto& [key, values] : figures(pages[p])) {
            const auto found = all.find(key);
            if (found == all.end()) continue;  // a figure only the group's page shows
            // A station's half of the row; the group's page leaves it empty
            // where the station has no value of the item.
            for (size_t half = 0; half < 2; ++half) {
                const std::string got = values.substr(25 * half, 25);
                if (got.find_first_not_of(' ') == std::string::npos) continue;
                EXPECT_EQ(got, found->second.substr(25 * half, 25)) << key.first << " " << key.second;
                ++matched;
            }
        }
        EXPECT_GE(matched, 12) << "two items of four figures at least, most at both stations";
    }
}

TEST_F(SampleSummaryTables, PagesOfTwoStationsDrawEachTextOnce) {
    struct Case {
        int entry;
        std::vector<int> values;
        size_t pages;
    } cases[] = {
        {kStandards, {0}, 2},                       // report 4, its two fixed lists
        {kHourProfiles, {0, 7, 9, 10}, 8},          // report 6: SO2, wind; three classes and the summary, a station each
        {kHourProfiles, {0, 7, 8, 11}, 1},          // report 6, the stations compared
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("entry " + std::to_string(c.entry));
        ListOptionLines o = Options();
        o.Period(1, "2003,5,1", "2003,5,31");
        o.DataKind(1);
        o.Run(0, c.entry, 1, c.values);
        o.Stations({0, 3});
        const auto pages = SampleJobTest::Pages(o);
        ASSERT_EQ(pages.size(), c.pages);
        for (size_t p = 0; p < pages.size(); ++p) {
            std::map<std::string, int> seen;
            for (const DrawRecord& r : pages[p].records)
                if (r.key == "TX" && !r.text.empty()) ++seen[r.line];
            for (const auto& [line, n] : seen) EXPECT_EQ(n, 1) << "page " << p + 1 << ": " << line;
        }
    }
}

// ---------------------------------------------------------------- authored files

// The sections a layout file holds, as (code character, number).
std::set<std::pair<char, int>> LayoutSections(const fs::path& file) {
    std::set<std::pair<char, int>> out;
    for (const std::string& line : SplitLines(ReadBytes(file)))
        if (line.size() > 2 && line[0] == '=') out.insert({line[1], std::atoi(line.substr(2).c_str())});
    return out;
}

TEST(SampleSummaryDefinitions, EachReadsAsItsReportWithItsSectionsInItsLayouts) {
    struct Case {
        const char* definition;
        int report;
        std::vector<std::string> layouts;
        // The section every offered item needs in the first layout: code
        // character and the number's distance from the item.
        char code;
        int offset;
    } cases[] = {
        {"air_04", 3, {"air_04", "air_04s", "air_04m"}, '1', 0}, {"air_05", 4, {"air_05"}, '0', 21},
        {"air_07", 6, {"air_07", "air_07s", "air_07c"}, '0', 2}, {"air_14", 15, {"air_14"}, '0', 20},
        {"air_15", 12, {"air_15", "air_15i", "air_15s"}, '0', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.definition);
        const fs::path file = kSample / "Window" / (std::string(c.definition) + ".SCW");
        const std::string bytes = ReadBytes(file);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
        // Sections in the order both readers expect, closed by "* *"; the
        // condition nodes' numbers right-aligned where both read them.
        std::string order;
        for (const std::string& line : SplitLines(bytes)) {
            if (line.size() >= 3 && line[0] == '*') order += line[2];
            if (!order.empty() && order.back() == 'C' && line[0] != '*' && line.rfind("//", 0) != 0) {
                ASSERT_GE(line.size(), 29u) << line;
                for (size_t k = 0; k < 6; ++k)
                    EXPECT_EQ(std::atoi(line.substr(12 + 3 * k, 3).c_str()),
                              std::atoi(line.substr(11 + 3 * k, 3).c_str()))
                        << line;
            }
        }
        EXPECT_EQ(order, "ADBCIMFUL*");
        auto tables = std::make_unique<ScwTables>();
        auto report = std::make_unique<ListReport>();
        ASSERT_TRUE(ReadScwFile(file, *tables, *report, 1));
        ASSERT_TRUE(ReadScwFile(file, *tables, *report, 2));
        EXPECT_EQ(report->layouts[0].slot, 0);
        EXPECT_EQ(report->layouts[0].report, c.report);
        for (size_t k = 0; k < c.layouts.size(); ++k)
            EXPECT_TRUE(fs::exists(kSample / "Format" / (c.layouts[k] + ".fmt"))) << c.layouts[k];
        const auto sections = LayoutSections(kSample / "Format" / (c.layouts[0] + ".fmt"));
        if (c.report == 4) {
            for (int item : {1, 3, 4, 5, 6, 11, 12, 2, 8, 19, 7, 9, 10}) {
                EXPECT_TRUE(sections.count({'0', item})) << "statistics of item " << item;
                EXPECT_TRUE(sections.count({'0', item + c.offset})) << "rows of item " << item;
            }
            continue;
        }
        for (int item : tables->IntList(0)) EXPECT_TRUE(sections.count({c.code, item + c.offset})) << "item " << item;
        // Report 3's other tables have layouts of their own: the stations
        // side by side and the month table need a section for every item.
        if (c.report == 3)
            for (const char* other : {"air_04s", "air_04m"}) {
                const auto more = LayoutSections(kSample / "Format" / (std::string(other) + ".fmt"));
                for (int item : tables->IntList(0)) EXPECT_TRUE(more.count({'0', item})) << other << " item " << item;
            }
    }
}

// ---------------------------------------------------------------- recounts

// A mean of stored integers rounded half away from zero and shown with
// `decimals` digits after the point as the display format shows it (the
// stored unit is 10^-decimals of the real unit). At an exact half the
// engine's floating sum may fall on either side: both texts are right.
std::vector<std::string> MeanTexts(long sum, long n, int decimals) {
    const auto text = [decimals](long q) {
        long scale = 1;
        for (int i = 0; i < decimals; ++i) scale *= 10;
        std::string fraction = std::to_string(q % scale);
        fraction.insert(0, static_cast<size_t>(decimals) - fraction.size(), '0');
        return std::to_string(q / scale) + (decimals ? "." + fraction : "");
    };
    const long down = sum / n;
    const long twice = 2 * (sum % n);
    if (twice == n) return {text(down), text(down + 1)};
    return {text(twice > n ? down + 1 : down)};
}

bool OneOf(const std::optional<std::string>& got, const std::vector<std::string>& want) {
    return got && std::find(want.begin(), want.end(), *got) != want.end();
}

// The text right-aligned in a cell of width w starting at x.
std::optional<std::string> CellAt(const DrawPage& page, double x, double w, double y,
                                  const std::vector<std::string>& want) {
    for (const std::string& t : want)
        if (auto got = page.TextAt(kPageX + x + w - static_cast<double>(t.size()), y)) return got;
    return std::nullopt;
}

struct SourceItem {
    const char* what;
    const char* column;
    int shift;     // stored = real in display units x 10^shift (the converter's)
    int decimals;  // of the real value shown: stored / 10^decimals
    int width;     // of its daily cells (the item's display format)
};
// The stored unit of each: SO2, NO2, O3 in ppb, CO in 0.1 ppm, SPM in
// ug/m3; all shown in ppm or mg/m3.
const SourceItem kSo2{"SO2", "so2", 0, 3, 5};
const SourceItem kNo2{"NO2", "no2", 0, 3, 5};
const SourceItem kCo{"CO", "co", 1, 1, 4};
const SourceItem kO3{"O3", "o3", 0, 3, 5};
const SourceItem kSpm{"SPM", "pm10", 0, 3, 5};

TEST_F(SampleSummaryTables, DailyMeansAndMaximaAgreeWithTheSourceFile) {
    const SourceHours source(SourceCsv());
    ASSERT_FALSE(source.empty());
    const auto pages = Pages(kDayTables, 1, "2003,5,1", "2003,5,31", {0, 1, 2, 3, 4, 5, 6, 8});
    ASSERT_EQ(pages.size(), 1u);
    const DrawPage& page = pages[0];
    // Slots of 18 cells from x 12 in the order of the list (SO2, NO, NO2,
    // NOx, CO, O3, SPM): the mean at 15, the maximum at 22, five wide.
    const std::pair<int, SourceItem> slots[] = {{0, kSo2}, {2, kNo2}, {4, kCo}, {5, kO3}, {6, kSpm}};
    int checked = 0;
    for (const auto& [slot, item] : slots) {
        SCOPED_TRACE(item.what);
        const double x = 18.0 * slot;
        Date day{2003, 5, 1};
        int row = 10;
        for (int d = 1; d <= 31; ++d) {
            const std::string label = "May " + std::to_string(d);
            long sum = 0, n = 0, max = -100000;
            for (const auto& v : source.Day(day, item.column, item.shift)) {
                if (!v) continue;
                sum += *v, ++n, max = std::max(max, *v);
            }
            const double y = row;
            if (n == 0) {
                EXPECT_EQ(CellAt(page, x + 15, item.width, y, {"---"}), "---") << label;
            } else {
                const std::vector<std::string> mean = MeanTexts(sum, n, item.decimals);
                const std::vector<std::string> highest = MeanTexts(max, 1, item.decimals);
                EXPECT_TRUE(OneOf(CellAt(page, x + 15, item.width, y, mean), mean)) << label << " mean " << mean[0];
                EXPECT_TRUE(OneOf(CellAt(page, x + 22, item.width, y, highest), highest))
                    << label << " maximum " << highest[0];
                EXPECT_EQ(page.TextAt(kPageX + x + 13, y).has_value(), n < 20)
                    << label << ": a day of fewer than 20 hours is bracketed";
                checked += 2;
            }
            day = Next(day);
            row += Weekday(day) == 0 ? 2 : 1;
        }
    }
    EXPECT_GT(checked, 250) << "most days of five items have values";
}

// Report 6 with the stations compared: every item's page has the item's
// means, the most frequent direction and the mean wind speed (the wind
// under the pollutant), each row named by its station.
TEST_F(SampleSummaryTables, HourProfilesOfStationsComparedNameEachRowAndShowTheWindUnderTheItem) {
    const SourceHours source(SourceCsv());
    ASSERT_FALSE(source.empty());
    ListOptionLines o = Options();
    o.Period(1, "2003,5,1", "2003,5,31");
    o.DataKind(1);
    o.Run(0, kHourProfiles, 1, {2, 8, 11});  // NO2, all days, the stations compared
    o.Stations({0, 3});                       // stations 1 and 4
    const auto pages = SampleJobTest::Pages(o);
    ASSERT_EQ(pages.size(), 1u);
    const DrawPage& page = pages[0];
    EXPECT_EQ(page.report, 6);
    // Three blocks ten rows apart from row 9, a station every second row;
    // the names from x 10, the hour cells six wide from x 28.
    const std::string names[2] = {Sj("マリルボーン道路"), Sj("青葉台一般環境局")};
    for (int block = 0; block < 3; ++block)
        for (int s = 0; s < 2; ++s) {
            const double y = 9 + 10 * block + 2 * s;
            SCOPED_TRACE("block " + std::to_string(block) + " station " + std::to_string(s));
            EXPECT_EQ(page.TextAt(kPageX + 10, y), names[s]);
            const double hour24 = kPageX + 28 + 6 * 23;
            EXPECT_TRUE(std::any_of(page.records.begin(), page.records.end(), [&](const DrawRecord& r) {
                return r.key == "TX" && std::fabs(r.numbers[1] - y) < 0.05 && r.numbers[0] >= hour24 &&
                       r.numbers[0] < hour24 + 6;
            })) << "a value in hour 24's cell";
        }
    // Station 1's NO2 at hour 1 (stamped 00:00) over May, in ppm.
    long sum = 0, n = 0;
    for (Date day{2003, 5, 1}; day.m == 5; day = Next(day))
        if (const auto v = source.Day(day, "no2", 0)[0]) sum += *v, ++n;
    ASSERT_GT(n, 20);
    const std::vector<std::string> mean = MeanTexts(sum, n, 3);
    EXPECT_TRUE(OneOf(CellAt(page, 28, 6, 9, mean), mean)) << "hour 1 of station 1: " << mean[0];
}

// The wind speed's tables of report 3: the month table of a fiscal year
// (the speed alone: two pages, the daily means with the most frequent
// direction and the daily highest speeds) and the stations side by side
// (a page for the speed among the other items). Each shows 1 May (or 1
// April) of station 1 as the source's hours give it: the mean of the hours
// with both a speed and a direction.
TEST_F(SampleSummaryTables, WindSpeedTablesOfAYearAndOfTheStationsSideBySide) {
    const SourceHours source(SourceCsv());
    ASSERT_FALSE(source.empty());
    const auto dayMean = [&](Date day) {
        long sum = 0, n = 0;
        for (int h = 0; h < 24; ++h) {
            const std::optional<long> speed = Stored(source.Field(day, h, "ws"), 1);
            if (speed && source.Direction(day, h)) sum += *speed, ++n;
        }
        return MeanTexts(sum, n, 1);
    };
    {
        SCOPED_TRACE("month table, fiscal year 2003");
        const auto pages = Pages(kDayTables, 2, "2003,4,1", "2004,3,31", {7, 9});
        ASSERT_EQ(pages.size(), 2u) << "the daily means and the daily highest speeds";
        EXPECT_EQ(pages[0].report, 3);
        const std::vector<std::string> want = dayMean({2003, 4, 1});
        EXPECT_TRUE(OneOf(CellAt(pages[0], 8, 4, 10, want), want)) << "1 April: " << want[0];
    }
    {
        SCOPED_TRACE("stations side by side, May 2003");
        ListOptionLines o = Options();
        o.Period(1, "2003,5,1", "2003,5,31");
        o.DataKind(1);
        o.Run(0, kDayTables, 1, {0, 7, 10});  // SO2 and the wind speed
        o.Stations({0, 3});
        const auto pages = SampleJobTest::Pages(o);
        ASSERT_EQ(pages.size(), 2u) << "a page for the wind speed too";
        const std::vector<std::string> want = dayMean({2003, 5, 1});
        EXPECT_TRUE(OneOf(CellAt(pages[1], 17, 4, 10, want), want)) << "1 May: " << want[0];
    }
}

// The twelve month columns of one item for three station slots, two of them
// held: each held slot prints what the page per item prints for its
// station, in the same rows; the empty slot keeps its captions but no
// station name and no value; the caption row numbers the months from April.
TEST_F(SampleSummaryTables, MonthColumnsOfThreeStationSlotsAgreeWithThePagePerItem) {
    const auto run = [&](int form) {
        ListOptionLines o = Options();
        o.Period(2, "2003,4,1", "2004,3,31");
        o.DataKind(1);
        o.Run(0, kMonthColumns, 2, {2, form});  // NO2
        o.Stations({0, 3});
        return SampleJobTest::Pages(o);
    };
    const auto perItem = run(8);
    const auto slots = run(9);
    ASSERT_EQ(perItem.size(), 1u);
    ASSERT_EQ(slots.size(), 1u);
    const DrawPage& page = slots[0];
    EXPECT_EQ(page.report, 12);

    std::vector<std::pair<double, std::string>> months;
    for (const DrawRecord* r : page.OfKind("TX"))
        if (std::fabs(r->numbers[1] - 7.0) < 0.05 && !r->text.empty() &&
            r->text.find_first_not_of("0123456789") == std::string::npos)
            months.emplace_back(r->numbers[0], r->text);
    std::sort(months.begin(), months.end());
    std::vector<std::string> numbers;
    for (const auto& m : months) numbers.push_back(m.second);
    EXPECT_EQ(numbers, (std::vector<std::string>{"4", "5", "6", "7", "8", "9", "10", "11", "12", "1", "2", "3"}));

    // Blocks of five rows from row 9, the station's name on the fourth;
    // the month columns end before x 143 (the year column is the page per
    // item's alone).
    for (int slot = 0; slot < 2; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        for (int k = 0; k < 4; ++k) {
            const double y = 9 + 5 * slot + k;
            const std::string row = RowText(page, y, 0, 143);
            EXPECT_NE(row.substr(33).find_first_not_of(' '), std::string::npos) << "values in row " << y;
            EXPECT_EQ(row, RowText(perItem[0], y, 0, 143)) << "row " << y;
        }
    }
    EXPECT_NE(RowText(page, 12, 0, 20), RowText(page, 17, 0, 20)) << "each slot names its own station";
    EXPECT_NE(RowText(page, 10, 33, 143), RowText(page, 15, 33, 143)) << "each slot shows its own station";
    for (int k = 0; k < 4; ++k) {
        const double y = 19 + k;
        EXPECT_EQ(RowText(page, y, 33, 160), std::string(127, ' ')) << "no value in the empty slot, row " << y;
    }
    EXPECT_NE(RowText(page, 19, 0, 20).find_first_not_of(' '), std::string::npos) << "the empty slot's captions";
    EXPECT_EQ(RowText(page, 22, 0, 20), std::string(20, ' ')) << "no station name over the empty slot";
}

// A page that shows several stations (a page per item with a block per
// station, and the three station slots) names each station beside its own
// block and none in its head, which names the year or the period; the page
// per station names its station in the head. In the three slots only the
// wind speed has the year's column: the other items print none and show
// no empty one.
TEST_F(SampleSummaryTables, PagesOfSeveralStationsNameEachBesideItsBlockAndNoneInTheHead) {
    const auto run = [&](std::vector<int> values) {
        ListOptionLines o = Options();
        o.Period(2, "2003,4,1", "2004,3,31");
        o.DataKind(1);
        o.Run(0, kMonthColumns, 2, values);
        o.Stations({0, 3});
        return SampleJobTest::Pages(o);
    };
    const auto trimmed = [](const std::string& s) {
        const size_t a = s.find_first_not_of(' ');
        return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
    };
    const std::string names[2] = {Sj("マリルボーン道路"), Sj("青葉台一般環境局")};
    // The head stands in rows 0 to 8, the blocks from row 9, five rows
    // apart, each naming its station in its fourth row.
    const auto headNames = [&](const DrawPage& page, const std::string& name) {
        for (int y = 0; y < 9; ++y)
            if (RowText(page, y, 0, 206).find(name) != std::string::npos) return true;
        return false;
    };

    const auto perStation = run({2, 10});  // NO2, a page per station
    ASSERT_EQ(perStation.size(), 2u);
    for (size_t s = 0; s < 2; ++s) {
        EXPECT_EQ(trimmed(RowText(perStation[s], 3, 11, 60)), names[s]) << "the head names the page's station";
        EXPECT_EQ(trimmed(RowText(perStation[s], 12, 0, 20)), names[s]);
    }

    struct Case {
        const char* what;
        std::vector<int> values;
        size_t pages;
    } cases[] = {{"a page per item", {2, 8}, 1}, {"three station slots", {2, 7, 9}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pages = run(c.values);
        ASSERT_EQ(pages.size(), c.pages);
        for (size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            for (size_t s = 0; s < 2; ++s) {
                EXPECT_FALSE(headNames(pages[p], names[s])) << "the head names station " << s + 1;
                EXPECT_EQ(trimmed(RowText(pages[p], 12 + 5 * static_cast<double>(s), 0, 20)), names[s]);
            }
            std::string head;
            for (int y = 0; y < 9; ++y) head += RowText(pages[p], y, 0, 206);
            EXPECT_NE(head.find(Sj("2003年")), std::string::npos) << "the head names the year or the period";
        }
    }

    const auto slots = run({2, 7, 9});  // NO2, then the wind speed
    ASSERT_EQ(slots.size(), 2u);
    for (int y = 5; y < 24; ++y)
        EXPECT_EQ(trimmed(RowText(slots[0], y, 141, 206)), "") << "NO2's row " << y << " has no year column";
    EXPECT_EQ(trimmed(RowText(slots[1], 7, 141, 206)), Sj("年間"));
    EXPECT_NE(trimmed(RowText(slots[1], 10, 141, 206)), "") << "the wind speed's mean of the year";
}

TEST_F(SampleSummaryTables, MonthlyMeansOfTheFiscalYearAgreeWithTheSourceFile) {
    const SourceHours source(SourceCsv());
    ASSERT_FALSE(source.empty());
    const auto pages = Pages(kMonthColumns, 2, "2003,4,1", "2004,3,31", {0, 1, 2, 3, 4, 5, 6, 10});
    ASSERT_EQ(pages.size(), 1u);
    const DrawPage& page = pages[0];
    // Blocks of five rows per item in the list's order, the mean on the
    // block's second row; month k in the column of 9 cells from x 34, the
    // mean eight wide; the year's column after the twelfth month.
    const std::pair<int, SourceItem> blocks[] = {{0, kSo2}, {2, kNo2}, {4, kCo}, {5, kO3}, {6, kSpm}};
    for (const auto& [block, item] : blocks) {
        SCOPED_TRACE(item.what);
        const double y = 10 + 5 * block;
        long yearSum = 0, yearN = 0;
        Date day{2003, 4, 1};
        for (int k = 0; k < 12; ++k) {
            const int month = day.m;
            long sum = 0, n = 0;
            for (; day.m == month; day = Next(day))
                for (const auto& v : source.Day(day, item.column, item.shift))
                    if (v) sum += *v, ++n;
            yearSum += sum, yearN += n;
            const std::string label = "month " + std::to_string(month);
            if (n == 0) {
                EXPECT_EQ(CellAt(page, 34 + 9 * k, 8, y, {"---"}), "---") << label;
                continue;
            }
            const std::vector<std::string> mean = MeanTexts(sum, n, item.decimals);
            EXPECT_TRUE(OneOf(CellAt(page, 34 + 9 * k, 8, y, mean), mean)) << label << " mean " << mean[0];
        }
        ASSERT_GT(yearN, 0);
        const std::vector<std::string> mean = MeanTexts(yearSum, yearN, item.decimals);
        EXPECT_TRUE(OneOf(CellAt(page, 34 + 9 * 12, 8, y, mean), mean)) << "the year's mean " << mean[0];
    }
}

}  // namespace
}  // namespace tovrin

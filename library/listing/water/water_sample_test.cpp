// The water reports on the sample job, from the list options through
// PrintOutJob to the page files, with the job's own menu, definitions and
// layouts and the generated data of station 3: each report's page compared
// with a page checked by hand, and the figures of the pages worked out here
// again from the monthly data files, read by this test's own reading of the
// file format (a count of items, the item codes, then one record of 16-bit
// values per hour) and its own arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "testing/month_file_test_support.h"
#include "testing/sample_job_test_support.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;
namespace fs = std::filesystem;

const fs::path kKept = fs::path(AMBRIX_SOURCE_DIR) / "library/listing/water/testdata";

// Group 5 of the sample is the water menu; station 3 is the third station.
constexpr int kWaterGroup = 5;

// The stored conventions of the water items read here: rainfall in tenths
// of a millimetre, pH in hundredths; flow in whole m3/s with its thousandths
// in a second column; SS and turbidity in whole units with a tenth in a
// second column, read as whole units (their hourly values have no decimal).
std::optional<long> FlowThousandths(const MonthFile& f, size_t h) {
    const auto a = f.At(1011, h);
    const auto b = f.At(-1011, h);
    if (!a) return std::nullopt;
    return *a * 1000L + b.value_or(0);
}
std::optional<long> WholeUnits(const MonthFile& f, int code, size_t h) {
    const auto a = f.At(code, h);
    const auto b = f.At(-code, h);
    if (!a) return std::nullopt;
    const long tenths = *a * 10L + b.value_or(0);
    return (tenths + 5) / 10;  // whole units, half away from zero (no negative values here)
}

// A decimal text of value / 10^scale with d decimals, rounded half away from
// zero, in a field of width w.
std::string Fixed(long numerator, long denominator, int d, int w) {
    long pow10 = 1;
    for (int i = 0; i < d; ++i) pow10 *= 10;
    const long q = (2 * numerator * pow10 + denominator) / (2 * denominator);  // numerator >= 0
    std::string text = std::to_string(q / pow10);
    if (d > 0) {
        std::string frac = std::to_string(q % pow10);
        text += "." + std::string(static_cast<size_t>(d) - frac.size(), '0') + frac;
    }
    return std::string(static_cast<size_t>(std::max<int>(0, w - static_cast<int>(text.size()))), ' ') + text;
}

// ---------------------------------------------------------------- the page

class WaterSampleReports : public SampleJobTest {
protected:
    void SetUp() override { SetUpJob({"200306.03T", "200306.03R"}); }
    ListOptionLines Water() const {
        ListOptionLines o = Options();
        o.DataKind(1);
        o.Group(kWaterGroup, 5, 4);
        o.Stations({2});
        return o;
    }
    MonthFile June() const { return MonthFile(SampleFolder() / "Data01" / "200306.03T"); }
    // Whether station 3's month files of the fiscal year 2003 were made.
    bool FiscalYear2003Made() const {
        for (int m = 0; m < 12; ++m) {
            char name[16];
            std::snprintf(name, sizeof name, "%04d%02d.03T", m < 9 ? 2003 : 2004, (m + 3) % 12 + 1);
            if (!fs::exists(SampleFolder() / "Data01" / name)) return false;
        }
        return true;
    }
};

// The distance of a box [x0, x1] from a line at x: negative across it.
double Clearance(double x0, double x1, double x) { return x <= x0 ? x0 - x : x >= x1 ? x - x1 : -1.0; }

TEST_F(WaterSampleReports, EachReportMatchesItsPageCheckedByHand) {
    struct Case {
        const char* what;
        int entry, r;
        const char *start, *end;
        std::vector<int> conditions;
        size_t pages;
        const char* kept;  // the first page's
    } cases[] = {
        {"report 0: 20 June 2003, eight items on the station's page", 0, 0, "2003,6,20", "2003,6,20",
         {0, 1, 2, 3, 8, 9, 10, 11, 13}, 1, "water_00_2003_06_20.lbp"},
        {"report 1: June 2003, twelve items on three pages, shading on", 1, 1, "2003,6,1", "2003,6,30",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 3, "water_01_2003_06.lbp"},
        {"report 2: the rain events of June 2003", 2, 1, "2003,6,1", "2003,6,30", {}, 1, "water_02_2003_06.lbp"},
        {"report 15: the period statistics of June 2003, the twelve items in four rows", 3, 1, "2003,6,1", "2003,6,30",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 1, "water_15_2003_06.lbp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListOptionLines o = Water();
        o.Period(c.r, c.start, c.end);
        o.Run(kWaterGroup, c.entry, c.r, c.conditions);
        const std::vector<DrawPage> pages = Pages(o);
        ASSERT_EQ(pages.size(), c.pages);
        if (c.entry == 0) {
            EXPECT_EQ(pages[0].slot, 5);
            EXPECT_EQ(pages[0].report, 0);
        }
        ExpectPageAsKeptOrCandidate(pages[0], kKept / c.kept, Stamp::kDateAndKind);
    }
}

// The rain events of a run of hourly rainfall (tenths of a millimetre): an
// hour of 0.5 mm or more opens an event, 24 dry hours after its last wet
// hour close it, and an event still open at the end ends at its last wet hour.
struct RainEvent {
    size_t first = 0, last = 0;
};
std::vector<RainEvent> RainEventsOf(const std::vector<std::optional<int>>& rain) {
    std::vector<RainEvent> events;
    std::optional<RainEvent> open;
    for (size_t h = 0; h < rain.size(); ++h) {
        const bool wet = rain[h].value_or(0) >= 5;
        if (open && !wet && h - open->last >= 25) {
            events.push_back(*open);
            open.reset();
        }
        if (wet) {
            if (!open) open = RainEvent{h, h};
            open->last = h;
        }
    }
    if (open) events.push_back(*open);
    return events;
}

// The rain events of June 2003 found again: an hour of 0.5 mm or more opens
// an event, 24 dry hours after its last wet hour close it, and an event
// still open on 30 June ends at its last wet hour. Each event's dates,
// duration, rainfall, flow, SS and SS load stand in its row.
TEST_F(WaterSampleReports, RainEventsOfJune2003AgreeWithTheDataFile) {
    const MonthFile june = June();
    ASSERT_EQ(june.hours(), 30u * 24u);
    std::vector<std::optional<int>> hourly;
    for (size_t h = 0; h < june.hours(); ++h) hourly.push_back(june.At(1012, h));
    const std::vector<RainEvent> events = RainEventsOf(hourly);
    ASSERT_GE(events.size(), 3u) << "June of the rainy season has rain events";

    ListOptionLines o = Water();
    o.Period(1, "2003,6,1", "2003,6,30");
    o.Run(kWaterGroup, 2, 1, {});
    const std::vector<DrawPage> pages = Pages(o);
    ASSERT_EQ(pages.size(), 1u);
    const DrawPage& page = pages[0];

    for (size_t i = 0; i < events.size(); ++i) {
        const RainEvent& e = events[i];
        SCOPED_TRACE("event " + std::to_string(i + 1));
        const double y = 8.0 + static_cast<double>(i);
        char dates[32];
        const int d1 = static_cast<int>(e.first / 24) + 1, d2 = static_cast<int>(e.last / 24) + 1;
        if (d1 == d2)
            std::snprintf(dates, sizeof dates, "%2d/%2d", 6, d1);
        else
            std::snprintf(dates, sizeof dates, "%2d/%2d%s%2d/%2d", 6, d1, "\x81\x60", 6, d2);  // "～"
        EXPECT_EQ(RowText(page, y, 2, 5), Fixed(static_cast<long>(i + 1), 1, 0, 3)) << "number";
        EXPECT_EQ(RowText(page, y, 8, 8 + static_cast<int>(std::string(dates).size())), dates) << "dates";
        EXPECT_EQ(RowText(page, y, 23, 28), Fixed(static_cast<long>(e.last - e.first + 1), 1, 0, 5)) << "hours";

        long rain = 0, rainMax = -1, flowSum = 0, flowN = 0, flowMax = -1, ssSum = 0, ssN = 0, ssMax = -1;
        long product = 0, over = 0;
        for (size_t h = e.first; h <= e.last; ++h) {
            if (const auto r = june.At(1012, h)) rain += *r, rainMax = std::max<long>(rainMax, *r);
            const auto flow = FlowThousandths(june, h);
            const auto ss = WholeUnits(june, 1004, h);
            if (flow) flowSum += *flow, ++flowN, flowMax = std::max(flowMax, *flow);
            if (ss) ssSum += *ss, ++ssN, ssMax = std::max(ssMax, *ss), over += *ss > 25;
            if (flow && ss) product += *ss * *flow;
        }
        EXPECT_EQ(RowText(page, y, 31, 37), Fixed(rain, 10, 1, 6)) << "rainfall";
        EXPECT_EQ(RowText(page, y, 38, 44), Fixed(rainMax, 10, 1, 6)) << "largest hour of rain";
        ASSERT_GT(flowN, 0);
        EXPECT_EQ(RowText(page, y, 47, 54), Fixed(flowSum, 1000 * flowN, 3, 7)) << "mean flow";
        EXPECT_EQ(RowText(page, y, 55, 62), Fixed(flowMax, 1000, 3, 7)) << "largest flow";
        ASSERT_GT(ssN, 0);
        EXPECT_EQ(RowText(page, y, 81, 87), Fixed(ssSum, ssN, 1, 6)) << "mean SS";
        EXPECT_EQ(RowText(page, y, 88, 94), Fixed(ssMax, 1, 0, 6)) << "largest SS";
        EXPECT_EQ(RowText(page, y, 95, 99), Fixed(over, 1, 0, 4)) << "hours above the SS target 25 mg/L";
        // SS (mg/L) times flow (m3/s) over an hour is 0.0036 t.
        EXPECT_EQ(RowText(page, y, 100, 109), Fixed(product * 36, 10000000, 3, 9)) << "SS load";
    }
}

// The day page: pH by the hour with its extremes and mean, turbidity's
// ten-minute extremes of each hour, and the day's rainfall total.
TEST_F(WaterSampleReports, TheDayPageAgreesWithTheDataFile) {
    const MonthFile june = June();
    ListOptionLines o = Water();
    o.Period(0, "2003,6,20", "2003,6,20");
    o.Run(kWaterGroup, 0, 0, {0, 2, 11, 13});  // pH, turbidity, rainfall
    const std::vector<DrawPage> pages = Pages(o);
    ASSERT_EQ(pages.size(), 1u);
    const DrawPage& page = pages[0];
    const size_t day = 19 * 24;
    long phMax = -1, phMin = 100000, phSum = 0, phN = 0, rain = 0;
    int rangeHours = 0, turbidityHours = 0;  // hours whose turbidity cells were checked
    for (int h = 0; h < 24; ++h) {
        SCOPED_TRACE("hour " + std::to_string(h));
        const double y = 9.0 + h;
        const auto ph = june.At(1001, day + static_cast<size_t>(h));
        if (ph) {
            EXPECT_EQ(RowText(page, y, 11, 17), Fixed(*ph, 100, 2, 6));
            phMax = std::max<long>(phMax, *ph), phMin = std::min<long>(phMin, *ph), phSum += *ph, ++phN;
        }
        // Turbidity's block follows pH's (13 wide): minimum, maximum and the hour.
        long lo = 100000, hi = -1;
        for (int k = 1; k <= 6; ++k)
            if (const auto v = WholeUnits(june, 1003 + 20 * k, day + static_cast<size_t>(h)))
                lo = std::min(lo, *v), hi = std::max(hi, *v);
        if (hi >= 0) {
            EXPECT_EQ(RowText(page, y, 22, 28), Fixed(lo, 1, 0, 6)) << "lowest reading";
            EXPECT_EQ(RowText(page, y, 29, 35), Fixed(hi, 1, 0, 6)) << "highest reading";
            ++rangeHours;
        }
        if (const auto t = WholeUnits(june, 1003, day + static_cast<size_t>(h))) {
            EXPECT_EQ(RowText(page, y, 36, 42), Fixed(*t, 1, 0, 6)) << "hourly turbidity";
            ++turbidityHours;
        }
        rain += june.At(1012, day + static_cast<size_t>(h)).value_or(0);
    }
    ASSERT_GT(phN, 0);
    // The sample's 20 June has turbidity in every hour: the checks above ran
    // for the day, not only for the hours that happened to have values.
    EXPECT_EQ(rangeHours, 24);
    EXPECT_EQ(turbidityHours, 24);
    EXPECT_EQ(RowText(page, 33, 11, 17), Fixed(phMax, 100, 2, 6));
    EXPECT_EQ(RowText(page, 34, 11, 17), Fixed(phMin, 100, 2, 6));
    EXPECT_EQ(RowText(page, 35, 11, 17), Fixed(phSum, 100 * phN, 2, 6));
    // Rainfall's block comes after turbidity's (22 wide); its third row is
    // the day's total.
    EXPECT_EQ(RowText(page, 35, 46, 52), Fixed(rain, 10, 1, 6));
}

// The page of one item: the stations side by side, each block under its
// station's name. Turbidity on 20 June at stations 3 and 7, 22 columns a
// block: each name centred over its block (columns 19 and 41), then each
// hour's lowest and highest ten-minute reading and the hourly value of the
// station's own file, and the day's rows under them.
TEST_F(WaterSampleReports, APagePerItemPutsEachStationUnderItsName) {
    if (!fs::exists(SampleFolder() / "Data01" / "200306.07T")) GTEST_SKIP() << "sample data files not made";
    ListOptionLines o = Water();
    o.Stations({2, 6});
    o.Period(0, "2003,6,20", "2003,6,20");
    o.Run(kWaterGroup, 0, 0, {2, 3, 14});  // turbidity and SS, a page per item
    const std::vector<DrawPage> pages = Pages(o);
    ASSERT_EQ(pages.size(), 2u) << "one page for each item";
    const DrawPage& page = pages[0];
    struct Block {
        const char* file;
        int x;  // the block's first column
        const char* name;
    } blocks[] = {{"200306.03T", 0, "緑川水質局"}, {"200306.07T", 22, "青葉川水質局"}};
    const size_t day = 19 * 24;
    for (const Block& b : blocks) {
        SCOPED_TRACE(b.file);
        const MonthFile june(SampleFolder() / "Data01" / b.file);
        const std::string name = Sj(b.name);
        const int width = static_cast<int>(name.size());
        EXPECT_EQ(RowText(page, 6, b.x + 19 - width / 2, b.x + 19 + (width + 1) / 2), name) << "the name over its block";
        // The day rows of a range column take the statistics of that column's
        // own figures: the highest of the hours' lowest readings, and so on.
        long hourMax = -1, hourMin = 1L << 30, highestLow = -1, lowestHigh = 1L << 30;
        int checked = 0;
        for (int h = 0; h < 24; ++h) {
            SCOPED_TRACE("hour " + std::to_string(h));
            const double y = 9.0 + h;
            long lo = 1L << 30, hi = -1;
            for (int k = 1; k <= 6; ++k)
                if (const auto v = WholeUnits(june, 1003 + 20 * k, day + static_cast<size_t>(h)))
                    lo = std::min(lo, *v), hi = std::max(hi, *v);
            const auto t = WholeUnits(june, 1003, day + static_cast<size_t>(h));
            if (hi < 0 || !t) continue;
            EXPECT_EQ(RowText(page, y, b.x + 9, b.x + 15), Fixed(lo, 1, 0, 6)) << "lowest reading";
            EXPECT_EQ(RowText(page, y, b.x + 16, b.x + 22), Fixed(hi, 1, 0, 6)) << "highest reading";
            EXPECT_EQ(RowText(page, y, b.x + 23, b.x + 29), Fixed(*t, 1, 0, 6)) << "hourly value";
            highestLow = std::max(highestLow, lo), lowestHigh = std::min(lowestHigh, hi);
            hourMax = std::max(hourMax, *t), hourMin = std::min(hourMin, *t);
            ++checked;
        }
        EXPECT_EQ(checked, 24) << "the sample's 20 June has turbidity in every hour";
        EXPECT_EQ(RowText(page, 33, b.x + 9, b.x + 15), Fixed(highestLow, 1, 0, 6)) << "最高値 of the lowest readings";
        EXPECT_EQ(RowText(page, 34, b.x + 16, b.x + 22), Fixed(lowestHigh, 1, 0, 6)) << "最低値 of the highest readings";
        EXPECT_EQ(RowText(page, 33, b.x + 23, b.x + 29), Fixed(hourMax, 1, 0, 6)) << "最高値 of the hourly values";
        EXPECT_EQ(RowText(page, 34, b.x + 23, b.x + 29), Fixed(hourMin, 1, 0, 6)) << "最低値 of the hourly values";
    }
    // The two blocks of no station stay empty: no figure right of the second.
    for (int h = 0; h < 24; ++h) EXPECT_EQ(RowText(page, 9.0 + h, 53, 96), std::string(43, ' ')) << "hour " << h;
}

// The rain events of the fiscal year 2003 found again from the twelve
// month files: more than a page holds, so they run on from page to page
// with their numbers, each row with its dates and hours, and the totals
// block under the last row: the longest and shortest event and the
// rainfall of all events.
TEST_F(WaterSampleReports, RainEventsOfAFiscalYearRunOnFromPageToPage) {
    std::vector<std::optional<int>> rain;
    std::vector<std::pair<int, int>> date;  // month and day of each hour
    for (int m = 0; m < 12; ++m) {
        const int year = m < 9 ? 2003 : 2004, month = (m + 3) % 12 + 1;
        char name[16];
        std::snprintf(name, sizeof name, "%04d%02d.03T", year, month);
        const fs::path path = SampleFolder() / "Data01" / name;
        if (!fs::exists(path)) GTEST_SKIP() << "sample data files not made";
        const MonthFile f(path);
        ASSERT_GT(f.hours(), 0u) << name;
        for (size_t h = 0; h < f.hours(); ++h) {
            rain.push_back(f.At(1012, h));
            date.emplace_back(month, static_cast<int>(h / 24) + 1);
        }
    }
    ASSERT_EQ(rain.size(), 366u * 24u) << "April 2003 to March 2004, a leap February";
    const std::vector<RainEvent> events = RainEventsOf(rain);
    ASSERT_GT(events.size(), 30u) << "the sample's year has more events than a page holds";

    ListOptionLines o = Water();
    o.Period(2, "2003,4,1", "2004,3,31");
    o.Run(kWaterGroup, 2, 2, {});
    const std::vector<DrawPage> pages = Pages(o);
    ASSERT_EQ(pages.size(), events.size() / 30 + 1);
    long total = 0, longest = 0, shortest = 1L << 30;
    for (size_t i = 0; i < events.size(); ++i) {
        const RainEvent& e = events[i];
        SCOPED_TRACE("event " + std::to_string(i + 1));
        const DrawPage& page = pages[i / 30];
        const double y = 8.0 + static_cast<double>(i % 30);
        char dates[32];
        const auto [m1, d1] = date[e.first];
        const auto [m2, d2] = date[e.last];
        if (e.first / 24 == e.last / 24)
            std::snprintf(dates, sizeof dates, "%2d/%2d", m1, d1);
        else
            std::snprintf(dates, sizeof dates, "%2d/%2d%s%2d/%2d", m1, d1, "\x81\x60", m2, d2);  // "～"
        EXPECT_EQ(RowText(page, y, 2, 5), Fixed(static_cast<long>(i + 1), 1, 0, 3)) << "number";
        EXPECT_EQ(RowText(page, y, 8, 8 + static_cast<int>(std::string(dates).size())), dates) << "dates";
        const long hours = static_cast<long>(e.last - e.first + 1);
        EXPECT_EQ(RowText(page, y, 23, 28), Fixed(hours, 1, 0, 5)) << "hours";
        longest = std::max(longest, hours), shortest = std::min(shortest, hours);
        for (size_t h = e.first; h <= e.last; ++h) total += rain[h].value_or(0);
    }
    const DrawPage& last = pages.back();
    const double k = static_cast<double>(events.size() % 30);  // rows on the last page
    EXPECT_EQ(RowText(last, 10 + k, 23, 28), Fixed(longest, 1, 0, 5)) << "the longest event";
    EXPECT_EQ(RowText(last, 11 + k, 23, 28), Fixed(shortest, 1, 0, 5)) << "the shortest event";
    EXPECT_EQ(RowText(last, 10 + k, 31, 37), Fixed(total, 10, 1, 6)) << "the rainfall of all events";
}

// The rain event table keeps every figure clear of its column lines: at
// least a column between a line and the text beside it, and between two
// fields of a row. First on the pages of the fiscal year 2003, whose
// rainfall of all events runs to four digits; then for the widest text
// each field's format can print ("F6.1" six columns), read from the
// layout: the pages put a text 7 columns and a line 7.5 columns right of
// its layout column, so a line at layout column L stands at L + 0.5 of the
// texts.
TEST_F(WaterSampleReports, RainEventFiguresStandClearOfTheColumnLines) {
    if (!FiscalYear2003Made()) GTEST_SKIP() << "sample data files not made";
    ListOptionLines o = Water();
    o.Period(2, "2003,4,1", "2004,3,31");
    o.Run(kWaterGroup, 2, 2, {});
    const std::vector<DrawPage> pages = Pages(o);
    ASSERT_GE(pages.size(), 2u);
    bool fourDigits = false;
    for (size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        std::vector<const DrawRecord*> texts;
        for (const DrawRecord* t : pages[p].OfKind("TX"))
            if (t->numbers[1] >= 8.0) texts.push_back(t);  // the rows under the head
        ASSERT_FALSE(texts.empty());
        for (const DrawRecord* t : texts) {
            const double x0 = t->numbers[0], x1 = x0 + static_cast<double>(t->text.size()), y = t->numbers[1];
            fourDigits = fourDigits || (t->text.size() == 6 && t->text[4] == '.');
            for (const DrawRecord* l : pages[p].OfKind("LN")) {
                const double lx = l->numbers[0];
                if (lx != l->numbers[2] || y - 0.5 < std::min(l->numbers[1], l->numbers[3]) ||
                    y - 0.5 > std::max(l->numbers[1], l->numbers[3]))
                    continue;  // not a column line of this row
                EXPECT_GE(Clearance(x0, x1, lx), 1.0) << "[" << t->text << "] at " << x0 << "," << y << ", line at " << lx;
            }
        }
    }
    EXPECT_TRUE(fourDigits) << "the year's rainfall of all events has four digits";

    // The layout: the fields of the event rows (sections 0/1 and 0/item) and
    // of the totals (0/2 and 1/item) at their formats' full width, against
    // the column lines of their frame section.
    std::map<std::string, std::vector<std::string>> sections;
    std::string current;
    for (const std::string& line : SplitLines(ReadBytes(SampleFolder() / "Format" / "water_02.fmt"))) {
        if (line.rfind("=", 0) == 0)
            current = line.substr(1);
        else if (!current.empty() && line.rfind("//", 0) != 0)
            sections[current].push_back(line);
    }
    struct Field {
        double x, y, width;
    };
    const auto blocks = [&](const std::string& section, char kind) {
        std::vector<std::vector<double>> rows;
        char block = 0;
        for (const std::string& line : sections[section]) {
            if (line.size() == 2 && line[0] == '*') {
                block = line[1];
                continue;
            }
            if (block != kind) continue;
            std::vector<double> n;
            std::stringstream fields(line);
            for (std::string f; std::getline(fields, f, ',');) n.push_back(std::atof(f.c_str()));
            rows.push_back(n);
            if (kind == 'A') {  // the format's width: "F6.1", "I4"
                const std::string format = line.substr(line.rfind(',') + 1);
                rows.back().push_back(format.size() > 1 && (format[0] == 'F' || format[0] == 'I')
                                          ? std::atoi(format.c_str() + 1)
                                          : 0.0);
            }
        }
        return rows;
    };
    const std::vector<std::string> items = {"1012", "1011", "1003", "1004"};
    for (const auto& [frame, prefix] : {std::pair<std::string, std::string>{"0 1", "0 "}, {"0 2", "1 "}}) {
        SCOPED_TRACE("the rows of " + frame);
        std::vector<std::string> cells = {frame};
        for (const std::string& item : items) cells.push_back(prefix + item);
        std::vector<Field> fields;
        for (const std::string& c : cells)
            for (const auto& a : blocks(c, 'A'))
                if (a.size() >= 5 && a.back() > 0.0) fields.push_back({a[0], a[1], a.back()});
        ASSERT_GE(fields.size(), 11u) << "the number or the labels and the items' figures";
        std::vector<double> lines;
        for (const auto& l : blocks(frame, 'L'))
            if (l.size() >= 4 && l[0] == l[2]) lines.push_back(l[0] + 0.5);
        ASSERT_GE(lines.size(), 7u);
        for (const Field& f : fields) {
            for (double lx : lines)
                EXPECT_GE(Clearance(f.x, f.x + f.width, lx), 1.0) << "a field at " << f.x << "," << f.y << ", " << f.width
                                                                   << " wide, line at " << lx - 0.5;
            for (const Field& g : fields) {
                if (g.y == f.y && g.x > f.x) {
                    EXPECT_GE(g.x - (f.x + f.width), 1.0) << "fields at " << f.x << " and " << g.x << ", row " << f.y;
                }
            }
        }
    }
}

// The daily table: pH's daily mean of each day of June (hours taken to the
// tenth first), with an empty row before every Sunday.
TEST_F(WaterSampleReports, DailyMeansOfJuneAgreeWithTheDataFile) {
    const MonthFile june = June();
    ListOptionLines o = Water();
    o.Period(1, "2003,6,1", "2003,6,30");
    o.Run(kWaterGroup, 1, 1, {0});
    const std::vector<DrawPage> pages = Pages(o);
    ASSERT_EQ(pages.size(), 1u);
    double y = 9.0;
    for (int d = 1; d <= 30; ++d) {
        SCOPED_TRACE("day " + std::to_string(d));
        if (d > 1 && (d - 1) % 7 == 0) y += 1.0;  // 1 June 2003 is a Sunday
        long sum = 0, n = 0;
        for (int h = 0; h < 24; ++h)
            if (const auto ph = june.At(1001, static_cast<size_t>((d - 1) * 24 + h)))
                sum += (*ph + 5) / 10, ++n;  // tenths
        if (n > 0) {
            EXPECT_EQ(RowText(pages[0], y, 15, 20), Fixed(sum, 10 * n, 1, 5));
        }
        y += 1.0;
    }
}

// A free period is printed a page a month for each five items, each page
// holding the period's days of its month only: 15 July to 14 August 2003
// gives two pages of pH, the first from 15 July (a Tuesday) to 31 July, the
// second from 1 to 14 August, each with the valid days of its own part.
TEST_F(WaterSampleReports, AFreePeriodHasAPageForEachOfItsMonths) {
    for (const char* name : {"200307.03T", "200308.03T"})
        if (!fs::exists(SampleFolder() / "Data01" / name)) GTEST_SKIP() << "sample data files not made";
    ListOptionLines o = Water();
    o.Period(3, "2003,7,15", "2003,8,14");
    o.Run(kWaterGroup, 1, 3, {0});
    const std::vector<DrawPage> pages = Pages(o);
    ASSERT_EQ(pages.size(), 2u);
    struct Part {
        const char* file;
        int month, first, last;
    } parts[] = {{"200307.03T", 7, 15, 31}, {"200308.03T", 8, 1, 14}};
    for (size_t p = 0; p < 2; ++p) {
        const Part& part = parts[p];
        SCOPED_TRACE("month " + std::to_string(part.month));
        const MonthFile f(SampleFolder() / "Data01" / part.file);
        double y = 9.0;
        long validDays = 0;
        for (int d = part.first; d <= part.last; ++d) {
            SCOPED_TRACE("day " + std::to_string(d));
            const std::chrono::weekday wd{std::chrono::sys_days{std::chrono::year{2003} / part.month / d}};
            if (d > part.first && wd == std::chrono::Sunday) y += 1.0;
            long sum = 0, n = 0;
            for (int h = 0; h < 24; ++h)
                if (const auto ph = f.At(1001, static_cast<size_t>((d - 1) * 24 + h)))
                    sum += (*ph + 5) / 10, ++n;  // tenths
            if (n > 0) {
                EXPECT_EQ(RowText(pages[p], y, 15, 20), Fixed(sum, 10 * n, 1, 5));
            }
            validDays += n >= 20;
            y += 1.0;
        }
        // No day outside the part: the row after its last day stays empty.
        EXPECT_EQ(RowText(pages[p], y, 13, 34), std::string(21, ' '));
        EXPECT_EQ(RowText(pages[p], 51, 15, 21), Fixed(validDays, 1, 0, 6)) << "有効日数";
    }
}

// The head of a page names what its rows cover: a month's page its month
// (測定月), a page of a fiscal year or a free period the first and last day
// of its part of the period (測定期間), which need not be a whole month.
TEST_F(WaterSampleReports, APageIsHeadedByTheMonthOrTheDatesItCovers) {
    for (const char* name : {"200304.03T", "200307.03T", "200308.03T"})
        if (!fs::exists(SampleFolder() / "Data01" / name)) GTEST_SKIP() << "sample data files not made";
    struct Case {
        int r;
        const char *start, *end;
        size_t page;
        const char *caption, *dates;
    } cases[] = {
        {1, "2003,6,1", "2003,6,30", 0, "測定月  ", "2003年 6月"},
        {3, "2003,7,15", "2003,8,14", 0, "測定期間", "2003年 7月15日～2003年 7月31日"},
        {3, "2003,7,15", "2003,8,14", 1, "測定期間", "2003年 8月 1日～2003年 8月14日"},
        {2, "2003,4,1", "2004,3,31", 0, "測定期間", "2003年 4月 1日～2003年 4月30日"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " to " + c.end + ", page " + std::to_string(c.page + 1));
        ListOptionLines o = Water();
        o.Period(c.r, c.start, c.end);
        o.Run(kWaterGroup, 1, c.r, {0});
        const std::vector<DrawPage> pages = Pages(o);
        ASSERT_GT(pages.size(), c.page);
        const std::string dates = Sj(c.dates);
        EXPECT_EQ(RowText(pages[c.page], 4, 2, 11), Sj(c.caption) + ":");
        EXPECT_EQ(RowText(pages[c.page], 4, 11, 11 + static_cast<int>(dates.size()) + 2), dates + "  ");
    }
}

// A daily value is shaded exactly when the value printed is over the
// limit, as the day's statistics count it. August 2003 against the limits
// of the station's class: SS (the fourth block of page 1, its daily mean
// at 93) over 25 mg/L on its first day, and BOD (the second block of page
// 2, at 37) never over 2.0 mg/L: 1 August's mean of 2.0375 prints 2.0.
TEST_F(WaterSampleReports, DailyValuesAreShadedAsPrinted) {
    if (!fs::exists(SampleFolder() / "Data01" / "200308.03T")) GTEST_SKIP() << "sample data files not made";
    ListOptionLines o = Water();
    o.Period(1, "2003,8,1", "2003,8,31");
    o.Run(kWaterGroup, 1, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const std::vector<DrawPage> pages = Pages(o);
    ASSERT_EQ(pages.size(), 3u);
    // The shaded days of the column whose daily value stands at x (5 wide),
    // checked against the printed values: each shaded exactly when over.
    const auto shadedDays = [&](const DrawPage& page, int x, double limit) {
        std::vector<int> days;
        double y = 9.0;
        for (int d = 1; d <= 31; ++d) {
            SCOPED_TRACE("day " + std::to_string(d));
            if (d > 1 && (d + 4) % 7 == 0) y += 1.0;  // 1 August 2003 is a Friday: an empty row before each Sunday
            const std::string text = RowText(page, y, x, x + 5);
            bool shaded = false;
            for (const DrawRecord* r : page.OfKind("RE"))
                shaded = shaded || (std::abs(r->numbers[1] - (x + kPageX)) < 0.05 && std::abs(r->numbers[2] - (y - 1.0)) < 0.05);
            const bool figure = text.find_first_of("0123456789") != std::string::npos && text.find('-') == std::string::npos;
            EXPECT_EQ(shaded, figure && std::stod(text) > limit) << "[" << text << "]";
            if (shaded) days.push_back(d);
            y += 1.0;
        }
        return days;
    };
    EXPECT_EQ(shadedDays(pages[0], 93, 25.0), std::vector<int>{1});
    EXPECT_TRUE(shadedDays(pages[1], 37, 2.0).empty());
    EXPECT_EQ(RowText(pages[1], 9, 37, 42), "  2.0");
}

// The rainfall column's period rows read as the frame names them, from
// its daily totals and its hours: the mean, highest and lowest daily total
// (days of 20 valid hours or more), the highest and lowest hour, and the
// valid days. Rainfall is the second block of page 3, its figures at 37.
TEST_F(WaterSampleReports, RainfallPeriodRowsAreTheStatisticsTheirLabelsName) {
    const MonthFile june = June();
    ListOptionLines o = Water();
    o.Period(1, "2003,6,1", "2003,6,30");
    o.Run(kWaterGroup, 1, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const std::vector<DrawPage> pages = Pages(o);
    ASSERT_EQ(pages.size(), 3u);
    long dayMax = -1, dayMin = 1L << 30, hourMax = -1, hourMin = 1L << 30, total = 0, days = 0;
    for (int d = 0; d < 30; ++d) {
        long sum = 0, n = 0;
        for (int h = 0; h < 24; ++h)
            if (const auto tenths = june.At(1012, static_cast<size_t>(d * 24 + h))) {
                sum += *tenths, ++n;
                hourMax = std::max<long>(hourMax, *tenths);
                hourMin = std::min<long>(hourMin, *tenths);
            }
        if (n < 20) continue;
        ++days;
        total += sum;
        dayMax = std::max(dayMax, sum);
        dayMin = std::min(dayMin, sum);
    }
    ASSERT_GT(days, 0);
    const DrawPage& page = pages[2];
    EXPECT_EQ(RowText(page, 46, 37, 43), Fixed(total, 10 * days, 1, 6)) << "期間平均: the mean daily total";
    EXPECT_EQ(RowText(page, 47, 37, 43), Fixed(dayMax, 10, 1, 6)) << "日間値最高";
    EXPECT_EQ(RowText(page, 48, 37, 43), Fixed(dayMin, 10, 1, 6)) << "日間値最低";
    EXPECT_EQ(RowText(page, 49, 37, 43), Fixed(hourMax, 10, 1, 6)) << "時間値最高";
    EXPECT_EQ(RowText(page, 50, 37, 43), Fixed(hourMin, 10, 1, 6)) << "時間値最低";
    EXPECT_EQ(RowText(page, 51, 37, 43), Fixed(days, 1, 0, 6)) << "有効日数";
}

// ------------------------------------------------- the period statistics

// A water item as the period statistics take its hours: each hour rounded
// to the item's step (a tenth of pH, DO, conductivity, BOD, COD,
// temperature and rainfall; whole turbidity, SS and ORP; a thousandth of
// level and flow), counted here in whole steps, and the format of its
// period figures.
struct PeriodItem {
    int code;
    long steps;  // steps in a unit
    int decimals, width;  // of the means
    int hourDecimals;     // of the hours' extremes
};
const PeriodItem kPeriodItems[] = {
    {1001, 10, 2, 6, 1},   {1002, 10, 2, 6, 1},   {1003, 1, 1, 6, 0},  {1004, 1, 1, 6, 0},
    {1005, 10, 2, 6, 1},   {1006, 1, 1, 6, 0},    {1007, 10, 2, 6, 1}, {1008, 10, 2, 6, 1},
    {1009, 10, 1, 6, 1},   {1010, 1000, 3, 7, 3}, {1011, 1000, 3, 7, 3}, {1012, 10, 1, 6, 1},
};

// n / d rounded to a whole number, half away from zero.
long RoundedQuotient(long n, long d) { return n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d)); }

// The stored figures of an item's hour h in whole steps of its rounding.
std::optional<long> HourSteps(const MonthFile& f, int code, size_t h) {
    const auto a = f.At(code, h);
    if (!a) return std::nullopt;
    const long b = f.At(-code, h).value_or(0);
    switch (code) {
    case 1001: case 1002: case 1007: case 1008:  // hundredths
        return RoundedQuotient(*a, 10);
    case 1005:  // whole and hundredths in a second column
        return RoundedQuotient(*a * 100L + b, 10);
    case 1003: case 1004:  // whole and a tenth in a second column, read as whole units
        return RoundedQuotient(*a * 10L + b, 10);
    case 1010: case 1011:  // whole and thousandths in a second column
        return *a * 1000L + b;
    default:  // 1006 whole, 1009 and 1012 tenths
        return *a;
    }
}

// An item's period statistics worked out from its hours: the valid days
// (20 valid hours or more) and hours, the sum, highest and lowest hour, the
// highest and lowest daily value of the valid days (their mean, rainfall's
// total) as a fraction, the days whose daily value, rounded to the step,
// lies under or over the given limits, and the total of the daily values.
struct PeriodFigures {
    long days = 0, hours = 0, sum = 0, hourMax = std::numeric_limits<long>::min(), hourMin = std::numeric_limits<long>::max();
    long dayMaxSum = 0, dayMaxN = 0, dayMinSum = 0, dayMinN = 0, under = 0, over = 0, daySums = 0;
    long periodDays = 0;
};
PeriodFigures RecountPeriod(const std::vector<MonthFile>& months, int code, long under, long over) {
    PeriodFigures p;
    const bool total = code == 1012;
    for (const MonthFile& f : months) {
        for (size_t d = 0; d < f.hours() / 24; ++d) {
            ++p.periodDays;
            long sum = 0, n = 0;
            for (size_t h = d * 24; h < d * 24 + 24; ++h) {
                const auto v = HourSteps(f, code, h);
                if (!v) continue;
                sum += *v, ++n;
                p.hourMax = std::max(p.hourMax, *v), p.hourMin = std::min(p.hourMin, *v);
            }
            p.sum += sum, p.hours += n;
            if (n < 20) continue;
            ++p.days;
            const long dn = total ? 1 : n;  // the daily value sum / dn
            if (p.dayMaxN == 0 || sum * p.dayMaxN > p.dayMaxSum * dn) p.dayMaxSum = sum, p.dayMaxN = dn;
            if (p.dayMinN == 0 || sum * p.dayMinN < p.dayMinSum * dn) p.dayMinSum = sum, p.dayMinN = dn;
            const long v = RoundedQuotient(sum, dn);
            p.under += v < under;
            p.over += v > over;
            p.daySums += sum;
        }
    }
    return p;
}

// The period statistics of the water items, a page per station: each
// item's block in its row (pH and DO; turbidity and SS; conductivity, ORP,
// BOD, COD and temperature; level, flow and rainfall), 20 columns a block
// after the row heads, 13 rows a row, every figure worked out again from
// the station's month files. The limits of the stations' class A: pH 6.5
// to 8.5, DO 7.5 mg/L or more, SS 25 mg/L, BOD 2 mg/L.
TEST_F(WaterSampleReports, PeriodStatisticsOfTheWaterItemsRecountedFromTheMonthFiles) {
    struct Case {
        const char* what;
        int r;
        const char *start, *end;
        std::vector<int> months;  // yyyymm
    } cases[] = {
        {"June 2003", 1, "2003,6,1", "2003,6,30", {200306}},
        {"fiscal year 2003", 2, "2003,4,1", "2004,3,31",
         {200304, 200305, 200306, 200307, 200308, 200309, 200310, 200311, 200312, 200401, 200402, 200403}},
    };
    struct Station {
        int number;
        const char* name;
    } stations[] = {{3, "緑川水質局"}, {7, "青葉川水質局"}};
    // Each item's row and place in it, with the limits counted under and
    // over (in steps; none where the block prints "---").
    struct Block {
        int code, row, place;
        long under, over;
        const char* caption;
    };
    constexpr long kNone = 1L << 40;
    const Block blocks[] = {
        {1001, 0, 0, 65, 85, "ｐＨ"},
        {1002, 0, 1, 75, kNone, "ＤＯ"},
        {1003, 1, 0, -kNone, kNone, "濁度"},
        {1004, 1, 1, -kNone, 25, "ＳＳ"},
        {1005, 2, 0, -kNone, kNone, "導電率"},
        {1006, 2, 1, -kNone, kNone, "ＯＲＰ"},
        {1007, 2, 2, -kNone, 20, "ＢＯＤ"},
        {1008, 2, 3, -kNone, kNone, "ＣＯＤ"},
        {1009, 2, 4, -kNone, kNone, "水温"},
        {1010, 3, 0, -kNone, kNone, "水位"},
        {1011, 3, 1, -kNone, kNone, "流量"},
        {1012, 3, 2, -kNone, kNone, "降雨量"},
    };
    const std::string dashes = "   ---";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<MonthFile>> files;
        for (const Station& s : stations) {
            files.emplace_back();
            for (int ym : c.months) {
                char name[16];
                std::snprintf(name, sizeof name, "%06d.%02dT", ym, s.number);
                const fs::path path = SampleFolder() / "Data01" / name;
                if (!fs::exists(path)) GTEST_SKIP() << "sample data files not made";
                files.back().emplace_back(path);
            }
        }
        ListOptionLines o = Water();
        o.Stations({2, 6});
        o.Period(c.r, c.start, c.end);
        o.Run(kWaterGroup, 3, c.r, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        const std::vector<DrawPage> pages = Pages(o);
        ASSERT_EQ(pages.size(), 2u) << "a page per station";
        for (size_t s = 0; s < 2; ++s) {
            SCOPED_TRACE(stations[s].name);
            const DrawPage& page = pages[s];
            EXPECT_EQ(page.slot, 0);
            EXPECT_EQ(page.report, 15);
            const std::string name = Sj(stations[s].name);
            EXPECT_EQ(RowText(page, 3, 11, 11 + static_cast<int>(name.size())), name) << "the station over its page";
            for (const Block& b : blocks) {
                SCOPED_TRACE("item " + std::to_string(b.code));
                const PeriodItem& item = kPeriodItems[b.code - 1001];
                const PeriodFigures p = RecountPeriod(files[s], b.code, b.under, b.over);
                ASSERT_GT(p.days, 0);
                ASSERT_GE(p.hourMin, 0) << "the figures below are written for values of 0 and more";
                const int x = 20 + 20 * b.place + 16, y = 13 * b.row;  // the block's figures end at x
                const auto cell = [&](int row, int width) { return RowText(page, y + row, x - width, x); };
                const int w = item.width, d = item.decimals;
                // The caption centred over the block, the row heads left of
                // the row.
                const std::string caption = Sj(b.caption);
                const int at = x - 6 - static_cast<int>(caption.size()) / 2;
                EXPECT_EQ(RowText(page, y + 7, at, at + static_cast<int>(caption.size())), caption) << "caption";
                EXPECT_EQ(RowText(page, y + 10, 2, 10), Sj("測定時間")) << "row heads";
                EXPECT_EQ(cell(9, 6), Fixed(p.days, 1, 0, 6)) << "有効測定日数";
                EXPECT_EQ(cell(10, 6), Fixed(p.hours, 1, 0, 6)) << "測定時間";
                if (b.code == 1012) {
                    EXPECT_EQ(cell(11, w), Fixed(p.daySums, p.days * item.steps, d, w)) << "期間平均値: the mean daily total";
                } else {
                    EXPECT_EQ(cell(11, w), Fixed(p.sum, p.hours * item.steps, d, w)) << "期間平均値";
                }
                EXPECT_EQ(cell(12, w), Fixed(p.hourMax, item.steps, item.hourDecimals, w)) << "１時間値の最高値";
                EXPECT_EQ(cell(13, w), Fixed(p.hourMin, item.steps, item.hourDecimals, w)) << "１時間値の最低値";
                EXPECT_EQ(cell(14, w), Fixed(p.dayMaxSum, p.dayMaxN * item.steps, d, w)) << "日間値の最高値";
                EXPECT_EQ(cell(15, w), Fixed(p.dayMinSum, p.dayMinN * item.steps, d, w)) << "日間値の最低値";
                EXPECT_EQ(cell(16, 6), b.under == -kNone ? dashes : Fixed(p.under, 1, 0, 6)) << "基準値未満の日数";
                EXPECT_EQ(cell(17, 6), b.over == kNone ? dashes : Fixed(p.over, 1, 0, 6)) << "基準値超過の日数";
                if (b.code == 1011) {
                    // The period's days of 86,400 seconds at the mean flow.
                    EXPECT_EQ(cell(18, 12), Fixed(p.periodDays * 86400 * p.sum, p.hours * 1000, 0, 12)) << "期間総量 (m3)";
                } else if (b.code == 1012) {
                    EXPECT_EQ(cell(18, w), Fixed(p.sum, item.steps, d, w)) << "期間総量 (mm)";
                } else {
                    EXPECT_EQ(cell(18, 6), dashes) << "期間総量";
                }
            }
            // Nothing right of each row's last block.
            for (int row = 0; row < 4; ++row) {
                const int last = row == 2 ? 5 : row == 3 ? 3 : 2;
                EXPECT_EQ(RowText(page, 13 * row + 11, 20 + 20 * last, 206), std::string(186 - 20 * last, ' ')) << row;
            }
        }
    }
}

// Items left out of the list close up their row, and an item without a row
// of its own (BOD) stands beside the item before it: pH opens the first
// row, SS a second with BOD beside it, flow a third; each row's first
// block carries the row heads (a free period of station 7, whose page is
// headed by its section 0).
TEST_F(WaterSampleReports, PeriodStatisticsOfAFewItemsKeepTheirRows) {
    for (const char* name : {"200307.07T", "200308.07T"})
        if (!fs::exists(SampleFolder() / "Data01" / name)) GTEST_SKIP() << "sample data files not made";
    ListOptionLines o = Water();
    o.Stations({6});
    o.Period(3, "2003,7,15", "2003,8,14");
    o.Run(kWaterGroup, 3, 3, {0, 3, 6, 10});  // pH, SS, BOD, flow
    const std::vector<DrawPage> pages = Pages(o);
    ASSERT_EQ(pages.size(), 1u);
    const DrawPage& page = pages[0];
    EXPECT_NE(RowText(page, 1, 70, 140).find(Sj("期間指定")), std::string::npos) << "the title of a free period";
    struct Place {
        const char* caption;
        int x, y;  // the block's left line, its top row
    } places[] = {{"ｐＨ", 20, 0}, {"ＳＳ", 20, 13}, {"ＢＯＤ", 40, 13}, {"流量", 20, 26}};
    for (const Place& p : places) {
        SCOPED_TRACE(p.caption);
        const std::string caption = Sj(p.caption);
        const int at = p.x + 10 - static_cast<int>(caption.size()) / 2;
        EXPECT_EQ(RowText(page, p.y + 7, at, at + static_cast<int>(caption.size())), caption);
        EXPECT_NE(RowText(page, p.y + 10, p.x + 10, p.x + 16), std::string(6, ' ')) << "its hours";
        EXPECT_EQ(RowText(page, p.y + 10, 2, 10), Sj("測定時間")) << "the row heads";
    }
    EXPECT_EQ(RowText(page, 10, 40, 206), std::string(166, ' ')) << "pH alone in its row";
    EXPECT_EQ(RowText(page, 36, 40, 206), std::string(166, ' ')) << "flow alone in its row";
}

// The period statistics keep every text clear of the column lines, at
// least a column between a line and the text beside it: on the pages of a
// fiscal year (the widest figures: hours in four digits, the year's flow in
// eight), and for every field at its format's full width, read from the
// layout: a block's lines stand at its left (the row heads' right line or
// the block before it) and 20 columns right of it, and its figures from 4
// to 16 columns right of its left line.
TEST_F(WaterSampleReports, PeriodStatisticsStandClearOfTheColumnLines) {
    if (!FiscalYear2003Made()) GTEST_SKIP() << "sample data files not made";
    ListOptionLines o = Water();
    o.Period(2, "2003,4,1", "2004,3,31");
    o.Run(kWaterGroup, 3, 2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    const std::vector<DrawPage> pages = Pages(o);
    ASSERT_EQ(pages.size(), 1u);
    int checked = 0;
    for (const DrawRecord* t : pages[0].OfKind("TX")) {
        const double x0 = t->numbers[0], x1 = x0 + static_cast<double>(t->text.size()), y = t->numbers[1];
        for (const DrawRecord* l : pages[0].OfKind("LN")) {
            const double lx = l->numbers[0];
            if (lx != l->numbers[2] || y - 0.5 < std::min(l->numbers[1], l->numbers[3]) ||
                y - 0.5 > std::max(l->numbers[1], l->numbers[3]))
                continue;  // not a column line of this row
            EXPECT_GE(Clearance(x0, x1, lx), 1.0) << "[" << t->text << "] at " << x0 << "," << y << ", line at " << lx;
            ++checked;
        }
    }
    EXPECT_GT(checked, 12 * 12) << "every block's texts were set against its lines";

    // The layout's fields: each item section's areas from area 2 on, at the
    // width of their format, inside their block with a column to spare.
    std::string section;
    bool areas = false;
    int fields = 0, set = 0;
    for (const std::string& line : SplitLines(ReadBytes(SampleFolder() / "Format" / "water_15.fmt"))) {
        if (line.rfind("=", 0) == 0) {
            section = line.substr(1), areas = false, fields = 0;
            continue;
        }
        if (line.rfind("*", 0) == 0) areas = line == "*A";
        if (!areas || line.rfind("*", 0) == 0 || line.rfind("//", 0) == 0 || section.size() < 6) continue;
        if (fields++ < 2) continue;  // the steps and the statistics' settings
        std::vector<std::string> f;
        std::stringstream in(line);
        for (std::string field; std::getline(in, field, ',');) f.push_back(field);
        if (f.size() < 5 || f[2] == "999") continue;
        const double left = section[0] == '0' ? 20.0 : 0.0;  // a row's first block stands after the row heads
        const double x = std::atof(f[0].c_str()), width = std::atoi(f[4].c_str() + 1);
        ASSERT_GT(width, 0.0) << section << ": " << line;
        EXPECT_GE(Clearance(x, x + width, left + 0.5), 1.0) << section << ": " << line;
        EXPECT_GE(Clearance(x, x + width, left + 20.5), 1.0) << section << ": " << line;
        EXPECT_GE(x, left + 1.0) << section << ": " << line;
        ++set;
    }
    EXPECT_EQ(set, 2 * 12 * 10) << "ten fields of each item, in a row's first block and after it";
}

}  // namespace
}  // namespace tovrin

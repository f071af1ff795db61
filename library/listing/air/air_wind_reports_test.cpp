#include "air/air_wind_reports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "list_column.h"
#include "literals.h"
#include "job/list_job.h"
#include "testing/page_test_support.h"
#include "testing/format_area_test_support.h"
#include "testing/calc_hours_test_support.h"

namespace tovrin {
namespace {

using testing::Area;

// The text of the cell that starts at x (a right-aligned value is written
// from its first character on), or nullopt.
std::optional<std::string> CellText(const testing::DrawPage& page, double x, double y, double width = 5.0) {
    for (const testing::DrawRecord& r : page.records)
        if (r.key == "TX" && std::fabs(r.numbers[1] - y) < 0.05 && r.numbers[0] > x - 0.05 &&
            r.numbers[0] < x + width - 0.05)
            return r.text;
    return std::nullopt;
}

TEST(Pasquill, ClassesBySpeedAndRadiation) {
    struct Case {
        double speed, solar, net;
        int32_t want;
    } cases[] = {
        {1.9, 2.14, 0.0, 0},     // A: calm with strong sun
        {2.5, 1.07, 0.0, 2},     // B
        {2.5, 2.14, 0.0, 1},     // A-B
        {3.5, 1.5, 0.0, 3},      // B-C
        {5.0, 1.5, 0.0, 5},      // C-D
        {6.0, 0.0, -0.08, 6},    // D: a windy night at the net radiation bound
        {1.0, 0.0, -0.2, 9},     // G: a still, clear night
        {2.0, 0.0, -0.15, 7},    // E: both bounds belong to the upper row and column
        {2.9, 0.0, -0.16, 8},    // F
        {1.0, 0.01, -0.5, 6},    // any sun by day is D at the weakest
        {1.0, 0.53, 0.0, 6},
        {1.0, 0.54, 0.0, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PasquillClass(c.speed, c.solar, c.net), c.want) << c.speed << " " << c.solar << " " << c.net;
    // Every value is needed, the net radiation even under strong sun.
    EXPECT_LT(PasquillClass(1.9, 2.5, -999.0), 0);
    EXPECT_LT(PasquillClass(-999.0, 2.5, 0.0), 0);
    EXPECT_LT(PasquillClass(3.0, -999.0, 0.0), 0);
}

TEST(AirTime, MonthsRunOverTheYearEnd) {
    ListColumn c;
    c.start = {2003, 11, 1};
    c.end = {2004, 2, 29};
    EXPECT_EQ(AirTimeMonths(c), (std::vector<int32_t>{11, 12, 1, 2}));
    EXPECT_EQ(PeriodMonths(c), 4);
    // The caller's origin moves two rows for every month after the first.
    LayoutOffset origin{3, 5};
    EXPECT_EQ(WalkAirTime(c, &origin), 0);
    EXPECT_EQ(origin.x, 3);
    EXPECT_EQ(origin.y, 11);
    c.start = {2003, 5, 1};
    c.end = {2003, 5, 31};
    EXPECT_EQ(AirTimeMonths(c), (std::vector<int32_t>{5}));
}

TEST(AirTime, MonthRowsOfATableStartWithThePeriod) {
    ListColumn c;
    c.start = {2003, 4, 1};
    c.end = {2004, 3, 31};
    const ListColumn m9 = MonthOfTable(c, 9);
    EXPECT_EQ(m9.start.year, 2004);
    EXPECT_EQ(m9.start.month, 1);
    EXPECT_EQ(m9.end.day, 31);
    const ListColumn m10 = MonthOfTable(c, 10);
    EXPECT_EQ(m10.start.month, 2);
    EXPECT_EQ(m10.end.day, 29) << "2004 is a leap year";
    // A free period's first and last months hold only its own days.
    c.start = {2003, 5, 12};
    c.end = {2003, 7, 20};
    const struct {
        int32_t k;
        DatePoint start, end;
    } parts[] = {{0, {2003, 5, 12}, {2003, 5, 31}}, {1, {2003, 6, 1}, {2003, 6, 30}}, {2, {2003, 7, 1}, {2003, 7, 20}}};
    for (const auto& part : parts) {
        SCOPED_TRACE(part.k);
        const ListColumn m = MonthOfTable(c, part.k);
        EXPECT_EQ(std::tie(m.start.year, m.start.month, m.start.day),
                  std::tie(part.start.year, part.start.month, part.start.day));
        EXPECT_EQ(std::tie(m.end.year, m.end.month, m.end.day), std::tie(part.end.year, part.end.month, part.end.day));
    }
}

class DirectionTable : public testing::OnePageTest {
protected:
    DirectionStats Record() {
        DirectionStats r;
        r.counts[0] = 3;
        r.shares[0] = 75.0;
        r.means[0] = 12.5;
        r.counts[16] = 1;  // calm
        r.shares[16] = 25.0;
        r.means[16] = 4.0;
        r.countsAbove[0] = 2;
        r.sharesAbove[0] = 2 * 100.0 / 3;
        r.total = 4;
        r.totalAbove = 2;
        r.shareSum = 100.0;
        r.shareAboveAll = 50.0;
        r.mean = 10.375;
        return r;
    }
};

TEST_F(DirectionTable, ThreeLinesOfEighteenCells) {
    const FmtArea areas[] = {Area(10, 4, 5, 3, "I4"), Area(10, 5, 5, 3, "F5.1"), Area(10, 6, 5, 3, "F4.1")};
    PutDirectionTable(Record(), areas, 2, 10);
    const auto page = Page();
    // Row 2 lies 2 x 3 rows down; direction d at 10 + 5d.
    EXPECT_EQ(CellText(page, 10, 10), "3");
    EXPECT_EQ(CellText(page, 15, 10), "0");
    EXPECT_EQ(CellText(page, 90, 10), "1") << "calm";
    EXPECT_EQ(CellText(page, 10 + 85 + 10, 10), "4") << "the total, the gap past the 17th step";
    EXPECT_EQ(CellText(page, 10, 11), "75.0");
    EXPECT_EQ(CellText(page, 105, 11), "100.0");
    EXPECT_EQ(CellText(page, 10, 12), "12.5");
    EXPECT_NE(CellText(page, 15, 12), "0.0") << "an empty direction has no mean";
    EXPECT_EQ(CellText(page, 106, 12), "10.4") << "the overall mean one cell right of the total";
}

TEST_F(DirectionTable, CalculationModeGivesMeansThenShares) {
    std::array<double, 40> result;
    result.fill(1.0);
    ListJobState& job = ListJob();
    job.calcResult = result.data();
    job.calcResultSize = result.size();
    job.noDraw = true;
    const FmtArea areas[] = {Area(0, 0, 5, 3, "I4"), Area(0, 1, 5, 3, "F4.1"), Area(0, 2, 5, 3, "F4.1")};
    PutDirectionTableCalc(Record(), areas, 0, 10);
    EXPECT_EQ(job.resultIndex, 34);
    EXPECT_DOUBLE_EQ(result[0], 12.5);
    EXPECT_DOUBLE_EQ(result[1], -999.0) << "a direction without hours has no mean, not 0";
    EXPECT_DOUBLE_EQ(result[16], 4.0);
    EXPECT_DOUBLE_EQ(result[17], 75.0);
    EXPECT_DOUBLE_EQ(result[18], 0.0) << "its share stays 0";
    EXPECT_DOUBLE_EQ(result[33], 25.0);
    EXPECT_DOUBLE_EQ(result[34], 1.0);
    Page(false);
}

TEST_F(DirectionTable, SpeedClassRowsByItem) {
    const FmtArea areas[] = {Area(10, 4, 5, 2, "I4"), Area(10, 5, 5, 2, "F5.1")};
    const DirectionStats r = Record();
    PutSpeedClassRow(r, areas, {0, 20}, kAboveThresholdRow, 0);
    PutSpeedClassRow(r, areas, {0, 20}, 4, 1);  // class 1: calm and the total only
    PutSpeedClassRow(r, areas, {0, 20}, kDirectionShareRow, 2);
    const auto page = Page();
    // Class 0 at y 24 and 25: the counts and shares above the threshold.
    EXPECT_EQ(CellText(page, 10, 24), "2");
    EXPECT_EQ(CellText(page, 95, 24), "2") << "total above";
    EXPECT_EQ(CellText(page, 10, 25), "66.7");
    EXPECT_EQ(CellText(page, 95, 25), "50.0");
    // Class 1 two rows further: no direction cells.
    EXPECT_FALSE(CellText(page, 10, 26).has_value());
    EXPECT_EQ(CellText(page, 90, 26), "1");
    EXPECT_EQ(CellText(page, 90, 27), "4.0") << "the calm mean";
    EXPECT_EQ(CellText(page, 95, 27), "10.4");
    // Class 2: the shares and their sum.
    EXPECT_EQ(CellText(page, 10, 29), "75.0");
    EXPECT_EQ(CellText(page, 95, 29), "100.0");
}

TEST(DirectionTableEmpty, SpeedClassRowOfNothing) {
    DirectionStats r;
    EXPECT_EQ(RoseMeans(r)[3], -999.0);
    EXPECT_EQ(RoseShares(r)[3], 0.0);
}

// Tables by month hold one year and the period. A longer period is refused
// before anything is drawn.
TEST(WindReportLimits, LongerPeriodsAreRefused) {
    struct Case {
        int32_t report, subMode;
        DatePoint start, end;
        bool refused;
    } cases[] = {
        {2, 2, {2003, 4, 1}, {2004, 3, 31}, false},
        {2, 2, {2003, 4, 1}, {2004, 4, 1}, true},
        {2, 3, {2003, 1, 1}, {2004, 1, 31}, true},
        {16, 2, {2003, 1, 1}, {2004, 1, 31}, true},
        {7, 2, {2003, 1, 1}, {2004, 1, 31}, true},
    };
    for (const Case& c : cases) {
        ListJob() = ListJobState{};
        ListColumn column;
        column.start = c.start;
        column.end = c.end;
        int32_t items[] = {4, -1};
        column.itemList = items;
        if (c.refused) {
            if (c.report == 2) BuildAirReport2(&column, c.subMode);
            if (c.report == 16) BuildAirReport16(&column, c.subMode);
            if (c.report == 7) BuildAirReport7(&column, c.subMode, 0);
            EXPECT_EQ(ListJob().refusal, kReportTooLarge) << "report " << c.report << " sub-mode " << c.subMode;
        } else {
            EXPECT_LE(PeriodMonths(column), kMonthRows) << "a fiscal year fits";
        }
    }
    ListJob() = ListJobState{};
}

// The wind pages on a layout written in the test's folder (layout 0 only:
// no rose page is drawn), with the host's messages kept.
class WindLayoutPages : public testing::OnePageTest {
protected:
    void SetUp() override {
        OnePageTest::SetUp();
        CopyToField(State().job.formatFolder, folder_.path().string());
        CopyToField(State().job.dataFolder, folder_.path().string());
        SetHostCallbacks(&WindLayoutPages::Record, nullptr, this);
    }
    void TearDown() override {
        SetHostCallbacks(nullptr, nullptr, nullptr);
        OnePageTest::TearDown();
    }
    ListColumn Column(DatePoint start, DatePoint end, int32_t periodType) {
        ListColumn c = testing::DaysColumn(start, end);
        c.layoutNames = names_;
        c.layoutNameCount = 1;
        c.kind = 2;  // no page stamp
        c.station = 1;
        c.periodType = periodType;
        return c;
    }
    std::vector<testing::DrawPage> Pages() {
        CloseDrawFile();
        std::vector<testing::DrawPage> pages;
        for (int n = 1; auto page = testing::ReadDrawPage(folder_.path() / DrawPageName(n)); ++n)
            pages.push_back(*page);
        return pages;
    }
    std::vector<std::string> messages;

private:
    static int32_t Record(const char* text, const char*, int32_t, void* context) {
        static_cast<WindLayoutPages*>(context)->messages.push_back(text);
        return 1;
    }
    const char* names_[1] = {"s"};
};

// A table whose section the layout lacks writes none of its cells (they
// would stand at -999 steps and print "?"), and the job names the section.
TEST_F(WindLayoutPages, ATableWithoutItsSectionIsNamedNotWritten) {
    testing::WriteBytes(folder_ / "s.fmt", "=0 0\r\n*T\r\n0,0,0,frame\r\n");
    int32_t items[] = {-5, -1};
    ListColumn c = Column({2003, 5, 1}, {2003, 5, 31}, 1);
    c.itemList = items;
    BuildAirReport7(&c, 0, 0);
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    for (const testing::DrawRecord* r : pages[0].OfKind("TX")) {
        EXPECT_NE(r->text, "?");
        EXPECT_GE(r->numbers[0], 0.0) << r->line;
        EXPECT_GE(r->numbers[1], 0.0) << r->line;
    }
    std::vector<std::string> sections;  // the missing tables of the folder are told too
    for (const std::string& m : messages)
        if (m.starts_with("Section")) sections.push_back(m);
    EXPECT_EQ(sections, (std::vector<std::string>{"Section Not Found :s =0 21", "Section Not Found :s =0 22"}));
}

// Report 7 by station, one row each: the section of station k runs at the
// origin moved k steps down, and its values stand beside its own captions.
TEST_F(WindLayoutPages, EachStationsRowStandsBesideItsCaption) {
    testing::WriteBytes(folder_ / "s.fmt",
                        "=0 0\r\n*T\r\n0,0,0,frame\r\n=0 24\r\n*T\r\n0,1,0,head\r\n"
                        "=0 4\r\n*T\r\n0,5,0,station\r\n*A\r\n10,5,5,4,I4\r\n10,6,5,4,F5.1\r\n10,7,5,4,F5.1\r\n");
    int32_t items[] = {4, -1};
    std::array<ListColumn, 2> stations{Column({2003, 5, 1}, {2003, 5, 31}, 1),
                                       Column({2003, 5, 1}, {2003, 5, 31}, 1)};
    stations[1].station = 2;
    for (ListColumn& s : stations) s.itemList = items;
    BuildAirReport7(&stations[0], 0, 1, stations);
    const auto pages = Pages();
    ASSERT_FALSE(pages.empty());
    for (double y : {5.0, 9.0}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(pages[0].TextAt(0, y), "station");
        EXPECT_TRUE(CellText(pages[0], 10, y).has_value()) << "the station's counts on its caption's line";
    }
    EXPECT_FALSE(CellText(pages[0], 10, 13).has_value()) << "no station's values two steps down";
}

// A table by month lists the months of the period, each row named by its
// month: May alone for May, April to March for a fiscal year; the row of
// the whole period stays below the twelfth.
TEST_F(WindLayoutPages, MonthTablesListTheMonthsOfThePeriod) {
    testing::WriteBytes(folder_ / "s.fmt",
                        "=0 0\r\n*A\r\n10,10,5,3,I4\r\n10,11,5,3,F5.1\r\n10,12,5,3,F5.1\r\n0,10,0,0,I2\r\n"
                        "=0 4\r\n*A\r\n10,10,5,3,I4\r\n10,11,5,3,F5.1\r\n0,0,0,0,I1\r\n0,10,0,0,I2\r\n");
    struct Case {
        int32_t report;
        DatePoint start, end;
        int32_t periodType;
        std::vector<int32_t> months;  // the captions of rows 0 to 11, 0 for none
    } cases[] = {
        {2, {2003, 5, 1}, {2003, 5, 31}, 1, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {2, {2003, 11, 1}, {2004, 1, 31}, 3, {11, 12, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {2, {2003, 4, 1}, {2004, 3, 31}, 2, {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3}},
        {16, {2003, 5, 1}, {2003, 5, 31}, 1, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {16, {2003, 4, 1}, {2004, 3, 31}, 2, {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3}},
    };
    int page = 0;
    for (const Case& k : cases) {
        ListColumn c = Column(k.start, k.end, k.periodType);
        c.currentItem = 4;
        if (k.report == 2)
            BuildAirReport2(&c, 3);
        else
            BuildAirReport16(&c, 2);
        const auto pages = Pages();
        ASSERT_GT(pages.size(), static_cast<size_t>(page));
        const testing::DrawPage& p = pages[static_cast<size_t>(page)];
        page = static_cast<int>(pages.size());
        ASSERT_EQ(BeginDrawFile(0, 0), 0);
        SCOPED_TRACE("report " + std::to_string(k.report) + " from " + std::to_string(k.start.month));
        for (int32_t r = 0; r < kMonthRows; ++r) {
            const double y = 10 + 3 * r;
            const int32_t month = k.months[static_cast<size_t>(r)];
            // " 5月": the number right-aligned in two places.
            std::optional<std::string> caption = CellText(p, 0, y, 2.0);
            if (caption) caption->erase(0, caption->find_first_not_of(' '));
            EXPECT_EQ(caption, month ? std::optional<std::string>(std::to_string(month) + lit::Cp932(lit::layout::kMonth))
                                     : std::nullopt)
                << "row " << r;
            EXPECT_EQ(CellText(p, 10, y).has_value(), month != 0) << "row " << r;
        }
        EXPECT_TRUE(CellText(p, 10, 10 + 3 * kMonthRows).has_value()) << "the whole period";
    }
}

// The rose page of a table by month frames the roses of the period's months
// and of the whole period only: no empty frame stands for a month outside
// the period, as the table lists none.
TEST_F(WindLayoutPages, MonthRosePagesFrameOnlyThePeriodsMonths) {
    std::string table = "=0 0\r\n*A\r\n10,10,5,3,I4\r\n10,11,5,3,F5.1\r\n10,12,5,3,F5.1\r\n";
    table += "=0 4\r\n*A\r\n10,10,5,3,I4\r\n10,11,5,3,F5.1\r\n10,12,5,3,F5.1\r\n";
    testing::WriteBytes(folder_ / "s.fmt", table);
    // Thirteen small roses in a row, 14 cells apart, in every section the
    // three reports draw their month roses with.
    std::string roses;
    for (const char* section : {"=0 0", "=0 1", "=0 4", "=0 12"}) {
        roses += std::string(section) + "\r\n*W\r\n";
        for (int k = 0; k <= kMonthRows; ++k) roses += std::to_string(10 + 14 * k) + ",10,1,5,1,1,F4.0,\r\n";
    }
    testing::WriteBytes(folder_ / "r.fmt", roses);
    const char* names[2] = {"s", "r"};
    struct Case {
        int32_t report;
        DatePoint start, end;
        int32_t periodType;
        int32_t months;  // framed month roses from the first
    } cases[] = {
        {2, {2003, 5, 1}, {2003, 5, 31}, 1, 1},
        {2, {2003, 11, 1}, {2004, 1, 31}, 3, 3},
        {7, {2003, 11, 1}, {2004, 1, 31}, 3, 3},
        {16, {2003, 5, 1}, {2003, 6, 30}, 3, 2},
        {2, {2003, 4, 1}, {2004, 3, 31}, 2, 12},
    };
    size_t seen = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE("report " + std::to_string(k.report) + " from " + std::to_string(k.start.month));
        ListColumn c = Column(k.start, k.end, k.periodType);
        c.layoutNames = names;
        c.layoutNameCount = 2;
        int32_t items[] = {4, -1};
        c.itemList = items;
        c.currentItem = 4;
        if (k.report == 2) BuildAirReport2(&c, 2);
        if (k.report == 7) BuildAirReport7(&c, 2, 0);
        if (k.report == 16) BuildAirReport16(&c, 2);
        const auto pages = Pages();
        ASSERT_EQ(pages.size(), seen + 2) << "the table page and the rose page";
        seen = pages.size();
        ASSERT_EQ(BeginDrawFile(0, 0), 0);
        // Each framed rose names its directions: the windows whose north
        // stands on the page, counted 14 cells apart from the first month's,
        // which every period frames. The two sections of reports 2 and 16
        // frame a window at the same place, and the page keeps that once.
        std::vector<double> north;
        for (const testing::DrawRecord* r : pages.back().OfKind("TX"))
            if (r->text == "N") north.push_back(r->numbers[0]);
        ASSERT_FALSE(north.empty());
        const double first = *std::min_element(north.begin(), north.end());
        std::vector<int32_t> framed, expected;
        for (double x : north) framed.push_back(static_cast<int32_t>(std::lround((x - first) / 14.0)));
        std::sort(framed.begin(), framed.end());
        for (int32_t w = 0; w <= kMonthRows; ++w)
            if (w < k.months || w == kMonthRows) expected.push_back(w);
        EXPECT_EQ(framed, expected);
    }
}

// The daily table of stability classes holds a month: a period over a
// month's end prints a page a month, each counting its own days' hours.
class StabilityDays : public testing::OnePageTest {};

TEST_F(StabilityDays, APeriodOverAMonthEndTakesAPageAMonth) {
    CopyToField(State().job.formatFolder, folder_.path().string());
    CopyToField(State().job.dataFolder, folder_.path().string());
    // Day rows from y 10 (area 1, class letters 4 wide from x 10), the
    // classified hours of each hour under them (area 2).
    testing::WriteBytes(folder_ / "s.fmt",
               "=0 0\r\n*T\r\n0,0,0,frame\r\n*A\r\n0,0,0,0,I1\r\n10,10,0,0,P4\r\n10,10,0,0,I4\r\n");
    // Four days from 30 May 2003 at 1.0 m/s: strong sun (2.5 MJ) from hour
    // 7 to 18 (class A), a clear night (net -0.20 MJ) otherwise (class G).
    testing::CalcHours hours({12, 17, 20}, {2003, 5, 30, 0, 0}, 4);
    hours.Fill([](int, int hour, int16_t code) -> int16_t {
        const bool sun = hour >= 7 && hour <= 18;
        if (code == 12) return 10;
        if (code == 17) return sun ? 250 : 0;
        return sun ? 100 : -20;
    });
    const char* names[] = {"s"};
    ListColumn column = testing::DaysColumn({2003, 5, 30, 0, 0}, {2003, 6, 2, 0, 0});
    column.layoutNames = names;
    column.layoutNameCount = 1;
    column.kind = 2;  // no page stamp
    column.station = 1;
    BuildAirReport100(&column, 0);
    CloseDrawFile();
    EXPECT_EQ(ListJob().refusal, 0) << "not refused";
    std::vector<testing::DrawPage> pages;
    for (int n = 1; auto page = testing::ReadDrawPage(folder_.path() / DrawPageName(n)); ++n) pages.push_back(*page);
    ASSERT_EQ(pages.size(), 2u) << "30-31 May, then 1-2 June";
    // 30 May is a Friday: two rows and the week's gap row; 1 June a Sunday:
    // two rows. The classified hours stand under the rows.
    const double hourRow[2] = {10 + 3, 10 + 2};
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        EXPECT_EQ(pages[p].TextAt(0, 0), "frame");
        // A class is centred in its four columns (" G "), a count right-aligned.
        EXPECT_EQ(pages[p].TextAt(10 + 2, 10), "G") << "hour 1 of the first day";
        EXPECT_EQ(pages[p].TextAt(10 + 7 * 4 + 2, 10), "A") << "hour 8 of the first day";
        EXPECT_EQ(pages[p].TextAt(10 + 3, hourRow[p]), "2") << "the page's two days, not all four";
    }
}

}  // namespace
}  // namespace tovrin

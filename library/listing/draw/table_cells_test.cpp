// The cell emitters, read back from the page they draw: positions, texts,
// status markers, the day row's mark, the hour-of-day rows, period rows
// with their offsets and the NO2 share, and the period captions.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "codec.h"
#include "day_blocks.h"
#include "draw/draw_file.h"
#include "testing/draw_file_reader_test_support.h"
#include "testing/page_test_support.h"
#include "library_state.h"
#include "list_column.h"
#include "stats/no2_ratio.h"
#include "draw/page_format_settings.h"
#include "stats/stat_record.h"
#include "draw/table_cells.h"
#include "test_support.h"
#include "text_utils.h"
#include "testing/format_area_test_support.h"

namespace tovrin {
namespace {

using testing::DrawPage;

// Page texts are compared as CP932 bytes, so expected Japanese characters have to go through this
// conversion. The result is dereferenced without a test: pass only text that CP932 can represent.
std::string Cp(const char* utf8) { return *Utf8ToCp932(utf8); }

using testing::Cell;

// The tests share one pattern: draw on the fixture's page, call Page() after the last cell, then
// look texts up by position. A text is found where its first non-blank character falls, and parts
// separated by blanks are looked up one by one. An expected x is therefore the cell's x plus the
// leading blanks of the formatted value: "  2.3" from F5.1 at x = 10 is read at 12.
class TableCells : public testing::OnePageTest {};

// The sign replaces a character instead of widening the text, so the format code must leave a
// blank in front. F5.1 leaves two for 2.5, which is why sign and number are read back as separate
// texts at 10 and 12.
TEST_F(TableCells, PutCellAndSignMode) {
    PutCell("F5.1", 2.25, 10, 1, 0);   // "  2.3": the word starts after the blanks
    PutCell("F5.1", -2.5, 10, 2, 1);   // "  2.5" with its first character replaced: "- 2.5"
    PutCell("F5.1", 2.5, 10, 3, 1);    // "+ 2.5"
    PutCell("F5.1", -999.0, 10, 4, 1); // a missing value keeps its dashes
    const DrawPage page = Page();
    EXPECT_EQ(page.TextAt(12, 1), "2.3");
    EXPECT_EQ(page.TextAt(10, 2), "-");
    EXPECT_EQ(page.TextAt(12, 2), "2.5");
    EXPECT_EQ(page.TextAt(10, 3), "+");
    EXPECT_EQ(page.TextAt(12, 4), "---");
    EXPECT_FALSE(page.TextAt(10, 4).has_value());
}

TEST_F(TableCells, ValueCellsShowStatusesByDataKind) {
    const FmtArea cell = Cell(20, 3, 0, 0, "F5.1");
    ListColumn preliminary;
    preliminary.kind = 0;
    ListColumn confirmed;
    confirmed.kind = 1;
    PutValueCell(preliminary, cell, -992.0, 0, 0, 1, 0);  // marker right-aligned in 5
    PutValueCell(confirmed, cell, -992.0, 0, 1, 1, 0);
    PutValueCell(confirmed, cell, 0.0234, 0, 2, 1, 0);  // item 1 in display units: 23.4
    PutValueCell(preliminary, cell, 0.5, 10, 3, 12, 0);  // item 12 at scale 10, moved by (10, 3)
    const double inf = std::numeric_limits<double>::infinity();
    PutValueCell(preliminary, cell, inf, 0, 4, 1, 0);  // no number: the missing marker
    PutValueCell(confirmed, cell, inf, 0, 5, 1, 0);
    PutCell("F5.1", -inf, 20, 9, 1);  // signs are not put on a missing value
    const DrawPage page = Page();
    EXPECT_EQ(page.TextAt(22, 7), "*09");
    EXPECT_EQ(page.TextAt(22, 8), "---");
    EXPECT_EQ(page.TextAt(22, 9), "---");
    EXPECT_FALSE(page.TextAt(20, 9).has_value());
    EXPECT_EQ(page.TextAt(22, 3), "*02");
    EXPECT_EQ(page.TextAt(22, 4), "---");
    EXPECT_EQ(page.TextAt(21, 5), "23.4");
    EXPECT_EQ(page.TextAt(32, 6), "5.0");
}

TEST_F(TableCells, HourRowWritesTheDayAndItsStatistics) {
    std::vector<FmtArea> cells = {
        Cell(5, 0, 0, 0, "I3"),     // the hours, three wide
        Cell(80, 0, 1, 2, "F5.1"),  // mean of slot 1; its slot decides the mark
        Cell(86, 0, 1, 3, "F5.1"),  // max; the mark goes here
        Cell(92, 0, 1, 4, "F5.1"),
        Cell(98, 0, 1, 0, "I3"),
        Cell(102, 0, -1, 0, "I3"),
    };
    StatRecord day;
    // Two values for the day give count 2, mean 0.030, maximum 0.040 and minimum 0.020. Item 1 is
    // shown times 1000, hence 30.0, 40.0 and 20.0 in cells 1 to 3.
    TrackMaxMin(std::span<StatRecord>(&day, 1), 0, 0.040, 0.040);
    TrackMaxMin(std::span<StatRecord>(&day, 1), 0, 0.020, 0.020);
    StatContext context;
    context.records[1] = std::span<StatRecord>(&day, 1);
    context.validDays = 1;
    std::vector<double> values(24, 0.012);
    values[3] = -992.0;
    ListColumn column;
    column.kind = 0;
    PutHourRow(1, column, cells, {10, 4}, values, context, 0, 20);
    const DrawPage page = Page();
    // Hour h starts at 10 + 5 + 3h because cell 0's I3 is three wide. The extra 1 is the blank
    // before "12"; the marker of hour 3 has no such blank.
    EXPECT_EQ(page.TextAt(10 + 5 + 1, 4), "12") << "hour 0 in display units";
    EXPECT_EQ(page.TextAt(10 + 5 + 23 * 3 + 1, 4), "12") << "hour 23";
    EXPECT_EQ(page.TextAt(10 + 5 + 3 * 3, 4), "*02") << "a status marker fills the cell";
    EXPECT_EQ(page.TextAt(10 + 80 + 1, 4), "30.0") << "the day's mean in display units";
    // The mark is seven characters long from x = 96, so its closing bracket falls on 102, the
    // first column of cell 3. The F5.1 texts " 40.0" and " 20.0" leave exactly those two columns
    // blank, so brackets and numbers can stand together.
    EXPECT_EQ(page.TextAt(10 + 86, 4), "(") << "two values where 20 are needed";
    EXPECT_EQ(page.TextAt(10 + 92, 4), ")");
    EXPECT_EQ(page.TextAt(10 + 86 + 1, 4), "40.0");
    EXPECT_EQ(page.TextAt(10 + 92 + 1, 4), "20.0");
    EXPECT_EQ(page.TextAt(10 + 98 + 2, 4), "2");
    EXPECT_EQ(page.TextAt(10 + 102 + 2, 4), "1") << "valid days";
}

// With 20 hours required the mark belongs to counts 1 to 19, so 0 and 20 are the nearest counts
// outside that range. The list stops after cell 2, so the row also has to cope with fewer than
// five statistic cells.
TEST_F(TableCells, HourRowHasNoMarkForAFullOrEmptyDay) {
    std::vector<FmtArea> cells = {Cell(0, 0, 0, 0, "I3"), Cell(80, 0, 1, 2, "F5.1"), Cell(86, 0, 1, 3, "F5.1")};
    StatRecord day;
    StatContext context;
    context.records[1] = std::span<StatRecord>(&day, 1);
    ListColumn column;
    std::vector<double> values(24, -999.0);
    PutHourRow(1, column, cells, {0, 1}, values, context, 0, 20);  // no value at all
    // Only the count is set, because it alone decides the mark; the other statistics of this
    // record are not checked.
    day.count = 20;
    PutHourRow(1, column, cells, {0, 2}, values, context, 0, 20);  // enough values
    const DrawPage page = Page();
    EXPECT_FALSE(page.TextAt(86, 1).has_value());
    EXPECT_FALSE(page.TextAt(86, 2).has_value());
    EXPECT_EQ(page.TextAt(0, 1), "*09");
}

TEST_F(TableCells, StatRowsAlternateTheMeanRowBetweenEvenAndOddHours) {
    std::vector<FmtArea> cells = {
        Cell(0, 0, 0, 0, "I3"),  Cell(0, 0, 0, 0, "I3"),  Cell(0, 0, 0, 0, "I3"),  Cell(0, 0, 0, 0, "I3"),
        Cell(0, 0, 0, 0, "I3"),  // summary formats
        Cell(10, 1, 3, 0, "I3"),   // row 0: counts
        Cell(10, 2, 3, 2, "F3.0"), // row 1, even hours: means
        Cell(10, 3, 3, 2, "F3.0"), // row 1, odd hours, one line lower
        Cell(10, 4, 3, 3, "I3"),   // row 2: maxima
        Cell(10, 5, 3, 4, "I3"),   // row 3: minima
        Cell(10, 6, 3, 9, "I3"),   // row 4: over A
    };
    // With hour h holding the single value h, a printed mean or maximum tells which record it came
    // from, so a shifted column shows up at once.
    std::vector<StatRecord> hours(24);
    for (int32_t h = 0; h < 24; ++h)
        TrackMaxMin(hours, h, h, h);  // hour h holds one value h
    StatRecord period;
    TrackMaxMin(std::span<StatRecord>(&period, 1), 0, 5.0, 5.0);
    StatContext context;
    context.records[3] = hours;
    context.records[0] = std::span<StatRecord>(&period, 1);
    // This must not be 0: without valid hours the rows below the counts turn into dashes. It is
    // also the number expected from row 4's summary.
    context.validHours = 24;
    // Each pair is slot and kind. Slot 0 is the period record with its single value 5, so the
    // count is 1 and mean, maximum and minimum are all 5.
    const int32_t summary[5][2] = {{0, 0}, {0, 2}, {0, 3}, {0, 4}, {-1, 1}};
    ListColumn column;
    PutStatRows(15, column, cells, {100, 10}, context, summary);
    const DrawPage page = Page();
    // x adds up the origin 100, the hour cell's 10, three per hour and the leading blanks of a
    // three-wide text: two for one digit, one for "23".
    EXPECT_EQ(page.TextAt(100 + 10 + 2, 11), "1") << "hour 0's count";
    EXPECT_EQ(page.TextAt(100 + 10 + 2, 12), "0") << "hour 0's mean on the even line";
    EXPECT_FALSE(page.TextAt(100 + 10 + 2, 13).has_value());
    EXPECT_EQ(page.TextAt(100 + 10 + 3 + 2, 13), "1") << "hour 1's mean on the odd line";
    EXPECT_EQ(page.TextAt(100 + 10 + 23 * 3 + 1, 13), "23");
    EXPECT_EQ(page.TextAt(100 + 10 + 7 * 3 + 2, 14), "7") << "row 2";
    EXPECT_EQ(page.TextAt(100 + 10 + 7 * 3 + 2, 16), "0") << "row 4: no limit counted";
    // Summary values: rows 0 and 1 at the y of cells 5 and 6, rows 2 to 4
    // one cell further (8, 9, 10).
    EXPECT_EQ(page.TextAt(100 + 2, 11), "1");
    EXPECT_EQ(page.TextAt(100 + 2, 12), "5");
    EXPECT_EQ(page.TextAt(100 + 2, 14), "5");
    EXPECT_EQ(page.TextAt(100 + 2, 15), "5");
    EXPECT_EQ(page.TextAt(100 + 1, 16), "24") << "slot -1 kind 1: valid hours";
}

// The step from hour to hour has to use the same 255 limit as the text itself, or the columns
// would no longer meet the texts. Hour 23 then starts at 5865 and its right-aligned "0" stands at
// 6119.
TEST_F(TableCells, RowsOfAnAbsurdWidthStepByTheWidestCell) {
    // "I2147483647": 23 hours times that width overflowed a 32-bit position.
    std::vector<FmtArea> cells(11, Cell(0, 0, 3, 0, "I2147483647"));
    std::vector<StatRecord> hours(24);
    StatContext context;
    context.records[3] = hours;
    context.validHours = 1;
    const int32_t summary[5][2] = {{3, 0}, {3, 2}, {3, 3}, {3, 4}, {3, 9}};
    ListColumn column;
    PutStatRows(15, column, cells, {0, 0}, context, summary);
    std::vector<double> values(24, 0.5);
    PutHourRow(1, column, cells, {0, 40}, values, context, 0, 20);
    const DrawPage page = Page();
    // Hour 23's count: 255 blanks and "0" from x = 23 x 255.
    EXPECT_EQ(page.TextAt(23 * 255 + 254, 0), "0");
}

TEST_F(TableCells, StatRowsWithoutValidHoursShowDashesBelowTheCounts) {
    std::vector<FmtArea> cells(11, Cell(0, 0, 3, 0, "I3"));
    for (size_t i = 5; i < 11; ++i) cells[i].y = static_cast<double>(i);
    cells[6].code2 = 2;
    std::vector<StatRecord> hours(24);
    StatContext context;
    context.records[3] = hours;
    const int32_t summary[5][2] = {{3, 0}, {3, 2}, {3, 3}, {3, 4}, {3, 9}};
    ListColumn column;
    PutStatRows(15, column, cells, {0, 0}, context, summary);
    const DrawPage page = Page();
    // The summary column and hour 0 both start at x = 0 here and both write "0" on this line. The
    // dash checks below use hours 4 and 5, which the summary column does not reach.
    EXPECT_EQ(page.TextAt(2, 5), "0") << "counts stay";
    EXPECT_EQ(page.TextAt(3 * 4, 6), "---") << "hour 4 on the even line";
    EXPECT_EQ(page.TextAt(3 * 5, 10), "---") << "even a count in row 4";
}

// The same list is drawn four times from origins ten lines apart, changing only the mode and the
// number of valid hours, so each call can be read back on its own lines.
TEST_F(TableCells, RatioRowOffsetsSpareTheLimitAndWindowCells) {
    std::vector<FmtArea> cells = {
        Cell(10, 0, 1, 0, "I3"),   // a count: moves
        Cell(20, 0, -1, 4, "F5.2"),  // hourly limit A: stays
        Cell(30, 0, -1, 0, "I3"),  // valid days: slot -1 below kind 4 moves
        Cell(40, 0, -999, 0, "I3"),  // ends the list
        Cell(50, 0, 1, 0, "I3"),
    };
    StatRecord r;
    r.count = 7;
    StatContext context;
    context.records[1] = std::span<StatRecord>(&r, 1);
    context.validDays = 3;
    context.validHours = 0;
    context.hourLimits[0] = 0.1;
    ListColumn column;
    PutRatioRow(column, context, cells, {0, 1}, {5, 1}, 1);  // no valid hour: moved cells show dashes
    context.validHours = 60;
    PutRatioRow(column, context, cells, {0, 10}, {5, 1}, 1);
    PutRatioRow(column, context, cells, {0, 20}, {5, 1}, 2);
    PutRatioRow(column, context, cells, {0, 30}, {5, 1}, 0);
    const DrawPage page = Page();
    EXPECT_EQ(page.TextAt(15, 2), "---");
    EXPECT_EQ(page.TextAt(21, 2), "0.10") << "mode 1 moves the limit cell down only";
    EXPECT_EQ(page.TextAt(35, 2), "---");
    EXPECT_EQ(page.TextAt(17, 11), "7");
    EXPECT_EQ(page.TextAt(37, 11), "3");
    EXPECT_EQ(page.TextAt(17, 21), "7");
    EXPECT_EQ(page.TextAt(21, 20), "0.10") << "mode 2 leaves the limit cell in place";
    EXPECT_EQ(page.TextAt(12, 30), "7") << "other modes: no offset";
    // Four rows of three cells make 12 texts. Had a row gone on past the -999 area, the cell at x
    // = 50 would have raised the number.
    EXPECT_EQ(page.OfKind("TX").size(), 12u) << "nothing after the end of the list";
}

TEST_F(TableCells, SummaryRowTakesXAndYFromTwoOriginsAndScales) {
    std::vector<FmtArea> cells = {Cell(10, 1, 0, 3, "I4"), Cell(20, 1, 0, 2, "F5.1")};
    StatRecord r;
    TrackMaxMin(std::span<StatRecord>(&r, 1), 0, 0.052, 0.052);
    TrackMaxMin(std::span<StatRecord>(&r, 1), 0, 0.011, 0.011);
    StatContext context;
    context.records[0] = std::span<StatRecord>(&r, 1);
    ListColumn column;
    PutSummaryRow(column, context, cells, {100, 0}, {0, 40}, 2);
    const DrawPage page = Page();
    EXPECT_EQ(page.TextAt(112, 41), "52");
    EXPECT_EQ(page.TextAt(121, 41), "31.5") << "(52 + 11) / 2 in display units";
}

TEST_F(TableCells, No2ShareOverThePeriod) {
    // Two days of handed-in records (N = 2: items 3 and 4): NO 0.010 and
    // NO2 0.030 every hour, NO missing at record 5 and NO2 flagged at 30.
    const std::vector<int16_t> items = {2, 2, 3, 4};
    std::vector<int16_t> hours;
    // One record per hour, NO before NO2, in thousandths: 10 stands for 0.010. The 48 records
    // cover exactly the column's period, and the two unusable ones fall in different hours, so 46
    // hours remain.
    for (int r = 0; r < 48; ++r) {
        hours.push_back(r == 5 ? int16_t{-999} : int16_t{10});
        hours.push_back(r == 30 ? int16_t{-993} : int16_t{30});
    }
    CalcJob().useCalc = true;
    CalcJob().itemList = items;
    CalcJob().hourData = hours;
    CalcJob().start = {2001, 5, 1, 0, 0};
    ListColumn column;
    column.start = {2001, 5, 1, 0, 0};
    column.end = {2001, 5, 2, 23, 0};

    double share = 0, no = 0, no2 = 0;
    CalcNo2Ratio(&column, &share, &no, &no2);
    EXPECT_NEAR(no, 46 * 0.010, 1e-12) << "hours where one of the two is unusable are left out";
    EXPECT_NEAR(no2, 46 * 0.030, 1e-12);
    // The share is NO2 over the sum of both: 0.030 / (0.010 + 0.030) = 0.75, whatever the number
    // of hours.
    EXPECT_NEAR(share, 0.75, 1e-12);

    std::vector<FmtArea> cells = {Cell(0, 0, -2, 0, "F5.3"), Cell(10, 0, -2, 1, "F5.1"), Cell(20, 0, -2, 2, "I4"),
                                  Cell(30, 0, -2, 3, "I5"), Cell(40, 0, -2, 4, "I4")};
    StatContext context;
    // No share is handed over: the row works it out from the column's period and the data in
    // CalcJob(). That is why moving CalcJob().start further down changes the second row although
    // the cells and the column stay the same.
    PutSummaryRow(column, context, cells, {0, 0}, {0, 2}, 0);

    // A period in which the two are never both usable has no share.
    CalcJob().start = {2001, 6, 1, 0, 0};
    CalcNo2Ratio(&column, &share, &no, &no2);
    EXPECT_EQ(share, -999.0);
    EXPECT_EQ(no, 0.0);
    EXPECT_EQ(no2, 0.0);
    PutSummaryRow(column, context, cells, {0, 0}, {0, 3}, 0);

    const DrawPage page = Page();
    EXPECT_EQ(page.TextAt(0, 2), "0.750");
    EXPECT_EQ(page.TextAt(11, 2), "75.0");
    EXPECT_EQ(page.TextAt(21, 2), "460") << "NO in display units";
    EXPECT_EQ(page.TextAt(31, 2), "1380");
    EXPECT_EQ(page.TextAt(41, 2), "---") << "no fifth kind";
    EXPECT_EQ(page.TextAt(2, 3), "---");
    EXPECT_EQ(page.TextAt(12, 3), "---") << "-999 stays -999 through the percentage";
    // The sums are 0 and not missing when no hour was usable, so this cell prints a number while
    // the share beside it prints dashes.
    EXPECT_EQ(page.TextAt(23, 3), "0");
}

TEST_F(TableCells, PeriodCaptionsPutTheNumbersIntoTheirHoles) {
    // Each of these characters is two bytes and so two columns wide. The closing pair has no blank
    // in between and is read back as one text.
    const std::string range = Cp("～"), slash = Cp("／"), hourClose = Cp("時") + ")";
    const double hours[3] = {6, 20, 0};
    DrawPeriodCaption(0, "I2", hours, 10, 1, 0);  // "( 6～20時)"
    // The order is a, b, c, but forms 1 and 2 print b first: 1 stands before the bracket, 6 and 20
    // inside it.
    const double band[3] = {6, 1, 20};
    DrawPeriodCaption(1, "I2", band, 10, 2, 1);  // " 1  ( 6 ～20 )"
    DrawPeriodCaption(2, "I2", band, 10, 3, 0);  // " 1 ( 6／20)"
    const double speeds[3] = {1.0, 1.9, 0};
    DrawPeriodCaption(3, "F3.1", speeds, 10, 4, 0);  // "1.0～1.9"
    const double open[3] = {6.0, -888.0, 0};
    DrawPeriodCaption(3, "F3.1", open, 10, 5, 0);  // the last class has no upper bound
    DrawPeriodCaption(7, "I2", hours, 10, 6, 0);   // no such form
    std::vector<FmtArea> cells = {Cell(50, 7, 0, 0, "I3"), Cell(0, 0, 0, 0, "F4.1"), Cell(0, 0, 0, 0, "I2")};
    const double values[3] = {5, 12.5, 9};
    // Formats follow the value and not the place on the page: b = 12.5 is printed first but with
    // cell 1's F4.1, while 5 takes cell 0's I3. Only cell 0's position counts: 50 + 2 and 7 + 1.
    DrawPeriodBand(1, cells, values, 2, 1, 0);  // at (52, 8): "12.5 (  5～ 9)"
    const DrawPage page = Page();

    EXPECT_EQ(page.TextAt(10, 1), "(");
    EXPECT_EQ(page.TextAt(12, 1), "6");
    EXPECT_EQ(page.TextAt(13, 1), range);
    EXPECT_EQ(page.TextAt(15, 1), "20");
    EXPECT_EQ(page.TextAt(17, 1), hourClose);

    EXPECT_EQ(page.TextAt(11, 2), "1");
    EXPECT_EQ(page.TextAt(14, 2), "(");
    EXPECT_EQ(page.TextAt(16, 2), "6");
    EXPECT_EQ(page.TextAt(18, 2), range);
    // The 4 is the blank, the bracket and the two-byte wave mark: 10 + 2 + 2 + 2 + 4 = 20.
    EXPECT_EQ(page.TextAt(20, 2), "20") << "t2 at x + len0 + len1 + 2 gap + 4";
    EXPECT_EQ(page.TextAt(23, 2), ")");

    EXPECT_EQ(page.TextAt(16, 3), slash);
    EXPECT_EQ(page.TextAt(18, 3), "20");

    EXPECT_EQ(page.TextAt(10, 4), "1.0");
    EXPECT_EQ(page.TextAt(13, 4), range);
    EXPECT_EQ(page.TextAt(15, 4), "1.9");
    EXPECT_EQ(page.TextAt(10, 5), "6.0");
    // The upper bound -888 is formatted as three blanks, so its hole stays empty while the wave
    // mark is still drawn.
    EXPECT_EQ(page.TextsAt(15, 5).size(), 0u);

    EXPECT_TRUE(page.TextsAt(10, 6).empty());

    EXPECT_EQ(page.TextAt(52, 8), "12.5");
    EXPECT_EQ(page.TextAt(57, 8), "(");
    EXPECT_EQ(page.TextAt(60, 8), "5");
    EXPECT_EQ(page.TextAt(61, 8), range);
    EXPECT_EQ(page.TextAt(64, 8), "9");
    EXPECT_EQ(page.TextAt(65, 8), ")");
}

}  // namespace
}  // namespace tovrin

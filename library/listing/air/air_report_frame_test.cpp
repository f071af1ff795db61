// The air page frame: the exceedance rule and its marks read back from the
// page, day rows with their Sunday gaps, the item walk, the size mode
// around graphs, calculation-mode appending, and the call shapes through
// which the dispatcher hands a page to an air builder.
#include "air/air_report_frame.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "air/air_builders.h"
#include "dates.h"
#include "draw/draw_file.h"
#include "testing/draw_file_reader_test_support.h"
#include "testing/page_test_support.h"
#include "draw/draw_primitives.h"
#include "library_state.h"
#include "list_column.h"
#include "job/list_job.h"
#include "job/page_dispatch.h"
#include "draw/page_format_settings.h"
#include "job/report_definition.h"
#include "test_support.h"
#include "text_utils.h"
#include "testing/format_area_test_support.h"

namespace tovrin {
namespace {

using testing::Cell;
using testing::DrawPage;

// Checks the air page frame at two levels: rules and walks are compared as plain values, while
// drawing is read back as records from the finished page. Tests on this fixture draw first and
// call Page afterwards; the others need no page. Status mode, job state and the recorded builder
// call are shared between calls, so the tests that change them restore or clear them.
class AirFrame : public testing::OnePageTest {};

TEST(AirExceedance, MarksByModeAndLimit) {
    // Limit 1 lies above limit 2, which gives mode 5 a zone between them. The other two arrays
    // leave out one limit each, to tell a limit that is not set from one that is not exceeded.
    const double limits[3] = {0.06, 0.04, kNoLimit};
    const double noB[3] = {0.06, kNoLimit, kNoLimit};
    const double noA[3] = {kNoLimit, 0.04, kNoLimit};
    struct Case {
        int32_t mode, k;
        double value;
        const double* limits;
        bool marked;
        const char* why;
    } cases[] = {
        {2, 0, 0.061, limits, true, "mode 2: above limit 1"},
        {2, 0, 0.06, limits, false, "a value equal to limit 1 is not above it"},
        {3, 0, 0.06, limits, false, "modes 3 to 5 test limit 1 strictly as well"},
        {4, 0, 0.06, limits, false, ""},
        {5, 0, 0.06, limits, false, ""},
        {6, 0, 0.06, limits, true, "mode 6 marks a value equal to limit 1"},
        {2, 1, 0.07, limits, false, "mode 2 has no second limit"},
        {6, 1, 0.07, limits, false, "nor has mode 6"},
        {3, 1, 0.04, limits, false, "mode 3: limit 2 strictly"},
        {3, 1, 0.041, limits, true, ""},
        {4, 1, 0.04, limits, true, "mode 4: limit 2 from the limit on"},
        {5, 1, 0.04, limits, true, "mode 5: the zone from limit 2 up to limit 1, both ends in"},
        {5, 1, 0.06, limits, true, ""},
        {5, 1, 0.061, limits, false, "above the zone"},
        {5, 1, 0.039, limits, false, "below the zone"},
        {7, 0, 1.0, limits, false, "other modes mark nothing"},
        {0, 0, 1.0, limits, false, ""},
        {2, 0, 0.5, noA, false, "a limit that is not set marks nothing"},
        {4, 1, 0.5, noB, false, ""},
        {5, 1, 0.05, noA, false, "the zone needs both limits"},
        {2, 0, 999.0, limits, true, "a flag counts as a measurement in status mode 2"},
        {2, 0, -999.0, limits, false, "a missing value is never marked"},
        {6, 0, -991.0, noB, false, ""},
    };
    // The status mode belongs to the whole library. The checks below use EXPECT, which carries on
    // after a failure, so the restoring line at the end is still reached.
    const int32_t savedMode = StatusMode();
    // The row with 999.0 needs this mode, in which a flag counts as a measurement.
    State().statusMode = 2;
    for (const Case& c : cases)
        EXPECT_EQ(ExceedsLimit(c.mode, c.k, c.value, c.limits), c.marked)
            << "mode " << c.mode << " limit " << c.k << " value " << c.value << ": " << c.why;
    // Same value, limit and limit mode as in the table, so the changed answer comes from the
    // status mode alone.
    State().statusMode = 1;
    EXPECT_FALSE(ExceedsLimit(2, 0, 999.0, limits)) << "below status mode 2 a flag is a status";
    State().statusMode = savedMode;
}

TEST_F(AirFrame, HourMarksCoverTheCellsOfTheirHours) {
    StatContext context;
    // Slot 0 governs the hourly marks. Mode 3 tests both limits strictly, so 0.1 at hour 7 misses
    // limit 1 and still exceeds limit 2.
    context.mode[0] = 3;
    context.hourLimits[0] = 0.1;
    context.hourLimits[1] = 0.05;
    std::array<double, 24> values;
    // The background lies below both limits, so the hours set below are the only candidates for a
    // box.
    values.fill(0.01);
    values[2] = 0.2;     // over both limits: two boxes, the second over the first
    values[5] = 0.06;    // over limit 2 only
    values[7] = 0.1;     // equal to limit 1, over limit 2
    values[9] = -999.0;  // missing
    // The format's width of 5 is also the distance from one hour's cell to the next.
    const FmtArea area = Cell(11, 10, "F5.0");
    MarkHourExceedances(4, area, {0.0, 3.0}, values, context);

    const DrawPage page = Page();
    const auto boxes = page.OfKind("RE");
    // Two boxes for hour 2 and one each for hours 5 and 7. The loop below indexes the expected
    // list by box, so a wrong number has to stop the test here.
    ASSERT_EQ(boxes.size(), 4u);
    // Hour h of an area at (11, 10) moved by the origin (0, 3): x from 11 +
    // 5h to 11 + 5(h + 1), y from 12.5 to 13.5; the box's corners are drawn
    // half a cell right and up.
    struct Want {
        // In drawing order: hours ascending, and within an hour limit 1 before limit 2.
        int hour, fill;
    } want[] = {{2, kMarkLimit1Fill}, {2, kMarkLimit2Fill}, {5, kMarkLimit2Fill}, {7, kMarkLimit2Fill}};
    for (size_t i = 0; i < boxes.size(); ++i) {
        const std::vector<double>& n = boxes[i]->numbers;
        // Guards the reads up to n[10] below.
        ASSERT_EQ(n.size(), 11u) << boxes[i]->line;
        // For hour 2 this is 11 + 10 + 0.5 = 21.5, and the right edge lies at 26.5.
        const double x1 = 11 + 5.0 * want[i].hour + 0.5;
        EXPECT_EQ(n[0], 4);
        EXPECT_DOUBLE_EQ(n[1], x1) << boxes[i]->line;
        // The area's y of 10 plus the origin's 3 less half a row is 12.5, drawn half a cell up at
        // 12.0; the lower edge goes from 13.5 to 13.0 in the same way.
        EXPECT_DOUBLE_EQ(n[2], 12.0);
        EXPECT_DOUBLE_EQ(n[3], x1 + 5);
        EXPECT_DOUBLE_EQ(n[6], 13.0);
        EXPECT_EQ(n[9], 0) << "pen 0";
        EXPECT_EQ(n[10], want[i].fill) << boxes[i]->line;
    }
}

TEST_F(AirFrame, DayMarkCoversTheDailyCell) {
    StatContext context;
    // Slot 1 governs the daily marks; slot 0 is left alone, as the daily function does not read
    // it.
    context.mode[1] = 5;
    context.dayLimits[0] = 0.06;
    context.dayLimits[1] = 0.04;
    const FmtArea area = Cell(137, 10, "F6.1");
    MarkDayExceedance(area, {0.0, 1.0}, 0.05, context);  // in the zone: limit 2 only
    MarkDayExceedance(area, {0.0, 2.0}, 0.03, context);  // below both
    // The context is read at each call, so the change affects only the mark that follows.
    context.mode[1] = 4;
    MarkDayExceedance(area, {0.0, 3.0}, 0.07, context);  // over both: two boxes of fill 1, one on the other

    const DrawPage page = Page();
    const auto boxes = page.OfKind("RE");
    // The three calls ask for one, no and two boxes; the equal pair leaves a single record.
    ASSERT_EQ(boxes.size(), 2u) << "a box on an equal box is written once";
    // The lower edges: 10 + 1 + 0.5 less the half cell up is 11, and 13 for the third call. Row 12
    // is absent because 0.03 gets no box.
    const double rows[] = {11.0, 13.0};
    for (size_t i = 0; i < boxes.size(); ++i) {
        const std::vector<double>& n = boxes[i]->numbers;
        // The box starts at 137 - 1 = 136 and is drawn half a cell to the right, at 136.5; its
        // right edge goes from 143 to 143.5.
        EXPECT_DOUBLE_EQ(n[1], 137 - 0.5) << "half a column clear of the figures";
        EXPECT_DOUBLE_EQ(n[3], 137 + 6 + 0.5) << "the format's width and half a column";
        EXPECT_DOUBLE_EQ(n[6], rows[i]) << boxes[i]->line;
        EXPECT_EQ(n[10], kMarkLimit1Fill);
    }
}

TEST(AirDayRows, AnEmptyRowBeforeEverySunday) {
    struct Case {
        DatePoint start;
        int32_t days;
        std::vector<int32_t> rows;  // the row of each day
        const char* why;
    } cases[] = {
        {{2003, 5, 3}, 1, {0}, "one day, a Saturday: one row"},
        {{2003, 5, 3}, 2, {0, 2}, "a Saturday start leaves an empty row after the first row"},
        {{2003, 5, 4}, 3, {0, 1, 2}, "a Sunday start has no empty row before it"},
        {{2003, 2, 1}, 9, {0, 2, 3, 4, 5, 6, 7, 8, 10}, "February 2003 starts on a Saturday"},
    };
    for (const Case& c : cases) {
        ListColumn day;
        day.start = c.start;
        day.end = c.start;
        // The end day belongs to the period, so one day means adding 0.
        AddDays(&day.end.year, &day.end.month, &day.end.day, c.days - 1);
        // Taken before the walk, because NextDayRow moves day.start and would shorten the period
        // being counted.
        const int32_t tableRows = PeriodDaysWithWeeks(day);
        LayoutOffset origin;
        std::vector<int32_t> rows;
        for (int32_t d = 0; d < c.days; ++d) {
            // Recorded before the step, since NextDayRow already leaves the origin on the
            // following day's row.
            rows.push_back(origin.y);
            NextDayRow(day, origin);
        }
        EXPECT_EQ(rows, c.rows) << c.why;
        // At least, not equal: when the period ends on a Saturday, the count may include the empty
        // row after it.
        EXPECT_GE(tableRows, rows.back() + 1) << c.why << ": the table's rows hold every day";
    }
    // A whole month: the rows the table is given end where the days end, or
    // one row later when the month's last day is a Saturday.
    ListColumn may;
    may.start = {2003, 5, 1};
    may.end = {2003, 5, 31};
    LayoutOffset origin;
    // The Sundays 4, 11, 18 and 25 May add four empty rows and the step to 1 June adds a fifth: 31
    // + 5 = 36.
    for (int32_t d = 0; d < 31; ++d) NextDayRow(may, origin);
    EXPECT_EQ(origin.y, 36);  // 31 days, 4 empty rows, and 1 June 2003 is a Sunday
    // The walk left the start on 1 June, past the end, so it is put back before counting.
    may.start = {2003, 5, 1};
    EXPECT_EQ(PeriodDaysWithWeeks(may), 36);
}

TEST(AirItems, TheListEndsAtMinusOneOrBelowOne) {
    // The -5 separates the two ways of stopping, and the 7 after -1 would show a walk that ran on.
    int32_t list[] = {4, -5, 13, -1, 7};
    ListColumn column;
    column.itemList = list;
    EXPECT_EQ(AirItemList(column, false), (std::vector<int32_t>{4, -5, 13}));
    EXPECT_EQ(AirItemList(column, true), (std::vector<int32_t>{4}));
    // Longer than the walk's bound of 20 and without a -1, so only that bound can end it.
    std::array<int32_t, 25> full;
    full.fill(1);
    column.itemList = full.data();
    EXPECT_EQ(AirItemList(column, false).size(), static_cast<size_t>(kAirItemListSize)) << "no -1: stops at 20";
    // A column without a list gives no items instead of being read.
    column.itemList = nullptr;
    EXPECT_TRUE(AirItemList(column, false).empty());
}

TEST_F(AirFrame, GraphPagesAreDrawnInTheLargeSize) {
    PutText(1, 1, 1, "before", 0);
    {
        // The inner block ends the guard's life before the last text, so its closing record must
        // fall between the two texts.
        GraphSizeMode graph;
        PutText(1, 2, 1, "graph", 0);
    }
    PutText(1, 3, 1, "after", 0);
    const DrawPage page = Page();
    std::vector<std::string> order;
    // Keeps just texts and size mode records, in the order they were written, so other page
    // records cannot disturb the comparison.
    for (const auto& r : page.records)
        if (r.key == "TX" || r.key == "*SizeMode") order.push_back(r.key == "TX" ? r.text : r.line);
    // Three texts and the two mode changes; the fixed indexes below rely on this number.
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[0], "before");
    EXPECT_EQ(order[1], "*SizeMode           ,1,277.0,100.4");
    EXPECT_EQ(order[2], "graph");
    EXPECT_EQ(order[3], "*SizeMode           ,0,206.0,72.8");
    EXPECT_EQ(order[4], "after");
}

TEST(AirCalcResults, AppendedOnlyInCalculationMode) {
    // A reference to the shared job state, so the settings below are what AppendCalcResults sees.
    ListJobState& job = ListJob();
    std::array<double, 6> result;
    // A value that is never appended, so a slot left unwritten would show in the final comparison.
    result.fill(-1.0);
    job.calcResult = result.data();
    job.calcResultSize = result.size();
    job.resultIndex = 0;
    const double first[] = {1.0, 2.0, 3.0};
    const double second[] = {4.0, 5.0, 6.0, 7.0};

    job.noDraw = false;
    EXPECT_EQ(AppendCalcResults(first), 0) << "a report run stores nothing";
    EXPECT_EQ(job.resultIndex, 0);

    job.noDraw = true;
    EXPECT_EQ(AppendCalcResults(first), 3);
    EXPECT_EQ(job.resultIndex, 3);
    // Starting at index 3, the values 4, 5 and 6 take the last three slots and 7 finds no room.
    EXPECT_EQ(AppendCalcResults(second), 3) << "the caller's array holds six values";
    EXPECT_EQ(job.resultIndex, 7) << "the index moves on by every value appended";
    EXPECT_EQ(result, (std::array<double, 6>{1.0, 2.0, 3.0, 4.0, 5.0, 6.0}));
    // Replaces the shared state, which still points to the local array and is still in calculation
    // mode.
    ListJob() = ListJobState{};
}

// The call shapes: each turns the page's arguments into its builder's.
struct Seen {
    // Set by the builders of one column; those that take several leave it null and fill the span
    // instead.
    const ListColumn* column = nullptr;
    std::span<ListColumn> columns;
    // The plain numbers in the order the builder takes them, which is what reveals two swapped
    // arguments.
    std::vector<int32_t> values;
    std::vector<int32_t> options;
};
// The builders below are template arguments and cannot capture a local variable, so they report
// through this global.
Seen g_seen;

// Serves several shapes; which page argument arrived as v is told by its value alone.
int32_t TakeColumnValue(ListColumn* c, int32_t v) {
    g_seen = {c, {}, {v}, {}};
    return 0;
}
int32_t TakeColumn(ListColumn* c) {
    g_seen = {c, {}, {}, {}};
    return 0;
}
int32_t TakeColumnTwo(ListColumn* c, int32_t a, int32_t b) {
    g_seen = {c, {}, {a, b}, {}};
    return 0;
}
// The options are copied, so the record does not depend on the caller's span staying valid.
int32_t TakeColumnOptions(ListColumn* c, int32_t a, std::span<const int32_t> o) {
    g_seen = {c, {}, {a}, {o.begin(), o.end()}};
    return 0;
}
// b follows the options in the call but is recorded directly after a, hence {5, 3} in the table.
int32_t TakeColumnOptionsStep(ListColumn* c, int32_t a, std::span<const int32_t> o, int32_t b) {
    g_seen = {c, {}, {a, b}, {o.begin(), o.end()}};
    return 0;
}
// Keeps the span itself rather than copies, so the test can compare addresses.
int32_t TakeColumns(std::span<ListColumn> cs, int32_t n) {
    g_seen = {nullptr, cs, {n}, {}};
    return 0;
}
int32_t TakeColumnsValue(std::span<ListColumn> cs, int32_t n, int32_t a) {
    g_seen = {nullptr, cs, {n, a}, {}};
    return 0;
}
int32_t TakeColumnsTwo(std::span<ListColumn> cs, int32_t n, int32_t a, int32_t b) {
    g_seen = {nullptr, cs, {n, a, b}, {}};
    return 0;
}
int32_t TakeColumnsOptions(std::span<ListColumn> cs, int32_t n, int32_t a, std::span<const int32_t> o) {
    g_seen = {nullptr, cs, {n, a}, {o.begin(), o.end()}};
    return 0;
}

TEST(AirCallShapes, EachShapeHandsOnItsArguments) {
    // Three columns against a count of 2 below: the shapes must hand on the whole span and pass
    // the count separately.
    std::array<ListColumn, 3> columns;
    const int32_t options[] = {7, 8};
    PageArguments a;
    // The middle column, so that a shape passing the first one instead would be noticed.
    a.current = &columns[1];
    a.columns = columns;
    a.count = 2;
    // Selection 5, step 3 and first value 7 all differ, so a shape that picks the wrong one of
    // them fails.
    a.selectionValue = 5;
    a.stepIndex = 3;
    a.axisList = options;
    a.axisListCount = 2;
    a.firstValue = 7;

    struct Case {
        PageBuilder shape;
        bool oneColumn;
        std::vector<int32_t> values;
        std::vector<int32_t> options;
        const char* reports;
    } cases[] = {
        {AirColumnFirstValue<TakeColumnValue>, true, {7}, {}, "0: column, option 0"},
        {AirColumnSelection<TakeColumnValue>, true, {5}, {}, "1, 2, 16, 100: column, sub-mode"},
        {AirColumnsFirstValueSelection<TakeColumnsTwo>, false, {2, 7, 5}, {}, "3: columns, count, option 0, sub-mode"},
        {AirColumnsSelection<TakeColumnsValue>, false, {2, 5}, {}, "4, 12, 15: columns, count, sub-mode"},
        {AirColumnSelectionOptionsStep<TakeColumnOptionsStep>,
         true,
         {5, 3},
         {7, 8},
         "5: column, sub-mode, opt, variant"},
        {AirColumnSelectionStep<TakeColumnTwo>, true, {5, 3}, {}, "6, 7: column, sub-mode, variant"},
        {AirColumnOnly<TakeColumn>, true, {}, {}, "8, 19: column"},
        {AirColumnStep<TakeColumnValue>, true, {3}, {}, "9: column, variant"},
        {AirColumnSelectionOptions<TakeColumnOptions>, true, {5}, {7, 8}, "10: column, sub-mode, opt"},
        {AirColumnsSelectionOptions<TakeColumnsOptions>,
         false,
         {2, 5},
         {7, 8},
         "11, 13: columns, count, sub-mode, opt"},
        {AirColumnsOnly<TakeColumns>, false, {2}, {}, "17: columns, count"},
        {AirColumnDailyValues<TakeColumnValue>, true, {1}, {}, "18: column, the constant 1"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, or a shape that called no builder could pass on the previous
        // record.
        g_seen = Seen{};
        c.shape(a);
        if (c.oneColumn) {
            EXPECT_EQ(g_seen.column, &columns[1]) << c.reports;
        } else {
            // Compares the address: the builder has to receive the caller's own columns, not
            // copies.
            EXPECT_EQ(g_seen.columns.data(), columns.data()) << c.reports;
            EXPECT_EQ(g_seen.columns.size(), columns.size()) << c.reports;
        }
        EXPECT_EQ(g_seen.values, c.values) << c.reports;
        EXPECT_EQ(g_seen.options, c.options) << c.reports;
    }
}

TEST(AirDispatch, ReportZeroHasItsBuilderAndUnknownNumbersNone) {
    // A row and its builder are separate pointers: the first check stops the test before the next
    // line reads through a null row.
    ASSERT_NE(BuilderRow(0, 0), nullptr);
    EXPECT_NE(*BuilderRow(0, 0), nullptr) << "report 0 is built";
    for (int32_t report : {14, 20, 99, 101, -1})
        EXPECT_EQ(BuilderRow(0, report), nullptr) << "report " << report << " has no row";
    std::array<ListColumn, 1> columns;
    ListReport state;
    // For a number without a row, the page call returns 1.
    for (int32_t report : {14, 20, 101}) EXPECT_EQ(BuildAirPage(report, columns, state), 1) << report;
}

}  // namespace
}  // namespace tovrin

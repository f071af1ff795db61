// Report definitions: the two readings of a definition file, the field
// reader, the selection rules, the item list and the value axis's table,
// and definitions that try to reach past the tables.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "testing/listing_test_support.h"
#include "job/report_definition.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

// Stops at the first -1, so a list with an unfilled place in the middle would come out cut short;
// the case of kind 41 below therefore compares the raw places instead.
std::vector<int32_t> Items(const int32_t (&items)[kReportItems]) {
    std::vector<int32_t> out;
    for (int32_t item : items) {
        if (item == -1) break;
        out.push_back(item);
    }
    return out;
}

// Tables built by hand for the selection rules.
struct Tables {
    std::unique_ptr<ScwTables> t = std::make_unique<ScwTables>();
    // Appends the values to the shared pool and returns the list's number, which the tests put
    // into nodes and into other lists. Numbers follow the order of the calls, so adding a list in
    // the middle of a test shifts the literal numbers used after it.
    int32_t List(std::vector<int32_t> values) {
        int32_t k = t->intListCount++;
        // The start must be taken before the loop moves valuesUsed on: two lists of three values
        // get the starts 0 and 3.
        t->intLists[k] = {t->valuesUsed, static_cast<int32_t>(values.size())};
        for (int32_t v : values) t->values[t->valuesUsed++] = v;
        return k;
    }
    // The node count follows the highest number set, so leaving out a number still counts the gap.
    void Node(int32_t k, SelectionNode n) {
        t->nodes[k] = n;
        t->nodeCount = std::max(t->nodeCount, k + 1);
    }
};

// The last word, spare, is set to 0; the selection rules do not read it, so a hand-built node
// needs no value for it.
SelectionNode N(int32_t kind, int32_t sub, int32_t offset, int32_t count, int32_t nested, int32_t list) {
    return SelectionNode{kind, sub, offset, count, nested, list, 0};
}

// The report only points at the list, so both are kept together here. ReadScwFile is handed the
// report alone, and the pass words it finds are then looked up in this list.
struct ReportFixture {
    std::unique_ptr<ScwTables> tables = std::make_unique<ScwTables>();
    std::unique_ptr<ListReport> report = std::make_unique<ListReport>();
    std::unique_ptr<OutPutList> list = std::make_unique<OutPutList>();
    ReportFixture() { report->list = list.get(); }
};

// A reading number of 1 fills the node, list and name tables. From 2 on it fills layouts, loop
// levels and axes, and the number less 2 picks the block of the L section.
TEST(ReportDefinition, ReadsTheSampleDefinitionInBothReadings) {
    TempJob tj;
    tj.CopyFixture("AIR_01.SCW");
    std::optional<fs::path> file = FindDefinitionFile("AIR_01");  // found as "AIR_01.SCW"
    ASSERT_TRUE(file.has_value());
    ReportFixture f;
    ASSERT_TRUE(ReadScwFile(*file, *f.tables, *f.report, 1));

    // Only the C lines became nodes: the A, D and B rows before them did not.
    const ScwTables& t = *f.tables;
    EXPECT_EQ(t.nodeCount, 3);
    const SelectionNode n0 = t.nodes[0], n1 = t.nodes[1], n2 = t.nodes[2];
    // Put in words: node 0 looks for the n-th flag among values 0 to 5 and maps through list 0,
    // node 1 hands out value 6 as it stands, and node 2 looks for the first flag among values 7 to
    // 9 and maps through list 1.
    EXPECT_EQ(std::vector<int32_t>({n0.offset, n0.kind, n0.subKind, n0.count, n0.nested, n0.list}),
              std::vector<int32_t>({0, 1, 1, 6, -1, 0}));
    EXPECT_EQ(std::vector<int32_t>({n1.offset, n1.kind, n1.subKind, n1.count, n1.nested, n1.list}),
              std::vector<int32_t>({6, 4, 2, 1, 0, -1}));
    EXPECT_EQ(std::vector<int32_t>({n2.offset, n2.kind, n2.subKind, n2.count, n2.nested, n2.list, n2.spare}),
              std::vector<int32_t>({7, 2, 1, 3, 0, 1, 1}));
    auto list0 = t.IntList(0);
    EXPECT_EQ(std::vector<int32_t>(list0.begin(), list0.end()), (std::vector<int32_t>{1, 3, 4, 5, 6, 7}));
    // Node 2 covers three flags, so position 2 is the last one it can give for list 1. Places
    // without a value read -1, which the selection rules pass on as none.
    EXPECT_EQ(t.IntAt(1, 2), 14);
    EXPECT_EQ(t.IntAt(1, 3), -1);
    EXPECT_EQ(t.IntAt(2, 0), -1);
    EXPECT_STREQ(t.NameAt(0, 0), Sj("ＳＯ２").c_str());
    EXPECT_STREQ(t.NameAt(0, 5), Sj("Ｏｘ").c_str());
    EXPECT_STREQ(t.NameAt(1, 1), Sj("週").c_str());  // written after a blank
    // A missing name is a null pointer, unlike an unused layout name further down, which is an
    // empty string.
    EXPECT_EQ(t.NameAt(1, 3), nullptr);
    // The fourth pass word, 1, is the one that picks the block for the free period below.
    EXPECT_EQ(std::vector<int32_t>(f.list->passWords, f.list->passWords + 4), (std::vector<int32_t>{0, 0, 0, 1}));

    ListReport& r = *f.report;
    ASSERT_TRUE(ReadScwFile(*file, *f.tables, r, 2));
    EXPECT_EQ(r.layouts[0].slot, 0);
    EXPECT_EQ(r.layouts[0].report, 0);
    EXPECT_EQ(r.orientation[0], 1);
    EXPECT_EQ(r.layouts[1].report, 8);
    EXPECT_EQ(r.orientation[1], 2);
    // A layout that the file does not give keeps -1 in both slot and report.
    EXPECT_EQ(r.layouts[2].slot, -1);
    EXPECT_EQ(r.layouts[2].report, -1);
    EXPECT_EQ(r.layoutNameCount, 3);
    // Names of the layouts lie one after another in a shared table: layout 0 has names 0 and 1, so
    // layout 1 begins at 2, and the total is 3.
    EXPECT_EQ(r.layoutFirstName[1], 2);
    EXPECT_STREQ(r.layoutNameRefs[0], "air_tab");
    EXPECT_STREQ(r.layoutNameRefs[1], "air_tab2");
    EXPECT_STREQ(r.layoutNameRefs[2], "air_gra");
    // Unused references point to an empty string and not to null, so they can be read as text
    // without a check.
    EXPECT_STREQ(r.layoutNameRefs[19], "");
    EXPECT_EQ(r.trace, 1);
    // Pass block 0 of the L section.
    EXPECT_EQ(r.levels[1].kind, 1);
    EXPECT_EQ(r.levels[3].kind, -1);
    EXPECT_EQ(r.levels[6].kind, 0);
    EXPECT_EQ(r.levels[7].kind, 1);
    EXPECT_EQ(r.axes[kItemAxis].kind, 10);
    EXPECT_EQ(r.axes[kLayoutAxis].kind, -1);

    // Pass word 1 of the free period: the second reading takes block 1.
    ASSERT_TRUE(ReadScwFile(*file, *f.tables, r, 2 + f.list->passWords[3]));
    // The same report object is read again, so values of block 0 have to be overwritten: level 3
    // goes from -1 to 3 and the item axis from kind 10 to 22.
    EXPECT_EQ(r.levels[3].kind, 3);
    EXPECT_EQ(r.levels[3].second, 2);
    EXPECT_EQ(r.levels[7].kind, 0);
    EXPECT_EQ(r.levels[7].second, 7);
    EXPECT_EQ(r.axes[kItemAxis].kind, 22);
    EXPECT_EQ(r.axes[kLayoutAxis].kind, 0);
    EXPECT_EQ(r.axes[kLayoutAxis].second, 1);
    EXPECT_EQ(t.nodeCount, 3) << "the second reading leaves the tables alone";

    // A file that does not exist is reported by the return value.
    EXPECT_FALSE(ReadScwFile(tj.dir() / "NONE.SCW", *f.tables, r, 1));
}

// Runs the whole path from the option and menu files to the selected items, so a change in any of
// the readers on the way can fail here.
TEST(ReportDefinition, TheSampleJobSelectsItsItems) {
    TempJob tj;
    for (const char* name : {"List.opt", "Menu1.SCW", "Menu3.SCW", "AIR_01.SCW"}) tj.CopyFixture(name);
    auto list = std::make_unique<OutPutList>();
    auto condition = std::make_unique<ListCondition>();
    ASSERT_EQ(InitListJob(*list, *condition), 0);
    std::optional<fs::path> file = FindDefinitionFile(list->entries[0].definition);
    ASSERT_TRUE(file.has_value());
    ReportFixture f;
    // Both readings are needed before selecting: the first supplies nodes and lists, the second
    // the item axis that names the node to use.
    ASSERT_TRUE(ReadScwFile(*file, *f.tables, *f.report, 1));
    ASSERT_TRUE(ReadScwFile(*file, *f.tables, *f.report, 2));
    // This is a view into the condition block, not a copy, so the selections have to be made
    // before the job is freed.
    std::span<const int32_t> v(condition->blocks[0].values);
    // Items 1, 4 and 5 are ticked (values 0, 2, 3); the station box (value 6)
    // holds 2; the first of the three table kinds (values 7 to 9) is chosen.
    EXPECT_EQ(ReadItemSelection(f.report->items, v, *f.tables, f.report->axes[kItemAxis]), 3);
    EXPECT_EQ(Items(f.report->items), (std::vector<int32_t>{1, 4, 5}));
    // Node 1 returns value 6 itself. Node 2 finds its first flag at position 0, and asking for the
    // mapped result turns that position into the first value of list 1.
    EXPECT_EQ(ResolveSelection(1, *f.tables, 0, v, false), 2);
    EXPECT_EQ(ResolveSelection(2, *f.tables, 0, v, false), 0);
    EXPECT_EQ(ResolveSelection(2, *f.tables, 0, v, true), 1);
    FreeListJob(*list, *condition);
}

// Fields are cut by column width and not at blanks. X fields skip columns and take no place in the
// results, so the ten fields of the first format that hold or skip columns before its end leave
// eight numbers.
TEST(ReportDefinition, ReadFieldFormat) {
    // Number places start at -5 so that a place the format never reaches shows.
    struct Case {
        std::string line;
        std::string format;
        // Numbers and texts are both indexed by field, which is why a text field leaves a 0 among
        // the numbers and a number field an empty string among the texts.
        std::vector<double> numbers;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {" 5    07    12  3  4 -1  2  9", "I2X4I2X4I3I3I3I3I3I3", {5, 7, 12, 3, 4, -1, 2, 9}, {}},
        // A short line: the columns it does not reach read 0.
        {" 5          12", "I2X4I2X4I3I3I3I3I3I3", {5, 0, 12, 0, 0, 0, 0, 0}, {}},
        {"", "I2I3", {0, 0}, {}},
        // A newline ends the format; S fields give a text and an empty number.
        {"  2.5ABCDE  7", "F5S5I3\nI2", {2.5, 0, 7, -5}, {"", "ABCDE", ""}},
        {"12.9xx", "I4", {12, -5}, {}},       // an integer field drops its fraction
        {"123", "I2Q3I1", {12, -5}, {}},      // an unknown letter ends the format
        {"1234567", "I2I2I2I2", {12, 34}, {}},  // more fields than places
    };
    for (const Case& c : cases) {
        std::vector<double> numbers(c.numbers.size(), -5.0);
        // The question mark shows a text place that was never written, since an empty string is a
        // valid result.
        std::vector<std::string> texts(c.texts.size(), "?");
        // The return value is 0 for short lines, unknown letters and surplus fields alike; only
        // the places filled tell the cases apart.
        EXPECT_EQ(ReadFieldFormat(c.line, c.format, numbers, texts), 0);
        EXPECT_EQ(numbers, c.numbers) << c.line << " / " << c.format;
        EXPECT_EQ(texts, c.texts) << c.line << " / " << c.format;
    }
}

// One set of nodes and values serves the whole table of cases, so changing a value can affect
// several nodes. The comments beside the nodes say which values they look at.
TEST(ReportDefinition, ResolveSelection) {
    Tables T;
    const int32_t mapTo = T.List({10, 20, 30});        // 0
    const int32_t listY = T.List({61, 62, 63});        // 1
    const int32_t lists = T.List({mapTo, listY, 0});   // 2: list numbers by position
    const int32_t m2 = T.List({77, 88, 99});           // 3
    const int32_t m1 = T.List({5, -1, 44, m2});        // 4
    const int32_t t0 = T.List({5, m1});                // 5
    T.Node(0, N(1, 0, 5, 3, 0, -1));       // n-th flagged over v[5..7]
    T.Node(1, N(1, 0, 5, 3, 0, mapTo));    // the same, mapped through a list
    T.Node(2, N(1, 0, 5, 0, 0, -1));       // count 0
    // With a negative count the flags are not looked at; the position is 0 whatever the values
    // hold.
    T.Node(3, N(1, 0, 5, -2, 0, mapTo));   // negative count
    // Covers values 48 to 52, of which only 48 and 49 exist. The flag at 49 is position 1, and the
    // places after it count as not flagged.
    T.Node(4, N(1, 0, 48, 5, 0, -1));      // a range past the 50 values
    T.Node(5, N(4, 0, 30, 1, 0, -1));      // the value at v[30 + o]
    T.Node(6, N(2, 1, 5, 3, 0, mapTo));    // first flagged, sub-kind 1
    // Traced: the flag at v[41] is position 1, lists holds listY there, node 5 reads v[30] = 2,
    // and listY at 2 is 63.
    T.Node(7, N(2, 2, 40, 3, 5, lists));   // first flagged, sub-kind 2 through node 5
    // Traced: t0 names node 5 in its first value. The flag at v[0] is position 0, so the next list
    // is at place 0 + 1 of t0, which is m1. Node 5 gives 2, and m1 at 2 is 44.
    T.Node(8, N(2, 3, 0, 1, 1, t0));       // a chain of lists, one step
    // The second step starts from m1 with position 2, the result of node 5. Its next list is at
    // place 2 + 1 of m1, which is m2, and m2 at 2 is 99.
    T.Node(9, N(2, 3, 0, 1, 2, t0));       // two steps
    T.Node(10, N(5, 0, 30, 1, 0, -1));
    T.Node(11, N(3, 0, 5, 3, 0, -1));      // kind 3 selects nothing
    // The list is needed for this case: without one, or when no mapping is asked for, the position
    // is returned before the sub-kind is looked at.
    T.Node(12, N(2, 9, 5, 3, 0, mapTo));   // an unknown sub-kind
    T.Node(13, N(2, 0, 43, 3, 0, -1));     // first flagged, none flagged
    T.Node(14, N(2, 0, 40, -1, 0, -1));    // first flagged, negative count

    std::vector<int32_t> v(kConditionValues, 0);
    v[0] = 1;   // nodes 8, 9: the first flagged is position 0
    v[41] = 1;  // node 7: position 1
    v[5] = 0, v[6] = 1, v[7] = 1;
    // A 2 is a value but not a flag, which separates node 5, which returns it, from node 10, which
    // accepts only a 1.
    v[30] = 2;
    v[49] = 1;
    struct Case {
        // For kinds 4 and 5 the occurrence is added to the node's offset, so 19 reaches v[49] from
        // offset 30 and -31 reaches the place before the first.
        int32_t node, occurrence;
        bool mapped;
        int32_t want;
        const char* why;
    };
    const Case cases[] = {
        {0, 1, false, 2, "the second of 0, 1, 1 is at 2"},
        {0, 0, false, 1, "the first is at 1"},
        {0, -1, false, 1, "occurrence -1 counts like 0"},
        {0, 2, false, -1, "there is no third"},
        {1, 1, true, 30, "mapped through the node's list"},
        {1, 1, false, 2, "not mapped"},
        {2, 0, false, -1, "count 0"},
        {3, 0, false, 0, "a negative count gives position 0"},
        {3, 0, true, 10, "...mapped to the list's first value"},
        {4, 0, false, 1, "v[49] is in range"},
        {4, 1, false, -1, "values past the 50th are never flagged"},
        {5, 0, false, 2, "kind 4 gives the value"},
        {5, 19, false, 1, "v[49]"},
        {5, 20, false, -1, "v[50] does not exist"},
        {5, -31, false, -1, "nor does v[-1]"},
        {6, 0, false, 1, "first flagged, not mapped"},
        {6, 0, true, 20, "sub-kind 1: the list at the position"},
        {7, 0, true, 63, "sub-kind 2: position 1 names listY, node 5 gives 2"},
        {8, 0, true, 44, "sub-kind 3, one step: list m1 at v[30]"},
        {9, 0, true, 99, "two steps: list m2 at v[30]"},
        {10, 0, false, -1, "kind 5: v[30] is 2, not 1"},
        {10, 19, false, 1, "kind 5: v[49] is 1"},
        {11, 0, false, -1, "kind 3"},
        {12, 0, true, -1, "unknown sub-kind"},
        {13, 0, false, -1, "none flagged"},
        {13, 0, true, -1, "none flagged, mapped"},
        {14, 0, false, 0, "negative count gives position 0"},
        {30, 0, false, -1, "no node 30"},
        {-1, 0, false, -1, "no node -1"},
        {20, 0, false, -1, "a node the file did not give"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveSelection(c.node, *T.t, c.occurrence, v, c.mapped), c.want) << c.why;
}

// The kind of the axis holds two numbers: the last digit is the variant, the digits before it the
// most entries to keep. Kind 22 is variant 2 with two entries, so 1, 4, 5 becomes 1, 4 and then 7,
// the last value of list 0.
TEST(ReportDefinition, ReadItemSelection) {
    Tables T;
    T.List({1, 3, 4, 5, 6, 7});  // 0
    T.List({12, 13, 16});        // 1
    T.List({0, -1, 9});          // 2: 0 and -1 are no items
    std::vector<int32_t> twenty;
    // One more than the item list can hold, since its last place is kept for the closing -1.
    for (int32_t i = 101; i <= 120; ++i) twenty.push_back(i);
    T.List(twenty);              // 3
    T.Node(0, N(1, 0, 0, 6, 0, 0));
    T.Node(1, N(1, 0, 40, 3, 0, 2));
    // The flags begin at value 10, clear of the ranges of nodes 0 and 1.
    T.Node(2, N(1, 0, 10, 20, 0, 3));
    std::vector<int32_t> v(kConditionValues, 0);
    v[0] = v[2] = v[3] = 1;  // items 1, 4 and 5 of list 0
    v[40] = v[41] = v[42] = 1;
    for (int i = 10; i < 30; ++i) v[i] = 1;

    struct Case {
        int32_t kind, second;
        int32_t count;
        std::vector<int32_t> head;  // the first places of the list
        const char* why;
    };
    const Case cases[] = {
        {0, 1, 3, {12, 13, 16, -1}, "kind 0: the integer list itself"},
        {-1, 1, 3, {12, 13, 16, -1}, "kind -1 as kind 0"},
        {10, 0, 3, {1, 4, 5, -1}, "the flagged items"},
        {20, 0, 3, {1, 4, 5, -1}, "variant 0 keeps them all"},
        {22, 0, 3, {1, 4, 7, -1}, "at most two, then the list's last value"},
        {52, 0, 4, {1, 4, 5, 7, -1}, "at most five: all three, then the last value"},
        {12, 0, 2, {1, 7, -1}, "at most one"},
        {11, 0, 2, {1, 7, -1}, "exactly one"},
        {41, 0, 5, {1, 4, 5, -1, 7, -1}, "exactly four: the unfilled place stays -1"},
        {10, 1, 1, {9, -1}, "0 and -1 are skipped"},
        {10, 2, 19, {101, 102}, "twenty flagged: 19 items"},
        {202, 2, 19, {101, 102}, "twenty entries asked: 18 and the last value"},
        {10, 40, 0, {-1}, "no node 40"},
        {10, 5, 0, {-1}, "a node the file did not give"},
    };
    for (const Case& c : cases) {
        int32_t items[kReportItems];
        SelectionAxis axis;
        axis.kind = c.kind;
        axis.second = c.second;
        // The array is passed without being initialised, so the checks on -1 also prove that the
        // function clears it first.
        EXPECT_EQ(ReadItemSelection(items, v, *T.t, axis), c.count) << c.why;
        EXPECT_EQ(std::vector<int32_t>(items, items + c.head.size()), c.head) << c.why;
        // Readers of the list stop at -1, so the last place must never be taken by an item.
        EXPECT_EQ(items[kReportItems - 1], -1) << c.why;
        // With twenty flagged the 19th place holds the 19th item, or the
        // list's last value after 18 entries.
        const int32_t want18 = c.second != 2 ? -1 : c.kind == 202 ? 120 : 119;
        EXPECT_EQ(items[18], want18) << c.why;
    }

    // Calculation mode takes the caller's items whatever the axis says.
    TempJob tj;
    // Three numbers but a count of 2, so 13 must not appear in the result.
    const int16_t numbers[3] = {17, 12, 13};
    ListJob().useCalc = true;
    ListJob().calcItemCount = 2;
    // The job keeps a pointer to this array, which therefore has to live until the call below is
    // done.
    ListJob().calcItemNumbers = numbers;
    int32_t items[kReportItems];
    SelectionAxis axis;
    axis.kind = 10;
    EXPECT_EQ(ReadItemSelection(items, v, *T.t, axis), 2);
    EXPECT_EQ(Items(items), (std::vector<int32_t>{17, 12}));
}

// Node 0 yields position 1 throughout, because v[1] is the only flag it finds. That position picks
// the divisor 20 from list 0 and the reference 2 from list 3.
TEST(ReportDefinition, ResolveAxisValues) {
    Tables T;
    T.List({10, 20, 30});                             // 0 divisors
    T.List({40, 50, 60});                             // 1
    T.List({70, 80, 90});                             // 2
    T.List({1, 2, 3});                                // 3 references
    T.List({100, 200, 300});                          // 4 values
    // The record count is cut to what the list holds: (7 - 1) / 3 = 2. The first triple 1, 400, 7
    // with scale 10 becomes value 40 and 400 / (1 * 10) = 40 per divisor.
    T.List({5, 1, 400, 7, 2, 600, 9});                // 5: announces 5 records, holds 2
    // After four leading words come two records of c + 1 = 3 words. The first takes v[10] = 3
    // directly, giving 3 / 20 = 0.15; the second takes list 4 at v[11] = 2, which is 300, giving
    // 15.
    T.List({0, 0, 3, 2, 0, 1, -1, 0, 1, 4});          // 6: c = 2, two records
    // After two leading words, the first triple reads list 1 at position 1, which is 50, and uses
    // the position itself as reference. In the second, node 2 reads v[13] = 1, so the value comes
    // from list 2 + 0 raised by that 1 only where the triple says so: 1 + 1 = 2 holds 80, and
    // reference list 2 + 1 = 3 holds 2.
    T.List({0, 0, -1, 1, -1, 2, 1, 2});               // 7: two triples
    // The value is still scaled, 500 / 10 = 50; only the quotient by the divisor becomes -999.
    T.List({1, 0, 500, 3});                           // 8: divisor 0
    T.List({0, 0, 3, 0, 1, 2});                       // 9: c = 0
    T.Node(0, N(2, 0, 0, 3, 0, -1));  // s: the first flagged of v[0..2]
    T.Node(1, N(4, 0, 10, 1, 0, -1));
    T.Node(2, N(4, 0, 12, 1, 0, -1));
    std::vector<int32_t> v(kConditionValues, 0);
    v[1] = 1;  // s = 1: divisor 20, reference list 3 gives 2
    v[10] = 3, v[11] = 2, v[13] = 1;
    // Item 6 has the scale factor 10, item 12 none (1).
    const std::vector<int32_t> items = {6, 12, -1};

    struct Case {
        int32_t kind, list;
        // The order is divisor, reference, value, value per divisor.
        std::vector<AxisValueRecord> want;
        const char* why;
    };
    const Case cases[] = {
        {10, 5, {{1, 7, 40, 40}, {2, 9, 600, 300}}, "triples (divisor, value, reference), scaled"},
        {110, 5, {{1, 7, 40, 40}, {2, 9, 600, 300}}, "the hundreds do not count"},
        {11, 6, {{20, 2, 3, 0.15}, {20, 2, 300, 15}}, "node 1 mapped (its value), then list 4 at node 1's value"},
        {13, 6, {{20, 2, 0.3, 0.015}, {20, 2, 300, 15}}, "the same, scaled"},
        {12, 7, {{20, 1, 50, 2.5}, {20, 2, 80, 4}}, "list p + j at s; references s and list q + j at s"},
        {14, 7, {{20, 1, 5, 0.25}, {20, 2, 80, 4}}, "the same, scaled"},
        {10, 8, {{0, 3, 500 / 10.0, -999.0}}, "a divisor of 0 gives no value"},
        {11, 9, {}, "a record of fewer than two words"},
        {15, 5, {}, "no table for kind 15"},
        {9, 5, {}, "no table for kind 9"},
        {-10, 5, {}, "no table for a negative kind"},
        {10, 50, {}, "no list 50"},
    };
    for (const Case& c : cases) {
        AxisValueRecord table[kAxisValueRecords];
        SelectionAxis axis;
        axis.kind = c.kind;
        axis.second = c.list;
        // An assertion and not an expectation, so that the loop below does not compare records
        // that were not filled.
        ASSERT_EQ(ResolveAxisValues(table, items, v, *T.t, axis), static_cast<int32_t>(c.want.size())) << c.why;
        for (size_t i = 0; i < c.want.size(); ++i) {
            EXPECT_EQ(table[i].divisor, c.want[i].divisor) << c.why << " record " << i;
            EXPECT_DOUBLE_EQ(table[i].reference, c.want[i].reference) << c.why << " record " << i;
            EXPECT_DOUBLE_EQ(table[i].value, c.want[i].value) << c.why << " record " << i;
            EXPECT_DOUBLE_EQ(table[i].valuePerDivisor, c.want[i].valuePerDivisor) << c.why << " record " << i;
        }
    }
}

// Two limits are at work: node 0 recurses in a single line and is stopped by the nesting depth,
// while node 1 branches at each step and needs the limit on the total number of steps.
TEST(ReportDefinition, NodesThatReferToThemselvesEnd) {
    Tables T;
    const int32_t self = T.List({0, 0, 0});
    T.Node(0, N(2, 2, 0, 3, 0, self));  // sub-kind 2 whose nested node is itself
    // The list has number 1, the same as the node below, so its ones name both the node to resolve
    // and the next list of the chain.
    const int32_t chain = T.List({1, 1, 1, 1});
    T.Node(1, N(2, 3, 0, 3, 999, chain));  // each of many steps selects through itself
    std::vector<int32_t> v(kConditionValues, 0);
    v[0] = 1;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ResolveSelection(0, *T.t, 0, v, true), -1);
    EXPECT_EQ(ResolveSelection(1, *T.t, 0, v, true), -1);
    SelectionAxis axis;
    axis.kind = 13;
    axis.second = T.List({1, 0, -1, 1, 1, 1});
    AxisValueRecord table[kAxisValueRecords];
    ResolveAxisValues(table, std::vector<int32_t>{-1}, v, *T.t, axis);
    // The time is checked because a missing step limit would show as a test that hardly ends, not
    // as a wrong value.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// The file is built so that refused rows stand between accepted ones, which shows that a refused
// row neither stops the reading nor uses up room in the pool.
TEST(ReportDefinition, DefinitionsThatReachPastTheTables) {
    TempJob tj;
    std::vector<std::string> d = {"10,20,30", "* C"};
    // 35 rows for a table of 30 nodes. The row number is padded to two columns because the fields
    // are read by position.
    for (int k = 0; k < 35; ++k) d.push_back((k < 10 ? " " : "") + std::to_string(k) + "          1  0  3  0  0  0");
    d.push_back("* I");
    d.push_back(" 0   99      1,2,3");
    d.push_back(" 1   -3      1");
    std::string values20;
    for (int i = 1; i <= 20; ++i) values20 += (i > 1 ? "," : "") + std::to_string(i);
    // Ten lists of 20 values. Lists 2 to 10 bring the pool to 180; list 11 would bring it to 200
    // and is refused whole, not cut.
    for (int k = 2; k <= 11; ++k) d.push_back((k < 10 ? " " : "") + std::to_string(k) + "   20      " + values20);
    d.push_back("12    2      5");  // fewer values than its count
    // Its 20 values are cut to the count of 17. With the two places of list 12 the pool stands at
    // 180 + 2 + 17 = 199.
    d.push_back("13   17      " + values20);
    d.push_back("14    1      1");
    d.push_back(" 4");
    d.push_back("* M");
    // Eleven characters of two bytes for a name that keeps 20 bytes, and a name without quotes,
    // which loses its first character as though that were the quote.
    d.push_back(" 0    2      \"" + Sj("ａｂｃｄｅｆｇｈｉｊｋ") + "\",noquote");
    d.push_back("* F");
    d.push_back(" 0   25      0,0,1,\"a\"");
    // Nineteen names, two of them unusable. Those two still take their places, so "ok" stays the
    // third and the count stays 19.
    std::string names = "\"../x\",\"toolongname12\",\"ok\"";
    for (int i = 3; i < 19; ++i) names += ",\"n" + std::to_string(i) + "\"";
    d.push_back(" 1   19      0,3,1," + names);
    d.push_back(" 2    1      0,4,1,\"z\"");
    d.push_back("* L");
    d.push_back("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15");
    // Text and empty fields where numbers are expected read as 0, which the levels' second values
    // show below.
    d.push_back("abc,,");
    d.push_back("* Q");
    d.push_back("garbage, 1, 2");
    d.push_back("* T");
    d.push_back("x");
    d.push_back("* *");
    // A second C section after the end section, with a different kind for node 29, so that reading
    // on would be noticed.
    d.push_back("* C");
    d.push_back("29          9  9  9  9  9  9");
    const fs::path file = tj.Put("BAD.SCW", JoinLines(d));

    ReportFixture f;
    ASSERT_TRUE(ReadScwFile(file, *f.tables, *f.report, 1));
    const ScwTables& t = *f.tables;
    EXPECT_EQ(t.nodeCount, 30);
    EXPECT_EQ(t.nodes[29].kind, 1) << "nothing after the end section is read";
    EXPECT_TRUE(t.IntList(0).empty()) << "a count above 20";
    EXPECT_TRUE(t.IntList(1).empty()) << "a negative count";
    EXPECT_EQ(t.IntList(10).size(), 20u);
    EXPECT_TRUE(t.IntList(11).empty()) << "would reach the pool's last place";
    auto l12 = t.IntList(12);
    EXPECT_EQ(std::vector<int32_t>(l12.begin(), l12.end()), (std::vector<int32_t>{5, 0}));
    EXPECT_EQ(t.IntList(13).size(), 17u);
    EXPECT_EQ(t.valuesUsed, 199);
    EXPECT_TRUE(t.IntList(14).empty()) << "one more value would reach the last place";
    EXPECT_EQ(t.IntAt(13, 16), 17);
    EXPECT_STREQ(t.NameAt(0, 0), Sj("ａｂｃｄｅｆｇｈｉｊ").c_str());  // 20 bytes
    EXPECT_STREQ(t.NameAt(0, 1), "oquote");

    ListReport& r = *f.report;
    ASSERT_TRUE(ReadScwFile(file, *f.tables, r, 2));
    EXPECT_EQ(r.layouts[0].slot, -1) << "more names than a layout holds";
    EXPECT_EQ(r.layouts[1].report, 3);
    EXPECT_EQ(r.layoutNameCount, 19);
    EXPECT_STREQ(r.layoutNameRefs[0], "") << "not a bare name";
    EXPECT_STREQ(r.layoutNameRefs[1], "") << "longer than 11 bytes";
    EXPECT_STREQ(r.layoutNameRefs[2], "ok");
    EXPECT_EQ(r.layouts[2].slot, -1) << "would reach the last name place";
    for (int i = 0; i < kLoopLevels; ++i) {
        EXPECT_EQ(r.levels[i].kind, i + 1);
        EXPECT_EQ(r.levels[i].second, 0);
    }
    EXPECT_EQ(r.trace, 0);

    // A fresh fixture, because the kinds left by the reading above would hide what these extreme
    // reading numbers do.
    ReportFixture far;
    ASSERT_TRUE(ReadScwFile(file, *far.tables, *far.report, INT32_MAX));
    ASSERT_TRUE(ReadScwFile(file, *far.tables, *far.report, INT32_MIN));
    for (const LoopLevel& level : far.report->levels) EXPECT_EQ(level.kind, 0);

    // A definition name is a bare name of the menu folder.
    fs::create_directories(tj.dir() / "sub");
    // The file exists in the subfolder, so the refusal below comes from the name and not from a
    // missing file.
    tj.Put("sub/AIR_09.SCW", "* *\r\n");
    tj.Put("AIR_09.SCW", "* *\r\n");
    // The name is given in lower case while the file is in upper case.
    EXPECT_TRUE(FindDefinitionFile("air_09").has_value());
    EXPECT_FALSE(FindDefinitionFile("sub/AIR_09").has_value());
    // This path leads back to the existing file in the folder itself, so only the check for a bare
    // name can refuse it.
    EXPECT_FALSE(FindDefinitionFile("../" + tj.dir().filename().string() + "/AIR_09").has_value());
    EXPECT_FALSE(FindDefinitionFile("").has_value());
    EXPECT_FALSE(FindDefinitionFile("AIR_10").has_value());
}

}  // namespace
}  // namespace tovrin

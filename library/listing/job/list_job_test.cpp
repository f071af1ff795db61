// Job set-up: the list-options file and the report menus as the engine reads
// them into its records, the clamps on what the records cannot hold, and the
// calculation-mode item list.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "job/list_job.h"
#include "testing/listing_test_support.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

// Line numbers (0-based) of the fixture "List.opt": 15 settings, then per
// group a group line and 30 blocks of three lines.
constexpr size_t GroupLine(int g) { return 15 + 91 * static_cast<size_t>(g); }
constexpr size_t EntryLine(int g, int e) { return GroupLine(g) + 1 + 3 * static_cast<size_t>(e); }
constexpr size_t kStationCountLine = 15 + 910;

struct Job {
    std::unique_ptr<OutPutList> list = std::make_unique<OutPutList>();
    std::unique_ptr<ListCondition> condition = std::make_unique<ListCondition>();
    int32_t Init() { return InitListJob(*list, *condition); }
};

std::vector<std::string> FixtureLines() { return SplitLines(ReadBytes(FixtureDir() / "List.opt")); }

std::string Def(const OutPutList& list, int g, int e) { return list.entries[kGroupEntries * g + e].definition; }

TEST(ListOptions, ReadsTheSampleJob) {
    TempJob tj;
    tj.CopyFixture("List.opt");
    tj.CopyFixture("Menu1.SCW");
    tj.CopyFixture("Menu3.SCW");
    Job job;
    ASSERT_EQ(job.Init(), 0);
    const OutPutList& l = *job.list;
    const ListCondition& c = *job.condition;

    const DatePoint periods[8] = {{2023, 4, 1}, {2023, 4, 1}, {2023, 4, 1}, {2023, 4, 30},
                                  {2023, 4, 1}, {2024, 3, 31}, {2023, 5, 10}, {2023, 6, 20}};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(l.periods[i], periods[i]) << "slot " << i;
    EXPECT_EQ(c.hourWindow[0], 22);
    EXPECT_EQ(c.hourWindow[1], 6);
    EXPECT_DOUBLE_EQ(c.calmSpeed, 0.4);  // written ".4"
    const double classes[7] = {0, 1, 2, 3, 4, 6, 8};
    for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(c.speedClasses[i], classes[i]);
    EXPECT_EQ(l.dataKind, 1);

    // Line 12 "0,5,10,0" is precipitation (slot 2); line 13 "7,-1,-1,9" wind
    // direction, switched off; line 14 "0,2.5,4,0" wind speed (slot 0). The
    // first and fourth numbers change nothing.
    WeatherFilter want = FiltersOff();
    want.range[kFilterPrecipitation][0] = 5.0;
    want.range[kFilterPrecipitation][1] = 10.0;
    want.range[kFilterWindDirection][0] = -1.0;
    want.range[kFilterWindDirection][1] = -1.0;
    want.range[kFilterWindSpeed][0] = 2.5;
    want.range[kFilterWindSpeed][1] = 4.0;
    EXPECT_EQ(c.filter, want);

    EXPECT_EQ(l.groupCount, 10);
    EXPECT_EQ(l.periodCount, 4);
    EXPECT_EQ(l.passCount, 0);
    const int32_t values[10] = {0, 0, 1, 0, 0, 0, 0, 0, 0, 5};
    const int32_t counts[10] = {19, 1, 3, 0, 0, 0, 0, 0, 0, 2};
    for (int g = 0; g < 10; ++g) {
        EXPECT_EQ(l.groupValues[g], values[g]) << g;
        EXPECT_EQ(l.entryCounts[g], counts[g]) << g;
    }

    // Group 2 announces 3 entries and is still followed by 30 blocks: its
    // entry 2 and the first entry of the last group land where they belong.
    const ReportEntry& e00 = l.entries[0];
    EXPECT_EQ(std::vector<int32_t>(e00.run, e00.run + 4), (std::vector<int32_t>{1, 0, 0, 0}));
    EXPECT_EQ(std::vector<int32_t>(l.entries[1].run, l.entries[1].run + 4), (std::vector<int32_t>{0, 1, 0, 2}));
    EXPECT_EQ(std::vector<int32_t>(l.entries[62].run, l.entries[62].run + 4), (std::vector<int32_t>{1, 1, 1, 1}));
    EXPECT_EQ(std::vector<int32_t>(l.entries[270].run, l.entries[270].run + 4), (std::vector<int32_t>{0, 0, 1, 0}));
    EXPECT_EQ(c.blocks[0].values[0], 1);
    EXPECT_EQ(c.blocks[0].values[1], 0);
    EXPECT_EQ(c.blocks[0].values[6], 2);
    EXPECT_EQ(c.blocks[0].values[7], 1);
    EXPECT_EQ(c.blocks[1].stationSet, 2);
    EXPECT_EQ(c.blocks[62].stationSet, 1);
    EXPECT_EQ(c.blocks[62].values[49], 7);

    // Menu 2 is missing: group 1 has no names, group 2 reads menu 3.
    EXPECT_EQ(Def(l, 0, 0), "AIR_01");
    EXPECT_EQ(Def(l, 0, 1), "AIR_02");
    EXPECT_EQ(Def(l, 0, 2), "AIR_04");
    EXPECT_EQ(Def(l, 0, 3), "");
    EXPECT_EQ(Def(l, 1, 0), "");
    EXPECT_EQ(Def(l, 2, 0), "NOISE_01");
    EXPECT_EQ(Def(l, 2, 1), "NOISE_02");
    EXPECT_EQ(Def(l, 2, 2), Sj("表示"));  // a second byte 0x5C is no path separator

    EXPECT_EQ(l.stationSetCount, 3);
    EXPECT_EQ(l.sets[0], (StationSet{3, {0, 2, 4, 0, 0}, {0, 0, 0, 0, 0}}));
    EXPECT_EQ(l.sets[1], (StationSet{2, {1, 3, 0, 0, 0}, {1, 2, 0, 0, 0}}));
    EXPECT_EQ(l.sets[2], (StationSet{1, {5, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}));

    ASSERT_NE(ColumnName(1), nullptr);
    EXPECT_EQ(std::string(ColumnName(1)), Sj("東京都庁前"));
    EXPECT_EQ(std::string(ColumnName(2)), Sj("観測点Ａ"));
    EXPECT_EQ(std::string(ColumnName(3)), Sj("北,南"));  // a comma inside the quotes stays
    EXPECT_EQ(std::string(ColumnName(4)), "");
    EXPECT_EQ(ColumnName(0), nullptr);
    EXPECT_EQ(ColumnName(11), nullptr);

    EXPECT_EQ(ListJob().workTable.size(), static_cast<size_t>(kWorkTableSize));
    EXPECT_GE(ListJob().today.year, 2023);
    EXPECT_GE(ListJob().today.month, 1);

    FreeListJob(*job.list, *job.condition);
    EXPECT_EQ(job.list->groupCount, 0);
    EXPECT_EQ(job.condition->blocks[0].values[0], 0);
    EXPECT_TRUE(ListJob().workTable.empty());
    EXPECT_EQ(ColumnName(1), nullptr);
}

TEST(ListOptions, CommentsAndBlankLinesAmongTheSettingsCountForNothing) {
    TempJob tj;
    std::vector<std::string> plain = FixtureLines();
    tj.Put("list.opt", JoinLines(plain));
    Job a;
    ASSERT_EQ(a.Init(), 0);

    std::vector<std::string> noted = plain;
    noted[14] = "1 // " + Sj("データ種別");  // a one-digit value with a note is still a line
    noted.insert(noted.begin() + 9, "");
    noted.insert(noted.begin(), {"// " + Sj("帳票出力条件"), "", "//"});
    tj.Put("list.opt", JoinLines(noted));
    Job b;
    ASSERT_EQ(b.Init(), 0);
    EXPECT_EQ(*a.list, *b.list);
    EXPECT_EQ(*a.condition, *b.condition);
}

TEST(ListOptions, MissingOrShortFilesGive32) {
    const std::vector<std::string> lines = FixtureLines();
    auto firstLines = [&](size_t n) { return std::vector<std::string>(lines.begin(), lines.begin() + n); };
    struct Case {
        const char* why;
        std::vector<std::string> lines;
        int32_t want;
    };
    std::vector<std::string> noNames = firstLines(kStationCountLine + 4);
    noNames.push_back("0");
    const Case cases[] = {
        // A file that is there but ends early is damaged, not missing.
        {"empty file", {}, kListOptionsDamaged},
        {"only the settings", firstLines(15), kListOptionsDamaged},
        {"ends inside group 4", firstLines(GroupLine(4) + 17), kListOptionsDamaged},
        {"ends before the station-set count", firstLines(kStationCountLine), kListOptionsDamaged},
        {"ends before the name count", firstLines(kStationCountLine + 4), kListOptionsDamaged},
        {"name count 0 and no names", noNames, 0},
        {"announces 3 names and ends", firstLines(kStationCountLine + 5), 0},
    };
    for (const Case& c : cases) {
        TempJob tj;
        tj.Put("List.opt", JoinLines(c.lines));
        Job job;
        EXPECT_EQ(job.Init(), c.want) << c.why;
    }
    TempJob none;
    Job job;
    EXPECT_EQ(job.Init(), 32) << "no file";
}

TEST(ListOptions, AGivenPathIsReadInsteadOfTheWorkFolder) {
    TempJob tj;
    std::vector<std::string> lines = FixtureLines();
    lines[14] = "2";
    fs::create_directories(tj.dir() / "hollet");
    ListJob().listOptPath = tj.Put("hollet/Desp.opt", JoinLines(lines));
    Job job;
    ASSERT_EQ(job.Init(), 0);
    EXPECT_EQ(job.list->dataKind, 2);
}

TEST(ListOptions, ClampsWhatTheRecordsCannotHold) {
    TempJob tj;
    std::vector<std::string> lines = FixtureLines();
    lines[GroupLine(0)] = "0,31";               // the program's counter of a full menu
    lines[GroupLine(3)] = "9,4";                // no category 9: the group runs nothing
    lines[EntryLine(0, 0) + 1] = "65537";       // kept as a 16-bit value
    lines[EntryLine(0, 1) + 2] = "99999999999,-99999999999,1e30,abc,-0.5,7.9";
    // Twelve station sets announced (more than the ten the engine holds),
    // the first with more stations than a set has, places past the station
    // array and a measurement point that does not exist.
    std::vector<std::string> tail = {"11", "9,150,1,-3,2,4,5,98,2,0,0"};
    for (int s = 1; s <= 11; ++s) tail.push_back("1," + std::to_string(s) + ",0,0,0,0,0,0,0,0,0");
    // Twelve names for a table of ten; the first is wider than 19 bytes.
    tail.push_back("12");
    tail.push_back("1,\"" + Sj("測定局名称がとても長い") + "\"");
    for (int n = 2; n <= 12; ++n) tail.push_back(std::to_string(n) + ",\"N" + std::to_string(n) + "\"");
    lines.resize(kStationCountLine);
    lines.insert(lines.end(), tail.begin(), tail.end());
    tj.Put("List.opt", JoinLines(lines));

    Job job;
    ASSERT_EQ(job.Init(), 0);
    const OutPutList& l = *job.list;
    EXPECT_EQ(l.entryCounts[0], 30);
    EXPECT_EQ(l.groupValues[3], 9);
    EXPECT_EQ(l.entryCounts[3], 0);
    EXPECT_EQ(job.condition->blocks[0].stationSet, 1);
    const int32_t* v = job.condition->blocks[1].values;
    EXPECT_EQ(v[0], INT32_MAX);
    EXPECT_EQ(v[1], INT32_MIN);
    EXPECT_EQ(v[2], INT32_MAX);  // "1e30": an exponent form is read whole, then clamped
    EXPECT_EQ(v[3], 0);
    EXPECT_EQ(v[4], 0);
    EXPECT_EQ(v[5], 7);

    EXPECT_EQ(l.stationSetCount, 10);
    EXPECT_EQ(l.sets[0], (StationSet{5, {-1, -1, 4, 98, 0}, {1, 2, 0, 2, 0}}));
    EXPECT_EQ(l.sets[9], (StationSet{1, {9, 0, 0, 0, 0}, {}}));
    // The sets beyond the tenth are passed over, so the names are still found.
    EXPECT_EQ(std::string(ColumnName(1)), Sj("測定局名称がとても"));
    EXPECT_EQ(std::string(ColumnName(2)), "N2");
    EXPECT_EQ(std::string(ColumnName(10)), "N10");

    CheckStationPositions(*job.list, 5);
    EXPECT_EQ(l.sets[0], (StationSet{5, {-1, -1, 4, -1, 0}, {1, 2, 0, 2, 0}}));
    EXPECT_EQ(l.sets[9].station[0], -1);
}

TEST(ListJob, CalculationModeTakesTheCallersItemList) {
    struct Case {
        const char* why;
        std::vector<int16_t> items;
        int32_t n, m;
    };
    const Case cases[] = {
        {"N values, the first m are the report's", {5, 3, 1, 4, 12, 13, 16}, 5, 3},
        {"m above N", {2, 4, 1, 4}, 2, 2},
        {"m above the report's 19 items", {25, 22}, 25, 19},
        {"negative m", {3, -2, 1, 2, 3}, 3, 0},
        {"a record longer than any data file", {1001, 1}, 0, 0},
        {"negative N", {-1, 1}, 0, 0},
    };
    for (const Case& c : cases) {
        TempJob tj;
        tj.CopyFixture("List.opt");
        std::vector<int16_t> items = c.items;
        items.resize(40, 0);
        ListJob().useCalc = true;
        ListJob().calcItems = items.data();
        Job job;
        ASSERT_EQ(job.Init(), 0) << c.why;
        EXPECT_EQ(ListJob().calcValueCount, c.n) << c.why;
        EXPECT_EQ(ListJob().calcItemCount, c.m) << c.why;
        if (c.n > 0) {
            EXPECT_EQ(ListJob().calcItemNumbers, items.data() + 2) << c.why;
        }
    }
    TempJob tj;
    tj.CopyFixture("List.opt");
    ListJob().useCalc = true;
    Job job;
    ASSERT_EQ(job.Init(), 0);
    EXPECT_EQ(ListJob().calcItemCount, 0) << "no item array";
}

TEST(ReportMenus, TakeOnlyNamesThatCanNameADefinition) {
    TempJob tj;
    std::vector<std::string> menu = {"\"" + Sj("大気質帳票") + "\"", "\"" + Sj("大気") + "\"", "-9999",
                                     "\"a\",1,1,0,0,0,0,\"../etc/passwd\"",
                                     "\"b\",1,1,0,0,0,0,\"AIR_TOO_LONG\"",  // 12 bytes
                                     "\"c\",1,1,0,0,0,0,x\"AIR_07\"y",      // text outside the quotes
                                     "\"d\",1,1,0,0",                       // fewer than eight fields
                                     "\"e\",1,1,0,0,0,0,AIR_08",            // no quotes
                                     "\"f\",1,1,0,0,0,0,\"a\\b\"",
                                     "\"g\",1,1,0,0,0,0,\"\""};
    // More reports than a group holds: the 31st onward would be group 2's.
    for (int i = 7; i < 36; ++i) menu.push_back("\"r\",1,1,0,0,0,0,\"R" + std::to_string(i) + "\"");
    menu.push_back("-9999");
    menu.push_back("0");
    tj.Put("Menu1.SCW", JoinLines(menu));
    // A menu that never closes its heading has no entries.
    tj.Put("menu2.scw", JoinLines({"\"x\"", "\"y\"", "\"z\",1,1,0,0,0,0,\"ZZ\""}));
    tj.CopyFixture("List.opt");

    Job job;
    ASSERT_EQ(job.Init(), 0);
    const OutPutList& l = *job.list;
    const char* want[7] = {"", "", "AIR_07", "", "", "", ""};
    for (int e = 0; e < 7; ++e) EXPECT_EQ(Def(l, 0, e), want[e]) << "entry " << e;
    EXPECT_EQ(Def(l, 0, 7), "R7");
    EXPECT_EQ(Def(l, 0, 29), "R29");
    EXPECT_EQ(Def(l, 1, 0), "");
    EXPECT_EQ(MakeScwFname("AIR_01"), tj.dir() / "AIR_01.scw");
}

}  // namespace
}  // namespace tovrin

// Report set-up and page sequencing: which pages a definition gives, and
// what each page's columns carry (station, period, item, selection value,
// layout, standards).
#include "job/report_setup.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "testing/listing_test_support.h"
#include "testing/report_test_support.h"
#include "text_utils.h"

namespace tovrin {

// Dates in failure messages; local to this file.
static void PrintTo(const DatePoint& d, std::ostream* os) { *os << d.year << "-" << d.month << "-" << d.day; }

namespace {

using namespace tovrin::testing;

struct PageSeen {
    int32_t station = 0;
    DatePoint start, end;
    int32_t item = 0;
    int32_t selection = 0;
    int32_t step = 0;
    int32_t layout = 0;
    bool operator==(const PageSeen&) const = default;
};

DatePoint D(int y, int m, int d) { return {y, m, d, 0, 0}; }

// One report (group 0, entry 0, definition "DEF") over three stations whose
// control files hold the numbers 11, 12 and 13, at places 0, 1 and 2.
class Sequencing : public ::testing::Test {
protected:
    void SetUp() override {
        list->groupCount = kReportGroups;
        list->periodCount = kPeriodTypes;
        list->entryCounts[0] = 1;
        CopyToField(list->Entry(0, 0).definition, "DEF");
        list->stationSetCount = 2;
        list->sets[0].count = 3;
        for (int c = 0; c < 3; ++c) {
            list->sets[0].station[c] = c;
            stations[static_cast<size_t>(c)].loaded = 0;
            stations[static_cast<size_t>(c)].stationNumber = 11 + c;
        }
        SetPeriod(D(2024, 3, 1), D(2024, 3, 31));
    }

    void SetPeriod(DatePoint start, DatePoint end, int r = 0) {
        list->periods[2 * r] = start;
        list->periods[2 * r + 1] = end;
    }
    void Define(const DefinitionText& d) { job.Put("DEF.scw", d.Text()); }
    int32_t* Values() { return condition->blocks[0].values; }

    int32_t Setup(int32_t r = 0, int32_t b = 0) {
        *report = ListReport{};
        report->list = list.get();
        report->stations = stations.data();
        return SetupListReport(columns, *report, *condition, r, b);
    }

    PageSeen See() const {
        const LoopLevel& column = report->levels[kColumnLevel];
        const ListColumn& c = columns[static_cast<size_t>(column.current)];
        return {c.station,
                c.start,
                c.end,
                c.currentItem,
                report->levels[kSelectionLevel].value,
                report->levels[kStepLevel].current,
                report->layoutIndex};
    }

    // Every page of the report as the job driver steps it.
    std::vector<PageSeen> Pages(int32_t r = 0, int32_t b = 0) {
        std::vector<PageSeen> pages;
        if (Setup(r, b) == 0) return pages;
        for (int32_t more = NextListPage(columns, *report, *condition, r, b); more;
             more = NextListPage(columns, *report, *condition, r, b)) {
            pages.push_back(See());
            if (pages.size() > 200) {
                ADD_FAILURE() << "the report does not end";
                break;
            }
            if (report->pageLevel >= 0) ++report->levels[report->pageLevel].current;
        }
        return pages;
    }

    std::vector<int32_t> StationsOf(const std::vector<PageSeen>& pages) {
        std::vector<int32_t> out;
        for (const PageSeen& p : pages) out.push_back(p.station);
        return out;
    }

    TempJob job;
    std::unique_ptr<OutPutList> list = std::make_unique<OutPutList>();
    std::unique_ptr<ListCondition> condition = std::make_unique<ListCondition>();
    std::unique_ptr<ListReport> report = std::make_unique<ListReport>();
    std::array<ListColumn, kListColumns> columns{};
    std::vector<ControlRecord> stations = std::vector<ControlRecord>(kStationArraySize);
};

TEST_F(Sequencing, DayPagesCutThePeriod) {
    struct Case {
        int days;
        std::vector<std::pair<DatePoint, DatePoint>> pages;
    } cases[] = {
        // 31 days at 7 a page: four whole weeks and the three days left.
        {7,
         {{D(2024, 3, 1), D(2024, 3, 7)},
          {D(2024, 3, 8), D(2024, 3, 14)},
          {D(2024, 3, 15), D(2024, 3, 21)},
          {D(2024, 3, 22), D(2024, 3, 28)},
          {D(2024, 3, 29), D(2024, 3, 31)}}},
        // One day a page: start and end are the same day.
        {1, {}},
        // No length of page: the whole period on one page.
        {0, {{D(2024, 3, 1), D(2024, 3, 31)}}},
        // Negative: the days of the start month, here all 31.
        {-1, {{D(2024, 3, 1), D(2024, 3, 31)}}},
    };
    for (const Case& c : cases) {
        Define(DefinitionText().Block(LoopBlock().Level(kPeriodLevel, 0, c.days)));
        std::vector<PageSeen> pages = Pages();
        if (c.days == 1) {
            ASSERT_EQ(pages.size(), 31u);
            EXPECT_EQ(pages[30].start, D(2024, 3, 31));
            EXPECT_EQ(pages[30].end, D(2024, 3, 31));
            continue;
        }
        ASSERT_EQ(pages.size(), c.pages.size()) << "days " << c.days;
        for (size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(pages[i].start, c.pages[i].first) << "days " << c.days << " page " << i;
            EXPECT_EQ(pages[i].end, c.pages[i].second) << "days " << c.days << " page " << i;
            EXPECT_EQ(pages[i].station, 11);  // without a column level, the first column
        }
    }
}

TEST_F(Sequencing, MonthPagesInLeapAndOtherYears) {
    Define(DefinitionText().Block(LoopBlock().Level(kPeriodLevel, 1)));
    for (int year : {2023, 2024}) {
        SetPeriod(D(year, 1, 15), D(year, 3, 10));
        std::vector<PageSeen> pages = Pages();
        ASSERT_EQ(pages.size(), 3u) << year;
        EXPECT_EQ(pages[0].start, D(year, 1, 15));
        EXPECT_EQ(pages[0].end, D(year, 1, 31));
        EXPECT_EQ(pages[1].start, D(year, 2, 1));
        EXPECT_EQ(pages[1].end, D(year, 2, year == 2024 ? 29 : 28));
        EXPECT_EQ(pages[2].start, D(year, 3, 1));
        EXPECT_EQ(pages[2].end, D(year, 3, 10));
    }
}

TEST_F(Sequencing, PeriodsThatDoNotExistGiveNoPage) {
    for (int kind : {0, 1}) {
        Define(DefinitionText().Block(LoopBlock().Level(kPeriodLevel, kind, 7)));
        SetPeriod(D(2024, 3, 10), D(2024, 2, 1));
        EXPECT_TRUE(Pages().empty()) << "reversed, kind " << kind;
        SetPeriod(D(2024, 13, 1), D(2024, 14, 1));
        EXPECT_TRUE(Pages().empty()) << "no such month, kind " << kind;
    }
}

TEST_F(Sequencing, ColumnLevelGivesAPagePerStation) {
    Define(DefinitionText().Block(LoopBlock().Level(kColumnLevel, 0)));
    EXPECT_EQ(StationsOf(Pages()), (std::vector<int32_t>{11, 12, 13}));
    // A place whose control file was not read has no station and no page; the
    // stations after it still have theirs.
    stations[1].loaded = -1;
    EXPECT_EQ(StationsOf(Pages()), (std::vector<int32_t>{11, 13}));
    stations[0].loaded = -1;
    EXPECT_EQ(StationsOf(Pages()), (std::vector<int32_t>{13}));
}

TEST_F(Sequencing, MonthPagesRepeatForEveryStation) {
    Define(DefinitionText().Block(LoopBlock().Level(kColumnLevel, 0).Level(kPeriodLevel, 1)));
    SetPeriod(D(2023, 1, 15), D(2023, 3, 10));
    std::vector<PageSeen> pages = Pages();
    ASSERT_EQ(pages.size(), 9u);
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].station, 11 + static_cast<int32_t>(i / 3)) << i;
        EXPECT_EQ(pages[i].start.month, 1 + static_cast<int32_t>(i % 3)) << i;
    }
    EXPECT_EQ(pages[8].end, D(2023, 3, 10));
    // A period inside one month: one page per station.
    SetPeriod(D(2023, 5, 2), D(2023, 5, 20));
    EXPECT_EQ(StationsOf(Pages()), (std::vector<int32_t>{11, 12, 13}));
}

TEST_F(Sequencing, PassFlagsChooseThePasses) {
    // Node 0: the two pass flags at condition values 5 and 6.
    DefinitionText d;
    d.Node(5, 1, 0, 2);
    LoopBlock block = LoopBlock().Level(kPassLevel, 1, 0).Level(kColumnLevel, 0);
    d.Block(block).Block(block);
    Define(d);
    Values()[5] = 1;
    Values()[6] = 0;
    EXPECT_EQ(Pages(0, 0).size(), 3u);
    EXPECT_EQ(list->passCount, 2);
    EXPECT_TRUE(Pages(0, 1).empty());
    Values()[5] = 0;
    Values()[6] = 1;
    EXPECT_TRUE(Pages(0, 0).empty());
    EXPECT_EQ(Pages(0, 1).size(), 3u);
}

TEST_F(Sequencing, PassWordChoosesTheLoopBlock) {
    // Block 0 pages per station, block 1 has the station level, which gives
    // no page; the pass word of the day period picks block 1.
    DefinitionText d;
    d.Block(LoopBlock().Level(kColumnLevel, 0)).Block(LoopBlock().Level(kStationLevel, 0));
    d.passWords = "1,0,0,0";
    Define(d);
    EXPECT_TRUE(Pages(0, 0).empty());
    EXPECT_EQ(Pages(1, 0).size(), 3u);  // month period, pass word 0
}

TEST_F(Sequencing, StepLevelValueSkipsTheColumnLevel) {
    // Three steps, all flagged; at step 2 (the level's kind) the page is not
    // one per station.
    DefinitionText d;
    d.Node(0, 1, 0, 3);
    d.Block(LoopBlock().Level(kStepLevel, 2, 0).Level(kColumnLevel, 0));
    Define(d);
    Values()[0] = Values()[1] = Values()[2] = 1;
    std::vector<PageSeen> pages = Pages();
    std::vector<std::pair<int32_t, int32_t>> seen;
    for (const PageSeen& p : pages) seen.emplace_back(p.step, p.station);
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{
                        {0, 11}, {0, 12}, {0, 13}, {1, 11}, {1, 12}, {1, 13}, {2, 11}}));
    // An unflagged step gives nothing.
    Values()[1] = 0;
    EXPECT_EQ(Pages().size(), 4u);
}

TEST_F(Sequencing, LevelsThatEndAtOnce) {
    struct Case {
        const char* what;
        LoopBlock block;
        size_t pages;
    } cases[] = {
        {"no active level: one page, not endless ones", LoopBlock(), 1},
        {"the station level has nothing to step", LoopBlock().Level(kStationLevel, 0), 0},
        {"an item level over no items", LoopBlock().Level(kItemLevel, 0), 0},
        {"a period level of an unknown kind", LoopBlock().Level(kPeriodLevel, 4), 0},
    };
    for (const Case& c : cases) {
        Define(DefinitionText().Block(c.block));
        EXPECT_EQ(Pages().size(), c.pages) << c.what;
    }
}

TEST_F(Sequencing, SelectionTableHoldsTenValues) {
    DefinitionText d;
    d.List({21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32});
    d.Block(LoopBlock().Level(kSelectionLevel, 1, 0));
    Define(d);
    std::vector<PageSeen> pages = Pages();
    ASSERT_EQ(pages.size(), 10u);
    for (size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i].selection, 21 + static_cast<int32_t>(i));
}

TEST_F(Sequencing, FlaggedSelectionAndItemLevels) {
    // Node 0 flags selection positions at values 10 to 12 over list 0; the
    // items come from list 1 through the item axis.
    DefinitionText d;
    d.Node(10, 1, 0, 3, 0, 0);
    d.List({7, 8, 9});
    d.List({4, 12, 13});
    d.Block(LoopBlock().Level(kSelectionLevel, 3, 0).Level(kItemLevel, 0).Axis(kItemAxis, 0, 1));
    Define(d);
    Values()[10] = 1;
    Values()[11] = 0;
    Values()[12] = 1;
    std::vector<std::pair<int32_t, int32_t>> seen;
    for (const PageSeen& p : Pages()) seen.emplace_back(p.selection, p.item);
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{7, 4}, {7, 12}, {7, 13}, {9, 4}, {9, 12}, {9, 13}}));
    EXPECT_EQ(columns[0].itemCount, 3);
    EXPECT_EQ(columns[2].itemList, report->items);
}

TEST_F(Sequencing, ItemLevelOverListsOfItems) {
    // List 0 names lists 1 and 2: each page takes one of them whole as the
    // columns' item list, both for every station (the column level is the
    // outer one).
    DefinitionText d;
    d.List({1, 2});
    d.List({4, 12});
    d.List({13});
    d.Block(LoopBlock().Level(kItemLevel, 2, 0).Level(kColumnLevel, 0));
    Define(d);
    ASSERT_EQ(Setup(), 3);
    std::vector<std::vector<int32_t>> lists;
    for (int32_t more = NextListPage(columns, *report, *condition, 0, 0); more && lists.size() < 20;
         more = NextListPage(columns, *report, *condition, 0, 0)) {
        const ListColumn& c = columns[2];
        lists.emplace_back(c.itemList, c.itemList + c.itemCount);
        EXPECT_EQ(c.currentItem, c.itemList[0]);
        ++report->levels[report->pageLevel].current;
    }
    const std::vector<int32_t> first = {4, 12}, second = {13};
    EXPECT_EQ(lists, (std::vector<std::vector<int32_t>>{first, second, first, second, first, second}));
}

TEST_F(Sequencing, StationListAxisMakesItsOwnSet) {
    // List 0 names places 2 and 0: the report's columns are those stations.
    DefinitionText d;
    d.List({2, 0});
    d.Block(LoopBlock().Level(kColumnLevel, 0).Axis(kStationListAxis, 0, 0));
    Define(d);
    EXPECT_EQ(StationsOf(Pages()), (std::vector<int32_t>{13, 11}));
    // The set lands after the list options' sets...
    EXPECT_EQ(list->sets[3].count, 2);
    EXPECT_EQ(list->sets[3].station[0], 2);
    // ...or, past the ten sets, in a set of its own.
    list->stationSetCount = kStationSets;
    const OutPutList before = *list;
    EXPECT_EQ(StationsOf(Pages()), (std::vector<int32_t>{13, 11}));
    EXPECT_EQ(*list, before);
}

TEST_F(Sequencing, StationSetAxisTakesTheReportsSet) {
    list->sets[1].count = 1;
    list->sets[1].station[0] = 2;
    list->sets[2].count = 2;
    list->sets[2].station[0] = 1;
    list->sets[2].station[1] = 0;
    list->sets[2].point[1] = 2;
    Define(DefinitionText().Block(LoopBlock().Level(kColumnLevel, 0).Axis(kStationSetAxis, 1)));
    condition->blocks[0].stationSet = 2;
    EXPECT_EQ(StationsOf(Pages()), (std::vector<int32_t>{12, 11}));
    EXPECT_EQ(columns[0].noiseGroup, 0);
    EXPECT_EQ(columns[1].noiseGroup, 2);
    condition->blocks[0].stationSet = -1;  // no set of its own: set 1
    EXPECT_EQ(StationsOf(Pages()), (std::vector<int32_t>{13}));
    condition->blocks[0].stationSet = 40;  // no such set: nothing to print
    EXPECT_EQ(Setup(), 0);
}

TEST_F(Sequencing, LayoutAxisPicksThePageLayout) {
    // Layout per selection position: position 0 uses layout 1, position 1
    // layout 0, position 2 a layout the definition does not have.
    DefinitionText d;
    d.List({5, 6, 7});
    d.List({1, 0, 9});
    d.Layout(0, 3, 0, {"a0"});
    d.Layout(2, 4, 1, {"b0", "b1"});
    d.Block(LoopBlock().Level(kSelectionLevel, 1, 0).Axis(kLayoutAxis, 1, 1));
    Define(d);
    std::vector<PageSeen> pages = Pages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].layout, 1);
    EXPECT_EQ(pages[1].layout, 0);
    EXPECT_EQ(pages[2].layout, 9);
    // The columns point at the first name of the page's layout.
    ASSERT_EQ(Setup(), 3);
    ASSERT_NE(NextListPage(columns, *report, *condition, 0, 0), 0);
    ASSERT_EQ(columns[1].layoutNameCount, 2);
    EXPECT_STREQ(columns[1].layoutNames[0], "b0");
    EXPECT_STREQ(columns[1].layoutNames[1], "b1");
    EXPECT_EQ(report->layouts[1].slot, 2);
    EXPECT_EQ(report->orientation[1], 1);
}

TEST_F(Sequencing, ColumnsCarryPeriodConditionsAndStation) {
    list->dataKind = 2;
    condition->calmSpeed = 0.4;
    stations[0].noiseEnvironmentalStandard = 3;
    stations[0].noiseRequestLimit = 4;
    stations[0].lowFrequencyManagementTarget = 5;
    stations[0].vibrationRequestLimit = 6;
    stations[0].waterEnvironmentalStandard = 7;
    list->groupValues[0] = 1;
    SetPeriod(D(2024, 5, 1), D(2024, 5, 31), 1);
    // Axis 6 of kind 1 over node 0: a 0 at value 20 switches off the
    // vibration class's second word, a 1 at value 21 keeps the water class.
    DefinitionText d;
    d.Node(20, 1, 0, 2);
    d.Block(LoopBlock().Axis(kLimitAxis, 1, 0));
    Define(d);
    Values()[21] = 1;
    ASSERT_EQ(Setup(1), 3);
    const ListColumn& c = columns[0];
    EXPECT_EQ(c.station, 11);
    EXPECT_EQ(c.control, &stations[0]);
    EXPECT_EQ(c.columnCount, 3);
    EXPECT_EQ(c.periodType, 1);
    EXPECT_EQ(c.kind, 2);
    EXPECT_EQ(c.category, 1);
    EXPECT_EQ(c.start, D(2024, 5, 1));
    EXPECT_EQ(c.end, D(2024, 5, 31));
    EXPECT_DOUBLE_EQ(c.calmSpeed, 0.4);
    EXPECT_EQ(c.weatherFilter, &condition->filter);
    EXPECT_EQ(c.speedClasses, condition->speedClasses);
    EXPECT_EQ((std::array{c.noiseClass[0], c.noiseClass[1]}), (std::array{3, 4}));
    EXPECT_EQ((std::array{c.lowFrequencyClass[0], c.lowFrequencyClass[1]}), (std::array{-1, 5}));
    EXPECT_EQ((std::array{c.vibrationClass[0], c.vibrationClass[1]}), (std::array{-1, -999}));
    EXPECT_EQ(c.waterClass, 7);
    EXPECT_EQ(c.limitPairs[4][1], -999);
    EXPECT_EQ(c.workAreas[0], report->workAreas[0]);
    EXPECT_EQ(c.bandStarts, report->workAreas[0]);
    EXPECT_EQ(c.loopLevels, report->levels);
    EXPECT_EQ(columns[3].station, -1);  // past the set
}

TEST_F(Sequencing, NoiseWindowOfTheHourWindow) {
    struct Case {
        int32_t start, end;
        int32_t wantStart, wantEnd;
    } cases[] = {
        {22, 6, 22, 6},   // as given
        {6, 30, 6, 23},   // an end past the day becomes 23
        {-1, 6, 0, 23},   // switched off: the whole day
        {24, 24, 0, 23},  // a start past the day: the whole day
    };
    for (const Case& c : cases) {
        condition->hourWindow[0] = c.start;
        condition->hourWindow[1] = c.end;
        ListColumn column;
        FillListColumn(column, *list, *condition, stations.data(), 0, list->sets[0], 0, 0);
        EXPECT_EQ(column.noiseWindow[0], c.wantStart) << c.start << "," << c.end;
        EXPECT_EQ(column.noiseWindow[1], c.wantEnd) << c.start << "," << c.end;
    }
    // A period type outside 0 to 3 leaves the column cleared.
    ListColumn column;
    column.kind = 9;
    FillListColumn(column, *list, *condition, stations.data(), 4, list->sets[0], 0, 0);
    EXPECT_EQ(column.kind, 0);
    EXPECT_EQ(column.station, -1);
    EXPECT_EQ(column.control, nullptr);
}

// road.tbt's header: noise pairs (1, 1) and (-1, 2); vibration pair (3, 4);
// low-frequency pair (-1, 5).
const char* const kRoadHeader = "road title\r\nsecond title\r\n   2,1,1,-1,2\r\n   1,3,4\r\n   1,-1,5\r\n";

class ColumnLimits : public Sequencing {
protected:
    void SetUp() override {
        Sequencing::SetUp();
        job.Put("road.tbt", kRoadHeader);
        ControlRecord& s = stations[0];
        s.noiseEnvironmentalStandard = 7;
        s.noiseRequestLimit = 8;
        s.noiseRegulationStandard1 = 9;
        s.vibrationRequestLimit = 21;
        s.lowFrequencyManagementTarget = 31;
        columns[0].columnCount = 1;
        columns[0].control = &s;
    }
    // noise class, low-frequency class, vibration class (two words each).
    std::array<int32_t, 6> Words() const {
        const ListColumn& c = columns[0];
        return {c.noiseClass[0],        c.noiseClass[1],     c.lowFrequencyClass[0],
                c.lowFrequencyClass[1], c.vibrationClass[0], c.vibrationClass[1]};
    }
};

TEST_F(ColumnLimits, StandardsByKindAndIndex) {
    constexpr int32_t N = -999;  // switched off by the first call
    struct Case {
        int32_t kind, index;
        std::array<int32_t, 2> flags;
        std::array<int32_t, 6> words;
    } cases[] = {
        // Section 0: the environmental standard and the request limit; the
        // vibration and low-frequency limits of section 0 in every kind.
        {0, 0, {0, 0}, {7, 8, N, 31, N, 21}},
        // Section 1: noise pair 1 has only a second block, so only the
        // second word (regulation standard 1); no vibration section 1.
        {0, 1, {0, 0}, {N, 9, N, N, N, N}},
        // Kind 2: flag 0 off leaves the environmental standard out.
        {2, 0, {0, 1}, {N, 8, N, 31, N, 21}},
        // Kind 3 sets the first words of sections that have a first block to 0.
        {3, 0, {0, 0}, {7, 8, N, 31, 0, 21}},
        {3, 1, {0, 0}, {N, 9, N, N, N, N}},
        // Kind 5: as kind 2 at section 0, with flag 1 off now.
        {5, 0, {1, 0}, {7, N, N, 31, 0, 21}},
    };
    for (const Case& c : cases) {
        SetColumnLimits(columns, -1, c.index, c.flags.data(), 2);
        EXPECT_EQ(Words(), (std::array<int32_t, 6>{N, N, N, N, N, N}));
        EXPECT_EQ(columns[0].section, c.index);
        SetColumnLimits(columns, c.kind, c.index, c.flags.data(), 2);
        EXPECT_EQ(Words(), c.words) << "kind " << c.kind << " index " << c.index;
    }
}

TEST_F(ColumnLimits, LimitLevelSetsThePagesStandards) {
    // Axis 6 of kind 10 drives the limit level (kind 0) over node 0: limit
    // flags at values 30 to 32, of which 0 and 1 are set.
    DefinitionText d;
    d.Node(30, 1, 0, 3);
    d.Block(LoopBlock().Axis(kLimitAxis, 10, 0));
    Define(d);
    Values()[30] = Values()[31] = 1;
    ASSERT_EQ(Setup(), 3);
    EXPECT_EQ(report->levels[kLimitLevel].kind, 0);
    ASSERT_NE(NextListPage(columns, *report, *condition, 0, 0), 0);
    EXPECT_EQ(columns[0].section, 0);
    EXPECT_EQ(Words(), (std::array<int32_t, 6>{7, 8, -999, 31, -999, 21}));
    ++report->levels[report->pageLevel].current;
    ASSERT_NE(NextListPage(columns, *report, *condition, 0, 0), 0);
    EXPECT_EQ(columns[0].section, 1);
    EXPECT_EQ(Words(), (std::array<int32_t, 6>{-999, 9, -999, -999, -999, -999}));
    ++report->levels[report->pageLevel].current;
    EXPECT_EQ(NextListPage(columns, *report, *condition, 0, 0), 0);
}

}  // namespace
}  // namespace tovrin

// The listing job driver through PrintOutJob: pages per report, the result
// codes of every set-up check, cancel from the host's pump, calculation mode
// over the caller's arrays, and the dispatch of a page to its builder.
#include "run/list_job_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dates.h"
#include "day_blocks.h"
#include "draw/draw_file.h"
#include "draw/draw_primitives.h"
#include "job/engine_text.h"
#include "file_resolver.h"
#include "draw/list_page.h"
#include "testing/listing_test_support.h"
#include "job/page_dispatch.h"
#include "job/report_setup.h"
#include "layout/layout_interpreter.h"
#include "literals.h"
#include "testing/report_test_support.h"
#include "station_control.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

// The list options as the report program writes them.
struct ListOptions {
    // Four start and end pairs in the order of an entry's four run flags: flag i runs the report
    // over periods[2 * i] to periods[2 * i + 1]. Flag 3, the free period, therefore takes elements
    // 6 and 7.
    std::array<DatePoint, 8> periods{};
    int dataKind = 2;
    std::array<int, kReportGroups> groupValue{};
    std::array<int, kReportGroups> entryCount{};
    // Flat over the groups: entry e of group g is element kGroupEntries * g + e, so run[1] is the
    // second entry of group 0. A flag at or past the group's entryCount is written but not counted
    // by the job.
    std::array<std::array<int, 4>, kReportEntries> run{};
    // Places count from 0 and are not station numbers: in the fixture, places 0 and 1 are stations
    // 1 and 2. Text writes sets.size() - 1, so the vector must keep at least one set, even if that
    // set is empty.
    std::vector<std::vector<int>> sets{{0, 1}};  // station places of sets 0, 1, ...

    // The reader goes by line position, so the order and the number of lines matter: eight dates,
    // the fixed lines, the data kind, the groups with their entries, then the station sets.
    std::string Text() const {
        std::vector<std::string> l;
        for (const DatePoint& d : periods)
            l.push_back(std::to_string(d.year) + "," + std::to_string(d.month) + "," + std::to_string(d.day));
        l.insert(l.end(), {"-1,-1", "0.4", "0,1,2,3,4,6,8", "0,-1,-1,0", "0,-1,-1,0", "0,-1,-1,0"});
        l.push_back(std::to_string(dataKind));
        // Starts with one value and appends from i = 1, which gives exactly kConditionValues
        // values and no trailing comma.
        std::string zeros = "0";
        for (int i = 1; i < kConditionValues; ++i) zeros += ",0";
        for (int g = 0; g < kReportGroups; ++g) {
            l.push_back(std::to_string(groupValue[g]) + "," + std::to_string(entryCount[g]));
            // Writes three lines for each of the kGroupEntries entries, used or not, so that the
            // next group starts at a fixed distance whatever entryCount says.
            for (int e = 0; e < kGroupEntries; ++e) {
                const auto& f = run[static_cast<size_t>(kGroupEntries * g + e)];
                l.push_back(std::to_string(f[0]) + "," + std::to_string(f[1]) + "," + std::to_string(f[2]) + "," +
                            std::to_string(f[3]));
                l.push_back("0");
                l.push_back(zeros);
            }
        }
        // The number of the last set, not the count of sets: the default single set writes 0.
        l.push_back(std::to_string(sets.size() - 1));
        for (const std::vector<int>& set : sets) {
            std::string line = std::to_string(set.size());
            // Pads the line to kSetStations pairs of a place and a 0, so its length does not
            // depend on the set. {0, 1} gives "2,0,0,1,0" and then "0,0" pairs; an empty set gives
            // the count 0 and nothing but zero pairs.
            for (int c = 0; c < kSetStations; ++c)
                line += "," + std::to_string(c < static_cast<int>(set.size()) ? set[static_cast<size_t>(c)] : 0) + ",0";
            l.push_back(line);
        }
        l.push_back("0");
        return JoinLines(l);
    }
};

// Writes one report line per definition, in the given order. Entry numbers follow that order: with
// {"DEFA", "DEFB"}, entry 0 of the group runs DEFA and entry 1 runs DEFB.
std::string Menu(const std::vector<std::string>& definitions) {
    std::vector<std::string> l = {"\"caption\"", "\"short\"", "-9999"};
    for (const std::string& d : definitions) l.push_back("\"report\",1,1,0,0,0,0,\"" + d + "\"");
    l.insert(l.end(), {"-9999", "0"});
    return JoinLines(l);
}

// Writes the control file that makes the station exist for the job. The path is resolved in the
// current job's folder and dereferenced unchecked, so a TempJob must already be alive.
void WriteStation(int32_t number) {
    ControlRecord r;
    r.version = 2.0;
    r.startYear = 2020;
    r.startMonth = 4;
    r.startDay = 1;
    r.stationNumber = number;
    WriteBytes(*ControlFilePath(number), FormatStationControl(r));
}

// A job of one air report (group 0, entry 0, definition "DEF") of the day
// period over stations 1 and 2, a page per station on layout "lay".
struct FixtureJob {
    // Declared first, so the work folder exists before the constructor body writes into it and
    // goes last on destruction.
    TempJob job;
    ListOptions options;
    // Run writes List.opt itself just before the call, so deleting the file beforehand would have
    // no effect; a test of the missing file clears this flag instead.
    bool writeOptions = true;
    DefinitionText definition;

    FixtureJob() {
        // The pairs are the day 1 March 2024, the month of March 2024, the year from April 2023 to
        // March 2024, and the free period of 10 to 13 May 2024.
        options.periods = {DatePoint{2024, 3, 1},  DatePoint{2024, 3, 1}, DatePoint{2024, 3, 1},
                           DatePoint{2024, 3, 31}, DatePoint{2023, 4, 1}, DatePoint{2024, 3, 31},
                           DatePoint{2024, 5, 10}, DatePoint{2024, 5, 13}};
        // An arbitrary value that can be recognised again: it comes back as the last field of the
        // page's *ListingName line.
        options.groupValue[0] = 5;
        options.entryCount[0] = 1;
        options.run[0] = {1, 0, 0, 0};
        definition.Layout(0, 0, 0, {"lay"}).Block(LoopBlock().Level(kColumnLevel, 0));
        // The set-up checks just open and close these files, so one line of filler is enough. A
        // test that reads the layout has to put a real one in place.
        for (const char* table : {"road.tbt", "item.tbt", "Time.tbt", "Calender.tbt", "Scale.opt", "lay.fmt"})
            job.Put(table, "x\r\n");
        job.Put("Menu1.SCW", Menu({"DEF"}));
        WriteStation(1);
        WriteStation(2);
    }

    fs::path Path(const std::string& name) const { return job.dir() / name; }
    bool Exists(const std::string& name) const { return fs::exists(Path(name)); }
    void Remove(const std::string& name) const { fs::remove(Path(name)); }

    // Runs the job in report mode. The options and the definition are written here and not in the
    // constructor, so whatever a test changes in them up to this call takes effect, and a second
    // Run writes them again.
    int32_t Run() {
        if (writeOptions) job.Put("List.opt", options.Text());
        job.Put("DEF.scw", definition.Text());
        // Report mode computes nothing from the caller's arrays, so single dummy values stand in
        // for them. The null path makes the job take List.opt from its work folder.
        int16_t placeholder = 0;
        double result = 0.0;
        return PrintOutJob(0, 0, &placeholder, &placeholder, &result, nullptr);
    }
};

// A builder of slot 0, report 0 for the life of the object.
class InstalledBuilder {
public:
    // Remembers the row's present builder and puts the given one in its place. The slot and report
    // must have a row, since BuilderRow's result is dereferenced at once.
    explicit InstalledBuilder(PageBuilder builder, int32_t slot = 0, int32_t report = 0)
        : row_(BuilderRow(slot, report)), saved_(*row_) {
        *row_ = builder;
    }
    ~InstalledBuilder() { *row_ = saved_; }
    // A copy would write the saved builder back a second time, perhaps over one installed in
    // between.
    InstalledBuilder(const InstalledBuilder&) = delete;
    InstalledBuilder& operator=(const InstalledBuilder&) = delete;

private:
    // Must stay declared before saved_, which is initialised from *row_; members are initialised
    // in the order of declaration.
    PageBuilder* row_;
    PageBuilder saved_;
};

// A builder receives nothing but the page's arguments, so it reports back through globals. The
// list outlives a test, and each test that compares it has to clear it before the run.
std::vector<int32_t> g_stationsDrawn;

// Draws one line of text, so the page is kept.
void DrawingBuilder(const PageArguments& a) {
    g_stationsDrawn.push_back(a.current->station);
    PutText(10.0, 10.0, 1, "page", 0);
    EndListPage(*a.current);
}

// Collects the library's messages while it lives.
class Messages {
public:
    // Hands its own address to the library as the callback's context, which is why the object
    // cannot be copied. The destructor clears the callbacks instead of restoring earlier ones, so
    // it must not be nested with other callbacks.
    Messages() { SetHostCallbacks(&Messages::Record, nullptr, this); }
    ~Messages() { SetHostCallbacks(nullptr, nullptr, nullptr); }
    Messages(const Messages&) = delete;
    Messages& operator=(const Messages&) = delete;
    std::vector<std::string> texts;

private:
    static int32_t Record(const char* text, const char*, int32_t, void* self) {
        // Copies the text, so it can still be examined after the callback has returned.
        static_cast<Messages*>(self)->texts.push_back(text);
        return 0;
    }
};

TEST(ListingJob, WritesAPagePerStation) {
    FixtureJob f;
    // Number 3 is past the two pages this job keeps, so no new page can replace the file; it
    // disappears only if the job clears old pages.
    f.job.Put("lbp00003", "a page of the previous job\r\n");
    InstalledBuilder builder(DrawingBuilder);
    g_stationsDrawn.clear();
    ASSERT_EQ(f.Run(), 0);
    EXPECT_EQ(g_stationsDrawn, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(f.Exists("lbp00001"));
    EXPECT_TRUE(f.Exists("lbp00002"));
    EXPECT_FALSE(f.Exists("lbp00003"));  // the old page went, the empty last one too
    std::vector<std::string> lines = SplitLines(ReadBytes(f.Path("lbp00002")));
    ASSERT_GE(lines.size(), 2u);
    // Slot, report number and the group's value.
    EXPECT_EQ(lines[1], "*ListingName        ,0,0,5");
    // One output was flagged and one was finished. Both figures count outputs and not pages: two
    // pages were made here.
    EXPECT_EQ(ProgressStatus(), 1);
    EXPECT_EQ(OutPutListMax(), 1);
    // The job leaves no mode behind it.
    EXPECT_FALSE(ListJob().useCalc);
    EXPECT_FALSE(DrawWriter().noDraw);
    EXPECT_EQ(StatusMode(), TruncToInt32(State().job.mode));
}

// A page that finds no builder is no error: the job runs to its end with code 0 and leaves no page
// file.
TEST(ListingJob, PagesWithoutABuilderAreDropped) {
    struct Case {
        const char* what;
        int slot;
        bool installed;
    } cases[] = {
        {"report 0 of slot 0 has no builder yet", 0, false},
        {"slot 3 has no reports", 3, true},
        {"slot 1 has no reports", 1, true},
        {"a slot outside the table", 9, true},
        {"a negative slot", -2, true},
    };
    for (const Case& c : cases) {
        FixtureJob f;
        f.definition = DefinitionText();
        f.definition.Layout(c.slot, 0, 0, {"lay"}).Block(LoopBlock().Level(kColumnLevel, 0));
        std::optional<InstalledBuilder> builder;
        // The builder always goes into slot 0, report 0, whatever slot the case names. If a bad
        // slot number were led to slot 0, the stations it draws would show up in g_stationsDrawn.
        if (c.installed) builder.emplace(DrawingBuilder);
        g_stationsDrawn.clear();
        EXPECT_EQ(f.Run(), 0) << c.what;
        EXPECT_TRUE(g_stationsDrawn.empty()) << c.what;
        EXPECT_FALSE(f.Exists("lbp00001")) << c.what;
    }
}

// Also pins down where the old pages are deleted: after the checks of options, stations, flags and
// menu, which leave them in place, and before the checks of the tables and the layout, which find
// them gone already.
TEST(ListingJob, ResultCodesOfTheChecks) {
    struct Case {
        const char* what;
        // Applied between the fixture's construction and Run. It can remove files the constructor
        // wrote, but must change options and definition through their fields, because Run writes
        // those files anew.
        std::function<void(FixtureJob&)> change;
        int32_t code;
        bool oldPageKept;
        // Empty where the case makes no claim about messages.
        const char* announced;  // the file named by "File Not Found :"
    } cases[] = {
        {"no list options", [](FixtureJob& f) { f.writeOptions = false; }, 32, true, ""},
        {"no station control file",
         [](FixtureJob& f) {
             f.Remove("CONTROL.01");
             f.Remove("CONTROL.02");
         },
         21, true, ""},
        {"station set 0 empty", [](FixtureJob& f) { f.options.sets = {{}}; }, 12, true, ""},
        {"no run flag",
         [](FixtureJob& f) {
             f.options.run[0] = {0, 0, 0, 0};
         },
         15, true, ""},
        {"run flags of 2 do not count",
         [](FixtureJob& f) {
             f.options.run[0] = {2, 2, 0, 0};
         },
         15, true, ""},
        {"a flag past the entry count", [](FixtureJob& f) { f.options.entryCount[0] = 0; }, 15, true, ""},
        {"no report menu at all", [](FixtureJob& f) { f.Remove("Menu1.SCW"); }, 39, true, ""},
        {"road.tbt", [](FixtureJob& f) { f.Remove("road.tbt"); }, 35, false, "road.tbt"},
        {"item.tbt", [](FixtureJob& f) { f.Remove("item.tbt"); }, 34, false, "item.tbt"},
        {"time.tbt", [](FixtureJob& f) { f.Remove("Time.tbt"); }, 33, false, "time.tbt"},
        {"calender.tbt", [](FixtureJob& f) { f.Remove("Calender.tbt"); }, 37, false, "calender.tbt"},
        {"Scale.opt", [](FixtureJob& f) { f.Remove("Scale.opt"); }, 38, false, "Scale.opt"},
        {"road before item",
         [](FixtureJob& f) {
             // With both files gone, the code and the notice must name road.tbt: the checks stop
             // at the first missing file, so a single message is sent.
             f.Remove("item.tbt");
             f.Remove("road.tbt");
         },
         35, false, "road.tbt"},
        {"the page's layout", [](FixtureJob& f) { f.Remove("lay.fmt"); }, 31, false, "lay.fmt"},
    };
    for (const Case& c : cases) {
        FixtureJob f;
        f.job.Put("lbp00001", "a page of the previous job\r\n");
        c.change(f);
        InstalledBuilder builder(DrawingBuilder);
        Messages messages;
        EXPECT_EQ(f.Run(), c.code) << c.what;
        EXPECT_EQ(f.Exists("lbp00001"), c.oldPageKept) << c.what;
        if (*c.announced) {
            ASSERT_EQ(messages.texts.size(), 1u) << c.what;
            // rfind with start position 0 can match only at the beginning, so this tests for a
            // prefix.
            EXPECT_EQ(messages.texts[0].rfind("File Not Found :", 0), 0u) << c.what;
            EXPECT_NE(messages.texts[0].find(c.announced), std::string::npos) << c.what;
        }
    }
}

// Draws a text, then runs section 1 of the page's layout.
void LayoutBuilder(const PageArguments& a) {
    // Drawn before the layout runs, so that the page already has content if the layout is refused
    // halfway.
    PutText(10.0, 10.0, 1, "page", 0);
    RunFmtSection(0, 0, 1, std::span<ListColumn>(a.current, 1), LayoutRecords{}, {}, {});
    EndListPage(*a.current);
}

// The blocking folder has a child "x" because an empty folder could be removed by an ordinary
// delete, and the page would then be written after all.
TEST(ListingJob, APageThatCannotBeWrittenEndsTheJob) {
    FixtureJob f;
    // A folder where the first page file would go: the page cannot be put
    // in its place, as on a full disk or a folder that refuses writes.
    fs::create_directories(f.Path("lbp00001") / "x");
    InstalledBuilder builder(DrawingBuilder);
    g_stationsDrawn.clear();
    EXPECT_EQ(f.Run(), kJobPageNotWritten);
    EXPECT_EQ(g_stationsDrawn, (std::vector<int32_t>{1})) << "no further page after the failed one";
    EXPECT_FALSE(f.Exists("lbp00002"));
    // Pages are built under a temporary name starting with ".lbp" before they take their final
    // name; a failed move must not leave such a file behind.
    for (const auto& e : fs::directory_iterator(f.job.dir()))
        EXPECT_NE(e.path().filename().string().rfind(".lbp", 0), 0u) << "a temporary page was left";
}

TEST(ListingJob, PagesStopAtTheJobsLimit) {
    FixtureJob f;
    InstalledBuilder builder(DrawingBuilder);
    // The limit belongs to the writer shared by all tests. This catches a test that changed it and
    // did not put it back.
    ASSERT_EQ(DrawWriter().pageLimit, kMaxJobPages);
    DrawWriter().pageLimit = 1;
    const int32_t result = f.Run();
    // Put back before the checks, so the next test finds the normal limit whatever they show. With
    // a limit of 1, the first station's page is kept and the second ends the job.
    DrawWriter().pageLimit = kMaxJobPages;
    EXPECT_EQ(result, kJobTooManyPages);
    EXPECT_TRUE(f.Exists("lbp00001"));
    EXPECT_FALSE(f.Exists("lbp00002"));
}

// The job counts a period's pages before drawing. 15 January to 1 April touches four months and so
// needs four pages, which a limit of 3 refuses; 1 to 7 May in steps of two days also needs four,
// the last holding just 7 May.
TEST(ListingJob, APeriodOfMorePagesThanTheJobMayMakeIsRefusedAtOnce) {
    struct Case {
        const char* what;
        int kind;    // the period level: 0 pages of `second` days, 1 a page a month
        // Days per page when kind is 0, where 0 puts the whole period on one page. The monthly
        // cases leave it 0.
        int second;
        DatePoint start, end;
        int32_t limit;
        int32_t pages;  // the pages made; -1: refused before the first
    } cases[] = {
        {"a page a month over years 1 to 9999", 1, 0, {1, 1, 1}, {9999, 12, 31}, kMaxJobPages, -1},
        {"a page a day over years 1 to 9999", 0, 1, {1, 1, 1}, {9999, 12, 31}, kMaxJobPages, -1},
        {"a page a month, fewer months than the limit", 1, 0, {2024, 1, 1}, {2024, 3, 31}, 4, 3},
        {"a page a month, one month more than the limit", 1, 0, {2024, 1, 15}, {2024, 4, 1}, 3, -1},
        {"pages of two days, fewer pages than the limit", 0, 2, {2024, 5, 1}, {2024, 5, 6}, 4, 3},
        {"pages of two days, one day more than the limit", 0, 2, {2024, 5, 1}, {2024, 5, 7}, 3, -1},
        {"the whole period on one page", 0, 0, {1, 1, 1}, {9999, 12, 31}, kMaxJobPages, 1},
    };
    for (const Case& c : cases) {
        FixtureJob f;
        // Leaves flag 3 alone set, so the job takes its dates from periods[6] and periods[7],
        // which the case fills in next.
        f.options.run[0] = {0, 0, 0, 1};  // the free period
        f.options.periods[6] = c.start;
        f.options.periods[7] = c.end;
        // One station, so that the number of pages drawn equals the number of pages of the period.
        f.options.sets = {{0}};
        f.definition = DefinitionText();
        f.definition.Layout(0, 0, 0, {"lay"})
            .Block(LoopBlock().Level(kColumnLevel, 0).Level(kPeriodLevel, c.kind, c.second));
        InstalledBuilder builder(DrawingBuilder);
        g_stationsDrawn.clear();
        DrawWriter().pageLimit = c.limit;
        int32_t result = 0;
        std::vector<std::string> told;
        const auto start = std::chrono::steady_clock::now();
        {
            Messages messages;
            result = f.Run();
            // Copied out because messages ends with this block, which also takes its callback off
            // the library before the checks.
            told = messages.texts;
        }
        // Has to come before the checks: a failing ASSERT leaves the test at once and would pass
        // the small limit on to the tests after it.
        DrawWriter().pageLimit = kMaxJobPages;
        if (c.pages < 0) {
            EXPECT_EQ(result, kJobReportTooLarge) << c.what;
            EXPECT_TRUE(g_stationsDrawn.empty()) << c.what;
            EXPECT_FALSE(f.Exists("lbp00001")) << c.what;
            ASSERT_EQ(told.size(), 1u) << c.what;
            // The library sends its text in code page 932, so the expected wording is converted
            // before the search.
            EXPECT_NE(told[0].find(lit::Cp932(lit::kPeriodTooManyPages)), std::string::npos) << c.what;
            EXPECT_NE(told[0].find(std::to_string(c.limit)), std::string::npos) << c.what;
            // A generous bound that tells counting from walking: years 1 to 9999 have 119,988
            // months and more than 3.6 million days, and the refusal must not step through them
            // page by page.
            EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 10.0)
                << c.what;
        } else {
            EXPECT_EQ(result, 0) << c.what;
            EXPECT_EQ(g_stationsDrawn.size(), static_cast<size_t>(c.pages)) << c.what;
            EXPECT_TRUE(told.empty()) << c.what;
        }
    }
}

// Station 1's page runs into the layout's line limit. The job must end with the layout's own code
// and one notice naming the file, and must not leave the part already drawn.
TEST(ListingJob, ARunawayLayoutIsRefusedWithItsOwnCodeAndNamed) {
    FixtureJob f;
    f.definition = DefinitionText();
    f.definition.Layout(0, 0, 0, {"runaway"}).Block(LoopBlock().Level(kColumnLevel, 0));
    fs::copy_file(FixtureDir() / "runaway.fmt", f.Path("runaway.fmt"));
    InstalledBuilder builder(LayoutBuilder);
    std::vector<std::string> told;
    // Uses its own callback because Messages drops the flags, and here only notices marked as a
    // damaged file are to be counted.
    SetHostCallbacks(
        [](const char* text, const char*, int32_t flags, void* context) {
            if (flags & TOVRIN_MB_DAMAGED_FILE) static_cast<std::vector<std::string>*>(context)->push_back(text);
            return 0;
        },
        nullptr, &told);
    const auto start = std::chrono::steady_clock::now();
    // Not "the layout file is not found": it is there and was refused.
    EXPECT_EQ(f.Run(), kJobLayoutTooLong);
    // The callback holds the address of the local told, so it is removed before an ASSERT can
    // leave the test.
    SetHostCallbacks(nullptr, nullptr, nullptr);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind("File Damaged :", 0), 0u) << told[0];
    EXPECT_NE(told[0].find("runaway.fmt"), std::string::npos) << told[0];
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 20.0);
    EXPECT_FALSE(f.Exists("lbp00001")) << "the half-drawn page is not left";
    // The same job on a layout that ends runs whole.
    f.job.Put("runaway.fmt", "=0 1\r\n*T\r\n0,0,0,x\r\n");
    // Runs in the same folder after the refusal, which shows that the refusal does not carry over
    // into the next job. The second page proves that both stations were drawn.
    EXPECT_EQ(f.Run(), 0);
    EXPECT_TRUE(f.Exists("lbp00002"));
}

// A cancel does not cut a page short: the open page is finished and kept, and the job ends with -1
// before the next.
TEST(ListingJob, CancelFromThePumpEndsAfterThePage) {
    FixtureJob f;
    InstalledBuilder builder(DrawingBuilder);
    int pumps = 0;
    // The pump runs the host's events; a Cancel button pressed while the
    // first page is open.
    SetHostCallbacks(
        nullptr,
        [](void* count) {
            ++*static_cast<int*>(count);
            // Waits for an open page because a cancel during set-up is cleared by the job and
            // would not end it.
            if (DrawWriter().page.active) MirovantCancel();
        },
        &pumps);
    const int32_t result = f.Run();
    SetHostCallbacks(nullptr, nullptr, nullptr);
    EXPECT_EQ(result, -1);
    EXPECT_GT(pumps, 0);
    EXPECT_TRUE(f.Exists("lbp00001"));
    EXPECT_FALSE(f.Exists("lbp00002"));
}

// A builder whose tables cannot hold the report refuses it at its first
// station; the job ends there with the refusal's code, and the next job
// starts afresh.
void RefusingBuilder(const PageArguments& a) {
    // Noted before refusing, so the test can see that station 2 was not tried.
    g_stationsDrawn.push_back(a.current->station);
    RefuseReport(kReportTooLarge);
}

TEST(ListingJob, ARefusedReportEndsTheJobWithItsCode) {
    {
        // The inner block ends the first fixture and its builder before the second pair is made,
        // so the row is back to its former builder and the second job has a folder of its own.
        FixtureJob f;
        InstalledBuilder builder(RefusingBuilder);
        g_stationsDrawn.clear();
        EXPECT_EQ(f.Run(), kJobReportTooLarge);
        EXPECT_EQ(g_stationsDrawn, (std::vector<int32_t>{1}));
        EXPECT_FALSE(f.Exists("lbp00001"));
    }
    FixtureJob f;
    InstalledBuilder builder(DrawingBuilder);
    EXPECT_EQ(f.Run(), 0);
    EXPECT_TRUE(f.Exists("lbp00002"));
}

TEST(ListingJob, CancelBeforeThePagesIsForgotten) {
    FixtureJob f;
    InstalledBuilder builder(DrawingBuilder);
    int pumps = 0;
    // Pressed before the old pages are deleted: the job clears it then.
    SetHostCallbacks(
        nullptr,
        [](void* count) {
            // Presses Cancel on the first three pumps only. These must fall before the job clears
            // the request; a press after that point would stop the job with -1.
            if (++*static_cast<int*>(count) <= 3) MirovantCancel();
        },
        &pumps);
    const int32_t result = f.Run();
    SetHostCallbacks(nullptr, nullptr, nullptr);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(f.Exists("lbp00002"));
}

TEST(ListingJob, RefusedWhileAnotherCallRuns) {
    FixtureJob f;
    // Holds the library's single-call lock. Run is made on the same thread and is still turned
    // away, so the lock does not let its own holder in again.
    ExclusiveCall other;
    ASSERT_TRUE(other);
    EXPECT_EQ(f.Run(), TOVRIN_BUSY);
}

TEST(ListingJob, PassWordsBelongToTheirReport) {
    // Report 0 picks its second loop block through its pass words; report 1
    // has none and must use its first block, not report 0's choice.
    FixtureJob f;
    // Turns on a second report, entry 1 of group 0, which takes the second line of the menu.
    f.options.entryCount[0] = 2;
    f.options.run[1] = {1, 0, 0, 0};
    f.job.Put("Menu1.SCW", Menu({"DEFA", "DEFB"}));
    DefinitionText a;
    // The two definitions hold the same blocks in opposite order. The column level block is
    // reached only if report 0 takes its second block and report 1 its first, so stations 1, 2, 1,
    // 2 prove both choices.
    a.Layout(0, 0, 0, {"lay"}).Block(LoopBlock().Level(kStationLevel, 0)).Block(LoopBlock().Level(kColumnLevel, 0));
    a.passWords = "1,1,1,1";
    DefinitionText b;
    b.Layout(0, 0, 0, {"lay"}).Block(LoopBlock().Level(kColumnLevel, 0)).Block(LoopBlock().Level(kStationLevel, 0));
    f.job.Put("DEFA.scw", a.Text());
    f.job.Put("DEFB.scw", b.Text());
    InstalledBuilder builder(DrawingBuilder);
    g_stationsDrawn.clear();
    ASSERT_EQ(f.Run(), 0);
    EXPECT_EQ(g_stationsDrawn, (std::vector<int32_t>{1, 2, 1, 2}));
    EXPECT_EQ(ProgressStatus(), 2);
    EXPECT_EQ(OutPutListMax(), 2);
}

// Calculation mode: the report's first item summed over each page's days
// from the caller's records, the day after the page read too.
struct CalcPage {
    DatePoint start, end;
    double sum = 0.0;
    bool dayAfterMissing = false;
    // Starts as true, the wrong outcome, so the check passes only after the builder has really
    // seen a store refused.
    bool storedPastRoom = true;
};
std::vector<CalcPage> g_calcPages;
// The number of values in the caller's result array. Used as an index it is the first element past
// the end. It must be set before the job runs.
size_t g_resultRoom = 0;

void CalcBuilder(const PageArguments& a) {
    const ListColumn& column = *a.current;
    const int32_t days = PeriodDays(column);
    // One day more than the page has: a two-day page reads 72 hourly values, of which the sum
    // takes the first 48 and the missing-day test the last 24.
    std::vector<double> values(static_cast<size_t>(days + 1) * 24);
    ReadDaysFromStart(values, column, days + 1, column.itemList[0], kHourlyValues, false);
    CalcPage page{column.start, column.end};
    for (size_t i = 0; i < static_cast<size_t>(days) * 24; ++i) page.sum += values[i];
    // A value that is not available reads as -999, so a day wholly outside the caller's records
    // gives 24 of them.
    page.dayAfterMissing = std::all_of(values.end() - 24, values.end(), [](double v) { return v == -999.0; });
    // Tried before any advance, while index 0 is still the array's first element, so this index is
    // exactly one past the room and the store must return false.
    page.storedPastRoom = StoreCalcResult(static_cast<int64_t>(g_resultRoom), 1.0);
    // Taken before push_back, after which the list is no longer empty.
    const bool first = g_calcPages.empty();
    g_calcPages.push_back(page);
    // The first page writes four values, the second three.
    StoreCalcResult(0, page.sum);
    StoreCalcResult(1, days);
    // Moves the origin for later stores: the next index 0 is element 2 of the array. The first
    // page thus fills elements 0 to 3 and the second, which starts at element 0 again, fills 0 to
    // 2.
    AdvanceCalcResult(2);
    StoreCalcResult(0, first ? 1.0 : 2.0);
    if (first) StoreCalcResult(1, 77.0);
    AdvanceCalcResult(first ? 2 : 1);
    EndListPage(column);
}

TEST(ListingJob, CalculationModeComputesFromTheCallersArrays) {
    FixtureJob f;
    // The free period, 10 to 13 May, two days a page, one station; the item
    // axis takes its items from the caller's list.
    f.options.run[0] = {0, 0, 0, 1};
    f.options.sets = {{0}};
    f.definition = DefinitionText();
    f.definition.Layout(0, 0, 0, {"lay"}).Block(LoopBlock().Level(kPeriodLevel, 0, 2).Axis(kItemAxis, 0, 0));
    // Written by hand because this test calls PrintOutJob directly and not through Run. The name
    // differs from List.opt, so the job finds the options only by the path it is given.
    f.job.Put("Desp.opt", f.options.Text());
    f.job.Put("DEF.scw", f.definition.Text());
    f.job.Put("lbp00001", "a page of the previous job\r\n");

    const int days = 4;
    // N = 2 items, then m = 1, then the two item codes 4 and 12.
    const std::vector<int16_t> items = {2, 1, 4, 12};
    // Item 4 holds 100 d + h on hour h of day d (from 1), item 12 holds 7.
    // Both arrays have exactly the room the header asks for.
    std::vector<int16_t> data(CalcDataRoom(days, 2));
    for (int d = 1; d <= days; ++d)
        for (int h = 0; h < 24; ++h) {
            // Records run hour by hour from the period's first day, two values each. Day 2, hour 3
            // is record 27, so its item 4 value 203 goes to element 54 and its item 12 value 7 to
            // element 55.
            const size_t record = static_cast<size_t>(h + 24 * d - 24) * 2;
            data[record] = static_cast<int16_t>(100 * d + h);
            data[record + 1] = 7;
        }
    // Filled with -5, which no page writes, so untouched elements can be told from written ones.
    std::vector<double> results(CalcResultRoom(days), -5.0);
    g_resultRoom = results.size();
    g_calcPages.clear();
    InstalledBuilder builder(CalcBuilder);
    const std::string path = PathToUtf8(f.Path("Desp.opt"));
    ASSERT_EQ(PrintOutJob(1, 1, items.data(), data.data(), results.data(), path.c_str()), 0);

    ASSERT_EQ(g_calcPages.size(), 2u);
    // The sum over two days from firstDay, scaled as stored values of item 4 are. The raw sums are
    // 7752 for days 1 and 2 and 17352 for days 3 and 4.
    auto expectedSum = [](int firstDay) {
        double raw = 0;
        for (int d = firstDay; d < firstDay + 2; ++d)
            for (int h = 0; h < 24; ++h) raw += 100 * d + h;
        return raw / data_castA(4);
    };
    EXPECT_EQ(g_calcPages[0].start, (DatePoint{2024, 5, 10}));
    EXPECT_EQ(g_calcPages[1].end, (DatePoint{2024, 5, 13}));
    EXPECT_NEAR(g_calcPages[0].sum, expectedSum(1), 1e-6);
    EXPECT_NEAR(g_calcPages[1].sum, expectedSum(3), 1e-6);
    // The day after the first page is 12 May, which is still within the caller's four days; the
    // day after the second is 14 May, which is not.
    EXPECT_FALSE(g_calcPages[0].dayAfterMissing);
    EXPECT_TRUE(g_calcPages[1].dayAfterMissing);  // past the caller's records
    EXPECT_FALSE(g_calcPages[0].storedPastRoom);
    // The second page's values from element 0; what the first page wrote
    // beyond them stays.
    EXPECT_NEAR(results[0], expectedSum(3), 1e-6);
    EXPECT_EQ(results[1], 2.0);
    EXPECT_EQ(results[2], 2.0);
    EXPECT_EQ(results[3], 77.0);
    EXPECT_EQ(results[4], -5.0);
    EXPECT_EQ(results.back(), -5.0);
    // No page file written, and the page of an earlier report run stays for
    // the preview that may show it.
    EXPECT_TRUE(f.Exists("lbp00001"));
    EXPECT_FALSE(f.Exists("lbp00002"));
}

// A level page builder that notes the filter block its column refers to.
const WeatherFilter* g_filterSeen = nullptr;
// Keeps the pointer and not a copy, so the test can tell whether the column still refers to its
// own filter block or to another.
void FilterBuilder(const PageArguments& a) { g_filterSeen = a.current->weatherFilter; }

TEST(PageDispatch, LevelPagesApplyTheNoiseFiltersOnlyToNoise) {
    InstalledBuilder builder(FilterBuilder, 2, 4);
    ListReport report;
    std::array<ListColumn, kListColumns> columns{};
    WeatherFilter own = FiltersOff();
    // One value set makes this block differ from FiltersOff; otherwise the comparison for category
    // 3 would pass even with the column's own filters.
    own.range[kFilterWindSpeed][0] = 3.0;
    // Category 1 must reach the builder with its own filter block, category 3 with one that has
    // the filters off.
    for (int category : {1, 3}) {
        for (ListColumn& c : columns) {
            c.category = category;
            c.weatherFilter = &own;
        }
        columns[0].columnCount = 1;
        // Reset for each category, so a builder that was not called cannot pass on the pointer of
        // the round before.
        g_filterSeen = nullptr;
        EXPECT_EQ(DispatcherOfSlot(2)(4, columns, report), 0);
        ASSERT_NE(g_filterSeen, nullptr);
        if (category == 1) {
            EXPECT_EQ(g_filterSeen, &own);
        } else {
            // Compared by value, as the test does not know the address of the block that the
            // dispatcher puts in.
            EXPECT_EQ(*g_filterSeen, FiltersOff());
        }
    }
    // Numbers without a builder row: 1, and nothing runs.
    g_filterSeen = nullptr;
    EXPECT_EQ(BuildLevelPage(110, columns, report), 1);
    EXPECT_EQ(BuildAirPage(14, columns, report), 1);
    EXPECT_EQ(BuildWaterPage(3, columns, report), 1);
    EXPECT_EQ(g_filterSeen, nullptr);
    // Unlike the three calls above, this one answers 0: a slot without reports counts as handled,
    // which lets the job go on and end with code 0.
    EXPECT_EQ(BuildNoPage(0, columns, report), 0);
}

TEST(PageDispatch, BuildersGetThePagesArguments) {
    // Static so that the lambda can write to it without a capture.
    static PageArguments seen;
    InstalledBuilder builder([](const PageArguments& a) { seen = a; }, 5, 1);
    ListReport report;
    std::array<ListColumn, kListColumns> columns{};
    columns[0].columnCount = 3;
    // Makes columns[2] the current column, while the count of 3 is taken from columns[0].
    report.levels[kColumnLevel].current = 2;
    report.levels[kStepLevel].current = 4;
    report.levels[kSelectionLevel].value = 17;
    // The builder gets this array's own address, so it must outlive the call. Its first value 8
    // differs from the axis value 6 below, so a mix-up of the two would show.
    const int32_t values[] = {8, 9};
    report.axes[kValueListAxis].valueList = values;
    report.axes[kValueListAxis].valueListCount = 2;
    report.axes[kValueListAxis].value = 6;
    // With the trace on, the dispatch sends one message for the page, which is checked at the end.
    report.trace = 1;
    Messages messages;
    ASSERT_EQ(DispatcherOfSlot(5)(1, columns, report), 0);
    EXPECT_EQ(seen.current, &columns[2]);
    EXPECT_EQ(seen.count, 3);
    EXPECT_EQ(seen.columns.data(), columns.data());
    EXPECT_EQ(seen.stepIndex, 4);
    EXPECT_EQ(seen.selectionValue, 17);
    EXPECT_EQ(seen.axisList, values);
    EXPECT_EQ(seen.firstValue, 8);
    EXPECT_EQ(seen.axisValue, 6);
    EXPECT_EQ(messages.texts, (std::vector<std::string>{"lmx:1"}));
}

}  // namespace
}  // namespace tovrin

// The layout interpreter on small layout files: sections and their ends,
// the offset modifiers, graph cells with their axes and cells, areas, rose
// windows, includes and macros with their depth limits, and the refusals of
// names, indexes and files that do not exist.
#include "layout/layout_interpreter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "testing/layout_test_support.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

class LayoutInterpreter : public LayoutPageTest {
protected:
    int32_t Run(int32_t code, int32_t number, const LayoutRecords& records = {}, LayoutOffset origin = {},
                LayoutOffset offset = {}, int32_t layoutIndex = 0) {
        return RunFmtSection(layoutIndex, code, number, columns, records, origin, offset);
    }
    static std::vector<std::string> Texts(const DrawPage& page) {
        std::vector<std::string> out;
        for (const DrawRecord* r : page.OfKind("TX")) out.push_back(r->text);
        return out;
    }
};

TEST_F(LayoutInterpreter, SectionsEndWhereTheLayoutSays) {
    Layout("main", {
                       "// a layout of sections",
                       "=0 1",
                       "*B",
                       "1,1,5,5,1,0",
                       "x",
                       "2,2,6,6,1,0 // a note after the numbers",
                       "*",
                       "9,9,12,12,1,0",
                       "=0 2",
                       "*T",
                       "0,0,0,one",
                       "* *",
                       "0,1,0,never",
                       "=0 3",
                       "*T",
                       "0,0,0,before",
                       "=",
                       "0,1,0,after",
                       "=h 4",
                       "*T",
                       "0,0,0,lower /* comment",
                       "==5",
                       "*T",
                       "0,0,0,equals",
                       "=0 6",
                       "*x",
                       "0,0,0,ignored directive",
                       "*&",
                       "0,0,0,still ignored",
                   });
    UseLayouts({"main"});
    struct Case {
        int32_t code, number;
        size_t boxes;
        std::vector<std::string> texts;
    } cases[] = {
        {0, 1, 2, {}},          // the lone "*" ends the section; "x" is skipped
        {0, 2, 0, {"one"}},     // "* *": the next data line ends it
        {0, 3, 0, {"before"}},  // a lone "=" ends it
        {-1, 4, 0, {"lower"}},  // code -1 is "h"
        {0, 5, 0, {"equals"}},  // code 0 also answers to "="
        {0, 6, 0, {}},          // no directive letter: the lines do nothing
        {0, 7, 0, {}},          // no such section
        {3, 1, 0, {}},          // no section 1 of code 3
        {-8, 1, 0, {}},         // a code without a section character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "code " << c.code << " number " << c.number);
        DeleteDrawPages();
        ASSERT_EQ(BeginDrawFile(0, 0), 0);
        EXPECT_EQ(Run(c.code, c.number), 0);
        const DrawPage page = Page();
        EXPECT_EQ(page.OfKind("RE").size(), c.boxes);
        EXPECT_EQ(Texts(page), c.texts);
    }
}

TEST_F(LayoutInterpreter, ModifiersAddTheOffset) {
    // Box 1,1 to 5,5 at origin (10, 20) with the offset (2, 3).
    struct Case {
        const char* modifier;
        double x1, y1, x2, y2;
    } cases[] = {
        {"&", 13, 24, 17, 28},   // both corners, both directions
        {"=", 13, 21, 17, 25},   // x only
        {"-", 11, 21, 17, 25},   // x2 only
        {"\\", 11, 24, 15, 28},  // y only
        {"!", 11, 21, 15, 28},   // y2 only
        {"@", 11, 21, 15, 25},   // any other modifier: none
        {"", 11, 21, 15, 25},
    };
    std::vector<std::string> lines;
    for (size_t i = 0; i < std::size(cases); ++i) {
        lines.push_back("=0 " + std::to_string(i));
        lines.push_back(std::string("*") + cases[i].modifier + "B");
        lines.push_back("1,1,5,5,1,0");
    }
    Layout("main", lines);
    UseLayouts({"main"});
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.modifier);
        DeleteDrawPages();
        ASSERT_EQ(BeginDrawFile(0, 0), 0);
        Run(0, static_cast<int32_t>(i), {}, {10, 20}, {2, 3});
        const DrawPage page = Page();
        const auto boxes = page.OfKind("RE");
        ASSERT_EQ(boxes.size(), 1u);
        // Corners are drawn through the middle of their cells.
        const std::vector<double> want{4,          c.x1 + 0.5, c.y1 - 0.5, c.x2 + 0.5, c.y1 - 0.5, c.x2 + 0.5,
                                       c.y2 - 0.5, c.x1 + 0.5, c.y2 - 0.5, 1,          0};
        EXPECT_EQ(boxes[0]->numbers, want);
    }
}

TEST_F(LayoutInterpreter, ShapesTextsAndPageSettings) {
    Layout("main", {
                       "=0 1",        "*O",          "1,2",
                       "*&L",         "0,0,4,0,3",   "*&C",
                       "1,1,3,2,0,5",  // radius and second size are not moved
                       "*M",          "2,2,0,1",     "*T",
                       "0,4,2,abcd",  // centred on x
                       "*S",          "0,3",
                       "1,7",  // p1 not 0: no export type
                       "*F",          "0,255,16,1",  "1,10,2,3,IPAMincho",
                       "*H",          "0,6,0,small",
                   });
    UseLayouts({"main"});
    DrawWriter().sizeMode = 1;
    Run(0, 1, {}, {10, 20}, {2, 3});
    const DrawPage page = Page();
    std::vector<std::string> body;
    for (const DrawRecord& r : page.records) body.push_back(r.line);
    const std::vector<std::string> want{
        "LN,13.5,24.5,17.5,24.5,3",
        "CR,14.5,25.5,3.0,5",
        "CR,13.5,23.5,0.4,1",
        "TX,9.0,26.0,0,0,abcd",
        "*ExportType         ,3",
        "----------",
        "FS,ff,10,1",
        "FT,a,2,3,IPAMincho",
        "*SizeMode           ,0,206.0,72.8",
        "----------",
        "TX,11.0,28.0,0,0,small",
        "*SizeMode           ,1,277.0,100.4",
        "----------",
    };
    EXPECT_EQ(body, want);
}

TEST_F(LayoutInterpreter, GraphLinesGiveBoxesAxesAndCells) {
    Layout("main", {
                       "=0 1", "*#G", "2,3,10,4,1,0", "*?G",
                       "0,0,8,8,2,1",  // drawn, records passed over
                       "*_G", "1,1,6,3,2", "*G",
                       "0,0,5,5",  // past the records: nothing is written
                   });
    UseLayouts({"main"});
    AxisRecord axes[6];
    FmtCell cells[3];
    cells[1] = {-5.0, -5.0};
    LayoutRecords records;
    records.axes = axes;
    records.cells = cells;
    Run(0, 1, records, {5, 7});
    const DrawPage page = Page();

    const auto boxes = page.OfKind("RE");
    ASSERT_EQ(boxes.size(), 2u);
    // (origin x + 2, origin y + 3) to (origin x + 11, origin y + 6).
    EXPECT_EQ(boxes[0]->numbers, (std::vector<double>{4, 7.5, 9.5, 16.5, 9.5, 16.5, 12.5, 7.5, 12.5, 1, 0}));
    EXPECT_EQ(boxes[1]->numbers, (std::vector<double>{4, 5.5, 6.5, 12.5, 6.5, 12.5, 13.5, 5.5, 13.5, 2, 1}));
    EXPECT_EQ(axes[0].length, 10);
    EXPECT_EQ(axes[1].length, 4);
    EXPECT_EQ(cells[0].x, 2.0);
    EXPECT_EQ(cells[0].y, 6.0);
    // "?" advanced the positions without writing.
    EXPECT_EQ(axes[2].length, 0);
    EXPECT_EQ(axes[3].length, 0);
    EXPECT_EQ(cells[1].x, -5.0);
    // "_": the left and top edges.
    const auto lines = page.OfKind("LN");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->line, "LN,6.5,7.5,6.5,9.5,2");
    EXPECT_EQ(lines[1]->line, "LN,6.5,7.5,11.5,7.5,2");
    EXPECT_EQ(axes[4].length, 6);
    EXPECT_EQ(axes[5].length, 3);
    EXPECT_EQ(cells[2].x, 1.0);
    EXPECT_EQ(cells[2].y, 3.0);
}

TEST_F(LayoutInterpreter, AreasAreResetThenFilledWithinTheirTable) {
    Layout("main", {
                       "=0 1",
                       "*A",
                       "1.5,2,999,4,F4.1",
                       "3,4,5,6,I3",
                       "7,8,9,10,past the table",
                       "=0 2",
                       "*A",
                       "1,1,1,1," + std::string(80, 'x'),
                   });
    UseLayouts({"main"});
    FmtArea areas[2];
    FmtCell cells[3];
    for (FmtArea& a : areas) a.code1 = a.code2 = 5;
    columns[0].areaReset = 2;
    columns[0].cellReset = 2;
    columns[0].kind = 2;
    LayoutRecords records;
    records.areas = areas;
    records.cells = cells;
    Run(0, 1, records);
    EXPECT_EQ(columns[0].areaReset, 0);
    EXPECT_EQ(columns[0].cellReset, 0);
    EXPECT_EQ(PageFormat().dataKind, 2);
    EXPECT_EQ(areas[0].x, 1.5);
    EXPECT_EQ(areas[0].y, 2.0);
    EXPECT_EQ(areas[0].code1, -999);  // 999 in a layout
    EXPECT_EQ(areas[0].code2, 4);
    EXPECT_STREQ(areas[0].text, "F4.1");
    EXPECT_EQ(areas[1].code1, 5);
    EXPECT_STREQ(areas[1].text, "I3");
    EXPECT_EQ(cells[0].x, -999.0);
    EXPECT_EQ(cells[1].y, -999.0);
    EXPECT_EQ(cells[2].x, 0.0);

    // A section without areas leaves only the reset; a long text is cut.
    areas[0].code1 = areas[1].code2 = 7;
    columns[0].areaReset = 1;
    Run(0, 1, {}, {}, {});
    EXPECT_EQ(columns[0].areaReset, 0);
    Run(0, 2, records);
    EXPECT_EQ(std::strlen(areas[0].text), 63u);
    EXPECT_EQ(areas[1].code2, 7);
}

TEST_F(LayoutInterpreter, RoseWindowsAndTheirCells) {
    Layout("main", {
                       "=0 1",
                       "*W",
                       "20,10,3,12,2,4,F3.0,caption",
                       "40,10,2,9,1,3,I2,second",
                       "*?W",
                       "60,10,1,1,1,1,I1,",
                   });
    UseLayouts({"main"});
    FmtWindow window;
    window.minimum = 1.0;
    window.maximum = 50.0;
    window.step = 10.0;
    window.directionFlag = 1;
    FmtCell cells[3];
    cells[2] = {-1.0, -1.0};
    LayoutRecords records;
    records.cells = cells;
    records.window = &window;
    Run(0, 1, records);
    // The first W line's copy, with the scale the caller gave.
    EXPECT_EQ(window.innerRadius, 3);
    EXPECT_EQ(window.outerRadius, 12);
    EXPECT_EQ(window.lineCode, 2);
    EXPECT_EQ(window.ringCount, 4);
    EXPECT_STREQ(window.labelFormat, "F3.0");
    EXPECT_EQ(window.maximum, 50.0);
    EXPECT_EQ(window.directionFlag, 1);
    EXPECT_EQ(cells[0].x, 20.0);
    EXPECT_EQ(cells[1].x, 40.0);
    EXPECT_EQ(cells[1].y, 10.0);
    EXPECT_EQ(cells[2].x, -1.0);  // "?" stores no centre
}

TEST_F(LayoutInterpreter, IncludesAndMacrosRunAtTheirOriginAndWriteOn) {
    Layout("main", {
                       "=0 1",
                       "*A",
                       "1,1,1,1,F1",
                       "% 2,10,20,0,part",
                       "*T",
                       "0,0,0,after",
                       "> 3,1,1",
                       "=m 3",
                       "*T",
                       "0,0,0,macro",
                       "*A",
                       "2,2,2,2,F2",
                   });
    Layout("Part", {
                       "=0 2",
                       "*T",
                       "0,0,0,part",
                       "*A",
                       "3,3,3,3,F3",
                   });
    UseLayouts({"main"});
    FmtArea areas[4];
    LayoutRecords records;
    records.areas = areas;
    Run(0, 1, records, {100, 50});
    const DrawPage page = Page();
    EXPECT_EQ(page.TextAt(110, 70), "part");  // "Part.fmt" found by a case-blind match
    EXPECT_EQ(page.TextAt(100, 50), "after");
    EXPECT_EQ(page.TextAt(101, 51), "macro");
    EXPECT_STREQ(areas[0].text, "F1");
    EXPECT_STREQ(areas[1].text, "F3");
    EXPECT_STREQ(areas[2].text, "F2");
    EXPECT_EQ(areas[3].text[0], '\0');
}

TEST_F(LayoutInterpreter, SelfCallsStopAtTheDepthLimit) {
    Layout("loop", {
                       "=0 1",
                       "*T",
                       "0,0,0,x",
                       "% 1,1,0,0,loop",
                       "=0 2",
                       "> 5,0,1",
                       "=m 5",
                       "*T",
                       "0,0,0,m",
                       "> 5,0,1",
                       "=0 3",
                       "*O",
                       "1,0",  // each run one column further right
                       "*E",
                       "0,0,0,1,0,0,3,loop",  // a nested field section of itself
                       "*T",
                       "0,0,0,e",
                   });
    UseLayouts({"loop"});
    Run(0, 1);
    Run(0, 2, {}, {0, 10});
    Run(0, 3, {}, {0, 30});
    const DrawPage page = Page();
    // The first run and seven nested ones.
    for (int i = 0; i <= kMaxLayoutDepth; ++i) EXPECT_EQ(page.TextAt(i, 0), "x") << i;
    EXPECT_FALSE(page.TextAt(kMaxLayoutDepth + 1, 0));
    for (int i = 1; i <= kMaxLayoutDepth; ++i) EXPECT_EQ(page.TextAt(0, 10 + i), "m") << i;
    EXPECT_FALSE(page.TextAt(0, 10 + kMaxLayoutDepth + 1));
    for (int i = 1; i <= kMaxLayoutDepth + 1; ++i) EXPECT_EQ(page.TextAt(i, 30), "e") << i;
    EXPECT_FALSE(page.TextAt(kMaxLayoutDepth + 2, 30));
    EXPECT_EQ(LayoutState().depth, 0);
    EXPECT_EQ(LayoutState().macroDepth, 0);
}

TEST_F(LayoutInterpreter, ARunawayLayoutIsStoppedAndRefused) {
    // 222 bytes whose includes and macros multiply within the depth limits
    // into minutes of work: one run reads a bounded number of lines.
    fs::copy_file(fs::path(AMBRIX_SOURCE_DIR) / "library/listing/testing/testdata/runaway.fmt", dir / "runaway.fmt");
    ASSERT_EQ(fs::file_size(dir / "runaway.fmt"), 222u);
    UseLayouts({"runaway"});
    const auto start = std::chrono::steady_clock::now();
    Run(0, 1);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(LayoutState().refused);
    EXPECT_LE(LayoutState().linesRead, kMaxSectionRunLines + 1);
    // The line count above is the bound; the time only has to be far below
    // the unbounded run's minutes, also in a sanitizer build on a busy machine.
    EXPECT_LT(seconds, 60.0);
    EXPECT_EQ(LayoutState().depth, 0);
    EXPECT_EQ(LayoutState().macroDepth, 0);
    // While refused nothing more runs; a job clears the refusal per page.
    Layout("plain", {"=0 1", "*T", "0,0,0,y"});
    UseLayouts({"plain"});
    Run(0, 1);
    const std::vector<std::string> texts = Texts(Page());
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "y"), 0);
    EXPECT_GT(std::count(texts.begin(), texts.end(), "x"), 0) << "the runaway drew until it was stopped";
}

TEST_F(LayoutInterpreter, AnOrdinaryRunStartsItsOwnCount) {
    Layout("plain", {"=0 1", "*T", "0,0,0,y", "=0 2", "*T", "0,1,0,z"});
    UseLayouts({"plain"});
    for (int i = 0; i < 3; ++i) Run(0, 1 + i % 2);
    EXPECT_FALSE(LayoutState().refused);
    EXPECT_LT(LayoutState().linesRead, 10);
}

TEST_F(LayoutInterpreter, NamesIndexesAndFilesThatDoNotExistRunNothing) {
    Layout("main", {
                       "=0 1",
                       "% 1,0,0,0,../main",
                       "% 1,0,0,0,absent",
                       "*T",
                       "0,0,0,main",
                   });
    UseLayouts({"main", "absent"});
    MessageRecorder messages;
    Run(0, 1, {}, {}, {}, 1);  // a layout that is not there
    Run(0, 1, {}, {}, {}, 2);  // an index past the names
    Run(0, 1, {}, {}, {}, -1);
    Run(0, 1);
    const DrawPage page = Page();
    EXPECT_EQ(Texts(page), std::vector<std::string>{"main"});
    // One message per file that could not be opened; the index past the
    // names opens nothing.
    ASSERT_EQ(messages.texts.size(), 3u);
    EXPECT_NE(messages.texts[0].find("File Not Found :"), std::string::npos);
    EXPECT_NE(messages.texts[0].find("absent.fmt"), std::string::npos);
    EXPECT_NE(messages.texts[1].find("main.fmt"), std::string::npos);
    EXPECT_EQ(RunFmtSection(0, 0, 1, std::span<ListColumn>(), {}, {}, {}), 0);
}

}  // namespace
}  // namespace tovrin

// The draw-file writer, the drawing primitives and the page functions:
// exact header and record lines, text splitting, page numbering and removal.
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "atomic_file.h"
#include "codec.h"
#include "draw/draw_file.h"
#include "testing/draw_file_reader_test_support.h"
#include "draw/draw_primitives.h"
#include "library_state.h"
#include "list_column.h"
#include "draw/list_page.h"
#include "draw/page_format_settings.h"
#include "text_utils.h"

namespace tovrin {
namespace {

namespace fs = std::filesystem;
using testing::DrawPage;
using testing::ReadDrawPage;

std::string Cp(const char* utf8) { return *Utf8ToCp932(utf8); }

class DrawFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("ambrix-draw-" + std::to_string(::getpid()) + "-" +
                                               std::to_string(counter_++));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        savedJob_ = State().job;
        CopyToField(State().job.workFolder, folder_.string());
        DrawWriter() = DrawWriterState{};
        ListPage() = ListPageValues{};
    }
    void TearDown() override {
        DrawWriter() = DrawWriterState{};
        ListPage() = ListPageValues{};
        State().job = savedJob_;
        fs::remove_all(folder_);
    }

    fs::path Page(int n) const { return folder_ / DrawPageName(n); }
    std::string Bytes(int n) const {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(Page(n), bytes)) << Page(n);
        return bytes;
    }
    // The body lines of page n (after the six header lines).
    std::vector<std::string> Body(int n) const {
        auto page = ReadDrawPage(Page(n));
        EXPECT_TRUE(page.has_value()) << Page(n);
        if (!page) return {};
        return {page->lines.begin() + 6, page->lines.end()};
    }
    // Runs fn on a fresh page 1 and returns that page's body lines.
    template <typename Fn>
    std::vector<std::string> Draw(Fn fn) {
        EXPECT_EQ(BeginDrawFile(0, 0), 0);
        fn();
        WriteLN(0, 0, 1, 1, 0);  // keeps the page even when fn drew nothing
        CloseDrawFile();
        auto body = Body(1);
        if (!body.empty()) body.pop_back();
        DeleteDrawPages();
        return body;
    }

    fs::path folder_;
    JobCtlRecord savedJob_;
    static inline int counter_ = 0;
};

TEST_F(DrawFileTest, HeaderAndRecordsAreWrittenExactly) {
    SetListingName(2, 17, 1);
    ASSERT_EQ(BeginDrawFile(0, 0), 0);
    DrawWriter().originX = 7.0;
    DrawWriter().originY = 1.0;
    WriteLN(1.0, 2.0, 3.3, 4.0, 5);
    WriteCR(10.0, 20.0, 0.4, 1);  // the radius is not moved by the origin
    const double xs[3] = {0.0, 1.0, 2.5};
    const double ys[3] = {0.0, -2.0, 3.0};
    WriteRE(xs, ys, 9, 8);
    WriteFS(0x10, 0xABCDEF, 0xFFFFFFFFu);
    WriteFT(0x190, 12, 128, "IPAMincho");
    WriteTX(1.0, 1.0, "x", 0, 13);  // an attribute of 10 or more is taken modulo 10
    WriteSizeMode(1);
    WriteExportType(3);
    CloseDrawFile();

    EXPECT_EQ(Bytes(1),
              "== Tovrin32 DrawFile Ver2 == '00/04/16.Velund.o\r\n"
              "*ListingName        ,2,17,1\r\n"
              "*SizeMode           ,0,206.0,72.8\r\n"
              "*Orientation        ,0\r\n"
              "*ExportType         ,0\r\n"
              "----------\r\n"
              "LN,8.0,3.0,10.3,5.0,5\r\n"
              "CR,17.0,21.0,0.4,1\r\n"
              "RE,3, 7.0,1.0, 8.0,-1.0, 9.5,4.0,9,8\r\n"
              "FS,10,abcdef,ffffffff\r\n"
              "FT,190,12,128,IPAMincho\r\n"
              "TX,8.0,2.0,0,3,x\r\n"
              "*SizeMode           ,1,277.0,100.4\r\n"
              "----------\r\n"
              "*ExportType         ,3\r\n"
              "----------\r\n");
}

TEST_F(DrawFileTest, ARecordWithANumberThatIsNotFiniteIsLeftOut) {
    // The report program refuses a page with such a number: each record that
    // would carry one goes, the others stay.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double xs[2] = {1.0, -inf};
    const double ys[2] = {2.0, 3.0};
    const double fine[2] = {1.0, 2.0};
    const std::vector<std::string> body = Draw([&] {
        WriteLN(-inf, 28.5, -inf, 28.5, 1);
        WriteLN(1.0, nan, 2.0, 3.0, 1);
        WriteCR(1.0, 2.0, inf, 1);
        WriteRE(xs, ys, 1, 1);
        WriteTX(nan, 1.0, "x", 0, 0);
        WriteTX(1.0, 1.0, "kept", 0, 0);
        WriteRE(fine, fine, 1, 1);
    });
    EXPECT_EQ(body, (std::vector<std::string>{"TX,1.0,1.0,0,0,kept", "RE,2, 1.0,1.0, 2.0,2.0,1,1"}));
}

TEST_F(DrawFileTest, ARecordIsWrittenOnceAtOnePlace) {
    // Two sections framing roses on one centre, or a percentage line drawn
    // for each series: the same label, line, circle or box at the same place
    // is written once. Another text, place or pen is another record; after a
    // size or export switch the same cells mean another place or table.
    const auto body = Draw([] {
        for (int k = 0; k < 3; ++k) {
            PutText(10.0, 5.0, 1, " N ", 0);
            PutLine(1.0, 2.0, 30.0, 2.0, 1);
            PutCircle(20.0, 10.0, 4.0, 4.0, 1);
            PutPolygon(1.0, 1.0, 3.0, 3.0, 0, 2);
        }
        PutText(10.0, 5.0, 1, "S", 0);
        PutText(10.0, 6.0, 1, "N", 0);
        PutLine(1.0, 2.0, 30.0, 2.0, 3);
        WriteExportType(1);
        PutText(10.0, 5.0, 1, "N", 0);
        WriteSizeMode(1);
        PutText(10.0, 5.0, 1, "N", 0);
        PutLine(1.0, 2.0, 30.0, 2.0, 1);
    });
    const std::vector<std::string> expected = {
        "TX,11.0,5.0,0,0,N",
        "TX,13.0,5.0,0,0,",
        "LN,1.5,1.5,30.5,1.5,1",
        "CR,20.5,9.5,4.0,1",
        "RE,4, 1.5,0.5, 3.5,0.5, 3.5,2.5, 1.5,2.5,0,2",
        "TX,10.0,5.0,0,0,S",
        "TX,10.0,6.0,0,0,N",
        "LN,1.5,1.5,30.5,1.5,3",
        "*ExportType         ,1",
        "----------",
        "TX,10.0,5.0,0,0,N",
        "*SizeMode           ,1,277.0,100.4",
        "----------",
        "TX,10.0,5.0,0,0,N",
        "LN,1.5,1.5,30.5,1.5,1",
    };
    EXPECT_EQ(body, expected);
    // A new page starts afresh.
    EXPECT_EQ(Draw([] { PutText(10.0, 5.0, 1, "N", 0); }), std::vector<std::string>{"TX,10.0,5.0,0,0,N"});
}

TEST_F(DrawFileTest, AMarkIsWrittenOnceByItsText) {
    // Marks are known by their rounded numbers: numbers that print alike are
    // one mark (a tie that rounds down, and values a hair beside it), a sign
    // that prints is another, and numbers too long for the shortcut are
    // still compared by their text; a page's records of another kind at the
    // same numbers stay.
    const auto body = Draw([] {
        WriteCR(0.25, 1.0, 0.17, 1);
        WriteCR(0.2, 1.0, 0.17, 1);
        WriteCR(std::nextafter(0.25, 0.0), 1.0, 0.2, 1);
        WriteCR(0.04, -0.04, 0.17, 1);
        WriteCR(-0.04, -0.04, 0.17, 1);
        WriteCR(-0.0, -0.0, 0.2, 1);  // the origin (0.0) added makes it 0.0
        WriteCR(0.0, -0.01, 0.2, 1);
        WriteCR(0.0, 1.0, 0.2, 2);
        WriteCR(1e12, 5.0, 0.2, 1);
        WriteCR(1e12 + 0.01, 5.0, 0.2, 1);
        WriteCR(0.15, 2.0, -0.17, 1);
        WriteCR(0.15, 2.0, -0.2, 1);
        WriteLN(0.2, 1.0, 0.2, 1.0, 1);
    });
    const std::vector<std::string> expected = {
        "CR,0.2,1.0,0.2,1",
        "CR,0.0,-0.0,0.2,1",
        "CR,-0.0,-0.0,0.2,1",
        "CR,0.0,0.0,0.2,1",
        "CR,0.0,1.0,0.2,2",
        "CR,1000000000000.0,5.0,0.2,1",
        "CR,0.1,2.0,-0.2,1",
        "LN,0.2,1.0,0.2,1.0,1",
    };
    EXPECT_EQ(body, expected);
}

TEST_F(DrawFileTest, MarksOfThePagesFirstKindAreKnownByPlaceOnEveryPage) {
    // The page's first kind of mark is known by its place alone on a grid
    // of places near the page (x below 409.6, y below 204.8, neither
    // negative); marks beyond it, of another kind, or on the next page are
    // each their own. Neighbouring places, the grid's last places and the
    // first beyond it are all different marks.
    const auto marks = [] {
        WriteCR(5.0, 7.0, 0.17, 1);
        WriteCR(5.0, 7.1, 0.17, 1);
        WriteCR(5.1, 7.0, 0.17, 1);
        WriteCR(5.0, 7.0, 0.4, 1);
        WriteCR(5.0, 7.0, 0.17, 2);
        WriteCR(409.5, 204.7, 0.17, 1);
        WriteCR(409.6, 204.7, 0.17, 1);
        WriteCR(409.5, 204.8, 0.17, 1);
        WriteCR(0.0, 204.8, 0.17, 1);
        WriteCR(0.1, 0.0, 0.17, 1);
        WriteCR(5.0, 7.0, 0.17, 1);
        WriteCR(5.04, 7.1, 0.17, 1);
        WriteCR(409.55, 204.8, 0.17, 1);
        WriteCR(5.0, 7.0, 0.4, 1);
    };
    ASSERT_EQ(BeginDrawFile(0, 0), 0);
    marks();
    ASSERT_EQ(NextDrawPage(), 0);
    marks();
    CloseDrawFile();
    const std::vector<std::string> expected = {
        "CR,5.0,7.0,0.2,1",     "CR,5.0,7.1,0.2,1",     "CR,5.1,7.0,0.2,1",     "CR,5.0,7.0,0.4,1",
        "CR,5.0,7.0,0.2,2",     "CR,409.5,204.7,0.2,1", "CR,409.6,204.7,0.2,1", "CR,409.5,204.8,0.2,1",
        "CR,0.0,204.8,0.2,1",   "CR,0.1,0.0,0.2,1",     "CR,409.6,204.8,0.2,1",
    };
    EXPECT_EQ(Body(1), expected);
    EXPECT_EQ(Body(2), expected);
}

TEST_F(DrawFileTest, PageSizeFollowsOrientationAndSizeMode) {
    struct Case {
        int orientation, sizeMode;
        const char* line;
    } cases[] = {
        {0, 0, "*SizeMode           ,0,206.0,72.8"},
        {0, 1, "*SizeMode           ,1,277.0,100.4"},
        {1, 0, "*SizeMode           ,0,148.0,104.0"},
        {1, 1, "*SizeMode           ,1,192.0,136.7"},
        {2, 5, "*SizeMode           ,5,192.0,136.7"},  // any orientation but 0, any size mode but 0
    };
    for (const Case& c : cases) {
        ASSERT_EQ(BeginDrawFile(c.orientation, c.sizeMode), 0);
        WriteLN(0, 0, 1, 1, 0);
        CloseDrawFile();
        auto page = ReadDrawPage(Page(1));
        ASSERT_TRUE(page.has_value());
        EXPECT_EQ(page->lines[2], c.line);
        EXPECT_EQ(page->orientation, c.orientation);
        EXPECT_TRUE(page->crlf);
        DeleteDrawPages();
    }
}

TEST_F(DrawFileTest, HorizontalTextIsSplitAtBlanks) {
    const std::string kanji = Cp("測定");  // two full-width characters, four bytes
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        // Two blanks: the second word starts at the column of its first byte.
        {"AB  CD", {"TX,10.0,5.0,0,0,AB", "TX,14.0,5.0,0,0,CD"}},
        // A trailing blank leaves a last record with an empty text.
        {"AB ", {"TX,10.0,5.0,0,0,AB", "TX,13.0,5.0,0,0,"}},
        // Leading blanks only move x.
        {"  A", {"TX,12.0,5.0,0,0,A"}},
        // Columns count bytes: a full-width word is two columns a character.
        {kanji + " X", {"TX,10.0,5.0,0,0," + kanji, "TX,15.0,5.0,0,0,X"}},
        // A line end inside a text must not start a record of its own.
        {"A\r\nB", {"TX,10.0,5.0,0,0,A  B"}},
    };
    for (const Case& c : cases) {
        auto body = Draw([&] { WriteTX(10.0, 5.0, c.text, 0, 0); });
        EXPECT_EQ(body, c.lines) << c.text;
    }
    // An empty text writes nothing.
    EXPECT_TRUE(Draw([] { WriteTX(1.0, 1.0, "", 0, 0); }).empty());
}

TEST_F(DrawFileTest, VerticalTextIsOneRecordPerCharacter) {
    const std::string longVowel = "\x81\x5B";  // "ー"
    const std::string kanji = Cp("局");
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        // The long vowel mark is turned and stays in its cell; the digit
        // then lands two rows below the start.
        {longVowel + "1", {"TX,3.0,10.0,3,0," + longVowel, "TX,3.0,12.0,0,0, 1"}},
        // Every other character moves down first.
        {kanji + "A", {"TX,3.0,11.0,0,0," + kanji, "TX,3.0,12.0,0,0, A"}},
        // Half-width katakana are one byte each.
        {"\xB1\xB2", {"TX,3.0,11.0,0,0, \xB1", "TX,3.0,12.0,0,0, \xB2"}},
        // A lead byte at the end is a single byte, never read past.
        {"A\x82", {"TX,3.0,11.0,0,0, A", "TX,3.0,12.0,0,0, \x82"}},
    };
    for (const Case& c : cases) {
        auto body = Draw([&] { WriteTX(3.0, 10.0, c.text, 5, 0); });
        EXPECT_EQ(body, c.lines);
    }
    // The attribute is written unchanged (also as the kind-3 record).
    EXPECT_EQ(Draw([&] { WriteTX(0.0, 0.0, longVowel, 7, 4); }),
              std::vector<std::string>{"TX,0.0,0.0,3,4," + longVowel});
}

TEST_F(DrawFileTest, DbcsLeadTestStaysInsideTheText) {
    const std::string text = "\x88\x9F" "\xB1" "\x81" "\x20" "\x82";
    EXPECT_EQ(IsDbcsLead(text, 0), 2);  // a kanji
    EXPECT_EQ(IsDbcsLead(text, 2), 0);  // half-width katakana
    EXPECT_EQ(IsDbcsLead(text, 3), 0);  // a lead byte before a blank is no pair
    EXPECT_EQ(IsDbcsLead(text, 5), 0);  // a lead byte at the end
    EXPECT_EQ(IsDbcsLead(text, 6), 0);  // past the end
}

TEST_F(DrawFileTest, PutTextAlignsAndSkips) {
    EXPECT_EQ(Draw([] { PutText(20.0, 3.0, 1, "ABCDE", 2); }),
              std::vector<std::string>{"TX,17.5,3.0,0,0,ABCDE"});  // centred on its 5 bytes
    EXPECT_EQ(Draw([] { PutText(20.0, 3.0, 1, "AB", 1); }),
              (std::vector<std::string>{"TX,20.0,4.0,0,0, A", "TX,20.0,5.0,0,0, B"}));
    EXPECT_EQ(Draw([] { PutText(20.0, 3.0, 1, "A B", 0); }),
              (std::vector<std::string>{"TX,20.0,3.0,0,0,A", "TX,22.0,3.0,0,0,B"}));
    EXPECT_TRUE(Draw([] { PutText(20.0, 3.0, 0, "AB", 0); }).empty());
    EXPECT_TRUE(Draw([] { PutText(20.0, 3.0, 1, static_cast<const char*>(nullptr), 0); }).empty());
}

TEST_F(DrawFileTest, LinesCirclesAndBoxesSitInTheMiddleOfTheirCells) {
    EXPECT_EQ(Draw([] { PutLine(1.0, 2.0, 3.0, 4.0, 2); }),
              std::vector<std::string>{"LN,1.5,1.5,3.5,3.5,2"});
    EXPECT_TRUE(Draw([] { PutLine(1.0, 2.0, 3.0, 4.0, -1); }).empty());
    EXPECT_EQ(Draw([] { PutCircle(4.0, 6.0, 0.4, 1.0, 3); }),
              std::vector<std::string>{"CR,4.5,5.5,0.4,3"});
    EXPECT_TRUE(Draw([] { PutCircle(4.0, 6.0, 0.0, 1.0, 3); }).empty());
    EXPECT_TRUE(Draw([] { PutCircle(4.0, 6.0, 0.4, 0.0, 3); }).empty());

    int result = -5;
    EXPECT_EQ(Draw([&] { result = PutPolygon(2.0, 3.0, 10.0, 8.0, 5, 8); }),
              std::vector<std::string>{"RE,4, 2.5,2.5, 10.5,2.5, 10.5,7.5, 2.5,7.5,5,8"});
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(Draw([&] { result = PutPolygon(0.0, 0.0, 0.0, 0.0, 5, 8); }).empty());
    EXPECT_EQ(result, 1);
    // Only an all-zero box is skipped: one corner at the page's top left is drawn.
    EXPECT_EQ(Draw([&] { result = PutPolygon(0.0, 0.0, 3.0, 2.0, 0, 0); }),
              std::vector<std::string>{"RE,4, 0.5,-0.5, 3.5,-0.5, 3.5,1.5, 0.5,1.5,0,0"});
}

TEST_F(DrawFileTest, MarksAreHalfAsHighAsWide) {
    auto page = [&](auto fn) {
        EXPECT_EQ(BeginDrawFile(0, 0), 0);
        fn();
        WriteLN(0, 0, 1, 1, 0);
        CloseDrawFile();
        auto read = ReadDrawPage(Page(1));
        DeleteDrawPages();
        EXPECT_TRUE(read.has_value());
        read->records.pop_back();
        return *read;
    };

    DrawPage circles = page([] {
        DrawMark(10.0, 10.0, 0);
        DrawMark(10.0, 10.0, 1);
        DrawMark(10.0, 10.0, 4);  // unknown kind: nothing
    });
    ASSERT_EQ(circles.records.size(), 2u);
    EXPECT_EQ(circles.records[0].line, "CR,10.5,9.5,0.2,1");
    EXPECT_EQ(circles.records[1].line, "CR,10.5,9.5,0.4,1");

    // Cross of size 1 at (20, 10): half diagonals of cos 45 x 0.5 across and
    // sin 45 x 0.25 down, then the half-cell move of every line.
    DrawPage cross = page([] { DrawMark(20.0, 10.0, 2); });
    ASSERT_EQ(cross.records.size(), 2u);
    const double dx = std::sqrt(0.5) * 0.5, dy = std::sqrt(0.5) * 0.25;
    const double expected[2][4] = {{20.0 - dx, 10.0 + dy, 20.0 + dx, 10.0 - dy},
                                   {20.0 + dx, 10.0 + dy, 20.0 - dx, 10.0 - dy}};
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(cross.records[i].numbers.size(), 5u);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(cross.records[i].numbers[k], expected[i][k] + (k % 2 == 0 ? 0.5 : -0.5), 0.051);
        EXPECT_EQ(cross.records[i].numbers[4], 1.0);
    }

    // Star of size 0.8: two triangles, three lines each; the top corner of
    // the first triangle is 0.2 rows above the centre.
    DrawPage star = page([] { DrawMark(30.0, 10.0, 3); });
    ASSERT_EQ(star.records.size(), 6u);
    EXPECT_EQ(star.records[0].line, "LN,30.8,9.6,30.5,9.3,1");  // from -30 to 90 degrees
    EXPECT_EQ(star.records[3].line, "LN,30.5,9.7,30.8,9.4,1");  // from -90 to 30 degrees

    DrawPage bar = page([] {
        DrawMarkBar(5.0, 2.0, 8.0, 0.5, 1, 6);
        DrawMarkBar(5.0, 3.0, 3.0, 0.5, 2, 6);  // no bar between equal ends, whose caps are one
    });
    std::vector<std::string> lines;
    for (const auto& r : bar.records) lines.push_back(r.line);
    EXPECT_EQ(lines, (std::vector<std::string>{"LN,5.0,1.5,6.0,1.5,1", "LN,5.0,7.5,6.0,7.5,1",
                                               "LN,5.5,1.5,5.5,7.5,6", "LN,5.0,2.5,6.0,2.5,2"}));
}

TEST_F(DrawFileTest, EmptyPagesVanishAndGiveTheirNumberBack) {
    ASSERT_EQ(BeginDrawFile(0, 0), 0);
    PutText(1.0, 1.0, 1, "page one", 0);
    ASSERT_EQ(NextDrawPage(), 0);
    PutText(1.0, 1.0, 1, "page two", 0);
    ASSERT_EQ(NextDrawPage(), 0);  // page 3 stays empty
    CloseDrawFile();
    EXPECT_TRUE(fs::exists(Page(1)));
    EXPECT_TRUE(fs::exists(Page(2)));
    EXPECT_FALSE(fs::exists(Page(3)));
    EXPECT_EQ(DrawWriter().pageCounter, 2);
    CloseDrawFile();  // a second close changes nothing
    EXPECT_EQ(DrawWriter().pageCounter, 2);

    // A report that draws nothing leaves no file; the next report's first
    // page takes the same number.
    ASSERT_EQ(BeginDrawFile(1, 0), 0);
    CloseDrawFile();
    EXPECT_FALSE(fs::exists(Page(3)));
    ASSERT_EQ(BeginDrawFile(1, 0), 0);
    PutText(1.0, 1.0, 1, "next report", 0);
    CloseDrawFile();
    auto third = ReadDrawPage(Page(3));
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(third->TextAt(1.0, 1.0), "next");
    EXPECT_EQ(third->orientation, 1);

    // The size rule: a header of 180 bytes (long header values) counts as
    // empty, one of 181 does not.
    SetListingName(1000, 1000, 100);
    ASSERT_EQ(BeginDrawFile(0, 0), 0);
    ASSERT_EQ(DrawWriter().page.bytes.size(), 180u);
    CloseDrawFile();
    EXPECT_FALSE(fs::exists(Page(4)));
    SetListingName(1000, 1000, 1000);
    ASSERT_EQ(BeginDrawFile(0, 0), 0);
    CloseDrawFile();
    EXPECT_EQ(fs::file_size(Page(4)), 181u);
}

TEST_F(DrawFileTest, DeletingPagesClearsEveryPageFile) {
    for (int n : {1, 2, 4, 9}) std::ofstream(Page(n)) << "old page";
    std::ofstream(folder_ / DrawPageName(3));                   // empty, a stop for a plain walk
    fs::remove(Page(4));                                        // a gap above it
    std::ofstream(folder_ / "LBP00012") << "old page";          // the resolver would find it
    std::ofstream(folder_ / "lbp0001") << "keep";               // not a page name
    std::ofstream(folder_ / "lbp00001.bak") << "keep";
    std::ofstream(folder_ / "List.opt") << "keep";
    DrawWriter().pageCounter = 7;

    DeleteDrawPages();

    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder_)) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"List.opt", "lbp00001.bak", "lbp0001"}));
    EXPECT_EQ(DrawWriter().pageCounter, 0);
}

TEST_F(DrawFileTest, NoDrawWritesNothingButStillDeletes) {
    std::ofstream(Page(1)) << "previous job";
    DrawWriter().noDraw = true;
    DeleteDrawPages();
    ListPage().orientation = 1;
    BeginListPage();
    PutText(1.0, 1.0, 1, "x", 0);
    PutLine(1, 1, 2, 2, 1);
    ListColumn column;
    EndListPage(column);
    CloseListPage();
    EXPECT_TRUE(fs::is_empty(folder_));
    EXPECT_EQ(DrawWriter().pageCounter, 0);
}

TEST_F(DrawFileTest, AnUncreatablePageDropsItsRecords) {
    // The work folder is gone: the page cannot be created.
    fs::remove_all(folder_);
    EXPECT_EQ(BeginDrawFile(0, 0), -1);
    PutText(1.0, 1.0, 1, "lost", 0);
    CloseDrawFile();
    EXPECT_EQ(DrawWriter().pageCounter, 0);  // no hole in the numbering
    fs::create_directories(folder_);
    ASSERT_EQ(BeginDrawFile(0, 0), 0);
    PutText(1.0, 1.0, 1, "kept", 0);
    CloseDrawFile();
    auto page = ReadDrawPage(Page(1));
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->TextAt(1.0, 1.0), "kept");
}

TEST_F(DrawFileTest, ListPagesCarryTheirNamesOriginAndStamp) {
    const std::string preliminary = Cp("速");
    const std::string confirmed = Cp("確");
    ListPage().stampMonth = 4;
    ListPage().stampDay = 6;
    ListPage().slot = 2;
    ListPage().report = 11;
    ListPage().groupValue = 1;
    PageFormat().lowerLimit = 5.0;
    PageFormat().narrowBlank = 1;

    // Landscape, preliminary data: " 4/06 速" at (189, 70) plus the origin
    // of 7, split at its blanks.
    BeginListPage();
    EXPECT_EQ(PageFormat().lowerLimit, 30.0);
    EXPECT_EQ(PageFormat().narrowBlank, 0);
    PutText(0.0, 0.0, 1, "first", 0);
    ListColumn column;
    column.kind = 0;
    EndListPage(column);
    // Confirmed data, then the final kind that has no stamp.
    PutText(0.0, 0.0, 1, "second", 0);
    column.kind = 1;
    EndListPage(column);
    PutText(0.0, 0.0, 1, "third", 0);
    column.kind = 2;
    EndListPage(column);
    CloseListPage();  // the page opened by the last end stays empty

    EXPECT_FALSE(fs::exists(Page(4)));
    auto first = ReadDrawPage(Page(1));
    auto second = ReadDrawPage(Page(2));
    auto third = ReadDrawPage(Page(3));
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->lines[1], "*ListingName        ,2,11,1");
    EXPECT_EQ(first->TextAt(7.0, 0.0), "first");
    EXPECT_EQ(first->TextAt(197.0, 70.0), "4/06");
    EXPECT_EQ(first->TextAt(202.0, 70.0), preliminary);
    EXPECT_EQ(second->TextAt(7.0, 0.0), "second");  // the origin holds for the report's later pages
    EXPECT_EQ(second->TextAt(202.0, 70.0), confirmed);
    EXPECT_EQ(third->OfKind("TX").size(), 1u);

    // Portrait, a two-digit month: "12/25 確" at (129, 104) plus the origin.
    DeleteDrawPages();
    ListPage().orientation = 1;
    ListPage().stampMonth = 12;
    ListPage().stampDay = 25;
    BeginListPage();
    column.kind = 1;
    EndListPage(column);
    CloseListPage();
    auto portrait = ReadDrawPage(Page(1));
    ASSERT_TRUE(portrait.has_value());
    EXPECT_EQ(portrait->orientation, 1);
    EXPECT_EQ(portrait->TextAt(136.0, 104.0), "12/25");
    EXPECT_EQ(portrait->TextAt(142.0, 104.0), confirmed);
    EXPECT_FALSE(fs::exists(Page(2)));
    EXPECT_EQ(ListPage().orientation, 0);  // the next report starts landscape
}

}  // namespace
}  // namespace tovrin

// The fields of layout 'E' lines and the texts behind them: dates with
// eras, day rows, notes, hours, patterns read by our own code, area names,
// legends, band captions, day and number rows, values, and the road labels.
#include "layout/layout_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "control_record.h"
#include "item_codes.h"
#include "testing/layout_test_support.h"
#include "layout/layout_text_format.h"
#include "literals.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

ListColumn Period(DatePoint start, DatePoint end) {
    ListColumn c;
    c.start = start;
    c.end = end;
    return c;
}

TEST(LayoutFieldTexts, DatesByStyleFormAndEra) {
    struct Case {
        DatePoint start, end;
        int32_t code, widths;
        const char* want;
    } cases[] = {
        // Era name and era year, four wide by default, then month and day.
        {{2000, 4, 1}, {2001, 3, 31}, 5030, 0, "平成  12年 4月 1日"},
        {{1988, 5, 3}, {1988, 5, 3}, 5030, 0, "昭和  63年 5月 3日"},
        {{1989, 1, 8}, {1989, 1, 8}, 5030, 0, "平成   1年 1月 8日"},
        {{2024, 7, 9}, {2024, 7, 9}, 5030, 0, "令和   6年 7月 9日"},
        {{2019, 5, 1}, {2019, 5, 1}, 5030, 0, "令和   1年 5月 1日"},
        {{1868, 1, 1}, {1868, 1, 1}, 6010, 211, " 1年"},
        {{1867, 1, 1}, {1867, 1, 1}, 5010, 0, "1867年"},  // no era: the year as it stands
        // Separators of the plain styles; the end date by the hundreds digit.
        {{2000, 4, 1}, {2001, 3, 31}, 30, 0, "2000年 4月 1日"},
        {{2000, 4, 1}, {2001, 3, 31}, 1130, 0, "2001/ 3/31"},
        {{2000, 4, 1}, {2001, 3, 31}, 2230, 422, "2001- 3-31"},
        {{2000, 4, 1}, {2001, 3, 31}, 3030, 411, "2000.4.1"},
        {{2000, 4, 1}, {2001, 3, 31}, 4020, 0, "2000  4 "},
        // Forms: range, weekday, following year, month and day, none.
        {{1988, 12, 1}, {1989, 2, 1}, 5040, 0, "昭和  63年12月 1日～平成   1年 2月 1日"},
        {{2000, 1, 1}, {2000, 1, 1}, 1050, 0, "2000/ 1/ 1(土)"},
        {{2000, 4, 1}, {2001, 3, 31}, 60, 0, "2001年"},
        {{2000, 4, 1}, {2001, 3, 31}, 5070, 0, " 4月 1日"},
        {{2000, 4, 1}, {2001, 3, 31}, 5080, 0, ""},
        {{2000, 4, 1}, {2001, 3, 31}, -30, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(FieldDateText(Period(c.start, c.end), c.code, c.widths), Sjis(c.want));
    }
}

TEST(LayoutFieldTexts, DayRowsNotesAndHours) {
    // Day numbers run on across as many month ends as the period crosses.
    const ListColumn period = Period({2000, 1, 30}, {2000, 4, 30});
    EXPECT_EQ(FieldDayText(period, 0, 1), Sjis("30 （日）"));
    EXPECT_EQ(FieldDayText(period, 2, 0), Sjis(" 1 （火）"));  // at least one blank
    EXPECT_EQ(FieldDayText(period, 60, 3), Sjis("30   （木）"));
    EXPECT_EQ(FieldDayText(period, 0, -1), "");
    EXPECT_EQ(FieldDayText(Period({2000, 13, 1}, {2000, 13, 1}), 0, 1), "");

    const std::pair<int32_t, const char*> notes[] = {{0, "注）"},    {3, "注３）"}, {9, "注９）"}, {12, "注12）"},
                                                     {99, "注99）"}, {100, ""},     {-1, ""}};
    for (const auto& [n, want] : notes) EXPECT_EQ(FieldNoteText(n), Sjis(want)) << n;

    const struct {
        int32_t hour, style;
        const char* want;
    } hours[] = {
        {15, 11, "午後 3"}, {15, 21, "PM 3"}, {15, 0, "15"},      {9, 10, "午前 9"},
        {9, 1, " 9"},       {0, 21, "AM 0"},  {12, 11, "午後 0"},
    };
    for (const auto& h : hours) EXPECT_EQ(FieldHourText(h.hour, h.style), Sjis(h.want)) << h.style;
}

TEST(LayoutFieldTexts, PatternsTakeOneConversionOfTheirKind) {
    const std::pair<const char*, const char*> reals[] = {
        {"%3.1f", "0.4"},
        {"%5.2f m/s", " 0.40 m/s"},
        {"%-6.1f|", "0.4   |"},
        {"%+.0f", "+0"},
        {"%05.1f", "000.4"},
        {"%e", "4.000000e-01"},
        {"%G", "0.4"},
        {"%lf", "0.400000"},
        {"100%% %3.1f", "100% 0.4"},
        {"%n", "%n"},  // never a conversion
        {"%s%s%s", "%s%s%s"},
        {"%d", "%d"},
        {"%3.1f %3.1f", "0.4 %3.1f"},  // one value, one conversion
        {"%*.*f", "%*.*f"},
        {"%", "%"},
        {"%5.", "%5."},
    };
    for (const auto& [pattern, want] : reals) EXPECT_EQ(FormatRealPattern(pattern, 0.4), want) << pattern;
    EXPECT_EQ(FormatRealPattern("%5.1f", -1.25), " -1.2");  // rounds as printf: 1.25 is a tie kept even
    EXPECT_EQ(FormatRealPattern("%08.2f", -3.14159), "-0003.14");

    const std::pair<std::string, std::string> texts[] = {
        {"%s", "AB"},       {Sjis("%s地域"), "AB" + Sjis("地域")},
        {"%5s|", "   AB|"}, {"%-5s|", "AB   |"},
        {"%.1s", "A"},      {"%s %s", "AB %s"},
        {"%n%s", "%nAB"},   {"%f", "%f"},
    };
    for (const auto& [pattern, want] : texts) EXPECT_EQ(FormatTextPattern(pattern, "AB"), want) << pattern;
    // A precision never splits a two-byte character.
    EXPECT_EQ(FormatTextPattern("%.3s", Sjis("地域")), Sjis("地"));
    // The second byte of a two-byte character is never the start of one.
    const std::string kana = "\x83\x25";  // a lead byte and "%" as its pair
    EXPECT_EQ(FormatRealPattern(kana + "%3.1f", 0.4), kana + "0.4");
}

class LayoutFields : public LayoutPageTest {
protected:
    void SetUp() override {
        LayoutPageTest::SetUp();
        std::strcpy(control.stationName, Sjis("本町局").c_str());
        std::strcpy(control.noisePointNames[1], Sjis("交差点").c_str());
        for (ListColumn& c : columns) {
            c.control = &control;
            c.station = 1;
            c.columnCount = 2;
            c.start = {2000, 4, 1};
            c.end = {2000, 4, 30};
        }
    }
    // One field through an 'E' line of a layout at (x, y).
    void Field(int32_t type, const std::string& text, double x = 0, double y = 0, LayoutOffset offset = {}) {
        DrawFmtField(x, y, Sjis(text), columns, type, {}, offset);
    }

    ControlRecord control;
};

TEST_F(LayoutFields, LayoutLinesDrawDatesHoursNotesAndValues) {
    Layout("main", {
                       "=0 1",
                       "*E",
                       "0,0,1,0,1,0,5031,0,0",  // caption, station name and the date
                       "0,3,6,11,0,0,11",       // band 0 starts at 15
                       "0,4,6,11,0,0,21",
                       "0,5,6,11,0,0,0",
                       "0,6,6,11,0,1,0",  // its end
                       "0,0,3,-1,0",
                       "0,0,3,0,2",
                       "0,10,3,5,1,first note",
                       "0,0,3,0,11",
                       "0,10,3,5,1,second",
                       "0,10,3,5,0,unmarked",
                       "0,30,3,1,1,,%n",  // calm speed by a pattern that is no conversion
                       "0,31,6,7,0,%s%s%s",
                       "0,32,6,7,0,%4.1f",
                       "0,33,6,7,0",
                   });
    UseLayouts({"main"});
    columns[0].category = kClassNoise;
    columns[0].bandPairs[0][0] = 15;
    columns[0].bandPairs[0][1] = 18;
    columns[0].calmSpeed = 0.4;
    RunFmtSection(0, 0, 1, columns, {}, {}, {});
    const DrawPage page = Page();
    EXPECT_EQ(RowText(page, 0, 0), Sjis("測定局名:本町局"));
    EXPECT_EQ(RowText(page, 0, 1), Sjis("測定月日:平成  12年 4月 1日"));
    EXPECT_EQ(RowText(page, 0, 3), Sjis("午後 3"));
    EXPECT_EQ(RowText(page, 0, 4), "PM 3");
    EXPECT_EQ(RowText(page, 0, 5), "15");
    EXPECT_EQ(RowText(page, 0, 6), "18");
    // Note row 2 draws at x + 6, y + 2 and numbers its mark 3.
    EXPECT_EQ(RowText(page, 0, 12), Sjis("注３）first note"));
    EXPECT_EQ(RowText(page, 0, 21), Sjis("注12）second"));
    EXPECT_EQ(RowText(page, 0, 22), "      unmarked");
    EXPECT_EQ(RowText(page, 0, 43), Sjis("注14）%n"));
    EXPECT_EQ(LayoutState().noteRow, 14);
    EXPECT_EQ(RowText(page, 0, 31), "%s%s%s");
    EXPECT_EQ(RowText(page, 0, 32), " 0.4");
    EXPECT_EQ(RowText(page, 0, 33), "0.4");
}

TEST_F(LayoutFields, ColumnFieldsNeedAColumnWithAStation) {
    columns[1].noiseGroup = 1;
    columns[1].columnName = "Col";
    columns[2].station = 1;          // beyond the column count
    Field(1, "0,0,1,37,0,0", 0, 0);  // station, point and column name, then the date
    Field(1, "0,0,2,3,0,0", 0, 10);  // column 2 is past the count
    Field(1, "0,0,9,3,0,0", 0, 11);  // and 9 past the page
    columns[0].station = 0;
    Field(1, "0,0,0,3,0,0", 0, 12);    // no station
    Field(1, "3,0,1,4,2,1,6", 5, 20);  // a box of 4 by 2
    Field(1, "4,0,1,abc,2", 10, 22);   // a centred text
    Field(3, "-1,5");                  // a note column past the page
    Field(3, "5,1,lost", 0, 30);
    const DrawPage page = Page();
    EXPECT_EQ(RowText(page, 0, 0), Sjis("本町局"));
    EXPECT_EQ(RowText(page, 0, 1), Sjis("交差点"));
    EXPECT_EQ(RowText(page, 0, 2), "Col");
    EXPECT_EQ(RowText(page, 0, 3), Sjis("2000年 4月 1日"));
    EXPECT_EQ(RowText(page, 0, 10), "");
    EXPECT_EQ(RowText(page, 0, 11), "");
    EXPECT_EQ(RowText(page, 0, 12), "");
    ASSERT_EQ(page.OfKind("RE").size(), 1u);
    EXPECT_EQ(page.OfKind("RE")[0]->line, "RE,4, 5.5,19.5, 9.5,19.5, 9.5,21.5, 5.5,21.5,1,6");
    EXPECT_EQ(page.TextAt(8.5, 22), "abc");
    EXPECT_EQ(RowText(page, 0, 30), "");
}

TEST_F(LayoutFields, AreaNamesAndTheirNotes) {
    std::string road = "Road table\r\nlimits\r\n   1,   1,   2\r\n   1,   3,   3\r\n   1,   4,   4\r\n";
    road += "N1\r\n    1    2    0\r\n  55,  45,\"" + Sjis("Ａ類型") + "\"\r\n";
    road += "N2\r\n    2    2    0\r\n  60,  55,\"" + Sjis("幹線") + "\"\r\n  70,  65,\"" + Sjis("近接") + "\"\r\n";
    WriteBytes(dir / "road.tbt", road);
    ListColumn& c = columns[0];
    c.noiseClass[0] = 0;
    c.noiseClass[1] = 1;
    c.vibrationClass[1] = -1;
    EXPECT_EQ(DrawFieldArea(0, 0, c, 1, ""), 0);
    EXPECT_EQ(DrawFieldArea(0, 1, c, 2, Sjis("%s 地域")), 0);
    EXPECT_EQ(DrawFieldArea(0, 2, c, 3, ""), -1);  // no vibration class
    EXPECT_EQ(DrawFieldArea(0, 3, c, 7, ""), -1);
    EXPECT_EQ(c.limitPairs[0][0], 0);  // the column keeps its limits
    // A note line whose area has no class ends without a note mark.
    Field(3, "0,5");
    Field(3, "4,1", 0, 0);
    Field(3, "3,1,", 0, 0);
    const DrawPage page = Page();
    EXPECT_EQ(RowText(page, 0, 0), Sjis("環境基準 (地域区分): Ａ類型"));
    EXPECT_EQ(RowText(page, 0, 1), Sjis("近接 地域"));
    EXPECT_EQ(RowText(page, 0, 2), "");
    EXPECT_EQ(RowText(page, 0, 5), Sjis("注６）要請限度 (地域区分): 近接"));
    EXPECT_EQ(LayoutState().noteRow, 6);
}

TEST_F(LayoutFields, LegendsSetTheGraphLegendCodes) {
    ListColumn& c = columns[0];
    const std::array<std::string_view, 4> none{};
    DrawFieldStatHead(0, 0, c, 1, none);
    EXPECT_EQ(GraphLegend().code[1], 7);
    EXPECT_EQ(GraphLegend().code[0], 1);
    Field(2, "1,1,3,0,upper,");  // line codes 3 and the default, one label given
    EXPECT_EQ(GraphLegend().code[1], 3);
    EXPECT_EQ(GraphLegend().code[0], 1);
    c.vibrationClass[1] = -1;
    Field(2, "1,2,5,,,", 0, 10);  // nothing drawn, the code still set
    EXPECT_EQ(GraphLegend().code[0], 5);
    Field(2, "5,4,5,9");
    EXPECT_EQ(LayoutState().shading[0], 4);
    EXPECT_EQ(LayoutState().shading[2], 9);
    Field(2, "3,0", 0, 20);
    Field(2, "3,2", 20, 20);
    const DrawPage page = Page();
    auto lines = page.OfKind("LN");
    // Two samples per noise legend, one per row: 4.0 cells of line.
    EXPECT_EQ(lines[0]->line, "LN,0.5,-0.5,4.5,-0.5,7");
    EXPECT_EQ(lines[1]->line, "LN,0.5,0.5,4.5,0.5,1");
    EXPECT_EQ(lines[2]->line, "LN,0.5,-0.5,4.5,-0.5,3");
    EXPECT_EQ(page.TextsAt(5, 0).size(), 2u);
    EXPECT_EQ(page.TextsAt(5, 0)[0]->text, Sjis("要請限度"));
    EXPECT_EQ(page.TextsAt(5, 0)[1]->text, "upper");
    // Both legends label the lower sample alike: written once.
    ASSERT_EQ(page.TextsAt(5, 1).size(), 1u);
    EXPECT_EQ(page.TextsAt(5, 1)[0]->text, Sjis("環境基準"));
    EXPECT_TRUE(page.TextsAt(5, 10).empty());
    const char* marks[] = {"Ｌmax", "Ｌ5", "Ｌeq", "Ｌ50", "Ｌ95", "Ｌmin"};
    for (int row = 0; row < 6; ++row) EXPECT_EQ(page.TextAt(3, 20 + row), Sjis(marks[row])) << row;
    EXPECT_EQ(page.TextAt(23, 21), Sjis("パワー平均"));
}

TEST_F(LayoutFields, BandCaptionsSitOverTheirHours) {
    ListColumn& c = columns[0];
    c.category = kClassNoise;
    const int32_t bands[4][2] = {{6, 8}, {8, 18}, {18, 22}, {22, 6}};
    for (int i = 0; i < 4; ++i) std::copy(bands[i], bands[i] + 2, c.bandPairs[i]);
    Field(4, "0,4", 0, 0, {0, 2});
    const DrawPage page = Page();
    const auto lines = page.OfKind("LN");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]->line, "LN,36.5,-0.5,36.5,2.5,1");  // six cells an hour, down to y + 1 + dy
    EXPECT_EQ(lines[3]->line, "LN,132.5,-0.5,132.5,2.5,1");
    // The name starts 3 (start + end) - 3 cells in; the band past midnight
    // runs to 24 and shows its name again over its morning hours.
    std::string want;
    for (const auto& [col, name] :
         {std::pair{15, "  夜  間"}, {39, "    朝"}, {75, "  昼  間"}, {117, "    夕"}, {135, "  夜  間"}}) {
        want.resize(static_cast<size_t>(col), ' ');
        want += Sjis(name);
    }
    EXPECT_EQ(RowText(page, 0, 1), want);
}

TEST_F(LayoutFields, DayAndNumberRowsLeaveTheirGaps) {
    ListColumn& c = columns[0];
    c.start = {2000, 1, 28};  // a Friday
    c.end = {2000, 2, 2};
    Field(5, "0,1", 0, 0);
    Field(5, "1,0,0,I2", 0, 100);
    Field(5, "3,2,0,I2", 0, 200, {5, 0});
    Field(5, "2,1", 0, 300);
    const DrawPage page = Page();
    // After Saturday the 29th one row stays empty.
    EXPECT_EQ(RowText(page, 0, 1), Sjis("29 （土）"));
    EXPECT_EQ(RowText(page, 0, 2), "");
    EXPECT_EQ(RowText(page, 0, 3), Sjis("30 （日）"));
    EXPECT_EQ(RowText(page, 0, 6), Sjis(" 2 （水）"));
    EXPECT_EQ(RowText(page, 0, 7), "");
    // Numbers 1 to 31: a gap after every fifth, none after 30.
    EXPECT_EQ(RowText(page, 0, 104), " 5");
    EXPECT_EQ(RowText(page, 0, 105), "");
    EXPECT_EQ(RowText(page, 0, 106), " 6");
    EXPECT_EQ(RowText(page, 0, 134), "30");
    EXPECT_EQ(RowText(page, 0, 135), "31");
    // Up to the offset's dx, one more row after a number that is no
    // multiple of 2.
    EXPECT_EQ(RowText(page, 0, 200), " 1");
    EXPECT_EQ(RowText(page, 0, 202), " 2");
    EXPECT_EQ(RowText(page, 0, 203), " 3");
    EXPECT_EQ(RowText(page, 0, 206), " 5");
    EXPECT_EQ(page.OfKind("TX").size(), 6u * 2 + 31 + 5 + 6 * 2);  // a day row is two words
    // Days with the gap after every fifth.
    EXPECT_EQ(RowText(page, 0, 304), Sjis(" 1 （火）"));
    EXPECT_EQ(RowText(page, 0, 305), "");
    EXPECT_EQ(RowText(page, 0, 306), Sjis(" 2 （水）"));
}

TEST_F(LayoutFields, ValueFieldsFromTheColumn) {
    ListColumn& c = columns[0];
    c.limitPairs[2][1] = 65;
    c.limitPairs[3][0] = -1;
    int32_t work[3] = {7, 8, 9};
    c.workAreas[1] = work;
    c.workAreaSize = 3;
    double speeds[7] = {0.0, 0.5, 1.0, 2.0, 3.0, 4.0, 6.0};
    c.speedClasses = speeds;
    double classes[2] = {30.0, 5.0};
    c.classScale = classes;
    Field(6, "2,2,1,I3", 0, 0);
    Field(6, "2,3,0,I3", 0, 1);
    Field(6, "2,5,0,I3", 0, 2);  // past the pairs
    Field(6, "5,2,1,I2", 0, 3);
    Field(6, "5,3,1,I2", 0, 4);  // past the work area
    Field(6, "5,0,2,I2", 0, 5);
    Field(6, "3,1,0,F3.1", 0, 6);
    Field(6, "3,6,0,F3.1", 0, 7);
    Field(6, "6,2,3,I2", 0, 8);
    Field(6, "6,-1,3,I2", 0, 9);
    // The item's limits from road.tbt, a missing one shown as missing.
    WriteBytes(dir / "road.tbt",
               "Road\r\nlimits\r\n   0\r\n   0\r\n   0\r\nA0\r\n    1    4    4\r\n"
               "  60,  -1,  -1,  -1,\"x\"\r\n");
    c.currentItem = 4;
    Field(6, "0,0,F6.3", 0, 10);  // 60 stored, in display units
    Field(6, "0,1,F6.3", 0, 11);
    EXPECT_EQ(c.limitPairs[2][1], 65);  // the column keeps its own limits
    // A band's hours as a caption, the gap after each number.
    c.category = kClassNoise;
    c.bandPairs[1][0] = 8;
    c.bandPairs[1][1] = 18;
    Field(6, "1,1,2,I2", 0, 12);
    const DrawPage page = Page();
    EXPECT_EQ(RowText(page, 0, 0), " 65");
    EXPECT_EQ(RowText(page, 0, 1), "---");
    EXPECT_EQ(RowText(page, 0, 2), "");
    EXPECT_EQ(RowText(page, 0, 3), " 9");
    EXPECT_EQ(RowText(page, 0, 4), "");
    EXPECT_EQ(RowText(page, 0, 5), "");
    EXPECT_EQ(RowText(page, 0, 6), Sjis("0.5～0.9"));
    EXPECT_EQ(RowText(page, 0, 7), Sjis("6.0～"));
    EXPECT_EQ(RowText(page, 0, 8), Sjis("40～44"));
    EXPECT_EQ(RowText(page, 0, 9), Sjis("  ～29"));
    EXPECT_EQ(RowText(page, 0, 10), " 0.060");
    EXPECT_EQ(RowText(page, 0, 11), "   ---");
    EXPECT_EQ(RowText(page, 0, 12), Sjis("( 8  ～18  時)"));
}

TEST_F(LayoutFields, ValueFieldsFromTheScaleTable) {
    // "Scale.opt" of 92 lines; the threshold line of item 4 (line 43) and
    // the water target lines (91 and 92) hold values, the rest zeros.
    std::string scale;
    for (int line = 1; line <= 92; ++line) {
        std::string values = "0,0,0,0,0,0";
        if (line == 43) values = "0,60,40,0,0,0";
        if (line == 91) values = "0,7.5,0,0,0,0";
        scale += values + ",\"label\"\r\n";
    }
    WriteBytes(dir / "Scale.opt", scale);
    ListColumn& c = columns[0];
    c.currentItem = 4;
    Field(6, "4,0,0,I3", 0, 0);
    Field(6, "4,1,1,F5.3", 0, 1);  // divided by the item's scale factor (1000)
    Field(6, "4,2,0,I3", 0, 2);    // past the item's pair
    c.currentItem = 1003;
    Field(6, "14,0,0,F4.1", 0, 3);
    Field(6, "14,0,1,F4.1", 0, 4);  // factor 1: unchanged
    const DrawPage page = Page();
    EXPECT_EQ(RowText(page, 0, 0), " 60");
    EXPECT_EQ(RowText(page, 0, 1), "0.040");
    EXPECT_EQ(RowText(page, 0, 2), "");
    EXPECT_EQ(RowText(page, 0, 3), " 7.5");
    EXPECT_EQ(RowText(page, 0, 4), " 7.5");
}

TEST_F(LayoutFields, RoadFontLabelsReplaceTheBuiltInNames) {
    EXPECT_EQ(StandardName(1), Sjis("環境基準"));
    EXPECT_EQ(NoiseIndexName(8), Sjis("Ｌeq"));
    EXPECT_EQ(NoiseIndexName(0), "");
    MessageRecorder messages;
    Layout("RoadFont", {"Area,Env,Req", "a,b,c,d,e,f,g,h,i"});
    EXPECT_EQ(ReadRoadFontLabels(), 0);
    EXPECT_EQ(StandardName(0), "Area");
    EXPECT_EQ(StandardName(2), "Req");
    EXPECT_EQ(StandardName(3), "");
    EXPECT_EQ(NoiseIndexName(1), "a");
    EXPECT_EQ(NoiseIndexName(8), "h");
    std::filesystem::remove(dir / "RoadFont.fmt");
    ReadRoadFontLabels();
    EXPECT_EQ(StandardName(2), Sjis("要請限度"));
    EXPECT_TRUE(messages.texts.empty());  // a missing "RoadFont" is no error
}

}  // namespace
}  // namespace tovrin

// The scale table and the axis makers: "Scale.opt" read by position, the
// rows each kind and graph type takes, and the axis records and rose
// windows made from them.
#include "draw/graph_scales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "numbers.h"
#include "test_support.h"

namespace tovrin {
namespace {

using Row = std::array<double, 6>;

// A "Scale.opt" as the programs write it: every line six reals and a quoted
// label with a comma in it; rows not given hold zeros.
std::string ScaleFile(const std::map<int, Row>& rows, int lines = kScaleRows) {
    std::string out;
    for (int r = 0; r < lines; ++r) {
        Row values{};
        if (auto it = rows.find(r); it != rows.end()) values = it->second;
        for (double v : values) out += FormatReal(v) + ",";
        out += "\"label " + std::to_string(r) + ", chosen\"\r\n";
    }
    return out;
}

// Every field tells its place: row r, field f holds 100 r + f.
std::map<int, Row> NumberedRows() {
    std::map<int, Row> rows;
    for (int r = 0; r < kScaleRows; ++r)
        for (int f = 0; f < 6; ++f) rows[r][static_cast<size_t>(f)] = 100.0 * r + f;
    return rows;
}
double At(int row, int field) { return 100.0 * row + field; }

class GraphScales : public ::testing::Test {
protected:
    void Write(const std::string& bytes) { testing::WriteBytes(dir_ / "Scale.opt", bytes); }
    testing::TempDir dir_;
    testing::JobInFolder job_{dir_.path()};
};

TEST_F(GraphScales, ReadsTheLinesByPosition) {
    std::map<int, Row> rows = NumberedRows();
    rows[5] = {0.0005, 1e-05, -2.5, 0, 0, 0};  // short forms and exponents, as the writer's shortest form gives
    Write(ScaleFile(rows));
    ScaleTable table;
    ASSERT_EQ(ReadScaleOption(&table), 0);
    EXPECT_EQ(table.rows[0][1], 1.0);
    EXPECT_EQ(table.rows[91][5], At(91, 5));  // the label's comma does not shift a field
    EXPECT_EQ(table.rows[5][0], 0.0005);
    EXPECT_EQ(table.rows[5][1], 1e-05);
    EXPECT_EQ(table.rows[5][2], -2.5);
}

TEST_F(GraphScales, ShortOrMissingFileLeavesZeros) {
    Write(ScaleFile(NumberedRows(), 3) + "7,8\n");  // three lines, then a short LF line
    ScaleTable table;
    table.rows[50][0] = 99.0;
    ASSERT_EQ(ReadScaleOption(&table), 0);
    EXPECT_EQ(table.rows[2][4], At(2, 4));
    EXPECT_EQ(table.rows[3][0], 7.0);
    EXPECT_EQ(table.rows[3][1], 8.0);
    EXPECT_EQ(table.rows[3][2], 0.0);
    EXPECT_EQ(table.rows[50][0], 0.0);

    std::filesystem::remove(dir_ / "Scale.opt");
    testing::MessageRecorder messages;
    table.rows[0][0] = 99.0;
    EXPECT_EQ(ReadScaleOption(&table), -1);
    EXPECT_EQ(table.rows[0][0], 0.0);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("File Not Found :"), std::string::npos);
}

TEST_F(GraphScales, ALineWithANumberNoScaleCanBeIsLeftOutAndNamed) {
    // Each row's first field as the file holds it, and whether the line is
    // taken; a line left out reads as one the file lacks.
    struct Case {
        int row;
        const char* text;
        bool taken;
        double value;
    } cases[] = {
        {58, "1e308", false, 0.0},      // noise scale 1: made level report 12 draw at -inf
        {10, "inf", false, 0.0},        // not finite
        {11, "-nan", false, 0.0},       // not finite
        {20, "1e400", false, 0.0},      // beyond a real
        {21, "12345678901234567890123456789012345678901234567890", false, 0.0},  // 1.2e49 without an exponent
        {30, "-3.5e38", false, 0.0},    // beyond single precision, below zero
        {40, "1e-400", true, 0.0},      // too small for a real: 0
        {41, "3e38", true, 3e38},       // the programs can hold it
        {42, "x", true, 0.0},           // no number reads 0.0, as ever
    };
    std::map<int, Row> rows = NumberedRows();
    std::string text = ScaleFile(rows);
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find("\r\n", at) + 2;
        lines.push_back(text.substr(at, end - at));
        at = end;
    }
    for (const Case& c : cases) {
        std::string& line = lines[static_cast<size_t>(c.row)];
        line = c.text + line.substr(line.find(','));
    }
    text.clear();
    for (const std::string& line : lines) text += line;
    Write(text);

    testing::MessageRecorder messages;
    ScaleTable table;
    ASSERT_EQ(ReadScaleOption(&table), 0);
    int refused = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(table.rows[c.row][0], c.value) << c.text;
        EXPECT_EQ(table.rows[c.row][1], c.taken ? At(c.row, 1) : 0.0) << c.text;
        EXPECT_EQ(table.rows[c.row][5], c.taken ? At(c.row, 5) : 0.0) << c.text;
        if (c.taken) continue;
        const std::string lineText = "（" + std::to_string(c.row + 1) + " 行目）";
        const auto told = std::count_if(messages.texts.begin(), messages.texts.end(), [&](const std::string& m) {
            return m.find((dir_.path() / "Scale.opt").string()) != std::string::npos &&
                   m.find(lineText) != std::string::npos;
        });
        EXPECT_EQ(told, 1) << c.text;
        ++refused;
    }
    EXPECT_EQ(messages.texts.size(), static_cast<size_t>(refused));
    EXPECT_EQ(table.rows[57][1], At(57, 1));  // the lines around stay
    EXPECT_EQ(table.rows[59][1], At(59, 1));

    // Read again for every graph: told once while the file stays as it is.
    ASSERT_EQ(ReadScaleOption(&table), 0);
    EXPECT_EQ(messages.texts.size(), static_cast<size_t>(refused));
    std::array<double, kScaleFields> graph{};
    double extra = -1.0;
    ScaleRowByGraph(graph, &extra, 0);
    EXPECT_EQ(graph[0], 0.0);
    EXPECT_EQ(extra, 0.0);
    EXPECT_EQ(messages.texts.size(), static_cast<size_t>(refused));
}

TEST_F(GraphScales, RowsByItemKind) {
    Write(ScaleFile(NumberedRows()));
    struct Case {
        int kind, item;
        double first, second;
        const char* why;
    };
    const Case cases[] = {
        {0, 1, At(0, 1), At(0, 2), "air change, first of the list"},
        {0, 19, At(11, 1), At(11, 2), "19 sits between 11 and 12 in the air list"},
        {0, 12, At(12, 1), At(12, 2), "wind speed ends the air list"},
        {0, 13, 0, 0, "wind direction has no scale"},
        {1, 3, At(15, 1), At(15, 2), "air scatter from row 13"},
        {2, 19, At(50, 1), At(50, 2), "thresholds from row 39"},
        {3, 12, At(38, 0), 0, "rose maximum f0, no second value"},
        {4, 1, At(26, 1), 0, "rose maximum f1"},
        {5, 1, At(26, 2), 0, "rose maximum f2"},
        {10, 12, At(52, 1), At(52, 2), "weather change, first of the list"},
        {10, 14, At(53, 1), At(53, 0), "item 14 holds (maximum, minimum)"},
        {10, 20, At(56, 1), At(56, 0), "item 20 holds (maximum, minimum)"},
        {10, 17, At(55, 1), At(55, 2), ""},
        {10, 16, At(57, 1), At(57, 2), ""},
        {11, 17, 5 * At(55, 1), 5 * At(55, 2), "kind 11: item 17 times 5"},
        {11, 20, 5 * At(56, 1), 5 * At(56, 0), "kind 11: item 20 times 5"},
        {11, 16, 10 * At(57, 1), 10 * At(57, 2), "kind 11: item 16 times 10"},
        {11, 15, At(54, 1), At(54, 2), "kind 11 leaves item 15"},
        {20, 12, At(77, 1), At(77, 2), "water change, 1012"},
        {21, 12, 10 * At(77, 1), 10 * At(77, 2), "kind 21: 1012 times 10"},
        {21, 11, At(76, 1), At(76, 2), "kind 21 leaves 1011"},
        {22, 1, At(78, 1), At(78, 2), "water scatter from row 78"},
        {23, 3, At(90, 1), 0, "target 1"},
        {23, 4, At(91, 1), 0, "target 2"},
        {23, 1, 0, 0, "kind 23 sets nothing else"},
        {7, 1, 0, 0, "an unknown kind leaves all zero"},
    };
    for (const Case& c : cases) {
        ItemScales scales;
        scales.fill({-5.0, -5.0});
        ASSERT_EQ(ScaleRowByItem(scales, c.kind), 0);
        const ScalePair& s = scales[static_cast<size_t>(c.item - 1)];
        EXPECT_EQ(s.first, c.first) << "kind " << c.kind << " item " << c.item << ": " << c.why;
        EXPECT_EQ(s.second, c.second) << "kind " << c.kind << " item " << c.item << ": " << c.why;
    }
}

TEST_F(GraphScales, RowsByGraphType) {
    Write(ScaleFile(NumberedRows()));
    struct Case {
        int type;
        std::vector<double> out;  // the expected leading values; the rest keep -1
        double extra;
    };
    const Case cases[] = {
        {0, {At(58, 1), At(58, 2), At(59, 1), At(59, 2), At(60, 1), At(60, 2)}, At(58, 0)},
        {2, {At(61, 1), At(61, 0)}, At(61, 2)},
        {5, {At(63, 0), At(63, 1)}, -1},
        {6, {At(63, 2), At(63, 3)}, -1},
        {7, {At(63, 4), At(63, 5)}, -1},
        {8, {At(64, 1), At(64, 0)}, At(64, 2)},
        {9, {At(65, 1), At(65, 0)}, At(65, 2)},
        {4, {}, -1},
        {12, {}, -1},
    };
    for (const Case& c : cases) {
        double out[6] = {-1, -1, -1, -1, -1, -1};
        double extra = -1;
        ScaleRowByGraph(out, &extra, c.type);
        for (size_t k = 0; k < 6; ++k)
            EXPECT_EQ(out[k], k < c.out.size() ? c.out[k] : -1.0) << "type " << c.type << " out " << k;
        EXPECT_EQ(extra, c.extra) << "type " << c.type;
    }
}

TEST_F(GraphScales, ValueAndTimeAxes) {
    std::map<int, Row> rows;
    rows[0] = {0, 0.1, 0.02, 0, 0, 0};     // item 1
    rows[53] = {-10, 30, 5, 0, 0, 0};      // item 14: (30, -10)
    rows[56] = {-0.2, 1.0, 0.1, 0, 0, 0};  // item 20: (1.0, -0.2)
    Write(ScaleFile(rows));

    FmtArea air[20];
    ASSERT_EQ(MakeValueAxis(0, air, 0), 0);
    EXPECT_EQ(air[0].x, 0.1);
    EXPECT_EQ(air[0].y, 0.02);
    EXPECT_STREQ(air[0].text, "F5.3");
    EXPECT_STREQ(air[5].text, "F4.1");  // item 6

    FmtArea weather[20];
    ASSERT_EQ(MakeValueAxis(2, weather, 0), 0);
    AxisRecord pair[2];
    ASSERT_EQ(MakeTimeAxis(14, pair, weather, 24), 0);
    EXPECT_EQ(pair[0].minimum, 0.0);
    EXPECT_EQ(pair[0].maximum, 24.0);
    EXPECT_EQ(pair[0].step, 1.0);
    EXPECT_EQ(LabelFormat(pair[0]), "I2");
    EXPECT_EQ(pair[1].minimum, -10.0);
    EXPECT_EQ(pair[1].maximum, 30.0);
    EXPECT_DOUBLE_EQ(pair[1].step, 40.0 / 6.0);
    EXPECT_EQ(LabelFormat(pair[1]), "F5.1");

    ASSERT_EQ(MakeTimeAxis(20, pair, weather, 7), 0);
    EXPECT_EQ(pair[1].minimum, -0.2);
    EXPECT_EQ(pair[1].maximum, 1.0);
    EXPECT_DOUBLE_EQ(pair[1].step, 1.2 / 5.0);
    ASSERT_EQ(MakeTimeAxis(-20, pair, weather, 7), 0);
    EXPECT_EQ(pair[1].minimum, 0.0);
    EXPECT_EQ(pair[1].maximum, -0.2);  // downward to item 20's minimum
    EXPECT_DOUBLE_EQ(pair[1].step, 0.04);
    EXPECT_EQ(LabelFormat(pair[1]), "F5.2");

    // Kind 11 (flag set) scales item 20 by 5.
    ASSERT_EQ(MakeValueAxis(2, weather, 1), 0);
    EXPECT_DOUBLE_EQ(weather[19].x, 5.0);
    EXPECT_DOUBLE_EQ(weather[19].y, -1.0);

    ASSERT_EQ(MakeTimeAxis(1, pair, air, 12), 0);
    EXPECT_EQ(pair[1].maximum, 0.1);
    EXPECT_EQ(pair[1].step, 0.02);
    // No scale for item 21: the y axis gets no step and draws nothing.
    EXPECT_EQ(MakeTimeAxis(21, pair, air, 12), -1);
    EXPECT_EQ(pair[1].step, 0.0);

    FmtArea water[20];
    ASSERT_EQ(MakeValueAxis(5, water, 0), 0);
    EXPECT_STREQ(water[9].text, "F6.3");  // 1010
    EXPECT_STREQ(water[0].text, "F5.1");  // 1001
    FmtArea untouched[20];
    untouched[0].x = 7.0;
    EXPECT_EQ(MakeValueAxis(1, untouched, 0), -1);
    EXPECT_EQ(untouched[0].x, 7.0);
}

TEST_F(GraphScales, ScatterAxes) {
    std::map<int, Row> rows;
    rows[13 + 5] = {0, 2.0, 0.5, 0, 0, 0};  // air scatter of item 6
    rows[13] = {0, 0.2, 0.05, 0, 0, 0};     // item 1
    rows[78 + 9] = {0, 1.0, 0.2, 0, 0, 0};  // water scatter of 1010
    Write(ScaleFile(rows));

    AxisRecord axes[40];
    ASSERT_EQ(MakeScatterAxis(axes, 0), 0);
    EXPECT_EQ(axes[10].length, 37);
    EXPECT_EQ(axes[10].maximum, 2.0);
    EXPECT_EQ(axes[10].step, 0.5);
    EXPECT_EQ(LabelFormat(axes[10]), "F4.1");  // item 6 keeps its display format
    EXPECT_EQ(axes[11].length, 19);
    EXPECT_EQ(axes[11].maximum, 2.0);
    EXPECT_EQ(LabelFormat(axes[11]), "F4.1");
    EXPECT_EQ(LabelFormat(axes[0]), "I3");
    EXPECT_EQ(axes[0].maximum, 0.2);

    ASSERT_EQ(MakeScatterAxis(axes, 5), 0);
    EXPECT_EQ(axes[18].maximum, 1.0);
    EXPECT_EQ(LabelFormat(axes[18]), "F4.1");
    EXPECT_EQ(LabelFormat(axes[16]), "I3");

    axes[0].maximum = 9.0;
    EXPECT_EQ(MakeScatterAxis(axes, 2), -1);
    EXPECT_EQ(axes[0].maximum, 9.0);
}

FmtWindow Window(int32_t rings, double minimum, double maximum, double step, int32_t outer = 0) {
    FmtWindow w;
    w.ringCount = rings;
    w.minimum = minimum;
    w.maximum = maximum;
    w.step = step;
    w.outerRadius = outer;
    return w;
}

TEST_F(GraphScales, RoseWindows) {
    std::map<int, Row> rows;
    rows[26 + 5] = {40, 60, 80, 0, 0, 0};     // rose maxima of item 6
    rows[26 + 1] = {0.1, 0.2, 0.3, 0, 0, 0};  // item 2
    Write(ScaleFile(rows));

    // Force: every item's window is the template with the scale; ring count
    // 7 is no choice and falls back to 3, which takes f0.
    FmtWindow forced[4] = {Window(7, 0, 0, 0, 12), Window(4, 0, 50, 10), Window(0, 0, 0, 0), Window(0, 0, 0, 0)};
    const int32_t items[] = {6, 2, 0, 5};
    ASSERT_EQ(MakeRoseAxis(1, items, forced, 1), 0);
    EXPECT_EQ(forced[0].ringCount, 3);
    EXPECT_EQ(forced[1].outerRadius, 12);
    EXPECT_EQ(forced[1].ringCount, 3);
    EXPECT_EQ(forced[1].maximum, 4.0);  // 40 divided by item 6's factor 10
    EXPECT_DOUBLE_EQ(forced[1].step, 4.0 / 3.0);
    EXPECT_EQ(forced[2].maximum, 0.1);  // item 2 is not divided
    EXPECT_EQ(forced[3].ringCount, 0);  // the list ended at 0
    EXPECT_EQ(forced[1].minimum, 0.0);

    // A forced window keeps the template's minimum: its step spans the
    // range from there.
    FmtWindow from20[2] = {Window(4, 20, 0, 0, 12), Window(3, 0, 0, 0)};
    const int32_t six[] = {6, -1};
    ASSERT_EQ(MakeRoseAxis(1, six, from20, 0), 0);
    EXPECT_EQ(from20[1].minimum, 20.0);
    EXPECT_EQ(from20[1].maximum, 60.0);  // f1, picked by 4 rings
    EXPECT_EQ(from20[1].step, 10.0);

    // Without force a window the layout has set keeps its scale; one without
    // a range becomes the template, one with no usable ring count takes 3.
    FmtWindow kept[4] = {Window(5, 0, 0, 0, 12), Window(4, 0, 50, 10), Window(2, 0, 0, 0), Window(0, 0, 0, 0, 8)};
    const int32_t three[] = {6, 6, 2};
    ASSERT_EQ(MakeRoseAxis(0, three, kept, 0), 0);
    EXPECT_EQ(kept[1].maximum, 50.0);
    EXPECT_EQ(kept[1].step, 10.0);
    EXPECT_EQ(kept[1].ringCount, 4);
    EXPECT_EQ(kept[2].outerRadius, 12);  // a copy of the template
    EXPECT_EQ(kept[2].maximum, 80.0);    // f2, picked by 5 rings
    EXPECT_EQ(kept[2].step, 16.0);
    EXPECT_EQ(kept[3].outerRadius, 8);  // its own, with 3 rings
    EXPECT_EQ(kept[3].ringCount, 3);
    EXPECT_DOUBLE_EQ(kept[3].maximum, 0.3);
    EXPECT_DOUBLE_EQ(kept[3].step, 0.1);
}

TEST_F(GraphScales, LevelRoseWindows) {
    std::map<int, Row> rows;
    rows[63] = {30, 60, 40, 80, 50, 100};
    Write(ScaleFile(rows));
    FmtWindow windows[3] = {Window(4, 0, 0, 0), Window(0, 1, 2, 3), Window(0, 0, 0, 0)};
    const int32_t items[] = {38, -1};
    ASSERT_EQ(MakeLevelAxis(1, items, windows, 0), 0);
    EXPECT_EQ(windows[1].maximum, 2.0);   // the item's rose is the third window
    EXPECT_EQ(windows[2].minimum, 40.0);  // 4 rings: the second pair
    EXPECT_EQ(windows[2].maximum, 80.0);
    EXPECT_EQ(windows[2].step, 10.0);
}

TEST_F(GraphScales, GraphAxesByType) {
    std::map<int, Row> rows;
    rows[58] = {20, 100, 10, 0, 0, 0};
    rows[59] = {0, 90, 15, 0, 0, 0};
    rows[60] = {0, 80, 20, 0, 0, 0};
    rows[61] = {30, 120, 10, 0, 0, 0};
    Write(ScaleFile(rows));

    AxisRecord axes[8];
    for (AxisRecord& a : axes) a.length = 9;
    ASSERT_EQ(MakeGraphAxis(axes, 24, 3, 0), 0);
    EXPECT_EQ(axes[0].maximum, 24.0);
    EXPECT_EQ(LabelFormat(axes[0]), "I2");
    EXPECT_EQ(axes[1].minimum, 20.0);  // the first graph starts at the extra value
    EXPECT_EQ(axes[1].maximum, 100.0);
    EXPECT_EQ(axes[1].step, 10.0);
    EXPECT_EQ(axes[3].minimum, 0.0);
    EXPECT_EQ(axes[3].maximum, 90.0);
    EXPECT_EQ(axes[5].step, 20.0);
    EXPECT_EQ(LabelFormat(axes[5]), "I3");
    EXPECT_EQ(axes[1].length, 9);  // lengths stay as the layout set them

    ASSERT_EQ(MakeGraphAxis(axes, 8, 1, 1), 0);
    EXPECT_EQ(axes[1].minimum, 30.0);
    EXPECT_EQ(axes[1].maximum, 120.0);
    EXPECT_EQ(axes[1].step, 10.0);

    ASSERT_EQ(MakeGraphAxis(axes, 8, 1, 2), 0);
    EXPECT_EQ(axes[0].minimum, 30.0);
    EXPECT_EQ(axes[0].maximum, 120.0);
    EXPECT_EQ(axes[1].maximum, 120.0);
    EXPECT_EQ(LabelFormat(axes[0]), "I3");

    // Six graphs asked of four pairs: the pairs given are made, nothing past them.
    ASSERT_EQ(MakeGraphAxis(std::span<AxisRecord>(axes, 8), 0, 6, 4), 0);
    EXPECT_EQ(axes[7].maximum, 100.0);
    EXPECT_EQ(axes[6].step, 10.0);

    axes[0].maximum = 3.0;
    ASSERT_EQ(MakeGraphAxis(axes, 0, 1, 6), 0);
    EXPECT_EQ(axes[0].maximum, 3.0);
    EXPECT_EQ(MakeGraphAxis(axes, 0, 1, 11), -1);
}

}  // namespace
}  // namespace tovrin

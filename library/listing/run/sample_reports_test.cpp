// The sample job's authored report files read the way both of their
// readers read them: the air menu by the engine's lines and by the report
// program's comma fields, report 0's definition by the engine's columns and
// by the conditions window's columns, and the layout holding a section for
// every item the definition offers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "library_state.h"
#include "job/list_job.h"
#include "testing/listing_test_support.h"
#include "text_utils.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;
namespace fs = std::filesystem;

const fs::path kWindow = fs::path(AMBRIX_SOURCE_DIR) / "sample" / "Window";
const fs::path kFormat = fs::path(AMBRIX_SOURCE_DIR) / "sample" / "Format";

std::vector<std::string> Lines(const fs::path& path) {
    const std::string bytes = ReadBytes(path);
    EXPECT_FALSE(bytes.empty()) << path;
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << path << " ends its last line with CR LF";
    return SplitLines(bytes);
}

// Columns from-to (1-based) of a line as a number; blanks read 0.
int Columns(const std::string& line, size_t from, size_t to) {
    if (line.size() < from) return 0;
    return std::atoi(line.substr(from - 1, to - from + 1).c_str());
}

// The report program's comma fields: a quoted text is what stands between
// the quotes, anything else the field as it stands.
std::vector<std::string> CommaFields(const std::string& line) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at <= line.size()) {
        while (at < line.size() && line[at] == ' ') ++at;
        std::string field;
        if (at < line.size() && line[at] == '"') {
            const size_t close = line.find('"', at + 1);
            field = line.substr(at + 1, close - at - 1);
            at = close == std::string::npos ? line.size() : close + 1;
        }
        const size_t comma = line.find(',', at);
        if (field.empty()) field = line.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        out.push_back(field);
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return out;
}

TEST(SampleAirMenu, BothReadersTakeTheSameReports) {
    const std::vector<std::string> lines = Lines(kWindow / "Menu1.SCW");
    ASSERT_GE(lines.size(), 6u);
    // The report program: caption, short name, header end, then entries of
    // eight fields up to "-9999", then the group value.
    EXPECT_EQ(CommaFields(lines[0]), std::vector<std::string>{Sj("大気質帳票")});
    EXPECT_EQ(CommaFields(lines[1]), std::vector<std::string>{Sj("大気")});
    EXPECT_EQ(lines[2], "-9999");
    std::vector<std::string> definitions;
    size_t i = 3;
    for (; i < lines.size() && lines[i] != "-9999"; ++i) {
        const std::vector<std::string> f = CommaFields(lines[i]);
        ASSERT_EQ(f.size(), 8u) << lines[i];
        for (const std::string& field : f) EXPECT_FALSE(field.empty()) << "no empty field: " << lines[i];
        EXPECT_LE(f[7].size(), 11u) << "a definition name of at most 11 bytes";
        const bool usable = std::atof(f[2].c_str()) != 0.0;
        if (usable) {
            EXPECT_TRUE(fs::exists(kWindow / (f[7] + ".SCW"))) << f[7] << " is offered, so it exists";
        }
        definitions.push_back(f[7]);
    }
    // The air reports of the system, then those the job adds after them.
    EXPECT_GE(definitions.size(), 18u) << "the air reports of the system";
    EXPECT_LE(definitions.size(), 29u);
    EXPECT_EQ(definitions[0], "air_01");
    EXPECT_EQ(definitions[17], "air_62");
    ASSERT_EQ(i + 2, lines.size()) << "the end marker, then the group value, then nothing";
    EXPECT_EQ(lines[i + 1], "0") << "category A";

    // The engine: the eighth field's text between its quotes, entry by line.
    TempJob job;
    CopyToField(State().job.menuFolder, kWindow.string() + "/");
    auto list = std::make_unique<OutPutList>();
    ASSERT_EQ(ReadMenuFiles(*list), 0);
    for (size_t e = 0; e < definitions.size(); ++e)
        EXPECT_EQ(std::string(list->Entry(0, static_cast<int>(e)).definition), definitions[e]) << "entry " << e;
    EXPECT_EQ(std::string(list->Entry(0, static_cast<int>(definitions.size())).definition), "");
}

TEST(SampleAirDefinition, ConditionColumnsReadAlikeAndTheLayoutHasEveryItem) {
    const std::vector<std::string> lines = Lines(kWindow / "air_01.SCW");
    std::string section;
    int row = 0;
    std::vector<int> items;
    std::set<std::string> seen;
    for (const std::string& raw : lines) {
        std::string line = raw;
        CutAtMarker(line, "//");
        if (line.size() < 2) continue;
        if (line[0] == '*') {
            section = line.substr(0, 3);
            seen.insert(section);
            row = 0;
            continue;
        }
        if (section == "* A" || section == "* B") {
            EXPECT_EQ(Columns(line, 1, 5), row) << section << " rows are numbered from 0 without gaps";
        } else if (section == "* I" || section == "* M") {
            EXPECT_EQ(Columns(line, 1, 2), row) << section << " list numbers follow the lines";
            if (section == "* I" && row == 0) {
                const int n = Columns(line, 3, 7);
                std::string values = line.substr(13);
                for (int k = 0; k < n; ++k) {
                    items.push_back(std::atoi(values.c_str()));
                    values = values.substr(std::min(values.size(), values.find(',') + 1));
                }
            }
        } else if (section == "* C") {
            // The engine's fields I2X4I2X4I3I3I3I3I3I3 and the window's
            // columns 12-14, 15-17 ... 27-29 take the same numbers.
            for (size_t k = 0; k < 6; ++k)
                EXPECT_EQ(Columns(line, 13 + 3 * k, 15 + 3 * k), Columns(line, 12 + 3 * k, 14 + 3 * k))
                    << "field " << k << " of " << line;
            EXPECT_EQ(line[11], ' ');
        }
        ++row;
    }
    for (const char* s : {"* A", "* D", "* B", "* C", "* I", "* M", "* F", "* L", "* *"})
        EXPECT_TRUE(seen.count(s)) << s;
    ASSERT_EQ(items, (std::vector<int>{1, 3, 4, 5, 6, 10, 11, 12, 13, -5}));

    // The layout: a section per item (30 for the NO2 share), and no line
    // beginning with "==", which would answer as section 0.
    std::set<int> sections;
    for (const std::string& line : Lines(kFormat / "air_01.fmt")) {
        EXPECT_NE(line.rfind("==", 0), 0u) << line;
        if (line.rfind("=0", 0) == 0) sections.insert(std::atoi(line.substr(2).c_str()));
    }
    for (int item : items) EXPECT_TRUE(sections.count(item == -5 ? 30 : item)) << "item " << item;
}

// The graph layouts caption each item section (number = the item) with
// that item's name as the job's item table gives it, and its unit: a section
// copied from another item and left with the other's caption misnames the
// graph (the methane section read 窒素酸化物の合計 in ppm). The item-group
// layouts name the section's own item first.
TEST(SampleGraphLayouts, EachItemSectionNamesItsOwnItemAndUnit) {
    // Item.tbt: the number in columns 1-5, the name in 31-64, the unit (in
    // parentheses) from 65.
    std::map<int, std::pair<std::string, std::string>> names;
    for (const std::string& line : Lines(fs::path(AMBRIX_SOURCE_DIR) / "sample" / "Work01" / "Item.tbt")) {
        const int item = Columns(line, 1, 5);
        if (item < 1 || item > 20 || line.size() < 65) continue;
        std::string name = line.substr(30, 34), unit = line.substr(64);
        name.erase(name.find_last_not_of(' ') + 1);
        unit.erase(unit.find_last_not_of(' ') + 1);
        if (unit.size() > 2 && unit.front() == '(' && unit.back() == ')') unit = unit.substr(1, unit.size() - 2);
        names[item] = {name, unit};
    }
    ASSERT_EQ(names.size(), 20u);
    for (const char* layout : {"air_02.fmt", "air_06.fmt", "air_06g.fmt", "air_08.fmt", "air_63.fmt", "air_63g.fmt"}) {
        SCOPED_TRACE(layout);
        // The texts of each section's 'T' lines, in order.
        std::map<int, std::vector<std::string>> texts;
        int section = -1;
        bool inTexts = false;
        for (const std::string& line : Lines(kFormat / layout)) {
            if (line.rfind("=0 ", 0) == 0) {
                section = std::atoi(line.substr(3).c_str());
                inTexts = false;
            } else if (!line.empty() && (line[0] == '*' || line[0] == '=' || line[0] == '>')) {
                inTexts = line.rfind("*T", 0) == 0;
            } else if (inTexts && section >= 1 && section <= 20) {
                size_t at = 0;
                for (int comma = 0; comma < 3 && at != std::string::npos; ++comma) at = line.find(',', at + 1);
                if (at != std::string::npos) texts[section].push_back(line.substr(at + 1));
            }
        }
        int captioned = 0;
        for (const auto& [item, t] : texts) {
            SCOPED_TRACE(item);
            const auto& [name, unit] = names.at(item);
            EXPECT_EQ(t[0].rfind(name, 0), 0u) << "the caption names the section's item";
            for (const std::string& text : t) {
                if (text.rfind(Sj("単位："), 0) == 0) {
                    EXPECT_EQ(text, Sj("単位：") + unit);
                }
            }
            ++captioned;
        }
        EXPECT_GE(captioned, 4) << "item sections read";
    }
}

}  // namespace
}  // namespace tovrin

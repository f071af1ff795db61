// The system test of the report family: every entry that the sample job's
// menus offer runs through a whole report job on the sample's data, and
// must end without an engine error, make pages of its own report, keep
// every text and line on its page and print no two texts of a page over
// one another. The runs are listed in testdata/sample_menu_runs.txt,
// which the gallery script reads too; the test also checks that the list
// and the menus agree, so a report made usable without a run fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "draw/draw_file.h"
#include "testing/sample_job_test_support.h"
#include "text_utils.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;
namespace fs = std::filesystem;

const fs::path kRuns = fs::path(AMBRIX_SOURCE_DIR) / "library/listing/run/testdata/sample_menu_runs.txt";

struct MenuRun {
    int menu = 0, entry = 0, report = 0, period = 0;
    std::string start, end;
    std::vector<int> stations, values;
    std::string picture;
    // The noise weather filters of the run: "low,high" or "-" for lines 12
    // (precipitation), 13 (wind direction) and 14 (wind speed) of the list
    // options, separated by "/"; empty for none.
    std::string filters;
    // The noise evaluation window of the run, "start,end" in hours (line 9
    // of the list options); empty for the whole day.
    std::string window;
};

std::vector<int> Numbers(const std::string& text) {
    std::vector<int> out;
    if (text == "-") return out;
    std::stringstream in(text);
    for (std::string field; std::getline(in, field, ',');) out.push_back(std::stoi(field));
    return out;
}

std::vector<MenuRun> LoadRuns() {
    std::vector<MenuRun> runs;
    std::ifstream in(kRuns);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
        if (f.size() < 9) continue;  // reported by RunsListIsWhole
        MenuRun r;
        r.menu = std::stoi(f[0]);
        r.entry = std::stoi(f[1]);
        r.report = std::stoi(f[2]);
        r.period = std::stoi(f[3]);
        r.start = f[4];
        r.end = f[5];
        r.stations = Numbers(f[6]);
        r.values = Numbers(f[7]);
        r.picture = f[8];
        if (f.size() > 10 && f[10] != "-") r.filters = f[10];
        if (f.size() > 11 && f[11] != "-") r.window = f[11];
        runs.push_back(r);
    }
    return runs;
}

// A menu file read on its own: its entries' usable flags and definition
// names, and the value of its group (the last line).
struct Menu {
    std::vector<bool> usable;
    // Per entry the period types (day, month, fiscal year, free) its line
    // offers: a period flag of 0 offers the type.
    std::vector<std::array<bool, 4>> periods;
    std::vector<std::string> definitions;
    int groupValue = -1;
};

Menu ReadMenu(int number) {
    Menu menu;
    const std::vector<std::string> lines =
        SplitLines(ReadBytes(SampleFolder() / "Window" / ("Menu" + std::to_string(number) + ".SCW")));
    size_t i = 0;
    while (i < lines.size() && lines[i] != "-9999") ++i;
    for (++i; i < lines.size() && lines[i] != "-9999"; ++i) {
        // "name",shown,usable,...,"definition"
        const std::string& line = lines[i];
        const size_t nameEnd = line.find("\",");
        const size_t defStart = line.rfind(",\"");
        if (nameEnd == std::string::npos || defStart == std::string::npos || defStart <= nameEnd) {
            ADD_FAILURE() << "menu " << number << " line " << i + 1 << " is not an entry line";
            continue;
        }
        const std::vector<int> values = Numbers(line.substr(nameEnd + 2, defStart - nameEnd - 2));
        std::string definition = line.substr(defStart + 2);
        if (!definition.empty() && definition.back() == '"') definition.pop_back();
        menu.usable.push_back(values.size() >= 2 && values[1] == 1);
        std::array<bool, 4> offered{};
        for (size_t r = 0; r < offered.size(); ++r) offered[r] = values.size() > 2 + r && values[2 + r] == 0;
        menu.periods.push_back(offered);
        menu.definitions.push_back(definition);
    }
    if (i + 1 < lines.size()) menu.groupValue = std::stoi(lines[i + 1]);
    return menu;
}

constexpr int kMenus[] = {1, 4, 5, 6, 7};

// Names a run in a failure message.
void PrintTo(const MenuRun& run, std::ostream* out) {
    *out << "menu " << run.menu << " entry " << run.entry << " (report " << run.report << ", " << run.picture << ")";
}

TEST(SampleMenuRuns, RunsListIsWhole) {
    const std::vector<MenuRun> runs = LoadRuns();
    ASSERT_FALSE(runs.empty()) << kRuns;
    std::set<std::pair<int, int>> listed;
    for (const MenuRun& r : runs) listed.insert({r.menu, r.entry});
    for (int number : kMenus) {
        const Menu menu = ReadMenu(number);
        ASSERT_FALSE(menu.usable.empty()) << "menu " << number;
        for (size_t e = 0; e < menu.usable.size(); ++e) {
            const bool defined = fs::exists(SampleFolder() / "Window" / (menu.definitions[e] + ".SCW"));
            const bool offered = menu.usable[e] && defined;
            EXPECT_EQ(listed.count({number, static_cast<int>(e)}) == 1, offered)
                << "menu " << number << " entry " << e << " (" << menu.definitions[e] << ")"
                << (offered ? " is offered but has no run" : " has a run but is not offered");
            EXPECT_TRUE(!menu.usable[e] || defined) << menu.definitions[e] << " is marked usable without a definition";
        }
    }
}

// The columns a text takes: a two-byte CP932 character two, others one.
int Columns(const std::string& text) {
    int n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int lead = IsDbcsLead(text, i);
        n += lead ? 2 : 1;
        if (lead) ++i;
    }
    return n;
}

class SampleMenuRun : public SampleJobTest, public ::testing::WithParamInterface<MenuRun> {
protected:
    void SetUp() override { SetUpJob({"200305.01T", "200306.02T", "200306.03T", "200306.06T", "200306.07T"}); }

    // The pages of the run, as the gallery makes them.
    std::vector<DrawPage> RunPages(const MenuRun& run) {
        const Menu menu = ReadMenu(run.menu);
        EXPECT_LT(static_cast<size_t>(run.entry), menu.usable.size());
        const int group = run.menu - 1;
        ListOptionLines o = Options();
        o.DataKind(1);
        o.Group(group, menu.groupValue, static_cast<int>(menu.usable.size()));
        o.Period(run.period, run.start, run.end);
        o.Run(group, run.entry, run.period, run.values);
        if (!run.filters.empty()) {
            std::stringstream lines(run.filters);
            int k = 0;
            for (std::string bounds; std::getline(lines, bounds, '/'); ++k) {
                if (bounds == "-") continue;
                const size_t comma = bounds.find(',');
                EXPECT_NE(comma, std::string::npos) << run.filters;
                if (comma == std::string::npos) continue;
                o.WeatherFilter(k, std::stod(bounds.substr(0, comma)), std::stod(bounds.substr(comma + 1)));
            }
            EXPECT_EQ(k, 3) << "three filter lines: " << run.filters;
        }
        if (!run.window.empty()) {
            const size_t comma = run.window.find(',');
            EXPECT_NE(comma, std::string::npos) << run.window;
            if (comma != std::string::npos)
                o.HourWindow(std::stoi(run.window.substr(0, comma)), std::stoi(run.window.substr(comma + 1)));
        }
        switch (run.stations.size()) {  // the table's places of the run
        case 1: o.Stations({run.stations[0]}); break;
        case 2: o.Stations({run.stations[0], run.stations[1]}); break;
        case 3: o.Stations({run.stations[0], run.stations[1], run.stations[2]}); break;
        default: ADD_FAILURE() << "runs take one to three stations"; return {};
        }
        std::vector<DrawPage> pages = Pages(o);
        // For a person to look at the pages: SAMPLE_PAGES_OUT names a folder
        // that receives each run's pages as "<picture>_<n>.lbp".
        if (const char* out = std::getenv("SAMPLE_PAGES_OUT")) {
            for (size_t p = 0; p < pages.size(); ++p) {
                std::ofstream file(fs::path(out) / (run.picture + "_" + std::to_string(p + 1) + ".lbp"), std::ios::binary);
                for (const std::string& line : pages[p].lines) file << line << "\r\n";
            }
        }
        return pages;
    }
};

TEST_P(SampleMenuRun, PrintsPagesOfItsReportWithEveryTextAndLineOnThePage) {
    const MenuRun& run = GetParam();
    const Menu menu = ReadMenu(run.menu);
    const std::vector<DrawPage> pages = RunPages(run);
    ASSERT_FALSE(pages.empty()) << "no page";

    for (size_t p = 0; p < pages.size(); ++p) {
        const DrawPage& page = pages[p];
        SCOPED_TRACE("page " + std::to_string(p + 1));
        // The menus of the level categories (noise, vibration and
        // low-frequency sound) draw through the level slot; the water
        // menu's period statistics (report 15) through the air slot, whose
        // builder has the form of the water items; the others through the
        // slot of their category.
        const bool level = menu.groupValue == 1 || menu.groupValue == 3 || menu.groupValue == 4;
        const bool waterOnAirBuilder = menu.groupValue == 5 && run.report == 15;
        EXPECT_EQ(page.slot, level ? 2 : waterOnAirBuilder ? 0 : menu.groupValue);
        EXPECT_EQ(page.report, run.report);
        double width = page.width, height = page.height;
        for (size_t i = 6; i < page.lines.size(); ++i) {
            const std::string& line = page.lines[i];
            if (line.rfind("*SizeMode", 0) == 0) {
                const auto f = SplitDrawFields(line, 4);
                ASSERT_EQ(f.size(), 4u) << line;
                width = ParseRealOr(f[2], 0.0);
                height = ParseRealOr(f[3], 0.0);
                continue;
            }
            if (line.rfind("LN,", 0) == 0) {
                // A rule or a graph line keeps to its page as its texts do.
                const auto n = SplitDrawFields(line, 6);
                ASSERT_EQ(n.size(), 6u) << line;
                bool inside = true;
                for (int k : {1, 3}) {
                    const double x = ParseRealOr(n[k], -1.0), y = ParseRealOr(n[k + 1], -1.0);
                    inside = inside && x >= 0.0 && x <= width + 0.01 && y >= 0.0 && y <= height + 0.01;
                }
                EXPECT_TRUE(inside) << "line outside the page (" << width << " x " << height << "): " << line;
                continue;
            }
            if (line.rfind("TX,", 0) != 0) continue;
            const auto f = SplitDrawFields(line, 6);
            ASSERT_EQ(f.size(), 6u) << line;
            const double x = ParseRealOr(f[1], -1.0), y = ParseRealOr(f[2], -1.0);
            const bool turned = f[3] == "3";
            const double right = turned ? x : x + Columns(std::string(f[5]));
            EXPECT_TRUE(x >= 0.0 && right <= width + 0.01 && y >= 0.0 && y <= height + 0.01)
                << "text outside the page (" << width << " x " << height << "): " << line;
        }
    }
}

// Where the report program's renderer puts a text, on its canvas of 2800 x
// 2000 units (2000 x 2800 upright): a page's cells are the canvas divided
// by the page's size in cells, which a size switch changes; a half-width
// character of the normal size is one column of a 206-column page, of the
// small size (size mode 1) 8/11 of that, a two-byte character twice as
// wide; a text stands on the lower left corner of its first cell, a turned
// one runs down from there.
struct TextBox {
    double x0, y0, x1, y1;
    std::string text;
    double cellX, cellY;
};

std::vector<TextBox> TextBoxes(const DrawPage& page) {
    constexpr double kLong = 2800.0, kShort = 2000.0;
    constexpr double kNormalFont = 2.0 * kLong / 206.0;
    constexpr double kSmallFont = kNormalFont * 8.0 / 11.0;
    const double canvasW = page.orientation == 0 ? kLong : kShort;
    const double canvasH = page.orientation == 0 ? kShort : kLong;
    double sx = canvasW / page.width, sy = canvasH / page.height;
    double font = page.sizeMode == 0 ? kNormalFont : kSmallFont;
    std::vector<TextBox> boxes;
    for (size_t i = 6; i < page.lines.size(); ++i) {
        const std::string& line = page.lines[i];
        if (line.rfind("*SizeMode", 0) == 0) {
            const auto f = SplitDrawFields(line, 4);
            if (f.size() != 4) continue;
            sx = canvasW / ParseRealOr(f[2], 1.0);
            sy = canvasH / ParseRealOr(f[3], 1.0);
            font = ParseRealOr(f[1], 0.0) == 0.0 ? kNormalFont : kSmallFont;
            continue;
        }
        if (line.rfind("TX,", 0) != 0) continue;
        const auto f = SplitDrawFields(line, 6);
        if (f.size() != 6) continue;
        const double x = ParseRealOr(f[1], 0.0), y = ParseRealOr(f[2], 0.0);
        const double length = Columns(std::string(f[5])) * font / 2.0;
        const bool turned = f[3] == "3";
        boxes.push_back(TextBox{x * sx, turned ? y * sy : y * sy - font, x * sx + (turned ? font : length),
                                turned ? y * sy + length : y * sy, std::string(f[5]), x, y});
    }
    return boxes;
}

bool IsFigure(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// The texts of a page that overlap one another, or a figure that runs into
// the next one on its row so that the two read as one number: "x,y text"
// pairs, at most a few per page.
std::vector<std::string> OverlappingTexts(const DrawPage& page) {
    std::vector<TextBox> boxes = TextBoxes(page);
    std::sort(boxes.begin(), boxes.end(), [](const TextBox& a, const TextBox& b) { return a.y0 < b.y0; });
    // Boxes may touch, and a long text of the small size may reach a
    // fraction of a column past its cells: what counts is a quarter of a
    // half-width character either way.
    constexpr double kSlack = 2800.0 / 206.0 / 4.0;
    std::vector<std::string> found;
    const auto name = [](const TextBox& b) {
        std::ostringstream out;
        out << b.text << " at " << b.cellX << "," << b.cellY;
        return out.str();
    };
    for (size_t i = 0; i < boxes.size() && found.size() < 5; ++i) {
        const TextBox& a = boxes[i];
        for (size_t j = i + 1; j < boxes.size() && boxes[j].y0 < a.y1 - kSlack && found.size() < 5; ++j) {
            const TextBox& b = boxes[j];
            // The same text drawn twice in one place reads as one.
            if (a.text == b.text && a.x0 == b.x0 && a.y0 == b.y0) continue;
            const double across = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
            const double down = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
            if (across > kSlack && down > kSlack) {
                found.push_back("[" + name(a) + "] over [" + name(b) + "]");
                continue;
            }
            // Two figures on one row with no blank between them.
            if (std::abs(a.cellY - b.cellY) < 0.05 && std::abs(across) <= kSlack) {
                const TextBox& left = a.x0 < b.x0 ? a : b;
                const TextBox& right = a.x0 < b.x0 ? b : a;
                if (!left.text.empty() && !right.text.empty() && IsFigure(left.text.back()) &&
                    (IsFigure(right.text.front()) || right.text.front() == '-'))
                    found.push_back("[" + name(left) + "] runs into [" + name(right) + "]");
            }
        }
    }
    return found;
}

// Runs (by picture name) whose pages are known to overlap still, with the
// reason, while their mending is under way elsewhere; each is checked to
// overlap still, so that a run mended leaves the list. Empty: every run of
// the menus passes.
const std::map<std::string, std::string>& KnownOverlaps() {
    static const std::map<std::string, std::string> known = [] {
        std::map<std::string, std::string> m;
        return m;
    }();
    return known;
}

// The check itself on pages made by hand: what overlaps, what runs
// together, and what may stand side by side.
TEST(TextOverlaps, FoundOnAPageMadeByHand) {
    const auto page = [](std::vector<std::string> body) {
        DrawPage p;
        p.width = 206.0;
        p.height = 72.8;
        p.lines = {"", "", "", "", "", "----------"};
        p.lines.insert(p.lines.end(), body.begin(), body.end());
        return p;
    };
    EXPECT_EQ(OverlappingTexts(page({"TX,10.0,5.0,0,0,1.099", "TX,13.0,5.0,0,0,("})).size(), 1u) << "a mark on a digit";
    EXPECT_EQ(OverlappingTexts(page({"TX,10.0,5.0,0,0,13.311", "TX,16.0,5.0,0,0,17.368"})).size(), 1u)
        << "two figures run together";
    EXPECT_EQ(OverlappingTexts(page({"TX,10.0,5.0,0,0,ABCD", "TX,11.0,5.5,0,0,EF"})).size(), 1u) << "half a row apart";
    EXPECT_TRUE(OverlappingTexts(page({"TX,10.0,5.0,0,0,13.311", "TX,17.0,5.0,0,0,17.368"})).empty()) << "a blank between";
    EXPECT_TRUE(OverlappingTexts(page({"TX,10.0,5.0,0,0,(", "TX,11.0,5.0,0,0,1.5"})).empty()) << "a mark before a figure";
    EXPECT_TRUE(OverlappingTexts(page({"TX,10.0,5.0,0,0,ABCD", "TX,10.0,6.0,0,0,ABCD"})).empty()) << "one row apart";
    EXPECT_TRUE(OverlappingTexts(page({"TX,10.0,5.0,0,0,N", "TX,10.0,5.0,0,0,N"})).empty()) << "the same text twice";
}

TEST_P(SampleMenuRun, NoTwoTextsOfAPageOverlap) {
    const MenuRun& run = GetParam();
    const std::vector<DrawPage> pages = RunPages(run);
    ASSERT_FALSE(pages.empty()) << "no page";
    std::vector<std::string> overlaps;
    for (size_t p = 0; p < pages.size(); ++p)
        for (const std::string& o : OverlappingTexts(pages[p])) overlaps.push_back("page " + std::to_string(p + 1) + ": " + o);
    const auto known = KnownOverlaps().find(run.picture);
    if (known != KnownOverlaps().end()) {
        EXPECT_FALSE(overlaps.empty()) << run.picture << " no longer overlaps: take it off the list (" << known->second
                                       << ")";
        return;
    }
    for (const std::string& o : overlaps) ADD_FAILURE() << o;
}

INSTANTIATE_TEST_SUITE_P(EveryOfferedEntry, SampleMenuRun, ::testing::ValuesIn(LoadRuns()),
                         [](const ::testing::TestParamInfo<MenuRun>& entry) {
                             std::string name = entry.param.picture;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return "menu" + std::to_string(entry.param.menu) + "_entry" +
                                    std::to_string(entry.param.entry) + "_" + name;
                         });

// The air entries once more for every period type their menu line offers,
// each over a period of that type that the sample's data cover: a report
// offered for a year or a free period must print it as well as the month
// its gallery run shows. Free periods start and end inside a month and run
// over three months.
std::vector<MenuRun> AirRunsForEveryOfferedPeriod() {
    struct Period {
        const char* start;
        const char* end;
        const char* name;
    };
    static const Period kPeriods[4] = {{"2003,5,15", "2003,5,15", "day"},
                                       {"2003,5,1", "2003,5,31", "month"},
                                       {"2003,4,1", "2004,3,31", "fiscal_year"},
                                       {"2003,5,12", "2003,7,20", "free"}};
    const Menu air = ReadMenu(1);
    std::vector<MenuRun> runs;
    for (const MenuRun& run : LoadRuns()) {
        if (run.menu != 1 || static_cast<size_t>(run.entry) >= air.periods.size()) continue;
        for (int r = 0; r < 4; ++r) {
            if (!air.periods[static_cast<size_t>(run.entry)][static_cast<size_t>(r)]) continue;
            MenuRun variant = run;
            variant.period = r;
            variant.start = kPeriods[r].start;
            variant.end = kPeriods[r].end;
            variant.picture = run.picture + "-" + kPeriods[r].name;
            runs.push_back(variant);
        }
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(EveryOfferedPeriodOfTheAirEntries, SampleMenuRun,
                         ::testing::ValuesIn(AirRunsForEveryOfferedPeriod()),
                         [](const ::testing::TestParamInfo<MenuRun>& entry) {
                             std::string name = entry.param.picture;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return "entry" + std::to_string(entry.param.entry) + "_" + name;
                         });

}  // namespace
}  // namespace tovrin

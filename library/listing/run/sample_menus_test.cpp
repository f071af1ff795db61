// The system test of the report family: every entry that the sample job's
// menus offer runs through a whole report job on the sample's data, and
// must end without an engine error, make pages of its own report and keep
// every text on its page. The runs are listed in testdata/sample_menu_runs.txt,
// which the gallery script reads too; the test also checks that the list
// and the menus agree, so a report made usable without a run fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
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

constexpr int kMenus[] = {1, 4, 5, 6};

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
    void SetUp() override { SetUpJob({"200305.01T", "200306.02T", "200306.03T"}); }
};

TEST_P(SampleMenuRun, PrintsPagesOfItsReportWithEveryTextOnThePage) {
    const MenuRun& run = GetParam();
    const Menu menu = ReadMenu(run.menu);
    ASSERT_LT(static_cast<size_t>(run.entry), menu.usable.size());
    const int group = run.menu - 1;

    ListOptionLines o = Options();
    o.DataKind(1);
    o.Group(group, menu.groupValue, static_cast<int>(menu.usable.size()));
    o.Period(run.period, run.start, run.end);
    o.Run(group, run.entry, run.period, run.values);
    switch (run.stations.size()) {  // the table's places of the run
    case 1: o.Stations({run.stations[0]}); break;
    case 2: o.Stations({run.stations[0], run.stations[1]}); break;
    case 3: o.Stations({run.stations[0], run.stations[1], run.stations[2]}); break;
    default: FAIL() << "runs take one to three stations";
    }
    const std::vector<DrawPage> pages = Pages(o);
    ASSERT_FALSE(pages.empty()) << "no page";

    for (size_t p = 0; p < pages.size(); ++p) {
        const DrawPage& page = pages[p];
        SCOPED_TRACE("page " + std::to_string(p + 1));
        // The menus of the level categories (noise, vibration and
        // low-frequency sound) draw through the level slot; the others
        // through the slot of their category.
        const bool level = menu.groupValue == 1 || menu.groupValue == 3 || menu.groupValue == 4;
        EXPECT_EQ(page.slot, level ? 2 : menu.groupValue);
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

// Report 5's series graphs on the sample job (its menu, definition and
// layouts, May 2003): every line, lone point and range bar of a graph read
// back from the page and set against a recount from the month files (the
// tests' own reading of the data files; an air day is hours 1 to 24, hour
// 24 kept in the first record of the next day). The forms: the hour-of-day
// means of the day classes, a page each and the three in one graph; the
// item groups; a line per station; the range of each day's hours.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "testing/draw_file_reader_test_support.h"
#include "testing/listing_test_support.h"
#include "testing/month_file_test_support.h"
#include "testing/sample_job_test_support.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;
namespace fs = std::filesystem;

constexpr int kDailyEntry = 5;  // the air menu's report 5
constexpr int kMenuEntries = 19;
constexpr int kMayDays = 31;

// Conditions of the definition: the items (0 SO2, 1 NO, 2 NO2, 3 NOx, 4 CO,
// 5 O3, 6 SPM, 7 wind speed), the kind of graph (15 daily means, 18 the
// day classes, 19 the item groups), the options (20 maxima, 21 the range of
// each day, 22 the standard's lines), the form (23 by item, 24 by station).
constexpr int kNo = 1, kNo2 = 2, kNox = 3, kSpm = 6;
constexpr int kDailyMeans = 15, kDayClasses = 18, kItemGroups = 19;
constexpr int kRanges = 21, kStandards = 22;
constexpr int kByItem = 23, kByStation = 24;

// The line kinds of areas 1 to 5 of the layouts' item sections: series k of
// a graph, or the line of station k.
constexpr std::array<int, 5> kLineKinds{1, 2, 3, 4, 14};

// 3, 4 and 5 May 2003 are national holidays; 4, 11, 18 and 25 May Sundays.
bool Holiday(int day) { return day == 3 || day == 4 || day == 5 || day == 11 || day == 18 || day == 25; }

// One station's hours of May 2003, from its month files of May and June.
class MayHours {
public:
    explicit MayHours(int station)
        : may_(SampleFolder() / "Data01" / FileName(5, station)),
          june_(SampleFolder() / "Data01" / FileName(6, station)) {}
    bool empty() const { return may_.hours() != 24u * kMayDays || june_.hours() == 0; }

    // The value in ppm (mg/m3 for SPM) of hour h (1 to 24) of day d: the
    // items tested here are stored in thousandths.
    std::optional<double> At(int item, int d, int h) const {
        const size_t r = 24u * static_cast<size_t>(d - 1) + static_cast<size_t>(h);
        const std::optional<int> v = r < may_.hours() ? may_.At(item, r) : june_.At(item, r - may_.hours());
        if (!v) return std::nullopt;
        return *v / 1000.0;
    }
    // The day's mean: a graph plots the mean of the hours a day has (a day
    // of fewer than 20 hours as well, as the tables print it in brackets).
    std::optional<double> DayMean(int item, int d) const {
        long sum = 0, n = 0;
        for (int h = 1; h <= 24; ++h)
            if (const auto v = At(item, d, h)) sum += std::lround(*v * 1000), ++n;
        if (n == 0) return std::nullopt;
        return static_cast<double>(sum) / 1000.0 / static_cast<double>(n);
    }
    // The day's lowest and highest hour.
    std::optional<std::pair<double, double>> DayRange(int item, int d) const {
        std::optional<std::pair<double, double>> out;
        for (int h = 1; h <= 24; ++h)
            if (const auto v = At(item, d, h))
                out = out ? std::pair{std::min(out->first, *v), std::max(out->second, *v)} : std::pair{*v, *v};
        return out;
    }
    // The mean of hour h over the days of a day class (0 all days, 1
    // Sundays and holidays, 2 the other days).
    std::optional<double> HourMean(int item, int h, int dayClass) const {
        long sum = 0, n = 0;
        for (int d = 1; d <= kMayDays; ++d) {
            if ((dayClass == 1 && !Holiday(d)) || (dayClass == 2 && Holiday(d))) continue;
            if (const auto v = At(item, d, h)) sum += std::lround(*v * 1000), ++n;
        }
        if (n == 0) return std::nullopt;
        return static_cast<double>(sum) / 1000.0 / static_cast<double>(n);
    }

private:
    static std::string FileName(int month, int station) {
        std::ostringstream name;
        name << "20030" << month << ".0" << station << "T";
        return name.str();
    }
    MonthFile may_, june_;
};

// A graph of a page as drawn: its y axis runs from (x0, base) up to (x0,
// top) and its x axis from x0 to x1; its labels give the values at the
// base and the top.
struct Graph {
    double x0 = 0.0, x1 = 0.0, base = 0.0, top = 0.0;
    double low = 0.0, high = 0.0;
    std::string caption;  // the first text over the graph's box

    double Y(double v) const { return base - (v - low) * (base - top) / (high - low); }
    bool Holds(double y) const { return y >= top - 0.01 && y <= base + 0.01; }
};

std::vector<Graph> GraphsOf(const DrawPage& page) {
    std::vector<Graph> graphs;
    for (const DrawRecord& r : page.records) {
        if (r.key != "LN" || r.numbers.size() < 5) continue;
        const double x = r.numbers[0], y1 = r.numbers[1], y2 = r.numbers[3];
        if (std::fabs(r.numbers[2] - x) > 0.01 || y1 - y2 < 5.0) continue;
        Graph g;
        g.x0 = x;
        g.base = y1;
        g.top = y2;
        graphs.push_back(g);
    }
    for (Graph& g : graphs) {
        for (const DrawRecord& r : page.records) {
            if (r.key == "LN" && std::fabs(r.numbers[0] - g.x0) < 0.01 && std::fabs(r.numbers[1] - g.base) < 0.01 &&
                std::fabs(r.numbers[3] - g.base) < 0.01 && r.numbers[2] - g.x0 > 50.0)
                g.x1 = r.numbers[2];
        }
        // The y labels stand left of the axis, the lowest at the base.
        std::optional<std::pair<double, double>> lowest, highest;  // (y, value)
        for (const DrawRecord& r : page.records) {
            if (r.key != "TX" || r.numbers[0] >= g.x0 || r.numbers[0] < g.x0 - 8.0) continue;
            if (r.numbers[1] < g.top - 1.0 || r.numbers[1] > g.base + 1.0) continue;
            char* end = nullptr;
            const double v = std::strtod(r.text.c_str(), &end);
            if (end == r.text.c_str() || *end != '\0') continue;
            if (!lowest || r.numbers[1] > lowest->first) lowest = {r.numbers[1], v};
            if (!highest || r.numbers[1] < highest->first) highest = {r.numbers[1], v};
        }
        if (lowest && highest) g.low = lowest->second, g.high = highest->second;
        for (const DrawRecord& r : page.records)
            if (r.key == "TX" && g.caption.empty() && std::fabs(r.numbers[0] - (g.x0 - 0.5)) < 0.05 &&
                r.numbers[1] < g.top && r.numbers[1] > g.top - 2.0)
                g.caption = r.text;
    }
    return graphs;
}

// A series to be drawn: a value or none at each position.
using Series = std::vector<std::optional<double>>;

struct Segment {
    double x1, y1, x2, y2;
};

// The line segments of one line kind in a graph, joining neighbouring
// positions (dx apart), in order of x.
std::vector<Segment> SegmentsOf(const DrawPage& page, const Graph& g, int kind, double dx) {
    std::vector<Segment> out;
    for (const DrawRecord& r : page.records) {
        if (r.key != "LN" || static_cast<int>(r.numbers[4]) != kind) continue;
        const Segment s{r.numbers[0], r.numbers[1], r.numbers[2], r.numbers[3]};
        if (std::fabs(s.x2 - s.x1 - dx) > 0.11 || !g.Holds(s.y1) || !g.Holds(s.y2)) continue;
        if (s.x1 < g.x0 - 0.01 || s.x2 > g.x1 + 0.01) continue;
        out.push_back(s);
    }
    std::sort(out.begin(), out.end(), [](const Segment& a, const Segment& b) { return a.x1 < b.x1; });
    return out;
}

// The graph draws each series with its line kind exactly as recounted:
// a segment between neighbouring positions that both have a value, a lone
// point (a small circle) at a position between two gaps (the last position
// is drawn only as part of a line).
void ExpectSeriesDrawn(const DrawPage& page, const Graph& g, const std::vector<std::pair<int, Series>>& series) {
    ASSERT_FALSE(series.empty());
    const size_t n = series.front().second.size();
    const double dx = (g.x1 - g.x0) / static_cast<double>(n - 1);
    const auto X = [&](size_t i) { return g.x0 + static_cast<double>(i) * dx; };
    constexpr double kTolerance = 0.06;  // the page's coordinates are in tenths
    std::vector<std::pair<double, double>> lonePoints;
    for (const auto& [kind, values] : series) {
        SCOPED_TRACE(::testing::Message() << "line kind " << kind);
        std::vector<Segment> expected;
        for (size_t i = 0; i < n; ++i) {
            const bool before = i > 0 && values[i - 1], after = i + 1 < n && values[i + 1];
            if (values[i] && after) expected.push_back({X(i), g.Y(*values[i]), X(i + 1), g.Y(*values[i + 1])});
            if (values[i] && !before && !after && i + 1 < n) lonePoints.emplace_back(X(i), g.Y(*values[i]));
        }
        const std::vector<Segment> drawn = SegmentsOf(page, g, kind, dx);
        ASSERT_EQ(drawn.size(), expected.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "segment from position " << (drawn[i].x1 - g.x0) / dx);
            EXPECT_NEAR(drawn[i].x1, expected[i].x1, kTolerance);
            EXPECT_NEAR(drawn[i].y1, expected[i].y1, kTolerance);
            EXPECT_NEAR(drawn[i].x2, expected[i].x2, kTolerance);
            EXPECT_NEAR(drawn[i].y2, expected[i].y2, kTolerance);
        }
    }
    std::vector<std::pair<double, double>> drawnPoints;
    for (const DrawRecord& r : page.records)
        if (r.key == "CR" && std::fabs(r.numbers[2] - 0.17) < 0.01 && g.Holds(r.numbers[1]) &&
            r.numbers[0] >= g.x0 - 0.01 && r.numbers[0] <= g.x1 + 0.01)
            drawnPoints.emplace_back(r.numbers[0], r.numbers[1]);
    std::sort(lonePoints.begin(), lonePoints.end());
    std::sort(drawnPoints.begin(), drawnPoints.end());
    ASSERT_EQ(drawnPoints.size(), lonePoints.size()) << "lone points";
    for (size_t i = 0; i < lonePoints.size(); ++i) {
        EXPECT_NEAR(drawnPoints[i].first, lonePoints[i].first, kTolerance);
        EXPECT_NEAR(drawnPoints[i].second, lonePoints[i].second, kTolerance);
    }
}

// A range bar as drawn: two caps (short lines of line kind 5) centred on
// the bar's x at its two ends, and the bar between them.
struct RangeBar {
    double x = 0.0, top = 0.0, bottom = 0.0;
    int kind = 0;  // the bar's line kind; 0 when its ends meet
};

std::vector<RangeBar> RangeBarsOf(const DrawPage& page, const Graph& g) {
    std::map<long, RangeBar> byX;  // by x in tenths
    for (const DrawRecord& r : page.records) {
        if (r.key != "LN" || static_cast<int>(r.numbers[4]) != 5) continue;
        if (std::fabs(r.numbers[1] - r.numbers[3]) > 0.01 || std::fabs(r.numbers[2] - r.numbers[0] - 1.4) > 0.11)
            continue;
        if (!g.Holds(r.numbers[1]) || r.numbers[0] < g.x0 - 2.0 || r.numbers[2] > g.x1 + 2.0) continue;
        const double x = (r.numbers[0] + r.numbers[2]) / 2.0;
        auto [it, added] = byX.try_emplace(std::lround(x * 10.0), RangeBar{x, r.numbers[1], r.numbers[1], 0});
        it->second.top = std::min(it->second.top, r.numbers[1]);
        it->second.bottom = std::max(it->second.bottom, r.numbers[1]);
    }
    std::vector<RangeBar> bars;
    for (auto& [key, bar] : byX) {
        for (const DrawRecord& r : page.records)
            if (r.key == "LN" && std::fabs(r.numbers[0] - bar.x) < 0.06 && std::fabs(r.numbers[2] - bar.x) < 0.06 &&
                std::fabs(r.numbers[1] - bar.top) < 0.06 && std::fabs(r.numbers[3] - bar.bottom) < 0.06)
                bar.kind = static_cast<int>(r.numbers[4]);
        bars.push_back(bar);
    }
    return bars;
}

class SeriesGraphRecount : public SampleJobTest {
protected:
    void SetUp() override { SetUpJob({"200305.01T", "200306.01T", "200305.04T", "200306.04T"}); }

    // The pages of the menu's report 5 over May 2003 at the stations of
    // these places of the station table (0 station 1, 3 station 4).
    std::vector<DrawPage> Pages(const std::vector<int>& conditions, std::initializer_list<int> places = {0}) {
        ListOptionLines o = Options();
        o.Period(1, "2003,5,1", "2003,5,31");
        o.DataKind(1);
        o.Group(0, 0, kMenuEntries);
        o.Run(0, kDailyEntry, 1, conditions);
        o.Stations(places);
        return SampleJobTest::Pages(o);
    }
};


// What a graph draws, recounted.
enum class Figure { kDayMean, kHourMean, kHourHighest };
struct Line {
    int kind;     // its line kind
    int station;  // the station number
    int item;
    Figure figure;
    int dayClass = 0;  // for the hour-of-day figures
};
struct Ranges {
    int station;
    int item;
    int kind;      // the bar's line kind
    double shift;  // the bar's x from the day's place
};
struct GraphDrawn {
    const char* caption;  // the first text of the graph's caption (nullptr: not checked)
    std::vector<Line> lines;
    std::vector<Ranges> ranges;
};

// Sub-mode 4's pages: the working days, the Sundays and holidays, all days.
constexpr std::array<int, 3> kPageClasses{2, 1, 0};

TEST_F(SeriesGraphRecount, EveryLineAndRangeBarIsTheRecountedFigure) {
    const std::map<int, MayHours> hours{{1, MayHours(1)}, {4, MayHours(4)}};
    for (const auto& [station, h] : hours) ASSERT_FALSE(h.empty()) << "station " << station;

    const std::string no2 = "二酸化窒素", spm = "浮遊粒子状物質";
    const auto classPages = [&](auto graphsOfClass) {
        std::vector<std::vector<GraphDrawn>> pages;
        for (const int c : kPageClasses) pages.push_back(graphsOfClass(c));
        return pages;
    };
    struct Case {
        const char* form;
        std::vector<int> conditions;
        std::initializer_list<int> places;
        std::vector<std::vector<GraphDrawn>> pages;
    } cases[] = {
        {"the day classes, a page each, then the three in one graph",
         {kNo2, kSpm, kDayClasses, kByItem},
         {0},
         [&] {
             auto pages = classPages([&](int c) {
                 return std::vector<GraphDrawn>{{no2.c_str(), {{1, 1, 4, Figure::kHourMean, c}}, {}},
                                                {spm.c_str(), {{1, 1, 11, Figure::kHourMean, c}}, {}}};
             });
             std::vector<GraphDrawn> three;
             for (const auto& [caption, item] : {std::pair{no2.c_str(), 4}, std::pair{spm.c_str(), 11}}) {
                 GraphDrawn g{caption, {}, {}};
                 for (size_t k = 0; k < 3; ++k)
                     g.lines.push_back({kLineKinds[k], 1, item, Figure::kHourMean, kPageClasses[k]});
                 three.push_back(g);
             }
             pages.push_back(three);
             return pages;
         }()},
        {"the day classes with the highest hour of each hour of the day",
         {kNo2, kDayClasses, 20, kByItem},
         {0},
         [&] {
             auto pages = classPages([&](int c) {
                 return std::vector<GraphDrawn>{
                     {no2.c_str(), {{1, 1, 4, Figure::kHourMean, c}, {2, 1, 4, Figure::kHourHighest, c}}, {}}};
             });
             pages.push_back({{no2.c_str(),
                               {{1, 1, 4, Figure::kHourMean, 2}, {2, 1, 4, Figure::kHourMean, 1},
                                {3, 1, 4, Figure::kHourMean, 0}},
                               {}}});
             return pages;
         }()},
        {"the day classes, a line per station (no page of the three classes)",
         {kNo2, kDayClasses, kByStation},
         {0, 3},
         classPages([&](int c) {
             return std::vector<GraphDrawn>{
                 {no2.c_str(), {{1, 1, 4, Figure::kHourMean, c}, {2, 4, 4, Figure::kHourMean, c}}, {}}};
         })},
        {"the item groups: NO, NO2 and NOx in one graph on the scale of NO",
         {kNo, kNo2, kNox, kSpm, kItemGroups, kByItem},
         {0},
         {{{nullptr,
            {{1, 1, 3, Figure::kDayMean}, {2, 1, 4, Figure::kDayMean}, {3, 1, 5, Figure::kDayMean}},
            {}},
           {nullptr, {{1, 1, 11, Figure::kDayMean}}, {}}}}},
        {"the daily means, a line per station",
         {kNo2, kSpm, kDailyMeans, kByStation},
         {0, 3},
         {{{no2.c_str(), {{1, 1, 4, Figure::kDayMean}, {2, 4, 4, Figure::kDayMean}}, {}},
           {spm.c_str(), {{1, 1, 11, Figure::kDayMean}, {2, 4, 11, Figure::kDayMean}}, {}}}}},
        {"the daily means with the range of each day",
         {kNo2, kSpm, kDailyMeans, kRanges, kStandards, kByItem},
         {0},
         {{{no2.c_str(), {{1, 1, 4, Figure::kDayMean}}, {{1, 4, 3, 0.0}}},
           {spm.c_str(), {{1, 1, 11, Figure::kDayMean}}, {{1, 11, 3, 0.0}}}}}},
        {"the daily means with the range of each day, a line per station, each station's bars in its line kind",
         {kNo2, kSpm, kDailyMeans, kRanges, kByStation},
         {0, 3},
         // Two stations' bars stand 1.6 cells apart, their caps (1.4 cells)
         // clear of each other.
         {{{no2.c_str(),
            {{1, 1, 4, Figure::kDayMean}, {2, 4, 4, Figure::kDayMean}},
            {{1, 4, 1, -0.8}, {4, 4, 2, 0.8}}},
           {spm.c_str(),
            {{1, 1, 11, Figure::kDayMean}, {2, 4, 11, Figure::kDayMean}},
            {{1, 11, 1, -0.8}, {4, 11, 2, 0.8}}}}}},
    };

    const auto recount = [&](const Line& line) {
        const MayHours& h = hours.at(line.station);
        Series out;
        if (line.figure == Figure::kDayMean) {
            for (int d = 1; d <= kMayDays; ++d) out.push_back(h.DayMean(line.item, d));
            return out;
        }
        for (int hour = 1; hour <= 24; ++hour) {
            if (line.figure == Figure::kHourMean) {
                out.push_back(h.HourMean(line.item, hour, line.dayClass));
                continue;
            }
            std::optional<double> highest;
            for (int d = 1; d <= kMayDays; ++d) {
                if ((line.dayClass == 1 && !Holiday(d)) || (line.dayClass == 2 && Holiday(d))) continue;
                if (const auto v = h.At(line.item, d, hour)) highest = std::max(highest.value_or(*v), *v);
            }
            out.push_back(highest);
        }
        return out;
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const std::vector<DrawPage> pages = Pages(c.conditions, c.places);
        ASSERT_EQ(pages.size(), c.pages.size());
        for (size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(::testing::Message() << "page " << p + 1);
            const std::vector<Graph> graphs = GraphsOf(pages[p]);
            ASSERT_EQ(graphs.size(), c.pages[p].size());
            for (size_t k = 0; k < graphs.size(); ++k) {
                SCOPED_TRACE(::testing::Message() << "graph " << k + 1);
                const Graph& g = graphs[k];
                const GraphDrawn& want = c.pages[p][k];
                if (want.caption) {
                    EXPECT_EQ(g.caption, Sj(want.caption));
                }
                ASSERT_GT(g.high, g.low) << "the graph's y labels";
                std::vector<std::pair<int, Series>> series;
                for (const Line& line : want.lines) series.emplace_back(line.kind, recount(line));
                ExpectSeriesDrawn(pages[p], g, series);

                // The range of each day: the bar from the day's lowest to
                // its highest hour, with the day's mean marked on it; a
                // station's bars beside its day's place, in its line kind.
                const double dx = (g.x1 - g.x0) / (kMayDays - 1);
                std::vector<RangeBar> drawn = RangeBarsOf(pages[p], g);
                size_t expected = 0;
                for (const Ranges& r : want.ranges) {
                    SCOPED_TRACE(::testing::Message() << "ranges of station " << r.station);
                    const MayHours& h = hours.at(r.station);
                    for (int d = 1; d <= kMayDays; ++d) {
                        const auto range = h.DayRange(r.item, d);
                        if (!range || range->first < 0.0) continue;
                        ++expected;
                        EXPECT_LE(range->second, g.high) << "day " << d << ": the scale holds the highest hour";
                        const double x = g.x0 + (d - 1) * dx + r.shift;
                        const auto bar = std::find_if(drawn.begin(), drawn.end(), [&](const RangeBar& b) {
                            return std::fabs(b.x - x) < 0.06 && (b.kind == r.kind || b.kind == 0);
                        });
                        if (bar == drawn.end()) {
                            ADD_FAILURE() << "no bar on day " << d;
                            continue;
                        }
                        EXPECT_NEAR(bar->top, g.Y(range->second), 0.06) << "day " << d;
                        EXPECT_NEAR(bar->bottom, g.Y(range->first), 0.06) << "day " << d;
                        if (const auto mean = h.DayMean(r.item, d)) {
                            const bool marked = std::any_of(pages[p].records.begin(), pages[p].records.end(),
                                                            [&](const DrawRecord& m) {
                                                                return m.key == "CR" &&
                                                                       std::fabs(m.numbers[2] - 0.4) < 0.01 &&
                                                                       std::fabs(m.numbers[0] - bar->x) < 0.06 &&
                                                                       std::fabs(m.numbers[1] - g.Y(*mean)) < 0.06;
                                                            });
                            EXPECT_TRUE(marked) << "day " << d << ": the mean on the bar";
                        }
                        drawn.erase(bar);
                    }
                }
                EXPECT_TRUE(drawn.empty()) << drawn.size() << " bars beyond the recount's " << expected;
            }
        }
    }
}


// The legend under the graphs: each sample line (a horizontal line on the
// legend's rows) with the text that follows it on its row.
struct LegendEntry {
    std::string text;
    int kind = 0;
    double length = 0.0;
};

std::vector<LegendEntry> LegendOf(const DrawPage& page) {
    std::optional<double> row;
    for (const DrawRecord& r : page.records)
        if (r.key == "TX" && r.text == Sj("凡例")) row = r.numbers[1];
    std::vector<LegendEntry> out;
    if (!row) return out;
    std::vector<const DrawRecord*> samples;
    for (const DrawRecord& r : page.records)
        if (r.key == "LN" && std::fabs(r.numbers[1] - r.numbers[3]) < 0.01 && r.numbers[1] >= *row - 1.0 &&
            r.numbers[1] <= *row + 1.0 && r.numbers[2] - r.numbers[0] > 2.5)
            samples.push_back(&r);
    std::sort(samples.begin(), samples.end(), [](const DrawRecord* a, const DrawRecord* b) {
        return a->numbers[1] != b->numbers[1] ? a->numbers[1] < b->numbers[1] : a->numbers[0] < b->numbers[0];
    });
    for (const DrawRecord* sample : samples) {
        const DrawRecord* text = TextAfterSample(page, *sample);
        out.push_back({text ? text->text : "", static_cast<int>(sample->numbers[4]),
                       sample->numbers[2] - sample->numbers[0]});
    }
    return out;
}

// A legend names each line kind of the graphs beside a sample of it long
// enough to show a broken line's pattern (a long dash and its gap), so that
// two kinds never look alike; each kind it names is drawn in the graphs.
TEST_F(SeriesGraphRecount, LegendSamplesShowTheLineKindsTheGraphsDraw) {
    struct Entry {
        const char* text;
        int kind;
    };
    const std::vector<Entry> hourMeansAndHighest{{"時刻別平均値", 1}, {"時刻別最高値", 2}};
    struct Case {
        const char* form;
        std::vector<int> conditions;
        std::vector<std::vector<Entry>> pages;  // the legend of each page
    } cases[] = {
        {"the daily means and maxima", {kNo2, kDailyMeans, 20, kByItem}, {{{"日平均値", 1}, {"日最高値", 2}}}},
        // The standard's lines are named on each graph's title row, not in
        // the legend (DailyLimitLinesAreCaptionedInEachGraphByWhatTheyAre).
        {"the daily means and maxima with the standard's lines",
         {kNo2, kDailyMeans, 20, kStandards, kByItem},
         {{{"日平均値", 1}, {"日最高値", 2}}}},
        {"the day classes with the highest hours, then the three classes in one graph",
         {kNo2, kDayClasses, 20, kByItem},
         {hourMeansAndHighest, hourMeansAndHighest, hourMeansAndHighest,
          {{"平日", 1}, {"日曜・祝日", 2}, {"全日", 3}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const std::vector<DrawPage> pages = Pages(c.conditions);
        ASSERT_EQ(pages.size(), c.pages.size());
        for (size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(::testing::Message() << "page " << p + 1);
            const std::vector<LegendEntry> legend = LegendOf(pages[p]);
            ASSERT_EQ(legend.size(), c.pages[p].size());
            const std::vector<Graph> graphs = GraphsOf(pages[p]);
            ASSERT_FALSE(graphs.empty());
            for (size_t i = 0; i < legend.size(); ++i) {
                SCOPED_TRACE(c.pages[p][i].text);
                EXPECT_EQ(legend[i].text, Sj(c.pages[p][i].text));
                EXPECT_EQ(legend[i].kind, c.pages[p][i].kind);
                EXPECT_GE(legend[i].length, 10.0) << "a sample too short for a broken line's pattern";
                const bool drawn = std::any_of(pages[p].records.begin(), pages[p].records.end(), [&](const DrawRecord& r) {
                    return r.key == "LN" && static_cast<int>(r.numbers[4]) == legend[i].kind && graphs[0].Holds(r.numbers[1]) &&
                           graphs[0].Holds(r.numbers[3]) && r.numbers[0] >= graphs[0].x0 && r.numbers[2] <= graphs[0].x1 + 0.01;
                });
                EXPECT_TRUE(drawn) << "no line of kind " << legend[i].kind << " in the first graph";
            }
        }
    }
}


// The hour-of-day means of a day class with a line per station are headed
// as hour-of-day means of the stations, over their day class, not as the
// daily means the form draws on its month pages.
TEST_F(SeriesGraphRecount, HourOfDayPagesByStationAreHeadedAsHourOfDayMeans) {
    const std::vector<DrawPage> pages = Pages({kNo2, kDayClasses, kByStation}, {0, 3});
    ASSERT_EQ(pages.size(), 3u);
    const char* classes[] = {"（平日）", "（日曜・祝日）", "（全日）"};
    for (size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(::testing::Message() << "page " << p + 1);
        std::vector<std::string> texts;
        for (const DrawRecord& r : pages[p].records)
            if (r.key == "TX") texts.push_back(r.text);
        const auto count = [&](const char* utf8) { return std::count(texts.begin(), texts.end(), Sj(utf8)); };
        EXPECT_EQ(count("時刻別平均値の変化図（測定局別）"), 1);
        EXPECT_EQ(count("日平均値の変化図（測定局別）"), 0);
        EXPECT_EQ(count(classes[p]), 1);
        const std::vector<LegendEntry> legend = LegendOf(pages[p]);
        ASSERT_EQ(legend.size(), 2u);
        EXPECT_EQ(legend[0].text, Sj("マリルボーン道路"));
        EXPECT_EQ(legend[1].text, Sj("青葉台一般環境局"));
    }
}

// A page with a line per station names the period alone in its head, as
// the other pages of several stations do: the legend names each station
// beside its line, and 測定局名 with the first station's name claimed the
// whole page for it.
TEST_F(SeriesGraphRecount, PagesWithALinePerStationNameThePeriodAloneInTheHead) {
    const struct {
        const char* form;
        std::vector<int> conditions;
    } cases[] = {
        {"daily means", {kNo2, kSpm, kDailyMeans, kByStation}},
        {"hour-of-day means of the day classes", {kNo2, kDayClasses, kByStation}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const std::vector<DrawPage> pages = Pages(c.conditions, {0, 3});
        ASSERT_FALSE(pages.empty());
        for (const DrawPage& page : pages) {
            std::string head;
            for (int y = 0; y < 4; ++y) head += RowText(page, y, 0, 206) + "|";
            EXPECT_NE(head.find(Sj("2003年 5月 1日～2003年 5月31日")), std::string::npos) << "the period";
            EXPECT_EQ(head.find(Sj("測定局名")), std::string::npos);
            for (const char* name : {"マリルボーン道路", "青葉台一般環境局"})
                EXPECT_EQ(head.find(Sj(name)), std::string::npos) << name << " named for the page";
        }
    }
}

// The item groups hold several items of one station in a graph: asked for
// with a line per station they make no page (there was one with no graph
// and its legend over the heading) and the user is told why, once a job.
TEST_F(SeriesGraphRecount, ItemGroupsByStationMakeNoPageAndSayWhy) {
    struct Messages {
        Messages() { SetHostCallbacks(&Messages::Record, nullptr, this); }
        ~Messages() { SetHostCallbacks(nullptr, nullptr, nullptr); }
        static int32_t Record(const char* text, const char*, int32_t, void* context) {
            static_cast<Messages*>(context)->texts.push_back(text);
            return 1;
        }
        std::vector<std::string> texts;  // CP932, as shown
    };
    const std::vector<std::string> once{Sj("項目群の日平均値は測定局ごとの線では描けないため、出力しません。"
                                           "グラフの構成で「項目ごとのグラフ」を選んでください。")};
    {
        SCOPED_TRACE("a month");
        Messages messages;
        EXPECT_TRUE(Pages({kNo, kNo2, kNox, kItemGroups, kByStation}, {0, 3}).empty());
        EXPECT_EQ(messages.texts, once);
    }
    {
        // Twelve month pages, and the message said once for all of them.
        SCOPED_TRACE("a fiscal year, a month a page");
        Messages messages;
        ListOptionLines o = Options();
        o.Period(2, "2003,4,1", "2004,3,31");
        o.DataKind(1);
        o.Group(0, 0, kMenuEntries);
        o.Run(0, kDailyEntry, 2, {kNo, kNo2, kNox, kItemGroups, kByStation});
        o.Stations({0, 3});
        EXPECT_TRUE(SampleJobTest::Pages(o).empty());
        EXPECT_EQ(messages.texts, once);
    }
}

// The wind speed by station: a row of wind arrows for each station, one
// under another and each named by its station, then the graph's caption
// under the last row and its box closing on its axes (the box stood a row
// below the axes, and with two stations the caption lay over the second
// row of arrows). A text at y fills the row from y - 1 to y.
void ExpectWindSpeedUnderNamedRowsOfArrows(const DrawPage& page, int positions) {
    const std::vector<Graph> graphs = GraphsOf(page);
    ASSERT_EQ(graphs.size(), 1u);
    const Graph& g = graphs[0];

    // The box's right side: the one long upright line at the graph's right
    // end, from the top of the y axis down to the x axis.
    int sides = 0;
    for (const DrawRecord& r : page.records)
        if (r.key == "LN" && std::fabs(r.numbers[0] - g.x1) < 0.01 && std::fabs(r.numbers[2] - g.x1) < 0.01 &&
            std::fabs(r.numbers[3] - r.numbers[1]) > 5.0) {
            ++sides;
            EXPECT_NEAR(std::min(r.numbers[1], r.numbers[3]), g.top, 0.01);
            EXPECT_NEAR(std::max(r.numbers[1], r.numbers[3]), g.base, 0.01);
        }
    EXPECT_EQ(sides, 1);

    // The row of each text left of the graph or its caption over it.
    const auto rowOf = [&](const char* utf8) -> std::optional<double> {
        for (const DrawRecord& r : page.records)
            if (r.key == "TX" && r.text == Sj(utf8) && r.numbers[1] < g.top + 0.01 && r.numbers[0] < g.x0 + 0.01)
                return r.numbers[1];
        return std::nullopt;
    };
    const auto directions = rowOf("風向"), first = rowOf("マリルボーン道路"), second = rowOf("青葉台一般環境局"),
               caption = rowOf("風速");
    ASSERT_TRUE(directions && first && second && caption);
    EXPECT_LT(*directions, *first);
    EXPECT_NEAR(*second, *first + 1.0, 0.01);
    EXPECT_GT(*caption, *second) << "the caption lies under the last row of arrows";
    EXPECT_LE(*caption, g.top + 0.01) << "the caption stands over the box";

    // The wind arrows (short lines above the graph) by the row they stand
    // in: each station's row beside its name, and nothing else.
    std::map<long, int> arrowRows;
    for (const DrawRecord& r : page.records)
        if (r.key == "LN" && r.numbers[0] >= g.x0 - 1.0 && r.numbers[0] <= g.x1 + 1.0 && r.numbers[1] < g.top &&
            r.numbers[3] < g.top && std::fabs(r.numbers[2] - r.numbers[0]) < 2.0 &&
            std::fabs(r.numbers[3] - r.numbers[1]) < 1.5) {
            const long row = std::lround(std::ceil((r.numbers[1] + r.numbers[3]) / 2.0));
            ++arrowRows[row];
            // Clear of the rows above and below.
            EXPECT_GT(std::min(r.numbers[1], r.numbers[3]), row - 1.0 + 0.01);
            EXPECT_LT(std::max(r.numbers[1], r.numbers[3]), row - 0.01);
        }
    ASSERT_EQ(arrowRows.size(), 2u);
    EXPECT_EQ(arrowRows.begin()->first, std::lround(*first));
    EXPECT_EQ(arrowRows.rbegin()->first, std::lround(*second));
    for (const auto& [row, lines] : arrowRows)
        EXPECT_GE(lines, 3 * positions * 2 / 3) << "row " << row << ": most positions' arrows";
}

// The wind speed's graph by station of the daily means and of the
// hour-of-day means (24 arrows a row, which on a single row are the large
// ones: two rows of those would meet).
TEST_F(SeriesGraphRecount, WindSpeedByStationStandsUnderNamedRowsOfArrows) {
    constexpr int kWindSpeed = 7;
    for (const int kind : {kDailyMeans, kDayClasses}) {
        SCOPED_TRACE(kind == kDailyMeans ? "the daily means" : "the hour-of-day means of a day class");
        const std::vector<DrawPage> pages = Pages({kWindSpeed, kind, kByStation}, {0, 3});
        ASSERT_FALSE(pages.empty());
        ExpectWindSpeedUnderNamedRowsOfArrows(pages[0], kind == kDailyMeans ? kMayDays : 24);
    }
}
}  // namespace
}  // namespace tovrin

// Reports 5 and 13 by item group, and report 13's monthly figures, on the
// sample job with its own menu, definitions and layouts and station 1's
// data: what each graph names, and every plotted figure read back from the
// page and recounted here from the month files (their own reading, the air
// day of hours 1 to 24, the valid-day rule and the rounding of daily means).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "codec.h"
#include "draw/draw_file.h"
#include "testing/draw_file_reader_test_support.h"
#include "testing/listing_test_support.h"
#include "testing/month_file_test_support.h"
#include "testing/sample_job_test_support.h"
#include "testing/source_csv_test_support.h"
#include "text_utils.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;
namespace fs = std::filesystem;

// Entries of the air menu (0-based).
constexpr int kDailyEntry = 5;     // report 5
constexpr int kMonthlyEntry = 18;  // report 13
constexpr int kMenuEntries = 19;

// Condition values of the two definitions.
constexpr int kItemGroupDays = 19;    // report 5: the item groups' daily means
constexpr int kGraphsByItem = 23;     // report 5: graphs by item
constexpr int kStationMonths = 15;    // report 13: the stations' monthly means
constexpr int kItemGroupMonths = 16;  // report 13: the item groups' monthly means
constexpr int kMonthRanges = 20;      // report 13: the ranges of daily means and hours

// The layout places of a graph slot's title row: the title from column 22,
// the unit from 150.
constexpr int kTitleColumn = 22;
constexpr int kUnitColumn = 150;

class GroupGraphs : public SampleJobTest {
protected:
    void SetUp() override { SetUpJob({"200304.01T", "200305.01T", "200306.01T", "200403.01T", "200404.01T"}); }

    std::vector<DrawPage> Pages(int entry, int r, const std::string& start, const std::string& end,
                                std::initializer_list<int> conditions) {
        ListOptionLines o = Options();
        o.Period(r, start, end);
        o.DataKind(1);
        o.Group(0, 0, kMenuEntries);
        o.Run(0, entry, r, conditions);
        return SampleJobTest::Pages(o);
    }
};

std::string Utf8(const std::string& cp932) { return Cp932ToUtf8(cp932).value_or("?"); }

bool Near(double a, double b, double tolerance = 0.06) { return std::fabs(a - b) < tolerance; }

std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    return s;
}

// One graph slot of a page: its title row (the row of the texts), the title
// as it reads, and the legend beside it: each sample line's code and the
// text that follows it.
struct Slot {
    double row = 0.0;
    std::string title;
    std::vector<std::pair<int, std::string>> legend;
};

// A line sample of a legend: a horizontal line of at least 4 cells, named
// by the first text right after it on its row.
std::vector<std::pair<int, std::string>> LegendOnRow(const DrawPage& page, double textRow, double fromX) {
    std::vector<const DrawRecord*> samples;
    for (const DrawRecord& r : page.records)
        if (r.key == "LN" && Near(r.numbers[1], textRow - 0.5, 0.01) && Near(r.numbers[3], r.numbers[1], 0.01) &&
            r.numbers[0] >= fromX && r.numbers[2] - r.numbers[0] >= 4.0)
            samples.push_back(&r);
    std::sort(samples.begin(), samples.end(),
              [](const DrawRecord* a, const DrawRecord* b) { return a->numbers[0] < b->numbers[0]; });
    std::vector<std::pair<int, std::string>> out;
    for (const DrawRecord* s : samples) {
        const DrawRecord* name = TextAfterSample(page, *s);
        if (name && name->numbers[0] - s->numbers[2] < 3.0)
            out.emplace_back(static_cast<int>(s->numbers[4]), Utf8(name->text));
    }
    return out;
}

// The graph slots of a page, top down: every row with a unit ("単位：") at
// the unit column.
std::vector<Slot> Slots(const DrawPage& page) {
    std::vector<Slot> slots;
    for (const DrawRecord& r : page.records) {
        if (r.key != "TX" || !Near(r.numbers[0], kUnitColumn + kPageX, 0.01) || r.text.rfind(Sj("単位："), 0) != 0)
            continue;
        Slot s;
        s.row = r.numbers[1];
        // The title runs up to the first line sample, or to the unit.
        s.legend = LegendOnRow(page, s.row, kTitleColumn + kPageX + 1.0);
        double titleEnd = kUnitColumn;
        for (const DrawRecord& l : page.records)
            if (l.key == "LN" && Near(l.numbers[1], s.row - 0.5, 0.01) && Near(l.numbers[3], l.numbers[1], 0.01) &&
                l.numbers[0] > kTitleColumn + kPageX + 1.0 && l.numbers[2] - l.numbers[0] >= 4.0)
                titleEnd = std::min(titleEnd, l.numbers[0] - kPageX);
        s.title = Utf8(Trimmed(RowText(page, s.row, kTitleColumn, static_cast<int>(titleEnd))));
        slots.push_back(s);
    }
    std::sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) { return a.row < b.row; });
    return slots;
}

// The line segments of one code inside a graph slot (from its title row to
// the next slot's), the legend's samples left out.
int SegmentsInSlot(const DrawPage& page, const std::vector<Slot>& slots, size_t k, int code) {
    const double top = slots[k].row;
    const double bottom = k + 1 < slots.size() ? slots[k + 1].row - 1.0 : 1e9;
    int n = 0;
    for (const DrawRecord& r : page.records)
        if (r.key == "LN" && static_cast<int>(r.numbers[4]) == code && r.numbers[1] > top && r.numbers[3] > top &&
            r.numbers[1] < bottom && r.numbers[3] < bottom)
            ++n;
    return n;
}

// A graph made of several items' lines (reports 5 and 13 by item group)
// names every item in its title, and its legend shows each line's item or
// value beside a sample of the very line kind that line is drawn with; a
// graph of one line is titled with its item alone.
TEST_F(GroupGraphs, EachGraphNamesEveryItemBesideASampleOfItsLine) {
    struct Graph {
        const char* title;
        std::vector<const char*> names;  // none: one line, no legend
    };
    const char* kNitrogen = "一酸化窒素 (NO)・二酸化窒素 (NO2)・窒素酸化物 (NOx)";
    struct Case {
        const char* what;
        std::vector<DrawPage> pages;
        std::vector<Graph> graphs;
    } cases[] = {
        {"report 5, May 2003",
         Pages(kDailyEntry, 1, "2003,5,1", "2003,5,31", {0, 1, 2, 3, 4, 5, 6, kItemGroupDays, kGraphsByItem}),
         {{"二酸化硫黄 (SO2)", {}},
          {kNitrogen, {"NO", "NO2", "NOx"}},
          {"一酸化炭素 (CO)", {}},
          {"オゾン (O3)", {"日平均値", "日最高値"}},
          {"浮遊粒子状物質 (SPM)", {}}}},
        {"report 13, fiscal year 2003",
         Pages(kMonthlyEntry, 2, "2003,4,1", "2004,3,31", {0, 1, 2, 3, 4, 5, 6, kItemGroupMonths}),
         {{"二酸化硫黄 (SO2)", {}},
          {kNitrogen, {"NO", "NO2", "NOx"}},
          {"一酸化炭素 (CO)", {}},
          {"オゾン (O3)", {"月平均値", "１時間値の最高値"}},
          {"浮遊粒子状物質 (SPM)", {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.pages.size(), 1u);
        const DrawPage& page = c.pages[0];
        const std::vector<Slot> slots = Slots(page);
        ASSERT_EQ(slots.size(), c.graphs.size());
        for (size_t k = 0; k < slots.size(); ++k) {
            const Graph& g = c.graphs[k];
            SCOPED_TRACE(g.title);
            EXPECT_EQ(slots[k].title, g.title);
            ASSERT_EQ(slots[k].legend.size(), g.names.size());
            for (size_t j = 0; j < g.names.size(); ++j) {
                const auto& [code, name] = slots[k].legend[j];
                EXPECT_EQ(name, g.names[j]);
                for (size_t i = 0; i < j; ++i) EXPECT_NE(code, slots[k].legend[i].first) << "lines " << i << ", " << j;
                // The sample's kind draws a line of the graph (a month's
                // or a day's value to the next: more than 9 segments).
                EXPECT_GT(SegmentsInSlot(page, slots, k, code), 9) << name << ", line code " << code;
            }
        }
    }
}

// ---- Report 13's figures recounted from the month files.

// Station 1's stored values of an air day (hours 1 to 24) from its month
// files: the file of a month holds at record 24 (d - 1) + h the hour that
// ends at h:00 of day d, so an air day is records 1 to 23 of its day and
// record 0 of the next.
class AirDays {
public:
    std::optional<int> At(Date day, int hour, int code) {
        const Date d = hour == 24 ? Next(day) : day;
        return File(d).At(code, static_cast<size_t>(24 * (d.d - 1) + hour % 24));
    }

private:
    const MonthFile& File(Date d) {
        const int key = 100 * d.y + d.m;
        auto it = files_.find(key);
        if (it == files_.end()) {
            const fs::path path = SampleFolder() / "Data01" / (std::to_string(key) + ".01T");
            EXPECT_TRUE(fs::exists(path)) << path;
            it = files_.emplace(key, MonthFile(path)).first;
        }
        return it->second;
    }
    std::map<int, MonthFile> files_;
};

// The figures of one month in ppm (items stored in ppb): the mean and the
// extremes of the valid hours of the window, and of the daily means of the
// valid days (20 hours of the whole day, one hour of a shorter window):
// their highest and lowest as computed, their mean over the daily means
// rounded to the stored unit (half up).
struct MonthFigures {
    std::optional<double> mean, hourHigh, hourLow, dayHigh, dayMean, dayLow;
};

MonthFigures Recount(AirDays& data, int y, int m, int code, int from, int to) {
    const int valid = to - from + 1 < 24 ? 1 : 20;
    long sum = 0, n = 0, roundedMeans = 0, days = 0;
    int high = INT_MIN, low = INT_MAX;
    double dayHigh = -1e9, dayLow = 1e9;
    for (Date d{y, m, 1}; d.m == m; d = Next(d)) {
        long s = 0, c = 0;
        for (int h = from; h <= to; ++h)
            if (const std::optional<int> v = data.At(d, h, code)) {
                s += *v, ++c;
                high = std::max(high, *v), low = std::min(low, *v);
            }
        sum += s, n += c;
        if (c >= valid) {
            const double mean = static_cast<double>(s) / static_cast<double>(c);
            dayHigh = std::max(dayHigh, mean), dayLow = std::min(dayLow, mean);
            roundedMeans += (2 * s + c) / (2 * c);  // s >= 0
            ++days;
        }
    }
    MonthFigures f;
    if (n > 0) {
        f.mean = static_cast<double>(sum) / static_cast<double>(n) / 1000.0;
        f.hourHigh = high / 1000.0, f.hourLow = low / 1000.0;
    }
    if (days > 0) {
        f.dayHigh = dayHigh / 1000.0, f.dayLow = dayLow / 1000.0;
        f.dayMean = static_cast<double>(roundedMeans) / static_cast<double>(days) / 1000.0;
    }
    return f;
}

// A graph's frame as its axes show it: the value of the bottom and top
// label of the y axis and their rows, and the x of each month's tick.
struct Frame {
    double base = 0.0, top = 0.0, low = 0.0, high = 0.0;
    std::vector<double> months;
    // The row of a value as drawn: a value beyond the scale at its edge.
    double Y(double v) const { return base - (std::clamp(v, low, high) - low) / (high - low) * (base - top); }
};

Frame FrameOf(const DrawPage& page, const Slot& slot) {
    Frame f;
    std::vector<std::pair<double, double>> labels;  // value, row of its line
    for (const DrawRecord& r : page.records) {
        if (r.key != "TX" || r.numbers[1] <= slot.row || r.numbers[1] > slot.row + 16.5 ||
            r.numbers[0] >= kTitleColumn + kPageX || r.text.empty() ||
            !(std::isdigit(static_cast<unsigned char>(r.text[0])) || r.text[0] == '-'))
            continue;
        labels.emplace_back(std::stod(r.text), r.numbers[1] - 0.5);
    }
    if (labels.size() < 2) return f;
    std::sort(labels.begin(), labels.end());
    f.low = labels.front().first, f.base = labels.front().second;
    f.high = labels.back().first, f.top = labels.back().second;
    // The month ticks: half-row lines up from the x axis.
    for (const DrawRecord& r : page.records)
        if (r.key == "LN" && Near(r.numbers[0], r.numbers[2], 0.01) && Near(r.numbers[1], f.base, 0.01) &&
            Near(r.numbers[3], f.base - 0.5, 0.01) && r.numbers[0] > kTitleColumn + kPageX + 1.0)
            f.months.push_back(r.numbers[0]);
    std::sort(f.months.begin(), f.months.end());
    return f;
}

// The line of one code from each month to the next: month i's row and the
// next month's, by the month it starts at.
std::map<size_t, std::pair<double, double>> LineByMonth(const DrawPage& page, const Frame& f, int code) {
    std::map<size_t, std::pair<double, double>> out;
    for (const DrawRecord& r : page.records) {
        if (r.key != "LN" || static_cast<int>(r.numbers[4]) != code) continue;
        for (size_t i = 0; i + 1 < f.months.size(); ++i)
            if (Near(r.numbers[0], f.months[i]) && Near(r.numbers[2], f.months[i + 1]) &&
                r.numbers[1] >= f.top - 0.01 && r.numbers[1] <= f.base + 0.01)
                out[i] = {r.numbers[1], r.numbers[3]};
    }
    return out;
}

// The vertical line of one code standing at month i's x (the tick left
// out): its upper and lower row.
std::optional<std::pair<double, double>> BarAt(const DrawPage& page, const Frame& f, size_t i, int code) {
    for (const DrawRecord& r : page.records) {
        if (r.key != "LN" || static_cast<int>(r.numbers[4]) != code || !Near(r.numbers[0], f.months[i], 0.01) ||
            !Near(r.numbers[2], f.months[i], 0.01))
            continue;
        const double upper = std::min(r.numbers[1], r.numbers[3]), lower = std::max(r.numbers[1], r.numbers[3]);
        if (Near(lower, f.base, 0.01) && Near(upper, f.base - 0.5, 0.01)) continue;
        if (upper < f.top - 0.01 || lower > f.base + 0.01) continue;
        return std::make_pair(upper, lower);
    }
    return std::nullopt;
}

// The line code of a range bar's sample in a legend: the vertical line just
// left of its name, across the name's row.
std::optional<int> BarLegendCode(const DrawPage& page, const char* name) {
    for (const DrawRecord& t : page.records) {
        if (t.key != "TX" || t.text != Sj(name)) continue;
        for (const DrawRecord& r : page.records)
            if (r.key == "LN" && Near(r.numbers[0], r.numbers[2], 0.01) && r.numbers[0] < t.numbers[0] &&
                r.numbers[0] > t.numbers[0] - 6.0 && std::min(r.numbers[1], r.numbers[3]) < t.numbers[1] - 0.5 &&
                std::max(r.numbers[1], r.numbers[3]) > t.numbers[1] - 0.5)
                return static_cast<int>(r.numbers[4]);
    }
    return std::nullopt;
}

// A range bar's cap: a line of the cap code across the bar at row y.
bool HasCap(const DrawPage& page, double x, double y) {
    for (const DrawRecord& r : page.records)
        if (r.key == "LN" && static_cast<int>(r.numbers[4]) == 5 && Near(r.numbers[0], x - 0.7) &&
            Near(r.numbers[2], x + 0.7) && Near(r.numbers[1], y, 0.051) && Near(r.numbers[3], y, 0.051))
            return true;
    return false;
}

// The off-scale mark at the graph's top: two strokes from the bar's end
// down to either side.
bool HasOffScaleMark(const DrawPage& page, double x, double top) {
    int left = 0, right = 0;
    for (const DrawRecord& r : page.records)
        if (r.key == "LN" && Near(r.numbers[0], x, 0.01) && Near(r.numbers[1], top, 0.01) && r.numbers[3] > top + 0.1) {
            if (r.numbers[2] < x - 0.1) ++left;
            if (r.numbers[2] > x + 0.1) ++right;
        }
    return left > 0 && right > 0;
}

// Each graph line named in a legend plots the monthly values of its item
// and statistic; with the ranges chosen each month also stands as two range
// bars, each named in the legend: the daily means' (highest to lowest, a
// circle at their mean) and the hours' (highest to lowest). The page rounds
// rows to a tenth. A month that stands alone (a month's page) is a mark
// with a stroke of its line's kind across it.
TEST_F(GroupGraphs, MonthlyFiguresRecountedFromTheMonthFiles) {
    struct Line {
        const char* legend;
        int code;      // the item's stored code
        bool highest;  // the highest hour of the month, else its mean
    };
    struct Period {
        int r;  // 1 month, 2 fiscal year
        const char* start;
        const char* end;
        int firstMonth, months;  // of 2003, and how many the period covers
    };
    const Period fiscal2003{2, "2003,4,1", "2004,3,31", 4, 12};
    const Period may2003{1, "2003,5,1", "2003,5,31", 5, 1};
    struct Case {
        const char* what;
        Period period;
        std::initializer_list<int> conditions;
        const char* title;
        std::vector<Line> lines;
        int window[2];  // hours 1 to 24 of the air day
        bool ranges;
    } cases[] = {
        {"NO2 with its ranges",
         fiscal2003,
         {2, kStationMonths, kMonthRanges},
         "二酸化窒素 (NO2)",
         {{"月平均値", 4, false}},
         {1, 24},
         true},
        {"NO with its ranges",
         fiscal2003,
         {1, kStationMonths, kMonthRanges},
         "一酸化窒素 (NO)",
         {{"月平均値", 3, false}},
         {1, 24},
         true},
        {"the nitrogen oxides group",
         fiscal2003,
         {1, 2, 3, kItemGroupMonths},
         "一酸化窒素 (NO)・二酸化窒素 (NO2)・窒素酸化物 (NOx)",
         {{"NO", 3, false}, {"NO2", 4, false}, {"NOx", 5, false}},
         {1, 24},
         false},
        {"the ozone group (6 to 20 h)",
         fiscal2003,
         {5, kItemGroupMonths},
         "オゾン (O3)",
         {{"月平均値", 10, false}, {"１時間値の最高値", 10, true}},
         {6, 20},
         false},
        // One month: each line is a lone value, told apart by its kind.
        {"the nitrogen oxides group of May",
         may2003,
         {1, 2, 3, kItemGroupMonths},
         "一酸化窒素 (NO)・二酸化窒素 (NO2)・窒素酸化物 (NOx)",
         {{"NO", 3, false}, {"NO2", 4, false}, {"NOx", 5, false}},
         {1, 24},
         false},
        {"the ozone group of May",
         may2003,
         {5, kItemGroupMonths},
         "オゾン (O3)",
         {{"月平均値", 10, false}, {"１時間値の最高値", 10, true}},
         {6, 20},
         false},
    };
    AirDays data;
    int cut = 0;  // bar ends beyond the scale
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Period& p = c.period;
        const std::vector<DrawPage> pages = Pages(kMonthlyEntry, p.r, p.start, p.end, c.conditions);
        ASSERT_EQ(pages.size(), 1u);
        const DrawPage& page = pages[0];
        const std::vector<Slot> slots = Slots(page);
        const auto slot = std::find_if(slots.begin(), slots.end(), [&](const Slot& s) { return s.title == c.title; });
        ASSERT_NE(slot, slots.end());
        const Frame f = FrameOf(page, *slot);
        ASSERT_EQ(f.months.size(), 12u);
        ASSERT_LT(f.low, f.high);
        // The legend of a graph of one item's lines is the page's.
        std::vector<std::pair<int, std::string>> legend = slot->legend;
        if (legend.empty()) {
            for (const DrawRecord& r : page.records)
                if (r.key == "TX" && r.text == Sj("凡例")) legend = LegendOnRow(page, r.numbers[1], 0.0);
        }
        // Month i of the axis.
        const auto figuresOf = [&](int i, int code) {
            const int n = p.firstMonth - 1 + i;
            return Recount(data, 2003 + n / 12, n % 12 + 1, code, c.window[0], c.window[1]);
        };

        for (const Line& line : c.lines) {
            SCOPED_TRACE(line.legend);
            const auto named =
                std::find_if(legend.begin(), legend.end(), [&](const auto& e) { return e.second == line.legend; });
            ASSERT_NE(named, legend.end());
            std::vector<std::optional<double>> values(13);  // one past the last
            for (int i = 0; i < p.months; ++i) {
                const MonthFigures figures = figuresOf(i, line.code);
                values[static_cast<size_t>(i)] = line.highest ? figures.hourHigh : figures.mean;
            }
            const auto drawn = LineByMonth(page, f, named->first);
            size_t expected = 0, lone = 0;
            for (size_t i = 0; i < 12; ++i) {
                if (!values[i]) continue;
                SCOPED_TRACE(::testing::Message() << "month " << i + 1 << " of the axis: " << *values[i]);
                if (!values[i + 1] && (i == 0 || !values[i - 1])) {
                    // A lone month: a stroke of the line's kind across its
                    // mark, as long as the legend's sample.
                    ++lone;
                    EXPECT_TRUE(std::any_of(page.records.begin(), page.records.end(), [&](const DrawRecord& r) {
                        return r.key == "LN" && static_cast<int>(r.numbers[4]) == named->first &&
                               Near(r.numbers[0], f.months[i] - 5.0) && Near(r.numbers[2], f.months[i] + 5.0) &&
                               Near(r.numbers[1], f.Y(*values[i]), 0.051) && Near(r.numbers[3], r.numbers[1], 0.01);
                    }));
                }
                if (!values[i + 1]) continue;
                ++expected;
                const auto at = drawn.find(i);
                ASSERT_NE(at, drawn.end());
                EXPECT_NEAR(at->second.first, f.Y(*values[i]), 0.051);
                EXPECT_NEAR(at->second.second, f.Y(*values[i + 1]), 0.051);
            }
            EXPECT_EQ(drawn.size(), expected);
            // The sample measures every month of the year.
            EXPECT_GE(expected + lone, static_cast<size_t>(p.months == 12 ? 11 : 1));
        }

        if (!c.ranges) continue;
        // Each bar is named in the page's legend beside a sample of its own
        // line kind.
        const std::optional<int> dailyCode = BarLegendCode(page, "日平均値の範囲");
        const std::optional<int> hourlyCode = BarLegendCode(page, "１時間値の範囲");
        ASSERT_TRUE(dailyCode && hourlyCode);
        EXPECT_NE(*dailyCode, *hourlyCode);
        for (size_t i = 0; i < 12; ++i) {
            const MonthFigures figures = figuresOf(static_cast<int>(i), c.lines[0].code);
            SCOPED_TRACE(::testing::Message() << "month " << i + 1 << " of the year");
            ASSERT_TRUE(figures.dayHigh && figures.hourHigh);
            const double x = f.months[i];
            struct Bar {
                int code;
                double high, low;
            } bars[] = {{*dailyCode, *figures.dayHigh, *figures.dayLow},
                        {*hourlyCode, *figures.hourHigh, *figures.hourLow}};
            for (const Bar& bar : bars) {
                SCOPED_TRACE(::testing::Message() << "bar of line code " << bar.code);
                const auto drawn = BarAt(page, f, i, bar.code);
                ASSERT_TRUE(drawn.has_value());
                EXPECT_NEAR(drawn->first, f.Y(bar.high), 0.051);
                EXPECT_NEAR(drawn->second, f.Y(bar.low), 0.051);
                // An end within the scale has its cap; one beyond it is cut
                // at the edge with the mark that the bar runs on, not a cap
                // that would read as the scale's end.
                for (const double v : {bar.high, bar.low}) {
                    if (v > f.high) {
                        ++cut;
                        EXPECT_TRUE(HasOffScaleMark(page, x, f.top)) << v << " beyond " << f.high;
                    } else {
                        EXPECT_TRUE(HasCap(page, x, f.Y(v))) << v;
                    }
                }
            }
            // The mean of the daily means, a circle on the daily bar.
            int circles = 0;
            for (const DrawRecord& r : page.records)
                if (r.key == "CR" && Near(r.numbers[0], x, 0.01) && Near(r.numbers[1], f.Y(*figures.dayMean), 0.051))
                    ++circles;
            EXPECT_EQ(circles, 1) << *figures.dayMean;
        }
    }
    EXPECT_GT(cut, 0) << "NO's highest hours of several months lie beyond its scale";
}

// The wind speed's graph stands under its row of wind arrows: its box
// closes on its own axes, as the graphs by station draw it (the box of
// the groups' graph stood a row above its axes).
TEST_F(GroupGraphs, WindSpeedBoxClosesOnItsAxes) {
    struct Case {
        const char* what;
        int entry, r;
        const char *start, *end;
        std::initializer_list<int> conditions;
    } cases[] = {
        {"report 13 by station", kMonthlyEntry, 2, "2003,4,1", "2004,3,31", {5, 7, kStationMonths}},
        {"report 13 by item group", kMonthlyEntry, 2, "2003,4,1", "2004,3,31", {5, 7, kItemGroupMonths}},
        {"report 5 by item group", kDailyEntry, 1, "2003,5,1", "2003,5,31", {5, 7, kItemGroupDays, kGraphsByItem}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<DrawPage> pages = Pages(c.entry, c.r, c.start, c.end, c.conditions);
        ASSERT_EQ(pages.size(), 1u);
        const DrawPage& page = pages[0];
        const std::vector<Slot> slots = Slots(page);
        const auto slot =
            std::find_if(slots.begin(), slots.end(), [](const Slot& s) { return s.title == "風速 (WS)"; });
        ASSERT_NE(slot, slots.end());
        const Frame f = FrameOf(page, *slot);
        ASSERT_LT(f.top, f.base);
        // The box's right side: the one long upright line at the graph's
        // right end (a wind arrow there is short).
        int sides = 0;
        for (const DrawRecord& r : page.records)
            if (r.key == "LN" && Near(r.numbers[0], 188.5, 0.01) && Near(r.numbers[2], 188.5, 0.01) &&
                r.numbers[1] > slot->row && r.numbers[1] < slot->row + 16.0 &&
                std::fabs(r.numbers[3] - r.numbers[1]) > 5.0) {
                ++sides;
                EXPECT_NEAR(std::min(r.numbers[1], r.numbers[3]), f.top, 0.01);
                EXPECT_NEAR(std::max(r.numbers[1], r.numbers[3]), f.base, 0.01);
            }
        EXPECT_EQ(sides, 1);
    }
}

}  // namespace
}  // namespace tovrin

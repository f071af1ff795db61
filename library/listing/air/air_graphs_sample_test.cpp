// Reports 1, 5, 13 and 19 on the sample job, with the job's own menu,
// definitions and layouts and the real hourly data of station 1: each page
// compared with a page checked by hand, and the series that reports 5 and 19
// hand to a calculation-mode caller worked out here again from the source
// CSV file (its own reading, rounding and arithmetic).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "draw/draw_file.h"
#include "job/list_job.h"
#include "library_state.h"
#include "testing/draw_file_reader_test_support.h"
#include "testing/listing_test_support.h"
#include "testing/sample_job_test_support.h"
#include "testing/source_csv_test_support.h"
#include "text_utils.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;
namespace fs = std::filesystem;

const fs::path kGolden = fs::path(AMBRIX_SOURCE_DIR) / "library/listing/air/testdata";

// Entries of the air menu (0-based) and what each holds.
constexpr int kTrendEntry = 1;           // report 1
constexpr int kDailyEntry = 5;           // report 5
constexpr int kWeekdayEntry = 7;         // report 19
constexpr int kAnalysisDailyEntry = 17;  // report 5, the analysis program's daily means
constexpr int kMonthlyEntry = 18;        // report 13
constexpr int kMenuEntries = 19;

class SampleGraphs : public SampleJobTest {
protected:
    void SetUp() override { SetUpJob({"200304.01T", "200305.01T", "200403.01T", "200305.04T"}); }

    struct Run {
        int entry = 0;
        int r = 1;  // period type
        std::string start, end;
        std::vector<int> conditions;
    };
    // The list options of one run of one entry, confirmed values.
    ListOptionLines OptionsOf(const Run& run) const {
        ListOptionLines o = Options();
        o.Period(run.r, run.start, run.end);
        o.DataKind(1);
        o.Group(0, 0, kMenuEntries);
        o.Run(0, run.entry, run.r, run.conditions);
        return o;
    }
    std::vector<DrawPage> Pages(const Run& run) { return SampleJobTest::Pages(OptionsOf(run)); }
    // Calculation mode as the analysis program runs it: station 1's hourly
    // records of item and item 13 handed in, the list options named.
    std::vector<double> Calculated(const Run& run, int16_t item, const SourceHours& source, const std::string& column,
                                   int shift, Date first, int days) {
        const fs::path options = WriteOptions(OptionsOf(run), "Desp.opt");
        const std::array<int16_t, 5> items{2, 1, item, 13, 0};
        std::vector<int16_t> data(static_cast<size_t>(days) * 24 * 2, -999);
        Date day = first;
        for (int d = 0; d < days; ++d, day = Next(day)) {
            const auto values = source.Day(day, column, shift);
            for (int h = 0; h < 24; ++h) {
                const size_t r = static_cast<size_t>(24 * d + h) * 2;
                if (values[static_cast<size_t>(h)]) data[r] = static_cast<int16_t>(*values[static_cast<size_t>(h)]);
            }
        }
        // The room the analysis program allocates: 10 values a day and one,
        // never fewer than 341.
        std::vector<double> result(std::max<size_t>(10 * static_cast<size_t>(days) + 1, 341), -5.0);
        const std::string path = options.string();
        EXPECT_EQ(PrintOutJob(1, 1, items.data(), data.data(), result.data(), path.c_str()), 0);
        return result;
    }

};

void ExpectGolden(const DrawPage& page, const std::string& name) {
    SCOPED_TRACE(name);
    SampleJobTest::ExpectPageAsKeptOrCandidate(page, kGolden / name, SampleJobTest::Stamp::kDateAndKind);
}

TEST_F(SampleGraphs, EachReportMatchesItsPageCheckedByHand) {
    struct Case {
        Run run;
        int report;
        const char* golden;
    } cases[] = {
        // A week of hourly values: SO2, NO with NO2, NOx, CO, O3, SPM, wind.
        {{kTrendEntry, 3, "2003,5,5", "2003,5,11", {0, 1, 2, 3, 4, 5, 6, 15}}, 1, "trend_graphs_2003_05_05.lbp"},
        // A day of ten-minute readings: NO with NO2, NOx.
        {{kTrendEntry, 3, "2003,5,14", "2003,5,14", {1, 2, 17}}, 1, "instant_day_2003_05_14.lbp"},
        // Daily means of May 2003, seven items.
        {{kDailyEntry, 1, "2003,5,1", "2003,5,31", {0, 1, 2, 3, 4, 5, 6, 7, 15, 23}}, 5, "series_graphs_2003_05.lbp"},
        // Monthly means of the fiscal year 2003.
        {{kMonthlyEntry, 2, "2003,4,1", "2004,3,31", {0, 1, 2, 3, 4, 5, 6, 7, 15}}, 13, "month_graphs_fy2003.lbp"},
        // Weekday classes of May 2003.
        {{kWeekdayEntry, 1, "2003,5,1", "2003,5,31", {0, 1, 2, 3, 4, 5, 6}}, 19, "weekday_graphs_2003_05.lbp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        const std::vector<DrawPage> pages = Pages(c.run);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].report, c.report);
        EXPECT_EQ(pages[0].orientation, 1);
        ExpectGolden(pages[0], c.golden);
    }
}

// A line per station (report 1's hourly week, report 5's daily means,
// report 13's monthly means): the legend shows each station's name beside a
// sample of the very line kind its line is drawn with, long enough to show a
// broken line's pattern, and no two stations share a kind.
TEST_F(SampleGraphs, LegendShowsEachStationWithItsOwnLineKind) {
    struct Case {
        Run run;
        std::initializer_list<int> places;
        std::vector<const char*> names;
        int segments;  // fewer than the line segments of one station's graphs
    } cases[] = {
        {{kTrendEntry, 3, "2003,5,5", "2003,5,11", {1, 16}}, {0, 3}, {"マリルボーン道路", "青葉台一般環境局"}, 100},
        {{kTrendEntry, 3, "2003,5,5", "2003,5,11", {1, 16}},
         {0, 3, 0},
         {"マリルボーン道路", "青葉台一般環境局", "マリルボーン道路"},
         100},
        // Daily means of NO2 and SPM, with and without the standard's line.
        {{kDailyEntry, 1, "2003,5,1", "2003,5,31", {2, 6, 15, 21, 24}}, {0, 3}, {"マリルボーン道路", "青葉台一般環境局"}, 40},
        {{kDailyEntry, 1, "2003,5,1", "2003,5,31", {2, 6, 15, 22, 24}},
         {0, 3, 0},
         {"マリルボーン道路", "青葉台一般環境局", "マリルボーン道路"},
         40},
        // Monthly means of NO2 and SPM over fiscal 2003, with and without
        // the standard's line.
        {{kMonthlyEntry, 2, "2003,4,1", "2004,3,31", {2, 6, 15}}, {0, 3}, {"マリルボーン道路", "青葉台一般環境局"}, 15},
        {{kMonthlyEntry, 2, "2003,4,1", "2004,3,31", {2, 6, 15, 21}},
         {0, 3, 0},
         {"マリルボーン道路", "青葉台一般環境局", "マリルボーン道路"},
         15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "entry " << c.run.entry << ", " << c.places.size() << " stations");
        ListOptionLines o = OptionsOf(c.run);
        o.Stations(c.places);
        const std::vector<DrawPage> pages = SampleJobTest::Pages(o);
        ASSERT_FALSE(pages.empty());
        const DrawPage& page = pages[0];
        double legendRow = -1.0;
        for (const DrawRecord& r : page.records)
            if (r.key == "TX" && r.text == Sj("凡例")) legendRow = r.numbers[1];
        ASSERT_GT(legendRow, 0.0);
        // Samples: lines on the legend's rows right of its caption, in
        // reading order; the standard's own sample is no station's, and the
        // range bars' sample stands on rows of its own below them.
        std::vector<const DrawRecord*> samples;
        for (const DrawRecord& r : page.records)
            if (r.key == "LN" && r.numbers[1] >= legendRow - 1.0 && r.numbers[1] <= legendRow + 1.0 &&
                r.numbers[0] >= 29.0)
                samples.push_back(&r);
        std::stable_sort(samples.begin(), samples.end(), [](const DrawRecord* a, const DrawRecord* b) {
            return a->numbers[1] != b->numbers[1] ? a->numbers[1] < b->numbers[1] : a->numbers[0] < b->numbers[0];
        });
        std::vector<int> codes;
        for (const DrawRecord* r : samples) {
            const DrawRecord* name = TextAfterSample(page, *r);
            ASSERT_NE(name, nullptr);
            EXPECT_LT(name->numbers[0] - r->numbers[2], 3.0);
            if (name->text == Sj("環境基準")) continue;
            SCOPED_TRACE(codes.size());
            ASSERT_LT(codes.size(), c.names.size());
            EXPECT_GE(r->numbers[2] - r->numbers[0], 10.0) << "a sample too short for a broken line's pattern";
            EXPECT_EQ(name->text, Sj(c.names[codes.size()]));
            codes.push_back(static_cast<int>(r->numbers[4]));
        }
        ASSERT_EQ(codes.size(), c.names.size());
        for (size_t s = 0; s < codes.size(); ++s) {
            for (size_t t = 0; t < s; ++t) EXPECT_NE(codes[s], codes[t]) << "stations " << t << " and " << s;
            // The station's series is drawn with the kind.
            int segments = 0;
            for (const DrawRecord& r : page.records)
                if (r.key == "LN" && r.numbers[1] < legendRow - 4.0 && static_cast<int>(r.numbers[4]) == codes[s])
                    ++segments;
            EXPECT_GT(segments, c.segments) << "station " << s << ", line code " << codes[s];
        }
    }
}

// Report 13 with several stations: the head names the period, not the first
// station as the page's, for the legend names each station beside its line;
// one station's page keeps its name in the head (the kept page above).
TEST_F(SampleGraphs, MonthlyPageOfSeveralStationsNamesThePeriodAloneInTheHead) {
    ListOptionLines o = OptionsOf({kMonthlyEntry, 2, "2003,4,1", "2004,3,31", {2, 6, 15, 21}});
    o.Stations({0, 3});
    const std::vector<DrawPage> pages = SampleJobTest::Pages(o);
    ASSERT_EQ(pages.size(), 1u);
    std::string head;
    for (int y = 0; y < 4; ++y) head += RowText(pages[0], y, 0, 200) + "|";
    EXPECT_NE(head.find(Sj("月平均値の経月変化図")), std::string::npos);
    EXPECT_NE(head.find(Sj("2003年 4月 1日～2004年 3月31日")), std::string::npos) << "the period";
    EXPECT_EQ(head.find(Sj("測定局名")), std::string::npos);
    for (const char* name : {"マリルボーン道路", "青葉台一般環境局"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(head.find(Sj(name)), std::string::npos) << "named for the page";
        int named = 0;
        for (const DrawRecord& r : pages[0].records)
            if (r.key == "TX" && r.text == Sj(name)) ++named;
        EXPECT_EQ(named, 1) << "in the legend";
    }
}

// What a limit line stands for differs by item (SO2 and SPM: the daily
// mean's standard and the hour's; NO2: the two ends of the daily mean's
// zone; CO: the daily mean's and the eight hours' mean; O3: the hour's
// alone), so each line a graph draws is captioned on that graph's title row
// beside a sample of its own pen, and a line the graph does not draw gets no
// caption. One thick 環境基準 sample under the page left the dashed line
// unexplained, and misnamed O3's.
using LimitCaptions = std::multiset<std::pair<int, std::string>>;
struct LimitGraph {
    const char* title;
    LimitCaptions captions;  // (pen, caption) of each line drawn
};
void ExpectLimitLinesCaptioned(const DrawPage& page, std::span<const LimitGraph> graphs) {
    const auto horizontal = [](const DrawRecord& r) { return r.key == "LN" && r.numbers[1] == r.numbers[3]; };
    for (const LimitGraph& g : graphs) {
        SCOPED_TRACE(g.title);
        double row = -1.0;
        for (const DrawRecord& r : page.records)
            if (r.key == "TX" && r.text == Sj(g.title)) row = r.numbers[1];
        ASSERT_GT(row, 0.0);
        // The limit lines (pens 5 and 7) across the graph's box, below its
        // title row.
        std::multiset<int> linePens;
        for (const DrawRecord& r : page.records) {
            if (!horizontal(r)) continue;
            const int pen = static_cast<int>(r.numbers[4]);
            if ((pen == 5 || pen == 7) && r.numbers[1] > row && r.numbers[1] < row + 13.0 &&
                r.numbers[2] - r.numbers[0] > 100.0)
                linePens.insert(pen);
        }
        // The samples on the title row, each with the text right after it.
        LimitCaptions captions;
        std::multiset<int> samplePens;
        for (const DrawRecord& r : page.records) {
            if (!horizontal(r) || std::fabs(r.numbers[1] + 0.5 - row) > 0.05) continue;
            const DrawRecord* text = TextAfterSample(page, r);
            ASSERT_NE(text, nullptr);
            EXPECT_LT(text->numbers[0] - r.numbers[2], 3.0);
            EXPECT_GE(r.numbers[2] - r.numbers[0], 10.0) << "a sample too short for a broken line's pattern";
            samplePens.insert(static_cast<int>(r.numbers[4]));
            captions.insert({static_cast<int>(r.numbers[4]), text->text});
        }
        EXPECT_EQ(samplePens, linePens) << "a sample for each line drawn, of its pen";
        LimitCaptions expected;
        for (const auto& [pen, caption] : g.captions) expected.insert({pen, Sj(caption)});
        EXPECT_EQ(captions, expected);
    }
    // The legend under the graphs no longer offers one sample for them all.
    for (const DrawRecord& r : page.records) EXPECT_NE(r.text, Sj("環境基準"));
}

// Report 13's monthly means over a fiscal year, and report 5's daily means
// with the daily maxima, which draw the hour's (or CO's eight hours') line
// too, dashed, beside the daily mean's: the sample's scales hold the same
// lines in both.
TEST_F(SampleGraphs, LimitLinesAreCaptionedInEachGraphByWhatTheyAre) {
    const LimitGraph graphs[] = {
        // The hour's 0.1 ppm lies above this scale.
        {"二酸化硫黄", {{5, "日平均値の環境基準"}}},
        {"二酸化窒素", {{5, "日平均値の基準ゾーン下端"}, {5, "日平均値の基準ゾーン上端"}}},
        // 10 and 20 ppm lie above this scale.
        {"一酸化炭素", {}},
        {"オゾン", {{7, "１時間値の環境基準"}}},
        {"浮遊粒子状物質", {{5, "日平均値の環境基準"}, {7, "１時間値の環境基準"}}},
    };
    const struct {
        const char* form;
        Run run;
    } cases[] = {
        {"report 13, a fiscal year", {kMonthlyEntry, 2, "2003,4,1", "2004,3,31", {0, 2, 4, 5, 6, 15, 21}}},
        {"report 5, daily means and maxima", {kDailyEntry, 1, "2003,5,1", "2003,5,31", {0, 2, 4, 5, 6, 15, 20, 22, 23}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const std::vector<DrawPage> pages = Pages(c.run);
        ASSERT_EQ(pages.size(), 1u);
        ExpectLimitLinesCaptioned(pages[0], graphs);
    }
}

TEST_F(SampleGraphs, LongDailySeriesIsCutAndSaysSo) {
    // A free period of 40 days on the analysis program's definition: the
    // graph holds the first 32 days and the caption says so.
    const std::vector<DrawPage> pages = Pages({kAnalysisDailyEntry, 3, "2003,5,1", "2003,6,9", {0, 15}});
    ASSERT_EQ(pages.size(), 1u);
    bool said = false;
    for (const std::string& line : pages[0].lines)
        if (line.find(Sj("先頭の32日間を表示")) != std::string::npos) said = true;
    EXPECT_TRUE(said);
}

TEST_F(SampleGraphs, HourOfDayPeriodPageIsTitledAndLegendedAsHourOfDayMeans) {
    // The menu's hour-of-day entry prints the means of all days by hour:
    // its page takes the hour-of-day layout (title, day class, legend), not
    // the daily one, whose sections of the same numbers are legends.
    constexpr int kHourOfDayEntry = 22;
    ListOptionLines o = Options();
    o.Period(3, "2003,5,1", "2003,5,31");
    o.DataKind(1);
    o.Group(0, 0, kHourOfDayEntry + 1);
    o.Run(0, kHourOfDayEntry, 3, {0, 15});
    const std::vector<DrawPage> pages = SampleJobTest::Pages(o);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].report, 5);
    std::vector<std::string> texts;
    for (const std::string& line : pages[0].lines)
        if (line.rfind("TX,", 0) == 0) texts.push_back(line);
    const auto count = [&](const std::string& utf8) {
        return std::count_if(texts.begin(), texts.end(),
                             [&](const std::string& t) { return t.find(Sj(utf8)) != std::string::npos; });
    };
    EXPECT_EQ(count("時刻別平均値の変化図"), 1);
    EXPECT_EQ(count("（全日）"), 1);
    EXPECT_EQ(count("日平均値"), 0) << "a daily title or legend on an hour-of-day page";
    EXPECT_EQ(count("凡例"), 1) << "one legend, under the graph";
    EXPECT_EQ(count("時刻別平均値"), 2);  // the title and the legend's line
}

// Report 13 for a month plots that month at the first place of its axis:
// the months of the period from its start month, not April first (which
// left May empty and showed April, outside the period). The fiscal year's
// page, April first, is the kept page above.
TEST_F(SampleGraphs, MonthlyGraphOfAMonthShowsThatMonthFirst) {
    const std::vector<DrawPage> pages = Pages({kMonthlyEntry, 1, "2003,5,1", "2003,5,31", {0, 15}});
    ASSERT_EQ(pages.size(), 1u);
    const DrawPage& page = pages[0];
    // The first graph: its one point is a lone mark (a circle), and its
    // month labels are the first row of labels under it.
    const DrawRecord* point = nullptr;
    for (const DrawRecord& r : page.records)
        if (r.key == "CR") {
            point = &r;
            break;
        }
    ASSERT_NE(point, nullptr) << "May's mean is plotted";
    double labelRow = 1e9;
    for (const DrawRecord& r : page.records)
        if (r.key == "TX" && r.text == "12" && r.numbers[1] > point->numbers[1]) labelRow = std::min(labelRow, r.numbers[1]);
    std::vector<std::string> labels;
    const DrawRecord* first = nullptr;
    for (const DrawRecord& r : page.records) {
        if (r.key != "TX" || std::fabs(r.numbers[1] - labelRow) > 0.05) continue;
        labels.push_back(r.text);
        if (!first) first = &r;
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"5", "6", "7", "8", "9", "10", "11", "12", "1", "2", "3", "4"}));
    ASSERT_NE(first, nullptr);
    // A label is centred on its place: "5" is one cell wide.
    EXPECT_NEAR(point->numbers[0], first->numbers[0] + 0.5, 1.0) << "the point stands over the label of May";
}

// The daily means of one report-5 page and the eight weekday means of one
// report-19 page, as the analysis program receives them, from the CSV.
TEST_F(SampleGraphs, CalculatedSeriesAgreeWithTheSourceFile) {
    const SourceHours source(SourceCsv());
    ASSERT_FALSE(source.empty());
    const Date first{2003, 5, 1};
    const int days = 31;
    // NO2 is stored in ppb; the engine's series are in ppm.
    struct Day {
        long sum = 0, n = 0;
    };
    std::vector<Day> byDay;
    Date day = first;
    for (int d = 0; d < days; ++d, day = Next(day)) {
        Day one;
        for (const auto& v : source.Day(day, "no2", 0))
            if (v) {
                one.sum += *v;
                ++one.n;
            }
        byDay.push_back(one);
    }

    // Report 5, sub-mode 1, on the analysis program's definition.
    const std::vector<double> daily =
        Calculated({kAnalysisDailyEntry, 3, "2003,5,1", "2003,5,31", {0, 15}}, 4, source, "no2", 0, first, days);
    int valid = 0;
    for (int d = 0; d < days; ++d) {
        const Day& one = byDay[static_cast<size_t>(d)];
        if (one.n >= 20) {
            ++valid;
            EXPECT_NEAR(daily[static_cast<size_t>(d)], one.sum / 1000.0 / one.n, 1e-9) << "day " << d + 1;
        } else {
            EXPECT_EQ(daily[static_cast<size_t>(d)], -999.0) << "day " << d + 1 << " has " << one.n << " hours";
        }
    }
    EXPECT_GT(valid, 25);
    EXPECT_EQ(daily[static_cast<size_t>(days)], -5.0) << "one value per day, nothing after them";

    // Report 19: Sundays and holidays (3, 4 and 5 May 2003 are national
    // holidays; 11, 18 and 25 May Sundays), Monday to Saturday, all days.
    const std::set<int> holidays{3, 4, 5, 11, 18, 25};
    std::array<long, 7> sum{}, n{};
    day = first;
    for (int d = 0; d < days; ++d, day = Next(day)) {
        const size_t k = holidays.count(day.d) ? 0 : static_cast<size_t>(Weekday(day));
        for (const auto& v : source.Day(day, "no2", 0))
            if (v) {
                sum[k] += *v;
                ++n[k];
            }
    }
    const std::vector<double> weekdays =
        Calculated({kWeekdayEntry, 3, "2003,5,1", "2003,5,31", {0}}, 4, source, "no2", 0, first, days);
    // Classes 0 to 6 average their hours; the whole period averages the
    // daily means of its valid days, each rounded to the item's step (1 ppb).
    for (size_t k = 0; k < 7; ++k) {
        ASSERT_GT(n[k], 0);
        EXPECT_NEAR(weekdays[k], static_cast<double>(sum[k]) / 1000.0 / n[k], 1e-9) << "class " << k;
    }
    double means = 0.0;
    int meanDays = 0;
    for (const Day& one : byDay)
        if (one.n >= 20) {
            means += static_cast<double>((2 * one.sum + one.n) / (2 * one.n)) / 1000.0;
            ++meanDays;
        }
    EXPECT_NEAR(weekdays[7], means / meanDays, 1e-9) << "all days";
    EXPECT_EQ(weekdays[8], -5.0) << "eight values";
}

}  // namespace
}  // namespace tovrin

// The chart builders: the polygon, arrow and whisker shapes, the model of
// a change chart (legends, arrow rows, bars, the air and noise warning) and
// the charts drawn from the sample job, whose plotted figures are recounted
// from station 1's source CSV.
#include "period_charts.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <array>
#include <cmath>
#include <memory>
#include <functional>
#include <set>

#include "chart/chart_canvas.h"
#include "chart/chart_output.h"
#include "chart_designs.h"
#include "chart_stats.h"
#include "common_test_support.h"
#include "data_file_test_support.h"
#include "hollet_records.h"
#include "list_options.h"
#include "listing/testing/source_csv_test_support.h"
#include "listing_job.h"
#include "scale_options.h"

namespace hollet {
namespace {

// The chart's notice of why it is empty.
QString NoticeOf(ambrix::ChartCanvas& canvas) {
    const ambrix::ChartLabel* notice = canvas.Label(QStringLiteral("Notice"));
    return notice == nullptr ? QStringLiteral("(the design has no notice)") : notice->text;
}

GraphCondition MayCondition() {
    GraphCondition c;
    c.StartDate = QDate(2003, 5, 1);
    c.EndDate = QDate(2003, 5, 31);
    c.DataKind = 1;
    c.Count = 1;
    c.Names[0] = QStringLiteral("マリルボーン道路");
    c.Items[0] = 4;
    c.Items[6] = 1;
    return c;
}

TEST(PeriodCharts, RosePointsArrowsAndWhiskers) {
    std::array<double, 17> x{}, y{};
    std::vector<double> v(17, 10.0);
    WindRosePoints(v, x, y, 20.0);
    for (size_t i = 0; i < 17; ++i)
        EXPECT_NEAR(std::hypot(x[i] - 10.05, y[i] - 10.05), 10.3, 1e-9) << i;
    EXPECT_LT(y[0], 10.05) << "north-north-east above the centre";
    EXPECT_GT(x[0], 10.05);
    EXPECT_EQ(x[16], x[0]);
    std::fill(v.begin(), v.end(), -1.0);
    WindRosePoints(v, x, y, 20.0);
    for (size_t i = 0; i < 17; ++i) EXPECT_NEAR(std::hypot(x[i] - 10.05, y[i] - 10.05), 2.6, 1e-9) << i;
    v = {3.0, -1.0, 5.0};
    v.resize(17, 0.0);
    WindRosePoints(v, x, y, 20.0);
    EXPECT_NEAR(std::hypot(x[1] - 10.05, y[1] - 10.05), 2.6 + 0.77 * 3.0, 1e-9) << "sector 1 keeps sector 0's radius";

    ambrix::ChartCanvas canvas;
    DayListDesignBuild(canvas);
    ambrix::PlotSeries& wd = *canvas.Plot(QStringLiteral("WD"));
    WindArrowPlot(canvas, 3, 0, 16, 20, 1);  // north: the head below the tail
    ASSERT_EQ(wd.DataCount(), 9);
    EXPECT_NEAR(wd.X(0), 3.0, 1e-6);
    EXPECT_NEAR(wd.Y(0), -40.0, 1e-6);
    EXPECT_NEAR(wd.Y(1), 40.0, 1e-6);
    EXPECT_TRUE(ambrix::IsChartGap(wd.Point(2)));
    WindArrowPlot(canvas, 4, 70, 17, 20, 1);
    ASSERT_EQ(wd.DataCount(), 10);
    EXPECT_EQ(wd.Label(9).text, QStringLiteral("C"));
    WindArrowPlot(canvas, 5, 0, -999, 20, 1);
    WindArrowPlot(canvas, 5, 0, 18, 20, 1);
    EXPECT_EQ(wd.DataCount(), 10);

    const std::vector<double> ranges{40, 50, 60, 41, 51, 61};
    MinMaxWhiskerPlot(canvas, ranges, 2);
    const ambrix::PlotSeries& noise = *canvas.Plot(QStringLiteral("Noise"));
    ASSERT_EQ(noise.DataCount(), 18);
    EXPECT_EQ(noise.Point(9), QPointF(1, 41));
    EXPECT_EQ(noise.Point(10), QPointF(1, 61));
    EXPECT_EQ(noise.Point(15), QPointF(0.7, 61));
}

// The charts drawn from the sample: the daily-mean chart of NO2 at station
// 1 in May 2003 plots the source file's daily means, and the hour-of-day
// rose its means per direction. AMBRIX_CHART_SHOTS names a folder to keep
// the two pictures in.
TEST(PeriodCharts, SampleChartsPlotTheSourceFigures) {
    ambrix::testing::SampleJobCopy job;
    AMBRIX_SAMPLE_JOB_GTEST(job);
    ambrix::testing::RecordingSink sink;
    const tovrin::testing::SourceHours source(tovrin::testing::SourceCsv());
    ASSERT_FALSE(source.empty()) << "the source CSV of station 1 is missing";
    ASSERT_TRUE(ambrix::ScaleOptReadFile(ScaleOpts(), job.path(QStringLiteral("Work01/Scale.opt"))));
    GraphCondition c = MayCondition();
    ChartMasks().Reset(c.StartDate, 31);
    PeriodChartBuildersInstall();

    ambrix::ChartCanvas day;
    DayListDesignBuild(day);
    ASSERT_TRUE(ChartBuild(kDayGraph, day, c));
    const ambrix::PlotSeries& plot = *day.Plot(QStringLiteral("Plot1"));
    ASSERT_EQ(plot.DataCount(), 31);
    for (int d = 1; d <= 31; ++d) {
        long sum = 0, n = 0;
        for (const auto& no2 : source.Day({2003, 5, d}, "no2", 0))
            if (no2) sum += *no2, ++n;
        EXPECT_NEAR(plot.Y(d - 1), n >= 20 ? sum / 1000.0 / n : -999.0, 1e-9) << "day " << d;
        EXPECT_EQ(plot.X(d - 1), d - 1);
    }
    EXPECT_EQ(day.Label(QStringLiteral("Title"))->text, QStringLiteral("日平均値変化図"));

    ambrix::ChartCanvas rose;
    WindDesignBuild(rose);
    ASSERT_TRUE(ChartBuild(kTimeWind, rose, c));
    double upper = 0, lower = 0;
    ItemScaleGet(4, 1, upper, lower);
    ASSERT_GT(upper, 0);
    const ambrix::PlotSeries& polygon = *rose.Plot(QStringLiteral("Plot1"));
    ASSERT_EQ(polygon.DataCount(), 17);
    std::array<long, 17> sum{}, n{};
    for (int d = 1; d <= 31; ++d) {
        const auto no2 = source.Day({2003, 5, d}, "no2", 0);
        for (int h = 0; h < 24; ++h) {
            const auto wd = source.Direction({2003, 5, d}, h);
            if (!no2[static_cast<size_t>(h)] || !wd) continue;
            sum[static_cast<size_t>(*wd - 1)] += *no2[static_cast<size_t>(h)];
            ++n[static_cast<size_t>(*wd - 1)];
        }
    }
    double r = 0;
    for (size_t i = 0; i < 16; ++i) {
        if (n[i] > 0) r = 0.77 * static_cast<double>(sum[i]) / n[i];
        const double radius = std::hypot(polygon.X(static_cast<int>(i)) - upper * 1.005,
                                         polygon.Y(static_cast<int>(i)) - upper * 1.005);
        EXPECT_NEAR(radius, 0.26 * upper + r, 1e-6) << "sector " << i;
    }
    EXPECT_EQ(rose.Label(QStringLiteral("Calm"))->text, n[16] > 0 ? QString::number(double(sum[16]) / n[16], 'f', 1)
                                                                   : QStringLiteral("-"));

    // Hour-of-day means of all days at x = 1 to 24, and the weekday classes
    // (3, 4 and 5 May 2003 are holidays and count with the Sundays).
    ambrix::ChartCanvas hours;
    DayListDesignBuild(hours);
    ASSERT_TRUE(ChartBuild(kTimeGraph, hours, c));
    const ambrix::PlotSeries& byHour = *hours.Plot(QStringLiteral("Plot1"));
    ASSERT_EQ(byHour.DataCount(), 24);
    for (int h = 1; h <= 24; ++h) {
        long hsum = 0, hn = 0;
        for (int d = 1; d <= 31; ++d) {
            const auto no2 = source.Day({2003, 5, d}, "no2", 0)[static_cast<size_t>(h - 1)];
            if (no2) hsum += *no2, ++hn;
        }
        EXPECT_EQ(byHour.X(h - 1), h);
        EXPECT_NEAR(byHour.Y(h - 1), hsum / 1000.0 / hn, 1e-9) << "hour " << h;
    }
    ambrix::ChartCanvas week;
    DayListDesignBuild(week);
    ASSERT_TRUE(ChartBuild(kWeekGraph, week, c));
    const ambrix::ShapeSeries& classes = *week.Shapes(QStringLiteral("Shape1"));
    ASSERT_EQ(classes.DataCount(), 7);
    const std::set<int> holidays{3, 4, 5, 11, 18, 25};
    std::array<long, 7> wsum{}, wn{};
    for (int d = 1; d <= 31; ++d) {
        const QDate date(2003, 5, d);
        const size_t k = holidays.count(d) ? 0 : static_cast<size_t>(date.dayOfWeek() % 7);
        for (const auto& no2 : source.Day({2003, 5, d}, "no2", 0))
            if (no2) wsum[k] += *no2, ++wn[k];
    }
    for (size_t k = 0; k < 7; ++k) {
        EXPECT_NEAR(classes.Item(static_cast<int>(k)).height, static_cast<double>(wsum[k]) / 1000.0 / wn[k], 1e-9)
            << "class " << k;
        EXPECT_NEAR(classes.Item(static_cast<int>(k)).x, k - 0.15, 1e-12);
    }
    EXPECT_EQ(week.Plot(QStringLiteral("XAxisLabel"))->Label(0).text, QStringLiteral("日"));
    EXPECT_TRUE(sink.shown.isEmpty());

    const QByteArray shots = qgetenv("AMBRIX_CHART_SHOTS");
    if (!shots.isEmpty()) {
        for (ambrix::ChartCanvas* canvas : {&day, &rose}) {
            canvas->Label(QStringLiteral("Date"))->text = QStringLiteral("2003/05/01～2003/05/31");
            canvas->Label(QStringLiteral("StaName"))->text = c.Names[0];
            canvas->Label(QStringLiteral("ItemName"))->text = QStringLiteral("NO2");
        }
        rose.Label(QStringLiteral("ItemMark"))->text = QStringLiteral("(ppb)");
        for (const auto& [shot, name] : {std::pair<const ambrix::ChartCanvas*, const char*>{&day, "hollet-day-graph.png"},
                                          {&rose, "hollet-time-wind.png"}})
            ambrix::ChartToImage(*shot, QSize(1280, 900)).save(QString::fromUtf8(shots) + "/" + name);
    }
}



// The level charts on the noise station of the sample (station 2, Leq of
// noise point 1, June 2003): the daily chart plots one mean per day inside
// its whisker, the rose one value per direction and the overall mean.
TEST(PeriodCharts, LevelChartsOfTheSampleNoiseStation) {
    ambrix::testing::SampleJobCopy job;
    AMBRIX_SAMPLE_JOB_GTEST(job);
    ambrix::testing::RecordingSink sink;
    ASSERT_TRUE(ambrix::ScaleOptReadFile(ScaleOpts(), job.path(QStringLiteral("Work01/Scale.opt"))));
    const auto month = ambrix::testing::ReadMonthFile(2003, 6, 2, 1);
    ASSERT_TRUE(month);
    GraphCondition c;
    c.StartDate = QDate(2003, 6, 1);
    c.EndDate = QDate(2003, 6, 30);
    c.DataKind = 1;
    c.Count = 1;
    c.Names[0] = QStringLiteral("青葉通り騒音局");
    c.Items[0] = 38;
    c.Items[6] = 2;
    c.StaIdx[0] = 1;
    ChartMasks().Reset(c.StartDate, 30);
    PeriodChartBuildersInstall();

    ambrix::ChartCanvas day;
    DayListDesignBuild(day);
    ASSERT_TRUE(ChartBuild(kDayGraph, day, c));
    const ambrix::PlotSeries& plot = *day.Plot(QStringLiteral("Plot1"));
    const ambrix::PlotSeries& whiskers = *day.Plot(QStringLiteral("Noise"));
    ASSERT_EQ(plot.DataCount(), 30);
    ASSERT_EQ(whiskers.DataCount(), 9 * 30);
    int valid = 0;
    for (int d = 0; d < 30; ++d) {
        // The day's hourly Leq as stored (0.1 dB), read on its own.
        double low = 1e9, high = -1e9;
        int hours = 0;
        for (int h = 0; h < 24; ++h) {
            const auto v = month->Value(38, d + 1, h);
            if (v && *v > -990) low = std::min(low, *v / 10.0), high = std::max(high, *v / 10.0), ++hours;
        }
        if (plot.Y(d) <= -990) continue;
        ++valid;
        ASSERT_GT(hours, 0) << "a mean without hours on day " << d + 1;
        const double a = whiskers.Y(9 * d), b = whiskers.Y(9 * d + 1);
        EXPECT_GE(plot.Y(d), a - 1e-9) << "day " << d + 1;
        EXPECT_LE(plot.Y(d), b + 1e-9) << "day " << d + 1;
        EXPECT_GE(a, low - 1e-9) << "day " << d + 1;
        EXPECT_LE(b, high + 1e-9) << "day " << d + 1;
    }
    EXPECT_GT(valid, 25);
    EXPECT_GT(day.Axis(QStringLiteral("AxisY"))->EndValue(), 30.0) << "the noise scale";

    ambrix::ChartCanvas rose;
    WindDesignBuild(rose);
    ASSERT_TRUE(ChartBuild(kDayWind, rose, c));
    EXPECT_EQ(rose.Plot(QStringLiteral("Plot1"))->DataCount(), 17);
    EXPECT_FALSE(rose.Label(QStringLiteral("Calm"))->text.isEmpty());
    EXPECT_EQ(rose.Label(QStringLiteral("Label1"))->text, QStringLiteral("全体平均")) << "the overall mean, not calm";
    for (const auto& m : sink.shown) ADD_FAILURE() << m.text.toStdString();
}

// A chart with nothing to draw says why: a station without the item's
// data, every hour excluded, or statistics the engine could not make (the
// report definition it runs is missing); a series with nothing to show
// says it in its legend entry while the others are drawn.
TEST(PeriodCharts, EmptyChartsSayWhy) {
    ambrix::testing::SampleJobCopy job;
    AMBRIX_SAMPLE_JOB_GTEST(job);
    ambrix::testing::RecordingSink sink;
    ASSERT_TRUE(ambrix::ScaleOptReadFile(ScaleOpts(), job.path(QStringLiteral("Work01/Scale.opt"))));
    PeriodChartBuildersInstall();
    const auto build = [](int kind, GraphCondition c, ambrix::ChartCanvas& canvas) {
        if (kind == kDayWind)
            WindDesignBuild(canvas);
        else
            DayListDesignBuild(canvas);
        EXPECT_TRUE(ChartBuild(kind, canvas, c));
    };
    GraphCondition water = MayCondition();  // NO2 at the water station
    water.Items[6] = 3;
    water.StaIdx[0] = 2;
    water.Names[0] = QStringLiteral("緑川水質局");
    ChartMasks().Reset(water.StartDate, 31);
    for (int kind : {kDayGraph, kDayWind}) {
        ambrix::ChartCanvas canvas;
        build(kind, water, canvas);
        EXPECT_EQ(NoticeOf(canvas), QStringLiteral("この期間の測定データがありません。"));
        EXPECT_TRUE(canvas.Plot(QStringLiteral("Plot1"))->dataName.remove(u'\n').startsWith(QStringLiteral("緑川水質局（データなし）")));
    }

    // Beside a station with data only the empty series says so.
    GraphCondition both = MayCondition();
    both.Count = 2;
    both.Items[1] = 4;
    both.Items[7] = 3;
    both.StaIdx[1] = 2;
    both.Names[1] = QStringLiteral("緑川水質局");
    ambrix::ChartCanvas two;
    build(kDayGraph, both, two);
    EXPECT_EQ(NoticeOf(two), QString());
    EXPECT_EQ(two.Plot(QStringLiteral("Plot1"))->dataName, QStringLiteral("マリルボーン道路"));
    EXPECT_EQ(two.Plot(QStringLiteral("Plot2"))->dataName.remove(u'\n'), QStringLiteral("緑川水質局（データなし）"));

    // Every hour excluded.
    for (int h = 0; h < 24; ++h) HourExclusionSet(ChartMasks().TimeMask, 31, h, true);
    ambrix::ChartCanvas excluded;
    build(kDayGraph, MayCondition(), excluded);
    EXPECT_EQ(NoticeOf(excluded),
              QStringLiteral("この期間のすべての時間が集計から除外されています。"));
    ChartMasks().Reset(QDate(2003, 4, 1), 30);

    // The daily means' report definition gone: data, but no figures.
    ASSERT_TRUE(QFile::remove(job.path(QStringLiteral("Window/air_62.SCW"))));
    GraphCondition c = MayCondition();
    ChartMasks().Reset(c.StartDate, 31);
    ambrix::ChartCanvas day;
    build(kDayGraph, c, day);
    EXPECT_EQ(NoticeOf(day),
              QStringLiteral("集計値が得られませんでした。\n集計に使う帳票情報ファイル（Window フォルダ）がないか、\n"
                             "有効な測定時間が足りません。"));
    EXPECT_EQ(day.Plot(QStringLiteral("Plot1"))->dataName.remove(u'\n'), QStringLiteral("マリルボーン道路（集計値なし）"));
    // A chart drawn again with figures loses the notice.
    ASSERT_TRUE(QFile::copy(QStringLiteral(AMBRIX_SOURCE_DIR "/sample/Window/air_62.SCW"),
                            job.path(QStringLiteral("Window/air_62.SCW"))));
    ASSERT_TRUE(ChartBuild(kDayGraph, day, c));
    EXPECT_EQ(NoticeOf(day), QString());
    for (const auto& m : sink.shown) ADD_FAILURE() << m.text.toStdString();
}

// An engine that hands back a fixed result, or fails, cancels or closes
// the chart's window while it runs.
class ScriptedEngine : public ambrix::ListingEngine {
public:
    std::vector<int32_t> codes;  // per run; 0 when the list ends
    std::vector<double> values;  // written from element 0 on success
    std::function<void()> during;
    int runs = 0;
    int32_t PrintOutJob(int16_t, int16_t, const int16_t*, const int16_t*, double* result, const char*) override {
        const int32_t code = static_cast<size_t>(runs) < codes.size() ? codes[static_cast<size_t>(runs)] : 0;
        ++runs;
        if (during) during();
        if (code == 0)
            for (size_t i = 0; i < values.size(); ++i) result[i] = values[i] + runs;
        return code;
    }
    int16_t OutPutListMax() override { return 0; }
    int16_t ProgressStatus() override { return 0; }
    void MirovantCancel() override {}
};

class ScriptedCharts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ambrix::JobDefaultsSet() == ambrix::JobSetup::Ok);
        ASSERT_EQ(ambrix::ListOptWrite(ambrix::ListOptions{}, QStringLiteral("List.opt")),
                  ambrix::ListOptWriteResult::Ok);
        SetStatEngine(&engine);
        ChartMasks().Reset(QDate(2003, 5, 1), 31);
        for (auto* e : ambrix::ScaleEntriesInFileOrder(ScaleOpts())) e->values = {0, 0.1f, 0, 0, 0, 0};
        ScaleOpts().noise[3].values = {30, 90, 0, 0, 0, 0};
        DayListDesignBuild(canvas);
    }
    void TearDown() override { SetStatEngine(nullptr); }
    GraphCondition Two(int16_t item0, int16_t item1) {
        GraphCondition c = MayCondition();
        c.Count = 2;
        c.Items = {item0, item1, 0, 0, 0, 0, 1, 4, 0, 0, 0, 0};
        c.Names[1] = QStringLiteral("青葉台一般環境局");
        return c;
    }
    ambrix::testing::ProgramFolderFixture folder;
    ambrix::testing::RecordingSink sink;
    ScriptedEngine engine;
    ambrix::ChartCanvas canvas;
};

TEST_F(ScriptedCharts, TwoWindSpeedSeriesNumberTheirArrowRows) {
    // Directions first (day 0 north, day 1 calm, the rest east), then the
    // mean speeds.
    engine.values.assign(31 * 10 + 1, 0.0);
    for (int j = 0; j < 31; ++j) engine.values[static_cast<size_t>(j)] = j == 0 ? 15 : j == 1 ? 16 : 3;
    GraphCondition c = Two(12, 12);
    DailyMeanChartBuild(canvas, c);
    EXPECT_EQ(canvas.Label(QStringLiteral("Hanrei2"))->text, QStringLiteral("\r\n\r\n\r\n②\r\n①\r\n"));
    // The names as a chart window can show them: broken at the blank.
    EXPECT_EQ(canvas.Plot(QStringLiteral("Plot1"))->dataName.replace(u'\n', u' '), QStringLiteral(", ① : マリルボーン道路"));
    EXPECT_EQ(canvas.Plot(QStringLiteral("Plot2"))->dataName.replace(u'\n', u' '), QStringLiteral(", ② : 青葉台一般環境局"));
    // Run k adds k to every value: series 0 reads 31 + j + 1, series 1 31 + j + 2.
    EXPECT_DOUBLE_EQ(canvas.Plot(QStringLiteral("Plot1"))->Y(0), 1.0);
    EXPECT_DOUBLE_EQ(canvas.Plot(QStringLiteral("Plot2"))->Y(0), 2.0);
    const ambrix::PlotSeries& wd = *canvas.Plot(QStringLiteral("WD"));
    // Run k reads the codes plus k: series 0 north and calm on days 0 and
    // 1, series 1 calm and nothing (18); the other days east and south-east.
    int arrows0 = 0, arrows1 = 0, calm = 0;
    for (int i = 0; i < wd.DataCount(); ++i) {
        if (ambrix::IsChartGap(wd.Point(i))) continue;
        if (wd.Label(i).text == QStringLiteral("C")) ++calm;
        if (std::abs(wd.Y(i)) <= 40.0 + 1e-9) ++arrows0;
        else if (std::abs(wd.Y(i) - 70.0) <= 40.0 + 1e-9) ++arrows1;
        else ADD_FAILURE() << "a point off both rows at " << wd.Y(i);
    }
    EXPECT_GT(arrows0, 0);
    EXPECT_GT(arrows1, 0);
    EXPECT_EQ(calm, 2) << "series 0 reads 17 on day 1, series 1 on day 0";

    // One wind-speed series by hour of day: no arrows, numbers or prefix.
    GraphCondition one = MayCondition();
    one.Items[0] = 12;
    HourlyMeanChartBuild(canvas, one);
    EXPECT_EQ(canvas.Plot(QStringLiteral("WD"))->DataCount(), 0);
    EXPECT_EQ(canvas.Label(QStringLiteral("Hanrei2"))->text, QString());
    EXPECT_EQ(canvas.Plot(QStringLiteral("Plot1"))->dataName, QStringLiteral("マリルボーン道路"));
    EXPECT_EQ(canvas.Plot(QStringLiteral("Plot2"))->DataCount(), 0);
}

// A long station name in the legend stays on the page, in lines, with the
// text as large as the chart window shows it; the name is whole.
TEST_F(ScriptedCharts, ALongNameInTheLegendStaysOnThePage) {
    engine.values.assign(31 * 10 + 1, 0.05);
    GraphCondition c = Two(4, 4);
    const QString longName = QStringLiteral("国設東京大気環境測定所霞が関第二合同庁舎屋上局舎");
    c.Names[1] = longName;
    DailyMeanChartBuild(canvas, c);
    const QString shown = canvas.Plot(QStringLiteral("Plot2"))->dataName;
    EXPECT_GT(shown.count(u'\n'), 0);
    EXPECT_EQ(QString(shown).remove(u'\n'), longName);
    // Half an A4 sheet at 96 dpi, as the window first shows it.
    const QImage image = ambrix::ChartToImage(canvas, QSize(561, 397), kScreenTextFactor);
    for (int x = image.width() - 3; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            ASSERT_EQ(QColor(image.pixel(x, y)), QColor(Qt::white)) << "ink at the page's edge, " << x << "," << y;
}

TEST_F(ScriptedCharts, WeekdayWindSpeedTakesItsMeansAfterTheEightDirections) {
    engine.values.assign(341, 0.0);
    for (int j = 0; j < 8; ++j) engine.values[static_cast<size_t>(j)] = 3;  // run 1 reads east (4)
    for (int j = 0; j < 8; ++j) engine.values[static_cast<size_t>(8 + j)] = 10 * j;
    GraphCondition c = MayCondition();
    c.Items[0] = 12;
    WeekdayMeanChartBuild(canvas, c);
    const ambrix::ShapeSeries& bars = *canvas.Shapes(QStringLiteral("Shape1"));
    ASSERT_EQ(bars.DataCount(), 7);
    for (int j = 0; j < 7; ++j) EXPECT_EQ(bars.Item(j).height, 10 * j + 1) << j;
    const ambrix::PlotSeries& wd = *canvas.Plot(QStringLiteral("WD"));
    ASSERT_EQ(wd.DataCount(), 7 * 9);
    // East: the arrow points towards smaller x, 0.16 x 2 x 0.5 each side.
    EXPECT_NEAR(wd.X(0), -0.16, 1e-6);
    EXPECT_NEAR(wd.X(1), 0.16, 1e-6);
    EXPECT_EQ(canvas.Label(QStringLiteral("Title"))->text, QStringLiteral("曜日別平均値変化図"));
    EXPECT_EQ(canvas.Axis(QStringLiteral("AxisX"))->EndValue(), 7.0);
}

TEST_F(ScriptedCharts, RainfallIsDrawnAsBarsBesideItsHour) {
    engine.values.assign(31 * 10 + 1, 2.0);
    engine.values[3] = -1000;  // run 2 reads -998 on day 3: missing
    GraphCondition c = Two(4, 16);
    c.Items[7] = 1;
    DailyMeanChartBuild(canvas, c);
    const ambrix::ShapeSeries& bars = *canvas.Shapes(QStringLiteral("Shape2"));
    ASSERT_EQ(bars.DataCount(), 31);
    for (int j = 0; j < 31; ++j) {
        EXPECT_NEAR(bars.Item(j).x, j + 0.15, 1e-12);
        EXPECT_EQ(bars.Item(j).width, 0.3);
        EXPECT_EQ(bars.Item(j).y, 0.0);
        EXPECT_EQ(bars.Item(j).height, j == 3 ? 0.0 : 4.0) << j;
    }
    EXPECT_EQ(canvas.Plot(QStringLiteral("Plot2"))->DataCount(), 0);
    EXPECT_EQ(canvas.Plot(QStringLiteral("Plot1"))->DataCount(), 31);

    // The hour-of-day chart of air items: lines, bars and labels at 1 to 24.
    HourlyMeanChartBuild(canvas, c);
    EXPECT_NEAR(canvas.Shapes(QStringLiteral("Shape2"))->Item(0).x, 1.15, 1e-12);
    EXPECT_EQ(canvas.Plot(QStringLiteral("Plot1"))->X(0), 1.0);
    EXPECT_EQ(canvas.Plot(QStringLiteral("XAxisLabel"))->Label(23).text, QStringLiteral("24"));
    EXPECT_EQ(canvas.Axis(QStringLiteral("AxisX"))->EndValue(), 25.0);
}

TEST_F(ScriptedCharts, AirAndNoiseAreNotMixed) {
    engine.values.assign(31 * 10 + 1, 0.05);
    GraphCondition c = Two(4, 38);
    c.Count = 3;
    c.Items[2] = 31;
    DailyMeanChartBuild(canvas, c);
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].text,
              QStringLiteral("大気項目と騒音・振動項目を重ねて表示は出来ません。\n騒音・振動項目はスキップします"));
    EXPECT_EQ(engine.runs, 1);
    EXPECT_EQ(canvas.Plot(QStringLiteral("Plot2"))->DataCount(), 0);
    EXPECT_EQ(canvas.Plot(QStringLiteral("Plot3"))->DataCount(), 0);
    EXPECT_NEAR(canvas.Axis(QStringLiteral("AxisY"))->EndValue(), 0.1, 1e-6) << "the air item's scale alone";

    // A single level item: its mean line and a whisker per point.
    engine.values.clear();
    for (int j = 0; j < 31; ++j) engine.values.insert(engine.values.end(), {50.0, 60.0, 70.0});
    GraphCondition level = MayCondition();
    level.Items[0] = 38;
    DailyMeanChartBuild(canvas, level);
    EXPECT_EQ(canvas.Plot(QStringLiteral("Plot1"))->Y(0), 60.0 + engine.runs);
    EXPECT_EQ(canvas.Plot(QStringLiteral("Noise"))->DataCount(), 9 * 31);
    EXPECT_EQ(canvas.Plot(QStringLiteral("Noise"))->Y(1), 70.0 + engine.runs);

    // Redrawn with one air series: nothing of the level drawing remains.
    GraphCondition one = MayCondition();
    DailyMeanChartBuild(canvas, one);
    EXPECT_EQ(canvas.Plot(QStringLiteral("Noise"))->DataCount(), 0);
}

TEST_F(ScriptedCharts, FailedCancelledAndClosedRuns) {
    engine.values.assign(31 * 10 + 1, 0.05);
    // Series 0 fails: told once, drawn as gaps; series 1 has its own values.
    engine.codes = {ambrix::kJobNoLayout, 0};
    GraphCondition c = Two(4, 4);
    DailyMeanChartBuild(canvas, c);
    EXPECT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(canvas.Plot(QStringLiteral("Plot1"))->Y(0), -999.0);
    EXPECT_DOUBLE_EQ(canvas.Plot(QStringLiteral("Plot2"))->Y(0), 2.05);

    // A cancelled series stops the whole chart.
    engine.runs = 0;
    engine.codes = {ambrix::kJobCancelled};
    DailyMeanChartBuild(canvas, c);
    EXPECT_EQ(engine.runs, 1);
    EXPECT_EQ(canvas.Plot(QStringLiteral("Plot1"))->DataCount(), 0);
    EXPECT_EQ(canvas.Plot(QStringLiteral("Plot2"))->DataCount(), 0);

    // The window closed while the engine ran: the build ends untouched.
    engine.runs = 0;
    engine.codes.clear();
    auto owned = std::make_unique<ambrix::ChartCanvas>();
    DayListDesignBuild(*owned);
    engine.during = [&] { owned.reset(); };
    DailyMeanChartBuild(*owned, c);
    EXPECT_EQ(engine.runs, 1);
    EXPECT_FALSE(owned);
}

TEST_F(ScriptedCharts, RosesPassOverDirectionAndWeather) {
    ambrix::ChartCanvas rose;
    WindDesignBuild(rose);
    engine.values.assign(341, 1.0);
    GraphCondition c = Two(13, 14);
    c.Count = 3;
    c.Items[2] = 4;
    c.Names[2] = QStringLiteral("NO2");
    DailyWindRoseBuild(rose, c);
    EXPECT_EQ(engine.runs, 1) << "only the third series is computed";
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(rose.Plot(QStringLiteral("Plot1"))->DataCount(), 0);
    EXPECT_EQ(rose.Plot(QStringLiteral("Plot2"))->DataCount(), 0);
    EXPECT_EQ(rose.Plot(QStringLiteral("Plot3"))->DataCount(), 17);
    EXPECT_EQ(rose.Plot(QStringLiteral("Plot3"))->dataName, QStringLiteral("NO2 2.0"));
    EXPECT_EQ(rose.Label(QStringLiteral("Calm"))->text, QString());
    EXPECT_EQ(rose.Label(QStringLiteral("Title"))->text, QStringLiteral("日平均値風配図"));
    EXPECT_EQ(rose.Label(QStringLiteral("Label1"))->text, QStringLiteral("Calm"));

    // No scale for the rose: refused with a message, nothing computed.
    for (auto* e : ambrix::ScaleEntriesInFileOrder(ScaleOpts())) e->values = {};
    engine.runs = 0;
    HourlyWindRoseBuild(rose, c);
    EXPECT_EQ(engine.runs, 0);
    EXPECT_EQ(sink.shown.size(), 1);
}

}  // namespace
}  // namespace hollet

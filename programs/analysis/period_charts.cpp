/*
 * Draws averages over a span of days, either as lines or bars by day, hour or weekday, or as
 * sixteen-sector wind roses. A builder first picks the series it can draw and their common scale,
 * then clears and rescales the named parts of the canvas. For each series it reads hourly records,
 * applies the exclusions, runs the statistics job and copies the result into the series' plot. The
 * exclusion masks from ChartMasks() must already cover the same number of days, or nothing is
 * drawn. The statistics job can let events run, so a builder stops at once when SeriesStats
 * returns false.
 */
#include "period_charts.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/chart_canvas.h"
#include "chart/chart_surface.h"
#include "chart_designs.h"
#include "chart_stats.h"
#include "chart_texts.h"
#include "listing_job.h"
#include "message_sink.h"
#include "period_series.h"
#include "value_checks.h"

namespace hollet {
namespace {

using ambrix::ChartCanvas;
using ambrix::PlotSeries;

constexpr double kPi = 3.1415926535;
const QString kMixedWarning = QStringLiteral("大気項目と騒音・振動項目を重ねて表示は出来ません。\n騒音・振動項目はスキップします");
const QString kCircled[] = {QStringLiteral("①"), QStringLiteral("②"), QStringLiteral("③"), QStringLiteral("④"),
                            QStringLiteral("⑤")};

// A name the canvas does not have is passed over, so one builder can serve chart designs that lack
// some of the labels.
void SetLabel(ChartCanvas& canvas, const char* name, const QString& text) {
    if (ambrix::ChartLabel* l = canvas.Label(QLatin1String(name))) l->text = text;
}
void SetAxis(ChartCanvas& canvas, const char* name, double start, double end) {
    if (ambrix::ChartAxis* a = canvas.Axis(QLatin1String(name))) {
        a->SetStartValue(start);
        a->SetEndValue(end);
    }
}

// The y axis over a range, ticked about five times at 1, 2 or 5 times a
// power of ten.
void SetValueAxis(ChartCanvas& canvas, double low, double high) {
    // The range is set even when no step can be worked out below; the axis then keeps the step it
    // had.
    SetAxis(canvas, "AxisY", low, high);
    ambrix::ChartAxis* axis = canvas.Axis(QStringLiteral("AxisY"));
    // A range that does not rise would hand log10 a zero or negative number.
    if (!axis || !(high > low)) return;
    const double raw = (high - low) / 5.0;
    // The small addition keeps an exact power of ten from being rounded down to the next lower
    // one. For 0 to 60, raw is 12 and power is 10.
    const double power = std::pow(10.0, std::floor(std::log10(raw) + 1e-9));
    const double f = raw / power - 1e-9;
    // For 0 to 60, f is 1.2 and the step 20, giving ticks at 0, 20, 40 and 60. The tiny amount
    // taken off f keeps an exact 2 or 5 in its own class when the division comes out slightly
    // high.
    const double step = f <= 1 ? power : f <= 2 ? 2 * power : f <= 5 ? 5 * power : 10 * power;
    axis->majorStep = step;
    // Just enough decimals to write the step: 0.02 has a logarithm near -1.7, floored to -2, so
    // two decimals; steps of 1 and more get none.
    axis->decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
}

// Both chart builders guard this with a flag, so one build shows the message once however many
// series it skips.
void WarnMixed() {
    ambrix::MessageRequest r;
    r.text = kMixedWarning;
    r.caption = QStringLiteral(" ");
    r.icon = ambrix::MessageIcon::Warning;
    ambrix::Messages().Show(r);
}

// Both end days count: 1 to 31 March gives 31. An invalid date gives 0 and a reversed period 0 or
// less, which the builders reject together with days <= 0.
int PeriodDaysOf(const GraphCondition& c) {
    if (!c.StartDate.isValid() || !c.EndDate.isValid()) return 0;
    return static_cast<int>(c.StartDate.daysTo(c.EndDate)) + 1;
}

// The station is left at zero here; SeriesData sets it on its own copy of the key for each series.
DataKey KeyOf(const GraphCondition& c) {
    DataKey key{};
    ambrix::PeriodDateSet(key, c.StartDate, 0);
    ambrix::PeriodDateSet(key, c.EndDate, 1);
    key.kind = c.DataKind;
    return key;
}

// The hourly records of one series, the codes interleaved record by record.
std::vector<int16_t> SeriesData(const std::vector<int16_t>& codes, DataKey key, int16_t station, int days) {
    key.station = station;
    // Record r holds one value per code, at r * n to r * n + n - 1. With two codes, hour 3 fills
    // elements 6 and 7.
    const size_t n = codes.size(), hours = static_cast<size_t>(days) * 24;
    // The extra element at the end belongs to no record, and AnyMeasured relies on it being there
    // when it stops one short of the size.
    std::vector<int16_t> data(hours * n + 1, -999);
    std::vector<int16_t> one(hours);
    for (size_t v = 0; v < n; ++v) {
        // The buffer is shared by all codes, so it is reset to the missing mark; hours that a read
        // leaves untouched would otherwise show the previous code's values.
        std::fill(one.begin(), one.end(), int16_t{-999});
        ambrix::PeriodSeriesRead(one, codes[v], key);
        for (size_t r = 0; r < hours; ++r) data[r * n + v] = one[r];
    }
    return data;
}

// Why a series shows no value, if it shows none.
enum class Empty { No, NoData, AllExcluded, NoResult };

// Whether the series' own item (the first value of each record) has a
// measurement in some hour.
bool AnyMeasured(const std::vector<int16_t>& data, size_t n) {
    // The last element belongs to no hour.
    for (size_t i = 0; i + 1 < data.size(); i += n)
        if (!ambrix::InvalidDataCheck(data[i], 0)) return true;
    return false;
}

// Runs one series through the engine; false when the user cancelled, which
// ends the whole chart, or when the chart's window was closed while the
// engine let events run (the canvas is gone then: nothing may touch it).
// empty says whether the series had no measurement, or none left after the
// exclusions (NoResult stands for "to be seen from the result").
bool SeriesStats(const ChartCanvas& canvas, const GraphCondition& c, int k, int mode,
                 const std::vector<int16_t>& codes, const ExclusionMask& mask, int days, std::vector<double>& result,
                 Empty& empty) {
    // Items holds the item code of series k at k and its station six places further on, at 6 + k.
    std::vector<int16_t> data = SeriesData(codes, KeyOf(c), c.Items[static_cast<size_t>(6 + k)], days);
    const size_t n = codes.size();
    empty = Empty::NoResult;
    // This has to be asked before the mask is applied; afterwards a series that was never measured
    // and one that was wholly excluded would look the same.
    if (!AnyMeasured(data, n)) empty = Empty::NoData;
    ExcludeMask(data, mask, days, static_cast<int32_t>(codes.size()));
    if (empty != Empty::NoData && !AnyMeasured(data, n)) empty = Empty::AllExcluded;
    // StatJobRun is given no mode, so the kind of statistics has to be handed over here, before
    // the job runs.
    DespOptWrite(c, c.EndDate, c.Items[static_cast<size_t>(k)], c.StaIdx[static_cast<size_t>(k)],
                 static_cast<int16_t>(mode));
    StatJobRun(static_cast<int16_t>(codes.size()), 1, codes, data, result);
    return ChartCanvas::Alive(&canvas) && LastStatJobResult() != ambrix::kJobCancelled;
}

// A series that shows values gets an empty mark, so callers can append the result to a legend name
// without a test.
QString EmptyMark(Empty empty) {
    switch (empty) {
    case Empty::NoData:
        return text::kNoDataMark;
    case Empty::AllExcluded:
        return text::kAllExcludedMark;
    case Empty::NoResult:
        return text::kNoResultMark;
    case Empty::No:
        break;
    }
    return {};
}

// The chart's notice: nothing while a series shows a value, else why none
// does, each reason once.
QString EmptyNotice(const std::vector<Empty>& series) {
    // One series with a value silences the whole notice, since the marks in the legend still tell
    // which others are empty. An empty list gives an empty notice as well.
    QStringList reasons;
    for (Empty e : series) {
        if (e == Empty::No) return {};
        const QString reason = e == Empty::NoData        ? text::kNoDataNotice
                               : e == Empty::AllExcluded ? text::kAllExcludedNotice
                                                         : text::kNoResultNotice;
        if (!reasons.contains(reason)) reasons << reason;
    }
    return reasons.join(u'\n');
}

// A legend name broken into lines that fit between the legend's samples and
// the page's right edge with the text as large as a chart window shows it:
// a long station name is never cut at the edge. Lines break after a blank
// where one is, else between two characters.
QString LegendFit(ChartCanvas& canvas, const QString& name) {
    // Without a legend or a usable font size there is nothing to measure against, and the name
    // stays in one piece.
    const ambrix::ChartLegend* legend = canvas.Legend(QStringLiteral("Hanrei"));
    if (legend == nullptr || legend->font.size <= 0) return name;
    constexpr double kEdgeMargin = 20.0;
    // The space right of the samples is divided by the factor by which the screen enlarges text,
    // because the widths below are measured at the legend font's plain size.
    const double room = (canvas.width - legend->topLeft.x() - legend->sampleLength - legend->rowHeight / 3.0 -
                         kEdgeMargin) / kScreenTextFactor;
    const auto width = [&](const QString& text) {
        const ambrix::TextLayout layout = ambrix::LayoutText(text, legend->font, {});
        return layout.lines.empty() ? 0.0 : layout.lines.front().width;
    };
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // A character outside the basic plane is two code units: never split.
        const qsizetype length = name[i].isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        const QString c = name.mid(i, length);
        // Together with the loop's own step this moves past both halves of a surrogate pair.
        i += length - 1;
        // The first character of a line is taken whatever its width, so the loop gets on even
        // where the room is narrower than one character.
        if (line.isEmpty() || width(line + c) <= room) {
            line += c;
            continue;
        }
        const qsizetype blank = line.lastIndexOf(u' ');
        // A blank at position 0 is no place to break, as it would leave an empty line. With room
        // for eight characters, "North Station" overflows at the "a": "North" is stored and "Sta"
        // starts the next line.
        if (blank > 0) {
            lines << line.left(blank);
            line = line.mid(blank + 1) + c;
        } else {
            lines << line;
            // A blank that falls on the break is dropped, so it does not indent the next line.
            line = c.trimmed();
        }
    }
    if (!line.isEmpty()) lines << line;
    return lines.join(u'\n');
}

struct ChangeKind {
    int kind;
    QString title;
    int mode;
};

// The first loop over the series settles what is drawn and the y scale, the second computes and
// fills. What an earlier build left in the plots is emptied between the two, before the first job
// runs.
void ChangeChartBuild(ChartCanvas& canvas, GraphCondition& c, const ChangeKind& kind) {
    const int days = PeriodDaysOf(c);
    // The masks are laid out for a period of a certain length; with another length they would
    // exclude the wrong hours, so the canvas is left as it is.
    if (days <= 0 || days != ChartMasks().days) return;
    const int count = std::clamp<int>(c.Count, 0, kMaxGraphSeries);
    // The first item alone decides. Codes above 1000 do not count as air either, so their hours
    // run from 0 to 23.
    const bool air = count > 0 && c.Items[0] < 30;
    const bool daily = kind.kind == kDayGraph, weekday = kind.kind == kWeekGraph;
    const int points = daily ? days : weekday ? 7 : 24;

    std::array<bool, kMaxGraphSeries> drawn{};
    // The bounds start reversed, so that yMax > yMin stays false until some item brings a real
    // scale.
    double yMin = 999.0, yMax = -999.0;
    bool warned = false;
    for (int k = 0; k < count; ++k) {
        const int16_t item = c.Items[static_cast<size_t>(k)];
        if (air && item >= 30) {
            if (!warned) WarnMixed();
            warned = true;
            continue;
        }
        // A skipped series keeps its index, so the plot numbers and circled marks of the others do
        // not move up.
        drawn[static_cast<size_t>(k)] = true;
        double upper = 0, lower = 0;
        ItemScaleGet(item, 0, upper, lower);
        yMin = std::min(yMin, lower);
        yMax = std::max(yMax, upper);
    }

    // x ranges: the label series and every data series share them.
    double axisStart = -1, axisEnd = days, xFirst = 0, xLast = days - 1;
    // The axis reaches one unit beyond the first and last point. Air hours are 1 to 24 on an axis
    // from 0 to 25, other hours 0 to 23 on -1 to 24; a period of 31 days has points 0 to 30 on -1
    // to 31.
    if (kind.kind == kTimeGraph) {
        axisStart = air ? 0 : -1;
        axisEnd = air ? 25 : 24;
        xFirst = air ? 1 : 0;
        xLast = air ? 24 : 23;
    } else if (weekday) {
        axisEnd = 7;
        xLast = 6;
    }
    SetLabel(canvas, "Title", kind.title);
    SetAxis(canvas, "AxisX", axisStart, axisEnd);
    if (ambrix::ChartAxis* x = canvas.Axis(QStringLiteral("AxisX"))) x->majorStep = 1.0;  // a tick per point
    SetLabel(canvas, "Hanrei2", QString());
    for (const char* area : {"WD_Area", "LabelArea"})
        if (ambrix::ChartArea* a = canvas.Area(QLatin1String(area))) {
            // These areas carry their own x values and must follow the axis, or arrows and labels
            // would not stand under their points.
            a->leftValue = axisStart;
            a->rightValue = axisEnd;
        }
    // The x labels hang from the label area's top edge.
    if (ambrix::ChartArea* a = canvas.Area(QStringLiteral("LabelArea"))) {
        a->topValue = 30.0;
        a->bottomValue = 0.0;
    }
    // Wind arrows under a wind-speed chart: always by day and by weekday
    // class, by hour only to tell several series apart.
    const bool arrowRows = c.Items[0] == 12 && (daily || weekday || count > 1);
    // The weekday report hands back eight classes (all days last) of
    // directions before its means; the others one per point.
    const size_t speedOffset = weekday ? 8 : static_cast<size_t>(points);
    // The arrows of series k are drawn at height 70 * k, the first series lowest, so the marks are
    // listed from the highest row down. Unused rows stay as empty lines and hold the others at
    // their height.
    if (c.Items[0] == 12 && count > 1) {
        QString rows;
        for (int w = 4; w >= 0; --w) rows += (w < count ? kCircled[w] : QString()) + QStringLiteral("\r\n");
        SetLabel(canvas, "Hanrei2", rows);
    }
    if (ambrix::ChartArea* wd = canvas.Area(QStringLiteral("WD_Area"))) {
        // Arrow rows are 70 apart with 40 of room below the lowest and above the highest: three
        // series have rows at 0, 70 and 140 in an area from -40 to 180.
        wd->bottomValue = -40;
        wd->topValue = 70.0 * std::max(count, 1) - 30;
    }

    if (PlotSeries* labels = canvas.Plot(QStringLiteral("XAxisLabel"))) {
        labels->SetDataCount(0);
        // The series is given no x values, so its points are spread between these two ends; they
        // must match the data series for labels to sit under their points.
        labels->startXValue = xFirst;
        labels->endXValue = xLast;
        // Every label, the weekdays' too, sits on the axis.
        labels->SetData({}, std::vector<double>(static_cast<size_t>(points), 30.0));
        const QLocale japanese(QLocale::Japanese, QLocale::Japan);
        // Days show the day of the month, so a period from 30 April reads 30, 1, 2. The weekday
        // chart starts with Sunday, which Qt numbers 7, followed by Monday to Saturday as 1 to 6.
        for (int i = 0; i < points; ++i) {
            QString text;
            if (daily)
                text = QString::number(c.StartDate.addDays(i).day());
            else if (weekday)
                text = japanese.dayName(i == 0 ? 7 : i, QLocale::ShortFormat);
            else
                text = QString::number(air ? i + 1 : i);
            labels->Label(i).text = text;
            labels->Label(i).shown = true;
        }
    }
    // The slots beyond count are cleared too, as is the bar form beside the line form, since an
    // earlier build may have had more series or drawn them the other way.
    for (int k = 1; k <= kMaxGraphSeries; ++k) {
        if (PlotSeries* p = canvas.Plot(QStringLiteral("Plot%1").arg(k))) p->SetDataCount(0), p->dataName.clear();
        if (ambrix::ShapeSeries* s = canvas.Shapes(QStringLiteral("Shape%1").arg(k)))
            s->SetDataCount(0), s->dataName.clear();
    }
    // WindArrowPlot appends to this series, so without clearing it the arrows of the last build
    // would remain.
    if (PlotSeries* wd = canvas.Plot(QStringLiteral("WD"))) wd->SetDataCount(0);
    if (PlotSeries* noise = canvas.Plot(QStringLiteral("Noise"))) noise->SetDataCount(0);

    if (yMax > yMin) SetValueAxis(canvas, yMin, yMax);

    const ExclusionMask& mask = daily ? ChartMasks().TimeMask : ChartMasks().DateMask;
    const int mode = daily ? kDespDailyMeans : weekday ? kDespWeekdayMeans : kDespHourlyMeans;
    // Indices up to 3 * points - 1 are read below. Hourly means of a single day reach 71 while
    // days * 10 + 1 is just 11, hence the fixed lower limit.
    std::vector<double> result(std::max<size_t>(static_cast<size_t>(days) * 10 + 1, 341));
    // Also reversed, so dataMax >= dataMin below means that at least one value was seen.
    double dataMin = 1e300, dataMax = -1e300;
    SetLabel(canvas, "Notice", QString());
    std::vector<Empty> empties;
    for (int k = 0; k < count; ++k) {
        if (!drawn[static_cast<size_t>(k)]) continue;
        const int16_t item = c.Items[static_cast<size_t>(k)];
        std::vector<int16_t> codes{item};
        // Air and water series travel with a second code: the negated item for a two-part item,
        // otherwise 13, the wind direction, from which the arrows are drawn. Level items, 30 to
        // 1000, go alone.
        if (item < 30 || item > 1000) codes.push_back(ambrix::TwoPartItemCheck(item) ? static_cast<int16_t>(-item) : 13);
        Empty empty = Empty::No;
        if (!SeriesStats(canvas, c, k, mode, codes, mask, days, result, empty)) return;
        const bool level = item >= 30 && item <= 1000;
        std::vector<double> v(static_cast<size_t>(points));
        bool shown = false;
        for (int j = 0; j < points; ++j) {
            // Level items have three results per point and the middle one is drawn, so point 2 is
            // at index 7. Wind speed follows its directions: in a 31-day chart the first mean is
            // at index 31, in a weekday chart at index 8. Other items have one result per point.
            const size_t at = level ? static_cast<size_t>(3 * j + 1)
                                    : item == 12 ? speedOffset + static_cast<size_t>(j)
                                                             : static_cast<size_t>(j);
            v[static_cast<size_t>(j)] = result[at];
            // Results of -990 and below stand for a missing value and must not stretch the
            // fallback scale.
            if (result[at] > -990) {
                dataMin = std::min(dataMin, result[at]), dataMax = std::max(dataMax, result[at]);
                shown = true;
            }
        }
        if (shown) empty = Empty::No;
        empties.push_back(empty);
        const bool bars = weekday ? item <= 30 : (item == 16 || item == 1012);
        QString legend = c.Names[static_cast<size_t>(k)] + EmptyMark(empty);
        if (c.Items[0] == 12 && count > 1 && (!weekday || bars))
            legend = QStringLiteral(", ") + kCircled[k] + QStringLiteral(" : ") + legend;
        // Fitted last, so the mark and the circled number count towards the width.
        legend = LegendFit(canvas, legend);
        if (bars) {
            if (ambrix::ShapeSeries* s = canvas.Shapes(QStringLiteral("Shape%1").arg(k + 1))) {
                s->dataName = legend;
                s->startXValue = xFirst;
                s->endXValue = xLast;
                std::vector<double> xs, base(static_cast<size_t>(points), 0.0), widths(static_cast<size_t>(points), 0.3),
                    heights;
                for (int j = 0; j < points; ++j) {
                    // Each further series is moved by one bar width: at a point with x 0, the
                    // first series gets -0.15 and the second 0.15.
                    xs.push_back(xFirst + 0.3 * k + j - 0.15);
                    const double h = v[static_cast<size_t>(j)];
                    // A missing value becomes a bar of height 0 instead of one reaching down to
                    // -999. The clamp comes before the narrowing to 16 bits, where a large value
                    // would otherwise turn into a different number.
                    heights.push_back(ambrix::InvalidDataCheck(static_cast<int16_t>(std::lround(std::clamp(h, -32768.0, 32767.0))), 1) || h < -990 ? 0.0 : h);
                }
                s->SetData(0, xs, base, widths, heights);
            }
        } else if (PlotSeries* p = canvas.Plot(QStringLiteral("Plot%1").arg(k + 1))) {
            p->SetDataCount(0);
            p->dataName = legend;
            p->startXValue = xFirst;
            p->endXValue = xLast;
            p->SetData({}, v);
        }
        // For wind speed the front of the result holds one direction code per point. The row
        // height of 70 * k has to agree with the range given to WD_Area.
        if (item == 12 && arrowRows)
            for (int x = 0; x < points; ++x)
                WindArrowPlot(canvas, static_cast<float>(xFirst + x), static_cast<float>(70 * k),
                              static_cast<int16_t>(std::lround(result[static_cast<size_t>(x)])),
                              weekday ? 50.0f : 20.0f, weekday ? 0.5f : 1.0f);
        // The whiskers are placed at x 0, 1, 2 and so on. That fits because xFirst is 0 for level
        // items; it is 1 only for air hours.
        if (count == 1 && item >= 31 && item <= 1000 && level) MinMaxWhiskerPlot(canvas, result, points);
    }
    SetLabel(canvas, "Notice", EmptyNotice(empties));
    // A missing or empty scale: the range of the data.
    if (!(yMax > yMin) && dataMax >= dataMin) {
        // Values from 3 to 20 give an axis from 0 to 22. If they are all 0, the axis is made one
        // unit high so that it still has a range.
        yMin = std::min(0.0, dataMin);
        yMax = dataMax > yMin ? dataMax * 1.1 : yMin + 1.0;
        SetValueAxis(canvas, yMin, yMax);
    }
}

void RoseBuild(ChartCanvas& canvas, GraphCondition& c, bool daily) {
    const int days = PeriodDaysOf(c);
    if (days <= 0 || days != ChartMasks().days) return;
    const int count = std::clamp<int>(c.Count, 0, kMaxGraphSeries);
    std::array<bool, kMaxGraphSeries> drawn{};
    // Starts that any real scale replaces: s becomes the largest upper bound and l the smallest
    // lower bound of the drawn series.
    double s = -999.0, l = 999.0;
    bool warned = false;
    for (int k = 0; k < count; ++k) {
        const int16_t item = c.Items[static_cast<size_t>(k)];
        if (c.Items[0] < 30 && item >= 30) {
            if (!warned) WarnMixed();
            warned = true;
            continue;
        }
        drawn[static_cast<size_t>(k)] = true;
        double upper = 0, lower = 0;
        ItemScaleGet(item, 1, upper, lower);
        s = std::max(s, upper);
        l = std::min(l, lower);
    }
    // The rose's area runs from 0 to 2 * s, so an upper bound of zero would leave it no extent.
    // The check comes before the canvas is changed, and the previous picture stays.
    if (count > 0 && !(s > 0)) {
        ambrix::ShowMessage(QStringLiteral("風配図のスケールが設定されていません。\n共通条件のスケールを設定してください。"),
                            ambrix::MessageIcon::Warning);
        return;
    }
    SetLabel(canvas, "Title", daily ? QStringLiteral("日平均値風配図") : QStringLiteral("時刻別平均値風配図"));
    WindRoseScaleSet(canvas, s, l);
    for (int k = 1; k <= kMaxGraphSeries; ++k)
        if (PlotSeries* p = canvas.Plot(QStringLiteral("Plot%1").arg(k))) p->SetDataCount(0), p->dataName.clear();
    SetLabel(canvas, "Calm", QString());
    // A level rose's last value is the mean of all its hours, not calm.
    const bool level = count > 0 && c.Items[0] >= 30 && c.Items[0] <= 1000;
    SetLabel(canvas, "Label1", level ? QStringLiteral("全体平均") : QStringLiteral("Calm"));

    const ExclusionMask& mask = daily ? ChartMasks().TimeMask : ChartMasks().DateMask;
    std::vector<double> result(std::max<size_t>(static_cast<size_t>(days) * 10 + 1, 341));
    SetLabel(canvas, "Notice", QString());
    std::vector<Empty> empties;
    for (int k = 0; k < count; ++k) {
        const int16_t item = c.Items[static_cast<size_t>(k)];
        // The items left out here add no entry to empties, so they cause no notice.
        if (!drawn[static_cast<size_t>(k)] || (item >= 13 && item <= 18) || item == 20) continue;
        // The series' own item must come first, because AnyMeasured looks only at the first value
        // of each record.
        const std::vector<int16_t> codes{item, 12, 13};
        Empty empty = Empty::No;
        if (!SeriesStats(canvas, c, k, daily ? kDespDailyRose : kDespHourlyRose, codes, mask, days, result, empty))
            return;
        // A sector without a value is negative; the last value is calm's.
        if (std::any_of(result.begin(), result.begin() + 17, [](double v) { return v >= 0; })) empty = Empty::No;
        empties.push_back(empty);
        std::array<double, 17> x{}, y{};
        // The size must be the 2 * s given to WindRoseScaleSet, or the polygon would not match the
        // circles.
        WindRosePoints(result, x, y, 2 * s);
        const QString calm = result[16] > -990 ? QString::number(result[16], 'f', 1) : QStringLiteral("-");
        if (PlotSeries* p = canvas.Plot(QStringLiteral("Plot%1").arg(k + 1))) {
            // With several series each legend name carries its own last value; a single series
            // shows it in the Calm label instead.
            p->dataName = LegendFit(canvas, c.Names[static_cast<size_t>(k)] + EmptyMark(empty) + QStringLiteral(" ") +
                                                (count > 1 ? calm : QString()));
            p->SetData(x, y);
        }
        if (count == 1) SetLabel(canvas, "Calm", calm);
    }
    SetLabel(canvas, "Notice", EmptyNotice(empties));
}

}  // namespace

void WindRoseScaleSet(ChartCanvas& canvas, double s, double l) {
    // The rose counts y from the top, so that north stands at the top.
    SetAxis(canvas, "AxisX", 0, 2 * s);
    if (ambrix::ChartArea* a = canvas.Area(QStringLiteral("Area"))) {
        a->leftValue = 0;
        a->rightValue = 2 * s;
        a->topValue = 0;
        a->bottomValue = 2 * s;
    }
    SetLabel(canvas, "DataMin", QString::number(l, 'f', 1));
    SetLabel(canvas, "DataMax", QString::number(s, 'f', 1));
    // The fixed circles and sector lines of the design, on this scale:
    // values 0, S / 2 and S.
    const double centre = s + 0.005 * s, inner = 0.26 * s;
    // A value v lies at radius 0.26 * s + 0.77 * v. With s = 100 the circles for 0, 50 and 100
    // have radii 26, 64.5 and 103. WindRosePoints uses the same factors, and both places must
    // change together.
    const struct {
        const char* name;
        double radius;
    } circles[] = {{"CircleMin", inner}, {"CircleMid", inner + 0.77 * s / 2}, {"CircleMax", inner + 0.77 * s}};
    for (const auto& circle : circles)
        if (ambrix::ShapeSeries* sh = canvas.Shapes(QLatin1String(circle.name))) {
            const double xs[] = {centre}, ys[] = {centre}, ws[] = {2 * circle.radius}, hs[] = {2 * circle.radius};
            sh->SetData(0, xs, ys, ws, hs);
        }
    // The two bounds stand on the circles they mean, towards the north-east:
    // the inner one on the diagonal, the outer one half-way between the
    // labels NNE and NE, which stand just outside it.
    if (const ambrix::ChartArea* a = canvas.Area(QStringLiteral("Area"))) {
        // Turns a radius and a compass angle into a page position. It relies on the area's ranges
        // set above; the cosine is subtracted because y grows downwards.
        const auto at = [&](const char* name, double radius, double degreesFromNorth) {
            ambrix::ChartLabel* label = canvas.Label(QLatin1String(name));
            const double angle = degreesFromNorth * kPi / 180.0;
            const auto p = a->Map(QPointF(centre + radius * std::sin(angle), centre - radius * std::cos(angle)));
            if (label && p) label->position = *p;
        };
        at("DataMin", inner, 45.0);
        at("DataMax", inner + 0.77 * s, 33.75);
    }
    for (int k = 1; k <= 8; ++k)
        if (PlotSeries* line = canvas.Plot(QStringLiteral("Line%1").arg(k))) {
            // Eight lines through the centre, 22.5 degrees apart, give the sixteen directions: the
            // first is vertical and the fifth horizontal.
            const double a = (k - 1) * kPi / 8.0, r = inner + 0.77 * s;
            const std::vector<double> xs = {centre - r * std::sin(a), centre + r * std::sin(a)};
            const std::vector<double> ys = {centre - r * std::cos(a), centre + r * std::cos(a)};
            line->SetData(xs, ys);
        }
}

// Adds one symbol to the shared WD series, so the caller empties that series first. Codes 1 to 16
// go clockwise in steps of 22.5 degrees, 4 being east and 16 north; 17 is calm. Other codes, such
// as a missing value, draw nothing.
void WindArrowPlot(ChartCanvas& canvas, float x, float y, int16_t code, float size, float scale) {
    PlotSeries* wd = canvas.Plot(QStringLiteral("WD"));
    if (!wd) return;
    if (code >= 1 && code <= 16) {
        const double a = code * 22.5 * kPi / 180.0;
        // Turns a point of the upright arrow by the direction and scales it. The arrow flies with
        // the wind: for code 16 with size 20 and scale 1 the head is 40 below the middle and the
        // tail 40 above. The factor 0.16 narrows x, where one unit is a whole chart point.
        const auto place = [&](double tx, double ty) {
            const double rx = ty * std::sin(a) + tx * std::cos(a), ry = ty * std::cos(a) - tx * std::sin(a);
            return QPointF(x + 0.16 * rx * scale, y + ry * scale * size);
        };
        const QPointF head = place(0, -2), tail = place(0, 2), left = place(-1, -1), right = place(1, -1);
        // Gaps lift the pen between the shaft and the two barbs, and after the last one, so the
        // next arrow is not joined to this one.
        const QPointF gap(ambrix::kChartGap, ambrix::kChartGap);
        for (const QPointF& p : {head, tail, gap, left, head, gap, right, head, gap}) wd->Append(p);
    } else if (code == 17) {
        wd->Append(QPointF(x, y));
        // The label belongs to the point just appended, which is the last one however many arrows
        // came before.
        ambrix::PointLabel& label = wd->Label(wd->DataCount() - 1);
        label.text = QStringLiteral("C");
        label.shown = true;
        label.placement.h = ambrix::HAlign::Center;
        label.placement.v = ambrix::VAlign::Bottom;
        label.placement.offset = QPointF(0, -10);
    }
}

void MinMaxWhiskerPlot(ChartCanvas& canvas, std::span<const double> result, int32_t points) {
    PlotSeries* noise = canvas.Plot(QStringLiteral("Noise"));
    if (!noise) return;
    std::vector<double> xs, ys;
    const auto add = [&](double px, double py) {
        xs.push_back(px);
        ys.push_back(py);
    };
    // Takes three results per point and stops early if the result is shorter than the points need.
    for (int32_t j = 0; j < points && static_cast<size_t>(3 * j + 2) < result.size(); ++j) {
        // The first and third values are the ends of the whisker; the middle one is the mean that
        // the chart's own series draws.
        const double a = result[static_cast<size_t>(3 * j)], b = result[static_cast<size_t>(3 * j + 2)];
        add(j, a), add(j, b), add(ambrix::kChartGap, ambrix::kChartGap);
        // A cross stroke reaching 0.3 to either side closes each end. The gaps keep the three
        // strokes apart.
        add(j - 0.3, a), add(j + 0.3, a), add(ambrix::kChartGap, ambrix::kChartGap);
        add(j - 0.3, b), add(j + 0.3, b), add(ambrix::kChartGap, ambrix::kChartGap);
    }
    noise->SetData(xs, ys);
}

void WindRosePoints(std::span<const double> values, std::array<double, 17>& x, std::array<double, 17>& y,
                    double size) {
    const double c = size / 2, inner = 0.26 * c, shift = 0.005 * c;
    // Kept across the loop on purpose of the outline: a sector without a value takes the radius of
    // the sector before it, and the inner circle if none came before.
    double r = 0;
    for (size_t i = 0; i < 16; ++i) {
        // The first sector is north-north-east at 67.5 degrees from the x axis, and each further
        // one goes 22.5 degrees clockwise: index 3 is east, index 15 north.
        const double a = (67.5 - 22.5 * static_cast<double>(i)) * kPi / 180.0;
        if (i < values.size() && values[i] >= 0) r = 0.77 * values[i];
        // With size 200 and a value of 50 at index 3, the radius is 26 + 38.5 = 64.5 and the point
        // is x 165, y 100.5.
        const double radius = inner + r;
        x[i] = radius * std::cos(a) + c + shift;
        y[i] = c - radius * std::sin(a) + shift;
    }
    // The first point is repeated to close the outline. A seventeenth value is not drawn here;
    // RoseBuild shows it as text.
    x[16] = x[0];
    y[16] = y[0];
}

void DailyMeanChartBuild(ChartCanvas& canvas, GraphCondition& condition) {
    ChangeChartBuild(canvas, condition, {kDayGraph, QStringLiteral("日平均値変化図"), kDespDailyMeans});
}
void HourlyMeanChartBuild(ChartCanvas& canvas, GraphCondition& condition) {
    ChangeChartBuild(canvas, condition, {kTimeGraph, QStringLiteral("時刻別平均値変化図"), kDespHourlyMeans});
}
void WeekdayMeanChartBuild(ChartCanvas& canvas, GraphCondition& condition) {
    ChangeChartBuild(canvas, condition, {kWeekGraph, QStringLiteral("曜日別平均値変化図"), kDespWeekdayMeans});
}
void DailyWindRoseBuild(ChartCanvas& canvas, GraphCondition& condition) { RoseBuild(canvas, condition, true); }
void HourlyWindRoseBuild(ChartCanvas& canvas, GraphCondition& condition) { RoseBuild(canvas, condition, false); }

// Ties each builder to its chart kind; this has to run before a chart window can draw one of these
// kinds, and a new kind needs its line here.
void PeriodChartBuildersInstall() {
    SetChartBuilder(kDayGraph, DailyMeanChartBuild);
    SetChartBuilder(kTimeGraph, HourlyMeanChartBuild);
    SetChartBuilder(kWeekGraph, WeekdayMeanChartBuild);
    SetChartBuilder(kDayWind, DailyWindRoseBuild);
    SetChartBuilder(kTimeWind, HourlyWindRoseBuild);
}

}  // namespace hollet

#include "chart_stats.h"

#include <algorithm>
#include <vector>

#include "default_job.h"
#include "file_utils.h"
#include "hollet_records.h"
#include "list_options.h"
#include "listing_job.h"
#include "message_sink.h"
#include "scale_options.h"

namespace hollet {
namespace {

bool AirOrWeather(int item) { return item >= 1 && item <= 20; }
bool WaterWithAir(int item) { return item >= 1001 && item <= 1019; }
bool Level(int item) { return item >= 30 && item <= 599; }

// The noise point of a level item: its hundreds digit names the point
// (133 point 2, 233 point 3); every other item is point 1.
int16_t LevelPoint(int item) { return item == 133 ? 1 : item == 233 ? 2 : 0; }

ambrix::ListingEngine*& StatEngine() {
    static ambrix::ListingEngine* engine = nullptr;
    return engine;
}

int32_t& LastResult() {
    static int32_t result = 0;
    return result;
}

}  // namespace

DespSelection DespSelectionOf(int item, int mode) {
    DespSelection s;
    const bool air = AirOrWeather(item) || WaterWithAir(item);
    if (AirOrWeather(item) || (item >= 21 && item <= 29) || WaterWithAir(item)) {
        s.stationSelected = true;
        s.point = -1;
    } else if (Level(item)) {
        s.stationSelected = true;
        s.point = LevelPoint(item);
    }
    switch (mode) {
    case kDespDailyMeans:
        if (air) s.group = kAirGroup, s.report = 18, s.conditions = {0, 15};
        // Level report 4's daily minimum, mean and maximum of the whole day.
        else if (Level(item)) s.group = kLevelGroup, s.report = 5, s.conditions = {0};
        break;
    case kDespDailyRose:
    case kDespHourlyRose:
        // The air menu's pollutant roses: an item (value 0, the engine puts
        // the series' item in its place) and the table of all hours (10).
        if (AirOrWeather(item)) s.group = kAirGroup, s.report = 9, s.conditions = {0, 10};
        // Level report 11's mean levels by direction and the overall mean.
        else if (Level(item)) s.group = kLevelGroup, s.report = 12, s.conditions = {0};
        break;
    case kDespHourlyMeans:
        // The air menu's own entry of the charts: report 5's hour-of-day
        // means of all days (entry 7 of the menu runs the report program's
        // hour-of-day profiles, whose pages hand nothing back).
        if (air) s.group = kAirGroup, s.report = 23, s.conditions = {0, 15};
        // Level report 7's minimum, mean and maximum by hour of day.
        else if (Level(item)) s.group = kLevelGroup, s.report = 8, s.conditions = {};
        break;
    case kDespWeekdayMeans:
        if (air) s.group = kAirGroup, s.report = 8, s.conditions = {0};
        // The level reports hand back no weekday classes: nothing to run.
        break;
    default:
        break;
    }
    return s;
}

void DespOptBuild(ambrix::ListOptions& record, const GraphCondition& condition, const QDate& endDate, int16_t item,
                  int16_t stationPos, int16_t mode) {
    ambrix::ListOptRead(record);
    for (int p = 0; p < ambrix::kPeriodCount; ++p) {
        record.periodStart[static_cast<size_t>(p)] = condition.StartDate;
        record.periodEnd[static_cast<size_t>(p)] = endDate;
    }
    record.specialStart = -1;
    for (ambrix::NoiseFilter& f : record.filters) {
        f.lower = -1.0;
        f.upper = -1.0;
    }
    for (int g = 1; g <= ambrix::kReportGroupCount; ++g)
        for (int r = 1; r <= ambrix::kGroupReportCount; ++r) {
            ambrix::ReportSelection& s = record.Selection(g, r);
            std::fill(s.begin(), s.begin() + ambrix::kSelPeriodFlags + ambrix::kPeriodCount, qint16{0});
        }
    record.stationSetCount = 0;
    for (ambrix::StationSet& set : record.stationSets) set = ambrix::StationSet{};

    const DespSelection sel = DespSelectionOf(item, mode);
    if (sel.group > 0) {
        ambrix::ReportSelection& s = record.Selection(sel.group, sel.report);
        s[static_cast<size_t>(ambrix::kSelPeriodFlags) + static_cast<size_t>(ambrix::kPeriodFree)] = 1;
        for (int c : sel.conditions) s[static_cast<size_t>(c)] = 1;
        // The engine runs only the entries below the group's counter, which
        // "List.opt" holds as its menu stood when it was saved: a counter
        // short of the chosen entry would leave the series without figures.
        ambrix::ReportGroup& group = record.groups[static_cast<size_t>(sel.group)];
        group.entryCounter = std::max<qint16>(group.entryCounter, static_cast<qint16>(sel.report + 1));
    }
    if (sel.stationSelected) {
        ambrix::StationSet& set = record.stationSets[0];
        set.count = 1;
        set.stations[0] = stationPos;
        set.points[0] = sel.point;
    }
}

bool DespOptWrite(const GraphCondition& condition, const QDate& endDate, int16_t item, int16_t stationPos,
                  int16_t mode) {
    static ambrix::ListOptions record;
    DespOptBuild(record, condition, endDate, item, stationPos, mode);
    return ambrix::ListOptWrite(record, kDespOptName) == ambrix::ListOptWriteResult::Ok;
}

void ExcludeMask(std::span<int16_t> data, std::span<const int16_t> mask, int32_t days, int32_t n) {
    if (n <= 0 || days <= 0) return;
    const size_t records = static_cast<size_t>(days) * 24;
    for (size_t r = 0; r < records && r < mask.size(); ++r) {
        if (mask[r] == 0) continue;
        for (size_t v = 0; v < static_cast<size_t>(n); ++v) {
            const size_t at = r * static_cast<size_t>(n) + v;
            if (at < data.size()) data[at] = -999;
        }
    }
}

void ItemScaleGet(const ambrix::ScaleOptions& scales, int16_t item, int16_t rose, double& upper, double& lower) {
    const auto bounds = [&](const ambrix::ScaleEntry& e) {
        lower = e.values[0];
        upper = e.values[1];
    };
    const auto roseMax = [&](const ambrix::ScaleEntry& e) {
        lower = 0.0;
        upper = e.values[1];
    };
    const bool r = rose != 0;
    if ((item >= 1 && item <= 13) || item == 19) {
        const size_t entry = item == 13 ? 0 : item == 19 ? 11 : item == 12 ? 12 : static_cast<size_t>(item - 1);
        r ? roseMax(scales.airWindRose[entry]) : bounds(scales.airChange[entry]);
        return;
    }
    if (item >= 14 && item <= 20) {
        // Weather entries 0 to 5 hold items 18, 14, 15, 17, 20 and 16.
        static constexpr size_t kWeatherEntry[] = {1, 2, 5, 3, 0, 0, 4};  // items 14 to 20; 19 is air
        bounds(scales.weatherChange[kWeatherEntry[item - 14]]);
        return;
    }
    if (item >= 30 && item <= 299) return bounds(r ? scales.noise[5] : scales.noise[3]);
    if (item >= 300 && item <= 399) return bounds(r ? scales.noise[5] : scales.lowFrequency[0]);
    if (item >= 531 && item <= 599) return bounds(r ? scales.noise[5] : scales.vibration[0]);
    // Water items, and every item without an entry of its own, take the
    // water entries (entry 0 for the others).
    const size_t entry = item >= 1001 && item <= 1013 ? static_cast<size_t>(item - 1001) : 0;
    r ? roseMax(scales.waterChange[entry]) : bounds(scales.waterChange[entry]);
}

void ItemScaleGet(int16_t item, int16_t rose, double& upper, double& lower) {
    ItemScaleGet(ScaleOpts(), item, rose, upper, lower);
}

int16_t StatJobRun(int16_t n, int16_t m, std::span<const int16_t> codes, std::span<const int16_t> data,
                   std::span<double> result, ambrix::ListingEngine& engine, ambrix::MessageSink& sink) {
    std::vector<int16_t> items(static_cast<size_t>(std::max<int16_t>(n, 0)) + 3, 0);
    items[0] = n;
    items[1] = m;
    for (size_t i = 0; i < static_cast<size_t>(std::max<int16_t>(n, 0)) && i < codes.size(); ++i)
        items[2 + i] = codes[i];
    // What the engine does not write stays "no value", never an earlier
    // series' figure.
    std::fill(result.begin(), result.end(), -999.0);
    const QString path = ambrix::ResolvePath(ambrix::CurrentJob().workFolder + kDespOptName);
    const QByteArray utf8 = path.toUtf8();
    int32_t code = 0;
    {
        ambrix::ListingJobState::Guard running;
        code = engine.PrintOutJob(1, 1, items.data(), data.data(), result.data(), utf8.constData());
    }
    LastResult() = code;
    if (code <= 0) return 1;
    std::fill(result.begin(), result.end(), -999.0);
    ambrix::MessageRequest request;
    request.text = ambrix::JobErrorText(code, path);
    request.caption = QStringLiteral(" ");
    request.icon = ambrix::MessageIcon::Warning;
    sink.Show(request);
    return 0;
}

int16_t StatJobRun(int16_t n, int16_t m, std::span<const int16_t> codes, std::span<const int16_t> data,
                   std::span<double> result) {
    ambrix::ListingEngine& engine = StatEngine() ? *StatEngine() : ambrix::LibraryListingEngine();
    return StatJobRun(n, m, codes, data, result, engine, ambrix::Messages());
}

void SetStatEngine(ambrix::ListingEngine* engine) { StatEngine() = engine; }

int32_t LastStatJobResult() { return LastResult(); }

}  // namespace hollet

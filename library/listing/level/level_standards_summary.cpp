// Level report kind 105; see level_standards_summary.h.
#include "level/level_standards_summary.h"

#include <algorithm>
#include <array>
#include <vector>

#include "control_record.h"
#include "draw/list_page.h"
#include "draw/table_cells.h"
#include "job/weather_filter.h"
#include "layout/layout_interpreter.h"
#include "level/level_frame.h"
#include "level/level_stats.h"

namespace tovrin {
namespace {

constexpr int32_t kNoWord = -1;
// The vibration request limit is judged on the daytime band against 55.
constexpr int32_t kVibrationDayLimit = 55;

struct Standard {
    int32_t category;
    int32_t variant;
};

// A count of the table, or 0 for a row the accumulator does not hold.
int32_t Count(const BandPeriodStats& s, int32_t table, int32_t row) {
    return row >= 0 && row < 10 && table >= 0 && table < 4 ? s.counts[table][row] : 0;
}
int32_t Valid(const BandPeriodStats& hours, int32_t row) { return Count(hours, 0, row); }
int32_t Exceeding(const BandPeriodStats& hours, int32_t row, int32_t limit) {
    return Count(hours, 0, row) - Count(hours, limit, row);
}
int32_t DaysWithMean(const BandPeriodStats& days, int32_t row) { return Count(days, 1, row); }
int32_t DaysExceeding(const BandPeriodStats& days, int32_t row, int32_t limit) {
    return Count(days, 1, row) - Count(days, limit + 1, row);
}

// An origin from a layout code; a code the layout left out (-999) moves
// nothing.
int32_t Code(int32_t code) { return code < -990 ? 0 : code; }

void RunSection(std::span<ListColumn> columns, int32_t code, int32_t number, std::span<FmtArea> areas,
                LayoutOffset origin) {
    ListColumn& first = columns[0];
    first.areaReset = static_cast<int32_t>(areas.size());
    LayoutRecords records;
    records.areas = areas;
    RunFmtSection(0, code, number, columns, records, origin, LayoutOffset{});
}

// Whether the station has a limit for the standard: band 0's limit 1 for
// the environmental standard of noise, else band 0's limit 2.
bool HasStandard(const ListColumn& station, const Standard& standard) {
    ListColumn column = station;
    SetLevelColumnKind(column, standard.category, standard.variant);
    const bool noise0 = standard.category == kCategoryNoise && standard.variant == 0;
    return column.limitPairs[0][noise0 ? 0 : 1] >= 0;
}

// The stations a standard is counted for; the first of them stands for the
// standard where one column of the page names it.
std::vector<const ListColumn*> StationsWith(std::span<const ListColumn> columns, const Standard& standard) {
    std::vector<const ListColumn*> with;
    for (const ListColumn& c : columns)
        if (HasStandard(c, standard)) with.push_back(&c);
    return with;
}

// Runs a section with a copy of the station prepared for the standard, so
// that its names, bands and limits are the standard's at that station.
void RunForStandard(const ListColumn& station, const Standard& standard, int32_t code, int32_t number,
                    LayoutOffset origin) {
    ListColumn templ = station;
    SetLevelColumnKind(templ, standard.category, standard.variant);
    RunSection(std::span<ListColumn>(&templ, 1), code, number, {}, origin);
}

// One block: the caption of each standard once, then for each station the
// standard's limits in the station's column (limit sections, where the
// block has them) and its cells, the origin moving right by area 0's first
// code per station. Stations differ in their limits: each shows its own.
void Block(std::span<const FmtArea> areas, std::span<ListColumn> columns, LayoutOffset origin,
           std::span<const Standard> standards, std::span<const int32_t> captionSections,
           std::span<const int32_t> limitSections, int32_t code) {
    if (columns.empty()) return;
    for (size_t k = 0; k < standards.size() && k < captionSections.size(); ++k) {
        const std::vector<const ListColumn*> with = StationsWith(columns, standards[k]);
        RunForStandard(with.empty() ? columns.front() : *with.front(), standards[k], code, captionSections[k],
                       origin);
    }
    const int32_t step = areas.empty() ? 0 : Code(areas[0].code1);
    for (ListColumn& column : columns) {
        for (size_t k = 0; k < standards.size(); ++k) {
            const Standard& standard = standards[k];
            const StandardFigures f = StandardFiguresOf(column, standard.category, standard.variant);
            if (f.hasLimit && k < limitSections.size() && limitSections[k] >= 0)
                RunForStandard(column, standard, code, limitSections[k], origin);
            for (int32_t i = 0; i < f.count; ++i) {
                const auto a = static_cast<size_t>(f.firstCell + i);
                if (a >= areas.size() || areas[a].code1 < -990) continue;
                const FmtArea& area = areas[a];
                if (f.hasLimit) {
                    PutCell(CellFormatCode(area), f.values[i], origin.x + area.x, origin.y + area.y, 0);
                } else {
                    const LayoutOffset at{origin.x + static_cast<int32_t>(area.x), origin.y + static_cast<int32_t>(area.y)};
                    RunSection(columns, 0, 0, {}, at);
                }
            }
        }
        origin.x += step;
    }
}

}  // namespace

int32_t SetLevelColumnKind(ListColumn& column, int32_t category, int32_t variant) {
    column.section = variant;
    column.category = category;
    const ControlRecord* c = column.control;
    int32_t pair[2] = {kNoWord, kNoWord};
    int32_t item = column.currentItem;
    bool known = true;
    if (category == kCategoryNoise && variant == 0) {
        pair[0] = c ? c->noiseEnvironmentalStandard : kNoWord;
        pair[1] = c ? c->noiseRequestLimit : kNoWord;
        item = 38;
    } else if (category == kCategoryNoise && variant == 1) {
        pair[1] = c ? c->noiseRegulationStandard1 : kNoWord;
        item = 36;
    } else if (category == kCategoryNoise && variant == 2) {
        pair[1] = c ? c->noiseRegulationStandard2 : kNoWord;
        item = 31;
    } else if (category == kCategoryVibration && variant == 0) {
        pair[1] = c ? c->vibrationRequestLimit : kNoWord;
        item = 532;
    } else if (category == kCategoryVibration && variant == 1) {
        pair[1] = c ? c->vibrationRegulationStandard1 : kNoWord;
        item = 536;
    } else if (category == kCategoryVibration && variant == 2) {
        pair[1] = c ? c->vibrationRegulationStandard2 : kNoWord;
        item = 532;
    } else if (category == kCategoryLowFrequency && variant == 0) {
        pair[1] = c ? c->lowFrequencyManagementTarget : kNoWord;
        item = 331;
    } else {
        known = false;
    }
    if (known) {
        int32_t* words = category == kCategoryNoise       ? column.noiseClass
                         : category == kCategoryVibration ? column.vibrationClass
                                                          : column.lowFrequencyClass;
        words[0] = pair[0];
        words[1] = pair[1];
    }
    LoadLevelTables(column);
    const int32_t bands = std::clamp(column.count, 0, 4);
    column.bandPairs[bands][0] = 0;
    column.bandPairs[bands][1] = 23;
    // The day limit of the request limit is the page's own; a station
    // without a request limit (no vibration class) keeps none.
    if (category == kCategoryVibration && variant == 0 && pair[1] >= 0) column.limitPairs[0][1] = kVibrationDayLimit;
    column.currentItem = item;
    return 0;
}

StandardFigures StandardFiguresOf(ListColumn& source, int32_t category, int32_t variant) {
    ListColumn column = source;
    SetLevelColumnKind(column, category, variant);
    StandardFigures f;
    const bool noise0 = category == kCategoryNoise && variant == 0;
    f.hasLimit = column.limitPairs[0][noise0 ? 0 : 1] >= 0;
    const bool daily = variant == 0;  // the first standard of each category also counts days
    BandPeriodStats hours, days;
    AccumBandPeriod(hours, column);
    if (daily) AccumBandDailyMeans(days, column);
    auto set = [&](int32_t first, std::initializer_list<int32_t> values) {
        f.firstCell = first;
        f.count = 0;
        for (int32_t v : values) f.values[f.count++] = v;
    };
    if (category == kCategoryNoise) {
        if (variant == 0)
            set(1, {DaysWithMean(days, 2), Valid(hours, 2), Valid(hours, 0), Exceeding(hours, 0, 1),
                    DaysExceeding(days, 0, 1)});
        else if (variant == 1)
            set(6, {Valid(hours, 0), Exceeding(hours, 0, 2)});
        else if (variant == 2)
            set(8, {Valid(hours, 0) + Valid(hours, 2), Valid(hours, 1), Exceeding(hours, 0, 2) + Exceeding(hours, 2, 2),
                    Exceeding(hours, 1, 2)});
    } else if (category == kCategoryVibration) {
        if (variant == 0)
            set(1, {DaysWithMean(days, 2), Valid(hours, 2), Exceeding(hours, 0, 2)});
        else if (variant == 1)
            set(4, {Valid(hours, 0), Exceeding(hours, 0, 2)});
        else if (variant == 2)
            set(6, {Valid(hours, 0), Exceeding(hours, 0, 2)});
    } else if (category == kCategoryLowFrequency && variant == 0) {
        set(1, {DaysWithMean(days, 4), Valid(hours, 4), Valid(hours, 0) + Valid(hours, 2), Valid(hours, 1),
                Exceeding(hours, 0, 2) + Exceeding(hours, 2, 2), Exceeding(hours, 1, 2)});
    }
    return f;
}

// Of each block, the sections of the standards' captions and of a
// station's limits in its column (-1: the caption names none).
int32_t LevelSummaryNoise(std::span<const FmtArea> areas, std::span<ListColumn> columns, LayoutOffset origin) {
    static constexpr Standard kStandards[] = {{kCategoryNoise, 0}, {kCategoryNoise, 1}, {kCategoryNoise, 2}};
    static constexpr int32_t kSections[] = {2, 3, 4};
    static constexpr int32_t kLimits[] = {12, -1, -1};
    Block(areas, columns, origin, kStandards, kSections, kLimits, 1);
    return 0;
}

int32_t LevelSummaryVibration(std::span<const FmtArea> areas, std::span<ListColumn> columns, LayoutOffset origin) {
    static constexpr Standard kStandards[] = {
        {kCategoryVibration, 0}, {kCategoryVibration, 1}, {kCategoryVibration, 2}};
    static constexpr int32_t kSections[] = {2, 3, 4};
    static constexpr int32_t kLimits[] = {12, -1, -1};
    Block(areas, columns, origin, kStandards, kSections, kLimits, 2);
    return 0;
}

int32_t LevelSummaryLowFrequency(std::span<const FmtArea> areas, std::span<ListColumn> columns,
                                 LayoutOffset origin) {
    static constexpr Standard kStandards[] = {{kCategoryLowFrequency, 0}};
    static constexpr int32_t kSections[] = {2};
    static constexpr int32_t kLimits[] = {12};
    Block(areas, columns, origin, kStandards, kSections, kLimits, 3);
    return 0;
}

int32_t LevelSummaryCaptions(std::span<const FmtArea>, std::span<ListColumn> columns, LayoutOffset origin) {
    if (columns.empty()) return 0;
    // The notes of the standards whose limits differ by band: a heading,
    // then a row of band limits for each station the standard is counted
    // for; a standard no station has is left out. The general notes close.
    static constexpr Standard kStandards[] = {
        {kCategoryNoise, 1}, {kCategoryNoise, 2}, {kCategoryVibration, 2}, {kCategoryLowFrequency, 0}};
    static constexpr int32_t kHeadings[] = {2, 3, 4, 5};
    static constexpr int32_t kRows[] = {12, 13, 14, 15};
    constexpr int32_t kGeneralNotes = 6;
    RunSection(columns, 4, 1, {}, origin);
    LayoutOffset at{origin.x, origin.y + 2};
    for (size_t k = 0; k < std::size(kStandards); ++k) {
        const std::vector<const ListColumn*> with = StationsWith(columns, kStandards[k]);
        if (with.empty()) continue;
        RunForStandard(*with.front(), kStandards[k], 4, kHeadings[k], at);
        for (const ListColumn* station : with) {
            ++at.y;
            RunForStandard(*station, kStandards[k], 4, kRows[k], at);
        }
        at.y += 2;
    }
    RunSection(columns, 4, kGeneralNotes, {}, at);
    return 0;
}

int32_t BuildLevelReport105(std::span<ListColumn> columns, int32_t count) {
    const auto n = static_cast<size_t>(std::clamp<int64_t>(count, 0, static_cast<int64_t>(columns.size())));
    if (n == 0) return 0;
    const std::span<ListColumn> stations = columns.first(n);
    ListColumn& first = stations[0];

    // Every hour counts on this page, whatever noise filters the job set.
    static thread_local WeatherFilter allOff;
    allOff = FiltersOff();
    std::vector<WeatherFilter*> saved;
    for (ListColumn& c : stations) {
        saved.push_back(c.weatherFilter);
        c.weatherFilter = &allOff;
    }

    std::array<FmtArea, kLevelAreas> s{};
    std::array<FmtArea, kLevelAreas> a{};
    RunSection(stations, 0, 1, s, LayoutOffset{});
    const LayoutOffset right{Code(s[0].code1), Code(s[0].code2)};

    LayoutOffset origin{};
    RunSection(stations, 0, 2, a, origin);
    RunSection(stations, 1, 1, a, origin);
    LevelSummaryNoise(a, stations, origin);

    origin = LayoutOffset{0, Code(a[0].code2)};
    RunSection(stations, 2, 1, a, origin);
    LevelSummaryVibration(a, stations, origin);

    origin = right;
    RunSection(stations, 0, 2, a, origin);
    RunSection(stations, 3, 1, a, origin);
    LevelSummaryLowFrequency(a, stations, origin);

    origin = LayoutOffset{right.x, Code(a[0].code2)};
    LevelSummaryCaptions(a, stations, origin);

    EndListPage(first);
    for (size_t i = 0; i < n; ++i) stations[i].weatherFilter = saved[i];
    return 0;
}

}  // namespace tovrin

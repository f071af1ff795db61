// Level report kind 0, the day table; see level_day_table.h.
#include "level/level_day_table.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "control_record.h"
#include "draw/draw_file.h"
#include "draw/draw_primitives.h"
#include "draw/list_page.h"
#include "draw/table_cells.h"
#include "draw/value_format.h"
#include "item_codes.h"
#include "level/level_accum.h"
#include "level/level_frame.h"
#include "literals.h"
#include "stats/day_stats.h"
#include "stats/stat_record.h"
#include "stats/wind_tally.h"
#include "text_utils.h"

namespace tovrin {
namespace {

constexpr double kNone = -999.0;
constexpr int32_t kMaxPerHour = 6;
constexpr int32_t kHourRowArea = 6;
constexpr int32_t kHourRowCells = 6;
constexpr int32_t kCaptionArea = 12;
constexpr int32_t kCountArea = 13;
// Weather rows, in the order the filters list them on the page: wind
// direction, wind speed, precipitation.
constexpr int32_t kWeatherItems[3] = {13, 12, 16};
constexpr int32_t kWeatherSections[3] = {8, 7, 9};
// A weather section's row takes this many lines.
constexpr int32_t kWeatherRowStep = 2;

const FmtArea* AreaAt(std::span<const FmtArea> areas, int32_t k) {
    return k >= 0 && static_cast<size_t>(k) < areas.size() ? &areas[static_cast<size_t>(k)] : nullptr;
}

// The schedule's first minute and required minutes for the column's
// category; zeros without a station record.
MeasureSchedule ScheduleOf(const ListColumn& column) {
    if (!column.control) return {};
    switch (column.category) {
    case kCategoryNoise: return column.control->noise;
    case kCategoryVibration: return column.control->vibration;
    case kCategoryLowFrequency: return column.control->lowFrequency;
    default: return {};
    }
}

// A row cell shows the item as the item's format does (its letter and
// decimals) in the width the layout gives the cell, so that the statistics
// columns, and the mark of a short day around the mean, keep their room.
void SetFormat(FmtArea& cell, std::string_view itemFormat) {
    const FormatCode item = ParseFormatCode(itemFormat);
    const FormatCode own = ParseFormatCode(CellFormatCode(cell));
    if (item.letter == 0 || own.width <= 0) {
        CopyToField(cell.text, itemFormat);
        return;
    }
    std::string code(1, item.letter);
    code += std::to_string(own.width);
    if (item.decimals > 0) code += "." + std::to_string(item.decimals);
    CopyToField(cell.text, code);
}

// A page of a category without a level schedule says so where the
// measurement captions stand.
void NoteNoSchedule(std::span<const FmtArea> areas, const int32_t origin[2]) {
    const FmtArea* caption = AreaAt(areas, kCaptionArea);
    const double x = caption ? caption->x : 0.0;
    PutText(x, origin[1], 1, lit::Cp932("瞬時値：この測定区分には測定スケジュールがありません"), 0);
}

}  // namespace

int32_t FillLevelDayTable(ListColumn& column, std::span<const FmtArea> areas, const int32_t origin[2],
                          const int32_t secondOffset[2], std::span<const int32_t> items, int32_t itemCount,
                          int32_t perHour) {
    if (perHour > kMaxPerHour || perHour < 0) return 0;
    int32_t n = 0;
    while (n < std::min(itemCount, kMaxDayTableItems) && static_cast<size_t>(n) < items.size() && items[static_cast<size_t>(n)] >= 0) ++n;
    if (n == 0) return 0;
    const auto un = static_cast<size_t>(n);
    const int32_t m = perHour;

    StatRecord record;
    InitStatRecord(&record);
    StatContext context{};
    context.mode[0] = 1;
    context.records[0] = std::span<StatRecord>(&record, 1);
    context.termFrom = 1;
    context.termTo = 24;
    int32_t k = 0;

    const FmtArea* caption = AreaAt(areas, kCaptionArea);
    const FmtArea* countArea = AreaAt(areas, kCountArea);
    if (m != 0) {
        std::vector<double> instants(24 * static_cast<size_t>(m) * un, kNone);
        ReadItemSeries(instants, {}, column, items.first(un), n, -1, 0);
        const MeasureSchedule schedule = ScheduleOf(column);
        const int32_t interval = MeasureInterval(m);
        for (int32_t h = 0; h < 24; ++h) {
            int32_t valid = 0;
            double countX = 0.0;
            for (int32_t i = 0; i < n && static_cast<size_t>(i) < areas.size(); ++i) {
                const FmtArea& area = areas[static_cast<size_t>(i)];
                const double x = origin[0] + static_cast<double>(area.code1) * h;
                const double y = origin[1] + static_cast<double>(area.code2) * i;
                for (int32_t j = 0; j < m; ++j) {
                    const double v = instants[static_cast<size_t>((h * m + j) * n + i)];
                    PutValueCell(column, area, v, x, y + j, 0, 0);
                    if (h == 0 && caption) {
                        const double from = schedule.startTime + j * interval;
                        const double minutes[3] = {from, from + schedule.requiredTime, 0.0};
                        DrawPeriodCaption(3, CellFormatCode(*caption), minutes, caption->x, y + j + area.y, 0);
                    }
                    if (i == 1 && v > 0.0) ++valid;
                }
                if (i == 1) countX = x;
            }
            if (m > 1 && n > 1 && countArea)
                PutCell(CellFormatCode(*countArea), valid, countX + areas[1].x, countArea->y, 0);
        }
        k = m + 1;
    }

    std::vector<double> hourly(24 * un, kNone);
    ReadItemSeries(hourly, {}, column, items.first(un), n, -1, 1);
    double rowY = origin[1] + k;
    const bool hasRowCells = areas.size() >= static_cast<size_t>(kHourRowArea + kHourRowCells);
    for (int32_t i = 0; i < n && static_cast<size_t>(i) < areas.size(); ++i) {
        const int32_t item = items[static_cast<size_t>(i)];
        InitStatRecord(&record);
        std::array<FmtArea, kHourRowCells> cells{};
        size_t cellCount = 0;
        if (hasRowCells) {
            const std::span<const FmtArea> row = areas.subspan(kHourRowArea, kHourRowCells);
            cellCount = CellListLength(row);
            std::copy(row.begin(), row.end(), cells.begin());
        }
        const std::string_view format = CellFormatCode(areas[static_cast<size_t>(i)]);
        for (size_t c = 0; c < cellCount; ++c)
            if (c != 1) SetFormat(cells[c], format);
        // Every cell of the row takes the item's own format: an Leq mean
        // keeps its tenth of a dB, as Leq does on every level page.
        const bool leq = IsLeqItem(item);

        column.currentItem = item;
        column.powerFlag = leq ? 1 : 0;
        std::array<double, 24> values{};
        std::array<StatRecord, 1> one{};
        for (int32_t h = 0; h < 24; ++h) {
            const double v = hourly[static_cast<size_t>(h * n + i)];
            values[static_cast<size_t>(h)] = v;
            if (GetValueStatus(v, item) != 0) continue;
            one[0] = record;
            AddPowerSum(one, 0, v, v, v, 1, column.powerFlag);
            record = one[0];
        }
        PutHourRow(0, column, std::span<const FmtArea>(cells.data(), cellCount), CellPoint{double(origin[0]), rowY},
                   values, context, 0, 24);
        rowY += secondOffset[1] + k;
    }
    column.powerFlag = 0;

    if (m == 0 && countArea && static_cast<size_t>(n) < areas.size() && n > 1) {
        const FmtArea& flagArea = areas[un];
        for (int32_t h = 0; h < 24; ++h) {
            const double flag = hourly[static_cast<size_t>(h * n + 1)] > 0.0 ? 1.0 : 0.0;
            PutCell(CellFormatCode(*countArea), flag, origin[0] + flagArea.x + flagArea.code1 * h, countArea->y, 0);
        }
    }
    return 0;
}

int32_t FillWeatherDayRow(ListColumn& column, std::span<const FmtArea> areas, const int32_t origin[2],
                          const int32_t[2], int32_t item) {
    DirectionTally().fill(0);
    StatRecord record;
    InitStatRecord(&record);
    StatContext context{};
    context.mode[5] = 1;
    context.records[5] = std::span<StatRecord>(&record, 1);
    context.termFrom = 1;
    context.termTo = 24;
    column.currentItem = item;
    std::array<double, 24> values{};
    values.fill(kNone);
    // The station's weather stands beside its levels: hour h is the stored
    // hour h, as the levels' own (and every other level report's) are.
    if (item == 13)
        TallyWindDays(&record, &column, values, 0, 13, false);
    else
        CalcDayStatsAtStoredHours(&context, &column, values, 0, item);
    const std::span<const FmtArea> cells = areas.first(std::min<size_t>(areas.size(), 6));
    PutHourRow(0, column, cells.first(CellListLength(cells)), CellPoint{double(origin[0]), double(origin[1])}, values,
               context, 0, 0);
    return 0;
}

int32_t BuildLevelReport0(ListColumn* column) {
    if (!column) return 0;
    ListColumn& c = *column;
    const int32_t m = LevelMeasureCount(c);
    if (m >= 5) WriteSizeMode(1);
    int32_t origin[2] = {0, 0};
    const int32_t secondOffset[2] = {0, 2};
    LoadLevelTables(c);
    LevelLayout layout;
    // A count beyond the schedules' six has no table section: section 7 and
    // on are the weather rows, which must not stand in for the table.
    if (m <= kMaxPerHour)
        RunLevelSection(c, 0, m, layout, LayoutOffset{origin[0], origin[1]},
                        LayoutOffset{secondOffset[0], secondOffset[1]});
    std::vector<int32_t> items;
    for (int32_t i = 0; c.itemList && i < kMaxDayTableItems && c.itemList[i] >= 0; ++i) items.push_back(c.itemList[i]);
    FillLevelDayTable(c, layout.areas, origin, secondOffset, items, static_cast<int32_t>(items.size()), m);
    if (!HasLevelSchedule(c.category)) NoteNoSchedule(layout.areas, origin);

    if (c.category == kCategoryNoise) {
        origin[1] = layout.areas[kCaptionArea].code2;
        for (int32_t w = 0; w < 3; ++w) {
            LevelLayout weather;
            const int32_t number = kWeatherSections[w] + (m >= 5 ? 3 : 0);
            RunLevelSection(c, 0, number, weather, LayoutOffset{origin[0], origin[1]},
                            LayoutOffset{secondOffset[0], secondOffset[1]});
            FillWeatherDayRow(c, weather.areas, origin, secondOffset, kWeatherItems[w]);
            origin[1] += kWeatherRowStep;
        }
    }
    if (m >= 5) WriteSizeMode(0);
    EndListPage(c);
    return 0;
}

}  // namespace tovrin

// Report 17: the ranking of high-value days; see air_rank_days.h.
#include "air/air_rank_days.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "air/air_report_frame.h"
#include "dates.h"
#include "draw/draw_primitives.h"
#include "draw/graph_scales.h"
#include "draw/list_page.h"
#include "draw/table_cells.h"
#include "item_codes.h"
#include "job/list_job.h"
#include "list_column.h"
#include "stats/day_stats.h"
#include "stats/stat_pick.h"
#include "stats/stat_record.h"
#include "stats/wind_tally.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

// The bases 20, 40 and 60 are added to an item code. The highest ranked item is 11, so these
// sections end at 31, 51 and 71, and meet neither each other nor the fixed sections 81 and 82.
constexpr int32_t kHeaderSection = 0;
constexpr int32_t kMeanFrameSection = 40;
constexpr int32_t kMaxFrameSection = 60;
constexpr int32_t kItemCloseSection = 20;
constexpr int32_t kPageCloseSection = 81;
constexpr int32_t kListGapSection = 82;
constexpr int32_t kEmptyTextArea = 0;
constexpr int32_t kRankArea = 1;
constexpr int32_t kDateArea = 2;
// Each station takes three areas in a row from here, so station 1's wind direction is area 3 + 3 *
// 1 + 2 = 8.
constexpr int32_t kFirstStationArea = 3;
constexpr int32_t kSpeedItem = 12;
constexpr int32_t kDirectionItem = 13;

RankRow RowOf(const DatePoint& d) { return {d.year, d.month, d.day, d.hour, d.fifth}; }

double Pick(StatContext& c, int32_t slot, int32_t kind) {
    const int32_t address[2] = {slot, kind};
    return PickStatValue(&c, address, 0, 0, 0);
}

// Moves row j to position i, rows i to j - 1 one down, with the values of
// tables k and after.
void MoveUp(std::span<RankRow> rows, std::span<const std::span<double>> tables, int32_t n, int32_t k, size_t i,
            size_t j) {
    // The rotation takes the range up to and including j: with i = 1 and j = 3, rows A B C D
    // become A D B C, and the rows passed over keep their order.
    std::rotate(rows.begin() + static_cast<std::ptrdiff_t>(i), rows.begin() + static_cast<std::ptrdiff_t>(j),
                rows.begin() + static_cast<std::ptrdiff_t>(j + 1));
    // Tables before k stay as they are: SortRankRows gets to table k only within a run whose
    // values in the earlier tables are all equal, so moving them would change nothing.
    for (int32_t t = k; t < n && static_cast<size_t>(t) < tables.size(); ++t) {
        std::span<double> v = tables[static_cast<size_t>(t)];
        if (j < v.size())
            std::rotate(v.begin() + static_cast<std::ptrdiff_t>(i), v.begin() + static_cast<std::ptrdiff_t>(j),
                        v.begin() + static_cast<std::ptrdiff_t>(j + 1));
    }
}

}  // namespace

bool IsRankedItem(int32_t item) { return std::find(std::begin(kRankItems), std::end(kRankItems), item) != std::end(kRankItems); }

double RankThreshold(int32_t item) {
    ItemScales scales;
    // The scale rows are indexed from 0 by item code less one, hence the range check before the
    // access; an item outside the table gets threshold 0.
    ScaleRowByItem(scales, 2);
    if (item < 1 || item > kItemScaleCount) return 0.0;
    return scales[static_cast<size_t>(item - 1)].first / data_castA(item);
}

void SortRankRows(int32_t n, int32_t k, std::span<RankRow> rows, std::span<const std::span<double>> tables,
                  int32_t from, int32_t to) {
    // Besides rejecting a bad k, the checks cut the range to what both the rows and the key table
    // hold; fewer than two rows need no sorting.
    if (k < 0 || k >= n || static_cast<size_t>(k) >= tables.size()) return;
    to = std::min<int32_t>(to, static_cast<int32_t>(rows.size()));
    const std::span<double> key = tables[static_cast<size_t>(k)];
    to = std::min<int32_t>(to, static_cast<int32_t>(key.size()));
    if (from < 0 || to - from < 2) return;
    // After each j, position i holds the highest key seen so far. The strict comparison moves a
    // row only past lower keys, which keeps equal ones in date order: 5, 7, 6 becomes 7, 5, 6 and
    // then 7, 6, 5.
    for (int32_t i = from; i < to - 1; ++i)
        for (int32_t j = i + 1; j < to; ++j)
            if (key[static_cast<size_t>(i)] < key[static_cast<size_t>(j)])
                MoveUp(rows, tables, n, k, static_cast<size_t>(i), static_cast<size_t>(j));
    // On the last table the remaining ties keep the order they came in.
    if (k + 1 >= n) return;
    // The keys are now descending, so equal ones lie side by side; each run of two or more is
    // sorted by the next station's table, and k grows with every call, which ends the recursion.
    for (int32_t start = from; start < to;) {
        int32_t end = start + 1;
        while (end < to && key[static_cast<size_t>(end)] == key[static_cast<size_t>(start)]) ++end;
        if (end - start >= 2) SortRankRows(n, k + 1, rows, tables, start, end);
        start = end;
    }
}

// Works on the single day at the column's start date. Wind gets its own context, and its results
// are then hung into slots 8 and 9 of the item's context, so that one Pick reads all four values:
// slot 0 holds the hours, slot 1 the daily mean.
RankDayValues RankDayStats(const ListColumn& column, int32_t item) {
    double buffer[24];
    StatRecord hours[1], mean[1], windHours[1], windMean[1], direction[1];
    StatContext wind{};
    wind.mode[0] = wind.mode[1] = 1;
    wind.records[0] = windHours;
    wind.records[1] = windMean;
    wind.termFrom = 1;
    wind.termTo = 24;
    CalcDayStats(&wind, &column, buffer, 0, kSpeedItem);
    // The tally is not local to this function, so it is emptied before each day's directions are
    // counted.
    DirectionTally().fill(0);
    TallyWindDays(direction, &column, buffer, 0, kDirectionItem);

    StatContext c{};
    c.mode[0] = c.mode[1] = 1;
    c.records[0] = hours;
    c.records[1] = mean;
    c.records[8] = windMean;
    c.records[9] = direction;
    c.termFrom = 1;
    c.termTo = 24;
    CalcDayStats(&c, &column, buffer, 0, item);
    RankDayValues v;
    v.mean = Pick(c, 1, kStatMean);
    v.max = Pick(c, 0, kStatMax);
    v.windSpeed = Pick(c, 8, kStatMean);
    v.direction = Pick(c, 9, kStatMax);
    return v;
}

// Only station 0 decides whether a day enters a list, and a day can enter both. The other stations
// then add their value whatever it is, missing ones included, so that each used table stays as
// long as its rows.
int32_t GatherRankDays(RankLists& lists, std::span<ListColumn> columns, int32_t item, int32_t stations) {
    lists = RankLists{};
    stations = std::clamp<int32_t>(stations, 0, std::min<int32_t>(kRankStations, static_cast<int32_t>(columns.size())));
    if (stations < 1) return 0;
    const double threshold = RankThreshold(item);
    // One step is one unit of the stored integer: with a factor of 1000 it is 0.001, and a mean of
    // 0.0604 is compared and ranked as 0.060. Rounding also creates the ties that the next
    // station's values break.
    const double step = 1.0 / data_castA(item);
    // The days are walked on copies, so the caller's columns keep their start dates for the next
    // item and for printing.
    std::vector<ListColumn> days(columns.begin(), columns.begin() + stations);
    const int32_t count = PeriodDays(columns[0]);
    for (int32_t d = 0; d < count; ++d) {
        bool inA = false, inB = false;
        for (int32_t s = 0; s < stations; ++s) {
            ListColumn& day = days[static_cast<size_t>(s)];
            day.currentItem = item;
            const RankDayValues v = RankDayStats(day, item);
            // The missing marker -999.0 is passed on unrounded. The hourly maximum is taken as it
            // is.
            const double m = v.mean > -990.0 ? RoundToStep(v.mean, step) : v.mean;
            const double x = v.max;
            if (s == 0) {
                inA = m > threshold;
                inB = x > threshold;
                // Both lists are checked before either grows, so a full list ends the gathering
                // with no half-entered day.
                if ((inA && lists.byMean.rows.size() >= kRankDays) || (inB && lists.byMax.rows.size() >= kRankDays))
                    return -1;
                if (inA) lists.byMean.rows.push_back(RowOf(day.start));
                if (inB) lists.byMax.rows.push_back(RowOf(day.start));
            }
            if (inA) lists.byMean.values[static_cast<size_t>(s)].push_back(m);
            if (inB) lists.byMax.values[static_cast<size_t>(s)].push_back(x);
        }
        // All stations step together, which keeps their values on the same date as the row taken
        // from station 0.
        for (ListColumn& day : days) NextDay(&day.start.year, &day.start.month, &day.start.day);
    }
    for (RankList* list : {&lists.byMax, &lists.byMean}) {
        std::array<std::span<double>, kRankStations> tables;
        // The spans view the lists' own vectors, so sorting rearranges the lists in place; tables
        // of unused stations are empty and lie beyond the count passed to the sort.
        for (int32_t s = 0; s < kRankStations; ++s) tables[static_cast<size_t>(s)] = list->values[static_cast<size_t>(s)];
        SortRankRows(stations, 0, list->rows, tables, 0, static_cast<int32_t>(list->rows.size()));
    }
    return static_cast<int32_t>(lists.byMean.rows.size() + lists.byMax.rows.size());
}

namespace {

std::string RankDateText(const RankRow& row) {
    // The month and day are padded with blanks, not zeros: 5 April 2024 starts as "2024. 4. 5 (".
    char text[64];
    std::snprintf(text, sizeof text, "%4d.%2d.%2d (%s)", row.year, row.month, row.day,
                  WeekdayName(DayOfWeek(row.year, row.month, row.day)).c_str());
    return text;
}

// One row of a list: rank, date and each station's three values.
void PutRankRow(const RankRow& row, int32_t rank, bool byMean, std::span<ListColumn> columns, int32_t stations,
                const AirLayout& layout, int32_t item, CellPoint origin, double y) {
    const FmtArea& date = layout.areas[kDateArea];
    PutText(date.x, y + date.y, 1, RankDateText(row), 0);
    const FmtArea& rankArea = layout.areas[kRankArea];
    PutCell(CellFormatCode(rankArea), rank, rankArea.x, y + rankArea.y, 0);
    for (int32_t s = 0; s < stations && s < kRankStations; ++s) {
        const ListColumn& station = columns[static_cast<size_t>(s)];
        if (station.station < 0) break;
        // The lists keep no wind values, so the day's statistics are computed again on a copy set
        // to the row's date. The mean printed is therefore the one before rounding to the step.
        ListColumn day = station;
        day.start.year = row.year;
        day.start.month = row.month;
        day.start.day = row.day;
        day.currentItem = item;
        const RankDayValues v = RankDayStats(day, item);
        const double values[3] = {byMean ? v.mean : v.max, v.windSpeed, v.direction};
        for (int32_t k = 0; k < 3; ++k) {
            const int32_t a = kFirstStationArea + 3 * s + k;
            if (!layout.Has(a)) continue;
            const FmtArea& area = layout.areas[static_cast<size_t>(a)];
            PutCell(CellFormatCode(area), values[k], origin.x + area.x, y + area.y, 0);
        }
    }
}

}  // namespace

// Each pass of the inner loop prints one part, and y carries the page row from part to part, list
// to list and, through origin, item to item. Row 0 stands for a fresh page and is what brings the
// header.
int32_t PutRankLists(const RankLists& lists, std::span<ListColumn> columns, int32_t item, int32_t stations,
                     LayoutOffset& origin) {
    if (columns.empty()) return 0;
    ListColumn& c = columns[0];
    AirLayout header, itemLayout, frame;
    int32_t y = origin.y;
    bool itemLaidOut = false;
    const CellPoint at = ToCellPoint(origin);

    for (int32_t l = 0; l < 2; ++l) {
        const bool byMean = l == 0;
        const RankList& list = byMean ? lists.byMean : lists.byMax;
        const size_t n = std::min<size_t>(list.rows.size(), kRankDays);
        size_t r = 0;
        bool pageEnded = false;
        for (;;) {
            // A part: the list's rows on one page.
            pageEnded = false;
            if (y == 0) RunAirSection(c, kHeaderSection, header, {0, 0}, {0, 0});
            // The item's section is laid out once, where its first part starts; later parts and
            // list B reuse its areas, whose y is relative to the row.
            if (!itemLaidOut) {
                RunAirSection(c, item, itemLayout, {0, y}, {0, 0});
                itemLaidOut = true;
            }
            const int32_t top = y;
            int32_t lines = 0;
            if (n == 0) {
                const FmtArea& text = itemLayout.areas[kEmptyTextArea];
                PutText(text.x, y + text.y, 1, CellFormatCode(text), 0);
                y += 3;
                lines = 3;
            }
            while (r < n) {
                // The empty line comes before ranks 6, 11, 16 and so on, but not at the top of a
                // part, where lines is still 0. For the same reason a part takes at least one row,
                // so the loop always advances.
                if (r % 5 == 0 && lines > 0) {
                    // A fifth rank's empty line that would push the next
                    // row past the page's depth ends the page instead.
                    if (y + 1 >= kRankPageRows) break;
                    ++y;
                    ++lines;
                }
                PutRankRow(list.rows[r], static_cast<int32_t>(r + 1), byMean, columns, stations, itemLayout, item,
                           at, y);
                ++r;
                ++y;
                ++lines;
                if (y >= kRankPageRows) break;
            }
            // The frame goes in once the part's length is known: 12 lines shift it down by 12 / 2
            // - 1 = 5, up to three lines not at all. Shorter parts are then filled up to three
            // rows.
            RunAirSection(c, (byMean ? kMeanFrameSection : kMaxFrameSection) + item, frame, {0, top},
                          {0, lines > 3 ? lines / 2 - 1 : 0});
            if (lines < 3) y += 3 - lines;
            // With list A finished and room left, list B follows on the same page; otherwise the
            // part is closed, and a page without room is ended so that list B opens a new one.
            if (byMean && r >= n && y < kRankRoomRows) {
                RunAirSection(c, kListGapSection, frame, {0, y}, {0, 0});
                break;
            }
            RunAirSection(c, item + kItemCloseSection, frame, {0, y}, {0, 0});
            RunAirSection(c, kPageCloseSection, frame, {0, y}, {0, 0});
            if (r >= n && y < kRankRoomRows) break;
            EndListPage(c);
            y = 0;
            pageEnded = true;
            if (r >= n) break;
        }
        // One row separates what follows on the same page. After a page end y must stay 0, or the
        // new page would get no header.
        if (!pageEnded) ++y;
    }
    origin.y = y;
    return 0;
}

int32_t BuildAirReport17(std::span<ListColumn> columns, int32_t count) {
    if (columns.empty()) return 0;
    ListColumn& c = columns[0];
    const int32_t stations = std::clamp<int32_t>(std::min(count, kRankStations), 0, static_cast<int32_t>(columns.size()));
    if (stations < 1) return 0;
    // A list has a row for every day of a leap year and no more: a longer
    // period is refused rather than cut.
    if (PeriodDays(c) > kRankDays) {
        RefuseReport(kReportTooLarge);
        return 0;
    }
    c.columnCount = stations;
    LayoutOffset origin{0, 0};
    const std::vector<int32_t> items = AirItemList(c, false);
    RankLists lists;
    for (int32_t item : items) {
        if (item < 0) break;
        if (!IsRankedItem(item)) continue;
        // Each day adds at most one row to a list, so the period check above already keeps this
        // branch from being reached; it must stay if that limit and kRankDays ever part.
        if (GatherRankDays(lists, columns, item, stations) < 0) {
            RefuseReport(kReportTooLarge);
            return 0;
        }
        // The origin is shared by all items, so an item starts on the page where the one before it
        // stopped.
        PutRankLists(lists, columns, item, stations, origin);
    }
    EndListPage(c);
    return 0;
}

}  // namespace tovrin

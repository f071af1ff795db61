// Reports 2, 7, 8, 9 and 16: direction tables and roses; see
// air_wind_reports.h.
#include "air/air_wind_reports.h"

#include <algorithm>

#include "dates.h"
#include "draw/draw_primitives.h"
#include "draw/draw_file.h"
#include "draw/graph_scales.h"
#include "draw/list_page.h"
#include "draw/wind_rose.h"
#include "job/list_job.h"
#include "layout/layout_interpreter.h"
#include "list_column.h"
#include "literals.h"
#include "numbers.h"
#include "time_table.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

constexpr double kNone = -999.0;
constexpr int32_t kCalmIndex = 16;
constexpr int32_t kTotalGap = 10;
// Below this a rose cell was not laid out.
constexpr double kNoCell = -990.0;
// Items whose values the direction statistics take as read.
bool RawItem(int32_t item) { return item == 6 || item == 7 || item == 8 || item == 19; }
int32_t RawFlag(int32_t item) { return RawItem(item) ? 1 : 0; }

const char* const kAirTimeLayout[] = {"air_time"};

// The scale of the frequency roses: the wind direction's rose maximum, or
// 30 percent when the scale table names none.
constexpr double kDefaultFrequencyMaximum = 30.0;

double Step(const FmtArea& area, bool x) { return x ? area.code1 : area.code2; }

// An area the section did not write keeps its codes at -999: a table line
// without its area is left out rather than written at -999 steps.
bool Written(const FmtArea& area) { return area.code1 > -990; }

// A table section of layout 0. A layout without it is said so, and the
// caller writes none of its cells.
bool RunTableSection(ListColumn& column, int32_t number, AirLayout& layout, LayoutOffset origin) {
    RunAirSection(column, number, layout, origin, {});
    if (LayoutState().sectionFound) return true;
    if (column.layoutNames && column.layoutNameCount > 0) ShowSectionNotFound(column, 0, 0, number);
    return false;
}

// The rose windows of an item list: set 0 takes the wind direction's scale
// (shares in percent), set k + 1 item k's.
void MakeRoseWindows(const ListColumn& column, std::span<const int32_t> items, RoseWindows& windows, int32_t divide) {
    std::vector<int32_t> list;
    for (int32_t item : items) {
        if (item < 1 || list.size() + 1 >= windows.size()) break;
        list.push_back(item);
    }
    MakeRoseAxis(column.axisCode, list, windows, divide);
    // The scale table gives the wind speed's rose maximum in its stored
    // unit (0.1 m/s); the direction statistics give mean speeds in m/s.
    for (size_t k = 0; k < list.size(); ++k) {
        if (list[k] != 12) continue;
        FmtWindow& w = windows[k + 1];
        const double unit = data_castA(12);
        w.minimum /= unit;
        w.maximum /= unit;
        w.step /= unit;
    }
    std::array<FmtWindow, 2> frequency{windows[0], FmtWindow{}};
    const int32_t direction[] = {13};
    MakeRoseAxis(1, direction, frequency, 0);
    FmtWindow& f = frequency[1];
    if (!(f.maximum > f.minimum)) {
        f.minimum = 0.0;
        f.maximum = kDefaultFrequencyMaximum;
        f.step = f.maximum / std::max(f.ringCount, 1);
    }
    // Item roses may share their centre with a frequency rose: their ring
    // values stand above the centre, the frequency's below it.
    for (size_t k = 1; k < windows.size(); ++k) windows[k].directionFlag = 1;
    windows[0].minimum = f.minimum;
    windows[0].maximum = f.maximum;
    windows[0].step = f.step;
}

// A rose section of layout 1: its 'W' lines draw the frames of window set
// `set` with that set's scale; the cells and areas it wrote stay in layout.
// framed: the windows whose frames are drawn, by cell place.
void RunRoseSection(ListColumn& column, int32_t number, RoseWindows& windows, int32_t set, AirLayout& layout,
                    LayoutOffset origin, uint64_t framed = ~uint64_t{0}) {
    layout = AirLayout{};
    for (FmtCell& c : layout.cells) c = {kNoCell - 1.0, kNoCell - 1.0};
    layout.framedWindows = framed;
    layout.window = windows[static_cast<size_t>(set)];
    RunAirSection(column, number, layout, origin, {}, 0, 1);
    windows[static_cast<size_t>(set)] = layout.window;
}

CellPoint RoseCentre(LayoutOffset origin, const AirLayout& layout, int32_t k) {
    if (k < 0 || k >= kAirCells) return ToCellPoint(origin);
    const FmtCell& c = layout.cells[static_cast<size_t>(k)];
    return {origin.x + c.x, origin.y + c.y};
}

// Whether the section laid out a rose for record k: a record without one
// is not drawn at all rather than in the page's corner.
bool HasRose(const AirLayout& layout, int32_t k) {
    return k >= 0 && k < kAirCells && layout.cells[static_cast<size_t>(k)].x > kNoCell;
}

void PlotRose(const std::array<double, 16>& values, const AirLayout& layout, const FmtWindow& window, int32_t k,
              LayoutOffset origin) {
    if (!HasRose(layout, k)) return;
    DrawRosePlot(values, RoseCentre(origin, layout, k), window, {});
}

void LabelRose(const AirLayout& layout, int32_t area, double value, int32_t k, LayoutOffset origin, int32_t position) {
    if (!layout.Has(area) || !HasRose(layout, k)) return;
    DrawRoseLabels(CellFormatCode(layout.areas[static_cast<size_t>(area)]), value, RoseCentre(origin, layout, k), {},
                   position);
}

double PositiveOrNone(double value) { return value > 0.0 ? value : kNone; }

DirectionStats ByDirection(const ListColumn& column, int32_t raw, int32_t item, int32_t filter,
                           double threshold = 0.0) {
    DirectionStats r;
    r.threshold = threshold;
    StatsByDirection(&r, &column, raw, item, filter);
    r.threshold = threshold;
    return r;
}

void PutRowLine(const FmtArea& area, const FmtArea& step, CellPoint origin, int32_t row, const double (&values)[17],
                double total, int32_t directions, double totalGap) {
    if (!Written(area)) return;
    const double y = row * Step(step, false);
    for (int32_t d = 0; d < 17; ++d) {
        if (d >= directions) continue;
        PutAreaCell(area, values[d], origin, d * Step(step, true), y);
    }
    PutAreaCell(area, total, origin, 17 * Step(step, true) + totalGap, y);
}

// 13 month rows and the whole period: refused when the period is longer.
bool MonthTableFits(const ListColumn& column) {
    if (PeriodMonths(column) <= kMonthRows) return true;
    RefuseReport(kReportTooLarge);
    return false;
}

// A table by month: row k (0 to 11) month k from the period's start, row
// kMonthRows the whole period. Only the months of the period are filled, so
// that a month's table shows no month outside it; a fiscal year keeps its
// twelve months April to March.
struct MonthTable {
    std::vector<DirectionStats> rows;  // kMonthRows + 1, by row
    std::vector<bool> filled;          // the rows that are written and drawn
    std::vector<int32_t> months;       // each row's month number, 0 for the period
    // The table row the whole period's values are written in (see
    // RunMonthTableFrame).
    int32_t periodRow = kMonthRows;
};

// The table row of record r: the months in their own rows, the whole
// period in its row.
int32_t TableRow(const MonthTable& t, size_t r) {
    return r == static_cast<size_t>(kMonthRows) ? t.periodRow : static_cast<int32_t>(r);
}

int32_t FilledMonthRows(const ListColumn& column) {
    return column.periodType == 2 ? kMonthRows : std::min(PeriodMonths(column), kMonthRows);
}

MonthTable MonthRows(const ListColumn& column, int32_t raw, int32_t item, int32_t filter, double threshold = 0.0) {
    MonthTable t;
    const int32_t n = FilledMonthRows(column);
    for (int32_t k = 0; k < kMonthRows; ++k) {
        const ListColumn month = MonthOfTable(column, k);
        t.filled.push_back(k < n);
        t.months.push_back(month.start.month);
        t.rows.push_back(k < n ? ByDirection(month, raw, item, filter, threshold) : DirectionStats{});
    }
    t.rows.push_back(ByDirection(column, raw, item, filter, threshold));
    t.filled.push_back(true);
    t.months.push_back(0);
    return t;
}

// The frame of a table by month around its values, so that the page lists
// the months of the period and nothing else: the head (section 1/0 for a
// month; 1/1, the first and last day, for any other period: a fiscal year,
// a free period, which need not start or end with a month, or a day), then,
// from the table's origin, a group's captions and line (section 2/0) for
// each month of the period, a group's rows (area 0's code 2) further down
// each time, and the whole period's group (2/1) under the last month, where
// its values then go. A layout without the period's group draws twelve
// groups of its own: its whole period stays in the thirteenth.
void RunMonthTableFrame(ListColumn& column, MonthTable& t, const FmtArea& step, LayoutOffset origin) {
    AirLayout frame;
    RunAirSection(column, column.periodType == 1 ? 0 : 1, frame, origin, {}, 1);
    if (!Written(step)) return;
    const int32_t months = FilledMonthRows(column);
    for (int32_t r = 0; r < months; ++r)
        RunAirSection(column, 0, frame, {origin.x, origin.y + r * step.code2}, {}, 2);
    RunAirSection(column, 1, frame, {origin.x, origin.y + months * step.code2}, {}, 2);
    if (LayoutState().sectionFound) t.periodRow = months;
}

// The month roses whose frames a rose page draws: those of the filled rows
// (the months of the period and the whole period), so that no empty frame
// stands for a month outside the period.
uint64_t FramedMonths(const MonthTable* t) {
    if (!t || t->filled.empty()) return ~uint64_t{0};
    uint64_t framed = 0;
    for (size_t k = 0; k < t->filled.size() && k < 64; ++k)
        if (t->filled[k]) framed |= uint64_t{1} << k;
    return framed;
}

// A month's caption, " 5月": the rows start with the period's month, so
// the layout cannot print them.
void PutMonthCaption(int32_t month, CellPoint at) {
    std::string text = FormatInt(month);
    if (text.size() < 2) text = " " + text;
    PutText(at.x, at.y, 1, text + lit::Cp932(lit::layout::kMonth), 0);
}

// Area 3 of a month table's section, when it has one, places each filled
// month row's caption.
void PutMonthCaptions(const MonthTable& t, std::span<const FmtArea> areas, CellPoint origin = {}) {
    if (areas.size() < 4 || !Written(areas[0]) || !Written(areas[3])) return;
    for (size_t r = 0; r < t.months.size(); ++r)
        if (t.filled[r] && t.months[r] > 0)
            PutMonthCaption(t.months[r],
                            AreaCellAt(areas[3], origin, 0.0, static_cast<double>(r) * Step(areas[0], false)));
}

// Area 2 of a month rose section, when it has one, places rose k's month
// caption from the rose's centre.
void LabelRoseMonth(const AirLayout& layout, const MonthTable& t, int32_t k, LayoutOffset origin) {
    if (!layout.Has(2) || k < 0 || static_cast<size_t>(k) >= t.months.size() || t.months[static_cast<size_t>(k)] <= 0)
        return;
    if (!HasRose(layout, k)) return;
    PutMonthCaption(t.months[static_cast<size_t>(k)], AreaCellAt(layout.areas[2], RoseCentre(origin, layout, k)));
}

}  // namespace

std::vector<int32_t> AirTimeMonths(const ListColumn& column) {
    std::vector<int32_t> months;
    const DatePoint& s = column.start;
    const DatePoint& e = column.end;
    if (!IsValidMonth(s.month) || !IsValidMonth(e.month)) return months;
    const int64_t last = int64_t{e.year} * 12 + (e.month - 1);
    for (int64_t at = int64_t{s.year} * 12 + (s.month - 1); at <= last; ++at)
        months.push_back(static_cast<int32_t>(at % 12) + 1);
    return months;
}

int32_t WalkAirTime(const ListColumn& column, LayoutOffset* origin) {
    LayoutOffset local{0, 0};
    LayoutOffset& at = origin ? *origin : local;
    ListColumn copy = column;
    copy.layoutNames = kAirTimeLayout;
    copy.layoutNameCount = 1;
    AirLayout layout;
    RunAirSection(copy, 0, layout, at, {});
    bool first = true;
    for (int32_t month : AirTimeMonths(column)) {
        if (!first) at.y += 2;
        first = false;
        RunAirSection(copy, month, layout, at, {});
    }
    return 0;
}

int32_t PeriodMonths(const ListColumn& column) {
    return static_cast<int32_t>(AirTimeMonths(column).size());
}

ListColumn MonthOfTable(const ListColumn& column, int32_t k) {
    ListColumn copy = column;
    int32_t year = column.start.year;
    int32_t month = column.start.month + k;
    while (month > 12) {
        month -= 12;
        ++year;
    }
    SetMonthPeriod(copy, year, month);
    // A free period's first and last months count its own days only, as its
    // whole period's row does.
    if (year == column.start.year && month == column.start.month) copy.start.day = column.start.day;
    if (year == column.end.year && month == column.end.month) copy.end.day = column.end.day;
    return copy;
}

std::array<double, 34> DirectionCalcValues(const DirectionStats& record) {
    std::array<double, 34> v{};
    for (size_t d = 0; d < 17; ++d) {
        v[d] = record.counts[d] > 0 ? record.means[d] : kNone;
        v[17 + d] = record.shares[d];
    }
    return v;
}

void PutDirectionTable(const DirectionStats& record, std::span<const FmtArea> areas, int32_t row, int32_t gap,
                       CellPoint origin) {
    if (areas.size() < 3 || !Written(areas[0])) return;
    const FmtArea& step = areas[0];
    double counts[17], shares[17], means[17];
    for (size_t d = 0; d < 17; ++d) {
        counts[d] = record.counts[d];
        shares[d] = record.shares[d];
        means[d] = record.counts[d] > 0 ? record.means[d] : kNone;
    }
    PutRowLine(areas[0], step, origin, row, counts, record.total, 17, gap);
    PutRowLine(areas[1], step, origin, row, shares, record.shareSum, 17, gap);
    // The overall mean is wider than a count: one cell further right.
    PutRowLine(areas[2], step, origin, row, means, record.total > 0 ? record.mean : kNone, 17, gap + 1);
}

void PutDirectionTableCalc(const DirectionStats& record, std::span<const FmtArea> areas, int32_t row, int32_t gap,
                           CellPoint origin) {
    PutDirectionTable(record, areas, row, gap, origin);
    const std::array<double, 34> values = DirectionCalcValues(record);
    AppendCalcResults(values);
}

namespace {

// A speed-class row; calmOnly writes calm and the total alone.
void PutClassRow(const DirectionStats& record, std::span<const FmtArea> areas, CellPoint origin, int32_t item,
                 int32_t speedClass, bool calmOnly) {
    if (areas.size() < 2 || !Written(areas[0])) return;
    const FmtArea& step = areas[0];
    const CellPoint at{origin.x, origin.y + speedClass * Step(step, false)};
    double first[17], second[17];
    double firstTotal = 0.0, secondTotal = 0.0;
    for (size_t d = 0; d < 17; ++d) {
        if (item == kAboveThresholdRow) {
            first[d] = record.countsAbove[d];
            second[d] = record.sharesAbove[d];
        } else {
            first[d] = record.counts[d];
            second[d] = item == kDirectionShareRow ? record.shares[d]
                                                   : (record.counts[d] > 0 ? record.means[d] : kNone);
        }
    }
    if (item == kAboveThresholdRow) {
        firstTotal = record.totalAbove;
        secondTotal = record.total > 0 ? record.shareAboveAll : 0.0;
    } else {
        firstTotal = record.total;
        secondTotal = item == kDirectionShareRow ? record.shareSum : (record.total > 0 ? record.mean : kNone);
    }
    const double dx = Step(step, true);
    for (int32_t line = 0; line < 2; ++line) {
        const FmtArea& area = areas[static_cast<size_t>(line)];
        if (!Written(area)) continue;
        const double* values = line == 0 ? first : second;
        // Class 1 holds the calm hours only: below its lowest bound no
        // direction is measured.
        for (int32_t d = calmOnly ? kCalmIndex : 0; d < 17; ++d) PutAreaCell(area, values[d], at, d * dx);
        PutAreaCell(area, line == 0 ? firstTotal : secondTotal, at, 17 * dx);
    }
}

}  // namespace

void PutSpeedClassRow(const DirectionStats& record, std::span<const FmtArea> areas, CellPoint origin, int32_t item,
                      int32_t speedClass) {
    PutClassRow(record, areas, origin, item, speedClass, speedClass == 1);
}

std::array<double, 16> RoseShares(const DirectionStats& record) {
    std::array<double, 16> v{};
    for (size_t d = 0; d < 16; ++d) v[d] = record.shares[d];
    return v;
}

std::array<double, 16> RoseSharesAbove(const DirectionStats& record) {
    std::array<double, 16> v{};
    for (size_t d = 0; d < 16; ++d) v[d] = record.sharesAbove[d];
    return v;
}

std::array<double, 16> RoseMeans(const DirectionStats& record) {
    std::array<double, 16> v{};
    for (size_t d = 0; d < 16; ++d) v[d] = record.counts[d] > 0 ? record.means[d] : kNone;
    return v;
}

// ---- report 2 ----

namespace {

void DrawWindRoses(ListColumn& column, std::span<const DirectionStats> records, RoseWindows& windows,
                   LayoutOffset origin, const MonthTable* months = nullptr) {
    AirLayout frequency, speed;
    RunRoseSection(column, 1, windows, 0, frequency, origin, FramedMonths(months));
    RunRoseSection(column, 0, windows, 1, speed, origin, FramedMonths(months));
    for (size_t k = 0; k < records.size(); ++k) {
        const auto i = static_cast<int32_t>(k);
        if (months && !months->filled[k]) continue;
        if (months) LabelRoseMonth(frequency, *months, i, origin);
        PlotRose(RoseShares(records[k]), frequency, windows[0], i, origin);
        PlotRose(RoseMeans(records[k]), speed, windows[1], i, origin);
        LabelRose(frequency, 0, records[k].total, i, origin, 0);
        LabelRose(frequency, 1, records[k].shares[kCalmIndex], i, origin, 1);
    }
}

}  // namespace

int32_t BuildAirReport2(ListColumn* column, int32_t subMode) {
    if (!column) return 0;
    ListColumn& c = *column;
    if ((subMode == 2 || subMode == 3) && !MonthTableFits(c)) return 0;
    LoadTermBands(c);
    RoseWindows windows{};
    const int32_t items[] = {12};
    MakeRoseWindows(c, items, windows, 0);
    AirLayout table;
    RunTableSection(c, 0, table, {0, 0});
    std::vector<DirectionStats> rows;
    MonthTable months;
    switch (subMode) {
    case 0:
        rows.push_back(ByDirection(c, 0, 12, kAllHours));
        break;
    case 1: {
        LayoutOffset at{0, 0};
        WalkAirTime(c, &at);
        for (int32_t f = kHoursInBand; f <= kAllHours; ++f) rows.push_back(ByDirection(c, 0, 12, f));
        break;
    }
    case 2:
    case 3:
        months = MonthRows(c, 0, 12, kAllHours);
        rows = months.rows;
        RunMonthTableFrame(c, months, table.areas[0], {0, 0});
        PutMonthCaptions(months, table.areas);
        break;
    default:
        EndListPage(c);
        return 0;
    }
    for (size_t r = 0; r < rows.size(); ++r)
        if (months.filled.empty() || months.filled[r])
            PutDirectionTable(rows[r], table.areas, months.filled.empty() ? static_cast<int32_t>(r) : TableRow(months, r),
                              subMode == 3 ? 1 : kTotalGap);
    if (subMode == 3) {
        EndListPage(c);
        return 0;
    }
    LayoutOffset roseOrigin{0, 0};
    if (subMode == 2) {
        EndListPage(c);
        roseOrigin = {10, 3};
    }
    DrawWindRoses(c, rows, windows, roseOrigin, months.filled.empty() ? nullptr : &months);
    EndListPage(c);
    return 0;
}

// ---- report 7 ----

namespace {

// The items of a pollutant-rose page: -5 stands for 5 in the scales.
std::vector<int32_t> RoseItems(const std::vector<int32_t>& items) {
    std::vector<int32_t> out;
    for (int32_t item : items) out.push_back(item == kAboveThresholdRow ? 5 : item);
    return out;
}

struct ItemRoses {
    int32_t item = 0;  // as drawn (-5 as 5)
    std::vector<DirectionStats> rows;
    MonthTable months;  // a table by month: its rows in rows
};

// The roses of one item or station in window set `set`, at origin.
void DrawOneItemRoses(ListColumn& column, const ItemRoses& roses, RoseWindows& windows, int32_t set,
                      int32_t sectionNumber, AirLayout& frequency, LayoutOffset origin) {
    const int32_t item = roses.item;
    if (item == 12) RunRoseSection(column, 13, windows, 0, frequency, origin);
    AirLayout layout;
    RunRoseSection(column, sectionNumber, windows, set, layout, origin);
    for (size_t k = 0; k < roses.rows.size(); ++k) {
        const DirectionStats& r = roses.rows[k];
        const auto i = static_cast<int32_t>(k);
        if (item == 12) PlotRose(RoseShares(r), frequency, windows[0], i, origin);
        PlotRose(RoseMeans(r), layout, windows[static_cast<size_t>(set)], i, origin);
        const double label = item == 12 ? r.shares[kCalmIndex] : (r.counts[kCalmIndex] > 0 ? r.means[kCalmIndex] : 0.0);
        LabelRose(layout, 0, PositiveOrNone(label), i, origin, 1);
    }
}

void DrawItemRoses(ListColumn& column, const std::vector<ItemRoses>& items, RoseWindows& windows, int32_t subMode,
                   int32_t sectionOffset) {
    AirLayout frame;
    RunRoseSection(column, 0, windows, 0, frame, {0, 0});
    LayoutOffset origin = subMode == 1 ? LayoutOffset{10, 10} : LayoutOffset{0, 0};
    const int32_t stepX = frame.Has(0) ? frame.areas[0].code1 : 0;
    AirLayout frequency;
    for (size_t k = 0; k < items.size() && k + 1 < windows.size(); ++k) {
        const int32_t item = items[k].item;
        if (item < 1) break;
        DrawOneItemRoses(column, items[k], windows, static_cast<int32_t>(k) + 1, item + sectionOffset, frequency,
                         origin);
        origin.x += stepX;
    }
}

// The month roses of one item (or one station's item) in window set `set`,
// the rose section run for `column` at origin.
void DrawMonthRoses(ListColumn& column, const ItemRoses& roses, RoseWindows& windows, int32_t set = 1,
                    LayoutOffset origin = {0, 0}) {
    AirLayout layout;
    RunRoseSection(column, roses.item, windows, set, layout, origin, FramedMonths(&roses.months));
    for (size_t k = 0; k < roses.rows.size(); ++k) {
        if (k < roses.months.filled.size() && !roses.months.filled[k]) continue;
        const DirectionStats& r = roses.rows[k];
        const auto i = static_cast<int32_t>(k);
        LabelRoseMonth(layout, roses.months, i, origin);
        PlotRose(RoseMeans(r), layout, windows[static_cast<size_t>(set)], i, origin);
        LabelRose(layout, 0, PositiveOrNone(r.counts[kCalmIndex] > 0 ? r.means[kCalmIndex] : 0.0), i, origin, 1);
        LabelRose(layout, 1, r.total, i, origin, 0);
    }
}

int32_t ItemSection(int32_t item) { return item == kAboveThresholdRow ? 21 : item; }

// The rows of one item on a pollutant-rose page.
std::vector<DirectionStats> PollutantRows(const ListColumn& c, int32_t item, int32_t subMode,
                                          const AirLayout& table, CellPoint origin, bool calc) {
    std::vector<DirectionStats> rows;
    const int32_t raw = RawFlag(item);
    if (subMode == 0) {
        rows.push_back(ByDirection(c, raw, item, kAllHours));
        if (calc)
            PutDirectionTableCalc(rows[0], table.areas, 0, kTotalGap, origin);
        else
            PutDirectionTable(rows[0], table.areas, 0, kTotalGap, origin);
    } else {
        for (int32_t f = kHoursInBand; f <= kAllHours; ++f) {
            rows.push_back(ByDirection(c, raw, item, f));
            PutDirectionTable(rows.back(), table.areas, f - 1, kTotalGap, origin);
        }
    }
    return rows;
}

int32_t PollutantRosesByItem(ListColumn& c, int32_t subMode, const std::vector<int32_t>& items, RoseWindows& windows) {
    if (subMode == 0) {
        AirLayout frame;
        RunAirSection(c, 0, frame, {0, 0}, {});
    }
    std::vector<ItemRoses> roses;
    LayoutOffset origin{0, 0};
    int32_t taken = 0;
    for (int32_t item : items) {
        if (taken >= 7) break;
        if (item == kDirectionShareRow) continue;
        ++taken;
        // The ratio item: first its own rows, then those of NOx into the
        // same rows of the next section.
        std::vector<int32_t> passes = {item};
        if (item == kAboveThresholdRow) passes = {kAboveThresholdRow, 5};
        ItemRoses itemRoses;
        itemRoses.item = item == kAboveThresholdRow ? 5 : item;
        AirLayout table;
        for (int32_t pass : passes) {
            const int32_t section = item == kAboveThresholdRow ? (pass == 5 ? 22 : 21) : ItemSection(item);
            RunTableSection(c, section, table, origin);
            itemRoses.rows = PollutantRows(c, pass, subMode, table, ToCellPoint(origin), subMode == 0);
        }
        if (subMode == 0) {
            origin.y += table.Has(0) ? table.areas[0].code2 : 0;
        } else {
            if (item == kAboveThresholdRow) origin.y += 3;
            WalkAirTime(c, &origin);
            EndListPage(c);
            origin = {0, 0};
        }
        roses.push_back(itemRoses);
    }
    {
        GraphSizeMode size;
        DrawItemRoses(c, roses, windows, subMode, 0);
    }
    EndListPage(c);
    return 0;
}

// One item's table by month at a station: its rows written on the page,
// kept for the roses.
ItemRoses MonthTablePage(ListColumn& station, int32_t item) {
    AirLayout table;
    RunTableSection(station, item, table, {0, 0});
    ItemRoses roses;
    roses.item = item;
    roses.months = MonthRows(station, RawFlag(item), item, kAllHours);
    roses.rows = roses.months.rows;
    RunMonthTableFrame(station, roses.months, table.areas[0], {0, 0});
    PutMonthCaptions(roses.months, table.areas);
    for (size_t r = 0; r < roses.rows.size(); ++r)
        if (roses.months.filled[r])
            PutDirectionTable(roses.rows[r], table.areas, TableRow(roses.months, r), kTotalGap);
    return roses;
}

int32_t PollutantRosesByMonth(ListColumn& c, const std::vector<int32_t>& items, RoseWindows& windows) {
    int32_t k = 0;
    for (int32_t item : items) {
        ++k;
        if (item == 12 || item == kDirectionShareRow) continue;
        const int32_t drawn = item == kAboveThresholdRow ? 5 : item;
        const ItemRoses roses = MonthTablePage(c, drawn);
        EndListPage(c);
        // Each month rose of the item on the item's own scale.
        RoseWindows own = windows;
        own[1] = windows[static_cast<size_t>(std::min(k, kRoseWindowSets - 1))];
        DrawMonthRoses(c, roses, own);
        EndListPage(c);
    }
    return 0;
}

int32_t PollutantRosesByStation(ListColumn& c, int32_t subMode, const std::vector<int32_t>& items,
                                std::span<ListColumn> stations) {
    if (stations.empty()) stations = std::span<ListColumn>(&c, 1);
    int32_t taken = 0;
    for (int32_t item : items) {
        if (taken >= 7) break;
        if (item == kDirectionShareRow) continue;
        ++taken;
        const int32_t drawn = item == kAboveThresholdRow ? 5 : item;
        std::vector<int32_t> scaleItems(std::min<size_t>(stations.size(), kRoseWindowSets - 1), drawn);
        RoseWindows windows{};
        MakeRoseWindows(c, scaleItems, windows, 0);
        if (subMode == 0) {
            AirLayout frame;
            RunAirSection(c, 0, frame, {0, 0}, {});
            RunAirSection(c, drawn + 20, frame, {0, 0}, {});
        }
        std::vector<ItemRoses> roses;
        LayoutOffset origin{0, 0};
        for (size_t s = 0; s < stations.size() && s + 1 < windows.size(); ++s) {
            ListColumn& station = stations[s];
            LoadTermBands(station);
            AirLayout table;
            RunTableSection(station, drawn, table, origin);
            ItemRoses r;
            r.item = drawn;
            if (subMode == 0) {
                r.rows.push_back(ByDirection(station, RawFlag(drawn), drawn, kAllHours));
                // The section ran at the moved origin: the station's values
                // stand in its own first row, beside its captions.
                PutDirectionTableCalc(r.rows[0], table.areas, 0, kTotalGap, ToCellPoint(origin));
                origin.y += table.Has(0) ? table.areas[0].code2 : 0;
            } else {
                r.rows = PollutantRows(station, drawn, 1, table, ToCellPoint(origin), false);
                WalkAirTime(station, &origin);
                EndListPage(c);
                origin = {0, 0};
            }
            roses.push_back(r);
        }
        {
            GraphSizeMode size;
            AirLayout frame;
            RunRoseSection(c, 0, windows, 0, frame, {0, 0});
            LayoutOffset at = subMode == 1 ? LayoutOffset{10, 10} : LayoutOffset{0, 0};
            const int32_t stepX = frame.Has(0) ? frame.areas[0].code1 : 0;
            AirLayout frequency;
            for (size_t s = 0; s < roses.size(); ++s) {
                DrawOneItemRoses(c, roses[s], windows, static_cast<int32_t>(s) + 1, drawn, frequency, at);
                at.x += stepX;
            }
        }
        EndListPage(c);
    }
    return 0;
}

// The stations compared by month. For each item (the wind speed and the
// direction have no table by month): each station's table by month on a
// page of its own, then the rose pages in the large size: the frame
// (section 0 of the rose layout; area 0 places the first station's band,
// code 1 the bands a page, code 2 the rows from one band to the next) and,
// a band per station in the order of its table page, the item's section
// run for that station with its month roses, all on the item's one scale.
int32_t PollutantRosesByStationMonth(ListColumn& c, const std::vector<int32_t>& items,
                                     std::span<ListColumn> stations) {
    if (stations.empty()) stations = std::span<ListColumn>(&c, 1);
    if (!MonthTableFits(c)) return 0;
    int32_t taken = 0;
    for (int32_t item : items) {
        if (taken >= 7) break;
        if (item == 12 || item == kDirectionShareRow) continue;
        ++taken;
        const int32_t drawn = item == kAboveThresholdRow ? 5 : item;
        const size_t n = std::min<size_t>(stations.size(), kRoseWindowSets - 1);
        std::vector<int32_t> scaleItems(n, drawn);
        RoseWindows windows{};
        MakeRoseWindows(c, scaleItems, windows, 0);
        std::vector<ItemRoses> roses;
        for (size_t s = 0; s < n; ++s) {
            roses.push_back(MonthTablePage(stations[s], drawn));
            EndListPage(c);
        }
        for (size_t first = 0; first < roses.size();) {
            size_t next = roses.size();
            {
                GraphSizeMode size;
                AirLayout frame;
                RunRoseSection(c, 0, windows, 0, frame, {0, 0});
                if (!frame.Has(0)) break;  // no frame: no place for the bands
                const FmtArea& band = frame.areas[0];
                const size_t perPage = static_cast<size_t>(std::max(band.code1, 1));
                next = std::min(roses.size(), first + perPage);
                for (size_t s = first; s < next; ++s) {
                    const LayoutOffset at{static_cast<int32_t>(band.x),
                                          static_cast<int32_t>(band.y + static_cast<double>(s - first) * band.code2)};
                    DrawMonthRoses(stations[s], roses[s], windows, static_cast<int32_t>(s) + 1, at);
                }
            }
            EndListPage(c);
            first = next;
        }
    }
    return 0;
}

}  // namespace

int32_t BuildAirReport7(ListColumn* column, int32_t subMode, int32_t variant, std::span<ListColumn> stations) {
    if (!column) return 0;
    ListColumn& c = *column;
    const std::vector<int32_t> items = AirItemList(c, false);
    std::vector<int32_t> list(items.begin(), items.begin() + std::min<size_t>(items.size(), 8));
    const std::vector<int32_t> scaleItems = RoseItems(list);
    if (variant != 1 && subMode == 2 && !MonthTableFits(c)) return 0;
    LoadTermBands(c);
    if (variant == 1 && subMode == 2) return PollutantRosesByStationMonth(c, list, stations);
    if (variant == 1) return PollutantRosesByStation(c, subMode, list, stations);
    RoseWindows windows{};
    MakeRoseWindows(c, scaleItems, windows, 0);
    if (subMode == 2) return PollutantRosesByMonth(c, list, windows);
    return PollutantRosesByItem(c, subMode == 1 ? 1 : 0, list, windows);
}

void AirPollutantRoses(const PageArguments& a) {
    if (!a.current) return;
    const auto n = static_cast<size_t>(std::clamp<int32_t>(a.count, 0, static_cast<int32_t>(a.columns.size())));
    BuildAirReport7(a.current, a.selectionValue, a.stepIndex, a.columns.first(n));
}

// ---- report 8 ----

namespace {

void DrawSpeedClassRoses(ListColumn& column, std::span<const DirectionStats> classes, RoseWindows& windows) {
    AirLayout layout;
    RunRoseSection(column, 0, windows, 0, layout, {0, 0});
    for (size_t k = 0; k < classes.size(); ++k) {
        const auto i = static_cast<int32_t>(k);
        PlotRose(RoseShares(classes[k]), layout, windows[0], i, {0, 0});
        LabelRose(layout, 0, classes[k].shareSum, i, {0, 0}, 2);
    }
}

}  // namespace

int32_t BuildAirReport8(ListColumn* column) {
    if (!column) return 0;
    ListColumn& c = *column;
    RoseWindows windows{};
    const int32_t items[] = {13};
    MakeRoseWindows(c, items, windows, 0);
    AirLayout table;
    RunTableSection(c, 0, table, {0, 0});
    std::vector<DirectionStats> roses;
    for (int32_t k = 0; k <= kTopSpeedClass; ++k) {
        DirectionStats r;
        StatsBySpeedClass(&r, &c, 0, kDirectionShareRow, k);
        PutSpeedClassRow(r, table.areas, {0, 0}, kDirectionShareRow, k);
        if (k >= 2) roses.push_back(r);
    }
    {
        GraphSizeMode size;
        DrawSpeedClassRoses(c, roses, windows);
    }
    EndListPage(c);
    return 0;
}

// ---- report 9 ----

namespace {

constexpr int32_t kHalfPage = 33;

struct SpeedItem {
    int32_t item = 0;
    std::array<DirectionStats, 6> classes{};  // classes 2 to 7
};

// Two tables a page: the first at the top, the second 33 rows down, after
// which the page ends.
class HalfPages {
public:
    explicit HalfPages(ListColumn& column) : column_(column) {}
    LayoutOffset Next() { return {0, half_ * kHalfPage}; }
    void Done() {
        if (half_ == 1) EndListPage(column_);
        half_ = 1 - half_;
    }
    void Finish() {
        if (half_ == 1) EndListPage(column_);
        half_ = 0;
    }

private:
    ListColumn& column_;
    int32_t half_ = 0;
};

// One item's table at origin: the classes 0 to 7 of item (13 the wind
// directions themselves).
void SpeedClassTable(ListColumn& column, int32_t item, int32_t section, LayoutOffset origin, SpeedItem* keep) {
    AirLayout table;
    RunTableSection(column, section, table, origin);
    const int32_t row = item == 13 ? kDirectionShareRow : item;
    for (int32_t k = 0; k <= kTopSpeedClass; ++k) {
        DirectionStats r;
        StatsBySpeedClass(&r, &column, RawFlag(item), item, k);
        PutSpeedClassRow(r, table.areas, ToCellPoint(origin), row, k);
        if (keep && k >= 2) keep->classes[static_cast<size_t>(k - 2)] = r;
    }
}

// The item's table on the next half page, with its classes 2 to 7 kept for
// the roses; the wind speed's comes after a table of the wind directions.
SpeedItem ItemSpeedTables(ListColumn& column, int32_t item, HalfPages& pages) {
    if (item == 12) {
        SpeedClassTable(column, 13, 13, pages.Next(), nullptr);
        pages.Done();
    }
    SpeedItem it;
    it.item = item;
    SpeedClassTable(column, item, item, pages.Next(), &it);
    pages.Done();
    return it;
}

void DrawSpeedRoses(ListColumn& column, const std::vector<SpeedItem>& items, RoseWindows& windows, int32_t pass,
                    int32_t sectionOffset, int32_t frequencySection) {
    AirLayout frame;
    RunRoseSection(column, pass + 1, windows, 0, frame, {0, 0});
    LayoutOffset origin{20, 10};
    const int32_t stepX = frame.Has(0) ? frame.areas[0].code1 : 0;
    AirLayout frequency;
    for (size_t k = 0; k < items.size() && k + 1 < windows.size(); ++k) {
        const SpeedItem& it = items[k];
        const auto set = static_cast<size_t>(k + 1);
        if (it.item == 12) RunRoseSection(column, frequencySection, windows, 0, frequency, origin);
        AirLayout layout;
        RunRoseSection(column, it.item + sectionOffset, windows, static_cast<int32_t>(set), layout, origin);
        for (int32_t j = 0; j < 3; ++j) {
            const DirectionStats& r = it.classes[static_cast<size_t>(3 * pass + j)];
            if (it.item == 12) PlotRose(RoseShares(r), frequency, windows[0], j, origin);
            PlotRose(RoseMeans(r), layout, windows[set], j, origin);
            const double label = it.item == 12 ? r.shareSum : (r.total > 0 ? r.mean : 0.0);
            LabelRose(layout, 0, PositiveOrNone(label), j, origin, 1);
        }
        origin.x += stepX;
    }
}

// One rose page, in the large size; the page ends after the size is back.
void SpeedRosePage(ListColumn& column, const std::vector<SpeedItem>& items, RoseWindows& windows, int32_t pass,
                   int32_t sectionOffset) {
    {
        GraphSizeMode size;
        DrawSpeedRoses(column, items, windows, pass, sectionOffset, 15);
    }
    EndListPage(column);
}

}  // namespace

int32_t BuildAirReport9(ListColumn* column, int32_t variant, std::span<ListColumn> stations) {
    if (!column) return 0;
    ListColumn& c = *column;
    std::vector<int32_t> items = AirItemList(c, true);
    if (items.size() > 7) items.resize(7);
    if (variant == 1 && stations.empty()) stations = std::span<ListColumn>(&c, 1);
    HalfPages pages(c);
    if (variant != 1) {
        RoseWindows windows{};
        MakeRoseWindows(c, items, windows, 1);
        std::vector<SpeedItem> kept;
        for (int32_t item : items) kept.push_back(ItemSpeedTables(c, item, pages));
        pages.Finish();
        if (kept.empty()) return 0;
        for (int32_t pass = 0; pass < 2; ++pass) SpeedRosePage(c, kept, windows, pass, 2);
        return 0;
    }
    for (int32_t item : items) {
        std::vector<int32_t> scaleItems(std::min<size_t>(stations.size(), kRoseWindowSets - 1), item);
        RoseWindows windows{};
        MakeRoseWindows(c, scaleItems, windows, 1);
        std::vector<SpeedItem> kept;
        for (size_t s = 0; s < stations.size() && s + 1 < windows.size(); ++s)
            kept.push_back(ItemSpeedTables(stations[s], item, pages));
        pages.Finish();
        for (int32_t pass = 0; pass < 2; ++pass) SpeedRosePage(c, kept, windows, pass, 22);
    }
    return 0;
}

void AirSpeedClassStatistics(const PageArguments& a) {
    if (!a.current) return;
    const auto n = static_cast<size_t>(std::clamp<int32_t>(a.count, 0, static_cast<int32_t>(a.columns.size())));
    BuildAirReport9(a.current, a.stepIndex, a.columns.first(n));
}

// ---- report 16 ----

namespace {

void DrawThresholdRoses(ListColumn& column, int32_t item, std::span<const DirectionStats> records,
                        RoseWindows& windows, LayoutOffset origin, const MonthTable* months = nullptr) {
    AirLayout frequency, above;
    RunRoseSection(column, 12, windows, 0, frequency, origin, FramedMonths(months));
    RunRoseSection(column, item, windows, 1, above, origin, FramedMonths(months));
    for (size_t k = 0; k < records.size(); ++k) {
        const auto i = static_cast<int32_t>(k);
        if (months && !months->filled[k]) continue;
        if (months) LabelRoseMonth(frequency, *months, i, origin);
        PlotRose(RoseShares(records[k]), frequency, windows[0], i, origin);
        PlotRose(RoseSharesAbove(records[k]), above, windows[1], i, origin);
        LabelRose(frequency, 0, records[k].total, i, origin, 0);
        LabelRose(frequency, 1, records[k].shares[kCalmIndex], i, origin, 1);
    }
}

double ItemThreshold(int32_t item) {
    ItemScales scales{};
    ScaleRowByItem(scales, 2);
    return item >= 1 && item <= kItemScaleCount ? scales[static_cast<size_t>(item - 1)].first : 0.0;
}

}  // namespace

int32_t BuildAirReport16(ListColumn* column, int32_t subMode) {
    if (!column) return 0;
    ListColumn& c = *column;
    if (subMode == 2 && !MonthTableFits(c)) return 0;
    const int32_t item = c.currentItem;
    const int32_t raw = RawFlag(item);
    const double threshold = ItemThreshold(item);
    LoadTermBands(c);
    // The shares above the threshold are percentages of a direction's hours:
    // their rose runs to 100.
    RoseWindows windows{};
    const int32_t percent[] = {13};
    MakeRoseWindows(c, percent, windows, 0);
    windows[1] = windows[0];
    windows[1].maximum = 100.0;
    windows[1].step = 100.0 / std::max(windows[1].ringCount, 1);
    AirLayout table;
    RunTableSection(c, item, table, {0, 0});
    std::vector<DirectionStats> records;
    switch (subMode) {
    case 0:
        records.push_back(ByDirection(c, raw, item, kHoursInBand, threshold));
        PutSpeedClassRow(records[0], table.areas, {0, 0}, kAboveThresholdRow, 0);
        DrawThresholdRoses(c, item, records, windows, {0, 0});
        break;
    case 1: {
        LayoutOffset at{0, 9};
        WalkAirTime(c, &at);
        CellPoint origin{0, 0};
        for (int32_t f = kHoursInBand; f <= kAllHours; ++f) {
            records.push_back(ByDirection(c, raw, item, f, threshold));
            PutSpeedClassRow(records.back(), table.areas, origin, kDirectionShareRow, 0);
            origin.y += 3;
            PutSpeedClassRow(records.back(), table.areas, origin, kAboveThresholdRow, 0);
            origin.y += 3;
        }
        DrawThresholdRoses(c, item, records, windows, {0, 0});
        break;
    }
    case 2: {
        MonthTable months = MonthRows(c, raw, item, kHoursInBand, threshold);
        records = months.rows;
        RunMonthTableFrame(c, months, table.areas[0], {0, 0});
        PutMonthCaptions(months, table.areas);
        for (size_t m = 0; m < records.size(); ++m)
            // Rows of months, not of speed classes: row 1 (the period's
            // second month) keeps its directions, where a class row 1
            // would write calm alone.
            if (months.filled[m])
                PutClassRow(records[m], table.areas, {0, 0}, kAboveThresholdRow, TableRow(months, m), false);
        EndListPage(c);
        records.pop_back();
        DrawThresholdRoses(c, item, records, windows, {0, 0}, &months);
        break;
    }
    default:
        break;
    }
    EndListPage(c);
    return 0;
}

}  // namespace tovrin

// What the period tab hands to the chart builders, and the rules it checks
// before a chart is drawn: the chart kinds, the GraphCondition record, the
// period limits, the two exclusion masks and how the tab's lists write into
// them. No widgets here; the tab (period_tab.h) reads its controls into these
// records and the exclusion table window (frmTermSet.h) edits the masks.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace ambrix {
class ChartCanvas;
}

namespace hollet {

// GraphKind: the period charts, indexing windows, menu entries and buttons.
inline constexpr int kDayGraph = 1;   // daily-mean change chart
inline constexpr int kDayWind = 2;    // daily-mean wind rose
inline constexpr int kTimeGraph = 3;  // hour-of-day change chart
inline constexpr int kTimeWind = 4;   // hour-of-day wind rose
inline constexpr int kWeekGraph = 5;  // weekday change chart
inline constexpr int kMixedWind = 6;  // a wind-rose window that nothing opens
inline constexpr int kGraphKinds = 6;

// The toolbar key of a kind 1 to 5, empty for any other.
QString GraphKindKey(int kind);
// The kind of a toolbar key, 0 for any other key.
int GraphKindOfKey(const QString& key);
// Kinds 2, 4 and 6 are wind roses (frmWind), the others change charts.
bool IsWindRoseKind(int kind);

// Series a chart takes at most, and the room the record has for them.
inline constexpr int kMaxGraphSeries = 5;
inline constexpr int kGraphSeriesRoom = 6;

struct GraphCondition {
    QDate StartDate;
    QDate EndDate;
    int16_t DataKind = 0;  // 0 速報値, 1 確報値, 2 確定値
    int32_t Count = 0;
    std::array<QString, kGraphSeriesRoom> Names;
    // Items[k]: item code of series k; Items[6 + k]: its station number.
    std::array<int16_t, 2 * kGraphSeriesRoom> Items{};
    // Position of series k's station in the tab's station list.
    std::array<int16_t, kGraphSeriesRoom> StaIdx{};
};

// One entry of the tab's station or item list as the builder of the record
// sees it: its text, its item data (station number or ItemNo) and its tick.
struct GraphListEntry {
    QString text;
    int data = 0;
    bool checked = false;
};

// Series modes of the change charts.
inline constexpr int kStationMode = 0;  // one item, several stations
inline constexpr int kItemMode = 1;     // one station, several items

// The unit text of an item for a unit column (0 the wind roses' column,
// 1 the change charts').
using ItemUnitFunction = std::function<QString(int itemNo, int unitFlag)>;

// What the chart's fixed labels show besides the period.
struct GraphLabels {
    bool stationCaptionShown = false;  // "Label2", the caption "測定局："
    QString stationName;               // "StaName"
    QString itemName;                  // "ItemName"
    QString itemUnit;                  // "ItemMark"
};

// Fills the series of the record (names, items, stations, count; at most
// kMaxGraphSeries, in list order) and the labels from the ticked entries in
// the given mode. False when the mode's single choice (the item in station
// mode, the station in item mode) has no tick: the record and labels are
// then untouched. Series beyond Count are cleared.
bool GraphSeriesBuild(int mode, const std::vector<GraphListEntry>& stations, const std::vector<GraphListEntry>& items,
                      int unitFlag, const ItemUnitFunction& unitOf, GraphCondition& condition, GraphLabels& labels);

// How many ticks a list may hold in a mode (stations, items).
int GraphTickLimit(int mode, bool stationList);

// The longest period of the daily-mean kinds 1 and 2, as end minus start.
inline constexpr int kDailyMeanMaxSpan = 31;
// The longest period of any chart, in days: the day list holds one entry
// and each mask 24 elements a day, and a chart's statistics run allocates
// by the day too, so a period is held to about ten years.
inline constexpr int kMaxPeriodDays = 3660;

enum class PeriodVerdict { Ok, Reversed, DailyMeanTooLong, TooLong, Unreadable };
// The period check of a chart kind; Unreadable when a date is invalid.
PeriodVerdict GraphPeriodCheck(int kind, const QDate& start, const QDate& end);
// The warning of a verdict (empty for Ok).
QString PeriodVerdictText(PeriodVerdict verdict);

// The exclusion masks of the period charts: element d x 24 + h for day
// index d and hour index h, -1 excluded and 0 included, with one spare
// element at the end. TimeMask serves kinds 1 and 2, DateMask 3, 4 and 5.
using ExclusionMask = std::vector<int16_t>;
inline constexpr int16_t kExcluded = -1;
inline constexpr int16_t kIncluded = 0;

struct PeriodMasks {
    // The period the masks were made for: its first day and its days.
    QDate start;
    int days = 0;
    ExclusionMask TimeMask = ExclusionMask(1, kIncluded);
    ExclusionMask DateMask = ExclusionMask(1, kIncluded);

    // New masks for a period, every hour included. A reversed period keeps
    // the masks as they are (and returns false).
    bool Reset(const QDate& first, int dayCount);
    // The mask of a table: 0 TimeMask, any other DateMask.
    ExclusionMask& Mask(int index) { return index == 0 ? TimeMask : DateMask; }
    const ExclusionMask& Mask(int index) const { return index == 0 ? TimeMask : DateMask; }
    // Days the mask of that table holds.
    int MaskDays(int index) const { return static_cast<int>((Mask(index).size() - 1) / 24); }
};

// The program's masks, read by the chart builders.
PeriodMasks& ChartMasks();

// Hour hour (0 to 23) of every day of the period into the mask: the checks
// of the hour list. Days beyond the mask are not written.
void HourExclusionSet(ExclusionMask& mask, int days, int hour, bool excluded);
// All 24 hours of day index day into the mask: the checks of the day list.
void DayExclusionSet(ExclusionMask& mask, int day, bool excluded);

// Every day from start to end as the day list shows it, "yyyy/mm/dd (aaa)"
// (at most kMaxPeriodDays); empty when the end lies before the start.
QStringList DayListTexts(const QDate& start, const QDate& end);

// The chart builder of a kind: it computes the statistics and draws them on
// the canvas of the kind's window. Installed by the chart modules; a kind
// without one gets only its fixed labels.
using ChartBuilder = std::function<void(ambrix::ChartCanvas& canvas, GraphCondition& condition)>;
void SetChartBuilder(int kind, ChartBuilder builder);
// Runs the builder of kind 1 to 5; false when the kind has none.
bool ChartBuild(int kind, ambrix::ChartCanvas& canvas, GraphCondition& condition);

}  // namespace hollet

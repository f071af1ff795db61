// The period charts' record, period rules and exclusion masks.
#include "graph_condition.h"

#include <algorithm>

#include "chart_texts.h"
#include "frmHollet.h"

namespace hollet {
namespace {

// Turns the period tab's selections into a chart request and holds two program-wide stores, the
// exclusion masks and the chart builders. GraphPeriodCheck judges the dates, GraphSeriesBuild
// fills the record and labels, and ChartBuild hands a record by reference to the builder installed
// for its kind. Both stores are function-local statics, created on first use, so they can be used
// from other static initialisers. The keys below stand at kind minus 1 and must keep the order of
// the kind constants.
const char* const kKindKeys[] = {"DayGraph", "DayWind", "TimeGraph", "TimeWind", "WeekGraph"};

// One slot more than there are kinds, so a kind indexes the array directly; slot 0 stays empty.
std::array<ChartBuilder, kGraphKinds + 1>& Builders() {
    static std::array<ChartBuilder, kGraphKinds + 1> builders;
    return builders;
}

// Runs to the end of the room, past the five usable series, so nothing of an earlier, longer
// selection remains behind the new ones.
void SeriesClear(GraphCondition& c, int from) {
    for (int k = from; k < kGraphSeriesRoom; ++k) {
        c.Names[k].clear();
        c.Items[k] = 0;
        c.Items[kGraphSeriesRoom + k] = 0;
        c.StaIdx[k] = 0;
    }
}

// Returns a pointer into the caller's list, valid only while that list is unchanged. Without a
// tick, position is not written.
const GraphListEntry* FirstChecked(const std::vector<GraphListEntry>& list, int* position) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].checked) {
            *position = static_cast<int>(i);
            return &list[i];
        }
    }
    return nullptr;
}

}  // namespace

QString GraphKindKey(int kind) {
    if (kind < kDayGraph || kind > kWeekGraph) return {};
    return QLatin1String(kKindKeys[kind - 1]);
}

int GraphKindOfKey(const QString& key) {
    for (int k = kDayGraph; k <= kWeekGraph; ++k)
        if (key == QLatin1String(kKindKeys[k - 1])) return k;
    return 0;
}

bool IsWindRoseKind(int kind) { return kind == kDayWind || kind == kTimeWind || kind == kMixedWind; }

int GraphTickLimit(int mode, bool stationList) {
    // The list that matches the mode's varying side gets the higher limit. In item mode the item
    // list gives true != false, so 5, and the station list true != true, so 1.
    const bool many = (mode == kItemMode) != stationList;
    return many ? kMaxGraphSeries : 1;
}

bool GraphSeriesBuild(int mode, const std::vector<GraphListEntry>& stations, const std::vector<GraphListEntry>& items,
                      int unitFlag, const ItemUnitFunction& unitOf, GraphCondition& condition, GraphLabels& labels) {
    // Calling an empty std::function throws, so a missing unit function is turned into an empty
    // unit here.
    auto unit = [&](int itemNo) { return unitOf ? unitOf(itemNo, unitFlag) : QString(); };
    int count = 0;
    if (mode == kItemMode) {
        int stationPos = 0;
        const GraphListEntry* station = FirstChecked(stations, &stationPos);
        // Leaving before the first write is what keeps the record and labels untouched on failure.
        if (station == nullptr) return false;
        labels = GraphLabels{true, station->text, {}, {}};
        for (const GraphListEntry& item : items) {
            // Ticks after the fifth are passed over without an error.
            if (!item.checked || count == kMaxGraphSeries) continue;
            condition.Names[count] = item.text + QLatin1Char(' ') + unit(item.data);
            condition.Items[count] = static_cast<int16_t>(item.data);
            // Station numbers fill the second half of Items: series 1 has its item at 1 and its
            // station at 6 + 1 = 7.
            condition.Items[kGraphSeriesRoom + count] = static_cast<int16_t>(station->data);
            condition.StaIdx[count] = static_cast<int16_t>(stationPos);
            ++count;
        }
    } else {
        int itemPos = 0;
        const GraphListEntry* item = FirstChecked(items, &itemPos);
        if (item == nullptr) return false;
        labels = GraphLabels{false, {}, item->text, unit(item->data)};
        for (size_t i = 0; i < stations.size(); ++i) {
            const GraphListEntry& station = stations[i];
            if (!station.checked || count == kMaxGraphSeries) continue;
            condition.Names[count] = station.text;
            condition.Items[count] = static_cast<int16_t>(item->data);
            condition.Items[kGraphSeriesRoom + count] = static_cast<int16_t>(station.data);
            // The position counts unticked entries too: ticks at 1 and 4 give 1 and 4, not 0 and
            // 1.
            condition.StaIdx[count] = static_cast<int16_t>(i);
            ++count;
        }
    }
    // With the single choice made but nothing ticked in the other list, Count is 0 and the result
    // is still true.
    condition.Count = count;
    SeriesClear(condition, count);
    return true;
}

PeriodVerdict GraphPeriodCheck(int kind, const QDate& start, const QDate& end) {
    if (!start.isValid() || !end.isValid()) return PeriodVerdict::Unreadable;
    const qint64 span = start.daysTo(end);
    if (span < 0) return PeriodVerdict::Reversed;
    // The span is one less than the number of days: 1 April to 2 May is 31 and passes as 32 days.
    // This test precedes the general limit, so a very long daily-mean period gets the narrower
    // verdict.
    if ((kind == kDayGraph || kind == kDayWind) && span > kDailyMeanMaxSpan) return PeriodVerdict::DailyMeanTooLong;
    if (span + 1 > kMaxPeriodDays) return PeriodVerdict::TooLong;
    return PeriodVerdict::Ok;
}

QString PeriodVerdictText(PeriodVerdict verdict) {
    switch (verdict) {
    case PeriodVerdict::Ok:
        return {};
    case PeriodVerdict::Reversed:
        return text::kPeriodReversed;
    case PeriodVerdict::DailyMeanTooLong:
        return text::kDailyMeanTooLong;
    case PeriodVerdict::TooLong:
        return text::kPeriodTooLong;
    case PeriodVerdict::Unreadable:
        return text::kPeriodUnreadable;
    }
    return {};
}

bool PeriodMasks::Reset(const QDate& first, int dayCount) {
    // Zero days is accepted and leaves one element in each mask; only a negative count is refused,
    // before anything changes.
    if (dayCount < 0) return false;
    // A period beyond the longest a chart accepts gets no exclusions: no
    // chart can be drawn for it, and the masks would only hold memory.
    const int held = std::min(dayCount, kMaxPeriodDays);
    start = first;
    days = held;
    // Both masks get the same size, 73 for three days. MaskDays relies on the extra element: (73 -
    // 1) / 24 = 3, and an empty period gives 0 instead of wrapping below zero.
    TimeMask.assign(static_cast<size_t>(held) * 24 + 1, kIncluded);
    DateMask.assign(static_cast<size_t>(held) * 24 + 1, kIncluded);
    return true;
}

PeriodMasks& ChartMasks() {
    static PeriodMasks masks;
    return masks;
}

void HourExclusionSet(ExclusionMask& mask, int days, int hour, bool excluded) {
    if (hour < 0 || hour > 23) return;
    const int16_t v = excluded ? kExcluded : kIncluded;
    for (int d = 0; d < days; ++d) {
        const size_t i = static_cast<size_t>(d) * 24 + hour;
        // In a three-day mask, day index 3 at hour 0 gives 72, and 72 + 1 >= 73 stops before the
        // spare element.
        if (i + 1 >= mask.size()) break;  // the last element belongs to no hour
        mask[i] = v;
    }
}

void DayExclusionSet(ExclusionMask& mask, int day, bool excluded) {
    if (day < 0) return;
    const int16_t v = excluded ? kExcluded : kIncluded;
    for (int h = 0; h < 24; ++h) {
        const size_t i = static_cast<size_t>(day) * 24 + h;
        if (i + 1 >= mask.size()) return;
        mask[i] = v;
    }
}

QStringList DayListTexts(const QDate& start, const QDate& end) {
    QStringList texts;
    if (!start.isValid() || !end.isValid()) return texts;
    const qint64 days = start.daysTo(end) + 1;
    // Both ends count, so an end one day before the start gives 0 and an empty list.
    if (days <= 0) return texts;
    const qint64 held = std::min<qint64>(days, kMaxPeriodDays);
    texts.reserve(static_cast<int>(held));
    for (qint64 d = 0; d < held; ++d) texts.append(DayLabelText(start.addDays(d)));
    return texts;
}

void SetChartBuilder(int kind, ChartBuilder builder) {
    // Installing an empty function removes the kind's builder.
    if (kind < 1 || kind > kGraphKinds) return;
    Builders()[kind] = std::move(builder);
}

bool ChartBuild(int kind, ambrix::ChartCanvas& canvas, GraphCondition& condition) {
    // Kind 6 has a slot in the table but is turned away here, so a builder set for it is not run.
    if (kind < kDayGraph || kind > kWeekGraph) return false;
    const ChartBuilder& builder = Builders()[kind];
    if (!builder) return false;
    builder(canvas, condition);
    return true;
}

}  // namespace hollet

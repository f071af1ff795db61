// Report 3 of the air reports: tables of daily values. Sub-mode 1 puts up
// to seven items of one station side by side, one row per day, a page (or
// a page of each six items) per month of the period; sub-mode 2 a year of one item and station as twelve month
// columns of day rows (pass 0 the first value of each day, pass 1 the
// second); sub-mode 3 one item with the stations side by side, one row per
// day of a period of at most 31 days. The cells of one day are PutDayCells,
// the marks over the daily limits MarkDayExceedance.
//
// A layout that lacks the section of an item (sub-mode 2: of both its
// tables) is told through the host's message ("Section Not Found :") and
// the item is left out.
//
// Layout sections (code 0 of layout 0 unless said):
//   sub-mode 1  frame 0 (1 for a free period); per item code 1, number =
//               item: area 0 its x step, 1 the statistics area, 2- the day
//               cells, 6- the summary cell list (under the day rows)
//   sub-mode 2  number = item (pass 0) or item + 20 (pass 1): area 0 the x
//               step of a month, 1 the statistics area, 2- the day cells,
//               6- the month's summary cell list (rows fixed on the page),
//               20 the month's number over its column (format and place)
//   sub-mode 3  number = item: area 0 the statistics area, 1- the day
//               cells (area 2 also centres the station's name; a layout
//               that shows one value a day gives it no statistic), 4 the
//               header repetitions (x step, y count, text the y of the
//               repeated headers), 5- the summary cell list, 20 where the
//               note on a period longer than 31 days goes; code 1,
//               number = item: the header repeated per station
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "air/air_report_frame.h"
#include "draw/table_cells.h"
#include "job/layout_records.h"
#include "stats/stat_record.h"

namespace tovrin {

struct ListColumn;

// Sub-mode 3 keeps one record per day for each slot: a page of stations
// side by side holds at most this many days.
inline constexpr int32_t kDayRowsMax = 31;
// Sub-mode 1 fills seven item slots a page; six of them advance the list.
inline constexpr int32_t kDayColumnSlots = 7;
inline constexpr int32_t kDayColumnStep = 6;
// The area of a month's number (sub-mode 2) and of the note on a period
// longer than the table (sub-mode 3).
inline constexpr int32_t kMonthCaptionArea = 20;
inline constexpr int32_t kDayTableNoteArea = 20;

// The records of one item's day walk: per slot a day record (or, with
// indexed days, one per day of the page) and a period record; slot 3 keeps
// the 24 hours of the day over the whole walk. For wind speed (item 12)
// slot 1 is the period record itself, which the tally keeps over the days.
struct DayRecordSet {
    std::array<std::array<StatRecord, kDayRowsMax>, kStatSlots> days{};
    std::array<StatRecord, kStatSlots> period{};
    std::array<StatRecord, 24> hours{};
    int32_t dayCount = 1;  // records per slot in use: 1, or the days of an indexed walk
    bool wind = false;

    void Init(int32_t perSlot, bool windSpeed);
    void InitDays();
    // The context's slots point at the day records (index 0).
    void AttachDays(StatContext& context);
    // Adds every day record into its period record.
    void MergeDays();
    void AttachPeriod(StatContext& context);
};

// The cells of day i (the record index of the day in the context's slots)
// from areas 0 on, placed at origin + area:
//  - item 12: four values by the codes of areas 0-3, each in its area's
//    format; a most frequent direction of calm (17) is written as -888; a
//    short day puts "(    )" 1.0 left of each value (page orientation 0)
//    or "(        )" 1.0 left of area 0 (orientation 1);
//  - extra count 0: the values of areas 0 and 1 in the item's display
//    format, the first unless cell mode is 2, the second unless cell mode
//    is 1; a short day (1 to minimumHours - 1 valid hours in slot 0) puts
//    "(      )" 2.0 left of area 0 unless cell mode is 2;
//  - extra count n: three values of areas 0-2 in the item's format; a day
//    short by the valid hours of slot 5 puts "(      )" 2.0 left of each of
//    the first n areas.
// Values are picked in real units. Returns 0.
int32_t PutDayCells(StatContext& context, std::span<const FmtArea> areas, CellPoint origin, int32_t day, int32_t item,
                    int32_t cellMode, int32_t extraCount, int32_t minimumHours);

// Marks the daily value that area 0's codes pick for day i behind its
// cell, over the width of the item's display format, by the slot-1 mode
// and the daily limits. Visibility, humidity, ozone, oxidant and
// temperature-like items (7, 8, 9, 10, 19) are never marked.
void MarkDayExceedance(StatContext& context, std::span<const FmtArea> areas, CellPoint origin, int32_t day,
                       int32_t item);

// Sub-mode 1: one item of the column in a slot at origin; day rows from the
// period start with the empty row before each Sunday, the period summary
// at (origin x, offset y). Areas are those of the item's section.
void FillStationDayColumn(ListColumn& column, int32_t item, const AirLayout& layout, LayoutOffset origin,
                          LayoutOffset offset, int32_t option0);
// Sub-mode 2: twelve months from the column's start month side by side.
void FillMonthDayTable(ListColumn& column, int32_t item, int32_t pass, const AirLayout& layout);
// Sub-mode 3: the rows of one station from origin; 0 and nothing written
// when the station has no valid hour in the period's first kDayRowsMax
// days, else 1.
int32_t FillStationDayRows(ListColumn& column, int32_t item, const AirLayout& layout, LayoutOffset origin);

// The builder: sub-modes 1, 2 and 3; option0 not 0 marks daily values over
// the limits in sub-mode 1. Other sub-modes draw nothing. Returns 0.
int32_t BuildAirReport3(std::span<ListColumn> columns, int32_t count, int32_t option0, int32_t subMode);

}  // namespace tovrin

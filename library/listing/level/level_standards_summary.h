// Level report kind 105: one page that sums up, for every station of the
// report, how its levels stand against the noise, vibration and
// low-frequency standards over the period: days with a daily mean, valid
// hours and the hours (and days) above each standard. The noise weather
// filters do not apply to this page.
//
// Each standard is a variant of a category (SetLevelColumnKind): its
// section of the time and limit tables, the station's class word of that
// standard and the item the standard is judged on. A station whose
// standard has no limit shows section 0/0 of the layout in every cell of
// that standard in place of figures.
//
// Layout (file 0, code c / number n as "c/n"): 0/1 the page frame, whose
// area 0 gives the origin of the right half (x first code, y second code);
// 0/2 a block frame; 1/1, 2/1, 3/1 the noise, vibration and low-frequency
// blocks, whose areas 1 onward are the cells of the first station and area
// 0's first code the step to the next station (its second code, in 1/1 and
// 3/1, the y of the lower half); 1/2 to 1/4, 2/2 to 2/4 and 3/2 the
// captions of each standard, run once with a station the standard applies
// to; 1/12, 2/12 and 3/12 a station's limits of the block's first
// standard, run in each such station's column with that station (stations
// differ in their limits); 4/1 the notes' head, 4/2 to 4/5 the head of a
// standard's band limits and 4/12 to 4/15 a row of them, run for each
// station the standard applies to, 4/6 the closing notes; 0/0 the mark of
// a standard without limit.
#pragma once

#include <cstdint>
#include <span>

#include "job/layout_records.h"
#include "list_column.h"

namespace tovrin {

// The standards (category, variant) a column can be prepared for.
inline constexpr int32_t kNoiseVariants = 3;
inline constexpr int32_t kVibrationVariants = 3;
inline constexpr int32_t kLowFrequencyVariants = 1;

// Prepares the column for one standard: section number = variant, the
// category, the standard's class pair in the category's class words, bands
// and limits loaded, the evaluation window 0 to 23 and the standard's item:
//   noise 0       (environmental standard, request limit)   38 Leq
//   noise 1       (-1, regulation standard 1)              36 Lmax
//   noise 2       (-1, regulation standard 2)              31 L5
//   vibration 0   (-1, request limit), band 0's limit 2 55 532
//                 (when the station has a request-limit class)
//   vibration 1   (-1, regulation standard 1)             536
//   vibration 2   (-1, regulation standard 2)             532
//   low-freq. 0   (-1, management target)                 331
// Any other combination loads the tables as the column stands and leaves
// the item as it was. A column without a station record gets -1 class
// words (no limits). Always 0.
int32_t SetLevelColumnKind(ListColumn& column, int32_t category, int32_t variant);

// The figures of one station for one standard, in the order of the block's
// cells from the variant's first cell; -999 where nothing was counted.
// hasLimit is false when the standard's limit is missing for the station
// (band 0's limit 1 for noise variant 0, else its limit 2, negative).
struct StandardFigures {
    int32_t firstCell = 0;
    int32_t count = 0;
    double values[6] = {};
    bool hasLimit = false;
};
StandardFigures StandardFiguresOf(ListColumn& column, int32_t category, int32_t variant);

// The page for columns 0 to count - 1. Always 0.
int32_t BuildLevelReport105(std::span<ListColumn> columns, int32_t count);

// The three blocks and the notes, at origin, into the block's areas. Always 0.
int32_t LevelSummaryNoise(std::span<const FmtArea> areas, std::span<ListColumn> columns, LayoutOffset origin);
int32_t LevelSummaryVibration(std::span<const FmtArea> areas, std::span<ListColumn> columns, LayoutOffset origin);
int32_t LevelSummaryLowFrequency(std::span<const FmtArea> areas, std::span<ListColumn> columns, LayoutOffset origin);
int32_t LevelSummaryCaptions(std::span<const FmtArea> areas, std::span<ListColumn> columns, LayoutOffset origin);

}  // namespace tovrin

// Picking one statistic out of a StatContext by the (slot, kind) address
// that a layout cell carries: the record values of slots 0 to 9 and the
// context's own counters and limits (slot -1).
#pragma once

#include <cstdint>

#include "stats/stat_record.h"

namespace tovrin {

// Statistic kinds of a slot's record.
enum StatKind : int32_t {
    kStatCount = 0,
    kStatSum = 1,
    kStatMean = 2,
    kStatMax = 3,
    kStatMin = 4,
    kStatMaxTime = 5,
    kStatMinTime = 6,
    kStatMaxSum = 7,
    kStatMinSum = 8,
    kStatHighestHourMean = 21,
    kStatHighestHour = 22,
    kStatLowestHourMean = 23,
    kStatLowestHour = 24,
};

// The statistic at address (slot, kind) of record index; -999.0 when there
// is none, and 0.0 for the counts of an empty record. Sums and means go
// through decibels for item 38 when powerFlag is set, else for scaleItem;
// with scaleItem not 0 the value kinds come in display units (times
// data_castA (scaleItem)). Kinds 21 to 24 store each hour record's mean in
// its total on the way. Slot -2 (the NO2 share) belongs to the summary rows
// and gives -999.0 here.
double PickStatValue(StatContext* context, const int32_t address[2], int32_t recordIndex, int32_t powerFlag,
                     int32_t scaleItem);

}  // namespace tovrin

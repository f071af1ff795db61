// The standard and limit values of road.tbt: the block tables of its header
// lines, the limit rows of an area class loaded into a request, and the four
// limits of an item.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "list_column.h"

namespace tovrin {

// Block numbers of one section: the one used in mode 0 and in mode 1. -1
// where the header gives none.
struct RoadBlockPair {
    int32_t mode0 = -1;
    int32_t mode1 = -1;
};

// Lines 3, 4 and 5 of road.tbt: one pair per section of noise (at most 4),
// vibration (6) and low-frequency sound (1).
struct RoadHeader {
    std::array<RoadBlockPair, 4> noise;
    std::array<RoadBlockPair, 6> vibration;
    std::array<RoadBlockPair, 1> lowFrequency;
};

RoadHeader ReadRoadHeader();

// A listing job reads road.tbt once: while a hold lives, the table read
// first is kept and every later look at it (each page's header tables and
// limit rows) takes the kept lines. A table that could not be read is not
// kept, so the next look tries (and announces) it again. Holds do not nest:
// the library runs one job at a time.
class RoadTableHold {
public:
    RoadTableHold();
    ~RoadTableHold();
    RoadTableHold(const RoadTableHold&) = delete;
    RoadTableHold& operator=(const RoadTableHold&) = delete;
};

// Loads one limit row into the request's limit pairs (the second value of
// each pair in mode 1, the first in mode 0; -999 = no limit) and stores the
// sub-block's row count, value count (as the request's count, at most 4)
// and id. subBlock 0 takes the block's first sub-block. The area name (the
// text for "none" when no row is found) goes to areaName when it is not null
// (CP932).
// 0 when a row was found, -1 when not.
int32_t LoadRoadLimitRow(ListColumn& request, int32_t mode, int32_t subBlock, std::string* areaName);

// The limits of the request's area class: mode 1, first sub-block.
void LoadRoadLimits(ListColumn& request);

// The four limits of an item in display units (divided by the item's scale),
// -1.0 where there is none.
void GetItemLimits(ListColumn& request, int32_t item, double out[4]);

}  // namespace tovrin

// The item list "ItemNo.txt" of the work folder (written outside the
// system): the item groups the installation has, and the item numbers and
// names. Held for the whole run.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace ambrix {

inline constexpr int kItemGroupFlags = 11;  // groups 0 to 10
// More items than any data file may hold are not read.
inline constexpr int kMaxItemNoCount = 1000;

struct ItemNoList {
    int count = 0;
    // Non-zero: the group (0 air and weather, 1 noise, 2 vibration,
    // 3 low-frequency sound, 4 water, ...) is present.
    std::array<int, kItemGroupFlags> groupFlags{};
    std::vector<int> numbers;  // entries 0 to count - 1 used
    QStringList names;         // entries 0 to count - 1 used
};

ItemNoList& ItemNos();

// Reads "ItemNo.txt" of the current job's work folder into ItemNos():
// line 1 the count (clamped to 0..kMaxItemNoCount), line 2 one digit per
// item group, a heading, the numbers, a heading, the names (taken whole).
// A missing or short file, or a second line longer than 11 characters, ends
// the reading silently; what was read stays. A missing file leaves count 0
// and every group absent.
void ItemNoRead();

}  // namespace ambrix

// Reading the item list.
#include "item_list.h"

#include <algorithm>
#include <cmath>

#include "default_job.h"
#include "file_utils.h"
#include "sequential_file.h"

namespace ambrix {
namespace {

// Reads the current job's item list from a text file into one shared list, line by line: count,
// group flags, numbers, names. WholeValue rounds and then clamps while still in double, because
// casting a value outside the int range is undefined.
int WholeValue(const QString& line) {
    double v = std::nearbyint(LeadingValue(line));
    return static_cast<int>(std::clamp(v, -2147483648.0, 2147483647.0));
}

}  // namespace

ItemNoList& ItemNos() {
    static ItemNoList list;
    return list;
}

void ItemNoRead() {
    ItemNoList& list = ItemNos();
    // Reset first, so each early return leaves only what this reading found, nothing of an earlier
    // job.
    list = ItemNoList();
    if (CurrentJob().workFolder.isEmpty()) return;
    const auto lines = ReadTextLines(ResolvePath(CurrentJob().workFolder + QStringLiteral("ItemNo.txt")));
    if (!lines || lines->isEmpty()) return;

    const int n = std::clamp(WholeValue(lines->at(0)), 0, kMaxItemNoCount);
    list.count = n;
    // One entry more than the count; the loops below leave the last one at 0 or empty.
    list.numbers.assign(static_cast<size_t>(n) + 1, 0);
    list.names = QStringList(n + 1);
    if (lines->size() < 2) return;

    const QString& groups = lines->at(1);
    for (qsizetype k = 0; k < groups.size(); ++k) {
        if (k >= kItemGroupFlags) return;  // a longer line ends the reading
        const QChar c = groups[k];
        list.groupFlags[static_cast<size_t>(k)] = c.isDigit() ? c.digitValue() : 0;
    }

    // Line 3 is a heading; the numbers follow, then a heading and the names.
    qsizetype line = 3;
    for (int i = 0; i < n; ++i, ++line) {
        if (line >= lines->size()) return;
        list.numbers[static_cast<size_t>(i)] = WholeValue(lines->at(line));
    }
    // Skips the heading before the names: with n = 2, numbers are at indexes 3 and 4, names at 6
    // and 7.
    ++line;
    for (int i = 0; i < n; ++i, ++line) {
        if (line >= lines->size()) return;
        list.names[i] = lines->at(line);
    }
}

}  // namespace ambrix

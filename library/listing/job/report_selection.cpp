// Selection rules of report definitions: how a selection node turns the
// report's condition values into a position or a value, the report's item
// list, and the value axis's reference table. Every position into the
// condition values and the lists is checked; what lies outside reads as
// none (-1).
#include <algorithm>
#include <cstdint>

#include "job/report_definition.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

// A definition can make nodes refer to each other, or to themselves; the
// nesting is held to the node table's size and the whole resolution to a
// number of steps that no sound definition comes near.
constexpr int32_t kMaxResolveSteps = 4096;
// The last place stays -1 so that readers find the end of a full list.
constexpr int32_t kMaxReportItemCount = kReportItems - 1;
// Stands in for a quotient whose denominator is 0.
constexpr double kNoValue = -999.0;

// One object serves one resolution with its nested ones. It only views the tables and values, so
// both must outlive it.
struct Resolver {
    const ScwTables& t;
    std::span<const int32_t> v;
    // Counts calls over all branches, where the depth limits only a single line of nesting. It has
    // to be 0 at the start of a resolution.
    int32_t steps = 0;

    // Positions are 64 bits wide so that an offset plus an occurrence from the file cannot wrap
    // round into the valid range.
    bool HasValue(int64_t i) const { return i >= 0 && i < static_cast<int64_t>(v.size()); }
    int32_t Flag(int64_t i) const { return HasValue(i) ? v[static_cast<size_t>(i)] : 0; }
    // Checks the range before narrowing; otherwise a large position could turn into a small valid
    // one.
    int32_t At(int64_t list, int64_t p) const {
        if (list < INT32_MIN || list > INT32_MAX || p < INT32_MIN || p > INT32_MAX) return -1;
        return t.IntAt(static_cast<int32_t>(list), static_cast<int32_t>(p));
    }

    // The node number is held against the table's size, not the number of nodes read, so an unset
    // node is looked at and ends in the default branch.
    int32_t Resolve(int32_t node, int32_t o, bool mapped, int32_t depth) {
        if (node < 0 || node >= kSelectionNodes || depth > kSelectionNodes || ++steps > kMaxResolveSteps) return -1;
        const SelectionNode& n = t.nodes[node];
        switch (n.kind) {
        case 1: return NthFlagged(n, o, mapped);
        case 2: return FirstFlagged(n, o, mapped, depth);
        case 4: {
            int64_t i = static_cast<int64_t>(n.offset) + o;
            // Flag gives 0 for a place outside, which here would look like a real value, hence the
            // separate check.
            return HasValue(i) ? Flag(i) : -1;
        }
        case 5: return Flag(static_cast<int64_t>(n.offset) + o) == 1 ? 1 : -1;
        default: return -1;
        }
    }

    int32_t NthFlagged(const SelectionNode& n, int32_t o, bool mapped) const {
        if (n.count == 0) return -1;
        int32_t p = 0;
        if (n.count > 0) {
            // Only -1 is taken as the first occurrence; other negative numbers match no flag and
            // end as none.
            int32_t want = o == -1 ? 0 : o;
            p = -1;
            for (int32_t i = 0, seen = 0; i < n.count; ++i) {
                if (Flag(static_cast<int64_t>(n.offset) + i) != 1) continue;
                // Compared before counting, so occurrences start at 0: flags 0, 1, 1 with
                // occurrence 1 give position 2.
                if (seen++ == want) {
                    p = i;
                    break;
                }
            }
            if (p < 0) return -1;
        }
        return !mapped || n.list < 0 ? p : t.IntAt(n.list, p);
    }

    int32_t FirstFlagged(const SelectionNode& n, int32_t o, bool mapped, int32_t depth) {
        int32_t p = 0;
        bool none = n.count == 0;
        if (n.count > 0) {
            // When nothing is flagged the position stays at the count. Sub-kinds 2 and 3 go on
            // with it, so a list with one value more than the count can supply an entry for that
            // case.
            p = n.count;
            for (int32_t i = 0; i < n.count; ++i)
                if (Flag(static_cast<int64_t>(n.offset) + i) == 1) {
                    p = i;
                    break;
                }
            none = p == n.count;
        }
        // Past this line mapped is true, which the chain in sub-kind 3 relies on when it negates
        // it.
        if (!mapped || n.list < 0) return none ? -1 : p;
        switch (n.subKind) {
        case 1: return none ? -1 : t.IntAt(n.list, p);
        case 2: {
            int32_t q = Resolve(n.nested, o, mapped, depth + 1);
            return At(t.IntAt(n.list, p), q);
        }
        case 3: {
            // A chain of lists: each step's list names the node of the next
            // selection in its first value and the next list after it.
            int32_t list = n.list;
            int32_t result = -1;
            // A nested value of 0 or less makes no step and leaves the result at -1.
            int32_t stepCount = std::min(n.nested, kSelectionNodes);
            for (int32_t s = 0; s < stepCount; ++s) {
                int32_t next = t.IntAt(list, 0);
                // Place 0 holds the node, so position p is found one place further on.
                int32_t m = At(list, static_cast<int64_t>(p) + 1);
                result = At(m, Resolve(next, o, mapped, depth + 1));
                // The same node is resolved twice: mapped for the result of this step, and
                // unmapped for the position from which the next step starts. Nested chains
                // therefore multiply quickly, which is what the step limit is for.
                p = Resolve(next, o, !mapped, depth + 1);
                list = m;
            }
            return result;
        }
        default: return -1;
        }
    }
};

// The scale factor of item i of the report's item list, 1.0 past its end.
double ItemScale(std::span<const int32_t> items, size_t i) {
    // Looks at the places from the start, because a -1 before item i already ends the list, even
    // if an item follows it.
    for (size_t k = 0; k <= i; ++k)
        if (k >= items.size() || items[k] == -1) return 1.0;
    return data_cast2A(items[i]);
}

// The scale divides both results: value 400, divisor 2 and scale 10 give 40 and 400 / 20 = 20. A
// divisor of 0 affects only the second, a scale of 0 both.
AxisValueRecord MakeRecord(int32_t divisor, double reference, double value, double scale) {
    AxisValueRecord r;
    r.divisor = divisor;
    r.reference = reference;
    r.value = scale != 0.0 ? value / scale : kNoValue;
    double d = static_cast<double>(divisor) * scale;
    r.valuePerDivisor = d != 0.0 ? value / d : kNoValue;
    return r;
}

}  // namespace

// With mapped false the result of a flag node is a position; with mapped true it is looked up in
// the node's list. Each call starts with a fresh step count.
int32_t ResolveSelection(int32_t node, const ScwTables& tables, int32_t occurrence, std::span<const int32_t> values,
                         bool mapped) {
    Resolver r{tables, values};
    return r.Resolve(node, occurrence, mapped, 0);
}

int32_t ReadItemSelection(std::span<int32_t, kReportItems> items, std::span<const int32_t> values,
                          const ScwTables& tables, const SelectionAxis& axis) {
    // Cleared first, so the early returns below leave a properly ended list.
    std::fill(items.begin(), items.end(), -1);
    int32_t count = 0;
    auto push = [&](int32_t item) {
        if (count < kMaxReportItemCount) items[static_cast<size_t>(count++)] = item;
    };
    const ListJobState& job = ListJob();
    if (job.useCalc) {
        // The caller's numbers are taken as they are, without the skipping of 0 and -1 that
        // applies to flagged items.
        for (int32_t i = 0; i < job.calcItemCount && job.calcItemNumbers; ++i) push(job.calcItemNumbers[i]);
        return count;
    }
    if (axis.kind < 1) {
        for (int32_t item : tables.IntList(axis.second)) push(item);
        return count;
    }
    if (axis.second < 0 || axis.second >= kSelectionNodes) return 0;
    const SelectionNode& node = tables.nodes[axis.second];
    std::span<const int32_t> list = tables.IntList(node.list);
    // Asks for one occurrence after another. The position is taken unmapped so that it can be
    // checked against the list's length before use.
    for (int32_t o = 0; o < node.count; ++o) {
        int32_t p = ResolveSelection(axis.second, tables, o, values, false);
        if (p < 0 || static_cast<size_t>(p) >= list.size()) continue;
        int32_t item = list[static_cast<size_t>(p)];
        if (item != 0 && item != -1) push(item);
    }
    int32_t variant = axis.kind % 10;
    if (variant == 1 || variant == 2) {
        // Room is kept for the list's last value after the entries.
        int32_t entries = std::min(axis.kind / 10, kMaxReportItemCount - 1);
        // Variant 1 always sets the count to the number of entries, even upwards. Three items with
        // four entries leave place 3 at -1 and put the last value at place 4.
        if (variant == 1 || count > entries) {
            for (int32_t i = entries; i < count; ++i) items[static_cast<size_t>(i)] = -1;
            count = entries;
        }
        // The count is at most 18 here, so the closing -1 is not overwritten.
        if (!list.empty()) items[static_cast<size_t>(count++)] = list.back();
    }
    return count;
}

int32_t ResolveAxisValues(std::span<AxisValueRecord, kAxisValueRecords> table, std::span<const int32_t> items,
                          std::span<const int32_t> values, const ScwTables& tables, const SelectionAxis& axis) {
    std::fill(table.begin(), table.end(), AxisValueRecord{});
    // The remainder of a negative kind is not positive in C++, so such a kind falls out at the
    // next line.
    int32_t code = axis.kind % 100;
    if (code < 10 || code > 14) return 0;
    const int32_t variant = code - 10;
    const bool scaled = variant == 0 || variant == 3 || variant == 4;
    std::span<const int32_t> L = tables.IntList(axis.second);
    const int64_t size = static_cast<int64_t>(L.size());
    auto scale = [&](int64_t i) { return scaled ? ItemScale(items, static_cast<size_t>(i)) : 1.0; };
    Resolver r{tables, values};
    auto resolve = [&](int32_t node, int32_t o, bool mapped) {
        // Gives each record its own step budget, so a costly record does not use up that of the
        // ones after it.
        r.steps = 0;
        return r.Resolve(node, o, mapped, 0);
    };

    int64_t records = 0;
    if (variant == 0) {
        if (size < 1) return 0;
        // The announced number is only an upper limit; the triples that are really there and the
        // size of the table limit it further.
        records = std::min<int64_t>({std::max(L[0], 0), (size - 1) / 3, kAxisValueRecords});
        for (int64_t i = 0; i < records; ++i) {
            const int32_t* w = &L[static_cast<size_t>(1 + 3 * i)];
            table[static_cast<size_t>(i)] = MakeRecord(w[0], w[2], w[1], scale(i));
        }
        return static_cast<int32_t>(records);
    }

    const int64_t head = variant == 1 || variant == 3 ? 4 : 2;
    if (size < head) return 0;
    // This position is shared by the records: it picks the divisor, and depending on the variant
    // also references and values.
    const int32_t s = resolve(L[0], 0, false);
    const int32_t divisor = tables.IntAt(L[1], s);
    if (variant == 1 || variant == 3) {
        const double reference = L[2] == -1 ? 0.0 : tables.IntAt(L[2], s);
        const int64_t c = L[3];
        // Also keeps c + 1 above 0 for the division and the two deciding words inside their
        // record.
        if (c < 1) return 0;
        records = std::min<int64_t>((size - 4) / (c + 1), kAxisValueRecords);
        for (int64_t i = 0; i < records; ++i) {
            // Of the record's c + 1 words the last two decide: a node and a
            // list (-1 for the node's own position or mapped value).
            const int64_t base = 4 + i * (c + 1);
            const int32_t node = L[static_cast<size_t>(base + c - 1)];
            const int32_t list = L[static_cast<size_t>(base + c)];
            // The record number serves as the occurrence, so a node of kind 4 reads the next
            // condition value for each record.
            const int32_t j = resolve(node, static_cast<int32_t>(i), list == -1);
            const int32_t value = list == -1 ? j : tables.IntAt(list, j);
            table[static_cast<size_t>(i)] = MakeRecord(divisor, reference, value, scale(i));
        }
        return static_cast<int32_t>(records);
    }

    records = std::min<int64_t>((size - 2) / 3, kAxisValueRecords);
    for (int64_t i = 0; i < records; ++i) {
        const int32_t* w = &L[static_cast<size_t>(2 + 3 * i)];
        const int32_t j = w[0] != -1 ? resolve(w[0], static_cast<int32_t>(i), false) : 0;
        // The position found by the triple's node moves the list number, not the place in the
        // list: 1 with j = 1 reads list 2 at s. A -1 takes s itself.
        const int32_t value = w[1] == -1 ? s : r.At(static_cast<int64_t>(w[1]) + j, s);
        const int32_t reference = w[2] == -1 ? s : r.At(static_cast<int64_t>(w[2]) + j, s);
        table[static_cast<size_t>(i)] = MakeRecord(divisor, reference, value, scale(i));
    }
    return static_cast<int32_t>(records);
}

}  // namespace tovrin

// Report set-up: reading a report's definition for one period type and
// pass, filling its columns and preparing its loop levels. The page
// sequencer that then steps the levels is in page_sequencer.cpp.
#include "job/report_setup.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "dates.h"
#include "host.h"
#include "numbers.h"

namespace tovrin {
namespace {

// Turns one report definition into ready columns and loop levels, in a fixed order. The definition
// is read in two steps, then a first walk over the selection axes settles the items and the
// station set, because the columns are built from that set. A second walk, once per column, hands
// each one its pointers and class words and may switch on the limit level. Last, each active level
// gets its count and flags, partly from the first column. Columns and levels mostly point into the
// report, so it must stay in place while they are used, and item runs go to the work table of the
// shared job state.
constexpr int32_t kNoLimit = -999;
// A report cannot sensibly run more passes than it has condition values to
// flag them with; a definition asking for more is held to that.
constexpr int32_t kMaxPasses = kConditionValues;
// The level reports' measurement points per station.
constexpr int32_t kMaxNoisePoints = 3;

// Returned by NodeAt for a node number outside the table, so callers can read offset, count and
// list without a range check of their own.
const SelectionNode kNoNode{0, 0, 0, 0, 0, -1, 0};

// The number is 64 bits wide, so kinds, list entries and `second` values can be passed as they
// are. The reference points into t or at kNoNode, and must not be kept after the tables are gone.
const SelectionNode& NodeAt(const ScwTables& t, int64_t k) {
    return k >= 0 && k < kSelectionNodes ? t.nodes[k] : kNoNode;
}

// An index outside the block reads as 0, which callers treat like a flag that is off. Callers add
// offset and position in 64 bits, so a huge offset cannot wrap round into the range.
int32_t ValueAt(const ListReport& report, int64_t i) {
    return i >= 0 && i < kConditionValues ? report.condition.values[i] : 0;
}

// The condition values from offset on, as a flag or value reference.
void PointAtValues(const ListReport& report, int64_t offset, const int32_t*& values, int32_t& count) {
    if (offset < 0 || offset >= kConditionValues) {
        values = nullptr;
        count = 0;
        return;
    }
    values = report.condition.values + offset;
    // The count is what remains up to the end of the block, not the length the node gives: offset
    // 5 yields kConditionValues - 5. It bounds reading, while the number of steps is set
    // separately in level.count.
    count = kConditionValues - static_cast<int32_t>(offset);
}

// The flags point into the report's own copy of the condition block, so that copy has to be made
// before any level is set up.
void SetFlags(LoopLevel& level, const ListReport& report, int64_t offset) {
    PointAtValues(report, offset, level.flags, level.flagCount);
}

// Copies at most room values of list k into out; the rest of out gets -1.
int32_t CopyList(const ScwTables& t, int32_t k, int32_t* out, int32_t room) {
    std::span<const int32_t> list = t.IntList(k);
    // The minimum is taken before narrowing, so a very long list cannot turn into a negative
    // length. Twelve values for a table of ten give 10.
    const auto n = static_cast<int32_t>(std::min<size_t>(list.size(), static_cast<size_t>(room)));
    std::fill(out, out + room, -1);
    std::copy_n(list.begin(), n, out);
    return n;
}

// The station set of number S; a number past the ten sets names none.
const StationSet& SetOfNumber(const OutPutList& list, int32_t s) {
    // Static, because a reference to it is returned. Its count of zero leads to no columns and a
    // return of 0 from SetupListReport.
    static const StationSet kEmpty;
    return s >= 0 && s < kStationSets ? list.sets[s] : kEmpty;
}

// Axis 4: the report's stations from an integer list. The set goes to its
// place after the list options' sets; past the ten sets it goes to scratch.
const StationSet& MakeStationSet(OutPutList& list, StationSet& scratch, std::span<const int32_t> places) {
    // With two sets counted the new one goes to index 3. Widening first keeps the addition from
    // overflowing.
    const int64_t index = int64_t{list.stationSetCount} + 1;
    // Writing to list.sets changes the caller's list options, and the set stays there after the
    // call. Scratch belongs to the caller and must live as long as the returned reference is used.
    StationSet& made = index >= 0 && index < kStationSets ? list.sets[index] : scratch;
    made = StationSet{};
    made.count = static_cast<int16_t>(std::min<size_t>(places.size(), kSetStations));
    for (int c = 0; c < made.count; ++c) {
        const int32_t place = places[static_cast<size_t>(c)];
        // A bad place keeps its position as -1 instead of being dropped, so the later stations
        // stay in their columns. FillListColumn then leaves that column without a station.
        made.station[c] = place >= 0 && place < kStationArraySize ? place : -1;
    }
    return made;
}

// Axis 6 of a kind below 10: the class words that a zero condition value
// switches off, counted in this order from a kind's first word.
void ClearClassWords(ListColumn& column, const ListReport& report, const SelectionNode& node, int32_t kind) {
    // The order of this table is what the kinds count in. A run may go on from one class into the
    // next: kind 1 with two values covers the second vibration word and then the water class.
    int32_t* words[] = {&column.noiseClass[0],
                        &column.noiseClass[1],
                        &column.lowFrequencyClass[0],
                        &column.lowFrequencyClass[1],
                        &column.vibrationClass[0],
                        &column.vibrationClass[1],
                        &column.waterClass};
    constexpr int32_t kWords = static_cast<int32_t>(std::size(words));
    int32_t first = 0;
    switch (kind) {
    case 0:
        first = 0;
        break;  // noise class, first word
    case 1:
        first = 5;
        break;  // vibration class, second word
    case 2:
        first = 3;
        break;  // low-frequency class, second word
    default:
        return;
    }
    // Value i belongs to word first + i, and the run stops at the water class however large the
    // node's count is. A value outside the condition block reads as 0 and so switches its word off
    // too.
    for (int32_t i = 0; i < node.count && first + i < kWords; ++i)
        if (ValueAt(report, int64_t{node.offset} + i) == 0) *words[first + i] = kNoLimit;
}

// Level 6 of kind 2: the lists named by list `second` go to the work table
// one after the other as runs of a length and the items. The level's value
// keeps where the runs start. Returns the number of runs.
int32_t WriteItemRuns(const ScwTables& t, LoopLevel& level) {
    ListJobState& job = ListJob();
    const auto size = static_cast<int32_t>(job.workTable.size());
    // Taken before anything is written, since workPosition moves on with each run.
    level.value = job.workPosition;
    int32_t runs = 0;
    for (int32_t k : t.IntList(level.second)) {
        std::span<const int32_t> items = t.IntList(k);
        // A longer list is cut to kReportItems - 1 items, the same limit that item level kind 1
        // uses.
        const auto n = static_cast<int32_t>(std::min<size_t>(items.size(), kReportItems - 1));
        // A run that does not fit is left out whole, and so are all runs after it, even shorter
        // ones. The returned count covers only complete runs.
        if (job.workPosition + 1 + n > size) break;
        job.workTable[static_cast<size_t>(job.workPosition)] = n;
        // Lists {4, 12} and {13} written from position 0 give 2, 4, 12, 1, 13, leave workPosition
        // at 5 and return 2.
        std::copy_n(items.begin(), n, job.workTable.begin() + job.workPosition + 1);
        job.workPosition += 1 + n;
        ++runs;
    }
    return runs;
}

// The month is checked before DaysInMonth is asked, so that function only sees a valid year and
// month here.
bool ValidDay(const DatePoint& d) {
    return IsValidYear(d.year) && IsValidMonth(d.month) && d.day >= 1 && d.day <= DaysInMonth(d.year, d.month);
}

// The counts appear in level index order, not in the order in which the sequencer steps the
// levels.
void TraceCounts(const ListReport& report) {
    std::string text = "L.num:";
    for (int i = 0; i < kSequencerStates; ++i) {
        if (i > 0) text += ',';
        text += FormatInt(report.levels[i].count);
    }
    ShowLibMessage(text, 0);
}

}  // namespace

// Mode 0 falls through into the station part, so one call fills the whole column. The early
// returns of that part leave its fields as they were: cleared after mode 0, the earlier contents
// in mode 1.
void FillListColumn(ListColumn& column, const OutPutList& list, ListCondition& condition, ControlRecord* stations,
                    int32_t r, const StationSet& set, int32_t c, int32_t mode) {
    if (mode == 0) {
        column = ListColumn{};
        column.station = -1;
        if (r < 0 || r >= kPeriodTypes) return;
        column.periodType = r;
        column.kind = list.dataKind;
        int32_t start = condition.hourWindow[0];
        int32_t end = condition.hourWindow[1];
        // Only a bad end is mended alone: 6 to 30 becomes 6 to 23. A bad start gives the whole
        // day, whatever the end. A start later than the end, such as 22 to 6, is kept.
        if (end < 0 || end > 23) end = 23;
        if (start < 0 || start > 23) {
            start = 0;
            end = 23;
        }
        column.noiseWindow[0] = start;
        column.noiseWindow[1] = end;
        column.calmSpeed = condition.calmSpeed;
        column.speedClasses = condition.speedClasses;
        // A pointer into the condition, not a copy, so the condition must outlive the column.
        column.weatherFilter = &condition.filter;
        column.classScale = condition.classOrigin;
        // The periods lie in pairs of start and end: type 1 uses entries 2 and 3.
        column.start = list.periods[2 * r];
        column.end = list.periods[2 * r + 1];
        column.columnCount = set.count;
    }
    if (!stations || c < 0 || c >= kSetStations || c >= set.count) return;
    const int32_t place = set.station[c];
    if (place < 0 || place >= kStationArraySize) return;
    ControlRecord& control = stations[place];
    // Zero means the control file was read; any other value leaves the column without a station.
    if (control.loaded != 0) return;
    column.control = &control;
    column.station = control.stationNumber;
    column.noiseClass[0] = control.noiseEnvironmentalStandard;
    column.noiseClass[1] = control.noiseRequestLimit;
    // Low frequency and vibration each take one value from the control record, which goes to the
    // second word. The first word gets -1, which is not the same as the -999 of a word switched
    // off.
    column.lowFrequencyClass[0] = -1;
    column.lowFrequencyClass[1] = control.lowFrequencyManagementTarget;
    column.vibrationClass[0] = -1;
    column.vibrationClass[1] = control.vibrationRequestLimit;
    column.waterClass = control.waterEnvironmentalStandard;
}

// The job's work table and the report's state are reset before the arguments are checked, so even
// a call that returns 0 discards the item runs of the previous report.
int32_t SetupListReport(std::span<ListColumn, kListColumns> columns, ListReport& report, ListCondition& condition,
                        int32_t r, int32_t b) {
    ListJobState& job = ListJob();
    report.state = 0;
    report.pageLevel = 0;
    report.layoutIndex = 0;
    job.workTable.assign(kWorkTableSize, -1);
    job.workPosition = 0;
    report.trace = 0;
    std::fill(std::begin(job.zeroTable), std::end(job.zeroTable), 0);

    if (!report.list || r < 0 || r >= kPeriodTypes || b < 0 || report.group < 0 || report.group >= kReportGroups ||
        report.entry < 0 || report.entry >= kGroupEntries)
        return 0;
    OutPutList& list = *report.list;
    const int32_t g = report.group;
    const int32_t e = report.entry;

    std::optional<std::filesystem::path> file = FindDefinitionFile(list.Entry(g, e).definition);
    if (!file) return 0;
    // The tables are freed on return. List values needed later are therefore copied into the
    // report or the work table, never pointed at.
    auto tablesOwner = std::make_unique<ScwTables>();
    const ScwTables& t = *tablesOwner;
    // This read has to come first: it brings in the pass words of the definition, and the next
    // read uses them to choose its loop block.
    if (!ReadScwFile(*file, *tablesOwner, report, 1)) return 0;
    // Pass word and pass are added: pass word 1 with pass 0 asks for part 3, the second loop
    // block, and so does pass word 0 with pass 1.
    ReadScwFile(*file, *tablesOwner, report, 2 + list.passWords[r] + b);

    // Switches the limit level off after the read. Only a limit axis of kind 10 or more turns it
    // on again, further down.
    report.levels[kLimitLevel].kind = -1;
    // One block per group and entry, laid out group by group. It is copied so that the flag and
    // value pointers set below refer to the report itself.
    report.condition = condition.blocks[kGroupEntries * g + e];
    std::fill(std::begin(report.items), std::end(report.items), -1);
    const std::span<const int32_t> v(report.condition.values);

    // First pass over the selection axes: the report's items, value table
    // and station set.
    StationSet scratch;
    // Without a station axis the report uses set 0.
    const StationSet* set = &SetOfNumber(list, 0);
    int32_t flagged = 0;
    int32_t itemCount = 0;
    // The axes are taken in index order and build on one another: ResolveAxisValues reads the
    // items gathered so far, and the column-name flags are counted over the set in force at that
    // moment.
    for (int a = 0; a <= kLayoutAxis; ++a) {
        SelectionAxis& axis = report.axes[a];
        if (axis.kind < 0) continue;
        switch (a) {
        case kItemAxis:
            itemCount = ReadItemSelection(report.items, v, t, axis);
            break;
        case kValueAxis:
            axis.count = ResolveAxisValues(report.valueTable, report.items, v, t, axis);
            break;
        case kStationSetAxis: {
            const int32_t s = report.condition.stationSet;
            // A negative number means set 1, not set 0. A number such as 40 gives the empty set
            // and so no columns.
            set = &SetOfNumber(list, s < 0 ? 1 : s);
            break;
        }
        case kColumnNameAxis: {
            const SelectionNode& node = NodeAt(t, axis.kind);
            flagged = 0;
            for (int c = 0; c < set->count; ++c)
                if (ValueAt(report, int64_t{node.offset} + c) == 1) ++flagged;
            break;
        }
        case kStationListAxis: {
            // For kind 0 `second` is the list number itself; for other kinds the list number is
            // resolved from the condition values.
            const int32_t k = axis.kind == 0 ? axis.second : ResolveSelection(axis.second, t, -1, v, true);
            set = &MakeStationSet(list, scratch, t.IntList(k));
            break;
        }
        default:
            break;
        }
    }

    // The columns, one per station of the set.
    for (ListColumn& column : columns) {
        column = ListColumn{};
        column.station = -1;
    }
    for (int32_t c = 0; c < set->count && c < kListColumns; ++c) {
        ListColumn& column = columns[static_cast<size_t>(c)];
        FillListColumn(column, list, condition, report.stations, r, *set, c, 0);
        for (auto& pair : column.limitPairs) pair[0] = pair[1] = kNoLimit;
        column.category = list.groupValues[g];
        // These pointers are shared by all columns, so a change the sequencer makes to a level is
        // seen through each of them.
        column.loopLevels = report.levels;
        column.selectionAxes = report.axes;
        column.layoutNames = report.layoutNameRefs;
        column.layoutNameCount = report.layoutNameCount;
        // The work areas are also where the month bands of the categories
        // A, C and W land when a builder loads the time bands.
        column.workAreas[0] = column.bandStarts = report.workAreas[0];
        column.workAreas[1] = column.bandEnds = report.workAreas[1];
        column.workAreaSize = column.bandCapacity = kWorkAreaSize;

        // The walk repeats for each column. What it writes to the axes and the limit level comes
        // out the same each time; the class words, noise group and column name differ by column.
        for (int a = 0; a <= kLayoutAxis; ++a) {
            SelectionAxis& axis = report.axes[a];
            // Set before the kind is tested, so an unused axis also has a readable list of zeros.
            axis.valueList = job.zeroTable;
            axis.valueListCount = kZeroTableSize;
            if (axis.kind < 0) continue;
            switch (a) {
            case kItemAxis:
                column.itemList = report.items;
                column.itemCount = itemCount;
                break;
            case kValueAxis:
                column.axisTable = report.valueTable;
                // The hundreds of the kind are the code: 312 gives 3.
                column.axisCode = axis.kind / 100;
                break;
            case kStationSetAxis:
                if (axis.kind > 0) column.noiseGroup = std::clamp(set->point[c], 0, kMaxNoisePoints - 1);
                break;
            case kColumnNameAxis:
                if (flagged >= c)
                    column.columnName = ColumnName(ValueAt(report, int64_t{NodeAt(t, axis.second).offset} + c));
                break;
            case kValueListAxis: {
                // For kind 0 `second` is the node. Otherwise it names a list with one node per
                // period type, and entry r is taken.
                const int64_t node = axis.kind == 0 ? axis.second : t.IntAt(axis.second, r);
                const int32_t* values = nullptr;
                int32_t count = 0;
                PointAtValues(report, NodeAt(t, node).offset, values, count);
                // If the node's offset lies outside the condition block, the zero table stays in
                // place.
                if (values) {
                    axis.valueList = values;
                    axis.valueListCount = count;
                }
                axis.value = ResolveSelection(axis.second, t, -1, v, true);
                break;
            }
            case kLimitAxis:
                // Kinds below 10 change the class words that FillListColumn has just set, so they
                // must come after it. From 10 on the last digit becomes the kind of the limit
                // level: 10 gives 0, 13 gives 3.
                if (axis.kind < 10) {
                    ClearClassWords(column, report, NodeAt(t, axis.second), axis.kind);
                } else {
                    report.levels[kLimitLevel].kind = axis.kind % 10;
                    report.levels[kLimitLevel].second = axis.second;
                }
                break;
            case kLayoutAxis:
                CopyList(t, axis.second, report.layoutTable, kLayouts);
                break;
            default:
                break;
            }
        }
    }

    // The loop levels.
    ListColumn& first = columns[0];
    for (int l = 0; l < kSequencerStates; ++l) {
        LoopLevel& level = report.levels[l];
        if (level.kind < 0) continue;
        level.count = 0;
        level.current = 0;
        // Only some kinds set flags, so pointers left from before are dropped first.
        level.flags = nullptr;
        level.flagCount = 0;
        const SelectionNode& node = NodeAt(t, level.second);
        switch (l) {
        case kStepLevel:
            // The kind doubles as the number of the step whose page is not repeated per station:
            // with kind 2, steps 0 and 1 page through the stations and step 2 gives one page.
            level.value = level.kind;
            level.count = node.count;
            SetFlags(level, report, node.offset);
            report.levels[kColumnLevel].value = -1;  // no column kind put aside
            break;
        case kColumnLevel:
            level.count = first.columnCount;
            break;
        case kPassLevel:
            // One set-up serves one pass, so the level itself has a single step. The number of
            // passes goes to list.passCount: `second` itself for kind 0, the node's count for kind
            // 1.
            level.count = 1;
            if (level.kind == 0) {
                list.passCount = std::clamp(level.second, 0, kMaxPasses);
            } else if (level.kind == 1) {
                list.passCount = std::clamp(node.count, 0, kMaxPasses);
                SetFlags(level, report, node.offset);
            }
            break;
        case kSelectionLevel:
            switch (level.kind) {
            case 0:
                level.count = node.count;
                break;
            case 1:
                level.count = CopyList(t, level.second, report.selectionTable, kSelectionTableSize);
                break;
            case 2: {
                std::span<const int32_t> values = t.IntList(node.list);
                std::fill(std::begin(report.selectionTable), std::end(report.selectionTable), -1);
                // Positions that resolve to a negative number are skipped without leaving a gap,
                // and the loop ends once the table is full.
                for (size_t o = 0; o < values.size() && level.count < kSelectionTableSize; ++o) {
                    const int32_t p = ResolveSelection(level.second, t, static_cast<int32_t>(o), v, false);
                    if (p >= 0) report.selectionTable[level.count++] = t.IntAt(node.list, p);
                }
                break;
            }
            case 3:
                // Unflagged values stay in the table so that positions match the flags. Values 7,
                // 8, 9 with flags 1, 0, 1 give a count of 3, and the sequencer makes pages for 7
                // and 9 only.
                SetFlags(level, report, node.offset);
                level.count = std::clamp(node.count, 0, kSelectionTableSize);
                for (int32_t i = 0; i < kSelectionTableSize; ++i)
                    report.selectionTable[i] = i < level.count ? t.IntAt(node.list, i) : -1;
                break;
            default:
                break;
            }
            break;
        case kStationLevel:
            break;  // nothing steps it: a report that uses it has no page
        case kPointLevel:
            // The first column's station decides for all of them; if it is not loaded there are no
            // points and so no pages.
            level.count = first.control ? std::clamp(first.control->noisePointCount, 0, kMaxNoisePoints) : 0;
            SetFlags(level, report, node.offset);
            break;
        case kItemLevel:
            if (level.kind == 0) {
                level.count = itemCount;
            } else if (level.kind == 1) {
                // The list replaces the items of the item axis. One place is held back so that the
                // items always end in -1.
                level.count = CopyList(t, level.second, report.items, kReportItems - 1);
                report.items[kReportItems - 1] = -1;
                // The columns may have no item list yet, or an old count, since they were filled
                // before this level was read.
                for (int32_t c = 0; c < first.columnCount && c < kListColumns; ++c) {
                    columns[static_cast<size_t>(c)].itemList = report.items;
                    columns[static_cast<size_t>(c)].itemCount = level.count;
                }
            } else if (level.kind == 2) {
                level.count = WriteItemRuns(t, level);
            }
            break;
        case kPeriodLevel:
            if (level.kind == 0) {
                // A negative length means the days of the start month, so a period starting in
                // March gets pages of 31 days. Zero is passed on and gives one page for the whole
                // period.
                const int32_t n = level.second < 0 ? DaysInMonth(first.start.year, first.start.month) : level.second;
                // Also writes to level.value whether the days divide evenly: 31 days at 7 a page
                // give 5 pages and a value of 0.
                level.count = CountPeriodPages(first, level.value, n);
                report.periodPages = level.count;
            } else if (level.kind == 1) {
                // Month pages end through NextPageMonth; a period that does
                // not exist or runs backwards has none.
                const bool valid = ValidDay(first.start) && ValidDay(first.end) &&
                                   DateCount(first.start.year, first.start.month, first.start.day) <=
                                       DateCount(first.end.year, first.end.month, first.end.day);
                level.count = valid ? kMonthPageLimit : 0;
                // The real number of months, both ends included: November 2023 to February 2024 is
                // 12 + 2 - 11 + 1 = 4. The level's count is only an upper bound.
                report.periodPages = valid ? (int64_t{first.end.year} - first.start.year) * 12 + first.end.month -
                                                 first.start.month + 1
                                           : 0;
            }
            break;
        case kLimitLevel:
            if (level.kind == 0 || level.kind == 3) {
                level.value = 1;
                level.count = node.count;
                SetFlags(level, report, node.offset);
            } else if (level.kind >= 1 && level.kind <= 5) {
                // For these kinds `second` names a list of two nodes: the first gives count and
                // flags, the second the level's value. Kind 3 never gets here, as the branch above
                // takes it.
                const SelectionNode& counted = NodeAt(t, t.IntAt(level.second, 0));
                // Kinds 2 and 5 step one time fewer than the node counts: a count of 3 gives 2.
                level.count = counted.count - (level.kind == 2 || level.kind == 5 ? 1 : 0);
                SetFlags(level, report, counted.offset);
                level.value = ValueAt(report, NodeAt(t, t.IntAt(level.second, 1)).offset);
            }
            break;
        default:
            break;
        }
    }

    if (report.trace) TraceCounts(report);
    return first.columnCount;
}

}  // namespace tovrin

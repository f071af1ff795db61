// The page sequencer: steps a set-up report's loop levels like an odometer
// and writes each page's combination into the columns and the report. The
// set-up that prepares the levels is in report_setup.cpp.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "dates.h"
#include "host.h"
#include "numbers.h"
#include "job/report_setup.h"

namespace tovrin {
namespace {

// The state stored once the report's last page has been given.
constexpr int32_t kDoneState = kSequencerStates;

// The label is only a view, so its text must last until Traced has copied it; the labels used here
// are string literals.
struct Labeled {
    std::string_view label;
    int64_t value;
};

// A trace text: each label followed by its number.
std::string Traced(std::initializer_list<Labeled> parts) {
    std::string text;
    for (const Labeled& part : parts) {
        text += part.label;
        text += FormatInt(part.value);
    }
    return text;
}

// Holds just references to the columns and the report plus the pass number, so progress between
// pages lives in the report: the state, the levels' positions and the saved period. Next walks the
// levels from outer to inner in the order of kStateLevel; Evaluate seeks a position with Wanted
// and applies it with Take. When a level runs out, it is reset and the nearest active level
// outside it moves on.
class Sequencer {
public:
    Sequencer(std::span<ListColumn, kListColumns> columns, ListReport& report, int32_t pass)
        : columns_(columns), report_(report), pass_(pass) {}

    int32_t Next();

private:
    enum class Outcome { Taken, Exhausted };

    LoopLevel& Level(int i) { return report_.levels[i]; }

    // The first column's count holds for the whole set; the clamp keeps loops over it inside the
    // span.
    int32_t ColumnCount() const { return std::clamp(columns_[0].columnCount, 0, kListColumns); }

    // A level without flags, or a position outside them, reads as 0, so callers need no range
    // check of their own.
    static int32_t Flag(const LoopLevel& level, int64_t i) {
        return level.flags && i >= 0 && i < level.flagCount ? level.flags[i] : 0;
    }

    bool ColumnHasStation(int64_t c) const {
        return c >= 0 && c < ColumnCount() && columns_[static_cast<size_t>(c)].station > 0;
    }

    // A column position outside the span falls back to column 0, so the result is a valid
    // reference even when the column level is inactive.
    ListColumn& CurrentColumn() {
        const int32_t c = report_.levels[kColumnLevel].current;
        return columns_[c >= 0 && c < kListColumns ? static_cast<size_t>(c) : 0];
    }

    void Trace(const std::string& text) const {
        if (report_.trace) ShowLibMessage(text, 0);
    }

    bool Wanted(int li, LoopLevel& level);
    void Take(int li, LoopLevel& level);
    Outcome Evaluate(int li, LoopLevel& level);
    void AfterColumnLevel();
    void AfterSelectionLevel();
    void OnExhausted(int li, LoopLevel& level);
    int32_t ItemRunAt(int32_t k) const;

    std::span<ListColumn, kListColumns> columns_;
    ListReport& report_;
    int32_t pass_;
};

// Tells whether the level's current position gives pages; Evaluate skips those that do not. Take
// relies on this test having passed for the same position.
bool Sequencer::Wanted(int li, LoopLevel& level) {
    const int32_t k = level.current;
    switch (li) {
    case kPassLevel:
        // Kind 1 tests the flag of the pass, not of the position, so either all positions of this
        // level are taken or none is.
        return level.kind != 1 || Flag(level, pass_) != 0;
    case kStepLevel:
        return Flag(level, k) != 0;
    case kColumnLevel:
    case kStationLevel:
        return ColumnHasStation(k);
    case kSelectionLevel:
        return level.kind != 3 || Flag(level, k) != 0;
    case kPointLevel:
        return Flag(level, k) != 0;
    case kItemLevel:
        if (level.kind == 2) {
            const int32_t run = ItemRunAt(k);
            // ItemRunAt has checked that the whole run fits the table, so with a length above 0
            // the value after it can be read.
            return run >= 0 && ListJob().workTable[static_cast<size_t>(run)] > 0 &&
                   ListJob().workTable[static_cast<size_t>(run) + 1] != -1;
        }
        return k >= 0 && k < kReportItems && report_.items[k] != -1;
    case kLimitLevel:
        // Runs for each position tried, before its flag is read, so it also happens for positions
        // that are then skipped. The kind passed is -1 here; Take passes the level's own kind once
        // a position is accepted.
        SetColumnLimits(columns_, -1, k, level.flags, level.flagCount);
        if (level.kind == 2 || level.kind == 5) {
            // Position 0 stands for the first two flags.
            return k == 0 ? Flag(level, 0) != 0 || Flag(level, 1) != 0 : Flag(level, int64_t{k} + 1) != 0;
        }
        return Flag(level, k) != 0;
    default:
        return true;  // the period level takes every position
    }
}

// Where run k of the item level's work-table runs starts, or -1.
int32_t Sequencer::ItemRunAt(int32_t k) const {
    const std::vector<int32_t>& table = ListJob().workTable;
    int64_t at = report_.levels[kItemLevel].value;
    // A run is its length followed by that many values. With value 0 and the table 2, 5, 7, 1, 9,
    // run 0 starts at 0, run 1 at 3, and run 2 gives -1 because the table ends. A negative length
    // or a run reaching past the end also gives -1.
    for (int32_t i = 0; at >= 0 && at < static_cast<int64_t>(table.size()); ++i) {
        const int32_t n = table[static_cast<size_t>(at)];
        if (n < 0 || at + 1 + n > static_cast<int64_t>(table.size())) return -1;
        if (i == k) return static_cast<int32_t>(at);
        at += 1 + n;
    }
    return -1;
}

// Applies the accepted position to the columns and the report. The pass, column and station levels
// need nothing here: their position is itself the result.
void Sequencer::Take(int li, LoopLevel& level) {
    const int32_t k = level.current;
    const int32_t count = ColumnCount();
    switch (li) {
    case kStepLevel: {
        // At the step whose index is the level's value the page is not one
        // per column: the column level's kind is put aside in its value.
        LoopLevel& column = Level(kColumnLevel);
        // With value 1 and a column kind of 0, step 0 leaves the column level alone, step 1 makes
        // its kind -1 and its value 0, and step 2 restores kind 0 and value -1. A column level
        // meant to stay inactive must therefore hold a negative value, or a step would switch it
        // on.
        if (k == level.value) {
            if (column.kind >= 0) {
                column.value = column.kind;
                column.kind = -1;
            }
        } else if (column.kind < 0 && column.value >= 0) {
            column.kind = column.value;
            column.value = -1;
        }
        break;
    }
    case kSelectionLevel:
        // Kind 0 uses the position itself as the value; other kinds look it up in the selection
        // table, with -1 outside it.
        level.value = level.kind == 0 ? k : (k >= 0 && k < kSelectionTableSize ? report_.selectionTable[k] : -1);
        break;
    case kPointLevel:
        for (int32_t c = 0; c < count; ++c) columns_[static_cast<size_t>(c)].noiseGroup = k;
        break;
    case kItemLevel:
        if (level.kind == 2) {
            const std::vector<int32_t>& table = ListJob().workTable;
            const int32_t run = ItemRunAt(k);
            const int32_t n = table[static_cast<size_t>(run)];
            // Filling with -1 first keeps items of an earlier, longer run from staying behind the
            // new ones.
            std::fill(std::begin(report_.items), std::end(report_.items), -1);
            std::copy_n(table.begin() + run + 1, n, report_.items);
            for (int32_t c = 0; c < count; ++c) {
                ListColumn& column = columns_[static_cast<size_t>(c)];
                // The columns point into the report's own array, so the next run changes the list
                // for all of them at once.
                column.itemList = report_.items;
                column.itemCount = n;
                column.currentItem = report_.items[0];
            }
        } else {
            for (int32_t c = 0; c < count; ++c) {
                ListColumn& column = columns_[static_cast<size_t>(c)];
                // Wanted tested the report's items, but a column with its own list takes the item
                // at the same position from that list.
                const int32_t* items = column.itemList ? column.itemList : report_.items;
                column.currentItem = k >= 0 && k < kReportItems ? items[k] : -1;
            }
        }
        break;
    case kPeriodLevel: {
        // Each page is cut from the saved whole period, because the column's own dates may already
        // be those of the previous page. The copy also keeps the source dates unchanged while the
        // column is written.
        ListColumn source = CurrentColumn();
        source.start = report_.savedStart;
        source.end = report_.savedEnd;
        // A negative length means the days of the start month, such as 29 for February 2024; 0
        // makes SetPagePeriod give the whole period.
        const int32_t n = level.second < 0 ? DaysInMonth(source.start.year, source.start.month) : level.second;
        const bool everyColumn = Level(kColumnLevel).kind < 0;
        auto apply = [&](ListColumn& column) {
            if (level.kind == 0) {
                SetPagePeriod(source, column, k, n);
            } else if (level.kind == 1 && NextPageMonth(source, column, k) == 1) {
                // For 15 January to 10 March, positions 0 and 1 give 15-31 January and February;
                // position 2 gives 1-10 March and sets the count to 3, so position 3 runs out.
                level.count = k + 1;  // this page is the last
            }
        };
        if (everyColumn) {
            for (int32_t c = 0; c < count; ++c) apply(columns_[static_cast<size_t>(c)]);
        } else {
            apply(CurrentColumn());
        }
        break;
    }
    case kLimitLevel:
        if (level.value != 0) SetColumnLimits(columns_, level.kind, k, level.flags, level.flagCount);
        break;
    default:
        break;
    }
}

// Moves current forward to the first wanted position at or after it and applies that one. A
// position already wanted is not passed over, so advancing is left to others.
Sequencer::Outcome Sequencer::Evaluate(int li, LoopLevel& level) {
    Trace(Traced({{"L:", li}, {",c:", level.current}, {",n:", level.count}}));
    for (;;) {
        if (level.current >= level.count) return Outcome::Exhausted;
        if (Wanted(li, level)) {
            Take(li, level);
            return Outcome::Taken;
        }
        ++level.current;
    }
}

// Keeps the column's whole period before the period level cuts it. It also runs when the column
// level is inactive, but not when Next resumes further in, where the column may hold a page's
// dates.
void Sequencer::AfterColumnLevel() {
    const ListColumn& column = CurrentColumn();
    report_.savedStart = column.start;
    report_.savedEnd = column.end;
}

void Sequencer::AfterSelectionLevel() {
    const SelectionAxis& axis = report_.axes[kLayoutAxis];
    int64_t position = 0;
    if (axis.kind >= 0) {
        const LoopLevel& step = Level(kStepLevel);
        const LoopLevel& selection = Level(kSelectionLevel);
        const int64_t width = selection.kind >= 0 ? selection.count : 1;
        // With step 2, three selections and selection position 1, the place is 2 * 3 + 1 = 7, and
        // the layout is layoutTable[7]. Axis kind 0 adds the selection's value instead of its
        // position.
        position = int64_t{step.current} * width + (axis.kind != 0 ? selection.current : selection.value);
        report_.layoutIndex = position >= 0 && position < kLayouts ? report_.layoutTable[position] : -1;
        Trace(
            Traced({{"Hc:", step.current}, {",Lc:", selection.current}, {",La:", selection.value}, {",F:", position}}));
    } else {
        report_.layoutIndex = 0;
    }
    const int32_t index = report_.layoutIndex;
    // Without a valid layout the columns keep the names they had.
    if (index < 0 || index >= kLayouts) return;
    const int32_t firstName = std::clamp(report_.layoutFirstName[index], 0, kLayoutNames - 1);
    for (int32_t c = 0; c < ColumnCount(); ++c) {
        ListColumn& column = columns_[static_cast<size_t>(c)];
        column.layoutNames = report_.layoutNameRefs + firstName;
        // Counts all names from the first one to the end of the report's names, not just this
        // layout's: 5 names with the first at 3 give 2.
        column.layoutNameCount = std::max(report_.layoutNameCount - firstName, 0);
        if (report_.trace)
            ShowLibMessage(Traced({{"Cur:", index}, {",ID:", firstName}}) + ",f:" + report_.layoutNames[firstName], 0);
    }
}

void Sequencer::OnExhausted(int li, LoopLevel& level) {
    level.current = 0;
    if (li != kPeriodLevel) return;
    // This runs before the outer level moves on, so the current column is still the one whose
    // pages have just ended.
    ListColumn& column = CurrentColumn();
    column.start = report_.savedStart;
    column.end = report_.savedEnd;
    // A month level that ended early at the period's last month is ready for
    // the next column's months.
    if (level.kind == 1) level.count = kMonthPageLimit;
}

// Returns 1 with a page set up, or 0 when none is left. It resumes at the innermost active level
// of the last page and leaves that level's current as it is: unless levels[pageLevel].current is
// raised between calls, the same position is evaluated again.
int32_t Sequencer::Next() {
    int32_t state = report_.state;
    if (state < 0 || state >= kSequencerStates) return 0;
    int32_t pageLevel = kNoPageLevel;
    int32_t pageState = kDoneState;
    for (;;) {
        int32_t exhausted = -1;
        for (int32_t s = state; s < kSequencerStates; ++s) {
            const int li = kStateLevel[s];
            LoopLevel& level = Level(li);
            Trace("LC_ST:" + FormatInt(s));
            if (level.kind >= 0) {
                if (Evaluate(li, level) == Outcome::Exhausted) {
                    exhausted = s;
                    break;
                }
                pageLevel = li;
                pageState = s;
            }
            // Both follow-up steps run for inactive levels too, so the period is saved and a
            // layout chosen even without those loops.
            if (li == kColumnLevel) AfterColumnLevel();
            if (li == kSelectionLevel) AfterSelectionLevel();
        }
        Trace("LC_FB:" + FormatInt(exhausted < 0 ? kSequencerStates : exhausted));
        if (exhausted < 0) break;

        OnExhausted(kStateLevel[exhausted], Level(kStateLevel[exhausted]));
        int32_t outer = exhausted - 1;
        // Inactive levels cannot move on, so the search passes over them to the next active one;
        // finding none means every combination has been given.
        for (; outer >= 0; --outer) {
            LoopLevel& level = Level(kStateLevel[outer]);
            if (level.kind >= 0) break;
            level.current = 0;
        }
        if (outer < 0) {
            // With this state stored, later calls return 0 at once.
            report_.state = kDoneState;
            report_.pageLevel = kNoPageLevel;
            Trace(Traced({{"LC_EX:", exhausted}, {"=>", 0}}));
            return 0;
        }
        ++Level(kStateLevel[outer]).current;
        state = outer;
        // The levels from here inward are evaluated afresh.
        pageLevel = kNoPageLevel;
        pageState = kDoneState;
        for (int32_t s = 0; s < outer; ++s) {
            if (Level(kStateLevel[s]).kind >= 0) {
                pageLevel = kStateLevel[s];
                pageState = s;
            }
        }
    }
    // Without any level the report has one page; it is done after it.
    report_.state = pageState;
    report_.pageLevel = pageLevel;
    Trace(Traced({{"LC_EX:", pageState}, {"=>", 1}}));
    return 1;
}

}  // namespace

int32_t NextListPage(std::span<ListColumn, kListColumns> columns, ListReport& report, ListCondition&, int32_t,
                     int32_t b) {
    return Sequencer(columns, report, b).Next();
}

}  // namespace tovrin

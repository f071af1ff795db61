// Report definitions: the tables read from a report's definition file
// (selection nodes, integer and name lists), the per-report work record
// ListReport with its loop levels, selection axes and layouts, the reader of
// the file and the rules that turn a report's condition values into item
// lists, positions and values. Report set-up and page sequencing, which use
// all of this, live elsewhere.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "list_column.h"
#include "job/list_job.h"

namespace tovrin {

inline constexpr int kSelectionNodes = 30;
inline constexpr int kListPool = 200;       // integer values shared by the integer lists
inline constexpr int kNamePool = 200;       // names shared by the name lists
inline constexpr int kMaxLists = 200;       // list lines of section I, and of section M
inline constexpr int kListNameSize = 21;    // 20 bytes and the terminating zero
inline constexpr int kMaxListLength = 20;
inline constexpr int kLoopLevels = 10;
inline constexpr int kSelectionAxes = 10;
inline constexpr int kSelectionTableSize = 10;
inline constexpr int kAxisValueRecords = 8;
inline constexpr int kReportItems = 20;      // 19 items and the closing -1
inline constexpr int kWorkAreaSize = 64;
inline constexpr int kLayouts = 20;
inline constexpr int kLayoutNames = 20;
inline constexpr int kLayoutNameSize = 12;   // 11 bytes and the terminating zero

// Indexes of the selection axes.
enum SelectionAxisIndex : int {
    kItemAxis = 0,
    kValueAxis = 1,
    kStationSetAxis = 2,
    kColumnNameAxis = 3,
    kStationListAxis = 4,
    kValueListAxis = 5,
    kLimitAxis = 6,
    kLayoutAxis = 7,
};

struct SelectionNode {
    int32_t kind = 0;
    int32_t subKind = 0;
    int32_t offset = 0;  // first condition value of the node's range
    int32_t count = 0;
    int32_t nested = 0;  // a node number, or the step count of sub-kind 3
    int32_t list = -1;   // integer list, negative for none
    int32_t spare = 0;
};

struct ListSpan {
    int32_t start = 0;
    int32_t count = 0;
};

// The tables of a definition's first reading.
struct ScwTables {
    SelectionNode nodes[kSelectionNodes];
    int32_t nodeCount = 0;
    int32_t values[kListPool] = {};
    int32_t valuesUsed = 0;
    ListSpan intLists[kMaxLists];
    int32_t intListCount = 0;
    char names[kNamePool][kListNameSize] = {};
    int32_t namesUsed = 0;
    ListSpan nameLists[kMaxLists];
    int32_t nameListCount = 0;

    // The values of integer list k; empty for a list the file does not have.
    std::span<const int32_t> IntList(int32_t k) const;
    // Value p of integer list k, -1 when either is out of range.
    int32_t IntAt(int32_t k, int32_t p) const;
    // Name p of name list k, null when either is out of range.
    const char* NameAt(int32_t k, int32_t p) const;
};

struct LoopLevel {
    int32_t kind = 0;  // below 0: inactive
    int32_t second = 0;
    int32_t value = 0;
    int32_t current = 0;
    int32_t count = 0;
    const int32_t* flags = nullptr;  // flag or value reference
    int32_t flagCount = 0;           // values that flags may be read at
    int32_t spare = 0;
};

struct SelectionAxis {
    int32_t kind = 0;  // below 0: inactive
    int32_t second = 0;
    int32_t value = 0;
    int32_t count = 0;
    const int32_t* valueList = nullptr;
    int32_t valueListCount = 0;
};

// One record of the value axis's reference table.
struct AxisValueRecord {
    int32_t divisor = 0;
    double reference = 0.0;
    double value = 0.0;             // divided by the item's scale factor
    double valuePerDivisor = 0.0;   // divided by the divisor too; -999.0 for a divisor of 0
};

struct LayoutRecord {
    int32_t slot = 0;  // dispatch slot of the page builders
    int32_t report = 0;
};

struct ListReport {
    ConditionBlock condition;  // station-set number and the 50 condition values
    LoopLevel levels[kLoopLevels];
    SelectionAxis axes[kSelectionAxes];
    int32_t selectionTable[kSelectionTableSize] = {};
    int32_t state = 0;
    int32_t pageLevel = 0;
    DatePoint savedStart;
    DatePoint savedEnd;
    ControlRecord* stations = nullptr;
    OutPutList* list = nullptr;
    AxisValueRecord valueTable[kAxisValueRecords];
    int32_t group = 0;
    int32_t entry = 0;
    int32_t items[kReportItems] = {};  // ends at the first -1
    int32_t workAreas[2][kWorkAreaSize] = {};
    int32_t layoutIndex = 0;
    int32_t layoutNameCount = 0;
    LayoutRecord layouts[kLayouts];
    int32_t layoutTable[kLayouts] = {};  // layout index per page position
    int32_t layoutFirstName[kLayouts] = {};
    char layoutNames[kLayoutNames][kLayoutNameSize] = {};
    const char* layoutNameRefs[kLayoutNames] = {};
    int32_t orientation[kLayouts] = {};
    int32_t trace = 0;  // non-zero: the set-up and the dispatchers show trace messages
    // The pages the period level gives (days or months of the period), as
    // the set-up counted them; 0 without a period level.
    int64_t periodPages = 0;
};

// The file of the definition a menu entry names, in the job's menu folder;
// nullopt when the name is empty, is not a bare file name or names no file.
std::optional<std::filesystem::path> FindDefinitionFile(std::string_view cp932Name);

// One reading of a definition file: reading 1 takes sections C, I, M and U
// into tables (cleared first); reading 2 or more takes F, U, L and T into the
// report, taking the L block of pass number reading - 2. False when the file
// cannot be opened.
bool ReadScwFile(const std::filesystem::path& file, ScwTables& tables, ListReport& report, int32_t reading);

// Fields in consecutive columns of line by a format such as "I2X4I3": I an
// integer, F a real, S a text, X columns skipped. Each I, F and S field takes
// the next number place (0 for S and for columns the line does not reach);
// S fields also fill the text of the same place. Returns 0.
int32_t ReadFieldFormat(std::string_view line, std::string_view format, std::span<double> numbers,
                        std::span<std::string> texts);

// The position or value that node selects from the condition values; -1 for
// none, for a node outside the table and for a nesting deeper than the
// table's node count.
int32_t ResolveSelection(int32_t node, const ScwTables& tables, int32_t occurrence,
                         std::span<const int32_t> values, bool mapped);

// The report's item list by the item axis: at most 19 items, then -1.
// Returns the number of items.
int32_t ReadItemSelection(std::span<int32_t, kReportItems> items, std::span<const int32_t> values,
                          const ScwTables& tables, const SelectionAxis& axis);

// The value axis's reference table for the report's items. Returns the number
// of records, 0 for an axis kind without a table.
int32_t ResolveAxisValues(std::span<AxisValueRecord, kAxisValueRecords> table, std::span<const int32_t> items,
                          std::span<const int32_t> values, const ScwTables& tables, const SelectionAxis& axis);

}  // namespace tovrin

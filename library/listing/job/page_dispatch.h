// The dispatch of a report page to its page builder: one dispatcher per
// dispatch slot of the page's layout, and in each dispatcher a table of the
// report numbers it knows. The tables live in page_dispatch.cpp; a builder
// joins by filling its row there. The builders themselves live with their
// report kinds.
#pragma once

#include <cstdint>
#include <span>

#include "list_column.h"
#include "job/report_definition.h"

namespace tovrin {

inline constexpr int kDispatchSlots = 6;

// What a builder may be handed, taken from the report for the page.
struct PageArguments {
    ListColumn* current = nullptr;      // the column of the column level's index
    std::span<ListColumn> columns;      // the columns of the report's station set
    int32_t count = 0;                  // their number
    int32_t selectionValue = 0;         // value of the selection level
    int32_t stepIndex = 0;              // index of the step level
    const int32_t* axisList = nullptr;  // value list of the value-list axis
    int32_t axisListCount = 0;
    int32_t firstValue = 0;  // its first value
    int32_t axisValue = 0;   // resolved value of the value-list axis
    const ListReport* report = nullptr;
};

// A builder draws its page (or pages, ending each with EndListPage).
using PageBuilder = void (*)(const PageArguments&);

// Dispatchers: 0 when a builder ran, 1 when the report number has none.
int32_t BuildAirPage(int32_t report, std::span<ListColumn> columns, const ListReport& state);
int32_t BuildLevelPage(int32_t report, std::span<ListColumn> columns, const ListReport& state);
int32_t BuildWaterPage(int32_t report, std::span<ListColumn> columns, const ListReport& state);
// Slots without reports: does nothing, gives 0.
int32_t BuildNoPage(int32_t report, std::span<ListColumn> columns, const ListReport& state);

using PageDispatcher = int32_t (*)(int32_t report, std::span<ListColumn> columns, const ListReport& state);

// The dispatcher of a slot; BuildNoPage for a slot outside the table.
PageDispatcher DispatcherOfSlot(int32_t slot);

// The builder row of a report number in a slot's table, or null when the
// table has no row for it. A row holding null is a report whose builder is
// not there: its page stays empty.
PageBuilder* BuilderRow(int32_t slot, int32_t report);

}  // namespace tovrin

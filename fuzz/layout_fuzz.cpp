// Layout files ("*.fmt"): the sections of every code a page runs, with their
// shapes, fields, includes and macros, drawn into an open page.
#include <memory>

#include "atomic_file.h"
#include "draw/draw_file.h"
#include "draw/graph_legend.h"
#include "draw/page_format_settings.h"
#include "fuzz_support.h"
#include "job/road_labels.h"
#include "layout/layout_interpreter.h"
#include "list_column.h"

// Stores the input as a layout file and runs its sections into an open page for a grid of codes
// and numbers. Writer, page format, layout state and legend outlive a call, so they are reset
// before the page begins; otherwise a result could depend on the input before it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch();
    fuzz::Put("main.fmt", data, size);
    tovrin::DrawWriter() = tovrin::DrawWriterState{};
    tovrin::ResetPageFormat();
    tovrin::ResetLayoutState();
    tovrin::GraphLegend() = tovrin::GraphLegendCodes{};
    tovrin::ReadRoadFontLabels();
    if (tovrin::BeginDrawFile(0, 0) != 0) return 0;

    // Both names are the stem of the file just written.
    static const char* names[] = {"main", "main"};
    auto columns = std::make_unique<tovrin::ListColumn[]>(3);
    for (int c = 0; c < 3; ++c) {
        columns[c].layoutNames = names;
        columns[c].layoutNameCount = 2;
    }
    const std::span<tovrin::ListColumn> span(columns.get(), 3);
    const uint32_t pick = fuzz::Pick(data, size, 1u << 10);
    // The cast precedes the subtraction to keep it signed: a pick of 20 gives 20 % 17 - 7 = -4.
    for (int32_t code : {0, 1, 2, -1, -4, static_cast<int32_t>(pick % 17) - 7})
        for (int32_t number : {0, 1, static_cast<int32_t>(pick % 5)})
            tovrin::RunFmtSection(static_cast<int32_t>(pick % 2), code, number, span, {}, {}, {});
    tovrin::CloseDrawFile();
    tovrin::DeleteDrawPages();
    return 0;
}

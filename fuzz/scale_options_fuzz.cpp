// Graph scales ("Scale.opt"), as the engine reads them: every line, the
// rows of each item kind and level graph type, and the axes and rose windows
// made from them. A number that no scale can be never reaches the table.
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "draw/graph_scales.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch();
    fuzz::Put("Scale.opt", data, size);
    tovrin::ScaleTable table;
    tovrin::ReadScaleOption(&table);
    for (const auto& row : table.rows)
        for (double v : row)
            fuzz::Check(std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max(),
                        "a number that cannot be a scale was kept");

    tovrin::ItemScales scales;
    for (int32_t kind : {0, 1, 2, 3, 4, 5, 10, 11, 20, 21, 22, 23, 7}) tovrin::ScaleRowByItem(scales, kind);
    std::array<double, tovrin::kScaleFields> graph{};
    double extra = 0.0;
    for (int32_t type = -1; type <= 10; ++type) tovrin::ScaleRowByGraph(graph, &extra, type);

    const uint32_t pick = fuzz::Pick(data, size, 1u << 12);
    std::vector<tovrin::FmtArea> areas(20);
    for (int32_t category : {0, 2, 5}) {
        tovrin::MakeValueAxis(category, areas, static_cast<int32_t>(pick % 2));
        std::array<tovrin::AxisRecord, 2> pair{};
        for (int32_t item : {1, 12, 17, 20, -20}) tovrin::MakeTimeAxis(item, pair, areas, 24);
    }
    std::vector<tovrin::AxisRecord> axes(40);
    tovrin::MakeScatterAxis(axes, pick % 2 ? 0 : 5);
    const std::vector<int32_t> items = {1, 4, 12, 19, 0};
    std::vector<tovrin::FmtWindow> windows(8);
    windows[0].ringCount = static_cast<int32_t>(pick % 7);
    tovrin::MakeRoseAxis(static_cast<int32_t>(pick % 2), items, windows, static_cast<int32_t>(pick / 2 % 2));
    tovrin::MakeLevelAxis(static_cast<int32_t>(pick % 2), items, windows, 0);
    for (int32_t type = 0; type <= 9; ++type) tovrin::MakeGraphAxis(axes, 24, 3, type);
    return 0;
}

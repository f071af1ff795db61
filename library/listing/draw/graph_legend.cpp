// The library's one set of graph legend codes; see graph_legend.h.
#include "draw/graph_legend.h"

namespace tovrin {

GraphLegendCodes& GraphLegend() {
    static GraphLegendCodes codes;
    return codes;
}

}  // namespace tovrin

// The records the analysis program keeps for its whole run.
#pragma once

#include "scale_options.h"

namespace hollet {

// The graph scales of "Scale.opt", read when the main window loads; the
// chart builders take their scales from it.
ambrix::ScaleOptions& ScaleOpts();

}  // namespace hollet

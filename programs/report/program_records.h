// The records the report program keeps for its whole run and shares between
// its main window and its condition windows: the list options that become
// "List.opt" in the work folder, the graph scales of "Scale.opt", and
// whether another copy of the program was running when this one started.
#pragma once

#include "list_options.h"
#include "scale_options.h"

namespace garvel {

ambrix::ListOptions& ListOpts();

ambrix::ScaleOptions& ScaleOpts();

// Set once at start. Two copies may show their main windows side by side,
// but only one may edit the common conditions, whose tables both would
// rewrite whole.
bool& PrevInstance();

}  // namespace garvel

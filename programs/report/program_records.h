// The records the report program keeps for its whole run and shares between
// its main window and its condition windows: the list options that become
// "List.opt" in the work folder.
#pragma once

#include "list_options.h"

namespace garvel {

ambrix::ListOptions& ListOpts();

}  // namespace garvel

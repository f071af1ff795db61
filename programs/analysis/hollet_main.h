// The analysis program's start: the shared start steps, then the main
// window, whose loading does the rest.
#pragma once

namespace hollet {

int HolletMain(int argc, char** argv);

}  // namespace hollet

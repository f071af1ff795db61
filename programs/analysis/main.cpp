// The analysis program's executable.
#include "hollet_main.h"

int main(int argc, char** argv) { return hollet::HolletMain(argc, argv); }

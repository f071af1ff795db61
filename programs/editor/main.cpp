// The data editor's executable.
#include "fennor_main.h"

int main(int argc, char** argv) { return fennor::FennorMain(argc, argv); }

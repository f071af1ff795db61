// The report program's executable.
#include "garvel_main.h"

int main(int argc, char** argv) { return garvel::GarvelMain(argc, argv); }

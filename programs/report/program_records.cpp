// The report program's shared records.
#include "program_records.h"

namespace garvel {

ambrix::ListOptions& ListOpts() {
    static ambrix::ListOptions record;
    return record;
}

ambrix::ScaleOptions& ScaleOpts() {
    static ambrix::ScaleOptions record;
    return record;
}

bool& PrevInstance() {
    static bool running = false;
    return running;
}

}  // namespace garvel

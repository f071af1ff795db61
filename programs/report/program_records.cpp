// The report program's shared records.
#include "program_records.h"

namespace garvel {

ambrix::ListOptions& ListOpts() {
    static ambrix::ListOptions record;
    return record;
}

}  // namespace garvel

// The records the analysis program keeps for its whole run.
#include "hollet_records.h"

namespace hollet {

ambrix::ScaleOptions& ScaleOpts() {
    static ambrix::ScaleOptions record;
    return record;
}

}  // namespace hollet

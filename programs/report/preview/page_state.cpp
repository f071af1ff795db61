// The program-wide page state.
#include "page_state.h"

namespace garvel {

PageState& Pages() {
    static PageState state;
    return state;
}

}  // namespace garvel

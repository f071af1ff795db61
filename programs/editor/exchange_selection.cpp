// The exchange selection and the item codes of the text layouts.
#include "exchange_selection.h"

namespace fennor {

ExchangeSelectionRecord& ExchangeSelection() {
    static ExchangeSelectionRecord selection;
    return selection;
}

int16_t ItemCodeToText(int16_t item, int16_t layout) {
    if (layout != kLayoutEws) return item;
    if (item == 7) return 30;
    if (item == 19) return 7;
    return item;
}

int16_t ItemCodeFromText(int16_t code, int16_t layout) {
    if (layout != kLayoutEws) return code;
    if (code == 7) return 19;
    if (code == 30) return 7;
    return code;
}

}  // namespace fennor

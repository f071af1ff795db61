// The item codes of the outside text layouts.
#include <gtest/gtest.h>

#include "exchange_selection.h"

namespace fennor {
namespace {

TEST(ExchangeSelection, TextCodesOfTheLayouts) {
    struct Case {
        int16_t item, layout, text;
    } cases[] = {
        {7, kLayoutEws, 30},    // the sum of 8 and 19
        {19, kLayoutEws, 7},    // methane
        {4, kLayoutEws, 4},
        {1010, kLayoutEws, 1010},
        {7, kLayoutAcos, 7},    // the other layouts use the item numbers
        {19, kLayoutCsv, 19},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemCodeToText(c.item, c.layout), c.text) << c.item << " in layout " << c.layout;
        EXPECT_EQ(ItemCodeFromText(c.text, c.layout), c.item) << c.text << " in layout " << c.layout;
    }
}

}  // namespace
}  // namespace fennor

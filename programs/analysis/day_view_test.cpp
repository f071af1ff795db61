// The day view's computations: the codes of the sub-item choices, the y
// range of the data and of the graph, and the wind arrows.
#include "day_view.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hollet {
namespace {

constexpr double kNa = -999;

DayData ItemValues(std::initializer_list<double> values) {
    DayData d;
    d.item.fill(kNa);
    d.maxima.fill(kNa);
    d.minima.fill(kNa);
    size_t h = 0;
    for (double v : values) d.item[h++] = v;
    return d;
}

TEST(DayView, SubItemCodes) {
    const struct {
        int16_t item, f1, f2;
        bool minMax;
        int16_t display, maximum, minimum, wind, kind;
    } cases[] = {
        // Noise points: L-value f2 of instantaneous value f1, Lmax and Lmin.
        {133, 2, 3, false, 153, 156, 157, 0, kNoiseKind},
        {33, 0, 1, true, 31, 36, 37, 0, kNoiseKind},
        {233, 6, 8, false, 298, 296, 297, 0, kNoiseKind},
        {333, 1, 8, false, 348, 346, 347, 0, kLowFrequencyKind},
        {533, 0, 3, false, 533, 536, 537, 0, kVibrationKind},
        // Air: instantaneous value f1 of the item; the first instantaneous
        // value for the bars.
        {4, 3, 1, false, 664, 0, 0, 0, kAirKind},
        {4, 0, 1, true, 4, 604, 604, 0, kAirKind},
        {1, 12, 1, false, 931, 0, 0, 0, kAirKind},
        // Wind: direction shown for sub-item 0, speed for 1.
        {12, 0, 0, false, 13, 0, 0, 13, kAirKind},
        {12, 0, 1, false, 12, 0, 0, 13, kAirKind},
        {12, 2, 1, true, 642, 612, 612, 13, kAirKind},
        {12, 2, 0, false, 643, 0, 0, 13, kAirKind},
        // Water: item + 20 per instantaneous value.
        {1003, 2, 1, false, 1043, 0, 0, 0, kWaterKind},
        {1003, 0, 1, true, 1003, 1023, 1023, 0, kWaterKind},
        {1001, 12, 1, false, 1241, 0, 0, 0, kWaterKind},
    };
    for (const auto& c : cases) {
        const SubItems s = SubItemSet(c.item, c.f1, c.f2, c.minMax);
        SCOPED_TRACE(testing::Message() << "item " << c.item << " f1 " << c.f1 << " f2 " << c.f2);
        EXPECT_EQ(s.displayItem, c.display);
        EXPECT_EQ(s.maximumItem, c.maximum);
        EXPECT_EQ(s.minimumItem, c.minimum);
        EXPECT_EQ(s.windItem, c.wind);
        EXPECT_EQ(s.kind, c.kind);
    }
}

TEST(DayView, ValidValues) {
    EXPECT_TRUE(DayValueValid(0));
    EXPECT_TRUE(DayValueValid(-990));
    EXPECT_TRUE(DayValueValid(990.4));
    EXPECT_FALSE(DayValueValid(-999));
    EXPECT_FALSE(DayValueValid(-991));
    EXPECT_FALSE(DayValueValid(-990.6));  // rounds to -991
    EXPECT_FALSE(DayValueValid(999));
    EXPECT_FALSE(DayValueValid(991));
    EXPECT_FALSE(DayValueValid(std::nan("")));
}

TEST(DayView, RangeOfTheData) {
    // The top is v + 0.5 rounded half to even, the bottom rounded down.
    EXPECT_DOUBLE_EQ(TimeScaleGet(0, ItemValues({2.0, 1.0}))->top, 2);
    EXPECT_DOUBLE_EQ(TimeScaleGet(0, ItemValues({3.0, 1.0}))->top, 4);
    EXPECT_DOUBLE_EQ(TimeScaleGet(0, ItemValues({2.3, -0.5}))->top, 3);
    EXPECT_DOUBLE_EQ(TimeScaleGet(0, ItemValues({2.3, -0.5}))->bottom, -1);
    const DayRange r = *TimeScaleGet(0, ItemValues({12.3, kNa, 48.0, 30}));
    EXPECT_DOUBLE_EQ(r.top, 48);
    EXPECT_DOUBLE_EQ(r.bottom, 12);
    // No valid value: no range.
    EXPECT_FALSE(TimeScaleGet(0, ItemValues({kNa, 999, -991})).has_value());

    // With bars the maxima and minima span the range.
    DayData bars = ItemValues({20, 30});
    bars.maxima[0] = 80;
    bars.minima[0] = 10;
    bars.maxima[1] = 60;
    bars.minima[1] = kNa;  // half a bar does not count
    const DayRange b = *TimeScaleGet(604, bars);
    EXPECT_DOUBLE_EQ(b.top, 80);
    EXPECT_DOUBLE_EQ(b.bottom, 10);
    // Bars without any valid hour fall back to the item values.
    DayData empty = ItemValues({20, 30});
    const DayRange e = *TimeScaleGet(604, empty);
    EXPECT_DOUBLE_EQ(e.top, 30);
    EXPECT_DOUBLE_EQ(e.bottom, 20);
}

TEST(DayView, RangeOfTheGraph) {
    const struct {
        DayRange data;
        bool changed;
        std::optional<double> top, bottom;
        double expectedTop, expectedBottom;
    } cases[] = {
        // The remembered range widens an unchanged item's.
        {{48, 12}, false, 60, 0, 60, 0},
        // After an item change or the reset the data's own range holds.
        {{48, 12}, true, 60, 0, 48, 0},
        {{48, 12}, false, 0, 0, 48, 0},
        // It only widens.
        {{48, 12}, false, 30, 5, 48, 0},
        {{48, -3}, false, 40, -20, 48, -20},
        // The bottom never lies above 0.
        {{9, 5}, true, std::nullopt, std::nullopt, 9, 0},
        // A flat day still has a range of one unit.
        {{0, 0}, true, 0, 0, 1, 0},
        {{0, 0}, false, 0, 0, 1, 0},
        {{-5, -5}, true, std::nullopt, std::nullopt, -4, -5},
    };
    for (const auto& c : cases) {
        const DayRange r = DayRangeGet(c.data, c.changed, c.top, c.bottom);
        EXPECT_DOUBLE_EQ(r.top, c.expectedTop) << c.data.top << " " << c.data.bottom;
        EXPECT_DOUBLE_EQ(r.bottom, c.expectedBottom) << c.data.top << " " << c.data.bottom;
    }
    EXPECT_EQ(RangeLabelText(48), "48");
    EXPECT_EQ(RangeLabelText(-0.5), "-0.5");
    EXPECT_EQ(RangeLabelText(1234567.0), "1234567");
}

TEST(DayView, WindArrows) {
    // North (16) points straight down (y grows upward): head at the bottom.
    WindArrow north = WindArrowShape(5, 2.5, 16, 1.0);
    ASSERT_EQ(north.lines.size(), 3u);
    EXPECT_NEAR(north.lines[0].p1().x(), 5, 1e-6);
    EXPECT_NEAR(north.lines[0].p1().y(), 0.5, 1e-6);
    EXPECT_NEAR(north.lines[0].p2().x(), 5, 1e-6);
    EXPECT_NEAR(north.lines[0].p2().y(), 4.5, 1e-6);
    EXPECT_NEAR(north.lines[1].p1().x(), 5 - 0.16, 1e-6);
    EXPECT_NEAR(north.lines[1].p1().y(), 1.5, 1e-6);
    EXPECT_NEAR(north.lines[2].p2().x(), 5 + 0.16, 1e-6);
    EXPECT_FALSE(north.calm);
    // East (4) is turned a quarter clockwise: it points left, head at the
    // left end, the shaft stretched by the ratio.
    WindArrow east = WindArrowShape(5, 2.5, 4, 2.0);
    ASSERT_EQ(east.lines.size(), 3u);
    EXPECT_NEAR(east.lines[0].p1().x(), 5 - 0.64, 1e-6);
    EXPECT_NEAR(east.lines[0].p1().y(), 2.5, 1e-6);
    EXPECT_NEAR(east.lines[0].p2().x(), 5 + 0.64, 1e-6);
    EXPECT_NEAR(east.lines[1].p1().y(), 3.5, 1e-6);
    // Calm: the letter only.
    WindArrow calm = WindArrowShape(5, 2.5, 17, 1.0);
    EXPECT_TRUE(calm.calm);
    EXPECT_TRUE(calm.lines.empty());
    EXPECT_DOUBLE_EQ(calm.calmAt.x(), 4.8);
    EXPECT_DOUBLE_EQ(calm.calmAt.y(), 4.5);
    // Nothing for any other code.
    for (int16_t code : {0, 18, -999, 999}) {
        const WindArrow none = WindArrowShape(5, 2.5, code, 1.0);
        EXPECT_TRUE(none.lines.empty()) << code;
        EXPECT_FALSE(none.calm) << code;
    }
}

}  // namespace
}  // namespace hollet

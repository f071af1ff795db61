// Road labels: the built-in names, and a "RoadFont" layout that replaces
// them field by field.
#include "job/road_labels.h"

#include <gtest/gtest.h>

#include "testing/listing_test_support.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

TEST(RoadLabels, DefaultsAndTheRoadFontLayout) {
    TempJob job;
    ReadRoadFontLabels();
    EXPECT_EQ(RoadLabels().standard[1], Sj("環境基準"));
    EXPECT_EQ(RoadLabels().noiseIndex[7], Sj("Ｌeq"));

    // A line with fewer fields leaves the rest empty; consecutive commas
    // count as one separator.
    job.Put("roadfont.fmt", Sj("区分,,基準A\r\nL5\r\n"));
    ReadRoadFontLabels();
    const RoadLabelSet& l = RoadLabels();
    EXPECT_EQ(l.standard[0], Sj("区分"));
    EXPECT_EQ(l.standard[1], Sj("基準A"));
    EXPECT_EQ(l.standard[2], "");
    EXPECT_EQ(l.noiseIndex[0], "L5");
    EXPECT_EQ(l.noiseIndex[1], "");
}

}  // namespace
}  // namespace tovrin

// PickStatValue: record kinds, the context's own values, scaling, decibel
// means, empty records and the hour-of-day extremes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stats/stat_pick.h"
#include "stats/stat_record.h"

namespace tovrin {
namespace {

double Pick(StatContext& c, int32_t slot, int32_t kind, int32_t index = 0, int32_t power = 0, int32_t scale = 0) {
    const int32_t address[2] = {slot, kind};
    return PickStatValue(&c, address, index, power, scale);
}

TEST(StatPick, RecordKinds) {
    StatRecord r;
    r.count = 4;
    r.sum = 0.2;
    r.max = 0.08;
    r.min = 0.02;
    r.maxTime = 13;
    r.minTime = 5;
    r.maxSum = 0.3;
    r.minSum = 0.1;
    r.overA = 1;
    r.dayOverA = 2;
    r.overB = 3;
    r.dayOverB = 4;
    r.atOrOverC = 5;
    r.underA = 2;
    r.dayUnderA = 1;
    r.atOrUnderA = 3;
    r.dayAtOrUnderA = 4;
    StatContext c;
    c.validDays = 8;
    c.records[1] = std::span<StatRecord>(&r, 1);
    struct Case {
        int32_t kind;
        double want;
    };
    const Case cases[] = {
        {0, 4},       {1, 0.2},     {2, 0.05},  {3, 0.08},  {4, 0.02},  {5, 13},    {6, 5},
        {7, 0.3},     {8, 0.1},     {9, 1},     {10, 2},    {11, 3},    {12, 4},    {13, 5},
        {14, 25.0},   {15, 25.0},   {16, 75.0}, {17, 50.0}, {18, 0.0375}, {19, 0.0125}, {20, 0.025},
        {25, 2},      {26, 1},      {27, 3},    {28, 4},    {29, 50.0}, {30, 75.0}, {31, 12.5},
        {32, 50.0},   {33, -999.0}, {-1, -999.0},
    };
    for (const Case& k : cases) EXPECT_DOUBLE_EQ(Pick(c, 1, k.kind), k.want) << "kind " << k.kind;

    // Scaled kinds come in display units; counts and percentages do not.
    EXPECT_DOUBLE_EQ(Pick(c, 1, 3, 0, 0, 1), 80.0);  // item 1: 1000
    EXPECT_DOUBLE_EQ(Pick(c, 1, 18, 0, 0, 1), 37.5);
    EXPECT_DOUBLE_EQ(Pick(c, 1, 14, 0, 0, 1), 25.0);
    EXPECT_DOUBLE_EQ(Pick(c, 1, 5, 0, 0, 1), 13.0);

    // Per-day kinds need valid days, and a summed field of -999.0 is no value.
    c.validDays = 0;
    for (int32_t kind : {15, 17, 18, 19, 20, 31, 32}) EXPECT_EQ(Pick(c, 1, kind), -999.0) << kind;
    c.validDays = 2;
    r.maxSum = -999.0;
    EXPECT_EQ(Pick(c, 1, 18, 0, 0, 1), -999.0) << "-999 is never scaled either";
}

TEST(StatPick, EmptyAndMissingRecords) {
    StatContext c;
    StatRecord empty;
    c.records[0] = std::span<StatRecord>(&empty, 1);
    for (int32_t kind = 0; kind <= 32; ++kind) {
        if (kind >= 21 && kind <= 24) continue;
        const bool count = kind == 0 || (kind >= 9 && kind <= 13) || (kind >= 25 && kind <= 28);
        EXPECT_EQ(Pick(c, 0, kind), count ? 0.0 : -999.0) << kind;
        EXPECT_EQ(Pick(c, 2, kind), count ? 0.0 : -999.0) << "no array, kind " << kind;
        EXPECT_EQ(Pick(c, 0, kind, 1), count ? 0.0 : -999.0) << "index past the array, kind " << kind;
    }
    for (int32_t slot : {-3, 10, -2}) EXPECT_EQ(Pick(c, slot, 0), -999.0) << slot;
    EXPECT_EQ(PickStatValue(&c, nullptr, 0, 0, 0), -999.0);

    // A record whose max was never set reads as missing even with values.
    empty.count = 1;
    EXPECT_EQ(Pick(c, 0, 3), -999.0);
    EXPECT_EQ(Pick(c, 0, 4), -999.0);
}

TEST(StatPick, ContextValuesAreNeverScaled) {
    StatContext c;
    c.validDays = 3;
    c.validHours = 60;
    c.hours = 72;
    c.badHours = 12;
    c.hourLimits[0] = 0.1;
    c.hourLimits[1] = 0.2;
    c.dayLimits[0] = 0.04;
    c.dayLimits[1] = 0.06;
    c.blockLimits[0] = 0.3;
    c.blockLimits[1] = 0.4;
    c.termFrom = 6;
    c.termTo = 20;
    const double want[12] = {3, 60, 72, 12, 0.1, 0.2, 0.04, 0.06, 0.3, 0.4, 6, 20};
    for (int32_t kind = 0; kind < 12; ++kind) EXPECT_EQ(Pick(c, -1, kind, 0, 1, 1), want[kind]) << kind;
    EXPECT_EQ(Pick(c, -1, 12), -999.0);
}

TEST(StatPick, DecibelColumnsGiveEnergyMeans) {
    StatRecord r;
    AddPowerSum(std::span<StatRecord>(&r, 1), 0, 50.0, 50.0, 50.0, 1, 1);
    AddPowerSum(std::span<StatRecord>(&r, 1), 0, 60.0, 60.0, 60.0, 1, 1);
    StatContext c;
    c.records[0] = std::span<StatRecord>(&r, 1);
    const double energyMean = 10.0 * std::log10((1.0e5 + 1.0e6) / 2.0);  // 57.40 dB
    EXPECT_NEAR(Pick(c, 0, 2, 0, 1, 0), energyMean, 1e-9) << "power flag: item 38";
    EXPECT_NEAR(Pick(c, 0, 2, 0, 0, 138), energyMean * 10.0, 1e-9) << "a point variant of 38, scaled";
    EXPECT_NEAR(Pick(c, 0, 1, 0, 1, 0), 10.0 * std::log10(1.1e6), 1e-9);
    EXPECT_DOUBLE_EQ(Pick(c, 0, 1, 0, 0, 0), 1.1e6) << "without the flag the sum stays energy";
    // The total of item 1011 stands for the mean.
    r.total = 1234.0;
    EXPECT_EQ(Pick(c, 0, 2), 1234.0);
}

TEST(StatPick, HourOfDayExtremes) {
    std::vector<StatRecord> hours(24);
    for (size_t h = 0; h < 24; ++h) {
        hours[h].count = 2;
        hours[h].sum = 2.0 * 0.05;
    }
    StatContext c;
    c.records[3] = hours;
    EXPECT_EQ(Pick(c, 3, 22), 1.0) << "equal means: the first hour wins";
    EXPECT_EQ(Pick(c, 3, 24), 1.0);

    for (StatRecord& r : hours) r.total = 0.0;
    hours[5].sum = 2 * 0.09;   // hour 6
    hours[17].sum = 2 * 0.09;  // a tie later on
    hours[9].sum = 2 * 0.01;   // hour 10
    hours[0].count = 0;        // hour 1 has no value: neither extreme
    hours[0].sum = 0.0;
    EXPECT_DOUBLE_EQ(Pick(c, 3, 21), 0.09);
    EXPECT_EQ(Pick(c, 3, 22), 6.0);
    EXPECT_DOUBLE_EQ(Pick(c, 3, 23), 0.01);
    EXPECT_EQ(Pick(c, 3, 24), 10.0);
    EXPECT_DOUBLE_EQ(Pick(c, 3, 21, 0, 0, 1), 90.0);
    EXPECT_EQ(Pick(c, 3, 22, 0, 0, 1), 6.0) << "an hour is never scaled";
    EXPECT_DOUBLE_EQ(hours[5].total, 0.09) << "the means are kept in the totals";
    // The addressed record (hour 1 here, which a summary row addresses) is
    // empty, and the kinds still search the slot's 24 records; whichever
    // record is addressed, the answer is the same.
    ASSERT_EQ(hours[0].count, 0);
    for (int32_t index : {0, 5, 23}) {
        EXPECT_DOUBLE_EQ(Pick(c, 3, 21, index), 0.09) << index;
        EXPECT_EQ(Pick(c, 3, 24, index), 10.0) << index;
    }

    // No hour with a value: no extreme.
    std::vector<StatRecord> none(24);
    StatContext d;
    d.records[3] = none;
    for (int32_t kind : {21, 22, 23, 24}) EXPECT_EQ(Pick(d, 3, kind), -999.0) << kind;
    // Fewer than 24 records: only those are searched.
    std::vector<StatRecord> few(3);
    few[2].count = 1;
    few[2].sum = 4.0;
    StatContext e;
    e.records[3] = few;
    EXPECT_EQ(Pick(e, 3, 22), 3.0);
}

}  // namespace
}  // namespace tovrin

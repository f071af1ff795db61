// The charts' request file as the engine reads it: "Desp.opt" written by
// DespOptWrite reaches the engine's job records with one report entry on
// the free period, its condition values and the one station of set 0.
// Linked against the library's internal objects, as its own tests are.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "chart_stats.h"
#include "common_test_support.h"
#include "default_job.h"
#include "job/list_job.h"
#include "list_options.h"

namespace hollet {
namespace {

TEST(DespOptAcrossTheLibrary, TheEngineReadsOneReportAndOneStation) {
    ambrix::testing::ProgramFolderFixture folder;
    ASSERT_TRUE(ambrix::JobDefaultsSet() == ambrix::JobSetup::Ok);
    ambrix::ListOptions saved;
    saved.calmSpeed = 0.4;
    saved.groups[1].closingValue = 0;   // air
    saved.groups[1].entryCounter = 18;
    saved.groups[kLevelGroup].closingValue = 1;   // noise
    saved.groups[kLevelGroup].entryCounter = 1;
    ASSERT_EQ(ambrix::ListOptWrite(saved, QStringLiteral("List.opt")), ambrix::ListOptWriteResult::Ok);

    GraphCondition c;
    c.StartDate = QDate(2003, 5, 1);
    c.EndDate = QDate(2003, 5, 31);
    struct Case {
        int16_t item, mode, station;
        int entry;  // the engine's entry, 30 per group from 0; -1 none
        std::vector<int> values;
        int stations;
        int16_t point;
    } cases[] = {
        {133, kDespDailyMeans, 1, 30 * (kLevelGroup - 1) + 4, {0}, 1, 1},
        {4, kDespDailyRose, 0, 8, {0, 10}, 1, -1},
        {4, kDespDailyMeans, 0, 17, {0, 15}, 1, -1},
        {25, kDespDailyMeans, 2, -1, {}, 1, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "item " << k.item << " mode " << k.mode);
        ASSERT_TRUE(DespOptWrite(c, c.EndDate, k.item, k.station, k.mode));
        auto list = std::make_unique<tovrin::OutPutList>();
        auto condition = std::make_unique<tovrin::ListCondition>();
        tovrin::ListJob() = tovrin::ListJobState{};
        tovrin::ListJob().listOptPath =
            std::filesystem::path(folder.path(QStringLiteral("Work01/Desp.opt")).toStdString());
        ASSERT_EQ(tovrin::ReadListOption(*list, *condition), 0);
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(list->periods[2 * p].day, 1);
            EXPECT_EQ(list->periods[2 * p + 1].day, 31);
        }
        EXPECT_DOUBLE_EQ(condition->filter.range[tovrin::kFilterWindSpeed][0], -1.0);
        for (int e = 0; e < 300; ++e) {
            const bool chosen = e == k.entry;
            for (int p = 0; p < 4; ++p)
                ASSERT_EQ(list->entries[e].run[p], chosen && p == 3 ? 1 : 0) << e;
            for (int i = 0; i < 50; ++i) {
                const bool on = chosen && std::count(k.values.begin(), k.values.end(), i) > 0;
                ASSERT_EQ(condition->blocks[e].values[i], on ? 1 : 0) << e << " " << i;
            }
        }
        // The chosen entry lies below its group's counter, so it runs.
        if (k.entry >= 0) {
            EXPECT_GT(list->entryCounts[k.entry / 30], k.entry % 30);
        }
        EXPECT_EQ(list->sets[0].count, k.stations);
        EXPECT_EQ(list->sets[0].station[0], k.station);
        // The engine keeps "no point" (air and water) as point 1.
        EXPECT_EQ(list->sets[0].point[0], std::max<int16_t>(k.point, 0));
    }
    tovrin::ListJob() = tovrin::ListJobState{};
}

}  // namespace
}  // namespace hollet

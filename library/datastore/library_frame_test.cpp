// The library frame: cancel flag, progress counters, the empty progress
// text, host callbacks and the refusal of a re-entrant call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host.h"
#include "library_state.h"
#include "list_column.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

struct Recorded {
    std::vector<std::string> texts;
    std::vector<std::string> captions;
    int pumps = 0;
    int busyDuringPump = 0;
};

int32_t RecordMessage(const char* text, const char* caption, int32_t, void* context) {
    auto* r = static_cast<Recorded*>(context);
    r->texts.emplace_back(text);
    r->captions.emplace_back(caption);
    return 1;
}

void RecordPump(void* context) {
    auto* r = static_cast<Recorded*>(context);
    ++r->pumps;
    // An event handler run by the pump may not call into a running call.
    DataKey key{};
    if (How_many_daysA(&key) == TOVRIN_BUSY) ++r->busyDuringPump;
    // ...but may always ask for progress and cancel.
    (void)ProgressStatus();
    (void)OutPutListMax();
}

TEST(LibraryFrame, CancelAndProgress) {
    State().cancel = 0;
    MirovantCancel();
    EXPECT_EQ(State().cancel.load(), 1);
    State().cancel = 0;
    EXPECT_EQ(WEP(0), 0);
    EXPECT_EQ(State().cancel.load(), 1);
    State().cancel = 0;

    State().progress = 7;
    State().outputCount = 12;
    EXPECT_EQ(ProgressStatus(), 7);
    EXPECT_EQ(OutPutListMax(), 12);
    State().progress = 0;
    State().outputCount = 0;

    char text[16] = "garbage";
    EXPECT_EQ(ProgressMsg(text), text);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(ProgressMsg(nullptr), nullptr);
    EXPECT_EQ(State().attached.load(), 1);
}

TEST(LibraryFrame, UseDataSetStoresItsTwoIntegers) {
    EXPECT_EQ(UseDataSet(0, 5, 6), 0);
    EXPECT_EQ(State().useDataSet[0], 6);
    EXPECT_EQ(State().useDataSet[1], 5);
    EXPECT_EQ(UseDataSet(10, 9, 1), 0);
    EXPECT_EQ(State().useDataSet[0], 6);
    EXPECT_EQ(State().useDataSet[1], 9);
    EXPECT_EQ(UseDataSet(3, 1, 1), 0);
    EXPECT_EQ(State().useDataSet[1], 9);
}

TEST(LibraryFrame, MessagesAndPumpGoThroughTheHost) {
    Recorded r;
    SetHostCallbacks(RecordMessage, RecordPump, &r);
    EXPECT_EQ(ShowLibMessage("File Not Found :time.tbt", TOVRIN_MB_ICONEXCLAMATION), 1);
    ASSERT_EQ(r.texts.size(), 1u);
    EXPECT_EQ(r.texts[0], "File Not Found :time.tbt");
    EXPECT_EQ(r.captions[0], "Tovrin32");
    EXPECT_EQ(RetCtrlWindows(), 1);
    EXPECT_EQ(r.pumps, 1);
    // While a call holds the library, a nested call is refused.
    {
        ExclusiveCall running;
        ASSERT_TRUE(running);
        EXPECT_EQ(RetCtrlWindows(), 1);
    }
    EXPECT_EQ(r.busyDuringPump, 1);
    SetHostCallbacks(nullptr, nullptr, nullptr);
    // Without a host: standard error, and the pump returns at once.
    EXPECT_EQ(ShowLibMessage("over all:1200", 0), 0);
    EXPECT_EQ(RetCtrlWindows(), 1);
    EXPECT_EQ(r.pumps, 2);
}

TEST(LibraryFrame, EachCallWorksFromItsOwnKey) {
    DataKey first{};
    first.station = 3;
    first.category = 1;
    first.periodType = 2;
    first.kind = 1;
    first.startYear = 2001;
    first.startMonth = 4;
    first.startDay = 1;
    first.startHour = 5;
    first.startFifth = 9;
    first.endYear = 2002;
    first.endMonth = 3;
    first.endDay = 31;
    first.endHour = 24;
    first.endFifth = 9;
    ListColumn request;
    CopyDataKey(&request, &first);
    EXPECT_EQ(request.station, 3);
    EXPECT_EQ(request.start.hour, 5);
    EXPECT_EQ(request.end.fifth, 9);
    DataKey second{};
    second.station = -1;
    second.startYear = 2000;
    CopyDataKey(&request, &second);
    EXPECT_EQ(request.station, -1);  // widened with its sign
    EXPECT_EQ(request.category, 0);
    EXPECT_EQ(request.kind, 0);
    EXPECT_EQ(request.start.year, 2000);
    EXPECT_EQ(request.start.month, 0);
    EXPECT_EQ(request.end.year, 0);
    EXPECT_EQ(request.end.fifth, 0);
}

}  // namespace
}  // namespace tovrin

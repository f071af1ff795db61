// The library's notices and message pump reach the program.
#include "host_bridge.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "common_test_support.h"
#include "default_job.h"
#include "text_codec.h"
#include "tovrin32.h"

namespace ambrix {
namespace {

using testing::ProgramFolderFixture;
using testing::RecordingSink;
using testing::WriteBytes;

class HostBridge : public ::testing::Test {
protected:
    void SetUp() override { HostCallbacksRegister(); }
    void TearDown() override { SetHostCallbacks(nullptr, nullptr, nullptr); }
    RecordingSink sink_;
};

TEST_F(HostBridge, StylesAndAnswers) {
    struct Case {
        int32_t flags;
        MessageAnswer answer;
        MessageIcon icon;
        MessageButtons buttons;
        int32_t result;
    };
    const Case cases[] = {
        {TOVRIN_MB_OK, MessageAnswer::Ok, MessageIcon::None, MessageButtons::Ok, 1},
        {TOVRIN_MB_ICONEXCLAMATION, MessageAnswer::Ok, MessageIcon::Warning, MessageButtons::Ok, 1},
        {TOVRIN_MB_ICONSTOP | TOVRIN_MB_OKCANCEL, MessageAnswer::Cancel, MessageIcon::Critical,
         MessageButtons::OkCancel, 2},
        {TOVRIN_MB_ICONQUESTION | TOVRIN_MB_YESNO, MessageAnswer::Yes, MessageIcon::Question, MessageButtons::YesNo, 6},
        {TOVRIN_MB_ICONINFORMATION | TOVRIN_MB_YESNO, MessageAnswer::No, MessageIcon::Information,
         MessageButtons::YesNo, 7},
    };
    for (const Case& c : cases) {
        sink_.shown.clear();
        sink_.answers = {c.answer};
        EXPECT_EQ(HostMessage(ToCp932(u"ファイル").constData(), "Tovrin32", c.flags), c.result) << c.flags;
        ASSERT_EQ(sink_.shown.size(), 1);
        EXPECT_EQ(sink_.shown[0].text, QStringLiteral("ファイル"));
        EXPECT_EQ(sink_.shown[0].caption, "Tovrin32");
        EXPECT_EQ(sink_.shown[0].icon, c.icon) << c.flags;
        EXPECT_EQ(sink_.shown[0].buttons, c.buttons) << c.flags;
    }
}

// The library says once per file and run that a month file's header claims
// too many items, however often the month is read; a second damaged file
// is a second notice.
TEST_F(HostBridge, ADamagedMonthFileIsNoticedOncePerFile) {
    ProgramFolderFixture folder;
    ASSERT_EQ(JobDefaultsSet(), JobSetup::Ok);
    // Data files whose headers claim 1200 and 1100 items.
    ASSERT_TRUE(WriteBytes(folder.path("Data01/200902.01T"), QByteArray("\xB0\x04", 2)));
    ASSERT_TRUE(WriteBytes(folder.path("Data01/200903.01T"), QByteArray("\x4C\x04", 2)));
    DataKey key{};
    key.station = 1;
    key.kind = 1;
    key.startYear = 2009;
    key.startMonth = 2;
    key.startDay = 10;
    int16_t codes[1000];
    int16_t count = 0;
    int16_t day[31];
    for (int read = 0; read < 3; ++read) {
        EXPECT_EQ(ReadDBHeadA(codes, &count, &key), TOVRIN_ERR_SIZE);
        EXPECT_EQ(ReadDSPDayA(day, 1, &key), TOVRIN_ERR_SIZE);
    }
    ASSERT_EQ(sink_.shown.size(), 1);
    EXPECT_EQ(sink_.shown[0].text, "over all:1200");
    EXPECT_EQ(sink_.shown[0].caption, "Tovrin32");
    key.startMonth = 3;
    EXPECT_EQ(ReadDBHeadA(codes, &count, &key), TOVRIN_ERR_SIZE);
    EXPECT_EQ(ReadDBHeadA(codes, &count, &key), TOVRIN_ERR_SIZE);
    ASSERT_EQ(sink_.shown.size(), 2);
    EXPECT_EQ(sink_.shown[1].text, "over all:1100");
}

// While a hold lives the notice waits; what the program takes is never
// shown, what it leaves is shown when the last hold ends. Other texts of
// the library are shown at once.
TEST_F(HostBridge, HeldNoticesAreTakenOrShownAtTheEnd) {
    {
        DamagedFileNoticeHold outer;
        {
            DamagedFileNoticeHold inner;
            HostMessage("over all:1200", "Tovrin32", TOVRIN_MB_OK);
            HostMessage("File Not Found :x", "Tovrin32", TOVRIN_MB_OK);
        }
        ASSERT_EQ(sink_.shown.size(), 1);
        EXPECT_EQ(sink_.shown[0].text, "File Not Found :x");
        EXPECT_EQ(outer.Take(), QStringList{"over all:1200"});
        HostMessage("over all:1300", "Tovrin32", TOVRIN_MB_OK);
        EXPECT_EQ(sink_.shown.size(), 1);
    }
    ASSERT_EQ(sink_.shown.size(), 2);
    EXPECT_EQ(sink_.shown[1].text, "over all:1300");
    EXPECT_EQ(sink_.shown[1].caption, "Tovrin32");
}

TEST_F(HostBridge, ThePumpRunsPendingEvents) {
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    EXPECT_EQ(RetCtrlWindows(), 1);
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace ambrix

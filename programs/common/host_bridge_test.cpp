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

TEST_F(HostBridge, LibraryNoticesBecomeMessages) {
    ProgramFolderFixture folder;
    ASSERT_EQ(JobDefaultsSet(), JobSetup::Ok);
    // A data file whose header claims 1200 items.
    ASSERT_TRUE(WriteBytes(folder.path("Data01/200902.01T"), QByteArray("\xB0\x04", 2)));
    DataKey key{};
    key.station = 1;
    key.kind = 1;
    key.startYear = 2009;
    key.startMonth = 2;
    int16_t codes[1000];
    int16_t count = 0;
    EXPECT_EQ(ReadDBHeadA(codes, &count, &key), TOVRIN_ERR_SIZE);
    ASSERT_EQ(sink_.shown.size(), 1);
    EXPECT_EQ(sink_.shown[0].text, "over all:1200");
    EXPECT_EQ(sink_.shown[0].caption, "Tovrin32");
}

TEST_F(HostBridge, ThePumpRunsPendingEvents) {
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    EXPECT_EQ(RetCtrlWindows(), 1);
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace ambrix

// The engine's result texts and the report run against an engine the test
// plays: what the user is told, the page count, the path handed on.
#include "listing_job.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "default_job.h"
#include "common_test_support.h"

namespace ambrix {
namespace {

// Runs ListingJobRun and JobErrorText against an engine whose result each test chooses, so no real
// listing is made. The fixture points the current job's folders into a temporary directory, where
// a test creates page files before the run. Afterwards it compares the returned count, the
// messages held by its RecordingSink and what the engine noted of its call. CurrentJob() is shared
// state, so every test borrows it and gives it back.
class FakeEngine : public ListingEngine {
public:
    int32_t PrintOutJob(int16_t useCalc, int16_t noDraw, const int16_t* calcItems, const int16_t* calcData,
                        double* calcResult, const char* listOptPath) override {
        ++calls;
        modes = {useCalc, noDraw};
        arraysGiven = calcItems && calcData && calcResult;
        // Keeps a null path apart from an empty one; building a std::string from a null pointer is
        // undefined.
        path = listOptPath ? std::optional<std::string>(listOptPath) : std::nullopt;
        // Runs while ListingJobRun is still waiting for the engine, the one moment at which a test
        // can see the state held during the call.
        if (during) during();
        return result;
    }
    int16_t OutPutListMax() override { return 0; }
    int16_t ProgressStatus() override { return 0; }
    void MirovantCancel() override {}

    int32_t result = 0;
    int calls = 0;
    // Starts at a pair no test expects, so a run that never reached the engine cannot pass for
    // modes 0 and 0.
    std::pair<int16_t, int16_t> modes{-1, -1};
    bool arraysGiven = false;
    std::optional<std::string> path;
    std::function<void()> during;
};

class ListingJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // Must come before the first folder is overwritten, because TearDown puts this copy back.
        saved_ = CurrentJob();
        // The slash belongs to the folder value: Page, for one, appends the file name directly.
        const QString p = dir_.path() + u'/';
        CurrentJob().baseFolder = p;
        CurrentJob().workFolder = p + "Work01/";
        CurrentJob().dataFolder = CurrentJob().stationFolder = p + "Data01/";
        CurrentJob().menuFolder = p + "Window/";
        CurrentJob().formatFolder = p + "Format/";
        // Page opens its files here, and QFile creates no directories. The other folders are
        // needed only as text.
        ASSERT_TRUE(QDir(p).mkpath("Work01"));
    }
    void TearDown() override { CurrentJob() = saved_; }
    void Page(int n) {
        // Pads the number to five digits, so Page(1) makes lbp00001. The file stays empty: its
        // presence alone is what the page count tests rely on.
        QFile f(CurrentJob().workFolder + QStringLiteral("lbp%1").arg(n, 5, 10, QChar(u'0')));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir_;
    JobEntry saved_;
};

TEST_F(ListingJobTest, TextsNameTheJobFolderWhereAFileIsMissing) {
    const QString p = dir_.path() + u'/';
    struct Case {
        int32_t code;
        QString text;
    };
    const Case cases[] = {
        {33, QStringLiteral("昼夜設定ファイル(TIME.TBT)が見つかりません\nDir:") + p + "Data01/ ?"},
        {10, QStringLiteral("メモリ不足のため実行できません")},
        {12, QStringLiteral("測定局が選択されていません")},
        {15, QStringLiteral("出力帳票が選択されていません")},
        {21, QStringLiteral("コントロールファイル(CONTROL.xx)が見つかりません\nDir:") + p + "Data01/ ?"},
        {31, QStringLiteral("帳票フォーマットファイル(*.FMT)が見つかりません\nDir:") + p + "Format/ ?"},
        {32, QStringLiteral("印刷情報ファイル(List.OPT)が存在しません\nDir:") + p + "Work01/ ?"},
        {34, QStringLiteral("測定項目テーブルファイル(ITEM.TBT)が見つかりません\nDir:") + p + "Work01/ ?"},
        {35, QStringLiteral("基準値ファイル(ROAD.TBT)が見つかりません\nDir:") + p + "Work01/ ?"},
        {37, QStringLiteral("カレンダーファイル(Calender.TBT)が見つかりません\nDir:") + p + "Data01/ ?"},
        {38, QStringLiteral("スケール設定ファイルが見つかりません\nDir:") + p + "Work01/ ?"},
        {39, QStringLiteral("帳票情報コントロールファイル(MENUxx.SCW)が存在しません\nDir:") + p + "Window/ ?"},
        {40, QStringLiteral("帳票の表に収まらない期間またはデータ量のため、この帳票は出力できません")},
        {41, QStringLiteral("帳票のページファイルを作業フォルダに書き込めませんでした\nDir:") + p + "Work01/ ?"},
        {42, QStringLiteral("出力ページ数が上限の10000ページに達したため中断しました")},
        {-1, QStringLiteral("ユーザーにより処理中断されました")},
        {0, QString()},
        {36, QString()},
        {99, QString()},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the streamed code tells which row
    // failed.
    for (const Case& c : cases) EXPECT_EQ(JobErrorText(c.code), c.text) << c.code;
}

TEST_F(ListingJobTest, AnEngineErrorIsShownAsAWarningAndGivesMinusOne) {
    for (int32_t code : {33, -1, 36}) {
        // A new sink for each code, so the size checked below counts the messages of one run only.
        testing::RecordingSink sink;
        FakeEngine engine;
        engine.result = code;
        Page(1);  // pages left on disk do not count after an error
        EXPECT_EQ(ListingJobRun("", engine), -1) << code;
        // Has to stop the test on failure, since the next lines read element 0.
        ASSERT_EQ(sink.shown.size(), 1) << code;
        EXPECT_EQ(sink.shown[0].text, JobErrorText(code));  // an empty box for a code without a text
        EXPECT_EQ(sink.shown[0].icon, MessageIcon::Warning);
    }
}

TEST_F(ListingJobTest, PagesCountUpToTheFirstMissingDrawFile) {
    testing::RecordingSink sink;
    FakeEngine engine;
    // The gap at 4 is the point: pages 1 to 3 count and 5 does not, whereas counting the files in
    // the folder would give 4.
    for (int n : {1, 2, 3, 5}) Page(n);
    EXPECT_EQ(ListingJobRun("", engine), 3);
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(engine.modes.first, 0);
    EXPECT_EQ(engine.modes.second, 0);
    EXPECT_TRUE(engine.arraysGiven);
    EXPECT_FALSE(engine.path.has_value());  // the job's own "List.opt"
}

TEST_F(ListingJobTest, NoDrawFileSaysSo) {
    testing::RecordingSink sink;
    FakeEngine engine;
    // A file exists but page 1 does not, so the count ends before it starts and gives 0.
    Page(2);
    EXPECT_EQ(ListingJobRun("", engine), 0);
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].text, QStringLiteral("出力結果ファイルが見当たりません"));
    EXPECT_EQ(sink.shown[0].icon, MessageIcon::Warning);
}

TEST_F(ListingJobTest, ThePathGoesAsUtf8AndTheCallerIsDisabledMeanwhile) {
    testing::RecordingSink sink;
    FakeEngine engine;
    QWidget caller;
    bool disabledDuring = false;
    engine.during = [&] { disabledDuring = !caller.isEnabled(); };
    Page(1);
    EXPECT_EQ(ListingJobRun(QStringLiteral("/ジョブ/一覧.opt"), engine, &caller), 1);
    // Compares bytes, so a path handed on in another encoding such as CP932 would fail here.
    EXPECT_EQ(engine.path, std::optional<std::string>("/ジョブ/一覧.opt"));
    EXPECT_TRUE(disabledDuring);
    EXPECT_TRUE(caller.isEnabled());

    // A window that was disabled before stays so.
    caller.setEnabled(false);
    // Page 1 is still on disk, so this run also returns 1 and only the caller's state differs.
    EXPECT_EQ(ListingJobRun("", engine, &caller), 1);
    EXPECT_FALSE(caller.isEnabled());
}

}  // namespace
}  // namespace ambrix

// The common-conditions window started alone ("-E") against the engine's
// reading of the list options: what the user typed and saved reaches the
// engine's job conditions, each noise filter by its meaning. Linked with the
// library's internal objects, as its own tests are.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <memory>

#include "common_test_support.h"
#include "default_job.h"
#include "frmOptions.h"
#include "garvel_main.h"
#include "job/list_job.h"
#include "program_records.h"

namespace garvel {
namespace {

// Sets the text between a focus-in and a focus-out event, so that whatever the window does on
// entering or leaving a box happens as it would for a user. sendEvent returns only after delivery,
// so the events can live on the stack.
void Type(QLineEdit* box, const QString& text) {
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(box, &in);
    box->setText(text);
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(box, &out);
}

TEST(OptionsWindowEngine, TheEngineReadsWhatTheWindowSaved) {
    ambrix::testing::ProgramFolderFixture folder;
    ASSERT_TRUE(folder.valid());
    ambrix::testing::RecordingSink sink;
    const QString sample = QStringLiteral(AMBRIX_SOURCE_DIR "/sample/");
    // Each file keeps its path relative to the sample, so the program folder gets the same
    // "Data01" and "Work01" layout.
    for (const char* name : {"List.opt", "Data01/Time.tbt", "Data01/Calender.tbt", "Work01/Scale.opt"})
        ASSERT_TRUE(QFile::copy(sample + QString::fromLatin1(name), folder.path(QString::fromLatin1(name)))) << name;
    ASSERT_EQ(ambrix::JobDefaultsSet(), ambrix::JobSetup::Ok);
    // The list options and the instance flag belong to the program, so they are put at rest before
    // the window reads them.
    ListOpts() = ambrix::ListOptions();
    PrevInstance() = false;

    const std::unique_ptr<frmOptions> w = CommonConditionsAlone();
    ASSERT_TRUE(w->Show());
    Type(w->txtCalm(), QStringLiteral("0.3"));
    const double classes[6] = {0.5, 1.5, 3.0, 5.5, 8.0, 10.0};
    // QString::number writes 3.0 as "3" and 5.5 as "5.5", so whole and broken numbers are both
    // typed.
    for (int i = 0; i < 6; ++i) Type(w->txtAirLank(i), QString::number(classes[i]));
    // Rows: wind speed 1 to 4.5, wind direction off, rainfall 0 to 0.5.
    w->chkNoseFilter(0)->setChecked(true);
    Type(w->txtAirFilter(0), QStringLiteral("1"));
    Type(w->txtAirFilter(1), QStringLiteral("4.5"));
    w->chkNoseFilter(1)->setChecked(false);
    w->chkNoseFilter(2)->setChecked(true);
    // Row r has boxes 2r and 2r + 1, which makes the rainfall row boxes 4 and 5.
    Type(w->txtAirFilter(4), QStringLiteral("0"));
    Type(w->txtAirFilter(5), QStringLiteral("0.5"));
    w->chkNSpecialTime()->setChecked(true);
    Type(w->txtNSpecialTime(0), QStringLiteral("19"));
    Type(w->txtNSpecialTime(1), QStringLiteral("23"));
    // Drops messages from the opening and the typing, so the one counted below comes from the
    // save.
    sink.shown.clear();
    w->cmdOK_Click();
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].text, QStringLiteral("設定を登録しました。"));

    auto list = std::make_unique<tovrin::OutPutList>();
    auto condition = std::make_unique<tovrin::ListCondition>();
    // The engine's state is reset first and given its path after, as the reset would wipe the
    // path.
    tovrin::ListJob() = tovrin::ListJobState{};
    tovrin::ListJob().listOptPath =
        std::filesystem::path((ambrix::CurrentJob().workFolder + QStringLiteral("List.opt")).toStdString());
    ASSERT_EQ(tovrin::ReadListOption(*list, *condition), 0);
    EXPECT_EQ(condition->hourWindow[0], 19);
    EXPECT_EQ(condition->hourWindow[1], 23);
    EXPECT_DOUBLE_EQ(condition->calmSpeed, 0.3);
    // The engine's classes stand one place higher than the boxes: 0.5 from box 0 is read at index
    // 1, and 10.0 from box 5 at index 6.
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(condition->speedClasses[i + 1], classes[i]) << i;
    EXPECT_DOUBLE_EQ(condition->filter.range[tovrin::kFilterWindSpeed][0], 1.0);
    EXPECT_DOUBLE_EQ(condition->filter.range[tovrin::kFilterWindSpeed][1], 4.5);
    // A filter switched off reads as -1 at both ends, which keeps it apart from the rainfall
    // filter, whose lower limit is a real 0.
    EXPECT_DOUBLE_EQ(condition->filter.range[tovrin::kFilterWindDirection][0], -1.0);
    EXPECT_DOUBLE_EQ(condition->filter.range[tovrin::kFilterWindDirection][1], -1.0);
    EXPECT_DOUBLE_EQ(condition->filter.range[tovrin::kFilterPrecipitation][0], 0.0);
    EXPECT_DOUBLE_EQ(condition->filter.range[tovrin::kFilterPrecipitation][1], 0.5);
    tovrin::ListJob() = tovrin::ListJobState{};
    ListOpts() = ambrix::ListOptions();
}

}  // namespace
}  // namespace garvel

// The report-menu reader: entry counting, the end marker, files that break
// off, the built-in texts of groups 1 to 3 and a full list of 30 reports;
// the sample job's menus as the main window shows them.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "default_job.h"
#include "file_utils.h"
#include "report_control.h"
#include "report_menu.h"
#include "text_codec.h"

namespace garvel {
namespace {

class ReportMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        saved_ = ambrix::CurrentJob().menuFolder;
        ambrix::CurrentJob().menuFolder = dir_.path() + u'/';
        ReportMenu() = {};
    }
    void TearDown() override {
        ambrix::CurrentJob().menuFolder = saved_;
        ReportMenu() = {};
    }

    // A menu file as the authoring rules write it, CP932 with CR LF.
    void WriteMenu(const QString& name, const QStringList& lines) {
        QFile f(dir_.path() + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ambrix::ToCp932(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }

    static QStringList Menu(int reports, bool closed = true) {
        QStringList lines{QStringLiteral("\"独自帳票\""), QStringLiteral("\"独自\""), QStringLiteral("-9999")};
        for (int r = 1; r <= reports; ++r)
            lines << QStringLiteral("\"帳票%1\",%2,%3,0,1,0,1,\"DEF_%1\"").arg(r).arg(r * 10).arg(r % 3 == 0 ? 0 : 1);
        if (closed) lines << QStringLiteral("-9999") << QStringLiteral("4");
        return lines;
    }

    QTemporaryDir dir_;
    QString saved_;
};

TEST_F(ReportMenuTest, ReadsEntriesUpToTheEndMarker) {
    WriteMenu(QStringLiteral("Menu4.SCW"), Menu(12));
    ASSERT_TRUE(ReportMenuRead(4));
    const ReportMenuGroup& g = ReportMenu()[4];
    EXPECT_EQ(g.Caption, QStringLiteral("独自帳票"));
    EXPECT_EQ(g.ShortName, QStringLiteral("独自"));
    EXPECT_EQ(g.GroupValue, 4);
    EXPECT_EQ(g.NextEntry, 13);
    EXPECT_EQ(g.lastEntry(), 12);
    EXPECT_EQ(g.Entries[5].Name, QStringLiteral("帳票5"));
    EXPECT_FLOAT_EQ(g.Entries[5].Value1, 50.0f);
    EXPECT_TRUE(g.Entries[5].usable());
    EXPECT_FALSE(g.Entries[6].usable());  // value 2 of every third report is 0
    EXPECT_TRUE(g.Entries[5].offers(0));
    EXPECT_FALSE(g.Entries[5].offers(1));
    EXPECT_TRUE(g.Entries[5].offers(2));
    EXPECT_FALSE(g.Entries[5].offers(3));
    EXPECT_EQ(g.Entries[5].ScwName, QStringLiteral("DEF_5"));
    // The end marker lands in the entry after the last report, which stays unusable.
    EXPECT_EQ(g.Entries[13].Name, QStringLiteral("-9999"));
    EXPECT_FALSE(g.Entries[13].usable());
}

TEST_F(ReportMenuTest, EmptyListAndFilesThatBreakOff) {
    WriteMenu(QStringLiteral("Menu5.SCW"), Menu(0));
    ASSERT_TRUE(ReportMenuRead(5));
    EXPECT_EQ(ReportMenu()[5].NextEntry, 1);
    EXPECT_EQ(ReportMenu()[5].lastEntry(), 0);

    // Ends right after the second marker: no group value, so the read fails,
    // but what came before it stays.
    QStringList cut = Menu(3);
    cut.removeLast();
    WriteMenu(QStringLiteral("Menu6.SCW"), cut);
    EXPECT_FALSE(ReportMenuRead(6));
    EXPECT_EQ(ReportMenu()[6].Caption, QStringLiteral("独自帳票"));
    EXPECT_EQ(ReportMenu()[6].Entries[3].Name, QStringLiteral("帳票3"));
    EXPECT_EQ(ReportMenu()[6].NextEntry, 4);

    // A period flag that is not a number stops the reading there.
    WriteMenu(QStringLiteral("Menu7.SCW"), {QStringLiteral("\"G\""), QStringLiteral("\"S\""), QStringLiteral("-9999"),
                                            QStringLiteral("\"R\",1,1,x,0,0,0,\"D\""), QStringLiteral("-9999"),
                                            QStringLiteral("0")});
    EXPECT_FALSE(ReportMenuRead(7));
    EXPECT_EQ(ReportMenu()[7].Entries[1].Name, QStringLiteral("R"));
    EXPECT_TRUE(ReportMenu()[7].Entries[1].ScwName.isEmpty());
}

TEST_F(ReportMenuTest, MissingFileOrGroupLeavesTheTableAlone) {
    ReportMenu()[8].Caption = QStringLiteral("前回");
    EXPECT_FALSE(ReportMenuRead(8));
    EXPECT_EQ(ReportMenu()[8].Caption, QStringLiteral("前回"));
    WriteMenu(QStringLiteral("Menu11.SCW"), Menu(1));
    EXPECT_FALSE(ReportMenuRead(11));
    EXPECT_FALSE(ReportMenuRead(0));
    // Found without regard to case, as every file the system names.
    WriteMenu(QStringLiteral("menu9.scw"), Menu(2));
    EXPECT_TRUE(ReportMenuRead(9));
    EXPECT_EQ(ReportMenu()[9].NextEntry, 3);
}

TEST_F(ReportMenuTest, FirstThreeGroupsTakeTheBuiltInTexts) {
    WriteMenu(QStringLiteral("Menu1.SCW"), Menu(5));
    ASSERT_TRUE(ReportMenuRead(1));
    const ReportMenuGroup& g = ReportMenu()[1];
    EXPECT_EQ(g.Caption, QStringLiteral("大気質帳票"));
    EXPECT_EQ(g.ShortName, QStringLiteral("大気"));
    EXPECT_EQ(g.NextEntry, 6);
    // Every built-in title, beyond the five reports read too, padded to 24 bytes.
    EXPECT_EQ(g.Entries[1].Name, QStringLiteral("１時間値の測定結果表    "));
    EXPECT_EQ(ambrix::Cp932ByteLength(g.Entries[2].Name), 24);
    EXPECT_EQ(ReportTitle(g.Entries[2].Name), QStringLiteral("時系列変化図"));
    EXPECT_EQ(ReportTitle(g.Entries[17].Name), QStringLiteral("高濃度日の出現状況"));
    EXPECT_EQ(g.Entries[18].ScwName, QStringLiteral("air_62"));
    EXPECT_FALSE(g.Entries[18].usable());  // titled, but not in the file
    EXPECT_EQ(g.Entries[4].ScwName, QStringLiteral("DEF_4"));  // the file's names stay

    WriteMenu(QStringLiteral("Menu3.SCW"), Menu(2));
    ASSERT_TRUE(ReportMenuRead(3));
    EXPECT_EQ(ReportMenu()[3].Caption, QStringLiteral("騒音帳票"));
    EXPECT_EQ(ReportTitle(ReportMenu()[3].Entries[13].Name), QStringLiteral("年間測定結果表"));
    EXPECT_EQ(ambrix::Cp932ByteLength(ReportMenu()[3].Entries[13].Name), 32);
    EXPECT_TRUE(ReportMenu()[3].Entries[14].Name.isEmpty());
}

TEST_F(ReportMenuTest, FullListOfThirtyReports) {
    WriteMenu(QStringLiteral("Menu10.SCW"), Menu(30));
    ASSERT_TRUE(ReportMenuRead(10));
    EXPECT_EQ(ReportMenu()[10].NextEntry, 31);
    EXPECT_EQ(ReportMenu()[10].lastEntry(), 30);
    EXPECT_EQ(ReportMenu()[10].Entries[30].Name, QStringLiteral("帳票30"));
    // The marker after the 30th report is skipped; the group value follows it.
    EXPECT_EQ(ReportMenu()[10].GroupValue, 4);
}

// Every sample menu read as the main window reads it (groups 1 to 3 take
// their built-in titles): the title a usable report shows is the report its
// definition draws, the title of the definition's own window (which may add
// the measurement in brackets, as "（騒音）").
TEST(SampleMenus, EveryTitleIsTheReportItRuns) {
    const QString saved = ambrix::CurrentJob().menuFolder;
    ambrix::CurrentJob().menuFolder = QStringLiteral(AMBRIX_SOURCE_DIR "/sample/Window/");
    ReportMenu() = {};
    int menus = 0;
    int reports = 0;
    for (int g = 1; g <= kMenuGroupCount; ++g) {
        if (!ambrix::FileExist(ambrix::CurrentJob().menuFolder + QStringLiteral("Menu%1.SCW").arg(g))) continue;
        ASSERT_TRUE(ReportMenuRead(g)) << "menu " << g;
        ++menus;
        const ReportMenuGroup& menu = ReportMenu()[g];
        for (int n = 1; n <= menu.lastEntry(); ++n) {
            const ReportMenuEntry& entry = menu.Entries[n];
            if (!entry.usable()) continue;
            const QString title = ReportTitle(entry.Name);
            ASSERT_TRUE(ReportControlRead(entry.ScwName)) << "menu " << g << " entry " << n << " " << entry.ScwName.toStdString();
            const QString drawn = ReportControl().WindowTitle;
            EXPECT_TRUE(drawn == title || drawn.startsWith(title + QStringLiteral("（")))
                << "menu " << g << " entry " << n << " reads " << title.toStdString() << " and runs "
                << entry.ScwName.toStdString() << ", " << drawn.toStdString();
            ++reports;
        }
    }
    ambrix::CurrentJob().menuFolder = saved;
    ReportMenu() = {};
    EXPECT_GE(menus, 4);
    EXPECT_GE(reports, 40);
}

}  // namespace
}  // namespace garvel

// The reader of a report's control sections: markers, comments, the "*"
// end, fixed columns, captions and lists, the counts, and the faults that
// stop it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "default_job.h"
#include "report_control.h"
#include "text_codec.h"

namespace garvel {
namespace {

// Checks the report control reader by writing small definition files and comparing the record it
// fills, field by field. Read() turns a list of lines into one file in a temporary folder and
// passes the caller's record on, so a test can read twice into the same record and see what a
// second read resets. SetUp points the job's menu folder at that folder, which the test of the
// program's own record depends on, and TearDown puts the old one back.
class ReportControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        saved_ = ambrix::CurrentJob().menuFolder;
        ambrix::CurrentJob().menuFolder = dir_.path() + u'/';
    }
    void TearDown() override { ambrix::CurrentJob().menuFolder = saved_; }

    // Writes the lines as a definition file (CP932, CR LF) and reads it into r.
    bool Read(const QStringList& lines, ReportControlRecord& r) {
        // One name for each call: opening it for writing empties it, so a second Read in a test
        // replaces the first file's lines.
        const QString path = dir_.path() + QStringLiteral("/T.SCW");
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return false;
        f.write(ambrix::ToCp932(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        f.close();
        return ReportControlReadFile(path, r);
    }

    QTemporaryDir dir_;
    QString saved_;
};

TEST_F(ReportControlTest, ReadsEverySectionByItsColumns) {
    ReportControlRecord r;
    ASSERT_TRUE(Read({QStringLiteral("// a report"), QStringLiteral("ignored before the first marker"),
                      QStringLiteral("* A window and frames"),
                      QStringLiteral("    0  120  240 6000 3300\"１時間値\"   // the window"),
                      QStringLiteral("    1  100  150 5800 1900 \"測定項目\" "),
                      QStringLiteral("    2 2100  100 5800  700\"\""),
                      QStringLiteral("* D"),
                      QStringLiteral("       200  350              1\"選んでください\""),
                      QStringLiteral("      1200  2.5              0\"二つ目\""),
                      QStringLiteral("* B"),
                      QStringLiteral("    7  200  800 1000  300    1"),
                      QStringLiteral("   50 3.5 x    1000       2"),
                      QStringLiteral("* C"),
                      QStringLiteral(" 0           1  1 10 -1  0  0"),
                      QStringLiteral("15           4  2  3  1 -1  4"),
                      QStringLiteral("* I"),
                      QStringLiteral(" 1    3      1.5,2,word"),
                      QStringLiteral("* M"),
                      QStringLiteral(" 2    3      \"ＳＯ２\", \"ＮＯ\" ,\"\""),
                      QStringLiteral("* F"),
                      QStringLiteral(" 0    1      0,0,0,\"air_01\""),
                      QStringLiteral("* *")},
                     r));
    EXPECT_EQ(r.WindowFound, 1);
    EXPECT_EQ(r.WindowTitle, QStringLiteral("１時間値"));
    EXPECT_EQ(r.WindowTop, 120);  // section A gives the top before the left
    EXPECT_EQ(r.WindowLeft, 240);
    EXPECT_EQ(r.WindowWidth, 6000);
    EXPECT_EQ(r.WindowHeight, 3300);
    EXPECT_EQ(r.FrameLast, 2);
    EXPECT_EQ(r.Frames[1].Caption, QStringLiteral("測定項目"));
    EXPECT_EQ(r.Frames[1].Left, 150);
    EXPECT_EQ(r.Frames[2].Caption, QString());
    EXPECT_EQ(r.Frames[2].Top, 2100);

    EXPECT_EQ(r.LabelLast, 1);
    EXPECT_EQ(r.Labels[0].Left, 200);
    EXPECT_EQ(r.Labels[0].Top, 350);
    EXPECT_EQ(r.Labels[0].Frame, 1);
    EXPECT_EQ(r.Labels[0].Caption, QStringLiteral("選んでください"));
    EXPECT_EQ(r.Labels[1].Top, 2);  // halves round to the even number

    // Not the highest row: the two lines for rows 7 and 50 give 1, while the rows themselves are
    // filled at 7 and 50.
    EXPECT_EQ(r.PlaceLast, 1);
    EXPECT_EQ(r.Places[7].Left, 200);
    EXPECT_EQ(r.Places[7].Top, 800);
    EXPECT_EQ(r.Places[7].Width, 1000);
    EXPECT_EQ(r.Places[7].Height, 300);
    EXPECT_EQ(r.Places[7].Frame, 1);
    // 3.5 goes up to 4 where 2.5 above went down to 2; together they rule out both cutting off and
    // rounding halves up.
    EXPECT_EQ(r.Places[50].Left, 4);
    EXPECT_EQ(r.Places[50].Top, 0);  // not a number
    // Row 50 has its width one column further left than row 7, so a number need not be
    // right-aligned in its field.
    EXPECT_EQ(r.Places[50].Width, 1000);
    EXPECT_EQ(r.Places[50].Height, 0);  // blank
    EXPECT_EQ(r.Places[50].Frame, 2);

    EXPECT_EQ(r.ItemLast, 1);
    // Section C has no row number: the second line becomes item 1, and its leading 15 is the first
    // place.
    const ControlItemRow& station = r.Items[1];
    EXPECT_EQ(station.FirstPlace, 15);
    EXPECT_EQ(station.Kind, kItemCombo);
    EXPECT_EQ(station.Mode, kComboStation);
    EXPECT_EQ(station.Count, 3);
    EXPECT_EQ(station.Limit, 1);
    EXPECT_EQ(station.Spare, -1);
    EXPECT_EQ(station.TextList, 4);
    EXPECT_EQ(r.Items[0].Count, 10);
    EXPECT_EQ(r.Items[0].Limit, -1);

    EXPECT_EQ(r.ValueLists[1].Count, 3);
    ASSERT_EQ(r.ValueLists[1].Values.size(), 4u);
    EXPECT_FLOAT_EQ(r.ValueLists[1].Values[0], 1.5f);
    EXPECT_FLOAT_EQ(r.ValueLists[1].Values[1], 2.0f);
    // The word that is no number still takes its place in the list, as 0.
    EXPECT_FLOAT_EQ(r.ValueLists[1].Values[2], 0.0f);
    EXPECT_EQ(r.TextLists[2].Count, 3);
    EXPECT_EQ(r.TextAt(2, 0), QStringLiteral("ＳＯ２"));
    EXPECT_EQ(r.TextAt(2, 1), QStringLiteral("ＮＯ"));
    EXPECT_EQ(r.TextAt(2, 2), QString());
    // Entry 3 is past the three captions read and list 51 is past the table's last index, 50; both
    // give an empty text.
    EXPECT_EQ(r.TextAt(2, 3), QString());
    EXPECT_EQ(r.TextAt(51, 0), QString());
}

TEST_F(ReportControlTest, MarkersCountsAndTheEnd) {
    ReportControlRecord r;
    // An asterisk directly followed by the letter is data; "*" alone ends.
    ASSERT_TRUE(Read({QStringLiteral("* C"), QStringLiteral(" 0           1  1  1 -1  0  0"),
                      QStringLiteral("*C           2  0  2 -1  1  1"), QStringLiteral(" 4           5  0  1 -1 -1 -1"),
                      QStringLiteral("* D"), QStringLiteral("*"), QStringLiteral("       200  350              1\"後\""),
                      QStringLiteral("* A"), QStringLiteral("    0  120  120 6000 3300\"後\"")},
                     r));
    // Three item lines give a last index of 2: the line starting with *C counts as item 1, and its
    // kind, 2, is read from its own columns.
    EXPECT_EQ(r.ItemLast, 2);
    EXPECT_EQ(r.Items[1].Kind, kItemOption);
    // The lone asterisk comes straight after the D marker, so the label line and the whole A
    // section behind it go unread.
    EXPECT_EQ(r.LabelLast, -1);
    EXPECT_EQ(r.WindowFound, 0);
    EXPECT_EQ(r.FrameLast, 0);

    // An empty C section, no window row: read, nothing to show. A line of
    // blanks is a data line; a comment line is no line at all.
    ASSERT_TRUE(Read({QStringLiteral("* C"), QStringLiteral("// none"), QStringLiteral("* D"),
                      QStringLiteral("   "), QStringLiteral("       200  350              1\"二\"")},
                     r));
    // The same record held 2 here after the first read, so -1 shows the reset as well as the
    // skipped comment line.
    EXPECT_EQ(r.ItemLast, -1);
    // The line of blanks took row 0, which pushes the real label to row 1.
    EXPECT_EQ(r.LabelLast, 1);
    EXPECT_EQ(r.Labels[1].Caption, QStringLiteral("二"));
    EXPECT_EQ(r.WindowFound, 0);
}

TEST_F(ReportControlTest, FaultsStopTheReadingAndKeepWhatCameBefore) {
    // The table holds 51 items, rows 0 to 50, so the 52nd line is the first that does not fit.
    QStringList fiftyTwo{QStringLiteral("* C")};
    for (int i = 0; i < 52; ++i) fiftyTwo << QStringLiteral(" 0           1  1  1 -1  0  0");
    const struct {
        const char* what;
        QStringList lines;
    } cases[] = {
        {"frame row 11", {QStringLiteral("* A"), QStringLiteral("    0  120  120 6000 3300\"窓\""),
                          QStringLiteral("   11  100  100 5800 1900\"枠\"")}},
        {"negative place row", {QStringLiteral("* A"), QStringLiteral("    0  120  120 6000 3300\"窓\""),
                                QStringLiteral("* B"), QStringLiteral("   -1  200  800 1000  300    1")}},
        {"52 items", QStringList{QStringLiteral("* A"), QStringLiteral("    0  120  120 6000 3300\"窓\"")} + fiftyTwo},
        {"negative count", {QStringLiteral("* A"), QStringLiteral("    0  120  120 6000 3300\"窓\""),
                            QStringLiteral("* M"), QStringLiteral(" 0   -1      \"a\"")}},
        {"list 51", {QStringLiteral("* A"), QStringLiteral("    0  120  120 6000 3300\"窓\""), QStringLiteral("* I"),
                     QStringLiteral("51    1      1")}},
    };
    for (const auto& c : cases) {
        // A fresh record for each case, so a title kept from an earlier case cannot pass the
        // checks below.
        ReportControlRecord r;
        EXPECT_FALSE(Read(c.lines, r)) << c.what;
        // Read also gives false when it cannot open its file for writing; the window row shows
        // that the reader did run.
        EXPECT_EQ(r.WindowFound, 1) << c.what;
        EXPECT_EQ(r.WindowTitle, QStringLiteral("窓")) << c.what;
    }
    ReportControlRecord r;
    EXPECT_FALSE(ReportControlReadFile(dir_.path() + QStringLiteral("/NONE.SCW"), r));
}

TEST_F(ReportControlTest, TheProgramRecordReadsFromTheMenuFolder) {
    ReportControlRecord unused;
    ASSERT_TRUE(Read({QStringLiteral("* A"), QStringLiteral("    0  120  120 6000 3300\"窓\"")}, unused));
    // Read filled another record and is called here only to write T.SCW; clearing this one makes
    // sure the title comes from the read below.
    ReportControl() = ReportControlRecord();
    // The name resolves without regard to case; names with folders are refused.
    EXPECT_TRUE(ReportControlRead(QStringLiteral("t")));
    EXPECT_EQ(ReportControl().WindowTitle, QStringLiteral("窓"));
    EXPECT_FALSE(ReportControlRead(QStringLiteral("../T")));
    EXPECT_FALSE(ReportControlRead(QStringLiteral("NONE")));
}

}  // namespace
}  // namespace garvel

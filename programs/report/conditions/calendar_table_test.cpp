// The holiday table: the sample's table back byte for byte, the reader's
// skipped and refused records, the master copy, the writer's dropped and
// kept rules, the dates of the rules and week codes, and the report
// program agreeing with the library on every holiday of the sample's table.
#include "calendar_table.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

#include "common_test_support.h"
#include "default_job.h"
#include "tovrin32.h"

namespace garvel {
namespace {

using ambrix::testing::ReadBytes;
using ambrix::testing::WriteBytes;

// The path is joined at compile time from the source root the build passes in, so these tests need
// the checkout itself at run time and not just the built program.
const QString kSampleTable = QStringLiteral(AMBRIX_SOURCE_DIR "/sample/Data01/Calender.tbt");
// Tests append records to this head and leave the twelve counts at zero. A Complete read that
// yields rules therefore also shows that the reader does not hold the counts against the records.
const QByteArray kHead =
    "== Carender Table Ver2.0 ===\r\n* AllCount\r\n"
    "    0    0    0    0    0    0    0    0    0    0    0    0\r\n* Details\r\n";

// The tests work on files in the folders that folder_ provides, so the sample in the checkout is
// read and never written. Members are built in the order of their declaration: the message sink is
// there before the folder and goes after it.
class CalendarTableTest : public ::testing::Test {
protected:
    // A failed assertion here ends SetUp, and gtest then skips the test body, so no test runs
    // against a folder that could not be made.
    void SetUp() override {
        ASSERT_TRUE(folder_.valid());
        ambrix::JobDefaultsSet();
    }
    // The path is worked out afresh at each call from the current job, so it is usable only after
    // JobDefaultsSet has run. The master differs from it by folder alone; both have the same file
    // name.
    QString StationTable() const { return ambrix::CurrentJob().stationFolder + QStringLiteral("Calender.tbt"); }
    QString MasterTable() const { return ambrix::ProgramFolder() + QStringLiteral("Calender.tbt"); }
    // An assertion in a helper leaves the helper and not the test that called it: a failed write
    // is reported, and the test still goes on to its next line.
    void WriteTable(const QByteArray& text) { ASSERT_TRUE(WriteBytes(StationTable(), text)); }
    // Splitting at the line feed leaves an empty piece after a final line end, which is removed:
    // "a\r\nb\r\n" gives "a\r", "b\r" and "", and comes back as "a" and "b". An empty line
    // elsewhere stays.
    QList<QByteArray> Lines() const {
        QList<QByteArray> lines = ReadBytes(StationTable()).split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        for (QByteArray& l : lines) l.chop(l.endsWith('\r') ? 1 : 0);
        return lines;
    }

    ambrix::testing::RecordingSink messages_;
    ambrix::testing::ProgramFolderFixture folder_;
};

// The arguments follow the order of a record in the file, kind before day code and then the two
// dates, while HolidayRule takes its members the other way round. Swapping the two numbers would
// still compile.
HolidayRule Rule(qint16 kind, qint16 code, const char* from, const char* to) {
    return HolidayRule{QString::fromLatin1(from), QString::fromLatin1(to), code, kind};
}

// The count goes up before it is used as the index, so a month's first rule lands in slot 1 and
// slot 0 stays unused, as in a table that was read. Callers must keep to the 31 rules a month can
// take.
void Add(CalendarRules& table, int month, const HolidayRule& rule) {
    MonthRules& m = table[month];
    m.Rules[static_cast<size_t>(++m.Count)] = rule;
}

// The read has to come first, because the writer refuses a table that is not marked as read whole.
// Equal bytes also mean that the sample holds no rule the writer would drop.
TEST_F(CalendarTableTest, SampleTableComesBackByteForByte) {
    const QByteArray original = ReadBytes(kSampleTable);
    ASSERT_FALSE(original.isEmpty()) << "the checkout has lost the sample's Calender.tbt";
    WriteTable(original);
    CalendarRules table;
    ASSERT_EQ(CalendarTableRead(table), TableReadResult::Complete);
    EXPECT_TRUE(table.readWhole);
    EXPECT_EQ(table[1].Rules[1], Rule(0, 1, "----/--/--", "----/--/--"));
    ASSERT_EQ(CalendarTableWrite(table), TableWriteResult::Written);
    EXPECT_EQ(ReadBytes(StationTable()), original);
}

// The two parts draw a line between similar records: a month of 13 is passed over and the read
// stays Complete, while a month of 0 ends it as Damaged.
TEST_F(CalendarTableTest, ReaderSkipsAndStops) {
    // Month 13 and day code 0 are skipped, the records after them read;
    // kinds and texts are kept as they stand.
    WriteTable(kHead +
               "0,13,1,\"----/--/--\",\"----/--/--\"\r\n"
               "0,5,0,\"----/--/--\",\"----/--/--\"\r\n"
               "0,5,3,\"2009/01/01\",\"----/--/--\"\r\n"
               "\r\n"
               "7,5,4,\"-\",\"2010/1/2\"\r\n");
    CalendarRules table;
    ASSERT_EQ(CalendarTableRead(table), TableReadResult::Complete);
    EXPECT_EQ(table[5].Count, 2);
    EXPECT_EQ(table[5].Rules[1], Rule(0, 3, "2009/01/01", "----/--/--"));
    // The fields run kind, month, day code, start, end, so "7,5,4" is kind 7 in May with code 4.
    // The skipped records and the blank line leave no gap: this fifth line becomes rule 2.
    EXPECT_EQ(table[5].Rules[2], Rule(7, 4, "-", "2010/1/2"));
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(table[m].Count, m == 5 ? 2 : 0) << m;

    struct Case {
        const char* why;
        QByteArray records;
        int mayRules;  // rules of May read before the stop
    };
    // 40000 is refused because a signed 16-bit day code ends at 32767. Of the 32 equal records 31
    // are taken and the last one stops the read, so duplicates do count towards the limit.
    const Case cases[] = {
        {"too few fields", "0,5,3,\"2009/01/01\",\"----/--/--\"\r\n0,5,4\r\n", 1},
        {"too many fields", "0,5,3,\"2009/01/01\",\"----/--/--\",1\r\n", 0},
        {"a kind that is not a number", "x,5,3,\"2009/01/01\",\"----/--/--\"\r\n", 0},
        {"a day code beyond 16 bits", "0,5,40000,\"----/--/--\",\"----/--/--\"\r\n", 0},
        {"a month below 1", "0,5,3,\"2009/01/01\",\"----/--/--\"\r\n0,0,3,\"-\",\"-\"\r\n", 1},
        {"a 32nd rule of a month", QByteArray("0,5,3,\"----/--/--\",\"----/--/--\"\r\n").repeated(32), 31},
    };
    // Rules read before the stop stay in the table, so a count above zero does not prove a whole
    // read; readWhole does. Writing such a table would lose the records after the stop, hence the
    // check that the file keeps its bytes.
    for (const Case& c : cases) {
        const QByteArray original = kHead + c.records;
        WriteTable(original);
        CalendarRules damaged;
        EXPECT_EQ(CalendarTableRead(damaged), TableReadResult::Damaged) << c.why;
        EXPECT_FALSE(damaged.readWhole) << c.why;
        EXPECT_EQ(damaged[5].Count, c.mayRules) << c.why;
        EXPECT_EQ(CalendarTableWrite(damaged), TableWriteResult::Refused) << c.why;
        EXPECT_EQ(ReadBytes(StationTable()), original) << c.why;
    }
}

TEST_F(CalendarTableTest, MasterReplacesOnlyAMissingOrHeaderlessTable) {
    const QByteArray master = kHead + "0,1,1,\"----/--/--\",\"----/--/--\"\r\n";
    // No table and no master: nothing read, nothing to save.
    CalendarRules none;
    EXPECT_EQ(CalendarTableRead(none), TableReadResult::Missing);
    // The count is taken before the write below, so the one message belongs to the read.
    EXPECT_EQ(messages_.shown.size(), 1);
    EXPECT_EQ(CalendarTableWrite(none), TableWriteResult::Refused);

    // With a master in place, the same read that found nothing now puts the master's bytes into
    // the station folder and reads them.
    ASSERT_TRUE(WriteBytes(MasterTable(), master));
    CalendarRules table;
    ASSERT_EQ(CalendarTableRead(table), TableReadResult::Complete);
    EXPECT_EQ(ReadBytes(StationTable()), master);
    EXPECT_EQ(table[1].Count, 1);

    // A short table of the user's own is kept, however small.
    const QByteArray small = kHead + "3,8,15,\"----/--/--\",\"----/--/--\"\r\n";
    // The head is 115 bytes and the record 34, so this table has 149. The assertion keeps it a
    // short one should the head ever grow.
    ASSERT_LT(small.size(), 500);
    WriteTable(small);
    ASSERT_EQ(CalendarTableRead(table), TableReadResult::Complete);
    // The table still held the master's January rule from the read before, so a count of 0 shows
    // that a read empties the table first.
    EXPECT_EQ(table[1].Count, 0);
    EXPECT_EQ(table[8].Rules[1], Rule(3, 15, "----/--/--", "----/--/--"));
    EXPECT_EQ(ReadBytes(StationTable()), small);

    // An empty file, or one without the title line, is replaced.
    const QByteArray headless = QByteArray("0,8,15,\"-\",\"-\"\r\n").repeated(5);
    for (const QByteArray& broken : {QByteArray(), headless}) {
        // The table has to be written anew in each pass, since the pass before left the master's
        // copy in its place.
        WriteTable(broken);
        ASSERT_EQ(CalendarTableRead(table), TableReadResult::Complete);
        EXPECT_EQ(ReadBytes(StationTable()), master);
    }
    // Without a master it stays, and is no table to read or save.
    ASSERT_TRUE(QFile::remove(MasterTable()));
    WriteTable(headless);
    EXPECT_EQ(CalendarTableRead(table), TableReadResult::Damaged);
    // The last read in the loop had left this table whole. The refusal shows that a failed read
    // takes that mark back, so old rules cannot be written over a file that was not understood.
    EXPECT_EQ(CalendarTableWrite(table), TableWriteResult::Refused);
    EXPECT_EQ(ReadBytes(StationTable()), headless);
}

TEST_F(CalendarTableTest, WriterDropsEndedAndContainedRules) {
    // Reading a table without records is how the test gets an empty table that the writer accepts;
    // one merely constructed would be refused.
    WriteTable(kHead);
    CalendarRules table;
    ASSERT_EQ(CalendarTableRead(table), TableReadResult::Complete);
    // Ended before it began.
    Add(table, 1, Rule(0, 2, "2009/01/01", "2008/12/31"));
    // Ending where it begins: gone too.
    Add(table, 1, Rule(0, 3, "2019/01/03", "2019/01/03"));
    // Inside a longer rule of the same kind and day code.
    Add(table, 5, Rule(0, 3, "2000/01/01", "----/--/--"));
    // The open end counts as the year 3000, so 2005 to 2007 lies within the rule before it and is
    // the one to go.
    Add(table, 5, Rule(0, 3, "2005/01/01", "2007/12/31"));
    // Same period, another kind or another day code: kept.
    Add(table, 5, Rule(3, 3, "2005/01/01", "2007/12/31"));
    Add(table, 5, Rule(0, 4, "2005/01/01", "2007/12/31"));
    // Equal rules are both kept.
    Add(table, 7, Rule(2, 20, "2003/01/01", "----/--/--"));
    // Each of two equal rules lies within the other. A test for containment that allowed equality
    // on both sides would drop the pair and lose the holiday.
    Add(table, 7, Rule(2, 20, "2003/01/01", "----/--/--"));
    // Sharing an end but longer: the shorter one goes.
    Add(table, 11, Rule(0, 3, "----/--/--", "2010/12/31"));
    // The open start counts as the year 1000. The rule before it therefore reaches further back,
    // and with the same end that is enough to contain this one.
    Add(table, 11, Rule(0, 3, "2001/01/01", "2010/12/31"));
    ASSERT_EQ(CalendarTableWrite(table), TableWriteResult::Written);
    // January is counted as 2 though neither of its rules is written, and May as 4 though three
    // are: ten counted, six written. Records run by month and, within a month, in the order they
    // were added.
    const QList<QByteArray> expected = {
        "== Carender Table Ver2.0 ===",
        "* AllCount",
        "    2    0    0    0    4    0    2    0    0    0    2    0",  // the counts before dropping
        "* Details",
        "0,5,3,\"2000/01/01\",\"----/--/--\"",
        "3,5,3,\"2005/01/01\",\"2007/12/31\"",
        "0,5,4,\"2005/01/01\",\"2007/12/31\"",
        "2,7,20,\"2003/01/01\",\"----/--/--\"",
        "2,7,20,\"2003/01/01\",\"----/--/--\"",
        "0,11,3,\"----/--/--\",\"2010/12/31\"",
    };
    EXPECT_EQ(Lines(), expected);

    // A validity text that is not a date: nothing is written.
    const QByteArray before = ReadBytes(StationTable());
    // The result is Failed and not Refused, as the table itself was read whole. One unusable text
    // holds back the entire file, which must keep its old bytes.
    Add(table, 12, Rule(0, 23, "1989/01/01", "sometime"));
    EXPECT_EQ(CalendarTableWrite(table), TableWriteResult::Failed);
    EXPECT_EQ(ReadBytes(StationTable()), before);
}

// The first argument tells which end of the period the text stands for, and matters for the open
// text alone: 0 gives a date before all real ones, 1 a date after them. Both ends belong to the
// period, so 2007/05/03 still applies and the day after does not.
TEST(CalendarDates, ValidityTexts) {
    EXPECT_EQ(TableDateGet(0, QStringLiteral("----/--/--")), QDate(1000, 12, 31));
    EXPECT_EQ(TableDateGet(1, QStringLiteral("----/--/--")), QDate(3000, 12, 31));
    EXPECT_EQ(TableDateGet(1, QStringLiteral("2008/12/31")), QDate(2008, 12, 31));
    EXPECT_EQ(TableDateGet(0, QStringLiteral("2009/1/5")), QDate(2009, 1, 5));
    EXPECT_EQ(TableDateGet(0, QStringLiteral("2009/02/30")), std::nullopt);
    EXPECT_EQ(TableDateGet(0, QStringLiteral("-")), std::nullopt);
    EXPECT_EQ(TableDateGet(0, QString()), std::nullopt);
    const HolidayRule rule = Rule(0, 3, "2005/01/01", "2007/05/03");
    EXPECT_FALSE(RuleApplies(rule, QDate(2004, 12, 31)));
    EXPECT_TRUE(RuleApplies(rule, QDate(2005, 1, 1)));
    EXPECT_TRUE(RuleApplies(rule, QDate(2007, 5, 3)));
    EXPECT_FALSE(RuleApplies(rule, QDate(2007, 5, 4)));
    EXPECT_FALSE(RuleApplies(Rule(0, 3, "-", "-"), QDate(2007, 5, 4)));
}

TEST(CalendarDates, RuleDatesAndWeekCodes) {
    struct Case {
        int kind, year, month, code;
        QDate expected;
        const char* why;
    };
    // A week code is ten times the week plus the weekday, Sunday being 0, and weeks start on
    // Sunday. January 2009 has its 1st on a Thursday, so week 1 runs from 28 December to 3 January
    // and code 21 is the 5th. A date past the month's end moves back a week, but one before its
    // start is left there.
    const Case cases[] = {
        {1, 2009, 1, 21, {2009, 1, 5}, "1 January 2009 is a Thursday: week 2's Monday"},
        {1, 2009, 1, 31, {2009, 1, 12}, "week 3's Monday"},
        {1, 2009, 1, 14, {2009, 1, 1}, "week 1's Thursday is the first"},
        {1, 2009, 1, 11, {2008, 12, 29}, "week 1's Monday lies in December"},
        {1, 2009, 2, 21, {2009, 2, 9}, "February 2009 starts on a Sunday"},
        {1, 2009, 2, 51, {2009, 2, 23}, "no fifth Monday: the fourth"},
        {1, 2012, 1, 21, {2012, 1, 9}, "January 2012 starts on a Sunday"},
        {1, 2012, 10, 21, {2012, 10, 8}, "October 2012 starts on a Monday"},
        {1, 2012, 12, 55, {2012, 12, 28}, "1 December 2012 is a Saturday: week 5's Friday"},
        {1, 2012, 12, 60, {2012, 12, 30}, "so the month has a sixth week"},
        {1, 2012, 12, 66, {2012, 12, 29}, "whose Saturday is past the end: week 5's"},
        {2, 2012, 10, 7, {2012, 10, 8}, "the 7th a Sunday: the day after"},
        {2, 2009, 1, 7, {2009, 1, 5}, "the 7th a Wednesday: back to Monday"},
        {2, 2009, 1, 12, {2009, 1, 12}, "a Monday stays"},
        {2, 2008, 11, 1, {2008, 10, 27}, "the Monday may lie in the month before"},
        {0, 2009, 5, 3, {2009, 5, 3}, "a fixed day"},
        {3, 2009, 4, 31, {2009, 5, 1}, "past the month's end into the next"},
        {4, 2012, 3, 99, {2012, 3, 20}, "vernal equinox, whatever day is stored"},
        {4, 2012, 9, 23, {2012, 9, 22}, "autumnal equinox"},
        {4, 2011, 5, 1, {2011, 9, 23}, "any month but March: autumnal"},
    };
    for (const Case& c : cases) EXPECT_EQ(WeekHorySet(c.kind, c.year, c.month, c.code), c.expected) << c.why;

    EXPECT_EQ(WeekHoryGet(QDate(2009, 1, 12)), 31);
    EXPECT_EQ(WeekHoryGet(QDate(2009, 1, 1)), 14);
    EXPECT_EQ(WeekHoryGet(QDate(2009, 2, 9)), 21);
    // Code 66 gave this same date above, yet the way back yields 56, the week the day really lies
    // in. Several codes can lead to one date, but a date has one code.
    EXPECT_EQ(WeekHoryGet(QDate(2012, 12, 29)), 56);
    EXPECT_EQ(WeekHoryGet(QDate(2012, 12, 30)), 60);
    EXPECT_EQ(WeekHoryGet(QDate(2012, 9, 30)), 60);

    // Every date comes back from its week code.
    for (QDate d(2000, 1, 1); d <= QDate(2030, 12, 31); d = d.addDays(1)) {
        const int code = WeekHoryGet(d);
        ASSERT_EQ(WeekHorySet(1, d.year(), d.month(), code), d) << d.toString(Qt::ISODate).toStdString() << " " << code;
    }
}

TEST_F(CalendarTableTest, ProgramAndLibraryAgreeOnTheSampleHolidays) {
    ASSERT_TRUE(QFile::exists(kSampleTable)) << "the checkout has lost the sample's Calender.tbt";
    // QFile::copy does not overwrite, so this relies on the test's folder holding no table yet.
    ASSERT_TRUE(QFile::copy(kSampleTable, StationTable()));
    CalendarRules table;
    ASSERT_EQ(CalendarTableRead(table), TableReadResult::Complete);
    // Two sides that both found no holidays would agree on each day, so agreement alone proves
    // little; this total is what shows that the table was used.
    int holidays = 0;
    for (int year = 1998; year <= 2030; ++year) {
        // The holidays proper that the rules give in the year, as the
        // calendar puts them on.
        QSet<QDate> ruled;
        for (int m = 1; m <= 12; ++m) {
            for (int i = 1; i <= table[m].Count; ++i) {
                const HolidayRule& rule = table[m].Rules[static_cast<size_t>(i)];
                const QDate date = WeekHorySet(rule.Kind, year, m, rule.DayCode);
                // Two rules that give the same day count once in the set. A date can also fall
                // outside the year, as code 11 in January 2009 gives 2008/12/29; the walk below
                // stays within the year and does not look it up.
                if (RuleApplies(rule, date)) ruled.insert(date);
            }
        }
        for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1)) {
            // A result of 1 alone counts as a holiday. The comparison runs both ways, so a day the
            // library misses and a day it adds both fail.
            const bool library = HorydayA(d.year(), d.month(), d.day(), 0) == 1;
            EXPECT_EQ(library, ruled.contains(d)) << d.toString(Qt::ISODate).toStdString();
            holidays += library ? 1 : 0;
        }
    }
    // About sixteen a year: the table was read, not found empty.
    EXPECT_GT(holidays, 33 * 14);
}

}  // namespace
}  // namespace garvel

// The data-file status screen's contents and the value-range search's
// pieces, on monthly data files written byte by byte into a fresh job.
#include "db_status.h"

#include <gtest/gtest.h>

#include <QDate>
#include <functional>
#include <vector>

#include "common_test_support.h"
#include "data_file_names.h"
#include "default_job.h"
#include "frmHollet.h"
#include "hollet_texts.h"
#include "value_search.h"

namespace hollet {
namespace {

using ambrix::testing::ProgramFolderFixture;

// A value per day (from 1), hour (0 to 23) and column.
using ValueAt = std::function<int16_t(int day, int hour, int column)>;

QByteArray MonthBytes(int days, const std::vector<int16_t>& codes, const ValueAt& value) {
    QByteArray b;
    auto word = [&b](int v) {
        const auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
        b.append(static_cast<char>(u & 0xff));
        b.append(static_cast<char>(u >> 8));
    };
    word(static_cast<int>(codes.size()));
    for (int16_t c : codes) word(c);
    for (int d = 1; d <= days; ++d)
        for (int h = 0; h < 24; ++h)
            for (size_t c = 0; c < codes.size(); ++c) word(value(d, h, static_cast<int>(c)));
    return b;
}

class StatusFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(ambrix::JobDefaultsSet(), ambrix::JobSetup::Ok); }

    void WriteMonth(int year, int month, int station, int kind, const std::vector<int16_t>& codes,
                    const ValueAt& value) {
        const QString path = ambrix::DataFileNameGet(year, month, station, kind);
        ASSERT_FALSE(path.isEmpty());
        ASSERT_TRUE(
            ambrix::testing::WriteBytes(path, MonthBytes(ambrix::MonthDaysGet(year, month), codes, value)));
    }

    ProgramFolderFixture folder;
};

ValueAt AllMissing() {
    return [](int, int, int) { return int16_t{-999}; };
}

// Rows of the item modes by item number.
int RowOf(int16_t item) {
    for (int r = 1; r <= kStatusItemRows; ++r)
        if (StatusItemNo(r) == item) return r;
    return -1;
}

TEST(StatusItems, RowsLookUpTheirItems) {
    const struct {
        int row;
        int16_t item;
        const char16_t* header;
    } cases[] = {
        {1, 1, u"二酸化硫黄"},  {4, 4, u"二酸化窒素"},          {29, 29, u"大気_予備9"}, {30, 33, u"騒音１"},
        {32, 233, u"騒音３"},   {33, 333, u"低周波空気振動"},    {34, 532, u"振動"},      {35, 1001, u"ｐH"},
        {46, 1012, u"降水量(水象)"}, {53, 1019, u"水象_予備7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StatusItemNo(c.row), c.item) << c.row;
        EXPECT_EQ(StatusItemHeader(c.row), QString::fromUtf16(c.header)) << c.row;
    }
}

TEST(StatusItems, QuartersCountFromRecordOne) {
    // Records are counted from 1: record 192 (day 8, hour 23) opens the
    // second quarter, 384 the third, 576 the fourth; the fourth runs to the
    // month's end.
    const struct {
        int record;
        const char16_t* text;
    } cases[] = {
        {1, u"● ○ ○ ○ "},   {191, u"● ○ ○ ○ "}, {192, u"○ ● ○ ○ "}, {383, u"○ ● ○ ○ "},
        {384, u"○ ○ ● ○ "}, {575, u"○ ○ ● ○ "}, {576, u"○ ○ ○ ● "}, {744, u"○ ○ ○ ● "},
    };
    constexpr int count = 3;
    for (const auto& c : cases) {
        std::vector<int16_t> records(744 * count, -999);
        records[static_cast<size_t>((c.record - 1) * count + 1)] = 12;
        EXPECT_EQ(QuarterText(records, count, 1, 744), QString::fromUtf16(c.text)) << c.record;
        // The neighbouring columns hold nothing.
        EXPECT_EQ(QuarterText(records, count, 0, 744), QStringLiteral("○ ○ ○ ○ "));
    }
    // Status codes and flagged values are no measurements.
    std::vector<int16_t> flagged(744, -991);
    flagged[5] = 999;
    flagged[300] = 0;
    EXPECT_EQ(QuarterText(flagged, 1, 0, 744), QStringLiteral("○ ● ○ ○ "));
}

TEST_F(StatusFiles, KindMarksPerMonth) {
    WriteMonth(2009, 5, 1, 1, {4}, AllMissing());
    for (int kind : {0, 1, 2}) WriteMonth(2009, 6, 1, kind, {4}, AllMissing());
    EXPECT_EQ(KindMarksText(2009, 5, 1), QStringLiteral("－Ｔ－"));
    EXPECT_EQ(KindMarksText(2009, 6, 1), QStringLiteral("ＲＴＦ"));
    EXPECT_EQ(KindMarksText(2009, 7, 1), QStringLiteral("－－－"));
    // Another station's files are not this station's.
    EXPECT_EQ(KindMarksText(2009, 6, 2), QStringLiteral("－－－"));

    StatusGrid grid;
    KindsFill(grid, 1, 2008, 2009);
    ASSERT_EQ(grid.cells.rows(), 2);
    EXPECT_EQ(grid.rowHeaders, QStringList({QStringLiteral(" 2008"), QStringLiteral(" 2009")}));
    EXPECT_EQ(grid.cells.Text(5, 2), QStringLiteral("－Ｔ－"));
    EXPECT_EQ(grid.cells.Text(6, 2), QStringLiteral("ＲＴＦ"));
    EXPECT_EQ(grid.cells.Text(5, 1), QStringLiteral("－－－"));

    // A station that started this year: one row.
    KindsFill(grid, 1, 2009, 2009);
    ASSERT_EQ(grid.cells.rows(), 1);
    EXPECT_EQ(grid.rowHeaders.value(0), QStringLiteral(" 2009"));
    EXPECT_EQ(grid.cells.Text(6, 1), QStringLiteral("ＲＴＦ"));
    // One that starts later, or has no start: the grid stays as it was.
    KindsFill(grid, 1, 2010, 2009);
    KindsFill(grid, 1, 0, 2009);
    ASSERT_EQ(grid.cells.rows(), 1);
    EXPECT_EQ(grid.cells.Text(6, 1), QStringLiteral("ＲＴＦ"));
}

TEST_F(StatusFiles, WrittenTimesPerKind) {
    WriteMonth(2009, 4, 3, 0, {1003}, AllMissing());
    StatusGrid grid;
    WrittenFill(grid, 3, 2009);
    ASSERT_EQ(grid.cells.rows(), 3);
    EXPECT_EQ(grid.rowHeaders, QStringList({QStringLiteral("速報値"), QStringLiteral("確報値"), QStringLiteral("確定値")}));
    const QString written = grid.cells.Text(4, 1);
    EXPECT_EQ(written, WrittenText(ambrix::DataFileNameGet(2009, 4, 3, 0)));
    const QDateTime at = QDateTime::fromString(written, QStringLiteral("yyyy/MM/dd H:mm:ss"));
    ASSERT_TRUE(at.isValid()) << written.toStdString();
    EXPECT_LE(std::abs(at.secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_EQ(grid.cells.Text(4, 2), QStringLiteral("－"));
    EXPECT_EQ(grid.cells.Text(3, 1), QStringLiteral("－"));
}

TEST_F(StatusFiles, ItemsPresentPerMonth) {
    // April holds NO2, vibration point 533 (not its L10 532) and water 1003
    // with its second part; May has no file.
    WriteMonth(2009, 4, 5, 1, {4, 533, 1003, -1003}, AllMissing());
    StatusGrid grid = StatusItemGrid();
    ItemsFill(grid, 5, 2009, 1, false);
    EXPECT_EQ(grid.cells.Text(4, RowOf(4)), QStringLiteral("●"));
    EXPECT_EQ(grid.cells.Text(4, RowOf(532)), QStringLiteral("－"));
    EXPECT_EQ(grid.cells.Text(4, RowOf(1003)), QStringLiteral("●"));
    EXPECT_EQ(grid.cells.Text(4, RowOf(1)), QStringLiteral("－"));
    for (int r = 1; r <= kStatusItemRows; ++r) EXPECT_EQ(grid.cells.Text(5, r), QStringLiteral("- No File -")) << r;
    // Another kind of the same month has no file.
    ItemsFill(grid, 5, 2009, 0, false);
    EXPECT_EQ(grid.cells.Text(4, RowOf(4)), QStringLiteral("- No File -"));
}

TEST_F(StatusFiles, QuartersOfAThirtyDayMonth) {
    // NO2 measured on days 1 to 3 only; water 1003 only at day 8 hour 23
    // (record 192) and a flagged value later; vibration all missing.
    WriteMonth(2009, 4, 1, 1, {4, 533, 1003, -1003}, [](int day, int hour, int column) -> int16_t {
        if (column == 0) return day <= 3 ? int16_t{40} : int16_t{-999};
        if (column == 2) {
            if (day == 8 && hour == 23) return 7;
            if (day == 20) return 999;
        }
        return -999;
    });
    StatusGrid grid = StatusItemGrid();
    ItemsFill(grid, 1, 2009, 1, true);
    EXPECT_EQ(grid.cells.Text(4, RowOf(4)), QStringLiteral("● ○ ○ ○ "));
    EXPECT_EQ(grid.cells.Text(4, RowOf(1003)), QStringLiteral("○ ● ○ ○ "));
    EXPECT_EQ(grid.cells.Text(4, RowOf(532)), QStringLiteral("－ － － － "));
    EXPECT_EQ(grid.cells.Text(4, RowOf(1)), QStringLiteral("－ － － － "));
    EXPECT_EQ(grid.cells.Text(3, RowOf(4)), QStringLiteral("- No File -"));
}

TEST_F(StatusFiles, DamagedHeaderIsNotRead) {
    // A header that claims 1200 items, with the codes and a day of records
    // behind it: more than any file can hold.
    std::vector<int16_t> many(1200);
    for (size_t i = 0; i < many.size(); ++i) many[i] = static_cast<int16_t>(i + 1);
    QByteArray bytes = MonthBytes(0, many, AllMissing());
    bytes.append(QByteArray(1200 * 2 * 24, '\0'));
    ASSERT_TRUE(ambrix::testing::WriteBytes(ambrix::DataFileNameGet(2009, 6, 1, 1), bytes));
    // A file shorter than its own header.
    QByteArray shortFile = MonthBytes(30, {4, 10}, AllMissing()).left(3);
    ASSERT_TRUE(ambrix::testing::WriteBytes(ambrix::DataFileNameGet(2009, 9, 1, 1), shortFile));
    for (bool quarters : {false, true}) {
        StatusGrid grid = StatusItemGrid();
        ItemsFill(grid, 1, 2009, 1, quarters);
        for (int r : {1, RowOf(4), kStatusItemRows}) {
            EXPECT_EQ(grid.cells.Text(6, r), QStringLiteral("- 破損 -")) << r;
            EXPECT_EQ(grid.cells.Text(9, r), QStringLiteral("- 破損 -")) << r;
        }
    }
}

// ---------------------------------------------------------------------------
// The search's pieces.

TEST(SearchRows, DayAndHourOfAHit) {
    const QDate start(2009, 4, 1);
    const struct {
        int32_t hit;
        const char16_t* day;
        const char16_t* hour;
    } cases[] = {
        {0, u"2009/04/01 (水)", u"00:00"},
        {30, u"2009/04/02 (木)", u"06:00"},
        {23, u"2009/04/01 (水)", u"23:00"},
        // Across the month's end.
        {24 * 30 + 5, u"2009/05/01 (金)", u"05:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DayLabelText(SearchHitDay(start, c.hit)), QString::fromUtf16(c.day)) << c.hit;
        EXPECT_EQ(SearchHourText(c.hit), QString::fromUtf16(c.hour)) << c.hit;
    }
}

TEST(SearchRows, AirHourZeroOpensTheDayBefore) {
    const QDate day(2009, 5, 1);
    const struct {
        int hour;
        int item;
        QDate opens;
    } cases[] = {
        {0, 4, QDate(2009, 4, 30)},  // hour 24 of the display day before
        {1, 4, day},
        {23, 12, day},
        {0, 604, QDate(2009, 4, 30)},  // an air instantaneous value
        {0, 1003, day},                // water days run from hour 0
        {0, 33, day},                  // so do noise days
        {0, 533, day},
    };
    for (const auto& c : cases) EXPECT_EQ(SearchOpenDay(day, c.hour, c.item), c.opens) << c.item << " " << c.hour;
}

TEST(SearchRows, CappedWarning) {
    EXPECT_EQ(SearchCappedText(1, 4),
              QStringLiteral("測定局：1 ,測定項目：4で検索結果が10000件を越えました。\n"
                             "10000件以上の検索は打切られています。"));
}

TEST_F(StatusFiles, ValueOfOneHour) {
    // Water 1003 keeps its remainder under -1003; hour 5 missing, hour 6 7
    // and 45 hundredths, hour 7 a whole part with a missing remainder.
    WriteMonth(2009, 4, 3, 1, {4, 1003, -1003, 1001}, [](int day, int hour, int column) -> int16_t {
        if (day != 2) return -999;
        if (column == 0) return static_cast<int16_t>(100 + hour);
        if (column == 1) return hour == 6 ? int16_t{7} : hour == 7 ? int16_t{8} : int16_t{-999};
        if (column == 2) return hour == 6 ? int16_t{45} : int16_t{-999};
        return hour == 6 ? int16_t{71} : int16_t{-999};
    });
    DataKey key{};
    key.station = 3;
    const QDate day(2009, 4, 2);
    const double cast1003 = data_cast1A(1003);
    const double cast1001 = data_cast1A(1001);
    ASSERT_GT(cast1003, 0);

    auto real = [](const SearchValue& v) { return std::get<double>(v); };
    // A missing water hour stays the missing mark, not the mark divided by
    // the item's factor.
    EXPECT_EQ(real(ItemValueRead(day, 5, key, 1003, 1)), -999.0);
    EXPECT_DOUBLE_EQ(real(ItemValueRead(day, 6, key, 1003, 1)), 7 + 45 / cast1003);
    EXPECT_DOUBLE_EQ(real(ItemValueRead(day, 7, key, 1003, 1)), 8.0);
    EXPECT_DOUBLE_EQ(real(ItemValueRead(day, 6, key, 1001, 1)), 71 / cast1001);
    EXPECT_EQ(real(ItemValueRead(day, 5, key, 1001, 1)), -999.0);
    // Air items: the stored integer of the stored hour.
    EXPECT_EQ(std::get<int16_t>(ItemValueRead(day, 9, key, 4, 1)), 109);
    EXPECT_EQ(SearchValueText(ItemValueRead(day, 9, key, 4, 1)), QStringLiteral("109"));
    // No file of that kind, or of that month.
    EXPECT_EQ(std::get<int16_t>(ItemValueRead(day, 9, key, 4, 0)), -999);
    EXPECT_EQ(real(ItemValueRead(QDate(2009, 5, 2), 6, key, 1003, 1)), -999.0);
    EXPECT_EQ(SearchValueText(-999.0), QStringLiteral("-999"));
    EXPECT_EQ(SearchValueText(7.45), QStringLiteral("7.45"));
}

}  // namespace
}  // namespace hollet

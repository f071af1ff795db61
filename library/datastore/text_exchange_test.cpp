// Text exchange through the exports: the three layouts written as the other
// systems expect them, read back into the confirmed files or the caller's
// array, the search of a file's codes, hostile lines, an import that fails
// half way, and a real month of the sample job's station 1 that goes to
// text and back unchanged in each layout.
#include "text_exchange.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "control_record.h"
#include "data_test_support.h"
#include "item_codes.h"
#include "library_state.h"
#include "list_column.h"
#include "monthly_file.h"
#include "station_control.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

void WriteControl(int station, const std::string& shortNameUtf8, const char* jurisdiction, const char* code) {
    ControlRecord c;
    std::string shortName = Sjis(shortNameUtf8);
    std::snprintf(c.shortName, sizeof c.shortName, "%s", shortName.c_str());
    std::snprintf(c.stationName, sizeof c.stationName, "%s", shortName.c_str());
    std::snprintf(c.jurisdiction, sizeof c.jurisdiction, "%s", jurisdiction);
    std::snprintf(c.stationCode, sizeof c.stationCode, "%s", code);
    ASSERT_EQ(WriteStationControl(station, c), 0);
}

std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return fields;
        start = comma + 1;
    }
}

// A layout-1 record written field by field as the other system writes it:
// days past the month's end hold -999.
std::string Record(const char* name, int code, int year, int month, int day, int value) {
    if (day > DaysInMonth(year, month)) value = -999;
    char head[64];
    std::snprintf(head, sizeof head, "%-9s%3s%3s%3d%3d%3d%3d", name, "12", "345", code, year % 100, month, day);
    std::string r = head;
    for (int h = 0; h < 24; ++h) {
        char v[16];
        std::snprintf(v, sizeof v, "%4d", value == -999 ? value : value + h);
        r += v;
    }
    r.append(5, ' ');
    return r;
}

class TextExchange : public ::testing::Test {
protected:
    TempDir dir;
    JobInFolder job{dir.path()};
    fs::path text = dir / "exchange.txt";
    void SetUp() override {
        State().statusMode = 0;
        WriteControl(1, "マリルボーン道路局", "12", "345");  // 18 bytes: 9 are written
    }
    void TearDown() override { g_failDataWriteAfterBytes = -1; }
    fs::path File(int year, int month, char letter) { return dir / DataFileBaseName(year, month, 1, letter); }
};

TEST_F(TextExchange, LinesLayoutOfFebruary) {
    WriteMonth(dir.path(), 2001, 2, 1, 'T', {33, 4}, Marker);
    WriteMonth(dir.path(), 2001, 3, 1, 'T', {33, 4}, Marker);
    DataKey key = Key(1, 1, 2001, 2, 1, 2001, 2, 28);
    const int16_t items[] = {33};
    const int16_t codes[] = {7};
    const int16_t fromFiles[] = {-1};
    ASSERT_EQ(WriteDB2TextA(&key, 0, 1, items, codes, fromFiles, text.c_str()), 0);
    const std::vector<std::string> lines = Lines(ReadBytes(text));
    ASSERT_EQ(lines.size(), 32u);
    // Station number: jurisdiction 12 and station code 345, each mod 100.
    EXPECT_EQ(lines[0], "1245  7  1  2" + std::string(115, ' '));
    for (const std::string& line : lines) EXPECT_EQ(line.size(), 128u);
    EXPECT_EQ(lines[1].substr(0, 2 + 10), " 1  100  101");  // day 1, hours 0 and 1 of item 33
    EXPECT_EQ(lines[28].substr(0, 7), "28 2800");
    for (int day = 29; day <= 31; ++day) {
        const std::string& line = lines[static_cast<size_t>(day)];
        EXPECT_EQ(line.substr(0, 2), std::to_string(day));
        for (int h = 0; h < 24; ++h) EXPECT_EQ(line.substr(2 + 5 * h, 5), " -999") << day << " " << h;
        EXPECT_EQ(line.substr(122), std::string(6, ' '));
    }

    // Read back under its code into the caller's array.
    std::vector<int16_t> out(768, 0);
    ASSERT_EQ(ReadDB2TextA(&key, 0, 1, items, codes, out.data(), text.c_str()), 0);
    for (int d = 1; d <= 28; ++d)
        for (int h = 0; h < 24; ++h) ASSERT_EQ(out[(d - 1) * 24 + h], Marker(d, h, 0)) << d << " " << h;
    EXPECT_EQ(out[28 * 24], 0);  // days past the month's end are left alone
}

// A real -0.1 stored as -1 in the first hour: the C++ interface writes the
// array as given, because the source is chosen explicitly; the exported form
// keeps its marker and reads the data files.
TEST_F(TextExchange, ValuesSourceIsChosenExplicitly) {
    WriteMonth(dir.path(), 2001, 2, 1, 'T', {33}, Marker);
    const DataKey key = Key(1, 1, 2001, 2, 1, 2001, 2, 28);
    ListColumn request;
    CopyDataKey(&request, &key);
    const int16_t items[] = {33};
    std::vector<int16_t> values(1536, 12);
    values[0] = -1;
    ASSERT_EQ(WriteDB2Text(request, 0, 1, items, nullptr, ExchangeValues::kFromArray, values.data(), text), 0);
    EXPECT_EQ(Lines(ReadBytes(text))[1].substr(0, 12), " 1   -1   12");
    ASSERT_EQ(WriteDB2Text(request, 0, 1, items, nullptr, ExchangeValues::kFromDataFiles, values.data(), text), 0);
    EXPECT_EQ(Lines(ReadBytes(text))[1].substr(0, 12), " 1  100  101");
    EXPECT_EQ(WriteDB2Text(request, 0, 1, items, nullptr, ExchangeValues::kFromArray, nullptr, text), -1);
    ASSERT_EQ(WriteDB2TextA(&key, 0, 1, items, nullptr, values.data(), text.c_str()), 0);
    EXPECT_EQ(Lines(ReadBytes(text))[1].substr(0, 12), " 1  100  101");
}

TEST_F(TextExchange, CsvLayoutWritesWaterInDisplayUnits) {
    WriteMonth(dir.path(), 2001, 4, 1, 'T', {1003, -1003, 1010, -1010, 4}, [](int d, int h, int c) -> int16_t {
        static const int16_t values[] = {7, 5, 2, 345, 40};
        if (d == 2 && h == 0 && c <= 1) return -999;
        return values[c];
    });
    DataKey key = Key(1, 1, 2001, 4, 1, 2001, 4, 30);
    const int16_t items[] = {1003, 1010, 4};
    const int16_t ownCodes[] = {-1};
    ASSERT_EQ(WriteDB2TextA(&key, 2, 3, items, ownCodes, ownCodes, text.c_str()), 0);
    const std::vector<std::string> lines = Lines(ReadBytes(text));
    ASSERT_EQ(lines.size(), 3u * 32u);
    std::vector<std::string> f = Fields(lines[0]);
    ASSERT_EQ(f.size(), 32u);                 // 7 fields, 24 values, the empty rest after the last comma
    EXPECT_EQ(f[0], Sjis("マリルボ") + " ");  // 9 bytes end inside a character: 8 bytes and a blank
    EXPECT_EQ(f[0].size(), 9u);
    EXPECT_EQ(f[1], " 12");
    EXPECT_EQ(f[2], "345");
    EXPECT_EQ(f[3], "1003");
    EXPECT_EQ(f[4], "  1");
    EXPECT_EQ(f[5], "  4");
    EXPECT_EQ(f[6], "  1");
    EXPECT_EQ(f[7], "       8");                  // 7.5 x 1 rounded
    EXPECT_EQ(Fields(lines[1])[7], "    -999");   // day 2 hour 0 has no value
    EXPECT_EQ(Fields(lines[31])[7], "    -999");  // day 32
    EXPECT_EQ(Fields(lines[32])[7], "    2345");  // 2.345 x 1000
    EXPECT_EQ(Fields(lines[64])[7], "  40");      // item 4 as stored

    // Read back: item 1010 keeps its value; 1003 comes back to its display
    // precision, 8.
    WriteMonth(dir.path(), 2001, 4, 1, 'T', {1003, -1003, 1010, -1010, 4}, [](int, int, int) { return int16_t{0}; });
    const int16_t fromFiles[] = {-1};
    ASSERT_EQ(ReadDB2TextA(&key, 2, 3, items, ownCodes, const_cast<int16_t*>(fromFiles), text.c_str()), 0);
    const fs::path file = File(2001, 4, 'T');
    EXPECT_EQ(StoredValue(file, 1, 0, 1003), 8);
    EXPECT_EQ(StoredValue(file, 1, 0, -1003), 0);
    EXPECT_EQ(StoredValue(file, 2, 0, 1003), -999);
    EXPECT_EQ(StoredValue(file, 2, 0, -1003), -999);
    EXPECT_EQ(StoredValue(file, 3, 5, 1010), 2);
    EXPECT_EQ(StoredValue(file, 3, 5, -1010), 345);
    EXPECT_EQ(StoredValue(file, 3, 5, 4), 40);

    // Into the caller's array: second parts from element 768.
    std::vector<int16_t> out(2 * 768, 0);
    const int16_t level[] = {1010};
    ASSERT_EQ(ReadDB2TextA(&key, 2, 1, level, ownCodes, out.data(), text.c_str()), 0);
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[768], 345);
}

TEST_F(TextExchange, RecordsLayoutOfTwoMonthsUnderATextCode) {
    std::string bytes;
    for (int month : {4, 5})
        for (int day = 1; day <= 32; ++day)
            bytes += Record(Sjis("マリルボーン道路局").substr(0, 8).c_str(), 104, 2001, month, day, month * 100 + day);
    bytes += Record("OTHER", 104, 2001, 4, 1, 1);  // another station's block, cut short
    ASSERT_EQ(bytes.size() % 128, 0u);
    WriteBytes(text, bytes);
    MessageRecorder messages;
    WriteMonth(dir.path(), 2001, 4, 1, 'T', {4, 33}, [](int, int, int) { return int16_t{-999}; });
    WriteMonth(dir.path(), 2001, 5, 1, 'T', {4, 33}, [](int, int, int) { return int16_t{-999}; });
    DataKey key = Key(1, 1, 2001, 4, 1, 2001, 5, 31);
    const int16_t items[] = {4};
    const int16_t codes[] = {104};
    const int16_t toFiles[] = {-1};
    ASSERT_EQ(ReadDB2TextA(&key, 1, 1, items, codes, const_cast<int16_t*>(toFiles), text.c_str()), 0);
    // Item 4 is a display-day item: the day's values are hours 1 to 24, hour
    // 24 being the next day's hour 0 (the next month's after the last day).
    const fs::path april = File(2001, 4, 'T'), may = File(2001, 5, 'T');
    EXPECT_EQ(StoredValue(april, 1, 1, 4), 401);       // day 1, first value
    EXPECT_EQ(StoredValue(april, 2, 0, 4), 401 + 23);  // day 1, hour 24
    EXPECT_EQ(StoredValue(april, 30, 23, 4), 430 + 22);
    EXPECT_EQ(StoredValue(may, 1, 0, 4), 430 + 23);
    EXPECT_EQ(StoredValue(may, 1, 1, 4), 501);
    EXPECT_EQ(StoredValue(may, 31, 23, 4), 531 + 22);
    EXPECT_EQ(StoredValue(april, 1, 0, 4), -999);
    EXPECT_EQ(StoredValue(april, 1, 1, 33), -999);
    EXPECT_TRUE(fs::exists(File(2001, 6, 'T')));  // hour 24 of 31 May went into a new June file
    EXPECT_EQ(StoredValue(File(2001, 6, 'T'), 1, 0, 4), 531 + 23);
    EXPECT_TRUE(messages.texts.empty());  // nothing refused, another station's cut block included

    int16_t found[TOVRIN_TEXT_FOUND_SIZE];
    EXPECT_EQ(SearchDBTextA(&key, 1, 1, items, codes, found, text.c_str()), 2);
    EXPECT_EQ(found[0], 104);
    EXPECT_EQ(found[1], 104);
}

TEST_F(TextExchange, SearchListsACodeOncePerMonthBlock) {
    WriteMonth(dir.path(), 2001, 4, 1, 'T', {4, 12}, Marker);
    WriteMonth(dir.path(), 2001, 5, 1, 'T', {4, 12}, Marker);
    DataKey key = Key(1, 1, 2001, 4, 1, 2001, 5, 31);
    const int16_t items[] = {4, 12};
    const int16_t own[] = {-1};
    ASSERT_EQ(WriteDB2TextA(&key, 0, 2, items, own, own, text.c_str()), 0);
    int16_t found[TOVRIN_TEXT_FOUND_SIZE];
    const int16_t four[] = {4};
    ASSERT_EQ(SearchDBTextA(&key, 0, 1, four, own, found, text.c_str()), 2);
    EXPECT_EQ(found[0], 4);
    EXPECT_EQ(found[1], 4);
    DataKey may = Key(1, 1, 2001, 5, 1, 2001, 5, 31);
    EXPECT_EQ(SearchDBTextA(&may, 0, 2, items, own, found, text.c_str()), 2);  // layout 0 keeps to the period
    DataKey other = Key(2, 1, 2001, 4, 1, 2001, 5, 31);
    EXPECT_EQ(SearchDBTextA(&other, 0, 2, items, own, found, text.c_str()), -1);  // no control file
}

TEST_F(TextExchange, LinesOutsideTheMonthOrThePeriodAreSkipped) {
    WriteMonth(dir.path(), 2001, 4, 1, 'T', {33}, [](int, int, int) { return int16_t{-999}; });
    const std::string blanks(115, ' ');
    std::string body;
    auto day = [](int d, int value, int count = 24) {
        char head[16];
        std::snprintf(head, sizeof head, "%2d", d);
        std::string line = head;
        for (int h = 0; h < count; ++h) {
            char v[16];
            std::snprintf(v, sizeof v, "%5d", value);
            line += v;
        }
        return line + "\r\n";
    };
    body += "1245 33  1  4" + blanks + "\r\n";
    body += day(1, 11);
    body += day(31, -999);  // April has 30 days: the layout's filling
    body += day(2, 22);
    body += "1245 33  1 13" + blanks + "\r\n";  // month 13
    body += day(3, 99);
    body += "1245 33  1  6" + blanks + "\r\n";  // outside the period
    body += day(4, 99);
    body += "1299 33  1  4" + blanks + "\r\n";  // another station
    body += day(5, 99);
    body += "1245 34  1  4" + blanks + "\r\n";  // a code not listed
    body += day(6, 99);
    WriteBytes(text, body);
    DataKey key = Key(1, 1, 2001, 4, 1, 2001, 5, 31);
    const int16_t items[] = {33};
    const int16_t own[] = {-1};
    std::vector<int16_t> guarded(768 + 16, 5);
    ASSERT_EQ(ReadDB2TextA(&key, 0, 1, items, own, guarded.data(), text.c_str()), 0);
    EXPECT_EQ(guarded[0], 11);
    EXPECT_EQ(guarded[24], 22);
    EXPECT_EQ(guarded[47], 22);
    for (int i = 2 * 24; i < 768 + 16; ++i) ASSERT_EQ(guarded[i], 5) << i;

    const int16_t toFiles[] = {-1};
    ASSERT_EQ(ReadDB2TextA(&key, 0, 1, items, own, const_cast<int16_t*>(toFiles), text.c_str()), 0);
    const fs::path april = File(2001, 4, 'T');
    EXPECT_EQ(StoredValue(april, 1, 5, 33), 11);
    EXPECT_EQ(StoredValue(april, 2, 1, 33), 22);
    for (int d = 3; d <= 30; ++d) ASSERT_EQ(StoredValue(april, d, 0, 33), -999) << d;
    EXPECT_FALSE(fs::exists(File(2001, 6, 'T')));

    DataKey empty = Key(1, 1, 2001, 5, 1, 2001, 4, 30);
    EXPECT_EQ(ReadDB2TextA(&empty, 0, 1, items, own, guarded.data(), text.c_str()), -1);
    EXPECT_EQ(ReadDB2TextA(&key, 0, 1, items, own, guarded.data(), (dir / "missing.txt").c_str()), -1);
    EXPECT_EQ(ReadDB2TextA(&key, 3, 1, items, own, guarded.data(), text.c_str()), -1);
}

// A damaged exchange text: what cannot be read as it was written is not
// imported, the hours it would have reached keep their stored values, and
// the user is told how many lines and values were left out and where.
TEST_F(TextExchange, DamagedLinesAndValuesAreRefusedAndReported) {
    WriteMonth(dir.path(), 2001, 5, 1, 'T', {4}, [](int, int, int) { return int16_t{-999}; });
    WriteMonth(dir.path(), 2001, 6, 1, 'T', {4}, [](int, int, int) { return int16_t{-999}; });
    WriteMonth(dir.path(), 2001, 7, 1, 'T', {4}, [](int, int, int) { return int16_t{-999}; });
    const DataKey key = Key(1, 1, 2001, 6, 1, 2001, 6, 30);
    const int16_t items[] = {4};
    const int16_t own[] = {-1};
    std::vector<int16_t> month(745);
    for (int i = 0; i < 744; ++i) month[i] = static_cast<int16_t>(100 + i % 300);
    ASSERT_EQ(WriteDB1MonthA(&key, 4, month.data()), 0);
    ASSERT_EQ(WriteDB2TextA(&key, 0, 1, items, own, own, text.c_str()), 0);
    const std::string stored = ReadBytes(File(2001, 6, 'T')), july = ReadBytes(File(2001, 7, 'T'));

    // The text says other values; then it is damaged. Line 1 is the header,
    // line 1 + d day d.
    std::vector<std::string> lines = Lines(ReadBytes(text));
    ASSERT_EQ(lines.size(), 32u);
    auto field = [&](int day, int hour, const std::string& five) { lines[static_cast<size_t>(day)].replace(2 + 5 * hour, 5, five); };
    for (int d = 1; d <= 30; ++d)
        for (int h = 0; h < 24; ++h) field(d, h, "    7");
    field(3, 4, "  xyz");                          // not a number
    field(5, 0, "32767");                          // the 16-bit ceiling
    field(5, 1, "99999");                          // beyond 16 bits
    field(6, 2, "-1000");                          // below every code of the store
    field(7, 3, " -999");                          // missing: a value like any other
    field(8, 4, " -992");                          // a status code
    lines[9].replace(0, 2, "99");                  // a day no month has
    lines[10].replace(0, 2, " x");                 // no day number
    std::string damaged;
    for (int d = 0; d < 20; ++d) damaged += lines[static_cast<size_t>(d)] + "\r\n";
    damaged += lines[20].substr(0, 60);  // the file ends in the middle of day 20
    WriteBytes(text, damaged);

    MessageRecorder messages;
    const int16_t toFiles[] = {-1};
    ASSERT_EQ(ReadDB2TextA(&key, 0, 1, items, own, const_cast<int16_t*>(toFiles), text.c_str()), 0);
    const fs::path june = File(2001, 6, 'T');
    // Item 4 is a display-day item: day d's value of display hour h + 1.
    auto was = [&](int day, int hour) { return StoredValue(stored, day, hour, 4); };
    for (int d = 1; d <= 30; ++d)
        for (int h = 1; h <= 24; ++h) {
            const int fd = h == 24 ? d + 1 : d, fh = h % 24;
            if (fd == 31) continue;
            int expected = 7;
            if ((d == 3 && h == 5) || (d == 5 && h <= 2) || (d == 6 && h == 3)) expected = was(fd, fh);  // refused values
            if (d == 7 && h == 4) expected = -999;
            if (d == 8 && h == 5) expected = -992;
            if (d == 9 || d == 10 || d >= 20) expected = was(fd, fh);  // refused lines, and the days after the cut
            ASSERT_EQ(StoredValue(june, fd, fh, 4), expected) << d << " " << h;
        }
    EXPECT_EQ(ReadBytes(File(2001, 7, 'T')), july);  // hour 24 of 30 June was never read
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0],
              "ファイルの一部を読み込みませんでした。該当する時間のデータは変更していません。\n"
              "読み込めない行：3 行（行番号 10, 11, 21）\n"
              "不正な値：4 個（行番号 4, 6, 7）");

    // Into the caller's array the same: refused hours keep what it holds.
    std::vector<int16_t> out(768, 1);
    ASSERT_EQ(ReadDB2TextA(&key, 0, 1, items, own, out.data(), text.c_str()), 0);
    EXPECT_EQ(out[2 * 24 + 4], 1);
    EXPECT_EQ(out[2 * 24 + 5], 7);
    EXPECT_EQ(out[8 * 24], 1);
    EXPECT_EQ(out[19 * 24], 1);
}

TEST_F(TextExchange, FixedFieldsThatCannotHoldAValueAreRefused) {
    WriteMonth(dir.path(), 2001, 4, 1, 'T', {33, 34, 1001}, [](int d, int, int c) -> int16_t {
        if (c == 0) return d == 3 ? int16_t{12000} : int16_t{5};
        return -1500;  // below -990: no measurement
    });
    DataKey key = Key(1, 1, 2001, 4, 1, 2001, 4, 30);
    const int16_t item33[] = {33};
    const int16_t item34[] = {34};
    const int16_t water[] = {1001};
    const int16_t own[] = {-1};
    // Layout 1 has four characters a value: 12000 does not fit; nothing is written.
    EXPECT_EQ(WriteDB2TextA(&key, 1, 1, item33, own, own, text.c_str()), -3);
    EXPECT_FALSE(fs::exists(text));
    // Layout 0 holds it.
    ASSERT_EQ(WriteDB2TextA(&key, 0, 1, item33, own, own, text.c_str()), 0);
    EXPECT_EQ(Lines(ReadBytes(text))[3].substr(2, 5), "12000");
    // -1500 means no measurement, which layout 1 writes as -999.
    ASSERT_EQ(WriteDB2TextA(&key, 1, 1, item34, own, own, text.c_str()), 0);
    EXPECT_EQ(ReadBytes(text).substr(27, 8), "-999-999");
    // The text code 1001 does not fit three characters in layouts 0 and 1.
    EXPECT_EQ(WriteDB2TextA(&key, 0, 1, water, own, own, text.c_str()), -3);
    EXPECT_EQ(WriteDB2TextA(&key, 1, 1, water, own, own, text.c_str()), -3);
    EXPECT_EQ(WriteDB2TextA(&key, 2, 1, water, own, own, text.c_str()), 0);
}

TEST_F(TextExchange, AnImportThatCannotBeWrittenLeavesEveryFile) {
    WriteMonth(dir.path(), 2001, 4, 1, 'T', {4, 33}, Marker);
    WriteMonth(dir.path(), 2001, 5, 1, 'T', {4, 33}, Marker);
    DataKey key = Key(1, 1, 2001, 4, 1, 2001, 5, 31);
    const int16_t items[] = {4, 33};
    const int16_t own[] = {-1};
    ASSERT_EQ(WriteDB2TextA(&key, 0, 2, items, own, own, text.c_str()), 0);
    // The text now holds other values than the files.
    WriteMonth(dir.path(), 2001, 4, 1, 'T', {4, 33}, [](int, int, int) { return int16_t{1}; });
    WriteMonth(dir.path(), 2001, 5, 1, 'T', {4, 33}, [](int, int, int) { return int16_t{2}; });
    const std::string april = ReadBytes(File(2001, 4, 'T'));
    const std::string may = ReadBytes(File(2001, 5, 'T'));
    const int16_t toFiles[] = {-1};
    auto unchanged = [&]() {
        EXPECT_EQ(ReadBytes(File(2001, 4, 'T')), april);
        EXPECT_EQ(ReadBytes(File(2001, 5, 'T')), may);
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
    };
    // Hour 24 of 31 May needs a June file: making it fails, so does the import.
    g_failDataWriteAfterBytes = 0;
    EXPECT_EQ(ReadDB2TextA(&key, 0, 2, items, own, const_cast<int16_t*>(toFiles), text.c_str()), -1);
    unchanged();
    EXPECT_FALSE(fs::exists(File(2001, 6, 'T')));

    // With June there, the disk fills up while May is written (after April).
    WriteMonth(dir.path(), 2001, 6, 1, 'T', {4, 33}, [](int, int, int) { return int16_t{3}; });
    const std::string june = ReadBytes(File(2001, 6, 'T'));
    g_failDataWriteAfterBytes = static_cast<int64_t>(april.size()) + 50;
    EXPECT_EQ(ReadDB2TextA(&key, 0, 2, items, own, const_cast<int16_t*>(toFiles), text.c_str()), -1);
    unchanged();
    EXPECT_EQ(ReadBytes(File(2001, 6, 'T')), june);

    ASSERT_EQ(ReadDB2TextA(&key, 0, 2, items, own, const_cast<int16_t*>(toFiles), text.c_str()), 0);
    EXPECT_EQ(StoredValue(File(2001, 5, 'T'), 3, 4, 33), Marker(3, 4, 1));
    // Hour 24 of 31 May was missing when the text was written (no June file
    // then): the import stores that into June's first record.
    EXPECT_EQ(StoredValue(File(2001, 6, 'T'), 1, 0, 4), -999);
    EXPECT_EQ(StoredValue(File(2001, 6, 'T'), 1, 1, 4), 3);
}

// A real month of the sample job's station 1, through each layout and back.
TEST_F(TextExchange, SampleMonthGoesToTextAndBack) {
    const fs::path sample = fs::path(AMBRIX_SOURCE_DIR) / "sample" / "Data01";
    const fs::path may = sample / "200305.01T";
    if (!fs::exists(may) || !fs::exists(sample / "200306.01T"))
        GTEST_SKIP() << "the sample job's data files are missing (scripts/setup makes them)";
    TempDir original, restored;
    for (const char* name : {"CONTROL.01", "200304.01T", "200305.01T", "200306.01T"})
        fs::copy_file(sample / name, original / name);
    fs::copy_file(sample / "CONTROL.01", restored / "CONTROL.01");
    const std::vector<int16_t> codes = StoredCodes(may);
    ASSERT_GE(codes.size(), 5u);
    DataKey key = Key(1, 1, 2003, 5, 1, 2003, 5, 31);
    const int16_t own[] = {-1};

    for (int layout = 0; layout <= 2; ++layout) {
        SCOPED_TRACE("layout " + std::to_string(layout));
        const fs::path exchange = dir / ("sample" + std::to_string(layout) + ".txt");
        {
            JobInFolder from(original.path());
            ASSERT_EQ(WriteDB2TextA(&key, static_cast<int16_t>(layout), static_cast<int16_t>(codes.size()),
                                    codes.data(), own, own, exchange.c_str()),
                      0);
        }
        // The restored folder holds the month with every value missing; the
        // next month's file is made by the import.
        for (const char* name : {"200305.01T", "200306.01T"}) fs::remove(restored / name);
        WriteMonth(restored.path(), 2003, 5, 1, 'T', codes, [](int, int, int) { return int16_t{-999}; });
        {
            JobInFolder to(restored.path());
            const int16_t toFiles[] = {-1};
            ASSERT_EQ(ReadDB2TextA(&key, static_cast<int16_t>(layout), static_cast<int16_t>(codes.size()), codes.data(),
                                   own, const_cast<int16_t*>(toFiles), exchange.c_str()),
                      0);
        }
        // Every item's month reads the same in both folders, hour 24 of 31
        // May (June's first record) included.
        std::vector<int16_t> a(745), b(745);
        int compared = 0;
        for (int16_t item : codes) {
            {
                JobInFolder from(original.path());
                ASSERT_EQ(ReadDB1MonthA(&key, item, a.data()), 1);
            }
            {
                JobInFolder to(restored.path());
                ASSERT_EQ(ReadDB1MonthA(&key, item, b.data()), 1);
            }
            for (int i = 0; i < 744; ++i) {
                ASSERT_EQ(a[i], b[i]) << "item " << item << " value " << i;
                compared += a[i] != -999;
            }
        }
        EXPECT_GT(compared, 744 * 5);  // a month of real data, not an empty one
        // Hour 0 of 1 May belongs to 30 April's display day and is not in the
        // text: the restored file keeps it missing, the rest is the same.
        const std::string restoredMay = ReadBytes(restored / "200305.01T");
        const std::string originalMay = ReadBytes(original / "200305.01T");
        for (int16_t item : codes) {
            if (item == 5) continue;  // read as 3 + 4, so written back as that sum
            for (int d = 1; d <= 31; ++d)
                for (int h = d == 1 ? 1 : 0; h < 24; ++h)
                    ASSERT_EQ(StoredValue(restoredMay, d, h, item), StoredValue(originalMay, d, h, item))
                        << item << " " << d << " " << h;
        }
    }
}

}  // namespace
}  // namespace tovrin

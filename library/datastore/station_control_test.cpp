// Station control files: the three layouts, the version 2 writer, the
// station count and the StationRecord that crosses the boundary.
#include "station_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "file_resolver.h"
#include "little_endian.h"
#include "test_support.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

using namespace tovrin::testing;

std::string Pad50(const std::string& value) { return value + std::string(50 - value.size(), ' '); }

// One version 2 line as the old writer lays it out: value to column 50, a
// blank, the keyword.
std::string V2Line(const std::string& value, const std::string& keywordUtf8) {
    return Pad50(value) + " " + Sjis("// " + keywordUtf8) + "\r\n";
}

ControlRecord SampleRecord() {
    ControlRecord r;
    r.version = 2.0;
    r.startYear = 2001;
    r.startMonth = 4;
    r.startDay = 1;
    r.startHour = 9;
    r.stationNumber = 5;
    CopyToField(r.stationName, Sjis("中央 測定局"));  // a blank inside the name
    CopyToField(r.shortName, Sjis("中央"));
    CopyToField(r.telephone, "03-1234-5678");
    CopyToField(r.address, Sjis("東京都千代田区 1-2"));
    CopyToField(r.jurisdiction, Sjis("環境課"));
    CopyToField(r.stationCode, "A-01");
    r.calmWindSpeed = 0.4;
    r.waterDepth = 12.5;
    const double ss1[4] = {1.5, -2.25, 0.125, 100};
    const double ss2[5] = {0.123, 1, 2, 3, 4};
    const double fl1[4] = {0.5, 0, 0, -1};
    const double fl2[5] = {2.5, -0.001, 0, 0, 9.999};
    std::copy(std::begin(ss1), std::end(ss1), r.ssCoefficients1);
    std::copy(std::begin(ss2), std::end(ss2), r.ssCoefficients2);
    std::copy(std::begin(fl1), std::end(fl1), r.flowCoefficients1);
    std::copy(std::begin(fl2), std::end(fl2), r.flowCoefficients2);
    r.loaded = 0;
    r.air = {1, 0, 60, 10};
    r.noise = {4, 5, 10, 15};
    r.lowFrequency = {2, 0, 10, 30};
    r.vibration = {3, 0, 10, 20};
    r.water = {6, 0, 5, 10};
    r.noiseEnvironmentalStandard = 2;
    r.noiseRequestLimit = 3;
    r.noiseRegulationStandard1 = 4;
    r.noiseRegulationStandard2 = 5;
    r.noiseManagementTarget = 6;
    r.vibrationRequestLimit = 7;
    r.vibrationRegulationStandard1 = 8;
    r.vibrationRegulationStandard2 = 9;
    r.vibrationManagementTarget = 10;
    r.lowFrequencyManagementTarget = 11;
    r.waterEnvironmentalStandard = 12;
    r.noisePointCount = 2;
    CopyToField(r.noisePointNames[0], Sjis("北側"));
    CopyToField(r.noisePointNames[1], Sjis("南 側"));
    return r;
}

void ExpectSameRecord(const ControlRecord& a, const ControlRecord& b) {
    EXPECT_EQ(a.version, b.version);
    EXPECT_EQ(a.startYear, b.startYear);
    EXPECT_EQ(a.startMonth, b.startMonth);
    EXPECT_EQ(a.startDay, b.startDay);
    EXPECT_EQ(a.startHour, b.startHour);
    EXPECT_EQ(a.startMinute, b.startMinute);
    EXPECT_EQ(a.stationNumber, b.stationNumber);
    EXPECT_STREQ(a.stationName, b.stationName);
    EXPECT_STREQ(a.shortName, b.shortName);
    EXPECT_STREQ(a.telephone, b.telephone);
    EXPECT_STREQ(a.address, b.address);
    EXPECT_STREQ(a.jurisdiction, b.jurisdiction);
    EXPECT_STREQ(a.stationCode, b.stationCode);
    EXPECT_EQ(a.calmWindSpeed, b.calmWindSpeed);
    EXPECT_EQ(a.waterDepth, b.waterDepth);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.ssCoefficients1[i], b.ssCoefficients1[i]) << i;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.ssCoefficients2[i], b.ssCoefficients2[i]) << i;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.flowCoefficients1[i], b.flowCoefficients1[i]) << i;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.flowCoefficients2[i], b.flowCoefficients2[i]) << i;
    EXPECT_EQ(a.loaded, b.loaded);
    const MeasureSchedule* sa[] = {&a.air, &a.noise, &a.lowFrequency, &a.vibration, &a.water};
    const MeasureSchedule* sb[] = {&b.air, &b.noise, &b.lowFrequency, &b.vibration, &b.water};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(sa[i]->countPerHour, sb[i]->countPerHour) << i;
        EXPECT_EQ(sa[i]->startTime, sb[i]->startTime) << i;
        EXPECT_EQ(sa[i]->requiredTime, sb[i]->requiredTime) << i;
        EXPECT_EQ(sa[i]->interval, sb[i]->interval) << i;
    }
    EXPECT_EQ(a.noiseEnvironmentalStandard, b.noiseEnvironmentalStandard);
    EXPECT_EQ(a.noiseRequestLimit, b.noiseRequestLimit);
    EXPECT_EQ(a.noiseRegulationStandard1, b.noiseRegulationStandard1);
    EXPECT_EQ(a.noiseRegulationStandard2, b.noiseRegulationStandard2);
    EXPECT_EQ(a.noiseManagementTarget, b.noiseManagementTarget);
    EXPECT_EQ(a.vibrationRequestLimit, b.vibrationRequestLimit);
    EXPECT_EQ(a.vibrationRegulationStandard1, b.vibrationRegulationStandard1);
    EXPECT_EQ(a.vibrationRegulationStandard2, b.vibrationRegulationStandard2);
    EXPECT_EQ(a.vibrationManagementTarget, b.vibrationManagementTarget);
    EXPECT_EQ(a.lowFrequencyManagementTarget, b.lowFrequencyManagementTarget);
    EXPECT_EQ(a.waterEnvironmentalStandard, b.waterEnvironmentalStandard);
    EXPECT_EQ(a.noisePointCount, b.noisePointCount);
    for (int i = 0; i < 3; ++i) EXPECT_STREQ(a.noisePointNames[i], b.noisePointNames[i]) << i;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

TEST(StationControl, WritesTheNewestLayoutColumnForColumn) {
    const std::vector<std::string> lines = Lines(FormatStationControl(SampleRecord()));
    ASSERT_EQ(lines.size(), 33u);
    EXPECT_EQ(lines[0], "=== ControlFile Ver 2.0 ===");
    auto expect = [&](size_t i, const std::string& value, const std::string& keyword) {
        EXPECT_EQ(lines[i] + "\r\n", V2Line(value, keyword)) << "line " << i + 1;
    };
    expect(1, "200104010900", "開始年月日・通信する時間");
    expect(2, Sjis("中央 測定局"), "測定局名");
    expect(4, Sjis("東京都千代田区 1-2"), "住所");
    expect(5, "03-1234-5678", "電話番号");
    expect(8, "  0.4", "静穏時風速");
    expect(9, " 12.5", "水深");
    expect(10, "    1    0   60", "大気質の測定回数,測定開始時間と必要時間");
    expect(11, "    6    0    5", "水象  の測定回数,測定開始時間と必要時間");
    expect(14, "    2    0   10", "低周波の測定回数,測定開始時間と必要時間");
    expect(15, "   12", "水象の環境基準");
    expect(16, "    2", "騒音の環境基準");
    expect(18, "    4", "騒音の規制基準①");
    expect(25, "   11", "低周波の管理目標");
    expect(26, Sjis("北側"), "騒音観測点名1");
    expect(27, Sjis("南 側"), "騒音観測点名2");
    expect(28, "", "騒音観測点名3");  // beyond the point count
    // (1) lines lead with 0.0; each further value takes ten columns.
    expect(29, "  0.0     1.500    -2.250     0.125   100.000     ", "水象２次演算式係数(1) SS");
    // The leading coefficient of a (2) line keeps its decimals in five columns.
    expect(30, "0.123     1.000     2.000     3.000     4.000     ", "水象２次演算式係数(2) SS");
    expect(32, "  2.5    -0.001     0.000     0.000     9.999     ", "水象２次演算式係数(2) 流量");
}

TEST(StationControl, NewestLayoutReadsBackIdentical) {
    TempDir dir;
    JobInFolder job(dir.path());
    const ControlRecord written = SampleRecord();
    ASSERT_EQ(WriteStationControl(5, written), 0);
    const std::string bytes = ReadBytes(dir / "CONTROL.05");

    ControlRecord read;
    ASSERT_EQ(ReadStationControl(5, read), 0);
    ExpectSameRecord(read, written);
    // Writing what was read gives the same bytes again.
    ASSERT_EQ(WriteStationControl(5, read), 0);
    EXPECT_EQ(ReadBytes(dir / "CONTROL.05"), bytes);
    EXPECT_FALSE(fs::exists(dir / "CONTROL.5"));
}

TEST(StationControl, KeywordLinesInAnyOrderAndEitherForm) {
    TempDir dir;
    JobInFolder job(dir.path());
    std::vector<std::string> lines = Lines(FormatStationControl(SampleRecord()));
    // Reversed order, an unknown comment line, and the noise schedule line
    // dropped; the address in the form without "//" (keyword from column 31).
    std::vector<std::string> body(lines.begin() + 1, lines.end());
    std::reverse(body.begin(), body.end());
    body.erase(std::remove_if(body.begin(), body.end(),
                              [](const std::string& l) {
                                  return l.find(Sjis("騒音  の測定回数")) != std::string::npos ||
                                         l.find(Sjis("// 住所")) != std::string::npos;
                              }),
               body.end());
    body.insert(body.begin() + 3, Pad50("99") + " " + Sjis("// 不明な項目"));
    const std::string address = Sjis("東京都千代田区 1-2");
    body.insert(body.begin() + 5, address + std::string(30 - address.size(), ' ') + Sjis("住所"));
    std::string text = lines[0] + "\r\n";
    for (const std::string& l : body) text += l + "\n";  // LF line ends are read too
    WriteBytes(dir / "CONTROL.05", text);

    ControlRecord read;
    ASSERT_EQ(ReadStationControl(5, read), 0);
    ControlRecord expected = SampleRecord();
    expected.noise = {0, 0, 0, 0};  // missing line: count 0, interval 0
    // The point names come in reverse order now.
    CopyToField(expected.noisePointNames[0], Sjis("南 側"));
    CopyToField(expected.noisePointNames[1], Sjis("北側"));
    ExpectSameRecord(read, expected);
}

TEST(StationControl, MissingScheduleLinesAndShortLine) {
    TempDir dir;
    JobInFolder job(dir.path());
    // Schedules of air and noise missing; a short line without a keyword
    // ends the data, so the station code after it is not read.
    std::string text = "=== ControlFile Ver 2.0 ===\r\n" + V2Line("1999123123", "開始年月日・通信する時間") +
                       V2Line("ABC", "測定局名") + V2Line("  abc", "水深") + "\r\n" + V2Line("X1", "局番");
    text += std::string(240, ' ') + "\r\n";
    WriteBytes(dir / "CONTROL.02", text);
    ControlRecord r;
    ASSERT_EQ(ReadStationControl(2, r), 0);
    EXPECT_EQ(r.version, 2.0);
    EXPECT_EQ(r.startYear, 1999);
    EXPECT_EQ(r.startHour, 23);
    EXPECT_STREQ(r.stationName, "ABC");
    EXPECT_EQ(r.waterDepth, 0.0);  // not a number
    EXPECT_STREQ(r.stationCode, "");
    EXPECT_EQ(r.air.countPerHour, 0);
    EXPECT_EQ(r.air.interval, 10);
    EXPECT_EQ(r.water.interval, 10);
    EXPECT_EQ(r.noise.interval, 0);
    EXPECT_EQ(r.noisePointCount, 0);
}

TEST(StationControl, CountsOutsideTheTableAreRefused) {
    TempDir dir;
    JobInFolder job(dir.path());
    ControlRecord r = SampleRecord();
    r.noise.countPerHour = 9;
    r.air.countPerHour = -1;
    r.vibration.countPerHour = 7;
    ASSERT_EQ(WriteStationControl(3, r), 0);
    ControlRecord read;
    ASSERT_EQ(ReadStationControl(3, read), 0);
    EXPECT_EQ(read.noise.countPerHour, 0);
    EXPECT_EQ(read.noise.interval, 0);
    EXPECT_EQ(read.air.countPerHour, 0);
    EXPECT_EQ(read.air.interval, 10);
    EXPECT_EQ(read.vibration.countPerHour, 0);
    EXPECT_EQ(read.lowFrequency.countPerHour, 2);
    EXPECT_EQ(read.lowFrequency.interval, 30);
    EXPECT_EQ(read.noise.startTime, 5);  // the rest of the line is kept
}

// Version 1: one value per line, no title; at least 240 bytes.
std::string Version1File() {
    std::string t;
    t += "2000 4 1 0\r\n";
    t += Sjis("旧 測定局") + "\r\n";
    t += Sjis("旧局") + "\r\n";
    t += "0123-45-6789\r\n";
    t += Sjis("市役所") + "\r\n";
    t += "B-02\r\n";
    t += "  0.2\r\n";
    t += "    1\r\n";
    t += "    2    3\r\n";   // noise standard, request limit
    t += "    4\r\n";        // noise count
    t += "    5   10\r\n";   // noise start, required time
    t += Sjis("地点一") + "\r\n";
    t += "\r\n";              // an empty name takes no slot
    t += Sjis("地点三") + "\r\n";
    t += "   65\r\n";        // vibration regulation standard 1
    t += "    6\r\n";        // vibration count
    t += "    0   10\r\n";
    t += std::string(120, ' ') + "\r\n";
    return t;
}

TEST(StationControl, OlderLayouts) {
    TempDir dir;
    JobInFolder job(dir.path());
    WriteBytes(dir / "CONTROL.01", Version1File());
    ASSERT_GE(Version1File().size(), 240u);
    ControlRecord r;
    ASSERT_EQ(ReadStationControl(1, r), 0);
    EXPECT_EQ(r.version, 1.0);
    EXPECT_EQ(r.startYear, 2000);
    EXPECT_EQ(r.startMonth, 4);
    EXPECT_EQ(r.startDay, 1);
    EXPECT_STREQ(r.stationName, Sjis("旧 測定局").c_str());
    EXPECT_STREQ(r.telephone, "0123-45-6789");
    EXPECT_STREQ(r.jurisdiction, Sjis("市役所").c_str());
    EXPECT_STREQ(r.stationCode, "B-02");
    EXPECT_EQ(r.calmWindSpeed, 0.2);
    EXPECT_EQ(r.air.countPerHour, 1);
    EXPECT_EQ(r.air.interval, 10);
    EXPECT_EQ(r.noiseEnvironmentalStandard, 2);
    EXPECT_EQ(r.noiseRequestLimit, 3);
    EXPECT_EQ(r.noise.countPerHour, 4);
    EXPECT_EQ(r.noise.interval, 15);
    EXPECT_EQ(r.noise.startTime, 5);
    EXPECT_EQ(r.noise.requiredTime, 10);
    EXPECT_EQ(r.noisePointCount, 2);
    EXPECT_STREQ(r.noisePointNames[1], Sjis("地点三").c_str());
    EXPECT_EQ(r.vibrationRegulationStandard1, 65);
    EXPECT_EQ(r.vibration.countPerHour, 6);
    EXPECT_EQ(r.vibration.interval, 10);
    EXPECT_EQ(r.water.interval, 0);

    // Version 0: under 240 bytes, even with "=" in front of the first line.
    const std::string v0 = "=998 1 2 3\r\nOLD\r\nO\r\n000\r\nJ\r\nC\r\n  1.5\r\n   70   75   60    3\r\nP1\r\n";
    WriteBytes(dir / "CONTROL.04", v0);
    ASSERT_EQ(ReadStationControl(4, r), 0);
    EXPECT_EQ(r.version, 0.0);
    EXPECT_STREQ(r.stationName, "OLD");
    EXPECT_EQ(r.calmWindSpeed, 1.5);
    EXPECT_EQ(r.noiseEnvironmentalStandard, 70);
    EXPECT_EQ(r.noiseRequestLimit, 75);
    EXPECT_EQ(r.vibrationRegulationStandard1, 60);
    EXPECT_EQ(r.noisePointCount, 1);  // the names replace the fourth value
    EXPECT_EQ(r.air.interval, 10);
    EXPECT_EQ(r.noise.interval, 10);
    EXPECT_EQ(r.vibration.interval, 10);

    // The size decides at 240 bytes.
    std::string at239 = v0.substr(0, v0.size() - 2) + std::string(239 - v0.size(), ' ') + "\r\n";
    ASSERT_EQ(at239.size(), 239u);
    WriteBytes(dir / "CONTROL.09", at239);
    ASSERT_EQ(ReadStationControl(9, r), 0);
    EXPECT_EQ(r.version, 0.0);
    EXPECT_STREQ(r.noisePointNames[0], "P1");
    WriteBytes(dir / "CONTROL.09", at239 + " ");
    ASSERT_EQ(ReadStationControl(9, r), 0);
    EXPECT_EQ(r.version, 0.0);       // no number after the title's 20 characters
    EXPECT_STREQ(r.stationName, "");  // read by keywords, and there are none
    ASSERT_EQ(ReadStationControl(4, r), 0);

    // A version 0 record rewritten is a version 2 file with zero coefficients.
    ASSERT_EQ(WriteStationControl(4, r), 0);
    const std::vector<std::string> lines = Lines(ReadBytes(dir / "CONTROL.04"));
    ASSERT_EQ(lines.size(), 33u);
    EXPECT_EQ(lines[0], "=== ControlFile Ver 2.0 ===");
    EXPECT_EQ(lines[31] + "\r\n",
              V2Line("  0.0     0.000     0.000     0.000     0.000     ", "水象２次演算式係数(1) 流量"));
    ControlRecord again;
    ASSERT_EQ(ReadStationControl(4, again), 0);
    EXPECT_EQ(again.version, 2.0);
    EXPECT_STREQ(again.noisePointNames[0], "P1");
}

TEST(StationControl, BadFilesAndNumbers) {
    TempDir dir;
    JobInFolder job(dir.path());
    ControlRecord r = SampleRecord();
    EXPECT_EQ(ReadStationControl(6, r), -1);  // no file
    EXPECT_EQ(r.version, 2.0);
    EXPECT_EQ(r.loaded, -1);
    EXPECT_STREQ(r.stationName, "");
    EXPECT_EQ(ReadStationControl(0, r), -2);
    EXPECT_EQ(ReadStationControl(100, r), -2);
    EXPECT_EQ(WriteStationControl(0, r), -2);

    // Hostile contents never crash: empty, garbage, a lone lead byte, a long
    // text, a title with nothing after it.
    const std::string hostile[] = {
        "",
        "x",
        "\x82",
        std::string(300, '\x82'),
        "=== ControlFile Ver 2.0 ===\r\n" + std::string(200, 'a') + Sjis("// 測定局名") + "\r\n" +
            std::string(60, '9') + Sjis("// 騒音  の測定回数,測定開始時間と必要時間") + "\r\n" +
            std::string(100, ' '),
        "===\r\n" + std::string(300, '-'),
    };
    for (const std::string& bytes : hostile) {
        WriteBytes(dir / "CONTROL.07", bytes);
        EXPECT_EQ(ReadStationControl(7, r), 0);
        EXPECT_EQ(r.loaded, 0);
        EXPECT_LE(std::strlen(r.stationName), 20u);
        EXPECT_GE(r.noise.countPerHour, 0);
        EXPECT_LE(r.noise.countPerHour, 6);
    }
    // A file that cannot be written leaves -1.
    JobInFolder missing(dir / "no-such-folder");
    EXPECT_EQ(WriteStationControl(1, SampleRecord()), -1);
}

TEST(StationExports, CountAndName) {
    TempDir dir;
    JobInFolder job(dir.path());
    EXPECT_EQ(GetStationNumberA(), 0);
    for (const char* name : {"CONTROL.01", "CONTROL.03", "control.07", "CONTROL.100", "CONTROL.1"})
        WriteBytes(dir / name, "x");
    EXPECT_EQ(GetStationNumberA(), 3);

    char out[TOVRIN_FILE_NAME_SIZE];
    ASSERT_EQ(ControlFileA(5, out), out);
    EXPECT_EQ(fs::path(out), dir / "CONTROL.05");
    ASSERT_EQ(ControlFileA(7, out), out);  // the spelling on disk
    EXPECT_EQ(fs::path(out), dir / "control.07");
    EXPECT_EQ(ControlFileA(0, out), nullptr);
    EXPECT_EQ(ControlFileA(100, out), nullptr);

    JobInFolder deep(dir / std::string(600, 'd'));
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(ControlFileA(1, out), nullptr);  // too long for the buffer: refused
    EXPECT_EQ(out[0], '\0');
}

// A fresh process counting the stations of a data folder that holds a
// network's month files: the 96 stations that are missing are looked for
// under the job's spellings, not by listing the folder, and a month is
// found without listing it either.
TEST(StationExports, CountingStationsInACrowdedFolderListsNothing) {
    TempDir dir;
    JobInFolder job(dir.path());
    for (int i = 0; i < 500; ++i) WriteBytes(dir / ("1990" + std::to_string(100000 + i) + ".21R"), "");
    for (const char* name : {"CONTROL.01", "control.02", "Control.03"}) WriteBytes(dir / name, "x");
    WriteBytes(dir / "200105.01T", std::string(4, '\0'));
    fs::last_write_time(dir.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    const uint64_t before = FolderScanCount();
    EXPECT_EQ(GetStationNumberA(), 3);
    char name[TOVRIN_FILE_NAME_SIZE];
    ASSERT_EQ(MakeDBfnameA(name, 2001, 5, 1, 1, 0), name);
    EXPECT_EQ(fs::path(name), dir / "200105.01T");
    EXPECT_EQ(FolderScanCount() - before, 0u);
}

// The count is kept from job to job while the station folder stays as it
// was, and follows every file made, removed or renamed in it, also when the
// folder's modification time is set back to where it was.
TEST(StationExports, StationCountFollowsTheFolder) {
    TempDir dir;
    JobInFolder job(dir.path());
    const auto age = [&] { fs::last_write_time(dir.path(), fs::file_time_type::clock::now() - std::chrono::hours(1)); };
    for (const char* name : {"CONTROL.01", "CONTROL.02"}) WriteBytes(dir / name, "x");
    age();
    EXPECT_EQ(GetStationNumberA(), 2);
    EXPECT_EQ(GetStationNumberA(), 2);
    WriteBytes(dir / "control.05", "x");
    EXPECT_EQ(GetStationNumberA(), 3);
    age();
    EXPECT_EQ(GetStationNumberA(), 3);
    WriteBytes(dir / "Control.06", "x");
    age();
    EXPECT_EQ(GetStationNumberA(), 4);
    fs::remove(dir / "CONTROL.01");
    age();
    EXPECT_EQ(GetStationNumberA(), 3);
    fs::rename(dir / "CONTROL.02", dir / "CONTROL.2");
    age();
    EXPECT_EQ(GetStationNumberA(), 2);
    // Another job's folder is counted for itself.
    TempDir other;
    JobInFolder otherJob(other.path());
    EXPECT_EQ(GetStationNumberA(), 0);
}

TEST(StationExports, RecordAndTextsCrossByteForByte) {
    TempDir dir;
    JobInFolder job(dir.path());
    ASSERT_EQ(WriteStationControl(5, SampleRecord()), 0);

    unsigned char raw[sizeof(StationRecord)];
    std::memset(raw, 0xAA, sizeof raw);
    char texts[10][40];
    std::memset(texts, ' ', sizeof texts);
    auto* record = reinterpret_cast<StationRecord*>(raw);
    ASSERT_EQ(ReadStaDataA(5, record, texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6],
                           texts[7], texts[8], texts[9]),
              0);
    EXPECT_EQ(LoadLEReal(raw + 0), 2.0);
    EXPECT_EQ(LoadLE16s(raw + 8), 2001);
    EXPECT_EQ(LoadLE16s(raw + 14), 9);
    EXPECT_EQ(LoadLE16s(raw + 18), 5);  // station number
    for (int i = 20; i < 48; ++i) EXPECT_EQ(raw[i], 0xAA) << "caller's byte " << i;
    EXPECT_EQ(LoadLEReal(raw + 48), 0.4);             // calm wind speed
    EXPECT_EQ(LoadLEReal(raw + 48 + 8 * 3), -2.25);   // SS (1), second
    EXPECT_EQ(LoadLEReal(raw + 48 + 8 * 19), 9.999);  // flow (2), last
    EXPECT_EQ(LoadLE16s(raw + 208), 1);               // air count
    EXPECT_EQ(LoadLE16s(raw + 208 + 2 * 7), 15);      // noise interval
    EXPECT_EQ(LoadLE16s(raw + 208 + 2 * 8), 2);       // low-frequency count
    EXPECT_EQ(LoadLE16s(raw + 208 + 2 * 20), 2);      // noise environmental standard
    EXPECT_EQ(LoadLE16s(raw + 208 + 2 * 31), 12);     // water environmental standard
    EXPECT_EQ(LoadLE16s(raw + 208 + 2 * 32), 2);      // noise point count
    for (size_t i = 274; i < sizeof raw; ++i) EXPECT_EQ(raw[i], 0xAA) << "caller's byte " << i;

    EXPECT_STREQ(texts[0], Sjis("中央 測定局").c_str());
    EXPECT_STREQ(texts[2], "");
    EXPECT_STREQ(texts[4], Sjis("東京都千代田区 1-2").c_str());
    EXPECT_STREQ(texts[8], Sjis("南 側").c_str());
    EXPECT_STREQ(texts[9], "");
    EXPECT_EQ(texts[6][5], ' ');  // nothing written after the zero

    // Back through WriteStaDataA with changes; a text without a zero is read
    // no further than its field and cut on a character boundary.
    record->noisePointCount = 3;
    record->schedules[1][0] = 2;  // noise count
    record->calmWindSpeed = 0.3;
    char longName[24];
    const std::string kanji = Sjis("測定局測定局測定局測定局");  // 24 bytes, no zero
    std::memcpy(longName, kanji.data(), sizeof longName);
    ASSERT_EQ(WriteStaDataA(5, record, longName, texts[1], "memo", texts[3], texts[4], texts[5], texts[6],
                            texts[7], texts[8], "P3"),
              0);
    EXPECT_STREQ(State().control.furtherText, "memo");  // kept in memory only
    ControlRecord back;
    ASSERT_EQ(ReadStationControl(5, back), 0);
    EXPECT_STREQ(back.stationName, kanji.substr(0, 20).c_str());
    EXPECT_STREQ(back.furtherText, "");
    EXPECT_EQ(back.calmWindSpeed, 0.3);
    EXPECT_EQ(back.noise.countPerHour, 2);
    EXPECT_EQ(back.noise.interval, 30);
    EXPECT_EQ(back.noisePointCount, 3);
    EXPECT_STREQ(back.noisePointNames[2], "P3");

    // Failures copy nothing.
    std::memset(raw, 0xAA, sizeof raw);
    EXPECT_EQ(ReadStaDataA(6, record, texts[0], nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr),
              -1);
    EXPECT_EQ(ReadStaDataA(0, record, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr),
              -2);
    EXPECT_EQ(raw[0], 0xAA);
    EXPECT_EQ(texts[0][0], Sjis("中")[0]);
    EXPECT_EQ(WriteStaDataA(0, record, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr),
              -2);
}

TEST(StationExports, RefusedWhileAnotherCallRuns) {
    ExclusiveCall running;
    ASSERT_TRUE(running);
    StationRecord record{};
    EXPECT_EQ(GetStationNumberA(), TOVRIN_BUSY);
    EXPECT_EQ(ReadStaDataA(1, &record, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr),
              TOVRIN_BUSY);
    char out[TOVRIN_FILE_NAME_SIZE];
    EXPECT_EQ(ControlFileA(1, out), nullptr);
}

}  // namespace
}  // namespace tovrin

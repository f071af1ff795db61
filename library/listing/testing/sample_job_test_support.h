// Tests only: report jobs on the sample job. The job's data, station,
// menu and format folders are the sample's own; its work files are copied
// into a temporary work folder, where each test writes its list options
// (made from the sample's master "List.opt") and reads the pages back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "draw/draw_file.h"
#include "library_state.h"
#include "testing/draw_file_reader_test_support.h"
#include "testing/listing_test_support.h"
#include "text_utils.h"
#include "tovrin32.h"

namespace tovrin::testing {

namespace fs = std::filesystem;

inline fs::path SampleFolder() { return fs::path(AMBRIX_SOURCE_DIR) / "sample"; }

// Every page is drawn 7 cells to the right of its layout.
inline constexpr double kPageX = 7.0;

// The text of a page row between layout columns x0 and x1, each text record
// put at its own column (the page writer splits a text at its blanks).
inline std::string RowText(const DrawPage& page, double y, int x0, int x1) {
    std::string row(static_cast<size_t>(x1 - x0), ' ');
    for (const DrawRecord& r : page.records) {
        if (r.key != "TX" || std::abs(r.numbers[1] - y) > 0.05) continue;
        const int x = static_cast<int>(r.numbers[0] - kPageX + 0.5);
        for (size_t i = 0; i < r.text.size(); ++i) {
            const int at = x + static_cast<int>(i);
            if (at >= x0 && at < x1) row[static_cast<size_t>(at - x0)] = r.text[i];
        }
    }
    return row;
}

// The text that names a line sample of a legend or caption: the first text
// right of the sample's end on its row (a text stands half a row below the
// line of the same layout row); null when the row has none.
inline const DrawRecord* TextAfterSample(const DrawPage& page, const DrawRecord& sample) {
    const DrawRecord* text = nullptr;
    for (const DrawRecord& t : page.records)
        if (t.key == "TX" && std::abs(t.numbers[1] - (sample.numbers[1] + 0.5)) < 0.05 &&
            t.numbers[0] > sample.numbers[2] && (!text || t.numbers[0] < text->numbers[0]))
            text = &t;
    return text;
}

// The list options of a job, line by line, in the layout of "List.opt".
class ListOptionLines {
public:
    explicit ListOptionLines(std::vector<std::string> lines) : lines_(std::move(lines)) {
        // Nothing runs unless a test flags it.
        for (int g = 0; g < 10; ++g)
            for (int e = 0; e < 30; ++e) lines_.at(Entry(g, e)) = "0,0,0,0";
    }
    // Period type r (0 day, 1 month, 2 fiscal year, 3 free) runs from start
    // to end ("2003,6,1").
    void Period(int r, const std::string& start, const std::string& end) {
        lines_.at(static_cast<size_t>(2 * r)) = start;
        lines_.at(static_cast<size_t>(2 * r + 1)) = end;
    }
    void DataKind(int kind) { lines_.at(14) = std::to_string(kind); }
    // Noise weather filter k (0 precipitation, 1 wind direction, 2 wind
    // speed: lines 12 to 14 of the file) passes the hours from low to high.
    void WeatherFilter(int k, double low, double high) {
        std::ostringstream line;
        line.imbue(std::locale::classic());
        line << "0," << low << "," << high << ",0";
        lines_.at(static_cast<size_t>(11 + k)) = line.str();
    }
    // The noise evaluation window, from hour start to hour end (line 9 of
    // the file; -1,-1 for the whole day).
    void HourWindow(int start, int end) {
        lines_.at(8) = std::to_string(start) + "," + std::to_string(end);
    }
    // Group g's value and entry count.
    void Group(int g, int value, int entries) {
        lines_.at(GroupLine(g)) = std::to_string(value) + "," + std::to_string(entries);
    }
    // Entry e of group g runs for period type r with these condition values
    // set to 1 (the others 0).
    void Run(int g, int e, int r, std::initializer_list<int> flagged) {
        Run(g, e, r, std::vector<int>(flagged));
    }
    void Run(int g, int e, int r, const std::vector<int>& flagged) {
        std::array<int, 4> flags{};
        flags[static_cast<size_t>(r)] = 1;
        lines_.at(Entry(g, e)) = std::to_string(flags[0]) + "," + std::to_string(flags[1]) + "," +
                                 std::to_string(flags[2]) + "," + std::to_string(flags[3]);
        std::array<int, 50> values{};
        for (int v : flagged) values.at(static_cast<size_t>(v)) = 1;
        std::string text;
        for (size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + std::to_string(values[i]);
        lines_.at(Entry(g, e) + 2) = text;
    }
    // Station set 0: the stations at these places of the station table.
    void Stations(std::initializer_list<int> places) {
        std::string text = std::to_string(places.size());
        int n = 0;
        for (int p : places) text += "," + std::to_string(p) + ",0", ++n;
        for (; n < 5; ++n) text += ",0,0";
        lines_.at(kStationSetLine) = text;
    }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    static constexpr size_t kStationSetLine = 926;
    static size_t GroupLine(int g) { return 15 + 91 * static_cast<size_t>(g); }
    static size_t Entry(int g, int e) { return GroupLine(g) + 1 + 3 * static_cast<size_t>(e); }
    std::vector<std::string> lines_;
};

// Lines of a page (its stamp already left out) equal a page checked by hand
// and kept: the first line that differs is named.
inline void ExpectLinesAsKept(const std::vector<std::string>& lines, const fs::path& kept) {
    const std::vector<std::string> expected = SplitLines(ReadBytes(kept));
    ASSERT_FALSE(expected.empty()) << kept;
    for (size_t i = 0; i < std::min(lines.size(), expected.size()); ++i)
        ASSERT_EQ(lines[i], expected[i]) << "first difference at line " << i + 1 << " of " << kept;
    EXPECT_EQ(lines.size(), expected.size()) << kept;
}

class SampleJobTest : public ::testing::Test {
protected:
    // Skips when the data files of these months ("200306.03T") were not made.
    void SetUp() override { SetUpJob({}); }
    void SetUpJob(std::initializer_list<const char*> dataFiles) {
        savedStatusMode_ = StatusMode();
        for (const char* name : dataFiles)
            if (!fs::exists(SampleFolder() / "Data01" / name))
                GTEST_SKIP() << "sample data files not made (scripts/setup runs sample_convert)";
        JobCtlRecord& job = State().job;
        job.mode = 2.0;
        Folder(job.baseFolder, work_.dir());
        Folder(job.workFolder, work_.dir());
        Folder(job.dataFolder, SampleFolder() / "Data01");
        Folder(job.stationFolder, SampleFolder() / "Data01");
        Folder(job.menuFolder, SampleFolder() / "Window");
        Folder(job.formatFolder, SampleFolder() / "Format");
        for (const auto& entry : fs::directory_iterator(SampleFolder() / "Work01"))
            fs::copy_file(entry.path(), work_.dir() / entry.path().filename());
        master_ = SplitLines(ReadBytes(SampleFolder() / "List.opt"));
        ASSERT_EQ(master_.size(), 928u);
    }
    // A job leaves its status mode set for later calls of the process.
    void TearDown() override { State().statusMode = savedStatusMode_; }

    ListOptionLines Options() const { return ListOptionLines(master_); }

    // Writes the list options into the work folder under fileName.
    fs::path WriteOptions(const ListOptionLines& options, const std::string& fileName) {
        return work_.Put(fileName, JoinLines(options.lines()));
    }
    // Runs the job of these list options; the pages it made.
    std::vector<DrawPage> Pages(const ListOptionLines& options, int32_t expectedResult = 0) {
        WriteOptions(options, "List.opt");
        int16_t placeholder = 0;
        double result = 0.0;
        EXPECT_EQ(PrintOutJob(0, 0, &placeholder, &placeholder, &result, nullptr), expectedResult);
        std::vector<DrawPage> pages;
        for (int n = 1; fs::exists(work_.dir() / DrawPageName(n)); ++n) {
            auto page = ReadDrawPage(work_.dir() / DrawPageName(n));
            EXPECT_TRUE(page.has_value());
            if (page) pages.push_back(*page);
        }
        return pages;
    }

public:
    // The stamp of a page (today's date and the data kind, written last in
    // the small size at the page's foot) changes from day to day: a kept
    // page leaves out its date, or the whole stamp.
    enum class Stamp { kDate, kDateAndKind };
    static std::vector<std::string> WithoutStamp(const DrawPage& page, Stamp drop = Stamp::kDate) {
        const std::string stampRow = page.orientation == 0 ? "70.0" : "104.0";
        size_t last = 0;  // the page's last switch back to the small size
        for (size_t i = 0; i < page.lines.size(); ++i)
            if (page.lines[i].rfind("*SizeMode", 0) == 0 && SplitDrawFields(page.lines[i], 3)[1] == "0") last = i;
        std::vector<std::string> lines;
        for (size_t i = 0; i < page.lines.size(); ++i) {
            const std::string& line = page.lines[i];
            const std::vector<std::string_view> f = SplitDrawFields(line, 6);
            const bool stamp = i > last && f.size() == 6 && f[0] == "TX" && f[2] == stampRow;
            if (stamp && (drop == Stamp::kDateAndKind || IsStampDate(f[5]))) continue;
            lines.push_back(line);
        }
        return lines;
    }
    // The page equals a page checked by hand and kept without its stamp's
    // date (or its whole stamp).
    static void ExpectPageAsKept(const DrawPage& page, const fs::path& kept, Stamp drop = Stamp::kDate) {
        // Every page of data that may still change carries its stamp.
        EXPECT_EQ(page.lines.size() - WithoutStamp(page, Stamp::kDate).size(), 1u) << "the page's stamp date";
        ExpectLinesAsKept(WithoutStamp(page, drop), kept);
        EXPECT_TRUE(page.crlf);
    }
    // As ExpectPageAsKept; a page that has no kept file yet fails, and when
    // KEPT_PAGES_OUT names a folder it is written there as it would be kept
    // (without its stamp), for a person to render, look at and keep.
    static void ExpectPageAsKeptOrCandidate(const DrawPage& page, const fs::path& kept, Stamp drop = Stamp::kDate) {
        if (!fs::exists(kept)) {
            if (const char* out = std::getenv("KEPT_PAGES_OUT")) {
                std::string text;
                for (const std::string& line : WithoutStamp(page, drop)) text += line + "\r\n";
                if (std::FILE* f = std::fopen((fs::path(out) / kept.filename()).string().c_str(), "wb")) {
                    std::fwrite(text.data(), 1, text.size(), f);
                    std::fclose(f);
                }
            }
            ADD_FAILURE() << "no page kept as " << kept;
            return;
        }
        ExpectPageAsKept(page, kept, drop);
    }
    // "12/17" or "5/17": a month and a day.
    static bool IsStampDate(std::string_view text) {
        const size_t slash = text.find('/');
        if (slash == std::string_view::npos || slash == 0 || slash + 1 >= text.size()) return false;
        for (size_t i = 0; i < text.size(); ++i)
            if (i != slash && (text[i] < '0' || text[i] > '9')) return false;
        return true;
    }

protected:
    static void Folder(char (&field)[1024], const fs::path& path) { CopyToField(field, path.string() + "/"); }

    TempJob work_;
    std::vector<std::string> master_;
    int32_t savedStatusMode_ = 0;
};

}  // namespace tovrin::testing

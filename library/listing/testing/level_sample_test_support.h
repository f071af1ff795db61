// Tests only: the level reports on the sample job. The noise menu and the
// generated data of station 2, the list options of a noise run, the test's
// own reading of station 2's monthly data files, and the comparison of a
// page with the page checked by hand and kept under level/testdata.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "draw/draw_file.h"
#include "testing/month_file_test_support.h"
#include "testing/sample_job_test_support.h"

namespace tovrin::testing {

// Group 5 of the sample (index 4) is the menu of the level reports,
// category N, with 20 entries; station 2 is the second station of the table (place 1).
inline constexpr int kNoiseGroup = 4;
inline constexpr int kNoiseCategory = 1;
inline constexpr int kNoiseMenuEntries = 20;

// Where the level family's pages checked by hand are kept.
inline std::filesystem::path LevelKeptFolder() {
    return std::filesystem::path(AMBRIX_SOURCE_DIR) / "library/listing/level/testdata";
}

// value rounded half away from zero to d decimals, right-aligned in w
// characters (value >= 0): the test's own formatting, not the engine's.
inline std::string Fixed(double value, int d, int w) {
    char text[64];
    const double p = std::pow(10.0, d);
    std::snprintf(text, sizeof text, "%*.*f", w, d, std::floor(value * p + 0.5) / p);
    return text;
}

// Station 2's monthly data file of a month, e.g. "200306.02T".
inline std::string NoiseMonthFileName(int year, int month) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d%02d.02T", year, month);
    return name;
}

// A band's figures of one day or of the period from the hourly levels in
// decibels: the power mean (Leq), the arithmetic mean (the other L-values),
// the lowest and the highest level.
struct Band {
    int n = 0;
    double power = 0.0, sum = 0.0, low = 1e9, high = -1.0;
    void Add(double v) {
        ++n;
        power += std::pow(10.0, v / 10.0);
        sum += v;
        low = std::min(low, v);
        high = std::max(high, v);
    }
    double Mean() const { return std::floor(100.0 * std::log10(power / n) + 0.5) / 10.0; }
    double ArithmeticMean() const { return sum / n; }
    // "mean (minimum～maximum)" as the day tables write it, five cells each.
    std::string Text() const { return Fixed(Mean(), 1, 5) + " (" + Fixed(low, 1, 5) + "\x81\x60" + Fixed(high, 1, 5) + ")"; }
};

// The band of an hour of the day, the bands given by their first hours in
// order round the clock: the last band runs over midnight to the first
// band's start.
inline int BandOfHour(const std::vector<int>& bandStarts, int hour) {
    const int bands = static_cast<int>(bandStarts.size());
    for (int b = 0; b + 1 < bands; ++b)
        if (hour >= bandStarts[static_cast<size_t>(b)] && hour < bandStarts[static_cast<size_t>(b) + 1]) return b;
    return bands - 1;
}

class LevelSampleTest : public SampleJobTest {
protected:
    // The list options of a noise run on confirmed data at these stations:
    // the noise menu set, no entry flagged and no period set yet.
    ListOptionLines Noise(std::initializer_list<int> stations = {1}) const {
        ListOptionLines o = Options();
        o.DataKind(1);
        o.Group(kNoiseGroup, kNoiseCategory, kNoiseMenuEntries);
        o.Stations(stations);
        return o;
    }
    // The pages of entry e of the noise menu run for period type r (0 day,
    // 1 month, 2 report year, 3 free) from start to end, with these
    // condition values flagged, at these stations.
    std::vector<DrawPage> NoiseReport(int entry, int r, const std::string& start, const std::string& end,
                                      const std::vector<int>& flagged, std::initializer_list<int> stations = {1}) {
        ListOptionLines o = Noise(stations);
        o.Period(r, start, end);
        o.Run(kNoiseGroup, entry, r, flagged);
        return Pages(o);
    }
    // Station 2's data of a month, read by the test's own reading.
    static MonthFile NoiseMonth(int year, int month) {
        return MonthFile(SampleFolder() / "Data01" / NoiseMonthFileName(year, month));
    }
    static MonthFile June2003() { return NoiseMonth(2003, 6); }

    // The page equals the page kept as name (its whole stamp left out).
    static void ExpectLevelPage(const DrawPage& page, const std::string& name) {
        ExpectPageAsKeptOrCandidate(page, LevelKeptFolder() / name, Stamp::kDateAndKind);
    }

    // The head of a page about several stations (report 13's diagrams of a
    // pair, its matrix of all of them): the page's stations stand on the
    // head's right (the axes' stations, or 局１ to 局３), each once, and its
    // left part names the period on its first row and no station, as if the
    // page were about one of them.
    static void ExpectHeadNamesThePeriodAndTheStationsOnTheRight(const DrawPage& page, const std::string& period,
                                                              const std::vector<std::string>& stations) {
        const auto trimmed = [](const std::string& s) {
            const size_t a = s.find_first_not_of(' ');
            return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
        };
        std::string left;
        for (int y = 0; y < 6; ++y) left += RowText(page, y, 0, 100) + "|";
        EXPECT_NE(RowText(page, 3, 0, 70).find(period), std::string::npos) << "the period on the head's first row";
        EXPECT_EQ(left.find(Sj("測定局名")), std::string::npos) << "a caption of one station for the page";
        for (size_t s = 0; s < stations.size(); ++s) {
            EXPECT_EQ(left.find(stations[s]), std::string::npos) << "station " << s + 1 << " named for the page";
            int named = 0;
            for (int y = 0; y < 6; ++y) named += trimmed(RowText(page, y, 106, 170)) == stations[s];
            EXPECT_EQ(named, 1) << "station " << s + 1 << " on the right";
        }
    }

    // One run of a noise-menu entry and the pages it must make, the first
    // of them kept (a run may make more pages than are kept).
    struct KeptRun {
        const char* what;
        int entry, r;
        const char *start, *end;
        std::vector<int> flagged;
        std::initializer_list<int> stations;
        size_t pages;
        std::vector<const char*> kept;
    };
    // Each run makes its number of pages, and its first pages are the kept ones.
    void ExpectRunsAsKept(std::initializer_list<KeptRun> runs) {
        for (const KeptRun& run : runs) {
            SCOPED_TRACE(run.what);
            const std::vector<DrawPage> pages = NoiseReport(run.entry, run.r, run.start, run.end, run.flagged, run.stations);
            ASSERT_EQ(pages.size(), run.pages);
            for (size_t i = 0; i < run.kept.size() && i < pages.size(); ++i) ExpectLevelPage(pages[i], run.kept[i]);
        }
    }
};

}  // namespace tovrin::testing

// Test support only (header-only): a job whose folders are one temporary
// folder with an open page, layout files written into it, and the text of a
// page row rebuilt from its TX records (the writer cuts a text at blanks).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "draw/draw_file.h"
#include "testing/draw_file_reader_test_support.h"
#include "draw/graph_legend.h"
#include "layout/layout_interpreter.h"
#include "list_column.h"
#include "draw/page_format_settings.h"
#include "job/road_labels.h"
#include "test_support.h"

namespace tovrin::testing {

// The texts of the TX records on row y, each placed at its column from x0,
// the gaps filled with blanks, as the row reads on the page.
inline std::string RowText(const DrawPage& page, double x0, double y) {
    std::string row;
    for (const DrawRecord* r : page.OfKind("TX")) {
        if (std::fabs(r->numbers[1] - y) > 0.05) continue;
        const long col = std::lround(r->numbers[0] - x0);
        if (col < 0) continue;
        const size_t at = static_cast<size_t>(col);
        if (row.size() < at + r->text.size()) row.resize(at + r->text.size(), ' ');
        row.replace(at, r->text.size(), r->text);
    }
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
}

class LayoutPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        DrawWriter() = DrawWriterState{};
        ResetPageFormat();
        ResetLayoutState();
        GraphLegend() = GraphLegendCodes{};
        ReadRoadFontLabels();
        ASSERT_EQ(BeginDrawFile(0, 0), 0);
    }
    void TearDown() override {
        DrawWriter() = DrawWriterState{};
        ResetPageFormat();
        ResetLayoutState();
        GraphLegend() = GraphLegendCodes{};
        ReadRoadFontLabels();
    }

    // Writes "<name>.fmt": UTF-8 lines of the test as CP932 with CR LF.
    void Layout(const std::string& name, const std::vector<std::string>& lines) {
        std::string bytes;
        for (const std::string& l : lines) bytes += Sjis(l) + "\r\n";
        WriteBytes(dir / (name + ".fmt"), bytes);
    }
    // The page layout's names of every column.
    void UseLayouts(std::vector<std::string> names) {
        names_ = std::move(names);
        pointers_.clear();
        for (const std::string& n : names_) pointers_.push_back(n.c_str());
        for (ListColumn& c : columns) {
            c.layoutNames = pointers_.data();
            c.layoutNameCount = static_cast<int32_t>(pointers_.size());
        }
    }
    // Closes the page and reads it back; a page on which nothing was drawn
    // has no file and reads as no records.
    DrawPage Page() {
        CloseDrawFile();
        auto page = ReadDrawPage(dir / DrawPageName(1));
        return page ? *page : DrawPage{};
    }

    TempDir dir;
    JobInFolder job{dir.path()};
    ListColumn columns[3];

private:
    std::vector<std::string> names_;
    std::vector<const char*> pointers_;
};

}  // namespace tovrin::testing

// Test support only (header-only, never part of the library): reads a page
// file back into records so that engine tests can say "the TX record at
// (x, y) holds t". It parses the page independently of the writer: fields
// split at commas, numbers read as C-locale texts.
#pragma once

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "atomic_file.h"
#include "numbers.h"

namespace tovrin::testing {

struct DrawRecord {
    std::string key;              // "TX", "LN", "CR", "RE", "FS", "FT"
    std::vector<double> numbers;  // the numeric fields after the key, in order
    std::string text;             // TX: the text; FT: the face name; FS: empty
    std::vector<std::string> hex;  // FS: three fields, FT: the first field
    std::string line;              // the record's line without its line end
};

struct DrawPage {
    std::vector<std::string> lines;  // every line, line ends removed
    bool crlf = true;                // every line ended in CR LF
    std::string title;
    int slot = 0, report = 0, groupValue = 0;
    int sizeMode = 0;
    double width = 0.0, height = 0.0;
    int orientation = 0;
    int exportType = 0;
    std::vector<DrawRecord> records;  // the body, in file order

    // The text records at (x, y), compared to 0.05.
    std::vector<const DrawRecord*> TextsAt(double x, double y) const {
        std::vector<const DrawRecord*> out;
        for (const DrawRecord& r : records)
            if (r.key == "TX" && std::fabs(r.numbers[0] - x) < 0.05 && std::fabs(r.numbers[1] - y) < 0.05)
                out.push_back(&r);
        return out;
    }
    // The text of the one TX record at (x, y); nullopt when there is none.
    std::optional<std::string> TextAt(double x, double y) const {
        auto found = TextsAt(x, y);
        if (found.empty()) return std::nullopt;
        return found.front()->text;
    }
    std::vector<const DrawRecord*> OfKind(std::string_view key) const {
        std::vector<const DrawRecord*> out;
        for (const DrawRecord& r : records)
            if (r.key == key) out.push_back(&r);
        return out;
    }
};

inline std::vector<std::string_view> SplitDrawFields(std::string_view line, size_t maxFields) {
    std::vector<std::string_view> fields;
    while (fields.size() + 1 < maxFields) {
        size_t comma = line.find(',');
        if (comma == std::string_view::npos) break;
        fields.push_back(line.substr(0, comma));
        line.remove_prefix(comma + 1);
    }
    fields.push_back(line);
    return fields;
}

// nullopt when the file cannot be read or its header is not a draw-file
// header; a malformed body record is kept with the numbers that parsed.
inline std::optional<DrawPage> ReadDrawPage(const std::filesystem::path& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return std::nullopt;
    DrawPage page;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t nl = bytes.find('\n', pos);
        std::string line = bytes.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        if (nl == std::string::npos) page.crlf = false;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        else
            page.crlf = false;
        page.lines.push_back(line);
        pos = nl == std::string::npos ? bytes.size() : nl + 1;
    }
    if (page.lines.size() < 6 || page.lines[5] != "----------") return std::nullopt;
    page.title = page.lines[0];

    auto headerValues = [](std::string_view line) {
        std::vector<double> values;
        auto fields = SplitDrawFields(line, 100);
        for (size_t i = 1; i < fields.size(); ++i) values.push_back(ParseRealOr(fields[i], -99999.0));
        return values;
    };
    auto header = [&](size_t index, std::string_view key) -> std::vector<double> {
        if (page.lines[index].rfind(key, 0) != 0) return {};
        return headerValues(page.lines[index]);
    };
    auto names = header(1, "*ListingName        ,");
    auto size = header(2, "*SizeMode           ,");
    auto orientation = header(3, "*Orientation        ,");
    auto exportType = header(4, "*ExportType         ,");
    if (names.size() != 3 || size.size() != 3 || orientation.size() != 1 || exportType.size() != 1)
        return std::nullopt;
    page.slot = static_cast<int>(names[0]);
    page.report = static_cast<int>(names[1]);
    page.groupValue = static_cast<int>(names[2]);
    page.sizeMode = static_cast<int>(size[0]);
    page.width = size[1];
    page.height = size[2];
    page.orientation = static_cast<int>(orientation[0]);
    page.exportType = static_cast<int>(exportType[0]);

    for (size_t i = 6; i < page.lines.size(); ++i) {
        const std::string& line = page.lines[i];
        DrawRecord r;
        r.line = line;
        if (line.rfind("TX,", 0) == 0) {
            auto f = SplitDrawFields(line, 6);
            r.key = "TX";
            for (size_t k = 1; k < f.size() && k < 5; ++k) r.numbers.push_back(ParseRealOr(f[k], -99999.0));
            if (f.size() == 6) r.text = std::string(f[5]);
        } else if (line.rfind("FT,", 0) == 0) {
            auto f = SplitDrawFields(line, 5);
            r.key = "FT";
            if (f.size() > 1) r.hex.emplace_back(f[1]);
            for (size_t k = 2; k < f.size() && k < 4; ++k) r.numbers.push_back(ParseRealOr(f[k], -99999.0));
            if (f.size() == 5) r.text = std::string(f[4]);
        } else if (line.rfind("FS,", 0) == 0) {
            auto f = SplitDrawFields(line, 100);
            r.key = "FS";
            for (size_t k = 1; k < f.size(); ++k) r.hex.emplace_back(f[k]);
        } else if (line.size() >= 2 && line[0] != '*' && line[0] != '-') {
            auto f = SplitDrawFields(line, 1000);
            r.key = std::string(f[0]);
            for (size_t k = 1; k < f.size(); ++k) r.numbers.push_back(ParseRealOr(f[k], -99999.0));
        } else {
            // A size or export switch inside the body: kept as its line.
            r.key = line.substr(0, line.find(','));
            while (!r.key.empty() && r.key.back() == ' ') r.key.pop_back();
        }
        page.records.push_back(std::move(r));
    }
    return page;
}

}  // namespace tovrin::testing

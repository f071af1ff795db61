// Draw-file writer: page files, header and records; see draw_file.h.
#include "draw/draw_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <system_error>

#include "atomic_file.h"
#include "job_file.h"
#include "library_state.h"
#include "numbers.h"
#include "text_bytes.h"

namespace tovrin {
namespace {

constexpr std::string_view kHeaderTitle = "== Tovrin32 DrawFile Ver2 == '00/04/16.Velund.o";
constexpr std::string_view kKeyListingName = "*ListingName        ,";
constexpr std::string_view kKeySizeMode = "*SizeMode           ,";
constexpr std::string_view kKeyOrientation = "*Orientation        ,";
constexpr std::string_view kKeyExportType = "*ExportType         ,";
constexpr std::string_view kHeaderEnd = "----------";
constexpr std::string_view kLineEnd = "\r\n";

std::string Real(double value) { return FormatFixed(value, 1); }
std::string Int(int64_t value) { return FormatInt(value); }

std::string Hex(uint32_t value) {
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, value, 16);
    return std::string(buf, res.ptr);
}

bool PageOpen() {
    const DrawWriterState& w = DrawWriter();
    return !w.noDraw && w.page.active && w.page.file != nullptr;
}

bool IsDrawingRecord(std::string_view line) {
    if (line.size() < 3 || line[2] != ',') return false;
    const std::string_view key = line.substr(0, 2);
    return key == "TX" || key == "LN" || key == "CR" || key == "RE";
}

void PutLineText(std::string_view line) {
    OpenPage& page = DrawWriter().page;
    // Layout sections may draw the same label or rule at one place (two roses
    // framed on one centre, a scale repeated for each series of a graph).
    if (IsDrawingRecord(line) && !page.drawn.emplace(line).second) return;
    page.bytes.append(line);
    page.bytes.append(kLineEnd);
}

std::string SizeModeLine() {
    const DrawWriterState& w = DrawWriter();
    return std::string(kKeySizeMode) + Int(w.sizeMode) + "," + Real(w.pageWidth) + "," + Real(w.pageHeight);
}

void WriteHeader() {
    const DrawWriterState& w = DrawWriter();
    PutLineText(kHeaderTitle);
    PutLineText(std::string(kKeyListingName) + Int(w.listingSlot) + "," + Int(w.listingReport) + "," +
                Int(w.listingGroup));
    PutLineText(SizeModeLine());
    PutLineText(std::string(kKeyOrientation) + Int(w.orientation));
    PutLineText(std::string(kKeyExportType) + Int(w.exportType));
    PutLineText(kHeaderEnd);
}

// A text is the rest of its record's line: a line end inside it would start
// a record of its own, so it is drawn as a blank.
std::string RecordText(std::string_view text) {
    std::string out(UpToNul(text));
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

// A page holds only finite numbers: the report program refuses a page with
// any other, so a record that would carry one is left out.
bool Finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

void WriteTextRecord(double x, double y, int32_t kind, int32_t attribute, std::string_view text) {
    const DrawWriterState& w = DrawWriter();
    if (!Finite({x + w.originX, y + w.originY})) return;
    PutLineText("TX," + Real(x + w.originX) + "," + Real(y + w.originY) + "," + Int(kind) + "," +
                Int(attribute) + "," + RecordText(text));
}

bool IsPageFileName(const std::string& name) {
    if (name.size() != 8) return false;
    if (std::tolower(static_cast<unsigned char>(name[0])) != 'l' ||
        std::tolower(static_cast<unsigned char>(name[1])) != 'b' ||
        std::tolower(static_cast<unsigned char>(name[2])) != 'p')
        return false;
    for (size_t i = 3; i < 8; ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

}  // namespace

DrawWriterState& DrawWriter() {
    static DrawWriterState state;
    return state;
}

std::string DrawPageName(int32_t page) {
    std::string digits = Int(page < 0 ? 0 : page);
    std::string name = "lbp";
    if (digits.size() < 5) name.append(5 - digits.size(), '0');
    return name + digits;
}

std::filesystem::path DrawPagePath(int32_t page) { return JobFilePath(JobFolder::Work, DrawPageName(page)); }

void PageSize(int32_t orientation, int32_t sizeMode, double* width, double* height) {
    if (orientation == 0) {
        *width = sizeMode == 0 ? 206.0 : 277.0;
        *height = sizeMode == 0 ? 72.8 : 100.4;
    } else {
        *width = sizeMode == 0 ? 148.0 : 192.0;
        *height = sizeMode == 0 ? 104.0 : 136.7;
    }
}

void DeleteDrawPages() {
    DrawWriterState& w = DrawWriter();
    // A page still open from an aborted job must not be written later.
    w.page = OpenPage{};
    w.pageCounter = 0;
    w.writeFailed = false;
    w.pageLimitReached = false;
    std::filesystem::path folder = JobFolderPath(State().job, JobFolder::Work);
    if (folder.empty()) return;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_directory(typeError)) continue;
        if (IsPageFileName(it->path().filename().string())) {
            std::error_code removeError;
            std::filesystem::remove(it->path(), removeError);
        }
    }
}

void SetListingName(int32_t slot, int32_t report, int32_t groupValue) {
    DrawWriterState& w = DrawWriter();
    w.listingSlot = slot;
    w.listingReport = report;
    w.listingGroup = groupValue;
}

int32_t BeginDrawFile(int32_t orientation, int32_t sizeMode) {
    DrawWriterState& w = DrawWriter();
    if (w.noDraw) return 0;
    w.orientation = orientation;
    w.sizeMode = sizeMode;
    PageSize(orientation, sizeMode, &w.pageWidth, &w.pageHeight);
    w.exportType = 0;
    w.originX = 0.0;
    w.originY = 0.0;
    return OpenDrawPage();
}

int32_t OpenDrawPage() {
    DrawWriterState& w = DrawWriter();
    w.page = OpenPage{};
    if (w.pageCounter >= w.pageLimit) {
        w.pageLimitReached = true;
        return -1;
    }
    ++w.pageCounter;
    w.page.active = true;
    auto file = std::make_unique<AtomicFile>(DrawPagePath(w.pageCounter), AtomicFile::Durability::kScratch);
    if (!file->Open()) {
        w.writeFailed = true;
        return -1;
    }
    w.page.file = std::move(file);
    WriteHeader();
    return 0;
}

int32_t NextDrawPage() {
    if (DrawWriter().noDraw) return 0;
    CloseDrawFile();
    return OpenDrawPage();
}

void CloseDrawFile() {
    DrawWriterState& w = DrawWriter();
    if (w.noDraw) return;
    if (!w.page.active) return;
    std::unique_ptr<AtomicFile> file = std::move(w.page.file);
    std::string bytes = std::move(w.page.bytes);
    w.page = OpenPage{};
    bool kept = false;
    if (file && bytes.size() > kEmptyPageBytes) {
        kept = file->Write(bytes) && file->Commit();
        if (!kept) w.writeFailed = true;
    }
    if (!kept) {
        if (file) {
            file->Abort();
            // The page replaces any file of its number, also when it is empty.
            std::error_code ec;
            std::filesystem::remove(file->target(), ec);
        }
        --w.pageCounter;
    }
}

void WriteSizeMode(int32_t sizeMode) {
    DrawWriterState& w = DrawWriter();
    if (w.noDraw) return;
    w.sizeMode = sizeMode;
    PageSize(w.orientation, sizeMode, &w.pageWidth, &w.pageHeight);
    if (!PageOpen()) return;
    PutLineText(SizeModeLine());
    PutLineText(kHeaderEnd);
    // The same cells are another place on the page from here on.
    w.page.drawn.clear();
}

void WriteExportType(int32_t exportType) {
    DrawWriterState& w = DrawWriter();
    if (w.noDraw) return;
    w.exportType = exportType;
    if (!PageOpen()) return;
    PutLineText(std::string(kKeyExportType) + Int(exportType));
    PutLineText(kHeaderEnd);
    // The page's table takes the records after the switch by their own type.
    w.page.drawn.clear();
}

void WriteFS(uint32_t a, uint32_t b, uint32_t c) {
    DrawWriterState& w = DrawWriter();
    if (w.noDraw) return;
    w.fontSetting[0] = a;
    w.fontSetting[1] = b;
    w.fontSetting[2] = c;
    if (!PageOpen()) return;
    PutLineText("FS," + Hex(a) + "," + Hex(b) + "," + Hex(c));
}

void WriteFT(uint32_t value, int32_t a, int32_t b, std::string_view faceName) {
    DrawWriterState& w = DrawWriter();
    if (w.noDraw) return;
    w.fontValue = value;
    w.fontInt1 = a;
    w.fontInt2 = b;
    w.fontFace = RecordText(Cp932CutToColumns(UpToNul(faceName), 63));
    if (!PageOpen()) return;
    PutLineText("FT," + Hex(value) + "," + Int(a) + "," + Int(b) + "," + w.fontFace);
}

int32_t IsDbcsLead(std::string_view text, size_t pos) {
    if (pos + 1 >= text.size()) return 0;
    auto lead = static_cast<unsigned char>(text[pos]);
    auto trail = static_cast<unsigned char>(text[pos + 1]);
    return IsCp932LeadByte(lead) && trail >= 0x40 && trail <= 0xFC ? 2 : 0;
}

void WriteTX(double x, double y, std::string_view rawText, int32_t kind, int32_t attribute) {
    if (!PageOpen()) return;
    std::string_view text = UpToNul(rawText);
    if (text.empty()) return;
    if (attribute >= 10) attribute %= 10;

    if (kind <= 4) {
        double wordX = x;
        size_t wordStart = 0;
        size_t pos = 0;
        while (pos < text.size()) {
            if (text[pos] == ' ') {
                if (pos > wordStart) WriteTextRecord(wordX, y, kind, attribute, text.substr(wordStart, pos - wordStart));
                wordStart = pos + 1;
                wordX = x + static_cast<double>(pos) + 1.0;
                ++pos;
                continue;
            }
            pos += IsDbcsLead(text, pos) == 2 ? 2 : 1;
        }
        // Also after a trailing blank, when the last word is empty.
        WriteTextRecord(wordX, y, kind, attribute, text.substr(wordStart));
        return;
    }

    double rowY = y;
    size_t pos = 0;
    while (pos < text.size()) {
        if (IsDbcsLead(text, pos) == 2) {
            auto lead = static_cast<unsigned char>(text[pos]);
            auto trail = static_cast<unsigned char>(text[pos + 1]);
            std::string_view ch = text.substr(pos, 2);
            // Long vowel mark, dashes, brackets and arithmetic signs are
            // drawn turned, in the cell where they stand.
            if (lead == 0x81 && trail >= 0x5B && trail <= 0x86) {
                WriteTextRecord(x, rowY, 3, attribute, ch);
                rowY += 1.0;
            } else {
                rowY += 1.0;
                WriteTextRecord(x, rowY, 0, attribute, ch);
            }
            pos += 2;
        } else {
            rowY += 1.0;
            std::string ch = " ";
            ch += text[pos];
            WriteTextRecord(x, rowY, 0, attribute, ch);
            ++pos;
        }
    }
}

void WriteLN(double x1, double y1, double x2, double y2, int32_t lineCode) {
    if (!PageOpen()) return;
    const DrawWriterState& w = DrawWriter();
    if (!Finite({x1 + w.originX, y1 + w.originY, x2 + w.originX, y2 + w.originY})) return;
    PutLineText("LN," + Real(x1 + w.originX) + "," + Real(y1 + w.originY) + "," + Real(x2 + w.originX) + "," +
                Real(y2 + w.originY) + "," + Int(lineCode));
}

void WriteCR(double x, double y, double radius, int32_t lineCode) {
    if (!PageOpen()) return;
    const DrawWriterState& w = DrawWriter();
    if (!Finite({x + w.originX, y + w.originY, radius})) return;
    PutLineText("CR," + Real(x + w.originX) + "," + Real(y + w.originY) + "," + Real(radius) + "," +
                Int(lineCode));
}

void WriteRE(std::span<const double> xs, std::span<const double> ys, int32_t widthCode, int32_t styleCode) {
    if (!PageOpen()) return;
    const DrawWriterState& w = DrawWriter();
    size_t n = std::min(xs.size(), ys.size());
    for (size_t i = 0; i < n; ++i)
        if (!Finite({xs[i] + w.originX, ys[i] + w.originY})) return;
    std::string line = "RE," + Int(static_cast<int64_t>(n)) + ",";
    for (size_t i = 0; i < n; ++i) line += " " + Real(xs[i] + w.originX) + "," + Real(ys[i] + w.originY) + ",";
    line += Int(widthCode) + "," + Int(styleCode);
    PutLineText(line);
}

}  // namespace tovrin

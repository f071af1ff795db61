// Draw-file writer: page files, header and records; see draw_file.h.
#include "draw/draw_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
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

// A record is written straight into the page's bytes: Record() gives the
// bytes and where the record starts, End() closes its line, or takes it back
// when the page holds it already.
class Record {
public:
    Record() : page_(DrawWriter().page), start_(page_.bytes.size()) {}
    std::string& bytes() { return page_.bytes; }
    Record& Key(std::string_view key) {
        page_.bytes.append(key);
        return *this;
    }
    Record& Real(double value) {
        AppendFixed(page_.bytes, value, 1);
        return *this;
    }
    Record& Int(int64_t value) {
        AppendInt(page_.bytes, value);
        return *this;
    }
    Record& Comma() {
        page_.bytes.push_back(',');
        return *this;
    }
    void End() { Finish(page_, start_); }
    // Closes the line that starts at start.
    static void Finish(OpenPage& page, size_t start) {
        const std::string_view line = std::string_view(page.bytes).substr(start);
        // Layout sections may draw the same label or rule at one place (two
        // roses framed on one centre, a scale repeated for each series of a
        // graph).
        if (IsDrawingRecord(line) && page.drawn.Seen(page.bytes, start, line.size())) {
            page.bytes.resize(start);
            return;
        }
        page.bytes.append(kLineEnd);
    }

private:
    OpenPage& page_;
    size_t start_;
};

void PutLineText(std::string_view line) {
    Record record;
    record.Key(line).End();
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
    Record record;
    record.Key("TX,").Real(x + w.originX).Comma().Real(y + w.originY).Comma().Int(kind).Comma().Int(attribute).Comma();
    std::string& bytes = record.bytes();
    const size_t from = bytes.size();
    bytes.append(UpToNul(text));
    for (size_t i = from; i < bytes.size(); ++i)
        if (bytes[i] == '\r' || bytes[i] == '\n') bytes[i] = ' ';
    record.End();
}

// A new page in the place of the last one: the record tables and the
// bytes' memory are kept, only emptied.
void ResetPage(OpenPage& page) {
    DrawnRecords drawn = std::move(page.drawn);
    std::string bytes = std::move(page.bytes);
    drawn.Clear();
    bytes.clear();
    page = OpenPage{};
    page.drawn = std::move(drawn);
    page.bytes = std::move(bytes);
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
    ResetPage(w.page);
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
    ResetPage(w.page);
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
    ResetPage(w.page);
    bool kept = false;
    if (file && bytes.size() > kEmptyPageBytes) {
        kept = file->Write(bytes) && file->Commit();
        if (!kept) w.writeFailed = true;
    }
    // The next page is made in the same memory.
    bytes.clear();
    w.page.bytes = std::move(bytes);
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
    w.page.drawn.Clear();
}

void WriteExportType(int32_t exportType) {
    DrawWriterState& w = DrawWriter();
    if (w.noDraw) return;
    w.exportType = exportType;
    if (!PageOpen()) return;
    PutLineText(std::string(kKeyExportType) + Int(exportType));
    PutLineText(kHeaderEnd);
    // The page's table takes the records after the switch by their own type.
    w.page.drawn.Clear();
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
    Record record;
    record.Key("LN,").Real(x1 + w.originX).Comma().Real(y1 + w.originY).Comma().Real(x2 + w.originX).Comma();
    record.Real(y2 + w.originY).Comma().Int(lineCode).End();
}

namespace {

// A number of a mark's record as its sign bit and units of one decimal,
// from the number or, for one that FixedUnits leaves to FormatFixed, from
// its text; false for a text of another form (a number of many digits).
bool MarkUnits(double value, std::string_view text, uint64_t* units, bool* negative) {
    *negative = std::signbit(value);
    if (FixedUnits(value, 1, units)) return true;
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    if (text.size() < 3 || text.size() > 11 || text[text.size() - 2] != '.') return false;
    uint64_t u = 0;
    for (char c : text)
        if (c != '.') {
            if (c < '0' || c > '9') return false;
            u = 10 * u + static_cast<uint64_t>(c - '0');
        }
    *units = u;
    return u < (uint64_t{1} << 30);
}

// The units of a number that FixedUnits leaves to FormatFixed (one on a
// decimal's half): a diagram's marks come back to the same few such
// numbers, so their units are remembered by the number's bits (they depend
// on nothing else).
[[gnu::noinline]] bool HalfNumberUnits(double value, uint64_t* units) {
    struct Known {
        uint64_t bits = 0;
        uint64_t units = 0;
        bool keyed = false;
        bool used = false;
    };
    static std::array<Known, 1024> known;
    const auto bits = std::bit_cast<uint64_t>(value);
    Known& k = known[static_cast<size_t>((bits * 0x9E3779B97F4A7C15ULL) >> 54)];
    if (!k.used || k.bits != bits) {
        bool negative = false;
        k.bits = bits;
        k.used = true;
        k.keyed = MarkUnits(value, FormatFixed(value, 1), &k.units, &negative);
    }
    *units = k.units;
    return k.keyed;
}

// The units of a mark's number below 2^30, which with its sign bit give its
// text; false when its text is not so put.
inline bool MarkNumberUnits(double value, uint64_t* units) {
    if (FixedUnits(value, 1, units)) [[likely]]
        return *units < (uint64_t{1} << 30);
    return HalfNumberUnits(value, units);
}

// The record of a mark whose numbers are put as units, which the page does
// not hold yet.
[[gnu::noinline]] void AppendUnitsMark(std::string& bytes, const uint64_t units[3], const bool negative[3],
                                       int32_t lineCode) {
    char line[128];
    char* p = std::copy_n("CR,", 3, line);
    for (int k = 0; k < 3; ++k) {
        p = PutFixedUnits(p, units[k], negative[k], 1);
        *p++ = ',';
    }
    p = std::to_chars(p, line + sizeof line, lineCode).ptr;
    p = std::copy(kLineEnd.begin(), kLineEnd.end(), p);
    bytes.append(line, p);
}

// A mark whose three numbers are put as units (the radius not negative):
// left out when the page holds one of the same text, else written.
inline void PutUnitsMark(OpenPage& page, const uint64_t units[3], const bool negative[3], int32_t lineCode) {
    const uint64_t place = (units[0] << 33) | (static_cast<uint64_t>(negative[0]) << 32) | (units[1] << 1) |
                           static_cast<uint64_t>(negative[1]);
    const uint64_t rest = (units[2] << 33) | (static_cast<uint64_t>(static_cast<uint32_t>(lineCode)) + 1);
    if (!page.drawn.SeenMark(place, rest)) AppendUnitsMark(page.bytes, units, negative, lineCode);
}

}  // namespace

void WriteCR(double x, double y, double radius, int32_t lineCode) {
    if (!PageOpen()) return;
    DrawWriterState& w = DrawWriter();
    const double px = x + w.originX;
    const double py = y + w.originY;
    if (!Finite({px, py, radius})) return;
    // The marks of a scatter diagram of years fall where others fell before
    // them: a mark is known by its numbers' signs and units, which are its
    // record's text, so one known is not written out again, and is looked
    // up before its text is made. A mark whose numbers cannot be put so is
    // known by its text, as other records are.
    const double values[3] = {px, py, radius};
    uint64_t units[3] = {};
    bool negative[3] = {};
    bool keyed = true;
    for (int k = 0; k < 3 && keyed; ++k) {
        negative[k] = std::signbit(values[k]);
        keyed = MarkNumberUnits(values[k], &units[k]);
    }
    if (!keyed || negative[2]) {
        Record record;
        record.Key("CR,").Real(px).Comma().Real(py).Comma().Real(radius).Comma().Int(lineCode).End();
        return;
    }
    PutUnitsMark(w.page, units, negative, lineCode);
}

CircleMarks::CircleMarks(double radius, int32_t lineCode) : radius_(radius), lineCode_(lineCode) {
    if (!PageOpen() || !std::isfinite(radius)) return;
    const DrawWriterState& w = DrawWriter();
    page_ = &DrawWriter().page;
    originX_ = w.originX;
    originY_ = w.originY;
    keyed_ = !std::signbit(radius) && MarkNumberUnits(radius, &radiusUnits_);
}

void CircleMarks::Put(double x, double y) {
    if (!page_) return;
    if (!keyed_) {
        WriteCR(x, y, radius_, lineCode_);
        return;
    }
    const double px = x + originX_;
    const double py = y + originY_;
    if (!std::isfinite(px) || !std::isfinite(py)) return;
    uint64_t units[3] = {0, 0, radiusUnits_};
    if (!MarkNumberUnits(px, &units[0]) || !MarkNumberUnits(py, &units[1])) {
        WriteCR(x, y, radius_, lineCode_);
        return;
    }
    const bool negative[3] = {std::signbit(px), std::signbit(py), false};
    PutUnitsMark(*page_, units, negative, lineCode_);
}

void WriteRE(std::span<const double> xs, std::span<const double> ys, int32_t widthCode, int32_t styleCode) {
    if (!PageOpen()) return;
    const DrawWriterState& w = DrawWriter();
    size_t n = std::min(xs.size(), ys.size());
    for (size_t i = 0; i < n; ++i)
        if (!Finite({xs[i] + w.originX, ys[i] + w.originY})) return;
    Record record;
    record.Key("RE,").Int(static_cast<int64_t>(n)).Comma();
    for (size_t i = 0; i < n; ++i) record.Key(" ").Real(xs[i] + w.originX).Comma().Real(ys[i] + w.originY).Comma();
    record.Int(widthCode).Comma().Int(styleCode).End();
}

bool DrawnRecords::Seen(const std::string& bytes, size_t offset, size_t length) {
    const std::string_view line(bytes.data() + offset, length);
    const uint64_t hash = std::hash<std::string_view>{}(line);
    if (2 * (used_ + 1) > slots_.size()) Grow();
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot& slot = slots_[at];
        if (slot.round != round_) {
            slot = {hash, offset, length, round_};
            ++used_;
            return false;
        }
        if (slot.hash == hash && slot.length == length &&
            std::string_view(bytes.data() + slot.offset, slot.length) == line)
            return true;
    }
}

bool DrawnRecords::SeenMarkOffGrid(uint64_t place, uint64_t rest) {
    if (!gridKind_) {
        gridKind_ = true;
        gridRest_ = rest;
        if (grid_.empty()) grid_.assign(kGridColumns * kGridRows / 64, 0);
        if (OnGrid(place, rest)) return SeenMark(place, rest);
    }
    return SeenInMarks(place, rest);
}

bool DrawnRecords::SeenInMarks(uint64_t place, uint64_t rest) {
    if (2 * (marksUsed_ + 1) > marks_.size()) GrowMarks();
    const size_t mask = marks_.size() - 1;
    const uint64_t hash = (place ^ (rest * 0x9E3779B97F4A7C15ULL)) * 0xBF58476D1CE4E5B9ULL;
    for (size_t at = (hash >> 20) & mask;; at = (at + 1) & mask) {
        Mark& mark = marks_[at];
        if (mark.round != round_) {
            mark = {place, rest, round_};
            ++marksUsed_;
            return false;
        }
        if (mark.place == place && mark.rest == rest) return true;
    }
}

void DrawnRecords::Clear() {
    used_ = 0;
    marksUsed_ = 0;
    for (uint32_t word : gridWords_) grid_[word] = 0;
    gridWords_.clear();
    gridKind_ = false;
    if (++round_ != 0) return;
    // After four billion pages the rounds begin again on empty tables.
    std::fill(slots_.begin(), slots_.end(), Slot{});
    std::fill(marks_.begin(), marks_.end(), Mark{});
    round_ = 1;
}

void DrawnRecords::GrowMarks() {
    std::vector<Mark> old = std::move(marks_);
    marks_.assign(std::max<size_t>(1024, 2 * old.size()), Mark{});
    marksUsed_ = 0;
    for (const Mark& mark : old)
        if (mark.round == round_) SeenInMarks(mark.place, mark.rest);
}

void DrawnRecords::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<size_t>(1024, 2 * old.size()), Slot{});
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.round != round_) continue;
        size_t at = slot.hash & mask;
        while (slots_[at].round == round_) at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

}  // namespace tovrin

// The draw file: one text file per report page in the job's work folder
// ("lbp" and the five-digit page number), which the report program previews,
// prints and exports. This file owns the format, the page numbering, the
// writer state and the record writers. The drawing primitives that page
// builders call are in draw_primitives.h, the page functions the job driver
// calls around a page in list_page.h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin {

class AtomicFile;

// The drawing records of a page as places in its bytes, found by a hash of
// their text: a scatter diagram of seven years writes 180,000 marks, and
// keeping a string of each would cost more than drawing them.
class DrawnRecords {
public:
    // True when the line at [offset, offset + length) of bytes is already
    // among the records; otherwise it is entered.
    bool Seen(const std::string& bytes, size_t offset, size_t length);
    // A mark (a circle record) by its numbers' signs and units and its line
    // code, which make its text: true when one of the same was entered,
    // otherwise it is entered. A mark whose numbers cannot be put so goes
    // to Seen, where no mark entered here can have its text.
    bool SeenMark(uint64_t place, uint64_t rest) {
        if (!OnGrid(place, rest)) return SeenMarkOffGrid(place, rest);
        const uint64_t bit = (place >> 33) * kGridRows + ((place >> 1) & 0x7FFFFFFF);
        uint64_t& word = grid_[bit / 64];
        const uint64_t mask = uint64_t{1} << (bit % 64);
        if (word & mask) return true;
        if (word == 0) gridWords_.push_back(static_cast<uint32_t>(bit / 64));
        word |= mask;
        return false;
    }
    // Forgets every record and mark; the memory stays for the next page
    // (fresh memory costs a fault for each of its pages).
    void Clear();

    // Places of the mark grid: units of x below kGridColumns, of y below
    // kGridRows, both not negative.
    static constexpr uint64_t kGridColumns = 4096;
    static constexpr uint64_t kGridRows = 2048;

private:
    struct Slot {
        uint64_t hash = 0;
        size_t offset = 0;
        size_t length = 0;
        uint32_t round = 0;  // in use while it is the current round
    };
    struct Mark {
        uint64_t place = 0;
        uint64_t rest = 0;
        uint32_t round = 0;
    };
    // place: x units from bit 33, x's sign at bit 32, y units from bit 1,
    // y's sign at bit 0.
    bool OnGrid(uint64_t place, uint64_t rest) const {
        return gridKind_ && rest == gridRest_ && (place & ((uint64_t{1} << 32) | 1)) == 0 &&
               (place >> 33) < kGridColumns && ((place >> 1) & 0x7FFFFFFF) < kGridRows;
    }
    bool SeenMarkOffGrid(uint64_t place, uint64_t rest);
    void Grow();
    void GrowMarks();
    bool SeenInMarks(uint64_t place, uint64_t rest);
    uint32_t round_ = 1;
    std::vector<Slot> slots_;
    size_t used_ = 0;
    std::vector<Mark> marks_;
    size_t marksUsed_ = 0;
    // The marks of the page's first kind (radius and line code), which are
    // nearly all its marks, as one bit for each place: a diagram's marks
    // fall on a few thousand places near each other, and a bit of them is
    // found without the cache misses of a table of the whole page. Marks of
    // other kinds or places go to marks_; the words set are listed, to be
    // emptied by Clear.
    std::vector<uint64_t> grid_;
    std::vector<uint32_t> gridWords_;
    uint64_t gridRest_ = 0;
    bool gridKind_ = false;  // gridRest_ is the page's first kind
};

// A page's bytes are kept until the page is closed and then written whole,
// so a page on which nothing was drawn never reaches the disk and no reader
// ever sees half a page.
struct OpenPage {
    bool active = false;  // opened and not yet closed, even when its file failed
    std::unique_ptr<AtomicFile> file;
    std::string bytes;
    // The drawing records (TX, LN, CR, RE) written since the page opened or
    // its size mode or export type last changed: one written again is left
    // out, since drawn twice at one place it only looks bold.
    DrawnRecords drawn;
};

// The most pages one job writes: a period or a layout that would make more
// ends the job with its own code, the pages written so far kept.
inline constexpr int32_t kMaxJobPages = 10000;

// One set for the whole library, used by one job at a time.
struct DrawWriterState {
    // Calculation mode: every writer returns at once and no page file is made.
    bool noDraw = false;
    int32_t pageCounter = 0;  // number of the last page opened
    int32_t orientation = 0;
    int32_t sizeMode = 0;
    double pageWidth = 206.0;
    double pageHeight = 72.8;
    int32_t exportType = 0;
    // Added to every coordinate written.
    double originX = 0.0;
    double originY = 0.0;
    // The three values of the "*ListingName" header line.
    int32_t listingSlot = 0;
    int32_t listingReport = 0;
    int32_t listingGroup = 0;
    // The last font records written.
    uint32_t fontSetting[3] = {};
    uint32_t fontValue = 0;
    int32_t fontInt1 = 0;
    int32_t fontInt2 = 0;
    std::string fontFace;
    OpenPage page;
    // A page of the job could not be written (its file not made, or its
    // bytes not kept): the job must not go on as if it had been.
    bool writeFailed = false;
    // The job reached pageLimit pages; no further page is opened.
    bool pageLimitReached = false;
    int32_t pageLimit = kMaxJobPages;
};

DrawWriterState& DrawWriter();

// A header alone is about 175 bytes; a page file of at most this many bytes
// holds nothing drawn and is removed when it is closed.
inline constexpr size_t kEmptyPageBytes = 180;

// "lbp00001" for page 1 (CP932, no extension).
std::string DrawPageName(int32_t page);
// The page's file in the job's work folder.
std::filesystem::path DrawPagePath(int32_t page);

// Page width and height in character cells for an orientation and size mode
// (size mode 0, any other value the large size).
void PageSize(int32_t orientation, int32_t sizeMode, double* width, double* height);

// Removes the previous job's pages and sets the counter to 0 (and clears
// the job's write-failure and page-limit flags). Every page
// file of the work folder goes, also those behind an empty or a missing
// number, so that no stale page can later join a new job's run of pages.
// Runs in calculation mode too.
void DeleteDrawPages();

void SetListingName(int32_t slot, int32_t report, int32_t groupValue);
// Stores the orientation and size mode, resets the export type and the
// origin and opens the next page. -1 when the page file cannot be created.
int32_t BeginDrawFile(int32_t orientation, int32_t sizeMode);
// Opens the page after the counter and writes its header; -1 when the file
// cannot be created (the page's records are then dropped).
int32_t OpenDrawPage();
int32_t NextDrawPage();
// Closes the current page; a page that holds no more than its header is
// removed and gives its number back, as does a page whose file could not be
// made, so that the pages on disk stay an unbroken run.
void CloseDrawFile();
void WriteSizeMode(int32_t sizeMode);
void WriteExportType(int32_t exportType);

// Record writers; all return at once in calculation mode or without an open
// page. Coordinates are character cells, the origin is added.
void WriteFS(uint32_t a, uint32_t b, uint32_t c);
void WriteFT(uint32_t value, int32_t a, int32_t b, std::string_view faceName);
// Horizontal kinds (4 or below) write one record per blank-separated word
// at the word's column; vertical kinds (5 and above) one record per
// character, one row apart.
void WriteTX(double x, double y, std::string_view text, int32_t kind, int32_t attribute);
void WriteLN(double x1, double y1, double x2, double y2, int32_t lineCode);
void WriteCR(double x, double y, double radius, int32_t lineCode);
// Circles of one radius and line code written one after another, each as
// WriteCR writes it: the marks of a scatter diagram of years, tens of
// thousands on a page, with what they share (the page, the origin, the
// radius's text) found once. Used while the page it was made on is open.
class CircleMarks {
public:
    CircleMarks(double radius, int32_t lineCode);
    // As WriteCR(x, y, radius, lineCode).
    void Put(double x, double y);

private:
    OpenPage* page_ = nullptr;  // null: nothing is written
    double originX_ = 0.0;
    double originY_ = 0.0;
    double radius_ = 0.0;
    int32_t lineCode_ = 0;
    bool keyed_ = false;  // the radius's units known, so that marks are known by their units
    uint64_t radiusUnits_ = 0;
};
// Polygon of xs.size() points (ys must have as many; extra values are
// ignored).
void WriteRE(std::span<const double> xs, std::span<const double> ys, int32_t widthCode, int32_t styleCode);

// 2 when the byte at pos starts a two-byte CP932 character whose second byte
// is inside the text, else 0: half-width katakana, control bytes and a lead
// byte at the end of the text are one column.
int32_t IsDbcsLead(std::string_view text, size_t pos);

}  // namespace tovrin

// The layout interpreter: section search, directives, includes and macros,
// shapes and the fields of 'E' lines. The field texts themselves are built
// in layout_fields.cpp.
#include "layout/layout_interpreter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "damaged_files.h"
#include "dates.h"
#include "draw/draw_file.h"
#include "draw/draw_primitives.h"
#include "job/engine_text.h"
#include "draw/graph_scales.h"
#include "item_codes.h"
#include "layout/layout_fields.h"
#include "layout/layout_text_format.h"
#include "list_column.h"
#include "literals.h"
#include "numbers.h"
#include "draw/page_format_settings.h"
#include "road_table.h"
#include "draw/table_cells.h"
#include "table_files.h"
#include "text_utils.h"
#include "draw/wind_rose.h"
#include "host.h"
#include "text_bytes.h"
#include "tovrin32.h"

namespace tovrin {
namespace {

// Letters a directive line may name. 'P' is accepted but its data lines do nothing, and '*' draws
// nothing itself: it makes the next data line end the section.
constexpr std::string_view kDirectives = "OSFPAGWBLCMTEH*";
// Indexed by -code - 1, so the order matters: code -1 gives 'h' and code -7, the macro code, gives
// 'm'.
constexpr std::string_view kLowerCodes = "hiecpnm";  // codes -1 to -7
constexpr int32_t kMacroCode = -7;
// Written into cleared cells, and passed to PutCell in place of a stored -1, so that a missing
// limit prints as dashes.
constexpr double kNone = -999.0;
// Day and number rows of one field; no page holds more rows than this.
constexpr int32_t kMaxFieldRows = 1000;
constexpr int32_t kFieldCount = 10;

// One comma-separated field of a line: its text and the number it starts
// with (0 when it starts with none).
struct Field {
    // A view into the line it was split from, valid only until the next line is read into that
    // buffer.
    std::string_view text;
    double number = 0.0;
    int32_t Int() const { return TruncToInt32(number); }
};

// The first count fields, split at every comma, and the rest of the line
// after the count-th comma (empty when the line has no more).
struct SplitLine {
    std::vector<Field> fields;
    std::string_view rest;

    // An index past the fields read gives 0 or an empty text, so a line may leave out its last
    // fields without being refused.
    double P(size_t i) const { return i < fields.size() ? fields[i].number : 0.0; }
    int32_t I(size_t i) const { return i < fields.size() ? fields[i].Int() : 0; }
    std::string_view T(size_t i) const { return i < fields.size() ? fields[i].text : std::string_view(); }
};

// With count 2, "4,5,abc,d" gives the fields 4 and 5 and the rest "abc,d", so a text at the end
// keeps its own commas. A line of fewer fields returns early with an empty rest.
SplitLine Split(std::string_view line, size_t count) {
    SplitLine out;
    while (out.fields.size() < count) {
        const size_t comma = line.find(',');
        const std::string_view text = line.substr(0, comma);
        out.fields.push_back({text, LeadingReal(text)});
        if (comma == std::string_view::npos) return out;
        line.remove_prefix(comma + 1);
    }
    out.rest = line;
    return out;
}

// The line without its comments and line end.
std::string_view CleanLine(std::string& line) {
    // Both markers are cut wherever they stand, so a text to be drawn cannot contain them. The
    // view returned points into the caller's string and lasts as long as that string is unchanged.
    CutAtMarker(line, "//");
    CutAtMarker(line, "/*");
    return StripLineEnd(line);
}

// The sum is formed in 64 bits and then held to the int32_t range, because offsets come straight
// from layout files: 2147483647 + 1 stays 2147483647 instead of overflowing.
int32_t AddClamped(int32_t a, int64_t b) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(a + b, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

LayoutOffset Moved(LayoutOffset origin, int32_t dx, int32_t dy) {
    return {AddClamped(origin.x, dx), AddClamped(origin.y, dy)};
}

// A header is '=', the section character and a number, as in "=0 1". For code 0 a second '=' may
// stand for the character, so "== 1" opens the same section.
bool IsHeader(std::string_view line, char sectionChar, int32_t code, int32_t number) {
    if (line.size() < 2 || line[0] != '=') return false;
    if (line[1] != sectionChar && !(code == 0 && line[1] == '=')) return false;
    return LeadingInt(line.substr(2)) == number;
}

bool IsAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDirective(char c) { return c != 0 && kDirectives.find(c) != std::string_view::npos; }

// One context is passed by reference through a whole run with its includes and macros. The origin
// and offset are passed by value instead, so a nested section cannot move its caller.
struct RunContext {
    std::span<ListColumn> columns;
    LayoutRecords records;
    // Running positions: includes and macros write on from here.
    size_t area = 0;
    // Graph and window lines both advance this position, while axisPair counts graph lines alone.
    size_t cell = 0;
    size_t axisPair = 0;
};

// Declared ahead because include and macro lines, handled below, call back into it.
void RunSection(std::string_view fileName, int32_t code, int32_t number, RunContext& ctx, LayoutOffset origin,
                LayoutOffset offset);

// Raises one of the depths for the life of a nested run; refused at the cap.
class DepthGuard {
public:
    // The cap is tested before the depth is raised, and the result is kept, so that the destructor
    // lowers only what this guard raised. A refused guard leaves the depth as it was.
    explicit DepthGuard(int32_t& depth) : depth_(depth), entered_(depth < kMaxLayoutDepth) {
        if (entered_) ++depth_;
    }
    ~DepthGuard() {
        if (entered_) --depth_;
    }
    // A copy would lower the same depth a second time.
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    explicit operator bool() const { return entered_; }

private:
    int32_t& depth_;
    bool entered_;
};

// The state of one section run.
struct SectionRun {
    // Refers to the name held by the RunSection call in progress; macro lines use it to open the
    // same file again.
    std::string_view fileName;
    // Zero until the first directive line, which makes DataLine ignore data that comes before it.
    char directive = 0;
    char modifier = 0;
    // Set by the '*' directive. Includes and macros still run after it, and another directive
    // clears it; only a data line reached while it is set ends the section.
    bool endOnNextData = false;
    // Belongs to one section run, so the first storing window line of an included section may
    // replace the window its caller stored.
    bool windowStored = false;
    LayoutOffset origin;
    LayoutOffset offset;
};

// Each area line takes the next record, counted on through includes and macros. Lines beyond the
// caller's records are dropped.
void AreaLine(const SplitLine& p, RunContext& ctx) {
    if (ctx.records.areas.empty()) return;
    const size_t at = ctx.area++;
    if (at >= ctx.records.areas.size()) return;
    FmtArea& a = ctx.records.areas[at];
    a.x = p.P(0);
    a.y = p.P(1);
    // 999 in the file is stored as -999, the same value RunFmtSection writes into cleared area
    // codes.
    a.code1 = p.I(2) == 999 ? -999 : p.I(2);
    a.code2 = p.I(3);
    CopyToField(a.text, p.rest);
}

void GraphLine(const SplitLine& p, char modifier, RunContext& ctx, LayoutOffset origin) {
    const double x1 = origin.x + p.P(0);
    const double y1 = origin.y + p.P(1);
    // Sizes count cells with both ends included: x 3 with a width of 5 ends at 3 + 5 - 1 = 7.
    const double x2 = x1 + p.P(2) - 1.0;
    const double y2 = y1 + p.P(3) - 1.0;
    if (modifier == '#' || modifier == '?') {
        PutPolygon(x1, y1, x2, y2, p.I(4), p.I(5));
    } else if (modifier == '_') {
        // This modifier draws only two sides, the one at x1 and the one at y1, instead of a closed
        // frame.
        PutLine(x1, y1, x1, y2, p.I(4));
        PutLine(x1, y1, x2, y1, p.I(4));
    }
    // Both positions advance before the '?' return, so a '?' graph keeps its place in the records
    // but leaves its entries untouched.
    const size_t pair = ctx.axisPair++;
    const size_t cell = ctx.cell++;
    if (modifier == '?') return;
    // Each graph owns two neighbouring axes, horizontal then vertical: graph 1 writes entries 2
    // and 3. Testing the second index ensures that both fit.
    if (2 * pair + 1 < ctx.records.axes.size()) {
        ctx.records.axes[2 * pair].length = p.I(2);
        ctx.records.axes[2 * pair + 1].length = p.I(3);
    }
    // Stores the lower left corner relative to the section, without the origin: y 2 with a height
    // of 10 gives 11.
    if (cell < ctx.records.cells.size()) ctx.records.cells[cell] = {p.P(0), p.P(1) + p.P(3) - 1.0};
}

// Six numbers are followed by the label format and then the caption, which keeps its commas: after
// the numbers, "F3.1,a,b" gives the format "F3.1" and the caption "a,b".
void WindowLine(std::string_view line, SectionRun& run, RunContext& ctx) {
    const SplitLine p = Split(line, 6);
    const size_t comma = p.rest.find(',');
    const std::string_view labelFormat = p.rest.substr(0, comma);
    const std::string_view caption = comma == std::string_view::npos ? std::string_view() : p.rest.substr(comma + 1);
    // Starts from the caller's window so that the members not set below keep their values; without
    // one it starts from the defaults.
    FmtWindow window = ctx.records.window ? *ctx.records.window : FmtWindow{};
    window.innerRadius = p.I(2);
    window.outerRadius = p.I(3);
    window.lineCode = p.I(4);
    window.ringCount = p.I(5);
    CopyToField(window.labelFormat, labelFormat);
    // The rose frame around centre + offset.
    const CellPoint centre{run.origin.x + p.P(0), run.origin.y + p.P(1)};
    // Bit n of framedWindows asks for the frame of cell n, and a clear bit leaves it out. Cells
    // from 64 on have no bit and are framed regardless; testing that first also keeps the shift
    // below 64.
    if (ctx.cell >= 64 || (ctx.records.framedWindows >> ctx.cell & 1) != 0) {
        DrawRoseSpokes(centre, window, run.offset);
        DrawRoseFrame(centre, window, run.offset);
        DrawRoseRings(centre, window, run.offset, caption);
    }
    // Unlike a '?' graph, a '?' window returns before the cell position advances, so the next
    // window takes the same cell.
    if (run.modifier == '?') return;
    // Only the first storing window line of this section run reaches the caller; later ones still
    // record their cell.
    if (!run.windowStored && ctx.records.window) {
        *ctx.records.window = window;
        run.windowStored = true;
    }
    const size_t cell = ctx.cell++;
    if (cell < ctx.records.cells.size()) ctx.records.cells[cell] = {p.P(0), p.P(1)};
}

void DataLine(std::string_view line, SectionRun& run, RunContext& ctx) {
    switch (run.directive) {
    case 'O': {
        const SplitLine p = Split(line, 2);
        // Origin lines add up: 2,3 followed by 1,1 moves the section by 3,4 in all. Lines already
        // drawn stay where they are.
        run.origin = Moved(run.origin, p.I(0), p.I(1));
        break;
    }
    case 'S': {
        const SplitLine p = Split(line, 2);
        if (p.I(0) == 0) WriteExportType(p.I(1));
        break;
    }
    case 'F': {
        const SplitLine p = Split(line, 4);
        // The unsigned arguments go through int32_t first, so a negative number in the file wraps
        // to a large value.
        const auto u = [&](size_t i) { return static_cast<uint32_t>(p.I(i)); };
        if (p.I(0) == 0) WriteFS(u(1), u(2), u(3));
        if (p.I(0) == 1) WriteFT(u(1), p.I(2), p.I(3), p.rest);
        break;
    }
    case 'A':
        AreaLine(Split(line, 4), ctx);
        break;
    case 'G':
        GraphLine(Split(line, 6), run.modifier, ctx, run.origin);
        break;
    case 'W':
        WindowLine(line, run, ctx);
        break;
    case 'B':
    case 'L':
    case 'C':
    case 'M':
    case 'T':
    case 'E':
    case 'H':
        DrawFmtShape(run.directive, run.modifier, line, ctx.columns, run.origin, run.offset);
        break;
    default:
        break;  // 'P', and data lines before any directive
    }
}

// "*", blanks, an optional modifier, the directive letter. False when the
// section ends here.
bool DirectiveLine(std::string_view line, SectionRun& run) {
    // After "*", a character counts as a modifier only when it is neither letter nor digit and a
    // directive letter follows: "*&E" is 'E' with '&', while "**" is the '*' directive alone.
    std::string_view rest = line.substr(1);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (rest.empty()) return false;
    char modifier = 0;
    char letter = rest[0];
    if (!IsAlnum(rest[0]) && rest.size() >= 2 && IsDirective(rest[1])) {
        modifier = rest[0];
        letter = rest[1];
    }
    // Returning true keeps the section running, and the earlier directive and modifier stay in
    // force for the data lines that follow.
    if (!IsDirective(letter)) return true;  // any other letter: the line is ignored
    run.directive = letter;
    run.modifier = modifier;
    run.endOnNextData = letter == '*';
    return true;
}

// The two characters at the start are skipped, then come number, dx, dy, code and file name: "%
// 3,5,2,0,other" runs section "=0 3" of "other", moved by 5 and 2.
void IncludeLine(std::string_view line, const SectionRun& run, RunContext& ctx) {
    const SplitLine p = Split(line.substr(std::min<size_t>(2, line.size())), 5);
    // The guard has to live until RunSection returns. At the cap the include is left out and the
    // section goes on with its next line.
    DepthGuard guard(LayoutState().depth);
    if (!guard) return;
    RunSection(TrimBlanks(p.T(4)), p.I(3), p.I(0), ctx, Moved(run.origin, p.I(1), p.I(2)), run.offset);
}

// Fields are number, dx and dy: "> 2,4,0" runs section "=m 2" of the same file, moved 4 cells
// right. Macros have a depth of their own, apart from that of includes.
void MacroLine(std::string_view line, const SectionRun& run, RunContext& ctx) {
    const SplitLine p = Split(line.substr(std::min<size_t>(2, line.size())), 3);
    DepthGuard guard(LayoutState().macroDepth);
    if (!guard) return;
    RunSection(run.fileName, kMacroCode, p.I(0), ctx, Moved(run.origin, p.I(1), p.I(2)), run.offset);
}

// Opens the file, reads on to the matching header, then runs lines until the next '=' line, a bare
// "*", the '*' directive's data line or the end of the file. Records written so far stay when a
// run stops early.
void RunSection(std::string_view fileName, int32_t code, int32_t number, RunContext& ctx, LayoutOffset origin,
                LayoutOffset offset) {
    const char sectionChar = SectionCharacter(code);
    if (sectionChar == 0) return;
    // The name is kept: the reader below owns no copy of it, and macros of
    // this section open the same file again.
    const std::string name(fileName);
    LayoutGlobals& state = LayoutState();
    // Once the line limit is hit, this flag stops later sections here and makes readLine fail in
    // every caller still reading, so the whole nest unwinds.
    if (state.refused) return;
    auto reader = OpenFormatFile(name);
    if (!reader) return;
    // Every line read counts, the search for the header too: an include
    // reads its file from the start.
    auto readLine = [&](std::string& line) {
        if (state.refused) return false;
        // The depth caps alone do not bound the work, since a section may hold many includes that
        // each hold many more. The total across the nest does; exactly kMaxSectionRunLines lines
        // are still allowed.
        if (++state.linesRead > kMaxSectionRunLines) {
            state.refused = true;
            NoticeDamagedFile(FormatFileName(name), "more than " + std::to_string(kMaxSectionRunLines) +
                                                        " lines read for one section through its includes and "
                                                        "macros; the report was stopped");
            return false;
        }
        return reader->ReadLine(line);
    };
    std::string raw;
    bool found = false;
    while (!found && readLine(raw)) found = IsHeader(CleanLine(raw), sectionChar, code, number);
    if (!found) return;
    // Only the outermost section reports itself found; a missing include or macro goes unnoticed
    // here and does not alter the result.
    if (state.depth == 0 && state.macroDepth == 0) state.sectionFound = true;

    SectionRun run;
    run.fileName = name;
    run.origin = origin;
    run.offset = offset;
    while (readLine(raw)) {
        const std::string_view line = CleanLine(raw);
        if (!line.empty() && line[0] == '=') return;
        // Single characters are never data: a lone "*" ends the section and anything else is
        // skipped. The branches below can therefore rely on at least two characters.
        if (line.size() <= 1) {
            if (line == "*") return;
            continue;
        }
        switch (line[0]) {
        case '%':
            IncludeLine(line, run, ctx);
            break;
        case '>':
            MacroLine(line, run, ctx);
            break;
        case '*':
            if (!DirectiveLine(line, run)) return;
            break;
        default:
            if (run.endOnNextData) return;
            DataLine(line, run, ctx);
            break;
        }
    }
}

// Start and end hour of band i of the column: the band pairs for the level
// categories, the band tables (one band per month) for the others.
bool ColumnBand(const ListColumn& column, int32_t i, int32_t& start, int32_t& end) {
    if (i < 0) return false;
    switch (column.category) {
    case kClassNoise:
    case kClassVibration:
    case kClassLowFrequency:
        if (i >= 5) return false;
        start = column.bandPairs[i][0];
        end = column.bandPairs[i][1];
        return true;
    default:
        if (!column.bandStarts || !column.bandEnds || i >= column.bandCapacity) return false;
        start = column.bandStarts[i];
        end = column.bandEnds[i];
        return true;
    }
}

// A column index c that names a column of the page.
bool PageHasColumn(std::span<ListColumn> columns, int32_t c) {
    if (c < 0 || static_cast<size_t>(c) >= columns.size()) return false;
    // columns[0] exists here because the test above already fails for an empty span. A column
    // count of 0 means that the span alone sets the limit; with a count of 2, index 2 is refused
    // even if the span is longer.
    const int32_t count = columns[0].columnCount;
    return count == 0 || c < count;
}

struct FieldArgs {
    std::array<double, kFieldCount> f{};
    std::array<std::string_view, kFieldCount> t{};
    int32_t I(size_t k) const { return TruncToInt32(f[k]); }
};

// Fields left out stay 0 and empty. The texts are trimmed views into the caller's line.
FieldArgs ParseFieldArgs(std::string_view text) {
    FieldArgs a;
    for (size_t k = 0; k < kFieldCount; ++k) {
        // The tenth field does not look for a comma, so it takes all the remaining text.
        const size_t comma = k + 1 < kFieldCount ? text.find(',') : std::string_view::npos;
        const std::string_view field = text.substr(0, comma);
        a.t[k] = TrimBlanks(field);
        a.f[k] = LeadingReal(field);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return a;
}

// Form 0 names the section by layout index, code and number; form 1 by code, number and a file
// name in the fifth field. Both get empty records, so nested areas, graphs and windows do not
// touch the caller's. The section's origin is used, not the field's position.
void NestedSectionField(const FieldArgs& a, std::span<ListColumn> columns, LayoutOffset origin, LayoutOffset offset) {
    // Must be raised before RunFmtSection is called: at depth 0 that function would take this for
    // a run of its own and restart the line count and the found flag.
    DepthGuard guard(LayoutState().depth);
    if (!guard) return;
    if (a.I(0) == 0) {
        RunFmtSection(a.I(1), a.I(2), a.I(3), columns, LayoutRecords{}, origin, offset);
    } else if (a.I(0) == 1) {
        RunContext ctx{columns, LayoutRecords{}};
        RunSection(a.t[4], a.I(2), a.I(3), ctx, origin, offset);
    }
}

void ColumnField(double x, double y, const FieldArgs& a, std::span<ListColumn> columns) {
    const int32_t c = a.I(2);
    // The column index is checked before it is used, and a column without a positive station
    // number draws nothing.
    if (!PageHasColumn(columns, c) || columns[c].station <= 0) return;
    switch (a.I(0)) {
    case 0:
        if (a.I(1) != 0) {
            DrawFieldCaption(x, y, a.I(3), a.I(4));
            // Moves the texts of the column past the caption drawn at x.
            x += 9.0;
        }
        DrawFieldDate(x, y, columns[c], a.I(3), a.I(4), a.I(5));
        break;
    case 1:
        PutLine(x, y, x + a.f[3], y + a.f[4], a.I(5));
        break;
    case 2:
        // The fourth and fifth fields are sizes here and are passed as they stand, whereas the
        // line and the box add them to the position to get their far corner.
        PutCircle(x, y, a.f[3], a.f[4], a.I(6));
        break;
    case 3:
        PutPolygon(x, y, x + a.f[3], y + a.f[4], a.I(5), a.I(6));
        break;
    case 4:
        if (!a.t[3].empty()) PutText(x, y, 1, a.t[3], a.I(4));
        break;
    case 5:
        DrawMark(x, y, a.I(3));
        break;
    default:
        break;
    }
}

void LegendField(double x, double y, const FieldArgs& a, std::span<ListColumn> columns) {
    switch (a.I(0)) {
    case 1: {
        const std::array<std::string_view, 4> texts{a.t[2], a.t[3], a.t[4], a.t[5]};
        DrawFieldStatHead(x, y, columns[0], a.I(1), texts);
        break;
    }
    case 3:
        DrawFieldStatMarks(x, y, a.I(1));
        break;
    case 5:
        // Fields 1 to 3 set the three codes: "5,4,5,9" stores 4, 5 and 9. Nothing is drawn.
        for (int k = 0; k < 3; ++k) LayoutState().shading[k] = a.I(1 + static_cast<size_t>(k));
        break;
    default:
        break;
    }
}

// Works through state kept between lines: form -1 picks the note column, form 0 the row, and forms
// 1 to 6 draw a note there and move on one row.
void NoteField(double x, double y, const FieldArgs& a, std::span<ListColumn> columns) {
    LayoutGlobals& state = LayoutState();
    const int32_t f0 = a.I(0);
    if (f0 == -1) {
        state.noteColumn = a.I(1);
        return;
    }
    // The column was stored by an earlier line without a check, so it is checked at each use
    // against the columns of this call.
    if (!PageHasColumn(columns, state.noteColumn)) return;
    if (f0 == 0) {
        state.noteRow = a.I(1);
        return;
    }
    if (f0 < 1 || f0 > 6) return;
    // Leaves room for the mark: four cells for one without a number, six once the row gives it a
    // number.
    const double nx = x + 4.0 + (state.noteRow >= 0 ? 2.0 : 0.0);
    const double ny = y + state.noteRow;
    const ListColumn& noteColumn = columns[static_cast<size_t>(state.noteColumn)];
    switch (f0) {
    case 1:
        DrawFieldValue(nx, ny, columns[0].calmSpeed, a.t[3]);
        break;
    case 5:
        if (!a.t[2].empty()) PutText(nx, ny, 1, a.t[2], 0);
        break;
    default: {
        // Forms 2, 3, 4 and 6 become the area kinds 1, 2, 3 and 4; form 5 is the free text handled
        // above.
        const int32_t kind = f0 == 6 ? 4 : f0 - 1;
        // Without an area class the row is not advanced, so the next note takes this row and its
        // number and no gap appears.
        if (DrawFieldArea(nx, ny, noteColumn, kind, a.t[2]) == -1) return;
        break;
    }
    }
    // The text stands on the old row, but the mark carries the raised number: from row 2 the note
    // is drawn at y + 2 and numbered 3. The row advances even when the text was empty or no mark
    // is asked for.
    state.noteRow = AddClamped(state.noteRow, 1);
    DrawFieldNote(x, ny, state.noteRow, a.I(1));
}

void BandCaptionField(double x, double y, const FieldArgs& a, const ListColumn& column, LayoutOffset offset) {
    const int32_t form = a.I(0);
    if (form != 0 && form != 1) return;
    const int32_t bands = std::min(a.I(1), kMaxFieldRows);
    // The band that wraps past midnight shows its name on both sides.
    const int32_t wrapping = form == 0 ? 3 : 1;
    for (int32_t i = 0; i < bands; ++i) {
        int32_t start = 0, end = 0;
        if (!ColumnBand(column, i, start, end)) break;
        // One hour is six cells.
        PutLine(x + 6.0 * start, y, x + 6.0 * start, y + 1.0 + offset.y, 1);
        // Form 0 uses the names in order; form 1 has fewer bands and takes every second name, so
        // bands 0 and 1 use names 1 and 3. A band without a name keeps its line.
        const int32_t name = form == 0 ? i : 1 + 2 * i;
        if (name < 0 || name >= 6) continue;
        const std::string& text = lit::Cp932(lit::layout::kBandNames[name]);
        const bool wraps = end < start;
        const int32_t shownEnd = wraps ? 24 : end;
        // Centres a name six cells wide: for 8 to 18 the middle is 3 * 26 = 78, so it starts at
        // 75. A band from 22 to 6 is first treated as ending at 24 and starts at 135; its morning
        // copy below starts at 3 * 6 - 3 = 15.
        PutText(x + 3.0 * (start + shownEnd) - 3.0, y + 1.0, 1, text, 0);
        if (i == wrapping && wraps) PutText(x + 3.0 * end - 3.0, y + 1.0, 1, text, 0);
    }
}

// Whether the day after day i of the column's period is a Sunday.
bool NextIsSunday(const ListColumn& column, int32_t i) {
    // Works on copies because AddDays changes the date in place. A date it refuses counts as no
    // Sunday, so no gap is left.
    int32_t year = column.start.year, month = column.start.month, day = column.start.day;
    if (AddDays(&year, &month, &day, i + 1) != 0) return false;
    return DayOfWeek(year, month, day) == 0;
}

void DayRowsField(double x, double y, const FieldArgs& a, const ListColumn& column, LayoutOffset offset) {
    // A period without days gives no rows, and a very long one stops at the row limit.
    const int32_t days = std::clamp(PeriodDays(column), 0, kMaxFieldRows);
    const int32_t width = a.I(1);
    int32_t row = 0;
    switch (a.I(0)) {
    case -1:
        for (int32_t i = 0; i < days; ++i) DrawFieldDay(x, y + i, column, i, width);
        break;
    case 0:
        for (int32_t i = 0; i < days; ++i) {
            DrawFieldDay(x, y + row++, column, i, width);
            // The row was already advanced by the draw above; advancing it again leaves one row
            // empty between Saturday and Sunday.
            if (NextIsSunday(column, i)) ++row;
        }
        break;
    case 1:
        for (int32_t n = 1; n <= 31; ++n) {
            PutCell(a.t[3], n, x, y + row++, 0);
            // A gap follows every fifth number except 30, so 31 stands directly below it: with
            // five gaps it lands on row 35.
            if (n % 5 == 0 && n != 30) ++row;
        }
        break;
    case 2:
        for (int32_t i = 0; i < days; ++i) {
            DrawFieldDay(x, y + row++, column, i, width);
            if ((i + 1) % 5 == 0 && i + 1 != 30) ++row;
        }
        break;
    case 3: {
        // Zero would divide by zero below; 1 makes every number a multiple and so leaves no gaps.
        const int32_t every = a.I(1) == 0 ? 1 : a.I(1);
        const int32_t count = std::min(offset.x, kMaxFieldRows);
        for (int32_t n = 1; n <= count; ++n) {
            PutCell(a.t[3], n, x, y + row++, 0);
            // The gap follows numbers that are not multiples: with 2, the numbers 1, 2, 3, 4 and 5
            // stand on rows 0, 2, 3, 5 and 6.
            if (n % every != 0) ++row;
        }
        break;
    }
    default:
        break;
    }
}

void PeriodCaption(int32_t form, std::string_view code, double from, double to, double x, double y, int32_t gap) {
    const double values[3] = {from, to, 0.0};
    DrawPeriodCaption(form, code, values, x, y, gap);
}

// The first field picks the source of the value, and the next ones index into it. An index out of
// range or a table the column lacks draws nothing.
void ValueField(double x, double y, const FieldArgs& a, const ListColumn& column) {
    const int32_t f1 = a.I(1);
    const int32_t f2 = a.I(2);
    switch (a.I(0)) {
    case 0: {
        if (f1 < 0 || f1 > 3) return;
        double limits[4];
        // The limit reader loads the row into the request it is given.
        ListColumn request = column;
        GetItemLimits(request, column.currentItem, limits);
        PutCell(a.t[2], limits[f1] == -1.0 ? kNone : limits[f1], x, y, 0);
        break;
    }
    case 1: {
        int32_t start = 0, end = 0;
        if (ColumnBand(column, f1, start, end)) PeriodCaption(0, a.t[3], start, end, x, y, f2);
        break;
    }
    case 2: {
        if (f1 < 0 || f1 > 4 || (f2 != 0 && f2 != 1)) return;
        const int32_t v = column.limitPairs[f1][f2];
        PutCell(a.t[3], v == -1 ? kNone : v, x, y, 0);
        break;
    }
    case 3: {
        if (!column.speedClasses || f1 < 0 || f1 > 6) return;
        const double* b = column.speedClasses;
        // A class ends 0.1 below the start of the next: bounds 0.5 and 1.0 print as 0.5 to 0.9.
        // The seventh has no next bound, so -888 leaves its end open.
        PeriodCaption(3, a.t[3], b[f1], f1 == 6 ? -888.0 : b[f1 + 1] - 0.1, x, y, 0);
        break;
    }
    case 4:
    case 14: {
        // An entry of the graph scale table's item scales, read as one run
        // of reals, two per item: kind 2 (thresholds) from the item's own
        // pair, kind 23 (water targets) counted from item 1001.
        const bool water = a.I(0) == 14;
        ItemScales scales{};
        if (ScaleRowByItem(scales, water ? 23 : 2) != 0) return;
        const int32_t item = column.currentItem;
        // Two reals per item: item 4 with index 1 is entry 2 * 3 + 1 = 7, the second value of pair
        // 3. Water item 1003 with index 0 is entry 4, the first of pair 2. The 64-bit sum cannot
        // overflow on odd item numbers.
        const int64_t entry = water ? f1 + 2LL * (item - 1001) : 2LL * (item - 1) + f1;
        // Thresholds accept only indexes 0 and 1, which keeps them within the item's own pair;
        // water targets are held only to the table as a whole.
        if ((!water && (f1 < 0 || f1 > 1)) || entry < 0 || entry >= 2 * kItemScaleCount) return;
        const ScalePair& pair = scales[static_cast<size_t>(entry / 2)];
        double value = entry % 2 == 0 ? pair.first : pair.second;
        const double factor = data_castA(item);
        // The division happens only on request, and a zero factor leaves the value unchanged: 40
        // with factor 1000 prints as 0.040.
        if (f2 != 0 && factor != 0.0) value /= factor;
        PutCell(a.t[3], value, x, y, 0);
        break;
    }
    case 5: {
        if (f2 != 0 && f2 != 1) return;
        const int32_t* area = column.workAreas[f2];
        if (!area || f1 < 0 || f1 >= column.workAreaSize) return;
        PutCell(a.t[3], area[f1], x, y, 0);
        break;
    }
    case 6: {
        if (!column.classScale) return;
        const double base = column.classScale[0];
        const double step = column.classScale[1];
        // With base 30 and step 5, index 2 gives 40 to 44. A negative index opens the lower end,
        // so -1 prints only the upper bound, 30 - 1 = 29.
        const double from = f1 < 0 ? -888.0 : base + f1 * step;
        PeriodCaption(f2, a.t[3], from, base + (f1 + 1.0) * step - 1.0, x, y, 0);
        break;
    }
    case 7:
        if (f1 == 0) {
            const std::string text = FormatRealPattern(a.t[2].empty() ? "%3.1f" : a.t[2], column.calmSpeed);
            if (!text.empty()) PutText(x, y, 1, text, 0);
        }
        break;
    case 11: {
        int32_t start = 0, end = 0;
        if (f2 != 0 && f2 != 1) return;
        // The third field picks the start (0) or end (1) of the band, the fourth the style: hour
        // 15 in style 21 is "PM 3".
        if (ColumnBand(column, f1, start, end)) PutText(x, y, 1, FieldHourText(f2 == 0 ? start : end, a.I(3)), 0);
        break;
    }
    default:
        break;
    }
}

}  // namespace

// One state serves all runs, so note position, shading and the refused flag carry over from one
// section to the next until they are set again or the state is reset.
LayoutGlobals& LayoutState() {
    static LayoutGlobals state;
    return state;
}

// Assigns into the same object, so references already taken stay valid but see the new values.
// Done inside a run, it would upset the depths its guards lower later.
void ResetLayoutState() { LayoutState() = LayoutGlobals{}; }

// Returns 0 for a code outside -7 to 9, which callers take as "no such section".
char SectionCharacter(int32_t code) {
    if (code >= 0 && code <= 9) return static_cast<char>('0' + code);
    if (code >= -7 && code <= -1) return kLowerCodes[static_cast<size_t>(-code - 1)];
    return 0;
}

// Clears what the column asks for, then runs one section of the named layout. The result is 0 in
// every case; whether the section was there is read from sectionFound.
int32_t RunFmtSection(int32_t layoutIndex, int32_t code, int32_t number, std::span<ListColumn> columns,
                      const LayoutRecords& records, LayoutOffset origin, LayoutOffset offset) {
    if (columns.empty()) return 0;
    ListColumn& column = columns[0];
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // size, and the count never exceeds the caller's records.
    const size_t areas = std::min(records.areas.size(), static_cast<size_t>(std::max(column.areaReset, 0)));
    for (size_t i = 0; i < areas; ++i) records.areas[i].code1 = records.areas[i].code2 = -999;
    // The request is used up here, so a later run or a nested section does not wipe what this one
    // stores.
    column.areaReset = 0;
    const size_t cells = std::min(records.cells.size(), static_cast<size_t>(std::max(column.cellReset, 0)));
    for (size_t i = 0; i < cells; ++i) records.cells[i] = {kNone, kNone};
    column.cellReset = 0;
    PageFormat().dataKind = column.kind;
    LayoutGlobals& state = LayoutState();
    // Cleared before the layout name is checked, so a bad index or a null name also reads as not
    // found. Nested runs leave the flag alone.
    if (state.depth == 0 && state.macroDepth == 0) state.sectionFound = false;

    if (layoutIndex < 0 || layoutIndex >= column.layoutNameCount || !column.layoutNames) return 0;
    const char* name = column.layoutNames[layoutIndex];
    if (!name) return 0;
    RunContext ctx{columns, records};
    // A run of its own (not one nested in another) starts its count.
    if (state.depth == 0 && state.macroDepth == 0) state.linesRead = 0;
    RunSection(name, code, number, ctx, origin, offset);
    return 0;
}

// Appends the layout name, when the index gives one, and the header as it would stand in the file,
// such as " =0 1".
void ShowSectionNotFound(const ListColumn& column, int32_t layoutIndex, int32_t code, int32_t number) {
    const char sectionChar = SectionCharacter(code);
    if (sectionChar == 0) return;
    std::string text(lit::kSectionNotFound);
    if (layoutIndex >= 0 && layoutIndex < column.layoutNameCount && column.layoutNames &&
        column.layoutNames[layoutIndex])
        text += UpToNul(std::string_view(column.layoutNames[layoutIndex]));
    text += " =";
    text += sectionChar;
    text += ' ';
    text += FormatInt(number);
    ShowLibMessage(text, TOVRIN_MB_OK);
}

int32_t DrawFmtShape(char directive, char modifier, std::string_view line, std::span<ListColumn> columns,
                     LayoutOffset origin, LayoutOffset offset) {
    const bool takesText = directive == 'T' || directive == 'E' || directive == 'H';
    // The text directives split off only three numbers, so the text or field list after them keeps
    // its commas.
    const size_t count = directive == 'L' ? 5 : directive == 'M' ? 4 : takesText ? 3 : 6;
    const SplitLine p = Split(line, count);
    double x1 = origin.x + p.P(0);
    double y1 = origin.y + p.P(1);
    // For boxes and lines these are the far corner. For the other directives the same fields mean
    // sizes or codes, and x2 and y2 go unused.
    double x2 = origin.x + p.P(2);
    double y2 = origin.y + p.P(3);
    // '&', '=' and '\\' move the whole shape, while '-' and '!' move only its far end and so
    // stretch it: a line from x 2 to 6 with '-' and an offset of 4 runs from 2 to 10.
    switch (modifier) {
    case '&':
        x1 += offset.x, x2 += offset.x, y1 += offset.y, y2 += offset.y;
        break;
    case '=':
        x1 += offset.x, x2 += offset.x;
        break;
    case '-':
        x2 += offset.x;
        break;
    case '\\':
        y1 += offset.y, y2 += offset.y;
        break;
    case '!':
        y2 += offset.y;
        break;
    default:
        break;
    }
    switch (directive) {
    case 'B':
        PutPolygon(x1, y1, x2, y2, p.I(4), p.I(5));
        break;
    case 'L':
        PutLine(x1, y1, x2, y2, p.I(4));
        break;
    // The radius and second size are sizes, not positions.
    case 'C':
        PutCircle(x1, y1, p.P(2), p.P(3), p.I(5));
        break;
    case 'M':
        DrawMark(x1, y1, p.I(3));
        break;
    case 'T':
        PutText(x1, y1, 1, p.rest, p.I(2));
        break;
    case 'E':
        DrawFmtField(x1, y1, p.rest, columns, p.I(2), origin, offset);
        break;
    case 'H': {
        // Draws the text in size mode 0 and then restores the earlier mode, so the texts that
        // follow keep their size. Nothing is written when the mode is already 0.
        const int32_t sizeMode = DrawWriter().sizeMode;
        if (sizeMode != 0) WriteSizeMode(0);
        PutText(x1, y1, 1, p.rest, p.I(2));
        if (sizeMode != 0) WriteSizeMode(sizeMode);
        break;
    }
    default:
        break;
    }
    return 0;
}

int32_t DrawFmtField(double x, double y, std::string_view text, std::span<ListColumn> columns, int32_t type,
                     LayoutOffset origin, LayoutOffset offset) {
    // The field functions below read columns[0] without a check of their own.
    if (columns.empty()) return 0;
    const FieldArgs a = ParseFieldArgs(text);
    switch (type) {
    case 0:
        NestedSectionField(a, columns, origin, offset);
        break;
    case 1:
        ColumnField(x, y, a, columns);
        break;
    case 2:
        LegendField(x, y, a, columns);
        break;
    case 3:
        NoteField(x, y, a, columns);
        break;
    case 4:
        BandCaptionField(x, y, a, columns[0], offset);
        break;
    case 5:
        DayRowsField(x, y, a, columns[0], offset);
        break;
    case 6:
        ValueField(x, y, a, columns[0]);
        break;
    default:
        break;
    }
    return 0;
}

}  // namespace tovrin

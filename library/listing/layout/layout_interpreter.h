// The layout interpreter: runs a named section of a page's layout file
// ("<name>.fmt" in the job's format folder) at an origin, drawing its
// frames, texts and fields, and fills the area, cell, axis and window
// records that tell a page builder where its values go.
//
// A layout file is CP932 text. Lines are cut at "//" and "/*"; a line of one
// character is skipped, except "*" and "=", which end the section. A section
// starts at a header "=" + section character + number and runs to the next
// line that begins with "=". Inside it: "% number,dx,dy,code,file" runs a
// section of another layout (an include), "> number,dx,dy" a macro (a
// section "=m" of the same file), "*[modifier]letter" picks the directive of
// the data lines that follow. Data-line fields are split at every comma; an
// empty or missing number is 0, and a directive's text is the rest of the
// line after its numbers, as it stands.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "job/axis_record.h"
#include "job/layout_records.h"

namespace tovrin {

struct ListColumn;

// Includes and nested field sections share one depth; macros have their
// own. Each is refused silently once this many runs are open.
inline constexpr int32_t kMaxLayoutDepth = 7;
// The depths alone still let a few lines multiply into billions (seven
// self-includes, macros that include): one section run, with everything it
// includes and nests, reads at most this many layout lines. Past it the
// run stops and the layout is refused (LayoutGlobals::refused).
inline constexpr int64_t kMaxSectionRunLines = 200000;

// The records a section fills; an empty span or a null window means none.
// Records beyond a span's end are not written. Includes and macros write on
// from where their caller's section stands.
struct LayoutRecords {
    std::span<FmtArea> areas;     // 'A' lines
    std::span<FmtCell> cells;     // 'G' and 'W' lines
    std::span<AxisRecord> axes;   // 'G' lines: an (x axis, y axis) pair each
    FmtWindow* window = nullptr;  // 'W' lines: the caller's first rose window
    // 'W' lines: bit k draws the frame (spokes, direction names, ring values
    // and caption) of the window at cell place k; a window whose bit is
    // clear keeps its cell but draws nothing, for a rose the page leaves out.
    // Places from 64 on are always drawn.
    uint64_t framedWindows = ~uint64_t{0};
};

// State of the interpreter that lives across sections and pages.
struct LayoutGlobals {
    int32_t depth = 0;  // includes and nested field sections open
    int32_t macroDepth = 0;
    // Layout lines read by the section run under way, and whether a run
    // was stopped at kMaxSectionRunLines (kept until cleared by the job).
    int64_t linesRead = 0;
    bool refused = false;
    int32_t noteColumn = 0;
    int32_t noteRow = 0;
    // Fill styles of the level tables' value cells above limit 1 only,
    // limit 2 only and both.
    int32_t shading[3] = {2, 3, 6};
    // Whether the section of the last RunFmtSection call was found in its
    // layout file (the builders that need a section tell a missing one).
    bool sectionFound = false;
};
LayoutGlobals& LayoutState();
void ResetLayoutState();

// Section characters of codes 0 to 9 are "0" to "9" (code 0 also "="),
// of codes -1 to -7 "h", "i", "e", "c", "p", "n", "m"; 0 for any other
// code, whose sections do not exist.
char SectionCharacter(int32_t code);

// Runs section (code, number) of layout file layoutIndex of the first
// column (its layout names). Before the search the first column's area and
// cell reset counts clear that many records (the counts then become 0), and
// the value formatter takes the column's data kind. columns[c] is column c
// of the page; the first one is "the column". A missing file runs nothing
// after the opener's "File Not Found" message; a missing section runs
// nothing. Always 0.
int32_t RunFmtSection(int32_t layoutIndex, int32_t code, int32_t number, std::span<ListColumn> columns,
                      const LayoutRecords& records, LayoutOffset origin, LayoutOffset offset);

// Tells the user, through the host's message, that the column's layout
// file layoutIndex lacks section (code, number): "Section Not Found :" and
// the file's name and the section's header ("air_04s =0 12"). For the
// builders that would otherwise leave an item out without a word.
void ShowSectionNotFound(const ListColumn& column, int32_t layoutIndex, int32_t code, int32_t number);

// A shape line of directive B, L, C, M, T, E or H: positions are the origin
// plus the numbers, moved by the offset as the modifier says ("&" both
// corners, "=" x only, "-" x2, "\" y, "!" y2). Always 0.
int32_t DrawFmtShape(char directive, char modifier, std::string_view line, std::span<ListColumn> columns,
                     LayoutOffset origin, LayoutOffset offset);

// The field of an 'E' line at (x, y): type 0 nested section, 1 column
// texts and shapes, 2 legends, 3 notes, 4 time-band captions, 5 day rows,
// 6 values. text is the rest of the line after the three numbers. Always 0.
int32_t DrawFmtField(double x, double y, std::string_view text, std::span<ListColumn> columns, int32_t type,
                     LayoutOffset origin, LayoutOffset offset);

}  // namespace tovrin

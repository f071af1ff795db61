// The field renderers of layout 'E' lines; see layout_fields.h. Texts are
// built by our own code: a layout's pattern reaches layout_text_format,
// never printf.
#include "layout/layout_fields.h"

#include <algorithm>
#include <cmath>

#include "control_record.h"
#include "dates.h"
#include "draw/draw_primitives.h"
#include "draw/graph_legend.h"
#include "item_codes.h"
#include "layout/layout_text_format.h"
#include "list_column.h"
#include "literals.h"
#include "numbers.h"
#include "job/road_labels.h"
#include "road_table.h"
#include "text_bytes.h"
#include "text_utils.h"

namespace tovrin {
namespace {

namespace ll = lit::layout;

// Turns numeric codes and a list column into CP932 texts and draws them, with legend lines and
// marks, at positions on the page. A date code is split into decimal digits that choose the style,
// the date and the form, and the year, month and day parts are then joined. The drawing functions
// hand their texts to Put, which skips empty ones, so a text function can return an empty string
// to mean that nothing is shown. The limit line legend also writes its line codes into the shared
// graph legend.
constexpr int32_t kMaxFieldWidth = 255;

const std::string& L(std::string_view utf8) { return lit::Cp932(utf8); }

// "%*d": the number right-aligned in width characters.
std::string PadInt(int64_t n, int32_t width) {
    std::string s = FormatInt(n);
    // A negative width must become 0 before the cast, or it would turn into a huge unsigned
    // number. The width only pads and never cuts: 2024 in width 2 stays "2024".
    const auto w = static_cast<size_t>(std::clamp(width, 0, kMaxFieldWidth));
    if (s.size() < w) s.insert(0, w - s.size(), ' ');
    return s;
}

// Digit(1230, 100) is 2. Callers rule out negative values first, since the remainder of a negative
// number would be negative.
int32_t Digit(int32_t value, int32_t place) { return (value / place) % 10; }

struct DateStyle {
    // These are views, so the strings behind them must outlive the style.
    std::string_view year, month, day;  // what follows each part (CP932)
    bool era = false;
    bool eraName = false;
};

DateStyle StyleOf(int32_t style) {
    switch (style) {
    case 1:
        return {"/", "/", ""};
    case 2:
        return {"-", "-", ""};
    case 3:
        return {".", ".", ""};
    case 4:
        return {" ", " ", ""};
    case 5:
        return {L(ll::kYear), L(ll::kMonth), L(ll::kDay), true, true};
    case 6:
        return {L(ll::kYear), L(ll::kMonth), L(ll::kDay), true, false};
    default:
        // Style 0 and the unused digits 7 to 9 end here, with both era flags left false.
        return {L(ll::kYear), L(ll::kMonth), L(ll::kDay)};
    }
}

struct Widths {
    int32_t year = 4, month = 2, day = 2;
};

// The year with what goes before and after it; in the era styles the era
// year of its own era.
std::string YearPart(int32_t year, const DateStyle& style, const Widths& w) {
    std::string prefix;
    int32_t shown = year;
    if (style.era) {
        if (auto era = EraOf(year)) {
            shown = era->year;
            if (style.eraName) prefix = L(era->name);
        }
    }
    // The padding goes between the era name and the number, so a one-digit era year in the default
    // width 4 has three blanks before it.
    return prefix + PadInt(shown, w.year) + std::string(style.year);
}

std::string MonthPart(int32_t month, const DateStyle& style, const Widths& w) {
    return PadInt(month, w.month) + std::string(style.month);
}

std::string DayPart(int32_t day, const DateStyle& style, const Widths& w) {
    return PadInt(day, w.day) + std::string(style.day);
}

std::string FullDate(const DatePoint& d, const DateStyle& style, const Widths& w) {
    return YearPart(d.year, style, w) + MonthPart(d.month, style, w) + DayPart(d.day, style, w);
}

void Put(double x, double y, std::string_view text, int32_t align) {
    if (!text.empty()) PutText(x, y, 1, text, align);
}

// A line code given by a legend text: its number, or the default when the
// text is missing or reads as 0.
int32_t LineCodeOf(std::string_view text, int32_t fallback) {
    const int64_t n = LeadingInt(text);
    // The range is checked on the 64-bit number, before the cast could change its value.
    if (n == 0 || n < INT32_MIN || n > INT32_MAX) return fallback;
    return static_cast<int32_t>(n);
}

std::string LabelOf(std::string_view text, int32_t standardName) {
    // Trimming only decides whether the label counts as missing; a label that is present keeps its
    // own blanks.
    if (!TrimBlanks(text).empty()) return std::string(text);
    return StandardName(standardName);
}

}  // namespace

std::optional<EraYear> EraOf(int32_t year) {
    // The first match wins, so the table must run from the newest era to the oldest. The strict
    // comparison makes the smallest era year 1, never 0.
    for (const auto& era : ll::kEras)
        if (era.baseYear < year) return EraYear{era.name, year - era.baseYear};
    return std::nullopt;
}

std::string FieldDateText(const ListColumn& column, int32_t code, int32_t widths) {
    if (code < 0) return {};
    // Code 1230 with an end date of 5 March 2024 reads as style 1, end date, full date, and gives
    // "2024/ 3/ 5". The units digit plays no part here; DrawFieldDate uses it to choose the column
    // texts.
    const DateStyle style = StyleOf(Digit(code, 1000));
    const int32_t which = Digit(code, 100);
    const DatePoint& d = which == 1 || which == 2 ? column.end : column.start;
    Widths w;
    // Each width is a single digit: 422 gives 4, 2 and 2, and a 0 digit means no padding for that
    // part. A negative widths keeps the defaults, just as 0 does.
    if (widths > 0) w = {Digit(widths, 100), Digit(widths, 10), Digit(widths, 1)};
    switch (Digit(code, 10)) {
    case 1:
        return YearPart(d.year, style, w);
    case 2:
        return YearPart(d.year, style, w) + MonthPart(d.month, style, w);
    case 3:
        return FullDate(d, style, w);
    case 4:
        // Both ends come straight from the column, so the hundreds digit has no effect on this
        // form.
        return FullDate(column.start, style, w) + L(ll::kDateRange) + FullDate(column.end, style, w);
    case 5:
        return FullDate(d, style, w) + "(" + WeekdayName(DayOfWeek(d.year, d.month, d.day)) + ")";
    case 6:
        // One is added before the era lookup, so the era shown is that of the following year.
        return YearPart(d.year + 1, style, w);
    case 7:
        return MonthPart(d.month, style, w) + DayPart(d.day, style, w);
    default:
        return {};
    }
}

std::string FieldDayText(const ListColumn& column, int32_t i, int32_t width) {
    if (width < 0 || i < 0) return {};
    // Local copies, because AddDays steps the date in place through pointers.
    int32_t year = column.start.year, month = column.start.month, day = column.start.day;
    // Stepping by date wraps the day number across every month end.
    if (AddDays(&year, &month, &day, i) != 0) return {};
    const int32_t weekday = DayOfWeek(year, month, day);
    if (weekday < 0) return {};
    std::string text = PadInt(day, 2);
    // Width 0 still leaves one blank between the day and the weekday; negative widths have already
    // returned.
    text += std::string(static_cast<size_t>(std::clamp(width, 1, kMaxFieldWidth)), ' ');
    text += L(ll::kDayOpen) + WeekdayName(weekday) + L(ll::kDayClose);
    return text;
}

std::string FieldNoteText(int32_t n) {
    if (n < 0 || n >= 100) return {};
    std::string text = L(ll::kNote);
    if (n >= 10)
        text += FormatInt(n);
    else if (n >= 1)
        text += L(ll::kFullWidthDigits[n]);
    return text + L(ll::kNoteClose);
}

std::string FieldHourText(int32_t hour, int32_t style) {
    // A negative style counts as 0: no prefix and a 24-hour number.
    const int32_t units = style >= 0 ? style % 10 : 0;
    const int32_t tens = style >= 0 ? (style / 10) % 10 : 0;
    const bool afternoon = hour >= 12;
    // Noon becomes 0, not 12: with style 21, hour 12 gives "PM 0" and hour 13 gives "PM 1".
    const int32_t shown = units == 1 && afternoon ? hour - 12 : hour;
    std::string prefix;
    if (tens == 1) prefix = L(afternoon ? ll::kAfternoon : ll::kMorning);
    if (tens == 2) prefix = afternoon ? "PM" : "AM";
    return prefix + PadInt(shown, 2);
}

int32_t DrawFieldCaption(double x, double y, int32_t code, int32_t align) {
    if (code < 0) return 0;
    const std::string& colon = L(ll::kCaptionColon);
    const int32_t units = Digit(code, 1);
    // Only set bits take a row, so units digit 5 puts the first and third captions on adjacent
    // rows and the date caption directly below them.
    for (int32_t bit = 0; bit < 3; ++bit) {
        if ((units & (1 << bit)) == 0) continue;
        Put(x, y, L(ll::kCaptionTexts[bit]), align);
        Put(x + 8.0, y, colon, align);
        y += 1.0;
    }
    const int32_t tens = Digit(code, 10);
    if (tens >= 1 && tens <= 5) {
        Put(x, y, L(ll::kCaptionDates[tens]), align);
        Put(x + 8.0, y, colon, align);
    }
    return 0;
}

int32_t DrawFieldDate(double x, double y, const ListColumn& column, int32_t code, int32_t align, int32_t widths) {
    if (code < 0) return 0;
    const int32_t units = Digit(code, 1);
    const ControlRecord* control = column.control;
    if (units & 1) {
        // The array size bounds the search for the NUL, so a name that fills its field is not read
        // past the end.
        if (control) Put(x, y, UpToNul({control->stationName, sizeof control->stationName}), align);
        // The row is used up even when there is no name to draw. DrawFieldCaption moves down for
        // the same bits, so captions and texts stay level.
        y += 1.0;
    }
    if (units & 2) {
        // The group indexes noisePointNames, so it is checked against 0 to 2 first; otherwise the
        // row stays blank.
        if (control && column.noiseGroup >= 0 && column.noiseGroup < 3) {
            const char* name = control->noisePointNames[column.noiseGroup];
            Put(x, y, UpToNul({name, sizeof control->noisePointNames[0]}), align);
        }
        y += 1.0;
    }
    if (units & 4) {
        if (column.columnName) Put(x, y, column.columnName, align);
        y += 1.0;
    }
    Put(x, y, FieldDateText(column, code, widths), align);
    return 0;
}

int32_t DrawFieldDay(double x, double y, const ListColumn& column, int32_t i, int32_t width) {
    Put(x, y, FieldDayText(column, i, width), 0);
    return 0;
}

int32_t DrawFieldNote(double x, double y, int32_t n, int32_t k) {
    if (k != 0) Put(x, y, FieldNoteText(n), 0);
    return 0;
}

int32_t DrawFieldValue(double x, double y, double value, std::string_view format) {
    // A format made only of blanks counts as empty and gets the default pattern too.
    Put(x, y, FormatRealPattern(TrimBlanks(format).empty() ? "%3.1f" : format, value), 0);
    return 0;
}

int32_t DrawFieldArea(double x, double y, const ListColumn& column, int32_t kind, std::string_view format) {
    // Only kind 1 reads a first class word and loads with mode 0; the other kinds read the second
    // word and keep mode 1.
    int32_t word = -1, category = kClassNoise, mode = 1;
    switch (kind) {
    case 1:
        word = column.noiseClass[0], mode = 0;
        break;
    case 2:
        word = column.noiseClass[1];
        break;
    case 3:
        word = column.vibrationClass[1], category = kClassVibration;
        break;
    case 4:
        word = column.lowFrequencyClass[1], category = kClassLowFrequency;
        break;
    default:
        return -1;
    }
    if (word < 0) return -1;
    // The road reader loads the row into the request it is given; the
    // column keeps its own limits.
    ListColumn request = column;
    request.category = category;
    std::string area;
    LoadRoadLimitRow(request, mode, 0, &area);
    std::string text;
    if (!TrimBlanks(format).empty()) {
        text = FormatTextPattern(format, area);
    } else {
        // Kind 1 takes standard name 1 whatever the section. The others move with it: section 1
        // gives name 3, followed by the area caption and the area name.
        text = StandardName(kind == 1 ? 1 : 2 + column.section) + " " + StandardName(0) + " " + area;
    }
    Put(x, y, text, 0);
    return 0;
}

int32_t DrawFieldStatHead(double x, double y, const ListColumn& column, int32_t kind,
                          std::span<const std::string_view, 4> texts) {
    // The sample line is 4 cells long, and its label starts 5 cells from x, leaving one cell
    // between them.
    auto sample = [&](double row, int32_t lineCode, const std::string& label) {
        PutLine(x, row, x + 4.0, row, lineCode);
        Put(x + 5.0, row, label, 0);
    };
    GraphLegendCodes& legend = GraphLegend();
    switch (kind) {
    case 1: {
        const int32_t upper = LineCodeOf(texts[0], 7);
        const int32_t lower = LineCodeOf(texts[1], 1);
        if (column.noiseClass[1] >= 0) sample(y, upper, LabelOf(texts[2], 2 + column.section));
        // The lower line keeps its row even when the upper one is not drawn, so its place in the
        // legend does not shift.
        if (column.noiseClass[0] >= 0) sample(y + 1.0, lower, LabelOf(texts[3], 1 + column.section));
        // Slot 1 holds the upper line and slot 0 the lower, the reverse of the row order.
        legend.code[1] = upper;
        legend.code[0] = lower;
        break;
    }
    case 2:
    case 3: {
        const int32_t code = LineCodeOf(texts[0], 7);
        const int32_t word = kind == 2 ? column.vibrationClass[1] : column.lowFrequencyClass[1];
        // Low-frequency sound takes standard name 5 in every section, while vibration takes 2 plus
        // the section.
        if (word >= 0) sample(y, code, LabelOf(texts[2], kind == 2 ? 2 + column.section : 5));
        // Only slot 0 is set for these kinds; slot 1 keeps the value it had before.
        legend.code[0] = code;
        break;
    }
    default:
        break;
    }
    return 0;
}

int32_t DrawFieldStatMarks(double x, double y, int32_t mode) {
    if (mode == 0) {
        // The bar spans rows 1 to 4, from L5 to L95, with the Leq cross and the L50 circle on it;
        // the stars for Lmax and Lmin stand outside it on rows 0 and 5.
        DrawMarkBar(x, y + 1.0, y + 4.0, 1.0, 5, 1);
        DrawMarkCross(x, y + 2.0, 1.0);
        DrawMarkCircle(x, y + 3.0, 0.4);
        DrawMarkStar(x, y, 0.8);
        DrawMarkStar(x, y + 5.0, 0.8);
        // Lmax, L5, Leq, L50, L95, Lmin from the top, as the marks stand.
        constexpr int32_t kNames[6] = {6, 1, 8, 3, 5, 7};
        // The numbers count from 1, as NoiseIndexName expects. A name that the layout left empty
        // draws nothing, but its mark remains.
        for (int32_t row = 0; row < 6; ++row) Put(x + 3.0, y + row, NoiseIndexName(kNames[row]), 0);
        return 0;
    }
    // The bar ends are the maximum and the minimum, with the circle for the mean halfway at y + 1,
    // so each mark is level with its caption.
    DrawMarkBar(x, y, y + 2.0, 1.0, 5, 1);
    DrawMarkCircle(x, y + 1.0, 0.4);
    Put(x + 3.0, y, L(ll::kStatMaximum), 0);
    Put(x + 3.0, y + 1.0, L(mode == 1 ? ll::kStatMean : ll::kStatPowerMean), 0);
    Put(x + 3.0, y + 2.0, L(ll::kStatMinimum), 0);
    return 0;
}

}  // namespace tovrin

// The field renderers of a layout's 'E' lines: captions, dates with eras,
// day rows, note marks, values, area names and the legends of the graphs'
// limit lines and statistic marks. Each draws with the primitives of
// draw_primitives.h; the texts are built by the *Text functions, which the
// renderers share with their tests. Every text is CP932.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tovrin {

struct ListColumn;
struct DatePoint;

// The era of a year: the first era, newest first, whose base year is below
// the year. nullopt for 1867 and earlier, which belong to no era.
struct EraYear {
    std::string_view name;  // UTF-8 literal; lit::Cp932 gives the page text
    int32_t year = 0;       // the year less the era's base year
};
std::optional<EraYear> EraOf(int32_t year);

// The date of a date code: thousands digit the style (0 "年月日", 1 "/",
// 2 "-", 3 ".", 4 blanks, 5 era name and era year, 6 era year), hundreds
// digit 1 or 2 the period's end date (else its start), tens digit the form
// (1 year, 2 year and month, 3 full date, 4 start to end, 5 full date and
// weekday, 6 the following year, 7 month and day; others none). widths:
// hundreds, tens and units digits the widths of year, month and day (4, 2, 2
// when it is 0). A year of no era is shown as it stands, without a name.
std::string FieldDateText(const ListColumn& column, int32_t code, int32_t widths);

// Row i of a day table: the day of the month of the period's day i, then
// blanks to the given width (at least one) and the weekday in full-width
// brackets. Empty for a negative width or a date that cannot be stepped.
std::string FieldDayText(const ListColumn& column, int32_t i, int32_t width);

// The note mark of note n: "注）" for 0, "注" and the full-width digit for 1
// to 9, "注" and the number for 10 to 99; empty otherwise.
std::string FieldNoteText(int32_t n);

// An hour as a band caption shows it: the units digit of style 1 takes it on
// a 12-hour clock, the tens digit 1 puts "午前"/"午後" and 2 "AM"/"PM"
// before it; the number is two wide.
std::string FieldHourText(int32_t hour, int32_t style);

// Captions of the column texts (bits 1, 2, 4 of the units digit of code)
// and of the date (tens digit), each with ":" 8 cells to the right.
int32_t DrawFieldCaption(double x, double y, int32_t code, int32_t align);
// The column texts chosen by the units digit of code (1 station name, 2 the
// noise measurement point's name, 4 the column name), one row each, then
// the date of FieldDateText.
int32_t DrawFieldDate(double x, double y, const ListColumn& column, int32_t code, int32_t align, int32_t widths);
int32_t DrawFieldDay(double x, double y, const ListColumn& column, int32_t i, int32_t width);
// Nothing when k is 0.
int32_t DrawFieldNote(double x, double y, int32_t n, int32_t k);
// The value by a real pattern ("%3.1f" when format is empty).
int32_t DrawFieldValue(double x, double y, double value, std::string_view format);
// The area name of a class of the column (kind 1 the noise class's first
// word, 2 its second, 3 the vibration class's second, 4 the low-frequency
// class's second), put into format, or after the standard name and the area
// caption when format is empty. -1 and nothing drawn when the class word is
// negative or the kind is none of these.
int32_t DrawFieldArea(double x, double y, const ListColumn& column, int32_t kind, std::string_view format);
// The legend of the limit lines of a graph (kind 1 noise, 2 vibration, 3
// low-frequency sound); texts are the two line codes and the two labels.
// Sets the graph legend codes whether a sample is drawn or not.
int32_t DrawFieldStatHead(double x, double y, const ListColumn& column, int32_t kind,
                          std::span<const std::string_view, 4> texts);
// The legend of the statistic marks: mode 0 the noise indexes, 1 maximum,
// mean and minimum, others maximum, power mean and minimum.
int32_t DrawFieldStatMarks(double x, double y, int32_t mode);

}  // namespace tovrin

// The programs' small file and text utilities: file tests, file-name parts,
// command-line tokens, value conversion, fixed-width number texts and byte
// columns of CP932 lines. Plain functions of their arguments; none keeps
// state. Positions and indexes are 1-based, as the callers count them.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace ambrix {

// A number in the C locale whatever the user's locale: blanks around it,
// a sign, digits with an optional point ("5.", ".5"), an optional exponent.
// nullopt for anything else.
std::optional<double> ParseDecimal(QStringView text);

// The number at the start of text, as the old readers took it: blanks
// skipped, then the longest prefix that reads as a number; 0 when none.
double LeadingValue(QStringView text);

// A date "yyyy/mm/dd" or "yyyy-mm-dd", optionally followed by a time
// "hh:mm" or "hh:mm:ss"; an invalid QDateTime for anything else.
QDateTime ParseDateText(const QString& text);

// The path to open for a file the system names: path itself when it exists,
// else the first entry of its folder whose name matches the last component
// without regard to case, else path unchanged (so "time.tbt" opens
// "Time.tbt").
QString ResolvePath(const QString& path);

// Attribute masks of FileExist.
enum FileAttribute : int {
    kFileNormal = 0,
    kFileHidden = 2,
    kFileDirectory = 16,
};

// True when a search for path finds an entry: a regular file, or with
// kFileDirectory in the mask a folder too; hidden entries (a name that
// starts with ".") only with kFileHidden. The last path component may hold
// the wildcards "*" and "?". Names are found as every file the system names
// is: the exact name first, then a match without regard to case in the same
// folder. An empty path, a missing folder or an unreadable one is "not found".
bool FileExist(const QString& path, int attributes = kFileNormal);

// The extension with its dot: the 4 characters from the first "." of the
// last path component ("day.jpeg" gives ".jpe"); empty without a ".".
// Folders ("/" or "\") never lend their dots. Callers compare the result
// without regard to case.
QString FileExtGet(const QString& path);

// The path without the part of its last component from that component's
// last "." on; the whole path when the last component has no ".".
QString FileBaseGet(const QString& path);

// The text up to, not including, its first NUL character.
QString NullCut(const QString& text);

// How InStrEx compares: Binary exactly, Text without regard to case.
enum class StrCompare { Binary = 0, Text = 1 };

// 1-based position of search in text from start (1 when below 1), 0 when
// absent. Without regard to case unless the comparison is Binary.
int InStrEx(int start, const QString& text, const QString& search, StrCompare compare = StrCompare::Text);
int InStrEx(const QString& text, const QString& search, StrCompare compare = StrCompare::Text);

// Converts a field or control value:
//  0: a double when the value reads as a number (blanks around it allowed,
//     "." as the decimal point), else 0.0;
//  1: a QDate when the value reads as a date or as a day number (days from
//     30 December 1899), else today;
//  2: the text before the first ";" of the value; a value without ";" is an
//     error, returned as an invalid QVariant;
//  3: values shorter than 3 characters give ""; else the value trimmed of
//     blanks with its first and last character dropped (the quotes of a
//     quoted field);
//  any other mode gives an invalid QVariant.
QVariant ValueConv(const QVariant& value, int mode);

// Fixed-width text of a value. A text value (a QString) is left-aligned and
// filled to width with blanks on the right; anything else is right-aligned
// with blanks on the left. With decimals > 0 a number is first formatted
// with that many decimals, rounded half away from zero, and at least one
// digit before the point. A text longer than width is never cut.
QString NumFormat(const QVariant& value, int width, int decimals);

// The 1-based index of the character of text at whose end the CP932 byte
// count equals column; the byte length of text when no character ends there
// (column <= 0, past the end, or inside a double-byte character).
int ByteCharIndex(const QString& text, int column);

// Puts text at byte column column (counted from 1) of line: a shorter line is
// filled with blanks up to the column; otherwise text overwrites as many
// characters of line as it has, from the character at that column on.
QString ColumnTextSet(int column, const QString& line, const QString& text);

// The n-th (1-based) blank-separated token of a command line. A token that
// starts with a double quote runs to the next double quote and may hold
// blanks; a quote inside a token does not group. Two blanks in a row give an
// empty token; a token past the end is empty.
QString CmdTokenGet(const QString& commandLine, int n);

// Splits line at "," into fields[0..n-1] (fields is resized to n + 1 and
// cleared). Returns the number of fields found, n + 1 when the line has n
// commas or more (the rest after the n-th comma is not stored), and 0 for an
// empty line, which leaves fields unchanged.
int FieldSplit(const QString& line, QStringList& fields, int n);

}  // namespace ambrix

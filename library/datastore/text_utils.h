// The small text utilities every reader of the library shares: reading the
// lines of a CP932 text file, cutting at comment markers, comma splitting,
// quotes and leading numbers. Lines are kept whole (no 512-byte limit).
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "regular_file.h"

namespace tovrin {

// Reads a text file line by line. A line comes back with "\n" at its end when
// the file had a line end there (CR LF and LF alike become "\n"), as the
// table readers count lengths with the line end included. The file is read
// whole when it is opened: one that is not a regular file, or holds more
// than maxBytes, is refused with a message (ReadRegularFile).
class LineReader {
public:
    LineReader() = default;
    explicit LineReader(const std::filesystem::path& path, size_t maxBytes = kTextFileMaxBytes) {
        Open(path, maxBytes);
    }
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool Open(const std::filesystem::path& path, size_t maxBytes = kTextFileMaxBytes);
    bool IsOpen() const { return open_; }
    // The file was there but refused (and told).
    bool Refused() const { return refused_; }
    void Close();
    // The next line with "\n" as its end (LF, CR LF and a lone CR end a
    // line); false at the end of the file.
    bool ReadLine(std::string& line);
    // Skips n lines; false when the file ended first.
    bool Skip(int n);

private:
    std::string text_;
    size_t at_ = 0;
    bool open_ = false;
    bool refused_ = false;
};

// The position just past the line that begins at `at`, its line end included:
// LF, CR LF and a lone CR each end a line, as LineReader reads them.
size_t LineEndAfter(std::string_view text, size_t at);

// As CutAtMarker, but a marker between double quotes is part of the text.
size_t CutAtMarkerOutsideQuotes(std::string& line, std::string_view marker);

// When marker occurs, line is cut there and trailing blanks are dropped;
// without it the line (with its line end) is unchanged. Returns the length
// left. Readers skip lines whose remaining length is below 2.
size_t CutAtMarker(std::string& line, std::string_view marker);

// The integer at the start of the first n characters of text (blanks before
// it skipped; 0 when there is none).
int32_t FieldToInt(std::string_view text, size_t n);

// text up to the first c.
std::string_view CutAtChar(std::string_view text, char c);

// Leading and trailing blanks dropped.
std::string_view TrimBlanks(std::string_view text);

// A closing double quote removed and an opening one skipped.
std::string_view StripQuotes(std::string_view text);

// Text with its line end ("\n", "\r\n") removed.
std::string_view StripLineEnd(std::string_view text);

// Size of a file in bytes, -1 when it does not exist.
int64_t FileSizeOf(const std::filesystem::path& path);

// Splits line (cut at its first "\n") at commas, consecutive commas counting
// as one separator, into n fields (a field that begins with a double quote
// runs to its closing quote, commas inside it being text): each field's text and its value as a real
// (0.0 when it does not start with a number). The outputs are cleared first;
// fields found stay filled when the line runs out. Returns the rest of the
// line after the n-th field, or nullopt when a field is missing or nothing
// follows a field before the n-th.
std::optional<std::string_view> SplitCsvLine(std::string_view line, std::span<std::string_view> texts,
                                             std::span<double> values, size_t n);

// Reads numbers off the front of a text the way the old readers' scanf
// formats did ("%4d%2d%2d%2d", "%5lf", "%lf%lf"): blanks before a number are
// skipped, then at most width characters (0: no limit) make the number. A
// read that finds no number fails and so does every read after it, so the
// outputs of a short or damaged line keep the values they had.
class NumberScanner {
public:
    explicit NumberScanner(std::string_view text) : rest_(text) {}
    bool Int(int32_t& out, size_t width = 0);
    bool Real(double& out, size_t width = 0);
    // A character of the format such as the "," of "%4d,%4d": it must come
    // next (no blanks skipped).
    bool Literal(char c);
    bool ok() const { return ok_; }

private:
    std::string_view Field(size_t width);
    std::string_view rest_;
    bool ok_ = true;
};

// Copies text into a fixed zero-terminated CP932 field, cut on a character
// boundary so that the field never ends in half a character.
void CopyToField(std::span<char> field, std::string_view text);

}  // namespace tovrin

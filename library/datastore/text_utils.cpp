// Shared text utilities of the library's readers; see text_utils.h.
#include "text_utils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "numbers.h"
#include "text_bytes.h"

namespace tovrin {

// Loads a whole text file, hands it out line by line, and takes comments, quotes, comma fields and
// leading numbers off such lines. LineReader holds the text and a position that LineEndAfter moves
// from one line start to the next. The helpers that return views, SplitCsvLine among them, point
// into the caller's own text, which must outlive the results, while the two marker cutters shorten
// the caller's string in place. NumberScanner holds the unread rest of a text and a flag that the
// first failed read clears for good.
bool LineReader::Open(const std::filesystem::path& path, size_t maxBytes) {
    Close();
    FileRefusal refusal = FileRefusal::kNone;
    open_ = ReadRegularFile(path, text_, maxBytes, &refusal);
    refused_ = refusal != FileRefusal::kNone;
    return open_;
}

void LineReader::Close() {
    text_.clear();
    at_ = 0;
    open_ = false;
    refused_ = false;
}

bool LineReader::ReadLine(std::string& line) {
    line.clear();
    if (!open_ || at_ >= text_.size()) return false;
    const size_t end = LineEndAfter(text_, at_);
    // body drops the line end while end keeps it, so a difference between them shows that the line
    // had one; a last line without a line end comes back without "\n".
    size_t body = end;
    // CR LF and a lone CR end the line alike.
    if (body > at_ && text_[body - 1] == '\n') --body;
    // The bound at at_ matters for an empty line: with "\n" at the start of the text, body is
    // already 0 here and body - 1 would wrap.
    if (body > at_ && text_[body - 1] == '\r') --body;
    line.assign(text_, at_, body - at_);
    if (body != end) line.push_back('\n');
    at_ = end;
    return true;
}

bool LineReader::Skip(int n) {
    std::string scratch;
    for (int i = 0; i < n; ++i)
        if (!ReadLine(scratch)) return false;
    return true;
}

size_t LineEndAfter(std::string_view text, size_t at) {
    while (at < text.size()) {
        const char c = text[at++];
        if (c == '\n') return at;
        // A CR as the last byte ends the line by itself; in "a\r\nb" the result from 0 is 3, past
        // both bytes.
        if (c == '\r') return at < text.size() && text[at] == '\n' ? at + 1 : at;
    }
    return text.size();
}

size_t CutAtMarkerOutsideQuotes(std::string& line, std::string_view marker) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        // A quote that is never closed leaves the rest of the line quoted, so no marker after it
        // cuts.
        if (line[i] == '"') quoted = !quoted;
        if (!quoted && line.compare(i, marker.size(), marker) == 0) {
            line.resize(i);
            while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
            return line.size();
        }
    }
    return line.size();
}

size_t CutAtMarker(std::string& line, std::string_view marker) {
    size_t at = line.find(marker);
    if (at == std::string::npos) return line.size();
    // The line end goes with the comment: "1 //\n" is left with length 1, while "1\n" keeps length
    // 2.
    line.resize(at);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    return line.size();
}

int32_t FieldToInt(std::string_view text, size_t n) {
    // Blanks use up the n characters here, unlike in NumberScanner: "  12345" with n = 4 gives 12.
    return static_cast<int32_t>(LeadingInt(text.substr(0, std::min(n, text.size()))));
}

std::string_view CutAtChar(std::string_view text, char c) {
    size_t at = text.find(c);
    return at == std::string_view::npos ? text : text.substr(0, at);
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string_view StripQuotes(std::string_view text) {
    size_t close = text.rfind('"');
    // A quote at position 0 is an opening one and is left for the next step, so "\"abc" gives
    // "abc". Text after the last quote is dropped with it.
    if (close != std::string_view::npos && close > 0) text = text.substr(0, close);
    if (!text.empty() && text.front() == '"') text.remove_prefix(1);
    return text;
}

std::string_view StripLineEnd(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

int64_t FileSizeOf(const std::filesystem::path& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    // Any error gives -1, not just a missing file; the error_code overload reports it without
    // throwing.
    return ec ? -1 : static_cast<int64_t>(size);
}

std::optional<std::string_view> SplitCsvLine(std::string_view line, std::span<std::string_view> texts,
                                             std::span<double> values, size_t n) {
    // A span shorter than n lowers the number of fields read, and the returned rest then begins
    // after that smaller count.
    n = std::min({n, texts.size(), values.size()});
    for (size_t i = 0; i < n; ++i) {
        texts[i] = {};
        values[i] = 0.0;
    }
    std::string_view rest = CutAtChar(line, '\n');
    for (size_t i = 0; i < n; ++i) {
        // Consecutive commas count as one separator.
        while (!rest.empty() && rest.front() == ',') rest.remove_prefix(1);
        if (rest.empty()) return std::nullopt;
        // from only moves the search for the comma; the field itself keeps its leading blanks and
        // its quotes.
        size_t from = 0;
        while (from < rest.size() && (rest[from] == ' ' || rest[from] == '\t')) ++from;
        if (from < rest.size() && rest[from] == '"') {
            // A quoted text may hold commas; CP932 trail bytes are never '"'.
            const size_t close = rest.find('"', from + 1);
            from = close == std::string_view::npos ? rest.size() : close + 1;
        }
        size_t comma = rest.find(',', from);
        std::string_view field = rest.substr(0, comma);
        texts[i] = field;
        values[i] = LeadingReal(field);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        // The field just stored stays filled. Only the n-th may end the line without a comma,
        // which returns an empty rest rather than nullopt.
        if (comma == std::string_view::npos && i + 1 < n) return std::nullopt;
    }
    return rest;
}

std::string_view NumberScanner::Field(size_t width) {
    while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t' || rest_.front() == '\r' ||
                              rest_.front() == '\n'))
        rest_.remove_prefix(1);
    return width == 0 ? rest_ : rest_.substr(0, width);
}

bool NumberScanner::Int(int32_t& out, size_t width) {
    if (!ok_) return false;
    std::string_view field = Field(width);
    // from_chars takes "-" but not "+"; the "+" still counts toward the width.
    size_t plus = !field.empty() && field.front() == '+' ? 1 : 0;
    // With the "+" skipped, "+-5" would be read as -5; leaving it in place makes from_chars fail.
    if (plus && field.size() > 1 && field[1] == '-') plus = 0;
    int64_t v = 0;
    const char* first = field.data() + plus;
    auto res = std::from_chars(first, field.data() + field.size(), v);
    if (res.ec != std::errc() || res.ptr == first) return ok_ = false;
    // Parsing in 64 bits lets 3000000000 become 2147483647 instead of failing; a number too big
    // for 64 bits still fails above.
    v = std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    out = static_cast<int32_t>(v);
    // Only the characters used are taken, sign included: "4 1" read with width 2 leaves " 1".
    rest_.remove_prefix(static_cast<size_t>(res.ptr - rest_.data()));
    return true;
}

bool NumberScanner::Real(double& out, size_t width) {
    if (!ok_) return false;
    std::string_view field = Field(width);
    size_t plus = !field.empty() && field.front() == '+' ? 1 : 0;
    if (plus && field.size() > 1 && field[1] == '-') plus = 0;
    double v = 0;
    const char* first = field.data() + plus;
    auto res = std::from_chars(first, field.data() + field.size(), v);
    // from_chars also accepts "inf" and "nan", which are refused here.
    if (res.ec != std::errc() || res.ptr == first || !std::isfinite(v)) return ok_ = false;
    out = v;
    rest_.remove_prefix(static_cast<size_t>(res.ptr - rest_.data()));
    return true;
}

bool NumberScanner::Literal(char c) {
    if (!ok_) return false;
    if (rest_.empty() || rest_.front() != c) return ok_ = false;
    rest_.remove_prefix(1);
    return true;
}

void CopyToField(std::span<char> field, std::string_view text) {
    if (field.empty()) return;
    // One byte is held back for the zero: a 5-byte field given "a" and two two-byte characters
    // keeps 3 bytes, then two zeros.
    std::string_view cut = Cp932CutToColumns(UpToNul(text), field.size() - 1);
    // An empty view may hold no pointer at all, which memcpy must not get.
    if (!cut.empty()) std::memcpy(field.data(), cut.data(), cut.size());
    std::memset(field.data() + cut.size(), 0, field.size() - cut.size());
}

}  // namespace tovrin

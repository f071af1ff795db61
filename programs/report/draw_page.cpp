// Reading of draw files into the page model.
#include "draw_page.h"

#include <QFile>
#include <optional>
#include <string>

#include "codec.h"
#include "numbers.h"

namespace garvel {
namespace {

// A page file is a few hundred kilobytes at most; anything far larger is not
// a page file and is refused before it is read.
constexpr qint64 kMaxPageFileBytes = 64 * 1024 * 1024;

// Returns a view into the same bytes, so nothing is copied and the result lives only as long as
// the input does. Only spaces and tabs count as blanks; a string of nothing else comes back empty.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Splits a line into at most n fields at commas; the last field stops at
// the next comma like the others. `rest` receives everything after the
// comma that ends field n - 2, so the final field can also be taken whole.
std::vector<std::string_view> SplitFields(std::string_view line, size_t n, std::string_view* rest = nullptr) {
    std::vector<std::string_view> fields;
    size_t pos = 0;
    while (fields.size() < n) {
        // Taken before the search for the next comma, so `rest` keeps later commas. With n = 6,
        // "TX,1,2,0,3,a,b" gives "a" as the sixth field and "a,b" as `rest`. A line with too few
        // commas never gets here with n - 1 fields, and `rest` keeps the caller's value.
        if (fields.size() + 1 == n && rest != nullptr) *rest = line.substr(pos);
        const size_t comma = line.find(',', pos);
        if (comma == std::string_view::npos) {
            fields.push_back(line.substr(pos));
            break;
        }
        fields.push_back(line.substr(pos, comma - pos));
        pos = comma + 1;
    }
    return fields;
}

// Typed access to the fields of one line. The fields are views into the file's bytes and the error
// string belongs to the caller, so both must outlive this object. A read that fails returns an
// empty optional and leaves its message in that string.
class Fields {
public:
    Fields(std::vector<std::string_view> fields, QString& error) : fields_(std::move(fields)), error_(error) {}

    std::optional<double> Real(size_t i, const char* what) {
        std::optional<double> v;
        if (i < fields_.size()) v = tovrin::ParseReal(fields_[i]);
        if (!v) Fail(i, what);
        return v;
    }
    std::optional<int> Int(size_t i, const char* what) {
        std::optional<int64_t> v;
        if (i < fields_.size()) v = tovrin::ParseInt(fields_[i]);
        // The range is checked on the 64-bit value, before the cast to int could change it. A
        // number outside 32 bits fails like text that is not a number.
        if (!v || *v < INT32_MIN || *v > INT32_MAX) {
            Fail(i, what);
            return std::nullopt;
        }
        return static_cast<int>(*v);
    }
    std::string_view Text(size_t i) const { return i < fields_.size() ? fields_[i] : std::string_view(); }
    size_t size() const { return fields_.size(); }

private:
    void Fail(size_t i, const char* what) {
        // The first message wins. Callers read several fields in one declaration and test them
        // together afterwards, so without this a later bad field would replace the report of the
        // first one.
        if (!error_.isEmpty()) return;
        error_ = i < fields_.size()
                     ? QStringLiteral("%1 is not a number: \"%2\"").arg(QLatin1String(what), DrawFileText(fields_[i]))
                     : QStringLiteral("%1 is missing").arg(QLatin1String(what));
    }

    std::vector<std::string_view> fields_;
    QString& error_;
};

// The pen of a line or circle: 0 (and for circles an empty field) is pen 1;
// the design has pens 1 to 20 only.
std::optional<int> PenOf(Fields& f, size_t i, bool emptyIsFirst, QString& error) {
    // Text gives an empty view for a field that does not exist, so a circle line that ends after
    // its radius also gets pen 1.
    if (emptyIsFirst && TrimBlanks(f.Text(i)).empty()) return 1;
    auto pen = f.Int(i, "pen");
    if (!pen) return std::nullopt;
    const int p = *pen == 0 ? 1 : *pen;
    if (p < 1 || p > 20) {
        // Reports the number as the file has it, not the mapped one.
        error = QStringLiteral("pen %1 names no drawing item").arg(*pen);
        return std::nullopt;
    }
    return p;
}

// Hands out the lines of the buffer one by one as views, without their LF or CR LF. The number is
// that of the line last handed out, counted from 1, and 0 before the first call.
class LineSplitter {
public:
    explicit LineSplitter(std::string_view bytes) : bytes_(bytes) {}
    bool Next(std::string_view& line) {
        // A newline at the very end starts no further line: "a\n" is one line, "a\n\n" is two, the
        // second empty. A failed call leaves the number unchanged.
        if (pos_ >= bytes_.size()) return false;
        size_t end = bytes_.find('\n', pos_);
        if (end == std::string_view::npos) end = bytes_.size();
        line = bytes_.substr(pos_, end - pos_);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // After a last line without a newline this is one past the size, which the test at the top
        // takes as the end.
        pos_ = end + 1;
        ++number_;
        return true;
    }
    int number() const { return number_; }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
    int number_ = 0;
};

// Consumes exactly five lines: title, listing, size, orientation and export type. The header is
// assigned only once every value has been read, so a failure leaves it as it was.
bool ParseHeader(LineSplitter& lines, DrawHeader& header, QString& error) {
    std::string_view line;
    if (!lines.Next(line)) {  // the title line: any text
        error = QStringLiteral("the file is empty");
        return false;
    }
    // Each value line is a key and its values; only the values are read.
    auto values = [&](size_t n) -> std::optional<Fields> {
        if (!lines.Next(line)) {
            error = QStringLiteral("the header ends at line %1").arg(lines.number() + 1);
            return std::nullopt;
        }
        // Reusing `line` for the next header line does no harm to these fields, because they point
        // into the file's bytes and not into the variable.
        return Fields(SplitFields(line, n), error);
    };
    auto listing = values(4);
    if (!listing) return false;
    auto slot = listing->Int(1, "slot"), report = listing->Int(2, "report"), group = listing->Int(3, "group");
    if (!slot || !report || !group) return false;
    auto size = values(4);
    if (!size) return false;
    auto mode = size->Int(1, "size mode");
    auto width = size->Real(2, "page width");
    auto height = size->Real(3, "page height");
    if (!mode || !width || !height) return false;
    auto orientation = values(2);
    if (!orientation) return false;
    auto o = orientation->Int(1, "orientation");
    if (!o) return false;
    auto exportType = values(2);
    if (!exportType) return false;
    auto e = exportType->Int(1, "export type");
    if (!e) return false;
    header = DrawHeader{*slot, *report, *group, *mode, *width, *height, *o, *e};
    return true;
}

// Reads one body line into the page; false stops the page.
bool ParseRecord(std::string_view line, DrawPage& page, QString& error) {
    const size_t comma = line.find(',');
    if (comma == std::string_view::npos) return true;  // separators and empty lines
    const std::string_view key = TrimBlanks(line.substr(0, comma));

    if (key == "TX") {
        std::string_view text;
        Fields f(SplitFields(line, 6, &text), error);
        auto x = f.Real(1, "x"), y = f.Real(2, "y");
        auto kind = f.Real(3, "text kind");
        if (!x || !y || !kind) return false;
        // The writer escapes no commas: the text is the rest of the line.
        if (f.size() < 6) text = {};
        // The kind is read as a real and cut to a whole number. The fourth value goes through
        // LeadingInt and is not checked, so a missing one does not stop the page.
        page.records.push_back(TextRecord{*x, *y, static_cast<int>(*kind),
                                          static_cast<int>(tovrin::LeadingInt(f.Text(4))), DrawFileText(text)});
        return true;
    }
    if (key == "LN") {
        Fields f(SplitFields(line, 6), error);
        auto x1 = f.Real(1, "x1"), y1 = f.Real(2, "y1"), x2 = f.Real(3, "x2"), y2 = f.Real(4, "y2");
        if (!x1 || !y1 || !x2 || !y2) return false;
        // Unlike a circle, a line must have its pen field: an empty or missing one stops the page.
        auto pen = PenOf(f, 5, false, error);
        if (!pen) return false;
        page.records.push_back(LineRecord{*x1, *y1, *x2, *y2, *pen});
        return true;
    }
    if (key == "CR") {
        Fields f(SplitFields(line, 5), error);
        auto x = f.Real(1, "x"), y = f.Real(2, "y"), r = f.Real(3, "radius");
        if (!x || !y || !r) return false;
        auto pen = PenOf(f, 4, true, error);
        if (!pen) return false;
        page.records.push_back(CircleRecord{*x, *y, *r, *pen});
        return true;
    }
    if (key == "RE") {
        auto count = Fields(SplitFields(line, 2), error).Int(1, "point count");
        if (!count) return false;
        // Every point takes two fields of the line, so a count that the line
        // cannot hold is refused before anything is reserved.
        if (*count < 0 || static_cast<size_t>(*count) > line.size() / 2) {
            error = QStringLiteral("point count %1 does not fit the record").arg(*count);
            return false;
        }
        const size_t n = static_cast<size_t>(*count);
        // Key, count, two fields per point, width and style make 2n + 4 fields. For three points
        // that is ten: the coordinates are fields 2 to 7, the width code is 8 and the style code
        // is 9.
        Fields f(SplitFields(line, 2 * n + 4), error);
        PolygonRecord polygon;
        polygon.points.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            auto x = f.Real(2 * i + 2, "polygon x"), y = f.Real(2 * i + 3, "polygon y");
            if (!x || !y) return false;
            polygon.points.emplace_back(*x, *y);
        }
        auto width = f.Int(2 * n + 2, "width code"), style = f.Int(2 * n + 3, "style code");
        if (!width || !style) return false;
        polygon.widthCode = *width;
        polygon.styleCode = *style;
        page.records.push_back(std::move(polygon));
        return true;
    }
    if (key == "*SizeMode") {
        Fields f(SplitFields(line, 4), error);
        auto mode = f.Int(1, "size mode");
        auto w = f.Real(2, "page width"), h = f.Real(3, "page height");
        if (!mode || !w || !h) return false;
        if (*w <= 0.0 || *h <= 0.0) {
            error = QStringLiteral("page size %1 x %2 is not positive").arg(*w).arg(*h);
            return false;
        }
        page.records.push_back(SizeModeRecord{*mode, *w, *h});
        return true;
    }
    if (key == "*ExportType") {
        Fields f(SplitFields(line, 2), error);
        page.records.push_back(ExportTypeRecord{static_cast<int>(tovrin::LeadingInt(f.Text(1)))});
        return true;
    }
    if (key == "FS") {
        // Everything after the first comma is kept, further commas and blanks included.
        page.records.push_back(FontSettingRecord{DrawFileText(line.substr(comma + 1))});
        return true;
    }
    if (key == "FT") {
        page.records.push_back(FontRecord{DrawFileText(line.substr(comma + 1))});
        return true;
    }
    return true;  // "*Orientation", "*ListingName" and unknown keys draw nothing
}

bool ReadFileBytes(const QString& path, std::string& bytes) {
    QFile file(path);
    // The size is tested before anything is read, and a refusal leaves `bytes` untouched.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPageFileBytes) return false;
    const QByteArray data = file.readAll();
    // Copied with an explicit length, so a zero byte in the file does not cut the text short.
    bytes.assign(data.constData(), static_cast<size_t>(data.size()));
    return true;
}

}  // namespace

QString DrawFileText(std::string_view cp932) { return QString::fromStdString(tovrin::Cp932ToUtf8Lossy(cp932)); }

QString DrawPagePath(const QString& workFolder, int page) {
    QString folder = workFolder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    // Zero-padded to five digits: page 7 is "lbp00007". An empty work folder gives a bare file
    // name, relative to the current directory.
    return folder + QStringLiteral("lbp%1").arg(page, 5, 10, QLatin1Char('0'));
}

// False means the header, page size or separator line failed. A fault in the body still returns
// true: the records before it stay in the page and errorLine and error describe it, so a caller
// that needs the whole page must look at those as well.
bool ParseDrawPage(std::string_view bytes, DrawPage& page) {
    page = DrawPage{};
    LineSplitter lines(bytes);
    QString error;
    if (!ParseHeader(lines, page.header, error)) {
        page.errorLine = lines.number() > 0 ? lines.number() : 1;
        page.error = error;
        return false;
    }
    if (page.header.width <= 0.0 || page.header.height <= 0.0) {
        // The size stands on the third line, after the title and the listing.
        page.errorLine = 3;
        page.error = QStringLiteral("page size %1 x %2 is not positive").arg(page.header.width).arg(page.header.height);
        return false;
    }
    std::string_view line;
    // Only the presence of this line is required; its content is not looked at.
    if (!lines.Next(line)) {  // the separator line
        page.errorLine = 6;
        page.error = QStringLiteral("the header has no end line");
        return false;
    }
    while (lines.Next(line)) {
        // One error string serves the whole loop, since the first line that fails also ends it.
        if (!ParseRecord(line, page, error)) {
            page.errorLine = lines.number();
            page.error = error;
            break;
        }
    }
    return true;
}

bool ReadDrawPage(const QString& path, DrawPage& page) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        // Clears whatever the caller's page held, so no records of an earlier page remain beside
        // the error.
        page = DrawPage{};
        page.errorLine = 1;
        page.error = QStringLiteral("%1 cannot be read").arg(path);
        return false;
    }
    return ParseDrawPage(bytes, page);
}

// Reads the whole file but parses only the header lines. The test for a positive page size belongs
// to ParseDrawPage and is not made here. On false the caller's header is unchanged, and the reason
// is not passed on.
bool ReadDrawHeader(const QString& path, DrawHeader& header) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return false;
    LineSplitter lines(bytes);
    QString error;
    return ParseHeader(lines, header, error);
}

}  // namespace garvel

// Reading of draw files into the page model.
#include "draw_page.h"

#include <QFile>
#include <QStringList>
#include <cmath>
#include <optional>

#include "file_utils.h"
#include "sequential_file.h"
#include "text_codec.h"

namespace garvel {
namespace {

// A page file is a few hundred kilobytes at most; anything far larger is not
// a page file and is refused before it is read.
constexpr qint64 kMaxPageFileBytes = 64 * 1024 * 1024;

// The fields of one record, split at commas into n fields: the last field
// stops at the next comma like the others.
class Fields {
public:
    Fields(const QString& line, int n, QString& error) : error_(error) { ambrix::FieldSplit(line, fields_, n); }

    std::optional<double> Real(int i, const char* what) {
        std::optional<double> v;
        if (i < fields_.size()) v = ambrix::ParseDecimal(fields_[i]);
        if (!v || !std::isfinite(*v)) {
            Fail(i, what);
            return std::nullopt;
        }
        return v;
    }
    // Codes and pens are whole numbers.
    std::optional<int> Int(int i, const char* what) {
        std::optional<double> v;
        if (i < fields_.size()) v = ambrix::ParseDecimal(fields_[i]);
        if (!v || *v != std::trunc(*v) || std::abs(*v) > 2147483647.0) {
            Fail(i, what);
            return std::nullopt;
        }
        return static_cast<int>(*v);
    }
    QString Text(int i) const { return i < fields_.size() ? fields_[i] : QString(); }

private:
    void Fail(int i, const char* what) {
        if (!error_.isEmpty()) return;
        error_ = i < fields_.size() && !fields_[i].isEmpty()
                     ? QStringLiteral("%1 is not a number: \"%2\"").arg(QLatin1String(what), fields_[i])
                     : QStringLiteral("%1 is missing").arg(QLatin1String(what));
    }

    QStringList fields_;
    QString& error_;
};

// A code field that only selects (a text's kind and attribute, the export
// type): a whole number within int, anything else no code (0).
int CodeOf(const QString& field) {
    const double v = std::trunc(ambrix::ParseDecimal(field).value_or(0.0));
    return std::isfinite(v) && std::abs(v) <= 2147483647.0 ? static_cast<int>(v) : 0;
}

// The pen of a line or circle: 0 (and for circles an empty field) is pen 1;
// the design has pens 1 to 20 only.
std::optional<int> PenOf(Fields& f, int i, bool emptyIsFirst, QString& error) {
    if (emptyIsFirst && f.Text(i).trimmed().isEmpty()) return 1;
    auto pen = f.Int(i, "pen");
    if (!pen) return std::nullopt;
    const int p = *pen == 0 ? 1 : *pen;
    if (p < 1 || p > 20) {
        error = QStringLiteral("pen %1 names no drawing item").arg(*pen);
        return std::nullopt;
    }
    return p;
}

// The lines of a page file as texts; CR LF and LF end a line alike.
class LineSplitter {
public:
    explicit LineSplitter(const QByteArray& bytes) : bytes_(bytes) {}
    bool Next(QString& line) {
        if (pos_ >= bytes_.size()) return false;
        qsizetype end = bytes_.indexOf('\n', pos_);
        if (end < 0) end = bytes_.size();
        QByteArrayView raw(bytes_.constData() + pos_, end - pos_);
        if (raw.endsWith('\r')) raw.chop(1);
        line = DrawFileText(raw);
        pos_ = end + 1;
        ++number_;
        return true;
    }
    int number() const { return number_; }

private:
    const QByteArray& bytes_;
    qsizetype pos_ = 0;
    int number_ = 0;
};

bool ParseHeader(LineSplitter& lines, DrawHeader& header, QString& error) {
    QString line;
    if (!lines.Next(line)) {  // the title line: any text
        error = QStringLiteral("the file is empty");
        return false;
    }
    // Each value line is a key and its values; only the values are read.
    auto values = [&](int n) -> std::optional<Fields> {
        if (!lines.Next(line)) {
            error = QStringLiteral("the header ends at line %1").arg(lines.number() + 1);
            return std::nullopt;
        }
        return Fields(line, n, error);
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
bool ParseRecord(const QString& line, DrawPage& page, QString& error) {
    const qsizetype comma = line.indexOf(u',');
    if (comma < 0) return true;  // separators and empty lines
    const QString key = line.left(comma).trimmed();

    if (key == u"TX") {
        Fields f(line, 6, error);
        auto x = f.Real(1, "x"), y = f.Real(2, "y");
        auto kind = f.Real(3, "text kind");
        if (!x || !y || !kind) return false;
        // The writer escapes no commas: the text is the rest of the line.
        QString text;
        qsizetype at = comma;
        for (int i = 0; i < 4 && at >= 0; ++i) at = line.indexOf(u',', at + 1);
        if (at >= 0) text = line.mid(at + 1);
        page.records.push_back(TextRecord{*x, *y, CodeOf(f.Text(3)), CodeOf(f.Text(4)), text});
        return true;
    }
    if (key == u"LN") {
        Fields f(line, 6, error);
        auto x1 = f.Real(1, "x1"), y1 = f.Real(2, "y1"), x2 = f.Real(3, "x2"), y2 = f.Real(4, "y2");
        if (!x1 || !y1 || !x2 || !y2) return false;
        auto pen = PenOf(f, 5, false, error);
        if (!pen) return false;
        page.records.push_back(LineRecord{*x1, *y1, *x2, *y2, *pen});
        return true;
    }
    if (key == u"CR") {
        Fields f(line, 5, error);
        auto x = f.Real(1, "x"), y = f.Real(2, "y"), r = f.Real(3, "radius");
        if (!x || !y || !r) return false;
        auto pen = PenOf(f, 4, true, error);
        if (!pen) return false;
        page.records.push_back(CircleRecord{*x, *y, *r, *pen});
        return true;
    }
    if (key == u"RE") {
        auto count = Fields(line, 2, error).Int(1, "point count");
        if (!count) return false;
        // Every point takes two fields of the line, so a count that the line
        // cannot hold is refused before anything is reserved.
        if (*count < 0 || *count > line.size() / 2) {
            error = QStringLiteral("point count %1 does not fit the record").arg(*count);
            return false;
        }
        const int n = *count;
        Fields f(line, 2 * n + 4, error);
        PolygonRecord polygon;
        polygon.points.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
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
    if (key == u"*SizeMode") {
        Fields f(line, 4, error);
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
    if (key == u"*ExportType") {
        Fields f(line, 2, error);
        page.records.push_back(ExportTypeRecord{CodeOf(f.Text(1))});
        return true;
    }
    if (key == u"FS") {
        page.records.push_back(FontSettingRecord{line.mid(comma + 1)});
        return true;
    }
    if (key == u"FT") {
        page.records.push_back(FontRecord{line.mid(comma + 1)});
        return true;
    }
    return true;  // "*Orientation", "*ListingName" and unknown keys draw nothing
}

bool ReadFileBytes(const QString& path, QByteArray& bytes) {
    std::optional<QByteArray> read = ambrix::ReadWholeFile(path, kMaxPageFileBytes);
    if (!read) return false;
    bytes = std::move(*read);
    return true;
}

}  // namespace

QString DrawFileText(QByteArrayView cp932) { return ambrix::FromCp932(cp932); }

QString DrawPagePath(const QString& workFolder, int page) {
    QString folder = workFolder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder + QStringLiteral("lbp%1").arg(page, 5, 10, QLatin1Char('0'));
}

bool ParseDrawPage(const QByteArray& bytes, DrawPage& page) {
    page = DrawPage{};
    LineSplitter lines(bytes);
    QString error;
    if (!ParseHeader(lines, page.header, error)) {
        page.errorLine = lines.number() > 0 ? lines.number() : 1;
        page.error = error;
        return false;
    }
    if (page.header.width <= 0.0 || page.header.height <= 0.0) {
        page.errorLine = 3;
        page.error = QStringLiteral("page size %1 x %2 is not positive").arg(page.header.width).arg(page.header.height);
        return false;
    }
    QString line;
    if (!lines.Next(line)) {  // the separator line
        page.errorLine = 6;
        page.error = QStringLiteral("the header has no end line");
        return false;
    }
    while (lines.Next(line)) {
        if (!ParseRecord(line, page, error)) {
            page.errorLine = lines.number();
            page.error = error;
            break;
        }
    }
    return true;
}

bool ReadDrawPage(const QString& path, DrawPage& page) {
    QByteArray bytes;
    if (!ReadFileBytes(path, bytes)) {
        page = DrawPage{};
        page.errorLine = 1;
        page.error = QStringLiteral("%1 cannot be read").arg(path);
        return false;
    }
    return ParseDrawPage(bytes, page);
}

bool ReadDrawHeader(const QString& path, DrawHeader& header) {
    QByteArray bytes;
    if (!ReadFileBytes(path, bytes)) return false;
    LineSplitter lines(bytes);
    QString error;
    return ParseHeader(lines, header, error);
}

}  // namespace garvel
